#pragma once

#include "programs/TELDROVAN/SumasMonitor.h"

#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

class QChartView;

namespace torvex::teldrovan {

// The sales monitor's one window: totals of five periods around a date, the
// year's monthly chart and the comparison with the year before, for the
// company the main program has open. It writes nothing.
class TELDROVAN : public QWidget
{
    Q_OBJECT
public:
    // Lays the window out for today; the company is read by the start-up.
    TELDROVAN();
    ~TELDROVAN() override;

    // Chart types, as the chart's menu names them.
    enum TipoGrafico { Barras3D = 0, Barras2D = 1, Lineas3D = 2, Lineas2D = 3, Circular = 14 };

    // The company and its currency, from the companies database; opens the
    // fiscal year's four files.
    void FijaEmpresa(const QString &codigo);

    void CalculaPeriodos();
    void CalculaTotalesPeriodos();
    void CambioTipo();   // a choice in Combo1
    void Actualizar();   // "&Actualizar": the year of the picker becomes the fiscal year
    void Arranque();     // Timer1
    void Activa();       // first activation
    void PulsaHerramienta(const QString &nombre); // a tool of the chart's menu

    QComboBox *Combo1() const { return combo_; }
    QDateEdit *DTPicker1() const { return fecha_; }
    QPushButton *Command1() const { return actualizar_; }
    QPushButton *Salir() const { return salir_; }
    QTableWidget *REJA() const { return reja_; }
    QTableWidget *vsCompa() const { return compa_; }
    QChartView *Graph1() const { return grafico_; }
    QLabel *Label1() const { return etiqueta_; }
    QTabWidget *SSTab1() const { return pestanas_; }
    QTimer *Timer1() const { return timer_; }
    QMenu *MENU() const { return menu_; }

    // What the chart shows: row 0 sales, row 1 purchases, month by month,
    // already divided by the scale; and the row labels.
    const std::array<std::array<double, 12>, 2> &DatosGrafico() const { return datos_; }
    const std::array<QString, 2> &FilasGrafico() const { return filas_; }
    int TipoActual() const { return tipo_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void abreEjercicio();
    void cierraEjercicio();
    void leeSumas();
    void sumaPeriodo(int fila);
    void dibujaGrafico();
    void pintaGrafico();
    void calculaComparativa();
    void cabecerasComparativa();

    QLabel *etiqueta_ = nullptr;
    QComboBox *combo_ = nullptr;
    QDateEdit *fecha_ = nullptr;
    QPushButton *actualizar_ = nullptr;
    QPushButton *salir_ = nullptr;
    QTabWidget *pestanas_ = nullptr;
    QTableWidget *reja_ = nullptr;
    QTableWidget *compa_ = nullptr;
    QChartView *grafico_ = nullptr;
    QTimer *timer_ = nullptr;
    QMenu *menu_ = nullptr;

    std::array<Periodo, 5> periodos_;
    QString moneda_ = QStringLiteral(" (€)");
    int ejercicio_ = 0;
    bool activada_ = false;
    bool abierta_ = false;
    int tipo_ = Barras2D;
    // One read of the open year's files per refresh: sales and purchases.
    SumasDiarias ventas_, compras_;
    std::array<std::array<double, 12>, 2> datos_{};
    std::array<QString, 2> filas_;
};

} // namespace torvex::teldrovan
