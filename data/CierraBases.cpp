/*
 * Closes databases of the default workspace, all of them or those lying directly in one folder.
 */
#include "data/CierraBases.h"

#include "data/ModuloFichero.h"

#include <QFileInfo>

namespace torvex::data {

void CIERRABASES()
{
    EspacioTrabajo().closeAll();
}

void CierraBasesDeCarpeta(const QString &carpeta)
{
    // Canonical paths make a link and its target compare equal; a folder that does not exist gives
    // an empty one, and nothing is closed.
    const QString dentro = QFileInfo(carpeta + QStringLiteral("/.")).canonicalFilePath();
    if (dentro.isEmpty())
        return;
    std::vector<dao::DatabaseRef> abiertas = EspacioTrabajo().databases();
    for (auto it = abiertas.rbegin(); it != abiertas.rend(); ++it) {
        if (!it->isSet() || !(*it)->isOpen() || QFileInfo((*it)->name()).canonicalPath() != dentro)
            continue;
        try {
            (*it)->Close();
        } catch (const dao::Error &) {
        }
    }
}

} // namespace torvex::data
