#pragma once

#include "platform/core/Reloj.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
} // namespace torvex::ui

namespace torvex::finance {

class RejillaGastos;

// Expense entry: each expense typed on the entry row of the grid becomes a
// purchase invoice of the expense series "GS" and its journal entry; the
// year's expense invoices are listed under it. The main bar's series shows
// "GS" while the window is open and gets its earlier one back when it closes.
class GASTOS : public QWidget
{
    Q_OBJECT
public:
    explicit GASTOS(QWidget *padre = nullptr, const QDate &hoy = torvex::Hoy());
    ~GASTOS() override;

    // Posts every listed expense again, each in place of its entry; those
    // their template no longer balances keep theirs, and one message says
    // which and why.
    void REPARACONTABILIDAD();
    // Posts the listed expense of row FilaAContabilizar again; one its
    // template no longer balances is noted for REPARACONTABILIDAD's message.
    void REPESCRIBEAPUNTES();
    // Lists the fiscal year's expense invoices under the entry row.
    void LEERFACTURASGASTOS();
    double FilaAContabilizar = 0;

    // Sorts the listed rows by a command bar tool ("TIPO", "FECHA", ...).
    void Ordena(const QString &herramienta);

    RejillaGastos *Rejilla() const { return rejilla_; }
    ui::FlexGrid *Grid1() const;
    ui::CommandBar *ActiveBar1() const { return barra_; }
    QPushButton *Command1() const { return Command1_; }
    QLabel *SSPanel1() const { return SSPanel1_; }

signals:
    // The window has unloaded: the main window shows its side bar and gives
    // its main bar back.
    void Descargada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void orden(const QString &herramienta);
    void descarga();

    QString serieAnterior_;
    RejillaGastos *rejilla_ = nullptr;
    ui::CommandBar *barra_ = nullptr;
    QPushButton *Command1_ = nullptr;
    QLabel *SSPanel1_ = nullptr;
    bool descargada_ = false;
    // "Factura nº 3: why", of each expense the run left as it was.
    QStringList descuadrados_;
};

} // namespace torvex::finance
