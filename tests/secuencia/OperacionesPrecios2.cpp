// The price wizard's own grid of till prices, typed as the office types
// them: with more decimals than the company keeps, the point key for the
// comma, a text that is no price refused and typed again, Enter moving on to
// the next article, and the last price left in its open cell when Finalizar
// is pressed. What it stored is read back against what the check typed.
//
// The till sells at the prices the check set up (Maestros::PrecioCaja), so
// every till price the run moved is typed back through the same grid after.

#include "secuencia/Operaciones.h"

#include "data/companias/Empresas.h"
#include "data/maestros/Articulos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"
#include "tools/asistentes/AsisPrecios.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <cmath>

namespace torvex::secuencia {

namespace {

const QString kRegla = QStringLiteral("precio-a-mano");

// Tariffs A to F, the till's price, and the six margins, as stored.
using Fila = std::array<std::optional<double>, 13>;
using Articulos = std::map<QString, Fila>;

Articulos leeArticulos()
{
    Articulos out;
    DeFichero(data::BaseArticulos, QStringLiteral("Articulos.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT ArtCodigo, TarifaPrecioVenta7, TarifaPrecioVenta8, TarifaPrecioVenta9, "
                             "TarifaPrecioVenta10, TarifaPrecioVenta11, TarifaPrecioVenta12, TPVPrecio, "
                             "TarifaPrecioVenta1, TarifaPrecioVenta2, TarifaPrecioVenta3, TarifaPrecioVenta4, "
                             "TarifaPrecioVenta5, TarifaPrecioVenta6 FROM ArticulosTabla"),
              [&](dao::Recordset &r) {
                  Fila &f = out[Texto(r.value(0)).trimmed()];
                  for (int i = 0; i < 13; ++i)
                      f[size_t(i)] = r.value(1 + i).isNull() ? std::nullopt : std::optional(Numero(r.value(1 + i)));
              });
    });
    return out;
}

constexpr size_t kPvp = 6;

QString nombreDe(size_t i)
{
    static const char *const n[13] = {"tarifa A", "tarifa B", "tarifa C", "tarifa D", "tarifa E",
                                      "tarifa F", "P.V.P.", "margen A", "margen B", "margen C",
                                      "margen D", "margen E", "margen F"};
    return QString::fromLatin1(n[i]);
}

QString cifra(const std::optional<double> &v) { return v ? QString::number(*v, 'f', 6) : QStringLiteral("nada"); }

void compara(Contexto &c, const Articulos &debe, const Articulos &es, const QString &cuando)
{
    for (const auto &[codigo, d] : debe) {
        const auto e = es.find(codigo);
        if (e == es.end()) {
            c.Falla(kRegla, QStringLiteral("El artículo %1 ha desaparecido %2").arg(codigo, cuando));
            continue;
        }
        for (size_t i = 0; i < d.size(); ++i) {
            const auto &a = d[i], &b = e->second[i];
            if (a.has_value() != b.has_value() || (a && std::abs(*a - *b) > 1e-6))
                c.Falla(kRegla, QStringLiteral("El artículo %1 tiene de %2 %3 %4, y debe tener %5")
                                    .arg(codigo, nombreDe(i), cifra(b), cuando, cifra(a)));
        }
    }
    for (const auto &[codigo, e] : es)
        if (!debe.count(codigo))
            c.Falla(kRegla, QStringLiteral("El artículo %1 ha aparecido %2").arg(codigo, cuando));
}

// The decimals the company keeps its prices at (Empresas).
int decimalesDePrecio()
{
    int d = 2;
    Filas(data::BaseEmpresas, QStringLiteral("SELECT empdeciprecio FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) {
              bool ok = false;
              const int v = Texto(r.value(0)).toInt(&ok);
              if (ok)
                  d = v;
          },
          {EmpresaSecuencia::Codigo()});
    return d;
}

// A price typed in ten-thousandths, as the company keeps it: rounded at its
// decimals, halves away from zero (the typed prices never go below zero).
double guardado(qint64 diezmilesimas, int decimales)
{
    if (decimales >= 4)
        return double(diezmilesimas) / 10000;
    qint64 paso = 1;
    for (int i = decimales; i < 4; ++i)
        paso *= 10;
    return double((diezmilesimas + paso / 2) / paso) / std::pow(10.0, decimales);
}

// `n` / 10^`decimales` as typed: "18,905", or "18.905" with the point key.
QString tecleado(qint64 n, int decimales, bool punto)
{
    qint64 p = 1;
    for (int i = 0; i < decimales; ++i)
        p *= 10;
    QString t = QString::number(n / p);
    if (decimales > 0)
        t += (punto ? u'.' : u',') + QStringLiteral("%1").arg(n % p, decimales, 10, QLatin1Char('0'));
    return t;
}

void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }

QWidget *enFoco(QWidget &w) { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; }

// What is typed in one article's new price.
struct Tecleo {
    QString texto;             // as typed
    qint64 diezmilesimas = 0;  // its value
    bool rehusado = false;     // a text that is no price typed first
    bool abierta = false;      // left in its open cell at Finalizar
};

// Tpv → the price wizard, «Cambio manual de P.V.P.», the range of articles
// `desde` to `hasta` (empty: as it opens), the prices typed by `elige` over
// the grid of the articles listed; Finalizar. The articles listed, or none
// when the run did not end.
std::optional<std::set<QString>> corre(Contexto &c, const QString &desde, const QString &hasta,
                                       const std::function<std::map<QString, Tecleo>(const ui::FlexGrid &)> &elige)
{
    std::optional<std::set<QString>> listados;
    test::CuandoAparezca<tools::AsisPrecios>("AsisPrecios", [&](tools::AsisPrecios *w) {
        clic(w->findChild<QRadioButton *>(QStringLiteral("Option1_2")));
        clic(w->cmdSiguiente());
        if (!desde.isEmpty()) {
            // Enter in the first box moves to the second; Tab leaves it.
            auto *arti1 = w->findChild<QLineEdit *>(QStringLiteral("Arti1"));
            auto *arti2 = w->findChild<QLineEdit *>(QStringLiteral("Arti2"));
            clic(arti1);
            QTest::keyClick(arti1, Qt::Key_Home);
            QTest::keyClick(arti1, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(arti1, QString::number(desde.toLongLong()));
            QTest::keyClick(arti1, Qt::Key_Return);
            if (QApplication::focusWidget() != arti2)
                c.Falla(kRegla, QStringLiteral("Enter en «desde el artículo» no pasa a «hasta»"));
            QTest::keyClick(enFoco(*arti2), Qt::Key_Home);
            QTest::keyClick(enFoco(*arti2), Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(enFoco(*arti2), QString::number(hasta.toLongLong()));
            QTest::keyClick(enFoco(*arti2), Qt::Key_Tab);
            CodigoCompleto(c, QStringLiteral("«desde el artículo» del asistente"), QString::number(desde.toLongLong()),
                           arti1->text(), desde);
            CodigoCompleto(c, QStringLiteral("«hasta el artículo» del asistente"), QString::number(hasta.toLongLong()),
                           arti2->text(), hasta);
        }
        const ui::FlexGrid *lista = w->findChild<ui::FlexGrid *>(QStringLiteral("GridArticulos"));
        std::set<QString> vistos;
        for (int f = 1; f < lista->Rows(); ++f)
            vistos.insert(lista->TextMatrix(f, 0).trimmed());
        clic(w->cmdSiguiente());
        auto *g = w->findChild<ui::FlexGrid *>(QStringLiteral("GridPVP"));
        if (w->PasoActual() != 6 || !g)
            return;
        const std::map<QString, Tecleo> tecleos = elige(*g);
        for (int f = 1; f < g->Rows(); ++f) {
            const auto t = tecleos.find(g->TextMatrix(f, 0).trimmed());
            if (t == tecleos.end())
                continue;
            if (t->second.rehusado) {
                const qsizetype vistas = c.usuario.Vistos().size();
                TecleaCelda(*g, f, 3, t->second.texto + QStringLiteral("x"));
                if (c.usuario.Vistos().size() == vistas && !g->isEditing())
                    c.Falla(kRegla, QStringLiteral("El precio «%1x» del artículo %2 se admite sin decir nada")
                                        .arg(t->second.texto, t->first));
            }
            if (g->isEditing()) {
                // The refused text is kept selected: what is typed replaces it.
                QTest::keyClicks(enFoco(*g), t->second.texto);
                if (!t->second.abierta)
                    QTest::keyClick(enFoco(*g), Qt::Key_Return);
            } else if (t->second.abierta) {
                g->setFocus();
                g->Select(f, 3);
                QTest::keyClicks(g, t->second.texto.left(1));
                QTest::keyClicks(enFoco(*g), t->second.texto.mid(1));
            } else {
                TecleaCelda(*g, f, 3, t->second.texto);
            }
            if (t->second.abierta)
                break;
            // Enter goes on to the next article's new price.
            if (f + 1 < g->Rows() && (g->Row() != f + 1 || g->Col() != 3))
                c.Falla(kRegla, QStringLiteral("Enter en el precio del artículo %1 deja la fila %2, columna %3")
                                    .arg(t->first)
                                    .arg(g->Row())
                                    .arg(g->Col()));
        }
        clic(w->cmdSiguiente());
        if (!w->isVisible())
            listados = vistos;
    });
    c.usuario.Responde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
    c.escritorio.Recoge();
    c.escritorio.Menu("CambioPrecios");
    c.escritorio.Recoge();
    return listados;
}

Articulos aplica(Articulos a, const std::set<QString> &listados, const std::map<QString, Tecleo> &tecleos, int decimales)
{
    for (const auto &[codigo, t] : tecleos)
        if (listados.count(codigo) && a.count(codigo))
            a[codigo][kPvp] = guardado(t.diezmilesimas, decimales);
    return a;
}

// The grid of till prices: each listed article, now and then, typed a new
// price (up to four decimals, the point key or the comma, a wrong text
// first now and then), the last of them now and then left in its open cell
// at Finalizar; the range whole or typed short. Each article typed then
// holds the price typed, rounded at the company's price decimals, halves
// away from zero; every other figure of every article is as it was. The
// till's prices are typed back to the check's after, and read back too.
Resultado preciosAMano(Contexto &c)
{
    const int decimales = decimalesDePrecio();
    const bool rango = c.Moneda(QStringLiteral("rango tecleado"), 50);
    QString desde, hasta;
    if (rango) {
        const int d = c.Entre(QStringLiteral("desde el artículo"), 1, 7);
        desde = QStringLiteral("%1").arg(d, 10, 10, QLatin1Char('0'));
        hasta = QStringLiteral("%1").arg(c.Entre(QStringLiteral("hasta el artículo"), d, 7), 10, 10, QLatin1Char('0'));
    }
    c.Cuenta(rango ? QStringLiteral("precios a mano en el asistente, artículos %1 a %2").arg(desde, hasta)
                   : QStringLiteral("precios a mano en el asistente, todos los artículos"));
    const Articulos antes = leeArticulos();
    std::map<QString, Tecleo> tecleos;
    const auto listados = corre(c, desde, hasta, [&](const ui::FlexGrid &g) {
        QString ultimo;
        for (int f = 1; f < g.Rows(); ++f) {
            const QString codigo = g.TextMatrix(f, 0).trimmed();
            if (!c.Moneda(QStringLiteral("precio a mano de ") + codigo, 60))
                continue;
            Tecleo t;
            const int d = c.Entre(QStringLiteral("decimales tecleados de ") + codigo, 0, 4);
            const qint64 n = c.Entre(QStringLiteral("cifras tecleadas de ") + codigo, 1, 99999);
            t.texto = tecleado(n, d, c.Moneda(QStringLiteral("con la tecla del punto"), 40));
            t.diezmilesimas = n;
            for (int i = d; i < 4; ++i)
                t.diezmilesimas *= 10;
            t.rehusado = c.Moneda(QStringLiteral("antes un texto que no es precio"), 15);
            tecleos[codigo] = t;
            ultimo = codigo;
            c.Cuenta(QStringLiteral("el artículo %1 a %2").arg(codigo, t.texto));
        }
        if (!ultimo.isEmpty() && c.Moneda(QStringLiteral("el último sin cerrar la celda"), 40)) {
            tecleos[ultimo].abierta = true;
            c.Camino(QStringLiteral("precio a mano sin cerrar la celda"));
            c.Cuenta(QStringLiteral("y Finalizar con su celda abierta"));
        }
        return tecleos;
    });
    if (!listados) {
        c.Falla(kRegla, QStringLiteral("El asistente no termina el cambio manual de P.V.P."));
        return Resultado::Rechazado;
    }
    compara(c, aplica(antes, *listados, tecleos, decimales), leeArticulos(), QStringLiteral("tras el asistente"));

    // Back to the till's prices.
    const Articulos ahora = leeArticulos();
    std::map<QString, Tecleo> vuelven;
    for (const QString &a : Maestros::Articulos()) {
        const auto p = ahora.find(a);
        const qint64 caja = Maestros::PrecioCaja(a);
        if (p != ahora.end() && (!p->second[kPvp] || std::abs(*p->second[kPvp] - double(caja) / 100) > 1e-9)) {
            Tecleo t;
            t.texto = tecleado(caja, 2, false);
            t.diezmilesimas = caja * 100;
            vuelven[a] = t;
        }
    }
    if (vuelven.empty())
        return Resultado::Hecho;
    c.Cuenta(QStringLiteral("y vuelve a poner el P.V.P. de la caja a %1 artículos").arg(vuelven.size()));
    const auto todos = corre(c, {}, {}, [&](const ui::FlexGrid &) { return vuelven; });
    if (!todos) {
        c.Falla(kRegla, QStringLiteral("El asistente no termina de volver a poner los precios de la caja"));
        return Resultado::Rechazado;
    }
    compara(c, aplica(ahora, *todos, vuelven, decimales), leeArticulos(),
            QStringLiteral("tras volver a poner los precios de la caja"));
    return Resultado::Hecho;
}

} // namespace

void AnadePrecios2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("precios a mano en el asistente"), 1, preciosAMano});
}

} // namespace torvex::secuencia
