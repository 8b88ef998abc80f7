#pragma once

#include <QDialog>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::quintavo {

class PosAb;

// "Consulta de Tickets": the paid and pending tickets of the till's open
// session, a preview of the chosen one, and its loading onto the screen.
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

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void vistaVacia();

    PosAb *pantalla_;
    ui::FlexGrid *lista_ = nullptr;
    ui::FlexGrid *vista_ = nullptr;
};

} // namespace torvex::quintavo
