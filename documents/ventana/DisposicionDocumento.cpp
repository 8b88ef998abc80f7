/*
 * Computes the places of the window's panels as rectangles held by control name, without touching
 * a widget. The constructor loads the design places and Calcula moves and resizes them in order,
 * each step reading results of earlier ones. The work area comes first, then the lines grid inside
 * it, the totals and header panels placed against that grid, and finally the side column.
 * Reordering the steps would make some of them read places not yet updated.
 */
#include "documents/ventana/DisposicionDocumento.h"

namespace torvex::documents {

DisposicionDocumento::DisposicionDocumento()
{
    const struct {
        const char *nombre;
        int l, t, w, h;
    } diseno[] = {
        {"SSPanel1", 120, 135, 1815, 7290},   {"Label2", 195, 210, 1815, 7290},
        {"Picture1", 2115, 120, 9660, 7290},  {"Label1", 2190, 210, 9660, 7290},
        {"SSPanel3", 75, 465, 1680, 270},     {"TreeView1", 75, 780, 1680, 1335},
        {"SSPanel13", 75, 2160, 1680, 675},   {"SSListBar2", 75, 2865, 1680, 1125},
        {"SSListBar1", 75, 4035, 1680, 3195}, {"Picture4", 4920, 240, 4485, 1290},
        {"Label18", 4965, 285, 4485, 1290},   {"Picture7", 2820, 1560, 2025, 795},
        {"Picture9", 4920, 1620, 4485, 330},  {"Label20", 4965, 1665, 4485, 330},
        {"Picture14", 4920, 2040, 4485, 315}, {"Label17", 4965, 2085, 4485, 315},
        {"CUERPOFA", 240, 2535, 9195, 2925},  {"Label3", 255, 2595, 9195, 2925},
        {"Picture3", 210, 5655, 6030, 1065},  {"Label4", 255, 5715, 6045, 1065},
        {"Picture5", 6720, 5655, 2685, 1545}, {"Label12", 6765, 5715, 2685, 1530},
        {"Picture19", 210, 6810, 6030, 375},  {"Label29", 255, 6870, 6045, 360},
        // The notes icon has no design place of its own; it follows Label4.
        {"Picture25", 6350, 5715, 375, 375},
        {"Command6", 1695, 20000, 1020, 255}, {"Command2", 2940, 20000, 1020, 255},
        {"Command3", 4170, 20000, 1020, 255}, {"Command4", 5340, 20000, 1020, 255},
        {"Command5", 6540, 20000, 1020, 255}, {"Command9", 7740, 20000, 1020, 255},
    };
    for (const auto &d : diseno)
        controles_.insert(QString::fromLatin1(d.nombre), QRect(d.l, d.t, d.w, d.h));
}

QStringList DisposicionDocumento::BotonesOcultos()
{
    return {"Command6", "Command2", "Command3", "Command4", "Command5", "Command9"};
}

// These four setters index the table directly, so a name missing from the constructor would be
// added as an empty rectangle, and the W, H, L and T readers would give 0 for it. Spelling has to
// match exactly.
void DisposicionDocumento::ancho(const QString &n, int v)
{
    if (v >= 0)
        controles_[n].setWidth(v);
}

void DisposicionDocumento::alto(const QString &n, int v)
{
    if (v >= 0)
        controles_[n].setHeight(v);
}

// Moving keeps the size, so a control can be placed before or after it is resized.
void DisposicionDocumento::izquierda(const QString &n, int v)
{
    controles_[n].moveLeft(v);
}

void DisposicionDocumento::arriba(const QString &n, int v)
{
    controles_[n].moveTop(v);
}

void DisposicionDocumento::Calcula(int anchoPantalla, int altoPantalla)
{
    for (const QString &b : BotonesOcultos())
        arriba(b, altoPantalla + 500);

    // On a screen of 15000 by 12000 the work area becomes 15000 - 2115 - 320 = 12565 wide and
    // 12000 - 120 - 1600 = 10280 high.
    ancho("Picture1", anchoPantalla - L("Picture1") - (L("SSPanel1") + 200));
    alto("Picture1", altoPantalla - T("Picture1") - 1600);
    ancho("Label1", W("Picture1"));
    alto("Label1", H("Picture1"));

    // Continuing that example, the grid gets 12565 - 240 - 150 = 12175 of width and 10280 - 4500 =
    // 5780 of height.
    ancho("CUERPOFA", W("Picture1") - L("CUERPOFA") - 150);
    ancho("Label3", W("CUERPOFA"));
    alto("CUERPOFA", H("Picture1") - 4500);
    alto("Label3", H("CUERPOFA"));

    // The 240 is the grid's own left, so the right edges coincide: 12175 - 2685 + 240 = 9730, and
    // 9730 + 2685 = 12415 = 240 + 12175.
    izquierda("Picture5", W("CUERPOFA") - W("Picture5") + 240);
    arriba("Picture5", H("Picture1") - H("Picture5") - 150);
    izquierda("Label12", L("Picture5") + 40);
    arriba("Label12", T("Picture5") + 40);

    // The left-hand panel takes the top just given to Picture5, so both rows of totals start
    // level; Picture19 then hangs below it.
    arriba("Picture3", T("Picture5"));
    arriba("Label4", T("Picture3") + 40);

    arriba("Picture19", T("Picture3") + H("Picture3") + 100);
    arriba("Label29", T("Picture19") + 60);
    izquierda("Picture19", L("Picture3"));
    izquierda("Label29", L("Label4"));

    izquierda("Picture4", W("CUERPOFA") - W("Picture4") + 240);
    izquierda("Label18", L("Picture4") + 40);
    izquierda("Picture9", L("Picture4"));
    izquierda("Label20", L("Label18"));
    izquierda("Picture14", L("Picture4"));
    izquierda("Label17", L("Label18"));

    alto("SSPanel1", H("Picture1"));
    // The side column is stacked upwards from its bottom edge: with a height of 10280 the lower
    // bar starts at 7025 and the upper one at 5840.
    arriba("SSListBar1", H("SSPanel1") - H("SSListBar1") - 60);
    arriba("SSListBar2", T("SSListBar1") - H("SSListBar2") - 60);
    // The tree takes the height the other pieces leave, 4350 in the same example, and SSPanel13
    // follows it at 780 + 4350 + 50 = 5180.
    alto("TreeView1", H("SSPanel1") - H("SSListBar2") - H("SSListBar1") - T("SSPanel3") - H("SSPanel3") - 200 -
                          H("SSPanel13"));
    arriba("SSPanel13", T("TreeView1") + H("TreeView1") + 50);
    alto("Label2", H("Label1"));

    izquierda("Picture25", L("Label4") + W("Label4") + 50);
    arriba("Picture25", T("Label4"));
}

} // namespace torvex::documents
