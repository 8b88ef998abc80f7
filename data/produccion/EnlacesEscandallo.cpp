/*
 * Answers which bill makes an article and which article a bill makes, proposes order numbers, and
 * books production moves into stock. The bill lookups go through primero, which turns failures
 * into "nothing found", while the stock steps let engine errors out. SumaCampoStock decides
 * whether an article moves stock, then SumaEnFilaStock checks field and warehouse and hands the
 * change to AplicaCambioStock. The bills, articles, orders and stock files have to be opened
 * beforehand by others.
 */
#include "data/produccion/EnlacesEscandallo.h"

#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/MProduccion.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"

#include <algorithm>

namespace torvex::data {

namespace {

// Gives nullopt for a closed file, an empty result and a failed query alike. A row whose first
// field is Null still gives a value, so callers that care have to test isNull.
std::optional<QVariant> primero(const dao::DatabaseRef &base, const QString &sql, const dao::Params &params)
{
    if (!base || !base->isOpen())
        return std::nullopt;
    try {
        auto rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
        if (rs->eof())
            return std::nullopt;
        return rs->value(0);
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

bool soloCifras(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

bool ExisteEscandalloArticulo(const QString &articulo)
{
    return primero(BaseEscandallos, QStringLiteral("SELECT ESCANCODIGO FROM ESCANTABLA WHERE ESCANCODARTI = ?"),
                   {articulo})
        .has_value();
}

QString LeeEscandalloArticulo(const QString &articulo)
{
    // The order makes the choice repeatable when several bills make the same article: the lowest
    // code wins.
    const auto v = primero(BaseEscandallos,
                           QStringLiteral("SELECT ESCANCODIGO FROM ESCANTABLA WHERE ESCANCODARTI = ? "
                                          "ORDER BY ESCANCODIGO"),
                           {articulo});
    return v ? v->toString() : QString();
}

QString LeeArticuloEscandallo(const QString &escandallo)
{
    const auto v = primero(BaseEscandallos,
                           QStringLiteral("SELECT ESCANCODARTI FROM ESCANTABLA WHERE ESCANCODIGO = ?"), {escandallo});
    return v && !v->isNull() ? v->toString() : escandallo;
}

bool EsArticuloServicio(const QString &articulo)
{
    // Throws instead of answering false, so that a closed file is not taken for an ordinary
    // article.
    if (!BaseArticulos || !BaseArticulos->isOpen())
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("ArticulosTabla"));
    auto rs = BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT TipoEsServicio FROM ArticulosTabla WHERE ArtCodigo = ?"), dao::RecordsetType::Snapshot,
        {articulo});
    if (rs->eof())
        throw dao::Error(dao::err::NoCurrentRecord, articulo);
    const QString t = rs->value(0).toString().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

QString CalculaSiguienteOrden()
{
    if (!BaseProd || !BaseProd->isOpen())
        return {};
    // The year's last two digits start the order code: with year "2024" and a highest order
    // "2400000017", the proposal is "00000018". Nothing is reserved by this call.
    const QString prefijo = sesion().EjercicioActivo.right(2);
    try {
        auto rs = BaseProd->OpenRecordset(QStringLiteral("SELECT NORDEN FROM PRODUCCION WHERE NORDEN LIKE ?"),
                                          dao::RecordsetType::Snapshot, {prefijo + QLatin1Char('%')});
        qint64 mayor = 0;
        for (; !rs->eof(); rs->MoveNext()) {
            const QString n = rs->value(0).toString();
            // Orders whose last eight characters are not all digits do not count towards the
            // highest.
            if (n.startsWith(prefijo) && soloCifras(n.right(8)))
                mayor = std::max(mayor, n.right(8).toLongLong());
        }
        // With no order yet the sequence starts at 1, and after 99999999 it goes back to 1.
        return QString::number(mayor < 99999999 ? mayor + 1 : 1).rightJustified(8, u'0');
    } catch (const dao::Error &) {
        return {};
    }
}

void SumaCampoStock(const QString &articulo, const QString &almacen, const QString &campo, double cantidad,
                    bool incluyeEscandallos, const QString &ultimaEntrada)
{
    if (!incluyeEscandallos && ExisteEscandalloArticulo(articulo))
        return;
    try {
        if (EsArticuloServicio(articulo))
            return;
    } catch (const dao::Error &) {
        return; // an article the file does not hold moves no stock
    }
    // Outside the try above, so a failed write is not mistaken for an unknown article.
    SumaEnFilaStock(articulo, almacen, campo, cantidad, ultimaEntrada);
    // Only a change of the units in stock alters the article's total. The warehouse is tested
    // again because SumaEnFilaStock returns silently, with no row changed, for a code such as
    // "0000".
    if (campo == QLatin1String("CSTOCKSTOCK") && AlmacenMueveStock(almacen))
        ActualizaStockArticuloNoServicio(articulo);
}

bool AlmacenMueveStock(const QString &almacen)
{
    const QString alm = almacen.trimmed();
    return soloCifras(alm) && alm.toLongLong() != 0;
}

void SumaEnFilaStock(const QString &articulo, const QString &almacen, const QString &campo, double cantidad,
                     const QString &ultimaEntrada)
{
    // The order matters: the assignment below picks the member of the change by position in this
    // list.
    static const QStringList campos{QStringLiteral("CSTOCKSTOCK"), QStringLiteral("CSTOCKENTPRODUC"),
                                    QStringLiteral("CSTOCKSALIRPRODUC")};
    if (!campos.contains(campo))
        throw dao::Error(dao::err::ItemNotFound, campo);
    const QString alm = almacen.trimmed();
    if (!AlmacenMueveStock(alm))
        return;
    if (!BaseStocks || !BaseStocks->isOpen())
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("CSTOCK"));
    // Through the stock's one writer: the row held at the figure its moves
    // add up to, later years' rows moved with it.
    CambioStock c;
    c.articulo = articulo;
    c.almacen = alm;
    (campo == campos[0] ? c.stock : campo == campos[1] ? c.entProduc : c.salirProduc) = cantidad;
    if (!ultimaEntrada.isEmpty())
        c.ultimaEntrada = ultimaEntrada;
    AplicaCambioStock(c);
}

} // namespace torvex::data
