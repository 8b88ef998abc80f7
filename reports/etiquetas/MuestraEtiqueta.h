#pragma once

#include "platform/report/ControlCodigoBarras.h"

#include <QWidget>

namespace torvex::reports {

// A barcode label on screen: the sample of the layout window and the label
// control of the printing window, drawn with the same control that prints.
class MuestraEtiqueta : public QWidget
{
public:
    explicit MuestraEtiqueta(QWidget *padre = nullptr);

    report::ControlCodigoBarras &control() { return control_; }
    const report::ControlCodigoBarras &control() const { return control_; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    report::ControlCodigoBarras control_;
};

} // namespace torvex::reports
