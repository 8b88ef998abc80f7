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

// The bill `codigo` (root text `texto`) and, level by level, the components
// of each component that is itself a bill: one whose code is the component's
// article code, whatever article the bill names as the one it makes. Lines
// come in the order stored.
std::vector<NodoExplosion> LeeExplosion(const QString &codigo, const QString &texto);

} // namespace torvex::data
