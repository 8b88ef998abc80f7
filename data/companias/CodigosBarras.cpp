/*
 * Defines, creates, opens and closes the company's file of barcode images, one row per article
 * code, and shares the open table through a global recordset.
 */
#include "data/companias/CodigosBarras.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCodigosBarras;
dao::RecordsetRef Rscodigobarrastabla;

const EsquemaFichero &EsquemaCodigosBarras()
{
    static const EsquemaFichero e{
        {"codigobarrastabla",
         {Texto("codigobarrascodarticulo", 10),
          CampoEsquema{QStringLiteral("codigobarraslogoarticulo"), dao::FieldType::LongBinary}},
         {Primario("codigobarrasindice", {"codigobarrascodarticulo"})}},
    };
    return e;
}

void CreaBDCodigosBarras()
{
    CreaFichero(RutaEmpresa(QStringLiteral("CodigosDeBarras.MDB")), EsquemaCodigosBarras());
}

void AbreBDCodigosBarras()
{
    // A failure to open is swallowed here, so callers get no error from it.
    try {
        BaseCodigosBarras = EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("CodigosDeBarras.MDB")));
        auto rs = BaseCodigosBarras->OpenRecordset(QStringLiteral("codigobarrastabla"));
        rs->setLockEdits(false);
        // Assigned last: if the table cannot be opened or set up, the shared recordset stays as it
        // was, though the database may already be open.
        Rscodigobarrastabla = rs;
    } catch (const dao::Error &) {
    }
}

void CierraBDCodigosBarras()
{
    CierraFichero(BaseCodigosBarras, {&Rscodigobarrastabla});
}

} // namespace torvex::data
