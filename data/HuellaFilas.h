#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Params.h"

#include <QCryptographicHash>
#include <QString>

namespace torvex::data {

// Adds the rows a query gives, every field of each, to a digest: what a
// window loaded is later compared with the rows as they stand, so that a
// save never writes over another workstation's change.
void AnadeFilasAHuella(QCryptographicHash &huella, dao::Database &base, const QString &sql,
                       const dao::Params &params);

} // namespace torvex::data
