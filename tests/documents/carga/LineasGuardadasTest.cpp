// Lines taken out of (or put into) a stored document: the stored document
// changes with its next save, whole, and reads back as the window showed it.

#include "documents/TiendaDePrueba.h"
#include "data/companias/Caducidades.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;
using C = ColumnasLinea;

namespace {

using Tablas = TablasVentas;

// Stored lines as (number, article).
QList<QPair<double, QString>> guardadas(const Tablas &t)
{
    QList<QPair<double, QString>> l;
    // There is no condition on the document: the tests use it while one document of the kind is
    // stored. The prefix is the first argument and the table the second.
    for (const QVariantList &f : filasDe(*t.base, QStringLiteral("SELECT %1Linea, %1CodArticulo FROM %2 ORDER BY %1Linea")
                                                       .arg(t.prefijoLineas, t.lineas)))
        l << qMakePair(f[0].toDouble(), f[1].toString());
    return l;
}

double sumaGuardada(const Tablas &t)
{
    // A missing header gives 0 through the value(0) calls, not an access out of range.
    return filasDe(*t.base, QStringLiteral("SELECT %1Suma FROM %2").arg(t.prefijo, t.cabecera)).value(0).value(0).toDouble();
}

// Records what the stock area is handed, and can fail the save on demand.
struct StockAnotado : PasosStock {
    // One text per call, as article, warehouse and quantity: "TALADRO 0001 1". The entries pile up
    // over successive saves until a test clears them.
    QStringList devueltas;
    bool falla = false;
    // The object registers itself as the stock steps for its lifetime and the destructor withdraws
    // it, so no pointer to a destroyed object stays behind. One instance at a time: a second would
    // replace the first, and its end would leave none registered.
    StockAnotado() { FijaPasosStock(this); }
    ~StockAnotado() override { FijaPasosStock(nullptr); }
    void DevuelveStockLinea(const Documento &, const documents::RegistroDocumento &, double, const QString &articulo,
                            const QString &almacen, double cantidad) override
    {
        devueltas << QString("%1 %2 %3").arg(articulo, almacen).arg(cantidad);
    }
    void DescontarStock(const Documento &, const documents::RegistroDocumento &, int) override
    {
        // Thrown from inside the save, as a database error would be, to see whether the work
        // already done is undone.
        if (falla)
            throw dao::Error(dao::err::InvalidOperation, "stock");
    }
};

} // namespace

TEST(LineasGuardadas, UnaLineaQuitadaDeUnDocumentoGuardadoSeVaConLaGrabacionSiguiente)
{
    for (const char *tipo : {"PRES", "PEDI", "ALBA", "FACT"}) {
        const Tablas &t = TablasDe(tipo);
        SCOPED_TRACE(t.tipo);
        TiendaDePrueba tienda;
        StockAnotado stock;
        tienda.Nuevo(t.tipo, {{"TORNILLO", "10", nullptr, "Acero"},
                              {"TALADRO", "1", nullptr, "600 W"},
                              {"LIBRO", "2", nullptr, "Tapa dura"},
                              {"TALADRO", "3", "SN-4", "El último"}});
        const double numero = tienda.Guarda();
        for (const double linea : {2.0, 4.0})
            fila(data::RsCOMISIONESTAB, {{"COMIDOCUMENTO", numero}, {"COMIARTICULO", "TALADRO"}, {"COMILINEA", linea},
                                         {"COMISIONESDOCUMENTO", t.tipo}, {"COMICANAL", "00"},
                                         {"COMICOMISION", linea}});
        tienda.Carga(t.tipo, numero);

        ASSERT_TRUE(BorraLinea(tienda.d, 2, 1));
        EXPECT_EQ(TextoCelda(tienda.d, 2, C::Articulo), "LIBRO");
        EXPECT_EQ(tienda.d.DetalleLinea(2), "Tapa dura");
        EXPECT_EQ(tienda.d.DetalleLinea(3), "El último");
        EXPECT_EQ(tienda.d.DetalleLinea(4), "");
        EXPECT_TRUE(tienda.d.Modificado);
        // Deleting touches the grid alone. The store still has four lines, so leaving without
        // saving would lose nothing.
        EXPECT_EQ(guardadas(t).size(), 4) << "nothing stored changes before the save";
        // Kept after the deletion and used twice: against the stored header once saved, and
        // against the window once loaded again.
        const QString suma = TextoCaja(tienda.d, "cText64");
        EXPECT_EQ(Numero(suma), Numero(TextoCelda(tienda.d, 1, C::Importe)) + Numero(TextoCelda(tienda.d, 2, C::Importe)) +
                                    Numero(TextoCelda(tienda.d, 3, C::Importe)));

        EXPECT_EQ(tienda.Guarda(), numero);
        EXPECT_EQ(guardadas(t), (QList<QPair<double, QString>>{{1, "TORNILLO"}, {2, "LIBRO"}, {3, "TALADRO"}}));
        EXPECT_EQ(sumaGuardada(t), Numero(suma)) << "the header's totals are the remaining lines'";
        // The list covers both saves, so the single entry also shows that the first save gave
        // nothing back.
        EXPECT_EQ(stock.devueltas, QStringList{"TALADRO 0001 1"}) << "the stock of the line taken out, once";
        EXPECT_EQ(filasDe(data::BaseCaducidades, "SELECT lineaex, serieex FROM extendido WHERE serieex <> ''"),
                  (QList<QVariantList>{{3.0, "SN-4"}}))
            << "the extended data follows its line";
        EXPECT_EQ(filasDe(data::BaseComisiones, "SELECT COMILINEA, COMICOMISION FROM COMISIONESTAB"),
                  (QList<QVariantList>{{3.0, 4.0}}))
            << "and so does the commission; the one of the line taken out goes";

        tienda.Carga(t.tipo, numero);
        EXPECT_EQ(TextoCelda(tienda.d, 2, C::Articulo), "LIBRO");
        EXPECT_EQ(TextoCelda(tienda.d, 3, C::NumeroSerie), "SN-4");
        EXPECT_EQ(TextoCelda(tienda.d, 3, C::Comision), "4");
        EXPECT_EQ(tienda.d.DetalleLinea(3), "El último");
        EXPECT_EQ(TextoCelda(tienda.d, 4, C::Articulo), "");
        EXPECT_EQ(TextoCaja(tienda.d, "cText64"), suma);
        EXPECT_TRUE(tienda.guion.Peticiones().isEmpty()) << tienda.guion.Mensajes().join("|").toStdString();
    }
}

// Rows go from TORNILLO, TALADRO, LIBRO to TORNILLO, a new LIBRO of 7, TALADRO, and the stored
// LIBRO in row 4. Then row 4 is deleted and row 1 blanked, which leaves rows 2 and 3 to save.
TEST(LineasGuardadas, LineasPuestasYQuitadasAntesDeGrabar)
{
    TiendaDePrueba tienda;
    StockAnotado stock;
    const Tablas &t = TablasDe("FACT");
    tienda.Nuevo("FACT", {{"TORNILLO", "10", nullptr, "Uno"}, {"TALADRO", "1", nullptr, "Dos"}, {"LIBRO", "2"}});
    const double numero = tienda.Guarda();
    tienda.Carga("FACT", numero);

    InsertaLinea(tienda.d, 2);
    EXPECT_EQ(TextoCelda(tienda.d, 3, C::Articulo), "TALADRO");
    EXPECT_EQ(tienda.d.DetalleLinea(2), "");
    EXPECT_EQ(tienda.d.DetalleLinea(3), "Dos");
    FijaTextoCelda(tienda.d, 2, C::Articulo, "LIBRO");
    EntraArticulo(tienda.d, 2);
    FijaTextoCelda(tienda.d, 2, C::Cantidad, "7");
    ASSERT_TRUE(BorraLinea(tienda.d, 4, 1)); // the stored LIBRO
    // A line whose article the user blanked goes too.
    FijaTextoCelda(tienda.d, 1, C::Articulo, "");
    CalculaTodas(tienda.d);

    tienda.Guarda();
    // Lines are stored under their grid row, so the blank row 1 leaves a gap and the numbering
    // starts at 2.
    EXPECT_EQ(guardadas(t), (QList<QPair<double, QString>>{{2, "LIBRO"}, {3, "TALADRO"}}));
    // Stock returns for the two stored lines that went, with their stored quantities. The new
    // LIBRO has the same article as one of them, yet its 7 units are not mixed with the 2 given
    // back.
    EXPECT_EQ(stock.devueltas, (QStringList{"TORNILLO 0001 10", "LIBRO 0001 2"}));
    EXPECT_EQ(filasDe(data::BaseFacturas, "SELECT FACTURAS2Cantidad FROM FACTURASLineas ORDER BY FACTURAS2Linea"),
              (QList<QVariantList>{{7.0}, {1.0}}));
    // After the save the rows remember their new numbers. Row 1 has nothing stored, which is
    // written as 0.
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(tienda.m.LineaGuardada(f), f == 1 ? 0 : f);
}

namespace {

// A delivery note of three lines, stored and loaded back.
struct AlbaranDeTresLineas {
    TiendaDePrueba tienda;
    // Declared after the shop, so it is registered before the constructor's body saves anything
    // and withdrawn before the shop is destroyed.
    StockAnotado stock;
    const Tablas &t = TablasDe("ALBA");
    double numero = 0;
    AlbaranDeTresLineas()
    {
        // Loading after the save matters: the tests start from rows read back from the store, as
        // when a user opens an existing note.
        tienda.Nuevo("ALBA", {{"TORNILLO", "10"}, {"TALADRO", "1"}, {"LIBRO", "2"}});
        numero = tienda.Guarda();
        tienda.Carga("ALBA", numero);
    }
};

} // namespace

// The save reads the grid down to its last row in use: a last row emptied
// cell by cell goes from the store and from the row's memory, and a line
// typed there later is a new one.
TEST(LineasGuardadas, LaUltimaFilaVaciadaSeQuitaYLaQueSeEscribeLuegoEsNueva)
{
    AlbaranDeTresLineas a;
    TiendaDePrueba &tienda = a.tienda;
    StockAnotado &stock = a.stock;
    const Tablas &t = a.t;
    const double numero = a.numero;
    for (int col = 0; col < C::NumeroColumnas; ++col)
        FijaTextoCelda(tienda.d, 3, col, "");
    CalculaTodas(tienda.d);

    EXPECT_EQ(tienda.Guarda(), numero);
    EXPECT_EQ(guardadas(t), (QList<QPair<double, QString>>{{1, "TORNILLO"}, {2, "TALADRO"}}));
    EXPECT_EQ(stock.devueltas, QStringList{"LIBRO 0001 2"});
    EXPECT_EQ(tienda.m.LineaGuardada(3), 0);

    // Cleared so that the next check sees just the second save. If row 3 still remembered its old
    // line, that save would try to give back stock for a line that no longer exists.
    stock.devueltas.clear();
    FijaTextoCelda(tienda.d, 3, C::Articulo, "LIBRO");
    FijaTextoCelda(tienda.d, 3, C::Cantidad, "5");
    CalculaTodas(tienda.d);
    EXPECT_EQ(tienda.Guarda(), numero);
    EXPECT_EQ(guardadas(t), (QList<QPair<double, QString>>{{1, "TORNILLO"}, {2, "TALADRO"}, {3, "LIBRO"}}));
    EXPECT_TRUE(stock.devueltas.isEmpty()) << "nothing stored was under row 3";
    EXPECT_EQ(filasDe(data::BaseAlbaranes, "SELECT ALBARAN2Cantidad FROM ALBARANESLineas ORDER BY ALBARAN2Linea"),
              (QList<QVariantList>{{10.0}, {1.0}, {5.0}}));
}

TEST(LineasGuardadas, UnaFacturaContabilizadaNoPierdeLineasSinPermiso)
{
    TiendaDePrueba tienda;
    tienda.Nuevo("FACT", {{"TORNILLO", "10"}, {"TALADRO", "1"}});
    const double numero = tienda.Guarda();
    // Set after the first invoice is stored, so that saving it is not affected by the lock.
    session::estado().BloqueoFacturasVenta = 1;
    tienda.Nuevo("FACT", {{"LIBRO", "1"}, {"TALADRO", "1"}});
    ASSERT_TRUE(BorraLinea(tienda.d, 2, 1)) << "a new document is not held by the lock";
    tienda.Carga("FACT", numero);

    // The refusal has three signs: a false result, the row left in place and exactly one message.
    EXPECT_FALSE(BorraLinea(tienda.d, 1, 1));
    EXPECT_EQ(TextoCelda(tienda.d, 1, C::Articulo), "TORNILLO");
    ASSERT_EQ(tienda.guion.Peticiones().size(), 1);
    EXPECT_EQ(tienda.guion.Ultima().titulo, "TorVex 2000.- Emisión de facturas");
    EXPECT_TRUE(tienda.guion.Ultima().texto.startsWith("Usted no tiene permiso para modificar facturas ya contabilizadas"));
    EXPECT_EQ(guardadas(TablasDe("FACT")).size(), 2);
    // The session state is shared by the whole program, so the lock is lifted again for the tests
    // that run afterwards.
    session::estado().BloqueoFacturasVenta = 0;
}

// A failed save must leave both sides as they were: the store with its three lines, and the rows
// with their stored numbers. The retry depends on the second, since it works out from those
// numbers which line was taken out.
TEST(LineasGuardadas, UnaGrabacionQueFallaNoQuitaNadaYLaSiguienteSi)
{
    AlbaranDeTresLineas a;
    TiendaDePrueba &tienda = a.tienda;
    StockAnotado &stock = a.stock;
    const Tablas &t = a.t;
    const double numero = a.numero;
    ASSERT_TRUE(BorraLinea(tienda.d, 1, 1));

    stock.falla = true;
    EXPECT_EQ(tienda.Guarda(), 0);
    EXPECT_EQ(guardadas(t), (QList<QPair<double, QString>>{{1, "TORNILLO"}, {2, "TALADRO"}, {3, "LIBRO"}}));
    EXPECT_EQ(tienda.m.LineaGuardada(1), 2) << "the rows still know their stored lines";

    stock.falla = false;
    // The failed attempt may already have noted the returned stock before the error, and that
    // entry would count twice in the last check.
    stock.devueltas.clear();
    tienda.guion.Limpia();
    EXPECT_EQ(tienda.Guarda(), numero);
    EXPECT_EQ(guardadas(t), (QList<QPair<double, QString>>{{1, "TALADRO"}, {2, "LIBRO"}}));
    EXPECT_EQ(stock.devueltas, QStringList{"TORNILLO 0001 10"});
}
