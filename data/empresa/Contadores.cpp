/*
 * Keeps the numbering counters of a fiscal year, one row per series and one field per counter, and
 * draws numbers from them. The schema and the seeding of new rows share one list of field names.
 * The file must be open before a number is drawn; engine errors in a draw pass to the caller,
 * while those in seeding are swallowed. Journal entry numbers are also checked against the stored
 * journal.
 */
#include "data/empresa/Contadores.h"

#include "data/ModuloFichero.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"

#include <QHash>

#include <algorithm>

namespace torvex::data {

using dao::FieldType;

dao::DatabaseRef BaseContadores;
dao::RecordsetRef RsContadorTabla;

namespace {

// A name added here becomes both a field of the table and a zero in newly seeded rows. The names
// in CampoContador and the literal in SiguienteAsiento must match this list.
const QStringList &contadores()
{
    static const QStringList c = {
        "EmpNumPresupuestoVentas", "EmpNumPedidoVentas",       "EmpNumAlbaranVentas",  "EmpNumFacturaVentas",
        "EmpNumRecibosVentas",     "proximoapunte",            "EmpNumPresupuestoCompras", "EmpNumPedidoCompras",
        "EmpNumAlbaranCompras",    "EmpNumFacturaCompras",     "EmpNumRecibosCompras",
    };
    return c;
}

// The year comes from the session here, whereas the journal's path takes it from the toolbar.
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("Contadortmp"), sesion().EjercicioActivo.trimmed(), QStringLiteral(".mdb"));
}

} // namespace

const EsquemaFichero &EsquemaContadores()
{
    static const EsquemaFichero e = [] {
        TablaEsquema t;
        t.nombre = "ContadorTabla";
        t.campos.push_back({"IdContador", FieldType::Text, 5});
        for (const QString &c : contadores())
            t.campos.push_back(DeClase({c, FieldType::Double}, ClaseCifra::Numero));
        t.campos.push_back({"Noserie", FieldType::Text, 25});
        t.indices = {{"IdContadorIndice", {"IdContador"}, true, true}};
        return EsquemaFichero{t};
    }();
    return e;
}

void CreaBDContadores()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaContadores());
}

void AbreBDContadores()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseContadores, {{"ContadorTabla", &RsContadorTabla}});
    InsertaSeriesPorDefecto();
}

void CierraBDContadores()
{
    CierraFichero(BaseContadores, {&RsContadorTabla});
}

void InsertaSeriesPorDefecto()
{
    struct Serie {
        const char *codigo;
        const char *nombre;
    };
    static const Serie series[] = {
        {"00", "No utiliza series"}, {"AB", "Abonos"}, {"GS", "Gastos"}, {"PR", "Proformas"}};

    try {
        RsContadorTabla->setIndex("IdContadorIndice");
    } catch (const dao::Error &) {
    }
    // Every series has its own try block, so a failure on one does not keep the others from being
    // added.
    for (const Serie &s : series) {
        try {
            RsContadorTabla->Seek("=", {QString::fromLatin1(s.codigo)});
            if (!RsContadorTabla->noMatch())
                continue;
            RsContadorTabla->AddNew();
            RsContadorTabla->setValue("IdContador", QString::fromLatin1(s.codigo));
            RsContadorTabla->setValue("Noserie", QString::fromUtf8(s.nombre));
            for (const QString &c : contadores())
                RsContadorTabla->setValue(c, 0.0);
            RsContadorTabla->Update();
        } catch (const dao::Error &) {
            // Another workstation seeding the same new file got there first.
            try {
                // A failed Update can leave the new row pending. It is dropped here so that the
                // next series starts without it.
                if (RsContadorTabla->editMode() != dao::EditMode::None)
                    RsContadorTabla->CancelUpdate();
            } catch (const dao::Error &) {
            }
        }
    }
}

// Blanks and case do not matter: " prof " finds EmpNumFacturaVentas. Because FACT, PROF and DEVO
// share that field, an invoice numbered 101 is followed by a proforma numbered 102 in the same
// series.
QString CampoContador(const QString &tipoDocumento)
{
    static const QHash<QString, QString> campos = {
        {"PRES", "EmpNumPresupuestoVentas"}, {"PEDI", "EmpNumPedidoVentas"},
        {"ALBA", "EmpNumAlbaranVentas"},     {"FACT", "EmpNumFacturaVentas"},
        {"PROF", "EmpNumFacturaVentas"},     {"DEVO", "EmpNumFacturaVentas"},
        {"CPED", "EmpNumPedidoCompras"},     {"CALB", "EmpNumAlbaranCompras"},
        {"CFAC", "EmpNumFacturaCompras"},    {"CDEV", "EmpNumFacturaCompras"},
    };
    return campos.value(tipoDocumento.trimmed().toUpper());
}

double SiguienteNumeroContador(const QString &campo, const QString &serie)
{
    return BaseContadores->DrawNumber("ContadorTabla", {"IdContador"}, {serie}, campo, 1);
}

double SiguienteNumeroDocumento(const QString &tipoDocumento, const QString &serie)
{
    const QString campo = CampoContador(tipoDocumento);
    // Stops an unknown kind here, before an empty field name can reach the draw.
    if (campo.isEmpty())
        throw dao::Error(dao::err::ItemNotFound, tipoDocumento);
    return SiguienteNumeroContador(campo, serie);
}

// The second draw advances by a distance, not to a fixed number. If the first draw gives 41,
// already in use, and the highest entry is 57, the step is 57 + 1 - 41 = 17 and the result 58. The
// minimum of 1 keeps the counter moving forward even if entries are deleted between the two
// queries.
double SiguienteAsiento()
{
    const double n = SiguienteNumeroContador("proximoapunte", "00");
    // With no journal open this is false, so the drawn number goes out unchecked.
    if (!AsientoOcupado(n))
        return n;
    // A counter behind the stored entries would hand out a number in use and
    // merge two entries: the draw moves past the highest stored one instead.
    return BaseContadores->DrawNumber("ContadorTabla", {"IdContador"}, {QStringLiteral("00")}, "proximoapunte",
                                      std::max(1.0, UltimoAsiento() + 1 - n));
}

} // namespace torvex::data
