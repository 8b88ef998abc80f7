#include "data/produccion/OrdenesProduccion.h"

#include "data/companias/Bloqueos.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/HuellaFilas.h"
#include "data/produccion/EnlacesEscandallo.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/MProduccion.h"
#include "platform/core/Ejercicio.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QCryptographicHash>
#include <QHash>

#include <cmath>
#include <map>
#include <tuple>

namespace torvex::data {

namespace {

double dos(double v) { return std::round(v * 100.0) / 100.0; }
double num(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

void compruebaBase()
{
    if (!BaseProd || !BaseProd->isOpen())
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("PROD.MDB"));
}

// The stock rows and the articles whose stock follows them.
void compruebaStock()
{
    if (!BaseStocks || !BaseStocks->isOpen())
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("STOCKS"));
    if (!BaseArticulos || !BaseArticulos->isOpen())
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("ARTICULOS"));
}

// What one save reads of the bills and articles, read once: the bills by
// the article they make, their lines, and which articles are services.
class Catalogo {
public:
    Catalogo()
    {
        if (!BaseEscandallos || !BaseEscandallos->isOpen())
            return;
        auto rs = BaseEscandallos->OpenRecordset(
            QStringLiteral("SELECT ESCANCODIGO, ESCANCODARTI FROM ESCANTABLA ORDER BY ESCANCODIGO"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const QVariant hace = rs->value(1);
            if (hace.isNull())
                continue;
            const QString a = hace.toString().toUpper();
            if (!billDe_.contains(a))
                billDe_.insert(a, rs->value(0).toString()); // the first bill, as LeeEscandalloArticulo gives it
        }
    }

    QString bill(const QString &articulo) const { return billDe_.value(articulo.toUpper()); }

    struct Componente {
        QString art, alm;
        double u;
    };
    const std::vector<Componente> &lineas(const QString &bill)
    {
        auto i = lineas_.find(bill);
        if (i != lineas_.end())
            return i->second;
        std::vector<Componente> v;
        auto rs = BaseEscandallos->OpenRecordset(
            QStringLiteral("SELECT ESCANLINEACODART, ESCANLINEACODALMA, ESCANLINEAUNIDAD FROM ESCANLINEAS "
                           "WHERE ESCANLINEACODIGO = ? ORDER BY ESCANLINEACODART"),
            dao::RecordsetType::Snapshot, {bill});
        for (; !rs->eof(); rs->MoveNext())
            v.push_back({rs->value(0).toString(), rs->value(1).toString(), num(rs->value(2))});
        return lineas_.emplace(bill, std::move(v)).first->second;
    }

    // The service marks of many articles in a few reads: each read of the
    // articles' file outside the unit is a lock of its own.
    void cargaAlmacenables(const QStringList &articulos)
    {
        QStringList faltan;
        for (const QString &a : articulos)
            if (!almacenable_.count(a) && !faltan.contains(a))
                faltan << a;
        if (faltan.isEmpty() || !BaseArticulos || !BaseArticulos->isOpen())
            return;
        constexpr qsizetype Tanda = 400;
        for (qsizetype i = 0; i < faltan.size(); i += Tanda) {
            const QStringList tanda = faltan.mid(i, Tanda);
            QVariantList valores;
            for (const QString &a : tanda) {
                valores.push_back(a);
                almacenable_.emplace(a, false); // not in the file: moves no stock
            }
            QStringList marcas(tanda.size(), QStringLiteral("?"));
            try {
                auto rs = BaseArticulos->OpenRecordset(
                    QStringLiteral("SELECT ArtCodigo, TipoEsServicio FROM ArticulosTabla WHERE ArtCodigo IN (%1)")
                        .arg(marcas.join(QStringLiteral(", "))),
                    dao::RecordsetType::Snapshot, valores);
                for (; !rs->eof(); rs->MoveNext()) {
                    const QString t = rs->value(1).toString().trimmed();
                    for (const QString &a : tanda)
                        if (a.compare(rs->value(0).toString(), Qt::CaseInsensitive) == 0)
                            almacenable_[a] = t.isEmpty() || t == QLatin1String("0");
                }
            } catch (const dao::Error &) {
                for (const QString &a : tanda)
                    almacenable_.erase(a); // asked one by one instead
            }
        }
    }

    // False also for an article the file does not hold: it moves no stock.
    bool almacenable(const QString &articulo)
    {
        auto i = almacenable_.find(articulo);
        if (i != almacenable_.end())
            return i->second;
        bool si = false;
        try {
            si = !EsArticuloServicio(articulo);
        } catch (const dao::Error &) {
        }
        almacenable_.emplace(articulo, si);
        return si;
    }

private:
    QHash<QString, QString> billDe_;
    std::map<QString, std::vector<Componente>> lineas_;
    std::map<QString, bool> almacenable_;
};

double redondea(double v, int decimales)
{
    const double f = std::pow(10.0, decimales);
    return std::round(v * f) / f;
}

// One booked stock move: an amount added to a field of an article's row in
// a warehouse.
struct Reserva {
    QString art, alm, campo;
    double q = 0;
};
using ClaveReserva = std::tuple<QString, QString, QString>;

// The stock moves one state of an order books, as they land: an article a
// bill makes moves through its components (unless it is the finished
// article), services and unknown articles move nothing.
class Movimientos {
public:
    explicit Movimientos(Catalogo &catalogo) : catalogo_(catalogo) {}

    // An article move; a component move explodes the article's bill.
    void articulo(const QString &art, const QString &alm, const QString &campo, double q, bool incluye = false)
    {
        if (q != 0)
            suma_[{art, alm.trimmed(), campo, incluye}] += q;
    }
    void componentes(const QString &art, const QString &campo, double q)
    {
        QStringList camino;
        explota(art, campo, q, camino);
    }
    // Each amount multiplied out first and rounded once, to the quantity
    // decimals. A move with nowhere to go is refused, never dropped; with
    // `omiteSinAlmacen` (moves recomputed for what an older save booked,
    // which dropped them) it is left out instead.
    std::vector<Reserva> efectivos(int decimales, bool omiteSinAlmacen = false)
    {
        QStringList articulos;
        for (const auto &[k, q] : suma_)
            articulos << std::get<0>(k);
        catalogo_.cargaAlmacenables(articulos);
        std::map<ClaveReserva, double> netos;
        for (const auto &[k, q] : suma_) {
            const auto &[art, alm, campo, incluye] = k;
            // Made by a bill, as a component it is its components that move.
            if (!incluye && !catalogo_.bill(art).isEmpty())
                continue;
            if (!catalogo_.almacenable(art))
                continue;
            if (!AlmacenMueveStock(alm)) {
                if (omiteSinAlmacen)
                    continue;
                throw OrdenRechazada(TextoSinAlmacen.arg(art));
            }
            netos[{art, alm, campo}] += q;
        }
        std::vector<Reserva> v;
        for (const auto &[k, q] : netos) {
            const double r = redondea(q, decimales);
            if (r != 0)
                v.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k), r});
        }
        return v;
    }

private:
    void explota(const QString &art, const QString &campo, double q, QStringList &camino)
    {
        const QString bill = catalogo_.bill(art);
        if (bill.isEmpty())
            return;
        if (camino.contains(bill, Qt::CaseInsensitive))
            throw OrdenRechazada(TextoCiclo.arg(art));
        camino.append(bill);
        const std::vector<Catalogo::Componente> comps = catalogo_.lineas(bill);
        for (const Catalogo::Componente &c : comps) {
            articulo(c.art, c.alm, campo, q * c.u);
            if (!catalogo_.bill(c.art).isEmpty())
                explota(c.art, campo, q * c.u, camino);
        }
        camino.removeLast();
    }

    Catalogo &catalogo_;
    std::map<std::tuple<QString, QString, QString, bool>, double> suma_;
};

const QString kStock = QStringLiteral("CSTOCKSTOCK");
const QString kEntProd = QStringLiteral("CSTOCKENTPRODUC");
const QString kSalProd = QStringLiteral("CSTOCKSALIRPRODUC");

// How a state's bookings are worked out: as this version books them, or as
// a version that kept no bookings with its orders booked them (a finished
// order put its units into the finished article's production exits as well).
enum class Regla { Actual, SinReservasGuardadas };

// What one state books for the materials and the finished article. In
// progress, both sides are pending: the materials' units in production
// entries, the units to make in the finished article's production exits.
// Finished, nothing is pending: the materials leave stock and the units
// made enter it.
void reserva(Movimientos &m, int estado, const std::vector<LineaMaterial> &lineas, double unidades,
             const QString &codart, const QString &almDest, Regla regla = Regla::Actual)
{
    if (estado != EnCurso && estado != Finalizado)
        return;
    const QString &campo = estado == EnCurso ? kEntProd : kStock;
    const double sentido = estado == EnCurso ? 1.0 : -1.0;
    for (const LineaMaterial &l : lineas) {
        const double q = sentido * l.cantidad * unidades;
        m.componentes(l.articulo, campo, q);
        m.articulo(l.articulo, l.almacen, campo, q);
    }
    if (codart.isEmpty())
        return;
    const QString fin = LeeArticuloEscandallo(codart);
    if (estado == Finalizado)
        m.articulo(fin, almDest.left(4), kStock, unidades, true);
    const bool pendiente = regla == Regla::Actual ? estado == EnCurso : estado == Finalizado;
    if (pendiente)
        m.articulo(fin, almDest.left(4), kSalProd, unidades, true);
}

// What the stored order booked: kept with it, or, for an order an older
// version saved, worked out again from its stored lines.
std::vector<Reserva> reservadoPor(const OrdenProduccion &guardada, Catalogo &catalogo)
{
    auto rs = BaseProd->OpenRecordset(
        QStringLiteral("SELECT CODART, ALMACEN, CAMPO, CANTIDAD FROM PRODUCCIONRESERVAS WHERE NORDEN = ?"),
        dao::RecordsetType::Snapshot, {guardada.numero});
    std::vector<Reserva> v;
    bool guardadas = false;
    for (; !rs->eof(); rs->MoveNext()) {
        const QString art = rs->value(0).toString();
        if (art.isEmpty()) {
            guardadas = true;
            continue;
        }
        v.push_back({art, rs->value(1).toString(), rs->value(2).toString(), num(rs->value(3))});
    }
    rs->Close();
    if (guardadas)
        return v;
    Movimientos m(catalogo);
    reserva(m, guardada.estado, guardada.lineas, guardada.unidades, guardada.codart, guardada.almacenDestino,
            Regla::SinReservasGuardadas);
    return m.efectivos(2, true);
}

// Gives back `antes` and books `despues`, moving only the difference; the
// stock of every article whose units in stock moved follows its rows.
// Whether anything moved.
std::map<ClaveReserva, double> netosDe(const std::vector<Reserva> &antes, const std::vector<Reserva> &despues)
{
    std::map<ClaveReserva, double> netos;
    for (const Reserva &r : antes)
        netos[{r.art, r.alm, r.campo}] -= r.q;
    for (const Reserva &r : despues)
        netos[{r.art, r.alm, r.campo}] += r.q;
    std::erase_if(netos, [](const auto &n) { return std::abs(n.second) < 1e-9; });
    return netos;
}

bool mueve(const std::vector<Reserva> &antes, const std::vector<Reserva> &despues)
{
    const std::map<ClaveReserva, double> netos = netosDe(antes, despues);
    QStringList enStock;
    bool movido = false;
    for (const auto &[k, q] : netos) {
        movido = true;
        const auto &[art, alm, campo] = k;
        SumaEnFilaStock(art, alm, campo, q);
        if (campo == kStock && !enStock.contains(art, Qt::CaseInsensitive))
            enStock << art;
    }
    // The bookings hold stocked articles only: no service among them.
    for (const QString &art : enStock)
        ActualizaStockArticuloNoServicio(art);
    return movido;
}

// The fiscal year whose stock file the order's bookings went into, kept in
// the quantity of its mark row; 0 when not known (no mark, or an older save).
int ejercicioDeReservas(const QString &numero)
{
    auto rs = BaseProd->OpenRecordset(
        QStringLiteral("SELECT CANTIDAD FROM PRODUCCIONRESERVAS WHERE NORDEN = ? AND CODART = ''"),
        dao::RecordsetType::Snapshot, {numero});
    const int ejercicio = rs->eof() ? 0 : int(num(rs->value(0)));
    rs->Close();
    return ejercicio;
}

// What an order booked is in the stock file of its year, and in every later
// year's, which opened with it: an earlier year's file cannot give it back
// or move it further. An order in progress over New Year is finished from
// the year its finish falls in, whose rows hold what it booked.
void exigeSuEjercicio(const QString &numero, const std::vector<Reserva> &antes, const std::vector<Reserva> &despues,
                      const char *accion, bool terminaEnCurso = false)
{
    const int suyo = ejercicioDeReservas(numero);
    const int activo = sesion().EjercicioActivo.trimmed().toInt();
    if (suyo <= 0 || suyo == activo || netosDe(antes, despues).empty() || (terminaEnCurso && suyo < activo))
        return;
    throw OrdenRechazada(TextoOrdenDeOtroEjercicio.arg(numero, QString::number(suyo), QLatin1String(accion),
                                                       QString::number(activo)));
}

// A finished order's stock moves on its closing date, which must lie in the
// active year as a document's date does; an order stored finished with that
// very date is left as it was.
void exigeCierreDelEjercicio(const OrdenProduccion &o, const std::optional<OrdenProduccion> &guardada)
{
    const int activo = AnioDelEjercicio();
    if (o.estado != Finalizado || !o.cierre.isValid() || activo == 0 || o.cierre.year() == activo)
        return;
    if (guardada && guardada->estado == Finalizado && guardada->cierre == o.cierre)
        return;
    throw OrdenRechazada(TextoCierreFueraDelEjercicio.arg(o.cierre.toString(QStringLiteral("dd/MM/yyyy")))
                             .arg(activo)
                             .arg(o.cierre.year()));
}

void guardaReservas(const QString &numero, const std::vector<Reserva> &reservas, int ejercicio)
{
    BaseProd->Execute(QStringLiteral("DELETE FROM PRODUCCIONRESERVAS WHERE NORDEN = ?"), {numero});
    BaseProd->Execute(QStringLiteral("INSERT INTO PRODUCCIONRESERVAS (NORDEN, CODART, ALMACEN, CAMPO, CANTIDAD) "
                                     "VALUES (?, '', '', '', ?)"),
                      {numero, double(ejercicio)});
    for (const Reserva &r : reservas)
        BaseProd->Execute(QStringLiteral("INSERT INTO PRODUCCIONRESERVAS (NORDEN, CODART, ALMACEN, CAMPO, CANTIDAD) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {numero, r.art, r.alm, r.campo, r.q});
}

// A digest of the order's stored rows: what a window loaded is compared
// with it before a save. The delivery note's link is left out: a save never
// writes it, and the note saved from this very order writes it while the
// order stays on screen.
QByteArray huellaDe(const QString &numero)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *sql : {"SELECT NORDEN, CODART, DESCART, UNIDADES, ESTADO, CODALMADEST, TOTALOBRA, TOTALPRIMA, "
                            "TOTAL, FORDEN, FCIERRE, CODCLI, DESCLI FROM PRODUCCION WHERE NORDEN = ?",
                            "SELECT * FROM PRODUCCIONLINEAS WHERE PROLINEASORDEN = ? ORDER BY PROLINEASNUMLI",
                            "SELECT * FROM OPERCOD WHERE NORDEN = ?"}) {
        AnadeFilasAHuella(h, *BaseProd, QString::fromLatin1(sql), {numero});
        h.addData("\x1d");
    }
    return h.result();
}

std::vector<LineaMaterial> lineasDe(const QString &numero)
{
    std::vector<LineaMaterial> v;
    auto rs = BaseProd->OpenRecordset(
        QStringLiteral("SELECT * FROM PRODUCCIONLINEAS WHERE PROLINEASORDEN = ? ORDER BY PROLINEASNUMLI"),
        dao::RecordsetType::Snapshot, {numero});
    for (; !rs->eof(); rs->MoveNext())
        v.push_back({rs->value("PROLINEASCODARTI").toString(), rs->value("PROLINEASESCAN").toString(),
                     rs->value("PROLINEASDES").toString(), num(rs->value("PROLINEASUNI")),
                     num(rs->value("PROLINEASPRECIO")), num(rs->value("PROLINEASIMPORTE")),
                     rs->value("PROLINASALMACEN").toString()});
    rs->Close();
    return v;
}

int estadoDe(const QVariant &v)
{
    bool ok = false;
    const int e = v.toString().trimmed().toInt(&ok);
    return ok ? e : 0;
}

QVariant textoONulo(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant fechaONula(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant horaONula(const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(); }

} // namespace

std::optional<OrdenProduccion> LeeOrden(const QString &numero)
{
    compruebaBase();
    auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT * FROM PRODUCCION WHERE NORDEN = ?"),
                                      dao::RecordsetType::Snapshot, {numero});
    if (rs->eof())
        return std::nullopt;
    OrdenProduccion o;
    o.numero = rs->value("NORDEN").toString();
    o.codart = rs->value("CODART").toString();
    o.descart = rs->value("DESCART").toString();
    o.unidades = num(rs->value("UNIDADES"));
    o.fecha = rs->value("FORDEN").toDate();
    o.estado = estadoDe(rs->value("ESTADO"));
    o.almacenDestino = rs->value("CODALMADEST").toString();
    o.totalObra = num(rs->value("TOTALOBRA"));
    o.totalPrima = num(rs->value("TOTALPRIMA"));
    o.total = num(rs->value("TOTAL"));
    o.cliente = rs->value("CODCLI").toString();
    o.nombreCliente = rs->value("DESCLI").toString();
    o.cierre = rs->value("FCIERRE").toDate();
    o.docuTipo = rs->value("DOCUVATIPO").toString();
    o.canal = rs->value("CANAL").toString();
    if (!rs->value("DOCUVA").isNull())
        o.docuva = rs->value("DOCUVA").toDouble();
    rs->Close();
    o.lineas = lineasDe(numero);
    auto t = BaseProd->OpenRecordset(QStringLiteral("SELECT * FROM OPERCOD WHERE NORDEN = ?"),
                                     dao::RecordsetType::Snapshot, {numero});
    for (; !t->eof(); t->MoveNext())
        o.tiempos.push_back({t->value("CODOP").toString(), num(t->value("PHORA")),
                             t->value("HINICIO").toDateTime(), t->value("HFIN").toDateTime(),
                             t->value("DINICIO").toDate(), t->value("DFIN").toDate(), t->value("NHORAS").toDateTime(),
                             num(t->value("IMPORTE")), t->value("TAREA").toString()});
    t->Close();
    o.cargada = true;
    o.huella = huellaDe(numero);
    return o;
}

QString PrefijoDeOrden()
{
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    return ejercicio.size() == 4 ? ejercicio.right(2) : Hoy().toString(QStringLiteral("yy"));
}

QString NuevoNumeroOrden()
{
    compruebaBase();
    const QString prefijo = PrefijoDeOrden();
    dao::UnitOfWork trabajo(BaseProd);
    // The counter starts, and catches up, at the greatest number stored
    // under the prefix, so numbers typed by hand are never handed out.
    qint64 mayor = 0;
    {
        auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT NORDEN FROM PRODUCCION WHERE NORDEN LIKE ?"),
                                          dao::RecordsetType::Snapshot, {prefijo + QLatin1Char('%')});
        for (; !rs->eof(); rs->MoveNext()) {
            const QString n = rs->value(0).toString();
            bool ok = false;
            const qint64 s = n.mid(2).toLongLong(&ok);
            if (ok && n.startsWith(prefijo) && n.size() == 10)
                mayor = std::max(mayor, s);
        }
    }
    if (BaseProd->Execute(QStringLiteral("UPDATE CONTADORORDENES SET ULTIMA = ? WHERE PREFIJO = ? AND ULTIMA < ?"),
                          {double(mayor), prefijo, double(mayor)})
        == 0) {
        auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT ULTIMA FROM CONTADORORDENES WHERE PREFIJO = ?"),
                                          dao::RecordsetType::Snapshot, {prefijo});
        const bool falta = rs->eof();
        rs->Close();
        if (falta)
            BaseProd->Execute(QStringLiteral("INSERT INTO CONTADORORDENES (PREFIJO, ULTIMA) VALUES (?, ?)"),
                              {prefijo, double(mayor)});
    }
    const double n = BaseProd->DrawNumber(QStringLiteral("CONTADORORDENES"), {QStringLiteral("PREFIJO")}, {prefijo},
                                          QStringLiteral("ULTIMA"));
    if (n > 99999999)
        throw OrdenRechazada(QStringLiteral("No quedan números de orden para el año %1.").arg(prefijo));
    trabajo.commit();
    return prefijo + QString::number(qint64(n)).rightJustified(8, u'0');
}

void GuardaOrden(const OrdenProduccion &o)
{
    compruebaBase();
    compruebaStock();
    // A file the production program could not bring up to date is said so
    // before anything is read from it.
    if (BaseEscandallos && BaseEscandallos->isOpen())
        if (const QString t = EscandallosSinActualizar(); !t.isEmpty())
            throw OrdenRechazada(t);
    dao::UnitOfWork trabajo({BaseProd, BaseStocks, BaseArticulos});
    const auto guardada = LeeOrden(o.numero);
    if (guardada && !o.cargada)
        throw OrdenRechazada(TextoOrdenExiste.arg(o.numero));
    // What was loaded is what is stored, or another workstation changed it since.
    if (o.cargada && (!guardada || (!o.huella.isEmpty() && guardada->huella != o.huella)))
        throw OrdenRechazada(TextoOrdenCambiada.arg(o.numero));
    const int s = guardada ? guardada->estado : -1;
    if (o.estado < s)
        throw OrdenRechazada(TextoRetroceso);
    if ((o.estado == EnCurso || o.estado == Finalizado) && !o.codart.isEmpty()
        && o.almacenDestino.left(4).trimmed().isEmpty())
        throw OrdenRechazada(TextoSinAlmacenDestino.arg(o.numero));
    if (o.estado == EnCurso || o.estado == Finalizado)
        for (size_t i = 0; i < o.lineas.size(); ++i)
            if (o.lineas[i].almacen.trimmed().isEmpty())
                throw OrdenRechazada(TextoLineaSinAlmacen.arg(int(i + 1)).arg(o.lineas[i].articulo));

    Catalogo catalogo;
    Movimientos nuevo(catalogo);
    reserva(nuevo, o.estado, o.lineas, o.unidades, o.codart, o.almacenDestino);
    const std::vector<Reserva> reservas = nuevo.efectivos(o.decimalesCantidad);
    // The bookings belong to the year whose stock this save moved; a save
    // that moves nothing leaves them where they were.
    exigeCierreDelEjercicio(o, guardada);
    const std::vector<Reserva> antes = guardada ? reservadoPor(*guardada, catalogo) : std::vector<Reserva>{};
    if (guardada)
        exigeSuEjercicio(o.numero, antes, reservas, "cambiar lo que mueve del stock",
                         guardada->estado == EnCurso && o.estado == Finalizado);
    const bool movido = mueve(antes, reservas);
    const int ejercicio =
        movido ? sesion().EjercicioActivo.toInt() : (guardada ? ejercicioDeReservas(o.numero) : 0);
    guardaReservas(o.numero, reservas, ejercicio);
    // The made article's last entry is the day this save finishes the
    // order: a finished order saved again leaves it as later entries set it.
    const bool termina = !guardada || guardada->estado != Finalizado || guardada->cierre != o.cierre;
    if (o.estado == Finalizado && o.cierre.isValid() && termina) {
        const QString fin = LeeArticuloEscandallo(o.codart);
        if (!fin.isEmpty() && catalogo.almacenable(fin))
            SumaEnFilaStock(fin, o.almacenDestino.left(4), kSalProd, 0, o.cierre.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Written through the tables' own rules: a value a field cannot take
    // (a text longer than it) fails the save whole.
    auto fila = BaseProd->OpenRecordset(QStringLiteral("SELECT * FROM PRODUCCION WHERE NORDEN = ?"),
                                        dao::RecordsetType::Dynaset, {o.numero});
    if (fila->eof()) {
        fila->AddNew();
        fila->setValue("NORDEN", o.numero);
    } else {
        fila->Edit();
    }
    const std::pair<const char *, QVariant> cabecera[] = {
        {"CODART", textoONulo(o.codart)},
        {"DESCART", textoONulo(o.descart)},
        {"UNIDADES", o.unidades},
        {"FORDEN", fechaONula(o.fecha)},
        {"ESTADO", QString::number(o.estado)},
        {"CODALMADEST", textoONulo(o.almacenDestino.left(4).trimmed())},
        {"TOTALOBRA", dos(o.totalObra)},
        {"TOTALPRIMA", dos(o.totalPrima)},
        {"TOTAL", o.total},
        {"CODCLI", textoONulo(o.cliente)},
        {"DESCLI", textoONulo(o.nombreCliente)},
        {"FCIERRE", fechaONula(o.cierre)},
    };
    for (const auto &[campo, valor] : cabecera)
        fila->setValue(campo, valor);
    fila->Update();
    fila->Close();

    BaseProd->Execute(QStringLiteral("DELETE FROM PRODUCCIONLINEAS WHERE PROLINEASORDEN = ?"), {o.numero});
    auto lineas = BaseProd->OpenRecordset(QStringLiteral("PRODUCCIONLINEAS"));
    double n = 0;
    for (const LineaMaterial &l : o.lineas) {
        lineas->AddNew();
        const QVariant valores[] = {o.numero, ++n, l.articulo, l.escandallo, l.descripcion,
                                    l.cantidad, l.precio, l.importe, l.almacen};
        for (int i = 0; i < 9; ++i)
            lineas->setValue(i, valores[i]);
        lineas->Update();
    }
    lineas->Close();
    BaseProd->Execute(QStringLiteral("DELETE FROM OPERCOD WHERE NORDEN = ?"), {o.numero});
    auto tiempos = BaseProd->OpenRecordset(QStringLiteral("OPERCOD"));
    for (const TiempoOperario &t : o.tiempos) {
        if (t.operario.trimmed().isEmpty())
            continue; // the grid's input row typed without an operator
        tiempos->AddNew();
        const QVariant valores[] = {o.numero, t.operario, t.precioHora, horaONula(t.horaInicio),
                                    fechaONula(t.diaInicio), horaONula(t.horaFin), fechaONula(t.diaFin),
                                    horaONula(t.horas), t.importe, t.tarea};
        for (int i = 0; i < 10; ++i)
            tiempos->setValue(i, valores[i]);
        tiempos->Update();
    }
    tiempos->Close();
    trabajo.commit();
}

bool OrdenEnPeriodoBloqueado(const OrdenProduccion &orden)
{
    // The lock table holds the active year's months only.
    const int anio = sesion().EjercicioActivo.toInt();
    auto bloqueada = [anio](const QDate &d) {
        return d.isValid() && d.year() == anio && CompruebaBloqueoPeriodo(QString(), QString::number(d.month()));
    };
    return bloqueada(orden.fecha) || (orden.estado == Finalizado && bloqueada(orden.cierre));
}

void BorraOrden(const QString &numero)
{
    compruebaBase();
    compruebaStock();
    dao::UnitOfWork trabajo({BaseProd, BaseStocks, BaseArticulos});
    const auto guardada = LeeOrden(numero);
    if (!guardada)
        return;
    if (OrdenEnPeriodoBloqueado(*guardada))
        throw OrdenRechazada(TextoPeriodoBloqueado.arg(numero, QStringLiteral("eliminar")));
    Catalogo catalogo;
    const std::vector<Reserva> reservado = reservadoPor(*guardada, catalogo);
    exigeSuEjercicio(numero, reservado, {}, "eliminar");
    mueve(reservado, {});
    BaseProd->Execute(QStringLiteral("DELETE FROM PRODUCCIONRESERVAS WHERE NORDEN = ?"), {numero});
    BaseProd->Execute(QStringLiteral("DELETE FROM PRODUCCIONLINEAS WHERE PROLINEASORDEN = ?"), {numero});
    BaseProd->Execute(QStringLiteral("DELETE FROM OPERCOD WHERE NORDEN = ?"), {numero});
    BaseProd->Execute(QStringLiteral("DELETE FROM PRODUCCION WHERE NORDEN = ?"), {numero});
    trabajo.commit();
}

int EjercicioDeStockDeOrden(const OrdenProduccion &orden)
{
    compruebaBase();
    if (const int ejercicio = ejercicioDeReservas(orden.numero); ejercicio > 0)
        return ejercicio;
    return (orden.cierre.isValid() ? orden.cierre : orden.fecha).year();
}

std::vector<StockDeOrden> StockDeOrdenesFinalizadas(int ano)
{
    compruebaBase();
    QStringList numeros;
    {
        auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT NORDEN FROM PRODUCCION ORDER BY NORDEN"),
                                          dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            numeros << rs->value(0).toString();
    }
    Catalogo catalogo;
    std::map<std::pair<QString, QString>, double> netos;
    for (const QString &n : numeros) {
        const auto o = LeeOrden(n);
        if (!o || o->estado != Finalizado || EjercicioDeStockDeOrden(*o) != ano)
            continue;
        for (const Reserva &r : reservadoPor(*o, catalogo))
            if (r.campo == kStock)
                netos[{r.art, r.alm}] += r.q;
    }
    std::vector<StockDeOrden> v;
    for (const auto &[k, q] : netos)
        v.push_back({k.first, k.second, q});
    return v;
}

} // namespace torvex::data
