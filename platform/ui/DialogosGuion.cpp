/*
 * Plays the user's part from a queue of scripted answers. Each prompt fills in a Peticion, takes
 * its answer through siguiente, which checks the answer's type, and is then stored with the answer
 * it got. Text prompts share responde, while message boxes and colours do their own checking and
 * fallback. Misfits are added to the error list and logged as warnings, and the caller still gets
 * a usable answer, so a run goes on to its end.
 */
#include "platform/ui/DialogosGuion.h"

#include <QDebug>

#include <utility>

namespace torvex::ui {

namespace {
const char *nombreDe(DialogosGuion::Tipo t)
{
    switch (t) {
    case DialogosGuion::Tipo::MsgBox:
        return "MsgBox";
    case DialogosGuion::Tipo::InputBox:
        return "InputBox";
    case DialogosGuion::Tipo::AbreFichero:
        return "AbreFichero";
    case DialogosGuion::Tipo::GuardaFichero:
        return "GuardaFichero";
    case DialogosGuion::Tipo::EligeColor:
        return "EligeColor";
    case DialogosGuion::Tipo::EligeImpresora:
        return "EligeImpresora";
    }
    return "?";
}
} // namespace

DialogosGuion::DialogosGuion(bool instalar)
{
    if (instalar)
        FijaDialogos(this);
}

// Uninstalling is left to the base destructor, which acts if this prompter is still the current
// one.
DialogosGuion::~DialogosGuion() = default;

DialogosGuion &DialogosGuion::Responde(int respuestaMsgBox)
{
    // The type held in the QVariant decides which prompts the answer fits: int for message boxes,
    // QString for text, file and printer prompts, QColor for colours.
    guion_.push_back(QVariant(respuestaMsgBox));
    return *this;
}

DialogosGuion &DialogosGuion::Responde(const QString &texto)
{
    guion_.push_back(QVariant(texto));
    return *this;
}

DialogosGuion &DialogosGuion::Responde(const QColor &color)
{
    guion_.push_back(QVariant(color));
    return *this;
}

QStringList DialogosGuion::Mensajes() const
{
    QStringList out;
    // The boxes that InputBox raises to refuse an answer are included, since they go through
    // MsgBox as well.
    for (const Peticion &p : peticiones_) {
        if (p.tipo == Tipo::MsgBox)
            out << p.texto;
    }
    return out;
}

void DialogosGuion::Limpia()
{
    // Clears the script and the records but leaves the prompter installed.
    guion_.clear();
    peticiones_.clear();
    errores_.clear();
}

// Returns an invalid QVariant when the script is empty or its front answer has another type; the
// callers turn that into their own way of cancelling.
QVariant DialogosGuion::siguiente(const Peticion &p, QMetaType::Type esperado)
{
    const QString quien = QStringLiteral("%1 \"%2\" (%3)").arg(QString::fromLatin1(nombreDe(p.tipo)), p.texto, p.titulo);
    if (guion_.empty()) {
        errores_ << QStringLiteral("sin respuesta para ") + quien;
        qWarning().noquote() << "DialogosGuion:" << errores_.last();
        return QVariant();
    }
    QVariant r = guion_.front();
    if (r.typeId() != esperado) {
        errores_ << QStringLiteral("la respuesta %1 no sirve para ").arg(r.toString()) + quien;
        qWarning().noquote() << "DialogosGuion:" << errores_.last();
        return QVariant();
    }
    // Removed only once the type fits. An answer of the wrong type stays at the front and is
    // offered again to the next prompt.
    guion_.pop_front();
    return r;
}

int DialogosGuion::MsgBoxRotulada(const QString &texto, int flags, const QString &titulo, const QStringList &rotulos)
{
    // Through MsgBox, which a script's own prompter may watch.
    rotulos_ = rotulos;
    return MsgBox(texto, flags, titulo);
}

int DialogosGuion::MsgBox(const QString &texto, int flags, const QString &titulo)
{
    Peticion p;
    // Takes the captions and empties rotulos_ in one step, so that a plain MsgBox asked later does
    // not record those of an earlier box.
    p.rotulos = std::exchange(rotulos_, {});
    p.tipo = Tipo::MsgBox;
    p.texto = texto;
    p.titulo = titulo;
    p.flags = flags;
    p.botones = BotonesDe(flags);
    p.icono = IconoDe(flags);
    p.botonPorDefecto = BotonPorDefectoDe(flags);
    const QList<int> validas = RespuestasDe(p.botones);
    QVariant r = siguiente(p, QMetaType::Int);
    // The type was right, so this answer has already left the script. With vbYes scripted for a
    // vbOKCancel box, the error is noted and vbCancel is returned.
    if (r.isValid() && !validas.contains(r.toInt())) {
        errores_ << QStringLiteral("la respuesta %1 no es un botón de MsgBox \"%2\"").arg(r.toInt()).arg(texto);
        qWarning().noquote() << "DialogosGuion:" << errores_.last();
        r = QVariant();
    }
    if (!r.isValid()) {
        // Unanswered: the way out that commits to nothing.
        r = vbOK;
        // The order matters where a box has several ways out: vbYesNoCancel gives vbCancel and not
        // vbNo. vbYesNo gives vbNo, vbAbortRetryIgnore gives vbAbort, and a box with only OK keeps
        // vbOK.
        for (int salida : {vbCancel, vbNo, vbAbort}) {
            if (validas.contains(salida)) {
                r = salida;
                break;
            }
        }
    }
    p.respuesta = r;
    peticiones_ << p;
    return r.toInt();
}

// Works on its own copy of the request, which is stored with the answer filled in. A missing or
// misfit answer becomes an empty string, which the caller sees as a cancel.
QString DialogosGuion::responde(Peticion p)
{
    const QVariant r = siguiente(p, QMetaType::QString);
    p.respuesta = r.isValid() ? r : QVariant(QString());
    peticiones_ << p;
    return p.respuesta.toString();
}

QString DialogosGuion::InputBox(const Toma &toma, const QString &mensaje, const QString &titulo, const QString &porDefecto)
{
    return entrada(mensaje, titulo, porDefecto, false, toma);
}

QString DialogosGuion::InputBoxClave(const QString &mensaje, const QString &titulo)
{
    return entrada(mensaje, titulo, QString(), true, std::nullopt);
}

QString DialogosGuion::entrada(const QString &mensaje, const QString &titulo, const QString &porDefecto, bool oculta,
                               const std::optional<Toma> &toma)
{
    Peticion p;
    p.tipo = Tipo::InputBox;
    p.texto = mensaje;
    p.titulo = titulo;
    p.porDefecto = porDefecto;
    p.oculta = oculta;
    p.toma = toma;
    const QString respuesta = responde(p);
    // A password comes with no Toma, so its answer goes back as scripted.
    if (!toma)
        return respuesta;
    // Read as the real box reads it; a scripted answer that is none of its
    // kind is refused as the box refuses it, and the question is cancelled.
    QString motivo;
    const QString leida = LeeRespuesta(*toma, respuesta, &motivo);
    if (motivo.isEmpty())
        return leida;
    // This box is a prompt of its own: it is recorded after the InputBox and takes the next answer
    // of the script. A script that tests a refusal therefore needs a vbOK after the bad text, or
    // an error is noted.
    MsgBox(motivo, vbOKOnly | vbExclamation, titulo);
    return QString();
}

QString DialogosGuion::AbreFichero(const QString &filtro, const QString &titulo, const QString &carpetaInicial)
{
    Peticion p;
    p.tipo = Tipo::AbreFichero;
    p.titulo = titulo;
    p.filtro = filtro;
    p.carpeta = carpetaInicial;
    return responde(p);
}

QString DialogosGuion::GuardaFichero(const QString &filtro, const QString &titulo, const QString &carpetaInicial,
                                     const QString &nombre)
{
    Peticion p;
    p.tipo = Tipo::GuardaFichero;
    p.titulo = titulo;
    p.filtro = filtro;
    p.carpeta = carpetaInicial;
    p.porDefecto = nombre;
    return responde(p);
}

QColor DialogosGuion::EligeColor(const QColor &inicial, const QString &titulo)
{
    Peticion p;
    p.tipo = Tipo::EligeColor;
    p.titulo = titulo;
    p.color = inicial;
    // Does not go through responde, which accepts text answers only; without a fitting answer the
    // result is an invalid colour.
    const QVariant r = siguiente(p, QMetaType::QColor);
    p.respuesta = r.isValid() ? r : QVariant(QColor());
    peticiones_ << p;
    return p.respuesta.value<QColor>();
}

QString DialogosGuion::EligeImpresora(const QString &actual, const QString &titulo)
{
    Peticion p;
    p.tipo = Tipo::EligeImpresora;
    p.titulo = titulo;
    p.porDefecto = actual;
    return responde(p);
}

} // namespace torvex::ui
