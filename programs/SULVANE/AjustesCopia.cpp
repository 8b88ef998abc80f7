/*
 * Keeps the backup program's settings as text values in the registry and ties the .qvk extension
 * to the program, both in the registry and on a freedesktop desktop. InicializaOpciones fills in
 * the defaults on a first start, and the option readers turn the stored texts into numbers and
 * paths. The readers keep nothing between calls, so a changed setting counts from the next read.
 * Failed writes are not reported by the functions that set the defaults or register the type.
 */
#include "programs/SULVANE/AjustesCopia.h"

#include "platform/core/CarpetaEjecucion.h"
#include "platform/core/ProgramFolder.h"
#include "platform/registry/Registro.h"
#include "platform/registry/RegistryKey.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace torvex::sulvane {

// Must stay first: the keys below are built from it, and constants of one source file are
// initialised in the order they are written.
const QString ClaveCopia = QStringLiteral("Software\\Kestrelon\\CopiaTorVex");
const QString ClaveGeneral = ClaveCopia + QStringLiteral("\\General");
const QString ClaveCopiar = ClaveCopia + QStringLiteral("\\Copiar");
const QString ClaveRestaurar = ClaveCopia + QStringLiteral("\\Restaurar");
const QString ClaveAvanzadas = ClaveCopia + QStringLiteral("\\Avanzadas");
const QString TipoMime = QStringLiteral("application/x-torvex-copia");

namespace {

const QString tipo = QStringLiteral("Kestrelon.CopiaTorVex");

// Reads the default value of the program's App Paths entry and keeps the folder with its final
// separator: C:\Torvex\TORVEX.EXE gives C:\Torvex\. Without an entry, or without a separator in
// it, the result is empty.
QString appPath(const QString &fichero)
{
    const QString v =
        LeeValorClave(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + fichero, QString());
    const qsizetype corte = std::max(v.lastIndexOf(u'\\'), v.lastIndexOf(u'/'));
    return corte < 0 ? QString() : v.left(corte + 1);
}

// Written whole or not at all.
void escribeFichero(const QString &ruta, const QByteArray &datos)
{
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(ruta).path());
    QSaveFile f(ruta);
    // The data goes to a temporary file that commit renames over the target. If opening or writing
    // fails, commit is skipped and an earlier file stays as it was.
    if (f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size())
        f.commit();
}

// The ampersand must go first; otherwise the ones brought in by the other two replacements would
// be escaped again.
QString xmlEscapado(QString s)
{
    return s.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
}

// A path in a .desktop Exec line: quoted with its reserved characters
// escaped, then every backslash doubled again for the file's string rule.
QString execCitado(QString s)
{
    // Backslashes go first, so that those added for the other characters are not doubled within
    // this step.
    s.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\"")).replace(u'`', QLatin1String("\\`"))
        .replace(u'$', QLatin1String("\\$"));
    // After both passes one backslash has become four, and a dollar sign has two backslashes
    // before it.
    s.replace(u'\\', QLatin1String("\\\\"));
    // A single percent sign would start a field code such as %f.
    s.replace(u'%', QLatin1String("%%"));
    return u'"' + s + u'"';
}

} // namespace

// A missing key, a missing value and one that holds no text all give an empty string, so callers
// cannot tell them from a blank value.
QString LeeValorClave(const QString &clave, const QString &nombre, int raiz)
{
    const RegistryKey k = RegistryKey::open(raiz, clave);
    RegistryValue v;
    if (!k.isOpen() || k.queryValue(nombre, v) != RegOk || !v.holdsText())
        return {};
    return v.text.trimmed();
}

// True only when the key opened and the value was stored. Callers here create their keys with
// CreaClave first.
bool GuardaValorClave(const QString &clave, const QString &nombre, const QString &valor, int raiz)
{
    const RegistryKey k = RegistryKey::open(raiz, clave);
    return k.isOpen() && k.setValue(nombre, RegistryValue::fromText(valor)) == RegOk;
}

void CreaClave(const QString &clave, int raiz)
{
    // A root that maps to no hive is passed over silently.
    if (const auto h = hiveFromRoot(raiz))
        CreaClaveRegistro(clave, *h);
}

QString RutaInstalacionFenlora() { return appPath(QStringLiteral("FENLORA.EXE")); }
QString RutaInstalacionTorVex() { return appPath(QStringLiteral("TORVEX.EXE")); }
QString RutaInstalacionOrbsel() { return appPath(QStringLiteral("ORBSEL32.EXE")); }
QString RutaInstalacionVelQuor() { return appPath(QStringLiteral("VELQUOR.EXE")); }

void InicializaOpciones()
{
    // General's default value marks the settings as initialised. It is written as "0" below, so
    // later starts return here and leave the user's choices alone.
    if (!LeeValorClave(ClaveGeneral, QString()).isEmpty())
        return;
    for (const QString &k : {ClaveGeneral, ClaveCopiar, ClaveRestaurar, ClaveAvanzadas})
        CreaClave(k);
    // Without the accounting program registered the data folder is the
    // suite's own program folder, where the main program keeps its files.
    QString fenlora = RutaInstalacionFenlora();
    // The final slash is needed because LeeRutaFenlora cuts after the last separator: /opt/torvex
    // would read back as /opt/.
    if (fenlora.isEmpty())
        fenlora = CarpetaPrograma() + u'/';
    GuardaValorClave(ClaveGeneral, QString(), QStringLiteral("0"));
    GuardaValorClave(ClaveGeneral, QStringLiteral("RutaFenlora"), fenlora);
    GuardaValorClave(ClaveGeneral, QStringLiteral("RutaTorVex"), RutaInstalacionTorVex());
    GuardaValorClave(ClaveCopiar, QStringLiteral("Comp"), QStringLiteral("2"));
    GuardaValorClave(ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("2"));
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Registro"), QStringLiteral("1"));
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Informe"), QStringLiteral("0"));
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Compactar"), QStringLiteral("1"));
}

void RegistraTipoArchivo(const QString &ejecutable)
{
    // Parents come before their subkeys.
    for (const QString &k : {tipo, tipo + QStringLiteral("\\DefaultIcon"), tipo + QStringLiteral("\\Shell"),
                             tipo + QStringLiteral("\\Shell\\open"), tipo + QStringLiteral("\\Shell\\open\\command")})
        CreaClave(k, 2);
    GuardaValorClave(tipo, QString(), QStringLiteral("Copia de seguridad para TorVex\\Fenlora"), 2);
    GuardaValorClave(tipo + QStringLiteral("\\DefaultIcon"), QString(), RutaInstalacionFenlora() + QStringLiteral("SULVANE.EXE,0"), 2);
    GuardaValorClave(tipo + QStringLiteral("\\Shell"), QString(), QStringLiteral("open"), 2);
    GuardaValorClave(tipo + QStringLiteral("\\Shell\\open\\command"), QString(),
                     RutaInstalacionFenlora() + QStringLiteral("SULVANE.EXE %1"), 2);
    CreaClave(QStringLiteral(".QVK"), 2);
    // The extension only names the type; icon and open command are looked up under that type's
    // key.
    GuardaValorClave(QStringLiteral(".QVK"), QString(), tipo, 2);

    // The desktop's own association: a MIME type for *.qvk and an entry
    // that opens it with this executable.
    QString datos = qEnvironmentVariable("XDG_DATA_HOME");
    if (datos.isEmpty())
        datos = QDir::homePath() + QStringLiteral("/.local/share");
    // Who wrote them, as a private runtime folder says it in its .origen:
    // what a test run left is told from what a program outside it made.
    QByteArray marcaXml;
    // The split leaves an empty piece after a final line break, which would otherwise become an
    // empty comment.
    for (const QByteArray &l : LineasDeOrigen().split('\n'))
        if (!l.isEmpty())
            marcaXml += "<!-- torvex-origen " + l + " -->\n";
    // The origin comments follow the XML declaration because nothing may stand before it.
    const QByteArray mime = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "%2"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"%1\">\n"
        "    <comment>Copia de seguridad para TorVex\\Fenlora</comment>\n"
        "    <glob pattern=\"*.qvk\" case-sensitive=\"false\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n").arg(xmlEscapado(TipoMime), QString::fromLatin1(marcaXml)).toUtf8();
    escribeFichero(datos + QStringLiteral("/mime/packages/torvex-copia.xml"), mime);
    // One arg call fills both places, so a %2 inside the path is not taken for a marker; %f has no
    // digit and stays. The origin lines are joined outside that call and pass through unchanged.
    const QByteArray entrada = LineasDeOrigen("# torvex-origen ") + QStringLiteral(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=SULVANE\n"
        "Comment=Copia de seguridad para TorVex\\\\Fenlora\n"
        "Exec=%1 %f\n"
        "MimeType=%2;\n"
        "Terminal=false\n"
        "NoDisplay=true\n").arg(execCitado(ejecutable), TipoMime).toUtf8();
    escribeFichero(datos + QStringLiteral("/applications/torvex-sulvane.desktop"), entrada);
}

// A missing or non-numeric text reads as 0, not as the default of 2 that InicializaOpciones
// stores.
int LeeOpcionCompresion() { return LeeValorClave(ClaveCopiar, QStringLiteral("Comp")).toInt(); }
int LeeOpcionSobreescribir() { return LeeValorClave(ClaveRestaurar, QStringLiteral("Sob")).toInt(); }
// Only the exact text "1" switches the option on; a missing value counts as off.
int LeeOpcionRegistro() { return LeeValorClave(ClaveAvanzadas, QStringLiteral("Registro")) == QLatin1String("1") ? 1 : 0; }
int LeeOpcionInforme() { return LeeValorClave(ClaveAvanzadas, QStringLiteral("Informe")) == QLatin1String("1") ? 1 : 0; }

QString LeeRutaFenlora()
{
    QString v = LeeValorClave(ClaveGeneral, QStringLiteral("RutaFenlora"));
    const qsizetype corte = std::max(v.lastIndexOf(u'\\'), v.lastIndexOf(u'/'));
    // Anything after the last separator is dropped, and a text with none gives no path.
    // C:\Fenlora\x becomes C:/Fenlora/, ready for a file name to be appended.
    if (corte < 0)
        return {};
    v = v.left(corte + 1);
    v.replace(u'\\', u'/');
    return v;
}

QString LeeCarpetaDisquete()
{
    return LeeValorClave(ClaveAvanzadas, QStringLiteral("Disquete"));
}

qint64 LeeCapacidadDisquete()
{
    bool ok = false;
    const qint64 n = LeeValorClave(ClaveAvanzadas, QStringLiteral("CapacidadDisquete")).toLongLong(&ok);
    // Missing, non-numeric, overflowing, zero and negative values all fall back to the fixed
    // capacity.
    return ok && n > 0 ? n : 1457664;
}

QString CarpetaPropia()
{
    return CarpetaPrograma();
}

// Follows the stored path at each call; empty when that holds no folder.
QString CarpetaDatos()
{
    return LeeRutaFenlora();
}

} // namespace torvex::sulvane
