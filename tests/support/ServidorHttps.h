#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QString>

#include <memory>

// A local HTTPS server for the tests of programs that fetch from the web:
// a fresh self-signed certificate for "localhost" (made with openssl in the
// test's folder), files served by path, Range requests answered with 206,
// and a file that can be cut part-way through its first transfer.
namespace torvex::test {

class ServidorHttps
{
public:
    // False when openssl is missing or the server could not listen.
    bool Arranca(const QString &carpeta)
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            return false;
        QProcess p;
        p.setWorkingDirectory(carpeta);
        p.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "clave.pem", "-out", "cert.pem",
                          "-days", "2", "-subj", "/CN=localhost", "-addext",
                          "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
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

    QSslServer servidor_;
    QSslCertificate certificado_;
    QHash<QString, QByteArray> ficheros_;
    QHash<QString, qint64> cortes_;
    QHash<QTcpSocket *, QByteArray> pendiente_;
    QList<QByteArray> peticiones_;
};

} // namespace torvex::test
