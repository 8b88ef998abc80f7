#include "pos/facturaterminal/ImpresorasTerminal.h"

#include "platform/devices/Lanzador.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"

#include <QApplication>
#include <QStringList>

namespace torvex::pos {

void LlenaBandaImpresoras(ui::CommandBarBand *banda, const QString &prefijo)
{
    banda->Clear();
    const QStringList nombres = report::impresoras().Nombres();
    const QString actual = report::ImpresoraActual();
    for (int i = 0; i < nombres.size(); ++i) {
        ui::CommandBarTool *t = banda->Add(prefijo + nombres[i], nombres[i]);
        t->setId(i);
        t->setChecked(nombres[i] == actual);
    }
}

bool AbreAjustesImpresoras()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto r = devices::lanzador().EjecutaPrograma(QStringLiteral("control.exe"), {QStringLiteral("printers")});
    QApplication::restoreOverrideCursor();
    return r.estado == devices::ResultadoLanzamiento::Estado::Hecho;
}

} // namespace torvex::pos
