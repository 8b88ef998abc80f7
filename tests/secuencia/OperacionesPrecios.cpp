// The price tools, each as the office drives it: the price wizard on a range
// of articles, the update of the customers' periodic items, and a
// currency's exchange value typed in its table. After each, what it changed
// is read back against what the check works out itself from what it typed
// and what it knew before the tool ran.
//
// The till sells at the prices the check set up (Maestros::PrecioCaja) and
// the periodic run bills the items at theirs (Maestros::Cuotas): a run that
// moves one of those puts it back the way the office would, through the
// same window, so that the later steps' rules still hold.

#include "secuencia/Operaciones.h"

#include "data/companias/Empresas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Divisas.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Libros.h"
#include "masters/tablas/Divisas.h"
#include "support/VentanasDePrueba.h"
#include "tools/asistentes/AsisPrecios.h"
#include "tools/documentos/ACTUPERIODO.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace torvex::secuencia {

namespace {

// ---- What the check works out -------------------------------------------------------

// The number a code begins with, blanks skipped; 0 when none ("0001" is 1).
qint64 valorDeCodigo(const QString &codigo)
{
    const QString t = codigo.trimmed();
    qint64 v = 0;
    for (QChar ch : t) {
        if (!ch.isDigit())
            break;
        v = v * 10 + ch.digitValue();
    }
    return v;
}

// A figure as typed, the point key being the comma, in hundredths ("2,5" is
// 250, "-0.10" is -10).
qint64 centesimas(const QString &tecleado)
{
    QString t = tecleado.trimmed();
    t.replace(u'.', u',');
    const bool menos = t.startsWith(u'-');
    if (menos)
        t = t.mid(1);
    const QString entera = t.section(u',', 0, 0), decimales = (t.section(u',', 1, 1) + QStringLiteral("00")).left(2);
    const qint64 v = entera.toLongLong() * 100 + decimales.toLongLong();
    return menos ? -v : v;
}

// num / den to the nearest whole number, halves away from zero.
qint64 aEntero(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool menos = num < 0;
    if (menos)
        num = -num;
    const __int128 q = (2 * num + den) / (2 * den);
    return qint64(menos ? -q : q);
}

// A price as the system keeps a figure it rounds: its 15 significant digits
// (halves away from zero), then rounded at the place, halves away from zero.
// `digitos` / 10^`escala` is the exact value.
double aLaEmpresa(__int128 digitos, int escala, int decimales)
{
    const auto potencia = [](int n) {
        __int128 p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    };
    int cifras = 0;
    for (__int128 v = digitos < 0 ? -digitos : digitos; v != 0; v /= 10)
        ++cifras;
    if (cifras > 15) {
        digitos = aEntero(digitos, potencia(cifras - 15));
        escala -= cifras - 15;
    }
    if (escala > decimales) {
        digitos = aEntero(digitos, potencia(escala - decimales));
        escala = decimales;
    }
    return double(digitos) / std::pow(10.0, escala);
}

// A price the wizard works out, at the company's price decimals: the old
// one raised by a percentage (in hundredths of a point) or by an amount (in
// cents). The old one is taken at its 15 significant digits, the figure the
// system reads in it: a purchase leaves a tariff unrounded (4,2549996... is
// no 4,255, and 0,50 more is 4,75).
double nuevoPrecio(double antes, bool porcentaje, qint64 valor, int decimales)
{
    char texto[40];
    const auto fin = std::to_chars(texto, texto + sizeof texto - 1, antes, std::chars_format::scientific, 14);
    *fin.ptr = '\0';
    __int128 digitos = 0;
    for (const char *p = texto; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digitos = digitos * 10 + (*p - '0');
    if (antes < 0)
        digitos = -digitos;
    int escala = 14 - std::atoi(std::strchr(texto, 'e') + 1);
    for (; escala < 2; ++escala)
        digitos *= 10;
    if (porcentaje)
        return aLaEmpresa(digitos * (10000 + valor), escala + 4, decimales);
    __int128 cantidad = valor;
    for (int i = 2; i < escala; ++i)
        cantidad *= 10;
    return aLaEmpresa(digitos + cantidad, escala, decimales);
}

// The seven prices of an article as the wizard's tariff boxes order them
// (tariffs A to F, the till's price) and its six margins over cost.
struct Precios {
    QString familia;
    std::array<std::optional<double>, 7> precio;
    std::array<std::optional<double>, 6> margen;
};
using Articulos = std::map<QString, Precios>;

const char *const kTarifas[7] = {"A", "B", "C", "D", "E", "F", "P.V.P."};

std::optional<double> opcional(const QVariant &v) { return v.isNull() ? std::nullopt : std::optional(Numero(v)); }

Articulos leeArticulos()
{
    Articulos out;
    DeFichero(data::BaseArticulos, QStringLiteral("Articulos.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT ArtCodigo, Familia, TarifaPrecioVenta7, TarifaPrecioVenta8, TarifaPrecioVenta9, "
                             "TarifaPrecioVenta10, TarifaPrecioVenta11, TarifaPrecioVenta12, TPVPrecio, "
                             "TarifaPrecioVenta1, TarifaPrecioVenta2, TarifaPrecioVenta3, TarifaPrecioVenta4, "
                             "TarifaPrecioVenta5, TarifaPrecioVenta6 FROM ArticulosTabla"),
              [&](dao::Recordset &r) {
                  Precios &p = out[Texto(r.value(0))];
                  p.familia = Texto(r.value(1));
                  for (int i = 0; i < 7; ++i)
                      p.precio[size_t(i)] = opcional(r.value(2 + i));
                  for (int i = 0; i < 6; ++i)
                      p.margen[size_t(i)] = opcional(r.value(9 + i));
              });
    });
    return out;
}

QString cifra(const std::optional<double> &v) { return v ? QString::number(*v, 'f', 6) : QStringLiteral("nada"); }

bool igual(const std::optional<double> &a, const std::optional<double> &b)
{
    return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 1e-6);
}

// Each article as it must be against as it is.
void comparaArticulos(Contexto &c, const Articulos &debe, const Articulos &es, const QString &cuando)
{
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("asistente-precios"), t + u' ' + cuando); };
    for (const auto &[codigo, d] : debe) {
        const auto e = es.find(codigo);
        if (e == es.end()) {
            falla(QStringLiteral("El artículo %1 ha desaparecido").arg(codigo));
            continue;
        }
        for (size_t i = 0; i < 7; ++i)
            if (!igual(d.precio[i], e->second.precio[i]))
                falla(QStringLiteral("El artículo %1 tiene de %2 %3, y debe tener %4")
                          .arg(codigo, i < 6 ? QStringLiteral("tarifa %1").arg(QLatin1String(kTarifas[i])) : QStringLiteral("P.V.P."),
                               cifra(e->second.precio[i]), cifra(d.precio[i])));
        for (size_t i = 0; i < 6; ++i)
            if (!igual(d.margen[i], e->second.margen[i]))
                falla(QStringLiteral("El artículo %1 tiene de margen en la tarifa %2 %3, y debe tener %4")
                          .arg(codigo, QLatin1String(kTarifas[i]), cifra(e->second.margen[i]), cifra(d.margen[i])));
    }
    for (const auto &[codigo, e] : es)
        if (!debe.count(codigo))
            falla(QStringLiteral("El artículo %1 ha aparecido").arg(codigo));
}

// The company's price decimals and the cost its tariffs' margins are over,
// as the office set them in Empresas ("01" last purchase, "03" average).
struct OpcionesDePrecio {
    int decimales = 2;
    QString base;
};

OpcionesDePrecio opcionesDePrecio()
{
    OpcionesDePrecio o;
    Filas(data::BaseEmpresas, QStringLiteral("SELECT empdeciprecio, empactualizapvp FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) {
              bool ok = false;
              const int d = Texto(r.value(0)).toInt(&ok);
              if (ok)
                  o.decimales = d;
              o.base = Texto(r.value(1)).left(2);
          },
          {EmpresaSecuencia::Codigo()});
    return o;
}

// The cost of an article the margins are over, by the check's own cards: 0
// for none.
double costeDe(const Estado &antes, const OpcionesDePrecio &o, const QString &articulo)
{
    const auto f = antes.fichas.articulos.find(articulo);
    if (f == antes.fichas.articulos.end())
        return 0;
    if (o.base == QLatin1String("01"))
        return double(f->second.ultimo) / 100;
    if (o.base == QLatin1String("03"))
        return double(f->second.medio) / 100;
    return 0;
}

// ---- The price wizard ------------------------------------------------------------

void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }

void siguiente(tools::AsisPrecios &w) { clic(w.cmdSiguiente()); }

// A range box typed as people type it: clicked, its code chosen whole, the
// code short, then left by Tab or by a click on `despues`.
void tecleaRango(Contexto &c, tools::AsisPrecios &w, const char *nombre, const QString &corto, const QString &entero,
                 bool tabulador, QWidget *despues, const QString &que)
{
    auto *caja = w.findChild<QLineEdit *>(QString::fromLatin1(nombre));
    clic(caja);
    QTest::keyClick(caja, Qt::Key_Home);
    QTest::keyClick(caja, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(caja, corto);
    if (tabulador)
        QTest::keyClick(caja, Qt::Key_Tab);
    else
        clic(despues);
    CodigoCompleto(c, que, corto, caja->text(), entero);
}

QString codigoDe(qint64 n, int largo) { return QStringLiteral("%1").arg(n, largo, 10, QLatin1Char('0')); }

// What one run of the wizard changes: the ticked articles' chosen prices
// raised, or typed new ones (the till's prices), each tariff's margin
// following its new price over the article's cost.
struct Cambio {
    int modo = 0; // 0 amount, 1 percentage, 2 typed till prices
    qint64 valor = 0;
    std::array<bool, 7> tarifas{};
    std::map<QString, double> nuevos; // mode 2: article -> price typed
};

Articulos aplica(const Articulos &antes, const std::set<QString> &marcados, const Cambio &cambio,
                 const OpcionesDePrecio &o, const Estado &modelo)
{
    Articulos debe = antes;
    for (const QString &codigo : marcados) {
        Precios &p = debe[codigo];
        if (cambio.modo == 2) {
            if (const auto n = cambio.nuevos.find(codigo); n != cambio.nuevos.end())
                p.precio[6] = nuevoPrecio(n->second, false, 0, o.decimales);
            continue;
        }
        const double coste = costeDe(modelo, o, codigo);
        for (size_t i = 0; i < 7; ++i) {
            if (!cambio.tarifas[i] || !p.precio[i])
                continue;
            p.precio[i] = nuevoPrecio(*p.precio[i], cambio.modo == 1, cambio.valor, o.decimales);
            if (i < 6 && coste != 0)
                p.margen[i] = (*p.precio[i] - coste) * 100 / coste;
        }
    }
    return debe;
}

// A price as typed in the wizard's grid: "12,40", or "12.40" with the point key.
QString precioTecleado(qint64 centimos, bool punto)
{
    QString t = QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
    if (punto)
        t.replace(u',', u'.');
    return t;
}

// The wizard from Tpv → "Asistente para el cambio de precios", driven to its
// end. `elige` makes the step's choices on the window as it shows them and
// says what it typed; false when the run is left unfinished (cancelled).
bool corre(Contexto &c, const std::function<bool(tools::AsisPrecios &)> &elige)
{
    bool acabado = false;
    test::CuandoAparezca<tools::AsisPrecios>("AsisPrecios", [&](tools::AsisPrecios *w) {
        acabado = elige(*w);
        if (w->isVisible())
            w->close();
    });
    c.usuario.Responde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
    c.escritorio.Recoge();
    c.escritorio.Menu("CambioPrecios");
    c.escritorio.Recoge();
    return acabado;
}

// The till's prices put back as the check set them up, typed in the wizard's
// own grid of new prices («Cambio manual de P.V.P.»), the range left whole.
void devuelveLosPreciosDeCaja(Contexto &c, const Estado &modelo, const OpcionesDePrecio &o)
{
    const Articulos antes = leeArticulos();
    std::map<QString, double> vuelven;
    for (const QString &a : Maestros::Articulos())
        if (const auto p = antes.find(a); p != antes.end() && !igual(p->second.precio[6], Maestros::PrecioCaja(a) / 100.0))
            vuelven[a] = Maestros::PrecioCaja(a) / 100.0;
    if (vuelven.empty())
        return;
    c.Cuenta(QStringLiteral("y vuelve a poner el P.V.P. de la caja a %1 artículos").arg(vuelven.size()));
    std::set<QString> listados;
    const bool hecho = corre(c, [&](tools::AsisPrecios &w) {
        clic(w.findChild<QRadioButton *>(QStringLiteral("Option1_2")));
        siguiente(w);
        const ui::FlexGrid *lista = w.findChild<ui::FlexGrid *>(QStringLiteral("GridArticulos"));
        for (int f = 1; f < lista->Rows(); ++f)
            listados.insert(lista->TextMatrix(f, 0).trimmed());
        siguiente(w);
        auto *g = w.findChild<ui::FlexGrid *>(QStringLiteral("GridPVP"));
        if (w.PasoActual() != 6 || !g)
            return false;
        for (int f = 1; f < g->Rows(); ++f)
            if (const auto v = vuelven.find(g->TextMatrix(f, 0).trimmed()); v != vuelven.end())
                TecleaCelda(*g, f, 3, precioTecleado(Maestros::PrecioCaja(v->first), false));
        siguiente(w);
        return !w.isVisible();
    });
    if (!hecho)
        c.Falla(QStringLiteral("asistente-precios"), QStringLiteral("El asistente no termina de volver a poner los precios de la caja"));
    Cambio cambio;
    cambio.modo = 2;
    cambio.nuevos = vuelven;
    comparaArticulos(c, aplica(antes, listados, cambio, o, modelo), leeArticulos(),
                     QStringLiteral("tras volver a poner los precios de la caja"));
}

// Tpv → the price wizard: by a fixed amount or a percentage on the tariffs
// ticked, or new till prices typed article by article; the range of articles
// and families typed short in its boxes, left by Tab or a click; now and then
// an article of the list unticked. Every article ticked then holds the new
// prices the check works out from its old ones and what it typed (rounded to
// the company's price decimals, halves away from zero), each tariff's margin
// over the article's cost as the check's cards give it; every other article
// is as it was. A till's price moved is put back after.
Resultado asistentePrecios(Contexto &c)
{
    const Estado *modelo = ModeloDeAntes();
    Estado tomado;
    if (!modelo) {
        tomado = Toma();
        modelo = &tomado;
    }
    const OpcionesDePrecio o = opcionesDePrecio();
    const Articulos antes = leeArticulos();

    static const QStringList modos{QStringLiteral("cantidad fija"), QStringLiteral("porcentaje"),
                                   QStringLiteral("P.V.P. a mano")};
    Cambio cambio;
    cambio.modo = int(modos.indexOf(c.Uno(QStringLiteral("modo"), modos)));
    QString valor;
    if (cambio.modo == 0)
        valor = c.Uno(QStringLiteral("cantidad"), {QStringLiteral("0,25"), QStringLiteral("1"), QStringLiteral("0.50"),
                                                   QStringLiteral("2,35"), QStringLiteral("0,05")});
    else if (cambio.modo == 1)
        valor = c.Uno(QStringLiteral("porcentaje"), {QStringLiteral("5"), QStringLiteral("-3"), QStringLiteral("2,5"),
                                                     QStringLiteral("10"), QStringLiteral("1.75"), QStringLiteral("-12,5")});
    cambio.valor = centesimas(valor);
    // The range: articles by their code, families whole or 0001 alone.
    const int desde = c.Entre(QStringLiteral("desde el artículo"), 1, 7);
    const int hasta = c.Entre(QStringLiteral("hasta el artículo"), desde, 7);
    const bool familia = c.Moneda(QStringLiteral("solo la familia 0001"), 15);
    const bool tabulador = c.Moneda(QStringLiteral("deja el rango con el tabulador"), 50);
    if (cambio.modo != 2) {
        for (size_t i = 0; i < 6; ++i)
            cambio.tarifas[i] = c.Moneda(QStringLiteral("cambia la tarifa %1").arg(QLatin1String(kTarifas[i])), 60);
        cambio.tarifas[6] = c.Moneda(QStringLiteral("cambia el P.V.P."), 25);
        if (std::none_of(cambio.tarifas.begin(), cambio.tarifas.end(), [](bool b) { return b; }))
            cambio.tarifas[0] = true;
    }
    std::set<QString> enRango;
    for (const auto &[codigo, p] : antes) {
        const qint64 v = valorDeCodigo(codigo), f = valorDeCodigo(p.familia);
        if (v >= desde && v <= hasta && (familia ? f == 1 : f >= 0 && f <= 9999))
            enRango.insert(codigo);
    }
    QStringList que;
    que << (cambio.modo == 0 ? QStringLiteral("%1 € más").arg(valor)
                             : cambio.modo == 1 ? QStringLiteral("un %1 %").arg(valor) : QStringLiteral("P.V.P. a mano"));
    que << QStringLiteral("artículos %1 a %2").arg(desde).arg(hasta);
    if (familia)
        que << QStringLiteral("de la familia 0001");
    if (cambio.modo != 2) {
        QStringList t;
        for (size_t i = 0; i < 7; ++i)
            if (cambio.tarifas[i])
                t << QString::fromLatin1(kTarifas[i]);
        que << QStringLiteral("tarifas ") + t.join(QStringLiteral(", "));
    }
    c.Cuenta(QStringLiteral("asistente de precios: ") + que.join(QStringLiteral("; ")));

    std::set<QString> marcados;
    bool sinMarcar = false;
    const bool acabado = corre(c, [&](tools::AsisPrecios &w) {
        clic(w.findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(cambio.modo)));
        if (cambio.modo != 2) {
            QLineEdit *caja = w.findChild<QLineEdit *>(cambio.modo == 0 ? QStringLiteral("TextImporte") : QStringLiteral("TextPorcen"));
            QTest::keyClicks(caja, valor);
        }
        siguiente(w);
        if (w.PasoActual() != 2) {
            c.Falla(QStringLiteral("asistente-precios"), QStringLiteral("El asistente no pasa del primer paso con «%1»").arg(valor));
            return false;
        }
        auto *lista = w.findChild<ui::FlexGrid *>(QStringLiteral("GridArticulos"));
        auto *fami1 = w.findChild<QLineEdit *>(QStringLiteral("Fami1"));
        auto *arti2 = w.findChild<QLineEdit *>(QStringLiteral("Arti2"));
        auto *fami2 = w.findChild<QLineEdit *>(QStringLiteral("Fami2"));
        tecleaRango(c, w, "Arti1", QString::number(desde), codigoDe(desde, 10), tabulador, arti2,
                    QStringLiteral("«desde el artículo» del asistente"));
        tecleaRango(c, w, "Arti2", QString::number(hasta), codigoDe(hasta, 10), tabulador, fami1,
                    QStringLiteral("«hasta el artículo» del asistente"));
        if (familia) {
            tecleaRango(c, w, "Fami1", QStringLiteral("1"), QStringLiteral("0001"), tabulador, fami2,
                        QStringLiteral("«desde la familia» del asistente"));
            tecleaRango(c, w, "Fami2", QStringLiteral("1"), QStringLiteral("0001"), tabulador, lista,
                        QStringLiteral("«hasta la familia» del asistente"));
        }
        // The list is the range: each of its articles, ticked.
        std::set<QString> listados;
        for (int f = 1; f < lista->Rows(); ++f) {
            const QString codigo = lista->TextMatrix(f, 0).trimmed();
            listados.insert(codigo);
            if (lista->CellChecked(f, 3) != ui::FlexGrid::Checked)
                c.Falla(QStringLiteral("asistente-precios"), QStringLiteral("El artículo %1 se lista sin marcar").arg(codigo));
        }
        if (listados != enRango) {
            QStringList l(listados.begin(), listados.end()), d(enRango.begin(), enRango.end());
            c.Falla(QStringLiteral("asistente-precios"),
                    QStringLiteral("El asistente lista %1 y el rango tiene %2")
                        .arg(l.join(u' '), d.isEmpty() ? QStringLiteral("ninguno") : d.join(u' ')));
        }
        for (int f = 1; f < lista->Rows(); ++f) {
            const QString codigo = lista->TextMatrix(f, 0).trimmed();
            if (c.Moneda(QStringLiteral("desmarca el artículo ") + codigo, 15)) {
                lista->setFocus();
                lista->Select(f, 3);
                QTest::keyClick(lista, Qt::Key_Space);
                if (lista->CellChecked(f, 3) == ui::FlexGrid::Checked)
                    c.Falla(QStringLiteral("asistente-precios"),
                            QStringLiteral("El artículo %1 sigue marcado tras desmarcarlo").arg(codigo));
                continue;
            }
            marcados.insert(codigo);
        }
        if (marcados.empty()) {
            // Nothing to change: the wizard says what to mark and stays.
            sinMarcar = true;
            siguiente(w);
            if (w.PasoActual() != 2)
                c.Falla(QStringLiteral("asistente-precios"), QStringLiteral("El asistente sigue sin artículos marcados"));
            return false;
        }
        siguiente(w);
        if (cambio.modo == 2) {
            auto *g = w.findChild<ui::FlexGrid *>(QStringLiteral("GridPVP"));
            for (int f = 1; f < g->Rows(); ++f) {
                const QString codigo = g->TextMatrix(f, 0).trimmed();
                if (!c.Moneda(QStringLiteral("precio nuevo de ") + codigo, 70))
                    continue;
                const qint64 centimos = c.Entre(QStringLiteral("precio nuevo en céntimos de ") + codigo, 30, 3000);
                const QString texto = precioTecleado(centimos, c.Moneda(QStringLiteral("con la tecla del punto"), 30));
                TecleaCelda(*g, f, 3, texto);
                cambio.nuevos[codigo] = double(centimos) / 100;
                c.Cuenta(QStringLiteral("el artículo %1 a %2").arg(codigo, texto));
            }
        } else {
            for (size_t i = 0; i < 7; ++i) {
                auto *marca = w.findChild<QCheckBox *>(QStringLiteral("Check%1").arg(i + 1));
                if (marca->isChecked() != cambio.tarifas[i])
                    clic(marca);
            }
            siguiente(w);
            // The summary says the figure typed, as the company shows it.
            const QString resumen = w.findChild<QTextEdit *>(QStringLiteral("txtResumen"))->toPlainText();
            const QString dicho = QStringLiteral("%1%2,%3 ")
                                      .arg(cambio.valor < 0 ? QStringLiteral("-") : QString())
                                      .arg(std::abs(cambio.valor) / 100)
                                      .arg(std::abs(cambio.valor) % 100, 2, 10, QLatin1Char('0'));
            if (!resumen.contains(QStringLiteral(" ") + dicho))
                c.Falla(QStringLiteral("asistente-precios"),
                        QStringLiteral("Se teclea «%1» y el resumen dice: %2").arg(valor, resumen.section(u'\n', 3, 3).trimmed()));
        }
        siguiente(w);
        return !w.isVisible();
    });
    if (sinMarcar)
        return Resultado::Rechazado;
    if (!acabado) {
        c.Falla(QStringLiteral("asistente-precios"), QStringLiteral("El asistente no termina el cambio de precios"));
        return Resultado::Rechazado;
    }
    comparaArticulos(c, aplica(antes, marcados, cambio, o, *modelo), leeArticulos(), QStringLiteral("tras el asistente"));
    devuelveLosPreciosDeCaja(c, *modelo, o);
    return Resultado::Hecho;
}

// ---- The periodic items' prices ----------------------------------------------------------

// Each periodic item's price, by article, customer and line.
using Cuotas = std::map<std::tuple<QString, QString, double>, double>;

Cuotas leeCuotas()
{
    Cuotas out;
    DeFichero(data::BaseClientes, QStringLiteral("Clientes.mdb"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT clientescycarticulo, clientescyccliente, clientescylineas, clientescycprecio FROM clientescyctabla"),
              [&](dao::Recordset &r) { out[{Texto(r.value(0)), Texto(r.value(1)), Numero(r.value(2))}] = Numero(r.value(3)); });
    });
    return out;
}

// The price each item is billed at by the check's own record, the items
// the file still has (an item billed once is gone).
Cuotas delRegistro(const Cuotas &hay)
{
    Cuotas out;
    for (const Cuota &q : Maestros::Cuotas()) {
        const std::tuple<QString, QString, double> k{QString::fromLatin1(q.articulo), QString::fromLatin1(q.cliente), q.linea};
        if (hay.count(k))
            out[k] = q.precio;
    }
    return out;
}

void comparaCuotas(Contexto &c, const Cuotas &debe, const Cuotas &es, const QString &cuando)
{
    for (const auto &[k, precio] : debe) {
        const auto e = es.find(k);
        const QString cual = QStringLiteral("del artículo %1 del cliente %2").arg(std::get<0>(k), std::get<1>(k));
        if (e == es.end())
            c.Falla(QStringLiteral("precios-periodicos"), QStringLiteral("La cuota %1 ha desaparecido %2").arg(cual, cuando));
        else if (Centimos(e->second) != Centimos(precio) || std::abs(e->second - Redondea(e->second, 2)) > 1e-9)
            c.Falla(QStringLiteral("precios-periodicos"), QStringLiteral("La cuota %1 vale %2 %3, y debe valer %4")
                                                              .arg(cual, cifra(e->second), cuando, Euros(Centimos(precio))));
    }
    for (const auto &[k, precio] : es)
        if (!debe.count(k))
            c.Falla(QStringLiteral("precios-periodicos"),
                    QStringLiteral("Ha aparecido la cuota del artículo %1 del cliente %2 %3").arg(std::get<0>(k), std::get<1>(k), cuando));
}

// One run of the window: the article and the customers' range typed short,
// each left with Tab, the increase typed and its kind chosen, Comenzar.
void actualizaCuotas(Contexto &c, tools::ACTUPERIODO &w, const QString &articulo, const QString &desde,
                     const QString &hasta, const QString &aumento, bool porcentaje)
{
    const auto teclea = [&](const char *nombre, const QString &texto, const QString &entero, const QString &que) {
        auto *caja = w.findChild<QLineEdit *>(QString::fromLatin1(nombre));
        clic(caja);
        QTest::keyClick(caja, Qt::Key_Home);
        QTest::keyClick(caja, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
        if (!entero.isEmpty())
            CodigoCompleto(c, que, texto, caja->text(), entero);
    };
    teclea("ICCODIGO", QString::number(articulo.toLongLong()), articulo, QStringLiteral("artículo de las cuotas"));
    teclea("Text49", QString::number(desde.toLongLong()), desde, QStringLiteral("«desde el cliente» de las cuotas"));
    teclea("Text2", QString::number(hasta.toLongLong()), hasta, QStringLiteral("«hasta el cliente» de las cuotas"));
    teclea("Text3", aumento, QString(), QString());
    clic(w.findChild<QRadioButton *>(porcentaje ? QStringLiteral("Option1_0") : QStringLiteral("Option1_1")));
    auto *barra = w.findChild<ui::SideBar *>();
    barra->ClickItem(barra->FindItem(QStringLiteral("GRABAR")));
}

// Archivo → Mantenimiento de Clientes → Actualización conceptos periódicos:
// one article's items, a range of customers, raised by a percentage or an
// amount (a fall typed with its minus, the point key as the comma). Each
// item of that article within the range then holds its price as the check's
// record gives it raised so, to the cent, halves away from zero; every other
// as it was. Then, the periodic run billing them at the record's prices,
// each moved item is brought back by the amount it moved, its customer alone
// in the range.
Resultado preciosPeriodicos(Contexto &c)
{
    const QString articulo = c.Uno(QStringLiteral("artículo"), {QStringLiteral("0000000002"), QStringLiteral("0000000003"),
                                                                QStringLiteral("0000000004")});
    const QStringList clientes{QStringLiteral("0000000043"), QStringLiteral("0000000044"), QStringLiteral("0000000045"),
                               QStringLiteral("0000000046")};
    const QString desde = c.Uno(QStringLiteral("desde el cliente"), clientes);
    const QString hasta = c.Uno(QStringLiteral("hasta el cliente"), clientes.mid(clientes.indexOf(desde)));
    const bool porcentaje = c.Moneda(QStringLiteral("en porcentaje"), 60);
    const QString aumento =
        porcentaje ? c.Uno(QStringLiteral("porcentaje"), {QStringLiteral("3"), QStringLiteral("-5"), QStringLiteral("2,5"),
                                                          QStringLiteral("1.25"), QStringLiteral("7,35")})
                   : c.Uno(QStringLiteral("importe"), {QStringLiteral("1,50"), QStringLiteral("-0,75"), QStringLiteral("0.40"),
                                                       QStringLiteral("2"), QStringLiteral("0,01")});
    c.Cuenta(QStringLiteral("cuotas periódicas del artículo %1, clientes %2 a %3: %4 %5")
                 .arg(articulo, desde, hasta, aumento, porcentaje ? QStringLiteral("%") : QStringLiteral("€")));
    const Cuotas antes = leeCuotas();
    const Cuotas registro = delRegistro(antes);
    comparaCuotas(c, registro, antes, QStringLiteral("antes de actualizarlas"));
    const qint64 v = centesimas(aumento);
    Cuotas debe = registro;
    for (auto &[k, precio] : debe) {
        const qint64 cliente = valorDeCodigo(std::get<1>(k));
        if (std::get<0>(k) != articulo || cliente < desde.toLongLong() || cliente > hasta.toLongLong())
            continue;
        const __int128 centimos = Centimos(precio);
        precio = double(porcentaje ? aEntero(centimos * (10000 + v), 10000) : qint64(centimos + v)) / 100;
    }
    bool abierta = false;
    test::CuandoAparezca<tools::ACTUPERIODO>("ACTUPERIODO", [&](tools::ACTUPERIODO *w) {
        abierta = true;
        actualizaCuotas(c, *w, articulo, desde, hasta, aumento, porcentaje);
        comparaCuotas(c, debe, leeCuotas(), QStringLiteral("tras actualizarlas"));
        // The way back, item by item.
        for (const auto &[k, precio] : debe) {
            const qint64 vuelta = Centimos(registro.at(k)) - Centimos(precio);
            if (vuelta == 0)
                continue;
            const QString texto = QStringLiteral("%1%2,%3")
                                      .arg(vuelta < 0 ? QStringLiteral("-") : QString())
                                      .arg(std::abs(vuelta) / 100)
                                      .arg(std::abs(vuelta) % 100, 2, 10, QLatin1Char('0'));
            c.Cuenta(QStringLiteral("y vuelve la cuota del cliente %1 con %2 €").arg(std::get<1>(k), texto));
            actualizaCuotas(c, *w, std::get<0>(k), std::get<1>(k), std::get<1>(k), texto, false);
        }
        comparaCuotas(c, registro, leeCuotas(), QStringLiteral("tras devolverlas a su precio"));
        auto *barra = w->findChild<ui::SideBar *>();
        barra->ClickItem(barra->FindItem(QStringLiteral("SALIR")));
        if (w->isVisible())
            w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10152");
    c.escritorio.Recoge();
    return abierta ? Resultado::Hecho : Resultado::Nada;
}

// ---- The currencies' table ----------------------------------------------------------------

// Every currency of the program folder: code -> name, date and value.
std::map<QString, std::tuple<QString, QString, std::optional<double>>> leeDivisas()
{
    std::map<QString, std::tuple<QString, QString, std::optional<double>>> out;
    Filas(data::BaseDivisas, QStringLiteral("SELECT MONCODIGO, MONDESCRIPCION, MONFECHA, MONVALOR FROM MONEDATAB"),
          [&](dao::Recordset &r) {
              out[Texto(r.value(0))] = {Texto(r.value(1)), Texto(r.value(2)), opcional(r.value(3))};
          });
    return out;
}

// A value as typed, its decimals all kept: "1,0856" or "1.0856" with the point key.
double valorTecleado(QString t)
{
    t.replace(u',', u'.');
    return t.toDouble();
}

// Archivo → Datos financieros → Divisas: a currency found by its code typed
// short (one of its own made first when the table has none of that code), its
// exchange value typed over with the comma or the point key, left with Tab,
// saved with Alt+G. The value stored is the one typed, every decimal of it;
// the box shows it back as typed; every other currency is as it was.
Resultado divisa(Contexto &c)
{
    const QString codigo = c.Uno(QStringLiteral("divisa"), {QStringLiteral("0001"), QStringLiteral("0002")});
    const QString valor = c.Uno(QStringLiteral("valor"), {QStringLiteral("1,0856"), QStringLiteral("0,85712"),
                                                          QStringLiteral("166,386"), QStringLiteral("0,006010121"),
                                                          QStringLiteral("1,5"), QStringLiteral("139,27")});
    const bool punto = c.Moneda(QStringLiteral("con la tecla del punto"), 40);
    QString tecleado = valor;
    if (punto)
        tecleado.replace(u',', u'.');
    const auto antes = leeDivisas();
    const bool nueva = !antes.count(codigo);
    c.Cuenta(QStringLiteral("la divisa %1%2 a %3").arg(codigo, nueva ? QStringLiteral(" (nueva)") : QString(), tecleado));
    QString mostrado;
    bool abierta = false;
    test::CuandoAparezca<masters::Divisas>("Divisas", [&](masters::Divisas *w) {
        abierta = true;
        auto *cod = w->findChild<QLineEdit *>(QStringLiteral("Text1"));
        clic(cod);
        QTest::keyClicks(cod, QString::number(codigo.toInt()));
        QTest::keyClick(cod, Qt::Key_Tab);
        CodigoCompleto(c, QStringLiteral("código de la divisa"), QString::number(codigo.toInt()), cod->text(), codigo);
        if (nueva) {
            auto *nombre = w->findChild<QLineEdit *>(QStringLiteral("Text2"));
            clic(nombre);
            QTest::keyClicks(nombre, QStringLiteral("Divisa ") + codigo);
        }
        auto *caja = w->findChild<QLineEdit *>(QStringLiteral("Text4"));
        clic(caja);
        QTest::keyClick(caja, Qt::Key_Home);
        QTest::keyClick(caja, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(caja, tecleado);
        QTest::keyClick(caja, Qt::Key_Tab);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        // Read again by its code, as the office looks at what it saved.
        clic(cod);
        QTest::keyClick(cod, Qt::Key_Home);
        QTest::keyClick(cod, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(cod, codigo);
        QTest::keyClick(cod, Qt::Key_Tab);
        mostrado = caja->text();
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10222");
    c.escritorio.Recoge();
    if (!abierta)
        return Resultado::Nada;
    const auto ahora = leeDivisas();
    const double debe = valorTecleado(valor);
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("divisa-valor"), t); };
    const auto d = ahora.find(codigo);
    if (d == ahora.end()) {
        falla(QStringLiteral("La divisa %1 no está guardada").arg(codigo));
        return Resultado::Rechazado;
    }
    const std::optional<double> &es = std::get<2>(d->second);
    if (!es || std::abs(*es - debe) > std::abs(debe) * 1e-12)
        falla(QStringLiteral("La divisa %1 se teclea a «%2» y vale %3").arg(codigo, tecleado, es ? QString::number(*es, 'g', 15) : QStringLiteral("nada")));
    if (valorTecleado(QString(mostrado).remove(u'.').replace(u',', u'.')) != debe)
        falla(QStringLiteral("La divisa %1 se teclea a «%2» y se lee a «%3»").arg(codigo, tecleado, mostrado));
    for (const auto &[k, v] : antes)
        if (k != codigo && (!ahora.count(k) || ahora.at(k) != v))
            falla(QStringLiteral("La divisa %1 ha cambiado al teclear la %2").arg(k, codigo));
    for (const auto &[k, v] : ahora)
        if (k != codigo && !antes.count(k))
            falla(QStringLiteral("Ha aparecido la divisa %1 al teclear la %2").arg(k, codigo));
    return Resultado::Hecho;
}

} // namespace

void AnadePrecios(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("asistente de precios"), 1, asistentePrecios});
    ops.push_back({QStringLiteral("actualiza las cuotas periódicas"), 1, preciosPeriodicos});
    ops.push_back({QStringLiteral("valor de una divisa"), 1, divisa});
}

} // namespace torvex::secuencia
