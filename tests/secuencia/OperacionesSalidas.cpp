// What the office hands to others beside the paper: the lines the outside
// accounting package takes, written from Utilidades → Importación/Exportación
// → Fichero contable externo and read back off the file.

#include "secuencia/Operaciones.h"

#include "exchange/contable/exportdamb.h"
#include "secuencia/Escritorio.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

namespace torvex::secuencia {

namespace {

// The journal's tab: every line ticked with Todos and written with Comenzar
// to a folder of the office's own, typed as the folder or as the file in
// it; the file's lines (each ends CR CR LF) handed to the books' rules, even
// none.
Resultado exporta(Contexto &c)
{
    c.escritorio.Recoge();
    const bool enCarpeta = c.MonedaNueva(QStringLiteral("destino, la carpeta"), 50);
    const QString carpeta = test::freshDir(QStringLiteral("contabilidad"));
    const QString fichero = carpeta + QStringLiteral("/DIARIOCT");
    c.Cuenta(QStringLiteral("exporta el diario a %1").arg(enCarpeta ? QStringLiteral("una carpeta") : QStringLiteral("un fichero")));
    bool visto = false;
    test::CuandoAparezca<exchange::exportdamb>("exportdamb", [&](exchange::exportdamb *v) {
        if (auto *pestanas = v->findChild<QTabWidget *>(QStringLiteral("SSTab1")))
            pestanas->setCurrentIndex(0);
        if (auto *destino = v->findChild<QLineEdit *>(QStringLiteral("Text51")))
            destino->setText(enCarpeta ? carpeta : fichero);
        v->Comando(QStringLiteral("TODO"));
        v->Comando(QStringLiteral("EMPEZAR"));
        v->Comando(QStringLiteral("SALIR"));
        visto = true;
    });
    c.escritorio.Menu("M90183");
    c.escritorio.Recoge();
    QStringList lineas;
    QFile f(fichero);
    if (f.open(QIODevice::ReadOnly)) {
        const QString texto = QString::fromLatin1(f.readAll());
        lineas = texto.split(QStringLiteral("\r\r\n"));
        if (!lineas.isEmpty() && lineas.last().isEmpty())
            lineas.removeLast();
        f.close();
    }
    QDir(carpeta).removeRecursively();
    if (!visto)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("%1 líneas").arg(lineas.size()));
    c.Lee(QStringLiteral("Fichero contable externo"), QStringLiteral("DIARIOCT"), lineas);
    return Resultado::Hecho;
}

} // namespace

void AnadeSalidas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("exporta la contabilidad"), 1, exporta});
}

} // namespace torvex::secuencia
