// An office's first days on a company TORVEX's creation path made, through
// the main window's menu as a user goes: a window of the menu opens over
// another that is open, Enter after the customer sends the typing to the
// lines, and leaving a document with unsaved lines asks first.
#include "TorvexEnMarcha.h"
#include "support/ConexionesDePrueba.h"
#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Presupuestos.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/ventana/IMFAC.h"
#include "masters/clientes/Clientes.h"
#include "masters/formaspago/FPAGO.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Suite/RevisionVentanas.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/FinPrograma.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/principal/gesMain.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace torvex;
using test::C;
using test::lateral;
using test::pulsa;
using test::teclea;
using test::tecleaDocumento;
using test::TorvexEnMarcha;

// With the customers window open, Archivo → Datos financieros → Formas de
// Pago opens over it, and the customers window is still there after.
TEST(PrimerMesVentanas, LasFormasDePagoSeAbrenSobreLosClientesAbiertos)
{
    TorvexEnMarcha torvex;
    bool formasVistas = false, clientesVistos = false;
    test::CuandoAparezca<masters::Clientes>("Clientes", [&](masters::Clientes *clientes) {
        clientesVistos = true;
        EXPECT_FALSE(clientes->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the main window takes the user's clicks";
        test::CuandoAparezca<masters::FPAGO>("FPAGO", [&](masters::FPAGO *formas) {
            formasVistas = true;
            EXPECT_TRUE(clientes->isVisible());
            EXPECT_EQ(QApplication::activeWindow(), formas) << "it comes in front";
            formas->Ejecuta(ui::MarcoMantenimiento::Salir);
        });
        torvex.menu("M10221");
        EXPECT_TRUE(formasVistas);
        EXPECT_TRUE(clientes->isVisible()) << "closing the payment methods leaves the customers open";
        // The customers again: it comes forward, it is not made a second time.
        torvex.menu("M10151");
        EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta("Clientes"), clientes);
        clientes->Ejecuta(ui::MarcoMantenimiento::Salir);
    });
    torvex.menu("M10151");
    EXPECT_TRUE(clientesVistos);
    EXPECT_TRUE(formasVistas);
    EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta("Clientes"), nullptr);
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}

// Enter after a known customer code goes to the first line: what is typed
// next is the line's article, and the customer's name stays as it was read.
TEST(PrimerMesVentanas, IntroTrasElClienteLlevaALaPrimeraLinea)
{
    TorvexEnMarcha torvex;
    documents::IMFAC *w = torvex.documento("M4051");
    ASSERT_NE(w, nullptr);
    w->cText72->setFocus();
    teclea(QStringLiteral("42"));
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w->cText72->text(), "0000000042");
    EXPECT_EQ(w->cText73->text(), "Ferretería Sol");
    EXPECT_TRUE(w->CUERPOFA->hasFocus() || w->CUERPOFA->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w->CUERPOFA->Row(), 1);
    EXPECT_EQ(w->CUERPOFA->Col(), int(C::Articulo));
    teclea(QStringLiteral("TORNILLO"));
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
    EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Descripcion), "Tornillo");
    EXPECT_EQ(w->cText73->text(), "Ferretería Sol");
    EXPECT_EQ(w->cText71->text(), "Mayor 1");
    EXPECT_EQ(w->cText70->text(), "Valencia");
    EXPECT_EQ(w->Combo1->count(), 0) << "the customer was read once";

    // An unknown code the user does not create stays in the code box, filled
    // out, with the focus, to be mended.
    torvex.guion.Responde(ui::vbYes).Responde(ui::vbNo); // a new document; "¿Dese crearlo ahora?" No
    w->cText72->setFocus();
    w->cText72->selectAll();
    teclea(QStringLiteral("77"));
    pulsa(Qt::Key_Return);
    EXPECT_EQ(torvex.guion.Ultima().texto, "Este cliente no existe en la base de datos. ¿Dese crearlo ahora?");
    EXPECT_TRUE(w->cText72->hasFocus());
    EXPECT_EQ(w->cText72->text(), "0000000077");
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}

// Salir on an invoice whose save was refused asks Grabar / No grabar /
// Cancelar: Cancelar keeps it, Grabar keeps it while the save is refused,
// No grabar closes it and gives the main bar back.
TEST(PrimerMesVentanas, SalirConLineasSinGrabarPreguntaAntesDePerderlas)
{
    TorvexEnMarcha torvex;
    documents::IMFAC *w = torvex.documento("M4051");
    ASSERT_NE(w, nullptr);
    tecleaDocumento(w, "42");
    ASSERT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
    // 4 at 1,25, 21 % of VAT and its 5,2 % surcharge.
    EXPECT_EQ(ui::LeeNumero(w->Texto(QStringLiteral("cLabel102"))), 0.26) << "the surcharge of the line";
    EXPECT_EQ(w->cText69->text(), "6,31");
    // Its boxes and its lines read whole, the rate with its surcharge too
    // (where it lies on the screen is the screen test's).
    QStringList problemas = test::Problemas(w);
    problemas.removeIf([](const QString &p) { return p.startsWith(QLatin1String("fuera de la pantalla")); });
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("IMFAC-FACT-recargo.png")));

    // The customer has no ledger account: the save is refused, and says where it is given; the
    // offer to open the customer's card there and then is declined.
    torvex.guion.Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbNo);
    lateral(w, "GRABAR");
    ASSERT_EQ(torvex.guion.Peticiones().size(), 3) << torvex.guion.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(torvex.guion.Mensajes()[0].contains(
        "Cliente (6,31; su cuenta se da en Archivo → Mantenimiento de Clientes → Clientes, pestaña Contabilidad)"))
        << torvex.guion.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(torvex.guion.Mensajes()[2].contains("¿Desea abrir ahora la ficha del cliente 0000000042 para darla?"))
        << torvex.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(w->Doc().DocumentoCargado, 0);

    const struct {
        const char *que;
        int respuesta;
        int avisos; // the messages of a refused save that follow, and its offer
        bool abierta;
    } pasos[] = {{"Cancelar", ui::vbCancel, 0, true}, {"Grabar", ui::vbYes, 3, true}, {"No grabar", ui::vbNo, 0, false}};
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.que);
        torvex.guion.Limpia();
        torvex.guion.Responde(p.respuesta);
        for (int i = 0; i < p.avisos; ++i)
            torvex.guion.Responde(i + 1 < p.avisos ? ui::vbOK : ui::vbNo);
        lateral(w, "SALIR");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(torvex.guion.Peticiones().size(), 1 + p.avisos) << torvex.guion.Mensajes().join(u'|').toStdString();
        const ui::DialogosGuion::Peticion &pregunta = torvex.guion.Peticiones()[0];
        EXPECT_EQ(pregunta.texto, "El documento tiene cambios que no se han grabado. ¿Desea grabarlo antes de salir?");
        EXPECT_EQ(pregunta.titulo, "TorVex.- Gestión Comercial");
        EXPECT_EQ(pregunta.rotulos, QStringList({"Grabar", "No grabar", "Cancelar"}));
        EXPECT_EQ(pregunta.botones, ui::vbYesNoCancel);
        EXPECT_EQ(pregunta.botonPorDefecto, 1);
        EXPECT_EQ(pregunta.icono, ui::vbQuestion);
        EXPECT_EQ(test::VentanaVisible<documents::IMFAC>("IMFAC") != nullptr, p.abierta);
        if (p.abierta) {
            EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO") << "the typed line is still there";
        }
    }
    EXPECT_TRUE(torvex.principal->Tool("M4051")->Enabled()) << "the main bar is given back";
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}

// Every document kind asks before its close box drops unsaved lines; one
// just stored closes without a word. (A return to a supplier opens no window:
// its menu entry says why.)
TEST(PrimerMesVentanas, CadaDocumentoPreguntaAlCerrarConLineasSinGrabar)
{
    TorvexEnMarcha torvex;
    for (const test::VentanaDeDocumento &c : test::VentanasDeDocumento) {
        SCOPED_TRACE(c.tipo);
        documents::IMFAC *w = torvex.tecleado(c);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbCancel).Responde(ui::vbNo);
        w->windowHandle()->close(); // the window's own close box
        EXPECT_TRUE(w->isVisible()) << "Cancelar keeps it";
        w->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(test::VentanaVisible<documents::IMFAC>("IMFAC"), nullptr) << "No grabar closes it";
        ASSERT_EQ(torvex.guion.Peticiones().size(), 2);
        EXPECT_EQ(torvex.guion.Peticiones()[1].rotulos, QStringList({"Grabar", "No grabar", "Cancelar"}));
    }
    // A quotation stored has nothing to lose.
    documents::IMFAC *w = torvex.documento("M4020");
    ASSERT_NE(w, nullptr);
    tecleaDocumento(w, "42");
    torvex.guion.Limpia();
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
    lateral(w, "SALIR");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(test::VentanaVisible<documents::IMFAC>("IMFAC"), nullptr);
    EXPECT_TRUE(torvex.guion.Peticiones().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
}

// "Nuevo" on lines not yet saved asks as "Salir" does: Cancelar keeps them,
// No grabar lets them go, Grabar stores the document and then starts the
// next one.
TEST(PrimerMesVentanas, NuevoConLineasSinGrabarPreguntaAntesDePerderlas)
{
    TorvexEnMarcha torvex;
    documents::IMFAC *w = torvex.documento("M4020");
    ASSERT_NE(w, nullptr);
    const QString pregunta =
        QStringLiteral("El documento tiene cambios que no se han grabado. ¿Desea grabarlo antes de empezar uno nuevo?");
    const struct {
        const char *que;
        int respuesta;
        bool quedanLineas;
        double guardados; // quotations stored after it
    } pasos[] = {{"Cancelar", ui::vbCancel, true, 0}, {"No grabar", ui::vbNo, false, 0}, {"Grabar", ui::vbYes, false, 1}};
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.que);
        if (w->CUERPOFA->TextMatrix(1, C::Articulo).isEmpty())
            tecleaDocumento(w, "42");
        ASSERT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
        torvex.guion.Limpia();
        torvex.guion.Responde(p.respuesta);
        lateral(w, "NUEVO");
        ASSERT_EQ(torvex.guion.Peticiones().size(), 1) << torvex.guion.Mensajes().join(u'|').toStdString();
        const ui::DialogosGuion::Peticion &q = torvex.guion.Peticiones()[0];
        EXPECT_EQ(q.texto, pregunta);
        EXPECT_EQ(q.titulo, "TorVex.- Gestión Comercial");
        EXPECT_EQ(q.rotulos, QStringList({"Grabar", "No grabar", "Cancelar"}));
        EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo).isEmpty(), !p.quedanLineas);
        EXPECT_EQ(data::BasePresupuestos->Lookup("SELECT COUNT(*) FROM PresupuestoTabla").toDouble(), p.guardados);
    }
    // Nothing typed since: no question.
    torvex.guion.Limpia();
    lateral(w, "NUEVO");
    EXPECT_TRUE(torvex.guion.Peticiones().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(w->cText61->text(), "0000000002") << "the next quotation";
}

// A quotation processed into an order, and another into a delivery note:
// each time the window says what it made and its number, as a purchase
// order's processing does.
TEST(PrimerMesVentanas, ProcesarUnPresupuestoDiceQueGeneroYSuNumero)
{
    TorvexEnMarcha torvex;
    const struct {
        const char *herramienta, *mensaje;
    } casos[] = {{"Tool1", "Se ha generado el pedido número 1 de la serie 00."},
                 {"Tool2", "Se ha generado el albarán número 1 de la serie 00."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.herramienta);
        documents::IMFAC *w = torvex.documento("M4020");
        ASSERT_NE(w, nullptr);
        tecleaDocumento(w, "42");
        lateral(w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        w->Command10->click();
        w->ActiveBar21->Bands("POPUPPROCES")->menu()->hide();
        w->ActiveBar21->Tools(QString::fromLatin1(c.herramienta))->action()->trigger();
        EXPECT_EQ(torvex.guion.Mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(w->TipoDocumento(), "PRES") << "the quotation is shown again";
        lateral(w, "SALIR");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}

// The first return of series AB, through the menu after two invoices of
// series 00, takes number 1 without telling of another workstation that
// never was.
TEST(PrimerMesVentanas, LaPrimeraDevolucionNoHablaDeOtroPuesto)
{
    TorvexEnMarcha torvex;
    test::IvaGeneralConSusCuentas(torvex.instalacion.empresa);
    ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"}));
    data::GrabaFila(data::RsArticulosTabla, [] {
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("CuentaVentas", 7000000000.0);
    });
    test::fila(data::Rscta, {{"numcuenta", "7000000000"}, {"titulodelacuenta", "Ventas de mercaderías"}});
    test::fila(data::RsClientesTabla, {{"CliCodigo", "0000000043"}, {"CliNombre", "Ferretería Luna"}, {"CliCif", "B11111111"},
                                 {"CliPGC", 4300000043.0}, {"CLITARIFA", "A"}});
    test::fila(data::Rscta, {{"numcuenta", "4300000043"}, {"titulodelacuenta", "Ferretería Luna"}});
    test::fila(data::Rscta, {{"numcuenta", "5700000000"}, {"titulodelacuenta", "Caja"}});
    const struct {
        const char *clave, *tipo, *numero;
    } documentos[] = {{"M4051", "FACT", "0000000001"}, {"M4051", "FACT", "0000000002"}, {"M4060", "DEVO", "0000000001"}};
    for (const auto &c : documentos) {
        SCOPED_TRACE(c.tipo);
        documents::IMFAC *w = torvex.documento(c.clave);
        ASSERT_NE(w, nullptr);
        tecleaDocumento(w, "43");
        torvex.guion.Limpia();
        lateral(w, "GRABAR");
        EXPECT_TRUE(torvex.guion.Mensajes().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
        ASSERT_EQ(w->Doc().DocumentoCargado, 1);
        EXPECT_EQ(w->cText61->text(), c.numero);
        lateral(w, "SALIR");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
