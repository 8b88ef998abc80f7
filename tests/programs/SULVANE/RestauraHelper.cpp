// A restore run in a process of its own, for the tests that cut it short.
//   RestauraHelper restaura <archive> <data folder/>: restores every entry,
//     replacing what is there; exit code 0 when it reports success.
//   RestauraHelper diario <database>: changes every row of table D in a
//     transaction big enough to spill into the file, and dies before the
//     commit, leaving the hot journal a crash leaves.
#include "platform/archive/Archivo.h"
#include "programs/SULVANE/Restauracion.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    using namespace torvex;
    if (argc == 3 && QByteArray(argv[1]) == "diario") {
        sqlite3 *db = nullptr;
        if (sqlite3_open(argv[2], &db) != SQLITE_OK)
            return 2;
        const char *sql = "PRAGMA cache_size = 2; BEGIN; UPDATE D SET b = randomblob(length(b));";
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            return 3;
        std::_Exit(0);
    }
    if (argc != 4 || QByteArray(argv[1]) != "restaura")
        return 2;
    QCoreApplication app(argc, argv);
    const QString zip = QFile::decodeName(argv[2]);
    std::vector<sulvane::ArchivoCopia> lista(1);
    QList<archive::EntradaZip> entradas;
    if (!archive::Lista(zip, &entradas))
        return 3;
    for (const archive::EntradaZip &e : entradas) {
        lista.push_back(sulvane::ClasificaEntrada(e.nombre));
        lista.back().Marca = 1;
    }
    sulvane::PeticionRestauracion p;
    p.archivo = zip;
    p.carpetaDatos = QFile::decodeName(argv[3]);
    p.siExiste = [](const QString &) { return archive::SiExiste::Reemplaza; };
    const sulvane::ResultadoRestauracion r = sulvane::EjecutaRestauracion(lista, p);
    if (r.desenlace == sulvane::Desenlace::Hecho)
        return 0;
    std::fprintf(stderr, "%s\n", r.detalle.toLocal8Bit().constData());
    return 1;
}
