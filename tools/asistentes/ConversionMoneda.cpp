/*
 * Converts a company's stored amounts between pesetas and euros, one database file at a time, so
 * that a run cut short can be taken up where it stopped. ConvierteEmpresa drives it: it lets go of
 * this program's handles, checks the marks table, the company's currency and the lines waiting for
 * export, copies the files if asked, then converts and marks the files one by one.
 * FicherosConversion gives the order and captions, while the layouts declare which columns hold
 * money. The marks table is the state that runs share: the direction and the files done while a
 * run is open, a single closing row once it has ended. The company's currency changes together
 * with that closing row, after the last file.
 */
#include "tools/asistentes/ConversionMoneda.h"

#include "data/ClasesDeCampos.h"
#include "data/ModuloFichero.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Stocks.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Produccion.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "data/companias/Empresas.h"
#include "data/companias/SesionEmpresa.h"
#include "documents/grabacion/AnexosDocumento.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "session/inicio/CatalogoFicheros.h"
#include "session/inicio/EstadoSesion.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace torvex::tools {

namespace {

const QString &TablaMarcas = data::TablaMarcasConversion;
// Stands in the Fichero column for a whole finished run. It cannot clash with a file's own mark,
// since those are upper-case names ending in .MDB.
const QString FinDeConversion = QStringLiteral("*");

// The letter stored in the marks table. Marks left by an earlier run are compared with it, so
// changing the letters would make an unfinished run look like one in another direction.
QString sentido(bool aEuros)
{
    return aEuros ? QStringLiteral("E") : QStringLiteral("P");
}

// The currency a run in that direction converts from, and into.
QString origenDe(bool aEuros)
{
    // These words are compared with what MonedaDeLaEmpresa returns and are also shown to the user,
    // so both functions must spell the currencies alike.
    return aEuros ? QStringLiteral("Pesetas") : QStringLiteral("Euros");
}
QString destinoDe(bool aEuros)
{
    return origenDe(!aEuros);
}

// The key of a file in the marks table. Upper case makes the mark match on a later run even if the
// folder then lists the name in another case.
QString nombreFichero(const QString &ruta)
{
    return QFileInfo(ruta).fileName().toUpper();
}

// The company's database files, directly in its folder.
QStringList ficherosEmpresa()
{
    QStringList out;
    // Subfolders are not entered, so the copies in the backup folder are neither converted nor
    // copied again. Name filters ignore case by default, so ARTICULOS.MDB is found as well as
    // Ofertas.mdb.
    const QFileInfoList lista = QDir(sesion().CarpetaEmpresa)
                                    .entryInfoList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : lista)
        if (!dao::DBEngine::isLockFile(f.absoluteFilePath()))
            out << f.absoluteFilePath();
    return out;
}

// This program's own handles of the company's files are closed first: an
// exclusive hold, a backup copy or a conversion needs nobody to have them.
void sueltaEmpresa()
{
    // The closing slash keeps a folder whose name merely begins the same from matching: with
    // C:/DATOS/EMP1/ a file in C:/DATOS/EMP10/ is left open.
    const QString raiz = QDir::cleanPath(sesion().CarpetaEmpresa) + QLatin1Char('/');
    for (dao::DatabaseRef &db : data::EspacioTrabajo().databases())
        if (db.isSet() && db->isOpen() && QDir::cleanPath(db->name()).startsWith(raiz, Qt::CaseInsensitive)) {
            // A handle that fails to close does not stop the loop, so the remaining ones are still
            // tried.
            try {
                db->Close();
            } catch (const dao::Error &) {
            }
        }
}

// What the marks table says. Both directions can be filled at once: after a finished run to euros,
// a run to pesetas cut short after its first file leaves the rows (E, *) and (P, ARTICULOS.MDB),
// read as terminada E, pendiente P and one name in hechos.
struct Marcas {
    QString terminada; // the direction of the last finished run, when any
    QString pendiente; // the direction of an unfinished run, when any
    QStringList hechos;
};

Marcas leeMarcas(dao::Database &db)
{
    Marcas m;
    dao::RecordsetRef rs = db.OpenRecordset(QStringLiteral("SELECT Sentido, Fichero FROM ConversionMoneda"),
                                            dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        const QString s = rs->value(0).toString();
        const QString f = rs->value(1).toString();
        if (f == FinDeConversion) {
            m.terminada = s;
        } else {
            // Rows of files are expected to share one direction, which holds because a run in the
            // other direction is refused while any of them remain.
            m.pendiente = s;
            m.hechos << f;
        }
    }
    rs->Close();
    return m;
}

// Copies every database file of the company, closed, into the backup folder;
// a copy there from an earlier backup is replaced only once the new one is whole.
QString copiaSeguridad(const QStringList &ficheros)
{
    // Joined without a separator, so CarpetaEmpresa has to end in one.
    const QString destino = sesion().CarpetaEmpresa + QStringLiteral("COPIA SEGURIDAD");
    if (!QDir().mkpath(destino))
        return QStringLiteral("%1: no se ha podido crear la carpeta").arg(destino);
    for (const QString &f : ficheros) {
        const QString copia = destino + QLatin1Char('/') + QFileInfo(f).fileName();
        // The copy is built beside its final name and renamed when complete, so a failure halfway
        // leaves an earlier backup of that file untouched. A leftover temporary from an
        // interrupted copy is removed first.
        const QString temporal = copia + QStringLiteral(".tvxcopia");
        QFile::remove(temporal);
        try {
            dao::DBEngine::CompactDatabase(f, temporal);
        } catch (const dao::Error &e) {
            QFile::remove(temporal);
            return QStringLiteral("%1: %2").arg(QFileInfo(f).fileName(), e.description());
        }
        if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(copia).constData()) != 0) {
            QFile::remove(temporal);
            return QStringLiteral("%1: no se ha podido dejar la copia").arg(QFileInfo(f).fileName());
        }
    }
    return QString();
}

// The layout the company's file at `ruta` follows, as its table module
// declares it: its columns say what they hold.
const data::EsquemaFichero &esquemaDe(const QString &ruta)
{
    const session::FicheroConocido *f =
        session::CatalogoFicheros::Busca(QFileInfo(ruta).fileName(), true, sesion().EmpresaActiva.trimmed());
    // An unknown layout is an error rather than a file passed over: passing it over would let the
    // run mark the file as converted with its amounts still in the old currency.
    if (!f)
        throw dao::Error(dao::err::ItemNotFound, QFileInfo(ruta).fileName());
    return f->esquema;
}

// A table's columns of the company's currency, by the declarations of its
// layout: each amount to the coin, each price to the decimals that bring it
// back, in the rows its declaration names; nothing else of the row.
void convierteTabla(dao::Database &db, const data::TablaEsquema &esquema, const QString &caption, bool aEuros,
                    const AvisosConversion &av)
{
    if (av.tabla)
        av.tabla(caption);
    // A table the file does not have is passed over; any other failure
    // stops the file, which then is not marked converted.
    if (!db.TableDefs().contains(esquema.nombre))
        return;
    dao::RecordsetRef rs = db.OpenRecordset(esquema.nombre, dao::RecordsetType::Table);
    // Column positions are looked up once for the whole table. A declared column that this file
    // lacks is left out here, so a file with fewer columns still converts.
    std::vector<std::pair<int, const data::CampoEsquema *>> campos;
    for (const data::CampoEsquema &c : esquema.campos)
        if (data::EnMonedaDeEmpresa(c.clase) && rs->hasField(c.nombre))
            campos.emplace_back(rs->fieldIndex(c.nombre), &c);
    if (campos.empty()) {
        rs->Close();
        return;
    }
    const qint64 total = rs->recordCount();
    if (av.progreso)
        av.progreso(0);
    qint64 hechos = 0;
    for (rs->MoveFirst(); total > 0 && !rs->eof(); rs->MoveNext()) {
        ++hechos;
        // Counts the rows visited, changed or not: the first of 3 rows reports 33, the second 67
        // and the last 100.
        if (av.progreso)
            av.progreso(int(std::lround(double(hechos) * 100 / double(total))));
        // A row with no amount is left as it is, not written again.
        std::vector<std::pair<int, double>> nuevos;
        // New figures are gathered before any is written, so deClaseEn judges the row with its old
        // values, whatever the order of the columns.
        for (const auto &[i, c] : campos) {
            if (c->deClaseEn && !c->deClaseEn(*rs))
                continue;
            const QVariant v = rs->value(i);
            bool ok = false;
            // A figure kept as text carries the separators of the session
            // that wrote it: the one reader of such texts takes either.
            const bool texto = rs->fieldType(i) == dao::FieldType::Text;
            // For text, ok only says that something is written there; for other types
            // NumeroDeValor decides it.
            if (texto)
                ok = !v.toString().trimmed().isEmpty();
            const double n = v.isNull() ? 0 : texto ? documents::CifraGuardada(v) : NumeroDeValor(v, &ok);
            // Null, blank, unreadable and zero values get no entry, so they stay exactly as
            // stored. Prices and amounts take different converters because prices keep more
            // decimals than the coin has.
            if (!v.isNull() && ok && n != 0)
                nuevos.emplace_back(i, c->clase == data::ClaseCifra::Precio ? documents::ConviertePrecio(n, aEuros)
                                                                             : ConvierteImporte(n, aEuros));
        }
        if (nuevos.empty())
            continue;
        rs->Edit();
        // A text column gets its figure back as text, written by the counterpart of the reader
        // used above, so the column keeps one form.
        for (const auto &[i, c] : nuevos) {
            if (rs->fieldType(i) == dao::FieldType::Text)
                rs->setValue(i, documents::TextoDeCifra(c));
            else
                rs->setValue(i, c);
        }
        rs->Update();
    }
    rs->Close();
}

// Converts one file: its tables in the list's order, then any other table
// whose layout declares money; the documents' tables and what hangs on
// them by the engine, together, while the first of them is named.
void convierteFichero(dao::Database &db, const QString &ruta, const FicheroConversion &f, bool aEuros,
                      const AvisosConversion &av)
{
    // Looked up before any table is touched, so a file without a known layout fails with nothing
    // changed.
    const data::EsquemaFichero &esquema = esquemaDe(ruta);
    const auto tabla = [&](const QString &nombre) -> const data::TablaEsquema * {
        for (const data::TablaEsquema &t : esquema)
            if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    };
    // Keeps the second loop from converting a listed table again, which would apply the rate twice
    // to the same amounts. Names are compared without case because the list and the layouts may
    // spell them differently.
    const auto listada = [&](const QString &nombre) {
        for (const TablaConversion &t : f.tablas)
            if (t.tabla.compare(nombre, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    bool documentos = false;
    for (const TablaConversion &t : f.tablas) {
        if (t.documentos) {
            if (av.tabla)
                av.tabla(t.caption);
            // One call converts the documents' tables of the file, so it must run once however
            // many entries are flagged. For Facturas, the header entry triggers it and the lines
            // entry merely shows its caption.
            if (!documentos)
                documents::ConvierteAnexos(f.base, db, aEuros);
            documentos = true;
        } else if (const data::TablaEsquema *e = tabla(t.tabla)) {
            convierteTabla(db, *e, t.caption, aEuros, av);
        }
    }
    for (const data::TablaEsquema &t : esquema)
        if (!listada(t.nombre) && !data::CamposEnMonedaDeEmpresa(t).isEmpty())
            convierteTabla(db, t, t.nombre, aEuros, av);
}

// The items of text for a peer the engine lists, each with its file as the
// company has it open.
std::vector<std::pair<const documents::AnexoDocumento *, dao::DatabaseRef>> textosParaOtros()
{
    // Files that are not open are left out, so the result depends on being called before
    // sueltaEmpresa.
    std::vector<std::pair<const documents::AnexoDocumento *, dao::DatabaseRef>> out;
    for (const documents::AnexoDocumento &a : documents::AnexosDocumento())
        if (a.moneda == documents::Moneda::Texto && a.fichero && a.fichero->isSet() && (*a.fichero)->isOpen())
            out.emplace_back(&a, *a.fichero);
    return out;
}

// Counts the lines still waiting in the given files. Hecha here means that none wait, not that
// anything was converted, so callers test for PorExportar. With 2 lines under one tab and 1 under
// another, porExportar is 3 and detalle names both tabs with their counts.
ResultadoConversion porExportar(const std::vector<std::pair<const documents::AnexoDocumento *, dao::Database *>> &en)
{
    ResultadoConversion r;
    r.estado = EstadoConversion::Hecha;
    QStringList donde;
    for (const auto &[a, base] : en)
        for (const auto &[pestana, n] : documents::PorSalirAntesDeConvertir(*a, *base)) {
            donde << QStringLiteral("%1 %2").arg(pestana).arg(n);
            r.porExportar += n;
        }
    if (r.porExportar > 0) {
        r.estado = EstadoConversion::PorExportar;
        r.detalle = donde.join(QStringLiteral(", "));
    }
    return r;
}

// Files held for the run, let go when it ends whichever way.
struct Retenidas {
    // Copying is disabled because two copies would each close the same files.
    std::vector<dao::DatabaseRef> bases;
    Retenidas() = default;
    Retenidas(const Retenidas &) = delete;
    Retenidas &operator=(const Retenidas &) = delete;
    ~Retenidas() { suelta(); }
    void suelta()
    {
        // Errors are swallowed one file at a time, both to reach the remaining files and because
        // the destructor must not throw. Clearing the list makes a second call harmless, which
        // matters as the destructor runs after an explicit suelta.
        for (dao::DatabaseRef &b : bases)
            try {
                if (b->isOpen())
                    b->Close();
            } catch (const dao::Error &) {
            }
        bases.clear();
    }
};

// Runs the caller's reopening when ConvierteEmpresa leaves, by whichever return. It keeps a
// reference, so the notices must outlive it, and reabre must not throw: an exception leaving a
// destructor ends the program.
struct Reapertura {
    const AvisosConversion &av;
    ~Reapertura()
    {
        if (av.reabre)
            av.reabre();
    }
};

} // namespace

double ConvierteImporte(double valor, bool aEuros)
{
    return documents::ConvierteMoneda(valor, aEuros);
}

// The order here is the order of conversion. Each base is the address of the program's shared
// handle, used to tell whether the company is open and to identify the file to the documents'
// engine; the amounts are changed through other handles that the run opens. The flag true after a
// caption leaves that table to the engine. The vector is built once and never changes, so pointers
// to its elements stay valid.
const std::vector<FicheroConversion> &FicherosConversion()
{
    // The captions shown while each table converts; the columns are the
    // layouts' own (data::ClaseCifra).
    static const std::vector<FicheroConversion> f = {
        {"ARTICULOS.MDB", false, &data::BaseArticulos, {{"ArticulosTabla", "Base de datos de Artículos"}}},
        {"CLIENTES.MDB", false, &data::BaseClientes,
         {{"clientescyctabla", "Conceptos periódicos en Clientes"},
          {"ClientesTabla", "Tabla general de Clientes"},
          {"TarifasCliente", "Tarifas de Clientes"}}},
        {"PROVEEDORES.MDB", false, &data::BaseProveedores,
         {{"Provarticli", "Tarifas de Proveedores"},
          {"ProveedoresTabla", "Tabla general de Proveedores"},
          {"provfamicli", "Tarifas de Proveedores"}}},
        // The documents and what hangs on them: the engine's, file by file.
        {"Facturas", true, &data::BaseFacturas,
         {{"FacturaTabla", "Cabeceras de Facturas", true}, {"FACTURASLineas", "Líneas de Facturas", true}}},
        {"Albaranes", true, &data::BaseAlbaranes,
         {{"AlbaranesTabla", "Cabeceras de Albaranes", true}, {"ALBARANESLineas", "Líneas de Albaranes", true}}},
        {"Pedidos", true, &data::BasePedidos,
         {{"PedidosTabla", "Cabeceras de Pedidos", true}, {"PEDIDOSLineas", "Líneas de Pedidos", true}}},
        {"Presupuestos", true, &data::BasePresupuestos,
         {{"PresupuestoTabla", "Cabeceras de Presupuestos", true},
          {"PresupuestoLineas", "Líneas de Presupuestos", true}}},
        {"Comisiones", true, &data::BaseComisiones,
         {{"COMISIONESTAB", "Base de datos de Comisiones", true},
          {"LIQUIDACIONES", "Liquidaciones de Comisiones", true},
          {"LIQUIDACIONESLINEAS", "Liquidaciones de Comisiones", true}}},
        {"STOCKS", true, &data::BaseStocks, {{"CSTOCKCOSTE", "Costes del ejercicio anterior"}}},
        {"RECIBOSCARTERA.MDB", false, &data::BaseRecibosCartera,
         {{"ACUCARTERATABLA", "Cartera de Recibos", true},
          {"RECIBOSLIQUIDADOS", "Cobros de Recibos", true},
          {"REMESAS", "Remesas Bancarias", true}}},
        {"REPRESENTANTES DE EMPRESA.MDB", false, &data::BaseRepresentantes, {{"OBJETIVO", "Tablas de Comisiones"}}},
        {"ComprasPedidos", true, &data::BaseComprasPedidos,
         {{"ComprasPedidosTabla", "Cabeceras de Pedidos", true}, {"ComprasPedidosLineas", "Líneas de Pedidos", true}}},
        {"ComprasAlbaranes", true, &data::BaseComprasAlbaranes,
         {{"ComprasAlbaranesTabla", "Cabeceras de Albaranes", true},
          {"COMPRASALBARANESLineas", "Líneas de Albaranes", true}}},
        {"ComprasFacturas", true, &data::BaseComprasFacturas,
         {{"ComprasFacturaTabla", "Cabeceras de Facturas", true},
          {"ComprasFacturaSLineas", "Líneas de Facturas", true}}},
        {"OPERACIONES", true, &data::BaseOperaciones,
         {{"APERTURACIERRECAJA", "Aperturas y cierres de caja"}, {"ARQUEOCAJA", "Arqueos de caja"}}},
        {"MOVIMIENTOS.MDB", false, &data::BaseMovimientos, {{"MOVIMIENTOS", "Movimientos de caja"}}},
        {"PROD.MDB", false, &data::BaseProd,
         {{"PRODUCCION", "Órdenes de producción"},
          {"PRODUCCIONLINEAS", "Líneas de órdenes de producción"},
          {"OPERARIOS", "Operarios"},
          {"OPERCOD", "Tiempos de operarios"}}},
        {"ESCANDALLOS.MDB", false, &data::BaseEscandallos,
         {{"ESCANTABLA", "Escandallos"}, {"ESCANLINEAS", "Líneas de escandallos"}}},
        {"PRODUCCION.MDB", false, &data::BaseProduccion,
         {{"PRODUCCION", "Órdenes de producción"}, {"OPERARIOS", "Operarios"}, {"OPERCOD", "Tiempos de operarios"}}},
        {"ENTIDADES BANCARIAS.MDB", false, &data::BaseEntidadesBancarias, {{"ENTIDAD", "Entidades Bancarias"}}},
        {"Ofertas.mdb", false, &data::BaseOfertas, {{"OfertasTabla", "Ofertas"}}},
        {"MODELO IVA 300.MDB", false, &data::BaseModelo300, {{"IVATABLA", "Modelo 300"}}},
        // Both forms are kept in euros: the run passes them over
        // (documents::FicheroEnEuros), and their layouts say so.
        {"M115", true, &data::BaseModelo115, {{"MODEL115", "Modelo 115"}}},
        {"18", true, &data::BaseModelo180, {{"MODE180", "Modelo 180"}, {"M180CAB", "Modelo 180"}},
         QStringLiteral("\\d{5}")},
    };
    return f;
}

namespace {

// A file on disk paired with its entry in FicherosConversion. One yearly entry can give several of
// these, one per year found.
struct Objetivo {
    QString ruta;
    const FicheroConversion *fichero;
};

std::vector<Objetivo> objetivosEmpresa()
{
    const QStringList hay = ficherosEmpresa();
    std::vector<Objetivo> out;
    for (const FicheroConversion &f : FicherosConversion()) {
        if (documents::FicheroEnEuros(f.base))
            continue;
        // The pattern is anchored, so Pedidos matches Pedidos2001.mdb but not
        // ComprasPedidos2001.mdb, and PROD.MDB does not take PRODUCCION.MDB. A yearly name is the
        // entry, four digits, any trasEjercicio and the extension; for other entries the name is
        // already complete.
        const QRegularExpression nombre(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(f.nombre) +
                                                (f.anual ? QStringLiteral("\\d{4}") + f.trasEjercicio +
                                                               QStringLiteral("\\.mdb")
                                                         : QString())),
            QRegularExpression::CaseInsensitiveOption);
        QStringList suyos;
        for (const QString &ruta : hay)
            if (nombre.match(QFileInfo(ruta).fileName()).hasMatch())
                suyos << ruta;
        // Sorted within the entry, so the years of one kind of document convert from the oldest to
        // the newest.
        suyos.sort(Qt::CaseInsensitive);
        for (const QString &ruta : suyos)
            out.push_back({ruta, &f});
    }
    return out;
}

} // namespace

// Built from the same list that the run walks, so what is shown beforehand is what will be
// converted. Files already marked by an unfinished run are still included.
QStringList FicherosAConvertir()
{
    QStringList out;
    for (const Objetivo &o : objetivosEmpresa())
        out << o.ruta;
    return out;
}

// The steps depend on their order: paths are noted while files are open, handles are released
// before exclusive access is asked for, and each refusal comes before the first amount changes.
// From then on each file commits with its own mark, and the currency changes last. Calling again
// in the same direction after a failure skips the marked files.
ResultadoConversion ConvierteEmpresa(bool aEuros, bool copia, const AvisosConversion &av)
{
    ResultadoConversion r;
    // The company is the one this program has open, or the one its opening
    // refused because a run of the conversion was cut short there.
    const std::optional<data::HerramientaCortada> cortada = data::HerramientaCortadaEn(sesion().CarpetaEmpresa);
    // An import cut short does not count here; in that case one of the listed files must be open
    // for the run to go on.
    bool abierta = cortada && !cortada->importacion;
    for (const FicheroConversion &f : FicherosConversion())
        abierta = abierta || (f.base->isSet() && (*f.base)->isOpen());
    const std::vector<Objetivo> objetivos = abierta ? objetivosEmpresa() : std::vector<Objetivo>{};

    // Without them a run would record a conversion that converted nothing.
    if (objetivos.empty()) {
        r.estado = EstadoConversion::SinEmpresa;
        return r;
    }
    // Declared before the handles opened below, so it is destroyed after them and the reopening
    // finds the retained files already closed. The return above skips it, since nothing has been
    // closed by then.
    Reapertura reapertura{av};
    // The files of the text laid out for peers, where they are, before this
    // program lets go of them.
    std::vector<std::pair<const documents::AnexoDocumento *, QString>> textos;
    for (const auto &[a, base] : textosParaOtros())
        textos.emplace_back(a, base->name());
    sueltaEmpresa();
    dao::Workspace &ws = data::EspacioTrabajo();
    const QString s = sentido(aEuros);
    try {
        // Nobody else may have any of the company's files open.
        dao::DBEngine::HoldExclusively(ficherosEmpresa()).release();
        if (!data::CreaBDMarcasConversion())
            throw dao::Error(dao::err::DiskIo, RutaMarcasConversion());
        Marcas marcas;
        {
            dao::DatabaseRef m = ws.OpenDatabase(RutaMarcasConversion(), dao::OpenMode::Exclusive);
            marcas = leeMarcas(*m);
            m->Close();
        }
        // An unfinished run must be completed in its own direction first, as the company then
        // holds some files in each currency. This is tested before terminada, which may still
        // carry the result of an older run.
        if (!marcas.pendiente.isEmpty() && marcas.pendiente != s) {
            r.estado = EstadoConversion::Pendiente;
            return r;
        }
        if (marcas.pendiente.isEmpty() && marcas.terminada == s) {
            r.estado = EstadoConversion::YaConvertida;
            return r;
        }
        // Pending marks exist only once a file has been committed. A run that failed on its very
        // first file therefore starts afresh rather than being resumed.
        r.reanudada = !marcas.pendiente.isEmpty();
        // Only a company in the currency converted from; a run cut short
        // has not changed it yet, and is completed.
        const QString moneda = MonedaDeLaEmpresa();
        if (moneda.isEmpty()) {
            r.estado = EstadoConversion::SinMoneda;
            return r;
        }
        if (!r.reanudada && moneda != origenDe(aEuros)) {
            r.estado = EstadoConversion::EnEsaMoneda;
            r.detalle = moneda;
            return r;
        }
        // Held to the end of the run, so that no line is queued meanwhile:
        // none may wait in the old currency.
        Retenidas deTextos;
        // Opens the noted files exclusively and counts their waiting lines. The raw pointers stay
        // good while deTextos grows, because they point to the databases and not to the elements
        // of the vector.
        const auto retenTextos = [&] {
            std::vector<std::pair<const documents::AnexoDocumento *, dao::Database *>> en;
            for (const auto &[a, ruta] : textos) {
                deTextos.bases.push_back(ws.OpenDatabase(ruta, dao::OpenMode::Exclusive));
                en.emplace_back(a, deTextos.bases.back().get());
            }
            return porExportar(en);
        };
        if (const ResultadoConversion pendientes = retenTextos(); pendientes.estado == EstadoConversion::PorExportar)
            return pendientes;

        if (copia) {
            // The backup copies them too, closed.
            deTextos.suelta();
            // The detail doubles as the outcome: empty means that the copies are complete and the
            // run may go on.
            r.detalle = copiaSeguridad(ficherosEmpresa());
            if (!r.detalle.isEmpty()) {
                r.estado = EstadoConversion::CopiaFallida;
                return r;
            }
            // Counted again because the files were released for the backup, and another program
            // could have queued lines in the meantime.
            if (const ResultadoConversion pendientes = retenTextos();
                pendientes.estado == EstadoConversion::PorExportar)
                return pendientes;
        }

        // Every file held from here to the end of the run.
        dao::DatabaseRef m = ws.OpenDatabase(RutaMarcasConversion(), dao::OpenMode::Exclusive);
        // Filled in the order of objetivos, so bases[i] is always the file of objetivos[i].
        // Opening all of them before converting means that a file in use stops the run before this
        // call changes any amount.
        std::vector<dao::DatabaseRef> bases;
        for (const Objetivo &o : objetivos)
            bases.push_back(ws.OpenDatabase(o.ruta, dao::OpenMode::Exclusive));
        const auto cierra = [&] {
            for (dao::DatabaseRef &b : bases)
                b->Close();
            m->Close();
            deTextos.suelta();
        };
        for (size_t i = 0; i < objetivos.size(); ++i) {
            const QString nombre = nombreFichero(objetivos[i].ruta);
            if (marcas.hechos.contains(nombre))
                continue;
            try {
                // The amounts and the mark are in one unit across both files. If they were
                // committed apart, an interruption between them could leave a converted file
                // unmarked, and the next run would convert it a second time.
                dao::UnitOfWork trabajo(std::vector<dao::DatabaseRef>{bases[i], m});
                convierteFichero(*bases[i], objetivos[i].ruta, *objetivos[i].fichero, aEuros, av);
                m->Execute(QStringLiteral("INSERT INTO ConversionMoneda (Sentido, Fichero) VALUES (?, ?)"), {s, nombre});
                trabajo.commit();
            } catch (const dao::Error &e) {
                // The failed file's unit is not committed, while the files before it keep their
                // new amounts and their marks. The loop stops here, so the closing row is not
                // written and the run stays unfinished.
                r.detalle = QStringLiteral("%1: %2").arg(nombre, e.description());
                cierra();
                return r;
            }
            r.convertidos << nombre;
        }
        // Finished, and the company's amounts are in the new currency from
        // here on: what is typed next is read in it.
        {
            // Replacing the marks and changing the currency go together: otherwise the run could
            // count as finished while the company still reads its amounts in the old currency, or
            // the reverse.
            dao::UnitOfWork trabajo(std::vector<dao::DatabaseRef>{m, data::BaseEmpresas});
            m->Execute(QStringLiteral("DELETE FROM ConversionMoneda"));
            m->Execute(QStringLiteral("INSERT INTO ConversionMoneda (Sentido, Fichero) VALUES (?, ?)"), {s, FinDeConversion});
            // Exactly one company record must change. Any other count throws before the commit, so
            // the marks of the files survive and a repeated run finds them all done and only has
            // to finish this step.
            if (data::BaseEmpresas->Execute(QStringLiteral("UPDATE EMP SET empmondeda = ? WHERE MENUMEMPRESA = ?"),
                                            {aEuros ? QStringLiteral("EUR") : QStringLiteral("PTS"),
                                             sesion().EmpresaActiva.trimmed()}) != 1)
                throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("EMP"));
            trabajo.commit();
        }
        cierra();
        // Memory follows only after the commit, so a failed ending leaves the session in the old
        // currency. The session spells out Pesetas where the record holds PTS.
        session::estado().MonedaBase = data::sesionEmpresa().MonedaEmpresa =
            aEuros ? QStringLiteral("EUR") : QStringLiteral("Pesetas");
        r.estado = EstadoConversion::Hecha;
    } catch (const dao::Error &e) {
        // A file held elsewhere is told apart from other errors because the user can cure it by
        // closing the company there.
        r.estado = e.number() == dao::err::FileInUse ? EstadoConversion::EnUso : EstadoConversion::Fallida;
        r.detalle = e.description();
    }
    return r;
}

ResultadoConversion LineasPorExportar()
{
    std::vector<std::pair<const documents::AnexoDocumento *, dao::Database *>> en;
    // Kept in a local until the count is done, as the pointers handed to porExportar rely on these
    // handles. Nothing is closed, so this can be asked while the company is in use.
    const auto textos = textosParaOtros();
    for (const auto &[a, base] : textos)
        en.emplace_back(a, base.get());
    return porExportar(en);
}

// Gives Pesetas, Euros or the stored code itself; an empty text means that it could not be read,
// which the run reports as SinMoneda. A stored " usd " comes back as "usd", equals neither origin
// and so makes a new run stop with EnEsaMoneda.
QString MonedaDeLaEmpresa()
{
    if (!data::BaseEmpresas.isSet() || !data::BaseEmpresas->isOpen())
        return QString();
    try {
        const QVariant v = data::BaseEmpresas->Lookup(QStringLiteral("SELECT empmondeda FROM EMP WHERE MENUMEMPRESA = ?"),
                                                      {sesion().EmpresaActiva.trimmed()});
        // An invalid value is no answer at all, unlike a null one, which is a record without a
        // currency and counts as pesetas further down.
        if (!v.isValid())
            return QString();
        // As the company's options read it: nothing stored is pesetas.
        const QString codigo = v.toString().trimmed().toUpper();
        if (v.isNull() || codigo == QLatin1String("PTS"))
            return QStringLiteral("Pesetas");
        return codigo == QLatin1String("EUR") ? QStringLiteral("Euros") : v.toString().trimmed();
    } catch (const dao::Error &) {
        return QString();
    }
}

// The direction must be the one the run was called with, since the result does not carry it. What
// detalle holds depends on the state: a currency, tabs with their counts, or an error.
QString MensajeConversion(const ResultadoConversion &r, bool aEuros)
{
    const QString moneda = destinoDe(aEuros);
    switch (r.estado) {
    case EstadoConversion::Hecha:
        return QStringLiteral("TorVex ha terminado la conversión: los importes de la empresa están en %1, su moneda "
                              "desde ahora.")
            .arg(moneda);
    case EstadoConversion::SinEmpresa:
        return QStringLiteral("No hay ninguna empresa abierta: no se ha convertido nada.");
    case EstadoConversion::EnEsaMoneda:
        return QStringLiteral("La moneda de esta empresa es %1, no %2: sus importes no se convierten a %3. No se ha "
                              "convertido nada.")
            .arg(r.detalle, origenDe(aEuros), moneda);
    case EstadoConversion::PorExportar:
        if (r.porExportar == 1)
            return QStringLiteral("Hay 1 línea esperando la exportación contable (%1), anotada en %2: expórtela antes de "
                                  "convertir, en Utilidades → Importación/Exportación → Fichero contable externo, para "
                                  "que la contabilidad externa la reciba en la moneda en que se anotó. No se ha "
                                  "convertido nada.")
                .arg(r.detalle, origenDe(aEuros));
        // The count is filled in first, then the other two in a single call, so a percent sign
        // inside the detail is not taken for a place to fill.
        return QStringLiteral("Hay %1 líneas esperando la exportación contable (%2), anotadas en %3: expórtelas antes de "
                              "convertir, en Utilidades → Importación/Exportación → Fichero contable externo, para que "
                              "la contabilidad externa las reciba en la moneda en que se anotaron. No se ha convertido "
                              "nada.")
            .arg(r.porExportar)
            .arg(r.detalle, origenDe(aEuros));
    case EstadoConversion::SinMoneda:
        return QStringLiteral("No se ha podido leer la moneda de esta empresa en su ficha: no se ha convertido nada.");
    case EstadoConversion::YaConvertida:
        return QStringLiteral("Los datos de esta empresa ya se convirtieron a %1. La conversión no se ha repetido.").arg(moneda);
    case EstadoConversion::Pendiente:
        // The unfinished run goes the opposite way to the one asked for, so its target is this
        // run's origin: asking for euros names pesetas as the conversion to complete.
        return QStringLiteral("Hay una conversión a %1 sin terminar. Repítala para completarla antes de convertir a %2.")
            .arg(aEuros ? QStringLiteral("Pesetas") : QStringLiteral("Euros"), moneda);
    case EstadoConversion::EnUso:
        return QStringLiteral("La empresa está abierta en otro puesto. Ciérrela en todos los puestos y repita la "
                              "conversión: no se ha convertido nada.");
    case EstadoConversion::CopiaFallida:
        return QStringLiteral("No se ha podido hacer la copia de seguridad (%1). No se ha convertido nada.").arg(r.detalle);
    case EstadoConversion::Fallida:
        break;
    }
    return QStringLiteral("La conversión se ha detenido en %1. Los ficheros ya convertidos lo están y la empresa no se "
                          "abre hasta que la conversión termine: repítala para completar el resto, o abra de nuevo la "
                          "empresa y TorVex la terminará antes de nada.").arg(r.detalle);
}

// Registers what finishes a conversion cut short when its company is opened. The function answers
// with an empty text when the run was completed, or with the message explaining why the company
// stays closed.
void InstalaTerminacionConversion()
{
    data::FijaTerminaHerramientas([](const data::HerramientaCortada &h) {
        const QString cortada =
            QStringLiteral("La conversión de los importes de esta empresa a %1 quedó sin terminar. ").arg(destinoDe(h.aEuros));
        // Runs in the direction of the interrupted run, so its marks are resumed and not refused.
        // No backup is asked for: a copy made now would include files already converted and would
        // replace the one made before.
        const ResultadoConversion r = ConvierteEmpresa(h.aEuros, false);
        if (r.estado != EstadoConversion::Hecha)
            return cortada + MensajeConversion(r, h.aEuros) + QStringLiteral(" No se ha abierto la empresa.");
        ui::dialogos().MsgBox(cortada + MensajeConversion(r, h.aEuros), ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("TorVex.- Conversor automático de Monedas"));
        return QString();
    });
}

} // namespace torvex::tools
