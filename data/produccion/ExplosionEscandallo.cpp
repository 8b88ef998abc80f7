#include "data/produccion/ExplosionEscandallo.h"

#include "data/maestros/Escandallos.h"
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QPair>

namespace torvex::data {

namespace {

using Lineas = QList<QPair<QString, QString>>; // component, its text

struct Recorrido {
    QHash<QString, Lineas> leidas; // each bill read once per tree
    std::vector<NodoExplosion> nodos;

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

    void rellena(const QString &codigo, const QString &padre, int nivel)
    {
        if (nivel > NivelesExplosion)
            return;
        const Lineas l = lineas(codigo);
        for (const auto &[componente, texto] : l) {
            if (int(nodos.size()) >= NodosExplosion)
                return;
            const QString clave = QStringLiteral("X") + componente + padre;
            nodos.push_back({clave, padre, texto, nivel});
            // A component is a bill when lines carry its code as their bill's.
            rellena(componente, clave, nivel + 1);
        }
    }
};

} // namespace

std::vector<NodoExplosion> LeeExplosion(const QString &codigo, const QString &texto)
{
    Recorrido r;
    const QString raiz = QStringLiteral("X") + codigo;
    r.nodos.push_back({raiz, QString(), texto, 0});
    if (BaseEscandallos && BaseEscandallos->isOpen())
        r.rellena(codigo, raiz, 1);
    return r.nodos;
}

} // namespace torvex::data
