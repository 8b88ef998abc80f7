// Preloaded into a process (LD_PRELOAD) that a test wants to cut or hold at
// a file-system step: every rename, link, delete, mkdir and fsync it makes
// below one folder is a step, counted from 1. Told by its environment:
//   TORVEX_CORTES_CARPETA=<folder>  only steps below it count (required);
//   TORVEX_CORTES_SOBRE=<text>      only steps on a path holding it count
//                                   (in any letter case): one file's steps;
//   TORVEX_CORTES_TRAS=<text>       only steps after the first on a path
//                                   holding it count (that one neither);
//   TORVEX_CORTES_PASOS=<file>      each step written there, "<n> <what> <path>";
//   TORVEX_CORTES_MUERE_EN=<n>      the process kills itself just before step n;
//   TORVEX_CORTES_PARA_EN=<n>       just before step n it creates
//                                   <TORVEX_CORTES_SENALES>/llegado and waits
//                                   until <TORVEX_CORTES_SENALES>/sigue exists;
//   TORVEX_CORTES_SENALES=<folder>  also gets "espera" the first time a lock
//                                   of a file below the folder is refused.
// Nothing here uses Qt: it runs inside whatever it is loaded into.
#include <ctype.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

namespace {

std::atomic<int> pasos{0};
std::atomic<bool> avisoEspera{false};
std::atomic<bool> trasVisto{false};

const std::string &carpeta()
{
    static const std::string c = [] {
        const char *e = getenv("TORVEX_CORTES_CARPETA");
        if (!e || !*e)
            return std::string();
        char real[PATH_MAX];
        return std::string(realpath(e, real) ? real : e);
    }();
    return c;
}

std::string rutaDe(int dir, const char *nombre)
{
    if (!nombre)
        return {};
    std::string base;
    if (nombre[0] != '/') {
        char ruta[PATH_MAX];
        if (dir == AT_FDCWD) {
            if (!getcwd(ruta, sizeof ruta))
                return nombre;
            base = ruta;
        } else {
            char enlace[64];
            snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", dir);
            const ssize_t n = readlink(enlace, ruta, sizeof ruta - 1);
            if (n < 0)
                return nombre;
            base.assign(ruta, size_t(n));
        }
        base += '/';
    }
    return base + nombre;
}

std::string rutaDeDescriptor(int fd)
{
    char enlace[64], ruta[PATH_MAX];
    snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(enlace, ruta, sizeof ruta - 1);
    return n < 0 ? std::string() : std::string(ruta, size_t(n));
}

bool dentro(const std::string &ruta)
{
    const std::string &c = carpeta();
    return !c.empty() && ruta.compare(0, c.size(), c) == 0 && (ruta.size() == c.size() || ruta[c.size()] == '/');
}

bool contiene(const std::string &ruta, const char *texto)
{
    const std::string t(texto);
    return std::search(ruta.begin(), ruta.end(), t.begin(), t.end(), [](char x, char y) {
               return tolower(static_cast<unsigned char>(x)) == tolower(static_cast<unsigned char>(y));
           }) != ruta.end();
}

// Whether the step counts by TORVEX_CORTES_SOBRE and TORVEX_CORTES_TRAS.
bool cuenta(const std::string &a, const std::string &b)
{
    const char *sobre = getenv("TORVEX_CORTES_SOBRE");
    if (sobre && *sobre && !contiene(a, sobre) && !contiene(b, sobre))
        return false;
    const char *tras = getenv("TORVEX_CORTES_TRAS");
    if (!tras || !*tras || trasVisto)
        return true;
    if (contiene(a, tras) || contiene(b, tras))
        trasVisto = true;
    return false;
}

int numero(const char *variable)
{
    const char *v = getenv(variable);
    return v ? atoi(v) : 0;
}

void creaSenal(const char *nombre)
{
    const char *senales = getenv("TORVEX_CORTES_SENALES");
    if (!senales)
        return;
    const std::string r = std::string(senales) + '/' + nombre;
    const int fd = open(r.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        close(fd);
}

void paso(const char *que, const std::string &a, const std::string &b = {})
{
    if (!dentro(a) && !dentro(b))
        return;
    if (!cuenta(a, b))
        return;
    const int n = ++pasos;
    if (const char *fichero = getenv("TORVEX_CORTES_PASOS")) {
        if (FILE *f = fopen(fichero, "a")) {
            fprintf(f, "%d %s %s\n", n, que, (dentro(a) ? a : b).c_str());
            fclose(f);
        }
    }
    if (numero("TORVEX_CORTES_MUERE_EN") == n)
        kill(getpid(), SIGKILL);
    if (numero("TORVEX_CORTES_PARA_EN") == n) {
        creaSenal("llegado");
        const std::string sigue = std::string(getenv("TORVEX_CORTES_SENALES") ? getenv("TORVEX_CORTES_SENALES") : "") + "/sigue";
        const timespec ms{0, 1000000};
        while (access(sigue.c_str(), F_OK) != 0)
            nanosleep(&ms, nullptr);
    }
}

template <typename F>
F real(const char *nombre)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

} // namespace

extern "C" {

int rename(const char *de, const char *a)
{
    paso("rename", rutaDe(AT_FDCWD, a), rutaDe(AT_FDCWD, de));
    static const auto f = real<int (*)(const char *, const char *)>("rename");
    return f(de, a);
}

int renameat(int dd, const char *de, int da, const char *a)
{
    paso("rename", rutaDe(da, a), rutaDe(dd, de));
    static const auto f = real<int (*)(int, const char *, int, const char *)>("renameat");
    return f(dd, de, da, a);
}

int renameat2(int dd, const char *de, int da, const char *a, unsigned int banderas)
{
    paso("rename", rutaDe(da, a), rutaDe(dd, de));
    static const auto f = real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return f(dd, de, da, a, banderas);
}

int link(const char *de, const char *a)
{
    paso("link", rutaDe(AT_FDCWD, a), rutaDe(AT_FDCWD, de));
    static const auto f = real<int (*)(const char *, const char *)>("link");
    return f(de, a);
}

int linkat(int dd, const char *de, int da, const char *a, int banderas)
{
    paso("link", rutaDe(da, a), rutaDe(dd, de));
    static const auto f = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    return f(dd, de, da, a, banderas);
}

int unlink(const char *ruta)
{
    paso("delete", rutaDe(AT_FDCWD, ruta));
    static const auto f = real<int (*)(const char *)>("unlink");
    return f(ruta);
}

int unlinkat(int dir, const char *ruta, int banderas)
{
    paso("delete", rutaDe(dir, ruta));
    static const auto f = real<int (*)(int, const char *, int)>("unlinkat");
    return f(dir, ruta, banderas);
}

int rmdir(const char *ruta)
{
    paso("delete", rutaDe(AT_FDCWD, ruta));
    static const auto f = real<int (*)(const char *)>("rmdir");
    return f(ruta);
}

int remove(const char *ruta)
{
    paso("delete", rutaDe(AT_FDCWD, ruta));
    static const auto f = real<int (*)(const char *)>("remove");
    return f(ruta);
}

int mkdir(const char *ruta, mode_t modo)
{
    paso("mkdir", rutaDe(AT_FDCWD, ruta));
    static const auto f = real<int (*)(const char *, mode_t)>("mkdir");
    return f(ruta, modo);
}

int mkdirat(int dir, const char *ruta, mode_t modo)
{
    paso("mkdir", rutaDe(dir, ruta));
    static const auto f = real<int (*)(int, const char *, mode_t)>("mkdirat");
    return f(dir, ruta, modo);
}

int fsync(int fd)
{
    paso("fsync", rutaDeDescriptor(fd));
    static const auto f = real<int (*)(int)>("fsync");
    return f(fd);
}

int fdatasync(int fd)
{
    paso("fsync", rutaDeDescriptor(fd));
    static const auto f = real<int (*)(int)>("fdatasync");
    return f(fd);
}

int flock(int fd, int operacion)
{
    static const auto f = real<int (*)(int, int)>("flock");
    const int r = f(fd, operacion);
    if (r != 0 && errno == EWOULDBLOCK && dentro(rutaDeDescriptor(fd)) && !avisoEspera.exchange(true)) {
        const int e = errno;
        creaSenal("espera");
        errno = e;
    }
    return r;
}

} // extern "C"
