#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace torvex::data {

// One step of a new company's creation: a caption, what it does to the
// progress bar and the close, create and open operations it calls.
struct PasoCreacion {
    enum class Barra { Cero, Suma, Cien, Igual };
    QString caption;
    Barra barra = Barra::Suma;
    bool repinta = true; // the counters step sets its caption without a repaint
    QStringList operaciones;
};

// Creates every database file of a new company, step by step, without any
// widget: the progress window `estatus` and hidden drivers both run it.
class CreacionEmpresa {
public:
    static const std::vector<PasoCreacion> &Pasos();
    // 100 / 39 rounded: the bar's step.
    static int TamanoPaso();
    static int BarraTras(int actual, PasoCreacion::Barra barra);

    // The table-module operations by name; an operation whose module is not
    // built yet is missing here and its calls are passed over.
    static const std::function<void()> *Operacion(const QString &nombre);
    static QStringList OperacionesPendientes();

    // Runs the steps in order; `aviso` sees each step with the bar's value
    // before its operations run. A failing operation never stops the run.
    // Returns the company files that could not be made, each with the
    // engine's reason ("file: reason"); empty when the company is whole.
    static QStringList Creador(const std::function<void(const PasoCreacion &, int barra)> &aviso = {});

    // Takes back a creation that left files missing: the new company's files
    // are closed, its folder (and any row of it) deleted, and the company
    // that was active before is opened again. False when something of it
    // could not be deleted.
    static bool DeshazCreacion(const QString &codigo);

    // Fills an empty (or one-row) company chart from the master chart.
    static void VERCUANTAS(const std::function<void(int porcentaje)> &progreso = {});

    // Makes the folder of a new company: program folder + "Empresa" + code.
    // Nothing when the code is not a company code or the folder exists or
    // cannot be made. On success the session's company folder points at it.
    static std::optional<QString> PreparaCarpeta(const QString &codigo);

    // Creates where missing and opens every table module of the active
    // company, in the creation order (no master chart copy).
    static void AbreBasesEmpresa();
    // Closes every table module of the open company.
    static void CierraBasesEmpresa();
};

} // namespace torvex::data
