/*
 * Writes values into the formula fields of a report job that is already open, before its pages are
 * composed. The report kind decides: kinds with a currency get its symbol or name and, for one
 * template, the sum CalculaAcumuladoCliente reads from the invoices; commissions get their period.
 * Values become part of formula source text, so texts must pass through entreComillas.
 */
#include "reports/dialogo/FormulasInforme.h"

#include "data/ventas/Facturas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Error.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::reports {

namespace {

// A text between double quotes in a formula, its quotes doubled.
QString entreComillas(const QString &t)
{
    // A quote inside the text would otherwise end the formula's string early: a"b is written as
    // "a""b".
    QString s = t;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString conBarras(QString ruta)
{
    // The path comes in by value, so the caller's own text keeps its backslashes.
    return ruta.replace(u'\\', u'/');
}

} // namespace

double CalculaAcumuladoCliente(const ValoresLista &v)
{
    const double numero = NumeroDeTexto(v.Text1);
    try {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURANumcli FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURACanal = '00'"),
            dao::RecordsetType::Dynaset, {numero});
        // Without the invoice there is no customer to add up for.
        if (rs->eof()) {
            rs->Close();
            return 0;
        }
        const QString cliente = rs->value(0).toString().trimmed();
        rs->Close();
        rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT SUM(FACTURASuma) FROM FacturaTabla WHERE FACTURANumero < ? AND FACTURANumcli = ?"),
            dao::RecordsetType::Dynaset, {numero, cliente});
        // SUM gives a row even when no invoice matches; its null value reads as 0.
        const double suma = rs->eof() ? 0 : rs->value(0).toDouble();
        rs->Close();
        return suma;
    } catch (const dao::Error &) {
        // A database fault gives the same 0 as a customer without earlier invoices, so the report
        // goes on.
        return 0;
    }
}

void EstableceFormulas(report::TrabajoInforme &trabajo, const ValoresLista &v)
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    const int tipo = int(p.InformeTipo);
    if (LlevaMoneda(tipo)) {
        const QString moneda = session::estado().MonedaBase;
        // When the currency cannot be written, the accumulated amount is not tried either.
        if (!trabajo.FijaFormula(QStringLiteral("FESYS"), QStringLiteral("StringVar YO; YO:=") + entreComillas(moneda)))
            return;
        // Only this customer's own invoice template carries the amount.
        if (conBarras(p.InformePlantilla) == CarpetaPrograma() + QStringLiteral("/Informes/Factura Tarvel.rpt"))
            trabajo.FijaFormula(QStringLiteral("FORMULAACUMULADO"),
                                QStringLiteral("NUMBERVAR ACUM; ACUM:=") + TextoDeNumero(CalculaAcumuladoCliente(v)));
    } else if (tipo == tipo::Comisiones) {
        trabajo.FijaFormula(QStringLiteral("fechas"),
                            QStringLiteral("StringVar YO; YO:=")
                                + entreComillas(QStringLiteral("Desde el %1 hasta el %2")
                                                    .arg(ui::FormateaFecha(v.DTPicker1), ui::FormateaFecha(v.DTPicker2))));
    }
}

} // namespace torvex::reports
