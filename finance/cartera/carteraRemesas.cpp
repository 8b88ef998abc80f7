// The remittances side of the portfolio window: the options panel, the
// remittance list, and the commands that hand the user's choices to the
// remittance operations.
#include "finance/cartera/AbonoRemesa.h"
#include "finance/cartera/DescuentoRecibo.h"
#include "finance/cartera/Dibujos.h"
#include "finance/cartera/EnvioRemesas.h"
#include "finance/cartera/FicheroRemesa.h"
#include "finance/cartera/GeneracionRemesa.h"
#include "finance/cartera/ListaRemesas.h"
#include "finance/cartera/ReglasCartera.h"
#include "finance/cartera/cartera.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QFrame>
#include <QListWidget>
#include <QPalette>

namespace torvex::finance {

namespace {

const QString Descuento = QStringLiteral("Recibos al Descuento");


// The banks in code order: trimmed code, the separator, the name.
QStringList bancos(const QString &separador)
{
    // An error midway returns the banks read so far, so callers have to cope with a partial or
    // empty list.
    QStringList out;
    try {
        // This is the shared bank table, not a copy: the call changes its index and leaves its
        // cursor past the last row. Code that needs a particular bank afterwards has to seek it
        // again, as LEERGASTOSBANCARIOS does.
        dao::Recordset &rs = *data::RsENTIDAD;
        rs.setIndex(QStringLiteral("ENTIDADINDICE"));
        if (rs.recordCount() == 0)
            return out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            out << rs.value("ENTCODIGO").toString().trimmed() + separador + rs.value("ENTDESCRI").toString();
    } catch (const dao::Error &) {
        // no bank list
    }
    return out;
}

// Besides naming the three states of a remittance row, this is the stop test for walks down its
// receipts: the next row that answers true belongs to another remittance.
bool esRemesa(cartera::Fila t)
{
    return t == cartera::Fila::Remesa || t == cartera::Fila::RemesaEnviada || t == cartera::Fila::RemesaAbonada;
}

// The heading row above the receipts, CabeceraRecibos, answers false here and in esRemesa, so
// walks over a remittance pass it by without ending.
bool esRecibo(cartera::Fila t)
{
    return t == cartera::Fila::ReciboRemesa || t == cartera::Fila::ReciboImpagado || t == cartera::Fila::ReciboAbonado;
}

} // namespace

// ---- Options panel ----------------------------------------------------------

void cartera::dibujaopciones()
{
    // The row numbers set here are a contract: 0 and 1 are headings, 2 the bank, 3 the kind, 4 the
    // charges, 5 their sharing. verlineas, alEditarOpcion, bancoElegido and descuentoElegido
    // address the options by these numbers, so moving a row means changing them too.
    ui::FlexGrid &o = *opciones_;
    o.setRows(6);
    o.setCols(2);
    o.setFixedRows(2);
    o.setFixedCols(0);
    o.setMergeCells(ui::FlexGrid::MergeFree);
    o.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    o.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    o.setCellAlignment({0, 0, 1, 1}, Qt::AlignCenter);
    // Both cells carry the same text so that the merged row shows them as one heading.
    o.setTextMatrix(0, 0, QStringLiteral("Configuración"));
    o.setTextMatrix(0, 1, QStringLiteral("Configuración"));
    o.setMergeRow(0, true);
    o.setTextMatrix(1, 0, QStringLiteral("Opción"));
    o.setTextMatrix(1, 1, QStringLiteral("Selección"));
    o.setCellBackColor({1, 0, 1, 1}, QColor(128, 0, 0));
    o.setCellForeColor({1, 0, 1, 1}, Qt::white);
    o.setCellBackColor({0, 0, 0, 1}, QColor(0, 0, 128));
    o.setCellForeColor({0, 0, 0, 1}, Qt::white);
    o.setCellBackColor({2, 0, 5, 0}, QColor(255, 192, 128));
    o.setCellForeColor({2, 0, 5, 0}, Qt::white);
    o.setCellFontBold({2, 0, 5, 0}, true);
    o.setColEditable(0, false);
    // Each option is chosen from its list: the bank's line, the remittance's
    // kind, how charges are shared.
    o.setColTexto(1);
    // Label i goes to row i + 2, past the two headings: " Gastos", with i = 2, lands on row 4.
    const char *etiquetas[] = {" Banco", " Forma", " Gastos", " Reparto Gtos."};
    for (int i = 0; i < 4; ++i)
        o.setTextMatrix(i + 2, 0, QString::fromLatin1(etiquetas[i]));
    // Hidden, not removed: both rows keep their labels, and row 5 still receives its default
    // selection below.
    o.setRowHidden(4, true);
    o.setRowHidden(5, true);
    // The panel is fixed to exactly its visible rows, 0 to 3, plus the frame and a margin of 75
    // twips, which is 5 pixels at 96 dpi. A row reporting less than the default height counts at
    // the default. Showing row 4 or 5 would need a larger bound in this loop.
    int alto = ui::TwipsAPixeles(75, Qt::Vertical) + 2 * o.frameWidth();
    for (int f = 0; f < 4; ++f)
        alto += std::max(o.rowHeight(f), o.verticalHeader()->defaultSectionSize());
    o.setFixedHeight(alto);
    o.Select(2, 1);
    // The first bank in code order becomes the default. With no banks the cell stays blank and
    // bancoElegido returns an empty string.
    const QStringList lista = bancos(QStringLiteral(" "));
    if (!lista.isEmpty())
        o.setTextMatrix(2, 1, lista.first());
    o.setTextMatrix(3, 1, Descuento);
    o.setTextMatrix(5, 1, QStringLiteral("Proporcional"));
}

void cartera::verlineas()
{
    ui::FlexGrid &o = *opciones_;
    // The list is set on the grid and not on a row, so it has to follow the current row; the
    // default branch clears it for rows that have no choices.
    switch (o.Row()) {
    case 2: {
        // Read afresh: banks added meanwhile elsewhere are offered too.
        const QStringList lista = bancos(QStringLiteral(" "));
        if (!lista.isEmpty())
            o.setComboList(lista.join(QLatin1Char('|')) + QLatin1Char('|'));
        break;
    }
    case 3:
        o.setComboList(Descuento + QStringLiteral("|Recibos al Cobro"));
        break;
    case 5:
        o.setComboList(QStringLiteral("Proporcional|Según Importe"));
        break;
    default:
        o.setComboList(QString());
    }
}

void cartera::alEditarOpcion(int fila, int)
{
    // Of the options only the bank decides the charge amounts, so a change in the other rows needs
    // no new reading.
    if (fila == 2)
        LEERGASTOSBANCARIOS();
}

QString cartera::bancoElegido() const
{
    // Takes the code back out of the line that bancos built, so "1234 Banco" gives "1234". This
    // counts on codes of four characters.
    return opciones_->TextMatrix(2, 1).trimmed().left(4);
}

bool cartera::descuentoElegido() const
{
    // Any other text, a blank cell included, counts as not being at discount. The comparison uses
    // the same constant that fills the cell and its list, so the wording has to stay shared.
    return opciones_->TextMatrix(3, 1).trimmed() == Descuento;
}

void cartera::LEERGASTOSBANCARIOS()
{
    // Column 9 takes these amounts only in the Impagados group; in the remittance list the same
    // column holds charge dates and receipt charges. No current group also ends the call.
    const ui::SideBarGroup *g = GrupoActual();
    if (!g || g->Caption().trimmed() != QStringLiteral("Impagados"))
        return;
    // All five amounts are collected before the grid is touched, so an error halfway leaves the
    // list of column 9 as it was.
    QStringList importes;
    try {
        // A successful search also places the shared table on the bank's row, and the reads below
        // depend on that position.
        if (!data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {bancoElegido()}))
            return;
        for (int i = 1; i <= 5; ++i) {
            // A null commission adds an empty entry rather than being skipped, so the five keep
            // their positions.
            const QVariant v = data::RsENTIDAD->value(QStringLiteral("ENTCOMISOTROSPTAS%1").arg(i));
            importes << (v.isNull() ? QString() : ui::FormateaNumero(v.toDouble(), QStringLiteral("#,##0.00")));
        }
    } catch (const dao::Error &) {
        return;
    }
    ui::FlexGrid &a = *apegar_;
    a.setColComboList(9, QString());
    for (int fila = 2; fila < a.Rows(); ++fila) {
        a.Select(fila, 9);
        if (a.CifraCelda(fila, 9).value_or(0) == 0)
            a.setColComboList(9, QLatin1Char('|') + importes.join(QLatin1Char('|')));
    }
}

// ---- The remittance list ----------------------------------------------------

void cartera::SELECCIONREMESAS()
{
    // Builds the list from nothing: two fixed rows, then for each remittance its own row, a
    // heading and its receipts. reciboDeFila computes positions from this exact order, so no row
    // may be slipped in between. Redrawing is off until the end, and a new early return would have
    // to switch it on again.
    ui::FlexGrid &a = *apegar_;
    a.setRedraw(false);
    a.setCols(17);
    // Cutting back to the two heading rows drops whatever the grid showed before; the data rows
    // are then appended one by one.
    a.setRows(2);
    a.setFixedRows(2);
    const char *captions[] = {"Remesa", "", "", "Banco", "Cartera", "", "Fecha", "Referencia", "Importe",
                              "F. Cargo", "Pendiente", "S", "", "", "", "", ""};
    for (int c = 0; c < 17; ++c)
        a.setTextMatrix(1, c, QString::fromLatin1(captions[c]));
    a.setColWidth(0, AnchoColumna(1100));
    a.setColWidth(6, AnchoColumna(1000));
    a.setColWidth(7, AnchoColumna(2360));
    // The grid is shared with other views. Here columns 3 and 4 hold plain text, a bank or invoice
    // and a portfolio or due date, so any format, mask or figure reading left on them is cleared.
    for (int c : {3, 4}) {
        a.setColFormat(c, QString());
        a.setColDataType(c, ui::FlexGrid::TypeGeneral);
        a.setColEditMask(c, QString());
        a.setColCifra(c, std::nullopt);
    }
    // The amounts of a remittance and its receipts; its charge date (column
    // 9 of a remittance's row) is a date (BeforeEdit).
    for (int c : {8, 9, 10})
        a.setColCifra(c, ui::Importe(2, true));
    // These columns only carry bank account details and the nif of each receipt along with its
    // row; they are neither shown nor edited.
    for (int c = 12; c <= 16; ++c) {
        a.setColHidden(c, true);
        a.setColEditable(c, false);
    }
    // A remittance's portfolio and its receipts' due dates are what was
    // remitted: the list takes only the charge date, the bank's reference
    // and the ticks.
    a.setColEditable(4, false);
    a.setOutlineBar(true);
    a.setOutlineCol(0);

    const QColor gris(0xE0E0E0);
    const QColor amarillo = QApplication::palette().color(QPalette::ToolTipBase);
    // Appends at the end and returns the new index, so the indexes of earlier rows stay valid
    // while the list grows.
    const auto nueva = [&a] {
        a.setRows(a.Rows() + 1);
        return a.Rows() - 1;
    };
    // Replaces the records behind the rows. Pointers obtained earlier from remesaDeFila or
    // reciboDeFila point into the old contents and must not be used after this.
    remesas_ = LeeRemesasDelEjercicio(sesion().EjercicioActivo);
    for (const RemesaDelEjercicio &r : remesas_) {
        const int fila = nueva();
        a.setTextMatrix(fila, 0, r.numero);
        a.setTextMatrix(fila, 3, r.banco);
        a.setTextMatrix(fila, 4, r.cartera);
        a.setTextMatrix(fila, 6, TextoFecha(r.fecha));
        a.setTextMatrix(fila, 7, r.referencia);
        a.setTextMatrix(fila, 8, TextoNumero(r.importe));
        const QDate cargo = FechaCargo(r);
        a.setTextMatrix(fila, 9, cargo.isValid() ? ui::FormateaFecha(cargo) : QString());
        a.setTextMatrix(fila, 10, TextoNumero(r.pendiente));
        // Only remittance rows are marked as subtotals, which is how the closing loop finds the
        // rows to fold.
        a.setIsSubtotal(fila, true);
        a.setRowOutlineLevel(fila, 2);
        a.setCellBackColor({fila, 0, fila, 16}, gris);
        a.setCellAlignment({fila, 8, fila, 10}, Qt::AlignRight | Qt::AlignVCenter);
        // The row type decides what the commands accept: Remesa can go to a file, RemesaEnviada
        // can be credited. A state other than the two pending ones becomes RemesaAbonada.
        ponFila(fila, r.estado == RemesaDelEjercicio::Estado::PendienteFichero ? Fila::Remesa
                      : r.estado == RemesaDelEjercicio::Estado::PendienteAbono ? Fila::RemesaEnviada
                                                                               : Fila::RemesaAbonada);
        if (r.recibos.empty())
            continue;
        const int cabecera = nueva();
        // "Cliente" is repeated on purpose: columns 6 and 7 hold the client and the name, and
        // equal neighbours in a merged row read as one heading.
        const char *titulos[] = {"Recibo", "", "", "Factura", "Vto", "Serie", "Cliente", "Cliente", "Importe",
                                 "Gastos", "Pendiente"};
        for (int c = 0; c < 11; ++c)
            a.setTextMatrix(cabecera, c, QString::fromLatin1(titulos[c]));
        a.setCellBackColor({cabecera, 0, cabecera, 16}, amarillo);
        a.setMergeRow(cabecera, true);
        a.setCellAlignment({cabecera, 0, cabecera, 16}, Qt::AlignCenter);
        ponFila(cabecera, Fila::CabeceraRecibos);
        for (const ReciboDeRemesa &rec : r.recibos) {
            const int f = nueva();
            a.setTextMatrix(f, 0, rec.numero);
            a.setCellData(f, 0, rec.ejercicio);
            a.setCellData(f, 1, rec.huella);
            a.setTextMatrix(f, 3, TextoNumero(rec.factura));
            a.setTextMatrix(f, 4, TextoFecha(rec.vencimiento));
            a.setTextMatrix(f, 5, SerieYEjercicio(rec.serie, rec.ejercicio));
            // The visible text of column 5 is made from series and year together, so the bare
            // series is kept as cell data.
            a.setCellData(f, 5, rec.serie);
            a.setTextMatrix(f, 6, rec.cliente);
            a.setTextMatrix(f, 7, rec.nombre);
            a.setTextMatrix(f, 8, TextoNumero(rec.importe));
            a.setTextMatrix(f, 9, TextoNumero(rec.gastos));
            a.setTextMatrix(f, 10, TextoNumero(rec.pendiente));
            a.setTextMatrix(f, 12, rec.entidad);
            a.setTextMatrix(f, 13, rec.sucursal);
            a.setTextMatrix(f, 14, rec.digito);
            a.setTextMatrix(f, 15, rec.cuenta);
            a.setTextMatrix(f, 16, rec.nif);
            a.setCellAlignment({f, 8, f, 10}, Qt::AlignRight | Qt::AlignVCenter);
            // Whatever is neither credited nor unpaid becomes ReciboRemesa, the only receipt type
            // ABONOREMESA opens the bank and date panel for.
            ponFila(f, rec.estado == ReciboDeRemesa::Estado::Abonado    ? Fila::ReciboAbonado
                       : rec.estado == ReciboDeRemesa::Estado::Impagado ? Fila::ReciboImpagado
                                                                        : Fila::ReciboRemesa);
        }
    }
    // Folding waits until all the rows are in place, so each remittance closes over its complete
    // set of receipts.
    for (int fila = 2; fila < a.Rows(); ++fila)
        if (a.IsSubtotal(fila))
            a.setIsCollapsed(fila, ui::FlexGrid::OutlineCollapsed);
    vistaRemesas_ = true;
    a.setRedraw(true);
    ajustaColumnas();
    // With no remittances only the two fixed rows exist, and the current row is left alone.
    if (a.Rows() > 2)
        a.setRow(a.Rows() - 1);
}

// ---- Commands -----------------------------------------------------------------

void cartera::GENERARREMESA()
{
    PeticionRemesa p;
    p.banco = bancoElegido();
    p.descuento = descuentoElegido();
    p.cartera = CodigoCartera();
    p.ejercicio = sesion().EjercicioActivo;
    p.serie = SerieDeLaBarra();
    p.fecha = torvex::Hoy();
    const ui::FlexGrid &a = *apegar_;
    for (int fila = 2; fila < a.Rows(); ++fila)
        if (a.CellChecked(fila, 11) == ui::FlexGrid::Checked)
            p.recibos.push_back({a.TextMatrix(fila, 0), a.ValueMatrix(fila, 2), EjercicioDeFila(fila), SerieDeFila(fila)});
    // While GeneraRemesa runs, the number in course is empty and the bank is already the new one.
    // Afterwards the number is taken from the result whatever its state, and only a generated
    // remittance is announced.
    NumeroRemesaEnCurso.clear();
    BancoRemesaEnCurso = p.banco;
    const ResultadoRemesa r = GeneraRemesa(p);
    NumeroRemesaEnCurso = r.numero;
    if (r.estado != ResultadoRemesa::Estado::Generada)
        return;
    AvisoRemesas(QStringLiteral("Se ha generado la remesa %1 del banco %2: %3 recibo(s), %4.\n"
                                "Fecha de cargo propuesta: %5, el último vencimiento de sus recibos. Puede "
                                "cambiarla en la columna «F. Cargo» del grupo Remesas antes de generar el fichero.")
                     .arg(r.numero, p.banco, QString::number(r.recibos),
                          ui::FormateaNumero(r.importe, QStringLiteral("#,##0.00")), ui::FormateaFecha(r.fechaCargo)));
}

const ReciboDeRemesa *cartera::reciboDeFila(int fila) const
{
    // A remittance's receipts follow its row and their heading, in order.
    const int remesa = filaDeRemesa(fila);
    const RemesaDelEjercicio *r = remesa >= 0 ? remesaDeFila(remesa) : nullptr;
    // With the remittance on row 7 and its heading on row 8, the receipt on row 9 gives 9 - 7 - 2
    // = 0, the first record. The heading itself gives -1 and is rejected. Comparing the receipt
    // numbers then guards against a row that no longer matches its record.
    const int i = fila - remesa - 2;
    if (!r || i < 0 || i >= int(r->recibos.size())
        || r->recibos[size_t(i)].numero.trimmed() != apegar_->TextMatrix(fila, 0).trimmed())
        return nullptr;
    return &r->recibos[size_t(i)];
}

const RemesaDelEjercicio *cartera::remesaDeFila(int fila) const
{
    // Number and bank identify a remittance together; the number alone is not enough. The pointer
    // returned belongs to remesas_ and lasts until the list is read again.
    const QString numero = apegar_->TextMatrix(fila, 0).trimmed();
    const QString banco = apegar_->TextMatrix(fila, 3).trimmed();
    for (const RemesaDelEjercicio &r : remesas_)
        if (r.numero.trimmed() == numero && r.banco.trimmed() == banco)
            return &r;
    return nullptr;
}

void cartera::compruebaFechaCargo(int fila)
{
    ui::FlexGrid &a = *apegar_;
    const RemesaDelEjercicio *r = remesaDeFila(fila);
    if (!r)
        return;
    const QDate propuesta = FechaCargoPropuesta(*r);
    const QString texto = a.TextMatrix(fila, 9).trimmed();
    // The cell's figure is read as a Julian day number: 2460311 is 1 January 2024. A cell with no
    // readable figure gives an invalid date, which is refused below.
    const std::optional<double> dia = a.CifraCelda(fila, 9);
    const QDate cargo = dia ? QDate::fromJulianDay(qint64(*dia)) : QDate();
    const QDate remesa = r->fecha.isNull() ? QDate() : r->fecha.toDateTime().date();
    // The charge has to fall strictly after the remittance: for one dated 10 March, the 10th is
    // refused and the 11th accepted. A remittance without a date accepts any valid day.
    const bool vale = cargo.isValid() && (!remesa.isValid() || cargo > remesa);
    // The day is the remittance's from now on, whatever its receipts do;
    // one refused gives the proposal back to it.
    const QDate tenia = FechaCargo(*r);
    try {
        // The table is written before the record in memory, so an error leaves both with the old
        // date. A refused date is saved as an empty one, which leaves the remittance without a
        // date of its own.
        GuardaFechaCargo(r->numero, r->banco, vale ? cargo : QDate());
    } catch (const dao::Error &e) {
        AvisoRemesas(QStringLiteral("No se ha podido guardar la fecha de cargo de la remesa %1: %2. Sigue la que "
                                    "tenía, %3.")
                         .arg(r->numero.trimmed(), e.description(), ui::FormateaFecha(tenia)),
                     ui::vbExclamation);
        a.setTextMatrix(fila, 9, ui::FormateaFecha(tenia));
        return;
    }
    // remesaDeFila gives read-only access, so the same record is found again by its address in
    // order to update it. GENEROSOPORTEMAGNETICO later takes the charge date from here, not from
    // the cell.
    for (RemesaDelEjercicio &x : remesas_)
        if (&x == r)
            x.fechaCargo = vale ? QVariant(cargo) : QVariant();
    if (!vale) {
        AvisoRemesas(QStringLiteral("La fecha de cargo «%1» no vale: escriba una fecha (dd/mm/aaaa) posterior a la de "
                                    "la remesa. Se deja la propuesta, %2.")
                         .arg(texto, ui::FormateaFecha(propuesta)),
                     ui::vbExclamation);
        a.setTextMatrix(fila, 9, ui::FormateaFecha(propuesta));
        return;
    }
    a.setTextMatrix(fila, 9, ui::FormateaFecha(cargo));
    // This only warns: the date is already saved and stays, even when it comes before the due date
    // of some receipts.
    const QStringList antes = RecibosQueVencenDespues(*r, cargo);
    if (!antes.isEmpty())
        AvisoRemesas(QStringLiteral("Con fecha de cargo %1 el banco cargará antes de su vencimiento los recibos %2 de "
                                    "la remesa %3. La fecha que no adelanta ningún cargo es %4.")
                         .arg(ui::FormateaFecha(cargo), antes.join(QStringLiteral(", ")), r->numero.trimmed(),
                              ui::FormateaFecha(propuesta)),
                     ui::vbExclamation);
}

void cartera::GENEROSOPORTEMAGNETICO()
{
    const ui::FlexGrid &a = *apegar_;
    std::vector<RemesaMarcada> remesas;
    for (int fila = 2; fila < a.Rows(); ++fila) {
        // A tick on a remittance already sent or credited is ignored, and ticked receipts do not
        // select their remittance.
        if (a.CellChecked(fila, 11) != ui::FlexGrid::Checked || TipoDeFila(fila) != Fila::Remesa)
            continue;
        RemesaMarcada m;
        m.numero = a.TextMatrix(fila, 0).trimmed();
        m.banco = a.TextMatrix(fila, 3).trimmed();
        // Its dates as the list holds them, the charge date as last taken.
        if (const RemesaDelEjercicio *r = remesaDeFila(fila)) {
            m.fecha = r->fecha.isNull() ? QDate() : r->fecha.toDateTime().date();
            m.fechaCargo = FechaCargo(*r);
            m.cargoPuesto = FechaCargoPuesta(*r);
        }
        // Every receipt row of the remittance as the list read it, ticked or
        // not: an unpaid or credited one is left out by name, and those after
        // it still go in.
        for (int f = fila + 1; f < a.Rows() && !esRemesa(TipoDeFila(f)); ++f) {
            if (!esRecibo(TipoDeFila(f)))
                continue;
            const ReciboDeRemesa *rec = reciboDeFila(f);
            if (!rec)
                continue;
            m.recibos.push_back({*rec, a.CellChecked(f, 11) == ui::FlexGrid::Checked});
        }
        remesas.push_back(std::move(m));
    }
    // Filled by GeneraFicherosRemesa and looked up below by file name, to tell the user the charge
    // day of each file.
    std::map<QString, QDate> diasDeCargo;
    const QStringList escritos =
        GeneraFicherosRemesa(remesas, ConceptoRecibo, sesion().CarpetaEmpresa, sesion().EmpresaActiva,
                             data::sesionEmpresa().MonedaEmpresa == QStringLiteral("Pesetas"), SerieDeLaBarra(),
                             torvex::Hoy(), &diasDeCargo);
    ListaFicheros();
    QStringList hechos;
    for (const RemesaMarcada &m : remesas) {
        // The name is worked out again from number, bank and company to match it with those
        // written. A remittance whose file was not written is therefore absent from the notice.
        const QString nombre = NombreFicheroRemesa(m.numero, m.banco, sesion().EmpresaActiva);
        if (escritos.contains(nombre))
            hechos << QStringLiteral("%1 (remesa %2 del banco %3, cargo el %4)")
                          .arg(nombre, m.numero, m.banco, ui::FormateaFecha(diasDeCargo[nombre]));
    }
    if (!hechos.isEmpty())
        AvisoRemesas(QStringLiteral("Ficheros para el banco escritos en %1:\n%2\nPara llevarlos al banco, márquelos en "
                                    "la lista de ficheros y pulse «Enviar ahora»: se copian en su «Ruta de copia».")
                         .arg(QDir::toNativeSeparators(QDir(sesion().CarpetaEmpresa).absolutePath()),
                              hechos.join(QLatin1Char('\n'))));
}

void cartera::ABONOREMESA()
{
    // The current row decides the action: a sent remittance is credited at once, a pending receipt
    // opens the panel that GrabaAbonoRecibo completes, and any other row does nothing.
    const ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    const Fila tipo = TipoDeFila(fila);
    if (tipo == Fila::RemesaEnviada) {
        PeticionAbono p;
        p.numero = a.TextMatrix(fila, 0);
        p.banco = a.TextMatrix(fila, 3);
        p.referencia = a.TextMatrix(fila, 7);
        p.hoy = torvex::Hoy();
        p.serie = SerieDeLaBarra();
        // Only this remittance's receipts go with its credit.
        for (int f = fila + 1; f < a.Rows() && !esRemesa(TipoDeFila(f)); ++f)
            if (esRecibo(TipoDeFila(f))) {
                const ReciboDeRemesa *rec = reciboDeFila(f);
                // The due date is passed as the start of its day. A receipt without one, or a row
                // without a matching record, passes an invalid date-time.
                const QDateTime vence =
                    rec && !rec->vencimiento.isNull() ? rec->vencimiento.toDateTime().date().startOfDay() : QDateTime();
                // Unticked receipts are sent as well, each with its tick as a flag, so AbonaRemesa
                // receives the whole remittance.
                p.recibos.push_back({a.TextMatrix(f, 3), vence, a.TextMatrix(f, 6), a.ValueMatrix(f, 10),
                                     a.CellChecked(f, 11) == ui::FlexGrid::Checked, SerieDeFila(f)});
            }
        // A failed credit leaves the list as it stands, ticks and current row included. Otherwise
        // it is read again, after which the row indexes used above no longer hold.
        if (AbonaRemesa(p) != ResultadoAbono::Fallida)
            SELECCIONREMESAS();
        return;
    }
    if (tipo != Fila::ReciboRemesa)
        return;
    bancos_->clear();
    bancos_->addItems(bancos(QStringLiteral(" - ")));
    // With no banks nothing is selected, and GrabaAbonoRecibo will read an empty code.
    bancos_->setCurrentIndex(bancos_->count() ? 0 : -1);
    colocaPaneles();
    // Showing the panel does not wait for an answer: this method ends here, and the receipt is not
    // remembered anywhere.
    fechaBanco_->show();
    fechaBanco_->raise();
}

void cartera::GrabaAbonoRecibo()
{
    const ui::FlexGrid &a = *apegar_;
    const int fila = a.Row();
    // The row is read anew when saving, since the current row may have changed while the panel was
    // open. The request is made only if it is still a pending receipt under a remittance.
    const int remesa = filaDeRemesa(fila);
    if (TipoDeFila(fila) == Fila::ReciboRemesa && remesa >= 0) {
        PeticionDescuento p;
        p.remesa = a.TextMatrix(remesa, 0);
        p.bancoRemesa = a.TextMatrix(remesa, 3);
        p.recibo = a.TextMatrix(fila, 0);
        p.factura = a.ValueMatrix(fila, 3);
        p.fecha = dtfecha_->date();
        // Cutting before trimming copes with shorter codes: "1234 - Banco" gives "1234", and "123
        // - Banco" gives "123".
        p.banco = bancos_->currentText().left(4).trimmed();
        p.serie = SerieDeLaBarra();
        DescuentaRecibo(p);
    }
    // The list is rebuilt and the panel closed whether or not a discount was requested. This has
    // to come last, because the rebuild discards the rows the request was read from.
    SELECCIONREMESAS();
    fechaBanco_->hide();
}

// ---- The files panel ------------------------------------------------------------

void cartera::ListaFicheros()
{
    const QStringList nombres = FicherosRemesaDe(sesion().CarpetaEmpresa);
    ficheros_->clear();
    ficheros_->addItems(nombres);
    ui::FlexGrid &f = *archivos_;
    // Shrinking to the heading first clears the old names, routes and ticks. The grid then keeps
    // at least 50 rows: 3 files give 50, and 60 files give 61 with the heading.
    f.setRows(1);
    f.setRows(std::max(50, int(nombres.size()) + 1));
    // The sending folder chosen before is offered by its path.
    const QString carpeta = CarpetaDiskette();
    const QString destino = carpeta.isEmpty() ? DestinoDiskette : carpeta;
    for (int i = 0; i < nombres.size(); ++i) {
        f.setTextMatrix(i + 1, 0, nombres[i]);
        f.setTextMatrix(i + 1, 1, destino);
    }
    // A folder chosen before goes ahead of the two fixed destinations; without one its entry is
    // left out, so no blank choice appears in its place.
    f.setColComboList(1, QLatin1Char('|') + (carpeta.isEmpty() ? QString() : carpeta + QLatin1Char('|'))
                             + DestinoDiskette + QLatin1Char('|') + DestinoOtraRuta);
}

void cartera::EligeRuta(int fila)
{
    // A file dialog can change the working directory, and relative paths depend on it, so it is
    // noted here and restored whether the user accepts or cancels.
    const QString actual = QDir::currentPath();
    const QString ruta = ui::dialogos().GuardaFichero(QStringLiteral("Todos los ficheros|*.*"),
                                                      QStringLiteral("Guardar fichero en"), QString(),
                                                      archivos_->TextMatrix(fila, 0));
    // Cancelling returns an empty path, and the file keeps the destination it had.
    if (!ruta.isEmpty())
        archivos_->setTextMatrix(fila, 1, ruta);
    QDir::setCurrent(actual);
}

void cartera::EnviaAhora()
{
    std::vector<EnvioFichero> envios;
    for (int fila = 1; fila < archivos_->Rows(); ++fila)
        if (archivos_->CellChecked(fila, 2) == ui::FlexGrid::Checked)
            envios.push_back({archivos_->TextMatrix(fila, 0), archivos_->TextMatrix(fila, 1)});
    EnviaFicherosRemesa(envios, sesion().CarpetaEmpresa);
    // Listing again after the sending clears the ticks and puts every file back on the default
    // destination, so routes chosen for single files last for one sending.
    ListaFicheros();
}

} // namespace torvex::finance
