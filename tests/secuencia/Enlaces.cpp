/*
 * Keeps in memory, beside the database, where each recorded document line came from, and compares
 * that with what the saved documents say. The Registra functions write the record as documents are
 * made, edited or deleted; its rows pair by position with the document's lines, so each edit has
 * to be mirrored here in the order it happens. Deleting a document or a row hands its own origin
 * on to the lines that came from it. The checks at the end take a freshly read book and add a
 * Fallo for each disagreement: LineasDeOrigen and LineasDeCuotas against the record,
 * LineasLlevadas between the documents' own traces, without the record.
 */
#include "secuencia/Documentos.h"

#include "data/empresa/Contadores.h"
#include "documents/ciclo/SeleccionCiclo.h"

#include "secuencia/Lectura.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace torvex::secuencia {

namespace {

// The kinds a line of each kind may be carried into.
const std::map<QString, QStringList> &destinos()
{
    // A kind with no entry, such as FACT or CFAC, is the end of its chain, and LineasLlevadas
    // skips its lines when it looks for destinations.
    static const std::map<QString, QStringList> d = {
        {"PRES", {"PEDI", "ALBA", "FACT"}}, {"PEDI", {"ALBA", "FACT"}}, {"ALBA", {"FACT"}},
        {"CPED", {"CALB", "CFAC"}},         {"CALB", {"CFAC"}},
    };
    return d;
}

// The cast to an integer keeps long numbers whole in the messages: 1234567 as a double would print
// as 1.23457e+06.
QString numero(double n) { return QString::number(qint64(n)); }

// The origin kind of a billed item that belongs to no document. In such a Procedencia `serie`
// holds the customer, as RegistraCuotas matches it, so it must not be looked up as a document.
const QString kCuota = QStringLiteral("CUOTA");

// Where a line says it went: a sales line names it, a purchase source's
// header names it for all its lines.
double va(const DocumentoGuardado &d, const LineaGuardada &l)
{
    // The header fields are text: an empty or non-numeric one converts to 0, which the callers
    // read as not carried anywhere yet.
    if (d.tipo == QLatin1String("CPED"))
        return d.numeroAlbaran.toDouble();
    if (d.tipo == QLatin1String("CALB"))
        return d.numeroFactura.toDouble();
    return l.docuVa;
}

// Without a year the key falls in the open one. The series is put in upper case here, while the
// checks look up with the document's series as saved, so both meet only when that is in upper case
// too.
ClaveDeRegistro clave(const QString &tipo, const QString &serie, double numero, const QString &ejercicio = {})
{
    return {ejercicio.isEmpty() ? EjercicioAbierto() : ejercicio, tipo, serie.toUpper(), numero};
}

// Each recorded origin, of any document of the year, that names a row of
// the document `k` (of kind `tipo`).
void deSusFilas(Registro &r, const ClaveDeRegistro &k, const QString &tipo,
                const std::function<void(std::optional<Procedencia> &)> &haz)
{
    // The whole record is walked, since origins are stored under the destination and there is no
    // index by source. An origin carries no year of its own, so the destination's year is what
    // keeps equal numbers of different years apart.
    for (auto &[destino, filas] : r) {
        if (std::get<0>(destino) != std::get<0>(k))
            continue;
        // `haz` gets the optional itself, not a copy, so it can change the origin or empty it. It
        // must not add or remove rows, which would upset this loop.
        for (std::optional<Procedencia> &p : filas)
            if (p && p->tipo == tipo && p->serie == std::get<2>(k) && p->numero == std::get<3>(k))
                haz(p);
    }
}

} // namespace

// One record for the whole process, created on first use and handed out by reference: what one
// step registers is there for the next steps and for the checks.
Registro &RegistroDeOrigenes()
{
    static Registro r;
    return r;
}

// Replaces whatever the number held before, so a number used again does not keep the rows of its
// earlier document. `filas` needs one entry for each line, empty where the line has no source.
void RegistraLlevadas(const QString &tipo, const QString &serie, double numero,
                      std::vector<std::optional<Procedencia>> filas)
{
    RegistroDeOrigenes()[clave(tipo, serie, numero)] = std::move(filas);
}

// Works out which sources went into which made document when a batch is run on several at once.
// `previo` is the book read before the batch and gives the sources; the made documents come from a
// new read, so this must be called after they are saved.
void RegistraTanda(const Libro &previo, const documents::SeleccionCiclo &s, const QString &tipoHecho,
                   const std::vector<double> &hechos)
{
    // Each source's ticked lines, as a block a made document takes whole.
    struct Bloque {
        // Points into `previo`, which has to outlive the blocks.
        const DocumentoGuardado *fuente = nullptr;
        std::vector<Procedencia> filas;
        // Set once a document takes the block, and kept from one made document to the next, so
        // that a source is not given to two of them.
        bool tomado = false;
    };
    std::vector<Bloque> bloques;
    for (const documents::DocumentoMarcado &m : s.documentos) {
        const DocumentoGuardado *fuente = previo.Busca(s.tipo, s.serie, m.numero);
        if (!fuente || fuente->Ticket())
            continue;
        Bloque b{fuente, {}, false};
        // The rows follow the order of the ticks in `m.lineas`, and that is the order `encaja`
        // expects to find in the made document.
        for (double linea : m.lineas)
            for (size_t i = 0; i < fuente->lineas.size(); ++i)
                if (fuente->lineas[i].linea == linea)
                    b.filas.push_back({s.tipo, fuente->serie, fuente->numero, double(i + 1),
                                       fuente->lineas[i].articulo, fuente->lineas[i].cantidad});
        if (!b.filas.empty())
            bloques.push_back(std::move(b));
    }
    // The block must fit whole from `desde`: with two rows and a document of four lines it may
    // start at 2, but at 3 it would need a fifth line. Articles must be equal, and quantities
    // equal within the tolerance.
    const auto encaja = [](const Bloque &b, const DocumentoGuardado &d, size_t desde) {
        if (desde + b.filas.size() > d.lineas.size())
            return false;
        for (size_t j = 0; j < b.filas.size(); ++j)
            if (b.filas[j].articulo != d.lineas[desde + j].articulo ||
                std::abs(b.filas[j].unidades - d.lineas[desde + j].cantidad) >= 1e-9)
                return false;
        return true;
    };
    // Sources of one customer with other percentages or another payment
    // method make other invoices, and a line keeps its source's price: of
    // two blocks alike, the one whose header and prices the made document
    // took, the likeliest first.
    const auto parecido = [](const Bloque &b, const DocumentoGuardado &d, size_t desde) {
        const DocumentoGuardado &f = *b.fuente;
        int n = 0;
        if (Centimos(f.dto) == Centimos(d.dto) && Centimos(f.porGastos) == Centimos(d.porGastos))
            n += 2;
        if (f.forma == d.forma)
            n += 1;
        bool precios = true;
        // `fila` counts from 1, hence the subtraction to reach the source's line.
        for (size_t j = 0; j < b.filas.size(); ++j)
            precios = precios && std::abs(f.lineas[size_t(b.filas[j].fila) - 1].precio - d.lineas[desde + j].precio) < 1e-9;
        return precios ? n + 4 : n;
    };
    const Libro libro = LeeLibro();
    for (double n : hechos) {
        const DocumentoGuardado *d = libro.Busca(tipoHecho, s.serie, n);
        if (!d)
            continue;
        // The blocks that may start at line k, the likeliest first.
        const auto candidatos = [&](size_t k) {
            // Pointers to the blocks can be kept because `bloques` no longer grows from here on.
            std::vector<std::pair<int, Bloque *>> v;
            for (Bloque &b : bloques)
                if (!b.tomado && b.fuente->tercero == d->tercero && encaja(b, *d, k))
                    v.push_back({parecido(b, *d, k), &b});
            // A stable sort leaves blocks of equal score in the order in which their sources were
            // ticked.
            std::stable_sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
            std::vector<Bloque *> r;
            for (const auto &[n, b] : v)
                r.push_back(b);
            return r;
        };
        // Its lines covered whole by blocks, each where the rest can follow:
        // two notes may hold a row alike (1 × 0000000004 alone in one, first
        // of two in the other), and the first that fits need not be the one.
        std::vector<Bloque *> camino;
        int pruebas = 0;
        // Depth-first search with backtracking: it tries a block at line k, then asks for the rest
        // from the line after it. On success `camino` holds the blocks in line order and they stay
        // taken; on failure each level has undone its own choice.
        const std::function<bool(size_t)> cubre = [&](size_t k) {
            if (k == d->lineas.size())
                return true;
            for (Bloque *b : candidatos(k)) {
                // The limit is shared by the whole search of one document. Many blocks alike could
                // otherwise make the combinations explode; once past it the search gives up and
                // the simpler pass below takes over.
                if (++pruebas > 10000)
                    return false;
                b->tomado = true;
                camino.push_back(b);
                if (cubre(k + b->filas.size()))
                    return true;
                b->tomado = false;
                camino.pop_back();
            }
            return false;
        };
        std::vector<std::optional<Procedencia>> filas;
        // A document without lines is covered at once and gets an empty list, which still matches
        // its count of lines.
        if (cubre(0)) {
            for (const Bloque *b : camino)
                filas.insert(filas.end(), b->filas.begin(), b->filas.end());
            RegistraLlevadas(tipoHecho, s.serie, n, std::move(filas));
            continue;
        }
        for (Bloque *b : camino)
            b->tomado = false;
        // Else block by block, the first that fits, a line none fits left
        // with no source.
        for (size_t k = 0; k < d->lineas.size();) {
            // Here a choice is not taken back. With lines A, B, C and one block holding B and C,
            // line A gets an empty origin, k moves to 1, and the block then covers the last two.
            const std::vector<Bloque *> v = candidatos(k);
            if (v.empty()) {
                filas.emplace_back();
                ++k;
                continue;
            }
            v.front()->tomado = true;
            filas.insert(filas.end(), v.front()->filas.begin(), v.front()->filas.end());
            k += v.front()->filas.size();
        }
        RegistraLlevadas(tipoHecho, s.serie, n, std::move(filas));
    }
}

// Documents billed from items, remembered apart from their rows, because later edits may leave no
// row of kind CUOTA by which to recognise them.
std::set<ClaveDeRegistro> &DocumentosDeCuotas()
{
    static std::set<ClaveDeRegistro> s;
    return s;
}

// Takes the key as given, with neither the open year nor upper case applied, so the caller has to
// build it just as the lookups will.
void RegistraLlevadasDe(const ClaveDeRegistro &clave, std::vector<std::optional<Procedencia>> filas)
{
    RegistroDeOrigenes()[clave] = std::move(filas);
}

// Records the invoices numbered `primero` to `ultimo`, both included. `cuotas` is a copy that is
// used up as lines match: two equal lines need two equal items, and if there is one, the second
// line is left with no origin.
void RegistraCuotas(const Libro &libro, const QString &tipo, const QString &serie, double primero, double ultimo,
                    std::vector<Procedencia> cuotas)
{
    for (double n = primero; n <= ultimo; ++n) {
        const DocumentoGuardado *f = libro.Busca(tipo, serie, n);
        // A number in the range that the book does not hold is passed over without a record.
        if (!f)
            continue;
        std::vector<std::optional<Procedencia>> filas;
        for (const LineaGuardada &l : f->lineas) {
            const auto p = std::find_if(cuotas.begin(), cuotas.end(), [&](const Procedencia &x) {
                return x.serie == f->tercero && x.articulo == l.articulo && std::abs(x.unidades - l.cantidad) < 1e-9;
            });
            // Nothing reports the mismatch here; the empty entry keeps the later rows in step with
            // their lines.
            if (p == cuotas.end()) {
                filas.emplace_back();
                continue;
            }
            filas.push_back(*p);
            // Must come after the copy above, as erasing invalidates `p`.
            cuotas.erase(p);
        }
        const ClaveDeRegistro k = clave(tipo, serie, n);
        RegistroDeOrigenes()[k] = std::move(filas);
        DocumentosDeCuotas().insert(k);
    }
}

// One row of kind CUOTA is enough, even beside rows from documents. Without any, membership of
// DocumentosDeCuotas decides, unless a row now comes from a document: rows typed by hand keep the
// answer true, one from an ALBA makes it false.
bool DeCuotas(const QString &ejercicio, const DocumentoGuardado &d)
{
    const ClaveDeRegistro k{ejercicio, d.tipo, d.serie, d.numero};
    const auto r = RegistroDeOrigenes().find(k);
    if (r == RegistroDeOrigenes().end())
        return false;
    bool deItems = false, deDocumento = false;
    for (const std::optional<Procedencia> &p : r->second) {
        deItems = deItems || (p && p->tipo == kCuota);
        deDocumento = deDocumento || (p && p->tipo != kCuota);
    }
    // Rows typed into it later and its items' rows taken out leave it one of
    // items; a number the record gave another document since is not.
    return deItems || (DocumentosDeCuotas().count(k) && !deDocumento);
}

// The new row is taken to be the last and to have no source. A document that was never recorded
// stays so, and LineasDeOrigen goes on skipping it.
void RegistraFilaNueva(const QString &tipo, const QString &serie, double numero, const QString &ejercicio)
{
    const auto i = RegistroDeOrigenes().find(clave(tipo, serie, numero, ejercicio));
    if (i != RegistroDeOrigenes().end())
        i->second.emplace_back();
}

// `fila` counts from 1. With row 2 of 4 removed, lines that came from rows 3 and 4 now come from 2
// and 3, and those from row 2 inherit its origin: an invoice line made from that note row now
// points to the order row behind it.
void RegistraFilaQuitada(const QString &tipo, const QString &serie, double numero, int fila,
                         const QString &ejercicio)
{
    Registro &r = RegistroDeOrigenes();
    const ClaveDeRegistro k = clave(tipo, serie, numero, ejercicio);
    std::optional<Procedencia> suya;
    const auto i = r.find(k);
    if (i != r.end() && i->second.size() >= 2 && fila >= 1 && size_t(fila) <= i->second.size()) {
        // Copied before the erase, since the lines that came from this row need it afterwards.
        suya = i->second[size_t(fila - 1)];
        i->second.erase(i->second.begin() + (fila - 1));
    }
    // The rows after it move up one, in the records of the lines that came
    // from them; a line that came from it comes from where it came from.
    deSusFilas(r, k, tipo, [&](std::optional<Procedencia> &p) {
        if (p->fila == fila)
            p = suya;
        else if (p->fila > fila)
            p->fila -= 1;
    });
}

std::map<ClaveDeRegistro, QString> &FormasTecleadas()
{
    static std::map<ClaveDeRegistro, QString> f;
    return f;
}

// The highest number seen for each year, counter field and series. It outlives the documents
// themselves, and so LineasDeCuotas can tell a deleted note from one that never existed.
std::map<ClaveContador, double> &NumerosUsados()
{
    static std::map<ClaveContador, double> n;
    return n;
}

// A kind for which CampoContador gives no field is ignored. The entry starts at 0 and can only
// rise: noting 12 after 15 leaves 15.
void AnotaNumeroUsado(const QString &tipo, const QString &serie, double numero, const QString &ejercicio)
{
    const QString campo = data::CampoContador(tipo);
    if (campo.isEmpty())
        return;
    double &n = NumerosUsados()[{ejercicio.isEmpty() ? EjercicioAbierto() : ejercicio, campo, serie.trimmed().toUpper()}];
    n = std::max(n, numero);
}

// The number is noted as used, then the document's rows are taken out, then handed on. If a note's
// row 2 came from row 5 of an order, an invoice line recorded as from the note's row 2 becomes one
// from the order's row 5.
void RegistraBorrado(const QString &tipo, const QString &serie, double numero, const QString &ejercicio)
{
    AnotaNumeroUsado(tipo, serie, numero, ejercicio);
    Registro &r = RegistroDeOrigenes();
    const ClaveDeRegistro k = clave(tipo, serie, numero, ejercicio);
    // Otherwise a later document given the same number would find the text kept for this one.
    FormasTecleadas().erase(k);
    std::vector<std::optional<Procedencia>> suyas;
    if (const auto i = r.find(k); i != r.end()) {
        // Moved out before the entry is erased; the pass below still reads these rows.
        suyas = std::move(i->second);
        r.erase(i);
    }
    // Its lines' origin goes on to the lines that came from them.
    deSusFilas(r, k, tipo, [&](std::optional<Procedencia> &p) {
        const size_t f = size_t(p->fila);
        // A row outside the deleted document's record, or one with no source of its own, leaves
        // the line with no origin, and the checks then ask nothing of it.
        p = f >= 1 && f <= suyas.size() ? suyas[f - 1] : std::nullopt;
    });
}

// Documents with no record are passed over, so this vouches for nothing about those the run did
// not register.
void LineasDeOrigen(const Libro &libro, std::vector<Fallo> &f)
{
    for (const DocumentoGuardado &d : libro.documentos) {
        const auto r = RegistroDeOrigenes().find({libro.ejercicio, d.tipo, d.serie, d.numero});
        if (r == RegistroDeOrigenes().end())
            continue;
        const std::vector<std::optional<Procedencia>> &filas = r->second;
        if (filas.size() != d.lineas.size()) {
            f.push_back({QStringLiteral("linea-origen"),
                         QStringLiteral("%1 tiene %2 líneas, y se le llevaron o teclearon %3")
                             .arg(d.Nombre(), QString::number(d.lineas.size()), QString::number(filas.size()))});
            // Rows and lines pair by position, so with different counts each comparison after this
            // would be against the wrong line.
            continue;
        }
        // A purchase invoice of one note's rows names that note in its header.
        std::set<double> notas;
        // A set, so three rows from note 12 count as one note. With rows from two notes the header
        // is not checked.
        for (const std::optional<Procedencia> &p : filas)
            if (p && p->tipo == QLatin1String("CALB"))
                notas.insert(p->numero);
        if (d.tipo == QLatin1String("CFAC") && notas.size() == 1 && d.numeroAlbaran.toDouble() != *notas.begin())
            f.push_back({QStringLiteral("linea-origen"),
                         QStringLiteral("%1 se hizo del albarán de compra %2/%3, y su cabecera dice «%4»")
                             .arg(d.Nombre(), d.serie, numero(*notas.begin()), d.numeroAlbaran.trimmed())});
        for (size_t i = 0; i < filas.size(); ++i) {
            // Lines with no source have nothing to compare, and billed items belong to
            // LineasDeCuotas.
            if (!filas[i] || filas[i]->tipo == kCuota)
                continue;
            const Procedencia &p = *filas[i];
            const LineaGuardada &l = d.lineas[i];
            DocumentoGuardado fuente;
            fuente.tipo = p.tipo;
            fuente.serie = p.serie;
            fuente.numero = p.numero;
            QStringList mal;
            if (l.docuViene != p.numero)
                mal << QStringLiteral("su DocuViene dice %1").arg(numero(l.docuViene));
            // The trace is compared only where the document has one. It is looked up by saved line
            // number, unlike the record, and its fields are kind, number, line and series, in that
            // order.
            if (d.origenes) {
                const auto o = d.origenes->find(l.linea);
                if (o == d.origenes->end() || std::get<0>(o->second) != p.tipo || std::get<1>(o->second) != p.numero ||
                    std::get<3>(o->second) != p.serie)
                    mal << (o == d.origenes->end()
                                ? QStringLiteral("su rastro no la nombra")
                                : QStringLiteral("su rastro dice %1 %2/%3")
                                      .arg(std::get<0>(o->second), std::get<3>(o->second), numero(std::get<1>(o->second))));
            }
            if (!mal.isEmpty())
                f.push_back({QStringLiteral("linea-origen"),
                             QStringLiteral("La línea %1 (%2) %3 viene de la fila %4 (%5 × %6) %7, pero %8")
                                 .arg(numero(l.linea), l.articulo, d.Del(), numero(p.fila), QString::number(p.unidades),
                                      p.articulo, fuente.Del(), mal.join(QStringLiteral(", ")))});
        }
    }
}

// The counterpart of LineasDeOrigen for billed items: their lines must not point to any document.
// Records whose count differs are left out, as LineasDeOrigen reports them and the rows could not
// be paired here.
void LineasDeCuotas(const Libro &libro, std::vector<Fallo> &f)
{
    for (const DocumentoGuardado &d : libro.documentos) {
        const auto r = RegistroDeOrigenes().find({libro.ejercicio, d.tipo, d.serie, d.numero});
        if (r == RegistroDeOrigenes().end() || r->second.size() != d.lineas.size() || !DeCuotas(libro.ejercicio, d))
            continue;
        // One that took an item's line over from a note deleted since was
        // made by another road, and its other lines may move stock.
        const bool delRun = DocumentosDeCuotas().count({libro.ejercicio, d.tipo, d.serie, d.numero}) > 0;
        const auto suya = [&](const QString &que) {
            f.push_back({QStringLiteral("linea-origen"),
                         QStringLiteral("%1 %2, pero %3")
                             .arg(d.Nombre(),
                                  delRun ? QStringLiteral("la hizo la facturación automática")
                                         : QStringLiteral("factura cuotas de un albarán borrado"),
                                  que)});
        };
        if (delRun && !d.rastroSinStock)
            suya(QStringLiteral("su rastro no dice que no mueve stock"));
        // That line still names the note, as any line of a deleted note does.
        const auto notaBorrada = [&](double n) {
            // A number no higher than the highest used, and absent from the book, is a note that
            // was deleted. If the highest ALBA is 40, a line naming a missing 37 is accepted,
            // while 41 is reported. Documents made by the automatic billing get no such allowance.
            const auto usado = NumerosUsados().find({libro.ejercicio, data::CampoContador(QStringLiteral("ALBA")), d.serie});
            return !delRun && n > 0 && usado != NumerosUsados().end() && n <= usado->second &&
                   !libro.Busca(QStringLiteral("ALBA"), d.serie, n);
        };
        bool cuotas = false;
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            if (!r->second[i] || r->second[i]->tipo != kCuota)
                continue;
            cuotas = true;
            const Procedencia &p = *r->second[i];
            const LineaGuardada &l = d.lineas[i];
            QStringList mal;
            if (l.docuViene != 0 && !notaBorrada(l.docuViene))
                mal << QStringLiteral("su DocuViene dice %1").arg(numero(l.docuViene));
            // An item's line may be missing from the trace or be there with an empty kind and
            // number 0; either one filled in means the trace gives it a source document.
            if (d.origenes)
                if (const auto o = d.origenes->find(l.linea);
                    o != d.origenes->end() && (!std::get<0>(o->second).isEmpty() || std::get<1>(o->second) != 0))
                    mal << QStringLiteral("su rastro dice %1 %2").arg(std::get<0>(o->second), numero(std::get<1>(o->second)));
            if (!mal.isEmpty())
                f.push_back({QStringLiteral("linea-origen"),
                             QStringLiteral("La línea %1 (%2) %3 factura la cuota %4 de %5 (%6 × %7), que no es "
                                            "de ningún documento, pero %8")
                                 .arg(numero(l.linea), l.articulo, d.Del(), numero(p.numero), p.serie, p.articulo,
                                      QString::number(p.unidades), mal.join(QStringLiteral(", ")))});
        }
        // The items it billed, moved on or taken out, which its deletion puts back.
        if (cuotas && !d.rastroMovido)
            suya(QStringLiteral("su rastro no guarda las cuotas que movió"));
    }
}

// Checks the links from both ends. The first pass goes from each destination line back to its
// source and gathers the arrivals; the second goes from each carried source line to those
// arrivals, so it can run only when the first has seen the whole book.
void LineasLlevadas(const Libro &libro, std::vector<Fallo> &f)
{
    // The lines that say they came from each source line: (source kind,
    // series, number, line) -> the documents (kind, series, number) holding
    // them; a line whose trace knows only the document, by (kind, series,
    // number). A source lies in the series the trace names.
    using Origen = std::tuple<QString, QString, double, double>;
    std::map<Origen, std::vector<ClaveDocumento>> llegadas;
    std::map<ClaveDocumento, std::vector<ClaveDocumento>> deDocumento;
    for (const DocumentoGuardado &d : libro.documentos) {
        if (!d.origenes)
            continue;
        for (const LineaGuardada &l : d.lineas) {
            const auto o = d.origenes->find(l.linea);
            // An empty kind or a number of 0 in the trace means the line came from no document.
            if (o == d.origenes->end() || std::get<0>(o->second).isEmpty() || std::get<1>(o->second) == 0)
                continue;
            // The trace holds kind, number, line and series, while the keys of both maps put the
            // series second; mixing the two orders would make the lookups below miss.
            const auto &[tipo, n, linea, serie] = o->second;
            if (linea == 0) {
                deDocumento[{tipo, serie, n}].push_back({d.tipo, d.serie, d.numero});
                continue;
            }
            llegadas[{tipo, serie, n, linea}].push_back({d.tipo, d.serie, d.numero});
            // The line it came from says where it went.
            const DocumentoGuardado *fuente = libro.Busca(tipo, serie, n);
            // A source no longer in the book has no line to ask, but its arrival is already noted
            // above.
            if (!fuente)
                continue;
            // `linea` is captured by name because it is a structured binding, which a lambda
            // cannot capture by default before C++20.
            const auto s = std::find_if(fuente->lineas.begin(), fuente->lineas.end(),
                                        [&, linea = linea](const LineaGuardada &x) { return x.linea == linea; });
            if (s == fuente->lineas.end() || va(*fuente, *s) != d.numero)
                f.push_back({QStringLiteral("linea-llevada"),
                             QStringLiteral("La línea %1 (%2) %3 viene de la línea %4 %5, que %6")
                                 .arg(numero(l.linea), l.articulo, d.Del(), numero(linea), fuente->Del(),
                                      s == fuente->lineas.end() ? QStringLiteral("no existe")
                                      : va(*fuente, *s) == 0    ? QStringLiteral("sigue pendiente")
                                                                : QStringLiteral("dice ir al documento %1").arg(numero(va(*fuente, *s))))});
        }
    }
    // Each carried line, named by exactly one line of the document it went into.
    for (const DocumentoGuardado &d : libro.documentos) {
        const auto kinds = destinos().find(d.tipo);
        if (kinds == destinos().end())
            continue;
        for (const LineaGuardada &l : d.lineas) {
            // For purchases this is the same header number for every line of the document, so each
            // of its lines is expected at that destination.
            const double destino = va(d, l);
            if (destino == 0)
                continue;
            int veces = 0;
            const auto a = llegadas.find({d.tipo, d.serie, d.numero, l.linea});
            // The number alone is not enough, since a note and an invoice may share it: the kind
            // must also be one this document can be carried into.
            if (a != llegadas.end())
                for (const auto &[tipo, serie, n] : a->second)
                    veces += n == destino && kinds->second.contains(tipo);
            // A destination whose trace knows only this document: one of its lines of the article.
            if (veces == 0)
                if (const auto g = deDocumento.find({d.tipo, d.serie, d.numero}); g != deDocumento.end())
                    for (const auto &[tipo, serie, n] : g->second)
                        if (n == destino && kinds->second.contains(tipo)) {
                            const DocumentoGuardado *x = libro.Busca(tipo, serie, n);
                            veces += x && std::any_of(x->lineas.begin(), x->lineas.end(), [&](const LineaGuardada &y) {
                                         return y.articulo == l.articulo && y.docuViene == d.numero;
                                     });
                        }
            // None means the line was marked as carried but did not arrive; more than one means it
            // was carried twice.
            if (veces != 1)
                f.push_back({QStringLiteral("linea-llevada"),
                             QStringLiteral("La línea %1 (%2) %3 dice ir al documento %4, %5")
                                 .arg(numero(l.linea), l.articulo, d.Del(), numero(destino),
                                      veces == 0 ? QStringLiteral("que no tiene ninguna línea que venga de ella")
                                                 : QStringLiteral("y %1 líneas vienen de ella").arg(veces))});
        }
    }
}

} // namespace torvex::secuencia
