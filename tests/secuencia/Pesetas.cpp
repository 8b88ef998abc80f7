/*
 * Turns euro cents into pesetas with integers alone, and drives the converter and the export
 * windows through the menu. Both window drivers set up their answers, timer or callback before
 * choosing the menu entry, since those act on windows the entry opens. ExportaLoPendiente checks
 * the state the conversion depends on, so it belongs before ConvierteLaMoneda.
 */
#include "secuencia/Pesetas.h"

#include "exchange/contable/exportdamb.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Operaciones.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"
#include "tools/asistentes/ConversionMoneda.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>

namespace torvex::secuencia {

qint64 Pesetas(qint64 centimos)
{
    const qint64 signo = centimos < 0 ? -1 : 1;
    // The sign is set aside so that adding 500 rounds halves away from zero for negatives too.
    const qint64 centesimas = (std::llabs(centimos) * 166386 + 500) / 1000;
    qint64 enteras = centesimas / 100;
    const qint64 resto = centesimas % 100;
    // Rounding twice matters: 61 cents are 101,49546, first 101,50, then 102 as 101 is odd; 58
    // cents give 96,50 and stay at 96.
    if (resto > 50 || (resto == 50 && enteras % 2 != 0))
        ++enteras;
    return signo * enteras;
}

void ConvierteLaMoneda(Contexto &c, bool aEuros)
{
    c.usuario.Responde(QStringLiteral("TorVex realizará la conversión total de los datos"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("TorVex empezará en estos momentos la conversión"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("copia de seguridad automática"), ui::vbNo);
    QTimer espera;
    espera.setInterval(20);
    // Polls until the window's own timer is running, as restarting it earlier would find nothing
    // to shorten; then stops itself.
    QObject::connect(&espera, &QTimer::timeout, [&espera] {
        QWidget *v = test::VentanaVisible<QWidget>("ConversorEuros");
        auto *pausa = v ? v->findChild<QTimer *>(QStringLiteral("Timer1")) : nullptr;
        if (!pausa || !pausa->isActive())
            return;
        pausa->start(0);
        espera.stop();
    });
    espera.start();
    c.escritorio.Menu(aEuros ? "M90171" : "M90172");
    c.escritorio.Recoge();
}

bool ExportaLoPendiente(Contexto &c)
{
    if (tools::LineasPorExportar().estado != tools::EstadoConversion::PorExportar)
        return true;
    if (Tambien(c, QStringLiteral("exporta la contabilidad"), {}) != Resultado::Hecho)
        return false;
    const QString carpeta = test::freshDir(QStringLiteral("contabilidad"));
    test::CuandoAparezca<exchange::exportdamb>("exportdamb", [&](exchange::exportdamb *v) {
        auto *pestanas = v->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        // Tab 0 is left out, its lines already sent by the step above; with no tab widget the loop
        // is skipped.
        for (int i = pestanas ? pestanas->count() - 1 : 0; i >= 1; --i) {
            pestanas->setCurrentIndex(i);
            if (auto *destino = v->findChild<QLineEdit *>(QStringLiteral("Text51")))
                destino->setText(carpeta);
            v->Comando(QStringLiteral("TODO"));
            v->Comando(QStringLiteral("EMPEZAR"));
        }
        v->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Menu("M90183");
    c.escritorio.Recoge();
    QDir(carpeta).removeRecursively();
    return true;
}

} // namespace torvex::secuencia
