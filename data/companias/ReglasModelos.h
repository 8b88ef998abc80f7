#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace torvex::data {

// How the tax-return modules answer engine errors.
struct ReglasModelos {
    // The create of the VAT return: "ERROR" and the number for the unknown.
    static const ReglasError &Crea300();
    // The withholding returns show only the lock message; everything else
    // passes in silence.
    static void CreaSilencioso(const QString &ruta, const EsquemaFichero &esquema);
    static void AbreSilencioso(const QString &ruta, dao::DatabaseRef &base,
                               const std::vector<std::function<void()>> &pasos, const std::function<void()> &cierra,
                               const EsquemaFichero &esquema);
    static QString MensajeBloqueo();
};

} // namespace torvex::data
