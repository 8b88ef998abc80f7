#include "tools/reparacion/CompactacionEmpresas.h"

#include "data/ModuloFichero.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "session/inicio/CatalogoFicheros.h"
#include "tools/reparacion/ProgramasConFichero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace torvex::tools {

QString NombreCopiaCompactacion(const QString &fichero)
{
    const QString nombre = QFileInfo(fichero).fileName();
    return nombre.section(QLatin1Char('.'), 0, 0).trimmed() + QStringLiteral(".COP");
}

int ProgresoCompactacion(qint64 t, qint64 total)
{
    if (total <= 1)
        return 0;
    return int(std::min<qint64>(100, t * 100 / (total - 1)));
}

namespace {

// The copy is written whole under another name and then put in place, so a
// failed copy never leaves half a ".COP" over an older one.
void copiaEntera(const QString &origen, const QString &destino)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        throw dao::Error(dao::err::DiskIo, origen);
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        throw dao::Error(dao::err::DiskIo, destino);
    while (!entrada.atEnd()) {
        const QByteArray trozo = entrada.read(1 << 20);
        if (trozo.isEmpty() || salida.write(trozo) != trozo.size())
            throw dao::Error(dao::err::DiskIo, destino);
    }
    if (!salida.commit())
        throw dao::Error(dao::err::DiskIo, destino);
}

// What the repair said of the file, when it rebuilt it.
QString compactaUno(const QString &ruta)
{
    {
        // Held while copied, so that nobody writes it meanwhile; 3045 while
        // another workstation has it open.
        dao::HeldFiles retenido = dao::DBEngine::HoldExclusively({ruta});
        copiaEntera(ruta, QFileInfo(ruta).absolutePath() + QLatin1Char('/') + NombreCopiaCompactacion(ruta));
    }
    // A save left following up lands first, as on any opening; a record
    // that is none of the suite's goes (the layer drops it unrun), so the
    // compact copy never carries it.
    try {
        dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta, dao::OpenMode::Exclusive);
        b->Close();
    } catch (const dao::Error &) {
        // A file too damaged to open: the repair below deals with it.
    }
    // Compacting keeps a damage as it is: the repair comes first. A file
    // the suite keeps loses there what its layout does not name.
    const QString empresa = data::EmpresaDeCarpeta(ruta);
    const QString nombre = QFileInfo(ruta).fileName();
    const session::FicheroConocido *conocido = session::CatalogoFicheros::Busca(nombre, !empresa.isEmpty(), empresa);
    // An earlier import left some files named in capitals: they are still the suite's.
    if (!conocido) {
        const QString suyo = session::CatalogoFicheros::NombreDeLaSuite(nombre, !empresa.isEmpty(), empresa);
        if (!suyo.isEmpty())
            conocido = session::CatalogoFicheros::Busca(suyo, !empresa.isEmpty(), empresa);
    }
    const dao::RepairLayout diseno = conocido ? data::DisenoDeReparacion(conocido->esquema) : dao::RepairLayout{};
    QString aviso = data::AvisoReparacion(dao::DBEngine::RepairDatabase(ruta, conocido ? &diseno : nullptr));
    // A text an earlier build made narrower than its layout comes to today's width.
    if (conocido) {
        dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta, dao::OpenMode::Exclusive);
        const QList<data::CampoEstrecho> ensanchados = data::EnsanchaCampos(b, conocido->esquema);
        b->Close();
        if (!ensanchados.isEmpty())
            aviso += (aviso.isEmpty() ? QString() : QStringLiteral(" "))
                     + QStringLiteral("En la base de datos %1 %2.")
                           .arg(QDir::toNativeSeparators(ruta), data::TextoEnsanchados(ensanchados));
    }
    dao::DBEngine::CompactDatabase(ruta);
    return aviso;
}

// A file in use is told with who holds it, so the user knows what to close.
QString descripcion(const dao::Error &e, const QString &ruta)
{
    return e.number() == dao::err::FileInUse ? TextoFicheroEnUso(ruta) : e.description();
}

} // namespace

ResultadoCompactacion CompactaCarpeta(const QString &carpeta, const std::function<void(int)> &progreso)
{
    ResultadoCompactacion r;
    QDir dir(carpeta);
    if (!dir.exists())
        return r;
    QStringList nombres = dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // "BAK" + a database's name is what an interrupted run left: gone, not compacted.
    QStringList restos;
    for (const QString &n : nombres) {
        if (!n.startsWith(QStringLiteral("BAK"), Qt::CaseInsensitive))
            continue;
        const QString base = n.mid(3);
        if (std::any_of(nombres.cbegin(), nombres.cend(),
                        [&](const QString &o) { return o.compare(base, Qt::CaseInsensitive) == 0; }))
            restos << n;
    }
    for (const QString &n : restos) {
        nombres.removeAll(n);
        try {
            dao::DBEngine::DeleteDatabaseFile(dir.filePath(n));
        } catch (const dao::Error &e) {
            r.fallos.push_back({dir.filePath(n), descripcion(e, dir.filePath(n))});
        }
    }
    const qint64 total = nombres.size();
    for (qint64 t = 0; t < total; ++t) {
        if (progreso)
            progreso(ProgresoCompactacion(t, total));
        const QString ruta = dir.filePath(nombres.at(t));
        try {
            if (const QString aviso = compactaUno(ruta); !aviso.isEmpty())
                r.reparados << aviso;
            r.compactados << ruta;
        } catch (const dao::Error &e) {
            r.fallos.push_back({ruta, descripcion(e, ruta)});
        }
    }
    return r;
}

} // namespace torvex::tools
