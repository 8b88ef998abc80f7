#pragma once

#include <QString>

namespace torvex::session {

// The installation kind kept in "INSTRED.DAT" of the program folder: record 1
// holds "0" (local folder) or "1" (network folder). Decided by the first start
// from a folder and only read by later ones.
class TipoInstalacion
{
public:
    explicit TipoInstalacion(const QString &carpetaPrograma);

    // The stored kind: '0', '1', or 0 when not decided (no file, empty, other).
    char Lee() const;
    // Writes record 1; false when the file could not be written.
    bool Escribe(char tipo) const;
    // Whether the folder lies on a network file system.
    static bool EnRed(const QString &carpeta);

    // The kind to use: the stored one, else detected and stored. True: network.
    bool Decide() const;

    // The desktop shortcut's name for a kind.
    static QString NombreAcceso(bool red);

private:
    QString ruta_;
    QString carpeta_;
};

} // namespace torvex::session
