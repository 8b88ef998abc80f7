#pragma once

// A second workstation on the run's company: another process of the same
// test program, with TORVEX's main window open on the same company folder
// beside the first one's, in the year it was started in until it switches
// on its own. The run hands it a step at a time and waits for what it did;
// it lives until the run ends.

#include "secuencia/Documentos.h"
#include "secuencia/Secuencia.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <optional>

namespace torvex::secuencia {

// What the other workstation did with one step.
struct HechoEnOtroPuesto {
    Resultado resultado = Resultado::Nada;
    QString ejercicio; // the year it works in, after the step
    QString opcionCoste; // the cost option it works by, read when it opened the company
    QStringList relato, vistos;
    Elecciones hechas;
    std::vector<std::pair<QString, QString>> fallos;
    QString debeHacerse;            // see Contexto::DebeHacerse
    std::vector<Lectura> lecturas;  // what its step read or typed, for the books' rules
    // The documents its step made of others' lines, as it recorded where
    // each row came from (see RegistroDeOrigenes).
    Registro registro;
};

class OtroPuesto
{
public:
    // The workstation started on the company open here, in its year (the
    // one given, else the year open here), its clock at `dia`, with the
    // environment given (a process to be cut at a step, support/Cortes.h).
    explicit OtroPuesto(const QDate &dia, const QString &ejercicio = {},
                        const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment());
    // Told to end, and waited for.
    ~OtroPuesto();
    OtroPuesto(const OtroPuesto &) = delete;
    OtroPuesto &operator=(const OtroPuesto &) = delete;

    // The step done there: its operation with the choices it names, the rest
    // drawn from `semilla`. A workstation that stopped answering is a
    // failure of the step ("otro-puesto").
    HechoEnOtroPuesto Ejecuta(const Paso &paso, quint64 semilla);
    // Whether it has ended killed, as a cut process ends.
    bool Matado();

    // The run's workstation, started the first time it is asked for.
    static OtroPuesto &DelRecorrido(const QDate &dia);
    // The run's workstation ended, when there is one (the run is over).
    static void Termina();
    // The year the run's workstation works in, when the run has started it.
    static std::optional<QString> EjercicioEnMarcha();
    // The run's workstation started again in that year (a run taken up
    // from where another one stood).
    static void Retoma(const QDate &dia, const QString &ejercicio);

    // Whether this process was started as another workstation; then it works
    // the steps it is handed until told to end (the test that runs it).
    static bool EsEste();
    static void Trabaja();

private:
    QByteArray respuesta();
    std::unique_ptr<QProcess> proceso_;
    QString ejercicio_;
};

} // namespace torvex::secuencia
