#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/TableDef.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// Facts about stored tables, written down the way a table's fields are
// listed: a row is one field at one position, or a range ("4-6" with
// "IVAREPBASE1 to IVAREPBASE3", or "15-21" with "A, B, C, ..."). Every check
// reads the rows through ExpandeFilas, so a range is expanded in one place.
namespace torvex::test {

struct FilaCampos {
    const char *posiciones; // 1-based: "4" or "4-6"
    const char *campos;     // "X", "X1 to X3" or "X, Y, Z"
    dao::FieldType tipo;
    int tamano = 0;         // Text only; 0 is the engine's 255
};

struct IndiceHechos {
    const char *nombre;
    QStringList claves;
    bool primario;
    bool unico;
};

struct TablaHechos {
    const char *tabla;
    std::vector<FilaCampos> filas;
    std::vector<IndiceHechos> indices;
};

struct CampoHecho {
    int posicion; // 1-based
    QString nombre;
    dao::FieldType tipo;
    int tamano;
};

// The fields of the rows, one by one; a row whose names do not match its
// positions is reported in `errores` and left out.
inline std::vector<CampoHecho> ExpandeFilas(const std::vector<FilaCampos> &filas, QStringList &errores)
{
    std::vector<CampoHecho> out;
    for (const FilaCampos &f : filas) {
        const QStringList pos = QString::fromLatin1(f.posiciones).split(u'-');
        const int desde = pos.first().trimmed().toInt();
        const int hasta = pos.last().trimmed().toInt();
        const QString texto = QString::fromLatin1(f.campos);
        QStringList nombres;
        if (texto.contains(QLatin1String(" to "))) {
            static const QRegularExpression rango(QStringLiteral("^(\\D+)(\\d+) to (\\D+)(\\d+)$"));
            const auto m = rango.match(texto.trimmed());
            if (m.hasMatch() && m.captured(1) == m.captured(3))
                for (int n = m.captured(2).toInt(); n <= m.captured(4).toInt(); ++n)
                    nombres << m.captured(1) + QString::number(n);
        } else {
            for (const QString &n : texto.split(u','))
                nombres << n.trimmed();
        }
        if (desde < 1 || nombres.size() != hasta - desde + 1) {
            errores << QStringLiteral("fila %1 %2: %3 nombres").arg(texto, QString::fromLatin1(f.posiciones)).arg(nombres.size());
            continue;
        }
        for (int i = 0; i < nombres.size(); ++i)
            out.push_back({desde + i, nombres[i], f.tipo, f.tamano});
    }
    return out;
}

// Where a stored table differs from its facts: its field count, the name,
// type and text size at each position, and each index with its keys and
// flags. Empty when they agree.
inline QStringList DiferenciasConHechos(dao::Database &base, const TablaHechos &h)
{
    QStringList d;
    const QString tabla = QString::fromLatin1(h.tabla);
    if (!base.TableDefs().contains(tabla))
        return {QStringLiteral("falta la tabla %1").arg(tabla)};
    const dao::TableDefPtr &td = base.TableDefs()[tabla];
    const std::vector<CampoHecho> campos = ExpandeFilas(h.filas, d);
    if (td->Fields().count() != int(campos.size()))
        d << QStringLiteral("%1: %2 campos en lugar de %3").arg(tabla).arg(td->Fields().count()).arg(campos.size());
    for (const CampoHecho &c : campos) {
        if (c.posicion > td->Fields().count()) {
            d << QStringLiteral("%1: falta %2 (posición %3)").arg(tabla, c.nombre).arg(c.posicion);
            continue;
        }
        const dao::FieldPtr &f = td->Fields()[c.posicion - 1];
        const QString donde = QStringLiteral("%1 posición %2").arg(tabla).arg(c.posicion);
        if (f->name().compare(c.nombre, Qt::CaseInsensitive) != 0)
            d << QStringLiteral("%1: %2 en lugar de %3").arg(donde, f->name(), c.nombre);
        if (f->type() != c.tipo)
            d << QStringLiteral("%1 %2: tipo %3").arg(donde, c.nombre).arg(int(f->type()));
        else if (c.tipo == dao::FieldType::Text && f->size() != (c.tamano ? c.tamano : 255))
            d << QStringLiteral("%1 %2: tamaño %3").arg(donde, c.nombre).arg(f->size());
    }
    if (td->Indexes().count() != int(h.indices.size()))
        d << QStringLiteral("%1: %2 índices en lugar de %3").arg(tabla).arg(td->Indexes().count()).arg(h.indices.size());
    for (const IndiceHechos &i : h.indices) {
        const QString nombre = QString::fromLatin1(i.nombre);
        if (!td->Indexes().contains(nombre)) {
            d << QStringLiteral("%1: falta el índice %2").arg(tabla, nombre);
            continue;
        }
        const dao::IndexPtr &ix = td->Indexes()[nombre];
        if (ix->fieldNames().join(u',').toLower() != i.claves.join(u',').toLower())
            d << QStringLiteral("%1.%2: claves %3").arg(tabla, nombre, ix->fieldNames().join(u','));
        if (ix->primary() != i.primario || ix->unique() != i.unico)
            d << QStringLiteral("%1.%2: primario %3, único %4").arg(tabla, nombre).arg(ix->primary()).arg(ix->unique());
    }
    return d;
}

} // namespace torvex::test
