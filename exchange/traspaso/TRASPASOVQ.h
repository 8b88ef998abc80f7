#pragma once

#include "exchange/importacion/Traspaso.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::exchange {

// The import window: the source program, its folder, the source company
// and the kinds of data; "&Empezar" runs the imports and closes it.
class TRASPASOVQ : public QWidget
{
    Q_OBJECT
public:
    explicit TRASPASOVQ(QWidget *padre = nullptr);
    ~TRASPASOVQ() override;

    // Outlive the window, as the source folder and company chosen last.
    static QString CarpetaOrigen;
    static QString EmpresaOrigen;
    // Ends the main program through its normal closing; set by the program.
    static std::function<void()> FinPrograma;
    // The installation setting naming the outside program of the third source.
    static const QString AjustePrograma;

    // The folder list's change: the source folder.
    void Dir1_Change(const QString &ruta);
    // A side-bar item: "EMPEZAR", "AYUDA" or "SALIR".
    void Comando(const QString &clave);
    // The tab change: company lists and the source grid read afresh.
    void SSTab1_Click(int tab);

    QRadioButton *Option1(int indice) const;
    QCheckBox *Check(int numero) const;
    ui::FlexGrid *Rejilla(int numero) const;
    QTabWidget *SSTab1() const { return tab_; }
    // What the last run did; empty before one.
    const InformeTraspaso &Informe() const { return informe_; }

protected:
    bool event(QEvent *evento) override;

private:
    void construye();
    void listaVelQuor();
    void listaDbf(ui::FlexGrid *reja, const QString &carpeta);
    void rejillaClientes();
    void marcaUnica(ui::FlexGrid *reja, int columna, int fila);
    void empezar();
    void vuelveAElegir();
    void arrancaPrograma();
    AvisosTraspaso avisos();

    QTabWidget *tab_ = nullptr;
    ui::SideBar *lateral_ = nullptr;
    QFrame *bajo_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *label3_ = nullptr;
    QLabel *label4_ = nullptr;
    QLabel *animacion_ = nullptr;
    QProgressBar *progreso_ = nullptr;
    QComboBox *drive_ = nullptr;
    QTreeView *dir_ = nullptr;
    QFileSystemModel *carpetas_ = nullptr;
    QRadioButton *opciones_[4] = {};
    QCheckBox *checks_[7] = {};
    ui::FlexGrid *rejas_[6] = {};
    InformeTraspaso informe_;
};

} // namespace torvex::exchange
