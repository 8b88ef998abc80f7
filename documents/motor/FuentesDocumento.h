#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

// Open tables the document window reads while it sets itself up and while
// the header is typed, which tests may point elsewhere. Each starts on the
// handle its table module keeps open. A null or empty handle makes the step
// that needs it do nothing.
struct FuentesDocumento {
    dao::RecordsetRef *CUENTASP = nullptr;          // companies database
    dao::RecordsetRef *IVATAB = nullptr;            // VAT rates
    dao::RecordsetRef *CONFIGURADOC = nullptr;      // column settings
    dao::RecordsetRef *POSTA = nullptr;             // postal codes
    dao::RecordsetRef *ProveedoresTabla = nullptr;  // suppliers
    dao::DatabaseRef *BaseProveedores = nullptr;    // suppliers' database (bank accounts)
};

// The program's sources.
FuentesDocumento &fuentesDocumento();

// The recordset behind a handle, or nullptr when there is none.
dao::Recordset *Tabla(dao::RecordsetRef *ref);
dao::Recordset *Tabla(dao::RecordsetRef &ref);

} // namespace torvex::documents
