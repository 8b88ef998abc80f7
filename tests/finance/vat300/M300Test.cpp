// The VAT return window as the user works it: the period it opens on, the
// computation and the stored return, the keys of its boxes, the bank, and
// the print that hands the return to the form program.
#include "EmpresaModelo300.h"

#include "finance/vat300/ImpresoModelo300.h"
#include "finance/vat300/M300.h"
#include "finance/vat300/M390.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "support/Espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace torvex;
using namespace torvex::finance;

namespace {

// Adds two test printers, a recorder for launched programs and first-quarter documents to the
// company. The expected figures follow from these: output VAT 210 + 10 + 1,40 surcharge = 221,40,
// input VAT 84, result 137,40.
class VentanaM300 : public test::EmpresaModelo300
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the invoices below belong to the company it creates.
        EmpresaModelo300::SetUp();
        impresoras_ = std::make_unique<report::ImpresorasPrueba>(QStringList{"Almacén", "Oficina"},
                                                                 test::freshDir("pdf"));
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        factura(1, "00", "10/02/2026", {{1000, 21, 210}});
        factura(2, "00", "20/03/2026", {{100, 10, 10, 1.4, 1.4}});
        compra(1, "15/01/2026", "4720000021", 400, 21);
    }
    void TearDown() override
    {
        // The test printers are destroyed before the next test, and the printer setting is then
        // cleared so that nothing keeps pointing to them.
        impresoras_.reset();
        report::FijaImpresoras(nullptr);
    }

    // Opens the window as if today were the given day, which decides the period it starts on. It
    // waits until the window is active, because the tests that check keyboard focus depend on it.
    // The check is an EXPECT, as an ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<M300> abre(const QDate &hoy = QDate(2026, 2, 10))
    {
        auto w = std::make_unique<M300>(nullptr, hoy);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }
    static QString caja(M300 &w, const char *casilla) { return w.Caja(QString::fromLatin1(casilla))->text(); }
    // Presses Enter in the widget and then processes pending events, so that a focus move that is
    // queued has happened before the caller checks it.
    static void enter(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The tests read the launches from its Llamadas list. As a fixture member it starts empty in
    // each test.
    devices::LanzadorGrabador lanzador;
    std::unique_ptr<report::ImpresorasPrueba> impresoras_;
};

TEST_F(VentanaM300, AbreEnElTrimestreDeHoyConLosDatosDeLaEmpresa)
{
    // The months sit at the edges of the quarters: 6 and 9 are the last months of the second and
    // third, 10 and 12 the first and last of the fourth.
    const struct {
        int mes;
        const char *periodo;
    } casos[] = {{2, "1T"}, {6, "2T"}, {9, "3T"}, {10, "4T"}, {12, "4T"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        // A new window is needed for each month, because the day is given when the window is
        // built.
        auto w = abre(QDate(2026, c.mes, 15));
        EXPECT_EQ(w->Periodo(), c.periodo);
        EXPECT_EQ(w->Barra()->Tools("BTRIMESTRE")->Text(), c.periodo);
    }
    auto w = abre();
    ui::CommandBarTool *periodos = w->Barra()->Tools("BTRIMESTRE");
    // Four quarters take positions 0 to 3 and twelve months take 4 to 15, which makes 16 entries.
    ASSERT_EQ(periodos->ListCount(), 16);
    EXPECT_EQ(periodos->List(0), "1T");
    EXPECT_EQ(periodos->List(4), "1");
    EXPECT_EQ(periodos->List(15), "12");
    EXPECT_EQ(w->Barra()->Tools("BIMPRESORA")->Text(), "Oficina");
    EXPECT_EQ(w->CajaContribuyente("NIF")->text(), "B12345678");
    EXPECT_EQ(w->CajaContribuyente("Nombre")->text(), "Ferretería Peña, S.L.");
    EXPECT_EQ(caja(*w, "02"), "21,00");
    EXPECT_EQ(caja(*w, "17"), "0,50");
    EXPECT_EQ(caja(*w, "29"), "100");
    EXPECT_EQ(caja(*w, "01"), "") << "nothing is computed at load";
    EXPECT_TRUE(w->chkAdeudo()->isChecked());
    EXPECT_FALSE(w->chkEfectivo()->isChecked());
    EXPECT_EQ(w->SSTab1()->currentIndex(), 0);
    // A PDF to read, or the file for the agency's program; the list says which is which.
    ui::CommandBarTool *formatos = w->Barra()->Tools("BFORMATO");
    ASSERT_EQ(formatos->ListCount(), 2);
    EXPECT_EQ(formatos->Text(), "PDF");
    EXPECT_EQ(formatos->List(1), "Continuo");
    EXPECT_EQ(formatos->ToolTipText(), "Formato de Impresión. PDF: el modelo en un PDF que se abre para consultarlo o "
                                       "imprimirlo. Continuo: el fichero para el programa de impresión de modelos de "
                                       "la Agencia Tributaria.");
}

TEST_F(VentanaM300, CalcularGrabarYVolverALeer)
{
    auto w = abre();
    w->Comando("BMODELO");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << "a period not stored is computed without a question";
    EXPECT_EQ(caja(*w, "01"), "1.000,00");
    EXPECT_EQ(caja(*w, "13"), "100,00");
    // The 84,00 is the quota of the one purchase, 400 at 21 %. Its account stands in two rows of
    // the VAT grid, so 168,00 here would mean it had been added twice.
    EXPECT_EQ(caja(*w, "22"), "84,00");
    // Output VAT of 221,40 less the 84,00 of input VAT gives 137,40.
    EXPECT_EQ(caja(*w, "34"), "137,40");
    EXPECT_EQ(caja(*w, "I"), "137,40");

    // Box 33 is emptied before storing to show what becomes of an empty box: it is stored as zero
    // and reads back as "0" further down.
    w->Caja("33")->setText("");
    w->Comando("BGRABAR");
    EXPECT_EQ(caja(*w, "01"), "") << "stored, then emptied";
    EXPECT_EQ(caja(*w, "02"), "21,00");
    EXPECT_EQ(caja(*w, "29"), "100");
    EXPECT_EQ(w->Periodo(), "1T");

    // A stored period: No shows it as stored, Yes computes it again.
    guion.Responde(ui::vbNo);
    // The answer is queued before the command because the question is put, and must be answered,
    // while the command runs.
    w->Comando("BMODELO");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    const auto &p = guion.Peticiones()[0];
    EXPECT_EQ(p.texto, "Este modelo ya está calculado. ¿Dese recalcularlo ahora?");
    EXPECT_EQ(p.titulo, "TorVex.- Modelo 300 de IVA");
    EXPECT_EQ(p.botones, ui::vbYesNo);
    EXPECT_EQ(p.icono, ui::vbQuestion);
    // The second button of a Yes/No box is No, so pressing Enter without reading keeps the stored
    // figures.
    EXPECT_EQ(p.botonPorDefecto, 2);
    // The format tells which path ran: a stored return shows the plain "1000", a computed one
    // "1.000,00".
    EXPECT_EQ(caja(*w, "01"), "1000");
    EXPECT_EQ(caja(*w, "33"), "0");
    guion.Responde(ui::vbYes);
    w->Comando("BMODELO");
    EXPECT_EQ(caja(*w, "01"), "1.000,00");

    // Another period empties the return but the rates and box 29; "Copia
    // adicional" keeps its tick.
    w->chkCopiaAdicional()->setChecked(true);
    // This box and box 29 are changed from their opening values, so the checks after the change of
    // period can tell a value that was kept from one that was reset.
    w->chkEfectivo()->setChecked(true);
    w->Caja("29")->setText("50");
    w->EligePeriodo(QStringLiteral("2T"));
    EXPECT_EQ(caja(*w, "01"), "");
    EXPECT_EQ(caja(*w, "I"), "");
    EXPECT_EQ(caja(*w, "05"), "10,00");
    EXPECT_EQ(caja(*w, "29"), "50");
    EXPECT_TRUE(w->chkCopiaAdicional()->isChecked());
    EXPECT_FALSE(w->chkEfectivo()->isChecked());
    // Changing the period unticks this box, although it is ticked when the window opens. The two
    // starting states differ.
    EXPECT_FALSE(w->chkAdeudo()->isChecked());
}

TEST_F(VentanaM300, ImprimirGrabaElFicheroDelUsuarioYArrancaElPrograma)
{
    // The active user becomes part of the file name, MOD300_PEPE.AEA.
    sesion().UsuarioActivo = QStringLiteral("PEPE");
    {
        // An empty file stands in the program folder under the form program's name. The inner
        // block closes it before the window is used.
        QFile programa(RutaEnPrograma(QStringLiteral("MiPf32.exe")));
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    }
    auto w = abre();
    w->Barra()->Tools("BFORMATO")->setListIndex(1); // Continuo
    w->Comando("BMODELO");
    w->chkCopiaAdicional()->setChecked(true);
    w->Comando("BIMPRIMIR");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();

    QFile f(RutaEnPrograma(QStringLiteral("MOD300_PEPE.AEA")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datos = f.readAll();
    // The length is fixed and includes the closing carriage return and line feed.
    EXPECT_EQ(datos.size(), 1089);
    // The office code 46600 and the tax number come from the company row of the fixture, without a
    // gap between them.
    EXPECT_TRUE(datos.startsWith("30001  46600B12345678"));
    // The date written is 20 April 2026 although the window was opened as of 10 February, so it is
    // not the day passed to abre.
    EXPECT_TRUE(datos.endsWith("20ABRIL     2026\r\n"));
    EXPECT_FALSE(QFile::exists(RutaEnPrograma(QStringLiteral("MOD300.AEA"))));

    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, RutaEnPrograma(QStringLiteral("MiPf32.exe")));
    // The return file is passed by name, without its folder. The quotes around the printer name
    // are part of the argument itself.
    EXPECT_EQ(lanzador.Llamadas()[0].argumentos,
              (QStringList{"/E:MOD300_PEPE.AEA", "/I:\"Oficina\"", "/C:S"}));
    // The window shows what was written, and the return is stored.
    EXPECT_EQ(caja(*w, "23"), "0");
    EXPECT_EQ(caja(*w, "01"), "1.000,00");
    // The company row holds "Valencia", so the capitals show that the window takes back the text
    // in the form used for the file.
    EXPECT_EQ(w->CajaContribuyente("Municipio")->text(), "VALENCIA");
    // Printing stores the return without a separate BGRABAR. The next line reads the row this
    // search has found, so the order of the two matters.
    ASSERT_TRUE(data::BuscaFila(data::RsIVATABLA, "IVAINDEX", {"2026", "1T"}));
    EXPECT_EQ(data::RsIVATABLA->value("IVAREPBASE1").toDouble(), 1000);

    // A figure too large for its field writes no short record.
    f.close();
    // The first print's file has to go, or the check that no file is written would find the old
    // one. It is closed first because Windows does not delete an open file. The list of launches
    // is emptied for the same reason.
    QFile::remove(f.fileName());
    lanzador.Limpia();
    // Twelve whole digits and two decimals are too many for the field. The print must stop with a
    // message naming the box, and neither write the file nor launch the program.
    w->Caja("19")->setText("123.456.789.012,00");
    guion.Responde(ui::vbOK);
    w->Comando("BIMPRIMIR");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_TRUE(guion.Peticiones()[0].texto.contains("casilla 19"));
    EXPECT_FALSE(QFile::exists(f.fileName()));
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
}

TEST_F(VentanaM300, ElFicheroVaEnLaPaginaDeCodigosDelSistema)
{
    sesion().UsuarioActivo = QStringLiteral("PEPE");
    {
        QFile programa(RutaEnPrograma(QStringLiteral("MiPf32.exe")));
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    }
    auto w = abre();
    w->Barra()->Tools("BFORMATO")->setListIndex(1); // Continuo
    w->Comando("BMODELO");
    // The curly apostrophe and the en dash exist in Windows-1252 but not in Latin-1, where a
    // conversion would typically put a question mark in their place.
    w->CajaContribuyente("Municipio")->setText(QStringLiteral("L’Hospitalet – Sur"));
    w->Comando("BIMPRIMIR");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();

    QFile f(RutaEnPrograma(QStringLiteral("MOD300_PEPE.AEA")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datos = f.readAll();
    // The length stays at 1089 because each of the two characters takes one byte. In UTF-8 they
    // would take three bytes each and push the later fields along.
    EXPECT_EQ(datos.size(), 1089);
    // The two characters are the bytes 0x92 and 0x96. A hex escape runs on through any hex digits
    // that follow, which works here because "H" and the space are not hex digits.
    EXPECT_TRUE(datos.contains("L\x92HOSPITALET \x96 SUR")) << datos.toStdString();
    EXPECT_FALSE(datos.contains('?'));
}

// "Imprimir" in PDF: the return in a PDF of the company's folder, opened
// for the user, box by box as the window shows it; the return is stored and
// nothing is handed to the agency's program.
TEST_F(VentanaM300, ImprimirEnPdfEscribeElModeloYLoAbre)
{
    auto w = abre();
    w->Comando("BMODELO");
    // No format is chosen first, since the window opens on PDF.
    w->Comando("BIMPRIMIR");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    const QString pdf = QDir(sesion().CarpetaEmpresa).filePath(QStringLiteral("Modelo 300 2026 1T.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    // The PDF is opened as a document and not run as a program with arguments.
    EXPECT_EQ(lanzador.Llamadas()[0].tipo, devices::LanzadorGrabador::Tipo::Documento);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, pdf);
    EXPECT_FALSE(QFile::exists(RutaEnPrograma(QStringLiteral("MOD300.AEA"))));
    ASSERT_TRUE(data::BuscaFila(data::RsIVATABLA, "IVAINDEX", {"2026", "1T"}));

    test::guardaArtefacto(pdf, QStringLiteral("Modelo 300 2026 1T.pdf"));
    // Runs of spaces are reduced to one, so the comparison does not depend on how the columns are
    // spaced in the PDF.
    QStringList lineas;
    for (const QString &l : test::textoPdf(pdf).split(u'\n'))
        lineas << l.simplified();
    for (const char *casilla : {"01", "03", "21", "22", "27", "34", "I"}) {
        // Builds the whole line expected for a box: number, label and the value in the window, for
        // example "34", its label and "137,40". A box missing from CasillasImpresas gives an empty
        // label and so two spaces in a row, which no simplified line contains, and the check
        // fails.
        const QString esperada = QString::fromLatin1(casilla) + u' ' +
                                 [&] {
                                     for (const CasillaImpresa &c : CasillasImpresas())
                                         if (c.casilla == QLatin1String(casilla))
                                             return c.rotulo;
                                     return QString();
                                 }() +
                                 u' ' + caja(*w, casilla);
        EXPECT_TRUE(lineas.contains(esperada)) << esperada.toStdString() << "\n" << lineas.join(u'\n').toStdString();
    }
    EXPECT_TRUE(lineas.contains(QStringLiteral("Ejercicio 2026 Período 1T")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("N.I.F. B12345678 Ferretería Peña, S.L.")));
}

TEST_F(VentanaM300, LasTeclasDeLasCasillas)
{
    auto w = abre();
    QLineEdit *c01 = w->Caja("01");
    c01->setFocus();
    // The text is typed key by key because the point is replaced as the key is handled. The
    // taxpayer box below keeps its point, so the rule holds for the return boxes and not for that
    // one.
    QTest::keyClicks(c01, "12.5");
    EXPECT_EQ(c01->text(), "12,5") << "the thousands key is the decimal one in a return box";
    QLineEdit *nif = w->CajaContribuyente("NIF");
    nif->setFocus();
    nif->clear();
    QTest::keyClicks(nif, "B.1");
    EXPECT_EQ(nif->text(), "B.1");

    // Enter formats a number, here "1234,5" to "1.234,50", and moves on to the next box. Text that
    // is not a number is left as typed, as box 06 shows.
    w->Caja("03")->setText("1234,5");
    enter(w->Caja("03"));
    EXPECT_EQ(caja(*w, "03"), "1.234,50");
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("04"));
    w->Caja("06")->setText("letras");
    enter(w->Caja("06"));
    EXPECT_EQ(caja(*w, "06"), "letras");

    // The page is the one expected after Enter. Leaving 21 must show page 1, where 22 is, and
    // leaving 27 must show page 2.
    const struct {
        const char *casilla;
        int pagina;
        const char *siguiente;
    } casos[] = {{"21", 1, "22"}, {"27", 2, "28"}, {"34", 0, "D"}, {"D", 0, "I"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.casilla);
        // The page of the box is shown first, because a widget on a hidden page cannot take the
        // focus. This relies on each box being a direct child of its page.
        w->SSTab1()->setCurrentWidget(w->Caja(QString::fromLatin1(c.casilla))->parentWidget());
        enter(w->Caja(QString::fromLatin1(c.casilla)));
        EXPECT_EQ(w->SSTab1()->currentIndex(), c.pagina);
        EXPECT_EQ(QApplication::focusWidget(), w->Caja(QString::fromLatin1(c.siguiente)));
    }
    // Enter in a taxpayer box moves on too.
    enter(w->CajaContribuyente("Delegacion"));
    EXPECT_EQ(QApplication::focusWidget(), w->CajaContribuyente("Administracion"));
}

TEST_F(VentanaM300, LaEntidadBancariaSeEligeEnLaLista)
{
    auto w = abre();
    const auto elige = [](const char *codigo) {
        // The list is modal, so click() does not return until it closes. The timer is therefore
        // set before the click and fires inside the list's own event loop, where it makes the
        // choice. A failed ASSERT leaves this lambda and not the test.
        QTimer::singleShot(0, [codigo] {
            auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(session::busqueda().TipoBusqueda, 7);
            // Row 0 is skipped, so the search starts at row 1. With a null code, or one that is
            // not in the list, the loop ends and the list is closed, so the test does not hang.
            for (int f = 1; f < d->busi()->Rows(); ++f)
                if (codigo && d->busi()->TextMatrix(f, 0) == QLatin1String(codigo)) {
                    d->busi()->setRow(f);
                    d->SELECCIONA();
                    return;
                }
            d->close();
        });
    };
    elige("0001");
    w->picBanco()->click();
    EXPECT_EQ(w->lblEntidad()->text(), "0001");
    // Closing the list must keep the entity already shown and leave no selected code behind for
    // the next search.
    elige(nullptr); // closed without a choice
    w->picBanco()->click();
    EXPECT_EQ(w->lblEntidad()->text(), "0001");
    EXPECT_TRUE(session::busqueda().CodigoSeleccionado.isEmpty());
}

TEST_F(VentanaM300, RetratoDelModeloCalculado)
{
    auto w = abre();
    w->Comando("BMODELO");
    // Boxes 19 and 20 are filled in by hand with 200 and its 21 %, 42. The recalculation adds the
    // 42 to the 221,40 computed from the invoices, which gives 263,40.
    w->Caja("19")->setText("200,00");
    w->Caja("20")->setText("42,00");
    w->Comando("BRECALCULA");
    EXPECT_EQ(caja(*w, "21"), "263,40");
    const QString ruta = test::artifactDir() + QStringLiteral("/M300.png");
    EXPECT_TRUE(w->grab().save(ruta));
    EXPECT_TRUE(QFile::exists(ruta));
}

TEST_F(VentanaM300, ElResumenAnualSoloEsSuMarco)
{
    // These three printers take the place of the fixture's two for this test. They are declared
    // before the window, so they outlive it.
    report::ImpresorasPrueba impresoras({"Uno", "Dos", "Tres"}, test::freshDir("pdf3"));
    report::FijaImpresoraActual(QStringLiteral("Dos"));
    M390 w;
    w.show();
    ui::CommandBarTool *lista = w.Barra()->Tools("BIMPRESORA");
    ASSERT_EQ(lista->ListCount(), 3);
    EXPECT_EQ(lista->List(2), "Tres");
    // Positions count from 0, so "Dos" is at 1.
    EXPECT_EQ(lista->ListIndex(), 1);
    EXPECT_EQ(w.Barra()->Tools("BEJERCICIO")->Caption(), "2026");
    EXPECT_EQ(w.Encabezado()->text(), "  Asistente para la emisón del Modelo 390");
    // Even BSALIR leaves the window open. The button pressed at the end is what closes it.
    for (const char *t : {"BGRABAR", "BMODELO", "AVANZA", "BSALIR"})
        w.Barra()->Tools(t)->action()->trigger();
    EXPECT_TRUE(w.isVisible()) << "no tool runs anything";
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    w.Command1()->click();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
