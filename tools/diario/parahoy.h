#pragma once

#include "tools/diario/ResumenPendientes.h"

#include <QDate>
#include <QWidget>

#include <array>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QLabel;
class QToolButton;
class QTreeWidget;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::tools {

// The daily start panel: the tip of the day, the saint of the chosen day
// with the customers to congratulate, and what falls due around today. It
// writes nothing but the tip counter. Shown modeless while the main
// window's side bar is hidden; its exit gives the main window back.
class parahoy : public QWidget
{
    Q_OBJECT
public:
    explicit parahoy(QWidget *padre = nullptr);
    ~parahoy() override;

    void LEERCONSEJO();
    void santos2();
    void santoles();
    void leersanto();
    void verfunciones();

    QString Santo() const { return santo_; }
    QDate Desde() const { return desde_; }
    QDate Hasta() const { return hasta_; }
    const ResumenPendientes &Pendientes() const { return pendientes_; }

    // The range of the interval box around today: its days as the box
    // reads them, none when it is empty.
    void FijaIntervalo();
    // A day clicked in the month view: the range is that day alone.
    void FijaDia(const QDate &dia);
    // Shows or hides the list of customers to congratulate.
    void AlternaFelicitar();
    // A double-click on due line i: hands the range over and opens the
    // window that handles those items.
    void AbreVencimientos(int linea);
    // A double-click on a customer of the list: opens the customer window on it.
    void AbreCliente(int fila);
    // The exit picture: the main window gets its side bar and bar back.
    void Salir();

signals:
    // The panel is going: the main window takes its side bar and bar back.
    void Descargada(bool habilitaMenu);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void muestraSanto();

    QString santo_;
    QDate desde_;
    QDate hasta_;
    ResumenPendientes pendientes_;

    QLabel *fechahoy_ = nullptr;
    QLabel *feliz_ = nullptr;
    QLabel *Label11_ = nullptr;
    QToolButton *Image3_ = nullptr;
    QToolButton *Picture8_ = nullptr;
    QDateEdit *DTPicker1_ = nullptr;
    QComboBox *Combo1_ = nullptr;
    QCalendarWidget *MonthView1_ = nullptr;
    QTreeWidget *TreeView1_ = nullptr;
    ui::FlexGrid *felicitar_ = nullptr;
    std::array<QLabel *, 4> alcobro_{};
};

} // namespace torvex::tools
