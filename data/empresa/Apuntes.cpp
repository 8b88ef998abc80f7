/*
 * Describes the yearly journal file, creates, opens and closes it, and answers which entry numbers
 * it already holds. The two questions go through one lookup helper on the shared database, so they
 * concern the journal that is open now, not necessarily the year on the toolbar. SiguienteAsiento
 * uses both answers to keep its counter clear of stored entries.
 */
#include "data/empresa/Apuntes.h"

#include "data/ModuloFichero.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/PasosBase.h"
#include "data/empresa/RutaEjercicio.h"

namespace torvex::data {

using dao::FieldType;

dao::DatabaseRef BaseApuntes;
dao::RecordsetRef Rslineaapunte;

namespace {
std::optional<QString> ruta()
{
    // SumasDiarioCuenta builds this path from the same prefix and extension but for a year it is
    // given. Changing the name here alone would leave it looking for another file.
    return RutaAnual(QStringLiteral("Apuntes del ejercicio"), EjercicioDeLaBarra(), QStringLiteral(".mdb"));
}
} // namespace

const EsquemaFichero &EsquemaApuntes()
{
    // Built on the first call and then shared by reference, so creating and opening work from the
    // same description.
    static const EsquemaFichero e = {{
        "lineaapunte",
        {
            {"Punteado1", FieldType::Text, 2},
            {"NumeroAsiento", FieldType::Text, 7},
            {"NumeroLinea", FieldType::Text, 5},
            {"FechaAsiento", FieldType::Text, 10},
            {"CuentaAsiento", FieldType::Text, 15},
            // The document the entry posts, by its number.
            DeDocumento({"DocumentoAsiento", FieldType::Text, 35}, ParteDocumento::Numero),
            {"CodigoConcepto", FieldType::Text, 2},
            {"ConceptoAsiento", FieldType::Text, 255},
            DeClase(CampoEsquema{"DebeAsiento", FieldType::Double}, ClaseCifra::ImportePesetas),
            DeClase(CampoEsquema{"HaberAsiento", FieldType::Double}, ClaseCifra::ImportePesetas),
            {"RegistroAsiento", FieldType::Text, 9},
            DeDocumento({"Canal", FieldType::Text, 2}, ParteDocumento::Serie),
            DeClase(CampoEsquema{"Moneda", FieldType::Double}, ClaseCifra::ImporteEuros),
            {"Contra", FieldType::Text, 15},
        },
        {
            {"numeasiento", {"numeroasiento", "numerolinea"}, true, true},
            {"fechaas", {"fechaasiento"}},
            {"porcuenta", {"cuentaasiento"}},
        },
    }};
    return e;
}

const ReglasError &ReglasCreaApuntes()
{
    static const ReglasError r = ReglasCreaHabituales();
    return r;
}

const ReglasError &ReglasAbreApuntes()
{
    static const ReglasError r{
        "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Ravelmoor, instale SHARE y reinicie "
        "el programa.",
        "ERROR ",
        {dao::err::ObjectClosed},
        {},
    };
    return r;
}

void CreaBDApuntes()
{
    if (const auto r = ruta())
        CreaConReglas(*r, EsquemaApuntes(), ReglasCreaApuntes());
}

void AbreBDApuntes()
{
    const auto r = ruta();
    if (!r)
        return;
    // The lock setting comes second because it needs the recordset that the first step opens.
    AbreConReglas(*r, BaseApuntes,
                  {
                      [] { Rslineaapunte = BaseApuntes->OpenRecordset("lineaapunte", dao::RecordsetType::Table); },
                      [] { Rslineaapunte->setLockEdits(false); },
                  },
                  ReglasAbreApuntes(), CierraBDApuntes, EsquemaApuntes());
}

void CierraBDApuntes()
{
    CierraFichero(BaseApuntes, {&Rslineaapunte});
}

namespace {
// No open journal and a null result both give 0, so a caller cannot tell a closed journal from an
// empty one.
double primerValor(const QString &sql, const dao::Params &p)
{
    if (!BaseApuntes.isSet() || !BaseApuntes->isOpen())
        return 0;
    const QVariant v = BaseApuntes->Lookup(sql, p);
    return v.isNull() ? 0 : v.toDouble();
}
} // namespace

// The number is compared as text, so it must be padded first: 42 is looked up as 0000042, and a
// plain 42 would not match. Any fraction is dropped by the conversion to an integer.
bool AsientoOcupado(double asiento)
{
    // Stored as seven zero-filled digits, as every posting writes it.
    const QString texto = QString::number(qint64(asiento)).rightJustified(7, u'0');
    return primerValor(QStringLiteral("SELECT COUNT(*) FROM lineaapunte WHERE NumeroAsiento = ?"), {texto}) > 0;
}

// VAL turns the stored text into numbers, so the maximum is numeric: 0000099 counts as 99. An
// empty table gives a null maximum, which comes back as 0.
double UltimoAsiento()
{
    return primerValor(QStringLiteral("SELECT MAX(VAL(NumeroAsiento)) FROM lineaapunte"), {});
}

} // namespace torvex::data
