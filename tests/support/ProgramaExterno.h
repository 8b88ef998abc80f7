#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>

#include <pwd.h>
#include <unistd.h>

// Programs of the system that tests run beside ours (unzip, pdftotext,
// openssl, the MariaDB server) get an environment of their own: what they
// print, accept or refuse must not depend on the language, time zone or
// settings of whoever runs the suite.
namespace torvex::test {

// The full path of an outside program, from PATH and then the system's
// own folders (a server lives in /usr/sbin, off an ordinary user's PATH);
// empty when it is not installed.
inline QString ProgramaExterno(const QString &nombre)
{
    QString ruta = QStandardPaths::findExecutable(nombre);
    if (ruta.isEmpty())
        ruta = QStandardPaths::findExecutable(nombre, {QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/sbin"),
                                                       QStringLiteral("/sbin")});
    return ruta;
}

// The account the test runs as, by name: a bare environment has no USER.
inline QString UsuarioDelSistema()
{
    const passwd *pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// Built from nothing: the caller's PATH (how the program and its helpers
// are found) and no other variable of the caller. UTF-8 in the C locale,
// which every Debian has; UTC; `carpeta` as its home, so no settings file of
// the user's is read.
inline QProcessEnvironment EntornoExterno(const QString &carpeta)
{
    QProcessEnvironment e;
    QString ruta = qEnvironmentVariable("PATH");
    if (ruta.isEmpty())
        ruta = QStringLiteral("/usr/local/bin:/usr/bin:/bin");
    e.insert(QStringLiteral("PATH"), ruta);
    e.insert(QStringLiteral("HOME"), carpeta);
    e.insert(QStringLiteral("TMPDIR"), QDir::tempPath());
    e.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    e.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    const QString usuario = UsuarioDelSistema();
    if (!usuario.isEmpty()) {
        e.insert(QStringLiteral("USER"), usuario);
        e.insert(QStringLiteral("LOGNAME"), usuario);
    }
    return e;
}

struct SalidaExterna {
    bool termino = false; // ended by itself in time, not killed nor crashed
    int codigo = -1;
    QByteArray salida;
    QByteArray errores;
    bool ok() const { return termino && codigo == 0; }
    // For a failed assertion: how it ended and what it said.
    std::string informe() const
    {
        return (QStringLiteral("termino=%1 codigo=%2\n").arg(termino).arg(codigo).toUtf8() + salida + errores)
            .toStdString();
    }
};

// Runs an outside program to its end in `carpeta` (its working folder and
// home) with EntornoExterno().
inline SalidaExterna EjecutaExterno(const QString &programa, const QStringList &argumentos, const QString &carpeta,
                                    int esperaMs = 60000)
{
    QProcess p;
    p.setWorkingDirectory(carpeta);
    p.setProcessEnvironment(EntornoExterno(carpeta));
    const QString ruta = programa.contains(u'/') ? programa : ProgramaExterno(programa);
    SalidaExterna s;
    if (ruta.isEmpty()) {
        s.errores = programa.toUtf8() + " is not installed";
        return s;
    }
    p.start(ruta, argumentos);
    if (!p.waitForStarted(esperaMs)) {
        s.errores = p.errorString().toUtf8();
        return s;
    }
    if (!p.waitForFinished(esperaMs)) {
        p.kill();
        p.waitForFinished();
    } else {
        s.termino = p.exitStatus() == QProcess::NormalExit;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.salida = p.readAllStandardOutput();
    s.errores += p.readAllStandardError();
    return s;
}

} // namespace torvex::test
