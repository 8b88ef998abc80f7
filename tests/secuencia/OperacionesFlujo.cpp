// A document whose party is found by name, as the office does when it does
// not know the code: Escape in the empty code box, the first letters of the
// name typed in the question, and the alphabetical walk over the cards
// answered No until the one meant, Yes there; then its line typed and the
// document saved. And a document of the old year processed there after
// New Year, the new one's date given when the window asks for it.

#include "secuencia/Operaciones.h"

#include "documents/VentanaDePrueba.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "platform/core/Sesion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

struct Ficha {
    const char *codigo, *nombre;
};

// The names the company's creation gives its parties (the landlord's rent
// is a document of its own, left out).
const Ficha kClientes[] = {
    {"0000000042", "Ferretería Sol"}, {"0000000043", "Pinturas Mar"},   {"0000000044", "Bazar Luna"},
    {"0000000045", "Droguería Río"},  {"0000000046", "Asesoría Vidal"}, {"0000000047", "Papelería Sauce"},
};
const Ficha kProveedores[] = {
    {"0000000070", "Tornillería Norte"}, {"0000000071", "Maderas Sur"}, {"0000000073", "Cerrajería Alta"},
    {"0000000042", "Ferretería Sol"},
};

// The cards the search offers, in the order of their names, from the first
// whose name is not before the text typed.
template <size_t N>
QStringList recorrido(const Ficha (&fichas)[N], const QString &tecleado)
{
    QStringList nombres;
    for (const Ficha &f : fichas)
        if (QString::fromUtf8(f.nombre).compare(tecleado, Qt::CaseInsensitive) >= 0)
            nombres << QString::fromUtf8(f.nombre);
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

QString terceroGuardado(const QString &tipo, double numero)
{
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    QString tercero;
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return tercero;
    Filas(*t->base,
          QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
              .arg(t->C("Numcli"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
          [&](dao::Recordset &r) { tercero = Texto(r.value(0)).trimmed(); }, {numero, SerieDe(tipo)});
    return tercero;
}

QStringList articulosGuardados(const QString &tipo, double numero)
{
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    QStringList articulos;
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return articulos;
    Filas(*t->base,
          QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
              .arg(t->L("CodArticulo"), t->Lineas(), t->L("Numero"), t->L("Canal")),
          [&](dao::Recordset &r) { articulos << Texto(r.value(0)).trimmed(); }, {numero, SerieDe(tipo)});
    return articulos;
}

// The highest number of a kind stored in its series, and its date.
std::pair<double, QDate> ultimoGuardado(const QString &tipo)
{
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    std::pair<double, QDate> out{0, {}};
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return out;
    Filas(*t->base,
          QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1 DESC LIMIT 1")
              .arg(t->C("Numero"), t->C("Fecha"), t->Cabecera(), t->C("Canal")),
          [&](dao::Recordset &r) {
              out = {Numero(r.value(0)),
                     QDate::fromString(Texto(r.value(1)).trimmed().left(10), QStringLiteral("dd/MM/yyyy"))};
          },
          {SerieDe(tipo)});
    return out;
}

Resultado conElTerceroBuscado(Contexto &c)
{
    const QString tipo = c.Uno(QStringLiteral("tipo"), {QStringLiteral("PRES"), QStringLiteral("PEDI"),
                                                       QStringLiteral("ALBA"), QStringLiteral("FACT"),
                                                       QStringLiteral("CALB"), QStringLiteral("CFAC")});
    const bool compra = tipo.startsWith(u'C');
    QStringList codigos, nombres;
    if (compra)
        for (const Ficha &f : kProveedores)
            codigos << QString::fromLatin1(f.codigo), nombres << QString::fromUtf8(f.nombre);
    else
        for (const Ficha &f : kClientes)
            codigos << QString::fromLatin1(f.codigo), nombres << QString::fromUtf8(f.nombre);
    const QString tercero = c.Uno(compra ? QStringLiteral("proveedor") : QStringLiteral("cliente"), codigos);
    const QString nombre = nombres[codigos.indexOf(tercero)];
    // One letter or more of the name, or all of it.
    const int letras = c.Entre(QStringLiteral("letras del nombre"), 1, int(nombre.size()));
    // Now and then typed in small letters, as the cards' names are not.
    const bool minusculas = c.MonedaAparte(QStringLiteral("en minúsculas"), 30);
    const QString tecleado = minusculas ? nombre.left(letras).toLower() : nombre.left(letras);
    const QStringList camino = compra ? recorrido(kProveedores, tecleado) : recorrido(kClientes, tecleado);
    const qsizetype hasta = camino.indexOf(nombre);

    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("%1 de %2, buscado por «%3»").arg(tipo, nombre, tecleado));
    const QString fin = compra ? QStringLiteral(" el proveedor buscado?") : QStringLiteral(" el cliente buscado?");
    for (qsizetype i = 0; i < hasta; ++i)
        c.usuario.Responde(QStringLiteral("¿Es ") + camino[i] + fin, ui::vbNo);
    c.usuario.Responde(QStringLiteral("¿Es ") + nombre + fin, ui::vbYes);
    c.usuario.Escribe(tecleado);
    const qsizetype antes = c.usuario.Vistos().size();
    w->cText72->setFocus();
    w->cText72->clear();
    test::pulsa(Qt::Key_Escape);
    // The questions the walk asked, in order.
    QStringList preguntas;
    for (qsizetype i = antes; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(fin))
            preguntas << c.usuario.Vistos()[i];
    QStringList esperadas;
    for (qsizetype i = 0; i <= hasta; ++i)
        esperadas << QStringLiteral("«¿Es %1%2» → %3")
                         .arg(camino[i], fin, i == hasta ? QStringLiteral("Sí") : QStringLiteral("No"));
    const QString mostrado = w->cText72->text().trimmed();
    if (preguntas.size() != esperadas.size() || mostrado != tercero ||
        std::mismatch(preguntas.begin(), preguntas.end(), esperadas.begin(), [](const QString &a, const QString &b) {
            return a.section(u'»', 0, 0) == b.section(u'»', 0, 0);
        }).first != preguntas.end())
        c.Falla(QStringLiteral("tercero-por-nombre"),
                QStringLiteral("Buscado «%1» para %2 (%3): la búsqueda pregunta %4 y la caja del código muestra «%5»")
                    .arg(tecleado, nombre, tercero,
                         preguntas.isEmpty() ? QStringLiteral("nada") : preguntas.join(QStringLiteral(" / ")), mostrado));
    if (mostrado != tercero) {
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    // The company's own party and article, on a day of the year open: nothing to refuse.
    if (c.dia.year() == sesion().EjercicioActivo.trimmed().toInt())
        c.DebeHacerse(QStringLiteral("documento de %1, buscado por su nombre").arg(tercero));

    // One line, its price typed.
    const QString articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    const int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 9);
    const double precio = c.Entre(QStringLiteral("precio en céntimos"), 50, 4000) / 100.0;
    // Now and then a code no article has typed first: the window offers to
    // create it, No keeps the cell open with the code selected, and the
    // right code typed over it.
    if (c.MonedaAparte(QStringLiteral("artículo que no existe primero"), 30)) {
        const QString malo = QStringLiteral("9999");
        const QString pregunta = QStringLiteral("Este artículo no existe en la base de datos");
        c.Cuenta(QStringLiteral("primero el artículo «%1», que no existe").arg(malo));
        c.usuario.Responde(pregunta, ui::vbNo);
        const qsizetype vistos = c.usuario.Vistos().size();
        test::escribeCelda(*w, 1, C::Articulo, malo);
        int veces = 0;
        for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
            veces += c.usuario.Vistos()[i].contains(pregunta);
        test::teclea(articulo);
        test::pulsa(Qt::Key_Return);
        if (veces != 1 || w->CUERPOFA->TextMatrix(1, C::Articulo).trimmed() != articulo)
            c.Falla(QStringLiteral("articulo-corregido"),
                    QStringLiteral("El artículo «%1», que no existe, se pregunta %2 veces y, tecleado %3 encima, la "
                                   "línea muestra «%4»")
                        .arg(malo, QString::number(veces), articulo, w->CUERPOFA->TextMatrix(1, C::Articulo)));
    } else {
        test::escribeCelda(*w, 1, C::Articulo, articulo);
    }
    test::escribeCelda(*w, 1, C::Cantidad, QString::number(cantidad));
    test::escribeCelda(*w, 1, C::Precio, importe(precio));
    c.Cuenta(QStringLiteral("%1 × %2 a %3").arg(QString::number(cantidad), articulo, importe(precio)));

    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    // Saved with Grabar, or, now and then, left for a new one with Nuevo
    // and saved by answering Grabar to the window's question.
    bool hecho = false;
    double numero = 0;
    if (c.MonedaAparte(QStringLiteral("grabado al empezar uno nuevo"), 25)) {
        static const QString pregunta = QStringLiteral("¿Desea grabarlo antes de empezar uno nuevo?");
        c.Cuenta(QStringLiteral("Nuevo, y Grabar a la pregunta"));
        const double antes = ultimoGuardado(tipo).first;
        c.usuario.Responde(pregunta, ui::vbYes);
        const qsizetype vistos = c.usuario.Vistos().size();
        w->Command6->click();
        int veces = 0;
        for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
            veces += c.usuario.Vistos()[i].contains(pregunta);
        numero = ultimoGuardado(tipo).first;
        hecho = numero > antes;
        // What the window shows now is a new document, empty.
        const bool nuevo = w->Doc().DocumentoCargado != 1 && documents::CuentaLineas(w->Doc()) == 0;
        if (!hecho || veces != 1 || !nuevo)
            c.Falla(QStringLiteral("grabado-al-dejarlo"),
                    QStringLiteral("%1 de %2 dejado con Nuevo: la pregunta se hace %3 veces, respondida Grabar %4 y "
                                   "la ventana %5")
                        .arg(tipo, tercero, QString::number(veces),
                             hecho ? QStringLiteral("lo guarda con el nº %1").arg(qint64(numero))
                                   : QStringLiteral("no guarda nada"),
                             nuevo ? QStringLiteral("empieza uno nuevo") : QStringLiteral("no empieza uno nuevo")));
    } else {
        w->Command2->click();
        hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
        numero = w->cText61->text().toDouble();
    }
    if (hecho) {
        DocumentoGrabado(c, tipo, SerieDe(tipo), numero);
        c.Cuenta(QStringLiteral("grabado con el nº %1").arg(QString::number(qint64(numero))));
        if (const QStringList en = articulosGuardados(tipo, numero); en != QStringList{articulo})
            c.Falla(QStringLiteral("articulo-corregido"),
                    QStringLiteral("%1 nº %2 guarda las líneas de «%3», y se tecleó una de %4")
                        .arg(tipo, QString::number(qint64(numero)), en.join(QStringLiteral("», «")), articulo));
        const QString guardado = terceroGuardado(tipo, numero);
        if (guardado != tercero)
            c.Falla(QStringLiteral("tercero-por-nombre"),
                    QStringLiteral("%1 nº %2, de %3 buscado por su nombre, se guarda de «%4»")
                        .arg(tipo, QString::number(qint64(numero)), tercero, guardado));
    }
    Escritorio::Cierra(w);
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

// The latest date among the stored documents of a kind in its series.
QDate ultimaFecha(const QString &tipo)
{
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    QDate ultima;
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return ultima;
    Filas(*t->base,
          QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t->C("Fecha"), t->Cabecera(), t->C("Canal")),
          [&](dao::Recordset &r) {
              const QDate f = QDate::fromString(Texto(r.value(0)).trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
              if (f.isValid() && (!ultima.isValid() || f > ultima))
                  ultima = f;
          },
          {SerieDe(tipo)});
    return ultima;
}

// After New Year, a document of the old year processed there: the old year
// chosen in the main bar, today is not in it, so the window asks the new
// document's date, offering the year's last day; the office takes it or
// types a day of December. The new document bears that day.
Resultado procesaEnElAnterior(Contexto &c)
{
    static const struct {
        const char *operacion, *destino;
    } procesos[] = {
        {"procesa albarán a factura", "FACT"},          {"procesa pedido a albarán", "ALBA"},
        {"procesa presupuesto a pedido", "PEDI"},        {"procesa albarán de compra a factura", "CFAC"},
        {"procesa pedido de compra a albarán", "CALB"},
    };
    const QString viejo = QString::number(c.dia.year() - 1);
    const QString actual = sesion().EjercicioActivo.trimmed();
    QStringList nombres;
    for (const auto &p : procesos)
        nombres << QString::fromUtf8(p.operacion);
    const QString proceso = c.Uno(QStringLiteral("proceso"), nombres);
    const QString destino = QString::fromLatin1(procesos[nombres.indexOf(proceso)].destino);
    // Only a year the company has: choosing another in the bar would open it.
    if (!Ejercicios().contains(viejo))
        return Resultado::Nada;
    c.usuario.SiempreResponde(QStringLiteral("Confirma que desea cambiar de ejercicio"), ui::vbYes);
    if (actual != viejo && !c.escritorio.Ejercicio(viejo))
        return Resultado::Nada;
    // An invoice's day is none before that of the series' last: the office
    // keeps its invoices' numbers in the order of their dates.
    int desde = 1;
    if (destino == QLatin1String("FACT"))
        if (const QDate u = ultimaFecha(destino); u.year() == c.dia.year() - 1 && u.month() == 12)
            desde = u.day();
    const bool propuesta = c.Moneda(QStringLiteral("fecha propuesta"), 50) || desde > 30;
    const QDate fecha = propuesta ? QDate(c.dia.year() - 1, 12, 31)
                                  : QDate(c.dia.year() - 1, 12, c.Entre(QStringLiteral("día de diciembre"), desde, 30));
    c.Cuenta(QStringLiteral("en el ejercicio %1, %2 con fecha %3 (%4)")
                 .arg(viejo, proceso, fecha.toString(QStringLiteral("dd/MM/yyyy")),
                      propuesta ? QStringLiteral("la propuesta") : QStringLiteral("tecleada")));
    const double antes = ultimoGuardado(destino).first;
    if (!propuesta)
        c.usuario.Escribe(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    const qsizetype vistos = c.usuario.Vistos().size();
    const Resultado r = Tambien(c, proceso, c.fijas);
    int preguntas = 0;
    for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
        preguntas += c.usuario.Vistos()[i].contains(QStringLiteral("no está en el ejercicio activo"));
    if (r == Resultado::Hecho) {
        const auto [numero, dia] = ultimoGuardado(destino);
        if (numero <= antes || dia != fecha || preguntas != 1)
            c.Falla(QStringLiteral("fecha-del-procesado"),
                    QStringLiteral("%1 en el ejercicio %2, hoy %3: la fecha se pregunta %4 veces y el nuevo "
                                   "documento (%5 nº %6) se guarda con fecha %7, no %8")
                        .arg(proceso, viejo, c.dia.toString(QStringLiteral("dd/MM/yyyy")), QString::number(preguntas),
                             destino, QString::number(qint64(numero)), dia.toString(QStringLiteral("dd/MM/yyyy")),
                             fecha.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    // A day typed for a question never asked is no answer to a later one.
    if (!propuesta && preguntas == 0)
        c.usuario.InputBox(ui::TextoLibre{}, QStringLiteral("(la fecha no se preguntó)"), QString(), QString());
    if (actual != viejo)
        c.escritorio.Ejercicio(actual);
    return r;
}

} // namespace

void AnadeFlujo(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("documento con el tercero buscado por su nombre"), 1, conElTerceroBuscado});
    ops.push_back({QStringLiteral("procesa en el ejercicio anterior"), 1, procesaEnElAnterior});
}

} // namespace torvex::secuencia
