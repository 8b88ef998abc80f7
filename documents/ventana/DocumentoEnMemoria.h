/*
 * Implements the document's control interface on plain containers. Box and combo texts share one
 * map by control name, the lines grid is a vector of rows, and the shipping cells are a separate
 * array of five. Writers that report a change store the new value first and then call the notice
 * inherited from the base class, so whoever reacts already reads the new state. Positions out of
 * range read as empty, false or 0 and are ignored on writing.
 */
#pragma once

#include "documents/motor/ControlesDocumento.h"
#include "documents/motor/Conversiones.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include <array>
#include <vector>

namespace torvex::documents {

// The document window's controls kept in memory, by their names: what the
// tests drive as a user drives the window, without showing one. The lines
// grid has the window's 38 columns. The batch runs need none of this: a
// document without a window is its record.
class DocumentoEnMemoria : public ControlesDocumento
{
public:
    static constexpr int Columnas = 38;

    explicit DocumentoEnMemoria(int filas = 100);

    QString Texto(const QString &control) const override;
    void FijaTexto(const QString &control, const QString &texto) override;
    std::optional<double> Cifra(const QString &control) const override;
    QStringList Elementos(const QString &combo) const override;
    void VaciaElementos(const QString &combo) override;
    void AnadeElemento(const QString &combo, const QString &texto) override;
    void SeleccionaElemento(const QString &combo, int posicion) override;

    int Filas() const override { return int(celdas_.size()); }
    void FijaFilas(int filas) override;
    QString Celda(int fila, int columna) const override;
    void FijaCelda(int fila, int columna, const QString &texto) override;
    bool Marcada(int fila, int columna) const override;
    void FijaMarcada(int fila, int columna, bool marcada) override;
    void QuitaFila(int fila) override;
    void InsertaFila(int fila) override;
    bool LineaEnRojo(int fila) const override;
    void FijaLineaEnRojo(int fila, bool rojo) override;
    double LineaGuardada(int fila) const override;
    void FijaLineaGuardada(int fila, double linea) override;
    QString ListaColumna(int columna) const override;
    void FijaListaColumna(int columna, const QString &lista) override;

    QString Envio(int columna) const override;
    void FijaEnvio(int columna, const QString &texto) override;
    QString ListaEnvio(int columna) const override;
    void FijaListaEnvio(int columna, const QString &lista) override;

    bool Habilitado(const QString &control) const override;
    void Habilita(const QString &control, bool si) override;
    bool Visible(const QString &control) const override;
    void Muestra(const QString &control, bool si) override;

private:
    // Text, marks, red flag and saved line number travel together, so inserting or removing a row
    // keeps them with their line. The initialisers make a new row blank, unmarked and not red.
    struct Fila {
        std::array<QString, Columnas> texto;
        std::array<bool, Columnas> marca{};
        bool rojo = false;
        double guardada = 0;
    };
    static bool dentro(int columna) { return columna >= 0 && columna < Columnas; }
    // Row 0 holds the headings and is not a line. The red flag, the saved number and row removal
    // use this test, while cell texts and marks accept row 0 as well.
    bool esLinea(int fila) const { return fila >= 1 && fila < Filas(); }

    QHash<QString, QString> textos_;
    QHash<QString, QStringList> elementos_;
    std::vector<Fila> celdas_;
    std::array<QString, Columnas> listas_;
    // The size 5 is repeated in the bounds checks of the four shipping methods below, so it has to
    // change in all of them at once.
    std::array<QString, 5> envio_;
    std::array<QString, 5> listasEnvio_;
    // The two sets keep the exceptions, so a control that was never mentioned counts as enabled
    // and visible.
    QSet<QString> deshabilitados_;
    QSet<QString> ocultos_;
};

inline DocumentoEnMemoria::DocumentoEnMemoria(int filas)
{
    // Inside the constructor the call resolves to this class's own FijaFilas. It starts from no
    // rows, so the default reports 100 rows put at position 0.
    FijaFilas(filas);
}

inline QString DocumentoEnMemoria::Texto(const QString &control) const
{
    return textos_.value(control);
}

inline void DocumentoEnMemoria::FijaTexto(const QString &control, const QString &texto)
{
    textos_.insert(control, texto);
    // A box gives notice even when the text is the same as before, unlike a cell, which stays
    // silent.
    Cambio(control);
}

// Nothing here declares what a box takes: what it holds is read as the
// engine reads a figure it wrote.
inline std::optional<double> DocumentoEnMemoria::Cifra(const QString &control) const
{
    return NumeroRegional(textos_.value(control));
}

inline QStringList DocumentoEnMemoria::Elementos(const QString &combo) const
{
    return elementos_.value(combo);
}

inline void DocumentoEnMemoria::VaciaElementos(const QString &combo)
{
    elementos_.remove(combo);
    // The chosen text lives in the same map as the boxes, so it has to be dropped along with the
    // list or Texto would still return it.
    textos_.remove(combo);
    Cambio(combo);
}

inline void DocumentoEnMemoria::AnadeElemento(const QString &combo, const QString &texto)
{
    // Adding an element neither selects it nor gives notice; the combo's text changes through
    // SeleccionaElemento or FijaTexto.
    elementos_[combo].append(texto);
}

inline void DocumentoEnMemoria::SeleccionaElemento(const QString &combo, int posicion)
{
    const QStringList &lista = elementos_[combo];
    // A position outside the list, such as -1, clears the selection. The choice is kept as text
    // and not as a position, so adding elements later does not alter it.
    textos_.insert(combo, posicion >= 0 && posicion < lista.size() ? lista[posicion] : QString());
    Cambio(combo);
}

inline void DocumentoEnMemoria::FijaFilas(int filas)
{
    const int antes = Filas();
    // The heading row survives whatever count is asked for: 0 or a negative number leaves one row.
    celdas_.resize(size_t(std::max(filas, 1)));
    // Growing from 100 to 120 reports 20 rows put at 100, and shrinking from 100 to 80 reports 20
    // removed at 80. An unchanged count goes through the second branch with 0 rows.
    if (Filas() > antes)
        FilasPuestas(antes, Filas() - antes);
    else
        FilasQuitadas(Filas(), antes - Filas());
}

inline QString DocumentoEnMemoria::Celda(int fila, int columna) const
{
    if (fila < 0 || fila >= Filas() || !dentro(columna))
        return QString();
    return celdas_[size_t(fila)].texto[size_t(columna)];
}

inline void DocumentoEnMemoria::FijaCelda(int fila, int columna, const QString &texto)
{
    if (fila < 0 || fila >= Filas() || !dentro(columna))
        return;
    QString &celda = celdas_[size_t(fila)].texto[size_t(columna)];
    // Writing the text a cell already has gives no notice, so a reaction that writes the same
    // value back ends there.
    if (celda == texto)
        return;
    celda = texto;
    CambioCeldas(fila, columna, fila, columna);
}

inline bool DocumentoEnMemoria::Marcada(int fila, int columna) const
{
    return fila >= 0 && fila < Filas() && dentro(columna) && celdas_[size_t(fila)].marca[size_t(columna)];
}

// Marks are stored without notice, as are the red flag and the saved line number.
inline void DocumentoEnMemoria::FijaMarcada(int fila, int columna, bool marcada)
{
    if (fila >= 0 && fila < Filas() && dentro(columna))
        celdas_[size_t(fila)].marca[size_t(columna)] = marcada;
}

inline void DocumentoEnMemoria::QuitaFila(int fila)
{
    if (!esLinea(fila))
        return;
    // The rows below move up one place, so row numbers held elsewhere past this one no longer
    // point to the same line.
    celdas_.erase(celdas_.begin() + fila);
    FilasQuitadas(fila, 1);
}

inline void DocumentoEnMemoria::InsertaFila(int fila)
{
    // A position equal to the row count is accepted and appends: with 100 rows, 100 becomes the
    // new last row. Row 0 is refused so that the headings stay first.
    if (fila < 1 || fila > Filas())
        return;
    celdas_.insert(celdas_.begin() + fila, Fila{});
    FilasPuestas(fila, 1);
}

inline bool DocumentoEnMemoria::LineaEnRojo(int fila) const
{
    return esLinea(fila) && celdas_[size_t(fila)].rojo;
}

inline void DocumentoEnMemoria::FijaLineaEnRojo(int fila, bool rojo)
{
    if (esLinea(fila))
        celdas_[size_t(fila)].rojo = rojo;
}

inline double DocumentoEnMemoria::LineaGuardada(int fila) const
{
    // The 0 for a row that is not a line is the same value a new line starts with, so callers
    // cannot tell the two apart.
    return esLinea(fila) ? celdas_[size_t(fila)].guardada : 0;
}

inline void DocumentoEnMemoria::FijaLineaGuardada(int fila, double linea)
{
    if (esLinea(fila))
        celdas_[size_t(fila)].guardada = linea;
}

inline QString DocumentoEnMemoria::ListaColumna(int columna) const
{
    return dentro(columna) ? listas_[size_t(columna)] : QString();
}

inline void DocumentoEnMemoria::FijaListaColumna(int columna, const QString &lista)
{
    // The list is kept as given and does not restrict what FijaCelda accepts in that column.
    if (dentro(columna))
        listas_[size_t(columna)] = lista;
}

inline QString DocumentoEnMemoria::Envio(int columna) const
{
    return columna >= 0 && columna < 5 ? envio_[size_t(columna)] : QString();
}

inline void DocumentoEnMemoria::FijaEnvio(int columna, const QString &texto)
{
    // The range is tested before the comparison, because the comparison already indexes the array.
    if (columna < 0 || columna >= 5 || envio_[size_t(columna)] == texto)
        return;
    envio_[size_t(columna)] = texto;
    CambioEnvio(columna);
}

inline QString DocumentoEnMemoria::ListaEnvio(int columna) const
{
    return columna >= 0 && columna < 5 ? listasEnvio_[size_t(columna)] : QString();
}

inline void DocumentoEnMemoria::FijaListaEnvio(int columna, const QString &lista)
{
    if (columna >= 0 && columna < 5)
        listasEnvio_[size_t(columna)] = lista;
}

inline bool DocumentoEnMemoria::Habilitado(const QString &control) const
{
    return !deshabilitados_.contains(control);
}

inline void DocumentoEnMemoria::Habilita(const QString &control, bool si)
{
    // Disabling is a state to be asked for, not a lock: FijaTexto still writes to a disabled
    // control.
    if (si)
        deshabilitados_.remove(control);
    else
        deshabilitados_.insert(control);
}

inline bool DocumentoEnMemoria::Visible(const QString &control) const
{
    return !ocultos_.contains(control);
}

inline void DocumentoEnMemoria::Muestra(const QString &control, bool si)
{
    // Hiding leaves the control's text and elements in place, so they are there again when it is
    // shown.
    if (si)
        ocultos_.remove(control);
    else
        ocultos_.insert(control);
}

} // namespace torvex::documents
