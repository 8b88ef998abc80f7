#pragma once

#include "platform/dao/DaoTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace torvex::dao {
class Recordset;
}

namespace torvex::data {

// What a numeric column holds, declared with it once: the currency
// conversion converts the amounts and prices of the company's currency and
// nothing else, and whatever reads figures asks the column, not its name.
enum class ClaseCifra {
    SinDeclarar,
    Importe,        // an amount in the company's currency, kept to its coin
    Precio,         // a unit's price (or cost) in the company's currency, to the decimals it needs
    ImporteEuros,   // an amount in euros whatever the company's currency
    ImportePesetas, // an amount in pesetas whatever the company's currency (the journal's other side)
    Porcentaje,     // a rate, a discount or a margin, per hundred
    Cantidad,       // units, stock, a weight, a measure or a time
    Recuento,       // how many of something: rows, copies, days, instalments
    Numero,         // names something: a code, a document or line number, an account, a flag kept as a number
    Libre,          // the user's own free figure, whose meaning no program knows: kept as typed
    Factor,         // a ratio that is neither money nor per hundred: an exchange rate
};

// Whether a column of that kind is money of the company's currency, which
// a conversion of the company's currency converts.
constexpr bool EnMonedaDeEmpresa(ClaseCifra c)
{
    return c == ClaseCifra::Importe || c == ClaseCifra::Precio;
}

// The kind's name, as a census says it ("Importe", "Porcentaje"...).
const char *NombreClase(ClaseCifra c);

// A field type that holds figures: a column of one declares its kind.
bool EsNumerico(dao::FieldType tipo);

// What of a stored document a column names, declared with it once: the
// census of what hangs on documents finds such columns by it, never by
// their names, and a tool that moves or deletes a document must reach
// every table that has one.
enum class ParteDocumento {
    Ninguna,
    Serie,  // its series
    Clase,  // its kind ("FACT", "ALBA"...)
    Numero, // its number, with or without its series beside it
    Sesion, // the till's session it was sold in
};

// A table layout written once, as data, so that creating, checking and
// upgrading a file all read the same description.
struct CampoEsquema {
    QString nombre;
    dao::FieldType tipo = dao::FieldType::Text;
    int tamano = 0; // characters of a Text field; 0 gives the engine's 255
    // The file rule gives every Double the default 0 and lets every text be
    // empty; a field that differs says so here.
    std::optional<QString> defecto = std::nullopt;
    std::optional<bool> permiteVacio = std::nullopt;
    bool requerido = false;
    // Earlier builds made this text narrower (as wide as the company's
    // account codes when the file was made): a narrower one is a file of
    // ours, which the company's upgrade widens to `tamano`.
    bool masEstrechoAntes = false;
    // What it holds; every numeric field declares it (a text that holds a
    // figure, as an article's last purchase cost, may too).
    ClaseCifra clase = ClaseCifra::SinDeclarar;
    // A column that holds its kind only in some rows (an offer's first
    // quantity is money for some kinds of offer): which rows; every row
    // without it. Elsewhere it is a figure left as it is.
    bool (*deClaseEn)(dao::Recordset &fila) = nullptr;
    ParteDocumento documento = ParteDocumento::Ninguna;
};

// The field declared to name that of a stored document.
inline CampoEsquema DeDocumento(CampoEsquema campo, ParteDocumento parte)
{
    campo.documento = parte;
    return campo;
}

// The field declared of that kind (only in the rows `en` takes, when given).
inline CampoEsquema DeClase(CampoEsquema campo, ClaseCifra clase, bool (*en)(dao::Recordset &) = nullptr)
{
    campo.clase = clase;
    campo.deClaseEn = en;
    return campo;
}

struct IndiceEsquema {
    QString nombre;
    QStringList campos; // key order
    bool primario = false;
    bool unico = false;
};

struct TablaEsquema {
    QString nombre;
    std::vector<CampoEsquema> campos;
    std::vector<IndiceEsquema> indices;
    // The statements of the triggers and indexes the table keeps beside its
    // catalogue (a relation's rules, an index the engine does not list),
    // as they are run on it.
    QStringList propios = {};

    const CampoEsquema *campo(const QString &nombre) const;
    // The kind the field of that name declares; SinDeclarar for one it has not.
    ClaseCifra clase(const QString &nombre) const;
};

using EsquemaFichero = std::vector<TablaEsquema>;

// The same layout under another table and field prefix (document kinds share
// one header and one line layout): every name that starts with `de` (without
// regard to case) starts with `a` instead.
TablaEsquema CambiaPrefijo(const TablaEsquema &tabla, const QString &de, const QString &a);

} // namespace torvex::data
