#include "reports/dialogo/CorreoSaliente.h"

#include "data/AjustesInstalacion.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace torvex::reports {

namespace {

// RFC 2047 for text that is not plain ASCII.
QByteArray palabraCodificada(const QString &texto)
{
    const QByteArray utf8 = texto.toUtf8();
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return "=?UTF-8?B?" + utf8.toBase64() + "?=";
    return utf8;
}

QByteArray base64EnLineas(const QByteArray &datos)
{
    const QByteArray b = datos.toBase64();
    QByteArray r;
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

} // namespace

QString CarpetaCorreoSaliente()
{
    return data::AjusteInstalacion(QStringLiteral("CarpetaCorreoSaliente"),
                                   CarpetaPrograma() + QStringLiteral("/Correo saliente"));
}

bool EsCampoDeCabecera(const QString &texto)
{
    for (QChar ch : texto)
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return false;
    return true;
}

QByteArray ComponeCorreo(const Correo &c, QString *error)
{
    const auto falla = [&](const QString &m) {
        if (error)
            *error = m;
        return QByteArray();
    };
    for (const QString &campo : {c.para, c.copia, c.asunto, c.nombreAdjunto})
        if (!EsCampoDeCabecera(campo))
            return falla(QStringLiteral("Un campo del correo lleva saltos de línea o caracteres de control."));
    QFile adjunto(c.pdf);
    if (!adjunto.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("No se puede leer el documento %1.").arg(c.pdf));
    const QByteArray pdf = adjunto.readAll();

    const QDateTime ahora = Ahora();
    const QByteArray frontera = "=_Paperwick_" + QByteArray::number(ahora.toMSecsSinceEpoch(), 36);
    QByteArray m;
    m += "To: " + palabraCodificada(c.para) + "\r\n";
    if (!c.copia.isEmpty())
        m += "Cc: " + palabraCodificada(c.copia) + "\r\n";
    m += "Subject: " + palabraCodificada(c.asunto) + "\r\n";
    m += "Date: " + QLocale::c().toString(ahora, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + " "
         + ahora.timeZoneAbbreviation().toLatin1() + "\r\n";
    m += "X-Unsent: 1\r\nMIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + frontera + "\"\r\n\r\n";
    m += "--" + frontera + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64EnLineas(c.mensaje.toUtf8());
    const QByteArray nombre = palabraCodificada(c.nombreAdjunto);
    m += "--" + frontera + "\r\nContent-Type: application/pdf; name=\"" + nombre
         + "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + nombre
         + "\"\r\n\r\n";
    m += base64EnLineas(pdf);
    m += "--" + frontera + "--\r\n";
    return m;
}

bool EscribeCorreoEn(const Correo &c, const QString &ruta, QString *error)
{
    const QByteArray m = ComponeCorreo(c, error);
    if (m.isEmpty())
        return false;
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(m) != m.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("No se puede escribir el correo en %1.").arg(QFileInfo(ruta).absolutePath());
        return false;
    }
    return true;
}

QString EscribeCorreo(const Correo &c, QString *error)
{
    const QString carpeta = CarpetaCorreoSaliente();
    if (!QDir().mkpath(carpeta)) {
        if (error)
            *error = QStringLiteral("No se puede crear la carpeta de correo saliente %1.").arg(carpeta);
        return QString();
    }
    // A name of its own for each mail, never one already in the outbox.
    const QDateTime ahora = Ahora();
    QString ruta;
    for (int n = 1;; ++n) {
        ruta = QDir(carpeta).filePath(QStringLiteral("Correo-%1-%2.eml").arg(ahora.toString("yyyyMMdd-HHmmss")).arg(n));
        if (!QFileInfo::exists(ruta))
            break;
    }
    return EscribeCorreoEn(c, ruta, error) ? ruta : QString();
}

} // namespace torvex::reports
