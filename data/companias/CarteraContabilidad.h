#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Portfolio kinds: "Cartera Contabilidad.mdb".
const EsquemaFichero &EsquemaCarteraContabilidad();

extern dao::DatabaseRef BaseCarteraContabilidad;
extern dao::RecordsetRef RsCarteraTabla;

void CreaBDCarteraContabilidad();
void AbreBDCarteraContabilidad();
void CierraBDCarteraContabilidad();
void InsertaCarterasPorDefecto();

// The portfolio kind a company starts with for its customers' receipts
// ("0001", "Clientes"): the one a payment method proposes.
QString CarteraDeClientes();
// The suppliers' ("0002", "Proveedores"), where a purchase's receipts go.
QString CarteraDeProveedores();

// Whether a portfolio kind's receipts are paid to suppliers rather than
// collected from customers, as the portfolio window settles them: the
// suppliers' kind, and a further kind of the payment type ("1"); the five
// default kinds but the suppliers' are collected, whatever their type says.
bool CarteraDePagos(const QString &codigo);

} // namespace torvex::data
