#include "secuencia/LibrosMas.h"

#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "secuencia/Lectura.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace torvex::secuencia {

namespace {

qint64 centimos(const QVariant &v) { return Centimos(Numero(v)); }
QString euros(qint64 c) { return Euros(c); }

// Every row a query gives, its values in order; nothing from a file not open.
std::vector<QVariantList> lee(const dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
{
    std::vector<QVariantList> out;
    Filas(base, sql, [&](dao::Recordset &rs) {
        QVariantList fila;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fila << rs.value(i);
        out.push_back(fila);
    }, p);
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
        // Every year numbers its sessions from 1 and all years' movements
        // share one file, dated by the day only: a session's movements are
        // those numbered from the one it opened at up to where the till's
        // next session opened.
        double desde = 0;
        double hasta = std::numeric_limits<double>::max();
    };
    std::map<std::pair<QString, double>, Sesion> sesiones;
    const QString sesionesSql = QStringLiteral("SELECT CODIGOCAJA, NUMEROAPERTURACIERRE, APERTURASALDO, CIERREFECHA IS NOT "
                                               "NULL, CIERRESALDO, %1 FROM APERTURACIERRECAJA")
                                    .arg(data::CampoMovimientoApertura);
    // Where each till's sessions opened, every year's: a till's sessions
    // follow one another, by year and then by number.
    const QRegularExpression deUnAno(QStringLiteral("^OPERACIONES(\\d{4})\\.MDB$"),
                                     QRegularExpression::CaseInsensitiveOption);
    std::map<QString, std::vector<std::tuple<QString, double, double>>> porCaja; // year, number, first movement
    const QString abierto = Abierta(data::BaseOperaciones) ? QFileInfo(data::BaseOperaciones->name()).fileName() : QString();
    const QString anoAbierto = deUnAno.match(abierto).captured(1);
    for (const QVariantList &s : lee(data::BaseOperaciones, sesionesSql)) {
        const QString caja = s[0].toString().trimmed();
        Sesion &x = sesiones[{caja, s[1].toDouble()}];
        x.apertura = centimos(s[2]);
        x.cerrada = s[3].toInt() == 1;
        x.cierre = centimos(s[4]);
        x.desde = s[5].toDouble();
        porCaja[caja].emplace_back(anoAbierto, s[1].toDouble(), x.desde);
    }
    for (const QString &fichero : QDir(sesion().CarpetaEmpresa).entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = deUnAno.match(fichero);
        if (!m.hasMatch() || fichero.compare(abierto, Qt::CaseInsensitive) == 0)
            continue;
        DeFichero({}, fichero, [&](const dao::DatabaseRef &b) {
            for (const QVariantList &s : lee(b, sesionesSql))
                porCaja[s[0].toString().trimmed()].emplace_back(m.captured(1), s[1].toDouble(), s[5].toDouble());
        });
    }
    for (auto &[caja, lista] : porCaja) {
        std::sort(lista.begin(), lista.end());
        for (size_t i = 0; i + 1 < lista.size(); ++i)
            if (std::get<0>(lista[i]) == anoAbierto)
                if (const auto x = sesiones.find({caja, std::get<1>(lista[i])}); x != sesiones.end())
                    x->second.hasta = std::get<2>(lista[i + 1]);
    }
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
                                "m.CODCAJA = ? AND m.NUMEROAPERTURACIERRE = ? AND m.NUMEROARQUEO = ? AND m.NUM >= ? AND m.NUM < ?"),
                 {caja, apertura, arqueo, s.desde, s.hasta}))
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

} // namespace torvex::secuencia
