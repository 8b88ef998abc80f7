// A line's amount and quotas go into the record as the engine works them
// out; their cells only show them. Read back from what the cells show, the
// record is the same to the last digit, at every amount decimals the company
// may use and in whole pesetas; and a grid that shows something else never
// changes the record.
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/ImporteLinea.h"
#include "documents/ventana/ControlesPorNombre.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "platform/core/Sesion.h"
#include "session/inicio/EstadoSesion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace torvex;
using namespace torvex::documents;
using C = ColumnasLinea;
using L = LineaRegistro;

namespace {

// The session's separators and currency for one case, put back after it.
struct Entorno {
    Entorno(const char *moneda)
        : decimal(sesion().DecimalDelSistema), miles(sesion().MilesDelSistema),
          monedaAntes(session::estado().MonedaBase)
    {
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
        session::estado().MonedaBase = QString::fromUtf8(moneda);
    }
    ~Entorno()
    {
        sesion().DecimalDelSistema = decimal;
        sesion().MilesDelSistema = miles;
        session::estado().MonedaBase = monedaAntes;
    }
    QString decimal, miles, monedaAntes;
};

// The entry cells of a line, as the user types them.
struct Entrada {
    double cantidad, precio, descuento;
    std::optional<double> descuento2;
    double tasa, iva, recargo, irpf, comision;
};

// Lines drawn from a fixed seed: quantities, prices to four decimals,
// discounts, fees and rates that leave long tails of digits.
std::vector<Entrada> lineasSembradas(unsigned semilla, int cuantas)
{
    std::mt19937 g(semilla);
    const auto de = [&g](std::initializer_list<double> valores) { return *(valores.begin() + g() % valores.size()); };
    std::vector<Entrada> v;
    for (int i = 0; i < cuantas; ++i) {
        Entrada e;
        e.cantidad = de({1, 2, 3, -2, 0.5, 7.25, 12, 1.333, 1000});
        e.precio = double(g() % 2000000) / de({1, 10, 100, 1000, 10000});
        e.descuento = de({0, 5, 10, 12.5, 33.33});
        e.descuento2 = g() % 3 == 0 ? std::optional<double>(de({5, 50, 2.75})) : std::nullopt;
        e.tasa = de({0, 0, 0.5, 0.035});
        const int clase = int(g() % 5);
        e.iva = std::array{21.0, 10.0, 4.0, 26.2, 0.0}[size_t(clase)];
        e.recargo = clase == 3 ? 5.2 : 0;
        e.irpf = de({0, 0, 15, 7});
        e.comision = de({0, 5, 100, 2.5, 99.99});
        v.push_back(e);
    }
    return v;
}

// Into the cells, with a window or without.
void tecleaLinea(Documento &d, int fila, const Entrada &e)
{
    const std::pair<MiembroLinea, std::optional<double>> celdas[] = {
        {&L::cantidad, e.cantidad},   {&L::precio, e.precio}, {&L::descuento, e.descuento},
        {&L::descuento2, e.descuento2}, {&L::tasaPuntoVerde, e.tasa}, {&L::iva, e.iva},
        {&L::porRecargo, e.recargo},  {&L::irpf, e.irpf},     {&L::comision, e.comision}};
    for (const auto &[miembro, valor] : celdas)
        MuestraTexto(d, fila, miembro, valor ? TextoNumero(*valor) : QString());
}

constexpr Importe L::*kCalculadas[] = {&L::importe, &L::cuotaDesc, &L::cuotaIva, &L::cuotaRecargo, &L::cuotaIrpf,
                                       &L::importeComision};
const char *const kNombres[] = {"importe", "cuotaDesc", "cuotaIva", "cuotaRecargo", "cuotaIrpf", "importeComision"};

// The computed figures of two lines, equal as decimals and as the doubles
// the stored fields take.
void mismasCifras(const L &a, const L &b, const std::string &donde)
{
    EXPECT_EQ(a.conImporte, b.conImporte) << donde;
    for (size_t i = 0; i < std::size(kCalculadas); ++i) {
        const Importe x = a.*kCalculadas[i], y = b.*kCalculadas[i];
        EXPECT_EQ(x, y) << donde << " " << kNombres[i] << ": " << x.Double() << " / " << y.Double();
        const double dx = x.Double(), dy = y.Double();
        EXPECT_EQ(std::memcmp(&dx, &dy, sizeof dx), 0) << donde << " " << kNombres[i];
    }
}

TEST(ImportesAsignados, LeidoDeLoQueMuestranLasCeldasElRegistroEsElCalculado)
{
    struct Caso {
        const char *nombre, *moneda, *mascara;
        const char *dtoDocumento;
    };
    const Caso casos[] = {
        {"dos decimales", "Euros", "#,##0.00", "2"},
        {"tres decimales", "Euros", "#,##0.000", "5,5"},
        {"cuatro decimales", "Euros", "#,##0.0000", "0"},
        {"pesetas", "Pesetas", "#,##0", "3"},
    };
    constexpr int kLineas = 60;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Entorno entorno(k.moneda);
        const ReglaDocumento regla = ReglaDeLaEmpresa(QString::fromUtf8(k.mascara));
        ASSERT_EQ(regla.pesetasLineas, std::strcmp(k.moneda, "Pesetas") == 0);
        const std::vector<Entrada> entradas = lineasSembradas(20260101u + unsigned(regla.decimalesImportes), kLineas);

        DocumentoEnMemoria m(kLineas + 2);
        Documento d(m);
        d.mascaras.MascaraImportes = QString::fromUtf8(k.mascara);
        FijaCaja(d, CajaDtoDocumento(), QString::fromUtf8(k.dtoDocumento));
        // The same lines without a window: the document is its record.
        Documento sin(kLineas + 2);
        sin.mascaras.MascaraImportes = d.mascaras.MascaraImportes;
        MuestraTexto(sin, &TotalesRegistro::dtoDocumento, QString::fromUtf8(k.dtoDocumento));

        std::vector<L> calculadas;
        for (int fila = 1; fila <= kLineas; ++fila) {
            tecleaLinea(d, fila, entradas[size_t(fila - 1)]);
            tecleaLinea(sin, fila, entradas[size_t(fila - 1)]);
            L x = LeeEntradaLinea(d, fila);
            ImportesLinea(x, LeeDtoDocumento(d), regla);
            calculadas.push_back(x);
        }
        for (int fila = 1; fila <= kLineas; ++fila) {
            CalculaImporteLinea(d, fila);
            CalculaImporteLinea(sin, fila);
        }
        const RegistroDocumento asignado = LeeRegistro(d);
        ASSERT_EQ(asignado.lineas.size(), size_t(kLineas));
        for (int fila = 1; fila <= kLineas; ++fila) {
            const std::string donde = "fila " + std::to_string(fila);
            const L &x = calculadas[size_t(fila - 1)];
            mismasCifras(asignado.lineas[size_t(fila - 1)], x, donde + " asignada");
            mismasCifras(LeeLinea(sin, fila), x, donde + " sin ventana");
            // Each cell reads back as the figure it shows.
            for (size_t i = 0; i < std::size(kCalculadas); ++i) {
                const std::optional<double> leido = NumeroRegional(TextoDe(d, fila, kCalculadas[i]));
                ASSERT_TRUE(leido) << donde << " " << kNombres[i];
                EXPECT_EQ(Importe::DeCifra(*leido), x.*kCalculadas[i]) << donde << " " << kNombres[i];
            }
        }
        // Every cell of the grid taken in again, as a window would after
        // its rows changed: the record does not move.
        RecogeControles(d);
        const RegistroDocumento releido = LeeRegistro(d);
        for (int fila = 1; fila <= kLineas; ++fila)
            mismasCifras(releido.lineas[size_t(fila - 1)], calculadas[size_t(fila - 1)],
                         "fila " + std::to_string(fila) + " releída");
    }
}

// A grid that shows each cell written into it with a mark of its own, so
// that whatever is read back from it is no number.
class RejillaQueDesfigura : public DocumentoEnMemoria
{
public:
    using DocumentoEnMemoria::DocumentoEnMemoria;
    bool desfigura = false;
    void FijaCelda(int fila, int columna, const QString &texto) override
    {
        DocumentoEnMemoria::FijaCelda(fila, columna, desfigura ? texto + QStringLiteral(" ?") : texto);
    }
};

TEST(ImportesAsignados, LoQueElMotorMuestraNoVuelveAlRegistroPorLaRejilla)
{
    Entorno entorno("Euros");
    RejillaQueDesfigura m(4);
    Documento d(m);
    d.mascaras.MascaraImportes = QStringLiteral("#,##0.00");
    tecleaLinea(d, 1, {3, 33.35, 10, std::nullopt, 0, 21, 0, 15, 5});
    FijaCaja(d, CajaDtoDocumento(), QStringLiteral("2"));
    m.desfigura = true;
    CalculaImporteLinea(d, 1);
    EXPECT_EQ(TextoCelda(d, 1, C::Importe), QStringLiteral("90,05 ?"));
    const L l = LeeLinea(d, 1);
    EXPECT_TRUE(l.conImporte);
    EXPECT_EQ(l.importe, Importe::DeCentimos(9005));
    EXPECT_EQ(l.cuotaDesc, Importe::DeCifra(1.801));
    EXPECT_EQ(l.cuotaIva, Importe::DeCifra(18.53229));
    EXPECT_EQ(l.cuotaIrpf, Importe::DeCifra(13.23735));
    EXPECT_EQ(l.importeComision, Importe::DeCifra(4.41));
    for (Importe L::*campo : kCalculadas)
        EXPECT_FALSE(SinNumero(l, campo));

    // What the user types into a cell is still taken in.
    m.desfigura = false;
    FijaTextoCelda(d, 1, C::Cantidad, QStringLiteral("4"));
    EXPECT_EQ(LeeLinea(d, 1).cantidad, 4);
}

} // namespace
