#include "Reloj.h"

#include <QString>

#include <mutex>

namespace torvex {

namespace {
std::mutex &cerrojo()
{
    static std::mutex m;
    return m;
}
// A program a test starts takes the test's moment from TORVEX_AHORA (ISO
// 8601), read once; unset, the wall clock.
QDateTime &fijado()
{
    static QDateTime momento =
        QDateTime::fromString(QString::fromLocal8Bit(qgetenv("TORVEX_AHORA")), Qt::ISODate);
    return momento;
}
} // namespace

QDateTime Ahora()
{
    {
        std::lock_guard<std::mutex> l(cerrojo());
        if (fijado().isValid())
            return fijado();
    }
    return QDateTime::currentDateTime();
}

QDate Hoy() { return Ahora().date(); }

void FijaAhora(const QDateTime &momento)
{
    std::lock_guard<std::mutex> l(cerrojo());
    fijado() = momento;
}

} // namespace torvex
