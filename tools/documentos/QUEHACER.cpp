/*
 * Builds a modal dialog around an editable grid with six data columns and four tick columns. The
 * constructor reopens the variations database, has dibujareja set up headings, column types and
 * editors, and then connects the grid's signals. From there, each finished edit goes to decide,
 * which clears rival ticks on the same line, and mouse moves refresh the tooltip through
 * PistaColumna. The ticks stay in the grid, which Reja hands to the caller.
 */
#include "tools/documentos/QUEHACER.h"

#include "data/companias/VariacionDocumentos.h"
#include "data/maestros/Almacenes.h"
#include "exchange/comun/VentanaIntercambio.h"
#include "platform/dao/Error.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace torvex::tools {

QUEHACER::QUEHACER(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("QUEHACER"));
    setWindowTitle(QStringLiteral("¿Que Hacer ...?"));
    setModal(true);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    reja_ = new ui::FlexGrid(panel);
    reja_->setObjectName(QStringLiteral("QUEHAGO"));
    (new QVBoxLayout(panel))->addWidget(reja_);
    // The two steps have no action of their own: the opener gives them one.
    auto *atras = new QPushButton(QStringLiteral("<< Atrás"), this);
    // The buttons are kept in no field and have no accessor, so the object names are what
    // findChild can reach them by. Renaming one breaks such a search.
    atras->setObjectName(QStringLiteral("Command2"));
    auto *siguiente = new QPushButton(QStringLiteral("Siguiente >>"), this);
    siguiente->setObjectName(QStringLiteral("Command1"));
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(atras);
    botones->addWidget(siguiente);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(panel, 1);
    todo->addLayout(botones);
    exchange::CentraEnAreaDeTrabajo(this, 9600, 4800);

    // The order matters: what is open is closed before the creation step, and opening comes last
    // because it needs the file to be there.
    data::CierraBDVariacionDocumentos();
    data::CreaBDVariacionDocumentos();
    data::AbreBDVariacionDocumentos();
    dibujareja();

    connect(reja_, &ui::FlexGrid::AfterEdit, this, &QUEHACER::decide);
    // Without tracking, Qt reports mouse moves only while a button is held down, and the tooltip
    // would not follow the pointer.
    reja_->setMouseTracking(true);
    connect(reja_, &ui::FlexGrid::MouseMove, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &) {
        reja_->setToolTip(PistaColumna(reja_->MouseCol()));
    });
}

QString QUEHACER::PistaColumna(int columna)
{
    switch (columna) {
    case Eliminar:
        return QStringLiteral("Eliminar Artículo");
    case Modificar:
        return QStringLiteral("Modificar Unidades");
    case Pedido:
        return QStringLiteral("Hacer Pedido a Proveedor");
    case Sustituir:
        return QStringLiteral("Sustituir por Otro Artículo");
    // The empty text also clears the tooltip left by a decision column when the pointer moves on
    // to a data column.
    default:
        return {};
    }
}

void QUEHACER::dibujareja()
{
    // The grid is only ever enlarged, so a second call keeps rows already filled in. Row 0 has to
    // exist before it is fixed as the heading.
    if (reja_->Cols() < 10)
        reja_->setCols(10);
    if (reja_->Rows() < 1)
        reja_->setRows(1);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    const char *cabeceras[] = {"Cod. Artículo", "Artículo", "Almacén", "Proveedor", "Disp.", "Solic."};
    for (int c = 0; c < 6; ++c)
        reja_->setTextMatrix(0, c, QString::fromUtf8(cabeceras[c]));
    for (int c = 6; c < 10; ++c)
        reja_->setTextMatrix(0, c, QString());
    // Written after the loop that blanks headings 6 to 9; placed before it, this text would be
    // wiped.
    reja_->setTextMatrix(0, Sustituir, QStringLiteral("Linea"));
    const QStyle::StandardPixmap dibujos[] = {QStyle::SP_TrashIcon, QStyle::SP_ArrowUp, QStyle::SP_FileDialogNewFolder,
                                              QStyle::SP_BrowserReload};
    for (int c = 6; c < 10; ++c) {
        // The index c - 6 pairs the pictures with the columns in the order of Columna: bin for 6,
        // arrow for 7, folder for 8, reload for 9. A change to the enum needs the same change in
        // dibujos and in the bounds of these loops.
        reja_->setCellPicture(ui::CellRange(0, c), style()->standardIcon(dibujos[c - 6]).pixmap(16, 16));
        // The boolean type gives the cells the checked state that decide reads.
        reja_->setColDataType(c, ui::FlexGrid::TypeBoolean);
        reja_->setColWidth(c, 400);
        reja_->setColAlignment(c, Qt::AlignCenter);
    }
    reja_->setColWidth(4, 700);
    reja_->setColWidth(5, 700);
    reja_->setColWidth(3, 1300);
    reja_->setColWidth(1, 2500);
    reja_->setColComboList(3, QStringLiteral("..."));
    QStringList almacenes;
    if (data::RsALMACEN) {
        try {
            // This walks the shared warehouse recordset and leaves it past its last row. An error
            // on the way keeps the warehouses gathered until then.
            for (data::RsALMACEN->MoveFirst(); !data::RsALMACEN->eof(); data::RsALMACEN->MoveNext())
                almacenes << data::RsALMACEN->value(QStringLiteral("ALMCODIGO")).toString() + QLatin1Char('\t')
                                 + data::RsALMACEN->value(QStringLiteral("ALMDESCRI")).toString();
        } catch (const dao::Error &) {
        }
    }
    // Entries are split by "|" and each holds code, tab and description, so codes 1 and 2 give two
    // entries, each starting with its code.
    reja_->setColComboList(2, almacenes.join(QLatin1Char('|')));
    // What each column takes where it is typed: the article's, the
    // warehouse's and the supplier's codes, the description, and the units
    // at hand and asked for.
    reja_->setColCodigo(0, ui::Codigo(QStringLiteral("artículo"), 10));
    reja_->setColTexto(1);
    // The warehouses' list is chosen from; without one, the code is typed.
    if (almacenes.isEmpty())
        reja_->setColCodigo(2, ui::Codigo(QStringLiteral("almacén"), 4));
    reja_->setColCodigo(3, ui::Codigo(QStringLiteral("proveedor"), 10));
    reja_->setColCifra(4, ui::Cantidad(ui::DecimalesMaximos, true));
    reja_->setColCifra(5, ui::Cantidad(ui::DecimalesMaximos));
    reja_->setEditable(true);
}

// Unticking returns at once, so a line may end with no decision at all. Ticking column 8 where 6
// was set clears 6, 7 and 9. Should clearing a cell signal an edit in turn, the test for Checked
// ends that call straight away.
void QUEHACER::decide(int fila, int columna)
{
    // One decision per line: ticking one clears the other three.
    if (columna < Eliminar || columna > Sustituir || reja_->CellChecked(fila, columna) != ui::FlexGrid::Checked)
        return;
    for (int c = Eliminar; c <= Sustituir; ++c)
        if (c != columna)
            reja_->setCellChecked(ui::CellRange(fila, c), ui::FlexGrid::Unchecked);
}

} // namespace torvex::tools
