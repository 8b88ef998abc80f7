// Two ways a till line comes to be other than its code typed: the price a
// seller given the right types over (below), and an article chosen in the
// till's own lookup. Enter on the small column beside the code opens it;
// the seller types the start of the name (the list jumps to the first that
// starts so) or a part of it and Enter (the list keeps those whose name
// holds it), goes down to the one she means and takes it with Enter; its
// quantity typed next. Now and then the lookup is left first with Esc. The
// lookup opens on every article the check's record names, the list it
// leaves is that record's, the line the article meant, at the check's
// price, and the ticket is paid at it.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/ventas/Albaranes.h"
#include "masters/representantes/Representantes.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/QuintavoTerm/Lisem.h"
#include "programs/QuintavoTerm/PosAb.h"

#include "data/maestros/Representantes.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/NombresDeArticulos.h"
#include "support/VentanasDePrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace torvex::secuencia {

namespace {

using quintavo::PosAb;
using namespace caja;

// What the seller types to find each till article: starts of its name and
// parts of it. Other steps' articles hold some of them (the variants of a
// model, "Kit de bricolaje"): what the lookup must show is read from the
// record of every article's name.
struct Tecleos {
    const char *articulo;
    QStringList principios, partes;
};
const std::vector<Tecleos> &tecleos()
{
    static const std::vector<Tecleos> t{
        {"0000000001", {QStringLiteral("Cla"), QStringLiteral("clavo")}, {QStringLiteral("acero"), QStringLiteral("avo d")}},
        {"0000000002", {QStringLiteral("Mar"), QStringLiteral("MART")}, {QStringLiteral("tillo"), QStringLiteral("RTIL")}},
        {"0000000003", {QStringLiteral("Ma"), QStringLiteral("manual")}, {QStringLiteral("bricolaje"), QStringLiteral("ual")}},
        {"0000000004", {QStringLiteral("Co"), QStringLiteral("cola b")}, {QStringLiteral("blanca"), QStringLiteral("la bla")}},
    };
    return t;
}

const QString kPrincipio = QStringLiteral("el principio del nombre"), kParte = QStringLiteral("parte del nombre");

int filaDe(PosAb *p, const QString &articulo)
{
    const ui::FlexGrid *g = p->POSREJA();
    for (int f = 2; f < g->Rows(); ++f)
        if (g->TextMatrix(f, PosAb::ColArticulo).trimmed() == articulo)
            return f;
    return 0;
}

// The lookup's names as it lists them.
QStringList listados(quintavo::Lisem *l)
{
    QStringList n;
    for (int f = 1; f < l->busi()->Rows(); ++f)
        n << l->busi()->TextMatrix(f, 1).trimmed();
    return n;
}

Resultado articuloBuscado(Contexto &c)
{
    if (ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("de la búsqueda"));
    const size_t buscada = size_t(c.Entre(QStringLiteral("línea buscada"), 0, int(lineas.size()) - 1));
    const QString &articulo = lineas[buscada].first;
    const Tecleos &suyos = *std::find_if(tecleos().begin(), tecleos().end(),
                                         [&](const Tecleos &t) { return articulo == QLatin1String(t.articulo); });
    const QString como = c.Uno(QStringLiteral("busca por"), {kPrincipio, kParte});
    const QString texto = c.Uno(QStringLiteral("texto buscado"), como == kPrincipio ? suyos.principios : suyos.partes);
    const bool abandona = c.Moneda(QStringLiteral("búsqueda dejada antes"), 20);
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    const QString nombre = NombreDeArticulo(articulo);

    // Where the check says the list must leave the seller: by the start,
    // the first name so started of the whole list; by a part, every name
    // holding it, the meant one among them.
    const QStringList todos = NombresDeLosArticulos();
    QStringList esperados;
    if (como == kParte) {
        for (const QString &n : todos)
            if (n.contains(texto, Qt::CaseInsensitive))
                esperados << n;
    } else {
        for (const QString &n : todos)
            if (n.startsWith(texto, Qt::CaseInsensitive)) {
                esperados << n;
                break;
            }
    }
    c.Cuenta(QStringLiteral("ticket de %1; %2 buscado por %3 «%4» entre %5 artículos%6%7")
                 .arg(describe(lineas), articulo, como, texto, QString::number(todos.size()),
                      como == kParte ? QStringLiteral(", que lista %1").arg(esperados.size()) : QString(),
                      abandona ? QStringLiteral(", tras dejar la búsqueda") : QString()));
    if (!esperados.contains(nombre)) {
        c.Falla(QStringLiteral("caja-busqueda"), QStringLiteral("«%1» no lleva a «%2»").arg(texto, nombre));
        return Resultado::Nada;
    }

    return EnLaVenta(c, [&](Venta &v) {
        PosAb *p = v.Pantalla();
        QStringList mal;
        bool abiertaMal = false;
        const auto abandonaLaVenta = [&] {
            c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
            tecla(p, Qt::Key_F6);
        };
        // Enter on the column beside the code, the lookup up; `pasos` on it.
        const auto busca = [&](const std::function<void(quintavo::Lisem *)> &pasos) {
            bool vista = false;
            QObject dueno;
            enLaVentana<quintavo::Lisem>(c, &dueno, [&](quintavo::Lisem *l) {
                vista = true;
                // Opened, it lists every article there is, by name.
                if (const QStringList abierta = listados(l); abierta != todos && !abiertaMal) {
                    abiertaMal = true;
                    mal << QStringLiteral("abierta, la búsqueda lista «%1»; debe listar «%2»")
                               .arg(abierta.join(QStringLiteral("», «")), todos.join(QStringLiteral("», «")));
                }
                pasos(l);
            });
            if (!v.vaA(1, 1)) {
                c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Las flechas no llevan al lado del código"));
                return false;
            }
            tecla(p, Qt::Key_Return);
            v.activa();
            if (!vista)
                mal << QStringLiteral("Intro al lado del código no abre la búsqueda");
            return vista;
        };
        const auto tecleaEn = [](quintavo::Lisem *l, const QString &t) {
            l->Text1()->setFocus();
            QTest::keyClicks(l->Text1(), t);
        };
        for (size_t i = 0; i < lineas.size(); ++i) {
            const auto &[a, q] = lineas[i];
            if (i != buscada) {
                teclea(p, QString::number(a.toLongLong()));
                teclea(p, q);
                continue;
            }
            if (abandona) {
                const int antes = v.lineasEnPantalla();
                if (!busca([&](quintavo::Lisem *l) {
                        tecleaEn(l, texto);
                        QTest::keyClick(l->Text1(), Qt::Key_Escape);
                    }))
                    return abandonaLaVenta();
                if (v.lineasEnPantalla() != antes || !p->POSREJA()->TextMatrix(1, PosAb::ColArticulo).trimmed().isEmpty())
                    mal << QStringLiteral("dejada con Esc, la búsqueda pone «%1» en la entrada y deja %2 líneas")
                               .arg(p->POSREJA()->TextMatrix(1, PosAb::ColArticulo).trimmed())
                               .arg(v.lineasEnPantalla());
            }
            bool tomado = false;
            const bool vista = busca([&](quintavo::Lisem *l) {
                tecleaEn(l, texto);
                if (como == kParte) {
                    QTest::keyClick(l->Text1(), Qt::Key_Return);
                    if (listados(l) != esperados)
                        mal << QStringLiteral("«%1» lista «%2»; debe listar «%3»")
                                   .arg(texto, listados(l).join(QStringLiteral("», «")), esperados.join(QStringLiteral("», «")));
                    // Not listed, the seller leaves the lookup.
                    if (!listados(l).contains(nombre)) {
                        QTest::keyClick(l->Text1(), Qt::Key_Escape);
                        return;
                    }
                }
                // Down from the text takes the keys to the list, where it stands.
                QTest::keyClick(l->Text1(), Qt::Key_Down);
                for (int n = int(esperados.indexOf(nombre)); n > 0; --n)
                    QTest::keyClick(l->busi(), Qt::Key_Down);
                if (l->busi()->Row() < 1 || l->busi()->TextMatrix(l->busi()->Row(), 1).trimmed() != nombre)
                    mal << QStringLiteral("con «%1», la búsqueda queda en «%2»")
                               .arg(texto, l->busi()->Row() < 1 ? QString()
                                                                : l->busi()->TextMatrix(l->busi()->Row(), 1).trimmed());
                tomado = true;
                QTest::keyClick(l->busi(), Qt::Key_Return);
            });
            if (!vista || !tomado)
                break;
            // The chosen article waits for its quantity.
            teclea(p, q);
        }
        // Each line at the check's own price, and the ticket their sum.
        qint64 total = 0;
        for (const auto &[a, q] : lineas) {
            const qint64 importe = Maestros::PrecioCaja(a) * q.toLongLong();
            total += importe;
            const int fila = filaDe(p, a);
            if (fila == 0)
                mal << QStringLiteral("el ticket no lleva %1").arg(a);
            else if (p->POSREJA()->TextMatrix(fila, PosAb::ColImporte).trimmed() != comoEnLaCaja(importe))
                mal << QStringLiteral("%1 × %2 cobra «%3»").arg(q, a, p->POSREJA()->TextMatrix(fila, PosAb::ColImporte));
        }
        if (v.lineasEnPantalla() != int(lineas.size()))
            mal << QStringLiteral("el ticket tiene %1 líneas").arg(v.lineasEnPantalla());
        if (p->Totaleuro()->text().trimmed() != comoEnLaCaja(total) + QStringLiteral(" €"))
            mal << QStringLiteral("el ticket suma «%1»").arg(p->Totaleuro()->text());
        c.Cuenta(QStringLiteral("el ticket %1").arg(comoEnLaCaja(total)));
        if (!mal.isEmpty()) {
            c.Falla(QStringLiteral("caja-busqueda"),
                    QStringLiteral("%1 buscado por «%2» en un ticket de %3 (debe sumar %4): %5")
                        .arg(nombre, texto, describe(lineas), comoEnLaCaja(total), mal.join(QStringLiteral("; "))));
            // Not paid for what the check did not mean to sell.
            return abandonaLaVenta();
        }
        c.Camino(como == kParte ? QStringLiteral("artículo buscado por parte de su nombre en la caja")
                                : QStringLiteral("artículo buscado por el principio de su nombre en la caja"));
        v.Cobra(tarjeta);
    });
}

// ---- A seller given the right to change a line's price and description ----

// Archivo → Representantes: the seller read by her code, on «Permisos» the
// row «Precio» ticked (or unticked) with the keys, saved with Alt+G.
// Whether the window stored it so, «Descripción» left unticked.
bool permisosDeLaVendedora(Contexto &c, bool dados)
{
    bool visto = false;
    test::CuandoAparezca<masters::Representantes>("Representantes", [&](masters::Representantes *w) {
        visto = true;
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("Text1"));
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClicks(codigo, Maestros::Vendedora());
        QTest::keyClick(codigo, Qt::Key_Tab);
        auto *pestanas = w->findChild<QTabWidget *>();
        auto *g = w->findChild<ui::FlexGrid *>(QStringLiteral("GridPermisos"));
        for (int i = 0; pestanas && i < pestanas->count(); ++i)
            if (pestanas->tabText(i) == QLatin1String("Permisos"))
                QTest::mouseClick(pestanas->tabBar(), Qt::LeftButton, {}, pestanas->tabBar()->tabRect(i).center());
        if (g) {
            g->setFocus();
            // The arrows to the row «Precio», Space where its mark is not as meant.
            for (int n = 0; n < 6 && g->Row() != 2; ++n)
                QTest::keyClick(g, g->Row() < 2 ? Qt::Key_Down : Qt::Key_Up);
            for (int n = 0; n < 3 && g->Col() != 1; ++n)
                QTest::keyClick(g, Qt::Key_Right);
            if ((g->CellChecked(2, 1) == ui::FlexGrid::Checked) != dados)
                QTest::keyClick(g, Qt::Key_Space);
        }
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1016");
    c.escritorio.Recoge();
    bool descripcion = true, precio = !dados;
    Filas(data::BaseRepresentantes,
          QStringLiteral("SELECT EDITADESCRIPCION, EDITAPRECIO FROM PermisosRep WHERE USUARIO = ?"),
          [&](dao::Recordset &r) {
              descripcion = r.value(0).toString() == QLatin1String("1");
              precio = r.value(1).toString() == QLatin1String("1");
          },
          {Maestros::Vendedora()});
    if (!visto || descripcion || precio != dados) {
        c.Falla(QStringLiteral("caja-permiso-dado"),
                QStringLiteral("%1 «Precio» de la vendedora %2, se guardan «Descripción» %3 y «Precio» %4")
                    .arg(dados ? QStringLiteral("Marcado") : QStringLiteral("Desmarcado"), Maestros::Vendedora(),
                         descripcion ? QStringLiteral("marcada") : QStringLiteral("sin marcar"),
                         precio ? QStringLiteral("marcado") : QStringLiteral("sin marcar")));
        return false;
    }
    return true;
}

// A price as typed ("9,95"), in cents.
qint64 centimosDe(const QString &texto) { return std::llround(QString(texto).remove(u'.').replace(u',', u'.').toDouble() * 100); }

// The price and description a ticket stored for an article's line.
std::optional<std::pair<qint64, QString>> lineaGuardada(double numero, const QString &articulo)
{
    std::optional<std::pair<qint64, QString>> l;
    Filas(data::BaseAlbaranes,
          QStringLiteral("SELECT ALBARAN2PrecioTPV, ALBARAN2DesArticulo FROM ALBARANESLineas WHERE ALBARAN2Canal = ? "
                         "AND ALBARAN2Numero = ? AND ALBARAN2CodArticulo = ?"),
          [&](dao::Recordset &r) { l = {std::llround(Numero(r.value(0)) * 100), r.value(1).toString().trimmed()}; },
          {serieDeLaCaja(), numero, articulo});
    return l;
}

// The office gives the seller the right to change a line's price; at the
// till she types one over what the article brought, and the ticket is
// paid: the line collects its units at her price, and the ticket stores it
// under the article's name. Then the office takes the right back, as the
// other till steps find her.
// A description typed over is not drawn: the check's record of a ticket
// keeps no line's name, and the duplicate's rule prints the article's.
Resultado precioConPermiso(Contexto &c)
{
    if (ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("con permiso"));
    const auto &[articulo, cantidad] = lineas[size_t(c.Entre(QStringLiteral("línea con permiso"), 0, int(lineas.size()) - 1))];
    const QString precio = c.Uno(QStringLiteral("precio tecleado"), {QStringLiteral("9,95"), QStringLiteral("0,5"),
                                                                     QStringLiteral("18"), QStringLiteral("1250")});
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    const double unidades = cantidad.toDouble();
    const qint64 importe = centimosDe(precio) * qint64(unidades);
    const QString nombre = Maestros::Venta(articulo).descripcion;
    c.Cuenta(QStringLiteral("con permiso: ticket de %1; en la línea de %2, precio a %3").arg(describe(lineas), articulo, precio));
    if (!permisosDeLaVendedora(c, true))
        return Resultado::Rechazado;
    const Resultado r = EnLaVenta(c, [&](Venta &v) {
        PosAb *p = v.Pantalla();
        for (const auto &[a, q] : lineas) {
            teclea(p, QString::number(a.toLongLong()));
            teclea(p, q);
        }
        const int fila = filaDe(p, articulo);
        const auto deja = [&] {
            c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
            tecla(p, Qt::Key_F6);
        };
        if (fila == 0 || v.lineasEnPantalla() != int(lineas.size())) {
            c.Falla(QStringLiteral("caja-teclado"),
                    QStringLiteral("Tecleadas %1 líneas, el ticket tiene %2").arg(lineas.size()).arg(v.lineasEnPantalla()));
            return deja();
        }
        const qsizetype vistos = c.usuario.Vistos().size();
        ui::FlexGrid *g = p->POSREJA();
        const auto enLaCelda = [&](int col, const QString &t) {
            if (!v.vaA(fila, col)) {
                c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Las flechas no llevan a la celda %1").arg(col));
                return false;
            }
            // The cell's figure or text rubbed out first, as the seller does.
            tecla(p, Qt::Key_Return);
            if (auto *caja = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                caja->selectAll();
            teclea(p, t);
            return true;
        };
        if (!enLaCelda(PosAb::ColPrecio, precio))
            return deja();
        v.vaA(1, PosAb::ColArticulo);
        qint64 total = 0;
        for (const auto &[a, q] : lineas)
            total += a == articulo ? importe : Maestros::PrecioCaja(a) * q.toLongLong();
        QStringList mal;
        if (c.usuario.Vistos().size() != vistos)
            mal << QStringLiteral("dice «%1»").arg(c.usuario.Vistos().value(vistos));
        if (g->TextMatrix(fila, PosAb::ColDescripcion).trimmed() != nombre)
            mal << QStringLiteral("la línea se llama «%1»").arg(g->TextMatrix(fila, PosAb::ColDescripcion).trimmed());
        if (g->TextMatrix(fila, PosAb::ColImporte).trimmed() != comoEnLaCaja(importe))
            mal << QStringLiteral("la línea cobra «%1»").arg(g->TextMatrix(fila, PosAb::ColImporte).trimmed());
        if (p->Totaleuro()->text().trimmed() != comoEnLaCaja(total) + QStringLiteral(" €"))
            mal << QStringLiteral("el ticket suma «%1»").arg(p->Totaleuro()->text());
        c.Cuenta(QStringLiteral("la línea cobra %1, el ticket %2").arg(comoEnLaCaja(importe), comoEnLaCaja(total)));
        const QString cual = QStringLiteral("%1 × %2 a %3: debe llamarse «%4» y cobrar %5 (el ticket %6)")
                                 .arg(cantidad, articulo, precio, nombre, comoEnLaCaja(importe), comoEnLaCaja(total));
        if (!mal.isEmpty()) {
            c.Falla(QStringLiteral("caja-precio-tecleado"), cual + QStringLiteral("; ") + mal.join(QStringLiteral("; ")));
            return deja();
        }
        c.Camino(QStringLiteral("precio tecleado con permiso en la caja"));
        v.Importe(articulo, unidades, importe);
        const double numero = p->NTic()->text().toDouble();
        if (!v.Cobra(tarjeta) || g->Rows() > 2)
            return;
        if (const auto guardada = lineaGuardada(numero, articulo); !guardada || guardada->first != centimosDe(precio) ||
                                                                    guardada->second != nombre)
            c.Falla(QStringLiteral("caja-precio-tecleado"),
                    QStringLiteral("%1; el ticket %2 guarda la línea %3").arg(cual).arg(qint64(numero))
                        .arg(guardada ? QStringLiteral("a %1 como «%2»").arg(comoEnLaCaja(guardada->first), guardada->second)
                                      : QStringLiteral("sin ella")));
    });
    permisosDeLaVendedora(c, false);
    return r;
}

} // namespace

void AnadeCajaVenta2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: artículo buscado por su nombre"), 1, articuloBuscado});
    ops.push_back({QStringLiteral("caja: precio con permiso"), 1, precioConPermiso});
}

} // namespace torvex::secuencia
