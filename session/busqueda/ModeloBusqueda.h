#pragma once

#include "session/busqueda/ListaBusqueda.h"

#include <QAbstractTableModel>

#include <map>

namespace torvex::session {

// The lookup grid's rows, read from a ListaBusqueda as the view asks for
// them. A list can carry a column of tick boxes (the column titled "S").
// When the list numbers its rows anew, the view's current row and the ticks
// stay with their rows.
class ModeloBusqueda : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloBusqueda(QObject *padre = nullptr);

    // Shows a new list (or none, when the query does not run); drops the ticks.
    bool Carga(const dao::DatabaseRef &base, const ConsultaBusqueda &consulta, ListaBusqueda::Modo modo);
    void Vacia();
    ListaBusqueda &Lista() { return lista_; }

    // The column of tick boxes, -1 when the list has none.
    int ColumnaMarcas() const { return marcas_; }
    void setMarcable(bool on) { marcable_ = on; }
    bool Marcada(qint64 fila) const { return marcadas_.count(lista_.Id(fila)) > 0; }
    void Marca(qint64 fila, bool on);
    // A column's texts of the ticked rows, in list order.
    QStringList TextosMarcados(int col) const;

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol) override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    // Rows the list read on its own (a jump into a growing list) join the
    // view, and rows it numbered anew are shown where they now stand.
    void AlcanzaFilas();

    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

private:
    // A ticked row as it was when ticked.
    struct FilaMarcada {
        QVariant clave;
        QStringList textos;
    };
    void sigueNumeracion();

    mutable ListaBusqueda lista_;
    qint64 visibles_ = 0; // rows the view has been told of
    int marcas_ = -1;
    bool marcable_ = false;
    std::map<qint64, FilaMarcada> marcadas_; // by the row's identity
    mutable bool avisada_ = false;        // a renumbering waits to be shown
};

} // namespace torvex::session
