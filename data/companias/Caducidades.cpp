/*
 * Keeps the extended rows of document lines in one file per fiscal year. Creation and opening
 * build the path from the session's active year, so the year must be set before either runs. The
 * two deletes go as SQL to the open database rather than through the shared recordset, and so need
 * the file opened first.
 */
#include "data/companias/Caducidades.h"

#include "data/ModuloFichero.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCaducidades;
dao::RecordsetRef Rsextendido;

namespace {
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("caducidades"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaCaducidades()
{
    // A document number can recur under another series or kind, so the key takes both beside
    // number and line.
    static const EsquemaFichero e{
        {"extendido",
         {NumeroDeDocumento("docuex"), Numero("lineaex"), SerieDeDocumento("canalex"), Texto("articuloex", 10), Texto("proveedorex", 10),
          Texto("serieex", 50), Texto("cadudidadex", 10), Texto("ALMFAX", 14), ClaseDeDocumento("extendocumento")},
         {Primario("extendidoINDICE", {"docuex", "lineaex", "canalex", "extendocumento"})}},
    };
    return e;
}

void CreaBDCaducidades()
{
    // Without a path for the active year nothing is created.
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaCaducidades());
}

void AbreBDCaducidades()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseCaducidades, {{"extendido", &Rsextendido}});
}

void CierraBDCaducidades()
{
    CierraFichero(BaseCaducidades, {&Rsextendido});
}

qint64 BorraExtendidoDocumento(double documento, const QString &serie, const QString &tipo)
{
    return BaseCaducidades->Execute(
        QStringLiteral("DELETE FROM extendido WHERE docuex = ? AND canalex = ? AND extendocumento = ?"),
        {documento, serie.trimmed(), tipo.trimmed()});
}

qint64 BorraExtendidoLinea(double documento, double linea, const QString &serie, const QString &tipo)
{
    // All four key fields are given, so at most one row goes.
    return BaseCaducidades->Execute(
        QStringLiteral("DELETE FROM extendido WHERE docuex = ? AND lineaex = ? AND canalex = ? AND extendocumento = ?"),
        {documento, linea, serie.trimmed(), tipo.trimmed()});
}

} // namespace torvex::data
