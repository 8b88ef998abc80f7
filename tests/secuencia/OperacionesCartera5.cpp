// What the portfolio must not take: a figure typed into a receipt's
// «Pagado» that it cannot have paid, «Pagado» of one settled already, and
// a receipt sent to a portfolio of the other side. Each is refused saying
// why, with nothing stored or posted; a sale's receipt sent to the unpaid
// portfolio goes there as it was.

#include "secuencia/Cartera.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/EnLaCartera.h"
#include "secuencia/Operaciones.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "finance/cartera/GeneracionRemesa.h"
#include "finance/cartera/cartera.h"
#include "masters/bancos/Bancos.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"
#include "support/TecleoEnRejilla.h"
#include "support/VentanasDePrueba.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <optional>

namespace torvex::secuencia {

namespace {

using finance::cartera;
using Fila = cartera::Fila;

QString celda(cartera *w, int f, int c) { return w->APEGAR()->TextMatrix(f, c).trimmed(); }

QString nombreDeFila(cartera *w, int f)
{
    return QStringLiteral("recibo %1 de la factura %2 (%3)").arg(celda(w, f, 0), celda(w, f, 2), celda(w, f, 6));
}

// The receipt a row shows, as stored: what names it and what it owes.
struct Guardado {
    qint64 rowid = -1;
    QString cartera, lado, cliente, canal, remesa, vence;
    qint64 importe = 0, pagado = 0, pendiente = 0;
    bool operator==(const Guardado &) const = default;
};

std::optional<Guardado> guardado(cartera *w, int f)
{
    std::optional<Guardado> g;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT rowid, ACUCARTERACODIGO, ACUCARTERALADO, ACUCARTERACODIGOCLIENTE, ACUCARTERACANAL, "
                         "ACUCARTERARNUMREMESAS, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, "
                         "ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND "
                         "ACUCARTERACODIGO = ? AND ACUCARTERAFACTURA = ? AND TRIM(ACUCARTERANUMRECIBO) = ? AND "
                         "UPPER(ACUCARTERACANAL) = ?"),
          [&](dao::Recordset &r) {
              g = Guardado{qint64(Numero(r.value(0))), Texto(r.value(1)), Texto(r.value(2)), Texto(r.value(3)),
                           Texto(r.value(4)), Texto(r.value(5)), r.value(6).toString(), Centimos(Numero(r.value(7))),
                           Centimos(Numero(r.value(8))), Centimos(Numero(r.value(9)))};
          },
          {w->EjercicioDeFila(f), w->CodigoCartera(), w->APEGAR()->ValueMatrix(f, 2), celda(w, f, 0),
           w->SerieDeFila(f).toUpper()});
    return g;
}

std::optional<Guardado> porRowid(qint64 rowid)
{
    std::optional<Guardado> g;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT rowid, ACUCARTERACODIGO, ACUCARTERALADO, ACUCARTERACODIGOCLIENTE, ACUCARTERACANAL, "
                         "ACUCARTERARNUMREMESAS, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, "
                         "ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE rowid = ?"),
          [&](dao::Recordset &r) {
              g = Guardado{qint64(Numero(r.value(0))), Texto(r.value(1)), Texto(r.value(2)), Texto(r.value(3)),
                           Texto(r.value(4)), Texto(r.value(5)), r.value(6).toString(), Centimos(Numero(r.value(7))),
                           Centimos(Numero(r.value(8))), Centimos(Numero(r.value(9)))};
          },
          {rowid});
    return g;
}

// The recorded collections of the receipt at `rowid`, matched by its key.
const QString kCobrosDelRecibo = QStringLiteral(
    "EXISTS (SELECT 1 FROM ACUCARTERATABLA a WHERE a.rowid = ? AND TRIM(a.ACUCARTERAEJERCICIO) = TRIM(LIQUIEJERCICIO) "
    "AND TRIM(a.ACUCARTERALADO) = TRIM(LIQUILADO) AND a.ACUCARTERAFACTURA = LIQUIFACTURA AND "
    "UPPER(TRIM(COALESCE(a.ACUCARTERACANAL, ''))) = UPPER(TRIM(COALESCE(LIQUICANAL, ''))) AND "
    "TRIM(a.ACUCARTERANUMRECIBO) = TRIM(LIQUINUMRECIBO))");

// The portfolio's tables but one receipt's row (none: all of them), and
// with `sinSusCobros` but its recorded collections too.
QByteArray tablas(qint64 salvo = -1, bool sinSusCobros = false)
{
    QByteArray imagen;
    data::BaseRecibosCartera->AppendRows(
        imagen, QStringLiteral("SELECT * FROM ACUCARTERATABLA WHERE rowid <> ? ORDER BY rowid"), {salvo});
    data::BaseRecibosCartera->AppendRows(imagen, QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid"));
    data::BaseRecibosCartera->AppendRows(
        imagen, QStringLiteral("SELECT * FROM RECIBOSLIQUIDADOS WHERE NOT (? AND ") + kCobrosDelRecibo +
                    QStringLiteral(") ORDER BY rowid"),
        {sinSusCobros ? 1 : 0, salvo});
    return imagen;
}

// Each recorded collection of the receipt at `rowid`: its portfolio, its
// amount in cents and its entry, in the order they were recorded.
QStringList cobrosDelRecibo(qint64 rowid)
{
    QStringList v;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT LIQUICARTERA, LIQUIIMPORTE, LIQUIASIENTO FROM RECIBOSLIQUIDADOS WHERE ") +
              kCobrosDelRecibo + QStringLiteral(" ORDER BY rowid"),
          [&](dao::Recordset &r) {
              v << Texto(r.value(0)) + u' ' + QString::number(Centimos(Numero(r.value(1)))) + u' ' + Texto(r.value(2));
          },
          {rowid});
    return v;
}

// Whether the user was told something containing `que` since `desde` boxes.
bool dicho(const Contexto &c, qsizetype desde, const QString &que)
{
    const QStringList &v = c.usuario.Vistos();
    return std::any_of(v.begin() + std::min(desde, v.size()), v.end(), [&](const QString &t) { return t.contains(que); });
}

QString dichoDesde(const Contexto &c, qsizetype desde)
{
    const QStringList &v = c.usuario.Vistos();
    const QStringList nuevos = v.mid(std::min(desde, v.size()));
    return nuevos.isEmpty() ? QStringLiteral("nada") : QStringLiteral("«%1»").arg(nuevos.join(QStringLiteral("» / «")));
}

QString comoTexto(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// A row of the group, chosen by what names it; -1 when there is none.
int eligeRecibo(Contexto &c, cartera *w)
{
    const std::vector<int> hay = FilasDeCartera(w, Fila::Recibo);
    QStringList claves;
    for (int f : hay)
        claves << celda(w, f, 0) + u'/' + celda(w, f, 2) + u'/' + w->EjercicioDeFila(f);
    if (hay.empty())
        return -1;
    const qsizetype i = claves.indexOf(c.Uno(QStringLiteral("recibo"), claves));
    return i < 0 ? -1 : hay[size_t(i)];
}

// A receipt of Clientes or Caja, or of Proveedores `deProveedores` percent
// of the time, chosen in its portfolio's window: the window (null when it
// did not show), its group, the row and what it stores (none when the
// group lists no receipt).
struct ReciboElegido {
    cartera *w = nullptr;
    bool proveedores = false;
    QString grupo;
    int fila = -1;
    std::optional<Guardado> antes;
};
ReciboElegido eligeEnSuCartera(Contexto &c, int deProveedores)
{
    ReciboElegido e;
    e.proveedores = c.Moneda(QStringLiteral("de proveedores"), deProveedores);
    e.w = c.escritorio.Cartera(e.proveedores);
    if (!e.w)
        return e;
    e.grupo = e.proveedores ? QStringLiteral("Proveedores")
                            : c.Uno(QStringLiteral("cartera"), {QStringLiteral("Clientes"), QStringLiteral("Caja")});
    e.fila = GrupoDeCartera(e.w, e.grupo) ? eligeRecibo(c, e.w) : -1;
    if (e.fila >= 0)
        e.antes = guardado(e.w, e.fila);
    return e;
}

const QString kMas = QStringLiteral("más de lo que debe");
const QString kMenos = QStringLiteral("menos de lo pagado");
const QString kMismo = QStringLiteral("lo que ya tenía pagado");
const QString kSaldado = QStringLiteral("«Pagado» de uno saldado");

// «Pagado» given what the receipt cannot take: typed beyond what it owes,
// below what it has paid (a collection is never undone there), the figure it
// has paid already, or the menu's «Pagado» on one that owes nothing. The
// first two and the last are refused naming why; none stores or posts a
// thing, and the row shows what the receipt has.
Resultado pagadoQueNoAdmite(Contexto &c)
{
    const ReciboElegido e = eligeEnSuCartera(c, 30);
    cartera *w = e.w;
    if (!w)
        return Resultado::Nada;
    const QString &g = e.grupo;
    const int f = e.fila;
    const std::optional<Guardado> &antes = e.antes;
    // A credit's figures run the other way: not this step's.
    if (!antes || antes->pendiente < 0 || antes->pagado < 0) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    QStringList formas;
    if (antes->pendiente > 0)
        formas << kMas;
    if (antes->pagado > 0)
        formas << kMenos;
    formas << kMismo;
    if (antes->pendiente == 0)
        formas << kSaldado;
    const QString forma = c.Uno(QStringLiteral("lo que no admite"), formas);
    qint64 tecleado = antes->pagado;
    if (forma == kMas)
        tecleado = antes->pagado + antes->pendiente + c.Entre(QStringLiteral("de más en céntimos"), 1, 5000);
    else if (forma == kMenos)
        tecleado = antes->pagado - c.Entre(QStringLiteral("de menos en céntimos"), 1, int(std::min<qint64>(antes->pagado, 1 << 30)));
    const QString cual = nombreDeFila(w, f);
    const QString motivo = forma == kMas     ? QStringLiteral("no se le pueden dar por pagados")
                           : forma == kMenos ? QStringLiteral("no se rebaja en su casilla «Pagado»")
                           : forma == kSaldado ? QStringLiteral("ya está pagado: no queda nada por")
                                               : QString();
    if (forma == kSaldado)
        c.Cuenta(QStringLiteral("%1: «Pagado» del %2, que no debe nada").arg(g, cual));
    else
        c.Cuenta(QStringLiteral("%1: en «Pagado» del %2, con %3 pagados y %4 pendientes, teclea %5 (%6)")
                     .arg(g, cual, Euros(antes->pagado), Euros(antes->pendiente), comoTexto(tecleado), forma));
    const QByteArray previo = tablas();
    const std::map<QString, qint64> saldos = Saldos();
    const qsizetype vistos = c.usuario.Vistos().size();
    if (forma == kSaldado) {
        ui::FlexGrid &a = *w->APEGAR();
        a.Select(f, 0);
        test::RespondeMenu(QStringLiteral("Pagado"), [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    } else {
        test::TecleaEnRejilla(*w->APEGAR(), f, 9, comoTexto(tecleado));
    }
    QCoreApplication::processEvents();
    const qint64 muestraPagado = CentimosLeidos(celda(w, f, 9)), muestraPendiente = CentimosLeidos(celda(w, f, 10));
    Escritorio::Cierra(w);
    const QString regla = QStringLiteral("pagado-que-no-admite");
    if (tablas() != previo)
        c.Falla(regla, QStringLiteral("Con %1 en el %2 cambió la cartera (recibos, remesas o cobros)").arg(forma, cual));
    if (Saldos() != saldos)
        c.Falla(regla, QStringLiteral("Con %1 en el %2 se asentó algo en el diario").arg(forma, cual));
    if (muestraPagado != antes->pagado || muestraPendiente != antes->pendiente)
        c.Falla(regla, QStringLiteral("Tras %1 en el %2 la fila muestra %3 pagados y %4 pendientes, y tiene %5 y %6")
                           .arg(forma, cual, Euros(muestraPagado), Euros(muestraPendiente), Euros(antes->pagado),
                                Euros(antes->pendiente)));
    if (motivo.isEmpty()) {
        if (c.usuario.Vistos().size() != vistos)
            c.Falla(regla, QStringLiteral("Tecleado en el %1 %2, se dijo %3").arg(cual, forma, dichoDesde(c, vistos)));
        return Resultado::Hecho;
    }
    if (!dicho(c, vistos, motivo))
        c.Falla(regla, QStringLiteral("Con %1 en el %2 no se dijo «%3»; se dijo %4")
                           .arg(forma, cual, motivo, dichoDesde(c, vistos)));
    return Resultado::Rechazado;
}

// The portfolios by the caption their group and the submenu give them.
QString codigoDe(const QString &caption)
{
    static const std::map<QString, QString> codigos{{QStringLiteral("Clientes"), QStringLiteral("0001")},
                                                    {QStringLiteral("Proveedores"), QStringLiteral("0002")},
                                                    {QStringLiteral("Impagados"), QStringLiteral("0004")},
                                                    {QStringLiteral("Caja"), QStringLiteral("0005")}};
    const auto i = codigos.find(caption);
    return i == codigos.end() ? QString() : i->second;
}

// A receipt row as a remittance's rules name it: number/invoice/year.
QString claveDeRemesa(cartera *w, int f)
{
    return celda(w, f, 0) + u'/' + QString::number(qint64(w->APEGAR()->ValueMatrix(f, 2))) + u'/' + w->EjercicioDeFila(f);
}

// The bank's granted risk as stored, in cents.
qint64 riesgoConcedido(const QString &banco)
{
    qint64 r = 0;
    Filas(data::BaseEntidadesBancarias, QStringLiteral("SELECT ENTRIESGOSCONCED FROM ENTIDAD WHERE ENTCODIGO = ?"),
          [&](dao::Recordset &x) { r = Centimos(Numero(x.value(0))); }, {banco});
    return r;
}

// The granted risk typed into the bank's card («Ampliado», «Concedido») and
// saved with Alt+G: true when the card then holds it.
bool tecleaRiesgo(Contexto &c, const QString &banco, qint64 centimos)
{
    c.escritorio.Recoge();
    test::CuandoAparezca<masters::Bancos>("Bancos", [&](masters::Bancos *w) {
        EscribeCaja(*w, "Text1", banco);
        w->SSTab1()->setCurrentIndex(1);
        EscribeCaja(qobject_cast<QLineEdit *>(w->Control(QStringLiteral("Text18"))), comoTexto(centimos));
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Menu("M10224");
    c.escritorio.Recoge();
    return riesgoConcedido(banco) == centimos;
}

// What the bank's remittances not sent as a file nor credited come to, of
// either kind, in cents.
qint64 pendienteEnElBanco(const QString &banco)
{
    qint64 total = 0;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT REMESAIMPORTE FROM REMESAS WHERE REMESABANCO = ? AND REMESADISCO IS NULL AND "
                         "REMESAABONADA = '0'"),
          [&](dao::Recordset &x) { total += Centimos(Numero(x.value(0))); }, {banco});
    return total;
}

const QString kEncima = QStringLiteral("por encima del riesgo");
const QString kJusto = QStringLiteral("justo en el riesgo");
const QString kAlCobro = QStringLiteral("al cobro por encima del riesgo");

// The bank given a granted risk in its card, then a remittance of the
// customers' receipts ticked: at discount beyond what the risk leaves after
// the bank's remittances still pending (refused, saying so, nothing
// written), at discount just within it, or to collect beyond it (both made
// as any other). The bank gets back its unlimited risk after; the refusal
// is what the step sets out to meet, so it is done when it comes.
Resultado remesaSobreElRiesgo(Contexto &c)
{
    const QString banco = QStringLiteral("0002");
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    std::vector<int> hay;
    if (GrupoDeCartera(w, QStringLiteral("Clientes")))
        hay = FilasDeCartera(w, Fila::Recibo);
    // What the user ticks: receipts that owe something, as the list shows it,
    // but those of an invoice that comes to nothing or less by the check's
    // own figures, which the bank never takes (nor counts against its risk).
    std::map<QString, qint64> listados;
    std::map<QString, Libro> libros;
    for (int f : hay) {
        const qint64 debe = CentimosLeidos(celda(w, f, 10));
        const QString clave = claveDeRemesa(w, f);
        if (debe <= 0 || FacturaSinCobro(libros, w->EjercicioDeFila(f), w->SerieDeFila(f).toUpper(),
                                   qint64(w->APEGAR()->ValueMatrix(f, 2))))
            continue;
        if (c.Moneda(QStringLiteral("remesa el recibo ") + clave, 60))
            listados[clave] = debe;
    }
    Escritorio::Cierra(w);
    if (listados.empty())
        return Resultado::Nada;
    qint64 a = 0;
    for (const auto &[k, v] : listados)
        a += v;
    const qint64 p = pendienteEnElBanco(banco);
    const QString forma = c.Uno(QStringLiteral("riesgo"), {kEncima, kJusto, kAlCobro});
    // A risk of nothing means none: it is at least a cent.
    const qint64 hasta = std::min<qint64>(p + a - 1, 5000);
    if (forma != kJusto && hasta < 1)
        return Resultado::Nada;
    const qint64 falta = forma == kJusto ? 0 : c.Entre(QStringLiteral("de menos en céntimos"), 1, int(hasta));
    const qint64 riesgo = p + a - falta;
    const QString regla = QStringLiteral("remesa-sobre-el-riesgo");
    c.Cuenta(QStringLiteral("el banco %1 con %2 de riesgo concedido; pendientes de abono %3; remesa %4 de %5 (%6)")
                 .arg(banco, Euros(riesgo), Euros(p), forma == kAlCobro ? QStringLiteral("al cobro") : QStringLiteral("al descuento"),
                      Euros(a), forma));
    if (!tecleaRiesgo(c, banco, riesgo)) {
        c.Falla(regla, QStringLiteral("Tecleado %1 en «Concedido» del banco %2, la ficha guarda %3")
                           .arg(comoTexto(riesgo), banco, Euros(riesgoConcedido(banco))));
        tecleaRiesgo(c, banco, 0);
        return Resultado::Rechazado;
    }
    w = c.escritorio.Cartera(false);
    Resultado r = Resultado::Nada;
    if (w && GrupoDeCartera(w, QStringLiteral("Clientes"))) {
        ui::FlexGrid &g = *w->APEGAR();
        QStringList marcados;
        for (int f : FilasDeCartera(w, Fila::Recibo)) {
            const QString clave = claveDeRemesa(w, f);
            if (!listados.count(clave))
                continue;
            marcados << clave;
            g.Select(f, 11);
            QTest::keyClick(&g, Qt::Key_Space);
        }
        if (forma == kAlCobro)
            RemesaAlCobro(w);
        const QByteArray previo = tablas();
        const std::map<QString, qint64> saldos = Saldos();
        const RemesaDeRecibo antes = RemesasDeLosRecibos();
        const qsizetype vistos = c.usuario.Vistos().size();
        w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("REMESA") + w->GrupoActual()->Key().trimmed()));
        const QString numero = w->NumeroRemesaEnCurso;
        Escritorio::Cierra(w);
        const bool superado = dicho(c, vistos, finance::TextoRiesgoSuperado);
        if (marcados.size() != qsizetype(listados.size())) {
            c.Cuenta(QStringLiteral("la lista ya no muestra todos los recibos elegidos"));
        } else if (forma == kEncima) {
            if (!superado)
                c.Falla(regla, QStringLiteral("Remesa al descuento de %1 con %2 pendientes de abono y %3 de riesgo: no se "
                                              "dijo que superan el riesgo concedido; se dijo %4")
                                   .arg(Euros(a), Euros(p), Euros(riesgo), dichoDesde(c, vistos)));
            if (tablas() != previo || Saldos() != saldos)
                c.Falla(regla, QStringLiteral("Remesa al descuento de %1 sobre el riesgo de %2: se grabó o asentó algo")
                                   .arg(Euros(a), Euros(riesgo)));
            // The card was saved twice: the step did what it set out to, the
            // remittance refused as the risk says.
            r = Resultado::Hecho;
        } else if (dicho(c, vistos, QStringLiteral("La remesa no se ha generado"))) {
            // Dated outside the year worked in, the journal refuses the
            // remittance's entry: nothing of it may stay.
            c.Cuenta(QStringLiteral("la remesa no se genera: el diario rehúsa su asiento"));
            if (tablas() != previo || Saldos() != saldos)
                c.Falla(regla, QStringLiteral("Remesa de %1 rehusada por el diario: se grabó o asentó algo").arg(Euros(a)));
            r = Resultado::Hecho;
        } else {
            if (superado)
                c.Falla(regla, QStringLiteral("Remesa %1 de %2 con %3 pendientes de abono y %4 de riesgo: se dijo que "
                                              "superan el riesgo concedido")
                                   .arg(forma == kAlCobro ? QStringLiteral("al cobro") : QStringLiteral("al descuento"),
                                        Euros(a), Euros(p), Euros(riesgo)));
            const RemesaDeRecibo despues = RemesasDeLosRecibos();
            for (const Fallo &x : RemesaTomaLoSuyo(antes, despues, marcados))
                c.Falla(x.comprobacion, x.detalle);
            if (tablas() == previo) {
                c.Falla(regla, QStringLiteral("Remesa %1 de %2 dentro de lo que admite el banco: no se hizo")
                                   .arg(forma == kAlCobro ? QStringLiteral("al cobro") : QStringLiteral("al descuento"), Euros(a)));
                r = Resultado::Rechazado;
            } else {
                c.Cuenta(QStringLiteral("remesa %1").arg(numero));
                for (const Fallo &x : RemesaDeSuForma(banco, numero, forma == kAlCobro, saldos, antes, despues, listados))
                    c.Falla(x.comprobacion, x.detalle);
                r = Resultado::Hecho;
            }
        }
    } else {
        Escritorio::Cierra(w);
    }
    // The office gives the bank its unlimited risk back.
    if (!tecleaRiesgo(c, banco, 0))
        c.Falla(regla, QStringLiteral("Tecleado 0 en «Concedido» del banco %1, la ficha guarda %2")
                           .arg(banco, Euros(riesgoConcedido(banco))));
    return r;
}

// A receipt sent from the grid's submenu where it does not belong: a
// purchase's to a portfolio collected from customers, a sale's to the
// suppliers' one, both refused saying why; or to its own portfolio, which
// changes nothing; or a sale's to the unpaid portfolio, where it goes as it
// was. Nothing is posted either way.
Resultado aOtroLado(Contexto &c)
{
    const ReciboElegido e = eligeEnSuCartera(c, 40);
    cartera *w = e.w;
    if (!w)
        return Resultado::Nada;
    const bool proveedores = e.proveedores;
    const QString &g = e.grupo;
    const int f = e.fila;
    const std::optional<Guardado> &antes = e.antes;
    if (!antes) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const QStringList destinos = proveedores ? QStringList{QStringLiteral("Clientes"), QStringLiteral("Caja"),
                                                           QStringLiteral("Impagados")}
                                             : QStringList{QStringLiteral("Proveedores"), g, QStringLiteral("Impagados")};
    const QString destino = c.Uno(QStringLiteral("destino"), destinos);
    const bool otroLado = proveedores || destino == QLatin1String("Proveedores");
    const bool mueve = !otroLado && destino != g;
    const QString cual = nombreDeFila(w, f);
    c.Cuenta(QStringLiteral("%1: el %2, enviado a %3").arg(g, cual, destino));
    const QByteArray previo = tablas(antes->rowid, true);
    const QStringList cobros = cobrosDelRecibo(antes->rowid);
    const std::map<QString, qint64> saldos = Saldos();
    const qsizetype vistos = c.usuario.Vistos().size();
    // A receipt of the same invoice and number already there, of any series
    // (the portfolio's key has none): the move is refused for that first.
    bool ocupado = false;
    if (destino != g)
        Filas(data::BaseRecibosCartera,
              QStringLiteral("SELECT 1 FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND ACUCARTERACODIGO = ? AND "
                             "ACUCARTERAFACTURA = ? AND TRIM(ACUCARTERANUMRECIBO) = ?"),
              [&](dao::Recordset &) { ocupado = true; },
              {w->EjercicioDeFila(f), codigoDe(destino), w->APEGAR()->ValueMatrix(f, 2), celda(w, f, 0)});
    ui::FlexGrid &a = *w->APEGAR();
    a.Select(f, 0);
    test::RespondeMenu(destino, [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); }, true);
    QCoreApplication::processEvents();
    Escritorio::Cierra(w);
    const QString regla = QStringLiteral("recibo-a-otra-cartera");
    Guardado debe = *antes;
    if (mueve && !ocupado)
        debe.cartera = codigoDe(destino);
    const std::optional<Guardado> ahora = porRowid(antes->rowid);
    if (!ahora || !(*ahora == debe))
        c.Falla(regla, QStringLiteral("Enviado a %1 el %2 queda %3 y debe quedar en la cartera %4, de %5 pendientes")
                           .arg(destino, cual,
                                ahora ? QStringLiteral("en la cartera %1, de %2 pendientes").arg(ahora->cartera, Euros(ahora->pendiente))
                                      : QStringLiteral("fuera de la cartera"),
                                debe.cartera, Euros(debe.pendiente)));
    if (tablas(antes->rowid, true) != previo)
        c.Falla(regla, QStringLiteral("Al enviar a %1 el %2 cambiaron otros recibos, remesas o cobros").arg(destino, cual));
    // What was collected of it goes with it, to the portfolio it is now in.
    QStringList cobrosDebe;
    for (const QString &x : cobros)
        cobrosDebe << (debe.cartera == antes->cartera ? x : debe.cartera + x.mid(x.indexOf(u' ')));
    if (const QStringList ahoraCobros = cobrosDelRecibo(antes->rowid); ahoraCobros != cobrosDebe)
        c.Falla(regla, QStringLiteral("Enviado a %1 el %2, sus cobros quedan «%3» y deben quedar «%4»")
                           .arg(destino, cual, ahoraCobros.join(QStringLiteral("; ")), cobrosDebe.join(QStringLiteral("; "))));
    if (Saldos() != saldos)
        c.Falla(regla, QStringLiteral("Al enviar a %1 el %2 se asentó algo en el diario").arg(destino, cual));
    if (ocupado) {
        if (!dicho(c, vistos, QStringLiteral("ya tiene el recibo")))
            c.Falla(regla, QStringLiteral("Enviado a %1 el %2, que ya tiene uno así, no se dijo que lo tiene; se dijo %3")
                               .arg(destino, cual, dichoDesde(c, vistos)));
        return Resultado::Rechazado;
    }
    if (otroLado) {
        if (!dicho(c, vistos, QStringLiteral("no se mueve a la cartera")))
            c.Falla(regla, QStringLiteral("Enviado a %1 el %2, no se dijo que no se mueve allí; se dijo %3")
                               .arg(destino, cual, dichoDesde(c, vistos)));
        return Resultado::Rechazado;
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeCartera5(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("teclea en «Pagado» lo que el recibo no admite"), 1, pagadoQueNoAdmite});
    ops.push_back({QStringLiteral("envía un recibo a una cartera del otro lado"), 1, aOtroLado});
    ops.push_back({QStringLiteral("remesa sobre el riesgo concedido del banco"), 1, remesaSobreElRiesgo});
}

} // namespace torvex::secuencia
