/*
 * Loads, saves and deletes a customer with its delivery addresses, banks, periodic items, own
 * prices and phones, and looks after its entry in the chart of accounts. The main row goes through
 * one shared TablaMaestra; the lists are read with SQL and written through the recordsets kept in
 * data. Saving and whole deletion each run in one UnitOfWork, and leaving before its commit
 * discards what was written. Permission is asked of the options store at each change, and codes
 * are trimmed before they serve as keys, so reading, writing and deleting meet on the same rows.
 */
#include "masters/clientes/FichaCliente.h"

#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/Filas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Telefonos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/Codigos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"
#include "platform/registry/Registro.h"
#include "session/busqueda/TraduccionSql.h"
#include "session/opciones/OpcionesPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace torvex::masters {

namespace {

const QString kIndice = QStringLiteral("CliCodigoIndice");
// A periodic item stored without a due date carries this one.
const QString kSinVencimiento = QStringLiteral("01/01/100");

// Takes the column names from the first table of the customer schema. The key is left out because
// Tabla() hands it to TablaMaestra separately.
QStringList camposCliente()
{
    QStringList campos;
    for (const data::CampoEsquema &c : data::EsquemaClientes().front().campos)
        if (c.nombre != QLatin1String("CliCodigo"))
            campos << c.nombre;
    return campos;
}

// Null and blank columns both come out as empty text, so the code that reads the lists need not
// tell them apart.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A stored text read as a number the way the window's old files have it
// (leading blanks skipped, then digits); 0 when it starts with none.
int enteroDeTexto(const QString &t)
{
    int n = 0;
    for (QChar c : t.trimmed()) {
        // Reading stops at the first character that is not a digit: "12 A" gives 12, "1,5" gives 1
        // and "-3" gives 0.
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Shared by the deletions of a single row. It asks for the permission to modify, not the one to
// delete customers, and tests it first, so a lock returns false with the table untouched.
bool borraFila(dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave)
{
    return FichaCliente::PuedeModificar() && data::BorraFila(rs, indice, clave);
}

// Hands over each row while the snapshot is open, so fila has to copy what it keeps. A dao::Error
// passes through to the caller, and the rows delivered before it stay delivered.
template <class F>
void recorre(const dao::DatabaseRef &base, const QString &sql, const dao::Params &p, F &&fila)
{
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext())
        fila(*rs);
    rs->Close();
}

// The options store holds the locks; one that is there but cannot be read
// may hold a "No", so it locks.
bool almacenOpcionesLegible()
{
    const QString fichero = RegistryStore().fileOf(Hive::CurrentUser);
    // No file means no lock has been stored, which counts as readable.
    if (!QFileInfo::exists(fichero))
        return true;
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The content is not looked at, just whether it parses. An empty or cut-off file does not, so
    // it locks.
    QJsonParseError error;
    QJsonDocument::fromJson(f.readAll(), &error);
    return error.error == QJsonParseError::NoError;
}

// Answers from the store as it is at the moment of the call. An unreadable store or a value of an
// unsupported type denies; otherwise BloqueoPermite decides, also when the key cannot be opened.
bool permite(const QString &opcion)
{
    if (!almacenOpcionesLegible())
        return false;
    const RegistryKey clave = RegistryKey::open(Hive::CurrentUser, opciones::ClaveApariencia);
    if (clave.isOpen()) {
        QVariant valor;
        if (LeeValorRegistro(clave, opcion, valor) == RegUnsupportedType)
            return false;
    }
    return opciones::BloqueoPermite(opcion);
}

// Canonical paths resolve links and relative parts, so two spellings of the same file compare
// equal. The handle is tested first because its name is asked for afterwards.
bool mismoFichero(const QString &a, const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen() && QFileInfo(a).canonicalFilePath() == QFileInfo(b->name()).canonicalFilePath();
}

// How many rows a count query finds in every fiscal year's file of a kind
// ("Facturas2026.MDB") of the company folder; the year's open file is read
// through its handle, the others on a connection of their own. Nothing when
// one of them cannot be read.
struct UsoPorEjercicio {
    // Start of the file name, before the year. It goes into a regular expression unescaped, so it
    // has to be plain letters.
    QString palabra;
    // Address of the shared handle, so the handle is looked at when the files are searched, not
    // copied when the list is built.
    const dao::DatabaseRef *abierta;
    // Must take the customer code as its one parameter and return the count in the first column.
    QString sql;
    QString que; // "facturas"
};

// Returns the first reason found, going through the files by name, or empty text when no year
// holds a document of the customer.
QString usoEnEjercicios(const UsoPorEjercicio &u, const QString &codigo)
{
    // With "Facturas", the file "FACTURAS2026.MDB" matches and gives 2026, while
    // "Facturas2026_b.mdb" does not, because the pattern covers the whole name.
    const QRegularExpression nombre(QStringLiteral("^%1(\\d{4})\\.mdb$").arg(u.palabra),
                                    QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList ficheros = QDir(sesion().CarpetaEmpresa).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &f : ficheros) {
        const auto m = nombre.match(f.fileName());
        if (!m.hasMatch())
            continue;
        // Stays empty when either way of reading throws. The test after the handler then reports
        // the year as unreadable, so a failed read is not mistaken for a count of zero.
        std::optional<qint64> n;
        try {
            if (mismoFichero(f.absoluteFilePath(), *u.abierta)) {
                // A COUNT query returns one row even when nothing matches, so the value is read
                // without testing for the end.
                n = (*u.abierta)->OpenRecordset(u.sql, dao::RecordsetType::Snapshot, {codigo})->value(0).toLongLong();
            } else {
                dao::Workspace espacio(1);
                dao::DatabaseRef db = espacio.OpenDatabase(f.absoluteFilePath(), dao::OpenMode::ReadOnly);
                n = db->OpenRecordset(u.sql, dao::RecordsetType::Snapshot, {codigo})->value(0).toLongLong();
                db->Close();
            }
        } catch (const dao::Error &) {
        }
        if (!n)
            return QStringLiteral("no se han podido leer las %1 del ejercicio %2").arg(u.que, m.captured(1));
        if (*n > 0)
            return QStringLiteral("tiene %1 en el ejercicio %2").arg(u.que, m.captured(1));
    }
    return QString();
}

// Any run of zeros counts as no account: "0" and "0000" give empty text, while "0430" comes back
// unchanged.
QString sinCuenta(const QString &numero)
{
    // A customer saved without an account stores 0, which names none.
    const QString n = numero.trimmed();
    bool esCero = !n.isEmpty();
    for (QChar c : n)
        esCero = esCero && c == u'0';
    return esCero ? QString() : n;
}

// The databases that Graba and Borra put under one unit of work. The customer and phone ones are
// required; the other two join when they are open. Changes made in a database missing from this
// list would not be undone with the rest.
std::vector<dao::DatabaseRef> basesDeLaFicha()
{
    std::vector<dao::DatabaseRef> bases{data::BaseClientes, data::BaseTelefonos};
    for (const dao::DatabaseRef &b : {data::BasePlanContable, data::BaseExportTxt})
        if (b.isSet() && b->isOpen())
            bases.push_back(b);
    return bases;
}

} // namespace

// Built on the first call and shared from then on, so its recordset has a single current row for
// the whole class: a search made by one method moves it for the others.
const TablaMaestra &FichaCliente::Tabla()
{
    static const TablaMaestra t(&data::RsClientesTabla, kIndice, QStringLiteral("CliCodigo"), camposCliente());
    return t;
}

bool FichaCliente::PuedeModificar() { return permite(QStringLiteral("ModiCliente")); }

bool FichaCliente::PuedeBorrar() { return permite(QStringLiteral("BorraCliente")); }

// Gives nothing for a blank code or when the main row is not obtained. Once there is a main row
// the customer is returned whatever happens to the lists, so an empty list can mean no rows or a
// failed read.
std::optional<Cliente> FichaCliente::Lee(const QString &codigo)
{
    const QString clave = codigo.trimmed();
    if (clave.isEmpty())
        return std::nullopt;
    const std::optional<TablaMaestra::Registro> r = Tabla().Lee(clave);
    if (!r)
        return std::nullopt;
    Cliente c;
    c.codigo = r->value(QStringLiteral("CliCodigo")).toString();
    c.campos = *r;
    // Each list is read on its own: one that cannot be read leaves the others.
    try {
        recorre(data::BaseClientes,
                QStringLiteral("SELECT * FROM CLIDIRENVIOS WHERE CLIENVICODIGO = ? ORDER BY CLIENVIDIRECCION"), {clave},
                [&](dao::Recordset &rs) {
                    // The values fill DireccionCliente by position and must follow the order of
                    // its fields. The default mark is stored as text: what reads as 1 is true, and
                    // blank, null or another number is false.
                    c.direcciones.append({texto(rs.value("CLIENVIDIRECCION")), texto(rs.value("CLIENVICPOSTAL")),
                                          texto(rs.value("CLIENVILOCALIDAD")), texto(rs.value("CLIENVIPORTES")),
                                          texto(rs.value("CLIENVITRANSPORTISTA")),
                                          enteroDeTexto(texto(rs.value("CLIENVIACTIVA"))) == 1,
                                          texto(rs.value("CLIENVINOMCOMERCIAL"))});
                });
    } catch (const dao::Error &) {
    }
    try {
        recorre(data::BaseClientes,
                QStringLiteral("SELECT * FROM CLIBANCOSDISP WHERE CLIBANCOSCODIGO = ? ORDER BY CLIBANCOSCUENTA"),
                {clave}, [&](dao::Recordset &rs) {
                    // Null is kept apart from 0 here, so that Graba can leave the column alone
                    // when there is no value.
                    const QVariant contable = rs.value("CLIBANCOSCONTABLE");
                    c.bancos.append({texto(rs.value("CLIBANCOSBANCO")), texto(rs.value("CLIBANCOSENTIDAD")),
                                     texto(rs.value("CLIBANCOSSUCURSAL")), texto(rs.value("CLIBANCOSDIGITO")),
                                     texto(rs.value("CLIBANCOSCUENTA")),
                                     contable.isNull() ? std::nullopt : std::optional<double>(contable.toDouble()),
                                     enteroDeTexto(texto(rs.value("CLIBANCOSACTIVA"))) == 1});
                });
    } catch (const dao::Error &) {
    }
    try {
        recorre(data::BaseClientes,
                QStringLiteral("SELECT * FROM clientescyctabla WHERE clientescyccliente = ? ORDER BY clientescylineas"),
                {clave}, [&](dao::Recordset &rs) {
                    ConceptoPeriodico p;
                    // The column holds a double. Graba and BorraConcepto convert the line back to
                    // double when they search by it.
                    p.linea = int(rs.value("clientescylineas").toDouble());
                    p.articulo = texto(rs.value("clientescycarticulo"));
                    p.descripcion = texto(rs.value("clientescycdescrip"));
                    p.fechaInicio = texto(rs.value("clientescycfecinic"));
                    p.fechaVencimiento = texto(rs.value("clientescycfecvcto"));
                    // The marker becomes empty text on loading and Graba puts it back for an empty
                    // date, so it does not reach the window and the stored row keeps its form.
                    if (p.fechaVencimiento == kSinVencimiento)
                        p.fechaVencimiento.clear();
                    p.fechaBaja = texto(rs.value("clientescycfecbaja"));
                    p.tipo = texto(rs.value("clientescycT"));
                    p.periodo = texto(rs.value("clientescycPE"));
                    p.mes = texto(rs.value("clientescycEM"));
                    // A null column reads as 0, so a loaded item has a value in both optionals and
                    // a later save writes them.
                    p.unidades = rs.value("clientescycunidades").toDouble();
                    p.precio = rs.value("clientescycprecio").toDouble();
                    p.claseIva = enteroDeTexto(texto(rs.value("clientescycIM")));
                    p.claseRetencion = enteroDeTexto(texto(rs.value("clientescycRE")));
                    p.causaBaja = texto(rs.value("clientescyccausa"));
                    p.numeroSerie = texto(rs.value("clientescynumserie"));
                    c.conceptos.append(p);
                });
    } catch (const dao::Error &) {
    }
    try {
        recorre(data::BaseClientes,
                QStringLiteral("SELECT * FROM TarifasCliente WHERE TariCodCliente = ? ORDER BY TariCodArticul"),
                {clave}, [&](dao::Recordset &rs) {
                    TarifaCliente t{texto(rs.value("TariCodArticul")), texto(rs.value("TariDesArticul")), {}};
                    // TariTar1 to TariTar5 go to positions 0 to 4; Graba applies the same shift
                    // when writing.
                    for (int i = 0; i < 5; ++i)
                        t.precios[size_t(i)] = rs.value(QStringLiteral("TariTar%1").arg(i + 1)).toDouble();
                    c.tarifas.append(t);
                });
    } catch (const dao::Error &) {
    }
    try {
        // Phones are keyed by company as well as customer. Without the company, the phones of
        // another company's customer with the same code would appear here.
        recorre(data::BaseTelefonos,
                QStringLiteral(
                    "SELECT * FROM TELEFON WHERE TELECODIGOEMPRESA = ? AND TELECODIGO = ? ORDER BY TELETELEFONO"),
                {sesion().EmpresaActiva.trimmed(), clave}, [&](dao::Recordset &rs) {
                    c.telefonos.append({texto(rs.value("TELETELEFONO")), texto(rs.value("TELEEXTENSION")),
                                        texto(rs.value("TELEFAX")), texto(rs.value("TELECONTACTO"))});
                });
    } catch (const dao::Error &) {
    }
    return c;
}

// Returns the message to show, or nothing once saved; a blank code also returns nothing, with no
// write. List rows are edited or added, never removed: a row missing from the lists in c stays in
// the table until one of the single-row deletions takes it away.
std::optional<QString> FichaCliente::Graba(const Cliente &c, const CuentaCliente &cuenta, bool nuevo)
{
    const QString clave = c.codigo.trimmed();
    if (clave.isEmpty())
        return std::nullopt;
    if (!PuedeModificar())
        return QStringLiteral("Las opciones del programa no permiten modificar clientes: no se ha grabado nada.");
    const QString empresa = sesion().EmpresaActiva.trimmed();
    try {
        // Declared inside the try, so it is destroyed before the handler runs. Both the early
        // return below and the duplicate check in the handler count on that.
        dao::UnitOfWork u(basesDeLaFicha());
        TablaMaestra::Registro r = c.campos;
        // Replaces any code the field map carries, so the main row and its lists share the same
        // trimmed key.
        r.insert(QStringLiteral("CliCodigo"), clave);
        Tabla().Graba(r, nuevo);

        dao::RecordsetRef &dir = data::RsCLIDIRENVIOS;
        for (const DireccionCliente &d : c.direcciones) {
            const QString k = d.direccion.trimmed();
            // The address is the second part of the key, so a blank one cannot name a row and is
            // passed over without a message. The other lists do the same with their own key.
            if (k.isEmpty())
                continue;
            // The key columns are set inside the callback too, because a row being added starts
            // without them.
            data::EditaOAnadeFila(dir, QStringLiteral("CLIEVNIOSINDICE"), {clave, k}, [&] {
                dir->setValue("CLIENVICODIGO", clave);
                dir->setValue("CLIENVIDIRECCION", k);
                dir->setValue("CLIENVICPOSTAL", d.cpostal);
                dir->setValue("CLIENVILOCALIDAD", d.localidad);
                dir->setValue("CLIENVIPORTES", d.portes.trimmed());
                dir->setValue("CLIENVITRANSPORTISTA", d.transportista);
                dir->setValue("CLIENVIACTIVA", d.predeterminada ? "1" : "0");
                // Trimmed before it is cut, so leading blanks do not use up the 35 characters.
                dir->setValue("CLIENVINOMCOMERCIAL", d.nombreComercial.trimmed().left(35));
            });
        }
        dao::RecordsetRef &ban = data::RsCLIBANCOSDISP;
        for (const BancoCliente &b : c.bancos) {
            const QString k = b.cuenta.trimmed();
            if (k.isEmpty())
                continue;
            data::EditaOAnadeFila(ban, QStringLiteral("CLIBANCOSINDICE"), {clave, k}, [&] {
                ban->setValue("CLIBANCOSCODIGO", clave);
                ban->setValue("CLIBANCOSBANCO", b.banco);
                ban->setValue("CLIBANCOSENTIDAD", b.entidad);
                ban->setValue("CLIBANCOSSUCURSAL", b.sucursal);
                ban->setValue("CLIBANCOSDIGITO", b.digito.trimmed());
                ban->setValue("CLIBANCOSCUENTA", k);
                // Without a value the column is not touched, and an edited row keeps what it had.
                if (b.contable)
                    ban->setValue("CLIBANCOSCONTABLE", *b.contable);
                ban->setValue("CLIBANCOSACTIVA", b.predeterminada ? "1" : "0");
            });
        }
        dao::RecordsetRef &cyc = data::RsclientescycTabla;
        for (const ConceptoPeriodico &p : c.conceptos) {
            const QString k = p.articulo.trimmed();
            // Lines are numbered from 1, so 0 or less marks an item without a place in the key.
            if (k.isEmpty() || p.linea < 1)
                continue;
            data::EditaOAnadeFila(cyc, QStringLiteral("clientescyccodigoindice"), {k, clave, double(p.linea)}, [&] {
                cyc->setValue("clientescyccliente", clave);
                cyc->setValue("clientescycarticulo", k);
                cyc->setValue("clientescylineas", double(p.linea));
                cyc->setValue("clientescycdescrip", p.descripcion);
                cyc->setValue("clientescycfecinic", p.fechaInicio);
                const QString vence = p.fechaVencimiento.trimmed();
                cyc->setValue("clientescycfecvcto", vence.isEmpty() ? kSinVencimiento : vence);
                cyc->setValue("clientescycfecbaja", p.fechaBaja);
                // Trimming has to come before the cut: " V" cut first would be stored as a blank.
                cyc->setValue("clientescycT", p.tipo.trimmed().left(1));
                cyc->setValue("clientescycPE", p.periodo.trimmed().left(2));
                cyc->setValue("clientescycEM", p.mes.trimmed().left(2));
                // As with the bank's contable, an empty optional leaves the stored value in place.
                if (p.unidades)
                    cyc->setValue("clientescycunidades", *p.unidades);
                if (p.precio)
                    cyc->setValue("clientescycprecio", *p.precio);
                cyc->setValue("clientescycIM", QString::number(p.claseIva));
                cyc->setValue("clientescycRE", QString::number(p.claseRetencion));
                cyc->setValue("clientescyccausa", p.causaBaja);
                cyc->setValue("clientescynumserie", p.numeroSerie);
            });
        }
        dao::RecordsetRef &tel = data::RsTELEFON;
        for (const TelefonoCliente &t : c.telefonos) {
            const QString k = t.telefono.trimmed();
            if (k.isEmpty())
                continue;
            // The company goes first in this key, and is trimmed as in Lee, so the rows written
            // here are the ones read back.
            data::EditaOAnadeFila(tel, QStringLiteral("TELEINDICE"), {empresa, clave, k}, [&] {
                tel->setValue("TELECODIGOEMPRESA", empresa);
                tel->setValue("TELECODIGO", clave);
                tel->setValue("TELETELEFONO", k);
                tel->setValue("TELEEXTENSION", t.extension);
                tel->setValue("TELEFAX", t.tipo);
                tel->setValue("TELECONTACTO", t.contacto.trimmed());
            });
        }
        dao::RecordsetRef &tar = data::RsTarifasCliente;
        for (const TarifaCliente &t : c.tarifas) {
            const QString k = t.articulo.trimmed();
            if (k.isEmpty())
                continue;
            data::EditaOAnadeFila(tar, QStringLiteral("TariIndice"), {clave, k}, [&] {
                tar->setValue("TariCodCliente", clave);
                tar->setValue("TariCodArticul", k);
                tar->setValue("TariDesArticul", t.descripcion.trimmed());
                for (int i = 0; i < 5; ++i)
                    tar->setValue(QStringLiteral("TariTar%1").arg(i + 1), t.precios[size_t(i)]);
            });
        }

        // A blank or all-zero number skips this step, and the customer is saved with the chart of
        // accounts left alone.
        if (const QString numero = sinCuenta(cuenta.numero); !numero.isEmpty()) {
            // This is a shared object that still holds the previous account. A field not
            // overwritten here would carry over into this customer's account, which is why the
            // phone and fax are cleared.
            data::CuentaEnCurso &cc = data::cuentaEnCurso();
            cc.NumCuenta = numero;
            cc.Titulo = cuenta.titulo.left(35);
            cc.Domicilio = cuenta.domicilio.left(35);
            cc.CP = cuenta.cp.left(5);
            cc.Localidad = cuenta.localidad.left(35);
            cc.NIF = cuenta.nif.left(10);
            // This window has no phone or fax for the account.
            cc.Telefono.clear();
            cc.Fax.clear();
            // Returning before the commit also drops the customer and list rows written above, as
            // the message tells the user.
            if (!data::EscribeCuentaPlan(cc))
                return QStringLiteral("No se ha podido crear la cuenta %1 en el plan contable: no se ha grabado nada.")
                    .arg(numero);
        }
        u.commit();
    } catch (const dao::Error &e) {
        // The unit has already been undone here, so a code that exists now belongs to a row saved
        // from elsewhere, not to the one just tried. A duplicate key while editing, or in a list
        // of a customer that is not stored, falls through to the general message.
        if (e.number() == dao::err::DuplicateKey && nuevo && Tabla().Existe(clave))
            return QStringLiteral("El código %1 ya existe: otro puesto lo ha grabado mientras tanto. Compruebe el "
                                  "código antes de grabar.")
                .arg(clave);
        return QStringLiteral("No se ha podido grabar el cliente: ") + e.description();
    }
    return std::nullopt;
}

// Returns the first reason to keep the customer, or empty text when there is none. It is the end
// of a sentence without its full stop, since Borra adds both: "tiene facturas en el ejercicio
// 2026" follows "El cliente no se puede eliminar: ". Documents or receipts that cannot be read
// count as a reason too.
QString FichaCliente::MotivoParaConservar(const QString &codigo)
{
    const QString clave = codigo.trimmed();
    const UsoPorEjercicio documentos[] = {
        {QStringLiteral("Presupuestos"), &data::BasePresupuestos,
         QStringLiteral("SELECT COUNT(*) FROM PresupuestoTabla WHERE PRECOMNumcli = ?"),
         QStringLiteral("presupuestos")},
        {QStringLiteral("Pedidos"), &data::BasePedidos,
         QStringLiteral("SELECT COUNT(*) FROM PedidosTabla WHERE PEDIDOSNumcli = ?"), QStringLiteral("pedidos")},
        {QStringLiteral("Albaranes"), &data::BaseAlbaranes,
         QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla WHERE ALBARANNumcli = ?"), QStringLiteral("albaranes")},
        {QStringLiteral("Facturas"), &data::BaseFacturas,
         QStringLiteral("SELECT COUNT(*) FROM FacturaTabla WHERE FACTURANumcli = ?"), QStringLiteral("facturas")},
    };
    // The first kind with a reason ends the search, so the files of later kinds are not opened.
    for (const UsoPorEjercicio &u : documentos)
        if (QString motivo = usoEnEjercicios(u, clave); !motivo.isEmpty())
            return motivo;
    try {
        // Receipts are looked up through this one handle, not year by year. When it is not open
        // their absence cannot be proved, so the customer is kept.
        if (!data::BaseRecibosCartera.isSet() || !data::BaseRecibosCartera->isOpen())
            return QStringLiteral("no se han podido leer sus recibos");
        const qint64 n = data::BaseRecibosCartera
                             ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ACUCARTERATABLA WHERE "
                                                            "ACUCARTERACODIGOCLIENTE = ?"),
                                             dao::RecordsetType::Snapshot, {clave})
                             ->value(0)
                             .toLongLong();
        if (n > 0)
            return QStringLiteral("tiene recibos en cartera");
    } catch (const dao::Error &) {
        return QStringLiteral("no se han podido leer sus recibos");
    }
    const std::optional<TablaMaestra::Registro> r = Tabla().Lee(clave);
    if (r) {
        // The account is stored as a number. Format 'f' without decimals writes 4300000012 in
        // full, where the default format would give "4.3e+09"; a stored 0 becomes "0" and then no
        // account.
        const QString cuenta = sinCuenta(QString::number(r->value(QStringLiteral("CliPGC")).toDouble(), 'f', 0));
        if (!cuenta.isEmpty())
            if (QString motivo = data::CuentaConApuntes(cuenta); !motivo.isEmpty())
                return QStringLiteral("su cuenta %1 ").arg(cuenta) + motivo;
    }
    return QString();
}

// Tests the code, the permission and the uses before opening the unit, since the search through
// the years can be long. The motivo pointer may be null; it is filled for each Conservado result
// and left as it was for NoExiste and Borrado.
BorradoCliente FichaCliente::Borra(const QString &codigo, QString *motivo)
{
    const auto di = [motivo](const QString &m) {
        if (motivo)
            *motivo = m;
    };
    const QString clave = codigo.trimmed();
    if (clave.isEmpty() || !Tabla().Existe(clave))
        return BorradoCliente::NoExiste;
    if (!PuedeBorrar()) {
        di(QStringLiteral("Las opciones del programa no permiten eliminar clientes."));
        return BorradoCliente::Conservado;
    }
    if (const QString m = MotivoParaConservar(clave); !m.isEmpty()) {
        di(QStringLiteral("El cliente no se puede eliminar: ") + m + QStringLiteral("."));
        return BorradoCliente::Conservado;
    }
    try {
        dao::UnitOfWork u(basesDeLaFicha());
        // Asked again inside the unit, because the customer may have been deleted elsewhere while
        // the documents were searched.
        if (!Tabla().Existe(clave))
            return BorradoCliente::NoExiste;
        // Reads the row that Existe has just found, and does so before the deletion, after which
        // the account number could no longer be read from it.
        const QString cuenta =
            sinCuenta(QString::number(Tabla().Recordset()->value(QStringLiteral("CliPGC")).toDouble(), 'f', 0));
        Tabla().Borra(clave);
        data::BaseClientes->Execute(QStringLiteral("DELETE FROM CLIDIRENVIOS WHERE CLIENVICODIGO = ?"), {clave});
        data::BaseClientes->Execute(QStringLiteral("DELETE FROM CLIBANCOSDISP WHERE CLIBANCOSCODIGO = ?"), {clave});
        data::BaseClientes->Execute(QStringLiteral("DELETE FROM clientescyctabla WHERE clientescyccliente = ?"),
                                    {clave});
        // Own prices left behind would come back with a new customer of the code.
        data::BaseClientes->Execute(QStringLiteral("DELETE FROM TarifasCliente WHERE TariCodCliente = ?"), {clave});
        // Nor the shop's mark: its data would overwrite a new customer of the code.
        if (data::BaseClientes->TableDefs().contains(QStringLiteral("CLIENTESTIENDA")))
            data::BaseClientes->Execute(QStringLiteral("DELETE FROM CLIENTESTIENDA WHERE CLITIENDACODIGO = ?"), {clave});
        // The company is part of the condition so that customers with the same code in other
        // companies keep their phones.
        data::BaseTelefonos->Execute(
            QStringLiteral("DELETE FROM TELEFON WHERE TELECODIGOEMPRESA = ? AND TELECODIGO = ?"),
            {sesion().EmpresaActiva.trimmed(), clave});
        // The account goes with its last user only.
        if (!cuenta.isEmpty() && data::CuentaEnUso(cuenta).isEmpty()) {
            // The customer's row is already deleted at this point, so the customer does not count
            // as a user of its own account in the test above.
            data::CuentaEnCurso cc;
            cc.NumCuenta = cuenta;
            // Fallo alone stops the operation. Returning without a commit brings back the customer
            // and its lists; with any other result the deletion goes on.
            if (data::BorraCuentaPlan(cc) == data::BorradoCuenta::Fallo) {
                di(QStringLiteral("No se ha podido eliminar la cuenta %1 del plan contable: el cliente no se ha "
                                  "eliminado.")
                       .arg(cuenta));
                return BorradoCliente::Conservado;
            }
        }
        u.commit();
    } catch (const dao::Error &e) {
        di(QStringLiteral("No se ha podido eliminar el cliente: ") + e.description());
        return BorradoCliente::Conservado;
    }
    return BorradoCliente::Borrado;
}

// Like the four deletions after it, this opens no unit of its own and does not wait for Graba. A
// blank second key is refused, matching Graba, which stores no such row.
bool FichaCliente::BorraDireccion(const QString &codigo, const QString &direccion)
{
    if (direccion.trimmed().isEmpty())
        return false;
    return borraFila(data::RsCLIDIRENVIOS, QStringLiteral("CLIEVNIOSINDICE"), {codigo.trimmed(), direccion.trimmed()});
}

// The account here is the bank's, second column of the key in CLIBANCOSDISP, not the customer's
// account in the chart.
bool FichaCliente::BorraBanco(const QString &codigo, const QString &cuenta)
{
    if (cuenta.trimmed().isEmpty())
        return false;
    return borraFila(data::RsCLIBANCOSDISP, QStringLiteral("CLIBANCOSINDICE"), {codigo.trimmed(), cuenta.trimmed()});
}

bool FichaCliente::BorraTelefono(const QString &codigo, const QString &telefono)
{
    if (telefono.trimmed().isEmpty())
        return false;
    return borraFila(data::RsTELEFON, QStringLiteral("TELEINDICE"),
                     {sesion().EmpresaActiva.trimmed(), codigo.trimmed(), telefono.trimmed()});
}

bool FichaCliente::BorraConcepto(const QString &codigo, const QString &articulo, int linea)
{
    if (articulo.trimmed().isEmpty())
        return false;
    // Article before customer, the order in which this index is declared to Graba's search as
    // well.
    return borraFila(data::RsclientescycTabla, QStringLiteral("clientescyccodigoindice"),
                     {articulo.trimmed(), codigo.trimmed(), double(linea)});
}

// The five prices of an article share one row, so they go together.
bool FichaCliente::BorraTarifa(const QString &codigo, const QString &articulo)
{
    if (articulo.trimmed().isEmpty())
        return false;
    return borraFila(data::RsTarifasCliente, QStringLiteral("TariIndice"), {codigo.trimmed(), articulo.trimmed()});
}

// Proposes a code without reserving it. Two users can be given the same one; the second to save
// then gets the message for an existing code from Graba. Nothing is returned on a read error.
std::optional<QString> FichaCliente::ProximoCodigo()
{
    try {
        // Val makes the order numeric. Ordered as text, "9" would come after "10" and the last row
        // would not be the highest code.
        auto rs = data::BaseClientes->OpenRecordset(
            session::TraduceConsulta(
                QStringLiteral("SELECT Val([CliCodigo]) AS Expr1 From ClientesTabla ORDER BY Val([CliCodigo]) ")),
            dao::RecordsetType::Snapshot);
        if (rs->recordCount() == 0)
            return QStringLiteral("1");
        rs->MoveLast();
        // Fifteen digits keep ordinary codes plain: 1250 gives "1250". The values -3, 12.5 and
        // 1e15 give "-3", "12.5" and "1e+15", whose other characters send them to the count below.
        const QString mayor = QString::number(rs->value(0).toDouble(), 'g', 15);
        // A negative or fractional highest value gives the count plus one.
        for (QChar c : mayor)
            if (c < u'0' || c > u'9')
                return QString::number(rs->recordCount() + 1);
        // Codes typed without padding can hold the next number already.
        qint64 siguiente = mayor.toLongLong() + 1;
        // With 41 as the highest value the search starts at 42 and moves to 43 if the filled form
        // of 42 is taken. The number is returned without the fill used for the lookup.
        while (Tabla().Existe(RELLENACODIGO(QString::number(siguiente), 10)))
            ++siguiente;
        return QString::number(siguiente);
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// Gives the neighbouring code, empty text when the table is empty or there is nobody further on,
// and nothing on a read error.
std::optional<QString> FichaCliente::Vecino(const QString &codigo, bool siguiente)
{
    try {
        dao::RecordsetRef &rs = Tabla().Recordset();
        // The moves below follow the current index, so it is set first to make the neighbours come
        // in code order.
        rs->setIndex(kIndice);
        if (rs->recordCount() == 0)
            return QString();
        bool desdeElPrimero = codigo.trimmed().isEmpty();
        if (!desdeElPrimero) {
            rs->Seek(QStringLiteral("="), {codigo.trimmed()});
            // A code that is not found is treated like a blank one and leads to the first
            // customer, in either direction. With 10, 20 and 30 stored, going forward from 20
            // gives 30, from 30 gives empty text, and from 25 gives 10.
            desdeElPrimero = rs->noMatch();
        }
        if (desdeElPrimero) {
            rs->MoveFirst();
        } else if (siguiente) {
            rs->MoveNext();
        } else {
            rs->MovePrevious();
        }
        if (rs->eof() || rs->bof())
            return QString();
        return rs->value(QStringLiteral("CliCodigo")).toString().trimmed();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// True for "V" in either case and for "3", blanks around them ignored; an empty type gives false.
// Both marks fit the single character that Graba keeps of the type.
bool FichaCliente::ConceptoDeUnaVez(const QString &tipo)
{
    const QString t = tipo.trimmed();
    return t.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0 || t == QLatin1String("3");
}

} // namespace torvex::masters
