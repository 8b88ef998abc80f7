// What a bill of materials costs on a company TORVEX made, with the options
// its creation path gives (cost at the last purchase price, sale prices from
// it), Produccion started from TORVEX's menu with its ticket: a bill's cost
// goes where every reader of a cost reads it, also for articles that
// existed before their bill; a sub-assembly counts at its own bill's cost;
// and the order's delivery note says it charges the order's cost.
#include "data/ModuloFichero.h"
#include "documents/motor/CosteArticulo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/ProdMain.h"
#include "support/InstalacionDePrueba.h"
#include "support/VentanasDePrueba.h"
#include "ProduccionEnInstalacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace torvex;

namespace {

// A shelf's materials and the two articles its bills make, as the articles
// window leaves them before any bill: screws at 0,50, paint at 0,72 and a
// board at 1,24 as their last purchase price; the shelf board and the shelf
// itself, sold at 50,00, without a cost yet.
void ArticulosDeEstanteria(const QString &carpeta)
{
    dao::DatabaseRef articulos = data::EspacioTrabajo().OpenDatabase(carpeta + QStringLiteral("/ARTICULOS.MDB"));
    articulos->Execute(QStringLiteral(
        "INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, UltCompra, TipoMateriaPrima, TipoEsServicio, TipoIVA, "
        "TarifaPrecioVenta7) VALUES ('0000000001', 'Tornillería', '0,5', '1', '0', '1', 0), "
        "('0000000002', 'Pintura', '0,72', '1', '0', '1', 0), ('0000000003', 'Tablero', '1,24', '1', '0', '1', 0), "
        "('0000000004', 'Balda', NULL, '1', '0', '1', 0), ('0000000005', 'Estantería', NULL, '0', '0', '1', 50)"));
    articulos->Close();
}

// A bill typed into a new bill of the bills window for an article that
// exists: its lines (article, units), its unit cost as the window shows it
// once they are typed; the window is modal, worked while it is open.
QString EscandalloDe(produccion::ProdMain &principal, const char *descripcion, const char *articulo, bool componente,
                     std::initializer_list<std::pair<const char *, const char *>> lineas)
{
    QString coste;
    QTimer::singleShot(0, qApp, [&] {
        auto *w = test::VentanaVisible<produccion::Escandallo>("Escandallo");
        ASSERT_TRUE(w);
        w->Comando(QStringLiteral("NUEVA"));
        w->Text1()->setText(QString::fromUtf8(descripcion));
        w->Text5()->setText(QString::fromLatin1(articulo));
        w->Check1()->setChecked(componente);
        int f = 0;
        for (const auto &[codigo, unidades] : lineas) {
            test::TecleaCelda(*w->vsFlexGrid1(), ++f, 0, QString::fromLatin1(codigo));
            test::TecleaCelda(*w->vsFlexGrid1(), f, 3, QString::fromLatin1(unidades));
        }
        w->Text10()->setText(QStringLiteral("1"));
        coste = w->Text11()->text();
        w->Comando(QStringLiteral("GRABAR"));
        w->close();
    });
    principal.Ejecuta(QStringLiteral("M04001"));
    return coste;
}

} // namespace

// The shelf board's bill (two boards) costs 2,48, and the shelf's (screws,
// paint and two shelf boards) 0,50 + 0,72 + 2 x 2,48 = 6,18: each is the cost
// of its article from then on, where the company's cost option reads it.
// An order of one shelf, finished: its note charges the 6,18 of materials,
// not the tariff's 50,00, and says so over the lines.
TEST(CosteEnInstalacion, UnEscandalloYSuSubconjuntoCuestanLoQueSumanParaCadaLector)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    ArticulosDeEstanteria(instalacion.CarpetaEmpresa());
    const auto llamada = instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });
    ui::DialogosGuion guion;
    bool hecho = false;
    const int salida = test::ConProduccion(llamada, [&](produccion::ProdMain &principal) {
        EXPECT_EQ(EscandalloDe(principal, "Balda", "0000000004", true, {{"3", "2"}}), "2,48");
        EXPECT_EQ(EscandalloDe(principal, "Estantería", "0000000005", false, {{"1", "1"}, {"2", "1"}, {"4", "2"}}),
                  "6,18");
        EXPECT_DOUBLE_EQ(documents::CosteArticulo(QStringLiteral("0000000004")), 2.48);
        EXPECT_DOUBLE_EQ(documents::CosteArticulo(QStringLiteral("0000000005")), 6.18);

        principal.Ejecuta(QStringLiteral("m04002"));
        auto *w = principal.findChild<produccion::FOrdenes *>();
        ASSERT_TRUE(w);
        w->Comando(QStringLiteral("NUEVO"));
        w->CODART()->setText(QStringLiteral("0000000002"));
        w->CODART_LostFocus();
        test::TecleaOrdenFinalizada(*w, QStringLiteral("1"));
        EXPECT_EQ(w->MPrima()->text(), "6,18");
        w->Comando(QStringLiteral("PROCE"));
        auto *nota = test::VentanaVisible<produccion::IMFACProduccion>("IMFAC");
        ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
        EXPECT_EQ(nota->CUERPOFA->TextMatrix(1, 0), "0000000005");
        EXPECT_EQ(nota->CUERPOFA->TextDisplay(1, 5), "6,18");
        EXPECT_TRUE(nota->AvisoPrecio()->isVisibleTo(nota));
        EXPECT_TRUE(nota->AvisoPrecio()->text().contains(QStringLiteral("materia prima 6,18")))
            << nota->AvisoPrecio()->text().toStdString();
        EXPECT_TRUE(nota->AvisoPrecio()->text().contains(QStringLiteral("no a la tarifa del cliente")));
        nota->close();
        hecho = true;
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();
}
