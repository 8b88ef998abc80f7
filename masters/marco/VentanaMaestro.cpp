/*
 * Runs a record window from the settings in datos_: the side bar and the buttons both end in
 * Orden, while focus on the code and description boxes pads the code and reads its record.
 * FijaCajas must come before the code proposals and the focus rules, which use the boxes untested.
 * nuevo_ holds whether the last Lee found no record, and GrabaRegistro passes it on so that a row
 * stored meanwhile is refused. A code taken by TomaCodigoPropuesto waits in propuesto_ until the
 * window is shown.
 */
#include "masters/marco/VentanaMaestro.h"

#include "data/empresa/BarraPrincipal.h"
#include "masters/marco/PeticionListado.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Codigos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/VigiaCifras.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/HOTLINE.h"
#include "platform/report/TrabajoInforme.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <utility>

namespace torvex::masters {

// While empty, EnPrincipal goes by the executable's file name; a value set here takes its place.
QString VentanaMaestro::NombrePrograma;

namespace {

// The light of the title panel, idle or lit, when the main window has lent
// none.
QPixmap luzDibujada(bool encendida)
{
    QPixmap pm(ui::TwipsAPixeles(1305), ui::TwipsAPixeles(300, Qt::Vertical));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The light leaves 3 pixels above and below and 4 at the right. With a height of 20, d is 14:
    // the light spans width-18 to width-4 and the text ends at width-24.
    const int d = pm.height() - 6;
    QRadialGradient g(pm.width() - d / 2 - 4, pm.height() / 2, d / 2);
    g.setColorAt(0, encendida ? QColor(0xff, 0xf3, 0x9a) : QColor(0x9a, 0xa4, 0xb0));
    g.setColorAt(1, encendida ? QColor(0xf0, 0xa0, 0x10) : QColor(0x50, 0x5a, 0x66));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(pm.width() - d / 2 - 4, pm.height() / 2.0), d / 2.0, d / 2.0);
    p.setPen(encendida ? QColor(0xff, 0xe0, 0x80) : QColor(0xc8, 0xd0, 0xd8));
    p.drawText(QRect(0, 0, pm.width() - d - 10, pm.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("TorVex"));
    return pm;
}

// Also the mark by which Carga finds the boxes to darken in a remote session: a box given another
// base colour keeps it.
const QColor GrisCaja(0xE0, 0xE0, 0xE0);
const QColor GrisRemoto(0xC0, 0xC0, 0xC0);

} // namespace

bool VentanaMaestro::EnPrincipal()
{
    // Just the last suffix is dropped, and case does not count: "torvex.exe" matches,
    // "torvex.old.exe" does not.
    const QString nombre =
        NombrePrograma.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : NombrePrograma;
    return nombre.toUpper() == QLatin1String("TORVEX");
}

VentanaMaestro::VentanaMaestro(DatosMaestro datos, QWidget *padre) : ui::MarcoMantenimiento(padre), datos_(std::move(datos))
{
    setObjectName(datos_.formulario);
    FijaTitulo(datos_.titulo);
    FijaGrupo(datos_.grupo);
    FijaClaveNuevo(datos_.claveNuevo);
    setEnterEnMultilinea(true);

    imgob_ = new QLabel(PanelTitulo());
    imgob_->setObjectName(QStringLiteral("imgob"));
    // Without tracking, Qt reports moves only while a button is held, and the light would not
    // react to hovering.
    imgob_->setMouseTracking(true);
    imgob_->installEventFilter(this);
    auto *fila = new QHBoxLayout(PanelTitulo());
    fila->setContentsMargins(0, 0, 2, 0);
    fila->addStretch(1);
    fila->addWidget(imgob_);
    enciende(false);
    for (QWidget *w : {static_cast<QWidget *>(PanelTitulo()), static_cast<QWidget *>(BarraLateral())})
        ApagaLuzSobre(w);

    // The side bar and the buttons run the same commands, but some windows
    // tell them apart: the side bar is dispatched here.
    disconnect(BarraLateral(), &ui::SideBar::ItemClick, this, nullptr);
    // The frame's own connection is cut first, so that one click does not run a command twice.
    connect(BarraLateral(), &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) {
        // The key of the new-record item differs between windows, so it is compared with datos_
        // and not through ClaveDe.
        if (clave == datos_.claveNuevo) {
            if (ComandoHabilitado(Comando::Nuevo))
                Orden(Comando::Nuevo, Origen::Lateral);
            return;
        }
        for (Comando c : {Comando::Grabar, Comando::Borrar, Comando::Listado, Comando::Ayuda, Comando::Salir}) {
            if (clave == ClaveDe(c)) {
                // A save from the bar reads boxes that were not left: what
                // they hold is judged first, as their leaving judges it.
                if (ComandoHabilitado(c) && (c != Comando::Grabar || ui::CajasAdmitidas(this)))
                    Orden(c, Origen::Lateral);
                // A standard key ends here even when its command is disabled or a box is refused,
                // so it never reaches OrdenPropia.
                return;
            }
        }
        OrdenPropia(clave);
    });
    // Leaving goes through Orden, whose Salir case calls close().
    setCierraAlSalir(false);
    connect(this, &MarcoMantenimiento::ComandoNuevo, this, [this] { Orden(Comando::Nuevo, Origen::Boton); });
    connect(this, &MarcoMantenimiento::ComandoGrabar, this, [this] { Orden(Grabar, Origen::Boton); });
    connect(this, &MarcoMantenimiento::ComandoBorrar, this, [this] { Orden(Borrar, Origen::Boton); });
    connect(this, &MarcoMantenimiento::ComandoListado, this, [this] { Orden(Comando::Listado, Origen::Boton); });
    connect(this, &MarcoMantenimiento::ComandoAyuda, this, [this] { Orden(Comando::Ayuda, Origen::Boton); });
    connect(this, &MarcoMantenimiento::ComandoSalir, this, [this] { Orden(Salir, Origen::Boton); });
    // Judged at construction: a printer installed later does not by itself enable the listing.
    HabilitaComando(Comando::Listado, HayImpresorListados());
}

// Takes the window's own boxes; codigo and descripcion must not be null, while a window without a
// lookup button passes null for buscar.
void VentanaMaestro::FijaCajas(QLineEdit *codigo, QToolButton *buscar, QLineEdit *descripcion)
{
    codigo_ = codigo;
    descripcion_ = descripcion;
    buscar_ = buscar;
    // Four is the starting width. A window may set another afterwards, and declaraCodigo takes it
    // up when called again from Carga and showEvent.
    codigo_->setMaxLength(4);
    // No filter on the boxes themselves (nor on the fields below): the frame
    // sees every event of the application already, and a second filter would
    // run their rules twice.
    declaraCodigo();
    ui::LeeTexto(descripcion_);
    if (buscar_)
        connect(buscar_, &QToolButton::clicked, this, [this] { BuscaCodigo(); });
    for (QLineEdit *caja : {codigo_, descripcion_}) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, GrisCaja);
        caja->setPalette(p);
    }
}

// Declares the code box to the frame with its current width. It can be called repeatedly: it does
// nothing when the width is unchanged.
void VentanaMaestro::declaraCodigo()
{
    if (!codigo_)
        return;
    // Such a window takes its code as typed, so the box is declared as plain text and gets no
    // lookup callback.
    if (datos_.codigoTalCual) {
        ui::LeeTexto(codigo_);
        return;
    }
    // A window that declared its code box its own way keeps it.
    const std::optional<ui::TipoCodigo> actual = ui::CodigoDeCaja(codigo_);
    // On the first call neither declaration exists, so the box is declared. A second call at width
    // 4 finds the same one and returns; if the window has since set width 6, the 4 no longer
    // matches and the box is declared anew.
    if (actual != codigoDeclarado_ || (actual && actual->ancho == codigo_->maxLength()))
        return;
    const QString clase = datos_.claseCodigo.isEmpty() ? datos_.grupo.toLower() : datos_.claseCodigo;
    codigoDeclarado_ = ui::Codigo(clase, codigo_->maxLength());
    // The callback marks the code as looked up before running AlSalirCodigo, so that the focus
    // leaving the box afterwards does not repeat the lookup in eventFilter.
    ui::LeeCodigo(codigo_, *codigoDeclarado_, [this](const QString &) {
        buscado_ = true;
        AlSalirCodigo();
        return true;
    });
}

// Registers a field that cannot be entered while the code box is blank: eventFilter sends the
// focus back. FijaCajas must have been called by the time such a field gets the focus.
void VentanaMaestro::ExigeCodigo(QWidget *campo)
{
    exigenCodigo_ << campo;
}

void VentanaMaestro::ApagaLuzSobre(QWidget *control)
{
    apaganLuz_ << control;
    // The light goes out on mouse moves over the control, which arrive without a pressed button
    // only with tracking on.
    control->setMouseTracking(true);
}

void VentanaMaestro::Carga()
{
    const session::EstadoSesion &e = session::estado();
    // Centres the window in the work area, in twips: an area starting at 600 and 9000 high puts a
    // window 3000 high at 600 + 6000 / 2 = 3600. Without a known area the window stays where it
    // is.
    if (e.EspacioTrabajoAncho > 0 && e.EspacioTrabajoAlto > 0) {
        const double arriba = e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - ui::PixelesATwips(height(), Qt::Vertical)) / 2;
        const double izquierda = e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - ui::PixelesATwips(width())) / 2;
        move(ui::TwipsAPixeles(int(izquierda)), ui::TwipsAPixeles(int(arriba), Qt::Vertical));
    }
    // The window has set its code box's width by now.
    declaraCodigo();
    if (e.SesionRemota == QLatin1String("1")) {
        // The plain look of a remote session: light grey boxes a shade darker.
        for (QWidget *w : findChildren<QWidget *>()) {
            QPalette p = w->palette();
            if (p.color(QPalette::Base) == GrisCaja) {
                p.setColor(QPalette::Base, GrisRemoto);
                w->setPalette(p);
            }
        }
    }
    // The window opens with the cursor in the code box, its first control.
    if (codigo_)
        codigo_->setFocus();
    imgob_->setToolTip(QStringLiteral("Torvex.- Ver.%1.%2 Build %3")
                           .arg(session::VersionMayor)
                           .arg(session::VersionMenor)
                           .arg(session::VersionRevision));
}

void VentanaMaestro::enciende(bool on)
{
    luz_ = on;
    // The pictures lent by the main window come first; a null one means none was lent.
    const QPixmap &prestada = on ? session::HOTLINE::LuzEncendida() : session::HOTLINE::LuzApagada();
    // Drawn once and shared by the windows. They are made on first use because a pixmap needs the
    // application to exist.
    static const QPixmap apagada = luzDibujada(false), encendida = luzDibujada(true);
    imgob_->setPixmap(!prestada.isNull() ? prestada : (on ? encendida : apagada));
}

// Carries out a standard command. The origin makes no difference here.
void VentanaMaestro::Orden(Comando c, Origen)
{
    switch (c) {
    case Comando::Nuevo:
        NuevoCodigo();
        break;
    case Grabar:
        // Only the lack of anything to store is told here; for a refused record GrabaRegistro has
        // already shown its own message.
        if (Escribe() == Grabacion::NadaQueGrabar && !datos_.avisoSinCodigo.isEmpty())
            ui::dialogos().MsgBox(datos_.avisoSinCodigo, ui::vbInformation, datos_.tituloMensajes);
        break;
    case Borrar:
        Borra();
        break;
    case Comando::Listado:
        ImprimeIndice();
        break;
    case Comando::Ayuda:
        MuestraAyuda();
        break;
    case Salir:
        close();
        break;
    }
}

// Receives the side bar keys that match no standard command, and ignores them here.
void VentanaMaestro::OrdenPropia(const QString &) {}

void VentanaMaestro::NuevoCodigo()
{
    Limpia();
    const std::optional<QString> ultimo = tabla_ ? tabla_->UltimoCodigo() : std::nullopt;
    // Without a table, or with one that cannot be read, the window stays cleared and no code is
    // proposed.
    if (!ultimo)
        return;
    if (ultimo->isEmpty()) {
        codigo_->setText(QStringLiteral("0001"));
        return;
    }
    // The highest code plus one; a code already taken (codes that are not
    // numbers sort last) moves the proposal on.
    proponeDesde(ProponeCodigo(*ultimo, codigo_->maxLength()));
}

// Proposes the number of rows plus one. After deletions that code may be taken: with codes 1 to 5
// and 2 deleted, four rows propose 5, which exists, and proponeDesde moves on.
void VentanaMaestro::NuevoCodigoContando()
{
    Limpia();
    qint64 registros = 0;
    try {
        registros = tabla_ ? tabla_->Recordset()->recordCount() : 0;
    } catch (const dao::Error &) {
        // A count that cannot be read leaves the window cleared, with no proposal.
        return;
    }
    proponeDesde(RELLENACODIGO(QString::number(registros + 1), codigo_->maxLength()));
}

void VentanaMaestro::proponeDesde(QString propuesto)
{
    // A proposal wider than the box is dropped, not cut, since a shortened code would name another
    // record.
    if (!CodigoCabe(propuesto, codigo_->maxLength()))
        propuesto.clear();
    // Steps over codes already in the table. An empty proposal ends the search and leaves the box
    // empty; the bound keeps it from running on endlessly.
    for (int i = 0; i < 10000 && !propuesto.isEmpty() && tabla_->Existe(propuesto); ++i)
        propuesto = ProponeCodigo(propuesto, codigo_->maxLength());
    codigo_->setText(propuesto);
    // Entering the description runs AlEntrarDescripcion, which looks the code up and so sets
    // nuevo_. With an empty proposal it sends the cursor back to the code box.
    descripcion_->setFocus();
}

void VentanaMaestro::TomaCodigoPropuesto()
{
    const QString aCrear = session::busqueda().CodigoACrear.trimmed();
    if (aCrear.isEmpty())
        return;
    // Never cut: a code the box cannot hold is told, not shortened.
    if (aCrear.size() > codigo_->maxLength() || !CodigoCabe(aCrear, codigo_->maxLength())) {
        ui::dialogos().MsgBox(AvisoCodigoLargo(aCrear, codigo_->maxLength()), ui::vbExclamation, datos_.tituloMensajes);
        return;
    }
    // Kept for showEvent: written into the box now, it could be wiped by AlEntrarCodigo when the
    // code box takes the focus.
    propuesto_ = aCrear;
}

void VentanaMaestro::showEvent(QShowEvent *evento)
{
    ui::MarcoMantenimiento::showEvent(evento);
    declaraCodigo();
    if (propuesto_.isEmpty())
        return;
    codigo_->setText(propuesto_);
    // Emptied once used, so that showing the window again does not bring the same code back.
    propuesto_.clear();
    descripcion_->setFocus();
}

void VentanaMaestro::ImprimeIndice(std::optional<QStringList> bases)
{
    PunteroOcupado ocupado;
    // The record on the screen is stored first so that the listing includes it. Having nothing to
    // store does not stop the printing; a refused box or record does.
    if (!ui::CajasAdmitidas(this) || Escribe() == Grabacion::Rechazado)
        return;
    // A list given by the caller replaces the window's own even when it is empty.
    Imprime(datos_.plantilla, datos_.tituloListado, bases ? *bases : datos_.bases);
}

void VentanaMaestro::Imprime(const QString &plantilla, const QString &titulo, const QStringList &bases)
{
    PeticionListado p;
    p.titulo = titulo;
    // A template that is not found gives an empty path, and the request is still sent.
    p.plantilla = report::RutaPlantilla(plantilla).value_or(QString());
    // A separator is added after the program's folder but not after CarpetaEmpresa, which must end
    // with its own.
    for (const QString &b : bases)
        p.bases << (datos_.basesEnPrograma ? CarpetaPrograma() + QLatin1Char('/') : sesion().CarpetaEmpresa) + b;
    ImprimeListado(p, this);
}

void VentanaMaestro::MuestraAyuda()
{
    PunteroOcupado ocupado;
    devices::lanzador().MuestraAyuda(datos_.paginaAyuda);
}

void VentanaMaestro::BuscaCodigo()
{
    const QString codigo = EligeEnBusqueda(datos_.tipoBusqueda, this);
    // A lookup closed without a choice leaves the screen as it was.
    if (codigo.isEmpty())
        return;
    codigo_->setText(codigo);
    // The chosen row may have been deleted meanwhile; its code then counts as new.
    nuevo_ = !Lee();
    activateWindow();
    descripcion_->setFocus();
}

void VentanaMaestro::AlEntrarCodigo()
{
    // Entering the code box starts over with a clear window, unless a code selected in a lookup is
    // still pending.
    if (session::busqueda().CodigoSeleccionado.trimmed().isEmpty())
        Limpia();
}

void VentanaMaestro::AlSalirCodigo()
{
    // Only a truly empty box stops here: one holding blanks is not padded but is still looked up.
    if (codigo_->text().isEmpty())
        return;
    // The code is judged before it is padded, so one that does not fit stays in the box for the
    // user to correct.
    if (!CodigoCabe(codigo_->text(), codigo_->maxLength())) {
        ui::dialogos().MsgBox(AvisoCodigoLargo(codigo_->text(), codigo_->maxLength()), ui::vbExclamation,
                              datos_.tituloMensajes);
        return;
    }
    if (!codigo_->text().trimmed().isEmpty())
        codigo_->setText(RELLENACODIGO(codigo_->text().trimmed(), codigo_->maxLength()));
    nuevo_ = !Lee();
}

void VentanaMaestro::AlEntrarDescripcion()
{
    if (codigo_->text().trimmed().isEmpty()) {
        codigo_->setFocus();
        return;
    }
    // Read again on entry, because a code set by the program may never have passed through
    // AlSalirCodigo.
    nuevo_ = !Lee();
}

// Deletes a record in three steps: it must exist, no other table may use it, and the user must
// confirm. Conservado means that the record stays and the screen should too.
VentanaMaestro::Borrado VentanaMaestro::BorraRegistro(const TablaMaestra &tabla, const QString &codigo)
{
    if (codigo.trimmed().isEmpty() || !tabla.Existe(codigo))
        return Borrado::NoExiste;
    const std::optional<bool> enUso = tabla.EnUso(codigo);
    // An unknown answer counts as in use, so a failed check never leads to a deletion; the message
    // tells the two cases apart.
    if (enUso.value_or(true)) {
        ui::dialogos().MsgBox(enUso ? datos_.avisoEnUso
                                    : QStringLiteral("No se ha podido comprobar si otros registros usan el código ") +
                                          codigo.trimmed() + QStringLiteral(": no se elimina."),
                              ui::vbExclamation, datos_.tituloMensajes);
        return Borrado::Conservado;
    }
    // No is the default button, so Enter alone deletes nothing.
    if (ui::dialogos().MsgBox(datos_.preguntaBorrado, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                              datos_.tituloMensajes) != ui::vbYes)
        return Borrado::Conservado;
    try {
        // Another workstation may delete the row while the question is open; that gives NoExiste,
        // not an error.
        return tabla.Borra(codigo) ? Borrado::Hecho : Borrado::NoExiste;
    } catch (const dao::Error &e) {
        AvisaError(e);
        return Borrado::Conservado;
    }
}

VentanaMaestro::Grabacion VentanaMaestro::GrabaRegistro(const TablaMaestra &tabla,
                                                        const QMap<QString, QVariant> &registro,
                                                        const QHash<QString, QString> &etiquetas)
{
    // Checked before writing, so that the user learns which field is too long and its limit
    // instead of reading an engine error.
    if (!CabeEnCampos(tabla, registro, etiquetas))
        return Grabacion::Rechazado;
    try {
        // If the code was free when last read but has been stored since, nuevo_ is true and Graba
        // throws DuplicateKey, which AvisaError explains.
        tabla.Graba(registro, nuevo_);
    } catch (const dao::Error &e) {
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    // Cleared only after a successful write: a refused record stays on the screen with what was
    // typed.
    Limpia();
    return Grabacion::Grabado;
}

void VentanaMaestro::BorraYLimpia(const TablaMaestra &tabla, const QString &codigo)
{
    // A record that no longer exists clears the screen too, as there is nothing left to show.
    if (BorraRegistro(tabla, codigo) != Borrado::Conservado)
        Limpia();
}

void VentanaMaestro::AvisaError(const dao::Error &e)
{
    // The message names the code in the box, not one taken from the error, so the box must still
    // hold the code being stored.
    const QString texto = e.number() == dao::err::DuplicateKey
                              ? QStringLiteral("El código ") + codigo_->text().trimmed() +
                                    QStringLiteral(" ya existe: otro puesto lo ha grabado mientras tanto. "
                                                   "Compruebe el código antes de grabar.")
                              : QStringLiteral("No se ha podido completar la operación: ") + e.description();
    ui::dialogos().MsgBox(texto, ui::vbExclamation, datos_.tituloMensajes);
}

bool VentanaMaestro::CabeEnCampos(const TablaMaestra &tabla, const QMap<QString, QVariant> &registro,
                                  const QHash<QString, QString> &etiquetas)
{
    // Only the first misfit is told; the next one comes up at the next attempt. The label is
    // looked up by the field name the recordset gives, letter case included, and the bare name
    // serves when there is none.
    const auto largo = tabla.TextoQueNoCabe(registro);
    if (!largo)
        return true;
    ui::dialogos().MsgBox(AvisoTextoLargo(etiquetas.value(largo->first, largo->first), largo->second) +
                              QStringLiteral(" Acorte el texto antes de grabar."),
                          ui::vbExclamation, datos_.tituloMensajes);
    return false;
}

bool VentanaMaestro::event(QEvent *evento)
{
    // In the main program the active window writes its title into the message tool of the main
    // bar. A missing bar, band or tool just skips this.
    if (evento->type() == QEvent::WindowActivate && EnPrincipal()) {
        if (ui::CommandBar *barra = data::BarraPrincipal())
            if (ui::CommandBarBand *sb = barra->Bands(QStringLiteral("sb")))
                if (ui::CommandBarTool *t = sb->Tool(QStringLiteral("Mensaje")))
                    t->setCaption(Titulo());
    }
    return ui::MarcoMantenimiento::event(evento);
}

bool VentanaMaestro::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseMove || tipo == QEvent::Enter) {
        if (objeto == imgob_) {
            enciende(true);
            return true; // not passed on to the panel, which would put it out
        }
        // Any registered control under the pointer puts the light out, since leaving the light
        // itself is not watched.
        if (apaganLuz_.contains(objeto))
            enciende(false);
    }
    // Focus that comes and goes with the window (a dialog over it) is no
    // entering or leaving of a field.
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            if (objeto == codigo_ && tipo == QEvent::FocusIn) {
                // A mark left from an earlier lookup must not silence the next leaving of the box.
                buscado_ = false;
                AlEntrarCodigo();
            } else if (objeto == codigo_) {
                // Reads and resets the mark in one step: if the box's callback has just looked the
                // code up, this one leaving is skipped and later ones count again.
                if (!std::exchange(buscado_, false))
                    AlSalirCodigo();
            } else if (objeto == descripcion_ && tipo == QEvent::FocusIn) {
                AlEntrarDescripcion();
            } else if (tipo == QEvent::FocusIn && exigenCodigo_.contains(objeto) && codigo_->text().trimmed().isEmpty()) {
                // This focus change comes back through the filter as an entry to the code box, so
                // AlEntrarCodigo runs as well.
                codigo_->setFocus();
            }
        }
    }
    // The frame still gets these events, because the focus rules above add to its own handling and
    // do not replace it.
    return ui::MarcoMantenimiento::eventFilter(objeto, evento);
}

} // namespace torvex::masters
