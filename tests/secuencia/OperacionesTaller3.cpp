// The workshop's bills of materials made and taken apart again in their
// window: a sub-assembly typed new, a bill made of it at another price,
// that bill loaded and brought to the sub-assembly's cost, perhaps copied
// under a new code, then every bill the step made deleted. Each stage is
// held to what the check typed and worked out itself; the books are left
// as the step found them.

#include "secuencia/Operaciones.h"

#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/Escandallo.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/NombresDeArticulos.h"
#include "secuencia/OrdenesDeProduccion.h"
#include "secuencia/Secuencia.h"
#include "support/VentanasDePrueba.h"

#include <QLineEdit>

#include <cmath>
#include <memory>
#include <optional>

namespace torvex::secuencia {

namespace {

// The grid columns the step types in; the ones between the article and the units are left to the
// window.
constexpr int kArticulo = 0, kUnidades = 3, kPrecio = 4;

// A line without a price is kept apart from one priced at zero: costeDeVentana skips it, and
// distinto tells the two apart.
struct Linea {
    QString articulo;
    double unidades = 0;
    std::optional<double> precio;
};

struct Guardado {
    QString articulo, descripcion;
    std::optional<double> unitario, total;
    std::vector<Linea> lineas;
};

// Null and blank both become "no figure", so an empty cost field is never mistaken for a cost of
// 0.
std::optional<double> cifra(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return Numero(v);
}

// Reads a bill's header and, only if there is one, its lines. They come sorted by article because
// comoDebe compares them by position with a list sorted the same way by porArticulo.
std::optional<Guardado> guardado(const QString &codigo)
{
    std::optional<Guardado> g;
    Filas(data::BaseEscandallos,
          QStringLiteral("SELECT ESCANCODARTI, ESCANDESCRI, ESCANCOSTUNITARIO, ESCANCOSTTOTAL FROM ESCANTABLA WHERE "
                         "ESCANCODIGO = ?"),
          [&](dao::Recordset &r) {
              g = Guardado{Texto(r.value(0)).trimmed(), Texto(r.value(1)).trimmed(), cifra(r.value(2)), cifra(r.value(3)), {}};
          },
          {codigo});
    if (g)
        Filas(data::BaseEscandallos,
              QStringLiteral("SELECT ESCANLINEACODART, ESCANLINEAUNIDAD, ESCANLINEAPRECIO FROM ESCANLINEAS WHERE "
                             "ESCANLINEACODIGO = ? ORDER BY ESCANLINEACODART"),
              [&](dao::Recordset &r) {
                  // Missing units count as 0, while a missing price stays missing.
                  g->lineas.push_back({Texto(r.value(0)).trimmed(), cifra(r.value(1)).value_or(0), cifra(r.value(2))});
              },
              {codigo});
    return g;
}

// Counts the lines without asking for the header. Once a bill is deleted guardado comes back empty
// and would not show lines left behind.
int lineasSueltas(const QString &codigo)
{
    int n = 0;
    Filas(data::BaseEscandallos, QStringLiteral("SELECT ESCANLINEACODART FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?"),
          [&](dao::Recordset &) { ++n; }, {codigo});
    return n;
}

struct Ficha {
    QString descripcion;
    std::optional<double> medio, ultimo;
};

// An article's card, or empty when the code is not on file; several callers use it just to ask
// whether the article exists.
std::optional<Ficha> ficha(const QString &articulo)
{
    std::optional<Ficha> f;
    Filas(data::BaseArticulos,
          QStringLiteral("SELECT Descripcion, MedioCoste, UltCompra FROM ArticulosTabla WHERE ArtCodigo = ?"),
          [&](dao::Recordset &r) {
              // This cost is read as text and may carry a decimal comma, so it is turned to a
              // point first. Putting it back in a QVariant lets cifra treat a blank as no cost.
              f = Ficha{Texto(r.value(0)).trimmed(), cifra(r.value(1)),
                        cifra(QVariant(Texto(r.value(2)).replace(u',', u'.')))};
          },
          {articulo});
    return f;
}

// The cost option's field a bill's cost goes to: "01" the average, "02"
// the last purchase, anything else none.
QString opcionDeCoste()
{
    // Stays empty when the active company has no row, which counts as neither "01" nor "02": the
    // cost on the article's card is then not checked.
    QString o;
    Filas(data::BaseEmpresas, QStringLiteral("SELECT emptippreciocoste FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) { o = Texto(r.value(0)).left(2); }, {sesion().EmpresaActiva.trimmed()});
    return o;
}

double tecleada(const QString &t) { return QString(t).replace(u',', u'.').toDouble(); }
// Whole cents as an integer, halves rounded away from zero, so that sums can be carried on without
// a tail of decimals.
qint64 centimos(double v) { return qint64(std::llround(v * 100)); }

// The window's roll-up: a running sum of units by price, kept to the cent.
qint64 costeDeVentana(const std::vector<Linea> &lineas)
{
    qint64 suma = 0;
    for (const Linea &l : lineas)
        if (l.precio)
            suma = centimos(double(suma) / 100 + l.unidades * *l.precio);
    return suma;
}

// Four decimals, so that a difference below a cent can be seen in the message.
QString importe(const std::optional<double> &v)
{
    return v ? QString::number(*v, 'f', 4) : QStringLiteral("nada");
}

// Two missing figures are equal, and a missing one differs from any number, 0 included. The small
// margin only absorbs the noise of doubles.
bool distinto(const std::optional<double> &a, const std::optional<double> &b)
{
    return a.has_value() != b.has_value() || (a && std::abs(*a - *b) > 1e-6);
}

// Takes the list by value and sorts that copy, leaving the caller's order alone.
std::vector<Linea> porArticulo(std::vector<Linea> v)
{
    std::sort(v.begin(), v.end(), [](const Linea &a, const Linea &b) { return a.articulo < b.articulo; });
    return v;
}

// The first numeric article code the articles file leaves free.
QString primerCodigoLibre()
{
    std::vector<qint64> v;
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla"), [&](dao::Recordset &r) {
        bool ok = false;
        const qint64 n = Texto(r.value(0)).trimmed().toLongLong(&ok);
        // Codes that are not plain numbers can't take a place in the count and are left out.
        if (ok)
            v.push_back(n);
    });
    // The walk below needs ascending order: it stops at the first number above the candidate. With
    // 1, 2 and 4 on file the candidate rises to 3, and 4 ends the search.
    std::sort(v.begin(), v.end());
    qint64 i = 1;
    for (qint64 n : v) {
        if (n > i)
            break;
        // Only an exact match moves the candidate on, so the same number met twice, as "1" and
        // "0000000001" would be, does no harm.
        if (n == i)
            ++i;
    }
    // Padded with zeros to ten digits, the form the window's code is compared in. An empty file
    // gives 0000000001.
    return QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}

// A bill as stored against what the check expects of it: its lines (by
// article), its unit cost and total, and its finished article's card.
void comoDebe(Contexto &c, const QString &regla, const QString &codigo, const QString &articulo,
              const QString &descripcion, const std::vector<Linea> &debe, double unitario, const QString &opcion)
{
    const std::optional<Guardado> g = guardado(codigo);
    // Without the bill there is nothing further to compare, so the check ends with this one
    // failure.
    if (!g) {
        c.Falla(regla, QStringLiteral("El escandallo %1 no está guardado").arg(codigo));
        return;
    }
    if (g->articulo != articulo)
        c.Falla(regla, QStringLiteral("El escandallo %1 fabrica «%2» y el paso le dio el artículo %3")
                           .arg(codigo, g->articulo, articulo));
    const std::vector<Linea> esperadas = porArticulo(debe);
    if (g->lineas.size() != esperadas.size())
        c.Falla(regla, QStringLiteral("El escandallo %1 guarda %2 líneas y el paso dejó %3")
                           .arg(codigo)
                           .arg(g->lineas.size())
                           .arg(esperadas.size()));
    // Bounded by the shorter list, since the difference in count has already been reported and
    // need not stop the rest.
    for (size_t i = 0; i < std::min(g->lineas.size(), esperadas.size()); ++i) {
        const Linea &x = g->lineas[i], &d = esperadas[i];
        if (x.articulo != d.articulo || std::abs(x.unidades - d.unidades) > 1e-9 || distinto(x.precio, d.precio))
            c.Falla(regla, QStringLiteral("El escandallo %1 guarda %2 × %3 a %4 y el paso dejó %5 × %6 a %7")
                               .arg(codigo, Unidades(x.unidades), x.articulo, importe(x.precio), Unidades(d.unidades),
                                    d.articulo, importe(d.precio)));
    }
    // Unit cost and total are held to the same figure, because the lines typed are those of a
    // single unit.
    if (distinto(g->unitario, unitario) || distinto(g->total, unitario))
        c.Falla(regla, QStringLiteral("El escandallo %1 guarda un coste unitario de %2 y total de %3; una unidad de sus "
                                      "líneas cuesta %4")
                           .arg(codigo, importe(g->unitario), importe(g->total), importe(unitario)));
    const std::optional<Ficha> f = ficha(articulo);
    if (!f) {
        c.Falla(regla, QStringLiteral("El artículo %1 que fabrica el escandallo %2 no está").arg(articulo, codigo));
        return;
    }
    if (f->descripcion != descripcion)
        c.Falla(regla, QStringLiteral("El artículo %1 se llama «%2» y el escandallo %3 que lo hizo «%4»")
                           .arg(articulo, f->descripcion, codigo, descripcion));
    // Only these two options name a field on the card. Under any other the cost is left unchecked.
    if (opcion == QLatin1String("01") || opcion == QLatin1String("02")) {
        const std::optional<double> coste = opcion == QLatin1String("01") ? f->medio : f->ultimo;
        if (distinto(coste, unitario))
            c.Falla(regla, QStringLiteral("El artículo %1 cuesta %2 en su ficha y su escandallo %3 %4")
                               .arg(articulo, importe(coste), codigo, importe(unitario)));
    }
}

// A bill the step made, and whether its finished article is the step's
// own (none had that code before): only such an article goes with it.
struct Hecho {
    // An empty code marks a bill that was not typed through; callers test it before using anything
    // else here.
    QString codigo, articulo;
    bool articuloPropio = true;
};

// One bill typed new from "Nuevo": the code and article the window
// proposes, a description, the lines with units and price, saved. Empty
// when the window proposed none or did not take a line; a bill stored
// already under the code proposed, or an article of the code, fails
// `escandallo-nuevo`.
Hecho tecleaNuevo(Contexto &c, produccion::Escandallo &w, const QString &descripcion,
                  const std::vector<std::pair<Linea, QString>> &lineas)
{
    // Each early return below comes before GRABAR, so it leaves this bill unsaved. A filled result
    // says only that the save was ordered, and the caller still has to ask guardado whether the
    // bill is there.
    w.Comando(QStringLiteral("NUEVA"));
    const QString codigo = w.Text7()->text().trimmed();
    const QString articulo = w.Text5()->text().trimmed();
    if (codigo.isEmpty() || articulo.isEmpty())
        return {};
    // Typing on would write over a bill the step did not make, and the clean-up would later delete
    // it.
    if (guardado(codigo)) {
        c.Falla(QStringLiteral("escandallo-nuevo"),
                QStringLiteral("«Nuevo» propone el código %1, que ya es de un escandallo").arg(codigo));
        return {};
    }
    // Asked before saving, because afterwards an article made by the save could not be told from
    // one already there. The answer decides whether the clean-up may remove it.
    const bool habia = ficha(articulo).has_value();
    if (habia)
        c.Falla(QStringLiteral("escandallo-nuevo"),
                QStringLiteral("«Nuevo» propone fabricar el artículo %1, que ya está en el fichero").arg(articulo));
    EscribeCaja(w.Text1(), descripcion);
    ui::FlexGrid &g = *w.vsFlexGrid1();
    int fila = 1;
    for (const auto &[l, unidades] : lineas) {
        if (g.Rows() <= fila)
            return {};
        TecleaCelda(g, fila, kArticulo, l.articulo);
        // If the cell does not keep the code, the window did not accept the component, and the
        // bill is given up.
        if (g.TextMatrix(fila, kArticulo).trimmed() != l.articulo)
            return {};
        TecleaCelda(g, fila, kUnidades, unidades);
        // The price must be set, as it is taken out unchecked; both callers give one. It is typed
        // with two decimals and a comma, 7 as "7,00".
        TecleaCelda(g, fila, kPrecio, QString::number(*l.precio, 'f', 2).replace(u'.', u','));
        ++fila;
    }
    w.Comando(QStringLiteral("GRABAR"));
    return {codigo, articulo, !habia};
}

// Typed into the code box, the bill loads; the question of bringing its
// prices to today's costs answered as given.
void carga(Contexto &c, produccion::Escandallo &w, const QString &codigo, int respuesta)
{
    // The answer is set before the code is typed, since the question can come up while the box is
    // being filled.
    c.usuario.Responde(QStringLiteral("actualizar el precio de los artículos que forman el escandallo"), respuesta);
    EscribeCaja(w.Text7(), codigo);
}

bool visto(Contexto &c, const QString &texto)
{
    // A match anywhere within a message is enough, so callers can pass just a fragment of the
    // question.
    return std::any_of(c.usuario.Vistos().begin(), c.usuario.Vistos().end(),
                       [&](const QString &v) { return v.contains(texto); });
}

// Draws the whole case first, then makes the bills in one window and deletes them there. The
// expected costs are worked out from the drawn lines, never read back from the window. Rejected
// only if no bill was stored; differences are reported through c.Falla.
Resultado escandallosDeIdaYVuelta(Contexto &c)
{
    const QStringList &articulos = Maestros::Articulos();
    const int cuantos = c.Entre(QStringLiteral("componentes del subconjunto"), 1, 2);
    // The only fractions are halves, so with prices in even cents each amount is exact to the
    // cent: 1,5 at 0,46 is 0,69.
    static const QStringList cantidades{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1,5"),
                                        QStringLiteral("0,5"), QStringLiteral("4")};
    // Even cents: no line's amount falls on half a cent.
    static const QStringList precios{QStringLiteral("7,00"), QStringLiteral("1,90"), QStringLiteral("0,46"),
                                     QStringLiteral("12,40"), QStringLiteral("0,48")};
    std::vector<std::pair<Linea, QString>> sub;
    QStringList libres = articulos;
    for (int i = 0; i < cuantos; ++i) {
        const QString a = c.Uno(QStringLiteral("componente %1").arg(i + 1), libres);
        // A component is drawn once at most. Lines are matched after sorting by article, and two
        // with the same article would have no fixed order.
        libres.removeAll(a);
        const QString u = c.Uno(QStringLiteral("unidades %1").arg(i + 1), cantidades);
        const double p = tecleada(c.Uno(QStringLiteral("precio %1").arg(i + 1), precios));
        // The units go along both as a number, for the sums, and as the text to type.
        sub.push_back({{a, tecleada(u), p}, u});
    }
    const QString unidadesDelSub =
        c.Uno(QStringLiteral("subconjuntos por unidad"), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    const bool duplica = c.Moneda(QStringLiteral("lo duplica"));
    const QString opcion = opcionDeCoste();
    // Whether a bill's cost reaches its article's card, and so whether loading another bill can
    // find a new price there.
    const bool conCoste = opcion == QLatin1String("01") || opcion == QLatin1String("02");

    std::vector<Linea> lineasSub;
    for (const auto &[l, u] : sub)
        lineasSub.push_back(l);
    // For 2 at 7,00 and 3 at 1,90 this is 19,70. The second bill then has it typed at 20,70.
    const double unitarioSub = double(costeDeVentana(lineasSub)) / 100;
    // Typed a euro over what the sub-assembly costs: its load must see the difference.
    const double precioTecleado = unitarioSub + 1;
    // The article is still blank: the window gives the sub-assembly its code only when it is
    // typed, and the line is completed then.
    const Linea lineaDelSub{QString(), tecleada(unidadesDelSub), precioTecleado};
    c.Cuenta(QStringLiteral("Escandallos: un subconjunto de %1 líneas que cuesta %2, y un escandallo de %3 de él a %4")
                 .arg(cuantos)
                 .arg(Euros(centimos(unitarioSub)), unidadesDelSub, Euros(centimos(precioTecleado))));
    c.Camino(QStringLiteral("escandallo nuevo al coste de su subconjunto"));
    if (duplica)
        c.Camino(QStringLiteral("escandallo duplicado y borrado"));

    // Kept outside the stages so that the clean-up knows what was stored however far they got.
    std::vector<Hecho> hechos;
    bool llego = false;
    PorElMenuDeProduccion(c, QStringLiteral("M04001"), [&] {
        test::CuandoAparezca<produccion::Escandallo>("Escandallo", [&](produccion::Escandallo *w) {
            // The stages sit in a lambda of their own so that an early return ends only them. The
            // deletions and SALIR after the call still run.
            const auto trabaja = [&] {
                const QString descSub = QStringLiteral("Subconjunto de taller");
                const Hecho s = tecleaNuevo(c, *w, descSub, sub);
                const QString cs = s.codigo, as = s.articulo;
                if (cs.isEmpty())
                    return;
                if (!guardado(cs)) {
                    c.Falla(QStringLiteral("escandallo-nuevo"), QStringLiteral("El escandallo nuevo %1 no se ha grabado").arg(cs));
                    return;
                }
                // Noted as soon as it is known to be stored and before any comparison, so that the
                // clean-up takes it away.
                hechos.push_back(s);
                // An article that was on file before the step keeps its name.
                if (s.articuloPropio)
                    NombraArticulo(as, descSub);
                comoDebe(c, QStringLiteral("escandallo-nuevo"), cs, as, descSub, lineasSub, unitarioSub, opcion);

                const QString descB = QStringLiteral("Conjunto de taller");
                Linea deB = lineaDelSub;
                // This makes the second bill depend on the first: its one component is the article
                // the sub-assembly produces.
                deB.articulo = as;
                const Hecho b = tecleaNuevo(c, *w, descB, {{deB, unidadesDelSub}});
                const QString cb = b.codigo, ab = b.articulo;
                if (cb.isEmpty())
                    return;
                if (!guardado(cb)) {
                    c.Falla(QStringLiteral("escandallo-nuevo"), QStringLiteral("El escandallo nuevo %1 no se ha grabado").arg(cb));
                    return;
                }
                hechos.push_back(b);
                if (b.articuloPropio)
                    NombraArticulo(ab, descB);
                const double unitarioB = double(costeDeVentana({deB})) / 100;
                comoDebe(c, QStringLiteral("escandallo-nuevo"), cb, ab, descB, {deB}, unitarioB, opcion);
                c.Cuenta(QStringLiteral("grabados los escandallos %1 (artículo %2) y %3 (artículo %4)").arg(cs, as, cb, ab));

                // Loaded again, the bill offers the sub-assembly's cost: taken.
                carga(c, *w, cb, ui::vbYes);
                if (!visto(c, QStringLiteral("actualizar el precio")))
                    c.Falla(QStringLiteral("escandallo-repreciado"),
                            QStringLiteral("El escandallo %1 lleva %2 a %3, que cuesta %4, y al cargarlo no se ofrece "
                                           "actualizar sus precios")
                                .arg(cb, as, Euros(centimos(precioTecleado)), Euros(centimos(unitarioSub))));
                Linea repreciada = deB;
                // Without a cost option the sub-assembly's cost is on no field of its card, and
                // the typed price is expected to stay.
                if (conCoste)
                    repreciada.precio = unitarioSub;
                // Three units at 19,70 give 59,10, where the typed 20,70 had given 62,10. Units
                // here are whole and the price is in cents, so no rounding is needed.
                const double unitarioRepreciado = repreciada.unidades * *repreciada.precio;
                comoDebe(c, QStringLiteral("escandallo-repreciado"), cb, ab, descB, {repreciada}, unitarioRepreciado, opcion);
                c.Cuenta(QStringLiteral("el escandallo %1 cuesta ahora %2").arg(cb, QString::number(unitarioRepreciado, 'f', 4)));

                if (duplica) {
                    // Worked out before DUPLICA, because the copy itself may take the code and
                    // move the first free one on.
                    const QString libre = primerCodigoLibre();
                    w->Comando(QStringLiteral("DUPLICA"));
                    const QString cn = w->Text7()->text().trimmed();
                    if (cn != libre)
                        c.Falla(QStringLiteral("escandallo-duplicado"),
                                QStringLiteral("La copia del escandallo %1 toma el código %2 y el primero libre de los "
                                               "artículos es %3")
                                    .arg(cb, cn, libre));
                    // Goes on only if the window has moved to another code. Otherwise the original
                    // would be noted twice and checked as its own copy.
                    if (!cn.isEmpty() && cn != cb) {
                        // The copy and its article share one code, and both are the step's to
                        // delete.
                        hechos.push_back({cn, cn, true});
                        NombraArticulo(cn, descB);
                        // As copied, before the user gives it its article: the
                        // source's lines and costs, no article yet, and an
                        // article of the new code under the bill's description.
                        const QString regla = QStringLiteral("escandallo-duplicado");
                        if (const std::optional<Guardado> copia = guardado(cn); !copia) {
                            c.Falla(regla, QStringLiteral("La copia %1 del escandallo %2 no está guardada").arg(cn, cb));
                        } else {
                            const std::vector<Linea> suyas = porArticulo({repreciada});
                            // The article must still be empty here; it is typed further down, and
                            // the full check of comoDebe waits until then.
                            bool igual = copia->lineas.size() == suyas.size() && copia->articulo.isEmpty() &&
                                         copia->descripcion == descB && !distinto(copia->unitario, unitarioRepreciado);
                            // The loop runs only while igual holds, and that already requires
                            // equal sizes, so the index stays within both lists.
                            for (size_t i = 0; igual && i < suyas.size(); ++i)
                                igual = copia->lineas[i].articulo == suyas[i].articulo &&
                                        std::abs(copia->lineas[i].unidades - suyas[i].unidades) < 1e-9 &&
                                        !distinto(copia->lineas[i].precio, suyas[i].precio);
                            if (!igual)
                                c.Falla(regla, QStringLiteral("La copia %1 del escandallo %2 guarda %3 líneas, «%4», el "
                                                              "artículo «%5» y un coste de %6; el escandallo tenía %7 "
                                                              "líneas, «%8» y un coste de %9")
                                                   .arg(cn, cb)
                                                   .arg(copia->lineas.size())
                                                   .arg(copia->descripcion, copia->articulo, importe(copia->unitario))
                                                   .arg(suyas.size())
                                                   .arg(descB, importe(unitarioRepreciado)));
                        }
                        if (const std::optional<Ficha> f = ficha(cn); !f || f->descripcion != descB)
                            c.Falla(regla, QStringLiteral("La copia %1 del escandallo %2 no da de alta el artículo %1 «%3»")
                                               .arg(cn, cb, descB));
                        // The copy makes the article of its own code.
                        EscribeCaja(w->Text5(), cn);
                        w->Comando(QStringLiteral("GRABAR"));
                        // Now that the copy has its article, it is held to the same rule as the
                        // others, with the article's card included.
                        comoDebe(c, QStringLiteral("escandallo-duplicado"), cn, cn, descB, {repreciada},
                                 double(costeDeVentana({repreciada})) / 100, opcion);
                        c.Cuenta(QStringLiteral("duplicado el escandallo %1 como %2").arg(cb, cn));
                    }
                }

                // Reached only when no stage gave up on the way.
                llego = true;
            };
            trabaja();
            // Each bill made goes, the last first, with its lines and article.
            for (auto h = hechos.rbegin(); h != hechos.rend(); ++h) {
                // The answer is no, so that loading a bill just to delete it does not change its
                // prices. Going backwards also removes the bill that uses the sub-assembly's
                // article before the sub-assembly itself.
                carga(c, *w, h->codigo, ui::vbNo);
                // Set before BORRAR, which is what brings the question up.
                c.usuario.Responde(QStringLiteral("eliminar definitivamente el escandallo"), ui::vbYes);
                w->Comando(QStringLiteral("BORRAR"));
                const QString regla = QStringLiteral("escandallo-borrado");
                if (guardado(h->codigo))
                    c.Falla(regla, QStringLiteral("El escandallo %1, borrado, sigue guardado").arg(h->codigo));
                // Asked apart from the header, as lines could outlast it without guardado
                // noticing.
                if (const int n = lineasSueltas(h->codigo); n > 0)
                    c.Falla(regla, QStringLiteral("El escandallo %1, borrado, deja %2 líneas").arg(h->codigo).arg(n));
                if (h->articuloPropio)
                    QuitaArticulo(h->articulo);
                // Asked after QuitaArticulo, and only for articles the step brought in; one that
                // was there before must stay.
                if (h->articuloPropio && ficha(h->articulo))
                    c.Falla(regla, QStringLiteral("El artículo %1 del escandallo %2 borrado, que nada usa, sigue en "
                                                  "el fichero")
                                       .arg(h->articulo, h->codigo));
                c.Cuenta(QStringLiteral("borrado el escandallo %1").arg(h->codigo));
            }
            w->Comando(QStringLiteral("SALIR"));
        });
    });
    if (!llego) {
        c.Cuenta(QStringLiteral("la ventana no propone el escandallo o no muestra su componente"));
        // With at least one bill stored, the step did act on the books, so it counts as done even
        // though it stopped short.
        if (hechos.empty())
            return Resultado::Rechazado;
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeTaller3(std::vector<Operacion> &ops)
{
    // Only the entry point is added here; the window is opened when the operation is run.
    ops.push_back({QStringLiteral("escandallos nuevos, repreciados y borrados"), 1, escandallosDeIdaYVuelta});
}

} // namespace torvex::secuencia
