#include "data/companias/ControlStock.h"

#include "platform/core/Redondeo.h"

#include "data/companias/CostesCompras.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

namespace torvex::data {

namespace {

bool abierta()
{
    return BaseStocks.isSet() && BaseStocks->isOpen();
}

std::optional<double> numero(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

std::optional<QString> texto(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toString();
}

struct Figura {
    const char *campo;
    double CambioStock::*valor;
};

constexpr Figura figuras[] = {
    {"CSTOCKSTOCK", &CambioStock::stock},           {"CSTOCKPTEENTRAR", &CambioStock::pteEntrar},
    {"CSTOCKPTESALIR", &CambioStock::pteSalir},     {"CSTOCKENTPRODUC", &CambioStock::entProduc},
    {"CSTOCKSALIRPRODUC", &CambioStock::salirProduc}, {"CSTOCKRESERVADO", &CambioStock::reservado},
};

// Writes the move on the row of `base` in one statement; `apertura`, for a
// later year's row, is what its opening stock moves by.
qint64 actualiza(const dao::DatabaseRef &base, const CambioStock &c, std::optional<double> apertura = std::nullopt)
{
    QStringList sets;
    QVariantList valores;
    for (const Figura &f : figuras) {
        if (c.*f.valor == 0)
            continue;
        // Held at the figure the moves add up to, not at what adding doubles
        // leaves below it (0,1 ten times is 1): what values it rounds right.
        sets << QStringLiteral("%1 = ROUND(IFNULL(%1, 0) + ?, 6)").arg(QLatin1String(f.campo));
        valores << c.*f.valor;
    }
    // Moved at 0 too: the year before now holds the row, so a row this year
    // made on its own is carried from then on.
    if (apertura) {
        sets << QStringLiteral("CSTOCKINICIAL = ROUND(IFNULL(CSTOCKINICIAL, 0) + ?, 6)");
        valores << *apertura;
    }
    if (c.ultimaEntrada) {
        sets << QStringLiteral("CSTOCKULTIMAENTRADA = ?");
        valores << *c.ultimaEntrada;
    }
    if (c.ultimaSalida) {
        sets << QStringLiteral("CSTOCKULTIMASALIDA = ?");
        valores << *c.ultimaSalida;
    }
    if (c.docuPteSalida) {
        sets << QStringLiteral("CSTOCKDOCUPTESALIDA = ?");
        valores << *c.docuPteSalida;
    }
    if (sets.isEmpty())
        return 1;
    valores << c.articulo << c.almacen;
    return base->Execute(QStringLiteral("UPDATE CSTOCK SET ") + sets.join(QStringLiteral(", "))
                             + QStringLiteral(" WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?"),
                         valores);
}

void anade(const dao::DatabaseRef &base, const CambioStock &c, std::optional<double> apertura = std::nullopt)
{
    QStringList campos{QStringLiteral("CSTOCKARTICULO"), QStringLiteral("CSTOCKALMACEN")};
    QVariantList valores{c.articulo, c.almacen};
    for (const Figura &f : figuras) {
        campos << QLatin1String(f.campo);
        valores << c.*f.valor;
    }
    campos << QStringLiteral("CSTOCKDOCUULTSALIDA") << QStringLiteral("CSTOCKDOCUPTESALIDA");
    valores << 0.0 << c.docuPteSalida.value_or(0);
    if (apertura) {
        campos << QStringLiteral("CSTOCKINICIAL");
        valores << *apertura;
    }
    if (c.ultimaEntrada) {
        campos << QStringLiteral("CSTOCKULTIMAENTRADA");
        valores << *c.ultimaEntrada;
    }
    if (c.ultimaSalida) {
        campos << QStringLiteral("CSTOCKULTIMASALIDA");
        valores << *c.ultimaSalida;
    }
    QStringList marcas;
    for (int i = 0; i < campos.size(); ++i)
        marcas << QStringLiteral("?");
    base->Execute(QStringLiteral("INSERT INTO CSTOCK (%1) VALUES (%2)")
                      .arg(campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  valores);
}

void escribe(const dao::DatabaseRef &base, const CambioStock &c, std::optional<double> apertura = std::nullopt)
{
    if (actualiza(base, c, apertura) > 0)
        return;
    try {
        anade(base, c, apertura);
    } catch (const dao::Error &e) {
        // Another program added the row between the two statements.
        if (e.number() != dao::err::DuplicateKey || actualiza(base, c, apertura) == 0)
            throw;
    }
}

// A year whose file was made before years carried their figures started on
// its own: what an earlier year does never reached it.
bool conApertura(const dao::DatabaseRef &base)
{
    return base->TableDefs()[QStringLiteral("CSTOCK")]->Fields().contains(QStringLiteral("CSTOCKINICIAL"));
}

// Runs the writes in the unit of work the stock file runs in, or in one of
// their own over it (and so over the later years' files).
template <typename F>
void enUnidad(F &&escrituras)
{
    if (BaseStocks->unitSerial() != 0) {
        escrituras();
        return;
    }
    dao::UnitOfWork trabajo(BaseStocks);
    escrituras();
    trabajo.commit();
}

} // namespace

bool CambioStock::Vacio() const
{
    for (const Figura &f : figuras) {
        if (this->*f.valor != 0)
            return false;
    }
    return !ultimaEntrada && !ultimaSalida && !docuPteSalida;
}

std::optional<FilaStock> LeeFilaStock(const QString &articulo, const QString &almacen)
{
    if (!abierta())
        return std::nullopt;
    try {
        dao::RecordsetRef rs = BaseStocks->OpenRecordset(
            QStringLiteral("SELECT CSTOCKSTOCK, CSTOCKULTIMAENTRADA, CSTOCKULTIMASALIDA, CSTOCKPTEENTRAR, "
                           "CSTOCKPTESALIR, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC, CSTOCKRESERVADO FROM CSTOCK "
                           "WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?"),
            dao::RecordsetType::Snapshot, dao::Params{articulo, almacen});
        if (rs->eof()) {
            rs->Close();
            return std::nullopt;
        }
        FilaStock f{numero(rs->value(0)), texto(rs->value(1)), texto(rs->value(2)), numero(rs->value(3)),
                    numero(rs->value(4)), numero(rs->value(5)), numero(rs->value(6)), numero(rs->value(7))};
        rs->Close();
        return f;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

void LlevaAEjerciciosSiguientes(const CambioStock &cambio)
{
    // The dates and the order's number are the year's own.
    CambioStock c = cambio;
    c.ultimaEntrada.reset();
    c.ultimaSalida.reset();
    c.docuPteSalida.reset();
    if (c.Vacio())
        return;
    const std::vector<dao::DatabaseRef> siguientes = StocksSiguientes();
    for (const dao::DatabaseRef &base : siguientes) {
        if (!conApertura(base))
            return;
        escribe(base, c, c.stock);
    }
    // The next year opens with other units, so it ends with another average:
    // the years after it carry that in. Known only where this year's
    // purchases are read.
    const auto abierta = [](const dao::DatabaseRef &b) { return b.isSet() && b->isOpen(); };
    if (c.stock != 0 && siguientes.size() >= 2 && abierta(BaseComprasAlbaranes) && abierta(BaseComprasFacturas))
        ArrastraCostesArticulo(c.articulo);
}

void AplicaCambioStock(const CambioStock &c)
{
    if (!abierta())
        throw dao::Error(dao::err::ObjectNotSet);
    if (c.Vacio())
        return;
    enUnidad([&c] {
        escribe(BaseStocks, c);
        LlevaAEjerciciosSiguientes(c);
    });
}

std::optional<QStringList> AlmacenesConExistencias(const QString &articulo)
{
    if (!abierta())
        return std::nullopt;
    try {
        dao::RecordsetRef rs = BaseStocks->OpenRecordset(
            QStringLiteral("SELECT CSTOCKALMACEN FROM CSTOCK WHERE CSTOCKARTICULO = ? AND "
                           "(IFNULL(CSTOCKSTOCK, 0) <> 0 OR IFNULL(CSTOCKPTEENTRAR, 0) <> 0 OR "
                           "IFNULL(CSTOCKPTESALIR, 0) <> 0 OR IFNULL(CSTOCKRESERVADO, 0) <> 0) "
                           "ORDER BY CSTOCKALMACEN"),
            dao::RecordsetType::Snapshot, dao::Params{articulo});
        QStringList almacenes;
        for (; !rs->eof(); rs->MoveNext())
            almacenes << rs->value(0).toString();
        rs->Close();
        return almacenes;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

namespace {

bool articulosAbiertos()
{
    return BaseArticulos.isSet() && BaseArticulos->isOpen();
}

// A value of the record read as a number: numbers as they are, a text as
// the user's figures read; nothing when it is empty or no number.
std::optional<double> cifra(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        if (const auto n = ui::LeeNumero(t))
            return n;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString fechaDe(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// The figures a caller gives as they are: written over the row, which is
// there by now. Nothing given writes nothing. What a figure moved by reaches
// the later years as a move would.
void sobrescribe(const QString &articulo, const QString &almacen,
                 const std::vector<std::pair<const char *, QVariant>> &valores)
{
    QStringList sets;
    QVariantList params;
    for (const auto &[campo, valor] : valores) {
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(campo));
        params << valor;
    }
    if (sets.isEmpty())
        return;
    const std::optional<FilaStock> antes = LeeFilaStock(articulo, almacen);
    params << articulo << almacen;
    BaseStocks->Execute(QStringLiteral("UPDATE CSTOCK SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?"),
                        params);
    const std::optional<FilaStock> despues = LeeFilaStock(articulo, almacen);
    if (!antes || !despues)
        return;
    const auto diferencia = [](const std::optional<double> &a, const std::optional<double> &d) {
        return d.value_or(0) - a.value_or(0);
    };
    CambioStock c;
    c.articulo = articulo;
    c.almacen = almacen;
    c.stock = diferencia(antes->stock, despues->stock);
    c.pteEntrar = diferencia(antes->pteEntrar, despues->pteEntrar);
    c.pteSalir = diferencia(antes->pteSalir, despues->pteSalir);
    c.entProduc = diferencia(antes->entProduc, despues->entProduc);
    c.salirProduc = diferencia(antes->salirProduc, despues->salirProduc);
    c.reservado = diferencia(antes->reservado, despues->reservado);
    LlevaAEjerciciosSiguientes(c);
}

// The four pending and production figures of the record that read as numbers.
std::vector<std::pair<const char *, QVariant>> pendientes(const RegistroStock &r)
{
    std::vector<std::pair<const char *, QVariant>> v;
    const std::pair<const char *, const QVariant *> campos[] = {
        {"CSTOCKPTEENTRAR", &r.StockPteEntrar},
        {"CSTOCKPTESALIR", &r.StockPteSalir},
        {"CSTOCKENTPRODUC", &r.StockEntProduc},
        {"CSTOCKSALIRPRODUC", &r.StockSalirProduc},
    };
    for (const auto &[campo, valor] : campos)
        if (const auto n = cifra(*valor))
            v.emplace_back(campo, *n);
    return v;
}

// Runs a row operation on the record, which is emptied whatever happens.
template <typename F>
void conRegistro(RegistroStock &r, F &&operacion)
{
    try {
        if (!abierta())
            throw dao::Error(dao::err::ObjectNotSet);
        enUnidad(operacion);
    } catch (...) {
        r.Limpia();
        throw;
    }
    r.Limpia();
}

// Adds the row when it is missing, so that figures can be written over it.
void aseguraFila(const QString &articulo, const QString &almacen)
{
    if (LeeFilaStock(articulo, almacen))
        return;
    CambioStock c;
    c.articulo = articulo;
    c.almacen = almacen;
    c.ultimaEntrada = QString(); // a move with nothing in it adds no row
    AplicaCambioStock(c);
}

std::optional<double> totalEn(const dao::DatabaseRef &base, const QString &articulo)
{
    try {
        return SumaExacta(
            base->Lookup(QStringLiteral("SELECT SUM(IFNULL(CSTOCKSTOCK, 0)) FROM CSTOCK WHERE CSTOCKARTICULO = ?"),
                         dao::Params{articulo})
                .toDouble());
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<double> StockTotalArticulo(const QString &articulo)
{
    if (!abierta())
        return std::nullopt;
    return totalEn(BaseStocks, articulo);
}

bool EsServicio(const QString &articulo)
{
    if (!articulosAbiertos())
        return false;
    const QVariant tipo = BaseArticulos->Lookup(
        QStringLiteral("SELECT TipoEsServicio FROM ArticulosTabla WHERE ArtCodigo = ?"), dao::Params{articulo.trimmed()});
    return tipo.isValid() && cifra(tipo).value_or(0) != 0;
}

void ActualizaStockArticulo(const QString &articulo)
{
    if (!abierta() || !articulosAbiertos())
        throw dao::Error(dao::err::ObjectNotSet);
    const QString codigo = articulo.trimmed();
    if (EsServicio(codigo))
        return;
    ActualizaStockArticuloNoServicio(codigo);
}

void ActualizaStockArticuloNoServicio(const QString &articulo)
{
    if (!abierta() || !articulosAbiertos())
        throw dao::Error(dao::err::ObjectNotSet);
    const QString codigo = articulo.trimmed();
    // The shelf is the latest year's: a move of an earlier one reached it.
    const std::vector<dao::DatabaseRef> siguientes = StocksSiguientes();
    const dao::DatabaseRef &base = siguientes.empty() ? BaseStocks : siguientes.back();
    // Read inside the caller's unit of work, which holds the stock files: no
    // other program moves these rows until the total is written.
    const std::optional<double> total = totalEn(base, codigo);
    if (!total)
        throw dao::Error(dao::err::ObjectNotSet, QStringLiteral("CSTOCK"));
    BaseArticulos->Execute(QStringLiteral("UPDATE ArticulosTabla SET Stock = ?, StockVenta = ? - IFNULL(StockMin, 0) "
                                          "WHERE ArtCodigo = ?"),
                           {*total, *total, codigo});
}

void SalidaStock(RegistroStock &r)
{
    conRegistro(r, [&r] {
        CambioStock c;
        c.articulo = r.StockArticulo.toString();
        c.almacen = r.StockAlmacen.toString();
        c.stock = -cifra(r.StockCantidad).value_or(0);
        c.reservado = -cifra(r.StockReservado).value_or(0);
        c.ultimaSalida = fechaDe(r.StockUltimaSalida);
        AplicaCambioStock(c);
        sobrescribe(c.articulo, c.almacen, pendientes(r));
    });
}

void EntradaStock(RegistroStock &r)
{
    conRegistro(r, [&r] {
        CambioStock c;
        c.articulo = r.StockArticulo.toString();
        c.almacen = r.StockAlmacen.toString();
        c.stock = cifra(r.StockCantidad).value_or(0);
        c.ultimaEntrada = fechaDe(r.StockUltimaEntrada);
        AplicaCambioStock(c);
        sobrescribe(c.articulo, c.almacen, pendientes(r));
    });
}

void EscribeRegistroStock(RegistroStock &r)
{
    conRegistro(r, [&r] {
        if (!abierta())
            throw dao::Error(dao::err::ObjectNotSet);
        const QString articulo = r.StockArticulo.toString();
        const QString almacen = r.StockAlmacen.toString();
        aseguraFila(articulo, almacen);
        std::vector<std::pair<const char *, QVariant>> v{{"CSTOCKULTIMAENTRADA", fechaDe(r.StockUltimaEntrada)},
                                                         {"CSTOCKULTIMASALIDA", fechaDe(r.StockUltimaSalida)}};
        if (const auto n = cifra(r.StockCantidad))
            v.emplace_back("CSTOCKSTOCK", *n);
        for (const auto &p : pendientes(r))
            v.push_back(p);
        if (const auto n = cifra(r.StockReservado))
            v.emplace_back("CSTOCKRESERVADO", *n);
        sobrescribe(articulo, almacen, v);
    });
}

void DescuentaStockAlmacen(const QString &articulo, const QString &almacen, double cantidad, const QString &fecha)
{
    const QDate dia = ui::LeeFecha(fecha.trimmed());
    CambioStock c;
    c.articulo = articulo;
    c.almacen = almacen;
    c.stock = -cantidad;
    c.ultimaSalida = ui::FormateaFecha(dia.isValid() ? dia : torvex::Hoy());
    AplicaCambioStock(c);
}

void ActualizaStockPendiente(const QString &articulo, const QString &almacen, double cantidad, double documento,
                             int modo)
{
    CambioStock c;
    c.articulo = articulo;
    c.almacen = almacen;
    if (modo == 1) {
        c.pteEntrar = cantidad;
    } else if (modo == 2) {
        c.reservado = cantidad;
        c.docuPteSalida = documento;
    } else {
        return;
    }
    AplicaCambioStock(c);
}

} // namespace torvex::data
