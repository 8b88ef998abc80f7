// The till's promotions: the office makes one in its wizard (Tpv →
// Ofertas) on an article, dated so that it is in force on the step's day,
// not yet, or no longer; the seller types that article and another at the
// till, and every line's price and amount and the ticket's total are read
// against what the check works out itself from the promotion it typed. The
// ticket is paid and recorded at those prices, so that the count, the
// closing and its invoice hold it; then the promotion is deleted in the same
// wizard, so that the till sells again at the prices the later steps expect.

#include "secuencia/Lectura.h"
#include "secuencia/EnLasOfertas.h"
#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/companias/Ofertas.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/ofertas/AsisOfertas.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "secuencia/Escritorio.h"
#include "support/BusquedaDePrueba.h"
#include "support/Pseudoterminal.h"
#include "support/VentanasDePrueba.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace torvex::secuencia {

namespace {

using namespace ofertas;

using quintavo::PosAb;
using namespace caja;

const QString kRegla = QStringLiteral("caja-oferta");

// The promotion as the check typed it: its kind (0 a fixed price, 1 an
// amount off, 2 a percentage off, 3 so many units for so many, 4 a gift
// from so many units on), its figure (cents for 0 and 1, a whole percentage
// for 2, the units taken for 3, the units the gift starts at for 4), the
// units paid for 3, the gift's article for 4, and its days.
// A gift counts the line's units, or (`porImporte`) what they come to at
// the article's price, its threshold then in whole euros.
struct Oferta {
    int tipo = 0;
    qint64 cifra = 0;
    int pagadas = 0;
    bool porImporte = false;
    QDate desde, hasta;
    QString articulo, regalo;

    bool enVigor(const QDate &dia) const { return dia >= desde && dia <= hasta; }
    // The units of the gift a line of so many units at `precio` cents
    // brings: as many as the threshold goes into what is counted, with
    // their fraction; none below it.
    double regaladas(int unidades, qint64 precio, const QDate &dia) const
    {
        if (tipo != 4 || !enVigor(dia))
            return 0;
        const double contado = porImporte ? double(unidades) * double(precio) / 100 : double(unidades);
        return contado >= double(cifra) ? contado / double(cifra) : 0;
    }
};

// Half away from zero, of a fraction of whole numbers.
qint64 redondea(__int128 n, __int128 d)
{
    const __int128 a = n < 0 ? -n : n;
    const qint64 r = qint64((2 * a + d) / (2 * d));
    return n < 0 ? -r : r;
}

// What a line of `unidades` of an article at `precio` cents each collects,
// under the promotion when it covers it and is in force that day.
qint64 importeEsperado(const Oferta &o, const QString &articulo, int unidades, qint64 precio, const QDate &dia)
{
    if (articulo != o.articulo || !o.enVigor(dia) || o.tipo == 4)
        return precio * unidades;
    switch (o.tipo) {
    case 0:
        return o.cifra * unidades;
    case 1:
        return (precio - o.cifra) * unidades;
    case 2:
        return redondea(__int128(precio) * unidades * (100 - o.cifra), 100);
    default: {
        const qint64 grupos = unidades / o.cifra;
        return precio * (o.pagadas * grupos + unidades - o.cifra * grupos);
    }
    }
}

// The unit price the line shows, in hundred-thousandths of a euro: the
// promotion's unit price as the till keeps it (to five decimals).
qint64 precioEsperado(const Oferta &o, const QString &articulo, int unidades, qint64 precio, const QDate &dia)
{
    if (articulo != o.articulo || !o.enVigor(dia) || o.tipo == 4)
        return precio * 1000;
    switch (o.tipo) {
    case 0:
        return o.cifra * 1000;
    case 1:
        return (precio - o.cifra) * 1000;
    case 2:
        return precio * (100 - o.cifra) * 10;
    default:
        return redondea(__int128(importeEsperado(o, articulo, unidades, precio, dia)) * 1000, unidades);
    }
}

// A new promotion typed step by step; its code, or nothing.
QString creaOferta(Contexto &c, const Oferta &o)
{
    QString codigo;
    const bool hecho = EnElAsistente(c, [&](pos::AsisOfertas &w) {
        Clic(w.Option1[0]);
        Clic(w.cmdSiguiente);
        codigo = w.Text9->text().trimmed();
        Escribe(w.Text10, QStringLiteral("Oferta de la caja"));
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 2)
            return false;
        Clic(w.Opcion1[o.tipo]);
        Escribe(w.TextCantidad[o.tipo], o.tipo < 2 ? Tecleado(o.cifra) : QString::number(o.cifra));
        if (o.tipo == 3)
            Escribe(w.Text3, QString::number(o.pagadas));
        // The gift counted in units, the list as it comes; its article typed.
        if (o.tipo == 4) {
            if (o.porImporte) {
                w.Combo1->setFocus();
                QTest::keyClick(w.Combo1, Qt::Key_Down);
                if (w.Combo1->currentIndex() != 1)
                    return false;
            }
            Escribe(w.Text4, o.regalo);
            QTest::keyClick(w.Text4, Qt::Key_Tab);
        }
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 3)
            return false;
        Clic(w.Check1);
        TecleaFecha(c, w.Fecha1, o.desde, QStringLiteral("el comienzo de la oferta"));
        TecleaFecha(c, w.Fecha2, o.hasta, QStringLiteral("el fin de la oferta"));
        Clic(w.cmdSiguiente);
        if (w.PasoActual() != 4)
            return false;
        test::enLaBusqueda([&](session::LISEM &d) { test::eligeEnColumna(d, 0, o.articulo); });
        w.Menu()->Tools(QStringLiteral("AñadirArticulo"))->action()->trigger();
        Clic(w.cmdSiguiente);
        return true;
    });
    return hecho ? codigo : QString();
}

// The stored promotion is what was typed: kind, figures, days, its one article.
void ofertaGuardada(Contexto &c, const QString &codigo, const Oferta &o)
{
    const dao::RecordsetRef &rs = data::RsOfertasTabla;
    if (!data::BuscaFila(rs, QStringLiteral("OfertasIndex1"), {codigo})) {
        c.Falla(kRegla, QStringLiteral("La oferta %1 no se ha grabado").arg(codigo));
        return;
    }
    const double cifra = o.tipo < 2 ? double(o.cifra) / 100 : double(o.cifra);
    QStringList mal;
    if (rs->value("OfTipo").toString().trimmed() != QString::number(o.tipo))
        mal << QStringLiteral("tipo %1").arg(rs->value("OfTipo").toString());
    if (std::abs(rs->value("OfCantidad1").toDouble() - cifra) > 1e-9)
        mal << QStringLiteral("cantidad %1").arg(rs->value("OfCantidad1").toString());
    if (o.tipo == 3 && rs->value("OfCantidad2").toDouble() != o.pagadas)
        mal << QStringLiteral("se pagan %1").arg(rs->value("OfCantidad2").toString());
    if (o.tipo == 4 && (rs->value("OfCantidad2").toDouble() != (o.porImporte ? 1 : 0) ||
                        rs->value("OfRegaloCodigo").toString().trimmed() != o.regalo))
        mal << QStringLiteral("regalo %1 contado por %2")
                   .arg(rs->value("OfRegaloCodigo").toString().trimmed(), rs->value("OfCantidad2").toString());
    if (rs->value("OfPorFechas").toString().trimmed() != QLatin1String("1") || rs->value("OfFecha1").toDate() != o.desde ||
        rs->value("OfFecha2").toDate() != o.hasta)
        mal << QStringLiteral("fechas %1 a %2").arg(rs->value("OfFecha1").toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                    rs->value("OfFecha2").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    QStringList articulos;
    auto a = data::BaseOfertas->OpenRecordset(QStringLiteral("SELECT OfCodArticulo FROM ArticulosPorOferta WHERE OfCodigo = ?"),
                                              dao::RecordsetType::Snapshot, {codigo});
    for (; !a->eof(); a->MoveNext())
        articulos << a->value(0).toString().trimmed();
    if (articulos != QStringList{o.articulo})
        mal << QStringLiteral("artículos %1").arg(articulos.join(QStringLiteral(", ")));
    if (!mal.isEmpty())
        c.Falla(kRegla, QStringLiteral("La oferta %1 se grabó con %2").arg(codigo, mal.join(QStringLiteral("; "))));
}

// The ticket on screen, as the seller reads it: each line's article, units,
// unit price and amount (to the cent and to the hundred-thousandth of a euro).
struct LineaVista {
    QString articulo;
    double unidades = 0;
    qint64 importe = 0, precio = 0;
    QString textoImporte, textoPrecio;
};
std::vector<LineaVista> lineasVistas(PosAb *p)
{
    std::vector<LineaVista> v;
    ui::FlexGrid *g = p->POSREJA();
    for (int f = 2; f < g->Rows(); ++f)
        v.push_back({g->TextMatrix(f, PosAb::ColArticulo).trimmed(), CifraDe(g->TextMatrix(f, PosAb::ColCantidad)),
                     std::llround(CifraDe(g->TextMatrix(f, PosAb::ColImporte)) * 100),
                     std::llround(CifraDe(g->TextMatrix(f, PosAb::ColPrecio)) * 100000), g->TextMatrix(f, PosAb::ColImporte),
                     g->TextMatrix(f, PosAb::ColPrecio)});
    return v;
}

// What the check says each line of the ticket holds: the units, the unit
// price in hundred-thousandths and the amount in cents; the gift at nothing.
struct LineaEsperada {
    QString articulo;
    double unidades = 0;
    qint64 precio = 0, importe = 0;
};

// The ticket on screen is what the check worked out, line by line and in
// total; whether it is.
bool ticketComoLaOferta(Contexto &c, PosAb *p, const std::vector<LineaEsperada> &esperadas)
{
    const std::vector<LineaVista> vistas = lineasVistas(p);
    bool bien = true;
    if (vistas.size() != esperadas.size()) {
        QStringList t;
        for (const LineaVista &l : vistas)
            t << QStringLiteral("%1 × %2").arg(QString::number(l.unidades), l.articulo);
        c.Falla(kRegla, QStringLiteral("El ticket debe tener %1 líneas y tiene %2 (%3)")
                            .arg(esperadas.size())
                            .arg(vistas.size())
                            .arg(t.join(QStringLiteral(", "))));
        bien = false;
    }
    qint64 total = 0;
    for (const LineaEsperada &e : esperadas) {
        total += e.importe;
        const auto v = std::find_if(vistas.begin(), vistas.end(), [&](const LineaVista &l) { return l.articulo == e.articulo; });
        if (v == vistas.end()) {
            c.Falla(kRegla, QStringLiteral("El ticket no tiene la línea de %1").arg(e.articulo));
            bien = false;
            continue;
        }
        // The cell may show the price to fewer decimals than the till keeps.
        if (v->importe != e.importe || std::abs(v->precio - e.precio) > 500 || std::abs(v->unidades - e.unidades) > 1e-9) {
            c.Falla(kRegla, QStringLiteral("La línea de %1 × %2 el %3 muestra %4 a %5 por %6 y debe %7 a %8")
                                .arg(QString::number(e.unidades), e.articulo, c.dia.toString(QStringLiteral("dd/MM/yyyy")),
                                     QString::number(v->unidades), v->textoPrecio, v->textoImporte, comoEnLaCaja(e.importe),
                                     QString::number(double(e.precio) / 100000, 'f', 5).replace(u'.', u',')));
            bien = false;
        }
    }
    const qint64 mostrado = std::llround(CifraDe(p->Totaleuro()->text()) * 100);
    if (mostrado != total) {
        c.Falla(kRegla, QStringLiteral("El ticket muestra un total de %1 y debe %2").arg(p->Totaleuro()->text(), comoEnLaCaja(total)));
        bien = false;
    }
    return bien;
}

Resultado ventaEnOferta(Contexto &c)
{
    if (!hayCajaAbierta(c) || ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    Oferta o;
    QStringList quedan = Maestros::Articulos();
    o.articulo = c.Uno(QStringLiteral("artículo en oferta"), quedan);
    quedan.removeAll(o.articulo);
    const QString otro = c.Uno(QStringLiteral("artículo sin oferta"), quedan);
    quedan.removeAll(otro);
    const qint64 precio = Maestros::PrecioCaja(o.articulo);
    o.tipo = c.Entre(QStringLiteral("tipo de oferta"), 0, 4);
    switch (o.tipo) {
    case 0:
    case 1:
        o.cifra = c.Entre(QStringLiteral("céntimos de la oferta"), 1, int(std::max<qint64>(1, precio - 1)));
        break;
    case 2:
        o.cifra = c.Entre(QStringLiteral("porcentaje de la oferta"), 1, 90);
        break;
    case 3:
        o.cifra = c.Entre(QStringLiteral("unidades que se llevan"), 2, 5);
        o.pagadas = c.Entre(QStringLiteral("unidades que se pagan"), 1, int(o.cifra) - 1);
        break;
    default:
        o.porImporte = c.Moneda(QStringLiteral("regalo por importe"), 40);
        o.cifra = o.porImporte ? c.Entre(QStringLiteral("euros del regalo"), 1, 60) : c.Entre(QStringLiteral("unidades del regalo"), 1, 3);
        // Never one of the ticket's own: the gift's line would be theirs.
        o.regalo = c.Uno(QStringLiteral("artículo de regalo"), quedan);
        break;
    }
    const QString cuando = c.Uno(QStringLiteral("vigencia"), {QStringLiteral("en vigor"), QStringLiteral("aún no"),
                                                              QStringLiteral("ya no")});
    const int antes = c.Entre(QStringLiteral("días de margen"), 0, 5), largo = c.Entre(QStringLiteral("días de la oferta"), 0, 5);
    if (cuando == QLatin1String("en vigor")) {
        o.desde = c.dia.addDays(-antes);
        o.hasta = c.dia.addDays(largo);
    } else if (cuando == QStringLiteral("aún no")) {
        o.desde = c.dia.addDays(antes + 1);
        o.hasta = o.desde.addDays(largo);
    } else {
        o.hasta = c.dia.addDays(-antes - 1);
        o.desde = o.hasta.addDays(-largo);
    }
    const int enOferta = c.Entre(QStringLiteral("unidades en oferta"), 1, 7), sinOferta = c.Entre(QStringLiteral("unidades sin oferta"), 1, 5);
    // Now and then the seller types the promotion's line's quantity over:
    // it is priced again, its gift put right or taken off.
    const std::optional<int> otraVez = c.MonedaNueva(QStringLiteral("cambia la cantidad en oferta"), 30)
                                           ? std::optional<int>(c.Entre(QStringLiteral("cantidad en oferta nueva"), 1, 7))
                                           : std::nullopt;
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    if (cuando == QLatin1String("en vigor"))
        c.Camino(QStringLiteral("oferta en vigor en la caja"));
    const int vendidas = otraVez.value_or(enOferta);
    if (o.regaladas(vendidas, precio, c.dia) > 0)
        c.Camino(QStringLiteral("regalo de una oferta en la caja"));
    QString como;
    switch (o.tipo) {
    case 0:
    case 1: como = comoEnLaCaja(o.cifra); break;
    case 2: como = QStringLiteral("%1 %").arg(o.cifra); break;
    case 3: como = QStringLiteral("%1 por %2").arg(o.cifra).arg(o.pagadas); break;
    default:
        como = QStringLiteral("%1 de regalo desde %2").arg(o.regalo, o.porImporte ? comoEnLaCaja(o.cifra * 100) + QStringLiteral(" €")
                                                                                 : QString::number(o.cifra));
        break;
    }
    if (otraVez)
        c.Cuenta(QStringLiteral("la cantidad en oferta, tecleada luego otra vez: %1").arg(*otraVez));
    c.Cuenta(QStringLiteral("oferta de tipo %1 (%2) sobre %3, del %4 al %5 (%6); en la caja %7 × %3 y %8 × %9, cobrado %10")
                 .arg(o.tipo)
                 .arg(como, o.articulo, o.desde.toString(QStringLiteral("dd/MM/yyyy")), o.hasta.toString(QStringLiteral("dd/MM/yyyy")), cuando)
                 .arg(enOferta)
                 .arg(sinOferta)
                 .arg(otro, tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo")));

    const QString codigo = creaOferta(c, o);
    if (codigo.isEmpty()) {
        c.Falla(kRegla, QStringLiteral("El asistente de ofertas no termina de grabar la oferta"));
        return Resultado::Rechazado;
    }
    ofertaGuardada(c, codigo, o);

    const auto esperadasCon = [&](int unidadesEnOferta) {
        std::vector<LineaEsperada> e;
        for (const auto &[articulo, unidades] : std::vector<std::pair<QString, int>>{{o.articulo, unidadesEnOferta}, {otro, sinOferta}}) {
            const qint64 p = Maestros::PrecioCaja(articulo);
            e.push_back({articulo, double(unidades), precioEsperado(o, articulo, unidades, p, c.dia),
                         importeEsperado(o, articulo, unidades, p, c.dia)});
        }
        if (const double regaladas = o.regaladas(unidadesEnOferta, precio, c.dia); regaladas > 0)
            e.push_back({o.regalo, regaladas, 0, 0});
        return e;
    };
    std::vector<LineaEsperada> esperadas = esperadasCon(enOferta);
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        for (const auto &[articulo, unidades] : std::vector<std::pair<QString, int>>{{o.articulo, enOferta}, {otro, sinOferta}}) {
            teclea(v.Pantalla(), QString::number(articulo.toLongLong()));
            teclea(v.Pantalla(), QString::number(unidades));
        }
        const auto deja = [&] {
            c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
            tecla(v.Pantalla(), Qt::Key_F6);
        };
        if (!ticketComoLaOferta(c, v.Pantalla(), esperadas)) {
            deja();
            return;
        }
        if (otraVez) {
            ui::FlexGrid *g = v.Pantalla()->POSREJA();
            int f = 2;
            while (f < g->Rows() && g->TextMatrix(f, PosAb::ColArticulo).trimmed() != o.articulo)
                ++f;
            if (!v.vaA(f, PosAb::ColCantidad)) {
                c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Las flechas no llevan a la cantidad de %1").arg(o.articulo));
                deja();
                return;
            }
            teclea(v.Pantalla(), QString::number(*otraVez));
            esperadas = esperadasCon(*otraVez);
            if (!ticketComoLaOferta(c, v.Pantalla(), esperadas)) {
                deja();
                return;
            }
        }
        // Paid at what the check worked out, the gift at nothing; each row
        // keeps its units to the company's two decimals of quantities (the
        // screen shows a gift's with all of theirs).
        for (const LineaEsperada &e : esperadas)
            v.Importe(e.articulo, Redondea(e.unidades, 2), e.importe);
        if (!v.Cobra(tarjeta))
            c.Falla(kRegla, QStringLiteral("F5 no abre el cobro del ticket en oferta"));
    });
    if (!BorraOferta(c, codigo))
        c.Falla(kRegla, QStringLiteral("La oferta %1 sigue grabada tras eliminarla en el asistente").arg(codigo));
    return r;
}

} // namespace

void AnadeOfertas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: venta en oferta"), 1, ventaEnOferta});
}

} // namespace torvex::secuencia
