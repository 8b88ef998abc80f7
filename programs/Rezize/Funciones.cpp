/*
 * Splits the launch line into user, company and year, opens and closes the program's databases,
 * and reads single fields of a company's record. AbreBasesDeDatos needs the session's active year
 * set beforehand, because the stock file's path is built from it. The company lookups answer only
 * between AbreBasesDeDatos and CierraBasesDeDatos, while the company file is open. A database that
 * cannot be created or opened is passed over, and a company field that cannot be read comes back
 * as no value, which the callers turn into an empty name, an unchanged session or column 0.
 */
#include "programs/Rezize/Funciones.h"

#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/companias/PlanContable.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/Proveedores.h"
#include "data/companias/Stocks.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Rezize.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "session/principal/OpcionesEmpresa.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::rezize {

LineaComandos LeeLineaComandos(const QString &linea)
{
    LineaComandos l;
    // Positions of the first three colons. The search stops at the third, so a later colon stays
    // inside the year field.
    qsizetype dos[3] = {-1, -1, -1};
    int n = 0;
    for (qsizetype i = 0; i < linea.size() && n < 3; ++i)
        if (linea[i] == u':')
            dos[n++] = i;
    if (n < 3) {
        // Never so from the main program: a field without its closing colon
        // stays empty and the year takes the whole line.
        if (n == 2)
            l.usuario = linea.mid(dos[0] + 1, dos[1] - dos[0] - 1);
        l.ejercicio = linea;
        return l;
    }
    // For ":ANA:001:2024" the colons are at 0, 4 and 8, which gives "ANA", "001" and "2024". Text
    // before the first colon is dropped.
    l.usuario = linea.mid(dos[0] + 1, dos[1] - dos[0] - 1);
    l.empresa = linea.mid(dos[1] + 1, dos[2] - dos[1] - 1);
    l.ejercicio = linea.mid(dos[2] + 1);
    return l;
}

QString RellenaCeros(const QString &texto, int ancho)
{
    if (texto.size() >= ancho)
        return texto;
    // "7" at width 3 becomes "007". The early return above keeps the count of zeros above 0.
    return QString(ancho - texto.size(), u'0') + texto;
}

namespace {

// A file of that name in any letter case.
bool existe(const QString &ruta)
{
    const QFileInfo f(ruta);
    // QDir matches name filters without regard to case unless QDir::CaseSensitive is asked for, so
    // "almacenes.mdb" is found for "Almacenes.mdb".
    const QStringList hay = f.dir().entryList({f.fileName()}, QDir::Files);
    return !hay.isEmpty();
}

// One database to open. A null `estado` marks a step that announces nothing, and `ruta` is a
// function so that the path is worked out when the step's turn comes.
struct Paso {
    const char *estado;
    std::function<QString()> ruta;
    void (*crea)();
    std::function<void()> abre;
};

QString enEmpresa(const char *fichero) { return data::RutaEmpresa(QString::fromUtf8(fichero)); }
QString enPrograma(const char *fichero) { return CarpetaPrograma() + QLatin1Char('/') + QString::fromUtf8(fichero); }

} // namespace

void AbreBasesDeDatos(const std::function<void(const QString &)> &estado)
{
    // Set before the loop, because the first step's path is read from this variable.
    data::RutaRezize = data::RutaEmpresa(data::NombreRezize);
    const Paso pasos[] = {
        {" Rezize y Colores...", [] { return data::RutaRezize; }, data::CreaBDRezize, [] { data::AbreBDRezize(); }},
        {" Artículos...", [] { return enEmpresa("ARTICULOS.MDB"); }, data::CreaBDArticulos, data::AbreBDArticulos},
        {" Familias...", [] { return enEmpresa("FAMILIAS DE ARTICULOS.MDB"); }, data::CreaBDFamilias,
         data::AbreBDFamilias},
        // The family window saves a family together with its online-shop
        // family: without this file its "+" could save nothing.
        {nullptr, [] { return enEmpresa("FAMILIAS ECOMMERCER.MDB"); }, data::CreaBDFamiliasEcommerce,
         data::AbreBDFamiliasEcommerce},
        // The accounts the generated articles get go to the company's chart.
        {nullptr, [] { return enEmpresa("Plan Contable.MDB"); }, data::CreaBDPlanContable, data::AbreBDPlanContable},
        {" Almacenes...", [] { return enEmpresa("Almacenes.mdb"); }, data::CreaBDAlmacenes, data::AbreBDAlmacenes},
        // The article window saves an article with its stock per warehouse,
        // in the year's stock file, and looks its supplier and manufacturer up.
        {nullptr,
         [] {
             return data::RutaAnual(QStringLiteral("STOCKS"), sesion().EjercicioActivo, QStringLiteral(".MDB"))
                 .value_or(QString());
         },
         data::CreaBDStocks, data::AbreBDStocks},
        {nullptr, [] { return enEmpresa("Proveedores.mdb"); }, data::CreaBDProveedores, data::AbreBDProveedores},
        {nullptr, [] { return enEmpresa("FABRICANTES.MDB"); }, data::CreaBDFabricantes, data::AbreBDFabricantes},
        {" Códigos Postales...", [] { return enPrograma("CODIGOS POSTALES.MDB"); }, data::CreaBDCodigosPostales,
         data::AbreBDCodigosPostales},
        {" Tipos de Iva...", [] { return enPrograma("TIPOS DE IVA.MDB"); }, data::CreaBDTiposIva,
         data::AbreBDTiposIva},
        {" Empresas de TorVex...", [] { return enPrograma("Empresas de Torvex.mdb"); }, data::CreaBDEmpresas,
         data::AbreBDEmpresas},
    };
    for (const Paso &p : pasos) {
        if (estado && p.estado)
            estado(QString::fromUtf8(p.estado));
        // Each step on its own: one file that fails leaves the others to open.
        try {
            if (!existe(p.ruta()))
                p.crea();
        } catch (...) {
        }
        // Opening is tried even when the creation above failed, as the two have separate handlers.
        try {
            p.abre();
        } catch (...) {
        }
    }
}

void CierraBasesDeDatos()
{
    // The unary plus turns the lambda into a plain function pointer. The braced list needs one
    // common element type.
    for (void (*cierra)() : {data::CierraBDCodigosPostales, data::CierraBDFabricantes, data::CierraBDProveedores,
                             data::CierraBDStocks, data::CierraBDAlmacenes, data::CierraBDFamiliasEcommerce, data::CierraBDFamilias,
                             data::CierraBDArticulos, +[] { data::CierraBDRezize(); }, data::CierraBDTiposIva,
                             data::CierraBDEmpresas, data::CierraBDPlanContable}) {
        // A close that throws must not keep the remaining databases open.
        try {
            cierra();
        } catch (...) {
        }
    }
}

namespace {

// One field of a company's record; no value when the file is closed, the company is missing or the
// query fails. The field name goes into the SQL as text, since a column cannot be a bound
// parameter, so pass only names fixed in the code. The company code is bound.
std::optional<QString> campoEmpresa(const QString &codigo, const char *campo)
{
    if (!data::BaseEmpresas.isSet() || !data::BaseEmpresas->isOpen())
        return std::nullopt;
    try {
        dao::RecordsetRef rs = data::BaseEmpresas->OpenRecordset(
            QStringLiteral("SELECT %1 FROM EMP WHERE MENUMEMPRESA = ?").arg(QLatin1String(campo)),
            dao::RecordsetType::Snapshot, dao::Params{codigo});
        std::optional<QString> v;
        if (!rs->eof())
            v = rs->value(0).toString();
        rs->Close();
        return v;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace

QString NombreEmpresa(const QString &codigo)
{
    return campoEmpresa(codigo, "MENOMBRE").value_or(QString());
}

void LeeOpcionesEmpresa()
{
    // A company the file does not hold keeps the session as it is.
    if (!campoEmpresa(sesion().EmpresaActiva, "MENUMEMPRESA"))
        return;
    // A failure here is swallowed, and the program goes on with what the session holds by then.
    try {
        session::leelongi();
    } catch (const std::exception &) {
    }
}

// The result counts from 0 along a row of ComponeFilas: five texts and twelve tariffs come first,
// so the average cost is at 17 and the last cost at 18. Reordering that row means changing these
// numbers too.
int ColumnaCoste()
{
    const std::optional<QString> politica = campoEmpresa(sesion().EmpresaActiva, "EMPACTUALIZAPVP");
    if (!politica)
        return 0;
    if (*politica == u"01")
        return 18;
    if (*politica == u"03")
        return 17;
    return -1;
}

} // namespace torvex::rezize
