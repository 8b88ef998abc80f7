#pragma once

#include "data/Esquema.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace torvex::actualizacion {

// One database file that the importer rebuilds: where its progress text
// and name come from, the layout the new installation's table module gives
// it, the tables copied into it in order, and the rows the main program's
// module adds when they are missing (run after the copy, so that the
// earlier installation's rows with the same keys win).
struct FicheroTraspaso {
    QString texto;   // progress text, or its suffix for a company or a year
    QString fichero; // "%1" stands for the fiscal year, "%2" for the company code as stored
    std::function<data::EsquemaFichero()> esquema;
    QStringList tablas;
    QString idioma;
    std::function<void()> porDefecto; // opens the module in the company folder being filled, then closes it
    bool apuntes = false;             // the journal: its copy depends on the earlier version

    QString Nombre(const QString &ejercicio = QString(), const QString &empresa = QString()) const;
};

// The nine files of the program folder, in their order.
const std::vector<FicheroTraspaso> &FicherosGenerales();
// The 27 files of each company, in their order.
const std::vector<FicheroTraspaso> &FicherosEmpresa();
// The 15 files of each company and fiscal year, in their order.
const std::vector<FicheroTraspaso> &FicherosEjercicio();

// The importer's own layouts of four general files, which differ from the
// main program's in the fields that refuse an empty text (the keys) and, for
// the auxiliary data, a fifth AD field.
data::EsquemaFichero EsquemaCodigosPostalesImportador();
data::EsquemaFichero EsquemaTiposIvaImportador();
data::EsquemaFichero EsquemaDatosAuxiliaresImportador();
data::EsquemaFichero EsquemaDivisasImportador();

// Which journal copy the earlier installation's version asks for: the
// amounts exchange with Moneda for anything but "3.0".
bool ApuntesConMoneda(const QString &versionOrigen);

} // namespace torvex::actualizacion
