#include "Reloj.h"

#include <mutex>

namespace torvex {

namespace {
std::mutex &cerrojo()
{
    static std::mutex m;
    return m;
}
QDateTime &fijado()
{
    static QDateTime momento;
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
