/*
 * Posts journal lines one at a time and turns stored amounts back into the company's currency.
 * GrabaApunte checks the journal, date, year, lock, account and amounts in that order; the first
 * failure ends the call through rechaza, and a line that passes them all is written to
 * Rslineaapunte. Two things outlive a call: which entry's refusal was told, and the last answer
 * about locks. A refusal does not undo earlier lines of the entry, so the caller has to look at
 * each result.
 */
#include "data/contabilidad/GrabacionApuntes.h"

#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/PlanContable.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/Apuntes.h"
#include "platform/core/Ejercicio.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <cmath>

namespace torvex::data {

// Undoes the conversion GrabaApunte makes when it stores: in a euro company a debit of 100 is kept
// as 16638.6 and comes back here as 100. In a peseta company the stored figures are already the
// posted ones.
std::pair<double, double> ImportesPosteados(double debeGuardado, double haberGuardado)
{
    if (sesionEmpresa().MonedaEmpresa == QStringLiteral("Pesetas"))
        return {debeGuardado, haberGuardado};
    return {debeGuardado / PesetasPorEuro, haberGuardado / PesetasPorEuro};
}

namespace {

const QString TituloApuntes = QStringLiteral("TorVex.- Grabación de Apuntes");
const QString TextoBloqueado = QStringLiteral("El periodo o apunte que está intentando grabar está bloqueado");

// The entry whose refusal the user has already been told about: one message
// per entry, whichever line is refused.
struct Aviso {
    QString asiento;
    bool dado = false;
};
Aviso &aviso()
{
    static Aviso a;
    return a;
}

// The lock rows are read once per entry and month within its unit of work
// (the entry lands whole or not at all), not once per line.
struct BloqueoVisto {
    quint64 unidad = 0;
    QString ejercicio, asiento, mes;
    bool bloqueado = false;
};

// The answer is reused only while unit of work, fiscal year, entry and month are all the same; a
// change in one of them reads the lock rows again. Serial 0, which stands here for a journal
// database that is not open, never matches.
bool bloqueado(const QString &asiento, const QString &mes)
{
    static BloqueoVisto visto;
    const quint64 unidad = BaseApuntes.isSet() && BaseApuntes->isOpen() ? BaseApuntes->unitSerial() : 0;
    const QString &ejercicio = sesion().EjercicioActivo;
    if (unidad != 0 && visto.unidad == unidad && visto.asiento == asiento && visto.mes == mes &&
        visto.ejercicio == ejercicio)
        return visto.bloqueado;
    const bool b = CompruebaBloqueoPeriodo(asiento, mes);
    // The values follow the order of BloqueoVisto's fields; a field added or moved there has to be
    // matched here.
    visto = {unidad, ejercicio, asiento, mes, b};
    return b;
}

QString deLinea(const ApunteEnCurso &l)
{
    return QStringLiteral(" (asiento %1, línea %2)").arg(l.Asiento.trimmed(), l.Linea.trimmed());
}

ResultadoApunte rechaza(RechazoApunte motivo, const QString &mensaje)
{
    Aviso &a = aviso();
    if (!a.dado) {
        a.dado = true;
        ui::dialogos().MsgBox(mensaje, ui::vbOKOnly | ui::vbInformation, TituloApuntes);
    }
    return {motivo, mensaje};
}

// A blank code and an engine error both count as a missing account. The seek moves Rscta, so
// posting a line also loses the place of a title walk in the chart.
bool existeCuenta(const QString &cuenta)
{
    try {
        return !cuenta.trimmed().isEmpty() && BuscaFila(Rscta, QStringLiteral("indcta"), {cuenta});
    } catch (const dao::Error &) {
        return false;
    }
}

} // namespace

// One record for the whole program, which neither posting nor exporting clears: a field the caller
// does not fill keeps the value of the previous line.
ApunteEnCurso &apunteEnCurso()
{
    static ApunteEnCurso a;
    return a;
}

void OlvidaAvisoApuntes()
{
    aviso() = Aviso{};
}

ResultadoApunte GrabaApunte(const ApunteEnCurso &l)
{
    Aviso &a = aviso();
    // Only the last entry is remembered. Refusals in entries A, B and then A again give three
    // messages.
    if (l.Asiento != a.asiento) {
        a.asiento = l.Asiento;
        a.dado = false;
    }

    // Comes first because the later steps take the journal for granted: the year check speaks for
    // it and the write needs it open.
    if (!EstaAbierto(Rslineaapunte))
        return rechaza(RechazoApunte::DiarioNoAbierto,
                       QStringLiteral("El diario del ejercicio no está abierto: el apunte no se ha grabado")
                           + deLinea(l) + QLatin1Char('.'));
    // The parsed date serves the checks on year and month; the row is given the text of l.Fecha.
    const QDate fecha = ui::LeeFecha(l.Fecha);
    if (!fecha.isValid())
        return rechaza(RechazoApunte::FechaNoValida,
                       QStringLiteral("La fecha «%1» del apunte no es válida").arg(l.Fecha) + deLinea(l)
                           + QLatin1Char('.'));
    // The journal is the active year's: a line of another year would be
    // declared and balanced in the wrong one.
    if (const int anio = AnioDelEjercicio(); anio != 0 && fecha.year() != anio)
        return rechaza(RechazoApunte::FechaFueraDelEjercicio,
                       QStringLiteral("La fecha %1 del apunte no está en el ejercicio activo, %2: el apunte no se ha "
                                      "grabado")
                               .arg(ui::FormateaFecha(fecha))
                               .arg(anio)
                           + deLinea(l)
                           + QStringLiteral(".\nPara grabarlo con esa fecha, elija el ejercicio %1 en la lista de "
                                            "ejercicios de la barra principal.")
                                 .arg(fecha.year()));
    // The month goes as the lock rows hold it: "3", never "03".
    if (bloqueado(l.Asiento, QString::number(fecha.month())))
        return rechaza(RechazoApunte::PeriodoBloqueado, TextoBloqueado);
    if (!existeCuenta(l.Cuenta))
        return rechaza(RechazoApunte::CuentaInexistente,
                       QStringLiteral("La cuenta %1 no existe en el plan contable").arg(l.Cuenta.trimmed())
                           + deLinea(l) + QStringLiteral(". Se da de alta en Archivo → Maestro de Cuentas."));
    // The finite test is needed beside the limit because a NaN compares false with everything and
    // would pass it. Amounts are compared by size, so negative ones are accepted, and exactly 1e12
    // still passes.
    if (!std::isfinite(l.Debe) || !std::isfinite(l.Haber) || std::fabs(l.Debe) > ImporteMaximoApunte
        || std::fabs(l.Haber) > ImporteMaximoApunte)
        return rechaza(RechazoApunte::ImporteNoValido,
                       QStringLiteral("El importe del apunte no es válido") + deLinea(l) + QLatin1Char('.'));

    // Picks which side is converted. A debit of 100 in a euro company stores 16638.6 in
    // DebeAsiento and 100 in Moneda; a debit of 16638.6 in a peseta company stores the same two
    // figures. Moneda takes debit plus credit, which is the line's amount when one of them is 0.
    const bool pesetas = sesionEmpresa().MonedaEmpresa == QStringLiteral("Pesetas");
    try {
        dao::Recordset &rs = *Rslineaapunte.get();
        // The same entry and line again is a re-posting: it overwrites.
        EditaOAnadeFila(Rslineaapunte, QStringLiteral("numeasiento"), {l.Asiento, l.Linea}, [&] {
            rs.setValue("NumeroAsiento", l.Asiento);
            rs.setValue("NumeroLinea", l.Linea);
            rs.setValue("FechaAsiento", l.Fecha);
            rs.setValue("CuentaAsiento", l.Cuenta);
            rs.setValue("DocumentoAsiento", l.Documento);
            rs.setValue("CodigoConcepto", l.CodigoConcepto);
            rs.setValue("ConceptoAsiento", l.Concepto);
            if (pesetas) {
                rs.setValue("DebeAsiento", l.Debe);
                rs.setValue("HaberAsiento", l.Haber);
                rs.setValue("Moneda", (l.Debe + l.Haber) / PesetasPorEuro);
            } else {
                rs.setValue("DebeAsiento", l.Debe * PesetasPorEuro);
                rs.setValue("HaberAsiento", l.Haber * PesetasPorEuro);
                rs.setValue("Moneda", RedondeaImporte(l.Debe + l.Haber));
            }
            rs.setValue("Canal", l.Canal);
        });
    } catch (const dao::Error &e) {
        return rechaza(RechazoApunte::ErrorBase,
                       QStringLiteral("No se ha podido grabar el apunte") + deLinea(l) + QStringLiteral(": ")
                           + e.description());
    }
    // An empty result has the reason Ninguno, so it tests as true.
    return {};
}

ResultadoApunte GrabaApunte()
{
    return GrabaApunte(apunteEnCurso());
}

} // namespace torvex::data
