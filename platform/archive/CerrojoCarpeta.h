#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace torvex::archive {

// The lock of a folder that several programs and workstations change as
// one: a lock file of its own in the folder, held with flock. The file is
// never deleted: a process waiting on it would go on holding a lock that
// no longer locks anything. Whoever takes it writes into it who took it
// (program, process, computer) and when, for those who find it taken.
class CerrojoCarpeta
{
public:
    enum class Estado { Tomado, Ocupado, Imposible };

    // `nombre` is ".<what it locks>.lck".
    CerrojoCarpeta(const QString &carpeta, const QString &nombre);
    ~CerrojoCarpeta();
    CerrojoCarpeta(const CerrojoCarpeta &) = delete;
    CerrojoCarpeta &operator=(const CerrojoCarpeta &) = delete;

    // Takes it, waiting up to `esperaMs` for whoever holds it; while it
    // waits, `mientrasEspera` hears who that is, over and over (a window
    // keeps itself painted with it). Imposible when no lock can be had
    // there, with `error` saying why. Something that is no lock file
    // standing under its name is moved aside (said in `avisos`) and a lock
    // file made in its place.
    Estado Toma(int esperaMs, QString *error = nullptr, QStringList *avisos = nullptr,
                const std::function<void(const QString &quien)> &mientrasEspera = {});
    bool Tomado() const { return fd_ >= 0; }
    void Suelta();

    // After Ocupado: who held it when the wait ended, as a message names
    // it ("el programa «X» de este ordenador (proceso N, detenido)"; a
    // process that has ended, or one of another computer, as the lock file
    // records it; another workstation when nothing says more).
    QString Quien() const { return quien_; }
    // Since when, as the lock file records it; invalid when it does not.
    QDateTime Desde() const { return desde_; }

    // The longest a start waits for a swap under way: `ms`, or less where
    // the installation's tests say so ($TORVEX_ESPERA_CERROJO_MS).
    static int EsperaLarga(int ms);
    // A wait as a message says it: "1 segundo", "60 segundos".
    static QString Segundos(int ms);

    // Whether a path names such a lock file: a folder's listing leaves it out.
    static bool EsCerrojo(const QString &ruta);

private:
    QString carpeta_;
    QString nombre_;
    int fd_ = -1;
    QString quien_;
    QDateTime desde_;
};

} // namespace torvex::archive
