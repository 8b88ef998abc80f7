// A restore run in a process of its own, for the tests that cut it short.
//   RestauraHelper restaura <archive> <data folder/>: restores every entry,
//     replacing what is there; exit code 0 when it reports success, else 1
//     with the restore's message on the error output.
//   RestauraHelper diario <database> <table> <field>: changes a text field
//     (one no index holds) of every row of a table in a transaction big
//     enough to spill into the file, and dies before the commit, leaving the
//     hot journal a crash leaves.
//   RestauraHelper graba <database> <megabytes>: another workstation's save,
//     that many megabytes into table G in one transaction; exit code 0 when
//     it committed, else 4 with SQLite's message on the error output.
// Every rename the restore makes is a step, whatever renames it (the
// extraction's, the point of no return's, the swap's). Told by the
// environment, the helper
//   TORVEX_PASOS=<file>: writes each step's new path to the file, one a line;
//   TORVEX_MUERE_EN=<n>: kills itself as step n (from 1) is about to be made;
//   TORVEX_FALLA_EN=<path>: fails the step whose new path that is, as a lost
//     disk would (EIO);
//   TORVEX_PARA_EN=<n> with TORVEX_SENALES=<folder>: holds as step n is about
//     to be made, after writing the file "llegado" there, until the file
//     "sigue" is there.
#include "platform/archive/Archivo.h"
#include "programs/SULVANE/Restauracion.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int pasos = 0;

std::string rutaDe(int carpeta, const char *nombre)
{
    if (nombre[0] == '/' || carpeta == AT_FDCWD)
        return nombre;
    char enlace[64], ruta[PATH_MAX];
    std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", carpeta);
    const ssize_t n = ::readlink(enlace, ruta, sizeof ruta - 1);
    return n < 0 ? std::string(nombre) : std::string(ruta, size_t(n)) + '/' + nombre;
}

// Whether the step to `destino` goes on; a step told to fail sets errno.
bool paso(const std::string &destino)
{
    ++pasos;
    if (const char *fichero = std::getenv("TORVEX_PASOS")) {
        if (FILE *f = std::fopen(fichero, "a")) {
            std::fprintf(f, "%s\n", destino.c_str());
            std::fclose(f);
        }
    }
    if (const char *n = std::getenv("TORVEX_MUERE_EN"); n && std::atoi(n) == pasos)
        ::kill(::getpid(), SIGKILL);
    const char *senales = std::getenv("TORVEX_SENALES");
    if (const char *n = std::getenv("TORVEX_PARA_EN"); n && senales && std::atoi(n) == pasos) {
        const std::string llegado = std::string(senales) + "/llegado", sigue = std::string(senales) + "/sigue";
        if (FILE *f = std::fopen(llegado.c_str(), "w"))
            std::fclose(f);
        while (::access(sigue.c_str(), F_OK) != 0)
            ::usleep(10000);
    }
    if (const char *falla = std::getenv("TORVEX_FALLA_EN"); falla && destino == falla) {
        errno = EIO;
        return false;
    }
    return true;
}

template <typename F>
F siguiente(const char *nombre)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nombre));
}

} // namespace

extern "C" int rename(const char *de, const char *a) noexcept
{
    if (!paso(rutaDe(AT_FDCWD, a)))
        return -1;
    static const auto real = siguiente<int (*)(const char *, const char *)>("rename");
    return real(de, a);
}

extern "C" int renameat(int carpetaDe, const char *de, int carpetaA, const char *a) noexcept
{
    if (!paso(rutaDe(carpetaA, a)))
        return -1;
    static const auto real = siguiente<int (*)(int, const char *, int, const char *)>("renameat");
    return real(carpetaDe, de, carpetaA, a);
}

int main(int argc, char **argv)
{
    using namespace torvex;
    if (argc == 5 && QByteArray(argv[1]) == "diario") {
        sqlite3 *db = nullptr;
        if (sqlite3_open(argv[2], &db) != SQLITE_OK)
            return 2;
        const std::string sql = std::string("PRAGMA cache_size = 2; BEGIN; UPDATE ") + argv[3] + " SET " + argv[4]
                                + " = 'x' || coalesce(" + argv[4] + ", '');";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return 3;
        std::_Exit(0);
    }
    if (argc == 4 && QByteArray(argv[1]) == "graba") {
        sqlite3 *db = nullptr;
        if (sqlite3_open(argv[2], &db) != SQLITE_OK)
            return 2;
        const std::string sql = "BEGIN; CREATE TABLE IF NOT EXISTS G(b BLOB); INSERT INTO G VALUES (randomblob("
                                + std::to_string(std::atoll(argv[3]) * 1024 * 1024) + ")); COMMIT;";
        char *error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", error ? error : "?");
            return 4;
        }
        sqlite3_close(db);
        return 0;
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
