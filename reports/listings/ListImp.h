#pragma once

#include "reports/listings/DefinicionListado.h"
#include "reports/listings/FormulaListado.h"
#include "reports/listings/RangosListado.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvex::reports {

// The listings window: the tree of ready-made listings and own templates,
// the ranges, dates and options of the chosen one, and its run on screen or
// on the current printer.
class ListImp : public QWidget
{
    Q_OBJECT
public:
    explicit ListImp(QWidget *padre = nullptr);
    ~ListImp() override;

    // Mode 1 preview, 2 current printer. A failure is reported in both.
    void Visualiza(int modo);
    void InicializoTextosUno();
    void InicializoTextosDos();
    void SeleccionaListado();
    void SeleccionDeLupasSuperiores(int lupaVengo);
    void SeleccionDeLupasInferiores(int lupaVengo);
    // Chooses the node of a key as a click on the tree does; false when no
    // node has that key.
    bool EligeNodo(const QString &clave);
    void Salir();

    // The printers submenu, rebuilt from the installed printers.
    void RellenaImpresoras();
    QMenu *Popup() const { return pop_; }

    const DefinicionListado &Definicion() const { return def_; }
    EntradasFormula Entradas() const;
    // The preview windows this window opened and that are still open.
    std::vector<QWidget *> Vistas() const;

signals:
    void Descargada();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QString clave() const;
    QString leePlantillaCiclo(int n, QString *impresora) const;
    void configurar();
    void lupa(const std::optional<RangoListado> &r, QLineEdit *desde, QLineEdit *hasta, int lupaVengo);
    // Range box i, made for codes or for document numbers.
    QLineEdit *nuevaCaja(int i, bool numeros);
    // Range box i takes what the range does: one made for the other kind
    // is made anew in its place.
    void declaraRango(int i, const RangoListado &r);
    void muestraEjercicios();

    DefinicionListado def_;
    QTreeWidget *arbol_;
    QToolBar *barra_;
    QAction *visualizar_, *imprimir_;
    QComboBox *copias_;
    QMenu *pop_, *impresorasMenu_;
    QAction *popImprimir_;
    QFrame *orden_, *rangos_, *opciones_;
    QRadioButton *numerica_, *alfabetica_;
    QDateEdit *fecha1_, *fecha2_;
    QLineEdit *texto_[4];
    QToolButton *lupa_[4];
    QLabel *label6_, *label7_, *label8_, *label9_;
    QLabel *ejercicios_; // the years the chosen listing reads
    QCheckBox *check1_, *check2_;
    QComboBox *tarifa_;
    std::vector<QPointer<QWidget>> vistas_;
    // What InicializoTextosDos proposed for a document-number range.
    QString propuesto3_, propuesto4_;
    bool descargada_ = false;
};

} // namespace torvex::reports
