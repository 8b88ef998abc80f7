/*
 * Asks the user through modal Qt dialogs placed over the active window. Message boxes and text
 * entries are built by ConstruyeMensaje and ConstruyeEntrada, which return them without showing
 * them, and the prompt methods then run them and turn the outcome into an answer constant or a
 * text. Both file prompts share eligeFichero, and the printer prompt can be handed over to an
 * installed chooser. The prompts hold a DevuelveActivacion while their dialog is up, so the window
 * that was active before gets the keyboard back.
 */
#include "platform/ui/DialogosQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace torvex::ui {

namespace {

// Null when no window of the program is active; the dialog then has no parent.
QWidget *ventanaActiva() { return QApplication::activeWindow(); }

// The window a box was asked over gets its activation back when the box
// closes: a display without a window manager hands it to nobody, and the
// keys typed next would reach no window.
class DevuelveActivacion
{
public:
    // Notes the window on construction, so it has to be created before the dialog takes the
    // activation. Being declared first, it is also destroyed after the dialog.
    DevuelveActivacion() : ventana_(ventanaActiva()) {}
    ~DevuelveActivacion()
    {
        // The box may still count as active until its hiding is processed.
        if (ventana_ && ventana_->isVisible() && QApplication::activeWindow() != ventana_)
            ventana_->activateWindow();
    }
    DevuelveActivacion(const DevuelveActivacion &) = delete;
    DevuelveActivacion &operator=(const DevuelveActivacion &) = delete;

private:
    // The window may be destroyed while the dialog runs its own event loop; the QPointer is then
    // null and nothing is activated.
    QPointer<QWidget> ventana_;
};

QString tituloOPrograma(const QString &titulo)
{
    return titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
}

struct Boton {
    int respuesta;
    QMessageBox::StandardButton estandar;
    const char *texto;
};

// Ties an answer constant to Qt's button and its Spanish caption. An unknown constant falls back
// to the first entry, OK.
const Boton &botonDe(int respuesta)
{
    static const Boton botones[] = {
        {vbOK, QMessageBox::Ok, "Aceptar"},          {vbCancel, QMessageBox::Cancel, "Cancelar"},
        {vbAbort, QMessageBox::Abort, "Anular"},     {vbRetry, QMessageBox::Retry, "Reintentar"},
        {vbIgnore, QMessageBox::Ignore, "Omitir"},   {vbYes, QMessageBox::Yes, "Sí"},
        {vbNo, QMessageBox::No, "No"},
    };
    for (const Boton &b : botones) {
        if (b.respuesta == respuesta)
            return b;
    }
    return botones[0];
}

QMessageBox::Icon iconoQt(int icono)
{
    switch (icono) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

std::unique_ptr<QMessageBox> DialogosQt::ConstruyeMensaje(const QString &texto, int flags, const QString &titulo,
                                                          QWidget *padre, const QStringList &rotulos)
{
    auto caja = std::make_unique<QMessageBox>(padre);
    caja->setWindowTitle(tituloOPrograma(titulo));
    caja->setText(texto);
    // Without this Qt guesses the format, and a message that looks like markup would be rendered
    // instead of shown as written.
    caja->setTextFormat(Qt::PlainText);
    caja->setIcon(iconoQt(IconoDe(flags)));
    const QList<int> respuestas = RespuestasDe(BotonesDe(flags));
    for (qsizetype i = 0; i < respuestas.size(); ++i) {
        const Boton &b = botonDe(respuestas[i]);
        caja->addButton(b.estandar);
        // Captions go by position, and a button beyond the end of the list keeps its usual one:
        // {"Grabar"} over vbYesNo shows "Grabar" and "No". The answer hangs on the standard
        // button, so captions do not alter it.
        caja->button(b.estandar)->setText(i < rotulos.size() ? rotulos[i] : QString::fromUtf8(b.texto));
    }
    // The default button is counted from 1 and is already limited to the buttons of the set, so
    // the index is in range: vbYesNo | vbDefaultButton2 gives 2, index 1, vbNo.
    caja->setDefaultButton(botonDe(respuestas[BotonPorDefectoDe(flags) - 1]).estandar);
    // Escape answers as the system's boxes do: Cancel where there is one,
    // OK in a box with only OK.
    if (respuestas.contains(vbCancel))
        caja->setEscapeButton(QMessageBox::Cancel);
    else if (respuestas.size() == 1)
        caja->setEscapeButton(QMessageBox::Ok);
    return caja;
}

int DialogosQt::RespuestaDe(const QMessageBox &caja, const QAbstractButton *boton)
{
    // 0 is not the value of any answer, so it stands for "no button pressed" and the caller picks
    // the fallback.
    if (!boton)
        return 0;
    // standardButton takes a non-const pointer though it only looks the button up, hence the cast.
    const auto estandar = caja.standardButton(const_cast<QAbstractButton *>(boton));
    for (int r : {vbOK, vbCancel, vbAbort, vbRetry, vbIgnore, vbYes, vbNo}) {
        if (botonDe(r).estandar == estandar)
            return r;
    }
    return 0;
}

int DialogosQt::MsgBox(const QString &texto, int flags, const QString &titulo)
{
    return MsgBoxRotulada(texto, flags, titulo, {});
}

int DialogosQt::MsgBoxRotulada(const QString &texto, int flags, const QString &titulo, const QStringList &rotulos)
{
    const DevuelveActivacion activacion;
    auto caja = ConstruyeMensaje(texto, flags, titulo, ventanaActiva(), rotulos);
    caja->exec();
    // On 0 the box's Cancel is answered, or else its last button: vbNo for vbYesNo, vbIgnore for
    // vbAbortRetryIgnore.
    const int r = RespuestaDe(*caja, caja->clickedButton());
    if (r)
        return r;
    // Closed without a button (only possible where Escape has no button).
    return RespuestasDe(BotonesDe(flags)).contains(vbCancel) ? vbCancel : RespuestasDe(BotonesDe(flags)).last();
}

std::unique_ptr<QInputDialog> DialogosQt::ConstruyeEntrada(const QString &mensaje, const QString &titulo,
                                                          const QString &porDefecto, QWidget *padre, bool oculta)
{
    auto dlg = std::make_unique<QInputDialog>(padre);
    if (oculta)
        dlg->setTextEchoMode(QLineEdit::Password);
    dlg->setWindowTitle(tituloOPrograma(titulo));
    dlg->setLabelText(mensaje);
    dlg->setTextValue(porDefecto);
    dlg->setOkButtonText(QStringLiteral("Aceptar"));
    dlg->setCancelButtonText(QStringLiteral("Cancelar"));
    return dlg;
}

QString DialogosQt::InputBox(const Toma &toma, const QString &mensaje, const QString &titulo, const QString &porDefecto)
{
    const DevuelveActivacion activacion;
    QString tecleado = porDefecto;
    for (;;) {
        // Each round builds a new dialog, filled with the default the first time and with the
        // refused typing after that.
        auto dlg = ConstruyeEntrada(mensaje, titulo, tecleado, ventanaActiva());
        if (dlg->exec() != QDialog::Accepted)
            return QString();
        tecleado = dlg->textValue();
        QString motivo;
        const QString respuesta = LeeRespuesta(toma, tecleado, &motivo);
        // An empty motivo means the text was accepted. The value returned is the one LeeRespuesta
        // made of it, which may differ from what was typed.
        if (motivo.isEmpty())
            return respuesta;
        // Asked again with the typing kept, to be mended.
        MsgBox(motivo, vbOKOnly | vbExclamation, titulo);
    }
}

QString DialogosQt::InputBoxClave(const QString &mensaje, const QString &titulo)
{
    const DevuelveActivacion activacion;
    auto dlg = ConstruyeEntrada(mensaje, titulo, QString(), ventanaActiva(), true);
    if (dlg->exec() != QDialog::Accepted)
        return QString();
    // Returned exactly as typed, without LeeRespuesta or a second round.
    return dlg->textValue();
}

namespace {

// The program's own chooser, whatever the desktop offers: the desktop's
// speaks the machine's language, this one the program's Spanish. The columns
// of its list read their headings whole; the name takes the room left.
QString eligeFichero(QFileDialog::AcceptMode modo, const QString &titulo, const QString &inicio, const QString &filtro)
{
    QFileDialog dlg(ventanaActiva(), titulo, inicio, FiltroQt(filtro));
    // Has to be set before the list is looked up: "treeView" is a child of Qt's own dialog, and
    // with a native one there may be none to adjust.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(modo);
    // Opening demands a file that exists; saving also accepts a new name.
    dlg.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (auto *lista = dlg.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *h = lista->header();
        h->setStretchLastSection(false);
        // Starts at 1 because column 0 is the name, which stretches. The others only grow: a
        // column of 80 whose heading needs 104 becomes 104, and one of 120 stays as it is.
        for (int c = 1; c < h->count(); ++c)
            h->resizeSection(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
        h->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    const QStringList elegidos = dlg.selectedFiles();
    return elegidos.isEmpty() ? QString() : elegidos.first();
}

} // namespace

QString DialogosQt::AbreFichero(const QString &filtro, const QString &titulo, const QString &carpetaInicial)
{
    const DevuelveActivacion activacion;
    return eligeFichero(QFileDialog::AcceptOpen, titulo, carpetaInicial, filtro);
}

QString DialogosQt::GuardaFichero(const QString &filtro, const QString &titulo, const QString &carpetaInicial,
                                  const QString &nombre)
{
    const DevuelveActivacion activacion;
    // The dialog takes folder and suggested name as one path: "datos" and "lista.txt" give
    // "datos/lista.txt", and without a folder the name goes alone.
    QString inicio = carpetaInicial;
    if (!nombre.isEmpty())
        inicio = inicio.isEmpty() ? nombre : inicio + u'/' + nombre;
    return eligeFichero(QFileDialog::AcceptSave, titulo, inicio, filtro);
}

QColor DialogosQt::EligeColor(const QColor &inicial, const QString &titulo)
{
    const DevuelveActivacion activacion;
    // White is just the starting colour when none is given; cancelling still returns an invalid
    // colour.
    return QColorDialog::getColor(inicial.isValid() ? inicial : QColor(Qt::white), ventanaActiva(), titulo);
}

namespace {
DialogosQt::ElectorImpresoras &elector()
{
    static DialogosQt::ElectorImpresoras e;
    return e;
}
} // namespace

// The chooser is shared by all instances and stays until it is replaced; an empty one brings the
// print dialog back.
void DialogosQt::FijaElectorImpresoras(ElectorImpresoras e) { elector() = std::move(e); }

QString DialogosQt::EligeImpresora(const QString &actual, const QString &titulo)
{
    // Tested first, so with a chooser installed neither a QPrinter nor a dialog is created.
    if (elector())
        return elector()(actual, titulo);
    // Declared before the dialog, which keeps a pointer to it and so must be destroyed first.
    QPrinter impresora;
    if (!actual.isEmpty())
        impresora.setPrinterName(actual);
    const DevuelveActivacion activacion;
    QPrintDialog dlg(&impresora, ventanaActiva());
    if (!titulo.isEmpty())
        dlg.setWindowTitle(titulo);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    // The accepted dialog has written the user's choice into impresora, so the name is read from
    // there.
    return impresora.printerName();
}

} // namespace torvex::ui
