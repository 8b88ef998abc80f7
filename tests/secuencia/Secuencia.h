#pragma once

// Seeded runs of an office's everyday operations on one company, the books
// checked after every step. A run is a list of steps; each step names its
// operation, the day it happens and a seed for its own choices, so that a
// step means the same thing wherever it stands and a failing run can be
// shrunk by leaving steps out.

#include "platform/ui/Dialogos.h"
#include "secuencia/Libros.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <random>
#include <set>
#include <vector>

namespace torvex::secuencia {

using Azar = std::mt19937_64;

// How an operation ended.
enum class Resultado {
    Hecho,     // it did what it set out to do
    Rechazado, // the program refused it, telling the user: nothing may have changed
    Nada,      // nothing to do it on (no such document yet): not attempted
};

// The user at the keyboard: answers every question as the operation says,
// else with the box's default button (Enter), and keeps what was asked.
class Usuario : public ui::Dialogos
{
public:
    Usuario();
    ~Usuario() override;

    // The answer to the next box whose text contains `texto`, once.
    void Responde(const QString &texto, int respuesta);
    // The answer to every box whose text contains `texto` from now on.
    void SiempreResponde(const QString &texto, int respuesta);
    // What the next input box gets.
    void Escribe(const QString &texto);
    // The file the next file dialog opens.
    void EligeFichero(const QString &ruta) { ficheros_ << ruta; }
    void Olvida();
    const QStringList &Vistos() const { return vistos_; }
    QStringList Errores() const { return errores_; }

    int MsgBox(const QString &texto, int flags, const QString &titulo) override;
    QString InputBox(const ui::Toma &toma, const QString &mensaje, const QString &titulo,
                     const QString &porDefecto) override;
    QString InputBoxClave(const QString &mensaje, const QString &titulo) override;
    QString AbreFichero(const QString &, const QString &, const QString &) override
    {
        return ficheros_.isEmpty() ? QString() : ficheros_.takeFirst();
    }
    QString GuardaFichero(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QColor EligeColor(const QColor &, const QString &) override { return {}; }
    QString EligeImpresora(const QString &, const QString &) override { return {}; }

private:
    std::vector<std::pair<QString, int>> unaVez_;
    std::vector<std::pair<QString, int>> siempre_;
    QStringList entradas_;
    QStringList ficheros_;
    QStringList vistos_;
    QStringList errores_;
};

class Escritorio;

// What a step read off a window as a user reads it, for the books' rules to
// compare with their own figures: the window, what it was read for (a
// customer, a representative) and its texts as shown, in order.
struct Lectura {
    QString ventana; // "Estado de Cuentas", "Comisiones/Representantes"
    QString clave;
    QStringList textos;
};
// What the books' rules are told of the step just run, while they check
// after it (empty after every other step): the readings it made, and the
// cost option of the workstation that did it when that was another one (it
// keeps the company's options as it opened them).
struct DelPaso {
    std::vector<Lectura> lecturas;
    QString opcionCoste;
};
const DelPaso &LoDelPaso();
// Hands the books' rules what a step gives them while it lives: a run, each
// step's for the check after it; a test, that of a step it made.
class PasoDado
{
public:
    explicit PasoDado(DelPaso d);
    ~PasoDado();
    PasoDado(const PasoDado &) = delete;
    PasoDado &operator=(const PasoDado &) = delete;
};

// The choices a step made, by name, in the order made ("cliente",
// "0000000043"): a step given them makes the same ones again.
using Elecciones = std::vector<std::pair<QString, QString>>;

// What an operation works with. Every choice it makes is named: drawn from
// the step's seed, or taken from the step's own list when it has one.
struct Contexto {
    Contexto(Azar &a, Usuario &u, Escritorio &e, const QDate &d, const Elecciones &f)
        : azar(a), usuario(u), escritorio(e), dia(d), fijas(f)
    {
    }
    Azar &azar;
    Usuario &usuario;
    Escritorio &escritorio;
    QDate dia;
    const Elecciones &fijas;
    QStringList relato; // what was done, for a person to follow
    Elecciones hechas;

    int Entre(const QString &que, int desde, int hasta);
    bool Moneda(const QString &que, int porCiento = 50);
    QString Uno(const QString &que, const QStringList &v);
    double Uno(const QString &que, const std::vector<double> &v);
    // A choice added after steps were written out: a written step that does
    // not name it does what it did before (no; the first of the list).
    bool MonedaNueva(const QString &que, int porCiento);
    QString UnoNuevo(const QString &que, const QStringList &v);
    // Choices added after runs were seeded, each drawn from its own copy of
    // the step's stream (mixed with its name), so that no draw of the step
    // after it moves and the seeded runs keep their roads; a written step
    // that does not name one does what it did before (the lowest; the first).
    int EntreAparte(const QString &que, int desde, int hasta);
    Azar Aparte(const QString &que) const;
    QString UnoAparte(const QString &que, const QStringList &v);
    // A choice only a step's own list makes (another step's, handing it on):
    // never drawn, so that runs that never make it draw as they did.
    std::optional<QString> SoloFijada(const QString &que);
    // The same for a coin, drawn only when `posible`; a written step takes
    // it from its list, and one that does not name it, no.
    bool MonedaAparte(const QString &que, int porCiento, bool posible = true);
    void Cuenta(const QString &texto) { relato << texto; }
    // A road of the draw's own list (CaminosDelSorteo, Caminos.h) the step
    // took: CI's seeded runs are chosen so that two of them take each.
    void Camino(const QString &nombre);
    QStringList caminos;
    // A choice made elsewhere for this step (by another workstation), kept
    // as its own.
    void Anota(const QString &que, const QString &valor) { anota(que, valor); }
    // What the step itself saw go wrong, beside the books' rules.
    void Falla(const QString &comprobacion, const QString &detalle) { fallos.emplace_back(comprobacion, detalle); }
    std::vector<std::pair<QString, QString>> fallos;
    // The check's own books say what the step does must go through (why,
    // for the report): a refusal of it is a fault, not a choice.
    void DebeHacerse(const QString &porque) { debeHacerse = porque; }
    // Entries of the open year the step made and deleted itself (a
    // document made and deleted within it): their numbers may go.
    std::set<QString> asientosIdos;
    QString debeHacerse;
    void Lee(const QString &ventana, const QString &clave, const QStringList &textos)
    {
        lecturas.push_back({ventana, clave, textos});
    }
    std::vector<Lectura> lecturas;
    QString opcionCoste; // see DelPaso

private:
    std::optional<QString> fija(const QString &que);
    void anota(const QString &que, const QString &valor) { hechas.emplace_back(que, valor); }
    std::map<QString, int> usadas_;
};

struct Operacion {
    QString nombre;
    int peso; // how often it is drawn, against the others
    std::function<Resultado(Contexto &)> ejecuta;
    bool borra = false; // a deletion: entry numbers of what it deletes may go
    bool lee = false;   // it only reads: done or not, nothing may change
    bool cierraElDia = false; // it runs into the night: a run's next step is on a later day
    bool enAnoNuevo = false;  // drawn only on New Year's first day, in the year switch's place
    // Drawn only in the place of the operation so named, as its weight says
    // against that one's, from a copy of the step's seed: no other draw moves.
    QString enLugarDe = {};
    // Run only by another process of the check, for a step of this one: no
    // run takes it itself.
    bool deOtroProceso = false;
};

// The rule of a refusal the check's own books did not expect: an
// operation refused where its step said it must go through.
std::optional<Fallo> RechazoIndebido(const Operacion &op, Resultado r, const Contexto &c);

// Every operation the runs draw from, in a fixed order (a step names its
// operation by position).
const std::vector<Operacion> &Operaciones();
// An operation's position by name; -1 when there is none.
int Posicion(const QString &nombre);

struct Paso {
    int operacion = 0;
    quint64 semilla = 0;
    QDate dia;
    Elecciones fijas; // empty: every choice drawn from the seed
};

// A step written out: its operation by name, its day and its choices.
Paso PasoFijo(const QString &operacion, const QDate &dia, const Elecciones &fijas);

// What a run leaves out: operations never drawn, and whether the second
// workstation, too, goes to the new year on New Year's first day (else it
// stays in the old one until it switches on its own); and the area it is
// drawn from alone (Areas.h; TORVEX_SECUENCIA_AREA when empty; the full mix
// when neither names one). The steps New Year brings come in every area.
struct Limites {
    QStringList sin;
    bool otroPuestoAlDia = false;
    QString area{};
};

// A run of `pasos` steps from a seed: operations drawn by weight, days
// from 02/01/2026 on, one to three steps a day; then, on its last day, the
// step kCierreDeCompras names (never drawn).
inline const QString kCierreDeCompras = QStringLiteral("cierre: dos facturas de proveedor con un mismo número");
std::vector<Paso> Genera(quint64 semilla, int pasos, const Limites &limites = {});

struct Informe {
    bool bien = true;
    int paso = -1;          // the step after which the books failed
    QString comprobacion;   // which check, for the shrink to keep
    QString fallo;          // what it found
    QStringList relato;     // every step, as done, numbered
    std::vector<Paso> pasos; // every step run, its choices written out
    std::vector<Resultado> resultados; // and how each ended
    // The roads the run took: each operation of a step done or refused, and
    // each road of the draw's list a step took.
    std::set<QString> caminos;
    int hechos = 0, rechazados = 0, nada = 0;
    std::array<qint64, 3> milisegundos{}; // in the operations, taking the rows, checking the books
};

struct Estado;
struct Fallo;
// The check's model of the books before the step under way (none outside
// a run's own steps); and the model the books are held to after it, put in
// its place by a step that puts the books back as they stood (a backup
// restored puts back the model kept with it).
const Estado *ModeloDeAntes();
void ReponeModelo(const Estado &modelo);
// What a step that ended so did wrong by itself: what it saw go wrong, a
// refusal where it had to go through, and any change a refused or reading
// step made to the books as they were before it (`antes`).
std::vector<Fallo> FallosDelPaso(const Operacion &op, Resultado r, const Contexto &c, const Estado &antes);

// Runs the steps on a fresh copy of the company, the books checked after
// each; stops at the first failure.
Informe Ejecuta(const std::vector<Paso> &pasos);

// The shortest run found, leaving steps out, that still fails the same
// check, within TORVEX_SECUENCIA_ENCOGER seconds; `como` gets how it went,
// for a person: how many steps went, in how long, and, when the time ran
// out first, where it stopped and what was left to try.
std::vector<Paso> Encoge(const std::vector<Paso> &pasos, const Informe &fallo, QString *como = nullptr);

// While one lives, as while a run is shrunk, a step whose document number
// is no longer on offer takes the nearest one below it instead of being
// refused: the steps left out numbered the rest lower.
class NumerosCorridos
{
public:
    NumerosCorridos();
    ~NumerosCorridos();
    NumerosCorridos(const NumerosCorridos &) = delete;
    NumerosCorridos &operator=(const NumerosCorridos &) = delete;
    static bool EnMarcha();

private:
    bool antes_;
};

// Steps as plain text, one a line: "operation|dd/mm/yyyy|choice=value|...",
// and back (TORVEX_SECUENCIA_CASO names such a file for secuencia_larga).
QString TextoDeCaso(const std::vector<Paso> &pasos);
std::vector<Paso> CasoDeTexto(const QString &texto);

// The failure as a person can follow it again: seed, step, the shrunk steps,
// and whether they fail again from a fresh company in a process of their
// own (secuencia_larga beside the binary); when they do not, what the run
// carried from earlier runs of its process is in no text, and
// `comoReproducir` says how to see it fail (the whole run, from its start).
QString Describe(quint64 semilla, const Informe &original, const std::vector<Paso> &encogida,
                 const Informe &deLaEncogida, const QString &comoSeEncogio = {}, const QString &comoReproducir = {});

// The steps run from a fresh company by a process of their own, as
// SecuenciaLarga.UnCaso runs a case: the check that failed there, empty
// when none did; nullopt when that process could not be run.
std::optional<QString> FallaEnOtroProceso(const std::vector<Paso> &pasos);

} // namespace torvex::secuencia
