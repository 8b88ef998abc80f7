#include "programs/Update_Torvex_3/ArranqueUpdate.h"

#include "programs/Update_Torvex_3/DialogosImportador.h"
#include "programs/Update_Torvex_3/Update2000.h"

#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"

namespace torvex::actualizacion {

int ArrancaUpdateTorvex3()
{
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    // Its summary may run past the screen: its own prompter keeps it inside.
    static DialogosImportador dialogos;
    if (!ui::PruebaDeArranque())
        ui::FijaDialogos(&dialogos);
    auto *ventana = new Update2000;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
    return ui::BuclePrograma();
}

} // namespace torvex::actualizacion
