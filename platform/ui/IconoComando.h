#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace torvex::ui {

// A side-bar command's picture: a sign on a tinted rounded tile, lado pixels square.
QIcon IconoComando(const QString &signo, const QColor &color, int lado = 24);

} // namespace torvex::ui
