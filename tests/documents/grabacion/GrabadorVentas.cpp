// A workstation saving sales documents through the document engine, one
// after another, for the tests of saves side by side and of saves cut short:
//   GrabadorVentas <company folder> <documents, 0 until killed> <FACT | todos> [espera]
// Each stored document is printed as "<kind> <number>" once its save landed.
// With "espera" it prints "listo" once its files are open and starts saving
// when a line comes on its input, so that several start together.
//   GrabadorVentas <company folder> cambia <kind> <number>
// loads that stored document, prints "listo", and on a line on its input
// saves it with other quantities; a refused save prints the message on its
// error output and ends with 2.

#include "documents/grabacion/VentaRepetida.h"

#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/stock/HuellaDocumento.h"
#include "platform/ui/DialogosGuion.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QApplication>

#include <cstdio>

using namespace torvex;

namespace {

// Notices are taken as read; a refused save ends the run.
struct Avisos : ui::DialogosGuion {
    QString fallo;
    int MsgBox(const QString &texto, int, const QString &) override
    {
        if (texto.startsWith(QStringLiteral("No se ha podido grabar")))
            fallo = texto;
        return ui::vbOK;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 64;
    const int documentos = std::atoi(argv[2]);
    const bool todos = QByteArray(argv[3]) == "todos";
    test::SesionDocumentos(QString::fromLocal8Bit(argv[1]));
    Avisos avisos;
    test::AbreFicherosVenta();
    test::BarraPrincipalDePrueba barra;
    test::PasosAlmacenCartera pasos;
    documents::DocumentoEnMemoria m;
    documents::Documento d(m);
    if (QByteArray(argv[2]) == "cambia") {
        if (argc != 5)
            return 64;
        const QString tipo = QString::fromLatin1(argv[3]);
        test::RellenaVenta(d, tipo, 3);
        FijaCaja(d, QStringLiteral("cText61"), QString::fromLatin1(argv[4]));
        d.DocumentoCargado = 1;
        d.HuellaCargada = documents::HuellaGuardada(tipo, std::atof(argv[4]), documents::SerieDocumento(d));
        std::printf("listo\n");
        std::fflush(stdout);
        char linea[8];
        if (!std::fgets(linea, sizeof linea, stdin))
            return 65;
        if (!documents::GrabarDocumento(d)) {
            std::fprintf(stderr, "%s\n", qPrintable(avisos.fallo));
            return 2;
        }
        std::printf("%s %lld\n", qPrintable(tipo), qint64(documents::NumeroInicial(TextoCaja(d, QStringLiteral("cText61")))));
        return 0;
    }
    if (argc == 5) {
        std::printf("listo\n");
        std::fflush(stdout);
        char linea[8];
        if (!std::fgets(linea, sizeof linea, stdin))
            return 65;
    }
    for (int vuelta = 0; documentos == 0 || vuelta < documentos; ++vuelta) {
        const QString tipo = todos ? test::TiposRepetidos()[vuelta % test::TiposRepetidos().size()] : QStringLiteral("FACT");
        test::RellenaVenta(d, tipo, vuelta);
        if (!documents::GrabarDocumento(d)) {
            std::fprintf(stderr, "%s\n", qPrintable(avisos.fallo));
            return 2;
        }
        std::printf("%s %lld\n", qPrintable(tipo), qint64(documents::NumeroInicial(TextoCaja(d, QStringLiteral("cText61")))));
        std::fflush(stdout);
    }
    return 0;
}
