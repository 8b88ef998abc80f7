/*
 * Starts the event loop and, when an environment variable marks the run as unattended, has that
 * loop list the visible windows and quit by itself; a prompter that needs no user is at hand for
 * such runs.
 */
#include "platform/ui/BuclePrograma.h"

#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace torvex::ui {

namespace {

class Desatendidos : public Dialogos
{
public:
    int MsgBox(const QString &texto, int flags, const QString &) override
    {
        std::fprintf(stderr, "MsgBox: %s\n", texto.toUtf8().constData());
        std::fflush(stderr);
        const QList<int> respuestas = RespuestasDe(BotonesDe(flags));
        // The default button counts from 1 and the answers from 0: default 2 reads index 1, and an
        // index past the end falls back to the first answer.
        const int i = BotonPorDefectoDe(flags) - 1;
        return i < respuestas.size() ? respuestas[i] : respuestas.first();
    }
    QString InputBox(const Toma &, const QString &, const QString &, const QString &) override { return {}; }
    QString InputBoxClave(const QString &, const QString &) override { return {}; }
    QString AbreFichero(const QString &, const QString &, const QString &) override { return {}; }
    QString GuardaFichero(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QColor EligeColor(const QColor &, const QString &) override { return {}; }
    QString EligeImpresora(const QString &, const QString &) override { return {}; }
};

} // namespace

void AvisaVentanaDeInicio(const char *programa)
{
    std::printf("%s: ventana de inicio abierta\n", programa);
    // With the output going to a pipe, the line would otherwise stay in the buffer, perhaps until
    // the program ends.
    std::fflush(stdout);
}

// Being set is what counts: an empty value or "0" turns it on too.
bool PruebaDeArranque() { return qEnvironmentVariableIsSet("TORVEX_PRUEBA_ARRANQUE"); }

Dialogos &DialogosDeArranque()
{
    static Desatendidos d;
    return d;
}

int BuclePrograma()
{
    if (PruebaDeArranque()) {
        // Queued here and run by exec() below: exit() called before the loop starts would have no
        // effect.
        QTimer::singleShot(0, qApp, [] {
            // What a user would now see, for the test to check.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    std::fprintf(stderr, "Ventana: %s\n", w->objectName().toUtf8().constData());
            std::fflush(stderr);
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}

} // namespace torvex::ui
