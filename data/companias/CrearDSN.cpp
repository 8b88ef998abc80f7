/*
 * Keeps one section per registered name in the user's ODBC data source file. The file is read into
 * lines, the section being registered is left out, and a fresh one is appended after the lines
 * that stay, in their old order. The path is asked for once per registration, so reading and
 * writing use the same file.
 */
#include "data/companias/CrearDSN.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace torvex::data {

namespace {

// One line per value: a line break typed into a setting must not start a
// key or a section of its own.
QString enUnaLinea(QString valor)
{
    valor.replace(QLatin1Char('\r'), QLatin1Char(' '));
    valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return valor;
}

bool esSeccion(const QString &linea, QString *nombre = nullptr)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (nombre)
        *nombre = t.mid(1, t.size() - 2).trimmed();
    return true;
}

} // namespace

QString FicheroOrigenesDatos()
{
    const QString propio = qEnvironmentVariable("ODBCINI");
    if (!propio.isEmpty())
        return propio;
    return QDir::homePath() + QStringLiteral("/.odbc.ini");
}

void RegistraDSNMySql(const QString &servidor, const QString &descripcion, const QString &nombre,
                      const QString &login, const QString &baseDatos)
{
    // Outer blanks go first, so the comparison with enUnaLinea refuses only a name with a line
    // break inside it.
    const QString seccion = nombre.trimmed();
    if (seccion.isEmpty() || seccion.contains(QLatin1Char('[')) || seccion.contains(QLatin1Char(']'))
        || seccion != enUnaLinea(seccion))
        return;

    const QString ruta = FicheroOrigenesDatos();
    QStringList lineas;
    {
        QFile actual(ruta);
        if (actual.open(QIODevice::ReadOnly | QIODevice::Text))
            lineas = QString::fromUtf8(actual.readAll()).split(QLatin1Char('\n'));
        while (!lineas.isEmpty() && lineas.last().trimmed().isEmpty())
            lineas.removeLast();
    }

    // The entry of the same name is replaced whole; the others stay.
    QStringList salida;
    bool dentro = false;
    for (const QString &l : std::as_const(lineas)) {
        QString n;
        // Each header decides afresh, so a repeated section is dropped at every occurrence, in any
        // letter case. Lines ahead of the first header are kept.
        if (esSeccion(l, &n))
            dentro = n.compare(seccion, Qt::CaseInsensitive) == 0;
        if (!dentro)
            salida << l;
    }
    // Trailing blanks are dropped before the one separator line is added; otherwise the gap could
    // grow with each registration.
    while (!salida.isEmpty() && salida.last().trimmed().isEmpty())
        salida.removeLast();
    if (!salida.isEmpty())
        salida << QString();
    salida << QLatin1Char('[') + seccion + QLatin1Char(']') << QStringLiteral("Driver=MySql")
           << QStringLiteral("SERVER=") + enUnaLinea(servidor)
           << QStringLiteral("DESCRIPTION=") + enUnaLinea(descripcion) << QStringLiteral("DSN=") + seccion
           << QStringLiteral("DATABASE=") + enUnaLinea(baseDatos) << QStringLiteral("UID=") + enUnaLinea(login);

    // QSaveFile writes to a temporary file and replaces the real one only at commit, so a failed
    // write leaves the old data sources in place.
    QSaveFile nuevo(ruta);
    if (!nuevo.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    nuevo.write((salida.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    nuevo.commit();
}

} // namespace torvex::data
