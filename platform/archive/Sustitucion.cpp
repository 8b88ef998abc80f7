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

QString falla(const QString &ruta, int error)
{
    return QStringLiteral("No se puede poner %1 en su sitio: %2.").arg(nativo(ruta), QString::fromLocal8Bit(std::strerror(error)));
}

// Removes a staging folder of ours; what is not a folder is moved aside.
void quitaPreparacion(int raiz, const QString &carpeta, QStringList *avisos)
{
    struct stat st {};
    if (!hay(raiz, nombrePreparacion, &st))
        return;
    if (S_ISDIR(st.st_mode)) {
        // Links inside go as links: what they point at is never touched.
        QDir(carpeta + u'/' + nombrePreparacion).removeRecursively();
        return;
    }
    const QByteArray apartado = detalle::Aparta(raiz, QFile::encodeName(nombrePreparacion));
    if (avisos)
        *avisos << QStringLiteral("En lugar de la carpeta de la restauración %1 había %2: se ha apartado como %3.")
                       .arg(nativo(carpeta + u'/' + nombrePreparacion), detalle::QueEs(st), QFile::decodeName(apartado));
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

// Swaps in what the list names, under the folder's lock. A file that cannot
// be put in place now stops the swap (the list stays for the next start);
// what the list or the staging folder hold that the swap did not put there
// is left out, named in `avisos`, and never stops it.
Resultado aplica(int raiz, const QString &carpeta, const QStringList &relativas, QStringList *hechos,
                 QStringList *pendientes, QStringList *avisos)
{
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
        if (pendientes)
            *pendientes = relativas;
        return Resultado::Falla(QStringLiteral("No se puede abrir la carpeta %1: %2.")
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
            error = falla(destino, e);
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
                error = falla(destino, e);
        }
        if (!error.isEmpty()) {
            if (pendientes)
                *pendientes = relativas.mid(i);
        } else if (hechos) {
            *hechos << r;
        }
    }
    if (!error.isEmpty())
        return Resultado::Falla(error);
    // Gone in this order: the list last but for the emptied staging folder.
    ::unlinkat(raiz, QFile::encodeName(nombreLista).constData(), 0);
    ::fsync(raiz);
    if (apartar && hay(raiz, nombrePreparacion)) {
        const QByteArray a = detalle::Aparta(raiz, QFile::encodeName(nombrePreparacion));
        aviso(QStringLiteral("Lo que no se ha puesto en su sitio queda en %1.").arg(nativo(carpeta + u'/' + QFile::decodeName(a))));
    } else {
        quitaPreparacion(raiz, carpeta, avisos);
    }
    return {};
}

// Finishes or throws away what the folder holds, under its lock.
Resultado recupera(const QString &carpeta, QStringList *hechos, QStringList *pendientes, QStringList *avisos)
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
    QStringList relativas;
    for (const QByteArray &linea : texto.split('\n'))
        if (!linea.isEmpty())
            relativas << QString::fromUtf8(linea);
    return aplica(raiz.fd, carpeta, relativas, hechos, pendientes, avisos);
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
    Resultado r = recupera(carpeta_, nullptr, nullptr, &avisos);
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

Resultado Sustitucion::Confirma(const QStringList &relativas)
{
    const Descriptor preparacion(::open(QFile::encodeName(Preparacion()).constData(),
                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (preparacion.fd < 0)
        return Resultado::Falla(QStringLiteral("No se puede abrir la carpeta %1.").arg(nativo(Preparacion())));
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
        // The staged file and its folder on the disk before the list names them.
        const Partes p = PartesDe(r);
        const Descriptor carpeta(detalle::AbreCarpeta(preparacion.fd, p.carpeta, false));
        const Descriptor fichero(carpeta.fd < 0 ? -1
                                                : ::openat(carpeta.fd, p.nombre.constData(),
                                                           O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fichero.fd < 0 || ::fsync(fichero.fd) != 0 || ::fsync(carpeta.fd) != 0)
            return Resultado::Falla(QStringLiteral("No se puede leer %1.").arg(nativo(Preparacion() + u'/' + r)));
        texto += r.toUtf8() + '\n';
    }
    const QString lista = carpeta_ + u'/' + nombreLista;
    QFile f;
    if (Resultado r = CreaNuevo(f, lista + QStringLiteral(".part")); !r)
        return r;
    const bool escrito = f.write(texto) == texto.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    const Descriptor raiz(AbreRaiz(carpeta_));
    if (!escrito || raiz.fd < 0
        || ::rename(QFile::encodeName(lista + QStringLiteral(".part")).constData(), QFile::encodeName(lista).constData()) != 0
        || ::fsync(raiz.fd) != 0) {
        QFile::remove(lista + QStringLiteral(".part"));
        QFile::remove(lista);
        return Resultado::Falla(QStringLiteral("No se puede escribir %1.").arg(nativo(lista)));
    }
    return {};
}

Resultado Sustitucion::Aplica(QStringList *hechos, QStringList *pendientes)
{
    if (hechos)
        hechos->clear();
    if (pendientes)
        pendientes->clear();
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
    Resultado r = recupera(carpeta_, hechos, pendientes, &avisos);
    cerrojo_.reset();
    if (r && !avisos.isEmpty())
        r = Resultado::Falla(avisos.join(u' '));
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
    if (!hay(lista) && !hay(lista + QStringLiteral(".part")) && !hay(s.Preparacion()))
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
            return recupera(s.carpeta_, hechos, nullptr, avisos);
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
    return recupera(s.carpeta_, hechos, nullptr, avisos);
}

} // namespace torvex::archive
