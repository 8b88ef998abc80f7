#pragma once

#include <QString>

#include <array>

namespace torvex::reports {

// What choosing a listing sets: its template, the database file of each of
// its first tables, its title and, for the document listings, the report
// dialog's kind and printer.
struct DefinicionListado {
    QString plantilla;               // full path; "" when the listing has none
    std::array<QString, 10> bases;   // slots 1 to 9 (0 unused): table k-1's file
    QString titulo;                  // the node's caption unless the listing has its own
    double tipo = 0;                 // report kind, for the report dialog
    bool dialogo = false;            // printed through the report dialog
    int ciclo = 0;                   // 1 to 4: template and printer of the sales-cycle settings
    bool etiquetasCodigos = false;   // opens the barcode label window instead
    bool porNombre = false;          // tables stay as the template names them (moved to company and year)
};

// The definition of a listing key; a key no table names gives only the title.
// Paths are built from the program folder, the open company's folder and
// the active year; an own template ("H" keys) is "Informes/Propios" and the
// caption, checked as a path part.
DefinicionListado DefineListado(const QString &clave, const QString &titulo);

// The option panels a listing enables besides the ranges: sort order and
// article options.
struct PanelesListado {
    bool orden = false;
    bool opciones = false;
};
PanelesListado PanelesDe(const QString &clave);

// The tariff template of the sales-tariffs listing for the tariff box's text.
QString PlantillaTarifa(const QString &tarifa);

} // namespace torvex::reports
