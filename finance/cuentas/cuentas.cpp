/*
 * Runs the maintenance window for ledger accounts: it reads, edits, saves, deletes and searches
 * them, and shows their balances by period. An application-wide event filter drives the flow:
 * leaving the code box expands the number, and entering the title box loads the record and then
 * rebuilds the grid of higher-level accounts. Saving depends on that grid, since a level without a
 * title blocks the write. The frame's buttons and side bar all arrive at one command dispatcher by
 * key. The search text or account number travels through the session's ClaveBusqueda, which
 * several methods overwrite. The balances grid is shared by three views, so each view has to set
 * up or blank what it needs before filling it.
 */
#include "finance/cuentas/cuentas.h"

#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/contabilidad/FichaCuenta.h"
#include "data/contabilidad/SaldosCuenta.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/CatalogoVentanas.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::finance {

namespace {

const QString TituloMantenimiento = QStringLiteral("TorVex.- Mantenimiento de Cuentas Contables");
// Marker for a level account that has no record. leeniveles writes it in the title column,
// nivelenblanco asks for a title wherever it finds it, and escribecuentas refuses to save while it
// remains.
const QString NoExiste = QStringLiteral("NO EXISTE");
const QString Bajo = QStringLiteral("  Maestro de Cuentas");

// Row labels of the balances grid, in the same order as the 15 rows the balance queries return:
// index 0 is the opening, 1 to 12 the months, 13 the closing and 14 the total. Changing the order
// here would put amounts beside the wrong period.
const char *const Periodos[] = {"Apertura", "Enero",      "Febrero", "Marzo",     "Abril",
                                 "Mayo",     "Junio",      "Julio",   "Agosto",    "Septiembre",
                                 "Octubre",  "Noviembre",  "Diciembre", "Cierre",  "Total"};

// Zero stands for "no fixed length": a negative setting is raised to it. EXPANDECUENTA then adds
// no zeros, and Form_Load leaves the code box at its widest.
int longitudCuenta()
{
    return std::max(0, sesion().DigitosCuenta);
}

// Posts a Tab instead of sending it, so the focus moves once the current key event has finished.
// The event must come from the heap, because the Qt queue takes ownership and deletes it.
void postTab(QWidget *w)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
}

// Name of the running executable without folder or extension; event() compares it, in capitals, to
// decide whether the main bar is to be written.
QString programa()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

// The order matters: Form_Load works on the widgets that construye creates and on the window size
// it sets.
cuentas::cuentas(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("cuentas"));
    construye();
    Form_Load();
}

// The filter placed on the application needs no removal here, as Qt drops it when this object is
// destroyed.
cuentas::~cuentas() = default;

// Pads on the left with zeros up to the width. Text already as long or longer comes back whole, so
// nothing is cut, and a zero or negative width adds nothing.
QString cuentas::RELLENACEROS(const QString &texto, int anchura)
{
    return texto.size() < anchura ? QString(anchura - texto.size(), QLatin1Char('0')) + texto : texto;
}

// Replaces the first asterisk with as many zeros as the account lacks. With length 8, "43*1" has 3
// real characters, so 5 zeros go in and the result is "43000001". If the digits already fill the
// length, the asterisk simply disappears. A code without one is returned as it stands.
QString cuentas::EXPANDECUENTA(const QString &codigo, int longitud)
{
    const qsizetype p = codigo.indexOf(QLatin1Char('*'));
    if (p < 0)
        return codigo;
    const int n = longitud - int(codigo.size() - 1);
    return codigo.left(p) + RELLENACEROS(QString(), n) + codigo.mid(p + 1);
}

void cuentas::construye()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    marco_ = new ui::MarcoMantenimiento(this);
    capa->addWidget(marco_);
    marco_->FijaTitulo(Bajo);
    marco_->FijaGrupo(QStringLiteral("Cuentas"));
    marco_->FijaClaveNuevo(QStringLiteral("NUEVA"));
    // The SALIR command closes the window itself and then emits Cerrada.
    marco_->setCierraAlSalir(false);
    // Enter in the notes moves on as in every other box.
    marco_->setEnterEnMultilinea(true);
    if (ui::SideBarGroup *g = marco_->BarraLateral()->Groups(1))
        if (ui::SideBarItem *n = g->Item(QStringLiteral("NUEVA")))
            n->setText(QStringLiteral("&Nueva"));
    // The buttons under their own names and captions.
    using M = ui::MarcoMantenimiento;
    for (const auto &[c, nombre, texto] :
         {std::tuple{M::Nuevo, "Command3", "&Nueva"}, std::tuple{M::Grabar, "Command5", "&Grabar"},
          std::tuple{M::Borrar, "Command4", "&Borrar"}, std::tuple{M::Listado, "Command2", "&Listado"},
          std::tuple{M::Salir, "Command1", "&Salir"}}) {
        // The frame may lack a given button, so each one is checked before it is renamed.
        if (QPushButton *b = marco_->Boton(c)) {
            b->setObjectName(QString::fromLatin1(nombre));
            b->setText(QString::fromLatin1(texto));
        }
    }
    // The listing prints through the report dialog the program registers,
    // and only from the side bar: its access key does nothing.
    marco_->HabilitaComando(M::Listado, report::HayDialogoInforme());
    for (QShortcut *atajo : marco_->findChildren<QShortcut *>())
        if (atajo->key() == QKeySequence(Qt::ALT | Qt::Key_L))
            atajo->setKey(QKeySequence());
    connect(marco_, &M::ComandoNuevo, this, [this] { Comando(QStringLiteral("NUEVA")); });
    connect(marco_, &M::ComandoGrabar, this, [this] { Comando(QStringLiteral("GRABAR")); });
    connect(marco_, &M::ComandoBorrar, this, [this] { Comando(QStringLiteral("BORRAR")); });
    connect(marco_, &M::ComandoListado, this, [this] { Comando(QStringLiteral("LISTADO")); });
    connect(marco_, &M::ComandoAyuda, this, [this] { Comando(QStringLiteral("AYUDA")); });
    connect(marco_, &M::ComandoSalir, this, [this] { Comando(QStringLiteral("SALIR")); });

    QWidget *area = marco_->AreaCampos();
    auto *capaArea = new QVBoxLayout(area);
    // Creates a text box and files it under its object name. The rest of the class finds boxes
    // through that name, and a name not filed here would give a null pointer. A length of 0 leaves
    // the limit unset, as for the code box, whose limit Form_Load takes from the session.
    const auto caja = [this](const char *nombre, int largo, QWidget *padre) {
        auto *c = new QLineEdit(padre);
        c->setObjectName(QString::fromLatin1(nombre));
        if (largo > 0)
            c->setMaxLength(largo);
        cajas_.insert(c->objectName(), c);
        return c;
    };
    // Creates a lookup button and files it by name, like the boxes.
    const auto boton = [this](const char *nombre, const QString &ayuda, QWidget *padre) {
        auto *b = new QToolButton(padre);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QStringLiteral("..."));
        b->setToolTip(ayuda);
        // A tool button takes focus by Tab alone unless told otherwise. With StrongFocus a click
        // moves the focus too, so the code box loses it and expands its asterisk, and alEntrar can
        // send the user back when there is no account.
        b->setFocusPolicy(Qt::StrongFocus);
        botones_.insert(b->objectName(), b);
        return b;
    };

    auto *arriba = new QGridLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Cuenta"), area), 0, 0);
    arriba->addWidget(caja("Text6", 0, area), 0, 1);
    arriba->addWidget(boton("Picture6", QStringLiteral("Buscar cuenta"), area), 0, 2);
    arriba->addWidget(new QLabel(QStringLiteral("Descripción"), area), 1, 0);
    arriba->addWidget(caja("Text11", 35, area), 1, 1, 1, 2);
    capaArea->addLayout(arriba);

    tab_ = new QTabWidget(area);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    auto *identificacion = new QWidget(tab_);
    auto *g = new QGridLayout(identificacion);
    g->addWidget(new QLabel(QStringLiteral("Domicilio"), identificacion), 0, 0);
    g->addWidget(caja("Text4", 35, identificacion), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("C.P. y Localidad"), identificacion), 1, 0);
    g->addWidget(caja("Text7", 5, identificacion), 1, 1);
    g->addWidget(boton("Picture5", QStringLiteral("Códigos postales"), identificacion), 1, 2);
    g->addWidget(caja("Text5", 35, identificacion), 1, 3);
    g->addWidget(new QLabel(QStringLiteral("N.I.F"), identificacion), 2, 0);
    g->addWidget(caja("Text8", 10, identificacion), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Teléfono"), identificacion), 3, 0);
    g->addWidget(caja("Text9", 9, identificacion), 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Fax"), identificacion), 3, 2);
    g->addWidget(caja("Text10", 9, identificacion), 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Notas"), identificacion), 4, 0);
    notas_ = new QPlainTextEdit(identificacion);
    notas_->setObjectName(QStringLiteral("Text3"));
    notas_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->addWidget(notas_, 4, 1, 1, 3);
    auto *superior = new QGroupBox(QStringLiteral("Cuentas de Nivel Superior"), identificacion);
    auto *capaSuperior = new QVBoxLayout(superior);
    grid3_ = new ui::FlexGrid(superior);
    grid3_->setObjectName(QStringLiteral("Grid3"));
    // One row for each of the eight levels that MIRANIVEL fills: number in column 0, title in
    // column 1. There are no fixed rows, so row 0 already holds data.
    grid3_->setRows(8);
    grid3_->setCols(2);
    grid3_->setFixedRows(0);
    grid3_->setFixedCols(0);
    capaSuperior->addWidget(grid3_);
    g->addWidget(superior, 5, 0, 1, 4);
    tab_->addTab(identificacion, QStringLiteral("&Identificación"));

    auto *acumulados = new QWidget(tab_);
    auto *capaAcumulados = new QVBoxLayout(acumulados);
    capaAcumulados->addWidget(new QLabel(QStringLiteral("Seleccione el ejercicio que desee visualizar"), acumulados));
    tabStrip_ = new QTabBar(acumulados);
    tabStrip_->setObjectName(QStringLiteral("TabStrip1"));
    capaAcumulados->addWidget(tabStrip_);
    saldos_ = new ui::FlexGrid(acumulados);
    saldos_->setObjectName(QStringLiteral("vsFlexGrid1"));
    capaAcumulados->addWidget(saldos_);
    tab_->addTab(acumulados, QStringLiteral("&Acumulados"));
    capaArea->addWidget(tab_, 1);

    auto *abajo = new QHBoxLayout;
    abajo->addWidget(new QLabel(QStringLiteral("Tipo de impuesto habitual:"), area));
    combo1_ = new QComboBox(area);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    abajo->addWidget(combo1_);
    abajo->addStretch(1);
    auto *imgob = new QLabel(area);
    imgob->setObjectName(QStringLiteral("imgob"));
    imgob->setToolTip(QStringLiteral("Torvex.- Ver.%1.%2 Build %3")
                          .arg(session::VersionMayor)
                          .arg(session::VersionMenor)
                          .arg(session::VersionRevision));
    abajo->addWidget(imgob);
    capaArea->addLayout(abajo);

    // An account is written as the plan has it: never filled with zeros in
    // front, as a shorter one is a level's, but at its asterisk however the
    // box is left (expandeCodigo). The title box reads it as it is entered.
    for (const char *c : {"Text6", "Text11", "Text4", "Text5", "Text8", "Text9", "Text10"})
        ui::LeeTexto(cajas_.value(QString::fromLatin1(c)));
    ui::LeeTexto(notas_);
    ui::LeeCodigo(cajas_.value("Text7"), ui::Codigo(QStringLiteral("código postal"), 5));

    // Tab order as the window has it.
    QWidget *orden[] = {cajas_.value("Text6"), cajas_.value("Text11"), cajas_.value("Text4"), cajas_.value("Text7"),
                        cajas_.value("Text5"),  cajas_.value("Text8"),  cajas_.value("Text9"), cajas_.value("Text10"),
                        notas_};
    // Links the boxes in pairs to form one chain. The postal code comes just before the town
    // because entering the town box is what looks the code up, and the title follows the account
    // code because entering it loads the record.
    for (std::size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // Both pages stay disabled while the code is blank or just spaces. Clearing the box in
    // LIMPIACUENTAS passes through here as well, so a cleared form locks its pages without further
    // code.
    connect(cajas_.value("Text6"), &QLineEdit::textChanged, this, [this](const QString &t) {
        const bool hay = !t.trimmed().isEmpty();
        tab_->setTabEnabled(0, hay);
        tab_->setTabEnabled(1, hay);
    });
    // Balances are read when their page is opened, not when the account loads. LIMPIACUENTAS goes
    // back to page 0, so opening the page for the next account reads again.
    connect(tab_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            LEEACUMULADOS();
    });
    // Listens to the click and not to a change of tab: adding the tabs in Form_Load then reads
    // nothing, and clicking the current year reads it again.
    connect(tabStrip_, &QTabBar::tabBarClicked, this, &cuentas::alElegirAnyo);
    connect(botones_.value("Picture6"), &QToolButton::clicked, this, &cuentas::buscaCuenta);
    connect(botones_.value("Picture5"), &QToolButton::clicked, this, &cuentas::abrePostal);

    // Seen before the frame's own Enter handling (installed after it).
    qApp->installEventFilter(this);
    resize(ui::TwipsAPixeles(8520 + 1950), ui::TwipsAPixeles(4230 + 1500, Qt::Vertical));
}

void cuentas::Form_Load()
{
    const session::EstadoSesion &e = session::estado();
    // Centres the window in the workspace, if its size is known. In pixels, a workspace starting
    // at 40 and 700 high puts a window 380 high at 40 + (700 - 380) / 2 = 200. With no size
    // recorded the window is not moved.
    if (e.EspacioTrabajoAncho > 0 && e.EspacioTrabajoAlto > 0) {
        const int arriba = ui::TwipsAPixeles(int(e.EspacioTrabajoArriba), Qt::Vertical)
                           + (ui::TwipsAPixeles(int(e.EspacioTrabajoAlto), Qt::Vertical) - height()) / 2;
        const int izquierda = ui::TwipsAPixeles(int(e.EspacioTrabajoIzquierda))
                              + (ui::TwipsAPixeles(int(e.EspacioTrabajoAncho)) - width()) / 2;
        move(izquierda, arriba);
    }
    // The code box starts empty and has sent no change signal yet, so the first state must be set
    // by hand.
    tab_->setTabEnabled(0, false);
    tab_->setTabEnabled(1, false);
    // The position in this list is what the account record stores: 0 for I.V.A., 1 for I.G.I.C.
    // Reordering the entries would change the meaning of records already saved.
    combo1_->addItems({QStringLiteral("I.V.A."), QStringLiteral("I.G.I.C.")});
    combo1_->setCurrentIndex(0);
    DIBUJOREJA2();
    grid3_->setColWidth(0, 1110);
    grid3_->setColWidth(1, 5150);
    grid3_->setEnabled(false);
    // The year tabs follow the calendar, not the fiscal year.
    const int anyo = torvex::Hoy().year();
    // If today falls in 2024 the tabs read 2024, 2023, 2022, 2021 and 2020, and the comparison
    // takes index 5. The label is also the key: alElegirAnyo passes the tab's text on as the year
    // to read.
    for (int k = 0; k < 5; ++k)
        tabStrip_->addTab(QString::number(anyo - k));
    tabStrip_->addTab(QStringLiteral("Comp"));
    tabStrip_->setTabToolTip(5, QStringLiteral("Estadística entre ejercicios"));
    // 32767 is the limit a QLineEdit has by default, used when the session sets no account length.
    cajas_.value("Text6")->setMaxLength(longitudCuenta() > 0 ? longitudCuenta() : 32767);
    // The lookups wait for the list dialog the program installs.
    botones_.value("Picture6")->setEnabled(session::HayBuscador());
}

bool cuentas::event(QEvent *evento)
{
    // Puts this window's name in the message area of the main bar on activation. The bar, its band
    // or its tool may be missing, and then nothing is written. The event still goes on to QWidget
    // in either case.
    if (evento->type() == QEvent::WindowActivate && programa().toUpper() == QStringLiteral("TORVEX")) {
        if (ui::CommandBar *barra = data::BarraPrincipal())
            if (ui::CommandBarBand *sb = barra->Bands(QStringLiteral("sb")))
                if (ui::CommandBarTool *t = sb->Tool(QStringLiteral("Mensaje")))
                    t->setCaption(Bajo);
    }
    return QWidget::event(evento);
}

// Being installed on the application, this sees the events of all its objects, so whatever lies
// outside this window is let through at once. Dialogs opened over it count as outside, since
// isAncestorOf stops at window limits. It swallows an event just when enterEnCodigo reports the
// key as dealt with.
bool cuentas::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    QLineEdit *codigo = cajas_.value("Text6");
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The keypad flag is ignored so that both Enter keys work alike; Enter with Shift, Ctrl or
        // Alt is left to the normal handling.
        const bool enter = (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
                           && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter && w == codigo)
            return enterEnCodigo();
        break;
    }
    case QEvent::MouseButtonPress:
        // A click in the code box starts over with an empty form, and whatever the boxes held is
        // dropped without a question.
        if (w == codigo) {
            QApplication::setOverrideCursor(Qt::WhatsThisCursor);
            LIMPIACUENTAS();
            QApplication::restoreOverrideCursor();
        }
        break;
    case QEvent::FocusIn:
        alEntrar(w);
        break;
    case QEvent::FocusOut:
        // Qt delivers FocusOut before the next widget's FocusIn, so the title box already finds
        // the full number when it loads the account.
        if (w == codigo)
            expandeCodigo();
        break;
    default:
        break;
    }
    return false;
}

void cuentas::expandeCodigo()
{
    QLineEdit *codigo = cajas_.value("Text6");
    const QString expandido = EXPANDECUENTA(codigo->text(), longitudCuenta());
    // Writes back only on a real change, which avoids a needless change signal and keeps the
    // cursor where it was.
    if (expandido != codigo->text())
        codigo->setText(expandido);
}

// Returns true when the key has been used up here, and false to let the frame move the focus on. A
// blank code opens a search by name instead of moving on.
bool cuentas::enterEnCodigo()
{
    QLineEdit *codigo = cajas_.value("Text6");
    expandeCodigo();
    if (!codigo->text().trimmed().isEmpty())
        return false; // the frame moves on to the title, which reads the account
    const QString nombre = ui::dialogos().InputBox(
        ui::TextoLibre{},
        QStringLiteral("Introduzca el nombre de la cuenta que buscar. Si lo prefiere, puede indicar las primeras "
                       "letras del nombre.\rPULSE CANCELAR PARA ABANDONAR"),
        QStringLiteral("BUSQUEDA EN EL P.G.C."));
    // Cancelling and accepting an empty name look the same. The focus then moves on to the title
    // box, which sends it back because there is no code.
    if (nombre.isEmpty())
        return false;
    session::estado().ClaveBusqueda = nombre;
    BUSCAALCUE();
    // The Tab takes the focus to the title box, where the account found is loaded. If the search
    // ended with nothing, the code is empty and alEntrar returns the focus here.
    postTab(codigo);
    return true;
}

void cuentas::vuelveACodigo()
{
    // Moving the focus from inside a focus event is left to the event loop.
    QMetaObject::invokeMethod(cajas_.value("Text6"), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

// Decides what entering a widget triggers: the town looks up the postal code, the title loads the
// account, and the guarded fields turn the user back to the code box while it is empty.
void cuentas::alEntrar(QWidget *w)
{
    QLineEdit *codigo = cajas_.value("Text6");
    const bool vacio = codigo->text().isEmpty();
    if (w == cajas_.value("Text5")) {
        buscaLocalidad();
        return;
    }
    const QWidget *guardadas[] = {notas_, cajas_.value("Text4"), cajas_.value("Text8"), cajas_.value("Text9"),
                                  cajas_.value("Text10"), combo1_, botones_.value("Picture5")};
    if (std::find(std::begin(guardadas), std::end(guardadas), w) != std::end(guardadas)) {
        if (vacio)
            vuelveACodigo();
        return;
    }
    if (w == cajas_.value("Text11")) {
        if (vacio) {
            vuelveACodigo();
            return;
        }
        if (!codigo->text().trimmed().isEmpty()) {
            // leecuentas goes first because it replaces the typed code with the stored number,
            // from which MIRANIVEL works out the levels. This runs on each entry to the title box,
            // so stored values replace edits not yet saved.
            leecuentas();
            MIRANIVEL();
        }
    }
}

// Fills in the town from the postal code. A blank code leaves the town as typed, while a code that
// is not found empties it.
void cuentas::buscaLocalidad()
{
    QLineEdit *cp = cajas_.value("Text7");
    QLineEdit *localidad = cajas_.value("Text5");
    if (cp->text().trimmed().isEmpty())
        return;
    cp->setText(cp->text().left(5));
    if (const auto lugar = data::BuscaCodigoPostal(cp->text().trimmed()))
        localidad->setText(lugar->localidad);
    else
        localidad->clear();
}

void cuentas::buscaCuenta()
{
    tab_->setCurrentIndex(0);
    // Cleared before the list opens, so giving up the search leaves a blank form. It also puts the
    // focus in the code box, so the later move to the title raises the focus event that loads the
    // account.
    LIMPIACUENTAS();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString elegido = session::BuscaCodigo(session::BusquedaCuentas, this).trimmed();
    QApplication::restoreOverrideCursor();
    if (elegido.isEmpty())
        return;
    cajas_.value("Text6")->setText(elegido);
    cajas_.value("Text11")->setFocus();
}

void cuentas::abrePostal()
{
    QLineEdit *cp = cajas_.value("Text7");
    if (cajas_.value("Text6")->text().isEmpty()) {
        vuelveACodigo();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString antes = cp->text().trimmed();
    session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("POSTAL"), this);
    QApplication::restoreOverrideCursor();
    // The postal code present before the window opened is put back. If there was none, the box
    // keeps whatever it holds on return.
    if (!antes.isEmpty())
        cp->setText(antes);
}

void cuentas::Comando(const QString &clave)
{
    // A command reached from the code box, by its access key, takes the
    // account as leaving the box would.
    expandeCodigo();
    QLineEdit *codigo = cajas_.value("Text6");
    // Saving asks for both a code and a title. It is worked out after the asterisk has been
    // expanded, and GRABAR without them does nothing and shows no message.
    const bool conCuenta =
        !codigo->text().trimmed().isEmpty() && !cajas_.value("Text11")->text().trimmed().isEmpty();
    if (clave == QStringLiteral("NUEVA")) {
        LIMPIACUENTAS();
        codigo->setFocus();
    } else if (clave == QStringLiteral("GRABAR")) {
        if (!conCuenta)
            return;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const bool grabada = escribecuentas();
        QApplication::restoreOverrideCursor();
        // After a failed or abandoned save the form keeps its contents, so the user can correct
        // them and try again.
        if (grabada) {
            LIMPIACUENTAS();
            codigo->setFocus();
        }
    } else if (clave == QStringLiteral("BORRAR")) {
        borraConPregunta();
    } else if (clave == QStringLiteral("LISTADO")) {
        // These parameters are shared with the report dialog, so they must be filled in before it
        // is shown.
        report::ParametrosInforme &p = report::parametrosInforme();
        p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\MAESTRO DE CUENTAS.RPT");
        p.InformeBases[1] = sesion().CarpetaEmpresa + QStringLiteral("Imagenes.MDB");
        p.InformeBases[2] = sesion().CarpetaEmpresa + QStringLiteral("PLAN contable.MDB");
        p.InformeTitulo = QStringLiteral("Maestro de Cuentas Contables");
        QApplication::setOverrideCursor(Qt::BusyCursor);
        report::MuestraDialogoInforme(this);
        QApplication::restoreOverrideCursor();
    } else if (clave == QStringLiteral("AYUDA")) {
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv0mgj.htm"));
    } else if (clave == QStringLiteral("SALIR")) {
        close();
        emit Cerrada();
    }
}

// Deletes after three checks in order: an account is chosen, the user confirms, and nothing uses
// it. The confirmation has No as its default button, so a stray Enter deletes nothing.
void cuentas::borraConPregunta()
{
    QLineEdit *codigo = cajas_.value("Text6");
    if (codigo->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Para borrar un Cuenta deberá seleccionarla previamente."),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("Torvex.- Borrado de Cuentas Contables."));
        return;
    }
    if (ui::dialogos().MsgBox(QStringLiteral("La Cuenta ") + cajas_.value("Text11")->text().trimmed()
                                  + QStringLiteral(" será eliminada. ¿Está seguro?"),
                              ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, TituloMantenimiento)
        != ui::vbYes)
        return;
    // An account journal lines or other records point at stays.
    const QString motivo = data::CuentaEnUso(codigo->text());
    if (!motivo.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("La Cuenta ") + codigo->text().trimmed()
                                  + QStringLiteral(" no se puede eliminar: ") + motivo + QLatin1Char('.'),
                              ui::vbOKOnly | ui::vbExclamation, TituloMantenimiento);
        return;
    }
    borracuentas();
    LIMPIACUENTAS();
}

void cuentas::leecuentas()
{
    const QString codigo = cajas_.value("Text6")->text();
    session::estado().ClaveBusqueda = codigo;
    const auto f = data::LeeCuenta(codigo);
    // With no record for the number the boxes are left alone, and the user can go on to fill in a
    // new account.
    if (!f)
        return;
    cajas_.value("Text6")->setText(f->numcuenta);
    const std::pair<const char *, const std::optional<QString> *> campos[] = {
        {"Text11", &f->titulodelacuenta}, {"Text4", &f->domicilio}, {"Text7", &f->cp},   {"Text5", &f->localidad},
        {"Text8", &f->nif},               {"Text9", &f->telefono},  {"Text10", &f->fax}};
    // A field with no value in the record does not touch its box, which keeps its earlier text.
    for (const auto &[caja, valor] : campos)
        if (*valor)
            cajas_.value(QString::fromLatin1(caja))->setText(**valor);
    // The tax type is stored as text: "1" selects I.G.I.C. Text that is not a number converts to 0
    // and selects I.V.A., and a position outside the list leaves the selection unchanged.
    if (f->tipodeimpuestohabitual) {
        const int posicion = int(f->tipodeimpuestohabitual->trimmed().toDouble());
        if (posicion >= 0 && posicion < combo1_->count())
            combo1_->setCurrentIndex(posicion);
    }
    if (f->notas)
        notas_->setPlainText(*f->notas);
}

// Saves the account together with its higher levels and returns false if nothing was saved.
// Missing titles are asked for first, then checked, so the write starts with the levels complete.
bool cuentas::escribecuentas()
{
    nivelenblanco();
    std::vector<data::NivelCuenta> niveles;
    for (int fila = 0; fila < grid3_->Rows(); ++fila) {
        // The comparison ignores case and outer spaces, so a title typed as "no existe" also
        // counts as missing.
        if (grid3_->TextMatrix(fila, 1).trimmed().toUpper() == NoExiste)
            return false; // a level still without its title: nothing is written
        // Rows without a number are levels this account does not have, and they are not passed on.
        if (!grid3_->TextMatrix(fila, 0).trimmed().isEmpty())
            niveles.push_back({grid3_->TextMatrix(fila, 0), grid3_->TextMatrix(fila, 1)});
    }
    data::FichaCuenta f;
    f.numcuenta = cajas_.value("Text6")->text();
    f.titulodelacuenta = cajas_.value("Text11")->text();
    f.domicilio = cajas_.value("Text4")->text();
    f.cp = cajas_.value("Text7")->text();
    f.localidad = cajas_.value("Text5")->text();
    f.nif = cajas_.value("Text8")->text();
    f.telefono = cajas_.value("Text9")->text();
    f.fax = cajas_.value("Text10")->text();
    f.notas = notas_->toPlainText();
    // Keeps the list position, which leecuentas turns back into a selection.
    f.tipodeimpuestohabitual = QString::number(combo1_->currentIndex());
    try {
        data::GuardaCuenta(niveles, f);
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(e.description(), ui::vbOKOnly | ui::vbExclamation, TituloMantenimiento);
        return false;
    }
    return true;
}

void cuentas::borracuentas()
{
    try {
        data::BorraCuenta(cajas_.value("Text6")->text());
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(e.description(), ui::vbOKOnly | ui::vbExclamation, TituloMantenimiento);
    }
}

// Returns the window to its starting state. Emptying the code box also disables both pages through
// its change signal. The balances grid is not touched here, as LEEACUMULADOS blanks the amounts
// before reading.
void cuentas::LIMPIACUENTAS()
{
    for (int fila = 0; fila < grid3_->Rows(); ++fila)
        for (int col = 0; col < grid3_->Cols(); ++col)
            grid3_->setTextMatrix(fila, col, QString());
    grid3_->setEnabled(false);
    for (const char *c : {"Text6", "Text11", "Text4", "Text7", "Text5", "Text8", "Text9", "Text10"})
        cajas_.value(QString::fromLatin1(c))->clear();
    combo1_->setCurrentIndex(0);
    notas_->clear();
    tab_->setCurrentIndex(0);
    cajas_.value("Text6")->setFocus();
}

// Rebuilds the levels grid for the current code: numbers first, then the titles, which leeniveles
// looks up from those numbers. Old rows are blanked beforehand because a new account may have
// fewer levels.
void cuentas::MIRANIVEL()
{
    for (int fila = 0; fila < grid3_->Rows(); ++fila)
        for (int col = 0; col < grid3_->Cols(); ++col)
            grid3_->setTextMatrix(fila, col, QString());
    grid3_->Select(0, 0);
    // Levels the session does not define stay at 0 digits. std::copy does not check the size, so
    // DigitosNivel must hold no more than eight values.
    std::array<int, 8> digitos{};
    std::copy(session::estado().DigitosNivel.begin(), session::estado().DigitosNivel.end(), digitos.begin());
    const auto niveles = data::NivelesDeCuenta(cajas_.value("Text6")->text(), digitos);
    for (int fila = 0; fila < 8; ++fila)
        grid3_->setTextMatrix(fila, 0, niveles[std::size_t(fila)]);
    leeniveles();
    grid3_->setEnabled(true);
}

void cuentas::leeniveles()
{
    for (int fila = 0; fila < grid3_->Rows(); ++fila) {
        const QString numero = grid3_->TextMatrix(fila, 0).trimmed();
        if (numero.isEmpty())
            continue;
        grid3_->setTextMatrix(fila, 1, data::TituloCuenta(numero).value_or(NoExiste));
    }
}

// Asks for the title of each level marked as missing. Cancelling keeps the marker and goes on to
// the next row, and escribecuentas then stops the save. The title is cut to 35 characters, the
// same limit as the title box.
void cuentas::nivelenblanco()
{
    for (int fila = 0; fila < grid3_->Rows(); ++fila) {
        if (grid3_->TextMatrix(fila, 1).trimmed().toUpper() != NoExiste)
            continue;
        const QString titulo =
            ui::dialogos().InputBox(ui::TextoLibre{}, QStringLiteral("El título del registro ") + grid3_->TextMatrix(fila, 0).trimmed()
                                        + QStringLiteral(" no exixte. Debe introducirlo ahora para poder guardar los "
                                                         "cambios\rPULSE CANCEL PARA ABANDONAR"),
                                    QStringLiteral("Registro no existente"));
        if (!titulo.isEmpty())
            grid3_->setTextMatrix(fila, 1, titulo.trimmed().left(35));
    }
}

// Walks through the titles from the search text, asking about each one. On Yes, both ClaveBusqueda
// and the code box get the number; on Cancel or at the end, both are emptied, which tells the
// caller's next step that nothing was chosen.
void cuentas::BUSCAALCUE()
{
    // Held by reference, so each assignment below changes the session's own search key.
    QString &clave = session::estado().ClaveBusqueda;
    QLineEdit *codigo = cajas_.value("Text6");
    data::BusquedaPorTitulo busqueda;
    bool hay = busqueda.Desde(clave);
    while (hay) {
        QApplication::beep();
        // The second button, No, is the default, so pressing Enter moves on to the next title.
        const int r = ui::dialogos().MsgBox(QStringLiteral("¿Es ") + busqueda.Titulo().trimmed()
                                                + QStringLiteral(" la cuenta buscada?"),
                                            ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2,
                                            QStringLiteral("BUSQUEDA ALFABETICA DE CUENTAS"));
        if (r == ui::vbYes) {
            clave = busqueda.Numero();
            codigo->setText(clave);
            return;
        }
        if (r == ui::vbCancel) {
            clave.clear();
            codigo->clear();
            return;
        }
        hay = busqueda.Siguiente();
    }
    ui::dialogos().MsgBox(QStringLiteral("Se ha llegado al final de fichero en la búsqueda."), ui::vbInformation,
                          QStringLiteral("Ulvestra 32.- Final de fichero"));
    clave.clear();
    codigo->clear();
}

// Writes up to 15 significant digits, which hides binary rounding noise, then swaps in the
// system's decimal sign. With a comma, 1234.5 gives "1234,5" and 1200 gives "1200": no padding
// zeros and no thousands mark.
QString cuentas::importe(double valor) const
{
    QString t = QString::number(valor, 'g', 15);
    t.replace(QLatin1Char('.'), sesion().DecimalDelSistema);
    return t;
}

// Lays out the one-year view: a heading row plus 15 periods, with debit in blue and credit in red.
// It resets the column count, which the comparison view raises to 7.
void cuentas::DIBUJOREJA2()
{
    saldos_->setCols(4);
    saldos_->setRows(16);
    saldos_->setFixedRows(1);
    saldos_->setFixedCols(1);
    saldos_->setTextMatrix(0, 0, QStringLiteral("periodo"));
    saldos_->setTextMatrix(0, 1, QStringLiteral("Debe"));
    saldos_->setTextMatrix(0, 2, QStringLiteral("Haber"));
    saldos_->setTextMatrix(0, 3, QStringLiteral("Saldo"));
    for (int fila = 1; fila <= 15; ++fila)
        saldos_->setTextMatrix(fila, 0, QString::fromLatin1(Periodos[fila - 1]));
    const int anchos[] = {2000, 1500, 1500, 500};
    for (int col = 0; col < 4; ++col)
        saldos_->setColWidth(col, anchos[col]);
    for (int col = 1; col <= 3; ++col)
        saldos_->setFixedAlignment(col, Qt::AlignCenter);
    saldos_->setCellForeColor({1, 1, 15, 1}, QColor(0, 0, 255));
    saldos_->setCellForeColor({1, 2, 15, 2}, QColor(255, 0, 0));
}

void cuentas::LEEACUMULADOS()
{
    saldos_->setRedraw(false);
    const QString codigo = cajas_.value("Text6")->text();
    session::estado().ClaveBusqueda = codigo;
    // Amounts are blanked first because the loop below skips missing values, and an account
    // without balances must not show those of the previous one.
    for (int fila = 1; fila < saldos_->Rows(); ++fila)
        for (int col = 1; col < saldos_->Cols(); ++col)
            saldos_->setTextMatrix(fila, col, QString());
    if (const auto s = data::AcumuladosCuenta(codigo)) {
        for (int r = 0; r < 15; ++r) {
            const data::FilaSaldos &f = (*s)[std::size_t(r)];
            const std::optional<double> valores[] = {f.debe, f.haber, f.saldo};
            // Result row r goes to grid row r + 1, below the heading: the opening at index 0 lands
            // in row 1 and the total at 14 in row 15.
            for (int col = 1; col <= 3; ++col)
                if (valores[col - 1])
                    saldos_->setTextMatrix(r + 1, col, importe(*valores[col - 1]));
        }
    }
    saldos_->setRedraw(true);
}

// Turns the grid into the comparison between years, with one balance column per year. Column 1 is
// the active fiscal year and each column to the right is one year earlier, so with 2023 active,
// column 2 is 2022. The year tabs count from the calendar year instead.
void cuentas::DIBUJOREJAEJERCICIOS()
{
    saldos_->setCols(7);
    saldos_->setRows(16);
    const int activo = sesion().EjercicioActivo.toInt();
    for (int k = 0; k <= 5; ++k)
        saldos_->setTextMatrix(0, 1 + k, QString::number(activo - k));
    for (int fila = 1; fila <= 15; ++fila)
        saldos_->setTextMatrix(fila, 0, QString::fromLatin1(Periodos[fila - 1]));
    saldos_->setColWidth(0, 2000);
    for (int col = 1; col <= 5; ++col)
        saldos_->setColWidth(col, 1000);
    for (int col = 1; col <= 3; ++col)
        saldos_->setFixedAlignment(col, Qt::AlignCenter);
    saldos_->setCellForeColor({1, 1, 15, 1}, QColor(0, 0, 255));
    saldos_->setCellForeColor({1, 2, 15, 2}, QColor(255, 0, 0));
}

// Fills the one-year view from the journal totals of the given year, where LEEACUMULADOS uses the
// account's accumulated balances. With no result it leaves the grid as alElegirAnyo prepared it,
// with headings and no amounts.
void cuentas::LEEAPUNTESEJERCICIO(const QString &ejercicio)
{
    const auto s = data::SumasDiarioCuenta(ejercicio, cajas_.value("Text6")->text());
    if (!s)
        return;
    for (int r = 0; r < 15; ++r) {
        const data::FilaSaldos &f = (*s)[std::size_t(r)];
        const std::optional<double> valores[] = {f.debe, f.haber, f.saldo};
        for (int col = 1; col <= 3; ++col)
            saldos_->setTextMatrix(r + 1, col, valores[col - 1] ? importe(*valores[col - 1]) : QString());
    }
}

void cuentas::LEESALDOSEJERCICIO(const QString &ejercicio)
{
    const int activo = sesion().EjercicioActivo.toInt();
    int columna = 0;
    // Finds the column from the distance to the active year: with 2023 active, "2021" matches at k
    // = 2 and goes to column 3. Column 0 holds the period names, so 0 can mean that the year is
    // out of range.
    for (int k = 0; k <= 4; ++k)
        if (ejercicio == QString::number(activo - k))
            columna = k + 1;
    if (columna == 0)
        return;
    const auto s = data::SumasDiarioCuenta(ejercicio, cajas_.value("Text6")->text());
    if (!s)
        return;
    for (int r = 0; r < 15; ++r) {
        const auto &saldo = (*s)[std::size_t(r)].saldo;
        saldos_->setTextMatrix(r + 1, columna, saldo ? importe(*saldo) : QString());
    }
}

// Redraws the balances grid for the tab clicked: indexes 0 to 4 show one year, and 5 the
// comparison.
void cuentas::alElegirAnyo(int indice)
{
    // Qt reports -1 when the click lands on the bar but not on a tab.
    if (indice < 0)
        return;
    // The previous view may have had other columns and headings, so the grid is emptied and laid
    // out again before any reading.
    saldos_->Clear();
    saldos_->setRedraw(false);
    DIBUJOREJA2();
    if (indice < 5) {
        LEEAPUNTESEJERCICIO(tabStrip_->tabText(indice));
    } else {
        DIBUJOREJAEJERCICIOS();
        const int activo = sesion().EjercicioActivo.toInt();
        for (int k = 0; k < 5; ++k)
            LEESALDOSEJERCICIO(QString::number(activo - k));
    }
    // Drawing was held back while the cells were filled. No path between the two calls returns
    // early, so it is turned on again here.
    saldos_->setRedraw(true);
}

} // namespace torvex::finance
