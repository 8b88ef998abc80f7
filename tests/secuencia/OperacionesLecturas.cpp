// What the office reads off its windows besides its documents: a customer's
// statement, printed on screen from the listings, a representative's
// commissions by month, and an invoice printed on paper. Each reading is
// handed to the books' rules as it was shown; the step changes nothing.

#include "secuencia/Operaciones.h"

#include "documents/stock/TablasDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "finance/retenciones/MOD180.h"
#include "finance/vat300/M300.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/core/Sesion.h"
#include "programs/TELDROVAN/TELDROVAN.h"
#include "documents/ventana/ImpresionDePrueba.h"
#include "masters/representantes/ComiRepresent.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/listings/ListImp.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Impuestos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Modelo300Abierto.h"
#include "secuencia/RetencionesLeidas.h"
#include "data/ventas/Facturas.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "support/Espera.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QDateEdit>
#include <algorithm>
#include <optional>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTest>

namespace torvex::secuencia {

namespace {

// The days a listing is asked for, and whether they are typed into its
// date boxes (else set from their calendar).
struct Dias {
    QDate desde, hasta;
    bool teclea = false;
};

// From New Year's Day of the year TORVEX works in (which may be the one
// before today's) to today, within that year.
Dias delAno(const Contexto &c)
{
    const int anio = EjercicioAbierto().toInt();
    return {QDate(anio, 1, 1), std::min(c.dia, QDate(anio, 12, 31)), false};
}

// Days that may cross a year, typed or picked: from New Year's Day of the
// open year, from a day of the year before, or from today (within the open
// year); to today within the open year, to today, or to the end of the year
// after.
Dias alAzar(Contexto &c)
{
    Dias d = delAno(c);
    const QString desde = c.UnoNuevo(QStringLiteral("desde"), {QStringLiteral("año abierto"), QStringLiteral("diciembre anterior"),
                                                              QStringLiteral("año anterior"), QStringLiteral("hoy")});
    if (desde == QLatin1String("hoy"))
        d.desde = d.hasta;
    else if (desde == QLatin1String("diciembre anterior"))
        d.desde = d.desde.addMonths(-1);
    else if (desde == QStringLiteral("año anterior"))
        d.desde = d.desde.addYears(-1);
    const QString hasta = c.UnoNuevo(QStringLiteral("hasta"), {QStringLiteral("hoy en el año"), QStringLiteral("hoy"),
                                                              QStringLiteral("fin del año siguiente")});
    if (hasta == QLatin1String("hoy"))
        d.hasta = c.dia;
    else if (hasta == QStringLiteral("fin del año siguiente"))
        d.hasta = QDate(EjercicioAbierto().toInt() + 1, 12, 31);
    d.teclea = c.MonedaNueva(QStringLiteral("teclea las fechas"), 50);
    c.Cuenta(QStringLiteral("del %1 al %2%3")
                 .arg(d.desde.toString(QStringLiteral("dd/MM/yyyy")), d.hasta.toString(QStringLiteral("dd/MM/yyyy")),
                      d.teclea ? QStringLiteral(", tecleadas") : QString()));
    return d;
}

// A date box clicked into at its start and typed as a person types a date,
// its digits alone, then left with Tab.
void tecleaFecha(QDateEdit *caja, const QDate &d)
{
    auto *linea = caja->findChild<QLineEdit *>();
    if (!linea) {
        caja->setDate(d);
        return;
    }
    QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(4, linea->height() / 2));
    QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : linea;
    QTest::keyClicks(foco, d.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : foco, Qt::Key_Tab);
}

// A listing of the Listados window (its node), its range boxes filled as
// given, for the days given (the open year's up to today when none), on
// screen; every page's texts read. Nothing when the window or the listing
// is not there.
std::optional<QStringList> listado(Contexto &c, const char *nodo, const std::vector<std::pair<const char *, QString>> &rangos,
                                   const std::optional<Dias> &dias = std::nullopt, QStringList *propuesto = nullptr)
{
    c.DebeHacerse(QStringLiteral("el listado %1 se muestra siempre").arg(QLatin1String(nodo)));
    c.escritorio.Recoge();
    c.escritorio.Menu("M7010");
    auto *w = test::VentanaVisible<reports::ListImp>("ListImp");
    if (!w)
        return std::nullopt;
    if (!w->EligeNodo(QString::fromLatin1(nodo))) {
        w->Salir();
        return std::nullopt;
    }
    // The second range as the window proposes it, left so.
    if (propuesto)
        for (const char *caja : {"Text3", "Text4"})
            if (auto *t = w->findChild<QLineEdit *>(QLatin1String(caja)))
                *propuesto << t->text().trimmed();
    for (const auto &[caja, texto] : rangos)
        if (auto *t = w->findChild<QLineEdit *>(QLatin1String(caja)))
            t->setText(texto);
    const Dias d = dias.value_or(delAno(c));
    if (d.teclea) {
        QApplication::setActiveWindow(w);
        test::EsperaActiva(w);
    }
    for (const auto &[caja, dia] : {std::pair{"DTPicker1", d.desde}, std::pair{"DTPicker2", d.hasta}})
        if (auto *f = w->findChild<QDateEdit *>(QLatin1String(caja))) {
            if (d.teclea)
                tecleaFecha(f, dia);
            else
                f->setDate(dia);
        }
    w->Visualiza(1);
    QStringList textos;
    for (QWidget *v : w->Vistas())
        if (auto *p = qobject_cast<report::VistaPrevia *>(v))
            for (int pagina = 0; pagina < p->Documento().NumeroPaginas(); ++pagina)
                textos += p->Documento().Textos(pagina);
    w->Salir();
    c.escritorio.Recoge();
    return textos;
}

// What a listing showed handed to the books' rules: done when it showed anything.
Resultado leido(Contexto &c, const QString &ventana, const QString &clave, const std::optional<QStringList> &textos)
{
    if (!textos)
        return Resultado::Nada;
    if (textos->isEmpty()) {
        c.Cuenta(QStringLiteral("no se muestra"));
        return Resultado::Rechazado;
    }
    c.Lee(ventana, clave, *textos);
    c.Cuenta(QStringLiteral("leídos %1 textos").arg(textos->size()));
    return Resultado::Hecho;
}

// Listados → Ventas → Estado de Cuentas for one customer.
Resultado estadoDeCuentas(Contexto &c)
{
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    c.Cuenta(QStringLiteral("estado de cuentas de %1").arg(cliente));
    return leido(c, QStringLiteral("Estado de Cuentas"), cliente,
                 listado(c, "D9", {{"Text1", cliente}, {"Text2", cliente}}));
}

QString clave(const Dias &d)
{
    return d.desde.toString(QStringLiteral("dd/MM/yyyy")) + u'|' + d.hasta.toString(QStringLiteral("dd/MM/yyyy"));
}

// Listados → Estadísticas → Ventas por Facturas → Vtas. por Artículos, every
// article and customer, over days that may cross a year: each article's
// units and net sales, and the totals.
Resultado ventasPorArticulos(Contexto &c)
{
    c.Cuenta(QStringLiteral("ventas por artículos"));
    const Dias dias = alAzar(c);
    return leido(c, QStringLiteral("Vtas. por Artículos"), clave(dias),
                 listado(c, "F1",
                         {{"Text1", QStringLiteral("0")}, {"Text2", QStringLiteral("9999999999")},
                          {"Text3", QStringLiteral("0")}, {"Text4", QStringLiteral("9999999999")}},
                         dias));
}

// Listados → Ventas → Diario de Ventas of every customer, its invoice
// numbers as proposed (every number, whichever series the main bar shows:
// now and then the credit notes' or the expenses', as the office left it),
// over days that may cross a year: each invoice and credit note of every
// series, and the totals.
Resultado diarioDeVentas(Contexto &c)
{
    c.Cuenta(QStringLiteral("diario de ventas"));
    const Dias dias = alAzar(c);
    const QString serie = c.UnoNuevo(QStringLiteral("serie de la barra"),
                                     {QStringLiteral("00"), QStringLiteral("AB"), QStringLiteral("GS")});
    const QString antes = c.escritorio.Serie();
    if (serie != antes) {
        c.Cuenta(QStringLiteral("con la serie %1 en la barra").arg(serie));
        c.escritorio.Serie(serie);
    }
    QStringList propuesto;
    const std::optional<QStringList> textos =
        listado(c, "D6", {{"Text1", QStringLiteral("0")}, {"Text2", QStringLiteral("9999999999")}}, dias, &propuesto);
    if (serie != antes)
        c.escritorio.Serie(antes);
    if (propuesto.size() == 2)
        c.Cuenta(QStringLiteral("propone las facturas %1 a %2").arg(propuesto[0], propuesto[1]));
    return leido(c, QStringLiteral("Diario de Ventas"), clave(dias) + u'|' + serie + u'|' + propuesto.join(u'|'), textos);
}

// Listados → Generales → Inventario Simple of every warehouse: each
// article's stock, cost and value, and the totals.
Resultado inventario(Contexto &c)
{
    c.Cuenta(QStringLiteral("inventario simple"));
    return leido(c, QStringLiteral("Inventario Simple"), {},
                 listado(c, "C16", {{"Text1", QStringLiteral("0")}, {"Text2", QStringLiteral("9999")}}));
}

// Ventas → Comisiones/Representantes for the representative: each month's
// sales, commissions, cost and margin, and the totals, as the grid shows
// them ("Marzo|123,40|6,17|70,00|53,40").
Resultado comisiones(Contexto &c)
{
    const QString representante = QStringLiteral("0001");
    c.Cuenta(QStringLiteral("comisiones del representante %1").arg(representante));
    QStringList filas;
    test::CuandoAparezca<masters::ComiRepresent>("ComiRepresent", [&](masters::ComiRepresent *w) {
        w->Text7()->setFocus();
        QTest::keyClicks(w->Text7(), representante);
        QTest::keyClick(w->Text7(), Qt::Key_Return);
        ui::FlexGrid *fa = w->fa();
        for (int f = 1; f < fa->Rows(); ++f) {
            QStringList celdas;
            for (int col = 0; col < fa->Cols(); ++col)
                celdas << fa->TextMatrix(f, col).trimmed();
            filas << celdas.join(u'|');
        }
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M4090");
    if (filas.isEmpty())
        return Resultado::Rechazado;
    c.Lee(QStringLiteral("Comisiones/Representantes"), representante, filas);
    c.Cuenta(QStringLiteral("totales %1").arg(filas.last()));
    return Resultado::Hecho;
}

// The invoices of the year in the main series, by number.
std::vector<double> facturasDelAno()
{
    std::vector<double> v;
    if (!Abierta(data::BaseFacturas))
        return v;
    Filas(data::BaseFacturas, QStringLiteral("SELECT FACTURANumero FROM FacturaTabla WHERE FACTURACanal = '00' ORDER BY 1"),
          [&](dao::Recordset &r) { v.push_back(Numero(r.value(0))); });
    return v;
}

// What a printed invoice says under "Vencimientos": each due date and its
// amount, "dd/mm/yyyy|amount", in the order printed.
QStringList vencimientosImpresos(const QString &texto)
{
    QStringList v;
    const QStringList lineas = texto.split(u'\n');
    qsizetype desde = -1;
    for (qsizetype i = 0; i < lineas.size() && desde < 0; ++i)
        if (lineas[i].contains(QStringLiteral("Vencimientos")))
            desde = i;
    if (desde < 0)
        return v;
    static const QRegularExpression fila(QStringLiteral("^\\s*(\\d\\d/\\d\\d/\\d{4})\\s+(-?[\\d.]+,\\d\\d)"));
    for (qsizetype i = desde + 1; i < lineas.size() && i <= desde + 12; ++i)
        if (const QRegularExpressionMatch m = fila.match(lineas[i]); m.hasMatch())
            v << m.captured(1) + u'|' + m.captured(2);
    return v;
}

// Ventas → Facturas: an invoice of the year loaded, Listado and Imprimir on
// the office's printer, which writes a PDF; its due dates read back off the
// paper.
Resultado imprimeFactura(Contexto &c)
{
    const std::vector<double> hay = facturasDelAno();
    if (hay.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("número"), hay);
    if (std::find(hay.begin(), hay.end(), numero) != hay.end())
        c.DebeHacerse(QStringLiteral("la factura 00/%1 está guardada").arg(qint64(numero)));
    {
        const Libro libro = LeeLibro();
        const DocumentoGuardado *f = libro.Busca(QStringLiteral("FACT"), QStringLiteral("00"), numero);
        if (f && std::any_of(libro.documentos.begin(), libro.documentos.end(), [&](const DocumentoGuardado &d) {
                return d.tipo == QLatin1String("CFAC") && d.tercero == f->tercero && d.numero == f->numero &&
                       d.fecha == f->fecha;
            }))
            c.Camino(QStringLiteral("factura impresa de un cliente con una compra suya de su número y día"));
    }
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("imprime la factura 00/%1").arg(qint64(numero)));
    if (!Escritorio::Carga(w, numero)) {
        c.Cuenta(QStringLiteral("no se carga"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const QString texto = Escritorio::Imprime(w);
    Escritorio::Cierra(w);
    if (texto.isEmpty()) {
        c.Cuenta(QStringLiteral("no se imprime"));
        return Resultado::Rechazado;
    }
    const QStringList vencimientos = vencimientosImpresos(texto);
    c.Lee(QStringLiteral("Factura impresa"), QStringLiteral("FACT|00|%1").arg(qint64(numero)), vencimientos);
    c.Cuenta(vencimientos.isEmpty() ? QStringLiteral("sin vencimientos")
                                    : QStringLiteral("vencimientos %1").arg(vencimientos.join(QStringLiteral(", "))));
    return Resultado::Hecho;
}

// The stored documents of a kind in the main series, by number.
std::vector<double> delTipo(const QString &tipo)
{
    std::vector<double> v;
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    if (!t || !Abierta(*t->base))
        return v;
    Filas(*t->base,
          QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '00' ORDER BY 1").arg(t->C("Numero"), t->Cabecera(), t->C("Canal")),
          [&](dao::Recordset &r) { v.push_back(Numero(r.value(0))); });
    return v;
}

// A stored sales document loaded in its window, its margins asked for
// (Command7): each line's cost as the margins grid shows it, "article|
// units|cost", then the cost total.
Resultado margen(Contexto &c)
{
    const QString tipo = c.Uno(QStringLiteral("tipo"), {QStringLiteral("FACT"), QStringLiteral("ALBA"), QStringLiteral("PEDI")});
    const std::vector<double> hay = delTipo(tipo);
    if (hay.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("número"), hay);
    if (std::find(hay.begin(), hay.end(), numero) != hay.end())
        c.DebeHacerse(QStringLiteral("el documento %1 00/%2 está guardado").arg(tipo, QString::number(qint64(numero))));
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("márgenes de %1 00/%2").arg(tipo, QString::number(qint64(numero))));
    if (!Escritorio::Carga(w, numero)) {
        c.Cuenta(QStringLiteral("no se carga"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    w->Command7->click();
    QStringList textos;
    ui::FlexGrid *g = w->vsFlexGrid1;
    for (int f = 1; f < g->Rows(); ++f)
        if (!g->TextMatrix(f, 0).trimmed().isEmpty())
            textos << QStringLiteral("%1|%2|%3").arg(g->TextMatrix(f, 0).trimmed(), g->TextMatrix(f, 2).trimmed(),
                                                       g->TextMatrix(f, 3).trimmed());
    textos << w->L28->text().trimmed();
    Escritorio::Cierra(w);
    c.Lee(QStringLiteral("Márgenes"), QStringLiteral("%1|00|%2").arg(tipo, QString::number(qint64(numero))), textos);
    c.Cuenta(QStringLiteral("coste total %1").arg(textos.last()));
    return Resultado::Hecho;
}

// TELDROVAN, the sales monitor, started on the company as its program starts
// (with none of TORVEX's files open): its five periods around today, of the
// invoices and then of the delivery notes, each "kind|row|sales|purchases".
Resultado monitor(Contexto &c)
{
    c.escritorio.Recoge();
    c.Cuenta(QStringLiteral("monitor de ventas"));
    c.DebeHacerse(QStringLiteral("el monitor lee siempre"));
    QStringList textos;
    {
        OtroPrograma otro;
        teldrovan::TELDROVAN w;
        w.FijaEmpresa(EmpresaSecuencia::Codigo());
        w.show();
        for (const int tipo : {0, 1}) {
            w.Combo1()->setCurrentIndex(tipo);
            w.CambioTipo();
            for (int f = 1; f <= 5; ++f) {
                const auto celda = [&](int col) {
                    const QTableWidgetItem *i = w.REJA()->item(f, col);
                    return i ? i->text().trimmed() : QString();
                };
                textos << QStringLiteral("%1|%2|%3|%4")
                              .arg(tipo == 0 ? QStringLiteral("facturas") : QStringLiteral("albaranes"))
                              .arg(f - 1)
                              .arg(celda(1), celda(2));
            }
        }
        w.close();
    }
    c.Lee(QStringLiteral("Monitor de ventas"), c.dia.toString(QStringLiteral("dd/MM/yyyy")), textos);
    c.Cuenta(QStringLiteral("el año: %1").arg(textos.value(4)));
    return Resultado::Hecho;
}

// Impuestos → Modelo 180, "Apuntes": the year's landlords as the journal
// gives them, each "nif|rent|withholding" as the grid shows it, then the
// summary's count and sums.
Resultado resumen180(Contexto &c)
{
    c.escritorio.Recoge();
    c.Cuenta(QStringLiteral("resumen anual de retenciones"));
    QStringList textos;
    bool leido = false;
    test::CuandoAparezca<finance::MOD180>("MOD180", [&](finance::MOD180 *w) {
        leido = w->LeeApuntes();
        if (leido)
            textos = ResumenDel180(w);
        w->Comando(QStringLiteral("Salir"));
    });
    c.escritorio.Menu("M8012");
    c.escritorio.Recoge();
    if (!leido)
        return Resultado::Rechazado;
    c.Lee(QStringLiteral("Modelo 180"), EjercicioAbierto(), textos);
    c.Cuenta(QStringLiteral("%1").arg(textos.last()));
    return Resultado::Hecho;
}


// Impuestos → Modelo 300 for a quarter of the year up to today's: Calcular,
// then its boxes as the window shows them ("box|text", the series caption as
// "series|text") and the PDF it exports ("pdf:box|text", "pdf:series|text").
// The PDF goes straight to the file: "Imprimir" would also store the return,
// which a later quarter takes as its compensation.
Resultado modelo300(Contexto &c)
{
    c.escritorio.Recoge();
    const int t = c.Entre(QStringLiteral("trimestre"), 1, (c.dia.month() - 1) / 3 + 1);
    const QString periodo = QStringLiteral("%1T").arg(t);
    {
        const Libro libro = LeeLibro();
        if (std::any_of(libro.documentos.begin(), libro.documentos.end(), [&](const DocumentoGuardado &d) {
                return d.tipo == QLatin1String("FACT") && (d.fecha.month() - 1) / 3 + 1 == t &&
                       std::any_of(d.clases.begin(), d.clases.end(), [](const ClaseGuardada &k) { return k.recargo != 0; });
            }))
            c.Camino(QStringLiteral("modelo 300 de un trimestre con recargo de equivalencia"));
    }
    c.Cuenta(QStringLiteral("modelo 300 del %1").arg(periodo));
    QStringList textos;
    QString pdf;
    devices::LanzadorGrabador lanzador;
    if (!Modelo300Calculado(c, periodo, [&](finance::M300 *w) {
            textos << CasillasMostradas(w);
            if (w->ImprimePdf())
                pdf = QDir(sesion().CarpetaEmpresa)
                          .filePath(QStringLiteral("Modelo 300 %1 %2.pdf").arg(sesion().EjercicioActivo, periodo));
        }))
        return Resultado::Rechazado;
    if (!pdf.isEmpty()) {
        // "01 Régimen General — Base imponible 30,00": the box, its caption, its figure if any.
        static const QRegularExpression fila(QStringLiteral("^(\\d\\d|I|D) .*?(?: (-?[\\d.]+,\\d\\d))?$"));
        for (const QString &l : test::textoPdf(pdf).split(u'\n')) {
            const QString x = l.simplified();
            if (x.startsWith(QStringLiteral("Todas las series")))
                textos << QStringLiteral("pdf:series|") + x;
            else if (const QRegularExpressionMatch m = fila.match(x); m.hasMatch())
                textos << QStringLiteral("pdf:") + m.captured(1) + u'|' + m.captured(2);
        }
        QFile::remove(pdf);
    } else {
        textos << QStringLiteral("pdf:series|");
    }
    c.Lee(QStringLiteral("Modelo 300"), periodo, textos);
    c.Cuenta(QStringLiteral("resultado %1").arg(textos.filter(QRegularExpression(QStringLiteral("^34\\|"))).value(0)));
    return Resultado::Hecho;
}

} // namespace

void AnadeLecturas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("estado de cuentas"), 1, estadoDeCuentas, false, true});
    ops.push_back({QStringLiteral("comisiones de un representante"), 1, comisiones, false, true});
    ops.push_back({QStringLiteral("imprime una factura"), 1, imprimeFactura, false, true});
    ops.push_back({QStringLiteral("ventas por artículos"), 1, ventasPorArticulos, false, true});
    ops.push_back({QStringLiteral("inventario"), 1, inventario, false, true});
    ops.push_back({QStringLiteral("márgenes de un documento"), 1, margen, false, true});
    ops.push_back({QStringLiteral("monitor de ventas"), 1, monitor, false, true});
    ops.push_back({QStringLiteral("resumen anual de retenciones"), 1, resumen180, false, true});
    ops.push_back({QStringLiteral("diario de ventas"), 1, diarioDeVentas, false, true});
    ops.push_back({QStringLiteral("modelo 300 de un trimestre"), 1, modelo300, false, true});
}

} // namespace torvex::secuencia
