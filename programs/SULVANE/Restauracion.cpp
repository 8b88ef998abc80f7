#include "programs/SULVANE/Restauracion.h"

#include "platform/archive/Sustitucion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>

#include <algorithm>
#include <limits>

namespace torvex::sulvane {

namespace {

const QString asientos = QStringLiteral("Asientos predefinidos");

bool esNumero(const QString &s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok && !s.trimmed().isEmpty();
}

// A database of the suite, by its name.
bool esBase(const QString &relativa)
{
    return relativa.endsWith(QLatin1String(".MDB"), Qt::CaseInsensitive);
}

// Where a file a company's records name goes below the data folder, from
// its name in the archive; "" for a place no such file may have: a database,
// a hidden file (the suite's own lock and staging files are), above the
// data folder.
QString destinoNombrado(const QString &entrada)
{
    QString r = entrada;
    r.replace(u'\\', u'/');
    const QString relativa = r.section(u'/', 2);
    if (relativa.isEmpty() || !archive::MotivoRechazo(relativa).isEmpty() || esBase(relativa))
        return {};
    for (const QString &parte : relativa.split(u'/'))
        if (parte.isEmpty() || parte.startsWith(u'.'))
            return {};
    return relativa;
}

QString rutaGuardada(const ArchivoCopia &a)
{
    if (!a.Entrada.isEmpty())
        return a.Entrada;
    return NombreEnArchivo(a.Carpeta + u'/' + a.Nombre.trimmed());
}

} // namespace

ArchivoCopia ClasificaEntrada(const QString &ruta)
{
    ArchivoCopia a;
    QString r = ruta;
    r.replace(u'/', u'\\');
    const QString fin = r.right(3).toUpper();
    const qsizetype barra = r.lastIndexOf(u'\\');
    const QString nombrados = QString(CarpetaFicherosNombrados).replace(u'/', u'\\') + u'\\';
    if (r.startsWith(nombrados)) {
        // "Ficheros de las empresas\<code>\<its place below the data folder>"
        const QString codigo = r.mid(nombrados.size(), 5);
        if (!esNumero(codigo) || codigo.size() != 5 || r.mid(nombrados.size() + 5, 1) != QLatin1String("\\")
            || destinoNombrado(r).isEmpty())
            return a;
        a.Tipo = QStringLiteral("FE");
        a.Codigo = codigo;
    } else if (fin == QLatin1String("TGV")) {
        const qsizetype en = r.lastIndexOf(asientos);
        if (en < 6)
            return a;
        a.Tipo = QStringLiteral("AP");
        a.Codigo = r.mid(en - 6, 5);
    } else if (fin == QLatin1String("MDB")) {
        const QString cinco = barra >= 5 ? r.mid(barra - 5, 5) : QString();
        if (esNumero(cinco) && cinco.size() == 5) {
            a.Tipo = QStringLiteral("FI");
            a.Codigo = cinco;
        } else {
            a.Tipo = QStringLiteral("RE");
            a.Codigo = QStringLiteral("REGIS");
        }
    } else {
        return a;
    }
    a.Entrada = ruta;
    // Shown and compared with "/" between folders, as the system writes them.
    a.Carpeta = barra < 0 ? QString() : r.left(barra).replace(u'\\', u'/');
    a.Nombre = NombreLista(r.mid(barra + 1));
    return a;
}

QString DestinoRelativo(const ArchivoCopia &a, const QString &carpetaDatos)
{
    if (a.Tipo.isEmpty())
        return {};
    if (a.Tipo == QLatin1String("FE"))
        return destinoNombrado(a.Entrada);
    const QString guardada = rutaGuardada(a);
    const QString base = NombreEnArchivo(carpetaDatos) + u'/';
    if (base.size() > 1 && guardada.startsWith(base, Qt::CaseInsensitive))
        return guardada.mid(base.size());
    if (a.Tipo == QLatin1String("RE"))
        return a.Nombre.trimmed();
    const QString empresa = QStringLiteral("Empresa") + a.Codigo;
    const qsizetype en = guardada.lastIndexOf(empresa + u'/', -1, Qt::CaseInsensitive);
    if (en >= 0 && (en == 0 || guardada.at(en - 1) == u'/'))
        return guardada.mid(en);
    return a.Tipo == QLatin1String("FI") ? empresa + u'/' + a.Nombre.trimmed() : QString();
}

QString NombreCorto(const QString &ruta)
{
    if (ruta.size() <= 35)
        return ruta;
    const qsizetype barra = std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'));
    return QStringLiteral("..") + ruta.mid(barra);
}

ResultadoRestauracion EjecutaRestauracion(const std::vector<ArchivoCopia> &lista, const PeticionRestauracion &p)
{
    ResultadoRestauracion r;
    QHash<QString, QString> destinoDe; // entry name -> relative target
    QHash<QString, QString> codigoDe;  // relative target -> company code
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        if (a.Marca != 1 || a.Tipo.isEmpty())
            continue;
        QString destino = DestinoRelativo(a, p.carpetaDatos);
        if (destino.isEmpty())
            continue;
        // Names match without regard to case: an existing file is replaced
        // under its own spelling, never doubled.
        if (!p.carpetaDatos.isEmpty()) {
            const QString real = dao::DBEngine::resolvePath(p.carpetaDatos + destino);
            if (QFileInfo(real).isFile())
                destino = QDir(p.carpetaDatos).relativeFilePath(real);
        }
        // A file two companies name comes in once.
        if (a.Tipo == QLatin1String("FE") && codigoDe.contains(destino))
            continue;
        destinoDe.insert(rutaGuardada(a), destino);
        codigoDe.insert(destino, a.Codigo);
    }
    if (destinoDe.isEmpty()) {
        r.desenlace = Desenlace::NadaMarcado;
        return r;
    }
    if (p.carpetaDatos.isEmpty()) {
        r.detalle = QStringLiteral("No está configurada la carpeta de datos.");
        return r;
    }
    // A database some workstation has open is never replaced under it.
    QStringList enUso;
    QStringList existentes;
    for (auto it = codigoDe.cbegin(); it != codigoDe.cend(); ++it) {
        const QString ruta = dao::DBEngine::resolvePath(p.carpetaDatos + it.key());
        if (!it.key().endsWith(QLatin1String(".MDB"), Qt::CaseInsensitive) || !QFileInfo(ruta).isFile())
            continue;
        existentes << ruta;
        if (dao::DBEngine::isDatabaseInUse(ruta) && !enUso.contains(it.value()))
            enUso << it.value();
    }
    const auto rechazo = [&](const QStringList &codigos) {
        QStringList quien;
        for (const QString &c : codigos) {
            if (c == QLatin1String("REGIS")) {
                quien << QStringLiteral("los ficheros comunes están abiertos en otro puesto");
            } else {
                const QString nombre = LeeNombreEmpresa(p.carpetaDatos, c);
                quien << QStringLiteral("la empresa ") + c + (nombre.isEmpty() ? QString() : u' ' + nombre)
                             + QStringLiteral(" está abierta en otro puesto");
            }
        }
        r.detalle = QStringLiteral("No se puede restaurar: %1. Ciérrela en todos los puestos y vuelva a intentarlo.")
                        .arg(quien.join(QStringLiteral("; ")));
        return r;
    };
    if (!enUso.isEmpty())
        return rechazo(enUso);
    // Checked whole before anything is held or staged: a damaged entry anywhere is a
    // sign the copy cannot be trusted. What the entries say they take is held
    // to the room the data folder has, keeping the margin the other
    // workstations save in, whatever the archive's own list says: anybody
    // can write that list. What comes out is checked before it goes in.
    const qint64 libre = QStorageInfo(p.carpetaDatos).bytesAvailable();
    const qint64 cabe = libre < 0 ? std::numeric_limits<qint64>::max() : std::max<qint64>(libre - archive::MargenLibre, 0);
    if (const archive::Resultado x = archive::Comprueba(p.archivo, cabe); !x) {
        r.detalle = x.error + QStringLiteral(" No se ha restaurado nada.");
        return r;
    }
    dao::HeldFiles retenidos;
    try {
        retenidos = dao::DBEngine::HoldExclusively(existentes);
    } catch (const dao::Error &) {
        // Opened between the look and the hold: ask the locks again who it is.
        QStringList codigos;
        for (auto it = codigoDe.cbegin(); it != codigoDe.cend(); ++it)
            if (dao::DBEngine::isDatabaseInUse(p.carpetaDatos + it.key()) && !codigos.contains(it.value()))
                codigos << it.value();
        return rechazo(codigos.isEmpty() ? QStringList{QStringLiteral("REGIS")} : codigos);
    }
    // The new files are staged whole and only then swapped in as one step.
    archive::Sustitucion sustitucion(p.carpetaDatos);
    if (const archive::Resultado x = sustitucion.Empieza(); !x) {
        r.detalle = x.error + QStringLiteral(" No se ha restaurado nada.");
        return r;
    }
    archive::Extraccion como;
    como.elige = [&destinoDe](const archive::EntradaZip &e) { return destinoDe.contains(e.nombre); };
    como.destinoDe = [&destinoDe](const archive::EntradaZip &e) { return destinoDe.value(e.nombre); };
    como.siExiste = p.siExiste;
    como.existentesEn = p.carpetaDatos;
    if (p.alFichero)
        como.alEmpezar = [&p](const archive::EntradaZip &e) { p.alFichero(e.nombre); };
    como.cotaPorEspacio = true;
    como.motivoInicio = [&destinoDe](const archive::EntradaZip &e, const QByteArray &inicio) {
        if (esBase(destinoDe.value(e.nombre)) && !inicio.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            return QStringLiteral("La entrada %1 del archivo no es una base de datos.").arg(e.nombre);
        return QString();
    };
    bool cancelado = false;
    como.cancelado = &cancelado;
    QStringList preparados;
    como.escritos = &preparados;
    archive::Resultado x = archive::Extrae(p.archivo, sustitucion.Preparacion(), como);
    QStringList relativas;
    for (const QString &ruta : preparados)
        relativas << QDir(sustitucion.Preparacion()).relativeFilePath(ruta);
    // Every database opens and reads whole before anything is swapped in.
    for (qsizetype i = 0; x && i < relativas.size(); ++i) {
        if (!esBase(relativas[i]))
            continue;
        try {
            dao::DBEngine::CheckDatabase(preparados[i]);
        } catch (const dao::Error &) {
            x = archive::Resultado::Falla(
                QStringLiteral("La entrada %1 del archivo no es una base de datos sana: no pasa la comprobación de "
                               "integridad.")
                    .arg(destinoDe.key(relativas[i])));
        }
    }
    if (x)
        x = sustitucion.Confirma(relativas);
    if (!x) {
        sustitucion.Descarta();
        retenidos.release();
        if (cancelado)
            r.desenlace = Desenlace::Cancelado;
        else
            r.detalle = x.error + QStringLiteral(" No se ha restaurado nada.");
        return r;
    }
    QStringList hechos, pendientes;
    x = sustitucion.Aplica(&hechos, &pendientes);
    retenidos.release();
    for (const QString &h : hechos)
        r.escritos << QDir(p.carpetaDatos).filePath(h);
    if (x) {
        r.desenlace = Desenlace::Hecho;
        return r;
    }
    const auto nombres = [](const QStringList &l) {
        QStringList n;
        for (const QString &s : l)
            n << QDir::toNativeSeparators(s);
        return n.join(QStringLiteral(", "));
    };
    r.detalle = x.error + QStringLiteral(" Restaurados: %1. Sin restaurar: %2. La restauración se terminará la próxima vez que se abra el programa de copia de seguridad.")
                              .arg(hechos.isEmpty() ? QStringLiteral("ninguno") : nombres(hechos), nombres(pendientes));
    return r;
}

} // namespace torvex::sulvane
