/*
 * Describes the auxiliary data file in the program folder and creates, opens and closes it with
 * its two tables. The path depends on neither company nor year, so creating and opening go ahead
 * without the missing-path test of the yearly files. Opening fills the shared database and
 * recordsets, which stay in use until the close function receives them.
 */
#include "data/empresa/DatosAuxiliares.h"

#include "data/ModuloFichero.h"
#include "data/empresa/PasosBase.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using dao::FieldType;

dao::DatabaseRef BaseDatosAuxiliares;
dao::RecordsetRef RsCTA;
dao::RecordsetRef RsDELEG;

const EsquemaFichero &EsquemaDatosAuxiliares()
{
    // The lambda runs once, on the first call; later calls return the same object, so its contents
    // are fixed for the life of the program.
    static const EsquemaFichero e = [] {
        TablaEsquema cta;
        cta.nombre = "CTA";
        // Each pair is a field name and its text width. The loop below makes them all text fields,
        // so a field of another type cannot be added through this list.
        const std::pair<const char *, int> campos[] = {
            {"NUOP", 2},    {"IOG", 1},     {"TIT", 35},    {"COL", 2},     {"DEBE1", 10},
            {"DEBE2", 10},  {"DEBE3", 10},  {"DEBE4", 10},  {"HABER1", 10}, {"HABER2", 10},
            {"HABER3", 10}, {"HABER4", 10}, {"AD1", 1},     {"AD2", 1},     {"AD3", 1},
            {"AD4", 1},     {"AH1", 1},     {"AH2", 1},     {"AH3", 1},     {"AH4", 1},
        };
        for (const auto &[nombre, tamano] : campos)
            cta.campos.push_back({nombre, FieldType::Text, tamano});
        cta.indices = {{"CTANUM", {"NUOP"}, true, true}, {"CTAALF", {"TIT"}}};

        TablaEsquema deleg{
            "DELEG",
            {{"ZCOD", FieldType::Text, 5}, {"ZDEL", FieldType::Text, 30}, {"ZADM", FieldType::Text, 30}},
            {{"DELNUN", {"ZCOD"}, true, true}, {"DELALF", {"ZADM"}}},
        };
        return EsquemaFichero{cta, deleg};
    }();
    return e;
}

const ReglasError &ReglasCreaDatosAuxiliares()
{
    static const ReglasError r{
        "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex 32, instale SHARE y reinicie "
        "el programa.",
        "ERROR",
        {dao::err::ObjectNotSet, dao::err::ObjectClosed},
        {dao::err::DatabaseExists, dao::err::FieldExists},
    };
    return r;
}

const ReglasError &ReglasAbreDatosAuxiliares()
{
    // Only the locking message is taken from the creation rules, so a change to its wording there
    // shows here too. The title and the error lists are set separately.
    static const ReglasError r{
        ReglasCreaDatosAuxiliares().mensajeBloqueo,
        "ERROR ",
        {dao::err::ObjectClosed},
        {},
    };
    return r;
}

void CreaBDDatosAuxiliares()
{
    CreaConReglas(RutaEnPrograma("Datos auxiliares.MDB"), EsquemaDatosAuxiliares(), ReglasCreaDatosAuxiliares());
}

void AbreBDDatosAuxiliares()
{
    using dao::RecordsetType;
    // Each table is opened before its lock setting is changed, since that call needs the
    // recordset. CTA comes first, so DELEG is still unopened if a CTA step fails and the sequence
    // stops.
    AbreConReglas(RutaEnPrograma("Datos auxiliares.mdb"), BaseDatosAuxiliares,
                  {
                      [] { RsCTA = BaseDatosAuxiliares->OpenRecordset("CTA", RecordsetType::Table); },
                      [] { RsCTA->setLockEdits(false); },
                      [] { RsDELEG = BaseDatosAuxiliares->OpenRecordset("DELEG", RecordsetType::Table); },
                      [] { RsDELEG->setLockEdits(false); },
                  },
                  ReglasAbreDatosAuxiliares(), CierraBDDatosAuxiliares, EsquemaDatosAuxiliares());
}

void CierraBDDatosAuxiliares()
{
    // Both recordsets are passed along with their database; a table added to the opening steps has
    // to be added here as well.
    CierraFichero(BaseDatosAuxiliares, {&RsCTA, &RsDELEG});
}

} // namespace torvex::data
