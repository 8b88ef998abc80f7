#include "programs/Update_Torvex_3/ArranqueUpdate.h"

#include "programs/Update_Torvex_3/Update2000.h"

#include "platform/ui/BuclePrograma.h"
#include "platform/ui/PreparaPrograma.h"

namespace torvex::actualizacion {

int ArrancaUpdateTorvex3()
{
    ui::PreparaPrograma();
    auto *ventana = new Update2000;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
    return ui::BuclePrograma();
}

} // namespace torvex::actualizacion
