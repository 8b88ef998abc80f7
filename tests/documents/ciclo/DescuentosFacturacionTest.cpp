// Delivery notes of one customer with different general discounts or
// financial charges: an invoicing run puts into one invoice only the notes
// that share them, and every invoice is worked out whole, as one typed with
// all their lines: each VAT class rounded once on its own base.

#include "support/CarpetaEnMemoria.h"
#include "documents/ciclo/CicloDePrueba.h"
#include "documents/grabacion/VentaRepetida.h"

#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

const char *const Sol = "Ferretería Sol";  // groups its notes
const char *const Rio = "Almacenes Río";   // groups its notes
const char *const Mar = "Librería del Mar"; // one invoice per note

struct LineaNota {
    const char *articulo;
    double cantidad, precio, descuento, iva;
    int tipo; // VAT type code
};

struct Nota {
    const char *cliente;
    double descuento, gastos; // general discount and financial charges, %
    std::vector<LineaNota> lineas;
};

qint64 Centimos(double importe) { return std::llround(importe * 100); }

// Three customers, two of them grouping their notes, the engine's document
// to type notes into, postings and receipts installed: in memory.
struct DescuentosFacturacion : ::testing::Test, CarpetaEnMemoria, EmpresaDocumentos, ContabilidadDePrueba {
    BarraPrincipalDePrueba barra;
    DocumentoEnMemoria m;
    Documento d{m};
    // Customer name -> code.
    std::map<QString, QString> codigos;

    DescuentosFacturacion() : EmpresaDocumentos(ruta())
    {
        data::CreaBDCiclos();
        data::AbreBDCiclos();
        TiposIvaHabituales();
        const struct {
            const char *codigo, *nombre, *cuenta, *agrupa;
        } clientes[] = {{"0000000042", Sol, "4300000042", "1"},
                        {"0000000043", Rio, "4300000043", "1"},
                        {"0000000044", Mar, "4300000044", "0"}};
        for (const auto &c : clientes) {
            Cliente({{"CliCodigo", c.codigo}, {"CliNombre", QString::fromUtf8(c.nombre)}, {"CliCif", "B12345678"},
                     {"CliPGC", QString(c.cuenta).toDouble()}, {"CliIRPF", 0.0}, {"AgruparAlbaranes", c.agrupa}});
            Cuenta(c.cuenta, QString::fromUtf8(c.nombre));
            codigos[QString::fromUtf8(c.nombre)] = c.codigo;
        }
        for (const char *a : {"TORNILLO", "TALADRO", "LIBRO"})
            Articulo({{"ArtCodigo", a}, {"Descripcion", QString(a).toLower()}, {"TipoIVA", "1"}});
        Cuenta("7000000001", "Ventas");
        // Receipts to the portfolio, so that each invoice leaves one.
        FormaPago("0001", true, false);
    }

    // The document of the kind typed, and worked out, in the engine's document.
    void Teclea(const Nota &n, const char *tipo)
    {
        const QString cliente = QString::fromUtf8(n.cliente);
        d.TipoDocumento = tipo;
        LimpiaDocumento(d);
        FijaCaja(d, "cMaskedEdit1", "15/06/2026");
        FijaCaja(d, "cText72", codigos.at(cliente));
        FijaCaja(d, "cText73", cliente);
        FijaCaja(d, "CText122", "B12345678");
        FijaCaja(d, "cText8", "0001");
        FijaCaja(d, "Text1", TextoNumero(n.descuento));
        FijaCaja(d, "CText123", TextoNumero(n.gastos));
        int f = 1;
        for (const LineaNota &l : n.lineas) {
            FijaTextoCelda(d, f, C::Articulo, l.articulo);
            FijaTextoCelda(d, f, C::Descripcion, QString(l.articulo).toLower());
            FijaTextoCelda(d, f, C::Cantidad, TextoNumero(l.cantidad));
            FijaTextoCelda(d, f, C::Precio, TextoNumero(l.precio));
            FijaTextoCelda(d, f, C::Descuento, TextoNumero(l.descuento));
            FijaTextoCelda(d, f, C::Iva, TextoNumero(l.iva));
            FijaTextoCelda(d, f, C::PorcenRecar, "0");
            FijaTextoCelda(d, f, C::RegIva, QString::number(l.tipo));
            FijaTextoCelda(d, f, C::CuentaVentas, "7000000001");
            FijaTextoCelda(d, f, C::Almacen, "0001");
            ++f;
        }
        CalculaTodas(d);
    }

    // The document of the kind typed and saved through the dispatcher; its number.
    double Albaran(const Nota &n, const char *tipo = "ALBA")
    {
        Teclea(n, tipo);
        FormateaValores(d);
        EXPECT_TRUE(GrabarDocumento(d)) << Mensajes().toStdString();
        return NumeroInicial(TextoCaja(d, "cText61"));
    }

    // The total of an invoice typed by hand with these lines, not saved.
    qint64 TotalTecleado(const Nota &n)
    {
        Teclea(n, "FACT");
        return Centimos(LeeTotales(d).total.Double());
    }

    // The documents saved and ticked whole, in the order the pending list
    // shows them (customer name, then number); run into invoices.
    ResultadoCiclo Factura(const std::vector<Nota> &notas, std::vector<double> *numeros = nullptr,
                           const char *tipo = "ALBA", const AjustesCiclo &ajustes = {})
    {
        SeleccionCiclo s{tipo, "00", {}};
        for (const Nota &n : notas) {
            std::vector<double> lineas;
            for (size_t l = 1; l <= n.lineas.size(); ++l)
                lineas.push_back(double(l));
            s.documentos.push_back({Albaran(n, tipo), QString::fromUtf8(n.cliente), lineas});
        }
        if (numeros)
            for (const DocumentoMarcado &m : s.documentos)
                numeros->push_back(m.numero);
        std::stable_sort(s.documentos.begin(), s.documentos.end(), [](const auto &a, const auto &b) {
            return a.cliente != b.cliente ? a.cliente < b.cliente : a.numero < b.numero;
        });
        const QString t = tipo;
        return t == "PEDI" ? FacturarPedidos(s, ajustes)
                           : t == "PRES" ? FacturarPresupuestos(s, ajustes) : FacturarAlbaranes(s, ajustes);
    }

    QString Mensajes() const { return guion.Mensajes().join(" | "); }
    static QVariant Uno(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
    {
        return CicloDePrueba::Uno(base, sql, p);
    }
    static QStringList Filas(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
    {
        return CicloDePrueba::Filas(base, sql, p);
    }
    static double Dato(dao::DatabaseRef &base, const char *sql, double numero)
    {
        return Uno(base, sql, {numero}).toDouble();
    }
    static double TotalAlbaran(double n)
    {
        return Dato(data::BaseAlbaranes, "SELECT ALBARANTotal FROM AlbaranesTabla WHERE ALBARANNumero = ?", n);
    }
    static double TotalFactura(double n)
    {
        return Dato(data::BaseFacturas, "SELECT FACTURATotal FROM FacturaTabla WHERE FACTURANumero = ?", n);
    }
    // The notes an invoice's lines come from, in number order.
    static std::vector<double> AlbaranesDe(double factura)
    {
        std::vector<double> v;
        for (const QString &n : Filas(data::BaseFacturas, "SELECT DISTINCT FACTURAS2DocuViene FROM FACTURASLineas "
                                                          "WHERE FACTURAS2Numero = ? ORDER BY 1",
                                      {factura}))
            v.push_back(n.toDouble());
        return v;
    }
    static QString Porcentajes(dao::DatabaseRef &base, const char *tabla, const char *prefijo, double n)
    {
        return Filas(base, QString("SELECT %2Descuetocomer, %2GastosFinancieros FROM %1 WHERE %2Numero = ?")
                               .arg(tabla, prefijo),
                     {n})
            .join(';');
    }
    // The classes of a stored invoice whose VAT is not its base × rate
    // rounded once, as "class: base, rate, VAT"; "" when there is none.
    static QString ClasesRedondeadasUnaVez(double factura)
    {
        QStringList mal;
        for (int k = 1; k <= 3; ++k) {
            const QStringList c = Filas(data::BaseFacturas,
                                        QString("SELECT FACTURABases%1, FACTURAPorCuotas%1, FACTURACuotas%1 FROM "
                                                "FacturaTabla WHERE FACTURANumero = ?")
                                            .arg(k),
                                        {factura})
                                      .value(0)
                                      .split('|');
            if (c.size() != 3)
                continue;
            // In whole cents and hundredths of a per cent, half away from zero.
            const qint64 base = Centimos(c[0].toDouble()), tasa = std::llround(c[1].toDouble() * 100);
            const qint64 producto = base * tasa, cuota = (std::abs(producto) + 5000) / 10000;
            if (Centimos(c[2].toDouble()) != (producto < 0 ? -cuota : cuota))
                mal << QString("%1: %2").arg(k).arg(c.join(", "));
        }
        return mal.join("; ");
    }
};

TEST_F(DescuentosFacturacion, SoloVanJuntosLosAlbaranesConElMismoDescuentoYLosMismosGastos)
{
    const LineaNota cien{"TORNILLO", 1, 100, 0, 21, 1};
    // 0,15 at 10 %: a quota of 0,015 that each note rounds up to 0,02; the
    // invoice of two such notes rounds its class of 0,30 once, to 0,03.
    const LineaNota centimos{"LIBRO", 1, 0.15, 0, 10, 2};
    struct Caso {
        const char *nombre;
        std::vector<Nota> notas;
        // Each invoice, in the order made: the positions of its notes and its total.
        std::vector<std::pair<std::vector<int>, double>> facturas;
    };
    const Caso casos[] = {
        {"10 % y sin descuento", {{Sol, 10, 0, {cien}}, {Sol, 0, 0, {cien}}}, {{{0}, 108.90}, {{1}, 121.00}}},
        {"sin descuento y 10 %", {{Sol, 0, 0, {cien}}, {Sol, 10, 0, {cien}}}, {{{0}, 121.00}, {{1}, 108.90}}},
        {"el mismo descuento", {{Sol, 10, 0, {cien}}, {Sol, 10, 0, {cien, cien}}}, {{{0, 1}, 326.70}}},
        {"un descuento por factura, en el orden del primero",
         {{Sol, 10, 0, {cien}}, {Sol, 0, 0, {cien}}, {Sol, 10, 0, {cien}}, {Sol, 0, 0, {cien}}},
         {{{0, 2}, 217.80}, {{1, 3}, 242.00}}},
        {"gastos financieros distintos", {{Sol, 0, 2, {cien}}, {Sol, 0, 0, {cien}}}, {{{0}, 123.00}, {{1}, 121.00}}},
        {"los mismos gastos", {{Sol, 5, 2, {cien}}, {Sol, 5, 2, {centimos}}}, {{{0, 1}, 117.00}}},
        {"céntimos que cada albarán redondea", {{Sol, 0, 0, {centimos}}, {Sol, 0, 0, {centimos}}}, {{{0, 1}, 0.33}}},
        {"cada cliente con sus descuentos",
         {{Rio, 10, 0, {cien}}, {Sol, 10, 0, {cien}}, {Sol, 0, 0, {cien}}, {Mar, 0, 0, {cien}}, {Mar, 0, 0, {cien}}},
         {{{0}, 108.90}, {{1}, 108.90}, {{2}, 121.00}, {{3}, 121.00}, {{4}, 121.00}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<double> albaranes;
        const ResultadoCiclo r = Factura(c.notas, &albaranes);
        EXPECT_EQ(r.fallidos, 0) << Mensajes().toStdString();
        ASSERT_EQ(r.numeros.size(), c.facturas.size());
        for (size_t i = 0; i < c.facturas.size(); ++i) {
            const auto &[posiciones, total] = c.facturas[i];
            const double factura = r.numeros[i];
            std::vector<double> esperados;
            for (int p : posiciones)
                esperados.push_back(albaranes[size_t(p)]);
            EXPECT_EQ(AlbaranesDe(factura), esperados) << "factura " << i;
            EXPECT_EQ(Centimos(TotalFactura(factura)), Centimos(total)) << "factura " << i;
            EXPECT_EQ(ClasesRedondeadasUnaVez(factura), "") << "factura " << i;
            EXPECT_EQ(Porcentajes(data::BaseFacturas, "FacturaTabla", "FACTURA", factura),
                      Porcentajes(data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", esperados.front()))
                << "factura " << i;
        }
    }
}

// The notes' case above: the invoice's class of 0,30 at 10 % has 0,03 of
// VAT, not the 0,04 its two notes' rounded 0,02 add up to, in its summary,
// entry and receipt alike: what is stored adds up as one typed by hand.
TEST_F(DescuentosFacturacion, LaFacturaDeVariosAlbaranesCuadraSuResumenSuAsientoYSuRecibo)
{
    const LineaNota centimos{"LIBRO", 1, 0.15, 0, 10, 2};
    const ResultadoCiclo r = Factura({{Sol, 0, 0, {centimos}}, {Sol, 0, 0, {centimos}}});
    ASSERT_EQ(r.numeros.size(), 1u) << Mensajes().toStdString();
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURATIPO1, FACTURABases1, FACTURAPorCuotas1, FACTURACuotas1, "
                                        "FACTURASuma, FACTURAIVA, FACTURATotal FROM FacturaTabla"),
              QStringList{"2|0.3|10|0.03|0.3|0.03|0.33"});
    const QString asiento = Uno(data::BaseFacturas, "SELECT FACTURANumeroAsiento FROM FacturaTabla").toString();
    QStringList diario;
    for (const ApunteGuardado &a : Diario(asiento))
        diario << QString("%1 %2 %3").arg(a.cuenta).arg(a.debe).arg(a.haber);
    EXPECT_EQ(diario.size(), 3);
    EXPECT_EQ(diario.filter("4300000042").join(""), "4300000042 0.33 0");
    ASSERT_EQ(Recibos().size(), 1u);
    EXPECT_DOUBLE_EQ(Recibos()[0].importe, 0.33);
}

// Rates whose type code was left blank (0) are a class each: the invoice of
// two such notes sums each rate's base with the same rate's of the notes,
// and rounds its VAT once (0,30 at 10 % is 0,03).
TEST_F(DescuentosFacturacion, SinTipoDeIvaCadaTasaSumaSusClases)
{
    const LineaNota cien{"TORNILLO", 1, 100, 0, 21, 0};
    const LineaNota centimos{"LIBRO", 1, 0.15, 0, 10, 0};
    const ResultadoCiclo r = Factura({{Sol, 0, 0, {cien, centimos}}, {Sol, 0, 0, {cien, centimos}}});
    ASSERT_EQ(r.numeros.size(), 1u) << Mensajes().toStdString();
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURATIPO1, FACTURABases1, FACTURAPorCuotas1, FACTURACuotas1, "
                                        "FACTURATIPO2, FACTURABases2, FACTURAPorCuotas2, FACTURACuotas2, FACTURAIVA, "
                                        "FACTURATotal FROM FacturaTabla"),
              QStringList{"0|200|21|42|0|0.3|10|0.03|42.03|242.33"});
}

// Orders and quotations are invoiced by the same rule as delivery notes.
TEST_F(DescuentosFacturacion, PedidosYPresupuestosConDescuentosDistintosSonFacturasDistintas)
{
    const LineaNota cien{"TORNILLO", 1, 100, 0, 21, 1};
    for (const char *tipo : {"PEDI", "PRES"}) {
        SCOPED_TRACE(tipo);
        std::vector<double> origenes;
        const ResultadoCiclo r =
            Factura({{Sol, 10, 0, {cien}}, {Sol, 0, 0, {cien}}, {Sol, 10, 0, {cien}}}, &origenes, tipo);
        EXPECT_EQ(r.fallidos, 0) << Mensajes().toStdString();
        ASSERT_EQ(r.numeros.size(), 2u);
        EXPECT_EQ(AlbaranesDe(r.numeros[0]), std::vector<double>({origenes[0], origenes[2]}));
        EXPECT_EQ(AlbaranesDe(r.numeros[1]), std::vector<double>{origenes[1]});
        EXPECT_EQ(Centimos(TotalFactura(r.numeros[0])), 21780);
        EXPECT_EQ(Centimos(TotalFactura(r.numeros[1])), 12100);
    }
}

// A note whose discount another workstation changes while the run goes on
// is not gathered with the notes it no longer matches: it gets an invoice
// of its own, with the discount it has now.
TEST_F(DescuentosFacturacion, UnAlbaranCuyoDescuentoCambiaDuranteLaFacturacionVaASuPropiaFactura)
{
    const LineaNota cien{"TORNILLO", 1, 100, 0, 21, 1};
    std::vector<double> albaranes;
    AjustesCiclo ajustes;
    int grabadas = 0;
    ajustes.alGrabar = [&](double) {
        if (++grabadas == 1)
            data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANDescuetocomer = 5 WHERE ALBARANNumero = ?",
                                         {albaranes[2]});
    };
    // The notes are saved (and numbered) before the run starts.
    const ResultadoCiclo r = Factura({{Sol, 0, 0, {cien}}, {Sol, 10, 0, {cien}}, {Sol, 10, 0, {cien}}}, &albaranes,
                                     "ALBA", ajustes);
    EXPECT_EQ(r.fallidos, 0) << Mensajes().toStdString();
    ASSERT_EQ(r.numeros.size(), 3u);
    const std::pair<std::vector<double>, qint64> esperadas[] = {
        {{albaranes[0]}, 12100}, {{albaranes[1]}, 10890}, {{albaranes[2]}, 11495}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(AlbaranesDe(r.numeros[i]), esperadas[i].first) << "factura " << i;
        EXPECT_EQ(Centimos(TotalFactura(r.numeros[i])), esperadas[i].second) << "factura " << i;
    }
    EXPECT_EQ(Porcentajes(data::BaseFacturas, "FacturaTabla", "FACTURA", r.numeros[2]), "5|0");
}

// Random notes through the real engine: in every run each note is invoiced
// once, and each invoice totals what an invoice typed by hand with all its
// notes' lines totals, each class's VAT its base × rate rounded once.
TEST_F(DescuentosFacturacion, AlAzarCadaFacturaEsLaTecleadaConLasLineasDeSusAlbaranes)
{
    constexpr int Vueltas = 300;
    std::mt19937 azar(20260615);
    const auto elige = [&azar](const auto &opciones) {
        return opciones[std::uniform_int_distribution<size_t>(0, std::size(opciones) - 1)(azar)];
    };
    const auto entre = [&azar](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    const char *const clientes[] = {Sol, Sol, Rio, Mar};
    const double descuentos[] = {0, 0, 5, 10, 12.5};
    const double gastos[] = {0, 0, 0, 1.5};
    const double descuentosLinea[] = {0, 0, 3, 15};
    const std::pair<double, int> ivas[] = {{21, 1}, {10, 2}, {4, 3}};
    const char *const articulos[] = {"TORNILLO", "TALADRO", "LIBRO"};

    qint64 peor = 0;
    for (int vuelta = 0; vuelta < Vueltas; ++vuelta) {
        SCOPED_TRACE("vuelta " + std::to_string(vuelta));
        std::vector<Nota> notas(size_t(entre(1, 5)));
        for (Nota &n : notas) {
            n = {elige(clientes), elige(descuentos), elige(gastos), {}};
            for (int l = entre(1, 4); l > 0; --l) {
                const auto [iva, tipo] = elige(ivas);
                n.lineas.push_back({elige(articulos), entre(1, 24) / 2.0, entre(1, 99999) / 100.0,
                                    elige(descuentosLinea), iva, tipo});
            }
        }
        std::vector<double> albaranes;
        const ResultadoCiclo r = Factura(notas, &albaranes);
        ASSERT_EQ(r.fallidos, 0) << Mensajes().toStdString();

        std::set<double> facturados;
        for (double f : r.numeros) {
            const double total = TotalFactura(f);
            // All its notes' lines typed by hand into one invoice: they share
            // their percentages.
            Nota entera{};
            for (double a : AlbaranesDe(f)) {
                facturados.insert(a);
                const size_t i = size_t(std::find(albaranes.begin(), albaranes.end(), a) - albaranes.begin());
                ASSERT_LT(i, notas.size());
                if (entera.lineas.empty())
                    entera = {notas[i].cliente, notas[i].descuento, notas[i].gastos, {}};
                entera.lineas.insert(entera.lineas.end(), notas[i].lineas.begin(), notas[i].lineas.end());
                EXPECT_EQ(Porcentajes(data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", a),
                          Porcentajes(data::BaseFacturas, "FacturaTabla", "FACTURA", f));
            }
            const qint64 tecleado = TotalTecleado(entera);
            EXPECT_EQ(Centimos(total), tecleado) << "factura " << f;
            EXPECT_EQ(ClasesRedondeadasUnaVez(f), "") << "factura " << f;
            // What is stored of it adds up: its summary, its total, its entry.
            const QStringList cabecera = Filas(
                data::BaseFacturas,
                "SELECT FACTURASuma, FACTURADescuentos, FACTURAIVA, FACTURARetirpf, FACTURAGastosFinancierosImp, "
                "FACTURACuotas1 + FACTURARecequiv1 + FACTURACuotas2 + FACTURARecequiv2 + FACTURACuotas3 + "
                "FACTURARecequiv3, FACTURABases1 + FACTURABases2 + FACTURABases3, FACTURANumeroAsiento FROM "
                "FacturaTabla WHERE FACTURANumero = ?",
                {f})
                                             .value(0)
                                             .split('|');
            ASSERT_EQ(cabecera.size(), 8);
            const auto c = [&cabecera](int i) { return Centimos(cabecera[i].toDouble()); };
            EXPECT_EQ(c(0) - c(1) + c(2) - c(3) + c(4), Centimos(total)) << "factura " << f;
            EXPECT_EQ(c(5), c(2)) << "factura " << f;
            EXPECT_EQ(c(6), c(0) - c(1)) << "factura " << f;
            EXPECT_EQ(Centimos(Descuadre(Diario(cabecera[7]))), 0) << "factura " << f;
            peor = std::max(peor, std::abs(Centimos(total) - tecleado));
        }
        EXPECT_EQ(facturados, std::set<double>(albaranes.begin(), albaranes.end()));
    }
    EXPECT_EQ(peor, 0) << "the worst invoice, in cents off the one typed by hand";
}

} // namespace
