#pragma once

#include <QDialog>

class QComboBox;

namespace torvex::ui {
class FlexGrid;
class SideBar;
}

namespace torvex::exchange {

// Moves stored sales documents of the year from one series to another,
// keeping their numbers.
class asiscambio : public QDialog
{
    Q_OBJECT
public:
    explicit asiscambio(QWidget *padre = nullptr);

    void Comando(const QString &clave);
    void RellenaSeries();
    void RellenaRejaDocumentos();
    void MarcaTodos();
    void CambiaSerieDocumentos();

private:
    QString serie(const QComboBox *lista) const;

    QComboBox *combo1_ = nullptr;
    QComboBox *combo2_ = nullptr;
    QComboBox *combo3_ = nullptr;
    ui::FlexGrid *reja_ = nullptr;
    ui::SideBar *barra_ = nullptr;
};

} // namespace torvex::exchange
