/*
 * Connects the save dispatcher's accounting steps to the free functions that post a document.
 * InstalaContabilizacion registers one shared object, and each step called on it passes the same
 * document and record on unchanged. The object holds no state of its own, so results pass from
 * step to step through the Documento. Bases tells which databases the steps write to.
 */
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
    // The type is compared trimmed; a document of another type gets an empty list, so it adds no
    // database here.
    static const QStringList contabilizados = {"FACT", "DEVO", "CFAC"};
    std::vector<dao::DatabaseRef> bases;
    if (!contabilizados.contains(d.TipoDocumento.trimmed()))
        return bases;
    // A database not set or not open is left out, so the list may be shorter than four.
    for (const dao::DatabaseRef *b :
         {&data::BaseApuntes, &data::BasePlanContable, &data::BaseExportTxt, &data::BaseRecibosCartera})
        if (b->isSet() && (*b)->isOpen())
            bases.push_back(*b);
    return bases;
}

using Registro = RegistroDocumento;

// The documents:: prefix is needed: inside the member the bare name would find the member itself,
// not the free function.
void ContabilizacionDocumentos::BorraApuntes(Documento &d, const Registro &r) { documents::BorraApuntes(d, r); }
void ContabilizacionDocumentos::contable(Documento &d, const Registro &r) { documents::contable(d, r); }
void ContabilizacionDocumentos::ContableAbonos(Documento &d, const Registro &r) { documents::ContableAbonos(d, r); }
void ContabilizacionDocumentos::GuardaIVDambelFac(Documento &d, const Registro &r) { documents::GuardaIVDambelFac(d, r); }
void ContabilizacionDocumentos::BorraApuntesCompras(Documento &d, const Registro &r) { documents::BorraApuntesCompras(d, r); }
void ContabilizacionDocumentos::ContableCompras(Documento &d, const Registro &r) { documents::ContableCompras(d, r); }
void ContabilizacionDocumentos::GuardoCartera(Documento &d, const Registro &r) { documents::GuardoCartera(d, r); }
void ContabilizacionDocumentos::PagoFacturasCaja(Documento &d, const Registro &r) { documents::PagoFacturasCaja(d, r); }
void ContabilizacionDocumentos::PagoFacturasBanco(Documento &d, const Registro &r) { documents::PagoFacturasBanco(d, r); }
void ContabilizacionDocumentos::PagoGuardado(Documento &d, const Registro &r) { documents::PagoFacturasGuardado(d, r); }

void InstalaContabilizacion()
{
    // Static because its address is handed over and must stay valid after this function returns.
    static ContabilizacionDocumentos pasos;
    FijaPasosContables(&pasos);
}

} // namespace torvex::documents
