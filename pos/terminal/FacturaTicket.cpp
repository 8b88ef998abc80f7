/*
 * Turns a till ticket held in a document into a sales invoice of the same series, and prepares
 * that document when the invoice goes to another customer. ClienteDeFactura comes first: it takes
 * LoCobrado's copy of the ticket's terms, reads the new customer and puts the terms back with
 * ConservaLoCobrado. FacturaDeTicket then retypes the document in place, draws the number, adjusts
 * the amounts and saves, all inside one unit of work. RechazoDeFacturaHoy makes the counter and
 * date checks beforehand without a document, sharing their wording with FacturaDeTicket. The
 * number reaches the save through the session, which is cleared on the way out.
 */
#include "pos/terminal/FacturaTicket.h"

#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/empresa/Contadores.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/flujo/Conversion.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/BancoDeCobro.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/CierreCaja.h"
#include "pos/terminal/ImportesTicket.h"
#include "pos/terminal/SesionCaja.h"

#include <algorithm>
#include <limits>

namespace torvex::pos {

namespace {

// Only the existence of the counter's row is asked for; no number is drawn. A failed read comes
// out as dao::Error, which both callers catch.
bool hayContador(const QString &serie)
{
    dao::RecordsetRef rs = data::BaseContadores->OpenRecordset(
        QStringLiteral("SELECT 1 FROM ContadorTabla WHERE IdContador = ?"), dao::RecordsetType::Snapshot, {serie});
    const bool hay = !rs->eof();
    rs->Close();
    return hay;
}

QString sinContador(const QString &serie)
{
    return QStringLiteral("La serie %1 no tiene contador de facturas: el ticket no se puede facturar. El contador "
                          "se da en TORVEX, Archivo → Empresas, Control de numeración.")
        .arg(serie);
}

QString facturaPosterior(double numero, const QString &serie, const QDate &fecha)
{
    // The number is cast because a double would print in short form: 1234567 would read
    // 1.23457e+06. Series and date go in together in one arg call, so a percent sign in the series
    // is not taken for a place marker.
    return QStringLiteral("La factura nº %1 de la serie %2 es del %3: una factura de hoy no puede llevar un número mayor "
                          "con una fecha anterior. El ticket queda como estaba. Compruebe la fecha de este equipo; el "
                          "ticket se factura en el cierre de la caja o con F12 desde ese día.")
        .arg(qint64(numero))
        .arg(serie, ui::FormateaFecha(fecha));
}

// Whatever happens, nothing of the conversion's marks outlives it.
struct Restaura {
    documents::Documento &d;
    ~Restaura()
    {
        d.NumeroDocumentoOrigen = 0;
        d.LineasDesdeAlbaran = 0;
        d.ConversionAFactura = 0;
        // This one belongs to the session, not to the document, so left set it would outlast this
        // ticket and still be there for the next save.
        sesion().NumeroPreasignado = 0;
    }
};

} // namespace

// Refusals found before the work starts return with motivo filled and the document untouched. From
// Restaura on, the document itself becomes the invoice, and every later exit passes through its
// destructor. In the result numero is the test of success: recargo may already hold an amount when
// the save then fails.
FacturaHecha FacturaDeTicket(documents::Documento &d)
{
    FacturaHecha r;
    using Cabecera = documents::CabeceraRegistro;
    const double ticket = documents::NumeroMostrado(d);
    const QString serie = documents::SerieDocumento(d);
    // Both are needed: a customer in the header, and the mark that the document was loaded from
    // storage. Without a stored ticket there would be no lines to read back or link further down.
    if (documents::TextoDe(d, &Cabecera::tercero).trimmed().isEmpty() || d.DocumentoCargado != 1) {
        r.motivo = QStringLiteral("El ticket nº %1 no está grabado en la serie %2.").arg(qint64(ticket)).arg(serie);
        return r;
    }
    try {
        if (!hayContador(serie)) {
            r.motivo = sinContador(serie);
            return r;
        }
    } catch (const dao::Error &e) {
        r.motivo = e.description();
        return r;
    }

    Restaura restaura{d};
    // Kept before the type is overwritten, since OrigenYaConvertido has to ask about the ticket's
    // own type.
    const QString tipoOrigen = d.TipoDocumento;
    d.TipoDocumento = QStringLiteral("FACT");
    // The loaded mark and its fingerprint describe the ticket; the invoice is a new document and
    // must not carry them.
    d.DocumentoCargado = 0;
    d.HuellaCargada.clear();
    d.NumeroDocumentoOrigen = ticket;
    // The ticket took its units out of stock when it was stored.
    d.LineasDesdeAlbaran = 1;
    documents::MuestraTexto(d, &Cabecera::fecha, ui::FormateaFecha(Hoy()));

    // The unit has to cover each database written or numbered here, beyond those the save names
    // for itself. The counters and the delivery notes are added only when absent, so neither is
    // listed twice.
    std::vector<dao::DatabaseRef> bases = documents::BasesGrabacion(d, false);
    for (const dao::DatabaseRef &b : {data::BaseContadores, data::BaseAlbaranes})
        if (std::find(bases.begin(), bases.end(), b) == bases.end())
            bases.push_back(b);

    // The surcharge the till takes beside the ticket's money is stored as
    // the session's, with the invoice.
    if (data::BaseMovimientos.isSet() && data::BaseMovimientos->isOpen())
        bases.push_back(data::BaseMovimientos);

    documents::GrabacionAnadida enlaces;
    enlaces.sinStock = true;
    // What each ticket line charged, price and amount with VAT: the invoice
    // keeps them, as the closing's invoices do, and prints them.
    std::vector<std::pair<QVariant, QVariant>> cobrados;
    // The surcharge's movement, drawn before the invoice is saved so that
    // the invoice keeps it as moved by its road.
    double movimiento = 0;
    // Everything is captured by reference, because cobrados, r.recargo and movimiento are still
    // empty here and are filled further down, before the save. Do not move those variables into an
    // inner scope.
    enlaces.tras = [&](documents::Documento &, double numero) {
        data::BaseAlbaranes->Execute(QStringLiteral("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = ? WHERE "
                                                    "ALBARAN2Numero = ? AND ALBARAN2Canal = ?"),
                                     {numero, ticket, serie});
        for (size_t i = 0; i < cobrados.size(); ++i)
            data::BaseFacturas->Execute(
                QStringLiteral("UPDATE FACTURASLineas SET FACTURAS2PrecioTPV = ?, FACTURAS2ImporteTPV = ? WHERE "
                               "FACTURAS2Numero = ? AND FACTURAS2Canal = ? AND FACTURAS2Linea = ?"),
                {cobrados[i].first, cobrados[i].second, numero, serie, double(i + 1)});
        if (!r.recargo.EsCero())
            SesionCaja::GrabaRecargoCobrado(movimiento, QStringLiteral("%1/%2").arg(serie).arg(qint64(numero)),
                                            documents::TextoDe(d, &Cabecera::formaPago).trimmed(), r.recargo);
    };
    try {
        dao::UnitOfWork unidad(bases);
        // Another till may have invoiced it since it was read.
        if (documents::OrigenYaConvertido(tipoOrigen, QStringLiteral("FACT"), ticket, serie))
            return r;
        // The invoice totals what the ticket collected, as the closing's do.
        std::vector<LineaDeNota> notas;
        {
            dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
                QStringLiteral("SELECT ALBARAN2ImporteTPV, ALBARAN2Importe, ALBARAN2PrecioTPV, ALBARAN2CuotaIVA, "
                               "ALBARAN2Precio FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ? "
                               "ORDER BY ALBARAN2Linea"),
                dao::RecordsetType::Snapshot, {ticket, serie});
            for (; !rs->eof(); rs->MoveNext()) {
                // Column 2, the price with VAT, is left out here on purpose; it goes to cobrados
                // together with column 0, the amount with VAT. Reordering the SELECT means
                // changing these indexes too.
                notas.push_back(LeeLineaDeNota(rs->value(0), rs->value(1), rs->value(3), rs->value(4)));
                cobrados.emplace_back(rs->value(2), rs->value(0));
            }
            rs->Close();
        }
        // A credit of an invoice gives back what its ticket gave back: the
        // till took no surcharge on it (it gives back no ticket whose invoice
        // had one), whoever the credit is made out to now.
        bool abono = false;
        {
            dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
                QStringLiteral("SELECT ALBARANNumerosudocu FROM AlbaranesTabla WHERE ALBARANNumero = ? AND "
                               "ALBARANCanal = ?"),
                dao::RecordsetType::Snapshot, {ticket, serie});
            // A filled ALBARANNumerosudocu is what marks the ticket as a credit; blank text or no
            // row counts as an ordinary ticket.
            abono = !rs->eof() && !rs->value(0).toString().trimmed().isEmpty();
            rs->Close();
        }
        // The engine's calculation goes first because the adjustment works over it. When a line
        // has no collected amount the adjustment returns early, and these figures are the ones
        // that stay.
        documents::CalculaTodas(d);
        AjustaFacturaDeTickets(d, notas, !abono);
        // What the invoice bills beyond what the ticket collected.
        r.recargo = documents::LeeTotales(d).total;
        for (const LineaDeNota &n : notas)
            r.recargo -= documents::Importe::DeCifra(n.bruto.value_or(0));
        const double numero = documents::SiguienteNumeroLibre(QStringLiteral("FACT"), serie);
        // Within the series the numbers follow the dates.
        if (const auto anterior = CierreCaja::UltimaFactura(serie, numero); anterior && anterior->second > Hoy()) {
            r.motivo = facturaPosterior(anterior->first, serie, anterior->second);
            return r;
        }
        sesion().NumeroPreasignado = numero;
        if (!r.recargo.EsCero()) {
            // The movement's number and the series/number text, such as 01/57, are used twice:
            // here in what the invoice keeps and again in enlaces.tras when the money is stored.
            // Both must stay the same.
            movimiento = SesionCaja::CalculaSiguienteMovimiento();
            enlaces.movido = documents::CodificaMovidas({SesionCaja::RecargoMovido(
                movimiento, QStringLiteral("%1/%2").arg(serie).arg(qint64(numero)), r.recargo)});
        }
        // A save that fails has told the user; nothing of it stays.
        if (!documents::GrabarDocumento(d, enlaces))
            return r;
        unidad.commit();
        r.numero = numero;
        // Read after the commit, which is harmless to the message below: PlazosSinRecibos catches
        // its own database errors, so a failure here cannot announce that nothing was saved.
        r.sinRecibos = PlazosSinRecibos(documents::TextoDe(d, &Cabecera::formaPago));
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido generar la factura del ticket. No se ha guardado ninguno "
                                             "de sus datos.\n") +
                                  e.description(),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("Quintavo Terminal"));
    }
    return r;
}

std::optional<QString> RechazoDeFacturaHoy(const QString &serie)
{
    try {
        if (!hayContador(serie))
            return sinContador(serie);
        // The series' last invoice, whatever number the next one draws.
        const double ninguno = std::numeric_limits<double>::max();
        if (const auto ultima = CierreCaja::UltimaFactura(serie, ninguno); ultima && ultima->second > Hoy())
            return facturaPosterior(ultima->first, serie, ultima->second);
    } catch (const dao::Error &) {
        // Read again, and said, when the invoice is made.
    }
    return std::nullopt;
}

std::optional<FormaSinRecibos> PlazosSinRecibos(const QString &formaPago)
{
    // Trimmed in both uses, so a code of blanks also becomes 0001.
    const QString codigo = formaPago.trimmed().isEmpty() ? QStringLiteral("0001") : formaPago.trimmed();
    try {
        dao::RecordsetRef rs = data::BaseFormasPago->OpenRecordset(
            QStringLiteral("SELECT FORMDESCRI, FORMINCLREMESAS, FORMOPCPREPAGO, FORMNUMPLAZOS FROM FORMASPAGO WHERE "
                           "FORMCODIGO = ?"),
            dao::RecordsetType::Snapshot, {codigo});
        std::optional<FormaSinRecibos> f;
        if (!rs->eof()) {
            const bool cartera = documents::NumeroDeCampo(rs->value(1)) == 1;
            const bool prepago = documents::NumeroDeCampo(rs->value(2)) == 1;
            const double plazos = documents::NumeroDeCampo(rs->value(3));
            // All three must hold. A method with 3 instalments, neither ticked for remittances nor
            // prepaid, is returned; the same one with 0 instalments is not.
            if (!cartera && !prepago && plazos > 0)
                f = FormaSinRecibos{codigo, rs->value(0).toString().trimmed(), plazos};
        }
        rs->Close();
        return f;
    } catch (const dao::Error &) {
        // A failed read looks the same to the caller as a method that does leave receipts.
        return std::nullopt;
    }
}

// Gathers the terms from the header record, the totals record and the document's own members,
// changing nothing. A field added here needs its line in ConservaLoCobrado, or it is copied and
// never put back.
CobroDelTicket LoCobrado(const documents::Documento &d)
{
    using H = documents::CabeceraRegistro;
    const documents::CabeceraRegistro h = documents::LeeCabecera(d);
    CobroDelTicket c;
    c.representante = h.representante;
    c.nombreRepresentante = h.nombreRepresentante;
    c.formaPago = h.formaPago;
    c.nombreFormaPago = h.nombreFormaPago;
    c.bancoCobro = documents::TextoDe(d, &H::bancoCobro);
    c.plazos = h.plazos;
    c.diasEntrePagos = h.diasEntrePagos;
    c.diasDesdeFactura = h.diasDesdeFactura;
    c.diaPrimerPago = h.diaPrimerPago;
    c.diaSegundoPago = h.diaSegundoPago;
    const documents::TotalesRegistro t = documents::LeeTotales(d);
    c.dtoDocumento = t.dtoDocumento;
    c.porGastos = t.porGastos;
    c.dtoProntoPago = d.DtoProntoPago;
    c.dtoComercial1 = d.DtoComercial1;
    c.dtoComercial2 = d.DtoComercial2;
    c.aplicarPuntoVerde = d.AplicarPuntoVerde;
    c.opcionTransferencia = d.OpcionTransferencia;
    c.exentoIva = d.ExentoIva;
    c.porcentajeIrpf = d.PorcentajeIRPF;
    c.adonIrpf = d.AdonIRPF;
    return c;
}

void ConservaLoCobrado(documents::Documento &d, const CobroDelTicket &c)
{
    using H = documents::CabeceraRegistro;
    using T = documents::TotalesRegistro;
    const std::pair<QString H::*, const QString *> textos[] = {
        {&H::representante, &c.representante},       {&H::nombreRepresentante, &c.nombreRepresentante},
        {&H::formaPago, &c.formaPago},               {&H::nombreFormaPago, &c.nombreFormaPago},
        {&H::plazos, &c.plazos},                     {&H::diasEntrePagos, &c.diasEntrePagos},
        {&H::diasDesdeFactura, &c.diasDesdeFactura}, {&H::diaPrimerPago, &c.diaPrimerPago},
        {&H::diaSegundoPago, &c.diaSegundoPago}};
    for (const auto &[campo, valor] : textos)
        documents::MuestraTexto(d, campo, *valor);
    // Paid on the spot, it is settled where the till took or gave the money,
    // whatever bank the ticket's customer chose for his own method.
    if (documents::PagoAlContado(d))
        documents::EligeBancoDeCobro(d);
    else
        documents::EligeEnCabecera(d, &H::bancoCobro, c.bancoCobro);
    documents::MuestraTexto(d, &T::dtoDocumento, documents::TextoNumero(c.dtoDocumento));
    documents::MuestraTexto(d, &T::porGastos, documents::TextoNumero(c.porGastos));
    d.DtoProntoPago = c.dtoProntoPago;
    d.DtoComercial1 = c.dtoComercial1;
    d.DtoComercial2 = c.dtoComercial2;
    d.AplicarPuntoVerde = c.aplicarPuntoVerde;
    d.OpcionTransferencia = c.opcionTransferencia;
    d.ExentoIva = c.exentoIva;
    d.PorcentajeIRPF = c.porcentajeIrpf;
    d.AdonIRPF = c.adonIrpf;
}

bool ClienteDeFactura(documents::Documento &d, const QString &codigo)
{
    using H = documents::CabeceraRegistro;
    // Taken before LeerCliente, which may replace these terms with the customer's own.
    const CobroDelTicket cobro = LoCobrado(d);
    const QString anterior = documents::TextoDe(d, &H::tercero);
    // Codes are padded to ten digits: 43 becomes 0000000043. A longer one is not cut.
    documents::MuestraTexto(d, &H::tercero, codigo.trimmed().rightJustified(10, u'0'));
    documents::LeerCliente(d);
    // An unknown code shows as a customer field left empty by the read. The previous code is then
    // read again, so that name, address and account return with it.
    const bool leido = !documents::TextoDe(d, &H::tercero).trimmed().isEmpty();
    if (!leido) {
        documents::MuestraTexto(d, &H::tercero, anterior);
        documents::LeerCliente(d);
    }
    ConservaLoCobrado(d, cobro);
    d.Modificado = true;
    return leido;
}

} // namespace torvex::pos
