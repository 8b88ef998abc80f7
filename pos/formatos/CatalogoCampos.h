#pragma once

#include <QList>
#include <QString>

// What can stand on a ticket or an invoice layout. The editor offers exactly
// these entries, and the terminal prints a data field only when its key is
// one of them: a layout file never brings its own expressions.
namespace torvex::pos {

enum class ClaseFormato { Ticket = 1, Factura = 2 };

struct EntradaCatalogo {
    QString grupo;   // "A" company (and customer), "B" line, "C" miscellaneous, "D" totals and header
    QString caption; // what the tree shows and a dropped object first says
    QString clave;   // the data name, a date expression, "TEXTO" or "LINEA"
};

// The group captions, in tree order.
QList<EntradaCatalogo> GruposCatalogo();

// The fields of a layout kind, in the order the tree shows them.
const QList<EntradaCatalogo> &CatalogoCampos(ClaseFormato clase);

// The entry of a key in the catalogue of a kind; nullptr for a key it lacks.
const EntradaCatalogo *BuscaEnCatalogo(ClaseFormato clase, const QString &clave);

// The VAT rate (1 to 3, as the document's header keeps them) whose base,
// rate or VAT, or surcharge rate or surcharge, a key of the kind's
// catalogue names; 0 for any other key.
int ClaseIvaDeCampo(ClaseFormato clase, const QString &clave);

} // namespace torvex::pos
