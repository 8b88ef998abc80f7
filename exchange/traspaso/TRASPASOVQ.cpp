/*
 * Shows the import window and runs the chosen transfer. The tabs ask for the source application,
 * its folder, the company and the data. Each list is filled when its tab is entered, from the
 * folder and application chosen before, so the tabs depend on being visited in order. EMPEZAR then
 * reads the ticks and hands the work to a Traspaso, which reports back through the callbacks of
 * avisos, or starts an external program for the third source. The folder, the company and
 * FinPrograma are static: every window shares them and they outlive each one.
 */
#include "exchange/traspaso/TRASPASOVQ.h"

#include "data/AjustesInstalacion.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Clientes.h"
#include "exchange/comun/VentanaIntercambio.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/Lanzador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/ColoresControles.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace torvex::exchange {

QString TRASPASOVQ::CarpetaOrigen;
QString TRASPASOVQ::EmpresaOrigen;
std::function<void()> TRASPASOVQ::FinPrograma;
// The name of the installation setting that holds the import program; arrancaPrograma also quotes
// it in its error message.
const QString TRASPASOVQ::AjustePrograma = QStringLiteral("ProgramaImportacionFactuplus");

namespace {

const QString kTitulo = QStringLiteral("Torvex.- Importación de Datos");
const QString kBajo = QStringLiteral("-   Importación de datos de otras aplicaciones");
constexpr int kCompanias = 50; // header and 49 companies, more when the source has them

// Only the last suffix is removed, so "torvex.exe" gives "torvex".
QString programa() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

// Shows the busy cursor for as long as the object lives. Qt stacks override cursors, so each one
// set must be restored once; doing it in the destructor covers early returns and exceptions too.
class Espera {
public:
    Espera() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TRASPASOVQ::TRASPASOVQ(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("TRASPASOVQ"));
    setWindowTitle(QStringLiteral("Importación de datos"));
    // With the customise hint, only the decorations named here are asked for: a caption, and no
    // close button. The user leaves through the SALIR command.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    construye();
    CentraEnAreaDeTrabajo(this, 7125, 2880);
    if (ui::ModoRemoto(session::estado().SesionRemota))
        ui::CambiaFondoControles(this);
}

TRASPASOVQ::~TRASPASOVQ() = default;

// The order of the addTab calls fixes the indexes that SSTab1_Click tests: 0 application, 1
// folder, 2 company, 3 data. A tab put in earlier would shift them. The widgets belong to their Qt
// parents, so nothing is deleted by hand.
void TRASPASOVQ::construye()
{
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));

    auto *aplicacion = new QWidget;
    auto *va = new QVBoxLayout(aplicacion);
    // Index 2 gets no button, which is why the rest of the code tests 0, 1 and 3.
    for (auto [i, texto] : {std::pair{0, "VelQuor 32"}, std::pair{1, "PelMora 3.5"}, std::pair{3, "Factuplus Profesional"}}) {
        opciones_[i] = new QRadioButton(QString::fromLatin1(texto), aplicacion);
        opciones_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        va->addWidget(opciones_[i]);
    }
    opciones_[0]->setChecked(true);
    va->addStretch();
    tab_->addTab(aplicacion, QStringLiteral("Aplicación"));

    auto *ruta = new QWidget;
    auto *vr = new QGridLayout(ruta);
    auto *label5 = new QLabel(QStringLiteral("Seleccione el directorio donde se encuentren los datos"), ruta);
    label5->setObjectName(QStringLiteral("Label5"));
    drive_ = new QComboBox(ruta);
    drive_->setObjectName(QStringLiteral("Drive1"));
    for (const QFileInfo &d : QDir::drives())
        drive_->addItem(d.absolutePath());
    carpetas_ = new QFileSystemModel(this);
    carpetas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model reads no folders until it is given a root path.
    carpetas_->setRootPath(QDir::rootPath());
    dir_ = new QTreeView(ruta);
    dir_->setObjectName(QStringLiteral("Dir1"));
    dir_->setModel(carpetas_);
    // Hides size, type and date, leaving only the folder names.
    for (int c = 1; c < carpetas_->columnCount(); ++c)
        dir_->hideColumn(c);
    dir_->header()->hide();
    // This is how the chosen folder reaches CarpetaOrigen: any change of the tree's current item
    // goes to Dir1_Change.
    connect(dir_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { Dir1_Change(carpetas_->filePath(i)); });
    // Connected after the drives were added, so filling the box does not move the tree. A later
    // change selects the drive in the tree, and through it the drive itself becomes CarpetaOrigen.
    connect(drive_, &QComboBox::currentTextChanged, this, [this](const QString &unidad) {
        // An unreadable drive leaves the list where it was.
        if (QDir(unidad).isReadable())
            dir_->setCurrentIndex(carpetas_->index(unidad));
    });
    vr->addWidget(label5, 0, 0, 1, 2);
    vr->addWidget(drive_, 1, 0, Qt::AlignTop);
    vr->addWidget(dir_, 1, 1);
    tab_->addTab(ruta, QStringLiteral("Ruta"));

    auto *empresa = new QWidget;
    auto *ve = new QVBoxLayout(empresa);
    // The number of each grid is its source: 1 for the first, 2 for the second and 5 for the
    // third. They share the tab, and only one is meant to be visible at a time.
    for (int n : {1, 2, 5}) {
        auto *reja = new ui::FlexGrid(empresa);
        reja->setObjectName(QStringLiteral("vsFlexGrid%1").arg(n));
        reja->setFixedCols(0);
        reja->setFixedRows(1);
        rejas_[n] = reja;
        ve->addWidget(reja);
        // The tick column comes after the data: column 2 in the first grid, column 6 in the
        // others, which listaDbf gives six data columns.
        const int tick = n == 1 ? 2 : 6;
        // Only a box that ends up ticked clears the others. Unticking is left alone, so it is
        // possible to have no company chosen.
        connect(reja, &ui::FlexGrid::AfterEdit, this, [this, reja, tick](int fila, int columna) {
            if (columna == tick && reja->CellChecked(fila, columna) == ui::FlexGrid::Checked)
                marcaUnica(reja, tick, fila);
        });
        reja->setVisible(n == 1);
    }
    ui::FlexGrid *g1 = rejas_[1];
    g1->setCols(3);
    g1->setRows(kCompanias);
    g1->setTextMatrix(0, 0, QStringLiteral("Código"));
    g1->setTextMatrix(0, 1, QStringLiteral("Empresa"));
    g1->setTextMatrix(0, 2, QStringLiteral("Selec."));
    g1->setColWidth(0, 1000);
    g1->setColWidth(1, 3500);
    g1->setColWidth(2, 100);
    g1->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g1->setColDataType(2, ui::FlexGrid::TypeBoolean);
    g1->setEditable(true);
    // Editing is on for the whole grid, so the code and the name are locked here and only the tick
    // box can be changed.
    for (int c = 0; c < 2; ++c)
        g1->setColEditable(c, false);
    tab_->addTab(empresa, QStringLiteral("Empresa"));

    auto *datos = new QWidget;
    auto *vd = new QGridLayout(datos);
    auto *label2 = new QLabel(QStringLiteral("Señale los datos que desee traspasar"), datos);
    label2->setObjectName(QStringLiteral("Label2"));
    vd->addWidget(label2, 0, 0, 1, 2);
    int fila = 1;
    for (auto [n, texto] : {std::pair{1, "Clientes"}, std::pair{2, "Proveedores"}, std::pair{3, "Facturas"},
                            std::pair{4, "Apuntes"}, std::pair{5, "VelQuor"}, std::pair{6, "Artículos"}}) {
        // The text must be read as UTF-8, or the accented letter of "Artículos" would show as two
        // characters.
        checks_[n] = new QCheckBox(QString::fromUtf8(texto), datos);
        checks_[n]->setObjectName(QStringLiteral("Check%1").arg(n));
        vd->addWidget(checks_[n], fila++, 0);
    }
    label3_ = new QLabel(datos);
    label3_->setObjectName(QStringLiteral("Label3"));
    label4_ = new QLabel(datos);
    label4_->setObjectName(QStringLiteral("Label4"));
    // They stay hidden until the transfer sends its first count of customers or suppliers through
    // avisos.
    for (QLabel *l : {label3_, label4_}) {
        l->setStyleSheet(QStringLiteral("color: #C00000"));
        l->hide();
    }
    vd->addWidget(label3_, 1, 1);
    vd->addWidget(label4_, 2, 1);
    tab_->addTab(datos, QStringLiteral("Datos"));

    // The source customers of the second source, never shown.
    rejas_[3] = new ui::FlexGrid(this);
    // rejillaClientes fills it when the data tab is entered, and empezar reads the customers back
    // from it.
    rejas_[3]->setObjectName(QStringLiteral("vsFlexGrid3"));
    rejas_[3]->hide();

    // The item keys must match the ones Comando compares; a key it does not know does nothing.
    lateral_ = BarraComandos(this, QStringLiteral("Importación"), QStringLiteral("Importación"),
                             {{"EMPEZAR", "&Empezar"}, {"AYUDA", "Ayuda"}, {"SALIR", "&Salir"}});
    // Never narrower than a bar can be and still read its title.
    lateral_->setFixedWidth(std::max(ui::TwipsAPixeles(1305), lateral_->minimumWidth()));
    lateral_->setTodoALaVista(true);
    connect(lateral_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &item) { Comando(item); });
    bajo_ = PanelTitulo(this, kBajo);

    label1_ = new QLabel(QStringLiteral("Traspasando Clientes"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->hide();
    progreso_ = new QProgressBar(this);
    progreso_->setObjectName(QStringLiteral("ProgressBar1"));
    progreso_->setRange(0, 10000); // hundredths of a percent
    progreso_->hide();
    animacion_ = new QLabel(this);
    animacion_->setObjectName(QStringLiteral("Animation1"));
    animacion_->hide();

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(tab_, 1);
    arriba->addWidget(lateral_);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addWidget(animacion_);
    todo->addWidget(label1_);
    todo->addWidget(progreso_);
    todo->addWidget(bajo_);

    // Connected last, because adding the first tab already emits currentChanged and the handler
    // expects a finished window.
    connect(tab_, &QTabWidget::currentChanged, this, &TRASPASOVQ::SSTab1_Click);
}

QRadioButton *TRASPASOVQ::Option1(int indice) const
{
    return indice >= 0 && indice < 4 ? opciones_[indice] : nullptr;
}

QCheckBox *TRASPASOVQ::Check(int numero) const { return numero >= 0 && numero < 7 ? checks_[numero] : nullptr; }

ui::FlexGrid *TRASPASOVQ::Rejilla(int numero) const { return numero >= 0 && numero < 6 ? rejas_[numero] : nullptr; }

// When the window becomes active, puts its title text in the main bar's message tool, but only
// inside the main program, whose name is compared in upper case. Each step down to the tool may
// give null, and then the caption is left alone. The event still goes on to QWidget.
bool TRASPASOVQ::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate && programa().toUpper() == QStringLiteral("TORVEX")) {
        if (ui::CommandBar *barra = data::BarraPrincipal())
            if (ui::CommandBarBand *sb = barra->Bands(QStringLiteral("sb")))
                if (ui::CommandBarTool *t = sb->Tool(QStringLiteral("Mensaje")))
                    t->setCaption(kBajo);
    }
    return QWidget::event(evento);
}

void TRASPASOVQ::Dir1_Change(const QString &ruta)
{
    CarpetaOrigen.clear();
    CarpetaOrigen = ruta.trimmed();
}

// Fills what the entered tab needs. The company list is built again on every visit, so a change of
// folder or application is picked up, and earlier ticks are lost.
void TRASPASOVQ::SSTab1_Click(int tab)
{
    if (tab == 2) {
        for (int n : {1, 2, 5})
            rejas_[n]->setVisible(false);
        if (opciones_[0]->isChecked())
            listaVelQuor();
        else if (opciones_[1]->isChecked())
            listaDbf(rejas_[2], CarpetaOrigen.trimmed());
        else if (opciones_[3]->isChecked())
            listaDbf(rejas_[5], QDir(CarpetaOrigen.trimmed()).filePath(QStringLiteral("dbf")));
    } else if (tab == 3 && opciones_[1]->isChecked()) {
        rejillaClientes();
    }
    // Runs for every tab, so the working directory ends up at the program folder whatever was
    // opened above.
    QDir::setCurrent(CarpetaPrograma());
}

void TRASPASOVQ::listaVelQuor()
{
    ui::FlexGrid *g = rejas_[1];
    g->setVisible(true);
    // Painting stays off while the cells are filled, so the grid is drawn once at the end; every
    // path must reach the call that turns it on again.
    g->setRedraw(false);
    g->setRows(kCompanias);
    for (int f = 1; f < g->Rows(); ++f) {
        g->setTextMatrix(f, 0, QString());
        g->setTextMatrix(f, 1, QString());
        g->setCellChecked(ui::CellRange(f, 2), ui::FlexGrid::Unchecked);
    }
    // The table is declared after its base and so is destroyed before it. If either cannot be
    // opened, the list stays blank and no message is shown.
    std::unique_ptr<BaseOrigen> base =
        AbreBaseOrigen(QDir(CarpetaOrigen.trimmed()).filePath(QStringLiteral("VQ-EMPR.MDB")));
    std::unique_ptr<TablaOrigen> emp = base ? base->Tabla(QStringLiteral("EMP")) : nullptr;
    if (emp) {
        emp->Orden(QStringLiteral("IEMNUM"));
        int f = 1;
        // Row 0 is the header, so companies start at row 1. The 49th goes in row 49, the last of
        // the 50; the 50th finds f = 50 and grows the grid to 51 rows.
        for (emp->Primero(); !emp->Fin(); emp->Siguiente(), ++f) {
            // A longer list than the grid's rows grows it.
            if (f >= g->Rows()) {
                g->setRows(f + 1);
                g->setCellChecked(ui::CellRange(f, 2), ui::FlexGrid::Unchecked);
            }
            g->setTextMatrix(f, 0, emp->Texto(QStringLiteral("NUMEMP")).trimmed());
            g->setTextMatrix(f, 1, emp->Texto(QStringLiteral("RAZSOC")).trimmed());
        }
    }
    g->setRedraw(true);
}

// Serves the second and third sources, whose companies are in a table called Empresa. Row 0 of
// what is read holds the field names. If the folder or the table cannot be opened, only the header
// row is left.
void TRASPASOVQ::listaDbf(ui::FlexGrid *g, const QString &carpeta)
{
    g->setVisible(true);
    g->setRedraw(false);
    RejillaOrigen filas;
    if (std::unique_ptr<BaseOrigen> base = AbreCarpetaDbf(carpeta))
        if (std::unique_ptr<TablaOrigen> t = base->Tabla(QStringLiteral("Empresa")))
            filas = RejillaDeTabla(*t);
    // Six data columns and the tick. A table with three companies gives four rows, counting the
    // header.
    g->setCols(7);
    g->setRows(std::max<int>(1, int(filas.size())));
    for (int f = 1; f < filas.size(); ++f)
        for (int c = 0; c < 6; ++c)
            g->setTextMatrix(f, c, filas[f].value(c));
    const bool factuplus = g == rejas_[5];
    for (int c = 0; c < 6; ++c) {
        // Only the name column is shown: column 1 for the third source, column 0 for the second.
        // The others are hidden but keep their text, and rejillaClientes reads the hidden column
        // 1.
        const bool vista = factuplus ? c == 1 : c == 0;
        g->setColWidth(c, vista ? 4300 : 0);
        g->setColHidden(c, !vista);
        g->setColEditable(c, false);
        // value gives an empty row or text when nothing was read, where indexing would go out of
        // range.
        g->setTextMatrix(0, c, vista ? QStringLiteral("Empresa") : filas.value(0).value(c));
    }
    g->setTextMatrix(0, 6, QStringLiteral("Selec."));
    g->setColWidth(6, 100);
    g->setColDataType(6, ui::FlexGrid::TypeBoolean);
    for (int f = 1; f < g->Rows(); ++f)
        g->setCellChecked(ui::CellRange(f, 6), ui::FlexGrid::Unchecked);
    g->setEditable(true);
    g->setRedraw(true);
}

// Loads the customers of the ticked company into the hidden grid. Column 1 of its row names the
// subfolder: with the folder "/datos" and the value "EMP1", the table is read from "/datos/EMP1/".
// The first ticked row decides.
void TRASPASOVQ::rejillaClientes()
{
    ui::FlexGrid *g2 = rejas_[2];
    QString compania;
    for (int f = 1; f < g2->Rows(); ++f)
        if (g2->CellChecked(f, 6) == ui::FlexGrid::Checked) {
            compania = g2->TextMatrix(f, 1).trimmed();
            break;
        }
    RejillaOrigen filas;
    const QString carpeta = CarpetaOrigen.trimmed() + QLatin1Char('/') + compania + QLatin1Char('/');
    if (std::unique_ptr<BaseOrigen> base = AbreCarpetaDbf(carpeta))
        if (std::unique_ptr<TablaOrigen> t = base->Tabla(QStringLiteral("Clientes")))
            filas = RejillaDeTabla(*t);
    ui::FlexGrid *g3 = rejas_[3];
    g3->setRedraw(false);
    g3->setRows(std::max<int>(1, int(filas.size())));
    // The column count comes from the first row, with a minimum of one when nothing could be read.
    g3->setCols(std::max<int>(1, int(filas.value(0).size())));
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas[f].size(); ++c)
            g3->setTextMatrix(f, c, filas[f][c]);
    g3->setRedraw(true);
}

// Clears the whole column and then ticks the given row again, so at most one company stays chosen.
// Starting at FixedRows leaves the header alone.
void TRASPASOVQ::marcaUnica(ui::FlexGrid *reja, int columna, int fila)
{
    for (int f = reja->FixedRows(); f < reja->Rows(); ++f)
        reja->setCellChecked(ui::CellRange(f, columna), ui::FlexGrid::Unchecked);
    reja->setCellChecked(ui::CellRange(fila, columna), ui::FlexGrid::Checked);
}

void TRASPASOVQ::Comando(const QString &clave)
{
    if (clave == QLatin1String("AYUDA")) {
        Espera espera;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv8kdv.htm"));
    } else if (clave == QLatin1String("SALIR")) {
        close();
    } else if (clave == QLatin1String("EMPEZAR")) {
        empezar();
    }
}

// Gives the transfer the means to show its progress in this window. The callbacks hold this, so
// the window must outlive the Traspaso that uses them. They call repaint, which draws at once,
// because the transfer keeps the event loop from running.
AvisosTraspaso TRASPASOVQ::avisos()
{
    AvisosTraspaso a;
    a.rotulo = [this](const QString &t) {
        label1_->setText(t);
        label1_->show();
        label1_->repaint();
    };
    a.progreso = [this](double p) {
        progreso_->show();
        // Percent to hundredths, to fit the bar's range of 10000: 37.5 gives 3750.
        progreso_->setValue(int(std::lround(p * 100)));
    };
    a.ocultaProgreso = [this] {
        label1_->hide();
        progreso_->hide();
    };
    a.cuentaClientes = [this](const QString &t) {
        label3_->setText(t);
        label3_->show();
        label3_->repaint();
    };
    a.cuentaProveedores = [this](const QString &t) {
        label4_->setText(t);
        label4_->show();
        label4_->repaint();
    };
    return a;
}

// Undoes the hiding done by empezar, so the user can correct the choice and start again in the
// same window.
void TRASPASOVQ::vuelveAElegir()
{
    animacion_->hide();
    label1_->hide();
    progreso_->hide();
    tab_->show();
    bajo_->show();
    lateral_->show();
}

// Runs the transfer from start to finish on the interface thread. A missing choice goes back to
// the tabs; otherwise the first two sources end with a report, if there is anything to tell, and
// the window closes.
void TRASPASOVQ::empezar()
{
    tab_->hide();
    bajo_->hide();
    lateral_->hide();
    setWindowTitle(QStringLiteral("Traspasando datos ..."));
    animacion_->show();
    informe_ = InformeTraspaso();

    if (opciones_[0]->isChecked()) {
        ui::FlexGrid *g = rejas_[1];
        for (int f = 1; f < g->Rows(); ++f) {
            // Lets the hidden tabs and the changed title be drawn before the long work begins.
            QCoreApplication::processEvents();
            if (g->CellChecked(f, 2) == ui::FlexGrid::Checked) {
                EmpresaOrigen = g->TextMatrix(f, 0).trimmed();
                break;
            }
        }
        if (CarpetaOrigen.trimmed().isEmpty() || EmpresaOrigen.trimmed().isEmpty()) {
            ui::dialogos().MsgBox(
                QStringLiteral("Debe de seleccionar una ruta correcta y una empresa para poder realizar la importación"),
                ui::vbInformation, kTitulo);
            vuelveAElegir();
            return;
        }
        {
            // The block ends before the report, so the normal cursor is back and the transfer
            // object is gone when the message box opens.
            Espera espera;
            QCoreApplication::processEvents();
            // The source is opened first, then our customers and suppliers, and only then do the
            // ticked steps run, in this fixed order.
            Traspaso t(CarpetaOrigen, EmpresaOrigen, avisos());
            t.AbreOrigenes();
            data::AbreBDClientes();
            data::AbreBDProveedores();
            label3_->hide();
            label4_->hide();
            if (checks_[1]->isChecked()) {
                t.LEERCLI();
                t.vervechas();
            }
            if (checks_[2]->isChecked())
                t.LEERPROV();
            // With their postings asked for, each invoice comes with its entry or not at all.
            if (checks_[3]->isChecked())
                t.LEERFACTURA(checks_[4]->isChecked());
            if (checks_[4]->isChecked()) {
                t.contable();
                t.SALDAFACTURAS();
            }
            // The purchase invoices of the source's journal, after every other step.
            if (checks_[5]->isChecked())
                t.TRASPASAGASTOS();
            // Copied out here because the transfer object ends with the block.
            informe_ = t.Informe();
        }
    } else if (opciones_[1]->isChecked()) {
        if (checks_[1]->isChecked()) {
            Espera espera;
            Traspaso t(CarpetaOrigen, QString(), avisos());
            RejillaOrigen filas;
            ui::FlexGrid *g3 = rejas_[3];
            // Starts at row 0, so the header row goes along with the customers: two customers of
            // three fields make three lists of three texts. The rows are the ones loaded when the
            // data tab was last entered.
            for (int f = 0; f < g3->Rows(); ++f) {
                QStringList fila;
                for (int c = 0; c < g3->Cols(); ++c)
                    fila << g3->TextMatrix(f, c);
                filas << fila;
            }
            t.trasapasoclipm(filas);
            informe_ = t.Informe();
        }
    } else if (opciones_[3]->isChecked()) {
        // No report follows: arrancaPrograma closes the window itself, or brings the tabs back
        // when the program does not start.
        arrancaPrograma();
        return;
    }

    animacion_->hide();
    // A run that added, updated, rejected and warned of nothing closes without a message. Failures
    // only change the icon of the report.
    const bool hayAlgo = informe_.anadidos || informe_.actualizados || !informe_.fallos.isEmpty() ||
                         !informe_.avisos.isEmpty() || !informe_.duplicados.isEmpty() || informe_.descartados;
    if (hayAlgo)
        ui::dialogos().MsgBox(informe_.Texto(),
                              informe_.fallos.isEmpty() ? ui::vbInformation : ui::vbExclamation, kTitulo);
    close();
}

// Hands the import to an external program and ends this one. The launch comes first: the registry
// is written and FinPrograma called only once it has succeeded, so a failure leaves the session as
// it was.
void TRASPASOVQ::arrancaPrograma()
{
    const QString programa = data::AjusteInstalacion(AjustePrograma, QStringLiteral("DIDIZAROVE"));
    const devices::ResultadoLanzamiento r = devices::lanzador().EjecutaPrograma(programa, {});
    if (!r) {
        // The main program stays: the user may choose another source.
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido iniciar el programa de importación %1 (ajuste de "
                                             "instalación %2).")
                                  .arg(QDir::toNativeSeparators(r.detalle.isEmpty() ? programa : r.detalle),
                                       AjustePrograma),
                              ui::vbExclamation, kTitulo);
        vuelveAElegir();
        return;
    }
    // The root is set before the two writes that follow it.
    RaizRegistro = 0;
    const QString clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
    ESCRIBEREGISTRO(clave, QStringLiteral("usuario"), QString(), 1);
    ESCRIBEREGISTRO(clave, QStringLiteral("activa"), QString(), 1);
    close();
    // FinPrograma may be unset, and then only this window closes. It is called after close, as the
    // last step.
    if (FinPrograma)
        FinPrograma();
}

} // namespace torvex::exchange
