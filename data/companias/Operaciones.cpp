/*
 * Describes the till file of a fiscal year, creates, opens and closes it, and tells whether a till
 * session is closed. The path depends on the active year and may be absent, in which case creating
 * and opening do nothing. Only the database is shared state; the session query opens its own
 * recordset, and a read-only database of its own when the shared one is not open.
 */
#include "data/companias/Operaciones.h"

#include "data/ModuloFichero.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"
#include <QFileInfo>

namespace torvex::data {

using namespace campos;
using dao::FieldType;

dao::DatabaseRef BaseOperaciones;

namespace {
// Worked out again at each call from the session's active year, whereas BaseOperaciones stays on
// the file it was opened on until it is closed and opened again.
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("OPERACIONES"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}

// Till figures carry no default: an open session's closing stays empty.
CampoEsquema SinDefecto(const char *nombre, ClaseCifra clase)
{
    return DeClase({QString::fromLatin1(nombre), FieldType::Double, 0, QString()}, clase);
}

// Appends five text columns and then five figures, named from the prefix: "ARQ" gives
// ARQCAMPOLIBREDOUBLE1 as its first figure. CampoEfectivoArqueo and CampoMovimientoApertura spell
// such names out, so prefixes and numbering must stay as they are.
void libres(TablaEsquema &t, const QString &prefijo)
{
    for (int n = 1; n <= 5; ++n)
        t.campos.push_back({prefijo + QStringLiteral("CAMPOLIBRETEXTO%1").arg(n), FieldType::Text, 35});
    for (int n = 1; n <= 5; ++n)
        t.campos.push_back(DeClase({prefijo + QStringLiteral("CAMPOLIBREDOUBLE%1").arg(n), FieldType::Double, 0, QString()},
                                   ClaseCifra::Libre));
}
} // namespace

const EsquemaFichero &EsquemaOperaciones()
{
    static const EsquemaFichero e = [] {
        // Opening and closing share one row, keyed by session number and till, so two tills may
        // use the same number.
        TablaEsquema apertura{"APERTURACIERRECAJA", {DeDocumento(SinDefecto("NUMEROAPERTURACIERRE", ClaseCifra::Numero), ParteDocumento::Sesion), Texto("CIERREEMPRESA", 35), Texto("CODIGOCAJA", 4), Texto("NOMBRECAJA", 35), Fecha("APERTURAFECHA"), Fecha("APERTURAHORA"), Texto("APERTURAUSUARIO", 15), Texto("APERTURANOMBREUSUARIO", 35), SinDefecto("APERTURASALDO", ClaseCifra::Importe), Fecha("CIERREFECHA"), Fecha("CIERREHORA"), Texto("CIERREUSUARIO", 15), Texto("CIERRENOMBREUSUARIO", 35), SinDefecto("CIERRESALDO", ClaseCifra::Importe)},
                              {Primario("PrimaryKey", {"NUMEROAPERTURACIERRE", "CODIGOCAJA"})}};
        libres(apertura, QStringLiteral("AP"));
        TablaEsquema arqueo{"ARQUEOCAJA", {Texto("CODIGOCAJA", 4), Texto("NOMBRECAJA", 35), Texto("ARQUEOEMPRESA", 35), DeDocumento(SinDefecto("NUMEROAPERTURACIERRE", ClaseCifra::Numero), ParteDocumento::Sesion), SinDefecto("NUMEROARQUEO", ClaseCifra::Numero), Fecha("FECHA"), Fecha("HORA"), Texto("USUARIO", 15), Texto("NOMBREUSUARIO", 35), SinDefecto("SALDOANTERIOR", ClaseCifra::Importe), SinDefecto("SALDOACTUALTEORICO", ClaseCifra::Importe), SinDefecto("SALDOACTUALREAL", ClaseCifra::Importe), SinDefecto("DIFERENCIAARQUEO", ClaseCifra::Importe)},
                            {Primario("IDXARQUEO", {"CODIGOCAJA", "NUMEROAPERTURACIERRE", "NUMEROARQUEO"})}};
        // Has to run before the loop below, which finds one of the columns added here by its name
        // and changes its class.
        libres(arqueo, QStringLiteral("ARQ"));
        // The first of a count's free figures keeps the cash it set apart.
        for (CampoEsquema &c : arqueo.campos)
            if (c.nombre == CampoEfectivoArqueo)
                c.clase = ClaseCifra::Importe;
        // One row per till, with all columns as text, the amounts included; the loop fills the
        // empty column list.
        TablaEsquema impresion{"ARQUEOIMPRESION", {}, {Primario("IDXIMPRESIONARQUEO", {"CAJA"})}};
        for (const char *c : {"CAJA", "NOMBRECAJA", "EMPRESA", "USUARIO", "NOMBREUSUARIO", "FECHA", "HORA",
                              "EFECTIVOARQUEOREAL", "EFECTIVOARQUEOTEORICO", "EFECTIVORESULTADO", "OTROSARQUEOREAL",
                              "OTROSARQUEOTEORICO", "OTROSRESULTADO", "TOTALARQUEOREAL", "TOTALARQUEOTEORICO",
                              "TOTALRESULTADO"})
            impresion.campos.push_back({QString::fromLatin1(c), FieldType::Text});
        return EsquemaFichero{apertura, arqueo, impresion};
    }();
    return e;
}

void CreaBDOperaciones()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaOperaciones(), dao::LangGeneral);
}

void AbreBDOperaciones()
{
    const auto r = ruta();
    if (!r)
        return;
    // A failed opening is not reported: BaseOperaciones keeps what it held, so users must test
    // isSet and isOpen first, as SesionDeCajaCerrada does.
    try {
        BaseOperaciones = EspacioTrabajo().OpenDatabase(*r);
    } catch (const dao::Error &) {
    }
}

bool SesionDeCajaCerrada(const QString &caja, double sesion)
{
    // The same query serves both databases. A session that is still open and one that has no row
    // both find nothing, and both give false.
    const auto lee = [&](dao::Database &b) {
        dao::RecordsetRef rs = b.OpenRecordset(QStringLiteral("SELECT 1 FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? AND "
                                                              "NUMEROAPERTURACIERRE = ? AND CIERREFECHA IS NOT NULL"),
                                               dao::RecordsetType::Snapshot, {caja.trimmed(), sesion});
        const bool cerrada = !rs->eof();
        rs->Close();
        return cerrada;
    };
    if (BaseOperaciones.isSet() && BaseOperaciones->isOpen())
        return lee(*BaseOperaciones);
    const auto r = ruta();
    if (!r || !QFileInfo::exists(*r))
        return false;
    // This database is local to the call and closed again before returning, so BaseOperaciones
    // stays unset or closed as it was.
    dao::DatabaseRef b = EspacioTrabajo().OpenDatabase(*r, dao::OpenMode::ReadOnly);
    const bool cerrada = lee(*b);
    b->Close();
    return cerrada;
}

void CierraBDOperaciones()
{
    CierraFichero(BaseOperaciones, {});
}

} // namespace torvex::data
