#include "pos/terminal/AlmacenTickets.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Ofertas.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Albaranes.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DesgloseIva.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/PrecioLinea.h"
#include "platform/core/Ejercicio.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/ConsultaTickets.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/ImportesTicket.h"
#include "pos/terminal/LineasTicket.h"

#include <QHash>

#include <cmath>
#include <optional>
#include <vector>

namespace torvex::pos {

namespace {

const QString TituloPrograma = QStringLiteral("Quintavo Terminal");

QString canal()
{
    const QString c = terminal().CanalCaja.trimmed();
    return c.isEmpty() ? QStringLiteral("00") : c;
}

std::optional<double> numero(const QString &celda)
{
    if (celda.trimmed().isEmpty())
        return std::nullopt;
    return ui::LeeNumero(celda.trimmed());
}

// The ticket's VAT classes, VAT included: the lines of one VAT type (or,
// for a line without one, of one rate), each with what it collected.
documents::DesgloseIva desgloseDe(const QList<LineaTicket> &lineas)
{
    std::vector<Cobro> v;
    for (const LineaTicket &l : lineas)
        v.push_back({l.TipoIva, l.Iva.value_or(0), LineasTicket::ImporteCobrado(l)});
    return RepartoDeLoCobrado(v);
}

struct DatosLeidos {
    QString fecha; // the ticket's day, "dd/mm/yyyy"
    // Stored on another day than its sale's (a pending ticket of the year
    // before paid after midnight): the sale's time, kept with its day, and
    // when it was paid.
    std::optional<QString> hora;
    std::optional<QDateTime> cobro;
    QString cliente;
    QString nombreVendedor;
    std::optional<std::pair<QString, QString>> formaPago;
    // What that method's invoice falls due by, as in the office.
    std::optional<documents::PlazosDePago> plazos;
    QList<std::optional<QString>> tiposOferta;
};

QString fechaHoy()
{
    return Hoy().toString(QStringLiteral("dd/MM/yyyy"));
}

// A line's units as its stored row keeps them, to the company's decimals
// of quantities: what the stock moves by too (a promotion's gift can come
// to a fraction of more decimals than the row keeps).
double unidadesGuardadas(const LineaTicket &l) { return RedondeaConFormato(l.Cantidad, terminal().FormatoCantidad); }

// Takes the lines' units out of the year's stock (or, with signo 1, puts
// them back) as a sales document does: a warehouse without a row for the
// article gets one, and the article's stock follows its warehouses.
void descuentaStock(const QList<LineaTicket> &lineas, double signo = -1)
{
    for (const LineaTicket &l : lineas) {
        const QString articulo = l.Articulo.trimmed();
        if (articulo.isEmpty() || !l.FraNumero.trimmed().isEmpty())
            continue;
        if (data::EsServicio(articulo))
            continue;
        const double cantidad = unidadesGuardadas(l);
        QString almacen = l.Almacen.trimmed();
        if (almacen.isEmpty())
            almacen = QStringLiteral("0001");
        if (signo < 0) {
            data::DescuentaStockAlmacen(articulo, almacen, cantidad, fechaHoy());
        } else {
            data::CambioStock c;
            c.articulo = articulo;
            c.almacen = almacen;
            c.stock = cantidad;
            data::AplicaCambioStock(c);
        }
        data::ActualizaStockArticulo(articulo);
    }
}

bool cabeceraExiste(double n, const QString &serie, double *estado = nullptr, double *arqueo = nullptr,
                    QDate *fecha = nullptr, QString *hora = nullptr)
{
    if (!data::BuscaFila(data::TablaAlbaranes, QStringLiteral("AlbaranesNumIndice"), {n, serie}))
        return false;
    if (estado)
        *estado = data::TablaAlbaranes->value(data::CampoEstadoTicket).toDouble();
    if (arqueo)
        *arqueo = data::TablaAlbaranes->value("ALBARANNumeroArqueo").toDouble();
    if (fecha) {
        const QVariant v = data::TablaAlbaranes->value("ALBARANFecha");
        *fecha = v.typeId() == QMetaType::QString ? ui::LeeFecha(v.toString().trimmed()) : v.toDate();
    }
    if (hora)
        *hora = data::TablaAlbaranes->value(data::CampoHoraTicket).toString();
    return true;
}

// Whether the till's session the terminal sells in has been closed (by
// another terminal of the till). A session without a record is not.
bool sesionCerrada()
{
    if (!data::BaseOperaciones.isSet() || !data::BaseOperaciones->isOpen())
        return false;
    const EstadoTerminal &t = terminal();
    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        QStringLiteral("SELECT 1 FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? AND NUMEROAPERTURACIERRE = ? AND "
                       "CIERREFECHA IS NOT NULL"),
        dao::RecordsetType::Snapshot, {t.CajaActiva, t.NumeroAperturaActiva});
    const bool cerrada = !rs->eof();
    rs->Close();
    return cerrada;
}

// The day a ticket is stored on: today, but for a ticket left pending in
// the till's year and paid (or left pending again) after New Year's
// midnight, which stays in that year on the day it was sold: the session's
// closing invoices it there, and that year declares it.
QDate diaDeGrabacion(bool existe, double guardado, const QDate &vendido, int estado)
{
    const int anio = sesion().EjercicioActivo.trimmed().left(4).toInt();
    if (existe && guardado == 2 && (estado == 1 || estado == 2) && vendido.isValid() && vendido.year() == anio &&
        Hoy().year() != anio)
        return vendido;
    return Hoy();
}

// The till works in the year of the files it opened at its start: a sale
// past New Year's midnight waits for the session's closing.
QString textoFueraDelEjercicio(const QDate &fecha, int anio)
{
    return QStringLiteral("La fecha %1 no está en el ejercicio de la caja, %2: el ticket no se ha grabado.\nPara "
                          "vender en %3, cuente y cierre la caja con F9 y vuelva a entrar en el terminal.")
        .arg(ui::FormateaFecha(fecha))
        .arg(anio)
        .arg(fecha.year());
}

double contadorDe(const QString &serie, bool *hayFila)
{
    dao::RecordsetRef rs = data::BaseContadores->OpenRecordset(
        QStringLiteral("SELECT EmpNumAlbaranVentas FROM ContadorTabla WHERE IdContador = ?"),
        dao::RecordsetType::Snapshot, {serie});
    double n = 0;
    *hayFila = rs->hasCurrent();
    if (*hayFila)
        n = rs->value(0).toDouble();
    rs->Close();
    return n;
}

// The ticket's stored lines that name their invoice, by line number; then
// the lines are taken out: a store replaces them all.
QHash<qint64, QVariant> quitaLineas(double n, const QString &serie)
{
    QHash<qint64, QVariant> enlaces;
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT ALBARAN2Linea, ALBARAN2DocuVa FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND "
                       "ALBARAN2Canal = ? AND ALBARAN2DocuVa <> 0"),
        dao::RecordsetType::Snapshot, {n, serie});
    for (; !rs->eof(); rs->MoveNext())
        enlaces.insert(qint64(rs->value(0).toDouble()), rs->value(1));
    rs->Close();
    data::BaseAlbaranes->Execute(
        QStringLiteral("DELETE FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ?"), {n, serie});
    return enlaces;
}

// What the till knows of a ticket stored as a delivery note; the rest of
// the header and lines is left as it stands.
documents::CamposConocidos conocidosDelTicket(bool conFormaPago, bool conReferencia)
{
    using H = documents::CabeceraRegistro;
    using R = documents::TotalesRegistro;
    using L = documents::LineaRegistro;
    documents::CamposConocidos c;
    c.cabecera = {&H::fecha,     &H::tercero,       &H::telefono,     &H::nombre,
                  &H::nif,       &H::domicilio,     &H::codigoPostal, &H::localidad,
                  &H::representante, &H::nombreRepresentante, &H::caja, &H::cierre, &H::arqueo};
    if (conFormaPago)
        c.cabecera.insert(c.cabecera.end(), {&H::formaPago, &H::nombreFormaPago, &H::plazos, &H::diasEntrePagos,
                                             &H::diasDesdeFactura, &H::diaPrimerPago, &H::diaSegundoPago});
    if (conReferencia)
        c.cabecera.push_back(&H::suDocumento);
    c.totales = {&R::suma, &R::iva, &R::irpf, &R::total};
    c.lineas = {&L::articulo, &L::descripcion, &L::cantidad, &L::precio,    &L::descuento,   &L::iva,
                &L::importe,  &L::cuotaDesc,   &L::cuotaIva, &L::regIva,    &L::almacen,     &L::cuentaVentas,
                &L::detalle};
    return c;
}

// The ticket as the engine's record of a delivery note: the till's
// customer, the seller, the VAT classes of what was collected and the
// lines with their shares of them.
documents::RegistroDocumento registroDelTicket(const TicketPantalla &ticket, const documents::DesgloseIva &desglose,
                                               const DatosLeidos &d, const QString &vendedor, double arqueo)
{
    using documents::TextoNumero;
    const EstadoTerminal &t = terminal();
    documents::RegistroDocumento r;
    documents::CabeceraRegistro &h = r.cabecera;
    h.fecha = d.fecha;
    h.tercero = d.cliente;
    h.nombre = ticket.Cliente.Nombre;
    h.nif = ticket.Cliente.Cif;
    h.domicilio = ticket.Cliente.Domicilio;
    h.codigoPostal = ticket.Cliente.CPostal;
    h.localidad = ticket.Cliente.Localidad;
    h.suDocumento = ticket.Referencia;
    h.representante = vendedor;
    h.nombreRepresentante = d.nombreVendedor;
    h.caja = t.CajaActiva;
    h.cierre = TextoNumero(t.NumeroAperturaActiva);
    h.arqueo = TextoNumero(arqueo);
    if (d.formaPago) {
        h.formaPago = d.formaPago->first;
        h.nombreFormaPago = d.formaPago->second;
    }
    if (d.plazos) {
        const documents::PlazosDePago &p = *d.plazos;
        h.plazos = p[0];
        h.diasEntrePagos = p[1];
        h.diasDesdeFactura = p[2];
        h.diaPrimerPago = p[3];
        h.diaSegundoPago = p[4];
    }

    // Every line counts: a class per VAT type of the lines. A class keeps
    // its type and rate whatever its sign: a return is still at its rate,
    // and its paper and its invoice say so.
    const std::vector<documents::ClaseDesglosada> &clases = desglose.clases;
    for (size_t k = 0; k < r.resumen.size(); ++k) {
        documents::ResumenClase &resumen = r.resumen[k];
        const bool hay = k < clases.size();
        const bool conBase = hay && !clases[k].base.EsCero();
        resumen.base = hay ? clases[k].base.Double() : 0.0;
        resumen.tipo = conBase ? clases[k].tipo : 0.0;
        resumen.porIva = conBase ? clases[k].porIva : 0.0;
        resumen.cuota = hay ? clases[k].cuota.Double() : 0.0;
    }
    r.totales.suma = desglose.base;
    r.totales.iva = desglose.cuota;
    // The ticket's total as the screen showed it and the payment asked it;
    // the classes add up to it.
    r.totales.total = LineasTicket::TotalTicket(ticket.Lineas);

    using C = documents::ColumnasLinea;
    for (qsizetype i = 0; i < ticket.Lineas.size(); ++i) {
        const LineaTicket &l = ticket.Lineas[i];
        const double iva = l.Iva.value_or(0);
        // What the line collected, and the share of its class's base and VAT
        // it holds: the lines add up to the ticket's header.
        const documents::RepartoLinea &parte = desglose.lineas[size_t(i)];
        documents::LineaRegistro x;
        x.articulo = l.Articulo;
        x.descripcion = l.Descripcion.left(35);
        x.cantidad = unidadesGuardadas(l);
        x.descuento = l.Dto;
        x.iva = iva;
        x.cuotaDesc = l.DtoTotal;
        x.cuotaIva = parte.cuota;
        x.conImporte = true;
        x.importe = parte.base;
        // Without VAT, the price that gives the line its share of the base,
        // so that the delivery note multiplies out wherever it is shown.
        x.precio = documents::PrecioParaImporte(x, parte.base, documents::DecimalesMascara(t.FormatoPrecio),
                                                documents::ReglaDeLaEmpresa(t.FormatoImporte))
                       .value_or(RedondeaConFormato(l.Precio / (1 + iva / 100), t.FormatoPrecio));
        x.almacen = l.Almacen;
        x.detalle = l.Detalle;
        x.sinNumero = 0;
        // A cell without a number leaves its field unset.
        if (const std::optional<double> tipo = l.TipoIva)
            x.regIva = *tipo;
        else
            x.sinNumero |= quint64(1) << C::RegIva;
        if (numero(l.CtaVentas))
            x.cuentaVentas = l.CtaVentas.trimmed();
        else
            x.sinNumero |= quint64(1) << C::CuentaVentas;
        r.lineas.push_back(std::move(x));
    }
    return r;
}

// The header and the lines through the engine's writer, with what only a
// ticket stores: its state and time, and each line's price and amount with
// VAT, its offer and its link to the invoice it is in. A line stored with a
// link to its invoice keeps it: a ticket is never taken out of its invoice
// by being stored again.
void escribeTicket(const TicketPantalla &ticket, const documents::DesgloseIva &desglose, const DatosLeidos &d,
                   double n, int estado, const QString &vendedor, const QString &serie, double arqueo)
{
    const EstadoTerminal &t = terminal();
    const QHash<qint64, QVariant> enlaces = quitaLineas(n, serie);
    documents::EscrituraRegistro e;
    e.numero = n;
    e.serie = serie;
    e.conocidos = conocidosDelTicket(d.formaPago.has_value(), !ticket.Referencia.isEmpty());
    e.propios.cabecera = [&](dao::Recordset &cab) {
        cab.setValue(data::CampoEstadoTicket, double(estado));
        cab.setValue(data::CampoHoraTicket, d.hora.value_or(Ahora().time().toString(QStringLiteral("HH:mm:ss"))));
        cab.setValue(CampoCobroTicket, d.cobro ? QVariant(ui::FormateaFecha(d.cobro->date()) + u' ' +
                                                          d.cobro->time().toString(QStringLiteral("HH:mm:ss")))
                                               : QVariant());
    };
    e.propios.linea = [&](dao::Recordset &lin, int fila) {
        const LineaTicket &l = ticket.Lineas[fila - 1];
        const documents::RepartoLinea &parte = desglose.lineas[size_t(fila - 1)];
        // The price the line was charged at, to the five decimals a
        // promotion's keeps: cut to the price's format, its units would no
        // longer give what the line collected, nor a return of them.
        lin.setValue("ALBARAN2PrecioTPV", RedondeaConFormato(l.Precio, AlmacenTickets::kFormatoPrecioCobrado));
        lin.setValue("ALBARAN2CodigoOferta", l.CodigoOferta);
        if (const std::optional<QString> tipo = d.tiposOferta.value(fila - 1))
            lin.setValue("ALBARAN2TipoOferta", *tipo);
        lin.setValue("ALBARAN2ImporteOferta", RedondeaConFormato(l.DiferenciaOferta.Double(), t.FormatoImporte));
        lin.setValue("ALBARAN2ImporteTPV", (parte.base + parte.cuota).Double());
        if (const auto enlace = enlaces.find(qint64(fila)); enlace != enlaces.end())
            lin.setValue("ALBARAN2DocuVa", enlace.value());
        if (l.TicketDevuelto > 0 && l.LineaDevuelta > 0)
            lin.setValue(CampoLineaDevuelta,
                         QStringLiteral("%1/%2").arg(qint64(l.TicketDevuelto)).arg(l.LineaDevuelta));
    };
    documents::EscribeRegistro(*documents::ClaseVentasDe(QStringLiteral("ALBA")),
                               registroDelTicket(ticket, desglose, d, vendedor, arqueo), e);
}

void subeContador(double n, const QString &serie)
{
    bool hayFila = false;
    const double actual = contadorDe(serie, &hayFila);
    if (!hayFila)
        data::BaseContadores->Execute(
            QStringLiteral("INSERT INTO ContadorTabla (IdContador, EmpNumAlbaranVentas) VALUES (?, ?)"), {serie, n});
    else if (actual < n)
        data::BaseContadores->Execute(
            QStringLiteral("UPDATE ContadorTabla SET EmpNumAlbaranVentas = ? WHERE IdContador = ?"), {n, serie});
}

} // namespace

double AlmacenTickets::SigNumTic()
{
    try {
        bool hayFila = false;
        const double n = contadorDe(canal(), &hayFila);
        return hayFila ? n + 1 : 1;
    } catch (const dao::Error &) {
        return 1;
    }
}

QString AlmacenTickets::LeeNombreVendedor(const QString &vendedor)
{
    try {
        dao::RecordsetRef rs = data::BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT REPDESCRI FROM REPTABLA WHERE REPCODIGO = ?"), dao::RecordsetType::Snapshot,
            {vendedor});
        const QString nombre = rs->hasCurrent() ? rs->value(0).toString() : QString();
        rs->Close();
        return nombre;
    } catch (const dao::Error &) {
        return {};
    }
}

std::optional<AlmacenTickets::CobroGuardado> AlmacenTickets::LeeCobroGuardado(double numero)
{
    try {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARANNumrepre, ALBARANNumFPAGO FROM AlbaranesTabla WHERE ALBARANNumero = ? AND "
                           "ALBARANCanal = ?"),
            dao::RecordsetType::Snapshot, {numero, canal()});
        std::optional<CobroGuardado> c;
        if (rs->hasCurrent())
            c = CobroGuardado{rs->value(0).toString(), rs->value(1).toString()};
        rs->Close();
        return c;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

QString AlmacenTickets::LeeNombreFormaPago(const QString &formaPago)
{
    try {
        if (data::BuscaFila(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), {formaPago}))
            return data::RsFORMASPAGO->value("FORMDESCRI").toString();
    } catch (const dao::Error &) {
    }
    return {};
}

ResultadoGuardado AlmacenTickets::GuardarTicket(const TicketPantalla &ticket, int estado, const QString &vendedor,
                                                const QString &formaPago)
{
    ResultadoGuardado r;
    const QString serie = canal();
    const bool nuevo = ticket.Estado.trimmed() == QLatin1String("0");

    // What the store reads from other files, read before the unit starts.
    DatosLeidos d;
    if (const auto caja = data::LeeCaja(terminal().CajaActiva))
        d.cliente = caja->value(QStringLiteral("CAJASCODIGOCLIENTE")).toString();
    // A return of a ticket invoiced to a named customer is that customer's.
    if (!ticket.Cliente.Codigo.trimmed().isEmpty())
        d.cliente = ticket.Cliente.Codigo;
    d.nombreVendedor = LeeNombreVendedor(vendedor);
    if (estado == 1 || estado == 5) {
        d.formaPago = std::make_pair(formaPago, LeeNombreFormaPago(formaPago));
    } else {
        try {
            if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {d.cliente.trimmed()}))
                d.formaPago = std::make_pair(data::RsClientesTabla->value("CliFormaPagoCodigo").toString(),
                                             data::RsClientesTabla->value("CliFormaPagoDesc").toString());
        } catch (const dao::Error &) {
        }
    }
    // The invoice made of the ticket falls due as its method says.
    if (d.formaPago)
        d.plazos = documents::PlazosDeLaForma(d.formaPago->first, d.cliente);
    for (const LineaTicket &l : ticket.Lineas) {
        std::optional<QString> tipo;
        try {
            if (!l.CodigoOferta.trimmed().isEmpty() &&
                data::BuscaFila(data::RsOfertasTabla, QStringLiteral("OfertasIndex1"), {l.CodigoOferta}))
                tipo = data::RsOfertasTabla->value("OfTipo").toString();
        } catch (const dao::Error &) {
        }
        d.tiposOferta << tipo;
    }

    // Refusals the seller can act on: nothing is stored.
    QString rechazo;
    try {
        std::vector<dao::DatabaseRef> bases{data::BaseAlbaranes, data::BaseContadores, data::BaseStocks,
                                            data::BaseArticulos};
        if (data::BaseOperaciones.isSet() && data::BaseOperaciones->isOpen())
            bases.push_back(data::BaseOperaciones);
        dao::UnitOfWork unidad(bases);
        double n = ticket.Numero;
        if (nuevo) {
            // Drawn here, under the unit's write lock: a number stored by
            // anyone meanwhile is skipped, never written over.
            bool hayFila = false;
            double m = contadorDe(serie, &hayFila) + 1;
            while (cabeceraExiste(m, serie))
                m += 1;
            r.renumerado = m != n;
            n = m;
        }
        double guardado = 0;
        double arqueo = 0;
        QDate vendido;
        QString hora;
        const bool existe = cabeceraExiste(n, serie, &guardado, &arqueo, &vendido, &hora);
        const QDate dia = diaDeGrabacion(existe, guardado, vendido, estado);
        d.fecha = ui::FormateaFecha(dia);
        // Kept on the day it was sold, it keeps the time it was sold at; its
        // payment is a moment of its own.
        if (dia != Hoy()) {
            d.hora = hora;
            if (estado == 1)
                d.cobro = Ahora();
        }
        if (existe) {
            // Invoiced meanwhile (by the closing, or another terminal's F12).
            if (const double factura = ConsultaTickets::NumeroFactura(n, serie)) {
                rechazo = QStringLiteral("El ticket nº %1 ya está facturado en la factura nº %2 de la serie %3: no "
                                         "se ha vuelto a grabar.")
                              .arg(qint64(n))
                              .arg(qint64(factura))
                              .arg(serie);
                throw dao::Error(0, rechazo);
            }
        }
        // A closing of the till on another terminal has invoiced the
        // session's tickets; one stored into it now would be left out.
        if (sesionCerrada()) {
            rechazo = QStringLiteral("La sesión nº %1 de la caja %2 ya se ha cerrado (desde otro terminal) y el "
                                     "ticket no se ha grabado.\nVuelva a abrir la caja para seguir vendiendo.")
                          .arg(qint64(terminal().NumeroAperturaActiva))
                          .arg(terminal().CajaActiva);
            throw dao::Error(0, rechazo);
        }
        // A paid ticket's cash was in the count that stamped it: storing it
        // again (to invoice it) leaves it there, so that no count takes it twice.
        if (!existe || (guardado != 1 && guardado != 5))
            arqueo = 0;
        const bool mueveStock = estado == 1 || (estado == 5 && (!existe || guardado == 2));
        if (mueveStock)
            descuentaStock(ticket.Lineas);
        const documents::DesgloseIva desglose = desgloseDe(ticket.Lineas);
        try {
            escribeTicket(ticket, desglose, d, n, estado, vendedor, serie, arqueo);
        } catch (const documents::FueraDelEjercicio &e) {
            rechazo = textoFueraDelEjercicio(e.Fecha(), e.Anio());
            throw;
        } catch (const documents::DocumentoRechazado &e) {
            rechazo = e.Mensaje();
            throw;
        }
        subeContador(n, serie);
        unidad.commit();
        r.guardado = true;
        r.numero = n;
    } catch (const dao::Error &e) {
        r.error = rechazo.isEmpty() ? e.description() : rechazo;
        if (!rechazo.isEmpty())
            ui::dialogos().MsgBox(rechazo, ui::vbOKOnly | ui::vbExclamation, TituloPrograma);
        else
            ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar el ticket: ") + r.error +
                                      QStringLiteral("\nEl ticket sigue en pantalla sin grabar."),
                                  ui::vbOKOnly | ui::vbCritical, TituloPrograma);
        return r;
    }
    return r;
}

std::optional<QString> AlmacenTickets::RechazoDeFecha(const TicketPantalla &ticket, int estado)
{
    double guardado = 0;
    QDate vendido;
    bool existe = false;
    try {
        existe = ticket.Estado.trimmed() != QLatin1String("0") &&
                 cabeceraExiste(ticket.Numero, canal(), &guardado, nullptr, &vendido);
    } catch (const dao::Error &) {
    }
    const QDate dia = diaDeGrabacion(existe, guardado, vendido, estado);
    if (!documents::RechazoDeEjercicio(dia))
        return std::nullopt;
    return textoFueraDelEjercicio(dia, AnioDelEjercicio());
}

bool AlmacenTickets::DeshaceFacturado(double numero, int estadoAnterior)
{
    const QString serie = canal();
    const int estado = estadoAnterior == 1 ? 1 : 2;
    std::optional<TicketPantalla> guardado;
    if (estado == 2) {
        guardado = ConsultaTickets::LeerTicket(numero);
        if (!guardado)
            return false;
    }
    try {
        dao::UnitOfWork unidad({data::BaseAlbaranes, data::BaseStocks, data::BaseArticulos});
        // Invoiced meanwhile (by another till): it is what it says.
        dao::RecordsetRef enlazada = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT 1 FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ? AND "
                           "ALBARAN2DocuVa <> 0"),
            dao::RecordsetType::Snapshot, {numero, serie});
        const bool facturado = !enlazada->eof();
        enlazada->Close();
        if (facturado)
            return true;
        if (guardado)
            descuentaStock(guardado->Lineas, 1);
        data::BaseAlbaranes->Execute(
            QStringLiteral("UPDATE AlbaranesTabla SET %1 = ? WHERE ALBARANNumero = ? AND ALBARANCanal = ?")
                .arg(data::CampoEstadoTicket),
            {double(estado), numero, serie});
        unidad.commit();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

bool AlmacenTickets::BorraTicketGuardado(double numero)
{
    const QString serie = canal();
    try {
        dao::UnitOfWork unidad(data::BaseAlbaranes);
        data::BaseAlbaranes->Execute(
            QStringLiteral("DELETE FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ?"),
            {numero, serie});
        data::BaseAlbaranes->Execute(
            QStringLiteral("DELETE FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = ?"),
            {numero, serie});
        unidad.commit();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

} // namespace torvex::pos
