#pragma once

#include "data/Esquema.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::session {

// A database file the suite keeps: a company's (in its folder) or one the
// program folder shares, with the layout its upgrade follows.
struct FicheroConocido {
    // Its name as the suite spells it; a file kept per year, per user or
    // with the company's code in its name has a name for each of them.
    QString plantilla;
    bool deEmpresa = false;
    data::EsquemaFichero esquema;
    // Its upgrade makes its tables again to the layout, dropping these
    // fields of earlier layouts (AdaptaFichero).
    bool rehace = false;
    QStringList retirados = {};
    // Made by the new company's creation: every company has it.
    bool deLaCreacion = false;
};

// Every database file the suite's programs make, told by the table modules
// themselves: their creates run under a census, which makes nothing, for a
// company and the program folder of no one.
class CatalogoFicheros {
public:
    static const std::vector<FicheroConocido> &Ficheros();
    // The census itself, done afresh (Ficheros keeps the first one).
    static std::vector<FicheroConocido> Censo();
    // The file of company `codigo` (or, with `deEmpresa` false, of the
    // program folder) that `nombre` names, spelt exactly as the suite
    // spells it; nothing when it names none.
    static const FicheroConocido *Busca(const QString &nombre, bool deEmpresa, const QString &codigo = {});
    // One that `nombre` names only once letter case and spaces are set
    // aside: a name a backup of the suite never writes for it.
    static const FicheroConocido *Parecido(const QString &nombre, bool deEmpresa, const QString &codigo = {});
    // The name the suite gives the file that `nombre` names in any letter
    // case (an earlier installation wrote them all in capitals), with the
    // year and user `nombre` holds; empty when it names none.
    static QString NombreDeLaSuite(const QString &nombre, bool deEmpresa, const QString &codigo = {});
    // The files every company of code `codigo` has had since its creation,
    // under the names the suite gives them; those kept per year or per user
    // are left out (a company has them for the years it opened).
    static QStringList DeCadaEmpresa(const QString &codigo);
};

} // namespace torvex::session
