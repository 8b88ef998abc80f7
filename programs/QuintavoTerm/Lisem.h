#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::quintavo {

// The terminal's lookup window: one record of a kind picked from a list
// along the screen's right edge; its code and description handed back.
class Lisem : public QDialog
{
    Q_OBJECT
public:
    explicit Lisem(int tipoBusqueda, QWidget *padre = nullptr);

    QString CodigoElegido() const { return codigo_; }
    QString DescripcionElegida() const { return descripcion_; }

    ui::FlexGrid *busi() const { return reja_; }
    QLineEdit *Text1() const { return texto_; }
    QComboBox *Combo1() const { return familias_; }
    QLabel *LABELBAJO() const { return titulo_; }
    void CargarListaBusqueda();
    void ElegirFila();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString familia() const;
    void pon(const QStringList &columnas, const QList<QStringList> &filas);

    int tipo_;
    QString codigo_, descripcion_;
    ui::FlexGrid *reja_ = nullptr;
    QLineEdit *texto_ = nullptr;
    QComboBox *familias_ = nullptr;
    QLabel *titulo_ = nullptr;
};

} // namespace torvex::quintavo
