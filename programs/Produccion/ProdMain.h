#pragma once

#include <QMainWindow>
#include <QStringList>

class QFrame;
class QLabel;

namespace torvex::ui {
class CommandBar;
class CommandBarTool;
class SideBar;
} // namespace torvex::ui

namespace torvex::produccion {

class FOrdenes;

// The child-window area of the main window, in twips: every window of the
// program centres itself in it.
struct AreaTrabajo {
    double Izquierda = 0, Arriba = 0, Ancho = 0, Alto = 0;
};
const AreaTrabajo &AreaDeTrabajo();
// Centres a window of the program in that area.
void CentraEnAreaDeTrabajo(QWidget *ventana);

// The production program's main window: menus, the command bar with the
// company, year and series lists, the side bar, and the opening of the
// company named on the command line.
class ProdMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit ProdMain(QWidget *padre = nullptr);
    ~ProdMain() override;

    // The start once the command line has been accepted: lists, title,
    // shared databases, the company, the user's rights.
    void Carga();

    // The company list from the companies file, the active company selected.
    void RELLENACOM();
    // Opens the company the list shows (switching to it first) for the
    // active fiscal year, area by area. A company whose folder is missing is
    // refused before anything changes.
    void DEUNAEMPRESA();
    // The commands locked while the production-order window is open, and given back.
    void PONCHUNGASLASBARRAS();
    void HabilitaBarrasYMenus();

    ui::CommandBar *barrasup() const { return barra_; }
    ui::CommandBarTool *Tool(const QString &clave) const;
    ui::SideBar *SSListBar1() const { return lateral_; }
    bool CargaTerminada() const { return cargaTerminada_; }
    // The captions the opening showed, in order, since the last call.
    QStringList TomaAreasMostradas();

    // The production-order window, opened in the work area (or the one open).
    FOrdenes *abreOrdenes();

    // The menu (an entry, a title or a pop-up item) of exactly that name;
    // nullptr when none: toolbar tools and lists are not menus.
    ui::CommandBarTool *BuscaMenu(const QString &nombre) const;

    // A menu or bar command by its key ("M04001", "BREPRE", "SALIR", ...).
    void Ejecuta(const QString &clave);

    // The busy panel's caption for each area of the company opening.
    static QStringList CaptionsApertura();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void construye();
    void calculaArea();
    void cambioLista(const QString &clave);
    void cambiaEmpresaOEjercicio(const QString &clave);
    // The pop-ups of the order window's grids, usable only while it is open.
    void menusDeOrdenes(bool habilitados);
    void muestraModal(QWidget *ventana);
    void aplicaPermisos();
    void anadeAcceso();
    void panel(bool visible, const QString &caption = QString());
    QString textoEmpresa() const;

    ui::CommandBar *barra_ = nullptr;
    ui::SideBar *lateral_ = nullptr;
    QFrame *fonditos_ = nullptr;
    FOrdenes *ordenes_ = nullptr;
    QLabel *abriendo_ = nullptr;
    bool cargaTerminada_ = false;
    bool cerrado_ = false;
    QStringList areasMostradas_;
};

} // namespace torvex::produccion
