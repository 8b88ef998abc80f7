/*
 * Keeps the representatives with their commission tables and till rights in one file of six
 * tables. Creation either makes the whole file or completes an existing one. Opening fills the
 * shared handles and then checks that the administrator row exists; only when that row had to be
 * supplied does the rights table get a row for it too. Both rows go through AnadeSiFalta, so data
 * already present is not overwritten.
 */
#include "data/maestros/Representantes.h"

#include "data/AjustesInstalacion.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"
#include "platform/core/Claves.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseRepresentantes;
dao::RecordsetRef RsREPTABLA;
dao::RecordsetRef RsREPRENFAMICLI;
dao::RecordsetRef RsREPRENARTICLI;
dao::RecordsetRef RsTCARTICLI;
dao::RecordsetRef RsOBJETIVO;
dao::RecordsetRef RsPermisosRep;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("REPRESENTANTES DE EMPRESA.MDB")); }
} // namespace

const EsquemaFichero &EsquemaRepresentantes()
{
    // The commission tables start their keys with a code and add a second field, so one code can
    // have many rows there. PermisosRep is keyed by USUARIO alone, which allows one row of rights
    // per seller.
    static const EsquemaFichero esquema{
        {"REPTABLA",
         {
             Texto("REPCODIGO", 4),
             Texto("REPDESCRI", 35),
             Texto("REPCALLE", 35),
             Texto("REPCODPOSTAL", 5),
             Texto("REPPOBLACION", 35),
             Texto("REPPROVINCIA", 35),
             Texto("REPEMAIL", 50),
             Texto("REPCIF", 9),
             Texto("REPFAX", 9),
             Texto("REPTELEFONO", 9),
             Texto("REPMOVIL", 9),
             Porcentaje("REPIRPF"),
             Texto("REPCOMIFIJA", 1),
             Porcentaje("REPPORFIJA"),
             Numero("REPCUENTAPGC"),
             // Wide enough for the one-way form of the password.
             Texto("REPPASSWORD", LongitudClaveCifrada),
             Texto("REPTIPOREPRES", 1),
         },
         {Primario("REPINDICE", {"REPCODIGO"}), Simple("REPINDICEALF", {"REPDESCRI"})}},
        {"REPRENFAMICLI",
         {Texto("REPRENFAMICODIGO", 4), Texto("REPRENFAMILINEA", 4), Texto("REPRENFAMIDESCRI", 50),
          Porcentaje("REPRENFAMIDESCUEN")},
         {Primario("REPRENFAMIINDICE", {"REPRENFAMICODIGO", "REPRENFAMILINEA"})}},
        {"REPRENARTICLI",
         {Texto("REPRENARTICODIGO", 4), Texto("REPRENARTIARTI", 10), Texto("REPRENARTIDESCRI", 50),
          Porcentaje("REPRENARTIDESCUEN")},
         {Primario("REPRENARTIINDICE", {"REPRENARTICODIGO", "REPRENARTIARTI"})}},
        {"TCARTICLI",
         {Texto("TCARTICODIGO", 4), Texto("TCARTIARTI", 10), Texto("TCARTIDESCRI", 50), Porcentaje("TCARTIDESCUEN")},
         {Primario("TCARTIINDICE", {"TCARTICODIGO", "TCARTIARTI"})}},
        {"OBJETIVO",
         {Texto("CODOBJETIVO", 4), Numero("TRAMOOBJETIVO"), Importe("DESDE"), Importe("HASTAEL"), Porcentaje("COMOBJETIVO")},
         {Primario("OBJETIVOINDEX", {"CODOBJETIVO", "TRAMOOBJETIVO"})}},
        {"PermisosRep",
         {Texto("USUARIO", 4), Texto("EDITADESCRIPCION", 1), Texto("EDITAPRECIO", 1), Texto("EDITADESCUENTO", 1),
          Porcentaje("MAXDESCUENTO")},
         {Primario("PERMISOSINDICE", {"USUARIO"})}},
    };
    return esquema;
}

void CreaBDRepresentantes()
{
    const QString r = ruta();
    // A file made just now already has the full schema, and after a failure there is nothing to
    // complete, so only Existia goes on.
    if (CreaFichero(r, EsquemaRepresentantes()) != ResultadoCrea::Existia)
        return;
    // An older file gets the tables it lacks; what it has stays as it is.
    dao::DatabaseRef base;
    // Works on a local connection and leaves BaseRepresentantes as it was; if the file cannot be
    // opened, its tables stay as they are.
    try {
        base = EspacioTrabajo().OpenDatabase(r, dao::OpenMode::Shared);
    } catch (const dao::Error &) {
        return;
    }
    CompletaTablas(*base, EsquemaRepresentantes());
    try {
        base->Close();
    } catch (const dao::Error &) {
    }
}

void AbreBDRepresentantes()
{
    AbreFichero(ruta(), BaseRepresentantes,
                {{"REPTABLA", &RsREPTABLA},
                 {"REPRENFAMICLI", &RsREPRENFAMICLI},
                 {"REPRENARTICLI", &RsREPRENARTICLI},
                 {"TCARTICLI", &RsTCARTICLI},
                 {"OBJETIVO", &RsOBJETIVO},
                 {"PermisosRep", &RsPermisosRep}});
    // Comes after AbreFichero because it searches through RsREPTABLA and may write through
    // RsPermisosRep.
    InsertaRepresentantePorDefecto();
}

void CierraBDRepresentantes()
{
    CierraFichero(BaseRepresentantes,
                  {&RsREPTABLA, &RsREPRENFAMICLI, &RsREPRENARTICLI, &RsTCARTICLI, &RsOBJETIVO, &RsPermisosRep});
}

void DaPermisosDePropietario(const QString &codigo)
{
    // AnadeSiFalta uses the recordset without testing it, so an unset handle has to stop here.
    if (!RsPermisosRep)
        return;
    // USUARIO is marked imprescindible, since a row of rights without its seller would serve
    // nobody. The limit of 100.0 is the full percentage, so no discount is out of reach.
    AnadeSiFalta(RsPermisosRep, QStringLiteral("PERMISOSINDICE"), {codigo}, [&] {
        return ValoresFila{{"USUARIO", codigo, true},
                           {"EDITADESCRIPCION", QStringLiteral("1")},
                           {"EDITAPRECIO", QStringLiteral("1")},
                           {"EDITADESCUENTO", QStringLiteral("1")},
                           {"MAXDESCUENTO", 100.0}};
    });
}

void InsertaRepresentantePorDefecto()
{
    const QString codigo = QStringLiteral("0001");
    // Turns true when the values are handed over, before the row is written. An administrator
    // already in the table leaves it false, so its rights are not touched, even if it has none.
    bool anadido = false;
    AnadeSiFalta(RsREPTABLA, QStringLiteral("REPINDICE"), {codigo}, [&] {
        // Hashed only when the row is really missing: it costs a tenth of a second.
        const QString clave = CifraClave(ClaveInicialAdministrador());
        // An empty list makes AnadeSiFalta give up before AddNew, and the next opening tries
        // again.
        if (clave.isEmpty())
            return ValoresFila{}; // never an administrator without a password
        anadido = true;
        // REPPASSWORD is marked imprescindible, so the whole row is cancelled if that field
        // refuses its value. For the account, a width of 8 digits asks for 5 zeros and gives
        // 64000000, while a width of 2 asks for -1 and gives none.
        ValoresFila valores{{"REPCODIGO", codigo},
                            {"REPDESCRI", QStringLiteral("Administrador Terminal")},
                            {"REPPASSWORD", clave, true},
                            {"REPTIPOREPRES", QStringLiteral("2")}};
        // A width under 3 gives no account (the field keeps its 0).
        if (const auto cuenta = CuentaConCeros("640", sesion().DigitosCuenta - 3))
            valores.push_back({"REPCUENTAPGC", *cuenta});
        return valores;
    });
    // The only seller of a new company sells as its owner would.
    if (anadido)
        DaPermisosDePropietario(codigo);
}

} // namespace torvex::data
