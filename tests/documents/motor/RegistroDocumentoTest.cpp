// The document's arithmetic on numbers alone: a line's amount and quotas,
// the classes and the totals panel, in euros and in whole pesetas, with
// every figure written out.
#include "documents/motor/CalculoRegistro.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace torvex::documents;

namespace {

struct CasoRegistro {
    const char *nombre;
    ReglaDocumento regla;
    LineaRegistro linea;
    double dtoDocumento, porGastos;
    // The line.
    double importe, cuotaDesc, cuotaIva, cuotaIrpf, importeComision;
    // The panel, in cents.
    qint64 suma, descuento, iva, irpf, gastos, total;
    qint64 base; // of its one class
};

LineaRegistro linea(double cantidad, double precio, double dto, std::optional<double> dto2, double tasa, double iva,
                    double irpf, double comision)
{
    LineaRegistro l;
    l.cantidad = cantidad;
    l.precio = precio;
    l.descuento = dto;
    l.descuento2 = dto2;
    l.tasaPuntoVerde = tasa;
    l.iva = iva;
    l.irpf = irpf;
    l.comision = comision;
    l.regIva = 1;
    return l;
}

TEST(RegistroDocumento, LaLineaYElPanelSeCalculanUnaVezSobreNumeros)
{
    const ReglaDocumento euros{2, false, false};
    const ReglaDocumento pesetas{0, true, true};
    const CasoRegistro casos[] = {
        // 100,05 less 10 % is 90,045: the line rounds it once, half away.
        // Its commission, 5 % of 88,249, is kept to the cent as its row is.
        {"descuentos de línea y general, retención, comisión y gastos", euros,
         linea(3, 33.35, 10, std::nullopt, 0, 21, 15, 5), 2, 1,
         90.05, 1.801, 18.53229, 13.23735, 4.41,
         9005, 180, 1853, 1324, 88, 9442, 8825},
        // The fee is counted once and never discounted.
        {"segundo descuento y punto verde", euros, linea(2, 10, 0, 50, 0.5, 10, 0, 0), 0, 0,
         11, 0, 1.1, 0, 0,
         1100, 0, 110, 0, 0, 1210, 1100},
        {"una devolución", euros, linea(-2, 1.25, 0, std::nullopt, 0, 7, 0, 0), 0, 0,
         -2.5, 0, -0.175, 0, 0,
         -250, 0, -18, 0, 0, -268, -250},
        // 100 marks a commission by target brackets: no amount on the line.
        {"comisión por objetivos", euros, linea(1, 40, 0, std::nullopt, 0, 21, 0, 100), 0, 0,
         40, 0, 8.4, 0, 0,
         4000, 0, 840, 0, 0, 4840, 4000},
        // Whole pesetas: the general discount's 49,95 goes to 50 on the
        // line and in the panel; the VAT rounds what the lines hold.
        {"pesetas", pesetas, linea(3, 333, 0, std::nullopt, 0, 16, 0, 0), 5, 0,
         999, 50, 151.84, 0, 0,
         99900, 5000, 15200, 0, 0, 110100, 94900},
    };
    for (const CasoRegistro &c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroDocumento r;
        r.lineas = {c.linea, LineaRegistro{}}; // the grid's empty last row counts in no class
        ImportesLinea(r.lineas[0], c.dtoDocumento, c.regla);
        const LineaRegistro &l = r.lineas[0];
        EXPECT_TRUE(l.conImporte);
        EXPECT_DOUBLE_EQ(l.importe.Double(), c.importe);
        // Exactly the decimals written out: each quota kept to the digits
        // its cell shows.
        EXPECT_EQ(l.cuotaDesc, Importe::DeCifra(c.cuotaDesc));
        EXPECT_EQ(l.cuotaIva, Importe::DeCifra(c.cuotaIva));
        EXPECT_EQ(l.cuotaIrpf, Importe::DeCifra(c.cuotaIrpf));
        EXPECT_EQ(l.importeComision, Importe::DeCifra(c.importeComision));

        r.totales.dtoDocumento = c.dtoDocumento;
        r.totales.porGastos = c.porGastos;
        TotalizaRegistro(r, c.regla);
        CierraTotal(r.totales, c.regla);
        const TotalesRegistro &t = r.totales;
        EXPECT_EQ(t.suma.Centimos(), c.suma);
        EXPECT_EQ(t.descuento.Centimos(), c.descuento);
        EXPECT_EQ(t.iva.Centimos(), c.iva);
        EXPECT_EQ(t.irpf.Centimos(), c.irpf);
        EXPECT_EQ(t.gastos.Centimos(), c.gastos);
        EXPECT_EQ(t.total.Centimos(), c.total);
        ASSERT_EQ(t.clases.size(), 1u);
        EXPECT_EQ(t.clases[0].tipo, 1);
        EXPECT_EQ(Importe::Redondea(t.clases[0].base).Centimos(), c.base);
    }
}

TEST(RegistroDocumento, SinDescuentoGeneralNoHayImporteDeDescuentoYLasClasesVanPorTipo)
{
    RegistroDocumento r;
    for (const auto &[tipo, precio] : {std::pair{3, 4.0}, std::pair{1, 10.0}, std::pair{3, 6.0}}) {
        LineaRegistro l = linea(1, precio, 0, std::nullopt, 0, tipo == 1 ? 21 : 4, 0, 0);
        l.regIva = tipo;
        ImportesLinea(l, 0, {});
        r.lineas.push_back(l);
    }
    TotalizaRegistro(r, {});
    EXPECT_TRUE(r.totales.descuento.EsCero());
    ASSERT_EQ(r.totales.clases.size(), 2u);
    EXPECT_EQ(r.totales.clases[0].tipo, 1);
    EXPECT_DOUBLE_EQ(r.totales.clases[0].base, 10);
    EXPECT_EQ(r.totales.clases[1].tipo, 3);
    EXPECT_DOUBLE_EQ(r.totales.clases[1].base, 10);
    EXPECT_DOUBLE_EQ(r.totales.clases[1].cuota, 0.4);
    EXPECT_EQ(r.totales.iva.Centimos(), 250);
}

// A class's VAT is its base at its rate when its lines' quotas are their
// own amounts at their rates; a line whose VAT was set apart (a till
// invoice's share of what was collected) keeps its class to its lines'.
TEST(RegistroDocumento, LaCuotaDeLaClaseEsSuBasePorSuTipoSalvoConCuotasFijadas)
{
    const ReglaDocumento euros{2, false, false};
    const ReglaDocumento pesetas{0, true, true};
    const struct {
        const char *nombre;
        ReglaDocumento regla;
        std::vector<LineaRegistro> lineas;
        double dto;
        std::optional<double> ivaFijado; // the first line's VAT, set after it was worked out
        qint64 base, cuota, iva;         // of the class, and the panel's VAT, in cents
    } casos[] = {
        // 12,36 off: 111,25 at 10 % is 11,125; the line's 111,249 gave 11,12.
        {"descuento general", euros, {linea(1, 123.61, 0, std::nullopt, 0, 10, 0, 0)}, 10, std::nullopt,
         11125, 1113, 1113},
        // 1.469,90 collected at 16 %: base 1.267,16 and VAT the 202,74 left,
        // where the base at its rate is 202,75.
        {"IVA del cobro del terminal", euros, {linea(1, 1267.16, 0, std::nullopt, 0, 16, 0, 0)}, 0, 202.74,
         126716, 20274, 20274},
        // Each line's 100,5 of discount goes to 101, the class's 201 stays:
        // base 1.809 at 16 %; the panel's VAT is still the lines' 289,28.
        {"pesetas", pesetas,
         {linea(1, 1005, 0, std::nullopt, 0, 16, 0, 0), linea(1, 1005, 0, std::nullopt, 0, 16, 0, 0)}, 10,
         std::nullopt, 180900, 28944, 28900},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroDocumento r;
        r.lineas = c.lineas;
        for (LineaRegistro &l : r.lineas)
            ImportesLinea(l, c.dto, c.regla);
        if (c.ivaFijado)
            r.lineas[0].cuotaIva = Importe::DeCifra(*c.ivaFijado);
        r.totales.dtoDocumento = c.dto;
        TotalizaRegistro(r, c.regla);
        ASSERT_EQ(r.totales.clases.size(), 1u);
        EXPECT_EQ(Importe::Redondea(r.totales.clases[0].base).Centimos(), c.base);
        EXPECT_EQ(Importe::Redondea(r.totales.clases[0].cuota).Centimos(), c.cuota);
        EXPECT_EQ(r.totales.iva.Centimos(), c.iva);
    }
}

// In whole pesetas the panel's VAT is each class's quota as its summary
// shows it: 42.465 at 10 % is 4.246,5, shown 4.247, and 6.127 at 21 % is
// 1.286,67, shown 1.287; the VAT is 5.534 and the total 48.592 + 5.534 =
// 54.126, what the entry posts. The lines' 5.533,17 rounded once would
// leave it at 5.533, a peseta short of its own summary.
TEST(RegistroDocumento, EnPesetasElIvaDelPanelSumaLasCuotasQueMuestraElResumen)
{
    const ReglaDocumento pesetas{0, true, true};
    RegistroDocumento r;
    for (const auto &[tipo, iva, precio] : {std::tuple{2, 10.0, 42465.0}, std::tuple{1, 21.0, 6127.0}}) {
        LineaRegistro l = linea(1, precio, 0, std::nullopt, 0, iva, 0, 0);
        l.regIva = tipo;
        ImportesLinea(l, 0, pesetas);
        r.lineas.push_back(l);
    }
    TotalizaRegistro(r, pesetas);
    CierraTotal(r.totales, pesetas);
    // The classes in type order: the 21 % first.
    ASSERT_EQ(r.totales.clases.size(), 2u);
    EXPECT_EQ(Importe::Redondea(r.totales.clases[0].cuota).Centimos(), 128667);
    EXPECT_EQ(Importe::Redondea(r.totales.clases[1].cuota).Centimos(), 424650);
    EXPECT_EQ(r.totales.suma.Centimos(), 4859200);
    EXPECT_EQ(r.totales.iva.Centimos(), 553400);
    EXPECT_EQ(r.totales.total.Centimos(), 5412600);
}

} // namespace
