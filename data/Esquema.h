#pragma once

#include "platform/dao/DaoTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace torvex::data {

// A table layout written once, as data, so that creating, checking and
// upgrading a file all read the same description.
struct CampoEsquema {
    QString nombre;
    dao::FieldType tipo = dao::FieldType::Text;
    int tamano = 0; // characters of a Text field; 0 gives the engine's 255
    // The file rule gives every Double the default 0 and lets every text be
    // empty; a field that differs says so here.
    std::optional<QString> defecto = std::nullopt;
    std::optional<bool> permiteVacio = std::nullopt;
    bool requerido = false;
    // Earlier builds made this text narrower (as wide as the company's
    // account codes when the file was made): a narrower one is a file of
    // ours, which the company's upgrade widens to `tamano`.
    bool masEstrechoAntes = false;
};

struct IndiceEsquema {
    QString nombre;
    QStringList campos; // key order
    bool primario = false;
    bool unico = false;
};

struct TablaEsquema {
    QString nombre;
    std::vector<CampoEsquema> campos;
    std::vector<IndiceEsquema> indices;
    // The statements of the triggers and indexes the table keeps beside its
    // catalogue (a relation's rules, an index the engine does not list),
    // as they are run on it.
    QStringList propios = {};

    const CampoEsquema *campo(const QString &nombre) const;
};

using EsquemaFichero = std::vector<TablaEsquema>;

// The same layout under another table and field prefix (document kinds share
// one header and one line layout): every name that starts with `de` (without
// regard to case) starts with `a` instead.
TablaEsquema CambiaPrefijo(const TablaEsquema &tabla, const QString &de, const QString &a);

} // namespace torvex::data
