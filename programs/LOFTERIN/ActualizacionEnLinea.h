#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QFile;

namespace torvex::lofterin {

struct ConfiguracionActualizacion {
    QString producto;
    QString servidor;           // "https://host[:port]", the files below "/updates/"
    QString carpetaInstalacion; // the program files the package replaces
    QString carpetaDescargas;   // where the package is downloaded and staged
    QByteArray clavePublica;    // Ed25519, 32 bytes: signs the package's manifest
    QList<QSslCertificate> autoridades; // trusted besides the system's
    int esperaMs = 30000;       // a transfer silent this long is dropped
    int reintentos = 5;         // resumed downloads after a cut connection
    qint64 buildLocal = 0;

    // The installation's settings, for a product started by that name.
    static ConfiguracionActualizacion DeLaInstalacion(const QString &producto);
};

// The live update: asks the server for the product's newest build, fetches
// its news, and when a newer build exists downloads the package over HTTPS,
// resuming a cut transfer with Range requests, checks it against a manifest
// signed with Ed25519 (its product, build, size and SHA-256), and installs it
// all or nothing (InstalacionPaquete). Nothing is installed from a package
// that fails a check.
class ActualizacionEnLinea : public QObject
{
    Q_OBJECT
public:
    enum class Fin { Actualizado, AlDia, ErrorConexion, PaqueteInvalido, ErrorDescarga, ErrorInstalacion };
    Q_ENUM(Fin)

    explicit ActualizacionEnLinea(ConfiguracionActualizacion c, QObject *padre = nullptr);
    ~ActualizacionEnLinea() override;

    // Letters, digits, "-" and "_", up to 32: the name enters addresses and paths.
    static bool ProductoValido(const QString &producto);
    // The build the folder holds: "<product>.build", else the suite's own.
    static qint64 BuildInstalado(const QString &carpeta, const QString &producto);

    void Comprueba();
    void Cancela();

signals:
    void Intento(int numero);
    void Conectado(qint64 buildServidor);
    void Noticias(const QString &texto);
    void Descargando(); // the package is asked for
    void Progreso(qint64 recibidos, qint64 total);
    void Descargado();      // whole, and as its signed manifest says
    void Descomprimiendo(); // the install begins
    void Instalando(const QString &entrada);
    void Terminado(torvex::lofterin::ActualizacionEnLinea::Fin fin, const QString &mensaje);

private:
    void pide(const QString &fichero, std::function<void(bool, const QByteArray &)> hecho);
    void preguntaBuild(int intento);
    void leeManifiesto();
    void descarga(int reintentosQuedan);
    void compruebaEInstala();
    void termina(Fin fin, const QString &mensaje);
    // The program's connection-error text, naming the server and the cause.
    QString errorConexion(const QString &motivo) const;
    QString ruta(const QString &fichero) const;
    QNetworkRequest peticion(const QString &fichero) const;

    ConfiguracionActualizacion c_;
    QNetworkAccessManager *red_;
    QNetworkReply *enCurso_ = nullptr;
    qint64 buildServidor_ = 0;
    qint64 tamano_ = 0;
    QByteArray sha256_;
    bool terminado_ = false;
    QString causa_; // why the last request failed
};

} // namespace torvex::lofterin
