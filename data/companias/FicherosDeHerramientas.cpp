#include "data/companias/FicherosDeHerramientas.h"

#include "data/ModuloFichero.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/maestros/Campos.h"
#include "data/ventas/RutasVentas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::data {

using namespace campos;

const EsquemaFichero &EsquemaTraspasos()
{
    static const EsquemaFichero e{
        {"FacturasTraspasadas",
         {Texto("TRASEjercicio", 4), NumeroDeDocumento("TRASNumero"), SerieDeDocumento("TRASCanal"), Texto("TRASOrigen", 50)},
         {Primario("TRASIndice", {"TRASEjercicio", "TRASNumero", "TRASCanal"})}},
        {"GastosTraspasados",
         {Texto("GASTEjercicio", 4), Texto("GASTProveedor", 15), Texto("GASTDocumento", 10), Texto("GASTFecha", 10),
          Texto("GASTAsiento", 7)},
         {Primario("GASTIndice", {"GASTEjercicio", "GASTProveedor", "GASTDocumento", "GASTFecha"})}},
    };
    return e;
}

QString RutaTraspasos()
{
    return RutaEmpresa(QStringLiteral("Traspasos.MDB"));
}

bool CreaBDTraspasos()
{
    return CreaFichero(RutaTraspasos(), EsquemaTraspasos()) != ResultadoCrea::Fallido;
}

dao::DatabaseRef BaseTraspasos;
dao::RecordsetRef RsFacturasTraspasadas;
dao::RecordsetRef RsGastosTraspasados;

namespace {
void abreTraspasos(const QString &ruta)
{
    AbreFichero(ruta, BaseTraspasos,
                {{"FacturasTraspasadas", &RsFacturasTraspasadas}, {"GastosTraspasados", &RsGastosTraspasados}});
}
} // namespace

bool AbreBDTraspasos()
{
    const QString ruta = RutaTraspasos();
    if (!CreaBDTraspasos())
        return false;
    // Open already, and the open company's: another company's file is closed first.
    if (BaseTraspasos.isSet() && BaseTraspasos->isOpen()) {
        if (QFileInfo(BaseTraspasos->name()).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
            return true;
        CierraBDTraspasos();
    }
    abreTraspasos(ruta);
    return BaseTraspasos.isSet() && BaseTraspasos->isOpen();
}

bool AbreBDTraspasosSiHay()
{
    if (BaseTraspasos.isSet() && BaseTraspasos->isOpen())
        return false;
    const QString ruta = dao::DBEngine::resolvePath(RutaTraspasos());
    if (!QFileInfo::exists(ruta))
        return false;
    abreTraspasos(ruta);
    return BaseTraspasos.isSet() && BaseTraspasos->isOpen();
}

void CierraBDTraspasos() { CierraFichero(BaseTraspasos, {&RsFacturasTraspasadas, &RsGastosTraspasados}); }

const EsquemaFichero &EsquemaMarcasConversion()
{
    static const EsquemaFichero e = {
        {TablaMarcasConversion, {{QStringLiteral("Sentido"), dao::FieldType::Text, 1}, {QStringLiteral("Fichero"), dao::FieldType::Text, 0}}, {}}};
    return e;
}

QString RutaMarcasConversion()
{
    return RutaEmpresa(NombreMarcasConversion);
}

namespace {

// True when something, whatever it is, stands at `ruta`: a mark's place
// taken by a folder or a broken link is no absence of a mark.
bool hayAlgoEn(const QString &ruta)
{
    const QFileInfo f(ruta);
    return f.exists() || f.isSymLink();
}

std::optional<HerramientaCortada> conversionCortadaEn(const QString &carpeta)
{
    if (carpeta.isEmpty())
        return std::nullopt;
    const QString ruta = dao::DBEngine::resolvePath(QDir(carpeta).filePath(NombreMarcasConversion));
    if (!hayAlgoEn(ruta))
        return std::nullopt;
    HerramientaCortada h;
    // Marks that cannot be read may be a cut run's: which files it converted
    // cannot be told, and the company stays shut.
    if (!QFileInfo(ruta).isFile()) {
        h.ilegible = true;
        return h;
    }
    try {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        try {
            // Its own table, or none of its marks is there to read.
            if (!db->TableDefs().contains(TablaMarcasConversion))
                throw dao::Error(dao::err::TableNotFound, TablaMarcasConversion);
            // A finished run leaves its one mark "*"; a run under way or cut
            // short, a mark for each file it converted, in its direction.
            dao::RecordsetRef rs = db->OpenRecordset(
                QStringLiteral("SELECT Sentido, COUNT(*) FROM %1 WHERE Fichero <> '*' GROUP BY Sentido")
                    .arg(TablaMarcasConversion),
                dao::RecordsetType::Snapshot);
            const bool hay = !rs->eof();
            if (hay) {
                h.aEuros = rs->value(0).toString() == QLatin1String("E");
                h.convertidos = rs->value(1).toInt();
            }
            rs->Close();
            db->Close();
            if (!hay)
                return std::nullopt;
        } catch (...) {
            db->Close();
            throw;
        }
    } catch (const dao::Error &e) {
        // Held by a run that converts now.
        if (e.number() == dao::err::FileInUse || e.number() == dao::err::CannotLock) {
            h.enCurso = true;
            return h;
        }
        h.ilegible = true;
        h.sinPermiso = e.number() == dao::err::NoPermission;
    }
    return h;
}

const QString TablaMarcaImportacion = QStringLiteral("ImportacionVersionAnterior");

const EsquemaFichero &esquemaMarcaImportacion()
{
    static const EsquemaFichero e{{TablaMarcaImportacion, {Memo("Origen"), Memo("Ejercicios")}, {}}};
    return e;
}

QString rutaMarcaImportacion(const QString &instalacion)
{
    return dao::DBEngine::resolvePath(QDir(instalacion).filePath(NombreMarcaImportacion));
}

// The installation a company folder lies in: the program folder it is "Empresa<code>" of.
QString instalacionDe(const QString &carpeta)
{
    return QFileInfo(QDir::cleanPath(carpeta)).absolutePath();
}

} // namespace

std::optional<MarcaImportacion> MarcaImportacionEn(const QString &instalacion, bool *enCurso)
{
    if (enCurso)
        *enCurso = false;
    const QString ruta = rutaMarcaImportacion(instalacion);
    if (instalacion.isEmpty() || !hayAlgoEn(ruta))
        return std::nullopt;
    MarcaImportacion m;
    try {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset(
            QStringLiteral("SELECT Origen, Ejercicios FROM %1").arg(TablaMarcaImportacion), dao::RecordsetType::Snapshot);
        if (!rs->eof()) {
            m.origen = rs->value(0).toString();
            m.ejercicios = rs->value(1).toString().split(u',', Qt::SkipEmptyParts);
        }
        rs->Close();
        db->Close();
    } catch (const dao::Error &e) {
        // Held by the run that fills the installation now.
        if (e.number() == dao::err::FileInUse || e.number() == dao::err::CannotLock) {
            if (enCurso)
                *enCurso = true;
            return std::nullopt;
        }
        // A mark that cannot be read still says the run did not finish.
    }
    return m;
}

dao::DatabaseRef PonMarcaImportacion(const QString &instalacion, const MarcaImportacion &m)
{
    // One statement each: the row is there whole or not at all.
    const auto fila = [&m](const dao::DatabaseRef &db) {
        const dao::Params valores{m.origen, m.ejercicios.join(u',')};
        if (db->Execute(QStringLiteral("UPDATE %1 SET Origen = ?, Ejercicios = ?").arg(TablaMarcaImportacion), valores) == 0)
            db->Execute(QStringLiteral("INSERT INTO %1 (Origen, Ejercicios) VALUES (?, ?)").arg(TablaMarcaImportacion),
                        valores);
    };
    const QString ruta = rutaMarcaImportacion(instalacion);
    // Made with its row, whole or not at all; a cut run's is rewritten.
    if (!QFileInfo::exists(ruta))
        CreaFicheroOError(ruta, esquemaMarcaImportacion(), dao::LangSpanish, fila);
    dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta, dao::OpenMode::Exclusive);
    fila(db);
    return db;
}

void QuitaMarcaImportacion(const QString &instalacion, dao::DatabaseRef &marca)
{
    if (marca.isSet() && marca->isOpen())
        marca->Close();
    marca = {};
    dao::DBEngine::DeleteDatabaseFile(rutaMarcaImportacion(instalacion));
}

std::optional<HerramientaCortada> HerramientaCortadaEn(const QString &carpeta)
{
    if (carpeta.isEmpty())
        return std::nullopt;
    bool enCurso = false;
    const std::optional<MarcaImportacion> m = MarcaImportacionEn(instalacionDe(carpeta), &enCurso);
    if (m || enCurso) {
        HerramientaCortada h;
        h.importacion = true;
        h.enCurso = enCurso;
        h.origen = m ? m->origen : QString();
        return h;
    }
    return conversionCortadaEn(carpeta);
}

QString RechazoPorHerramientaCortada(const HerramientaCortada &h, const QString &codigo)
{
    if (h.importacion && h.enCurso)
        return QStringLiteral("En la instalación de la empresa %1 se están importando los datos de una versión anterior "
                              "de Torvex. Espere a que termine la importación y vuelva después a este programa.")
            .arg(codigo);
    if (h.importacion)
        return QStringLiteral("La importación de los datos de una versión anterior de Torvex en la instalación de la "
                              "empresa %1 quedó sin terminar: unos ficheros están rehechos y otros no, y la empresa no "
                              "se abre así. Vuelva a importar%2 con Update_Torvex_3 (Inicio → Importar Versión "
                              "Anterior, en la entrada de TorVex), que rehace todos los ficheros, y vuelva después a "
                              "este programa.")
            .arg(codigo, h.origen.isEmpty() ? QString()
                                            : QStringLiteral(" desde %1").arg(QDir::toNativeSeparators(h.origen)));
    if (h.ilegible)
        return QStringLiteral("La conversión de los importes de la empresa %1 pudo quedar sin terminar: sus marcas (%2, "
                              "en la carpeta de la empresa) no se pueden leer%3, no se sabe qué ficheros están "
                              "convertidos y cuáles no, y la empresa no se abre así. %4")
            .arg(codigo, NombreMarcasConversion, h.sinPermiso ? QStringLiteral(" con este usuario") : QString(),
                 h.sinPermiso
                     ? QStringLiteral("Ábrala en TorVex con el usuario que hizo la conversión, que la termina antes "
                                      "de nada, o pida a quien administra el equipo que dé a este usuario permiso "
                                      "para leer ese fichero, y vuelva después a este programa.")
                     : QStringLiteral("Restaure con SULVANE la copia de seguridad de la empresa hecha antes de la "
                                      "conversión, repita la conversión en TorVex y vuelva después a este programa."));
    if (h.enCurso)
        return QStringLiteral("Los importes de la empresa %1 se están convirtiendo de moneda en otro puesto. Espere a que "
                              "termine la conversión y vuelva después a este programa.")
            .arg(codigo);
    return QStringLiteral("La conversión de los importes de la empresa %1 a %2 quedó sin terminar: %3 convertidos y los "
                          "demás no, y la empresa no se abre así. Ábrala en TorVex, que termina la conversión antes de "
                          "nada, y vuelva después a este programa.")
        .arg(codigo, h.aEuros ? QStringLiteral("Euros") : QStringLiteral("Pesetas"),
             h.convertidos == 1 ? QStringLiteral("hay 1 fichero") : QStringLiteral("hay %1 ficheros").arg(h.convertidos));
}

namespace {
std::function<QString(const HerramientaCortada &)> &terminaHerramientas()
{
    static std::function<QString(const HerramientaCortada &)> f;
    return f;
}
} // namespace

void FijaTerminaHerramientas(std::function<QString(const HerramientaCortada &)> termina)
{
    terminaHerramientas() = std::move(termina);
}

QString CompruebaHerramientasCortadas()
{
    const std::optional<HerramientaCortada> h = HerramientaCortadaEn(sesion().CarpetaEmpresa);
    if (!h)
        return {};
    const QString codigo = sesion().EmpresaActiva.trimmed();
    // The tool's own reopening: what it did it tells itself, and it is not run again behind it.
    // The importer's is finished by the importer alone.
    // Marks it cannot read the finisher cannot finish from.
    if (h->importacion || h->enCurso || h->ilegible || !terminaHerramientas() || ReabriendoEmpresa())
        return RechazoPorHerramientaCortada(*h, codigo) + QStringLiteral(" No se ha abierto la empresa.");
    return terminaHerramientas()(*h);
}

bool CreaBDMarcasConversion()
{
    return CreaFichero(RutaMarcasConversion(), EsquemaMarcasConversion()) != ResultadoCrea::Fallido;
}

const EsquemaFichero &EsquemaTempListado()
{
    static const EsquemaFichero e{
        {"TEMPLISTTABLA",
         {Texto("TEMPLISTCONCEPTO", 50), Importe("TEMPLISTTOTAL"), Fecha("TEMPLISTVENCIMIENTO"),
          Texto("TEMPLISTTELEFONO", 15), Texto("TEMPLISTDOMICILIA", 30), Texto("TEMPLISTCLIENTE", 50)},
         {}},
    };
    return e;
}

// One scratch file per user: two workstations printing the summary at once
// never empty each other's rows.
std::optional<QString> RutaTempListado()
{
    const QString usuario = sesion().UsuarioActivo;
    if (!EsCodigoUsuarioParaFichero(usuario))
        return std::nullopt;
    return RutaEnPrograma(QStringLiteral("TEMPLISTADO ") + usuario + QStringLiteral(".MDB"));
}

void CreaBDTempListado()
{
    if (const auto r = RutaTempListado())
        CreaFichero(*r, EsquemaTempListado());
}

} // namespace torvex::data
