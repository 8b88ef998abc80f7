#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace torvex::finance::dibujos {

// The 15-pixel markers of the receipts grid and its legend.
QPixmap Carpeta(const QColor &marca = QColor(), const QColor &fondo = Qt::transparent); // marca: the tick's colour
QPixmap Hoja();
QPixmap Cruz();
QPixmap Abonado();
QPixmap Cabecera();
QPixmap Talon();
QPixmap Pagare();
// A command picture of the side bar: a rounded tile with a sign.
QIcon Comando(const QString &signo, const QColor &color);

} // namespace torvex::finance::dibujos
