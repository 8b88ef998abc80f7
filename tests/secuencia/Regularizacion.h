#pragma once

// The stock regularisation wizard as the office runs it.

#include "secuencia/Secuencia.h"

#include <QString>

namespace torvex::secuencia {

// What the wizard did: whether it finished and closed, whether it said the
// regularisation went right, and the summary it showed before finishing.
struct Regularizada {
    bool acabado = false, correcto = false;
    QString resumen;
};

// The wizard from the menu: one article typed (or, with `hasta`, the range
// from `desde` to it), over invoices or over delivery notes, Siguiente to
// the end and Finalizar; closed when it stays open.
Regularizada RegularizaEnElAsistente(Contexto &c, const QString &desde, const QString &hasta, bool sobreFacturas);

} // namespace torvex::secuencia
