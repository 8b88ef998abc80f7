#include "data/companias/LiquidacionComisiones.h"

#include "data/ModuloFichero.h"
#include "data/companias/Comisiones.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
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

// A row's key: the year whose file holds it, then its own key with the
// representative it counts for. Document numbers repeat across years.
using Clave = std::tuple<QString, QString, double, QString, QString, double, QString>;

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

// One year's commission file.
struct Fichero {
    QString ejercicio;
    dao::DatabaseRef base;
    bool conAnio = false; // its settlements say the year whose rows they pay
};

bool tiene(const dao::DatabaseRef &base, const QString &tabla, std::initializer_list<const char *> campos)
{
    if (!base->TableDefs().contains(tabla))
        return false;
    const auto def = base->TableDefs()[tabla];
    for (const char *c : campos)
        if (!def->Fields().contains(QString::fromLatin1(c)))
            return false;
    return true;
}

// The company's commission files: the open year's, and every other year's
// that has settled rows, opened for as long as this lives. A year's
// settlement pays what changed in an earlier year's settled rows, so every
// settlement and every mark reads them all.
class Ficheros
{
public:
    Ficheros()
    {
        const QString activo = sesion().EjercicioActivo.trimmed();
        ficheros_.push_back({activo, BaseComisiones, tiene(BaseComisiones, QStringLiteral("LIQUIDACIONES"), {"LIQEJERCICIO"})});
        for (const auto &[anio, ruta] : FicherosAnuales(QStringLiteral("Comisiones"), QStringLiteral(".MDB"))) {
            const QString ejercicio = QString::number(anio);
            if (ejercicio == activo)
                continue;
            try {
                dao::DatabaseRef base = EspacioTrabajo().OpenDatabase(ruta);
                abiertos_.push_back(base);
                // A file from before settlements were kept settled nothing.
                if (!tiene(base, QStringLiteral("COMISIONESTAB"), {"COMICANAL", "COMIFECHAPAGO"}) ||
                    !tiene(base, QStringLiteral("LIQUIDACIONESLINEAS"), {"LIQLNUMERO"}))
                    continue;
                ficheros_.push_back({ejercicio, base, tiene(base, QStringLiteral("LIQUIDACIONES"), {"LIQEJERCICIO"})});
            } catch (const dao::Error &) {
                // Another year that cannot be read stays as it is.
            }
        }
    }
    ~Ficheros()
    {
        for (dao::DatabaseRef &b : abiertos_)
            try {
                b->Close();
            } catch (const dao::Error &) {
            }
    }
    Ficheros(const Ficheros &) = delete;
    Ficheros &operator=(const Ficheros &) = delete;

    const std::vector<Fichero> &Todos() const { return ficheros_; }
    const Fichero &Activo() const { return ficheros_.front(); }
    std::vector<dao::DatabaseRef> Bases() const
    {
        std::vector<dao::DatabaseRef> v;
        for (const Fichero &f : ficheros_)
            v.push_back(f.base);
        return v;
    }

private:
    std::vector<Fichero> ficheros_;
    std::vector<dao::DatabaseRef> abiertos_;
};

void filasDe(const Fichero &f, std::map<Clave, Cifras> &filas)
{
    dao::RecordsetRef rs = f.base->OpenRecordset(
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
        c.comision = ComisionDeFila(tipo, cifra(rs->value(11)));
        filas[{f.ejercicio, texto(rs->value(0)), cifra(rs->value(1)), texto(rs->value(2)).toUpper(), tipo,
               cifra(rs->value(4)), texto(rs->value(5))}] = c;
    }
    rs->Close();
}

std::map<Clave, Cifras> filasActuales(const Ficheros &ficheros)
{
    std::map<Clave, Cifras> filas;
    for (const Fichero &f : ficheros.Todos())
        filasDe(f, filas);
    return filas;
}

// What every settlement of every year paid, by the row it paid.
std::map<Clave, Pagado> pagados(const Ficheros &ficheros)
{
    std::map<Clave, Pagado> p;
    for (const Fichero &f : ficheros.Todos()) {
        std::map<double, QString> anioDe;
        if (f.conAnio) {
            dao::RecordsetRef h = f.base->OpenRecordset(QStringLiteral("SELECT LIQNUMERO, LIQEJERCICIO FROM LIQUIDACIONES"),
                                                        dao::RecordsetType::Snapshot);
            for (; !h->eof(); h->MoveNext())
                if (!texto(h->value(1)).isEmpty())
                    anioDe[cifra(h->value(0))] = texto(h->value(1));
            h->Close();
        }
        dao::RecordsetRef rs = f.base->OpenRecordset(
            QStringLiteral("SELECT LIQLREPRESENTANTE, LIQLDOCUMENTO, LIQLCANAL, LIQLTIPO, LIQLLINEA, LIQLARTICULO, "
                           "LIQLFECHA, LIQLCODCLIENTE, LIQLNOMCLIENTE, LIQLPORCENTAJE, LIQLVENTA, LIQLCOMISION, "
                           "LIQLFECHALIQ, LIQLNUMERO FROM LIQUIDACIONESLINEAS"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const auto anio = anioDe.find(cifra(rs->value(13)));
            Pagado &x = p[{anio != anioDe.end() ? anio->second : f.ejercicio, texto(rs->value(0)), cifra(rs->value(1)),
                           texto(rs->value(2)).toUpper(), texto(rs->value(3)), cifra(rs->value(4)),
                           texto(rs->value(5))}];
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
    }
    return p;
}

// Every settlement made, in any year.
std::vector<Liquidacion> liquidaciones(const Ficheros &ficheros)
{
    std::vector<Liquidacion> v;
    for (const Fichero &f : ficheros.Todos()) {
        if (!f.base->TableDefs().contains(QStringLiteral("LIQUIDACIONES")))
            continue;
        dao::RecordsetRef rs = f.base->OpenRecordset(
            QStringLiteral("SELECT LIQNUMERO, LIQREPRESENTANTE, LIQDESDE, LIQHASTA FROM LIQUIDACIONES ORDER BY LIQNUMERO"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            v.push_back({cifra(rs->value(0)), texto(rs->value(1)), ui::LeeFecha(texto(rs->value(2))),
                         ui::LeeFecha(texto(rs->value(3)))});
        rs->Close();
    }
    return v;
}

bool enRango(const PeriodoLiquidacion &p, const QString &representante)
{
    const double n = numeroDeCodigo(representante);
    return n >= p.representanteDesde && n <= p.representanteHasta;
}

// The representatives in the range that have something to settle (a row of
// the open year, or of another dated in the period) or have settled before,
// and whether each has the period settled already.
std::map<QString, bool> representantes(const PeriodoLiquidacion &p, const QString &activo,
                                       const std::map<Clave, Cifras> &filas, const std::vector<Liquidacion> &hechas)
{
    std::map<QString, bool> r;
    for (const auto &[clave, c] : filas)
        if (enRango(p, std::get<1>(clave)) &&
            (std::get<0>(clave) == activo || (c.fecha >= p.desde && c.fecha <= p.hasta)))
            r.emplace(std::get<1>(clave), false);
    for (const Liquidacion &l : hechas) {
        if (!enRango(p, l.representante))
            continue;
        bool &hecha = r[l.representante];
        hecha = hecha || (l.desde == p.desde && l.hasta == p.hasta);
    }
    return r;
}

// Settles the representative in the open year's file: one settlement for
// the rows of each year it pays something of, the open year's always, so
// that its period counts as settled. The number is the last one used.
void liquida(const QString &representante, const PeriodoLiquidacion &p, const QDate &hoy, const QString &activo,
             const std::map<Clave, Cifras> &filas, const std::map<Clave, Pagado> &pagado,
             const std::vector<Liquidacion> &hechas, double &numero)
{
    const QString desde = ui::FormateaFecha(p.desde), hasta = ui::FormateaFecha(p.hasta), dia = ui::FormateaFecha(hoy);
    // A day of a period settled before brings its changes to this one.
    const auto liquidado = [&](const QDate &f) {
        for (const Liquidacion &l : hechas)
            if (l.representante == representante && f >= l.desde && f <= l.hasta)
                return true;
        return false;
    };
    // The rows by year, the open year first.
    std::map<QString, std::set<Clave>> porAnio;
    porAnio[activo];
    for (const auto &[clave, c] : filas)
        if (std::get<1>(clave) == representante)
            porAnio[std::get<0>(clave)].insert(clave);
    for (const auto &[clave, x] : pagado)
        if (std::get<1>(clave) == representante)
            porAnio[std::get<0>(clave)].insert(clave);
    std::vector<QString> anios{activo};
    for (const auto &[anio, claves] : porAnio)
        if (anio != activo)
            anios.push_back(anio);
    for (const QString &anio : anios) {
        struct Linea {
            Clave clave;
            Cifras de;
            double venta, parte;
        };
        std::vector<Linea> lineas;
        double ventas = 0, comision = 0;
        for (const Clave &clave : porAnio[anio]) {
            const auto f = filas.find(clave);
            const auto x = pagado.find(clave);
            const Cifras ahora = f != filas.end() ? f->second : Cifras{};
            const Cifras antes = x != pagado.end() ? x->second.cifras : Cifras{};
            const Cifras &de = f != filas.end() ? ahora : antes;
            const bool entra =
                (de.fecha >= p.desde && de.fecha <= p.hasta) || (de.fecha < p.desde && liquidado(de.fecha));
            if (!entra || !de.fecha.isValid())
                continue;
            const double venta = SumaExacta(ahora.venta - antes.venta);
            const double parte = SumaExacta(ahora.comision - antes.comision);
            if (centimos(venta) == 0 && centimos(parte) == 0)
                continue;
            lineas.push_back({clave, de, venta, parte});
            ventas += venta;
            comision += parte;
        }
        if (anio != activo && lineas.empty())
            continue;
        ++numero;
        for (const Linea &l : lineas) {
            const auto &[ejercicio, rep, documento, canal, tipo, linea, articulo] = l.clave;
            BaseComisiones->Execute(
                QStringLiteral("INSERT INTO LIQUIDACIONESLINEAS (LIQLNUMERO, LIQLREPRESENTANTE, LIQLDESDE, LIQLHASTA, "
                               "LIQLFECHALIQ, LIQLDOCUMENTO, LIQLCANAL, LIQLTIPO, LIQLLINEA, LIQLARTICULO, LIQLFECHA, "
                               "LIQLCODCLIENTE, LIQLNOMCLIENTE, LIQLPORCENTAJE, LIQLVENTA, LIQLCOMISION) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {numero, representante, desde, hasta, dia, documento, canal, tipo, linea, articulo, l.de.fechaTexto,
                 l.de.cliente, l.de.nombre, l.de.porcentaje, l.venta, l.parte});
        }
        BaseComisiones->Execute(
            QStringLiteral("INSERT INTO LIQUIDACIONES (LIQNUMERO, LIQREPRESENTANTE, LIQDESDE, LIQHASTA, LIQFECHA, "
                           "LIQVENTAS, LIQCOMISION, LIQEJERCICIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {numero, representante, desde, hasta, dia, SumaExacta(ventas), SumaExacta(comision), anio});
    }
}

// The marks of the rows of one year's file, by what every year's
// settlements paid.
void marca(const Fichero &f, const std::map<Clave, Pagado> &pagado)
{
    std::map<Clave, Cifras> filas;
    filasDe(f, filas);
    dao::RecordsetRef rs = f.base->OpenRecordset(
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
        const Clave clave{f.ejercicio,          texto(rs->value(0)), cifra(rs->value(1)), texto(rs->value(2)).toUpper(),
                          texto(rs->value(3)), cifra(rs->value(4)), texto(rs->value(5))};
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
        f.base->Execute(QStringLiteral("UPDATE COMISIONESTAB SET COMILIQUIDADO = ?, COMIFECHAPAGO = ? WHERE "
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
    const Ficheros ficheros;
    QStringList sin;
    for (const auto &[representante, hecha] :
         representantes(p, ficheros.Activo().ejercicio, filasActuales(ficheros), liquidaciones(ficheros)))
        if (!hecha)
            sin << representante;
    return sin;
}

void LiquidaComisiones(const PeriodoLiquidacion &p, const QDate &hoy)
{
    abierta();
    const Ficheros ficheros;
    // The open year's file first: the settlement is written there.
    dao::UnitOfWork trabajo(ficheros.Bases());
    // Read again inside the unit: nobody settles or saves rows meanwhile.
    const std::map<Clave, Cifras> filas = filasActuales(ficheros);
    const std::map<Clave, Pagado> pagado0 = pagados(ficheros);
    const std::vector<Liquidacion> hechas = liquidaciones(ficheros);
    const QString activo = ficheros.Activo().ejercicio;
    double numero = cifra(BaseComisiones->Lookup(QStringLiteral("SELECT MAX(LIQNUMERO) FROM LIQUIDACIONES")));
    for (const auto &[representante, hecha] : representantes(p, activo, filas, hechas))
        if (!hecha)
            liquida(representante, p, hoy, activo, filas, pagado0, hechas, numero);
    const std::map<Clave, Pagado> pagado = pagados(ficheros);
    for (const Fichero &f : ficheros.Todos())
        marca(f, pagado);
    trabajo.commit();
}

void MarcaComisionesLiquidadas()
{
    abierta();
    const Ficheros ficheros;
    const auto marcaActivo = [&ficheros] { marca(ficheros.Activo(), pagados(ficheros)); };
    if (BaseComisiones->unitSerial() != 0) {
        marcaActivo();
        return;
    }
    dao::UnitOfWork trabajo(BaseComisiones);
    marcaActivo();
    trabajo.commit();
}

} // namespace torvex::data
