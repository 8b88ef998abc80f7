#pragma once

#include <QString>

namespace torvex::documents {

// The line a document's line was carried from: a line of a document of an
// earlier kind, in the document's own series unless it names another (the
// document was moved to another series since).
struct OrigenLinea {
    QString tipo;      // "PRES", "PEDI", "ALBA", "CPED", "CALB"; empty for a line of its own
    double numero = 0;
    double linea = 0;  // 0 when only the document is known
    QString serie;     // empty: the document's own
    bool Hay() const { return numero > 0; }
    // The series the source lies in, for a document of series `suya`.
    QString SerieDe(const QString &suya) const { return serie.isEmpty() ? suya : serie; }
    // A delivery note's line: the note took (or brought) its units, not the
    // line carried from it.
    bool DeAlbaran() const { return tipo == QLatin1String("ALBA") || tipo == QLatin1String("CALB"); }
    bool operator==(const OrigenLinea &) const = default;
};

} // namespace torvex::documents
