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

} // namespace torvex::documents
