#pragma once

#include "documents/motor/OrigenLinea.h"
#include "platform/dao/Database.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <vector>

namespace torvex::documents {

class Documento;
struct LineaAlmacenada;
struct LineaRegistro;
struct RegistroDocumento;
struct TablasDocumento;

// What one stored line did: the units it moved, where, and the line it was
// carried from.
struct RastroLinea {
    QString articulo, almacen;
    double unidades = 0; // into the stock (negative: out of it)
    OrigenLinea origen;
};

// What a stored document did, whichever road stored it: each later save,
// change or deletion gives back or moves the difference against it, never
// what its road did not.
struct RastroDocumento {
    // Read from its file; else it was stored before its trace was kept, and
    // what it did is worked out from its kind and its links.
    bool guardado = false;
    // Its road moves no stock (periodic documents, imports, expenses, a
    // pending ticket): no save of it ever does.
    bool sinStock = false;
    std::map<double, RastroLinea> lineas; // by stored line number
    QString movido;                       // what its road moved beside the stock
};

// A row of another file that the road changed as it stored the document (a
// periodic item's due date moved on, a one-off item taken out, the till's
// movement of the surcharge it took): deleting the document puts the row
// back as it was, while it is still as the road left it.
struct FilaMovida {
    QString fichero; // "CLIENTES", "MOVIMIENTOS"
    QString tabla;
    // `despues` empty: the road deleted the row; `antes` empty: it added the
    // row, with `despues` as it left it.
    QVariantMap clave, antes, despues;
    QString rechazo;                   // what the user is told when the row changed since
};
QString CodificaMovidas(const std::vector<FilaMovida> &filas);
std::vector<FilaMovida> DescodificaMovidas(const QString &texto);
// The files those rows may lie in.
std::vector<dao::DatabaseRef> BasesDeMovidas(const std::vector<FilaMovida> &filas);
// The rows put back; the refusal of the first that changed since (nothing
// is put back then: the caller's unit undoes it), empty when all were. Fails
// with the engine's error.
QString DeshazMovidas(const std::vector<FilaMovida> &filas);

// While one lives (a save's unit of work, which holds the articles' file),
// whether an article is a service is read once per article.
class ServiciosLeidos
{
public:
    ServiciosLeidos();
    ~ServiciosLeidos();
    ServiciosLeidos(const ServiciosLeidos &) = delete;
    ServiciosLeidos &operator=(const ServiciosLeidos &) = delete;

private:
    ServiciosLeidos *anterior_;
    std::map<QString, bool> leidos_;
    friend bool EsServicioLeido(const QString &articulo);
};
bool EsServicioLeido(const QString &articulo);

// The kinds whose file keeps a trace of its documents.
bool ConRastro(const QString &tipo);

// Stored as it is, replacing what the file held for the document; nothing
// for a kind without a trace, or a file that has no table for it yet (a
// company not upgraded). Fail with the engine's error.
RastroDocumento LeeRastro(const QString &tipo, double numero, const QString &serie);
void GuardaRastro(const QString &tipo, double numero, const QString &serie, const RastroDocumento &r);
void BorraRastro(const QString &tipo, double numero, const QString &serie);
// One line added (or replaced) in the trace of a document being built line
// by line (a run's copies).
void AnotaLineaRastro(const QString &tipo, double numero, const QString &serie, double linea, const RastroLinea &l);
// The stored lines renumbered as a save renumbers them, by pairs (from, to),
// and the lines removed, taken out.
void RenumeraRastro(RastroDocumento &r, const std::vector<std::pair<double, double>> &movidas,
                    const std::vector<double> &quitadas);

// Every trace the file of the kind keeps, by number and series (the series
// trimmed, in capitals): for a reader of many documents at once.
std::map<std::pair<double, QString>, RastroDocumento> RastrosDelFichero(const QString &tipo);
// Those of one number, in every series, by series (trimmed, in capitals).
std::map<QString, RastroDocumento> RastrosDelNumero(const QString &tipo, double numero);

// The trace of a stored document of the kind (`tipo` tells a return from an
// invoice) whose stored lines are those given, with what each line did
// worked out where its trace does not say: a delivery note's line took its
// units out (a pending ticket none), an invoice's line its own unless its
// delivery note did, a return's and a purchase's brought theirs in unless a
// purchase invoice's delivery note did.
RastroDocumento RastroConocido(const QString &tipo, double numero, const QString &serie,
                               const std::map<double, LineaAlmacenada> &guardadas);

// The units a line of the kind moves once stored: out for delivery notes and
// invoices, in for returns, purchase delivery notes and purchase invoices;
// none for a line carried from a delivery note, a service, or a document
// whose road moves no stock.
double UnidadesQueMueve(const QString &tipo, const QString &articulo, double cantidad, const OrigenLinea &origen,
                        bool sinStock);

// Where the row of a new document came from: what the road named for it, or
// the source of the conversion saving it (the line the row showed there).
OrigenLinea OrigenDeFilaNueva(const Documento &d, int fila);

// The trace a save leaves: each row with an article as the stored line of
// its number, with what it moves and where it came from (the stored trace
// for a stored line, the road's for a new one).
RastroDocumento RastroDeGrabacion(const Documento &d, const RegistroDocumento &r, const RastroDocumento &anterior);

// Whether a document of the kind whose trace is that, saved again with
// these rows, keeps every stored line carried on or carried from a delivery
// note as it was (article, warehouse, units); the refusal to tell otherwise,
// empty when it does. A removed line counts as changed where it cannot be
// released (purchases, whose links are their headers'). `llevadas` are the
// stored lines carried on: by line number, the document they went to.
// `cajaDelAlbaran` names the till whose ticket a delivery note is (empty for
// the office's): a line of a ticket is corrected at the till, not here.
QString CambioDeLineaLlevada(const QString &tipo, const RegistroDocumento &r,
                             const std::map<double, LineaAlmacenada> &guardadas, const RastroDocumento &rastro,
                             const std::map<double, double> &llevadas, const std::map<double, int> &filaDe,
                             const std::function<QString(double albaran)> &cajaDelAlbaran = {});

// The source line of a line of document `numero` of kind `tipo`, carried
// from `origen` with that article: pending again (an order's reserving its
// units again). Gives how many source lines were released. A source known
// only by its number is released by the article, as links stored before
// the trace name it. Fails with the engine's error.
int LiberaOrigen(const QString &tipo, double numero, const QString &serie, const OrigenLinea &origen,
                 const QString &articulo);
// The same source line, carried on by document `destino` (the invoice a
// deleted delivery note's line stays with): it names that document now.
// Gives where it lies, as the trace names it; nothing when none was found.
OrigenLinea PasaOrigen(const QString &tipo, double numero, const QString &serie, const OrigenLinea &origen,
                       const QString &articulo, double destino);
// The files that release may write for lines of that kind.
std::vector<dao::DatabaseRef> BasesDeOrigenes(const QString &tipo);
// The files of the kinds lines of that kind may be carried into.
std::vector<dao::DatabaseRef> BasesDeDestinos(const QString &tipo);

} // namespace torvex::documents
