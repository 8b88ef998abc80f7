#pragma once

#include <QString>

namespace torvex::dao {

// A unit of work over several files commits through a super-journal whose
// absolute path every file's hot journal records. A workstation that reaches
// the folder by another path (another mount point, a moved or restored
// folder) would not find it, and SQLite would then keep a cut unit as
// committed. The layer's file system (a thin layer over SQLite's own) finds
// such a file by its name beside the journal that names it, and the journals
// the super-journal lists beside it in turn.
namespace SuperJournal {

// Puts the layer's file system under every connection opened afterwards.
void install();

// How many times, since the program began, a super-journal was not where a
// hot journal named it and was looked for in the folders around.
int searchesElsewhere();

// True for a super-journal's name ("<file>-mj" and nine hex digits).
bool isSuperJournalName(const QString &fileName);

// Removes the super-journals of a folder that no hot journal of the folder
// names and whose unit's file nobody holds open (another workstation may be
// in the middle of writing one). Returns how many went.
int removeLeftovers(const QString &folder);

} // namespace SuperJournal

} // namespace torvex::dao
