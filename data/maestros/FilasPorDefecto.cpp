/*
 * Adds default rows to open tables without ever stopping the caller, and builds the account
 * numbers some of them carry.
 */
#include "data/maestros/FilasPorDefecto.h"

#include "platform/dao/Error.h"

namespace torvex::data {

void AnadeSiFalta(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave,
                  const std::function<ValoresFila()> &valores)
{
    try {
        rs->setIndex(indice);
    } catch (const dao::Error &) {
    }
    try {
        rs->Seek(QStringLiteral("="), clave);
        if (!rs->noMatch())
            return;
    } catch (const dao::Error &) {
        return; // nothing known about the row: add nothing
    }
    const ValoresFila fila = valores();
    if (fila.empty())
        return;
    try {
        rs->AddNew();
    } catch (const dao::Error &) {
        return;
    }
    // A field that refuses its value is left out and the row still goes in, unless that value is
    // marked imprescindible.
    for (const auto &v : fila) {
        try {
            rs->setValue(v.campo, v.valor);
        } catch (const dao::Error &) {
            if (v.imprescindible) {
                try { rs->CancelUpdate(); } catch (const dao::Error &) {}
                return;
            }
        }
    }
    try {
        rs->Update();
    } catch (const dao::Error &) {
        // Drops the pending row, so the recordset is not left in the middle of an addition.
        try { rs->CancelUpdate(); } catch (const dao::Error &) {}
    }
}

std::optional<double> CuentaConCeros(const QString &prefijo, int ceros, const QString &final)
{
    if (ceros < 0)
        return std::nullopt;
    // Prefix "640", two zeros and ending "1" spell "640001", returned as 640001.
    return (prefijo + QString(ceros, u'0') + final).toDouble();
}

} // namespace torvex::data
