#pragma once

#include "platform/dao/Database.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// The stock the lines of the document shown move, run by a save inside its
// unit of work before the kind's writer, so that the stored lines they read
// are those of the previous save. Each row moves what its line stands for
// (RastroDocumento: out for delivery notes and invoices, in for returns and
// purchases; nothing for a line carried from a delivery note, a service, or
// a document whose road moves no stock) less what its stored line moved, as
// the document's trace says: a new document moves its whole quantities, a
// stored one only what changed, line by line as the rows know them, so that
// moving, inserting or changing lines never moves a unit twice; a changed
// article or warehouse gives back to the former one what it takes from the
// new one. Every move adds to the figures in the file, and the article's
// Stock follows the sum of its warehouses. Each takes the document's record
// as it stands when it runs, the Documento for what is not shown (its kind,
// whether it is stored). Fail with the engine's error.

// Sales delivery notes and invoices: the lines' units go out.
void DescontarStock(const Documento &d, const RegistroDocumento &r, int deDonde);
// Customer returns, purchase delivery notes and purchase invoices: the
// lines' units come in.
void AumentaStock(const Documento &d, const RegistroDocumento &r);
// Every line's units back into stock, whatever was stored.
void BorrarStock(const RegistroDocumento &r);
// Units added to (negative: taken from) one article's row in a warehouse,
// which is added when missing; no date changes.
void SubeStock(const QString &articulo, const QString &almacen, double cantidad);

// A stored line that a save removes: what its own saves moved is undone, as
// the document's trace says (nothing for a line whose delivery note moved
// its units, or a document whose road moves none), and an order's
// reservation or pending receipt is released.
void DevuelveStockLinea(const Documento &d, const RegistroDocumento &r, double linea, const QString &articulo,
                        const QString &almacen, double cantidad);

// After a sales delivery note is saved: the user's stock-variation file
// takes the units saved for each article it holds a row of.
void AnotaUnidadesGrabadas(const RegistroDocumento &r);

// The files the stock steps of a save of this document write.
std::vector<dao::DatabaseRef> BasesStock(const Documento &d);

// The new purchase invoice a conversion makes from a purchase delivery
// note: its lines' units came in with the note, and it moves none.
bool FacturaCompraDeAlbaran(const Documento &d);

// A purchase invoice's line came from a purchase delivery note when it names
// (DocuViene) the note its header names (NumeroAlbara, as digits): a line
// made from a purchase order, or typed, moved its own units in.
bool LineaDeAlbaranCompra(double docuViene, const QString &albaranDeCabecera);
// The note a stored purchase invoice's header names; empty for none. Fails
// with the engine's error.
QString AlbaranDeFacturaCompra(double numero, const QString &serie);

// The warehouse of a line: its code (the first four characters of the
// cell), "0001" when it names none.
QString AlmacenLinea(const QString &celda);

// Units of articles by warehouse, summed before they are written, so that
// a row moves once per save with what the lines add up to.
class MovimientoStock
{
public:
    void Suma(const QString &articulo, const QString &almacen, double cantidad);
    struct Fila {
        QString articulo, almacen;
        double cantidad = 0;
    };
    // The rows with something to move, in the order first met.
    std::vector<Fila> Filas() const;

private:
    std::vector<Fila> filas_;
    std::map<std::pair<QString, QString>, size_t> posicion_;
};

// One stored line of a document: its article, warehouse, units, the
// document it was carried into (0 while pending) and the one it came from;
// a purchase invoice's line also whether that was a purchase delivery note.
struct LineaAlmacenada {
    QString articulo;
    QString almacen;
    double cantidad = 0;
    double docuVa = 0;
    double docuViene = 0;
    bool deAlbaranCompra = false;
};

// The stored lines of the document shown, stored as the kind given ("ALBA",
// "FACT", "DEVO", "PEDI", "CPED", "CALB", "CFAC"); none for a document that
// is not stored.
std::map<double, LineaAlmacenada> LineasGuardadasDe(const Documento &d, const RegistroDocumento &r, const QString &tipo);

// The stored lines of a document by line number, from a lines table whose
// fields share a prefix ("ALBARAN2"). Fails with the engine's error.
std::map<double, LineaAlmacenada> LineasAlmacenadas(dao::Database &base, const QString &tabla, const QString &prefijo,
                                                    double numero, const QString &serie);

// What the rows move against the stored lines they show: each row's units
// with the sign given, its stored line's units with the other. With
// respetaEnlaces, rows of lines carried into another document are left
// alone, and with them their stored lines; so are the rows of stored
// purchase invoice lines taken from a delivery note. Services never move.
MovimientoStock DiferenciaLineas(const RegistroDocumento &r, const std::map<double, LineaAlmacenada> &guardadas,
                                 double signo, bool respetaEnlaces);

} // namespace torvex::documents
