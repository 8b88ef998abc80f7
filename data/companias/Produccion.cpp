/*
 * Describes the production file and creates, opens and closes it. Creating and opening both set
 * the shared path first and then use it, and the open database is the only other shared state; no
 * recordset is kept.
 */
#include "data/companias/Produccion.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;
using dao::FieldType;

dao::DatabaseRef BaseProduccion;
QString RutaProduccion;

namespace {
// RutaProduccion is empty until the file is first created or opened, and it keeps its value after
// closing.
void fijaRuta() { RutaProduccion = RutaEmpresa(QStringLiteral("PRODUCCION.MDB")); }

// The first field of each table (the start of its key) keeps the engine's
// own rules: no default and no empty text.
CampoEsquema clave(const char *nombre, int tamano)
{
    return CampoEsquema{QString::fromLatin1(nombre), FieldType::Text, tamano, std::nullopt, false};
}
// Dates get neither rule; the hours' doubles have no default.
CampoEsquema fecha(const char *nombre) { return CampoEsquema{QString::fromLatin1(nombre), FieldType::Date}; }
CampoEsquema dobleSinDefecto(const char *nombre, ClaseCifra clase)
{
    return DeClase(CampoEsquema{QString::fromLatin1(nombre), FieldType::Double, 0, QString()}, clase);
}
} // namespace

const EsquemaFichero &EsquemaProduccion()
{
    // OPERCOD is keyed by order and operator, so an operator has one row in an order. NHORAS is a
    // date field like HINICIO and HFIN, not a number.
    static const EsquemaFichero e{
        {"PRODUCCION",
         {clave("NORDEN", 10), Texto("CODESCAN", 10), Cantidad("UNIDADES"), Texto("ESTADO", 1), Texto("CODALMADEST", 5),
          Importe("TOTAL"), fecha("FINICIO"), fecha("FFIN"), Texto("CODCLI", 50)},
         {Primario("IndexOrden", {"NORDEN"})}},
        {"OPERARIOS",
         {clave("CODOPERARIO", 5), Texto("NOMOPERARIO", 100), Precio("PRECHORA")},
         {Primario("IndexOper", {"CODOPERARIO"})}},
        {"OPERCOD",
         {clave("NORDEN", 10), Texto("CODOPERARIO", 5), dobleSinDefecto("PHORA", ClaseCifra::Precio), fecha("HINICIO"), fecha("HFIN"),
          fecha("NHORAS"), dobleSinDefecto("IMPORTE", ClaseCifra::Importe)},
         {Primario("IndexOperCod", {"NORDEN", "CODOPERARIO"})}},
    };
    return e;
}

void CreaBDProduccion()
{
    fijaRuta();
    CreaFichero(RutaProduccion, EsquemaProduccion(), dao::LangGeneral);
}

void AbreBDProduccion()
{
    fijaRuta();
    // An opening that fails passes in silence and leaves BaseProduccion as it was, so callers must
    // check it before use.
    try {
        BaseProduccion = EspacioTrabajo().OpenDatabase(RutaProduccion);
    } catch (const dao::Error &) {
    }
}

void CierraBDProduccion()
{
    CierraFichero(BaseProduccion, {});
}

} // namespace torvex::data
