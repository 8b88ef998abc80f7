/*
 * Keeps one pointer per thread to the follower built last; each restores its predecessor when
 * destroyed, so on a thread the last built must be destroyed first.
 */
#include "exchange/fuentes/SeguimientoLecturaAccess.h"

#include <QThread>

namespace torvex::exchange {

namespace {

thread_local SeguimientoLecturaAccess *actual = nullptr;

} // namespace

SeguimientoLecturaAccess::SeguimientoLecturaAccess(QObject *padre) : QObject(padre), anterior_(actual)
{
    actual = this;
}

SeguimientoLecturaAccess::~SeguimientoLecturaAccess()
{
    actual = anterior_;
}

void SeguimientoLecturaAccess::Detiene()
{
    // Set before the signal, so a slot called directly by Detenida already finds Detenido() true.
    detenido_ = true;
    emit Detenida();
}

SeguimientoLecturaAccess *SeguimientoLecturaAccess::Actual()
{
    return actual;
}

} // namespace torvex::exchange
