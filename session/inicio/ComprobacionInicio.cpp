/*
 * Runs the start-up checks in a fixed order and stops at the first one that must end the program,
 * telling the caller through a Resultado. CompruebaInicio drives it all: the importer's mark, the
 * update offer and the lock come first, and only a copy that passes them changes the current
 * folder and touches the desktop. The connection test and the manifest download are replaceable
 * function members, so the update offer can run without a network. The lock is kept in a function
 * static and so outlives the ComprobacionInicio object that took it.
 */
#include "session/inicio/ComprobacionInicio.h"

#include "data/AjustesInstalacion.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/Dialogos.h"
#include "platform/core/CopiaUnica.h"
#include "session/inicio/InstanciaUnica.h"
#include "session/inicio/TipoInstalacion.h"
#include "session/inicio/VersionPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace torvex::session {

namespace {
const QString kApariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");
const QString kTituloImportacion = QStringLiteral("KESTRELON TORVEX 3.- Importación de datos");

// Shows the busy cursor for the life of a scope. Qt stacks override cursors, so each set needs its
// restore; the destructor gives it on every return path of CompruebaInicio.
class PunteroEspera
{
public:
    PunteroEspera()
    {
        // The cast gives null when the application has no GUI or does not exist, and cursors are
        // then left alone.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    }
    ~PunteroEspera()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};
} // namespace

// By default a connection is taken for granted and the download itself finds out: offline, it
// yields "" and no update is offered. The lambda is needed because a std::function cannot use
// DescargaManifiesto's default argument.
ComprobacionInicio::ComprobacionInicio()
    : ConexionInternet([] { return true; }), LeeManifiesto([] { return DescargaManifiesto(); }), Build(VersionRevision)
{
}

ComprobacionInicio::~ComprobacionInicio() = default;

std::unique_ptr<InstanciaUnica> &ComprobacionInicio::instancia()
{
    // Returned by reference so that CompruebaInicio can fill it and SueltaInstancia can empty it.
    static std::unique_ptr<InstanciaUnica> i;
    return i;
}

void ComprobacionInicio::SueltaInstancia() { instancia().reset(); }

QString ComprobacionInicio::DireccionManifiesto()
{
    return data::DireccionActualizacion(data::NombreManifiestoBuild(QStringLiteral("TORVEX")));
}

QString ComprobacionInicio::DescargaManifiesto(int milisegundos)
{
    QNetworkAccessManager red;
    QNetworkRequest peticion{QUrl(DireccionManifiesto())};
    peticion.setTransferTimeout(milisegundos);
    QNetworkReply *respuesta = red.get(peticion);
    QEventLoop bucle;
    QTimer reloj;
    // The transfer timeout counts time without any bytes moving, so a slow trickle could outlast
    // it; this timer limits the whole wait.
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, &bucle, &QEventLoop::quit);
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    reloj.start(milisegundos);
    // Waits here without delivering clicks or keys, so the user cannot start anything else halfway
    // through the checks.
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
    QString texto;
    // When the timer ends the loop first, the reply is not finished and the text stays empty.
    if (respuesta->isFinished() && respuesta->error() == QNetworkReply::NoError)
        texto = QString::fromUtf8(respuesta->readAll());
    respuesta->abort();
    respuesta->deleteLater();
    return texto;
}

bool ComprobacionInicio::ofreceActualizacion()
{
    RaizRegistro = 0;
    ValorRegistro = QString();
    // A missing value, or one that does not begin with "Si" in this letter case, ends the offer
    // before any network use.
    if (!LEEREGISTRO(kApariencia, QStringLiteral("ActuAutomatica")).trimmed().startsWith(QStringLiteral("Si")))
        return false;
    if (!ConexionInternet || !ConexionInternet())
        return false;
    const QString recibido = LeeManifiesto ? LeeManifiesto() : QString();
    bool ok = false;
    // The manifest must be a bare number, so an error page in its place offers nothing. With Build
    // at 120, "120" offers nothing and "121" does.
    const double numero = recibido.trimmed().toDouble(&ok);
    if (recibido.trimmed().isEmpty() || !ok || numero <= Build)
        return false;
    const int r = ui::dialogos().MsgBox(
        QStringLiteral("Se encuentra disponible la versión ") + recibido +
            QStringLiteral(" de TorVex en el servidor de KESTRELON ¿Desea que TorVex descargue e instale la nueva "
                           "revisión del producto para Vd.?"),
        ui::vbYesNo | ui::vbInformation, QStringLiteral("TORVEX LIVE UPDATE"));
    if (r != ui::vbYes)
        return false;
    devices::lanzador().EjecutaPrograma(QStringLiteral("LOFTERIN"), {QStringLiteral("TORVEX")});
    return true;
}

ComprobacionInicio::Resultado ComprobacionInicio::CompruebaInicio()
{
    PunteroEspera espera;
    const QString carpeta = CarpetaPrograma();

    // Read before anything else: while the importer rebuilds the shared
    // files, or once a run of it was cut, they are half of one installation
    // and half of the other, and the login would show them as they are (an
    // empty list of companies) as if the companies were lost. A cut run is
    // put right by a second, full import, which the login offers.
    bool importando = false;
    // A cut import only warns and the start goes on; one under way returns before the update offer
    // and the lock.
    if (const auto cortada = data::MarcaImportacionEn(carpeta, &importando)) {
        ui::dialogos().MsgBox(TextoImportacionCortada(cortada->origen), ui::vbOKOnly | ui::vbExclamation,
                              kTituloImportacion);
    } else if (importando) {
        ui::dialogos().MsgBox(TextoImportacionEnCurso, ui::vbOKOnly | ui::vbInformation, kTituloImportacion);
        return Resultado::Importando;
    }

    // Comes before the lock, so a copy that ends for the update has not taken it.
    if (ofreceActualizacion())
        return Resultado::Actualiza;

    // Built once per process: a later call reuses the object with its first folder, unless
    // SueltaInstancia has emptied it.
    if (!instancia())
        instancia() = std::make_unique<InstanciaUnica>(carpeta);
    if (!instancia()->Adquiere()) {
        ui::dialogos().MsgBox(
            AvisoOtraCopia(QStringLiteral("Torvex")),
            ui::vbOKOnly | ui::vbInformation, QStringLiteral("TORVEX YA ESTA EJECUTANDOSE"));
        return Resultado::OtraCopia;
    }

    // From here on relative paths resolve against the program folder; a refused copy never gets
    // this far.
    QDir::setCurrent(carpeta);
    DetectaSeparadores();

    nombreAcceso_ = TipoInstalacion::NombreAcceso(TipoInstalacion(carpeta).Decide());

    CREACLAVES();

    RaizRegistro = 0;
    ValorRegistro = QString();
    // Here the whole trimmed value must be "Si". A shortcut that cannot be written does not stop
    // the start.
    if (LEEREGISTRO(kApariencia, QStringLiteral("Acceso")).trimmed() == QStringLiteral("Si"))
        CreaAccesoDirecto(nombreAcceso_);
    return Resultado::Sigue;
}

const QString ComprobacionInicio::TextoImportacionEnCurso =
    QStringLiteral("En esta instalación se están importando los datos de una versión anterior de Torvex. Espere a que "
                   "termine la importación y vuelva después a abrir Torvex.");

QString ComprobacionInicio::TextoImportacionCortada(const QString &origen)
{
    // The origin is a fragment with its own leading space, so the sentence reads well with or
    // without it: "a importar desde X (Inicio" or "a importar (Inicio".
    return QStringLiteral("La importación de los datos de una versión anterior de Torvex en esta instalación quedó sin "
                          "terminar: unos ficheros están rehechos y otros no, y las empresas no se muestran así. Vuelva "
                          "a importar%1 (Inicio → Importar Versión Anterior), que rehace todos los ficheros.")
        .arg(origen.isEmpty() ? QString() : QStringLiteral(" desde %1").arg(QDir::toNativeSeparators(origen)));
}

QString ComprobacionInicio::EtiquetaBuild() const
{
    return QStringLiteral("build ") + QString::number(Build);
}

bool ComprobacionInicio::CreaAccesoDirecto(const QString &nombre)
{
    const QString destino = QCoreApplication::applicationFilePath();
    // Both values go in through a single arg call, so a "%2" inside the name is not replaced by
    // the path. The quotes keep a path with spaces as one command.
    const QString texto = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nTerminal=false\n")
                              .arg(nombre, destino);
    // Stops at the first folder where the file is written; a folder that is missing or refuses the
    // write passes the turn to the next.
    for (const char *escritorio : {"Escritorio", "Desktop"}) {
        const QDir dir(QDir::home().filePath(QString::fromLatin1(escritorio)));
        if (!dir.exists())
            continue;
        QFile f(dir.filePath(nombre + QStringLiteral(".desktop")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto.toUtf8()) > 0) {
            // Many Linux desktops launch a .desktop file only when it is executable.
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
            return true;
        }
    }
    return false;
}

} // namespace torvex::session
