/*
 * Brings the files of the open company and fiscal year up to the schema level this build knows.
 * Actualiza drives it: it refuses data of a higher level, completes the layouts, then runs the
 * migrations and records the level reached in a small marker file. The migrations work on the
 * shared database and recordset handles, which must be open beforehand; most close a table's
 * recordset, change the table in a unit of work and open the recordset again. A step reports
 * failure by returning false, which keeps the level unmarked, so steps must bear being run again
 * over data they have already changed.
 */
#include "data/companias/ActualizacionEmpresa.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/AjustesEmpresa.h"
#include "data/companias/Comisiones.h"
#include "data/companias/CostesCompras.h"
#include "data/companias/Stocks.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Operaciones.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/companias/Empresas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "data/sesion/ClaveTienda.h"
#include "platform/core/Claves.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/Dialogos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/UnitOfWork.h"

#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace torvex::data {

using dao::DatabaseRef;
using dao::FieldType;
using dao::RecordsetRef;

namespace {

// A group of fields of one table that a data migration adds and fills
// together, when any of them is missing; each is built as the file's layout
// has it.
struct Grupo {
    // base and rs point at the shared handles instead of holding copies, so agregaGrupo can close
    // the recordset the rest of the program uses and put a newly opened one in its place.
    QString tabla;
    DatabaseRef *base;
    RecordsetRef *rs;
    QStringList campos;
    // Runs after the group's unit has committed and its recordset is open again, so it may close
    // the file and open it another way, as ReindexaPeriodicosClientes does. Work that must land or
    // fail together with the fields belongs in datos instead.
    std::function<bool()> despues = {};
    // Whether the follow-up is still to do although the fields are there (a
    // run that failed after adding them): it runs again then.
    std::function<bool()> pendiente = {};
    // Rows the new fields need, written in the same unit of work.
    std::function<void(const DatabaseRef &)> datos = {};
};

const EsquemaFichero &esquemaMarcador()
{
    // One row per fiscal year, with the year as unique primary key: each year has its own level,
    // so bringing one year up to date does not mark the others as done.
    static const EsquemaFichero e{
        {"VERSIONESQUEMA",
         {{"EJERCICIO", FieldType::Text, 4}, DeClase(CampoEsquema{"NIVEL", FieldType::Double}, ClaseCifra::Numero)},
         {{"VERSIONINDICE", {"EJERCICIO"}, true, true}}},
    };
    return e;
}

bool abierta(const DatabaseRef &b)
{
    // The handle is tested first because isOpen can only be asked of a database that is set.
    return b.isSet() && b->isOpen();
}

RecordsetRef abreTabla(const DatabaseRef &base, const QString &tabla)
{
    // Turning LockEdits off gives optimistic locking: the record is locked while Update writes it,
    // not from the moment Edit is called, so an open edit does not hold up other workstations.
    auto rs = base->OpenRecordset(tabla, dao::RecordsetType::Table);
    rs->setLockEdits(false);
    return rs;
}

void cierra(RecordsetRef &rs)
{
    // A failed close is ignored, because the callers go on to change the table or to replace the
    // handle, and that later step reports its own error if something still holds the table.
    try {
        if (rs.isSet())
            rs->Close();
    } catch (const dao::Error &) {
    }
}

// Appends one field of `tabla` as the layout that created the file has it:
// its upgrade follows from that layout, never from a list of its own.
void agregaDeEsquema(const DatabaseRef &base, dao::TableDef &tabla, const QString &campo)
{
    // The layout is held here: the field found points into it.
    const EsquemaFichero esquema = EsquemaDeFichero(base->name()).value_or(EsquemaFichero{});
    // Stays null both when the file has no known layout and when its layout lacks the field. The
    // error thrown then leaves the caller's unit of work uncommitted, so no field of the group is
    // added.
    const CampoEsquema *c = nullptr;
    for (const TablaEsquema &t : esquema)
        if (t.nombre.compare(tabla.name(), Qt::CaseInsensitive) == 0)
            c = t.campo(campo);
    if (!c)
        throw dao::Error(dao::err::ItemNotFound, campo);
    tabla.Fields().Append(DefinicionDeCampo(tabla, *c));
}

// Adds a group in one unit of work: every field of it, or none.
bool agregaGrupo(const Grupo &g)
{
    bool presente = false;
    try {
        // A recordset that is unset or closed counts as fields missing, even if the table has
        // them. The path below then adds nothing new but still runs datos and despues and reopens
        // the recordset, so both must give the same result when repeated.
        presente = g.rs->isSet() && (*g.rs)->isOpen()
                   && std::all_of(g.campos.begin(), g.campos.end(), [&](const QString &c) { return (*g.rs)->hasField(c); });
    } catch (const dao::Error &) {
    }
    if (presente) {
        // With the fields in place only the follow-up can still be owed. If pendiente itself
        // fails, the follow-up is taken as owed and run again; a group without pendiente is
        // finished here.
        bool falta = false;
        try {
            falta = g.despues && g.pendiente && g.pendiente();
        } catch (const dao::Error &) {
            falta = true;
        }
        return falta ? g.despues() : true;
    }
    if (!abierta(*g.base))
        return false;
    bool bien = true;
    // The shared recordset is closed before the table definition changes. It is reopened further
    // down whether or not the unit landed, so the rest of the program gets a usable table even
    // after a failure.
    cierra(*g.rs);
    try {
        dao::UnitOfWork trabajo(*g.base);
        for (const QString &c : g.campos) {
            auto def = (*g.base)->TableDefs()[g.tabla];
            if (!def->Fields().contains(c))
                agregaDeEsquema(*g.base, *def, c);
        }
        // Runs after the fields exist and before the commit. If it throws, the new fields go too,
        // so the next run finds them missing and fills them then, instead of taking empty fields
        // for finished ones.
        if (g.datos)
            g.datos(*g.base);
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    try {
        *g.rs = abreTabla(*g.base, g.tabla);
    } catch (const dao::Error &) {
        bien = false;
    }
    // The follow-up needs both the committed fields and the reopened recordset, so it is skipped
    // if either failed.
    if (bien && g.despues)
        bien = g.despues();
    return bien;
}

class Avance {
public:
    // The progress display may be null, and then the calls below do nothing; the migrations can
    // report their progress without testing for a display themselves.
    explicit Avance(ProgresoActualizacion *p) : p_(p) {}
    void caption(const QString &t)
    {
        if (p_)
            p_->Caption(t);
    }
    void suma(double paso)
    {
        if (p_)
            p_->FijaAncho(float(float(p_->Ancho()) + float(paso)));
    }
    void fija(double ancho)
    {
        if (p_)
            p_->FijaAncho(ancho);
    }

private:
    ProgresoActualizacion *p_;
};


// The four sales document kinds: database, recordsets and prefixes.
struct Clase {
    // Header fields are named with prefijo and line fields with prefijoLineas: for invoices the
    // series is FACTURACanal in FacturaTabla and FACTURAS2Canal in FACTURASLineas. The two are not
    // interchangeable.
    DatabaseRef *base;
    RecordsetRef *cabecera;
    RecordsetRef *lineas;
    const char *tablaCabecera;
    const char *tablaLineas;
    const char *prefijo;
    const char *prefijoLineas;
    const char *indiceNumero;
    const char *indiceLineas;
};

// The entries hold the addresses of the shared handles, so a loop over this table sees the
// database or recordset that is open at that moment, also after one has been closed and replaced.
const Clase clases[] = {
    {&BasePresupuestos, &RsPresupuestoTabla, &RsPresupuestoLineas, "PresupuestoTabla", "PresupuestoLineas", "PRECOM",
     "PRECOM2", "PresupuestoNumIndice", "PresupuestoLineaIndice"},
    {&BasePedidos, &TablaPedidos, &LineasPedidos, "PedidosTabla", "PEDIDOSLineas", "PEDIDOS", "PEDIDOS2",
     "PedidosNumIndice", "PedidosLineaIndice"},
    {&BaseAlbaranes, &TablaAlbaranes, &LineasAlbaranes, "AlbaranesTabla", "ALBARANESLineas", "ALBARAN", "ALBARAN2",
     "AlbaranesNumIndice", "ALBARANESLineaIndice"},
    {&BaseFacturas, &TablaFacturas, &LineasFacturas, "FacturaTabla", "FACTURASLineas", "FACTURA", "FACTURAS2",
     "FacturaNumIndice", "FACTURASLineaIndice"},
};

// primario makes the index both primary and unique. The order of campos is the order of the key.
// An index of the same name has to be deleted before this is called, as the callers do.
void creaIndice(dao::TableDef &def, const QString &nombre, const QStringList &campos, bool primario)
{
    auto ix = def.CreateIndex(nombre);
    ix->setPrimary(primario);
    ix->setUnique(primario);
    for (const QString &c : campos)
        ix->Fields().Append(ix->CreateField(c));
    def.Indexes().Append(ix);
}

// The series joins the keys of a kind: the header's number index and the
// line index are made again with it, in the caller's unit of work, so a
// failure leaves the old keys in place.
void claveCanal(const Clase &c)
{
    const QString p = QString::fromLatin1(c.prefijo);
    const QString q = QString::fromLatin1(c.prefijoLineas);
    DatabaseRef &db = *c.base;
    auto cab = db->TableDefs()[QString::fromLatin1(c.tablaCabecera)];
    auto lin = db->TableDefs()[QString::fromLatin1(c.tablaLineas)];
    if (cab->Indexes().contains(QString::fromLatin1(c.indiceNumero)))
        cab->Indexes().Delete(QString::fromLatin1(c.indiceNumero));
    // The line table's old key is found by position, not by name: its first index is the one
    // replaced. The header's key just above is looked up by name, and a header without it is
    // accepted.
    if (lin->Indexes().count() > 0)
        lin->Indexes().Delete(lin->Indexes()[0]->name());
    // A key field cannot stay empty: headers without a series get "00" too.
    db->Execute(QStringLiteral("UPDATE %1 SET %2Canal = '00' WHERE %2Canal IS NULL").arg(QString::fromLatin1(c.tablaCabecera), p));
    creaIndice(*cab, QString::fromLatin1(c.indiceNumero), {p + "Numero", p + "Canal"}, true);
    db->Execute(QStringLiteral("UPDATE %1 SET %2Canal = '00' WHERE %2Canal IS NULL").arg(QString::fromLatin1(c.tablaLineas), q));
    creaIndice(*lin, QString::fromLatin1(c.indiceLineas), {q + "Numero", q + "Linea", q + "Canal"}, true);
}

// The series joins the lines of the four kinds and both keys of each, all in
// one unit of work over the four files.
bool agregaCanalLineas()
{
    // Only the series field of the lines is looked at, not the keys: the keys are rebuilt in the
    // same unit of work that adds the field, so they land together. One kind without the field
    // sends all four through the rebuild.
    bool falta = false;
    for (const Clase &c : clases) {
        const QString campo = QString::fromLatin1(c.prefijoLineas) + QStringLiteral("Canal");
        try {
            falta = falta || !(c.lineas->isSet() && (*c.lineas)->isOpen() && (*c.lineas)->hasField(campo));
        } catch (const dao::Error &) {
            falta = true;
        }
    }
    if (!falta)
        return true;
    // The four files must be open before anything is touched. Returning here leaves the recordsets
    // as they were, because the closing starts only after this loop.
    std::vector<DatabaseRef> bases;
    for (const Clase &c : clases) {
        if (!abierta(*c.base))
            return false;
        bases.push_back(*c.base);
    }
    bool bien = true;
    for (const Clase &c : clases) {
        cierra(*c.lineas);
        cierra(*c.cabecera);
    }
    try {
        dao::UnitOfWork trabajo(bases);
        // Fields are added in all four files first and the keys rebuilt in a second pass, since
        // claveCanal updates and indexes the line series and so needs the field to exist.
        for (const Clase &c : clases) {
            auto def = (*c.base)->TableDefs()[QString::fromLatin1(c.tablaLineas)];
            const QString campo = QString::fromLatin1(c.prefijoLineas) + QStringLiteral("Canal");
            if (!def->Fields().contains(campo))
                agregaDeEsquema(*c.base, *def, campo);
        }
        for (const Clase &c : clases)
            claveCanal(c);
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    // Each kind is reopened in its own try, so one that cannot be opened makes the result false
    // without leaving the remaining kinds closed.
    for (const Clase &c : clases) {
        try {
            *c.lineas = abreTabla(*c.base, QString::fromLatin1(c.tablaLineas));
            *c.cabecera = abreTabla(*c.base, QString::fromLatin1(c.tablaCabecera));
        } catch (const dao::Error &) {
            bien = false;
        }
    }
    return bien;
}

// The fields that data migrations add with the rows they fill. The
// schema's own step leaves them out, so that a migration finds them missing
// and fills them the one time it adds them.
const QStringList &camposBancoRecibos()
{
    // The names serve twice: as the group MigraDatosEmpresa adds and, through CamposDeMigraciones,
    // as the fields CompletaEsquemas must leave alone. Keeping one list stops the two uses from
    // drifting apart. ACUCARTERANOMBREBANCO is added with the others, but rellenaBancoRecibos
    // writes no value into it.
    static const QStringList c = {"ACUCARTERAENTIDAD",    "ACUCARTERASUCURSAL",  "ACUCARTERADIGITO",
                                  "ACUCARTERACUENTA",     "ACUCARTERANIFCLIENTE", "ACUCARTERANOMBREBANCO",
                                  "ACUCARTERACANAL"};
    return c;
}
const QStringList &camposCodigosBarras()
{
    static const QStringList c = {"ARTIMENSAJECODIGOBARRAS", "ARTISIMBOLOGIACODIGOBARRAS", "DescripcionCodigoBarras"};
    return c;
}

// The bank data of each receipt, from the invoice of the open fiscal year it
// came from (same number, date and customer).
void rellenaBancoRecibos(const DatabaseRef &db)
{
    // Throws instead of returning, so that agregaGrupo does not commit. The bank fields then stay
    // missing and a later opening can still fill them; returning quietly would leave them empty
    // and looking finished.
    if (!abierta(BaseFacturas))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("FacturaTabla"));
    auto recibos = db->OpenRecordset(QStringLiteral("SELECT * FROM ACUCARTERATABLA"), dao::RecordsetType::Dynaset);
    for (; !recibos->eof(); recibos->MoveNext()) {
        const QVariant fecha = recibos->value("ACUCARTERAFECHAFACTURA");
        // The invoice date is compared as text with day, month and four-digit year, so the
        // receipt's date is turned into that same form before it is bound.
        const QString texto = fecha.isNull() ? QString() : fecha.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        auto factura = BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURAENTIDAD, FACTURASUCURSAL, FACTURADIGITO, FACTURACC, FACTURANifCliente, "
                           "FACTURACanal FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURAFecha = ? AND "
                           "FACTURANumcli = ?"),
            dao::RecordsetType::Snapshot,
            {recibos->value("ACUCARTERAFACTURA").toDouble(), texto,
             recibos->value("ACUCARTERACODIGOCLIENTE").toString().trimmed()});
        // A receipt whose invoice is not in the open year's file keeps its new fields unfilled,
        // and that is not an error. If several invoices match, the first row returned is used.
        if (!factura->eof()) {
            recibos->Edit();
            const char *destino[] = {"ACUCARTERAENTIDAD", "ACUCARTERASUCURSAL", "ACUCARTERADIGITO",
                                     "ACUCARTERACUENTA", "ACUCARTERANIFCLIENTE", "ACUCARTERACANAL"};
            // destino is matched by position to the columns of the SELECT above: column 0,
            // FACTURAENTIDAD, goes to ACUCARTERAENTIDAD, and column 5, FACTURACanal, to
            // ACUCARTERACANAL. A field added or moved in one list needs the same change in the
            // other, and in the count.
            for (int i = 0; i < 6; ++i)
                recibos->setValue(destino[i], factura->value(i));
            recibos->Update();
        }
        factura->Close();
    }
    recibos->Close();
}

// The barcode text and symbology of the articles that have a barcode.
void rellenaCodigosBarras(const DatabaseRef &db)
{
    auto rs = db->OpenRecordset(QStringLiteral("ArticulosTabla"));
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
        // Null and blank barcodes are both passed over. The trimming is only for this test: the
        // text stored below is the barcode exactly as the article has it.
        const QVariant codigo = rs->value("ARTICULOCODIGODEBARRAS");
        if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
            continue;
        rs->Edit();
        rs->setValue("ARTIMENSAJECODIGOBARRAS", codigo);
        rs->setValue("ARTISIMBOLOGIACODIGOBARRAS", QStringLiteral("10"));
        rs->Update();
    }
    rs->Close();
}

// The bytes of each article's picture file into the article itself.
void traspasaImagenes(const DatabaseRef &db)
{
    auto rs = db->OpenRecordset(QStringLiteral("ArticulosTabla"));
    const int campo = rs->fieldIndex("CampoOleImagen");
    for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
        const QString ruta = rs->value("ImagenArticulo").toString();
        if (ruta.trimmed().isEmpty())
            continue;
        QFile fichero(dao::DBEngine::resolvePath(ruta));
        if (!fichero.open(QIODevice::ReadOnly))
            continue; // a picture that is gone leaves the article as it is
        rs->Edit();
        // The field is emptied first because AppendChunk adds to what is there. The file then goes
        // in by pieces of up to 16384 bytes: one of 40000 bytes is written as 16384, 16384 and
        // 7232.
        rs->setValue(campo, QVariant());
        while (!fichero.atEnd())
            rs->AppendChunk(campo, fichero.read(16384));
        rs->Update();
    }
    rs->Close();
}

// A year opened before years carried their costs: the cost each article
// ends the year before with, carried in now. A year that carries some
// already is left as it is.
bool arrastraCostesAnteriores()
{
    // Having nothing to carry counts as success: no stock file open, no earlier year, costs
    // already present or no path for the old file. Only an error gives false, which keeps the
    // level unmarked so that the carry is tried again.
    if (!abierta(BaseStocks))
        return true;
    const std::optional<QString> anterior = EjercicioAnteriorDeStocks(sesion().EjercicioActivo);
    if (!anterior)
        return true;
    try {
        // The table is looked for before it is queried, because the SELECT would fail without it.
        // A missing table and an empty one both mean that no costs have been carried yet.
        if (BaseStocks->tableMetaOrNull(QStringLiteral("CSTOCKCOSTE")) &&
            BaseStocks->Lookup(QStringLiteral("SELECT EXISTS (SELECT 1 FROM CSTOCKCOSTE)")).toInt() != 0)
            return true;
        const std::optional<QString> ruta = RutaAnual(QStringLiteral("STOCKS"), *anterior, QStringLiteral(".MDB"));
        if (!ruta)
            return true;
        dao::DatabaseRef viejo = EspacioTrabajo().OpenDatabase(*ruta);
        // The inner try turns a failed carry into a result, so that the old year's file is closed
        // on both outcomes. The unit of work covers the current stock file only.
        bool hecho = true;
        try {
            dao::UnitOfWork trabajo(BaseStocks);
            ArrastraCostesDeEjercicio(BaseStocks, *viejo, *anterior);
            trabajo.commit();
        } catch (const dao::Error &) {
            hecho = false;
        }
        viejo->Close();
        return hecho;
    } catch (const dao::Error &) {
        return false;
    }
}

bool rellenaPreciosTPV()
{
    if (!abierta(BaseArticulos))
        return false;
    if (!RsIVATAB.isSet() || !RsIVATAB->isOpen())
        return false;
    try {
        dao::UnitOfWork trabajo(BaseArticulos);
        // Only articles whose TPVPrecio is zero or null are taken, so a price someone has set is
        // kept and a second run does not recompute those already filled.
        auto rs = BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT * FROM ArticulosTabla WHERE (TPVPrecio = 0 OR TPVPrecio is null) AND "
                           "TarifaPrecioVenta7 > 0 AND val(TipoIVA) > 0"),
            dao::RecordsetType::Dynaset);
        RsIVATAB->setIndex(QStringLiteral("INDIVA"));
        for (; !rs->eof(); rs->MoveNext()) {
            const qint64 tipo = qint64(ajustes::NumeroInicial(rs->value("TipoIVA").toString()));
            // The article's TipoIVA is a key into RsIVATAB, not a rate: it is cut to a whole
            // number and looked up in the INDIVA index. The field of the same name in the row
            // found is the percentage. Articles without a matching row keep their price as it is.
            RsIVATAB->Seek(QStringLiteral("="), {QString::number(tipo)});
            if (RsIVATAB->noMatch() || RsIVATAB->value("TipoIVA").isNull())
                continue;
            // A rate of 21 gives a factor of 1.21, so a TarifaPrecioVenta7 of 10 is stored as a
            // TPVPrecio of 12.10. The product is not rounded here.
            const double factor = RsIVATAB->value("TipoIVA").toDouble() / 100 + 1;
            rs->Edit();
            rs->setValue("TPVPrecio", factor * rs->value("TarifaPrecioVenta7").toDouble());
            rs->Update();
        }
        rs->Close();
        trabajo.commit();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

} // namespace

QString ActualizacionEmpresa::RutaMarcador()
{
    return RutaEmpresa(QStringLiteral("VERSIONESQUEMA.MDB"));
}

int ActualizacionEmpresa::NivelEsquema()
{
    // Level 0 stands for "never marked": no valid company, no marker file, no row for the year and
    // a failed read all give it. Actualiza then runs the migrations, and never refuses the data on
    // account of an unreadable marker.
    if (!EsCodigoEmpresaValido(sesion().EmpresaActiva))
        return 0;
    try {
        auto db = dao::DBEngine::instance().workspace(0).OpenDatabase(RutaMarcador());
        auto rs = db->OpenRecordset(QStringLiteral("VERSIONESQUEMA"));
        rs->setIndex(QStringLiteral("VERSIONINDICE"));
        rs->Seek(QStringLiteral("="), {sesion().EjercicioActivo});
        const int nivel = rs->noMatch() ? 0 : int(rs->value("NIVEL").toDouble());
        db->Close();
        return nivel;
    } catch (const dao::Error &) {
        return 0;
    }
}

void ActualizacionEmpresa::CreaMarcador()
{
    CreaFichero(RutaMarcador(), esquemaMarcador());
}

void ActualizacionEmpresa::FijaNivelEsquema(int nivel)
{
    if (!EsCodigoEmpresaValido(sesion().EmpresaActiva))
        return;
    // The marker file has to exist before it can be opened, and a company marked for the first
    // time has none.
    CreaMarcador();
    // A failure to write the level is not reported. The old level stays, so the next opening runs
    // the migrations again, which is one more reason for them to be repeatable.
    try {
        auto db = EspacioTrabajo().OpenDatabase(RutaMarcador());
        auto rs = db->OpenRecordset(QStringLiteral("VERSIONESQUEMA"));
        rs->setIndex(QStringLiteral("VERSIONINDICE"));
        rs->Seek(QStringLiteral("="), {sesion().EjercicioActivo});
        if (rs->noMatch()) {
            rs->AddNew();
            rs->setValue("EJERCICIO", sesion().EjercicioActivo);
        } else {
            rs->Edit();
        }
        rs->setValue("NIVEL", nivel);
        rs->Update();
        db->Close();
    } catch (const dao::Error &) {
    }
}

void ActualizacionEmpresa::ModificaCampo(dao::TableDef &tabla, const QString &accion, const QString &nombre,
                                         FieldType tipo, std::optional<int> tamano)
{
    // The two halves fail separately. An APPEND that is rejected, say because the field exists,
    // still gets its default set below; after a DELETE the lookup below finds no field and its
    // error is swallowed. Any other accion only sets the properties. Failures are not reported to
    // the caller.
    try {
        if (accion == QStringLiteral("APPEND"))
            tabla.Fields().Append(tabla.CreateField(nombre, tipo, tamano.value_or(0)));
        else if (accion == QStringLiteral("DELETE"))
            tabla.Fields().Delete(nombre);
    } catch (const dao::Error &) {
    }
    try {
        const auto &campo = tabla.Fields()[nombre];
        if (campo->type() == FieldType::Double)
            campo->setDefaultValue(0);
        else
            campo->setAllowZeroLength(true);
    } catch (const dao::Error &) {
    }
}

bool ActualizacionEmpresa::ReindexaPeriodicosClientes()
{
    // The file is opened exclusively below, which cannot succeed while the program's own handles
    // are on it. They are opened again at the end on both outcomes, so callers must not keep an
    // older handle across this call.
    CierraBDClientes();
    bool bien = true;
    try {
        auto db = EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("clientes.mdb")), dao::OpenMode::Exclusive);
        try {
            // Numbering and the new key land together: the table is never
            // left without its primary key.
            dao::UnitOfWork trabajo(db);
            {
                auto rs = db->OpenRecordset(QStringLiteral("SELECT clientescyctabla.* FROM clientescyctabla ORDER BY "
                                                           "clientescyctabla.clientescyccliente, "
                                                           "clientescyctabla.clientescycarticulo"),
                                            dao::RecordsetType::Dynaset);
                double contador = 1;
                QString anterior;
                bool primero = true;
                while (!rs->eof()) {
                    const QString cliente = rs->value("clientescyccliente").toString();
                    // Numbers restart at 1 with each customer, which relies on the query being
                    // ordered by customer: rows of A, A, B get 1, 2, 1. primero keeps the first
                    // row at 1 even if its customer is empty and so equal to the still empty
                    // anterior.
                    contador = (!primero && cliente == anterior) ? contador + 1 : 1;
                    primero = false;
                    anterior = cliente;
                    rs->Edit();
                    rs->setValue("clientescylineas", contador);
                    rs->Update();
                    rs->MoveNext();
                }
                rs->Close();
            }
            // The new key takes the name of the old one, so the old index is dropped first. The
            // numbering recordset is already closed by then, and the numbers are written, so the
            // new key finds its rows distinct within each customer.
            db->Execute(QStringLiteral("DROP INDEX clientescyccodigoindice ON clientescyctabla"));
            auto def = db->TableDefs()[QStringLiteral("clientescyctabla")];
            auto ix = def->CreateIndex(QStringLiteral("clientescyccodigoindice"));
            ix->setPrimary(true);
            ix->setUnique(true);
            for (const char *f : {"clientescycarticulo", "clientescyccliente", "clientescylineas"})
                ix->Fields().Append(ix->CreateField(QString::fromLatin1(f)));
            def->Indexes().Append(ix);
            trabajo.commit();
        } catch (const dao::Error &) {
            bien = false;
        }
        db->Close();
    } catch (const dao::Error &) {
        bien = false;
    }
    AbreBDClientes();
    return bien;
}

bool ActualizacionEmpresa::MigraDatosEmpresa(ProgresoActualizacion *progreso)
{
    // The bar is set to 642, then takes sixteen steps of 1930 / 16 = 120.625, which bring it to
    // 2572, and is finally set to 2575. A step added or removed below needs the divisor changed
    // with it.
    Avance avance(progreso);
    avance.caption(QStringLiteral(" Actualizando Empresas"));
    avance.suma(642.0 / 4);
    avance.fija(642);
    const double paso = 1930.0 / 16;
    bool bien = true;
    // The group is run first and combined with bien afterwards. Written the other way round, the
    // first failure would skip the groups that follow; this way each one gets its turn and the
    // failure is still remembered.
    auto grupo = [&](const Grupo &g) { bien = agregaGrupo(g) && bien; };

    avance.caption(QStringLiteral(" Actualizando Representantes"));
    avance.suma(paso);
    avance.caption(QStringLiteral(" Actualizando Clientes"));
    avance.suma(paso);
    avance.suma(paso);
    avance.suma(paso);
    // The periodic items are numbered per customer and the number joins their key.
    grupo({"clientescycTabla", &BaseClientes, &RsclientescycTabla, {"clientescylineas"},
           [] { return ReindexaPeriodicosClientes(); }, [] {
               // The follow-up is owed as long as the key lacks clientescylineas. That covers a
               // run in which the field was added but the exclusive opening or the renumbering
               // failed.
               const auto def = BaseClientes->TableDefs()[QStringLiteral("clientescyctabla")];
               return !def->Indexes()[QStringLiteral("clientescyccodigoindice")]->fieldNames().contains(
                   QStringLiteral("clientescylineas"), Qt::CaseInsensitive);
           }});
    avance.suma(paso);

    avance.caption(QStringLiteral(" Actualizando Ciclo de Ventas"));
    avance.suma(paso);
    avance.suma(paso);
    // Has to come before the commissions and the receipts further down: both read the series from
    // the document headers, and this step gives '00' to the headers that have none.
    bien = agregaCanalLineas() && bien;

    avance.caption(QStringLiteral(" Actualizando Formas de Pago"));
    avance.suma(paso);
    avance.caption(QStringLiteral(" Actualizando Familias"));
    avance.suma(paso);
    avance.caption(QStringLiteral(" Actualizando Articulos"));
    avance.suma(paso);
    grupo({"ArticulosTabla", &BaseArticulos, &RsArticulosTabla, camposCodigosBarras(), {}, {},
           rellenaCodigosBarras});
    // Kept apart from the barcode group because each group is one unit of work: a failure while
    // storing pictures does not undo the barcode fields.
    grupo({"ArticulosTabla", &BaseArticulos, &RsArticulosTabla, {"CampoOleImagen"}, {}, {}, traspasaImagenes});
    avance.caption(QStringLiteral(" Actualizando Proveedores"));
    avance.suma(paso);
    avance.caption(QStringLiteral(" Actualizando Comisiones"));
    avance.suma(paso);
    bien = ClaveComisionesConSerie() && bien;
    avance.caption(QStringLiteral(" Actualizando Carteras"));
    avance.suma(paso);
    grupo({"ACUCARTERATABLA", &BaseRecibosCartera, &RsACUCARTERATABLA, camposBancoRecibos(), {}, {},
           rellenaBancoRecibos});
    // Receipts written before they carried their side: those of the
    // suppliers' portfolio are taken as purchases, every other as sales.
    grupo({"ACUCARTERATABLA", &BaseRecibosCartera, &RsACUCARTERATABLA, {"ACUCARTERALADO"}, {}, {},
           [](const DatabaseRef &db) {
               db->Execute(QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERALADO = CASE WHEN ACUCARTERACODIGO = "
                                          "'0002' THEN 'C' ELSE 'V' END"));
           }});

    avance.caption(QStringLiteral(" Actualizando Albaranes de Compras"));
    avance.suma(paso);
    avance.caption(QStringLiteral(" Actualizando Facturas de Compras"));
    avance.suma(paso);
    avance.caption(QStringLiteral(" Actualizando Pedidos de Compras"));
    avance.suma(paso);
    avance.fija(2575);
    return bien;
}

QStringList ActualizacionEmpresa::CamposDeMigraciones()
{
    // A field that a migration adds must be listed here. Otherwise CompletaEsquemas, which runs
    // first, would add it empty, and the migration would find it present and never fill it.
    QStringList l = {QStringLiteral("clientescyctabla.clientescylineas"), QStringLiteral("COMISIONESTAB.COMICANAL"),
                     QStringLiteral("ArticulosTabla.CampoOleImagen"), QStringLiteral("ACUCARTERATABLA.ACUCARTERALADO")};
    for (const Clase &c : clases)
        l << QString::fromLatin1(c.tablaLineas) + QLatin1Char('.') + QString::fromLatin1(c.prefijoLineas)
                 + QStringLiteral("Canal");
    for (const QString &c : camposCodigosBarras())
        l << QStringLiteral("ArticulosTabla.") + c;
    for (const QString &c : camposBancoRecibos())
        l << QStringLiteral("ACUCARTERATABLA.") + c;
    return l;
}

bool ActualizacionEmpresa::CompletaEsquemas()
{
    const QStringList aparte = CamposDeMigraciones();
    bool bien = true;
    // Goes through the databases open in the workspace, so a file that is not open is left for
    // another time. Closed or read-only ones, and those without a known layout, are skipped
    // without counting as failures.
    for (DatabaseRef base : EspacioTrabajo().databases()) {
        if (!abierta(base) || base->readOnly())
            continue;
        const auto esquema = EsquemaDeFichero(base->name());
        if (!esquema)
            continue;
        try {
            CompletaFichero(base, *esquema, aparte);
            // Files made before they said their company say it from now on.
            AnotaEmpresaDeFichero(*base);
        } catch (const dao::Error &) {
            bien = false; // held by another workstation, say: the next opening tries again
        }
    }
    return bien;
}

bool ActualizacionEmpresa::ActualizaValoresDefectoLineas()
{
    // Each kind has its own unit of work and its own result, so a file that is closed or held
    // elsewhere does not stop the other three from being done.
    bool bien = true;
    for (const Clase &c : clases) {
        if (!abierta(*c.base)) {
            bien = false;
            continue;
        }
        cierra(*c.lineas);
        try {
            dao::UnitOfWork trabajo(*c.base);
            auto def = (*c.base)->TableDefs()[QString::fromLatin1(c.tablaLineas)];
            for (const auto &campo : def->Fields()) {
                if (campo->type() == FieldType::Double) {
                    // Properties are written only where they differ from what is wanted, so a
                    // second run over the same table changes nothing.
                    if (campo->defaultValue().toString() != QStringLiteral("0"))
                        campo->setDefaultValue(0);
                } else if (dao::isText(campo->type()) && !campo->allowZeroLength()) {
                    campo->setAllowZeroLength(true);
                }
            }
            trabajo.commit();
        } catch (const dao::Error &) {
            bien = false;
        }
        try {
            *c.lineas = abreTabla(*c.base, QString::fromLatin1(c.tablaLineas));
        } catch (const dao::Error &) {
            bien = false;
        }
    }
    return bien;
}

bool ActualizacionEmpresa::PonCerosEnlacesLineas()
{
    // Each text holds the table and its field prefix, separated by one space. "FACTURASLineas
    // FACTURAS2" becomes an update of FACTURASLineas that sets FACTURAS2DocuViene to 0 where it is
    // null, and then another for FACTURAS2DocuVa.
    const std::pair<DatabaseRef *, const char *> lineas[] = {
        {&BasePresupuestos, "PresupuestoLineas PRECOM2"},
        {&BasePedidos, "PEDIDOSLineas PEDIDOS2"},
        {&BaseAlbaranes, "ALBARANESLineas ALBARAN2"},
        {&BaseFacturas, "FACTURASLineas FACTURAS2"},
        {&BaseComprasPedidos, "ComprasPedidosLineas ComprasPedidos2"},
        {&BaseComprasAlbaranes, "COMPRASALBARANESLineas ComprasAlbaran2"},
        {&BaseComprasFacturas, "ComprasFacturasLineas ComprasFacturas2"},
    };
    std::vector<DatabaseRef> bases;
    bool bien = true;
    for (const auto &[base, tabla] : lineas) {
        // A closed file makes the result false but does not hold back the open ones, which are
        // updated together in one unit of work. With none open there is nothing to start a unit
        // on, and the method ends before it.
        if (abierta(*base))
            bases.push_back(*base);
        else
            bien = false;
    }
    if (bases.empty())
        return false;
    try {
        dao::UnitOfWork trabajo(bases);
        for (const auto &[base, texto] : lineas) {
            if (!abierta(*base))
                continue;
            const QStringList partes = QString::fromLatin1(texto).split(' ');
            for (const char *enlace : {"DocuViene", "DocuVa"}) {
                const QString campo = partes[1] + QString::fromLatin1(enlace);
                (*base)->Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(partes[0], campo));
            }
        }
        trabajo.commit();
    } catch (const dao::Error &) {
        return false;
    }
    return bien;
}

namespace {

// A folder below `padre` in whatever letter case it stands there.
QString subcarpeta(const QString &padre, const QString &nombre)
{
    // QDir matches name filters without regard to case unless told otherwise, so asking for
    // "Informes" also finds "informes" on a file system that tells them apart. When there is no
    // such folder, the name is returned as given, ready to be created.
    const QStringList hay = QDir(padre).entryList({nombre}, QDir::Dirs | QDir::NoDotAndDotDot);
    return padre + QLatin1Char('/') + (hay.isEmpty() ? nombre : hay.first());
}

QStringList plantillas(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*.rpt")}, QDir::Files);
}

// Copies under a temporary name and moves it over the destination, so a
// template there is never left half written; then the source goes.
bool mueve(const QString &origen, const QString &destino)
{
    const QString temporal = destino + QStringLiteral(".tmp-copia");
    // QFile::copy and QFile::rename both refuse to overwrite. A temporary left by an interrupted
    // run would block the copy, and an existing template would block the rename, so each is
    // removed just before.
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal))
        return false;
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino)) {
        QFile::remove(temporal);
        return false;
    }
    // The result is also false when the copy arrived but the source could not be deleted; the
    // template then stands in both places and the next run moves it again.
    return QFile::remove(origen);
}

} // namespace

bool ActualizacionEmpresa::CopiaInformes(ProgresoActualizacion *progreso)
{
    Avance avance(progreso);
    avance.caption(QStringLiteral(" Copiando informes"));
    const QString programa = CarpetaPrograma();
    const QString informes = subcarpeta(programa, QStringLiteral("Informes"));
    // Templates go straight into Informes only while that folder has none. If it already holds
    // some, the incoming ones are set apart in TempInformes, so those in use are not replaced.
    const QString destino =
        plantillas(informes).isEmpty() ? informes : subcarpeta(programa, QStringLiteral("TempInformes"));
    const QString propiosDestino = subcarpeta(destino, QStringLiteral("Propios"));
    // mkpath creates the missing parents as well, so this one call provides both the destination
    // folder and its Propios subfolder before any template is moved.
    QDir().mkpath(propiosDestino);

    bool bien = true;
    for (const QString &f : plantillas(programa)) {
        avance.suma(642.0 / 140);
        // mueve stands before bien, so one template that cannot be moved does not stop the rest.
        bien = mueve(programa + QLatin1Char('/') + f, destino + QLatin1Char('/') + f) && bien;
    }
    const QString propios = subcarpeta(programa, QStringLiteral("propios"));
    for (const QString &f : plantillas(propios))
        bien = mueve(propios + QLatin1Char('/') + f, propiosDestino + QLatin1Char('/') + f) && bien;
    QDir().rmdir(propios); // only when empty
    return bien;
}

bool ActualizacionEmpresa::AmpliaClaveTienda()
{
    const QString tabla = QStringLiteral("ECOMERCETABLA");
    const QString campo = QStringLiteral("ECOMERCEPASSWORD");
    if (!abierta(BaseEcommerce))
        return true; // no shop settings file: nothing to widen
    try {
        // A field that is already wide enough ends the work here, before the recordset is closed,
        // so a repeated run leaves the table alone.
        if (BaseEcommerce->TableDefs()[tabla]->Fields()[campo]->size() >= LargoClaveTienda)
            return true;
    } catch (const dao::Error &) {
        return false;
    }
    bool bien = true;
    cierra(RsECOMERCETABLA);
    try {
        dao::UnitOfWork trabajo(BaseEcommerce);
        // The field is widened by deleting it and creating it again, which loses its contents. The
        // passwords are therefore held in memory with their company as key, and the recordset that
        // read them is closed before the table changes.
        std::vector<std::pair<QVariant, QVariant>> claves;
        {
            RecordsetRef rs = abreTabla(BaseEcommerce, tabla);
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
                claves.emplace_back(rs->value("ECOMERCEEMPRESA"), rs->value(campo));
            rs->Close();
        }
        auto def = BaseEcommerce->TableDefs()[tabla];
        def->Fields().Delete(campo);
        def->Fields().Append(def->CreateField(campo, FieldType::Text, LargoClaveTienda));
        // The new field must accept empty text, because an empty password is written back below as
        // empty.
        BaseEcommerce->TableDefs()[tabla]->Fields()[campo]->setAllowZeroLength(true);
        // The passwords come back in their protected form: older data held them in clear.
        RecordsetRef rs = abreTabla(BaseEcommerce, tabla);
        rs->setIndex(QStringLiteral("ECOMERCEINDICE"));
        for (const auto &[empresa, clave] : claves) {
            // A null password needs no writing: the field just created has no value in that row.
            if (clave.isNull())
                continue;
            const QString texto = clave.toString();
            QString protegida = texto;
            // Passwords already in protected form go back unchanged, since protecting them twice
            // would alter them. An empty result from ProtegeClaveTienda is taken as a failure, and
            // throwing leaves the unit uncommitted, so the old field and its contents remain.
            if (!texto.isEmpty() && !EsClaveTiendaProtegida(texto)) {
                protegida = ProtegeClaveTienda(texto);
                if (protegida.isEmpty())
                    throw dao::Error(dao::err::InvalidOperation, campo);
            }
            rs->Seek(QStringLiteral("="), {empresa});
            if (rs->noMatch())
                continue;
            rs->Edit();
            rs->setValue(campo, protegida);
            rs->Update();
        }
        rs->Close();
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    try {
        RsECOMERCETABLA = abreTabla(BaseEcommerce, tabla);
    } catch (const dao::Error &) {
        bien = false;
    }
    return bien;
}

namespace {

// The series of the one document of a kind and number in the year's sales
// files; nothing when there is none or more than one.
std::optional<QString> serieDelDocumento(const QString &tipo, double numero)
{
    struct Fichero {
        const char *tipos;
        DatabaseRef *base;
        const char *tabla;
        const char *prefijo;
    };
    static const Fichero ficheros[] = {
        {"PRES", &BasePresupuestos, "PresupuestoTabla", "PRECOM"},
        {"PEDI", &BasePedidos, "PedidosTabla", "PEDIDOS"},
        {"ALBA", &BaseAlbaranes, "AlbaranesTabla", "ALBARAN"},
        // Rows from before the kind was kept are an invoice's.
        {"FACT DEVO ", &BaseFacturas, "FacturaTabla", "FACTURA"},
    };
    for (const Fichero &f : ficheros) {
        // tipos is split at the spaces, and the one at the end of "FACT DEVO " yields a third,
        // empty entry: a row without a kind is therefore looked up among the invoices. A kind that
        // is not listed, or whose file is closed, ends in nullopt.
        if (!QString::fromLatin1(f.tipos).split(u' ').contains(tipo) || !abierta(*f.base))
            continue;
        const QString p = QString::fromLatin1(f.prefijo);
        auto rs = (*f.base)->OpenRecordset(QStringLiteral("SELECT DISTINCT %1Canal FROM %2 WHERE %1Numero = ?")
                                               .arg(p, QString::fromLatin1(f.tabla)),
                                           dao::RecordsetType::Snapshot, {numero});
        std::optional<QString> serie;
        // DISTINCT gives one row per series, not per document. If number 15 exists in both 00 and
        // AB there are two rows and the series cannot be told, so nothing is returned and the
        // caller uses its default.
        if (rs->recordCount() == 1 && !rs->value(0).toString().trimmed().isEmpty())
            serie = rs->value(0).toString().trimmed();
        rs->Close();
        return serie;
    }
    return std::nullopt;
}

} // namespace

bool ActualizacionEmpresa::ClaveComisionesConSerie()
{
    const QString tabla = QStringLiteral("COMISIONESTAB");
    const QString indice = QStringLiteral("COMIREPINDICE");
    const QString campo = QStringLiteral("COMICANAL");
    if (!abierta(BaseComisiones))
        return false;
    try {
        // Both the field and its place in the key are checked. A table that has COMICANAL but
        // still the old key goes through the rebuild again, where the field is not added a second
        // time.
        auto def = BaseComisiones->TableDefs()[tabla];
        if (def->Fields().contains(campo) && def->Indexes().contains(indice)
            && def->Indexes()[indice]->fieldNames().contains(campo, Qt::CaseInsensitive))
            return true;
    } catch (const dao::Error &) {
        return false;
    }
    bool bien = true;
    cierra(RsCOMISIONESTAB);
    try {
        // The documents the rows belong to, looked up before the unit starts:
        // the sales files are only read.
        std::vector<std::tuple<double, QVariant, QString>> series;
        {
            auto rs = BaseComisiones->OpenRecordset(
                QStringLiteral("SELECT DISTINCT COMIDOCUMENTO, COMISIONESDOCUMENTO FROM COMISIONESTAB"),
                dao::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->MoveNext()) {
                const double numero = rs->value(0).toDouble();
                const QString tipo = rs->value(1).toString().trimmed();
                // Used when the document does not settle the series: a DEVO row gets AB and any
                // other 00. The new key includes the series, so every row needs a value.
                const QString defecto = tipo == QLatin1String("DEVO") ? QStringLiteral("AB") : QStringLiteral("00");
                series.emplace_back(numero, rs->value(1), serieDelDocumento(tipo, numero).value_or(defecto));
            }
            rs->Close();
        }
        dao::UnitOfWork trabajo(BaseComisiones);
        auto def = BaseComisiones->TableDefs()[tabla];
        if (!def->Fields().contains(campo))
            agregaDeEsquema(BaseComisiones, *def, campo);
        // The kind is compared with IS, so that rows whose kind is null are matched too, and with
        // the value as read, not the trimmed one. Rows that already have a series keep it.
        for (const auto &[numero, tipo, serie] : series)
            BaseComisiones->Execute(QStringLiteral("UPDATE COMISIONESTAB SET COMICANAL = ? WHERE COMIDOCUMENTO = ? AND "
                                                   "COMISIONESDOCUMENTO IS ? AND (COMICANAL IS NULL OR COMICANAL = '')"),
                                    {serie, numero, tipo});
        def = BaseComisiones->TableDefs()[tabla];
        if (def->Indexes().contains(indice))
            def->Indexes().Delete(indice);
        creaIndice(*def, indice,
                   {QStringLiteral("COMIDOCUMENTO"), QStringLiteral("COMIARTICULO"), QStringLiteral("COMILINEA"),
                    QStringLiteral("COMISIONESDOCUMENTO"), campo},
                   true);
        trabajo.commit();
    } catch (const dao::Error &) {
        bien = false;
    }
    try {
        RsCOMISIONESTAB = abreTabla(BaseComisiones, tabla);
    } catch (const dao::Error &) {
        bien = false;
    }
    return bien;
}

bool ActualizacionEmpresa::Actualiza(ProgresoActualizacion *progreso)
{
    // Data a newer build migrated are refused whole: this build would write
    // them by rules they have left behind.
    if (const int nivel = NivelEsquema(); nivel > NivelActual) {
        // The files are closed before the message is shown, so they are not held open while it
        // waits for an answer.
        CIERRABASES();
        ui::dialogos().MsgBox(QStringLiteral("Los datos de la empresa %1 están en el nivel %2, y este programa sólo "
                                             "conoce hasta el nivel %3: no se abre, para no guardar en ellos nada con "
                                             "reglas anteriores. Ábrala con la versión de TorVex que la puso en ese "
                                             "nivel; quien instala TorVex en este puesto puede actualizarlo.")
                                  .arg(sesion().EmpresaActiva.trimmed())
                                  .arg(nivel)
                                  .arg(NivelActual),
                              ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // The layout first, at every opening: a field added to a schema reaches
    // every company without a level of its own.
    bool esquemas = CompletaEsquemas();
    // From here on is work for data below the current level. A company already at that level ends
    // here, and only the layout step decides the result.
    if (NivelEsquema() >= NivelActual)
        return esquemas;
    // Hidden drivers run without a screen: the pointer is the window's.
    const bool conPantalla = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (conPantalla)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The steps run in this order whatever the earlier ones returned, because each call stands
    // before bien. The migrations go first, so the line tables already have their series field
    // when the defaults are put right.
    bool bien = MigraDatosEmpresa(progreso);
    bien = ActualizaValoresDefectoLineas() && bien;
    bien = PonCerosEnlacesLineas() && bien;
    bien = CopiaInformes(progreso) && bien;
    bien = rellenaPreciosTPV() && bien;
    bien = arrastraCostesAnteriores() && bien;
    bien = AmpliaClaveTienda() && bien;
    // Indexes whose keys waited on a field that a migration added.
    esquemas = CompletaEsquemas() && esquemas;
    // Marked only when every migration landed: one that failed (a file held
    // by another workstation, a key that could not be rebuilt) is run again
    // at the next opening instead of being skipped for good.
    if (bien)
        FijaNivelEsquema(NivelActual);
    if (conPantalla)
        QGuiApplication::restoreOverrideCursor();
    // A layout that could not be completed makes the result false but does not hold back the
    // level: the layout step runs at every opening anyway, whereas the migrations run only below
    // the current level.
    return bien && esquemas;
}

} // namespace torvex::data
