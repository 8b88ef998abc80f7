/*
 * Answers two yes-or-no questions about a company: whether its code is in the companies file, and
 * whether it has a journal for a year. The first runs a query, the second only looks for a file.
 */
#include "data/companias/EjerciciosEmpresa.h"

#include "data/companias/Empresas.h"
#include "data/maestros/Ejercicio.h"
#include "platform/core/PathParts.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QFileInfo>

namespace torvex::data {

bool EmpresaExiste(const QString &codigo)
{
    const QString ruta = dao::DBEngine::resolvePath(RutaBDEmpresas());
    if (!EsCodigoEmpresaValido(codigo) || !QFileInfo(ruta).isFile())
        return false;
    // A workspace of its own: the caller's open databases stay as they are.
    dao::Workspace espacio(1);
    try {
        dao::DatabaseRef db = espacio.OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM EMP WHERE MENUMEMPRESA = ?"),
                                                 dao::RecordsetType::Snapshot, dao::Params{codigo});
        // COUNT(*) always returns one row, so the value can be read without testing for an empty
        // result.
        const bool hay = rs->value(0).toLongLong() > 0;
        rs->Close();
        db->Close();
        return hay;
    } catch (const dao::Error &) {
        // An engine error gives the same answer as an unknown company.
        return false;
    }
}

bool EjercicioDeEmpresa(const QString &codigo, const QString &ejercicio)
{
    const std::optional<QString> carpeta = CarpetaDeEmpresa(codigo);
    if (!carpeta || !EsEjercicioValido(ejercicio))
        return false;
    // The folder is joined as it stands, so it must end in a separator; year 2024 looks for
    // "Apuntes del ejercicio2024.mdb".
    return QFileInfo(dao::DBEngine::resolvePath(*carpeta + QStringLiteral("Apuntes del ejercicio") + ejercicio +
                                                QStringLiteral(".mdb")))
        .isFile();
}

} // namespace torvex::data
