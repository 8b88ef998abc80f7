/*
 * Checks the rectangles that the document window's layout works out from a given size, with no
 * window on screen. Calcula takes the width and height and fills the rectangles, which Control
 * then returns by name, so it has to run before they are read. Picture1 is sized from the window
 * and the grid CUERPOFA from Picture1, so a size that is refused for one is carried on to the
 * next.
 */
#include "documents/ventana/DisposicionDocumento.h"

#include <gtest/gtest.h>

using torvex::documents::DisposicionDocumento;

TEST(DisposicionDocumento, SigueALaPantalla)
{
    DisposicionDocumento d;
    d.Calcula(15360, 11520);
    // Picture1 is 15360 - 2115 - 320 = 12925 wide and 11520 - 120 - 1600 = 9800 high. CUERPOFA is
    // then 12925 - 240 - 150 = 12535 wide.
    const struct {
        const char *control;
        int l, t, w, h;
    } esperado[] = {
        {"Picture1", 2115, 120, 12925, 9800},  {"Label1", 2190, 210, 12925, 9800},
        {"CUERPOFA", 240, 2535, 12535, 5300},  {"Label3", 255, 2595, 12535, 5300},
        {"Picture5", 10090, 8105, 2685, 1545}, {"Label12", 10130, 8145, 2685, 1530},
        {"Picture3", 210, 8105, 6030, 1065},   {"Label4", 255, 8145, 6045, 1065},
        {"Picture19", 210, 9270, 6030, 375},   {"Label29", 255, 9330, 6045, 360},
        {"Picture4", 8290, 240, 4485, 1290},   {"Label18", 8330, 285, 4485, 1290},
        {"Picture9", 8290, 1620, 4485, 330},   {"Label20", 8330, 1665, 4485, 330},
        {"Picture14", 8290, 2040, 4485, 315},  {"Label17", 8330, 2085, 4485, 315},
        {"SSPanel1", 120, 135, 1815, 9800},    {"Label2", 195, 210, 1815, 9800},
        {"SSListBar1", 75, 6545, 1680, 3195},  {"SSListBar2", 75, 5360, 1680, 1125},
        {"TreeView1", 75, 780, 1680, 3870},    {"SSPanel13", 75, 4700, 1680, 675},
        {"Picture25", 6350, 8145, 375, 375},   {"Command6", 1695, 12020, 1020, 255},
        {"Command9", 7740, 12020, 1020, 255},  {"Picture7", 2820, 1560, 2025, 795},
    };
    for (const auto &e : esperado)
        EXPECT_EQ(d.Control(e.control), QRect(e.l, e.t, e.w, e.h)) << e.control;
}

TEST(DisposicionDocumento, UnTamanoNegativoNoSeAplica)
{
    DisposicionDocumento d;
    d.Calcula(6000, 6000); // too short for the grid
    EXPECT_EQ(d.Control("Picture1").height(), 6000 - 120 - 1600);
    EXPECT_EQ(d.Control("Picture1").width(), 6000 - 2115 - 320);
    // The grid is 9800 - 5300 = 4500 lower than Picture1 in the table above. Here 4280 - 4500
    // would be -220, so it keeps its 2925.
    EXPECT_EQ(d.Control("CUERPOFA").height(), 2925);
    EXPECT_EQ(d.Control("Label3").height(), 2925);
    // The steps after it run with the values in place.
    EXPECT_EQ(d.Control("Picture5").top(), 4280 - 1545 - 150);

    DisposicionDocumento estrecha;
    estrecha.Calcula(2000, 11520);
    // 2000 - 2115 - 320 would be -435, so the width stays at 9660 and the grid is worked out from
    // that.
    EXPECT_EQ(estrecha.Control("Picture1").width(), 9660);
    EXPECT_EQ(estrecha.Control("CUERPOFA").width(), 9660 - 240 - 150);
}
