// The periodic invoicing with its list's whole selection turned over by
// "Selec. Todos" (after some rows were ticked by hand), its "desde" typed, its
// listing printed and its payment method chosen now and then, and the
// invoices or delivery notes it makes of what stood ticked.

#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Operaciones.h"

#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "finance/periodica/FAUTO.h"
#include "finance/periodica/Vencimientos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace torvex::secuencia {

namespace {

using V = finance::ColumnasVencimiento;

// Cents to text with two decimals, a comma and no thousands separator, so 123450 becomes
// "1234,50". The checks compare such texts with each other, so both sides have to come through
// here.
QString importe(qint64 centimos) { return QString::number(centimos / 100.0, 'f', 2).replace(u'.', u','); }

// "1.234,50", ",50" or "" as cents.
qint64 centimos(const QString &texto)
{
    // The order matters: the thousands dots go first, and only then does the comma become the
    // decimal point, or that point would be removed too. "1.234,50" goes to "1234,50", then
    // "1234.50", then 123450. Empty text converts to 0, and rounding absorbs the binary error of
    // the product.
    return std::llround(QString(texto).trimmed().remove(u'.').replace(u',', u'.').toDouble() * 100);
}

// The sales documents as stored: what a run changed.
QByteArray documentos()
{
    // Compared byte for byte before and after a run, so the rows are read in rowid order to keep
    // an unchanged table's image the same. A database that is unset or closed adds nothing.
    QByteArray imagen;
    if (data::BaseFacturas.isSet() && data::BaseFacturas->isOpen())
        data::BaseFacturas->AppendRows(imagen, QStringLiteral("SELECT * FROM FacturaTabla ORDER BY rowid"));
    if (data::BaseAlbaranes.isSet() && data::BaseAlbaranes->isOpen())
        data::BaseAlbaranes->AppendRows(imagen, QStringLiteral("SELECT * FROM AlbaranesTabla ORDER BY rowid"));
    return imagen;
}

// One item row of the list, with what the check's own items say it bills.
struct Fila {
    // Row in the grid, good only until the list is sorted or refilled; pulsaTodos looks it up
    // again after each press.
    int fila;
    QString cliente, articulo, vencimiento;
    // Taken from the matching entry of Maestros::Cuotas; they stay 0 when no entry has this
    // customer and article.
    double unidades = 0, precio = 0, linea = 0;
    qint64 factura = 0; // cents
    // The expected state, not a live reading: it is read from the grid once, then changed by the
    // check itself for each tick or press, so that the grid can be judged against it.
    bool marcada = false; // as the check left it
    // Customer, article and due date are also what pulsaTodos finds a row by, so this text names a
    // row whatever its position.
    QString Cual() const { return QStringLiteral("%1 %2 del %3").arg(cliente, articulo, vencimiento); }
};

std::vector<Fila> filasDeCuotas(ui::FlexGrid *g)
{
    std::vector<Fila> v;
    for (int f = 2; f < g->Rows(); ++f) {
        const QString cliente = g->TextMatrix(f, V::Cliente).trimmed();
        // Rows with no customer, total rows and rows without a checkbox are not items that can be
        // billed.
        if (cliente.isEmpty() || cliente.compare(QLatin1String("Total"), Qt::CaseInsensitive) == 0 ||
            g->CellChecked(f, V::Facturar) == ui::FlexGrid::NoCheckbox)
            continue;
        // The fields not given here keep their defaults until the search below fills them.
        Fila x{f, cliente, g->TextMatrix(f, V::Articulo).trimmed(), g->TextMatrix(f, V::Vencimiento).trimmed()};
        // The due date takes no part in the match: items that differ only in it get the same units
        // and price.
        for (const Cuota &q : Maestros::Cuotas())
            if (cliente == QLatin1String(q.cliente) && x.articulo == QLatin1String(q.articulo)) {
                x.unidades = q.unidades;
                x.precio = q.precio;
                x.linea = q.linea;
                // Rounded to whole cents per row before any adding up: 3 units at 12.35 give 3705.
                x.factura = std::llround(q.unidades * q.precio * 100);
            }
        x.marcada = g->CellChecked(f, V::Facturar) == ui::FlexGrid::Checked;
        v.push_back(x);
    }
    return v;
}

// Each row's tick and the selection's two figures against what the check
// ticked, after `que`.
void diceSeleccion(Contexto &c, finance::FAUTO *w, const std::vector<Fila> &filas, const QString &que)
{
    ui::FlexGrid *g = w->APAGAR();
    int n = 0;
    qint64 suma = 0;
    // The count and sum follow the expected ticks, not the grid's, so a wrong tick is reported for
    // its row and the two figures are still judged on their own.
    for (const Fila &x : filas) {
        const bool marcada = g->CellChecked(x.fila, V::Facturar) == ui::FlexGrid::Checked;
        if (marcada != x.marcada)
            c.Falla(QStringLiteral("periodica-seleccion"), QStringLiteral("Tras %1, la cuota %2 queda %3")
                                                               .arg(que, x.Cual(), marcada ? "marcada" : "sin marcar"));
        if (x.marcada) {
            ++n;
            suma += x.factura;
        }
    }
    const QString cuantas = w->Etiqueta(17)->text().trimmed();
    const QString cuanto = w->Etiqueta(16)->text().trimmed();
    // A blank figure reads as 0, so an empty selection may show either nothing or zero. With two
    // ticked rows of 3705 and 1000 cents, the labels must say 2 and 47,05.
    if (cuantas.toInt() != n || centimos(cuanto) != suma)
        c.Falla(QStringLiteral("periodica-seleccion"),
                QStringLiteral("Tras %1, la selección dice %2 por %3, no %4 por %5")
                    .arg(que, cuantas, cuanto, QString::number(n), importe(suma)));
}

// The command sorts the list by customer first: each row is found again.
void pulsaTodos(Contexto &c, finance::FAUTO *w, std::vector<Fila> &filas, int vez)
{
    ui::SideBar *barra = w->SSListBar1();
    barra->ClickItem(barra->FindItem(QStringLiteral("TODOS")));
    ui::FlexGrid *g = w->APAGAR();
    for (Fila &x : filas) {
        // Each press inverts every row rather than ticking them all: a row ticked by hand is off
        // after one press, on after two and off again after three.
        x.marcada = !x.marcada;
        // The old index may now point to another item, so the row is searched for by its three
        // identifying texts.
        for (int f = 2; f < g->Rows(); ++f)
            if (g->TextMatrix(f, V::Cliente).trimmed() == x.cliente && g->TextMatrix(f, V::Articulo).trimmed() == x.articulo &&
                g->TextMatrix(f, V::Vencimiento).trimmed() == x.vencimiento)
                x.fila = f;
    }
    // Back to the grid's order, on which both the grouping by customer in diceDocumentos and the
    // comparison in diceListado depend.
    std::sort(filas.begin(), filas.end(), [](const Fila &a, const Fila &b) { return a.fila < b.fila; });
    diceSeleccion(c, w, filas, QStringLiteral("«Selec. Todos» %1 %2").arg(vez).arg(vez == 1 ? "vez" : "veces"));
}

// The documents `primero` to `ultimo` of kind `tipo`: one a customer of the
// rows ticked, in the list's order, a line each row at its item's units and
// price.
void diceDocumentos(Contexto &c, const QString &tipo, const std::vector<Fila> &filas, double primero, double ultimo,
                    int documentos, const QString &forma)
{
    // Groups are built from consecutive rows, so each customer's rows must stand together. Ticked
    // rows of A, A and B give two documents, the first with two lines. The pointers refer into
    // filas, which stays unchanged here.
    std::vector<std::pair<QString, std::vector<const Fila *>>> esperadas;
    for (const Fila &x : filas) {
        if (!x.marcada)
            continue;
        if (esperadas.empty() || esperadas.back().first != x.cliente)
            esperadas.push_back({x.cliente, {}});
        esperadas.back().second.push_back(&x);
    }
    // Documents and groups are paired by position below, which means nothing once their numbers
    // differ, hence the early return.
    if (documentos != int(esperadas.size())) {
        c.Falla(QStringLiteral("periodica-seleccion"), QStringLiteral("La facturación hizo %1 documentos de %2 clientes marcados")
                                                           .arg(documentos)
                                                           .arg(esperadas.size()));
        return;
    }
    const QString serie = SerieDe(tipo);
    // Read after the run, so it holds the documents just made.
    const Libro libro = LeeLibro();
    size_t k = 0;
    // The number n and the group index k advance together: document primero belongs to the first
    // group, the next number to the second.
    for (double n = primero; documentos > 0 && n <= ultimo; ++n, ++k) {
        const DocumentoGuardado *f = libro.Busca(tipo, serie, n);
        // The bound on k also stops a number range longer than the groups, before esperadas is
        // indexed past its end.
        if (!f || k >= esperadas.size()) {
            c.Falla(QStringLiteral("periodica-seleccion"), QStringLiteral("Falta el documento %1 %2").arg(tipo).arg(qint64(n)));
            return;
        }
        const auto &[cliente, suyas] = esperadas[k];
        // Stored and expected lines become texts of the same shape and are compared as whole
        // lists, so a missing, extra or reordered line fails as well as a wrong amount.
        QStringList hay, debe;
        for (const LineaGuardada &l : f->lineas)
            hay << QStringLiteral("%1 × %2 = %3")
                       .arg(l.articulo.trimmed(), QString::number(l.cantidad), importe(std::llround(l.importe * 100)));
        for (const Fila *x : suyas)
            debe << QStringLiteral("%1 × %2 = %3").arg(x->articulo, QString::number(x->unidades), importe(x->factura));
        // The payment method chosen for the run, over each customer's own.
        if (!forma.isEmpty() && f->forma.trimmed() != forma)
            c.Falla(QStringLiteral("periodica-seleccion"), QStringLiteral("%1 %2 se cobra por %3, no por %4, la de la facturación")
                                                               .arg(tipo)
                                                               .arg(qint64(n))
                                                               .arg(f->forma.trimmed(), forma));
        if (f->tercero.trimmed() != cliente || hay != debe)
            c.Falla(QStringLiteral("periodica-seleccion"),
                    QStringLiteral("%1 %2 es de %3 con %4, no de %5 con %6")
                        .arg(tipo)
                        .arg(qint64(n))
                        .arg(f->tercero.trimmed(), hay.join(u';'), cliente, debe.join(u';')));
    }
}

// Where each document's lines came from, for the record of origins: the
// item of each row ticked, as the run of ticked rows records it.
void registra(const QString &tipo, const std::vector<Fila> &filas, double primero, double ultimo)
{
    const QString serie = SerieDe(tipo);
    const Libro libro = LeeLibro();
    std::vector<Procedencia> cuotas;
    // Only ticked rows count, in list order. The position recorded is the grid row less one, so an
    // item on row 2 is recorded as 1.
    for (const Fila &x : filas)
        if (x.marcada)
            cuotas.push_back({QStringLiteral("CUOTA"), x.cliente, x.linea, double(x.fila - 1), x.articulo, x.unidades});
    RegistraCuotas(libro, tipo, serie, primero, ultimo, std::move(cuotas));
}

// "Listado": the record its report prints from holds every item listed, in
// the list's order, with its own description and what it bills; the
// preview it shows is closed.
void diceListado(Contexto &c, finance::FAUTO *w, const std::vector<Fila> &filas)
{
    c.Camino(QStringLiteral("listado de la facturación automática"));
    ui::SideBar *barra = w->SSListBar1();
    barra->ClickItem(barra->FindItem(QStringLiteral("LISTADOGEN")));
    // The call returns its own list of windows, so closing a preview does not alter the list being
    // walked.
    for (QWidget *v : QApplication::topLevelWidgets())
        if (qobject_cast<report::VistaPrevia *>(v))
            v->close();
    // If no listing file is found, hay stays empty and the comparison at the end fails, since the
    // caller never comes here with an empty list.
    QStringList hay, debe;
    // Every row is expected, ticked or not: the selection does not filter the listing.
    for (const Fila &x : filas)
        debe << QStringLiteral("Cuota de %1 %2 %3").arg(x.articulo, x.vencimiento, importe(x.factura));
    // The run lets the file go once its report is composed: read from disk.
    if (const std::optional<QString> ruta = data::RutaTempListado(); ruta && QFileInfo::exists(*ruta)) {
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(*ruta, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = base->OpenRecordset(
            QStringLiteral("SELECT TEMPLISTCONCEPTO, TEMPLISTVENCIMIENTO, TEMPLISTTOTAL FROM TEMPLISTTABLA ORDER BY rowid"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            hay << QStringLiteral("%1 %2 %3")
                       .arg(rs->value(0).toString().trimmed(), rs->value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                            importe(std::llround(rs->value(2).toDouble() * 100)));
        rs->Close();
        base->Close();
    }
    c.Cuenta(QStringLiteral("el listado de %1 cuotas").arg(filas.size()));
    if (hay != debe)
        c.Falla(QStringLiteral("periodica-seleccion"),
                QStringLiteral("El listado imprime %1, no %2").arg(hay.join(u';'), debe.join(u';')));
}

Resultado todasLasCuotas(Contexto &c)
{
    finance::FAUTO *w = FacturacionAutomaticaHastaHoy(c);
    if (!w)
        return Resultado::Nada;
    ui::FlexGrid *g = w->APAGAR();
    std::vector<Fila> filas = filasDeCuotas(g);
    if (filas.empty()) {
        w->close();
        return Resultado::Nada;
    }
    // A "desde" typed on one of the listed due dates: the list keeps the
    // items due that day or later, and only those.
    if (c.Moneda(QStringLiteral("teclea el «desde»"), 30)) {
        // Each due date once, in list order, so a day shared by several items is offered a single
        // time.
        QStringList dias;
        for (const Fila &x : filas)
            if (!dias.contains(x.vencimiento))
                dias << x.vencimiento;
        const QString dia = c.Uno(QStringLiteral("el «desde» del día"), dias);
        const QDate desde = QDate::fromString(dia, QStringLiteral("dd/MM/yyyy"));
        TecleaFecha(c, w->DTPicker1(), desde, QStringLiteral("el «desde» de la facturación automática"));
        w->Picture8()->click();
        // What should remain is worked out from the old rows, before filas is read again from the
        // refilled grid. With three due dates listed and the middle one typed, the items of the
        // last two stay.
        QStringList debe, hay;
        for (const Fila &x : filas)
            if (QDate::fromString(x.vencimiento, QStringLiteral("dd/MM/yyyy")) >= desde)
                debe << x.Cual();
        // The refilled grid has new row numbers and ticks, so the old entries are replaced whole.
        filas = filasDeCuotas(g);
        for (const Fila &x : filas)
            hay << x.Cual();
        c.Cuenta(QStringLiteral("desde el %1: %2").arg(dia, debe.join(", ")));
        if (hay != debe)
            c.Falla(QStringLiteral("periodica-seleccion"), QStringLiteral("Desde el %1 la lista tiene %2, no %3")
                                                               .arg(dia, hay.join(", "), debe.join(", ")));
        if (filas.empty()) {
            w->close();
            return Resultado::Nada;
        }
    }
    // Rows ticked by hand first are the ones the command leaves out.
    QStringList aMano;
    for (Fila &x : filas) {
        if (!c.Moneda(QStringLiteral("marca a mano la cuota ") + x.Cual(), 30))
            continue;
        // The key goes to the current cell, so focus and selection must come before it.
        g->setFocus();
        g->Select(x.fila, V::Facturar);
        QTest::keyClick(g, Qt::Key_Space);
        // Assumed here and verified later: the check after the first press expects the opposite of
        // this value.
        x.marcada = true;
        aMano << x.Cual();
    }
    c.Cuenta(aMano.isEmpty() ? QStringLiteral("facturación automática con «Selec. Todos»")
                             : QStringLiteral("facturación automática con «Selec. Todos» tras marcar %1").arg(aMano.join(", ")));
    if (!aMano.isEmpty())
        c.Camino(QStringLiteral("selección de cuotas vuelta del revés"));
    ui::SideBar *barra = w->SSListBar1();
    pulsaTodos(c, w, filas, 1);
    if (c.Moneda(QStringLiteral("pulsa «Selec. Todos» dos veces más"), 30)) {
        // The second press brings back the ticks made by hand and the third inverts them again,
        // with the selection checked after each.
        pulsaTodos(c, w, filas, 2);
        pulsaTodos(c, w, filas, 3);
    }
    if (c.Moneda(QStringLiteral("saca el listado"), 25))
        diceListado(c, w, filas);
    // Happens when every row was ticked by hand, since the press then clears them all and nothing
    // is left to bill.
    if (std::none_of(filas.begin(), filas.end(), [](const Fila &x) { return x.marcada; })) {
        w->close();
        return Resultado::Nada;
    }
    QStringList marcadas;
    for (const Fila &x : filas)
        if (x.marcada)
            marcadas << x.Cual();
    // Delivery notes instead when the sales cycle makes them.
    const bool albaranes = barra->FindItem(QStringLiteral("ALBARAN")) && c.Moneda(QStringLiteral("hace albaranes"), 30);
    const QString tipo = albaranes ? QStringLiteral("ALBA") : QStringLiteral("FACT");
    if (albaranes)
        c.Camino(QStringLiteral("albaranes de la facturación automática"));
    c.Cuenta(QStringLiteral("%1 %2").arg(albaranes ? "albaranes de" : "factura", marcadas.join(", ")));
    if (c.dia.year() == sesion().EjercicioActivo.trimmed().toInt())
        c.DebeHacerse(QStringLiteral("las cuotas que vencen en su ejercicio"));
    // Now and then the run's payment method, chosen in its lookup.
    QString forma;
    // Without this choice forma stays empty, and diceDocumentos then skips the payment method.
    if (c.Moneda(QStringLiteral("elige la forma de cobro"), 25)) {
        QStringList formas;
        for (const FormaDePago &f : Maestros::FormasDePago())
            formas << QLatin1String(f.codigo);
        forma = c.Uno(QStringLiteral("forma de cobro"), formas);
        c.Cuenta(QStringLiteral("cobrada por %1").arg(forma));
        c.Camino(QStringLiteral("facturación automática con su forma de cobro"));
        // The pick is arranged before the click that brings up the lookup; afterwards label 20
        // must show the chosen code.
        EligeEnLaBusqueda(c, QStringLiteral("periodica-seleccion"), forma, QStringLiteral("formas de cobro"));
        w->Picture12()->click();
        if (w->Etiqueta(20)->text().trimmed() != forma)
            c.Falla(QStringLiteral("periodica-seleccion"), QStringLiteral("La forma de cobro elegida, %1, se muestra «%2»")
                                                               .arg(forma, w->Etiqueta(20)->text()));
    }
    // Taken right before the command, so any difference found later comes from the run.
    const QByteArray antes = documentos();
    barra->ClickItem(barra->FindItem(albaranes ? QStringLiteral("ALBARAN") : QStringLiteral("FACTURA")));
    // Fetched before the window closes, as the result is asked of the window itself.
    const finance::ResultadoGeneracion r = w->UltimaGeneracion();
    w->close();
    // With no documents reported, the stored tables decide: any change still counts as done, none
    // as refused.
    if (r.documentos == 0)
        return documentos() != antes ? Resultado::Hecho : Resultado::Rechazado;
    c.Cuenta(QStringLiteral("%1 %2 a %3").arg(albaranes ? "albaranes" : "facturas").arg(qint64(r.primero)).arg(qint64(r.ultimo)));
    diceDocumentos(c, tipo, filas, r.primero, r.ultimo, r.documentos, forma);
    registra(tipo, filas, r.primero, r.ultimo);
    return Resultado::Hecho;
}

} // namespace

void AnadeResto(std::vector<Operacion> &ops)
{
    // The function is handed over, not called; ops keeps what it already held.
    ops.push_back({QStringLiteral("facturación automática con «Selec. Todos»"), 1, todasLasCuotas});
}

} // namespace torvex::secuencia
