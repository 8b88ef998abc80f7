#pragma once

#include "documents/motor/Importe.h"

#include <QMetaType>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace torvex::finance {

// The invoice and journal entry numbers a commit was written under.
struct GastoGrabado {
    QString numeroFactura;
    QString numeroAsiento;
};

// One row of the expense grid. Codes and texts as typed, the date as its
// column read it; the amounts as figures, as the grid's amount columns read
// them (none: an empty cell), formatted only where the grid shows them.
struct FilaGasto {
    QString tipo, suDocumento, fecha, proveedor;
    std::optional<documents::Importe> base;
    QString iva; // VAT code, as typed ("01")
    std::optional<documents::Importe> cuotaIva, recargo;
    QString irpf; // withholding code
    std::optional<documents::Importe> cuotaIrpf, total;
    QString cobro, oculta, descripcion, factura, asiento;

    // The text of a column as the grid shows it.
    QString Celda(int columna) const;
    // A text column's text as the user left it; an amount column takes its
    // figure only as a figure (PonCifra), never from a text.
    void PonCelda(int columna, const QString &texto);
    // The cell already shows what the row holds.
    bool Muestra(int columna, const QString &texto) const;
    // Whether the column holds an amount; then its cell's figure, as the
    // grid read it, is what the row takes and what it is compared with.
    static bool EsCifra(int columna);
    void PonCifra(int columna, std::optional<double> valor);
    bool MuestraCifra(int columna, std::optional<double> valor) const;
    bool operator==(const FilaGasto &) const = default;
};

// Writes the purchase invoice of an expense line and posts its journal entry
// as one whole (the expense window's writer and poster). The 18 cells of the
// line come as the entry row holds them. For a line taken back from the list
// (`reescribe`), the invoice and entry numbers are the invoice and entry it was written
// under: that invoice is written again and that entry posted again in its
// place, never beside it. Otherwise they are only the next numbers shown,
// and the writer draws its own. Gives the numbers used, or nothing when
// nothing was written (the writer has told the user why).
using EscritorGastos = std::function<std::optional<GastoGrabado>(const FilaGasto &fila, bool reescribe)>;

// The entry row of the expense grid and what its cells do: the operation
// type, the VAT, surcharge and withholding of the base, the total, the
// next numbers, and the commit that writes the line and clears the row but
// for the fields the user keeps. Plain logic: the grid widget shows it.
class EntradaGastos
{
public:
    enum Columna {
        ColTipo = 0, ColLupa = 1, ColSuDoc = 2, ColFecha = 3, ColProveedor = 4, ColBase = 5, ColIva = 6,
        ColCuotaIva = 7, ColRecargo = 8, ColIrpf = 9, ColCuotaIrpf = 10, ColTotal = 11, ColCobro = 12,
        ColOculta = 13, ColDescripcion = 14, ColGrabar = 15, ColFactura = 16, ColAsiento = 17,
        Columnas = 18
    };
    // The fields "Conservar Valor" may keep, by its rows 1 to 8.
    static constexpr std::array<int, 8> ColumnaConservada{ColTipo, ColSuDoc, ColFecha, ColProveedor,
                                                          ColIva, ColIrpf, ColCobro, ColDescripcion};

    EntradaGastos();

    FilaGasto fila; // the entry row
    // The ticks of "Conservar Valor": date, VAT code and withholding code
    // at first.
    std::array<bool, 8> conserva{false, false, true, false, true, true, false, false};

    double PorcentajeIVA = 0;
    double PorcentajeRecargo = 0;
    double PorcentajeIRPF = 0;
    QString NumeroFacturaSiguiente;
    QString NumeroAsientoSiguiente;

    void FijaEscritor(EscritorGastos e) { escritor_ = std::move(e); }

    // Cell text of a number as the grid keeps it.
    static QString Numero(double v);
    // An amount's cell: empty for none.
    static QString Texto(const std::optional<documents::Importe> &v);

    void CALCULALINEA();
    void CALCULALINEAIRPF();
    void SUMATODO();
    // The next invoice number of the main toolbar's series and the next
    // entry number; read, never reserved.
    void LEERCONTADOR();
    // A supplier code as every window fills it out ("2" is 0000000002); one
    // of more digits than the field takes stays as typed.
    static constexpr int AnchoProveedor = 10;
    static QString CodigoProveedor(const QString &tecleado);
    // "          Gestión de Gastos " with the supplier's account and name;
    // nothing when the supplier is not found.
    static std::optional<QString> LEERPROVEEDOR(const QString &codigo);
    // Empties the cells the ticks do not keep, and always the amounts and
    // the numbers.
    void VALORESREJA();

    enum class Operacion { Vacia, Aceptada, NoExiste };
    // The operation code of cell 0: padded, looked up; a stored one fills the
    // description and the next numbers.
    Operacion AceptaOperacion(bool rellena = true);
    // The reaction to an edit of a column, and the column the cursor goes to
    // (column 0 is handled by AceptaOperacion).
    int TrasEditar(int columna);
    // A cell the user changed: the row now differs from what was committed.
    void Cambiada() { pendiente_ = true; }
    bool Pendiente() const { return pendiente_; }
    // The row holds a line taken back from the list.
    bool Recuperada() const { return recuperada_; }

    // Writes the row, when it has an operation and something new since the
    // last commit, and gives the line to put at the top of the list (with the
    // numbers it was written under); the row is then cleared and the next
    // numbers read. Nothing when nothing was written.
    std::optional<FilaGasto> Graba();
    // A list line back into the entry row, to be corrected and committed
    // again under its own numbers.
    void Recupera(const FilaGasto &linea);
    // The row starts again for the next expense: the kept fields, the next
    // numbers. After a commit, or once the line taken back is deleted.
    void PreparaSiguiente();

private:

    EscritorGastos escritor_;
    bool pendiente_ = false;
    bool recuperada_ = false;
    // The withholding code is the operation's: a base takes it at once.
    bool irpfDeOperacion_ = false;
};

} // namespace torvex::finance

// A listed row of the grid holds its line.
Q_DECLARE_METATYPE(torvex::finance::FilaGasto)
