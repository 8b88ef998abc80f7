/*
 * Declares the layout of ASISTENCIAS.MDB and creates, opens and closes it through the shared file
 * helpers, all on the path from ruta(). The open database and its CONS recordset are held in two
 * namespace-level handles, which opening fills and closing takes back, so code that uses them
 * depends on an earlier open.
 */
#include "data/servicio/Asistencias.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/sesion/AperturaConAvisos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseAsistencias;
dao::RecordsetRef RsCONS;

namespace {

QString ruta() { return RutaEmpresa(QStringLiteral("ASISTENCIAS.MDB")); }

// Creating passes false and opening passes true; the lock message and the repair flag are the same
// for both.
AvisosModulo avisos(bool muestraOtros)
{
    AvisosModulo a;
    a.mensajeBloqueo = QStringLiteral("No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de ORBSEL, "
                                      "instale SHARE y reinicie el programa.");
    a.muestraOtros = muestraOtros;
    a.repara = true;
    return a;
}

} // namespace

const EsquemaFichero &EsquemaAsistencias()
{
    // Built on the first call and kept for the program's life, so callers may hold the returned
    // reference.
    static const EsquemaFichero e{
        {"CONS",
         {Numero("ORDEN"), Texto("CLICONSULTA", 10), Texto("TEMA", 35), Texto("PROGRAMA", 10), Texto("FEINICIO", 10),
          Texto("HOINICIO", 8), Texto("FEFINAL", 10), Texto("HOFINAL", 8), Memo("DESCRIPCION"), Memo("SOLUCION"),
          Texto("TECNICO", 35), Texto("ESTADO", 20), Texto("conpublicable", 5), Texto("conpaginaweb", 50)},
         // The card lists one customer's queries at a time, by number and
         // state: this index answers that without walking the company's
         // queries or reading their rows.
         {Primario("CONnum", {"ORDEN", "CLICONSULTA"}), Simple("connumeracion", {"ORDEN"}),
          Simple("CONcliente", {"CLICONSULTA", "ORDEN", "ESTADO"})}},
    };
    return e;
}

void CreaBDAsistencias()
{
    CreaConAvisos(ruta(), EsquemaAsistencias(), dao::LangSpanish, avisos(false));
}

void AbreBDAsistencias()
{
    CierraBDAsistencias();
    AbreConAvisos(ruta(), BaseAsistencias, {{"CONS", &RsCONS}}, avisos(true));
}

void CierraBDAsistencias()
{
    CierraFichero(BaseAsistencias, {&RsCONS});
}

} // namespace torvex::data
