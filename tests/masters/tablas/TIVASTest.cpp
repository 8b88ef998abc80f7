/*
 * Exercises the window that edits tax rates, where ten rows of boxes serve two modes over the one
 * table IVATAB: mode 1 edits codes 1 to 10 (VAT) and mode 2 codes 11 to 20 (withholdings). The
 * mode is session state, chosen before the window is built. Rates reach the table when the window
 * is left, not box by box, so the tests fill boxes, leave, and then look at the table. If a rate
 * is refused on leaving, a second question offers to go without storing, which is why answers are
 * often queued in pairs.
 */
#include "masters/marco/PruebaMaestro.h"

#include "data/empresa/TiposIva.h"
#include "masters/tablas/TIVAS.h"
#include "platform/core/Sesion.h"
#include "session/mando/ValoresMando.h"
#include "support/TestEnv.h"

#include <QClipboard>
#include <QFrame>
#include <QLabel>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class Tipos : public test::PruebaMaestro
{
protected:
    // The separators are fixed before a window opens because both directions depend on them: "5,2"
    // is read as 5.2, and 21 is shown as "21,00".
    void SetUp() override
    {
        PruebaMaestro::SetUp();
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
    }
    std::unique_ptr<TIVAS> abreEnModo(int modo)
    {
        // The mode travels through shared session state and not as an argument, so it must be set
        // before abre builds the window.
        session::mando().ModoTiposImpuesto = modo;
        return abre<TIVAS>();
    }
    // The stored values of one row, copied out of the table. TIVAS::Fila is another type: it holds
    // the boxes of a row on screen.
    struct Fila {
        QString desc;
        double tipo, recargo;
        QString clave;
    };
    static std::optional<Fila> fila(const char *codigo)
    {
        // Index first, then Seek, on the recordset shared through data::RsIVATAB: the call moves
        // its current record. An absent code gives nullopt, which lets a test tell a missing row
        // from one holding zeros.
        data::RsIVATAB->setIndex("INDIVA");
        data::RsIVATAB->Seek("=", {codigo});
        if (data::RsIVATAB->noMatch())
            return std::nullopt;
        return Fila{data::RsIVATAB->value("DescIVA").toString(), data::RsIVATAB->value("TipoIVA").toDouble(),
                    data::RsIVATAB->value("RecaIVA").toDouble(), data::RsIVATAB->value("AdonIVA").toString()};
    }
    static void enter(QLineEdit *c)
    {
        // Enter moves the focus through a posted event, so the queue is run before the caller
        // looks at the box.
        QTest::keyClick(c, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(Tipos, LosTiposDeIvaSeEscribenAlSalirYSeMuestranConDosDecimales)
{
    {
        auto v = abreEnModo(1);
        EXPECT_EQ(v->PanelTitulo()->text(), "   Tipos de IVA/IGIC Vigentes");
        // isVisibleTo asks whether the panel would show within its window, so hiding by mode is
        // judged apart from the window's own state.
        EXPECT_TRUE(v->findChild<QFrame *>("Panel3D11")->isVisibleTo(v.get()));
        EXPECT_FALSE(v->findChild<QFrame *>("SSPanel1")->isVisibleTo(v.get()));
        const TIVAS::Fila &general = v->Filas(0);
        // Object names do not follow the reading order: in the first row the description is Text2
        // and the rate Text1. Going through Filas() keeps the other tests free of that numbering.
        EXPECT_EQ(general.descripcion->objectName(), "Text2");
        EXPECT_EQ(general.tipo->objectName(), "Text1");
        EXPECT_EQ(v->Filas(9).tipo->objectName(), "Text29");
        EXPECT_EQ(v->Filas(9).recargo->objectName(), "Text30");
        general.descripcion->setText("General");
        const struct {
            QLineEdit *caja;
            // A typed 0 becomes "0,00" on leaving the box, yet the same stored 0 comes back as an
            // empty box when the window is opened again.
            const char *escrito, *mostrado;
        } numeros[] = {{general.tipo, "21", "21,00"}, {general.recargo, "5,2", "5,20"}, {v->Filas(1).tipo, "0", "0,00"},
                       {v->Filas(2).tipo, "7", "7,00"}};
        for (const auto &n : numeros) {
            n.caja->setFocus();
            QTest::keyClicks(n.caja, n.escrito);
            enter(n.caja);
            EXPECT_EQ(n.caja->text(), n.mostrado);
        }
        general.clave->setText("1");
        v->grab().save(test::artifactDir() + "/TIVAS.png");
        // Leaving writes all ten rows of the mode, including those never touched, and so creates
        // the codes that were missing.
        alt(*v, Qt::Key_S);
        EXPECT_FALSE(v->isVisible());
    }
    // Every row of the mode is there now, and none of the other mode.
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(fila(QByteArray::number(i).constData())) << i;
    EXPECT_FALSE(fila("11"));
    EXPECT_EQ(fila("1")->tipo, 21);
    EXPECT_EQ(fila("1")->recargo, 5.2);
    EXPECT_EQ(fila("1")->clave, "1");

    auto v = abreEnModo(1);
    EXPECT_EQ(v->Filas(0).descripcion->text(), "General");
    EXPECT_EQ(v->Filas(0).tipo->text(), "21,00");
    EXPECT_EQ(v->Filas(0).recargo->text(), "5,20");
    EXPECT_EQ(v->Filas(1).tipo->text(), "") << "a rate of 0 shows empty";
    EXPECT_EQ(v->Filas(2).tipo->text(), "7,00");
}

TEST_F(Tipos, EnModoIrpfSoloSeTocanLasFilasOnceAVeinte)
{
    // Code 11 is given a surcharge of 3 that the window should neither show nor change, and code 1
    // belongs to the other mode and must survive untouched.
    Anade(data::RsIVATAB, {{"CodiIVA", "1"}, {"DescIVA", "General"}, {"TipoIVA", 21}, {"RecaIVA", 5.2}});
    Anade(data::RsIVATAB, {{"CodiIVA", "11"}, {"DescIVA", "Profesionales"}, {"TipoIVA", 15}, {"RecaIVA", 3},
                           {"AdonIVA", "2"}});
    auto v = abreEnModo(2);
    EXPECT_EQ(v->PanelTitulo()->text(), "   Tipos de Irpf Vigentes");
    EXPECT_FALSE(v->findChild<QFrame *>("Panel3D11")->isVisibleTo(v.get()));
    // The first row on screen is code 11 here and code 1 in mode 1: the code is the row index plus
    // 11 or plus 1.
    EXPECT_EQ(v->Filas(0).descripcion->text(), "Profesionales");
    EXPECT_EQ(v->Filas(0).tipo->text(), "15,00");
    EXPECT_EQ(v->Filas(0).recargo->text(), "") << "no surcharge in this mode";
    EXPECT_EQ(v->Filas(0).clave->text(), "2");
    v->Filas(0).tipo->setText("19");
    v->Filas(0).recargo->setText("9"); // discarded
    lateral(*v, "AYUDA");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\torv11ly.htm");
    lateral(*v, "SALIR");
    EXPECT_EQ(fila("11")->tipo, 19);
    // Still the 3 stored at the start: neither the 9 put in the box nor a 0 has replaced it.
    EXPECT_EQ(fila("11")->recargo, 3);
    EXPECT_EQ(fila("1")->tipo, 21) << "the VAT rows stay as they were";
    EXPECT_EQ(fila("1")->desc, "General");
    EXPECT_TRUE(fila("20"));
}

// A withholding's row keeps no surcharge: in that mode its "% RE" box takes
// no typing, and Tab goes from the rate to the key; a VAT row's takes it.
TEST_F(Tipos, EnModoIrpfLaCasillaDeRecargoNoTomaLoQueSeTeclea)
{
    for (const int modo : {1, 2}) {
        SCOPED_TRACE(modo);
        auto v = abreEnModo(modo);
        // QApplication::focusWidget() answers only for the active window, so the window is
        // activated before Tab is tried.
        QApplication::setActiveWindow(v.get());
        const TIVAS::Fila &f = v->Filas(0);
        f.tipo->setFocus();
        QTest::keyClick(f.tipo, Qt::Key_Tab);
        QApplication::processEvents();
        // Qt's Tab skips disabled boxes, so in mode 2 it lands on the key.
        EXPECT_EQ(QApplication::focusWidget(), modo == 1 ? f.recargo : f.clave);
        QTest::keyClicks(f.recargo, QStringLiteral("4"));
        EXPECT_EQ(f.recargo->text(), modo == 1 ? "4" : "");
        EXPECT_EQ(f.recargo->isEnabled(), modo == 1);
        if (modo == 2)
            v->grab().save(test::artifactDir() + "/TIVAS-IRPF.png");
    }
}

TEST_F(Tipos, UnTipoQueNoEsNumeroNoSeGrabaNiSePierdeSinAviso)
{
    auto v = abreEnModo(1);
    v->Filas(3).tipo->setFocus();
    QTest::keyClicks(v->Filas(3).tipo, "veinte");
    // OK closes the notice about the rate, and No to leaving without storing keeps the window
    // open.
    dialogos.Responde(ui::vbOK).Responde(ui::vbNo);
    alt(*v, Qt::Key_S);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(dialogos.Peticiones()[0].texto,
              "«veinte» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.");
    EXPECT_EQ(QApplication::focusWidget(), v->Filas(3).tipo);
    EXPECT_EQ(dialogos.Ultima().texto, "Los tipos no se han grabado. ¿Desea realmente salir sin grabarlos?");
    // One bad rate holds back the whole set: not even the nine good rows are written.
    EXPECT_EQ(data::RsIVATAB->recordCount(), 0);
    // Yes closes the window this time, but it gives up the rates; the table stays empty.
    dialogos.Responde(ui::vbOK).Responde(ui::vbYes);
    alt(*v, Qt::Key_S);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(data::RsIVATAB->recordCount(), 0);
}

// A rate or a surcharge past 0 to 100 % that the user did not type (another
// program stored it so) is refused as the window is left, naming it, with
// the focus on its box, and nothing is stored; the window stays unless the
// user leaves it without the rates.
TEST_F(Tipos, UnTipoFueraDeCeroACienNoSeGraba)
{
    const struct {
        // The row index starts at 0 and the notice counts from 1: index 6 is "fila 7". In mode 2
        // the notice also names the row on screen, so index 4 is "fila 5" although its code is 15.
        int modo, fila;
        bool recargo;
        const char *tecleado, *aviso;
    } casos[] = {
        {1, 6, false, "1000", "El tipo de la fila 7, 1000, no está entre 0 y 100 %: corríjalo antes de salir."},
        {1, 0, false, "-4", "El tipo de la fila 1, -4, no está entre 0 y 100 %: corríjalo antes de salir."},
        {1, 2, true, "100,5", "El recargo de la fila 3, 100,5, no está entre 0 y 100 %: corríjalo antes de salir."},
        {2, 4, false, "150", "El tipo de la fila 5, 150, no está entre 0 y 100 %: corríjalo antes de salir."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aviso);
        auto v = abreEnModo(c.modo);
        QLineEdit *caja = c.recargo ? v->Filas(c.fila).recargo : v->Filas(c.fila).tipo;
        caja->setText(QString::fromLatin1(c.tecleado));
        // Drops the requests recorded so far, so that the count of two and the first text belong
        // to this attempt alone.
        dialogos.Limpia();
        dialogos.Responde(ui::vbOK).Responde(ui::vbNo);
        alt(*v, Qt::Key_S);
        EXPECT_TRUE(v->isVisible());
        ASSERT_EQ(dialogos.Peticiones().size(), 2);
        EXPECT_EQ(dialogos.Peticiones()[0].texto, QString::fromUtf8(c.aviso));
        EXPECT_EQ(dialogos.Ultima().texto, "Los tipos no se han grabado. ¿Desea realmente salir sin grabarlos?");
        EXPECT_TRUE(caja->hasFocus());
        EXPECT_EQ(data::RsIVATAB->recordCount(), 0);
        // 100 itself is a rate.
        caja->setText(QStringLiteral("100"));
        dialogos.Limpia();
        alt(*v, Qt::Key_S);
        EXPECT_FALSE(v->isVisible());
        EXPECT_TRUE(dialogos.Peticiones().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
        // The code follows from mode and row: row 2 in mode 1 is "3", row 4 in mode 2 is "15". The
        // temporary QByteArray lives until the call ends, so the pointer passed on stays valid.
        const auto f = fila(c.modo == 1 ? QByteArray::number(c.fila + 1).constData()
                                        : QByteArray::number(c.fila + 11).constData());
        ASSERT_TRUE(f);
        EXPECT_EQ(c.recargo ? f->recargo : f->tipo, 100.0);
        // The accepted 100 left ten rows behind; the next case expects an empty table after its
        // refusal.
        data::BaseTiposIva->Execute(QStringLiteral("DELETE FROM IVATAB"));
    }
}

// The thousands point typed into a rate types the decimal comma, key by key;
// a "1.5" pasted is read as it came, a thousands point out of place, and is
// refused naming it, leaving the window or not, with the typing and the
// focus kept and nothing stored.
TEST_F(Tipos, ElPuntoTecleadoEsLaComaYUnoPegadoSeRechaza)
{
    const QString rechazo =
        QStringLiteral("«1.5» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.");
    {
        auto v = abreEnModo(1);
        QLineEdit *general = v->Filas(0).tipo;
        general->setFocus();
        QTest::keyClicks(general, "21.5");
        EXPECT_EQ(general->text(), "21,5");
        QLineEdit *reducido = v->Filas(1).tipo;
        reducido->setFocus();
        // Pasting skips the key-by-key change from point to comma, so the text arrives as "1.5".
        QApplication::clipboard()->setText(QStringLiteral("1.5"));
        QTest::keyClick(reducido, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(reducido->text(), "1.5");
        dialogos.Responde(ui::vbOK);
        QTest::keyClick(reducido, Qt::Key_Tab);
        EXPECT_EQ(dialogos.Ultima().texto, rechazo);
        EXPECT_EQ(QApplication::focusWidget(), reducido);
        // Leaving the window judges it again: nothing is stored.
        dialogos.Responde(ui::vbOK).Responde(ui::vbNo);
        alt(*v, Qt::Key_S);
        EXPECT_TRUE(v->isVisible());
        // The first message came from the Tab above; skipping it leaves the two raised by Alt+S.
        EXPECT_EQ(dialogos.Mensajes().mid(1),
                  (QStringList{rechazo, "Los tipos no se han grabado. ¿Desea realmente salir sin grabarlos?"}));
        EXPECT_EQ(data::RsIVATAB->recordCount(), 0);
        EXPECT_EQ(reducido->text(), "1.5");
        // Typed over, the point is the comma again.
        reducido->selectAll();
        QTest::keyClicks(reducido, "10.5");
        dialogos.Limpia();
        alt(*v, Qt::Key_S);
        EXPECT_FALSE(v->isVisible());
        EXPECT_TRUE(dialogos.Peticiones().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
        // The clipboard is shared by the whole process, so the pasted text is not left for later
        // tests.
        QApplication::clipboard()->clear();
    }
    ASSERT_TRUE(fila("1"));
    EXPECT_EQ(fila("1")->tipo, 21.5);
    EXPECT_EQ(fila("2")->tipo, 10.5);
    auto v = abreEnModo(1);
    EXPECT_EQ(v->Filas(0).tipo->text(), "21,50");
    EXPECT_EQ(v->Filas(1).tipo->text(), "10,50");
}

TEST_F(Tipos, LaVentanaDiceDondeVaElRecargoYQuienLoPaga)
{
    {
        auto v = abreEnModo(1);
        auto *aviso = v->findChild<QLabel *>("lblRecargo");
        ASSERT_NE(aviso, nullptr);
        EXPECT_TRUE(aviso->isVisibleTo(v.get()));
        // The surcharge of a type sits three rows further down: type 1 in row 4, type 2 in row 5,
        // type 3 in row 6.
        EXPECT_EQ(aviso->text(), "Recargo de equivalencia: el de los tipos 1, 2 y 3 va en las filas 4, 5 y 6, con el "
                                 "mismo % IVA. Solo lo pagan los clientes en régimen «4 - Recargo» y los proveedores "
                                 "con el tipo 4, 5 o 6.");
        const std::pair<int, const char *> avisos[] = {
            {0, "El recargo del tipo 1 se escribe en la fila 4: aquí no se cobra."},
            {2, "El recargo del tipo 3 se escribe en la fila 6: aquí no se cobra."},
            {3, "Recargo de equivalencia del tipo 1, para clientes y proveedores en régimen de recargo."},
            {5, "Recargo de equivalencia del tipo 3, para clientes y proveedores en régimen de recargo."},
            {6, "Solo lo pagan los proveedores que tienen este tipo como suyo."},
        };
        // Within this loop fila is the row index from the pair and hides the method of that name.
        // Index 0 is type 1, whose tip points to row 4, which is index 3.
        for (const auto &[fila, texto] : avisos)
            EXPECT_EQ(v->Filas(fila).recargo->toolTip(), QString::fromUtf8(texto)) << fila;
        v->grab().save(test::artifactDir() + "/TIVAS_recargo.png");
    }
    auto v = abreEnModo(2);
    EXPECT_FALSE(v->findChild<QLabel *>("lblRecargo")->isVisibleTo(v.get())) << "withholdings carry no surcharge";
    EXPECT_TRUE(v->Filas(0).recargo->toolTip().isEmpty());
}

} // namespace
