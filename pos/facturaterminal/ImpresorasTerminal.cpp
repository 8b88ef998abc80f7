/*
 * Fills a menu band with the installed printers, whose ids are positions that AlPulsar turns back
 * into names, and opens the system's printer settings.
 */
#include "pos/facturaterminal/ImpresorasTerminal.h"

#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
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
        // The comparison is exact; when the current printer is not in the list, nothing is ticked.
        t->setChecked(nombres[i] == actual);
    }
}

void AbreAjustesImpresoras(const QString &titulo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto r = devices::lanzador().EjecutaPrograma(QStringLiteral("control.exe"), {QStringLiteral("printers")});
    // The pointer is restored before a failure message can open.
    QApplication::restoreOverrideCursor();
    devices::AvisaSiNoArranco(QStringLiteral("control.exe"), {QStringLiteral("printers")}, r, titulo);
}

} // namespace torvex::pos
