/*
 * Runs the create and the open of a file under a set of error rules. The open passes every step
 * through one wrapper, which either asks ReaccionaA for the answer or, on the first damage, has
 * the file closed, repaired and all the steps started again.
 */
#include "data/empresa/PasosBase.h"

#include "data/ModuloFichero.h"
#include "platform/dao/DBEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <unistd.h>

namespace torvex::data {

using namespace torvex::dao;

void CreaConReglas(const QString &ruta, const EsquemaFichero &tablas, const ReglasError &reglas)
{
    try {
        CreaFicheroOError(ruta, tablas);
    } catch (const Error &e) {
        ReaccionaA(e, reglas);
    }
}

void AbreConReglas(const QString &ruta, DatabaseRef &base, const std::vector<std::function<void()>> &pasos,
                   const ReglasError &reglas, const std::function<void()> &cierra, const EsquemaFichero &tablas)
{
    bool reparado = false;
    for (;;) {
        bool danado = false;
        auto paso = [&](const std::function<void()> &hacer) {
            if (danado)
                return true;
            try {
                hacer();
            } catch (const Error &e) {
                // Once reparado is set, damage is answered by the rules like any other error,
                // which keeps the loop from repairing for ever.
                if (e.number() == err::Damaged && !reparado) {
                    danado = true;
                    return true;
                }
                return ReaccionaA(e, reglas) == Reaccion::Sigue;
            }
            return true;
        };

        bool sigue = paso([&] {
            base = EspacioTrabajo().OpenDatabase(ruta, OpenMode::Shared);
            // Done before the recordset steps, which may open a table that the repair lost.
            if (reparado)
                CompletaTablas(*base, tablas);
        });
        // If the rules answer a failed opening with Sigue, these steps still run.
        for (size_t i = 0; sigue && i < pasos.size(); ++i)
            sigue = paso(pasos[i]);
        if (!danado)
            return;

        // The repair needs the file to itself.
        cierra();
        try {
            // With nothing readable left the damaged file only steps aside:
            // a fresh one is made in its place.
            if (!ReparaFichero(ruta).rebuilt && !QFileInfo::exists(DBEngine::resolvePath(ruta)))
                CreaFicheroOError(ruta, tablas);
        } catch (const Error &e) {
            // The answer is not used: a failed repair ends the open whatever the rules say.
            ReaccionaA(e, reglas);
            return;
        }
        reparado = true;
    }
}

} // namespace torvex::data
