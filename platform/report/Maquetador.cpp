#include "platform/report/Maquetador.h"

#include "platform/core/PathParts.h"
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

constexpr double Holgura = 0.01; // millimetres

struct FalloMaqueta {
    QString mensaje;
};

// Text measures at a fine resolution, in millimetres, so that every output
// (screen, paper, PDF) gets the same line breaks and clipping.
class Medidor
{
public:
    Medidor() : dispositivo_(4, 4, QImage::Format_ARGB32_Premultiplied)
    {
        dispositivo_.setDotsPerMeterX(qRound(Ppp / 0.0254));
        dispositivo_.setDotsPerMeterY(qRound(Ppp / 0.0254));
    }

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
        for (const QString &parrafo : t.split(u'\n')) {
            QString linea;
            for (const QString &palabra : parrafo.split(u' ', Qt::SkipEmptyParts)) {
                const QString prueba = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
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

struct ElementoListo {
    const ElementoPlantilla *e = nullptr;
    std::shared_ptr<const Formula> origen;
    std::shared_ptr<const Formula> oculto;
    int ranuraImagen = -1;
    int imagenFichero = -1;
    int fuente = 0;
};

struct SeccionLista {
    const SeccionPlantilla *s = nullptr;
    std::shared_ptr<const Formula> oculto;
    std::vector<ElementoListo> elementos;
    bool existe() const { return s && s->existe; }
};

struct Ambito {
    int desde = 0;
    int hasta = 0; // one past the last record
};

// A page field waiting for the page count.
struct Pendiente {
    int pagina;
    QRectF caja;
    const ElementoListo *el;
};

class Maquetador
{
public:
    Maquetador(const Plantilla &p, const DatosInforme &d, const QString &titulo) : p_(p), d_(d)
    {
        doc_.titulo = titulo;
        doc_.papel = p.papel;
        encInforme_ = prepara(p.encabezadoInforme);
        encPagina_ = prepara(p.encabezadoPagina);
        detalle_ = prepara(p.detalle);
        pieInforme_ = prepara(p.pieInforme);
        piePagina_ = prepara(p.piePagina);
        for (const GrupoPlantilla &g : p.grupos) {
            Grupo gl;
            gl.g = &g;
            gl.campo = compila(g.campo, g.linea, QStringLiteral("el campo del grupo"));
            gl.encabezado = prepara(g.encabezado);
            gl.pie = prepara(g.pie);
            grupos_.push_back(std::move(gl));
        }
        n_ = d.NumeroRegistros();
        arriba_ = p.margenArriba;
        abajo_ = p.papel.height() - p.margenAbajo;
        limite_ = abajo_ - (piePagina_.existe() ? p.piePagina.alto : 0);
    }

    DocumentoInforme ejecuta()
    {
        const int ng = int(grupos_.size());
        std::vector<std::vector<Valor>> claves(static_cast<size_t>(n_), std::vector<Valor>(size_t(ng)));
        for (int r = 0; r < n_; ++r)
            for (int g = 0; g < ng; ++g)
                claves[size_t(r)][size_t(g)] = evalua(*grupos_[size_t(g)].campo, r, grupos_[size_t(g)].g->linea);
        // rompe[r]: the outermost group level whose value changes at record r.
        std::vector<int> rompe(static_cast<size_t>(n_), ng);
        for (int r = 0; r < n_; ++r) {
            if (r == 0) {
                rompe[0] = 0;
                continue;
            }
            for (int g = 0; g < ng; ++g) {
                if (ComparaValores(claves[size_t(r)][size_t(g)], claves[size_t(r - 1)][size_t(g)]) != 0) {
                    rompe[size_t(r)] = g;
                    break;
                }
            }
        }
        auto finDe = [&](int desde, int g) {
            int e = desde + 1;
            while (e < n_ && rompe[size_t(e)] > g)
                ++e;
            return e;
        };

        const Ambito todo{0, n_};
        nuevaPagina(0, false);
        std::vector<Ambito> abiertos(static_cast<size_t>(ng));
        for (int r = 0; r < n_; ++r) {
            const int l = rompe[size_t(r)];
            if (r > 0)
                for (int g = ng - 1; g >= l; --g)
                    colocaPie(g, r - 1, abiertos[size_t(g)]);
            for (int g = l; g < ng; ++g) {
                abiertos[size_t(g)] = {r, finDe(r, g)};
                const Grupo &gl = grupos_[size_t(g)];
                if (gl.encabezado.s->paginaNueva)
                    empiezaPagina(r, gl.g->reiniciaPaginas);
                coloca(gl.encabezado, r, abiertos[size_t(g)]);
            }
            colocaDetalle(r, todo);
        }
        for (int g = ng - 1; g >= 0 && n_ > 0; --g)
            colocaPie(g, n_ - 1, abiertos[size_t(g)]);
        coloca(pieInforme_, std::max(n_ - 1, 0), todo);
        cierraPagina();
        numeraPaginas();
        return std::move(doc_);
    }

private:
    struct Grupo {
        const GrupoPlantilla *g = nullptr;
        std::shared_ptr<const Formula> campo;
        SeccionLista encabezado;
        SeccionLista pie;
    };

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
            el.fuente = medidor_.fuente(doc_, e.estilo);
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
            const QImage img(QDir(p_.carpeta).filePath(e.fichero));
            if (!img.isNull()) {
                doc_.imagenes.push_back(img);
                el.imagenFichero = int(doc_.imagenes.size()) - 1;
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

    PaginaInforme &pagina() { return destino_ ? *destino_ : doc_.paginas.back(); }
    int numeroPagina() const { return int(doc_.paginas.size()) - 1; }
    bool paginaVacia() const { return y_ <= inicioCuerpo_ + Holgura && columna_ == 0; }

    void nuevaPagina(int registro, bool nuevoSegmento)
    {
        if (!doc_.paginas.empty())
            cierraPagina();
        doc_.paginas.emplace_back();
        if (nuevoSegmento || segmentos_.empty())
            ++segmento_;
        segmentos_.push_back(segmento_);
        y_ = arriba_;
        columna_ = 0;
        const Ambito todo{0, n_};
        if (doc_.paginas.size() == 1 && encInforme_.existe() && !oculta(encInforme_, registro)) {
            pinta(encInforme_, registro, p_.margenIzquierdo, y_, todo);
            y_ += encInforme_.s->alto;
        }
        if (encPagina_.existe() && !oculta(encPagina_, registro)) {
            pinta(encPagina_, registro, p_.margenIzquierdo, y_, todo);
            y_ += encPagina_.s->alto;
        }
        inicioCuerpo_ = y_;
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
        if (reinicia && !primerSegmentoLibre_) {
            segmentos_.back() = ++segmento_;
        }
        primerSegmentoLibre_ = false;
    }

    void cierraPagina()
    {
        cierraColumnas();
        if (piePagina_.existe() && !oculta(piePagina_, ultimo_))
            pinta(piePagina_, ultimo_, p_.margenIzquierdo, abajo_ - p_.piePagina.alto, {0, n_});
    }

    bool oculta(const SeccionLista &s, int registro) const
    {
        return s.oculto && evalua(*s.oculto, registro, s.s->linea).verdadero();
    }

    void cierraColumnas()
    {
        if (columna_ > 0) {
            columna_ = 0;
            y_ += p_.detalle.alto;
        }
    }

    void colocaPie(int g, int registro, const Ambito &a) { coloca(grupos_[size_t(g)].pie, registro, a); }

    void coloca(const SeccionLista &s, int registro, const Ambito &a)
    {
        if (!s.existe() || (s.s->alto <= 0 && s.elementos.empty()) || oculta(s, registro))
            return;
        cierraColumnas();
        const double alto = s.s->alto;
        if (s.s->alPie) {
            if (y_ > limite_ - alto + Holgura)
                nuevaPagina(registro, false);
            pinta(s, registro, p_.margenIzquierdo, limite_ - alto, a);
            y_ = limite_;
            return;
        }
        if (s.s->paginaNueva && !paginaVacia())
            nuevaPagina(registro, false);
        if (y_ + alto > limite_ + Holgura && !paginaVacia())
            nuevaPagina(registro, false);
        pinta(s, registro, p_.margenIzquierdo, y_, a);
        y_ += alto;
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
        if (columna_ == 0 && y_ + alto > limite_ + Holgura && !paginaVacia())
            nuevaPagina(registro, false);
        pinta(detalle_, registro, p_.margenIzquierdo + columna_ * p_.detalle.anchoColumna, y_, a);
        if (++columna_ == columnas) {
            columna_ = 0;
            y_ += alto;
        }
    }

    void pinta(const SeccionLista &s, int registro, double x0, double y0, const Ambito &a)
    {
        using C = ElementoPlantilla::Clase;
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
                if (e.especial == QLatin1String("fechaImpresion"))
                    texto(ui::FormateaFecha(torvex::Hoy()), el, caja);
                else if (e.especial == QLatin1String("numeroRegistro"))
                    texto(n_ > 0 ? QString::number(registro + 1) : QString(), el, caja);
                else
                    pendientes_.push_back({numeroPagina(), caja, &el});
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
        double suma = 0;
        int cuenta = 0;
        Valor extremo;
        for (int r = a.desde; r < a.hasta; ++r) {
            const Valor v = evalua(*el.origen, r, el.e->linea);
            if (v.nulo())
                continue;
            ++cuenta;
            suma += v.numero;
            if (extremo.nulo() || (fn == QLatin1String("minimo") && ComparaValores(v, extremo) < 0)
                || (fn == QLatin1String("maximo") && ComparaValores(v, extremo) > 0))
                extremo = v;
        }
        if (fn == QLatin1String("cuenta"))
            return Valor::Numero(cuenta);
        if (fn == QLatin1String("minimo") || fn == QLatin1String("maximo"))
            return extremo;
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
            double w = medidor_.ancho(f, txt);
            if (caja.width() > 0 && w > caja.width() + Holgura) {
                txt = medidor_.recorta(f, txt, caja.width());
                w = medidor_.ancho(f, txt);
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
        const double sube = medidor_.sube(f);
        const double alto = sube + medidor_.baja(f);
        if (el.e->ajusta && caja.width() > 0) {
            const QStringList lineas = medidor_.parte(f, t, caja.width());
            double base = caja.top() + sube;
            for (int i = 0; i < lineas.size(); ++i) {
                if (i > 0 && base + medidor_.baja(f) > caja.bottom() + Holgura)
                    break;
                linea(lineas[i], base);
                base += medidor_.interlinea(f);
            }
            return;
        }
        QString una = t;
        una.replace(u'\n', u' ');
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
            indice = imagenes_.value(h, -2);
            if (indice == -2) {
                const QImage img = QImage::fromData(datos);
                indice = -1;
                if (!img.isNull()) {
                    doc_.imagenes.push_back(img);
                    indice = int(doc_.imagenes.size()) - 1;
                }
                imagenes_.insert(h, indice);
            }
        }
        if (indice < 0)
            return;
        // The picture keeps its proportions inside its box.
        const QSizeF tam = QSizeF(doc_.imagenes[size_t(indice)].size()).scaled(caja.size(), Qt::KeepAspectRatio);
        Trazo t;
        t.clase = Trazo::Clase::Imagen;
        t.caja = QRectF(caja.topLeft(), tam);
        t.imagen = indice;
        pagina().trazos.push_back(t);
    }

    // Page numbers count within their group when the group says so.
    void numeraPaginas()
    {
        const int total = int(doc_.paginas.size());
        std::vector<int> numero(static_cast<size_t>(total)), cuantas(static_cast<size_t>(total));
        for (int i = 0; i < total;) {
            int j = i;
            while (j < total && segmentos_[size_t(j)] == segmentos_[size_t(i)])
                ++j;
            for (int k = i; k < j; ++k) {
                numero[size_t(k)] = k - i + 1;
                cuantas[size_t(k)] = j - i;
            }
            i = j;
        }
        for (const Pendiente &pe : pendientes_) {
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
            destino_ = &doc_.paginas[size_t(pe.pagina)];
            texto(t, *pe.el, pe.caja);
        }
        destino_ = nullptr;
    }

    const Plantilla &p_;
    const DatosInforme &d_;
    DocumentoInforme doc_;
    PaginaInforme *destino_ = nullptr; // page fields go back to their own page
    Medidor medidor_;
    SeccionLista encInforme_, encPagina_, detalle_, pieInforme_, piePagina_;
    std::vector<Grupo> grupos_;
    int n_ = 0;
    double arriba_ = 0, abajo_ = 0, limite_ = 0;
    double y_ = 0;
    double inicioCuerpo_ = 0;
    int columna_ = 0;
    int ultimo_ = 0;
    int segmento_ = -1;
    bool primerSegmentoLibre_ = true;
    std::vector<int> segmentos_;
    std::vector<Pendiente> pendientes_;
    QHash<QByteArray, int> imagenes_;
};

} // namespace

std::optional<DocumentoInforme> Maqueta(const Plantilla &p, const DatosInforme &datos, const QString &titulo,
                                        QString *error)
{
    try {
        Maquetador m(p, datos, titulo);
        return m.ejecuta();
    } catch (const FalloMaqueta &f) {
        if (error)
            *error = f.mensaje;
    }
    return std::nullopt;
}

} // namespace torvex::report
