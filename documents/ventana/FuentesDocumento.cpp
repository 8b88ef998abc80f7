/*
 * Keeps the one shared set of table handles, built on first use; Tabla turns a handle into an open
 * recordset, or nullptr when it is null, unset or closed.
 */
#include "documents/ventana/FuentesDocumento.h"

#include "data/empresa/TiposIva.h"
#include "data/companias/ConfiguradorDocumentos.h"

namespace torvex::documents {

FuentesDocumento &fuentesDocumento()
{
    static FuentesDocumento f = [] {
        FuentesDocumento d;
        d.IVATAB = &data::RsIVATAB;
        d.CONFIGURADOC = &data::RsCONFIGURADOC;
        return d;
    }();
    return f;
}

dao::Recordset *Tabla(dao::RecordsetRef *ref)
{
    if (!ref || !ref->isSet() || !(*ref).get()->isOpen())
        return nullptr;
    return ref->get();
}

} // namespace torvex::documents
