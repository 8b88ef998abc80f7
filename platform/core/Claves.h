#pragma once

#include <QString>

namespace torvex {

// The one-way form of a password (argon2id), as every program stores it.
// Empty when hashing fails (out of memory).
QString CifraClave(const QString &clave);

// Whether a typed password matches what is stored. A stored value of 15
// characters or less is a password kept in plain text by older versions and
// is compared as it is (after trimming blanks); anything longer is the
// one-way form. One rule for every program that checks a password.
bool ClaveCorrecta(const QString &tecleada, const QString &guardada);

// Whether a stored value is already the one-way form.
bool EsClaveCifrada(const QString &guardada);

// The stored form's length, for sizing the fields that keep it.
constexpr int LongitudClaveCifrada = 128;

} // namespace torvex
