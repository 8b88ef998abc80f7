#include "programs/SULVANE/ArranqueSulvane.h"

#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/CopiaUnica.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FRes.h"

#include <QApplication>

namespace torvex::sulvane {

FMain *AbreVentanas(const QString &lineaComandos)
{
    estado().LineaComandos = lineaComandos;
    auto *principal = new FMain;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->show();
    if (lineaComandos.right(3).toUpper() == QLatin1String("QVK")) {
        auto *res = new FRes(principal);
        res->setAttribute(Qt::WA_DeleteOnClose);
        res->setWindowModality(Qt::ApplicationModal);
        res->show();
    }
    return principal;
}

int ArrancaSulvane(const QString &lineaComandos)
{
    ui::PreparaPrograma();
    if (ui::PruebaDeArranque())
        ui::FijaDialogos(&ui::DialogosDeArranque());
    // Two copies restoring or writing the same archive at once would undo
    // each other's work.
    CopiaUnica unica(QStringLiteral("SULVANE"));
    if (!unica.Adquiere()) {
        ui::dialogos().MsgBox(QStringLiteral("El programa de copia de seguridad ya está en marcha."), ui::vbExclamation);
        return 1;
    }
    InicializaOpciones();
    // An update or a restore that was cut short is finished or undone
    // before anything reads the data folder.
    if (!ui::RecuperaYAvisa(CarpetaDatos(), QString(), Cadena(101)))
        return 1;
    RegistraTipoArchivo(QCoreApplication::applicationFilePath());
    AbreVentanas(lineaComandos);
    return ui::BuclePrograma();
}

} // namespace torvex::sulvane
