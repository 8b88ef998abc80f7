#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace torvex::data {

// Whether a recordset is there and open.
bool EstaAbierto(const dao::RecordsetRef &rs);

// Seeks one row of a table recordset on an index: false when the recordset
// is not open or no row has that key (the index stays current either way).
bool BuscaFila(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave);

// Every field of the row of that key, in the table's order; nothing when no
// row has it. What a save compares with what it loaded, to tell whether
// another workstation changed the row meanwhile.
std::optional<QVariantList> ValoresDeFila(const dao::RecordsetRef &rs, const QString &indice,
                                          const QVariantList &clave);

// The text of a field of the current row; nothing when it holds no value.
std::optional<QString> TextoDeCampo(const dao::RecordsetRef &rs, const char *campo);

// Fills the row being added or edited and stores it. A value the engine
// refuses, or a refused store, drops the pending change and is thrown on.
void GrabaFila(const dao::RecordsetRef &rs, const std::function<void()> &rellena);

// Edits the row of that key, or adds one, and stores it as GrabaFila does.
// True when the row was added.
bool EditaOAnadeFila(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave,
                     const std::function<void()> &rellena);

// Deletes the row of that key; false when the recordset is not open, no row
// has the key or the engine refuses the deletion.
bool BorraFila(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave);

} // namespace torvex::data
