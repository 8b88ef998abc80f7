/*
 * Declares a stand-alone store for a document's texts, combo lists, line grid, shipping columns
 * and control states. Controls are found by name in hashes and sets, with no list of valid names,
 * while the grid is a vector of fixed-width rows addressed by number. Two small range checks, one
 * for columns and one for lines, guard the indexing.
 */
#pragma once

#include "documents/motor/ControlesDocumento.h"

#include <QHash>
#include <QSet>

#include <array>
#include <vector>

namespace torvex::documents {

// The controls of a document handled without a window: what the batch runs
// and the tests drive. The lines grid has the document window's 38 columns.
class DocumentoEnMemoria : public ControlesDocumento
{
public:
    static constexpr int Columnas = 38;

    explicit DocumentoEnMemoria(int filas = 100);

    QString Texto(const QString &control) const override;
    void FijaTexto(const QString &control, const QString &texto) override;
    QStringList Elementos(const QString &combo) const override;
    void VaciaElementos(const QString &combo) override;
    void AnadeElemento(const QString &combo, const QString &texto) override;
    void SeleccionaElemento(const QString &combo, int posicion) override;

    // Counts row 0 too, so the last line is Filas() - 1.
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
    // All that belongs to a row travels in this struct, so inserting or erasing one keeps its
    // texts, marks and flags together.
    struct Fila {
        std::array<QString, Columnas> texto;
        // The braces start every mark as false; a std::array of bool sets no values by itself.
        std::array<bool, Columnas> marca{};
        bool rojo = false;
        double guardada = 0;
    };
    static bool dentro(int columna) { return columna >= 0 && columna < Columnas; }
    // Row 0 holds captions and is not a line.
    bool esLinea(int fila) const { return fila >= 1 && fila < Filas(); }

    QHash<QString, QString> textos_;
    QHash<QString, QStringList> elementos_;
    // Never empty once constructed: FijaFilas keeps at least one row and QuitaFila spares row 0.
    std::vector<Fila> celdas_;
    std::array<QString, Columnas> listas_;
    std::array<QString, 5> envio_;
    std::array<QString, 5> listasEnvio_;
    // This set and the next hold exceptions only, so both start empty with everything enabled and
    // visible.
    QSet<QString> deshabilitados_;
    QSet<QString> ocultos_;
};

} // namespace torvex::documents
