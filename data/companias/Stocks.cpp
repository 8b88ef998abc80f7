#include "data/companias/Stocks.h"

#include "data/ModuloFichero.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QRegularExpression>

#include <map>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseStocks;
dao::RecordsetRef RsCSTOCK;

namespace {
// Told when the file is opened, not at every move: listing the folder is dear.
bool deUnEjercicioAnterior = false;
} // namespace

namespace {

std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("STOCKS"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}

// The company's stock files by year, whatever the letter case of their names.
std::map<int, QString> ficherosDeStock()
{
    static const QRegularExpression nombre(QStringLiteral("^STOCKS(\\d{4})\\.MDB$"),
                                           QRegularExpression::CaseInsensitiveOption);
    std::map<int, QString> m;
    if (sesion().CarpetaEmpresa.isEmpty())
        return m;
    const QDir carpeta(sesion().CarpetaEmpresa);
    for (const QString &f : carpeta.entryList(QDir::Files))
        if (const QRegularExpressionMatch x = nombre.match(f); x.hasMatch())
            m[x.captured(1).toInt()] = carpeta.filePath(f);
    return m;
}

std::optional<int> anioDe(const QString &ejercicio)
{
    bool ok = false;
    const int anio = ejercicio.trimmed().left(4).toInt(&ok);
    return ok ? std::optional<int>(anio) : std::nullopt;
}

std::optional<std::pair<int, QString>> anterior(const QString &ejercicio)
{
    const std::optional<int> anio = anioDe(ejercicio);
    if (!anio)
        return std::nullopt;
    const std::map<int, QString> m = ficherosDeStock();
    auto it = m.lower_bound(*anio);
    if (it == m.begin())
        return std::nullopt;
    --it;
    return *it;
}

// The earlier year's stock per article and warehouse into the new file,
// as its stock and its opening stock.
void arrastra(const dao::DatabaseRef &nuevo, const QString &deFichero)
{
    dao::DatabaseRef viejo = EspacioTrabajo().OpenDatabase(deFichero, dao::OpenMode::ReadOnly);
    struct Cierra {
        dao::DatabaseRef &base;
        ~Cierra()
        {
            try {
                base->Close();
            } catch (const dao::Error &) {
            }
        }
    } cierra{viejo};
    dao::RecordsetRef filas = viejo->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK"), dao::RecordsetType::Snapshot);
    dao::UnitOfWork trabajo(nuevo);
    for (; !filas->eof(); filas->MoveNext()) {
        const double stock = filas->value(2).toDouble();
        // Every other figure at its default, as a row added anew holds it.
        nuevo->Execute(QStringLiteral("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKPTEENTRAR, "
                                      "CSTOCKPTESALIR, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC, CSTOCKRESERVADO, "
                                      "CSTOCKDOCUULTSALIDA, CSTOCKDOCUPTESALIDA, CSTOCKINICIAL) "
                                      "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?)"),
                       {filas->value(0), filas->value(1), stock, stock});
    }
    filas->Close();
    trabajo.commit();
}

} // namespace

const EsquemaFichero &EsquemaStocks()
{
    // The opening stock has no default: a row that was not carried holds none.
    static const EsquemaFichero e{
        {"CSTOCK", {Texto("CSTOCKARTICULO", 10), Texto("CSTOCKALMACEN", 4), Doble("CSTOCKSTOCK"), Texto("CSTOCKULTIMAENTRADA", 10), Texto("CSTOCKULTIMASALIDA", 10), Doble("CSTOCKPTEENTRAR"), Doble("CSTOCKPTESALIR"), Doble("CSTOCKENTPRODUC"), Doble("CSTOCKSALIRPRODUC"), Doble("CSTOCKRESERVADO"), Doble("CSTOCKDOCUULTSALIDA"), Doble("CSTOCKDOCUPTESALIDA"), CampoEsquema{QStringLiteral("CSTOCKINICIAL"), dao::FieldType::Double, 0, QString()}}, {Primario("CSTOCKINDICENUM", {"CSTOCKARTICULO", "CSTOCKALMACEN"})}},
    };
    return e;
}

void CreaBDStocks()
{
    const auto r = ruta();
    if (!r)
        return;
    const std::optional<std::pair<int, QString>> de = anterior(sesion().EjercicioActivo);
    if (!de) {
        CreaFichero(*r, EsquemaStocks());
        return;
    }
    CreaFichero(*r, EsquemaStocks(), [&](const dao::DatabaseRef &nuevo) { arrastra(nuevo, de->second); });
}

void AbreBDStocks()
{
    // The first failure ends the open.
    const auto r = ruta();
    if (!r)
        return;
    try {
        BaseStocks = EspacioTrabajo().OpenDatabase(*r);
        auto rs = BaseStocks->OpenRecordset(QStringLiteral("CSTOCK"));
        rs->setLockEdits(false);
        RsCSTOCK = rs;
        deUnEjercicioAnterior = EjercicioSiguienteDeStocks(sesion().EjercicioActivo).has_value();
    } catch (const dao::Error &) {
    }
}

void CierraBDStocks()
{
    CierraFichero(BaseStocks, {&RsCSTOCK});
    deUnEjercicioAnterior = false;
}

bool StocksDeUnEjercicioAnterior() { return deUnEjercicioAnterior; }

std::optional<QString> EjercicioAnteriorDeStocks(const QString &ejercicio)
{
    const auto de = anterior(ejercicio);
    if (!de)
        return std::nullopt;
    return QString::number(de->first);
}

std::optional<QString> EjercicioSiguienteDeStocks(const QString &ejercicio)
{
    const std::optional<int> anio = anioDe(ejercicio);
    if (!anio)
        return std::nullopt;
    const std::map<int, QString> m = ficherosDeStock();
    const auto it = m.upper_bound(*anio);
    if (it == m.end())
        return std::nullopt;
    return QString::number(it->first);
}

} // namespace torvex::data
