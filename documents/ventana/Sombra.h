#pragma once

#include <QLabel>
#include <QPointer>

namespace torvex::documents {

// A flat label drawn behind a panel, shifted right and down, that follows
// the panel as the layout moves and sizes it.
class Sombra : public QLabel
{
    Q_OBJECT
public:
    // dx, dy in pixels; the label takes the panel's parent.
    Sombra(QWidget *panel, const QString &nombre, int dx = 3, int dy = 3);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void sigue();

    QPointer<QWidget> panel_;
    int dx_;
    int dy_;
};

} // namespace torvex::documents
