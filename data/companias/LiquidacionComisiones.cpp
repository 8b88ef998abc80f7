#include "data/companias/LiquidacionComisiones.h"

#include "data/companias/Comisiones.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace torvex::data {

namespace {

// A row's key, with the representative it counts for.
using Clave = std::tuple<QString, double, QString, QString, double, QString>;

// What a row says, or what settlements paid for it.
struct Cifras {
    QDate fecha;
    QString fechaTexto, cliente, nombre;
    double porcentaje = 0, venta = 0, comision = 0;
};

struct Pagado {
    Cifras cifras;
    QDate ultimoPago;
    QString ultimoPagoTexto;
};

struct Liquidacion {
    double numero = 0;
    QString representante;
    QDate desde, hasta;
};

double cifra(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

QString texto(const QVariant &v)
{
    return v.toString().trimmed();
}

// The number a code begins with, as the settlement's range reads it.
double numeroDeCodigo(const QString &codigo)
{
    double n = 0;
    for (const QChar c : codigo.trimmed()) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

qint64 centimos(double v)
{
    return std::llround(SumaExacta(v) * 100);
}

const QString kDeVentas = QStringLiteral("(COMISIONESDOCUMENTO IN ('FACT', 'DEVO', '') OR COMISIONESDOCUMENTO IS NULL)");

std::map<Clave, Cifras> filasActuales()
{
    std::map<Clave, Cifras> filas;
    dao::RecordsetRef rs = BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT COMIREPRESENTANTE, COMIDOCUMENTO, COMICANAL, COMISIONESDOCUMENTO, COMILINEA, "
                       "COMIARTICULO, COMIFECHALIQUID, COMICODCLIENTE, COMINOMCLIENTE, COMICOMISION, "
                       "COMIPRECIOVENTA, COMIIMPCOMISION FROM COMISIONESTAB WHERE ") + kDeVentas,
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        const QString tipo = texto(rs->value(3));
        Cifras c;
        c.fechaTexto = texto(rs->value(6));
        c.fecha = ui::LeeFecha(c.fechaTexto);
        c.cliente = texto(rs->value(7));
        c.nombre = texto(rs->value(8));
        c.porcentaje = cifra(rs->value(9));
        c.venta = CifraComision(tipo, cifra(rs->value(10)));
        c.comision = CifraComision(tipo, cifra(rs->value(11)));
        filas[{texto(rs->value(0)), cifra(rs->value(1)), texto(rs->value(2)).toUpper(), tipo, cifra(rs->value(4)),
               texto(rs->value(5))}] = c;
    }
    rs->Close();
    return filas;
}

std::map<Clave, Pagado> pagados()
{
    std::map<Clave, Pagado> p;
    dao::RecordsetRef rs = BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT LIQLREPRESENTANTE, LIQLDOCUMENTO, LIQLCANAL, LIQLTIPO, LIQLLINEA, LIQLARTICULO, "
                       "LIQLFECHA, LIQLCODCLIENTE, LIQLNOMCLIENTE, LIQLPORCENTAJE, LIQLVENTA, LIQLCOMISION, "
                       "LIQLFECHALIQ FROM LIQUIDACIONESLINEAS"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        Pagado &x = p[{texto(rs->value(0)), cifra(rs->value(1)), texto(rs->value(2)).toUpper(), texto(rs->value(3)),
                       cifra(rs->value(4)), texto(rs->value(5))}];
        x.cifras.fechaTexto = texto(rs->value(6));
        x.cifras.fecha = ui::LeeFecha(x.cifras.fechaTexto);
        x.cifras.cliente = texto(rs->value(7));
        x.cifras.nombre = texto(rs->value(8));
        x.cifras.porcentaje = cifra(rs->value(9));
        x.cifras.venta = SumaExacta(x.cifras.venta + cifra(rs->value(10)));
        x.cifras.comision = SumaExacta(x.cifras.comision + cifra(rs->value(11)));
        const QString dia = texto(rs->value(12));
        if (!x.ultimoPago.isValid() || ui::LeeFecha(dia) >= x.ultimoPago) {
            x.ultimoPago = ui::LeeFecha(dia);
            x.ultimoPagoTexto = dia;
        }
    }
    rs->Close();
    return p;
}

std::vector<Liquidacion> liquidaciones()
{
    std::vector<Liquidacion> v;
    dao::RecordsetRef rs = BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT LIQNUMERO, LIQREPRESENTANTE, LIQDESDE, LIQHASTA FROM LIQUIDACIONES ORDER BY LIQNUMERO"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        v.push_back({cifra(rs->value(0)), texto(rs->value(1)), ui::LeeFecha(texto(rs->value(2))),
                     ui::LeeFecha(texto(rs->value(3)))});
    rs->Close();
    return v;
}

bool enRango(const PeriodoLiquidacion &p, const QString &representante)
{
    const double n = numeroDeCodigo(representante);
    return n >= p.representanteDesde && n <= p.representanteHasta;
}

// The representatives in the range that have something to settle or have
// settled before, and whether each has the period settled already.
std::map<QString, bool> representantes(const PeriodoLiquidacion &p, const std::map<Clave, Cifras> &filas,
                                       const std::vector<Liquidacion> &hechas)
{
    std::map<QString, bool> r;
    for (const auto &[clave, c] : filas)
        if (enRango(p, std::get<0>(clave)))
            r.emplace(std::get<0>(clave), false);
    for (const Liquidacion &l : hechas) {
        if (!enRango(p, l.representante))
            continue;
        bool &hecha = r[l.representante];
        hecha = hecha || (l.desde == p.desde && l.hasta == p.hasta);
    }
    return r;
}

void liquida(const QString &representante, const PeriodoLiquidacion &p, const QDate &hoy,
             const std::map<Clave, Cifras> &filas, const std::map<Clave, Pagado> &pagado,
             const std::vector<Liquidacion> &hechas, double numero)
{
    const QString desde = ui::FormateaFecha(p.desde), hasta = ui::FormateaFecha(p.hasta), dia = ui::FormateaFecha(hoy);
    // A day of a period settled before brings its changes to this one.
    const auto liquidado = [&](const QDate &f) {
        for (const Liquidacion &l : hechas)
            if (l.representante == representante && f >= l.desde && f <= l.hasta)
                return true;
        return false;
    };
    std::set<Clave> claves;
    for (const auto &[clave, c] : filas)
        if (std::get<0>(clave) == representante)
            claves.insert(clave);
    for (const auto &[clave, x] : pagado)
        if (std::get<0>(clave) == representante)
            claves.insert(clave);
    double ventas = 0, comision = 0;
    for (const Clave &clave : claves) {
        const auto f = filas.find(clave);
        const auto x = pagado.find(clave);
        const Cifras ahora = f != filas.end() ? f->second : Cifras{};
        const Cifras antes = x != pagado.end() ? x->second.cifras : Cifras{};
        const Cifras &de = f != filas.end() ? ahora : antes;
        const bool entra = (de.fecha >= p.desde && de.fecha <= p.hasta) || (de.fecha < p.desde && liquidado(de.fecha));
        if (!entra || !de.fecha.isValid())
            continue;
        const double venta = SumaExacta(ahora.venta - antes.venta);
        const double parte = SumaExacta(ahora.comision - antes.comision);
        if (centimos(venta) == 0 && centimos(parte) == 0)
            continue;
        const auto &[rep, documento, canal, tipo, linea, articulo] = clave;
        BaseComisiones->Execute(
            QStringLiteral("INSERT INTO LIQUIDACIONESLINEAS (LIQLNUMERO, LIQLREPRESENTANTE, LIQLDESDE, LIQLHASTA, "
                           "LIQLFECHALIQ, LIQLDOCUMENTO, LIQLCANAL, LIQLTIPO, LIQLLINEA, LIQLARTICULO, LIQLFECHA, "
                           "LIQLCODCLIENTE, LIQLNOMCLIENTE, LIQLPORCENTAJE, LIQLVENTA, LIQLCOMISION) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {numero, representante, desde, hasta, dia, documento, canal, tipo, linea, articulo, de.fechaTexto,
             de.cliente, de.nombre, de.porcentaje, venta, parte});
        ventas += venta;
        comision += parte;
    }
    BaseComisiones->Execute(QStringLiteral("INSERT INTO LIQUIDACIONES (LIQNUMERO, LIQREPRESENTANTE, LIQDESDE, LIQHASTA, "
                                           "LIQFECHA, LIQVENTAS, LIQCOMISION) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {numero, representante, desde, hasta, dia, SumaExacta(ventas), SumaExacta(comision)});
}

void marca()
{
    const std::map<Clave, Cifras> filas = filasActuales();
    const std::map<Clave, Pagado> pagado = pagados();
    dao::RecordsetRef rs = BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT COMIREPRESENTANTE, COMIDOCUMENTO, COMICANAL, COMISIONESDOCUMENTO, COMILINEA, "
                       "COMIARTICULO, COMILIQUIDADO, COMIFECHAPAGO FROM COMISIONESTAB WHERE ") + kDeVentas,
        dao::RecordsetType::Snapshot);
    struct Marca {
        QVariantList clave;
        QString liquidado;
        QVariant dia;
    };
    std::vector<Marca> cambios;
    for (; !rs->eof(); rs->MoveNext()) {
        const Clave clave{texto(rs->value(0)), cifra(rs->value(1)), texto(rs->value(2)).toUpper(), texto(rs->value(3)),
                          cifra(rs->value(4)), texto(rs->value(5))};
        const Cifras &c = filas.at(clave);
        const auto x = pagado.find(clave);
        const bool pagada = x != pagado.end() && centimos(x->second.cifras.venta) == centimos(c.venta) &&
                            centimos(x->second.cifras.comision) == centimos(c.comision);
        const QString liquidado = pagada ? QStringLiteral("1") : QStringLiteral("0");
        const QVariant dia = pagada ? QVariant(x->second.ultimoPagoTexto) : QVariant();
        if (texto(rs->value(6)) == liquidado && texto(rs->value(7)) == dia.toString())
            continue;
        cambios.push_back({{rs->value(1), rs->value(5), rs->value(4), rs->value(3), rs->value(2)}, liquidado, dia});
    }
    rs->Close();
    for (const Marca &m : cambios) {
        QVariantList v{m.liquidado, m.dia};
        v.append(m.clave);
        BaseComisiones->Execute(QStringLiteral("UPDATE COMISIONESTAB SET COMILIQUIDADO = ?, COMIFECHAPAGO = ? WHERE "
                                               "COMIDOCUMENTO = ? AND COMIARTICULO = ? AND COMILINEA = ? AND "
                                               "COMISIONESDOCUMENTO IS ? AND COMICANAL IS ?"),
                                v);
    }
}

void abierta()
{
    if (!BaseComisiones.isSet() || !BaseComisiones->isOpen())
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("COMISIONESTAB"));
}

} // namespace

QStringList RepresentantesSinLiquidar(const PeriodoLiquidacion &p)
{
    abierta();
    QStringList sin;
    for (const auto &[representante, hecha] : representantes(p, filasActuales(), liquidaciones()))
        if (!hecha)
            sin << representante;
    return sin;
}

void LiquidaComisiones(const PeriodoLiquidacion &p, const QDate &hoy)
{
    abierta();
    dao::UnitOfWork trabajo(BaseComisiones);
    // Read again inside the unit: nobody settles or saves rows meanwhile.
    const std::map<Clave, Cifras> filas = filasActuales();
    const std::map<Clave, Pagado> pagado = pagados();
    const std::vector<Liquidacion> hechas = liquidaciones();
    double numero = cifra(BaseComisiones->Lookup(QStringLiteral("SELECT MAX(LIQNUMERO) FROM LIQUIDACIONES")));
    for (const auto &[representante, hecha] : representantes(p, filas, hechas))
        if (!hecha)
            liquida(representante, p, hoy, filas, pagado, hechas, ++numero);
    marca();
    trabajo.commit();
}

void MarcaComisionesLiquidadas()
{
    abierta();
    if (BaseComisiones->unitSerial() != 0) {
        marca();
        return;
    }
    dao::UnitOfWork trabajo(BaseComisiones);
    marca();
    trabajo.commit();
}

} // namespace torvex::data
