/*
 * Lets the user tick companies in a grid and compacts the database folder of each ticked one. The
 * constructor builds the window and copies the companies from the shared recordset into the grid;
 * from then on the work reads only the grid, so it can run once the databases are closed. The side
 * bar sends its keys to Comando, which for EMPEZAR closes the databases, runs REPARACOMPACTA,
 * reports through avisaFallos and ends the program, in that order. The outcome of all the
 * companies gathers in resultado_, which avisaFallos and Resultado read.
 */
#include "tools/reparacion/REPARABASE.h"

#include "data/CierraBases.h"
#include "data/companias/Empresas.h"
#include "exchange/comun/VentanaIntercambio.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/ColoresControles.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/FinPrograma.h"
#include "session/usuarios/TempPension.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::tools {

namespace {
const QString Titulo = QStringLiteral("TorVex.- Reparación y Compactación de Bases de Datos");
}

// The window caption is left empty because the title stands in the panel at the top. The grid must
// exist before llenaEmpresas runs, which is why that call comes last.
REPARABASE::REPARABASE(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("REPARABASE"));
    setWindowTitle(QString());
    setModal(true);

    reja_ = new ui::FlexGrid(this);
    reja_->setObjectName(QStringLiteral("vsFlexGrid1"));
    reja_->setCols(3);
    reja_->setRows(1);
    // Row 0 is the fixed heading, so company rows start at 1; both llenaEmpresas and
    // REPARACOMPACTA count on that.
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    const char *cabeceras[] = {"Código", "Empresa", "Sel."};
    const int anchos[] = {900, 2800, 100};
    for (int c = 0; c < 3; ++c) {
        reja_->setTextMatrix(0, c, QString::fromUtf8(cabeceras[c]));
        reja_->setColWidth(c, anchos[c]);
        // Only the tick column can be edited. The code column must stay as loaded, since
        // REPARACOMPACTA builds the folder name from it.
        reja_->setColEditable(c, c == 2);
    }
    // The ticks must be seen whatever the designed width.
    reja_->setColWidth(2, 500);
    reja_->setColDataType(2, ui::FlexGrid::TypeBoolean);
    reja_->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    reja_->setEditable(true);

    progreso_ = new QProgressBar(this);
    progreso_->setObjectName(QStringLiteral("ProgressBar1"));
    progreso_->setRange(0, 100);
    progreso_->setVisible(false);

    barra_ = exchange::BarraComandos(this, QStringLiteral("Reparacion"), QStringLiteral("Reparacion"),
                                     {{"EMPEZAR", "&Empezar"}, {"AYUDA", "Ayuda"}, {"SALIR", "&Salir"}});
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });

    auto *columna = new QVBoxLayout;
    columna->addWidget(reja_, 1);
    columna->addWidget(progreso_);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(barra_);
    cuerpo->addLayout(columna, 1);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(exchange::PanelTitulo(this, QStringLiteral("   Reparación de Bases de Datos")));
    todo->addLayout(cuerpo, 1);
    exchange::CentraEnAreaDeTrabajo(this, 7200, 4800);
    if (ui::ModoRemoto(session::estado().SesionRemota))
        ui::CambiaFondoControles(this);
    llenaEmpresas();
}

// Without an open companies recordset the grid keeps just its heading and the window still opens.
void REPARABASE::llenaEmpresas()
{
    const dao::RecordsetRef &rs = data::RsEMP;
    if (!rs)
        return;
    try {
        rs->setIndex(QStringLiteral("INDMENUM"));
        // Cutting back to the heading drops earlier rows, so a repeated call doesn't list the
        // companies twice.
        reja_->setRows(1);
        if (rs->recordCount() == 0)
            return;
        // Drawing is switched off only after the empty case has returned, and both ways out from
        // here switch it on again; otherwise the grid would stay frozen.
        reja_->setRedraw(false);
        int fila = 0;
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
            // The row is added before its cells are written: for the first company fila becomes 1
            // and the grid gets 2 rows, heading included.
            reja_->setRows(++fila + 1);
            reja_->setTextMatrix(fila, 0, rs->value(QStringLiteral("MENUMEMPRESA")).toString().trimmed());
            reja_->setTextMatrix(fila, 1, rs->value(QStringLiteral("MENOMBRE")).toString().trimmed());
            reja_->setCellChecked(ui::CellRange(fila, 2), ui::FlexGrid::Unchecked);
        }
        // A database error ends the list quietly: the rows read before it remain and can be
        // ticked.
        reja_->setRedraw(true);
    } catch (const dao::Error &) {
        reja_->setRedraw(true);
    }
}

// Needs the databases closed beforehand, which Comando sees to. Each run starts from an empty
// result, and companies are handled one after another in grid order; a failure reported for one
// doesn't stop the next.
void REPARABASE::REPARACOMPACTA()
{
    resultado_ = {};
    progreso_->setValue(0);
    progreso_->setVisible(true);
    for (int fila = 1; fila < reja_->Rows(); ++fila) {
        if (reja_->CellChecked(fila, 2) != ui::FlexGrid::Checked)
            continue;
        const QString codigo = reja_->TextMatrix(fila, 0).trimmed();
        // A code from the companies table is still a path part: only digits pass.
        if (codigo.isEmpty() || !std::all_of(codigo.cbegin(), codigo.cend(), [](QChar c) { return c.isDigit(); }))
            continue;
        // Code "3" gives the folder "Empresa3" inside the program folder.
        const ResultadoCompactacion r =
            CompactaCarpeta(QDir(CarpetaPrograma()).filePath(QStringLiteral("Empresa") + codigo), [this](int valor) {
                progreso_->setValue(valor);
                // The work runs on the interface thread, so the bar would not repaint without
                // this. User input is held back, which keeps a click on the side bar from starting
                // a second run or closing the window halfway.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        resultado_.compactados << r.compactados;
        resultado_.fallos << r.fallos;
        resultado_.reparados << r.reparados;
    }
    progreso_->setVisible(false);
}

void REPARABASE::avisaFallos()
{
    // What was rebuilt, and where its damaged copy is, before what failed.
    if (!resultado_.reparados.isEmpty())
        ui::dialogos().MsgBox(resultado_.reparados.join(QChar(13)), ui::vbOKOnly | ui::vbExclamation, Titulo);
    if (resultado_.fallos.isEmpty())
        return;
    // One message lists all the failures, a line for each file with its reason, rather than a box
    // per file.
    QString texto = QStringLiteral("Los ficheros siguientes no se han podido compactar y se han dejado como estaban:");
    for (const ResultadoCompactacion::Fallo &f : resultado_.fallos)
        texto += QChar(13) + QDir::toNativeSeparators(f.fichero) + QStringLiteral(": ") + f.descripcion;
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbExclamation, Titulo);
}

// The keys are those given to the side bar in the constructor; an unknown key does nothing.
void REPARABASE::Comando(const QString &clave)
{
    if (clave == QLatin1String("SALIR")) {
        close();
    } else if (clave == QLatin1String("AYUDA")) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\mateminientobases.htm"));
        QApplication::restoreOverrideCursor();
    } else if (clave == QLatin1String("EMPEZAR")) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        data::CIERRABASES();
        session::CierraBDTempPension();
        REPARACOMPACTA();
        // The busy cursor is taken off before the messages, because they wait for the user. Each
        // setOverrideCursor needs its own restore, as Qt keeps them on a stack.
        QApplication::restoreOverrideCursor();
        avisaFallos();
        // Every database is closed: TorVex starts again on the new files.
        session::AvisaCierreTorvex(
            QStringLiteral("La reparación y compactación de las bases de datos ha terminado."),
            QStringLiteral("Vuelva a abrirlo para trabajar con las bases de datos compactadas."), Titulo);
        // Reached with or without ticked companies and whatever failed, since the databases were
        // closed above and the session can't go on.
        session::TerminaPrograma(0);
    }
}

} // namespace torvex::tools
