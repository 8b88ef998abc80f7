/*
 * Checks the start-up conditions in order, then opens the update window and runs the event loop.
 * An invalid product name, a second running copy or a failed recovery ends it with 1 before any
 * window is made. Recovery waits for the single-copy check, so it does not undo an install that
 * another copy is still running.
 */
#include "programs/LOFTERIN/ArranqueLofterin.h"

#include "programs/LOFTERIN/LIVE1.h"

#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"

#include <QApplication>
#include <QScreen>

namespace torvex::lofterin {

int ArrancaLofterin(const QStringList &argumentos)
{
    ui::PreparaPrograma();
    // The words are joined with spaces, which a product name may not contain, so a name given as
    // two arguments is refused.
    const QString producto = argumentos.join(u' ');
    // The name becomes part of addresses and file names: checked before use.
    if (!ActualizacionEnLinea::ProductoValido(producto)) {
        ui::dialogos().MsgBox(QStringLiteral("Producto no válido: «%1».").arg(producto), ui::vbCritical,
                              QStringLiteral("KESTRELON LIVE UPDATE"));
        return 1;
    }
    CopiaUnica copia(QStringLiteral("LOFTERIN"));
    if (!copia.Adquiere()) {
        ui::dialogos().MsgBox(QStringLiteral("KESTRELON LIVE UPDATE ya se está ejecutando en este ordenador."),
                              ui::vbInformation, QStringLiteral("KESTRELON LIVE UPDATE"));
        return 1;
    }
    // An install or a restore cut short last time is finished or undone first.
    if (!ui::RecuperaYAvisa(CarpetaPrograma(), QStringLiteral("KESTRELON LIVE UPDATE")))
        return 1;
    ConfiguracionActualizacion c = ConfiguracionActualizacion::DeLaInstalacion(producto);
    auto *ventana = new LIVE1(std::move(c));
    // The window is created on the heap and deletes itself on close.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (QScreen *s = QGuiApplication::primaryScreen())
        ventana->move(s->geometry().center() - ventana->rect().center());
    ventana->show();
    return ui::BuclePrograma();
}

} // namespace torvex::lofterin
