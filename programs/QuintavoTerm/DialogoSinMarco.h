#pragma once

#include <QDialog>
#include <QPoint>

namespace torvex::quintavo {

// A terminal window without a title bar: dragging its body with the left
// button moves it.
class DialogoSinMarco : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoSinMarco(QWidget *padre = nullptr);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    QPoint arrastre_;
};

} // namespace torvex::quintavo
