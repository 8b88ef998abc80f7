// The ticket as the cashier puts it right before it is paid: a line taken
// out with Supr, a quantity typed over a line, a unit taken off with Esc,
// the whole ticket deleted with F3; a pending ticket loaded and changed,
// then left pending again (F10) or not; the exit (S) with a ticket on the
// screen, its questions answered either way; and the keys a paid ticket
// loaded with F8 refuses. What the screen holds after each is read against
// what the check says stays sold, and what is paid is recorded from it, so
// that the till's count, its closing and its invoice hold only that.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/ventas/Albaranes.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "secuencia/Lectura.h"

#include <QLabel>

#include <cmath>
#include <map>

namespace torvex::secuencia {

namespace {

using quintavo::PosAb;
using namespace caja;

// Article and units, as the check says the ticket holds them.
using Unidades = std::map<QString, double>;

double cifra(const QString &texto) { return QString(texto).remove(u'.').replace(u',', u'.').trimmed().toDouble(); }

Unidades enPantalla(PosAb *p)
{
    Unidades u;
    const ui::FlexGrid *g = p->POSREJA();
    for (int f = 2; f < g->Rows(); ++f)
        u[g->TextMatrix(f, PosAb::ColArticulo).trimmed()] += cifra(g->TextMatrix(f, PosAb::ColCantidad));
    return u;
}

QString comoLista(const Unidades &u)
{
    QStringList t;
    for (const auto &[articulo, unidades] : u)
        t << QStringLiteral("%1 × %2").arg(QString::number(unidades).replace(u'.', u','), articulo);
    return t.isEmpty() ? QStringLiteral("nada") : t.join(QStringLiteral(", "));
}

bool iguales(const Unidades &a, const Unidades &b)
{
    if (a.size() != b.size())
        return false;
    for (const auto &[articulo, unidades] : a)
        if (const auto x = b.find(articulo); x == b.end() || std::abs(x->second - unidades) > 1e-9)
            return false;
    return true;
}

Unidades deLasLineas(const std::vector<std::pair<QString, QString>> &lineas)
{
    Unidades u;
    for (const auto &[articulo, cantidad] : lineas)
        u[articulo] += cifra(cantidad);
    return u;
}

// The screen holds what the check says; else said, under `regla`.
bool pantallaBien(Contexto &c, PosAb *p, const Unidades &esperado, const QString &regla, const QString &que)
{
    const Unidades visto = enPantalla(p);
    if (iguales(visto, esperado))
        return true;
    c.Falla(regla, QStringLiteral("%1: el ticket tiene %2 y debe tener %3").arg(que, comoLista(visto), comoLista(esperado)));
    return false;
}

// The lines of a stored ticket, as the till keeps them.
Unidades guardado(double numero)
{
    Unidades u;
    Filas(data::BaseAlbaranes,
          QStringLiteral("SELECT ALBARAN2CodArticulo, ALBARAN2Cantidad FROM ALBARANESLineas WHERE ALBARAN2Canal = ? AND "
                         "ALBARAN2Numero = ?"),
          [&](dao::Recordset &r) { u[Texto(r.value(0))] += Numero(r.value(1)); }, {serieDeLaCaja(), numero});
    return u;
}

void teclaLineas(Venta &v, const std::vector<std::pair<QString, QString>> &lineas)
{
    for (const auto &[articulo, cantidad] : lineas) {
        teclea(v.Pantalla(), QString::number(articulo.toLongLong()));
        teclea(v.Pantalla(), cantidad);
    }
}

// Whether a message since `desde` says that.
bool dicho(Contexto &c, qsizetype desde, const QString &texto)
{
    for (qsizetype i = desde; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(texto))
            return true;
    return false;
}

// A ticket left on the screen, nothing kept: F6, not pending.
void loDeja(Contexto &c, Venta &v)
{
    c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
    c.usuario.Responde(QStringLiteral("guardar los cambios realizados"), ui::vbNo);
    tecla(v.Pantalla(), Qt::Key_F6);
}

bool vendeHoy(Contexto &c) { return ejercicioDeLaCaja(c) == QString::number(c.dia.year()); }

// Lines typed, then one put right as drawn, and the ticket paid: a line
// taken out with Supr (or kept, the question answered No), a quantity
// typed over a line's, a unit taken off with Esc (a line of one unit goes
// altogether).
Resultado ticketCorregido(Contexto &c)
{
    if (!vendeHoy(c))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("corregidas"));
    const QString arreglo = c.Uno(QStringLiteral("corrección"), {QStringLiteral("borra una línea"), QStringLiteral("no borra la línea"),
                                                                 QStringLiteral("cantidad encima"), QStringLiteral("quita una unidad"),
                                                                 QStringLiteral("no quita la unidad")});
    const auto &[articulo, cantidad] = lineas[size_t(c.Entre(QStringLiteral("línea corregida"), 0, int(lineas.size()) - 1))];
    const int nueva = c.Entre(QStringLiteral("cantidad nueva"), 1, 9);
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    c.Cuenta(QStringLiteral("ticket de %1; en la línea de %2: %3%4")
                 .arg(describe(lineas), articulo, arreglo,
                      arreglo == QLatin1String("cantidad encima") ? QStringLiteral(" (%1)").arg(nueva) : QString()));
    Unidades esperado = deLasLineas(lineas);
    return EnLaVenta(c, [&](Venta &v) {
        teclaLineas(v, lineas);
        if (!pantallaBien(c, v.Pantalla(), esperado, QStringLiteral("caja-teclado"), QStringLiteral("Tecleadas las líneas"))) {
            loDeja(c, v);
            return;
        }
        const int fila = FilaDelArticulo(v.Pantalla(), articulo);
        const bool enCantidad = arreglo == QLatin1String("cantidad encima");
        if (!v.vaA(fila, enCantidad ? PosAb::ColCantidad : PosAb::ColArticulo)) {
            c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Las flechas no llevan a la línea de %1").arg(articulo));
            loDeja(c, v);
            return;
        }
        const bool si = !arreglo.startsWith(QLatin1String("no "));
        const int respuesta = si ? ui::vbYes : ui::vbNo;
        if (arreglo.endsWith(QLatin1String("línea"))) {
            c.usuario.Responde(QStringLiteral("eliminar la linea actual"), respuesta);
            tecla(v.Pantalla(), Qt::Key_Delete);
            if (si)
                esperado.erase(articulo);
        } else if (enCantidad) {
            teclea(v.Pantalla(), QString::number(nueva));
            esperado[articulo] = nueva;
        } else if (esperado[articulo] > 1) {
            c.usuario.Responde(QStringLiteral("descontar una unidad"), respuesta);
            tecla(v.Pantalla(), Qt::Key_Escape);
            if (si)
                esperado[articulo] -= 1;
        } else {
            // One unit: Esc takes the line out, asking first.
            c.usuario.Responde(QStringLiteral("eliminar la linea actual"), respuesta);
            tecla(v.Pantalla(), Qt::Key_Escape);
            if (si)
                esperado.erase(articulo);
        }
        if (!pantallaBien(c, v.Pantalla(), esperado, QStringLiteral("caja-ticket-corregido"),
                          QStringLiteral("Tras «%1» en la línea de %2").arg(arreglo, articulo))) {
            loDeja(c, v);
            return;
        }
        if (esperado.empty()) {
            c.Cuenta(QStringLiteral("no queda nada que cobrar"));
            return;
        }
        if (si && v.Cobra(tarjeta))
            c.Camino(QStringLiteral("ticket corregido en la caja"));
        else if (!si)
            v.Cobra(tarjeta);
    });
}

// Lines typed and F3: deleted (nothing stored, the screen empty), or the
// question answered No and the ticket paid as it stands.
Resultado ticketBorrado(Contexto &c)
{
    // On a session open already: one the till opened would change its book.
    if (!hayCajaAbierta(c) || !vendeHoy(c))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("del ticket borrado"));
    const bool borra = c.Moneda(QStringLiteral("lo borra"), 60);
    c.Cuenta(QStringLiteral("ticket de %1, F3%2").arg(describe(lineas), borra ? QString() : QStringLiteral(", no lo borra y lo cobra")));
    const QByteArray antes = libroDeLaCaja(ejercicioDeLaCaja(c), true);
    bool borrado = false;
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        teclaLineas(v, lineas);
        const Unidades tecleado = deLasLineas(lineas);
        if (!pantallaBien(c, v.Pantalla(), tecleado, QStringLiteral("caja-teclado"), QStringLiteral("Tecleadas las líneas"))) {
            loDeja(c, v);
            return;
        }
        c.usuario.Responde(QStringLiteral("eliminar el ticket actual"), borra ? ui::vbYes : ui::vbNo);
        tecla(v.Pantalla(), Qt::Key_F3);
        if (!pantallaBien(c, v.Pantalla(), borra ? Unidades{} : tecleado, QStringLiteral("caja-ticket-borrado"),
                          borra ? QStringLiteral("F3 contestado Sí") : QStringLiteral("F3 contestado No")))
            return;
        if (borra)
            borrado = true;
        else
            v.Cobra(false);
    });
    if (!borra)
        return r;
    if (libroDeLaCaja(ejercicioDeLaCaja(c), true) != antes)
        c.Falla(QStringLiteral("caja-ticket-borrado"),
                QStringLiteral("El ticket de %1 borrado con F3 cambia el libro de la caja").arg(describe(lineas)));
    return borrado ? Resultado::Hecho : r;
}

// The pending tickets of the open session the check left pending itself.
std::vector<double> pendientesAnotados(Contexto &c)
{
    std::vector<double> v;
    for (const double n : enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(true); }))
        if (const auto t = ticketAnotado(ejercicioDeLaCaja(c), serieDeLaCaja(), n); t && t->pendiente)
            v.push_back(n);
    return v;
}

Unidades deLoAnotado(const TicketAnotado &t)
{
    Unidades u;
    for (const FilaAnotada &f : t.filas)
        u[f.articulo] += f.unidades;
    return u;
}

// A pending ticket loaded with F8 and an article added to it; F10 asks
// whether to keep the changes: Yes stores it pending with the new line (the
// screen cleared); No keeps it on the screen, and F6 drops what was typed
// there (not kept either), the stored ticket as it was.
Resultado pendienteCambiado(Contexto &c)
{
    if (!hayCajaAbierta(c) || !vendeHoy(c))
        return Resultado::Nada;
    const std::vector<double> hay = pendientesAnotados(c);
    if (hay.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("ticket pendiente"), hay);
    const std::optional<TicketAnotado> anotado = ticketAnotado(ejercicioDeLaCaja(c), serieDeLaCaja(), numero);
    Unidades esperado = deLoAnotado(*anotado);
    QStringList otros;
    for (const QString &a : Maestros::Articulos())
        if (!esperado.count(a))
            otros << a;
    if (otros.isEmpty())
        return Resultado::Nada;
    const QString articulo = c.Uno(QStringLiteral("artículo añadido"), otros);
    const int unidades = c.Entre(QStringLiteral("unidades añadidas"), 1, 5);
    const bool guarda = c.Moneda(QStringLiteral("guarda los cambios"), 60);
    c.Cuenta(QStringLiteral("F8: el pendiente %1 (%2), %3 × %4 más, F10 %5")
                 .arg(qint64(numero))
                 .arg(comoLista(esperado))
                 .arg(unidades)
                 .arg(articulo, guarda ? QStringLiteral("guardando los cambios") : QStringLiteral("sin guardarlos, F6")));
    bool hecho = false;
    EnLaVenta(c, [&](Venta &v) {
        // Answered before F8, whose own answer for a ticket on the screen
        // would otherwise be the one F10's question takes.
        c.usuario.Responde(QStringLiteral("ya estaba pendiente de cobro"), guarda ? ui::vbYes : ui::vbNo);
        if (!v.Carga(numero)) {
            c.Falla(QStringLiteral("caja-pendiente-cambiado"), QStringLiteral("F8 no carga el pendiente %1").arg(qint64(numero)));
            return;
        }
        teclaLineas(v, {{articulo, QString::number(unidades)}});
        Unidades cambiado = esperado;
        cambiado[articulo] = unidades;
        if (!pantallaBien(c, v.Pantalla(), cambiado, QStringLiteral("caja-teclado"), QStringLiteral("Añadida la línea"))) {
            loDeja(c, v);
            return;
        }
        hecho = true;
        if (guarda) {
            v.SeDejaPendiente();
            esperado = cambiado;
            c.Camino(QStringLiteral("pendiente cambiado en la caja"));
        }
        tecla(v.Pantalla(), Qt::Key_F10);
        pantallaBien(c, v.Pantalla(), guarda ? Unidades{} : cambiado, QStringLiteral("caja-pendiente-cambiado"),
                     guarda ? QStringLiteral("F10 guardando los cambios") : QStringLiteral("F10 sin guardarlos"));
        if (!guarda)
            loDeja(c, v);
    });
    if (!hecho)
        return Resultado::Rechazado;
    const Unidades visto = enElEjercicioDeLaCaja(c, [&] { return guardado(numero); });
    if (!iguales(visto, esperado))
        c.Falla(QStringLiteral("caja-pendiente-cambiado"),
                QStringLiteral("El pendiente %1 %2 se guarda con %3 y debe tener %4")
                    .arg(qint64(numero))
                    .arg(guarda ? QStringLiteral("cambiado con F10") : QStringLiteral("sin guardar los cambios"))
                    .arg(comoLista(visto), comoLista(esperado)));
    return Resultado::Hecho;
}

// Lines typed and S, the exit: the till asks whether to leave the ticket
// pending, then whether to leave the program. Left, the terminal ends with
// the ticket kept pending or dropped; staying, the ticket is paid (the
// pending one stored by the answer, as such).
Resultado salidaConTicket(Contexto &c)
{
    if (!hayCajaAbierta(c) || !vendeHoy(c))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("de la salida"));
    const bool pendiente = c.Moneda(QStringLiteral("lo deja pendiente"), 50);
    const bool sale = c.Moneda(QStringLiteral("sale del programa"), 50);
    c.Cuenta(QStringLiteral("ticket de %1, S: %2 y %3")
                 .arg(describe(lineas), pendiente ? QStringLiteral("pendiente") : QStringLiteral("no pendiente"),
                      sale ? QStringLiteral("sale") : QStringLiteral("sigue, y lo cobra")));
    const auto pendientesAntes = enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(true); });
    double numero = 0;
    bool hecho = false;
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        teclaLineas(v, lineas);
        if (!pantallaBien(c, v.Pantalla(), deLasLineas(lineas), QStringLiteral("caja-teclado"), QStringLiteral("Tecleadas las líneas"))) {
            loDeja(c, v);
            return;
        }
        hecho = true;
        numero = v.Pantalla()->NTic()->text().toDouble();
        c.usuario.Responde(QStringLiteral("dejar pendiente de cobro el ticket actual"), pendiente ? ui::vbYes : ui::vbNo);
        c.usuario.Responde(QStringLiteral("abandonar Quintavo"), sale ? ui::vbYes : ui::vbNo);
        if (pendiente)
            v.SeDejaPendiente();
        if (pendiente && sale)
            c.Camino(QStringLiteral("salida de la caja con un ticket pendiente"));
        tecla(v.Pantalla(), Qt::Key_S);
        if (v.Terminada() != sale) {
            c.Falla(QStringLiteral("caja-salida"), sale ? QStringLiteral("Contestado Sí a abandonar, la caja sigue abierta")
                                                        : QStringLiteral("Contestado No a abandonar, la caja se cierra"));
            return;
        }
        if (sale)
            return;
        if (pantallaBien(c, v.Pantalla(), deLasLineas(lineas), QStringLiteral("caja-salida"), QStringLiteral("Tras no salir")))
            v.Cobra(false);
    });
    if (!hecho)
        return r;
    if (sale) {
        const auto pendientes = enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(true); });
        const bool guardadoPendiente = std::find(pendientes.begin(), pendientes.end(), numero) != pendientes.end() &&
                                       std::find(pendientesAntes.begin(), pendientesAntes.end(), numero) == pendientesAntes.end();
        if (guardadoPendiente != pendiente || pendientes.size() != pendientesAntes.size() + (pendiente ? 1 : 0))
            c.Falla(QStringLiteral("caja-salida"), QStringLiteral("Al salir %1 pendiente, la sesión tiene %2 pendientes, antes %3")
                                                       .arg(pendiente ? QStringLiteral("dejándolo") : QStringLiteral("sin dejarlo"))
                                                       .arg(pendientes.size())
                                                       .arg(pendientesAntes.size()));
        else if (pendiente && !iguales(enElEjercicioDeLaCaja(c, [&] { return guardado(numero); }), deLasLineas(lineas)))
            c.Falla(QStringLiteral("caja-salida"), QStringLiteral("El ticket %1 dejado pendiente al salir se guarda con %2")
                                                       .arg(qint64(numero))
                                                       .arg(comoLista(enElEjercicioDeLaCaja(c, [&] { return guardado(numero); }))));
    }
    return Resultado::Hecho;
}

// A paid ticket of the open session loaded with F8, and what the seller
// types on it: a code, Supr, F3 or F10; each refused, saying why, nothing
// on the screen nor in the till's book changed; then F6.
Resultado teclasSobreCobrado(Contexto &c)
{
    if (!hayCajaAbierta(c) || !vendeHoy(c))
        return Resultado::Nada;
    std::vector<double> cobrados;
    for (const double n : enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(false); }))
        if (const auto t = ticketAnotado(ejercicioDeLaCaja(c), serieDeLaCaja(), n); t && !t->pendiente)
            cobrados.push_back(n);
    if (cobrados.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("ticket cobrado"), cobrados);
    const bool facturado = ticketAnotado(ejercicioDeLaCaja(c), serieDeLaCaja(), numero)->facturado;
    const QString que = c.Uno(QStringLiteral("tecla sobre el cobrado"), {QStringLiteral("un código"), QStringLiteral("Supr"),
                                                                          QStringLiteral("F3"), QStringLiteral("F10")});
    c.Cuenta(QStringLiteral("F8: el ticket %1, y %2").arg(qint64(numero)).arg(que));
    const QByteArray antes = libroDeLaCaja(ejercicioDeLaCaja(c), true);
    bool hecho = false;
    EnLaVenta(c, [&](Venta &v) {
        if (!v.Carga(numero)) {
            c.Falla(QStringLiteral("caja-ticket-cerrado"), QStringLiteral("F8 no carga el ticket cobrado %1").arg(qint64(numero)));
            return;
        }
        hecho = true;
        const Unidades cargado = enPantalla(v.Pantalla());
        const qsizetype vistos = c.usuario.Vistos().size();
        QString debe;
        if (que == QLatin1String("un código")) {
            teclea(v.Pantalla(), QString::number(Maestros::Articulos().front().toLongLong()));
            debe = facturado ? QStringLiteral("está facturado: no se puede cambiar") : QStringLiteral("ya está cobrado: no se puede cambiar");
        } else if (que == QLatin1String("Supr")) {
            v.vaA(2, PosAb::ColArticulo);
            tecla(v.Pantalla(), Qt::Key_Delete);
            debe = QStringLiteral("no se puede cambiar");
        } else if (que == QLatin1String("F3")) {
            tecla(v.Pantalla(), Qt::Key_F3);
            debe = facturado ? QString() : QStringLiteral("ya han sido cobrados no se pueden eliminar");
        } else {
            tecla(v.Pantalla(), Qt::Key_F10);
            debe = facturado ? QString() : QStringLiteral("ya han sido cobrados no se pueden dejar pendientes");
        }
        if (!debe.isEmpty() && !dicho(c, vistos, debe))
            c.Falla(QStringLiteral("caja-ticket-cerrado"), QStringLiteral("%1 sobre el ticket cobrado %2 no dice «%3»")
                                                               .arg(que)
                                                               .arg(qint64(numero))
                                                               .arg(debe));
        pantallaBien(c, v.Pantalla(), cargado, QStringLiteral("caja-ticket-cerrado"),
                     QStringLiteral("%1 sobre el ticket cobrado %2").arg(que).arg(qint64(numero)));
        tecla(v.Pantalla(), Qt::Key_F6);
    });
    if (libroDeLaCaja(ejercicioDeLaCaja(c), true) != antes)
        c.Falla(QStringLiteral("caja-ticket-cerrado"),
                QStringLiteral("%1 sobre el ticket cobrado %2 cambia el libro de la caja").arg(que).arg(qint64(numero)));
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void AnadeCajaEdicion(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: ticket corregido"), 1, ticketCorregido});
    ops.push_back({QStringLiteral("caja: ticket borrado con F3"), 1, ticketBorrado});
    ops.push_back({QStringLiteral("caja: pendiente cambiado"), 1, pendienteCambiado});
    ops.push_back({QStringLiteral("caja: salida con un ticket"), 1, salidaConTicket});
    ops.push_back({QStringLiteral("caja: teclas sobre un cobrado"), 1, teclasSobreCobrado});
}

} // namespace torvex::secuencia
