#pragma once

#include <QString>
#include <QtGlobal>

namespace torvex::lofterin {

// "1.00 KB": a byte count as the window shows it.
QString FormatoTamano(double bytes);
// "01:01:01": whole seconds as hours, minutes and seconds.
QString ConvertTime(qint64 segundos);

// The figures of a download in progress: speed, time left and time spent.
// Times come from the caller (seconds on any steady clock), so the figures
// follow an injected clock in tests.
class CifrasDescarga
{
public:
    // The request went out at `ahora`. The elapsed clock is not reset.
    void Empieza(double ahora);
    // What has arrived by `ahora`; the speed is recomputed when time has passed.
    void Llegan(qint64 recibidos, qint64 total, double ahora);
    // The download is over: the figures stop moving.
    void Reset();
    // One second of the clock timer: true, with the clock moved on, while
    // part of the package is still missing.
    bool Tic();

    QString Transcurrido() const;
    QString Restante() const; // "--:--:--" until a speed is known
    QString Velocidad() const;
    double KBPorSegundo() const { return velocidad_; }

private:
    double inicio_ = 0;
    qint64 recibidos_ = 0;
    qint64 total_ = 0;
    double velocidad_ = 0; // thousands of bytes a second, two decimals
    qint64 segundos_ = 0;  // the elapsed clock
};

} // namespace torvex::lofterin
