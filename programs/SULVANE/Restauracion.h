#pragma once

#include "platform/archive/Archivo.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/Respaldo.h"

#include <QString>

#include <functional>
#include <vector>

namespace torvex::sulvane {

// Kind and company of an archive entry from its stored path ("\" or "/"
// between parts): ".TGV" predefined entries "AP", ".MDB" company databases
// "FI" (five digits before the last separator) or shared ones "RE"; any
// other entry keeps an empty element.
ArchivoCopia ClasificaEntrada(const QString &ruta);

// Where a listed element goes, relative to the data folder: below it as it
// was below the data folder it was backed up from, or else by its kind: a
// company's file below "Empresa<code>/" when the archive keeps it below a
// folder of that name, a shared database in the data folder itself. ""
// for an element of no kind, or a company's file kept anywhere else.
QString DestinoRelativo(const ArchivoCopia &a, const QString &carpetaDatos);

// The display form of a path in the overwrite question: whole up to 35
// characters, else ".." and its part from the last separator on.
QString NombreCorto(const QString &ruta);

struct PeticionRestauracion {
    QString archivo;     // a readable archive (a spanned set already joined)
    QString carpetaDatos;
    std::function<archive::SiExiste(const QString &ruta)> siExiste;
    std::function<void(const QString &nombre)> alFichero;
    // Asked, with what it says, before a database that says it is another
    // company's takes the place of this one's; true restores it. Without
    // it such a restore is refused.
    std::function<bool(const QString &pregunta)> confirmaOtraEmpresa;
    // Asked once, with what it says, before a company's files are replaced
    // by a copy that lacks documents the company holds now; true restores.
    // Without it the restore goes on.
    std::function<bool(const QString &pregunta)> confirmaPerdidas;
};

struct ResultadoRestauracion {
    Desenlace desenlace = Desenlace::Fallo;
    QString detalle;
    QStringList escritos;
};

// Restores the elements ticked (Marca 1), and only the files a company and
// the program folder are made of: the databases the suite keeps there, each
// under its own name and checked against that file's layout, the predefined
// entries of a company, and the pictures a company's records name. Anything
// else refuses the whole restore, naming the entry, before anything is
// written; so does a company (or the shared files) open on any workstation,
// naming who has it. The company's databases are held exclusively meanwhile.
ResultadoRestauracion EjecutaRestauracion(const std::vector<ArchivoCopia> &lista, const PeticionRestauracion &p);

} // namespace torvex::sulvane
