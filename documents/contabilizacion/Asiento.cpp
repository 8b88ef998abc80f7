/*
 * Checks a built journal entry and writes it line by line through one data::AsientoContable, which
 * is confirmed only after the last line. A refusal of the entry leaves as AsientoRechazado, so a
 * caller gets a number back only for a confirmed entry, or an empty string when there was nothing
 * to write. Accounts still to be given travel inside the exception, and the overload taking a
 * Documento copies them into the document before passing the exception on.
 */
#include "documents/contabilizacion/Asiento.h"

#include "data/contabilidad/AsientoContable.h"
#include "data/empresa/Contadores.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "platform/core/Redondeo.h"
#include "platform/ui/Dialogos.h"

#include <algorithm>

namespace torvex::documents {

namespace {

const QString kTituloApuntes = QStringLiteral("TorVex.- Grabación de Apuntes");

QString importe(double v)
{
    return ConMascara(v, QStringLiteral("#,##0.00"));
}

// Leaves by exception in every case; avisa is false when the user has already seen the message, so
// that it is not shown twice.
[[noreturn]] void rechaza(const QString &motivo, bool avisa, std::vector<CuentaPorDar> porDar = {})
{
    if (avisa)
        ui::dialogos().MsgBox(motivo, ui::vbOKOnly | ui::vbExclamation, kTituloApuntes);
    throw AsientoRechazado(motivo, std::move(porDar));
}

// Where the user gives a line of that kind its account: the menu path the
// refusal names, and the window it opens.
struct Lugar {
    QString menu;
    CuentaPorDar cuenta;
};

// The kind of line is recognised only by how its que begins, so these texts must match, accents
// included, the ones the entry's builder writes. For example, "Ventas de A100" gives the window
// MANTART with the article "A100". A text that matches nothing falls through to the chart of
// accounts.
Lugar lugarDe(const LineaAsiento &l, const Asiento &a)
{
    const QString &que = l.que;
    if (que.startsWith(QLatin1String("I.V.A.")) || que.startsWith(QLatin1String("Recargo de equivalencia"))
        || que.startsWith(QStringLiteral("Retención")))
        return {QStringLiteral("Archivo → Empresas → Cuentas de Impuestos"), {QStringLiteral("EMPRESA"), {}}};
    if (que == QLatin1String("Cliente"))
        return {QStringLiteral("Archivo → Mantenimiento de Clientes → Clientes, pestaña Contabilidad"),
                {QStringLiteral("Clientes"), a.tercero.trimmed()}};
    if (que == QLatin1String("Proveedor"))
        return {QStringLiteral("Archivo → Proveedores"), {QStringLiteral("Proveedores"), a.tercero.trimmed()}};
    for (const QString &articulo :
         {QStringLiteral("Ventas de "), QStringLiteral("Devolución de "), QStringLiteral("Compras de ")})
        if (que.startsWith(articulo))
            return {QStringLiteral("Archivo → Artículos"),
                    {QStringLiteral("MANTART"), que.mid(articulo.size()).trimmed()}};
    if (que == QLatin1String("Punto verde"))
        return {QStringLiteral("Archivo → Empresas → Propiedades"), {QStringLiteral("EMPRESA"), {}}};
    if (que.startsWith(QLatin1String("Banco")))
        return {QString(), {QStringLiteral("Bancos"), {}}};
    return {QStringLiteral("Archivo → Maestro de Cuentas"), {QStringLiteral("cuentas"), {}}};
}

// Lines with an amount and no account, and an entry that does not balance,
// are never written: the document would stand in the books for another sum.
void compruebaAsiento(const Asiento &a)
{
    QStringList sinCuenta, donde;
    std::vector<CuentaPorDar> porDar;
    for (const LineaAsiento &l : a.lineas) {
        // The amount is tested after rounding, so a line that rounds to zero may go without an
        // account.
        if (l.cuenta.trimmed().isEmpty() && !Importe::Redondea(l.importe.Double()).EsCero()) {
            // A line whose entry says where its account is given, or that says
            // it in its own words, needs no general pointer.
            const QString d = a.donde.value(l.que);
            const Lugar lugar = lugarDe(l, a);
            sinCuenta << l.que + QStringLiteral(" (") + importe(l.importe.Double())
                             + (!d.isEmpty() || l.que.contains(u'(')
                                    ? QString()
                                    : QStringLiteral("; su cuenta se da en ") + lugar.menu)
                             + u')';
            if (!d.isEmpty() && !donde.contains(d))
                donde << d;
            // Each place is offered once: two VAT lines without an account both lead to EMPRESA,
            // which enters the list a single time.
            if (std::find(porDar.begin(), porDar.end(), lugar.cuenta) == porDar.end())
                porDar.push_back(lugar.cuenta);
        }
    }
    // Each side is rounded after it has been summed, so that a residue below the rounding in the
    // totals does not make a balanced entry look unbalanced.
    const double debe = RedondeaImporte(a.Debe().Double());
    const double haber = RedondeaImporte(a.Haber().Double());
    if (sinCuenta.isEmpty() && debe == haber)
        return;
    // When both faults are present the text opens with the imbalance, but the lines lacking an
    // account are still listed below it and their places still go with the exception.
    QString texto = QStringLiteral("No se puede contabilizar ") + a.deQue + QStringLiteral(": ");
    if (debe != haber)
        texto += QStringLiteral("el asiento no cuadra (Debe %1, Haber %2).").arg(importe(debe), importe(haber));
    else
        texto += QStringLiteral("faltan cuentas contables.");
    if (!sinCuenta.isEmpty())
        texto += QStringLiteral("\nSin cuenta contable: ") + sinCuenta.join(QStringLiteral(", ")) + u'.';
    for (const QString &d : donde)
        texto += u'\n' + d;
    rechaza(texto, true, sinCuenta.isEmpty() ? std::vector<CuentaPorDar>{} : porDar);
}

} // namespace

// Lines without an account count too, so the balance is judged on the entry as built, not only on
// the lines that will be written.
Importe Asiento::Debe() const
{
    Importe s;
    for (const LineaAsiento &l : lineas)
        if (l.debe)
            s += l.importe;
    return s;
}

Importe Asiento::Haber() const
{
    Importe s;
    for (const LineaAsiento &l : lineas)
        if (!l.debe)
            s += l.importe;
    return s;
}

AsientoRechazado::AsientoRechazado(const QString &motivo, std::vector<CuentaPorDar> porDar)
    : std::runtime_error(motivo.toStdString()), porDar_(std::move(porDar))
{
}

// The fraction is dropped, and the width is a minimum: 12345678 keeps its eight digits instead of
// being cut to seven.
QString TextoAsiento(double numero)
{
    return QString::number(qint64(numero)).rightJustified(7, u'0');
}

QString DocumentoAsiento(double numero)
{
    return QString::number(qint64(numero)).rightJustified(10, u'0');
}

QString GrabaAsiento(const Asiento &a, double numero)
{
    compruebaAsiento(a);
    bool hayCuentas = false;
    for (const LineaAsiento &l : a.lineas)
        hayCuentas = hayCuentas || !l.cuenta.trimmed().isEmpty();
    // After the check, an entry without accounts has only lines that round to zero. It returns
    // here, before SiguienteAsiento, so it uses up no number of the counter.
    if (!hayCuentas)
        return QString();

    // The number is drawn in the caller's unit of work: a refused entry
    // gives it back.
    const QString asiento = TextoAsiento(numero != 0 ? numero : data::SiguienteAsiento());
    // Must follow the same test on numero as the line above, so that the unit is told correctly
    // whether the number was given by the caller or has just been drawn.
    data::AsientoContable unidad(numero != 0 ? data::AsientoContable::Numero::Propio
                                             : data::AsientoContable::Numero::Nuevo);
    if (unidad.Rechazado())
        throw AsientoRechazado(unidad.Rechazo().mensaje);
    for (const LineaAsiento &l : a.lineas) {
        // Such a line rounds to zero, or compruebaAsiento would have refused the entry.
        if (l.cuenta.trimmed().isEmpty())
            continue;
        data::ApunteEnCurso &apunte = data::apunteEnCurso();
        // The reference is to a record shared between lines; clearing it first keeps values of an
        // earlier entry line out of fields not set below.
        apunte = data::ApunteEnCurso{};
        apunte.Asiento = asiento;
        apunte.Linea = QString::number(l.linea).rightJustified(5, u'0');
        apunte.Fecha = a.fecha;
        apunte.Cuenta = l.cuenta.trimmed();
        apunte.Documento = a.documento;
        apunte.Concepto = l.concepto;
        // The amount goes to one side with its sign kept, and the other side is 0: a debit of -50
        // stays a negative debit and does not become a credit.
        apunte.Debe = l.debe ? l.importe.Double() : 0;
        apunte.Haber = l.debe ? 0 : l.importe.Double();
        apunte.Canal = a.canal;
        // A refusal at any line throws before Confirma is reached, so the lines already passed to
        // the unit are never confirmed on their own.
        const data::ResultadoApunte r = unidad.Graba(apunte);
        // The journal writer has told the user; an account the chart lacks is
        // given in the chart of accounts.
        if (!r)
            rechaza(r.mensaje, false,
                    r.motivo == data::RechazoApunte::CuentaInexistente
                        ? std::vector<CuentaPorDar>{{QStringLiteral("cuentas"), apunte.Cuenta}}
                        : std::vector<CuentaPorDar>{});
    }
    if (!unidad.Confirma())
        throw AsientoRechazado(unidad.Rechazo().mensaje);
    return asiento;
}

QString GrabaAsiento(Documento &d, const Asiento &a, double numero)
{
    // The list is replaced even when the refusal carries none, so places left by an earlier
    // attempt do not linger after a refusal for another reason. The bare throw passes on the same
    // exception; errors of other types go through without touching the document.
    try {
        return GrabaAsiento(a, numero);
    } catch (const AsientoRechazado &e) {
        d.CuentasPorDar = e.PorDar();
        throw;
    }
}

} // namespace torvex::documents
