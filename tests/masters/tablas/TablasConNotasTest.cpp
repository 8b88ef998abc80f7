// Zones and languages: a code, a name and notes.
#include "masters/marco/PruebaMaestro.h"

#include "data/maestros/Clientes.h"
#include "data/sesion/Idiomas.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/tablas/IDIOM.h"
#include "masters/tablas/Zonas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "support/Espera.h"

#include <QPlainTextEdit>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Both windows name their boxes alike, Text1 for the code, Text2 for the name and Text3 for the
// notes, so the helpers take a plain QWidget and serve either.
class TablasConNotas : public test::PruebaMaestro
{
protected:
    static QLineEdit *caja(QWidget &v, const char *n) { return v.findChild<QLineEdit *>(n); }
    static QPlainTextEdit *notas(QWidget &v) { return v.findChild<QPlainTextEdit *>("Text3"); }
    static void enter(QWidget *w)
    {
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents(); // the posted Tab
    }
};

TEST_F(TablasConNotas, LaZonaSeGrabaSeLeeYSeBorraPreguntando)
{
    auto v = abre<Zonas>();
    caja(*v, "Text1")->setFocus();
    QTest::keyClicks(caja(*v, "Text1"), "25");
    enter(caja(*v, "Text1"));
    // Zone codes are zero-filled to ten digits, so 25 is stored and looked up as 0000000025.
    EXPECT_EQ(caja(*v, "Text1")->text(), "0000000025");
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    QTest::keyClicks(caja(*v, "Text2"), "Norte");
    enter(caja(*v, "Text2"));
    ASSERT_TRUE(notas(*v)->hasFocus());
    QTest::keyClicks(notas(*v), "Reparto los lunes");
    enter(notas(*v)); // Enter leaves the notes: no line break
    EXPECT_EQ(notas(*v)->toPlainText(), "Reparto los lunes");
    alt(*v, Qt::Key_G);
    // A successful save empties the window and returns to the code, ready for the next zone; the
    // stored row has to be read from the table.
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_TRUE(caja(*v, "Text1")->hasFocus());
    const auto r = Zonas::Tabla().Lee("0000000025");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("ZONDESCRIPCION").toString(), "Norte");
    EXPECT_EQ(r->value("ZONampli").toString(), "Reparto los lunes");

    escribe(caja(*v, "Text1"), "25");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Norte");
    EXPECT_EQ(notas(*v)->toPlainText(), "Reparto los lunes");
    // Both answers are queued at once: the No is used by Alt+B and the Yes by the BORRAR button.
    // The zone stays on show after the No, so its code is not typed again.
    dialogos.Responde(ui::vbNo).Responde(ui::vbYes);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(Zonas::Tabla().Existe("0000000025"));
    EXPECT_EQ(dialogos.Ultima().texto, "Está a punto de eliminar la zona seleccionada. ¿Desea continuar?");
    EXPECT_EQ(dialogos.Ultima().botonPorDefecto, 2);
    lateral(*v, "BORRAR");
    EXPECT_FALSE(Zonas::Tabla().Existe("0000000025"));
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join('\n').toStdString();
}

TEST_F(TablasConNotas, LoQueNoSePuedeGrabarSeDiceYSeQuedaEnLaVentana)
{
    // Zone 0000000001, ZONA GENERAL, is already in the table without being added here; this
    // customer is what ties it down.
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000099"}, {"CliNombre", "Ana"}, {"ZonaCodigo", "0000000001"}});
    auto v = abre<Zonas>();
    // Another zone's name.
    escribe(caja(*v, "Text1"), "26");
    // Names are compared without regard to case: "zona general" clashes with ZONA GENERAL.
    QTest::keyClicks(caja(*v, "Text2"), "zona general");
    alt(*v, Qt::Key_G);
    EXPECT_FALSE(Zonas::Tabla().Existe("0000000026"));
    EXPECT_EQ(dialogos.Ultima().texto, "La zona 0000000001 ya tiene ese nombre: dos zonas no pueden llamarse igual.");
    EXPECT_EQ(caja(*v, "Text1")->text(), "0000000026");
    EXPECT_EQ(caja(*v, "Text2")->text(), "zona general");

    // A name past its 35 characters: the key is refused and the limit told.
    caja(*v, "Text2")->clear();
    QTest::keyClicks(caja(*v, "Text2"), QString(36, u'x'));
    EXPECT_EQ(caja(*v, "Text2")->text(), QString(35, u'x'));
    EXPECT_EQ(dialogos.Ultima().texto, "El campo «Nombre» admite como máximo 35 caracteres.");

    // No code: nothing is stored, and Save says why.
    lateral(*v, "NUEVA");
    QTest::keyClicks(caja(*v, "Text2"), "Sin codigo");
    EXPECT_TRUE(caja(*v, "Text1")->hasFocus()) << "the name waits for a code";
    alt(*v, Qt::Key_G);
    EXPECT_EQ(dialogos.Ultima().texto, "Escriba el código de la zona antes de grabar.");
    EXPECT_FALSE(Zonas::Tabla().Existe(""));

    // A zone with customers stays.
    escribe(caja(*v, "Text1"), "1");
    // The count taken before tells a refusal alone from a question followed by a refusal:
    // customers are looked for before asking.
    const qsizetype antes = dialogos.Peticiones().size();
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(Zonas::Tabla().Existe("0000000001"));
    EXPECT_EQ(dialogos.Ultima().texto, "Hay clientes de esta zona: no se puede eliminar mientras los tenga.");
    EXPECT_EQ(dialogos.Peticiones().size(), antes + 1) << "nothing was asked";
}

TEST_F(TablasConNotas, UnaZonaBuscadaSigueEnPantallaAlVolverAlCodigo)
{
    auto v = abre<Zonas>();
    escribe(caja(*v, "Text1"), "7");
    QTest::keyClicks(caja(*v, "Text2"), "a medias");
    // The callback is handed over before the click, so that it is in place when the search opens.
    // The zone it picks replaces the unsaved "a medias".
    enLaBusqueda([](session::LISEM &d) { eligeFila(d, "ZONA GENERAL"); });
    v->findChild<QToolButton *>("Picture1")->click();
    // The focus checks below need the window active again once the search has closed.
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    EXPECT_EQ(caja(*v, "Text1")->text(), "0000000001");
    EXPECT_EQ(caja(*v, "Text2")->text(), "ZONA GENERAL");
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    // Coming back to the code keeps the zone on show. Here it takes a double click to clear the
    // window, whereas in the postal code window one press does it.
    caja(*v, "Text1")->setFocus();
    EXPECT_EQ(caja(*v, "Text2")->text(), "ZONA GENERAL");
    QTest::mouseDClick(caja(*v, "Text1"), Qt::LeftButton); // a double click starts afresh
    EXPECT_EQ(caja(*v, "Text2")->text(), "");

    // Closed without a choice: the window stays cleared.
    enLaBusqueda([](session::LISEM &d) { d.close(); });
    v->findChild<QToolButton *>("Picture1")->click();
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_EQ(caja(*v, "Text2")->text(), "");
}

TEST_F(TablasConNotas, ElIdiomaSeGuardaEnLaCarpetaDelProgramaYSeLista)
{
    auto v = abre<IDIOM>();
    // The description takes the focus before a code.
    caja(*v, "Text2")->setFocus();
    // The zones window sends the focus back to the code in this situation; this one lets the
    // description be entered first.
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    escribe(caja(*v, "Text1"), "7");
    // Language codes are filled to four digits, against ten for zones.
    EXPECT_EQ(caja(*v, "Text1")->text(), "0007");
    caja(*v, "Text2")->setText("Euskera");
    notas(*v)->setPlainText("Facturas bilingües");
    lateral(*v, "LISTADO"); // stores the language shown first
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].bases, QStringList{CarpetaPrograma() + "/idiomas.mdb"});
    EXPECT_EQ(listados[0].titulo, "Indice de Idiomas");
    EXPECT_TRUE(listados[0].plantilla.endsWith("/Informes/indice de idiomas.rpt"));
    // Alt+G was never pressed: the row is there because LISTADO stored it, and without that the
    // printed list would lack the language on screen.
    EXPECT_EQ(IDIOM::Tabla().Lee("0007")->value("IdiNotas").toString(), "Facturas bilingües");

    // A language the customer window added has no notes: none are shown.
    Anade(data::RsIdiomasTabla, {{"IdiCodigo", "ES"}, {"IdiDescrip", "Castellano"}});
    // Language 7 is loaded first so that the notes box holds text; loading one without notes must
    // then empty it, or the old notes could be saved under ES.
    escribe(caja(*v, "Text1"), "7");
    escribe(caja(*v, "Text1"), "es");
    // A code that is not a number is put in capitals and gets no zeros in front.
    EXPECT_EQ(caja(*v, "Text1")->text(), "ES");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Castellano");
    EXPECT_EQ(notas(*v)->toPlainText(), "");

    // With this customer the language is in use, so it stays even though Yes is queued; 0007 has
    // no customer and the same answer deletes it.
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000099"}, {"CliNombre", "Ana"}, {"CLICODIdioma", "ES"}});
    dialogos.Responde(ui::vbYes);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(IDIOM::Tabla().Existe("ES"));
    escribe(caja(*v, "Text1"), "7");
    dialogos.Responde(ui::vbYes);
    alt(*v, Qt::Key_B);
    EXPECT_FALSE(IDIOM::Tabla().Existe("0007"));
}

} // namespace
