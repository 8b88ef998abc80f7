#include "programs/LOFTERIN/ArranqueLofterin.h"

#include "programs/LOFTERIN/InstalacionPaquete.h"
#include "programs/LOFTERIN/LIVE1.h"

#include "platform/core/CopiaUnica.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

namespace torvex::lofterin {

int ArrancaLofterin(const QStringList &argumentos)
{
    ui::PreparaPrograma();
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
    ConfiguracionActualizacion c = ConfiguracionActualizacion::DeLaInstalacion(producto);
    // An install cut short last time is undone before anything else.
    if (!InstalacionPaquete::Recupera(c.carpetaInstalacion))
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido deshacer la actualización interrumpida en %1: compruebe los "
                                             "permisos de la carpeta.")
                                  .arg(QDir::toNativeSeparators(c.carpetaInstalacion)),
                              ui::vbCritical, QStringLiteral("KESTRELON LIVE UPDATE"));
    c.buildLocal = ActualizacionEnLinea::BuildInstalado(c.carpetaInstalacion, producto);
    auto *ventana = new LIVE1(std::move(c));
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (QScreen *s = QGuiApplication::primaryScreen())
        ventana->move(s->geometry().center() - ventana->rect().center());
    ventana->show();
    return ui::BuclePrograma();
}

} // namespace torvex::lofterin
