#pragma once

#include <QDialog>

class QLineEdit;

namespace torvex::tools {

// The check letter of a national identity number: type the number, press
// Enter, and the box shows it with its letter. Reads and stores nothing.
class CALCNIF : public QDialog
{
    Q_OBJECT
public:
    explicit CALCNIF(QWidget *padre = nullptr);

    void CalculaLetraNIF();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QLineEdit *Text1_ = nullptr;
};

} // namespace torvex::tools
