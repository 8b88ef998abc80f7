/*
 * Prepares a company's data files for the production tests and gives them short helpers to insert
 * articles and bills of materials and to read back what the code under test stored. SetUp opens
 * the databases into the data layer's shared handles. The helpers run plain SQL on those same
 * handles, so they work only between SetUp and TearDown.
 */
#include "tests/data/produccion/EmpresaProduccion.h"

#include "data/CierraBases.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/MProduccion.h"
#include "platform/core/Sesion.h"

#include <QDir>

namespace torvex::test {

// The company comes first because the folder is read from the session afterwards, and each file is
// created before it is opened. A failed ASSERT here makes GoogleTest skip the test body, though
// TearDown still runs.
void EmpresaProduccion::SetUp()
{
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    sesion().EjercicioActivo = QStringLiteral("2026");
    QDir().mkpath(sesion().CarpetaEmpresa);
    data::CreaBDStocks();
    data::AbreBDStocks();
    data::CreaBDArticulos();
    data::AbreBDArticulos();
    data::CreaBDEscandallosProduccion();
    data::AbreBDEscandallosProduccion();
    data::CreaBDProd();
    data::AbreBDProd();
    // The company's period lock, which deleting an order consults.
    data::CreaBDBloqueos();
    data::AbreBDBloqueos();
    ASSERT_TRUE(data::BaseProd.isSet() && data::BaseStocks.isSet() && data::BaseEscandallos.isSet());
}

void EmpresaProduccion::TearDown() { data::CIERRABASES(); }

void EmpresaProduccion::Articulo(const QString &codigo, bool servicio)
{
    data::BaseArticulos->Execute(
        QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TipoEsServicio) VALUES (?, ?, ?)"),
        {codigo, QStringLiteral("Artículo ") + codigo, servicio ? QStringLiteral("1") : QStringLiteral("0")});
}

// The header row goes in before its lines, and an empty list leaves a bill without components.
// Each line is priced at 1.5 a unit, so 2 units give a subtotal of 3.
void EmpresaProduccion::Escandallo(const QString &codigo, const QString &articulo,
                                   std::initializer_list<std::tuple<QString, double, QString>> lineas)
{
    data::BaseEscandallos->Execute(
        QStringLiteral("INSERT INTO ESCANTABLA (ESCANCODIGO, ESCANDESCRI, ESCANCODARTI) VALUES (?, ?, ?)"),
        {codigo, QStringLiteral("Escandallo ") + codigo, articulo});
    for (const auto &[componente, unidades, almacen] : lineas)
        data::BaseEscandallos->Execute(
            QStringLiteral("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEADESART, "
                           "ESCANLINEAUNIDAD, ESCANLINEAPRECIO, ESCANLINEASUBTOT, ESCANLINEACODALMA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {codigo, componente, QStringLiteral("Componente ") + componente, unidades, 1.5, unidades * 1.5, almacen});
}

// A missing row gives nullopt, which is not equal to a row of zeros, so tests can tell "never
// booked" from "booked and given back".
std::optional<EmpresaProduccion::Fila> EmpresaProduccion::Stock(const QString &articulo, const QString &almacen)
{
    auto rs = data::BaseStocks->OpenRecordset(
        QStringLiteral("SELECT CSTOCKSTOCK, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC FROM CSTOCK "
                       "WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?"),
        dao::RecordsetType::Snapshot, {articulo, almacen});
    if (rs->eof())
        return std::nullopt;
    return Fila{rs->value(0).toDouble(), rs->value(1).toDouble(), rs->value(2).toDouble()};
}

// Without a row the result is an invalid QVariant, which toInt() turns into 0.
QVariant EmpresaProduccion::Valor(const QString &sql, const QVariantList &params)
{
    auto rs = data::BaseProd->OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
    return rs->eof() ? QVariant() : rs->value(0);
}

double EmpresaProduccion::DeArticulo(const QString &articulo, const char *campo)
{
    // A column name cannot be a bound parameter, so it is written into the SQL and must be a real
    // column of the table; the code stays bound. A missing article also reads as 0.
    auto rs = data::BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(QLatin1String(campo)),
        dao::RecordsetType::Snapshot, {articulo});
    return rs->eof() ? 0 : rs->value(0).toDouble();
}

void PrintTo(const EmpresaProduccion::Fila &f, std::ostream *os)
{
    *os << "{stock " << f.stock << ", ent.prod " << f.entrada << ", sal.prod " << f.salida << "}";
}

} // namespace torvex::test
