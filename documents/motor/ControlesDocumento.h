#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace torvex::documents {

// What a shown document offers the binding (EnlaceDocumento), the one piece
// of the engine that uses it: the texts of the header boxes, labels and
// combo boxes by their control names ("cText72", "cLabel88", "Combo1"), the
// cells of the lines grid CUERPOFA and of the delivery-address grid
// vsFlexGrid3, and their choice lists. The document window keeps them in its
// widgets, the tests that drive it in memory (documents/ventana
// DocumentoEnMemoria). A document without a window has none.
class ControlesDocumento
{
public:
    ControlesDocumento() = default;
    // A copy shows no document: who hears of its changes stays its own.
    ControlesDocumento(const ControlesDocumento &) {}
    ControlesDocumento &operator=(const ControlesDocumento &) { return *this; }
    virtual ~ControlesDocumento();

    // Boxes, labels and combo boxes; an unknown name reads "" and takes nothing.
    virtual QString Texto(const QString &control) const = 0;
    virtual void FijaTexto(const QString &control, const QString &texto) = 0;
    // A figure box's value as the box reads it, by the kind it takes:
    // nothing when it is empty or holds none of its kind (typing the box
    // refused), which no total and no save may take.
    virtual std::optional<double> Cifra(const QString &control) const = 0;

    // Items of a combo box ("Combo1", "Combo2").
    virtual QStringList Elementos(const QString &combo) const = 0;
    virtual void VaciaElementos(const QString &combo) = 0;
    virtual void AnadeElemento(const QString &combo, const QString &texto) = 0;
    // Selects an item by position; -1 selects none and empties the text.
    virtual void SeleccionaElemento(const QString &combo, int posicion) = 0;

    // The lines grid: row 0 holds the captions, the last row is kept empty
    // for a new line. A cell out of the grid reads "" and takes nothing.
    virtual int Filas() const = 0;
    virtual void FijaFilas(int filas) = 0;
    virtual QString Celda(int fila, int columna) const = 0;
    virtual void FijaCelda(int fila, int columna, const QString &texto) = 0;
    virtual bool Marcada(int fila, int columna) const = 0;
    virtual void FijaMarcada(int fila, int columna, bool marcada) = 0;
    // A row taken out (the rows below move up) or an empty one put in (the
    // row there and those below move down); what belongs to a row moves with
    // it. Row 0 is never touched.
    virtual void QuitaFila(int fila) = 0;
    virtual void InsertaFila(int fila) = 0;
    // A line carried into another document is shown in red.
    virtual bool LineaEnRojo(int fila) const = 0;
    virtual void FijaLineaEnRojo(int fila, bool rojo) = 0;
    // The number under which the row's line is stored, 0 for a line never
    // stored; it travels with the row when rows are taken out or put in, so
    // that a save knows which stored line each row shows.
    virtual double LineaGuardada(int fila) const = 0;
    virtual void FijaLineaGuardada(int fila, double linea) = 0;
    // The choice list of a column ("|a|b": a list that also takes typed values).
    virtual QString ListaColumna(int columna) const = 0;
    virtual void FijaListaColumna(int columna, const QString &lista) = 0;

    // Row 0 of the delivery-address grid, columns 0 to 4, and their lists.
    virtual QString Envio(int columna) const = 0;
    virtual void FijaEnvio(int columna, const QString &texto) = 0;
    virtual QString ListaEnvio(int columna) const = 0;
    virtual void FijaListaEnvio(int columna, const QString &lista) = 0;

    // Panels and boxes the user may work in ("Picture9", "CUERPOFA").
    virtual bool Habilitado(const QString &control) const = 0;
    virtual void Habilita(const QString &control, bool si) = 0;
    // Boxes shown or hidden ("cText74" without series).
    virtual bool Visible(const QString &control) const = 0;
    virtual void Muestra(const QString &control, bool si) = 0;

    // Hints for a shown window; a document without one ignores them.
    virtual void PideFoco(const QString &control);
    // The stock panel of an article just put on a line.
    virtual void MuestraStock(const QString &articulo);

    // The document shown keeps what its controls hold in its record: the
    // controls tell it each change, typed or written. A box by its name; a
    // range of cells of the lines grid; rows put into it or taken out of it
    // (the first and how many); a column of the delivery address.
    struct Avisos {
        std::function<void(const QString &control)> caja;
        std::function<void(int fila1, int columna1, int fila2, int columna2)> celdas;
        std::function<void(int fila, int cuantas)> filasPuestas;
        std::function<void(int fila, int cuantas)> filasQuitadas;
        std::function<void(int columna)> envio;
    };
    void AvisaCambios(Avisos avisos) { avisos_ = std::move(avisos); }

protected:
    void Cambio(const QString &control) const
    {
        if (avisos_.caja)
            avisos_.caja(control);
    }
    void CambioCeldas(int fila1, int columna1, int fila2, int columna2) const
    {
        if (avisos_.celdas)
            avisos_.celdas(fila1, columna1, fila2, columna2);
    }
    void FilasPuestas(int fila, int cuantas) const
    {
        if (avisos_.filasPuestas && cuantas > 0)
            avisos_.filasPuestas(fila, cuantas);
    }
    void FilasQuitadas(int fila, int cuantas) const
    {
        if (avisos_.filasQuitadas && cuantas > 0)
            avisos_.filasQuitadas(fila, cuantas);
    }
    void CambioEnvio(int columna) const
    {
        if (avisos_.envio)
            avisos_.envio(columna);
    }

private:
    Avisos avisos_;
};

} // namespace torvex::documents
