/*
 * Builds a modal dialog that lists columns of a document's lines grid with a check mark each, and
 * keeps those marks per group of document kinds in a table. The constructor fills the rows,
 * connects the signals and only then selects the group, and that selection triggers the first
 * read. Reading and saving both go through recorreFilas, which finds the stored row for each grid
 * row and hands it to a callback. Toolbar clicks arrive at alPulsar; marks changed in the grid
 * reach the table only through the save command.
 */
#include "documents/ventana/CONFIGURADOR.h"

#include "documents/motor/FuentesDocumento.h"
#include "documents/ventana/BarraEstado.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace torvex::documents {

using ui::FlexGrid;

namespace {

const QColor kGris(0xE0, 0xE0, 0xE0);
// These texts are both the entries of the group list and the key stored in CONFDOCUMENTO, so
// changing one leaves its saved rows unfound. GrupoDe refers to them by position.
const QStringList kGrupos = {QStringLiteral("Presupuestos"), QStringLiteral("Pedidos"), QStringLiteral("Albaranes"),
                             QStringLiteral("Facturas")};

int px(int twips, Qt::Orientation o = Qt::Horizontal)
{
    return ui::TwipsAPixeles(twips, o);
}

} // namespace

const QList<int> &CONFIGURADOR::ColumnasListadas()
{
    // Position matters as well as value: entry i fills grid row i + 1, and the fixed and default
    // marks are chosen by row. Row 10 is column 9 and row 12 is column 19; an entry inserted near
    // the front would shift which columns are fixed.
    static const QList<int> columnas = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 23, 24, 25, 27, 28, 30, 31, 32, 34, 36, 37};
    return columnas;
}

QString CONFIGURADOR::GrupoDe(const QString &tipoDocumento)
{
    if (tipoDocumento == QLatin1String("PRES"))
        return kGrupos[0];
    if (tipoDocumento == QLatin1String("PEDI") || tipoDocumento == QLatin1String("CPED"))
        return kGrupos[1];
    if (tipoDocumento == QLatin1String("ALBA") || tipoDocumento == QLatin1String("CALB"))
        return kGrupos[2];
    if (tipoDocumento == QLatin1String("FACT") || tipoDocumento == QLatin1String("DEVO") ||
        tipoDocumento == QLatin1String("CFAC"))
        return kGrupos[3];
    // An empty group matches no list entry, so the window opens with no group selected and reads
    // nothing.
    return QString();
}

CONFIGURADOR::Disposicion CONFIGURADOR::DisposicionPrincipal()
{
    // Fields not set here keep their defaults: the group list goes on its own band, and the
    // restore and save tools get no tooltip.
    Disposicion d;
    d.nombre = QStringLiteral("CONFIGURADOR");
    d.titulo = QStringLiteral("Configuración de documentos");
    d.rotulo = QStringLiteral("El documento facturá mostrará las siguientes columnas en el apartado de "
                              "detalle. Las columnas sombreadas en gris son fijas y no se podrán ocultar:");
    d.ancho = 4215;
    d.alto = 5565;
    d.anchoNombre = 4005 - 650 - 100;
    d.anchoActivo = 650;
    d.barra = QStringLiteral("botones");
    d.banda = QStringLiteral("Botones");
    d.restaurar = QStringLiteral("RESTAURAR");
    d.grabar = QStringLiteral("GRABAR");
    d.documento = QStringLiteral("DOCUMENTO");
    d.salir = QStringLiteral("SALIR");
    d.captionRestaurar = QStringLiteral("Restaurar Configuración Predeterminada");
    d.captionGrabar = QStringLiteral("Grabar Configuración");
    d.captionSalir = QStringLiteral("Salir");
    d.ayudaDocumento = QStringLiteral("Selección de Configuración");
    d.columnas = ColumnasListadas();
    return d;
}

CONFIGURADOR::CONFIGURADOR(const FlexGrid &cuerpo, const QString &tipoDocumento, QWidget *padre)
    : CONFIGURADOR(DisposicionPrincipal(), cuerpo, tipoDocumento, padre)
{
}

CONFIGURADOR::CONFIGURADOR(const Disposicion &d, const FlexGrid &cuerpo, const QString &tipoDocumento,
                           QWidget *padre)
    : QDialog(padre), d_(d)
{
    setObjectName(d.nombre);
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button, so
    // the exit tool and Escape are the ways out that the window offers.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(px(d.ancho), px(d.alto, Qt::Vertical));
    move(px(150), px(250, Qt::Vertical));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 8);
    SSPanel1 = new QLabel(d.titulo, this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    SSPanel1->setAlignment(Qt::AlignCenter);
    raiz->addWidget(SSPanel1);

    auto *SSPanel2 = new QWidget(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    auto *herramientas = new QVBoxLayout(SSPanel2);
    herramientas->setContentsMargins(0, 0, 0, 0);
    botones = new ui::CommandBar(this, d.barra);
    ui::CommandBarBand *banda = botones->AddBand(d.banda, ui::CommandBarBand::Tipo::Toolbar);
    // Adds to the main band in every layout; only the group list can go to another one.
    const auto herramienta = [&](const QString &nombre, const QString &caption, const QString &ayuda) {
        ui::CommandBarTool *t = banda->Add(nombre, caption);
        if (!ayuda.isEmpty())
            t->setToolTipText(ayuda);
    };
    herramienta(d.restaurar, d.captionRestaurar, d.ayudaRestaurar);
    herramienta(d.grabar, d.captionGrabar, d.ayudaGrabar);
    ui::CommandBarBand *combo =
        d.grupoEnSuBanda ? botones->AddBand(QStringLiteral("Combo"), ui::CommandBarBand::Tipo::Toolbar) : banda;
    ui::CommandBarTool *selector = combo->AddCombo(d.documento);
    if (!d.ayudaDocumento.isEmpty())
        selector->setToolTipText(d.ayudaDocumento);
    DOCUMENTO = selector->combo();
    DOCUMENTO->setObjectName(d.documento);
    for (const QString &g : kGrupos)
        selector->AddItem(g);
    // A QComboBox selects its first entry when it is filled. Clearing that here, before the signal
    // is connected, makes the later choice of index 0 a real change; otherwise \"Presupuestos\"
    // would be selected without its marks being read.
    DOCUMENTO->setCurrentIndex(-1);
    // With a shared band the exit tool is added after the group list, so it follows the list on
    // the toolbar.
    if (!d.grupoEnSuBanda)
        herramienta(d.salir, d.captionSalir, QString());
    herramientas->addWidget(banda->widget());
    if (d.grupoEnSuBanda) {
        herramienta(d.salir, d.captionSalir, QString());
        herramientas->addWidget(combo->widget());
    }
    raiz->addWidget(SSPanel2);

    auto *Label1 = new QLabel(d.rotulo, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    raiz->addWidget(Label1);

    COLUMNAS = new FlexGrid(this);
    COLUMNAS->setObjectName(QStringLiteral("COLUMNAS"));
    COLUMNAS->setCols(3);
    COLUMNAS->setRows(1 + int(d.columnas.size()));
    COLUMNAS->setFixedRows(1);
    COLUMNAS->setFixedCols(0);
    // Hidden column 2 carries the lines-grid column number as text; the store's key is taken from
    // the layout through columnaDeFila.
    COLUMNAS->setColHidden(2, true);
    COLUMNAS->setTextMatrix(0, 0, QStringLiteral("Columna"));
    COLUMNAS->setTextMatrix(0, 1, QStringLiteral("Activo"));
    COLUMNAS->setFixedAlignment(0, Qt::AlignCenter);
    COLUMNAS->setFixedAlignment(1, Qt::AlignCenter);
    // Grid column widths are passed in twips as the layout gives them, unlike the window's size,
    // which px converts first.
    COLUMNAS->setColWidth(1, d.anchoActivo);
    COLUMNAS->setColDataType(1, FlexGrid::TypeBoolean);
    COLUMNAS->setColWidth(0, d.anchoNombre);
    COLUMNAS->setEditable(true);
    // Only the marks are the user's: the names and the lines-grid columns
    // they stand for are the window's.
    COLUMNAS->setColEditable(0, false);
    COLUMNAS->setColEditable(2, false);
    for (int i = 0; i < int(d.columnas.size()); ++i) {
        const int columna = d.columnas[i];
        const int fila = i + 1;
        // Names come from the header row of the document's grid, except for columns 1 and 3, which
        // get their own text.
        QString nombre = cuerpo.TextMatrix(0, columna);
        if (columna == 1)
            nombre = QStringLiteral("Selección Artículo");
        else if (columna == 3)
            nombre = QStringLiteral("Descripción detallada");
        COLUMNAS->setTextMatrix(fila, 0, nombre);
        COLUMNAS->setTextMatrix(fila, 2, QString::number(columna));
        COLUMNAS->setCellChecked(ui::CellRange(fila, 1), FlexGrid::Unchecked);
        // Fixed rows are 1 to 6 and 10, which in the main layout are lines-grid columns 0 to 5 and
        // 9. The shading is more than looks: fija recognises a fixed row by it.
        if (fila <= 6 || fila == 10) {
            COLUMNAS->setCellChecked(ui::CellRange(fila, 1), FlexGrid::Checked);
            COLUMNAS->setCellBackColor(ui::CellRange(fila, 0, fila, 2), kGris);
        }
    }
    raiz->addWidget(COLUMNAS, 1);
    COLUMNAS->Select(1, 1);

    // Shaded rows cannot be changed; a change that gets through is undone.
    connect(COLUMNAS, &FlexGrid::EnterCell, this, [this] {
        // The editable flag belongs to the whole grid, so it is set again each time the cursor
        // enters a cell.
        COLUMNAS->setEditable(!fija(COLUMNAS->Row()));
    });
    connect(COLUMNAS, &FlexGrid::AfterEdit, this, [this](int fila, int) {
        if (fija(fila))
            COLUMNAS->setCellChecked(ui::CellRange(fila, 1), FlexGrid::Checked);
    });
    connect(botones, &ui::CommandBar::ToolClick, this, &CONFIGURADOR::alPulsar);
    connect(DOCUMENTO, &QComboBox::currentIndexChanged, this, [this] { LEERCONFIGURACION(); });

    const QString grupo = GrupoDe(tipoDocumento);
    // Choosing the kind's group reads its stored marks.
    DOCUMENTO->setCurrentIndex(int(kGrupos.indexOf(grupo)));
}

int CONFIGURADOR::columnaDeFila(int fila) const
{
    // Row 0 is the header, hence the shift by one; a row outside the list gives -1.
    return fila >= 1 && fila <= int(d_.columnas.size()) ? d_.columnas[fila - 1] : -1;
}

bool CONFIGURADOR::fija(int fila) const
{
    // Any valid background colour in column 0 makes a row fixed, so colouring a row for another
    // purpose would lock it.
    return fila >= 1 && COLUMNAS->CellBackColor(fila, 0).isValid();
}

void CONFIGURADOR::RESTAURARPREDE()
{
    for (int fila = 1; fila < COLUMNAS->Rows(); ++fila) {
        // Rows 7 and 8 are also on by default, though the user may turn them off: in the main
        // layout columns 0 to 7 and 9 end up checked.
        const bool visible = fila <= 8 || fila == 10;
        COLUMNAS->setCellChecked(ui::CellRange(fila, 1), visible ? FlexGrid::Checked : FlexGrid::Unchecked);
    }
}

void CONFIGURADOR::recorreFilas(const std::function<void(dao::Recordset &, const QString &, int, bool)> &paso)
{
    dao::Recordset *t = Tabla(fuentesDocumento().CONFIGURADOC);
    if (!t)
        return;
    const QString grupo = DOCUMENTO->currentText().trimmed();
    // Rows under no group would be read by no window.
    if (grupo.isEmpty())
        return;
    for (int fila = 1; fila < COLUMNAS->Rows(); ++fila) {
        // The try is inside the loop so that one failing row does not stop the rest.
        try {
            t->setIndex(QStringLiteral("CONFIGURADOCINDICE"));
            // Looks for the exact pair of group and column number; row 12 of the main layout under
            // \"Facturas\" seeks (\"Facturas\", 19). The callback relies on the table standing on
            // that row when the match is found.
            t->Seek(QStringLiteral("="), {grupo, double(columnaDeFila(fila))});
            paso(*t, grupo, fila, !t->noMatch());
        } catch (const std::exception &) {
            // A failure between Edit or AddNew and Update leaves a pending edit; it is dropped
            // before the next row is sought.
            if (t->editMode() != dao::EditMode::None)
                t->CancelUpdate();
        }
    }
}

void CONFIGURADOR::GUARDARCONFIGURACION()
{
    recorreFilas([this](dao::Recordset &t, const QString &grupo, int fila, bool existe) {
        // Editing the row already found keeps a second save from adding another one for the same
        // group and column. Fixed rows are written too.
        if (existe)
            t.Edit();
        else
            t.AddNew();
        t.setValue(QStringLiteral("CONFDOCUMENTO"), grupo);
        t.setValue(QStringLiteral("CONFCOLUMNA"), double(columnaDeFila(fila)));
        t.setValue(QStringLiteral("CONFVALOR"), COLUMNAS->CellChecked(fila, 1) == FlexGrid::Checked ? 1.0 : 0.0);
        t.Update();
    });
}

void CONFIGURADOR::LEERCONFIGURACION()
{
    // A column without a row keeps its mark.
    recorreFilas([this](dao::Recordset &t, const QString &, int fila, bool existe) {
        if (existe) {
            // Only a stored 1 checks the row; another value unchecks it.
            const bool visible = t.value(QStringLiteral("CONFVALOR")).toDouble() == 1;
            COLUMNAS->setCellChecked(ui::CellRange(fila, 1), visible ? FlexGrid::Checked : FlexGrid::Unchecked);
        }
    });
}

void CONFIGURADOR::alPulsar(const QString &clave)
{
    if (clave == d_.grabar) {
        GUARDARCONFIGURACION();
    } else if (clave == d_.salir) {
        // Set before accept() so that code run by the closing already sees the right answer in
        // SalioConBoton. Marks not saved by then are not written.
        salir_ = true;
        accept();
    } else if (clave == d_.restaurar) {
        RESTAURARPREDE();
    }
}

void CONFIGURADOR::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        salir_ = false;
        reject();
        // Returns so that QDialog does not handle the same Escape again.
        return;
    }
    QDialog::keyPressEvent(evento);
}

void CONFIGURADOR::showEvent(QShowEvent *evento)
{
    // Only the main program shows the window's caption in its status bar.
    if (QFileInfo(QApplication::applicationFilePath()).baseName().toUpper() == QLatin1String("TORVEX"))
        EscribeMensajeEstado(SSPanel1->text());
    QDialog::showEvent(evento);
}

} // namespace torvex::documents
