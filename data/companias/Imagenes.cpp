#include "data/companias/Imagenes.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseImagenes;
dao::RecordsetRef RsLOGOTIPO;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("IMAGENES.MDB")); }
} // namespace

const EsquemaFichero &EsquemaImagenes()
{
    static const EsquemaFichero e{
        {"LOGOTIPO", {Texto("LOGOCODIGO", 5), CampoEsquema{QStringLiteral("LOGO"), dao::FieldType::LongBinary}, Texto("IMAG", 5), Texto("MENOMBRE", 35), Texto("MECIF", 11), Texto("MESIGLAS", 2), Texto("MEDOMICILIO", 35), Texto("MENUM", 5), Texto("MEESC", 3), Texto("MEPISO", 3), Texto("MEPUERTA", 3), Texto("MECP", 5), Texto("MELOCALIDAD", 35), Texto("METELEFONO", 9), Texto("MEPROVINCIA", 35), Texto("MECORREOELECT", 50), Texto("MENUMEROFAX", 9), Memo("empdatosregistro")}, {Primario("LOGOTIPOINDICE", {"LOGOCODIGO"})}},
    };
    return e;
}

void CreaBDImagenes()
{
    CreaFichero(ruta(), EsquemaImagenes());
}

void AbreBDImagenes()
{
    AbreFichero(ruta(), BaseImagenes, {{"LOGOTIPO", &RsLOGOTIPO}});
}

void CierraBDImagenes()
{
    CierraFichero(BaseImagenes, {&RsLOGOTIPO});
}

} // namespace torvex::data
