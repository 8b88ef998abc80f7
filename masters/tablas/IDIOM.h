#pragma once

#include "masters/tablas/VentanaConNotas.h"

namespace torvex::masters {

// The languages of the program folder (IdiomasTabla), shared by every
// company: a code of four characters, a description and free notes. The
// description and the notes take the focus even before a code is typed.
class IDIOM : public VentanaConNotas
{
    Q_OBJECT
public:
    explicit IDIOM(QWidget *padre = nullptr);

    static const TablaMaestra &Tabla();

    // LEERIDIOMAS, ESCRIBEIDIOMAS, BORRAIDIOMAS and LIMPIAIDIOMAS are the
    // frame's Lee, Escribe, Borra and Limpia.
};

} // namespace torvex::masters
