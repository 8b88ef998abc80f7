/*
 * Keeps the expense entry row consistent while it is typed and hands it to the injected writer.
 * AceptaOperacion takes the operation code first, bringing in its VAT and withholding codes and
 * the next numbers; TrasEditar then recalculates after each later edit and names the column to go
 * to. Both reach the total through SUMATODO, so it follows every recalculation. Graba passes the
 * row to the writer and, on success, PreparaSiguiente clears it for the next expense. Pending,
 * taken-back and operation-withholding flags link these steps. Lookups move shared recordsets, so
 * their fields must be read before the next search on the same table.
 */
#include "finance/expenses/EntradaGastos.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/companias/TiposOperaciones.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "documents/motor/DesgloseIva.h"
#include "finance/expenses/OperacionesGasto.h"
#include "platform/core/Codigos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/ValueCodec.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"

namespace torvex::finance {

namespace {

// The IVATAB row of a rate code, by the number it begins with ("04" is code
// "4"), as the writer of the expense reads it.
bool buscaTipo(const QString &codigo)
{
    const double n = dao::ValueCodec::leadingNumber(codigo);
    // Written as a negated test so that a NaN is refused along with zero and negative numbers.
    if (!(n >= 1))
        return false;
    // On success the shared rates recordset stands on the row found, and the callers read the
    // rates from there. The cast drops decimals, so 4.7 looks up "4".
    return data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(qint64(n))});
}

double doble(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The expense as one line of one VAT class, split by the documents' rule.
documents::DesgloseIva desglose(documents::Importe base, double iva, double recargo, double irpf)
{
    // Callers pass 0 for the rates they are not asking about, which lets VAT and withholding be
    // worked out separately from the same base.
    documents::LineaIva l;
    l.porIva = iva;
    l.porRecargo = recargo;
    l.porIrpf = irpf;
    l.importe = base;
    return documents::DesglosaIva({l});
}

// None stays none: an empty amount cell must remain distinct from one holding zero.
std::optional<documents::Importe> importe(std::optional<double> cifra)
{
    return cifra ? std::optional(documents::Importe::DeCifra(*cifra)) : std::nullopt;
}

using Cifra = std::optional<documents::Importe> FilaGasto::*;
using Campo = QString FilaGasto::*;

// What each column of the row holds: an amount or a text; the picture
// columns hold neither.
struct CampoDeColumna {
    Cifra cifra = nullptr;
    Campo texto = nullptr;
};

// The single map from grid columns to row fields, used by every cell accessor below. At most one
// pointer is set. A column without a case here, as the picture ones, reads as empty and ignores
// writes.
CampoDeColumna campoDe(int columna)
{
    using E = EntradaGastos;
    using F = FilaGasto;
    switch (columna) {
    case E::ColBase:
        return {&F::base, nullptr};
    case E::ColCuotaIva:
        return {&F::cuotaIva, nullptr};
    case E::ColRecargo:
        return {&F::recargo, nullptr};
    case E::ColCuotaIrpf:
        return {&F::cuotaIrpf, nullptr};
    case E::ColTotal:
        return {&F::total, nullptr};
    case E::ColTipo:
        return {nullptr, &F::tipo};
    case E::ColSuDoc:
        return {nullptr, &F::suDocumento};
    case E::ColFecha:
        return {nullptr, &F::fecha};
    case E::ColProveedor:
        return {nullptr, &F::proveedor};
    case E::ColIva:
        return {nullptr, &F::iva};
    case E::ColIrpf:
        return {nullptr, &F::irpf};
    case E::ColCobro:
        return {nullptr, &F::cobro};
    case E::ColOculta:
        return {nullptr, &F::oculta};
    case E::ColDescripcion:
        return {nullptr, &F::descripcion};
    case E::ColFactura:
        return {nullptr, &F::factura};
    case E::ColAsiento:
        return {nullptr, &F::asiento};
    default:
        return {};
    }
}

// Pads but never cuts: 42 at width 7 gives "0000042", while a number longer than the width keeps
// all its digits.
QString ceros(double n, int ancho)
{
    return QString::number(n, 'f', 0).rightJustified(ancho, u'0');
}

} // namespace

QString FilaGasto::Celda(int columna) const
{
    const CampoDeColumna campo = campoDe(columna);
    if (campo.cifra)
        return EntradaGastos::Texto(this->*campo.cifra);
    return campo.texto ? this->*campo.texto : QString();
}

void FilaGasto::PonCelda(int columna, const QString &texto)
{
    if (const CampoDeColumna campo = campoDe(columna); campo.texto)
        this->*campo.texto = texto;
}

bool FilaGasto::Muestra(int columna, const QString &texto) const
{
    return texto == Celda(columna);
}

bool FilaGasto::EsCifra(int columna)
{
    return campoDe(columna).cifra != nullptr;
}

void FilaGasto::PonCifra(int columna, std::optional<double> valor)
{
    if (const Cifra c = campoDe(columna).cifra)
        this->*c = importe(valor);
}

// The figure goes through the same conversion PonCifra applies, so a figure just stored compares
// as equal. None matches only an empty amount, not a zero.
bool FilaGasto::MuestraCifra(int columna, std::optional<double> valor) const
{
    const Cifra c = campoDe(columna).cifra;
    return c && importe(valor) == this->*c;
}

EntradaGastos::EntradaGastos() = default;

QString EntradaGastos::Numero(double v)
{
    return ui::FormateaNumero(v, QStringLiteral("General Number"));
}

QString EntradaGastos::Texto(const std::optional<documents::Importe> &v)
{
    return v ? Numero(v->Double()) : QString();
}

void EntradaGastos::CALCULALINEA()
{
    try {
        // Both a base and a stored code are needed. Lacking either, the quota and surcharge
        // already in the row stay, and the total is still redone from them.
        if (fila.base && buscaTipo(fila.iva)) {
            PorcentajeIVA = doble(data::RsIVATAB->value("TipoIVA"));
            PorcentajeRecargo = doble(data::RsIVATAB->value("RecaIVA"));
            const documents::DesgloseIva g = desglose(*fila.base, PorcentajeIVA, PorcentajeRecargo, 0);
            fila.cuotaIva = g.cuota;
            fila.recargo = g.recargo;
        }
    } catch (const dao::Error &) {
        // No rates file: the amounts stay as they are.
    }
    SUMATODO();
}

void EntradaGastos::CALCULALINEAIRPF()
{
    try {
        if (fila.base && buscaTipo(fila.irpf)) {
            // Withholding codes live in the same table as the VAT codes, so their rate also comes
            // from TipoIVA.
            PorcentajeIRPF = doble(data::RsIVATAB->value("TipoIVA"));
            fila.cuotaIrpf = desglose(*fila.base, 0, 0, PorcentajeIRPF).irpf;
        }
    } catch (const dao::Error &) {
    }
    SUMATODO();
}

void EntradaGastos::SUMATODO()
{
    const documents::Importe cero;
    // Missing amounts count as zero, so the total is never empty after this. Base 100, VAT 21,
    // surcharge 5.2 and withholding 15 give 111.2.
    fila.total = fila.base.value_or(cero) + fila.cuotaIva.value_or(cero) + fila.recargo.value_or(cero) -
                 fila.cuotaIrpf.value_or(cero);
}

void EntradaGastos::LEERCONTADOR()
{
    // Cleared first, so that an unknown series or a file error leaves the numbers empty instead of
    // showing old ones.
    NumeroFacturaSiguiente.clear();
    NumeroAsientoSiguiente.clear();
    QString serie = QStringLiteral("GS");
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        serie = canal->Text().trimmed();
    try {
        if (!data::BuscaFila(data::RsContadorTabla, QStringLiteral("IdContadorIndice"), {serie}))
            return;
        // Must be read before the search for row "00" moves the recordset: the invoice counter
        // belongs to the series, the entry counter to that common row. A stored 41 shows as
        // "0000000042".
        NumeroFacturaSiguiente = ceros(doble(data::RsContadorTabla->value("EmpNumFacturaCompras")) + 1, 10);
        if (data::BuscaFila(data::RsContadorTabla, QStringLiteral("IdContadorIndice"), {QStringLiteral("00")}))
            NumeroAsientoSiguiente = ceros(doble(data::RsContadorTabla->value("proximoapunte")) + 1, 7);
    } catch (const dao::Error &) {
    }
}

QString EntradaGastos::CodigoProveedor(const QString &tecleado)
{
    return CodigoCabe(tecleado, AnchoProveedor) ? RELLENACODIGO(tecleado, AnchoProveedor) : tecleado;
}

// The code is searched as given, without padding. A file error gives the same empty result as an
// unknown supplier.
std::optional<QString> EntradaGastos::LEERPROVEEDOR(const QString &codigo)
{
    try {
        if (!data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"), {codigo}))
            return std::nullopt;
        const QVariant cuenta = data::RsProveedoresTabla->value("ProvCuentaPGC");
        return QStringLiteral("          Gestión de Gastos ")
               + (cuenta.isNull() ? QString() : QString::number(cuenta.toDouble(), 'f', 0)) + QLatin1Char(' ')
               + data::TextoDeCampo(data::RsProveedoresTabla, "ProvNombre").value_or(QString());
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

void EntradaGastos::VALORESREJA()
{
    // Ticks and columns are parallel arrays: position i of one speaks of position i of the other,
    // so they must be reordered together.
    for (size_t i = 0; i < conserva.size(); ++i)
        if (!conserva[i])
            fila.PonCelda(ColumnaConservada[i], QString());
    // Amounts need PonCifra, since PonCelda ignores their columns.
    for (int c : {ColBase, ColCuotaIva, ColRecargo, ColCuotaIrpf, ColTotal})
        fila.PonCifra(c, std::nullopt);
    fila.PonCelda(ColOculta, QString());
    for (int c = ColGrabar; c < Columnas; ++c)
        fila.PonCelda(c, QString());
}

EntradaGastos::Operacion EntradaGastos::AceptaOperacion(bool rellena)
{
    const QString tecleado = fila.tipo.trimmed();
    if (tecleado.isEmpty())
        return Operacion::Vacia;
    // The padded code stays in the row even when the lookup then fails.
    if (rellena)
        fila.tipo = RELLENACODIGO(tecleado, 4);
    try {
        if (!data::BuscaFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {fila.tipo.trimmed()}))
            return Operacion::NoExiste;
        fila.descripcion = data::TextoDeCampo(data::RsTIPOSGTS, "TIPOSDESCRI").value_or(QString()).trimmed();
    } catch (const dao::Error &) {
        return Operacion::NoExiste;
    }
    // The row takes the VAT and the withholding the operation posts, over
    // what the expense before kept: its entry could not balance otherwise.
    if (const std::optional<OperacionGasto> o = LeeOperacion(fila.tipo)) {
        const TiposDeOperacion tipos = TiposDe(*o);
        // Only a different code touches the amounts. They are emptied before the recalculation
        // because CALCULALINEA keeps them when there is no base or the code is unknown, and the
        // old code's figures would remain.
        if (tipos.iva && *tipos.iva != fila.iva) {
            fila.iva = *tipos.iva;
            fila.cuotaIva.reset();
            fila.recargo.reset();
            PorcentajeIVA = PorcentajeRecargo = 0;
            CALCULALINEA();
        }
        if (tipos.irpf) {
            // An empty code means the operation withholds nothing and lowers the flag; an
            // operation that says nothing about withholding leaves it as it was.
            irpfDeOperacion_ = !tipos.irpf->isEmpty();
            if (*tipos.irpf != fila.irpf) {
                fila.irpf = *tipos.irpf;
                fila.cuotaIrpf.reset();
                PorcentajeIRPF = 0;
                CALCULALINEAIRPF();
            }
        }
    }
    // A line taken back keeps the numbers it was written under.
    if (!recuperada_) {
        LEERCONTADOR();
        fila.factura = NumeroFacturaSiguiente;
        fila.asiento = NumeroAsientoSiguiente;
    }
    pendiente_ = true;
    return Operacion::Aceptada;
}

int EntradaGastos::TrasEditar(int columna)
{
    pendiente_ = true;
    switch (columna) {
    case ColBase:
        // A new base takes its withholding anew as well as its VAT; a code
        // kept from the expense before waits for its own column, unless the
        // operation of this one withholds at it.
        CALCULALINEA();
        if (fila.cuotaIrpf || irpfDeOperacion_)
            CALCULALINEAIRPF();
        return ColIva;
    case ColProveedor:
        fila.proveedor = CodigoProveedor(fila.proveedor);
        return ColBase;
    case ColIva:
        CALCULALINEA();
        return ColIrpf;
    case ColCuotaIva:
        CALCULALINEA();
        return ColRecargo;
    case ColRecargo:
        CALCULALINEA();
        return ColIrpf;
    case ColIrpf:
        // A withholding code taken out takes its withholding with it.
        if (fila.irpf.trimmed().isEmpty() && fila.cuotaIrpf) {
            PorcentajeIRPF = 0;
            // Zero rather than none: the recalculation below finds no code and keeps this amount,
            // so the total stops subtracting the old withholding.
            fila.cuotaIrpf = documents::Importe();
        }
        CALCULALINEAIRPF();
        return ColTotal;
    case ColCuotaIrpf:
        CALCULALINEA();
        return ColTotal;
    default:
        // The last column returns itself, so the cursor never leaves the row.
        return std::min(columna + 1, Columnas - 1);
    }
}

std::optional<FilaGasto> EntradaGastos::Graba()
{
    // Nothing new since the last commit (a second click of the same
    // commit): nothing is written twice.
    if (fila.tipo.trimmed().isEmpty() || !pendiente_ || !escritor_)
        return std::nullopt;
    // A line stored before codes were filled out goes to its supplier's
    // account when it is written again.
    fila.proveedor = CodigoProveedor(fila.proveedor);
    // The writer learns from the flag whether to reuse the row's numbers. If it refuses, the row
    // stays pending and intact for another try.
    const std::optional<GastoGrabado> hecho = escritor_(fila, recuperada_);
    if (!hecho)
        return std::nullopt;
    // Copied before PreparaSiguiente empties the row, then given the numbers really used, which
    // may differ from those shown.
    FilaGasto linea = fila;
    linea.factura = hecho->numeroFactura;
    linea.asiento = hecho->numeroAsiento;
    PreparaSiguiente();
    return linea;
}

void EntradaGastos::PreparaSiguiente()
{
    VALORESREJA();
    // Read after the row is written, so the counters already reflect any number the writer drew.
    LEERCONTADOR();
    fila.factura = NumeroFacturaSiguiente;
    fila.asiento = NumeroAsientoSiguiente;
    // The rates restart at zero even when their codes are kept; the next base looks them up again.
    PorcentajeIVA = PorcentajeRecargo = PorcentajeIRPF = 0;
    pendiente_ = false;
    recuperada_ = false;
    // An operation kept for the next expense keeps withholding at its code.
    if (!conserva[0])
        irpfDeOperacion_ = false;
}

void EntradaGastos::Recupera(const FilaGasto &linea)
{
    fila = linea;
    // Pending from the start, so the line can be committed again without an edit.
    pendiente_ = true;
    irpfDeOperacion_ = false;
    // Only a line with an invoice number is rewritten under its own numbers; one without is
    // committed as a new expense.
    recuperada_ = !fila.factura.trimmed().isEmpty();
}

} // namespace torvex::finance
