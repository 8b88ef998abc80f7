/*
 * Works out, shows, stores and reloads a periodic VAT return as a set of numbered boxes, each
 * holding an optional figure and the form in which it is displayed. Calcula runs the steps in a
 * fixed order: it clears the boxes, adds the sales invoices, subtracts the credit notes, adds
 * input VAT from the journal, brings in the previous period's balance and totals the result. The
 * steps communicate only through the boxes, so each one relies on what the earlier ones left
 * there. The rate boxes are inputs: they must be filled before Calcula, because a sales row
 * without a rate collects nothing. Database errors are caught here; most steps then leave their
 * boxes as they were.
 */
#include "finance/vat300/DeclaracionIva.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/Modelo300.h"
#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <array>
#include <cmath>
#include <vector>

namespace torvex::finance {

namespace {

// Amounts and rates keep one digit before the separator: 0,50 and 4,00,
// never ",50" or "04,00".
const QString FormatoImporte = QStringLiteral("#,##0.00");
const QString FormatoTasa = QStringLiteral("#0.00");

// The year is taken from the session on each call, so changing the active year changes which
// invoices, journal lines and stored row the next call works with.
QString ejercicio() { return sesion().EjercicioActivo.trimmed(); }

// The credit notes' series: they count against the sales.
const QString SerieAbonos = QStringLiteral("AB");

// One output row: its rate, base and quota boxes, and whether it compares
// the surcharge rates of the invoices' classes instead of their VAT rates.
struct FilaDevengo {
    const char *tasa;
    const char *base;
    const char *cuota;
    bool recargo;
};
// The first three rows match an invoice class by its VAT rate, the last three by its surcharge
// rate. A class carrying both can therefore add its base to one row of each kind, while each row
// takes only its own quota.
constexpr FilaDevengo FilasDevengo[] = {
    {"02", "01", "03", false}, {"05", "04", "06", false}, {"08", "07", "09", false},
    {"11", "10", "12", true},  {"14", "13", "15", true},  {"17", "16", "18", true},
};

// Stored field of each box (rates are boxes 02 ... 17; "D" is stored twice).
struct Enlace {
    const char *casilla;
    const char *campo;
};
// Saving and loading both walk this table, so a box and its field are paired in one place. Order
// matters for "D" on loading: its two fields are read in turn and the later one wins unless it is
// null.
constexpr Enlace Enlaces[] = {
    {"01", "IVAREPBASE1"},     {"04", "IVAREPBASE2"},     {"07", "IVAREPBASE3"},     {"10", "IVAREPBASE4"},
    {"13", "IVAREPBASE5"},     {"16", "IVAREPBASE6"},     {"19", "IVAREPBASE7"},     {"02", "IVAREPPORCEN1"},
    {"05", "IVAREPPORCEN2"},   {"08", "IVAREPPORCEN3"},   {"11", "IVAREPPORCEN4"},   {"14", "IVAREPPORCEN5"},
    {"17", "IVAREPPORCEN6"},   {"03", "IVAREPCUOTA1"},    {"06", "IVAREPCUOTA2"},    {"09", "IVAREPCUOTA3"},
    {"12", "IVAREPCUOTA4"},    {"15", "IVAREPCUOTA5"},    {"18", "IVAREPCUOTA6"},    {"20", "IVAREPCUOTA7"},
    {"21", "IVAREPTOTAL"},     {"22", "IVASOPORCUOTA1"},  {"23", "IVASOPORCUOTA2"},  {"24", "IVASOPORCUOTA3"},
    {"25", "IVASOPORCUOTA4"},  {"26", "IVASOPORCUOTA5"},  {"27", "IVASOPORTOTAL"},   {"28", "IVADIFERENCIA1"},
    {"29", "IVADIFERENCIA2"},  {"30", "IVADIFERENCIA3"},  {"31", "IVADIFERENCIA4"},  {"32", "IVADIFERENCIA5"},
    {"33", "IVADIFERENCIA6"},  {"34", "IVADIFERENCIA7"},  {"I", "IVAIMPORTEINGRESO"}, {"D", "IVAIMPORTECOMPENSAR"},
    {"D", "IVAIMPORTEDEVOLUCION"},
};

// A stored number as the window shows it read back: its plain digits with
// the system's decimal separator, no grouping, no fixed decimals.
QString numeroPlano(double v) { return ui::FormateaNumero(v, QStringLiteral("General Number")); }

// Rates are doubles, so they are compared with a tolerance: 21.00004 equals 21, but 21.0001 does
// not.
bool mismaTasa(double a, double b) { return std::fabs(a - b) < 0.00005; }

double numero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A rate as its box shows it, to the hundredth: what the invoices' rates are
// compared with.
double tasaMostrada(double tasa) { return RedondeaDecimal(tasa, 2); }

} // namespace

// Gives the period before this one within the same year: "3T" gives "2T" and "10" gives "9". The
// first quarter, the first month and an invalid period give an empty string, so nothing is carried
// over from another year.
QString PeriodoAnterior(const QString &periodo)
{
    const QString p = periodo.trimmed();
    // The year here only serves to check the form of the period; the dates obtained are not used.
    if (!FechasDePeriodo(p, QStringLiteral("2000")))
        return QString();
    if (p.endsWith(u'T'))
        return p == QLatin1String("1T") ? QString() : QString::number(p.left(1).toInt() - 1) + QLatin1Char('T');
    return p == QLatin1String("1") ? QString() : QString::number(p.toInt() - 1);
}

// The months are written without a leading zero, "1" to "12", the same form PeriodoAnterior
// produces and the stored row is looked up by.
QStringList PeriodosIva()
{
    QStringList l{QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T")};
    for (int m = 1; m <= 12; ++m)
        l << QString::number(m);
    return l;
}

QString TrimestreDeMes(int mes)
{
    if (mes >= 1 && mes <= 3)
        return QStringLiteral("1T");
    if (mes >= 4 && mes <= 6)
        return QStringLiteral("2T");
    if (mes >= 7 && mes <= 9)
        return QStringLiteral("3T");
    // Whatever is not a month from 1 to 9 ends here, not just 10 to 12.
    return QStringLiteral("4T");
}

// The names are built once and shared: "01" to "34" with two digits, then "I" and "D". The leading
// zero is part of the key, so "1" is not box "01".
const QStringList &DeclaracionIva::Casillas()
{
    static const QStringList c = [] {
        QStringList l;
        for (int i = 1; i <= 34; ++i)
            l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        l << QStringLiteral("I") << QStringLiteral("D");
        return l;
    }();
    return c;
}

// Rate boxes are treated apart in three ways: they survive clearing, they use their own number
// format, and on loading they are rounded to the hundredth.
bool DeclaracionIva::EsTasa(const QString &casilla)
{
    static const QStringList tasas{"02", "05", "08", "11", "14", "17"};
    return tasas.contains(casilla);
}

// Box 29 is a percentage that starts at 100, meaning that box 30 takes the whole of box 28. It is
// set as a plain figure, so it reads "100" and not "100,00".
DeclaracionIva::DeclaracionIva()
{
    for (const QString &c : Casillas())
        casillas_.insert(c, Caja{});
    fijaPlana(QStringLiteral("29"), 100);
}

// Keeps a typed figure unrounded; passing no value empties the box. Calcula discards typed figures
// except the rates and box 29, so other typed boxes have to be followed by SUMAMOD300 alone.
void DeclaracionIva::FijaCasilla(const QString &n, std::optional<double> cifra)
{
    casillas_[n] = Caja{cifra, Forma::Tecleada};
}

QString DeclaracionIva::Casilla(const QString &n) const
{
    // An unknown name yields a default box, which shows as empty text just like a box with no
    // figure. Empty and zero are different states throughout.
    const Caja c = casillas_.value(n);
    if (!c.cifra)
        return QString();
    if (EsTasa(n))
        return ui::FormateaNumero(*c.cifra, FormatoTasa);
    return c.forma == Forma::Plana ? numeroPlano(*c.cifra) : ui::FormateaNumero(*c.cifra, FormatoImporte);
}

void DeclaracionIva::LlenaConCero(const QString &n)
{
    if (!Cifra(n))
        fijaPlana(n, 0);
}

// Rounds on storing, not on display, so later sums work with the very cents the box shows.
void DeclaracionIva::fijaImporte(const QString &n, double v)
{
    casillas_[n] = Caja{RedondeaDecimal(v, 2), Forma::Calculada};
}

// Stores the figure without rounding; the plain form then shows the decimals it has, without
// grouping.
void DeclaracionIva::fijaPlana(const QString &n, double v)
{
    casillas_[n] = Caja{v, Forma::Plana};
}

void DeclaracionIva::LEEREMPRESA300()
{
    try {
        if (!data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva.trimmed()}))
            return;
        // A field that yields no text leaves the box's present content, so data from a previously
        // read company can remain unless the caller has cleared it.
        const auto copia = [](const char *campo, QString &caja) {
            if (const std::optional<QString> v = data::TextoDeCampo(data::RsEMP, campo))
                caja = *v;
        };
        Contribuyente &c = contribuyente;
        copia("MENOMBRE", c.Nombre);
        copia("MECIF", c.NIF);
        copia("MESIGLAS", c.Siglas);
        copia("MEDOMICILIO", c.Via);
        copia("MENUM", c.Numero);
        copia("MEESC", c.Escalera);
        copia("MEPISO", c.Piso);
        copia("MEPUERTA", c.Puerta);
        copia("MECP", c.CP);
        copia("MELOCALIDAD", c.Municipio);
        copia("METELEFONO", c.Telefono);
        copia("MEPROVINCIA", c.Provincia);
        copia("MECODADM", c.Codigo);
        copia("MEDELEGACION", c.Delegacion);
        copia("MEADMINISTRACION", c.Administracion);
    } catch (const dao::Error &) {
        // No companies file: the boxes stay as they are.
    }
}

// Fills the rate boxes from the VAT table: codes 1 to 3 give the VAT rates of boxes 02, 05 and 08,
// codes 4 to 6 the surcharge rates of 11, 14 and 17. Calcula does not call this, so it has to run
// earlier if the table's rates are wanted.
void DeclaracionIva::LEERIVA300()
{
    static const char *const cajas[] = {"02", "05", "08", "11", "14", "17"};
    for (int codigo = 1; codigo <= 6; ++codigo) {
        // The try sits inside the loop so that a failure on one code does not stop the following
        // ones.
        try {
            if (!data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(codigo)}))
                continue;
            const double tasa = numero(data::RsIVATAB->value(codigo <= 3 ? "TipoIVA" : "RecaIVA"));
            // A zero or null rate does not overwrite the box, which keeps its earlier rate.
            if (tasa != 0)
                casillas_[QString::fromLatin1(cajas[codigo - 1])] = Caja{tasaMostrada(tasa), Forma::Calculada};
        } catch (const dao::Error &) {
        }
    }
}

// Empties the figures and options of the previous calculation but keeps the six rates and box 29,
// which the next calculation needs as inputs. The period, the taxpayer and the bank details are
// not touched.
void DeclaracionIva::LIMPIAMOD300()
{
    for (const QString &c : Casillas())
        if (!EsTasa(c) && c != QLatin1String("29"))
            casillas_[c] = Caja{};
    DevolverPorTransferencia = false;
    SinActividad = false;
    EnEfectivo = false;
    AdeudoEnCuenta = false;
    SeriesLeidas.reset();
}

// Puts a plain zero in the boxes still empty, "I" and "D" included. Rates and box 29 are skipped
// because an empty one has a meaning of its own: the row takes nothing, or box 30 is not
// recalculated.
void DeclaracionIva::FORMATEOMODELO()
{
    for (const QString &c : Casillas())
        if (!EsTasa(c) && c != QLatin1String("29"))
            LlenaConCero(c);
}

bool DeclaracionIva::Guardada() const
{
    try {
        return data::BuscaFila(data::RsIVATABLA, QStringLiteral("IVAINDEX"), {ejercicio(), Periodo.trimmed()});
    } catch (const dao::Error &) {
        // A table that cannot be read is reported the same way as a return that is not stored.
        return false;
    }
}

// The order is binding. Credit notes subtract from what the sales left, and SUMAMOD300 must come
// last because it totals the boxes the others fill. Clearing first also keeps a row with no
// matching invoices from showing the previous period's figures.
void DeclaracionIva::Calcula()
{
    LIMPIAMOD300();
    CALCULA300();
    CALCULAABONOS300();
    LEERGASTOS300();
    LEERCOMPENSACIONES();
    SUMAMOD300();
}

void DeclaracionIva::CALCULA300()
{
    // An empty list, unlike no list, records that a calculation has begun; calculaFilas adds
    // series names only when the list exists.
    SeriesLeidas = QStringList{};
    calculaFilas(false);
}

// Run it after CALCULA300 and only once: it subtracts from the current boxes without resetting
// them, so a second run would subtract the credit notes again.
void DeclaracionIva::CALCULAABONOS300()
{
    calculaFilas(true);
}

// Describes what the figures were computed from. With series A, B and AB it gives "Todas las
// series: facturas de las series A y B, menos los abonos de la serie AB." No text is given when no
// calculation has been made since clearing or loading.
QString DeclaracionIva::TextoSeries() const
{
    if (!SeriesLeidas)
        return QString();
    QStringList facturas = *SeriesLeidas;
    // Works on a copy, so the credit notes' series is taken out of the sentence's list but stays
    // in SeriesLeidas.
    const bool abonos = facturas.removeAll(SerieAbonos) > 0;
    // Needs at least one name, since it takes the last one; both calls are reached only with a
    // non-empty list.
    const auto lista = [](const QStringList &l) {
        QStringList nombres;
        for (const QString &s : l)
            nombres << (s.isEmpty() ? QStringLiteral("sin serie") : s);
        return nombres.size() == 1 ? nombres.front()
                                   : nombres.mid(0, nombres.size() - 1).join(QStringLiteral(", ")) +
                                         QStringLiteral(" y ") + nombres.back();
    };
    QString t = QStringLiteral("Todas las series: ");
    if (facturas.isEmpty() && !abonos)
        return t + QStringLiteral("el periodo no tiene facturas de venta.");
    if (!facturas.isEmpty())
        t += (facturas.size() == 1 ? QStringLiteral("facturas de la serie ") : QStringLiteral("facturas de las series ")) +
             lista(facturas);
    if (abonos)
        t += (facturas.isEmpty() ? QStringLiteral("los abonos de la serie ") : QStringLiteral(", menos los abonos de la serie ")) +
             SerieAbonos;
    return t + u'.';
}

// Adds the period's invoices to the six sales rows, or subtracts its credit notes from them. The
// invoices are first read whole into memory, so a failure halfway through reading changes no box.
void DeclaracionIva::calculaFilas(bool abonos)
{
    const std::optional<FechasPeriodo> periodo = FechasDePeriodo(Periodo, ejercicio());
    if (!periodo || !data::BaseFacturas.isSet())
        return;
    // The invoices of the period, read once, each with its three classes:
    // base, VAT rate, VAT quota, surcharge rate, surcharge quota. A credit
    // note counts against the sales whatever sign its figures were stored
    // with.
    struct Clase {
        double base, tasaIva, cuotaIva, tasaRecargo, cuotaRecargo;
    };
    std::vector<std::array<Clase, 3>> facturas;
    QStringList series;
    try {
        QString sql = QStringLiteral("SELECT FACTURAFecha, TRIM(COALESCE(FACTURACanal, ''))");
        for (int k = 1; k <= 3; ++k)
            sql += QStringLiteral(", FACTURABases%1, FACTURAPorCuotas%1, FACTURACuotas%1, FACTURAPorRequiv%1, "
                                  "FACTURARecequiv%1")
                       .arg(k);
        // The inner comparison yields 1 or 0 and is matched against the second parameter, so one
        // statement selects either the credit notes or the rest. Case and surrounding spaces in
        // the series do not matter.
        sql += QStringLiteral(" FROM FacturaTabla WHERE (UPPER(TRIM(COALESCE(FACTURACanal, ''))) = ?) = ? "
                              "ORDER BY FACTURACanal, FACTURANumero");
        dao::RecordsetRef rs =
            data::BaseFacturas->OpenRecordset(sql, dao::RecordsetType::Snapshot, {SerieAbonos, abonos ? 1 : 0});
        // The absolute value is applied to bases and quotas, not to rates. A credit note of 20
        // thus gives 20 whether stored as 20 or -20, and the sign applied later takes a sales base
        // of 100 down to 80.
        const auto cifra = [&](int i) {
            const double v = numero(rs->value(i));
            return abonos ? std::fabs(v) : v;
        };
        for (; !rs->eof(); rs->MoveNext()) {
            // A date that is no date belongs to no period.
            const QDate fecha = ui::LeeFecha(rs->value(0).toString());
            // Dates are read as text and filtered here rather than in the SQL; the first and last
            // day of the period both count.
            if (!fecha.isValid() || fecha < periodo->desde || fecha > periodo->hasta)
                continue;
            const QString serie = abonos ? SerieAbonos : rs->value(1).toString();
            if (!series.contains(serie))
                series << serie;
            std::array<Clase, 3> f{};
            // Each class takes five consecutive columns after the date and the series, so the
            // classes begin at columns 2, 7 and 12. Changing the SELECT list means changing these
            // offsets.
            for (int k = 0; k < 3; ++k)
                f[size_t(k)] = {cifra(2 + k * 5), numero(rs->value(3 + k * 5)), cifra(4 + k * 5),
                                numero(rs->value(5 + k * 5)), cifra(6 + k * 5)};
            facturas.push_back(f);
        }
        rs->Close();
    } catch (const dao::Error &) {
        return; // no invoice file to read: nothing is added
    }
    if (SeriesLeidas)
        *SeriesLeidas += series;
    for (const FilaDevengo &fila : FilasDevengo) {
        const std::optional<double> tasa = Cifra(QString::fromLatin1(fila.tasa));
        if (!tasa)
            continue; // a row without a rate takes nothing
        const QString base = QString::fromLatin1(fila.base);
        const QString cuota = QString::fromLatin1(fila.cuota);
        bool primera = true;
        for (const auto &f : facturas) {
            bool tiene = false;
            // An invoice with no class at this rate is skipped before any box is touched, so a row
            // without matches stays as it was instead of showing zeros.
            for (const Clase &c : f)
                tiene = tiene || mismaTasa(fila.recargo ? c.tasaRecargo : c.tasaIva, *tasa);
            if (!tiene)
                continue;
            // The first matching sales invoice restarts the row from zero. Credit notes must not
            // do this, as they continue from the sales total.
            if (primera && !abonos) {
                fijaImporte(base, 0);
                fijaImporte(cuota, 0);
            }
            primera = false;
            double b = Valor(base);
            double q = Valor(cuota);
            const double signo = abonos ? -1 : 1;
            // Classes of one invoice sharing the rate are added together. With 100 at 21 % and 50
            // at 10 %, the 21 row takes base 100 and the 10 row takes base 50.
            for (const Clase &c : f) {
                if (!mismaTasa(fila.recargo ? c.tasaRecargo : c.tasaIva, *tasa))
                    continue;
                b += signo * c.base;
                q += signo * (fila.recargo ? c.cuotaRecargo : c.cuotaIva);
            }
            // Each invoice's sum is shown, and so rounded, before the next.
            fijaImporte(base, b);
            fijaImporte(cuota, q);
        }
    }
}

// Adds up the period's movements on the company's input VAT accounts into box 22. Amounts are
// gathered first and the box is written only after the journal has been read completely.
void DeclaracionIva::LEERGASTOS300()
{
    QStringList cuentas;
    try {
        if (!data::BuscaFila(data::Rscuentasp, QStringLiteral("CTANUMP"), {sesion().EmpresaActiva.trimmed()})) {
            // Missing accounts are announced to the user, but Calcula still goes on with its
            // remaining steps.
            ui::dialogos().MsgBox(
                QStringLiteral("Para calcular el modelo debe de tener grabadas las cuentas contables en la empresa."),
                ui::vbInformation, QStringLiteral("Modelo 300"));
            return;
        }
        for (int fila = 1; fila <= 7; ++fila) {
            const QVariant v = data::Rscuentasp->value(QStringLiteral("CASILLAIVA") + QString::number(fila) + u'3');
            // Account numbers are stored as numbers; fixed notation with no decimals writes every
            // digit, where the default would turn 472000001 into "4.72e+08" and match no account.
            if (!v.isNull() && v.toDouble() != 0)
                cuentas << QString::number(v.toDouble(), 'f', 0);
        }
    } catch (const dao::Error &) {
        return;
    }
    cuentas.removeDuplicates();
    const std::optional<FechasPeriodo> periodo = FechasDePeriodo(Periodo, ejercicio());
    if (cuentas.isEmpty() || !periodo || !data::BaseApuntes.isSet())
        return;
    std::vector<double> importes;
    try {
        QString marcas;
        dao::Params p;
        for (const QString &c : cuentas) {
            // One placeholder per account, in step with the bound values, so the IN list always
            // has as many marks as parameters.
            marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            p.positional << c;
        }
        dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
            QStringLiteral("SELECT FechaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE CuentaAsiento IN (%1) "
                           "ORDER BY NumeroAsiento, NumeroLinea")
                .arg(marcas),
            dao::RecordsetType::Snapshot, p);
        // The journal keeps pesetas; the return is in the company's currency.
        const bool pesetas = data::sesionEmpresa().MonedaEmpresa == QLatin1String("Pesetas");
        for (; !rs->eof(); rs->MoveNext()) {
            const QDate fecha = ui::LeeFecha(rs->value(0).toString());
            if (!fecha.isValid() || fecha < periodo->desde || fecha > periodo->hasta)
                continue;
            // A credit on an input VAT account (a purchase return) takes
            // deductible VAT away.
            const double saldo = numero(rs->value(1)) - numero(rs->value(2));
            // Each line is converted and rounded before adding, so the total is the sum of rounded
            // amounts. Outside a company in pesetas, a debit of 1663.86 pesetas becomes 10.00.
            importes.push_back(RedondeaImporte(pesetas ? saldo : saldo / data::PesetasPorEuro));
        }
        rs->Close();
    } catch (const dao::Error &) {
        return; // box 22 does not change
    }
    // No movement in the period leaves box 22 alone, whereas movements that cancel out set it to
    // zero.
    if (importes.empty())
        return;
    const QString c22 = QStringLiteral("22");
    fijaImporte(c22, 0);
    for (double i : importes)
        fijaImporte(c22, Valor(c22) + i);
}

// Brings the previous period's "D" into box 31 with its stored sign. SUMAMOD300 stores that figure
// as negative, so adding it lowers the result: -50 carried over against 200 in box 30 gives 150.
void DeclaracionIva::LEERCOMPENSACIONES()
{
    const QString anterior = PeriodoAnterior(Periodo);
    if (anterior.isEmpty())
        return;
    try {
        if (!data::BuscaFila(data::RsIVATABLA, QStringLiteral("IVAINDEX"), {ejercicio(), anterior}))
            return;
        fijaImporte(QStringLiteral("31"), numero(data::RsIVATABLA->value("IVAIMPORTECOMPENSAR")));
    } catch (const dao::Error &) {
    }
}

// Totals the boxes from top to bottom; each block needs the one before. It reads no database, so
// it can be repeated after a figure is typed.
void DeclaracionIva::SUMAMOD300()
{
    const auto ceroSiVacia = [this](std::initializer_list<const char *> cajas) {
        for (const char *c : cajas)
            LlenaConCero(QString::fromLatin1(c));
    };
    // Runs after each sum so that lines without an amount appear blank. A typed zero is blanked
    // too, while the totals in boxes 21 and 27 stay visible even at zero.
    const auto vaciaSiCero = [this](std::initializer_list<const char *> cajas) {
        for (const char *c : cajas)
            if (Cifra(QString::fromLatin1(c)) == 0.0)
                casillas_[QString::fromLatin1(c)] = Caja{};
    };
    const auto suma = [this](const char *destino, std::initializer_list<const char *> sumandos) {
        double total = 0;
        for (const char *s : sumandos)
            total += Valor(QString::fromLatin1(s));
        fijaImporte(QString::fromLatin1(destino), total);
    };
    ceroSiVacia({"03", "06", "09", "12", "15", "18", "20"});
    suma("21", {"03", "06", "09", "12", "15", "18", "20"});
    vaciaSiCero({"03", "06", "09", "12", "15", "18", "20"});
    ceroSiVacia({"22", "23", "24", "25", "26"});
    suma("27", {"22", "23", "24", "25", "26"});
    vaciaSiCero({"22", "23", "24", "25", "26"});
    ceroSiVacia({"28", "30", "31", "32", "33", "34"});
    // Output VAT less input VAT, so both totals must already be in place. With 28 at 200 and box
    // 29 at 60, box 30 becomes 120.
    fijaImporte(QStringLiteral("28"), Valor(QStringLiteral("21")) - Valor(QStringLiteral("27")));
    // An empty share attributed leaves box 30 as it is.
    if (const std::optional<double> v29 = Cifra(QStringLiteral("29")))
        fijaImporte(QStringLiteral("30"), Valor(QStringLiteral("28")) / 100 * *v29);
    suma("34", {"30", "31", "33"});
    vaciaSiCero({"28", "30", "31", "32", "33", "34"});
    const double resultado = Valor(QStringLiteral("34"));
    // At most one of the two result boxes is filled: "I" for a positive result, "D" for a negative
    // one with its minus sign kept, and neither for zero.
    const QString I = QStringLiteral("I"), D = QStringLiteral("D");
    if (resultado > 0) {
        casillas_[D] = Caja{};
        fijaImporte(I, resultado);
    } else if (resultado < 0) {
        casillas_[I] = Caja{};
        fijaImporte(D, resultado);
    } else {
        casillas_[I] = Caja{};
        casillas_[D] = Caja{};
    }
}

// Stores the return under its year and period, replacing the row if that key exists and adding it
// otherwise. On failure it returns false and, when the caller passed a pointer, a message for the
// user.
bool DeclaracionIva::GUARDAMOD300(QString *error)
{
    const QString anyo = ejercicio();
    const QString periodo = Periodo.trimmed();
    if (!FechasDePeriodo(periodo, anyo)) {
        if (error)
            *error = QStringLiteral("El periodo %1 del ejercicio %2 no es válido.").arg(periodo, anyo);
        return false;
    }
    try {
        // Raising the library's own error sends a table that is not open through the same handler
        // and message as a failed write.
        if (!data::EstaAbierto(data::RsIVATABLA))
            throw dao::Error(dao::err::ObjectNotSet);
        data::EditaOAnadeFila(data::RsIVATABLA, QStringLiteral("IVAINDEX"), {anyo, periodo}, [&] {
            dao::Recordset &rs = *data::RsIVATABLA.get();
            rs.setValue("IVAEMPRESA", sesion().EmpresaActiva);
            // IVATRIMESTRE receives the period, even when it is a month, and IVAPERIODO receives
            // the year.
            rs.setValue("IVATRIMESTRE", periodo);
            rs.setValue("IVAPERIODO", anyo);
            for (const Enlace &e : Enlaces)
                rs.setValue(e.campo, Valor(QString::fromLatin1(e.casilla)));
            const auto marca = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
            rs.setValue("IVAEFECTIVO", marca(EnEfectivo));
            rs.setValue("IVAADEUDOCTA", marca(AdeudoEnCuenta));
            rs.setValue("IVASINACTIVIDAD", marca(SinActividad));
        });
    } catch (const dao::Error &e) {
        if (error)
            *error = QStringLiteral("No se ha podido grabar el modelo: ") + e.description();
        return false;
    }
    return true;
}

// Replaces the boxes with the stored ones and does not recalculate. It returns false when there is
// no such row or it cannot be read.
bool DeclaracionIva::LEERMOD300()
{
    try {
        if (!data::BuscaFila(data::RsIVATABLA, QStringLiteral("IVAINDEX"), {ejercicio(), Periodo.trimmed()}))
            return false;
        // The stored row does not keep what was read to compute it.
        SeriesLeidas.reset();
        dao::Recordset &rs = *data::RsIVATABLA.get();
        for (const Enlace &e : Enlaces) {
            const QVariant v = rs.value(e.campo);
            // A null field keeps the box's current content rather than emptying it.
            if (v.isNull())
                continue;
            const QString c = QString::fromLatin1(e.casilla);
            if (EsTasa(c))
                casillas_[c] = Caja{tasaMostrada(v.toDouble()), Forma::Calculada};
            else
                fijaPlana(c, v.toDouble());
        }
        const auto marca = [&rs](const char *campo, bool &caja) {
            const QVariant v = rs.value(campo);
            // Only a stored 1 ticks the option; other text, including text that is not a number,
            // clears it, and null leaves it unchanged.
            if (!v.isNull())
                caja = v.toString().trimmed().toInt() == 1;
        };
        marca("IVAEFECTIVO", EnEfectivo);
        marca("IVAADEUDOCTA", AdeudoEnCuenta);
        marca("IVASINACTIVIDAD", SinActividad);
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

// EntidadBancaria has to be set beforehand, and the previous bank details are replaced as a whole.
void DeclaracionIva::LEERBANCO()
{
    banco = LeeCuentaEntidad(EntidadBancaria);
}

} // namespace torvex::finance
