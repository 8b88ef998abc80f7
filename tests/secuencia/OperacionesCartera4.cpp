// A receipt deleted in the portfolio, by the grid's pop-up menu or its
// Supr key, the question answered yes or no: the receipt alone goes, its
// invoice and the ledger keep what it owed.

#include "secuencia/EnLaCartera.h"
#include "secuencia/Operaciones.h"
#include "secuencia/RecibosBorrados.h"

#include "data/companias/RecibosCartera.h"
#include "finance/cartera/cartera.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"

#include <QCoreApplication>
#include <QTest>

namespace torvex::secuencia {

namespace {

using finance::cartera;
using Fila = cartera::Fila;

// Trimmed, so the receipt number read here can be matched against TRIM(ACUCARTERANUMRECIBO) in
// guardado().
QString celda(cartera *w, int f, int c) { return w->APEGAR()->TextMatrix(f, c).trimmed(); }

// The receipt a row shows, as stored: its key and what it owed.
struct Guardado {
    // Found by guardado() before the deletion, it is what lasDemas() and sigue() use afterwards,
    // when the grid row may be gone.
    qint64 rowid = -1;
    ClaveDeReciboBorrado clave;
    ReciboBorrado recibo;
};

// Looks the row up by year, portfolio, invoice, receipt number and series, with the series in
// upper case on both sides. Empty when nothing stored matches, which eliminaRecibo() takes as
// nothing to do.
std::optional<Guardado> guardado(cartera *w, int f)
{
    std::optional<Guardado> g;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT rowid, ACUCARTERALADO, ACUCARTERACODIGOCLIENTE, ACUCARTERAFECHAFACTURA, "
                         "ACUCARTERAIMPORTE, ACUCARTERAIMPPENDIENTE, ACUCARTERARECIBOIMPAGADO, "
                         "ACUCARTERARNUMREMESAS, ACUCARTERAIMPPAGADO FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND "
                         "ACUCARTERACODIGO = ? AND ACUCARTERAFACTURA = ? AND TRIM(ACUCARTERANUMRECIBO) = ? AND "
                         "UPPER(ACUCARTERACANAL) = ?"),
          [&](dao::Recordset &r) {
              Guardado x;
              x.rowid = qint64(Numero(r.value(0)));
              // The side comes from the stored row; the rest of the key is what the grid shows,
              // with the series in upper case.
              x.clave = {w->EjercicioDeFila(f), Texto(r.value(1)), w->SerieDeFila(f).toUpper(),
                         w->APEGAR()->ValueMatrix(f, 2), celda(w, f, 0)};
              x.recibo.tercero = Texto(r.value(2));
              x.recibo.fechaFactura = Fecha(r.value(3));
              // Amounts are kept as whole cents.
              x.recibo.importe = Centimos(Numero(r.value(4)));
              // Remitted, the remittance's entry took it off the party's account.
              x.recibo.pendiente = Texto(r.value(7)).isEmpty() ? Centimos(Numero(r.value(5))) : 0;
              x.recibo.impagado = Texto(r.value(6)) == QLatin1String("1");
              x.recibo.pagado = Centimos(Numero(r.value(8)));
              g = x;
          },
          {w->EjercicioDeFila(f), w->CodigoCartera(), w->APEGAR()->ValueMatrix(f, 2), celda(w, f, 0),
           w->SerieDeFila(f).toUpper()});
    return g;
}

// Every row of the portfolio's tables but that receipt's.
QByteArray lasDemas(qint64 rowid)
{
    // Rows are appended in rowid order, so two images of unchanged tables come out equal. Leaving
    // the receipt out lets the same call serve before and after, whether or not it was deleted.
    QByteArray imagen;
    data::BaseRecibosCartera->AppendRows(
        imagen, QStringLiteral("SELECT * FROM ACUCARTERATABLA WHERE rowid <> ? ORDER BY rowid"), {rowid});
    data::BaseRecibosCartera->AppendRows(imagen, QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid"));
    data::BaseRecibosCartera->AppendRows(imagen, QStringLiteral("SELECT * FROM RECIBOSLIQUIDADOS ORDER BY rowid"));
    return imagen;
}

bool sigue(qint64 rowid)
{
    bool hay = false;
    Filas(data::BaseRecibosCartera, QStringLiteral("SELECT 1 FROM ACUCARTERATABLA WHERE rowid = ?"),
          [&](dao::Recordset &) { hay = true; }, {rowid});
    return hay;
}

// The grid's receipt rows by what names them (number/invoice/year).
QStringList filasMostradas(cartera *w)
{
    QStringList out;
    // Rows 0 and 1 are skipped, so grid row f sits at position f - 2 of the list; the removal in
    // eliminaRecibo() counts on that offset.
    for (int f = 2; f < w->APEGAR()->Rows(); ++f)
        out << celda(w, f, 0) + u'/' + celda(w, f, 2) + u'/' + w->EjercicioDeFila(f);
    return out;
}

// Picks a receipt, takes images of the tables and the list, deletes it through the window and
// compares both with what the answer given should leave.
Resultado eliminaRecibo(Contexto &c)
{
    const bool proveedores = c.Moneda(QStringLiteral("de proveedores"), 25);
    cartera *w = c.escritorio.Cartera(proveedores);
    if (!w)
        return Resultado::Nada;
    const QString g = proveedores ? QStringLiteral("Proveedores")
                                  : c.Uno(QStringLiteral("cartera"), {QStringLiteral("Clientes"), QStringLiteral("Caja"),
                                                                      QStringLiteral("Impagados")});
    // Stays empty when the group can't be shown, and then no receipt is drawn below.
    std::vector<int> hay;
    if (GrupoDeCartera(w, g))
        hay = FilasDeCartera(w, Fila::Recibo);
    QStringList claves;
    for (int f : hay)
        claves << celda(w, f, 0) + u'/' + celda(w, f, 2) + u'/' + w->EjercicioDeFila(f);
    // Of equal labels, indexOf gives the first. The -1 of an empty list must be tested before it
    // is used as an index.
    const qsizetype i = hay.empty() ? -1 : claves.indexOf(c.Uno(QStringLiteral("recibo"), claves));
    const std::optional<Guardado> antes = i < 0 ? std::nullopt : guardado(w, hay[size_t(i)]);
    if (!antes) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int f = hay[size_t(i)];
    const bool conTecla = c.Moneda(QStringLiteral("con la tecla Supr"), 40);
    const bool si = c.Moneda(QStringLiteral("confirma"), 80);
    // Worded now, while the row still exists, because the failure messages use it after the
    // deletion.
    const QString cual = QStringLiteral("recibo %1 de la factura %2 (%3, %4)")
                             .arg(celda(w, f, 0), celda(w, f, 2), celda(w, f, 6), celda(w, f, 10));
    c.Cuenta(QStringLiteral("%1: elimina el %2 %3, y %4")
                 .arg(g, cual, conTecla ? QStringLiteral("con Supr") : QStringLiteral("desde el menú"),
                      si ? QStringLiteral("lo confirma") : QStringLiteral("no lo confirma")));
    // Both images have to be taken before the key or the menu acts.
    const QByteArray demas = lasDemas(antes->rowid);
    QStringList quedan = filasMostradas(w);
    // The answer is set beforehand, since the question comes up while the key or menu is being
    // handled.
    c.usuario.Responde(QStringLiteral("será eliminado. ¿Está seguro?"), si ? ui::vbYes : ui::vbNo);
    ui::FlexGrid &a = *w->APEGAR();
    // The emitted MouseUp carries a fixed point whatever the row, so the receipt is singled out by
    // this selection.
    a.Select(f, 0);
    if (conTecla) {
        a.setFocus();
        QTest::keyClick(&a, Qt::Key_Delete);
    } else {
        test::RespondeMenu(QStringLiteral("Eliminar Recibo"), [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    }
    QCoreApplication::processEvents();
    // Read before the window is closed, as it needs the live grid.
    const QStringList mostradas = filasMostradas(w);
    Escritorio::Cierra(w);
    const bool ido = !sigue(antes->rowid);
    // Goes by what the table holds, not by the answer: a receipt gone after a «no» is noted too.
    if (ido)
        AnotaReciboBorrado(antes->clave, antes->recibo);
    if (lasDemas(antes->rowid) != demas)
        c.Falla(QStringLiteral("recibo-eliminado"),
                QStringLiteral("Al eliminar el %1 cambiaron otros recibos, remesas o cobros").arg(cual));
    // Catches both mismatches: still stored after a yes, or gone after a no.
    if (ido != si)
        c.Falla(QStringLiteral("recibo-eliminado"),
                QStringLiteral("El %1 %2 tras responder %3 a si se elimina")
                    .arg(cual, ido ? QStringLiteral("ya no está") : QStringLiteral("sigue en la cartera"),
                         si ? QStringLiteral("sí") : QStringLiteral("no")));
    // Grid row 5, for example, is position 3. After a «no» the list must be the same as before.
    if (si)
        quedan.removeAt(hay[size_t(i)] - 2);
    if (mostradas != quedan)
        c.Falla(QStringLiteral("recibo-eliminado"),
                QStringLiteral("Tras eliminar el %1 la lista muestra %2 y debe mostrar %3")
                    .arg(cual, mostradas.join(QStringLiteral(", ")), quedan.join(QStringLiteral(", "))));
    // A «no» counts as nothing done, though all the checks above have run; a «yes» that leaves the
    // receipt stored counts as refused.
    if (!si)
        return Resultado::Nada;
    return ido ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void AnadeCartera4(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("elimina un recibo de la cartera"), 1, eliminaRecibo});
}

} // namespace torvex::secuencia
