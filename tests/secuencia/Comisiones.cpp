/*
 * Checks the sales commission rows the application stored against rows worked out again from the
 * saved documents, the representatives' rules and the articles' costs. The record behind
 * TasasDadas() holds the rate each line was given; AnotaTasasDadas and its companions move it
 * along with typed rates, renumbered lines and recalculations, and tasaDada fills in what it
 * lacks. ComisionesDebidas builds the rows due per year, carrying over those the step did not
 * rewrite, and ComisionesCuadran compares. A step's readings must reach the record before rows are
 * worked out, or a typed rate is taken for the rules' one. Differences come back as Fallo entries.
 */
#include "secuencia/Comisiones.h"

#include "data/companias/Comisiones.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "platform/core/Reloj.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace torvex::secuencia {

namespace {

// One stored commission row as read. Its money is in euros, as the table has it, while the figures
// worked out for comparison are in cents, so each comparison passes these through Centimos first.
struct FilaComision {
    LineaConComision linea;
    QString articulo, representante;
    double porcentaje = 0, importe = 0, venta = 0, coste = 0, unidades = 0;
    QDate fecha;
    QByteArray imagen; // the row's figures as stored, to tell a row the step wrote
};

std::vector<FilaComision> filasDeComision(const dao::DatabaseRef &base)
{
    // Reads the whole table without an order; callers index the rows by `linea`. The series is put
    // in upper case by the query because the keys of the rate record are upper-cased too.
    std::vector<FilaComision> out;
    Filas(base,
          QStringLiteral("SELECT COMISIONESDOCUMENTO, UPPER(COMICANAL), COMIDOCUMENTO, COMILINEA, COMIARTICULO, "
                         "COMIREPRESENTANTE, COMICOMISION, COMIIMPCOMISION, COMIPRECIOVENTA, COMIPRECIOCOSTE, "
                         "COMIUNIDADCOSTE, COMIFECHALIQUID FROM COMISIONESTAB"),
          [&](dao::Recordset &r) {
              FilaComision x;
              x.linea = {Texto(r.value(0)), Texto(r.value(1)), Numero(r.value(2)), Numero(r.value(3))};
              x.articulo = Texto(r.value(4));
              x.representante = Texto(r.value(5));
              x.porcentaje = Numero(r.value(6));
              x.importe = Numero(r.value(7));
              x.venta = Numero(r.value(8));
              x.coste = Numero(r.value(9));
              x.unidades = Numero(r.value(10));
              x.fecha = Fecha(r.value(11));
              // The image holds columns 4 to 11, each closed by a bar, so splitting it gives
              // article, representative, rate, commission, sale, cost, units and day at positions
              // 0 to 7. ComparaRecalculo reads positions 1, 3 and 4: a change in the order of the
              // query's columns must be carried there. The four key columns are left out, being in
              // `linea`.
              for (int k = 4; k <= 11; ++k)
                  x.imagen += r.value(k).toString().toUtf8() + '|';
              out.push_back(x);
          });
    return out;
}

// The rows of the open year's database; earlier years go through the overload that takes a base.
std::vector<FilaComision> filasDeComision() { return filasDeComision(data::BaseComisiones); }

// The kind a row names its document by: a sales return is an invoice of series AB.
QString tipoDeFila(const QString &tipo) { return tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo; }
// The way back from tipoDeFila. A return is DEVO in commission rows and in the rate record, but
// FACT in the book, in ClaveDocumento and in FilasCopiadas; mixing the two makes a lookup miss
// without any error.
QString tipoDeDocumento(const DocumentoGuardado &d) { return d.Devolucion() ? QStringLiteral("DEVO") : d.tipo; }

LineaConComision lineaDe(const DocumentoGuardado &d, size_t i)
{
    // `i` is the position in d.lineas, from 0, while the key takes the line's stored number, which
    // need not be i + 1.
    return {tipoDeDocumento(d), d.serie, d.numero, d.lineas[i].linea};
}

// The sale a line's commission is worked out on, in euros.
double venta(const DocumentoGuardado &d, const Cifras &c, size_t i)
{
    // With tax included in the prices the line's share of the class base is already in cents,
    // hence the division.
    if (c.ivaIncluido)
        return double(c.lineas[i].parteBase) / 100;
    // The fee per unit is not commissionable: a base of 30,00 for 3 units with a fee of 0,10 each
    // leaves 29,70. The result is not rounded, so that a commission is rounded once, after its
    // rate is applied.
    return c.lineas[i].base - d.lineas[i].cantidad * d.lineas[i].tasa;
}

// Each line's sale to the cent: its share of its class's base by the
// largest remainders, less its green-dot fee to the cent; a line of no
// amount, its own figure.
std::vector<qint64> ventasAlCentimo(const DocumentoGuardado &d, const Cifras &c)
{
    // One entry for each line of the document, in its order and including lines without an
    // article, so callers index it with the same `i` as d.lineas.
    std::vector<qint64> v(d.lineas.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (c.ivaIncluido)
            v[i] = c.lineas[i].parteBase;
        else if (c.lineas[i].importe == 0)
            v[i] = Centimos(venta(d, c, i));
        else
            v[i] = c.lineas[i].parteVenta - Centimos(d.lineas[i].cantidad * d.lineas[i].tasa);
    }
    return v;
}

// A representative's rules as the office typed them in its window: the
// fixed rate, then one by the article's family, by the customer's type and
// by the article, each found replacing the one before; a rate of 0 marks
// a commission by target brackets when it has them. What they say of a
// line is nothing for a representative the engine does not find.
class Reglas {
public:
    // Loads the rules as they stand now. An instance is a snapshot: a rule changed by a later step
    // is not seen until another Reglas is made, and each one made costs several table reads, so
    // callers build one and pass it down.
    Reglas()
    {
        // Codes are trimmed here and again at each lookup, so padding in either table does not
        // hide a match.
        Filas(data::BaseRepresentantes, QStringLiteral("SELECT REPCODIGO, REPPORFIJA FROM REPTABLA"),
              [&](dao::Recordset &r) { fija_[Texto(r.value(0)).trimmed()] = Numero(r.value(1)); });
        // Fills a map from (representative, second code) to rate, for tables whose first three
        // columns come in that order.
        const auto tabla = [](const char *sql, std::map<std::pair<QString, QString>, double> &m) {
            Filas(data::BaseRepresentantes, QLatin1String(sql), [&](dao::Recordset &r) {
                m[{Texto(r.value(0)).trimmed(), Texto(r.value(1)).trimmed()}] = Numero(r.value(2));
            });
        };
        tabla("SELECT REPRENFAMICODIGO, REPRENFAMILINEA, REPRENFAMIDESCUEN FROM REPRENFAMICLI", familia_);
        // The second column of this table is matched with the customer's type, in spite of the
        // article in its name; see how Tasa looks `tipo_` up.
        tabla("SELECT TCARTICODIGO, TCARTIARTI, TCARTIDESCUEN FROM TCARTICLI", tipo_);
        tabla("SELECT REPRENARTICODIGO, REPRENARTIARTI, REPRENARTIDESCUEN FROM REPRENARTICLI", articulo_);
        // It is enough to know that a representative has target brackets; the brackets themselves
        // are not needed here.
        Filas(data::BaseRepresentantes, QStringLiteral("SELECT CODOBJETIVO FROM OBJETIVO"),
              [&](dao::Recordset &r) { objetivos_.insert(Texto(r.value(0)).trimmed()); });
        // Only asked for when some rule needs them.
        if (!familia_.empty())
            Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, Familia FROM ArticulosTabla"),
                  [&](dao::Recordset &r) { familias_[Texto(r.value(0)).trimmed()] = Texto(r.value(1)).trimmed(); });
        if (!tipo_.empty())
            Filas(data::BaseClientes, QStringLiteral("SELECT CliCodigo, TipoClienteCodigo FROM ClientesTabla"),
                  [&](dao::Recordset &r) { tipos_[Texto(r.value(0)).trimmed()] = Texto(r.value(1)).trimmed(); });
    }

    // Empty means the representative has no card, while 0 means a known one who earns nothing on
    // the line. Most callers turn both into 0.
    std::optional<double> Tasa(const QString &representante, const QString &articulo, const QString &cliente) const
    {
        const QString rep = representante.trimmed();
        const auto f = fija_.find(rep);
        if (f == fija_.end())
            return std::nullopt;
        // With a fixed rate of 5, a family rule of 3 and an article rule of 8 the result is 8. A
        // rule of 0 also replaces: fixed 5 and family 0 gives 0, unless a later rule matches.
        double tasa = f->second;
        const auto de = [&](const std::map<std::pair<QString, QString>, double> &m, const QString &clave) {
            // Leaves the rate found so far when this representative has no rule for the code.
            if (const auto x = m.find({rep, clave.trimmed()}); x != m.end())
                tasa = x->second;
        };
        // The order of these three calls is the precedence, from weakest to strongest. Swapping
        // them changes the rate of any line that matches more than one rule.
        de(familia_, valor(familias_, articulo));
        de(tipo_, valor(tipos_, cliente));
        de(articulo_, articulo);
        // Done last, on the rate that won. Here 100 is a mark and not a percentage: escrita and
        // TiraDeComisiones give such a line an amount of 0.
        if (tasa == 0 && objetivos_.count(rep))
            tasa = 100;
        return tasa;
    }
    // The fixed rate its card keeps, 0 for one not found.
    double Fija(const QString &representante) const
    {
        const auto f = fija_.find(representante.trimmed());
        return f == fija_.end() ? 0 : f->second;
    }

private:
    static QString valor(const std::map<QString, QString> &m, const QString &k)
    {
        // An article or customer without an entry gives an empty code rather than an error, and so
        // takes no family or type rule from a real code.
        const auto x = m.find(k.trimmed());
        return x == m.end() ? QString() : x->second;
    }
    std::map<QString, double> fija_;
    // Keyed by representative and then by family, customer type or article, in that order of the
    // maps.
    std::map<std::pair<QString, QString>, double> familia_, tipo_, articulo_;
    std::set<QString> objetivos_;
    // Article to family and customer to type. They stay empty when no rule of that kind exists, as
    // the constructor then skips reading them.
    std::map<QString, QString> familias_, tipos_;
};

QString nombreFila(const LineaConComision &l)
{
    // ComparaRecalculo cuts this text at its fifth word to list lines briefly, so the four words
    // before "línea" must stay four. The number goes through qint64 to be printed without an
    // exponent.
    return QStringLiteral("La comisión de la línea %1 del documento %2 %3/%4")
        .arg(QString::number(std::get<3>(l)), std::get<0>(l), std::get<1>(l), QString::number(qint64(std::get<2>(l))));
}

QString dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Whether the engine finds the representative a document names: one it
// does not find leaves a line's rate as it was when the line's article is
// typed anew.
bool representanteConocido(const QString &representante)
{
    // A blank representative is unknown without asking the database.
    if (representante.trimmed().isEmpty())
        return false;
    bool hay = false;
    Filas(data::BaseRepresentantes, QStringLiteral("SELECT REPCODIGO FROM REPTABLA WHERE REPCODIGO = ?"),
          [&](dao::Recordset &) { hay = true; }, {representante.trimmed()});
    return hay;
}

// The rate the check gave line i of d, of the year `ejercicio` of libro:
// as its record has it, else worked out once and recorded. A ticket's line
// has none, nor one of a till's invoice the record does not follow; a
// carried line has its source's; any other its representative's fixed rate.
double tasaDada(const Libro &libro, const DocumentoGuardado &d, size_t i, const Reglas &fijas,
                int hondo = 0)
{
    // The cases below go in this order: a recorded rate that still fits, a line that earns
    // nothing, the rate it had before, its source line's rate, and last the rules' rate.
    const LineaGuardada &g = d.lineas[i];
    const ClaveDeLinea clave{libro.ejercicio, lineaDe(d, i)};
    std::map<ClaveDeLinea, TasaDada> &tasas = TasasDadas();
    const auto t = tasas.find(clave);
    // A recorded rate counts while the line still has the article it was recorded for. An entry
    // marked `deReglas` is one whose article was typed anew, and has to be worked out again even
    // if the article is the same.
    if (t != tasas.end() && !t->second.deReglas && t->second.articulo == g.articulo)
        return t->second.tasa;
    const bool deReglas = t != tasas.end() && t->second.deReglas;
    // With no representative found the line keeps the rate it had, which a
    // line the check never worked out (a copy the cycle made) had from its source.
    const bool laQueTenia = deReglas && !representanteConocido(d.representante);
    // The starting value, which stands when none of the branches below replaces it, for instance
    // when the source document is not in the book. An unknown representative gives 0.
    double tasa = fijas.Tasa(d.representante, g.articulo, d.tercero).value_or(0);
    const std::optional<Procedencia> &p = g.viene;
    // A line without an article, a ticket's line, or one of a till's invoice that is not
    // `registrado` gets 0, and that 0 is recorded like any other rate.
    if (g.articulo.isEmpty() || d.Ticket() || (!d.caja.isEmpty() && !d.registrado)) {
        tasa = 0;
    } else if (laQueTenia && !t->second.sinPrevia) {
        // The representative is not found, and the record has a rate from before the article was
        // typed: that one stays.
        tasa = t->second.tasa;
    } else if ((!deReglas || laQueTenia) && p && p->tipo != QLatin1String("CUOTA") && p->fila >= 1 && hondo < 8) {
        // `fila` counts the source's lines from 1, so it is checked against the size and then
        // lowered by one. The call records the source's rate on the way. The depth limit of 8 ends
        // the walk should documents name each other as sources.
        const DocumentoGuardado *o = libro.Busca(p->tipo, p->serie, p->numero);
        if (o && size_t(p->fila) <= o->lineas.size())
            tasa = tasaDada(libro, *o, size_t(p->fila) - 1, fijas, hondo + 1);
    }
    // From now on the line keeps this rate even if the rules change, until it is typed,
    // recalculated or forgotten. It also replaces an entry marked `deReglas`, which settles it.
    tasas[clave] = {tasa, g.articulo, d.representante};
    return tasa;
}

// Whether line i of d keeps an amount of 0 whatever its rate (TasaDada::sinImporte).
bool sinImporte(const Libro &libro, const DocumentoGuardado &d, size_t i)
{
    // Looks without adding an entry. The mark holds for the article it was recorded with, so a
    // line whose article changed since is priced normally.
    const auto t = TasasDadas().find({libro.ejercicio, lineaDe(d, i)});
    return t != TasasDadas().end() && t->second.sinImporte && !t->second.deReglas &&
           t->second.articulo == d.lineas[i].articulo;
}

// The row the save of d writes for its line i: its rate on its share of
// the sale, at the cost of the document's day now; none at a rate of 0.
std::optional<ComisionDebida> escrita(const Libro &libro, const Costes &costes, const DocumentoGuardado &d, size_t i,
                                      const Reglas &fijas)
{
    const LineaGuardada &l = d.lineas[i];
    // Must come before sinImporte is asked: this call settles the line's record, which the other
    // one reads.
    const double tasa = tasaDada(libro, d, i, fijas);
    if (tasa == 0 || l.articulo.isEmpty())
        return std::nullopt;
    const Cifras &c = libro.CifrasDe(d);
    ComisionDebida x;
    x.articulo = l.articulo;
    x.representante = d.representante;
    x.tasa = tasa;
    x.unidades = l.cantidad;
    // The stored sale is the line's share to the cent, while the commission is taken from the
    // unrounded sale: 94,50 at 10 % gives 9,45, kept as 945 cents.
    x.venta = ventasAlCentimo(d, c)[i];
    // A rate of 100 marks a commission by target brackets, worked out later.
    x.importe = std::llround(tasa) == 100 || sinImporte(libro, d, i) ? 0 : Centimos(venta(d, c, i) * tasa / 100);
    // The cost is the one the purchases give at the moment of the save. A later purchase may
    // change it, which is why debidasDelAno carries old rows over instead of calling this for
    // them.
    x.coste = costes.El(l.articulo, d.fecha);
    x.fecha = d.fecha;
    return x;
}

// What the step said it did, by year: the documents it saved, the years it
// worked in, the representatives it recalculated (in the open year).
struct DelPasoDicho {
    // Keyed by year; the document keys use FACT for returns as well.
    std::map<QString, std::set<ClaveDocumento>> grabados;
    std::set<QString> anos;
    std::map<QString, bool> recalculados; // whether with the periodic run's lines
};

DelPasoDicho loDicho()
{
    DelPasoDicho x;
    for (const Lectura &l : LoDelPaso().lecturas) {
        // For both readings the first text is the year and the key is type|series|number.
        if ((l.ventana == QLatin1String("Documento grabado") || l.ventana == QLatin1String("Documento borrado")) &&
            !l.textos.isEmpty()) {
            // A deletion adds its year but no document: that year's rows must be checked again,
            // and the deleted document is no longer in the book to have any due.
            x.anos.insert(l.textos[0]);
            if (const QStringList k = l.clave.split(u'|'); k.size() == 3 && l.ventana == QLatin1String("Documento grabado"))
                x.grabados[l.textos[0]].insert({k[0], k[1].toUpper(), k[2].toDouble()});
        } else if (l.ventana == QLatin1String("Ejercicio trabajado")) {
            x.anos.insert(l.clave);
        } else if (l.ventana == QStringLiteral("Recálculo de comisiones")) {
            // The key starts with representative|1 or 0, the flag telling whether the periodic
            // run's lines were included. When one representative is told twice, the last telling
            // counts.
            x.recalculados[l.clave.section(u'|', 0, 0)] = l.clave.section(u'|', 1, 1) == QLatin1String("1");
        }
    }
    return x;
}

ComisionesDelAno debidasDelAno(const Libro &libro, const Costes &costes, const ComisionesDelAno *previo,
                               const std::set<ClaveDocumento> &grabados, const std::map<QString, bool> &recalculados,
                               const Reglas &fijas)
{
    // Gives the rows due for one year. A row is worked out anew only for a document the step
    // wrote; the others keep the row they had, with the cost and rate of their own save.
    ComisionesDelAno r;
    // The fingerprints are kept with the result, so that the next step can tell which documents
    // changed even when no reading names them. Purchases have no commission.
    for (const DocumentoGuardado &d : libro.documentos)
        if (!d.Compra())
            r.escritos[{d.tipo, d.serie, d.numero}] = HuellaEscrita(d);
    // True when there is nothing from before to carry, when the step says it saved the document or
    // recalculated its representative, or when the document is new or its fingerprint differs.
    // False therefore implies that `previo` is set, which the code below relies on.
    const auto escrito = [&](const DocumentoGuardado &d) {
        const ClaveDocumento k{d.tipo, d.serie, d.numero};
        if (!previo || grabados.count(k) || (d.tipo == QLatin1String("FACT") && recalculados.count(d.representante)))
            return true;
        const auto p = previo->escritos.find(k);
        return p == previo->escritos.end() || p->second != r.escritos.at(k);
    };
    // Remembers each line's answer, an empty one included, since a source line can be reached both
    // through its copies and on its own.
    std::map<LineaConComision, std::optional<ComisionDebida>> vistas;
    // A std::function because it calls itself for the source of a copied line.
    const std::function<std::optional<ComisionDebida>(const DocumentoGuardado &, size_t, int)> debida =
        [&](const DocumentoGuardado &d, size_t i, int hondo) -> std::optional<ComisionDebida> {
        const LineaConComision linea = lineaDe(d, i);
        if (const auto v = vistas.find(linea); v != vistas.end())
            return v->second;
        std::optional<ComisionDebida> x;
        const std::optional<Procedencia> &p = d.lineas[i].viene;
        // The source is looked up for a believable line number and up to 8 documents deep, so that
        // a ring of sources ends.
        const DocumentoGuardado *fuente =
            p && p->fila >= 1 && hondo < 8 ? libro.Busca(p->tipo, p->serie, p->numero) : nullptr;
        // A recalculation that leaves the periodic run's lines out leaves their rows.
        const auto r = recalculados.find(d.representante);
        // Holds for an invoice line of the periodic run whose document is otherwise unchanged. If
        // the document changed as well, its save wrote the rows anew and the old one no longer
        // serves.
        const bool dejada = d.tipo == QLatin1String("FACT") && r != recalculados.end() && !r->second &&
                            d.lineas[i].periodica && previo && previo->escritos.count({d.tipo, d.serie, d.numero}) &&
                            previo->escritos.at({d.tipo, d.serie, d.numero}) == HuellaEscrita(d);
        if (!escrito(d) || dejada) {
            // No row before means none now: `x` stays empty, and a line that earned nothing is not
            // given a row by a step that left its document alone.
            if (const auto a = previo->filas.find(linea); a != previo->filas.end())
                x = a->second;
        } else if (FilasCopiadas().count({libro.ejercicio, d.tipo, d.serie, d.numero})) {
            // The cycle copied the source line's row whole: its sale, cost and day.
            if (fuente && size_t(p->fila) <= fuente->lineas.size())
                x = debida(*fuente, size_t(p->fila) - 1, hondo + 1);
        } else {
            // A document the step wrote, with rows of its own.
            x = escrita(libro, costes, d, i, fijas);
        }
        vistas[linea] = x;
        return x;
    };
    // The map filled here has entries just for lines that owe a row; cuadranDelAno takes a missing
    // entry as "no commission due".
    for (const DocumentoGuardado &d : libro.documentos)
        if (!d.Compra())
            for (size_t i = 0; i < d.lineas.size(); ++i)
                if (const std::optional<ComisionDebida> x = debida(d, i, 0))
                    r.filas[lineaDe(d, i)] = *x;
    return r;
}

// A year's rows against what the check worked out for them.
void cuadranDelAno(const Libro &libro, const std::vector<FilaComision> &filas, const ComisionesDelAno &debidas,
                   const QString &opcion, std::vector<Fallo> &f)
{
    // The open year goes unnamed in the messages; any other year is added to the line's
    // description.
    const QString delAno = libro.ejercicio == EjercicioAbierto() ? QString() : QStringLiteral(" de ") + libro.ejercicio;
    std::set<LineaConComision> vistas;
    for (const FilaComision &x : filas) {
        const QString cual = nombreFila(x.linea) + delAno;
        // The line is noted as seen before any other test, so a row that fails one of them is not
        // reported a second time as missing at the end.
        if (!vistas.insert(x.linea).second) {
            f.push_back({QStringLiteral("comisiones"), cual + QStringLiteral(" está más de una vez")});
            continue;
        }
        const auto &[tipo, serie, numero, linea] = x.linea;
        const DocumentoGuardado *d = libro.Busca(tipoDeFila(tipo), serie, numero);
        // The row's kind must agree with the document's: a FACT row that points to a return, or a
        // DEVO row that points to a plain invoice, counts as having no document.
        if (!d || (tipo == QLatin1String("DEVO")) != d->Devolucion()) {
            f.push_back({QStringLiteral("comisiones"), cual + QStringLiteral(": el documento no existe")});
            continue;
        }
        // The init-capture copies `linea`, since capturing a structured binding directly is not
        // accepted by all compilers.
        const auto l = std::find_if(d->lineas.begin(), d->lineas.end(),
                                    [&, linea = linea](const LineaGuardada &g) { return g.linea == linea; });
        if (l == d->lineas.end()) {
            f.push_back({QStringLiteral("comisiones"), cual + QStringLiteral(": el documento no tiene esa línea")});
            continue;
        }
        const auto e = debidas.filas.find(x.linea);
        // The row exists but its line owes none, as happens when the rate given was 0.
        if (e == debidas.filas.end()) {
            f.push_back({QStringLiteral("comisiones"),
                         cual + QStringLiteral(" (%1) está, al %2 %, y la línea no se dio comisión")
                                    .arg(l->articulo, QString::number(x.porcentaje))});
            continue;
        }
        const ComisionDebida &c = e->second;
        // All differences of one row are gathered into a single message. The cost goes apart,
        // under its own name, because it depends on the costing option and not on the rate.
        QStringList mal;
        if (x.articulo != c.articulo)
            mal << QStringLiteral("es del artículo %1 y la línea de %2").arg(x.articulo, c.articulo);
        if (x.representante != c.representante)
            mal << QStringLiteral("es del representante %1 y debe ser de %2").arg(x.representante, c.representante);
        // Units and rates are stored as floating point and compared with a small tolerance, while
        // money is compared in whole cents.
        if (std::abs(x.unidades - c.unidades) > 1e-6)
            mal << QStringLiteral("cuenta %1 unidades y la línea %2").arg(Unidades(x.unidades), Unidades(c.unidades));
        if (std::abs(x.porcentaje - c.tasa) > 1e-9)
            mal << QStringLiteral("es al %1 % y la línea se dio al %2 %")
                       .arg(QString::number(x.porcentaje), QString::number(c.tasa));
        if (Centimos(x.venta) != c.venta)
            mal << QStringLiteral("es sobre una venta de %1 y debe serlo sobre %2").arg(Euros(Centimos(x.venta)), Euros(c.venta));
        // At a rate of 100 the amount comes from target brackets, so the stored one is not judged.
        if (std::llround(c.tasa) != 100 && Centimos(x.importe) != c.importe)
            mal << QStringLiteral("al %1 % es de %2 y debe ser %3")
                       .arg(QString::number(c.tasa), Euros(Centimos(x.importe)), Euros(c.importe));
        if (x.fecha != c.fecha)
            mal << QStringLiteral("es del %1 y debe serlo del %2").arg(dia(x.fecha), dia(c.fecha));
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("comisiones"), cual + QStringLiteral(": ") + mal.join(QStringLiteral("; "))});
        if (Centimos(x.coste) != c.coste)
            f.push_back({QStringLiteral("coste"),
                         cual + QStringLiteral(" (%1, %2): guarda un coste de %3 y el artículo costaba %4 (opción %5)")
                                    .arg(x.articulo, dia(c.fecha), Euros(Centimos(x.coste)), Euros(c.coste), opcion)});
    }
    // The opposite direction: rows due that no stored row answered for.
    for (const auto &[linea, c] : debidas.filas)
        if (!vistas.count(linea))
            f.push_back({QStringLiteral("comisiones"),
                         nombreFila(linea) + delAno +
                             QStringLiteral(" (%1) no está, y la línea se dio al %2 %").arg(c.articulo, QString::number(c.tasa))});
}

} // namespace

std::optional<double> TasaDeReglas(const QString &representante, const QString &articulo, const QString &cliente)
{
    // Reads the rule tables at each call, so it answers with the rules of this moment; for many
    // lines, one shared Reglas is cheaper.
    return Reglas().Tasa(representante, articulo, cliente);
}

QStringList TiraDeComisiones(const Libro &libro, const DocumentoGuardado &d)
{
    // Builds one "rate|amount" text for each line that earns commission, in the document's order,
    // and the total as the last text. With no such line, the total of 0 stands alone.
    const Reglas reglas;
    const Cifras &c = libro.CifrasDe(d);
    QStringList v;
    qint64 total = 0;
    for (size_t i = 0; i < d.lineas.size(); ++i) {
        const double tasa = tasaDada(libro, d, i, reglas);
        if (d.lineas[i].articulo.isEmpty() || tasa == 0)
            continue;
        // Bracket lines show a word in place of the rate and add nothing to the total.
        const bool tabla = std::llround(tasa) == 100;
        const qint64 importe = tabla || sinImporte(libro, d, i) ? 0 : Centimos(venta(d, c, i) * tasa / 100);
        // Adds amounts already rounded: three commissions of 0,334 show as 0,33 each and total
        // 0,99, not 1,00.
        total += importe;
        v << QStringLiteral("%1|%2").arg(tabla ? QStringLiteral("TABLA") : QString::number(tasa).replace(u'.', u','),
                                         Euros(importe));
    }
    v << Euros(total);
    return v;
}

std::map<ClaveDeLinea, TasaDada> &TasasDadas()
{
    // One map for the whole process, handed out by reference: callers change it in place. Keys
    // carry the year, so equal documents of two years do not meet.
    static std::map<ClaveDeLinea, TasaDada> tasas;
    return tasas;
}

std::set<ClaveDeRegistro> &FilasCopiadas()
{
    // The documents whose rows came from their sources and not from a save of their own. While a
    // document is here, debidasDelAno takes its lines' rows from the source lines.
    static std::set<ClaveDeRegistro> s;
    return s;
}

namespace {

// Each recorded rate of the document's lines goes with its line to the
// number the save gave it; a line taken out loses its own.
void numeraTasas(const Lectura &l)
{
    // The key is type|series|number. The texts are the year and then one "old>new" for each line,
    // with nothing after the sign for a line taken out, as NumeracionNueva writes them.
    const QStringList c = l.clave.split(u'|');
    if (c.size() != 3 || l.textos.isEmpty())
        return;
    std::map<ClaveDeLinea, TasaDada> &tasas = TasasDadas();
    std::map<ClaveDeLinea, TasaDada> movidas;
    for (qsizetype k = 1; k < l.textos.size(); ++k) {
        const QStringList x = l.textos[k].split(u'>');
        if (x.size() != 2)
            continue;
        // A line without a recorded rate has nothing to move; tasaDada works it out when asked.
        const auto t = tasas.find({l.textos[0], {c[0], c[1].toUpper(), c[2].toDouble(), x[0].toDouble()}});
        if (t == tasas.end())
            continue;
        if (!x[1].isEmpty())
            movidas[{l.textos[0], {c[0], c[1].toUpper(), c[2].toDouble(), x[1].toDouble()}}] = t->second;
        tasas.erase(t);
    }
    for (auto &[clave, x] : movidas)
        tasas[clave] = x;
}

} // namespace

void AnotaTasasDadas(const std::vector<Lectura> &lecturas)
{
    std::map<ClaveDeLinea, TasaDada> &t = TasasDadas();
    // A save that numbered its lines anew moved their rates, the one taken
    // out among them: its "Línea quitada" is told there already.
    std::set<QString> numerados;
    // Gathered in a pass of its own, since a removal may be told before the numbering that covers
    // it. Applying both would shift the rates twice.
    for (const Lectura &l : lecturas)
        if (l.ventana == QStringLiteral("Líneas numeradas de nuevo"))
            numerados.insert(l.clave.toUpper());
    // The readings are applied in the order they were told, because each one names lines by the
    // numbers they had at that moment.
    for (const Lectura &l : lecturas) {
        if (l.ventana == QStringLiteral("Líneas numeradas de nuevo")) {
            numeraTasas(l);
            continue;
        }
        if (l.ventana == QStringLiteral("Línea quitada") &&
            numerados.count(l.clave.section(u'|', 0, 2).toUpper()))
            continue;
        // A row priced again has its commission worked out: no longer 0.
        if (l.ventana == QStringLiteral("Línea tasada")) {
            // The key of a line's reading has a fourth part, the line number. A line with no
            // record is left alone: there is no mark to clear.
            const QStringList c = l.clave.split(u'|');
            if (c.size() == 4 && !l.textos.isEmpty())
                if (const auto x = t.find({l.textos[0], LineaConComision{c[0], c[1].toUpper(), c[2].toDouble(),
                                                                         c[3].toDouble()}});
                    x != t.end())
                    x->second.sinImporte = false;
            continue;
        }
        const bool tecleada = l.ventana == QStringLiteral("Comisión tecleada");
        const bool deFicha = l.ventana == QStringLiteral("Artículo tecleado");
        if ((!tecleada && !deFicha && l.ventana != QStringLiteral("Línea quitada")) || l.textos.isEmpty())
            continue;
        const QStringList c = l.clave.split(u'|');
        if (c.size() != 4)
            continue;
        // The series is upper-cased to match the keys that lineaDe builds.
        const LineaConComision linea{c[0], c[1].toUpper(), c[2].toDouble(), c[3].toDouble()};
        const QString &ejercicio = l.textos[0];
        // The texts are year, rate, article and representative, with an optional fifth that marks
        // an amount of 0. The typed rate replaces whatever was recorded and overrides the rules
        // from then on.
        if (tecleada && l.textos.size() >= 4) {
            TasaDada x{l.textos[1].toDouble(), l.textos[2], l.textos[3], true};
            x.sinImporte = l.textos.value(4) == QLatin1String("sin importe");
            t[{ejercicio, linea}] = x;
            continue;
        }
        if (deFicha) {
            // The rate it had stays for a document with no representative.
            const auto antes = t.find({ejercicio, linea});
            // No article is recorded and `deReglas` is set, so the next tasaDada works the rate
            // out again. The last value tells it whether the rate kept here is a real earlier one
            // or a mere 0 for a line that had none.
            t[{ejercicio, linea}] = {antes == t.end() ? 0 : antes->second.tasa, QString(), QString(), false, true,
                                     antes == t.end()};
            continue;
        }
        std::map<ClaveDeLinea, TasaDada> quedan;
        for (auto &[clave, x] : t) {
            const auto &[otro, o] = clave;
            const auto &[ti, se, nu, li] = o;
            if (otro != ejercicio || ti != c[0] || se != std::get<1>(linea) || nu != std::get<2>(linea) ||
                li < std::get<3>(linea))
                quedan.emplace(clave, x);
            else if (li > std::get<3>(linea))
                quedan.emplace(ClaveDeLinea{otro, {ti, se, nu, li - 1}}, x);
        }
        t = std::move(quedan);
    }
    // The cycle's copies are saved rows of their own from then on.
    for (const Lectura &l : lecturas)
        if (l.ventana == QLatin1String("Documento grabado") && !l.textos.isEmpty())
            if (const QStringList k = l.clave.split(u'|'); k.size() == 3)
                FilasCopiadas().erase({l.textos[0], k[0], k[1].toUpper(), k[2].toDouble()});
}

void LineaTasada(Contexto &c, const QString &tipo, const QString &serie, double numero, int linea)
{
    // The reading is told to the step and also applied to the record at once, so that a figure
    // asked for later in the same step no longer takes the line's amount as 0.
    const Lectura l{QStringLiteral("Línea tasada"),
                    QStringLiteral("%1|%2|%3|%4").arg(tipo, serie, QString::number(qint64(numero)), QString::number(linea)),
                    {EjercicioAbierto()}};
    c.Lee(l.ventana, l.clave, l.textos);
    AnotaTasasDadas({l});
}

void OlvidaTasasDelDocumento(const QString &ejercicio, const QString &tipo, const QString &serie, double numero)
{
    // Here `tipo` is the kind used in rows, DEVO for a return. Without this, a new document that
    // took the same number would inherit the old one's rates.
    std::erase_if(TasasDadas(), [&](const auto &e) {
        const auto &[otro, l] = e.first;
        return otro == ejercicio && std::get<0>(l) == tipo && std::get<1>(l) == serie.toUpper() &&
               std::get<2>(l) == numero;
    });
    // The set of copies knows a return as FACT, so the kind is turned before erasing.
    FilasCopiadas().erase({ejercicio, tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo, serie.toUpper(), numero});
}

std::optional<Lectura> NumeracionNueva(const DocumentoGuardado &antes, const DocumentoGuardado &despues,
                                       const QString &ejercicio, std::optional<size_t> quitada)
{
    QStringList textos{ejercicio};
    // A removal has to be told even if the remaining numbers stay the same, or the removed line's
    // rate would linger.
    bool cambia = quitada.has_value();
    for (size_t i = 0, j = 0; i < antes.lineas.size(); ++i) {
        const QString de = QString::number(antes.lineas[i].linea);
        // `quitada` is a position from 0, not a line number. The removed line has no partner, so
        // `j` stays where it is.
        if (quitada && i == *quitada) {
            textos << de + u'>';
            continue;
        }
        // Lines beyond the end of the new document have no partner and are not told.
        if (j >= despues.lineas.size())
            break;
        cambia = cambia || antes.lineas[i].linea != despues.lineas[j].linea;
        textos << de + u'>' + QString::number(despues.lineas[j++].linea);
    }
    // The same numbers on both sides: there is nothing to move, and no reading is made.
    if (!cambia)
        return std::nullopt;
    return Lectura{QStringLiteral("Líneas numeradas de nuevo"),
                   QStringLiteral("%1|%2|%3").arg(tipoDeDocumento(antes), antes.serie, QString::number(antes.numero)),
                   textos};
}

void TasasDeLasCopias(const QString &tipo, const QString &serie, const std::vector<double> &numeros)
{
    // Calls tasaDada for what it records and drops the result. That fixes the copies' rates while
    // their source lines still have the rates they were copied with. Numbers not in the book are
    // passed over.
    const Libro libro = LeeLibro();
    const Reglas fijas;
    for (double n : numeros)
        if (const DocumentoGuardado *d = libro.Busca(tipo, serie, n))
            for (size_t i = 0; i < d->lineas.size(); ++i)
                tasaDada(libro, *d, i, fijas);
}

void TasasDelRecalculo(const QString &representante, bool automaticas)
{
    // Its invoices' and returns' rows are rebuilt by its own rules: what was
    // typed into their lines, or into the lines they came from, is gone. The
    // periodic run's lines, when it leaves them out, keep theirs.
    const QString ejercicio = EjercicioAbierto();
    const Libro libro = LeeLibro();
    // The lines the recalculation leaves alone: those of the periodic run, when they were not
    // asked for. The set stays empty when `automaticas` is true.
    std::set<LineaConComision> dejadas;
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("FACT") && d.representante == representante && !automaticas)
            for (size_t i = 0; i < d.lineas.size(); ++i)
                if (d.lineas[i].periodica)
                    dejadas.insert(lineaDe(d, i));
    // Clears by the representative in the record, which also removes entries of lines whose
    // document now names another one or is gone.
    std::erase_if(TasasDadas(), [&](const auto &e) {
        const QString &tipo = std::get<0>(std::get<1>(e.first));
        return std::get<0>(e.first) == ejercicio && e.second.representante == representante &&
               (tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO")) && !dejadas.count(std::get<1>(e.first));
    });
    const Reglas fijas;
    // Writes the rules' rate straight into the record instead of going through tasaDada, which
    // would take a carried line's rate from its source. This also settles entries marked
    // `deReglas`, which have no representative and so escape the erasure above.
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("FACT") && d.representante == representante)
            for (size_t i = 0; i < d.lineas.size(); ++i)
                if (!dejadas.count(lineaDe(d, i)))
                    TasasDadas()[{ejercicio, lineaDe(d, i)}] = {
                        fijas.Tasa(representante, d.lineas[i].articulo, d.tercero).value_or(0), d.lineas[i].articulo,
                        representante};
}

std::map<LineaConComision, QByteArray> LineasConComision()
{
    // Should a line have two rows, the first one read is kept; cuadranDelAno is the one that
    // reports repeated rows.
    std::map<LineaConComision, QByteArray> s;
    for (const FilaComision &x : filasDeComision())
        s.emplace(x.linea, x.imagen);
    return s;
}

std::map<QString, ComisionesDelAno> ComisionesDebidas(const Modelo &m, const Costes &costes, const Estado *antes)
{
    // The years looked at are the ones the step named, plus the open year in any case. With no
    // state from before, every row is worked out from the documents.
    const DelPasoDicho dicho = loDicho();
    std::set<QString> anos = dicho.anos;
    anos.insert(EjercicioAbierto());
    const Reglas fijas;
    static const std::set<ClaveDocumento> ninguno;
    static const std::map<QString, bool> nadie;
    std::map<QString, ComisionesDelAno> out;
    for (const QString &ano : anos) {
        // A year the model does not have is left out of the result, so callers may rely on m.De
        // for each year they get back.
        const Modelo::Ano *a = m.De(ano);
        if (!a)
            continue;
        const ComisionesDelAno *previo = nullptr;
        if (antes)
            if (const auto p = antes->comisiones.find(ano); p != antes->comisiones.end())
                previo = &p->second;
        const auto g = dicho.grabados.find(ano);
        // Recalculations are passed for the open year alone, since that is the year they work in.
        out[ano] = debidasDelAno(*a->libro, costes, previo,
                                 g == dicho.grabados.end() ? ninguno : g->second,
                                 ano == EjercicioAbierto() ? dicho.recalculados : nadie, fijas);
    }
    return out;
}

void ComisionesCuadran(const Modelo &m, const Costes &costes, const Estado &antes, std::vector<Fallo> &f)
{
    for (const auto &[ano, debidas] : ComisionesDebidas(m, costes, &antes)) {
        std::vector<FilaComision> filas;
        // The open year's rows are read from the database in use and skipped when that is not
        // open; another year's come from its own file, opened for the length of the reading.
        if (ano == EjercicioAbierto()) {
            if (!Abierta(data::BaseComisiones))
                continue;
            filas = filasDeComision();
        } else {
            DeFichero({}, FicheroDelAno(QStringLiteral("Comisiones"), ano),
                      [&](const dao::DatabaseRef &b) { filas = filasDeComision(b); });
        }
        cuadranDelAno(*m.De(ano)->libro, filas, debidas, costes.Opcion(), f);
    }
}

std::vector<Fallo> ComparaRecalculo(const Libro &libro, const Costes &costes, const Estado &antes,
                                    const QString &clave, const QStringList &textos)
{
    std::vector<Fallo> f;
    const auto falla = [&](const QString &t) { f.push_back({QStringLiteral("comisiones-recalculo"), t}); };
    // The key is representative|1 or 0|rate typed. The third part may be empty, and then the
    // card's rate is not compared.
    const QString representante = clave.section(u'|', 0, 0);
    const bool automaticas = clave.section(u'|', 1, 1) == QLatin1String("1");
    // The state before must be of the same year: its rows and payments are compared line by line
    // below, and those of another year would belong to other documents.
    if (antes.ejercicio != EjercicioAbierto() || !Abierta(data::BaseComisiones))
        return f;
    // Each line gets the rate its representative's rules give it when it
    // is entered; the fixed one on the card must be what the step typed.
    const Reglas fijas;
    const double guardada = fijas.Fija(representante);
    const QString tecleada = clave.section(u'|', 2, 2);
    if (!tecleada.isEmpty() && std::abs(tecleada.toDouble() - guardada) > 1e-9)
        falla(QStringLiteral("El representante %1 se grabó al %2 % y su ficha dice %3 %")
                  .arg(representante, tecleada, QString::number(guardada)));

    // Every line of an article of an invoice or return of the year whose
    // header names the representative, the periodic run's only when asked
    // for: the rate on its sale, at the cost of its day as the purchases
    // give it now.
    struct Debida {
        // What a row must say after the recalculation; sale, commission and cost are in cents.
        QString articulo;
        QDate fecha;
        double unidades = 0;
        qint64 venta = 0, comision = 0, coste = 0;
        double tasa = 0;
    };
    std::map<LineaConComision, Debida> debidas;
    // Left out of it, the periodic run's lines keep their rows as they were:
    // nothing paid for a sale that stands is charged back.
    std::map<LineaConComision, QByteArray> quedan;
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("FACT") || d.representante != representante)
            continue;
        const Cifras &c = libro.CifrasDe(d);
        const std::vector<qint64> ventas = ventasAlCentimo(d, c);
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            const LineaGuardada &l = d.lineas[i];
            const LineaConComision linea{tipoDeDocumento(d), d.serie, d.numero, l.linea};
            if (!automaticas && l.periodica) {
                // A periodic line that had no row before is not expected to have one now either;
                // if one turns up, it is reported below as not due.
                if (const auto a = antes.conComision.find(linea); a != antes.conComision.end())
                    quedan.emplace(linea, a->second);
                continue;
            }
            const double tasa = fijas.Tasa(representante, l.articulo, d.tercero).value_or(0);
            if (l.articulo.isEmpty() || tasa == 0)
                continue;
            // Worked out by the rules alone, without the rate record: a recalculation ignores
            // rates typed into lines.
            debidas[linea] = {
                l.articulo, d.fecha, l.cantidad, ventas[i], Centimos(venta(d, c, i) * tasa / 100),
                costes.El(l.articulo, d.fecha), tasa};
        }
    }
    const QString opcion = costes.Opcion();
    std::set<LineaConComision> vistas;
    // Looks at this representative's invoice and return rows; notes and orders are not part of a
    // recalculation.
    for (const FilaComision &x : filasDeComision()) {
        const QString &tipo = std::get<0>(x.linea);
        if (x.representante != representante || (tipo != QLatin1String("FACT") && tipo != QLatin1String("DEVO")))
            continue;
        const QString cual = nombreFila(x.linea);
        if (const auto q = quedan.find(x.linea); q != quedan.end()) {
            vistas.insert(x.linea);
            // Comparing the images finds a change in any stored figure of a row that should have
            // been left alone.
            if (q->second != x.imagen)
                falla(cual + QStringLiteral(", de la facturación automática, ha cambiado al recalcular sin ella"));
            continue;
        }
        const auto d = debidas.find(x.linea);
        if (d == debidas.end()) {
            falla(cual + QStringLiteral(" está tras recalcular y su línea no le da comisión a %1").arg(representante));
            continue;
        }
        vistas.insert(x.linea);
        const Debida &e = d->second;
        QStringList mal;
        if (x.articulo != e.articulo)
            mal << QStringLiteral("es del artículo %1 y la línea de %2").arg(x.articulo, e.articulo);
        if (std::abs(x.porcentaje - e.tasa) > 1e-9)
            mal << QStringLiteral("es al %1 % y el representante tiene el %2 %")
                       .arg(QString::number(x.porcentaje), QString::number(e.tasa));
        if (Centimos(x.venta) != e.venta)
            mal << QStringLiteral("es sobre %1 y la línea vende %2").arg(Euros(Centimos(x.venta)), Euros(e.venta));
        if (Centimos(x.importe) != e.comision)
            mal << QStringLiteral("es de %1 y debe ser %2").arg(Euros(Centimos(x.importe)), Euros(e.comision));
        if (std::abs(x.unidades - e.unidades) > 1e-6)
            mal << QStringLiteral("cuenta %1 unidades y la línea %2").arg(Unidades(x.unidades), Unidades(e.unidades));
        if (Centimos(x.coste) != e.coste)
            mal << QStringLiteral("guarda un coste de %1 y el %2 el artículo cuesta %3 (opción %4)")
                       .arg(Euros(Centimos(x.coste)), e.fecha.toString(QStringLiteral("dd/MM/yyyy")), Euros(e.coste),
                            opcion);
        if (x.fecha != e.fecha)
            mal << QStringLiteral("es del %1 y el documento del %2")
                       .arg(x.fecha.toString(QStringLiteral("dd/MM/yyyy")), e.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        if (!mal.isEmpty())
            falla(cual + QStringLiteral(" tras recalcular: ") + mal.join(QStringLiteral("; ")));
    }
    // What is left without a row in either map was lost by the recalculation.
    for (const auto &[linea, e] : debidas)
        if (!vistas.count(linea))
            falla(nombreFila(linea) + QStringLiteral(" (%1) no está tras recalcular").arg(e.articulo));
    for (const auto &[linea, imagen] : quedan)
        if (!vistas.count(linea))
            falla(nombreFila(linea) + QStringLiteral(", de la facturación automática, no está tras recalcular sin ella"));

    // What the settlements paid for each row of the representative, by the
    // check's own record: a later year's settlement pays the open year's
    // rows too, and its file keeps it. A row was settled when that is what
    // it came to before, and it changes when what it comes to now is
    // another figure, or it is gone.
    std::map<LineaConComision, std::pair<double, double>> pagado;
    for (const LiquidacionHecha &l : antes.liquidaciones)
        for (const auto &[fila, p] : l.pagos) {
            const auto &[ano, quien, tipo, serie, numero, linea, articulo] = fila;
            if (ano != EjercicioAbierto() || quien != representante)
                continue;
            // Adds up over the settlements and over the articles a line has had, so a row paid
            // 5,00 and later corrected by -1,00 counts as 4,00.
            auto &x = pagado[{tipo, serie, numero, linea}];
            x.first += p.venta;
            x.second += p.comision;
        }
    // Payments for returns are negative. Taking the negative of the absolute value gives the same
    // result whichever sign the row was stored with.
    const auto conSigno = [](const QString &tipo, qint64 v) { return tipo == QLatin1String("DEVO") ? -std::abs(v) : v; };
    qint64 cambian = 0;
    QStringList cuales;
    for (const auto &[linea, imagen] : antes.conComision) {
        // Positions follow filasDeComision: 1 is the representative, 3 the commission and 4 the
        // sale.
        const QList<QByteArray> v = imagen.split('|');
        const auto p = pagado.find(linea);
        if (v.size() < 8 || QString::fromUtf8(v[1]) != representante || p == pagado.end())
            continue;
        const QString &tipo = std::get<0>(linea);
        if (quedan.count(linea))
            continue;
        // Rounding to 6 decimals first removes the residue of adding doubles, which could
        // otherwise push a half cent to the wrong side.
        const qint64 pagoVenta = Centimos(Redondea(p->second.first, 6));
        const qint64 pagoComision = Centimos(Redondea(p->second.second, 6));
        // The row did not stand at what was paid for it before the step, so it does not count as
        // settled and its change is not one to announce.
        if (conSigno(tipo, Centimos(v[4].toDouble())) != pagoVenta ||
            conSigno(tipo, Centimos(v[3].toDouble())) != pagoComision)
            continue;
        // Still due with the same sale and commission, so nothing changes. A row settled at 5,00
        // that now comes to 6,00, or is no longer due, is counted.
        const auto d = debidas.find(linea);
        if (d != debidas.end() && conSigno(tipo, d->second.venta) == pagoVenta &&
            conSigno(tipo, d->second.comision) == pagoComision)
            continue;
        ++cambian;
        // Drops the first four words of nombreFila and keeps the text from "línea" on.
        cuales << nombreFila(linea).section(u' ', 4);
    }
    static const QRegularExpression escritas(QStringLiteral("Comisiones recalculadas: (\\d+)"));
    static const QRegularExpression liquidadas(QStringLiteral("ya liquidadas que cambian: (\\d+)"));
    const QString dicho = textos.value(0);
    const QRegularExpressionMatch e = escritas.match(dicho), l = liquidadas.match(dicho);
    // Without the sentence the count is -1, which no size equals, so a missing message is
    // reported. The settled count falls back to 0 instead: saying nothing means that none changes.
    const qint64 dichas = e.hasMatch() ? e.captured(1).toLongLong() : -1;
    const qint64 dichasLiquidadas = l.hasMatch() ? l.captured(1).toLongLong() : 0;
    if (dichas != qint64(debidas.size()))
        falla(QStringLiteral("El recálculo de %1 dice %2 y sus líneas dan %3 comisiones")
                  .arg(representante, dicho, QString::number(debidas.size())));
    if (dichasLiquidadas != cambian)
        falla(QStringLiteral("El recálculo de %1 dice %2 y cambian %3 comisiones ya liquidadas%4")
                  .arg(representante, dicho, QString::number(cambian),
                       cuales.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cuales.join(QStringLiteral(", ")))));
    return f;
}

Liquidacion ComisionesDe(const Libro &libro, const QString &representante, const QDate &desde, const QDate &hasta)
{
    // Sums a representative's rows for documents dated from `desde` to `hasta`, both included, in
    // cents.
    Liquidacion s;
    // A row keeps the rate on its line's sale to the cent, as the listings
    // print it: the window adds those cents up.
    for (const FilaComision &x : filasDeComision()) {
        const auto &[tipo, serie, numero, linea] = x.linea;
        if (x.representante != representante || (tipo != QLatin1String("FACT") && tipo != QLatin1String("DEVO")))
            continue;
        // Returns are in the book as FACT, whatever the row calls them. The document's date
        // decides the period, not the one stored in the row.
        const DocumentoGuardado *d = libro.Busca(QStringLiteral("FACT"), serie, numero);
        if (!d || d->fecha < desde || d->fecha > hasta)
            continue;
        for (size_t i = 0; i < d->lineas.size(); ++i)
            if (d->lineas[i].linea == linea) {
                // Returns take away from both totals.
                const qint64 signo = d->Devolucion() ? -1 : 1;
                const double base = venta(*d, libro.CifrasDe(*d), i);
                // Sale and commission are rounded line by line before adding. The commission uses
                // the rate stored in the row, not the recorded one, since the window adds up what
                // is stored.
                s.ventas += signo * ventasAlCentimo(*d, libro.CifrasDe(*d))[i];
                if (!sinImporte(libro, *d, i))
                    s.comision += signo * Centimos(base * x.porcentaje / 100);
            }
    }
    return s;
}

std::vector<Fallo> ComparaComisiones(const QString &representante, const QDate &desde, const QDate &hasta,
                                     qint64 ventas, qint64 comision)
{
    return ComparaComisiones(LeeLibro(), representante, desde, hasta, ventas, comision);
}

std::vector<Fallo> ComparaComisiones(const Libro &libro, const QString &representante, const QStringList &filas)
{
    static const QStringList meses{"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                   "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // The rows name no year, so the open one is taken.
    const int anio = EjercicioAbierto().toInt();
    std::vector<Fallo> f;
    for (const QString &fila : filas) {
        const QStringList c = fila.split(u'|');
        if (c.size() < 3)
            continue;
        // Each row is name|sales|commission. A month's name gives its own period, "Totales" the
        // whole year, and any other name is skipped.
        const qsizetype mes = meses.indexOf(c[0]);
        QDate desde(anio, 1, 1), hasta(anio, 12, 31);
        if (mes >= 0) {
            // The last day is found by going to the next month and back one day: for February
            // 2026, 1 March less a day is the 28th.
            desde = QDate(anio, int(mes) + 1, 1);
            hasta = desde.addMonths(1).addDays(-1);
        } else if (c[0] != QLatin1String("Totales")) {
            continue;
        }
        const std::vector<Fallo> x =
            ComparaComisiones(libro, representante, desde, hasta, CentimosLeidos(c[1]), CentimosLeidos(c[2]));
        f.insert(f.end(), x.begin(), x.end());
    }
    return f;
}

std::vector<Fallo> ComparaComisiones(const Libro &libro, const QString &representante, const QDate &desde,
                                     const QDate &hasta, qint64 ventas, qint64 comision)
{
    // Both figures are whole cents and must match exactly.
    const Liquidacion s = ComisionesDe(libro, representante, desde, hasta);
    if (s.ventas == ventas && s.comision == comision)
        return {};
    return {{QStringLiteral("comisiones-ventana"),
             QStringLiteral("El representante %1 del %2 al %3: la ventana de comisiones dice ventas %4 y comisión %5; "
                            "las facturas dan %6 y %7")
                 .arg(representante, desde.toString(QStringLiteral("dd/MM/yyyy")),
                      hasta.toString(QStringLiteral("dd/MM/yyyy")), Euros(ventas), Euros(comision), Euros(s.ventas),
                      Euros(s.comision))}};
}

std::vector<Fallo> ComparaInventario(const QString &articulo, double unidades, qint64 valor)
{
    const Libro libro = LeeLibro();
    const Modelo modelo(libro);
    // Adds the article's closing stock over all the entries that share its code, whatever the
    // second half of their key.
    double stock = 0;
    for (const auto &[k, v] : modelo.Abierto().cierre)
        if (k.first == articulo)
            stock += v;
    // Priced at today's cost by the program's clock. The cost is in cents, so 12 units at 350 give
    // 42,00, which is 4200 cents.
    const qint64 coste = Costes(modelo).El(articulo, Ahora().date());
    const qint64 debido = Centimos(stock * double(coste) / 100);
    if (std::abs(stock - unidades) < 1e-6 && valor == debido)
        return {};
    return {{QStringLiteral("inventario"),
             QStringLiteral("El artículo %1: el inventario dice %2 unidades por %3; los documentos dan %4 a %5, %6")
                 .arg(articulo, Unidades(unidades), Euros(valor), Unidades(stock), Euros(coste), Euros(debido))}};
}

std::vector<Fallo> ComparaMargenes(const Libro &libro, const Costes &costes, const QString &clave,
                                   const QStringList &textos)
{
    const QStringList c = clave.split(u'|');
    // A key without exactly three parts is treated as a document that is not there.
    const DocumentoGuardado *d = c.size() == 3 ? libro.Busca(c[0], c[1], c[2].toDouble()) : nullptr;
    if (!d)
        return {{QStringLiteral("margen"), QStringLiteral("No hay documento %1").arg(clave)}};
    // Each line of an article at the cost of the document's day, in the order shown.
    QStringList mal;
    double debido = 0;
    // Counts the lines with an article, which are the ones the window lists; the others take no
    // place in `textos`.
    qsizetype n = 0;
    for (const LineaGuardada &l : d->lineas) {
        if (l.articulo.isEmpty())
            continue;
        const qint64 coste = costes.El(l.articulo, d->fecha);
        // Added up unrounded and rounded once at the end: two lines of half a unit at 0,33 cost
        // 0,33 together, not 0,34.
        debido += l.cantidad * double(coste) / 100;
        // The last text is the total, so line texts end one before it. With no texts at all the
        // bound is -1, the size being signed, and each line is reported as having nothing.
        const QStringList fila = n < textos.size() - 1 ? textos[n].split(u'|') : QStringList();
        ++n;
        // Article and cost must match in the order shown; the middle part, the quantity, is not
        // compared here, though it weighs in the total.
        if (fila.size() != 3 || fila[0] != l.articulo || CentimosLeidos(fila[2]) != coste)
            mal << QStringLiteral("la línea %1 (%2) cuesta %3 y la ventana dice %4")
                       .arg(QString::number(l.linea), l.articulo, Euros(coste),
                            fila.size() == 3 ? fila[0] + QStringLiteral(" a ") + fila[2] : QStringLiteral("nada"));
    }
    // The count is compared too, so lines in the window that the document does not have are
    // noticed.
    if (textos.isEmpty() || CentimosLeidos(textos.last()) != Centimos(debido) || textos.size() - 1 != n)
        mal << QStringLiteral("el coste total dice %1 y sus líneas cuestan %2")
                   .arg(textos.isEmpty() ? QStringLiteral("nada") : textos.last(), Euros(Centimos(debido)));
    if (mal.isEmpty())
        return {};
    return {{QStringLiteral("margen"), QStringLiteral("Los márgenes %1 (opción %2): %3")
                                           .arg(d->Del(), costes.Opcion(), mal.join(QStringLiteral("; ")))}};
}

std::vector<Fallo> ComparaCosteDocumento(const QString &tipo, const QString &serie, double numero, qint64 coste)
{
    const Libro libro = LeeLibro();
    const Modelo modelo(libro);
    const Costes costes(modelo);
    // The line texts are built from the check's own costs, so they match by construction and
    // ComparaMargenes ends up judging the total alone. For a document not in the book it reports
    // that instead.
    QStringList textos;
    if (const DocumentoGuardado *d = libro.Busca(tipo, serie, numero))
        for (const LineaGuardada &l : d->lineas)
            if (!l.articulo.isEmpty())
                textos << QStringLiteral("%1|%2|%3").arg(l.articulo, QString::number(l.cantidad),
                                                           Euros(costes.El(l.articulo, d->fecha)));
    // The one figure that comes from the caller, placed last, where ComparaMargenes expects the
    // total.
    textos << Euros(coste);
    return ComparaMargenes(libro, costes, QStringLiteral("%1|%2|%3").arg(tipo, serie).arg(numero), textos);
}

} // namespace torvex::secuencia
