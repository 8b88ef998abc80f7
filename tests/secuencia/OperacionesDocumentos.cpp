// The documents of both sides as the office makes them in their windows:
// new ones, reopened and changed, deleted, processed into the next kind,
// and the invoicing run over delivery notes.

#include "secuencia/Operaciones.h"

#include "data/companias/Comisiones.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/RutaEjercicio.h"
#include "documents/VentanaDePrueba.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Anexos.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Existencias.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

bool esCompra(const QString &tipo) { return tipo.startsWith(u'C'); }

struct NombreTipo {
    const char *tipo, *nombre;
    bool femenino;
};
const NombreTipo kNombres[] = {
    {"PRES", "presupuesto", false},       {"PEDI", "pedido", false},           {"ALBA", "albarán", false},
    {"FACT", "factura", true},            {"DEVO", "devolución", true},        {"CPED", "pedido de compra", false},
    {"CALB", "albarán de compra", false}, {"CFAC", "factura de compra", true},
};

QString nombreTipo(const QString &tipo)
{
    for (const NombreTipo &n : kNombres)
        if (tipo == QLatin1String(n.tipo))
            return QString::fromUtf8(n.nombre);
    return tipo;
}

// "nuevo albarán", "nueva factura".
QString nuevoTipo(const QString &tipo)
{
    for (const NombreTipo &n : kNombres)
        if (tipo == QLatin1String(n.tipo))
            return (n.femenino ? QStringLiteral("nueva ") : QStringLiteral("nuevo ")) + QString::fromUtf8(n.nombre);
    return tipo;
}

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

// A quantity, price and discount as the office types them; the article's
// code typed short or whole, and the warehouse the line goes out of or into
// when it is not the first one.
struct LineaTecleada {
    QString articulo;
    int cantidad = 1;
    std::optional<double> precio;
    int descuento = 0;
    bool articuloCorto = false;
    QString almacen;
    // A return's units typed first as an invoice takes them, negative.
    bool negativaPrimero = false;
};

// The landlord bills the month's rent, one unit at the price agreed.
LineaTecleada lineaAlAzar(Contexto &c, const QString &tipo, const QString &tercero)
{
    const bool compra = esCompra(tipo);
    LineaTecleada l;
    if (compra && tercero == Maestros::Arrendador()) {
        l.articulo = c.Uno(QStringLiteral("artículo"), {Maestros::Alquiler()});
        l.precio = c.Entre(QStringLiteral("precio en céntimos"), 30000, 120000) / 100.0;
        return l;
    }
    l.articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    // An invoice's line typed negative now and then: goods taken back on an
    // invoice, as a credit.
    const bool negativa = tipo == QLatin1String("FACT") && c.MonedaNueva(QStringLiteral("en negativo"), 8);
    l.cantidad = negativa ? c.Entre(QStringLiteral("cantidad"), -12, -1) : c.Entre(QStringLiteral("cantidad"), 1, 12);
    if (compra || c.Moneda(QStringLiteral("teclea el precio"), 40))
        l.precio = c.Entre(QStringLiteral("precio en céntimos"), 50, 4000) / 100.0;
    if (c.Moneda(QStringLiteral("con descuento"), 25))
        l.descuento = c.Uno(QStringLiteral("descuento"), {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")}).toInt();
    l.articuloCorto = c.MonedaNueva(QStringLiteral("artículo corto"), 30);
    if (c.MonedaNueva(QStringLiteral("en el almacén 0002"), 20))
        l.almacen = Maestros::SegundoAlmacen();
    l.negativaPrimero = tipo == QLatin1String("DEVO") && c.MonedaNueva(QStringLiteral("unidades en negativo"), 35);
    return l;
}

QString describe(const LineaTecleada &l)
{
    QString t = QStringLiteral("%1 × %2").arg(QString::number(l.cantidad),
                                              l.articuloCorto ? QStringLiteral("«%1»").arg(Corto(l.articulo)) : l.articulo);
    if (l.precio)
        t += QStringLiteral(" a ") + importe(*l.precio);
    if (l.descuento)
        t += QStringLiteral(" dto. %1 %").arg(l.descuento);
    if (!l.almacen.isEmpty())
        t += QStringLiteral(" del almacén ") + l.almacen;
    if (l.negativaPrimero)
        t += QStringLiteral(" (tecleadas antes en negativo)");
    return t;
}

// What a return's window says when its units are typed negative.
const QString &avisoDevolucionNegativa()
{
    static const QString t =
        QStringLiteral("En una devolución las unidades se escriben en positivo: teclee las unidades devueltas.");
    return t;
}

bool vistoDesde(Contexto &c, qsizetype desde, const QString &texto)
{
    const QStringList &v = c.usuario.Vistos();
    for (qsizetype i = desde; i < v.size(); ++i)
        if (v[i].contains(texto))
            return true;
    return false;
}

// A return's units typed as an invoice takes them, negative: the window
// says to type the units returned and the cell keeps what it held. True when
// it did.
bool negativaRechazada(Contexto &c, documents::IMFAC *w, int fila, int cantidad)
{
    const QString antes = w->CUERPOFA->TextMatrix(fila, C::Cantidad);
    const qsizetype vistos = c.usuario.Vistos().size();
    test::escribeCelda(*w, fila, C::Cantidad, QString::number(-cantidad));
    const QString queda = w->CUERPOFA->TextMatrix(fila, C::Cantidad);
    const bool avisado = vistoDesde(c, vistos, avisoDevolucionNegativa());
    // The cell is left to be typed again: the user lets go of what was
    // typed (Escape) before typing the units returned.
    if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()); editor && w->CUERPOFA->isAncestorOf(editor))
        QTest::keyClick(editor, Qt::Key_Escape);
    if (avisado && queda == antes && w->CUERPOFA->TextMatrix(fila, C::Cantidad) == antes)
        return true;
    c.Falla(QStringLiteral("devolucion-en-negativo"),
            QStringLiteral("En la línea %1 de la devolución, %2 unidades %3 y la celda %4")
                .arg(QString::number(fila), QString::number(-cantidad),
                     avisado ? QStringLiteral("se rechazan") : QStringLiteral("se toman sin decir nada"),
                     queda == antes ? QStringLiteral("sigue como estaba") : QStringLiteral("muestra «%1»").arg(queda)));
    return false;
}

void teclea(Contexto &c, documents::IMFAC *w, int fila, const LineaTecleada &l)
{
    const QString articulo = l.articuloCorto ? Corto(l.articulo) : l.articulo;
    test::escribeCelda(*w, fila, C::Articulo, articulo);
    if (l.articuloCorto)
        CodigoCompleto(c, QStringLiteral("artículo"), articulo, w->CUERPOFA->TextMatrix(fila, C::Articulo), l.articulo);
    if (l.negativaPrimero)
        negativaRechazada(c, w, fila, l.cantidad);
    test::escribeCelda(*w, fila, C::Cantidad, QString::number(l.cantidad));
    if (l.precio)
        test::escribeCelda(*w, fila, C::Precio, importe(*l.precio));
    if (l.descuento)
        test::escribeCelda(*w, fila, C::Descuento, QString::number(l.descuento));
    if (!l.almacen.isEmpty()) {
        test::escribeCelda(*w, fila, C::Almacen, l.almacen);
        if (w->CUERPOFA->TextMatrix(fila, C::Almacen).trimmed() != l.almacen)
            c.Falla(QStringLiteral("almacen-de-linea"),
                    QStringLiteral("La línea %1 no toma el almacén %2 tecleado: muestra «%3»")
                        .arg(QString::number(fila), l.almacen, w->CUERPOFA->TextMatrix(fila, C::Almacen)));
    }
}

// The general discount typed in its box and left with Tab; now and then
// first one that is none (past 100 %, below 0, of three decimals, written
// as no figure is), which the box refuses where it is typed, naming it, and
// keeps, with the focus, until it is typed again. Now and then written with
// its decimals, after the comma or after the point key, which every figure
// box takes as the comma (the figure drawn stays, and with it the roads the
// seeded runs take). The figure meant, as the check reads what it typed.
double descuentoGeneral(Contexto &c, documents::IMFAC *w)
{
    const QString cifra = c.Uno(QStringLiteral("descuento general"),
                                {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10")});
    const QString decimales = c.UnoAparte(QStringLiteral("descuento general con decimales"),
                                          {QString(), QString(), QStringLiteral(".0"), QStringLiteral(",00"),
                                           QStringLiteral(".00")});
    const QString dto = cifra + decimales;
    const QString malo = c.UnoAparte(QStringLiteral("descuento mal tecleado"),
                                     {QString(), QString(), QString(), QString(), QStringLiteral("150"),
                                      QStringLiteral("-5"), QStringLiteral("2,555"), QStringLiteral("1e5"),
                                      QStringLiteral("100,5")});
    if (!malo.isEmpty()) {
        c.Cuenta(QStringLiteral("descuento general mal tecleado: %1").arg(malo));
        w->Text1->setFocus();
        w->Text1->selectAll();
        const qsizetype antes = c.usuario.Vistos().size();
        QTest::keyClicks(w->Text1, malo);
        QTest::keyClick(w->Text1, Qt::Key_Tab);
        const QStringList vistos = c.usuario.Vistos().mid(antes);
        const bool dicho = vistos.size() == 1
                           && vistos.first().contains(QStringLiteral("«%1» no es un porcentaje").arg(malo));
        if (!dicho || QApplication::focusWidget() != w->Text1 || w->Text1->text() != malo)
            c.Falla(QStringLiteral("descuento-rechazado"),
                    QStringLiteral("El descuento general «%1» no se rechaza donde se teclea: la caja tiene «%2»%3 y "
                                   "se dijo: %4")
                        .arg(malo, w->Text1->text(),
                             QApplication::focusWidget() == w->Text1 ? QString() : QStringLiteral(", sin el foco"),
                             vistos.isEmpty() ? QStringLiteral("nada") : vistos.join(QStringLiteral(" / "))));
    }
    c.Cuenta(QStringLiteral("descuento general %1 %").arg(dto));
    w->Text1->setFocus();
    w->Text1->selectAll();
    QTest::keyClicks(w->Text1, dto);
    // What the box holds is what was meant: the point key typed the comma.
    const QString meant = QString(dto).replace(u'.', u',');
    // 10,5 is 10 and a half, as the check reads it.
    const double figura = QString(meant).replace(u',', u'.').toDouble();
    if (w->Text1->text() != meant)
        c.Falla(QStringLiteral("descuento-tecleado"),
                QStringLiteral("El descuento general tecleado «%1» queda en la caja como «%2», no «%3»")
                    .arg(dto, w->Text1->text(), meant));
    QTest::keyClick(w->Text1, Qt::Key_Tab);
    return figura;
}

// The general discount a stored document keeps.
std::optional<double> descuentoGuardado(const QString &tipo, const QString &serie, double numero)
{
    const QString guardado = tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo;
    const documents::TablasDocumento *t = documents::TablasDe(guardado);
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return std::nullopt;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(t->C("Descuetocomer"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
        dao::RecordsetType::Snapshot, {numero, serie});
    std::optional<double> dto;
    if (!rs->eof())
        dto = rs->value(0).toDouble();
    rs->Close();
    return dto;
}

// The line rows of the document shown (its last row is always empty).
int lineas(documents::IMFAC *w) { return documents::CuentaLineas(w->Doc()); }

QString numeroMostrado(documents::IMFAC *w) { return QString::number(qint64(w->cText61->text().toDouble())); }

void documentoGrabado(Contexto &c, const QString &tipo, double numero) { DocumentoGrabado(c, tipo, SerieDe(tipo), numero); }

// Grabar, as the user clicks it; true when the document is stored as shown.
bool graba(Contexto &c, documents::IMFAC *w)
{
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    // A missing account is not given there and then: the save stays refused.
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->Doc().Modificado = true; // what the click saves is all the window holds
    w->Command2->click();
    const bool hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
    if (hecho)
        documentoGrabado(c, w->Doc().TipoDocumento.trimmed(), w->cText61->text().toDouble());
    return hecho;
}

std::map<QString, QString> carterasDeRecibos(const QString &tipo, double numero);

// A purchase's receipts are payables, whatever the sales side of its payment
// method says: each waits in the suppliers' portfolio, 0002.
void recibosDeCompraEnSuCartera(Contexto &c, const QString &tipo, double numero)
{
    if (tipo != QLatin1String("CFAC"))
        return;
    for (const auto &[recibo, cartera] : carterasDeRecibos(tipo, numero))
        if (cartera != QLatin1String("0002"))
            c.Falla(QStringLiteral("recibo-de-compra"),
                    QStringLiteral("El recibo %1 de la factura de compra %2 está en la cartera %3, no en la de "
                                   "proveedores (0002)")
                        .arg(recibo, QString::number(qint64(numero)), cartera));
}

// The series a sales invoice of the step is made in, while it is not the
// main one: the main bar shows it meanwhile.
QString &serieDeLaVenta()
{
    static QString s;
    return s;
}

// Now and then the office makes an invoice in the counter's series 01, the
// main bar switched to it and back, in a year whose counters have it. Drawn from a copy of the step's seed
// further on, so that a step that makes none draws as it did.
class EnLaSerie01
{
public:
    EnLaSerie01(Contexto &c, const QString &tipo) : c_(c)
    {
        if (tipo != QLatin1String("FACT"))
            return;
        if (!c.MonedaAparte(QStringLiteral("en la serie 01"), 12))
            return;
        // A new year's counters hold the default series alone until the
        // office adds the others again.
        if (!c.escritorio.OfreceSerie(QStringLiteral("01"))) {
            c.Cuenta(QStringLiteral("la barra no ofrece la serie 01"));
            return;
        }
        antes_ = c.escritorio.Serie();
        c.Cuenta(QStringLiteral("con la serie 01 en la barra"));
        c.escritorio.Serie(QStringLiteral("01"));
        serieDeLaVenta() = QStringLiteral("01");
    }
    ~EnLaSerie01()
    {
        if (antes_.isNull())
            return;
        serieDeLaVenta().clear();
        c_.escritorio.Serie(antes_);
    }
    EnLaSerie01(const EnLaSerie01 &) = delete;
    EnLaSerie01 &operator=(const EnLaSerie01 &) = delete;

private:
    Contexto &c_;
    QString antes_;
};

// The customer's or supplier's code typed in the header, short or whole,
// and Enter.
void tecleaTercero(Contexto &c, documents::IMFAC *w, const QString &tercero)
{
    const bool corta = c.MonedaNueva(QStringLiteral("código corto"), 30);
    const QString tecleado = corta ? Corto(tercero) : tercero;
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(tecleado);
    test::pulsa(Qt::Key_Return);
    if (corta)
        CodigoCompleto(c, esCompra(w->Doc().TipoDocumento) ? QStringLiteral("proveedor") : QStringLiteral("cliente"),
                       tecleado, w->cText72->text(), tercero);
}

// The payment method of the party's card, as its window keeps it.
QString formaDeLaFicha(bool compra, const QString &tercero)
{
    QString forma;
    Filas(compra ? data::BaseProveedores : data::BaseClientes,
          compra ? QStringLiteral("SELECT ProvFormaPagoCodigo FROM ProveedoresTabla WHERE ProvCodigo = ?")
                 : QStringLiteral("SELECT CliFormaPagoCodigo FROM ClientesTabla WHERE CliCodigo = ?"),
          [&](dao::Recordset &r) { forma = Texto(r.value(0)); }, {tercero});
    return forma;
}

// Now and then an invoice is paid by a method of its own, typed over the
// card's in the header's F. Pago and left with Tab: cash, or one of
// instalments (a purchase's also the promissory note). Its code, when typed.
std::optional<QString> formaPropia(Contexto &c, documents::IMFAC *w, const QString &tipo, const QString &tercero)
{
    // A delivery note's now and then too, which its invoice is paid by; drawn
    // apart, so that the runs draw as they did.
    const bool albaran = tipo == QLatin1String("ALBA");
    if (!albaran && tipo != QLatin1String("FACT") && tipo != QLatin1String("DEVO") && tipo != QLatin1String("CFAC"))
        return std::nullopt;
    if (albaran ? !c.MonedaAparte(QStringLiteral("forma de pago propia del albarán"), 20)
                : !c.MonedaNueva(QStringLiteral("forma de pago propia"), 20))
        return std::nullopt;
    const QString ficha = formaDeLaFicha(esCompra(tipo), tercero);
    QStringList otras;
    for (const char *f : {"0001", "0008", "0009", "0010"})
        if (QString::fromLatin1(f) != ficha && (esCompra(tipo) || qstrcmp(f, "0010") != 0))
            otras << QString::fromLatin1(f);
    const QString forma = albaran ? c.UnoAparte(QStringLiteral("forma de pago del albarán"), otras)
                                  : c.Uno(QStringLiteral("forma de pago"), otras);
    c.Cuenta(QStringLiteral("F. Pago %1 (la ficha dice %2)").arg(forma, ficha));
    w->cText8->setFocus();
    w->cText8->selectAll();
    test::teclea(forma);
    test::pulsa(Qt::Key_Tab);
    return forma;
}

// After the lines, back to the header as a person goes: a click in the
// date box, the day typed over, Tab on to the party's box (passing through
// asks nothing), then a key typed over the party: the window asks once
// whether to drop what was typed, and No keeps the document as typed.
void vuelveALaCabecera(Contexto &c, documents::IMFAC *w, const QDate &dia)
{
    static const QString pregunta = QStringLiteral("El documento tiene cambios que no se han grabado");
    const auto preguntas = [&](qsizetype desde) {
        int n = 0;
        for (qsizetype i = desde; i < c.usuario.Vistos().size(); ++i)
            n += c.usuario.Vistos()[i].contains(pregunta);
        return n;
    };
    c.Cuenta(QStringLiteral("vuelve a la cabecera"));
    QTest::mouseClick(w->cMaskedEdit1, Qt::LeftButton, {}, QPoint(3, w->cMaskedEdit1->height() / 2));
    w->cMaskedEdit1->selectAll();
    test::teclea(dia.toString(QStringLiteral("dd/MM/yyyy")));
    const qsizetype antes = c.usuario.Vistos().size();
    for (int i = 0; i < 8 && QApplication::focusWidget() != w->cText72; ++i)
        test::pulsa(Qt::Key_Tab);
    if (QApplication::focusWidget() != w->cText72) {
        c.Cuenta(QStringLiteral("el tabulador no lleva al tercero"));
        return;
    }
    if (preguntas(antes) > 0)
        c.Falla(QStringLiteral("pregunta-al-pasar"),
                QStringLiteral("Pasar por el código del tercero con líneas tecleadas pregunta «%1…»").arg(pregunta));
    const QString tercero = w->cText72->text();
    const qsizetype alTeclear = c.usuario.Vistos().size();
    c.usuario.Responde(pregunta, ui::vbNo);
    w->cText72->end(false);
    test::teclea(QStringLiteral("9"));
    const int veces = preguntas(alTeclear);
    if (veces != 1 || w->cText72->text() != tercero)
        c.Falla(QStringLiteral("pregunta-al-teclear"),
                QStringLiteral("Teclear sobre el tercero «%1» de un documento con líneas pregunta %2 veces «%3…» y, "
                               "respondido No, la caja queda «%4»")
                    .arg(tercero.trimmed(), QString::number(veces), pregunta, w->cText72->text().trimmed()));
    test::pulsa(Qt::Key_Tab);
}

// Whether an invoice of that number shares its general discount among its
// lines so that their shares, each rounded alone, add up to other than its
// base: Vtas. por Artículos must then share the base out, not round each.
bool descuentoSinRepartoRedondo(const Libro &libro, double numero)
{
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("FACT") || d.numero != numero || d.lineas.size() < 2)
            continue;
        const Cifras &k = libro.CifrasDe(d);
        if (k.descuento == 0 || k.suma == 0)
            continue;
        const double parte = 1 - double(k.descuento) / double(k.suma);
        double todo = 0;
        qint64 redondeadas = 0;
        for (const Cifras::Linea &x : k.lineas) {
            todo += double(x.importe) / 100 * parte;
            redondeadas += Centimos(double(x.importe) / 100 * parte);
        }
        if (redondeadas != Centimos(todo))
            return true;
    }
    return false;
}

// Whether the invoice of that number, of the sales series, has commission rows.
bool conComisiones(const Libro &libro, double numero)
{
    qint64 filas = 0;
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("FACT") && d.numero == numero && Abierta(data::BaseComisiones))
            Filas(data::BaseComisiones,
                  QStringLiteral("SELECT COUNT(*) FROM COMISIONESTAB WHERE COMISIONESDOCUMENTO = 'FACT' AND "
                                 "COMIDOCUMENTO = ? AND UPPER(COMICANAL) = ?"),
                  [&](dao::Recordset &r) { filas += qint64(Numero(r.value(0))); }, {numero, d.serie});
    return filas > 0;
}

// Invoices just made read at once in Vtas. por Artículos, now and then, when
// one of them shares its discount so (drawn apart); one with commission rows
// takes the road of their sales' shares.
void susVentasPorArticulos(Contexto &c, const std::vector<double> &facturas)
{
    const Libro libro = LeeLibro();
    bool alguna = false, conFilas = false;
    for (const double n : facturas)
        if (descuentoSinRepartoRedondo(libro, n)) {
            alguna = true;
            conFilas = conFilas || conComisiones(libro, n);
        }
    if (conFilas)
        c.Camino(QStringLiteral("comisiones de un descuento general que no se reparte redondo"));
    if (!c.MonedaAparte(QStringLiteral("y sus ventas por artículos"), 80, alguna))
        return;
    c.Camino(QStringLiteral("ventas por artículos de un descuento general que no se reparte redondo"));
    Tambien(c, QStringLiteral("ventas por artículos"), {});
}

// Now and then a sales delivery note or invoice is dated days before the
// day it is typed on and given, after its drawn lines, a line of the
// article with a warranty, its serial number typed in the line: the
// warranty ends the article's days after the document's date, not after
// the day it was saved (rule garantia). The date is typed before the lines
// or after them. Drawn apart, so that the step's other draws stay as they
// were; a written step that does not name it does what it did before.
struct ConGarantia {
    QDate fecha;
    bool trasLasLineas = false;
    int unidades = 1;
    QString numeroSerie;
};

std::optional<ConGarantia> conGarantia(Contexto &c, const QString &tipo, const QDate &fecha)
{
    const int antes = c.dia.dayOfYear() - 1;
    const bool posible = (tipo == QLatin1String("ALBA") || tipo == QLatin1String("FACT")) && !fecha.isValid() &&
                         antes > 0 && sesion().EjercicioActivo.trimmed().toInt() == c.dia.year();
    if (!c.MonedaAparte(QStringLiteral("con garantía, días antes"), 15, posible))
        return std::nullopt;
    ConGarantia g;
    g.fecha = c.dia.addDays(-c.EntreAparte(QStringLiteral("días antes"), 1, std::min(antes, 40)));
    g.trasLasLineas = c.UnoAparte(QStringLiteral("fecha tecleada"),
                                  {QStringLiteral("antes de las líneas"), QStringLiteral("tras las líneas")}) ==
                      QStringLiteral("tras las líneas");
    g.unidades = c.EntreAparte(QStringLiteral("unidades con garantía"), 1, 3);
    g.numeroSerie = QStringLiteral("G%1").arg(c.EntreAparte(QStringLiteral("número de serie con garantía"), 1000, 9999));
    return g;
}

Resultado nuevo(Contexto &c, const QString &tipo, const QStringList &terceros, const QDate &fechaDada = {})
{
    const bool compra = esCompra(tipo);
    const EnLaSerie01 serie(c, tipo);
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;

    const QString tercero = c.Uno(compra ? QStringLiteral("proveedor") : QStringLiteral("cliente"), terceros);
    const std::optional<ConGarantia> garantia = conGarantia(c, tipo, fechaDada);
    const QDate fecha = garantia ? garantia->fecha : fechaDada;
    // The company's own parties and articles, on a day of the year open: nothing to refuse.
    if ((fecha.isValid() ? fecha : c.dia).year() == sesion().EjercicioActivo.trimmed().toInt())
        c.DebeHacerse(QStringLiteral("%1 de %2, de su ejercicio").arg(nuevoTipo(tipo), tercero));
    tecleaTercero(c, w, tercero);
    if (fecha.isValid() && !(garantia && garantia->trasLasLineas)) {
        w->cMaskedEdit1->setFocus();
        w->cMaskedEdit1->selectAll();
        test::teclea(fecha.toString(QStringLiteral("dd/MM/yyyy")));
        test::pulsa(Qt::Key_Tab);
    }
    // The supplier's own number, when the step hands it on: the entry then
    // goes under it.
    if (const std::optional<QString> su = compra ? c.SoloFijada(QStringLiteral("su factura")) : std::nullopt) {
        c.Cuenta(QStringLiteral("su factura nº %1").arg(*su));
        w->cText75->setFocus();
        w->cText75->selectAll();
        test::teclea(*su);
        test::pulsa(Qt::Key_Tab);
    }
    QStringList lineasTecleadas;
    // The landlord's invoice is the month's rent.
    const int n = c.Entre(QStringLiteral("líneas"), 1, tercero == Maestros::Arrendador() ? 1 : 3);
    for (int i = 1; i <= n; ++i) {
        const LineaTecleada l = lineaAlAzar(c, tipo, tercero);
        teclea(c, w, i, l);
        lineasTecleadas << describe(l);
        // The price the window offered for the article, for the books to
        // work out from the customer's own prices or the tariffs.
        if (!compra && !l.precio)
            c.Lee(QStringLiteral("Precio de línea"), tercero + u'|' + l.articulo,
                  {w->CUERPOFA->TextMatrix(i, C::Precio)});
    }
    if (garantia) {
        // The hammer, its serial number typed in the column shown as the
        // column configurator would; then the date, when it comes after.
        const int fila = n + 1;
        LineaTecleada l;
        l.articulo = Maestros::ConGarantia();
        l.cantidad = garantia->unidades;
        teclea(c, w, fila, l);
        c.Lee(QStringLiteral("Precio de línea"), tercero + u'|' + l.articulo, {w->CUERPOFA->TextMatrix(fila, C::Precio)});
        w->CUERPOFA->setColHidden(C::NumeroSerie, false);
        test::escribeCelda(*w, fila, C::NumeroSerie, garantia->numeroSerie);
        lineasTecleadas << describe(l) + QStringLiteral(" con el número de serie ") + garantia->numeroSerie;
        if (garantia->trasLasLineas) {
            // A click in the date box, the day typed over, Tab.
            QTest::mouseClick(w->cMaskedEdit1, Qt::LeftButton, {}, QPoint(3, w->cMaskedEdit1->height() / 2));
            w->cMaskedEdit1->selectAll();
            test::teclea(garantia->fecha.toString(QStringLiteral("dd/MM/yyyy")));
            test::pulsa(Qt::Key_Tab);
        }
        c.Cuenta(QStringLiteral("con fecha %1 (tecleada %2)")
                     .arg(garantia->fecha.toString(QStringLiteral("dd/MM/yyyy")),
                          garantia->trasLasLineas ? QStringLiteral("tras las líneas") : QStringLiteral("antes de ellas")));
        // An invoice dated before one numbered before it is asked about: the office means it.
        c.usuario.Responde(QStringLiteral("los números de una serie siguen el orden de sus fechas"), ui::vbYes);
    }
    c.Cuenta(QStringLiteral("%1 de %2: %3").arg(nuevoTipo(tipo), tercero, lineasTecleadas.join(", ")));
    if (c.MonedaNueva(QStringLiteral("vuelve a la cabecera"), 15))
        vuelveALaCabecera(c, w, fecha.isValid() ? fecha : c.dia);
    std::optional<double> dtoTecleado;
    if (!compra && tipo != QLatin1String("DEVO") && c.Moneda(QStringLiteral("con descuento general"), 20))
        dtoTecleado = descuentoGeneral(c, w);
    // A supplier's prompt payment, typed in the same box.
    if (compra && tercero != Maestros::Arrendador() && c.MonedaNueva(QStringLiteral("con pronto pago"), 20))
        dtoTecleado = descuentoGeneral(c, w);
    const std::optional<QString> forma = formaPropia(c, w, tipo, tercero);
    const bool hecho = graba(c, w);
    if (hecho && dtoTecleado) {
        // The discount stored is the one typed, as the check read it.
        const std::optional<double> guardado = descuentoGuardado(tipo, SerieDe(tipo), w->cText61->text().toDouble());
        if (!guardado || std::abs(*guardado - *dtoTecleado) > 1e-9)
            c.Falla(QStringLiteral("descuento-tecleado"),
                    QStringLiteral("%1 guarda un descuento general de %2 %, y se tecleó el %3 %")
                        .arg(nuevoTipo(tipo), guardado ? QString::number(*guardado) : QStringLiteral("(ninguno)"),
                             QString::number(*dtoTecleado)));
    }
    if (hecho) {
        c.Cuenta(QStringLiteral("grabado con el nº %1, total %2").arg(numeroMostrado(w), w->cText69->text()));
        recibosDeCompraEnSuCartera(c, tipo, w->cText61->text().toDouble());
        const ClaveDeRegistro k{EjercicioAbierto(), tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo,
                                SerieDe(tipo), w->cText61->text().toDouble()};
        if (forma)
            FormasTecleadas()[k] = *forma;
        else
            FormasTecleadas().erase(k);
        if (garantia) {
            c.Camino(QStringLiteral("garantía de una venta con fecha anterior a su día"));
            c.Lee(QStringLiteral("Garantía tecleada"),
                  QStringLiteral("%1|%2|%3").arg(tipo, SerieDe(tipo), numeroMostrado(w)),
                  {EjercicioAbierto(), garantia->fecha.toString(QStringLiteral("dd/MM/yyyy")), Maestros::ConGarantia(),
                   QString::number(Maestros::DiasDeGarantia(Maestros::ConGarantia())), garantia->numeroSerie});
            AnotaGarantias(c.lecturas);
        }
    }
    const double guardado = w->cText61->text().toDouble();
    Escritorio::Cierra(w);
    if (hecho && tipo == QLatin1String("FACT"))
        susVentasPorArticulos(c, {guardado});
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

std::vector<double> numeros(dao::Database &base, const QString &sql, const dao::Params &p)
{
    std::vector<double> out;
    dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext())
        out.push_back(rs->value(0).toDouble());
    rs->Close();
    return out;
}

// The stored numbers of a kind in its series, in order; the till's tickets
// are the till's, never among the office's delivery notes.
std::vector<double> guardados(const QString &tipo)
{
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    const QString deOficina = tipo == QLatin1String("ALBA")
                                  ? QStringLiteral(" AND TRIM(COALESCE(ALBARANCodigoCaja, '')) = ''")
                                  : QString();
    return numeros(t->Base(),
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4 ORDER BY %1")
                       .arg(t->C("Numero"), t->Cabecera(), t->C("Canal"), deOficina),
                   {SerieDe(tipo)});
}

// The invoices the till made (by F12 or its closing): those its tickets'
// lines went to.
std::vector<double> facturasDeLaCaja()
{
    const documents::TablasDocumento *t = documents::TablasDe(QStringLiteral("ALBA"));
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    const std::vector<double> todas = guardados(QStringLiteral("FACT"));
    std::vector<double> out;
    for (double n : numeros(t->Base(),
                            QStringLiteral("SELECT DISTINCT l.ALBARAN2DocuVa FROM ALBARANESLineas l JOIN AlbaranesTabla c "
                                           "ON c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = l.ALBARAN2Canal "
                                           "WHERE l.ALBARAN2Canal = ? AND l.ALBARAN2DocuVa <> 0 AND "
                                           "TRIM(COALESCE(c.ALBARANCodigoCaja, '')) <> '' ORDER BY 1"),
                            {SerieDe(QStringLiteral("FACT"))}))
        if (std::find(todas.begin(), todas.end(), n) != todas.end())
            out.push_back(n);
    return out;
}

// The portfolio each receipt of a stored invoice is in, by receipt number.
std::map<QString, QString> carterasDeRecibos(const QString &tipo, double numero)
{
    std::map<QString, QString> out;
    if (tipo != QLatin1String("FACT") && tipo != QLatin1String("DEVO") && tipo != QLatin1String("CFAC"))
        return out;
    // Of the year this workstation works in: every year numbers its
    // invoices and receipts from 1.
    dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERACODIGO FROM ACUCARTERATABLA WHERE ACUCARTERALADO = ? AND "
                       "ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = ? AND ACUCARTERAEJERCICIO = ?"),
        dao::RecordsetType::Snapshot,
        {data::LadoRecibos(esCompra(tipo)), numero, SerieDe(tipo), sesion().EjercicioActivo.trimmed()});
    for (; !rs->eof(); rs->MoveNext())
        out[rs->value(0).toString().trimmed()] = rs->value(1).toString().trimmed();
    rs->Close();
    return out;
}

// A stored document of the kind, loaded in its window; nullptr when there
// is none (nothing to do) or it did not load (refused).
documents::IMFAC *abreUno(Contexto &c, const QString &tipo, Resultado &r, const std::vector<double> &hay)
{
    if (hay.empty()) {
        r = Resultado::Nada;
        return nullptr;
    }
    const double numero = c.Uno(QStringLiteral("número"), hay);
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w) {
        r = Resultado::Nada;
        return nullptr;
    }
    c.Cuenta(QStringLiteral("abre %1 %2/%3").arg(nombreTipo(tipo), SerieDe(tipo), QString::number(qint64(numero))));
    if (!Escritorio::Carga(w, numero)) {
        c.Cuenta(QStringLiteral("no se carga"));
        Escritorio::Cierra(w);
        r = Resultado::Rechazado;
        return nullptr;
    }
    return w;
}

// Every change a user makes to a document shown, by name.
const QStringList &todosLosCambios()
{
    static const QStringList cambios{QStringLiteral("cantidad"),    QStringLiteral("precio"),
                                     QStringLiteral("descuento"),   QStringLiteral("artículo"),
                                     QStringLiteral("línea nueva"), QStringLiteral("quita la línea"),
                                     QStringLiteral("comisión"),    QStringLiteral("texto libre"),
                                     QStringLiteral("nada"),        QStringLiteral("descuento general"),
                                     QStringLiteral("número de serie")};
    return cambios;
}

// One of the changes offered made in the window, not saved.
// What a change typed into a line's commission, and the line it took out:
// the record follows them once the document is saved.
std::optional<std::pair<int, QStringList>> tecleada;
std::optional<int> quitada;
// An article typed into a line (its own again too): the line takes that
// article's card, the representative's rate with it, over a typed one.
std::optional<int> deFicha;
// What the change typed into a line it shows changed: its price or its
// discount to another figure, or a new line.
std::optional<QString> cambioDeLinea;
// The rows the change priced again (units, price, discount or serial
// number typed; every row for the general discount; the row a deletion
// works out again): their commission is worked out anew.
std::vector<int> tasadas;

void cambiaEnLaVentana(Contexto &c, documents::IMFAC *w, const QString &tipo, const QStringList &ofrecidos)
{
    const bool compra = esCompra(tipo);
    const int n = lineas(w);
    const int fila = c.Entre(QStringLiteral("fila"), 1, std::max(n, 1));
    const int cambio = int(todosLosCambios().indexOf(c.Uno(QStringLiteral("cambio"), ofrecidos)));
    if (cambio >= 0 && cambio <= 2)
        tasadas = {fila};
    else if (cambio == 9)
        for (int k = 1; k <= n; ++k)
            tasadas.push_back(k);
    switch (cambio) {
    case 0: {
        const bool abono = tipo == QLatin1String("FACT") && c.MonedaNueva(QStringLiteral("en negativo"), 15);
        const int cantidad = abono ? c.Entre(QStringLiteral("cantidad"), -15, -1) : c.Entre(QStringLiteral("cantidad"), 1, 15);
        // A return's units may be typed first as an invoice takes them.
        const bool negativa = tipo == QLatin1String("DEVO") && c.MonedaNueva(QStringLiteral("unidades en negativo"), 35);
        c.Cuenta(QStringLiteral("línea %1: cantidad %2%3")
                     .arg(QString::number(fila), QString::number(cantidad),
                          negativa ? QStringLiteral(" (tecleada antes en negativo)") : QString()));
        if (negativa)
            negativaRechazada(c, w, fila, cantidad);
        test::escribeCelda(*w, fila, C::Cantidad, QString::number(cantidad));
        break;
    }
    case 1: {
        double precio = c.Entre(QStringLiteral("precio en céntimos"), 50, 4000) / 100.0;
        const double era = w->CUERPOFA->TextMatrix(fila, C::Precio).remove(u'.').replace(u',', u'.').toDouble();
        // The till works a price out to the decimals that give what it
        // collected: typed again at the cent, it is another price all the same.
        const double alCentimo = std::round(era * 100) / 100;
        const std::vector<double> deLaCaja = tipo == QLatin1String("FACT") ? facturasDeLaCaja() : std::vector<double>{};
        if (c.MonedaAparte(QStringLiteral("su precio al céntimo"), 50,
                           std::abs(era - alCentimo) > 1e-9 &&
                               std::count(deLaCaja.begin(), deLaCaja.end(), w->cText61->text().toDouble()) > 0))
            precio = alCentimo;
        c.Cuenta(QStringLiteral("línea %1: precio %2").arg(QString::number(fila), importe(precio)));
        test::escribeCelda(*w, fila, C::Precio, importe(precio));
        if (std::abs(era - precio) > 1e-9)
            cambioDeLinea = QStringLiteral("precio");
        break;
    }
    case 2: {
        const int dto = c.Uno(QStringLiteral("descuento"), {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("10"),
                                                             QStringLiteral("15"), QStringLiteral("20")})
                            .toInt();
        c.Cuenta(QStringLiteral("línea %1: descuento %2 %").arg(fila).arg(dto));
        const double era = w->CUERPOFA->TextMatrix(fila, C::Descuento).remove(u'.').replace(u',', u'.').toDouble();
        test::escribeCelda(*w, fila, C::Descuento, QString::number(dto));
        if (std::abs(era - dto) > 1e-9)
            cambioDeLinea = QStringLiteral("descuento");
        break;
    }
    case 3: {
        const QString articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
        c.Cuenta(QStringLiteral("línea %1: artículo %2").arg(QString::number(fila), articulo));
        const bool suyoDeCaja = !documents::TextoDe(w->Doc(), &documents::CabeceraRegistro::caja).trimmed().isEmpty() &&
                                w->CUERPOFA->TextMatrix(fila, C::Articulo).trimmed() == articulo;
        test::escribeCelda(*w, fila, C::Articulo, articulo);
        // A line passed on to another document takes no typing (the window
        // shows it so): it keeps its article and its rate.
        if (documents::LineaLlevada(w->Doc(), fila)) {
            c.Cuenta(QStringLiteral("la línea no se deja cambiar"));
            break;
        }
        // A till's line given its own article again keeps what its ticket
        // collected, its rate too: nothing is read anew.
        if (suyoDeCaja) {
            c.Cuenta(QStringLiteral("la línea de la caja queda como estaba"));
            break;
        }
        deFicha = fila;
        break;
    }
    case 4: {
        const LineaTecleada l = lineaAlAzar(c, tipo, w->cText72->text().trimmed());
        c.Cuenta(QStringLiteral("línea nueva %1: %2").arg(QString::number(n + 1), describe(l)));
        teclea(c, w, n + 1, l);
        cambioDeLinea = QStringLiteral("línea nueva");
        break;
    }
    case 5: {
        if (n < 2) {
            c.Cuenta(QStringLiteral("sin cambios"));
            break;
        }
        c.Cuenta(QStringLiteral("quita la línea %1").arg(fila));
        quitada = fila;
        w->CUERPOFA->setFocus();
        w->CUERPOFA->Select(fila, C::Cantidad);
        test::RespondeMenu(QStringLiteral("Eliminar linea"),
                           [&] { emit w->CUERPOFA->MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
        // The deletion works one row out again: a delivery note's the one
        // that took its place, any other kind's the first.
        if (lineas(w) < n)
            tasadas = {tipo == QLatin1String("ALBA") ? fila : 1};
        break;
    }
    case 6: {
        // A line taken out of the commissions now and then.
        const bool sinComision = c.MonedaNueva(QStringLiteral("sin comisión"), 20);
        const int comision = c.Entre(QStringLiteral("comisión"), 0, sinComision ? 0 : 10);
        c.Cuenta(QStringLiteral("línea %1: comisión %2 %").arg(fila).arg(comision));
        // The company's document kinds hide the rate's column: the user shows
        // it, as the column configurator would, to type into it.
        w->CUERPOFA->setColHidden(C::Comision, false);
        test::escribeCelda(*w, fila, C::Comision, QString::number(comision));
        // A line passed on to another document takes no typing: nothing to record.
        if (w->CUERPOFA->TextMatrix(fila, C::Comision).trimmed().toDouble() != comision) {
            c.Cuenta(QStringLiteral("la línea no se deja cambiar"));
            break;
        }
        tecleada = {fila, {EjercicioAbierto(), QString::number(comision), w->CUERPOFA->TextMatrix(fila, C::Articulo).trimmed(),
                           w->cText7->text().trimmed()}};
        break;
    }
    case 7: {
        c.Cuenta(QStringLiteral("cambia el texto libre"));
        w->Text2->setFocus();
        QTest::keyClicks(w->Text2, QStringLiteral(" Revisado."));
        break;
    }
    case 9:
        if (compra || tipo == QLatin1String("DEVO"))
            c.Cuenta(QStringLiteral("sin cambios"));
        else
            descuentoGeneral(c, w);
        break;
    case 10: {
        // A purchase keeps no serial number.
        if (compra) {
            c.Cuenta(QStringLiteral("sin cambios"));
            break;
        }
        // The company's document kinds hide the column: the user shows it,
        // as the column configurator would, to type into it.
        w->CUERPOFA->setColHidden(C::NumeroSerie, false);
        const QString serie = QStringLiteral("NS%1").arg(c.Entre(QStringLiteral("número de serie"), 100, 999));
        c.Cuenta(QStringLiteral("línea %1: número de serie %2").arg(QString::number(fila), serie));
        test::escribeCelda(*w, fila, C::NumeroSerie, serie);
        // Any cell typed prices its line again.
        tasadas = {fila};
        break;
    }
    default:
        c.Cuenta(QStringLiteral("sin cambios"));
        break;
    }
}

Resultado cambia(Contexto &c, const QString &tipo, const std::vector<double> &hay, const QStringList &ofrecidos)
{
    Resultado r = Resultado::Nada;
    documents::IMFAC *w = abreUno(c, tipo, r, hay);
    if (!w)
        return r;
    const int filas = lineas(w);
    tecleada.reset();
    quitada.reset();
    deFicha.reset();
    cambioDeLinea.reset();
    tasadas.clear();
    const QString guardado = tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo;
    // Only a document whose stored lines are not numbered by their rows (a
    // copy the cycle made) is numbered anew by the save: the book is read
    // for it alone, as loaded.
    bool porFilas = true;
    for (int fila = 1; fila <= lineas(w) && porFilas; ++fila) {
        const double g = documents::LineaGuardada(w->Doc(), fila);
        porFilas = g <= 0 || g == fila;
    }
    const std::optional<DocumentoGuardado> cargado = [&]() -> std::optional<DocumentoGuardado> {
        if (porFilas)
            return std::nullopt;
        const Libro l = LeeLibro();
        const DocumentoGuardado *d = l.Busca(guardado, SerieDe(tipo), w->cText61->text().toDouble());
        return d ? std::optional<DocumentoGuardado>(*d) : std::nullopt;
    }();
    cambiaEnLaVentana(c, w, tipo, ofrecidos);
    const double numero = w->cText61->text().toDouble();
    const std::map<QString, QString> antes = carterasDeRecibos(tipo, numero);
    const bool hecho = graba(c, w);
    // A row taken out may stay: the window keeps a carried one.
    const bool sinFila = quitada && lineas(w) < filas;
    if (hecho && cargado) {
        const Libro l = LeeLibro();
        if (const DocumentoGuardado *d = l.Busca(guardado, SerieDe(tipo), numero))
            if (const auto n = NumeracionNueva(*cargado, *d, EjercicioAbierto(),
                                               sinFila ? std::optional<size_t>(size_t(*quitada - 1)) : std::nullopt))
                c.Lee(n->ventana, n->clave, n->textos);
    }
    if (hecho) {
        c.Cuenta(QStringLiteral("grabado, total %1").arg(w->cText69->text()));
        c.Anota(QStringLiteral("filas de más al grabar"), QString::number(lineas(w) - filas));
        FilasCambiadas(tipo, numero, c.hechas);
        const auto linea = [&](int fila) {
            return QStringLiteral("%1|%2|%3|%4").arg(tipo, SerieDe(tipo), QString::number(qint64(numero)), QString::number(fila));
        };
        if (tecleada)
            c.Lee(QStringLiteral("Comisión tecleada"), linea(tecleada->first), tecleada->second);
        if (deFicha)
            c.Lee(QStringLiteral("Artículo tecleado"), linea(*deFicha), {EjercicioAbierto()});
        if (sinFila)
            c.Lee(QStringLiteral("Línea quitada"), linea(*quitada), {EjercicioAbierto()});
        for (const int t : tasadas)
            c.Lee(QStringLiteral("Línea tasada"), linea(t), {EjercicioAbierto()});
        AnotaTasasDadas(c.lecturas);
        AnotaImportadas(c.lecturas);
        RecibosEnSuCartera(c, antes, carterasDeRecibos(tipo, numero));
        recibosDeCompraEnSuCartera(c, tipo, numero);
    }
    Escritorio::Cierra(w);
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

// The invoices (or returns) of the year with something collected on them
// (or refunded): a receipt paid in part or in full, or one removed once
// paid. The till's invoices keep what their tickets charged: not these.
std::vector<double> cobradasEnParte(const QString &tipo)
{
    const std::vector<double> hay = guardados(tipo), deLaCaja = facturasDeLaCaja();
    const QString ejercicio = sesion().EjercicioActivo, lado = data::LadoRecibos(false), serie = SerieDe(tipo);
    std::vector<double> out;
    for (double n : numeros(*data::BaseRecibosCartera,
                            QStringLiteral("SELECT ACUCARTERAFACTURA FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? "
                                           "AND ACUCARTERALADO = ? AND ACUCARTERACANAL = ? AND "
                                           "ROUND(COALESCE(ACUCARTERAIMPPAGADO, 0), 2) <> 0 UNION SELECT LIQUIFACTURA "
                                           "FROM RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIO = ? AND LIQUILADO = ? AND "
                                           "LIQUICANAL = ? ORDER BY 1"),
                            {ejercicio, lado, serie, ejercicio, lado, serie}))
        if (std::find(hay.begin(), hay.end(), n) != hay.end() &&
            std::find(deLaCaja.begin(), deLaCaja.end(), n) == deLaCaja.end())
            out.push_back(n);
    return out;
}

// An invoice or a return of which something was collected or refunded,
// corrected past zero in its window: every line's units typed as their
// opposite, one line's as another figure of the opposite sign (an invoice
// becomes a credit, a return a charge), saved. What is left due is the new
// total less what was settled.
Resultado corrigeMasAllaDeCero(Contexto &c)
{
    QStringList tipos;
    for (const char *t : {"FACT", "DEVO"})
        if (!cobradasEnParte(QString::fromLatin1(t)).empty())
            tipos << QString::fromLatin1(t);
    if (tipos.isEmpty())
        return Resultado::Nada;
    const QString tipo = c.Uno(QStringLiteral("tipo"), tipos);
    Resultado r = Resultado::Nada;
    documents::IMFAC *w = abreUno(c, tipo, r, cobradasEnParte(tipo));
    if (!w)
        return r;
    const int n = lineas(w);
    const int cambiada = c.Entre(QStringLiteral("fila"), 1, std::max(n, 1));
    QStringList dicho;
    std::vector<int> tecleadas; // the rows whose units were typed, priced again
    // A return's units are the units returned: each typed negative is
    // refused where it is typed, and the return stays as it was.
    const bool devolucion = tipo == QLatin1String("DEVO");
    bool rechazadas = devolucion;
    for (int f = 1; f <= n; ++f) {
        const double antes = QString(w->CUERPOFA->TextMatrix(f, C::Cantidad)).remove(u'.').replace(u',', u'.').toDouble();
        const double signo = antes < 0 ? 1 : -1;
        const double despues = f == cambiada ? signo * c.Entre(QStringLiteral("cantidad"), 1, 15) : -antes;
        dicho << QStringLiteral("%1 → %2").arg(QString::number(antes), QString::number(despues));
        if (devolucion && despues < 0 && despues == std::round(despues)) {
            rechazadas = negativaRechazada(c, w, f, int(-despues)) && rechazadas;
            continue;
        }
        rechazadas = rechazadas && despues >= 0;
        test::escribeCelda(*w, f, C::Cantidad, QString::number(despues).replace(u'.', u','));
        tecleadas.push_back(f);
    }
    c.Cuenta(QStringLiteral("corregida más allá de cero, unidades %1").arg(dicho.join(QStringLiteral(", "))));
    if (devolucion && rechazadas) {
        c.Cuenta(QStringLiteral("la ventana no toma unidades negativas: la devolución queda como estaba"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const bool hecho = graba(c, w);
    if (hecho) {
        c.Cuenta(QStringLiteral("grabado, total %1").arg(w->cText69->text()));
        for (const int f : tecleadas)
            LineaTasada(c, tipo, SerieDe(tipo), w->cText61->text().toDouble(), f);
    }
    Escritorio::Cierra(w);
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

Resultado borra(Contexto &c, const QString &tipo, const std::vector<double> &hay)
{
    Resultado r = Resultado::Nada;
    documents::IMFAC *w = abreUno(c, tipo, r, hay);
    if (!w)
        return r;
    const double numero = w->cText61->text().toDouble();
    // The till's invoice whose surcharge a count took in: the drawer holds it.
    const bool recargoContado =
        tipo == QLatin1String("FACT") && RecargoContadoDeLaFactura(EjercicioAbierto(), SerieDe(tipo), numero);
    c.usuario.Responde(QStringLiteral("¿Seguro que desea eliminarlo?"), ui::vbYes);
    w->Command3->click();
    const std::vector<double> quedan = guardados(tipo);
    const bool borrado = std::find(quedan.begin(), quedan.end(), numero) == quedan.end();
    c.Cuenta(borrado ? QStringLiteral("borrado") : QStringLiteral("sigue guardado"));
    if (borrado && recargoContado)
        c.Falla(QStringLiteral("caja-recargo-borrado"),
                QStringLiteral("La factura %1/%2 se borra, y el recargo de equivalencia que la caja cobró con ella ya "
                               "lo contó un arqueo en el cajón")
                    .arg(SerieDe(tipo), QString::number(qint64(numero))));
    if (borrado)
        AnotaDocumentoBorrado(c, tipo, numero);
    Escritorio::Cierra(w);
    return borrado ? Resultado::Hecho : Resultado::Rechazado;
}

// A till's invoice deleted at the office; now and then one F12 made of a
// ticket of the till's open session, and then the till closed, so that its
// closing invoices the ticket the deletion freed (MonedaAparte).
Resultado borraDeLaCaja(Contexto &c)
{
    const std::vector<double> abiertas = FacturasDeLaSesionAbierta(c);
    const bool antesDelCierre =
        c.MonedaAparte(QStringLiteral("antes del cierre"), 70, !abiertas.empty()) && !abiertas.empty();
    const Resultado r = borra(c, QStringLiteral("FACT"), antesDelCierre ? abiertas : facturasDeLaCaja());
    if (!antesDelCierre || r != Resultado::Hecho)
        return r;
    c.Cuenta(QStringLiteral("y la caja cierra su sesión"));
    Tambien(c, QStringLiteral("caja: cierre"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}});
    return r;
}

// The rows of the document shown, each as where a line processed from it
// comes from.
std::vector<std::optional<Procedencia>> filasMostradas(documents::IMFAC *w, const QString &tipo)
{
    std::vector<std::optional<Procedencia>> filas;
    const double numero = w->cText61->text().toDouble();
    for (int f = 1, n = lineas(w); f <= n; ++f)
        filas.push_back(Procedencia{tipo, SerieDe(tipo), numero, double(f),
                                    w->CUERPOFA->TextMatrix(f, C::Articulo).trimmed(),
                                    w->CUERPOFA->TextMatrix(f, C::Cantidad).trimmed().replace(u',', u'.').toDouble()});
    return filas;
}

// "Procesar" into the next kind, from the window's menu; first, when
// offered, one of those changes made to the document shown (a purchase
// note corrected to what the supplier invoices: a line more, one less,
// another price).
Resultado procesa(Contexto &c, const QString &tipo, const QString &destino, const QStringList &cambiosAntes = {})
{
    Resultado r = Resultado::Nada;
    documents::IMFAC *w = abreUno(c, tipo, r, guardados(tipo));
    if (!w)
        return r;
    const int filasAntes = lineas(w);
    if (!cambiosAntes.isEmpty())
        cambiaEnLaVentana(c, w, tipo, cambiosAntes);
    const char *herramienta = destino == QLatin1String("PEDI") || destino == QLatin1String("CPED") ? "Tool1"
                              : destino == QLatin1String("ALBA") || destino == QLatin1String("CALB") ? "Tool2"
                                                                                                  : "Tool3";
    const std::vector<double> antes = guardados(destino);
    w->Command10->click();
    if (QMenu *m = w->ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->menu())
        m->hide();
    ui::CommandBarTool *t = w->ActiveBar21->Tools(QString::fromLatin1(herramienta));
    if (!t || !t->Enabled()) {
        c.Cuenta(QStringLiteral("el menú no ofrece %1").arg(nombreTipo(destino)));
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    c.Cuenta(QStringLiteral("procesa a %1").arg(nombreTipo(destino)));
    const std::vector<std::optional<Procedencia>> filas = filasMostradas(w, tipo);
    const double numero = w->cText61->text().toDouble();
    t->action()->trigger();
    const std::vector<double> despues = guardados(destino);
    Escritorio::Cierra(w);
    if (despues.size() <= antes.size())
        return Resultado::Rechazado;
    // Processing saves the source as the window shows it, the change made
    // before with it.
    if (!cambiosAntes.isEmpty()) {
        c.Anota(QStringLiteral("filas de más al grabar"), QString::number(int(filas.size()) - filasAntes));
        FilasCambiadas(tipo, numero, c.hechas);
    }
    RegistraLlevadas(destino, SerieDe(destino), despues.back(), filas);
    documentoGrabado(c, tipo, numero);
    documentoGrabado(c, destino, despues.back());
    c.Cuenta(QStringLiteral("hecho: %1 nº %2").arg(nombreTipo(destino), QString::number(qint64(despues.back()))));
    if (destino == QLatin1String("FACT"))
        susVentasPorArticulos(c, {despues.back()});
    return Resultado::Hecho;
}

// What a supplier sold the office of an article in the open year up to the
// day and in the year before, as their documents hold it: its purchase
// notes' lines and its invoices' lines that are not a note's goods (a line
// added to an invoice made from a note is bought there), bought and sent
// back apart.
struct Suministro {
    double comprado = 0, devuelto = 0;
    double Vendido() const { return comprado - devuelto; }
};

std::map<QString, Suministro> suministrosDe(const QString &proveedor, const QDate &dia)
{
    const Libro libro = LeeLibro();
    const Modelo modelo(libro);
    const int abierto = EjercicioAbierto().toInt();
    std::map<QString, Suministro> out;
    for (const Modelo::Ano &a : modelo.Anos()) {
        if (a.ejercicio.toInt() != abierto && a.ejercicio.toInt() != abierto - 1)
            continue;
        for (const DocumentoGuardado &d : a.libro->documentos)
            if (d.Compra() && d.tercero == proveedor && d.fecha <= dia &&
                (d.tipo == QLatin1String("CALB") || d.tipo == QLatin1String("CFAC")))
                for (const LineaGuardada &l : d.lineas)
                    if (d.tipo == QLatin1String("CALB") || !DeAlbaranDeCompra(l))
                        (l.cantidad < 0 ? out[l.articulo].devuelto : out[l.articulo].comprado) += std::abs(l.cantidad);
    }
    return out;
}

// The supplier's credit of line `l` typed and saved. The window asks first
// when it sends back more than the supplier sold, what was sent back to it
// before taken off, and only then.
Resultado abonoDelProveedor(Contexto &c, const QString &proveedor, const LineaTecleada &l, const Suministro &s)
{
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("CFAC"));
    if (!w)
        return Resultado::Nada;
    tecleaTercero(c, w, proveedor);
    teclea(c, w, 1, l);
    c.Cuenta(QStringLiteral("devolución a %1: %2 (le compró %3, le devolvió %4)")
                 .arg(proveedor, describe(l), QString::number(s.comprado), QString::number(s.devuelto)));
    const qsizetype vistos = c.usuario.Vistos().size();
    // Sending back more than the supplier sold is asked first: the office means it.
    c.usuario.Responde(QStringLiteral("¿Desea grabarla?"), ui::vbYes);
    const bool hecho = graba(c, w);
    if (hecho)
        c.Cuenta(QStringLiteral("grabada como factura de compra nº %1, total %2")
                     .arg(numeroMostrado(w), w->cText69->text()));
    const bool demasiado = -l.cantidad > s.Vendido();
    if (demasiado != vistoDesde(c, vistos, QStringLiteral("¿Desea grabarla?")))
        c.Falla(QStringLiteral("devolucion-sin-aviso"),
                QStringLiteral("Se devuelven %1 unidades de %2 a %3, que le vendió %4 y a quien se le devolvieron %5, %6")
                    .arg(QString::number(-l.cantidad), l.articulo, proveedor, QString::number(s.comprado),
                         QString::number(s.devuelto),
                         demasiado ? QStringLiteral("sin un aviso antes de grabar")
                                   : QStringLiteral("y la ventana pregunta si grabarla")));
    Escritorio::Cierra(w);
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

// Compras → Devolución a Proveedores, which says it cannot be saved; then
// the supplier's credit as the README says: a purchase invoice of the goods
// sent back, negative quantities. Mostly of an article the supplier sold
// the office; now and then more than it ever sold, and now and then the
// same article sent back again at another price, beyond what is left of
// what it sold; the inventory read after it, to see what the credits left
// it worth at its average cost.
Resultado devolucionAProveedores(Contexto &c)
{
    // What a credit leaves an article worth shows in its average cost alone.
    if (c.MonedaNueva(QStringLiteral("al precio medio"), 50))
        Tambien(c, QStringLiteral("cambia la opción de coste"), {{QStringLiteral("opción de coste"), QStringLiteral("precio medio")}});
    c.escritorio.Recoge();
    c.escritorio.Menu("M5040");
    const QString proveedor = c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores());
    const int abierto = sesion().EjercicioActivo.trimmed().toInt();
    const QDate dia = std::clamp(c.dia, QDate(abierto, 1, 1), QDate(abierto, 12, 31));
    std::map<QString, Suministro> suministros = suministrosDe(proveedor, dia);
    QStringList comprados;
    for (const auto &[articulo, s] : suministros)
        if (s.comprado >= 1 && Maestros::Articulos().contains(articulo))
            comprados << articulo;
    LineaTecleada l;
    l.articulo = c.MonedaNueva(QStringLiteral("de lo que le compró"), 75) && !comprados.isEmpty()
                     ? c.Uno(QStringLiteral("artículo"), comprados)
                     : c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    const Suministro antes = suministros[l.articulo];
    const double vendido = antes.Vendido();
    const bool demasiado = c.MonedaNueva(QStringLiteral("más de lo comprado"), 20);
    l.cantidad = demasiado ? -(std::max(0, int(std::floor(vendido))) + c.Entre(QStringLiteral("unidades de más"), 1, 5))
                           : -c.Entre(QStringLiteral("unidades devueltas"), 1, 5);
    l.precio = c.Entre(QStringLiteral("precio en céntimos"), 50, 4000) / 100.0;
    if (!demasiado && c.dia.year() == abierto)
        c.DebeHacerse(QStringLiteral("la devolución a %1 de lo que le compró").arg(proveedor));
    l.articuloCorto = c.MonedaNueva(QStringLiteral("artículo corto"), 30);
    if (c.MonedaNueva(QStringLiteral("en el almacén 0002"), 20))
        l.almacen = Maestros::SegundoAlmacen();
    if (const Resultado r = abonoDelProveedor(c, proveedor, l, antes); r != Resultado::Hecho)
        return r;
    // Again, of more than is left of what it sold but no more than it sold:
    // what went back before counts.
    const Suministro ahora = suministrosDe(proveedor, dia)[l.articulo];
    if (ahora.comprado >= 1 && ahora.devuelto > 0 && c.MonedaNueva(QStringLiteral("otra vez"), 75)) {
        const int desde = std::max(0, int(std::floor(ahora.Vendido()))) + 1;
        l.cantidad = -c.Entre(QStringLiteral("unidades devueltas otra vez"), desde,
                              std::max(desde, int(std::floor(ahora.comprado))));
        l.precio = c.Entre(QStringLiteral("precio en céntimos otra vez"), 50, 4000) / 100.0;
        abonoDelProveedor(c, proveedor, l, ahora);
    }
    if (c.MonedaNueva(QStringLiteral("mira el inventario"), 50))
        Tambien(c, QStringLiteral("inventario"), {});
    return Resultado::Hecho;
}

// After New Year, a delivery note (or a purchase one) of the old year that
// comes late: the old year chosen in the main bar, the document dated on one
// of its last days, then the office back in the year it was in.
Resultado atrasado(Contexto &c, const QString &tipo)
{
    const QString viejo = QString::number(c.dia.year() - 1);
    const QString actual = sesion().EjercicioActivo.trimmed();
    c.usuario.SiempreResponde(QStringLiteral("Confirma que desea cambiar de ejercicio"), ui::vbYes);
    if (actual != viejo && !c.escritorio.Ejercicio(viejo))
        return Resultado::Nada;
    const QDate fecha(c.dia.year() - 1, 12, c.Entre(QStringLiteral("día de diciembre"), 15, 31));
    c.Cuenta(QStringLiteral("en el ejercicio %1, con fecha %2")
                 .arg(viejo, fecha.toString(QStringLiteral("dd/MM/yyyy"))));
    const Resultado r = nuevo(c, tipo, esCompra(tipo) ? Maestros::Proveedores() : Maestros::Clientes(), fecha);
    if (actual != viejo)
        c.escritorio.Ejercicio(actual);
    return r;
}

// Number, day and customer of each invoice of the open year's main series.
std::vector<std::tuple<double, QDate, QString>> facturasConDia()
{
    std::vector<std::tuple<double, QDate, QString>> out;
    const documents::TablasDocumento *t = documents::TablasDe(QStringLiteral("FACT"));
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return out;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = '00' ORDER BY %1")
            .arg(t->C("Numero"), t->C("Fecha"), t->C("Numcli"), t->Cabecera(), t->C("Canal")),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        out.emplace_back(rs->value(0).toDouble(),
                         QDate::fromString(rs->value(1).toString().trimmed().left(10), QStringLiteral("dd/MM/yyyy")),
                         rs->value(2).toString().trimmed());
    rs->Close();
    return out;
}

// The hardware shop sells to the office under its customer's code: its
// invoice typed as a purchase dated on the day of the office's invoice to it
// that bears the number the purchase gets (the office types a supplier's
// invoice on its own date), then the office's invoice printed, whose due
// dates are its own receipts and none of the purchase's.
Resultado compraDelDiaDeSuVenta(Contexto &c)
{
    const std::vector<double> compras = guardados(QStringLiteral("CFAC"));
    const double siguiente = compras.empty() ? 1 : compras.back() + 1;
    QString tercero;
    QDate dia;
    for (const auto &[numero, fecha, cliente] : facturasConDia())
        if (numero == siguiente && Maestros::Proveedores().contains(cliente) && fecha.isValid()) {
            tercero = cliente;
            dia = fecha;
        }
    if (tercero.isEmpty())
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("la factura 00/%1 de %2 es del %3: su compra con esa fecha")
                 .arg(QString::number(qint64(siguiente)), tercero, dia.toString(QStringLiteral("dd/MM/yyyy"))));
    const Resultado r = nuevo(c, QStringLiteral("CFAC"), {tercero}, dia);
    if (r != Resultado::Hecho)
        return r;
    Tambien(c, QStringLiteral("imprime una factura"), {{QStringLiteral("número"), QString::number(qint64(siguiente))}});
    return r;
}

// The periods the representative was settled for in the year open.
std::vector<std::pair<QDate, QDate>> periodosLiquidados()
{
    std::vector<std::pair<QDate, QDate>> out;
    if (!data::BaseComisiones.isSet() || !data::BaseComisiones->isOpen())
        return out;
    const auto fecha = [](const QVariant &v) {
        return QDate::fromString(v.toString().trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    };
    dao::RecordsetRef rs = data::BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT DISTINCT LIQDESDE, LIQHASTA FROM LIQUIDACIONES WHERE LIQREPRESENTANTE = '0001'"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        if (fecha(rs->value(0)).isValid() && fecha(rs->value(1)).isValid())
            out.emplace_back(fecha(rs->value(0)), fecha(rs->value(1)));
    rs->Close();
    std::sort(out.begin(), out.end());
    return out;
}

// Once the new year is open, back in the old one: an invoice to the
// representative's customers in a period already settled there changed
// (its units, price or commission) or entered late, then the office back in
// the year it was in. The change reaches the next settlement.
Resultado mesLiquidadoDelAnterior(Contexto &c)
{
    const QString viejo = QString::number(c.dia.year() - 1), nuevoAno = QString::number(c.dia.year());
    const std::optional<QString> ruta = data::RutaAnual(QStringLiteral("OPERACIONES"), nuevoAno, QStringLiteral(".MDB"));
    if (c.dia.year() <= 2026 || !ruta || !QFileInfo::exists(*ruta))
        return Resultado::Nada;
    const QString actual = sesion().EjercicioActivo.trimmed();
    c.usuario.SiempreResponde(QStringLiteral("Confirma que desea cambiar de ejercicio"), ui::vbYes);
    if (actual != viejo && !c.escritorio.Ejercicio(viejo))
        return Resultado::Nada;
    const auto vuelve = [&] {
        if (actual != viejo)
            c.escritorio.Ejercicio(actual);
    };
    const std::vector<std::pair<QDate, QDate>> periodos = periodosLiquidados();
    if (periodos.empty()) {
        vuelve();
        return Resultado::Nada;
    }
    QStringList nombres;
    for (const auto &[desde, hasta] : periodos)
        nombres << desde.toString(QStringLiteral("dd/MM/yyyy")) + u'-' + hasta.toString(QStringLiteral("dd/MM/yyyy"));
    const QString cual = c.Uno(QStringLiteral("liquidación"), nombres);
    const auto [desde, hasta] = periodos[size_t(std::max<qsizetype>(0, nombres.indexOf(cual)))];
    const QStringList representados{QStringLiteral("0000000043"), QStringLiteral("0000000045")};
    std::vector<double> delPeriodo;
    for (const auto &[numero, fecha, cliente] : facturasConDia())
        if (fecha >= desde && fecha <= hasta && representados.contains(cliente))
            delPeriodo.push_back(numero);
    const QString como = c.Uno(QStringLiteral("cómo"), {QStringLiteral("cambia una factura"), QStringLiteral("factura atrasada")});
    c.Cuenta(QStringLiteral("en el ejercicio %1, liquidado del %2: %3").arg(viejo, QString(cual).replace(u'-', QStringLiteral(" al ")), como));
    // A late invoice is saved after later ones of the series: the office means its date.
    c.usuario.Responde(QStringLiteral("¿Desea grabarla con esa fecha de todos modos?"), ui::vbYes);
    Resultado r = Resultado::Nada;
    if (como == QLatin1String("cambia una factura"))
        r = cambia(c, QStringLiteral("FACT"), delPeriodo,
                   {QStringLiteral("cantidad"), QStringLiteral("precio"), QStringLiteral("comisión"), QStringLiteral("línea nueva")});
    else
        r = nuevo(c, QStringLiteral("FACT"), representados,
                  desde.addDays(c.Entre(QStringLiteral("día del periodo"), 0, int(desde.daysTo(hasta)))));
    vuelve();
    return r;
}

// Each invoice of a run takes notes of one way of paying (the one the check
// typed in a note's header, else the note's as its card gave it), and is
// paid so: rule "facturacion-formas". A way typed is the invoice's, for the
// receipts' rules.
void formasDeLaTanda(Contexto &c, const Libro &previo, const std::vector<double> &hechas)
{
    const QString ejercicio = EjercicioAbierto();
    for (double n : hechas) {
        const ClaveDeRegistro factura{ejercicio, QStringLiteral("FACT"), QStringLiteral("00"), n};
        const auto origenes = RegistroDeOrigenes().find(factura);
        if (origenes == RegistroDeOrigenes().end())
            continue;
        std::map<QString, QStringList> porForma; // way of paying -> its notes
        std::optional<QString> tecleada;
        for (const std::optional<Procedencia> &p : origenes->second) {
            if (!p || p->tipo != QLatin1String("ALBA"))
                continue;
            const DocumentoGuardado *nota = previo.Busca(p->tipo, p->serie, p->numero);
            const auto t = FormasTecleadas().find({ejercicio, p->tipo, p->serie, p->numero});
            const QString forma = t != FormasTecleadas().end() ? t->second : nota ? nota->forma : QString();
            if (t != FormasTecleadas().end())
                tecleada = t->second;
            const QString nombre = QString::number(qint64(p->numero));
            if (!porForma[forma].contains(nombre))
                porForma[forma] << nombre;
        }
        if (porForma.size() > 1) {
            QStringList dicho;
            for (const auto &[forma, notas] : porForma)
                dicho << QStringLiteral("%1 (%2)").arg(forma, notas.join(u','));
            c.Falla(QStringLiteral("facturacion-formas"),
                    QStringLiteral("La factura %1 de la tanda junta albaranes de formas de pago distintas: %2")
                        .arg(QString::number(qint64(n)), dicho.join(QStringLiteral(", "))));
        } else if (tecleada) {
            FormasTecleadas()[factura] = *tecleada;
        }
    }
}

// Two notes of one customer, the second paid its own way typed in its
// header, then the invoicing run over both: each invoice takes notes of one
// way of paying.
Resultado dosFormasEnLaTanda(Contexto &c)
{
    const QString cliente = c.Uno(QStringLiteral("cliente de los albaranes"), Maestros::Clientes());
    const std::vector<double> antes = guardados(QStringLiteral("ALBA"));
    for (const char *propia : {"no", "sí"})
        Tambien(c, QStringLiteral("nuevo albarán"),
                {{QStringLiteral("cliente"), cliente},
                 {QStringLiteral("con descuento general"), QStringLiteral("no")},
                 {QStringLiteral("forma de pago propia del albarán"), QString::fromUtf8(propia)}});
    Elecciones ambos;
    for (const double n : guardados(QStringLiteral("ALBA")))
        if (std::find(antes.begin(), antes.end(), n) == antes.end())
            ambos.emplace_back(QStringLiteral("factura el albarán ") + QString::number(qint64(n)), QStringLiteral("sí"));
    if (ambos.size() < 2)
        return ambos.empty() ? Resultado::Rechazado : Resultado::Hecho;
    Tambien(c, QStringLiteral("factura albaranes"), ambos);
    return Resultado::Hecho;
}

// The invoicing run over some pending delivery notes, some of their lines.
Resultado facturaAlbaranes(Contexto &c)
{
    // Now and then two notes of one customer paid two ways first, drawn apart.
    if (c.MonedaAparte(QStringLiteral("dos formas de pago de un cliente"), 25))
        return dosFormasEnLaTanda(c);
    const documents::TablasDocumento *t = documents::TablasDe(QStringLiteral("ALBA"));
    std::map<double, std::pair<QString, std::vector<double>>> pendientes;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT l.ALBARAN2Numero, l.ALBARAN2Linea, c.ALBARANNombrecli FROM ALBARANESLineas l JOIN "
                       "AlbaranesTabla c ON c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = l.ALBARAN2Canal "
                       "WHERE l.ALBARAN2Canal = '00' AND l.ALBARAN2DocuVa = 0 ORDER BY c.ALBARANNombrecli, "
                       "l.ALBARAN2Numero, l.ALBARAN2Linea"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        auto &p = pendientes[rs->value(0).toDouble()];
        p.first = rs->value(2).toString();
        p.second.push_back(rs->value(1).toDouble());
    }
    rs->Close();
    if (pendientes.empty())
        return Resultado::Nada;
    documents::SeleccionCiclo s;
    s.tipo = QStringLiteral("ALBA");
    s.serie = QStringLiteral("00");
    QStringList dicho;
    for (const auto &[numero, p] : pendientes) {
        if (!c.Moneda(QStringLiteral("factura el albarán ") + QString::number(qint64(numero)), 60))
            continue;
        documents::DocumentoMarcado m{numero, p.first, {}};
        for (double l : p.second)
            if (p.second.size() == 1 ||
                c.Moneda(QStringLiteral("con su línea %1/%2").arg(qint64(numero)).arg(l), 75))
                m.lineas.push_back(l);
        if (m.lineas.empty())
            continue;
        QStringList ls;
        for (double l : m.lineas)
            ls << QString::number(l);
        dicho << QStringLiteral("%1 (líneas %2)").arg(QString::number(qint64(numero)), ls.join(u','));
        s.documentos.push_back(m);
    }
    if (s.documentos.empty())
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("factura los albaranes %1").arg(dicho.join(QStringLiteral(", "))));
    documents::AjustesCiclo a;
    a.usoAlbaranes = 1;
    a.desde = QDate(c.dia.year(), 1, 1);
    a.hasta = c.dia;
    a.hoy = c.dia;
    a.agrupa = [](const QString &) { return true; };
    const Libro previo = LeeLibro();
    const documents::ResultadoCiclo r = documents::FacturarAlbaranes(s, a);
    QStringList hechas;
    for (double n : r.numeros)
        hechas << QString::number(qint64(n));
    RegistraTanda(previo, s, QStringLiteral("FACT"), r.numeros);
    formasDeLaTanda(c, previo, r.numeros);
    susVentasPorArticulos(c, r.numeros);
    c.Cuenta(QStringLiteral("facturas %1%2").arg(hechas.join(u','),
                                                 r.error.isEmpty() ? QString() : QStringLiteral(" (") + r.error + u')'));
    return r.numeros.empty() ? Resultado::Rechazado : Resultado::Hecho;
}

// The supplier bills a note's goods at another price than the note said:
// the latest note not yet invoiced processed into its invoice, a line of
// the invoice put at the price billed, then the inventory, which values
// the stock at what the goods cost. A sale could come long after, or never.
Resultado albaranFacturadoAOtroPrecio(Contexto &c, double albaran)
{
    c.Cuenta(QStringLiteral("el proveedor factura el albarán %1 a otro precio").arg(qint64(albaran)));
    const Elecciones cual{{QStringLiteral("número"), QString::number(qint64(albaran))}};
    Resultado r = Tambien(c, QStringLiteral("procesa albarán de compra a factura"), cual);
    if (r != Resultado::Hecho)
        return r;
    const std::vector<double> facturas = guardados(QStringLiteral("CFAC"));
    r = Tambien(c, QStringLiteral("cambia factura de compra"),
                {{QStringLiteral("número"), QString::number(qint64(facturas.back()))},
                 {QStringLiteral("cambio"), QStringLiteral("precio")}});
    if (r != Resultado::Hecho)
        return r;
    Tambien(c, QStringLiteral("inventario"), {});
    return r;
}

// The purchase notes of the open year no invoice was made from, by number.
std::vector<double> albaranesDeCompraSinFacturar()
{
    std::vector<double> v;
    for (const DocumentoGuardado &d : LeeLibro().documentos)
        if (d.tipo == QLatin1String("CALB") && d.serie == SerieDe(d.tipo) && d.numeroFactura.toDouble() == 0)
            v.push_back(d.numero);
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

void FilasCambiadas(const QString &tipo, double numero, const Elecciones &hechas, const QString &ejercicio)
{
    // The change is the step's first one named so, the row it was made on and
    // the rows the saved document showed more than before.
    QString cambio;
    int fila = 0, demas = 0;
    for (const auto &[que, valor] : hechas) {
        if (que == QLatin1String("cambio") && cambio.isEmpty())
            cambio = valor;
        else if (que == QLatin1String("fila") && fila == 0)
            fila = valor.toInt();
        else if (que == QStringLiteral("filas de más al grabar"))
            demas = valor.toInt();
    }
    const QString guardado = tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo;
    if (cambio == QStringLiteral("línea nueva") && demas == 1)
        RegistraFilaNueva(guardado, SerieDe(tipo), numero, ejercicio);
    else if (cambio == QStringLiteral("quita la línea") && demas == -1)
        RegistraFilaQuitada(guardado, SerieDe(tipo), numero, fila, ejercicio);
}

void DocumentoGrabado(Contexto &c, const QString &tipo, const QString &serie, double numero)
{
    const QString guardado = tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo;
    c.Lee(QStringLiteral("Documento grabado"),
          QStringLiteral("%1|%2|%3").arg(guardado, serie, QString::number(numero, 'f', 0)), {EjercicioAbierto()});
    FilasCopiadas().erase({EjercicioAbierto(), guardado, serie, numero});
}

QString SerieDe(const QString &tipo)
{
    if (tipo == QLatin1String("DEVO"))
        return QStringLiteral("AB");
    if (tipo == QLatin1String("FACT") && !serieDeLaVenta().isEmpty())
        return serieDeLaVenta();
    return QStringLiteral("00");
}

void RecibosDeCompraEnSuCartera(Contexto &c, const QString &tipo, double numero)
{
    recibosDeCompraEnSuCartera(c, tipo, numero);
}

void AnotaDocumentoBorrado(Contexto &c, const QString &tipo, double numero)
{
    OlvidaTasasDelDocumento(EjercicioAbierto(), tipo, SerieDe(tipo), numero);
    if (tipo == QLatin1String("FACT")) {
        FacturasImportadas().erase({EjercicioAbierto(), numero});
        FacturaDeLaCajaBorrada(EjercicioAbierto(), SerieDe(tipo), numero);
    }
    RegistraBorrado(tipo == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipo, SerieDe(tipo), numero);
    c.Lee(QStringLiteral("Documento borrado"),
          QStringLiteral("%1|%2|%3").arg(tipo, SerieDe(tipo), QString::number(numero, 'f', 0)), {EjercicioAbierto()});
}

std::map<QString, QString> CarterasDeRecibos(const QString &tipo, double numero)
{
    return carterasDeRecibos(tipo, numero);
}

void RecibosEnSuCartera(Contexto &c, const std::map<QString, QString> &antes, const std::map<QString, QString> &ahora)
{
    // The payment method is as it was.
    for (const auto &[recibo, cartera] : ahora)
        if (antes.count(recibo) && antes.at(recibo) != cartera)
            c.Falla(QStringLiteral("recibo-movido"),
                    QStringLiteral("Al grabarla de nuevo, el recibo %1 ha pasado de la cartera %2 a la %3")
                        .arg(recibo, antes.at(recibo), cartera));
}

void CodigoCompleto(Contexto &c, const QString &que, const QString &tecleado, const QString &queda,
                    const QString &entero)
{
    if (queda.trimmed() != entero)
        c.Falla(QStringLiteral("codigo-corto"), QStringLiteral("El %1 tecleado «%2» queda como «%3», no como %4")
                                                    .arg(que, tecleado, queda.trimmed(), entero));
}

void AnadeCierreDeCompras(std::vector<Operacion> &ops)
{
    // Two suppliers number their invoices alike: both come in on one day
    // under one number of theirs, the first is saved again, and the
    // accounting export follows. Each entry goes under that number.
    ops.push_back({kCierreDeCompras, 0, [](Contexto &c) {
                       QStringList proveedores = Maestros::Proveedores();
                       proveedores.removeAll(Maestros::Arrendador());
                       const QString uno = c.Uno(QStringLiteral("proveedor"), proveedores);
                       proveedores.removeAll(uno);
                       const QString otro = c.Uno(QStringLiteral("otro proveedor"), proveedores);
                       const QString su = QString::number(c.Entre(QStringLiteral("su factura"), 1, 999));
                       Resultado r = Tambien(c, QStringLiteral("nueva factura de compra"),
                                             {{QStringLiteral("proveedor"), uno}, {QStringLiteral("su factura"), su}});
                       if (r != Resultado::Hecho)
                           return r;
                       const std::vector<double> hechas = guardados(QStringLiteral("CFAC"));
                       if (hechas.empty())
                           return Resultado::Rechazado;
                       const QString primera = QString::number(qint64(hechas.back()));
                       r = Tambien(c, QStringLiteral("nueva factura de compra"),
                                   {{QStringLiteral("proveedor"), otro}, {QStringLiteral("su factura"), su}});
                       if (r != Resultado::Hecho)
                           return r;
                       r = Tambien(c, QStringLiteral("cambia factura de compra"),
                                   {{QStringLiteral("número"), primera}, {QStringLiteral("cambio"), QStringLiteral("nada")}});
                       if (r != Resultado::Hecho)
                           return r;
                       return Tambien(c, QStringLiteral("exporta la contabilidad"), {});
                   }});
}

// A purchase note or invoice made of an order, corrected (a line's units
// or article) and then deleted, now and then: its order is pending again
// with its own lines, not the ones the note came to hold. Any other
// document is deleted as it stands.
Resultado borraCorregido(Contexto &c, const QString &tipo)
{
    // Each candidate's number and the articles its lines hold as loaded.
    std::map<double, std::set<QString>> dePedido;
    if (tipo == QLatin1String("CALB") || tipo == QLatin1String("CFAC")) {
        const std::vector<double> hay = guardados(tipo);
        for (const DocumentoGuardado &d : LeeLibro().documentos)
            // A note invoiced is never deleted (its invoice names it, at
            // another price too): the correction would be all the step did.
            if (d.tipo == tipo && d.serie == SerieDe(tipo) && std::count(hay.begin(), hay.end(), d.numero) > 0 &&
                (tipo != QLatin1String("CALB") || d.numeroFactura.trimmed().isEmpty()) && !d.lineas.empty() && d.lineas.front().viene &&
                d.lineas.front().viene->tipo == QLatin1String("CPED") &&
                std::none_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) { return l.docuVa != 0; }))
                for (const LineaGuardada &l : d.lineas)
                    dePedido[d.numero].insert(l.articulo);
    }
    if (dePedido.empty() || !c.MonedaAparte(QStringLiteral("corregido antes de borrarlo"), 50))
        return borra(c, tipo, guardados(tipo));
    const double numero = dePedido.rbegin()->first;
    std::set<QString> articulos = dePedido.rbegin()->second;
    c.Cuenta(QStringLiteral("corrige %1 %2/%3 antes de borrarlo")
                 .arg(nombreTipo(tipo), SerieDe(tipo), QString::number(qint64(numero))));
    const QString cambio = c.UnoAparte(QStringLiteral("su corrección"), {QStringLiteral("cantidad"), QStringLiteral("artículo")});
    Elecciones fijas{{QStringLiteral("número"), QString::number(qint64(numero))},
                     {QStringLiteral("fila"), QStringLiteral("1")},
                     {QStringLiteral("cambio"), cambio}};
    if (cambio == QLatin1String("cantidad"))
        fijas.emplace_back(QStringLiteral("cantidad"), QString::number(c.EntreAparte(QStringLiteral("unidades corregidas"), 1, 15)));
    else
        fijas.emplace_back(QStringLiteral("artículo"), c.UnoAparte(QStringLiteral("artículo corregido"), Maestros::Articulos()));
    if (TambienAparte(c, QStringLiteral("cambia ") + nombreTipo(tipo), fijas) != Resultado::Hecho)
        return Resultado::Rechazado;
    // The correction's save wrote the cards of the articles it held before
    // and holds now; the deletion leaves each as it was where the rules then
    // give it no figure, so what the save wrote is what it keeps.
    {
        const Libro libro = LeeLibro();
        if (const DocumentoGuardado *d = libro.Busca(tipo, SerieDe(tipo), numero))
            for (const LineaGuardada &l : d->lineas)
                articulos.insert(l.articulo);
        const Modelo modelo(libro);
        const Costes costes(modelo);
        const auto cifra = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QString(); };
        for (const QString &a : articulos)
            if (!a.isEmpty()) {
                const auto [medio, ultimo] = costes.DeLasCompras(a);
                c.Lee(QStringLiteral("Ficha tras grabar"), a, {cifra(medio), cifra(ultimo)});
            }
    }
    return borra(c, tipo, {numero});
}

void AnadeDocumentos(std::vector<Operacion> &ops)
{
    const struct {
        const char *tipo;
        int nuevo, cambia, borra;
    } tipos[] = {
        {"PRES", 2, 2, 1}, {"PEDI", 3, 2, 1}, {"ALBA", 6, 4, 2}, {"FACT", 6, 5, 2},
        {"DEVO", 2, 1, 1}, {"CPED", 2, 1, 1}, {"CALB", 4, 2, 1}, {"CFAC", 4, 2, 1},
    };
    for (const auto &t : tipos) {
        const QString tipo = QString::fromLatin1(t.tipo);
        const QString nombre = nombreTipo(tipo);
        ops.push_back({nuevoTipo(tipo), t.nuevo, [tipo](Contexto &c) {
                           return nuevo(c, tipo, esCompra(tipo) ? Maestros::Proveedores() : Maestros::Clientes());
                       }});
        ops.push_back({QStringLiteral("cambia ") + nombre, t.cambia,
                       [tipo](Contexto &c) { return cambia(c, tipo, guardados(tipo), todosLosCambios()); }});
        ops.push_back({QStringLiteral("borra ") + nombre, t.borra,
                       [tipo](Contexto &c) { return borraCorregido(c, tipo); }, true});
    }
    const struct {
        const char *nombre, *desde, *hasta;
        int peso;
    } procesos[] = {
        {"procesa presupuesto a pedido", "PRES", "PEDI", 1},
        {"procesa presupuesto a albarán", "PRES", "ALBA", 1},
        {"procesa presupuesto a factura", "PRES", "FACT", 1},
        {"procesa pedido a albarán", "PEDI", "ALBA", 2},
        {"procesa pedido a factura", "PEDI", "FACT", 1},
        {"procesa albarán a factura", "ALBA", "FACT", 3},
        {"procesa pedido de compra a albarán", "CPED", "CALB", 1},
        {"procesa pedido de compra a factura", "CPED", "CFAC", 1},
        {"procesa albarán de compra a factura", "CALB", "CFAC", 2},
    };
    for (const auto &p : procesos) {
        const QString desde = QString::fromLatin1(p.desde), hasta = QString::fromLatin1(p.hasta);
        ops.push_back({QString::fromUtf8(p.nombre), p.peso,
                       [desde, hasta](Contexto &c) { return procesa(c, desde, hasta); }});
    }
    ops.push_back({QStringLiteral("factura albaranes"), 3, facturaAlbaranes});
    // The note corrected to what the supplier invoices: a line more, one
    // less, other units, another price.
    ops.push_back({QStringLiteral("procesa un albarán de compra cambiado a factura"), 2, [](Contexto &c) {
                       // Or the invoice it becomes is: the note keeps what was delivered.
                       const std::vector<double> pendientes = albaranesDeCompraSinFacturar();
                       if (!pendientes.empty() && c.MonedaNueva(QStringLiteral("cambiada la factura"), 50))
                           return albaranFacturadoAOtroPrecio(c, pendientes.back());
                       return procesa(c, QStringLiteral("CALB"), QStringLiteral("CFAC"),
                                      {QStringLiteral("línea nueva"), QStringLiteral("quita la línea"),
                                       QStringLiteral("cantidad"), QStringLiteral("precio")});
                   }});
    // The till's invoices reopened in the office: saved as they are, or with
    // a price, a discount or a line changed; deleted. Mostly saved as they
    // are, which works the invoice's VAT out again on the lines its tickets
    // stored.
    ops.push_back({QStringLiteral("cambia una factura de la caja"), 3, [](Contexto &c) {
                       const Resultado r = cambia(c, QStringLiteral("FACT"), facturasDeLaCaja(),
                                                  {QStringLiteral("nada"), QStringLiteral("nada"), QStringLiteral("precio"),
                                                   QStringLiteral("descuento"), QStringLiteral("línea nueva"),
                                                   QStringLiteral("quita la línea")});
                       if (r == Resultado::Nada || !cambioDeLinea)
                           return r;
                       // The till's invoice charges what its tickets collected:
                       // each line's price and discount as the ticket took
                       // them, and no line more. Each change is refused for
                       // its own reason, never only because its total moved.
                       const bool precio = *cambioDeLinea != QStringLiteral("línea nueva");
                       const QString motivo = precio ? QStringLiteral("su precio y su descuento no se cambian aquí")
                                                     : QStringLiteral("no se le pueden añadir líneas");
                       if (precio)
                           c.Camino(QStringLiteral("precio de una factura de la caja rehusado"));
                       const bool dicho = std::any_of(c.usuario.Vistos().begin(), c.usuario.Vistos().end(),
                                                      [&](const QString &v) { return v.contains(motivo); });
                       if (r != Resultado::Rechazado || !dicho)
                           c.Falla(QStringLiteral("rechazo-por-su-motivo"),
                                   QStringLiteral("Con %1 en una factura de la caja, se %2 sin decir «%3»%4")
                                       .arg(precio ? QStringLiteral("otro %1 en una línea").arg(*cambioDeLinea)
                                                   : QStringLiteral("una línea nueva"),
                                            r == Resultado::Rechazado ? QStringLiteral("rechaza") : QStringLiteral("graba"),
                                            motivo,
                                            c.usuario.Vistos().isEmpty()
                                                ? QString()
                                                : QStringLiteral(" (dice: %1)").arg(c.usuario.Vistos().join(QStringLiteral(" / ")))));
                       return r;
                   }});
    ops.push_back({QStringLiteral("borra una factura de la caja"), 1, borraDeLaCaja, true});
    ops.push_back({QStringLiteral("corrige más allá de cero lo cobrado en parte"), 2, corrigeMasAllaDeCero});
    ops.push_back({QStringLiteral("devolución a proveedores"), 1, devolucionAProveedores});
    ops.push_back({QStringLiteral("albarán atrasado"), 1,
                   [](Contexto &c) { return atrasado(c, QStringLiteral("ALBA")); }});
    ops.push_back({QStringLiteral("albarán de compra atrasado"), 1,
                   [](Contexto &c) { return atrasado(c, QStringLiteral("CALB")); }});
    ops.push_back({QStringLiteral("compra del día de su venta"), 2, compraDelDiaDeSuVenta});
    ops.push_back({QStringLiteral("cambia un mes liquidado del año anterior"), 2, mesLiquidadoDelAnterior});
    ops.push_back({QStringLiteral("alquiler del local"), 1, [](Contexto &c) {
                       return nuevo(c, QStringLiteral("CFAC"), {Maestros::Arrendador()});
                   }});
}

} // namespace torvex::secuencia
