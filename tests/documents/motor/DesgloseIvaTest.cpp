// The money type and the VAT split, and the shared table of VAT cases
// through the document totals.

#include "support/CasosIva.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DesgloseIva.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "session/inicio/EstadoSesion.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace torvex;
using namespace torvex::documents;

namespace {

// "1: base 1.05, cuota 0.07, recargo 0.00, irpf 0.00": a class's figures.
QString figuras(const ClaseDesglosada &k)
{
    return QStringLiteral("%1: %2 %3 %4 %5")
        .arg(k.clase)
        .arg(k.base.Double(), 0, 'f', 2)
        .arg(k.cuota.Double(), 0, 'f', 2)
        .arg(k.recargo.Double(), 0, 'f', 2)
        .arg(k.irpf.Double(), 0, 'f', 2);
}

QStringList porClase(const DesgloseIva &d)
{
    QStringList v;
    for (const ClaseDesglosada &k : d.clases)
        v << figuras(k);
    return v;
}

// Each line's shares: "base/cuota".
QStringList porLinea(const DesgloseIva &d)
{
    QStringList v;
    for (const RepartoLinea &l : d.lineas)
        v << QStringLiteral("%1/%2").arg(l.base.Double(), 0, 'f', 2).arg(l.cuota.Double(), 0, 'f', 2);
    return v;
}

LineaIva linea(const char *clase, double importe, double porIva, double porIrpf = 0, double tasa = 0)
{
    LineaIva l;
    l.clase = QString::fromLatin1(clase);
    l.importe = Importe::DeCifra(importe);
    l.porIva = porIva;
    l.porIrpf = porIrpf;
    l.tasa = tasa;
    return l;
}

} // namespace

TEST(Importe, RedondeaComoRedondeaImporteBitABit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double valor;
        qint64 centimos;
    } casos[] = {
        {2.675, 268},   // held as 2.67499...: judged on its decimal form
        {1.005, 101},   {-2.675, -268}, {0.125, 13},   {-0.005, -1},
        {0.004999, 0},  {0.1 + 0.2, 30}, {123456.785, 12345679},
        // Fifteen significant digits leave this one no third decimal.
        {1e12 + 0.125, 100000000000012}, {0, 0},       {nan, 0},
        {inf, 0},       {-inf, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        const Importe i = Importe::Redondea(c.valor);
        EXPECT_EQ(i.Centimos(), c.centimos);
        const double esperado = RedondeaImporte(c.valor), dado = i.Double();
        EXPECT_EQ(std::memcmp(&esperado, &dado, sizeof dado), 0) << esperado << " " << dado;
    }
}

TEST(Importe, UnidadesAlParYCuentas)
{
    const struct {
        double valor;
        qint64 centimos;
    } alPar[] = {{0.5, 0}, {1.5, 200}, {2.5, 200}, {-0.5, 0}, {-1.5, -200}, {201.5, 20200}, {2.4, 200}};
    for (const auto &c : alPar)
        EXPECT_EQ(Importe::RedondeaUnidadesAlPar(c.valor).Centimos(), c.centimos) << c.valor;
    EXPECT_TRUE(Importe::RedondeaUnidadesAlPar(std::numeric_limits<double>::quiet_NaN()).EsCero());

    const Importe a = Importe::DeCentimos(5), b = Importe::DeCentimos(-7);
    EXPECT_EQ((a + b).Centimos(), -2);
    EXPECT_EQ((a - b).Centimos(), 12);
    EXPECT_EQ((-a).Centimos(), -5);
    EXPECT_EQ(b.Abs().Centimos(), 7);
    EXPECT_LT(b, a);
    // Ten cents ten times are a euro, which ten times 0.1 in binary is not.
    Importe suma;
    for (int i = 0; i < 10; ++i)
        suma += Importe::Redondea(0.1);
    EXPECT_EQ(suma.Double(), 1.0);
}

namespace {
bool mismoDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST(Importe, ConCualquierDecimalHaceElRedondeoDeLaEmpresaBitABit)
{
    // A line's amount has the company's decimals, whatever they are: the
    // exact amount and its double are what RedondeaDecimal gives.
    const struct {
        double valor;
        int decimales;
        qint64 centimos; // the amount in cents, halves away from zero
    } casos[] = {
        {2.675, 3, 268},       {10.5555, 3, 1056},  {-10.5555, 3, -1056}, {0.5, 0, 100},
        {-2.5, 0, -300},       {1234567.891, 4, 123456789}, {0.0000004, 6, 0},
        {123456789012.345, 3, 12345678901235}, // fifteen digits, all kept
        {3.14159265358979, 15, 314},            // fewer digits than decimals
        {2e15 + 2, 2, 200000000000000000},      // past 10^15: its 16th digit goes, zeros after
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 a %2").arg(c.valor, 0, 'g', 17).arg(c.decimales).toStdString());
        const Importe i = Importe::Redondea(c.valor, c.decimales);
        EXPECT_EQ(i.Decimales(), c.decimales);
        EXPECT_EQ(i.Centimos(), c.centimos);
        EXPECT_TRUE(mismoDouble(i.Double(), RedondeaDecimal(c.valor, c.decimales)));
    }
    // Seeded values of every size and sign, at every count of decimals.
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    const auto azar = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int n = 0; n < 40000; ++n) {
        const double magnitud = std::pow(10.0, double(azar() % 30) - 12);
        const double valor = (double(azar() % 2000000) - 1000000) / 1000000 * magnitud;
        const int decimales = int(azar() % 16);
        const Importe i = Importe::Redondea(valor, decimales);
        ASSERT_TRUE(mismoDouble(i.Double() + 0.0, RedondeaDecimal(valor, decimales) + 0.0))
            << QString::number(valor, 'g', 17).toStdString() << " a " << decimales;
        // Rounding again changes nothing: the amount is what it shows.
        ASSERT_EQ(Importe::Redondea(i.Double(), decimales), i);
    }
}

TEST(Importe, UnaCifraLeidaEsElDecimalQueSuTextoEscribe)
{
    for (const char *texto : {"10.555", "0.1", "-7.05", "1234567.891", "0.000001", "99999999999999.99", "3"}) {
        SCOPED_TRACE(texto);
        const double leido = std::strtod(texto, nullptr);
        const Importe i = Importe::DeCifra(leido);
        EXPECT_TRUE(mismoDouble(i.Double(), leido));
    }
    EXPECT_EQ(Importe::DeCifra(10.555), Importe::Redondea(10.555, 3));
    EXPECT_EQ(Importe::DeCifra(10.555).Decimales(), 3);
    // Exact, where the doubles are not.
    EXPECT_NE(0.1 + 0.2, 0.3);
    EXPECT_EQ(Importe::DeCifra(0.1) + Importe::DeCifra(0.2), Importe::DeCifra(0.3));
    // Amounts of different decimals add and compare as the values they are.
    EXPECT_EQ(Importe::Redondea(1.5, 3), Importe::DeCentimos(150));
    EXPECT_LT(Importe::Redondea(1.499, 3), Importe::DeCentimos(150));
    EXPECT_EQ((Importe::Redondea(0.005, 3) + Importe::DeCentimos(1)).Centimos(), 2); // 0.015
    EXPECT_EQ((Importe::DeCentimos(1) - Importe::Redondea(0.015, 3)).Centimos(), -1); // -0.005
    // What no amount can be is none.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double absurdo : {nan, std::numeric_limits<double>::infinity(), 1e300, 1e-300})
        EXPECT_TRUE(Importe::DeCifra(absurdo).EsCero()) << absurdo;
    // Seeded doubles read back as themselves.
    std::uint64_t x = 88172645463325252ull;
    for (int n = 0; n < 20000; ++n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const double v = (double(x % 100000000000ull) - 50000000000.0) / std::pow(10.0, double(x % 13));
        ASSERT_TRUE(mismoDouble(Importe::DeCifra(v).Double() + 0.0, v + 0.0)) << v;
    }
}

TEST(DesglosaIva, CadaClaseSeRedondeaUnaVezYSusLineasSeLaReparten)
{
    const DesgloseIva d = DesglosaIva({linea("7", 0.35, 7), linea("21", 10, 21, 15), linea("7", 0.35, 7),
                                       linea("7", 0.35, 7)});
    // 3 x 0,0245 is 0,07 once rounded; each line alone would be 0,02.
    EXPECT_EQ(porClase(d), QStringList({"7: 1.05 0.07 0.00 0.00", "21: 10.00 2.10 0.00 1.50"}));
    EXPECT_EQ(d.clases[0].lineas, (std::vector<size_t>{0, 2, 3}));
    // The first of the largest takes the cent the others' rounding leaves.
    EXPECT_EQ(porLinea(d), QStringList({"0.35/0.03", "10.00/2.10", "0.35/0.02", "0.35/0.02"}));
    EXPECT_EQ(d.importe.Centimos(), 1105);
    EXPECT_EQ(d.base.Centimos(), 1105);
    EXPECT_EQ(d.cuota.Centimos(), 217);
    EXPECT_EQ(d.irpf.Centimos(), 150);
    EXPECT_EQ(d.Total().Centimos(), 1105 + 217 - 150);
    EXPECT_TRUE(d.descuento.EsCero());
}

// The withholding goes by withholding classes, whatever the lines' VAT:
// each rate's base at that rate, rounded once, shared out among the VAT
// classes by what each holds of it, the largest taking what is left.
TEST(DesglosaIva, LaRetencionSeRedondeaUnaVezPorCadaTipoDeRetencion)
{
    const struct {
        const char *caso;
        std::vector<LineaIva> lineas;
        QStringList clases;
        std::int64_t irpf;
    } casos[] = {
        {"dos clases de IVA al 15 %: 28,83 al 15 % son 4,32, no 0,70 + 3,63",
         {linea("2", 4.65, 10, 15), linea("1", 24.18, 21, 15)},
         {"2: 4.65 0.47 0.00 0.70", "1: 24.18 5.08 0.00 3.62"},
         432},
        {"dos tipos de retención en una clase: 1,5045 y 0,7049 se redondean cada uno por su lado",
         {linea("1", 10.03, 21, 15), linea("1", 10.07, 21, 7)},
         {"1: 20.10 4.22 0.00 2.20"},
         150 + 70},
        {"una devolución redondea igual en negativo",
         {linea("2", -4.65, 10, 15), linea("1", -24.18, 21, 15)},
         {"2: -4.65 -0.47 0.00 -0.70", "1: -24.18 -5.08 0.00 -3.62"},
         -432},
        {"una clase sin retención no toma ninguna",
         {linea("2", 4.65, 10), linea("1", 24.18, 21, 15)},
         {"2: 4.65 0.47 0.00 0.00", "1: 24.18 5.08 0.00 3.63"},
         363},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const DesgloseIva d = DesglosaIva(c.lineas);
        EXPECT_EQ(porClase(d), c.clases);
        EXPECT_EQ(d.irpf.Centimos(), c.irpf);
        std::int64_t lineas = 0;
        for (const RepartoLinea &l : d.lineas)
            lineas += l.irpf.Centimos();
        EXPECT_EQ(lineas, c.irpf) << "the lines' shares add up to it";
    }
}

TEST(DesglosaIva, ConIvaIncluidoLaBaseDeLaClaseSeRedondeaYElIvaEsElResto)
{
    ReglaIva regla;
    regla.ivaIncluido = true;
    const DesgloseIva d = DesglosaIva({linea("T1", 1.00, 16), linea("T1", 2.00, 16), linea("T1", 0.50, 16),
                                       linea("P0", 5.00, 0)},
                                      regla);
    // 3,50 / 1,16 = 3,017...: base 3,02 and VAT 0,48.
    EXPECT_EQ(porClase(d), QStringList({"T1: 3.02 0.48 0.00 0.00", "P0: 5.00 0.00 0.00 0.00"}));
    // 0,86 and 0,43 by themselves; the 2,00 line takes the rest of 3,02.
    EXPECT_EQ(porLinea(d), QStringList({"0.86/0.14", "1.73/0.27", "0.43/0.07", "5.00/0.00"}));
    EXPECT_EQ(d.Total().Centimos(), 850) << "what the lines collected";
}

TEST(DesglosaIva, ElDescuentoDelDocumentoSeRedondeaUnaVezYLaClaseMayorTomaElResto)
{
    const struct {
        const char *caso;
        bool pesetas;
        std::vector<LineaIva> lineas;
        double dto;
        QStringList clases;
        double descuento;
    } casos[] = {
        // 2,015 on the whole is 2,02; the small class's 0,005 is 0,01.
        {"euros", false, {linea("1", 10.05, 21), linea("1", 10.05, 21), linea("2", 0.05, 10)}, 10,
         {"1: 18.09 3.80 0.00 0.00", "2: 0.04 0.00 0.00 0.00"}, 2.02},
        // 201,5 and 0,5 pesetas go to the even neighbour: 202 and 0.
        // Each class's VAT is its base at its rate: 1808 x 16 % and 5 x 7 %.
        {"pesetas", true, {linea("1", 1005, 16), linea("1", 1005, 16), linea("2", 5, 7)}, 10,
         {"1: 1808.00 289.28 0.00 0.00", "2: 5.00 0.35 0.00 0.00"}, 202},
        // The green-dot fee in the amount is not discounted: 10 % of 8.
        {"tasa", false, {linea("1", 10, 21, 0, 2)}, 10, {"1: 9.20 1.93 0.00 0.00"}, 0.80},
        // 10 % of 3,85 (−82,95 + 86,80) is 0,385, 0,39: not the 0,38 of the
        // two amounts added as doubles (3,8499…).
        {"medio céntimo sobre una línea en negativo", false, {linea("1", -82.95, 21), linea("1", 86.80, 21)}, 10,
         {"1: 3.46 0.73 0.00 0.00"}, 0.39},
        {"un descuento que redondea a cero no se aplica", false, {linea("1", 10, 21)}, 0.004,
         {"1: 10.00 2.10 0.00 0.00"}, 0},
        {"sin líneas", false, {}, 10, {}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ReglaIva regla;
        regla.dtoDocumento = c.dto;
        regla.pesetas = c.pesetas;
        const DesgloseIva d = DesglosaIva(c.lineas, regla);
        EXPECT_EQ(porClase(d), c.clases);
        EXPECT_EQ(d.descuento.Double(), c.descuento);
    }
}

// Each line's share of its class's base: its amount less its share of the
// discount cut to the cent, the cents the class's base still holds to the
// largest remainders, the first of equal ones first.
TEST(DesglosaIva, CadaLineaTomaSuParteDeLaBaseDeSuClasePorLosMayoresRestos)
{
    const struct {
        const char *caso;
        std::vector<LineaIva> lineas;
        double dto;
        QStringList partes;
    } casos[] = {
        // 3,45 less 0,35 is 3,10: 1,035 three times.
        {"tres iguales", {linea("1", 1.15, 21), linea("1", 1.15, 21), linea("1", 1.15, 21)}, 10,
         {"1.04", "1.03", "1.03"}},
        {"una devolución", {linea("1", -1.15, 21), linea("1", -1.15, 21), linea("1", -1.15, 21)}, 10,
         {"-1.04", "-1.03", "-1.03"}},
        // Classes of 109,06, 36,29 and 1,14: each line's amount less 5 % on a half cent.
        {"tres clases",
         {linea("1", 112.50, 21), linea("1", 2.30, 21), linea("2", 37.50, 10), linea("2", 0.70, 10),
          linea("3", 0.90, 4), linea("3", 0.30, 4)},
         5,
         {"106.88", "2.18", "35.63", "0.66", "0.86", "0.28"}},
        // 4,464 and 4,536 make 9,00: the cent to the larger remainder.
        {"el mayor resto", {linea("1", 4.96, 21), linea("1", 5.04, 21)}, 10, {"4.46", "4.54"}},
        // −74,655 and 78,12 make the class's 3,46.
        {"una línea en negativo", {linea("1", -82.95, 21), linea("1", 86.80, 21)}, 10, {"-74.66", "78.12"}},
        // The fee is not discounted: 9,20 and 0,855 in a class of 10,95 less
        // 0,90 (10 % of 8,95).
        {"tasa", {linea("1", 10, 21, 0, 2), linea("1", 0.95, 21)}, 10, {"9.20", "0.85"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ReglaIva regla;
        regla.dtoDocumento = c.dto;
        const DesgloseIva d = DesglosaIva(c.lineas, regla);
        QStringList partes;
        for (const RepartoLinea &l : d.lineas)
            partes << QString::number(l.parte.Double(), 'f', 2);
        EXPECT_EQ(partes, c.partes);
        for (const ClaseDesglosada &k : d.clases) {
            Importe suma;
            for (const size_t i : k.lineas)
                suma += d.lineas[i].parte;
            EXPECT_EQ(suma, k.base) << k.clase.toStdString();
        }
    }
}

TEST(RepartePorRestos, LosCentimosQueQuedanVanALosMayoresRestos)
{
    const struct {
        const char *caso;
        double total;
        std::vector<double> figuras;
        QStringList partes;
    } casos[] = {
        {"iguales: el primero", 1.00, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {"0.34", "0.33", "0.33"}},
        // Cut to 1,13, two cents over: off the smallest remainders.
        {"céntimos de más", 1.11, {0.857, 0.284}, {"0.84", "0.27"}},
        {"más céntimos que líneas", 0.05, {0.001, 0.001}, {"0.03", "0.02"}},
        {"en negativo", -1.00, {-1.0 / 3, -1.0 / 3, -1.0 / 3}, {"-0.34", "-0.33", "-0.33"}},
        {"sin figuras", 1.00, {}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList partes;
        for (const Importe &p : RepartePorRestos(Importe::Redondea(c.total), c.figuras))
            partes << QString::number(p.Double(), 'f', 2);
        EXPECT_EQ(partes, c.partes);
    }
}

TEST(DesglosaIva, LasCuotasQueLaLineaTraeSeTomanComoSon)
{
    LineaIva conRecargo = linea("4", 100, 21);
    conRecargo.porRecargo = 5.2;
    conRecargo.cuotas = CuotasLinea{26.2, 5.2, 15};
    LineaIva guardada = linea("4", 100, 21);
    guardada.cuotas = CuotasLinea{21.04, 0, 0}; // as a stored line holds it
    const DesgloseIva d = DesglosaIva({conRecargo, guardada});
    // The lines' totals and shares take them; the class's VAT and surcharge
    // are its base at each rate (the surcharge only on the line that has it).
    EXPECT_EQ(porClase(d), QStringList({"4: 200.00 42.00 5.20 15.00"}));
    EXPECT_EQ(porLinea(d), QStringList({"100.00/21.00", "100.00/21.00"}));
    EXPECT_DOUBLE_EQ(d.ivaConRecargoLineas, 47.24);
    EXPECT_DOUBLE_EQ(d.irpfLineas, 15);
    EXPECT_EQ(d.clases[0].porIva, 21);
    EXPECT_EQ(d.clases[0].porRecargo, 0) << "the rates of the class's last line";

    // Quotas fixed apart from the amount make their class: its lines' added up.
    guardada.cuotasFijas = true;
    const DesgloseIva fijas = DesglosaIva({conRecargo, guardada});
    EXPECT_EQ(porClase(fijas), QStringList({"4: 200.00 42.04 5.20 15.00"}));
    EXPECT_EQ(porLinea(fijas), QStringList({"100.00/21.00", "100.00/21.04"}));
}

// Fixed quotas that are only their base at its rate rounded once (an
// imported invoice's share, 10,42 of 49,60 at 21 %) join the class's one
// rounding when a line is typed beside them: 148,49 at 21 % is 31,18, where
// 10,42 + 20,7669 gave 31,19. A till's share of what it collected (1,41 of
// 8,10, where 6,69 at 21 % is 1,40) stays what was collected.
TEST(DesglosaIva, UnaCuotaFijaQueEsSuBasePorSuTipoSeRedondeaConSuClase)
{
    const auto fija = [](double importe, double cuota) {
        LineaIva l = linea("1", importe, 21);
        l.cuotas = CuotasLinea{cuota, 0, 0};
        l.cuotasFijas = true;
        return l;
    };
    const struct {
        const char *caso;
        std::vector<LineaIva> lineas;
        QStringList clases;
    } casos[] = {
        {"importada con una línea nueva", {fija(49.60, 10.42), linea("1", 98.89, 21)}, {"1: 148.49 31.18 0.00 0.00"}},
        {"importada sola", {fija(49.60, 10.42)}, {"1: 49.60 10.42 0.00 0.00"}},
        {"de la caja", {fija(6.69, 1.41)}, {"1: 6.69 1.41 0.00 0.00"}},
        {"de la caja, dos líneas", {fija(12.40, 2.60), fija(6.69, 1.41)}, {"1: 19.09 4.01 0.00 0.00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(porClase(DesglosaIva(c.lineas)), c.clases);
    }
}

// A till's class at 10 % that collected 4,55 + 7,48 + 16,38 - 22,20 = 6,21:
// its lines' shares 4,14/0,41, 6,80/0,68, 14,89/1,49 and -20,18/-2,02 give
// 0,56, what is left of 6,21 once its base of 5,65 is taken, though 5,65 at
// 10 % rounds to 0,57. The same shares of an import join that rounding,
// the three whose VAT is not their base at the rate being fixed, 6,80's not.
TEST(DesglosaIva, UnaClaseDeLaCajaEsLoQueCobroAunqueSuBasePorSuTipoDeOtroCentimo)
{
    const auto lineas = [](bool deLoCobrado) {
        std::vector<LineaIva> v;
        for (const auto &[base, cuota] :
             {std::pair{4.14, 0.41}, std::pair{6.80, 0.68}, std::pair{14.89, 1.49}, std::pair{-20.18, -2.02}}) {
            LineaIva l = linea("2", base, 10);
            l.cuotas = CuotasLinea{cuota, 0, 0};
            l.cuotasFijas = base != 6.80;
            l.deLoCobrado = deLoCobrado;
            v.push_back(l);
        }
        return v;
    };
    const DesgloseIva caja = DesglosaIva(lineas(true));
    EXPECT_EQ(porClase(caja), QStringList({"2: 5.65 0.56 0.00 0.00"}));
    EXPECT_EQ(porLinea(caja), QStringList({"4.14/0.41", "6.80/0.68", "14.89/1.49", "-20.18/-2.02"}));
    EXPECT_EQ(caja.Total().Double(), 6.21);
    EXPECT_EQ(porClase(DesglosaIva(lineas(false))), QStringList({"2: 5.65 0.57 0.00 0.00"}));
}

TEST(DesglosaIva, LaCuotaDeCadaClaseEsSuBaseImpresaPorSuTipo)
{
    const auto conRecargo = [](const char *clase, double importe, double porIva, double porRecargo) {
        LineaIva l = linea(clase, importe, porIva);
        l.porRecargo = porRecargo;
        return l;
    };
    const struct {
        const char *caso;
        std::vector<LineaIva> lineas;
        double dto;
        QStringList clases, lineasPorClase;
    } casos[] = {
        // 12,361 of discount is 12,36: 111,25 at 10 % is 11,125, so 11,13;
        // the line's own 111,249 at 10 % gave 11,12.
        {"descuento general", {linea("2", 123.61, 10)}, 10, {"2: 111.25 11.13 0.00 0.00"}, {"111.25/11.13"}},
        {"una devolución, en negativo", {linea("2", -123.61, 10)}, 10, {"2: -111.25 -11.13 0.00 0.00"},
         {"-111.25/-11.13"}},
        // Three decimals: the class counts 1,02 and 2,01; 3,03 at 21 % is
        // 0,6363, where 3,020 gave 0,63.
        {"importes de tres decimales", {linea("1", 1.015, 21), linea("1", 2.005, 21)}, 0,
         {"1: 3.03 0.64 0.00 0.00"}, {"1.02/0.21", "2.01/0.43"}},
        // 1,255 of discount is 1,26: 48,94 at 5,2 % is 2,54488, where the
        // line's 48,945 gave 2,55.
        {"recargo", {conRecargo("4", 50.20, 21, 5.2)}, 2.5, {"4: 48.94 10.28 2.54 0.00"}, {"48.94/10.28"}},
        // The withholding as the VAT: 0,134 of discount is 0,13, and 6,57 at
        // 15 % is 0,9855, so 0,99, where the line's 6,566 gave 0,98.
        {"retención", {linea("1", 6.70, 21, 15)}, 2, {"1: 6.57 1.38 0.00 0.99"}, {"6.57/1.38"}},
        // Lines of one class at two rates: each rate on its lines' bases,
        // 90 x 21 % + 45 x 10 %, rounded once.
        {"una clase con dos tipos", {linea("1", 100, 21), linea("1", 50, 10)}, 10, {"1: 135.00 23.40 0.00 0.00"},
         {"90.00/18.90", "45.00/4.50"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ReglaIva regla;
        regla.dtoDocumento = c.dto;
        const DesgloseIva d = DesglosaIva(c.lineas, regla);
        EXPECT_EQ(porClase(d), c.clases);
        EXPECT_EQ(porLinea(d), c.lineasPorClase);
    }
}

namespace {

// Cases of the VAT table through the document engine: the lines typed into
// a document, worked out as the batch runs do before they save.
void PorLosTotalesDelDocumento(const std::vector<test::CasoIva> &casos)
{
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    session::estado().MonedaBase = "Euros";
    using C = ColumnasLinea;
    for (const test::CasoIva &c : casos) {
        SCOPED_TRACE(c.nombre);
        DocumentoEnMemoria m;
        Documento d(m);
        d.mascaras.MascaraImportes = "##,##.00";
        for (size_t i = 0; i < c.lineas.size(); ++i) {
            const test::LineaCasoIva &l = c.lineas[i];
            const int fila = int(i) + 1;
            FijaTextoCelda(d, fila, C::Cantidad, QString::fromUtf8(l.cantidad));
            FijaTextoCelda(d, fila, C::Precio, QString::fromUtf8(l.precio));
            FijaTextoCelda(d, fila, C::Descuento, QString::fromUtf8(l.dto));
            FijaTextoCelda(d, fila, C::Iva, TextoNumero(test::TasaDeTipo(l.tipo)));
            FijaTextoCelda(d, fila, C::RegIva, QString::number(l.tipo));
        }
        CalculaTodas(d);
        for (size_t i = 0; i < c.lineas.size(); ++i)
            EXPECT_EQ(NumeroCelda(d, int(i) + 1, C::Importe), c.lineas[i].importe) << "line " << i + 1;
        std::vector<test::ClaseCasoIva> clases;
        for (const ClaseIva &k : d.ClasesIva)
            clases.push_back({k.tipo, k.base, k.cuota});
        EXPECT_EQ(test::Figuras(clases, Numero(TextoCaja(d, "cText69"))), test::Figuras(c.clases, c.total));
    }
}

} // namespace

TEST(CasosIva, PorLosTotalesDelDocumento)
{
    PorLosTotalesDelDocumento(test::CasosIva());
}

TEST(CasosIva, PorLosTotalesDelDocumentoAlAzar)
{
    PorLosTotalesDelDocumento(test::CasosIvaAlAzar(1219, 500));
}
