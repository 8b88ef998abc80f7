// The till's keys that sell nothing: F7 opens the drawer for change, F11
// prints again a ticket already paid, F6 clears the screen for the next
// customer. None of them may move money or store a ticket: the till's book
// is read before and after each and must not move, the drawer's cash is
// the check's own figure, and what the printer's pseudo-terminal got is
// read against what the check recorded of the ticket.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "platform/core/Sesion.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/EstadoTerminal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace torvex::secuencia {

namespace {

using namespace caja;

using Caja = CajaAbierta;

QByteArray todoElLibro(const Contexto &c) { return libroDeLaCaja(ejercicioDeLaCaja(c), true); }

// The book did not move while the keys were pressed; `regla` names why.
void libroQuieto(Contexto &c, const QString &regla, const QString &que, const QByteArray &antes)
{
    if (todoElLibro(c) != antes)
        c.Falla(regla, QStringLiteral("%1 cambia el libro de la caja (tickets, facturas, arqueos, sesiones, "
                                      "movimientos o stock)")
                           .arg(que));
}

// The drawer's cash as the till works it out (what a count would find)
// is the check's own figure of the open session, `cuando` the key.
void efectivoBien(Contexto &c, const QString &cuando)
{
    const pos::EstadoTerminal &t = pos::terminal();
    const QString anio = sesion().EjercicioActivo.trimmed();
    const std::optional<qint64> anotado = efectivoAnotado(anio, t.NumeroAperturaActiva);
    const qint64 hay = pos::ArqueoCaja::EfectivoEnCaja(t.CajaActiva, t.NumeroAperturaActiva).Centimos();
    if (!anotado || hay != *anotado)
        c.Falla(QStringLiteral("caja-cajon-sin-venta"),
                QStringLiteral("%1, la caja dice que el cajón de la sesión %2 de %3 tiene %4 en efectivo, y %5")
                    .arg(cuando, QString::number(qint64(t.NumeroAperturaActiva)), anio, comoEnLaCaja(hay),
                         anotado ? QStringLiteral("la comprobación cuenta %1").arg(comoEnLaCaja(*anotado))
                                 : QStringLiteral("la comprobación no abrió esa sesión")));
}

// F7 on the empty screen, pressed once or twice as the seller gives change:
// each press pulses the drawer once on the ticket printer, and nothing else
// is printed nor stored; the drawer's cash is what it was.
Resultado cajon(Contexto &c)
{
    if (!hayCajaAbierta(c))
        return Resultado::Nada;
    const int veces = c.Entre(QStringLiteral("pulsaciones de F7"), 1, 2);
    const QByteArray antes = todoElLibro(c);
    QByteArray impreso;
    bool dentro = false;
    {
        Caja k(c);
        if ((dentro = k.Dentro())) {
            c.Cuenta(QStringLiteral("F7 %1, sin venta").arg(veces == 1 ? QStringLiteral("una vez") : QStringLiteral("dos veces")));
            efectivoBien(c, QStringLiteral("Antes de F7"));
            for (int i = 0; i < veces; ++i)
                tecla(k.Venta(), Qt::Key_F7);
            impreso = k.impreso();
            if (k.lineasEnPantalla() != 0)
                c.Falla(QStringLiteral("caja-cajon-sin-venta"),
                        QStringLiteral("Tras F7 la pantalla tiene %1 líneas").arg(k.lineasEnPantalla()));
            efectivoBien(c, QStringLiteral("Tras F7"));
        }
    }
    if (!dentro)
        return Resultado::Rechazado;
    const qsizetype pulsos = impreso.count(Maestros::AperturaCajon());
    if (pulsos != veces || impreso.size() != pulsos * Maestros::AperturaCajon().size())
        c.Falla(QStringLiteral("caja-cajon-sin-venta"),
                QStringLiteral("F7 pulsado %1 veces sin venta: la impresora recibe %2 aperturas del cajón en %3 bytes")
                    .arg(veces)
                    .arg(pulsos)
                    .arg(impreso.size()));
    libroQuieto(c, QStringLiteral("caja-cajon-sin-venta"), QStringLiteral("F7"), antes);
    return Resultado::Hecho;
}

// The printed lines, as the printer's code page wrote them.
QStringList lineasImpresas(const QByteArray &impreso)
{
    QStringList v;
    for (const QByteArray &l : impreso.split('\n'))
        v << QString::fromLatin1(l).replace(QChar(0x80), QChar(0x20AC)).remove(u'\r');
    return v;
}

// A figure as the paper prints it ("1.234,5"), or nothing.
std::optional<double> cifraImpresa(const QString &texto)
{
    bool ok = false;
    const double v = QString(texto).remove(u'.').replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The duplicate as the check recorded the ticket: marked so, each row's
// description (as far as the paper's column takes it), units and what it
// collected once, and the total, under its number and the day it was sold;
// never the drawer.
void duplicadoBien(Contexto &c, double numero, const TicketAnotado &t, const QByteArray &impreso)
{
    const QStringList papel = lineasImpresas(impreso);
    QStringList mal;
    if (!papel.value(0).trimmed().startsWith(QStringLiteral("*** DUPLICADO ***")))
        mal << QStringLiteral("no empieza por «*** DUPLICADO ***» sino por «%1»").arg(papel.value(0).trimmed());
    if (impreso.contains(Maestros::AperturaCajon()))
        mal << QStringLiteral("abre el cajón");
    const QString cabecera =
        QStringLiteral("Ticket nº %1 %2").arg(qint64(numero)).arg(t.dia.toString(QStringLiteral("dd/MM/yyyy")));
    if (std::none_of(papel.begin(), papel.end(), [&](const QString &p) { return p.simplified().startsWith(cabecera); }))
        mal << QStringLiteral("no dice «%1»").arg(cabecera);
    // Units as typed, every decimal: 99999,99 kg is not 100000.
    const auto unidades = [](double u) {
        return QString::number(u, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    };
    QStringList anotadas;
    for (const FilaAnotada &f : t.filas) {
        anotadas << QStringLiteral("%1 × %2%3")
                        .arg(unidades(f.unidades), f.articulo,
                             f.descuento ? QStringLiteral(" dto. %1 %").arg(f.descuento) : QString());
        const QString nombre = Maestros::Venta(f.articulo).descripcion.left(20);
        int vistas = 0;
        QStringList suyas;
        for (const QString &p : papel)
            if (p.startsWith(nombre)) {
                suyas << p.trimmed();
                const QStringList cifras = p.mid(nombre.size()).simplified().split(u' ');
                const std::optional<double> unidades = cifraImpresa(cifras.value(0));
                vistas += cifras.size() == 2 && unidades && std::abs(*unidades - f.unidades) < 0.0005 &&
                          cifras.value(1) == comoEnLaCaja(f.importe);
            }
        if (vistas != 1 || suyas.size() != 1)
            mal << QStringLiteral("%1 (%2) debe salir una vez con %3 unidades y %4, y sale %5")
                       .arg(anotadas.last(), nombre, unidades(f.unidades), comoEnLaCaja(f.importe),
                            suyas.isEmpty() ? QStringLiteral("en ninguna línea")
                                            : QStringLiteral("«%1»").arg(suyas.join(QStringLiteral("», «"))));
    }
    QStringList totales;
    for (const QString &p : papel)
        if (p.trimmed().startsWith(QStringLiteral("TOTAL")))
            totales << p.simplified();
    const QString totalDicho = QStringLiteral("TOTAL € %1").arg(comoEnLaCaja(t.total));
    if (totales != QStringList{totalDicho})
        mal << QStringLiteral("el total debe ser «%1» y es «%2»").arg(totalDicho, totales.join(QStringLiteral("», «")));
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("caja-duplicado"), QStringLiteral("El duplicado del ticket %1 de %2: %3")
                                                      .arg(qint64(numero))
                                                      .arg(anotadas.join(QStringLiteral(", ")), mal.join(QStringLiteral("; "))));
}

// The ticket the duplicate is of: now and then (always when the open
// session has no paid ticket the check recorded) one sold in cash first as
// any sale of the till, else one of those, drawn. Its number, or nothing
// (and said when the sale leaves other than one new paid ticket).
std::optional<double> ticketDelDuplicado(Contexto &c, const QString &anio, Resultado &vendido)
{
    std::vector<double> anotados;
    const std::vector<double> cobrados = enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(false); });
    for (const double n : cobrados)
        if (const auto t = ticketAnotado(anio, serieDeLaCaja(), n); t && !t->pendiente && !t->facturado)
            anotados.push_back(n);
    if (!anotados.empty() && !c.Moneda(QStringLiteral("vende el ticket antes"), 30))
        return c.Uno(QStringLiteral("ticket del duplicado"), anotados);
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("del duplicado"));
    Elecciones venta{{QStringLiteral("líneas"), QString::number(lineas.size())}};
    for (const auto &[articulo, unidades] : lineas) {
        venta.emplace_back(QStringLiteral("artículo"), articulo);
        venta.emplace_back(QStringLiteral("cantidad"), unidades);
    }
    venta.emplace_back(QStringLiteral("paga justo"), QStringLiteral("sí"));
    vendido = Tambien(c, QStringLiteral("caja: venta"), venta);
    if (vendido != Resultado::Hecho)
        return std::nullopt;
    std::vector<double> nuevos;
    for (const double n : enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(false); }))
        if (std::find(cobrados.begin(), cobrados.end(), n) == cobrados.end())
            nuevos.push_back(n);
    if (nuevos.size() == 1)
        return nuevos.front();
    c.Falla(QStringLiteral("caja-duplicado"),
            QStringLiteral("La venta de %1 deja %2 tickets cobrados nuevos en la sesión").arg(describe(lineas)).arg(nuevos.size()));
    return std::nullopt;
}

// A paid ticket of the open session loaded with F8 and printed again with
// F11, answered Sí; then F6 clears it for the next customer, asking
// nothing, as a paid ticket has nothing to keep. The duplicate and F6
// store and move nothing.
Resultado duplicado(Contexto &c)
{
    Resultado vendido = Resultado::Hecho;
    const std::optional<double> elegido = ticketDelDuplicado(c, ejercicioDeLaCaja(c), vendido);
    if (!elegido)
        return vendido;
    const double numero = *elegido;
    const std::optional<TicketAnotado> anotado = ticketAnotado(ejercicioDeLaCaja(c), serieDeLaCaja(), numero);
    if (!anotado) {
        c.Falla(QStringLiteral("caja-duplicado"),
                QStringLiteral("El ticket cobrado %1 no lo anotó la comprobación").arg(qint64(numero)));
        return Resultado::Hecho;
    }
    const QByteArray antes = todoElLibro(c);
    {
        Caja k(c);
        if (!k.Dentro())
            return Resultado::Hecho;
        c.Cuenta(QStringLiteral("F8: carga el ticket %1 y F11, su duplicado").arg(qint64(numero)));
        if (!k.cargaElTicket(numero)) {
            c.Falla(QStringLiteral("caja-duplicado"), QStringLiteral("F8 no carga el ticket cobrado %1").arg(qint64(numero)));
            return Resultado::Hecho;
        }
        k.impreso();
        c.usuario.Responde(QStringLiteral("imprimir el ticket actual"), ui::vbYes);
        tecla(k.Venta(), Qt::Key_F11);
        k.activa();
        duplicadoBien(c, numero, *anotado, k.impreso());
        const qsizetype preguntas = c.usuario.Vistos().size();
        tecla(k.Venta(), Qt::Key_F6);
        if (c.usuario.Vistos().size() != preguntas || k.lineasEnPantalla() != 0)
            c.Falla(QStringLiteral("caja-ticket-nuevo"),
                    QStringLiteral("F6 sobre el ticket cobrado %1 %2 y deja %3 líneas")
                        .arg(qint64(numero))
                        .arg(c.usuario.Vistos().size() != preguntas ? QStringLiteral("pregunta «%1»").arg(c.usuario.Vistos().back())
                                                                   : QStringLiteral("no pregunta"))
                        .arg(k.lineasEnPantalla()));
    }
    libroQuieto(c, QStringLiteral("caja-duplicado"), QStringLiteral("El duplicado de F11"), antes);
    return Resultado::Hecho;
}

// F6 with lines typed and not paid: the till asks whether to leave them
// pending. Cancel keeps them on the screen; No drops them. Nothing is
// stored either way (leaving it pending is F10's road, drawn elsewhere).
Resultado nuevoTicket(Contexto &c)
{
    if (!hayCajaAbierta(c) || ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("sin cobrar"));
    const bool cancela = c.Moneda(QStringLiteral("cancela antes"), 50);
    const QByteArray antes = todoElLibro(c);
    bool dentro = false;
    {
        Caja k(c);
        if ((dentro = k.Dentro())) {
            c.Cuenta(QStringLiteral("ticket de %1, F6%2 y no lo deja pendiente")
                         .arg(describe(lineas), cancela ? QStringLiteral(", cancela, F6 otra vez") : QString()));
            if (k.tecleaLineas(lineas)) {
                const QString pregunta = QStringLiteral("pendiente de cobro el ticket actual");
                if (cancela) {
                    c.usuario.Responde(pregunta, ui::vbCancel);
                    tecla(k.Venta(), Qt::Key_F6);
                    if (k.lineasEnPantalla() != int(lineas.size()))
                        c.Falla(QStringLiteral("caja-ticket-nuevo"),
                                QStringLiteral("F6 cancelado deja %1 líneas de las %2 tecleadas")
                                    .arg(k.lineasEnPantalla())
                                    .arg(lineas.size()));
                }
                const qsizetype preguntas = c.usuario.Vistos().size();
                c.usuario.Responde(pregunta, ui::vbNo);
                tecla(k.Venta(), Qt::Key_F6);
                const bool preguntado = c.usuario.Vistos().size() == preguntas + 1 &&
                                        c.usuario.Vistos().back().contains(pregunta);
                if (!preguntado || k.lineasEnPantalla() != 0)
                    c.Falla(QStringLiteral("caja-ticket-nuevo"),
                            QStringLiteral("F6 sobre un ticket de %1 sin cobrar %2 y deja %3 líneas")
                                .arg(describe(lineas),
                                     preguntado ? QStringLiteral("pregunta si dejarlo pendiente")
                                                : QStringLiteral("no pregunta si dejarlo pendiente"))
                                .arg(k.lineasEnPantalla()));
            }
        }
    }
    if (!dentro)
        return Resultado::Rechazado;
    libroQuieto(c, QStringLiteral("caja-ticket-nuevo"), QStringLiteral("F6 sin dejarlo pendiente"), antes);
    return Resultado::Hecho;
}

} // namespace

void AnadeCajaTeclas(std::vector<Operacion> &ops)
{
    Operacion cajonSinVenta{QStringLiteral("caja: abre el cajón sin venta"), 1, cajon};
    cajonSinVenta.lee = true;
    ops.push_back(cajonSinVenta);
    ops.push_back({QStringLiteral("caja: duplicado de un ticket"), 1, duplicado});
    Operacion nuevo{QStringLiteral("caja: ticket nuevo sin cobrar"), 1, nuevoTicket};
    nuevo.lee = true;
    ops.push_back(nuevo);
}

} // namespace torvex::secuencia
