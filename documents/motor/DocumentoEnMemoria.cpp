/*
 * Keeps in plain containers what a window's controls would hold, so that reading a control returns
 * what was last set. Positions outside the grid are harmless: reads give an empty or zero value
 * and writes are dropped. Cell texts and marks accept row 0, the captions' row, whereas removal,
 * the red flag and the stored line number work from row 1 on.
 */
#include "documents/motor/DocumentoEnMemoria.h"

namespace torvex::documents {

ControlesDocumento::~ControlesDocumento() = default;

void ControlesDocumento::PideFoco(const QString &) {}

void ControlesDocumento::MuestraStock(const QString &) {}

DocumentoEnMemoria::DocumentoEnMemoria(int filas)
{
    FijaFilas(filas);
}

QString DocumentoEnMemoria::Texto(const QString &control) const
{
    return textos_.value(control);
}

void DocumentoEnMemoria::FijaTexto(const QString &control, const QString &texto)
{
    textos_.insert(control, texto);
}

QStringList DocumentoEnMemoria::Elementos(const QString &combo) const
{
    return elementos_.value(combo);
}

void DocumentoEnMemoria::VaciaElementos(const QString &combo)
{
    elementos_.remove(combo);
    // The chosen text goes with the list, so the combo does not keep showing an element it no
    // longer has.
    textos_.remove(combo);
}

void DocumentoEnMemoria::AnadeElemento(const QString &combo, const QString &texto)
{
    // Adding does not select: the combo's text stays as it was until SeleccionaElemento or
    // FijaTexto sets it.
    elementos_[combo].append(texto);
}

void DocumentoEnMemoria::SeleccionaElemento(const QString &combo, int posicion)
{
    const QStringList &lista = elementos_[combo];
    // A position outside the list, such as -1, clears the text.
    textos_.insert(combo, posicion >= 0 && posicion < lista.size() ? lista[posicion] : QString());
}

void DocumentoEnMemoria::FijaFilas(int filas)
{
    // Row 0 always remains, even when asked for 0 rows or fewer. Growing adds blank rows at the
    // end; shrinking drops the last ones with all they hold.
    celdas_.resize(size_t(std::max(filas, 1)));
}

QString DocumentoEnMemoria::Celda(int fila, int columna) const
{
    if (fila < 0 || fila >= Filas() || !dentro(columna))
        return QString();
    return celdas_[size_t(fila)].texto[size_t(columna)];
}

void DocumentoEnMemoria::FijaCelda(int fila, int columna, const QString &texto)
{
    if (fila >= 0 && fila < Filas() && dentro(columna))
        celdas_[size_t(fila)].texto[size_t(columna)] = texto;
}

bool DocumentoEnMemoria::Marcada(int fila, int columna) const
{
    return fila >= 0 && fila < Filas() && dentro(columna) && celdas_[size_t(fila)].marca[size_t(columna)];
}

void DocumentoEnMemoria::FijaMarcada(int fila, int columna, bool marcada)
{
    if (fila >= 0 && fila < Filas() && dentro(columna))
        celdas_[size_t(fila)].marca[size_t(columna)] = marcada;
}

void DocumentoEnMemoria::QuitaFila(int fila)
{
    // The rows below move up by one together with their marks, red flag and stored line number.
    // Row 0 cannot be removed.
    if (esLinea(fila))
        celdas_.erase(celdas_.begin() + fila);
}

void DocumentoEnMemoria::InsertaFila(int fila)
{
    // Unlike the other row checks this one admits fila equal to Filas(), which appends: with rows
    // 0 to 2, inserting at 3 adds a last row and inserting at 4 does nothing.
    if (fila >= 1 && fila <= Filas())
        celdas_.insert(celdas_.begin() + fila, Fila{});
}

bool DocumentoEnMemoria::LineaEnRojo(int fila) const
{
    return esLinea(fila) && celdas_[size_t(fila)].rojo;
}

void DocumentoEnMemoria::FijaLineaEnRojo(int fila, bool rojo)
{
    if (esLinea(fila))
        celdas_[size_t(fila)].rojo = rojo;
}

double DocumentoEnMemoria::LineaGuardada(int fila) const
{
    // 0 is also what a line holds until a number is set, so callers cannot tell it from a row out
    // of range.
    return esLinea(fila) ? celdas_[size_t(fila)].guardada : 0;
}

void DocumentoEnMemoria::FijaLineaGuardada(int fila, double linea)
{
    if (esLinea(fila))
        celdas_[size_t(fila)].guardada = linea;
}

QString DocumentoEnMemoria::ListaColumna(int columna) const
{
    return dentro(columna) ? listas_[size_t(columna)] : QString();
}

void DocumentoEnMemoria::FijaListaColumna(int columna, const QString &lista)
{
    if (dentro(columna))
        listas_[size_t(columna)] = lista;
}

QString DocumentoEnMemoria::Envio(int columna) const
{
    // The bound 5 must match the size of envio_ and listasEnvio_.
    return columna >= 0 && columna < 5 ? envio_[size_t(columna)] : QString();
}

void DocumentoEnMemoria::FijaEnvio(int columna, const QString &texto)
{
    if (columna >= 0 && columna < 5)
        envio_[size_t(columna)] = texto;
}

QString DocumentoEnMemoria::ListaEnvio(int columna) const
{
    return columna >= 0 && columna < 5 ? listasEnvio_[size_t(columna)] : QString();
}

void DocumentoEnMemoria::FijaListaEnvio(int columna, const QString &lista)
{
    if (columna >= 0 && columna < 5)
        listasEnvio_[size_t(columna)] = lista;
}

bool DocumentoEnMemoria::Habilitado(const QString &control) const
{
    // Only disabled names are stored, so a control never mentioned before counts as enabled.
    return !deshabilitados_.contains(control);
}

void DocumentoEnMemoria::Habilita(const QString &control, bool si)
{
    if (si)
        deshabilitados_.remove(control);
    else
        deshabilitados_.insert(control);
}

bool DocumentoEnMemoria::Visible(const QString &control) const
{
    // Likewise, a control is visible until it is hidden.
    return !ocultos_.contains(control);
}

void DocumentoEnMemoria::Muestra(const QString &control, bool si)
{
    if (si)
        ocultos_.remove(control);
    else
        ocultos_.insert(control);
}

} // namespace torvex::documents
