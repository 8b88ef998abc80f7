/*
 * Defines, creates, opens and closes the company's file of operation types. TIPOSGTS has one row
 * per type code, and TIPOSGTSOP holds the lines under that code, keyed by code and line number, so
 * a type can have several lines but no number twice. The schema serves the create; open and close
 * work on the shared handles.
 */
#include "data/companias/TiposOperaciones.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseTiposOperaciones;
dao::RecordsetRef RsTIPOSGTS;
dao::RecordsetRef RsTIPOSGTSOP;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("TIPOS DE OPERACIONES.MDB")); }
} // namespace

EsquemaFichero EsquemaTiposOperaciones()
{
    // The line number carries no default in these tables. The account takes
    // the widest text whatever the session holds, as the accumulations'.
    const CampoEsquema linea = DeClase(CampoEsquema{QStringLiteral("TIPOSOPLINEA"), dao::FieldType::Double, 0, QString()}, ClaseCifra::Numero);
    CampoEsquema cuenta = Texto("TIPOSOPCUENTA", dao::DefaultTextSize);
    // Tells the schema that files made before may hold this column narrower than it is declared
    // here.
    cuenta.masEstrechoAntes = true;
    return {
        {"TIPOSGTS",
         {Texto("TIPOSCODIGO", 4), Texto("TIPOSDESCRI", 35)},
         {Primario("TIPOSGTSINDICE", {"TIPOSCODIGO"}), Simple("TIPOSGTSINDICEALF", {"TIPOSDESCRI"})}},
        {"TIPOSGTSOP",
         {Texto("TIPOSOPCODIGO", 4), linea, Texto("TIPOSOPTIPO", 35), cuenta, Texto("TIPOSOPCONCEPTO", 35),
          Texto("TIPOSOPDEBHAB", 5)},
         {Primario("TIPOSGTSOPINDICE", {"TIPOSOPCODIGO", "TIPOSOPLINEA"})}},
    };
}

void CreaBDTiposOperaciones()
{
    CreaFichero(ruta(), EsquemaTiposOperaciones());
}

void AbreBDTiposOperaciones()
{
    AbreFichero(ruta(), BaseTiposOperaciones, {{"TIPOSGTS", &RsTIPOSGTS}, {"TIPOSGTSOP", &RsTIPOSGTSOP}});
}

void CierraBDTiposOperaciones()
{
    // Names the same two recordsets as the open; a table added there belongs here too.
    CierraFichero(BaseTiposOperaciones, {&RsTIPOSGTS, &RsTIPOSGTSOP});
}

} // namespace torvex::data
