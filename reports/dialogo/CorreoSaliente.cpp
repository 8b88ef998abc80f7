#include "reports/dialogo/CorreoSaliente.h"

#include "data/AjustesInstalacion.h"
#include "platform/archive/DestinoEscritura.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <cstdlib>
#include <cstring>

namespace torvex::reports {

namespace {

bool esAscii(const QByteArray &b)
{
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The longest word of plain text a header line takes: "Subject: ", the
// word, and no more than 78 characters.
constexpr qsizetype PalabraLlana = 69;

// Text of a header as encoded-words (RFC 2047) when it is not plain ASCII,
// could pass for one, or holds a word too long for a line; each word is
// whole characters and, with "=?UTF-8?B?" and "?=", 68 characters long at
// most, so that a line holds one after the name of its field.
QByteArray textoDeCabecera(const QString &texto)
{
    const QByteArray utf8 = texto.toUtf8();
    bool llano = esAscii(utf8) && !utf8.contains("=?");
    for (const QByteArray &palabra : utf8.split(' '))
        llano = llano && palabra.size() <= PalabraLlana;
    if (llano)
        return utf8;
    // 42 bytes are 56 in base64.
    QByteArrayList palabras;
    QByteArray trozo;
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype largo = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray caracter = texto.mid(i, largo).toUtf8();
        if (trozo.size() + caracter.size() > 42) {
            palabras << "=?UTF-8?B?" + trozo.toBase64() + "?=";
            trozo.clear();
        }
        trozo += caracter;
        i += largo;
    }
    if (!trozo.isEmpty())
        palabras << "=?UTF-8?B?" + trozo.toBase64() + "?=";
    return palabras.join(' ');
}

// A header field with its line end, folded as mail wants it (RFC 5322):
// lines of at most 78 characters, each fold a line break put before a
// space, which a reader takes out again. A word longer than a line stays
// whole on its own.
QByteArray campoPlegado(const char *nombre, const QByteArray &valor)
{
    QByteArray r = QByteArray(nombre) + ':';
    qsizetype linea = r.size();
    for (const QByteArray &palabra : valor.split(' ')) {
        // Never before an empty word: no line may hold only a space.
        if (!palabra.isEmpty() && linea > qsizetype(std::strlen(nombre)) + 1 && linea + 1 + palabra.size() > 78) {
            r += "\r\n";
            linea = 0;
        }
        r += ' ' + palabra;
        linea += 1 + palabra.size();
    }
    return r + "\r\n";
}

// A display name: a quoted string when ASCII, else encoded-words.
QByteArray nombreVisible(const QString &nombre)
{
    const QByteArray utf8 = nombre.toUtf8();
    if (!esAscii(utf8) || utf8.contains("=?"))
        return textoDeCabecera(nombre);
    QByteArray q = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\')
            q += '\\';
        q += c;
    }
    return q + '"';
}

// One address as written ("Nombre <buzon@dominio>" or the bare address).
// The domain of another script goes in its ASCII form (IDNA); a mailbox
// name of another script cannot be encoded and goes in UTF-8, as mail that
// carries such addresses does (RFC 6532).
QByteArray direccion(const QString &escrita)
{
    QString nombre, buzon = escrita.trimmed();
    const qsizetype abre = buzon.lastIndexOf(u'<');
    if (abre >= 0 && buzon.endsWith(u'>')) {
        nombre = buzon.left(abre).trimmed();
        buzon = buzon.mid(abre + 1).chopped(1).trimmed();
        if (nombre.size() >= 2 && nombre.startsWith(u'"') && nombre.endsWith(u'"'))
            nombre = nombre.mid(1).chopped(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    }
    const qsizetype arroba = buzon.lastIndexOf(u'@');
    QByteArray dominio;
    if (arroba >= 0) {
        const QString d = buzon.mid(arroba + 1);
        dominio = QUrl::toAce(d);
        if (dominio.isEmpty())
            dominio = d.toUtf8();
        dominio.prepend('@');
    }
    // What would end the address or open a comment is kept out of it.
    QByteArray local = (arroba >= 0 ? buzon.left(arroba) : buzon).toUtf8();
    local.replace('<', "").replace('>', "").replace('"', "").replace(',', "").replace(' ', "");
    const QByteArray spec = local + dominio;
    if (nombre.isEmpty())
        return spec;
    return nombreVisible(nombre) + " <" + spec + '>';
}

QByteArray listaDeDirecciones(const QString &lista)
{
    QByteArrayList l;
    for (const QString &d : DireccionesDeLista(lista))
        l << direccion(d);
    return l.join(", ");
}

// A parameter of Content-Type or Content-Disposition: a quoted string for a
// plain name, RFC 2231 for any other.
QByteArray parametro(const char *nombre, const QString &valor)
{
    const QByteArray utf8 = valor.toUtf8();
    bool sencillo = esAscii(utf8);
    for (char c : utf8)
        if (c == '"' || c == '\\' || c < 0x20 || c == 0x7f)
            sencillo = false;
    if (sencillo)
        return QByteArray(nombre) + "=\"" + utf8 + '"';
    return QByteArray(nombre) + "*=UTF-8''" + utf8.toPercentEncoding("!#$&+-.^_`|~");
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

QStringList DireccionesDeLista(const QString &lista)
{
    QStringList partes;
    QString actual;
    bool comillas = false, angulos = false;
    for (QChar ch : lista) {
        if (ch == u'"' && !angulos)
            comillas = !comillas;
        else if (ch == u'<' && !comillas)
            angulos = true;
        else if (ch == u'>' && !comillas)
            angulos = false;
        if ((ch == u',' || ch == u';') && !comillas && !angulos) {
            if (!actual.trimmed().isEmpty())
                partes << actual.trimmed();
            actual.clear();
        } else {
            actual += ch;
        }
    }
    if (!actual.trimmed().isEmpty())
        partes << actual.trimmed();
    return partes;
}

QString NombreDeAdjunto(const QString &nombre)
{
    // Only the name: no folder of the writer's, none to climb out of.
    QString n = nombre;
    n.replace(u'\\', u'/');
    n = n.section(u'/', -1).trimmed();
    while (n.startsWith(u'.'))
        n.remove(0, 1);
    return n.isEmpty() ? QStringLiteral("documento.pdf") : n;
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
    m += campoPlegado("To", listaDeDirecciones(c.para));
    if (!c.copia.isEmpty())
        m += campoPlegado("Cc", listaDeDirecciones(c.copia));
    m += campoPlegado("Subject", textoDeCabecera(c.asunto));
    const int desfase = ahora.offsetFromUtc() / 60;
    m += "Date: " + QLocale::c().toString(ahora, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
         + QString::asprintf(" %c%02d%02d", desfase < 0 ? '-' : '+', std::abs(desfase) / 60, std::abs(desfase) % 60).toLatin1()
         + "\r\n";
    m += "X-Unsent: 1\r\nMIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + frontera + "\"\r\n\r\n";
    m += "--" + frontera + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64EnLineas(c.mensaje.toUtf8());
    const QString nombre = NombreDeAdjunto(c.nombreAdjunto);
    m += "--" + frontera + "\r\nContent-Type: application/pdf; " + parametro("name", nombre)
         + "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; " + parametro("filename", nombre)
         + "\r\n\r\n";
    m += base64EnLineas(pdf);
    m += "--" + frontera + "--\r\n";
    return m;
}

bool EscribeMensajeEn(const QByteArray &mensaje, const QString &ruta, QString *error)
{
    // A message the user names, or the outbox's: never over a database, a link or a device.
    if (const QString no = archive::EscribeEnDestino(ruta, {CarpetaPrograma()}, mensaje); !no.isEmpty()) {
        if (error)
            *error = no;
        return false;
    }
    return true;
}

bool EscribeCorreoEn(const Correo &c, const QString &ruta, QString *error)
{
    const QByteArray m = ComponeCorreo(c, error);
    return !m.isEmpty() && EscribeMensajeEn(m, ruta, error);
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
