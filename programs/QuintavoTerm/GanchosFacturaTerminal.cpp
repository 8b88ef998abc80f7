/*
 * Connects the IMFACTERMINAL form to its invoice printing and column setup by filling the form's
 * hooks. Crea has to run first for a form: it makes the printing object under a fixed name, and
 * the menu, setup, preview and print hooks find it again by that name. Columnas works without it.
 */
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"

#include "documents/motor/Conversiones.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/facturaterminal/CONFIGURADORTERMINAL.h"
#include "pos/facturaterminal/ImpresionFacturaTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"

#include <QLineEdit>

namespace torvex::quintavo {

namespace {

pos::ImpresionFacturaTerminal *impresion(IMFACTERMINAL &w)
{
    // Null until Crea has run on this form; the name must match the one set there.
    return w.findChild<pos::ImpresionFacturaTerminal *>(QStringLiteral("ImpresionFactura"));
}

// Runs one printing step, or does nothing when the form has no printing object.
void conImpresion(IMFACTERMINAL &w, void (pos::ImpresionFacturaTerminal::*paso)())
{
    if (pos::ImpresionFacturaTerminal *i = impresion(w))
        (i->*paso)();
}

} // namespace

void InstalaGanchosFacturaTerminal()
{
    IMFACTERMINAL::Ganchos &g = IMFACTERMINAL::ganchos();
    g.Crea = [](IMFACTERMINAL &w) {
        pos::ImpresionFacturaTerminal::Enlaces e;
        // Stored again only when it changed, so a preview never posts twice.
        e.grabar = [&w] { return w.GrabarDocumento(); };
        // Read when called, so a number assigned by saving is seen; the captured form must outlive
        // these links.
        e.numero = [&w] { return ui::CifraOCero(w.cText61); };
        e.serie = [] { return pos::terminal().CanalCaja; };
        auto *i = new pos::ImpresionFacturaTerminal(&w, w.ActiveBar22, std::move(e), w.POP);
        i->setObjectName(QStringLiteral("ImpresionFactura"));
    };
    g.ConfigurarMenu = [](IMFACTERMINAL &w) { conImpresion(w, &pos::ImpresionFacturaTerminal::ConfigurarMenu); };
    g.Configurar = [](IMFACTERMINAL &w) { conImpresion(w, &pos::ImpresionFacturaTerminal::Configurar); };
    g.Visualizar = [](IMFACTERMINAL &w) { conImpresion(w, &pos::ImpresionFacturaTerminal::VistaPreviaFactura); };
    g.Imprimir = [](IMFACTERMINAL &w) { conImpresion(w, &pos::ImpresionFacturaTerminal::ImprimirFactura); };
    g.Columnas = [](IMFACTERMINAL &w) {
        // Works on the form's own grid; the columns are laid out again only when the dialog was
        // left by its button.
        pos::CONFIGURADORTERMINAL configurador(*w.CUERPOFA, w.TipoDocumento(), &w);
        configurador.exec();
        if (configurador.SalioConBoton())
            w.QueColumnasMuestro();
    };
}

} // namespace torvex::quintavo
