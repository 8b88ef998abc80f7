#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

// The open tables the document window reads while it sets itself up and while
// the header is typed. Each is the handle its table module keeps open; the
// program that opens those modules points these at them once (tests point
// them at their own). A null or empty handle makes the step that needs it do
// nothing.
struct FuentesDocumento {
    dao::RecordsetRef *CUENTASP = nullptr;          // companies database
    dao::RecordsetRef *IVATAB = nullptr;            // VAT rates
    dao::RecordsetRef *CONFIGURADOC = nullptr;      // column settings
    dao::RecordsetRef *POSTA = nullptr;             // postal codes
    dao::RecordsetRef *ProveedoresTabla = nullptr;  // suppliers
    dao::DatabaseRef *BaseProveedores = nullptr;    // suppliers' database (bank accounts)
};

// The program's sources; the VAT rates and the column settings point at their
// modules' handles from the start.
FuentesDocumento &fuentesDocumento();

// The recordset behind a handle, or nullptr when there is none.
dao::Recordset *Tabla(dao::RecordsetRef *ref);

} // namespace torvex::documents
