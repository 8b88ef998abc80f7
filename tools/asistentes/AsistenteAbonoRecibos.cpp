/*
 * Runs the receipt-crediting wizard as a numbered walk over four pages: pasoActual_ holds the
 * page, the Next and Back handlers only change that number, and MuestraPaso acts on it. Number 5
 * has no page of its own; it runs finaliza. Customers gathered in vsgrid1_ feed
 * CargaRecibosPendientes, which fills vsgrid2_ and recibos_ together, so that grid row n stands
 * for recibos_[n - 1]. sumaMarcado and finaliza both depend on that pairing. finaliza packs the
 * ticked receipts with the bank, date and series into one request for AbonaRecibos and picks the
 * next page from the result.
 */
#include "tools/asistentes/AsistenteAbonoRecibos.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Error.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "tools/asistentes/AbonoRecibos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::tools {

namespace {

constexpr int BusquedaBancos = 7;
constexpr int BusquedaClientes = 20;
// Position of the tick in vsgrid2_. The columnas table in construye and the celdas array in
// CargaRecibosPendientes both keep a place for it at the same index, so moving the column means
// changing them as well.
constexpr int ColMarca = 6;
const QString Titulo = QStringLiteral("Torvex.- Gestión Empresarial");
const QString MascaraTotal = QStringLiteral("#,##0.00");

// Reads the CANAL tool at the moment of the call, so finaliza gets the series the bar shows when
// the user finishes. Without that tool the result is empty, and the request goes out with an empty
// series.
QString serieDeLaBarra()
{
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        return canal->Text().trimmed();
    return QString();
}

} // namespace

AsistenteAbonoRecibos::AsistenteAbonoRecibos(QWidget *padre)
    : MarcoAsistente(QStringLiteral("AsistenteAbonoRecibos"), QStringLiteral("Asistente para el abono de recibos"),
                     QStringLiteral("html\\abonosmultiples.htm"), padre)
{
    // The widgets have to exist first: MuestraPaso works on the panels and grids that construye
    // creates.
    construye();
    Empieza();
    pasoActual_ = 1;
    MuestraPaso();
}

void AsistenteAbonoRecibos::construye()
{
    const QString siga = QStringLiteral("Pulse sobre el botón \"Siguiente\" para continuar el proceso.");
    paso1_ = PanelBienvenida(
        QStringLiteral("Asistente para el abono de recibos"),
        QStringLiteral("Este Asistente le guiará en la gestión y abono de recibos múltiples de clientes"));

    paso2_ = AnadePanel(QStringLiteral("Paso2"));
    auto *l2 = new QVBoxLayout(paso2_);
    l2->addWidget(Texto(paso2_, "Label27", QStringLiteral("¿Por favor, seleccione los clientes que desee gestionar?")));
    vsgrid1_ = new ui::FlexGrid(paso2_);
    vsgrid1_->setObjectName(QStringLiteral("vsgrid1"));
    vsgrid1_->setCols(2);
    // The only row at the start is the heading, which is why Rows() > 1 is the test for "at least
    // one customer" wherever the Next button is set.
    vsgrid1_->setRows(1);
    vsgrid1_->setFixedRows(1);
    vsgrid1_->setFixedCols(0);
    vsgrid1_->setColWidth(0, 1500);
    vsgrid1_->setExtendLastCol(true);
    vsgrid1_->setTextMatrix(0, 0, QStringLiteral("Código"));
    vsgrid1_->setTextMatrix(0, 1, QStringLiteral("Cliente"));
    l2->addWidget(vsgrid1_, 1);
    auto *botones = new QHBoxLayout;
    auto *command5 = new QPushButton(QStringLiteral("Añadir"), paso2_);
    command5->setObjectName(QStringLiteral("Command5"));
    auto *command4 = new QPushButton(QStringLiteral("Quitar"), paso2_);
    command4->setObjectName(QStringLiteral("Command4"));
    botones->addStretch(1);
    botones->addWidget(command5);
    botones->addWidget(command4);
    l2->addLayout(botones);
    l2->addWidget(Texto(paso2_, "Label4", siga));
    connect(command5, &QPushButton::clicked, this, &AsistenteAbonoRecibos::Command5_Click);
    connect(command4, &QPushButton::clicked, this, &AsistenteAbonoRecibos::Command4_Click);

    paso3_ = AnadePanel(QStringLiteral("PASO3"));
    auto *l3 = new QVBoxLayout(paso3_);
    l3->addWidget(Texto(paso3_, "Label9", QStringLiteral("¿Por favor, seleccione los recibos que desee abonar?")));
    vsgrid2_ = new ui::FlexGrid(paso3_);
    vsgrid2_->setObjectName(QStringLiteral("vsgrid2"));
    vsgrid2_->setCols(9);
    vsgrid2_->setRows(1);
    vsgrid2_->setFixedRows(1);
    vsgrid2_->setFixedCols(0);
    // Captions with their widths in column order. A width of 0 means that none is set, which suits
    // the last two columns because they are hidden below. The captions pass through fromUtf8 since
    // some hold characters outside ASCII.
    const struct {
        const char *titulo;
        int ancho;
    } columnas[] = {{"Nº Fra.", 1000}, {"Fec. Fra.", 1000}, {"Nº Rec.", 1000}, {"Vencimiento", 1000},
                    {"Importe", 1000}, {"Rem.", 700},       {"S", 300},        {"", 0}, {"", 0}};
    for (int c = 0; c < 9; ++c) {
        vsgrid2_->setTextMatrix(0, c, QString::fromUtf8(columnas[c].titulo));
        if (columnas[c].ancho > 0)
            vsgrid2_->setColWidth(c, columnas[c].ancho);
    }
    // The tick column is wider than its designed 100 twips so that the box shows.
    vsgrid2_->setColHidden(7, true);
    // Columns 7 and 8 stay out of sight but are filled for each receipt with its cliente and
    // cartera values.
    vsgrid2_->setColHidden(8, true);
    vsgrid2_->setColDataType(ColMarca, ui::FlexGrid::TypeBoolean);
    // Sets the rule column by column, while the RowColChange handler below switches editing for
    // the whole grid as the current cell moves.
    for (int c = 0; c < 9; ++c)
        vsgrid2_->setColEditable(c, c == ColMarca);
    vsgrid2_->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    l3->addWidget(vsgrid2_, 1);
    label10_ = new QLabel(paso3_);
    label10_->setObjectName(QStringLiteral("Label10"));
    label10_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l3->addWidget(label10_);
    l3->addWidget(Texto(paso3_, "Label100", siga));
    // Only the tick column can change.
    connect(vsgrid2_, &ui::FlexGrid::RowColChange, this, [this] { vsgrid2_->setEditable(vsgrid2_->Col() == ColMarca); });
    // The total under the grid is kept up by this signal: each edited tick adds or takes away its
    // own receipt, with no new pass over the rows.
    connect(vsgrid2_, &ui::FlexGrid::AfterEdit, this, &AsistenteAbonoRecibos::sumaMarcado);

    paso4_ = AnadePanel(QStringLiteral("PASO4"));
    auto *l4 = new QVBoxLayout(paso4_);
    l4->addWidget(Texto(paso4_, "Label5", QStringLiteral("Seleccione el banco en el que serán abonados los recibos")));
    auto *banco = new QHBoxLayout;
    text1_ = new QLineEdit(paso4_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaximumWidth(ui::TwipsAPixeles(900));
    // Typed short it is filled out, however the box is left, and its name shown.
    ui::LeeCodigo(text1_, ui::Codigo(QStringLiteral("banco"), 4), [this](const QString &codigo) { return muestraBanco(codigo); });
    auto *picture4 = new QToolButton(paso4_);
    picture4->setObjectName(QStringLiteral("Picture4"));
    picture4->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    picture4->setToolTip(QStringLiteral("Haga click aquí para búsqueda de Entidades Bancarias"));
    text2_ = new QLineEdit(paso4_);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    banco->addWidget(text1_);
    banco->addWidget(picture4);
    banco->addWidget(text2_, 1);
    l4->addLayout(banco);
    connect(picture4, &QToolButton::clicked, this, &AsistenteAbonoRecibos::Picture4_Click);
    l4->addWidget(Texto(paso4_, "Label8", QStringLiteral("Indique la fecha de abono")));
    dtfecha_ = new ui::CajaFecha(paso4_);
    // Starts at the date Hoy() gives when the wizard is built; finaliza reads whatever the box
    // holds by then.
    dtfecha_->setDate(Hoy());
    dtfecha_->setObjectName(QStringLiteral("dtfecha"));
    dtfecha_->setMaximumWidth(ui::TwipsAPixeles(1800));
    l4->addWidget(dtfecha_);
    check1_ = new QCheckBox(
        QStringLiteral("Marque esta opción si desea que los recibos sean eliminados al terminar el proceso"), paso4_);
    check1_->setObjectName(QStringLiteral("Check1"));
    l4->addWidget(check1_);
    l4->addStretch(1);
    l4->addWidget(Texto(paso4_, "Label14", QStringLiteral("Pulse el botón \"Finalizar\" para realizar el Abono de Recibos")));
}

// The limit lets the number reach 5 and no further. From page 4 it becomes 5, MuestraPaso calls
// finaliza, and that either closes the window or puts the number back to 4, 3 or 1.
void AsistenteAbonoRecibos::cmdSiguiente_Click()
{
    if (pasoActual_ <= 4)
        ++pasoActual_;
    MuestraPaso();
}

// Going back from the bank page lands on case 3 of MuestraPaso, which loads the receipts again, so
// the ticks made before are gone and the total starts from nothing.
void AsistenteAbonoRecibos::cmdAtras_Click()
{
    --pasoActual_;
    MuestraPaso();
}

void AsistenteAbonoRecibos::MuestraPaso()
{
    lblMensajePaso()->clear();
    switch (pasoActual_) {
    case 1:
        PasoEnVista(paso1_, QStringLiteral("Bienvenido al Asistente"), true, false);
        break;
    case 2:
        PasoEnVista(paso2_, QStringLiteral("Paso 1 de 3: Selección de Clientes"), false, false);
        // Set after PasoEnVista so that this condition has the last word on the button: with no
        // customer in the grid there is nothing to look up on the next page.
        cmdSiguiente()->setEnabled(vsgrid1_->Rows() > 1);
        break;
    case 3:
        PasoEnVista(paso3_, QStringLiteral("Paso 2 de 3: Selección de Recibos"), false, false);
        // Loaded on every arrival, since the customers may have changed on the page before.
        CargaRecibosPendientes();
        break;
    case 4:
        PasoEnVista(paso4_, QStringLiteral("Paso 3 de 3: Selección de Banco"), false, true);
        break;
    case 5:
        finaliza();
        break;
    default:
        break;
    }
}

// The lookup gives back only a code; the name comes from the customer table. BuscaFila leaves
// RsClientesTabla on the row it found, so both values must be read before anything else moves that
// table. An empty code skips the search and adds nothing.
void AsistenteAbonoRecibos::Command5_Click()
{
    setCursor(Qt::BusyCursor);
    const QString codigo = session::BuscaCodigo(BusquedaClientes, this).trimmed();
    if (!codigo.isEmpty() && data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo})) {
        // The tab parts the two columns: the code goes to column 0, where CargaRecibosPendientes
        // reads it back, and the name to column 1.
        vsgrid1_->AddItem(data::RsClientesTabla->value("CliCodigo").toString() + QLatin1Char('\t')
                          + data::RsClientesTabla->value("CliNombre").toString());
        cmdSiguiente()->setEnabled(true);
        cmdSiguiente()->setFocus();
    }
    unsetCursor();
}

void AsistenteAbonoRecibos::Command4_Click()
{
    // Row 0 is the heading and must stay, so only rows from 1 up to the last one can be removed.
    if (vsgrid1_->Row() >= 1 && vsgrid1_->Row() < vsgrid1_->Rows())
        vsgrid1_->RemoveItem(vsgrid1_->Row());
    // Taking out the last customer leaves Rows() at 1 and turns Next off again.
    cmdSiguiente()->setEnabled(vsgrid1_->Rows() > 1);
}

void AsistenteAbonoRecibos::Picture4_Click()
{
    setCursor(Qt::BusyCursor);
    const QString codigo = session::BuscaCodigo(BusquedaBancos, this);
    // An empty code leaves the bank already in the box as it was.
    if (!codigo.isEmpty()) {
        text1_->setText(codigo);
        buscaBanco(codigo);
    }
    unsetCursor();
}

// Clears the name before searching, so a code that isn't found never stands beside the name of the
// previous bank. A missing row and a database error give the same answer, false, and the caller
// can't tell them apart.
bool AsistenteAbonoRecibos::buscaBanco(const QString &codigo)
{
    text2_->clear();
    try {
        if (!data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {codigo.trimmed()}))
            return false;
        // The box takes the code as the table stores it, which may be written differently from the
        // one passed in.
        text1_->setText(data::RsENTIDAD->value("ENTCODIGO").toString());
        text2_->setText(data::RsENTIDAD->value("ENTDESCRI").toString());
    } catch (const dao::Error &) {
        return false;
    }
    return true;
}

// An empty box is accepted without a message and just loses its name. Only a code that buscaBanco
// can't resolve brings up the warning.
bool AsistenteAbonoRecibos::muestraBanco(const QString &codigo)
{
    if (codigo.isEmpty()) {
        text2_->clear();
        return true;
    }
    if (buscaBanco(codigo))
        return true;
    ui::dialogos().MsgBox(QStringLiteral("El banco «%1» no existe.").arg(codigo), ui::vbOKOnly | ui::vbExclamation, Titulo);
    return false;
}

void AsistenteAbonoRecibos::CargaRecibosPendientes()
{
    // Everything tied to the old list is reset before the query. If RecibosPendientes fails, the
    // page is left with an empty grid, no receipts and no total, rather than rows from another set
    // of customers.
    vsgrid2_->setRows(1);
    recibos_.clear();
    total_ = 0;
    label10_->clear();
    QStringList clientes;
    for (int f = 1; f < vsgrid1_->Rows(); ++f)
        clientes << vsgrid1_->TextMatrix(f, 0).trimmed();
    std::vector<ReciboAbono> recibos;
    if (!RecibosPendientes(clientes, recibos))
        return;
    // Drawing is held while the rows go in and comes back after the loop. The early return above
    // happens before this point, so it can't leave the grid frozen.
    vsgrid2_->setRedraw(false);
    for (const ReciboAbono &r : recibos) {
        // With only the heading there, Rows() is 1 and the first receipt goes to row 1, the second
        // to row 2: always one more than its index in the vector.
        const int f = vsgrid2_->Rows();
        vsgrid2_->setRows(f + 1);
        const QString celdas[] = {r.factura, r.fechaFactura, r.numero, r.vencimiento, r.pendiente,
                                  r.remesa,  QString(),      r.cliente, r.cartera};
        for (int c = 0; c < 9; ++c)
            if (c != ColMarca)
                vsgrid2_->setTextMatrix(f, c, celdas[c]);
        vsgrid2_->setCellChecked(ui::CellRange(f, ColMarca, f, ColMarca), ui::FlexGrid::Unchecked);
        // The row's invoice series, which the finish finds the receipt by.
        vsgrid2_->setCellData(f, 0, r.serie);
    }
    // Assigned after the rows are filled. Until then recibos_ is empty, so sumaMarcado would
    // ignore any edit signal raised during the filling.
    recibos_ = recibos;
    vsgrid2_->setRedraw(true);
}

void AsistenteAbonoRecibos::sumaMarcado(int fila, int columna)
{
    // Lets through only the tick column and rows that have a receipt behind them; the heading, row
    // 0, would otherwise index recibos_ at -1.
    if (columna != ColMarca || fila < 1 || fila > int(recibos_.size()))
        return;
    const double importe = recibos_[size_t(fila - 1)].importe;
    // A running sum: ticking 100.00 and then 50.25 gives 150.25, and unticking the first leaves
    // 50.25. It holds as long as each call answers one real change of the tick.
    total_ += vsgrid2_->CellChecked(fila, ColMarca) == ui::FlexGrid::Checked ? importe : -importe;
    // Sums of doubles may not return exactly to zero: 0.1 + 0.2 - 0.2 - 0.1 leaves about
    // 0.00000000000000003. Below the threshold the label is blank instead of showing 0,00; a
    // negative total is blank too.
    label10_->setText(total_ > 0.004 ? ui::FormateaNumero(total_, MascaraTotal) : QString());
}

void AsistenteAbonoRecibos::finaliza()
{
    setCursor(Qt::BusyCursor);
    PeticionAbono p;
    // Bounded by both the grid and the vector, because the row number also picks the receipt. With
    // rows 1 and 3 ticked, recibos_[0] and recibos_[2] go into the request.
    for (int f = 1; f < vsgrid2_->Rows() && f <= int(recibos_.size()); ++f)
        if (vsgrid2_->CellChecked(f, ColMarca) == ui::FlexGrid::Checked)
            p.recibos.push_back(recibos_[size_t(f - 1)]);
    p.banco = ui::CodigoDe(text1_);
    p.fecha = dtfecha_->date();
    p.serie = serieDeLaBarra();
    p.eliminar = check1_->isChecked();
    const ResultadoAbono r = AbonaRecibos(p);
    // The normal cursor is restored before the result is looked at, so neither message box appears
    // under the busy one.
    unsetCursor();
    if (!r.abonado) {
        // Nothing was written: the user stays on the bank's page, or sees
        // the receipts as they are now when some changed meanwhile.
        ui::dialogos().MsgBox(QStringLiteral("No se ha abonado ningún recibo: ") + r.motivo,
                              ui::vbOKOnly | ui::vbExclamation, Titulo);
        // Page 3 makes MuestraPaso read the receipts again, dropping the ticks. Page 4 leaves
        // list, ticks and bank untouched, so the user can correct the bank or the date and finish
        // again.
        pasoActual_ = r.cambiados.isEmpty() ? 4 : 3;
        MuestraPaso();
        return;
    }
    if (ui::dialogos().MsgBox(QStringLiteral("Torvex finalizó el abono de recibos. Desea procesar más recibos"),
                              ui::vbYesNo, Titulo)
        == ui::vbYes) {
        Finaliza(false);
        // Back at the welcome page; the receipts just credited can't linger in the list, since it
        // is loaded afresh when page 3 is reached.
        pasoActual_ = 1;
        MuestraPaso();
        return;
    }
    close();
}

} // namespace torvex::tools
