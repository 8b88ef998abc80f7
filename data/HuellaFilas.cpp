/*
 * Feeds the rows of a query, turned into bytes by the database, into a running digest.
 */
#include "data/HuellaFilas.h"

namespace torvex::data {

void AnadeFilasAHuella(QCryptographicHash &huella, dao::Database &base, const QString &sql,
                       const dao::Params &params)
{
    QByteArray filas;
    base.AppendRows(filas, sql, params);
    huella.addData(filas);
}

} // namespace torvex::data
