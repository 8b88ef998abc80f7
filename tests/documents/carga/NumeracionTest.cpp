// The next number of a kind in a series, the print ranges it widens, and the
// document cleared for a new one.

#include "documents/TiendaDePrueba.h"
#include "platform/report/ParametrosInforme.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;
using C = ColumnasLinea;

namespace {

// The column name is spliced into the SQL because a column cannot be bound as a parameter; the
// value and the series are bound. An UPDATE adds no row, so the series must already have one in
// ContadorTabla, or the counter silently stays unset.
void fijaContador(const char *serie, const char *campo, double valor)
{
    data::BaseContadores->Execute(QStringLiteral("UPDATE ContadorTabla SET %1 = ? WHERE IdContador = ?").arg(campo),
                                  {valor, serie});
}

} // namespace

TEST(Numeracion, ElSiguienteNumeroDeCadaTipoEnSuSerie)
{
    // A counter holds the last number given, so the proposal is the counter plus one, padded to
    // ten digits: 99999 gives 0000100000 and 0 gives 0000000001. PROF and DEVO read the same
    // column as FACT and differ just by series. The series box is expected to show for series
    // other than "00".
    const struct {
        const char *tipo, *serie, *campo;
        double contador;
        const char *numero;
        bool serieVisible;
    } casos[] = {
        {"FACT", "00", "EmpNumFacturaVentas", 15, "0000000016", false},
        {"PROF", "PR", "EmpNumFacturaVentas", 40, "0000000041", true},
        {"DEVO", "AB", "EmpNumFacturaVentas", 7, "0000000008", true},
        {"PRES", "00", "EmpNumPresupuestoVentas", 0, "0000000001", false},
        {"PEDI", "00", "EmpNumPedidoVentas", 99999, "0000100000", false},
        {"ALBA", "AB", "EmpNumAlbaranVentas", 3, "0000000004", true},
        {"CDEV", "00", "EmpNumFacturaCompras", 22, "0000000023", false},
        {"CALB", "00", "EmpNumAlbaranCompras", 5, "0000000006", false},
    };
    TiendaDePrueba tienda;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipo);
        fijaContador(k.serie, k.campo, k.contador);
        // Puts a second, different value in the same counter row: a sales kind that read this
        // column would propose 23. It runs after the case's own counter is set, so a case on this
        // column must itself use 22, as CDEV does.
        fijaContador(k.serie, "EmpNumFacturaCompras", 22);
        tienda.canal->setText(k.serie);
        tienda.d.TipoDocumento = k.tipo;
        // Takes the series from the channel box and the kind from TipoDocumento, so both have to
        // be set before the call.
        LeerNumeracion(tienda.d);
        EXPECT_EQ(TextoCaja(tienda.d, "cText61"), k.numero);
        EXPECT_EQ(tienda.d.NumeroDocumentoNuevo, k.contador + 1);
        EXPECT_EQ(TextoCaja(tienda.d, "cText74"), k.serie);
        EXPECT_EQ(tienda.m.Visible("cText74"), k.serieVisible);

        // A series without counters leaves the proposal as it was.
        tienda.canal->setText("ZZ");
        LeerNumeracion(tienda.d);
        EXPECT_EQ(TextoCaja(tienda.d, "cText61"), k.numero);
        EXPECT_EQ(TextoCaja(tienda.d, "cText74"), k.serie);
    }
}

TEST(Numeracion, LaPropuestaSoloEnsanchaElRangoDeImpresionDeSuFamilia)
{
    TiendaDePrueba tienda;
    // A reference to the shared print parameters, which the proposals widen. It is reset here and
    // again at the end because ranges accumulate from one proposal to the next and would otherwise
    // reach other tests in the process.
    report::ParametrosInforme &r = report::parametrosInforme();
    r = report::ParametrosInforme();
    const auto propone = [&](const char *tipo, const char *serie, const char *campo, double contador) {
        fijaContador(serie, campo, contador);
        tienda.canal->setText(serie);
        tienda.d.TipoDocumento = tipo;
        LeerNumeracion(tienda.d);
    };
    // From reset parameters the first proposal, 15 + 1, becomes both ends of the range.
    propone("PRES", "00", "EmpNumPresupuestoVentas", 15);
    EXPECT_EQ(std::pair(r.DesdePresupuestos, r.HastaPresupuestos), std::pair(16.0, 16.0));
    // Proposes 17, above the range, so the upper end moves and the lower one stays at 16.
    propone("PRES", "00", "EmpNumPresupuestoVentas", 16);
    EXPECT_EQ(std::pair(r.DesdePresupuestos, r.HastaPresupuestos), std::pair(16.0, 17.0));
    // Series AB proposes 12, below the range, and neither end moves. One range therefore serves
    // both series instead of starting afresh with the new one.
    propone("PRES", "AB", "EmpNumPresupuestoVentas", 11);
    EXPECT_EQ(std::pair(r.DesdePresupuestos, r.HastaPresupuestos), std::pair(16.0, 17.0)) << "never lowered";

    // The purchase kinds widen the ranges of orders, delivery notes and invoices; the quotation
    // range is read again at the end to show that these proposals left it alone.
    propone("CPED", "00", "EmpNumPedidoCompras", 4);
    EXPECT_EQ(std::pair(r.DesdePedidos, r.HastaPedidos), std::pair(5.0, 5.0));
    propone("CALB", "00", "EmpNumAlbaranCompras", 8);
    EXPECT_EQ(std::pair(r.DesdeAlbaranes, r.HastaAlbaranes), std::pair(9.0, 9.0));
    propone("CDEV", "00", "EmpNumFacturaCompras", 2);
    EXPECT_EQ(std::pair(r.DesdeFacturas, r.HastaFacturas), std::pair(3.0, 3.0));
    EXPECT_EQ(std::pair(r.DesdePresupuestos, r.HastaPresupuestos), std::pair(16.0, 17.0));
    r = report::ParametrosInforme();
}

TEST(Numeracion, LimpiarDejaUnDocumentoNuevoConSuNumero)
{
    TiendaDePrueba tienda;
    tienda.Nuevo("ALBA", {{"TORNILLO", "2"}, {"LIBRO", "1", nullptr, "Tapa dura"}});
    const double numero = tienda.Guarda();
    // Marks the stored first line as already carried to document 9. This has to come after the
    // save and before the load, since the load is what turns the row red.
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 9 WHERE ALBARAN2Linea = 1");
    tienda.Carga("ALBA", numero);
    // Without a red row here, the check below that no row is red would pass without proving
    // anything.
    ASSERT_TRUE(tienda.m.LineaEnRojo(1));
    const int filas = tienda.m.Filas();

    LimpiaDocumento(tienda.d);
    // Clearing also proposes a number: the saved note left the counter at 1, so 2 comes next.
    EXPECT_EQ(TextoCaja(tienda.d, "cText61"), "0000000002");
    EXPECT_EQ(tienda.d.DocumentoCargado, 0);
    EXPECT_EQ(TextoCaja(tienda.d, "cMaskedEdit1"), "15/06/2026") << "the date stays";
    EXPECT_EQ(tienda.m.Filas(), filas) << "the grid keeps its rows";
    for (int f = 1; f < filas; ++f) {
        EXPECT_EQ(TextoCelda(tienda.d, f, C::Articulo), "");
        EXPECT_FALSE(tienda.m.LineaEnRojo(f));
        EXPECT_EQ(tienda.m.LineaGuardada(f), 0);
        EXPECT_EQ(tienda.d.DetalleLinea(f), "");
    }
    for (const char *caja : {"cText72", "cText73", "cText69", "Text1", "cLabel106", "cLabel88", "Text14", "Text2", "Combo1"})
        EXPECT_EQ(TextoCaja(tienda.d, caja), "") << caja;
    // Combo1 loses its list as well as its text, while Combo3 is left with the choices 1 to 10 and
    // the first one selected.
    EXPECT_TRUE(tienda.m.Elementos("Combo1").isEmpty());
    EXPECT_EQ(tienda.m.Elementos("Combo3"), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(TextoCaja(tienda.d, "Combo3"), "1");
    EXPECT_EQ(tienda.m.Envio(0), "");
    EXPECT_FALSE(tienda.m.Visible("vsFlexGrid3"));
    for (const char *panel : {"Picture9", "Picture14", "Picture19", "Picture5", "CUERPOFA"})
        EXPECT_FALSE(tienda.m.Habilitado(panel)) << panel;
}
