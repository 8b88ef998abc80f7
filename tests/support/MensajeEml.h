/*
 * Splits a multipart mail file into its top headers and its parts, cutting the text at the
 * boundary named in the content-type header. Both levels of headers go through the same parser,
 * and base64 bodies are decoded before a test sees them.
 */
#pragma once

// A mail file (.eml) read as a mail program reads it, for the tests of what
// the mail destination leaves.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace torvex::test {

// A mail file as a mail program reads it: headers, then the parts.
struct Eml {
    QMap<QString, QString> cabeceras;
    struct Parte {
        QMap<QString, QString> cabeceras;
        QByteArray cuerpo;
    };
    QList<Parte> partes;

    static QMap<QString, QString> leeCabeceras(const QByteArray &bloque)
    {
        // Names are stored in lower case, so look them up that way; a repeated header keeps its
        // last value.
        QMap<QString, QString> c;
        for (const QByteArray &l : bloque.split('\n')) {
            const QByteArray linea = l.trimmed();
            // Only the first colon separates: "Subject: Re: x" gives "subject" and "Re: x".
            const int dos = linea.indexOf(':');
            if (dos > 0)
                c.insert(QString::fromLatin1(linea.left(dos)).toLower(), QString::fromUtf8(linea.mid(dos + 1).trimmed()));
        }
        return c;
    }
    static Eml Lee(const QString &ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray todo = f.readAll();
        Eml e;
        const int fin = todo.indexOf("\r\n\r\n");
        e.cabeceras = leeCabeceras(todo.left(fin));
        const QString tipo = e.cabeceras.value(QStringLiteral("content-type"));
        const int b = tipo.indexOf(QStringLiteral("boundary=\""));
        // Skips the 10 characters of boundary=" and drops the closing quote, so the boundary must
        // end the header: boundary="abc" gives --abc.
        const QByteArray frontera = "--" + tipo.mid(b + 10).chopped(1).toLatin1();
        const QList<QByteArray> trozos = todo.mid(fin + 4).split('\n');
        QByteArray actual;
        bool dentro = false;
        auto cierra = [&] {
            // Text before the first boundary belongs to no part.
            if (!dentro)
                return;
            const int f2 = actual.indexOf("\r\n\r\n");
            Parte p{leeCabeceras(actual.left(f2)), actual.mid(f2 + 4)};
            if (p.cabeceras.value(QStringLiteral("content-transfer-encoding")) == "base64")
                p.cuerpo = QByteArray::fromBase64(p.cuerpo.simplified().replace(' ', ""));
            e.partes << p;
        };
        for (const QByteArray &l : trozos) {
            if (l.trimmed().startsWith(frontera)) {
                cierra();
                actual.clear();
                // The final boundary ends in "--", so what follows it is ignored.
                dentro = !l.trimmed().endsWith("--");
            } else if (dentro) {
                // The split left each line its \r; restoring \n keeps the blank line that cierra
                // looks for.
                actual += l + '\n';
            }
        }
        return e;
    }
};

} // namespace torvex::test
