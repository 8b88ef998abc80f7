#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace torvex::tools {

// What compacting a company folder left.
struct ResultadoCompactacion {
    struct Fallo {
        QString fichero;     // full path of the file kept as it was
        QString descripcion; // why, as the engine said it
    };
    QStringList compactados; // full paths, in the order done
    QList<Fallo> fallos;
    QStringList reparados; // what each repair that rebuilt or widened a file tells the user
};

// The copy a compaction keeps of a file before it: the part of its name
// before the first dot, trimmed, and ".COP" ("Datos.2002.mdb" gives
// "Datos.COP").
QString NombreCopiaCompactacion(const QString &fichero);

// Compacts every database file (".MDB", any letter case) of a folder, in
// name order: each is copied to its ".COP" copy first, a save left following
// up lands in it (or, naming files outside its folder, goes unrun), it is
// repaired when it is damaged (its pages, or a catalogue that disagrees with
// its tables), a text an earlier build made narrower than the file's layout
// is widened (and said), then it is rewritten in place by the database
// layer, which writes the compact form apart, checks it and only then puts
// it in the file's place. A file another program
// holds open, or whose compaction fails, stays byte for byte as it was and
// is named in the result (a file in use with the programs that hold it, see
// TextoFicheroEnUso); the work goes on with the next one. Leftover
// "BAK" files of an earlier interrupted run are deleted, not compacted.
// `progreso` gets 0 to 100 before each file.
ResultadoCompactacion CompactaCarpeta(const QString &carpeta, const std::function<void(int)> &progreso = {});

// Progress before file `t` (from 0) of `total`: t × 100 / (total − 1), at
// most 100; 0 for a folder of one file.
int ProgresoCompactacion(qint64 t, qint64 total);

} // namespace torvex::tools
