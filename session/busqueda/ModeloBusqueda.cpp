#include "session/busqueda/ModeloBusqueda.h"

namespace torvex::session {

ModeloBusqueda::ModeloBusqueda(QObject *padre) : QAbstractTableModel(padre) {}

bool ModeloBusqueda::Carga(const dao::DatabaseRef &base, const ConsultaBusqueda &consulta, ListaBusqueda::Modo modo)
{
    beginResetModel();
    marcadas_.clear();
    const bool ok = lista_.Abre(base, consulta, modo);
    visibles_ = lista_.Filas();
    marcas_ = -1;
    for (int c = 0; c < lista_.Columnas(); ++c) {
        if (lista_.Titulo(c) == QLatin1String("S")) {
            marcas_ = c;
            break;
        }
    }
    endResetModel();
    return ok;
}

void ModeloBusqueda::Vacia()
{
    beginResetModel();
    marcadas_.clear();
    lista_.Vacia();
    visibles_ = 0;
    marcas_ = -1;
    endResetModel();
}

void ModeloBusqueda::Marca(qint64 fila, bool on)
{
    if (fila < 0 || fila >= visibles_ || marcas_ < 0)
        return;
    if (on)
        marcadas_.insert(fila);
    else
        marcadas_.erase(fila);
    const QModelIndex i = index(int(fila), marcas_);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

int ModeloBusqueda::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(visibles_);
}

int ModeloBusqueda::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : lista_.Columnas();
}

QVariant ModeloBusqueda::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid())
        return {};
    if (indice.column() == marcas_) {
        if (rol == Qt::CheckStateRole)
            return Marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (rol == Qt::DisplayRole || rol == Qt::ToolTipRole)
        return lista_.Texto(indice.row(), indice.column());
    return {};
}

bool ModeloBusqueda::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!indice.isValid() || indice.column() != marcas_ || rol != Qt::CheckStateRole || !marcable_)
        return false;
    Marca(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloBusqueda::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(seccion, o, rol);
    if (seccion == marcas_ && rol == Qt::DisplayRole)
        return QString();
    return lista_.Titulo(seccion);
}

Qt::ItemFlags ModeloBusqueda::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() == marcas_ && marcable_)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ModeloBusqueda::canFetchMore(const QModelIndex &padre) const
{
    return !padre.isValid() && lista_.HayMas();
}

void ModeloBusqueda::fetchMore(const QModelIndex &padre)
{
    if (padre.isValid() || !lista_.HayMas())
        return;
    lista_.CargaMas();
    const qint64 despues = lista_.Filas();
    if (despues > visibles_) {
        beginInsertRows(QModelIndex(), int(visibles_), int(despues - 1));
        visibles_ = despues;
        endInsertRows();
    }
}

void ModeloBusqueda::AlcanzaFilas()
{
    if (lista_.Filas() > visibles_) {
        beginInsertRows(QModelIndex(), int(visibles_), int(lista_.Filas() - 1));
        visibles_ = lista_.Filas();
        endInsertRows();
    }
}

} // namespace torvex::session
