// The till's promotions: the office makes one in its wizard (Tpv →
// Ofertas) on an article, dated so that it is in force on the step's day,
// not yet, or no longer; the seller types that article and another at the
// till, and every line's price and amount and the ticket's total are read
// against what the check works out itself from the promotion it typed. The
// ticket is then dropped with F6 (the check's record of tickets prices them
// at the till's own prices, which a sale under a promotion does not pay),
// and the promotion is deleted in the same wizard, so that the till sells
// again at the prices the later steps expect.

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
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace torvex::secuencia {

namespace {

using quintavo::PosAb;
using namespace caja;

const QString kRegla = QStringLiteral("caja-oferta");

// The promotion as the check typed it: its kind (0 a fixed price, 1 an
// amount off, 2 a percentage off, 3 so many units for so many), its figure
// (cents for 0 and 1, a whole percentage for 2, the units taken for 3), the
// units paid for 3, and its days.
struct Oferta {
    int tipo = 0;
    qint64 cifra = 0;
    int pagadas = 0;
    QDate desde, hasta;
    QString articulo;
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
    if (articulo != o.articulo || dia < o.desde || dia > o.hasta)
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
    if (articulo != o.articulo || dia < o.desde || dia > o.hasta)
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

double cifraDe(const QString &texto)
{
    return QString(texto).remove(u'.').replace(u',', u'.').remove(QChar(0x20AC)).trimmed().toDouble();
}

void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }

// A box typed as people type it: clicked, what it held chosen, the text.
void escribe(QLineEdit *caja, const QString &texto)
{
    clic(caja);
    QTest::keyClick(caja, Qt::Key_Home);
    QTest::keyClick(caja, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(caja, texto);
}

QString tecleado(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// Tpv → Ofertas, the wizard driven by `pasos`; whether it closed as done.
bool enElAsistente(Contexto &c, const std::function<bool(pos::AsisOfertas &)> &pasos)
{
    bool hecho = false;
    test::CuandoAparezca<pos::AsisOfertas>("AsisOfertas", [&](pos::AsisOfertas *w) {
        hecho = pasos(*w);
        if (w->isVisible()) {
            hecho = false;
            w->close();
        }
    });
    c.usuario.Responde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
    c.escritorio.Recoge();
    c.escritorio.Menu("Ofertas");
    c.escritorio.Recoge();
    return hecho;
}

// A new promotion typed step by step; its code, or nothing.
QString creaOferta(Contexto &c, const Oferta &o)
{
    QString codigo;
    const bool hecho = enElAsistente(c, [&](pos::AsisOfertas &w) {
        clic(w.Option1[0]);
        clic(w.cmdSiguiente);
        codigo = w.Text9->text().trimmed();
        escribe(w.Text10, QStringLiteral("Oferta de la caja"));
        clic(w.cmdSiguiente);
        if (w.PasoActual() != 2)
            return false;
        clic(w.Opcion1[o.tipo]);
        escribe(w.TextCantidad[o.tipo], o.tipo < 2 ? tecleado(o.cifra) : QString::number(o.cifra));
        if (o.tipo == 3)
            escribe(w.Text3, QString::number(o.pagadas));
        clic(w.cmdSiguiente);
        if (w.PasoActual() != 3)
            return false;
        clic(w.Check1);
        TecleaFecha(c, w.Fecha1, o.desde, QStringLiteral("el comienzo de la oferta"));
        TecleaFecha(c, w.Fecha2, o.hasta, QStringLiteral("el fin de la oferta"));
        clic(w.cmdSiguiente);
        if (w.PasoActual() != 4)
            return false;
        test::enLaBusqueda([&](session::LISEM &d) { test::eligeEnColumna(d, 0, o.articulo); });
        w.Menu()->Tools(QStringLiteral("AñadirArticulo"))->action()->trigger();
        clic(w.cmdSiguiente);
        return true;
    });
    return hecho ? codigo : QString();
}

// The promotion deleted in the wizard, its code typed; whether it is gone.
bool borraOferta(Contexto &c, const QString &codigo)
{
    c.usuario.Responde(QStringLiteral("eliminar la oferta"), ui::vbYes);
    enElAsistente(c, [&](pos::AsisOfertas &w) {
        clic(w.Option1[2]);
        escribe(w.A1, codigo);
        QTest::keyClick(w.A1, Qt::Key_Tab);
        clic(w.cmdSiguiente);
        return true;
    });
    return !data::BuscaFila(data::RsOfertasTabla, QStringLiteral("OfertasIndex1"), {codigo});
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

Resultado ventaEnOferta(Contexto &c)
{
    if (!hayCajaAbierta(c) || ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    Oferta o;
    QStringList quedan = Maestros::Articulos();
    o.articulo = c.Uno(QStringLiteral("artículo en oferta"), quedan);
    quedan.removeAll(o.articulo);
    const QString otro = c.Uno(QStringLiteral("artículo sin oferta"), quedan);
    const qint64 precio = Maestros::PrecioCaja(o.articulo);
    o.tipo = c.Entre(QStringLiteral("tipo de oferta"), 0, 3);
    switch (o.tipo) {
    case 0:
    case 1:
        o.cifra = c.Entre(QStringLiteral("céntimos de la oferta"), 1, int(std::max<qint64>(1, precio - 1)));
        break;
    case 2:
        o.cifra = c.Entre(QStringLiteral("porcentaje de la oferta"), 1, 90);
        break;
    default:
        o.cifra = c.Entre(QStringLiteral("unidades que se llevan"), 2, 5);
        o.pagadas = c.Entre(QStringLiteral("unidades que se pagan"), 1, int(o.cifra) - 1);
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
    if (cuando == QLatin1String("en vigor"))
        c.Camino(QStringLiteral("oferta en vigor en la caja"));
    c.Cuenta(QStringLiteral("oferta de tipo %1 (%2) sobre %3, del %4 al %5 (%6); en la caja %7 × %3 y %8 × %9, F6")
                 .arg(o.tipo)
                 .arg(o.tipo < 2 ? comoEnLaCaja(o.cifra) : o.tipo == 2 ? QStringLiteral("%1 %").arg(o.cifra)
                                                               : QStringLiteral("%1 por %2").arg(o.cifra).arg(o.pagadas))
                 .arg(o.articulo, o.desde.toString(QStringLiteral("dd/MM/yyyy")), o.hasta.toString(QStringLiteral("dd/MM/yyyy")), cuando)
                 .arg(enOferta)
                 .arg(sinOferta)
                 .arg(otro));

    const QString codigo = creaOferta(c, o);
    if (codigo.isEmpty()) {
        c.Falla(kRegla, QStringLiteral("El asistente de ofertas no termina de grabar la oferta"));
        return Resultado::Rechazado;
    }
    ofertaGuardada(c, codigo, o);

    const QByteArray libro = libroDeLaCaja(ejercicioDeLaCaja(c), true);
    bool dentro = false;
    {
        CajaAbierta k(c);
        if ((dentro = k.Dentro())) {
            const std::vector<std::pair<QString, int>> lineas{{o.articulo, enOferta}, {otro, sinOferta}};
            for (const auto &[articulo, unidades] : lineas) {
                teclea(k.Venta(), QString::number(articulo.toLongLong()));
                teclea(k.Venta(), QString::number(unidades));
            }
            ui::FlexGrid *g = k.Venta()->POSREJA();
            qint64 total = 0;
            if (k.lineasEnPantalla() != int(lineas.size()))
                c.Falla(kRegla, QStringLiteral("Se han tecleado %1 líneas y el ticket tiene %2")
                                    .arg(lineas.size())
                                    .arg(k.lineasEnPantalla()));
            for (const auto &[articulo, unidades] : lineas) {
                const qint64 p = Maestros::PrecioCaja(articulo);
                const qint64 importe = importeEsperado(o, articulo, unidades, p, c.dia);
                const qint64 unidad = precioEsperado(o, articulo, unidades, p, c.dia);
                total += importe;
                int f = 2;
                while (f < g->Rows() && g->TextMatrix(f, PosAb::ColArticulo).trimmed() != articulo)
                    ++f;
                if (f >= g->Rows()) {
                    c.Falla(kRegla, QStringLiteral("El ticket no tiene la línea de %1").arg(articulo));
                    continue;
                }
                const qint64 visto = std::llround(cifraDe(g->TextMatrix(f, PosAb::ColImporte)) * 100);
                const qint64 vistoUnidad = std::llround(cifraDe(g->TextMatrix(f, PosAb::ColPrecio)) * 100000);
                // The cell may show the price to fewer decimals than the till keeps.
                if (visto != importe || std::abs(vistoUnidad - unidad) > 500)
                    c.Falla(kRegla, QStringLiteral("La línea de %1 × %2 el %3 muestra %4 a %5 y debe %6 a %7")
                                        .arg(QString::number(unidades), articulo, c.dia.toString(QStringLiteral("dd/MM/yyyy")),
                                             g->TextMatrix(f, PosAb::ColImporte), g->TextMatrix(f, PosAb::ColPrecio), comoEnLaCaja(importe),
                                             QString::number(double(unidad) / 100000, 'f', 5).replace(u'.', u',')));
            }
            const qint64 mostrado = std::llround(cifraDe(k.Venta()->Totaleuro()->text()) * 100);
            if (mostrado != total)
                c.Falla(kRegla, QStringLiteral("El ticket muestra un total de %1 y debe %2")
                                    .arg(k.Venta()->Totaleuro()->text(), comoEnLaCaja(total)));
            c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
            tecla(k.Venta(), Qt::Key_F6);
            if (k.lineasEnPantalla() != 0)
                c.Falla(kRegla, QStringLiteral("F6 deja %1 líneas en la pantalla").arg(k.lineasEnPantalla()));
        }
    }
    if (!borraOferta(c, codigo))
        c.Falla(kRegla, QStringLiteral("La oferta %1 sigue grabada tras eliminarla en el asistente").arg(codigo));
    if (!dentro)
        return Resultado::Rechazado;
    if (libroDeLaCaja(ejercicioDeLaCaja(c), true) != libro)
        c.Falla(kRegla, QStringLiteral("Un ticket en oferta que no se cobra cambia el libro de la caja"));
    return Resultado::Hecho;
}

} // namespace

void AnadeOfertas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: venta en oferta"), 1, ventaEnOferta});
}

} // namespace torvex::secuencia
