#pragma once

#include "data/ModuloFichero.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace torvex::data {

// How a shared or careful module answers the engine's errors: the lock
// failure's message, whether any other error is shown ("ERROR" and its
// number) or passed over, the errors that end the operation quietly, and
// whether a damaged file is repaired and opened again.
struct AvisosModulo {
    QString mensajeBloqueo;
    bool muestraOtros = false;
    QString prefijoError = QStringLiteral("ERROR ");
    std::vector<int> terminan;
    bool repara = false;
};

// The lock failure's message as most modules word it.
QString MensajeBloqueoTorvex();

// Creates the file unless it exists, answering a failure by the rules.
void CreaConAvisos(const QString &ruta, const EsquemaFichero &tablas, const QString &idioma, const AvisosModulo &avisos);

// Opens the file shared and one table-type recordset per table (LockEdits
// off); each failing step is answered by the rules and the next one runs. A
// damaged file is closed, repaired and opened again once when the rules say so.
void AbreConAvisos(const QString &ruta, dao::DatabaseRef &base, std::initializer_list<RecordsetDeTabla> tablas,
                   const AvisosModulo &avisos);

} // namespace torvex::data
