/*
 * Feeds a table view from a paged lookup list and remembers ticked rows by identity, so that ticks
 * survive a change in row numbers. The view is told of `visibles_` rows, which may lag behind what
 * the list has read; that count changes only inside a reset or insert notification. Painting goes
 * through data(), which can make the list read pages and renumber itself, and a queued call then
 * moves the view's indexes. fetchMore() and AlcanzaFilas() announce rows added at the end.
 */
#include "session/busqueda/ModeloBusqueda.h"

#include <algorithm>

namespace torvex::session {

ModeloBusqueda::ModeloBusqueda(QObject *padre) : QAbstractTableModel(padre) {}

bool ModeloBusqueda::Carga(const dao::DatabaseRef &base, const ConsultaBusqueda &consulta, ListaBusqueda::Modo modo)
{
    // The reset spans the whole change because columns and rows both differ afterwards. Ticks go
    // too, as a row identity means something only while its list is open.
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
    const qint64 id = lista_.Id(fila);
    if (id < 0)
        return;
    if (on) {
        // Key and texts are copied now, so TextosMarcados() can order and return them without
        // reading the row's page again.
        FilaMarcada m{lista_.Clave(fila), {}};
        for (int c = 0; c < lista_.Columnas(); ++c)
            m.textos << lista_.Texto(fila, c);
        marcadas_[id] = std::move(m);
    } else {
        marcadas_.erase(id);
    }
    const QModelIndex i = index(int(fila), marcas_);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

QStringList ModeloBusqueda::TextosMarcados(int col) const
{
    std::vector<std::pair<qint64, const FilaMarcada *>> orden;
    for (const auto &[id, m] : marcadas_)
        orden.emplace_back(id, &m);
    // The map runs by identity, which need not be the list's order, so the rows are sorted by key
    // and identity.
    std::sort(orden.begin(), orden.end(), [this](const auto &a, const auto &b) {
        return lista_.Antes(a.second->clave, a.first, b.second->clave, b.first);
    });
    QStringList textos;
    for (const auto &[id, m] : orden)
        textos << m->textos.value(col);
    return textos;
}

// The list numbered its rows anew: the current row (and any other the view
// keeps) moves with its row when they all moved by as much; after a jump's
// new numbering the caller places the row itself.
void ModeloBusqueda::sigueNumeracion()
{
    // Cleared before the early return, so a later renumbering can queue a call again even if
    // AlcanzaFilas() already took this one.
    avisada_ = false;
    if (!lista_.Renumerada())
        return;
    const ListaBusqueda::Renumeracion r = lista_.TomaRenumeracion();
    emit layoutAboutToBeChanged();
    if (!r.nueva && r.desplazamiento != 0 && visibles_ > 0) {
        const QModelIndexList antes = persistentIndexList();
        QModelIndexList despues;
        // With 520 rows shown and a shift of 30, row 100 becomes 130 and row 500 is held at 519.
        for (const QModelIndex &i : antes)
            despues << index(int(std::clamp<qint64>(i.row() + r.desplazamiento, 0, visibles_ - 1)), i.column());
        changePersistentIndexList(antes, despues);
    }
    emit layoutChanged();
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
    // The tick column answers for its check state alone; its cell text is not shown.
    if (indice.column() == marcas_) {
        if (rol == Qt::CheckStateRole)
            return Marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole)
        return {};
    const QString texto = lista_.Texto(indice.row(), indice.column());
    // Rows read while painting may find where the numbering's row really
    // stands: the view is told once the painting is over.
    if (lista_.Renumerada() && !avisada_) {
        // One paint asks for many cells; the flag keeps them from queuing a call each.
        avisada_ = true;
        QMetaObject::invokeMethod(const_cast<ModeloBusqueda *>(this), &ModeloBusqueda::sigueNumeracion,
                                  Qt::QueuedConnection);
    }
    return texto;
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
    // The heading is blank on screen, but the tooltip role still gives "S", which
    // RejaBusqueda::TextMatrix() reads.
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
    // The page is read first because the insert notification needs the final count: from 100 to
    // 200 rows it announces 100 to 199.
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
    // Existing indexes are shifted against the old row count before new rows are appended.
    sigueNumeracion();
    if (lista_.Filas() > visibles_) {
        beginInsertRows(QModelIndex(), int(visibles_), int(lista_.Filas() - 1));
        visibles_ = lista_.Filas();
        endInsertRows();
    }
}

} // namespace torvex::session
