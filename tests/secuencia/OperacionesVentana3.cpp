// The document window's header as the office meets it when it types what
// the numbering does not expect: a sales invoice dated before the latest of
// its series (the window asks, naming that invoice; Sí stores it so, No
// keeps the typing on screen for the day to be mended), and a customer
// searched by name whose search ends with no one chosen (given up at the
// question of the name or on the walk, every card answered No, or a name
// past every card), the code then typed. And a stored invoice deleted from
// the side bar, its question answered either way.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "data/empresa/Contadores.h"
#include "documents/VentanaDePrueba.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "platform/core/Sesion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Tecleadas.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

const QString kFormato = QStringLiteral("dd/MM/yyyy");

QString describe(const DocumentoGuardado &d)
{
    QStringList v;
    for (const LineaGuardada &l : d.lineas)
        v << QStringLiteral("%1 × %2").arg(QString::number(l.cantidad), l.articulo);
    return v.join(QStringLiteral(", "));
}

// What the window shows of the typing: customer, date, each row's units and article.
QString loMostrado(documents::IMFAC *w, size_t filas)
{
    QStringList v{w->cText72->text().trimmed(), w->cMaskedEdit1->text().trimmed()};
    for (int f = 1; f <= int(filas); ++f)
        v << QStringLiteral("%1 × %2").arg(w->CUERPOFA->TextMatrix(f, C::Cantidad).trimmed(),
                                          w->CUERPOFA->TextMatrix(f, C::Articulo).trimmed());
    return v.join(QStringLiteral(" | "));
}

QString loTecleado(const QString &cliente, const QDate &fecha, const std::vector<Tecleada> &lineas)
{
    QStringList v{cliente, fecha.toString(kFormato)};
    for (const Tecleada &l : lineas)
        v << QStringLiteral("%1 × %2").arg(QString::number(l.cantidad), l.articulo);
    return v.join(QStringLiteral(" | "));
}

std::vector<Tecleada> lineasAlAzar(Contexto &c)
{
    std::vector<Tecleada> lineas;
    const int n = c.Entre(QStringLiteral("líneas"), 1, 2);
    for (int i = 0; i < n; ++i)
        lineas.push_back({c.Uno(QStringLiteral("artículo"), Maestros::Articulos()), c.Entre(QStringLiteral("cantidad"), 1, 9)});
    return lineas;
}

void tecleaCliente(documents::IMFAC *w, const QString &cliente)
{
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(cliente);
    test::pulsa(Qt::Key_Return);
}

void tecleaFecha(documents::IMFAC *w, const QDate &fecha)
{
    w->cMaskedEdit1->setFocus();
    w->cMaskedEdit1->selectAll();
    test::teclea(fecha.toString(kFormato));
    test::pulsa(Qt::Key_Tab);
}

void tecleaLineas(Contexto &c, documents::IMFAC *w, const QString &cliente, const std::vector<Tecleada> &lineas)
{
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int fila = int(i) + 1;
        test::escribeCelda(*w, fila, C::Articulo, lineas[i].articulo);
        test::escribeCelda(*w, fila, C::Cantidad, QString::number(lineas[i].cantidad));
        c.Lee(QStringLiteral("Precio de línea"), cliente + u'|' + lineas[i].articulo, {w->CUERPOFA->TextMatrix(fila, C::Precio)});
    }
}

// Grabar in the side bar; true when the window holds the document stored.
bool grabaConLaBarra(Contexto &c, documents::IMFAC *w)
{
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->SSListBar1->ClickItem(w->SSListBar1->FindItem(QStringLiteral("GRABAR")));
    return w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
}

const QString kOrden = QStringLiteral("los números de una serie siguen el orden de sus fechas");

// The boxes of that question seen from `desde` on.
QStringList preguntasDeOrden(const Contexto &c, qsizetype desde)
{
    QStringList v;
    for (qsizetype i = desde; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(kOrden))
            v << c.usuario.Vistos()[i];
    return v;
}

bool esDeLaSerie(const DocumentoGuardado &d)
{
    return d.tipo == QLatin1String("FACT") && d.serie == SerieDe(QStringLiteral("FACT"));
}

double mayorNumero(const Libro &l)
{
    double n = 0;
    for (const DocumentoGuardado &d : l.documentos)
        if (esDeLaSerie(d))
            n = std::max(n, d.numero);
    return n;
}

// The invoice the window just saved, its window closed: noted as saved,
// with no payment method typed over its customer's. Its number.
double anotaGrabada(Contexto &c, documents::IMFAC *w)
{
    const double numero = w->cText61->text().toDouble();
    Escritorio::Cierra(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString serie = SerieDe(QStringLiteral("FACT"));
    DocumentoGrabado(c, QStringLiteral("FACT"), serie, numero);
    FormasTecleadas().erase(ClaveDeRegistro{EjercicioAbierto(), QStringLiteral("FACT"), serie, numero});
    c.Cuenta(QStringLiteral("grabada con el nº %1").arg(QString::number(qint64(numero))));
    return numero;
}

// A sales invoice dated days before the latest invoice of its series. The
// window must ask once, naming the invoice of the latest date after it (the
// highest number of that day): answered Sí it is stored on the day typed,
// under the next number; answered No nothing is stored and the window keeps
// customer, date and lines as typed, and the series' latest day typed over
// the date stores it without asking again.
Resultado fechaAnterior(Contexto &c)
{
    if (c.dia.year() != sesion().EjercicioActivo.trimmed().toInt())
        return Resultado::Nada;
    const Libro antes = LeeLibro();
    // The invoice the question must name: the latest date, its highest number.
    const DocumentoGuardado *ultima = nullptr;
    for (const DocumentoGuardado &d : antes.documentos)
        if (esDeLaSerie(d) && d.fecha.isValid() &&
            (!ultima || d.fecha > ultima->fecha || (d.fecha == ultima->fecha && d.numero > ultima->numero)))
            ultima = &d;
    if (!ultima || ultima->fecha.year() != c.dia.year() || ultima->fecha.dayOfYear() < 2)
        return Resultado::Nada;
    const QDate tope = ultima->fecha;
    const double nombrada = ultima->numero;
    const QDate fecha = tope.addDays(-c.Entre(QStringLiteral("días antes"), 1, std::min(40, tope.dayOfYear() - 1)));
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    const std::vector<Tecleada> lineas = lineasAlAzar(c);
    const bool acepta = c.Uno(QStringLiteral("respuesta"), {QStringLiteral("Sí"), QStringLiteral("No")}) == QStringLiteral("Sí");
    c.DebeHacerse(QStringLiteral("una factura de %1 de su ejercicio, con fecha anterior a la última").arg(cliente));

    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    c.Camino(acepta ? QStringLiteral("factura con fecha anterior a la última de su serie, grabada así")
                    : QStringLiteral("factura con fecha anterior a la última de su serie, corregida"));
    c.Cuenta(QStringLiteral("factura de %1 con fecha %2 (la última de la serie, la %3, es del %4): %5; respuesta %6")
                 .arg(cliente, fecha.toString(kFormato), QString::number(qint64(nombrada)), tope.toString(kFormato),
                      describe(lineas), acepta ? QStringLiteral("Sí") : QStringLiteral("No")));
    tecleaCliente(w, cliente);
    tecleaFecha(w, fecha);
    tecleaLineas(c, w, cliente, lineas);

    const QString debida = QStringLiteral("La factura %1 de la serie %2 tiene fecha %3, posterior a la de ésta, %4")
                               .arg(QString::number(qint64(nombrada)), SerieDe(QStringLiteral("FACT")),
                                    tope.toString(kFormato), fecha.toString(kFormato));
    c.usuario.Responde(kOrden, acepta ? ui::vbYes : ui::vbNo);
    qsizetype vistos = c.usuario.Vistos().size();
    bool grabada = grabaConLaBarra(c, w);
    const QStringList dichas = preguntasDeOrden(c, vistos);
    if (dichas.size() != 1 || !dichas.first().contains(debida))
        c.Falla(QStringLiteral("orden-de-fechas"),
                QStringLiteral("La factura de %1 con fecha %2 pregunta al grabarla %3; debe preguntar una vez: «%4»")
                    .arg(cliente, fecha.toString(kFormato),
                         dichas.isEmpty() ? QStringLiteral("nada") : dichas.join(QStringLiteral(" / ")), debida));
    QDate guardadaCon = fecha;
    if (!acepta) {
        const bool nada = mayorNumero(LeeLibro()) == mayorNumero(antes);
        if (grabada || !nada || loMostrado(w, lineas.size()) != loTecleado(cliente, fecha, lineas))
            c.Falla(QStringLiteral("orden-de-fechas"),
                    QStringLiteral("Respondido No a la fecha %1: %2, y la ventana muestra %3 (se tecleó %4)")
                        .arg(fecha.toString(kFormato), nada ? QStringLiteral("no se graba") : QStringLiteral("se graba"),
                             loMostrado(w, lineas.size()), loTecleado(cliente, fecha, lineas)));
        if (grabada || !nada) {
            Escritorio::Cierra(w);
            return Resultado::Rechazado;
        }
        c.Cuenta(QStringLiteral("la fecha corregida al %1").arg(tope.toString(kFormato)));
        tecleaFecha(w, tope);
        vistos = c.usuario.Vistos().size();
        grabada = grabaConLaBarra(c, w);
        const QStringList otra = preguntasDeOrden(c, vistos);
        if (!otra.isEmpty())
            c.Falla(QStringLiteral("orden-de-fechas"),
                    QStringLiteral("La factura con la fecha corregida al %1, el día de la última, pregunta aún: %2")
                        .arg(tope.toString(kFormato), otra.join(QStringLiteral(" / "))));
        guardadaCon = tope;
    }
    if (!grabada) {
        c.Cuenta(QStringLiteral("no se graba"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const double numero = anotaGrabada(c, w);

    const Libro despues = LeeLibro();
    const DocumentoGuardado *d = despues.Busca(QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero);
    QStringList mal;
    if (numero <= mayorNumero(antes))
        mal << QStringLiteral("toma el nº %1, no uno tras el %2").arg(QString::number(qint64(numero)),
                                                                      QString::number(qint64(mayorNumero(antes))));
    if (!d) {
        mal << QStringLiteral("no está guardada");
    } else {
        if (d->fecha != guardadaCon)
            mal << QStringLiteral("tiene fecha %1, no %2").arg(d->fecha.toString(kFormato), guardadaCon.toString(kFormato));
        if (d->tercero != cliente)
            mal << QStringLiteral("es de %1, no de %2").arg(d->tercero, cliente);
        if (describe(*d) != describe(lineas))
            mal << QStringLiteral("guarda %1, no %2").arg(describe(*d), describe(lineas));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("orden-de-fechas"),
                QStringLiteral("La factura %1 grabada con fecha %2 %3")
                    .arg(QString::number(qint64(numero)), guardadaCon.toString(kFormato), mal.join(QStringLiteral(", "))));
    return Resultado::Hecho;
}

// The customers' names as the company's creation gives them: the office's
// six and the till's counter sales.
const std::pair<const char *, const char *> kNombres[] = {
    {"0000000042", "Ferretería Sol"}, {"0000000043", "Pinturas Mar"},   {"0000000044", "Bazar Luna"},
    {"0000000045", "Droguería Río"},  {"0000000046", "Asesoría Vidal"}, {"0000000047", "Papelería Sauce"},
    {"0000000001", "Ventas de Contado"},
};

// The names the walk offers, in their order, from the first not before the text.
QStringList recorrido(const QString &tecleado)
{
    QStringList v;
    for (const auto &[codigo, nombre] : kNombres)
        if (QString::fromUtf8(nombre).compare(tecleado, Qt::CaseInsensitive) >= 0)
            v << QString::fromUtf8(nombre);
    std::sort(v.begin(), v.end());
    return v;
}

// Escape in the empty code box of a new sales invoice, and a search by name
// that chooses no one: the name's question given up (Cancelar), the walk
// given up at a card, every card answered No to the end of the file, or a
// name after every card's. The walk must offer the cards from the text on,
// in the order of their names, and say how it ended; the code box stays
// empty, nothing is read. The customer's code then typed and the invoice
// saved: it is that customer's, with the lines typed.
Resultado busquedaSinElegir(Contexto &c)
{
    static const QStringList finales{QStringLiteral("Cancelar en el nombre"), QStringLiteral("Cancelar en una ficha"),
                                     QStringLiteral("No a todas"), QStringLiteral("nombre tras todas")};
    const QString final = c.Uno(QStringLiteral("final de la búsqueda"), finales);
    QString tecleado;
    QString cancelada; // the card the walk is given up at
    if (final == QLatin1String("nombre tras todas")) {
        tecleado = c.Uno(QStringLiteral("nombre"), {QStringLiteral("Zapatería"), QStringLiteral("zz"), QStringLiteral("Vidrios")});
    } else if (final != QLatin1String("Cancelar en el nombre")) {
        QStringList nombres;
        for (const auto &[codigo, nombre] : kNombres)
            nombres << QString::fromUtf8(nombre);
        const QString desde = c.Uno(QStringLiteral("nombre buscado"), nombres);
        tecleado = desde.left(c.Entre(QStringLiteral("letras del nombre"), 1, 4));
        const QStringList camino = recorrido(tecleado);
        if (final == QLatin1String("Cancelar en una ficha"))
            cancelada = c.Uno(QStringLiteral("ficha cancelada"), camino);
    }
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    const std::vector<Tecleada> lineas = lineasAlAzar(c);
    if (c.dia.year() == sesion().EjercicioActivo.trimmed().toInt())
        c.DebeHacerse(QStringLiteral("una factura de %1, tecleado tras buscarlo por su nombre").arg(cliente));

    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    c.Camino(QStringLiteral("búsqueda de cliente por nombre sin elegir"));
    c.Cuenta(QStringLiteral("búsqueda por «%1»: %2%3")
                 .arg(tecleado, final, cancelada.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cancelada)));
    const QString fin = QStringLiteral(" el cliente buscado?");
    QStringList esperadas;
    if (final == QLatin1String("Cancelar en el nombre")) {
        // What the question gets is empty: the box's Cancel.
        c.usuario.Escribe(QString());
    } else {
        c.usuario.Escribe(tecleado);
        for (const QString &n : recorrido(tecleado)) {
            const bool aqui = n == cancelada;
            esperadas << QStringLiteral("¿Es %1%2» → %3").arg(n, fin, aqui ? QStringLiteral("Cancelar") : QStringLiteral("No"));
            if (aqui) {
                c.usuario.Responde(QStringLiteral("¿Es ") + n + fin, ui::vbCancel);
                break;
            }
            c.usuario.Responde(QStringLiteral("¿Es ") + n + fin, ui::vbNo);
        }
    }
    const qsizetype antes = c.usuario.Vistos().size();
    w->cText72->setFocus();
    w->cText72->clear();
    test::pulsa(Qt::Key_Escape);
    const QStringList vistos = c.usuario.Vistos().mid(antes);
    QStringList preguntas;
    for (const QString &v : vistos)
        if (v.contains(fin))
            preguntas << v.mid(1);
    // How the walk must end: nothing said when given up; the end of the file
    // when every card was passed; no card at all past the last name.
    const QString dicho = final == QLatin1String("No a todas")         ? QStringLiteral("Se ha llegado al final de fichero")
                          : final == QLatin1String("nombre tras todas") ? QStringLiteral("No existen registros derivados")
                                                                        : QString();
    const bool pidioNombre = !vistos.isEmpty() && vistos.first().contains(QStringLiteral("Introduzca el nombre del cliente"));
    const bool finDicho = std::any_of(vistos.begin(), vistos.end(), [&](const QString &v) {
        return v.contains(QStringLiteral("Se ha llegado al final de fichero")) ||
               v.contains(QStringLiteral("No existen registros derivados"));
    });
    const bool finBien = dicho.isEmpty() ? !finDicho
                                         : std::any_of(vistos.begin(), vistos.end(), [&](const QString &v) { return v.contains(dicho); });
    if (!pidioNombre || preguntas != esperadas || !finBien || !w->cText72->text().trimmed().isEmpty() ||
        !w->cText73->text().trimmed().isEmpty())
        c.Falla(QStringLiteral("busqueda-sin-elegir"),
                QStringLiteral("Buscado «%1» (%2): %3; la caja del cliente queda «%4» y su nombre «%5»; debía preguntar %6%7")
                    .arg(tecleado, final, vistos.isEmpty() ? QStringLiteral("no se dice nada") : vistos.join(QStringLiteral(" / ")),
                         w->cText72->text().trimmed(), w->cText73->text().trimmed(),
                         esperadas.isEmpty() ? QStringLiteral("solo el nombre") : esperadas.join(QStringLiteral(" / ")),
                         dicho.isEmpty() ? QString() : QStringLiteral(" y decir «%1»").arg(dicho)));
    if (!w->cText72->text().trimmed().isEmpty()) {
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }

    c.Cuenta(QStringLiteral("luego el cliente %1 tecleado: %2").arg(cliente, describe(lineas)));
    tecleaCliente(w, cliente);
    tecleaLineas(c, w, cliente, lineas);
    if (!grabaConLaBarra(c, w)) {
        c.Cuenta(QStringLiteral("no se graba"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const double numero = anotaGrabada(c, w);
    const Libro despues = LeeLibro();
    const DocumentoGuardado *d = despues.Busca(QStringLiteral("FACT"), SerieDe(QStringLiteral("FACT")), numero);
    if (!d || d->tercero != cliente || describe(*d) != describe(lineas))
        c.Falla(QStringLiteral("busqueda-sin-elegir"),
                QStringLiteral("Tras la búsqueda sin elegir, la factura %1 tecleada para %2 (%3) guarda %4")
                    .arg(QString::number(qint64(numero)), cliente, describe(lineas),
                         d ? QStringLiteral("%1: %2").arg(d->tercero, describe(*d)) : QStringLiteral("nada")));
    return Resultado::Hecho;
}

QString retrato(const DocumentoGuardado &d)
{
    return QStringLiteral("%1, %2, %3, total %4").arg(d.tercero, d.fechaTexto, describe(d), QString::number(d.total, 'f', 2));
}

// A stored sales invoice of the office's own lines loaded by its number and
// deleted with the side bar's Borrar. The question names it, and says when
// it is the last number its series handed out (the next one is then the
// one after: numbers are not given back); answered No the invoice stays,
// shown and stored as it was, its receipts where they were; answered Sí it
// is gone.
Resultado borradaConLaBarra(Contexto &c)
{
    const Libro libro = LeeLibro();
    std::vector<double> hay;
    for (const DocumentoGuardado &d : libro.documentos)
        if (esDeLaSerie(d) && !d.lineas.empty() && !d.periodica && !d.importada &&
            std::none_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) { return l.docuViene != 0 || l.viene; }))
            hay.push_back(d.numero);
    if (hay.empty())
        return Resultado::Nada;
    std::sort(hay.begin(), hay.end());
    const double numero = c.Uno(QStringLiteral("número"), hay);
    const bool borra = c.Uno(QStringLiteral("respuesta"), {QStringLiteral("Sí"), QStringLiteral("No")}) == QStringLiteral("Sí");
    const QString serie = SerieDe(QStringLiteral("FACT"));
    const DocumentoGuardado antes = *libro.Busca(QStringLiteral("FACT"), serie, numero);
    // The last number the series handed out, by the check's record and the book.
    const auto usado = NumerosUsados().find({EjercicioAbierto(), data::CampoContador(QStringLiteral("FACT")), serie});
    const double ultimo = std::max(usado == NumerosUsados().end() ? 0.0 : usado->second, mayorNumero(libro));
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    c.Camino(QStringLiteral("factura borrada con la barra lateral"));
    c.Cuenta(QStringLiteral("%1 (%2), Borrar en la barra: %3")
                 .arg(antes.Nombre(), retrato(antes), borra ? QStringLiteral("Sí") : QStringLiteral("No")));
    if (!Escritorio::Carga(w, numero)) {
        c.Falla(QStringLiteral("borrado-con-la-barra"), QStringLiteral("%1 no se carga por su número").arg(Mayuscula(antes.Nombre())));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const std::map<QString, QString> carteras = CarterasDeRecibos(QStringLiteral("FACT"), numero);
    const QString cual = QStringLiteral("la factura %1 de la serie %2").arg(QString::number(qint64(numero)), serie);
    const QString debida =
        numero == ultimo
            ? QStringLiteral("Está a punto de eliminar %1, la última de su serie. Su número no se vuelve a dar: la serie "
                             "quedará sin la %2, y la próxima factura será la %3.")
                  .arg(cual, QString::number(qint64(numero)), QString::number(qint64(numero) + 1))
            : QStringLiteral("Está a punto de eliminar %1. Su número no se vuelve a dar: la serie quedará sin la %2.")
                  .arg(cual, QString::number(qint64(numero)));
    c.usuario.Responde(QStringLiteral("¿Seguro que desea eliminarla?"), borra ? ui::vbYes : ui::vbNo);
    const qsizetype vistos = c.usuario.Vistos().size();
    w->SSListBar1->ClickItem(w->SSListBar1->FindItem(QStringLiteral("BORRAR")));
    const QStringList dichos = c.usuario.Vistos().mid(vistos);
    const bool preguntado = std::any_of(dichos.begin(), dichos.end(), [](const QString &t) {
        return t.contains(QStringLiteral("¿Seguro que desea eliminarla?"));
    });
    const Libro despues = LeeLibro();
    const DocumentoGuardado *queda = despues.Busca(QStringLiteral("FACT"), serie, numero);
    if (!preguntado) {
        // Refused, saying why: the deletion's own guard, the books as they were.
        c.Cuenta(QStringLiteral("no se pregunta: %1").arg(dichos.join(QStringLiteral(" / "))));
        if (!queda)
            c.Falla(QStringLiteral("borrado-con-la-barra"),
                    QStringLiteral("%1 se borra sin preguntar: %2").arg(Mayuscula(antes.Nombre()), dichos.join(QStringLiteral(" / "))));
        Escritorio::Cierra(w);
        return queda ? Resultado::Rechazado : Resultado::Hecho;
    }
    QStringList mal;
    if (dichos.size() != 1 || !dichos.first().contains(debida))
        mal << QStringLiteral("pregunta %1, no «%2»").arg(dichos.join(QStringLiteral(" / ")), debida);
    if (borra && queda)
        mal << QStringLiteral("respondido Sí, sigue guardada");
    if (!borra && (!queda || retrato(*queda) != retrato(antes) || queda->asiento != antes.asiento ||
                   CarterasDeRecibos(QStringLiteral("FACT"), numero) != carteras))
        mal << QStringLiteral("respondido No, queda %1").arg(queda ? retrato(*queda) : QStringLiteral("borrada"));
    if (!borra && (w->Doc().DocumentoCargado != 1 || w->cText61->text().toDouble() != numero))
        mal << QStringLiteral("respondido No, la ventana deja de mostrarla (nº «%1»)").arg(w->cText61->text());
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("borrado-con-la-barra"),
                QStringLiteral("%1 (%2), Borrar en la barra: %3").arg(Mayuscula(antes.Nombre()), retrato(antes), mal.join(QStringLiteral("; "))));
    Escritorio::Cierra(w);
    if (!queda) {
        c.Cuenta(QStringLiteral("borrada"));
        AnotaDocumentoBorrado(c, QStringLiteral("FACT"), numero);
    } else {
        c.Cuenta(QStringLiteral("sigue guardada"));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeVentana3(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("factura con fecha anterior a la última de su serie"), 1, fechaAnterior});
    ops.push_back({QStringLiteral("búsqueda de cliente por nombre sin elegir"), 1, busquedaSinElegir});
    ops.push_back({QStringLiteral("factura borrada con la barra lateral"), 1, borradaConLaBarra, true});
}

} // namespace torvex::secuencia
