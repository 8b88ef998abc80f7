/*
 * Turns the XML text of a report template into a Plantilla, or into one message with the line
 * where reading stopped. A single reader moves forward through the text: the root gives paper and
 * base style, then each child goes to the function that reads it to its end. Styles pass down from
 * report to section to element, a level changing just what its attributes name. A subreport is
 * read by the same body function into a template of its own, and its element keeps an index to it.
 * A fault at any depth is thrown, and DeTexto turns it into an empty result.
 */
#include "platform/report/Plantilla.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QXmlStreamReader>

namespace torvex::report {

namespace {

// Thrown by falla() and caught in DeTexto, so the nested read functions need no error returns. The
// message already carries the line number.
struct FalloPlantilla {
    QString mensaje;
};

// The methods that read an element share the reader's position: they expect it on the start tag
// and must leave it on the matching end tag. Otherwise the caller's readNextStartElement() loop
// would walk into the children or stop too early.
class Lector
{
public:
    explicit Lector(const QByteArray &xml) : x_(xml) {}

    Plantilla lee()
    {
        Plantilla p;
        if (!x_.readNextStartElement())
            falla(QStringLiteral("el fichero está vacío o no es XML"));
        if (x_.name() != QLatin1String("informe"))
            falla(QStringLiteral("se esperaba <informe> y hay <%1>").arg(x_.name()));
        const auto a = x_.attributes();
        p.nombre = a.value(QLatin1String("nombre")).toString();
        // Paper has to be known before the body is read, because a subreport found there copies
        // the sheet and the side margins from this template.
        leePapel(p, a);
        p.estilo = estilo(a, p.estilo);
        // The report is its own outer template, so the subreports of its sections land in its own
        // list.
        cuerpo(p, p);
        return p;
    }

private:
    // The children of <informe> or of <subinforme>; the subreports a section
    // holds go to the outer template.
    void cuerpo(Plantilla &p, Plantilla &raiz)
    {
        while (x_.readNextStartElement()) {
            const QStringView n = x_.name();
            if (n == QLatin1String("tablas"))
                leeTablas(p);
            else if (n == QLatin1String("enlace"))
                p.enlaces.push_back(enlace());
            else if (n == QLatin1String("formula")) {
                // Line and name are taken before readElementText(), which moves the reader to the
                // end tag, where the attributes are gone.
                FormulaPlantilla f;
                f.linea = linea();
                f.nombre = requerido(QStringLiteral("nombre"));
                f.texto = x_.readElementText();
                p.formulas.push_back(f);
            } else if (n == QLatin1String("seleccion"))
                p.seleccion = x_.readElementText();
            else if (n == QLatin1String("seleccionGrupos"))
                p.seleccionGrupos = x_.readElementText();
            else if (n == QLatin1String("orden")) {
                OrdenPlantilla o;
                o.campo = requerido(QStringLiteral("campo"));
                o.descendente = x_.attributes().value(QLatin1String("sentido")) == QLatin1String("descendente");
                p.orden.push_back(o);
                x_.skipCurrentElement();
            } else if (n == QLatin1String("grupo"))
                p.grupos.push_back(grupo(p.estilo, raiz));
            else if (n == QLatin1String("encabezadoInforme"))
                p.encabezadoInforme = seccion(p.estilo, raiz);
            else if (n == QLatin1String("encabezadoPagina"))
                p.encabezadoPagina = seccion(p.estilo, raiz);
            else if (n == QLatin1String("detalle"))
                p.detalle = seccion(p.estilo, raiz);
            else if (n == QLatin1String("pieInforme"))
                p.pieInforme = seccion(p.estilo, raiz);
            else if (n == QLatin1String("piePagina"))
                p.piePagina = seccion(p.estilo, raiz);
            else
                falla(QStringLiteral("elemento desconocido <%1>").arg(n));
        }
        // readNextStartElement() gives false both at the end of the parent and on broken XML, so
        // the loop cannot tell them apart. The inner loops for tables, groups and sections do not
        // test this themselves; the reader keeps its error and it comes out here.
        if (x_.hasError())
            falla(x_.errorString());
        // A subreport passes through here as well, so it needs tables of its own.
        if (p.tablas.empty())
            falla(QStringLiteral("la plantilla no tiene tablas"));
    }

    // <subinforme nombre="..." enlace="{Sub.campo}={Padre.campo}, ...">
    // holding a template's own children.
    int subinforme(Plantilla &raiz, const EstiloTexto &base)
    {
        if (enSubinforme_)
            falla(QStringLiteral("un subinforme no lleva otros subinformes"));
        SubinformePlantilla sub;
        sub.nombre = requerido(QStringLiteral("nombre"));
        for (const SubinformePlantilla &otro : raiz.subinformes)
            if (otro.nombre.compare(sub.nombre, Qt::CaseInsensitive) == 0)
                falla(QStringLiteral("el subinforme %1 está dos veces").arg(sub.nombre));
        const QString enlace = x_.attributes().value(QLatin1String("enlace")).toString();
        // enlace="{L.num}={F.num}, {L.serie}={F.serie}" gives camposSub {L.num}, {L.serie} and
        // camposPadre {F.num}, {F.serie}, paired by position. Without the attribute the loop does
        // nothing and the subreport stays unlinked. A formula with an equals sign of its own
        // splits into three parts and is refused.
        for (const QString &par : enlace.split(u',', Qt::SkipEmptyParts)) {
            const QStringList lados = par.split(u'=');
            if (lados.size() != 2 || lados[0].trimmed().isEmpty() || lados[1].trimmed().isEmpty())
                falla(QStringLiteral("el enlace de un subinforme se escribe {sub.campo}={informe.campo}, separados por comas"));
            sub.camposSub << lados[0].trimmed();
            sub.camposPadre << lados[1].trimmed();
        }
        auto p = std::make_shared<Plantilla>();
        p->nombre = sub.nombre;
        p->papel = raiz.papel;
        p->margenIzquierdo = raiz.margenIzquierdo;
        p->margenDerecho = raiz.margenDerecho;
        // The attributes must be read before cuerpo() moves the reader on. The style starts from
        // that of the section holding the subreport, not from the report's.
        p->estilo = estilo(x_.attributes(), base);
        enSubinforme_ = true;
        cuerpo(*p, *p);
        enSubinforme_ = false;
        sub.plantilla = p;
        // Added once its body has been read in full. The index returned is its place in the list,
        // and as this reader does nothing but append, earlier indexes stay right.
        raiz.subinformes.push_back(sub);
        return int(raiz.subinformes.size()) - 1;
    }

    // True while a subreport's body is read. Its sections go through seccion() like any others and
    // could meet a further subreport, which this flag turns down. A fault leaves it set, but
    // DeTexto makes a new Lector for each text.
    bool enSubinforme_ = false;

    // The noreturn mark matters to callers: si() ends in a call to this with no value to return
    // after it.
    [[noreturn]] void falla(const QString &m) const
    {
        throw FalloPlantilla{QStringLiteral("línea %1: %2").arg(x_.lineNumber()).arg(m)};
    }

    // The reader's line at this moment, so it has to be asked for before the children are read;
    // afterwards it would point at the end of the element.
    int linea() const { return int(x_.lineNumber()); }

    // An attribute that is present but empty counts as missing. It works just while the reader
    // stands on the start tag.
    QString requerido(const QString &atributo)
    {
        const QString v = x_.attributes().value(atributo).toString();
        if (v.isEmpty())
            falla(QStringLiteral("<%1> necesita el atributo %2").arg(x_.name(), atributo));
        return v;
    }

    // An absent or empty attribute gives the default. Text is read with a decimal point whatever
    // the user's locale, so "12.5" is taken and "12,5" is refused.
    double numero(const QXmlStreamAttributes &a, const char *nombre, double porDefecto) const
    {
        const QStringView v = a.value(QLatin1String(nombre));
        if (v.isEmpty())
            return porDefecto;
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (!ok || d < -10000 || d > 10000)
            falla(QStringLiteral("el atributo %1 no es una medida: \"%2\"").arg(QLatin1String(nombre), v));
        return d;
    }

    // Absent or empty gives the default, which lets estilo() hand in the inherited value. An
    // unknown word stops the reading instead of counting as no.
    bool si(const QXmlStreamAttributes &a, const char *nombre, bool porDefecto = false) const
    {
        const QStringView v = a.value(QLatin1String(nombre));
        if (v.isEmpty())
            return porDefecto;
        if (v == QLatin1String("si") || v == QLatin1String("sí"))
            return true;
        if (v == QLatin1String("no"))
            return false;
        falla(QStringLiteral("el atributo %1 vale \"si\" o \"no\", no \"%2\"").arg(QLatin1String(nombre), v));
    }

    // The default is returned untested, so elemento() can pass an invalid QColor to mean no fill.
    // A colour that is written must be one QColor::fromString knows, such as "#ff0000".
    QColor color(const QXmlStreamAttributes &a, const char *nombre, const QColor &porDefecto) const
    {
        const QStringView v = a.value(QLatin1String(nombre));
        if (v.isEmpty())
            return porDefecto;
        const QColor c = QColor::fromString(v);
        if (!c.isValid())
            falla(QStringLiteral("el color \"%1\" no es válido").arg(v));
        return c;
    }

    void leePapel(Plantilla &p, const QXmlStreamAttributes &a)
    {
        const QStringView papel = a.value(QLatin1String("papel"));
        if (papel.isEmpty() || papel == QLatin1String("A4"))
            p.papel = QSizeF(210, 297);
        else if (papel == QLatin1String("A5"))
            p.papel = QSizeF(148, 210);
        else if (papel == QLatin1String("Carta"))
            p.papel = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
        else
            falla(QStringLiteral("papel desconocido \"%1\"").arg(papel));
        // The named size is the base, and ancho or alto replace one side of it before the sheet is
        // turned. papel="A5" alto="200" orientacion="horizontal" goes from 148 x 210 to 148 x 200
        // and ends as 200 x 148. Another word in orientacion leaves the sheet unturned without a
        // message.
        p.papel = QSizeF(numero(a, "ancho", p.papel.width()), numero(a, "alto", p.papel.height()));
        if (a.value(QLatin1String("orientacion")) == QLatin1String("horizontal"))
            p.papel.transpose();
        // The order is top, right, bottom, left: "10 15 20 25" puts 25 on the left. Without the
        // attribute the margins keep the defaults of the struct.
        const QStringList m = a.value(QLatin1String("margenes")).toString().split(u' ', Qt::SkipEmptyParts);
        if (!m.isEmpty()) {
            if (m.size() != 4)
                falla(QStringLiteral("los márgenes son cuatro medidas: arriba, derecho, abajo e izquierdo"));
            double v[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                v[i] = m[i].toDouble(&ok);
                if (!ok || v[i] < 0)
                    falla(QStringLiteral("margen no válido \"%1\"").arg(m[i]));
            }
            p.margenArriba = v[0];
            p.margenDerecho = v[1];
            p.margenAbajo = v[2];
            p.margenIzquierdo = v[3];
        }
        // Tested after the turn, when width and height are final. The margins must add up to less
        // than the side: on an upright A4, 150 above and 147 below make 297 and are refused.
        if (p.papel.width() <= 0 || p.papel.height() <= 0
            || p.margenArriba + p.margenAbajo >= p.papel.height()
            || p.margenIzquierdo + p.margenDerecho >= p.papel.width())
            falla(QStringLiteral("los márgenes no dejan sitio en el papel"));
    }

    // The inherited style comes in by value and goes out with the written attributes laid over it.
    // In a section with negrita="si", an element with negrita="no" prints plain and one that says
    // nothing prints bold.
    EstiloTexto estilo(const QXmlStreamAttributes &a, EstiloTexto e) const
    {
        if (a.hasAttribute(QLatin1String("fuente")))
            e.familia = a.value(QLatin1String("fuente")).toString();
        e.tamano = numero(a, "tamano", e.tamano);
        if (e.tamano <= 0 || e.tamano > 200)
            falla(QStringLiteral("tamaño de letra no válido"));
        e.negrita = si(a, "negrita", e.negrita);
        e.cursiva = si(a, "cursiva", e.cursiva);
        e.color = color(a, "color", e.color);
        const QStringView al = a.value(QLatin1String("alineacion"));
        if (al == QLatin1String("derecha"))
            e.alineacion = Alineacion::Derecha;
        else if (al == QLatin1String("centro"))
            e.alineacion = Alineacion::Centro;
        else if (al == QLatin1String("izquierda"))
            e.alineacion = Alineacion::Izquierda;
        else if (!al.isEmpty())
            falla(QStringLiteral("alineación desconocida \"%1\"").arg(al));
        return e;
    }

    // A second tablas element adds to the same list, but its principal replaces the earlier one,
    // even when it is empty.
    void leeTablas(Plantilla &p)
    {
        p.principal = x_.attributes().value(QLatin1String("principal")).toString();
        while (x_.readNextStartElement()) {
            if (x_.name() != QLatin1String("tabla"))
                falla(QStringLiteral("se esperaba <tabla> y hay <%1>").arg(x_.name()));
            TablaPlantilla t;
            t.nombre = requerido(QStringLiteral("nombre"));
            t.alias = x_.attributes().value(QLatin1String("alias")).toString();
            if (t.alias.isEmpty())
                t.alias = t.nombre;
            t.fichero = x_.attributes().value(QLatin1String("fichero")).toString();
            t.enPrograma = x_.attributes().value(QLatin1String("carpeta")) == QLatin1String("programa");
            // Formulas name a table by its alias, so two equal ones, ignoring case, could not be
            // told apart. The same table may be listed twice under different aliases.
            for (const TablaPlantilla &otra : p.tablas)
                if (otra.alias.compare(t.alias, Qt::CaseInsensitive) == 0)
                    falla(QStringLiteral("la tabla %1 está dos veces").arg(t.alias));
            p.tablas.push_back(t);
            x_.skipCurrentElement();
        }
    }

    EnlacePlantilla enlace()
    {
        EnlacePlantilla e;
        e.de = requerido(QStringLiteral("de"));
        e.a = requerido(QStringLiteral("a"));
        const QStringList pares = requerido(QStringLiteral("campos")).split(u',', Qt::SkipEmptyParts);
        // campos="cliente=codigo, serie=serie" gives camposDe cliente, serie and camposA codigo,
        // serie. Both lists grow together, so the same position in each makes a pair.
        for (const QString &par : pares) {
            const QStringList lados = par.split(u'=');
            if (lados.size() != 2 || lados[0].trimmed().isEmpty() || lados[1].trimmed().isEmpty())
                falla(QStringLiteral("los campos de un enlace se escriben campo=campo, separados por comas"));
            e.camposDe << lados[0].trimmed();
            e.camposA << lados[1].trimmed();
        }
        // campos="," gets past requerido() but leaves no pair, since empty parts are dropped.
        if (e.camposDe.isEmpty())
            falla(QStringLiteral("el enlace no tiene campos"));
        x_.skipCurrentElement();
        return e;
    }

    GrupoPlantilla grupo(const EstiloTexto &base, Plantilla &raiz)
    {
        GrupoPlantilla g;
        g.linea = linea();
        g.campo = requerido(QStringLiteral("campo"));
        const auto a = x_.attributes();
        g.reiniciaPaginas = si(a, "reiniciaPaginas");
        const bool paginaNueva = si(a, "paginaNueva");
        while (x_.readNextStartElement()) {
            if (x_.name() == QLatin1String("encabezado"))
                g.encabezado = seccion(base, raiz);
            else if (x_.name() == QLatin1String("pie"))
                g.pie = seccion(base, raiz);
            else
                falla(QStringLiteral("un grupo tiene <encabezado> y <pie>, no <%1>").arg(x_.name()));
        }
        // This waits until after the loop because seccion() returns a whole new header that would
        // overwrite it. The header exists even if the template writes none, so a group with
        // paginaNueva="si" still has a place to carry the page break; the group or its header can
        // ask for it.
        g.encabezado.existe = true;
        g.encabezado.paginaNueva = g.encabezado.paginaNueva || paginaNueva;
        return g;
    }

    SeccionPlantilla seccion(const EstiloTexto &base, Plantilla &raiz)
    {
        SeccionPlantilla s;
        s.existe = true;
        s.linea = linea();
        const auto a = x_.attributes();
        s.alto = numero(a, "alto", 0);
        if (s.alto < 0)
            falla(QStringLiteral("una sección no tiene alto negativo"));
        s.alPie = si(a, "alPie");
        s.paginaNueva = si(a, "paginaNueva");
        s.oculto = a.value(QLatin1String("oculto")).toString();
        // The fraction is cut off before the range is tested: "2.9" gives 2 columns, while "0.9"
        // becomes 0 and is refused.
        s.columnas = int(numero(a, "columnas", 1));
        if (s.columnas < 1 || s.columnas > 20)
            falla(QStringLiteral("columnas va de 1 a 20"));
        s.anchoColumna = numero(a, "anchoColumna", 0);
        const EstiloTexto estiloSeccion = estilo(a, base);
        while (x_.readNextStartElement()) {
            // Handled here because elemento() does not receive the outer template that stores the
            // subreport. Line and x are taken first, since subinforme() reads on to the closing
            // tag; for the same reason nothing is skipped afterwards.
            if (x_.name() == QLatin1String("subinforme")) {
                ElementoPlantilla e;
                e.clase = ElementoPlantilla::Clase::Subinforme;
                e.linea = linea();
                e.x = numero(x_.attributes(), "x", 0);
                e.subinforme = subinforme(raiz, estiloSeccion);
                s.elementos.push_back(e);
                continue;
            }
            s.elementos.push_back(elemento(estiloSeccion));
        }
        return s;
    }

    ElementoPlantilla elemento(const EstiloTexto &base)
    {
        using C = ElementoPlantilla::Clase;
        ElementoPlantilla e;
        e.linea = linea();
        const QStringView n = x_.name();
        const auto a = x_.attributes();
        if (n == QLatin1String("texto"))
            e.clase = C::Texto;
        else if (n == QLatin1String("campo"))
            e.clase = C::Campo;
        else if (n == QLatin1String("especial"))
            e.clase = C::Especial;
        else if (n == QLatin1String("linea"))
            e.clase = C::Linea;
        else if (n == QLatin1String("caja"))
            e.clase = C::Caja;
        else if (n == QLatin1String("imagen"))
            e.clase = C::Imagen;
        else if (n == QLatin1String("total"))
            e.clase = C::Total;
        else
            falla(QStringLiteral("elemento desconocido <%1>").arg(n));
        e.x = numero(a, "x", 0);
        e.y = numero(a, "y", 0);
        e.ancho = numero(a, "ancho", 0);
        e.alto = numero(a, "alto", 0);
        // The end falls back to the start, so x="10" y="5" x2="60" is a level line from (10, 5) to
        // (60, 5).
        e.x2 = numero(a, "x2", e.x);
        e.y2 = numero(a, "y2", e.y);
        e.formato = a.value(QLatin1String("formato")).toString();
        e.oculto = a.value(QLatin1String("oculto")).toString();
        e.grosor = numero(a, "grosor", e.grosor);
        e.relleno = color(a, "relleno", QColor());
        e.borde = si(a, "borde", true);
        e.ajusta = si(a, "ajusta");
        e.estilo = estilo(a, base);
        // The attributes above are read alike for the classes handled here; this adds what one
        // class alone needs and refuses an element that lacks it.
        switch (e.clase) {
        case C::Campo:
            e.origen = requerido(QStringLiteral("origen"));
            break;
        case C::Total:
            e.origen = requerido(QStringLiteral("origen"));
            e.funcion = a.value(QLatin1String("funcion")).toString();
            if (e.funcion.isEmpty())
                e.funcion = QStringLiteral("suma");
            if (!QStringList{"suma", "cuenta", "minimo", "maximo", "media"}.contains(e.funcion))
                falla(QStringLiteral("función de total desconocida \"%1\"").arg(e.funcion));
            break;
        case C::Especial:
            e.especial = requerido(QStringLiteral("tipo"));
            if (!QStringList{"numeroPagina", "totalPaginas", "paginaDeTotal", "fechaImpresion", "numeroRegistro"}
                     .contains(e.especial))
                falla(QStringLiteral("campo especial desconocido \"%1\"").arg(e.especial));
            break;
        case C::Imagen:
            e.origen = a.value(QLatin1String("origen")).toString();
            e.fichero = a.value(QLatin1String("fichero")).toString();
            // The two tests are equal when both attributes are given or both are missing, and
            // either case is a fault.
            if (e.origen.isEmpty() == e.fichero.isEmpty())
                falla(QStringLiteral("una imagen lleva origen (un campo) o fichero, uno de los dos"));
            break;
        default:
            break;
        }
        // The attributes were copied into a variable beforehand, so the reader may now leave the
        // start tag. A child element inside a text makes readElementText() raise an error, which
        // the test below reports.
        if (e.clase == C::Texto)
            e.texto = x_.readElementText();
        else
            x_.skipCurrentElement();
        if (x_.hasError())
            falla(x_.errorString());
        return e;
    }

    QXmlStreamReader x_;
};

} // namespace

// The fault ends here: the caller gets an empty optional and, if it passed a pointer, the message.
// On success error is left as it was.
std::optional<Plantilla> Plantilla::DeTexto(const QByteArray &xml, QString *error)
{
    try {
        Lector l(xml);
        return l.lee();
    } catch (const FalloPlantilla &f) {
        if (error)
            *error = f.mensaje;
    }
    return std::nullopt;
}

std::optional<Plantilla> Plantilla::Lee(const QString &ruta, QString *error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    auto p = DeTexto(f.readAll(), error);
    // Text read through DeTexto alone has no folder, so carpeta is filled in here, where the path
    // is known.
    if (p)
        p->carpeta = QFileInfo(ruta).absolutePath();
    return p;
}

} // namespace torvex::report
