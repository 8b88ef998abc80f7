#pragma once

#include <QByteArray>
#include <QString>

namespace torvex::documents {

// A stored document's header and lines, and for a sales kind the extended
// and commission rows its save rewrites, as the files hold them now, in a form
// that compares equal exactly when they hold the same values: what a window
// loaded is compared with it before a save, so that a change another
// workstation made since is never overwritten. Empty for a kind that is not
// stored or a file that is not open; a document that is not there has an
// image of its own.
QByteArray HuellaGuardada(const QString &tipo, double numero, const QString &serie);

// Why a save or a conversion of a document another workstation changed since
// is refused.
QString TextoDocumentoCambiado(double numero, const QString &serie);

} // namespace torvex::documents
