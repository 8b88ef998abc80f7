/*
 * Binds each sales kind to the shared loaders: its key picks the tables through TablasDe, and
 * CargaDocumento or CargaDocumentoLeido does the rest.
 */
#include "documents/carga/CargaVentas.h"

#include "documents/carga/CargaDocumento.h"

namespace torvex::documents {

namespace {

// `tipo` must be a key TablasDe knows, since its result is dereferenced unchecked.
void carga(Documento &d, const char *tipo)
{
    CargaDocumento(d, *TablasDe(QLatin1String(tipo)));
}

} // namespace

void LeerFacturas(Documento &d) { carga(d, "FACT"); }

void CargaFacturaNueva(Documento &d, const FilaLeida &cab, const std::vector<FilaLeida::Valores> &lins)
{
    CargaDocumentoLeido(d, *TablasDe(QStringLiteral("FACT")), cab, lins);
}

void LeerAlbaranes(Documento &d) { carga(d, "ALBA"); }
void LeerPedidos(Documento &d) { carga(d, "PEDI"); }
void LeerPresupuesto(Documento &d) { carga(d, "PRES"); }

} // namespace torvex::documents
