#pragma once

#include "programs/SULVANE/Estado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace torvex::sulvane {

struct EmpresaCopia {
    QString codigo;
    QString nombre;
};

// The companies database of a data folder ("" for the program's own
// folder); "" when there is none.
QString RutaBDEmpresas(const QString &carpetaDatos);
// Its name in the data folder, "Empresas de Torvex.mdb".
QString NombreBDEmpresas();
// Its companies in stored order (first two fields); empty when it cannot be read.
QList<EmpresaCopia> LeeEmpresas(const QString &carpetaDatos);
// The name of one company; "" when unknown or unreadable.
QString LeeNombreEmpresa(const QString &carpetaDatos, const QString &codigo);

// The company folder: data folder + "Empresa" + code.
QString CarpetaEmpresaDe(const QString &carpetaDatos, const QString &codigo);
// Subfolders of the company's "Asientos predefinidos" that are plain folders
// (hidden, read-only or link folders are left out), in listing order.
QStringList SubcarpetasAsientos(const QString &carpetaEmpresa);
// Appends the folder's "*.MDB" files (any case) with Tipo "", or every file
// with Tipo "AP", each ticked: a backup takes everything the user does not
// leave out.
void AnadeFicherosMDB(std::vector<ArchivoCopia> &lista, const QString &carpeta, const QString &codigo);
void AnadeFicherosAsientos(std::vector<ArchivoCopia> &lista, const QString &carpeta, const QString &codigo);
// Where an archive keeps the files a company's records name: below this
// folder, then the company's code, then the file's place below the data
// folder ("Ficheros de las empresas/00001/MEMBRETE.BMP").
inline const QString CarpetaFicherosNombrados = QStringLiteral("Ficheros de las empresas");
// The files a company's records name that lie below the data folder, by
// their place there: the letterhead picture of its record (a name relative
// to the program folder) and the pictures of its articles, families and
// manufacturers. Databases, hidden files and links are none of them; a file
// named outside the data folder cannot be put back anywhere safe on another
// machine, so it is left out.
QStringList FicherosNombrados(const QString &carpetaDatos, const QString &codigo);
// The same names, whether or not the files are there, read from the
// databases `base` gives for their names below the data folder ("Empresas
// de Torvex.mdb", "Empresa00001/ARTICULOS.MDB"...): the restore reads them
// as they will be once restored. A file named by a full path outside the
// data folder (another machine's, in a restored record) keeps that path.
QStringList NombradosEn(const QString &carpetaDatos, const QString &codigo,
                        const std::function<QString(const QString &relativa)> &base);
// Appends them with Tipo "FE", each ticked and with its name in the archive.
void AnadeFicherosNombrados(std::vector<ArchivoCopia> &lista, const QString &carpetaDatos, const QString &codigo);
// The whole list as the backup window offers it: per company its
// predefined-entry files, its databases and the files its records name, the
// shared databases last (when `registro`). Element 0 stays unused.
std::vector<ArchivoCopia> ListaCopia(const QString &carpetaDatos, bool registro, QList<EmpresaCopia> *empresas = nullptr);

// A file's name inside an archive: its full path without the root (or
// drive, or the two backslashes of a network path), "/" between parts.
QString NombreEnArchivo(const QString &ruta);

// "QK" or "QH" + yyyyMMdd + ".QVK" in the program's own folder. Month and
// day keep their zeros, so two dates never give one name.
QString NombrePorDefecto(const QString &prefijo, const QDate &dia);
// What the backup window proposes: that name on drive A: once the options
// make a folder drive A:, else the name in the program folder.
QString ArchivoPropuesto(const QString &prefijo, const QDate &dia);

// zlib level of the setting Comp: 0 stored, 1 level 6, 2 level 9, else 6.
int NivelDeCompresion(int comp);

enum class Desenlace { Hecho, NadaMarcado, Cancelado, Fallo };

struct PeticionCopia {
    QString archivo;   // as typed: a path, or "A:\..." for the removable media
    QString notas;     // the archive's comment
    int nivel = 9;
    std::function<void(const QString &nombre)> alFichero;     // each file as it is compressed
    std::function<bool(int disco)> pideDisco;                 // a further volume; false cancels
    std::function<bool()> pideUltimoDisco;                    // an existing set is incomplete; false cancels
};

struct ResultadoCopia {
    Desenlace desenlace = Desenlace::Fallo;
    QString detalle;
    int volumenes = 0;
};

// The backup run's work: every file marked 1, live databases copied under
// their read lock, written into a new archive (keeping the entries of an
// existing one that no new file replaces) with its own list of sizes, read
// back entry by entry, and only then put in place of the old one. Done
// only when all of that succeeded.
ResultadoCopia EjecutaCopia(const std::vector<ArchivoCopia> &lista, const PeticionCopia &p);

// The copy report "Informe.txt" in the program's own folder (Windows-1252,
// CRLF); its path.
QString EscribeInforme(const std::vector<ArchivoCopia> &lista, const QString &archivo, const QDate &dia);

} // namespace torvex::sulvane
