#pragma once

#include <QString>

#include <optional>

namespace torvex::documents {

class Documento;

// The line discount ("Dto"): the party's fixed discount when it is
// not 0, else the customer type's discount for the article by the tariff
// letter, else the type's discount for the article's family. Nothing is
// written when no source applies.
void LeerTiposDeCliente(Documento &d, int fila);

// The commission rate the representative's rules give a line of the
// article, of that family, for a customer of that type: the fixed rate,
// then the rates by family, by customer type and by article, the last
// source found winning. Nothing when the representative does not exist.
std::optional<double> TasaComisionRepresentante(const QString &representante, const QString &familia,
                                                const QString &tipoCliente, const QString &articulo);

// The representative's commission rate of the line ("Comisión"), by the
// rules above; a rate of 0 becomes the marker 100 for a representative paid
// by target brackets. Nothing is written when the representative does not
// exist and is not on brackets.
void LeerComisionesRep(Documento &d, int fila);

// The representative of the header: its code and name, and whether
// it is paid by target brackets.
void LEERREPRESENTANTES(Documento &d);

// The carrier of the header: a supplier marked as carrier, or
// both carrier boxes emptied.
void LeerTransportistas(Documento &d);

} // namespace torvex::documents
