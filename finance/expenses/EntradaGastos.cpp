#include "finance/expenses/EntradaGastos.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/companias/TiposOperaciones.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "documents/motor/DesgloseIva.h"
#include "platform/core/Codigos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"

namespace torvex::finance {

namespace {

// The IVATAB row of a code cell read as a number ("04" is code "4").
bool buscaTipo(const QString &celda)
{
    const std::optional<double> n = ui::LeeNumero(celda.trimmed());
    if (!n)
        return false;
    return data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(qint64(*n))});
}

double doble(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The expense as one line of one VAT class, split by the documents' rule.
documents::DesgloseIva desglose(double base, double iva, double recargo, double irpf)
{
    documents::LineaIva l;
    l.porIva = iva;
    l.porRecargo = recargo;
    l.porIrpf = irpf;
    l.importe = documents::Importe::DeCifra(base);
    return documents::DesglosaIva({l});
}

QString ceros(double n, int ancho)
{
    return QString::number(n, 'f', 0).rightJustified(ancho, u'0');
}

} // namespace

EntradaGastos::EntradaGastos()
{
    for (int c = 0; c < Columnas; ++c)
        fila << QString();
}

QString EntradaGastos::Numero(double v)
{
    return ui::FormateaNumero(v, QStringLiteral("General Number"));
}

double EntradaGastos::celda(int c) const
{
    return ui::LeeNumero(fila.value(c).trimmed()).value_or(0);
}

void EntradaGastos::CALCULALINEA()
{
    try {
        if (!fila[ColBase].isEmpty() && buscaTipo(fila[ColIva])) {
            PorcentajeIVA = doble(data::RsIVATAB->value("TipoIVA"));
            PorcentajeRecargo = doble(data::RsIVATAB->value("RecaIVA"));
            const documents::DesgloseIva g = desglose(celda(ColBase), PorcentajeIVA, PorcentajeRecargo, 0);
            fila[ColCuotaIva] = Numero(g.cuota.Double());
            fila[ColRecargo] = Numero(g.recargo.Double());
        }
    } catch (const dao::Error &) {
        // No rates file: the amounts stay as they are.
    }
    SUMATODO();
}

void EntradaGastos::CALCULALINEAIRPF()
{
    try {
        if (!fila[ColBase].isEmpty() && buscaTipo(fila[ColIrpf])) {
            PorcentajeIRPF = doble(data::RsIVATAB->value("TipoIVA"));
            fila[ColCuotaIrpf] = Numero(desglose(celda(ColBase), 0, 0, PorcentajeIRPF).irpf.Double());
        }
    } catch (const dao::Error &) {
    }
    SUMATODO();
}

void EntradaGastos::SUMATODO()
{
    fila[ColTotal] = Numero(celda(ColBase) + celda(ColCuotaIva) + celda(ColRecargo) - celda(ColCuotaIrpf));
}

void EntradaGastos::LEERCONTADOR()
{
    NumeroFacturaSiguiente.clear();
    NumeroAsientoSiguiente.clear();
    QString serie = QStringLiteral("GS");
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        serie = canal->Text().trimmed();
    try {
        if (!data::BuscaFila(data::RsContadorTabla, QStringLiteral("IdContadorIndice"), {serie}))
            return;
        NumeroFacturaSiguiente = ceros(doble(data::RsContadorTabla->value("EmpNumFacturaCompras")) + 1, 10);
        if (data::BuscaFila(data::RsContadorTabla, QStringLiteral("IdContadorIndice"), {QStringLiteral("00")}))
            NumeroAsientoSiguiente = ceros(doble(data::RsContadorTabla->value("proximoapunte")) + 1, 7);
    } catch (const dao::Error &) {
    }
}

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
    for (size_t i = 0; i < conserva.size(); ++i)
        if (!conserva[i])
            fila[ColumnaConservada[i]].clear();
    for (int c : {ColBase, ColCuotaIva, ColRecargo, ColCuotaIrpf, ColTotal, ColOculta})
        fila[c].clear();
    for (int c = ColGrabar; c < Columnas; ++c)
        fila[c].clear();
}

EntradaGastos::Operacion EntradaGastos::AceptaOperacion(bool rellena)
{
    const QString tecleado = fila[ColTipo].trimmed();
    if (tecleado.isEmpty())
        return Operacion::Vacia;
    if (rellena)
        fila[ColTipo] = RELLENACODIGO(tecleado, 4);
    try {
        if (!data::BuscaFila(data::RsTIPOSGTS, QStringLiteral("TIPOSGTSINDICE"), {fila[ColTipo].trimmed()}))
            return Operacion::NoExiste;
        fila[ColDescripcion] = data::TextoDeCampo(data::RsTIPOSGTS, "TIPOSDESCRI").value_or(QString()).trimmed();
    } catch (const dao::Error &) {
        return Operacion::NoExiste;
    }
    // A line taken back keeps the numbers it was written under.
    if (!recuperada_) {
        LEERCONTADOR();
        fila[ColFactura] = NumeroFacturaSiguiente;
        fila[ColAsiento] = NumeroAsientoSiguiente;
    }
    pendiente_ = true;
    return Operacion::Aceptada;
}

int EntradaGastos::TrasEditar(int columna)
{
    pendiente_ = true;
    switch (columna) {
    case ColBase:
        CALCULALINEA();
        return ColIva;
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
        CALCULALINEAIRPF();
        return ColTotal;
    case ColCuotaIrpf:
        CALCULALINEA();
        return ColTotal;
    default:
        return std::min(columna + 1, Columnas - 1);
    }
}

std::optional<QStringList> EntradaGastos::Graba()
{
    // Nothing new since the last commit (a second click of the same
    // commit): nothing is written twice.
    if (fila[ColTipo].trimmed().isEmpty() || !pendiente_ || !escritor_)
        return std::nullopt;
    const std::optional<GastoGrabado> hecho = escritor_(fila, recuperada_);
    if (!hecho)
        return std::nullopt;
    QStringList linea = fila;
    linea[ColFactura] = hecho->numeroFactura;
    linea[ColAsiento] = hecho->numeroAsiento;
    VALORESREJA();
    LEERCONTADOR();
    fila[ColFactura] = NumeroFacturaSiguiente;
    fila[ColAsiento] = NumeroAsientoSiguiente;
    PorcentajeIVA = PorcentajeRecargo = PorcentajeIRPF = 0;
    pendiente_ = false;
    recuperada_ = false;
    return linea;
}

void EntradaGastos::Recupera(const QStringList &linea)
{
    for (int c = 0; c < Columnas; ++c)
        fila[c] = linea.value(c);
    pendiente_ = true;
    recuperada_ = !fila[ColFactura].trimmed().isEmpty();
}

} // namespace torvex::finance
