/*
 * Turns document headers into daily net totals and derives the monitor's figures from them. A
 * FuenteDocumentos names the table and columns, SumasDiarias::Lee runs one grouped query on it and
 * keeps a sum per day, and Periodo and Meses add those sums up without going back to the database.
 * The remaining functions are plain calendar and table arithmetic on dates and monthly arrays.
 */
#include "programs/TELDROVAN/SumasMonitor.h"

#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"

namespace torvex::teldrovan {

namespace {

// A header table of the prefix: its date, its series and its three classes' bases.
FuenteDocumentos fuente(const char *tabla, const char *prefijo)
{
    const QString p = QLatin1String(prefijo);
    return {QLatin1String(tabla), p + QStringLiteral("Fecha"), p + QStringLiteral("Canal"),
            {p + QStringLiteral("Bases1"), p + QStringLiteral("Bases2"), p + QStringLiteral("Bases3")}};
}

} // namespace

// COALESCE is applied to each base, since in SQL one null operand would make the whole sum null.
QString FuenteDocumentos::Importe() const
{
    QStringList partes;
    for (const QString &b : bases)
        partes << QStringLiteral("COALESCE(%1, 0)").arg(b);
    return u'(' + partes.join(QStringLiteral(" + ")) + u')';
}

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// three sources below work alike.
const FuenteDocumentos &FuenteFacturasVenta()
{
    static const FuenteDocumentos f = fuente("FacturaTabla", "FACTURA");
    return f;
}

const FuenteDocumentos &FuenteFacturasCompra()
{
    static const FuenteDocumentos f = fuente("ComprasFacturaTabla", "ComprasFactura");
    return f;
}

const FuenteDocumentos &FuenteAlbaranesVenta()
{
    static const FuenteDocumentos f = fuente("AlbaranesTabla", "ALBARAN");
    return f;
}

const FuenteDocumentos &FuenteAlbaranesCompra()
{
    static const FuenteDocumentos f = fuente("ComprasAlbaranesTabla", "COMPRASALBARAN");
    return f;
}

// Documents of the SerieAbonos series always subtract: both 100 and -100 count as -100. Other
// series keep their stored sign, and documents with no series are left out.
SumasDiarias SumasDiarias::Lee(const dao::DatabaseRef &base, const FuenteDocumentos &f)
{
    SumasDiarias s;
    if (!base)
        return s;
    // Grouped by the date text, so that each distinct date is read as a date
    // once, not once per document; the text's digits need no language order.
    // A credit note stored with negative figures is not turned back into a sale.
    const QString sql = QStringLiteral("SELECT %1, SUM(CASE WHEN UPPER(%2) = ? THEN -ABS(%3) ELSE %3 END) FROM %4 "
                                       "WHERE %2 IS NOT NULL GROUP BY %1 COLLATE BINARY")
                            .arg(f.fecha, f.serie, f.Importe(), f.tabla);
    try {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, {SerieAbonos});
        for (; !rs->eof(); rs->MoveNext()) {
            const QDate dia = ui::LeeFecha(rs->value(0).toString());
            // Different texts can read as the same day, so sums are added and not assigned; a text
            // that gives no valid date is skipped.
            if (dia.isValid())
                s.dias_[dia] += rs->value(1).toDouble();
        }
        rs->Close();
    } catch (const dao::Error &) {
        // A read that breaks off halfway would leave totals that look real but are too low, so
        // none are kept.
        s.dias_.clear();
    }
    return s;
}

// Both ends count. The result is empty when no day in the range has documents, which differs from
// a 0 made by sales and credits that cancel out.
std::optional<double> SumasDiarias::Periodo(const QDate &desde, const QDate &hasta) const
{
    std::optional<double> suma;
    for (auto it = dias_.lower_bound(desde); it != dias_.end() && it->first <= hasta; ++it)
        suma = suma.value_or(0) + it->second;
    return suma;
}

std::array<double, 12> SumasDiarias::Meses() const
{
    std::array<double, 12> m{};
    // The year is not looked at: days of March go to slot 2 whichever year they belong to.
    for (const auto &[dia, neto] : dias_)
        m[size_t(dia.month() - 1)] += neto;
    return m;
}

std::array<int, 12> DiasMes(int anyo)
{
    std::array<int, 12> d{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: 2000 has 29 days in February, 1900 has
    // 28.
    if ((anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0)
        d[1] = 29;
    return d;
}

// Weeks start on Monday and week 1 is that of the year's first Monday, which is not the ISO
// numbering. With 1 January on a Wednesday, (8 - 3) % 7 = 5 puts the first Monday on the 6th. The
// days before it take the number of the previous year's last week, because the year used is that
// of the week's Monday.
int SemanaDelAnyo(const QDate &fecha)
{
    const QDate lunes = fecha.addDays(1 - fecha.dayOfWeek());
    const QDate enero = QDate(lunes.year(), 1, 1);
    const QDate primerLunes = enero.addDays((8 - enero.dayOfWeek()) % 7);
    return int(primerLunes.daysTo(lunes) / 7) + 1;
}

// The order is fixed: day, week, month, quarter and year, each with both ends included.
std::array<Periodo, 5> CalculaPeriodos(const QDate &d)
{
    const auto f = [](const QDate &x) { return ui::FormateaFecha(x); };
    std::array<Periodo, 5> p;
    p[0] = {d, d, QStringLiteral("Hoy ") + f(d)};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday goes back six days. The week
    // may cross into another month or year.
    const QDate lunes = d.addDays(1 - d.dayOfWeek());
    const QDate domingo = lunes.addDays(6);
    p[1] = {lunes, domingo,
            QStringLiteral("Sem  %1 de %2 a %3").arg(SemanaDelAnyo(d)).arg(f(lunes), f(domingo))};
    const QDate mes(d.year(), d.month(), 1);
    const QDate finMes(d.year(), d.month(), DiasMes(d.year())[size_t(d.month() - 1)]);
    p[2] = {mes, finMes, QStringLiteral("Mensual del %1 al %2").arg(f(mes), f(finMes))};
    // August gives (8 - 1) / 3 + 1 = 3, which starts in month 3 * 3 - 2 = 7 and ends the day
    // before 1 October.
    const int trimestre = (d.month() - 1) / 3 + 1;
    const QDate trim(d.year(), 3 * trimestre - 2, 1);
    const QDate finTrim = trim.addMonths(3).addDays(-1);
    p[3] = {trim, finTrim, QStringLiteral("%1 Trim. Del %2 al %3").arg(trimestre).arg(f(trim), f(finTrim))};
    const QDate anyo(d.year(), 1, 1), finAnyo(d.year(), 12, 31);
    p[4] = {anyo, finAnyo, QStringLiteral("Del %1 al %2").arg(f(anyo), f(finAnyo))};
    return p;
}

// Rows 1 to 12 are the months, 13 the year so far and 14 the full year; columns 1 to 3 hold this
// year, the previous one and the difference. With sales of 100 and 0 against 80 and 50, and
// nothing after, row 13 is 100, 80, 20 and row 14 is 100, 130, -30.
TablaComparativa CalculaComparativa(const std::array<double, 12> &ejercicio, const std::array<double, 12> &anterior)
{
    TablaComparativa t{};
    for (int m = 1; m <= 12; ++m) {
        t[size_t(m)][1] = ejercicio[size_t(m - 1)];
        t[size_t(m)][2] = anterior[size_t(m - 1)];
        // The period total sets the year so far against the same months of
        // the year before: only months with sales count there.
        if (t[size_t(m)][1] > 0)
            t[13][2] += t[size_t(m)][2];
        t[13][1] += t[size_t(m)][1];
        t[14][1] += t[size_t(m)][1];
        t[14][2] += t[size_t(m)][2];
    }
    // Runs after the loop, so the two total rows get their difference from finished sums.
    for (auto &fila : t)
        fila[3] = fila[1] - fila[2];
    t[0] = {};
    return t;
}

// A single month of ten million or more in either array switches both to millions, keeping sales
// and purchases comparable. Large negative months don't count towards it.
Escala EscalaGrafico(const std::array<double, 12> &ventas, const std::array<double, 12> &compras, bool enMillones)
{
    if (enMillones)
        for (size_t m = 0; m < 12; ++m)
            if (ventas[m] >= 10000000 || compras[m] >= 10000000)
                return {QStringLiteral(" en Millones"), 1000000};
    return {};
}

QString FormateaImporte(double importe) { return ui::FormateaNumero(importe, QStringLiteral("#,##0.00")); }

} // namespace torvex::teldrovan
