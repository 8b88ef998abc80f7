#include "platform/archive/Sustitucion.h"

#include "platform/archive/CerrojoCarpeta.h"
#include "platform/archive/Descriptores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace torvex::archive {

namespace {

using namespace detalle;

const QString nombrePreparacion = QStringLiteral(".sustitucion");
const QString nombreLista = QStringLiteral(".sustitucion.lista");
// Where the files a swap replaces are kept (second names of them) until it
// has ended, so that one that cannot end is undone.
const QString nombreAntes = QStringLiteral(".sustitucion.antes");
const QString nombreCerrojo = QStringLiteral(".sustitucion.lck");

// Once the list is there only renames are left: no swap holds the lock
// longer than this. Before it a restore may hold it for as long as the
// user takes to answer its questions, so nobody waits for more than a
// recovery's clearing up.
constexpr int EsperaIntercambioMs = 60000;
constexpr int EsperaRestosMs = 2000;
constexpr qint64 ListaMaxima = qint64(4) << 20;

// What SQLite may leave beside a database; it belongs to the old file.
const char *const sufijosDeDiario[] = {"-journal", "-wal", "-shm"};

bool hay(int carpeta, const QString &nombre, struct stat *st = nullptr)
{
    struct stat propio {};
    return ::fstatat(carpeta, QFile::encodeName(nombre).constData(), st ? st : &propio, AT_SYMLINK_NOFOLLOW) == 0;
}

bool hay(const QString &ruta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
}

// Whether every folder on the way to `relativa` that is already there is a
// real folder (not a link, not a file); the missing ones are made later.
bool caminoLimpio(const QString &carpeta, const QString &relativa)
{
    QString ruta = carpeta;
    const QStringList trozos = relativa.split(u'/');
    for (qsizetype i = 0; i + 1 < trozos.size(); ++i) {
        ruta += u'/' + trozos[i];
        struct stat st {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
            return errno == ENOENT;
        if (!S_ISDIR(st.st_mode))
            return false;
    }
    return true;
}

// The names the swap keeps for itself: no file of the list may be one.
bool reservado(const QString &relativa)
{
    return relativa.section(u'/', 0, 0).startsWith(nombrePreparacion, Qt::CaseInsensitive);
}

QString nativo(const QString &ruta) { return QDir::toNativeSeparators(ruta); }

QString noSePone(const QString &ruta, int error)
{
    return QStringLiteral("No se puede poner %1 en su sitio: %2.").arg(nativo(ruta), QString::fromLocal8Bit(std::strerror(error)));
}

// Removes a folder of the swap's own; what is not a folder is moved aside.
void quitaCarpeta(int raiz, const QString &carpeta, const QString &nombre, QStringList *avisos)
{
    struct stat st {};
    if (!hay(raiz, nombre, &st))
        return;
    if (S_ISDIR(st.st_mode)) {
        // Links inside go as links: what they point at is never touched.
        QDir(carpeta + u'/' + nombre).removeRecursively();
        return;
    }
    const QByteArray apartado = detalle::Aparta(raiz, QFile::encodeName(nombre));
    if (avisos)
        *avisos << QStringLiteral("En lugar de la carpeta de la restauración %1 había %2: se ha apartado como %3.")
                       .arg(nativo(carpeta + u'/' + nombre), detalle::QueEs(st), QFile::decodeName(apartado));
}

void quitaPreparacion(int raiz, const QString &carpeta, QStringList *avisos)
{
    quitaCarpeta(raiz, carpeta, nombrePreparacion, avisos);
    quitaCarpeta(raiz, carpeta, nombreAntes, avisos);
}

// What a run that never reached its list left: thrown away.
void descartaRestos(int raiz, const QString &carpeta, QStringList *avisos)
{
    const QString parte = nombreLista + QStringLiteral(".part");
    struct stat st {};
    if (hay(raiz, parte, &st)) {
        if (S_ISREG(st.st_mode))
            ::unlinkat(raiz, QFile::encodeName(parte).constData(), 0);
        else if (const QByteArray a = detalle::Aparta(raiz, QFile::encodeName(parte)); avisos)
            *avisos << QStringLiteral("En lugar de %1 había %2: se ha apartado como %3.")
                           .arg(nativo(carpeta + u'/' + parte), detalle::QueEs(st), QFile::decodeName(a));
    }
    quitaPreparacion(raiz, carpeta, avisos);
}

// A second name for `nombre` in `a`, the same file; a copy of it where the
// file system keeps one name per file.
bool guarda(int de, const QByteArray &nombre, int a)
{
    ::unlinkat(a, nombre.constData(), 0);
    if (::linkat(de, nombre.constData(), a, nombre.constData(), 0) == 0)
        return true;
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    const Descriptor origen(::openat(de, nombre.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const Descriptor copia(origen.fd < 0 ? -1 : CreaNuevoEn(a, nombre));
    if (copia.fd < 0)
        return false;
    char b[65536];
    for (;;) {
        const ssize_t n = ::read(origen.fd, b, sizeof b);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        for (ssize_t hecho = 0; hecho < n;) {
            const ssize_t w = ::write(copia.fd, b + hecho, size_t(n - hecho));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            hecho += w;
        }
    }
    return ::fsync(copia.fd) == 0;
}

// One file of the list: its name and, as the list says it, whether it
// replaces a file (kept meanwhile), is a new one or is a file that goes
// (kept meanwhile, nothing staged), and which file the swap put there
// (device and inode), so that undoing removes only that one.
// Lists of earlier builds name the file alone.
struct Linea {
    QString relativa;
    enum class Era { NoSeSabe, Reemplaza, Nueva, Quita } era = Era::NoSeSabe;
    QByteArray puesto;
};

QByteArray idDe(const struct stat &st)
{
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
}

QList<Linea> leeLineas(const QByteArray &texto)
{
    QList<Linea> l;
    for (const QByteArray &fila : texto.split('\n')) {
        if (fila.isEmpty())
            continue;
        const QList<QByteArray> partes = fila.split('\t');
        Linea x;
        x.relativa = QString::fromUtf8(partes[0]);
        if (partes.size() >= 3 && (partes[1] == "R" || partes[1] == "N" || partes[1] == "Q")) {
            x.era = partes[1] == "R"   ? Linea::Era::Reemplaza
                    : partes[1] == "N" ? Linea::Era::Nueva
                                       : Linea::Era::Quita;
            x.puesto = partes[2];
        }
        l << x;
    }
    return l;
}

// Undoes a swap that could not end: each file it replaced gets its kept
// old one back, with the journals it had; each new one it put in place goes.
// Gives the files that could not be put back.
QStringList deshaz(int raiz, const QString &carpeta, const QList<Linea> &lineas, QStringList *avisos)
{
    QStringList sinDeshacer;
    const Descriptor prep(::openat(raiz, QFile::encodeName(nombrePreparacion).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const Descriptor antes(::openat(raiz, QFile::encodeName(nombreAntes).constData(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    QSet<QString> vistas;
    for (qsizetype i = lineas.size() - 1; i >= 0; --i) {
        const Linea &l = lineas[i];
        const QString &r = l.relativa;
        if (!MotivoRechazo(r).isEmpty() || reservado(r) || vistas.contains(r))
            continue;
        vistas.insert(r);
        const Partes p = PartesDe(r);
        const Descriptor a(caminoLimpio(carpeta, r) ? detalle::AbreCarpeta(raiz, p.carpeta, false) : -1);
        struct stat st {};
        bool enPreparacion = false;
        if (prep.fd >= 0) {
            const Descriptor de(detalle::AbreCarpeta(prep.fd, p.carpeta, false));
            enPreparacion = de.fd >= 0 && ::fstatat(de.fd, p.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        }
        const Descriptor guardada(antes.fd < 0 ? -1 : detalle::AbreCarpeta(antes.fd, p.carpeta, false));
        const auto devuelve = [&](const QByteArray &nombre, bool siempre) {
            struct stat g {};
            if (guardada.fd < 0 || a.fd < 0 || ::fstatat(guardada.fd, nombre.constData(), &g, AT_SYMLINK_NOFOLLOW) != 0
                || !S_ISREG(g.st_mode))
                return !siempre;
            struct stat ya {};
            if (!siempre && ::fstatat(a.fd, nombre.constData(), &ya, AT_SYMLINK_NOFOLLOW) == 0)
                return true;
            return ::renameat(guardada.fd, nombre.constData(), a.fd, nombre.constData()) == 0;
        };
        bool bien = true;
        if (!enPreparacion) {
            switch (l.era) {
            case Linea::Era::Reemplaza:
                bien = devuelve(p.nombre, true);
                break;
            case Linea::Era::Quita:
                // Back where it went; whatever stands there now is left alone.
                bien = devuelve(p.nombre, false);
                break;
            case Linea::Era::Nueva:
                // Only the very file the swap put there.
                if (a.fd >= 0 && ::fstatat(a.fd, p.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    if (S_ISREG(st.st_mode) && idDe(st) == l.puesto)
                        bien = ::unlinkat(a.fd, p.nombre.constData(), 0) == 0;
                    else
                        bien = false;
                }
                break;
            case Linea::Era::NoSeSabe:
                bien = false;
                break;
            }
        }
        // The old file's journals with it, where the swap took them away.
        for (const char *sufijo : sufijosDeDiario)
            bien = devuelve(p.nombre + sufijo, false) && bien;
        if (!bien)
            sinDeshacer.prepend(r);
    }
    ::unlinkat(raiz, QFile::encodeName(nombreLista).constData(), 0);
    ::fsync(raiz);
    if (!sinDeshacer.isEmpty() && hay(raiz, nombreAntes)) {
        // What was there stays, where the user is told.
        const QByteArray g = detalle::Aparta(raiz, QFile::encodeName(nombreAntes));
        if (avisos)
            *avisos << QStringLiteral("Lo que había antes de la restauración queda en %1.")
                           .arg(nativo(carpeta + u'/' + QFile::decodeName(g)));
    }
    quitaPreparacion(raiz, carpeta, avisos);
    return sinDeshacer;
}

// What a failed swap says once undone: what failed, and that nothing changed
// or what could not be put back.
QString textoDeshecha(const QString &error, const QStringList &sinDeshacer)
{
    if (sinDeshacer.isEmpty())
        return error + QStringLiteral(" Se ha dejado todo como estaba: no se ha restaurado nada.");
    QStringList n;
    for (const QString &r : sinDeshacer)
        n << nativo(r);
    return error + QStringLiteral(" Se ha deshecho la restauración, pero no se ha podido volver a dejar como estaba: %1.")
                       .arg(n.join(QStringLiteral(", ")));
}

// Swaps in what the list names, under the folder's lock. A file that cannot
// be put in place stops the swap, and the swap is undone (`deshecha` set):
// no list is left that every start would stumble on again. What the list
// or the staging folder hold that the swap did not put there is left out,
// named in `avisos`, and never stops it.
Resultado aplica(int raiz, const QString &carpeta, const QList<Linea> &lineas, QStringList *hechos,
                 QStringList *avisos, bool *deshecha)
{
    QStringList relativas;
    for (const Linea &l : lineas)
        relativas << l.relativa;
    const auto falla = [&](const QString &error) {
        if (hechos)
            hechos->clear();
        if (deshecha)
            *deshecha = true;
        return Resultado::Falla(textoDeshecha(error, deshaz(raiz, carpeta, lineas, avisos)));
    };
    const QString preparacion = carpeta + u'/' + nombrePreparacion;
    const auto aviso = [&](const QString &texto) {
        if (avisos)
            *avisos << texto;
    };
    int ePreparacion = 0;
    const Descriptor prep(::openat(raiz, QFile::encodeName(nombrePreparacion).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (prep.fd < 0)
        ePreparacion = errno;
    if (prep.fd < 0 && ePreparacion != ENOENT && ePreparacion != ELOOP && ePreparacion != ENOTDIR) {
        return falla(QStringLiteral("No se puede abrir la carpeta %1: %2.")
                                    .arg(nativo(preparacion), QString::fromLocal8Bit(std::strerror(ePreparacion))));
    }
    bool apartar = false; // something of the staging folder was refused
    if (ePreparacion == ELOOP || ePreparacion == ENOTDIR) {
        aviso(QStringLiteral("La carpeta de la restauración interrumpida %1 no es una carpeta: no se ha puesto en su "
                             "sitio ninguno de sus ficheros.")
                  .arg(nativo(preparacion)));
        apartar = true;
    }
    QString error;
    QSet<QString> vistas;
    for (qsizetype i = 0; i < relativas.size() && error.isEmpty(); ++i) {
        const QString &r = relativas[i];
        const QString destino = carpeta + u'/' + r;
        const QString staged = nativo(preparacion + u'/' + r);
        if (!MotivoRechazo(r).isEmpty() || reservado(r) || vistas.contains(r)) {
            aviso(QStringLiteral("La lista de la restauración interrumpida nombra «%1», que no es un fichero de la "
                                 "carpeta de datos: no se ha tenido en cuenta.")
                      .arg(r));
            continue;
        }
        vistas.insert(r);
        if (lineas[i].era == Linea::Era::Quita) {
            // Gone with its journals; already gone when a cut run got here.
            const Partes p = PartesDe(r);
            const Descriptor a(caminoLimpio(carpeta, r) ? detalle::AbreCarpeta(raiz, p.carpeta, false) : -1);
            int e = a.fd < 0 && errno != ENOENT ? errno : 0;
            if (a.fd >= 0) {
                for (const char *sufijo : sufijosDeDiario)
                    if (e == 0 && ::unlinkat(a.fd, (p.nombre + sufijo).constData(), 0) != 0 && errno != ENOENT)
                        e = errno;
                if (e == 0 && ::unlinkat(a.fd, p.nombre.constData(), 0) != 0 && errno != ENOENT)
                    e = errno;
                if (e == 0)
                    ::fsync(a.fd);
            }
            if (e != 0)
                error = QStringLiteral("No se puede quitar %1: %2.")
                            .arg(nativo(destino), QString::fromLocal8Bit(std::strerror(e)));
            continue;
        }
        if (apartar && prep.fd < 0)
            continue;
        if (prep.fd < 0) {
            // The staging folder is gone: the cut run had swapped it all.
            if (hechos)
                *hechos << r;
            continue;
        }
        const Partes p = PartesDe(r);
        const Descriptor de(detalle::AbreCarpeta(prep.fd, p.carpeta, false));
        struct stat st {};
        int e = 0;
        if (de.fd < 0)
            e = errno;
        else if (::fstatat(de.fd, p.nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            e = errno;
        if (e == ENOENT) {
            // Already swapped by the run that was cut.
            if (hechos)
                *hechos << r;
            continue;
        }
        if (e == ELOOP || e == ENOTDIR) {
            aviso(QStringLiteral("El camino de %1 pasa por algo que no es una carpeta: no se ha puesto en su sitio.")
                      .arg(staged));
            apartar = true;
            continue;
        }
        if (e != 0) {
            error = noSePone(destino, e);
        } else if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
            aviso(QStringLiteral("%1 es %2, no un fichero de la restauración: no se ha puesto en su sitio.")
                      .arg(staged, detalle::QueEs(st)));
            apartar = true;
            continue;
        } else if (!caminoLimpio(carpeta, r)) {
            aviso(QStringLiteral("Una carpeta del camino de %1 es un enlace o no es una carpeta: no se ha puesto en su "
                                 "sitio.")
                      .arg(nativo(destino)));
            apartar = true;
            continue;
        } else {
            const Descriptor a(detalle::AbreCarpeta(raiz, p.carpeta));
            if (a.fd < 0) {
                e = errno;
            } else {
                // The old file's journal first: a database never sits beside
                // a journal that is not its own. The old file itself is
                // replaced by the rename, never removed before it.
                for (const char *sufijo : sufijosDeDiario)
                    if (e == 0 && ::unlinkat(a.fd, (p.nombre + sufijo).constData(), 0) != 0 && errno != ENOENT)
                        e = errno;
                if (e == 0 && ::renameat(de.fd, p.nombre.constData(), a.fd, p.nombre.constData()) != 0)
                    e = errno;
                if (e == 0)
                    ::fsync(a.fd);
            }
            if (e != 0)
                error = noSePone(destino, e);
        }
        if (error.isEmpty() && hechos)
            *hechos << r;
    }
    if (!error.isEmpty())
        return falla(error);
    // Gone in this order: the list last but for the emptied staging folder.
    ::unlinkat(raiz, QFile::encodeName(nombreLista).constData(), 0);
    ::fsync(raiz);
    if (apartar && hay(raiz, nombrePreparacion)) {
        const QByteArray a = detalle::Aparta(raiz, QFile::encodeName(nombrePreparacion));
        aviso(QStringLiteral("Lo que no se ha puesto en su sitio queda en %1.").arg(nativo(carpeta + u'/' + QFile::decodeName(a))));
        quitaCarpeta(raiz, carpeta, nombreAntes, avisos);
    } else {
        quitaPreparacion(raiz, carpeta, avisos);
    }
    return {};
}

// Finishes or throws away what the folder holds, under its lock; a swap
// that cannot be finished is undone (`deshecha` set).
Resultado recupera(const QString &carpeta, QStringList *hechos, QStringList *avisos, bool *deshecha = nullptr)
{
    const Descriptor raiz(AbreRaiz(carpeta));
    if (raiz.fd < 0)
        return Resultado::Falla(QStringLiteral("No se puede abrir la carpeta %1.").arg(nativo(carpeta)));
    const QByteArray lista = QFile::encodeName(nombreLista);
    struct stat st {};
    if (!hay(raiz.fd, nombreLista, &st)) {
        descartaRestos(raiz.fd, carpeta, avisos);
        return {};
    }
    QByteArray texto;
    if (!detalle::LeePequeno(raiz.fd, lista, ListaMaxima, &texto, &st)) {
        if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size > ListaMaxima) {
            // Not a list the swap wrote: nothing it names is trusted.
            const QByteArray a = detalle::Aparta(raiz.fd, lista);
            if (avisos)
                *avisos << QStringLiteral("En lugar de la lista de la restauración %1 había %2: se ha apartado como %3 "
                                          "y no se ha puesto nada en su sitio.")
                               .arg(nativo(carpeta + u'/' + nombreLista), detalle::QueEs(st), QFile::decodeName(a));
            if (hay(raiz.fd, nombrePreparacion)) {
                const QByteArray p = detalle::Aparta(raiz.fd, QFile::encodeName(nombrePreparacion));
                if (avisos)
                    *avisos << QStringLiteral("Lo que no se ha puesto en su sitio queda en %1.")
                                   .arg(nativo(carpeta + u'/' + QFile::decodeName(p)));
            }
            descartaRestos(raiz.fd, carpeta, avisos);
            return {};
        }
        return Resultado::Falla(QStringLiteral("No se puede leer %1.").arg(nativo(carpeta + u'/' + nombreLista)));
    }
    return aplica(raiz.fd, carpeta, leeLineas(texto), hechos, avisos, deshecha);
}

// At a start: a cut swap that cannot be finished is undone, said, and the
// start goes on over the folder as it was before it.
Resultado recuperaAlArrancar(const QString &carpeta, QStringList *hechos, QStringList *avisos)
{
    bool deshecha = false;
    const Resultado r = recupera(carpeta, hechos, avisos, &deshecha);
    if (r || !deshecha)
        return r;
    if (avisos)
        *avisos << QStringLiteral("Una restauración de una copia de seguridad en %1 se interrumpió y no se ha podido "
                                  "terminar: %2")
                       .arg(nativo(carpeta), r.error);
    return {};
}

} // namespace

Sustitucion::Sustitucion(const QString &carpeta) : carpeta_(QDir::cleanPath(QDir(carpeta).absolutePath())) {}

Sustitucion::~Sustitucion() = default;

QString Sustitucion::Preparacion() const
{
    return carpeta_ + u'/' + nombrePreparacion;
}

Resultado Sustitucion::Empieza()
{
    cerrojo_ = std::make_unique<CerrojoCarpeta>(carpeta_, nombreCerrojo);
    QString error;
    QStringList avisos;
    const int espera = hay(carpeta_ + u'/' + nombreLista) ? EsperaIntercambioMs : EsperaRestosMs;
    switch (cerrojo_->Toma(espera, &error, &avisos)) {
    case CerrojoCarpeta::Estado::Tomado:
        break;
    case CerrojoCarpeta::Estado::Ocupado:
        cerrojo_.reset();
        return Resultado::Falla(QStringLiteral("Otro programa está restaurando en %1 en este momento: vuelva a "
                                               "intentarlo cuando termine.")
                                    .arg(nativo(carpeta_)));
    case CerrojoCarpeta::Estado::Imposible:
        cerrojo_.reset();
        return Resultado::Falla(error);
    }
    Resultado r = recupera(carpeta_, nullptr, &avisos);
    if (r && !avisos.isEmpty())
        r = Resultado::Falla(avisos.join(u' '));
    if (!r) {
        cerrojo_.reset();
        return r;
    }
    if (::mkdir(QFile::encodeName(Preparacion()).constData(), 0777) != 0) {
        cerrojo_.reset();
        return Resultado::Falla(QStringLiteral("No se puede crear la carpeta %1.").arg(nativo(Preparacion())));
    }
    return {};
}

Resultado Sustitucion::Confirma(const QStringList &relativas, const QStringList &quitadas)
{
    const Descriptor preparacion(::open(QFile::encodeName(Preparacion()).constData(),
                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const Descriptor raiz(AbreRaiz(carpeta_));
    if (preparacion.fd < 0 || raiz.fd < 0)
        return Resultado::Falla(QStringLiteral("No se puede abrir la carpeta %1.").arg(nativo(Preparacion())));
    const QByteArray antes = QFile::encodeName(nombreAntes);
    if (::mkdirat(raiz.fd, antes.constData(), 0777) != 0 && errno != EEXIST)
        return Resultado::Falla(QStringLiteral("No se puede crear la carpeta %1.").arg(nativo(carpeta_ + u'/' + nombreAntes)));
    const Descriptor guardadas(::openat(raiz.fd, antes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (guardadas.fd < 0)
        return Resultado::Falla(QStringLiteral("No se puede abrir la carpeta %1.").arg(nativo(carpeta_ + u'/' + nombreAntes)));
    // The file in place at `r`, with its journals, under the kept names.
    const auto guardaVieja = [&](int destino, const Partes &p, const QString &r) -> Resultado {
        const Descriptor dondeGuarda(detalle::AbreCarpeta(guardadas.fd, p.carpeta, true));
        bool guardado = dondeGuarda.fd >= 0 && guarda(destino, p.nombre, dondeGuarda.fd);
        for (const char *sufijo : sufijosDeDiario) {
            struct stat d {};
            if (guardado && ::fstatat(destino, (p.nombre + sufijo).constData(), &d, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISREG(d.st_mode))
                guardado = guarda(destino, p.nombre + sufijo, dondeGuarda.fd);
        }
        if (!guardado || ::fsync(dondeGuarda.fd) != 0)
            return Resultado::Falla(QStringLiteral("No se puede guardar %1 mientras se sustituye: %2.")
                                        .arg(nativo(carpeta_ + u'/' + r), QString::fromLocal8Bit(std::strerror(errno))));
        return {};
    };
    QByteArray texto;
    for (const QString &r : relativas) {
        if (const QString m = MotivoRechazo(r); !m.isEmpty())
            return Resultado::Falla(m);
        if (reservado(r))
            return Resultado::Falla(QStringLiteral("«%1» es un nombre reservado de la restauración.").arg(r));
        // Refused now, while nothing is replaced, rather than half way.
        if (!caminoLimpio(carpeta_, r))
            return Resultado::Falla(QStringLiteral("No se puede poner %1 en su sitio: una carpeta del camino es un enlace o "
                                                   "no es una carpeta.")
                                        .arg(nativo(carpeta_ + u'/' + r)));
        const Partes p = PartesDe(r);
        const Descriptor destino(detalle::AbreCarpeta(raiz.fd, p.carpeta, false));
        struct stat actual {};
        const bool existe = destino.fd >= 0 && ::fstatat(destino.fd, p.nombre.constData(), &actual, AT_SYMLINK_NOFOLLOW) == 0;
        if (existe && !S_ISREG(actual.st_mode))
            return Resultado::Falla(QStringLiteral("No se puede poner %1 en su sitio: allí hay %2, no un fichero.")
                                        .arg(nativo(carpeta_ + u'/' + r), detalle::QueEs(actual)));
        // The staged file and its folder on the disk before the list names them.
        const Descriptor carpeta(detalle::AbreCarpeta(preparacion.fd, p.carpeta, false));
        const Descriptor fichero(carpeta.fd < 0 ? -1
                                                : ::openat(carpeta.fd, p.nombre.constData(),
                                                           O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat nuevo {};
        if (fichero.fd < 0 || ::fstat(fichero.fd, &nuevo) != 0 || ::fsync(fichero.fd) != 0 || ::fsync(carpeta.fd) != 0)
            return Resultado::Falla(QStringLiteral("No se puede leer %1.").arg(nativo(Preparacion() + u'/' + r)));
        // What it replaces is kept, with its journals, until the swap has ended.
        if (existe)
            if (Resultado g = guardaVieja(destino.fd, p, r); !g)
                return g;
        texto += r.toUtf8() + (existe ? "\tR\t" : "\tN\t") + idDe(nuevo) + '\n';
    }
    for (const QString &r : quitadas) {
        if (const QString m = MotivoRechazo(r); !m.isEmpty())
            return Resultado::Falla(m);
        if (reservado(r) || relativas.contains(r))
            return Resultado::Falla(QStringLiteral("«%1» no es un fichero que se pueda quitar al restaurar.").arg(r));
        if (!caminoLimpio(carpeta_, r))
            return Resultado::Falla(QStringLiteral("No se puede quitar %1: una carpeta del camino es un enlace o no es "
                                                   "una carpeta.")
                                        .arg(nativo(carpeta_ + u'/' + r)));
        const Partes p = PartesDe(r);
        const Descriptor destino(detalle::AbreCarpeta(raiz.fd, p.carpeta, false));
        struct stat actual {};
        if (destino.fd < 0 || ::fstatat(destino.fd, p.nombre.constData(), &actual, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // nothing there to take away
        if (!S_ISREG(actual.st_mode))
            return Resultado::Falla(QStringLiteral("No se puede quitar %1: es %2, no un fichero.")
                                        .arg(nativo(carpeta_ + u'/' + r), detalle::QueEs(actual)));
        // Kept, with its journals, so that an undone swap puts it back.
        if (Resultado g = guardaVieja(destino.fd, p, r); !g)
            return g;
        texto += r.toUtf8() + "\tQ\t" + idDe(actual) + '\n';
    }
    ::fsync(guardadas.fd);
    const QString lista = carpeta_ + u'/' + nombreLista;
    QFile f;
    if (Resultado r = CreaNuevo(f, lista + QStringLiteral(".part")); !r)
        return r;
    const bool escrito = f.write(texto) == texto.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (!escrito
        || ::rename(QFile::encodeName(lista + QStringLiteral(".part")).constData(), QFile::encodeName(lista).constData()) != 0
        || ::fsync(raiz.fd) != 0) {
        QFile::remove(lista + QStringLiteral(".part"));
        QFile::remove(lista);
        return Resultado::Falla(QStringLiteral("No se puede escribir %1.").arg(nativo(lista)));
    }
    return {};
}

Resultado Sustitucion::Aplica(QStringList *hechos)
{
    if (hechos)
        hechos->clear();
    if (!hay(carpeta_ + u'/' + nombreLista))
        return Resultado::Falla(QStringLiteral("No se puede leer %1.").arg(nativo(carpeta_ + u'/' + nombreLista)));
    if (!cerrojo_ || !cerrojo_->Tomado()) {
        cerrojo_ = std::make_unique<CerrojoCarpeta>(carpeta_, nombreCerrojo);
        QString error;
        if (cerrojo_->Toma(EsperaIntercambioMs, &error) != CerrojoCarpeta::Estado::Tomado)
            return Resultado::Falla(error.isEmpty() ? QStringLiteral("Otro programa está restaurando en %1 en este momento.")
                                                          .arg(nativo(carpeta_))
                                                    : error);
    }
    QStringList avisos;
    Resultado r = recupera(carpeta_, hechos, &avisos);
    cerrojo_.reset();
    if (!avisos.isEmpty())
        r = Resultado::Falla(r ? avisos.join(u' ') : r.error + u' ' + avisos.join(u' '));
    return r;
}

void Sustitucion::Descarta()
{
    QFile::remove(carpeta_ + u'/' + nombreLista + QStringLiteral(".part"));
    if (const Descriptor raiz(AbreRaiz(carpeta_)); raiz.fd >= 0)
        quitaPreparacion(raiz.fd, carpeta_, nullptr);
    cerrojo_.reset();
}

Resultado Sustitucion::Recupera(const QString &carpeta, QStringList *hechos, QStringList *avisos,
                                const std::function<void(const QString &)> &mientrasEspera,
                                const std::function<bool()> &sigueEsperando)
{
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return {};
    const Sustitucion s(carpeta);
    const QString lista = s.carpeta_ + u'/' + nombreLista;
    // A clean folder is left as it is: no lock file is made where nothing was cut.
    if (!hay(lista) && !hay(lista + QStringLiteral(".part")) && !hay(s.Preparacion())
        && !hay(s.carpeta_ + u'/' + nombreAntes))
        return {};
    CerrojoCarpeta cerrojo(s.carpeta_, nombreCerrojo);
    QString error;
    const auto imposible = [&] {
        return Resultado::Falla(error
                                + QStringLiteral(" Sin ese bloqueo no se sabe si otro programa está restaurando una copia "
                                                 "en la carpeta: sus empresas no se abren. Dé permiso de lectura y "
                                                 "escritura sobre ese fichero a este usuario (o pídaselo a su "
                                                 "administrador) y vuelva a abrir el programa."));
    };
    const auto sigue = [&sigueEsperando] { return !sigueEsperando || sigueEsperando(); };
    // Before its list a restore has replaced nothing, and it may be asking its
    // user: it is waited for as long as it takes, saying what, where and
    // since when, unless the caller stops waiting.
    const auto enCurso = [&](const QString &quien) {
        const QDateTime desde = cerrojo.Desde();
        return QStringLiteral("Se está restaurando una copia de seguridad en %1%2 (lo hace %3); todavía no se ha "
                              "sustituido nada.")
            .arg(nativo(s.carpeta_),
                 desde.isValid() ? desde.toString(QStringLiteral(" 'desde las' HH:mm:ss 'del' dd/MM/yyyy")) : QString(),
                 quien);
    };
    for (;;) {
        if (hay(lista))
            break;
        const auto esperando = [&](const QString &quien) {
            if (mientrasEspera)
                mientrasEspera(enCurso(quien) + QStringLiteral(" El programa se abrirá en cuanto termine."));
        };
        switch (cerrojo.Toma(EsperaRestosMs / 8, &error, avisos, esperando)) {
        case CerrojoCarpeta::Estado::Tomado:
            return recuperaAlArrancar(s.carpeta_, hechos, avisos);
        case CerrojoCarpeta::Estado::Imposible:
            return imposible();
        case CerrojoCarpeta::Estado::Ocupado:
            break;
        }
        if (!hay(lista) && !sigue())
            return Resultado::Falla(enCurso(cerrojo.Quien())
                                    + QStringLiteral(" No se ha abierto ninguna empresa de la carpeta: vuelva a abrir el "
                                                     "programa cuando termine."));
    }
    // Past its list only renames are left: a swap that does not end in time was cut half way.
    const int espera = CerrojoCarpeta::EsperaLarga(EsperaIntercambioMs);
    const auto esperando = [&](const QString &quien) {
        if (mientrasEspera)
            mientrasEspera(QStringLiteral("Esperando a que %1 termine de restaurar una copia de seguridad en %2…")
                               .arg(quien, nativo(s.carpeta_)));
    };
    switch (cerrojo.Toma(espera, &error, avisos, esperando)) {
    case CerrojoCarpeta::Estado::Tomado:
        break;
    case CerrojoCarpeta::Estado::Ocupado:
        // Whoever holds it may have stopped half way: its folder is not ours to open.
        return Resultado::Falla(QStringLiteral("No se abre ninguna empresa de %1: %2 está restaurando allí una copia de "
                                               "seguridad y no ha terminado en %3, y las empresas pueden estar "
                                               "a medio restaurar. Espere a que termine, o cierre ese programa, y "
                                               "vuelva a abrir este.")
                                    .arg(nativo(s.carpeta_), cerrojo.Quien())
                                    .arg(CerrojoCarpeta::Segundos(espera)));
    case CerrojoCarpeta::Estado::Imposible:
        return imposible();
    }
    return recuperaAlArrancar(s.carpeta_, hechos, avisos);
}

} // namespace torvex::archive
