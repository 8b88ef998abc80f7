#pragma once

#include <QString>

#include <functional>

namespace torvex::ui {

// What a grid column shows of its data cells and reads back from an edit of
// them, for a figure its cells keep otherwise than the user reads it: kept
// text to shown (and edited) text, typed text to kept text.
struct VistaColumna {
    std::function<QString(int fila, const QString &guardado)> muestra;
    std::function<QString(int fila, const QString &tecleado)> guarda;
};

} // namespace torvex::ui
