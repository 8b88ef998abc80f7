#pragma once

// Small databases the document window reads, built in a test's own folder.

#include "data/ModuloFichero.h"
#include "platform/dao/Recordset.h"
#include "support/TestEnv.h"

#include <QVariantMap>

namespace torvex::test {

inline dao::DatabaseRef baseDePrueba(const QString &nombre, const data::EsquemaFichero &esquema)
{
    const QString ruta = freshDir(nombre) + QStringLiteral("/") + nombre + QStringLiteral(".mdb");
    data::CreaFichero(ruta, esquema);
    return data::EspacioTrabajo().OpenDatabase(ruta);
}

inline void fila(const dao::RecordsetRef &rs, const QVariantMap &valores)
{
    rs->AddNew();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        rs->setValue(it.key(), it.value());
    rs->Update();
}

} // namespace torvex::test
