/*
 * Describes the yearly accumulations file and creates, opens and closes it. Creating and opening
 * both work out the path from the toolbar's year at the moment of the call, and do nothing when
 * there is no path. Opening fills the shared database and its two table recordsets, which
 * AcumuladosCuenta then reads; closing hands the same three back.
 */
#include "data/empresa/Acumulados.h"

#include "data/ModuloFichero.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/PasosBase.h"
#include "data/empresa/RutaEjercicio.h"

namespace torvex::data {

using dao::FieldType;

dao::DatabaseRef BaseAcumulados;
dao::RecordsetRef RsACUMCTA;
dao::RecordsetRef RsACUMDIARIO;

namespace {
// The path is not kept between calls: if the toolbar's year changes between creating and opening,
// the two calls ask for different files.
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("Acumulados "), EjercicioDeLaBarra(), QStringLiteral(".MDB"));
}
} // namespace

EsquemaFichero EsquemaAcumulados()
{
    TablaEsquema cuentas;
    cuentas.nombre = "ACUMCTA";
    // The widest text, whatever width the company's accounts have now: a
    // file made at any moment is made alike, and a later, wider account
    // still fits.
    cuentas.campos = {{"ACUCTANUM", FieldType::Text, dao::DefaultTextSize}, {"ACUCTANOM", FieldType::Text, 35}};
    // This relies on the account code being the first field of the list; a field put before it
    // would receive the flag instead.
    cuentas.campos.front().masEstrechoAntes = true;
    // Opening, the twelve months and closing, each as debit, credit and
    // balance, in pesetas as the journal's debit and credit are.
    for (const char *periodo : {"APER", "ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT",
                                "NOV", "DIC", "CIERRE"}) {
        // Each name is joined from three parts, such as ACUCTA + ENE + D for ACUCTAENED. Fourteen
        // periods of three figures give 42 fields, and AcumuladosCuenta builds the month names the
        // same way, so the abbreviations must match in both places.
        for (const char *cifra : {"D", "H", "S"})
            cuentas.campos.push_back(
                DeClase({QStringLiteral("ACUCTA") + periodo + cifra, FieldType::Double}, ClaseCifra::ImportePesetas));
    }
    for (const char *total : {"TOTALD", "TOTALH", "TOTALS"})
        cuentas.campos.push_back(DeClase({total, FieldType::Double}, ClaseCifra::ImportePesetas));
    // AcumuladosCuenta selects this index by name before it seeks an account, so renaming it here
    // breaks that lookup.
    cuentas.indices = {{"ACUINDEXNUM", {"ACUCTANUM"}, true, true}};

    TablaEsquema diarios{
        "ACUMDIARIO",
        {
            DeClase(CampoEsquema{"NUMDIARIO", FieldType::Double}, ClaseCifra::Numero),
            DeClase(CampoEsquema{"TOTALDIARIOD", FieldType::Double}, ClaseCifra::ImportePesetas),
            DeClase(CampoEsquema{"TOTALDIARIOH", FieldType::Double}, ClaseCifra::ImportePesetas),
            DeClase(CampoEsquema{"TOTALDIARIOS", FieldType::Double}, ClaseCifra::ImportePesetas),
        },
        {{"ACUDIAINDEXNUM", {"NUMDIARIO"}, true, true}},
    };
    return {cuentas, diarios};
}

const ReglasError &ReglasCreaAcumulados()
{
    static const ReglasError r = ReglasCreaHabituales(true);
    return r;
}

const ReglasError &ReglasAbreAcumulados()
{
    static const ReglasError r{
        "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex, instale SHARE y reinicie el "
        "programa.",
        "ERROR ",
        {},
        {},
    };
    return r;
}

void CreaBDAcumulados()
{
    if (const auto r = ruta())
        CreaConReglas(*r, EsquemaAcumulados(), ReglasCreaAcumulados());
}

void AbreBDAcumulados()
{
    const auto r = ruta();
    if (!r)
        return;
    using dao::RecordsetType;
    // The order of the steps matters: each setLockEdits works on the recordset that the step
    // before it has just opened. The steps need no captures because they reach the recordsets
    // through the globals.
    AbreConReglas(*r, BaseAcumulados,
                  {
                      [] { RsACUMCTA = BaseAcumulados->OpenRecordset("ACUMCTA", RecordsetType::Table); },
                      [] { RsACUMCTA->setLockEdits(false); },
                      [] { RsACUMDIARIO = BaseAcumulados->OpenRecordset("ACUMDIARIO", RecordsetType::Table); },
                      [] { RsACUMDIARIO->setLockEdits(false); },
                  },
                  ReglasAbreAcumulados(), CierraBDAcumulados, EsquemaAcumulados());
}

void CierraBDAcumulados()
{
    CierraFichero(BaseAcumulados, {&RsACUMCTA, &RsACUMDIARIO});
}

} // namespace torvex::data
