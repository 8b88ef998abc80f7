// Run by ctest once every test of test_secuencia has run: reads the roads
// each of CI's seeded runs left (its done steps', as the run itself took
// them), and fails for a road fewer than two runs took, or a run of the
// list that left nothing (it failed, or was not run).
#include "secuencia/Caminos.h"

#include <QDir>
#include <QFile>

#include <iostream>
#include <map>

using namespace torvex::secuencia;

int main()
{
    const std::vector<TandaDeCi> lista = TandasDeCi();
    if (lista.empty()) {
        std::cerr << "no se lee la lista de tandas de CI\n";
        return 1;
    }
    const QDir carpeta(QStringLiteral(TORVEX_CAMINOS_DE_TANDAS));
    std::map<QString, QStringList> quien;
    QStringList sinCaminos;
    for (const TandaDeCi &t : lista) {
        QFile f(carpeta.filePath(t.Nombre() + QStringLiteral(".txt")));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            sinCaminos << t.Nombre();
            continue;
        }
        for (const QString &c : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
            quien[c] << t.Nombre();
    }
    QStringList pocos;
    for (const QString &c : CaminosQueTomar())
        if (quien[c].size() < 2)
            pocos << QStringLiteral("%1 (%2)").arg(c, quien[c].isEmpty() ? QStringLiteral("ninguna") : quien[c].join(u' '));
    if (!sinCaminos.isEmpty())
        std::cerr << "Tandas de CI que no dejaron sus caminos en " << carpeta.path().toStdString() << ": "
                  << sinCaminos.join(QStringLiteral(", ")).toStdString() << '\n';
    if (!pocos.isEmpty())
        std::cerr << "Caminos que menos de dos tandas de CI toman en pasos hechos: "
                  << pocos.join(QStringLiteral("; ")).toStdString() << ". Busque de nuevo las tandas (scripts/semillas).\n";
    if (!sinCaminos.isEmpty() || !pocos.isEmpty())
        return 1;
    std::cout << lista.size() << " tandas de CI; cada uno de los " << CaminosQueTomar().size()
              << " caminos lo toman dos al menos en pasos hechos\n";
    return 0;
}
