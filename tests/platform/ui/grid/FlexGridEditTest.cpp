// Editing cells as a user does: typing, Enter, lists, buttons, check boxes.
#include "FlexGridTestSupport.h"

#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "support/Espera.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

using torvex::ui::FlexGrid;

namespace {

class GridEditing : public torvex::ui::test::ShownGrid {
protected:
    void SetUp() override
    {
        ShownGrid::SetUp();
        // Columns: 0 editable, 1 hidden, 2 not editable, 3 and 4 editable.
        grid.setFixedCols(0);
        grid.setCols(5);
        grid.setRows(3);
        grid.setEditable(true);
        grid.setColHidden(1, true);
        grid.setColEditable(2, false);
        grid.Select(1, 0);
        QObject::connect(&grid, &FlexGrid::AfterEdit, [this](int r, int c) { afterEdits << QStringLiteral("%1,%2").arg(r).arg(c); });
    }
    QComboBox *combo() { return qobject_cast<QComboBox *>(grid.editorWidget()); }
    std::pair<int, int> cell() const { return {grid.Row(), grid.Col()}; }
    QStringList afterEdits;
};

TEST_F(GridEditing, TypingAndEnterMovesToTheNextEditableCell)
{
    type("123");
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.EditText(), "123");
    key(Qt::Key_Return);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 0), "123");
    EXPECT_EQ(afterEdits, QStringList({"1,0"}));
    EXPECT_EQ(cell(), std::make_pair(1, 3)); // past the hidden and the locked column

    type("x");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), std::make_pair(1, 4));
    type("y");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), std::make_pair(2, 0)); // on to the next row
    EXPECT_EQ(grid.TextMatrix(1, 4), "y");
    grid.Select(2, 4);
    type("z");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), std::make_pair(1, 0)); // after the last row, back to the first
}

// A display without a window manager may leave a window without the
// activation and still send it the keyboard: the keys go to the widget that
// holds the window's focus, which after an edit, ended by Enter or Escape,
// is the grid again, so the next key typed still reaches a cell.
TEST(GridEnVentanaNoActiva, TrasEditarLaSiguienteTeclaLlegaALaRejilla)
{
    torvex::sesion().DecimalDelSistema = ",";
    QWidget pantalla;
    auto *grid = new FlexGrid(&pantalla);
    grid->setFixedCols(0);
    grid->setCols(2);
    grid->setRows(3);
    grid->setEditable(true);
    pantalla.resize(400, 200);
    pantalla.show();
    grid->setFocus();
    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(&otra));
    ASSERT_FALSE(pantalla.isActiveWindow());
    QWindow *ventana = pantalla.windowHandle();
    for (const Qt::Key fin : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(fin == Qt::Key_Return ? "Enter" : "Escape");
        grid->Select(1, 0);
        QTest::keyClick(ventana, '5');
        ASSERT_TRUE(grid->isEditing());
        QTest::keyClick(ventana, fin);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(pantalla.focusWidget(), grid);
        grid->Select(1, 0);
        QTest::keyClick(ventana, '8');
        EXPECT_TRUE(grid->isEditing()) << "the next key reached the grid";
        QTest::keyClick(ventana, Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, 0), "8");
    }
}

TEST_F(GridEditing, EnterStaysPutWhenNoOtherCellTakesInput)
{
    grid.setRows(2);
    grid.setColEditable(3, false);
    grid.setColEditable(4, false);
    type("7");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 0), "7");
    EXPECT_EQ(cell(), std::make_pair(1, 0));

    // A window that locks every cell as it is entered: one round, then back.
    QObject::connect(&grid, &FlexGrid::RowColChange, [this] { grid.setEditable(grid.Col() == 0 && grid.Row() == 1); });
    grid.setColEditable(4, true);
    EXPECT_FALSE(grid.AdvanceCell());
    EXPECT_EQ(cell(), std::make_pair(1, 0));
}

TEST_F(GridEditing, AdvanceAsksTheWindowCellByCell)
{
    // The window allows editing per cell when it is entered, as document grids do.
    QObject::connect(&grid, &FlexGrid::RowColChange, [this] { grid.setEditable(grid.Col() != 3); });
    type("1");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), std::make_pair(1, 4));
}

TEST_F(GridEditing, AWindowThatMovesInAfterEditKeepsItsMove)
{
    QObject::connect(&grid, &FlexGrid::AfterEdit, [this](int r, int) { grid.Select(r + 1, 0); });
    type("1");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), std::make_pair(2, 0));

    grid.setEnterAdvances(false);
    QObject::disconnect(&grid, &FlexGrid::AfterEdit, nullptr, nullptr);
    type("2");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), std::make_pair(2, 0));
    EXPECT_EQ(grid.TextMatrix(2, 0), "2");
}

TEST_F(GridEditing, ACancelledBeforeEditLeavesTheCellAsItWas)
{
    grid.setTextMatrix(1, 0, "antes");
    std::vector<std::pair<int, int>> asked;
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [&](int r, int c, bool &cancel) {
        asked.emplace_back(r, c);
        cancel = true;
    });
    type("9");
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 0), "antes");
    EXPECT_TRUE(afterEdits.isEmpty());
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.front(), std::make_pair(1, 0));
    EXPECT_EQ(cell(), std::make_pair(1, 0));
}

TEST_F(GridEditing, BeforeEditSetsTheEditorLimit)
{
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [this](int, int, bool &) { grid.setEditMaxLength(grid.Col() == 0 ? 3 : 0); });
    type("12345");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 0), "123");
    type("12345");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 3), "12345");
}

TEST_F(GridEditing, ValidateEditCanRefuseAndTheEditorStays)
{
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [this](int, int, bool &cancel) { cancel = grid.EditText() != "ok"; });
    type("mal");
    key(Qt::Key_Return);
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_TRUE(afterEdits.isEmpty());
    grid.setEditText("ok");
    key(Qt::Key_Return);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 0), "ok");
}

// An open editor whose number no key has touched yet, a box or a list that
// takes typed figures: a click puts the caret anywhere in "0,00", and the
// first character typed still replaces it; text cells, a key that edits
// first, and a text the program put there are written on as before.
TEST_F(GridEditing, TheFirstCharacterTypedReplacesTheNumberTheCellOpenedWith)
{
    torvex::sesion().DecimalDelSistema = ",";
    struct Caso {
        const char *como;
        std::function<void()> columna;
        std::function<void(QLineEdit *)> antes; // what the user does in the open editor first
        const char *queda;
    };
    const auto clic = [](QLineEdit *e) { QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(2, e->height() / 2)); };
    const Caso casos[] = {
        {"number format, a click at the start", [this] { grid.setColFormat(0, "#,##0.00"); }, clic, "69,08"},
        {"double type, a click at the start", [this] { grid.setColDataType(0, FlexGrid::TypeDouble); }, clic, "69,08"},
        {"number format, no click", [this] { grid.setColFormat(0, "#,##0.00"); }, [](QLineEdit *) {}, "69,08"},
        {"number format, Home first", [this] { grid.setColFormat(0, "#,##0.00"); },
         [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Home); }, "69,080,00"},
        {"text column, a click at the start", [] {}, clic, "69,080,00"},
        {"number format, a text the program set", [this] { grid.setColFormat(0, "#,##0.00"); },
         [this](QLineEdit *e) {
             grid.setEditText("0,00");
             e->setCursorPosition(0);
         },
         "69,080,00"},
        // A list of figures that also takes one typed, as a line's prices.
        {"number format, a list of figures", [this] {
             grid.setColFormat(0, "#,##0.00");
             grid.setColComboList(0, "|0,00|1,50");
         },
         [](QLineEdit *) {}, "69,08"},
        {"number format, a list of figures, End first", [this] {
             grid.setColFormat(0, "#,##0.00");
             grid.setColComboList(0, "|0,00|1,50");
         },
         [](QLineEdit *e) { QTest::keyClick(e->parentWidget(), Qt::Key_End); }, "0,0069,08"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        grid.setColFormat(0, QString());
        grid.setColComboList(0, QString());
        grid.setColDataType(0, FlexGrid::TypeGeneral);
        grid.setTextMatrix(1, 0, "0,00");
        grid.Select(1, 0);
        c.columna();
        ASSERT_TRUE(grid.EditCell());
        // Keys go where the editor takes them: a list's own box.
        QWidget *destino = grid.editorWidget();
        auto *e = qobject_cast<QLineEdit *>(destino);
        if (auto *lista = qobject_cast<QComboBox *>(destino))
            e = lista->lineEdit();
        ASSERT_NE(e, nullptr);
        c.antes(e);
        QTest::keyClicks(destino, "69,08");
        EXPECT_EQ(grid.EditText(), QString::fromUtf8(c.queda));
        grid.cancelEdit();
    }
}

// A column that shows its cells otherwise than it keeps them (here: the
// cell keeps tenths, the user reads and types units): the text shown and
// the text an edit opens with are the shown ones, an edit keeps its kept
// form, the data reads what is kept, and the fixed row is left alone.
TEST_F(GridEditing, AColumnViewShowsAndTakesBackItsOwnForm)
{
    grid.setFixedRows(1);
    grid.setTextMatrix(0, 3, "Units");
    grid.setColVista(3, {[](int, const QString &t) { return t.isEmpty() ? t : QString::number(t.toInt() / 10); },
                         [](int, const QString &t) { return t.isEmpty() ? t : QString::number(t.toInt() * 10); }});
    grid.setTextMatrix(1, 3, "70");
    EXPECT_EQ(grid.TextDisplay(1, 3), "7");
    EXPECT_EQ(grid.TextMatrix(1, 3), "70");
    EXPECT_EQ(grid.TextDisplay(0, 3), "Units");

    grid.Select(1, 3);
    ASSERT_TRUE(grid.EditCell());
    EXPECT_EQ(grid.EditText(), "7") << "the edit opens on what is shown";
    grid.setEditText("9");
    ASSERT_TRUE(grid.commitEdit());
    EXPECT_EQ(grid.TextMatrix(1, 3), "90");
    EXPECT_EQ(grid.TextDisplay(1, 3), "9");
    EXPECT_EQ(afterEdits, QStringList{"1,3"});

    // Other columns, and the column once its view goes, as they were.
    grid.setTextMatrix(1, 4, "70");
    EXPECT_EQ(grid.TextDisplay(1, 4), "70");
    grid.setColVista(3, {});
    EXPECT_EQ(grid.TextDisplay(1, 3), "90");
}

TEST_F(GridEditing, ANumberColumnRefusesWhatIsNotANumber)
{
    torvex::sesion().DecimalDelSistema = ",";
    torvex::sesion().MilesDelSistema = ".";
    torvex::ui::DialogosGuion guion;
    struct Caso {
        const char *como;
        std::function<void()> prepara;
        const char *texto;
        bool rechaza;
    };
    const Caso casos[] = {
        {"number mask, letters", [this] { grid.setColFormat(0, "##,##0.00"); }, "abc", true},
        {"number mask, a number", [this] { grid.setColFormat(0, "##,##0.00"); }, "1.234,5", false},
        {"number mask, empty", [this] { grid.setColFormat(0, "##,##0.00"); }, "", false},
        {"double type, letters", [this] { grid.setColDataType(0, FlexGrid::TypeDouble); }, "12x", true},
        {"free list of prices, letters", [this] { grid.setColFormat(0, "##.00"); grid.setColComboList(0, "|12,5|10"); }, "xyz", true},
        {"closed list, its choice", [this] { grid.setColFormat(0, "##.00"); grid.setColComboList(0, "#1;Uno|#2;Dos"); }, "Uno", false},
        {"date format, a date", [this] { grid.setColFormat(0, "dd/mm/yyyy"); }, "01/02/2026", false},
        {"no format, letters", [] {}, "abc", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        grid.setColFormat(0, QString());
        grid.setColDataType(0, FlexGrid::TypeGeneral);
        grid.setColComboList(0, QString());
        grid.setTextMatrix(1, 0, "antes");
        grid.Select(1, 0);
        c.prepara();
        guion.Limpia();
        if (c.rechaza)
            guion.Responde(torvex::ui::vbOK);
        grid.setFocus();
        key(Qt::Key_F2);
        grid.setEditText(QString::fromUtf8(c.texto));
        key(Qt::Key_Return);
        EXPECT_EQ(grid.isEditing(), c.rechaza);
        EXPECT_EQ(grid.TextMatrix(1, 0), c.rechaza ? QString("antes") : QString::fromUtf8(c.texto));
        EXPECT_EQ(guion.Peticiones().size(), c.rechaza ? 1 : 0);
        if (c.rechaza) {
            EXPECT_EQ(guion.Ultima().texto, QStringLiteral("«%1» no es un número: escriba una cifra o deje la casilla en "
                                                           "blanco.").arg(QString::fromUtf8(c.texto)));
            key(Qt::Key_Escape);
        }
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
}

TEST_F(GridEditing, EscapeDropsTheEdit)
{
    grid.setTextMatrix(1, 0, "igual");
    type("otro");
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 0), "igual");
    EXPECT_TRUE(afterEdits.isEmpty());
}

TEST_F(GridEditing, EditorKeysCanBeReplacedOrSwallowed)
{
    QObject::connect(&grid, &FlexGrid::KeyPressEdit, [](int, int, int &ascii) {
        if (ascii == '.')
            ascii = ','; // thousands key typed into an amount gives the decimal
        else if (ascii == 'z')
            ascii = 0;
    });
    int changes = 0;
    QObject::connect(&grid, &FlexGrid::ChangeEdit, [&] { ++changes; });
    type("1");
    type("2.z5");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 0), "12,5");
    EXPECT_GE(changes, 3);
}

TEST_F(GridEditing, LeavingTheCellWithTheMouseCommits)
{
    type("hecho");
    click(2, 3);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 0), "hecho");
    EXPECT_EQ(afterEdits, QStringList({"1,0"}));
    EXPECT_EQ(cell(), std::make_pair(2, 3));
}

TEST_F(GridEditing, AComboCellOffersItsListAndStoresTheChoice)
{
    grid.setColComboList(3, "#1;Uno|#2;Dos|#3;Tres");
    grid.setCol(3);
    key(Qt::Key_F2);
    ASSERT_NE(combo(), nullptr);
    ASSERT_EQ(combo()->count(), 3);
    EXPECT_EQ(combo()->itemText(0), "Uno");
    EXPECT_EQ(combo()->itemText(2), "Tres");
    EXPECT_FALSE(combo()->isEditable());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 3), "Dos");
    EXPECT_EQ(grid.CellData(1, 3).toString(), "2");
    EXPECT_EQ(grid.ComboIndex(), 1);
    EXPECT_EQ(grid.ComboData().toString(), "2");

    grid.setCol(3);
    key(Qt::Key_F2);
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(combo()->currentIndex(), 1); // reopened on the stored choice
    key(Qt::Key_Escape);
}

TEST_F(GridEditing, AChoiceFromTheDropDownEndsTheEdit)
{
    grid.setColComboList(4, "0001\tCentral|0002\tNorte");
    grid.setCol(4);
    QSignalSpy closeUps(&grid, &FlexGrid::ComboCloseUp);
    key(Qt::Key_F2);
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(combo()->model()->columnCount(), 2);
    combo()->setCurrentIndex(1);
    emit combo()->activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(closeUps.count(), 1);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 4), "0002"); // column 0 goes into the cell
    EXPECT_EQ(afterEdits, QStringList({"1,4"}));
}

TEST_F(GridEditing, ListFormsDecideWhatTheCellKeeps)
{
    const struct {
        QString list;
        QString typed; // empty: pick the second item with Down
        QString stored;
    } cases[] = {
        {"#1*1;A\tAlfa|#2;B\tBeta", "", "Beta"},
        {"|Contado|Giro", "Pagare", "Pagare"},
        {"|Contado|Giro", "", "Giro"},
        {"Contado|Giro", "g", "Giro"}, // typing picks by the first letter
    };
    for (const auto &c : cases) {
        grid.setTextMatrix(1, 3, "");
        grid.setColComboList(3, c.list);
        grid.Select(1, 3);
        if (c.typed.isEmpty()) {
            key(Qt::Key_F2);
            ASSERT_NE(combo(), nullptr);
            combo()->setCurrentIndex(0);
            key(Qt::Key_Down);
        } else {
            type(c.typed);
        }
        key(Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(1, 3), c.stored) << c.list.toStdString();
    }
}

// A code typed into a closed list picks the choice it begins, whatever the
// cell held: "11" is 11 even over an empty cell (the list's own search took a
// repeated key for the next choice of that letter, 19).
TEST_F(GridEditing, ACodeTypedIntoAClosedListPicksTheChoiceItBegins)
{
    const struct {
        const char *list, *held, *typed, *stored;
    } cases[] = {
        {"11\tProfesionales|19\tArrendamientos", "", "11", "11"},
        {"11\tProfesionales|19\tArrendamientos", "", "19", "19"},
        {"11\tProfesionales|19\tArrendamientos", "11", "11", "11"},
        {"11\tProfesionales|19\tArrendamientos", "11", "19", "19"},
        {"11\tProfesionales|19\tArrendamientos", "19", "11", "11"},
        {"0001\tCentral|0002\tNorte|0010\tSur", "0002", "0010", "0010"},
        {"0001\tCentral|0002\tNorte|0010\tSur", "", "0002", "0002"},
        // What no choice begins with starts again from the last key typed.
        {"11\tProfesionales|19\tArrendamientos", "", "71", "11"},
    };
    for (const auto &c : cases) {
        grid.setColComboList(3, QString::fromUtf8(c.list));
        grid.setTextMatrix(1, 3, QString::fromUtf8(c.held));
        grid.Select(1, 3);
        type(QString::fromUtf8(c.typed));
        key(Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(1, 3), c.stored) << c.list << " «" << c.held << "» + " << c.typed;
    }
}

// A free list completes what is typed from the entry it begins; a grid that
// looks the typed text up itself turns that off and keeps what was typed.
TEST_F(GridEditing, AFreeListCompletesWhatIsTypedUnlessTurnedOff)
{
    const struct {
        bool completa;
        const char *stored;
    } cases[] = {{true, "01-Natural"}, {false, "0"}};
    for (const auto &c : cases) {
        grid.setTextMatrix(1, 3, "");
        grid.setColComboList(3, "|01-Natural|02-Nogal");
        grid.setComboAutoComplete(c.completa);
        grid.Select(1, 3);
        type("0");
        key(Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(1, 3), c.stored) << c.completa;
    }
}

TEST_F(GridEditing, TheEllipsisButtonFiresCellButtonClick)
{
    grid.setColComboList(3, "...");
    std::vector<std::pair<int, int>> clicked;
    QObject::connect(&grid, &FlexGrid::CellButtonClick, [&](int r, int c) {
        clicked.emplace_back(r, c);
        grid.setTextMatrix(r, c, "P001"); // what a supplier lookup would write
    });
    click(2, 3);
    EXPECT_TRUE(clicked.empty()); // the button shows on the current cell only
    const QRect rect = grid.visualRect(grid.model()->index(2, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 3, rect.center().y()));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], std::make_pair(2, 3));
    EXPECT_EQ(grid.TextMatrix(2, 3), "P001");
    EXPECT_FALSE(grid.isEditing());

    // While typing in the cell the editor carries the button too.
    type("P");
    auto *button = grid.editorWidget()->findChild<QToolButton *>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(GridEditing, CheckBoxCellsToggleWithSpaceAndClick)
{
    grid.setColDataType(4, FlexGrid::TypeBoolean);
    grid.setCol(4);
    key(Qt::Key_Space);
    EXPECT_EQ(grid.CellChecked(1, 4), FlexGrid::Checked);
    EXPECT_EQ(grid.TextMatrix(1, 4), "-1");
    EXPECT_FALSE(grid.isEditing());
    click(1, 4);
    EXPECT_EQ(grid.CellChecked(1, 4), FlexGrid::Unchecked);
    EXPECT_EQ(afterEdits, QStringList({"1,4", "1,4"}));

    QObject::connect(&grid, &FlexGrid::BeforeEdit, [](int, int, bool &cancel) { cancel = true; });
    key(Qt::Key_Space);
    EXPECT_EQ(grid.CellChecked(1, 4), FlexGrid::Unchecked);
    key(Qt::Key_Return); // Enter neither edits nor moves in a check-box cell
    EXPECT_EQ(cell(), std::make_pair(1, 4));
}

TEST_F(GridEditing, DateCellsTakeTheirMask)
{
    grid.setColEditMask(3, "99/99/9999");
    grid.setColDataType(3, FlexGrid::TypeDate);
    grid.setColFormat(3, "dd/mm/yyyy");
    grid.setCol(3);
    type("05032024");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(1, 3), "05/03/2024");

    grid.Select(2, 3);
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(2, 3), ""); // an untouched mask stores nothing
}

// A date cell edited in the date box refuses a day that is none as Enter
// ends it, naming what was typed: the cell stays open and keeps what it had.
TEST_F(GridEditing, ADateCellRefusesADayThatIsNone)
{
    torvex::ui::DialogosGuion guion;
    grid.setColDataType(3, FlexGrid::TypeDate);
    grid.setTextMatrix(1, 3, "01/01/2024");
    grid.Select(1, 3);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid.isEditing());
    guion.Responde(torvex::ui::vbOK);
    type("31/02/2024");
    key(Qt::Key_Return);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto,
              "«31/02/2024» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.");
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 3), "01/01/2024");
    type("29/02/2024");
    key(Qt::Key_Return);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 3), "29/02/2024");
    EXPECT_EQ(guion.Peticiones().size(), 1);
}

// A masked date cell, of a whole date or of a day and month, judges what
// was typed as Enter ends it: a day that is none is refused naming it, the
// editor stays open with the typing and the cell keeps what it held; a day
// typed short over the blanks is kept whole; an untouched mask passes.
TEST_F(GridEditing, AMaskedDateCellRefusesADayThatIsNone)
{
    const struct {
        const char *mascara, *tenia, *tecleado;
        const char *rechazo; // what the message names, nullptr: taken
        const char *queda;   // the cell's text after Enter
    } casos[] = {
        {"99/99/9999", "01/01/2024", "31022024", "31/02/2024", "01/01/2024"},
        {"99/99/9999", "01/01/2024", "99072024", "99/07/2024", "01/01/2024"},
        {"99/99/9999", "01/01/2024", "29022024", nullptr, "29/02/2024"},
        {"99/99/9999", "", "1/3/2024", nullptr, "01/03/2024"},
        {"99/99/9999", "", "1/", "1 /  /", ""},
        {"##/##", "01/01", "3102", "31/02", "01/01"},
        {"##/##", "01/01", "2902", nullptr, "29/02"},
    };
    torvex::ui::DialogosGuion guion;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.tecleado);
        grid.setColEditMask(3, QString::fromLatin1(c.mascara));
        grid.setTextMatrix(1, 3, QString::fromLatin1(c.tenia));
        grid.Select(1, 3);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid.isEditing());
        key(Qt::Key_Home);
        guion.Limpia();
        guion.Responde(torvex::ui::vbOK);
        type(QString::fromLatin1(c.tecleado));
        key(Qt::Key_Return);
        if (c.rechazo) {
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto.toStdString(),
                      "«" + std::string(c.rechazo)
                          + "» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.");
            EXPECT_TRUE(grid.isEditing());
            EXPECT_EQ(grid.EditText(), c.rechazo);
            key(Qt::Key_Escape);
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
            EXPECT_FALSE(grid.isEditing());
        }
        EXPECT_EQ(grid.TextMatrix(1, 3), c.queda);
    }
}

TEST_F(GridEditing, LockedHiddenAndFixedCellsNeverOpenAnEditor)
{
    QSignalSpy before(&grid, &FlexGrid::BeforeEdit);
    grid.setCol(2);
    type("x");
    EXPECT_FALSE(grid.isEditing());
    grid.setEditable(false);
    grid.setCol(3);
    type("x");
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(before.count(), 0);
    EXPECT_FALSE(grid.isCellEditable(0, 3));
    EXPECT_FALSE(grid.isCellEditable(1, 1));
}

} // namespace

// A copy of the texts kept outside the grid, fed only by what the grid
// reports, stays equal to the grid whichever way its cells change.
TEST_F(GridEditing, EveryTextChangeIsReportedSoACopyNeverLags)
{
    std::vector<QStringList> copia;
    const auto relee = [&] {
        copia.assign(size_t(grid.Rows()), QStringList());
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                copia[size_t(r)] << grid.TextMatrix(r, c);
    };
    relee();
    int avisos = 0;
    QObject::connect(&grid, &FlexGrid::CellTextChanged, [&](int r1, int c1, int r2, int c2) {
        ++avisos;
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                copia[size_t(r)][c] = grid.TextMatrix(r, c);
    });
    QObject::connect(&grid, &FlexGrid::RowsInserted, [&](int fila, int cuantas) {
        for (int i = 0; i < cuantas; ++i) {
            QStringList nueva;
            for (int c = 0; c < grid.Cols(); ++c)
                nueva << grid.TextMatrix(fila + i, c);
            copia.insert(copia.begin() + fila + i, nueva);
        }
    });
    QObject::connect(&grid, &FlexGrid::RowsRemoved, [&](int fila, int cuantas) {
        copia.erase(copia.begin() + fila, copia.begin() + fila + cuantas);
    });
    const auto igual = [&](const char *paso) {
        SCOPED_TRACE(paso);
        ASSERT_EQ(int(copia.size()), grid.Rows());
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                ASSERT_EQ(copia[size_t(r)][c], grid.TextMatrix(r, c)) << r << "," << c;
    };

    type("12");
    key(Qt::Key_Return);
    igual("typed");
    grid.setTextMatrix(2, 3, QStringLiteral("b"));
    grid.setTextMatrix(1, 4, QStringLiteral("a"));
    igual("written");
    const int antes = avisos;
    grid.setTextMatrix(2, 3, QStringLiteral("b"));
    EXPECT_EQ(avisos, antes); // the same text is no change
    grid.setRedraw(false);
    grid.setTextMatrix(0, 0, QStringLiteral("cabecera"));
    igual("while not redrawn");
    grid.setRedraw(true);
    grid.Sort(FlexGrid::SortGenericDescending, 3);
    igual("sorted");
    grid.AddItem(QStringLiteral("x\ty"), 1);
    grid.setRows(6);
    igual("rows put in");
    grid.RemoveItem(2);
    grid.setRows(3);
    igual("rows taken out");
    grid.Clear();
    igual("cleared");
}

// A column given a kind of figure reads what is typed into its cells as that
// kind: what is none is refused as the cell is left, naming it as typed (the
// keys its mask let fall with it), the typing kept in the open cell; a cell
// whose row takes another kind (set as the cell is reached) is read as that.
TEST_F(GridEditing, UnaColumnaConSuClaseDeCifraRechazaLoQueNoLoEsNombrandoloComoSeTecleo)
{
    using torvex::ui::TipoCifra;
    const TipoCifra tanto = torvex::ui::Porcentaje(2), importe = torvex::ui::Importe(2);
    const struct {
        const char *como;
        TipoCifra tipo;
        const char *mascara;
        bool filaConSigno; // the row's own kind, an amount of either sign
        const char *tecleado;
        const char *rechazo; // what the message says; nullptr: taken
        const char *queda;   // the cell after Enter
    } casos[] = {
        {"150 en un porcentaje", tanto, "", false, "150",
         "«150» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.", "antes"},
        {"tres decimales en un porcentaje", tanto, "", false, "21,125",
         "«21,125» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.", "antes"},
        {"un porcentaje", tanto, "", false, "12,5", nullptr, "12,5"},
        {"un menos en un importe", importe, "", false, "-5",
         "«-5» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 decimales como "
         "mucho.",
         "antes"},
        {"un menos en la fila que lo lleva", importe, "", true, "-5", nullptr, "-5"},
        {"un exponente", importe, "", false, "1e5",
         "«1e5» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 decimales como "
         "mucho.",
         "antes"},
        {"un menos en una fecha con máscara", torvex::ui::Fecha(), "99/99/9999", false, "-1/06/2026",
         "«-1/06/2026» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.", "antes"},
    };
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [this](int fila, int, bool &) {
        grid.setCifra(fila == 2 ? std::optional(torvex::ui::Importe(2, true)) : std::nullopt);
    });
    torvex::ui::DialogosGuion guion;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        const int fila = c.filaConSigno ? 2 : 1;
        grid.setColCifra(3, c.tipo);
        grid.setColEditMask(3, QString::fromLatin1(c.mascara));
        grid.setTextMatrix(fila, 3, QStringLiteral("antes"));
        grid.Select(fila, 3);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid.isEditing());
        key(Qt::Key_Home);
        if (!*c.mascara)
            grid.setEditText(QString());
        guion.Limpia();
        guion.Responde(torvex::ui::vbOK);
        type(QString::fromLatin1(c.tecleado));
        key(Qt::Key_Return);
        if (c.rechazo) {
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto.toStdString(), c.rechazo);
            EXPECT_TRUE(grid.isEditing()) << "the typing stays in the open cell";
            key(Qt::Key_Escape);
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
            EXPECT_FALSE(grid.isEditing());
        }
        EXPECT_EQ(grid.TextMatrix(fila, 3).toStdString(), c.queda);
    }
    grid.setColCifra(3, std::nullopt);
    grid.setColEditMask(3, QString());
}
