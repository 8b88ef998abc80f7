#include "data/companias/Stocks.h"

#include "data/ModuloFichero.h"
#include "data/companias/CostesCompras.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Paso.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/UnitOfWork.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseStocks;
dao::RecordsetRef RsCSTOCK;

namespace {
// The later years' files, opened as the units of work over the open year's
// take them in.
std::map<int, dao::DatabaseRef> siguientes;
} // namespace

namespace {

std::optional<QString> rutaDe(const QString &ejercicio)
{
    return RutaAnual(QStringLiteral("STOCKS"), ejercicio, QStringLiteral(".MDB"));
}

std::optional<QString> ruta()
{
    return rutaDe(sesion().EjercicioActivo);
}

// The company's stock files by year. Asked at every unit of work over the
// stock file.
std::map<int, QString> ficherosDeStock()
{
    return FicherosAnuales(QStringLiteral("STOCKS"), QStringLiteral(".MDB"));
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

// The figures a year ends with are those the next one starts with: its
// stock (also as its opening stock), what is pending to come in or go out,
// reserved by customer orders or booked by production orders in progress.
// The documents that moved them stay in the earlier year; a later change to
// them there reaches this year's rows (LlevaAEjerciciosSiguientes).
void arrastra(const dao::DatabaseRef &nuevo, const dao::DatabaseRef &viejo)
{
    dao::RecordsetRef filas = viejo->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKPTEENTRAR, CSTOCKPTESALIR, "
                       "CSTOCKENTPRODUC, CSTOCKSALIRPRODUC, CSTOCKRESERVADO FROM CSTOCK"),
        dao::RecordsetType::Snapshot);
    dao::UnitOfWork trabajo(nuevo);
    for (; !filas->eof(); filas->MoveNext()) {
        const auto cifra = [&](int i) { return filas->value(i).isNull() ? 0.0 : filas->value(i).toDouble(); };
        const double stock = cifra(2);
        nuevo->Execute(QStringLiteral("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKPTEENTRAR, "
                                      "CSTOCKPTESALIR, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC, CSTOCKRESERVADO, "
                                      "CSTOCKDOCUULTSALIDA, CSTOCKDOCUPTESALIDA, CSTOCKINICIAL) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
                       {filas->value(0), filas->value(1), stock, cifra(3), cifra(4), cifra(5), cifra(6), cifra(7),
                        stock});
    }
    filas->Close();
    trabajo.commit();
}

// The later years' files as they are now, opened; a file that cannot be
// opened fails: a move of this year must not leave it behind.
std::vector<dao::DatabaseRef> ficherosSiguientes()
{
    std::vector<dao::DatabaseRef> v;
    const std::optional<int> anio = anioDe(sesion().EjercicioActivo);
    if (!anio)
        return v;
    for (const auto &[a, fichero] : ficherosDeStock()) {
        if (a <= *anio)
            continue;
        dao::DatabaseRef &base = siguientes[a];
        if (!base.isSet() || !base->isOpen() || base->name() != dao::DBEngine::resolvePath(fichero))
            base = EspacioTrabajo().OpenDatabase(fichero);
        v.push_back(base);
    }
    return v;
}

void cierraSiguientes()
{
    for (auto &[anio, base] : std::exchange(siguientes, {})) {
        try {
            if (base.isSet())
                base->Close();
        } catch (const dao::Error &) {
        }
    }
}

} // namespace

const EsquemaFichero &EsquemaStocks()
{
    // The opening stock has no default: a row that was not carried holds none.
    static const EsquemaFichero e{
        {"CSTOCK", {Texto("CSTOCKARTICULO", 10), Texto("CSTOCKALMACEN", 4), Cantidad("CSTOCKSTOCK"), Texto("CSTOCKULTIMAENTRADA", 10), Texto("CSTOCKULTIMASALIDA", 10), Cantidad("CSTOCKPTEENTRAR"), Cantidad("CSTOCKPTESALIR"), Cantidad("CSTOCKENTPRODUC"), Cantidad("CSTOCKSALIRPRODUC"), Cantidad("CSTOCKRESERVADO"), NumeroDeDocumento("CSTOCKDOCUULTSALIDA"), NumeroDeDocumento("CSTOCKDOCUPTESALIDA"), DeClase(CampoEsquema{QStringLiteral("CSTOCKINICIAL"), dao::FieldType::Double, 0, QString()}, ClaseCifra::Cantidad)}, {Primario("CSTOCKINDICENUM", {"CSTOCKARTICULO", "CSTOCKALMACEN"})}},
        // Made with the file, so that a file costs were carried into keeps its layout.
        EsquemaCostesArrastrados(),
    };
    return e;
}

namespace {

void creaDe(const QString &ejercicio)
{
    const auto r = rutaDe(ejercicio);
    if (!r)
        return;
    const std::optional<std::pair<int, QString>> de = anterior(ejercicio);
    if (!de || QFileInfo::exists(dao::DBEngine::resolvePath(*r))) {
        CreaFichero(*r, EsquemaStocks());
        return;
    }
    // The earlier year's file is held for writing from the reading of its
    // figures until the new file is in place: a move there either lands
    // before and is carried, or finds the new year's file and reaches it.
    dao::DatabaseRef viejo;
    try {
        viejo = EspacioTrabajo().OpenDatabase(de->second);
    } catch (const dao::Error &) {
        return;
    }
    {
        std::optional<dao::UnitOfWork> retenido;
        try {
            retenido.emplace(viejo);
        } catch (const dao::Error &) {
            // Not held (another program holds it too long): read as it stands.
        }
        CreaFichero(*r, EsquemaStocks(), [&](const dao::DatabaseRef &nuevo) {
            arrastra(nuevo, viejo);
            ArrastraCostesDeEjercicio(nuevo, *viejo, QString::number(de->first));
        });
    }
    try {
        viejo->Close();
    } catch (const dao::Error &) {
    }
}

} // namespace

void CreaBDStocks()
{
    creaDe(sesion().EjercicioActivo);
}

void ArrastraEjerciciosCortados()
{
    const std::map<int, QString> stocks = ficherosDeStock();
    if (stocks.empty())
        return;
    std::set<int> anios;
    // TORVEX's year switch began with these; the till's opening with its operations.
    for (const auto &[prefijo, extension] : {std::pair{QStringLiteral("Apuntes del ejercicio"), QStringLiteral(".mdb")},
                                             std::pair{QStringLiteral("Acumulados "), QStringLiteral(".MDB")},
                                             std::pair{QStringLiteral("OPERACIONES"), QStringLiteral(".MDB")}})
        for (const auto &[anio, fichero] : FicherosAnuales(prefijo, extension))
            if (anio > stocks.begin()->first && !stocks.count(anio))
                anios.insert(anio);
    const std::optional<int> abierto = anioDe(sesion().EjercicioActivo);
    for (const int anio : anios)
        if (anio != abierto)
            creaDe(QString::number(anio));
}

bool EmpiezaEjercicioPorSuStock()
{
    const std::optional<QString> r = ruta();
    if (!r)
        return false;
    paso(ArrastraEjerciciosCortados);
    if (QFileInfo::exists(dao::DBEngine::resolvePath(*r)))
        return false;
    paso(CierraBDStocks);
    paso(CreaBDStocks);
    return QFileInfo::exists(dao::DBEngine::resolvePath(*r));
}

void AbreBDStocks()
{
    // The first failure ends the open.
    const auto r = ruta();
    if (!r)
        return;
    try {
        BaseStocks = EspacioTrabajo().OpenDatabase(*r);
        BaseStocks->setCompanions(ficherosSiguientes);
        auto rs = BaseStocks->OpenRecordset(QStringLiteral("CSTOCK"));
        rs->setLockEdits(false);
        RsCSTOCK = rs;
    } catch (const dao::Error &) {
    }
}

void CierraBDStocks()
{
    CierraFichero(BaseStocks, {&RsCSTOCK});
    cierraSiguientes();
}

std::vector<dao::DatabaseRef> StocksSiguientes()
{
    if (!BaseStocks.isSet() || !BaseStocks->isOpen())
        return {};
    const quint64 unidad = BaseStocks->unitSerial();
    if (unidad == 0)
        return ficherosSiguientes();
    std::vector<dao::DatabaseRef> v;
    for (const auto &[anio, base] : siguientes)
        if (base.isSet() && base->isOpen() && base->unitSerial() == unidad)
            v.push_back(base);
    return v;
}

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
