/*
 * Builds the payment window over the sales screen, fills its lists from the database and the
 * till's record, and turns the amount typed into what is owed and the change. The ticket's total
 * is read once, in the constructor, and later amounts are compared with that copy. An amount
 * passes through entrega(), which caps it for methods without change, and tomaEntrega() then
 * refreshes the boxes and the display. Aceptar() checks the amount and writes the choices into the
 * sales screen's fields before the dialog ends, so the caller finds them there.
 */
#include "programs/QuintavoTerm/FCobrar.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/FormasPago.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <optional>

namespace torvex::quintavo {

namespace {

QLabel *valor(const QString &nombre, const QString &texto)
{
    // Made without a parent: the layout it is added to hands it to the dialog, which then deletes
    // it.
    auto *l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QComboBox *lista(const QString &nombre)
{
    auto *c = new QComboBox;
    c->setObjectName(nombre);
    c->setStyleSheet(QStringLiteral("background:#303030; color:white;"));
    return c;
}

QString campoCaja(const char *campo)
{
    // The active till is looked up on each call. A till that is not found gives an empty string,
    // which the callers read as a setting left blank.
    const auto fila = data::LeeCaja(pos::terminal().CajaActiva);
    return fila ? fila->value(QLatin1String(campo)).toString() : QString();
}

} // namespace

FCobrar::FCobrar(PosAb *pantalla) : QDialog(pantalla), pantalla_(pantalla)
{
    setObjectName(QStringLiteral("FCobrar"));
    setWindowTitle(QStringLiteral("Cobro de tickets"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    auto *lay = new QGridLayout(this);
    int f = 0;
    auto *titulo = new QLabel(QStringLiteral("Cobro de tickets"));
    titulo->setStyleSheet(QStringLiteral("font-size:14pt; font-weight:bold;"));
    lay->addWidget(titulo, f++, 0, 1, 3);
    auto *empresa = new QLabel;
    auto *domicilio = new QLabel;
    auto *localidad = new QLabel;
    empresa->setObjectName(QStringLiteral("Label10"));
    domicilio->setObjectName(QStringLiteral("Label11"));
    localidad->setObjectName(QStringLiteral("Label12"));
    for (QLabel *l : {empresa, domicilio, localidad})
        lay->addWidget(l, f++, 0, 1, 3);
    // A company not found or a database error leaves these three labels blank, and the payment
    // goes on without them.
    try {
        if (data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva})) {
            empresa->setText(data::RsEMP->value("MENOMBRE").toString());
            domicilio->setText(data::RsEMP->value("MEDOMICILIO").toString());
            localidad->setText(data::RsEMP->value("MECP").toString() + QLatin1Char(' ') +
                               data::RsEMP->value("MELOCALIDAD").toString() + QLatin1Char('-') +
                               data::RsEMP->value("MECIF").toString());
        }
    } catch (const dao::Error &) {
    }
    lay->addWidget(new QLabel(QStringLiteral(" Nº Ticket:")), f, 0);
    lay->addWidget(valor(QStringLiteral("Label14"), pos::terminal().CajaActiva + QLatin1Char('-') +
                                                        pantalla_->NTic()->text()),
                   f++, 1);
    lay->addWidget(new QLabel(QStringLiteral(" Fecha:")), f, 0);
    lay->addWidget(valor(QStringLiteral("Label5"), Hoy().toString(QStringLiteral("dd/MM/yyyy"))), f++, 1);
    lay->addWidget(new QLabel(QStringLiteral("<b>Ticket</b>")), f++, 0);

    // Every amount in the till's one form, whatever separator it reads.
    const QString cero = pos::LineasTicket::TextoDinero(documents::Importe());
    total_ = valor(QStringLiteral("Label3"), cero);
    entrega_ = new QLineEdit;
    entrega_->setObjectName(QStringLiteral("Text4"));
    entrega_->setAlignment(Qt::AlignRight);
    QFont negrita = entrega_->font();
    negrita.setBold(true);
    entrega_->setFont(negrita);
    // The filter sees this box's keys and focus changes before the box does, which is how Enter
    // and leaving it take the amount.
    entrega_->installEventFilter(this);
    // What is handed over (given back, in a return): as much as a ticket
    // may total, which the till keeps to the cent up to fifteen digits.
    ui::TipoCifra entregado = ui::Importe(2, true);
    entregado.hasta = 1e15;
    ui::LeeComo(entrega_, entregado);
    pendiente_ = valor(QStringLiteral("Text3"), cero);
    devolver_ = valor(QStringLiteral("Label9"), cero);
    const std::pair<const char *, QWidget *> importes[] = {
        {"Total ticket...:", total_}, {"Total entrega:", entrega_}, {"Pendiente:", pendiente_}, {"A devolver:", devolver_}};
    for (const auto &[rotulo, control] : importes) {
        lay->addWidget(new QLabel(QString::fromUtf8(rotulo)), f, 0);
        lay->addWidget(control, f, 1);
        lay->addWidget(new QLabel(QStringLiteral("€")), f++, 2);
    }
    devolucion_ = new QLabel;
    devolucion_->setObjectName(QStringLiteral("lblDevolucion"));
    devolucion_->setStyleSheet(QStringLiteral("font-weight:bold;"));
    devolucion_->hide();
    lay->addWidget(devolucion_, f++, 0, 1, 3);
    lay->addWidget(new QLabel(QStringLiteral("<b>Importes</b>")), f++, 0);
    formasPago_ = lista(QStringLiteral("Combo1"));
    formatos_ = lista(QStringLiteral("cmbFormatosTicket"));
    copias_ = lista(QStringLiteral("ComboCopias"));
    vendedores_ = lista(QStringLiteral("cmbVendedores"));
    const std::pair<const char *, QWidget *> listas[] = {{"Forma de Pago:", formasPago_},
                                                         {"Formato de Ticket:", formatos_},
                                                         {"Nº Copias:", copias_},
                                                         {"Vendedor:", vendedores_}};
    for (const auto &[rotulo, control] : listas) {
        lay->addWidget(new QLabel(QString::fromUtf8(rotulo)), f, 0);
        lay->addWidget(control, f++, 1, 1, 2);
    }
    lay->addWidget(new QLabel(QStringLiteral("<b>Opciones</b>")), f++, 0);
    aceptar_ = new QLabel(QStringLiteral("Aceptar"));
    aceptar_->setObjectName(QStringLiteral("Label18"));
    cancelar_ = new QLabel(QStringLiteral("Cancelar"));
    cancelar_->setObjectName(QStringLiteral("Label22"));
    for (QLabel *l : {aceptar_, cancelar_}) {
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("font-weight:bold; padding:6px; border:1px solid #8a5a4a; background:#f6ece8;"));
        // These labels work as buttons through eventFilter(). A label takes no focus, so clicking
        // one does not make the amount box lose it; Aceptar() has to take a freshly typed amount
        // by itself.
        l->installEventFilter(this);
    }
    lay->addWidget(aceptar_, f, 0);
    lay->addWidget(cancelar_, f, 1, 1, 2);

    // The screen's figure, never its label read back.
    importeTotal_ = pantalla_->TotalTicket();
    total_->setText(pos::LineasTicket::TextoDinero(importeTotal_));
    // Filled before the method's signal is connected below, so the choices set while loading start
    // no recalculation.
    cargaListas();
    MostrarTotalVisor(total_->text().trimmed());
    // Another method chosen after the amount: what it owes and gives back anew.
    connect(formasPago_, &QComboBox::currentIndexChanged, this, [this] {
        // Until an amount is taken the boxes keep their opening figures. Afterwards, with a total
        // of 20 and 50 in cash, the change is 30; choosing a method without change puts 20 in the
        // box and 0 as change. Going back to cash keeps the 20, since the 50 was overwritten.
        if (!conEntrega_)
            return;
        if (const auto entregado = entrega(true)) {
            muestraEntrega(*entregado);
            muestraResultadoVisor();
        }
    });
    if (EsDevolucion()) {
        // A return pays the customer back: proposed with nothing handed over.
        const QString importe = pos::LineasTicket::TextoDinero(-importeTotal_);
        devolucion_->setText(QStringLiteral("A devolver al cliente ") + importe);
        devolucion_->show();
        // Set before the display is refreshed, because MostrarCambioVisor() reads its figure from
        // this label. A total of -12.50 is shown as 12.50 to give back.
        devolver_->setText(importe);
        MostrarCambioVisor();
    }
    entrega_->setFocus();
}

// Sets both the entries and the starting choice of the four lists. Each of the two table reads has
// its own catch, so a failed one does not keep the other lists from being filled.
void FCobrar::cargaListas()
{
    // A refund proposes the method of the sale it gives back.
    const QString propuesta = pantalla_->FormaPagoPropuesta().trimmed();
    const QString fpagoCaja = propuesta.isEmpty() ? campoCaja("CAJASFPAGO").trimmed() : propuesta;
    QStringList formas;
    try {
        dao::RecordsetRef rs = data::BaseFormasPago->OpenRecordset(
            QStringLiteral("SELECT FORMCODIGO, FORMDESCRI FROM FORMASPAGO WHERE FORMTPV = ?"),
            dao::RecordsetType::Snapshot, {QStringLiteral("1")});
        // The code leads each entry and is later got back with left(4), so the lists count on
        // codes of four characters.
        for (; !rs->eof(); rs->MoveNext())
            formas << rs->value(0).toString() + QStringLiteral(" - ") + rs->value(1).toString();
        rs->Close();
        if (formas.isEmpty()) {
            // None marked for the point of sale: cash and card are, from now on.
            for (const auto &[codigo, prepago] : {std::pair{"0001", true}, std::pair{"0006", false}})
                if (data::BuscaFila(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), {QString::fromLatin1(codigo)}))
                    data::GrabaFila(data::RsFORMASPAGO, [prepago] {
                        data::RsFORMASPAGO->Edit();
                        data::RsFORMASPAGO->setValue("FORMTPV", QStringLiteral("1"));
                        if (prepago)
                            data::RsFORMASPAGO->setValue("FORMOPCPREPAGO", QStringLiteral("1"));
                    });
            formasPago_->addItems({QStringLiteral("0001 - Contado"), QStringLiteral("0006 - Tarjeta")});
            // This path starts on 0006 - Tarjeta and skips the block below, as formas stays empty.
            formasPago_->setCurrentIndex(1);
        }
    } catch (const dao::Error &) {
    }
    if (!formas.isEmpty()) {
        // With the code in front, sorting the text sorts by code. The first entry stays chosen
        // unless the proposed method is found in the list.
        formas.sort();
        formasPago_->addItems(formas);
        formasPago_->setCurrentIndex(0);
        if (!fpagoCaja.isEmpty())
            for (int i = 0; i < formas.size(); ++i)
                if (formas[i].left(4) == fpagoCaja) {
                    formasPago_->setCurrentIndex(i);
                    break;
                }
    }

    // The layouts offered are the .tck files of the program's folder. The first by name is chosen
    // unless the till names another, compared without regard to case; with no files the index is
    // -1 and Aceptar() hands over an empty name.
    const QStringList ficheros = QDir(CarpetaPrograma()).entryList({QStringLiteral("*.tck")}, QDir::Files,
                                                                    QDir::Name | QDir::IgnoreCase);
    formatos_->addItems(ficheros);
    const QString formatoCaja = campoCaja("CAJASCONFITICKET").trimmed();
    int elegido = ficheros.isEmpty() ? -1 : 0;
    for (int i = 0; i < ficheros.size(); ++i)
        if (ficheros[i].compare(formatoCaja, Qt::CaseInsensitive) == 0)
            elegido = i;
    formatos_->setCurrentIndex(elegido);

    try {
        dao::RecordsetRef rs = data::BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT REPCODIGO, REPDESCRI FROM REPTABLA WHERE REPTIPOREPRES = ?"),
            dao::RecordsetType::Snapshot, {QStringLiteral("2")});
        for (; !rs->eof(); rs->MoveNext())
            vendedores_->addItem(rs->value(0).toString() + QStringLiteral(" - ") + rs->value(1).toString());
        rs->Close();
    } catch (const dao::Error &) {
    }
    // Adding the first entry to an empty combo box selects it, so the choice is cleared before the
    // active seller is looked for. When that seller is not listed nothing stays chosen and
    // Aceptar() falls back to VendedorActivo.
    vendedores_->setCurrentIndex(-1);
    for (int i = 0; i < vendedores_->count(); ++i)
        if (vendedores_->itemText(i).left(4) == pos::terminal().VendedorActivo) {
            vendedores_->setCurrentIndex(i);
            break;
        }
    // Only a 1 in the till's record lets the seller be changed here; any other value, or no
    // record, locks the starting choice.
    vendedores_->setEnabled(campoCaja("CAJASCAMBIOUSUARIO").trimmed() == QLatin1String("1"));

    for (int i = 1; i <= 10; ++i)
        copias_->addItem(QString::number(i));
    const double n = campoCaja("CAJASNUMEROCOPIAS").toDouble();
    // Entry i reads i + 1, so a setting of 3 picks index 2. Blank, zero, one or negative picks the
    // first entry; above 10 nothing is chosen, and Aceptar() then hands over 0 copies.
    copias_->setCurrentIndex(n > 10 ? -1 : n > 1 ? int(n) - 1 : 0);
}

void FCobrar::muestraEnVisor(const QString &rotulo, const QString &importe)
{
    // The sales screen's two lines are cut at 30 characters, the amount before its euro sign is
    // added. The device receives both texts whole.
    pantalla_->Tit1()->setText(rotulo.left(30));
    // The euro sign, as the screen's total has it.
    pantalla_->Tit2()->setText(importe.left(30) + QStringLiteral(" €"));
    pos::DispositivosTerminal::actual().MuestraImporteEnVisor(rotulo, importe + QStringLiteral(" €"));
}

void FCobrar::MostrarTotalVisor(const QString &total)
{
    muestraEnVisor(campoCaja("CAJASTOTAL"), total);
}

void FCobrar::MostrarCambioVisor()
{
    // The change is read from its label, so muestraEntrega() or the constructor must have set it
    // first.
    muestraEnVisor(campoCaja("CAJASCAMBIO"), devolver_->text());
}

std::optional<documents::Importe> FCobrar::entrega(bool avisa)
{
    using documents::Importe;
    const std::optional<double> leido = ui::CifraDe(entrega_);
    if (!leido)
        return std::nullopt;
    Importe entregado = Importe::Redondea(*leido);
    const bool efectivo = EnEfectivo();
    // A return is left out because its total is negative: even 0 is above it, and the cap would
    // put a negative figure in the box. Cash is left out because its excess becomes the change.
    if (!efectivo && !EsDevolucion() && entregado > importeTotal_) {
        if (avisa)
            ui::dialogos().MsgBox(QStringLiteral("Un pago con «%1» no da cambio: se cobra el total del ticket, %2 €.")
                                      .arg(formasPago_->currentText().trimmed(),
                                           pos::LineasTicket::TextoDinero(importeTotal_)),
                                  ui::vbOKOnly | ui::vbInformation, QStringLiteral("Cobro de tickets"));
        // Once the total is in the box a second call finds nothing above it, so the message is not
        // repeated when Aceptar() reads the amount again after tomaEntrega().
        entregado = importeTotal_;
        entrega_->setText(pos::LineasTicket::TextoDinero(entregado));
    }
    return entregado;
}

void FCobrar::muestraEntrega(documents::Importe entregado)
{
    const documents::Importe cero;
    // At most one of these two is above zero. For a total of 12.50, handing over 10 leaves 2.50
    // owed, and 20 in cash gives 7.50 back. For a cash return of 12.50 with 0 handed over, the
    // change is 0 - (-12.50) = 12.50.
    const auto falta = importeTotal_ > entregado ? importeTotal_ - entregado : cero;
    const auto cambio = EnEfectivo() && entregado > importeTotal_ ? entregado - importeTotal_ : cero;
    // Writing the text from code also clears the box's modified flag, so leaving the box or
    // pressing F5 afterwards does not take the same amount twice.
    entrega_->setText(pos::LineasTicket::TextoDinero(entregado));
    pendiente_->setText(pos::LineasTicket::TextoDinero(falta));
    devolver_->setText(pos::LineasTicket::TextoDinero(cambio));
}

void FCobrar::muestraResultadoVisor()
{
    if (EnEfectivo() || EsDevolucion())
        MostrarCambioVisor();
    else
        MostrarTotalVisor(total_->text().trimmed());
}

bool FCobrar::tomaEntrega()
{
    // Enter, leaving the box and accepting all come through here. conEntrega_ is set only after a
    // readable amount and stays set, and from then on a change of method recalculates the figures.
    const auto entregado = entrega(true);
    if (!entregado)
        return false;
    conEntrega_ = true;
    muestraEntrega(*entregado);
    // A method that gives no change leaves the total on the display. The
    // drawer waits for the payment: the method may still change.
    if (EnEfectivo() || EsDevolucion())
        MostrarCambioVisor();
    return true;
}

void FCobrar::PasoImporte()
{
    // The focus stays in the box when no amount could be taken. When it moves, the box no longer
    // counts as modified, so its loss of focus takes nothing again.
    if (tomaEntrega())
        focusNextChild();
}

QString FCobrar::FormaElegida() const
{
    // The entry "0001 - Contado" gives 0001. With no entry chosen, or a blank code, the till's
    // CAJASFPAGO decides, both for the change and for what is handed to the sales screen.
    const QString forma = formasPago_->currentIndex() >= 0 ? formasPago_->currentText().left(4) : QString();
    return forma.trimmed().isEmpty() ? campoCaja("CAJASFPAGO") : forma;
}

bool FCobrar::EnEfectivo() const
{
    // Only cash goes into the drawer: a method the payment methods mark as
    // paid on the spot, as the count takes it.
    return pos::ArqueoCaja::FormaPago(FormaElegida().trimmed()) == QLatin1String("Efectivo");
}

void FCobrar::Aceptar()
{
    // The sales screen's fields are written only after the checks have passed, so each early
    // return leaves the window open and those fields as they were.
    if (!ui::CajasAdmitidas(this))
        return;
    // Typed and accepted from the box itself: its change is worked out and
    // shown first, as leaving the box does.
    if (entrega_->isModified())
        tomaEntrega();
    const QString tecleado = entrega_->text().trimmed();
    // A return is paid out as proposed: nothing needs handing over.
    const auto entregado = EsDevolucion() && tecleado.isEmpty() ? std::optional<documents::Importe>(documents::Importe())
                                                                : entrega(true);
    if (!entregado || (entregado->EsCero() && !EsDevolucion())) {
        QString texto = QStringLiteral("Por favor, Introduzca la cantidad entregada");
        // A card, or any method that is not cash, is paid with its amount too.
        const QString forma = formasPago_->currentIndex() >= 0 ? formasPago_->currentText() : QString();
        if (!forma.isEmpty() && pos::ArqueoCaja::FormaPago(forma.left(4)) != QLatin1String("Efectivo"))
            texto += QStringLiteral("\n\nUn pago con «%1» también lleva su cantidad: teclee lo cobrado con él (el "
                                    "total del ticket, %2) y pulse Intro; después, F5.")
                         .arg(forma.trimmed(), pos::LineasTicket::TextoDinero(importeTotal_));
        ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Información"));
        entrega_->setFocus();
        return;
    }
    // For a total of 20 and 15 handed over the seller is asked, and any answer but Yes goes back
    // to the window. A return with nothing handed over is not asked about, since its negative
    // total is below 0.
    if (importeTotal_ > *entregado &&
        ui::dialogos().MsgBox(QStringLiteral("La cantidad entregada es menor que el total del ticket, ¿Desea realmente "
                                             "cobrar el ticket?"),
                              ui::vbYesNo | ui::vbQuestion, QStringLiteral("Cobrar ticket")) != ui::vbYes)
        return;
    // This is 1 after accepting and 0 after cancelling, which tells the two endings apart on the
    // sales screen.
    pantalla_->Imprimir = 1;
    pantalla_->FormatoTicketCobro = formatos_->currentIndex() >= 0 ? formatos_->currentText() : QString();
    const QString vendedor = vendedores_->currentIndex() >= 0 ? vendedores_->currentText().left(4) : QString();
    pantalla_->VendedorCobro = vendedor.trimmed().isEmpty() ? pos::terminal().VendedorActivo : vendedor;
    pantalla_->FormaPagoCobro = FormaElegida();
    // The list holds 1 to 10, in order.
    pantalla_->NumeroCopias = copias_->currentIndex() >= 0 ? copias_->currentIndex() + 1 : 0;
    accept();
}

void FCobrar::Cancelar()
{
    pantalla_->Imprimir = 0;
    // Nothing handed over: the box left as the window closes gives no change.
    entrega_->setModified(false);
    reject();
}

void FCobrar::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_F5:
        Aceptar();
        return;
    case Qt::Key_F7:
        pantalla_->AperturaCajon();
        return;
    // Taken here because QDialog's own Escape would reject the dialog without setting Imprimir to
    // 0.
    case Qt::Key_Escape:
        Cancelar();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter comes here from the lists and the other controls, not from the amount box, whose
        // Enter eventFilter() has already consumed.
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

bool FCobrar::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == aceptar_ || objeto == cancelar_) && evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == aceptar_)
            Aceptar();
        else
            Cancelar();
        return true;
    }
    if (objeto == entrega_ && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, entrega_, &QLineEdit::selectAll);
    // Left by Tab or a click with what was typed, the change is worked out
    // as Enter works it out; not for a message or a list over the window.
    if (objeto == entrega_ && evento->type() == QEvent::FocusOut && entrega_->isModified()) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            tomaEntrega();
    }
    if (objeto == entrega_ && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // With no readable amount Enter just moves on, without a message; a missing amount is
            // refused later, in Aceptar().
            if (ui::CifraDe(entrega_))
                PasoImporte();
            else
                focusNextChild();
            // Consumed, or the line edit would pass Enter up to keyPressEvent() and the focus
            // would move a second time.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace torvex::quintavo
