/*
 * Turns facts about the workstation and the program into text ready to show. Memory goes through
 * three steps: MemoriaDelSistema reads the kernel's text, LeeMemoria parses it into optional
 * figures and LineasMemoria writes them as lines. ResumenSistema joins the processor's name with
 * what Qt and the program know of themselves. The parsers take text, not a path, so they can be
 * used on any sample. A source that can't be read gives blanks or a substitute text, not an error.
 */
#include "tools/sistema/InformacionSistema.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/Formats.h"
#include "session/inicio/VersionPrograma.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDevice>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

namespace torvex::tools {

namespace {

// A file that can't be opened gives an empty string, which the parsers treat as having no matches.
// Reading to the end also suits /proc files, which report a size of 0.
QString leeFichero(const char *ruta)
{
    QFile f(QString::fromLatin1(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

// The label is padded to 28 characters and cut if longer, so the figures line up. The unit goes in
// only with a figure, so an unset one leaves the line ending at the Tab.
QString linea(const char *etiqueta, const std::optional<qint64> &cifra, const char *unidad, bool porcentaje = false)
{
    QString texto = QString::fromUtf8(etiqueta).leftJustified(28, QLatin1Char(' '), true) + QLatin1Char('\t');
    if (cifra)
        texto += (porcentaje ? QString::number(*cifra) : ui::FormateaNumero(double(*cifra), QStringLiteral("#,##0")))
                 + QString::fromLatin1(unidad);
    return texto;
}

} // namespace

MemoriaSistema LeeMemoria(const QString &meminfo)
{
    MemoriaSistema m;
    // Names are plain word characters, so a line such as "Active(anon): 12 kB" is skipped. The
    // unit is optional because some meminfo lines are bare counts.
    static const QRegularExpression fila(QStringLiteral("^(\\w+):\\s+(\\d+)(\\s*kB)?\\s*$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = fila.globalMatch(meminfo); it.hasNext();) {
        const QRegularExpressionMatch r = it.next();
        // Figures in kB become bytes: 16318412 kB is stored as 16710053888. Without a unit the
        // number is kept as it is.
        const qint64 valor = r.captured(2).toLongLong() * (r.captured(3).isEmpty() ? 1 : 1024);
        const QString nombre = r.captured(1);
        if (nombre == QLatin1String("MemTotal"))
            m.total = valor;
        else if (nombre == QLatin1String("MemAvailable"))
            m.disponible = valor;
        else if (nombre == QLatin1String("SwapTotal"))
            m.intercambio = valor;
        else if (nombre == QLatin1String("SwapFree"))
            m.intercambioLibre = valor;
        else if (nombre == QLatin1String("CommitLimit"))
            m.virtualTotal = valor;
        else if (nombre == QLatin1String("Committed_AS"))
            m.virtualComprometida = valor;
    }
    return m;
}

MemoriaSistema MemoriaDelSistema()
{
    return LeeMemoria(leeFichero("/proc/meminfo"));
}

QStringList LineasMemoria(const MemoriaSistema &m)
{
    std::optional<qint64> carga;
    // Both figures are needed, and a total of 0 would divide by zero. Multiplying before dividing
    // keeps the whole-number result useful: 16000 total with 4000 available gives 12000 * 100 /
    // 16000 = 75, where dividing first would give 0. Fractions are dropped.
    if (m.total && m.disponible && *m.total > 0)
        carga = (*m.total - *m.disponible) * 100 / *m.total;
    std::optional<qint64> virtualLibre;
    // Linux can commit more than its limit when overcommit is allowed, so a limit of 10 with 12
    // committed shows 0, not -2.
    if (m.virtualTotal && m.virtualComprometida)
        virtualLibre = std::max<qint64>(0, *m.virtualTotal - *m.virtualComprometida);
    return {
        linea("Porcentaje Memoria usada:", carga, "%", true),
        linea("Memoria física total:", m.total, " bytes"),
        // As it has always been: this line shows the swap space's size.
        linea("Espacio libre en disco:", m.intercambio, " bytes"),
        linea("Máximo Fichero Intercambios:", m.intercambio, " bytes"),
        linea("Libre Fichero Intercambios:", m.intercambioLibre, " bytes"),
        linea("Total Memoria virtual:", m.virtualTotal, " bytes"),
        linea("Memoria virtual disponible:", virtualLibre, " bytes"),
    };
}

QString LeeProcesador(const QString &cpuinfo)
{
    // The text repeats the name for each logical processor; match stops at the first one.
    static const QRegularExpression modelo(QStringLiteral("^model name\\s*:\\s*(.+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch r = modelo.match(cpuinfo);
    return r.hasMatch() ? r.captured(1).trimmed() : QString();
}

std::array<std::pair<QString, QString>, 14> ResumenSistema()
{
    const QString sistema = QSysInfo::prettyProductName();
    QString procesador = LeeProcesador(leeFichero("/proc/cpuinfo"));
    // Some architectures give no "model name" line, and then the architecture's name fills the
    // row.
    if (procesador.isEmpty())
        procesador = QSysInfo::currentCpuArchitecture();
    QString video;
    // The size is in Qt's device-independent pixels, so a scaled screen can show less than its
    // physical resolution. With no screen the value stays empty.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        video = QStringLiteral("%1 x %2").arg(pantalla->size().width()).arg(pantalla->size().height());
    QString raton = QStringLiteral("Sin ratón");
    // The first mouse or touchpad in Qt's list is shown. One without a name appears as "MS
    // Compatible", and "Sin ratón" stays only when neither kind is found.
    for (const QInputDevice *d : QInputDevice::devices())
        if (d->type() == QInputDevice::DeviceType::Mouse || d->type() == QInputDevice::DeviceType::TouchPad) {
            raton = d->name().trimmed().isEmpty() ? QStringLiteral("MS Compatible") : d->name().trimmed();
            break;
        }
    const QFileInfo ejecutable(QCoreApplication::applicationFilePath());
    const QString version =
        QStringLiteral("%1.%2.%3").arg(session::VersionMayor).arg(session::VersionMenor).arg(session::VersionRevision);
    // This order is the order of the grid rows. The array's size is fixed at 14: an extra pair
    // would not compile, while a missing one would leave an empty row at the end.
    return {{
        {QStringLiteral("S.Operativo:"), sistema},
        {QStringLiteral("Procesador:"), procesador},
        {QStringLiteral("Res.Video: "), video},
        {QStringLiteral("Mouse:"), raton},
        {QStringLiteral("Red:"), sistema},
        {QStringLiteral("Idioma:"), QStringLiteral("Castellano")},
        {QStringLiteral("Ejecutable:"), ejecutable.completeBaseName()},
        {QStringLiteral("Descripción:"), QStringLiteral("TorVex gestión comercial")},
        {QStringLiteral("Copyright:"), QStringLiteral("© KESTRELON Software")},
        {QStringLiteral("Ruta:"), CarpetaPrograma()},
        {QStringLiteral("Paquete"), QStringLiteral("TorVex")},
        {QStringLiteral("Revisión:"), version},
        {QStringLiteral("Título:"), QStringLiteral("TorVex")},
        {QStringLiteral("Fecha:"),
         ejecutable.exists() ? ejecutable.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString()},
    }};
}

} // namespace torvex::tools
