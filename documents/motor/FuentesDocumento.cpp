/*
 * Keeps one shared set of pointers to the data modules' table handles and turns such a handle into
 * a usable recordset or nullptr.
 */
#include "documents/motor/FuentesDocumento.h"

#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/Empresas.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/TiposIva.h"
#include "data/sesion/CodigosPostales.h"

namespace torvex::documents {

FuentesDocumento &fuentesDocumento()
{
    static FuentesDocumento f = [] {
        FuentesDocumento d;
        d.CUENTASP = &data::Rscuentasp;
        d.IVATAB = &data::RsIVATAB;
        d.CONFIGURADOC = &data::RsCONFIGURADOC;
        d.POSTA = &data::RsPOSTA;
        d.ProveedoresTabla = &data::RsProveedoresTabla;
        d.BaseProveedores = &data::BaseProveedores;
        return d;
    }();
    return f;
}

dao::Recordset *Tabla(dao::RecordsetRef *ref)
{
    // A handle that is set but whose recordset is closed also counts as none, so callers need only
    // test for nullptr.
    if (!ref || !ref->isSet() || !(*ref).get()->isOpen())
        return nullptr;
    return ref->get();
}

dao::Recordset *Tabla(dao::RecordsetRef &ref)
{
    return Tabla(&ref);
}

} // namespace torvex::documents
