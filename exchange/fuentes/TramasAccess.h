#pragma once

// What the Access reader (LectorAccess) writes to its output and BaseAccess
// reads: frames of one kind byte, a four-byte little-endian length and that
// many bytes. A reply is whole only when its last frame is Fin.
namespace torvex::exchange::tramas {

enum Trama : char {
    Tabla = 'N',   // a table's name
    Columna = 'C', // a column: its kind byte, then its name
    Fila = 'R',    // a row: per column a four-byte length and the value's text; SinValor for Null
    Indice = 'I',  // an index: key count, each key's column (four bytes each), then the name
    Fin = 'F',
};

enum Clase : char { Numero = 'n', Logico = 'b', Fecha = 'd', Texto = 't', Binario = 'o' };

constexpr unsigned SinValor = 0xFFFFFFFFu;

} // namespace torvex::exchange::tramas
