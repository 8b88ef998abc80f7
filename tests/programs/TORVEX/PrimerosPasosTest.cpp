// The README's first steps, one after the other, through the real windows:
// login, the first company, a new password, the VAT rates and their accounts,
// the cash account, a customer, an article, their invoice, and an article
// created from an invoice line.
#include "support/ConexionesDePrueba.h"
#include "data/AjustesInstalacion.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Facturas.h"
#include "finance/cuentas/cuentas.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/ventana/IMFAC.h"
#include "masters/articulos/MANTART.h"
#include "masters/clientes/Clientes.h"
#include "masters/tablas/TIVAS.h"
#include "platform/core/Claves.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/TraduccionesQt.h"
#include "platform/report/Impresoras.h"
#include "reports/dialogo/LISTA.h"
#include "session/mando/CatalogoVentanas.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/inicio/FinPrograma.h"
#include "session/principal/gesMain.h"
#include "session/usuarios/CONTROLUSU.h"
#include "session/usuarios/TempPension.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"
#include "support/Espera.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace torvex;

namespace {

using C = documents::ColumnasLinea;

// Finds a window that is already open, by its object name. Used for a window that stays open once
// its menu command has returned, such as the invoice; the result has to be checked for null before
// it is used.
template <typename T>
T *visible(const char *nombre)
{
    return test::VentanaVisible<T>(nombre);
}

// Registers what is to be done in a window that is not open yet. It has to be called before the
// key or command that opens the window: the code after that command already reads what these steps
// stored, and the steps capture the test's locals by reference.
template <typename T>
void cuandoAparezca(const char *nombre, std::function<void(T *)> pasos)
{
    test::CuandoAparezca<T>(nombre, std::move(pasos));
}

// Sends one key click per character to a given widget. Each character goes through Latin-1, where
// one that has no Latin-1 form turns into a null character, so the texts typed this way must stay
// within that set.
void teclea(QWidget *w, const QString &texto)
{
    for (QChar c : texto)
        QTest::keyClick(w, c.toLatin1());
}

// Keys go where the focus is, as they do when a grid opens its editor.
void tecleaEnFoco(const QString &texto)
{
    // The focus widget is looked up again for every character. With "12" the 1 goes to the grid,
    // which opens its editor, and the 2 must then go to that editor; a widget remembered from
    // before the loop would still be the grid.
    for (QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// A box typed into as the user does, and left with Tab.
void escribe(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    // What the box already holds is selected so that the first key replaces it instead of adding
    // to it.
    caja->selectAll();
    teclea(caja, texto);
    // Leaving the box matters as much as the text: a window does its work on the code then, as
    // when the company's name is expected right after its code has been typed.
    QTest::keyClick(caja, Qt::Key_Tab);
}

// Chooses an item of a maintenance window's side bar by its key, as "NUEVA", "GRABAR" or "SALIR".
void lateral(ui::MarcoMantenimiento *v, const char *clave)
{
    v->BarraLateral()->ClickItem(v->BarraLateral()->FindItem(QString::fromLatin1(clave)));
}

// Saves a picture of the widget among the test's artifacts. A picture that cannot be written is a
// failure, but the steps after it still run.
void captura(QWidget *w, const char *nombre)
{
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath(QString::fromLatin1(nombre))));
}

// Runs a command of the main window by its key. The two assertions leave only this function, not
// the test, so a missing or disabled command is reported here with its key and the caller goes on
// to its own checks.
void menu(session::gesMain *principal, const char *clave)
{
    ui::CommandBarTool *t = principal->Tool(QString::fromLatin1(clave));
    ASSERT_NE(t, nullptr) << clave;
    ASSERT_TRUE(t->Enabled()) << clave;
    t->action()->trigger();
}

// Where a window's closing command is, in the window's own coordinates: its
// side bar item when the window has one, else its button. Empty when it
// cannot be seen without scrolling.
QRect comandoVisible(QWidget *v, const QString &comando)
{
    // Side bars are searched before buttons. Items are looked up by the command in capitals, so
    // "Salir" is sought as "SALIR".
    for (ui::SideBar *barra : v->findChildren<ui::SideBar *>()) {
        for (ui::SideBarGroup *g : barra->GroupList()) {
            ui::SideBarItem *item = g->Item(comando.toUpper());
            // A group whose list is not showing cannot offer its item to the user, so the search
            // goes on to the next group.
            if (!item || !g->lista()->isVisible())
                continue;
            QWidget *vista = g->lista()->viewport();
            const QRect r = g->lista()->visualItemRect(item->item());
            // The item must lie wholly within the list's height. In a viewport 200 pixels high the
            // rows are 0 to 199, so an item whose bottom is 200 is already cut. The search ends
            // here with an empty rectangle, without trying the buttons.
            if (r.top() < 0 || r.bottom() >= vista->height())
                return {};
            // Only the height decides whether the item is in sight; one wider than the list is
            // trimmed to the part that shows before being mapped to the window.
            const QRect enVista = r.intersected(vista->rect());
            return QRect(vista->mapTo(v, enVista.topLeft()), enVista.size());
        }
    }
    for (QAbstractButton *b : v->findChildren<QAbstractButton *>()) {
        // The access key mark is removed before comparing, so "&Salir" matches "Salir". text()
        // returns a copy, and the button keeps its mark. Unlike the side bar's key, the caption
        // must match in its capitals too.
        if (b->isVisible() && b->text().remove(u'&') == comando)
            return QRect(b->mapTo(v, QPoint(0, 0)), b->size());
    }
    return {};
}

// The Spanish texts of Qt's own file chooser.
QStringList textosDelSelector()
{
    QFileDialog selector;
    // With the system's native dialog there would be no Qt buttons or labels to read. The chooser
    // is never shown: building it is enough for its texts to be set.
    selector.setOption(QFileDialog::DontUseNativeDialog);
    // In save mode the accepting button carries the text for saving, which is the one the test
    // looks for.
    selector.setAcceptMode(QFileDialog::AcceptSave);
    QStringList textos;
    for (QDialogButtonBox *b : selector.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *boton : b->buttons())
            textos << boton->text();
    for (QLabel *l : selector.findChildren<QLabel *>())
        textos << l->text();
    return textos;
}

} // namespace

// One single test on purpose of its data: each step uses what the ones before stored, such as VAT
// type 1 in the article and customer 2 in the invoice, so the steps cannot be reordered or run
// alone. ASSERT stops where later steps would have nothing to work on; EXPECT lets them go on.
TEST(PrimerosPasos, DelPrimerArranqueALaFacturaDeUnClienteYUnArticulo)
{
    // The program's terminator is a function that does nothing for the length of the test; the end
    // of the test sets it back to an empty one.
    session::FijaTerminador([](int) {});
    recursos::InstalaRecursos(); // the shipped report templates, as the program's start copies them
    // Answers the program's messages from a queue. Each answer has to be queued before the action
    // that raises its message, and Ultima() then gives the text that was shown.
    ui::DialogosGuion guion;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();

    // 1. Login as ADMINISTRADOR with the initial password; 2. the first company.
    QPointer<session::ABRIRBAS> login = new session::ABRIRBAS;
    QPointer<session::gesMain> principal;
    // The main window is created only when the login is accepted, so a non-null pointer after the
    // password is the proof that it was.
    QObject::connect(login.data(), &session::ABRIRBAS::Aceptado, [&] {
        principal = new session::gesMain;
        principal->Carga();
    });
    ASSERT_TRUE(login->Carga());
    login->ActiveBar21()->Bands("MENUSUARIOS")->Tool("ADMINISTRADOR")->action()->trigger();
    // The steps for the first company are registered before the password is entered, because the
    // company window comes up while that Return is being handled.
    cuandoAparezca<session::EMPRESA>("EMPRESA", [&](session::EMPRESA *v) {
        QLineEdit *codigo = v->Caja("Text14");
        EXPECT_TRUE(codigo->hasFocus()); // the code is typed first
        codigo->setText("1");
        guion.Responde(ui::vbOK); // the company's files have been created
        // The focus-out event is sent by hand, so the code is handled as if the user had left the
        // box with Tab. That handling creates the company's files, raises the message answered
        // above and pads "1" to "00001".
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(codigo, &fuera);
        EXPECT_EQ(codigo->text(), "00001");
        v->Caja("Text2")->setText("Ferretería Ejemplo");
        captura(v, "PrimerosPasos-1-EMPRESA.png");
        v->Comando("GRABAR");
        v->Comando("SALIR");
    });
    // The box is emptied first so that only the typed password is tried.
    login->txtclave()->clear();
    teclea(login->txtclave(), data::ClaveInicialAdministrador());
    QTest::keyClick(login->txtclave(), Qt::Key_Return);
    ASSERT_TRUE(principal);
    ASSERT_EQ(sesion().EmpresaActiva, "00001");

    // 3. A password of the administrator's own.
    cuandoAparezca<session::CONTROLUSU>("CONTROLUSU", [&](session::CONTROLUSU *v) {
        auto *usuario = v->findChild<QLineEdit *>("Text1");
        usuario->setFocus();
        teclea(usuario, "ADMINISTRADOR");
        QTest::keyClick(usuario, Qt::Key_Return);
        // The focus moves to the password box some time after Return, so it is waited for instead
        // of checked at once.
        EXPECT_TRUE(QTest::qWaitFor([v] { return v->findChild<QLineEdit *>("Text2")->hasFocus(); }, torvex::test::kEsperaMaxima));
        for (const char *caja : {"Text2", "Text3"}) {
            auto *clave = v->findChild<QLineEdit *>(caja);
            // Both boxes get the same password, each emptied first so that nothing is left in
            // front of it.
            clave->clear();
            teclea(clave, "Clave26");
        }
        captura(v, "PrimerosPasos-2-CONTROLUSU.png");
        lateral(v, "GRABAR");
        lateral(v, "SALIR");
    });
    menu(principal, "M9011");
    EXPECT_TRUE(session::CompruebaClaveUsuario("ADMINISTRADOR", "Clave26"));
    // The old password must fail as well: the new one working would not show by itself that it
    // replaced the initial one.
    EXPECT_FALSE(session::CompruebaClaveUsuario("ADMINISTRADOR", data::ClaveInicialAdministrador()));
    // 4. Where the company's files are.
    EXPECT_TRUE(QDir(CarpetaPrograma() + "/Empresa00001").exists());

    // 5. The VAT rates, stored as the window closes.
    cuandoAparezca<masters::TIVAS>("TIVAS", [&](masters::TIVAS *v) {
        const masters::TIVAS::Fila &general = v->Filas(0);
        escribe(general.descripcion, "General");
        escribe(general.tipo, "21");
        // This key, 1, is what the rate is found by below and what the article's VAT type "1 -
        // General" refers to.
        escribe(general.clave, "1");
        captura(v, "PrimerosPasos-3-TIVAS.png");
        lateral(v, "SALIR");
    });
    menu(principal, "M10232");
    // Seek searches by the recordset's current index, so the index is chosen first. A failed Seek
    // leaves no row to read, which is why noMatch is asserted before the value is taken.
    data::RsIVATAB->setIndex("INDIVA");
    data::RsIVATAB->Seek("=", {"1"});
    ASSERT_FALSE(data::RsIVATAB->noMatch());
    EXPECT_EQ(data::RsIVATAB->value("TipoIVA").toDouble(), 21);

    // 6. The company's VAT accounts, proposed from the rates.
    cuandoAparezca<session::EMPRESA>("EMPRESA", [&](session::EMPRESA *v) {
        QLineEdit *codigo = v->Caja("Text14");
        // Leaving the code with Tab loads the stored company, as its name in the next line shows.
        escribe(codigo, "1");
        EXPECT_EQ(v->Caja("Text2")->text(), "Ferretería Ejemplo");
        v->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(2);
        // The proposed account ends in the rate: 477 for the VAT charged, zeros, and 21 in the
        // last two of its ten digits.
        EXPECT_EQ(v->FE()->TextMatrix(1, 2), "4770000021");
        captura(v, "PrimerosPasos-4-EMPRESA.png");
        v->Comando("GRABAR");
        v->Comando("SALIR");
    });
    menu(principal, "M1010");
    // The index chosen here stays in force for the later searches in this recordset, which call
    // Seek without setting it again.
    data::Rscta->setIndex("INDCTA");
    data::Rscta->Seek("=", {"4770000021"});
    EXPECT_FALSE(data::Rscta->noMatch());

    // 7. The cash account, where cash invoices are paid.
    cuandoAparezca<finance::cuentas>("cuentas", [&](finance::cuentas *v) {
        QLineEdit *codigo = v->Caja("Text6");
        codigo->setFocus();
        // The asterisk stands for the zeros that complete the account: "57*" becomes 5700000000,
        // ten digits.
        teclea(codigo, "57*");
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(codigo->text(), "5700000000");
        v->Caja("Text11")->setFocus();
        teclea(v->Caja("Text11"), "Caja");
        // Each level of the chart still without a title is asked for one.
        for (const char *titulo : {"Cuentas financieras", "Tesorería", "Caja, euros", "Caja", "Caja"})
            guion.Responde(QString::fromUtf8(titulo));
        captura(v, "PrimerosPasos-5-cuentas.png");
        v->Comando("GRABAR");
        v->Comando("SALIR");
    });
    menu(principal, "M1019");
    data::Rscta->Seek("=", {"5700000000"});
    EXPECT_FALSE(data::Rscta->noMatch());

    // 8. A customer.
    QString cliente;
    cuandoAparezca<masters::Clientes>("Clientes", [&](masters::Clientes *v) {
        lateral(v, "NUEVA");
        // The number proposed for the new customer is kept outside the steps, since the window is
        // closed by the time it is checked.
        cliente = v->Caja("Text49")->text();
        // A name past the field's size is announced, not cut without a word.
        v->Caja("Text51")->setFocus();
        guion.Responde(ui::vbOK);
        // The whole text goes in at once, as a paste would, and the message is raised during this
        // call. Of the 300 letters the field keeps 35.
        v->Caja("Text51")->insert(QString(300, u'n'));
        EXPECT_EQ(v->Caja("Text51")->text().size(), 35);
        EXPECT_EQ(guion.Ultima().texto, "El campo «Nombre» admite como máximo 35 caracteres.");
        v->Caja("Text51")->clear();
        teclea(v->Caja("Text51"), "Talleres Ruiz");
        escribe(v->Caja("Text8"), "B12345678");
        escribe(v->Caja("Text4"), "Calle Mayor 1");
        v->Caja("Text9")->setFocus(); // the ledger account is proposed
        captura(v, "PrimerosPasos-6-Clientes.png");
        lateral(v, "GRABAR");
        lateral(v, "SALIR");
    });
    menu(principal, "M10151");
    EXPECT_EQ(cliente, "0000000002"); // 1 is the company's cash customer
    // The customer's ledger account is 430 followed by its number, so customer 2 gets 4300000002.
    data::Rscta->Seek("=", {"4300000002"});
    EXPECT_FALSE(data::Rscta->noMatch());

    // 9. An article with its VAT type and the price of tariff A.
    cuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *v) {
        lateral(v, "NUEVA");
        EXPECT_EQ(v->findChild<QLineEdit *>("ICCODIGO")->text(), "0000000001");
        QLineEdit *descripcion = v->findChild<QLineEdit *>("ICDESCRIPCION");
        guion.Responde(ui::vbOK);
        // The same limit on another field: 60 letters go in and 50 stay.
        descripcion->insert(QString(60, u'd'));
        EXPECT_EQ(descripcion->text().size(), 50);
        EXPECT_EQ(guion.Ultima().texto, "El campo «Descripción» admite como máximo 50 caracteres.");
        descripcion->clear();
        teclea(descripcion, "Martillo de carpintero");
        v->findChild<QComboBox *>("Combo1")->setCurrentText("1 - General");
        ui::FlexGrid *tarifas = v->findChild<ui::FlexGrid *>("vsFlexGrid3");
        tarifas->setFocus();
        // The cell that takes tariff A's price; the next keys typed open its editor.
        tarifas->Select(2, 1);
        // Letters in a price are refused and the edit stays open for a number.
        const QString antes = tarifas->TextMatrix(2, 1);
        tecleaEnFoco("xyz");
        guion.Responde(ui::vbOK);
        // The editor is remembered so that the checks below can tell that this very one still has
        // the focus after the refusal, not one opened anew.
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(guion.Ultima().texto, QStringLiteral("«xyz» no es un importe: escriba una cifra sin signo de menos de "
                                                       "%1, con 5 decimales como mucho.")
                                            .arg(ui::FormateaNumero(ui::CifraMaxima, QStringLiteral("#,##0"))));
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(tarifas->TextMatrix(2, 1), antes);
        // The refused text is still in the editor. It is selected so that the price replaces it;
        // otherwise the figure would be typed next to "xyz".
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // The decimal separator is the session's own, so the price reads as 12.5 whatever the
        // system's settings are.
        tecleaEnFoco("12" + sesion().DecimalDelSistema + "5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        captura(v, "PrimerosPasos-7-MANTART.png");
        lateral(v, "GRABAR");
        lateral(v, "SALIR");
    });
    menu(principal, "M1013");
    data::RsArticulosTabla->setIndex("ARTCODIGOINDICE");
    data::RsArticulosTabla->Seek("=", {"0000000001"});
    ASSERT_FALSE(data::RsArticulosTabla->noMatch());
    EXPECT_EQ(data::RsArticulosTabla->value("TipoIVA").toString(), "1");
    EXPECT_EQ(data::RsArticulosTabla->value("TarifaPrecioVenta7").toDouble(), 12.5);
    // The article's sales and purchases accounts must exist once it is saved; both end in its
    // number, 1.
    for (const char *cuenta : {"7000000001", "6000000001"}) {
        data::Rscta->Seek("=", {QString::fromLatin1(cuenta)});
        EXPECT_FALSE(data::Rscta->noMatch()) << cuenta;
    }

    // 10. The invoice; 11. a second line with an article created on the way.
    menu(principal, "M4051");
    // The invoice window stays open after its command, so it is picked up here and driven directly
    // instead of through steps registered beforehand.
    auto *factura = visible<documents::IMFAC>("IMFAC");
    ASSERT_NE(factura, nullptr);
    QApplication::setActiveWindow(factura);
    // Keys sent to the focus widget need an active window, so the test waits until the invoice is
    // the active one.
    ASSERT_TRUE(torvex::test::EsperaActiva(factura));
    factura->cText72->setFocus();
    teclea(factura->cText72, "2");
    QTest::keyClick(factura->cText72, Qt::Key_Return);
    EXPECT_EQ(factura->cText73->text(), "Talleres Ruiz");
    // Types a text into a cell of the invoice's lines and accepts it with Return. Whatever that
    // Return sets off, a message or a window, is handled before the call ends, so its answers and
    // steps must be ready beforehand. The assertion inside leaves only this lambda.
    const auto celda = [&](int fila, int col, const QString &texto) {
        // Back in the invoice after any window it opened.
        QApplication::setActiveWindow(factura);
        ASSERT_TRUE(torvex::test::EsperaActiva(factura));
        factura->CUERPOFA->setFocus();
        factura->CUERPOFA->Select(fila, col);
        tecleaEnFoco(texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    celda(1, C::Articulo, "1");
    // Letters in a quantity or a price are refused where they were typed.
    // The bound as the program writes its figures, with its separators.
    const QString tope = ui::FormateaNumero(ui::CifraMaxima, QStringLiteral("#,##0"));
    // Units take either sign (a credit's are below 0), a price none.
    const struct {
        // One case for each refused column: the letters typed, how the message names the value,
        // and the figure it asks for, which holds a %1 of its own for the bound.
        int columna;
        const char *letras, *clase, *cifra;
    } malas[] = {{C::Cantidad, "abc", "una cantidad", "una cifra de menos de %1 en más o en menos"},
                 {C::Precio, "xyz", "un importe", "una cifra sin signo de menos de %1"}};
    for (const auto &[columna, letras, clase, cifra] : malas) {
        const QString antes = factura->CUERPOFA->TextMatrix(1, columna);
        guion.Responde(ui::vbOK);
        celda(1, columna, QString::fromLatin1(letras));
        // The bound is put into its phrase first. The outer arg() replaces its three places in a
        // single pass, so a %1 arriving inside one of the texts would stay as it is.
        EXPECT_EQ(guion.Ultima().texto, QStringLiteral("«%1» no es %2: escriba %3, con 5 decimales como mucho.")
                                            .arg(QString::fromLatin1(letras), QString::fromUtf8(clase),
                                                 QString::fromUtf8(cifra).arg(tope)));
        QWidget *editor = QApplication::focusWidget();
        // The focus is still inside the grid, so the editor remains open on the refused text;
        // Escape then drops it and the cell must show what it had before.
        EXPECT_TRUE(factura->CUERPOFA->isAncestorOf(editor)) << letras;
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(factura->CUERPOFA->TextMatrix(1, columna), antes) << letras;
    }
    celda(1, C::Cantidad, "4");
    EXPECT_EQ(factura->CUERPOFA->TextMatrix(1, C::Descripcion), "Martillo de carpintero");
    const QString coma = sesion().DecimalDelSistema;
    EXPECT_EQ(factura->CUERPOFA->TextMatrix(1, C::Precio), "12" + coma + "5");
    // 4 units at 12,5 make 50, shown with two decimals, while the price keeps the decimals it was
    // typed with.
    EXPECT_EQ(factura->CUERPOFA->TextMatrix(1, C::Importe), "50" + coma + "00");

    guion.Responde(ui::vbYes); // "Este artículo no existe en la base de datos. ¿Dese crearlo ahora?"
    // Registered before article 2 is typed in the line: the Yes queued above opens the article
    // window while that cell is still being accepted.
    cuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *v) {
        EXPECT_EQ(v->findChild<QLineEdit *>("ICCODIGO")->text(), "0000000002");
        escribe(v->findChild<QLineEdit *>("ICDESCRIPCION"), "Caja de clavos");
        v->findChild<QComboBox *>("Combo1")->setCurrentText("1 - General");
        v->findChild<ui::FlexGrid *>("vsFlexGrid3")->setTextMatrix(2, 1, "3");
        lateral(v, "GRABAR");
        lateral(v, "SALIR");
    });
    // When this returns, the article has been created and its window closed, and the line already
    // carries its description.
    celda(2, C::Articulo, "2");
    EXPECT_EQ(guion.Ultima().texto, "Este artículo no existe en la base de datos. ¿Dese crearlo ahora?");
    EXPECT_EQ(factura->CUERPOFA->TextMatrix(2, C::Descripcion), "Caja de clavos");
    celda(2, C::Cantidad, "10");
    EXPECT_EQ(factura->CUERPOFA->TextMatrix(2, C::Importe), "30" + coma + "00");
    captura(factura, "PrimerosPasos-8-IMFAC.png");
    // Stores the invoice. The checks that follow read the company's tables, not the window.
    factura->Command2->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("|").toStdString();

    dao::RecordsetRef &cabecera = data::TablaFacturas;
    cabecera->setIndex("FacturaNumIndice");
    // An invoice is found by its number and its series together, here number 1 of series "00".
    cabecera->Seek("=", {1.0, "00"});
    ASSERT_FALSE(cabecera->noMatch());
    EXPECT_EQ(cabecera->value("FACTURANumcli").toString(), "0000000002");
    // The lines add up to 50 + 30 = 80; 21 % of that is 16.80, which gives 96.80.
    EXPECT_DOUBLE_EQ(cabecera->value("FACTURATotal").toDouble(), 96.8); // 80 and 21 % VAT
    EXPECT_EQ(cabecera->value("FACTURANumeroAsiento").toString(), "0000001"); // posted
    // The payment is an entry apart from the invoice's: the invoice is entry 1 and the cash line
    // belongs to entry 2. Only first lines on an account starting with 570 are read.
    dao::RecordsetRef pago = data::BaseApuntes->OpenRecordset(
        "SELECT CuentaAsiento, NumeroAsiento FROM lineaapunte WHERE NumeroLinea = '00001' AND CuentaAsiento LIKE '570%'",
        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(pago->eof());
    EXPECT_EQ(pago->value("CuentaAsiento").toString(), "5700000000"); // paid cash
    EXPECT_EQ(pago->value("NumeroAsiento").toString(), "0000002");
    pago->Close();
    // The customer has no payment method of its own: the invoice is paid, and
    // says it is paid, by the company's first one.
    EXPECT_EQ(cabecera->value("FACTURANumfpago").toString(), "0001");
    EXPECT_EQ(cabecera->value("FACTURANombrefpago").toString(), "Contado");
    EXPECT_EQ(factura->cText8->text(), "0001");
    EXPECT_EQ(factura->cText5->text(), "Contado");

    // Printing the invoice just stored asks nothing and prints "Contado".
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("impresiones")));
    // Registered before the print button is clicked, since the print dialog opens during that
    // click.
    cuandoAparezca<reports::LISTA>("LISTA", [&](reports::LISTA *v) {
        v->Comando(QStringLiteral("DOS"));
        v->close();
    });
    // The number of messages so far, so that any question asked while printing shows as a
    // difference.
    const qsizetype preguntas = guion.Peticiones().size();
    factura->Command4->click();
    EXPECT_EQ(guion.Peticiones().size(), preguntas) << guion.Mensajes().join("|").toStdString();
    // Asserted because the lines below read the first printed file.
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    const QString impresa = test::textoPdf(impresoras.Impresiones()[0].fichero);
    test::guardaArtefacto(impresoras.Impresiones()[0].fichero, QStringLiteral("PrimerosPasos-9-Factura.pdf"));
    // The gap between the label and the value may be any white space in the text taken from the
    // PDF.
    EXPECT_TRUE(impresa.contains(QRegularExpression(QStringLiteral("Forma de pago:\\s+Contado"))))
        << impresa.toStdString();
    factura->close();

    // The standard dialogs speak Spanish, as the program loads Qt's own texts.
    ASSERT_TRUE(ui::CargaTraduccionesQt());
    const QStringList selector = textosDelSelector();
    for (const char *texto : {"&Guardar", "Cancelar"})
        EXPECT_TRUE(selector.contains(QString::fromUtf8(texto))) << texto << " in " << selector.join('|').toStdString();

    // Every window of the main window's commands fits a 1280×800 screen with
    // the command that closes it in sight.
    struct Ventana {
        const char *nombre;
        const char *cierre;  // its closing command; nothing when only its access key closes it
        const char *captura; // a picture of it, or nothing
    };
    const Ventana ventanas[] = {
        {"Clientes", "Salir", "Clientes-1280x800.png"}, {"MANTART", "Salir", "MANTART-1280x800.png"},
        {"Proveedores", "Salir", nullptr}, {"Representantes", "Salir", nullptr},
        {"ComiRepresent", "Salir", nullptr}, {"FAMILIAS", "Salir", nullptr}, {"TIPCLIENT", "Salir", nullptr},
        {"Almacenes", "Salir", nullptr}, {"FABRICANTES", "Salir", nullptr}, {"TIPCARTERA", "Salir", nullptr},
        {"Zonas", "Salir", nullptr}, {"POSTAL", "Salir", nullptr}, {"Divisas", "Salir", nullptr},
        {"IDIOM", "Salir", nullptr}, {"HACIENDA", "Salir", nullptr}, {"TIVAS", "Salir", nullptr},
        {"FPAGO", "Salir", nullptr}, {"Bancos", "Salir", nullptr}, {"cuentas", "Salir", nullptr},
        {"GASTOS", "Salir", nullptr}, {"TIPOSOPERA", "Salir", nullptr}, {"M300", "Salir", nullptr},
        {"M390", "Salir", nullptr}, {"M115", "Salir", nullptr}, {"MOD180", "Salir", nullptr},
        {"PARACHEQUE", "Aceptar", nullptr}, {"IMFAC", "Salir", nullptr},
        {"FAUTO", "Salir", nullptr}, {"cartera", "Salir", nullptr}, {"CICLOVEN", nullptr, nullptr},
    };
    for (const Ventana &caso : ventanas) {
        const QString nombre = QString::fromLatin1(caso.nombre);
        // Each window is loaded by its name from the catalogue, with the main window passed along,
        // without going through the menus.
        QWidget *v = session::CatalogoVentanas::instancia().Carga(nombre, principal);
        ASSERT_NE(v, nullptr) << caso.nombre;
        // Closing may delete the window, so it is followed through a pointer that turns null in
        // that case.
        QPointer<QWidget> viva(v);
        // A window is only ever made smaller here. resize() does not go below a widget's minimum
        // size, so a window that cannot fit 1280×800 stays larger and fails the two size checks
        // below.
        v->resize(std::min(v->width(), 1280), std::min(v->height(), 800));
        v->show();
        // Positions are measured only once the window is on screen, when its contents have been
        // laid out.
        ASSERT_TRUE(torvex::test::EsperaExpuesta(v)) << caso.nombre;
        EXPECT_LE(v->width(), 1280) << caso.nombre;
        EXPECT_LE(v->height(), 800) << caso.nombre;
        if (caso.cierre) {
            const QRect cierre = comandoVisible(v, QString::fromLatin1(caso.cierre));
            EXPECT_FALSE(cierre.isEmpty()) << caso.nombre;
            EXPECT_TRUE(v->rect().contains(cierre)) << caso.nombre;
        }
        if (caso.captura)
            captura(v, caso.captura);
        v->close();
        // A window deleted on closing is deleted through a posted event; it is delivered here so
        // that the next check sees the result. A window that is kept passes as well, as long as it
        // is hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(viva.isNull() || !viva->isVisible()) << caso.nombre;
    }
    session::FijaTerminador({});
    // The main window goes last, after every window that was loaded with it has been closed.
    delete principal.data();
}
