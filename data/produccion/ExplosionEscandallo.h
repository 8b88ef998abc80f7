#pragma once

#include <QString>

#include <vector>

namespace torvex::data {

// One node of a bill's explosion: key "X" + component + parent's key, so a
// key spells the path up to the root.
struct NodoExplosion {
    QString clave;
    QString padre; // empty for the root
    QString texto;
    int nivel = 0; // 0 the root
};

// Deepest level shown below the root.
constexpr int NivelesExplosion = 25;
// A bill that holds itself through several paths would grow the tree past
// any use: the walk stops adding nodes here.
constexpr int NodosExplosion = 5000;

// The lines of the bill `escandallo` under a root keyed "X" + `raiz` (text
// `texto`) and, level by level, below each component that some bill makes,
// that bill's lines: the first bill by code whose article is the component,
// the link the stock booking follows. A bill already on the way down from
// the root shows its component once more but is not walked again. Lines
// come in the order stored.
std::vector<NodoExplosion> LeeExplosion(const QString &raiz, const QString &escandallo, const QString &texto);

} // namespace torvex::data
