/*
 * Keeps, for each stored document, a trace of what its lines moved in stock and which source line
 * each came from, so that a later save or removal can work from facts and not guesses.
 * RastroConocido gives the trace as last known, inferring one where none is stored;
 * RastroDeGrabacion builds the next from it and from the rows, and GuardaRastro writes it as JSON
 * text. The trace also carries the rows a road moved in other files, which DeshazMovidas puts
 * back. LiberaOrigen and PasaOrigen change the link held in the source's own lines. The writes
 * open no transaction here, so one that spans several of them is the caller's.
 */
#include "documents/stock/RastroDocumento.h"

#include "data/RastroDocumentos.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/RegistroDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/Reservas.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace torvex::documents {

namespace {

// Quantities closer than this count as equal, so that rounding in the last digits of a double is
// not taken for a change by the user.
constexpr double kNada = 1e-9;

const QString kTabla = QLatin1String(data::TablaRastro);

// The file of the kind, when it keeps a trace.
dao::Database *baseDe(const QString &tipo)
{
    // A null answer covers three cases: a kind without trace, a file not open and a file lacking
    // the trace table. The readers then give an empty trace and the writers do nothing, with no
    // error raised.
    if (!ConRastro(tipo))
        return nullptr;
    const TablasDocumento *t = TablasDe(tipo);
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return nullptr;
    dao::Database &b = **t->base;
    return b.tableMetaOrNull(kTabla) ? &b : nullptr;
}

// Written by hand, as JSON that the reader below reads: every save writes
// its document's trace, and building it through QJsonArray cost more than
// the row it goes into.
void anadeCifra(QByteArray &out, double d)
{
    if (!std::isfinite(d))
        out += "null";
    else if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
        out += QByteArray::number(qint64(d));
    else
        out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

void anadeTexto(QByteArray &out, const QString &texto)
{
    out += '"';
    for (const char c : texto.toUtf8()) {
        const uchar u = uchar(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            const char escapado[] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 15]};
            out.append(escapado, sizeof escapado);
        } else {
            out += c;
        }
    }
    out += '"';
}

QByteArray codifica(const std::map<double, RastroLinea> &lineas)
{
    QByteArray out;
    out.reserve(qsizetype(lineas.size()) * 64 + 2);
    out += '[';
    for (const auto &[linea, l] : lineas) {
        // Only the opening bracket has been written before the first line, so a size above 1 means
        // that a comma is due.
        if (out.size() > 1)
            out += ',';
        out += '[';
        anadeCifra(out, linea);
        out += ',';
        anadeTexto(out, l.articulo);
        out += ',';
        anadeTexto(out, l.almacen);
        out += ',';
        anadeCifra(out, l.unidades);
        out += ',';
        anadeTexto(out, l.origen.tipo);
        // A source's number as the window shows it, ten digits.
        out += ",\"";
        out += QByteArray::number(qint64(l.origen.numero)).rightJustified(10, '0');
        out += "\",";
        anadeCifra(out, l.origen.linea);
        // Only a source left in another series says which.
        if (!l.origen.serie.isEmpty()) {
            out += ',';
            anadeTexto(out, l.origen.serie);
        }
        out += ']';
    }
    out += ']';
    return out;
}

std::map<double, RastroLinea> descodifica(const QString &texto)
{
    std::map<double, RastroLinea> lineas;
    // Text that is null, empty or not JSON parses to an empty array and so to no lines, without an
    // error.
    const QJsonArray v = QJsonDocument::fromJson(texto.toUtf8()).array();
    for (const QJsonValue &e : v) {
        const QJsonArray a = e.toArray();
        // The first seven positions are required and a shorter entry is dropped; the eighth, the
        // series, may be missing.
        if (a.size() < 7)
            continue;
        RastroLinea l;
        l.articulo = a[1].toString();
        l.almacen = a[2].toString();
        l.unidades = a[3].toDouble();
        // The source's number is accepted as text, the way codifica writes it ("0000000057" gives
        // 57), or as a plain JSON number.
        l.origen = {a[4].toString(), a[5].isString() ? a[5].toString().toDouble() : a[5].toDouble(), a[6].toDouble(),
                    a.size() > 7 ? a[7].toString() : QString()};
        lineas[a[0].toDouble()] = l;
    }
    return lineas;
}

// The fields of a trace as read, in this order.
const QString kCampos = QStringLiteral("RastroSinStock, RastroLineas, RastroMovido");

RastroDocumento leido(dao::Recordset &rs)
{
    RastroDocumento r;
    // Marks that a row was found, which an empty list of lines cannot tell. RastroConocido infers
    // the moves only when this is unset.
    r.guardado = true;
    r.sinStock = NumeroDeCampo(rs.value(0)) != 0;
    r.lineas = descodifica(rs.value(1).toString());
    r.movido = rs.value(2).toString();
    return r;
}

// The sign a kind's lines move their units with: out, in, or not at all.
double signo(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("ALBA") || t == QLatin1String("FACT"))
        return -1;
    if (t == QLatin1String("DEVO") || t == QLatin1String("CALB") || t == QLatin1String("CFAC"))
        return 1;
    // Orders and unknown kinds end here, and UnidadesQueMueve turns the 0 into no units, whatever
    // the quantity.
    return 0;
}

// A delivery note stored by a till and still pending: it has moved nothing.
bool ticketPendiente(double numero, const QString &serie)
{
    const TablasDocumento &t = *TablasDe(QStringLiteral("ALBA"));
    dao::RecordsetRef rs = t.Base().OpenRecordset(
        QStringLiteral("SELECT 1 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ? AND "
                       "TRIM(COALESCE(ALBARANCodigoCaja, '')) <> '' AND %1 = 2")
            .arg(data::CampoEstadoTicket),
        dao::RecordsetType::Snapshot, {numero, serie});
    const bool pendiente = !rs->eof();
    rs->Close();
    return pendiente;
}

// An invoice's line whose delivery note names the invoice, with the same
// article: the note moved its units.
bool deAlbaranDeVenta(double factura, const QString &serie, const LineaAlmacenada &l)
{
    const TablasDocumento &t = *TablasDe(QStringLiteral("ALBA"));
    // With no source number, or with the delivery notes' file closed, the answer is no, and
    // RastroConocido then leaves the source's kind empty.
    if (l.docuViene <= 0 || !t.base->isSet() || !(*t.base)->isOpen())
        return false;
    dao::RecordsetRef rs = t.Base().OpenRecordset(
        QStringLiteral("SELECT 1 FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2DocuVa = ? AND "
                       "ALBARAN2Canal = ? AND ALBARAN2CodArticulo = ? LIMIT 1"),
        dao::RecordsetType::Snapshot, {l.docuViene, factura, serie, l.articulo});
    const bool hay = !rs->eof();
    rs->Close();
    return hay;
}

// The kinds a line of a kind may have been carried from, nearest first.
std::vector<QString> fuentesDe(const QString &tipo)
{
    // The order counts: lineasDeOrigen tries these kinds in turn when the trace names none, and
    // stops at the first that holds linked lines. Purchase kinds have no entry, so the links of
    // purchase documents are never released or passed on through here.
    const QString t = tipo.trimmed();
    if (t == QLatin1String("PEDI"))
        return {QStringLiteral("PRES")};
    if (t == QLatin1String("ALBA"))
        return {QStringLiteral("PEDI"), QStringLiteral("PRES")};
    if (t == QLatin1String("FACT"))
        return {QStringLiteral("ALBA"), QStringLiteral("PEDI"), QStringLiteral("PRES")};
    return {};
}

// The kinds a line of a kind may be carried into.
std::vector<QString> destinosDe(const QString &tipo)
{
    std::vector<QString> out;
    // Derived from fuentesDe so that both directions agree: PRES gives PEDI, ALBA and FACT; ALBA
    // gives only FACT; FACT gives none. A kind newly given sources in fuentesDe must be added to
    // this list too.
    for (const char *k : {"PEDI", "ALBA", "FACT"}) {
        const std::vector<QString> f = fuentesDe(QLatin1String(k));
        if (std::find(f.begin(), f.end(), tipo.trimmed()) != f.end())
            out.push_back(QLatin1String(k));
    }
    return out;
}

// The files a road's moved rows may lie in, by the name the trace gives.
dao::DatabaseRef *ficheroDe(const QString &nombre)
{
    // An unknown name gives null, which BasesDeMovidas passes over and DeshazMovidas raises as an
    // error. A road that records rows of another file needs its name added here.
    if (nombre == QLatin1String("CLIENTES"))
        return &data::BaseClientes;
    if (nombre == QLatin1String("MOVIMIENTOS"))
        return &data::BaseMovimientos;
    return nullptr;
}

// A table's or field's name from a trace, as SQL takes it: letters, digits
// and the underscore only.
QString nombreSql(const QString &nombre)
{
    // Names cannot be bound as parameters, so they are joined into the statement's text. One with
    // a space, a quote or a leading digit raises InvalidOperation before the statement that would
    // use it is run.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nombre).hasMatch())
        throw dao::Error(dao::err::InvalidOperation, nombre);
    return nombre;
}

QJsonObject objeto(const QVariantMap &m)
{
    return QJsonObject::fromVariantMap(m);
}

} // namespace

// An empty list gives an empty string and not "[]", so that GuardaRastro stores null for a
// document whose road moved nothing. DescodificaMovidas turns that back into an empty list.
QString CodificaMovidas(const std::vector<FilaMovida> &filas)
{
    QJsonArray v;
    for (const FilaMovida &f : filas)
        v.append(QJsonObject{{"fichero", f.fichero},
                             {"tabla", f.tabla},
                             {"clave", objeto(f.clave)},
                             {"antes", objeto(f.antes)},
                             {"despues", objeto(f.despues)},
                             {"rechazo", f.rechazo}});
    return filas.empty() ? QString() : QString::fromUtf8(QJsonDocument(v).toJson(QJsonDocument::Compact));
}

std::vector<FilaMovida> DescodificaMovidas(const QString &texto)
{
    std::vector<FilaMovida> filas;
    for (const QJsonValue &e : QJsonDocument::fromJson(texto.toUtf8()).array()) {
        const QJsonObject o = e.toObject();
        // Missing keys come back as empty strings or maps, and an empty map has a meaning: without
        // `antes` the row was added, without `despues` it was taken out. Values return as JSON
        // types, so a date comes back as text.
        filas.push_back({o.value("fichero").toString(), o.value("tabla").toString(),
                         o.value("clave").toObject().toVariantMap(), o.value("antes").toObject().toVariantMap(),
                         o.value("despues").toObject().toVariantMap(), o.value("rechazo").toString()});
    }
    return filas;
}

std::vector<dao::DatabaseRef> BasesDeMovidas(const std::vector<FilaMovida> &filas)
{
    std::vector<dao::DatabaseRef> bases;
    for (const FilaMovida &f : filas)
        if (dao::DatabaseRef *b = ficheroDe(f.fichero); b && b->isSet() &&
                                                         std::find(bases.begin(), bases.end(), *b) == bases.end())
            bases.push_back(*b);
    return bases;
}

// Undoes the rows in the order given and stops at the first that has changed since, answering with
// that row's `rechazo`; an empty answer means all were dealt with. Rows undone before a refusal
// are not restored here, so the caller must roll its transaction back on a non-empty answer.
QString DeshazMovidas(const std::vector<FilaMovida> &filas)
{
    // Each field of `campos` as a condition on its value.
    const auto condiciones = [](const QVariantMap &campos, QStringList &donde, QVariantList &params) {
        for (auto it = campos.begin(); it != campos.end(); ++it) {
            donde << nombreSql(it.key()) + QStringLiteral(" = ?");
            params << it.value();
        }
    };
    for (const FilaMovida &f : filas) {
        dao::DatabaseRef *b = ficheroDe(f.fichero);
        if (!b || !b->isSet() || !(*b)->isOpen())
            throw dao::Error(dao::err::ObjectNotSet, f.fichero);
        const QString tabla = nombreSql(f.tabla);
        QStringList donde;
        QVariantList params;
        condiciones(f.clave, donde, params);
        // Whether a row of its key is there now.
        const auto esta = [&] {
            dao::RecordsetRef rs = (*b)->OpenRecordset(
                QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(tabla) + donde.join(QStringLiteral(" AND ")),
                dao::RecordsetType::Snapshot, params);
            const bool hay = !rs->eof();
            rs->Close();
            return hay;
        };
        if (f.antes.isEmpty()) {
            // Added by the road: taken out while it is as the road left it;
            // one gone since leaves nothing to undo.
            if (!esta())
                continue;
            // The delete now needs the key and every field the road wrote to match. A row added
            // with 5 units that holds 7 today matches nothing, and the refusal is returned instead
            // of losing the later change.
            condiciones(f.despues, donde, params);
            if ((*b)->Execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla) + donde.join(QStringLiteral(" AND ")),
                              params) == 0)
                return f.rechazo;
            continue;
        }
        if (f.despues.isEmpty()) {
            // Taken out by the road: back as it was, unless it is there again.
            if (esta())
                continue;
            QStringList campos, marcas;
            QVariantList valores;
            // Only the fields of `antes` are inserted, and `clave` is not added to them, so
            // `antes` has to hold the key fields as well for the row to be found under its key
            // again.
            for (auto it = f.antes.begin(); it != f.antes.end(); ++it) {
                campos << nombreSql(it.key());
                marcas << QStringLiteral("?");
                valores << it.value();
            }
            (*b)->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabla, campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                          valores);
            continue;
        }
        QStringList sets;
        QVariantList valores;
        for (auto it = f.antes.begin(); it != f.antes.end(); ++it) {
            sets << nombreSql(it.key()) + QStringLiteral(" = ?");
            valores << it.value();
        }
        // Writes the old values only over the ones the road left: a field that went from 100 to 80
        // is set back to 100 while it still holds 80, and a value of 75 means a refusal. The SET
        // marks come before the WHERE marks in the text, hence `valores` ahead of `params` in the
        // call.
        condiciones(f.despues, donde, params);
        if ((*b)->Execute(QStringLiteral("UPDATE %1 SET ").arg(tabla) + sets.join(QStringLiteral(", ")) +
                              QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND ")),
                          valores + params) == 0)
            return f.rechazo;
    }
    return {};
}

namespace {
// The innermost live ServiciosLeidos, or null when there is none. EsServicioLeido looks only in
// this one, so a nested object starts with no answers of its own.
ServiciosLeidos *serviciosEnCurso = nullptr;
} // namespace

// Each object remembers the one before it and the destructor puts that back. This works only when
// they are destroyed in the reverse order of their creation, as local objects in nested scopes
// are.
ServiciosLeidos::ServiciosLeidos() : anterior_(serviciosEnCurso) { serviciosEnCurso = this; }
ServiciosLeidos::~ServiciosLeidos() { serviciosEnCurso = anterior_; }

bool EsServicioLeido(const QString &articulo)
{
    if (!serviciosEnCurso)
        return data::EsServicio(articulo);
    // Trimmed and in capitals, so that " a1" and "A1" share one answer. An answer stays for the
    // life of the object: an article turned into a service meanwhile is not noticed.
    const QString clave = articulo.trimmed().toUpper();
    const auto it = serviciosEnCurso->leidos_.find(clave);
    if (it != serviciosEnCurso->leidos_.end())
        return it->second;
    // The right side is evaluated before the map is touched, so if the lookup throws, no false
    // entry is left behind for later calls.
    return serviciosEnCurso->leidos_[clave] = data::EsServicio(articulo);
}

bool ConRastro(const QString &tipo)
{
    // A kind missing from this list has no trace read or written, since baseDe asks here first.
    // Purchase orders (CPED) and PRES are such kinds. The comparison minds capitals.
    static const QStringList kinds = {"PEDI", "ALBA", "FACT", "DEVO", "CALB", "CFAC"};
    return kinds.contains(tipo.trimmed());
}

RastroDocumento LeeRastro(const QString &tipo, double numero, const QString &serie)
{
    // Stays with `guardado` unset both when the document has no row and when its file keeps no
    // trace; a caller cannot tell the two apart.
    RastroDocumento r;
    dao::Database *b = baseDe(tipo);
    if (!b)
        return r;
    dao::RecordsetRef rs = b->OpenRecordset(
        QStringLiteral("SELECT %2 FROM %1 WHERE RastroNumero = ? AND RastroCanal = ?").arg(kTabla, kCampos),
        dao::RecordsetType::Snapshot, {numero, serie.trimmed()});
    if (!rs->eof())
        r = leido(*rs);
    rs->Close();
    return r;
}

std::map<std::pair<double, QString>, RastroDocumento> RastrosDelFichero(const QString &tipo)
{
    std::map<std::pair<double, QString>, RastroDocumento> todos;
    dao::Database *b = baseDe(tipo);
    if (!b)
        return todos;
    dao::RecordsetRef rs = b->OpenRecordset(
        QStringLiteral("SELECT %2, RastroNumero, RastroCanal FROM %1").arg(kTabla, kCampos), dao::RecordsetType::Snapshot);
    // Columns 3 and 4 follow the three of kCampos, so a field added there shifts these indexes.
    // The series is trimmed and put in capitals in the key, and lookups must do the same.
    for (; !rs->eof(); rs->MoveNext())
        todos[{NumeroDeCampo(rs->value(3)), rs->value(4).toString().trimmed().toUpper()}] = leido(*rs);
    rs->Close();
    return todos;
}

std::map<QString, RastroDocumento> RastrosDelNumero(const QString &tipo, double numero)
{
    std::map<QString, RastroDocumento> todos;
    dao::Database *b = baseDe(tipo);
    if (!b)
        return todos;
    dao::RecordsetRef rs = b->OpenRecordset(
        QStringLiteral("SELECT %2, RastroCanal FROM %1 WHERE RastroNumero = ?").arg(kTabla, kCampos),
        dao::RecordsetType::Snapshot, {numero});
    for (; !rs->eof(); rs->MoveNext())
        todos[rs->value(3).toString().trimmed().toUpper()] = leido(*rs);
    rs->Close();
    return todos;
}

void GuardaRastro(const QString &tipo, double numero, const QString &serie, const RastroDocumento &r)
{
    dao::Database *b = baseDe(tipo);
    if (!b)
        return;
    // The order serves both statements: number and series come last because the UPDATE needs them
    // in its WHERE, and the INSERT names its columns in that same order. Changing one means
    // changing all three.
    const dao::Params valores{r.sinStock ? 1.0 : 0.0, QString::fromUtf8(codifica(r.lineas)),
                              r.movido.isEmpty() ? QVariant() : QVariant(r.movido), numero, serie.trimmed()};
    // No row updated means that the document has no trace yet, and only then is one inserted,
    // which keeps a single row per number and series.
    if (b->Execute(QStringLiteral("UPDATE %1 SET RastroSinStock = ?, RastroLineas = ?, RastroMovido = ? WHERE "
                                  "RastroNumero = ? AND RastroCanal = ?")
                       .arg(kTabla),
                   valores) > 0)
        return;
    b->Execute(QStringLiteral("INSERT INTO %1 (RastroSinStock, RastroLineas, RastroMovido, RastroNumero, RastroCanal) "
                              "VALUES (?, ?, ?, ?, ?)")
                   .arg(kTabla),
               valores);
}

void BorraRastro(const QString &tipo, double numero, const QString &serie)
{
    if (dao::Database *b = baseDe(tipo))
        b->Execute(QStringLiteral("DELETE FROM %1 WHERE RastroNumero = ? AND RastroCanal = ?").arg(kTabla),
                   {numero, serie.trimmed()});
}

void AnotaLineaRastro(const QString &tipo, double numero, const QString &serie, double linea, const RastroLinea &l)
{
    if (!baseDe(tipo))
        return;
    RastroDocumento r = LeeRastro(tipo, numero, serie);
    r.lineas[linea] = l;
    GuardaRastro(tipo, numero, serie, r);
}

void RenumeraRastro(RastroDocumento &r, const std::vector<std::pair<double, double>> &movidas,
                    const std::vector<double> &quitadas)
{
    for (double q : quitadas)
        r.lineas.erase(q);
    // The moves are made on a copy while `r.lineas` keeps the old numbers, so that chains and
    // swaps work. With 1 to 2 and 2 to 1, both leave the copy, then 2 receives the old 1 and 1 the
    // old 2. Done in place, the first move would overwrite the second's line.
    std::map<double, RastroLinea> quedan = r.lineas;
    for (const auto &[de, a] : movidas)
        quedan.erase(de);
    for (const auto &[de, a] : movidas)
        if (const auto it = r.lineas.find(de); it != r.lineas.end())
            quedan[a] = it->second;
    r.lineas = std::move(quedan);
}

RastroDocumento RastroConocido(const QString &tipo, double numero, const QString &serie,
                               const std::map<double, LineaAlmacenada> &guardadas)
{
    RastroDocumento r = LeeRastro(tipo, numero, serie);
    const QString t = tipo.trimmed();
    // Also true when the file keeps no trace. The queries below for a pending ticket and for the
    // header's note are made only in this case.
    const bool inferido = !r.guardado;
    if (inferido && t == QLatin1String("ALBA"))
        r.sinStock = ticketPendiente(numero, serie);
    // A purchase invoice's lines came from the note its header names.
    const QString albaranCompra =
        inferido && t == QLatin1String("CFAC") ? AlbaranDeFacturaCompra(numero, serie) : QString();
    std::map<double, RastroLinea> lineas;
    // The result holds exactly the stored lines: an entry of the trace with no stored line is
    // dropped, and one found in both is taken from the trace even if the stored quantity differs.
    for (const auto &[linea, g] : guardadas) {
        if (const auto it = r.lineas.find(linea); it != r.lineas.end()) {
            lineas[linea] = it->second;
            continue;
        }
        // A stored line that an existing trace lacks gets 0 units, as nothing says that it moved
        // any. Only without a trace are they worked out: 3 units in a FACT, not from a note and
        // not a service, give -3.
        RastroLinea l;
        l.articulo = g.articulo;
        l.almacen = g.almacen;
        if (g.docuViene > 0) {
            l.origen.numero = g.docuViene;
            if (t == QLatin1String("CFAC") && LineaDeAlbaranCompra(g.docuViene, albaranCompra))
                l.origen.tipo = QStringLiteral("CALB");
            else if (t == QLatin1String("FACT") && deAlbaranDeVenta(numero, serie, g))
                l.origen.tipo = QStringLiteral("ALBA");
        }
        // A line stored without a trace moved what its kind moves, as it stands now.
        l.unidades = inferido ? UnidadesQueMueve(t, g.articulo, g.cantidad, l.origen, r.sinStock) : 0;
        lineas[linea] = l;
    }
    r.lineas = std::move(lineas);
    return r;
}

double UnidadesQueMueve(const QString &tipo, const QString &articulo, double cantidad, const OrigenLinea &origen,
                        bool sinStock)
{
    // The service test comes last because it may read the articles' file. An ALBA of 5 units gives
    // -5, a DEVO of 5 gives 5, and an ALBA of -2 gives 2, as a negative quantity turns the move
    // round.
    const double s = signo(tipo);
    if (s == 0 || sinStock || origen.DeAlbaran() || articulo.trimmed().isEmpty() || EsServicioLeido(articulo))
        return 0;
    return s * cantidad;
}

OrigenLinea OrigenDeFilaNueva(const Documento &d, int fila)
{
    // Once this list is filled it alone decides. Rows count from 1, so row 3 reads element 2, and
    // a row past its end has no source, even if the document names one as a whole.
    if (!d.OrigenesDeFilas.empty())
        return fila >= 1 && size_t(fila) <= d.OrigenesDeFilas.size() ? d.OrigenesDeFilas[size_t(fila - 1)]
                                                                      : OrigenLinea{};
    if (d.NumeroDocumentoOrigen <= 0)
        return {};
    QString tipo = d.TipoOrigenConversion.trimmed();
    // A till's invoice of a ticket: its lines are the ticket's.
    if (tipo.isEmpty() && d.LineasDesdeAlbaran == 1)
        tipo = QStringLiteral("ALBA");
    if (tipo.isEmpty())
        return {};
    const double linea = LineaGuardada(d, fila);
    return {tipo, d.NumeroDocumentoOrigen, linea > 0 ? linea : double(fila), {}};
}

namespace {

// A new document whose lines its road says moved with their delivery note
// (the save moves none of their stock): each is a note's line.
OrigenLinea deAlbaranSegunElCamino(const Documento &d, OrigenLinea o)
{
    // Loaded documents and sources whose kind is known pass unchanged. Otherwise only the kind is
    // filled in; the number and line may stay empty, and the kind is enough to mark the units as
    // the note's.
    if (d.DocumentoCargado == 1 || !o.tipo.isEmpty())
        return o;
    if (d.TipoDocumento.trimmed() == QLatin1String("FACT") && d.LineasDesdeAlbaran == 1)
        o.tipo = QStringLiteral("ALBA");
    else if (FacturaCompraDeAlbaran(d))
        o.tipo = QStringLiteral("CALB");
    return o;
}

} // namespace

RastroDocumento RastroDeGrabacion(const Documento &d, const RegistroDocumento &r, const RastroDocumento &anterior)
{
    RastroDocumento nuevo;
    nuevo.guardado = true;
    // Once set it stays set in every later save, so a document stored without moving stock does
    // not start to move it when it is edited.
    nuevo.sinStock = anterior.sinStock || d.CaminoSinStock;
    nuevo.movido = anterior.movido;
    const bool cargado = d.DocumentoCargado == 1;
    for (int fila = 1; fila <= int(r.lineas.size()); ++fila) {
        const LineaRegistro &l = r.lineas[size_t(fila - 1)];
        const QString articulo = l.articulo.trimmed();
        if (articulo.isEmpty())
            continue;
        RastroLinea x;
        x.articulo = articulo;
        x.almacen = AlmacenLinea(l.almacen);
        // A loaded document's row is looked up by its present position, so `anterior` must already
        // be numbered as the rows are now (see RenumeraRastro). A row not found there was added by
        // hand and has no source; in a new document the source comes from OrigenDeFilaNueva.
        const auto it = cargado ? anterior.lineas.find(fila) : anterior.lineas.end();
        x.origen = it != anterior.lineas.end()
                       ? it->second.origen
                       : (cargado ? OrigenLinea{} : deAlbaranSegunElCamino(d, OrigenDeFilaNueva(d, fila)));
        // Worked out from the row's present quantity and never copied from the former trace, so
        // that the new trace states the total moved after this save, not the difference.
        x.unidades = UnidadesQueMueve(d.TipoDocumento, articulo, l.cantidad, x.origen, nuevo.sinStock);
        nuevo.lineas[fila] = x;
    }
    return nuevo;
}

QString CambioDeLineaLlevada(const QString &tipo, const RegistroDocumento &r,
                             const std::map<double, LineaAlmacenada> &guardadas, const RastroDocumento &rastro,
                             const std::map<double, double> &llevadas, const std::map<double, int> &filaDe,
                             const std::function<QString(double albaran)> &cajaDelAlbaran)
{
    // Answers with the message of the first refusal, or empty when the save may go on. `llevadas`
    // gives the document each line was carried into, and `filaDe` the row where each stored line
    // is now; a line missing from `filaDe` has been removed.
    const QString t = tipo.trimmed();
    const bool compra = t.startsWith(QLatin1Char('C'));
    // `fila` must be a valid row, counted from 1. Capitals are ignored and the cell is reduced to
    // its warehouse code, so a changed caption is no change; 0.1 + 0.2 against 0.3 is none either,
    // thanks to kNada.
    const auto igual = [&](const LineaAlmacenada &g, int fila) {
        const LineaRegistro &l = r.lineas[size_t(fila - 1)];
        return l.articulo.trimmed().compare(g.articulo, Qt::CaseInsensitive) == 0 &&
               AlmacenLinea(l.almacen).compare(g.almacen, Qt::CaseInsensitive) == 0 &&
               std::abs(l.cantidad - g.cantidad) < kNada;
    };
    const auto numero = [](double n) { return QString::number(qint64(n)); };
    for (const auto &[linea, g] : guardadas) {
        const auto fila = filaDe.find(linea);
        const bool quitada = fila == filaDe.end();
        // Being carried onward is judged first and settles the line: unchanged, it skips the
        // checks on its own source below.
        if (const auto va = llevadas.find(linea); va != llevadas.end()) {
            if (quitada || !igual(g, fila->second))
                return compra ? QStringLiteral("Este documento ya ha sido procesado en el documento número %1: sus "
                                               "líneas no se pueden cambiar ni quitar. Para cambiarlas, elimine antes "
                                               "ese documento.")
                                    .arg(numero(va->second))
                              : QStringLiteral("La línea %1 ya ha sido procesada en el documento número %2: no se puede "
                                               "cambiar su artículo, su almacén ni su cantidad, ni quitarla. Para "
                                               "cambiarla, elimine antes ese documento.")
                                    .arg(numero(linea), numero(va->second));
            continue;
        }
        const auto k = rastro.lineas.find(linea);
        if (k == rastro.lineas.end() || !k->second.origen.Hay())
            continue;
        const OrigenLinea &o = k->second.origen;
        // Only purchase lines are refused here. A sales line with a source may be removed, as long
        // as it was not carried onward.
        if (quitada && compra)
            return QStringLiteral("La línea %1 viene del documento número %2 y no se puede quitar: ese documento se "
                                  "procesó entero en este. Para no recibirla, elimine este documento y genérelo de "
                                  "nuevo sin ella.")
                .arg(numero(linea), numero(o.numero));
        // Lines from an order or another source that moved no stock may be changed freely; only a
        // delivery note's units are fixed.
        if (!quitada && o.DeAlbaran() && !igual(g, fila->second)) {
            // A ticket is the till's: its note is never changed at the office.
            if (const QString caja = cajaDelAlbaran ? cajaDelAlbaran(o.numero) : QString(); !caja.isEmpty())
                return QStringLiteral("La línea %1 de esta factura viene del ticket nº %2 de la caja %3, que la cobró "
                                      "así: su artículo, su almacén y sus unidades no se cambian aquí. Para corregir la "
                                      "venta, haga una devolución en el terminal de la caja.")
                    .arg(numero(linea), numero(o.numero), caja);
            return QStringLiteral("La línea %1 viene del albarán número %2, que ya %3 sus unidades: no se puede "
                                  "cambiar su artículo, su almacén ni su cantidad. Para cambiarla, quite la línea%4 "
                                  "y cambie el albarán.")
                .arg(numero(linea), numero(o.numero),
                     compra ? QStringLiteral("metió en el almacén") : QStringLiteral("sacó del almacén"),
                     compra ? QStringLiteral(" (eliminando la factura)") : QString());
        }
    }
    // A purchase source carried on whole takes no new line either.
    if (compra && !llevadas.empty())
        for (int fila = 1; fila <= int(r.lineas.size()); ++fila) {
            if (r.lineas[size_t(fila - 1)].articulo.trimmed().isEmpty())
                continue;
            // A filled row that no stored line maps to is a new one. Empty rows were passed over
            // above, so a blank last row does not block the save.
            const bool guardada = std::any_of(filaDe.begin(), filaDe.end(), [fila](const auto &p) { return p.second == fila; });
            if (!guardada)
                return QStringLiteral("Este documento ya ha sido procesado en el documento número %1: no se le pueden "
                                      "añadir líneas.")
                    .arg(numero(llevadas.begin()->second));
        }
    return {};
}

namespace {

// The source lines a line of document `numero` of kind `tipo` was carried
// from: its own line when the trace names it; else, as links stored before
// the trace were read, the source's lines with the article.
struct LineasDeOrigen {
    QString fuente;
    // Null when no lines were found, so callers test `lineas` before using it.
    const TablasDocumento *o = nullptr;
    QString serie; // the source's
    // Kept together with `params` so that the later UPDATE reaches the same rows that were read.
    // The values must stay in the order of the marks.
    QString donde;
    dao::Params params;
    struct Linea {
        QString articulo, almacen;
        double cantidad;
    };
    std::vector<Linea> lineas;
};

LineasDeOrigen lineasDeOrigen(const QString &tipo, double numero, const QString &serie, const OrigenLinea &origen,
                              const QString &articulo)
{
    if (!origen.Hay())
        return {};
    const std::vector<QString> posibles = fuentesDe(tipo);
    std::vector<QString> tipos;
    if (!origen.tipo.isEmpty()) {
        // A named kind that is not a possible source gives nothing, and no other kind is tried: a
        // CFAC line from a CALB ends here.
        if (std::find(posibles.begin(), posibles.end(), origen.tipo) == posibles.end())
            return {};
        tipos = {origen.tipo};
    } else {
        tipos = posibles;
    }
    for (const QString &fuente : tipos) {
        const TablasDocumento *o = TablasDe(fuente);
        if (!o || !o->base->isSet() || !(*o->base)->isOpen())
            continue;
        LineasDeOrigen r;
        r.fuente = fuente;
        r.o = o;
        const QString p = QLatin1String(o->prefijoLineas);
        // A line number means nothing until its kind is known, since the same number may exist in
        // each source file. Both forms ask that the line still point to `numero`, so a link
        // already released is not found twice.
        const bool exacta = origen.linea > 0 && !origen.tipo.isEmpty();
        r.donde = exacta ? QStringLiteral(" WHERE %1Numero = ? AND %1Linea = ? AND %1Canal = ? AND %1DocuVa = ?").arg(p)
                         : QStringLiteral(" WHERE %1Numero = ? AND %1Canal = ? AND %1DocuVa = ? AND %1CodArticulo = ?")
                               .arg(p);
        r.serie = origen.SerieDe(serie);
        r.params = exacta ? dao::Params{origen.numero, origen.linea, r.serie, numero}
                          : dao::Params{origen.numero, r.serie, numero, articulo.trimmed()};
        dao::RecordsetRef rs = o->Base().OpenRecordset(
            QStringLiteral("SELECT %1CodArticulo, %1Almacen, %1Cantidad FROM %2").arg(p, o->Lineas()) + r.donde,
            dao::RecordsetType::Snapshot, r.params);
        for (; !rs->eof(); rs->MoveNext())
            r.lineas.push_back(
                {rs->value(0).toString().trimmed(), AlmacenLinea(rs->value(1).toString()), NumeroDeCampo(rs->value(2))});
        rs->Close();
        if (!r.lineas.empty())
            return r;
    }
    return {};
}

} // namespace

int LiberaOrigen(const QString &tipo, double numero, const QString &serie, const OrigenLinea &origen,
                 const QString &articulo)
{
    // The lines are read before anything is written, because clearing their link makes the same
    // condition stop matching, and their quantities are needed afterwards to reserve them again.
    const LineasDeOrigen l = lineasDeOrigen(tipo, numero, serie, origen, articulo);
    if (l.lineas.empty())
        return 0;
    dao::Database &b = l.o->Base();
    // A ticket of a closed session was invoiced by its closing once and
    // for all: no later closing would invoice it again.
    if (l.fuente == QLatin1String("ALBA")) {
        dao::RecordsetRef t = b.OpenRecordset(
            QStringLiteral("SELECT TRIM(COALESCE(ALBARANCodigoCaja, '')), ALBARANNumeroAperturaCierre FROM "
                           "AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ?"),
            dao::RecordsetType::Snapshot, {origen.numero, l.serie});
        // A note that is gone reads as one without a till, and the check for a closed session is
        // passed over.
        const QString caja = t->eof() ? QString() : t->value(0).toString();
        const double sesion = t->eof() ? 0 : NumeroDeCampo(t->value(1));
        t->Close();
        // This must come before the first UPDATE: when it throws, neither the link nor the
        // ticket's state nor the reservation has been touched.
        if (!caja.isEmpty() && data::SesionDeCajaCerrada(caja, sesion))
            throw dao::Error(
                dao::err::InvalidOperation,
                QStringLiteral("La línea viene del ticket nº %1 de la caja %2, cuya sesión nº %3 ya está cerrada: "
                               "su factura no puede dejar de facturarlo. Para anular la venta, haga una factura "
                               "de abono.")
                    .arg(QString::number(qint64(origen.numero)), caja, QString::number(qint64(sesion))));
    }
    b.Execute(QStringLiteral("UPDATE %1 SET %2DocuVa = 0").arg(l.o->Lineas(), QLatin1String(l.o->prefijoLineas)) +
                  l.donde,
              l.params);
    // A till's ticket invoiced at the till is a paid one again, which the
    // till's closing invoices.
    if (l.fuente == QLatin1String("ALBA"))
        b.Execute(QStringLiteral("UPDATE AlbaranesTabla SET %1 = 1 WHERE ALBARANNumero = ? AND ALBARANCanal = ? AND "
                                 "TRIM(COALESCE(ALBARANCodigoCaja, '')) <> '' AND %1 = 5")
                      .arg(data::CampoEstadoTicket),
                  {origen.numero, l.serie});
    // An order's line reserves its units again, when the order reserved them.
    if (l.fuente == QLatin1String("PEDI") && ReservaSusUnidades(origen.numero, l.serie))
        for (const auto &x : l.lineas)
            if (!data::EsServicio(x.articulo))
                data::ActualizaStockPendiente(x.articulo, x.almacen, x.cantidad, origen.numero, 2);
    // The count of source lines released; 0 when none was linked, which is not an error.
    return int(l.lineas.size());
}

OrigenLinea PasaOrigen(const QString &tipo, double numero, const QString &serie, const OrigenLinea &origen,
                       const QString &articulo, double destino)
{
    const LineasDeOrigen l = lineasDeOrigen(tipo, numero, serie, origen, articulo);
    if (l.lineas.empty())
        return {};
    // The new destination goes first among the values because the SET mark precedes those of the
    // WHERE, which still look for the old number.
    l.o->Base().Execute(
        QStringLiteral("UPDATE %1 SET %2DocuVa = ?").arg(l.o->Lineas(), QLatin1String(l.o->prefijoLineas)) + l.donde,
        dao::Params(QVariantList{destino} + l.params.positional));
    // The kind found is now named, even if the trace did not know it. The line is kept only when a
    // single one was passed on; if two matched by article it becomes 0, and the next lookup goes
    // by article again.
    return {l.fuente, origen.numero, l.lineas.size() == 1 ? origen.linea : 0, origen.serie};
}

std::vector<dao::DatabaseRef> BasesDeDestinos(const QString &tipo)
{
    std::vector<dao::DatabaseRef> bases;
    // Files that are not open are skipped without an error, so the list may be shorter than the
    // kinds.
    for (const QString &k : destinosDe(tipo))
        if (const TablasDocumento *t = TablasDe(k); t && t->base->isSet() && (*t->base)->isOpen())
            bases.push_back(*t->base);
    return bases;
}

std::vector<dao::DatabaseRef> BasesDeOrigenes(const QString &tipo)
{
    std::vector<dao::DatabaseRef> bases;
    for (const QString &fuente : fuentesDe(tipo)) {
        const TablasDocumento *o = TablasDe(fuente);
        if (o && o->base->isSet() && (*o->base)->isOpen())
            bases.push_back(*o->base);
        // Releasing an order's line can reserve its units again, so the stock file goes with the
        // orders' file, even when that one is not open.
        if (fuente == QLatin1String("PEDI"))
            bases.push_back(data::BaseStocks);
    }
    return bases;
}

} // namespace torvex::documents
