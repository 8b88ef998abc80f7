#pragma once

#include <QList>
#include <QString>

namespace torvex::finance {

class DeclaracionIva;

// One box of the return as it is printed: its number, what it holds and the
// text the window shows in it.
struct CasillaImpresa {
    QString casilla;
    QString rotulo;
};

// The boxes in the order the window and the printed return show them, with
// their captions.
const QList<CasillaImpresa> &CasillasImpresas();

// The return as a PDF the user can open, box by box with the taxpayer and
// the period: written whole or not at all. False, with the reason, when the
// file cannot be written.
bool EscribePdfModelo300(const DeclaracionIva &d, const QString &ejercicio, const QString &ruta, QString *error);

} // namespace torvex::finance
