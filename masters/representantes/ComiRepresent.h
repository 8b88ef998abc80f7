#pragma once

#include "masters/representantes/ComisionesMensuales.h"

#include <QWidget>

#include <optional>

class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
class SideBar;
}

namespace torvex::masters {

// Commissions by representative: one representative's invoiced sales,
// commissions, costs and margins per month of the fiscal year, with the
// commission earned on its target brackets, in the grid "fa" and as a chart
// of one of the four figures.
class ComiRepresent : public QWidget
{
    Q_OBJECT
public:
    explicit ComiRepresent(QWidget *padre = nullptr);

    void LEERTRAMOS();
    void LEERGRAFICOS();
    void LEERCOMISIONES();
    void LEERREPRESENTANTES();

    QLineEdit *Text7() const { return Text7_; }
    QLabel *Label1() const { return Label1_; }
    ui::FlexGrid *fa() const { return fa_; }
    QTabWidget *SSTab1() const { return tab_; }
    QChartView *Graph1() const { return Graph1_; }
    ui::CommandBar *graficobar() const { return graficobar_; }
    ui::SideBar *SSListBar1() const { return barra_; }
    const TablaTramos &Tramos() const { return tramos_; }
    const ListadoComisiones &Listado() const { return listado_; }

    // A figure's tip: the cell's figure in pesetas, rounded to cents;
    // nothing for a cell that holds none.
    static std::optional<QString> AyudaPesetas(std::optional<double> euros);

    // The chart's choices, in the order of the chart bar's list.
    static const QStringList &Graficos();

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void limpia();
    void busca();
    void orden(const QString &clave);
    void imprimeListado();
    void imprimeLiquidacion();
    void recalcula();
    void ayudaCelda();
    // The representative of the code box and its commissions.
    void leeCodigo();

    QLineEdit *Text7_;
    QLabel *Label1_;
    QToolButton *Picture3_;
    QTabWidget *tab_;
    ui::FlexGrid *fa_;
    QChartView *Graph1_;
    ui::CommandBar *graficobar_;
    ui::SideBar *barra_;
    QLabel *BAJO_;
    TablaTramos tramos_;
    ListadoComisiones listado_;
    // What the code box held when it was read as the user left it, typed into.
    std::optional<QString> leidoAlSalir_;
};

} // namespace torvex::masters
