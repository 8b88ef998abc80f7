// A workstation running the invoicing of delivery notes, for the tests of
// runs cut short:
//   FacturadorCiclo <company folder> <first delivery note> <last>
// Every delivery note of that range, with its lines 1 to 3, is ticked, each
// its own invoice; each invoice is printed as "FACT <number>" once stored.

#include "documents/grabacion/VentaRepetida.h"

#include "documents/ciclo/CicloVentas.h"
#include "platform/core/Reloj.h"
#include "platform/ui/DialogosGuion.h"

#include <QApplication>

#include <cstdio>

using namespace torvex;

namespace {

struct Avisos : ui::DialogosGuion {
    int MsgBox(const QString &texto, int, const QString &) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        return ui::vbOK;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 64;
    // The test's own moment (ahoraDePrueba): its notes' year stays the
    // active one, whatever day the wall clock says.
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    test::SesionDocumentos(QString::fromLocal8Bit(argv[1]));
    Avisos avisos;
    test::AbreFicherosVenta();
    test::BarraPrincipalDePrueba barra;
    test::PasosAlmacenCartera pasos;

    documents::SeleccionCiclo s{QStringLiteral("ALBA"), QStringLiteral("00"), {}};
    for (int n = std::atoi(argv[2]); n <= std::atoi(argv[3]); ++n)
        s.documentos.push_back({double(n), QStringLiteral("Ferretería Sol"), {1, 2, 3}});
    documents::AjustesCiclo a;
    a.agrupa = [](const QString &) { return false; };
    a.alGrabar = [](double numero) {
        std::printf("FACT %lld\n", qint64(numero));
        std::fflush(stdout);
    };
    const documents::ResultadoCiclo r = documents::FacturarAlbaranes(s, a);
    return r.fallidos == 0 ? 0 : 2;
}
