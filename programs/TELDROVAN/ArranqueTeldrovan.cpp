#include "programs/TELDROVAN/ArranqueTeldrovan.h"

#include "programs/TELDROVAN/TELDROVAN.h"

#include "platform/ui/RecuperacionAlArrancar.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"

#include <QDir>

namespace torvex::teldrovan {

QString EmpresaDelRegistro()
{
    RaizRegistro = 0;
    const QString activa = LEEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("activa"));
    if (activa.size() != 5 || activa.toLongLong() == 0)
        return QString();
    for (QChar c : activa)
        if (c < u'0' || c > u'9')
            return QString();
    const auto carpeta = CarpetaDeEmpresa(activa);
    if (!carpeta || QDir(*carpeta).entryList(QDir::Files | QDir::Hidden).isEmpty())
        return QString();
    return activa;
}

int ArrancaTeldrovan()
{
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    const QString empresa = EmpresaDelRegistro();
    if (empresa.isEmpty() || !FijaEmpresaActiva(empresa)) {
        ui::dialogos().MsgBox(QStringLiteral("No hay empresa activa. El monitor de ventas y compras se cerrará"),
                              ui::vbCritical, QStringLiteral("NO HAY EMPRESA ACTIVA"));
        return 0;
    }
    // Sums of a company a tool left half done (a currency conversion) would mix two currencies.
    if (const QString cortada = data::CompruebaHerramientasCortadas(); !cortada.isEmpty()) {
        ui::dialogos().MsgBox(cortada, ui::vbCritical, QStringLiteral("TORVEX"));
        return 1;
    }
    auto *ventana = new TELDROVAN;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->FijaEmpresa(empresa);
    ventana->show();
    return ui::BuclePrograma();
}

} // namespace torvex::teldrovan
