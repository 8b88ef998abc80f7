/*
 * Drives the client card, client type and invoice windows by keystrokes and clicks, then checks
 * what they show and save. The window helpers for masters register a handler first and open the
 * menu afterwards; the handler fills the form, presses Alt+G and closes it. For an invoice, the
 * lines are typed first, which stores in each one the price the grid showed. The document is then
 * saved and closed, and the saved copy is compared with those same lines. Mismatches are gathered
 * as Spanish sentences, so one run can report several.
 */
#include "secuencia/FichaYFactura.h"

#include "documents/VentanaDePrueba.h"
#include "documents/ventana/IMFAC.h"
#include "masters/clientes/Clientes.h"
#include "masters/tiposcliente/TIPCLIENT.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace torvex::secuencia {

namespace {
using C = documents::ColumnasLinea;
}

// Reads a figure written with dots for thousands and a decimal comma: "1.234,50" becomes 1234.5.
// Text that is no number, empty included, gives 0.
double CifraEscrita(const QString &texto) { return QString(texto).remove(u'.').replace(u',', u'.').trimmed().toDouble(); }

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is written "0,3". No thousands dots are
// added.
QString ConComa(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

// An empty text has to erase what the box already holds, so it takes its own path: select all,
// Delete, then Tab to move the focus on.
void TecleaOVacia(QLineEdit *caja, const QString &texto)
{
    if (!texto.isEmpty()) {
        EscribeCaja(caja, texto);
        return;
    }
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClick(caja, Qt::Key_Tab);
}

// True only if the window came up, `teclea` agreed to go on and the save emptied the code box.
// When `teclea` returns false the window is closed without pressing Alt+G.
bool TecleaLaFichaDelCliente(Contexto &c, const QString &cliente, const std::function<bool(masters::Clientes *)> &teclea)
{
    bool grabado = false;
    // Registered before the menu opens the window. It captures locals by reference, so it must
    // have run before this function returns.
    test::CuandoAparezca<masters::Clientes>("Clientes", [&](masters::Clientes *w) {
        EscribeCaja(*w, "Text49", cliente);
        if (!teclea(w)) {
            w->close();
            return;
        }
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        // The emptied code box is the sign of a completed save; it has to be read before the
        // window closes.
        grabado = w->Caja(QStringLiteral("Text49"))->text().trimmed().isEmpty();
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10151");
    c.escritorio.Recoge();
    return grabado;
}

bool GrabaFichaDelCliente(Contexto &c, const QString &cliente, const std::function<void(masters::Clientes *)> &teclea)
{
    const bool grabado = TecleaLaFichaDelCliente(c, cliente, [&](masters::Clientes *w) {
        teclea(w);
        return true;
    });
    // A card that was not saved is not noted as such.
    if (grabado)
        caja::fichaGrabadaSinTocar(cliente);
    return grabado;
}

// Returns the code the window proposed for the new type, or an empty string if no window came up
// or it gave no code.
QString TipoDeClienteNuevo(Contexto &c, const QString &descripcion, const QString &articulo, const QString &dtoA,
                           const QString &dtoB, const QString &familia, const QString &dtoFamilia)
{
    QString codigo;
    test::CuandoAparezca<masters::TIPCLIENT>("TIPCLIENT", [&](masters::TIPCLIENT *w) {
        w->BarraLateral()->ClickItem(w->BarraLateral()->FindItem(QStringLiteral("NUEVA")));
        codigo = w->findChild<QLineEdit *>(QStringLiteral("ICCODIGO"))->text().trimmed();
        if (codigo.isEmpty()) {
            w->close();
            return;
        }
        // The code is appended to the description, which tells apart types created with the same
        // text.
        EscribeCaja(*w, "CDESCRIPCION", descripcion + u' ' + codigo);
        w->SSTab1()->setCurrentIndex(0);
        ui::FlexGrid &g = *w->vsFlexGrid1();
        TecleaCelda(g, 1, 0, articulo);
        TecleaCelda(g, 1, 2, dtoA);
        TecleaCelda(g, 1, 3, dtoB);
        // The family row depends on its discount alone: with `dtoFamilia` empty, `familia` is not
        // typed either.
        if (!dtoFamilia.isEmpty()) {
            w->SSTab1()->setCurrentIndex(1);
            ui::FlexGrid &f = *w->vsFlexGrid2();
            TecleaCelda(f, 1, 0, familia);
            TecleaCelda(f, 1, 2, dtoFamilia);
        }
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1014");
    c.escritorio.Recoge();
    return codigo;
}

void TecleaElCliente(documents::IMFAC *w, const QString &cliente)
{
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(cliente);
    test::pulsa(Qt::Key_Return);
}

// `lineas` goes both ways: article, quantity and expected discount come in, and `precio` is
// overwritten with what the grid shows. A wrong discount is added to the result and typing
// continues.
QStringList TecleaLasLineas(Contexto &c, documents::IMFAC *w, const QString &cliente, std::vector<LineaTecleada> &lineas)
{
    TecleaElCliente(w, cliente);
    QStringList mostrados;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int f = int(i) + 1;
        test::escribeCelda(*w, f, C::Articulo, lineas[i].articulo);
        test::escribeCelda(*w, f, C::Cantidad, QString::number(lineas[i].cantidad));
        const QString precio = w->CUERPOFA->TextMatrix(f, C::Precio);
        c.Lee(QStringLiteral("Precio de línea"), cliente + u'|' + lineas[i].articulo, {precio});
        lineas[i].precio = CifraEscrita(precio);
        // What the office sees in the row before it saves.
        const double visto = CifraEscrita(w->CUERPOFA->TextMatrix(f, C::Descuento));
        if (std::abs(visto - lineas[i].descuento) > 1e-9)
            mostrados << QStringLiteral("la línea %1 (%2) muestra un descuento de %3 %, debe %4 %")
                             .arg(QString::number(f), lineas[i].articulo, ConComa(visto), ConComa(lineas[i].descuento));
    }
    return mostrados;
}

// Gives the document's number, or nothing if the window does not end up loaded and unmodified. The
// caller must not use `w` afterwards.
std::optional<double> GrabaElDocumento(Contexto &c, documents::IMFAC *w)
{
    // The answers are set before the click, since the questions may come up while it is being
    // handled.
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->SSListBar1->ClickItem(w->SSListBar1->FindItem(QStringLiteral("GRABAR")));
    // State and number are read before closing, because the deferred deletions are flushed
    // straight after.
    const bool hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
    const double numero = w->cText61->text().toDouble();
    Escritorio::Cierra(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return hecho ? std::optional<double>(numero) : std::nullopt;
}

std::optional<double> GrabaLaFactura(Contexto &c, documents::IMFAC *w)
{
    const std::optional<double> numero = GrabaElDocumento(c, w);
    if (!numero)
        return std::nullopt;
    const QString serie = SerieDe(QStringLiteral("FACT"));
    DocumentoGrabado(c, QStringLiteral("FACT"), serie, *numero);
    // Drops whatever was registered under this year, series and number, so no earlier entry stands
    // for the invoice just saved.
    FormasTecleadas().erase(ClaveDeRegistro{EjercicioAbierto(), QStringLiteral("FACT"), serie, *numero});
    c.Cuenta(QStringLiteral("grabada con el nº %1").arg(QString::number(qint64(*numero))));
    return numero;
}

void ComoSeTecleo(Contexto &c, const DocumentoGuardado &d, const std::vector<LineaTecleada> &lineas, QStringList &mal)
{
    // The total is worked out on a copy carrying the typed prices and discounts, so a wrong saved
    // price shows up as a difference in the total. The line comparisons still read `d`.
    DocumentoGuardado propia = d;
    for (size_t i = 0; i < lineas.size() && i < propia.lineas.size(); ++i) {
        const LineaGuardada &g = d.lineas[i];
        if (g.articulo != lineas[i].articulo || std::abs(g.descuento - lineas[i].descuento) > 1e-9)
            mal << QStringLiteral("la línea %1 guarda %2 con un descuento de %3 %, debe %4 con el %5 %")
                       .arg(QString::number(i + 1), g.articulo, ConComa(g.descuento), lineas[i].articulo,
                            ConComa(lineas[i].descuento));
        propia.lineas[i].precio = lineas[i].precio;
        propia.lineas[i].descuento = lineas[i].descuento;
    }
    // The loop stops at the shorter list, so a missing or extra line is reported here.
    if (d.lineas.size() != lineas.size())
        mal << QStringLiteral("guarda %1 líneas de %2").arg(QString::number(d.lineas.size()), QString::number(lineas.size()));
    const qint64 total = Calcula(propia).total;
    QStringList vistas;
    for (const LineaTecleada &l : lineas)
        vistas << QStringLiteral("%1 a %2 dto. %3 %").arg(l.articulo, ConComa(l.precio), ConComa(l.descuento));
    c.Cuenta(QStringLiteral("%1; total %2").arg(vistas.join(QStringLiteral(", ")), ConComa(double(total) / 100)));
    // Compared in whole cents: 12345 is shown as "123,45".
    if (Centimos(d.total) != total)
        mal << QStringLiteral("su total es %1, debe %2").arg(ConComa(d.total), ConComa(double(total) / 100));
}

} // namespace torvex::secuencia
