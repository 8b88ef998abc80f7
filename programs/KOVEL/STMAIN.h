#pragma once

#include <QMainWindow>

class QAction;

namespace torvex::ui {
class CommandBar;
class CommandBarTool;
} // namespace torvex::ui

namespace torvex::kovel {

// The technical-service program's main window, centred on the screen: its
// two menus, the customer cards and the messenger, and the company and
// fiscal year it was started on, shown and locked. Closing it closes every open
// database and ends the program.
class STMAIN : public QMainWindow
{
    Q_OBJECT
public:
    STMAIN(const QString &empresa, const QString &usuario, QWidget *padre = nullptr);
    ~STMAIN() override;

    // Sets the start-up state, fills and locks the selectors and opens the
    // company's files; then the bar is shown.
    void Carga();
    void RELLENACOM();
    void DEUNAEMPRESA();

    // The menu and bar commands by name: "A002" and "BCLIENTES" the card,
    // "A001" leaving, "resu" and "revi" the two listings, "POPUP" the messenger.
    void Orden(const QString &nombre);

    ui::CommandBar *barrasup() const { return barra_; }
    // The year selector: tool 1 of band 3.
    ui::CommandBarTool *SelectorEjercicio() const;
    ui::CommandBarTool *SelectorEmpresa() const;
    QString Ejercicio() const;

    // The program's version as its captions show it, "3.32.3400".
    static QString Version();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void coloca();
    void fichas();
    void listado(bool resumen);
    void mensajeria();

    QString empresa_;
    QString usuario_;
    ui::CommandBar *barra_ = nullptr;
    bool colocando_ = false;
};

// The installation setting naming the program the messenger tool starts.
inline const QString AjusteMensajeria = QStringLiteral("ProgramaMensajeria");

} // namespace torvex::kovel
