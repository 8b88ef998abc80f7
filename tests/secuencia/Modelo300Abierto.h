#pragma once

// Form 300 of one period, as the office works it out: Impuestos → Modelo 300,
// the period picked in the bar's list, then "Calcular".

#include "finance/vat300/DeclaracionIva.h"
#include "finance/vat300/M300.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Secuencia.h"
#include "support/VentanasDePrueba.h"

#include <functional>

namespace torvex::secuencia {

// `calculado` gets the window once the period is worked out; false when the
// window would not take the period (nothing was worked out then).
inline bool Modelo300Calculado(Contexto &c, const QString &periodo,
                               const std::function<void(finance::M300 *)> &calculado)
{
    // A period a step stored is worked out again from its invoices.
    c.usuario.Responde(QStringLiteral("ya está calculado"), ui::vbYes);
    bool tomado = false;
    test::CuandoAparezca<finance::M300>("M300", [&](finance::M300 *w) {
        ui::CommandBarTool *periodos = w->Barra()->Tools(QStringLiteral("BTRIMESTRE"));
        periodos->setListIndex(int(finance::PeriodosIva().indexOf(periodo)));
        if (w->Periodo() != periodo)
            w->EligePeriodo(periodos->Text());
        if (w->Periodo() == periodo) {
            w->Comando(QStringLiteral("BMODELO"));
            tomado = true;
            calculado(w);
        }
        w->Comando(QStringLiteral("BSALIR"));
    });
    c.escritorio.Menu("M8021");
    c.escritorio.Recoge();
    return tomado;
}

} // namespace torvex::secuencia
