/*
 * Sends articles, zones, families, sub-families, makers and sub-makers to the shop's database. The
 * Publica methods and FABRICANTES share one pattern: inside enTransaccion they ask existe whether
 * the key is there, then update or insert the main row and its three language rows through
 * ejecuta. Both helpers take their statements from the cache in sentencia and leave the server's
 * message in ultimoError_, which enTransaccion turns into the result. The connection must already
 * be open, since nothing here opens it.
 */
#include "exchange/tienda/PublicacionTienda.h"

#include "platform/core/Reloj.h"

#include <QSqlError>

#include <optional>

namespace torvex::exchange {

namespace {

// The LNG_ID values, in the order of the texts: position i goes with detalle[i], nombres[i] or
// des[i]. The indexed loops run to a fixed 3, so a fourth language needs those loops and the
// callers' texts changed as well.
const QStringList idiomas{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

QString sn(bool si) { return si ? QStringLiteral("Y") : QStringLiteral("N"); }

// The workstation's time to the second, as the shop's stamps take it.
QDateTime marcaAhora()
{
    QDateTime t = Ahora();
    // Rebuilding the time from hour, minute and second drops the milliseconds: 10:15:42.870
    // becomes 10:15:42.000.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

} // namespace

// Trimming comes first, so blanks do not count towards the width. With a width of 5, " 00001234 "
// gives "01234", while "12" stays as it is, with no padding.
QString CodigoTienda(const QString &codigo, int ancho)
{
    const QString t = codigo.trimmed();
    return t.size() > ancho ? t.right(ancho) : t;
}

PublicacionTienda::PublicacionTienda(QSqlDatabase base) : base_(std::move(base)) {}

PublicacionTienda::~PublicacionTienda()
{
    // The prepared statements go before the connection may.
    preparadas_.clear();
}

bool PublicacionTienda::Abierta() const { return base_.isValid() && base_.isOpen(); }

// Finds the statement by its exact SQL text, or prepares and keeps it. A failed prepare is not
// kept, so the next call tries again. The pointer leads into the hash, where a later insert may
// move the entries: use it at once and do not hold it across another call.
QSqlQuery *PublicacionTienda::sentencia(const QString &sql)
{
    auto it = preparadas_.find(sql);
    if (it != preparadas_.end())
        return &*it;
    QSqlQuery q(base_);
    if (!q.prepare(sql)) {
        ultimoError_ = q.lastError().text();
        return nullptr;
    }
    return &*preparadas_.insert(sql, q);
}

// Values are bound by position, so they must follow the order of the question marks and match them
// in number. True means the server accepted the statement, not that a row changed.
bool PublicacionTienda::ejecuta(const QString &sql, const QVariantList &valores)
{
    QSqlQuery *q = sentencia(sql);
    if (!q)
        return false;
    // The cached statement still carries the values of its previous run, so each position has to
    // be bound again.
    for (int i = 0; i < valores.size(); ++i)
        q->bindValue(i, valores[i]);
    if (!q->exec()) {
        ultimoError_ = q->lastError().text();
        return false;
    }
    return true;
}

// Keeps three outcomes apart: a row, no row, and a query that failed. If a failure were read as
// "no row", the caller would go on to insert something the shop may already have.
std::optional<bool> PublicacionTienda::existe(const QString &sql, const QVariantList &valores)
{
    QSqlQuery *q = sentencia(sql);
    if (!q)
        return std::nullopt;
    for (int i = 0; i < valores.size(); ++i)
        q->bindValue(i, valores[i]);
    if (!q->exec()) {
        ultimoError_ = q->lastError().text();
        return std::nullopt;
    }
    const bool hay = q->next();
    // Releases the result, of which at most one row was read, so the statement can run again and
    // no open SELECT lingers during the writes that follow.
    q->finish();
    return hay;
}

// Without a connection the steps are never called. Otherwise they run at once, inside this call,
// which is why the callers' lambdas can capture their locals by reference. A step returns false to
// ask for the rollback.
EnvioTienda PublicacionTienda::enTransaccion(const std::function<bool()> &pasos)
{
    if (!Abierta())
        return {EnvioTienda::Estado::SinConexion, {}};
    // Without this, a failure that sets no text of its own would be reported with the message of
    // an earlier item.
    ultimoError_.clear();
    if (!base_.transaction())
        return {EnvioTienda::Estado::ErrorRemoto, base_.lastError().text()};
    if (!pasos()) {
        const QString causa = ultimoError_;
        base_.rollback();
        return {EnvioTienda::Estado::ErrorRemoto, causa};
    }
    if (!base_.commit()) {
        // The message is copied before the rollback, which can replace the connection's last
        // error.
        const QString causa = base_.lastError().text();
        base_.rollback();
        return {EnvioTienda::Estado::ErrorRemoto, causa};
    }
    // The defaults of EnvioTienda mean sent, with no cause.
    return {};
}

// The code and the stamp are changed in the caller's record before the transaction starts, so they
// stay changed even when the sending fails or there is no connection.
EnvioTienda PublicacionTienda::PublicaArticulo(ArticuloTienda &a)
{
    a.codigo = CodigoTienda(a.codigo, 10);
    a.marca = marcaAhora();
    return enTransaccion([&] {
        const auto hay = existe(QStringLiteral("SELECT CODART FROM ARTICULO WHERE CODART = ?"), {a.codigo});
        if (!hay)
            return false;
        // The fifteen values that both statements write, in column order. The UPDATE adds the key
        // at the end, making 16 values, and the INSERT puts five codes in front, making 20. A new
        // column must go in the same place here and in both SQL texts.
        const QVariantList comunes{a.publicado, a.familiaPublicada, a.subfamiliaPublicada, a.fabricantePublicado,
                                   a.subfabricantePublicado, a.precios[0], a.precios[1], a.precios[2],
                                   a.precios[3], a.precios[4], a.iva, a.servicio, a.html, a.fechaAlta, a.marca};
        if (*hay) {
            if (!ejecuta(QStringLiteral("UPDATE ARTICULO SET PUB = ?, PUBFAM = ?, PUBSUBFAM = ?, PUBFAB = ?, PUBSUBFAB = ?, "
                                        "PREVENA = ?, PREVENB = ?, PREVENC = ?, PREVEND = ?, PREVENE = ?, TIPIVAART = ?, "
                                        "SER = ?, ISHTML = ?, FECALT = ?, TS = ? WHERE CODART = ?"),
                         comunes + QVariantList{a.codigo}))
                return false;
            // The short description is the same in the three languages; only DESADI takes its own
            // text for each one.
            for (int i = 0; i < 3; ++i)
                if (!ejecuta(QStringLiteral("UPDATE ARTICULO_LNG SET DES = ?, DESADI = ?, COMENTAR = ?, COMENTAR2 = ? "
                                            "WHERE CODART = ? AND LNG_ID = ?"),
                             {a.descripcion, a.detalle[i], QString(""), QString(""), a.codigo, idiomas[i]}))
                    return false;
            return true;
        }
        // The family, sub-family and maker columns are written only here, when the article is new
        // to the shop. CODFAM takes familiaTienda and CODSUBFAM takes familia.
        if (!ejecuta(QStringLiteral("INSERT INTO ARTICULO (CODART, CODFAM, CODSUBFAM, CODFAB, CODSUBFAB, PUB, PUBFAM, "
                                    "PUBSUBFAM, PUBFAB, PUBSUBFAB, PREVENA, PREVENB, PREVENC, PREVEND, PREVENE, TIPIVAART, "
                                    "SER, ISHTML, FECALT, TS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList{a.codigo, a.familiaTienda, a.familia, a.fabricante, a.subfabricante} + comunes))
            return false;
        for (int i = 0; i < 3; ++i)
            if (!ejecuta(QStringLiteral("INSERT INTO ARTICULO_LNG (CODART, LNG_ID, DES, DESADI, COMENTAR, COMENTAR2) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {a.codigo, idiomas[i], a.descripcion, a.detalle[i], QString(""), QString("")}))
                return false;
        return true;
    });
}

// Unlike the other sendings, this one uses the code exactly as given and takes its stamp from the
// shop server's clock instead of the workstation's.
EnvioTienda PublicacionTienda::PublicaZona(const ZonaTienda &z)
{
    return enTransaccion([&] {
        const auto hay = existe(QStringLiteral("SELECT CODZON FROM ZONAS WHERE CODZON = ?"), {z.codigo});
        if (!hay)
            return false;
        // A server whose clock cannot be read leaves the stamp empty.
        const QDateTime hora = HoraServidor();
        // An invalid time becomes an empty QVariant, which is bound as NULL. The clock is read
        // once, so the zone and its language rows carry the same stamp.
        const QVariant ts = hora.isValid() ? QVariant(hora) : QVariant();
        if (*hay) {
            if (!ejecuta(QStringLiteral("UPDATE ZONAS SET PREENV = ?, MINIMP = ?, FSF = ?, PUB = ?, TS = ?, DES = ? "
                                        "WHERE CODZON = ?"),
                         {z.precioEnvio, z.minimo, sn(z.minimoActivo), sn(z.publicable), ts, z.descripcion, z.codigo}))
                return false;
            // The code and the language are passed twice, once for SET and once for WHERE, because
            // positional markers cannot share a value.
            for (const QString &l : idiomas)
                if (!ejecuta(QStringLiteral("UPDATE ZONAS_LNG SET CODZON = ?, LNG_ID = ?, DES = ?, TS = ? "
                                            "WHERE CODZON = ? AND LNG_ID = ?"),
                             {z.codigo, l, z.descripcion, ts, z.codigo, l}))
                    return false;
            return true;
        }
        if (!ejecuta(QStringLiteral("INSERT INTO ZONAS (CODZON, PREENV, MINIMP, FSF, PUB, TS, DES) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {z.codigo, z.precioEnvio, z.minimo, sn(z.minimoActivo), sn(z.publicable), ts, z.descripcion}))
            return false;
        for (const QString &l : idiomas)
            if (!ejecuta(QStringLiteral("INSERT INTO ZONAS_LNG (CODZON, DES, LNG_ID, TS) VALUES (?, ?, ?, ?)"),
                         {z.codigo, z.descripcion, l, ts}))
                return false;
        return true;
    });
}

// A family sent from here is always marked as published; there is no argument to withdraw it. The
// trimmed description goes unchanged into the three languages.
EnvioTienda PublicacionTienda::PublicaFamilia(const QString &codigo, const QString &descripcion)
{
    const QString c = CodigoTienda(codigo, 5);
    const QString des = descripcion.trimmed();
    return enTransaccion([&] {
        const auto hay = existe(QStringLiteral("SELECT CODFAM FROM FAMILIA WHERE CODFAM = ?"), {c});
        if (!hay)
            return false;
        const QDateTime ts = marcaAhora();
        if (*hay) {
            if (!ejecuta(QStringLiteral("UPDATE FAMILIA SET PUB = ?, TS = ? WHERE CODFAM = ?"), {QStringLiteral("Y"), ts, c}))
                return false;
            for (const QString &l : idiomas)
                if (!ejecuta(QStringLiteral("UPDATE FAMILIA_LNG SET DES = ? WHERE CODFAM = ? AND LNG_ID = ?"), {des, c, l}))
                    return false;
            return true;
        }
        if (!ejecuta(QStringLiteral("INSERT INTO FAMILIA (CODFAM, PUB, TS) VALUES (?, ?, ?)"), {c, QStringLiteral("Y"), ts}))
            return false;
        for (const QString &l : idiomas)
            if (!ejecuta(QStringLiteral("INSERT INTO FAMILIA_LNG (CODFAM, LNG_ID, DES) VALUES (?, ?, ?)"), {c, l, des}))
                return false;
        return true;
    });
}

// The key is the pair of family and sub-family, so the same sub-family code can exist under two
// families. Both parts are cut to five characters before the lookup, so the search and the writes
// use the same key.
EnvioTienda PublicacionTienda::PublicaSubfamilia(const QString &familia, const QString &subfamilia,
                                                 const QString &descripcion)
{
    const QString f = CodigoTienda(familia, 5);
    const QString s = CodigoTienda(subfamilia, 5);
    const QString des = descripcion.trimmed();
    return enTransaccion([&] {
        const auto hay = existe(QStringLiteral("SELECT CODSUBFAM FROM SUBFAM WHERE CODFAM = ? AND CODSUBFAM = ?"), {f, s});
        if (!hay)
            return false;
        // The stamp here is a plain date, while families and makers are stamped with date and
        // time.
        const QDate ts = Hoy();
        if (*hay) {
            if (!ejecuta(QStringLiteral("UPDATE SUBFAM SET PUB = ?, TS = ? WHERE CODFAM = ? AND CODSUBFAM = ?"),
                         {QStringLiteral("Y"), ts, f, s}))
                return false;
            for (const QString &l : idiomas)
                if (!ejecuta(QStringLiteral("UPDATE SUBFAM_LNG SET DES = ? WHERE CODFAM = ? AND CODSUBFAM = ? AND LNG_ID = ?"),
                             {des, f, s, l}))
                    return false;
            return true;
        }
        if (!ejecuta(QStringLiteral("INSERT INTO SUBFAM (CODFAM, CODSUBFAM, PUB, TS) VALUES (?, ?, ?, ?)"),
                     {f, s, QStringLiteral("Y"), ts}))
            return false;
        for (const QString &l : idiomas)
            if (!ejecuta(QStringLiteral("INSERT INTO SUBFAM_LNG (CODFAM, CODSUBFAM, LNG_ID, DES) VALUES (?, ?, ?, ?)"),
                         {f, s, l, des}))
                return false;
        return true;
    });
}

// The three names go to the languages by position: nombre1 to "1", nombre2 to "2" and nombre3 to
// "3". They are stored as received, without trimming, and publicado decides between "Y" and "N".
EnvioTienda PublicacionTienda::FABRICANTES(const QString &codigo, const QString &nombre1, const QString &nombre2,
                                           const QString &nombre3, bool publicado)
{
    const QString c = CodigoTienda(codigo, 5);
    const QStringList nombres{nombre1, nombre2, nombre3};
    return enTransaccion([&] {
        const auto hay = existe(QStringLiteral("SELECT CODFAB FROM FABRICAN WHERE CODFAB = ?"), {c});
        if (!hay)
            return false;
        const QDateTime ts = marcaAhora();
        if (*hay) {
            if (!ejecuta(QStringLiteral("UPDATE FABRICAN SET PUB = ?, TS = ? WHERE CODFAB = ?"), {sn(publicado), ts, c}))
                return false;
            for (int i = 0; i < 3; ++i)
                if (!ejecuta(QStringLiteral("UPDATE FABRICAN_LNG SET NOMBRE = ? WHERE CODFAB = ? AND LNG_ID = ?"),
                             {nombres[i], c, idiomas[i]}))
                    return false;
            return true;
        }
        if (!ejecuta(QStringLiteral("INSERT INTO FABRICAN (CODFAB, PUB, TS) VALUES (?, ?, ?)"), {c, sn(publicado), ts}))
            return false;
        for (int i = 0; i < 3; ++i)
            if (!ejecuta(QStringLiteral("INSERT INTO FABRICAN_LNG (CODFAB, LNG_ID, NOMBRE) VALUES (?, ?, ?)"),
                         {c, idiomas[i], nombres[i]}))
                return false;
        return true;
    });
}

// Works like FABRICANTES, but the key is the pair of maker and sub-maker, and each language has
// its own description. Every WHERE needs both codes, or it would reach another maker's rows.
EnvioTienda PublicacionTienda::PublicaSubfabricante(const QString &fabricante, const QString &subfabricante,
                                                    const QString &des1, const QString &des2, const QString &des3,
                                                    bool publicado)
{
    const QString f = CodigoTienda(fabricante, 5);
    const QString s = CodigoTienda(subfabricante, 5);
    const QStringList des{des1, des2, des3};
    return enTransaccion([&] {
        const auto hay = existe(QStringLiteral("SELECT CODSUBFAB FROM SUBFAB WHERE CODFAB = ? AND CODSUBFAB = ?"), {f, s});
        if (!hay)
            return false;
        const QDateTime ts = marcaAhora();
        if (*hay) {
            if (!ejecuta(QStringLiteral("UPDATE SUBFAB SET PUB = ?, TS = ? WHERE CODFAB = ? AND CODSUBFAB = ?"),
                         {sn(publicado), ts, f, s}))
                return false;
            for (int i = 0; i < 3; ++i)
                if (!ejecuta(QStringLiteral("UPDATE SUBFAB_LNG SET DES = ? WHERE CODFAB = ? AND CODSUBFAB = ? AND LNG_ID = ?"),
                             {des[i], f, s, idiomas[i]}))
                    return false;
            return true;
        }
        if (!ejecuta(QStringLiteral("INSERT INTO SUBFAB (CODFAB, CODSUBFAB, PUB, TS) VALUES (?, ?, ?, ?)"),
                     {f, s, sn(publicado), ts}))
            return false;
        for (int i = 0; i < 3; ++i)
            if (!ejecuta(QStringLiteral("INSERT INTO SUBFAB_LNG (CODFAB, CODSUBFAB, LNG_ID, DES) VALUES (?, ?, ?, ?)"),
                         {f, s, idiomas[i], des[i]}))
                return false;
        return true;
    });
}

// Runs a query of its own, outside the statement cache, so a failure here does not touch
// ultimoError_. A closed connection, a failed query and an empty result all give an invalid time.
// PublicaZona calls it in the middle of its transaction, on the same connection.
QDateTime PublicacionTienda::HoraServidor()
{
    if (!Abierta())
        return {};
    QSqlQuery q(base_);
    if (!q.exec(QStringLiteral("SELECT NOW() AS 'TS'")) || !q.next())
        return {};
    return q.value(0).toDateTime();
}

QString PublicacionTienda::LeerHoraServidor()
{
    // In the format MM is the month and mm the minutes; the hour runs to 23 and is padded, so 9:07
    // gives "09:07:00".
    const QDateTime t = HoraServidor();
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

} // namespace torvex::exchange
