#pragma once

#include <QString>
#include <QStringList>

namespace torvex::archive {

// Why a file written for the user (a backup archive, an exported PDF) may
// not go to `ruta`, said as a sentence that names it; empty when it may.
// Never onto what is not a regular file (a device, a folder, a link), onto
// a database or its journal, nor into the folder of a company of one of
// `carpetasDatos`: what lies there the suite takes for the company's own.
QString MotivoDestinoProhibido(const QString &ruta, const QStringList &carpetasDatos);

} // namespace torvex::archive
