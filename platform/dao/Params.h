#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>

namespace torvex::dao {

// Bound parameters of a query: positional ("?") or named (":x").
struct Params {
    Params() = default;
    Params(std::initializer_list<QVariant> positional) : positional(positional) {}
    Params(QVariantList positional) : positional(std::move(positional)) {}
    Params(QVariantMap named) : named(std::move(named)) {}
    QVariantList positional;
    QVariantMap named;
};

} // namespace torvex::dao
