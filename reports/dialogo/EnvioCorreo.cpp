#include "reports/dialogo/EnvioCorreo.h"

#include "platform/core/Reloj.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace torvex::reports {

namespace {

const QString ProgramaCorreo = QStringLiteral("xdg-email");

// The mail program reads the attachment after we have gone on: it stays in
// the outbox, under its own name in a folder of its own.
QString adjuntoDuradero(const Correo &c, QString *error)
{
    const QString lote = QStringLiteral("Adjunto-") + Ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString carpeta;
    for (int n = 1;; ++n) {
        carpeta = QDir(CarpetaCorreoSaliente()).filePath(lote + QStringLiteral("-%1").arg(n));
        if (!QFileInfo::exists(carpeta))
            break;
    }
    const QString ruta = QDir(carpeta).filePath(NombreDeAdjunto(c.nombreAdjunto));
    if (!QDir().mkpath(carpeta) || !QFile::copy(c.pdf, ruta)) {
        *error = QStringLiteral("No se puede dejar el documento en %1.").arg(QDir::toNativeSeparators(carpeta));
        return QString();
    }
    return ruta;
}

// The user's documents folder, made when it is not there yet: a save dialog
// given a folder that does not exist opens in the working folder, which is
// the program's, where nothing of the user's is written.
QString carpetaDocumentos()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QDir().mkpath(documentos))
        return documentos;
    return QDir::homePath();
}

ResultadoEnvio comoFichero(Correo c, const QString &titulo, const QString &porque)
{
    // Mail programs read address lists with commas between them.
    c.para = DireccionesDeLista(c.para).join(QStringLiteral(", "));
    c.copia = DireccionesDeLista(c.copia).join(QStringLiteral(", "));
    // Composed once, before any place is asked: a PDF that cannot be read is
    // no fault of the place, and no other place would mend it.
    QString error;
    const QByteArray mensaje = ComponeCorreo(c, &error);
    if (mensaje.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido guardar el mensaje: %1").arg(error), ui::vbExclamation,
                              titulo);
        return {ResultadoEnvio::Via::Ninguna, {}, error};
    }
    const QString carpeta = carpetaDocumentos();
    const QString propuesto = QFileInfo(NombreDeAdjunto(c.nombreAdjunto)).completeBaseName() + QStringLiteral(".eml");
    // A place refused asks again, the mail as it was typed: nothing of it is
    // lost but by cancelling.
    for (;;) {
        QString ruta = ui::dialogos().GuardaFichero(QStringLiteral("Mensaje de correo|*.eml"),
                                                    QStringLiteral("Guardar el mensaje de correo"), carpeta, propuesto);
        if (ruta.isEmpty())
            return {};
        if (!ruta.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive))
            ruta += QStringLiteral(".eml");
        if (EscribeMensajeEn(mensaje, ruta, &error)) {
            ui::dialogos().MsgBox(porque
                                      + QStringLiteral(" El mensaje, con el documento adjunto, se ha guardado en %1. "
                                                       "Ábralo con su programa de correo para enviarlo.")
                                            .arg(QDir::toNativeSeparators(ruta)),
                                  ui::vbInformation, titulo);
            return {ResultadoEnvio::Via::Fichero, ruta, {}};
        }
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido guardar el mensaje: %1").arg(error), ui::vbExclamation,
                              titulo);
    }
}

} // namespace

ResultadoEnvio EnviaCorreo(const Correo &c, const QString &titulo)
{
    for (const QString &campo : {c.para, c.copia, c.asunto, c.nombreAdjunto})
        if (!EsCampoDeCabecera(campo)) {
            const QString error = QStringLiteral("Un campo del correo lleva saltos de línea o caracteres de control.");
            ui::dialogos().MsgBox(error, ui::vbExclamation, titulo);
            return {ResultadoEnvio::Via::Ninguna, {}, error};
        }
    QString error;
    const QString adjunto = adjuntoDuradero(c, &error);
    if (adjunto.isEmpty()) {
        ui::dialogos().MsgBox(error, ui::vbExclamation, titulo);
        return {ResultadoEnvio::Via::Ninguna, {}, error};
    }
    QStringList argumentos{QStringLiteral("--utf8")};
    if (!c.asunto.isEmpty())
        argumentos << QStringLiteral("--subject") << c.asunto;
    if (!c.mensaje.isEmpty())
        argumentos << QStringLiteral("--body") << c.mensaje;
    for (const QString &d : DireccionesDeLista(c.copia))
        argumentos << QStringLiteral("--cc") << d;
    argumentos << QStringLiteral("--attach") << adjunto;
    // An address never passes for an option of the program.
    for (const QString &d : DireccionesDeLista(c.para))
        argumentos << (d.startsWith(u'-') ? QStringLiteral("mailto:") + d : d);
    const devices::ResultadoLanzamiento r = devices::lanzador().EjecutaPrograma(ProgramaCorreo, argumentos);
    if (r) {
        ui::dialogos().MsgBox(QStringLiteral("Se ha abierto su programa de correo con el documento %1 adjunto: revise "
                                             "el mensaje y envíelo desde allí.")
                                  .arg(c.nombreAdjunto),
                              ui::vbInformation, titulo);
        return {ResultadoEnvio::Via::ProgramaCorreo, adjunto, {}};
    }
    // Nothing went to a mail program: the attachment is not kept for one.
    QFile::remove(adjunto);
    QDir().rmdir(QFileInfo(adjunto).absolutePath());
    return comoFichero(c,
                       titulo,
                       r.estado == devices::ResultadoLanzamiento::Estado::NoEncontrado
                           ? QStringLiteral("No hay ningún programa de correo en este equipo.")
                           : QStringLiteral("No se ha podido abrir su programa de correo."));
}

} // namespace torvex::reports
