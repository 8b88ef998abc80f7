#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

namespace torvex::data {

// Suppliers, their bank accounts, article prices and family discounts: "Proveedores.mdb".
const EsquemaFichero &EsquemaProveedores();

extern dao::DatabaseRef BaseProveedores;
extern dao::RecordsetRef RsProveedoresTabla;
extern dao::RecordsetRef RsPROVBANCOSDISP;
extern dao::RecordsetRef RsPROVFAMICLI;
extern dao::RecordsetRef Rsprovarticli;

void CreaBDProveedores();
void AbreBDProveedores();
void CierraBDProveedores();

// The supplier's tax choices (ProvIVA, ProvDivisaClasifIVA, ProvPorcenirIrpf)
// are stored as positions in two lists of rates, not as rate codes. Position
// p of the VAT list always stands for rate code p + 1 ("1" to "10") and
// position p of the withholding list for code p + 11 ("11" to "20"): a code
// without a row still takes its place, shown "Libre", so that a stored
// position never comes to mean another rate.
inline constexpr int TiposPorListaProveedor = 10;

// The entries of each list, "<code> - <description>", in position order.
QStringList ListaIvaProveedor();
QStringList ListaIrpfProveedor();

// The position a stored value selects, as the supplier window reads it: the
// VAT fields by their whole part, the withholding field rounded; -1 when it
// lies outside the list.
int PosicionIvaProveedor(double valor);
int PosicionIrpfProveedor(double valor);

// The rate code of IVATAB that a stored value stands for; "" outside the list.
QString CodigoIvaProveedor(double valor);
QString CodigoIrpfProveedor(double valor);

} // namespace torvex::data
