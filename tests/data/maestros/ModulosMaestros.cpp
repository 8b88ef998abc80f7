#include "ModulosMaestros.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/Telefonos.h"
#include "data/maestros/TiposCliente.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace torvex::data::test {

namespace {
std::function<QString()> enEmpresa(const char *nombre)
{
    return [n = QString::fromUtf8(nombre)] { return RutaEmpresa(n); };
}
} // namespace

const std::vector<Modulo> &Modulos()
{
    static const std::vector<Modulo> modulos{
        {"Almacenes", enEmpresa("ALMACENES.MDB"), EsquemaAlmacenes, CreaBDAlmacenes, AbreBDAlmacenes,
         CierraBDAlmacenes, &BaseAlmacenes, {{"ALMACEN", &RsALMACEN}}},
        {"Fabricantes", enEmpresa("FABRICANTES.MDB"), EsquemaFabricantes, CreaBDFabricantes, AbreBDFabricantes,
         CierraBDFabricantes, &BaseFabricantes, {{"FABRICA", &RsFABRICA}}},
        {"Familias", enEmpresa("FAMILIAS DE ARTICULOS.MDB"), EsquemaFamilias, CreaBDFamilias, AbreBDFamilias,
         CierraBDFamilias, &BaseFamilias, {{"FAMI", &RsFAMI}}},
        {"Articulos", enEmpresa("ARTICULOS.MDB"), EsquemaArticulos, CreaBDArticulos, AbreBDArticulos,
         CierraBDArticulos, &BaseArticulos, {{"ArticulosTabla", &RsArticulosTabla}}},
        {"Clientes", enEmpresa("Clientes.mdb"), EsquemaClientes, CreaBDClientes, AbreBDClientes, CierraBDClientes,
         &BaseClientes,
         {{"ClientesTabla", &RsClientesTabla},
          {"CLIDIRENVIOS", &RsCLIDIRENVIOS},
          {"CLIBANCOSDISP", &RsCLIBANCOSDISP},
          {"clientescycTabla", &RsclientescycTabla},
          {"TarifasCliente", &RsTarifasCliente}}},
        {"TiposCliente", enEmpresa("TIPOS DE CLIENTES.MDB"), EsquemaTiposCliente, CreaBDTiposCliente,
         AbreBDTiposCliente, CierraBDTiposCliente, &BaseTiposCliente,
         {{"TIPOCLI", &RsTIPOCLI}, {"TIPOFAMICLI", &RsTIPOFAMICLI}, {"TIPOARTICLI", &RsTIPOARTICLI}}},
        {"Representantes", enEmpresa("REPRESENTANTES DE EMPRESA.MDB"), EsquemaRepresentantes, CreaBDRepresentantes,
         AbreBDRepresentantes, CierraBDRepresentantes, &BaseRepresentantes,
         {{"REPTABLA", &RsREPTABLA},
          {"REPRENFAMICLI", &RsREPRENFAMICLI},
          {"REPRENARTICLI", &RsREPRENARTICLI},
          {"TCARTICLI", &RsTCARTICLI},
          {"OBJETIVO", &RsOBJETIVO},
          {"PermisosRep", &RsPermisosRep}}},
        {"Telefonos", [] { return RutaEnPrograma(QStringLiteral("TELEFONOS DE CLIENTES.MDB")); }, EsquemaTelefonos,
         CreaBDTelefonos, AbreBDTelefonos, CierraBDTelefonos, &BaseTelefonos, {{"TELEFON", &RsTELEFON}}, false},
        {"Escandallos", enEmpresa("ESCANDALLOS.MDB"), EsquemaEscandallos, CreaBDEscandallos, AbreBDEscandallos,
         CierraBDEscandallos, &BaseEscandallos, {{"ESCANTABLA", &RsESCANTABLA}, {"ESCANLINEAS", &RsESCANLINEAS}}},
        {"Presupuestos", enEmpresa("Presupuestos2026.MDB"), EsquemaPresupuestos, CreaBDPresupuestos,
         AbreBDPresupuestos, CierraBDPresupuestos, &BasePresupuestos,
         {{"PresupuestoTabla", &RsPresupuestoTabla}, {"PresupuestoLineas", &RsPresupuestoLineas}}},
        {"PresupuestosTemporal", enEmpresa("PresupuestosTemporal ADMIN 2026.MDB"), EsquemaPresupuestosTemporal,
         CreaBDPresupuestosTemporal, AbreBDPresupuestosTemporal,
         [] { CierraFichero(BasePresupuestosTemporal, {&RsPresupuestoTablaTemporal, &RsPresupuestoLineasTemporal}); },
         &BasePresupuestosTemporal,
         {{"PresupuestoTabla", &RsPresupuestoTablaTemporal}, {"PresupuestoLineas", &RsPresupuestoLineasTemporal}}},
    };
    return modulos;
}

const Modulo &ModuloLlamado(const QString &nombre)
{
    for (const auto &m : Modulos()) {
        if (m.nombre == nombre)
            return m;
    }
    throw std::logic_error("módulo desconocido");
}

void AbreTodo()
{
    for (const auto &m : Modulos()) {
        m.cierra();
        m.crea();
        m.abre();
    }
}

void OlvidaHandles()
{
    for (const auto &m : Modulos()) {
        m.base->reset();
        for (const auto &h : m.recordsets)
            h.rs->reset();
    }
}

QStringList Volcado(const QString &ruta)
{
    QStringList out;
    dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    for (const auto &td : db->TableDefs()) {
        dao::RecordsetRef rs = db->OpenRecordset(td->name(), dao::RecordsetType::Table);
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
            QStringList fila{td->name()};
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                fila << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << fila.join('|');
        }
    }
    db->Close();
    return out;
}

QByteArray Bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FicherosBajo(const QString &carpeta)
{
    QStringList out;
    const QDir base(carpeta);
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        // The engine's lock file beside a database that is there.
        const QString n = f.fileName();
        if (n.startsWith('.') && n.endsWith(".tvxlock") && QFileInfo::exists(f.dir().filePath(n.mid(1, n.size() - 9))))
            continue;
        out << base.relativeFilePath(f.filePath());
    }
    out.sort();
    return out;
}

void EmpresaNueva::SetUp()
{
    CIERRABASES();
    OlvidaHandles();
    carpeta_ = torvex::test::freshDir(QStringLiteral("emp"));
    sesion().CarpetaEmpresa = carpeta_ + "/";
    sesion().EjercicioActivo = QStringLiteral("2026");
    sesion().UsuarioActivo = QStringLiteral("ADMIN");
    sesion().DigitosCuenta = 10;
    QFile::remove(RutaEnPrograma(QStringLiteral("TELEFONOS DE CLIENTES.MDB")));
}

void EmpresaNueva::TearDown()
{
    CIERRABASES();
}

} // namespace torvex::data::test
