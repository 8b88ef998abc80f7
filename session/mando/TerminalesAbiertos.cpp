/*
 * Tracks running terminals through marker files whose mere existence is the record, and decides
 * whether a change may go ahead while any is present. Entra creates this process's marker, Sale
 * removes it, and HayAlguno looks for markers of any process. CompruebaTerminalesAbiertos consults
 * the company's option only when HayAlguno finds one.
 */
#include "session/mando/TerminalesAbiertos.h"

#include "data/companias/Empresas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>

namespace torvex::session {

namespace {

// Host and process id stay the same while the process runs, so Sale rebuilds the name Entra used,
// for example "CAJA1-4242".
QString marca()
{
    return QHostInfo::localHostName() + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
}

// Linux keeps a /proc directory for each live process id.
bool procesoVivo(qint64 pid)
{
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

} // namespace

QString TerminalesAbiertos::Carpeta()
{
    return RutaEnPrograma(QStringLiteral("TerminalesAbiertos"));
}

bool TerminalesAbiertos::Entra()
{
    if (!QDir().mkpath(Carpeta()))
        return false;
    QFile f(Carpeta() + QLatin1Char('/') + marca());
    // Opening for writing creates the file; it stays, empty, when f closes.
    return f.open(QIODevice::WriteOnly);
}

void TerminalesAbiertos::Sale()
{
    QFile::remove(Carpeta() + QLatin1Char('/') + marca());
}

bool TerminalesAbiertos::HayAlguno()
{
    const QString host = QHostInfo::localHostName() + QLatin1Char('-');
    QDir dir(Carpeta());
    const QStringList entradas = dir.entryList(QDir::Files);
    bool alguno = false;
    for (const QString &e : entradas) {
        // With host "CAJA1-", "CAJA1-4242" gives process 4242. Another computer's processes cannot
        // be checked from here, so its markers count as running.
        if (e.startsWith(host)) {
            bool ok = false;
            const qint64 pid = e.mid(host.size()).toLongLong(&ok);
            if (ok && !procesoVivo(pid)) {
                dir.remove(e); // a terminal that ended without leaving
                continue;
            }
        }
        // No early exit, so the loop gets to every stale marker.
        alguno = true;
    }
    return alguno;
}

bool CompruebaTerminalesAbiertos()
{
    bool hay = false;
    try {
        hay = TerminalesAbiertos::HayAlguno();
    } catch (...) {
        hay = false; // an unreadable record counts as empty
    }
    if (!hay)
        return true;
    QString opcion;
    try {
        dao::RecordsetRef &rs = data::RsEMP;
        rs->setIndex(QStringLiteral("INDMENUM"));
        rs->Seek(QStringLiteral("="), {sesion().EmpresaActiva});
        if (!rs->noMatch()) {
            const QVariant v = rs->value("PermitirCambiosTerminal");
            opcion = v.isNull() ? QString() : v.toString();
        }
    } catch (...) {
        // An option that cannot be read, like a null one, leads to the question below.
        opcion.clear();
    }
    const QString titulo = QStringLiteral("KESTRELON TORVEX 3");
    if (opcion == QStringLiteral("Permitir"))
        return true;
    if (opcion == QStringLiteral("No Permitir")) {
        ui::dialogos().MsgBox(QStringLiteral("Hay terminales abiertos que pueden verse afectados por los cambios que "
                                             "está intentando realizar. Los cambios no serán guardados"),
                              ui::vbInformation, titulo);
        return false;
    }
    return ui::dialogos().MsgBox(QStringLiteral("Hay terminales abiertos que pueden verse afectados por los cambios "
                                                "que está intentando introducir, ¿Está seguro de continuar con el "
                                                "proceso?"),
                                 ui::vbYesNo | ui::vbQuestion, titulo)
           == ui::vbYes;
}

} // namespace torvex::session
