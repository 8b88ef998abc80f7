#pragma once

#include "finance/expenses/EntradaGastos.h"
#include "platform/core/Reloj.h"

#include <QDate>
#include <QWidget>

class QFrame;
class QLabel;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::finance {

// The expense window's entry grid `grid1`, with the lower panel `Picture5`
// holding the supplier caption `SSPanel5` and the "Conservar Valor" ticks
// `OPCIONES`. Row 1 is the entry row (EntradaGastos), the rows under it the
// expense lines already written, newest first. The expense window hosts it
// and hands it the writer of its invoices and entries.
class RejillaGastos : public QWidget
{
    Q_OBJECT
public:
    explicit RejillaGastos(QWidget *padre = nullptr, const QDate &hoy = torvex::Hoy());

    ui::FlexGrid *grid1() const { return grid_; }
    ui::FlexGrid *OPCIONES() const { return opciones_; }
    QFrame *Picture5() const { return panel_; }
    QLabel *SSPanel5() const { return titulo_; }
    EntradaGastos &Entrada() { return entrada_; }

    void FijaEscritor(EscritorGastos e) { entrada_.FijaEscritor(std::move(e)); }
    // Deletes a stored expense, given its line; true when it is gone.
    using BorradorGastos = std::function<bool(const FilaGasto &)>;
    void FijaBorrador(BorradorGastos b) { borrador_ = std::move(b); }

    // Columns, widths, formats and pictures of the grid, and the ticks.
    void DIBUJAREJAGASTOS(const QDate &hoy);
    // The drop-down lists of the VAT codes, the withholding codes and the
    // payment methods.
    void LeerIVAS();
    void LeerIRPF();
    void LeerFormasDePago();
    // A stored expense line appended to the list.
    void AnadeLinea(const FilaGasto &linea);

    // What the grid's events run, by their cells.
    void Graba();
    void BuscaOperacion();
    void BuscaProveedor();
    void Recupera(int fila);
    // The expense of a listed row, or the one taken back into the entry
    // row, deleted once the user agrees; every listed row of its invoice goes.
    void Borra(int fila);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void deRejilla();
    void aRejilla();
    void trasEditar(int fila, int col);
    void codigoOperacion();
    void alCambiarCelda();
    void leeConservados();
    // A listed row: its cells and, behind them, its line.
    void ponListada(const FilaGasto &linea, int fila);
    // The codes of a rate list into its column, wide enough to show them.
    void listaTipos(int columna, int primero);

    EntradaGastos entrada_;
    BorradorGastos borrador_;
    ui::FlexGrid *grid_ = nullptr;
    ui::FlexGrid *opciones_ = nullptr;
    QFrame *panel_ = nullptr;
    QLabel *titulo_ = nullptr;
    bool moviendo_ = false;
};

} // namespace torvex::finance
