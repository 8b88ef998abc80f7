/*
 * Builds the about box: the memory lines in a list, the system summary in a two-column grid, and
 * two buttons in the title panel. All the figures are read once, in the constructor, so they show
 * the moment the box was opened and don't refresh while it stays open. RellenaInformacionSistema
 * needs the grid already sized, and StartSysInfo runs later, on a click of the information button.
 */
#include "tools/sistema/ACERCA.h"

#include "data/AjustesInstalacion.h"
#include "exchange/comun/VentanaIntercambio.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "tools/sistema/InformacionSistema.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::tools {

ACERCA::ACERCA(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("ACERCA"));
    setWindowTitle(QString());
    setModal(true);

    QFrame *panelsup = exchange::PanelTitulo(this, QStringLiteral("   Acerca de TorVex"));
    panelsup->setObjectName(QStringLiteral("panelsup"));
    auto *Picture1 = new QToolButton(panelsup);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setToolTip(QStringLiteral("Haga click para más información"));
    Picture1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Picture1->setAutoRaise(true);
    connect(Picture1, &QToolButton::clicked, this, &ACERCA::StartSysInfo);
    auto *Picture8 = new QToolButton(panelsup);
    Picture8->setObjectName(QStringLiteral("Picture8"));
    Picture8->setToolTip(QStringLiteral("Haga click aquí para salir"));
    Picture8->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Picture8->setAutoRaise(true);
    connect(Picture8, &QToolButton::clicked, this, &QDialog::close);
    // The buttons join the layout that the title panel already has, after whatever it holds.
    panelsup->layout()->addWidget(Picture1);
    panelsup->layout()->addWidget(Picture8);

    auto *List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The palette is a copy, so the grey background reaches this list alone and its other colours
    // stay as they were.
    QPalette gris = List1->palette();
    gris.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    List1->setPalette(gris);
    // A fixed-width font keeps the figures in one column, because LineasMemoria pads each label
    // with spaces to 28 characters.
    List1->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    List1->addItems(LineasMemoria(MemoriaDelSistema()));
    // Room for exactly the seven lines of LineasMemoria, plus the frame above and below and 4
    // pixels to spare. With a row of 15 pixels and a frame of 1 that is 105 + 2 + 4 = 111. It must
    // follow addItems and setFont: an empty list has no row to measure, and the font sets the row
    // height. A change in the number of lines must be made here too.
    List1->setFixedHeight(List1->sizeHintForRow(0) * 7 + 2 * List1->frameWidth() + 4);

    auto *SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    Grid1_ = new ui::FlexGrid(SSPanel1);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->setCols(2);
    // One row for each pair of ResumenSistema; the filling doesn't add rows, so both counts must
    // change together.
    Grid1_->setRows(14);
    // With no heading row the first pair goes in row 0.
    Grid1_->setFixedRows(0);
    Grid1_->setFixedCols(0);
    // The labels want more room in this system's fonts than the designed 950 twips.
    Grid1_->setColWidth(0, 1400);
    Grid1_->setColWidth(1, 4600);
    Grid1_->setEditable(false);
    (new QVBoxLayout(SSPanel1))->addWidget(Grid1_);

    auto *Label3 = new QLabel(QStringLiteral("KESTRELON Software"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(QFont(Label3->font().family(), 11, QFont::Bold));
    auto *Label5 = new QLabel(QStringLiteral("Soporte técnico: 900 000 000 · www.kestrelon.es"), this);
    Label5->setObjectName(QStringLiteral("Label5"));

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(panelsup);
    todo->addWidget(List1);
    todo->addWidget(SSPanel1, 1);
    todo->addWidget(Label3);
    todo->addWidget(Label5);
    exchange::CentraEnAreaDeTrabajo(this, 7200, 7800);
    RellenaInformacionSistema();
}

// Pairs go to the rows in the order ResumenSistema returns them, label on the left and value on
// the right.
void ACERCA::RellenaInformacionSistema()
{
    int fila = 0;
    for (const auto &[etiqueta, valor] : ResumenSistema()) {
        Grid1_->setTextMatrix(fila, 0, etiqueta);
        Grid1_->setTextMatrix(fila, 1, valor);
        ++fila;
    }
    // Leaves the current cell and the scroll position at the top, so the summary is shown from its
    // first row.
    Grid1_->setRow(0);
    Grid1_->setCol(0);
    Grid1_->setTopRow(0);
}

// The tool is named by an installation setting. A blank setting is never launched, and it ends in
// the same message as a launch that doesn't report success.
void ACERCA::StartSysInfo()
{
    const QString programa = data::AjusteInstalacion(QStringLiteral("ProgramaInformacionSistema"), QString()).trimmed();
    if (!programa.isEmpty()
        && devices::lanzador().EjecutaPrograma(programa).estado == devices::ResultadoLanzamiento::Estado::Hecho)
        return;
    ui::dialogos().MsgBox(QStringLiteral("La información del sistema no está disponible en este momento."),
                          ui::vbOKOnly, QStringLiteral("TorVex"));
}

} // namespace torvex::tools
