/*
 * Collects an article, a range of customers and an increase, and hands them as one request to
 * ActualizaPreciosPeriodicos, which does the update and reports its progress back. The constructor
 * ties each code box to a lookup that shows the name beside it; the magnifier buttons reach the
 * same lookups through busca. The event filter makes Enter move on through the boxes, and the side
 * bar sends its keys to Comando, which starts the run. The boxes themselves hold the state:
 * ACTULIZAPRECIOS reads them afresh on each run.
 */
#include "tools/documentos/ACTUPERIODO.h"
#include "platform/ui/VigiaCifras.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "exchange/comun/VentanaIntercambio.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/Toma.h"
#include "session/empresa/Busquedas.h"
#include "tools/documentos/Garantias.h"
#include "tools/documentos/PreciosPeriodicos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::tools {

namespace {
const QString Titulo = QStringLiteral("TorVex.- Actualización Conceptos Periódicos");
// These two numbers tell BuscaCodigo which lookup to open, and busca picks between them by the
// button pressed.
constexpr int BusquedaArticulos = 11;
constexpr int BusquedaClientes = 20;

// The parent owns the box. The length limit also cuts text set by the program, so a name longer
// than 50 characters shows only its first 50 in the name boxes.
QLineEdit *caja(const char *nombre, int largo, QWidget *padre)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    return c;
}

} // namespace

ACTUPERIODO::ACTUPERIODO(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("ACTUPERIODO"));
    setWindowTitle(QString());
    setModal(true);

    ICCODIGO_ = caja("ICCODIGO", 10, this);
    // The handler returns true for an unknown code as well; the sign that nothing was found is the
    // description left empty.
    ui::LeeCodigo(ICCODIGO_, ui::Codigo(QStringLiteral("artículo"), 10), [this](const QString &) {
        codigoArticulo();
        return true;
    });
    ICDESCRIPCION_ = caja("ICDESCRIPCION", 50, this);
    ICDESCRIPCION_->setReadOnly(true);
    Picture3_ = masters::BotonLupa(QStringLiteral("Picture3"), this);
    auto *articulo = new QGridLayout;
    articulo->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    articulo->addLayout(masters::FilaCodigo(ICCODIGO_, Picture3_, 1500), 0, 1);
    articulo->addWidget(new QLabel(QStringLiteral("Descripción"), this), 1, 0);
    articulo->addWidget(ICDESCRIPCION_, 1, 1);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *opciones = new QWidget(tabs);
    tabs->addTab(opciones, QStringLiteral("Opciones"));

    auto *panel1 = new QWidget(opciones);
    panel1->setObjectName(QStringLiteral("SSPanel1"));
    Text49_ = caja("Text49", 10, panel1);
    Text51_ = caja("Text51", 50, panel1);
    Text2_ = caja("Text2", 10, panel1);
    Text1_ = caja("Text1", 50, panel1);
    // The names are read-only because they follow from the codes: codigoCliente fills them and
    // nothing is read back from them.
    Text51_->setReadOnly(true);
    Text1_->setReadOnly(true);
    // The customers' range: each code, typed short, is filled out and its
    // name shown however the box is left.
    ui::LeeCodigo(Text49_, ui::Codigo(QStringLiteral("cliente"), 10), [this](const QString &) {
        codigoCliente(Text49_, Text51_);
        return true;
    });
    ui::LeeCodigo(Text2_, ui::Codigo(QStringLiteral("cliente"), 10), [this](const QString &) {
        codigoCliente(Text2_, Text1_);
        return true;
    });
    Picture1_ = masters::BotonLupa(QStringLiteral("Picture1"), panel1);
    Picture2_ = masters::BotonLupa(QStringLiteral("Picture2"), panel1);
    auto *rango = new QVBoxLayout(panel1);
    // Lays out one end of the range. The titles go through fromLatin1, so they should stay plain
    // ASCII; an accented letter stored as UTF-8 would show as two characters.
    const auto grupo = [&](const char *titulo, QLineEdit *codigo, QToolButton *boton, QLineEdit *nombre) {
        auto *g = new QGroupBox(QString::fromLatin1(titulo), panel1);
        auto *l = new QGridLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Código"), g), 0, 0);
        l->addLayout(masters::FilaCodigo(codigo, boton, 1500), 0, 1);
        l->addWidget(nombre, 1, 1);
        rango->addWidget(g);
    };
    grupo("  Desde", Text49_, Picture1_, Text51_);
    grupo("  Hasta", Text2_, Picture2_, Text1_);

    auto *panel2 = new QWidget(opciones);
    panel2->setObjectName(QStringLiteral("SSPanel2"));
    Text3_ = caja("Text3", 32767, panel2);
    Text3_->setAlignment(Qt::AlignRight);
    // A rise in percent or in money; a fall is typed with its minus.
    ui::LeeComo(Text3_, ui::Importe(ui::DecimalesMaximos, true));
    // Both buttons have panel2 as parent, and that is what makes them exclude each other. The
    // request reads porcentaje_ alone, so unmarked there means an amount of money.
    porcentaje_ = new QRadioButton(QStringLiteral("Porcentaje"), panel2);
    porcentaje_->setObjectName(QStringLiteral("Option1_0"));
    importe_ = new QRadioButton(QStringLiteral("Importe"), panel2);
    importe_->setObjectName(QStringLiteral("Option1_1"));
    porcentaje_->setChecked(true);
    auto *aumento = new QVBoxLayout(panel2);
    aumento->addWidget(new QLabel(QStringLiteral("Indique en esta casilla el aumento:"), panel2));
    aumento->addWidget(Text3_);
    aumento->addWidget(porcentaje_);
    aumento->addWidget(importe_);
    aumento->addStretch(1);
    auto *filaOpciones = new QHBoxLayout(opciones);
    filaOpciones->addWidget(panel1, 2);
    filaOpciones->addWidget(panel2, 1);

    progreso_ = new QProgressBar(this);
    progreso_->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar takes values from 0 to 100 and stays hidden until a run reports its first one.
    progreso_->setRange(0, 100);
    progreso_->setVisible(false);

    barra_ = exchange::BarraComandos(this, QStringLiteral("Conceptos"), QStringLiteral("Conceptos"),
                                     {{"GRABAR", "&Comenzar"}, {"AYUDA", "Ayuda"}, {"SALIR", "&Salir"}});
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });

    auto *columna = new QVBoxLayout;
    columna->addLayout(articulo);
    columna->addWidget(tabs, 1);
    columna->addWidget(progreso_);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(columna, 1);
    cuerpo->addWidget(barra_);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(exchange::PanelTitulo(this, QStringLiteral("   Actualización Conceptos Periódicos")));
    todo->addLayout(cuerpo, 1);
    exchange::CentraEnAreaDeTrabajo(this, 8400, 5400);

    // Qt calls the filter installed last first, so this dialog sees the keys ahead of filters put
    // on these boxes earlier. A new box needs to be in this list for Enter to move on from it.
    for (QLineEdit *c : {ICCODIGO_, Text49_, Text2_, Text3_})
        c->installEventFilter(this);
    connect(Picture1_, &QToolButton::clicked, this, [this] { busca(Picture1_); });
    connect(Picture2_, &QToolButton::clicked, this, [this] { busca(Picture2_); });
    connect(Picture3_, &QToolButton::clicked, this, [this] { busca(Picture3_); });
    QWidget::setTabOrder(ICCODIGO_, Text49_);
    QWidget::setTabOrder(Text49_, Text2_);
    QWidget::setTabOrder(Text2_, Text3_);
    QWidget::setTabOrder(Text3_, porcentaje_);
}

// Handles key presses in line edits and leaves other events to QDialog. Tab is only watched, while
// Enter is consumed.
bool ACTUPERIODO::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *c = qobject_cast<QLineEdit *>(objeto);
    if (!c || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // The increase, taken, is shown to the cent unless typed finer.
    if (c == Text3_ && (enter || tecla == Qt::Key_Tab))
        if (const std::optional<double> v = ui::CifraDe(Text3_); v && std::abs(std::round(*v * 100) - *v * 100) < 1e-6) {
            // Reached only when the figure has no more than two decimals. Typed 12.5 gives 1250, a
            // whole number, and is shown with two decimals; 12.345 gives 1234.5, which is 0.5 away
            // from its rounding, and stays as typed. The small tolerance is needed because a
            // product such as 0.29 * 100 does not come out exactly 29 in binary.
            ui::MuestraCifra(Text3_, *v, 2);
            Text3_->setCursorPosition(0);
        }
    if (enter) {
        // Enter acts as a Tab and stops here, so QDialog does not get it and cannot press a
        // default button with it.
        masters::TabDiferido(c);
        return true;
    }
    // Tab goes on to the box after the figure is tidied, so the focus still moves in the usual
    // way.
    return false;
}

void ACTUPERIODO::codigoArticulo()
{
    // Cleared before the lookup, so an empty or unknown code never keeps the description of the
    // previous article.
    ICDESCRIPCION_->clear();
    if (const QString codigo = ui::CodigoDe(ICCODIGO_); !codigo.isEmpty())
        if (const auto descripcion = CampoPorCodigo(data::RsArticulosTabla, "ArtCodigoIndice", codigo, "Descripcion"))
            ICDESCRIPCION_->setText(*descripcion);
}

// Serves both ends of the range, with the box and its name label passed in as a pair. An unknown
// code stays as typed and its name is left blank.
void ACTUPERIODO::codigoCliente(QLineEdit *codigo, QLineEdit *nombre)
{
    nombre->clear();
    if (const QString c = ui::CodigoDe(codigo); !c.isEmpty())
        if (const auto encontrado = CampoPorCodigo(data::RsClientesTabla, "CliCodigoIndice", c, "CliNombre")) {
            // The full code is read from the record the table stands on, so this relies on
            // CampoPorCodigo having just placed it there. Nothing that moves RsClientesTabla may
            // come between the two.
            codigo->setText(data::RsClientesTabla->value(QStringLiteral("CliCodigo")).toString());
            nombre->setText(*encontrado);
        }
}

// Puts the chosen code in the box that belongs to the button, runs the same lookup as a typed code
// and moves the focus to the next box to fill. Any button other than Picture3_ and Picture1_
// counts as the end of the range.
void ACTUPERIODO::busca(QToolButton *boton)
{
    const bool articulo = boton == Picture3_;
    QString elegido;
    {
        // The inner block ends the busy pointer as soon as the lookup returns.
        masters::PunteroOcupado ocupado;
        elegido = session::BuscaCodigo(articulo ? BusquedaArticulos : BusquedaClientes, this);
    }
    // A lookup closed without a choice changes nothing.
    if (elegido.isEmpty())
        return;
    if (articulo) {
        ICCODIGO_->setText(elegido);
        codigoArticulo();
        Text49_->setFocus();
    } else if (boton == Picture1_) {
        Text49_->setText(elegido);
        codigoCliente(Text49_, Text51_);
        Text2_->setFocus();
    } else {
        Text2_->setText(elegido);
        codigoCliente(Text2_, Text1_);
        Text3_->setFocus();
    }
}

bool ACTUPERIODO::ACTULIZAPRECIOS()
{
    // An increase that is none is refused, never taken as 0.
    if (!ui::CajasAdmitidas(this))
        return false;
    // An empty result alone does not tell why there is no number, so AdmiteTecleado then judges
    // the text by the rule the constructor gave this box with LeeComo. That rule must be set,
    // since TipoDeCaja is dereferenced directly.
    const std::optional<double> aumento = ui::CifraDe(Text3_);
    if (!aumento && !ui::AdmiteTecleado(Text3_->text(), *ui::TipoDeCaja(Text3_))) {
        Text3_->setFocus();
        return false;
    }
    PeticionPreciosPeriodicos p;
    p.desde = masters::ValorInicial(ui::CodigoDe(Text49_));
    p.hasta = masters::ValorInicial(ui::CodigoDe(Text2_));
    p.articulo = ui::CodigoDe(ICCODIGO_);
    // The sign travels with the figure: -3 with porcentaje_ unmarked asks for a fall of 3 in
    // money, and -3 with it marked for a fall of 3 percent.
    p.aumento = aumento.value_or(0);
    p.porcentaje = porcentaje_->isChecked();
    ResultadoPreciosPeriodicos r;
    {
        masters::PunteroOcupado ocupado;
        // The bar appears with the first value reported, so a run that reports none never shows
        // it.
        r = ActualizaPreciosPeriodicos(p, [this](int valor) {
            progreso_->setVisible(true);
            progreso_->setValue(valor);
        });
        // Hidden before the result is looked at, so a failed run does not leave the bar on screen
        // behind its message.
        progreso_->setVisible(false);
    }
    // An empty error text means success. The message comes after the block above, when the busy
    // pointer is already gone.
    if (!r.error.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No se han podido actualizar los precios: ") + r.error
                                  + QStringLiteral(". No se ha cambiado ningún precio."),
                              ui::vbOKOnly | ui::vbExclamation, Titulo);
        return false;
    }
    return true;
}

// The keys must match those given to BarraComandos in the constructor; any other key does nothing.
void ACTUPERIODO::Comando(const QString &clave)
{
    if (clave == QLatin1String("SALIR")) {
        close();
    } else if (clave == QLatin1String("GRABAR")) {
        // The result is not used here: the window stays open either way, ready for another run or
        // a corrected figure.
        ACTULIZAPRECIOS();
    } else if (clave == QLatin1String("AYUDA")) {
        masters::PunteroOcupado ocupado;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\actuperiodicos.htm"));
    }
}

} // namespace torvex::tools
