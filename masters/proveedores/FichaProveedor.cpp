/*
 * Reads, stores and deletes a supplier together with its bank, article and family lines, kept in
 * tables of their own under the supplier's code. Storing and deleting each run in one unit of work
 * that can also take in the chart of accounts, so supplier and ledger account change together.
 * EnUso gives the reason a supplier must stay, and the remaining functions propose codes and
 * accounts or step through the supplier table. They share the recordsets and databases of the data
 * namespace, so a call can move the current row that other code sees.
 */
#include "masters/proveedores/FichaProveedor.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/companias/ExportTxt.h"
#include "data/contabilidad/CuentasPlan.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Codigos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"
#include "platform/registry/Registro.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "session/opciones/OpcionesPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace torvex::masters {

namespace {

using data::RsPROVBANCOSDISP;
using data::RsPROVFAMICLI;
using data::Rsprovarticli;

// Width ProximoCodigo asks ProponeCodigo for; the filling zeros come off again before the code is
// returned.
constexpr int AnchoCodigo = 10;

// The lines of one supplier in key order; the code must match exactly, letter
// case included, as the lines are matched when they are read one by one.
void leeLineas(const QString &sql, const QString &codigo, const std::function<void(dao::Recordset &)> &fila)
{
    // The query must select the supplier's code as its first column, because the exact comparison
    // reads column 0. The callback gets the recordset standing on the matching row and must not
    // move it.
    dao::RecordsetRef rs = data::BaseProveedores->OpenRecordset(sql, dao::RecordsetType::Snapshot, {codigo});
    for (; !rs->eof(); rs->MoveNext())
        if (rs->value(0).toString() == codigo)
            fila(*rs.get());
    rs->Close();
}

// Keeps an absent number apart from zero, so a line with no price is not read as one with a price
// of 0.
std::optional<double> numero(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// Columns go by position, so the indexes used in Lee follow the order of its SELECT lists.
QString texto(const dao::Recordset &rs, int i)
{
    return rs.value(i).toString().trimmed();
}

// A blank line key is refused before the table is touched. Both parts of the key are trimmed
// because Graba stores them trimmed.
bool borraLinea(dao::RecordsetRef &rs, const QString &indice, const QString &codigo, const QString &clave)
{
    if (clave.trimmed().isEmpty())
        return false;
    return data::BorraFila(rs, indice, {codigo.trimmed(), clave.trimmed()});
}

// Rows of a count query over one file; nothing when it cannot be read.
std::optional<qint64> cuenta(dao::Database &base, const QString &sql, const dao::Params &p)
{
    try {
        // No end-of-file test is needed: a COUNT query gives one row even when nothing matches.
        dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        const qint64 n = rs->value(0).toLongLong();
        rs->Close();
        return n;
    } catch (const dao::Error &) {
        // Not the same as zero: EnUso takes a missing count as a reason to keep the supplier.
        return std::nullopt;
    }
}

// The purchase documents of every fiscal year of the company that name the
// supplier.
QString documentosDeCompra(const QString &codigo)
{
    // One kind of purchase document: where its rows are, the field holding the supplier's code,
    // and the plural name that goes into the message.
    struct Clase {
        const char *fichero, *tabla, *campo, *nombre;
        const dao::DatabaseRef *abierta;
    };
    const Clase clases[] = {
        {"ComprasPedidos", "ComprasPedidosTabla", "ComprasPedidosNumcli", "pedidos de compra",
         &data::BaseComprasPedidos},
        {"ComprasAlbaranes", "ComprasAlbaranesTabla", "COMPRASALBARANNumcli", "albaranes de compra",
         &data::BaseComprasAlbaranes},
        {"ComprasFacturas", "ComprasFacturaTabla", "ComprasFacturaNumcli", "facturas de compra",
         &data::BaseComprasFacturas},
    };
    for (const Clase &c : clases) {
        // Table and field names are put into the SQL text because a parameter can only stand for a
        // value; the supplier's code does go as a parameter.
        const auto r = data::PrimerRecuentoAnual(QString::fromLatin1(c.fichero), *c.abierta,
                                                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                                     .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.campo)),
                                                 {codigo});
        // Three outcomes: no result passes on to the next kind of document, a result without a row
        // count means that year could not be read, and a result with one means the supplier is
        // named there. The last two both stop the search and return a text, such as "tiene
        // facturas de compra en el ejercicio 2023".
        if (!r)
            continue;
        if (!r->filas)
            return QStringLiteral("no se han podido leer sus %1 del ejercicio %2")
                .arg(QString::fromLatin1(c.nombre), r->ejercicio);
        return QStringLiteral("tiene %1 en el ejercicio %2").arg(QString::fromLatin1(c.nombre), r->ejercicio);
    }
    return QString();
}

} // namespace

const QStringList &FichaProveedor::Campos()
{
    // Built from the schema on the first call and kept, so a field added to the first table of the
    // schema is read and stored without a change here.
    static const QStringList campos = [] {
        QStringList c;
        for (const data::CampoEsquema &campo : data::EsquemaProveedores()[0].campos)
            c << campo.nombre;
        return c;
    }();
    return campos;
}

const TablaMaestra &FichaProveedor::Tabla()
{
    // The key is passed on its own, so mid(1) leaves the first field out of the rest. This relies
    // on ProvCodigo staying first in the schema.
    static const TablaMaestra t(&data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"),
                                QStringLiteral("ProvCodigo"), Campos().mid(1));
    return t;
}

std::optional<Proveedor> FichaProveedor::Lee(const QString &codigo)
{
    const auto r = Tabla().Lee(codigo);
    if (!r)
        return std::nullopt;
    Proveedor p;
    p.campos = *r;
    // The code as the record holds it, not as the caller gave it: leeLineas drops lines whose code
    // differs even in letter case.
    const QString clave = r->value(QStringLiteral("ProvCodigo")).toString();
    try {
        leeLineas(QStringLiteral("SELECT PROVBANCOSCODIGO, PROVBANCOSBANCO, PROVBANCOSENTIDAD, PROVBANCOSSUCURSAL, "
                                 "PROVBANCOSDIGITO, PROVBANCOSCUENTA, PROVBANCOSCONTABLE FROM PROVBANCOSDISP "
                                 "WHERE PROVBANCOSCODIGO = ? ORDER BY PROVBANCOSCUENTA"),
                  clave, [&](dao::Recordset &rs) {
                      // Values are in the member order of the bank line, which is also the column
                      // order after the code; changing one means changing the other.
                      p.bancos.append({texto(rs, 1), texto(rs, 2), texto(rs, 3), texto(rs, 4), texto(rs, 5),
                                       numero(rs.value(6))});
                  });
        leeLineas(QStringLiteral("SELECT provarticodigo, provartilinea, provartidescri, provartiprecio, "
                                 "provartidescuen, provartifechar FROM Provarticli WHERE provarticodigo = ? "
                                 "ORDER BY provartilinea"),
                  clave, [&](dao::Recordset &rs) {
                      p.articulos.append({texto(rs, 1), texto(rs, 2), numero(rs.value(3)), numero(rs.value(4)),
                                          texto(rs, 5)});
                  });
        leeLineas(QStringLiteral("SELECT PROVFAMICODIGO, PROVFAMILINEAR, PROVFAMIDESCRI, PROVFAMIprecio, "
                                 "PROVFAMIDESCUEN, PROVFAMIFECHA FROM provfamicli WHERE PROVFAMICODIGO = ? "
                                 "ORDER BY PROVFAMILINEAR"),
                  clave, [&](dao::Recordset &rs) {
                      p.familias.append({texto(rs, 1), texto(rs, 2), numero(rs.value(3)), numero(rs.value(4)),
                                         texto(rs, 5)});
                  });
    } catch (const dao::Error &) {
    }
    // A failed line query does not lose the supplier: the record is returned with the lines
    // gathered up to that point, so empty lists do not prove that it has none.
    return p;
}

// Adds or updates lines but never removes one. A line dropped from the lists, or whose key was
// changed, keeps its old row until BorraBanco, BorraArticulo or BorraFamilia deletes it. Throws
// when a write fails.
void FichaProveedor::Graba(const Proveedor &p, bool nuevo)
{
    const QString codigo = p.Codigo().trimmed();
    TablaMaestra::Registro r = p.campos;
    // The trimmed code replaces the one among the fields, so the record and its lines carry the
    // same key.
    r.insert(QStringLiteral("ProvCodigo"), codigo);
    const QString cuenta = p.cuentaContable.trimmed();

    std::vector<dao::DatabaseRef> bases{data::BaseProveedores};
    // The chart and the export file join the unit of work only when there is an account to write
    // and they are open; the supplier's file is in it regardless.
    for (const dao::DatabaseRef *db : {&data::BasePlanContable, &data::BaseExportTxt})
        if (!cuenta.isEmpty() && BaseAbierta(*db))
            bases.push_back(*db);
    dao::UnitOfWork trabajo(bases);
    Tabla().Graba(r, nuevo);

    for (const BancoProveedor &b : p.bancos) {
        const QString clave = b.cuenta.trimmed();
        // The account number is half of the row's key, so a bank line without one cannot be stored
        // and is passed over.
        if (clave.isEmpty())
            continue;
        data::EditaOAnadeFila(RsPROVBANCOSDISP, QStringLiteral("PROVBANCOSINDICE"), {codigo, clave}, [&] {
            RsPROVBANCOSDISP->setValue("PROVBANCOSCODIGO", codigo);
            RsPROVBANCOSDISP->setValue("PROVBANCOSCUENTA", clave);
            RsPROVBANCOSDISP->setValue("PROVBANCOSBANCO", b.banco);
            RsPROVBANCOSDISP->setValue("PROVBANCOSENTIDAD", b.entidad);
            RsPROVBANCOSDISP->setValue("PROVBANCOSSUCURSAL", b.sucursal);
            RsPROVBANCOSDISP->setValue("PROVBANCOSDIGITO", b.digito.trimmed());
            // With no value the field is not set, so a row that already exists keeps the number it
            // had.
            if (b.contable)
                RsPROVBANCOSDISP->setValue("PROVBANCOSCONTABLE", *b.contable);
        });
    }
    // Describes one table of conditions so that a single loop can store articles and families. It
    // holds references to the lists of p and to the shared recordsets, so it must not outlive this
    // call.
    struct Condiciones {
        const QList<CondicionProveedor> &lineas;
        dao::RecordsetRef &rs;
        const char *indice, *codigo, *linea, *descripcion, *precio, *descuento, *fecha;
        bool recortaDescripcion;
    };
    const Condiciones tablas[] = {
        {p.articulos, Rsprovarticli, "provartiindice", "provarticodigo", "provartilinea", "provartidescri",
         "provartiprecio", "provartidescuen", "provartifechar", true},
        {p.familias, RsPROVFAMICLI, "PROVFAMIINDICE", "PROVFAMICODIGO", "PROVFAMILINEAR", "PROVFAMIDESCRI",
         "PROVFAMIprecio", "PROVFAMIDESCUEN", "PROVFAMIFECHA", false},
    };
    for (const Condiciones &t : tablas) {
        for (const CondicionProveedor &l : t.lineas) {
            const QString clave = l.codigo.trimmed();
            if (clave.isEmpty())
                continue;
            // The key given for the search must equal the two values the callback sets, or the
            // next save would not find the row.
            data::EditaOAnadeFila(t.rs, QString::fromLatin1(t.indice), {codigo, clave}, [&] {
                t.rs->setValue(t.codigo, codigo);
                t.rs->setValue(t.linea, clave);
                // An article's description may come longer from the article file.
                t.rs->setValue(t.descripcion, t.recortaDescripcion ? l.descripcion.trimmed().left(35) : l.descripcion);
                // As with the bank lines, an absent price or discount leaves the stored one alone,
                // while 0 is written as 0.
                if (l.precio)
                    t.rs->setValue(t.precio, *l.precio);
                if (l.descuento)
                    t.rs->setValue(t.descuento, *l.descuento);
                t.rs->setValue(t.fecha, l.fechaFin.trimmed());
            });
        }
    }

    if (!cuenta.isEmpty()) {
        // This is the shared current account, not a copy: the fields set here stay changed after
        // the call, and those not set go to EscribeCuentaPlan as they stand.
        data::CuentaEnCurso &c = data::cuentaEnCurso();
        const auto campo = [&](const char *nombre) { return p.campos.value(QString::fromLatin1(nombre)).toString(); };
        c.NumCuenta = cuenta;
        c.Titulo = campo("ProvNombre");
        c.Domicilio = campo("ProvDireccion");
        c.CP = campo("ProvCodPostal");
        c.Localidad = campo("ProvLocalidad");
        c.NIF = campo("ProvCif");
        c.Telefono = campo("ProvTelefono");
        c.Fax = campo("ProvFax");
        // A supplier whose account is missing from the chart could not be posted.
        if (!data::EscribeCuentaPlan(c))
            throw dao::Error(dao::err::Generic,
                             QStringLiteral("no se ha podido crear la cuenta contable ") + cuenta);
    }
    // Must stay the last step: a refused account throws above, and the supplier's rows are then
    // not committed either.
    trabajo.commit();
}

// Returns the reason the supplier must stay, worded to follow its name, or an empty text when none
// is found. Whatever cannot be read counts as a reason, so a closed file never lets a deletion
// through.
QString FichaProveedor::EnUso(const QString &codigo)
{
    const QString clave = codigo.trimmed();
    if (QString motivo = documentosDeCompra(clave); !motivo.isEmpty())
        return motivo;
    if (!BaseAbierta(data::BaseRecibosCartera))
        return QStringLiteral("no se ha podido leer la cartera de proveedores");
    const auto recibos = cuenta(*data::BaseRecibosCartera.get(),
                                QStringLiteral("SELECT COUNT(*) FROM ACUCARTERATABLA WHERE ACUCARTERACODIGO = '0002' "
                                               "AND ACUCARTERACODIGOCLIENTE = ?"),
                                {clave});
    if (!recibos)
        return QStringLiteral("no se ha podido leer la cartera de proveedores");
    if (*recibos > 0)
        return QStringLiteral("tiene recibos en la cartera de proveedores");
    // With no supplier record there is no account to look up, and the checks above have already
    // found nothing.
    const auto r = Tabla().Lee(clave);
    if (!r)
        return QString();
    const QString cuentaContable = CuentaDe(r->value(QStringLiteral("ProvCuentaPGC")));
    if (const QString apuntes = data::CuentaConApuntes(cuentaContable); !apuntes.isEmpty())
        return QStringLiteral("su cuenta contable ") + cuentaContable + QLatin1Char(' ') + apuntes;
    return QString();
}

// Returns false when the code does not exist and throws when a deletion fails. It does not consult
// EnUso, so a caller that must respect documents and receipts asks that first.
bool FichaProveedor::Borra(const QString &codigo)
{
    const QString clave = codigo.trimmed();
    const auto r = Tabla().Lee(clave);
    if (!r)
        return false;
    // Taken before the row is deleted, since the account number is known only from it.
    const QString cuentaContable = CuentaDe(r->value(QStringLiteral("ProvCuentaPGC")));
    std::vector<dao::DatabaseRef> bases{data::BaseProveedores};
    if (!cuentaContable.isEmpty() && BaseAbierta(data::BasePlanContable))
        bases.push_back(data::BasePlanContable);
    dao::UnitOfWork trabajo(bases);
    Tabla().Borra(clave);
    // Lines left behind would come back with a new supplier of the same code.
    data::BaseProveedores->Execute(QStringLiteral("DELETE FROM PROVBANCOSDISP WHERE PROVBANCOSCODIGO = ?"), {clave});
    data::BaseProveedores->Execute(QStringLiteral("DELETE FROM Provarticli WHERE provarticodigo = ?"), {clave});
    data::BaseProveedores->Execute(QStringLiteral("DELETE FROM provfamicli WHERE PROVFAMICODIGO = ?"), {clave});
    // The account stays while anything else names it: another supplier, a
    // customer, a bank, the company's settings or a journal line.
    if (!cuentaContable.isEmpty() && data::CuentaEnUso(cuentaContable).isEmpty()) {
        // A local account with just its number, so the shared one that Graba fills is left as it
        // was.
        data::CuentaEnCurso c;
        c.NumCuenta = cuentaContable;
        if (data::BorraCuentaPlan(c) == data::BorradoCuenta::Fallo)
            throw dao::Error(dao::err::Generic,
                             QStringLiteral("no se ha podido borrar la cuenta contable ") + cuentaContable);
    }
    trabajo.commit();
    return true;
}

bool FichaProveedor::BorraBanco(const QString &codigo, const QString &cuenta)
{
    return borraLinea(RsPROVBANCOSDISP, QStringLiteral("PROVBANCOSINDICE"), codigo, cuenta);
}

bool FichaProveedor::BorraArticulo(const QString &codigo, const QString &articulo)
{
    return borraLinea(Rsprovarticli, QStringLiteral("provartiindice"), codigo, articulo);
}

bool FichaProveedor::BorraFamilia(const QString &codigo, const QString &familia)
{
    return borraLinea(RsPROVFAMICLI, QStringLiteral("PROVFAMIINDICE"), codigo, familia);
}

// Starts from the last code in index order and returns nothing when the table cannot be read or no
// proposal is left.
std::optional<QString> FichaProveedor::ProximoCodigo()
{
    try {
        dao::RecordsetRef &rs = data::RsProveedoresTabla;
        rs->setIndex(QStringLiteral("ProvCodigoIndice"));
        const qint64 filas = rs->recordCount();
        QString ultimo;
        if (filas > 0) {
            rs->MoveLast();
            ultimo = rs->value("ProvCodigo").toString();
        }
        // An empty table leaves the last code empty, which passes as numeric. A last code such as
        // "A12" does not, and the row count is used in its place.
        bool numerico = true;
        for (QChar c : ultimo)
            numerico = numerico && c >= u'0' && c <= u'9';
        QString propuesto = ui::MarcoMantenimiento::ProponeCodigo(numerico ? ultimo : QString::number(filas),
                                                                  AnchoCodigo);
        // Codes of other widths sort anywhere: the proposal may be taken.
        for (int i = 0; i < 10000 && !propuesto.isEmpty() && Tabla().Existe(propuesto); ++i)
            propuesto = ui::MarcoMantenimiento::ProponeCodigo(propuesto, AnchoCodigo);
        if (propuesto.isEmpty())
            return std::nullopt;
        // Takes off the filling, so "0000000124" becomes "124"; the size test leaves one digit
        // when all are zeros.
        while (propuesto.size() > 1 && propuesto.startsWith(u'0'))
            propuesto.remove(0, 1);
        return propuesto;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// The code before or after the given one in index order. An empty or unknown code gives the first
// supplier whatever the direction; past either end, or on an error, the result is empty.
QString FichaProveedor::Vecino(const QString &codigo, bool adelante)
{
    try {
        dao::RecordsetRef &rs = data::RsProveedoresTabla;
        rs->setIndex(QStringLiteral("ProvCodigoIndice"));
        if (rs->recordCount() == 0)
            return QString();
        if (!codigo.isEmpty())
            rs->Seek(QStringLiteral("="), {codigo});
        // The empty code is tested first because no Seek was made for it, and noMatch would tell
        // of an earlier search.
        if (codigo.isEmpty() || rs->noMatch())
            rs->MoveFirst();
        else if (adelante)
            rs->MoveNext();
        else
            rs->MovePrevious();
        if (rs->eof() || rs->bof())
            return QString();
        return rs->value("ProvCodigo").toString().trimmed();
    } catch (const dao::Error &) {
        return QString();
    }
}

// Builds the account from the leading digits of the code: "00123" with 8-digit accounts gives
// "123", two zeros of filling and so "40000123". "12A4" counts as 12, while "A12" or "000"
// proposes nothing.
QString FichaProveedor::CuentaPropuesta(const QString &codigo, int digitosCuenta)
{
    QString digitos;
    for (QChar c : codigo.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        digitos += c;
    }
    while (digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    if (digitos.isEmpty())
        return QString();
    // The 3 is the length of the "400" prefix. The filling never goes below zero, so a long code
    // is not cut and the account comes out longer than asked.
    const int relleno = std::max(0, digitosCuenta - 3 - int(digitos.size()));
    return QStringLiteral("400") + QString(relleno, u'0') + digitos;
}

// The account is stored as a number; null, zero, negative or non-finite values mean no account and
// give an empty text.
QString FichaProveedor::CuentaDe(const QVariant &provCuentaPGC)
{
    const double n = provCuentaPGC.toDouble();
    if (provCuentaPGC.isNull() || !std::isfinite(n) || n <= 0)
        return QString();
    // Fixed notation without decimals keeps all the digits: the default format would turn 40000123
    // into "4.00001e+07".
    return QString::number(n, 'f', 0);
}

bool FichaProveedor::Permitido(const QString &opcion)
{
    return opciones::BloqueoPermite(opcion);
}

} // namespace torvex::masters
