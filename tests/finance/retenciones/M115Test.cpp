// The form-115 window as the user works it: the quarter it opens on and
// computes from the journal, the stored return and the question about it,
// the keys of its amount boxes, the print on the pre-printed form through
// the printer's port, and the file handed to the tax agency's form program.
#include "EmpresaRetenciones.h"

#include "data/AjustesInstalacion.h"
#include "finance/fiscal/FormularioHacienda.h"
#include "finance/retenciones/M115.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "support/Espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace torvex;
using namespace torvex::finance;

namespace {

// The first quarter holds rents of 1000 and 500 from two landlords, with 190 and 95 withheld: a
// rent of 1500, a withholding of 285 and 2 landlords, the figures that recur below. The second has
// one rent of 1000 with 190 withheld, and the other two quarters are empty.
class VentanaM115 : public test::EmpresaRetenciones
{
protected:
    void SetUp() override
    {
        EmpresaRetenciones::SetUp();
        alquiler("0000001", "15/01/2026", "4100000001", 1000, 190);
        alquiler("0000002", "15/02/2026", "4000000002", 500, 95);
        alquiler("0000003", "10/05/2026", "4100000001", 1000, 190);
    }

    // The date passed in picks the opening quarter, so results do not depend on the day of the
    // run. Opening can raise a dialog, so its answer has to be queued in guion before this call.
    // The window must be active, or the focus checks of the tests would fail.
    std::unique_ptr<M115> abre(const QDate &hoy = QDate(2026, 2, 10))
    {
        auto w = std::make_unique<M115>(nullptr, hoy);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }
    static QString caja(M115 &w, const char *nombre) { return w.Caja(QString::fromLatin1(nombre))->text(); }
    // Typing goes through the box's key handling, which setText would bypass. Selecting first
    // makes the text replace the old content, and taking the focus makes the user's previous box
    // count as left.
    static void escribe(M115 &w, const char *nombre, const char *texto)
    {
        QLineEdit *c = w.Caja(QString::fromLatin1(nombre));
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, QString::fromUtf8(texto));
    }
    static void enter(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static void cierraMenus()
    {
        while (QWidget *m = QApplication::activePopupWidget())
            m->close();
    }
};

TEST_F(VentanaM115, AbreEnElTrimestreDeHoyYLoCalculaDelDiario)
{
    // February opens on 1T, May on 2T and November on 4T, where an empty quarter must show 0 and
    // 0,00 instead of blank boxes. Nothing is saved in the loop, so no question about a stored
    // return comes up.
    const struct {
        int mes;
        const char *periodo, *arrendadores, *retencion;
    } casos[] = {{2, "1T", "2", "285,00"}, {5, "2T", "1", "190,00"}, {11, "4T", "0", "0,00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        auto w = abre(QDate(2026, c.mes, 3));
        EXPECT_EQ(w->Periodo(), c.periodo);
        EXPECT_EQ(w->Menu()->Tools("Combo1")->Text(), c.periodo);
        EXPECT_EQ(w->Menu()->Tools("Ejercicio")->Caption(), "2026");
        EXPECT_EQ(caja(*w, "Text68"), "Alquileres Logroño, S.L.");
        EXPECT_EQ(caja(*w, "Text72"), "La Rioja");
        EXPECT_EQ(caja(*w, "Text70"), "26600");
        EXPECT_EQ(caja(*w, "Text10"), "") << "the first name comes from no record";
        EXPECT_EQ(caja(*w, "Text3"), c.arrendadores);
        EXPECT_EQ(caja(*w, "Text1"), c.retencion);
        EXPECT_EQ(caja(*w, "Text7"), c.retencion);
        EXPECT_EQ(caja(*w, "Text50"), c.retencion);
    }
    auto w = abre();
    EXPECT_EQ(caja(*w, "Text2"), "1500") << "the rent stays plain until its box is left";
    EXPECT_FALSE(w->Caja("Text12")->isEnabled());
    EXPECT_FALSE(w->Caja("Text7")->isEnabled());
    EXPECT_TRUE(w->Caja("Text11")->isHidden());
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_TRUE(w->grab().save(test::artifactDir() + QStringLiteral("/M115.png")));

    // Another period empties the amounts and computes its own.
    QComboBox *periodos = w->Menu()->Tools("Combo1")->combo();
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it by hand. Index 1 is the second quarter.
    periodos->setCurrentIndex(1);
    emit periodos->activated(1);
    EXPECT_EQ(w->Periodo(), "2T");
    EXPECT_EQ(caja(*w, "Text3"), "1");
    EXPECT_EQ(caja(*w, "Text1"), "190,00");
}

// A withholding that grosses up to no whole cent (150,45 at 19 % is
// 791,842...): the rent is shown to its cents, and the return computed from
// the journal saves as it is shown.
TEST_F(VentanaM115, UnaRentaQueNoDaCentimosEnterosSeGraba)
{
    // The withholding adds up to 285 + 150,45 = 435,45, and 435,45 / 0,19 = 2291,842..., shown as
    // 2291,84. The rents in the journal add up to 2291,83, so the box shows a rent worked out from
    // the withholding, not a sum of rents.
    alquiler("0000004", "20/03/2026", "4000000004", 791.83, 150.45);
    auto w = abre();
    EXPECT_EQ(caja(*w, "Text2"), "2291,84");
    EXPECT_EQ(caja(*w, "Text1"), "435,45");
    w->Comando("Grabar");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Ultima().texto.toStdString();
    EXPECT_EQ(caja(*w, "Text1"), "") << "stored, then emptied";
    ASSERT_TRUE(data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {QStringLiteral("00001"), QStringLiteral("1T")}));
}

// The boxes take what the agency's file takes: a longer company name is
// shown cut and said, and typing past a box's end is said too.
TEST_F(VentanaM115, LoQueNoCabeEnElModeloSeDice)
{
    ASSERT_TRUE(data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {QStringLiteral("00001")}));
    data::RsEMP->Edit();
    data::RsEMP->setValue("MENOMBRE", QStringLiteral("Alquileres y Arrendamientos Logroño"));
    data::RsEMP->Update();
    // The name has 35 characters and the box holds 30. The cut and its notice happen while the
    // window opens, so both the new name and the answer must be in place before abre.
    guion.Responde(ui::vbOK);
    auto w = abre();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].texto, "No caben enteros en la declaración y se han acortado: «Apellidos o Razón "
                                           "Social» (30 caracteres). Revíselos antes de grabarla o exportarla.");
    EXPECT_EQ(caja(*w, "Text68"), "Alquileres y Arrendamientos Lo");

    // Each text is one character over its limit, 18 against 17 and 16 against 15, so only the last
    // key is refused and one queued answer per box is enough.
    const struct {
        const char *caja, *texto, *queda, *aviso;
    } casos[] = {
        {"Text66", "Avenida de la Paz ", "Avenida de la Paz", "El campo «Vía Pública.» admite como máximo 17 caracteres."},
        {"Text60", "Santa Cruz de Te", "Santa Cruz de T", "El campo «Provincia» admite como máximo 15 caracteres."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caja);
        guion.Responde(ui::vbOK);
        escribe(*w, c.caja, c.texto);
        EXPECT_EQ(caja(*w, c.caja), QString::fromUtf8(c.queda));
        EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8(c.aviso));
    }
}

TEST_F(VentanaM115, SeGrabaYAlVolverSePreguntaSiRecalcular)
{
    auto w = abre();
    escribe(*w, "Text10", "Pedro");
    w->Comando("Grabar");
    EXPECT_EQ(caja(*w, "Text1"), "") << "stored, then emptied";
    EXPECT_EQ(caja(*w, "Text68"), "Alquileres Logroño, S.L.");
    EXPECT_EQ(caja(*w, "Text10"), "Pedro") << "the first name is kept";
    // The old window is destroyed first: with w = abre() alone, the new one would be built while
    // the old one still existed.
    w.reset();

    guion.Responde(ui::vbNo);
    w = abre();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].texto,
              "La declaración para este período ha sido previamente grabada, ¿Desea recalcularla?");
    EXPECT_EQ(guion.Peticiones()[0].titulo, "KESTRELON TORVEX 3.- Mod. 115");
    // Read back from the stored return, the rent comes formatted; computed from the journal it
    // would be a plain 1500.
    EXPECT_EQ(caja(*w, "Text2"), "1.500,00");
    EXPECT_EQ(caja(*w, "Text3"), "2");
    EXPECT_EQ(caja(*w, "Text7"), "285,00");
    EXPECT_EQ(caja(*w, "Text50"), "285,00");
    w.reset();

    // Yes computes again; the stored return stays until it is saved or deleted.
    alquiler("0000009", "20/03/2026", "4000000009", 100, 19);
    guion.Responde(ui::vbYes);
    // The new landlord brings the withholding to 285 + 19 = 304. The stored return would still
    // show 2 and 285, so these figures tell a new computation from a reload.
    w = abre();
    EXPECT_EQ(caja(*w, "Text3"), "3");
    EXPECT_EQ(caja(*w, "Text1"), "304,00");
    w->Comando("Borrar");
    EXPECT_EQ(caja(*w, "Text7"), "");
    w.reset();
    // No answer is queued for this opening. The list of requests keeps the two earlier questions,
    // so a count of 2 means that nothing new was asked.
    w = abre();
    EXPECT_EQ(guion.Peticiones().size(), 2) << "no question once deleted";
}

TEST_F(VentanaM115, LasTeclasDeLasCajasDeImportes)
{
    auto w = abre();
    // The thousands key types the decimal separator in an amount box only.
    escribe(*w, "Text2", "1234.5");
    EXPECT_EQ(caja(*w, "Text2"), "1234,5");
    // Enter moves on to the next box, and leaving this one is what turns 1234,5 into 1.234,50.
    enter(w->Caja("Text2"));
    EXPECT_EQ(caja(*w, "Text2"), "1.234,50");
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("Text1"));
    escribe(*w, "Text69", "B.1");
    EXPECT_EQ(caja(*w, "Text69"), "B.1");
    enter(w->Caja("Text69"));
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("Text68"));

    // A deduction in a complementary return.
    QTest::mouseClick(w->Check3(), Qt::LeftButton, {}, QPoint(5, w->Check3()->height() / 2));
    EXPECT_TRUE(w->Caja("Text12")->isEnabled());
    EXPECT_FALSE(w->Caja("Text11")->isHidden());
    // The typed 300 stands although 19 % of the rent is 234,56, and the result is 300 - 100 = 200.
    // Both are checked after the focus has moved to Text69, once Text1 has been left.
    escribe(*w, "Text12", "100");
    escribe(*w, "Text1", "300");
    w->Caja("Text69")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(caja(*w, "Text1"), "300,00");
    EXPECT_EQ(caja(*w, "Text7"), "200,00");
    EXPECT_EQ(caja(*w, "Text50"), "200,00");
    // Enter in the complementary number moves nowhere.
    w->Caja("Text11")->setFocus();
    QTest::keyClick(w->Caja("Text11"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("Text11"));

    // Unticked: no deduction, and the withholding comes from the rent again.
    QTest::mouseClick(w->Check3(), Qt::LeftButton, {}, QPoint(5, w->Check3()->height() / 2));
    // The typed 300 is given up: 1.234,50 at 19 % is 234,555, and the half cent goes up.
    EXPECT_EQ(caja(*w, "Text12"), "0,00");
    EXPECT_EQ(caja(*w, "Text1"), "234,56") << "1.234,50 at 19 %";
    EXPECT_EQ(caja(*w, "Text7"), "234,56");

    // The commands' access keys: Alt+G saves the return.
    QTest::keyClick(w->Caja("Text69"), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {QStringLiteral("00001"), QStringLiteral("1T")}));
    EXPECT_EQ(caja(*w, "Text1"), "") << "saved, then emptied";
}

TEST_F(VentanaM115, ImprimeEnElImpresoPorElPuertoDeLaImpresora)
{
    auto w = abre();
    w->Comando("Imprimir");
    cierraMenus();
    ui::CommandBarBand *impresoras = w->PopImprimir()->Bands("IMPRESORAS");
    ASSERT_EQ(impresoras->Count(), 2);
    EXPECT_EQ(impresoras->Tool(0)->Caption(), "Almacén");
    EXPECT_FALSE(impresoras->Tool(0)->Checked());
    EXPECT_TRUE(impresoras->Tool(1)->Checked());
    EXPECT_EQ(impresoras->Tool(1)->Id(), 1);
    EXPECT_EQ(w->PopImprimir()->Tools("Imprimir")->Caption(), "Imprimir en Oficina");

    w->ClicImprimir("Imprimir");
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    const QByteArray hoja = lee(puerto);
    const QList<QByteArray> lineas = hoja.split('\n');
    // Splitting at LF leaves an empty piece after the last line, hence 73, and keeps the CR at the
    // end of each of the others.
    ASSERT_EQ(lineas.size(), 73) << "72 lines, each ended by CR LF";
    EXPECT_TRUE(hoja.endsWith("\r\n"));
    // Columns matter because the paper already carries the form: 15 blanks, 7 letters and 13
    // blanks put the code at column 36. The ñ is byte A4, as in DOS code page 850, whereas the
    // exported file has Ñ as D1.
    EXPECT_EQ(lineas[5], QByteArray(15, ' ') + "Logro\xA4o" + QByteArray(13, ' ') + "26600\r");
    EXPECT_EQ(lineas[30], QByteArray(49, ' ') + "1500\r");
    EXPECT_EQ(lineas[44], QByteArray(70, ' ') + "285\r");
    EXPECT_EQ(lineas[57], QByteArray(55, ' ') + " 285 \r");
    EXPECT_FALSE(hoja.contains('\f'));
    EXPECT_TRUE(data::BuscaFila(data::RsMODEL115, QStringLiteral("MO115NUM"), {QStringLiteral("00001"), QStringLiteral("1T")}))
        << "printing stores the return first";

    // Another printer from the menu: its port is not set up, and that is said.
    w->ClicImprimir("Almacén");
    EXPECT_EQ(report::ImpresoraActual(), "Almacén");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].titulo, "KESTRELON TORVEX 3.- Impresión modelo 115");
    EXPECT_EQ(guion.Peticiones()[0].texto, QStringLiteral("HA SELECCIONADO IMPRESION EN PAPEL\rTORVEX ha instalado su "
                                                          "impresora predeterminada en:\rImpresora: Almacén\r"));
    // Only Oficina has settings, so Almacén ends up at LPT1, which leads to no file, and the
    // message names that port.
    w->ClicImprimir("Imprimir");
    ASSERT_EQ(guion.Peticiones().size(), 2);
    EXPECT_TRUE(guion.Peticiones()[1].texto.contains("El puerto LPT1 de la impresora no está configurado"));

    // A return that cannot be stored is not printed.
    QFile::remove(puerto);
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    w->Caja("Text2")->setText(QStringLiteral("mil"));
    w->CmdImprimir();
    ASSERT_EQ(guion.Peticiones().size(), 3);
    EXPECT_TRUE(guion.Peticiones()[2].texto.contains("no se ha grabado")) << qPrintable(guion.Peticiones()[2].texto);
    EXPECT_FALSE(QFile::exists(puerto));
}

TEST_F(VentanaM115, ElFicheroParaElProgramaDeLaAgencia)
{
    // A stand-in for the form program that records its arguments.
    const QString registro = QDir(test::freshDir("mipf32")).filePath(QStringLiteral("argumentos.txt"));
    const QString programa = QFileInfo(registro).absolutePath() + QStringLiteral("/mipf32");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each argument gets a line of its own. The list is written under a temporary name and
        // renamed once finished, so the waiting side cannot read half of it.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + registro.toUtf8() + ".tmp\"\nmv \""
                + registro.toUtf8() + ".tmp\" \"" + registro.toUtf8() + "\"\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ajuste(data::ClaveAjustesInstalacion, FormularioHacienda::AjustePrograma, programa);

    // The program runs apart from the test, so this waits up to 200 × 25 ms = 5 s. Removing the
    // list after reading makes the next call wait for its own run. If no list appears, the result
    // is empty and the comparison fails.
    const auto espera = [&registro] {
        for (int i = 0; i < 200 && !QFile::exists(registro); ++i)
            QTest::qWait(25);
        QFile f(registro);
        const QByteArray leido = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QFile::remove(registro);
        return leido;
    };
    const QByteArray b4(4, ' '), b13(13, ' '), b16(16, ' '), b100(100, ' '), b350(350, ' ');

    auto w = abre();
    w->ClicOpciones("Blanco");
    escribe(*w, "Text10", "Pedro");
    w->Caja("Text12")->setText(QString());
    w->ClicImprimir("Imprimir");
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_FALSE(QFile::exists(puerto)) << "nothing goes to the printer's port";
    // Fields have fixed widths: 30 for the company name, 17 for the street and 15 for the
    // province, the limits the boxes keep to. Amounts are cents in 13 digits, so 1.500,00 becomes
    // 0000000150000. The date is the 20th of the month after the quarter.
    EXPECT_EQ(lee(RutaEnPrograma(QStringLiteral("MOD115.AEA"))),
              "11501  26600B26123456" + b4 + "ALQUILERES LOGRO\xD1O, S.L.      PEDRO          CLPORTALES         "
              "    " "  " "  " "  " "941234567LOGRO\xD1O             LA RIOJA       26001" "2026" "1T" "000002"
              "0000000150000" "0000000028500" "0000000000000" "0000000028500" + b16 + b13 + b100 + "000000000" + b350
              + "X 0000000028500" + QByteArray(20, ' ') + "20ABRIL     2026\r\n");
    EXPECT_EQ(caja(*w, "Text12"), "0,00") << "the export leaves its amounts in sight";
    EXPECT_EQ(espera(), "/E:MOD115.AEA\n/I:\"Oficina\"\n");

    // Direct debit needs the account of a bank.
    w->ClicOpciones("Cuenta");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].texto,
              "No existen datos bancarios para esta empresa, TORVEX no puede seleccionar adeudo en cuenta. La cuenta de "
              "la entidad se da en Archivo → Datos financieros → Entidades bancarias.");
    // Without an account the choice is refused and cash stays ticked; the same click works once
    // EligeEntidad has named the bank.
    EXPECT_FALSE(w->PopOpciones()->Tools("Cuenta")->Checked());
    EXPECT_TRUE(w->PopOpciones()->Tools("Efectivo")->Checked());
    w->EligeEntidad(QStringLiteral("0001"));
    w->ClicOpciones("Cuenta");
    EXPECT_TRUE(w->PopOpciones()->Tools("Cuenta")->Checked());
    EXPECT_FALSE(w->PopOpciones()->Tools("Efectivo")->Checked());
    w->ClicOpciones("Adicional");

    // The fourth quarter, complementary, its deduction above the withholding.
    QComboBox *periodos = w->Menu()->Tools("Combo1")->combo();
    periodos->setCurrentIndex(3);
    emit periodos->activated(3);
    QTest::mouseClick(w->Check3(), Qt::LeftButton, {}, QPoint(5, w->Check3()->height() / 2));
    escribe(*w, "Text11", "1150000012345");
    // The fourth quarter has no rents, so the result is 0 - 60 = -60,00.
    escribe(*w, "Text12", "60");
    w->Caja("Text69")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(caja(*w, "Text7"), "-60,00");
    w->ClicImprimir("Imprimir");
    EXPECT_EQ(guion.Peticiones().size(), 1) << qPrintable(guion.Peticiones().last().texto);
    // The sign N takes the first of the 13 places of a negative result, leaving 12 digits; the
    // amount after the X carries no sign. For direct debit the X moves to the second place and the
    // 20 blanks become the account, 4 + 4 + 2 + 10 digits. The date passes into January 2027.
    EXPECT_EQ(lee(RutaEnPrograma(QStringLiteral("MOD115.AEA"))),
              "11501  26600B26123456" + b4 + "ALQUILERES LOGRO\xD1O, S.L.      PEDRO          CLPORTALES         "
              "    " "  " "  " "  " "941234567LOGRO\xD1O             LA RIOJA       26001" "2026" "4T" "000000"
              "0000000000000" "0000000000000" "0000000006000" "N000000006000" + b16 + "1150000012345" + b100
              + "000000000" + b350 + " X0000000006000" "2037" "0070" "45" "0200051332" "20ENERO     2027\r\n");
    // The Adicional option shows up as the third argument, /C:S.
    EXPECT_EQ(espera(), "/E:MOD115.AEA\n/I:\"Oficina\"\n/C:S\n");
}

} // namespace
