#include "platform/archive/DestinoEscritura.h"

#include "platform/registry/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace torvex::archive {

namespace {

QString clase(mode_t m)
{
    if (S_ISLNK(m))
        return QStringLiteral("un enlace");
    if (S_ISDIR(m))
        return QStringLiteral("una carpeta");
    if (S_ISCHR(m) || S_ISBLK(m))
        return QStringLiteral("un dispositivo");
    if (S_ISFIFO(m))
        return QStringLiteral("una tubería");
    if (S_ISSOCK(m))
        return QStringLiteral("un socket");
    return QStringLiteral("otra cosa");
}

QString noEsFichero(const QString &nativa, mode_t m)
{
    return QStringLiteral("%1 es %2 y no un fichero: no se escribe en él. Elija otro nombre.").arg(nativa, clase(m));
}

QString esBase(const QString &nativa)
{
    return QStringLiteral("%1 es una base de datos: no se escribe sobre ella. Elija otro nombre.").arg(nativa);
}

QString textoError(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The locks the suite keeps beside its databases (".<file>.tvxlock", a
// workstation's ".puesto-….tvxlock") and on its folders (".sustitucion.lck"):
// written over, a lock no longer keeps anyone out.
bool esNombreDeBloqueo(const QString &nombre)
{
    return nombre.startsWith(u'.')
           && (nombre.endsWith(QLatin1String(".tvxlock"), Qt::CaseInsensitive)
               || nombre.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive));
}

bool esNombreDeBase(const QString &nombre)
{
    static const QRegularExpression base(QStringLiteral("\\.mdb(-journal|-wal|-shm)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return base.match(nombre).hasMatch();
}

bool cabeceraDeBase(int fd)
{
    char cabecera[16];
    qsizetype leidos = 0;
    while (leidos < qsizetype(sizeof cabecera)) {
        const ssize_t n = ::pread(fd, cabecera + leidos, sizeof cabecera - size_t(leidos), leidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        leidos += n;
    }
    return QByteArray(cabecera, sizeof cabecera) == QByteArrayLiteral("SQLite format 3\0");
}

bool empiezaComoBase(const QString &ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool base = cabeceraDeBase(fd);
    ::close(fd);
    return base;
}

// The names in the open folder `fd`, read through a descriptor of its own.
QList<QByteArray> nombresEn(int fd)
{
    const int lista = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *d = lista < 0 ? nullptr : ::fdopendir(lista);
    if (!d) {
        if (lista >= 0)
            ::close(lista);
        return {};
    }
    QList<QByteArray> nombres;
    while (const dirent *e = ::readdir(d))
        if (const QByteArray n(e->d_name); n != "." && n != "..")
            nombres << n;
    ::closedir(d);
    return nombres;
}

bool mismoFichero(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A folder as the file system knows it, whatever path reaches it (a link,
// a second mount of the same disk).
struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    bool operator==(const Identidad &) const = default;
};

std::optional<Identidad> identidadDe(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return Identidad{st.st_dev, st.st_ino};
}

// A handle on the folder `ruta` names, links followed: no right to read it needed.
int asaDeCarpeta(const QString &ruta)
{
    return ::open(QFile::encodeName(ruta).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The open folder and every folder above it, up to the root of what this
// process sees: ".." of a second mount's root is that mount's parent, so the
// chain is the one the write really goes through.
QList<Identidad> cadenaDe(int carpeta)
{
    QList<Identidad> cadena;
    int actual = ::fcntl(carpeta, F_DUPFD_CLOEXEC, 0);
    for (int hondura = 0; actual >= 0 && hondura < 256; ++hondura) {
        const std::optional<Identidad> esta = identidadDe(actual);
        if (!esta || cadena.contains(*esta))
            break;
        cadena << *esta;
        const int padre = ::openat(actual, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(actual);
        actual = padre;
    }
    if (actual >= 0)
        ::close(actual);
    return cadena;
}

// A program folder's own: the folder itself, and its companies' folders
// with the folders inside them, each with its company's code. A company's
// folder may be a link to another disk (it is still the company's); a
// folder inside it is taken as it stands, so that no link there makes
// any other folder the company's.
struct CarpetasDelPrograma {
    std::optional<Identidad> raiz;
    QList<std::pair<Identidad, QString>> empresas;
};

void anadeDentro(int carpeta, dev_t dispositivo, const QString &codigo, CarpetasDelPrograma &propias, int hondura)
{
    if (hondura >= 8)
        return;
    for (const QByteArray &n : nombresEn(carpeta)) {
        if (propias.empresas.size() >= 4096)
            return;
        struct stat st {};
        // A disk mounted inside it is a disk of its own, and is the company's only reached through it.
        if (::fstatat(carpeta, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)
            || st.st_dev != dispositivo)
            continue;
        const int dentro = ::openat(carpeta, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dentro < 0) {
            propias.empresas.append({Identidad{st.st_dev, st.st_ino}, codigo});
            continue;
        }
        if (const std::optional<Identidad> id = identidadDe(dentro); id && !propias.empresas.contains({*id, codigo})) {
            propias.empresas.append({*id, codigo});
            anadeDentro(dentro, dispositivo, codigo, propias, hondura + 1);
        }
        ::close(dentro);
    }
}

CarpetasDelPrograma carpetasDe(const QString &datos)
{
    static const QRegularExpression empresa(QStringLiteral("^Empresa(\\d{5})$"), QRegularExpression::CaseInsensitiveOption);
    CarpetasDelPrograma propias;
    if (datos.isEmpty())
        return propias;
    const int raiz = ::open(QFile::encodeName(datos).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (raiz < 0) {
        // Not to be read, it is still itself.
        if (const int asa = asaDeCarpeta(datos); asa >= 0) {
            propias.raiz = identidadDe(asa);
            ::close(asa);
        }
        return propias;
    }
    propias.raiz = identidadDe(raiz);
    for (const QByteArray &n : nombresEn(raiz)) {
        const QRegularExpressionMatch m = empresa.match(QFile::decodeName(n));
        if (!m.hasMatch())
            continue;
        const int suya = ::openat(raiz, n.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (suya < 0) {
            struct stat st {};
            if (::fstatat(raiz, n.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode))
                propias.empresas.append({Identidad{st.st_dev, st.st_ino}, m.captured(1)});
            continue;
        }
        if (const std::optional<Identidad> id = identidadDe(suya)) {
            propias.empresas.append({*id, m.captured(1)});
            anadeDentro(suya, id->dispositivo, m.captured(1), propias, 0);
        }
        ::close(suya);
    }
    ::close(raiz);
    return propias;
}

// The user's settings (each hive's file, its lock, what a damaged one was
// kept as, the new file of a settings write under way) lie in one folder:
// written over, the settings are lost or their lock keeps no one out.
bool esDeLosAjustes(const Identidad &carpeta, const QString &nombre)
{
    const RegistryStore ajustes;
    const int asa = asaDeCarpeta(ajustes.folder());
    if (asa < 0)
        return false;
    const std::optional<Identidad> suya = identidadDe(asa);
    ::close(asa);
    if (!suya || !(*suya == carpeta))
        return false;
    for (const Hive h : {Hive::CurrentUser, Hive::LocalMachine, Hive::ClassesRoot})
        if (nombre.startsWith(QFileInfo(ajustes.fileOf(h)).fileName(), Qt::CaseInsensitive))
            return true;
    return false;
}

// The folder rule, on the open folder `carpeta`: by what it and the folders
// above it are, never by the path that names them.
QString motivoCarpeta(const QString &nativa, int carpeta, const QStringList &carpetasDatos, const QString &nombre,
                      const QStringList &propiosEnLaRaiz)
{
    const QList<Identidad> cadena = cadenaDe(carpeta);
    if (cadena.isEmpty())
        return QStringLiteral("No se puede escribir %1: %2.").arg(nativa, textoError(errno));
    if (esDeLosAjustes(cadena.first(), nombre))
        return QStringLiteral("%1 es un fichero de la configuración del programa: no se escribe sobre él. Elija otro "
                              "nombre.")
            .arg(nativa);
    for (const QString &datos : carpetasDatos) {
        const CarpetasDelPrograma propias = carpetasDe(datos);
        // Its root holds the suite's own files (layouts, settings, the shared
        // databases): only the kinds this writer makes there go in.
        if (propias.raiz && cadena.first() == *propias.raiz && !QDir::match(propiosEnLaRaiz, nombre))
            return QStringLiteral("%1 está en la carpeta del programa, que guarda sus propios ficheros: no se escribe "
                                  "allí. Elija una carpeta fuera de ella.")
                .arg(nativa);
        for (const Identidad &una : cadena)
            for (const auto &[suya, codigo] : propias.empresas)
                if (una == suya)
                    return QStringLiteral("%1 está en la carpeta de la empresa %2, que guarda sólo sus datos: no se "
                                          "escribe allí. Elija una carpeta fuera de ella.")
                        .arg(nativa, codigo);
    }
    return {};
}

// What stands at `nombre` of the open folder, judged: empty when it is
// nothing or a regular file that is no database.
QString motivoDeLoQueHay(int carpeta, const QByteArray &nombre, const QString &nativa)
{
    struct stat st {};
    if (::fstatat(carpeta, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("No se puede escribir %1: %2.").arg(nativa, textoError(errno));
    if (!S_ISREG(st.st_mode))
        return noEsFichero(nativa, st.st_mode);
    const int fd = ::openat(carpeta, nombre.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {}; // unreadable to us, so none of the suite's databases
    struct stat propio {};
    const bool base = ::fstat(fd, &propio) == 0 && S_ISREG(propio.st_mode) && cabeceraDeBase(fd);
    ::close(fd);
    return base ? esBase(nativa) : QString();
}

// Puts `temporal` of the open folder at `nombre` by the rules of
// DestinoEscritura::Coloca: empty when it went. `apartado` gets the
// temporary name when what stood at the name could not be swapped back.
QString colocaEn(int carpeta, const QByteArray &temporal, const QByteArray &nombre, const QString &nativa,
                 QString *apartado)
{
    const auto hecho = [&] {
        ::fsync(carpeta);
        return QString();
    };
    if (::renameat2(carpeta, temporal.constData(), carpeta, nombre.constData(), RENAME_NOREPLACE) == 0)
        return hecho();
    bool sinCambio = errno == EINVAL;
    if (errno == EEXIST) {
        if (::renameat2(carpeta, temporal.constData(), carpeta, nombre.constData(), RENAME_EXCHANGE) == 0) {
            // What stood at the name is now under the temporary one: judged as it was taken out.
            const QString no = motivoDeLoQueHay(carpeta, temporal, nativa);
            if (no.isEmpty()) {
                ::unlinkat(carpeta, temporal.constData(), 0);
                return hecho();
            }
            if (::renameat2(carpeta, temporal.constData(), carpeta, nombre.constData(), RENAME_EXCHANGE) != 0)
                *apartado = QFile::decodeName(temporal);
            return no;
        }
        sinCambio = errno == EINVAL;
    }
    if (!sinCambio)
        return QStringLiteral("No se puede escribir %1: %2.").arg(nativa, textoError(errno));
    // A file system that cannot swap in one step: the rules just before a plain rename.
    if (const QString no = motivoDeLoQueHay(carpeta, nombre, nativa); !no.isEmpty())
        return no;
    if (::renameat(carpeta, temporal.constData(), carpeta, nombre.constData()) != 0)
        return QStringLiteral("No se puede escribir %1: %2.").arg(nativa, textoError(errno));
    return hecho();
}

QString rutaDeDescriptor(int fd) { return QStringLiteral("/proc/self/fd/%1").arg(fd); }

// The new file of a write under way: hidden beside its name, ".<name>.<random>.tvxparcial",
// held locked by its writer until it is put in place or goes.
const QByteArray finParcial = QByteArrayLiteral(".tvxparcial");

bool esParcial(const QByteArray &nombre)
{
    static const QRegularExpression parcial(QStringLiteral("^\\..+\\.[0-9a-z]{1,13}\\.tvxparcial$"));
    return parcial.match(QString::fromLatin1(nombre)).hasMatch();
}

// A work folder of a writer under way, in the temporary folder:
// ".<what>.<random>.tvxtrabajo", held locked by its writer until it goes.
const QByteArray finTrabajo = QByteArrayLiteral(".tvxtrabajo");

bool esTrabajo(const QByteArray &nombre)
{
    static const QRegularExpression trabajo(QStringLiteral("^\\.[a-z]+\\.[0-9a-z]{1,13}\\.tvxtrabajo$"));
    return trabajo.match(QString::fromLatin1(nombre)).hasMatch();
}

// Everything inside the open folder `fd` goes: a link as itself, never
// what it names; a folder of another file system (something mounted
// there) is left, and with it the folders above it.
void vaciaCarpeta(int fd, dev_t dispositivo, int hondura = 0)
{
    for (const QByteArray &n : nombresEn(fd)) {
        struct stat st {};
        if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(st.st_mode)) {
            ::unlinkat(fd, n.constData(), 0);
            continue;
        }
        if (st.st_dev != dispositivo || hondura >= 32)
            continue;
        const int dentro = ::openat(fd, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dentro < 0)
            continue;
        struct stat abierta {};
        if (::fstat(dentro, &abierta) == 0 && mismoFichero(st, abierta)) {
            vaciaCarpeta(dentro, dispositivo, hondura + 1);
            ::unlinkat(fd, n.constData(), AT_REMOVEDIR);
        }
        ::close(dentro);
    }
}

// Whether `fd` is what stands at `nombre` of the folder now.
bool estaEnSuNombre(int carpeta, const QByteArray &nombre, int fd)
{
    struct stat suyo {}, enNombre {};
    return ::fstat(fd, &suyo) == 0 && ::fstatat(carpeta, nombre.constData(), &enNombre, AT_SYMLINK_NOFOLLOW) == 0
           && mismoFichero(suyo, enNombre);
}

// The new files and work folders that writes of the suite cut short left
// in the folder: one whose lock nobody holds has no writer any more. A live
// write's is locked (a write that has just made its file and not yet locked
// it finds it gone and makes another); the lock is tried on the file or
// folder itself, so whatever else bears such a name is left alone unless it
// is a plain file, or a folder of this user (a link is never followed).
// `propio` is this write's own.
void quitaParciales(int carpeta, const QByteArray &propio = {})
{
    for (const QByteArray &n : nombresEn(carpeta)) {
        if (n == propio || !(esParcial(n) || esTrabajo(n)))
            continue;
        const bool trabajo = esTrabajo(n);
        const int fd = ::openat(carpeta, n.constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (trabajo ? O_DIRECTORY : 0));
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (trabajo ? S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() : S_ISREG(st.st_mode))
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && estaEnSuNombre(carpeta, n, fd)) {
            if (trabajo)
                vaciaCarpeta(fd, st.st_dev);
            ::unlinkat(carpeta, n.constData(), trabajo ? AT_REMOVEDIR : 0);
        }
        ::close(fd);
    }
}

// Each write under way is noted in the user's settings, its new file's
// path and its folder, so that the next start clears what a cut one left
// there, wherever that was (a removable disk no later write goes to).
const QString claveEscrituras = QStringLiteral("Software\\Kestrelon\\Torvex\\Escrituras");

void anota(const QString &parcial, const QString &carpeta)
{
    const RegistryStore r;
    if (r.createKey(Hive::CurrentUser, claveEscrituras) == RegOk)
        r.setValue(Hive::CurrentUser, claveEscrituras, parcial, RegistryValue::fromText(carpeta));
}

void desanota(const QString &parcial)
{
    RegistryValue v;
    RegistryStore().takeValue(Hive::CurrentUser, claveEscrituras, parcial, v);
}

} // namespace

void QuitaEscriturasCortadas()
{
    const RegistryStore r;
    if (!r.keyExists(Hive::CurrentUser, claveEscrituras))
        return;
    for (const QString &parcial : r.valueNames(Hive::CurrentUser, claveEscrituras)) {
        RegistryValue carpeta;
        if (r.queryValue(Hive::CurrentUser, claveEscrituras, parcial, carpeta) != RegOk || !carpeta.holdsText())
            continue;
        const int fd = ::open(QFile::encodeName(carpeta.text).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder not there now (a disk taken out) keeps its note for a later start.
        if (fd < 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                desanota(parcial);
            continue;
        }
        quitaParciales(fd);
        ::close(fd);
        struct stat st {};
        if (::lstat(QFile::encodeName(parcial).constData(), &st) != 0)
            desanota(parcial);
    }
}

CarpetaDeTrabajo::CarpetaDeTrabajo(const QString &para)
{
    const QString temporal = QDir::tempPath();
    carpeta_ = ::open(QFile::encodeName(temporal).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta_ < 0)
        return;
    const QString enCarpeta = QFileInfo(rutaDeDescriptor(carpeta_)).canonicalFilePath();
    const QByteArray base = '.' + para.toLatin1() + '.';
    for (int intento = 0; intento <= 16; ++intento) {
        nombre_ = base + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + finTrabajo;
        ruta_ = enCarpeta + u'/' + QFile::decodeName(nombre_);
        anota(ruta_, enCarpeta);
        const bool hecha = ::mkdirat(carpeta_, nombre_.constData(), 0700) == 0;
        const bool otroNombre = hecha || errno == EEXIST;
        if (hecha) {
            propia_ = ::openat(carpeta_, nombre_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (propia_ >= 0 && ::flock(propia_, LOCK_EX | LOCK_NB) == 0 && estaEnSuNombre(carpeta_, nombre_, propia_))
                break;
            // Another write's clearing took it between its making and its lock: another one.
            if (propia_ >= 0)
                ::close(propia_);
            propia_ = -1;
        }
        desanota(ruta_);
        if (!otroNombre)
            break;
    }
    if (propia_ < 0) {
        ruta_.clear();
        return;
    }
    anotado_ = ruta_;
    quitaParciales(carpeta_, nombre_);
}

CarpetaDeTrabajo::~CarpetaDeTrabajo()
{
    if (propia_ >= 0) {
        struct stat st {};
        if (::fstat(propia_, &st) == 0 && estaEnSuNombre(carpeta_, nombre_, propia_)) {
            vaciaCarpeta(propia_, st.st_dev);
            ::unlinkat(carpeta_, nombre_.constData(), AT_REMOVEDIR);
        }
        ::close(propia_);
    }
    if (carpeta_ >= 0)
        ::close(carpeta_);
    if (!anotado_.isEmpty())
        desanota(anotado_);
}

QString MotivoDestinoProhibido(const QString &ruta, const QStringList &carpetasDatos, const QStringList &propiosEnLaRaiz)
{
    const QString nativa = QDir::toNativeSeparators(ruta);
    if (ruta.trimmed().isEmpty())
        return QStringLiteral("No se ha indicado el nombre del fichero.");
    const QFileInfo info(ruta);
    struct stat st {};
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return noEsFichero(nativa, st.st_mode);
        if (empiezaComoBase(info.absoluteFilePath()))
            return esBase(nativa);
    }
    if (esNombreDeBase(info.fileName()))
        return QStringLiteral("%1 tiene el nombre de una base de datos: no se escribe con él. Elija otro nombre.").arg(nativa);
    if (esNombreDeBloqueo(info.fileName()))
        return QStringLiteral("%1 es el bloqueo de una base de datos: no se escribe sobre él. Elija otro nombre.").arg(nativa);
    // Where it would really land, links in its folders followed; a folder
    // not there yet is refused when the write opens it.
    const int carpeta = asaDeCarpeta(info.absolutePath());
    if (carpeta < 0)
        return {};
    const QString no = motivoCarpeta(nativa, carpeta, carpetasDatos, info.fileName(), propiosEnLaRaiz);
    ::close(carpeta);
    return no;
}

DestinoEscritura::DestinoEscritura(QString ruta, QStringList carpetasDatos, QStringList propiosEnLaRaiz)
    : ruta_(std::move(ruta)), carpetasDatos_(std::move(carpetasDatos)), propiosEnLaRaiz_(std::move(propiosEnLaRaiz))
{
}

DestinoEscritura::~DestinoEscritura()
{
    if (fichero_.isOpen())
        fichero_.close();
    if (nuevo_ >= 0)
        ::close(nuevo_);
    if (anterior_ >= 0)
        ::close(anterior_);
    if (carpeta_ >= 0) {
        if (!colocado_ && !temporal_.isEmpty())
            ::unlinkat(carpeta_, temporal_.constData(), 0);
        ::close(carpeta_);
    }
    if (!anotado_.isEmpty())
        desanota(anotado_);
}

bool DestinoEscritura::falla(const QString &motivo)
{
    motivo_ = motivo;
    return false;
}

bool DestinoEscritura::Abre()
{
    const QString nativa = QDir::toNativeSeparators(ruta_);
    if (const QString no = MotivoDestinoProhibido(ruta_, carpetasDatos_, propiosEnLaRaiz_); !no.isEmpty())
        return falla(no);
    const QFileInfo info(ruta_);
    const QString carpeta = info.absolutePath();
    carpeta_ = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta_ < 0)
        return falla(QStringLiteral("No se puede escribir en la carpeta %1: %2.")
                         .arg(QDir::toNativeSeparators(carpeta), textoError(errno)));
    // The folder held from here on is the one judged, whatever its path names later.
    if (const QString no = motivoCarpeta(nativa, carpeta_, carpetasDatos_,
                                         info.fileName(), propiosEnLaRaiz_);
        !no.isEmpty())
        return falla(no);
    nombre_ = QFile::encodeName(info.fileName());
    // Hidden beside it, short enough for any name the folder takes, and
    // locked while it is written: a kill leaves it unlocked, for the next
    // write here or the next start to clear.
    const QByteArray base = '.' + nombre_.left(200) + '.';
    const QString enCarpeta = QFileInfo(rutaDeDescriptor(carpeta_)).canonicalFilePath();
    for (int intento = 0;; ++intento) {
        temporal_ = base + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + finParcial;
        anotado_ = enCarpeta + u'/' + QFile::decodeName(temporal_);
        anota(anotado_, enCarpeta);
        nuevo_ = ::openat(carpeta_, temporal_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (nuevo_ >= 0) {
            if (::flock(nuevo_, LOCK_EX | LOCK_NB) == 0 && estaEnSuNombre(carpeta_, temporal_, nuevo_))
                break;
            // Another write's clearing took it between its making and its lock: another one.
            ::close(nuevo_);
            nuevo_ = -1;
            errno = EEXIST;
        }
        const int e = errno;
        desanota(anotado_);
        anotado_.clear();
        if (e != EEXIST || intento == 16) {
            temporal_.clear();
            return falla(QStringLiteral("No se puede escribir %1: %2.").arg(nativa, textoError(e)));
        }
    }
    quitaParciales(carpeta_, temporal_);
    const int propio = ::fcntl(nuevo_, F_DUPFD_CLOEXEC, 0);
    if (propio < 0 || !fichero_.open(propio, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (propio >= 0)
            ::close(propio);
        return falla(QStringLiteral("No se puede escribir %1: %2.").arg(nativa, textoError(errno)));
    }
    return true;
}

QString DestinoEscritura::Escrito() const { return nuevo_ < 0 ? QString() : rutaDeDescriptor(nuevo_); }

QString DestinoEscritura::Anterior()
{
    if (carpeta_ < 0)
        return {};
    if (anterior_ >= 0)
        return rutaDeDescriptor(anterior_);
    const QString nativa = QDir::toNativeSeparators(ruta_);
    // A handle on the name itself: a link, a device or a pipe is never opened.
    const int asa = ::openat(carpeta_, nombre_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (asa < 0) {
        if (errno != ENOENT)
            falla(QStringLiteral("No se puede leer %1: %2.").arg(nativa, textoError(errno)));
        return {};
    }
    struct stat st {};
    if (::fstat(asa, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(asa);
        falla(noEsFichero(nativa, st.st_mode));
        return {};
    }
    anterior_ = ::open(QFile::encodeName(rutaDeDescriptor(asa)).constData(), O_RDONLY | O_CLOEXEC);
    ::close(asa);
    if (anterior_ < 0) {
        falla(QStringLiteral("No se puede leer %1: %2.").arg(nativa, textoError(errno)));
        return {};
    }
    if (cabeceraDeBase(anterior_)) {
        falla(esBase(nativa));
        return {};
    }
    return rutaDeDescriptor(anterior_);
}

bool DestinoEscritura::Coloca()
{
    const QString nativa = QDir::toNativeSeparators(ruta_);
    if (nuevo_ < 0 || colocado_)
        return falla(QStringLiteral("No se puede escribir %1.").arg(nativa));
    if (fichero_.isOpen()) {
        const bool vaciado = fichero_.flush();
        fichero_.close();
        if (!vaciado)
            return falla(QStringLiteral("No se puede escribir %1: %2.").arg(nativa, fichero_.errorString()));
    }
    // Whole on the disk before its name is.
    if (::fsync(nuevo_) != 0)
        return falla(QStringLiteral("No se puede escribir %1: %2.").arg(nativa, textoError(errno)));
    QString apartado;
    const QString no = colocaEn(carpeta_, temporal_, nombre_, nativa, &apartado);
    // Placed, or what was at the name now lies at the temporary one: either way not ours to remove.
    colocado_ = no.isEmpty() || !apartado.isEmpty();
    if (!no.isEmpty())
        return falla(apartado.isEmpty() ? no
                                        : no + QStringLiteral(" Lo que había se ha apartado como %1.")
                                                   .arg(QDir::toNativeSeparators(QFileInfo(ruta_).absolutePath() + u'/'
                                                                                 + apartado)));
    return true;
}

QString EscribeEnDestino(const QString &ruta, const QStringList &carpetasDatos, const QByteArray &bytes,
                         const QStringList &propiosEnLaRaiz)
{
    DestinoEscritura d(ruta, carpetasDatos, propiosEnLaRaiz);
    if (!d.Abre())
        return d.Motivo();
    if (d.Fichero().write(bytes) != bytes.size())
        return QStringLiteral("No se puede escribir %1: %2.")
            .arg(QDir::toNativeSeparators(ruta), d.Fichero().errorString());
    if (!d.Coloca())
        return d.Motivo();
    return {};
}

QString ColocaEnDestino(const QString &hecho, const QString &ruta)
{
    const QString nativa = QDir::toNativeSeparators(ruta);
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (QFileInfo(hecho).absolutePath() != carpeta)
        return QStringLiteral("No se puede escribir %1.").arg(nativa);
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("No se puede escribir en la carpeta %1: %2.")
            .arg(QDir::toNativeSeparators(carpeta), textoError(errno));
    QString apartado;
    QString no = colocaEn(fd, QFile::encodeName(QFileInfo(hecho).fileName()), QFile::encodeName(QFileInfo(ruta).fileName()),
                          nativa, &apartado);
    ::close(fd);
    if (!apartado.isEmpty())
        no += QStringLiteral(" Lo que había se ha apartado como %1.").arg(QDir::toNativeSeparators(carpeta + u'/' + apartado));
    return no;
}

} // namespace torvex::archive
