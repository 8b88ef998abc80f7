#pragma once

#include "pos/formatos/CatalogoCampos.h"
#include "pos/formatos/FormatoTicket.h"

#include <QMap>
#include <QVariant>
#include <QWidget>

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QScrollBar;
class QTreeWidget;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::zunt {

class Eti;
class Hoja;

// The layout editor's window: the sheet with its layout objects in three
// sections, the catalogue panel they are dragged from, and the commands that
// clear, open and save a layout. Positions are in twips throughout.
class FImp : public QWidget
{
    Q_OBJECT
public:
    explicit FImp(QWidget *padre = nullptr);
    ~FImp() override;

    // The layout document and the editor's shared state.
    pos::FormatoTicket Informe;
    std::array<bool, pos::MaximoObjetos + 1> Usado{};
    int ObjetoActual = 0;
    QString FicheroActual;
    QList<int> OrdenObjetos; // 1..n after Sort; element 0 unused
    QVariant TipoFormato;    // empty, 1 ticket, 2 invoice
    Eti *Label4(int indice) const { return objetos_.value(indice); }
    int NumeroObjetos() const { return int(objetos_.size()); }

    // The document.
    bool GuardaFormato(const QString &fichero);
    void AbreFormato(int clase);
    bool LeeFormato(const QString &fichero);
    void NuevoFormato();
    void BorraObjeto(int indice);

    // Commands, menus and panel.
    void ToolClick(const QString &clave);
    void DibujaRejilla();
    void BarraInfCambia(int valor);
    void BarraLatCambia(int valor);
    void LeerTicketsimp();
    void LeerFrasImp();
    ui::CommandBar *ActiveBar21() const { return barra_; }

    // The window's arrangement and the section bars (1 upper, 2 lower).
    void Arregla();
    void SplitMouseDown(int barra, int boton, double y);
    void SplitMouseMove(int barra, int boton, double y);
    void SplitMouseUp(int barra, int boton);
    double S1() const { return s1_; }
    double S2() const { return s2_; }
    void PonSecciones(double s1, double s2);

    // The sheet: placing, selecting, moving, resizing.
    void Coloca(double x, double y); // a drop of the tree's selected entry
    void Seleccion(int indice);
    void AnulaSeleccion();
    void Sort();
    void Label4MouseDown(int indice, int boton, double x, double y);
    void Label4MouseMove(int indice, int boton, double x, double y);
    void Label4MouseUp(int indice, int boton);
    void Label4DblClick(int indice);
    void Label4KeyDown(int indice, int tecla);
    void PuntoMouseDown(int punto, int boton);
    void PuntoMouseMove(int punto, int boton, double x);
    void PuntoMouseUp(int punto);
    bool CambiaIndice(int nuevo, int viejo);
    // Cut, copy and paste of one layout object within the editor.
    void Copia();
    void Corta();
    void Pega();
    QLabel *Punto(int punto) const; // 1 left, 6 right

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void construye();
    void llenaArbol(pos::ClaseFormato clase);
    void guardaComo();
    Eti *creaObjeto(int indice);
    void quitaObjeto(int indice);
    void secciones();
    void colocaPunto(int punto, double left, double top);
    bool paginaDelRegistro(QString *error);

    ui::CommandBar *barra_ = nullptr;
    QWidget *Toolbar1 = nullptr;
    QWidget *Fondo = nullptr;
    Hoja *hoja_ = nullptr;
    QFrame *X = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QWidget *Split1 = nullptr;
    QWidget *Split2 = nullptr;
    QWidget *Picture1 = nullptr;
    QScrollBar *BarraInf = nullptr;
    QScrollBar *BarraLat = nullptr;
    QFrame *Cuadro = nullptr;
    QTreeWidget *L = nullptr;
    QLabel *puntos_[2] = {nullptr, nullptr};
    QMap<int, Eti *> objetos_;
    std::optional<pos::ObjetoFormato> copiado_;

    double s1_ = 2160, s2_ = 2400;
    double ySplit_[3] = {0, 0, 0};
    double xInicial_ = 0, yInicial_ = 0;
    double izquierdaInicialPunto_ = 0;
    int hojaLeft_ = 2460, fondoTop_ = 750;
};

} // namespace torvex::zunt
