#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace torvex::pos {

// Device groups: one device of each kind for a till.
class AlmacenGrupos
{
public:
    // Kinds in the order the wizard shows them: scale, drawer, printer,
    // reader, display.
    static constexpr int Tipos = 5;
    static const std::array<const char *, Tipos> CamposGrupo;

    struct Grupo {
        QString nombre;
        std::array<QString, Tipos> dispositivos; // a code, or "" for none
    };

    // The devices of a kind as the wizard's drop-down takes them: code, a tab
    // and the name, items joined by "|", in code order; "" when the kind has
    // none or its table cannot be read.
    static QString Lista(int tipo);

    static std::optional<Grupo> Lee(const QString &codigo);

    // Stores the group under the trimmed code. A group that was not read for
    // changing (`modificar` false) never replaces one stored under that code.
    // Empty when stored; otherwise what the user is told.
    static QString Graba(const QString &codigo, const Grupo &grupo, bool modificar);

    // The greatest all-digit code plus one, zero-filled to four; never the
    // code of a stored group; "" when it needs five digits.
    static QString ProponeCodigo();
};

} // namespace torvex::pos
