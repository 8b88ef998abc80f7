#include "secuencia/LibrosMas.h"

#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "finance/vat300/DeclaracionIva.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDate>

#include <cmath>
#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

qint64 centimos(const QVariant &v) { return std::llround(v.toDouble() * 100); }
QString euros(qint64 c) { return QString::number(double(c) / 100, 'f', 2); }

// Every row a query gives, its values in order; nothing from a file not open.
std::vector<QVariantList> lee(const dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
{
    std::vector<QVariantList> out;
    if (!base.isSet() || !base->isOpen())
        return out;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext()) {
        QVariantList fila;
        for (int i = 0; i < rs->fieldCount(); ++i)
            fila << rs->value(i);
        out.push_back(fila);
    }
    rs->Close();
    return out;
}

QString numero(const QVariant &v) { return QString::number(qint64(v.toDouble())); }

void ticketsCuadran(std::vector<Fallo> &f)
{
    for (const QVariantList &t :
         lee(data::BaseAlbaranes,
             QStringLiteral("SELECT ALBARANNumero, ALBARANCanal, ALBARANTotal, ALBARANBases1 + ALBARANBases2 + "
                            "ALBARANBases3 + ALBARANCuotas1 + ALBARANCuotas2 + ALBARANCuotas3 + ALBARANRecequiv1 + "
                            "ALBARANRecequiv2 + ALBARANRecequiv3 - ALBARANRetirpf FROM AlbaranesTabla WHERE "
                            "TRIM(COALESCE(ALBARANCodigoCaja, '')) <> ''")))
        if (centimos(t[2]) != centimos(t[3]))
            f.push_back({QStringLiteral("caja-ticket"),
                         QStringLiteral("El ticket %1/%2: base + IVA + recargo − retención = %3, su total %4")
                             .arg(t[1].toString().trimmed(), numero(t[0]), euros(centimos(t[3])),
                                  euros(centimos(t[2])))});
}

} // namespace

void CajaCuadra(std::vector<Fallo> &f)
{
    ticketsCuadran(f);
    // The sessions: (till, session) -> opening balance, and closing balance when closed.
    struct Sesion {
        qint64 apertura = 0;
        bool cerrada = false;
        qint64 cierre = 0;
        qint64 ultimoReal = 0;
        qint64 ultimoEfectivo = 0; // the cash of the last count: the next starts from it
        bool contada = false;
    };
    std::map<std::pair<QString, double>, Sesion> sesiones;
    for (const QVariantList &s :
         lee(data::BaseOperaciones, QStringLiteral("SELECT CODIGOCAJA, NUMEROAPERTURACIERRE, APERTURASALDO, "
                                                   "CIERREFECHA IS NOT NULL, CIERRESALDO FROM APERTURACIERRECAJA")))
        sesiones[{s[0].toString().trimmed(), s[1].toDouble()}] = {centimos(s[2]), s[3].toInt() == 1, centimos(s[4])};
    // Each count against what it starts from and what it stamped.
    for (const QVariantList &a :
         lee(data::BaseOperaciones,
             QStringLiteral("SELECT CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, SALDOANTERIOR, SALDOACTUALTEORICO, "
                            "SALDOACTUALREAL, %1 FROM ARQUEOCAJA ORDER BY CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO")
                 .arg(data::CampoEfectivoArqueo))) {
        const QString caja = a[0].toString().trimmed();
        const double apertura = a[1].toDouble(), arqueo = a[2].toDouble();
        Sesion &s = sesiones[{caja, apertura}];
        const QString cual = QStringLiteral("El arqueo %1 de la caja %2 (sesión %3)").arg(numero(arqueo), caja, numero(apertura));
        const qint64 desde = s.contada ? s.ultimoEfectivo : s.apertura;
        if (centimos(a[3]) != desde)
            f.push_back({QStringLiteral("caja-arqueo"),
                         cual + QStringLiteral(": parte de %1 y %2 %3")
                                    .arg(euros(centimos(a[3])),
                                         s.contada ? QStringLiteral("el arqueo anterior contó en efectivo")
                                                   : QStringLiteral("la caja se abrió con"),
                                         euros(desde))});
        qint64 cobrado = 0;
        for (const QVariantList &t : lee(data::BaseAlbaranes,
                                         QStringLiteral("SELECT TOTAL(ALBARANTotal) FROM AlbaranesTabla WHERE "
                                                        "ALBARANCodigoCaja = ? AND ALBARANNumeroAperturaCierre = ? AND "
                                                        "ALBARANNumeroArqueo = ?"),
                                         {caja, apertura, arqueo}))
            cobrado += centimos(t[0]);
        for (const QVariantList &m :
             lee(data::BaseMovimientos,
                 QStringLiteral("SELECT TOTAL(CASE WHEN COALESCE(g.TIPOMOVIMIENTO, 0) = 1 THEN -m.IMPORTE ELSE "
                                "m.IMPORTE END) FROM MOVIMIENTOS m LEFT JOIN GRUPOS g ON g.CODGRUP = m.CODGRUPO WHERE "
                                "m.CODCAJA = ? AND m.NUMEROAPERTURACIERRE = ? AND m.NUMEROARQUEO = ?"),
                 {caja, apertura, arqueo}))
            cobrado += centimos(m[0]);
        if (centimos(a[4]) != centimos(a[3]) + cobrado)
            f.push_back({QStringLiteral("caja-arqueo"),
                         cual + QStringLiteral(": teórico %1, pero parte de %2 y sus tickets y movimientos suman %3")
                                    .arg(euros(centimos(a[4])), euros(centimos(a[3])), euros(cobrado))});
        s.contada = true;
        s.ultimoReal = centimos(a[5]);
        // A count stored before it kept its cash apart starts the next from all it counted.
        s.ultimoEfectivo = a[6].isNull() ? s.ultimoReal : centimos(a[6]);
    }
    for (const auto &[clave, s] : sesiones) {
        if (!s.cerrada)
            continue;
        const QString cual = QStringLiteral("La sesión %1 de la caja %2").arg(numero(clave.second), clave.first);
        if (!s.contada || s.cierre != s.ultimoReal)
            f.push_back({QStringLiteral("caja-cierre"),
                         cual + QStringLiteral(" se cerró con %1 y su último arqueo contó %2")
                                    .arg(euros(s.cierre), s.contada ? euros(s.ultimoReal) : QStringLiteral("nada"))});
        // Every paid ticket of it counted, and each of its lines in an invoice.
        for (const QVariantList &t :
             lee(data::BaseAlbaranes,
                 QStringLiteral("SELECT c.ALBARANNumero, c.ALBARANNumeroArqueo, COUNT(l.ALBARAN2Linea), "
                                "TOTAL(CASE WHEN COALESCE(l.ALBARAN2DocuVa, 0) = 0 THEN 1 ELSE 0 END) FROM "
                                "AlbaranesTabla c LEFT JOIN ALBARANESLineas l ON l.ALBARAN2Numero = c.ALBARANNumero AND "
                                "l.ALBARAN2Canal = c.ALBARANCanal WHERE c.ALBARANCodigoCaja = ? AND "
                                "c.ALBARANNumeroAperturaCierre = ? AND c.%1 IN (1, 5) GROUP BY c.ALBARANNumero, "
                                "c.ALBARANNumeroArqueo")
                     .arg(data::CampoEstadoTicket),
                 {clave.first, clave.second})) {
            if (t[1].toDouble() == 0)
                f.push_back({QStringLiteral("caja-cierre"),
                             cual + QStringLiteral(" está cerrada y su ticket %1, cobrado, no entró en ningún arqueo")
                                        .arg(numero(t[0]))});
            if (t[3].toDouble() > 0)
                f.push_back({QStringLiteral("caja-cierre"),
                             cual + QStringLiteral(" está cerrada y %1 de las %2 líneas de su ticket %3 no están en "
                                                   "ninguna factura")
                                        .arg(numero(t[3]), numero(t[2]), numero(t[0]))});
        }
    }
}

void IvaDeclarado(std::vector<Fallo> &f)
{
    if (!data::BaseFacturas.isSet() || !data::BaseFacturas->isOpen())
        return;
    const int ejercicio = sesion().EjercicioActivo.trimmed().toInt();
    // (quarter, rate in hundredths) -> base and VAT in cents, by the invoices' own figures.
    using Clave = std::pair<int, qint64>;
    std::map<Clave, std::pair<qint64, qint64>> facturado, declarado;
    // Every series: the return declares the main bar's, less the credit notes.
    QString sql = QStringLiteral("SELECT FACTURANumero, FACTURAFecha, FACTURACanal");
    for (int k = 1; k <= 3; ++k)
        sql += QStringLiteral(", FACTURABases%1, FACTURAPorCuotas%1, FACTURACuotas%1").arg(k);
    sql += QStringLiteral(" FROM FacturaTabla");
    for (const QVariantList &r : lee(data::BaseFacturas, sql)) {
        const QString serie = r[2].toString().trimmed();
        const int signo = serie.compare(QLatin1String("AB"), Qt::CaseInsensitive) == 0 ? -1 : 1;
        const QDate fecha = QDate::fromString(r[1].toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
        bool conBase = false;
        for (int k = 0; k < 3; ++k)
            conBase = conBase || centimos(r[3 + 3 * k]) != 0 || centimos(r[5 + 3 * k]) != 0;
        if (!conBase)
            continue;
        if (!fecha.isValid() || fecha.year() != ejercicio) {
            f.push_back({QStringLiteral("iva-declarado"),
                         QStringLiteral("La factura %1/%2, de fecha «%3», no entra en ningún trimestre de %4")
                             .arg(serie, numero(r[0]), r[1].toString().trimmed(), QString::number(ejercicio))});
            continue;
        }
        const int trimestre = (fecha.month() - 1) / 3 + 1;
        for (int k = 0; k < 3; ++k) {
            if (centimos(r[3 + 3 * k]) == 0 && centimos(r[5 + 3 * k]) == 0)
                continue;
            auto &s = facturado[{trimestre, std::llround(r[4 + 3 * k].toDouble() * 100)}];
            s.first += signo * centimos(r[3 + 3 * k]);
            s.second += signo * centimos(r[5 + 3 * k]);
        }
    }
    // Each quarter's return as the window computes it, on the main bar's series.
    for (int trimestre = 1; trimestre <= 4; ++trimestre) {
        finance::DeclaracionIva d;
        d.Periodo = QStringLiteral("%1T").arg(trimestre);
        d.LEERIVA300();
        d.Calcula(QStringLiteral("00"));
        for (const auto &[base, tasa, cuota] : {std::tuple{"01", "02", "03"}, {"04", "05", "06"}, {"07", "08", "09"}}) {
            if (d.Casilla(QString::fromLatin1(tasa)).trimmed().isEmpty())
                continue;
            const qint64 b = std::llround(d.Valor(QString::fromLatin1(base)).value_or(0) * 100);
            const qint64 q = std::llround(d.Valor(QString::fromLatin1(cuota)).value_or(0) * 100);
            if (b != 0 || q != 0)
                declarado[{trimestre, std::llround(d.Valor(QString::fromLatin1(tasa)).value_or(0) * 100)}] = {b, q};
        }
    }
    std::set<Clave> claves;
    for (const auto &[k, v] : facturado)
        if (v.first != 0 || v.second != 0)
            claves.insert(k);
    for (const auto &[k, v] : declarado)
        claves.insert(k);
    for (const Clave &k : claves) {
        const auto a = facturado[k], b = declarado[k];
        if (a != b)
            f.push_back({QStringLiteral("iva-declarado"),
                         QStringLiteral("El %1.º trimestre al %2 %: las facturas suman base %3 e IVA %4, el modelo 300 "
                                        "declara base %5 e IVA %6")
                             .arg(QString::number(k.first), QString::number(double(k.second) / 100), euros(a.first),
                                  euros(a.second), euros(b.first), euros(b.second))});
    }
}

} // namespace torvex::secuencia
