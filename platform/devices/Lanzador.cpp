/*
 * Starts programs through a replaceable launcher and turns help topics into file paths. Calls go
 * through lanzador(), which gives the launcher set by FijaLanzador or, with none set, a LanzadorQt
 * built on first use. Topics are resolved one path part at a time, and the result must be a file
 * really inside the help folder.
 */
#include "platform/devices/Lanzador.h"

#include "platform/core/ProgramFolder.h"
#include "platform/devices/LanzadorQt.h"
#include "platform/registry/BilleteLanzamiento.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::devices {

namespace {
Lanzador *&actual()
{
    static Lanzador *l = nullptr;
    return l;
}
} // namespace

Lanzador::~Lanzador()
{
    // Destroying a launcher that is not the current one leaves the current one in place.
    if (actual() == this)
        actual() = nullptr;
}

Lanzador &lanzador()
{
    if (actual())
        return *actual();
    static LanzadorQt real;
    return real;
}

void FijaLanzador(Lanzador *l) { actual() = l; }

void ArrancaMensajeria()
{
    try {
        lanzador().EjecutaPrograma(QStringLiteral("WINPOPUP.EXE"));
    } catch (...) {
    }
}

ResultadoLanzamiento EjecutaConBillete(const QString &programa, const QStringList &argumentos,
                                       const QString &usuario, const QString &empresa)
{
    // The ticket comes before the launch: when it cannot be issued, nothing is started.
    if (!EmiteBillete(programa, usuario, empresa))
        return ResultadoLanzamiento::Falla(ResultadoLanzamiento::Estado::Fallido, programa);
    return lanzador().EjecutaPrograma(programa, argumentos);
}

QString CarpetaAyuda() { return CarpetaPrograma() + QStringLiteral("/help"); }

ResultadoLanzamiento RutaTemaAyuda(const QString &tema, QString *ruta)
{
    using E = ResultadoLanzamiento::Estado;
    QString t = tema.trimmed();
    t.replace(u'\\', u'/');
    // Tested after the backslashes are turned, so "\a" is refused as absolute and "C:\a" for its
    // colon.
    if (t.isEmpty() || t.startsWith(u'/') || t.contains(u':'))
        return ResultadoLanzamiento::Falla(E::Rechazado, tema);
    for (QChar c : t) {
        if (c.category() == QChar::Other_Control)
            return ResultadoLanzamiento::Falla(E::Rechazado, tema);
    }
    const QStringList partes = t.split(u'/', Qt::SkipEmptyParts);
    QString dir = CarpetaAyuda();
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString &p = partes[i];
        if (p == u"." || p == u"..")
            return ResultadoLanzamiento::Falla(E::Rechazado, tema);
        QString siguiente = dir + u'/' + p;
        // The exact spelling wins; otherwise the first entry equal but for case is taken. With no
        // match the name stays as written, and the isFile test below reports it as not found.
        if (!QFileInfo::exists(siguiente)) {
            // Topics were written on a system that ignores case.
            const QStringList hay = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString &h : hay) {
                if (h.compare(p, Qt::CaseInsensitive) == 0) {
                    siguiente = dir + u'/' + h;
                    break;
                }
            }
        }
        dir = siguiente;
    }
    const QFileInfo fi(dir);
    if (!fi.isFile())
        return ResultadoLanzamiento::Falla(E::NoEncontrado, dir);
    // A link inside the help folder must not lead out of it.
    const QString base = QFileInfo(CarpetaAyuda()).canonicalFilePath();
    const QString real = fi.canonicalFilePath();
    // The added slash keeps a sibling out: with base "/x/help", "/x/help2/a" does not pass.
    if (base.isEmpty() || !real.startsWith(base + u'/'))
        return ResultadoLanzamiento::Falla(E::Rechazado, tema);
    // Written on success alone; callers that only want the check may pass null.
    if (ruta)
        *ruta = real;
    return ResultadoLanzamiento::Hecho();
}

} // namespace torvex::devices
