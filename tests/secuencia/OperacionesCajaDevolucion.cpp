// A ticket invoiced and then brought back whole: the seller types a ticket
// and invoices it with F12 (to a named customer, or to the till's own), or
// sells it and closes the session; the customer returns it (F8, Alt+D, the
// money given back as it was paid). The ticket, its invoice and receipts
// must stay exactly as they were; the return is a ticket of its own,
// credited to the named customer's invoice (its reference that invoice, by
// the check's own record) or to the till's customer with none; it gives
// back what the check says the ticket collected, and the goods come back
// into stock. And the till's stock warning, switched on in its card.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/companias/RecibosCartera.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/cajas/Cajas.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmAvisoStock.h"
#include "secuencia/Documentos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Existencias.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace torvex::secuencia {

namespace {

using namespace caja;

// A stored ticket of the till as the rule reads it.
struct TicketDeLaCaja {
    QString cliente, referencia;
    qint64 total = 0;
    int estado = 0;
};
using ClaveTicket = std::pair<QString, double>; // series, number

std::map<ClaveTicket, TicketDeLaCaja> ticketsDeLaCajaGuardados()
{
    std::map<ClaveTicket, TicketDeLaCaja> v;
    if (!Abierta(data::BaseAlbaranes))
        return v;
    Filas(data::BaseAlbaranes,
          QStringLiteral("SELECT UPPER(TRIM(ALBARANCanal)), ALBARANNumero, ALBARANNumcli, ALBARANTotal, "
                         "ALBARANNumerosudocu, %1 FROM AlbaranesTabla WHERE ALBARANCodigoCaja = ?")
              .arg(data::CampoEstadoTicket),
          [&](dao::Recordset &r) {
              v[{Texto(r.value(0)), Numero(r.value(1))}] = {Texto(r.value(2)).trimmed(), Texto(r.value(4)).trimmed(),
                                                            Centimos(Numero(r.value(3))),
                                                            int(std::lround(Numero(r.value(5))))};
          },
          {kCaja});
    return v;
}

// Whatever a ticket and its invoice keep: the ticket's row and lines, the
// invoice's row and lines, its receipts.
QByteArray huellaDeLoFacturado(const ClaveTicket &ticket, const QString &serie, double factura)
{
    QByteArray h;
    if (Abierta(data::BaseAlbaranes)) {
        data::BaseAlbaranes->AppendRows(
            h, QStringLiteral("SELECT * FROM AlbaranesTabla WHERE UPPER(TRIM(ALBARANCanal)) = ? AND ALBARANNumero = ?"),
            {ticket.first, ticket.second});
        data::BaseAlbaranes->AppendRows(h,
                                        QStringLiteral("SELECT * FROM ALBARANESLineas WHERE UPPER(TRIM(ALBARAN2Canal)) = ? "
                                                       "AND ALBARAN2Numero = ? ORDER BY rowid"),
                                        {ticket.first, ticket.second});
    }
    if (Abierta(data::BaseFacturas)) {
        data::BaseFacturas->AppendRows(
            h, QStringLiteral("SELECT * FROM FacturaTabla WHERE UPPER(TRIM(FACTURACanal)) = ? AND FACTURANumero = ?"),
            {serie, factura});
        data::BaseFacturas->AppendRows(h,
                                       QStringLiteral("SELECT * FROM FACTURASLineas WHERE UPPER(TRIM(FACTURAS2Canal)) = ? "
                                                      "AND FACTURAS2Numero = ? ORDER BY rowid"),
                                       {serie, factura});
    }
    if (Abierta(data::BaseRecibosCartera))
        data::BaseRecibosCartera->AppendRows(
            h,
            QStringLiteral("SELECT * FROM ACUCARTERATABLA WHERE UPPER(TRIM(ACUCARTERACANAL)) = ? AND ACUCARTERAFACTURA = ? "
                           "AND (ACUCARTERALADO IS NULL OR ACUCARTERALADO <> 'C') ORDER BY rowid"),
            {serie, factura});
    return h;
}

// Each article's stock; a service keeps none.
std::map<QString, double> existencias()
{
    std::map<QString, double> v;
    if (Abierta(data::BaseArticulos))
        Filas(data::BaseArticulos,
              QStringLiteral("SELECT ArtCodigo, Stock FROM ArticulosTabla WHERE COALESCE(TipoEsServicio, 0) = 0"),
              [&](dao::Recordset &r) { v[Texto(r.value(0)).trimmed()] = Numero(r.value(1)); });
    return v;
}

// The invoice the check carried a ticket's rows into: its series and number.
std::optional<std::pair<QString, double>> facturaDelRegistro(const QString &ejercicio, const ClaveTicket &ticket)
{
    for (const auto &[clave, filas] : RegistroDeOrigenes()) {
        const auto &[anio, tipo, serie, numero] = clave;
        if (anio != ejercicio || tipo != QLatin1String("FACT"))
            continue;
        for (const auto &f : filas)
            if (f && f->tipo == QLatin1String("ALBA") && f->serie.toUpper() == ticket.first && f->numero == ticket.second)
                return std::pair{serie.toUpper(), numero};
    }
    return std::nullopt;
}

// What the step handed on drew of its own is the step's, so that the step
// written out makes it again; what the step fixed for it is its own already.
void anotaLasSuyas(Contexto &c, const Elecciones &fijadas, const Elecciones &hechas)
{
    const size_t propias = fijadas.size() - c.fijas.size();
    for (const auto &[que, valor] : hechas)
        if (std::none_of(fijadas.begin(), fijadas.begin() + propias, [&](const auto &f) { return f.first == que; }))
            c.Anota(que, valor);
}

Resultado devuelveUnFacturado(Contexto &c)
{
    QStringList sinRecargo;
    for (const QString &codigo : Maestros::Clientes()) {
        double regimen = 0;
        Filas(data::BaseClientes, QStringLiteral("SELECT CliIVA FROM ClientesTabla WHERE CliCodigo = ?"),
              [&](dao::Recordset &r) { regimen = Numero(r.value(0)); }, {codigo});
        // The till gives back no ticket whose invoice billed a surcharge.
        if (regimen != 1)
            sinRecargo << codigo;
    }
    // Invoiced by F12, or by the closing of its session (to the till's customer).
    const bool alCierre =
        c.UnoNuevo(QStringLiteral("facturado en"), {QStringLiteral("F12"), QStringLiteral("el cierre")}) ==
        QLatin1String("el cierre");
    const bool aNombre = !alCierre && !sinRecargo.isEmpty() && c.Moneda(QStringLiteral("a nombre de un cliente"), 60);
    const QString cliente = aNombre ? c.Uno(QStringLiteral("cliente"), sinRecargo) : QString();
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    const bool aLaTarjeta = tarjeta && !c.Moneda(QStringLiteral("devuelto en efectivo"), 30);

    const auto antes = enElEjercicioDeLaCaja(c, ticketsDeLaCajaGuardados);
    // F12 of a new ticket; the lines it draws may be named by the step's own list.
    Elecciones fijas{{QStringLiteral("de un ticket pendiente"), QStringLiteral("no")},
                     {QStringLiteral("de un ticket cobrado"), QStringLiteral("no")},
                     {QStringLiteral("a nombre de un cliente"), aNombre ? QStringLiteral("sí") : QStringLiteral("no")},
                     {QStringLiteral("con tarjeta"), tarjeta ? QStringLiteral("sí") : QStringLiteral("no")},
                     {QStringLiteral("y la oficina la borra"), QStringLiteral("no")}};
    if (aNombre)
        fijas.emplace_back(QStringLiteral("cliente"), cliente);
    fijas.insert(fijas.end(), c.fijas.begin(), c.fijas.end());
    Elecciones hechas;
    Resultado facturado = Resultado::Nada;
    if (!alCierre) {
        facturado = Tambien(c, QStringLiteral("caja: factura de un ticket"), fijas, &hechas);
        anotaLasSuyas(c, fijas, hechas);
    } else {
        Elecciones laVenta(c.fijas.begin(), c.fijas.end());
        facturado = Tambien(c, tarjeta ? QStringLiteral("caja: venta con tarjeta") : QStringLiteral("caja: venta"),
                            laVenta, &hechas);
        anotaLasSuyas(c, laVenta, hechas);
        Elecciones elCierre{{QStringLiteral("sin una cuenta del plan"), QStringLiteral("no")},
                            {QStringLiteral("cuadra"), QStringLiteral("sí")}};
        elCierre.insert(elCierre.end(), c.fijas.begin(), c.fijas.end());
        hechas.clear();
        if (facturado == Resultado::Hecho)
            Tambien(c, QStringLiteral("caja: cierre"), elCierre, &hechas);
        anotaLasSuyas(c, elCierre, hechas);
    }

    const QString ejercicio = ejercicioDeLaCaja(c);
    const auto despues = enElEjercicioDeLaCaja(c, ticketsDeLaCajaGuardados);
    std::optional<ClaveTicket> vendido;
    for (const auto &[k, t] : despues)
        if (!antes.count(k))
            vendido = k;
    const std::optional<TicketAnotado> anotado =
        vendido ? ticketAnotado(ejercicio, vendido->first, vendido->second) : std::nullopt;
    const auto factura = vendido ? facturaDelRegistro(ejercicio, *vendido) : std::nullopt;
    if (!anotado || !anotado->facturado || !factura) {
        c.Cuenta(QStringLiteral("no hay ticket facturado que devolver"));
        return facturado;
    }
    const bool conNombre = aNombre && cliente != clienteDeLaCaja();
    c.Camino(alCierre    ? QStringLiteral("devolución de un ticket facturado al cierre")
             : conNombre ? QStringLiteral("devolución de un ticket facturado a un cliente")
                         : QStringLiteral("devolución de un ticket facturado al cliente de la caja"));
    c.Cuenta(QStringLiteral("el cliente devuelve el ticket %1, de la factura %2/%3")
                 .arg(qint64(vendido->second))
                 .arg(factura->first)
                 .arg(qint64(factura->second)));

    const QByteArray huella =
        enElEjercicioDeLaCaja(c, [&] { return huellaDeLoFacturado(*vendido, factura->first, factura->second); });
    const std::map<QString, double> stockAntes = existencias();
    Elecciones laDevolucion{
        {QStringLiteral("de una venta con tarjeta"), tarjeta ? QStringLiteral("sí") : QStringLiteral("no")},
        {QStringLiteral("ticket"), QString::number(qint64(vendido->second))},
        {QStringLiteral("en efectivo"), aLaTarjeta ? QStringLiteral("no") : QStringLiteral("sí")}};
    laDevolucion.insert(laDevolucion.end(), c.fijas.begin(), c.fijas.end());
    hechas.clear();
    Tambien(c, QStringLiteral("caja: devuelve un ticket"), laDevolucion, &hechas);
    anotaLasSuyas(c, laDevolucion, hechas);

    QStringList mal;
    if (enElEjercicioDeLaCaja(c, [&] { return huellaDeLoFacturado(*vendido, factura->first, factura->second); }) != huella)
        mal << QStringLiteral("el ticket, su factura o sus recibos cambian");
    const auto tras = enElEjercicioDeLaCaja(c, ticketsDeLaCajaGuardados);
    std::vector<std::pair<ClaveTicket, TicketDeLaCaja>> nuevos;
    for (const auto &[k, t] : tras)
        if (!despues.count(k))
            nuevos.emplace_back(k, t);
    if (nuevos.size() != 1) {
        mal << QStringLiteral("se guardan %1 tickets de devolución").arg(nuevos.size());
    } else {
        const auto &[k, t] = nuevos.front();
        const QString debeCliente = conNombre ? cliente : clienteDeLaCaja();
        const QString debeReferencia =
            conNombre ? QStringLiteral("%1/%2").arg(factura->first).arg(qint64(factura->second)) : QString();
        if (t.total != -anotado->total)
            mal << QStringLiteral("la devolución %1 suma %2; el ticket cobró %3")
                       .arg(qint64(k.second))
                       .arg(comoEnLaCaja(t.total), comoEnLaCaja(anotado->total));
        if (t.cliente != debeCliente)
            mal << QStringLiteral("la devolución es de «%1», no de «%2»").arg(t.cliente, debeCliente);
        if (t.referencia.compare(debeReferencia, Qt::CaseInsensitive) != 0)
            mal << QStringLiteral("la devolución remite a «%1», no a «%2»").arg(t.referencia, debeReferencia);
        if (t.estado != 1)
            mal << QStringLiteral("la devolución queda en el estado %1, no cobrada").arg(t.estado);
        if (const auto suya = ticketAnotado(ejercicio, k.first, k.second); !suya || suya->facturado)
            mal << QStringLiteral("la comprobación no anota la devolución %1 por facturar").arg(qint64(k.second));
    }
    // Every unit sold comes back into stock.
    std::map<QString, double> debe = stockAntes;
    for (const FilaAnotada &f : anotado->filas)
        if (debe.count(f.articulo))
            debe[f.articulo] += f.unidades;
    const std::map<QString, double> stockTras = existencias();
    for (const auto &[articulo, unidades] : debe) {
        const auto s = stockTras.find(articulo);
        const double hay = s == stockTras.end() ? 0 : s->second;
        if (std::llround(hay * 100) != std::llround(unidades * 100))
            mal << QStringLiteral("%1 queda con %2 de stock, no %3")
                       .arg(articulo, QString::number(hay), QString::number(unidades));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("caja-devolucion-facturada"),
                QStringLiteral("El ticket %1 (total %2), facturado en %3/%4%5, devuelto: %6")
                    .arg(qint64(vendido->second))
                    .arg(comoEnLaCaja(anotado->total), factura->first)
                    .arg(qint64(factura->second))
                    .arg(conNombre ? QStringLiteral(" a ") + cliente : QString(), mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

// Tpv → Cajas, the till read, «Aviso de stock insuficiente» on the Varios
// page clicked to `avisa`, saved; whether the card then stores it so.
bool avisoEnLaFicha(Contexto &c, bool avisa)
{
    bool vista = false;
    test::CuandoAparezca<pos::Cajas>("Cajas", [&](pos::Cajas *w) {
        vista = true;
        EscribeCaja(w->Text1, Corto(kCaja));
        QTabBar *pestanas = w->SSTab1->tabBar();
        for (int i = 0; i < pestanas->count(); ++i)
            if (pestanas->tabText(i) == QLatin1String("Varios"))
                QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(i).center());
        if (w->Check2->isChecked() != avisa)
            QTest::mouseClick(w->Check2, Qt::LeftButton, {}, QPoint(6, w->Check2->height() / 2));
        c.usuario.Responde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        if (w->isVisible())
            w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("Cajas");
    c.escritorio.Recoge();
    const auto f = data::LeeCaja(kCaja);
    const QString guardado = f ? f->value(QStringLiteral("CAJASAVISASTOCK")).toString().trimmed() : QString();
    const bool bien = vista && (guardado.isEmpty() ? QStringLiteral("0") : guardado) == (avisa ? QLatin1String("1") : QLatin1String("0"));
    if (!bien)
        c.Falla(QStringLiteral("caja-aviso-stock"),
                vista ? QStringLiteral("«Aviso de stock insuficiente» %1 en la ficha de la caja, grabada, guarda «%2»")
                            .arg(avisa ? QStringLiteral("marcado") : QStringLiteral("desmarcado"), guardado)
                      : QStringLiteral("Tpv → Cajas no abre la ficha de las cajas"));
    return bien;
}

// The units of an article the check's own stock keeps, over every
// warehouse, in the latest year.
double stockPropio(const QString &articulo)
{
    const Libro libro = LeeLibro();
    const Modelo modelo(libro);
    double stock = 0;
    if (!modelo.Anos().empty())
        for (const auto &[k, v] : modelo.Anos().back().cierre)
            if (k.first.compare(articulo, Qt::CaseInsensitive) == 0)
                stock += v;
    return stock;
}

double cifraDelAviso(const QString &t)
{
    QString x = t.trimmed();
    x.replace(u',', u'.');
    return x.toDouble();
}

// The till's card set to warn, an article sold at the till beyond the
// units left above its minimum (no step types a minimum: none), or within
// them: the warning shown only beyond, with the check's own figures, and
// the line kept as typed either way; the ticket paid, the card set back.
Resultado avisoDeStock(Contexto &c)
{
    QStringList articulos;
    for (const QString &a : Maestros::Articulos()) {
        double servicio = 0;
        Filas(data::BaseArticulos, QStringLiteral("SELECT TipoEsServicio FROM ArticulosTabla WHERE ArtCodigo = ?"),
              [&](dao::Recordset &r) { servicio = Numero(r.value(0)); }, {a});
        if (servicio == 0)
            articulos << a;
    }
    if (articulos.isEmpty())
        return Resultado::Nada;
    const QString articulo = c.Uno(QStringLiteral("artículo del aviso"), articulos);
    const double stock = stockPropio(articulo);
    const double disponible = std::max(0.0, stock);
    const qint64 enteras = qint64(std::floor(disponible + 1e-9));
    const bool deMas = enteras < 1 || c.Moneda(QStringLiteral("más de lo que hay"), 70);
    const qint64 unidades = deMas ? enteras + c.Entre(QStringLiteral("de más"), 1, 3)
                                  : c.Entre(QStringLiteral("dentro de lo que hay"), 1, int(std::min<qint64>(enteras, 5)));
    c.Cuenta(QStringLiteral("la caja avisa del stock; %1 × %2, con %3 en stock")
                 .arg(QString::number(unidades), articulo, QString::number(stock)));
    if (!avisoEnLaFicha(c, true))
        return Resultado::Hecho;
    c.Camino(deMas ? QStringLiteral("aviso de stock en la caja") : QStringLiteral("venta dentro del stock con aviso en la caja"));
    QStringList mal;
    bool avisado = false;
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        QObject espera;
        enLaVentana<quintavo::frmAvisoStock>(c, &espera, [&](quintavo::frmAvisoStock *w) {
            avisado = true;
            auto *g = w->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
            const std::pair<const char *, double> debe[] = {{"Stock actual", stock},
                                                            {"Stock mínimo", 0},
                                                            {"Stock disponible", disponible},
                                                            {"Cantidad solicitada", double(unidades)},
                                                            {"Stock sobrepasado", std::abs(double(unidades) - disponible)}};
            for (int f = 0; f < 5; ++f) {
                const QString nombre = g ? g->TextMatrix(f, 0) : QString();
                const QString cifra = g ? g->TextMatrix(f, 1) : QString();
                if (nombre != QString::fromUtf8(debe[f].first) ||
                    std::llround(cifraDelAviso(cifra) * 100) != std::llround(debe[f].second * 100))
                    mal << QStringLiteral("el aviso da «%1» %2, y es «%3» %4")
                               .arg(nombre, cifra, QString::fromUtf8(debe[f].first), QString::number(debe[f].second));
            }
            if (auto *salir = w->findChild<QPushButton *>(QStringLiteral("Label22")))
                QTest::mouseClick(salir, Qt::LeftButton);
        });
        teclea(v.Pantalla(), QString::number(articulo.toLongLong()));
        teclea(v.Pantalla(), QString::number(unidades));
        v.activa();
        const int fila = FilaDelArticulo(v.Pantalla(), articulo);
        const QString tecleadas = fila ? v.Pantalla()->POSREJA()->TextMatrix(fila, quintavo::PosAb::ColCantidad) : QString();
        if (v.lineasEnPantalla() != 1 || std::llround(cifraDelAviso(tecleadas) * 100) != unidades * 100)
            mal << QStringLiteral("tras el aviso el ticket tiene %1 líneas, la suya con «%2»")
                       .arg(v.lineasEnPantalla())
                       .arg(tecleadas);
        if (v.lineasEnPantalla() > 0)
            v.Cobra(false);
    });
    if (avisado != deMas)
        mal << (deMas ? QStringLiteral("no avisa") : QStringLiteral("avisa sin pasar del stock"));
    c.Cuenta(avisado ? QStringLiteral("avisa; sale y sigue") : QStringLiteral("no avisa"));
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("caja-aviso-stock"),
                QStringLiteral("%1 × %2 en la caja que avisa, con %3 en stock: %4")
                    .arg(QString::number(unidades), articulo, QString::number(stock), mal.join(QStringLiteral("; "))));
    avisoEnLaFicha(c, false);
    // The card was saved twice whatever the till then did (a session of
    // another year refuses the sale): a step that changed the books.
    return r == Resultado::Rechazado ? Resultado::Hecho : r;
}

} // namespace

void AnadeCajaDevolucion(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: devuelve un ticket facturado"), 1, devuelveUnFacturado});
    ops.push_back({QStringLiteral("caja: aviso de stock"), 1, avisoDeStock});
}

} // namespace torvex::secuencia
