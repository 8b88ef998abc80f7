/*
 * Turns byte counts and timestamps into the download figures the window shows. Llegan stores the
 * newest totals and the average speed since Empieza, Tic moves the elapsed clock on by one second,
 * and the getters only format what those two left.
 */
#include "programs/LOFTERIN/CifrasDescarga.h"

#include <QLocale>

#include <cmath>

namespace torvex::lofterin {

QString FormatoTamano(double n)
{
    const QLocale l;
    if (n < 1024)
        return QString::number(qint64(n)) + QStringLiteral(" Bytes");
    // 1,024,000 bytes is still 1000 KB; above that a MB is 1,024,000 bytes, so 2,048,000 shows as
    // 2 MB.
    if (n <= 1024000)
        return l.toString(n / 1024, 'f', 2) + QStringLiteral(" KB");
    return l.toString(n / 1024000, 'f', 2) + QStringLiteral(" MB");
}

QString ConvertTime(qint64 t)
{
    const qint64 minutos = t / 60, horas = minutos / 60;
    return QStringLiteral("%1:%2:%3")
        .arg(horas, 2, 10, QLatin1Char('0'))
        .arg(minutos - 60 * horas, 2, 10, QLatin1Char('0'))
        .arg(t - 60 * minutos, 2, 10, QLatin1Char('0'));
}

void CifrasDescarga::Empieza(double ahora)
{
    Reset();
    inicio_ = ahora;
}

void CifrasDescarga::Llegan(qint64 recibidos, qint64 total, double ahora)
{
    recibidos_ = recibidos;
    total_ = total;
    const double pasado = ahora - inicio_;
    // 1,234,567 bytes in 2 s give 617,283 a second, then 61,728, then 617.28.
    if (pasado > 0)
        velocidad_ = std::round(std::floor(double(recibidos) / pasado) / 10.0) / 100.0;
}

void CifrasDescarga::Reset()
{
    recibidos_ = total_ = 0;
    velocidad_ = 0;
}

bool CifrasDescarga::Tic()
{
    // After Reset both counts are zero, which stops the clock.
    if (total_ <= 0 || recibidos_ <= 0 || recibidos_ >= total_)
        return false;
    ++segundos_;
    return true;
}

QString CifrasDescarga::Transcurrido() const { return ConvertTime(segundos_); }

QString CifrasDescarga::Restante() const
{
    // Also keeps a zero speed out of the division below.
    if (velocidad_ <= 0)
        return QStringLiteral("--:--:--");
    // The time left counts kibibytes against a speed in thousands of bytes, as it always has.
    return ConvertTime(qint64(std::floor(double(total_ - recibidos_) / 1024.0 / velocidad_)));
}

QString CifrasDescarga::Velocidad() const { return QLocale().toString(velocidad_); }

} // namespace torvex::lofterin
