#include "programs/SULVANE/Respaldo.h"

#include "data/companias/FicherosDeHerramientas.h"

#include "platform/archive/Archivo.h"
#include "platform/archive/DestinoEscritura.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/Volumenes.h"
#include "session/inicio/CatalogoFicheros.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <functional>

namespace torvex::sulvane {

namespace {

bool esMDB(const QString &nombre)
{
    return nombre.endsWith(QLatin1String(".MDB"), Qt::CaseInsensitive);
}

// Entries of a folder in the order the file system lists them.
QFileInfoList entradas(const QString &carpeta, QDir::Filters filtros)
{
    QFileInfoList l;
    QDirIterator it(carpeta, filtros);
    while (it.hasNext()) {
        it.next();
        l << it.fileInfo();
    }
    return l;
}

// The name a database goes under in the archive: the one the suite gives
// it, however an earlier installation spelt it on disk, so that a restore
// on another machine takes it. A file the suite does not open under that
// name (a second spelling beside its own) keeps its own.
QString nombreEnCopia(const ArchivoCopia &a)
{
    const QString nombre = a.Nombre.trimmed();
    if (!a.Tipo.isEmpty() || !esMDB(nombre))
        return nombre;
    const bool deEmpresa = a.Codigo != QLatin1String("REGIS");
    const QString suyo =
        session::CatalogoFicheros::NombreDeLaSuite(nombre, deEmpresa, deEmpresa ? a.Codigo : QString());
    if (suyo.isEmpty() || suyo == nombre
        || QFileInfo(dao::DBEngine::resolvePath(a.Carpeta + u'/' + suyo)).fileName() != nombre)
        return nombre;
    return suyo;
}

} // namespace

QString NombreBDEmpresas()
{
    return QStringLiteral("Empresas de Torvex.mdb");
}

QString RutaBDEmpresas(const QString &carpetaDatos)
{
    const QString nombre = NombreBDEmpresas();
    const QString ruta = carpetaDatos.isEmpty() ? CarpetaPropia() + u'/' + nombre : carpetaDatos + nombre;
    const QString real = dao::DBEngine::resolvePath(ruta);
    return QFileInfo(real).isFile() ? real : QString();
}

namespace {

// Each row of a query on a database read-only; nothing, and no failure,
// when the file or the table cannot be read.
void recorre(const QString &ruta, const QString &sql, const QVariantList &parametros,
             const std::function<void(dao::Recordset &)> &fila)
{
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return;
    try {
        dao::DatabaseRef db = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        try {
            auto rs = db->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
            for (; !rs->eof(); rs->MoveNext())
                fila(*rs);
            rs->Close();
        } catch (const dao::Error &) {
        }
        db->Close();
    } catch (const dao::Error &) {
    }
}

} // namespace

QList<EmpresaCopia> LeeEmpresas(const QString &carpetaDatos)
{
    QList<EmpresaCopia> l;
    recorre(RutaBDEmpresas(carpetaDatos), QStringLiteral("SELECT * FROM EMP"), {}, [&l](dao::Recordset &rs) {
        l << EmpresaCopia{rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed()};
    });
    return l;
}

QString LeeNombreEmpresa(const QString &carpetaDatos, const QString &codigo)
{
    QString nombre;
    recorre(RutaBDEmpresas(carpetaDatos), QStringLiteral("SELECT MENOMBRE FROM EMP WHERE MENUMEMPRESA = ?"), {codigo},
            [&nombre](dao::Recordset &rs) {
                if (nombre.isNull())
                    nombre = rs.value(0).toString().trimmed();
            });
    return nombre.isNull() ? QString() : nombre;
}

QStringList NombradosEn(const QString &carpetaDatos, const QString &codigo, const std::function<QString(const QString &)> &base)
{
    const QString datos = QDir::cleanPath(QDir(carpetaDatos.isEmpty() ? CarpetaPropia() : carpetaDatos).absolutePath());
    QStringList nombrados;
    const auto anade = [&](dao::Recordset &rs) {
        // "\" is a separator; a name without a folder lies in the program folder.
        const QString valor = QDir::fromNativeSeparators(rs.value(0).toString().trimmed().replace(u'\\', u'/'));
        if (valor.isEmpty())
            return;
        const QString ruta = QDir::cleanPath(QDir::isAbsolutePath(valor) ? valor : datos + u'/' + valor);
        // Another machine's data folder, as a record restored from it names it.
        const QString relativa = ruta.startsWith(datos + u'/') ? ruta.mid(datos.size() + 1) : ruta;
        bool oculta = false;
        for (const QString &parte : relativa.split(u'/'))
            oculta = oculta || parte.startsWith(u'.');
        if (oculta || esMDB(relativa) || nombrados.contains(relativa))
            return;
        nombrados << relativa;
    };
    const QString empresa = QFileInfo(CarpetaEmpresaDe(datos + u'/', codigo)).fileName() + u'/';
    recorre(base(QStringLiteral("Empresas de Torvex.mdb")), QStringLiteral("SELECT EMPLOGOTI FROM EMP WHERE MENUMEMPRESA = ?"),
            {codigo}, anade);
    recorre(base(empresa + QStringLiteral("ARTICULOS.MDB")), QStringLiteral("SELECT ImagenArticulo FROM ArticulosTabla"), {},
            anade);
    recorre(base(empresa + QStringLiteral("FAMILIAS DE ARTICULOS.MDB")), QStringLiteral("SELECT FAMIIMAGEN FROM FAMI"), {},
            anade);
    recorre(base(empresa + QStringLiteral("FABRICANTES.MDB")), QStringLiteral("SELECT FABIMAGEN FROM FABRICA"), {}, anade);
    return nombrados;
}

QStringList FicherosNombrados(const QString &carpetaDatos, const QString &codigo)
{
    const QString datos = QDir::cleanPath(QDir(carpetaDatos.isEmpty() ? CarpetaPropia() : carpetaDatos).absolutePath());
    QStringList nombrados;
    const auto enDatos = [&](const QString &relativa) {
        return relativa.startsWith(QLatin1String("Empresas de Torvex"), Qt::CaseInsensitive)
                   ? RutaBDEmpresas(carpetaDatos)
                   : dao::DBEngine::resolvePath(datos + u'/' + relativa);
    };
    for (const QString &relativa : NombradosEn(carpetaDatos, codigo, enDatos)) {
        const QFileInfo f(datos + u'/' + relativa);
        if (!QDir::isAbsolutePath(relativa) && !f.isSymLink() && f.isFile())
            nombrados << relativa;
    }
    return nombrados;
}

void AnadeFicherosNombrados(std::vector<ArchivoCopia> &lista, const QString &carpetaDatos, const QString &codigo)
{
    const QString datos = carpetaDatos.isEmpty() ? CarpetaPropia() + u'/' : carpetaDatos;
    for (const QString &relativa : FicherosNombrados(carpetaDatos, codigo)) {
        const QFileInfo f(datos + relativa);
        lista.push_back(ArchivoCopia{codigo, 1, NombreLista(f.fileName()), QDir::cleanPath(f.absolutePath()),
                                     QStringLiteral("FE"), CarpetaFicherosNombrados + u'/' + codigo + u'/' + relativa});
    }
}

QString CarpetaEmpresaDe(const QString &carpetaDatos, const QString &codigo)
{
    return carpetaDatos + QStringLiteral("Empresa") + codigo;
}

QStringList SubcarpetasAsientos(const QString &carpetaEmpresa)
{
    QStringList l;
    // Only plain folders: a hidden, read-only or linked one is left out.
    for (const QFileInfo &f : entradas(carpetaEmpresa + QStringLiteral("/Asientos predefinidos"),
                                       QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isSymLink() || f.isHidden() || !f.isWritable())
            continue;
        l << f.fileName();
    }
    return l;
}

namespace {

// The databases a folder holds, as the backup lists them.
QStringList basesDeLaCarpeta(const QString &carpeta)
{
    QStringList l;
    for (const QFileInfo &f : entradas(carpeta, QDir::Files))
        if (esMDB(f.fileName()) && !f.isSymLink() && !dao::DBEngine::isLockFile(f.absoluteFilePath()))
            l << f.fileName();
    return l;
}

// The folder entry that says a company's folder went whole into the copy:
// every database it held then, so that what it holds later and the copy
// lacks was made after it.
QList<archive::Origen> carpetasEnteras(const std::vector<ArchivoCopia> &lista)
{
    QHash<QString, QSet<QString>> elegidas; // company folder -> its databases chosen
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        if (a.Marca == 1 && a.Tipo.isEmpty() && a.Codigo != QLatin1String("REGIS") && esMDB(a.Nombre.trimmed()))
            elegidas[a.Carpeta].insert(a.Nombre.trimmed());
    }
    QList<archive::Origen> l;
    for (auto it = elegidas.cbegin(); it != elegidas.cend(); ++it) {
        const QStringList hay = basesDeLaCarpeta(it.key());
        if (std::all_of(hay.begin(), hay.end(), [&](const QString &n) { return it->contains(n); }))
            l << archive::Origen{NombreEnArchivo(it.key()) + u'/', QString(), {}, QString()};
    }
    return l;
}

} // namespace

void AnadeFicherosMDB(std::vector<ArchivoCopia> &lista, const QString &carpeta, const QString &codigo)
{
    for (const QString &nombre : basesDeLaCarpeta(carpeta))
        lista.push_back(ArchivoCopia{codigo, 1, NombreLista(nombre), carpeta, QString(), QString()});
}

void AnadeFicherosAsientos(std::vector<ArchivoCopia> &lista, const QString &carpeta, const QString &codigo)
{
    for (const QFileInfo &f : entradas(carpeta, QDir::Files)) {
        if (f.isSymLink())
            continue;
        lista.push_back(ArchivoCopia{codigo, 1, NombreLista(f.fileName()), carpeta, QStringLiteral("AP"), QString()});
    }
}

std::vector<ArchivoCopia> ListaCopia(const QString &carpetaDatos, bool registro, QList<EmpresaCopia> *empresas)
{
    std::vector<ArchivoCopia> lista(1);
    const QList<EmpresaCopia> l = LeeEmpresas(carpetaDatos);
    if (empresas)
        *empresas = l;
    for (const EmpresaCopia &e : l) {
        const QString carpeta = CarpetaEmpresaDe(carpetaDatos, e.codigo);
        for (const QString &sub : SubcarpetasAsientos(carpeta))
            AnadeFicherosAsientos(lista, carpeta + QStringLiteral("/Asientos predefinidos/") + sub, e.codigo);
        AnadeFicherosMDB(lista, carpeta, e.codigo);
        AnadeFicherosNombrados(lista, carpetaDatos, e.codigo);
    }
    if (!l.isEmpty() && registro)
        AnadeFicherosMDB(lista, carpetaDatos.isEmpty() ? QStringLiteral(".") : carpetaDatos.chopped(1),
                         QStringLiteral("REGIS"));
    return lista;
}

QString NombreEnArchivo(const QString &ruta)
{
    QString r = ruta;
    r.replace(u'\\', u'/');
    if (r.startsWith(QLatin1String("//")))
        r = r.mid(2);
    else if (r.size() >= 2 && r.at(1) == u':' && r.at(0).isLetter())
        r = r.mid(2);
    while (r.startsWith(u'/'))
        r = r.mid(1);
    return QDir::cleanPath(r);
}

QString NombrePorDefecto(const QString &prefijo, const QDate &dia)
{
    return CarpetaPropia() + u'/' + prefijo + dia.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".QVK");
}

QString ArchivoPropuesto(const QString &prefijo, const QDate &dia)
{
    const QString nombre = QDir::toNativeSeparators(NombrePorDefecto(prefijo, dia));
    // The folder the options make drive A: is where the user sends backups.
    if (LeeCarpetaDisquete().isEmpty())
        return nombre;
    return QStringLiteral("A:\\") + QFileInfo(NombrePorDefecto(prefijo, dia)).fileName();
}

int NivelDeCompresion(int comp)
{
    switch (comp) {
    case 0: return 0;
    case 1: return 6;
    case 2: return 9;
    default: return 6;
    }
}

ResultadoCopia EjecutaCopia(const std::vector<ArchivoCopia> &lista, const PeticionCopia &p)
{
    ResultadoCopia r;
    QList<archive::Origen> origenes;
    QHash<QString, QString> rutaDe; // entry name -> file on disk
    QSet<QString> nuevos;
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        if (a.Marca != 1)
            continue;
        const QString ruta = a.Carpeta + u'/' + a.Nombre.trimmed();
        // A file a company's records name goes under a name that says whose it is and where it goes.
        const QString nombre = a.Entrada.isEmpty() ? NombreEnArchivo(a.Carpeta + u'/' + nombreEnCopia(a)) : a.Entrada;
        if (nuevos.contains(nombre))
            continue;
        nuevos.insert(nombre);
        rutaDe.insert(nombre, ruta);
        origenes << archive::Origen{nombre, QString(), {}, QString()};
    }
    if (origenes.isEmpty()) {
        r.desenlace = Desenlace::NadaMarcado;
        return r;
    }
    // Nor a company a tool left half done (a currency conversion): its copy
    // would hold two currencies, and a part of it restored could not be told.
    QSet<QString> vistas;
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        if (a.Marca != 1 || a.Codigo == QLatin1String("REGIS") || !a.Tipo.isEmpty() || vistas.contains(a.Carpeta))
            continue;
        vistas.insert(a.Carpeta);
        if (const std::optional<data::HerramientaCortada> h = data::HerramientaCortadaEn(a.Carpeta)) {
            r.detalle = data::RechazoPorHerramientaCortada(*h, a.Codigo) + QStringLiteral(" No se ha copiado nada.");
            return r;
        }
    }
    for (const archive::Origen &o : carpetasEnteras(lista))
        if (!nuevos.contains(o.nombreEnZip)) {
            nuevos.insert(o.nombreEnZip);
            origenes << o;
        }
    // The copies of the live databases and of the sets on disks, where a kill leaves them for the next start.
    archive::CarpetaDeTrabajo trabajo(QStringLiteral("copia"));
    if (!trabajo.Valida()) {
        r.detalle = QStringLiteral("No se puede crear una carpeta temporal.");
        return r;
    }
    const bool disquete = EsDisquete(p.archivo);
    // Never over a database or a device, never where a company keeps its
    // data: checked now and again as the archive goes in.
    const QStringList carpetasDatos{LeeRutaFenlora(), CarpetaPrograma()};
    // Its archives go to the program folder by default: the one kind of its files there.
    const QStringList archivos{QStringLiteral("*.QVK")};
    archive::DestinoEscritura destino(p.archivo, carpetasDatos, archivos);
    if (!disquete && !destino.Abre()) {
        r.detalle = destino.Motivo();
        return r;
    }
    // The volumes by the same rules, each checked again as it goes in.
    if (const QString volumen = RutaEnVolumen(p.archivo, 1); disquete && !volumen.isEmpty())
        if (const QString no = archive::MotivoDestinoProhibido(volumen, carpetasDatos, archivos); !no.isEmpty()) {
            r.detalle = no;
            return r;
        }
    // The archive as it stands, to keep what the new files do not replace.
    QString anterior;
    if (disquete) {
        while (ExisteConjunto(p.archivo)) {
            anterior = trabajo.Ruta(QStringLiteral("anterior.zip"));
            if (UneVolumenes(p.archivo, anterior))
                break;
            anterior.clear();
            if (!p.pideUltimoDisco || !p.pideUltimoDisco()) {
                r.desenlace = Desenlace::Cancelado;
                return r;
            }
        }
    } else {
        anterior = destino.Anterior();
        if (anterior.isEmpty() && !destino.Motivo().isEmpty()) {
            r.detalle = destino.Motivo();
            return r;
        }
    }
    if (!anterior.isEmpty()) {
        QList<archive::EntradaZip> viejas;
        if (archive::Resultado l = archive::Lista(anterior, &viejas); !l) {
            r.detalle = l.error;
            return r;
        }
        QList<archive::Origen> quedan;
        for (const archive::EntradaZip &e : viejas)
            if (!e.carpeta && !nuevos.contains(e.nombre))
                quedan << archive::Origen{e.nombre, QString(), {}, anterior};
        origenes = quedan + origenes;
    }

    // A save some workstation left following up lands before its files are
    // copied: no restore takes a copy that carries a save half done.
    for (const QString &ruta : std::as_const(rutaDe))
        if (esMDB(ruta))
            try {
                dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta, dao::OpenMode::Shared);
                b->Close();
            } catch (const dao::Error &) {
                // Read as it stands: the copy of it says why.
            }
    // Each live database is copied under its read lock just before it is
    // compressed, and its copy goes as soon as the next entry starts.
    QString copiaPrevia;
    QString fallo;
    int n = 0;
    const auto alEmpezar = [&](archive::Origen &o) {
        if (!copiaPrevia.isEmpty())
            QFile::remove(copiaPrevia);
        copiaPrevia.clear();
        if (!o.zipOrigen.isEmpty() || o.nombreEnZip.endsWith(u'/'))
            return true;
        const QString ruta = rutaDe.value(o.nombreEnZip);
        if (p.alFichero)
            p.alFichero(ruta);
        o.rutaLocal = ruta;
        if (!esMDB(ruta))
            return QFileInfo(ruta).isFile() || (fallo = QStringLiteral("No se encuentra %1.").arg(ruta), false);
        const QString copia = trabajo.Ruta(QStringLiteral("bd%1").arg(++n));
        try {
            dao::DBEngine::CopyConsistent(ruta, copia);
            o.rutaLocal = copia;
            copiaPrevia = copia;
        } catch (const dao::Error &e) {
            // A file that is not a database is nobody's live data: taken as it is.
            if (e.number() != dao::err::Damaged) {
                fallo = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(ruta), e.description());
                return false;
            }
        }
        return true;
    };
    const QString escrito = disquete ? trabajo.Ruta(QStringLiteral("nuevo.zip")) : destino.Escrito();
    const archive::Resultado w =
        disquete ? archive::Escribe(escrito, origenes, p.nivel, {}, p.notas, alEmpezar, true)
                 : archive::Escribe(destino.Fichero(), p.archivo, origenes, p.nivel, {}, p.notas, alEmpezar, true);
    if (!copiaPrevia.isEmpty())
        QFile::remove(copiaPrevia);
    if (!w) {
        r.detalle = fallo.isEmpty() ? w.error : fallo;
        return r;
    }
    // Declared good only once every entry reads back with its checksum.
    if (const archive::Resultado c = archive::Comprueba(escrito); !c) {
        r.detalle = c.error;
        return r;
    }
    if (disquete) {
        switch (EscribeVolumenes(escrito, p.archivo, LeeCapacidadDisquete(), p.pideDisco, &r.volumenes)) {
        case Reparto::Cancelado:
            r.desenlace = Desenlace::Cancelado;
            return r;
        case Reparto::Fallo:
            r.detalle = QStringLiteral("No se pueden escribir los discos.");
            return r;
        case Reparto::Hecho:
            break;
        }
        const QString leido = trabajo.Ruta(QStringLiteral("leido.zip"));
        if (!UneVolumenes(p.archivo, leido) || !archive::Comprueba(leido)) {
            r.detalle = QStringLiteral("Los discos escritos no se leen bien.");
            return r;
        }
    } else if (!destino.Coloca()) {
        r.detalle = destino.Motivo();
        return r;
    }
    r.desenlace = Desenlace::Hecho;
    return r;
}

QString EscribeInforme(const std::vector<ArchivoCopia> &lista, const QString &archivo, const QDate &dia)
{
    const QString ruta = CarpetaPropia() + QStringLiteral("/Informe.txt");
    const QString raya(65, u'-');
    QStringList lineas{QStringLiteral("Archivo de Copia de Seguridad de Kestrelon"), raya,
                       QStringLiteral("Ficheros procesados durante la copia:"), QString()};
    for (size_t i = 1; i < lista.size(); ++i)
        if (lista[i].Marca == 1)
            lineas << lista[i].Nombre.trimmed().leftJustified(50, u' ') + lista[i].Carpeta.trimmed();
    lineas << raya << QStringLiteral("Fichero generado:") + archivo
           << QStringLiteral("Fecha de Creación:") + dia.toString(QStringLiteral("dd/MM/yyyy"));
    QSaveFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(ACp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        f.commit();
    }
    return ruta;
}

} // namespace torvex::sulvane
