#include "programs/Zunt/ArranqueZunt.h"

#include "programs/Zunt/FImp.h"

#include "platform/ui/BuclePrograma.h"
#include "platform/ui/PreparaPrograma.h"

#include <QApplication>

namespace torvex::zunt {

int ArrancaZunt()
{
    ui::PreparaPrograma();
    auto *ventana = new FImp;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->showMaximized();
    return ui::BuclePrograma();
}

} // namespace torvex::zunt
