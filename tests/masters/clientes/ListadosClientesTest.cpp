// The customer window's six listings printed through the report dialog with
// the templates the program ships.
#include "PruebaClientes.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "masters/clientes/Clientes.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "support/ConexionesDePrueba.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QRegularExpression>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Adds nothing to the shared fixture and only gives the listings a suite of their own.
class ListadosClientes : public test::PruebaClientes
{
};

// Every listing takes the same route: a side bar command opens the report dialog, a timer prints
// from it, and the text of the resulting PDF is searched for lines that must be there.
TEST_F(ListadosClientes, CadaListadoSaleConSusClientes)
{
    recursos::InstalaRecursos();
    // Stands in for the real printers with a single one. Each print becomes a file in a fresh
    // folder, which is read back further down.
    report::ImpresorasPrueba impresoras({"Oficina"}, test::freshDir("impresiones"));
    torvex::test::DesconectaAlTerminar();
    programa::ConectaInformes();
    Anade(data::RsArticulosTabla, {{"ArtCodigo", "A1"}, {"Descripcion", "Mantenimiento"}});
    Anade(data::RsArticulosTabla, {{"ArtCodigo", "A2"}, {"Descripcion", "Alquiler"}});
    // With the customer the fixture already holds, these two make the total of 3 that LISTADO
    // prints.
    for (const auto &[codigo, nombre, calle, cp, pueblo] :
         {std::tuple{"0000000011", "Zapatería Ñandú", "Real 3", "46001", "Valencia"},
          std::tuple{"0000000012", "Bodegas Sur", "Feria 8", "41001", "Sevilla"}})
        Anade(data::RsClientesTabla, {{"CliCodigo", codigo},
                                      {"CliNombre", nombre},
                                      {"CliDireccion", calle},
                                      {"CliCodPostal", cp},
                                      {"CliCodPostalLocali", pueblo}});
    // Every item has 2 units at a price of 30, and an empty baja means it is still in force.
    const auto concepto = [](const char *cliente, const char *articulo, double linea, const char *baja) {
        Anade(data::RsclientescycTabla, {{"clientescyccliente", cliente},
                                         {"clientescycarticulo", articulo},
                                         {"clientescylineas", linea},
                                         {"clientescycdescrip", "Cuota"},
                                         {"clientescycfecvcto", "01/03/2026"},
                                         {"clientescycunidades", 2.0},
                                         {"clientescycprecio", 30.0},
                                         {"clientescycfecbaja", baja}});
    };
    // Article A1 is held by both customers, so its total in CLIART is 2 + 2 = 4,00 units.
    concepto("0000000011", "A1", 1, "");
    concepto("0000000012", "A1", 1, "");
    concepto("0000000012", "A2", 2, "01/01/2026"); // withdrawn: no label by article

    auto v = abre<Clientes>();
    const struct {
        const char *clave;
        // These are regular expressions: \\s+ accepts whatever spacing the PDF text has between
        // columns. Amounts are printed with a decimal comma.
        QStringList lineas; // patterns of lines the paper shows
    } casos[] = {
        {"LISTADO",
         {"Listado de Clientes", "0000000011\\s+Zapatería Ñandú", "Real 3\\s+46001 Valencia",
          "Total clientes:\\s+3"}}, // the cash customer too
        {"INDICE", {"Indice General de Clientes", "Bodegas Sur\\s+0000000012", "Zapatería Ñandú\\s+0000000011"}},
        {"CONCEPTO",
         {"Conceptos períodicos por cliente", "0000000012\\s+Bodegas Sur",
          "A2\\s+Cuota\\s+01/03/2026\\s+2,00\\s+30,00"}},
        {"CLIART",
         {"Listado de clientes por concepto", "A1\\s+Mantenimiento", "0000000011\\s+Zapatería Ñandú",
          "Unidades:\\s+4,00"}},
        {"ETI1", {"Zapatería Ñandú", "46001 Valencia", "41001 Sevilla"}},
        {"ETI2", {"Bodegas Sur", "A1 Cuota"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        // Prints pile up over the loop, so each case compares with the count before it.
        const size_t antes = impresoras.Impresiones().size();
        // Only these labels ask for articles first. The handler has to be ready before the
        // command, because the lookup opens while the command is still running.
        if (QLatin1String(c.clave) == QLatin1String("ETI2")) {
            // The articles ticked in the lookup list, as it leaves them.
            enLaBusqueda([](session::LISEM &d) {
                // The formula admits A1 items whose withdrawal date is empty or a blank mask. The
                // A2 item fails on both counts.
                session::busqueda().FormulaSeleccionBusqueda = QStringLiteral(
                    "{clientescyctabla.clientescycarticulo} in [\"A1\"] and {clientescyctabla.clientescycfecbaja} in "
                    "[\"\", \"  /  /\"]");
                d.close();
            });
        }
        // Once the dialog is up, it prints on the first printer and is left.
        QTimer espera;
        // At 20 ms a turn, the limit of 500 turns gives the dialog about ten seconds to appear.
        int vueltas = 0;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            // The dialog is modal and holds the command below until it closes, so it can only be
            // driven from a timer that fires inside its own event loop.
            auto *lista = qobject_cast<reports::LISTA *>(QApplication::activeModalWidget());
            if (!lista && ++vueltas < 500)
                return;
            // Stopped before the commands so that no later tick can drive the dialog a second
            // time.
            espera.stop();
            if (!lista) {
                ADD_FAILURE() << "no report dialog";
                QApplication::activeModalWidget()->close();
                return;
            }
            lista->Comando(QStringLiteral("DOS"));
            lista->Comando(QStringLiteral("CUATRO"));
        });
        espera.start(20);
        lateral(*v, c.clave);
        // If nothing was printed, the messages shown meanwhile are added to the failure, as they
        // usually tell why.
        ASSERT_EQ(impresoras.Impresiones().size(), antes + 1) << dialogos.Mensajes().join("|").toStdString();
        const QString texto = test::textoPdf(impresoras.Impresiones().back().fichero);
        for (const QString &patron : c.lineas)
            EXPECT_TRUE(QRegularExpression(patron).match(texto).hasMatch()) << patron.toStdString() << "\n"
                                                                            << texto.toStdString();
        if (QLatin1String(c.clave) == QLatin1String("ETI2")) {
            // The patterns only prove what is on the paper, so the article left out needs a check
            // of its own.
            EXPECT_FALSE(texto.contains("A2 Cuota")) << texto.toStdString();
        }
    }
    // The report dialog is set for the whole process, so it is taken away again before other tests
    // run.
    report::FijaDialogoInforme({});
}

} // namespace
