/*
 * Ends the process through a replaceable function, and shows the notice given beforehand.
 */
#include "session/inicio/FinPrograma.h"

#include "platform/ui/Dialogos.h"

#include <cstdlib>

namespace torvex::session {

namespace {
std::function<void(int)> &terminador()
{
    static std::function<void(int)> t;
    return t;
}
} // namespace

void TerminaPrograma(int codigo)
{
    if (terminador()) {
        terminador()(codigo);
        return;
    }
    // Does not return, and the destructors of the callers' local objects do not run.
    std::exit(codigo);
}

void FijaTerminador(std::function<void(int)> t)
{
    // An empty function brings std::exit back.
    terminador() = std::move(t);
}

void AvisaCierreTorvex(const QString &antes, const QString &despues, const QString &titulo)
{
    ui::dialogos().MsgBox(antes + QStringLiteral("\r\n\r\nTorVex se cerrará ahora. ") + despues,
                          ui::vbOKOnly | ui::vbInformation, titulo);
}

} // namespace torvex::session
