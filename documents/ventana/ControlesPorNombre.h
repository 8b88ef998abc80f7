#pragma once

// A document's boxes and grid cells by their control names: for the windows
// and for the tests that drive a document as its window shows it. The engine
// reads and shows them through the binding, by the record member each shows,
// and never includes this.
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"

namespace torvex::documents {

inline QString TextoCaja(const Documento &d, const QString &control)
{
    return d.vista->Texto(control);
}

inline void FijaCaja(Documento &d, const QString &control, const QString &texto)
{
    d.vista->FijaTexto(control, texto);
}

// A figure box's value as the box reads it; empty, or none of its kind, 0.
inline double NumeroCaja(const Documento &d, const QString &control)
{
    return d.vista->Cifra(control).value_or(0.0);
}

inline QString TextoCelda(const Documento &d, int fila, int columna)
{
    return d.vista->Celda(fila, columna);
}

inline double NumeroCelda(const Documento &d, int fila, int columna)
{
    return Numero(d.vista->Celda(fila, columna));
}

inline void FijaTextoCelda(Documento &d, int fila, int columna, const QString &texto)
{
    d.vista->FijaCelda(fila, columna, texto);
}

} // namespace torvex::documents
