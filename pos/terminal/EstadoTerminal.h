#pragma once

#include <QString>

namespace torvex::pos {

// What the terminal keeps for its whole run beside the shared session
// (company, folder, year and user live in torvex::sesion()).
struct EstadoTerminal {
    QString CajaActiva;                         // the till's code
    QString VendedorActivo;                     // the logged-in seller, a REPTABLA code
    QString CanalCaja = QStringLiteral("00");   // the till's billing series
    double NumeroAperturaActiva = 0;            // the till's open session
    double SaldoApertura = 0;                   // opening balance typed for a new session
    QString FormatoCantidad = QStringLiteral("##,#0.00");
    QString FormatoPrecio = QStringLiteral("##,#0.00");
    QString FormatoImporte = QStringLiteral("##,#0.00");
    QString FormatoMoneda = QStringLiteral("##,#0.00");

    // The invoice window's shared values: the kind it works on, the ticket
    // the sales screen hands it and the invoice stored last.
    QString TipoDocumento;
    double TicketAFacturar = 0;
    double UltimaFacturaGrabada = 0;
    // The cash closing drives the invoice window hidden: only the delivery
    // note's set-up runs at its load, it stays minimised, and its unload
    // leaves the report engine open once.
    bool FacturacionCierre = false;
    double VentanaMinimizada = 0;
    double DescargaDesdeCierre = 0;
};

EstadoTerminal &terminal();

// The series the till's tickets and invoices go in: "00" when it names none.
QString SerieCaja();

} // namespace torvex::pos
