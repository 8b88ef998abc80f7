#pragma once

#include "masters/marco/VentanaMaestro.h"

namespace torvex::ui {
class FlexGrid;
}

class QTabWidget;

namespace torvex::finance {

struct OperacionGasto;

// The expense operation types of the open company: a code, a description
// and on the tab "Apunte Contable" the posting template, one line per row
// of GRID (kind, account, concept, side). The expense window opens it, and
// hands a code in CodigoACrear when the type is to be created on the spot.
class TIPOSOPERA : public masters::VentanaMaestro
{
    Q_OBJECT
public:
    enum Columna { ColTipo = 0, ColCuenta = 1, ColBuscar = 2, ColPlan = 3, ColConcepto = 4, ColDebeHaber = 5 };

    explicit TIPOSOPERA(QWidget *padre = nullptr);

    static const QString ListaTipos;

    bool Lee() override;          // LEEROPERACION
    Grabacion Escribe() override; // GUARDAOPERACION
    void Borra() override;        // BORRAOPERACION
    void Limpia() override;       // LIMPIAOPERACION
    void proximaoperacion();
    void DIBUJALAREJA();

    QLineEdit *ICARCODIGO() const { return codigo_; }
    QLineEdit *CARDESCRI() const { return descripcion_; }
    ui::FlexGrid *GRID() const { return grid_; }
    QTabWidget *SSTab1() const { return tab_; }

    // The button of the current row's column 2 or 3, as a double click or
    // Enter runs it.
    void BotonDeFila();

protected:
    void Orden(Comando c, Origen o) override;
    void AlEntrarCodigo() override;
    void AlEntrarDescripcion() override;

private:
    void alCambiarCelda();
    void expandeCuenta();
    void vaciaPlantilla();
    OperacionGasto enPantalla() const;

    QLineEdit *codigo_;
    QLineEdit *descripcion_;
    QTabWidget *tab_;
    ui::FlexGrid *grid_;
};

} // namespace torvex::finance
