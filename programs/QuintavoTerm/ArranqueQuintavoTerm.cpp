#include "programs/QuintavoTerm/ArranqueQuintavoTerm.h"

#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/ui/RecuperacionAlArrancar.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/BuclePrograma.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/PreparaPrograma.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "resources/Recursos.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace torvex::quintavo {

int ArrancaQuintavoTerm()
{
    // Spanish texts, dates and separators, once: every amount is shown and
    // read with them.
    ui::PreparaPrograma();
    // An update or a restore cut short is finished or undone before this
    // program, or the data it reads, is used.
    if (!ui::RecuperaYAvisa(CarpetaPrograma()))
        return 1;
    CopiaUnica copia(QStringLiteral("QuintavoTerm"));
    if (!copia.Adquiere()) {
        ui::dialogos().MsgBox(AvisoOtraCopia(QStringLiteral("Quintavo")), ui::vbOKOnly | ui::vbInformation, QStringLiteral("QUINTAVO YA ESTA EJECUTANDOSE"));
        return 0;
    }
    session::TerminalesAbiertos::Entra();
    // The till's ports go back however it ends here, its window closed or
    // an exception on its way out, before anything else is torn down: the
    // next program to open them must find them free at once.
    struct SueltaPuertos {
        ~SueltaPuertos() { pos::DispositivosTerminal::actual().Cierra(); }
    } sueltaPuertos;
    // One that nothing catches ends the program without unwinding: the
    // ports are let go before it goes.
    static const std::terminate_handler previo = std::set_terminate([] {
        pos::DispositivosTerminal::actual().Cierra();
        if (previo)
            previo();
        std::abort();
    });
    // The count and closing templates, should the terminal run where TorVex never started.
    recursos::InstalaRecursos();
    // The invoices made from tickets are posted as the main program posts them.
    documents::InstalaContabilizacion();
    InstalaGanchosFacturaTerminal();
    InstalaCierreTerminal();
    // The terminal ends at once wherever it is left, its marks removed.
    pos::FijaFinTerminal([] {
        pos::DispositivosTerminal::actual().Cierra();
        session::TerminalesAbiertos::Sale();
        std::fflush(nullptr);
        std::_Exit(0);
    });
    pos::FijaAntesDeCerrar([] { pos::DispositivosTerminal::actual().LimpiarVisor(); });

    auto *inicio = new FInicio;
    inicio->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(inicio, &FInicio::Entrada, [] {
        auto *pantalla = new PosAb;
        pantalla->setAttribute(Qt::WA_DeleteOnClose);
        if (QScreen *s = QGuiApplication::primaryScreen())
            pantalla->setGeometry(s->geometry());
        pantalla->show();
        if (!pantalla->Carga())
            pos::CierraTerminal();
    });
    if (!inicio->Carga())
        return 0;
    inicio->show();
    ui::AvisaVentanaDeInicio("QuintavoTerm");
    const int r = ui::BuclePrograma();
    session::TerminalesAbiertos::Sale();
    return r;
}

} // namespace torvex::quintavo
