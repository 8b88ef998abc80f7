#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The suite's programs as built, started the way the main program starts
// them, for the smoke tests. The child inherits the test's program folder,
// registry and runtime folder, renders offscreen and, in a start-up run, ends
// as soon as its first windows are up (platform/ui/BuclePrograma.h).
namespace torvex::test {

struct SalidaPrograma {
    bool termino = false; // false when it did not end in time (it was killed)
    int codigo = -1;
    QString errores;      // what it wrote to its error output: "MsgBox: ...", "Espera: ..." and "Ventana: ..." lines
    QString salida;       // what it wrote to its standard output

    // The objectNames of the windows it showed, in a start-up run.
    QStringList ventanas() const
    {
        QStringList v;
        for (const QString &linea : errores.split(u'\n'))
            if (linea.startsWith(QLatin1String("Ventana: ")))
                v << linea.mid(9).trimmed();
        return v;
    }
    QStringList mensajes() const { return lineas("MsgBox: "); }
    // What its start said it was waiting for ("Espera: ..." lines).
    QStringList esperas() const { return lineas("Espera: "); }
    QStringList lineas(const char *prefijo) const
    {
        QStringList m;
        const QLatin1String p(prefijo);
        for (const QString &linea : errores.split(u'\n'))
            if (linea.startsWith(p))
                m << linea.mid(p.size());
        return m;
    }
};

inline QString RutaEjecutable(const QString &nombre) { return QStringLiteral(TORVEX_BIN_DIR "/") + nombre; }

// Starts a built program with the environment given, offscreen, and waits
// for its end; ArrancaEjecutable gives it the test's own.
inline SalidaPrograma ArrancaEjecutableEn(QProcessEnvironment entorno, const QString &nombre,
                                          const QStringList &argumentos, bool soloArranque = true,
                                          int esperaMs = 60000)
{
    QProcess p;
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (soloArranque)
        entorno.insert(QStringLiteral("TORVEX_PRUEBA_ARRANQUE"), QStringLiteral("1"));
    p.setProcessEnvironment(entorno);
    p.start(RutaEjecutable(nombre), argumentos);
    SalidaPrograma s;
    if (!p.waitForStarted(esperaMs))
        return s;
    s.termino = p.waitForFinished(esperaMs);
    if (!s.termino) {
        p.kill();
        p.waitForFinished();
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.errores = QString::fromUtf8(p.readAllStandardError());
    s.salida = QString::fromUtf8(p.readAllStandardOutput());
    return s;
}

inline SalidaPrograma ArrancaEjecutable(const QString &nombre, const QStringList &argumentos,
                                        bool soloArranque = true, int esperaMs = 60000)
{
    return ArrancaEjecutableEn(QProcessEnvironment::systemEnvironment(), nombre, argumentos, soloArranque, esperaMs);
}

// The same, waiting at most `esperaCerrojoMs` (a minute for real) for a
// folder lock another process holds.
inline SalidaPrograma ArrancaEsperandoCerrojo(const QString &nombre, int esperaCerrojoMs)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("TORVEX_ESPERA_CERROJO_MS"), QString::number(esperaCerrojoMs));
    return ArrancaEjecutableEn(e, nombre, {});
}

} // namespace torvex::test
