#include "programs/Zunt/ArranqueZunt.h"

#include "programs/Zunt/FImp.h"

#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"

#include <QApplication>

namespace torvex::zunt {

int ArrancaZunt()
{
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    auto *ventana = new FImp;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->showMaximized();
    return ui::BuclePrograma();
}

} // namespace torvex::zunt
