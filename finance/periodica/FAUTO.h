#pragma once

#include "finance/periodica/GeneracionPeriodica.h"
#include "finance/periodica/Vencimientos.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::finance {

// Periodic invoicing: the customers' periodic billing items due within a
// date range, listed in the grid APAGAR to be ticked, and turned into one
// invoice or delivery note per customer; with the figures of the list, the
// run's bank and payment method and a summary listing. Opened from the main
// menu, or from the daily start panel with its range (PanelDesde,
// PanelHasta), which it searches at once.
class FAUTO : public QWidget
{
    Q_OBJECT
public:
    explicit FAUTO(QWidget *padre = nullptr, const QDate &hoy = torvex::Hoy());
    ~FAUTO() override;

    // ---- Operations --------------------------------------------------------------
    void LeerFormasDePago();
    void LeerIRPF();
    void LeerIVAS();
    void buscarvencimientos();
    void GENERARALBARANES();
    void GENERARFACTURAS();
    void leersanto();
    void LEERENTIDADES();
    void SELECCIONLINEAS();
    void LEERCICLOS33();
    void ImprimeResumenAutomatica();

    // The tax-lookup state LeerIVAS and LeerIRPF work on.
    double CodigoImpuesto = 0;
    double PorcentajeImpuesto = 0;
    double PorcentajeRecargo = 0;
    double AdonImpuesto = 0;
    QString SantoDelDia;

    // ---- Controls ----------------------------------------------------------------
    ui::FlexGrid *APAGAR() const { return APAGAR_; }
    ui::FlexGrid *vsmalos() const { return vsmalos_; }
    QFrame *SSPanel6() const { return SSPanel6_; }
    QDateEdit *DTPicker1() const { return DTPicker1_; }
    QDateEdit *DTPicker2() const { return DTPicker2_; }
    QCheckBox *Check1() const { return Check1_; }
    QCheckBox *Check2() const { return Check2_; }
    QLabel *Etiqueta(int numero) const; // Label10 ... Label23
    QLabel *fechahoy() const { return fechahoy_; }
    QProgressBar *ProgressBar1() const { return ProgressBar1_; }
    ui::SideBar *SSListBar1() const { return barra_; }
    QToolButton *Picture8() const { return Picture8_; }
    QToolButton *Picture11() const { return Picture11_; }
    QToolButton *Picture12() const { return Picture12_; }
    QToolButton *Picture13() const { return Picture13_; }
    QPushButton *Command1() const { return Command1_; }

    // The items listed, in the grid's order, as the search found them, and
    // whether each is ticked.
    std::vector<VencimientoMarcado> Vencimientos() const;
    // What the last run did.
    const ResultadoGeneracion &UltimaGeneracion() const { return ultima_; }
    // The command of a side-bar item, by its key.
    void Orden(const QString &clave);

signals:
    // The window has unloaded: the main window shows its side bar again and,
    // when asked, gives its main bar back.
    void Descargada(bool habilitaMenu);

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void construye();
    void cabecera();
    void nuevaBusqueda();
    void preparaReja(bool redibuja);
    void TotalizaVencimientos();
    void sumaSeleccion();
    void genera(const QString &tipo);
    void imprime(const QString &tipo, const ResultadoGeneracion &r);
    // Puts or takes an item's tick.
    void marca(int fila);
    void muestraInvalidos();
    void salir();
    int filaTotal() const; // the total row, -1 when there is none
    int anchoBase(int col) const; // twips
    // The code of a run option as its table stores it.
    static void codigoGuardado(QLabel *etiqueta, const dao::RecordsetRef &tabla, const char *indice, const char *campo);

    QDate hoy_;
    ui::FlexGrid *APAGAR_ = nullptr;
    ui::FlexGrid *vsmalos_ = nullptr;
    QFrame *SSPanel6_ = nullptr;
    QFrame *Picture3_ = nullptr;
    QDateEdit *DTPicker1_ = nullptr;
    QDateEdit *DTPicker2_ = nullptr;
    QCheckBox *Check1_ = nullptr;
    QCheckBox *Check2_ = nullptr;
    QLabel *fechahoy_ = nullptr;
    QProgressBar *ProgressBar1_ = nullptr;
    ui::SideBar *barra_ = nullptr;
    QToolButton *Picture8_ = nullptr;
    QToolButton *Picture11_ = nullptr;
    QToolButton *Picture12_ = nullptr;
    QToolButton *Picture13_ = nullptr;
    QPushButton *Command1_ = nullptr;
    QHash<int, QLabel *> etiquetas_;
    std::vector<QPointer<QWidget>> vistas_;
    ResultadoGeneracion ultima_;
    bool ocupado_ = false;
    bool detener_ = false;
    bool porSalir_ = false;
    bool descargada_ = false;
};

} // namespace torvex::finance
