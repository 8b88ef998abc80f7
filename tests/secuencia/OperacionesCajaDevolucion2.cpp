// A paid ticket brought back in part: F8, the ticket chosen, Alt+D; the
// seller takes out with Supr the lines the customer keeps and types over a
// line the units that come back (now and then more than were sold first,
// or a positive figure, which the till refuses), then gives the money back
// with F5. What the screen, the stored return and the stock hold is read
// against what the check typed, and the return is paid and recorded as the
// till's other tickets are, so that the session's count and closing follow.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Albaranes.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmConsultaTickets.h"
#include "secuencia/Lectura.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

using quintavo::PosAb;
using namespace caja;

// Article and units in hundredths, as the check says a ticket holds them.
using Unidades = std::map<QString, qint64>;

qint64 centesimas(double unidades) { return std::llround(unidades * 100); }

double cifra(const QString &texto) { return QString(texto).remove(u'.').replace(u',', u'.').trimmed().toDouble(); }

QString comoLista(const Unidades &u)
{
    QStringList t;
    for (const auto &[articulo, c] : u)
        t << QStringLiteral("%1 × %2").arg(comoEnLaCaja(c), articulo);
    return t.isEmpty() ? QStringLiteral("nada") : t.join(QStringLiteral(", "));
}

Unidades enPantalla(PosAb *p)
{
    Unidades u;
    const ui::FlexGrid *g = p->POSREJA();
    for (int f = 2; f < g->Rows(); ++f)
        u[g->TextMatrix(f, PosAb::ColArticulo).trimmed()] += centesimas(cifra(g->TextMatrix(f, PosAb::ColCantidad)));
    return u;
}

// A line the check can split: whole units, none off, sold at the till's
// price of the article in whole cents (no promotion's price of more
// decimals, none typed over), so that what some units give back is exact.
bool divisible(const FilaAnotada &f)
{
    const qint64 u = centesimas(f.unidades);
    return u >= 200 && u % 100 == 0 && f.descuento == 0 && f.importe == Maestros::PrecioCaja(f.articulo) * (u / 100);
}

// A paid ticket of the till, sold in the year it works in, to its own
// customer (no invoice), whose lines are one an article, and nothing of
// it given back yet; one with more than a line, or a line the check can
// split.
struct Devolvible {
    double numero = 0;
    TicketAnotado anotado;
};

std::vector<Devolvible> devolvibles(const QString &ejercicio)
{
    std::vector<double> numeros;
    if (Abierta(data::BaseAlbaranes))
        Filas(data::BaseAlbaranes,
              QStringLiteral("SELECT ALBARANNumero FROM AlbaranesTabla WHERE ALBARANCodigoCaja = ? AND %1 = 1 AND "
                             "ALBARANTotal > 0 ORDER BY ALBARANNumero")
                  .arg(data::CampoEstadoTicket),
              [&](dao::Recordset &r) { numeros.push_back(Numero(r.value(0))); }, {kCaja});
    std::vector<Devolvible> v;
    for (const double n : numeros) {
        const auto t = ticketAnotado(ejercicio, serieDeLaCaja(), n);
        if (!t || t->facturado || t->pendiente)
            continue;
        std::map<QString, qint64> vendido;
        for (const FilaAnotada &f : t->filas)
            if (f.unidades > 0)
                vendido[f.articulo] += centesimas(f.unidades);
        if (quedaPorDevolver(ejercicio, serieDeLaCaja(), n) != vendido)
            continue;
        std::set<QString> articulos;
        bool repetido = false, partible = false;
        int lineas = 0;
        for (const FilaAnotada &f : t->filas) {
            if (f.unidades <= 0)
                continue;
            ++lineas;
            repetido |= !articulos.insert(f.articulo).second;
            partible |= divisible(f);
        }
        if (!repetido && (lineas >= 2 || partible))
            v.push_back({n, *t});
    }
    return v;
}

// Each stored line of a ticket of the till's series: article and units.
Unidades guardadas(double numero)
{
    Unidades u;
    if (Abierta(data::BaseAlbaranes))
        Filas(data::BaseAlbaranes,
              QStringLiteral("SELECT ALBARAN2CodArticulo, ALBARAN2Cantidad FROM ALBARANESLineas WHERE ALBARAN2Canal = ? "
                             "AND ALBARAN2Numero = ?"),
              [&](dao::Recordset &r) { u[Texto(r.value(0)).trimmed()] += centesimas(Numero(r.value(1))); },
              {serieDeLaCaja(), numero});
    return u;
}

std::set<double> ticketsDeLaSerie()
{
    std::set<double> v;
    if (Abierta(data::BaseAlbaranes))
        Filas(data::BaseAlbaranes,
              QStringLiteral("SELECT ALBARANNumero FROM AlbaranesTabla WHERE ALBARANCodigoCaja = ? AND ALBARANCanal = ?"),
              [&](dao::Recordset &r) { v.insert(Numero(r.value(0))); }, {kCaja, serieDeLaCaja()});
    return v;
}

std::map<QString, qint64> existencias()
{
    std::map<QString, qint64> v;
    if (Abierta(data::BaseArticulos))
        Filas(data::BaseArticulos,
              QStringLiteral("SELECT ArtCodigo, Stock FROM ArticulosTabla WHERE COALESCE(TipoEsServicio, 0) = 0"),
              [&](dao::Recordset &r) { v[Texto(r.value(0)).trimmed()] = centesimas(Numero(r.value(1))); });
    return v;
}

// F8, the ticket chosen in the enquiry, Alt+D. Whether its return came up.
bool altD(Contexto &c, Venta &v, double numero)
{
    bool listado = false;
    QObject espera;
    enLaVentana<quintavo::frmConsultaTickets>(c, &espera, [numero, &listado](quintavo::frmConsultaTickets *d) {
        ui::FlexGrid *g = d->G();
        for (int f = 1; f < g->Rows(); ++f)
            if (qint64(g->TextMatrix(f, 0).toDouble()) == qint64(numero)) {
                g->Select(f, 0);
                listado = true;
            }
        if (listado)
            QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
        if (d->isVisible())
            d->reject();
    });
    const int antes = v.Pantalla()->POSREJA()->Rows();
    tecla(v.Pantalla(), Qt::Key_F8);
    v.activa();
    return listado && v.Pantalla()->POSREJA()->Rows() > antes;
}

Resultado devuelveParte(Contexto &c)
{
    // A return on a day the till stores nothing of is the year-end's business.
    if (ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    const QString ejercicio = ejercicioDeLaCaja(c);
    const std::vector<Devolvible> hay = enElEjercicioDeLaCaja(c, [&] { return devolvibles(ejercicio); });
    if (hay.empty())
        return Resultado::Nada;
    std::vector<double> numeros;
    for (const Devolvible &d : hay)
        numeros.push_back(d.numero);
    const double numero = c.Uno(QStringLiteral("ticket en parte"), numeros);
    const TicketAnotado vendido = std::find_if(hay.begin(), hay.end(), [&](const Devolvible &d) {
                                      return d.numero == numero;
                                  })->anotado;

    // What each line gives back, drawn: whole, left out, or some units of it;
    // at least one line stays and the ticket never comes back whole.
    struct Vuelta {
        FilaAnotada fila;
        QString como;
        qint64 unidades = 0; // hundredths given back
    };
    std::vector<Vuelta> vueltas;
    for (const FilaAnotada &f : vendido.filas)
        if (f.unidades > 0)
            vueltas.push_back({f, {}, 0});
    const int conservada = c.Entre(QStringLiteral("línea que se devuelve seguro"), 0, int(vueltas.size()) - 1);
    bool entero = true;
    for (size_t i = 0; i < vueltas.size(); ++i) {
        Vuelta &x = vueltas[i];
        QStringList formas{QStringLiteral("entera")};
        if (divisible(x.fila))
            formas << QStringLiteral("en parte");
        if (int(i) != conservada)
            formas << QStringLiteral("quitada");
        x.como = c.Uno(QStringLiteral("la línea de ") + x.fila.articulo, formas);
        const qint64 vendidas = centesimas(x.fila.unidades);
        if (x.como == QLatin1String("en parte"))
            x.unidades = 100 * c.Entre(QStringLiteral("unidades devueltas de ") + x.fila.articulo, 1, int(vendidas / 100) - 1);
        else if (x.como == QLatin1String("entera"))
            x.unidades = vendidas;
        entero &= x.unidades == vendidas;
    }
    if (entero) {
        // All of it whole: the last line that can be split, or left out, is.
        for (auto x = vueltas.rbegin(); x != vueltas.rend() && entero; ++x) {
            if (divisible(x->fila)) {
                x->como = QStringLiteral("en parte");
                x->unidades = centesimas(x->fila.unidades) - 100;
                entero = false;
            } else if (int(vueltas.rend() - x - 1) != conservada) {
                x->como = QStringLiteral("quitada");
                x->unidades = 0;
                entero = false;
            }
        }
    }
    // Over a line, more than it sold, or a figure not negative: refused.
    const bool deMas = c.Moneda(QStringLiteral("teclea de más"), 25);
    const bool positiva = deMas && c.Moneda(QStringLiteral("en positivo"), 40);
    const bool tarjeta = vendido.forma == QLatin1String("0006") && !c.Moneda(QStringLiteral("devuelta en efectivo"), 30);

    QStringList dicho;
    for (const Vuelta &x : vueltas)
        dicho << QStringLiteral("%1 %2%3").arg(x.fila.articulo, x.como,
                                               x.como == QLatin1String("en parte")
                                                   ? QStringLiteral(" (%1)").arg(comoEnLaCaja(x.unidades))
                                                   : QString());
    c.Cuenta(QStringLiteral("F8: el ticket %1, Alt+D; %2").arg(qint64(numero)).arg(dicho.join(QStringLiteral(", "))));

    return EnLaVenta(c, [&](Venta &v) {
        const auto enElAnio = [&](auto &&lee) { return enElEjercicio(ejercicio, lee); };
        const std::set<double> antes = enElAnio(ticketsDeLaSerie);
        const std::map<QString, qint64> stockAntes = enElAnio(existencias);
        if (!altD(c, v, numero)) {
            c.Falla(QStringLiteral("caja-devolucion-parcial"),
                    QStringLiteral("F8 y Alt+D no ponen en pantalla la devolución del ticket %1, cobrado").arg(qint64(numero)));
            return;
        }
        v.DaVuelta(numero);
        PosAb *p = v.Pantalla();
        Unidades debe;
        for (const Vuelta &x : vueltas)
            debe[x.fila.articulo] = -centesimas(x.fila.unidades);
        const auto pantallaBien = [&](const QString &cuando) {
            const Unidades hay = enPantalla(p);
            if (hay == debe)
                return true;
            c.Falla(QStringLiteral("caja-devolucion-parcial"),
                    QStringLiteral("%1, la devolución del ticket %2 tiene %3; debe tener %4")
                        .arg(cuando, QString::number(qint64(numero)), comoLista(hay), comoLista(debe)));
            return false;
        };
        if (!pantallaBien(QStringLiteral("Con Alt+D")))
            return;
        bool tecleadoDeMas = false;
        for (const Vuelta &x : vueltas) {
            const QString &articulo = x.fila.articulo;
            if (x.como == QLatin1String("entera"))
                continue;
            const int fila = FilaDelArticulo(p, articulo);
            if (!v.vaA(fila, x.como == QLatin1String("quitada") ? PosAb::ColArticulo : PosAb::ColCantidad)) {
                c.Falla(QStringLiteral("caja-devolucion-parcial"),
                        QStringLiteral("Las flechas no llevan a la línea de %1 de la devolución").arg(articulo));
                return;
            }
            if (x.como == QLatin1String("quitada")) {
                c.usuario.Responde(QStringLiteral("eliminar la linea actual"), ui::vbYes);
                tecla(p, Qt::Key_Delete);
                debe.erase(articulo);
                if (!pantallaBien(QStringLiteral("Quitada con Supr la línea de ") + articulo))
                    return;
                continue;
            }
            if (deMas && !tecleadoDeMas) {
                tecleadoDeMas = true;
                const qint64 vendidas = centesimas(x.fila.unidades) / 100;
                const QString tecleada = positiva ? QString::number(vendidas - 1) : QString::number(-(vendidas + 1));
                c.Cuenta(QStringLiteral("en la línea de %1 teclea %2").arg(articulo, tecleada));
                const qsizetype vistos = c.usuario.Vistos().size();
                c.usuario.Responde(QStringLiteral("se devuelve con una cantidad negativa"), ui::vbOK);
                teclea(p, tecleada);
                bool avisado = false;
                for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
                    avisado |= c.usuario.Vistos()[i].contains(QStringLiteral("se devuelve con una cantidad negativa"));
                if (!avisado)
                    c.Falla(QStringLiteral("caja-devolucion-parcial"),
                            QStringLiteral("Tecleado %1 en la línea de %2 (vendió %3), la caja no lo rehúsa")
                                .arg(tecleada, articulo, QString::number(vendidas)));
                if (!pantallaBien(QStringLiteral("Tecleado ") + tecleada + QStringLiteral(" en la línea de ") + articulo))
                    return;
                v.vaA(FilaDelArticulo(p, articulo), PosAb::ColCantidad);
            }
            const QString tecleada = QString::number(-x.unidades / 100);
            teclea(p, tecleada);
            debe[articulo] = -x.unidades;
            if (!pantallaBien(QStringLiteral("Tecleado ") + tecleada + QStringLiteral(" en la línea de ") + articulo))
                return;
        }
        // What each line gives back, by the check's record of the sale: all
        // it collected, or its exact share.
        qint64 total = 0;
        for (const Vuelta &x : vueltas) {
            if (x.unidades == 0)
                continue;
            const qint64 vendidas = centesimas(x.fila.unidades);
            const qint64 vuelve = x.unidades == vendidas ? -x.fila.importe : -x.fila.importe / (vendidas / 100) * (x.unidades / 100);
            v.Importe(x.fila.articulo, -double(x.unidades) / 100, vuelve);
            total += vuelve;
        }
        c.Cuenta(QStringLiteral("%1: se devuelven %2, %3")
                     .arg(p->FLABEL10()->text(), comoLista(debe), tarjeta ? QStringLiteral("a la tarjeta")
                                                                          : QStringLiteral("en efectivo")));
        if (!v.Cobra(tarjeta)) {
            c.Falla(QStringLiteral("caja-devolucion-parcial"),
                    QStringLiteral("F5 no abre el cobro de la devolución del ticket %1").arg(qint64(numero)));
            return;
        }
        QStringList mal;
        std::vector<double> nuevos;
        for (const double n : enElAnio(ticketsDeLaSerie))
            if (!antes.count(n))
                nuevos.push_back(n);
        if (nuevos.size() != 1) {
            mal << QStringLiteral("se guardan %1 tickets").arg(nuevos.size());
        } else if (const Unidades g = enElAnio([&] { return guardadas(nuevos.front()); }); g != debe) {
            mal << QStringLiteral("el ticket %1 guarda %2").arg(qint64(nuevos.front())).arg(comoLista(g));
        }
        // Only what comes back goes into stock.
        std::map<QString, qint64> stockDebe = stockAntes;
        for (const auto &[articulo, unidades] : debe)
            if (stockDebe.count(articulo))
                stockDebe[articulo] -= unidades;
        const std::map<QString, qint64> stockTras = enElAnio(existencias);
        for (const auto &[articulo, unidades] : stockDebe) {
            const auto s = stockTras.find(articulo);
            const qint64 tiene = s == stockTras.end() ? 0 : s->second;
            if (tiene != unidades)
                mal << QStringLiteral("%1 queda con %2 de stock, no %3")
                           .arg(articulo, comoEnLaCaja(tiene), comoEnLaCaja(unidades));
        }
        if (!mal.isEmpty())
            c.Falla(QStringLiteral("caja-devolucion-parcial"),
                    QStringLiteral("Devueltos del ticket %1 %2 (%3): %4")
                        .arg(QString::number(qint64(numero)), comoLista(debe), comoEnLaCaja(total),
                             mal.join(QStringLiteral("; "))));
        c.Camino(QStringLiteral("devolución de parte de un ticket"));
    });
}

} // namespace

void AnadeCajaDevolucion2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: devuelve parte de un ticket"), 1, devuelveParte});
}

} // namespace torvex::secuencia
