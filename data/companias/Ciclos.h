#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <array>
#include <optional>

namespace torvex::data {

// The sales-cycle settings: use, printer and template per document kind: "CICLOS.MDB".
const EsquemaFichero &EsquemaCiclos();

extern dao::DatabaseRef BaseCiclos;
extern dao::RecordsetRef RsCICLOTAB;

void CreaBDCiclos();
void AbreBDCiclos();
void CierraBDCiclos();

// Row "I", sought afresh on every call so a change is seen at once.
struct FilaCiclos {
    std::array<QString, 5> uso;       // CICDOCU1 to CICDOCU5: "1" in use
    std::array<QString, 5> impresora; // CICPRINTER1 to CICPRINTER5
    std::array<QString, 4> plantilla; // DOCCICDOCU1 to DOCCICDOCU4, names in "Informes"
};
// Nothing when the row or the file is missing.
std::optional<FilaCiclos> LeeFilaCiclos();
// Writes the whole row, adding it when missing; DOCCICDOCU5 is left alone.
// Values are stored trimmed; one too long for its field keeps the stored
// value while the rest is written. False when the row could not be saved.
bool EscribeFilaCiclos(const FilaCiclos &a);

} // namespace torvex::data
