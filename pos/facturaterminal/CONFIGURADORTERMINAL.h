#pragma once

#include "documents/ventana/CONFIGURADOR.h"

#include <QPoint>

namespace torvex::pos {

// The terminal's column configurator: the main program's, over the same
// stored rows, listing the columns of the terminal's lines grid. It has no
// title bar; it is moved by dragging its title panel.
class CONFIGURADORTERMINAL : public documents::CONFIGURADOR
{
    Q_OBJECT
public:
    CONFIGURADORTERMINAL(const ui::FlexGrid &cuerpo, const QString &tipoDocumento, QWidget *padre = nullptr);

    // The lines-grid columns the list offers: every column with a caption
    // other than "S", but for the hidden amount, tax and commission ones.
    static QList<int> ColumnasListadas(const ui::FlexGrid &cuerpo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPoint agarre_;
};

} // namespace torvex::pos
