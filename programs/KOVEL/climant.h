#pragma once

#include "data/servicio/ConsultasServicio.h"
#include "masters/clientes/FichaCliente.h"
#include "masters/clientes/ReferenciasCliente.h"

#include <QDialog>
#include <QHash>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QModelIndex;
class QTreeView;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::kovel {

// The customer card of the technical-service program: one customer's
// identity, addresses, phones and periodic billing items, stored through
// the customer window's own save, and the customer's support queries in a
// tree of pending and closed ones with one query edited beside it.
class climant : public QDialog
{
    Q_OBJECT
public:
    explicit climant(QWidget *padre = nullptr);
    ~climant() override;

    // Reading, clearing and laying out the card.
    void LeerClientes();
    void limpiaclientes();
    void DIBUJAREJAS();
    void proximocliente();

    // The support queries of the customer shown.
    void LEEOLASCONSULTASCLI();
    void leeconsultree();
    // Opens the query of a node of the tree; a root opens nothing.
    void leerconsulas(const QModelIndex &nodo);
    // Stores the panel's query; false when nothing was stored (the panel is
    // kept and the user told why).
    bool GUARDARCONSULTAS();
    // Deletes every query of the customer on the card (no command calls it).
    bool BORRACONSULTAS();
    void limpiaconsultas();

    // The buttons and the list bar by key: "NUEVA", "GRABAR", "CORREO", "SALIR".
    void Orden(const QString &clave);
    // Stores the customer through the customer window's save; false when it
    // was refused (the card keeps what was typed).
    bool EscribeCliente();

    // The lookup buttons beside the code boxes: 3 customer, 1 postal code,
    // 2 representative, 4 zone, 5 customer type.
    void BuscaPicture(int n);
    // Enter in the phone box.
    void BuscaPorTelefono();

    QLineEdit *Caja(const QString &nombre) const { return cajas_.value(nombre); }
    QPlainTextEdit *Text12() const { return text12_; }
    QPlainTextEdit *Text13() const { return text13_; }
    QPlainTextEdit *Text60() const { return text60_; }
    ui::FlexGrid *vsFlexGrid(int n) const { return rejillas_.value(n); }
    QTabWidget *SSTab1() const { return sstab1_; }
    QTreeView *TreeView1() const { return arbol_; }
    QComboBox *Combo3() const { return combo3_; }
    ui::SideBar *SSListBar1() const { return barra_; }
    QMenu *menucli() const { return menucli_; }
    // The query the panel holds, as it was opened from the tree.
    const std::optional<data::ConsultaServicio> &ConsultaAbierta() const { return abierta_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    QWidget *pestanaIdentificacion();
    QWidget *pestanaAdicionales();
    QWidget *pestanaConceptos();
    QWidget *pestanaConsultas();
    QLineEdit *caja(const char *nombre, int largo = 0);
    // What each box takes.
    void declaraCajas();
    void conectaRejillas();
    void vaciaCliente();
    void llenaCliente(const masters::Cliente &c);
    masters::Cliente clienteEnPantalla() const;
    void llenaArticulos();
    void defectosConsulta();
    QString busca(int tipo, bool valor);
    void alEntrarCodigo();
    void alSalirCodigo();
    void eliminaLinea();
    void luz(bool encendida);

    QHash<QString, QLineEdit *> cajas_;
    QHash<int, ui::FlexGrid *> rejillas_;
    QTabWidget *sstab1_ = nullptr;
    QPlainTextEdit *text12_ = nullptr, *text13_ = nullptr, *text60_ = nullptr;
    QComboBox *combo3_ = nullptr;
    QTreeView *arbol_ = nullptr;
    class ArbolConsultas *modeloArbol_ = nullptr;
    ui::SideBar *barra_ = nullptr;
    QMenu *menucli_ = nullptr;
    QLabel *imgob_ = nullptr;
    QWidget *bajo_ = nullptr;
    int rejillaMenu_ = 0; // the grid last right-clicked
    // The customer as it was read; nothing for one begun as new.
    std::optional<masters::Cliente> leido_;
    std::optional<data::ConsultaServicio> abierta_;
    bool leyendo_ = false;
    // The code typed was read as its box was left: leaving it reads it no more.
    bool codigoLeido_ = false;
    // The article the periodic item's code names, found as its cell was left.
    std::optional<masters::ArticuloPeriodico> articuloTecleado_;
};

} // namespace torvex::kovel
