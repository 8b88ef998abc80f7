#pragma once

#include "data/companias/ControlStock.h"
#include "masters/articulos/CuentasArticulo.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

namespace torvex::masters {

// An article as a window hands it over to be stored.
struct ArticuloAGrabar {
    QString codigo;         // ArtCodigo as shown; looked up trimmed
    bool nuevo = false;     // begun as an article that was not stored
    // Fields in the order they are written; a field left out keeps what it
    // holds (its default for a new article). Stock and StockVenta are never
    // among them: they follow the warehouse rows inside the save.
    QList<std::pair<QString, QVariant>> campos;
    // Fields written over what the window read: the save refuses when
    // another workstation stored something else in one of them since.
    struct Comprobado {
        QString campo;
        QVariant leido;      // as read; an invalid value for none
        QString descripcion; // what the user is told changed
    };
    QList<Comprobado> comprobados;
    // The picture's file bytes; nothing leaves the stored picture as it is.
    std::optional<QByteArray> imagen;
    // The barcode panel: the chosen symbology entry and the reference as shown.
    QString simbologia;
    QString referencia;
    bool servicio = false;
    // Only what the user changed in the stock per warehouse, added to what
    // the rows hold when the save runs.
    QList<data::CambioStock> stock;
    // The two ledger accounts offered to the chart, with their titles.
    QString cuentaVentas;
    QString cuentaCompras;
    QString descripcion;
};

enum class ResultadoGrabacion {
    Grabado,
    SinCodigo,      // no article; only the accounts were offered
    SinPermiso,     // the option "ModiArticul" takes saving away
    Denegado,       // the running terminals' guard said no
    CodigoOcupado,  // begun as new, but another workstation stored the code meanwhile
    BarrasEnUso,    // another article has the barcode
    CambiadoEnOtroPuesto, // a field written over what was read changed meanwhile
    Fallo,          // the engine refused: nothing was stored
};

struct GrabacionArticulo {
    ResultadoGrabacion resultado = ResultadoGrabacion::Fallo;
    QString detalle; // the other article, the field changed, or the engine's description
};

// The articles of the open company (ArticulosTabla) and what goes with one:
// its stock rows, its ledger accounts, its barcode. Windows and hidden
// drivers run the same rules through it.
class FichaArticulo
{
public:
    // The record of the code (trimmed): every field by its name, no value as
    // an invalid QVariant; nothing when it is not stored or the table is not
    // open.
    static std::optional<QVariantMap> Lee(const QString &codigo);
    static bool Existe(const QString &codigo);
    static qint64 NumeroDeArticulos();
    // The article after (or before) the code in code order: the first one
    // when the code is empty or not stored; nothing past either end.
    static std::optional<QString> Vecino(const QString &codigo, bool siguiente);

    // The code after the highest numeric code, ten digits; "0000000000"
    // after 9999999999 or when the table cannot be read.
    static QString ProximoCodigo();

    // A ledger account for the n-th article: the prefix ("700", "600"),
    // zeros and n, as long as the company's accounts; "" when n does not fit.
    static QString CuentaPropuesta(const QString &prefijo, qint64 n, int digitosCuenta);

    // The company's usual sales account ("Cta. de Ventas Habitual") as the
    // article window shows it; "" when it has none or it cannot be read.
    static QString CuentaVentasHabitual();

    // The ledger accounts a new article gets, on every road that adds one:
    // the proposals "700" and "600" for the article that becomes the
    // `ordinal`-th one stored, the sales one replaced by the company's usual
    // sales account when it has one.
    static CuentasArticulo CuentasDeArticuloNuevo(qint64 ordinal, const QString &cuentaHabitual,
                                                  const QString &descripcion = QString());

    // For articles another road has just added (a generation, a bill of
    // materials): gives each of them, in the order given, the accounts a new
    // article gets and offers those to the chart, inside the caller's unit
    // of work, which holds the articles and CuentasArticulo::BasesDelPlan().
    // An article that has a sales or a purchase account keeps both.
    static void DaCuentasANuevos(const QStringList &codigos);
    // An account as the article's record stores it: a number; one that is
    // not a number is stored empty.
    static QVariant CuentaGuardada(const QString &cuenta);

    // The options of the program that take saving or deleting away.
    static bool PuedeGrabar();
    static bool PuedeBorrar();

    // The other article that has the barcode, as "code - description"; ""
    // when none; nothing when it cannot be checked.
    static std::optional<QString> ArticuloConCodigoBarras(const QString &codigo, int simbologia,
                                                          const QString &referencia);

    // Stores the article, the changed stock and the two ledger accounts in
    // one unit of work; the article's Stock and StockVenta then follow its
    // warehouse rows as they stand in it. An article already stored asks
    // the guard first.
    static GrabacionArticulo Graba(const ArticuloAGrabar &a, const std::function<bool()> &guarda);

    // Why the article may not be deleted: stock in a warehouse, lines in
    // documents, offers; "" when nothing holds it. A check that cannot run
    // holds it too, and says so.
    static QString MotivoEnUso(const QString &codigo);
    // The documents part of it alone: lines of any year's document files,
    // open or not.
    static QString MotivoDocumentos(const QString &codigo);

    // Deletes the article and those of its ledger accounts that nothing else
    // uses, in one unit of work; false when it is not stored. Fails with the
    // engine's error, deleting nothing.
    static bool Borra(const QString &codigo, const QString &cuentaVentas, const QString &cuentaCompras);

    // The bytes of a picture as a bitmap file, written through a temporary
    // file in a folder of the user's own.
    static std::optional<QByteArray> ImagenComoBmp(const QImage &imagen);
};

} // namespace torvex::masters
