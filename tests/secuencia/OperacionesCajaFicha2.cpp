// The till's movement groups as the office keeps them (Tpv → Movimientos):
// a group made with a code typed short, its name, account and kind, and
// then deleted; or a group made to put money in, and a movement of it
// typed at the till with F4. Each stored group is read back against what
// was typed, the other groups held to what they were, and the movement to
// the group, concept and amount typed; the count and the closing that
// follow hold the cash it put in. And a ticket sold with the till's card
// naming the company's second warehouse: its lines and the stock it takes
// are that warehouse's; the card is put back after.

#include "secuencia/Operaciones.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Stocks.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Albaranes.h"
#include "documents/contabilizacion/Asiento.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "pos/cajas/Cajas.h"
#include "pos/movimientos/GrupMovimientos.h"
#include "support/VentanasDePrueba.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <set>

namespace torvex::secuencia {

namespace {

using namespace caja;

const QString kRegla = QStringLiteral("caja-grupo-movimientos");

// A group as GRUPOS keeps it: code, description, account, kind (0 in, 1 out).
struct Grupo {
    QString codigo, descripcion, cuenta;
    int tipo = 0;
    bool operator==(const Grupo &) const = default;
};

QString enTexto(const Grupo &g)
{
    return QStringLiteral("%1 «%2» cuenta «%3» %4")
        .arg(g.codigo, g.descripcion, g.cuenta, g.tipo ? QStringLiteral("salida") : QStringLiteral("entrada"));
}

std::map<QString, Grupo> grupos()
{
    std::map<QString, Grupo> v;
    if (!Abierta(data::BaseMovimientos))
        return v;
    Filas(data::BaseMovimientos,
          QStringLiteral("SELECT CODGRUP, DESCRIPCIONGRUP, SUBCTA, TIPOMOVIMIENTO FROM GRUPOS"),
          [&](dao::Recordset &r) {
              const Grupo g{Texto(r.value(0)), Texto(r.value(1)), Texto(r.value(2)), int(Numero(r.value(3)))};
              v[g.codigo] = g;
          });
    return v;
}

QString enTexto(const std::map<QString, Grupo> &v)
{
    QStringList t;
    for (const auto &[codigo, g] : v)
        t << enTexto(g);
    return t.isEmpty() ? QStringLiteral("ninguno") : t.join(QStringLiteral(", "));
}

// Every group but `salvo` as it was before.
void otrosIguales(Contexto &c, const std::map<QString, Grupo> &antes, const QString &salvo, const QString &que)
{
    std::map<QString, Grupo> a = antes, d = grupos();
    a.erase(salvo);
    d.erase(salvo);
    if (a != d)
        c.Falla(kRegla, QStringLiteral("%1 cambia los otros grupos: eran %2 y son %3").arg(que, enTexto(a), enTexto(d)));
}

// Tpv → Movimientos, `pasos` run on the window, which is closed after.
bool enLosGrupos(Contexto &c, const std::function<void(pos::GrupMovimientos &)> &pasos)
{
    bool visto = false;
    test::CuandoAparezca<pos::GrupMovimientos>("GrupMovimientos", [&](pos::GrupMovimientos *w) {
        visto = true;
        pasos(*w);
        if (w->isVisible())
            w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("Movimientos");
    c.escritorio.Recoge();
    if (!visto)
        c.Falla(kRegla, QStringLiteral("Tpv → Movimientos no abre los grupos de movimientos"));
    return visto;
}

// The group typed as the office does and Alt+G: the code short, the name,
// the account (maybe none), the kind clicked. After the save the window is
// left empty for the next, "Entrada" chosen.
void tecleaYGraba(Contexto &c, pos::GrupMovimientos &w, const Grupo &g)
{
    EscribeCaja(w.Text1, Corto(g.codigo));
    CodigoCompleto(c, QStringLiteral("grupo de movimientos"), Corto(g.codigo), w.Text1->text(), g.codigo);
    EscribeCaja(w.Text2, g.descripcion);
    EscribeCaja(w.Text3, g.cuenta);
    QTest::mouseClick(w.Option1[g.tipo], Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
    if (!w.Text1->text().isEmpty() || !w.Text2->text().isEmpty() || !w.Option1[0]->isChecked())
        c.Falla(kRegla, QStringLiteral("Grabado el grupo %1, la ventana sigue con «%2» «%3»%4")
                            .arg(g.codigo, w.Text1->text(), w.Text2->text(),
                                 w.Option1[0]->isChecked() ? QString() : QStringLiteral(" y «Salida»")));
}

// The group stored is the one typed, and no other moved.
bool grabadoComoSeTecleo(Contexto &c, const std::map<QString, Grupo> &antes, const Grupo &g)
{
    const std::map<QString, Grupo> ahora = grupos();
    const auto f = ahora.find(g.codigo);
    if (f == ahora.end()) {
        c.Falla(kRegla, QStringLiteral("El grupo nuevo %1 no se graba").arg(enTexto(g)));
        return false;
    }
    if (!(f->second == g))
        c.Falla(kRegla, QStringLiteral("Tecleado el grupo %1, se graba %2").arg(enTexto(g), enTexto(f->second)));
    otrosIguales(c, antes, g.codigo, QStringLiteral("Grabar el grupo %1").arg(g.codigo));
    return true;
}

// A movement's row by its number: its group, concept and amount in cents.
std::optional<std::tuple<QString, QString, qint64>> movimientoGrabado(double numero)
{
    std::optional<std::tuple<QString, QString, qint64>> m;
    if (Abierta(data::BaseMovimientos))
        Filas(data::BaseMovimientos, QStringLiteral("SELECT CODGRUPO, CONCEPTO, IMPORTE FROM MOVIMIENTOS WHERE NUM = ?"),
              [&](dao::Recordset &r) {
                  m = std::tuple{Texto(r.value(0)), Texto(r.value(1)), Centimos(Numero(r.value(2)))};
              },
              {numero});
    return m;
}

// The journal's new lines of that movement (by its document and the
// till's series), each as "account debe|haber amount «concept»".
QStringList asientoDelMovimiento(const std::set<QString> &antes, double numero)
{
    QStringList v;
    if (!Abierta(data::BaseApuntes))
        return v;
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT NumeroAsiento, CuentaAsiento, DebeAsiento, HaberAsiento, ConceptoAsiento FROM lineaapunte "
                         "WHERE TRIM(DocumentoAsiento) = ? AND UPPER(TRIM(Canal)) = ? ORDER BY NumeroAsiento, NumeroLinea"),
          [&](dao::Recordset &r) {
              if (antes.count(Texto(r.value(0))))
                  return;
              // The journal keeps pesetas.
              const qint64 debe = Centimos(Numero(r.value(2)) / data::PesetasPorEuro),
                           haber = Centimos(Numero(r.value(3)) / data::PesetasPorEuro);
              v << QStringLiteral("%1 %2 %3 «%4»")
                       .arg(Texto(r.value(1)), debe ? QStringLiteral("debe") : QStringLiteral("haber"),
                            comoEnLaCaja(debe ? debe : haber), Texto(r.value(4)));
          },
          {documents::DocumentoAsiento(numero), serieDeLaCaja()});
    return v;
}

Resultado grupoNuevo(Contexto &c)
{
    const std::map<QString, Grupo> antes = grupos();
    if (antes.empty())
        return Resultado::Nada;
    // 0009 stays free: the till's steps type it as a group no one made.
    QStringList libres;
    for (int n = 3; n <= 8; ++n)
        if (!antes.count(QStringLiteral("000%1").arg(n)))
            libres << QStringLiteral("000%1").arg(n);
    if (libres.isEmpty())
        return Resultado::Nada;
    const bool conMovimiento = c.Moneda(QStringLiteral("grupo nuevo con un movimiento"), 50);
    Grupo g;
    g.codigo = c.Uno(QStringLiteral("código del grupo nuevo"), libres);
    // The check's record of F4 knows the way of groups 1 and 2 only and
    // counts any other as money in: the group it uses puts money in.
    g.tipo = conMovimiento ? 0 : c.Moneda(QStringLiteral("grupo nuevo de salida"), 50) ? 1 : 0;
    g.descripcion = c.Uno(QStringLiteral("descripción del grupo nuevo"),
                          g.tipo ? QStringList{QStringLiteral("Pago a un mensajero"), QStringLiteral("Propinas")}
                                 : QStringList{QStringLiteral("Cambio del banco"), QStringLiteral("Cobro de una deuda")});
    g.cuenta = c.Uno(QStringLiteral("cuenta del grupo nuevo"),
                     {QString(), QStringLiteral("6290000000"), QStringLiteral("5720000002")});
    if (conMovimiento && ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("el grupo de movimientos nuevo %1").arg(enTexto(g)));
    bool grabado = false;
    if (!enLosGrupos(c, [&](pos::GrupMovimientos &w) {
            tecleaYGraba(c, w, g);
            if (!(grabado = grabadoComoSeTecleo(c, antes, g)) || conMovimiento)
                return;
            // Read again by its code, as stored, and deleted (the window asks
            // nothing of its own).
            EscribeCaja(w.Text1, Corto(g.codigo));
            if (w.Text2->text() != g.descripcion || w.Text3->text().trimmed() != g.cuenta ||
                !w.Option1[g.tipo]->isChecked())
                c.Falla(kRegla, QStringLiteral("El grupo %1 leído de nuevo muestra «%2» cuenta «%3» %4")
                                    .arg(g.codigo, w.Text2->text(), w.Text3->text(),
                                         w.Option1[1]->isChecked() ? QStringLiteral("salida") : QStringLiteral("entrada")));
            c.usuario.SiempreResponde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
            QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
            if (grupos().count(g.codigo))
                c.Falla(kRegla, QStringLiteral("El grupo %1 borrado sigue en el fichero").arg(g.codigo));
            else
                c.Cuenta(QStringLiteral("y borrado"));
            otrosIguales(c, antes, g.codigo, QStringLiteral("Borrar el grupo %1").arg(g.codigo));
            c.Camino(QStringLiteral("grupo de movimientos nuevo y borrado"));
        }))
        return Resultado::Rechazado;
    if (!grabado)
        return Resultado::Rechazado;
    if (!conMovimiento)
        return Resultado::Hecho;
    MovimientoTecleado m;
    m.grupo = Corto(g.codigo);
    m.concepto = QStringLiteral("Fondo de cambio");
    const qint64 centimos = c.Entre(QStringLiteral("céntimos del grupo nuevo"), 1, 3000);
    m.cantidad = comoEnLaCaja(centimos);
    c.Cuenta(QStringLiteral("F4 del grupo %1 en efectivo: %2").arg(m.grupo, m.cantidad));
    // The till posts into the journal of the year it works in.
    const std::set<QString> asientos = enElEjercicioDeLaCaja(c, [] { return AsientosDelDiario(); });
    return EnElMovimiento(c, m, [&](std::optional<double> numero) {
        if (!numero) {
            c.Falla(kRegla, QStringLiteral("F4 no lista el movimiento de %1 del grupo nuevo %2").arg(m.cantidad, g.codigo));
            return;
        }
        const auto hay = movimientoGrabado(*numero);
        const std::tuple<QString, QString, qint64> debe{g.codigo, m.concepto, centimos};
        if (hay)
            c.Cuenta(QStringLiteral("el movimiento nº %1 se graba del grupo %2")
                         .arg(QString::number(qint64(*numero)), std::get<0>(*hay)));
        if (hay != debe)
            c.Falla(kRegla, QStringLiteral("El movimiento nº %1 del grupo nuevo %2, «%3» de %4, se graba %5")
                                .arg(QString::number(qint64(*numero)), g.codigo, m.concepto, m.cantidad,
                                     hay ? QStringLiteral("del grupo %1, «%2» de %3")
                                               .arg(std::get<0>(*hay), std::get<1>(*hay), comoEnLaCaja(std::get<2>(*hay)))
                                         : QStringLiteral("en ninguna parte")));
        // Cash in against the group's account; one typed empty posts where
        // a group with no account of its own does.
        const QString cuenta = g.cuenta.isEmpty() ? QStringLiteral("6290000000") : g.cuenta;
        const QStringList debeAsentar{
            QStringLiteral("5700000000 debe %1 «%2»").arg(m.cantidad, m.concepto),
            QStringLiteral("%1 haber %2 «%3»").arg(cuenta, m.cantidad, m.concepto)};
        const QStringList asentado = asientoDelMovimiento(asientos, *numero);
        c.Cuenta(QStringLiteral("se asienta: %1").arg(asentado.join(QStringLiteral(", "))));
        if (asentado != debeAsentar)
            c.Falla(kRegla, QStringLiteral("El movimiento nº %1 del grupo nuevo %2 debe asentar %3 y asienta %4")
                                .arg(QString::number(qint64(*numero)), g.codigo, debeAsentar.join(QStringLiteral(", ")),
                                     asentado.isEmpty() ? QStringLiteral("nada") : asentado.join(QStringLiteral(", "))));
        c.Camino(QStringLiteral("movimiento de un grupo de caja nuevo"));
    });
}

// ---- The till's card naming another warehouse ----------------------------------------

const QString kReglaAlmacen = QStringLiteral("caja-almacen");

// Tpv → Cajas, `pasos` run on the window, which is closed after.
bool enLaFicha(Contexto &c, const std::function<void(pos::Cajas &)> &pasos)
{
    bool vista = false;
    test::CuandoAparezca<pos::Cajas>("Cajas", [&](pos::Cajas *w) {
        vista = true;
        pasos(*w);
        if (w->isVisible())
            w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("Cajas");
    c.escritorio.Recoge();
    if (!vista)
        c.Falla(kReglaAlmacen, QStringLiteral("Tpv → Cajas no abre la ficha de las cajas"));
    return vista;
}

QString almacenDeLaFicha()
{
    const std::optional<QVariantMap> f = data::LeeCaja(kCaja);
    return f ? f->value(QStringLiteral("CAJASALMACEN")).toString().trimmed() : QString();
}

// A field of the card as the till reads it: empty is nought, a figure is
// read to the cent, and of the series only its code.
QString comoLoLee(const QString &nombre, const QVariant &v)
{
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    if (nombre == QLatin1String("CAJASCANALFACTURACION"))
        return t.left(2);
    bool cifra = false;
    const double n = t.toDouble(&cifra);
    return t.isEmpty() ? QStringLiteral("0.00") : cifra ? QString::number(n, 'f', 2) : t;
}

// The card's warehouse typed (whole, or emptied) and saved; whether it
// stores that and nothing else moved (the account the window takes from
// the till's customer, as every save of the card does).
bool almacenTecleado(Contexto &c, const QString &almacen)
{
    const std::optional<QVariantMap> antes = data::LeeCaja(kCaja);
    enLaFicha(c, [&](pos::Cajas &w) {
        EscribeCaja(w.Text1, Corto(kCaja));
        EscribeCaja(w.Text6, almacen);
        c.usuario.SiempreResponde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
        QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
    });
    const std::optional<QVariantMap> despues = data::LeeCaja(kCaja);
    const QString guardado = almacenDeLaFicha();
    if (guardado != almacen) {
        c.Falla(kReglaAlmacen, QStringLiteral("Tecleado el almacén «%1» en la ficha de la caja %2, guarda «%3»")
                                   .arg(almacen, kCaja, guardado));
        return false;
    }
    if (antes && despues) {
        QStringList cambiados;
        for (auto i = antes->cbegin(); i != antes->cend(); ++i)
            if (i.key() != QLatin1String("CAJASALMACEN") && i.key() != QLatin1String("CAJASCTACONTABLE") &&
                comoLoLee(i.key(), despues->value(i.key())) != comoLoLee(i.key(), i.value()))
                cambiados << QStringLiteral("%1 «%2» → «%3»").arg(i.key(), i.value().toString(),
                                                                 despues->value(i.key()).toString());
        if (!cambiados.isEmpty())
            c.Falla(kReglaAlmacen, QStringLiteral("Grabar el almacén de la caja %1 cambia lo que no se tecleó: %2")
                                       .arg(kCaja, cambiados.join(QStringLiteral(", "))));
    }
    return true;
}

// Each article's stock in each warehouse, as its rows hold it now.
std::map<std::pair<QString, QString>, double> existencias()
{
    std::map<std::pair<QString, QString>, double> v;
    if (Abierta(data::BaseStocks))
        Filas(data::BaseStocks, QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK"),
              [&](dao::Recordset &r) {
                  const QString a = Texto(r.value(1));
                  v[{Texto(r.value(0)), a.isEmpty() ? QStringLiteral("0001") : a}] += Numero(r.value(2));
              });
    return v;
}

double ultimaLinea()
{
    double n = 0;
    if (Abierta(data::BaseAlbaranes))
        Filas(data::BaseAlbaranes, QStringLiteral("SELECT MAX(rowid) FROM ALBARANESLineas"),
              [&](dao::Recordset &r) { n = Numero(r.value(0)); });
    return n;
}

// The card names the second warehouse, a ticket is sold and paid in cash,
// and the card is put back as it was. The ticket's lines name that
// warehouse, and the stock of each article sold leaves it, units for units,
// and no other.
Resultado ventaDeOtroAlmacen(Contexto &c)
{
    if (ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    const QString otro = Maestros::SegundoAlmacen();
    const QString antes = almacenDeLaFicha();
    if (antes == otro)
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("del otro almacén"));
    c.Cuenta(QStringLiteral("la caja %1 vende del almacén %2 (su ficha decía «%3»): %4").arg(kCaja, otro, antes, describe(lineas)));
    if (!almacenTecleado(c, otro))
        return Resultado::Rechazado;
    // What the till keeps is in the year it works in, TORVEX's or not.
    const auto stockAntes = enElEjercicioDeLaCaja(c, existencias);
    const double desde = enElEjercicioDeLaCaja(c, ultimaLinea);
    bool cobrado = false;
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        for (const auto &[a, q] : lineas) {
            teclea(v.Pantalla(), Corto(a));
            teclea(v.Pantalla(), q);
        }
        if (v.lineasEnPantalla() != int(lineas.size())) {
            c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Tecleadas %1 líneas, el ticket tiene %2")
                                                        .arg(lineas.size())
                                                        .arg(v.lineasEnPantalla()));
            return;
        }
        cobrado = v.Cobra(false);
    });
    if (cobrado) {
        c.Camino(QStringLiteral("venta de la caja desde otro almacén"));
        // What leaves each warehouse, as the check typed it.
        std::map<std::pair<QString, QString>, double> debe = stockAntes;
        for (const auto &[a, q] : lineas)
            if (!data::EsServicio(a))
                debe[{a, otro}] -= QString(q).replace(u',', u'.').toDouble();
        const auto hay = enElEjercicioDeLaCaja(c, existencias);
        QStringList mal;
        std::set<std::pair<QString, QString>> claves;
        for (const auto &[k, u] : debe)
            claves.insert(k);
        for (const auto &[k, u] : hay)
            claves.insert(k);
        for (const auto &k : claves) {
            const auto d = debe.find(k);
            const auto h = hay.find(k);
            const double ud = d == debe.end() ? 0 : d->second, uh = h == hay.end() ? 0 : h->second;
            if (std::abs(ud - uh) > 1e-6)
                mal << QStringLiteral("%1 en %2: %3 (debe %4)").arg(k.first, k.second, Unidades(uh), Unidades(ud));
        }
        if (!mal.isEmpty())
            c.Falla(kReglaAlmacen, QStringLiteral("Vendido %1 con la caja en el almacén %2, el stock queda %3")
                                       .arg(describe(lineas), otro, mal.join(QStringLiteral(", "))));
        const QStringList almacenes = enElEjercicioDeLaCaja(c, [&] {
            QStringList v;
            if (Abierta(data::BaseAlbaranes))
                Filas(data::BaseAlbaranes,
                      QStringLiteral("SELECT ALBARAN2CodArticulo, ALBARAN2Almacen FROM ALBARANESLineas WHERE rowid > ?"),
                      [&](dao::Recordset &x) {
                          if (Texto(x.value(1)) != otro)
                              v << QStringLiteral("%1 en «%2»").arg(Texto(x.value(0)), Texto(x.value(1)));
                      },
                      {desde});
            return v;
        });
        if (!almacenes.isEmpty())
            c.Falla(kReglaAlmacen, QStringLiteral("Con la caja en el almacén %1, el ticket guarda %2")
                                       .arg(otro, almacenes.join(QStringLiteral(", "))));
    }
    // Put back, so that every other step sells from where it did.
    almacenTecleado(c, antes);
    return r;
}

} // namespace

void AnadeCajaFicha2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: grupo de movimientos nuevo"), 1, grupoNuevo});
    ops.push_back({QStringLiteral("caja: venta desde otro almacén"), 1, ventaDeOtroAlmacen});
}

} // namespace torvex::secuencia
