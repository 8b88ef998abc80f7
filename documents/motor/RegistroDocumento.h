#pragma once

#include "documents/motor/Importe.h"

#include <QString>
#include <QStringList>

#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace torvex::documents {

// One class of the VAT summary, as the totals rebuild it from the lines
// (DesglosaIva): its amounts rounded once, to the cent.
struct ClaseIva {
    int tipo = 0;          // the lines' VAT type code
    double base = 0;       // amounts less their document-discount share
    double porIva = 0;     // VAT rate of the last line, surcharge apart
    double cuota = 0;      // VAT quota, surcharge apart
    double porRecargo = 0; // surcharge rate of the last line
    double recargo = 0;    // surcharge quota
    double irpf = 0;       // withholding quota of the class's lines
};

// A line of an open document as numbers: what the user typed or the article
// gave, and what the engine works out of it. The quotas are not rounded to
// the cent: the VAT classes round them once.
struct LineaRegistro {
    // What the line names, as typed.
    QString articulo;
    QString descripcion;
    QString cuentaVentas;   // its sales (or purchase) account, "" for the usual one
    QString almacen;
    QString proveedor, numeroSerie, garantia; // a sales line's extended data
    QString inicio, fin;    // the period a service line covers, as typed
    QString detalle;        // its extended description

    double cantidad = 0;
    double precio = 0;
    double descuento = 0;                 // per cent off the gross amount
    std::optional<double> descuento2;     // a second discount, on what the first leaves
    double iva = 0;                       // VAT rate with the surcharge in it
    double porRecargo = 0;                // surcharge rate
    double irpf = 0;                      // withholding rate
    double comision = 0;                  // commission rate; 100 marks target brackets
    double tasaPuntoVerde = 0;            // green-dot fee per unit, never discounted
    double regIva = 0;                    // VAT type code: the line's class
    double largo = 0, ancho = 0, grueso = 0, piezas = 0; // an article sold by measures
    double docuVa = 0;                    // the document the line was carried into, 0 for none
    // The stored line the row shows (0: never stored), in a document without
    // a window; a shown one keeps it in its grid, where it travels with the
    // row.
    double guardada = 0;

    // Grid columns whose cell holds no number (bit 1 << column): a save
    // leaves their stored fields as they were, as it always has.
    quint64 sinNumero = 0;
    // Grid columns whose cell holds any text, those the record keeps no
    // member for too: a save reads the rows down to the last that has one.
    quint64 conTexto = 0;

    // Worked out by ImportesLinea, each to the digits its cell shows, so
    // that the figure shown is the figure worked with. A line without an
    // amount counts in no class.
    bool conImporte = false;
    Importe importe;                      // at the company's amount decimals
    Importe cuotaDesc;                    // its share of the document discount
    Importe cuotaIva;                     // VAT with its surcharge
    Importe cuotaRecargo;
    Importe cuotaIrpf;
    Importe importeComision;
};

// One member of a line's record: a text, a figure, the second discount,
// or an amount (the line's, a quota).
struct MiembroLinea {
    QString LineaRegistro::*texto = nullptr;
    double LineaRegistro::*cifra = nullptr;
    std::optional<double> LineaRegistro::*opcional = nullptr;
    Importe LineaRegistro::*importe = nullptr;
    constexpr MiembroLinea(QString LineaRegistro::*t) : texto(t) {}
    constexpr MiembroLinea(double LineaRegistro::*c) : cifra(c) {}
    constexpr MiembroLinea(std::optional<double> LineaRegistro::*o) : opcional(o) {}
    constexpr MiembroLinea(Importe LineaRegistro::*i) : importe(i) {}
};

// How the company rounds a document: its amount decimals, and whether it
// works in whole pesetas. Some of the peseta rules compare the currency's
// name exactly, the totals' in capitals: the two are kept apart.
struct ReglaDocumento {
    int decimalesImportes = 2;
    bool pesetasLineas = false;  // lines and the general discount's split
    bool pesetasTotales = false; // the totals panel
};

// The totals panel and the VAT summary of an open document.
struct TotalesRegistro {
    double dtoDocumento = 0; // general discount, per cent
    double porGastos = 0;    // financial expenses, per cent of the amount less the discount

    Importe suma;      // the lines' amounts
    Importe descuento; // the general discount's amount
    Importe iva;       // VAT and surcharge
    Importe irpf;      // withholding
    Importe gastos;    // the financial expenses' amount
    Importe total;
    // Every class, in the VAT types' order: the summary shows three, a
    // document may have more.
    std::vector<ClaseIva> clases;
};

// The header of an open document: who it is for and on what terms, as the
// user typed or the party's record gave it.
struct CabeceraRegistro {
    QString fecha;             // as typed, dd/mm/yyyy
    QString numeroMostrado;    // the number shown, proposed or stored
    QString serie;
    QString tercero;           // customer or supplier code
    QString nombre, domicilio, codigoPostal, localidad, nif, telefono;
    QString representante, nombreRepresentante;
    QString formaPago, nombreFormaPago; // payment method code and name
    QString suDocumento;       // the party's own reference
    QString transportista, nombreTransportista;
    QString caja, cierre, arqueo; // the till that made it: code, opening and count numbers
    QString memo;
    QString libreDouble1;      // the free number's choice
    QString bancoTercero;      // the party's account chosen
    QString bancoCobro;        // the company's bank it is paid through
    // The payment terms as typed: count, days between, days from the
    // invoice, first and second day of payment.
    QString plazos, diasEntrePagos, diasDesdeFactura, diaPrimerPago, diaSegundoPago;
    // The delivery address: address, postcode, town, carriage, free text.
    std::array<QString, 5> envio;
    // The choices of the free number's, the party's accounts' and the
    // company's banks' lists, in a document without a window.
    std::array<QStringList, 3> listas;
};

// A class of the VAT summary as the window shows it: a figure left blank
// has none.
struct ResumenClase {
    std::optional<double> tipo, base, porIva, cuota, porRecargo, recargo, irpf;
    // Figures whose caption is empty, or holds blanks at most: a save stores
    // them apart from a caption that holds some other text.
    unsigned vacias = 0, enBlanco = 0;
    static constexpr unsigned Todas = (1u << 7) - 1;
    static unsigned Bit(std::optional<double> ResumenClase::*figura)
    {
        static constexpr std::optional<double> ResumenClase::*orden[] = {
            &ResumenClase::tipo,       &ResumenClase::base,    &ResumenClase::porIva, &ResumenClase::cuota,
            &ResumenClase::porRecargo, &ResumenClase::recargo, &ResumenClase::irpf};
        for (unsigned i = 0; i < std::size(orden); ++i)
            if (orden[i] == figura)
                return 1u << i;
        return 0;
    }
};

// An open document's figures: its header, its lines by grid row (row 1
// first), its totals and the VAT summary shown.
struct RegistroDocumento {
    CabeceraRegistro cabecera;
    std::vector<LineaRegistro> lineas;
    TotalesRegistro totales;
    std::array<ResumenClase, 3> resumen;
    // The panel's figures shown blank: bit i for the i-th of EnlacesTotales.
    unsigned totalesEnBlanco = ~0u;
};

} // namespace torvex::documents
