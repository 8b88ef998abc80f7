#pragma once

#include <QDialog>

class QListWidget;
class QStatusBar;

namespace torvex::tools {

// Chooses, among the workstation's printers, the printer of one document
// kind of the sales cycle. A click on a printer hands it over and closes
// the chooser; closing it any other way changes nothing.
class Impresoras : public QDialog
{
    Q_OBJECT
public:
    // `documento` names the kind ("Facturas"); `actual` is its printer now.
    Impresoras(const QString &documento, const QString &actual, QWidget *padre = nullptr);

    QListWidget *Lista() const { return ListView1_; }

signals:
    // The printer clicked, as its device name.
    void Elegida(const QString &impresora);

private:
    QListWidget *ListView1_ = nullptr;
    QStatusBar *StatusBar1_ = nullptr;
};

} // namespace torvex::tools
