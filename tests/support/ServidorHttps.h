#pragma once

#include "support/ProgramaExterno.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>

#include <memory>

// A local HTTPS server for the tests of programs that fetch from the web:
// a fresh self-signed certificate for "localhost" (made with openssl in the
// test's folder), files served by path, Range requests answered with 206,
// a file that can be cut part-way through its first transfer, and one whose
// body never ends (up to a bound).
namespace torvex::test {

class ServidorHttps
{
public:
    // False when openssl is missing or the server could not listen.
    bool Arranca(const QString &carpeta)
    {
        if (ProgramaExterno(QStringLiteral("openssl")).isEmpty())
            return false;
        if (!EjecutaExterno(QStringLiteral("openssl"),
                            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "clave.pem", "-out", "cert.pem",
                             "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"},
                            carpeta)
                 .ok())
            return false;
        QFile cert(carpeta + "/cert.pem"), clave(carpeta + "/clave.pem");
        if (!cert.open(QIODevice::ReadOnly) || !clave.open(QIODevice::ReadOnly))
            return false;
        certificado_ = QSslCertificate(cert.readAll(), QSsl::Pem);
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(certificado_);
        c.setPrivateKey(QSslKey(clave.readAll(), QSsl::Rsa, QSsl::Pem));
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        servidor_.setSslConfiguration(c);
        QObject::connect(&servidor_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket *s = servidor_.nextPendingConnection())
                atiende(s);
        });
        return servidor_.listen(QHostAddress::LocalHost);
    }

    QString Base() const { return QStringLiteral("https://localhost:%1").arg(servidor_.serverPort()); }
    QSslCertificate Certificado() const { return certificado_; }

    void Sirve(const QString &ruta, const QByteArray &contenido) { ficheros_.insert(ruta, contenido); }
    // The first whole transfer of `ruta` stops after `bytes` bytes of body.
    void CortaEn(const QString &ruta, qint64 bytes) { cortes_.insert(ruta, bytes); }
    // `ruta` answers `inicio` and then filler until the client hangs up or
    // `tope` bytes of body went out, announcing `tope` as its length.
    void SinFin(const QString &ruta, const QByteArray &inicio, qint64 tope) { sinFin_.insert(ruta, {inicio, tope}); }
    // Body bytes the endless answers handed to the connection.
    qint64 EnviadosSinFin() const { return enviadosSinFin_; }
    QList<QByteArray> Peticiones() const { return peticiones_; }

private:
    void atiende(QTcpSocket *s)
    {
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
            QByteArray &pedido = pendiente_[s];
            pedido += s->readAll();
            if (!pedido.contains("\r\n\r\n"))
                return;
            peticiones_ << pedido;
            responde(s, pedido);
            pendiente_.remove(s);
        });
    }

    void responde(QTcpSocket *s, const QByteArray &pedido)
    {
        const QList<QByteArray> linea = pedido.left(pedido.indexOf("\r\n")).split(' ');
        const QString ruta = linea.size() > 1 ? QString::fromLatin1(linea[1]) : QString();
        if (sinFin_.contains(ruta)) {
            sirveSinFin(s, sinFin_[ruta].first, sinFin_[ruta].second);
            return;
        }
        if (!ficheros_.contains(ruta)) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const QByteArray &todo = ficheros_[ruta];
        qint64 desde = 0;
        const int r = pedido.indexOf("\r\nRange: bytes=");
        if (r >= 0)
            desde = pedido.mid(r + 15, pedido.indexOf('-', r + 15) - r - 15).toLongLong();
        QByteArray cabecera = desde > 0 ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
        if (desde > 0)
            cabecera += "Content-Range: bytes " + QByteArray::number(desde) + "-" + QByteArray::number(todo.size() - 1) +
                        "/" + QByteArray::number(todo.size()) + "\r\n";
        cabecera += "Content-Length: " + QByteArray::number(todo.size() - desde) + "\r\nConnection: close\r\n\r\n";
        QByteArray cuerpo = todo.mid(desde);
        if (desde == 0 && cortes_.contains(ruta)) {
            cuerpo.truncate(cortes_.take(ruta));
            s->write(cabecera + cuerpo);
            s->flush();
            s->disconnectFromHost(); // closed part-way, short of its announced length
            return;
        }
        s->write(cabecera + cuerpo);
        s->disconnectFromHost();
    }

    void sirveSinFin(QTcpSocket *s, const QByteArray &inicio, qint64 tope)
    {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(tope) + "\r\nConnection: close\r\n\r\n");
        auto *enviados = new qint64(0);
        QObject::connect(s, &QObject::destroyed, [enviados] { delete enviados; });
        const auto rellena = [this, s, inicio, tope, enviados] {
            static const QByteArray relleno(64 * 1024, 'x');
            // Kept a little ahead of the client: stops by itself at the bound.
            const auto pendiente = [s] {
                auto *ssl = qobject_cast<QSslSocket *>(s);
                return s->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0);
            };
            while (*enviados < tope && s->state() == QAbstractSocket::ConnectedState && pendiente() < 256 * 1024) {
                QByteArray trozo = *enviados < inicio.size() ? inicio.mid(*enviados, relleno.size()) : relleno;
                trozo.truncate(int(qMin<qint64>(trozo.size(), tope - *enviados)));
                *enviados += s->write(trozo);
                enviadosSinFin_ += trozo.size();
            }
            if (*enviados >= tope)
                s->disconnectFromHost();
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, rellena);
        if (auto *ssl = qobject_cast<QSslSocket *>(s))
            QObject::connect(ssl, &QSslSocket::encryptedBytesWritten, s, rellena);
        rellena();
    }

    QSslServer servidor_;
    QSslCertificate certificado_;
    QHash<QString, QByteArray> ficheros_;
    QHash<QString, qint64> cortes_;
    QHash<QString, std::pair<QByteArray, qint64>> sinFin_;
    qint64 enviadosSinFin_ = 0;
    QHash<QTcpSocket *, QByteArray> pendiente_;
    QList<QByteArray> peticiones_;
};

} // namespace torvex::test
