#include "documents/contabilizacion/ContabilizacionDocumentos.h"

#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/Apuntes.h"
#include "documents/contabilizacion/AsientosDocumento.h"
#include "documents/contabilizacion/BorradoApuntes.h"
#include "documents/contabilizacion/CarteraFactura.h"
#include "documents/contabilizacion/LibroIva.h"
#include "documents/contabilizacion/PagosFactura.h"
#include "documents/motor/Documento.h"

namespace torvex::documents {

std::vector<dao::DatabaseRef> ContabilizacionDocumentos::Bases(const Documento &d)
{
    static const QStringList contabilizados = {"FACT", "DEVO", "CFAC"};
    std::vector<dao::DatabaseRef> bases;
    if (!contabilizados.contains(d.TipoDocumento.trimmed()))
        return bases;
    for (const dao::DatabaseRef *b :
         {&data::BaseApuntes, &data::BasePlanContable, &data::BaseExportTxt, &data::BaseRecibosCartera})
        if (b->isSet() && (*b)->isOpen())
            bases.push_back(*b);
    return bases;
}

void ContabilizacionDocumentos::BorraApuntes(Documento &d) { documents::BorraApuntes(d); }
void ContabilizacionDocumentos::contable(Documento &d) { documents::contable(d); }
void ContabilizacionDocumentos::ContableAbonos(Documento &d) { documents::ContableAbonos(d); }
void ContabilizacionDocumentos::GuardaIVDambelFac(Documento &d) { documents::GuardaIVDambelFac(d); }
void ContabilizacionDocumentos::BorraApuntesCompras(Documento &d) { documents::BorraApuntesCompras(d); }
void ContabilizacionDocumentos::ContableCompras(Documento &d) { documents::ContableCompras(d); }
void ContabilizacionDocumentos::GuardoCartera(Documento &d) { documents::GuardoCartera(d); }
void ContabilizacionDocumentos::PagoFacturasCaja(Documento &d) { documents::PagoFacturasCaja(d); }
void ContabilizacionDocumentos::PagoFacturasBanco(Documento &d) { documents::PagoFacturasBanco(d); }

void InstalaContabilizacion()
{
    static ContabilizacionDocumentos pasos;
    FijaPasosContables(&pasos);
}

} // namespace torvex::documents
