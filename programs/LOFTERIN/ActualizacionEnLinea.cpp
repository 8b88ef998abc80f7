/*
 * Checks a server for a newer build of one product, then downloads, verifies and installs its
 * package. The work is a chain of asynchronous requests started by Comprueba: the build number,
 * the news, the manifest, its signature and last the package, each reply starting the next. What
 * the replies teach is kept in the object, so one check runs at a time and enCurso_ holds the one
 * request that Cancela can stop. Size and checksum come only from a manifest whose signature
 * verified. Progress goes out as signals, and termina reports the outcome.
 */
#include "programs/LOFTERIN/ActualizacionEnLinea.h"
#include "platform/archive/InstalacionPaquete.h"
#include "platform/archive/RecuperacionArranque.h"

#include "data/AjustesInstalacion.h"
#include "platform/archive/Archivo.h"
#include "platform/core/ProgramFolder.h"
#include "session/inicio/VersionPrograma.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>

#include <sodium.h>

namespace torvex::lofterin {

namespace {

// Why a request failed, in the user's words.
QString causa(QNetworkReply *r)
{
    const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (r->error()) {
    // pide also comes here for a reply without a network error whose status is not 200; the status
    // line below then serves as the reason.
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("el servidor rechaza la conexión");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("no se encuentra el servidor");
    case QNetworkReply::TimeoutError:
    // The transfer timeout set in peticion ends a stalled request with this code, so it is worded
    // as a server that does not answer.
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("el servidor no responde");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("el servidor ha cerrado la conexión");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("no se ha podido establecer una conexión segura (%1)").arg(r->errorString());
    default:
        // Status 0 means no HTTP answer arrived, so Qt's own text is all there is. A 404 has a
        // status and falls through to "el servidor responde 404 Not Found".
        if (estado == 0)
            return r->errorString();
    }
    // The reason phrase may be empty, as in HTTP/2; trimming then removes the space left after the
    // number.
    return QStringLiteral("el servidor responde %1 %2")
        .arg(estado)
        .arg(r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
        .trimmed();
}

} // namespace

ConfiguracionActualizacion ConfiguracionActualizacion::DeLaInstalacion(const QString &producto)
{
    ConfiguracionActualizacion c;
    c.producto = producto;
    c.servidor = data::ServidorActualizaciones();
    c.carpetaInstalacion = archive::CarpetaProgramas();
    c.carpetaDescargas = CarpetaPrograma() + QStringLiteral("/liveupdate");
    // The setting holds the key in hexadecimal. If it does not decode to the length libsodium
    // expects, leeManifiesto refuses the package.
    c.clavePublica = QByteArray::fromHex(data::AjusteInstalacion(QStringLiteral("ClavePublicaActualizaciones"), QString()).toLatin1());
    const QString ca = data::AjusteInstalacion(QStringLiteral("CertificadoActualizaciones"), QString());
    // The certificate is optional; without one, peticion keeps the default TLS configuration.
    if (!ca.isEmpty())
        c.autoridades = QSslCertificate::fromPath(ca);
    c.buildLocal = ActualizacionEnLinea::BuildInstalado(c.carpetaInstalacion, producto);
    return c;
}

ActualizacionEnLinea::ActualizacionEnLinea(ConfiguracionActualizacion c, QObject *padre)
    : QObject(padre), c_(std::move(c)), red_(new QNetworkAccessManager(this))
{
}

// Stops the request in flight first, so that no reply handler runs on an object being destroyed.
ActualizacionEnLinea::~ActualizacionEnLinea() { Cancela(); }

// The name becomes part of URLs and of file names on disk. Slashes and dots do not match, so it
// cannot lead into another folder.
bool ActualizacionEnLinea::ProductoValido(const QString &producto)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    return valido.match(producto).hasMatch();
}

qint64 ActualizacionEnLinea::BuildInstalado(const QString &carpeta, const QString &producto)
{
    // The mark is the file compruebaEInstala has installed with each package: a decimal number and
    // a newline, hence the trimming. "1234\n" gives 1234.
    QFile f(QDir(carpeta).filePath(producto + QStringLiteral(".build")));
    bool ok = false;
    const qint64 b = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed().toLongLong(&ok) : 0;
    // A mark that is missing, unreadable or not a number falls back to the revision built into the
    // program.
    return ok ? b : session::VersionRevision;
}

QString ActualizacionEnLinea::ruta(const QString &fichero) const
{
    return c_.servidor + QStringLiteral("/updates/") + fichero;
}

QNetworkRequest ActualizacionEnLinea::peticion(const QString &fichero) const
{
    QNetworkRequest p{QUrl(ruta(fichero))};
    // The limit is on time without data, not on the whole transfer, so a long download goes on
    // while bytes keep arriving.
    p.setTransferTimeout(c_.esperaMs);
    if (!c_.autoridades.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The installation's authorities are added to the default ones and do not replace them.
        ssl.addCaCertificates(c_.autoridades);
        p.setSslConfiguration(ssl);
    }
    return p;
}

// Fetches a small file whole and hands it to hecho with true only for an error-free 200. The call
// returns at once; hecho runs later from the event loop, and not at all after Cancela.
void ActualizacionEnLinea::pide(const QString &fichero, std::function<void(bool, const QByteArray &)> hecho)
{
    QNetworkReply *r = red_->get(peticion(fichero));
    enCurso_ = r;
    connect(r, &QNetworkReply::finished, this, [this, r, hecho = std::move(hecho)] {
        // Cleared before hecho runs, because hecho often starts the next request, which stores its
        // own reply here. Clearing afterwards would leave Cancela unable to stop that one.
        enCurso_ = nullptr;
        r->deleteLater();
        const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = r->error() == QNetworkReply::NoError && estado == 200;
        // Set before hecho, whose failure branches read it for their message.
        causa_ = ok ? QString() : causa(r);
        hecho(ok, r->readAll());
    });
}

QString ActualizacionEnLinea::errorConexion(const QString &motivo) const
{
    // Both values go in with a single arg call, so a percent sign inside the address or the reason
    // is not taken for a placeholder.
    return QStringLiteral("Error al conectar con KESTRELON LIVE UPDATE. Por favor, intente de nuevo la conexíon.\n"
                          "Servidor %1: %2.")
        .arg(c_.servidor, motivo);
}

// Returns before the outcome is known, unless the name or the address is refused on the spot;
// either way the result comes through Terminado.
void ActualizacionEnLinea::Comprueba()
{
    // A new try after a failed one starts from nothing it learnt.
    terminado_ = false;
    buildServidor_ = tamano_ = 0;
    sha256_.clear();
    // Checked before the first request, since every later URL and file name is built from it.
    if (!ProductoValido(c_.producto)) {
        termina(Fin::ErrorConexion, QStringLiteral("El nombre del producto «%1» no es válido.").arg(c_.producto));
        return;
    }
    if (!c_.servidor.startsWith(QLatin1String("https://"))) {
        termina(Fin::ErrorConexion, errorConexion(QStringLiteral("no es una dirección https, y las actualizaciones "
                                                                 "solo llegan por una conexión segura")));
        return;
    }
    preguntaBuild(1);
}

// Only an empty answer that arrived correctly is asked again; a failed request ends the check at
// once. With intento at 10, another empty answer ends it too.
void ActualizacionEnLinea::preguntaBuild(int intento)
{
    emit Intento(intento);
    pide(data::NombreManifiestoBuild(c_.producto), [this, intento](bool ok, const QByteArray &texto) {
        if (!ok || texto.trimmed().isEmpty()) {
            // An empty answer is asked again, ten times in all.
            if (ok && intento < 10)
                preguntaBuild(intento + 1);
            else
                termina(Fin::ErrorConexion, errorConexion(ok ? QStringLiteral("el servidor responde vacío") : causa_));
            return;
        }
        bool numero = false;
        // Kept for the whole check: leeManifiesto compares it with the signed build, and
        // compruebaEInstala writes it as the new mark.
        buildServidor_ = QString::fromLatin1(texto).trimmed().toLongLong(&numero);
        if (!numero) {
            termina(Fin::ErrorConexion, errorConexion(QStringLiteral("su respuesta no es un número de versión")));
            return;
        }
        emit Conectado(buildServidor_);
        // The news are fetched before the builds are compared, so the user sees them even when up
        // to date. Failing to get them ends the check.
        pide(QStringLiteral("news-") + c_.producto + QStringLiteral(".txt"), [this](bool ok, const QByteArray &n) {
            if (!ok) {
                termina(Fin::ErrorConexion, errorConexion(causa_));
                return;
            }
            QString texto = QString::fromUtf8(n);
            texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            emit Noticias(texto);
            // An equal build counts as up to date: with 120 installed, 120 or less stops here and
            // 121 goes on to the manifest.
            if (buildServidor_ <= c_.buildLocal)
                termina(Fin::AlDia, QStringLiteral("Vd. tiene instalada la última versión disponible del producto. Haga "
                                                   "click sobre el botón SALIR para abandonar KESTRELON LIVE UPDATE"));
            else
                leeManifiesto();
        });
    });
}

// The signature covers the manifest's exact bytes, so they are kept untouched until it arrives and
// parsed only after it verifies. Nothing from an unverified manifest reaches tamano_ or sha256_.
void ActualizacionEnLinea::leeManifiesto()
{
    const QString base = QStringLiteral("up-") + c_.producto;
    pide(base + QStringLiteral(".manifest"), [this, base](bool ok, const QByteArray &manifiesto) {
        if (!ok) {
            termina(Fin::PaqueteInvalido, QStringLiteral("El servidor no ofrece el manifiesto firmado del paquete."));
            return;
        }
        pide(base + QStringLiteral(".manifest.sig"), [this, manifiesto](bool ok, const QByteArray &firmaHex) {
            const QByteArray firma = QByteArray::fromHex(firmaHex.trimmed());
            // The order matters: libsodium reads fixed lengths from the signature and the key, so
            // both sizes are checked before the call. sodium_init returns 1 when already
            // initialised, so only a negative value is a failure.
            if (!ok || firma.size() != crypto_sign_BYTES || c_.clavePublica.size() != crypto_sign_PUBLICKEYBYTES ||
                sodium_init() < 0 ||
                crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(firma.constData()),
                                            reinterpret_cast<const unsigned char *>(manifiesto.constData()),
                                            quint64(manifiesto.size()),
                                            reinterpret_cast<const unsigned char *>(c_.clavePublica.constData())) != 0) {
                termina(Fin::PaqueteInvalido, QStringLiteral("La firma del paquete de actualización no es válida: no se "
                                                             "ha descargado nada."));
                return;
            }
            qint64 build = 0;
            QString producto;
            for (const QByteArray &linea : manifiesto.split('\n')) {
                // Each useful line is a key and a value with one space between, such as "size
                // 1000"; lines of any other shape and unknown keys are skipped. If a key is
                // repeated, the last one counts.
                const QList<QByteArray> p = linea.trimmed().split(' ');
                if (p.size() != 2)
                    continue;
                if (p[0] == "product")
                    producto = QString::fromUtf8(p[1]);
                else if (p[0] == "build")
                    build = p[1].toLongLong();
                else if (p[0] == "size")
                    tamano_ = p[1].toLongLong();
                else if (p[0] == "sha256")
                    sha256_ = QByteArray::fromHex(p[1]);
            }
            // One key signs every product's packages: the signed name says
            // which program the files replace.
            if (producto != c_.producto) {
                termina(Fin::PaqueteInvalido, QStringLiteral("El paquete de actualización no es de %1 (su manifiesto firmado "
                                                             "dice «%2»): no se ha descargado nada.")
                                                  .arg(c_.producto, producto));
                return;
            }
            // The signed build must be the one announced, which preguntaBuild found to be above
            // the installed one, so a genuine but older manifest cannot take the installation
            // back. A missing size or checksum is refused here as well, because Comprueba reset
            // both.
            if (build != buildServidor_ || tamano_ <= 0 || sha256_.size() != 32) {
                termina(Fin::PaqueteInvalido, QStringLiteral("El manifiesto del paquete no corresponde a la versión "
                                                             "anunciada."));
                return;
            }
            emit Descargando();
            descarga(c_.reintentos);
        });
    });
}

// Continues the part file left by an earlier try, or begins one. Up to reintentosQuedan further
// tries follow when the transfer is cut short; a bad answer or a failed write ends it without
// another.
void ActualizacionEnLinea::descarga(int reintentosQuedan)
{
    QDir().mkpath(c_.carpetaDescargas);
    const QString parte = QDir(c_.carpetaDescargas).filePath(QStringLiteral("up-") + c_.producto + QStringLiteral(".exe.part"));
    auto fichero = std::make_shared<QFile>(parte);
    // ReadWrite creates the file if needed and keeps what it holds; WriteOnly alone would empty it
    // and lose the bytes to resume from.
    if (!fichero->open(QIODevice::ReadWrite)) {
        termina(Fin::ErrorDescarga, QStringLiteral("No se puede escribir en %1.").arg(QDir::toNativeSeparators(parte)));
        return;
    }
    qint64 desde = fichero->size();
    // A part longer than the signed size cannot be the beginning of this package, so it starts
    // again from zero.
    if (desde > tamano_) {
        fichero->resize(0);
        desde = 0;
    }
    fichero->seek(desde);
    // All the bytes are already here, and asking for a range that starts at the end would bring
    // none. The checksum decides whether they are the right ones.
    if (desde == tamano_) {
        fichero->close();
        compruebaEInstala();
        return;
    }
    QNetworkRequest p = peticion(QStringLiteral("up-") + c_.producto + QStringLiteral(".exe"));
    // With 400 bytes on disk this asks for "bytes=400-", everything from the 401st byte on.
    if (desde > 0)
        p.setRawHeader("Range", "bytes=" + QByteArray::number(desde) + "-");
    QNetworkReply *r = red_->get(p);
    enCurso_ = r;
    // Limits what the reply holds in memory to 1 MiB when the network is faster than the disk.
    r->setReadBufferSize(1 << 20);
    // These flags and the file are shared pointers because the handlers use them after this method
    // has returned.
    auto primera = std::make_shared<bool>(true);
    auto bien = std::make_shared<bool>(true);
    auto lleno = std::make_shared<bool>(false);
    // Never more than the signed size reaches the disk: a server replaying a
    // genuine manifest cannot fill it. What it sends past that is dropped and
    // the transfer closed; the checksum then judges what was kept.
    const auto guarda = [this, r, fichero, bien, lleno](QByteArray b) {
        // With a signed size of 1000 and 900 bytes written, 100 still fit: a block of 300 is cut
        // to 100 and the transfer is closed.
        const qint64 cabe = tamano_ - fichero->pos();
        if (b.size() > cabe) {
            b.truncate(int(qMax<qint64>(cabe, 0)));
            // The abort is queued because it emits finished at once, which would run that handler
            // inside this one. It is requested only for the first excess block.
            if (!*lleno)
                QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
            *lleno = true;
        }
        if (*bien && !b.isEmpty() && fichero->write(b) != b.size())
            *bien = false;
    };
    connect(r, &QNetworkReply::readyRead, this, [this, r, fichero, desde, primera, bien, guarda] {
        // The status is examined once, before the first bytes are written, since it decides where
        // they belong.
        if (*primera) {
            *primera = false;
            const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A server that ignores the range sends the whole file again.
            if (estado == 200 && desde > 0) {
                // Emptied and rewound so the whole file does not land after the old part. guarda
                // measures from the file's position, so its limit starts again too.
                fichero->resize(0);
                fichero->seek(0);
            } else if (estado == 206) {
                // The part must start where the file stopped.
                const QByteArray rango = r->rawHeader("Content-Range");
                // After asking from 400, "bytes 400-999/1000" is accepted; a range starting
                // elsewhere would leave a gap or an overlap.
                if (!rango.startsWith("bytes " + QByteArray::number(desde) + "-"))
                    *bien = false;
            } else if (estado != 200) {
                *bien = false;
            }
        }
        guarda(r->readAll());
        // The position includes the bytes from earlier tries, so a resumed download does not
        // report from zero.
        emit Progreso(fichero->pos(), tamano_);
    });
    connect(r, &QNetworkReply::finished, this, [this, r, fichero, reintentosQuedan, bien, lleno, guarda] {
        enCurso_ = nullptr;
        r->deleteLater();
        // Collects what arrived after the last readyRead. Once the signed size was passed, the
        // rest is dropped.
        if (!*lleno)
            guarda(r->readAll());
        fichero->flush();
        // The outcome is judged by the bytes on disk and not by the reply's error, because the
        // deliberate abort of a full download also reports one.
        const qint64 llevamos = fichero->size();
        fichero->close();
        if (terminado_)
            return;
        if (!*bien) {
            termina(Fin::ErrorDescarga, QStringLiteral("Ha ocurrido un error durante la descarga del fichero o ha perdido "
                                                       "la conexión. Por favor, inténtelo de nuevo."));
            return;
        }
        if (llevamos < tamano_ && reintentosQuedan > 0) {
            descarga(reintentosQuedan - 1); // resumed where it was cut
            return;
        }
        // No tries are left. The part file stays on disk, so a later check can resume it.
        if (llevamos < tamano_) {
            termina(Fin::ErrorDescarga, QStringLiteral("Ha ocurrido un error durante la descarga del fichero o ha perdido "
                                                       "la conexión. Por favor, inténtelo de nuevo."));
            return;
        }
        compruebaEInstala();
    });
}

// Hashes the finished file from disk instead of adding up blocks as they arrive, so bytes kept
// from earlier tries are covered. A part left from another build is caught here.
void ActualizacionEnLinea::compruebaEInstala()
{
    const QString parte = QDir(c_.carpetaDescargas).filePath(QStringLiteral("up-") + c_.producto + QStringLiteral(".exe.part"));
    QFile f(parte);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f) || f.size() != tamano_ || h.result() != sha256_) {
        f.close();
        // A wrong part of full size would otherwise be found complete by descarga each time and
        // fail here again.
        QFile::remove(parte); // never resumed from
        termina(Fin::PaqueteInvalido, QStringLiteral("El paquete descargado no coincide con su manifiesto firmado: no se "
                                                     "ha instalado nada."));
        return;
    }
    f.close();
    emit Descargado();
    const QString paquete = QDir(c_.carpetaDescargas).filePath(QStringLiteral("up-") + c_.producto + QStringLiteral(".exe"));
    // QFile::rename does not overwrite, so a package left by an earlier update has to go first.
    QFile::remove(paquete);
    QFile::rename(parte, paquete);
    emit Descomprimiendo();
    // The build mark goes in with the files, so it never claims a build the
    // folder does not hold.
    const archive::Resultado r = archive::InstalacionPaquete::Instala(
        paquete, c_.carpetaInstalacion, {{c_.producto + QStringLiteral(".build"), QByteArray::number(buildServidor_) + '\n'}},
        [this](const QString &rel) { emit Instalando(rel); });
    if (!r) {
        termina(Fin::ErrorInstalacion, QStringLiteral("No se ha instalado la actualización: %1").arg(r.error));
        return;
    }
    termina(Fin::Actualizado, QStringLiteral("Su programa está ahora actualizado. Haga click sobre el botón SALIR para "
                                             "abandonar LIVE UPDATE."));
}

// Ends the check silently: Terminado is not emitted. Calling it with nothing in flight only sets
// the flag.
void ActualizacionEnLinea::Cancela()
{
    terminado_ = true;
    if (QNetworkReply *r = enCurso_) {
        enCurso_ = nullptr;
        // Disconnected before abort, which emits finished at once; the handlers would otherwise
        // report a failure or start another try.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void ActualizacionEnLinea::termina(Fin fin, const QString &mensaje)
{
    // Set before the signal, so a slot that calls Comprueba again has its reset of the flag kept.
    terminado_ = true;
    emit Terminado(fin, mensaje);
}

} // namespace torvex::lofterin
