/*
 * Drives the offers wizard through its own buttons, fields and menu, then checks what the offer
 * and article tables hold. The fixture seeds families and articles, and its helpers walk the first
 * steps, fire menu entries, and read back the grid or the stored rows. Answers to lookups and
 * message boxes are queued (enLaBusqueda, dialogos.Responde) before the click that opens them.
 * Offer codes are proposed in sequence from what is stored, so many expectations depend on the
 * order in which earlier offers were saved.
 */
#include "pos/comun/PruebaTPV.h"

#include "data/Filas.h"
#include "data/companias/Ofertas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Familias.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "pos/ofertas/AsisOfertas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QToolButton>

using namespace torvex;
using namespace torvex::pos;

namespace {

class OfertasPrueba : public test::PruebaTPV
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the rows below go into shared recordsets that this
        // class does not open itself.
        PruebaTPV::SetUp();
        test::Anade(data::RsFAMI, {{"FAMICODIGO", "0010"}, {"FAMIDESCRIPCION", "Lácteos"}});
        test::Anade(data::RsFAMI, {{"FAMICODIGO", "0020"}, {"FAMIDESCRIPCION", "Panadería"}});
        // Two articles share family 0010 and one is alone in 0020, so adding a family must bring
        // two rows or one, and adding an article before its family shows whether duplicates are
        // kept out.
        const char *articulos[][3] = {{"0000000001", "Leche entera", "0010"},
                                      {"0000000002", "Leche desnatada", "0010"},
                                      {"0000000003", "Pan de barra", "0020"}};
        for (const auto &a : articulos)
            test::Anade(data::RsArticulosTabla, {{"ArtCodigo", a[0]}, {"Descripcion", a[1]}, {"Familia", a[2]}});
    }

    // Fires the entry's action by its key, without opening the popup. The key goes through
    // fromUtf8 because names such as "AñadirArticulo" are not plain ASCII.
    static void menu(AsisOfertas &v, const char *herramienta)
    {
        v.Menu()->Tools(QString::fromUtf8(herramienta))->action()->trigger();
    }
    // Article codes in the grid's own order, which is the order they were added in. Row 0 is the
    // heading, so a grid with Rows() == 1 gives an empty list.
    static QStringList rejilla(const AsisOfertas &v)
    {
        QStringList filas;
        for (int f = 1; f < v.Grid1->Rows(); ++f)
            filas << v.Grid1->TextMatrix(f, 0);
        return filas;
    }
    // Reads the stored rows with a query of its own, not from the wizard, as
    // "code|description|family". The ORDER BY makes the result independent of the order of adding;
    // empty description and family give "0000000001||".
    static QStringList articulosGuardados(const char *oferta)
    {
        QStringList r;
        auto rs = data::BaseOfertas->OpenRecordset(
            "SELECT OfCodArticulo, OfArtiDescrip, OfArtiFamilia FROM ArticulosPorOferta WHERE OfCodigo = ? "
            "ORDER BY OfCodArticulo",
            dao::RecordsetType::Snapshot, {QString::fromLatin1(oferta)});
        for (; !rs->eof(); rs->MoveNext())
            r << rs->value(0).toString() + "|" + rs->value(1).toString() + "|" + rs->value(2).toString();
        return r;
    }
    // Moves the shared offers recordset to the row it finds. A missing offer gives the text "(no
    // existe)", so that a deleted offer can be told from one whose field is empty.
    static QVariant campo(const char *oferta, const char *nombre)
    {
        if (!data::BuscaFila(data::RsOfertasTabla, "OfertasIndex1", {QString::fromLatin1(oferta)}))
            return QStringLiteral("(no existe)");
        return data::RsOfertasTabla->value(nombre);
    }
    // Steps 1 and 2 of a new offer: the code proposed and the name typed.
    void nueva(AsisOfertas &v, const char *descripcion)
    {
        v.Option1[0]->click();
        v.cmdSiguiente->click();
        v.Text10->setText(QString::fromUtf8(descripcion));
        // Leaves the wizard with PasoActual() at 2, which is the third step because steps count
        // from 0. This click only advances when a name has been typed.
        v.cmdSiguiente->click();
    }
};

// One offer kind: what is typed into the wizard and what must be stored for it. The field tipo is
// at once the index into Opcion1 and TextCantidad, the expected OfTipo and, plus one, the offer's
// code.
struct Tipo {
    int tipo;
    const char *descripcion, *cantidad1, *cantidad2;
    int unidades;                 // kind 4: position of the unit list
    // Sets the controls of the period step. It runs between the Next click that enters that step
    // and the one that leaves it, and may leave everything as it opens.
    std::function<void(AsisOfertas &)> periodo;
    QStringList articulos;        // article and family codes added ("F:" a family)
    // Written out: what the offer row holds afterwards.
    double c1, c2;
    // Flags are stored as the texts "1" and "0". A null dia1 or dia2 means the column must hold no
    // value.
    const char *porFechas, *porDias, *dia1, *dia2, *porHoras, *inactiva;
    QStringList guardados;
};

// Saves one offer of each kind into an empty table and then reads each back in modify mode. The
// second loop depends on the first: it looks for the codes 0001 to 0005 that the first one stored.
TEST_F(OfertasPrueba, OfertasDeCadaTipoConSusArticulosIdaYVuelta)
{
    const QString leche1 = "0000000001|Leche entera|0010", leche2 = "0000000002|Leche desnatada|0010",
                  pan = "0000000003|Pan de barra|0020";
    // Quantities are typed with a decimal comma and stored as numbers, "2,5" as 2.5. The first
    // case adds article 0000000001 and then its whole family 0010, followed by 0020, and expects
    // three rows, not four: the article already there is not added again.
    const Tipo tipos[] = {
        {0, "Precio fijo", "2,5", "", 0,
         [](AsisOfertas &v) {
             v.Check1->setChecked(true);
             v.Fecha1->setDate(QDate(2026, 7, 1));
             v.Fecha2->setDate(QDate(2026, 7, 31));
         },
         {"0000000001", "F:0010", "F:0020"}, 2.5, 0, "1", "0", nullptr, nullptr, "0", "0", {leche1, leche2, pan}},
        {1, "Rebaja fija", "0,3", "", 0,
         [](AsisOfertas &v) {
             v.Check2->setChecked(true);
             // The combo counts from 0 and the row from 1: positions 0 and 4, Monday and Friday,
             // are stored as "1" and "5".
             v.Dia1->setCurrentIndex(0);
             v.Dia2->setCurrentIndex(4);
         },
         {"0000000003"}, 0.3, 0, "0", "1", "1", "5", "0", "0", {pan}},
        {2, "Descuento", "15", "", 0,
         [](AsisOfertas &v) {
             v.Check3->setChecked(true);
             v.Hora1->setText(QStringLiteral("09:00"));
             v.Hora2->setText(QStringLiteral("13:30"));
         },
         {"F:0010"}, 15, 0, "0", "0", nullptr, nullptr, "1", "0", {leche1, leche2}},
        {3, "Tres por dos", "3", "2", 0, [](AsisOfertas &v) { v.CheckInactiva->setChecked(true); },
         {"0000000002"}, 3, 2, "0", "0", nullptr, nullptr, "0", "1", {leche2}},
        {4, "Regalo por ticket", "20", "", 2, [](AsisOfertas &) {}, {}, 20, 2, "0", "0", nullptr, nullptr, "0", "0",
         {}},
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.descripcion);
        // Pads to four digits, so kind 0 gives "0001" and kind 4 gives "0005". It matches the code
        // the wizard proposes only because the kinds are saved in ascending order, one offer each.
        const QString codigo = QStringLiteral("%1").arg(t.tipo + 1, 4, 10, QLatin1Char('0'));
        auto v = abre<AsisOfertas>();
        // Next stays disabled until an operation is chosen in the first step.
        EXPECT_FALSE(v->cmdSiguiente->isEnabled());
        nueva(*v, t.descripcion);
        EXPECT_EQ(v->Text9->text(), codigo);
        // An assertion that stops the test, because the controls used from here on belong to this
        // step.
        ASSERT_EQ(v->PasoActual(), 2);
        v->Opcion1[t.tipo]->click();
        v->TextCantidad[t.tipo]->setText(t.cantidad1);
        if (t.tipo == 3)
            v->Text3->setText(t.cantidad2);
        // The gift kind has no second quantity typed: the position chosen in the unit list is what
        // OfCantidad2 stores, here 2. The gift article comes from a lookup, which also fills in
        // its description.
        if (t.tipo == 4) {
            enLaBusqueda([](session::LISEM &d) { eligeCodigo(d, "0000000003"); });
            v->Picture4->click();
            EXPECT_EQ(v->Text5->text(), "Pan de barra");
            v->Combo1->setCurrentIndex(t.unidades);
        }
        v->cmdSiguiente->click();
        t.periodo(*v);
        v->cmdSiguiente->click();
        if (t.tipo == 4) {
            EXPECT_FALSE(v->isVisible()); // counted on the whole ticket: no articles step
        } else {
            EXPECT_EQ(v->cmdSiguiente->text(), "Finalizar");
            for (const QString &a : t.articulos) {
                const bool familia = a.startsWith("F:");
                // mid(2) drops the "F:" mark, so "F:0010" looks up family "0010". The code is
                // captured by value because the lambda is only queued here and runs when the menu
                // entry opens the lookup.
                enLaBusqueda([c = familia ? a.mid(2) : a](session::LISEM &d) { eligeCodigo(d, c); });
                menu(*v, familia ? "AñadirFamilia" : "AñadirArticulo");
            }
            v->cmdSiguiente->click();
            EXPECT_FALSE(v->isVisible());
        }
        // Kept in a named variable so that the bytes live through the checks below, whose helpers
        // take a plain char pointer.
        const QByteArray c = codigo.toLatin1();
        EXPECT_EQ(campo(c, "OfDescripcion"), t.descripcion);
        EXPECT_EQ(campo(c, "OfTipo"), QString::number(t.tipo));
        EXPECT_EQ(campo(c, "OfCantidad1"), t.c1);
        EXPECT_EQ(campo(c, "OfCantidad2"), t.c2);
        EXPECT_EQ(campo(c, "OfPorFechas"), t.porFechas);
        EXPECT_EQ(campo(c, "OfPorDias"), t.porDias);
        // An offer not limited by weekday must leave both day columns without a value; a "0" there
        // would fail.
        EXPECT_EQ(campo(c, "OfDia1"), t.dia1 ? QVariant(t.dia1) : QVariant());
        EXPECT_EQ(campo(c, "OfDia2"), t.dia2 ? QVariant(t.dia2) : QVariant());
        EXPECT_EQ(campo(c, "OfPorHoras"), t.porHoras);
        EXPECT_EQ(campo(c, "OfInactiva"), t.inactiva);
        EXPECT_EQ(articulosGuardados(c), t.guardados);
    }
    EXPECT_EQ(campo("0001", "OfFecha1").toDate(), QDate(2026, 7, 1));
    EXPECT_EQ(campo("0001", "OfFecha2").toDate(), QDate(2026, 7, 31));
    // The hour is stored as a date and time, so only its time part is compared.
    EXPECT_EQ(campo("0003", "OfHora2").toDateTime().time(), QTime(13, 30));
    EXPECT_EQ(campo("0005", "OfRegaloCodigo"), "0000000003");
    EXPECT_EQ(campo("0005", "OfRegaloDescripcion"), "Pan de barra");

    // Read back in modify mode, each through the offers lookup.
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.descripcion);
        const QString codigo = QStringLiteral("%1").arg(t.tipo + 1, 4, 10, QLatin1Char('0'));
        auto v = abre<AsisOfertas>();
        v->Option1[1]->click();
        v->cmdSiguiente->click();
        // In modify mode the picture for creating an offer is hidden; Picture2 opens the offers
        // lookup instead.
        EXPECT_TRUE(v->PictureNueva->isHidden());
        enLaBusqueda([codigo](session::LISEM &d) { eligeCodigo(d, codigo); });
        v->Picture2->click();
        EXPECT_EQ(v->Text10->text(), t.descripcion);
        EXPECT_TRUE(v->Opcion1[t.tipo]->isChecked());
        // The stored number has to come back in the form it was typed in: 2.5 shows as "2,5" and
        // 15 as "15", with no added decimals.
        EXPECT_EQ(v->TextCantidad[t.tipo]->text(), t.cantidad1);
        EXPECT_EQ(v->Check1->isChecked(), t.porFechas == QLatin1String("1"));
        EXPECT_EQ(v->Check2->isChecked(), t.porDias == QLatin1String("1"));
        EXPECT_EQ(v->Check3->isChecked(), t.porHoras == QLatin1String("1"));
        EXPECT_EQ(v->CheckInactiva->isChecked(), t.inactiva == QLatin1String("1"));
        EXPECT_EQ(rejilla(*v).size(), t.guardados.size());
        if (t.tipo == 1) {
            EXPECT_EQ(v->Dia1->currentText(), "Lunes");
            EXPECT_EQ(v->Dia2->currentText(), "Viernes");
        }
        if (t.tipo == 3) {
            EXPECT_EQ(v->Text3->text(), "2");
        }
        if (t.tipo == 4) {
            EXPECT_EQ(v->Combo1->currentIndex(), 2);
        }
        if (t.tipo == 0) {
            // Loading the offer leaves the wizard on its second step, so three clicks reach the
            // last one, with the article grid in the picture. A fourth would save.
            v->cmdSiguiente->click();
            v->cmdSiguiente->click();
            v->cmdSiguiente->click();
            EXPECT_TRUE(v->grab().save(test::artifactDir() + "/AsisOfertas.png"));
        }
    }
}

// The code shown is a proposal, not a reservation: a opens first and b saves first, both showing
// 0001. The later save must move to the next code, say so once, and leave the other offer and its
// articles alone.
TEST_F(OfertasPrueba, UnaOfertaNuevaNoPisaLaQueOtroPuestoGraboConElMismoCodigo)
{
    auto a = abre<AsisOfertas>();
    nueva(*a, "Mia");
    EXPECT_EQ(a->Text9->text(), "0001");
    // a gets a kind and a quantity of its own while b keeps what the wizard opens with, so the 10
    // found later under 0002 can only have come from a.
    a->Opcion1[2]->click();
    a->TextCantidad[2]->setText("10");
    a->cmdSiguiente->click();
    a->cmdSiguiente->click();
    enLaBusqueda([](session::LISEM &d) { eligeCodigo(d, "0000000001"); });
    menu(*a, "AñadirArticulo");

    // Meanwhile another workstation stores its own new offer: it is proposed the same code.
    {
        auto b = abre<AsisOfertas>();
        nueva(*b, "Suya");
        EXPECT_EQ(b->Text9->text(), "0001");
        b->cmdSiguiente->click();
        b->cmdSiguiente->click();
        enLaBusqueda([](session::LISEM &d) { eligeCodigo(d, "0000000003"); });
        menu(*b, "AñadirArticulo");
        b->cmdSiguiente->click();
        EXPECT_FALSE(b->isVisible());
    }
    QApplication::setActiveWindow(a.get());
    dialogos.Responde(ui::vbOK);
    a->cmdSiguiente->click();
    EXPECT_FALSE(a->isVisible());
    // The whole list is compared, so b's save must have raised no message and a's exactly one.
    EXPECT_EQ(dialogos.Mensajes(),
              QStringList{"Otro puesto ha grabado la oferta 0001 mientras tanto: esta oferta se ha grabado con el "
                          "código 0002."});
    EXPECT_EQ(campo("0001", "OfDescripcion"), "Suya");
    EXPECT_EQ(articulosGuardados("0001"), QStringList{"0000000003|Pan de barra|0020"});
    EXPECT_EQ(campo("0002", "OfDescripcion"), "Mia");
    EXPECT_EQ(campo("0002", "OfCantidad1"), 10.0);
    EXPECT_EQ(articulosGuardados("0002"), QStringList{"0000000001|Leche entera|0010"});

    // A code typed and read with Enter is that offer: saving changes it.
    auto c = abre<AsisOfertas>();
    c->Option1[0]->click();
    c->cmdSiguiente->click();
    // The field already holds the proposed code: without selecting it all, the "1" would be added
    // to that text instead of replacing it. Enter then pads it to "0001" and loads the offer,
    // although the wizard was started for a new one.
    c->Text9->setFocus();
    c->Text9->selectAll();
    QTest::keyClicks(c->Text9, "1");
    QTest::keyClick(c->Text9, Qt::Key_Return);
    EXPECT_EQ(c->Text9->text(), "0001");
    EXPECT_EQ(c->Text10->text(), "Suya");
    EXPECT_EQ(rejilla(*c), QStringList{"0000000003"});
    c->Text10->setText("Suya cambiada");
    // Three clicks go from the second step to the last, and the one after the loop saves. As the
    // offer was read first, the save updates 0001 rather than looking for a free code.
    for (int i = 0; i < 3; ++i)
        c->cmdSiguiente->click();
    c->cmdSiguiente->click();
    EXPECT_EQ(campo("0001", "OfDescripcion"), "Suya cambiada");
    EXPECT_EQ(articulosGuardados("0001"), QStringList{"0000000003|Pan de barra|0020"});
}

// Follows the step messages, the checks that hold a step back, and cancelling. The texts count
// steps from 1 and PasoActual() from 0, so "Paso 2 de 5" goes with a value of 1.
TEST_F(OfertasPrueba, PasosMensajesYCantidades)
{
    auto v = abre<AsisOfertas>();
    EXPECT_EQ(v->lblMensajePaso->text(), "Paso 1 de 5: Seleccione un tipo de operación para realizar");
    EXPECT_FALSE(v->cmdAtras->isEnabled());
    v->Option1[0]->click();
    v->cmdSiguiente->click();
    EXPECT_EQ(v->lblMensajePaso->text(), "Paso 2 de 5: Pulse sobre la imagen para crear una nueva oferta");
    dialogos.Responde(ui::vbOK);
    v->cmdSiguiente->click(); // no name
    EXPECT_EQ(v->PasoActual(), 1);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto, "Por favor, indique un nombre para la oferta");
    EXPECT_EQ(dialogos.Ultima().titulo, "KESTRELON TORVEX 3.- Faltan datos");
    v->Text10->setText("Prueba");
    v->cmdSiguiente->click();
    // A quantity that is not a number stops the step with the shared message.
    v->Opcion1[1]->click();
    // Only the chosen kind's quantity field is on show; the others are hidden.
    EXPECT_TRUE(v->TextCantidad[2]->isHidden());
    v->TextCantidad[1]->setFocus();
    QTest::keyClicks(v->TextCantidad[1], "1.5"); // the point types the decimal comma
    EXPECT_EQ(v->TextCantidad[1]->text(), "1,5");
    v->TextCantidad[1]->selectAll();
    // The field lets letters in; they are refused on leaving the step. The selection makes "uno"
    // replace the "1,5" typed before.
    QTest::keyClicks(v->TextCantidad[1], "uno");
    dialogos.Responde(ui::vbOK);
    v->cmdSiguiente->click();
    EXPECT_EQ(v->PasoActual(), 2);
    EXPECT_EQ(dialogos.Ultima().texto, "«uno» no es un importe: escriba una cifra sin signo de menos de "
                                       "1.000.000.000.000, con 2 decimales como mucho.");
    v->TextCantidad[1]->setText("1,5");
    v->cmdSiguiente->click();
    v->cmdSiguiente->click();
    EXPECT_EQ(v->cmdSiguiente->text(), "Finalizar");
    // Going back from the last step has to restore the button's text, since the same button both
    // advances and saves.
    v->cmdAtras->click();
    EXPECT_EQ(v->cmdSiguiente->text(), "Siguiente >>");
    v->cmdCancelar->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(data::RsOfertasTabla->recordCount(), 0); // cancelled: nothing written

    // With terminals open and changes refused, the final save writes nothing and the wizard closes.
    terminalAbierto("No Permitir");
    auto w = abre<AsisOfertas>();
    nueva(*w, "Con terminales");
    // Kind, quantity and period stay as they open. These two clicks reach the last step without
    // any question; the refusal comes with the third, which saves.
    w->cmdSiguiente->click();
    w->cmdSiguiente->click();
    dialogos.Responde(ui::vbOK);
    w->cmdSiguiente->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(data::RsOfertasTabla->recordCount(), 0);
}

// The offer row and its articles are stored together or not at all: one article that does not fit
// must also undo the change of name.
TEST_F(OfertasPrueba, UnArticuloQueNoCabeNoDejaLaOfertaAMedias)
{
    // The article row is seeded without description or family, which is why it is expected back as
    // "0000000001||" both after the failure and after the good save.
    test::Anade(data::RsOfertasTabla, {{"OfCodigo", "0001"}, {"OfDescripcion", "Antes"}});
    test::Anade(data::RsArticulosPorOferta, {{"OfCodigo", "0001"}, {"OfCodArticulo", "0000000001"}});
    auto v = abre<AsisOfertas>();
    v->Option1[1]->click();
    v->cmdSiguiente->click();
    enLaBusqueda([](session::LISEM &d) { eligeCodigo(d, "0001"); });
    v->Picture2->click();
    v->Text10->setText("Después");
    for (int i = 0; i < 3; ++i)
        v->cmdSiguiente->click();
    // Three rows are the heading and two articles. Writing the cell directly goes round the
    // lookup, which offers only existing articles, so the bad code is first met when saving.
    v->Grid1->setRows(3);
    v->Grid1->setTextMatrix(2, 0, "12345678901"); // one character more than the field holds
    dialogos.Responde(ui::vbOK);
    v->cmdSiguiente->click();
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    // Only the beginning is compared, because the cause of the failure follows it.
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("La oferta no se ha grabado: ")) << dialogos.Ultima().texto.toStdString();
    // The wizard stays open on its last step with what was typed, so that the user can correct it
    // and save again.
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->cmdSiguiente->text(), "Finalizar");
    EXPECT_EQ(campo("0001", "OfDescripcion"), "Antes");
    EXPECT_EQ(articulosGuardados("0001"), QStringList{"0000000001||"});

    // Put right, the same wizard stores both.
    v->Grid1->setRows(2);
    v->cmdSiguiente->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(campo("0001", "OfDescripcion"), "Después");
    EXPECT_EQ(articulosGuardados("0001"), QStringList{"0000000001||"});
}

TEST_F(OfertasPrueba, ElMenuDeLaRejillaDeArticulos)
{
    auto v = abre<AsisOfertas>();
    nueva(*v, "Menu");
    v->cmdSiguiente->click();
    v->cmdSiguiente->click();
    // The second choice of the same article adds no row. Family 0010 then adds only 0000000001,
    // behind the article that was already there.
    for (const char *a : {"0000000002", "0000000002"}) {
        enLaBusqueda([a](session::LISEM &d) { eligeCodigo(d, a); });
        menu(*v, "AñadirArticulo");
    }
    enLaBusqueda([](session::LISEM &d) { eligeCodigo(d, "0010"); });
    menu(*v, "AñadirFamilia");
    EXPECT_EQ(rejilla(*v), (QStringList{"0000000002", "0000000001"}));
    enLaBusqueda([](session::LISEM &d) { d.close(); });
    menu(*v, "AñadirArticulo"); // closed without a choice: nothing
    EXPECT_EQ(rejilla(*v).size(), 2);

    // Column 3 holds the tick, "-1" for ticked and "0" for not. Row 1 is ticked by hand, so
    // inverting leaves only row 2 ticked, and removing takes 0000000001 away.
    v->Grid1->setTextMatrix(1, 3, "-1");
    menu(*v, "Invertir");
    EXPECT_EQ(v->Grid1->TextMatrix(1, 3), "0");
    EXPECT_EQ(v->Grid1->TextMatrix(2, 3), "-1");
    menu(*v, "QuitarArticulo");
    EXPECT_EQ(rejilla(*v), QStringList{"0000000002"});
    menu(*v, "Nada");
    menu(*v, "QuitarArticulo"); // nothing ticked: nothing goes
    EXPECT_EQ(rejilla(*v).size(), 1);
    menu(*v, "Todo");
    menu(*v, "QuitarArticulo");
    EXPECT_TRUE(rejilla(*v).isEmpty());
    // Removing every article leaves the heading row in place.
    EXPECT_EQ(v->Grid1->Rows(), 1);

    // Only the tick column can be edited.
    v->Grid1->Select(0, 0);
    // The grid was emptied above, so it needs a row below the heading before a cell there can be
    // selected.
    v->Grid1->setRows(2);
    v->Grid1->Select(1, 1);
    EXPECT_FALSE(v->Grid1->Editable());
    v->Grid1->Select(1, 3);
    EXPECT_TRUE(v->Grid1->Editable());

    // The right button shows the six entries.
    QStringList entradas;
    // Armed before the signal that opens the menu: it fires from the event loop while the popup is
    // open, notes the entries and closes it, so that the test does not wait on an open menu.
    QTimer::singleShot(0, [&entradas] {
        if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : m->actions())
                entradas << a->text();
            m->close();
        }
    });
    emit v->Grid1->MouseDown(Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // Lets the event loop run, so that the timer has fired before entradas is compared, even if
    // the signal returned at once.
    QTest::qWait(20);
    EXPECT_EQ(entradas, (QStringList{"Añadir &Articulo", "Añadir &Familia", "&Quitar Artículo", "Seleccionar Todo",
                                     "DesmarcarTodo", "&Invertir Selección"}));
}

// The order of the cases counts: those that must leave 0001 in place come before the one that
// deletes it. Offer 0002 is there to show that nothing else is deleted.
TEST_F(OfertasPrueba, EliminarUnaOferta)
{
    for (const char *c : {"0001", "0002"}) {
        test::Anade(data::RsOfertasTabla, {{"OfCodigo", c}, {"OfDescripcion", "Vieja"}});
        test::Anade(data::RsArticulosPorOferta, {{"OfCodigo", c}, {"OfCodArticulo", "0000000001"}});
    }
    // No and Cancel leave the wizard open. Yes with an empty code deletes nothing but still closes
    // it, and Yes with a code deletes the offer and its articles.
    const struct {
        const char *codigo;
        int respuesta;
        bool borrada, cerrada;
    } casos[] = {{"0001", ui::vbNo, false, false}, {"0001", ui::vbCancel, false, false}, {"", ui::vbYes, false, true},
                 {"0001", ui::vbYes, true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.respuesta));
        auto v = abre<AsisOfertas>();
        v->Option1[2]->click();
        EXPECT_EQ(v->cmdSiguiente->text(), "Eliminar");
        EXPECT_FALSE(v->A1->isHidden());
        v->A1->setText(c.codigo);
        // Clears the dialogs of the case before, so that Ultima() speaks of this one; the answer
        // is queued after that.
        dialogos.Limpia();
        dialogos.Responde(c.respuesta);
        v->cmdSiguiente->click();
        EXPECT_EQ(dialogos.Ultima().texto, "¿Está Usted seguro de eliminar la oferta seleccionada?");
        EXPECT_EQ(dialogos.Ultima().botones, ui::vbYesNoCancel);
        EXPECT_EQ(v->isVisible(), !c.cerrada);
        EXPECT_EQ(campo("0001", "OfDescripcion") == "(no existe)", c.borrada);
        EXPECT_EQ(articulosGuardados("0001").isEmpty(), c.borrada);
    }
    EXPECT_EQ(campo("0002", "OfDescripcion"), "Vieja");
    EXPECT_EQ(articulosGuardados("0002").size(), 1);
}

} // namespace
