/*
 * Turns the ranges of the report dialog into the record selection formula of the current report
 * kind. EstableceSeleccion reads the kind from the shared report parameters, builds the text from
 * the dialog's values and the series, stores it back in those parameters and hands it to the job
 * if there is one. Purchase documents take their number range from the parameters and not from the
 * dialog's boxes, so those must be filled before the call. Receipts query the invoices database,
 * and only while the caller's pass flag is 1.
 */
#include "reports/dialogo/SeleccionInforme.h"

#include "data/ventas/Facturas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/report/Formula.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Formats.h"

#include <cmath>
#include <optional>

namespace torvex::reports {

namespace {

// The pieces of a picker's date as the formulas take them: year, month and
// day of its "dd/mm/yyyy" text, with their leading zeros.
struct Piezas {
    QString a, m, d;
};

// The pieces are cut by position, so this depends on FormateaFecha giving day, month and year in
// fixed widths: "05/03/2024" becomes a = "2024", m = "03", d = "05".
Piezas piezas(const QDate &fecha)
{
    const QString t = ui::FormateaFecha(fecha);
    return {t.mid(6, 4), t.mid(3, 2), t.mid(0, 2)};
}

// A whole number of 16 bits as the settlement reads its range fields.
std::optional<int> entero16(const QString &texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    const double r = std::nearbyint(n); // half to even
    // The limits are tested after rounding: 32767.4 becomes 32767 and passes, while 32767.5 goes
    // to the even 32768 and is refused.
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return int(r);
}

// A purchase document kind's formula, its field names spelt as the
// templates expect them.
QString compra(int tipo, const ValoresLista &v, const QString &serie)
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    struct Clase {
        int tipo;
        const char *fecha;  // opening of the date list
        const char *numero; // number and series, "%1" to "%3" the range and series
        double desde, hasta;
    };
    const Clase clases[] = {
        {tipo::PedidosCompra, "{COMPRASPEDIDOSTabla.COMPRASPEDIDOSFecha} in [",
         "{ComprasPedidosTabla.ComprasPedidosNumero} in %1 to %2 AND {ComprasPedidosTabla.ComprasPedidosCanal} = %3",
         p.DesdePedidos, p.HastaPedidos},
        {tipo::AlbaranesCompra, "{COMPRASAlbaranesTabla.COMPRASAlbaranFecha} in [",
         "{ComprasAlbaranesTabla.COMPRASALBARANNumero} in %1 to %2 AND {ComprasAlbaranesTabla.COMPRASALBARANCanal} = %3",
         p.DesdeAlbaranes, p.HastaAlbaranes},
        {tipo::FacturasCompra, "{ComprasFacturaTabla.COMPRASFacturaFecha} in [",
         "{ComprasFacturaTabla.COMPRASFacturaNumero} in %1 to %2 AND {ComprasFacturaTabla.COMPRASFacturaCanal} = %3",
         p.DesdeFacturas, p.HastaFacturas},
    };
    for (const Clase &c : clases) {
        if (c.tipo != tipo)
            continue;
        if (v.PorFechas)
            return ListaDeFechas(QString::fromLatin1(c.fecha), v.DTPicker1, v.DTPicker2);
        // The three-argument arg() fills all the places in one pass, so a "%1" inside the series
        // stays as text and is not filled in turn.
        return QString::fromLatin1(c.numero)
            .arg(TextoDeNumero(c.desde), TextoDeNumero(c.hasta), report::LiteralFormula(serie));
    }
    return QString();
}

// The receipt number on the first line of the first invoice of the range.
QString reciboDeLaFactura(const ValoresLista &v, const QString &serie)
{
    try {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURAS2DocuVa FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Linea = 1 "
                           "AND FACTURAS2Canal = ?"),
            dao::RecordsetType::Dynaset, {NumeroDeTexto(v.Text1), serie});
        QString formula;
        // A line without a receipt number names no receipt.
        if (!rs->eof() && rs->value(0).toDouble() != 0) {
            const QString recibo = TextoDeNumero(rs->value(0).toDouble());
            // Both "%1" are replaced by the single arg() call, which makes a range of one receipt:
            // number 125 gives "in 125 to 125".
            formula = QStringLiteral("val({ACUCARTERATABLA.ACUCARTERANUMRECIBO}) in %1 to %1").arg(recibo);
        }
        rs->Close();
        return formula;
    } catch (const dao::Error &) {
        // A database fault is answered like a missing receipt, with an empty formula, so the
        // caller sees no difference.
        return QString();
    }
}

} // namespace

// Each day goes in as quoted text with both ends included: 1 to 3 March 2024 after "{F} in ["
// gives {F} in ["01/03/2024", "02/03/2024", "03/03/2024"]. The loop leaves on meeting the end date
// exactly, and the count of 366 bounds it when that date is not met.
QString ListaDeFechas(const QString &apertura, const QDate &desde, const QDate &hasta)
{
    QStringList fechas;
    for (int i = 0; i <= 365; ++i) {
        const QDate d = desde.addDays(i);
        fechas << QLatin1Char('"') + ui::FormateaFecha(d) + QLatin1Char('"');
        if (d == hasta)
            break;
    }
    return apertura + fechas.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void EstableceSeleccion(report::TrabajoInforme *trabajo, const ValoresLista &v, const QString &serie,
                        int &pasadaRecibos)
{
    // A reference to the shared parameters, so what is cleared or set through it below outlasts
    // the call.
    report::ParametrosInforme &p = report::parametrosInforme();
    const int tipo = int(p.InformeTipo);
    const Piezas f1 = piezas(v.DTPicker1);
    const Piezas f2 = piezas(v.DTPicker2);
    const auto lit = [](const QString &t) { return report::LiteralFormula(t); };
    const auto num = [](const QString &t) { return TextoDeNumero(NumeroDeTexto(t)); };
    QString f;
    switch (tipo) {
    case tipo::PedidosCompra:
    case tipo::AlbaranesCompra:
    case tipo::FacturasCompra:
        f = compra(tipo, v, serie);
        break;
    case tipo::Remesa:
        f = QStringLiteral("{ACUCARTERATABLA.ACUCARTERABANCO} in %1 to %2 AND {REMESAS.REMESAFECHA} in DateTime "
                           "(%3,%4,%5) to DateTime (%6,%7,%8)")
                .arg(lit(v.Text1), lit(v.Text2), f1.a, f1.m, f1.d, f2.a, f2.m, f2.d);
        break;
    case tipo::Recibos:
        // A range by dates wins over the pass flag, which is read and reset only when the range
        // goes by number.
        if (v.PorFechas)
            f = QStringLiteral("{ACUCARTERATABLA.ACUCARTERAFECHARECIBO} in DateTime (%1,%2,%3) to DateTime (%4,%5,%6)")
                    .arg(f1.a, f1.m, f1.d, f2.a, f2.m, f2.d);
        else if (pasadaRecibos != 1)
            f = QStringLiteral("val({ACUCARTERATABLA.ACUCARTERANUMRECIBO}) in %1 to %2 AND "
                               "{ACUCARTERATABLA.ACUCARTERAEJERCICIO} =%3")
                    .arg(num(v.Text1), num(v.Text2), lit(sesion().EjercicioActivo));
        else {
            f = reciboDeLaFactura(v, serie);
            pasadaRecibos = 0;
        }
        break;
    case tipo::RecibosRemesa:
        f = QStringLiteral("val({ACUCARTERATABLA.ACUCARTERARNUMREMESAS}) in %1 to %2 AND "
                           "{ACUCARTERATABLA.ACUCARTERABANCO}=%3")
                .arg(num(v.Text1), num(v.Text2), lit(p.BancoSeleccionado));
        // The bank is already inside f as a literal, so it can be dropped here; emptied any
        // earlier, the formula would compare with an empty bank.
        p.BancoSeleccionado.clear();
        break;
    case tipo::Clientes:
        f = QStringLiteral("{ClientesTabla.CliCodigo} in %1 to %2").arg(lit(v.Text1.trimmed()), lit(v.Text2.trimmed()));
        break;
    case tipo::RecibosCartera:
        f = QStringLiteral("{ACUCARTERATABLA.ACUCARTERAVENCIMIENTO} in DateTime(%1,%2,%3,00,00,00) to DateTime "
                           "(%4,%5,%6,00,00,00) and  {ACUCARTERATABLA.ACUCARTERACODIGO} in %7 to %8 AND "
                           "ISNULL({ACUCARTERATABLA.ACUCARTERARNUMREMESAS}) = True")
                .arg(f1.a, f1.m, f1.d, f2.a, f2.m, f2.d, lit(v.Text1.trimmed()), lit(v.Text2.trimmed()));
        break;
    case tipo::Comisiones: {
        // What each representative's settlement of the period paid: made, or
        // found, before the dialog prints it. A field that is no 16-bit whole
        // number: "from" gives nothing, "to" 0.
        const auto desde = entero16(v.Text1);
        const auto hasta = entero16(v.Text2);
        f = QStringLiteral("{LIQUIDACIONESLINEAS.LIQLDESDE} = %1 and {LIQUIDACIONESLINEAS.LIQLHASTA} = %2 and "
                           "val({LIQUIDACIONESLINEAS.LIQLREPRESENTANTE}) in %3 to %4")
                .arg(lit(ui::FormateaFecha(v.DTPicker1)), lit(ui::FormateaFecha(v.DTPicker2)),
                     desde ? QString::number(*desde) : QString(), QString::number(hasta.value_or(0)));
        p.InformeTitulo = QStringLiteral("Liquidación de comisiones");
        break;
    }
    case tipo::EtiquetasClientes:
        f = p.SeleccionConceptos;
        break;
    case tipo::ResumenSat: {
        // The month comes from a fixed list; anything else selects nothing.
        QString mes = v.Combo2.trimmed();
        const int n = mes.toInt();
        // "07" passes; "7" is one character long and "13" is past the year, so both become an
        // empty month and the formula compares with "".
        if (mes.size() != 2 || n < 1 || n > 12)
            mes.clear();
        f = QStringLiteral("Mid ({CONS.FEINICIO},4,2) = \"%1\"").arg(mes);
        break;
    }
    case tipo::Mantenimiento:
        f = QStringLiteral("{ClientesTabla.ZonaCodigo} in %1 to %2").arg(lit(v.Text1.trimmed()), lit(v.Text2.trimmed()));
        break;
    default:
        // These kinds leave before the zero character is added and before the job is touched, so
        // their selection is truly empty; a kind whose f came out empty still stores one zero
        // character.
        p.FormulaSeleccion.clear();
        return;
    }
    p.FormulaSeleccion = f + QChar(0);
    if (trabajo)
        trabajo->FijaSeleccionGrupos(p.FormulaSeleccion);
}

} // namespace torvex::reports
