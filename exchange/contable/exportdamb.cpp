/*
 * Shows the pending accounting lines in four tabs and exports the ticked ones to a text file.
 * rellena() reads a tab's lines into lineas_ and draws them in the same order, so grid row n
 * stands for element n - 1. ExportaFichero() relies on that match to turn ticks back into stored
 * lines, hands them to ExportaLineasContables(), which writes the file and removes the rows, and
 * then reloads the tab. Changing tab also reloads, so ticks do not survive it.
 */
#include "exchange/contable/exportdamb.h"

#include "exchange/comun/VentanaIntercambio.h"
#include "platform/archive/DestinoEscritura.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::exchange {

namespace {

const QString Titulo = QStringLiteral("Exportación de contabilidad");
constexpr int AnchoVentana = 9975, AltoVentana = 6390;

// What sets one tab apart from the others; conLinea tells whether its grid has the line number
// column "L".
struct Pestana {
    FicheroContable fichero;
    const char *caption;
    const char *reja;
    const char *cabeceraTexto;
    int restoTexto; // twips the text column leaves to the others
    bool conLinea;
};
// The order must match the values of FicheroContable: tabs are added in this order, and actual()
// casts the tab index straight to the enum.
constexpr Pestana Pestanas[] = {
    {FicheroContable::Diario, "Diario", "vsFlexGrid1", "Diario", 2300, true},
    {FicheroContable::Plan, "Plan Contable", "vsFlexGrid2", "Plan", 600, false},
    {FicheroContable::Remesas, "Remesas", "vsFlexGrid3", "Diario", 2300, true},
    {FicheroContable::Iva, "Iva", "vsFlexGrid4", "IVA", 2700, false},
};

// The tick is the last column, so this also fixes the column count. Journal and remittances hold
// text, document, line and series before it (4), VAT has no line (3), and the chart has the text
// alone (1).
int columnaMarca(FicheroContable f)
{
    switch (f) {
    case FicheroContable::Plan:
        return 1;
    case FicheroContable::Iva:
        return 3;
    default:
        return 4;
    }
}

QString numero(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
}


} // namespace

exportdamb::exportdamb(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("exportdamb"));
    setWindowTitle(QString());
    setModal(true);

    auto *label57 = new QLabel(QStringLiteral("Ruta destino"), this);
    label57->setObjectName(QStringLiteral("Label57"));
    text51_ = new QLineEdit(this);
    text51_->setObjectName(QStringLiteral("Text51"));
    ui::LeeTexto(text51_);
    auto *picture3 = new QToolButton(this);
    picture3->setObjectName(QStringLiteral("Picture3"));
    picture3->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(picture3, &QToolButton::clicked, this, &exportdamb::Picture3_Click);
    auto *filaDestino = new QHBoxLayout;
    filaDestino->addWidget(label57);
    filaDestino->addWidget(text51_, 1);
    filaDestino->addWidget(picture3);

    ssTab1_ = new QTabWidget(this);
    ssTab1_->setObjectName(QStringLiteral("SSTab1"));
    const int anchoReja = AnchoVentana - 2200;
    for (const Pestana &p : Pestanas) {
        auto *g = new ui::FlexGrid(ssTab1_);
        g->setObjectName(QString::fromLatin1(p.reja));
        const int marca = columnaMarca(p.fichero);
        g->setCols(marca + 1);
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setTextMatrix(0, 0, QString::fromLatin1(p.cabeceraTexto));
        // For the journal this is 9975 - 2200 - 2300 = 5475 twips.
        g->setColWidth(0, anchoReja - p.restoTexto);
        if (p.fichero != FicheroContable::Plan) {
            g->setTextMatrix(0, 1, QStringLiteral("Documento"));
            g->setColWidth(1, 800);
            if (p.conLinea) {
                g->setTextMatrix(0, 2, QStringLiteral("L"));
                g->setColWidth(2, 400);
            }
            // The series sits just before the tick: column 3 with a line number, column 2 in the
            // VAT tab.
            g->setTextMatrix(0, marca - 1, QStringLiteral("C"));
            g->setColWidth(marca - 1, 400);
        } else {
            g->setColWidth(marca, 100);
        }
        g->setTextMatrix(0, marca, QStringLiteral("S"));
        // Only the tick is edited: the line written is the stored one, and the
        // rows removed are those shown.
        for (int c = 0; c < marca; ++c)
            g->setColEditable(c, false);
        // The tick is clicked, never typed.
        g->setColDataType(marca, ui::FlexGrid::TypeBoolean);
        rejas_[static_cast<size_t>(p.fichero)] = g;
        ssTab1_->addTab(g, QString::fromLatin1(p.caption));
    }
    // Connected only after the tabs are in, because adding the first one already emits
    // currentChanged and would start a load halfway through construction.
    connect(ssTab1_, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    barra_ = BarraComandos(this, QStringLiteral("Importacion"), QStringLiteral("Importación"),
                           {{"EMPEZAR", "&Comenzar"}, {"TODO", "&Todos"}, {"AYUDA", "Ayuda"}, {"SALIR", "&Salir"}});
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });
    QFrame *bajo = PanelTitulo(this, QStringLiteral("  Exportación de contabilidad"));

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(bajo);
    izquierda->addLayout(filaDestino);
    izquierda->addWidget(ssTab1_, 1);
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addWidget(barra_);
    CentraEnAreaDeTrabajo(this, AnchoVentana, AltoVentana);
    // The first tab is current from the start and sends no signal, so it is loaded by hand.
    rellena(FicheroContable::Diario);
}

FicheroContable exportdamb::actual() const
{
    // currentIndex() is -1 when no tab is current; that counts as the first one.
    return static_cast<FicheroContable>(std::max(0, ssTab1_->currentIndex()));
}

ui::FlexGrid *exportdamb::reja(FicheroContable f) const
{
    return rejas_[static_cast<size_t>(f)];
}

void exportdamb::Comando(const QString &clave)
{
    if (clave == QLatin1String("EMPEZAR")) {
        // No busy cursor here, since the export may stop to ask; it sets its own around the
        // writing.
        ExportaFichero();
    } else if (clave == QLatin1String("TODO")) {
        MarcaTodos();
    } else if (clave == QLatin1String("AYUDA")) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\EXPORTARexterno.htm"));
        QApplication::restoreOverrideCursor();
    } else if (clave == QLatin1String("SALIR")) {
        close();
    }
}

void exportdamb::SSTab1_Click()
{
    // A path chosen for one tab must not receive the lines of another. With the box empty, the
    // destination falls back to the new tab's own file name in the company folder.
    text51_->clear();
    rellena(actual());
}

// Replaces the tab's lines and its grid rows together; changing one without the other would make
// ExportaFichero() pick the wrong lines.
void exportdamb::rellena(FicheroContable f)
{
    ui::FlexGrid *g = reja(f);
    auto &lineas = lineas_[static_cast<size_t>(f)];
    // Every series: the outside books take the whole of the company's postings.
    lineas = LineasPendientes(f);
    const int marca = columnaMarca(f);
    g->setRedraw(false);
    // Drops the rows of the previous load, so no old text or tick stays behind.
    g->setRows(1);
    g->setRows(static_cast<int>(lineas.size()) + 1);
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        const LineaPendiente &l = lineas[i];
        g->setTextMatrix(fila, 0, l.texto);
        if (f != FicheroContable::Plan) {
            g->setTextMatrix(fila, 1, numero(l.documento));
            // Only the grids with the tick in column 4 have a line column; in the VAT grid column
            // 2 is the series.
            if (marca == 4)
                g->setTextMatrix(fila, 2, numero(l.linea));
            g->setTextMatrix(fila, marca - 1, l.canal);
        }
        g->setCellChecked(ui::CellRange(fila, marca), ui::FlexGrid::Unchecked);
    }
    g->setEditable(true);
    if (f != FicheroContable::Plan) {
        // Lines come ordered by document, so equal numbers in column 1 lie next to each other, as
        // merging needs.
        g->setMergeCells(ui::FlexGrid::MergeFree);
        g->setMergeCol(1, true);
    }
    g->setRedraw(true);
}

void exportdamb::MarcaTodos()
{
    const FicheroContable f = actual();
    // This flips rather than ticks: rows already ticked lose their tick, and a second run brings
    // the first state back.
    InvierteMarcas(reja(f), columnaMarca(f));
}

void exportdamb::Picture3_Click()
{
    // Opens on the company folder and suggests the current tab's file name.
    const QString ruta = ui::dialogos().GuardaFichero(QStringLiteral("Todos los archivos (*)"),
                                                      QStringLiteral("Seleccion de ruta destino"), sesion().CarpetaEmpresa,
                                                      NombreFicheroContable(actual()));
    // A cancelled dialog keeps what the box held.
    if (!ruta.isEmpty())
        text51_->setText(ruta);
}

// The checks run from silent to asking: nothing ticked, a forbidden destination, then a file to
// replace. Each of these exits leaves file, store and ticks as they were.
void exportdamb::ExportaFichero()
{
    const FicheroContable f = actual();
    ui::FlexGrid *g = reja(f);
    const auto &lineas = lineas_[static_cast<size_t>(f)];
    const int marca = columnaMarca(f);
    std::vector<LineaPendiente> marcadas;
    // Row 0 is the heading, so row 3 is lineas[2]; the second bound keeps the index inside the
    // vector.
    for (int fila = 1; fila < g->Rows() && fila <= static_cast<int>(lineas.size()); ++fila)
        if (g->CellChecked(fila, marca) == ui::FlexGrid::Checked)
            marcadas.push_back(lineas[static_cast<size_t>(fila - 1)]);
    // Nothing ticked: the file the package has not collected yet stays.
    if (marcadas.empty())
        return;

    const QString destino = DestinoFicheroContable(f, text51_->text(), sesion().CarpetaEmpresa);
    // Rows without text write no record: ticked alone, they only leave the
    // store, and no file is asked about.
    const bool escribe = std::any_of(marcadas.begin(), marcadas.end(),
                                     [](const LineaPendiente &l) { return !l.texto.trimmed().isEmpty(); });
    // A place no file of the export may go to is said before asking to replace what is there.
    if (const QString no = archive::MotivoDestinoProhibido(destino, {}); escribe && !no.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido escribir el fichero %1: %2").arg(destino, no),
                              ui::vbOKOnly | ui::vbExclamation, Titulo);
        return;
    }
    // No is the default button, and any answer but Yes stops here.
    if (escribe && QFileInfo::exists(destino)
        && ui::dialogos().MsgBox(QStringLiteral("El fichero %1 ya existe. ¿Desea sustituirlo?").arg(destino),
                                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, Titulo)
               != ui::vbYes)
        return;

    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString error = ExportaLineasContables(f, marcadas, destino);
    // Restored before the message below, so that box does not appear under a busy cursor.
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        ui::dialogos().MsgBox(error, ui::vbOKOnly | ui::vbExclamation, Titulo);
    // Runs after an error too: the file may be written while its rows stayed in the store, and
    // reading again shows what is still pending. After a success the exported rows are gone from
    // the list.
    rellena(f);
}

} // namespace torvex::exchange
