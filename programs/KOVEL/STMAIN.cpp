/*
 * Builds KOVEL's main window and carries out its commands. The constructor only makes the menus,
 * the bar and the body; Carga has to follow, as it sets the active company, user and year, fills
 * the selectors, opens the databases and shows the window. Menu entries and bar buttons meet in
 * Orden, which chooses the action by name. Reports receive their data through shared parameters
 * that listado fills before showing the dialog. Closing the window closes the databases.
 */
#include "programs/KOVEL/STMAIN.h"

#include "data/AjustesInstalacion.h"
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Zonas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/Telefonos.h"
#include "data/maestros/TiposCliente.h"
#include "data/servicio/Asistencias.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "programs/KOVEL/climant.h"
#include "reports/dialogo/LISTA.h"
#include "session/inicio/VersionPrograma.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace torvex::kovel {

namespace {

using ui::CommandBarBand;
using ui::CommandBarTool;

// Qt stacks override cursors, so each call needs exactly one punteroNormal(); a missing one would
// leave the wait cursor on.
void punteroOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void punteroNormal() { QApplication::restoreOverrideCursor(); }

} // namespace

STMAIN::STMAIN(const QString &empresa, const QString &usuario, QWidget *padre)
    : QMainWindow(padre), empresa_(empresa), usuario_(usuario)
{
    setObjectName(QStringLiteral("STMAIN"));
    setWindowTitle(QStringLiteral("KOVEL - Gestión S.A.T. para Torvex Build ") + Version());

    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("A1"));
    // The object name doubles as the command sent to Orden, so renaming an entry here means
    // changing the comparison there. The name is captured by value because the connection outlives
    // this call.
    const auto entrada = [this](QMenu *menu, const char *nombre, const QString &texto) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, [this, n = QString::fromLatin1(nombre)] { Orden(n); });
    };
    entrada(archivo, "A002", QStringLiteral("&Fichas de Clientes"));
    archivo->addSeparator()->setObjectName(QStringLiteral("rl1"));
    entrada(archivo, "A001", QStringLiteral("&Salir"));
    QMenu *listados = menuBar()->addMenu(QStringLiteral("&Listados"));
    listados->setObjectName(QStringLiteral("Listadomenu"));
    entrada(listados, "resu", QStringLiteral("Resumen Gestión Sat"));
    entrada(listados, "revi", QStringLiteral("Albaranes de Revisión"));

    barra_ = new ui::CommandBar(this, QStringLiteral("barrasup"));
    barra_->AddBand(QStringLiteral("CLIENTES"), CommandBarBand::Tipo::Toolbar)
        ->Add(QStringLiteral("BCLIENTES"), QStringLiteral("Fichas de clientes"));
    barra_->AddBand(QStringLiteral("MENSAJERIA"), CommandBarBand::Tipo::Toolbar)
        ->Add(QStringLiteral("POPUP"), QStringLiteral("Mensajería Interna"));
    // Adds the label first and the combo second. SelectorEmpresa and SelectorEjercicio fetch the
    // combo as Tool(1), so nothing may be put in front of it.
    const auto selector = [this](const char *banda, const char *etiqueta, const QString &texto, const char *combo,
                                 const QString &ayuda) {
        CommandBarBand *b = barra_->AddBand(QString::fromLatin1(banda), CommandBarBand::Tipo::Toolbar);
        b->Add(QString::fromLatin1(etiqueta), texto, CommandBarTool::Tipo::Etiqueta)->setCaption(texto);
        CommandBarTool *t = b->AddCombo(QString::fromLatin1(combo));
        t->setToolTipText(ayuda);
        return t;
    };
    // This is the third band and the next one the fourth, positions 2 and 3 in BandList(). The
    // selector functions find them by those positions, so a band inserted earlier would make them
    // return the wrong tool.
    selector("BANDAEMPRESA", "LEMPRESA", QStringLiteral("Empresa:"), "EMPRESA", QStringLiteral("Selección de empresa"))
        ->combo()
        ->setMinimumWidth(ui::TwipsAPixeles(3500));
    selector("BANDAEJERCICIO", "LEJERCICIO", QStringLiteral("Ejercicio:"), "EJERCICIO",
             QStringLiteral("Ejercicio en curso"));
    // The window's body: what the program is for and where its commands are.
    auto *fondo = new QLabel(this);
    fondo->setObjectName(QStringLiteral("Fondo"));
    fondo->setAlignment(Qt::AlignCenter);
    fondo->setWordWrap(true);
    fondo->setMargin(ui::TwipsAPixeles(300));
    fondo->setText(QStringLiteral("<h2>KOVEL - Gestión S.A.T.</h2><p>Las consultas de asistencia técnica de los "
                                  "clientes están en <b>Fichas de clientes</b> (menú Archivo o barra); los "
                                  "listados del servicio, en el menú Listados.</p>"));
    setCentralWidget(fondo);

    // Only the two buttons answer; any other tool does nothing.
    connect(barra_, &ui::CommandBar::ToolClick, this, [this](const QString &clave) {
        if (clave == QLatin1String("BCLIENTES") || clave == QLatin1String("POPUP"))
            Orden(clave);
    });
}

STMAIN::~STMAIN() = default;

QString STMAIN::Version()
{
    return QStringLiteral("%1.%2.%3").arg(session::VersionMayor).arg(session::VersionMenor).arg(session::VersionRevision);
}

// Relies on the order of the bands in the constructor: CLIENTES 0, MENSAJERIA 1, BANDAEMPRESA 2,
// BANDAEJERCICIO 3. It can be used only once all four exist.
CommandBarTool *STMAIN::SelectorEjercicio() const { return barra_->BandList().value(3)->Tool(1); }

CommandBarTool *STMAIN::SelectorEmpresa() const { return barra_->BandList().value(2)->Tool(1); }

QString STMAIN::Ejercicio() const { return SelectorEjercicio()->Text(); }

void STMAIN::coloca()
{
    // A window of its own, centred on the screen: a bar across the top edge
    // would lie over the main program's menus and bars.
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    // setGeometry below can trigger resizeEvent at once; the flag keeps that handler from taking
    // this placement for a resize by the user.
    colocando_ = true;
    const QRect r = pantalla->availableGeometry();
    // Once shown it keeps the size it was fitted to.
    QSize tamano = size();
    // Before the first show the size is the intended one, grown to what the contents need and then
    // cut to the screen. The cut comes last, so on a small screen the screen's limit wins over the
    // contents.
    if (!isVisible())
        tamano = QSize(ui::TwipsAPixeles(10500), ui::TwipsAPixeles(6300, Qt::Vertical))
                     .expandedTo(minimumSizeHint())
                     .boundedTo(r.size());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tamano, r));
    colocando_ = false;
}

// Called once after construction. The order matters: company, user and year go into the session
// first, because the database functions take no arguments and so cannot be told the company here;
// the selectors are filled before show(), because resizeEvent uses the year list once the window
// is visible.
void STMAIN::Carga()
{
    FijaEmpresaActiva(empresa_);
    sesion().UsuarioActivo = usuario_;
    CommandBarTool *anio = SelectorEjercicio();
    // Entry 0 is 1900, so a year's position is the year minus 1900: 2000 is entry 100. resizeEvent
    // uses the same offset, so the first year must be changed in both places.
    for (int a = 1900; a <= 2100; ++a)
        anio->AddItem(QString::number(a));
    anio->setListIndex(torvex::Hoy().year() - 1900);
    // Taken from the selector once its entry is chosen, so the session and the bar show the same
    // year.
    sesion().EjercicioActivo = anio->Text();
    RELLENACOM();
    DEUNAEMPRESA();
    coloca();
    show();
    // Showing fits the window to what it holds, growing it from its left
    // edge: centred again at the size it took.
    coloca();
}

// Lists the companies by name and selects the one the program was started with. A database error
// is passed over, and the entries read before it stay in the list.
void STMAIN::RELLENACOM()
{
    CommandBarTool *lista = SelectorEmpresa();
    lista->ClearItems();
    try {
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(data::RutaBDEmpresas(), dao::OpenMode::Shared);
        dao::RecordsetRef rs = base->OpenRecordset(
            QStringLiteral("SELECT MENUMEMPRESA, MENOMBRE FROM EMP ORDER BY MENOMBRE"), dao::RecordsetType::Dynaset);
        for (; !rs->eof(); rs->MoveNext()) {
            const QVariant codigo = rs->value(0), nombre = rs->value(1);
            // A row lacking its code or its name is left out, since the entry's text needs both.
            if (!codigo.isNull() && !nombre.isNull())
                lista->AddItem(codigo.toString() + QStringLiteral("    ") + nombre.toString());
        }
        rs->Close();
        base->Close();
    } catch (const dao::Error &) {
    }
    if (lista->combo()->count() == 0)
        return;
    const qint64 activa = empresa_.toLongLong();
    for (int i = 0; i < lista->combo()->count(); ++i) {
        lista->setListIndex(i);
        // The code is read back from the entry's first five characters and compared as a number.
        // The four spaces after it make this work for short codes: "3    Name" gives "3    ",
        // which converts to 3 with no letter of the name in it.
        if (lista->combo()->itemText(i).left(5).toLongLong() == activa)
            break;
    }
    // The program works on the company and year it was started with.
    lista->setEnabled(false);
    SelectorEjercicio()->setEnabled(false);
}

// Opens what the window needs of the active company. It takes the company from shared state, so
// FijaEmpresaActiva must have run before.
void STMAIN::DEUNAEMPRESA()
{
    using Paso = void (*)();
    // Each row holds one area's close, create and open functions, and the loop below runs them in
    // that order. Closing first lets go of whatever the area had open, and creating comes before
    // opening so that a company without the file yet can be worked on. A new area needs just one
    // more row.
    const struct {
        Paso cierra, crea, abre;
    } areas[] = {
        {data::CierraBDArticulos, data::CreaBDArticulos, data::AbreBDArticulos},
        {data::CierraBDClientes, data::CreaBDClientes, data::AbreBDClientes},
        {data::CierraBDZonas, data::CreaBDZonas, data::AbreBDZonas},
        {data::CierraBDTiposCliente, data::CreaBDTiposCliente, data::AbreBDTiposCliente},
        {data::CierraBDAsistencias, data::CreaBDAsistencias, data::AbreBDAsistencias},
        {data::CierraBDTelefonos, data::CreaBDTelefonos, data::AbreBDTelefonos},
    };
    for (const auto &a : areas) {
        a.cierra();
        a.crea();
        a.abre();
    }
    // What the card's names and saves read besides: representatives' names,
    // towns of postal codes, and the customer's ledger account. They belong
    // to the main program: opened when it made them, never created here.
    const Paso lecturas[] = {data::AbreBDRepresentantes, data::AbreBDCodigosPostales, data::AbreBDPlanContable,
                             data::AbreBDExportTxt};
    for (Paso abre : lecturas)
        abre();
}

// The one entry point for menu and bar: "A002" and "BCLIENTES" lead to the same action, and a name
// not listed does nothing.
void STMAIN::Orden(const QString &nombre)
{
    if (nombre == QLatin1String("A002") || nombre == QLatin1String("BCLIENTES"))
        fichas();
    else if (nombre == QLatin1String("A001"))
        close();
    else if (nombre == QLatin1String("resu"))
        listado(true);
    else if (nombre == QLatin1String("revi"))
        listado(false);
    else if (nombre == QLatin1String("POPUP"))
        mensajeria();
}

void STMAIN::fichas()
{
    // The wait cursor covers only the building of the form. It is restored before exec(), which
    // does not return until the form is closed and would otherwise keep the cursor busy
    // throughout.
    punteroOcupado();
    climant ficha(this);
    punteroNormal();
    ficha.exec();
}

void STMAIN::listado(bool resumen)
{
    // A reference to shared parameters, not a copy: what is set here is what the dialog finds, so
    // every assignment has to come before LISTA is shown.
    report::ParametrosInforme &p = report::parametrosInforme();
    // The two templates lie beside the program's files, not in Informes.
    const QString programa = CarpetaPrograma();
    if (resumen) {
        p.InformeTipo = reports::tipo::ResumenSat;
        p.InformePlantilla = programa + QStringLiteral("/consultatec.rpt");
        // The company folder is joined without a separator, so CarpetaEmpresa must already end in
        // one; the program folder above gets its slash here.
        p.InformeBases[1] = sesion().CarpetaEmpresa + QStringLiteral("ASISTENCIAS.MDB");
        p.InformeTitulo = QStringLiteral("Resumen gestión del S.A.T.");
        reports::LISTA::MuestraSinEsperar(this);
    } else {
        p.InformeTipo = reports::tipo::Mantenimiento;
        p.InformePlantilla = programa + QStringLiteral("/conservacion.rpt");
        p.InformeBases[1] = sesion().CarpetaEmpresa + QStringLiteral("CLIENTES.MDB");
        // Emptied because the parameters outlive each report: a database set here by an earlier
        // one would otherwise remain.
        p.InformeBases[2].clear();
        p.InformeBases[3] = sesion().CarpetaEmpresa + QStringLiteral("CLIENTES.MDB");
        p.InformeTitulo = QStringLiteral("Albaranes de Mantenimiento");
        reports::LISTA::MuestraModal(this);
    }
}

void STMAIN::mensajeria()
{
    // Trimmed so that a setting holding only spaces counts as none and brings up the message
    // instead of an attempt to run a blank name.
    const QString programa = data::AjusteInstalacion(AjusteMensajeria, QString()).trimmed();
    if (programa.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No hay ningún programa de mensajería interna instalado. Indique cuál "
                                             "arrancar en el ajuste de instalación ProgramaMensajeria."),
                              ui::vbInformation, QStringLiteral("Kovel.- Servicio de asistencia técnica"));
        return;
    }
    devices::lanzador().EjecutaPrograma(programa);
}

// Both the Salir entry and the window's own close button pass through here. The databases are
// closed before the base class handles the event, while the window still exists; ArrancaKovel has
// asked for it to be deleted on closing.
void STMAIN::closeEvent(QCloseEvent *evento)
{
    data::CIERRABASES();
    QMainWindow::closeEvent(evento);
}

void STMAIN::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    // A resize of the visible window puts the year selector back on the current year. Placement by
    // coloca(), a hidden window and a minimized one are left out; being visible also means that
    // Carga has filled the list. The session's active year is not touched here.
    if (!colocando_ && isVisible() && !isMinimized())
        SelectorEjercicio()->setListIndex(torvex::Hoy().year() - 1900);
}

} // namespace torvex::kovel
