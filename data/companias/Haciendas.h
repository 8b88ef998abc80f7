#pragma once

#include <QString>

#include <optional>

namespace torvex::data {

// The tax offices shared by every company (DELEG of the auxiliary data).
struct Hacienda {
    std::optional<QString> delegacion;     // ZDEL
    std::optional<QString> administracion; // ZADM
};

// The office of that code, as typed; nothing when it is not there.
std::optional<Hacienda> LeeHacienda(const QString &codigo);

// Adds the office when its code is new; an office already there is never
// changed from here. True when it was added.
bool EscribeHacienda(const QString &codigo, const QString &delegacion, const QString &administracion);

} // namespace torvex::data
