/*
 * Builds the tree of a bill's components as a flat list in which each parent comes before its
 * children. LeeExplosion adds the root and starts rellena, which adds a bill's lines and calls
 * itself for the bill of each component. Readings are kept for one call only, so a later call sees
 * changed bills.
 */
#include "data/produccion/ExplosionEscandallo.h"

#include "data/maestros/Escandallos.h"
#include "data/produccion/EnlacesEscandallo.h"
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QPair>
#include <QStringList>

namespace torvex::data {

namespace {

using Lineas = QList<QPair<QString, QString>>; // component, its text

struct Recorrido {
    QHash<QString, Lineas> leidas; // each bill read once per tree
    QHash<QString, QString> hace;  // the bill of each article asked for
    std::vector<NodoExplosion> nodos;
    QStringList camino; // the bills from the root down to the one walked

    QString escandalloDe(const QString &articulo)
    {
        // An empty answer is kept too, so a component that no bill makes is asked for once.
        auto i = hace.find(articulo);
        if (i == hace.end())
            i = hace.insert(articulo, LeeEscandalloArticulo(articulo));
        return *i;
    }

    const Lineas &lineas(const QString &codigo)
    {
        auto i = leidas.find(codigo);
        if (i != leidas.end())
            return *i;
        Lineas l;
        try {
            auto rs = BaseEscandallos->OpenRecordset(
                QStringLiteral("SELECT ESCANLINEACODART, ESCANLINEADESART FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
                dao::RecordsetType::Snapshot, {codigo});
            for (; !rs->eof(); rs->MoveNext())
                l.append({rs->value("ESCANLINEACODART").toString(), rs->value("ESCANLINEADESART").toString()});
        } catch (const dao::Error &) {
            // lines that cannot be read show no components
        }
        return *leidas.insert(codigo, l);
    }

    void rellena(const QString &escandallo, const QString &padre, int nivel)
    {
        // If A holds B and B holds A, the nodes are A, B and A again; the walk stops there because
        // A is still in camino.
        if (nivel > NivelesExplosion || escandallo.isEmpty() || camino.contains(escandallo, Qt::CaseInsensitive))
            return;
        camino.append(escandallo);
        // A copy, not a reference: the calls below may insert into leidas and move its stored
        // lists.
        const Lineas l = lineas(escandallo);
        for (const auto &[componente, texto] : l) {
            // Leaves by break so that camino is still restored below.
            if (int(nodos.size()) >= NodosExplosion)
                break;
            const QString clave = QStringLiteral("X") + componente + padre;
            nodos.push_back({clave, padre, texto, nivel});
            rellena(escandalloDe(componente), clave, nivel + 1);
        }
        camino.removeLast();
    }
};

} // namespace

std::vector<NodoExplosion> LeeExplosion(const QString &raiz, const QString &escandallo, const QString &texto)
{
    Recorrido r;
    const QString clave = QStringLiteral("X") + raiz;
    r.nodos.push_back({clave, QString(), texto, 0});
    // With the bills closed, the root alone is returned.
    if (BaseEscandallos && BaseEscandallos->isOpen())
        r.rellena(escandallo, clave, 1);
    return r.nodos;
}

} // namespace torvex::data
