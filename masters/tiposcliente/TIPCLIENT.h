#pragma once

#include "masters/marco/VentanaMaestro.h"

class QMenu;
class QTabWidget;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::masters {

struct TipoCliente;

// The customer types of the open company with their discounts by article
// (one per tariff "A" to "F") and by family, each in a grid of 99 lines.
// The customer window opens it to create a missing type, whose code comes
// in CodigoACrear.
class TIPCLIENT : public VentanaMaestro
{
    Q_OBJECT
public:
    static constexpr int LineasRejilla = 99;

    explicit TIPCLIENT(QWidget *padre = nullptr);

    bool Lee() override;            // LEERTIPCLIENTES
    Grabacion Escribe() override;   // ESCRIBETIPCLIENTES
    void Borra() override;          // BORRATIPCLIENTES
    void Limpia() override;         // LIMPIATIPCLIENTES
    void borraunalinea();           // the current line of the family grid
    void borraunalineados();        // the current line of the article grid
    void ProximoTipoCliente();

    ui::FlexGrid *vsFlexGrid1() const { return articulos_; }
    ui::FlexGrid *vsFlexGrid2() const { return familias_; }
    QTabWidget *SSTab1() const { return tab_; }
    QMenu *menubor() const { return menubor_; }
    QMenu *menubor2() const { return menubor2_; }

protected:
    void Orden(Comando c, Origen o) override;
    void AlEntrarCodigo() override;
    void AlSalirCodigo() override;
    void AlEntrarDescripcion() override;

private:
    void configuraRejillas();
    void vaciaRejillas();
    TipoCliente tipoEnPantalla() const;
    void buscaEnLinea(ui::FlexGrid *rejilla, int fila, int col);

    QLineEdit *ICCODIGO_;
    QLineEdit *CDESCRIPCION_;
    QTabWidget *tab_;
    ui::FlexGrid *articulos_;
    ui::FlexGrid *familias_;
    QMenu *menubor_;
    QMenu *menubor2_;
};

} // namespace torvex::masters
