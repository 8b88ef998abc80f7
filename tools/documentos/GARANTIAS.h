#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace torvex::ui {
class FlexGrid;
class SideBar;
}

namespace torvex::tools {

// Which sales documents of the active year carried a serial number, and
// until when its warranty runs. Writes nothing.
class GARANTIAS : public QDialog
{
    Q_OBJECT
public:
    explicit GARANTIAS(QWidget *padre = nullptr);

    // Fills the grid with the lines of the stored serial number and kind.
    void garante();
    void Comando(const QString &clave);

    QString Serie() const { return serie_; }
    QString Tipo() const { return tipo_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void buscar();

    QLineEdit *Text1_ = nullptr;
    QComboBox *Combo1_ = nullptr;
    ui::FlexGrid *reja_ = nullptr;
    ui::SideBar *barra_ = nullptr;
    QString serie_;
    QString tipo_;
};

} // namespace torvex::tools
