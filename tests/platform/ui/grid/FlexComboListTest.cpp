/*
 * Checks two string conversions of the grid's cell editors, with no grid or window created. The
 * first half parses a combo list string and compares the items, shown column and values read from
 * it. The second half turns a cell's edit mask into a Qt input mask, and a masked editor's text
 * back into what the cell stores.
 */
#include "FlexGridTestSupport.h"
#include "platform/ui/grid/FlexComboList.h"
#include "platform/ui/grid/FlexEditMask.h"

#include <gtest/gtest.h>

using torvex::ui::FlexComboList;
using torvex::ui::FlexEditMask;

namespace {

struct ComboCase {
    const char *name;
    QString list;
    bool button;
    bool freeText;
    int items;
    // Set by "*n" after an item's value: "#1*1;A\tAlfa" shows "Alfa", column 1; without it, column
    // 0.
    int shownColumn;
    int columns;
    QString firstShown;
    QString firstValue; // empty: the item carries no value
};

// GoogleTest finds this by argument lookup and prints a failing case by its name.
void PrintTo(const ComboCase &c, std::ostream *os) { *os << c.name; }

class ComboListForms : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboListForms, ReadsTheControlNotation)
{
    const ComboCase &c = GetParam();
    const FlexComboList list = FlexComboList::parse(c.list);
    EXPECT_EQ(list.isButton(), c.button);
    EXPECT_EQ(list.freeText(), c.freeText);
    // Stops the case on a wrong count, so item 0 is read below only when it exists.
    ASSERT_EQ(list.items().size(), c.items);
    EXPECT_EQ(list.shownColumn(), c.shownColumn);
    EXPECT_EQ(list.columnCount(), c.columns);
    if (c.items > 0) {
        EXPECT_EQ(list.shownText(0), c.firstShown);
        EXPECT_EQ(list.items()[0].hasValue, !c.firstValue.isEmpty());
        EXPECT_EQ(list.items()[0].value, c.firstValue);
    }
}

// A leading "|" turns on free text and adds no item, so "|Contado|Giro" has two. The case names
// become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Forms, ComboListForms,
    ::testing::Values(
        ComboCase{"Plain", "Contado|Giro|Transferencia", false, false, 3, 0, 1, "Contado", ""},
        ComboCase{"FreeText", "|Contado|Giro", false, true, 2, 0, 1, "Contado", ""},
        ComboCase{"Values", "#1;Uno|#2;Dos", false, false, 2, 0, 1, "Uno", "1"},
        ComboCase{"TabColumns", "0001\tCentral|0002\tNorte", false, false, 2, 0, 2, "0001", ""},
        ComboCase{"ShownColumn", "#1*1;A\tAlfa|#2;B\tBeta", false, false, 2, 1, 2, "Alfa", "1"},
        ComboCase{"ShownColumnZero", "#7*0;A\tAlfa|#8;B\tBeta", false, false, 2, 0, 2, "A", "7"},
        ComboCase{"Ellipsis", "...", true, false, 0, 0, 0, "", ""},
        ComboCase{"Empty", "", false, false, 0, 0, 0, "", ""},
        ComboCase{"HashWithoutSemicolonIsText", "#1 Uno|Dos", false, false, 2, 0, 1, "#1 Uno", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ComboList, FindsItemsByShownTextAndByValue)
{
    // Only the first item carries "*1", yet it sets the shown column for all three.
    const FlexComboList list = FlexComboList::parse("#10*1;A\tAlfa|#20;B\tBeta|#30;C\tBeta");
    EXPECT_EQ(list.indexOfText("Beta"), 1); // the first of two alike
    EXPECT_EQ(list.indexOfText("B"), -1);   // column 0 is not what the cell shows
    EXPECT_EQ(list.indexOfValue("30"), 2);
    EXPECT_EQ(list.indexOfValue("40"), -1);
    EXPECT_EQ(list.shownText(5), QString());
}

TEST(EditMask, TranslatesTheControlMaskToAnInputMask)
{
    // The digits swap: in Qt "0" is an optional digit and "9" a required one. An escaped character
    // stays literal, so "\9-99" changes only its last two.
    const struct {
        QString mask;
        QString expected;
    } cases[] = {
        {"99/99/9999", "00/00/0000"},
        {"00/00/0000", "99/99/9999"},
        {"LL-###", "AA-###"},
        {">&&&", ">XXX"},
        {"\\9-99", "\\9-00"},
        {"AA;a", "NN\\;n"}, // a literal ";" would end the mask in Qt
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FlexEditMask::toInputMask(c.mask), c.expected) << c.mask.toStdString();
}

TEST(EditMask, AnUntouchedMaskLeavesTheCellEmpty)
{
    // Blanks between the separators count as nothing typed; a partly filled mask loses just its
    // trailing blanks.
    EXPECT_EQ(FlexEditMask::cellText("  /  /    ", "99/99/9999"), QString());
    EXPECT_EQ(FlexEditMask::cellText("05/03/2024", "99/99/9999"), "05/03/2024");
    EXPECT_EQ(FlexEditMask::cellText("05/03/20  ", "99/99/9999"), "05/03/20");
    EXPECT_EQ(FlexEditMask::cellText("abc", ""), "abc");
}

} // namespace
