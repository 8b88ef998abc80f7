/*
 * Runs the form 115 window by moving data between its boxes and the record of a Declaracion115.
 * The usual path is dePantalla, which copies the boxes into the record, then a step of the
 * declaration, then aPantalla, which copies the record back. Both copies walk the table Cajas115,
 * so a box and its member are tied in one place. Commands reach the same methods from the toolbar,
 * the two popup menus and hidden shortcut buttons. On opening, carga either shows a stored return
 * or starts from the company's data and the ledger entries. The print command saves first and
 * stops if that fails.
 */
#include "finance/retenciones/M115.h"
#include "platform/ui/VigiaCifras.h"

#include "finance/fiscal/FormularioHacienda.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "session/inicio/AyudasVentana.h"

#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::finance {

namespace {

const QString TituloGeneral = QStringLiteral("KESTRELON TORVEX 3");
const QString TituloImpresion = QStringLiteral("KESTRELON TORVEX 3.- Impresión modelo 115");

using R = Registro115;

// A box and what of the record it shows: a text as it is, or a figure as
// its text.
struct CajaFormulario {
    // Object name of the box and its key in cajas_. EligePeriodo, sale and complementaria look
    // boxes up by these literals, so a renamed row must be renamed there too, or value() returns a
    // null pointer that is used at once.
    const char *nombre;
    // Each row sets one of texto and cifra and leaves the other null. deRegistro and aRegistro
    // test texto and otherwise go through cifra, so a row with both null would dereference a null
    // member pointer.
    QString R::*texto;
    Cifra R::*cifra;
    const char *etiqueta;
    int limite; // 0: none
    // More than looks: eventFilter tells the boxes apart by it. AlignRight marks an amount, which
    // Tab or Enter reformats; AlignHCenter marks Text11, where the filter leaves the keys alone
    // and Enter does not move on.
    Qt::Alignment alineacion;
    // Logical row: construye puts the label on grid row fila * 2 and the box on fila * 2 + 1, so
    // fila 2 takes grid rows 4 and 5. ancho is the column span of the box, not of its label.
    int fila, columna, ancho; // place in its frame
    int marco;                // 0 tax office, 1 identification, 2 liquidation, 3 bottom row; -1 hidden
};
// The window's one binding to the record, in tab order, then the hidden
// box. The text boxes take what the agency's file takes.
constexpr CajaFormulario Cajas115[] = {
    {"Text72", &R::delegacion, nullptr, "Delegación:", 20, Qt::AlignLeft, 0, 0, 2, 0},
    {"Text71", &R::administracion, nullptr, "Adm./Cod:", 20, Qt::AlignLeft, 1, 0, 1, 0},
    {"Text70", &R::codigoAdministracion, nullptr, nullptr, 5, Qt::AlignLeft, 1, 2, 1, 0},
    {"Text69", &R::nif, nullptr, "N.I.F.", 9, Qt::AlignLeft, 0, 0, 1, 1},
    {"Text68", &R::razonSocial, nullptr, "Apellidos o Razón Social", 30, Qt::AlignLeft, 0, 1, 3, 1},
    {"Text10", &R::nombre, nullptr, "Nombre", 15, Qt::AlignLeft, 0, 4, 1, 1},
    {"Text67", &R::tipoVia, nullptr, "T. Vía", 2, Qt::AlignLeft, 1, 0, 1, 1},
    {"Text66", &R::viaPublica, nullptr, "Vía Pública.", 17, Qt::AlignLeft, 1, 1, 1, 1},
    {"Text65", &R::numero, nullptr, "Núm.", 4, Qt::AlignLeft, 1, 2, 1, 1},
    {"Text8", &R::escalera, nullptr, "Esc.", 2, Qt::AlignLeft, 1, 3, 1, 1},
    {"Text9", &R::puerta, nullptr, "Pta.", 2, Qt::AlignLeft, 1, 4, 1, 1},
    {"Text59", &R::telefono, nullptr, "Teléfono", 9, Qt::AlignLeft, 1, 5, 1, 1},
    {"Text62", &R::codigoPostal, nullptr, "Cód. Postal", 5, Qt::AlignLeft, 2, 0, 1, 1},
    {"Text61", &R::municipio, nullptr, "Municipio", 20, Qt::AlignLeft, 2, 1, 2, 1},
    {"Text60", &R::provincia, nullptr, "Provincia", 15, Qt::AlignLeft, 2, 3, 2, 1},
    {"Text3", nullptr, &R::arrendadores, "Nº. de arrendadores:", 0, Qt::AlignLeft, 0, 0, 1, 2},
    {"Text2", nullptr, &R::arrendamientos, "Importe de los arrendamientos:", 0, Qt::AlignRight, 1, 0, 1, 2},
    {"Text1", nullptr, &R::retenciones, "Importe de las retenciones:", 0, Qt::AlignRight, 0, 1, 1, 2},
    {"Text12", nullptr, &R::aDeducir, "Importe a deducir en dec. comp.", 0, Qt::AlignRight, 2, 0, 1, 2},
    {"Text7", nullptr, &R::total, "TOTAL IMPORTE A INGRESAR:", 0, Qt::AlignRight, 2, 1, 1, 2},
    {"Text11", &R::numeroComplementaria, nullptr, "Nº Complementaria", 13, Qt::AlignHCenter, 0, 1, 1, 3},
    {"Text50", nullptr, &R::ingreso, "  Importe: ", 0, Qt::AlignRight, 0, 2, 1, 3},
    // Payments in kind: kept with the return, never shown.
    {"Text6", nullptr, &R::especie, nullptr, 0, Qt::AlignLeft, 0, 0, 0, -1},
};

// Names a box in messages. Text70 has no label of its own and shares a row with Text71, hence the
// "Adm./Cod:" fallback. Trimming turns "  Importe: " into "Importe:". A name outside the table
// comes back unchanged.
QString etiquetaDe(const QString &caja)
{
    for (const CajaFormulario &c : Cajas115)
        if (caja == QLatin1String(c.nombre))
            return QString::fromUtf8(c.etiqueta ? c.etiqueta : "Adm./Cod:").trimmed();
    return caja;
}

// Judged by alignment, not by cifra: Text3 is a figure but left-aligned, so it counts as no amount
// and keeps the text the user typed.
bool esImporte(const QLineEdit *c) { return c->alignment() & Qt::AlignRight; }

// The text a member has on screen. aPantalla compares it with the box both before and after
// setText.
QString deRegistro(const Registro115 &r, const CajaFormulario &c)
{
    return c.texto ? r.*c.texto : (r.*c.cifra).Texto();
}

// A text as it is; a figure as its box's reader read it.
void aRegistro(Registro115 &r, const CajaFormulario &c, const QLineEdit *caja)
{
    // The Cifra is made from the raw text as well as the value read. That value is an optional and
    // may be empty, so blank boxes pass through here too.
    if (c.texto)
        r.*c.texto = caja->text();
    else
        r.*c.cifra = Cifra(caja->text(), ui::CifraDe(caja));
}

// Gives a null member pointer for a text box or an unknown name. sale dereferences the result
// untested, which holds because it asks only for Text2, Text50 and Text7, all of them figure rows.
Cifra R::*cifraDe(const QString &caja)
{
    for (const CajaFormulario &c : Cajas115)
        if (caja == QLatin1String(c.nombre))
            return c.cifra;
    return nullptr;
}

} // namespace

M115::M115(QWidget *padre, const QDate &hoy) : QWidget(padre)
{
    // The order of the next two calls is fixed: carga looks up tools and boxes that construye has
    // to have made.
    setObjectName(QStringLiteral("M115"));
    construye();
    carga(hoy);
}

M115::~M115() = default;

void M115::construye()
{
    setWindowTitle(QStringLiteral("Modelo 115"));
    setWindowFlags(windowFlags() | Qt::Window);
    resize(ui::TwipsAPixeles(8310), ui::TwipsAPixeles(5475, Qt::Vertical));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    using T = ui::CommandBarTool::Tipo;
    menu_ = new ui::CommandBar(this, QStringLiteral("Menu"));
    ui::CommandBarBand *banda = menu_->AddBand(QStringLiteral("Band1"), ui::CommandBarBand::Tipo::Toolbar);
    banda->Add(QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio"), T::Etiqueta);
    banda->Add(QStringLiteral("LPeriodo"), QStringLiteral("Periodo"), T::Etiqueta);
    banda->AddCombo(QStringLiteral("Combo1"))->setCaption(QStringLiteral("Periodo"));
    // The first string of an entry is the key Comando compares, so the two must change together: a
    // key without a branch there does nothing. Captions and tips carry accents and go through
    // fromUtf8.
    for (auto [nombre, caption, ayuda] :
         {std::tuple{"Opciones", "Opciones", ""}, std::tuple{"Imprimir", "Imprimir", ""},
          std::tuple{"Nueva", "&Nueva", "Nueva declaración"}, std::tuple{"Grabar", "&Grabar", "Grabar declaración"},
          std::tuple{"Borrar", "&Borrar", "Borrar declaración"},
          std::tuple{"Calcular", "&Calcular", "Calcular declaración"},
          std::tuple{"Apuntes", "Apuntes", "Leer apuntes contables"}, std::tuple{"Ayuda", "Ayuda", ""},
          std::tuple{"Salir", "&Salir", ""}}) {
        ui::CommandBarTool *t = banda->Add(QString::fromLatin1(nombre), QString::fromUtf8(caption));
        if (*ayuda)
            t->setToolTipText(QString::fromUtf8(ayuda));
    }
    capa->addWidget(banda->widget());
    connect(menu_, &ui::CommandBar::ToolClick, this, &M115::Comando);
    connect(menu_, &ui::CommandBar::ComboSelChange, this, [this](const QString &clave) {
        // A change signalled while carga fills the combo is dropped. Otherwise EligePeriodo would
        // clear boxes and read the ledger entries before the opening had decided between the
        // stored return and a new one.
        if (clave == QLatin1String("Combo1") && !cargando_)
            EligePeriodo(menu_->Tools(clave)->Text());
    });

    popImprimir_ = new ui::CommandBar(this, QStringLiteral("PopImprimir"));
    ui::CommandBarBand *opciones =
        popImprimir_->AddBand(QStringLiteral("OPCIONES"), ui::CommandBarBand::Tipo::Popup, QStringLiteral("IMPRESION"));
    // Created empty. Impresoras fills it before the print menu opens, and the entry Selecciona
    // refers to it by this name.
    popImprimir_->AddBand(QStringLiteral("IMPRESORAS"), ui::CommandBarBand::Tipo::Popup, QStringLiteral("IMPRESORAS"));
    opciones->Add(QStringLiteral("Imprimir"), QStringLiteral("Imprimir en..."));
    opciones->Add(QStringLiteral("Selecciona"), QStringLiteral("Imprimir usando la impresora...."))
        ->setSubBand(QStringLiteral("IMPRESORAS"));
    opciones->Add(QStringLiteral("Predeterminada"), QStringLiteral("Configurar Impresoras"));
    opciones->Add(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    connect(popImprimir_, &ui::CommandBar::ToolClick, this, &M115::ClicImprimir);

    popOpciones_ = new ui::CommandBar(this, QStringLiteral("PopOpciones"));
    ui::CommandBarBand *opc = popOpciones_->AddBand(QStringLiteral("OPCIONES"), ui::CommandBarBand::Tipo::Popup);
    // The first four act as check marks that ClicOpciones copies into the declaration. Cancelar
    // matches no branch there and leaves the marks as they are.
    for (auto [nombre, caption] : {std::pair{"Blanco", "Impresión en papel blanco"},
                                   std::pair{"Adicional", "Copia adicional"}, std::pair{"Efectivo", "Pago en Efectivo"},
                                   std::pair{"Cuenta", "Adeudo en Cuenta"}, std::pair{"Cancelar", "Cancelar"}})
        opc->Add(QString::fromLatin1(nombre), QString::fromUtf8(caption));
    connect(popOpciones_, &ui::CommandBar::ToolClick, this, &M115::ClicOpciones);

    // The heading of the paper form.
    auto *cabecera = new QHBoxLayout;
    auto *agencia = new QGroupBox(QStringLiteral("  Agencia Tributaria"), this);
    auto *titulo = new QLabel(QStringLiteral("Impuesto sobre la Renta de las Personas Físicas e Impuesto sobre "
                                             "Sociedades\nRETENCIONES INGRESOS A CUENTA"),
                              this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFrameStyle(QFrame::Box);
    auto *modelo = new QLabel(QStringLiteral("Modelo\n115"), this);
    modelo->setAlignment(Qt::AlignCenter);
    modelo->setFrameStyle(QFrame::Box);
    cabecera->addWidget(agencia, 2);
    cabecera->addWidget(titulo, 3);
    cabecera->addWidget(modelo, 1);
    capa->addLayout(cabecera);
    auto *identificacion = new QGroupBox(QStringLiteral("Identificación"), this);
    auto *liquidacion = new QGroupBox(QStringLiteral("Liquidación"), this);
    auto *abajo = new QGroupBox(this);
    capa->addWidget(identificacion);
    capa->addWidget(liquidacion);
    capa->addWidget(abajo);
    // In the order of CajaFormulario::marco, which indexes this array and rejillas. The hidden
    // row's -1 is dealt with before either is indexed.
    QWidget *marcos[] = {agencia, identificacion, liquidacion, abajo};
    QGridLayout *rejillas[4];
    for (int i = 0; i < 4; ++i)
        rejillas[i] = new QGridLayout(marcos[i]);

    check3_ = new QCheckBox(QStringLiteral(" Complementaria: "), abajo);
    check3_->setObjectName(QStringLiteral("Check3"));
    rejillas[3]->addWidget(check3_, 1, 0);
    // clicked is not emitted by setChecked, so code that sets the mark must also show Text11 and
    // enable Text12 itself.
    connect(check3_, &QCheckBox::clicked, this, &M115::complementaria);
    for (const CajaFormulario &c : Cajas115) {
        // The hidden box carries especie through dePantalla and aPantalla, which expect a box for
        // each row of the table. Without it they would dereference null. It cannot be typed into,
        // so it gets no event filter and no place in the tab order.
        if (c.marco < 0) {
            auto *oculta = new QLineEdit(this);
            oculta->setObjectName(QString::fromLatin1(c.nombre));
            ui::LeeComo(oculta, ui::Importe(2));
            oculta->hide();
            cajas_.insert(oculta->objectName(), oculta);
            continue;
        }
        QWidget *padre = marcos[c.marco];
        auto *caja = new QLineEdit(padre);
        caja->setObjectName(QString::fromLatin1(c.nombre));
        if (c.limite > 0)
            masters::LimitaEntrada(caja, c.limite, etiquetaDe(caja->objectName()), Declaracion115::Titulo);
        caja->setAlignment(c.alineacion);
        // The record's figures: how many landlords, and amounts; what is to
        // pay falls below nothing when an earlier return deducts more.
        if (c.cifra)
            ui::LeeComo(caja, c.cifra == &R::arrendadores                         ? ui::Entero(0, 999999999)
                              : c.cifra == &R::total || c.cifra == &R::ingreso ? ui::Importe(2, true)
                                                                               : ui::Importe(2));
        else
            ui::LeeTexto(caja);
        // Without the filter a box would neither run sale on losing the focus nor treat Enter as
        // Tab.
        caja->installEventFilter(this);
        cajas_.insert(caja->objectName(), caja);
        orden_ << caja;
        if (c.etiqueta)
            rejillas[c.marco]->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), padre), c.fila * 2, c.columna);
        rejillas[c.marco]->addWidget(caja, c.fila * 2 + 1, c.columna, 1, c.ancho);
    }
    orden_ << check3_;
    // Text12 opens only while the complementary mark is on, through complementaria. Text7 is not
    // enabled anywhere in this class, so its total is not typed in.
    cajas_.value(QStringLiteral("Text12"))->setEnabled(false);
    cajas_.value(QStringLiteral("Text7"))->setEnabled(false);
    cajas_.value(QStringLiteral("Text11"))->hide();

    // The bank entity that "Adeudo en Cuenta" debits.
    entidad_ = new QLabel(abajo);
    entidad_->setObjectName(QStringLiteral("lblEntidad"));
    entidad_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    entidad_->setMinimumWidth(ui::TwipsAPixeles(700));
    buscaBanco_ = masters::BotonLupa(QStringLiteral("picBanco"), abajo);
    connect(buscaBanco_, &QToolButton::clicked, this, [this] {
        // An empty code means that no entity was chosen; the one shown before then stays.
        const QString codigo = masters::EligeEnBusqueda(7, this);
        if (!codigo.isEmpty())
            EligeEntidad(codigo);
    });
    rejillas[3]->addWidget(new QLabel(QStringLiteral("Entidad para el adeudo:"), abajo), 0, 3);
    rejillas[3]->addWidget(entidad_, 1, 3);
    rejillas[3]->addWidget(buscaBanco_, 1, 4);

    // Chained pair by pair from the first widget: each call puts a widget right after the one
    // before it, so the pairs must run in this order. check3_ was added last and closes the chain.
    for (qsizetype k = 1; k < orden_.size(); ++k)
        setTabOrder(orden_[k - 1], orden_[k]);
    capa->addStretch(1);
    // Every tool of the bar in sight.
    resize(std::max(width(), menu_->Bands(QStringLiteral("Band1"))->widget()->sizeHint().width() + 12), height());

    // The commands' buttons are hidden; their access keys stand in for them.
    for (auto [nombre, caption, tecla, herramienta] :
         {std::tuple{"CmdNueva", "&Nueva declaración", Qt::Key_N, "Nueva"},
          std::tuple{"CmdApuntes", "&Leer apuntes contables", Qt::Key_L, "Apuntes"},
          std::tuple{"CmdCalcular", "&Calcular declaración", Qt::Key_C, "Calcular"},
          std::tuple{"CmdBorrar", "&Borrar declaración", Qt::Key_B, "Borrar"},
          std::tuple{"CmdGrabar", "&Grabar declaración", Qt::Key_G, "Grabar"},
          std::tuple{"CmdImprimir", "&Imprimir declaración", Qt::Key_I, ""},
          std::tuple{"CmdSalir", "&Salir", Qt::Key_S, "Salir"}}) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->hide();
        const QString h = QString::fromLatin1(herramienta);
        const auto ejecuta = [this, h] {
            if (h.isEmpty())
                CmdImprimir();
            else
                Comando(h);
        };
        connect(b, &QPushButton::clicked, this, ejecuta);
        // The mnemonic of a hidden button does not respond, so a shortcut of the window runs the
        // same lambda. Alt+C, for example, ends in Comando("Calcular").
        auto *atajo = new QShortcut(QKeySequence(Qt::ALT | tecla), this);
        atajo->setContext(Qt::WindowShortcut);
        connect(atajo, &QShortcut::activated, this, ejecuta);
    }
}

void M115::carga(const QDate &hoy)
{
    cargando_ = true;
    session::CentraEnEspacioTrabajo(this, 100);
    declaracion_.LeeTipoYCuenta();
    ui::CommandBarTool *periodos = menu_->Tools(QStringLiteral("Combo1"));
    for (const char *p : {"1T", "2T", "3T", "4T"})
        periodos->AddItem(QString::fromLatin1(p));
    // Integer division gives the quarter's index: March is (3 - 1) / 3 = 0, so 1T; April is 3 / 3
    // = 1, so 2T; December is 11 / 3 = 3, so 4T.
    periodos->setListIndex((hoy.month() - 1) / 3);
    // The period is put in the declaration before Observa and Guardada are called, the order
    // EligePeriodo keeps as well.
    declaracion_.Periodo = periodos->Text();
    menu_->Tools(QStringLiteral("Ejercicio"))->setCaption(sesion().EjercicioActivo.trimmed());
    popOpciones_->Tools(QStringLiteral("Efectivo"))->setChecked(declaracion_.Efectivo);
    for (const char *o : {"Blanco", "Adicional", "Cuenta"})
        popOpciones_->Tools(QString::fromLatin1(o))->setChecked(false);
    cargando_ = false;
    declaracion_.Observa();
    // The question comes only when a return is stored. On "No" the stored return is shown and the
    // opening ends there; any other answer goes on to the company's data and the ledger entries.
    if (declaracion_.Guardada()
        && ui::dialogos().MsgBox(
               QStringLiteral("La declaración para este período ha sido previamente grabada, ¿Desea recalcularla?"),
               ui::vbYesNo, Declaracion115::Titulo)
               == ui::vbNo) {
        declaracion_.LeeM115();
        aPantalla();
        return;
    }
    // Calls the declaration directly: the window's own LeeEmpresa would first run dePantalla and
    // copy the still empty boxes over the record. aPantalla must come before LeerApuntes, which
    // begins by reading the boxes back.
    declaracion_.LeeEmpresa();
    aPantalla();
    LeerApuntes();
}

// Has to run before the declaration works on what the user sees. If it were left out, the step
// would use older values and the aPantalla after it would overwrite what was typed.
void M115::dePantalla()
{
    Registro115 &r = declaracion_.registro;
    for (const CajaFormulario &c : Cajas115)
        aRegistro(r, c, cajas_.value(QString::fromLatin1(c.nombre)));
    declaracion_.Complementaria = check3_->isChecked();
    // The combo has the last word on the period: a value assigned to Periodo elsewhere lasts only
    // until the next call of this method.
    declaracion_.Periodo = menu_->Tools(QStringLiteral("Combo1"))->Text().trimmed();
}

// Writes the boxes only. The period combo and the complementary mark are read by dePantalla but
// not set here, so they keep what they show.
void M115::aPantalla()
{
    // A stored text longer than its box (a company name of 35 characters) is
    // shown cut to what the return takes, and the user is told which.
    Registro115 &r = declaracion_.registro;
    QStringList cortadas;
    for (const CajaFormulario &c : Cajas115) {
        QLineEdit *caja = cajas_.value(QString::fromLatin1(c.nombre));
        const QString valor = deRegistro(r, c);
        // Skipping an equal text keeps the cursor and the selection, which setText would reset.
        if (caja->text() == valor)
            continue;
        caja->setText(valor);
        // A box cuts what setText gives it at its maximum length, so a difference means the text
        // did not fit. With the limit of 30 in Text68, a name of 35 characters loses its last 5.
        if (caja->text() != valor) {
            // The record takes the cut text too. The next aPantalla then finds box and record
            // equal and does not repeat the warning.
            aRegistro(r, c, caja);
            cortadas << QStringLiteral("«%1» (%2 caracteres)").arg(etiquetaDe(caja->objectName())).arg(caja->maxLength());
        }
    }
    if (!cortadas.isEmpty()) {
        aviso(QStringLiteral("No caben enteros en la declaración y se han acortado: %1. Revíselos antes de grabarla o "
                             "exportarla.")
                  .arg(cortadas.join(QStringLiteral(", "))));
    }
}

void M115::aviso(const QString &texto, const QString &titulo)
{
    ui::dialogos().MsgBox(texto, ui::vbInformation, titulo.isEmpty() ? Declaracion115::Titulo : titulo);
}

// Same three steps as its neighbours. What the declaration's step does not set returns to the
// boxes as it was, having passed through the record.
void M115::LeeEmpresa()
{
    dePantalla();
    declaracion_.LeeEmpresa();
    aPantalla();
}

void M115::LeerApuntes()
{
    dePantalla();
    QString error;
    // The outcome is kept until the record is back on screen, so the message appears over the
    // state the declaration left, also after a failure.
    const bool ok = declaracion_.LeerApuntes(&error);
    aPantalla();
    if (!ok)
        aviso(error);
}

void M115::LimpiaTodo()
{
    dePantalla();
    declaracion_.LimpiaTodo();
    aPantalla();
}

// False means that the return was not stored and the user has been told. Comando then leaves it on
// screen, and CmdImprimir does not print.
bool M115::Guarda115()
{
    dePantalla();
    QString error;
    const bool ok = declaracion_.Guarda115(&error);
    aPantalla();
    if (!ok)
        ui::dialogos().MsgBox(error, ui::vbExclamation, Declaracion115::Titulo);
    return ok;
}

void M115::LeeM115()
{
    dePantalla();
    declaracion_.LeeM115();
    aPantalla();
}

// Does not refresh the boxes itself: Comando follows it with LimpiaTodo and LeeEmpresa, which do.
void M115::Borra115()
{
    dePantalla();
    QString error;
    if (!declaracion_.Borra115(&error))
        ui::dialogos().MsgBox(error, ui::vbExclamation, Declaracion115::Titulo);
}

void M115::Comando(const QString &h)
{
    // A box typed into and not left yet holds a figure of its kind, or nothing is done.
    if (h != QLatin1String("Salir") && !ui::CajasAdmitidas(this))
        return;
    if (h == QLatin1String("Imprimir")) {
        // Rebuilt at each use, so the list and the current printer in the caption are those of
        // this moment.
        Impresoras();
        popImprimir_->Tools(QStringLiteral("Imprimir"))
            ->setCaption(QStringLiteral("Imprimir en ") + report::ImpresoraActual());
        // The menu is filled in any case but opened only over a visible window, so ClicImprimir
        // finds its entries even if the window is not shown.
        if (isVisible())
            popImprimir_->Bands(QStringLiteral("OPCIONES"))->PopupMenu(QCursor::pos());
    } else if (h == QLatin1String("Opciones")) {
        if (isVisible())
            popOpciones_->Bands(QStringLiteral("OPCIONES"))->PopupMenu(QCursor::pos());
    } else if (h == QLatin1String("Nueva")) {
        masters::PunteroOcupado ocupado;
        LimpiaTodo();
        LeeEmpresa();
    } else if (h == QLatin1String("Grabar")) {
        masters::PunteroOcupado ocupado;
        // A return that was not stored stays in sight for the user to mend.
        if (Guarda115()) {
            LimpiaTodo();
            LeeEmpresa();
        }
    } else if (h == QLatin1String("Borrar")) {
        masters::PunteroOcupado ocupado;
        Borra115();
        LimpiaTodo();
        LeeEmpresa();
    } else if (h == QLatin1String("Calcular")) {
        dePantalla();
        declaracion_.CalculaTotales();
        aPantalla();
    } else if (h == QLatin1String("Apuntes")) {
        masters::PunteroOcupado ocupado;
        LeerApuntes();
    } else if (h == QLatin1String("Ayuda")) {
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv2sc5.htm"));
    } else if (h == QLatin1String("Salir")) {
        close();
    }
}

void M115::EligePeriodo(const QString &periodo)
{
    // Cleared before dePantalla, so that the record loses the previous quarter's figures as well.
    // The identification and Text50 are kept.
    for (const char *c : {"Text1", "Text2", "Text3", "Text7", "Text12"})
        cajas_.value(QString::fromLatin1(c))->clear();
    dePantalla();
    // Set after dePantalla, which would replace it with the combo's text, and in time for Observa.
    // LeerApuntes runs dePantalla again, so the argument and the combo must agree, as they do when
    // the combo's signal calls here.
    declaracion_.Periodo = periodo.trimmed();
    declaracion_.Observa();
    LeerApuntes();
}

// Setting the mark calculates nothing yet; that waits until Text12 loses the focus and sale runs.
// Clearing it puts the deduction to 0 before dePantalla, so that CalculaTotales works without it.
void M115::complementaria(bool marcada)
{
    QLineEdit *t11 = cajas_.value(QStringLiteral("Text11")), *t12 = cajas_.value(QStringLiteral("Text12"));
    if (marcada) {
        t11->show();
        // Enabled before setFocus, because a disabled widget cannot take the focus.
        t12->setEnabled(true);
        t12->setFocus();
        return;
    }
    t11->hide();
    t12->setText(QStringLiteral("0"));
    t12->setEnabled(false);
    dePantalla();
    declaracion_.CalculaTotales();
    aPantalla();
}

// Follows up a box the user leaves: Text1 and Text12 make the declaration work out its totals, and
// three other amounts are only put in display format.
void M115::sale(QLineEdit *caja)
{
    const QString n = caja->objectName();
    dePantalla();
    if (n == QLatin1String("Text1")) {
        declaracion_.TotalDesdeRetencion();
    } else if (n == QLatin1String("Text12")) {
        declaracion_.CalculaTotales();
    } else if (n == QLatin1String("Text2") || n == QLatin1String("Text50") || n == QLatin1String("Text7")) {
        // A reference into the record: the formatted figure is stored there, and aPantalla then
        // shows it.
        Cifra &c = declaracion_.registro.*cifraDe(n);
        c = c.EnFormato();
    } else {
        // No redraw: the record has just taken what was typed and nothing else in it has changed.
        return;
    }
    aPantalla();
}

bool M115::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusOut) {
        sale(caja);
        // The event still goes on to the box, which needs it for its own handling of the lost
        // focus.
        return QWidget::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (caja->alignment() & Qt::AlignHCenter)
        return false; // the complementary number takes keys as they come
    // An amount taken is shown in the amount format.
    if (esImporte(caja) && (tecla->key() == Qt::Key_Tab || enter)) {
        // The optional is tested before its value is read. An empty box and a zero stay as typed.
        if (const std::optional<double> v = ui::CifraDe(caja); v && *v)
            caja->setText(Cifra::EnImporte(*v).Texto());
        // Tab is passed on and Qt moves the focus; Enter goes on to be turned into a Tab below.
        if (!enter)
            return false;
        caja->setCursorPosition(0);
    }
    if (!enter)
        return QWidget::eventFilter(objeto, evento);
    masters::TabDiferido(this);
    return true;
}

void M115::Impresoras()
{
    ui::CommandBarBand *banda = popImprimir_->Bands(QStringLiteral("IMPRESORAS"));
    banda->Clear();
    const QStringList nombres = report::impresoras().Nombres();
    const QString actual = report::ImpresoraActual();
    for (int i = 0; i < nombres.size(); ++i) {
        ui::CommandBarTool *t = banda->Add(nombres[i], nombres[i]);
        // The position in the list of names, by which ClicImprimir finds the printer again.
        t->setId(i);
        t->setChecked(nombres[i] == actual);
    }
}

void M115::ClicImprimir(const QString &entrada)
{
    if (entrada == QLatin1String("Imprimir")) {
        CmdImprimir();
    } else if (entrada == QLatin1String("Predeterminada")) {
        devices::EjecutaOAvisa(QStringLiteral("control.exe"), {QStringLiteral("printers")}, TituloImpresion);
        // The user may have changed the printers in the control panel, so the list is made anew.
        Impresoras();
    } else if (entrada != QLatin1String("Cancelar") && entrada != QLatin1String("Selecciona")) {
        const ui::CommandBarTool *t = popImprimir_->Tools(entrada);
        const QStringList nombres = report::impresoras().Nombres();
        // The list is read again and may be shorter than when the menu was filled: with 3
        // printers, Ids 0 to 2 pass and 3 is turned away.
        if (!t || t->Id() < 0 || t->Id() >= nombres.size())
            return;
        report::FijaImpresoraActual(nombres[t->Id()]);
        const QChar cr(13);
        aviso(QStringLiteral("HA SELECCIONADO IMPRESION EN PAPEL") + cr
                  + QStringLiteral("TORVEX ha instalado su impresora predeterminada en:") + cr
                  + QStringLiteral("Impresora: ") + report::ImpresoraActual() + cr,
              TituloImpresion);
    }
}

void M115::EligeEntidad(const QString &codigo)
{
    entidad_->setText(codigo);
    // Set before LeeBanco, so that the bank details are read with the new entity in place.
    declaracion_.EntidadBancaria = codigo;
    declaracion_.LeeBanco();
}

// The marks in the menu are the state, copied whole into the declaration at the end. Efectivo and
// Cuenta exclude each other: setting one clears the other, though both may be off.
void M115::ClicOpciones(const QString &entrada)
{
    ui::CommandBarTool *t = popOpciones_->Tools(entrada);
    if (!t)
        return;
    const auto otra = [this](const char *n) { return popOpciones_->Tools(QString::fromLatin1(n)); };
    if (entrada == QLatin1String("Blanco") || entrada == QLatin1String("Adicional")) {
        t->setChecked(!t->Checked());
    } else if (entrada == QLatin1String("Efectivo")) {
        t->setChecked(!t->Checked());
        if (t->Checked())
            otra("Cuenta")->setChecked(false);
    } else if (entrada == QLatin1String("Cuenta")) {
        // Read at each click, so an account entered in the meantime counts. If there is none, the
        // method returns before any mark changes.
        declaracion_.LeeBanco();
        if (!declaracion_.TieneCuentaBancaria()) {
            aviso(QStringLiteral("No existen datos bancarios para esta empresa, TORVEX no puede seleccionar adeudo en "
                                 "cuenta. La cuenta de la entidad se da en Archivo → Datos financieros → Entidades "
                                 "bancarias."),
                  TituloGeneral);
            return;
        }
        t->setChecked(!t->Checked());
        if (t->Checked())
            otra("Efectivo")->setChecked(false);
    }
    declaracion_.Blanco = otra("Blanco")->Checked();
    declaracion_.Adicional = otra("Adicional")->Checked();
    declaracion_.Efectivo = otra("Efectivo")->Checked();
    declaracion_.Cuenta = otra("Cuenta")->Checked();
}

void M115::CmdImprimir()
{
    masters::PunteroOcupado ocupado;
    // What is printed is what is stored: a return that was not saved is
    // not printed.
    if (!Guarda115())
        return;
    // Blanco selects the agency's form program; without it the sheet goes to the printer's port.
    if (declaracion_.Blanco) {
        // Clears away a file left by an earlier run. If there is none, remove just returns false.
        QFile::remove(QDir(CarpetaPrograma()).filePath(QStringLiteral("errores.txt")));
        Exporta115();
    } else {
        Imprim115();
    }
}

bool M115::Imprim115()
{
    masters::PunteroOcupado ocupado;
    dePantalla();
    QString error;
    // The sheet is complete before the port is looked up, so a record that gives no sheet sends
    // nothing to the printer.
    const std::optional<QByteArray> hoja = declaracion_.Hoja115(sesion().EjercicioActivo, &error);
    if (!hoja) {
        ui::dialogos().MsgBox(error, ui::vbExclamation, TituloImpresion);
        return false;
    }
    const QString puerto = devices::PuertoImpresora::DeImpresora(report::ImpresoraActual());
    if (!devices::PuertoImpresora::Escribe(puerto, *hoja, &error)) {
        ui::dialogos().MsgBox(error, ui::vbExclamation, TituloImpresion);
        return false;
    }
    return true;
}

bool M115::Exporta115()
{
    dePantalla();
    declaracion_.LeeBanco();
    QString error;
    const std::optional<QString> linea = declaracion_.Linea115(sesion().EjercicioActivo, &error);
    aPantalla();
    // Without a line nothing is handed over; the declaration's reason opens the message.
    if (!linea) {
        ui::dialogos().MsgBox(error + QStringLiteral(" No se ha grabado el fichero para la Agencia Tributaria."),
                              ui::vbExclamation, Declaracion115::Titulo);
        return false;
    }
    return FormularioHacienda::Entrega(Declaracion115::FicheroHacienda, *linea, declaracion_.Adicional,
                                       Declaracion115::Titulo);
}

} // namespace torvex::finance
