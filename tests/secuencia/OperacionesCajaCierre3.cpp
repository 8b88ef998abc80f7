// The till's customer given a maximum per invoice, and the closing over it:
// the seller sells two or three tickets in cash (one now and then by card),
// then the office opens the customer's card (Archivo → Clientes), ticks
// «Agrupar albaranes» (or, seldom, leaves it off) and types in Adicionales
// the most one invoice may total, drawn against what the session's tickets
// came to: the largest exactly, a cent short of two together, all of them
// together, or none (0). Then the closing: a sum past the maximum starts the
// customer's next invoice, one equal to it stays in; what it invoices is
// held to the check's own record by the till's invoice rules, and no ticket
// may be refused. The maximum is taken off the card again afterwards.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "masters/clientes/Clientes.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "secuencia/Escritorio.h"
#include "secuencia/FichaYFactura.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace torvex::secuencia {

namespace {

using namespace caja;

// An amount as the card's box takes it typed: "25,37" (it takes no sign).
QString tecleado(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// What the card stores: its maximum in cents and whether it groups.
std::optional<std::pair<qint64, QString>> guardado(const QString &cliente)
{
    std::optional<std::pair<qint64, QString>> g;
    Filas(data::BaseClientes,
          QStringLiteral("SELECT CliMaximoFactura, AgruparAlbaranes FROM ClientesTabla WHERE CliCodigo = ?"),
          [&](dao::Recordset &r) { g = std::pair{Centimos(Numero(r.value(0))), Texto(r.value(1)).trimmed()}; },
          {cliente});
    return g;
}

// Archivo → Clientes: the customer's code typed, «Agrupar albaranes» on
// the Adicionales tab ticked or not with the space bar, the maximum typed
// in its box, Alt+G. The card must store what was typed (ficha-maximo-factura);
// the check's record follows what was typed once it is stored.
bool grabaLaFicha(Contexto &c, const QString &cliente, bool agrupa, qint64 maximo)
{
    const QString texto = tecleado(maximo);
    c.Cuenta(QStringLiteral("la ficha del cliente %1: %2, máximo por factura «%3»")
                 .arg(cliente, agrupa ? QStringLiteral("agrupa albaranes") : QStringLiteral("no agrupa albaranes"),
                      texto));
    const bool grabado = TecleaLaFichaDelCliente(c, cliente, [&](masters::Clientes *w) {
        if (w->Caja(QStringLiteral("Text49"))->text().trimmed() != cliente) {
            c.Cuenta(QStringLiteral("la ficha no carga el cliente"));
            return false;
        }
        for (int i = 0; i < w->SSTab1()->count(); ++i)
            if (w->SSTab1()->tabText(i).contains(QStringLiteral("Adicionales")))
                w->SSTab1()->setCurrentIndex(i);
        auto *agrupar = w->findChild<QCheckBox *>(QStringLiteral("Check3"));
        if (agrupar && agrupar->isChecked() != agrupa) {
            agrupar->setFocus();
            QTest::keyClick(agrupar, Qt::Key_Space);
        }
        EscribeCaja(*w, "TextMaxFactura", texto);
        QApplication::processEvents();
        return true;
    });
    if (!grabado) {
        c.Cuenta(QStringLiteral("la ficha no se graba"));
        return false;
    }
    const auto g = guardado(cliente);
    const QString agrupaTecleado = agrupa ? QStringLiteral("1") : QStringLiteral("0");
    if (!g || g->first != maximo || g->second != agrupaTecleado)
        c.Falla(QStringLiteral("ficha-maximo-factura"),
                QStringLiteral("La ficha del cliente %1, tecleado el máximo «%2» y %3 «Agrupar albaranes», guarda %4")
                    .arg(cliente, texto, agrupa ? QStringLiteral("marcado") : QStringLiteral("sin marcar"),
                         g ? QStringLiteral("el máximo %1 y agrupar «%2»").arg(comoEnLaCaja(g->first), g->second)
                           : QStringLiteral("nada")));
    fichaGrabada(cliente, {agrupa, maximo});
    return true;
}

// A ticket's rows that some invoice holds, as the till stores them.
int filasFacturadas(double sesion, double ticket)
{
    int n = 0;
    Filas(data::BaseAlbaranes,
          QStringLiteral("SELECT COUNT(*) FROM ALBARANESLineas l JOIN AlbaranesTabla a ON l.ALBARAN2Numero = "
                         "a.ALBARANNumero AND l.ALBARAN2Canal = a.ALBARANCanal WHERE a.ALBARANCodigoCaja = ? AND "
                         "a.ALBARANNumeroAperturaCierre = ? AND a.ALBARANNumero = ? AND l.ALBARAN2DocuVa IS NOT NULL "
                         "AND l.ALBARAN2DocuVa <> 0"),
          [&](dao::Recordset &r) { n = int(Numero(r.value(0))); }, {kCaja, sesion, ticket});
    return n;
}

Resultado maximoYCierre(Contexto &c)
{
    const QString cliente = clienteDeLaCaja();
    if (cliente.isEmpty())
        return Resultado::Nada;
    const int n = c.Entre(QStringLiteral("tickets"), 2, 3);
    std::vector<qint64> totales;
    bool hecho = false;
    for (int i = 1; i <= n; ++i) {
        const auto antes = totalesPorFacturar(c);
        const bool tarjeta = i > 1 && c.Moneda(QStringLiteral("con tarjeta %1").arg(i), 15);
        const Elecciones e{{QStringLiteral("líneas"), QStringLiteral("1")},
                           {QStringLiteral("artículo"), c.Uno(QStringLiteral("artículo %1").arg(i), Maestros::Articulos())},
                           {QStringLiteral("cantidad"), QString::number(c.Entre(QStringLiteral("cantidad %1").arg(i), 1, 3))},
                           {QStringLiteral("con descuento"), QStringLiteral("no")},
                           {QStringLiteral("paga justo"), QStringLiteral("sí")}};
        if (Tambien(c, tarjeta ? QStringLiteral("caja: venta con tarjeta") : QStringLiteral("caja: venta"), e) !=
            Resultado::Hecho)
            return hecho ? Resultado::Hecho : Resultado::Rechazado;
        hecho = true;
        for (const auto &[numero, total] : totalesPorFacturar(c))
            if (std::none_of(antes.begin(), antes.end(), [&](const auto &a) { return a.first == numero; }))
                totales.push_back(total);
    }
    if (totales.size() < 2)
        return Resultado::Hecho;
    // A cent under the largest leaves that ticket out of every invoice: the
    // closing refuses it, and it stays uninvoiced in the closed session.
    qint64 mayor = 0, todos = 0;
    for (const auto &[numero, total] : totalesPorFacturar(c)) {
        mayor = std::max(mayor, total);
        todos += total;
    }
    const QString como = c.Uno(QStringLiteral("máximo"),
                               {QStringLiteral("el del mayor"), QStringLiteral("un céntimo menos que dos"),
                                QStringLiteral("el de todos"), QStringLiteral("ninguno"),
                                QStringLiteral("un céntimo menos que el mayor")});
    qint64 maximo = 0;
    if (como == QStringLiteral("el del mayor"))
        maximo = mayor;
    else if (como == QStringLiteral("un céntimo menos que el mayor"))
        maximo = std::max<qint64>(mayor - 1, 1);
    else if (como == QStringLiteral("un céntimo menos que dos"))
        maximo = std::max(mayor, totales[0] + totales[1] - 1);
    else if (como == QStringLiteral("el de todos"))
        maximo = std::max(mayor, todos); // a return among them lowers the sum
    const bool agrupa = !c.MonedaAparte(QStringLiteral("sin agrupar albaranes"), 10);
    if (!grabaLaFicha(c, cliente, agrupa, maximo))
        return Resultado::Hecho;

    const QString ejercicio = ejercicioDeLaCaja(c);
    const std::optional<double> sesion = enElEjercicio(ejercicio, [] { return pos::SesionCaja::SesionAbierta(kCaja); });
    const std::vector<double> rehusados = sesion ? rehusadosAlCierre(ejercicio, *sesion) : std::vector<double>{};
    if (maximo > 0 && agrupa)
        c.Camino(QStringLiteral("cierre de caja con un máximo por factura en la ficha del cliente"));
    Tambien(c, QStringLiteral("caja: cierre"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}});
    static const QRegularExpression rehusa(QStringLiteral("Albarán número: (\\d+) .*superior al máximo permitido"));
    QStringList dichos;
    for (const QString &v : c.usuario.Vistos())
        if (const QRegularExpressionMatch m = rehusa.match(v); m.hasMatch())
            dichos << m.captured(1);
    c.Cuenta(QStringLiteral("el cierre rehúsa por el máximo: %1")
                 .arg(dichos.isEmpty() ? QStringLiteral("ninguno") : dichos.join(QStringLiteral(", "))));
    // Left out, its rows stay free of any invoice, closed or not.
    QStringList facturados;
    for (const double t : rehusados)
        if (const int f = enElEjercicio(ejercicio, [&] { return filasFacturadas(*sesion, t); }); f > 0)
            facturados << QStringLiteral("%1 (%2 líneas)").arg(qint64(t)).arg(f);
    if (!facturados.isEmpty())
        c.Falla(QStringLiteral("caja-factura-maximo"),
                QStringLiteral("Los tickets %1, sobre el máximo de %2 por factura, quedan facturados")
                    .arg(facturados.join(QStringLiteral(", ")), comoEnLaCaja(maximo)));
    // Taken off again, so that no later closing meets a ticket over it.
    if (maximo > 0)
        grabaLaFicha(c, cliente, agrupa, 0);
    return Resultado::Hecho;
}

// An article's VAT class, as the office gave it.
int claseDeIva(const QString &articulo)
{
    int k = 0;
    Filas(data::BaseArticulos, QStringLiteral("SELECT TipoIVA FROM ArticulosTabla WHERE ArtCodigo = ?"),
          [&](dao::Recordset &x) { k = Texto(x.value(0)).toInt(); }, {articulo});
    return k;
}

// A printed figure as the paper gives it ("1.234,50", "21,00%"), in hundredths.
qint64 centesimas(QString t)
{
    t.remove(u'.').remove(u'%').remove(QChar(0x20AC));
    return std::llround(t.replace(u',', u'.').trimmed().toDouble() * 100);
}

// What one copy of a printed invoice says: each line's units, price, VAT
// and amount; each VAT rate's base and amount; the sums and the total.
struct FacturaEnPapel {
    std::multiset<std::tuple<qint64, qint64, qint64, qint64>> lineas; // units, price, VAT, amount (hundredths)
    std::map<qint64, std::pair<qint64, qint64>> iva;                  // rate: base, amount
    qint64 sumaBase = 0, sumaCuota = 0, total = 0;
};

// The copies on the paper, each from its «Factura nº» to the next.
std::vector<FacturaEnPapel> leeFacturas(const QByteArray &impreso)
{
    std::vector<FacturaEnPapel> v;
    enum { Cabecera, Lineas, Iva } donde = Cabecera;
    int rayas = 0;
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    for (const QByteArray &crudo : impreso.split('\n')) {
        const QString l = QString::fromLatin1(crudo).replace(QChar(0x80), QChar(0x20AC)).remove(u'\r').trimmed();
        if (l.startsWith(QStringLiteral("Factura nº"))) {
            v.emplace_back();
            donde = Cabecera;
            rayas = 0;
            continue;
        }
        if (v.empty())
            continue;
        FacturaEnPapel &f = v.back();
        if (l.startsWith(QStringLiteral("-----"))) {
            // The lines lie between the rules under their heading.
            if (donde == Lineas && ++rayas == 2)
                donde = Iva;
            continue;
        }
        const QStringList t = l.split(blancos, Qt::SkipEmptyParts);
        if (l.startsWith(QStringLiteral("Artículo"))) {
            donde = Lineas;
            continue;
        }
        // Right to left, with no discount typed: amount, VAT, price, units.
        if (donde == Lineas && t.size() >= 5)
            f.lineas.insert({centesimas(t[t.size() - 4]), centesimas(t[t.size() - 3]), centesimas(t[t.size() - 2]),
                             centesimas(t.last())});
        else if (donde == Iva && t.size() == 3 && t[0].endsWith(u'%'))
            f.iva[centesimas(t[0])] = {centesimas(t[1]), centesimas(t[2])};
        else if (donde == Iva && t.size() == 3 && t[0] == QStringLiteral("Suma")) {
            f.sumaBase = centesimas(t[1]);
            f.sumaCuota = centesimas(t[2]);
        } else if (donde == Iva && t.size() >= 2 && t[0] == QStringLiteral("TOTAL"))
            f.total = centesimas(t.last());
    }
    return v;
}

// F12's invoice printed from its window: a new ticket typed, F12, paid,
// «Facturar»; then «Nº de Copias» typed and «Imprimir», which prints it
// with the till's invoice model on the ticket printer. Each copy must give
// the check's own sale: each line its units, the till's price, its
// article's VAT rate and what it collected; a VAT row for each rate of
// those lines, whose base and amount add up to what they collected; the
// sums and the total, the ticket's (caja-factura-impresa).
Resultado facturaImpresa(Contexto &c)
{
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("de la factura impresa"));
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    const int copias = c.Entre(QStringLiteral("copias"), 1, 2);
    c.Cuenta(QStringLiteral("ticket de %1, F12 e imprime la factura, %2 copias").arg(describe(lineas)).arg(copias));
    QByteArray impreso;
    bool modelo = false;
    QString ejercicio, serie;
    double numero = 0;
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        for (const auto &[articulo, cantidad] : lineas) {
            teclea(v.Pantalla(), QString::number(articulo.toLongLong()));
            teclea(v.Pantalla(), cantidad);
        }
        if (v.lineasEnPantalla() != int(lineas.size()))
            return;
        ejercicio = sesion().EjercicioActivo.trimmed();
        serie = serieDeLaCaja();
        numero = v.Pantalla()->NTic()->text().toDouble();
        v.Factura(tarjeta, {}, [&](Terminal &t, quintavo::IMFACTERMINAL *f) {
            // The till's own model comes chosen.
            for (const auto &m : f->POP->Bands(QStringLiteral("MODELOSTICKET"))->ToolList())
                modelo = modelo || (m && m->Checked());
            const qsizetype antes = t.visto().size();
            if (ui::CommandBarTool *n = f->ActiveBar22->Tools(QStringLiteral("Copias")))
                n->setText(QString::number(copias));
            f->ActiveBar22_ToolClick(QStringLiteral("Imprimir"));
            // Fewer copies than asked are said by the rule.
            const bool todas = QTest::qWaitFor([&] { return leeFacturas(t.visto().mid(antes)).size() >= size_t(copias); }, 3000);
            QTest::qWait(todas ? 100 : 0);
            impreso = t.visto().mid(antes);
        });
    });
    const std::optional<TicketAnotado> vendido = numero > 0 ? ticketAnotado(ejercicio, serie, numero) : std::nullopt;
    if (!vendido || !vendido->facturado) {
        c.Cuenta(QStringLiteral("no se factura"));
        return r;
    }
    c.Camino(QStringLiteral("factura de un ticket impresa desde su ventana"));
    FacturaEnPapel debe;
    std::map<qint64, qint64> cobradoPorTipo;
    for (const FilaAnotada &f : vendido->filas) {
        const auto tasa = Maestros::TasaDe(QString::number(claseDeIva(f.articulo)));
        const qint64 tipo = tasa ? std::llround(tasa->tipo * 100) : 0;
        debe.lineas.insert({std::llround(f.unidades * 100), Maestros::PrecioCaja(f.articulo), tipo, f.importe});
        cobradoPorTipo[tipo] += f.importe;
    }
    const std::vector<FacturaEnPapel> papel = leeFacturas(impreso);
    QStringList totales;
    for (const FacturaEnPapel &p : papel)
        totales << comoEnLaCaja(p.total);
    c.Cuenta(QStringLiteral("sale impresa %1 veces, por %2").arg(papel.size()).arg(totales.join(QStringLiteral(" y "))));
    QStringList mal;
    if (!modelo)
        mal << QStringLiteral("la ventana no trae marcado el modelo de la caja");
    if (papel.size() != size_t(copias))
        mal << QStringLiteral("salen %1 copias").arg(papel.size());
    for (const FacturaEnPapel &p : papel) {
        QStringList suyo;
        if (p.lineas != debe.lineas)
            suyo << QStringLiteral("%1 líneas que no son las vendidas").arg(p.lineas.size());
        std::map<qint64, qint64> porTipo;
        for (const auto &[tipo, bc] : p.iva)
            porTipo[tipo] = bc.first + bc.second;
        if (porTipo != cobradoPorTipo)
            suyo << QStringLiteral("un I.V.A. por tipo que no suma lo cobrado a cada tipo");
        if (p.total != vendido->total || p.sumaBase + p.sumaCuota != vendido->total)
            suyo << QStringLiteral("total %1 (base %2 y cuota %3)")
                        .arg(comoEnLaCaja(p.total), comoEnLaCaja(p.sumaBase), comoEnLaCaja(p.sumaCuota));
        if (!suyo.isEmpty())
            mal << suyo.join(QStringLiteral(", "));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("caja-factura-impresa"),
                QStringLiteral("La factura de F12 del ticket %1 (%2, total %3), impresa en %4 copias: %5. Lo impreso: %6")
                    .arg(qint64(numero))
                    .arg(describe(lineas), comoEnLaCaja(vendido->total))
                    .arg(copias)
                    .arg(mal.join(QStringLiteral("; ")), QString::fromLatin1(impreso).simplified()));
    return r;
}

} // namespace

void AnadeCajaCierre3(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: máximo por factura y cierre"), 1, maximoYCierre});
    ops.push_back({QStringLiteral("caja: factura impresa de un ticket"), 1, facturaImpresa});
}

} // namespace torvex::secuencia
