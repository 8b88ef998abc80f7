#pragma once

#include "documents/motor/ControlesDocumento.h"
#include "documents/motor/CuentaPorDar.h"
#include "documents/motor/MascarasDocumento.h"
#include "documents/motor/OrigenLinea.h"
#include "documents/motor/RegistroDocumento.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace torvex::documents {

// Windows the engine opens while it reads a party or an article, and what it
// gets back from them. A document without a window leaves them empty: the
// engine then goes on as if the user had closed the window without saving.
struct VentanasDocumento {
    // Shows the customers (or suppliers) window on a new record with that
    // code; returns when it has closed.
    std::function<void(const QString &codigo)> AltaCliente;
    std::function<void(const QString &codigo)> AltaProveedor;
    // Shows the article window on a new article with that code; returns the
    // code of the article it saved, "" when none.
    std::function<QString(const QString &codigo)> AltaArticulo;
};

// A commercial document being edited: its record, where it is shown (a
// window, or controls a test drives; none for the batch runs) and the
// values the window keeps beside them. Every engine operation works on one
// of these, so the same logic runs with or without the document window.
class Documento
{
public:
    // A document shown in these controls.
    explicit Documento(ControlesDocumento &controles);
    // A document without a window: its record alone holds it, with that many
    // rows of lines, the captions' row 0 counted.
    explicit Documento(int filas = 100);
    ~Documento();
    // ClasesIva refers to its own record.
    Documento(const Documento &) = delete;
    Documento &operator=(const Documento &) = delete;

    // Where the document is shown, none without a window. In the engine only
    // the binding (EnlaceDocumento) goes through it; the window and the tests
    // reach its controls by name (ControlesPorNombre).
    ControlesDocumento *const vista;
    VentanasDocumento ventanas;

    // The kind ("FACT", "CPED", ...); a kind beginning with "C" is a purchase.
    QString TipoDocumento;
    bool EsCompra() const { return TipoDocumento.trimmed().startsWith(QLatin1Char('C')); }
    MascarasDocumento mascaras;

    // ---- Header state, filled when the party is read --------------------------
    QString CuentaVentasCliente;  // customer's own sales account, "" when none
    QString TipoClienteDocumento; // customer type code, trimmed
    QString TarifaCliente;        // tariff letter
    double PorcentajeIRPF = 0;    // withholding rate of the party
    double AdonIRPF = 0;          // and its key
    double CuentaCliente = 0;     // ledger account of the party
    double DtoProntoPago = 0;
    double DtoComercial1 = 0;
    double DtoComercial2 = 0;
    double AplicarPuntoVerde = 0;
    double OpcionTransferencia = 0; // payment method paid by transfer
    QString FormaPagoDelBanco;      // the payment method the bank choice was made for
    // The payment method the header's terms were given for (the party's
    // card's, a stored document's, one typed): another one brings its own.
    QString FormaPagoDeLosPlazos;
    // The party card's method and its five terms, which that method brings back.
    QString FormaPagoDelTercero;
    std::array<QString, 5> PlazosDelTercero;
    double TarifaPropiaCliente = 0; // the customer keeps prices of its own
    // The party's VAT settings, kept when it is read so that every line takes
    // the rates of this party: customers' exemption and regime, suppliers'
    // position in their VAT list.
    double ExentoIva = 0;
    double RegimenIvaTercero = 0;

    // ---- Rates of the line being filled -----------------------------------------
    double PorcentajeIVA = 0;
    double PorcentajeRecargo = 0;
    double RegimenIVA = 0;

    // ---- Window state --------------------------------------------------------
    double DocumentoCargado = 0;       // 1: the document shown is stored
    int LineasDesdeAlbaran = 0;        // 1: the lines' stock moved with their delivery note
    double NumeroDocumentoOrigen = 0;  // document a conversion started from
    double ConversionEnCurso = 0;      // 1 while a conversion saves its source and its new document
    QString TipoOrigenConversion;      // the source's kind during a conversion's second save
    double ConversionAFactura = 0;     // 1 while a conversion saves the invoice it makes
    double NumeroDocumentoNuevo = 0;   // the number shown: proposed, chosen to load, or drawn at save
    double NumeroReciboCartera = 0;    // left by the receivables step of an invoice save
    QString NumeroAsientoActual;       // journal entry the last posting wrote
    QString NumeroAsientoPago;         // the payment entry this save wrote, stored with the document
    double AsientoDocumento = 0;       // entry of the stored document, as its removal found it
    double AsientoPagoDocumento = 0;   // its payment entry, likewise: posted again under the same number
    // The payment entry a stored invoice records (its number, the account it
    // settled the invoice through, its concept), as its removal found it: a
    // save posts it again, whichever road posted it, and no payment of its own.
    QString AsientoPagoGuardado, CuentaPagoGuardado, ConceptoPagoGuardado;
    double NumeroContable = 0;         // number the document is posted and stored under in a save
    QString FamiliaArticulo;           // family of the article read last
    double ArticuloPorMedidas = 0;     // 1: the article read last is sold by measures
    double RepresentantePorObjetivos = 0;
    double VistaPreviaAsiento = 0;     // 1 while the journal preview is shown
    QString SerieAnterior;
    bool Modificado = false;           // changes not stored yet
    // The day the warranties the program proposed for its lines count from
    // (the document's date as they were proposed); none until a line takes
    // one, or a stored document is loaded.
    QDate GarantiasDesde;
    QByteArray HuellaCargada;          // the stored rows as loaded or last saved here
    // While a road saves a new document: where each row's line came from
    // (by row, from 1), when the conversion marks above do not say it.
    std::vector<OrigenLinea> OrigenesDeFilas;
    // While a road whose documents move no stock saves one: it is marked so,
    // and no later save of it moves any.
    bool CaminoSinStock = false;
    // What the last save's posting was refused for lacking, each account by
    // where it is given; empty when it was not refused for an account.
    std::vector<CuentaPorDar> CuentasPorDar;

    // The extended description of each line, by grid row.
    QString DetalleLinea(int fila) const;
    void FijaDetalleLinea(int fila, const QString &texto);
    void VaciaDetalles() { detalles_.clear(); }

    // The whole document as numbers and texts: its header, one line for
    // each grid row from row 1, the figures the last totals worked out
    // (every VAT class: a document may have more than the three the summary
    // shows), the panel and the summary shown. A shown document's controls
    // report each change into it.
    RegistroDocumento registro;
    std::vector<ClaseIva> &ClasesIva = registro.totales.clases;
    // While the binding shows a figure the engine assigned to the record:
    // the controls' report of that change is not read back.
    bool mostrandoCalculo = false;


private:
    std::map<int, QString> detalles_;
};

} // namespace torvex::documents
