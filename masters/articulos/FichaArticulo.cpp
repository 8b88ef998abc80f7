/*
 * Reads, numbers, saves and deletes articles through the shared recordset RsArticulosTabla, which
 * busca places on a row. Graba does its checks first and then writes the article, its stock and
 * its ledger accounts in one unit of work, so they are committed together. Borra does the same for
 * the row and the accounts nobody else uses, while MotivoEnUso tells separately why an article
 * should stay. Since the recordset is shared, a lookup such as Lee, Existe or Vecino moves its
 * current row for everyone.
 */
#include "masters/articulos/FichaArticulo.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Simbologias.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "masters/articulos/CuentasArticulo.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "session/inicio/EstadoSesion.h"
#include "session/opciones/OpcionesPrograma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace torvex::masters {

namespace {

const QString Indice = QStringLiteral("ARTCODIGOINDICE");

bool abierto(const dao::RecordsetRef &rs)
{
    return rs.isSet() && rs->isOpen();
}

// Leaves the article table on the code's row; false when there is none.
bool busca(const QString &clave)
{
    if (!abierto(data::RsArticulosTabla))
        return false;
    data::RsArticulosTabla->setIndex(Indice);
    data::RsArticulosTabla->Seek(QStringLiteral("="), {clave});
    return !data::RsArticulosTabla->noMatch();
}

// A failed count gives no value, so a caller can tell it apart from a real 0.
std::optional<qint64> cuenta(dao::Database &db, const QString &sql, const dao::Params &params = {})
{
    try {
        dao::RecordsetRef rs = db.OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
        const qint64 n = rs->value(0).toLongLong();
        rs->Close();
        return n;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// The document files whose lines name articles, and where.
struct ClaseDocumentos {
    const char *palabra;
    const char *lineas;
    const char *campo;
    dao::DatabaseRef *abierta;
};

const ClaseDocumentos documentos[] = {
    {"Presupuestos", "PresupuestoLineas", "PRECOM2CodArticulo", &data::BasePresupuestos},
    {"Pedidos", "PEDIDOSLineas", "PEDIDOS2CodArticulo", &data::BasePedidos},
    {"Albaranes", "ALBARANESLineas", "ALBARAN2CodArticulo", &data::BaseAlbaranes},
    {"Facturas", "FACTURASLineas", "FACTURAS2CodArticulo", &data::BaseFacturas},
    {"ComprasPedidos", "ComprasPedidosLineas", "ComprasPedidos2CodArticulo", &data::BaseComprasPedidos},
    {"ComprasAlbaranes", "COMPRASALBARANESLineas", "COMPRASALBARAN2CodArticulo", &data::BaseComprasAlbaranes},
    {"ComprasFacturas", "ComprasFacturaSLineas", "ComprasFacturaS2CodArticulo", &data::BaseComprasFacturas},
};

QString motivoDocumentos(const QString &codigo)
{
    for (const ClaseDocumentos &c : documentos) {
        // For each kind of document there are three outcomes: no result moves on to the next kind,
        // a result without a row count means a file could not be checked, and a count means lines
        // were found. The last two both block the deletion and name the file.
        const auto r = data::PrimerRecuentoAnual(QLatin1String(c.palabra), *c.abierta,
                                                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                                     .arg(QLatin1String(c.lineas), QLatin1String(c.campo)),
                                                 {codigo});
        if (!r)
            continue;
        if (!r->filas)
            return QStringLiteral("No se ha podido comprobar si hay documentos con este artículo (%1): no se "
                                  "elimina.")
                .arg(r->fichero);
        return QStringLiteral("Hay documentos con este artículo (%1): no se puede eliminar mientras los tenga.")
            .arg(r->fichero);
    }
    return QString();
}

QString motivoOfertas(const QString &codigo)
{
    if (!BaseAbierta(data::BaseOfertas))
        return QStringLiteral("No se ha podido comprobar si el artículo está en ofertas: no se elimina.");
    try {
        // An article can belong to an offer in two ways, as one of its articles or as its gift.
        // Both queries take the code as their single parameter, and the first hit ends the search.
        for (const char *sql : {"SELECT OfCodigo FROM ArticulosPorOferta WHERE OfCodArticulo = ?",
                                "SELECT OfCodigo FROM OfertasTabla WHERE OfRegaloCodigo = ?"}) {
            dao::RecordsetRef rs = data::BaseOfertas->OpenRecordset(QString::fromLatin1(sql),
                                                                    dao::RecordsetType::Snapshot, dao::Params{codigo});
            const QString oferta = rs->eof() ? QString() : rs->value(0).toString().trimmed();
            // Kept apart from the text because an offer with a blank code must still count as
            // found. Both are read before the recordset is closed.
            const bool hay = !rs->eof();
            rs->Close();
            if (hay)
                return QStringLiteral("El artículo está en la oferta %1: no se puede eliminar mientras lo esté.")
                    .arg(oferta);
        }
    } catch (const dao::Error &) {
        return QStringLiteral("No se ha podido comprobar si el artículo está en ofertas: no se elimina.");
    }
    return QString();
}

// The barcode fields of the record: the reference and its symbology when the
// reference is valid, both empty otherwise.
std::pair<QString, QString> camposBarras(const QString &entrada, const QString &referencia)
{
    const QString simbologia = data::CodigoSimbologia(entrada);
    // The first entry of the list stands for having no symbology.
    if (entrada.isEmpty() || entrada == data::EntradasSimbologias().first() || simbologia.isEmpty()
        || referencia.trimmed().isEmpty())
        return {};
    // An invalid reference does not stop a save; Graba then writes both fields blank.
    if (!data::ValidaCodigoBarras(simbologia.toInt(), referencia).valido)
        return {};
    return {referencia, simbologia};
}

// A stored value against one read before: no value and Null are alike,
// numbers compare as numbers.
bool mismoValor(const QVariant &ahora, const QVariant &leido)
{
    const bool sinAhora = !ahora.isValid() || ahora.isNull();
    const bool sinLeido = !leido.isValid() || leido.isNull();
    // With one side missing, the values are alike only when the other is missing too, so Null and
    // an empty string differ. Further down, an integer 5 and a double 5.0 are equal, where their
    // types alone would set them apart.
    if (sinAhora || sinLeido)
        return sinAhora == sinLeido;
    const auto esNumero = [](const QVariant &v) {
        const int t = v.metaType().id();
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong;
    };
    if (esNumero(ahora) && esNumero(leido))
        return ahora.toDouble() == leido.toDouble();
    return ahora.toString() == leido.toString();
}

} // namespace

std::optional<QVariantMap> FichaArticulo::Lee(const QString &codigo)
{
    try {
        if (!busca(codigo.trimmed()))
            return std::nullopt;
        dao::Recordset &rs = *data::RsArticulosTabla;
        QVariantMap r;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            // Null becomes an invalid QVariant, so whoever uses the map meets a single form of
            // missing value.
            r.insert(rs.fieldName(i), v.isNull() ? QVariant() : v);
        }
        return r;
    } catch (const dao::Error &) {
        // A read error looks the same to the caller as a code that does not exist.
        return std::nullopt;
    }
}

bool FichaArticulo::Existe(const QString &codigo)
{
    try {
        return busca(codigo.trimmed());
    } catch (const dao::Error &) {
        return false;
    }
}

qint64 FichaArticulo::NumeroDeArticulos()
{
    // Gives 0 when the file is closed or the count fails, as well as for an empty table.
    if (!BaseAbierta(data::BaseArticulos))
        return 0;
    return cuenta(*data::BaseArticulos, QStringLiteral("SELECT COUNT(*) FROM ArticulosTabla")).value_or(0);
}

std::optional<QString> FichaArticulo::Vecino(const QString &codigo, bool siguiente)
{
    try {
        if (!abierto(data::RsArticulosTabla))
            return std::nullopt;
        dao::Recordset &rs = *data::RsArticulosTabla;
        // A blank or unknown code leaves no row to step from, so the first article is given
        // whichever direction was asked. From a known code the step follows the code index, and
        // running off either end gives no value.
        if (codigo.trimmed().isEmpty() || !busca(codigo.trimmed()))
            rs.MoveFirst();
        else if (siguiente)
            rs.MoveNext();
        else
            rs.MovePrevious();
        if (rs.eof() || rs.bof())
            return std::nullopt;
        return rs.value(QStringLiteral("ArtCodigo")).toString();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

QString FichaArticulo::ProximoCodigo()
{
    // Codes have ten digits, filled with zeros on the left: 42 becomes "0000000042". Equal length
    // makes their order as text match their order as numbers, which the search for a free code
    // below relies on.
    const auto codigo = [](double n) { return QString::number(qint64(n)).rightJustified(10, u'0'); };
    double siguiente = 0;
    try {
        if (BaseAbierta(data::BaseArticulos)) {
            // val makes the maximum numeric; compared as text, "9" would beat "10". An empty table
            // gives Null, taken as 0, and so the first code proposed is "0000000001".
            dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
                QStringLiteral("select max(val(artcodigo)) from articulostabla"), dao::RecordsetType::Dynaset);
            const QVariant mayor = rs->eof() ? QVariant() : rs->value(0);
            rs->Close();
            const double m = mayor.isNull() ? 0 : mayor.toDouble();
            siguiente = m >= 9999999999.0 ? 0 : std::floor(m) + 1;
            // Past the expenses' own 9999999999 the count starts again from
            // 0, over codes already in use: the first of them still free.
            if (m >= 9999999999.0) {
                dao::RecordsetRef usados = data::BaseArticulos->OpenRecordset(
                    QStringLiteral("select artcodigo from articulostabla where artcodigo >= ? order by artcodigo"),
                    dao::RecordsetType::Snapshot, {codigo(siguiente)});
                // Walks the used codes in order, moving on while each one equals the candidate and
                // stopping at the first gap. With 0000000000, 0000000001 and 0000000003 in use,
                // the candidate goes from 0 to 1 to 2, and the third code, being greater, stops it
                // at 0000000002.
                for (; !usados->eof() && siguiente < 9999999999.0; usados->MoveNext()) {
                    const QString k = usados->value(0).toString().trimmed();
                    if (k == codigo(siguiente))
                        siguiente += 1;
                    else if (k > codigo(siguiente))
                        break;
                }
                usados->Close();
            }
        }
    } catch (const dao::Error &) {
        // After an error the proposal is "0000000000", which has not been checked as free; Graba
        // still refuses a new article whose code exists.
        siguiente = 0;
    }
    return codigo(siguiente);
}

QString FichaArticulo::CuentaPropuesta(const QString &prefijo, qint64 n, int digitosCuenta)
{
    const QString s = QString::number(n);
    // With prefix "700", ordinal 12 and accounts of 8 digits there is room for 8 - 3 - 2 = 3
    // zeros, which gives "70000012". An ordinal too long for the account gives an empty text
    // instead of a cut number that could belong to another article.
    const int ceros = digitosCuenta - int(prefijo.size()) - int(s.size());
    if (ceros < 0)
        return QString();
    return prefijo + QString(ceros, u'0') + s;
}

QString FichaArticulo::CuentaVentasHabitual()
{
    if (!BaseAbierta(data::BaseEmpresas))
        return QString();
    try {
        const QVariant v = data::BaseEmpresas->Lookup(
            QStringLiteral("SELECT CUENTEMP6 FROM EMP WHERE MENUMEMPRESA = ?"),
            dao::Params{sesion().EmpresaActiva.trimmed()});
        // The account is a number: 0 is none.
        const double cuenta = v.isValid() ? v.toDouble() : 0;
        // The fixed format with no decimals keeps every digit; the default format would turn
        // 70000012 into "7e+07".
        return cuenta == 0 ? QString() : QString::number(cuenta, 'f', 0);
    } catch (const dao::Error &) {
        return QString();
    }
}

CuentasArticulo FichaArticulo::CuentasDeArticuloNuevo(qint64 ordinal, const QString &cuentaHabitual,
                                                      const QString &descripcion)
{
    const int digitos = sesion().DigitosCuenta;
    CuentasArticulo c{CuentaPropuesta(QStringLiteral("700"), ordinal, digitos),
                      CuentaPropuesta(QStringLiteral("600"), ordinal, digitos), descripcion};
    // The usual account replaces only the sales one; the purchase account still comes from the
    // ordinal.
    if (!cuentaHabitual.trimmed().isEmpty())
        c.ventas = cuentaHabitual.trimmed();
    return c;
}

void FichaArticulo::DaCuentasANuevos(const QStringList &codigos)
{
    if (codigos.isEmpty())
        return;
    const QString habitual = CuentaVentasHabitual();
    // The ordinals they would have had, added one after another in the window.
    const qint64 antes = NumeroDeArticulos() - codigos.size();
    // The new articles must already be in the table, since the count includes them. With 100
    // articles of which 3 are new, antes is 97 and they take ordinals 98, 99 and 100. A skipped
    // code still uses up its ordinal, so the others keep theirs. Errors are not caught here and
    // reach the caller.
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        const QString codigo = codigos[i].trimmed();
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT Descripcion, CuentaVentas, CuentaCompras FROM ArticulosTabla WHERE ArtCodigo = ?"),
            dao::RecordsetType::Snapshot, dao::Params{codigo});
        const bool hay = !rs->eof();
        const QString descripcion = hay ? rs->value(0).toString().trimmed() : QString();
        // One account other than 0 is enough to leave the article as it is, so running this again
        // does not replace accounts already given.
        const bool tiene = hay && (rs->value(1).toDouble() != 0 || rs->value(2).toDouble() != 0);
        rs->Close();
        if (!hay || tiene)
            continue;
        const CuentasArticulo c = CuentasDeArticuloNuevo(antes + i + 1, habitual, descripcion);
        data::BaseArticulos->Execute(
            QStringLiteral("UPDATE ArticulosTabla SET CuentaVentas = ?, CuentaCompras = ? WHERE ArtCodigo = ?"),
            {CuentaGuardada(c.ventas), CuentaGuardada(c.compras), codigo});
        c.Escribe();
    }
}

QVariant FichaArticulo::CuentaGuardada(const QString &cuenta)
{
    // Stored as numbers, as the window stores them; one that does not fit stays empty.
    bool ok = false;
    const double n = cuenta.toDouble(&ok);
    // Blank text does not convert either, so it is stored as no value and not as 0.
    return ok ? QVariant(n) : QVariant();
}

bool FichaArticulo::PuedeGrabar()
{
    return opciones::BloqueoPermite(QStringLiteral("ModiArticul"));
}

bool FichaArticulo::PuedeBorrar()
{
    return opciones::BloqueoPermite(QStringLiteral("BorraArticul"));
}

std::optional<QString> FichaArticulo::ArticuloConCodigoBarras(const QString &codigo, int simbologia,
                                                              const QString &referencia)
{
    // There are three answers: no value when the check could not be made, an empty text when the
    // barcode is free or cannot be built, and otherwise the code and description of the article
    // that has it.
    if (!BaseAbierta(data::BaseArticulos))
        return std::nullopt;
    const QString completo = data::CodigoBarrasCompleto(simbologia, referencia);
    if (completo.isEmpty())
        return QString();
    // A code may be stored with or without its check digit.
    QString sinDigito = completo;
    // If the code without its last character builds up to the same code again, that character is a
    // check digit and the shorter form is searched too. Otherwise both parameters hold the same
    // text.
    if (data::CodigoBarrasCompleto(simbologia, completo.left(completo.size() - 1)) == completo)
        sinDigito.chop(1);
    try {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo, Descripcion FROM ArticulosTabla WHERE TRIM(ArtCodigo) <> ? AND "
                           "TRIM(ARTIMENSAJECODIGOBARRAS) IN (?, ?) ORDER BY ArtCodigo"),
            dao::RecordsetType::Snapshot, dao::Params{codigo.trimmed(), completo, sinDigito});
        const QString otro = rs->eof() ? QString()
                                       : rs->value(0).toString().trimmed() + QStringLiteral(" - ")
                                             + rs->value(1).toString().trimmed();
        rs->Close();
        return otro;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

GrabacionArticulo FichaArticulo::Graba(const ArticuloAGrabar &a, const std::function<bool()> &guarda)
{
    if (!PuedeGrabar())
        return {ResultadoGrabacion::SinPermiso, {}};
    const QString clave = a.codigo.trimmed();
    // Set before the checks that follow, so the search key changes even when the save is then
    // refused.
    session::estado().ClaveBusqueda = clave;
    CuentasArticulo cuentas{a.cuentaVentas, a.cuentaCompras, a.descripcion};
    if (clave.isEmpty()) {
        // Without an article the two accounts are still offered to the chart.
        try {
            dao::UnitOfWork u(cuentas.Bases());
            cuentas.Escribe();
            u.commit();
        } catch (const dao::Error &e) {
            return {ResultadoGrabacion::Fallo, e.description()};
        }
        return {ResultadoGrabacion::SinCodigo, {}};
    }
    if (!abierto(data::RsArticulosTabla))
        return {ResultadoGrabacion::Fallo, dao::Error(dao::err::ObjectNotSet).description()};

    // Checked before anything is written. When it cannot be known whether another article has the
    // barcode, the save fails instead of risking a duplicate.
    const auto [mensaje, simbologia] = camposBarras(a.simbologia, a.referencia);
    if (!mensaje.isEmpty()) {
        const std::optional<QString> otro = ArticuloConCodigoBarras(clave, simbologia.toInt(), mensaje);
        if (!otro)
            return {ResultadoGrabacion::Fallo, QStringLiteral("no se ha podido comprobar el código de barras")};
        if (!otro->isEmpty())
            return {ResultadoGrabacion::BarrasEnUso, *otro};
    }

    bool existe = false;
    try {
        // This first lookup decides whether guarda has to be asked. The callback runs before the
        // unit of work opens, so the time it takes holds no unit open. It may be empty, and it is
        // not called for a code that does not exist yet.
        existe = busca(clave);
    } catch (const dao::Error &e) {
        return {ResultadoGrabacion::Fallo, e.description()};
    }
    // A new article never overwrites an existing one. The opposite case is allowed: an article not
    // marked as new whose row has gone is added again further down.
    if (existe && a.nuevo)
        return {ResultadoGrabacion::CodigoOcupado, {}};
    if (existe && guarda && !guarda())
        return {ResultadoGrabacion::Denegado, {}};

    // The unit must cover every database written below: the articles, the stock unless this is a
    // service, and the chart's files when there is an account to write.
    std::vector<dao::DatabaseRef> bases{data::BaseArticulos};
    // A service moves no stock and keeps the figures it has.
    const bool conStock = !a.servicio;
    if (conStock)
        bases.push_back(data::BaseStocks);
    for (const dao::DatabaseRef &b : cuentas.Bases())
        bases.push_back(b);

    // Taken outside the try block because the handler needs it to cancel a pending edit.
    dao::Recordset &rs = *data::RsArticulosTabla;
    try {
        dao::UnitOfWork u(bases);
        // Looked up again inside the unit: nobody can add it from now on.
        const bool ahora = busca(clave);
        if (ahora && a.nuevo)
            return {ResultadoGrabacion::CodigoOcupado, {}};
        if (ahora) {
            // The lookup has just left the recordset on the row, so these are the values stored
            // now. If one differs from what the window read, another user has changed it, and the
            // save stops with that field's description instead of overwriting the change.
            for (const ArticuloAGrabar::Comprobado &c : a.comprobados) {
                if (!mismoValor(rs.value(c.campo), c.leido))
                    return {ResultadoGrabacion::CambiadoEnOtroPuesto, c.descripcion};
            }
        }
        // Editing starts after the last early return, so none of them leaves the shared recordset
        // with a pending edit.
        ahora ? rs.Edit() : rs.AddNew();
        for (const auto &[campo, valor] : a.campos) {
            try {
                rs.setValue(campo, valor);
            } catch (const dao::Error &) {
                // A value its field refuses leaves what the field held.
            }
        }
        // Written after a.campos, so these values win if the list names the same fields. Unlike in
        // the loop above, an error here ends the whole save.
        for (const char *campo : {"ARTICODIGOBARRAS", "ARTIDIGITOCONTROLBARRAS", "ARTICULOCODIGODEBARRAS"})
            rs.setValue(QLatin1String(campo), QString());
        rs.setValue(QStringLiteral("ARTIMENSAJECODIGOBARRAS"), mensaje);
        rs.setValue(QStringLiteral("ARTISIMBOLOGIACODIGOBARRAS"), simbologia);
        // Without an image in the request the stored one is left alone.
        if (a.imagen && rs.hasField("CampoOleImagen")) {
            const int campo = rs.fieldIndex("CampoOleImagen");
            rs.AppendChunk(campo, QByteArray());
            // The image goes in blocks of 16384 bytes: one of 40000 bytes is sent as 16384, 16384
            // and 7232, after the empty block above, which is sent even for an image with no
            // bytes.
            for (qsizetype desde = 0; desde < a.imagen->size(); desde += 16384)
                rs.AppendChunk(campo, a.imagen->mid(desde, 16384));
        }
        rs.Update();
        if (conStock) {
            // Each change is copied so that the caller's list stays as it was, and takes the
            // trimmed code under which the article has just been saved.
            for (data::CambioStock c : a.stock) {
                c.articulo = clave;
                data::AplicaCambioStock(c);
            }
            data::ActualizaStockArticuloNoServicio(clave);
        }
        cuentas.Escribe();
        u.commit();
    } catch (const dao::Error &e) {
        // The unit has already been destroyed when control gets here. What remains is the pending
        // edit of the shared recordset, which would otherwise stay open for its next user.
        if (rs.editMode() != dao::EditMode::None)
            rs.CancelUpdate();
        return {ResultadoGrabacion::Fallo, e.description()};
    }
    return {ResultadoGrabacion::Grabado, {}};
}

QString FichaArticulo::MotivoEnUso(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // The checks go from stock to documents to offers, and the first reason found is the only one
    // given. An empty text at the end means that every check was made and found nothing; one that
    // could not be made is itself a reason.
    const std::optional<QStringList> almacenes = data::AlmacenesConExistencias(c);
    if (!almacenes)
        return QStringLiteral("No se ha podido comprobar el stock del artículo: no se elimina.");
    if (!almacenes->isEmpty())
        return QStringLiteral("El artículo tiene stock o pendientes en el almacén %1: no se puede eliminar mientras "
                              "los tenga.")
            .arg(almacenes->first().trimmed());
    const QString documentos = motivoDocumentos(c);
    if (!documentos.isEmpty())
        return documentos;
    return motivoOfertas(c);
}

QString FichaArticulo::MotivoDocumentos(const QString &codigo)
{
    return motivoDocumentos(codigo.trimmed());
}

bool FichaArticulo::Borra(const QString &codigo, const QString &cuentaVentas, const QString &cuentaCompras)
{
    const QString clave = codigo.trimmed();
    session::estado().ClaveBusqueda = clave;
    CuentasArticulo cuentas{cuentaVentas, cuentaCompras, QString()};
    // This has to come before Bases and Borra. If both accounts are still used elsewhere they are
    // blank by now, so the unit covers only the articles and the chart is not touched.
    cuentas.QuitaUsadas(clave);
    std::vector<dao::DatabaseRef> bases{data::BaseArticulos};
    for (const dao::DatabaseRef &b : cuentas.Bases())
        bases.push_back(b);
    dao::UnitOfWork u(bases);
    // The lookup is inside the unit and leaves the recordset on the row that Delete removes. If
    // the article is gone, nothing has been deleted yet, its accounts included, and the method
    // returns without a commit.
    if (!busca(clave))
        return false;
    cuentas.Borra();
    data::RsArticulosTabla->Delete();
    // Errors before this point are not caught here and go to the caller. The method asks neither
    // PuedeBorrar nor MotivoEnUso, so those checks belong to the caller as well.
    u.commit();
    return true;
}

std::optional<QByteArray> FichaArticulo::ImagenComoBmp(const QImage &imagen)
{
    if (imagen.isNull())
        return std::nullopt;
    // A folder of the user's own, gone when the save is over.
    QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/torvex-XXXXXX"));
    if (!carpeta.isValid())
        return std::nullopt;
    const QString ruta = carpeta.filePath(QStringLiteral("imgtemp.bmp"));
    if (!imagen.save(ruta, "BMP"))
        return std::nullopt;
    // Declared after the folder, so it is destroyed first: the file is closed before the folder
    // and its contents are removed.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    while (!f.atEnd()) {
        const QByteArray bloque = f.read(16384);
        // An empty block before the end means that reading failed. Returning nothing avoids
        // storing a cut image, and keeps the loop from running forever.
        if (bloque.isEmpty())
            return std::nullopt;
        bytes += bloque;
    }
    return bytes;
}

} // namespace torvex::masters
