/*
 * Lays out a report template with its data as pages of texts, lines, boxes and pictures placed in
 * millimetres. Preparation compiles the formulas and registers fonts and pictures; then cuerpo
 * walks the records, finds where groups change and hands sections to coloca, which breaks pages
 * and lets pinta draw. The position on the page and the document itself live in one Estado, which
 * a subreport borrows from its report so that both print in the same flow. Page numbers wait until
 * the last page is out. Faults found on the way travel as FalloMaqueta up to Maqueta, which turns
 * them into an error text.
 */
#include "platform/report/Maquetador.h"

#include "platform/core/PathParts.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <cmath>
#include <memory>

namespace torvex::report {

namespace {

// Slack for comparisons of positions, which are sums of doubles: a section that ends exactly at
// the limit must not go to the next page over a rounding error.
constexpr double Holgura = 0.01; // millimetres

struct FalloMaqueta {
    QString mensaje;
};

// Text measures at a fine resolution, in millimetres, so that every output
// (screen, paper, PDF) gets the same line breaks and clipping.
class Medidor
{
public:
    // The image is never painted on; it only lends its resolution to the font metrics. 1200 dots
    // per inch are 1200 / 0.0254 = 47244 dots per metre.
    Medidor() : dispositivo_(4, 4, QImage::Format_ARGB32_Premultiplied)
    {
        dispositivo_.setDotsPerMeterX(qRound(Ppp / 0.0254));
        dispositivo_.setDotsPerMeterY(qRound(Ppp / 0.0254));
    }

    // Gives one index for each distinct style, good both for the document's font list and for
    // metricas_. The two grow together here, so a font added to the document elsewhere would put
    // the indices out of step.
    int fuente(DocumentoInforme &d, const EstiloTexto &e)
    {
        const QString clave = QStringLiteral("%1|%2|%3|%4").arg(e.familia).arg(e.tamano).arg(e.negrita).arg(e.cursiva);
        const auto it = indices_.constFind(clave);
        if (it != indices_.constEnd())
            return *it;
        QFont f(e.familia);
        f.setPointSizeF(e.tamano);
        f.setBold(e.negrita);
        f.setItalic(e.cursiva);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        // No ligatures: a PDF's text must read back letter by letter ("fina",
        // not the "ﬁ" glyph), so that it can be searched and copied.
        f.setStyleStrategy(QFont::PreferNoShaping);
        d.fuentes.push_back(f);
        metricas_.push_back(std::make_unique<QFontMetricsF>(f, &dispositivo_));
        const int i = int(d.fuentes.size()) - 1;
        indices_.insert(clave, i);
        return i;
    }

    double ancho(int f, const QString &t) const { return metricas_[size_t(f)]->horizontalAdvance(t) / PorMm; }
    double sube(int f) const { return metricas_[size_t(f)]->ascent() / PorMm; }
    double baja(int f) const { return metricas_[size_t(f)]->descent() / PorMm; }
    double interlinea(int f) const { return metricas_[size_t(f)]->lineSpacing() / PorMm; }
    QString recorta(int f, const QString &t, double mm) const
    {
        return metricas_[size_t(f)]->elidedText(t, Qt::ElideRight, mm * PorMm);
    }

    // Word-wrapped lines no wider than the width.
    QStringList parte(int f, const QString &t, double mm) const
    {
        QStringList lineas;
        // Each line break in the text ends a line, so an empty paragraph yields an empty line and
        // blank lines survive the wrapping. Runs of spaces shrink to one.
        for (const QString &parrafo : t.split(u'\n')) {
            QString linea;
            for (const QString &palabra : parrafo.split(u' ', Qt::SkipEmptyParts)) {
                const QString prueba = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
                // A word wider than the whole width is not split: it gets its own line, which
                // texto later shortens with an ellipsis.
                if (!linea.isEmpty() && ancho(f, prueba) > mm) {
                    lineas << linea;
                    linea = palabra;
                } else {
                    linea = prueba;
                }
            }
            lineas << linea;
        }
        return lineas;
    }

private:
    static constexpr double Ppp = 1200;
    static constexpr double PorMm = Ppp / 25.4;
    QImage dispositivo_;
    QHash<QString, int> indices_;
    std::vector<std::unique_ptr<QFontMetricsF>> metricas_;
};

// An element of the template made ready to print: its formulas compiled and its font and picture
// resolved to indices. It points into the template, which must outlive it. origen is set for
// fields and totals only, and a picture uses just one of the two picture indices.
struct ElementoListo {
    const ElementoPlantilla *e = nullptr;
    std::shared_ptr<const Formula> origen;
    std::shared_ptr<const Formula> oculto;
    int ranuraImagen = -1;
    int imagenFichero = -1;
    int fuente = 0;
    // A total adds its rows as they are printed: each record rounded to the
    // decimals the detail prints it with (-1: as it comes), or, where the
    // detail does not print it, the subtotals of an inner group as that
    // group's footer prints them.
    int decimalesSumandos = -1;
    int nivel = -1;                         // the group whose section holds it; -1 the report's
    int grupoSumandos = -1;                 // the inner group whose subtotals it adds
    // Points into the elementos of that group's footer, so those vectors must not change once the
    // link is made.
    const ElementoListo *subtotal = nullptr; // that group's total of the same figure
};

// The decimals a number format prints ("#,##0.00" 2, "#,##0.##" 2, "0" 0);
// -1 for a format that is no fixed-point one (none, a named one, a
// percentage, an exponent).
int DecimalesDeFormato(const QString &formato)
{
    // Only the first section of the format counts, the one before a semicolon. In "#,##0.00" the
    // point is at index 5 of 8 characters, which leaves 8 - 5 - 1 = 2 decimals.
    const QString f = formato.section(u';', 0, 0).trimmed();
    if (f.isEmpty() || f.contains(u'%') || f.contains(u'E', Qt::CaseInsensitive))
        return -1;
    for (const QChar c : f)
        if (c != u'#' && c != u'0' && c != u',' && c != u'.')
            return -1;
    const qsizetype punto = f.indexOf(u'.');
    return punto < 0 ? 0 : int(f.size() - punto - 1);
}

struct SeccionLista {
    const SeccionPlantilla *s = nullptr;
    std::shared_ptr<const Formula> oculto;
    std::vector<ElementoListo> elementos;
    bool existe() const { return s && s->existe; }
};

// A run of records, kept as positions. In a subreport lista holds the matching records: with {4,
// 7, 9}, position 1 is record 7. The list belongs to colocaSubinformes and lives only as long as
// that call to cuerpo.
struct Ambito {
    int desde = 0;
    int hasta = 0; // one past the last record
    const std::vector<int> *lista = nullptr; // the records by position, when not all
    int registro(int i) const { return lista ? (*lista)[size_t(i)] : i; }
};

// A page field waiting for the page count.
struct Pendiente {
    int pagina;
    QRectF caja;
    const ElementoListo *el;
};

// Lays out one report, or one subreport inside its report. The report owns the Estado and a
// subreport holds a reference to it, along with a pointer to the report, so a Maquetador must stay
// at its address while it has subreports.
class Maquetador
{
public:
    Maquetador(const Plantilla &p, const DatosInforme &d, const std::vector<const DatosInforme *> &subdatos,
               const QString &titulo)
        : p_(p), d_(d), e_(propio_)
    {
        e_.doc.titulo = titulo;
        e_.doc.papel = p.papel;
        // Comes before the limits below, which depend on whether the page footer exists.
        prepara();
        e_.arriba = p.margenArriba;
        e_.abajo = p.papel.height() - p.margenAbajo;
        // The body ends above the page footer. With paper 297 high, a bottom margin of 10 and a
        // footer of 12, abajo is 287 and limite 275.
        e_.limite = e_.abajo - (piePagina_.existe() ? p.piePagina.alto : 0);
        for (size_t i = 0; i < p.subinformes.size(); ++i) {
            const SubinformePlantilla &sp = p.subinformes[i];
            if (i >= subdatos.size() || !subdatos[i])
                throw FalloMaqueta{QStringLiteral("Faltan los datos del subinforme %1.").arg(sp.nombre)};
            Subinforme sub;
            sub.m.reset(new Maquetador(*sp.plantilla, *subdatos[i], this));
            // The two sides of the link are paired by position: the parent's expression is
            // compiled against the report's data and the other against the subreport's.
            for (int k = 0; k < sp.camposPadre.size(); ++k) {
                sub.padre.push_back(compila(sp.camposPadre[k], 0, QStringLiteral("el enlace del subinforme %1").arg(sp.nombre)));
                sub.m->enlaceSub_.push_back(sub.m->compila(sp.camposSub[k], 0,
                                                           QStringLiteral("el enlace del subinforme %1").arg(sp.nombre)));
            }
            subinformes_.push_back(std::move(sub));
        }
    }

    DocumentoInforme ejecuta()
    {
        // The order matters: the first page must be open before the body, the last footer shows
        // the last record painted, and numbering can start only when emite has handed over the
        // last page. The document is moved out, so this runs once.
        nuevaPagina(0, false);
        cuerpo(nullptr);
        cierraPagina();
        emite();
        numeraPaginas();
        return std::move(e_.doc);
    }

private:
    // A subreport prints in the pages of its report.
    Maquetador(const Plantilla &p, const DatosInforme &d, Maquetador *raiz) : p_(p), d_(d), raiz_(raiz), e_(raiz->e_)
    {
        prepara();
    }

    void prepara()
    {
        encInforme_ = prepara(p_.encabezadoInforme);
        encPagina_ = prepara(p_.encabezadoPagina);
        detalle_ = prepara(p_.detalle);
        pieInforme_ = prepara(p_.pieInforme);
        piePagina_ = prepara(p_.piePagina);
        for (const GrupoPlantilla &g : p_.grupos) {
            Grupo gl;
            gl.g = &g;
            gl.campo = compila(g.campo, g.linea, QStringLiteral("el campo del grupo"));
            gl.encabezado = prepara(g.encabezado);
            gl.pie = prepara(g.pie);
            grupos_.push_back(std::move(gl));
        }
        for (SeccionLista *s : {&encInforme_, &encPagina_, &pieInforme_, &piePagina_})
            sumandosComoSeImprimen(*s, -1);
        // Runs after the loop above has filled grupos_, since a total looks for subtotals in the
        // footers of deeper groups.
        for (int g = 0; g < int(grupos_.size()); ++g) {
            sumandosComoSeImprimen(grupos_[size_t(g)].encabezado, g);
            sumandosComoSeImprimen(grupos_[size_t(g)].pie, g);
        }
        n_ = d_.NumeroRegistros();
    }

    // A printed total is the sum of the rows as printed below it: the
    // detail's, each at the decimals its column of the same figure prints,
    // or else the nearest inner group's subtotals of it, each as its footer
    // prints it. Otherwise 4,104 + 0,604 print as 4,10 and 0,60 under a
    // total of 4,71. A figure nothing below prints adds as it comes.
    void sumandosComoSeImprimen(SeccionLista &s, int nivel)
    {
        using C = ElementoPlantilla::Clase;
        const auto esSuma = [](const ElementoPlantilla &e) {
            return e.clase == C::Total && (e.funcion.isEmpty() || e.funcion == QLatin1String("suma"));
        };
        for (ElementoListo &el : s.elementos) {
            if (el.e->clase != C::Total)
                continue;
            const QString &fn = el.e->funcion;
            if (!esSuma(*el.e) && fn != QLatin1String("media"))
                continue;
            el.nivel = nivel;
            // Figures match by the text of their source with blanks evened out, so two different
            // spellings of the same formula do not meet.
            const QString origen = el.e->origen.simplified();
            for (const ElementoPlantilla &d : p_.detalle.elementos)
                if (d.clase == C::Campo && d.origen.simplified() == origen) {
                    el.decimalesSumandos = DecimalesDeFormato(d.formato);
                    break;
                }
            if (el.decimalesSumandos >= 0 || !esSuma(*el.e))
                continue;
            // Levels grow inwards, so a total of group 0 tries the footer of group 1 before that
            // of group 2. An average does not get here, as averaging subtotals would give another
            // figure.
            for (int g = nivel + 1; g < int(grupos_.size()) && !el.subtotal; ++g)
                for (const ElementoListo &sub : grupos_[size_t(g)].pie.elementos)
                    if (esSuma(*sub.e) && sub.e->origen.simplified() == origen) {
                        el.grupoSumandos = g;
                        el.subtotal = &sub;
                        break;
                    }
        }
    }

    // The records of a scope split where any group from `desde` to `hasta`
    // changes its value: the inner groups' own scopes.
    std::vector<Ambito> partes(const Ambito &a, int desde, int hasta)
    {
        std::vector<Ambito> v;
        std::vector<Valor> antes;
        for (int i = a.desde; i < a.hasta; ++i) {
            std::vector<Valor> claves;
            for (int g = desde; g <= hasta; ++g)
                claves.push_back(evalua(*grupos_[size_t(g)].campo, a.registro(i), grupos_[size_t(g)].g->linea));
            // The first record opens a part; each later one is compared with the record before it.
            // Values A, A, B at positions 0 to 2 give the parts 0 to 2 and 2 to 3, ends excluded,
            // and an empty scope gives none.
            bool cambia = v.empty();
            for (size_t k = 0; k < claves.size() && !cambia; ++k)
                cambia = ComparaValores(claves[k], antes[k]) != 0;
            if (cambia)
                v.push_back({i, i + 1, a.lista});
            else
                v.back().hasta = i + 1;
            antes = std::move(claves);
        }
        return v;
    }

    // The records (all of them, or those listed), their groups, details and
    // totals, from where the page stands.
    void cuerpo(const std::vector<int> *lista)
    {
        const int n = lista ? int(lista->size()) : n_;
        auto reg = [&](int i) { return lista ? (*lista)[size_t(i)] : i; };
        const int ng = int(grupos_.size());
        // Every group value is worked out once, before anything is placed, because a group's
        // extent has to be known when its header is printed.
        std::vector<std::vector<Valor>> claves(static_cast<size_t>(n), std::vector<Valor>(size_t(ng)));
        for (int r = 0; r < n; ++r)
            for (int g = 0; g < ng; ++g)
                claves[size_t(r)][size_t(g)] = evalua(*grupos_[size_t(g)].campo, reg(r), grupos_[size_t(g)].g->linea);
        // rompe[r]: the outermost group level whose value changes at record r.
        std::vector<int> rompe(static_cast<size_t>(n), ng);
        for (int r = 0; r < n; ++r) {
            if (r == 0) {
                rompe[0] = 0;
                continue;
            }
            // Goes from the outermost group inwards and stops at the first change, so a change
            // outside also breaks the groups within. For the pairs (A, 1), (A, 2), (B, 2) rompe is
            // 0, 1, 0; a record that changes nothing keeps ng.
            for (int g = 0; g < ng; ++g) {
                if (ComparaValores(claves[size_t(r)][size_t(g)], claves[size_t(r - 1)][size_t(g)]) != 0) {
                    rompe[size_t(r)] = g;
                    break;
                }
            }
        }
        // One past the last record of the group opened at desde: it stops at a break of the same
        // level or one further out. In that example group 0 opened at 0 ends at 2, and group 1
        // opened at 0 ends at 1.
        auto finDe = [&](int desde, int g) {
            int e = desde + 1;
            while (e < n && rompe[size_t(e)] > g)
                ++e;
            return e;
        };

        const Ambito todo{0, n, lista};
        // The report's own header is painted by nuevaPagina on the first page; a subreport starts
        // in the middle of a page, so its header goes here.
        if (raiz_)
            coloca(encInforme_, n > 0 ? reg(0) : 0, todo);
        std::vector<Ambito> abiertos(static_cast<size_t>(ng));
        for (int r = 0; r < n; ++r) {
            const int l = rompe[size_t(r)];
            // Footers close from the innermost group outwards and show the record before the
            // change; headers then open from the outermost inwards with the new record.
            if (r > 0)
                for (int g = ng - 1; g >= l; --g)
                    colocaPie(g, reg(r - 1), abiertos[size_t(g)]);
            for (int g = l; g < ng; ++g) {
                abiertos[size_t(g)] = {r, finDe(r, g), lista};
                const Grupo &gl = grupos_[size_t(g)];
                // The page is started here so that numbering can restart; coloca then finds the
                // page empty and does not break again.
                if (gl.encabezado.s->paginaNueva)
                    empiezaPagina(reg(r), gl.g->reiniciaPaginas);
                coloca(gl.encabezado, reg(r), abiertos[size_t(g)]);
            }
            // Totals placed in the detail cover all the records of the run, not those of the
            // group.
            colocaDetalle(reg(r), todo);
        }
        for (int g = ng - 1; g >= 0 && n > 0; --g)
            colocaPie(g, reg(n - 1), abiertos[size_t(g)]);
        coloca(pieInforme_, n > 0 ? reg(n - 1) : 0, todo);
    }

    // The subreports of a section just placed, below it, for the record.
    void colocaSubinformes(const SeccionLista &s, int registro)
    {
        for (const ElementoListo &el : s.elementos) {
            if (el.e->clase != ElementoPlantilla::Clase::Subinforme)
                continue;
            if (el.oculto && evalua(*el.oculto, registro, el.e->linea).verdadero())
                continue;
            Subinforme &sub = subinformes_[size_t(el.e->subinforme)];
            // The parent's values are worked out once, then every record of the subreport's data
            // is tested against them. With no link fields all the records match; with no match
            // cuerpo still runs on an empty list and places the subreport's report header and
            // footer where it has them.
            std::vector<Valor> padre;
            for (const auto &f : sub.padre)
                padre.push_back(evalua(*f, registro, el.e->linea));
            std::vector<int> filas;
            for (int r = 0; r < sub.m->n_; ++r) {
                bool igual = true;
                for (size_t k = 0; k < padre.size() && igual; ++k)
                    igual = ComparaValores(sub.m->evalua(*sub.m->enlaceSub_[k], r, el.e->linea), padre[k]) == 0;
                if (igual)
                    filas.push_back(r);
            }
            sub.m->cuerpo(&filas);
        }
    }

    Maquetador &raiz() { return raiz_ ? *raiz_ : *this; }

private:
    struct Grupo {
        const GrupoPlantilla *g = nullptr;
        std::shared_ptr<const Formula> campo;
        SeccionLista encabezado;
        SeccionLista pie;
    };

    // An empty text compiles to an empty formula and is no fault; only a null result throws, with
    // the template, the line and the role of the text in que.
    std::shared_ptr<const Formula> compila(const QString &texto, int linea, const QString &que)
    {
        ErrorFormula e;
        auto f = Formula::Compila(texto, d_, &e);
        if (!f)
            throw FalloMaqueta{QStringLiteral("Plantilla %1, línea %2, %3: %4")
                                   .arg(p_.nombre).arg(linea).arg(que, e.Descripcion())};
        return f;
    }

    SeccionLista prepara(const SeccionPlantilla &s)
    {
        SeccionLista l;
        l.s = &s;
        if (!s.existe)
            return l;
        if (!s.oculto.trimmed().isEmpty())
            l.oculto = compila(s.oculto, s.linea, QStringLiteral("la condición de la sección"));
        using C = ElementoPlantilla::Clase;
        for (const ElementoPlantilla &e : s.elementos) {
            ElementoListo el;
            el.e = &e;
            el.fuente = e_.medidor.fuente(e_.doc, e.estilo);
            if (!e.oculto.trimmed().isEmpty())
                el.oculto = compila(e.oculto, e.linea, QStringLiteral("la condición del elemento"));
            if (e.clase == C::Campo || e.clase == C::Total)
                el.origen = compila(e.origen, e.linea, QStringLiteral("el origen del elemento"));
            if (e.clase == C::Imagen)
                preparaImagen(el);
            l.elementos.push_back(el);
        }
        return l;
    }

    void preparaImagen(ElementoListo &el)
    {
        const ElementoPlantilla &e = *el.e;
        if (!e.fichero.isEmpty()) {
            // Pictures of a template lie beside it.
            if (!EsParteDeRutaSegura(e.fichero))
                throw FalloMaqueta{QStringLiteral("Plantilla %1, línea %2: el nombre de imagen \"%3\" no es válido.")
                                       .arg(p_.nombre).arg(e.linea).arg(e.fichero)};
            // A file that cannot be read is no fault: the index stays at -1 and imagen draws
            // nothing.
            const QImage img(QDir(p_.carpeta).filePath(e.fichero));
            if (!img.isNull()) {
                e_.doc.imagenes.push_back(img);
                el.imagenFichero = int(e_.doc.imagenes.size()) - 1;
            }
            return;
        }
        QString t = e.origen.trimmed();
        const int punto = t.indexOf(u'.');
        if (!t.startsWith(u'{') || !t.endsWith(u'}') || punto < 0)
            throw FalloMaqueta{QStringLiteral("Plantilla %1, línea %2: una imagen toma su origen de un campo {tabla.campo}.")
                                   .arg(p_.nombre).arg(e.linea)};
        QString motivo;
        const auto r = d_.BuscaCampoCrudo(t.mid(1, punto - 1).trimmed(), t.mid(punto + 1, t.size() - punto - 2).trimmed(),
                                          &motivo);
        if (!r)
            throw FalloMaqueta{QStringLiteral("Plantilla %1, línea %2: %3").arg(p_.nombre).arg(e.linea).arg(motivo)};
        el.ranuraImagen = *r;
    }

    Valor evalua(const Formula &f, int registro, int linea) const
    {
        try {
            return f.Evalua(DatosInforme::Registro(d_, registro));
        } catch (const ErrorFormula &e) {
            throw FalloMaqueta{QStringLiteral("Plantilla %1, línea %2: %3").arg(p_.nombre).arg(linea).arg(e.Descripcion())};
        }
    }

    PaginaInforme &pagina() { return e_.destino ? *e_.destino : e_.actual; }
    int numeroPagina() const { return e_.doc.NumeroPaginas(); } // the one being laid out

    // A finished page leaves memory at once.
    void emite()
    {
        e_.doc.AnadePagina(e_.actual);
        e_.actual.trazos.clear();
    }
    // y does not move while a row of columns is filling, so columna has to be looked at as well.
    // The page breaks ask this first, or a section taller than the page would leave a blank page
    // before it.
    bool paginaVacia() const { return e_.y <= e_.inicioCuerpo + Holgura && e_.columna == 0; }

    void nuevaPagina(int registro, bool nuevoSegmento)
    {
        if (raiz_) {
            // Pages belong to the report, so its headers and footers are drawn with the record it
            // last painted, not the subreport's.
            raiz_->nuevaPagina(raiz_->ultimo_, nuevoSegmento);
            return;
        }
        if (e_.abierta) {
            cierraPagina();
            emite();
        }
        e_.abierta = true;
        if (nuevoSegmento || e_.segmentos.empty())
            ++e_.segmento;
        e_.segmentos.push_back(e_.segmento);
        e_.y = e_.arriba;
        e_.columna = 0;
        // Totals in page headers take in all the records, not those of the page.
        const Ambito todo{0, n_};
        if (e_.doc.NumeroPaginas() == 0 && encInforme_.existe() && !oculta(encInforme_, registro)) {
            pinta(encInforme_, registro, p_.margenIzquierdo, e_.y, todo);
            e_.y += encInforme_.s->alto;
        }
        if (encPagina_.existe() && !oculta(encPagina_, registro)) {
            pinta(encPagina_, registro, p_.margenIzquierdo, e_.y, todo);
            e_.y += encPagina_.s->alto;
        }
        e_.inicioCuerpo = e_.y;
    }

    // A group that asks for its own pages: a new page unless this one has
    // nothing of the body yet; then its page numbering starts again.
    void empiezaPagina(int registro, bool reinicia)
    {
        cierraColumnas();
        if (!paginaVacia()) {
            nuevaPagina(registro, reinicia);
            return;
        }
        // The page is still blank, so it is kept and only its numbering segment is renewed. The
        // first time this happens the segment already open serves, which is what
        // primerSegmentoLibre stands for.
        if (reinicia && !e_.primerSegmentoLibre) {
            e_.segmentos.back() = ++e_.segmento;
        }
        e_.primerSegmentoLibre = false;
    }

    void cierraPagina()
    {
        cierraColumnas();
        if (piePagina_.existe() && !oculta(piePagina_, ultimo_))
            pinta(piePagina_, ultimo_, p_.margenIzquierdo, e_.abajo - p_.piePagina.alto, {0, n_});
    }

    bool oculta(const SeccionLista &s, int registro) const
    {
        return s.oculto && evalua(*s.oculto, registro, s.s->linea).verdadero();
    }

    void cierraColumnas()
    {
        // A row of columns left part filled takes its full height before anything is placed under
        // it.
        if (e_.columna > 0) {
            e_.columna = 0;
            e_.y += p_.detalle.alto;
        }
    }

    void colocaPie(int g, int registro, const Ambito &a) { coloca(grupos_[size_t(g)].pie, registro, a); }

    void coloca(const SeccionLista &s, int registro, const Ambito &a)
    {
        // A section of no height still counts when it has elements, which lets it carry a
        // subreport alone.
        if (!s.existe() || (s.s->alto <= 0 && s.elementos.empty()) || oculta(s, registro))
            return;
        cierraColumnas();
        const double alto = s.s->alto;
        // Sits right above the page footer. y then stands at the limit, so the next section with a
        // real height goes to another page.
        if (s.s->alPie) {
            if (e_.y > e_.limite - alto + Holgura)
                nuevaPagina(registro, false);
            pinta(s, registro, p_.margenIzquierdo, e_.limite - alto, a);
            e_.y = e_.limite;
            colocaSubinformes(s, registro);
            return;
        }
        if (s.s->paginaNueva && !paginaVacia())
            nuevaPagina(registro, false);
        // With limite 275 and y 270, a section 6 high would end at 276 and moves to a new page. On
        // a blank page it is painted even when it does not fit, since another page would offer no
        // more room.
        if (e_.y + alto > e_.limite + Holgura && !paginaVacia())
            nuevaPagina(registro, false);
        pinta(s, registro, p_.margenIzquierdo, e_.y, a);
        e_.y += alto;
        colocaSubinformes(s, registro);
    }

    void colocaDetalle(int registro, const Ambito &a)
    {
        const int columnas = p_.detalle.columnas;
        if (columnas <= 1) {
            coloca(detalle_, registro, a);
            return;
        }
        if (!detalle_.existe() || oculta(detalle_, registro))
            return;
        const double alto = p_.detalle.alto;
        // Only the first column can break the page; the others share its row and so its room. With
        // three columns 60 wide, records land at 0, 60 and 120 from the margin, and y moves down
        // after the third.
        if (e_.columna == 0 && e_.y + alto > e_.limite + Holgura && !paginaVacia())
            nuevaPagina(registro, false);
        pinta(detalle_, registro, p_.margenIzquierdo + e_.columna * p_.detalle.anchoColumna, e_.y, a);
        if (++e_.columna == columnas) {
            e_.columna = 0;
            e_.y += alto;
        }
    }

    void pinta(const SeccionLista &s, int registro, double x0, double y0, const Ambito &a)
    {
        using C = ElementoPlantilla::Clase;
        // Kept for page footers and headers, which are drawn between records. With no data it
        // stays 0.
        if (n_ > 0)
            ultimo_ = registro;
        for (const ElementoListo &el : s.elementos) {
            const ElementoPlantilla &e = *el.e;
            if (el.oculto && evalua(*el.oculto, registro, e.linea).verdadero())
                continue;
            const QRectF caja(x0 + e.x, y0 + e.y, e.ancho, e.alto);
            switch (e.clase) {
            case C::Texto:
                texto(e.texto, el, caja);
                break;
            case C::Campo:
                if (n_ > 0)
                    texto(formatea(evalua(*el.origen, registro, e.linea), e.formato), el, caja);
                break;
            case C::Total:
                texto(formatea(total(el, a), e.formato), el, caja);
                break;
            case C::Especial:
                // The record number shown is its place in the data, counted from 1, so a subreport
                // does not restart it at its first match. Any other special field depends on the
                // page numbering and is queued for numeraPaginas.
                if (e.especial == QLatin1String("fechaImpresion"))
                    texto(ui::FormateaFecha(torvex::Hoy()), el, caja);
                else if (e.especial == QLatin1String("numeroRegistro"))
                    texto(n_ > 0 ? QString::number(registro + 1) : QString(), el, caja);
                else
                    e_.pendientes.push_back({numeroPagina(), caja, &el});
                break;
            case C::Linea: {
                Trazo t;
                t.clase = Trazo::Clase::Linea;
                t.p1 = QPointF(x0 + e.x, y0 + e.y);
                t.p2 = QPointF(x0 + e.x2, y0 + e.y2);
                t.grosor = e.grosor;
                t.color = e.estilo.color;
                pagina().trazos.push_back(t);
                break;
            }
            case C::Caja: {
                Trazo t;
                t.clase = Trazo::Clase::Caja;
                t.caja = caja;
                t.grosor = e.borde ? e.grosor : 0;
                t.color = e.estilo.color;
                t.relleno = e.relleno;
                pagina().trazos.push_back(t);
                break;
            }
            case C::Imagen:
                imagen(el, registro, caja);
                break;
            case C::Subinforme:
                break; // placed below its section
            }
        }
    }

    QString formatea(const Valor &v, const QString &formato) const
    {
        if (formato.isEmpty() || v.nulo())
            return TextoDeValor(v);
        switch (v.tipo) {
        case TipoValor::Numero: {
            // Optional decimals that are all absent take their separator along.
            QString t = ui::FormateaNumero(v.numero, formato);
            if (formato.endsWith(QLatin1String(".#")) || formato.endsWith(QLatin1String(".##"))) {
                const QString &sep = sesion().DecimalDelSistema;
                if (!sep.isEmpty() && t.endsWith(sep))
                    t.chop(sep.size());
            }
            return t;
        }
        case TipoValor::Fecha:
            return ui::FormateaValor(FechaDeSerial(v.numero), formato);
        case TipoValor::FechaHora:
            return ui::FormateaValor(FechaHoraDeSerial(v.numero), formato);
        default:
            return TextoDeValor(v);
        }
    }

    Valor total(const ElementoListo &el, const Ambito &a)
    {
        const QString &fn = el.e->funcion;
        if (el.subtotal) {
            // Adds the inner group's subtotals, each rounded as its footer prints it: with two
            // decimals, 1.234 and 2.344 count as 1.23 and 2.34 and make 3.57, not 3.58. The inner
            // total may itself rest on a deeper one; this ends because grupoSumandos is greater
            // than nivel at each step.
            const int decimales = DecimalesDeFormato(el.subtotal->e->formato);
            double suma = 0;
            for (const Ambito &parte : partes(a, el.nivel + 1, el.grupoSumandos)) {
                const Valor v = total(*el.subtotal, parte);
                if (!v.nulo())
                    suma += decimales >= 0 ? RedondeaDecimal(v.numero, decimales) : v.numero;
            }
            return Valor::Numero(suma);
        }
        double suma = 0;
        int cuenta = 0;
        Valor extremo;
        for (int i = a.desde; i < a.hasta; ++i) {
            const Valor v = evalua(*el.origen, a.registro(i), el.e->linea);
            // Nulls take no part, not even in the count an average divides by.
            if (v.nulo())
                continue;
            ++cuenta;
            suma += v.tipo == TipoValor::Numero && el.decimalesSumandos >= 0
                        ? RedondeaDecimal(v.numero, el.decimalesSumandos)
                        : v.numero;
            if (extremo.nulo() || (fn == QLatin1String("minimo") && ComparaValores(v, extremo) < 0)
                || (fn == QLatin1String("maximo") && ComparaValores(v, extremo) > 0))
                extremo = v;
        }
        if (fn == QLatin1String("cuenta"))
            return Valor::Numero(cuenta);
        if (fn == QLatin1String("minimo") || fn == QLatin1String("maximo"))
            return extremo;
        // With nothing to average the result is Null rather than a division by zero; minimum and
        // maximum are Null too, while a sum or a count gives 0.
        if (fn == QLatin1String("media"))
            return cuenta ? Valor::Numero(suma / cuenta) : Valor();
        return Valor::Numero(suma);
    }

    void texto(const QString &t, const ElementoListo &el, const QRectF &caja)
    {
        if (t.isEmpty())
            return;
        const int f = el.fuente;
        const EstiloTexto &est = el.e->estilo;
        auto linea = [&](const QString &s, double base) {
            QString txt = s;
            double w = e_.medidor.ancho(f, txt);
            // A box of width 0 neither cuts nor aligns: the text starts at its left edge.
            // Otherwise the text is shortened first and measured again, so that right and centre
            // alignment use the width that is drawn.
            if (caja.width() > 0 && w > caja.width() + Holgura) {
                txt = e_.medidor.recorta(f, txt, caja.width());
                w = e_.medidor.ancho(f, txt);
            }
            if (txt.isEmpty())
                return;
            double x = caja.left();
            if (caja.width() > 0 && est.alineacion == Alineacion::Derecha)
                x = caja.right() - w;
            else if (caja.width() > 0 && est.alineacion == Alineacion::Centro)
                x = caja.left() + (caja.width() - w) / 2;
            Trazo tr;
            tr.clase = Trazo::Clase::Texto;
            tr.p1 = QPointF(x, base);
            tr.texto = txt;
            tr.fuente = f;
            tr.color = est.color;
            pagina().trazos.push_back(std::move(tr));
        };
        const double sube = e_.medidor.sube(f);
        const double alto = sube + e_.medidor.baja(f);
        if (el.e->ajusta && caja.width() > 0) {
            const QStringList lineas = e_.medidor.parte(f, t, caja.width());
            double base = caja.top() + sube;
            for (int i = 0; i < lineas.size(); ++i) {
                // The first line is drawn even in a box too low for it; the rest stop before one
                // whose descent would pass the bottom edge.
                if (i > 0 && base + e_.medidor.baja(f) > caja.bottom() + Holgura)
                    break;
                linea(lineas[i], base);
                base += e_.medidor.interlinea(f);
            }
            return;
        }
        QString una = t;
        una.replace(u'\n', u' ');
        // base is the line the letters stand on. In a box 10 high with ascent 3 and descent 1, the
        // text takes 4 and base lies 3 + 3 = 6 below the top; in a box lower than the text it
        // starts at the top.
        const double base = caja.height() > alto ? caja.top() + (caja.height() - alto) / 2 + sube : caja.top() + sube;
        linea(una, base);
    }

    void imagen(const ElementoListo &el, int registro, const QRectF &caja)
    {
        int indice = el.imagenFichero;
        if (el.ranuraImagen >= 0) {
            const QByteArray datos = d_.Crudo(registro, el.ranuraImagen).toByteArray();
            if (datos.isEmpty())
                return;
            const QByteArray h = QCryptographicHash::hash(datos, QCryptographicHash::Sha1);
            // The same bytes are stored once in the document. -2 means not seen yet and -1 seen
            // but unreadable, which is remembered so that the bytes are not decoded again for
            // every record.
            indice = e_.imagenes.value(h, -2);
            if (indice == -2) {
                const QImage img = QImage::fromData(datos);
                indice = -1;
                if (!img.isNull()) {
                    e_.doc.imagenes.push_back(img);
                    indice = int(e_.doc.imagenes.size()) - 1;
                }
                e_.imagenes.insert(h, indice);
            }
        }
        if (indice < 0)
            return;
        // The picture keeps its proportions inside its box.
        const QSizeF tam = QSizeF(e_.doc.imagenes[size_t(indice)].size()).scaled(caja.size(), Qt::KeepAspectRatio);
        Trazo t;
        t.clase = Trazo::Clase::Imagen;
        t.caja = QRectF(caja.topLeft(), tam);
        t.imagen = indice;
        pagina().trazos.push_back(t);
    }

    // Page numbers count within their group when the group says so.
    void numeraPaginas()
    {
        const int total = e_.doc.NumeroPaginas();
        std::vector<int> numero(static_cast<size_t>(total)), cuantas(static_cast<size_t>(total));
        // Takes runs of pages with the same segment. Segments 0, 0, 1, 1, 1 give the numbers 1, 2,
        // 1, 2, 3 and the counts 2, 2, 3, 3, 3.
        for (int i = 0; i < total;) {
            int j = i;
            while (j < total && e_.segmentos[size_t(j)] == e_.segmentos[size_t(i)])
                ++j;
            for (int k = i; k < j; ++k) {
                numero[size_t(k)] = k - i + 1;
                cuantas[size_t(k)] = j - i;
            }
            i = j;
        }
        PaginaInforme anadido;
        // From here texto writes into anadido, because the pages themselves have already been
        // handed to the document.
        e_.destino = &anadido;
        for (size_t i = 0; i < e_.pendientes.size(); ++i) {
            const Pendiente &pe = e_.pendientes[i];
            const QString &tipo = pe.el->e->especial;
            const int n = numero[size_t(pe.pagina)];
            const int m = cuantas[size_t(pe.pagina)];
            QString t;
            if (tipo == QLatin1String("numeroPagina"))
                t = QString::number(n);
            else if (tipo == QLatin1String("totalPaginas"))
                t = QString::number(m);
            else
                t = QStringLiteral("Página %1 de %2").arg(n).arg(m);
            texto(t, *pe.el, pe.caja);
            // Fields were queued while pages were laid out in order, so those of one page lie
            // together and Completa is called once for each page that has any.
            if (i + 1 == e_.pendientes.size() || e_.pendientes[i + 1].pagina != pe.pagina) {
                e_.doc.Completa(pe.pagina, anadido.trazos);
                anadido.trazos.clear();
            }
        }
        e_.destino = nullptr;
    }

    // What the pages hold so far: one for the report, shared by its subreports.
    struct Estado {
        DocumentoInforme doc;
        PaginaInforme actual;
        bool abierta = false;
        PaginaInforme *destino = nullptr; // page fields, added to their page at the end
        Medidor medidor;
        double arriba = 0, abajo = 0, limite = 0;
        double y = 0;
        double inicioCuerpo = 0;
        int columna = 0;
        int segmento = -1;
        bool primerSegmentoLibre = true;
        std::vector<int> segmentos;
        std::vector<Pendiente> pendientes;
        QHash<QByteArray, int> imagenes;
    };

    struct Subinforme {
        std::unique_ptr<Maquetador> m;
        std::vector<std::shared_ptr<const Formula>> padre;
    };

    // Borrowed, like the data below: both must live as long as the Maquetador.
    const Plantilla &p_;
    const DatosInforme &d_;
    Maquetador *raiz_ = nullptr; // of a subreport: the report it prints in
    Estado propio_;
    Estado &e_;
    SeccionLista encInforme_, encPagina_, detalle_, pieInforme_, piePagina_;
    std::vector<Grupo> grupos_;
    std::vector<Subinforme> subinformes_;
    std::vector<std::shared_ptr<const Formula>> enlaceSub_; // of a subreport: its side of the link
    int n_ = 0;
    int ultimo_ = 0;
};

} // namespace

std::optional<DocumentoInforme> Maqueta(const Plantilla &p, const DatosInforme &datos,
                                        const std::vector<const DatosInforme *> &subdatos, const QString &titulo,
                                        QString *error)
{
    // Only FalloMaqueta becomes an error text; other exceptions pass through. The pages laid out
    // so far are dropped with m.
    try {
        Maquetador m(p, datos, subdatos, titulo);
        return m.ejecuta();
    } catch (const FalloMaqueta &f) {
        if (error)
            *error = f.mensaje;
    }
    return std::nullopt;
}

} // namespace torvex::report
