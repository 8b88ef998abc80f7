#pragma once

// The documents of the open year as stored, and what the book-keeper works
// out for each from its lines alone: amounts, VAT classes, totals. The
// rules compare the two; the other rules (forms, stock, commissions) take
// the worked-out figures, never the stored ones.

#include "secuencia/Libros.h"

#include <QDate>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace torvex::documents {
struct SeleccionCiclo;
}

namespace torvex::secuencia {

// Where a line came from, as the check itself carried it: the source's
// kind, series, number and row as shown, and what that row held. A line
// the periodic invoicing made bills a customer's item: kind "CUOTA", the
// customer as series, the item's line as number, its row in the run's list.
struct Procedencia {
    QString tipo, serie;
    double numero = 0, fila = 0;
    QString articulo;
    double unidades = 0;
};

struct LineaGuardada {
    double linea = 0;
    QString articulo, almacen, cuenta;
    double cantidad = 0, precio = 0, descuento = 0, descuento2 = 0;
    double iva = 0;        // VAT with its surcharge, per cent
    double porRecargo = 0; // the surcharge part of it
    double irpf = 0;
    double importe = 0, cuotaDesc = 0, cuotaIva = 0, cuotaIrpf = 0, cuotaRecargo = 0;
    double regIva = 0, tasa = 0; // VAT key; green-dot fee per unit
    double docuViene = 0, docuVa = 0;
    // Where the check's own record says it came from; nothing for a line
    // made where it stands, or of a document the record does not follow.
    std::optional<Procedencia> viene;
    bool periodica = false; // a period's line of a periodic invoice
    // What a till line collected with its VAT, and its price with VAT.
    std::optional<double> bruto;
    double precioTpv = 0;
};

struct ClaseGuardada {
    double tipo = 0, base = 0, porIva = 0, cuota = 0, porRecargo = 0, recargo = 0, irpf = 0;
};

struct DocumentoGuardado {
    QString tipo;  // PRES PEDI ALBA FACT CPED CALB CFAC
    QString serie; // upper case
    double numero = 0;
    QString fechaTexto;
    QDate fecha;
    QString tercero, representante, forma, caja;
    QString suDocumento; // the party's reference: the invoice a till's credit names
    double apertura = 0, arqueo = 0, estadoTicket = 0;
    std::array<ClaseGuardada, 3> clases{};
    double suma = 0, descuentos = 0, iva = 0, irpf = 0, total = 0, dto = 0, porGastos = 0, gastos = 0;
    QString asiento;
    // A purchase invoice's note (the header names it) and a purchase
    // note's invoice.
    QString numeroAlbaran, numeroFactura;
    bool importada = false; // a sales invoice the import of another program stored
    // Made by the periodic invoicing: a line bills a period, or its run
    // moved on or took out the items it billed (a one-off item's line, or
    // one of no amount, bills none), which its trace keeps to undo them.
    bool periodica = false;
    std::vector<LineaGuardada> lineas;
    bool registrado = false; // the check's own record of where lines came from follows it
    // Where each line came from, as the engine's trace of the document
    // keeps it: stored line -> (kind, number, line; 0 when only the
    // document is known; the series it lies in, the document's own where
    // the trace names none). Nothing for a kind that keeps none.
    std::optional<std::map<double, std::tuple<QString, double, double, QString>>> origenes;
    // The trace's own marks: its road moves no stock; it moved rows of
    // another file (a periodic item's due date) that a deletion puts back.
    bool rastroSinStock = false, rastroMovido = false;

    bool Compra() const { return tipo.startsWith(QLatin1Char('C')); }
    bool Factura() const { return tipo == QLatin1String("FACT") || tipo == QLatin1String("CFAC"); }
    // A sales return or a return to the supplier: series AB of the invoices.
    bool Devolucion() const { return Factura() && serie == QLatin1String("AB"); }
    bool Ticket() const { return tipo == QLatin1String("ALBA") && !caja.isEmpty(); }
    QString Nombre() const; // "el albarán 00/3"
    QString Del() const;    // "del albarán 00/3", "de la factura 00/3"
};

// What the lines give a document, in cents.
struct Cifras {
    struct Linea {
        qint64 importe = 0;                 // its amount
        double base = 0;                    // less its share of the general discount, unrounded
        qint64 parteBase = 0, parteIva = 0; // its share of its class's base, and (till) of its VAT
        // Its share of its class's base as the listings and the commissions
        // report it: by the largest remainders (the till's, its parteBase).
        qint64 parteVenta = 0;
        size_t clase = 0;
    };
    struct Clase {
        QString clave;
        double tipo = 0;
        double porIva = 0, porRecargo = 0; // of its last line
        bool variosTipos = false;           // its lines are not all at one rate
        qint64 importe = 0, descuento = 0, base = 0, cuota = 0, recargo = 0, irpf = 0;
        // Its base, VAT and surcharge by VAT rate (one entry but for a class of several rates).
        std::map<double, std::array<qint64, 3>> porTipo;
        std::vector<size_t> lineas;
    };
    bool ivaIncluido = false; // the till's split: amounts with VAT
    std::vector<Linea> lineas;
    std::vector<Clase> clases; // in the order of their VAT keys
    qint64 suma = 0, descuento = 0, iva = 0, irpf = 0, gastos = 0, total = 0;
};

// The equivalence surcharge a till invoice bills a customer in its regime
// on a VAT class that collected `cobrado` cents at `iva` %: the class's base
// (what it collected over 1 + rate, rounded once) at `recargo` %, rounded once.
qint64 RecargoDeLoCobrado(qint64 cobrado, double iva, double recargo);
// Whether a till's invoice bills a customer of that regime the surcharge:
// F12's does; a credit the closing makes for a return (it names the invoice
// it credits) keeps what the return paid back.
bool FacturaDeCajaConRecargo(const DocumentoGuardado &d, double regimen);

// Each line's base and VAT where they are given (those of the ticket a till
// invoice's line is); nothing to work it out.
using Partes = std::vector<std::optional<std::pair<qint64, qint64>>>;
Cifras Calcula(const DocumentoGuardado &d, const Partes &dadas = {});

// What a document holds, to tell whether a step saved it again. Where its
// lines went is left out: a step that carries them on to another document,
// or frees them, marks them and saves nothing else of it.
QByteArray Huella(const DocumentoGuardado &d);
// What its writer wrote, where its lines came from left out as well: a
// source's deletion hands its lines' origin on to the document they went
// into without saving it.
QByteArray HuellaEscrita(const DocumentoGuardado &d);

// The check's own record of where lines came from, kept through a run
// (a company opened starts it empty), never read off the engine's traces:
// each document that took lines from another, by year, kind, series and
// number, one entry for each of its line rows in order, empty for a row of
// its own. The steps write it as they carry, change or delete lines.
using ClaveDeRegistro = std::tuple<QString, QString, QString, double>;
using Registro = std::map<ClaveDeRegistro, std::vector<std::optional<Procedencia>>>;
Registro &RegistroDeOrigenes();
// A document made in the open year of those rows.
void RegistraLlevadas(const QString &tipo, const QString &serie, double numero,
                      std::vector<std::optional<Procedencia>> filas);
struct Libro;
// The documents of kind `tipoHecho` a run made, in order, of the ticked
// lines of the sources `s` names, as they stood before it (`previo`).
void RegistraTanda(const Libro &previo, const documents::SeleccionCiclo &s, const QString &tipoHecho,
                   const std::vector<double> &hechos);
// A row typed at the end, or row `fila` (from 1) taken out, of a document
// saved so; of the open year unless another is named.
void RegistraFilaNueva(const QString &tipo, const QString &serie, double numero, const QString &ejercicio = {});
void RegistraFilaQuitada(const QString &tipo, const QString &serie, double numero, int fila,
                         const QString &ejercicio = {});
// The documents `primero` to `ultimo` of that kind and series the periodic
// invoicing made, each row billing one of `cuotas` (its customer in `serie`,
// its article and units). While the record follows them, they are of items
// however their rows change later.
void RegistraCuotas(const Libro &libro, const QString &tipo, const QString &serie, double primero, double ultimo,
                    std::vector<Procedencia> cuotas);
std::set<ClaveDeRegistro> &DocumentosDeCuotas(); // those it made, emptied with the record
bool DeCuotas(const QString &ejercicio, const DocumentoGuardado &d);
// A document made of those rows, named with its year: another
// workstation's, as its step recorded them, in whatever year it works.
void RegistraLlevadasDe(const ClaveDeRegistro &clave, std::vector<std::optional<Procedencia>> filas);
// The payment method the check typed in an invoice's header, by the same
// key (a return's kind FACT): its receipts are that method's, whatever the
// party's card says. A document deleted loses it.
std::map<ClaveDeRegistro, QString> &FormasTecleadas();
// The highest number each counter of a year has handed out, as the check
// saw it used: (year, the counter's field, series) -> number. A document's
// number counts while it stands (each state taken notes it), once it is
// deleted, and where a step used it on the way (a document moved to another
// series and back, an order received and deleted). Counters are never
// handed back.
using ClaveContador = std::tuple<QString, QString, QString>;
std::map<ClaveContador, double> &NumerosUsados();
// That number of a kind and series used, in the open year unless another is named.
void AnotaNumeroUsado(const QString &tipo, const QString &serie, double numero, const QString &ejercicio = {});
// A document deleted: it holds nothing, and the lines that came from it
// come from where its own came from, or from nowhere.
void RegistraBorrado(const QString &tipo, const QString &serie, double numero, const QString &ejercicio = {});

// Every document of a year of both sides, with its figures.
struct Libro {
    QString ejercicio;
    std::vector<DocumentoGuardado> documentos;
    std::vector<Cifras> cifras;
    std::map<ClaveDocumento, size_t> indice;

    const DocumentoGuardado *Busca(const QString &tipo, const QString &serie, double numero) const;
    const Cifras &CifrasDe(const DocumentoGuardado &d) const { return cifras[size_t(&d - documentos.data())]; }
};

// The open year's book; once while a MismoMomento lives.
Libro LeeLibro();
// An invoice with nothing to post: the journal gets no entry of it.
bool SinNadaQuePostear(const DocumentoGuardado &d);
// The same of another year, its files read from disk.
Libro LeeLibroDe(const QString &ejercicio);

// Each line's amount and quotas, each class, each header's figures; a
// sales return holds no line of negative units.
void DocumentosCuadran(const Libro &l, std::vector<Fallo> &f);
// The invoices the check imported from another program, by year and
// number: each line the source gave it, by line, with the rates the
// source's codes give it (its band's VAT and surcharge, the withholding of
// its code). A line the office takes out, or whose article it types again,
// is the source's no more; the lines after one taken out move up one.
struct LineaImportada {
    QString articulo;
    double iva = 0, recargo = 0, irpf = 0;
};
using Importadas = std::map<std::pair<QString, double>, std::map<double, LineaImportada>>;
Importadas &FacturasImportadas();
// Each production order's delivery note as the order last made it, by the
// order's number: processing the order again makes it afresh from the order,
// whatever the office changed in it since.
std::map<QString, DocumentoGuardado> &NotasDeOrdenes();
struct Lectura;
// What a saved change said of an invoice's lines ("Línea quitada",
// "Artículo tecleado": clave "kind|series|number|line", the year).
void AnotaImportadas(const std::vector<Lectura> &lecturas);

// Each line's rates as its article and its document's party call for: the
// VAT of the article's class (the till's alone), the surcharge of a customer
// in the surcharge regime, the withholding its customer or supplier is
// subject to. An imported line has those its source gave it, an expense's
// those its typed codes give.
void TiposDeLineas(const Libro &l, std::vector<Fallo> &f);
// Each invoice's receipts add up to its total ("factura-recibos"); while
// it was not saved since one of them was collected, remitted or returned
// (nor had one taken out of the portfolio or returned unpaid), each is the
// instalment its payment method gives it, its due date and amount, touched
// or not ("recibo-vencimiento"): collecting or remitting a receipt moves
// neither. Saved again once one was, an invoice keeps the receipts touched
// then as they were, even after a remittance is undone, and issues what
// they leave over its last instalments, as many as they leave free (one at
// least), in the order of the other receipts' numbers. `antes` is the
// state before the step.
void RecibosDeFacturas(const Libro &l, const Estado &antes, std::vector<Fallo> &f);
// The receipts touched now, every year's, each invoice's own (an unpaid
// one's copy is not one).
RecibosPorNumero RecibosTocadosAhora();
// Of each invoice saved again (`regrabadas`, after the step), the receipts
// touched before its last save, which that save kept: those before the
// step for one the step saved. None known for a state taken with none
// before it.
RecibosPorNumero ConservadosTras(const RecibosTocados &regrabadas, const Estado *antes);
// The touched invoices (`tocadas`) a step saved, by what it says it saved,
// added to those saved before (none given: every touched one, whose story
// is not known).
RecibosTocados RegrabadasTras(const RecibosTocados &tocadas, const RecibosTocados *antes, const RecibosTocados *regrabadas);
// The invoices of every year a receipt of which is collected, remitted or
// returned now, with those touched before.
RecibosTocados RecibosTocadosTras(const RecibosTocados *antes);
// Each carried line is named by exactly one line of the document it went
// into, and each line that came from another is named by it.
void LineasLlevadas(const Libro &l, std::vector<Fallo> &f);
// Each line the record knows came from another says so in its stored trace
// (DocuViene), and the document's own trace names the same source; a
// purchase invoice of one note's rows names that note in its header.
void LineasDeOrigen(const Libro &l, std::vector<Fallo> &f);
// Each line the record knows bills a periodic item comes from no document
// in its stored trace, and its invoice's trace says its road moves no stock
// and moved the items on.
void LineasDeCuotas(const Libro &l, std::vector<Fallo> &f);
// Each invoice's entry posts its total, bases, VAT, surcharge, withholding
// and discount on their accounts.
void AsientosDeFacturas(const Libro &l, std::vector<Fallo> &f);

} // namespace torvex::secuencia
