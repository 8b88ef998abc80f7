/*
 * Carries a stored sales document into another kind, by two routes that share the same helpers. A
 * stored copy writes the new header first, then each line, and last its totals, which are worked
 * out from the lines already stored. An invoice is gathered in a FacturaReunida instead: its
 * header and lines stay in memory, while the source lines are marked in their table at once.
 * Fields travel by the suffix of their names. Searches move the kind's own recordsets, so a row is
 * looked up again after other work may have moved them. Stock moves are separate calls, left to
 * the caller.
 */
#include "documents/ciclo/CopiaCiclo.h"

#include "data/companias/Comisiones.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Articulos.h"
#include "documents/carga/CargaDocumento.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/RastroDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"

#include <QSet>

namespace torvex::documents {

namespace {

// An unknown kind ends in an error rather than a null, so callers can bind the result to a
// reference without checking it.
const ClaseVentas &clase(const QString &tipo)
{
    const ClaseVentas *k = ClaseVentasDe(tipo);
    if (!k)
        throw dao::Error(dao::err::ItemNotFound, tipo);
    return *k;
}

// A table that is not open raises ObjectNotSet with its name, which stops the caller's unit of
// work before anything is read through a null pointer.
dao::Recordset &abierta(dao::RecordsetRef *ref, const QString &nombre)
{
    dao::Recordset *rs = Tabla(ref);
    if (!rs)
        throw dao::Error(dao::err::ObjectNotSet, nombre);
    return *rs;
}

// Both return the recordset the kind holds, not a new one: its index and current row are whatever
// the last search left, so search before reading or editing.
dao::Recordset &cabecera(const ClaseVentas &k) { return abierta(k.cabecera, k.tablaCabecera); }
dao::Recordset &lineas(const ClaseVentas &k) { return abierta(k.lineas, k.prefijoLineas); }

// On success the recordset stands on the row found, ready to read or edit. The index is set each
// time because another search may have chosen a different one.
bool buscaCabecera(dao::Recordset &rs, const ClaseVentas &k, double numero, const QString &serie)
{
    rs.setIndex(k.indiceCabecera);
    rs.Seek(QStringLiteral("="), {numero, serie});
    return !rs.noMatch();
}

// The key's order is number, line, series; the values must follow it.
bool buscaLinea(dao::Recordset &rs, const ClaseVentas &k, double numero, double linea, const QString &serie)
{
    rs.setIndex(k.indiceLineas);
    rs.Seek(QStringLiteral("="), {numero, linea, serie});
    return !rs.noMatch();
}

// The suffix of each field of a table, by position.
struct Campo {
    QString sufijo;
    QVariant valor;
};
// Copies the values out, so they survive the recordset moving. Only the length of the prefix is
// cut: with "FACTURA", FACTURATotal gives "Total". Fields before position `desde` are left out:
// callers pass 1 for a header and 2 for a line.
std::vector<Campo> campos(const dao::Recordset &rs, const QString &prefijo, int desde)
{
    std::vector<Campo> v;
    for (int i = desde; i < rs.fieldCount(); ++i)
        v.push_back({rs.fieldName(i).mid(prefijo.size()), rs.value(i)});
    return v;
}

// Sets the target's field of each suffix it has; a value it cannot take
// leaves that field as it was.
void pon(dao::Recordset &destino, const QString &prefijo, const std::vector<Campo> &v)
{
    // A suffix the target table lacks is dropped without an error.
    for (const Campo &c : v) {
        const QString nombre = prefijo + c.sufijo;
        if (destino.hasField(nombre))
            AsignaCampo(destino, nombre, c.valor);
    }
}

// Null or blank text counts as empty; a stored 0 does not, so callers that care about zero test
// for it apart.
bool vacio(const QVariant &v)
{
    if (v.isNull())
        return true;
    // A number always writes digits: no need to write them to know.
    if (TipoNumerico(v.typeId()))
        return false;
    return v.toString().trimmed().isEmpty();
}

// Suffixes in capitals, as the field names compare.
QSet<QString> sufijos(std::initializer_list<const char *> fijos, std::initializer_list<const char *> raices)
{
    QSet<QString> s;
    for (const char *f : fijos)
        s.insert(QString::fromLatin1(f).toUpper());
    // Each root stands for three numbered fields: "Bases" gives BASES1, BASES2 and BASES3.
    for (const char *raiz : raices)
        for (int c = 1; c <= 3; ++c)
            s.insert(QString::fromLatin1(raiz).toUpper() + QString::number(c));
    return s;
}

// Amounts that add up when several sources go into one invoice. A suffix missing here is replaced
// by a later source's value instead of added to it.
bool sumado(const QString &sufijo)
{
    static const QSet<QString> s = sufijos({"Suma", "Descuentos", "IVA", "Retirpf", "Total", "GastosFinancierosImp"},
                                           {"Bases", "Cuotas", "Recequiv", "Retirpf"});
    return s.contains(sufijo.toUpper());
}

// Rates, which must not be added up: two sources at 10 make an invoice at 10, not 20.
bool tasa(const QString &sufijo)
{
    static const QSet<QString> s = sufijos({}, {"TIPO", "PorCuotas", "PorRequiv"});
    return s.contains(sufijo.toUpper());
}

// Which field of the invoice each source field goes to, by suffix, with the
// suffix's kind: made once per pair of tables instead of per row, and made
// anew when either table's fields are not those it was made from.
struct Reparto {
    // `origen` is a position in the source table, which is why a change in its fields makes the
    // whole list stale. `clave` is the target's field name in capitals, as FacturaReunida keys its
    // values.
    struct Destino {
        int origen;
        QString sufijo, clave;
        bool sumado, tasa;
    };
    QStringList camposOrigen, camposDestino;
    std::vector<Destino> destinos;
};

QStringList nombres(const dao::Recordset &rs)
{
    QStringList v;
    v.reserve(rs.fieldCount());
    for (int i = 0; i < rs.fieldCount(); ++i)
        v.push_back(rs.fieldName(i));
    return v;
}

// Compares order as well as names, since the destinations hold positions.
bool mismos(const dao::Recordset &rs, const QStringList &v)
{
    if (rs.fieldCount() != v.size())
        return false;
    for (int i = 0; i < v.size(); ++i)
        if (rs.fieldName(i) != v[i])
            return false;
    return true;
}

// The result lives in a table kept between calls: use it before asking for another pair, which may
// move it. `desde` is not part of the key, so a pair of prefixes must come with the same one each
// time.
const Reparto &reparto(const dao::Recordset &o, const QString &prefijoOrigen, int desde, const dao::Recordset &d,
                       const QString &prefijoDestino)
{
    static QHash<QString, Reparto> hechos;
    Reparto &r = hechos[prefijoOrigen + QLatin1Char('>') + prefijoDestino];
    if (!r.camposOrigen.isEmpty() && mismos(o, r.camposOrigen) && mismos(d, r.camposDestino))
        return r;
    r.camposOrigen = nombres(o);
    r.camposDestino = nombres(d);
    r.destinos.clear();
    for (int i = desde; i < r.camposOrigen.size(); ++i) {
        const QString sufijo = r.camposOrigen[i].mid(prefijoOrigen.size());
        const QString nombre = prefijoDestino + sufijo;
        // Source fields without a counterpart in the target get no entry, so the loops over the
        // destinations need no check of their own.
        if (d.hasField(nombre))
            r.destinos.push_back({i, sufijo, nombre.toUpper(), sumado(sufijo), tasa(sufijo)});
    }
    return r;
}

QString fechaTexto(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// The date is checked before anything else, so a refused one leaves no header behind. The source's
// values are taken out before the new row is begun.
bool CopiaCabecera(const QString &origen, double numeroOrigen, const QString &destino, double numero,
                   const QString &serie, const QDate &fecha)
{
    CompruebaEjercicio(fecha);
    const ClaseVentas &ko = clase(origen), &kd = clase(destino);
    dao::Recordset &o = cabecera(ko);
    if (!buscaCabecera(o, ko, numeroOrigen, serie))
        return false;
    const std::vector<Campo> v = campos(o, ko.prefijo, 1);
    dao::Recordset &d = cabecera(kd);
    d.AddNew();
    pon(d, kd.prefijo, v);
    // Set after the copied fields, so that they win over the source's own number, series and date.
    d.setValue(kd.prefijo + QStringLiteral("Numero"), numero);
    d.setValue(kd.prefijo + QStringLiteral("Canal"), serie);
    d.setValue(kd.prefijo + QStringLiteral("Fecha"), fechaTexto(fecha));
    d.Update();
    // Its lines' trace is written as they are copied.
    BorraRastro(destino, numero, serie);
    return true;
}

// Call it once the lines are stored, since it reads them back from the table. Only the totals are
// written to the header; what the calculation changes elsewhere in the document is not stored.
void TotalizaCopia(const QString &destino, double numero, const QString &serie)
{
    const ClaseVentas &k = clase(destino);
    const TablasDocumento *t = TablasDe(destino);
    dao::Recordset &cab = cabecera(k);
    if (!t || !buscaCabecera(cab, k, numero, serie))
        throw dao::Error(dao::err::NoCurrentRecord, k.tablaCabecera);
    // Held by value: the header's recordset may move before the figures are used.
    const FilaLeida::Valores h = CopiaFila(cab);
    std::vector<FilaLeida::Valores> ls;
    dao::RecordsetRef rs = (*k.base)->OpenRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = ? ORDER BY %2Linea")
            .arg(k.tablaLineas, k.prefijoLineas),
        dao::RecordsetType::Snapshot, {numero, serie});
    for (; !rs->eof(); rs->MoveNext())
        ls.push_back(CopiaFila(*rs));
    rs->Close();
    // The engine's totals over the lines as stored, as a save works them out.
    Documento d;
    d.TipoDocumento = destino;
    LimpiaDocumento(d);
    CargaDocumentoLeido(d, *t, FilaLeida(h), ls);
    CalculaTotalesDocumento(d);
    RecalculaTotalDocumento(d);
    const RegistroDocumento r = LeeRegistro(d);
    // Found again because the load and the calculation may have moved this recordset, and Edit
    // acts on its current row.
    if (!buscaCabecera(cab, k, numero, serie))
        throw dao::Error(dao::err::NoCurrentRecord, k.tablaCabecera);
    cab.Edit();
    EscribeTotales(r, cab, k, serie, ReglaDeLaEmpresa(d.mascaras.MascaraImportes));
    cab.Update();
}

// The results are compared with ==, number by number and exactly. The payment method is trimmed so
// that padding alone does not split an invoice in two.
std::optional<CondicionesFactura> CondicionesDe(const QString &origen, double numero, const QString &serie)
{
    const ClaseVentas &k = clase(origen);
    dao::Recordset &o = cabecera(k);
    if (!buscaCabecera(o, k, numero, serie))
        return std::nullopt;
    const auto n = [&](const char *campo) { return NumeroDeCampo(o.value(k.prefijo + QLatin1String(campo))); };
    return CondicionesFactura{n("Descuetocomer"),
                              n("GastosFinancieros"),
                              o.value(k.prefijo + QStringLiteral("NumFPAGO")).toString().trimmed(),
                              n("NUMPLAZOS"),
                              n("DIASENTPAGOS"),
                              n("DIASDESDEFACT"),
                              n("DIAPRIMERPAGO"),
                              n("DIASEGUNDOPAGO")};
}

// The first source is told by the empty header, so `fr` must start empty for each invoice. Fields
// that are neither amounts nor rates are set again by each source, so the last one gathered
// stands.
bool CabeceraFactura(FacturaReunida &fr, const QString &origen, double numeroOrigen, const QDate &fecha,
                     const std::optional<QString> &periodo)
{
    const ClaseVentas &ko = clase(origen), &kf = clase(QStringLiteral("FACT"));
    dao::Recordset &o = cabecera(ko);
    if (!buscaCabecera(o, ko, numeroOrigen, fr.serie))
        return false;
    // Taken before the loop, whose first insert would already make the header look old.
    const bool nueva = fr.cabecera.isEmpty();
    for (const Reparto::Destino &c : reparto(o, ko.prefijo, 1, cabecera(kf), kf.prefijo).destinos) {
        QVariant valor = o.value(c.origen);
        if (c.sumado) {
            // A first source with a Total of 100 leaves 100; a second with 50 makes it 150.
            if (!vacio(valor))
                valor = valor.toDouble() + (nueva ? 0.0 : fr.cabecera.value(c.clave).toDouble());
        } else if (c.tasa && (vacio(valor) || valor.toDouble() == 0)) {
            // A blank or zero rate is skipped, so a source that lacks it does not wipe out the one
            // an earlier source gave: 21 followed by 0 stays 21.
            continue;
        }
        fr.cabecera.insert(c.clave, std::move(valor));
    }
    // Written after the loop, which may have put the source's own number, series and date under
    // these keys.
    fr.cabecera.insert(QStringLiteral("FACTURANUMERO"), fr.numero);
    fr.cabecera.insert(QStringLiteral("FACTURACANAL"), fr.serie);
    fr.cabecera.insert(QStringLiteral("FACTURAFECHA"), fechaTexto(fecha));
    if (periodo)
        fr.cabecera.insert(QStringLiteral("FACTURACAMPOLIBRETEXTO3"), *periodo);
    return true;
}

// Adds one entry to each of `lineas`, `origenes` and `comisiones`, which must keep the same length
// and order. An error thrown after the line is added does not take it back, so the gathered
// invoice has to be dropped along with the unit of work.
void LineaFactura(FacturaReunida &fr, const QString &origen, double numeroOrigen, const LineaOrigen &lo)
{
    const ClaseVentas &ko = clase(origen), &kf = clase(QStringLiteral("FACT"));
    dao::Recordset &o = lineas(ko);
    const Reparto &r = reparto(o, ko.prefijoLineas, 2, lineas(kf), kf.prefijoLineas);
    // The fields are picked by position, so a line read without them, or from a table with another
    // number of fields, is refused rather than misread.
    if (lo.marca.isEmpty() || lo.campos.size() != size_t(r.camposOrigen.size()))
        throw dao::Error(dao::err::NoCurrentRecord, ko.prefijoLineas);
    FilaLeida::Valores v;
    v.reserve(qsizetype(r.destinos.size()) + 4); // grown once, not field by field
    for (const Reparto::Destino &c : r.destinos)
        v.insert(c.clave, lo.campos[size_t(c.origen)]);
    v.insert(QStringLiteral("FACTURAS2NUMERO"), fr.numero);
    // Lines are renumbered from 1 in the order gathered, whatever their source number: with two
    // already in, the next is 3.
    v.insert(QStringLiteral("FACTURAS2LINEA"), double(fr.lineas.size() + 1));
    v.insert(QStringLiteral("FACTURAS2CANAL"), fr.serie);
    v.insert(QStringLiteral("FACTURAS2DOCUVIENE"), numeroOrigen);
    fr.lineas.push_back(std::move(v));
    fr.origenes.push_back({origen, numeroOrigen, lo.linea, {}});

    // Marked where it was read, and only while still pending.
    const qint64 marcadas = (*ko.base)->Execute(
        QStringLiteral("UPDATE %1 SET %2DocuVa = ? WHERE rowid = ? AND (%2DocuVa IS NULL OR %2DocuVa = 0)")
            .arg(o.name(), ko.prefijoLineas),
        {fr.numero, lo.marca.toLongLong()});
    // No row changed means the line is gone or was carried on since it was read; the error keeps
    // its units from being invoiced twice.
    if (marcadas != 1)
        throw dao::Error(dao::err::NoCurrentRecord, ko.prefijoLineas);

    std::optional<FacturaReunida::Comision> comision;
    if (dao::Recordset *c = Tabla(data::RsCOMISIONESTAB)) {
        c->setIndex(QStringLiteral("COMIREPINDICE"));
        c->Seek(QStringLiteral("="), {numeroOrigen, lo.articulo.trimmed(), lo.linea, origen, fr.serie});
        if (!c->noMatch())
            comision = FacturaReunida::Comision{NumeroDeCampo(c->value(QStringLiteral("COMICOMISION"))),
                                                NumeroDeCampo(c->value(QStringLiteral("COMIIMPCOMISION")))};
    }
    // Pushed even when no row was found, to keep its place beside the line.
    fr.comisiones.push_back(comision);
}

// A null DocuVa reads as 0, which is what pending means here. The fields are taken from position
// 0, so that a position in `campos` matches one in the table.
std::optional<LineaOrigen> LeeLineaOrigen(const QString &origen, double numero, double linea, const QString &serie)
{
    const ClaseVentas &k = clase(origen);
    dao::Recordset &l = lineas(k);
    if (!buscaLinea(l, k, numero, linea, serie))
        return std::nullopt;
    const QString &p = k.prefijoLineas;
    LineaOrigen r;
    r.linea = linea;
    r.articulo = l.value(p + QStringLiteral("CodArticulo")).toString();
    r.almacen = l.value(p + QStringLiteral("Almacen")).toString();
    r.cantidad = l.value(p + QStringLiteral("Cantidad")).toDouble();
    r.docuVa = l.value(p + QStringLiteral("DocuVa")).toDouble();
    r.campos.reserve(size_t(l.fieldCount()));
    for (int i = 0; i < l.fieldCount(); ++i)
        r.campos.push_back(l.value(i));
    r.marca = l.bookmark();
    return r;
}

// Each line is read afresh instead of trusting the caller's list; one that is missing or already
// carried on is left out silently, and the result may be empty.
std::vector<LineaOrigen> LineasPendientes(const QString &origen, double numero, const std::vector<double> &lineas,
                                          const QString &serie)
{
    std::vector<LineaOrigen> pendientes;
    for (double linea : lineas)
        if (auto l = LeeLineaOrigen(origen, numero, linea, serie); l && l->docuVa == 0)
            pendientes.push_back(*l);
    return pendientes;
}

// The source line is searched again by its key, so `lo` needs no stored fields here, unlike in
// LineaFactura.
void CopiaLinea(const QString &origen, double numeroOrigen, const LineaOrigen &lo, const QString &destino,
                double numero, double lineaNueva, const QString &serie)
{
    const ClaseVentas &ko = clase(origen), &kd = clase(destino);
    dao::Recordset &o = lineas(ko);
    if (!buscaLinea(o, ko, numeroOrigen, lo.linea, serie))
        throw dao::Error(dao::err::NoCurrentRecord, ko.prefijoLineas);
    // Read before the source is marked, so the new line takes the DocuVa the source had, 0 when
    // pending, and not the target's own number.
    const std::vector<Campo> v = campos(o, ko.prefijoLineas, 2);
    // The source line no longer pending; it is stored first.
    o.Edit();
    o.setValue(ko.prefijoLineas + QStringLiteral("DocuVa"), numero);
    o.Update();

    dao::Recordset &d = lineas(kd);
    const QString &p = kd.prefijoLineas;
    d.AddNew();
    pon(d, p, v);
    d.setValue(p + QStringLiteral("Numero"), numero);
    d.setValue(p + QStringLiteral("Linea"), lineaNueva);
    d.setValue(p + QStringLiteral("Canal"), serie);
    d.setValue(p + QStringLiteral("DocuViene"), numeroOrigen);
    d.Update();
    // What the new line stands for: its source line, and the units the run
    // took out for a delivery note (SacaStock).
    RastroLinea x;
    x.articulo = lo.articulo.trimmed();
    x.almacen = AlmacenLinea(lo.almacen);
    x.origen = {origen, numeroOrigen, lo.linea, {}};
    x.unidades = UnidadesQueMueve(destino, x.articulo, lo.cantidad, x.origen, false);
    AnotaLineaRastro(destino, numero, serie, lineaNueva, x);

    // Its commission row follows it; an invoice's is rewritten by its save.
    dao::Recordset *c = Tabla(data::RsCOMISIONESTAB);
    // Commissions are optional: without their table the line itself is already complete.
    if (!c)
        return;
    const QString articulo = lo.articulo.trimmed();
    c->setIndex(QStringLiteral("COMIREPINDICE"));
    c->Seek(QStringLiteral("="), {numeroOrigen, articulo, lo.linea, origen, serie});
    if (c->noMatch())
        return;
    // The row is held in memory because the next search moves the same recordset off it.
    std::vector<std::pair<QString, QVariant>> fila;
    for (int i = 0; i < c->fieldCount(); ++i)
        fila.emplace_back(c->fieldName(i), c->value(i));
    // A row already stored under the new key is overwritten, not doubled.
    c->Seek(QStringLiteral("="), {numero, articulo, lineaNueva, destino, serie});
    if (c->noMatch())
        c->AddNew();
    else
        c->Edit();
    for (const auto &[nombre, valor] : fila)
        c->setValue(nombre, valor);
    // Only the number, line and kind change; article and series are the same in both keys.
    c->setValue(QStringLiteral("COMIDOCUMENTO"), numero);
    c->setValue(QStringLiteral("COMILINEA"), lineaNueva);
    c->setValue(QStringLiteral("COMISIONESDOCUMENTO"), destino);
    c->Update();
}

// The warehouse goes first, because the article's own stock is then brought up to date from its
// warehouses.
void SacaStock(const LineaOrigen &l, const QDate &fecha)
{
    const QString articulo = l.articulo.trimmed();
    if (data::EsServicio(articulo))
        return;
    data::DescuentaStockAlmacen(articulo, AlmacenLinea(l.almacen), l.cantidad, fechaTexto(fecha));
    data::ActualizaStockArticulo(articulo);
}

// The units come from `cantidad`, not from the line, so one call serves both ways: for a line of
// 5, 5 reserves and -5 releases.
void ReservaStock(const LineaOrigen &l, double cantidad, double documento)
{
    const QString articulo = l.articulo.trimmed();
    if (!data::EsServicio(articulo))
        data::ActualizaStockPendiente(articulo, AlmacenLinea(l.almacen), cantidad, documento, 2);
}

// The counters and commissions are listed for every pair, as a copy may touch both. A new table
// written by these copies needs its file added here.
std::vector<dao::DatabaseRef> BasesCopia(const QString &origen, const QString &destino, bool stock)
{
    std::vector<dao::DatabaseRef> b = {*clase(destino).base, *clase(origen).base, data::BaseContadores,
                                       data::BaseComisiones};
    if (stock) {
        b.push_back(data::BaseStocks);
        b.push_back(data::BaseArticulos);
    }
    return b;
}

} // namespace torvex::documents
