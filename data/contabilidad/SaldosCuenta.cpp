/*
 * Fills the fifteen rows of an account's year from either of two sources. One path looks the
 * account up in the shared accumulations recordset, which must already be open, and copies the
 * stored figures. The other opens the journal file itself, loads the account's lines into memory
 * and sorts them into running sums. An engine error while reading ends as no result in the first
 * path and as empty rows in the second.
 */
#include "data/contabilidad/SaldosCuenta.h"

#include "data/empresa/Acumulados.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Formats.h"

#include <QFileInfo>

#include <map>
#include <vector>

namespace torvex::data {

namespace {

std::optional<double> doble(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Zero counts as no figure here, so a month stored as 0 and one stored as null both come out
// blank.
std::optional<double> siNoCero(const QVariant &v)
{
    const auto d = doble(v);
    return d && *d != 0 ? d : std::nullopt;
}

struct Linea {
    QString asiento;
    int mes = 0; // 0: a date that does not read
    std::optional<double> debe, haber;
    QString registro;
};

// Sums as a selection gives them: a figure with no value in any line has none.
class Suma {
public:
    // The balance adds up only the lines that carry both figures, so it can differ from total
    // debit less total credit: lines of (100, none) and (50, 20) give debit 150, credit 20 and
    // balance 30.
    void anade(const Linea &l)
    {
        hay_ = true;
        suma(debe_, l.debe);
        suma(haber_, l.haber);
        if (l.debe && l.haber)
            suma(saldo_, *l.debe - *l.haber);
    }
    FilaSaldos fila() const { return hay_ ? FilaSaldos{debe_, haber_, saldo_} : FilaSaldos{}; }

private:
    static void suma(std::optional<double> &a, std::optional<double> v)
    {
        if (v)
            a = a.value_or(0) + *v;
    }
    bool hay_ = false;
    std::optional<double> debe_, haber_, saldo_;
};

bool es(const QString &registro, const char *valor)
{
    return registro.trimmed().compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<SaldosAnuales> AcumuladosCuenta(const QString &cuenta)
{
    try {
        if (!RsACUMCTA.isSet() || !RsACUMCTA->isOpen())
            return std::nullopt;
        // Seek searches the current index, so the index is chosen first. Both calls act on the
        // shared recordset and change its state for other users of it.
        RsACUMCTA->setIndex(QStringLiteral("ACUINDEXNUM"));
        RsACUMCTA->Seek(QStringLiteral("="), {cuenta});
        if (RsACUMCTA->noMatch())
            return std::nullopt;
        SaldosAnuales s;
        static const char *const meses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                            "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
        for (int m = 0; m < 12; ++m) {
            const QString base = QStringLiteral("ACUCTA") + QLatin1String(meses[m]);
            s[std::size_t(m + 1)] = {siNoCero(RsACUMCTA->value(base + 'D')), siNoCero(RsACUMCTA->value(base + 'H')),
                                     siNoCero(RsACUMCTA->value(base + 'S'))};
        }
        const auto d = doble(RsACUMCTA->value("ACUCTAAPERD"));
        const auto h = doble(RsACUMCTA->value("ACUCTAAPERH"));
        // The opening balance is worked out rather than read, and needs both figures: 500 and 200
        // give 300, 500 and null give none.
        s[0] = {d, h, d && h ? std::optional<double>(*d - *h) : std::nullopt};
        s[14] = {doble(RsACUMCTA->value("TOTALD")), doble(RsACUMCTA->value("TOTALH")),
                 doble(RsACUMCTA->value("TOTALS"))};
        return s;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

std::optional<SaldosAnuales> SumasDiarioCuenta(const QString &ejercicio, const QString &cuenta)
{
    const auto ruta = RutaAnual(QStringLiteral("Apuntes del ejercicio"), ejercicio, QStringLiteral(".mdb"));
    if (!ruta || !QFileInfo::exists(dao::DBEngine::resolvePath(*ruta)))
        return std::nullopt;

    SaldosAnuales s;
    std::vector<Linea> lineas;
    dao::Workspace espacio(1);
    try {
        dao::DatabaseRef db = espacio.OpenDatabase(*ruta, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset(
            QStringLiteral("SELECT NumeroAsiento, FechaAsiento, DebeAsiento, HaberAsiento, RegistroAsiento "
                           "FROM lineaapunte WHERE CuentaAsiento = ?"),
            dao::RecordsetType::Snapshot, dao::Params{cuenta});
        // The lines are all read before any is summed, so a failure halfway returns empty rows and
        // not partial sums.
        for (; !rs->eof(); rs->MoveNext()) {
            const QDate fecha = ui::LeeFecha(rs->value(1).toString());
            lineas.push_back({rs->value(0).toString(), fecha.isValid() ? fecha.month() : 0, doble(rs->value(2)),
                              doble(rs->value(3)), rs->value(4).toString()});
        }
        rs->Close();
        db->Close();
    } catch (const dao::Error &) {
        return s;
    }

    const QString apertura = QStringLiteral("0000001");
    std::map<int, Suma> aperturas;                     // by month
    // The map is ordered, so its first element is the lowest entry text of the earliest month:
    // with closings 0000450 and 0000451 in December, row 13 takes only 0000450.
    std::map<std::pair<int, QString>, Suma> cierres;  // by month, then entry
    Suma meses[13];
    Suma total;
    for (const Linea &l : lineas) {
        total.anade(l);
        // A line without a readable date has no month to go to and counts in the total alone.
        if (l.mes == 0)
            continue;
        if (l.asiento == apertura)
            aperturas[l.mes].anade(l);
        // A regularisation line outside the opening entry reaches only the total, so rows 0 to 13
        // need not add up to row 14.
        if (es(l.registro, "Cierre"))
            cierres[{l.mes, l.asiento}].anade(l);
        else if (!es(l.registro, "Regula") && l.asiento != apertura)
            meses[l.mes].anade(l);
    }
    if (!aperturas.empty())
        s[0] = aperturas.begin()->second.fila();
    for (int m = 1; m <= 12; ++m)
        s[std::size_t(m)] = meses[m].fila();
    if (!cierres.empty())
        s[13] = cierres.begin()->second.fila();
    s[14] = total.fila();
    return s;
}

} // namespace torvex::data
