#pragma once

#include "exchange/fuentes/FuenteDatos.h"
#include "platform/dao/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace torvex::actualizacion {

// What one run did, table by table and step by step: the summary the wizard
// ends with, so that a refused row or a failed step is never passed over.
struct RecuentoTabla {
    QString paso;  // the progress text of the step
    QString tabla;
    qint64 leidas = 0;
    qint64 copiadas = 0;
    qint64 rechazadas = 0;
    QStringList motivos; // the first few reasons a row was refused
};

struct PasoFallido {
    QString paso;
    QString motivo;
};

struct InformeTraspaso {
    QList<RecuentoTabla> tablas;
    QList<PasoFallido> fallos;
    bool repetida = false;    // an earlier run over the destination had been cut: this one did it again
    bool sinTerminar = false; // stopped half way: the destination keeps the mark that no company opens under

    qint64 Copiadas() const;
    qint64 Rechazadas() const;
    bool SinIncidencias() const { return Rechazadas() == 0 && fallos.isEmpty(); }
    // One line per table and per failed step, for the user to read.
    QString Texto() const;
};

// The bar's value after record k of n (counted from 1): 100·k/(n−1),
// rounded half to even and never above 100; with one record there is no
// share to show and the bar keeps `actual`.
int ValorBarra(qint64 k, qint64 n, int actual);

// Where the copy shows its progress; the window's bar in the wizard.
using BarraTraspaso = std::function<void(int valor)>;

// The journal of earlier installations kept pesetas in the debit or credit
// and the other currency in Moneda: the amount on the debit side, or else on
// the credit side, changes places with Moneda. A Null amount reads as 0.
void CambiaMoneda(QVariant &debe, QVariant &haber, QVariant &moneda);

// Appends every row of `tabla` of the earlier file to the table of the same
// name of the new one, each value under the field of the same name (without
// regard to case): a field only the earlier table has is dropped, one only
// the new table has keeps its default, a value the new field refuses leaves
// that field at its default, and a row the new table refuses as a whole
// (a duplicate key, a required value) is counted with its reason. The
// table's rows land in one unit of work. A table the earlier file lacks is
// nothing to copy; one the new file lacks is a failed step. `propia` is the
// same earlier file opened through our own layer when it is one of ours.
// With `cambiaMoneda`, the figures the new table's layout declares in
// pesetas (its debit and credit) and in euros change places (CambiaMoneda).
void CopiaTabla(exchange::BaseOrigen &origen, dao::Database *propia, const dao::DatabaseRef &destino,
                const QString &tabla, bool cambiaMoneda, const QString &paso, const BarraTraspaso &barra,
                InformeTraspaso &informe);

// The same over a table already open, for the callers that hold it.
void CopiaFilas(exchange::TablaOrigen &origen, const dao::DatabaseRef &destino, const QString &tabla,
                bool cambiaMoneda, const QString &paso, const BarraTraspaso &barra, InformeTraspaso &informe);

} // namespace torvex::actualizacion
