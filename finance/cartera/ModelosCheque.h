#pragma once

#include <QString>

#include <array>

namespace torvex::finance {

// The print layouts of cheques and promissory notes, "CONFCH.MDB" of the
// program folder: records of 57 bytes (ten single-byte text fields, blank
// padded) read and written by number. Record 1 is the built-in layout,
// 2 the "Pagaré" column, 3 the "Adicional" one, 4 the active layout.
using ModeloCheque = std::array<QString, 10>;

inline constexpr int AnchosModeloCheque[10] = {30, 3, 3, 3, 3, 3, 3, 3, 3, 3};
inline constexpr int LargoRegistroCheque = 57;

// The built-in layout "General".
const ModeloCheque &ModeloGeneral();

struct ModelosCheque {
    ModeloCheque pagare;    // as stored, trailing blanks included
    ModeloCheque adicional;
    int activo = 1;         // 1 "Cheque", 2 "Pagaré", 3 "Adicional"
};

QString RutaModelosCheque();

// Reads records 2 to 4; a missing file is created empty, and records past
// its end read as empty fields.
ModelosCheque LeeModelosCheque();

// Writes records 1 to 4, each under a lock of the whole file: leading blanks
// are dropped from every value, which is then cut or padded to its field.
// False when the file cannot be written.
bool GrabaModelosCheque(const ModelosCheque &m);

} // namespace torvex::finance
