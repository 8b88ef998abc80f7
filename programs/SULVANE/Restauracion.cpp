#include "programs/SULVANE/Restauracion.h"

#include "data/companias/FicherosDeHerramientas.h"

#include "data/ModuloFichero.h"
#include "platform/archive/Sustitucion.h"
#include "platform/core/PathParts.h"
#include "platform/dao/CatalogueFaults.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Presence.h"
#include "platform/dao/Workspace.h"
#include "session/inicio/CatalogoFicheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <limits>

#include <sys/stat.h>

namespace torvex::sulvane {

namespace {

const QString asientos = QStringLiteral("Asientos predefinidos");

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
        // The code as the archive gives it; one that is not a company's refuses the restore.
        const QString codigo = r.mid(nombrados.size(), 5);
        if (r.mid(nombrados.size() + 5, 1) != QLatin1String("\\") || destinoNombrado(r).isEmpty())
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
        // A company's code is five digits: no sign, blank, point or exponent.
        const QString cinco = barra >= 5 ? r.mid(barra - 5, 5) : QString();
        if (EsCodigoEmpresaValido(cinco)) {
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
    // "\" between folders, as the Windows suite wrote them, is a separator too.
    const QString guardada = QString(rutaGuardada(a)).replace(u'\\', u'/');
    const QString base = NombreEnArchivo(carpetaDatos) + u'/';
    if (base.size() > 1 && guardada.startsWith(base, Qt::CaseInsensitive))
        return guardada.mid(base.size());
    if (a.Tipo == QLatin1String("RE"))
        return a.Nombre.trimmed();
    // Another data folder's: below the folder its company had there, named
    // as the suite names it, or nowhere.
    const QString empresa = QStringLiteral("Empresa") + a.Codigo;
    const qsizetype en = guardada.lastIndexOf(empresa + u'/', -1, Qt::CaseInsensitive);
    if (en >= 0 && (en == 0 || guardada.at(en - 1) == u'/'))
        return guardada.mid(en);
    return {};
}

QString NombreCorto(const QString &ruta)
{
    if (ruta.size() <= 35)
        return ruta;
    const qsizetype barra = std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'));
    return QStringLiteral("..") + ruta.mid(barra);
}

namespace {

enum class Clase { Base, Asiento, Imagen };

// Where one ticked element goes and what it must be.
struct Destino {
    QString entrada;  // its name in the archive
    QString relativa; // below the data folder
    QString codigo;   // its company; empty for the program folder's own files
    Clase clase = Clase::Base;
    const session::FicheroConocido *conocido = nullptr;
};

const QString extensionesImagen[] = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("tif"),
                                     QStringLiteral("tiff"), QStringLiteral("ico")};

bool esImagen(const QString &nombre)
{
    const QString ext = QFileInfo(nombre).suffix().toLower();
    return std::find(std::begin(extensionesImagen), std::end(extensionesImagen), ext) != std::end(extensionesImagen);
}

QString empresaDe(const QString &relativa)
{
    static const QRegularExpression carpeta(QStringLiteral("^Empresa(\\d{5})/"));
    const QRegularExpressionMatch m = carpeta.match(relativa);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The entry's own file name, as the archive holds it (blanks included).
QString nombreGuardado(const ArchivoCopia &a)
{
    QString r = rutaGuardada(a);
    r.replace(u'\\', u'/');
    return r.section(u'/', -1);
}

// Where an element goes and what it must be there, or why it goes nowhere.
QString destinoDe(const ArchivoCopia &a, const QString &carpetaDatos, Destino *d)
{
    const QString entrada = rutaGuardada(a);
    const QString ninguno = QStringLiteral("La entrada %1 del archivo no es ningún fichero de una empresa ni de la "
                                           "carpeta del programa: no se restaura.")
                                .arg(entrada);
    d->entrada = entrada;
    if ((a.Tipo == QLatin1String("AP") || a.Tipo == QLatin1String("FE")) && !EsCodigoEmpresaValido(a.Codigo))
        return QStringLiteral("La entrada %1 del archivo es de la empresa «%2», y el código de una empresa son cinco "
                              "cifras: no se restaura.")
            .arg(entrada, a.Codigo);
    if (a.Tipo == QLatin1String("RE")) {
        // A folder named like a company's whose code is not five digits.
        static const QRegularExpression casiEmpresa(QStringLiteral("(^|/)(Empresa.{5})$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch m = casiEmpresa.match(a.Carpeta); m.hasMatch())
            return QStringLiteral("La entrada %1 del archivo está en la carpeta «%2», que no es la de ninguna empresa: "
                                  "el código de una empresa son cinco cifras. No se restaura.")
                .arg(entrada, m.captured(2));
    }
    QString relativa = DestinoRelativo(a, carpetaDatos);
    if (relativa.isEmpty())
        return ninguno;
    const QStringList partes = relativa.split(u'/');
    for (qsizetype i = 0; i < partes.size(); ++i)
        if (partes[i].trimmed().isEmpty() || partes[i].startsWith(u'.')
            || (i + 1 < partes.size() && partes[i] != partes[i].trimmed()))
            return ninguno;
    const QString nombre = nombreGuardado(a);
    if (a.Tipo != QLatin1String("FI") && a.Tipo != QLatin1String("RE") && nombre != nombre.trimmed())
        return ninguno;
    if (a.Tipo == QLatin1String("FE")) {
        // A picture its records name, never in another company's folder.
        const QString empresa = empresaDe(relativa);
        if (!esImagen(nombre) || (!empresa.isEmpty() && empresa != a.Codigo))
            return QStringLiteral("La entrada %1 del archivo, en la parte de la empresa %2, no es una imagen de la "
                                  "empresa: no se restaura.")
                .arg(entrada, a.Codigo);
        d->clase = Clase::Imagen;
        d->codigo = a.Codigo;
    } else if (a.Tipo == QLatin1String("AP")) {
        if (partes.size() != 4 || partes[0] != QStringLiteral("Empresa") + a.Codigo
            || partes[1] != QLatin1String("Asientos predefinidos")
            || !partes[3].endsWith(QLatin1String(".TGV"), Qt::CaseInsensitive))
            return ninguno;
        d->clase = Clase::Asiento;
        d->codigo = a.Codigo;
    } else {
        // A database: of the program folder, directly in it, or of the
        // company whose part of the archive holds it, in its folder.
        const bool deEmpresa = partes.size() == 2;
        if (partes.size() > 2 || (deEmpresa && (a.Tipo != QLatin1String("FI") || partes[0] != QStringLiteral("Empresa") + a.Codigo)))
            return ninguno;
        const QString codigo = deEmpresa ? a.Codigo : QString();
        d->conocido = session::CatalogoFicheros::Busca(nombre, deEmpresa, codigo);
        // An older file spelt otherwise, replaced under its own name.
        const QString real = QFileInfo(dao::DBEngine::resolvePath(carpetaDatos + relativa)).fileName();
        if (!d->conocido && real == nombre && QFileInfo(carpetaDatos + relativa).exists())
            d->conocido = session::CatalogoFicheros::Parecido(nombre, deEmpresa, codigo);
        // An earlier installation's name, all in capitals, as a backup of a
        // company it was imported from holds it: restored under the suite's.
        QString suyo;
        if (!d->conocido && nombre == nombre.toUpper())
            suyo = session::CatalogoFicheros::NombreDeLaSuite(nombre, deEmpresa, codigo);
        if (!suyo.isEmpty())
            d->conocido = session::CatalogoFicheros::Busca(suyo, deEmpresa, codigo);
        if (!d->conocido) {
            if (const session::FicheroConocido *f = session::CatalogoFicheros::Parecido(nombre, deEmpresa, codigo))
                return QStringLiteral("La entrada %1 del archivo no se restaura: su nombre, «%2», difiere sólo en "
                                      "mayúsculas o espacios del de un fichero %3 («%4»).")
                    .arg(entrada, nombre, deEmpresa ? QStringLiteral("de la empresa") : QStringLiteral("de la carpeta del programa"),
                         f->plantilla);
            return deEmpresa ? QStringLiteral("La entrada %1 del archivo no es ninguna base de datos de una empresa: no se "
                                              "restaura.")
                                   .arg(entrada)
                             : ninguno;
        }
        d->clase = Clase::Base;
        d->codigo = codigo;
        const QString como = suyo.isEmpty() ? nombre : suyo;
        relativa = deEmpresa ? partes[0] + u'/' + como : como;
    }
    // Names match without regard to case: an existing file is replaced
    // under its own spelling, never doubled.
    if (!carpetaDatos.isEmpty()) {
        const QString real = dao::DBEngine::resolvePath(carpetaDatos + relativa);
        const QFileInfo f(real);
        if (f.exists() || f.isSymLink()) {
            if (!f.isFile() || f.isSymLink())
                return QStringLiteral("La entrada %1 del archivo iría a %2, donde hay %3 y no un fichero: no se restaura.")
                    .arg(entrada, QDir::toNativeSeparators(real),
                         f.isSymLink() ? QStringLiteral("un enlace") : f.isDir() ? QStringLiteral("una carpeta")
                                                                                 : QStringLiteral("otra cosa"));
            relativa = QDir(carpetaDatos).relativeFilePath(real);
        }
    }
    d->relativa = relativa;
    return {};
}

// The databases of a company folder that are there now.
QStringList basesDeEmpresa(const QString &carpetaDatos, const QString &codigo)
{
    QStringList l;
    const QDir carpeta(CarpetaEmpresaDe(carpetaDatos, codigo));
    for (const QFileInfo &f : carpeta.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!esBase(f.fileName()) || f.isSymLink() || dao::DBEngine::isLockFile(f.absoluteFilePath()))
            continue;
        l << f.absoluteFilePath();
    }
    return l;
}

QString enumera(const QStringList &l)
{
    return l.size() < 2 ? l.join(QString()) : l.mid(0, l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + l.last();
}

// Who has a company (or, with no code, the program folder's shared files)
// open: each program of this computer by its name, each of another
// workstation with the workstation's; with `fichero`, the file found open
// is named too. "otro programa o puesto" only when nobody can be told (one
// that let go a moment ago, say).
QString textoAbierta(const QString &carpetaDatos, const QString &codigo, const QString &fichero = {})
{
    const QString carpeta = codigo.isEmpty() ? QDir::cleanPath(carpetaDatos) : CarpetaEmpresaDe(carpetaDatos, codigo);
    QStringList aqui;
    QMap<QString, QStringList> fuera;
    for (const dao::Holder &h : dao::Presence::holders(carpeta)) {
        QStringList &l = h.thisComputer ? aqui : fuera[h.computer.isEmpty() ? QStringLiteral("desconocido") : h.computer];
        const QString programa = h.program.isEmpty() ? QStringLiteral("un programa de TorVex") : h.program;
        if (!l.contains(programa))
            l << programa;
    }
    aqui.sort(Qt::CaseInsensitive);
    for (QStringList &l : fuera)
        l.sort(Qt::CaseInsensitive);
    QStringList donde;
    if (!aqui.isEmpty())
        donde << enumera(aqui) + QStringLiteral(" de este equipo");
    for (auto it = fuera.cbegin(); it != fuera.cend(); ++it)
        donde << enumera(it.value()) + QStringLiteral(" del puesto «%1»").arg(it.key());
    const QString en = donde.isEmpty() ? QStringLiteral("otro programa o puesto") : enumera(donde);
    if (codigo.isEmpty())
        return (fichero.isEmpty() ? QStringLiteral("los ficheros comunes están abiertos en ")
                                  : QStringLiteral("el fichero común %1 está abierto en ").arg(fichero))
               + en;
    const QString nombre = LeeNombreEmpresa(carpetaDatos, codigo);
    return QStringLiteral("la empresa ") + codigo + (nombre.isEmpty() ? QString() : u' ' + nombre)
           + QStringLiteral(" está abierta en ") + en
           + (fichero.isEmpty() ? QString() : QStringLiteral(" (su fichero %1)").arg(fichero));
}

// Why a staged database is not the file it is restored as; empty when it is.
QString porQueNoEsLaBase(const Destino &d, const QString &staged, QString *empresa)
{
    const QString nombre = QFileInfo(d.relativa).fileName();
    try {
        dao::DBEngine::CheckDatabase(staged);
    } catch (const dao::Error &) {
        return QStringLiteral("La entrada %1 del archivo no es una base de datos sana: no pasa la comprobación de "
                              "integridad.")
            .arg(d.entrada);
    }
    QStringList ajeno, faltas;
    try {
        dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(staged, dao::OpenMode::ReadOnly);
        faltas = dao::CatalogueFaults(*b);
        ajeno = data::AjenoAlEsquema(*b, d.conocido->esquema, d.conocido->rehace, d.conocido->retirados);
        *empresa = data::EmpresaDeFichero(*b);
        b->Close();
    } catch (const dao::Error &) {
        return QStringLiteral("La entrada %1 del archivo no es una base de datos de TorVex.").arg(d.entrada);
    }
    // Its catalogue first: what it says of its tables is what the rest is read by.
    if (!faltas.isEmpty())
        return QStringLiteral("La entrada %1 del archivo no es una base de datos sana: %2.")
            .arg(d.entrada, faltas.join(QStringLiteral("; ")));
    if (!ajeno.isEmpty())
        return QStringLiteral("La entrada %1 del archivo no es el fichero %2 de %3: %4.")
            .arg(d.entrada, nombre,
                 d.codigo.isEmpty() ? QStringLiteral("la carpeta del programa") : QStringLiteral("una empresa"),
                 ajeno.join(QStringLiteral("; ")));
    return {};
}

// A file of an earlier layout of ours goes in as today's: what the company's
// upgrade would widen is widened in it before it is swapped in.
QString alDisenoDeHoy(const Destino &d, const QString &staged)
{
    try {
        dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(staged, dao::OpenMode::Exclusive);
        data::EnsanchaCampos(b, d.conocido->esquema);
        b->Close();
    } catch (const dao::Error &e) {
        return QStringLiteral("La entrada %1 del archivo no se ha podido poner al diseño de hoy: %2.")
            .arg(d.entrada, e.description());
    }
    return {};
}

// The modes the data folder's own files and folders have, which what a
// restore writes takes whatever the umask: those of its companies database
// and of its companies' folders (the most of them), else of the data folder
// itself; what the umask gives where it holds neither.
struct Modos {
    mode_t fichero = 0;
    mode_t carpeta = 0;
};

Modos modosDeLaCarpeta(const QString &carpetaDatos)
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    Modos m{mode_t(0666 & ~mascara), mode_t(0777 & ~mascara)};
    struct stat st {};
    const auto modoDe = [&st](const QString &ruta) {
        return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
    };
    if (modoDe(RutaBDEmpresas(carpetaDatos)) && S_ISREG(st.st_mode))
        m.fichero = st.st_mode & 0777;
    QMap<mode_t, int> vistas;
    static const QRegularExpression empresa(QStringLiteral("^Empresa\\d{5}$"));
    for (const QString &n : QDir(carpetaDatos).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (empresa.match(n).hasMatch() && modoDe(QDir(carpetaDatos).filePath(n)) && S_ISDIR(st.st_mode))
            ++vistas[st.st_mode & 07777];
    if (!vistas.isEmpty())
        m.carpeta = std::max_element(vistas.begin(), vistas.end()).key();
    else if (modoDe(carpetaDatos) && S_ISDIR(st.st_mode))
        m.carpeta = st.st_mode & 07777;
    return m;
}

// The folders below the data folder that the files at `relativas` would
// need and that are not there now, the outer ones first.
QStringList carpetasQueFaltan(const QString &carpetaDatos, const QStringList &relativas)
{
    QStringList faltan;
    for (const QString &r : relativas) {
        const QStringList partes = r.split(u'/');
        QString camino;
        for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
            camino += (camino.isEmpty() ? QString() : QStringLiteral("/")) + partes[i];
            if (!faltan.contains(camino) && !QFileInfo::exists(QDir(carpetaDatos).filePath(camino)))
                faltan << camino;
        }
    }
    return faltan;
}

// A document a file holds: its table, series and number, and its date.
struct Documento {
    QString tabla, serie, fecha;
    double numero = 0;
};

// The documents of a database: the rows of each table that has a number,
// a date and a series field of one prefix ("FACTURANumero", "FACTURAFecha",
// "FACTURACanal"). Nothing when it cannot be read.
QList<Documento> documentosDe(const QString &ruta)
{
    QList<Documento> l;
    try {
        dao::Workspace espacio(1);
        dao::DatabaseRef b = espacio.OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        for (const auto &td : b->TableDefs()) {
            QString numero;
            for (const auto &f : td->Fields())
                if (f->name().endsWith(QLatin1String("Numero")) && numero.isEmpty())
                    numero = f->name();
            const QString prefijo = numero.chopped(6);
            if (prefijo.isEmpty() || !td->Fields().contains(prefijo + QStringLiteral("Fecha"))
                || !td->Fields().contains(prefijo + QStringLiteral("Canal")))
                continue;
            dao::RecordsetRef rs = b->OpenRecordset(
                QStringLiteral("SELECT %1Canal, %1Numero, %1Fecha FROM %2").arg(prefijo, td->name()), dao::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->MoveNext())
                l << Documento{td->name(), rs->value(0).toString(), rs->value(2).toString(), rs->value(1).toDouble()};
            rs->Close();
        }
        b->Close();
    } catch (const dao::Error &) {
    }
    return l;
}

QString claseDe(const QString &tabla)
{
    static const QHash<QString, QString> nombres{
        {QStringLiteral("facturatabla"), QStringLiteral("la factura")},
        {QStringLiteral("albaranestabla"), QStringLiteral("el albarán")},
        {QStringLiteral("pedidostabla"), QStringLiteral("el pedido")},
        {QStringLiteral("presupuestostabla"), QStringLiteral("el presupuesto")},
        {QStringLiteral("comprasfacturatabla"), QStringLiteral("la factura de compra")},
        {QStringLiteral("comprasalbarantabla"), QStringLiteral("el albarán de compra")},
        {QStringLiteral("compraspedidostabla"), QStringLiteral("el pedido de compra")}};
    return nombres.value(tabla.toLower(), QStringLiteral("el documento de %1").arg(tabla));
}

// What of `ahora` the copy does not hold, by kind of document: the latest of
// each kind said with its number, series and date, and how many more.
QStringList loQueFalta(const QList<Documento> &ahora, const QList<Documento> &copia)
{
    QSet<QString> enCopia;
    const auto clave = [](const Documento &d) { return d.tabla.toLower() + u'|' + d.serie + u'|' + QString::number(d.numero, 'f', 0); };
    for (const Documento &d : copia)
        enCopia.insert(clave(d));
    QMap<QString, QList<Documento>> faltan;
    for (const Documento &d : ahora)
        if (!enCopia.contains(clave(d)))
            faltan[d.tabla].push_back(d);
    QStringList out;
    for (auto it = faltan.begin(); it != faltan.end(); ++it) {
        const auto ultimo = std::max_element(it->begin(), it->end(), [](const Documento &a, const Documento &b) {
            return a.numero < b.numero;
        });
        QString t = QStringLiteral("%1 %2 de la serie %3, del %4")
                        .arg(claseDe(it.key()), QString::number(ultimo->numero, 'f', 0), ultimo->serie, ultimo->fecha);
        if (it->size() > 1)
            t += QStringLiteral(" (y %1 más de esa clase)").arg(it->size() - 1);
        out << t;
    }
    return out;
}

// The folder the archive keeps a listed element's company in (or, for the
// shared databases, the program folder), as it names it.
QString carpetaDeSuEmpresa(const ArchivoCopia &a)
{
    const qsizetype en = a.Tipo == QLatin1String("AP") ? a.Carpeta.lastIndexOf(u'/' + asientos) : -1;
    return en < 0 ? a.Carpeta : a.Carpeta.left(en);
}

// A company the archive keeps in two folders, one of them ticked: which
// of them is its own cannot be told, so neither is restored.
QString dosCarpetas(const std::vector<ArchivoCopia> &lista)
{
    const auto cuenta = [](const ArchivoCopia &a) {
        return a.Tipo == QLatin1String("FI") || a.Tipo == QLatin1String("AP") || a.Tipo == QLatin1String("RE");
    };
    QSet<QString> marcadas;
    for (size_t i = 1; i < lista.size(); ++i)
        if (lista[i].Marca == 1 && cuenta(lista[i]))
            marcadas.insert(lista[i].Codigo);
    QHash<QString, const ArchivoCopia *> primera;
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        if (!cuenta(a) || !marcadas.contains(a.Codigo))
            continue;
        const QString carpeta = carpetaDeSuEmpresa(a);
        const ArchivoCopia *&p = primera[a.Codigo];
        if (!p) {
            p = &a;
            continue;
        }
        if (carpetaDeSuEmpresa(*p).compare(carpeta, Qt::CaseInsensitive) != 0)
            return QStringLiteral("La entrada %1 del archivo está en la carpeta «%2», y la entrada %3, %4, en la "
                                  "carpeta «%5»: no se restaura.")
                .arg(rutaGuardada(a), carpeta, rutaGuardada(*p),
                     a.Tipo == QLatin1String("RE") ? QStringLiteral("también de la carpeta del programa")
                                                   : QStringLiteral("de la misma empresa"),
                     carpetaDeSuEmpresa(*p));
    }
    return {};
}

} // namespace

ResultadoRestauracion EjecutaRestauracion(const std::vector<ArchivoCopia> &lista, const PeticionRestauracion &p)
{
    ResultadoRestauracion r;
    const auto rechaza = [&r](const QString &porque) {
        r.desenlace = Desenlace::Fallo;
        r.detalle = porque + QStringLiteral(" No se ha restaurado nada.");
        return r;
    };
    // Every ticked element and where it goes, checked before anything is held or written.
    std::vector<Destino> destinos;
    QHash<QString, qsizetype> porEntrada; // entry name -> destination
    QSet<QString> relativasVistas;
    bool marcado = false;
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        if (a.Marca != 1 || a.Tipo.isEmpty())
            continue;
        marcado = true;
        Destino d;
        if (const QString no = destinoDe(a, p.carpetaDatos, &d); !no.isEmpty())
            return rechaza(no);
        // A file two companies name comes in once.
        if (d.clase == Clase::Imagen && relativasVistas.contains(d.relativa.toLower()))
            continue;
        relativasVistas.insert(d.relativa.toLower());
        porEntrada.insert(d.entrada, qsizetype(destinos.size()));
        destinos.push_back(d);
    }
    if (!marcado) {
        r.desenlace = Desenlace::NadaMarcado;
        return r;
    }
    if (const QString no = dosCarpetas(lista); !no.isEmpty())
        return rechaza(no);
    if (p.carpetaDatos.isEmpty()) {
        r.detalle = QStringLiteral("No está configurada la carpeta de datos.");
        return r;
    }
    // A company some workstation has open is never restored under it: every
    // database of its folder is held, as are the shared files replaced.
    QStringList empresas;
    bool comunes = false;
    QStringList retener;
    for (const Destino &d : destinos) {
        const QString codigo = d.codigo.isEmpty() ? empresaDe(d.relativa) : d.codigo;
        if (!codigo.isEmpty() && !empresas.contains(codigo))
            empresas << codigo;
        if (d.codigo.isEmpty() && d.clase == Clase::Base) {
            comunes = true;
            const QString ruta = p.carpetaDatos + d.relativa;
            if (QFileInfo(ruta).isFile())
                retener << ruta;
        }
    }
    QStringList comunesRetenidas = retener;
    for (const QString &c : empresas)
        retener << basesDeEmpresa(p.carpetaDatos, c);
    const auto enUso = [&] {
        QStringList quien;
        for (const QString &c : empresas) {
            const QStringList rutas = basesDeEmpresa(p.carpetaDatos, c);
            if (std::any_of(rutas.begin(), rutas.end(), [](const QString &f) { return dao::DBEngine::isDatabaseInUse(f); }))
                quien << textoAbierta(p.carpetaDatos, c);
        }
        if (comunes && std::any_of(comunesRetenidas.begin(), comunesRetenidas.end(),
                                   [](const QString &f) { return dao::DBEngine::isDatabaseInUse(f); }))
            quien << textoAbierta(p.carpetaDatos, QString());
        return quien;
    };
    const auto rechazoEnUso = [&](const QStringList &quien) {
        r.detalle = QStringLiteral("No se puede restaurar: %1. Ciérrela en todos los puestos y vuelva a intentarlo.")
                        .arg(quien.join(QStringLiteral("; ")));
        return r;
    };
    if (const QStringList quien = enUso(); !quien.isEmpty())
        return rechazoEnUso(quien);
    // Read before the files are held, which keeps this process out of them too.
    QHash<QString, QString> nombreDe;
    for (const EmpresaCopia &e : LeeEmpresas(p.carpetaDatos))
        nombreDe.insert(e.codigo, e.nombre);
    const auto restaurada = [&destinos](const QString &relativa) {
        return std::any_of(destinos.begin(), destinos.end(), [&relativa](const Destino &d) {
            return d.clase == Clase::Base && d.relativa.compare(relativa, Qt::CaseInsensitive) == 0;
        });
    };
    // A company restored whole goes back to what the copy held: a database of
    // the suite's that its folder has now and the copy lacks was made after
    // the copy (the production orders' file, made when production first
    // opens the company, say), and goes with the restore; left, it would
    // keep documents whose stock the copy takes back.
    // Whole: the copy says it took the folder whole, and every database of
    // it the archive holds is ticked.
    // The mark is believed only beside what a backup of the whole folder
    // holds: every database a company has had since its creation, as the
    // backup writes them, there (anybody can write a folder's entry).
    QSet<QString> enteras;
    QHash<QString, QSet<QString>> enLaCarpeta; // folder -> its files' names, small letters
    QList<archive::EntradaZip> entradasZip;
    archive::Lista(p.archivo, &entradasZip);
    for (const archive::EntradaZip &e : std::as_const(entradasZip)) {
        const QString nombre = QString(e.nombre).replace(u'\\', u'/');
        if (e.carpeta)
            enteras.insert(nombre.chopped(1));
        else if (const qsizetype corte = nombre.lastIndexOf(u'/'); corte > 0)
            enLaCarpeta[nombre.left(corte)].insert(nombre.mid(corte + 1).toLower());
    }
    const auto entera = [&](const QString &carpeta, const QString &codigo) {
        if (!enteras.contains(carpeta))
            return false;
        const QSet<QString> &hay = enLaCarpeta[carpeta];
        const QStringList siempre = session::CatalogoFicheros::DeCadaEmpresa(codigo);
        return std::all_of(siempre.begin(), siempre.end(), [&hay](const QString &n) { return hay.contains(n.toLower()); });
    };
    QList<QPair<QString, QString>> sobran; // relative target, its company
    QSet<QString> restauradasEnteras;
    for (const QString &c : std::as_const(empresas)) {
        const auto suya = [&c](const ArchivoCopia &a) { return a.Tipo == QLatin1String("FI") && a.Codigo == c; };
        if (std::any_of(lista.begin() + 1, lista.end(),
                        [&](const ArchivoCopia &a) { return suya(a) && (a.Marca != 1 || !entera(a.Carpeta, c)); })
            || std::none_of(lista.begin() + 1, lista.end(), suya))
            continue;
        restauradasEnteras.insert(c);
        for (const QString &ruta : basesDeEmpresa(p.carpetaDatos, c)) {
            const QString relativa = QDir(p.carpetaDatos).relativeFilePath(ruta);
            if (!restaurada(relativa)
                && !session::CatalogoFicheros::NombreDeLaSuite(QFileInfo(ruta).fileName(), true, c).isEmpty())
                sobran << qMakePair(relativa, c);
        }
    }
    // A company a tool left half done (a currency conversion) takes back only
    // a whole copy, its marks with it: a file of the copy among its files
    // converted and not would be taken for converted, or converted twice.
    for (const QString &c : std::as_const(empresas))
        if (const std::optional<data::HerramientaCortada> h = data::HerramientaCortadaEn(CarpetaEmpresaDe(p.carpetaDatos, c));
            h && (h->enCurso || !restauradasEnteras.contains(c)))
            return rechaza(data::RechazoPorHerramientaCortada(*h, c));

    // The pictures a company's records name: those of the files it keeps
    // now, here; those of the files restored, once they are staged.
    QHash<QString, QStringList> nombradas;
    for (const Destino &d : destinos)
        if (d.clase == Clase::Imagen && !nombradas.contains(d.codigo))
            nombradas.insert(d.codigo, NombradosEn(p.carpetaDatos, d.codigo, [&](const QString &relativa) {
                                 if (restaurada(relativa))
                                     return QString();
                                 return relativa.contains(u'/') ? dao::DBEngine::resolvePath(p.carpetaDatos + relativa)
                                                                : RutaBDEmpresas(p.carpetaDatos);
                             }));
    // Checked whole before anything is held or staged: a damaged entry anywhere is a
    // sign the copy cannot be trusted. What the entries say they take is held
    // to the room the data folder has, keeping the margin the other
    // workstations save in, whatever the archive's own list says: anybody
    // can write that list. What comes out is checked before it goes in.
    const qint64 libre = QStorageInfo(p.carpetaDatos).bytesAvailable();
    const qint64 cabe = libre < 0 ? std::numeric_limits<qint64>::max() : std::max<qint64>(libre - archive::MargenLibre, 0);
    if (const archive::Resultado x = archive::Comprueba(p.archivo, cabe); !x)
        return rechaza(x.error);
    // What each company keeps now in the files a copy replaces, read before
    // they are held.
    QHash<QString, QList<Documento>> ahora; // relative target -> its documents
    if (p.confirmaPerdidas)
        for (const Destino &d : destinos)
            if (d.clase == Clase::Base && !d.codigo.isEmpty() && QFileInfo(p.carpetaDatos + d.relativa).isFile())
                ahora.insert(d.relativa, documentosDe(p.carpetaDatos + d.relativa));
    if (p.confirmaPerdidas)
        for (const auto &[relativa, codigo] : std::as_const(sobran))
            ahora.insert(relativa, documentosDe(p.carpetaDatos + relativa));
    // One by one, so that a refusal names the file that could not be held.
    std::vector<dao::HeldFiles> retenidos;
    const auto suelta = [&retenidos] {
        for (dao::HeldFiles &h : retenidos)
            h.release();
        retenidos.clear();
    };
    for (const QString &f : std::as_const(retener)) {
        try {
            retenidos.push_back(dao::DBEngine::HoldExclusively({f}));
        } catch (const dao::Error &e) {
            suelta();
            if (e.number() != dao::err::FileInUse) {
                r.detalle = QStringLiteral("No se puede restaurar: %1").arg(e.description());
                return r;
            }
            // Opened between the look and the hold: ask again who has it.
            const QString codigo = data::EmpresaDeCarpeta(f);
            return rechazoEnUso({textoAbierta(p.carpetaDatos, codigo, QFileInfo(f).fileName())});
        }
    }
    // The new files are staged whole and only then swapped in as one step.
    archive::Sustitucion sustitucion(p.carpetaDatos);
    if (const archive::Resultado x = sustitucion.Empieza(); !x)
        return rechaza(x.error);
    const auto destinoDeEntrada = [&](const archive::EntradaZip &e) -> const Destino * {
        const auto it = porEntrada.constFind(e.nombre);
        return it == porEntrada.constEnd() ? nullptr : &destinos[size_t(*it)];
    };
    archive::Extraccion como;
    como.elige = [&](const archive::EntradaZip &e) { return destinoDeEntrada(e) != nullptr; };
    como.destinoDe = [&](const archive::EntradaZip &e) { return destinoDeEntrada(e)->relativa; };
    como.siExiste = p.siExiste;
    como.existentesEn = p.carpetaDatos;
    if (p.alFichero)
        como.alEmpezar = [&p](const archive::EntradaZip &e) { p.alFichero(e.nombre); };
    como.cotaPorEspacio = true;
    // The data folder's usual mode, whatever the archive recorded (0777 from anyone's zip).
    como.modoDeFicheroNuevo = true;
    como.motivoInicio = [&](const archive::EntradaZip &e, const QByteArray &inicio) {
        if (destinoDeEntrada(e)->clase == Clase::Base && !inicio.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            return QStringLiteral("La entrada %1 del archivo no es una base de datos.").arg(e.nombre);
        return QString();
    };
    bool cancelado = false;
    como.cancelado = &cancelado;
    QStringList preparados;
    como.escritos = &preparados;
    archive::Resultado x = archive::Extrae(p.archivo, sustitucion.Preparacion(), como);
    QStringList relativas;
    QHash<QString, QString> preparadoDe; // relative target -> staged file
    for (const QString &ruta : preparados) {
        relativas << QDir(sustitucion.Preparacion()).relativeFilePath(ruta);
        preparadoDe.insert(relativas.last(), ruta);
    }
    // Every file is what its name says before anything is swapped in.
    QStringList otras;
    QList<QPair<QString, QString>> ajenos; // staged file, the company it now is
    const auto conNombre = [&nombreDe](const QString &codigo) {
        return nombreDe.value(codigo).isEmpty() ? codigo : codigo + u' ' + nombreDe.value(codigo);
    };
    for (const Destino &d : destinos) {
        if (!x || !preparadoDe.contains(d.relativa))
            continue;
        const QString staged = preparadoDe.value(d.relativa);
        if (d.clase == Clase::Base) {
            QString suya;
            if (const QString no = porQueNoEsLaBase(d, staged, &suya); !no.isEmpty())
                x = archive::Resultado::Falla(no);
            else if (const QString hoy = alDisenoDeHoy(d, staged); !hoy.isEmpty())
                x = archive::Resultado::Falla(hoy);
            else if (!d.codigo.isEmpty() && !suya.isEmpty() && suya != d.codigo)
            {
                otras << QStringLiteral("La entrada %1 del archivo es el fichero %2 de la empresa %3, no de la %4.")
                             .arg(d.entrada, QFileInfo(d.relativa).fileName(), conNombre(suya), conNombre(d.codigo));
                ajenos << qMakePair(staged, d.codigo);
            }
        } else if (d.clase == Clase::Imagen) {
            QImageReader lector(staged);
            if (!lector.canRead())
                x = archive::Resultado::Falla(QStringLiteral("La entrada %1 del archivo no es una imagen.").arg(d.entrada));
        }
    }
    // Whether this installation has the company, and whether the copy's
    // shared companies' file is left out of the restore.
    const QList<EmpresaCopia> aqui = LeeEmpresas(p.carpetaDatos);
    const auto empresaAqui = [&aqui](const QString &codigo) {
        return std::any_of(aqui.begin(), aqui.end(), [&codigo](const EmpresaCopia &e) { return e.codigo == codigo; });
    };
    const auto comunesSinMarcar = [&] {
        const QString comunes = NombreBDEmpresas();
        return !restaurada(comunes) && std::any_of(lista.begin() + 1, lista.end(), [&comunes](const ArchivoCopia &a) {
                   return a.Tipo == QLatin1String("RE") &&
                          QFileInfo(QString(a.Entrada).replace(u'\\', u'/')).fileName().compare(comunes, Qt::CaseInsensitive) == 0;
               });
    };
    // A picture comes back only where the company's records, as restored, name it.
    for (auto it = nombradas.begin(); x && it != nombradas.end(); ++it) {
        it.value() << NombradosEn(p.carpetaDatos, it.key(), [&](const QString &relativa) {
            for (auto pr = preparadoDe.cbegin(); pr != preparadoDe.cend(); ++pr)
                if (pr.key().compare(relativa, Qt::CaseInsensitive) == 0)
                    return pr.value();
            return QString();
        });
        const QString &codigo = it.key();
        // Named by its place, or by a full path on the machine backed up that ends in it.
        const auto nombrada = [&it](const QString &relativa) {
            return std::any_of(it.value().begin(), it.value().end(), [&relativa](const QString &n) {
                return QDir::isAbsolutePath(n) ? n.endsWith(u'/' + relativa, Qt::CaseInsensitive)
                                               : n.compare(relativa, Qt::CaseInsensitive) == 0;
            });
        };
        for (const Destino &d : destinos) {
            if (d.clase != Clase::Imagen || d.codigo != codigo || nombrada(d.relativa))
                continue;
            // A company this installation lacks has its record, which names its
            // letterhead, in the shared files: those the copy brings, unticked.
            if (!empresaAqui(codigo) && comunesSinMarcar())
                x = archive::Resultado::Falla(
                    QStringLiteral("La empresa %1 no está en esta instalación: la imagen %2 de la copia sólo puede "
                                   "nombrarla su ficha, que está en los ficheros comunes de la copia. Marque también "
                                   "«REGIS» para restaurar la empresa con ellos.")
                        .arg(codigo, QFileInfo(d.relativa).fileName()));
            else
                x = archive::Resultado::Falla(QStringLiteral("La entrada %1 del archivo no es ninguna imagen que nombren "
                                                             "los datos de la empresa %2: no se restaura.")
                                                  .arg(d.entrada, codigo));
            break;
        }
    }
    if (x && !otras.isEmpty()) {
        const QString pregunta = otras.join(u' ') + QStringLiteral(" ¿Desea restaurarlo de todos modos en su lugar?");
        if (!p.confirmaOtraEmpresa || !p.confirmaOtraEmpresa(pregunta)) {
            x = archive::Resultado::Falla(otras.join(u' '));
        } else {
            // Taken for this company's from now on, as the user said.
            for (const auto &[staged, codigo] : std::as_const(ajenos)) {
                try {
                    dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(staged, dao::OpenMode::Exclusive);
                    data::FijaEmpresaDeFichero(*b, codigo);
                    b->Close();
                } catch (const dao::Error &e) {
                    x = archive::Resultado::Falla(e.description());
                }
            }
        }
    }
    // Asked once, before anything is swapped in: what the companies hold
    // that the copy does not is lost by the restore.
    if (x && p.confirmaPerdidas) {
        QMap<QString, QStringList> perdidas; // company -> what it would lose
        for (const Destino &d : destinos)
            if (ahora.contains(d.relativa) && preparadoDe.contains(d.relativa))
                perdidas[d.codigo] << loQueFalta(ahora.value(d.relativa), documentosDe(preparadoDe.value(d.relativa)));
        for (const auto &[relativa, codigo] : std::as_const(sobran))
            perdidas[codigo] << loQueFalta(ahora.value(relativa), {})
                             << QStringLiteral("el fichero %1 entero").arg(QFileInfo(relativa).fileName());
        QStringList dice;
        for (auto it = perdidas.cbegin(); it != perdidas.cend(); ++it)
            if (!it->isEmpty())
                dice << QStringLiteral("La empresa %1 tiene lo que la copia no tiene: %2.")
                            .arg(conNombre(it.key()), it->join(QStringLiteral("; ")));
        if (!dice.isEmpty()
            && !p.confirmaPerdidas(dice.join(u' ')
                                   + QStringLiteral(" Si restaura la copia, se perderá. ¿Desea restaurarla de todos modos?"))) {
            cancelado = true;
            x = archive::Resultado::Falla(QString());
        }
    }
    // What goes in takes the folder's modes before it is swapped in.
    const Modos modos = modosDeLaCarpeta(p.carpetaDatos);
    for (const QString &ruta : std::as_const(preparados))
        if (x && ::chmod(QFile::encodeName(ruta).constData(), modos.fichero) != 0)
            x = archive::Resultado::Falla(QStringLiteral("No se puede dar a %1 el modo de los ficheros de la carpeta de "
                                                         "datos.")
                                              .arg(QDir::toNativeSeparators(ruta)));
    const QStringList nuevas = carpetasQueFaltan(p.carpetaDatos, relativas);
    QStringList quitadas;
    for (const auto &[relativa, codigo] : std::as_const(sobran))
        quitadas << relativa;
    if (x)
        x = sustitucion.Confirma(relativas, quitadas);
    if (!x) {
        sustitucion.Descarta();
        suelta();
        if (cancelado) {
            r.desenlace = Desenlace::Cancelado;
            return r;
        }
        return rechaza(x.error);
    }
    QStringList hechos;
    x = sustitucion.Aplica(&hechos);
    suelta();
    for (const QString &c : nuevas) {
        const QByteArray ruta = QFile::encodeName(QDir(p.carpetaDatos).filePath(c));
        struct stat st {};
        if (::lstat(ruta.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            ::chmod(ruta.constData(), modos.carpeta);
    }
    for (const QString &h : hechos)
        r.escritos << QDir(p.carpetaDatos).filePath(h);
    if (x) {
        r.desenlace = Desenlace::Hecho;
        return r;
    }
    r.detalle = x.error;
    return r;
}

} // namespace torvex::sulvane
