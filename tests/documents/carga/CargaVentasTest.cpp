// Stored sales documents read back into a document: each kind saved,
// cleared and loaded again, lines carried on, gaps in the line numbers, the
// series, a long document, banks, commissions and the stock-variation file.

#include "documents/TiendaDePrueba.h"
#include "data/companias/Caducidades.h"
#include "data/ventas/VariacionStock.h"
#include "documents/carga/CargaVentas.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;
using C = ColumnasLinea;

namespace {

using Tablas = TablasVentas;

// Selects whole rows, so comparing two results compares the stored header column by column,
// including fields the window does not show. The number alone is not the key: the series goes with
// it.
QList<QVariantList> cabeceraGuardada(const Tablas &t, double numero, const char *serie = "00")
{
    return filasDe(*t.base, QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = ?").arg(t.cabecera, t.prefijo),
                   {numero, serie});
}

// Ordered by line number, because two results are compared as lists; without the order, equal rows
// returned in another sequence would count as a difference.
QList<QVariantList> lineasGuardadas(const Tablas &t, double numero, const char *serie = "00")
{
    return filasDe(*t.base,
                   QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = ? ORDER BY %2Linea")
                       .arg(t.lineas, t.prefijoLineas),
                   {numero, serie});
}

// What the document shows, to be compared after a reload: texts as they
// are, numbers as numbers.
struct Vista {
    // Entries carry the control's name or the row and column, as in "cText73=...", so a failed
    // comparison says where the text differs.
    QStringList textos;
    // Values carry no label and are known by position alone. With three lines there are 92: 14
    // from the header, 21 from the tax classes and 19 for each row, so index 35 is row 1, column
    // 4, and index 54 is the same column of row 2.
    QList<double> numeros;
    QStringList detalles;

    // Two views can be compared when they were taken with the same tables and the same number of
    // lines; both decide how many entries are added. Rows count from 1.
    static Vista De(const Documento &d, const Tablas &t, int lineas)
    {
        Vista v;
        for (const char *c : {"cMaskedEdit1", "cText74", "cText72", "cText73", "cText71", "CText122", "cText2", "cText70",
                              "cText3", "cText7", "cText6", "cText8", "cText5", "cText75", "CText126", "CText125",
                              "Text2", "Combo1"})
            v.textos << QString::fromLatin1(c) + "=" + TextoCaja(d, c);
        // Read just for the kinds whose tables set this flag. Both views of a kind take the same
        // branch, so their lists keep the same length.
        if (t.caja)
            v.textos << "cTextCaja=" + TextoCaja(d, "cTextCaja");
        for (int col = 0; col < 3; ++col)
            v.textos << "envio=" + d.vista->Envio(col);
        for (const char *c : {"Text14", "Text15", "Text16", "Text17", "Text19", "Combo3", "cText64", "cText65", "cText1",
                              "cText66", "cText69", "Text1", "CText123", "CText124"})
            v.numeros << Numero(TextoCaja(d, c));
        // Seven labels for each of three classes; the control names come from RotulosClase, so the
        // test follows the window's own mapping.
        for (int i = 0; i < 3; ++i) {
            const RotulosClaseIva &r = RotulosClase(i);
            for (const QString &rotulo : {r.tipo, r.base, r.porIva, r.cuota, r.porRecargo, r.recargo, r.irpf})
                v.numeros << Numero(TextoCaja(d, rotulo));
        }
        for (int f = 1; f <= lineas; ++f) {
            // Trimmed, so padding around a cell's text is not taken for a change in the document.
            for (int col : {int(C::Articulo), int(C::Descripcion), int(C::Almacen), int(C::Proveedor),
                            int(C::NumeroSerie), int(C::Garantia)})
                v.textos << QString("%1,%2=").arg(f).arg(col) + TextoCelda(d, f, col).trimmed();
            if (t.fechas)
                v.textos << QString("%1,inicio=").arg(f) + TextoCelda(d, f, C::Inicio);
            for (int col : {4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 20, 32, 33, 34, 35, 36})
                v.numeros << Numero(TextoCelda(d, f, col));
            v.detalles << d.DetalleLinea(f);
        }
        return v;
    }
};

} // namespace

// Two comparisons complement each other: the views show that loading restores what the user saw,
// and the raw rows show that saving a loaded document does not alter stored fields the views leave
// out.
TEST(CargaVentas, CadaTipoGuardadoLimpiadoYCargadoEsElMismoYSeVuelveAGuardarIgual)
{
    for (const Tablas &t : TablasDeVentas()) {
        SCOPED_TRACE(t.tipo);
        TiendaDePrueba tienda;
        tienda.Nuevo(t.tipo, {{"TORNILLO", "100", "SN-1", "Acero"}, {"TALADRO", "2"}, {"LIBRO", "3", nullptr, "Tapa dura"}});
        const double numero = tienda.Guarda();
        // Each kind starts in a new shop, so its first document gets number 1. A failed save stops
        // the test here and prints the messages shown, since the later checks need a stored
        // document.
        ASSERT_EQ(numero, 1) << tienda.guion.Mensajes().join("|").toStdString();
        // Taken after the save, so anything the save itself writes into the window is already in
        // the view and is not blamed on the load.
        const Vista antes = Vista::De(tienda.d, t, 3);
        const QList<QVariantList> cabecera = cabeceraGuardada(t, numero);
        const QList<QVariantList> lineas = lineasGuardadas(t, numero);
        ASSERT_EQ(cabecera.size(), 1);
        ASSERT_EQ(lineas.size(), 3);

        tienda.Carga(t.tipo, numero);
        EXPECT_EQ(tienda.d.DocumentoCargado, 1);
        const Vista despues = Vista::De(tienda.d, t, 3);
        EXPECT_EQ(despues.textos, antes.textos);
        EXPECT_EQ(despues.numeros, antes.numeros);
        EXPECT_EQ(despues.detalles, antes.detalles);
        // The views stop at row 3, so a leftover or repeated fourth line would go unnoticed
        // without this check.
        EXPECT_EQ(TextoCelda(tienda.d, 4, C::Articulo), "") << "nothing past the last line";
        // LineaGuardada gives the stored line number a row came from. These lines were stored
        // without gaps, so it equals the row.
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(tienda.m.LineaGuardada(f), f);
        EXPECT_TRUE(tienda.m.Habilitado("CUERPOFA"));

        // Stored again as it came back: every field of the header and lines the same.
        EXPECT_EQ(tienda.Guarda(), numero);
        EXPECT_EQ(cabeceraGuardada(t, numero), cabecera);
        EXPECT_EQ(lineasGuardadas(t, numero), lineas);
        EXPECT_TRUE(tienda.guion.Peticiones().isEmpty()) << tienda.guion.Mensajes().join("|").toStdString();
    }
}

TEST(CargaVentas, LasLineasLlevadasAOtroDocumentoSeVenEnRojoYNoSeTocan)
{
    const struct {
        const char *tipo;
        bool marca; // the kind shows the link of its lines
    } casos[] = {{"PRES", true}, {"PEDI", true}, {"ALBA", true}, {"FACT", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipo);
        TiendaDePrueba tienda;
        const Tablas &t = TablasDe(k.tipo);
        tienda.Nuevo(k.tipo, {{"TORNILLO", "10"}, {"TALADRO", "1"}, {"LIBRO", "2"}});
        const double numero = tienda.Guarda();
        (*t.base)->Execute(QStringLiteral("UPDATE %1 SET %2DocuVa = 1234 WHERE %2Linea = 2").arg(t.lineas, t.prefijoLineas));

        tienda.Carga(k.tipo, numero);
        EXPECT_EQ(TextoCelda(tienda.d, 2, C::DocuVa), k.marca ? "1234" : "");
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(tienda.m.LineaEnRojo(f), k.marca && f == 2) << f;
        // Row 2 is locked exactly when its link is shown; row 1, which has no link, proves that
        // the lock belongs to the row and not to the whole grid.
        EXPECT_EQ(CeldaEditable(tienda.d, 2, C::Cantidad), !k.marca);
        EXPECT_TRUE(CeldaEditable(tienda.d, 1, C::Cantidad));
        EXPECT_FALSE(CeldaEditable(tienda.d, 1, C::IconoArticulo));
        EXPECT_FALSE(CeldaEditable(tienda.d, 1, C::IconoDescripcion));
        EXPECT_EQ(BorraLinea(tienda.d, 2, 1), !k.marca) << "a line carried on stays";
        // Where the link is not shown the deletion succeeds, so row 2 no longer holds TALADRO and
        // is checked just for the locked kinds.
        if (k.marca) {
            EXPECT_EQ(TextoCelda(tienda.d, 2, C::Articulo), "TALADRO");
        }
    }
}

// Stored numbers 1, 2 and 5 must land in rows 1, 2 and 3, while row 3 remembers that it came from
// 5. Both halves matter: the related data is looked up by 5, and the next save has to replace 5
// with 3.
TEST(CargaVentas, LineasGuardadasConHuecosLleganSeguidasYSeGuardanSinRepetirse)
{
    TiendaDePrueba tienda;
    tienda.Nuevo("PRES", {{"TORNILLO", "10"}, {"TALADRO", "1"}, {"LIBRO", "2", "SN-9", "Tapa dura"}});
    const double numero = tienda.Guarda();
    // As if the quotation had been saved with empty rows 3 and 4.
    data::BasePresupuestos->Execute("UPDATE PresupuestoLineas SET PRECOM2Linea = 5 WHERE PRECOM2Linea = 3");
    // The extended data has its own line number in another database, so it has to move along with
    // the line or the serial number would not be found.
    data::BaseCaducidades->Execute("UPDATE extendido SET lineaex = 5 WHERE lineaex = 3");
    fila(data::RsCOMISIONESTAB, {{"COMIDOCUMENTO", numero}, {"COMIARTICULO", "LIBRO"}, {"COMILINEA", 5.0},
                                 {"COMISIONESDOCUMENTO", "PRES"}, {"COMICANAL", "00"}, {"COMICOMISION", 3.0}, {"COMIIMPCOMISION", 1.71}});
    // A decoy with the same document number, series, article and line as row 1, but filed under
    // invoices. A lookup that ignored the kind would show its 9 in the quotation.
    fila(data::RsCOMISIONESTAB, {{"COMIDOCUMENTO", numero}, {"COMIARTICULO", "TORNILLO"}, {"COMILINEA", 1.0},
                                 {"COMISIONESDOCUMENTO", "FACT"}, {"COMICANAL", "00"}, {"COMICOMISION", 9.0}, {"COMIIMPCOMISION", 9.0}});

    tienda.Carga("PRES", numero);
    EXPECT_EQ(tienda.m.Filas(), 23) << "three lines and twenty rows";
    EXPECT_EQ(TextoCelda(tienda.d, 3, C::Articulo), "LIBRO");
    EXPECT_EQ(tienda.d.DetalleLinea(3), "Tapa dura");
    EXPECT_EQ(TextoCelda(tienda.d, 3, C::NumeroSerie), "SN-9") << "found under its stored number 5";
    EXPECT_EQ(TextoCelda(tienda.d, 3, C::Comision), "3");
    EXPECT_EQ(TextoCelda(tienda.d, 3, C::ImporteComision), "1,71");
    EXPECT_EQ(TextoCelda(tienda.d, 1, C::Comision), "") << "a row of another kind is not this line's";
    EXPECT_EQ(tienda.m.LineaGuardada(3), 5);

    // Had the row forgotten its stored number, the old line would survive the save and the result
    // would be 1, 2, 3 and 5.
    tienda.Guarda();
    QList<double> numeros;
    for (const QVariantList &l : filasDe(data::BasePresupuestos, "SELECT PRECOM2Linea FROM PresupuestoLineas"))
        numeros << l[0].toDouble();
    EXPECT_EQ(numeros, (QList<double>{1, 2, 3})) << "line 5 is stored as 3, not beside it";
    // The value(0) calls give an empty result when there is no row, which becomes 0 and fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(filasDe(data::BaseCaducidades, "SELECT lineaex FROM extendido").value(0).value(0).toDouble(), 3);
    EXPECT_EQ(filasDe(data::BaseComisiones, "SELECT COMILINEA FROM COMISIONESTAB WHERE COMIARTICULO = 'LIBRO'"),
              (QList<QVariantList>{{3.0}}));
}

TEST(CargaVentas, UnNumeroQueLaSerieNoTieneNoCambiaNada)
{
    TiendaDePrueba tienda;
    tienda.Nuevo("FACT", {{"TORNILLO", "10"}});
    const double numero = tienda.Guarda();
    // Two different misses: number 1 exists, but in series 00 and not in AB; number 2 does not
    // exist in 00, where just one invoice was saved.
    for (const char *serie : {"AB", "00"}) {
        SCOPED_TRACE(serie);
        tienda.canal->setText(serie);
        LimpiaDocumento(tienda.d);
        FijaCaja(tienda.d, "cText61", QString(serie) == QLatin1String("AB") ? "1" : "2");
        // Written after the clearing, as a marker: a reader that emptied the window before finding
        // the header would wipe it.
        FijaCaja(tienda.d, "cText73", "lo que había");
        LeerFacturas(tienda.d);
        EXPECT_EQ(tienda.d.DocumentoCargado, 0);
        EXPECT_EQ(TextoCaja(tienda.d, "cText73"), "lo que había");
        EXPECT_EQ(TextoCelda(tienda.d, 1, C::Articulo), "");
    }
    // The cases above rest on this: the stored invoice has to be number 1 for 1 to be another
    // series' number and 2 to be free.
    EXPECT_EQ(numero, 1);
}

TEST(CargaVentas, UnDocumentoDeSeiscientasLineasSeCargaEntero)
{
    TiendaDePrueba tienda;
    // The grid needs its rows before they are written; nothing below adds them.
    tienda.m.FijaFilas(602);
    tienda.Nuevo("FACT", {{"TORNILLO", "1"}});
    for (int f = 2; f <= 600; ++f) {
        for (int col = 0; col < C::NumeroColumnas; ++col)
            FijaTextoCelda(tienda.d, f, col, TextoCelda(tienda.d, 1, col));
        // The quantity equals the row number, so a line that is lost, repeated or out of place
        // during the load shows in the last row or in the total.
        FijaTextoCelda(tienda.d, f, C::Cantidad, QString::number(f));
        tienda.d.FijaDetalleLinea(f, QString("línea %1").arg(f));
    }
    // Rows were copied with the cells of row 1, so the amounts and the total have to be worked out
    // again from the new quantities before saving.
    CalculaTodas(tienda.d);
    const QString total = TextoCaja(tienda.d, "cText69");
    const double numero = tienda.Guarda();
    ASSERT_EQ(lineasGuardadas(TablasDe("FACT"), numero).size(), 600);

    // Shrunk below the 600 lines so that the load has to enlarge the grid, to 600 lines plus 20
    // free rows.
    tienda.m.FijaFilas(100);
    tienda.Carga("FACT", numero);
    EXPECT_EQ(tienda.m.Filas(), 620);
    EXPECT_EQ(TextoCelda(tienda.d, 600, C::Articulo), "TORNILLO");
    EXPECT_EQ(TextoCelda(tienda.d, 600, C::Cantidad), "600");
    EXPECT_EQ(tienda.d.DetalleLinea(600), "línea 600");
    EXPECT_EQ(TextoCelda(tienda.d, 601, C::Articulo), "");
    EXPECT_EQ(Numero(TextoCaja(tienda.d, "cText69")), Numero(total));

    // A second save must replace the 600 lines; appending them would leave 1200.
    tienda.Guarda();
    EXPECT_EQ(lineasGuardadas(TablasDe("FACT"), numero).size(), 600);
}

TEST(CargaVentas, UnPedidoLargoHaceSitioEnLaRejilla)
{
    TiendaDePrueba tienda;
    tienda.m.FijaFilas(60);
    tienda.Nuevo("PEDI", {{"TORNILLO", "1"}});
    for (int f = 2; f <= 50; ++f)
        for (int col = 0; col < C::NumeroColumnas; ++col)
            FijaTextoCelda(tienda.d, f, col, TextoCelda(tienda.d, 1, col));
    const double numero = tienda.Guarda();
    // With 80 rows the 50 lines fit and the grid stays as it is. With 20 they do not, and it grows
    // to the lines plus twenty: 50 + 20 = 70.
    for (const auto &[filas, esperadas] : {std::pair{80, 80}, std::pair{20, 70}}) {
        tienda.m.FijaFilas(filas);
        tienda.Carga("PEDI", numero);
        EXPECT_EQ(tienda.m.Filas(), esperadas) << "an order keeps its rows while every line fits";
        EXPECT_EQ(TextoCelda(tienda.d, 50, C::Articulo), "TORNILLO");
    }
}

// The stored account must win over the one a new document proposes. One that is missing from the
// customer's two accounts is added at the end of the list, so that it can still be selected.
TEST(CargaVentas, ElBancoGuardadoEsLaEleccion)
{
    const struct {
        const char *tipo;
        const char *banco;
        QStringList lista;
    } casos[] = {
        {"FACT", "1111111111", {"1111111111", "2222222222"}},
        {"PEDI", "1111111111", {"1111111111", "2222222222"}},
        {"PRES", "9999999999", {"1111111111", "2222222222", "9999999999"}},
        {"ALBA", "9999999999", {"1111111111", "2222222222", "9999999999"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipo);
        TiendaDePrueba tienda;
        tienda.Nuevo(k.tipo, {{"TORNILLO", "1"}});
        EXPECT_EQ(TextoCaja(tienda.d, "Combo1"), "2222222222") << "the customer's active account";
        const double numero = tienda.Guarda();
        // The update that follows has no condition; it relies on this shop holding a single
        // document of the kind.
        const Tablas &t = TablasDe(k.tipo);
        (*t.base)->Execute(QStringLiteral("UPDATE %1 SET %2BANCO = ?").arg(t.cabecera, t.prefijo), {k.banco});
        tienda.Carga(k.tipo, numero);
        EXPECT_EQ(TextoCaja(tienda.d, "Combo1"), k.banco);
        if (QString(k.tipo) != QLatin1String("FACT")) {
            EXPECT_EQ(tienda.m.Elementos("Combo1"), k.lista);
        }
    }
}

// A document is stored as one kind and may be loaded as another. The commission row has to match
// the kind being loaded: an invoice opened as DEVO shows rows filed as DEVO, whereas PROF shows
// none even with a row of its own.
TEST(CargaVentas, ComisionesDeLasLineasPorTipo)
{
    const struct {
        const char *guardado, *cargado, *tipoFila;
        bool vista;
    } casos[] = {
        {"FACT", "FACT", "FACT", true},  {"FACT", "DEVO", "DEVO", true},  {"FACT", "PROF", "PROF", false},
        {"ALBA", "ALBA", "ALBA", true},  {"ALBA", "ALBA", "FACT", false}, {"PEDI", "PEDI", "PEDI", true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.cargado) + " " + k.tipoFila);
        TiendaDePrueba tienda;
        tienda.Nuevo(k.guardado, {{"TALADRO", "2"}});
        const double numero = tienda.Guarda();
        fila(data::RsCOMISIONESTAB, {{"COMIDOCUMENTO", numero}, {"COMIARTICULO", "TALADRO"}, {"COMILINEA", 1.0},
                                     {"COMISIONESDOCUMENTO", k.tipoFila}, {"COMICANAL", "00"}, {"COMICOMISION", 4.0},
                                     {"COMIIMPCOMISION", 3.84}});
        tienda.Carga(k.cargado, numero);
        // Without this, an empty commission cell could simply mean that the document was not
        // loaded.
        EXPECT_EQ(tienda.d.DocumentoCargado, 1);
        EXPECT_EQ(TextoCelda(tienda.d, 1, C::Comision), k.vista ? "4" : "");
        EXPECT_EQ(TextoCelda(tienda.d, 1, C::ImporteComision), k.vista ? "3,84" : "");
    }
}

TEST(CargaVentas, UnAlbaranCargadoAnotaSusUnidadesParaElUsuario)
{
    TiendaDePrueba tienda;
    // Set before any load, because the user's name is part of the file name: ANA gives
    // FACTURATEMPANA.MDB.
    sesion().UsuarioActivo = "ANA";
    // TORNILLO appears twice on purpose. The file keeps one row per article, and the later 5
    // replaces the 2 instead of adding up to 7.
    tienda.Nuevo("ALBA", {{"TORNILLO", "2"}, {"LIBRO", "1"}, {"TORNILLO", "5"}});
    const double primero = tienda.Guarda();
    tienda.Nuevo("ALBA", {{"TALADRO", "4"}});
    const double segundo = tienda.Guarda();

    // Queries the file again at each call, so the same lambda shows its contents after each load.
    // The order by article makes the lists comparable.
    const auto filas = [] {
        return filasDe(data::BaseFacturaTemp, "SELECT VARICODIGOARTI, VARIUNIDADESINI, VARIUNIDADESFIN FROM VARISTOCK "
                                              "ORDER BY VARICODIGOARTI");
    };
    tienda.Carga("ALBA", primero);
    EXPECT_TRUE(QFile::exists(sesion().CarpetaEmpresa + "FACTURATEMPANA.MDB"));
    EXPECT_EQ(filas(), (QList<QVariantList>{{"LIBRO", 1.0, 0.0}, {"TORNILLO", 5.0, 0.0}})) << "the later line's units";
    tienda.Carga("ALBA", segundo);
    EXPECT_EQ(filas(), (QList<QVariantList>{{"TALADRO", 4.0, 0.0}})) << "only the note loaded last";

    // The load finds no invoice 99, so the single row left by the second note must still be there.
    tienda.Carga("FACT", 99);
    EXPECT_EQ(filas().size(), 1) << "a number not stored leaves the file";
}
