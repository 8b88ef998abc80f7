/*
 * Serves Qt views a tree of two fixed roots with one customer's queries below them. Fija stores
 * just the order numbers; when a row's text is wanted, data() asks nodo(), which reads the
 * subjects a page at a time and keeps them in the mutable lists. Each index carries its root in
 * internalId, so index(), parent() and data() have to agree on that encoding.
 */
#include "programs/KOVEL/ArbolConsultas.h"

#include "platform/core/Codigos.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>

#include <algorithm>

namespace torvex::kovel {

namespace {
// internalId: 0 for a root, 1 + its root for a query.
constexpr quintptr Raiz = 0;
} // namespace

ArbolConsultas::ArbolConsultas(QObject *padre)
    : QAbstractItemModel(padre), carpeta_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      hoja_(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{
}

void ArbolConsultas::Fija(const QString &cliente, const std::vector<data::ResumenConsulta> &consultas)
{
    // The reset makes views drop their indexes, which point into lists about to be replaced.
    // Clearing the lists also discards the subjects read for the previous customer.
    beginResetModel();
    cliente_ = cliente;
    for (auto &r : ramas_)
        r.clear();
    for (const data::ResumenConsulta &c : consultas) {
        if (c.grupo == data::GrupoConsulta::Pendiente)
            ramas_[0].push_back({c.orden, false, QString()});
        else if (c.grupo == data::GrupoConsulta::Cerrada)
            ramas_[1].push_back({c.orden, false, QString()});
    }
    endResetModel();
}

const ArbolConsultas::Nodo &ArbolConsultas::nodo(int rama, int fila) const
{
    std::vector<Nodo> &r = ramas_[rama];
    if (!r[size_t(fila)].leido) {
        // The page of the row, read at once: one query for a screenful.
        constexpr int Pagina = 100;
        // The integer division rounds down to the page's start: row 257 of 260 gives rows 200 to
        // 259.
        const size_t primera = size_t(fila / Pagina * Pagina);
        const size_t ultima = std::min(r.size(), primera + Pagina) - 1;
        const auto temas = data::ConsultasServicio::Temas(cliente_, r[primera].orden, r[ultima].orden);
        auto t = temas.begin();
        // Rows and subjects are walked side by side, forward only, so both must come in ascending
        // order number; the list given to Fija has to be sorted that way.
        for (size_t i = primera; i <= ultima; ++i) {
            while (t != temas.end() && t->first < r[i].orden)
                ++t;
            if (t != temas.end() && t->first == r[i].orden)
                r[i].tema = t->second;
            // Marked even when no subject was found, so that the row is not queried again at each
            // repaint.
            r[i].leido = true;
        }
    }
    return r[size_t(fila)];
}

QModelIndex ArbolConsultas::index(int fila, int columna, const QModelIndex &padre) const
{
    if (columna != 0 || fila < 0 || fila >= rowCount(padre))
        return {};
    // A query under the second root (row 1) gets internalId 2, from which parent() recovers row 1.
    return padre.isValid() ? createIndex(fila, 0, quintptr(padre.row()) + 1) : createIndex(fila, 0, Raiz);
}

QModelIndex ArbolConsultas::parent(const QModelIndex &hijo) const
{
    if (!hijo.isValid() || hijo.internalId() == Raiz)
        return {};
    return createIndex(int(hijo.internalId() - 1), 0, Raiz);
}

int ArbolConsultas::rowCount(const QModelIndex &padre) const
{
    if (!padre.isValid())
        return 2;
    if (padre.internalId() != Raiz)
        return 0;
    return int(ramas_[padre.row()].size());
}

int ArbolConsultas::columnCount(const QModelIndex &) const { return 1; }

QVariant ArbolConsultas::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const bool raiz = indice.internalId() == Raiz;
    const int rama = raiz ? indice.row() : int(indice.internalId() - 1);
    const QChar letra = rama == 0 ? u'A' : u'B';
    switch (papel) {
    case Qt::DisplayRole:
        if (raiz)
            return rama == 0 ? QStringLiteral("Consultas Pendientes") : QStringLiteral("Consultas Cerradas");
    {
        // Only the display text goes through nodo(); the other roles answer without touching the
        // database.
        const Nodo &n = nodo(rama, indice.row());
        // Fixed format without decimals keeps a large number such as 1200000 from turning into
        // exponent notation.
        return RELLENACODIGO(QLocale::c().toString(n.orden, 'f', 0), 10) + u' ' + n.tema.trimmed();
    }
    case Qt::DecorationRole:
        return raiz ? carpeta_ : hoja_;
    case Qt::UserRole:
        // Keys count from 1 while rows count from 0: the first query under the second root is
        // "B1".
        return raiz ? QString(letra) : letra + QString::number(indice.row() + 1);
    case PapelNumero:
        return raiz ? QVariant() : QVariant(ramas_[rama][size_t(indice.row())].orden);
    default:
        return {};
    }
}

} // namespace torvex::kovel
