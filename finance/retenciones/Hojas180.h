#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace torvex::finance {

// One landlord of the annual summary (form 180) as the line table holds it.
struct Linea180 {
    QString nif, clave, nombre, cp, municipio, ejercicio, rpte;
    double rendimientos = 0, retenciones = 0;
};

// The landlords of the open file's line table in the order of its primary
// index (company, NIF, key). Throws the engine's error.
std::vector<Linea180> LeeLineas180();

// The text fitting of the pre-printed forms: exactly `ancho` characters;
// a text as long as the width or longer is cut (its leading blanks kept),
// a shorter one loses its leading blanks and is padded on the right.
QString AjustaTexto(const QString &texto, int ancho);

// The cover sheet of the active company's stored header: 72 lines in code
// page 850. Nothing, with the reason, when no header is stored or an amount
// does not fit its columns.
std::optional<QByteArray> HojaCaratula180(QString *error);

// What the inner sheets take from the window.
struct CabeceraInteriores {
    QString nif;                                      // the declarant's
    double rendimientosA = 0, retencionesA = 0;       // totals of key "A", as the boxes read them
    double rendimientosB = 0, retencionesB = 0;       // totals of key "B"
    bool incluyeB = true;
};
// The inner sheets: the landlords of key "A", then those of key "B", seven
// to a sheet of 72 lines, sheets numbered from 1; the totals of a key on the
// line 64 of its last sheet. A key without landlords prints no sheet.
// Nothing, with the reason, when there is nothing to print or an amount
// does not fit its columns.
std::optional<QByteArray> HojasInteriores180(const std::vector<Linea180> &lineas, const CabeceraInteriores &c,
                                             const QString &ejercicio, QString *error);

} // namespace torvex::finance
