#pragma once

#include "session/busqueda/ListaBusqueda.h"

#include <QAbstractTableModel>

#include <set>

namespace torvex::session {

// The lookup grid's rows, read from a ListaBusqueda as the view asks for
// them. A list can carry a column of tick boxes (the column titled "S").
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
    bool Marcada(qint64 fila) const { return marcadas_.count(fila) > 0; }
    void Marca(qint64 fila, bool on);
    // The ticked rows, in list order.
    const std::set<qint64> &Marcadas() const { return marcadas_; }

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol) override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    // Rows the list read on its own (a jump into a growing list) join the view.
    void AlcanzaFilas();

    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

private:
    mutable ListaBusqueda lista_;
    qint64 visibles_ = 0; // rows the view has been told of
    int marcas_ = -1;
    bool marcable_ = false;
    std::set<qint64> marcadas_;
};

} // namespace torvex::session
