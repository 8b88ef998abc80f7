// The document window never traps the person typing, on a company TORVEX's
// creation path made, through the main window's menu: passing through the
// party's box asks nothing and a change of party is asked about once, with
// the real message boxes answered by their keys; Procesar in the old year
// after New Year dates the new document in that year; an invoice dated
// before one numbered before it in its series is asked about first; what is
// typed into a line's price after Enter replaces it.
#include "TorvexEnMarcha.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Facturas.h"
#include "documents/motor/Conversiones.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBarBand.h"

#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace torvex;
using test::C;
using test::lateral;
using test::pulsa;
using test::teclea;
using test::tecleaDocumento;
using test::TorvexEnMarcha;

namespace {

// The message boxes shown while `pasos` run, as the user sees them (Qt's
// own, not the script's), each answered by the next key of `teclas`; a box
// past them is answered Sí, so that a question that keeps coming back
// cannot hold the test. The texts of the boxes shown, in order, joined by " | ".
std::string ConCajasReales(TorvexEnMarcha &torvex, QList<Qt::Key> teclas, const std::function<void()> &pasos)
{
    ui::FijaDialogos(nullptr);
    QStringList vistas;
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible() || caja->property("respondida").toBool())
            return;
        caja->setProperty("respondida", true);
        vistas << caja->text();
        if (!teclas.isEmpty() && vistas.size() <= 8)
            QTest::keyClick(caja, teclas.takeFirst());
        else if (QAbstractButton *si = caja->button(QMessageBox::Yes))
            si->click();
        else
            caja->reject();
    });
    reloj.start();
    pasos();
    // Whatever the last answer brings back shows now.
    QTest::qWait(200);
    reloj.stop();
    ui::FijaDialogos(&torvex.guion);
    return vistas.join(QStringLiteral(" | ")).toStdString();
}

const std::string PreguntaNuevo =
    "El documento tiene cambios que no se han grabado. ¿Desea comenzar un documento nuevo sin grabarlos?";

QWidget *foco() { return QApplication::focusWidget(); }

std::string texto(const QStringList &l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// A purchase note's or invoice's stored header rows: "number|date" each.
QStringList guardados(const char *tipo)
{
    const documents::TablasDocumento *t = documents::TablasDe(QString::fromLatin1(tipo));
    QStringList r;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(t->C("Numero"), t->C("Fecha"), t->Cabecera()),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        r << QStringLiteral("%1|%2").arg(qint64(rs->value(0).toDouble())).arg(rs->value(1).toString());
    rs->Close();
    return r;
}

void tecleaFecha(documents::IMFAC *w, const char *fecha)
{
    w->cMaskedEdit1->setFocus();
    w->cMaskedEdit1->selectAll();
    teclea(QString::fromLatin1(fecha));
}

void cierra(documents::IMFAC *w)
{
    w->Doc().Modificado = false;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// A purchase invoice with a line typed: Tab out of S/Docu lands in the
// supplier's box and asks nothing; Tab goes on. Typing over the supplier
// asks once: No (by Escape, then by Enter) keeps the invoice as typed with
// its supplier and lets the focus go on; Sí starts a new one with what is
// typed.
TEST(DocumentoTecleado, PasarPorElProveedorNoPreguntaYCambiarloPreguntaUnaVez)
{
    FijaAhora(QDateTime(QDate(2026, 11, 16), QTime(10, 0)));
    TorvexEnMarcha torvex;
    documents::IMFAC *w = torvex.documento("M5031");
    ASSERT_NE(w, nullptr);
    tecleaDocumento(w, "70");
    ASSERT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
    const auto intacta = [w] {
        EXPECT_EQ(w->cText72->text(), "0000000070");
        EXPECT_EQ(w->cText73->text(), "Tornillería Norte");
        EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
        EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Cantidad), "4");
        EXPECT_TRUE(w->Doc().Modificado);
    };
    // Through the box and on, by Tab.
    ASSERT_EQ(ConCajasReales(torvex, {Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Escape},
                             [&] {
                                 w->cText75->setFocus();
                                 teclea(QStringLiteral("F-118"));
                                 pulsa(Qt::Key_Tab);
                                 EXPECT_EQ(foco(), w->cText72);
                             }),
              "");
    intacta();
    EXPECT_EQ(ConCajasReales(torvex, {}, [&] { pulsa(Qt::Key_Tab); }), "");
    EXPECT_NE(foco(), w->cText72) << "the focus goes on";
    intacta();

    // Typing over the supplier: asked once, answered No by Escape, then by Enter.
    for (const Qt::Key no : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(no == Qt::Key_Escape ? "Escape" : "Enter");
        w->cText72->setFocus();
        w->cText72->selectAll();
        ASSERT_EQ(ConCajasReales(torvex, {no, no, no}, [&] { teclea(QStringLiteral("7")); }), PreguntaNuevo);
        intacta();
        EXPECT_EQ(foco(), w->cText72);
        EXPECT_EQ(ConCajasReales(torvex, {no}, [&] { pulsa(Qt::Key_Tab); }), "");
        EXPECT_NE(foco(), w->cText72) << "the focus goes on";
        intacta();
    }
    EXPECT_EQ(w->cText75->text(), "F-118");

    // Sí: a new invoice, with the key typed in its supplier's box.
    w->cText72->setFocus();
    w->cText72->selectAll();
    EXPECT_EQ(ConCajasReales(torvex, {}, [&] { teclea(QStringLiteral("7")); }), PreguntaNuevo);
    EXPECT_EQ(w->cText72->text(), "7");
    EXPECT_TRUE(w->CUERPOFA->TextMatrix(1, C::Articulo).isEmpty());
    EXPECT_TRUE(w->cText75->text().isEmpty());
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("IMFAC-CFAC-proveedor.png")));
    torvex.guion.Responde(ui::vbNo); // supplier 7 is not to be created
    cierra(w);
    EXPECT_EQ(texto(torvex.guion.Errores()), "");
}

// A new sales invoice by keyboard: Shift+Tab to Fecha, a date typed, Tab
// and Tab to Cliente asks nothing and keeps the date; the customer typed
// then is read with the date as typed.
TEST(DocumentoTecleado, LaFechaTecleadaAntesDelClienteSeQueda)
{
    FijaAhora(QDateTime(QDate(2026, 11, 16), QTime(10, 0)));
    TorvexEnMarcha torvex;
    documents::IMFAC *w = torvex.documento("M4051");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->cText72->hasFocus());
    const std::string vistas = ConCajasReales(torvex, {Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Escape}, [&] {
        // The key goes where the focus is, the window when a box has just taken it.
        const auto tecla = [w](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(foco() ? foco() : static_cast<QWidget *>(w), k, m);
        };
        QStringList paso;
        for (int i = 0; i < 6 && foco() != w->cMaskedEdit1; ++i) {
            tecla(Qt::Key_Backtab, Qt::ShiftModifier);
            paso << (foco() ? foco()->objectName() : QStringLiteral("-"));
        }
        ASSERT_EQ(foco(), w->cMaskedEdit1) << paso.join(u' ').toStdString();
        w->cMaskedEdit1->selectAll();
        teclea(QStringLiteral("05022026"));
        paso.clear();
        for (int i = 0; i < 6 && foco() != w->cText72; ++i) {
            tecla(Qt::Key_Tab);
            paso << (foco() ? foco()->objectName() : QStringLiteral("-"));
        }
        EXPECT_EQ(foco(), w->cText72) << paso.join(u' ').toStdString();
    });
    ASSERT_EQ(vistas, "");
    EXPECT_EQ(w->cMaskedEdit1->text(), "05/02/2026");
    teclea(QStringLiteral("42"));
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w->cText73->text(), "Ferretería Sol");
    EXPECT_EQ(w->cMaskedEdit1->text(), "05/02/2026");
    cierra(w);
}

// Working in 2026 on 1 January 2027, Procesar → Albarán on a supplier
// order asks the new note's date, offering the year's last day: taken, the
// note is stored with it; a day of 2027 is refused as a save refuses it; a
// text that is no date is told; no answer makes nothing.
TEST(DocumentoTecleado, ProcesarEnElEjercicioAnteriorFechaElNuevoDocumentoEnEse)
{
    FijaAhora(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    TorvexEnMarcha torvex;
    FijaAhora(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    ASSERT_EQ(sesion().EjercicioActivo, "2026");
    const QString pregunta = QStringLiteral(
        "Hoy, 01/01/2027, no está en el ejercicio activo, 2026. Escriba la fecha del ejercicio con que se graba el "
        "nuevo documento:");
    const struct {
        const char *respuesta;
        const char *mensaje; // told after the date, "" nothing
        QStringList albaranes;
    } casos[] = {
        {"", "", {}},
        {"01/01/2027",
         "La fecha 01/01/2027 no está en el ejercicio activo, 2026: el documento no se ha grabado.\nPara grabarlo con "
         "esa fecha, elija el ejercicio 2027 en la lista de ejercicios de la barra principal.",
         {}},
        // Refused by the question itself, which is then given up: nothing made.
        {"32/12/2026", "«32/12/2026» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.", {}},
        {"31/12/2026", "Se ha generado el albarán de compras número 1 de la serie 00.", {"1|31/12/2026"}},
    };
    int pedido = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        documents::IMFAC *w = torvex.documento("M5010");
        ASSERT_NE(w, nullptr);
        tecleaDocumento(w, "70");
        EXPECT_EQ(w->cMaskedEdit1->text(), "31/12/2026") << "offered as a new document's date";
        torvex.guion.Limpia();
        lateral(w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
        ++pedido;
        EXPECT_EQ(documents::NumeroInicial(w->cText61->text()), pedido);
        torvex.guion.Limpia();
        torvex.guion.Responde(QString::fromUtf8(c.respuesta));
        if (*c.mensaje)
            torvex.guion.Responde(ui::vbOK);
        // Alt+P, then the menu's Albarán.
        QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
        if (QMenu *m = w->ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->menu())
            m->hide();
        ui::CommandBarTool *albaran = w->ActiveBar21->Tools(QStringLiteral("Tool2"));
        ASSERT_TRUE(albaran && albaran->Enabled());
        albaran->action()->trigger();
        ASSERT_FALSE(torvex.guion.Peticiones().isEmpty());
        const ui::DialogosGuion::Peticion &fecha = torvex.guion.Peticiones().front();
        EXPECT_EQ(fecha.tipo, ui::DialogosGuion::Tipo::InputBox);
        EXPECT_EQ(fecha.texto, pregunta);
        EXPECT_EQ(fecha.porDefecto, "31/12/2026");
        EXPECT_EQ(texto(torvex.guion.Mensajes()), c.mensaje);
        EXPECT_EQ(texto(guardados("CALB")), texto(c.albaranes));
        EXPECT_EQ(w->cMaskedEdit1->text(), "31/12/2026") << "the order, as it was";
        EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
        if (!c.albaranes.isEmpty()) {
            EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("IMFAC-CPED-procesado.png")));
        }
        cierra(w);
    }
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}

// An invoice dated before one numbered before it in its series: the save
// names that invoice and asks; No keeps the invoice as typed and unsaved,
// Sí saves it. Dated in order, or on the same day, it asks nothing.
TEST(DocumentoTecleado, UnaFacturaFueraDeOrdenDeFechasPreguntaAntesDeGrabarse)
{
    FijaAhora(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    TorvexEnMarcha torvex;
    test::PreparaFacturas(torvex);
    const auto factura = [&](const char *fecha, std::initializer_list<int> respuestas) {
        documents::IMFAC *w = torvex.documento("M4051");
        EXPECT_NE(w, nullptr);
        tecleaDocumento(w, "42");
        tecleaFecha(w, fecha);
        torvex.guion.Limpia();
        for (int r : respuestas)
            torvex.guion.Responde(r);
        lateral(w, "GRABAR");
        return w;
    };
    const auto pregunta = [](const char *numero, const char *suya, const char *esta) {
        return QStringLiteral("La factura %1 de la serie 00 tiene fecha %2, posterior a la de ésta, %3: los números "
                              "de una serie siguen el orden de sus fechas. ¿Desea grabarla con esa fecha de todos "
                              "modos?")
            .arg(QLatin1String(numero), QLatin1String(suya), QLatin1String(esta));
    };
    documents::IMFAC *w = factura("20/12/2026", {});
    EXPECT_EQ(texto(torvex.guion.Mensajes()), texto(QStringList{}));
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
    cierra(w);

    // No: the invoice stays on screen as typed, and nothing is stored.
    w = factura("10/12/2026", {ui::vbNo});
    ASSERT_EQ(texto(torvex.guion.Mensajes()), texto(QStringList{pregunta("1", "20/12/2026", "10/12/2026")}));
    EXPECT_EQ(torvex.guion.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(w->Doc().DocumentoCargado, 0);
    EXPECT_EQ(w->cMaskedEdit1->text(), "10/12/2026");
    EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
    EXPECT_EQ(texto(guardados("FACT")), texto(QStringList{"1|20/12/2026"}));
    // Sí, asked again: stored as the next invoice.
    torvex.guion.Limpia();
    torvex.guion.Responde(ui::vbYes);
    lateral(w, "GRABAR");
    EXPECT_EQ(texto(torvex.guion.Mensajes()), texto(QStringList{pregunta("1", "20/12/2026", "10/12/2026")}));
    EXPECT_EQ(w->Doc().DocumentoCargado, 1);
    EXPECT_EQ(texto(guardados("FACT")), texto((QStringList{"1|20/12/2026", "2|10/12/2026"})));
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("IMFAC-FACT-orden-fechas.png")));
    cierra(w);

    // On the latest day, or after it: nothing asked.
    for (const char *fecha : {"20/12/2026", "21/12/2026"}) {
        w = factura(fecha, {});
        EXPECT_EQ(texto(torvex.guion.Mensajes()), texto(QStringList{})) << fecha;
        EXPECT_EQ(w->Doc().DocumentoCargado, 1);
        cierra(w);
    }
    EXPECT_EQ(texto(guardados("FACT")), texto((QStringList{"1|20/12/2026", "2|10/12/2026", "3|20/12/2026", "4|21/12/2026"})));
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}

// A line's stored price and discount, "price|discount", of document `numero` of the kind.
std::string lineaGuardada(const char *tipo, int numero)
{
    const documents::TablasDocumento *t = documents::TablasDe(QString::fromLatin1(tipo));
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?").arg(t->L("Precio"), t->L("Descuento"), t->Lineas(),
                                                                  t->L("Numero")),
        dao::RecordsetType::Snapshot, {numero});
    const std::string r = rs->eof() ? std::string("-")
                                    : QStringLiteral("%1|%2").arg(rs->value(0).toDouble()).arg(rs->value(1).toDouble())
                                          .toStdString();
    rs->Close();
    return r;
}

// The quantity typed and Enter leave the cursor on the price; Enter there
// opens it as in any cell, and what is typed then takes the place of the
// price shown (its list of the article's tariffs, on a sale), never written
// on after it: 2,40 with 10 typed is 10, not 2,410. Enter once more goes on
// to the discount. Enter, Enter alone keep the price. The same in a purchase
// invoice's lines.
TEST(DocumentoTecleado, LoQueSeTecleaTrasIntroEnElPrecioLoSustituye)
{
    FijaAhora(QDateTime(QDate(2026, 11, 16), QTime(10, 0)));
    TorvexEnMarcha torvex;
    test::PreparaFacturas(torvex);
    // The article's six tariffs, as its window stores them: the sales line lists them.
    data::EditaOAnadeFila(data::RsArticulosTabla, "ArtCodigoIndice", {QStringLiteral("TORNILLO")}, [] {
        const double tarifas[] = {2.4, 2.3, 2.2, 2.1, 2.0, 1.9};
        for (int n = 0; n < 6; ++n)
            data::RsArticulosTabla->setValue(QStringLiteral("TarifaPrecioVenta%1").arg(n + 7), tarifas[n]);
        // Its last purchase price, as the window writes it.
        data::RsArticulosTabla->setValue("UltCompra", QStringLiteral("2,4"));
    });
    for (const char *cuenta : {"6000000000", "4000000070"}) {
        data::CuentaEnCurso c;
        c.NumCuenta = QString::fromLatin1(cuenta);
        c.Titulo = QStringLiteral("Compras");
        ASSERT_TRUE(data::EscribeCuentaPlan(c));
    }
    data::BaseArticulos->Execute(QStringLiteral("UPDATE ArticulosTabla SET CuentaCompras = 6000000000"));
    data::BaseProveedores->Execute(
        QStringLiteral("UPDATE ProveedoresTabla SET ProvCuentaPGC = 4000000070 WHERE ProvCodigo = '0000000070'"));
    const struct {
        const char *clave, *tipo, *tercero;
        const char *mostrado;  // the price the line proposes
        const char *precio;    // typed after Enter on the price; nullptr: nothing typed
        int numero;            // the document it is stored as
        const char *guardada;  // the line stored: price|discount
    } casos[] = {
        {"M4051", "FACT", "42", "2,4", "10", 1, "10|5"},
        {"M4051", "FACT", "42", "2,4", nullptr, 2, "2.4|5"},
        // The last purchase's net price after the first one: 2,40 less 5 %.
        {"M5031", "CFAC", "70", "2,4", nullptr, 1, "2.4|5"},
        {"M5031", "CFAC", "70", "2,28", "10", 2, "10|5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + (c.precio ? c.precio : "-"));
        documents::IMFAC *w = torvex.documento(c.clave);
        ASSERT_NE(w, nullptr);
        w->cText72->setFocus();
        teclea(QString::fromLatin1(c.tercero));
        pulsa(Qt::Key_Return);
        teclea(QStringLiteral("TORNILLO"));
        pulsa(Qt::Key_Return);
        ASSERT_EQ(w->CUERPOFA->Col(), int(C::Cantidad));
        teclea(QStringLiteral("3"));
        pulsa(Qt::Key_Return);
        ASSERT_EQ(w->CUERPOFA->Col(), int(C::Precio));
        EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Precio), c.mostrado);
        pulsa(Qt::Key_Return);
        if (c.precio)
            teclea(QString::fromLatin1(c.precio));
        pulsa(Qt::Key_Return);
        EXPECT_EQ(w->CUERPOFA->Col(), int(C::Descuento));
        teclea(QStringLiteral("5"));
        pulsa(Qt::Key_Return);
        torvex.guion.Limpia();
        lateral(w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(lineaGuardada(c.tipo, c.numero), c.guardada);
        cierra(w);
    }
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}
