#pragma once

#include "masters/marco/TablaMaestra.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace torvex::masters {

// A code of another table as the customer names it, with the description
// the customer keeps a copy of.
struct Referencia {
    QString codigo;
    QString descripcion;
};

// A VAT (1 to 10) or withholding (11 to 20) class of the shared rates table.
struct ClaseImpuesto {
    int numero = 0;
    QString descripcion;
};

// What a periodic billing item takes from its article.
struct ArticuloPeriodico {
    QString codigo;
    QString descripcion;
    QString tipo;    // F, R, V or T by the article's flags; empty for none
    QString mes;     // two digits, or empty
    QString periodo; // two digits
    // The sale prices of tariffs A to F (TarifaPrecioVenta7 to 12).
    std::array<QVariant, 6> precios;
};

// The tables the customer window names codes of, read and (languages and
// zones) written as the window needs them.
class ReferenciasCliente
{
public:
    static std::optional<Referencia> Idioma(const QString &codigo);
    static std::optional<Referencia> Zona(const QString &codigo);
    static std::optional<Referencia> Divisa(const QString &codigo);
    static std::optional<Referencia> TipoCliente(const QString &codigo);
    static std::optional<Referencia> Representante(const QString &codigo);

    // Stores the description under the code, adding the row when missing. A
    // blank code stores nothing; false when nothing was stored.
    static bool EscribeIdioma(const QString &codigo, const QString &descripcion);
    static bool EscribeZona(const QString &codigo, const QString &descripcion);

    // The classes present in the rates table, in number order. A VAT class
    // with an empty description is "Libre"; a withholding class too when
    // its description is only blanks.
    static QList<ClaseImpuesto> ClasesIva();
    static QList<ClaseImpuesto> ClasesRetencion();

    static std::optional<ArticuloPeriodico> Articulo(const QString &codigo);
};

} // namespace torvex::masters
