// The receipts grid of the portfolio window: its pop-up menu (borrowed from
// the main window) and the actions on the receipt of the current row, the
// editing and write-back of a row, the Delete key and the tooltips.
#include "finance/cartera/AccionesRecibo.h"
#include "finance/cartera/ListaRecibos.h"
#include "finance/cartera/ReciboListado.h"
#include "finance/cartera/ReglasCartera.h"
#include "finance/cartera/cartera.h"

#include "data/Filas.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/core/Reloj.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/ValoresMando.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace torvex::finance {

namespace {

// Shared by the amounts this file writes into grid cells, so a recalculated figure and one re-read
// from storage look alike.
const QString Importe = QStringLiteral("#,##0.00");

// True for a remittance's own row in any of its three states, but not for the receipts listed
// under it.
bool esRemesa(cartera::Fila t)
{
    return t == cartera::Fila::Remesa || t == cartera::Fila::RemesaEnviada || t == cartera::Fila::RemesaAbonada;
}

// Gives null when there is no bar; the helpers below test the pointer, so a caption or a state set
// on an absent tool is simply skipped.
ui::CommandBarTool *herramienta(ui::CommandBar *barra, const char *clave)
{
    return barra ? barra->Tools(QString::fromLatin1(clave)) : nullptr;
}

void captiona(ui::CommandBar *barra, const char *clave, const char *caption)
{
    if (ui::CommandBarTool *t = herramienta(barra, clave))
        t->setCaption(QString::fromUtf8(caption));
}

void habilita(ui::CommandBar *barra, std::initializer_list<const char *> claves, bool si)
{
    for (const char *k : claves)
        if (ui::CommandBarTool *t = herramienta(barra, k))
            t->setEnabled(si);
}

// The portfolio of a group by its key, as the moves look receipts up.
QString codigoPorClave(const QString &clave)
{
    // Two keys have fixed codes. Any other key drops its first character and has its number padded
    // to four digits, so a key like "K12" gives "0012".
    const QString k = clave.trimmed();
    if (k == QStringLiteral("CLIENT"))
        return QStringLiteral("0001");
    if (k == QStringLiteral("PROVEED"))
        return QStringLiteral("0002");
    return RellenaCeros(TextoEntero(ValorDeTexto(k.mid(1))), 4);
}

} // namespace

// ---- Editing --------------------------------------------------------------------

bool cartera::celdaEditable(int fila, int col) const
{
    // Rows 0 and 1 lie above the list; the methods here that act on a row treat 2 as the first one
    // holding data.
    if (fila < 2)
        return false;
    const Fila t = TipoDeFila(fila);
    if (t == Fila::CabeceraRecibos)
        return false;
    // The locked columns hold for every kind of row, although their meaning changes: column 3 is
    // the invoice date of a listed receipt but the invoice number of a receipt under a remittance.
    switch (col) {
    case 0:
    case 3:
    case 6:
        return false;
    case 7:
        // Only the bank's reference of a remittance, before its credit.
        return t == Fila::Remesa || t == Fila::RemesaEnviada;
    default:
        return true;
    }
}

// Marks the current row of a receipts list in pale yellow. The remittances view is left out, so
// its own colours are not painted over.
void cartera::alCambiarCelda()
{
    ui::FlexGrid &a = *apegar_;
    const ui::SideBarGroup *g = GrupoActual();
    if ((g && g->Caption() == QStringLiteral("Remesas")) || a.Row() < 2 || a.Rows() <= 2)
        return;
    // The previously marked row is not remembered, so the whole data area goes back to white
    // before the new row is coloured.
    a.setCellBackColor({2, 0, a.Rows() - 1, a.Cols() - 1}, QColor(255, 255, 255));
    a.setCellBackColor({a.Row(), 0, a.Row(), a.Cols() - 1}, QColor(255, 255, 192));
}

// Runs on an edited row and ends in one of three ways: the amount is rebuilt, the payment is
// posted through liquida, or the pending amount is rebuilt. MODIFICOCARTERA and liquida read the
// grid's current row rather than `fila`, so the edited row must still be the current one.
void cartera::recalculaPagado(int fila)
{
    ui::FlexGrid &a = *apegar_;
    // Column 9 can also hold a caption instead of an amount, and a remittance row has no paid
    // amount to work out; neither may reach the arithmetic below.
    const QString texto = a.TextMatrix(fila, 9).trimmed();
    if (texto == QStringLiteral("Pagado") || texto == QStringLiteral("Pendiente") || TipoDeFila(fila) == Fila::Remesa)
        return;
    // A cell without a readable number counts as zero here, which is good enough for the sums but
    // not for a posting.
    const auto numero = [&](int col) { return a.CifraCelda(fila, col).value_or(0); };
    const double importe = numero(8), pagado = numero(9), pendiente = numero(10);
    const ui::SideBarGroup *g = GrupoActual();
    // Bank charges on an unpaid receipt add to what it is owed.
    if (g && g->Caption().toUpper() == QStringLiteral("IMPAGADOS")) {
        // With 12.50 typed as paid and 100.00 pending, the amount becomes 112.50 and the pending
        // figure stays. The sum does not start from the old amount, so typing 12.50 again still
        // gives 112.50.
        a.setTextMatrix(fila, 8, ui::FormateaNumero(pagado + pendiente, Importe));
        MODIFICOCARTERA();
        return;
    }
    // What is typed as paid is collected (or paid) as «Pagado» would: the
    // receipt and the party's account never part.
    if (const auto como = liquidacionDelGrupo(); como && TipoDeFila(fila) == Fila::Recibo) {
        // Read again without the zero default: an unreadable entry has to be told apart from a
        // typed 0, or it would be posted as a receipt with nothing paid.
        const std::optional<double> tecleado = a.CifraCelda(fila, 9);
        if (!tecleado) {
            // The grid's reader refused it: the list shows what is stored.
            QMetaObject::invokeMethod(this, [this] { leerrecibospendientes(); }, Qt::QueuedConnection);
            return;
        }
        // The typed figure is the total paid so far, not an addition to it. liquida stores and
        // refreshes the row itself, so MODIFICOCARTERA is not called as well.
        liquida(como->first, como->second, *tecleado);
        return;
    }
    // Reached by rows that are not settled through a posting: an amount of 100.00 with 40.00 paid
    // leaves 60.00 pending, and the row is then saved as it stands.
    a.setTextMatrix(fila, 10, ui::FormateaNumero(importe - pagado, Importe));
    MODIFICOCARTERA();
}

// Saves the current row whole, not just the edited cell. The receipt is looked up by fiscal year,
// portfolio and series together with the row's own values, and the stored values noted when the
// list was read go along with them.
void cartera::MODIFICOCARTERA()
{
    const ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    if (fila < 2)
        return;
    // The row as its columns read it: a cell that holds no date or no
    // amount leaves its field as it was.
    const auto fecha = [&](int col) -> std::optional<QDate> {
        // The grid gives a date cell as a Julian day number, which is turned back into a date
        // here; an empty result stays empty instead of becoming some default day.
        const std::optional<double> dia = a.CifraCelda(fila, col);
        return dia ? std::optional(QDate::fromJulianDay(qint64(*dia))) : std::nullopt;
    };
    FilaRecibo f;
    f.numero = a.TextMatrix(fila, 0);
    f.factura = ValorDeTexto(a.TextMatrix(fila, 2).trimmed());
    f.fechaRecibo = fecha(1);
    f.fechaFactura = fecha(3);
    f.vencimiento = fecha(4);
    f.cliente = a.TextMatrix(fila, 6).trimmed();
    f.nombre = a.TextMatrix(fila, 7).trimmed();
    f.importe = a.CifraCelda(fila, 8);
    f.pagado = a.CifraCelda(fila, 9);
    f.pendiente = a.CifraCelda(fila, 10);
    try {
        // The noted values are passed by address and put back in the row after a successful write.
        // Without that, the next edit of the same row would be compared with values from before
        // this one.
        QStringList huella = HuellaDeFila(fila);
        if (EscribeFilaRecibo(EjercicioDeFila(fila), CodigoCartera(), SerieDeFila(fila), f, &huella))
            apegar_->setCellData(fila, 1, huella);
        else
            // Refused (told): the list shows again what is stored, once the edit is over.
            QMetaObject::invokeMethod(this, [this] { leerrecibospendientes(); }, Qt::QueuedConnection);
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido guardar el recibo %1: %2")
                                  .arg(a.TextMatrix(fila, 0).trimmed(), e.description()),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Cartera de Recibos"));
    }
}

// The Delete key takes the same path as the menu's "Eliminar Recibo", with a question that does
// not name the receipt.
void cartera::alSoltarTecla(int tecla)
{
    if (tecla == Qt::Key_Delete)
        borraFilaConfirmada(QStringLiteral("El recibo seleccionado será eliminado. ¿Está seguro?"));
}

// Common end of both ways to delete. The row number is taken before the question is shown, and the
// same number is used to remove the row afterwards.
void cartera::borraFilaConfirmada(const QString &pregunta)
{
    ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    if (fila < 2)
        return;
    const ui::SideBarGroup *g = GrupoActual();
    // The second button is the default, so pressing Enter without reading answers No.
    if (ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Cartera de ") + (g ? g->Caption() : QString()))
        != ui::vbYes)
        return;
    // After a successful deletion just this row leaves the grid, which keeps the rest of the list
    // in place; otherwise the list is read again to show what is stored.
    if (borrarrecibo())
        a.RemoveItem(fila);
    else
        leerrecibospendientes();
}

// The hint depends on the column under the pointer, not on the current cell: column 11 is the one
// for ticking a receipt or, among remittances, for generating the disk.
void cartera::alMoverRaton()
{
    ui::FlexGrid &a = *apegar_;
    const ui::SideBarGroup *g = GrupoActual();
    if (a.MouseCol() == 11)
        a.setToolTipText(g && g->Caption() == QStringLiteral("Remesas") ? QStringLiteral("Generar Disco")
                                                                         : QStringLiteral("Seleccionar Recibo"));
    else
        a.setToolTipText(QStringLiteral("Utilice el botón derecho del Mouse para más opciones"));
}

// ---- The pop-up menu --------------------------------------------------------------

void cartera::preparaMenuRecibos()
{
    // The menu belongs to the main window and keeps its captions and states between openings, so
    // both branches below have to set again what the other one changes.
    ui::CommandBar *barra = data::BarraPrincipal();
    const ui::FlexGrid &a = *apegar_;
    const ui::SideBarGroup *g = GrupoActual();
    const bool remesas = g && g->Caption() == QStringLiteral("Remesas");
    const bool hayFilas = a.Rows() > 2;
    if (remesas) {
        const Fila t = TipoDeFila(a.Row());
        // An unpaid receipt keeps the caption of the last opening.
        if (esRemesa(t))
            captiona(barra, "carpagada", "Remesa Abonada");
        else if (t == Fila::ReciboRemesa || t == Fila::ReciboAbonado)
            captiona(barra, "carpagada", "Recibo Abonado");
        // This one tool serves both views: its choice is noted in MenuCarteraFiltro, which
        // APEGAR_MouseUp answers with DeshazRemesa.
        captiona(barra, "carfiltro", hayFilas ? "Deshacer Remesas" : "Filtrar Remesas");
        captiona(barra, "careliminar", "Recibo Impagado");
        // Receipts inside a remittance cannot be sent to another portfolio from this menu.
        habilita(barra, {"Carenviara"}, false);
    } else {
        captiona(barra, "carpagada", "Pagado");
        captiona(barra, "carfiltro", "Filtrar Recibos");
        captiona(barra, "careliminar", "Eliminar Recibo");
        habilita(barra, {"Carenviara"}, hayFilas);
    }
    habilita(barra, {"careliminar", "carpagada", "carfiltro", "carsalir"}, hayFilas);
    if (!hayFilas || remesas)
        return;
    try {
        dao::RecordsetRef q = data::BaseCarteraContabilidad->OpenRecordset(
            QStringLiteral("SELECT CarDescripcion, CarCodigo FROM CarteraTabla"), dao::RecordsetType::Dynaset);
        // Items beyond the kinds read keep what an earlier opening left.
        for (int n = 1; n <= 15 && !q->eof(); ++n, q->MoveNext()) {
            // The counter and the record advance together in the loop header, so a missing tool
            // skips its own portfolio kind and does not shift the following ones. The caption
            // shows the description while the tag keeps the code.
            ui::CommandBarTool *t = barra ? barra->Tools(QStringLiteral("car%1libre").arg(n)) : nullptr;
            if (!t)
                continue;
            t->setEnabled(true);
            t->setVisible(true);
            t->setCaption(q->value(0).toString());
            t->setTag(q->value(1).toString());
        }
        q->Close();
    } catch (const dao::Error &) {
        // the kinds submenu keeps its items
    }
}

void cartera::APEGAR_MouseUp(Qt::MouseButton boton)
{
    if (boton != Qt::RightButton)
        return;
    // The choice comes back through these shared session values. They are cleared before the menu
    // opens, or a choice left from an earlier opening would be carried out again when this one is
    // dismissed.
    session::ValoresMando &m = session::mando();
    m.MenuCarteraEliminar = 0;
    m.MenuCarteraPagada = 0;
    m.MenuCarteraFiltro = 0;
    m.MenuCarteraDestino.clear();
    preparaMenuRecibos();
    ui::CommandBar *barra = data::BarraPrincipal();
    ui::CommandBarBand *menu = barra ? barra->Bands(QStringLiteral("mnucartera")) : nullptr;
    if (menu && menu->menu())
        menu->menu()->exec(QCursor::pos()); // the main window's handlers note the choice

    const ui::SideBarGroup *g = GrupoActual();
    const bool remesas = g && g->Caption().trimmed() == QStringLiteral("Remesas");
    // Each value is lowered before its action starts, so code that runs during the action does not
    // find the choice still pending.
    if (m.MenuCarteraEliminar == 1) {
        m.MenuCarteraEliminar = 0;
        if (remesas) {
            // RECIBOIMPAGADO does not refresh the grid itself; the remittances are read again
            // here, whether or not it marked anything.
            RECIBOIMPAGADO();
            SELECCIONREMESAS();
        } else {
            ELIMINARRECIBO();
        }
    }
    if (m.MenuCarteraPagada == 1) {
        m.MenuCarteraPagada = 0;
        Pagado();
    }
    if (!m.MenuCarteraDestino.isEmpty()) {
        // Copied first, because the shared text is emptied before the move uses it.
        const QString destino = m.MenuCarteraDestino;
        m.MenuCarteraDestino.clear();
        EnviaACartera(destino);
    }
    if (m.MenuCarteraFiltro == 1) {
        m.MenuCarteraFiltro = 0;
        DeshazRemesa();
    }
}

// ---- The actions ------------------------------------------------------------------

std::optional<std::pair<bool, QString>> cartera::liquidacionDelGrupo() const
{
    // The first value is true where money is paid out, as with suppliers, and false where it is
    // collected. The named groups are matched by caption with fixed codes; the rest are looked up
    // in the portfolio table.
    const ui::SideBarGroup *g = GrupoActual();
    if (!g)
        return std::nullopt;
    const QString nombre = g->Caption().trimmed().toUpper();
    if (nombre == QStringLiteral("PROVEEDORES"))
        return std::pair{true, QStringLiteral("0002")};
    if (nombre == QStringLiteral("CAJA"))
        return std::pair{false, QStringLiteral("0005")};
    if (nombre == QStringLiteral("CLIENTES"))
        return std::pair{false, QStringLiteral("0001")};
    // Remittances are credited through ABONOREMESA, so Pagado handles them before asking here.
    if (nombre == QStringLiteral("REMESAS"))
        return std::nullopt;
    const QString codigo = RellenaCeros(TextoEntero(ValorDeTexto(g->Key().trimmed().mid(1))), 4);
    try {
        // The search leaves the shared recordset on the portfolio's row, and the type read next
        // depends on that position.
        if (!data::BuscaFila(data::RsCarteraTabla, QStringLiteral("CarCodigoIndice"), {codigo}))
            return std::nullopt;
        // Type 1 means paid and 0 collected; a portfolio of another type gives no result, so
        // Pagado does nothing for it.
        const double tipo = ValorDeTexto(data::RsCarteraTabla->value("CarTipo").toString());
        if (tipo == 0 || tipo == 1)
            return std::pair{tipo == 1, codigo};
    } catch (const dao::Error &) {
        // an unreadable kind settles nothing
    }
    return std::nullopt;
}

void cartera::Pagado()
{
    const ui::SideBarGroup *g = GrupoActual();
    if (!g)
        return;
    const QString nombre = g->Caption().trimmed().toUpper();
    if (nombre == QStringLiteral("REMESAS"))
        ABONOREMESA();
    else if (const auto como = liquidacionDelGrupo())
        liquida(como->first, como->second);
}

// Settles the current row in one of two ways. With `pagado` it posts up to the typed total without
// asking; without it, it checks the receipt again, takes the whole stored pending amount and asks
// whether the receipt should stay listed.
void cartera::liquida(bool pago, const QString &codigo, std::optional<double> pagado)
{
    ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    if (fila < 2 || TipoDeFila(fila) != Fila::Recibo)
        return;
    PeticionLiquidacion p;
    // The values are positional: fiscal year, portfolio, invoice, receipt number, series and the
    // stored values as listed. The other actions fill the same structure in this order.
    p.clave = {EjercicioDeFila(fila), codigo, ValorDeTexto(a.TextMatrix(fila, 2).trimmed()),
               a.TextMatrix(fila, 0).trimmed(), SerieDeFila(fila), HuellaDeFila(fila)};
    p.pago = pago;
    // The group is used without a null test because both callers get here through
    // liquidacionDelGrupo, which gives no result when there is no group.
    p.caja = GrupoActual()->Caption().trimmed().toUpper() == QStringLiteral("CAJA");
    p.banco = bancoElegido();
    p.serie = SerieDeLaBarra();
    p.fecha = torvex::Hoy();
    // The row as stored, whatever is refused: the cells show what the receipt has.
    const auto muestraGuardado = [&] {
        const std::optional<ReciboPendiente> ahora =
            LeeReciboPendiente(p.clave.ejercicio, codigo, p.clave.factura, p.clave.numero, p.clave.serie);
        if (!ahora) {
            // Taken out, or changed meanwhile (told): the list as stored now.
            QMetaObject::invokeMethod(this, [this] { leerrecibospendientes(); }, Qt::QueuedConnection);
            return;
        }
        a.setTextMatrix(fila, 9, ui::FormateaNumero(ahora->pagado, Importe));
        a.setTextMatrix(fila, 10, ui::FormateaNumero(ahora->pendiente, Importe));
        // The noted values are renewed along with the cells; otherwise the next action on this row
        // would take our own posting for somebody else's change.
        a.setCellData(fila, 1, ahora->huella);
    };
    if (pagado) {
        // Typed into the cell: that much paid in all, its collection posted.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Any result other than those two, a failed posting included, rewrites the cells from
        // storage, so a typed amount that was not posted does not stay on view.
        const ResultadoLiquidacion r = PagaHastaRecibo(p, *pagado);
        QApplication::restoreOverrideCursor();
        // Gone or changed meanwhile (told): the list as stored, once the edit is over.
        if (r == ResultadoLiquidacion::Cambiado || r == ResultadoLiquidacion::SinRecibo)
            QMetaObject::invokeMethod(this, [this] { leerrecibospendientes(); }, Qt::QueuedConnection);
        else
            muestraGuardado();
        return;
    }
    // Nothing is asked about a receipt gone or changed since it was listed;
    // the posting reads it again anyway.
    try {
        // An empty text means the receipt is as it was listed. The reload can run at once here,
        // since this path starts from the menu and not from a cell being edited.
        if (const QString cambio = ReleeRecibo(p.clave); !cambio.isEmpty()) {
            AvisaReciboCambiado(NombreRecibo(p.clave.numero, p.clave.factura, p.clave.serie), cambio,
                                pago ? QStringLiteral("dado por pagado") : QStringLiteral("dado por cobrado"));
            leerrecibospendientes();
            return;
        }
        // What is still owed, as stored, is what is collected now: a receipt
        // already paid in full is not collected twice.
        p.cliente = data::RsACUCARTERATABLA->value("ACUCARTERACODIGOCLIENTE").toString().trimmed();
        // For a receipt of 100.00 with 40.00 already paid, 60.00 is settled, even if the grid
        // shows something else.
        p.importe = RedondeaImporte(data::RsACUCARTERATABLA->value("ACUCARTERAIMPPENDIENTE").toDouble());
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido leer el recibo %1: %2").arg(p.clave.numero, e.description()),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TorVex.- Cartera de Recibos"));
        return;
    }
    if (RedondeaImporte(p.importe) == 0) {
        ui::dialogos().MsgBox(QStringLiteral("El recibo %1 de la factura %2 ya está pagado: no queda nada por %3.")
                                  .arg(p.clave.numero, TextoEntero(p.clave.factura),
                                       pago ? QStringLiteral("pagar") : QStringLiteral("cobrar")),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Cartera de Recibos"));
        return;
    }
    // Either way the collection is posted: the answer only says whether the
    // receipt stays listed.
    const bool eliminar =
        ui::dialogos().MsgBox(PreguntaQuitarRecibo(p.clave.numero, p.clave.factura, pago, p.importe),
                              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Cartera de Recibos"))
        == ui::vbYes;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const ResultadoLiquidacion r = LiquidaRecibo(p, eliminar);
    QApplication::restoreOverrideCursor();
    // A failed posting leaves the grid untouched.
    if (r == ResultadoLiquidacion::Fallida)
        return;
    // The list is read again when the receipt was to be taken out or the result is not a plain
    // settlement; otherwise refreshing the one row is enough and keeps the user's place.
    if (eliminar || r != ResultadoLiquidacion::Liquidado) {
        leerrecibospendientes();
        return;
    }
    muestraGuardado();
}

// Moves the current receipt to the portfolio chosen in the submenu. The origin code comes from the
// group's key, and other kinds of row are ignored.
void cartera::EnviaACartera(const QString &destino)
{
    const ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    const ui::SideBarGroup *g = GrupoActual();
    if (fila < 2 || !g || TipoDeFila(fila) != Fila::Recibo)
        return;
    const ClaveRecibo clave{EjercicioDeFila(fila), codigoPorClave(g->Key()),
                            ValorDeTexto(a.TextMatrix(fila, 2).trimmed()), a.TextMatrix(fila, 0).trimmed(),
                            SerieDeFila(fila), HuellaDeFila(fila)};
    MueveRecibo(clave, destino);
    // Moved, or refused because another workstation changed it: the list as stored.
    leerrecibospendientes();
}

void cartera::RECIBOIMPAGADO()
{
    const ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    const Fila t = TipoDeFila(fila);
    // The receipt row does not name its remittance, so that is found by going up the grid; a
    // negative row means there is none.
    const int remesa = filaDeRemesa(fila);
    if ((t != Fila::ReciboRemesa && t != Fila::ReciboAbonado) || remesa < 0)
        return;
    // Under a remittance the columns differ from the plain list: the invoice is in column 3, not
    // 2, and the fiscal year is kept as data of column 0. The portfolio code is left empty.
    const ClaveRecibo recibo{a.CellData(fila, 0).toString(), QString(), ValorDeTexto(a.TextMatrix(fila, 3).trimmed()),
                             a.TextMatrix(fila, 0), SerieDeFila(fila), HuellaDeFila(fila)};
    MarcaImpagado(a.TextMatrix(remesa, 0), a.TextMatrix(remesa, 3), recibo, SerieDeLaBarra(), torvex::Hoy());
}

void cartera::ELIMINARRECIBO()
{
    const ui::FlexGrid &a = *apegar_;
    if (a.Row() >= 2)
        borraFilaConfirmada(QStringLiteral("El recibo ") + a.TextMatrix(a.Row(), 0)
                            + QStringLiteral(" será eliminado. ¿Está seguro?"));
}

// Accepts the row of a remittance in any state, credited ones included, but not the receipts below
// it.
void cartera::DeshazRemesa()
{
    const ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    if (!esRemesa(TipoDeFila(fila)))
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The qualifier is required: inside the class the plain name finds this member, which takes no
    // arguments, instead of the operation that does the work.
    const ResultadoDeshacer r = finance::DeshazRemesa(a.TextMatrix(fila, 0), a.TextMatrix(fila, 3), SerieDeLaBarra(),
                                                      torvex::Hoy());
    QApplication::restoreOverrideCursor();
    // With any other result the stored data is not read again and the grid stays as it was.
    if (r == ResultadoDeshacer::Deshecha)
        leerrecibospendientes();
}

} // namespace torvex::finance
