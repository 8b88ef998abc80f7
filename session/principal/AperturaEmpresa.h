#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace torvex::session {

// One stage of the opening of a company: its status text, its table module's
// close, create and open, and how it moves the progress bar.
struct EtapaApertura {
    enum class Barra {
        Normal,        // one step before each operation
        PasoTrasAbrir, // and one more after the open
        SinPasoCierre, // no step before the close
        SoloPasos,     // three steps, no operation
        SinPasos,      // operations only
    };
    QString texto;
    QString modulo; // "ExportTxt", ...; empty for a stage without operations
    std::function<void()> cierra, crea, abre;
    Barra barra = Barra::Normal;
};

// What the window shows while a company opens; every part may be left empty.
struct AvisosApertura {
    std::function<void()> inicio;                 // progress panel shown
    std::function<void(const QString &)> estado;  // status text of the stage
    std::function<void(double twips)> barra;      // bar width
    std::function<void()> series;                 // refill the series choice
    std::function<void()> fin;                    // progress panel hidden
    std::function<void()> ejercicioNuevo;         // this open made the year's files
};

// DeUnaEmpresa and its stages: opens the active company (or the one the
// main bar shows), module by module in a fixed order, then upgrades older
// company files once per schema version.
class AperturaEmpresa
{
public:
    static const std::vector<EtapaApertura> &Etapas();

    // One step of the bar, in twips.
    static constexpr double PasoBarra = 24.14;

    // The company text of the main bar ("00001    Name"), read at step 3.
    static void DeUnaEmpresa(const QString &textoEmpresaBarra, const AvisosApertura &avisos = {});
};

} // namespace torvex::session
