/*
 * Records cash put into or taken out of the till and lists the open session's movements. The
 * constructor builds the boxes and grid, then loads the payment forms and the list. Typing goes
 * from group to concept to amount, with eventFilter turning Enter into a step forward, or into the
 * group search when the group box is blank. Guardar checks amount and group, hands one Movimiento
 * to SesionCaja and, once it is stored, clears the entry and reloads the grid. The flag
 * tipoBusqueda_, shared by BuscaGrupo and eventFilter, keeps a returning focus from wiping the
 * entry.
 */
#include "programs/QuintavoTerm/FMovimientos.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/MovimientosCaja.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/ImporteTerminal.h"
#include "programs/QuintavoTerm/Lisem.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace torvex::quintavo {

namespace {

// Selects the list that Lisem opens; being other than 0, it also marks in tipoBusqueda_ that a
// group search has begun.
const int BusquedaGrupos = 31;
const QString Titulo = QStringLiteral("KESTRELON QUINTAVO.- Movimientos de caja");

// The box is made without a parent: adding it to the dialog's layout is what gives it an owner. A
// largo of 0 keeps QLineEdit's own length limit.
QLineEdit *caja(const char *nombre, int largo = 0)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    e->setStyleSheet(QStringLiteral("background: #6C6C6C; color: white;"));
    return e;
}

} // namespace

FMovimientos::FMovimientos(QWidget *padre) : DialogoSinMarco(padre)
{
    setObjectName(QStringLiteral("FMovimientos"));
    setWindowTitle(QStringLiteral("Movimientos de Caja"));
    setStyleSheet(QStringLiteral("QDialog#FMovimientos { border: 1px solid white; }"));
    resize(613, 306); // 9195 x 4590 twips

    auto *lay = new QGridLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Movimientos de Caja"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    lay->addWidget(titulo, 0, 0, 1, 4);

    // The limit of 4 characters matches the length given to ui::Codigo below; change both
    // together.
    grupo_ = caja("Text3", 4);
    // The group says which way the money goes: filled out and looked up
    // however the box is left, so that no movement goes without it.
    ui::LeeCodigo(grupo_, ui::Codigo(QStringLiteral("grupo de movimientos"), 4),
                  [this](const QString &codigo) { return TomaGrupo(codigo); });
    descripcionGrupo_ = caja("Text4");
    descripcionGrupo_->setReadOnly(true);
    // Only shown: Enter in the group's code goes on to the description.
    descripcionGrupo_->setFocusPolicy(Qt::NoFocus);
    auto *lupa = new QPushButton(QStringLiteral("…"));
    lupa->setObjectName(QStringLiteral("Image1"));
    lupa->setFocusPolicy(Qt::NoFocus);
    connect(lupa, &QPushButton::clicked, this, &FMovimientos::BuscaGrupo);
    lay->addWidget(new QLabel(QStringLiteral("1.- Seleccionar grupo:")), 1, 0);
    lay->addWidget(grupo_, 1, 1);
    lay->addWidget(lupa, 1, 2);
    lay->addWidget(descripcionGrupo_, 1, 3);

    concepto_ = caja("Text1", 60);
    ui::LeeTexto(concepto_);
    lay->addWidget(new QLabel(QStringLiteral("2.- Introducir descripción:")), 2, 0);
    lay->addWidget(concepto_, 2, 1, 1, 3);

    importe_ = caja("Text2");
    importe_->setAlignment(Qt::AlignRight);
    // What goes in or out of the drawer: the group says which way.
    ui::LeeComo(importe_, ui::Importe(2));
    lay->addWidget(new QLabel(QStringLiteral("3.- Importe:")), 3, 0);
    lay->addWidget(importe_, 3, 1);

    formasPago_ = new QComboBox;
    formasPago_->setObjectName(QStringLiteral("FPago"));
    lay->addWidget(new QLabel(QStringLiteral("4.- Elegir forma de pago:")), 4, 0);
    lay->addWidget(formasPago_, 4, 1, 1, 3);

    lay->addWidget(new QLabel(QStringLiteral("     Detalle de movimientos")), 5, 0, 1, 4);
    reja_ = new ui::FlexGrid;
    reja_->setObjectName(QStringLiteral("T"));
    reja_->setFocusPolicy(Qt::NoFocus);
    reja_->setCols(6);
    reja_->setRows(1);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    const struct {
        const char *cabecera;
        int ancho;
        Qt::Alignment alineacion;
    } columnas[] = {{"Num", 450, Qt::AlignLeft},      {"Fecha", 960, Qt::AlignHCenter}, {"Caja", 525, Qt::AlignLeft},
                    {"Concepto", 2505, Qt::AlignLeft}, {"Tipo", 390, Qt::AlignHCenter}, {"Importe", 1260, Qt::AlignRight}};
    for (int c = 0; c < 6; ++c) {
        reja_->setTextMatrix(0, c, QString::fromLatin1(columnas[c].cabecera));
        reja_->setColWidth(c, columnas[c].ancho);
        reja_->setColAlignment(c, columnas[c].alineacion | Qt::AlignVCenter);
    }
    // The number stays in the row though it isn't seen, so each AddItem must still supply six
    // fields or the rest would shift one column left.
    reja_->setColHidden(0, true);
    lay->addWidget(reja_, 6, 0, 1, 4);

    auto *guardar = new QPushButton(QStringLiteral("&Guardar"));
    guardar->setObjectName(QStringLiteral("Command1"));
    // Enter steps between the boxes, so it must not press this button and store a half-typed
    // entry.
    guardar->setAutoDefault(false);
    connect(guardar, &QPushButton::clicked, this, &FMovimientos::Guardar);
    auto *salir = new QPushButton(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("CmdSalir"));
    salir->setAutoDefault(false);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    lay->addWidget(guardar, 7, 2);
    lay->addWidget(salir, 7, 3);

    // Qt calls the filter installed last first, so the dialog sees these boxes' events ahead of
    // filters put on them earlier.
    for (QLineEdit *e : {grupo_, concepto_, importe_})
        e->installEventFilter(this);

    // rect().center() is half the window's own size, so the two centres coincide: with 1920 free
    // pixels from 0, 959 - 306 puts the left edge at 653.
    if (const QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    CargaFormasPagoTPV();
    MuestraMovimientos();
    ui::MuestraCifra(importe_, 0);
}

void FMovimientos::CargaFormasPagoTPV()
{
    formasPago_->clear();
    formasPago_->addItems(pos::MovimientosCaja::FormasPagoTPV());
    if (formasPago_->count() > 0)
        formasPago_->setCurrentIndex(0);
}

// Rebuilds the list from the session each time. Cutting the grid to one row drops the old
// movements but keeps the headings; the tabs then split each text into columns in heading order,
// with S for money out and E for money in.
void FMovimientos::MuestraMovimientos()
{
    reja_->setRows(1);
    for (const auto &m : pos::MovimientosCaja::DeLaSesion())
        reja_->AddItem(QString::number(qint64(m.numero)) + u'\t' + m.fecha.toString(QStringLiteral("dd/MM/yyyy")) + u'\t' +
                       m.caja + u'\t' + m.concepto + u'\t' + (m.salida ? u'S' : u'E') + u'\t' +
                       ImporteTerminal(m.importe));
}

// Leaves the amount blank, not zero, and the first payment form chosen. The plain setFocus() at
// the end carries Qt::OtherFocusReason, which eventFilter ignores; another reason would make it
// call this method again.
void FMovimientos::LimpiaMovimiento()
{
    for (QLineEdit *e : {concepto_, importe_, grupo_, descripcionGrupo_})
        e->clear();
    if (formasPago_->count() > 0)
        formasPago_->setCurrentIndex(0);
    grupo_->setFocus();
}

// Shows the description without any message: an unknown code just blanks it, unlike TomaGrupo.
void FMovimientos::LeeGrupoMovimiento(const QString &codigo)
{
    const auto g = pos::MovimientosCaja::LeeGrupo(codigo);
    descripcionGrupo_->setText(g ? g->descripcion : QString());
}

bool FMovimientos::TomaGrupo(const QString &codigo)
{
    // Left empty, it is chosen from the list with Enter.
    if (codigo.isEmpty()) {
        descripcionGrupo_->clear();
        return true;
    }
    const auto g = pos::MovimientosCaja::LeeGrupo(codigo);
    // Written before the result is tested, so a refused code never stays beside the description of
    // the previous one.
    descripcionGrupo_->setText(g ? g->descripcion : QString());
    if (g)
        return true;
    ui::dialogos().MsgBox(QStringLiteral("No existe el grupo de movimientos «%1»: teclee el de una entrada o una salida "
                                         "de caja, o pulse Intro con la casilla vacía para elegirlo de la lista.")
                              .arg(codigo),
                          ui::vbOKOnly | ui::vbExclamation, Titulo);
    return false;
}

void FMovimientos::BuscaGrupo()
{
    // Set before the list opens, because closing it can give the focus back to the group box,
    // which would otherwise clear the entry. If nothing is chosen the mark stays until the concept
    // box gets the focus.
    tipoBusqueda_ = BusquedaGrupos;
    Lisem busqueda(BusquedaGrupos, this);
    busqueda.exec();
    if (!busqueda.CodigoElegido().isEmpty()) {
        grupo_->setText(busqueda.CodigoElegido());
        descripcionGrupo_->setText(busqueda.DescripcionElegida());
        concepto_->setFocus();
        tipoBusqueda_ = 0;
    }
}

bool FMovimientos::Guardar()
{
    if (!ui::CajasAdmitidas(this))
        return false;
    // What the box holds, however it came there, is an amount that moves money.
    const std::optional<double> importe = ui::CifraDe(importe_);
    // A figure of 0 or -5 is refused with the message here, as is a blank box; text that yields no
    // figure goes to AdmiteTecleado with the box's own type. The sign is never typed: the
    // direction comes from the group.
    if (!importe || *importe <= 0) {
        if (const auto tipo = ui::TipoDeCaja(importe_); tipo && !importe && !importe_->text().trimmed().isEmpty())
            ui::AdmiteTecleado(importe_->text(), *tipo);
        else
            ui::dialogos().MsgBox(QStringLiteral("Teclee el importe del movimiento: «%1» no mueve dinero de la caja.")
                                      .arg(importe_->text().trimmed()),
                                  ui::vbOKOnly | ui::vbExclamation, Titulo);
        importe_->setFocus();
        importe_->selectAll();
        return false;
    }
    // Without its group nobody knows which way the money went: it is not
    // stored, as a movement of no direction would count as money put in.
    pos::SesionCaja::Movimiento m;
    m.grupo = ui::CodigoDe(grupo_);
    // Looked up again instead of relying on the description shown, since type, account and name
    // are all copied from this result.
    const auto g = m.grupo.isEmpty() ? std::nullopt : pos::MovimientosCaja::LeeGrupo(m.grupo);
    if (!g) {
        // A blank code needs its own message because TomaGrupo accepts it in silence; for an
        // unknown code TomaGrupo does the telling.
        if (m.grupo.isEmpty())
            ui::dialogos().MsgBox(QStringLiteral("Teclee el grupo del movimiento: es el que dice si el dinero entra en "
                                                 "la caja o sale de ella. Pulse Intro con la casilla vacía para "
                                                 "elegirlo de la lista."),
                                  ui::vbOKOnly | ui::vbExclamation, Titulo);
        else
            TomaGrupo(m.grupo);
        grupo_->setFocus();
        grupo_->selectAll();
        return false;
    }
    m.entradaSalida = g->tipo;
    m.nombreGrupo = g->descripcion;
    m.cuentaGrupo = g->cuenta;
    m.concepto = concepto_->text();
    // The code is the first four characters of the list entry, so «ABCD Texto» gives «ABCD»; the
    // name is then looked up by that code. Entries must keep the code in front.
    m.formaPago = formasPago_->currentText().left(4);
    m.nombreFormaPago = pos::MovimientosCaja::NombreFormaPago(m.formaPago);
    m.importe = *importe;
    QString rechazo;
    if (!pos::SesionCaja::GrabaMovimiento(m, &rechazo)) {
        // The entry stays, so that it can be corrected or saved again.
        ui::dialogos().MsgBox(rechazo.isEmpty() ? QStringLiteral("No se ha podido grabar el movimiento de caja.") : rechazo,
                              ui::vbExclamation, Titulo);
        importe_->setFocus();
        return false;
    }
    // Reached only after a successful store, so the reloaded grid can include the new movement.
    LimpiaMovimiento();
    MuestraMovimientos();
    return true;
}

bool FMovimientos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Entered by the keyboard or a click, the group starts the entry over;
        // put back by a refusal, it keeps what was typed to be mended.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (objeto == grupo_ && tipoBusqueda_ == 0 && r != Qt::OtherFocusReason)
            LimpiaMovimiento();
        else if (objeto == concepto_)
            tipoBusqueda_ = 0;
        return false;
    }
    // A click clears the entry even when the box already has the focus, where no FocusIn would
    // come, and also while a search is marked. Returning false lets the box still place its
    // cursor.
    if (evento->type() == QEvent::MouseButtonPress && objeto == grupo_) {
        LimpiaMovimiento();
        return false;
    }
    // Rewrites the amount in its display format on leaving; text that gives no figure is left as
    // typed, for Guardar to refuse.
    if (evento->type() == QEvent::FocusOut && objeto == importe_) {
        if (const auto n = ui::CifraDe(importe_))
            ui::MuestraCifra(importe_, *n);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // The group was looked up as Enter left it: empty, it is chosen from the list.
    if (objeto == grupo_ && intro) {
        // Spaces alone count as blank. Otherwise focusNextChild passes over the magnifier and the
        // description, which take no focus, and lands on the concept.
        if (grupo_->text().trimmed().isEmpty())
            BuscaGrupo();
        else
            focusNextChild();
        return true;
    }
    // Returning true keeps Enter from the dialog, where it could press a default button.
    if (intro) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace torvex::quintavo
