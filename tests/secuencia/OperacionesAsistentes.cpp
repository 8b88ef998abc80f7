// The office's tools over many parties or months at once: the receipts'
// credit wizard given several customers (what it lists of theirs, the one
// entry it posts against the bank chosen and each receipt then settled,
// worked out here from the portfolio as it stood before the step and the
// company's own accounts), and an article's figures month by month on its
// card, summed here from the year's documents.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "masters/articulos/MANTART.h"
#include "masters/proveedores/Proveedores.h"
#include "secuencia/Cartera.h"
#include "secuencia/Documentos.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "session/empresa/Busquedas.h"
#include "support/VentanasDePrueba.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace torvex::secuencia {

namespace {

// A customer's receipt of the open year: its invoice's series and number,
// and its own number.
using Clave = ClaveDeRecibo;

// What the wizard lists of a customer's receipts: neither credited nor
// returned, something pending.
bool seLista(const ReciboDeVenta &r) { return !r.abonado && !r.impagado && r.pendiente > 0; }

QString nombreDe(const Clave &k)
{
    return QStringLiteral("el recibo %1 de la factura %2/%3").arg(std::get<2>(k), std::get<0>(k)).arg(std::get<1>(k));
}

// The accounts the company was made with: each customer's, as its card
// has it (the till's customer was given 4300000000), the bank 0002's own,
// and the cash entity's, which has none but the cash's.
QString cuentaDelCliente(const QString &cliente)
{
    QString cuenta;
    Filas(data::BaseClientes, QStringLiteral("SELECT CliPGC FROM ClientesTabla WHERE TRIM(CliCodigo) = ?"),
          [&](dao::Recordset &r) { cuenta = Cuenta(r.value(0)); }, {cliente.trimmed()});
    return cuenta;
}
QString cuentaDelBanco(const QString &banco)
{
    return banco == QLatin1String("0002") ? QStringLiteral("5720000002") : Maestros::CuentaDeCaja();
}

struct Linea {
    QString cuenta;
    qint64 debe = 0, haber = 0;
    QString concepto;
    bool operator==(const Linea &) const = default;
};

std::vector<Linea> lineasDe(const QString &asiento)
{
    std::vector<Linea> out;
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT CuentaAsiento, DebeAsiento, HaberAsiento, ConceptoAsiento FROM lineaapunte WHERE "
                         "NumeroAsiento = ? ORDER BY NumeroLinea"),
          [&](dao::Recordset &r) {
              out.push_back({Texto(r.value(0)), Centimos(Numero(r.value(1)) / data::PesetasPorEuro),
                             Centimos(Numero(r.value(2)) / data::PesetasPorEuro), Texto(r.value(3))});
          },
          {asiento});
    return out;
}

QString textoDe(const std::vector<Linea> &v)
{
    QStringList t;
    for (const Linea &l : v)
        t << QStringLiteral("%1 %2/%3 «%4»").arg(l.cuenta, Euros(l.debe), Euros(l.haber), l.concepto);
    return t.isEmpty() ? QStringLiteral("ninguna") : t.join(QStringLiteral("; "));
}

// Sales → the credit wizard, given two or three customers with receipts
// to credit, each chosen in the customers' lookup (now and then another
// added and taken out again with «Quitar»); it must list every receipt of
// theirs still to credit and no other, by due date. Some of those outside
// a remittance ticked, the bank chosen in its lookup or its code typed
// short (now and then after one no bank has, which it tells), the day
// typed; "delete" left off. One entry: the bank debited with each
// invoice's ticked receipts in one line per invoice, in the order listed,
// then each receipt credited to its customer's account; each ticked
// receipt then paid whole, the rest as they were.
Resultado abonaDeVariosClientes(Contexto &c)
{
    const std::map<Clave, ReciboDeVenta> antes = RecibosDeVenta();
    QStringList conRecibos;
    for (const auto &[k, r] : antes)
        if (seLista(r) && !conRecibos.contains(r.cliente))
            conRecibos << r.cliente;
    if (conRecibos.size() < 2)
        return Resultado::Nada;
    conRecibos.sort();
    QStringList clientes;
    const int cuantos = std::min<int>(int(conRecibos.size()), c.Entre(QStringLiteral("clientes"), 2, 3));
    for (int i = 0; i < cuantos; ++i) {
        QStringList quedan = conRecibos;
        for (const QString &x : clientes)
            quedan.removeAll(x);
        clientes << c.Uno(QStringLiteral("cliente %1").arg(i + 1), quedan);
    }
    const QString banco = c.Uno(QStringLiteral("banco"), {QStringLiteral("0002"), QStringLiteral("9999")});
    // Another customer added by mistake and taken out of the list again.
    QStringList otros = Maestros::Clientes();
    for (const QString &x : clientes)
        otros.removeAll(x);
    const QString deMas = c.Moneda(QStringLiteral("quita un cliente de más"), 30)
                              ? c.Uno(QStringLiteral("cliente de más"), otros)
                              : QString();
    // The bank's code typed short rather than looked up, now and then a
    // code no bank has typed first.
    const bool tecleado = c.Moneda(QStringLiteral("teclea el banco"), 50);
    const bool antesOtro = tecleado && c.Moneda(QStringLiteral("teclea antes un banco que no hay"), 40);
    QStringList buscados = clientes;
    if (!deMas.isEmpty())
        buscados.insert(1, deMas);
    int siguiente = 0;
    session::FijaBuscador([&](int tipo, QWidget *) {
        if (tipo == 7)
            return banco;
        return tipo == 20 && siguiente < buscados.size() ? buscados[siguiente++] : QString();
    });
    if (antesOtro)
        c.usuario.Responde(QStringLiteral("El banco «0007» no existe"), ui::vbOK);

    // What must be listed, as this check reads the portfolio before.
    std::vector<Clave> debidos;
    for (const auto &[k, r] : antes)
        if (seLista(r) && clientes.contains(r.cliente))
            debidos.push_back(k);
    std::vector<Clave> listados, marcados;
    std::vector<std::pair<QString, qint64>> filas; // customer and amount as each row showed them
    QStringList desmarcados;
    QString total; // what the list's total showed once ticked
    bool visto = false;
    c.usuario.Responde(QStringLiteral("Desea procesar más recibos"), ui::vbNo);
    test::CuandoAparezca<tools::AsistenteAbonoRecibos>("AsistenteAbonoRecibos", [&](tools::AsistenteAbonoRecibos *a) {
        visto = true;
        a->cmdSiguiente()->click();
        for (int i = 0; i < buscados.size(); ++i)
            a->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        if (!deMas.isEmpty()) {
            auto *elegidos = a->findChild<ui::FlexGrid *>(QStringLiteral("vsgrid1"));
            for (int f = 1; f < elegidos->Rows(); ++f)
                if (elegidos->TextMatrix(f, 0).trimmed() == deMas) {
                    elegidos->Select(f, 0);
                    a->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
                    break;
                }
        }
        a->cmdSiguiente()->click();
        auto *lista = a->findChild<ui::FlexGrid *>(QStringLiteral("vsgrid2"));
        for (int f = 1; f < lista->Rows(); ++f) {
            const Clave k{lista->CellData(f, 0).toString().trimmed().toUpper(),
                          qint64(lista->TextMatrix(f, 0).trimmed().toDouble()), lista->TextMatrix(f, 2).trimmed()};
            listados.push_back(k);
            filas.push_back({lista->TextMatrix(f, 7).trimmed(), CentimosLeidos(lista->TextMatrix(f, 4))});
            const auto r = antes.find(k);
            if (r == antes.end() || !r->second.remesa.isEmpty() || !lista->TextMatrix(f, 5).trimmed().isEmpty())
                continue;
            const bool abona = c.Moneda(QStringLiteral("abona %1").arg(nombreDe(k)), 75);
            // Ticked by mistake and unticked again.
            if (!abona && c.Moneda(QStringLiteral("marca y desmarca %1").arg(nombreDe(k)), 25)) {
                lista->Select(f, 6);
                QTest::keyClick(lista, Qt::Key_Space);
                QTest::keyClick(lista, Qt::Key_Space);
                desmarcados << nombreDe(k);
            }
            if (!abona)
                continue;
            lista->Select(f, 6);
            QTest::keyClick(lista, Qt::Key_Space);
            marcados.push_back(k);
        }
        if (QLabel *t = a->findChild<QLabel *>(QStringLiteral("Label10")))
            total = t->text();
        a->cmdSiguiente()->click();
        TecleaFecha(c, a->findChild<QDateEdit *>(QStringLiteral("dtfecha")), c.dia, QStringLiteral("la fecha del abono"));
        if (tecleado) {
            QLineEdit *caja = a->findChild<QLineEdit *>(QStringLiteral("Text1"));
            if (antesOtro)
                EscribeCaja(caja, QStringLiteral("7"));
            EscribeCaja(caja, Corto(banco));
        } else {
            a->findChild<QToolButton *>(QStringLiteral("Picture4"))->click();
        }
        a->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(false);
        a->cmdSiguiente()->click();
        if (a->isVisible())
            a->close();
    });
    const std::set<QString> asientosAntes = AsientosDelDiario();
    c.escritorio.Menu("M4091");
    c.escritorio.Recoge();
    session::FijaBuscador({});
    if (!visto)
        return Resultado::Nada;

    QStringList nombres;
    std::map<QString, int> deCadaCliente;
    for (const Clave &k : marcados) {
        const ReciboDeVenta &r = antes.at(k);
        nombres << QStringLiteral("%1 (%2)").arg(nombreDe(k), Euros(r.pendiente));
        ++deCadaCliente[r.cliente];
    }
    c.Cuenta(QStringLiteral("abona al banco %1%2 recibos de %3%4: %5")
                 .arg(banco, tecleado ? (antesOtro ? QStringLiteral(" (tecleado tras el 0007)") : QStringLiteral(" (tecleado)")) : QString(),
                      clientes.join(QStringLiteral(", ")),
                      deMas.isEmpty() ? QString() : QStringLiteral(" (quitado %1)").arg(deMas),
                      nombres.isEmpty() ? QStringLiteral("ninguno") : nombres.join(QStringLiteral(", "))) +
             (desmarcados.isEmpty() ? QString() : QStringLiteral("; marcado y desmarcado: ") + desmarcados.join(QStringLiteral(", "))));

    // Listed: those and no others, by due date.
    {
        std::vector<Clave> a = listados, b = debidos;
        std::sort(a.begin(), a.end());
        if (a != b) {
            const auto ninguno = [](const QStringList &l) {
                return l.isEmpty() ? QStringLiteral("ninguno") : l.join(QStringLiteral(", "));
            };
            QStringList sobran, faltan;
            for (const Clave &k : listados)
                if (std::find(debidos.begin(), debidos.end(), k) == debidos.end())
                    sobran << nombreDe(k);
            for (const Clave &k : debidos)
                if (std::find(listados.begin(), listados.end(), k) == listados.end())
                    faltan << nombreDe(k);
            c.Falla(QStringLiteral("abono-varios-listado"),
                    QStringLiteral("El asistente, con los clientes %1, lista de más: %2; y le faltan: %3")
                        .arg(clientes.join(QStringLiteral(", ")), ninguno(sobran), ninguno(faltan)));
        }
        for (size_t i = 0; i < listados.size(); ++i) {
            const auto r = antes.find(listados[i]);
            if (r == antes.end())
                continue;
            if (filas[i].first != r->second.cliente || filas[i].second != r->second.pendiente)
                c.Falla(QStringLiteral("abono-varios-listado"),
                        QStringLiteral("%1 se lista de %2 por %3; es de %4 y tiene pendientes %5")
                            .arg(Mayuscula(nombreDe(listados[i])), filas[i].first, Euros(filas[i].second),
                                 r->second.cliente, Euros(r->second.pendiente)));
            if (i > 0) {
                const auto p = antes.find(listados[i - 1]);
                if (p != antes.end() && p->second.vence > r->second.vence)
                    c.Falla(QStringLiteral("abono-varios-listado"),
                            QStringLiteral("%1, que vence el %2, se lista tras %3, que vence el %4")
                                .arg(Mayuscula(nombreDe(listados[i])), r->second.vence.toString(QStringLiteral("dd/MM/yyyy")),
                                     nombreDe(listados[i - 1]), p->second.vence.toString(QStringLiteral("dd/MM/yyyy"))));
            }
        }
    }
    // The total under the list: what is ticked, blank for nothing.
    {
        qint64 suma = 0;
        for (const Clave &k : marcados)
            suma += antes.at(k).pendiente;
        if (CentimosLeidos(total) != suma || (suma == 0) != total.trimmed().isEmpty())
            c.Falla(QStringLiteral("abono-varios-total"),
                    QStringLiteral("Con %1 marcados%2 la lista suma «%3»; debe sumar %4")
                        .arg(marcados.size())
                        .arg(desmarcados.isEmpty() ? QString()
                                                   : QStringLiteral(" (y desmarcados %1)").arg(desmarcados.join(QStringLiteral(", "))),
                             total, suma ? Euros(suma) : QStringLiteral("nada")));
    }
    if (marcados.empty())
        return Resultado::Rechazado;
    // Dated outside the year the workstation works in, the journal refuses
    // the entry and nothing is credited: the wizard says so.
    if (std::any_of(c.usuario.Vistos().begin(), c.usuario.Vistos().end(),
                    [](const QString &v) { return v.contains(QStringLiteral("No se ha abonado ningún recibo")); }))
        return Resultado::Rechazado;
    if (QString::number(c.dia.year()) == sesion().EjercicioActivo.trimmed())
        c.DebeHacerse(QStringLiteral("los recibos %1, al banco %2").arg(nombres.join(QStringLiteral(", ")), banco));
    if (deCadaCliente.size() > 1)
        c.Camino(QStringLiteral("abono de recibos de varios clientes"));

    // The entry, as this check works it out.
    std::vector<Linea> debidas;
    std::vector<Clave> facturas; // (series, invoice, "") in the order first ticked
    for (const Clave &k : marcados) {
        const Clave f{std::get<0>(k), std::get<1>(k), QString()};
        const qint64 importe = antes.at(k).pendiente;
        const auto i = std::find(facturas.begin(), facturas.end(), f);
        if (i == facturas.end()) {
            facturas.push_back(f);
            debidas.push_back({cuentaDelBanco(banco), importe, 0,
                               QStringLiteral("Abono Fras., %1").arg(std::get<1>(k))});
        } else {
            debidas[size_t(i - facturas.begin())].debe += importe;
        }
    }
    for (const Clave &k : marcados)
        debidas.push_back({cuentaDelCliente(antes.at(k).cliente), 0, antes.at(k).pendiente,
                           QStringLiteral("Pago Fra Nº %1").arg(std::get<1>(k))});
    std::vector<QString> nuevos;
    for (const QString &a : AsientosDelDiario())
        if (!asientosAntes.count(a))
            nuevos.push_back(a);
    if (nuevos.size() != 1)
        c.Falla(QStringLiteral("abono-varios-asiento"),
                QStringLiteral("El abono deja %1 asientos nuevos; debe dejar uno: %2").arg(nuevos.size()).arg(textoDe(debidas)));
    else if (const std::vector<Linea> hay = lineasDe(nuevos.front()); hay != debidas)
        c.Falla(QStringLiteral("abono-varios-asiento"),
                QStringLiteral("El asiento %1 del abono tiene %2; debe tener %3")
                    .arg(nuevos.front(), textoDe(hay), textoDe(debidas)));

    // Each receipt ticked paid whole; every other as it was.
    const std::map<Clave, ReciboDeVenta> ahora = RecibosDeVenta();
    for (const auto &[k, r] : antes) {
        const auto a = ahora.find(k);
        const bool marcado = std::find(marcados.begin(), marcados.end(), k) != marcados.end();
        const qint64 pagado = marcado ? r.importe : r.pagado, pendiente = marcado ? 0 : r.pendiente;
        if (a == ahora.end())
            c.Falla(QStringLiteral("abono-varios-saldados"),
                    QStringLiteral("%1 ya no está en la cartera").arg(Mayuscula(nombreDe(k))));
        else if (a->second.pagado != pagado || a->second.pendiente != pendiente || a->second.abonado != (marcado || r.abonado))
            c.Falla(QStringLiteral("abono-varios-saldados"),
                    QStringLiteral("%1%2: pagado %3 y pendiente %4%5; debe ser %6 y %7")
                        .arg(Mayuscula(nombreDe(k)), marcado ? QStringLiteral(", abonado,") : QStringLiteral(", sin marcar,"),
                             Euros(a->second.pagado), Euros(a->second.pendiente),
                             a->second.abonado ? QStringLiteral(", abonado") : QString(), Euros(pagado), Euros(pendiente)));
    }
    return Resultado::Hecho;
}

// Months' figures as a grid of the article card shows them: units and an
// amount a month (in hundredths and cents), then the total row.
using PorMes = std::array<std::pair<qint64, qint64>, 13>;

PorMes leePorMes(const ui::FlexGrid &g, int unidades, int importe)
{
    PorMes out{};
    for (int f = 1; f <= 13 && f < g.Rows(); ++f)
        out[size_t(f - 1)] = {CentimosLeidos(g.TextMatrix(f, unidades)), CentimosLeidos(g.TextMatrix(f, importe))};
    return out;
}

// What the year's documents of those kinds hold of the article, by the
// month of each document's date; every series counted, as the card sums
// the lines whatever their series.
// A party's: every line of its documents.
PorMes sumaPorMes(const Libro &libro, const QStringList &tipos, const QString &articulo, const QString &tercero = {})
{
    std::array<std::pair<double, double>, 12> suma{};
    for (const DocumentoGuardado &d : libro.documentos) {
        if (!tipos.contains(d.tipo) || !d.fecha.isValid() || (!tercero.isEmpty() && d.tercero.trimmed() != tercero))
            continue;
        for (const LineaGuardada &l : d.lineas)
            if (!tercero.isEmpty() || l.articulo.trimmed() == articulo) {
                suma[size_t(d.fecha.month() - 1)].first += l.cantidad;
                suma[size_t(d.fecha.month() - 1)].second += l.importe;
            }
    }
    PorMes out{};
    for (size_t m = 0; m < 12; ++m) {
        out[m] = {Centimos(suma[m].first), Centimos(suma[m].second)};
        out[12].first += out[m].first;
        out[12].second += out[m].second;
    }
    return out;
}

QString mes(size_t m)
{
    return m == 12 ? QStringLiteral("el total") : QStringLiteral("el mes %1").arg(m + 1);
}

// What the card shows against what the check summed; a zero shows blank
// on the sales grid, which reads as nothing.
void comparaPorMes(Contexto &c, const QString &regla, const QString &que, const PorMes &hay, const PorMes &debe)
{
    for (size_t m = 0; m < 13; ++m)
        if (hay[m] != debe[m])
            c.Falla(regla, QStringLiteral("%1, %2: %3 unidades y %4; debe mostrar %5 unidades y %6")
                               .arg(que, mes(m), Euros(hay[m].first), Euros(hay[m].second), Euros(debe[m].first),
                                    Euros(debe[m].second)));
}

// Archivo → Artículos: an article of the company that some document of the
// year holds, its code typed; «Ventas por artículo» from the invoices, then
// (the source's box moved down with the keys) from the delivery notes, and
// «Entradas»: each month's units and amount, and their totals, as the
// year's documents add up (sales invoices of both series; sales notes, the
// till's tickets among them; purchase notes).
Resultado ventasPorMeses(Contexto &c)
{
    const Libro libro = LeeLibro();
    const QStringList tipos{QStringLiteral("FACT"), QStringLiteral("ALBA"), QStringLiteral("CALB")};
    QStringList conLineas;
    for (const QString &a : Maestros::Articulos())
        for (const DocumentoGuardado &d : libro.documentos)
            if (tipos.contains(d.tipo) && std::any_of(d.lineas.begin(), d.lineas.end(), [&](const LineaGuardada &l) {
                    return l.articulo.trimmed() == a;
                }) && !conLineas.contains(a))
                conLineas << a;
    if (conLineas.isEmpty())
        return Resultado::Nada;
    const QString articulo = c.Uno(QStringLiteral("artículo"), conLineas);
    const PorMes facturas = sumaPorMes(libro, {QStringLiteral("FACT")}, articulo),
                 albaranes = sumaPorMes(libro, {QStringLiteral("ALBA")}, articulo),
                 entradas = sumaPorMes(libro, {QStringLiteral("CALB")}, articulo);
    bool visto = false;
    PorMes enFacturas{}, enAlbaranes{}, enEntradas{};
    QString leido;
    test::CuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *w) {
        visto = true;
        QLineEdit *codigo = w->findChild<QLineEdit *>(QStringLiteral("ICCODIGO"));
        EscribeCaja(codigo, articulo);
        leido = codigo->text().trimmed();
        QTabBar *pestanas = w->SSTab1()->tabBar();
        auto *ventas = w->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        auto *compras = w->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid4"));
        auto *fuente = w->findChild<QComboBox *>(QStringLiteral("Combo2"));
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(3).center());
        enFacturas = leePorMes(*ventas, 1, 3);
        fuente->setFocus();
        QTest::keyClick(fuente, Qt::Key_Down);
        enAlbaranes = leePorMes(*ventas, 1, 3);
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(4).center());
        enEntradas = leePorMes(*compras, 1, 2);
        w->close();
    });
    c.escritorio.Menu("M1013");
    c.escritorio.Recoge();
    if (!visto)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("las ventas por meses del artículo %1: %2 unidades facturadas por %3, %4 en albaranes por %5, "
                            "%6 entradas por %7")
                 .arg(articulo, Euros(facturas[12].first), Euros(facturas[12].second), Euros(albaranes[12].first),
                      Euros(albaranes[12].second), Euros(entradas[12].first), Euros(entradas[12].second)));
    if (leido != articulo) {
        c.Falla(QStringLiteral("ventas-por-meses"),
                QStringLiteral("El código %1 tecleado en la ficha queda «%2»").arg(articulo, leido));
        return Resultado::Hecho;
    }
    comparaPorMes(c, QStringLiteral("ventas-por-meses"), QStringLiteral("Las ventas del artículo %1 por facturas").arg(articulo),
                  enFacturas, facturas);
    comparaPorMes(c, QStringLiteral("ventas-por-meses"), QStringLiteral("Las ventas del artículo %1 por albaranes").arg(articulo),
                  enAlbaranes, albaranes);
    comparaPorMes(c, QStringLiteral("ventas-por-meses"), QStringLiteral("Las entradas del artículo %1").arg(articulo),
                  enEntradas, entradas);
    return Resultado::Hecho;
}

// Archivo → Proveedores: a supplier some purchase of the year is of, its
// code typed; its page «Compras» from the invoices, then (the source's box
// moved down with the keys) from the delivery notes: each month's units and
// amount, and their totals, as its documents of the year add up (invoices
// of both series).
Resultado comprasPorMeses(Contexto &c)
{
    const Libro libro = LeeLibro();
    const QStringList tipos{QStringLiteral("CFAC"), QStringLiteral("CALB")};
    QStringList conCompras;
    for (const QString &p : Maestros::Proveedores())
        if (std::any_of(libro.documentos.begin(), libro.documentos.end(), [&](const DocumentoGuardado &d) {
                return tipos.contains(d.tipo) && d.tercero.trimmed() == p && !d.lineas.empty();
            }))
            conCompras << p;
    if (conCompras.isEmpty())
        return Resultado::Nada;
    const QString proveedor = c.Uno(QStringLiteral("proveedor"), conCompras);
    const PorMes facturas = sumaPorMes(libro, {QStringLiteral("CFAC")}, {}, proveedor),
                 albaranes = sumaPorMes(libro, {QStringLiteral("CALB")}, {}, proveedor);
    bool visto = false;
    PorMes enFacturas{}, enAlbaranes{};
    QString leido;
    test::CuandoAparezca<masters::Proveedores>("Proveedores", [&](masters::Proveedores *w) {
        visto = true;
        QLineEdit *codigo = w->findChild<QLineEdit *>(QStringLiteral("Text49"));
        EscribeCaja(codigo, proveedor);
        leido = codigo->text().trimmed();
        QTabBar *pestanas = w->SSTab1()->tabBar();
        auto *compras = w->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid4"));
        auto *fuente = w->findChild<QComboBox *>(QStringLiteral("Combo4"));
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(4).center());
        enFacturas = leePorMes(*compras, 1, 3);
        fuente->setFocus();
        QTest::keyClick(fuente, Qt::Key_Down);
        enAlbaranes = leePorMes(*compras, 1, 3);
        w->close();
    });
    c.escritorio.Menu("M1017");
    c.escritorio.Recoge();
    if (!visto)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("las compras por meses de %1: %2 unidades facturadas por %3, %4 en albaranes por %5")
                 .arg(proveedor, Euros(facturas[12].first), Euros(facturas[12].second), Euros(albaranes[12].first),
                      Euros(albaranes[12].second)));
    if (leido != proveedor) {
        c.Falla(QStringLiteral("compras-por-meses"),
                QStringLiteral("El código %1 tecleado en la ficha queda «%2»").arg(proveedor, leido));
        return Resultado::Hecho;
    }
    comparaPorMes(c, QStringLiteral("compras-por-meses"), QStringLiteral("Las compras de %1 por facturas").arg(proveedor),
                  enFacturas, facturas);
    comparaPorMes(c, QStringLiteral("compras-por-meses"), QStringLiteral("Las compras de %1 por albaranes").arg(proveedor),
                  enAlbaranes, albaranes);
    return Resultado::Hecho;
}

} // namespace

void AnadeAsistentes(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("abona recibos de varios clientes"), 1, abonaDeVariosClientes});
    Operacion porMeses{QStringLiteral("ventas por meses de un artículo"), 1, ventasPorMeses};
    porMeses.lee = true;
    ops.push_back(porMeses);
    Operacion deCompras{QStringLiteral("compras por meses de un proveedor"), 1, comprasPorMeses};
    deCompras.lee = true;
    ops.push_back(deCompras);
}

} // namespace torvex::secuencia
