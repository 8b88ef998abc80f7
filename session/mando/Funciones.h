#pragma once

#include <QString>

namespace torvex::session {

// Small operations that several windows share, on the recordsets the open
// company keeps: counters, customers, suppliers and the sales cycle.
class Funciones
{
public:
    // How far the numbering of a document kind has gone in a series; 0 for a
    // kind without counter, a series without a row or a counter unreadable.
    static qint64 LeerContadorDocumento(const QString &tipoDocumento, const QString &serie);
    // The highest of every series' counters (the credit notes' "AB" among them).
    static qint64 LeerContadorDocumentoMayor(const QString &tipoDocumento);

    // Walk the names in alphabetical order from TextoBusqueda, asking about
    // each, until the user says yes or gives up; the chosen code is left in
    // CodigoEncontrado.
    static void BuscaProveedorAlfabetico();
    static void BuscaClienteAlfabetico();

    // Leaves the sales-cycle settings on their record "I".
    static void LeerCicloDocumentos();
};

} // namespace torvex::session
