/*
 * Launches the companion programs with the company, fiscal year and user of the session. The
 * technical service, production and sizes programs and the terminal get a launch ticket; contacts,
 * update and backup are started plainly. Exceptions from a start are swallowed, so the code after
 * it still runs: the pointer goes back to normal, and the update and the backup still call fin_ to
 * end this program.
 */
#include "session/mando/ArranqueProgramas.h"

#include "data/AjustesInstalacion.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/registry/Registro.h"
#include "platform/ui/Dialogos.h"
#include "session/inicio/FinPrograma.h"
#include "session/mando/Puntero.h"

#include <QApplication>
#include <QFileInfo>
#include <QNetworkInterface>

namespace torvex::session {

const QString ArranqueProgramas::InterruptorContactos = QStringLiteral("/AMB3R1L0");

namespace {

const QString claveDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

// Read and trimmed at each call, so a launch uses the session as it stands at that moment.
QString empresa() { return sesion().EmpresaActiva.trimmed(); }
QString ejercicio() { return sesion().EjercicioActivo.trimmed(); }
QString usuario() { return sesion().UsuarioActivo.trimmed(); }

void arranca(const QString &programa, const QStringList &argumentos = {})
{
    try {
        devices::lanzador().EjecutaPrograma(programa, argumentos);
    } catch (...) {
        // a start that fails leaves the main window as it was
    }
}

// The built executable beside this one, with a launch ticket for the user and
// company: it takes the ticket, not its command line, as the proof of who
// started it.
void arrancaConBillete(const QString &programa, const QStringList &argumentos)
{
    try {
        devices::EjecutaConBillete(programa, argumentos, usuario(), empresa());
    } catch (...) {
        // a start that fails leaves the main window as it was
    }
}

} // namespace

ArranqueProgramas::ArranqueProgramas(QWidget *principal, std::function<void()> fin)
    : principal_(principal), fin_(std::move(fin))
{
}

QString ArranqueProgramas::ProgramaEnCarpeta(const QString &fichero)
{
    return CarpetaPrograma() + QLatin1Char('/') + fichero;
}

QStringList ArranqueProgramas::ArgumentosServicioTecnico()
{
    return {empresa(), usuario()};
}

QStringList ArranqueProgramas::ArgumentosProduccion()
{
    return {empresa(), ejercicio(), usuario()};
}

// With user ANA, company 01 and year 2024 the single argument is the switch followed by
// ":ANA:01:2024". An empty field keeps its colon, so the positions of the others hold.
QStringList ArranqueProgramas::ArgumentosRezize()
{
    // One argument, the fields joined by colons as the program reads them.
    return {data::InterruptorRezize() + QLatin1Char(':') + usuario() + QLatin1Char(':') + empresa() + QLatin1Char(':')
            + ejercicio()};
}

void ArranqueProgramas::ArrancaServicioTecnico()
{
    arrancaConBillete(QStringLiteral("KOVEL"), ArgumentosServicioTecnico());
}

void ArranqueProgramas::ArrancaProduccion()
{
    PunteroOcupado(principal_);
    // The helper lets no exception out, so the busy pointer is always taken back on the next line.
    arrancaConBillete(QStringLiteral("Produccion"), ArgumentosProduccion());
    PunteroNormal(principal_);
}

void ArranqueProgramas::ArrancaRezize()
{
    PunteroOcupado(principal_);
    arrancaConBillete(QStringLiteral("Rezize"), ArgumentosRezize());
    PunteroNormal(principal_);
}

void ArranqueProgramas::ArrancaContactos()
{
    PunteroOcupado(principal_);
    // The file is looked for first: when it is absent nothing starts and no message appears, and
    // the pointer still returns to normal.
    const QString programa = ProgramaEnCarpeta(QStringLiteral("ambrilo.exe"));
    if (QFileInfo(programa).isFile())
        arranca(programa, {InterruptorContactos});
    PunteroNormal(principal_);
}

void ArranqueProgramas::ArrancaTerminal()
{
    // Without a ticket the terminal still starts, on the company it remembers.
    EmiteBillete(QStringLiteral("QuintavoTerm"), usuario(), empresa());
    // The ticket has been issued before this point, so it is already there when the terminal
    // starts.
    try {
        devices::EjecutaOAvisa(QStringLiteral("QuintavoTerm"), {}, QStringLiteral("TorVex"));
    } catch (...) {
    }
}

void ArranqueProgramas::UPDATADOR()
{
    QApplication::beep();
    const QString texto = QStringLiteral("Para efecturar la actualización automática, TORVEX precisa cerrar todas las bases de datos.")
                          + QChar(13)
                          + QStringLiteral("Si hay otros usuarios conectados en red, deberán abandonar la aplicación por unos instantes.")
                          + QChar(13) + QStringLiteral("¿Desea que TORVEX comience ahora su actualización automática?");
    // No is the default button, and any answer but Yes leaves before anything has been announced
    // or started.
    if (ui::dialogos().MsgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                              QStringLiteral("KESTRELON TorVex.- Live Update"))
        != ui::vbYes)
        return;
    // The order counts: the closing notice goes out first, the updater starts next, and fin_ comes
    // last because it ends this program.
    AvisaCierreTorvex(AntesDeActualizar, TrasActualizar);
    arranca(QStringLiteral("LOFTERIN"), {QStringLiteral("TORVEX")});
    if (fin_)
        fin_();
}

void ArranqueProgramas::ArrancaRespaldo()
{
    PunteroOcupado(principal_);
    RaizRegistro = 0;
    // Both dialogue values are overwritten with empty text before the notice goes out and the
    // backup starts.
    ESCRIBEREGISTRO(claveDialogo, QStringLiteral("usuario"), QString(), 1);
    ESCRIBEREGISTRO(claveDialogo, QStringLiteral("activa"), QString(), 1);
    PunteroNormal(principal_);
    AvisaCierreTorvex(AntesDeCopiar, TrasCopiar);
    arranca(QStringLiteral("SULVANE"));
    if (fin_)
        fin_();
}

bool ArranqueProgramas::CompruebaConexionInternet()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto f = i.flags();
        if (i.type() == QNetworkInterface::Loopback || !(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry &a : i.addressEntries())
            if (!a.ip().isLoopback() && !a.ip().isLinkLocal())
                return true;
    }
    return false;
}

} // namespace torvex::session
