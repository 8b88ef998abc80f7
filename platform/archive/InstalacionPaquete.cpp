#include "platform/archive/InstalacionPaquete.h"

#include "platform/archive/CerrojoCarpeta.h"
#include "platform/archive/Descriptores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace torvex::archive {

namespace {

using namespace detalle;

const QString nombreCerrojo = QStringLiteral(".actualizacion.lck");
const QByteArray nombreDiario = "diario";

// While the journal is there only renames are left; before it an install
// may unpack a large package, and nobody waits for more than a recovery's
// clearing up.
constexpr int EsperaMovimientosMs = 60000;
constexpr int EsperaRestosMs = 2000;
constexpr qint64 DiarioMaximo = qint64(4) << 20;

QString trabajo(const QString &carpeta) { return QDir(carpeta).filePath(InstalacionPaquete::NombreTrabajo()); }
QString nuevos(const QString &carpeta) { return trabajo(carpeta) + QStringLiteral("/nuevo"); }
QString nativo(const QString &ruta) { return QDir::toNativeSeparators(ruta); }
QString textoError(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Whether anything is at the path, a dangling link included.
bool hay(const QString &ruta, struct stat *st = nullptr)
{
    struct stat propio {};
    return ::lstat(QFile::encodeName(ruta).constData(), st ? st : &propio) == 0;
}

bool reservado(const QString &relativa)
{
    return relativa.section(u'/', 0, 0).startsWith(InstalacionPaquete::NombreTrabajo(), Qt::CaseInsensitive);
}

// The open folders of one install: the program folder and the working one.
struct Carpetas {
    Descriptor raiz, trabajo;
    Carpetas(const QString &carpeta)
        : raiz(AbreRaiz(carpeta)),
          trabajo(raiz.fd < 0 ? -1
                              : ::openat(raiz.fd, QFile::encodeName(InstalacionPaquete::NombreTrabajo()).constData(),
                                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
};

// One line per step: "D" a folder the install creates, "R" a file it
// replaces (the old one waits in the working folder), "N" a file it adds.
// The lines that are not steps of ours are left out and named.
QStringList pasosValidos(const QByteArray &texto, QStringList *avisos, bool *extranos)
{
    QStringList pasos;
    for (const QString &linea : QString::fromUtf8(texto).split(u'\n', Qt::SkipEmptyParts)) {
        const QString rel = linea.mid(2);
        const bool bien = linea.size() > 2 && QStringLiteral("DRN").contains(linea.at(0)) && linea.at(1) == u' '
                          && MotivoRechazo(rel).isEmpty() && !reservado(rel);
        if (bien) {
            pasos << linea;
            continue;
        }
        *extranos = true;
        if (avisos)
            *avisos << QStringLiteral("El diario de la actualización interrumpida lleva «%1», que no es un paso de una "
                                      "actualización: no se ha tenido en cuenta.")
                           .arg(linea);
    }
    return pasos;
}

// Puts back, last step first, what the journal's steps moved. What the
// working folder holds where an old file should be and is no regular file
// is left there and named.
bool deshace(const Carpetas &c, const QString &carpeta, const QStringList &pasos, QStringList *avisos, bool *extranos)
{
    const auto extrano = [&](const QString &ruta, const struct stat &st) {
        *extranos = true;
        if (avisos)
            *avisos << QStringLiteral("%1 es %2, no un fichero de la actualización: no se ha tocado.")
                           .arg(nativo(ruta), detalle::QueEs(st));
    };
    bool bien = true;
    for (auto it = pasos.crbegin(); it != pasos.crend(); ++it) {
        const QChar paso = it->at(0);
        const QString rel = it->mid(2);
        const Partes p = PartesDe(rel);
        if (paso == u'D') {
            const Descriptor padre(detalle::AbreCarpeta(c.raiz.fd, p.carpeta, false));
            if (padre.fd >= 0)
                ::unlinkat(padre.fd, p.nombre.constData(), AT_REMOVEDIR); // only when empty
            continue;
        }
        struct stat st {};
        if (paso == u'R') {
            const Descriptor viejo(detalle::AbreCarpeta(c.trabajo.fd, QStringLiteral("viejo/") + p.carpeta, false));
            if (viejo.fd < 0 || ::fstatat(viejo.fd, p.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // never stepped aside: still in place
            if (!S_ISREG(st.st_mode)) {
                extrano(trabajo(carpeta) + QStringLiteral("/viejo/") + rel, st);
                continue;
            }
            const Descriptor destino(detalle::AbreCarpeta(c.raiz.fd, p.carpeta));
            // Renamed over the new one: the program file is never missing.
            if (destino.fd < 0 || ::renameat(viejo.fd, p.nombre.constData(), destino.fd, p.nombre.constData()) != 0)
                bien = false;
            else
                ::fsync(destino.fd);
        } else if (paso == u'N') {
            // Moved in when it is no longer among the staged ones.
            const Descriptor nuevo(detalle::AbreCarpeta(c.trabajo.fd, QStringLiteral("nuevo/") + p.carpeta, false));
            if (nuevo.fd >= 0 && ::fstatat(nuevo.fd, p.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                continue;
            const Descriptor destino(detalle::AbreCarpeta(c.raiz.fd, p.carpeta, false));
            if (destino.fd < 0 || ::fstatat(destino.fd, p.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (!S_ISREG(st.st_mode)) {
                extrano(QDir(carpeta).filePath(rel), st);
                continue;
            }
            if (::unlinkat(destino.fd, p.nombre.constData(), 0) != 0)
                bien = false;
        }
    }
    return bien;
}

// Finishes with the working folder: removed, or moved aside when it held
// something that is not the install's own.
void quitaTrabajo(const Carpetas &c, const QString &carpeta, bool extranos, QStringList *avisos)
{
    if (!extranos) {
        QDir(trabajo(carpeta)).removeRecursively();
        return;
    }
    const QByteArray a = detalle::Aparta(c.raiz.fd, QFile::encodeName(InstalacionPaquete::NombreTrabajo()));
    if (avisos)
        *avisos << QStringLiteral("Lo que no se ha tocado queda en %1.").arg(nativo(QDir(carpeta).filePath(QFile::decodeName(a))));
}

// What the user is told of an undone update: the version that stays, as
// the build marks the update would have replaced give it.
QString deshecha(const Carpetas &c, const QString &carpeta, const QStringList &pasos)
{
    static const QRegularExpression valida(QStringLiteral("^[0-9A-Za-z._-]{1,32}$"));
    QStringList versiones;
    for (const QString &paso : pasos) {
        if (!paso.startsWith(u'R') || !paso.endsWith(QLatin1String(".build"), Qt::CaseInsensitive))
            continue;
        const Partes p = PartesDe(paso.mid(2));
        const Descriptor de(detalle::AbreCarpeta(c.raiz.fd, p.carpeta, false));
        // Its old copy in the working folder may still be a second name of it.
        const Descriptor f(de.fd < 0 ? -1 : ::openat(de.fd, p.nombre.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        char texto[64];
        const ssize_t n = f.fd >= 0 && ::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(f.fd, texto, sizeof texto) : -1;
        if (const QString v = QString::fromUtf8(texto, n > 0 ? n : 0).trimmed(); valida.match(v).hasMatch() && !versiones.contains(v))
            versiones << v;
    }
    const QString hecho = QStringLiteral("La actualización que quedó a medias en %1 se ha deshecho: ").arg(nativo(carpeta));
    if (versiones.isEmpty())
        return hecho + QStringLiteral("los programas siguen en la versión que tenían antes de ella.");
    return hecho + QStringLiteral("sigue instalada la versión %1.").arg(versiones.join(QStringLiteral(", ")));
}

// Undoes what a cut install left, under the folder's lock.
bool recupera(const QString &carpeta, QStringList *avisos)
{
    struct stat st {};
    if (!hay(trabajo(carpeta), &st))
        return true;
    const Carpetas c(carpeta);
    if (c.raiz.fd < 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        const QByteArray a = detalle::Aparta(c.raiz.fd, QFile::encodeName(InstalacionPaquete::NombreTrabajo()));
        if (avisos)
            *avisos << QStringLiteral("En lugar de la carpeta de la actualización %1 había %2: se ha apartado como %3.")
                           .arg(nativo(trabajo(carpeta)), detalle::QueEs(st), QFile::decodeName(a));
        return !a.isEmpty();
    }
    if (c.trabajo.fd < 0)
        return false;
    bool extranos = false;
    if (::fstatat(c.trabajo.fd, nombreDiario.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        QByteArray texto;
        if (detalle::LeePequeno(c.trabajo.fd, nombreDiario, DiarioMaximo, &texto, &st)) {
            const QStringList pasos = pasosValidos(texto, avisos, &extranos);
            if (!deshace(c, carpeta, pasos, avisos, &extranos))
                return false; // the journal stays for the next try
            if (avisos)
                *avisos << deshecha(c, carpeta, pasos);
        } else if (S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size <= DiarioMaximo) {
            return false; // ours, but unreadable now
        } else {
            extranos = true;
            if (avisos)
                *avisos << QStringLiteral("El diario de la actualización %1 es %2: no se ha deshecho nada.")
                               .arg(nativo(trabajo(carpeta) + QStringLiteral("/diario")), detalle::QueEs(st));
        }
    }
    quitaTrabajo(c, carpeta, extranos, avisos);
    return true;
}

// A new file of the working folder, whole on the disk.
bool escribeEntero(const QString &ruta, const QByteArray &contenido)
{
    QFile f;
    if (!CreaNuevo(f, ruta))
        return false;
    return f.write(contenido) == contenido.size() && f.flush() && ::fsync(f.handle()) == 0;
}

bool escribeDiario(const Carpetas &c, const QString &carpeta, const QStringList &pasos)
{
    const QString temporal = trabajo(carpeta) + QStringLiteral("/diario.tmp");
    // Durable before the first file moves: it is what a cut run is undone by.
    return escribeEntero(temporal, pasos.join(u'\n').toUtf8() + '\n')
           && ::renameat(c.trabajo.fd, "diario.tmp", c.trabajo.fd, nombreDiario.constData()) == 0
           && ::fsync(c.trabajo.fd) == 0;
}

// One step of the journal carried out; the reason when it cannot be.
QString mueve(const Carpetas &c, const QString &carpeta, const QString &linea)
{
    const QString rel = linea.mid(2);
    const Partes p = PartesDe(rel);
    const QString nombre = nativo(QDir(carpeta).filePath(rel));
    const auto falla = [&](int e) { return QStringLiteral("No se ha podido sustituir %1: %2.").arg(nombre, textoError(e)); };
    const Descriptor destino(detalle::AbreCarpeta(c.raiz.fd, p.carpeta, false));
    if (destino.fd < 0)
        return linea.startsWith(u'D') ? QStringLiteral("No se ha podido crear la carpeta %1.").arg(nombre) : falla(errno);
    if (linea.startsWith(u'D')) {
        if (::mkdirat(destino.fd, p.nombre.constData(), 0777) != 0)
            return QStringLiteral("No se ha podido crear la carpeta %1.").arg(nombre);
        return {};
    }
    if (linea.startsWith(u'R')) {
        struct stat st {};
        if (::fstatat(destino.fd, p.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            return QStringLiteral("No se ha podido sustituir %1: en su lugar hay una carpeta.").arg(nombre);
        const Descriptor viejo(detalle::AbreCarpeta(c.trabajo.fd, QStringLiteral("viejo/") + p.carpeta));
        if (viejo.fd < 0)
            return falla(errno);
        // A second name keeps the old file for the undo while it stays in
        // place; where the file system has no links it steps aside.
        if (::linkat(destino.fd, p.nombre.constData(), viejo.fd, p.nombre.constData(), 0) != 0
            && ::renameat(destino.fd, p.nombre.constData(), viejo.fd, p.nombre.constData()) != 0)
            return falla(errno);
        ::fsync(viejo.fd);
    }
    const Descriptor nuevo(detalle::AbreCarpeta(c.trabajo.fd, QStringLiteral("nuevo/") + p.carpeta, false));
    if (nuevo.fd < 0 || ::renameat(nuevo.fd, p.nombre.constData(), destino.fd, p.nombre.constData()) != 0)
        return falla(errno);
    ::fsync(destino.fd);
    return {};
}

// The mode an installed file gets, whatever the package recorded: what
// the umask gives a new file, and a program (a binary or a script, by its
// first bytes) also executable by the umask's rule, never writable by
// others. The program folder is shared by every user who starts them.
bool modoDeInstalacion(const Carpetas &c, const QString &relativa)
{
    const Partes p = PartesDe(relativa);
    const Descriptor carpeta(detalle::AbreCarpeta(c.trabajo.fd, QStringLiteral("nuevo/") + p.carpeta, false));
    const Descriptor f(carpeta.fd < 0 ? -1 : ::openat(carpeta.fd, p.nombre.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char inicio[4] = {};
    const ssize_t n = ::pread(f.fd, inicio, sizeof inicio, 0);
    const bool programa = (n == 4 && std::memcmp(inicio, "\x7f" "ELF", 4) == 0) || (n >= 2 && std::memcmp(inicio, "#!", 2) == 0);
    // Read as the programs run, on their one thread: set back at once.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    const mode_t modo = programa ? (0777 & ~mascara & ~mode_t(S_IWOTH)) : (0666 & ~mascara);
    return ::fchmod(f.fd, modo) == 0 && ::fsync(f.fd) == 0;
}

} // namespace

QString InstalacionPaquete::NombreTrabajo() { return QStringLiteral(".actualizacion"); }

Resultado InstalacionPaquete::Recupera(const QString &carpeta, QStringList *avisos,
                                       const std::function<void(const QString &)> &mientrasEspera)
{
    if (carpeta.isEmpty() || !hay(trabajo(carpeta)))
        return {};
    CerrojoCarpeta cerrojo(carpeta, nombreCerrojo);
    QString error;
    const int espera = hay(trabajo(carpeta) + QStringLiteral("/diario")) ? CerrojoCarpeta::EsperaLarga(EsperaMovimientosMs)
                                                                          : EsperaRestosMs;
    const auto esperando = [&](const QString &quien) {
        if (mientrasEspera)
            mientrasEspera(QStringLiteral("Esperando a que %1 termine de instalar una actualización en %2…")
                               .arg(quien, nativo(carpeta)));
    };
    switch (cerrojo.Toma(espera, &error, avisos, esperando)) {
    case CerrojoCarpeta::Estado::Tomado:
        break;
    case CerrojoCarpeta::Estado::Ocupado:
        // Whoever holds it may have stopped half way: its programs are not ours to run.
        return Resultado::Falla(QStringLiteral("No se puede arrancar desde %1: %2 está instalando allí una actualización "
                                               "y no ha terminado en %3, y los programas pueden estar a medio "
                                               "instalar. Espere a que termine, o cierre ese programa, y vuelva a "
                                               "abrir este.")
                                    .arg(nativo(carpeta), cerrojo.Quien())
                                    .arg(CerrojoCarpeta::Segundos(espera)));
    case CerrojoCarpeta::Estado::Imposible:
        return Resultado::Falla(error
                                + QStringLiteral(" Sin ese bloqueo no se sabe si otro programa está instalando una "
                                                 "actualización en la carpeta: no se arranca. Dé permiso de lectura y "
                                                 "escritura sobre ese fichero a este usuario (o pídaselo a su "
                                                 "administrador) y vuelva a abrir el programa."));
    }
    if (!recupera(carpeta, avisos))
        return Resultado::Falla(QStringLiteral("No se ha podido deshacer la actualización interrumpida en %1: compruebe "
                                               "los permisos de la carpeta.")
                                    .arg(nativo(carpeta)));
    return {};
}

Resultado InstalacionPaquete::Instala(const QString &paquete, const QString &carpeta, const QList<Fichero> &ademas,
                                      const std::function<void(const QString &)> &alInstalar)
{
    QDir().mkpath(carpeta);
    CerrojoCarpeta cerrojo(carpeta, nombreCerrojo);
    QString error;
    switch (cerrojo.Toma(hay(trabajo(carpeta) + QStringLiteral("/diario")) ? EsperaMovimientosMs : EsperaRestosMs, &error)) {
    case CerrojoCarpeta::Estado::Tomado:
        break;
    case CerrojoCarpeta::Estado::Ocupado:
        return Resultado::Falla(QStringLiteral("Otra actualización se está instalando en %1 en este momento.").arg(nativo(carpeta)));
    case CerrojoCarpeta::Estado::Imposible:
        return Resultado::Falla(error);
    }
    if (!recupera(carpeta, nullptr))
        return Resultado::Falla(QStringLiteral("No se ha podido deshacer una instalación anterior interrumpida en %1.")
                                    .arg(nativo(trabajo(carpeta))));
    QList<EntradaZip> entradas;
    if (Resultado r = Lista(paquete, &entradas); !r)
        return r;
    for (const EntradaZip &e : std::as_const(entradas)) {
        if (reservado(e.nombre))
            return Resultado::Falla(QStringLiteral("El paquete contiene la entrada reservada %1.").arg(e.nombre));
        // The marks say which build each program has: a package writes only those it is given.
        if (e.nombre.endsWith(QLatin1String(".build"), Qt::CaseInsensitive)
            && std::none_of(ademas.cbegin(), ademas.cend(), [&](const Fichero &f) { return f.first == e.nombre; }))
            return Resultado::Falla(QStringLiteral("El paquete lleva la marca de versión %1, que no es la suya: no se "
                                                   "ha instalado nada.")
                                        .arg(e.nombre));
        // Nor a folder of such a name: it would stand for good where a mark goes.
        const QStringList partes = e.nombre.split(u'/', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < (e.carpeta ? partes.size() : partes.size() - 1); ++i)
            if (partes[i].endsWith(QLatin1String(".build"), Qt::CaseInsensitive))
                return Resultado::Falla(QStringLiteral("El paquete lleva una carpeta %1, con el nombre de una marca de "
                                                       "versión: no se ha instalado nada.")
                                            .arg(partes.mid(0, i + 1).join(u'/')));
    }

    // Made without following a link planted on the way.
    if (const Descriptor raiz(AbreRaiz(carpeta)); raiz.fd >= 0)
        const Descriptor hecha(detalle::AbreCarpeta(raiz.fd, NombreTrabajo() + QStringLiteral("/nuevo")));
    const Carpetas c(carpeta);
    const auto limpia = [&] { QDir(trabajo(carpeta)).removeRecursively(); };
    if (c.trabajo.fd < 0 || !QFileInfo(nuevos(carpeta)).isDir()) {
        limpia();
        return Resultado::Falla(QStringLiteral("No se puede escribir en %1.").arg(nativo(carpeta)));
    }
    QStringList escritos;
    Extraccion como;
    como.escritos = &escritos;
    como.modoDeFicheroNuevo = true;
    if (Resultado r = Extrae(paquete, nuevos(carpeta), como); !r) {
        limpia();
        return r;
    }
    QStringList relativos;
    for (const QString &e : std::as_const(escritos)) {
        relativos << QDir(nuevos(carpeta)).relativeFilePath(e);
        if (!modoDeInstalacion(c, relativos.last())) {
            limpia();
            return Resultado::Falla(QStringLiteral("No se puede escribir en %1.").arg(nativo(e)));
        }
    }
    for (const auto &[rel, contenido] : ademas) {
        if (!escribeEntero(nuevos(carpeta) + u'/' + rel, contenido)) {
            limpia();
            return Resultado::Falla(QStringLiteral("No se puede escribir en %1.").arg(nativo(nuevos(carpeta) + u'/' + rel)));
        }
        relativos.removeAll(rel);
        relativos << rel;
    }

    QStringList pasos;
    for (const QString &rel : std::as_const(relativos)) {
        const QStringList trozos = rel.split(u'/');
        for (qsizetype i = 1; i < trozos.size(); ++i) {
            const QString sub = trozos.mid(0, i).join(u'/');
            const QString paso = QStringLiteral("D ") + sub;
            if (!hay(QDir(carpeta).filePath(sub)) && !pasos.contains(paso))
                pasos << paso;
        }
        pasos << (hay(QDir(carpeta).filePath(rel)) ? QStringLiteral("R ") : QStringLiteral("N ")) + rel;
    }
    if (!escribeDiario(c, carpeta, pasos)) {
        limpia();
        return Resultado::Falla(QStringLiteral("No se puede escribir en %1.").arg(nativo(carpeta)));
    }

    QString fallo;
    for (const QString &linea : std::as_const(pasos)) {
        fallo = mueve(c, carpeta, linea);
        if (!fallo.isEmpty())
            break;
        if (alInstalar && !linea.startsWith(u'D'))
            alInstalar(linea.mid(2));
    }
    if (!fallo.isEmpty()) {
        bool extranos = false;
        if (!deshace(c, carpeta, pasos, nullptr, &extranos))
            return Resultado::Falla(fallo + QStringLiteral(" No se han podido devolver todos los ficheros anteriores: se "
                                                           "intentará de nuevo al abrir KESTRELON LIVE UPDATE."));
        limpia();
        return Resultado::Falla(fallo + QStringLiteral(" No se ha instalado nada: el programa queda como estaba."));
    }
    // Without the journal the install stands; the old files go with the folder.
    ::unlinkat(c.trabajo.fd, nombreDiario.constData(), 0);
    ::fsync(c.trabajo.fd);
    limpia();
    return {};
}

} // namespace torvex::archive
