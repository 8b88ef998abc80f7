#include "programs/DRUMMETRIX/ArranqueDrummetrix.h"

#include "programs/DRUMMETRIX/MonitorLlamadas.h"

#include "data/AjustesInstalacion.h"
#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"

#include <QApplication>
#include <QDir>

namespace torvex::drummetrix {

int ArrancaDrummetrix()
{
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    CopiaUnica copia(QStringLiteral("DRUMMETRIX"));
    if (!copia.Adquiere())
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    // Where the telephony program writes its file: an installation setting.
    MonitorLlamadas monitor(data::AjusteInstalacion(QStringLiteral("CarpetaLlamadas"), QDir::homePath()));
    return ui::BuclePrograma();
}

} // namespace torvex::drummetrix
