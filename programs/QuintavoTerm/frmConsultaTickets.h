#pragma once

#include <QDialog>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::quintavo {

class PosAb;

// "Consulta de Tickets": the till's paid, pending and invoiced tickets, a
// preview of the chosen one, its loading onto the screen and its return.
class frmConsultaTickets : public QDialog
{
    Q_OBJECT
public:
    explicit frmConsultaTickets(PosAb *pantalla);

    ui::FlexGrid *G() const { return lista_; }
    ui::FlexGrid *vsFlexGrid2() const { return vista_; }
    void CargarListaTickets();
    void MostrarTicket(double numero);
    // Loads the ticket of the list's current row and closes.
    void CargaElegido();
    // Puts the return of the current row's ticket on the screen and closes.
    void DevuelveElegido();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void vistaVacia();
    // The number of the ticket a row of the list lists, as it was loaded.
    double numeroDeFila(int fila) const;

    PosAb *pantalla_;
    ui::FlexGrid *lista_ = nullptr;
    ui::FlexGrid *vista_ = nullptr;
};

} // namespace torvex::quintavo
