#pragma once

#include "data/contabilidad/GrabacionApuntes.h"
#include "platform/dao/UnitOfWork.h"

#include <memory>

namespace torvex::data {

// One journal entry written as a whole: every line the entry posts (and the
// chart accounts and export lines written beside them) lands, or none does.
// The unit covers the open journal, chart of accounts and export files; it
// rolls back when it leaves scope unconfirmed.
class AsientoContable {
public:
    // A new entry (its number just drawn) never writes over the lines of an
    // entry the journal already holds: its first line is refused instead. A
    // re-posting rewrites its own entry's lines.
    enum class Numero { Propio, Nuevo };

    explicit AsientoContable(Numero numero = Numero::Propio);
    ~AsientoContable();
    AsientoContable(const AsientoContable &) = delete;
    AsientoContable &operator=(const AsientoContable &) = delete;

    // Writes one line and queues it for the accounting export, so that the
    // outside books receive every entry the journal holds, collections and
    // payments as well as invoices (not in the series "99", nor while the
    // export file is closed). After a refusal every further line is refused
    // too; a line that cannot be queued refuses the entry, the user told.
    ResultadoApunte Graba(const ApunteEnCurso &linea);

    bool Rechazado() const { return !rechazo_.grabado(); }
    const ResultadoApunte &Rechazo() const { return rechazo_; }

    // Commits when every line was written; otherwise rolls back. False when
    // nothing was kept (a refused line, or the commit itself failed, which
    // is told to the user).
    bool Confirma();

private:
    std::unique_ptr<dao::UnitOfWork> trabajo_;
    ResultadoApunte rechazo_;
    bool nuevo_;
    QString comprobado_; // the new entry number found free
};

} // namespace torvex::data
