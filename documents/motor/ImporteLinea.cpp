#include "documents/motor/ImporteLinea.h"

#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"

namespace torvex::documents {

void CalculaImporteLinea(Documento &d, int fila)
{
    const ReglaDocumento regla = ReglaDeLaEmpresa(d.mascaras.MascaraImportes);
    LineaRegistro l = LeeEntradaLinea(d, fila);
    DtoVacioACero(d);
    ImportesLinea(l, LeeDtoDocumento(d), regla);
    AsignaImportesLinea(d, fila, l, regla);
}

bool CuotasDeOtroCamino(const Documento &d, int fila)
{
    // By the share of the discount it was worked out with: the general
    // discount may have just changed.
    const LineaRegistro l = LeeImportesLinea(d, fila);
    return l.conImporte && CuotasFijas(l, l.cuotaDesc.Double());
}

} // namespace torvex::documents
