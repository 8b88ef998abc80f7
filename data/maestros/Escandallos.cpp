#include "data/maestros/Escandallos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseEscandallos;
dao::RecordsetRef RsESCANTABLA;
dao::RecordsetRef RsESCANLINEAS;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("ESCANDALLOS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaEscandallos()
{
    static const EsquemaFichero esquema{
        {"ESCANTABLA",
         {Texto("ESCANCODIGO", 10), Texto("ESCANDESCRI", 50), Memo("ESCANNOTAS"), Texto("ESCANCODALMACEN", 4),
          Texto("ESCANDESALMACEN", 35), Doble("ESCANUNIDADES"), Doble("ESCANCOSTUNITARIO"), Doble("ESCANCOSTTOTAL")},
         {Primario("ESCANINDICENUM", {"ESCANCODIGO"}), Simple("ESCANINDICEALF", {"ESCANDESCRI"})}},
        {"ESCANLINEAS",
         {Texto("ESCANLINEACODIGO", 10), Texto("ESCANLINEACODART", 10), Texto("ESCANLINEADESART", 50),
          Doble("ESCANLINEAUNIDAD"), Doble("ESCANLINEAPRECIO"), Doble("ESCANLINEASUBTOT"), Texto("ESCANLINEATIPO", 1),
          Texto("ESCANLINEACODALMA", 4)},
         {Primario("ESCANLINEAINDICENUM", {"ESCANLINEACODIGO", "ESCANLINEACODART"})}},
    };
    return esquema;
}

void CreaBDEscandallos()
{
    CreaFichero(ruta(), EsquemaEscandallos());
}

void AbreBDEscandallos()
{
    AbreFichero(ruta(), BaseEscandallos, {{"ESCANTABLA", &RsESCANTABLA}, {"ESCANLINEAS", &RsESCANLINEAS}});
}

void CierraBDEscandallos()
{
    CierraFichero(BaseEscandallos, {&RsESCANTABLA, &RsESCANLINEAS});
}

} // namespace torvex::data
