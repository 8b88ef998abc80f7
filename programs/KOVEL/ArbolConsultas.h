#pragma once

#include "data/servicio/ConsultasServicio.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

namespace torvex::kovel {

// The tree of one customer's queries: the roots "Consultas Pendientes" (key
// "A") and "Consultas Cerradas" ("B"), each query under its root keyed "A1",
// "A2"... in the order given. A customer may have thousands of queries: the
// texts are made only for the rows shown.
class ArbolConsultas : public QAbstractItemModel
{
public:
    // The number of the query of a node; no value on a root.
    static constexpr int PapelNumero = Qt::UserRole + 1;

    explicit ArbolConsultas(QObject *padre = nullptr);

    // Keeps the customer's pending and closed queries; the others hang
    // nowhere. Their subjects are read as they come into view.
    void Fija(const QString &cliente, const std::vector<data::ResumenConsulta> &consultas);

    QModelIndex index(int fila, int columna, const QModelIndex &padre = {}) const override;
    QModelIndex parent(const QModelIndex &hijo) const override;
    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;

private:
    struct Nodo {
        double orden = 0;
        bool leido = false;
        QString tema;
    };
    const Nodo &nodo(int rama, int fila) const;

    QString cliente_;
    mutable std::vector<Nodo> ramas_[2];
    QIcon carpeta_, hoja_;
};

} // namespace torvex::kovel
