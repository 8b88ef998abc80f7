/*
 * Keeps the file of document languages in the program folder, one row for each language code.
 * Opening sets the shared database and recordset, and closing takes them back; without a path,
 * creation and opening do nothing.
 */
#include "data/sesion/Idiomas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseIdiomas;
dao::RecordsetRef RsIdiomasTabla;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("Idiomas.mdb")); }
} // namespace

const EsquemaFichero &EsquemaIdiomas()
{
    static const EsquemaFichero esquema{
        {"IdiomasTabla",
         {Texto("IdiCodigo", 4),
          Texto("IdiDescrip", 35),
          Memo("IdiNotas")},
         {Primario("IdiCodigoIndice", {"IdiCodigo"})}},
    };
    return esquema;
}

void CreaBDIdiomas()
{
    // The result is not used: no AdaptaFichero follows for a file that already exists.
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaIdiomas(), dao::LangSpanish);
}

void AbreBDIdiomas()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseIdiomas, {{"IdiomasTabla", &RsIdiomasTabla}});
}

void CierraBDIdiomas()
{
    CierraFichero(BaseIdiomas, {&RsIdiomasTabla});
}

} // namespace torvex::data
