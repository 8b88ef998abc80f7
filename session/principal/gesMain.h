#pragma once

#include "session/inicio/OperacionesPrincipal.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <functional>

class QFrame;
class QLabel;
class QMdiArea;
class QTimer;

namespace torvex::ui {
class CommandBar;
class CommandBarTool;
class SideBar;
} // namespace torvex::ui

namespace torvex::session {

class DespachoPrincipal;

// The main window: the menus, toolbar and status bar of `barrasup`, the side
// bar and the work space where the other windows open. Its load brings the
// company session up; its bars switch company or fiscal year; its close asks
// through the exit dialog.
class gesMain : public QMainWindow, public OperacionesPrincipal
{
    Q_OBJECT
public:
    explicit gesMain(QWidget *padre = nullptr);
    ~gesMain() override;

    // Windows that the main window opens but other parts of the program own.
    // Each is set by the program before the window loads; unset ones do nothing.
    // The commands' windows come from the window catalogue instead.
    static std::function<void(QWidget *padre)> AbreTruco; // tip of the day, modal
    static std::function<void()> LeerNumeracion;          // the open document window's next number

    // MDIForm_Load: runs once.
    void Carga();

    // Public operations.
    void leelongi() override;
    void RellenaComboEmpresas() override;
    void DeUnaEmpresa() override;
    void COMERCIOELECTRONICO() override;
    void CIERROELPROGRAMA();
    void CambioListaBarra(const QString &clave);

    ui::CommandBar *barrasup() const { return barra_; }
    // Runs every command of the main bar and of the side bar.
    DespachoPrincipal *Despacho() const { return despacho_; }
    // The picture list LUZ: 1 the logo as normally shown, 2 lit.
    QPixmap LUZ(int imagen) const { return luz_[imagen == 2 ? 1 : 0]; }
    ui::CommandBarTool *Tool(const QString &clave) const;
    ui::SideBar *SSListBar1() const { return lateral_; }
    QMdiArea *Espacio() const { return espacio_; }
    QLabel *Label8() const { return label8_; }
    QLabel *Label3() const { return label3_; }
    QTimer *abretruco() const { return abretruco_; }
    int VentanaCargada() const { return ventanaCargada_; }
    QString EmpresaElegida() const { return empresaElegida_; }
    // The company whose files the last opening opened.
    QString EmpresaAbierta() const { return empresaAbierta_; }
    bool TieneTapiz() const { return tapizCargado_; }
    // Widths the progress bar took while the last company opened, in twips.
    const QList<double> &AnchosProgreso() const { return anchos_; }
    const QStringList &TextosProgreso() const { return textos_; }

    // The appearance pop-up, prepared as a right click prepares it (not shown).
    void PreparaMenuApariencia();
    // The resize handler's wallpaper and hibernation steps.
    void MDIForm_Resize();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void construyeMenus();
    void finPrograma();
    void quitaTapiz();
    void indicadorTienda(bool online);
    void fijaEspacioTrabajo();
    void cargaTapiz();
    void opcionesApariencia();
    void ventanaEmpresa();
    void recolocaBarra();
    QString textoEmpresa() const;
    // Another window of the program activated, or hidden.
    void sigueVentana(QWidget *ventana, bool activada);

    ui::CommandBar *barra_ = nullptr;
    ui::SideBar *lateral_ = nullptr;
    DespachoPrincipal *despacho_ = nullptr;
    QPixmap luz_[2];
    QMdiArea *espacio_ = nullptr;
    QFrame *panel4_ = nullptr;
    QLabel *label8_ = nullptr;
    QLabel *label3_ = nullptr;
    QLabel *picture3_ = nullptr;
    QLabel *picture4_ = nullptr;
    QLabel *fonditos_ = nullptr;
    QTimer *abretruco_ = nullptr;
    int ventanaCargada_ = 0;
    bool ejercicioNuevo_ = false; // the last open made the year's files
    bool cargada_ = false;
    bool cerrando_ = false;
    bool tapizCargado_ = false;
    bool pidiendoClave_ = false;
    QPointer<QWidget> nombrada_; // the other window last activated
    QString empresaElegida_;
    QString empresaAbierta_;
    QList<double> anchos_;
    QStringList textos_;
};

} // namespace torvex::session
