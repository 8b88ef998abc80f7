/*
 * Holds a fixed table with one record per document kind and answers look-ups on it by kind code.
 * The table is built once, on the first call, and does not change afterwards, so the pointers the
 * look-up gives out stay good while the program runs. Colours are stored as plain numbers and
 * turned into QColor when asked for.
 */
#include "documents/ventana/FichaDocumento.h"

#include <QApplication>
#include <QPalette>

namespace torvex::documents {

// The lowest byte is red: 0xFFC0C0 gives red C0, green C0 and blue FF, a light blue.
QColor ColorVB(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor FichaDocumento::ColorFondo() const
{
    // Read from the palette at each call, so a change of system colours is followed; colorFondo, 0
    // in these records, is not looked at.
    if (fondoDeAyuda)
        return QApplication::palette().color(QPalette::ToolTipBase);
    return ColorVB(colorFondo);
}

const std::vector<FichaDocumento> &FichasDocumento()
{
    static const IconoCelda fac{1, 1, 3};
    static const std::vector<FichaDocumento> fichas = {
        {"PRES", "Gestión de Presupuestos de Ventas", "PRESUPUESTOS", 0xE0E0E0, false, 0x808080, "pre",
         {{1, 1, 2}, {1, 3, 6}}, false, "", false},
        {"PEDI", "Gestión de Pedidos de Ventas", "PEDIDOS", 0xFFC0C0, false, 0x000080, "ped", {{1, 1, 5}}, false, "",
         false},
        {"ALBA", "Gestión de Albaranes de Ventas", "ALBARANES", 0xC0E0FF, false, 0x800000, "alb", {{1, 1, 4}}, true, "",
         false},
        {"FACT", "Gestión de Facturas de Ventas", "FACTURAS", 0, true, 0x808080, "fac", {fac}, true, "", false},
        {"DEVO", "Gestión de Devoluciones a Clientes", "FACTURAS", 0, true, 0x808080, "ABO", {fac}, false, "AB", true},
        {"PROF", "Gestión de Facturas Proforma", "FACTURAS", 0, true, 0x808080, "ABO", {fac}, false, "PR", true},
        {"CPED", "Gestión de Pedidos de Compras", "PEDIDOS", 0xFFC0C0, false, 0x000080, "ped", {{1, 1, 5}}, false, "",
         false},
        {"CALB", "Gestión de Albaranes de Compras", "ALBARANES", 0xC0E0FF, false, 0x800000, "alb", {{1, 1, 4}}, false,
         "", false},
        {"CFAC", "Gestión de Facturas de Compras", "FACTURAS", 0, true, 0x808080, "fac", {fac}, false, "", false},
        {"CDEV", "Gestión de Devoluciones a Proveedores", "FACTURAS", 0, true, 0x808080, "ABO", {fac}, false, "AB",
         true},
    };
    return fichas;
}

// Compares the whole code, capitals included, so "fact" finds nothing.
const FichaDocumento *FichaDe(const QString &tipo)
{
    for (const FichaDocumento &f : FichasDocumento())
        if (f.tipo == tipo)
            return &f;
    return nullptr;
}

QString GrupoColumnasDe(const QString &tipo)
{
    const FichaDocumento *f = FichaDe(tipo);
    return f ? f->grupoColumnas : QString();
}

} // namespace torvex::documents
