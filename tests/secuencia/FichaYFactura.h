#pragma once

// The customer's side of an invoice as the office types it: the customer's
// card and type in their windows, the invoice's customer and lines in the
// invoice window, and the saved invoice held to what was typed.

#include "secuencia/Secuencia.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace torvex::documents {
class IMFAC;
}
namespace torvex::masters {
class Clientes;
}

namespace torvex::secuencia {

struct DocumentoGuardado;

// A figure as the windows write it ("1.234,5") and a figure written so.
double CifraEscrita(const QString &texto);
QString ConComa(double v);

// A box given a text, or emptied with Supr (then Tab) when there is none:
// a code left empty is how the office takes one off.
void TecleaOVacia(QLineEdit *caja, const QString &texto);

// Archivo → Clientes: the customer's code, `teclea` on its card, Alt+G
// unless `teclea` says no (the card then closed unsaved). Whether it saved.
bool TecleaLaFichaDelCliente(Contexto &c, const QString &cliente, const std::function<bool(masters::Clientes *)> &teclea);
// The same, `teclea` always saving; a save leaves the card's grouping and
// maximum as the window stored them, which the record of the cards is told.
bool GrabaFichaDelCliente(Contexto &c, const QString &cliente, const std::function<void(masters::Clientes *)> &teclea);

// Archivo → Tipos de Cliente: Nuevo in the side bar, the description (the
// code proposed after it), the article and its discounts for A and B in the
// first row of the articles' grid, and with `dtoFamilia` that family's
// discount in the families' grid; Alt+G. The code proposed, or nothing.
QString TipoDeClienteNuevo(Contexto &c, const QString &descripcion, const QString &articulo, const QString &dtoA,
                           const QString &dtoB, const QString &familia = {}, const QString &dtoFamilia = {});

// A line of an invoice the check types: its article and units, the discount
// the check has it take, and the price the window offered.
struct LineaTecleada {
    QString articulo;
    int cantidad = 1;
    double descuento = 0;
    double precio = 0;
};

// The customer typed in the invoice's header, Enter.
void TecleaElCliente(documents::IMFAC *w, const QString &cliente);
// The customer, then each line's article and units in its row: the price
// offered read into the line (and handed to the books' rules); each row
// whose discount shows other than its line's, said.
QStringList TecleaLasLineas(Contexto &c, documents::IMFAC *w, const QString &cliente, std::vector<LineaTecleada> &lineas);
// GRABAR in a sales document's window, a customer with no tax code
// accepted and no account made; the window closed. The number it saved
// under; nothing when it did not save.
std::optional<double> GrabaElDocumento(Contexto &c, documents::IMFAC *w);
// The same for an invoice, the record then told of it.
std::optional<double> GrabaLaFactura(Contexto &c, documents::IMFAC *w);
// The stored invoice as the check would have it: its lines the articles
// typed with the discounts worked out here, as many, and its total what
// those lines come to at the prices offered (the rest as stored). Each
// difference said in `mal`; the lines and total told.
void ComoSeTecleo(Contexto &c, const DocumentoGuardado &d, const std::vector<LineaTecleada> &lineas, QStringList &mal);

} // namespace torvex::secuencia
