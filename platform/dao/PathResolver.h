#pragma once

#include <QString>

namespace torvex::dao {

// Internal to the layer: file names matched without regard to case.
class PathResolver {
public:
    // "\" becomes "/", a relative path is taken from the current folder, and
    // each part that does not exist as written is matched against its
    // folder's entries without regard to case. Parts that match nothing are
    // kept as written.
    static QString resolve(const QString &path);
};

} // namespace torvex::dao
