/*
 * Reads the mask from the shared terminal state on each call, so one loaded later applies at once.
 */
#include "programs/QuintavoTerm/ImporteTerminal.h"

#include "platform/ui/Formats.h"
#include "pos/terminal/EstadoTerminal.h"

namespace torvex::quintavo {

QString ImporteTerminal(double valor)
{
    const QString &mascara = pos::terminal().FormatoImporte;
    return ui::FormateaNumero(valor, mascara.isEmpty() ? ui::MascaraImporte(2) : mascara);
}

} // namespace torvex::quintavo
