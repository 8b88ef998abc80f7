#pragma once

#include "masters/marco/VentanaMaestro.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QMenu;
class QTabWidget;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::masters {

struct Representante;

// The sales representatives of the open company: the record, the commission
// rules by article, family and customer type, the target brackets and the
// point-of-sale rights. A representative code is read as typed, without
// zero filling. The customer window opens it to create a missing code,
// which comes in CodigoACrear.
class Representantes : public VentanaMaestro
{
    Q_OBJECT
public:
    static constexpr int FilasRejilla = 50; // heading and 49 lines

    explicit Representantes(QWidget *padre = nullptr);

    bool Lee() override;            // LEERREPRESENTANTES
    Grabacion Escribe() override;   // GuardaRepresentantes, then LimpiaRepresentantes
    void Borra() override;          // BORRAREPRESENTANTES
    void Limpia() override;         // LimpiaRepresentantes
    void PonCuenta();
    void ProximoRepresentante();
    void borraunalineados();        // the current line of the article grid
    void borraunalinea();           // of the family grid
    void BORRATRESLINEA();          // of the customer-type grid
    void borracuatrolinea();        // of the target brackets

    ui::FlexGrid *vsFlexGrid1() const { return articulos_; }
    ui::FlexGrid *vsFlexGrid2() const { return familias_; }
    ui::FlexGrid *vsFlexGrid3() const { return tiposCliente_; }
    ui::FlexGrid *vsFlexGrid4() const { return tramos_; }
    ui::FlexGrid *GridPermisos() const { return permisos_; }
    QLineEdit *TextDescuento() const { return TextDescuento_; }
    QTabWidget *SSTab1() const { return tab_; }
    QComboBox *Combo1() const { return Combo1_; }
    QCheckBox *Check1() const { return Check1_; }
    QMenu *menuin2() const { return menuin2_; }
    QMenu *menuin() const { return menuin_; }
    QMenu *TRESMENU() const { return TRESMENU_; }
    QMenu *CUATROMENU() const { return CUATROMENU_; }

protected:
    void Orden(Comando c, Origen o) override;
    void OrdenPropia(const QString &clave) override;
    void AlEntrarCodigo() override;
    void AlSalirCodigo() override;
    void AlEntrarDescripcion() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void ConfiguraRejas();
    void vaciaRejillas();
    Representante enPantalla() const;
    // Stores what the window shows; false when refused (the user was told).
    bool guarda();
    void alCambiarTipo();
    void alMarcarFija();
    void buscaEnLinea(ui::FlexGrid *rejilla, int fila, int col);
    void nuevaLineaArticulo(int fila, int col);
    void borraLinea(ui::FlexGrid *rejilla, bool (*borra)(const QString &, const QString &));
    void buscaCodigoPostal();
    void salCodigoPostal();
    void salPoblacion();
    void colocaDescuento();

    QLineEdit *Text1_, *Text2_, *Text3_, *Text5_, *Text6_, *Text4_, *Text11_, *Text7_, *Text8_, *Text9_, *Text10_,
        *Text13_, *Text14_, *Text15_, *Text12_, *TextDescuento_;
    QComboBox *Combo1_;
    QCheckBox *Check1_;
    QToolButton *Picture1_;
    QTabWidget *tab_;
    ui::FlexGrid *articulos_, *familias_, *tiposCliente_, *tramos_, *permisos_;
    QMenu *menuin2_, *menuin_, *TRESMENU_, *CUATROMENU_;
    // What the code box held when leaving it read it: the name box, entered
    // straight from it, need not read it again.
    std::optional<QString> leidoAlSalir_;
    // The postal code looked up as it was left, typed into.
    std::optional<QString> postalAlSalir_;
};

} // namespace torvex::masters
