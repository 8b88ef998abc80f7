#include "data/companias/ControlStock.h"

#include "data/companias/Stocks.h"
#include "platform/dao/Error.h"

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

qint64 actualiza(const CambioStock &c)
{
    QStringList sets;
    QVariantList valores;
    for (const Figura &f : figuras) {
        if (c.*f.valor == 0)
            continue;
        sets << QStringLiteral("%1 = IFNULL(%1, 0) + ?").arg(QLatin1String(f.campo));
        valores << c.*f.valor;
    }
    if (c.ultimaEntrada) {
        sets << QStringLiteral("CSTOCKULTIMAENTRADA = ?");
        valores << *c.ultimaEntrada;
    }
    if (c.ultimaSalida) {
        sets << QStringLiteral("CSTOCKULTIMASALIDA = ?");
        valores << *c.ultimaSalida;
    }
    valores << c.articulo << c.almacen;
    return BaseStocks->Execute(QStringLiteral("UPDATE CSTOCK SET ") + sets.join(QStringLiteral(", "))
                                   + QStringLiteral(" WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?"),
                               valores);
}

void anade(const CambioStock &c)
{
    QStringList campos{QStringLiteral("CSTOCKARTICULO"), QStringLiteral("CSTOCKALMACEN")};
    QVariantList valores{c.articulo, c.almacen};
    for (const Figura &f : figuras) {
        campos << QLatin1String(f.campo);
        valores << c.*f.valor;
    }
    campos << QStringLiteral("CSTOCKDOCUULTSALIDA") << QStringLiteral("CSTOCKDOCUPTESALIDA");
    valores << 0.0 << 0.0;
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
    BaseStocks->Execute(QStringLiteral("INSERT INTO CSTOCK (%1) VALUES (%2)")
                            .arg(campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                        valores);
}

} // namespace

bool CambioStock::Vacio() const
{
    for (const Figura &f : figuras) {
        if (this->*f.valor != 0)
            return false;
    }
    return !ultimaEntrada && !ultimaSalida;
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

void AplicaCambioStock(const CambioStock &c)
{
    if (!abierta())
        throw dao::Error(dao::err::ObjectNotSet);
    if (c.Vacio())
        return;
    if (actualiza(c) > 0)
        return;
    try {
        anade(c);
    } catch (const dao::Error &e) {
        // Another program added the row between the two statements.
        if (e.number() != dao::err::DuplicateKey || actualiza(c) == 0)
            throw;
    }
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

} // namespace torvex::data
