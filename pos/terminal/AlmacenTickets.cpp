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
#include "documents/motor/DesgloseIva.h"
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

double numeroOCero(const QString &celda)
{
    return numero(celda).value_or(0);
}

// The ticket's VAT classes, VAT included: the lines of one VAT type (or,
// for a line without one, of one rate), each with what it collected. Each
// class's base is rounded once from what it collected and its VAT is the
// rest; the lines share them out.
documents::DesgloseIva desgloseDe(const QList<LineaTicket> &lineas)
{
    std::vector<documents::LineaIva> v;
    for (const LineaTicket &l : lineas) {
        const std::optional<double> tipo = numero(l.TipoIva);
        documents::LineaIva li;
        li.porIva = numeroOCero(l.Iva);
        li.clase = tipo ? QStringLiteral("T%1").arg(*tipo) : QStringLiteral("P%1").arg(li.porIva);
        li.tipo = tipo.value_or(0);
        li.importe = LineasTicket::ImporteCobrado(l);
        v.push_back(std::move(li));
    }
    documents::ReglaIva regla;
    regla.ivaIncluido = true;
    return documents::DesglosaIva(v, regla);
}

struct DatosLeidos {
    QString cliente;
    QString nombreVendedor;
    std::optional<std::pair<QString, QString>> formaPago;
    QList<std::optional<QString>> tiposOferta;
};

QString fechaHoy()
{
    return Hoy().toString(QStringLiteral("dd/MM/yyyy"));
}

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
        const double cantidad = numeroOCero(l.Cantidad);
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

bool cabeceraExiste(double n, const QString &serie, double *estado = nullptr, double *arqueo = nullptr)
{
    if (!data::BuscaFila(data::TablaAlbaranes, QStringLiteral("AlbaranesNumIndice"), {n, serie}))
        return false;
    if (estado)
        *estado = data::TablaAlbaranes->value(data::CampoEstadoTicket).toDouble();
    if (arqueo)
        *arqueo = data::TablaAlbaranes->value("ALBARANNumeroArqueo").toDouble();
    return true;
}

// The invoice a stored line of the ticket is in; 0 when none is.
double facturaDe(double n, const QString &serie)
{
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT ALBARAN2DocuVa FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ? AND "
                       "ALBARAN2DocuVa <> 0 LIMIT 1"),
        dao::RecordsetType::Snapshot, {n, serie});
    const double factura = rs->eof() ? 0 : rs->value(0).toDouble();
    rs->Close();
    return factura;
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

// The ticket's lines, replacing those stored. A line stored with a link to
// its invoice keeps it: a ticket is never taken out of its invoice by being
// stored again.
void escribeLineas(const QList<LineaTicket> &lineas, const documents::DesgloseIva &desglose,
                   const QList<std::optional<QString>> &tiposOferta, double n, const QString &serie)
{
    const EstadoTerminal &t = terminal();
    QHash<qint64, QVariant> enlaces;
    {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARAN2Linea, ALBARAN2DocuVa FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND "
                           "ALBARAN2Canal = ? AND ALBARAN2DocuVa <> 0"),
            dao::RecordsetType::Snapshot, {n, serie});
        for (; !rs->eof(); rs->MoveNext())
            enlaces.insert(qint64(rs->value(0).toDouble()), rs->value(1));
        rs->Close();
    }
    data::BaseAlbaranes->Execute(
        QStringLiteral("DELETE FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = ?"), {n, serie});
    dao::RecordsetRef &rs = data::LineasAlbaranes;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas[i];
        const double cantidad = RedondeaConFormato(numeroOCero(l.Cantidad), t.FormatoCantidad);
        const double dto = numeroOCero(l.Dto);
        const double iva = numeroOCero(l.Iva);
        const double pvp = numeroOCero(l.Precio);
        const double precio = RedondeaConFormato(pvp / (1 + iva / 100), t.FormatoPrecio);
        const double cuotaDesc = numeroOCero(l.DtoTotal);
        const double precioTpv = RedondeaConFormato(pvp, t.FormatoPrecio);
        // What the line collected, and the share of its class's base and VAT
        // it holds: the lines add up to the ticket's header.
        const documents::RepartoLinea &parte = desglose.lineas[size_t(i)];
        rs->AddNew();
        rs->setValue("ALBARAN2Numero", n);
        rs->setValue("ALBARAN2Linea", double(i + 1));
        rs->setValue("ALBARAN2CodArticulo", l.Articulo);
        rs->setValue("ALBARAN2Cantidad", cantidad);
        rs->setValue("ALBARAN2DesArticulo", l.Descripcion.left(35));
        rs->setValue("ALBARAN2Descuento", dto);
        rs->setValue("ALBARAN2Iva", iva);
        rs->setValue("ALBARAN2Precio", precio);
        rs->setValue("ALBARAN2CuotaDesc", cuotaDesc);
        rs->setValue("ALBARAN2CuotaIVA", parte.cuota.Double());
        rs->setValue("ALBARAN2Importe", parte.base.Double());
        rs->setValue("ALBARAN2PrecioTPV", precioTpv);
        rs->setValue("ALBARAN2CodigoOferta", l.CodigoOferta);
        if (tiposOferta.value(i))
            rs->setValue("ALBARAN2TipoOferta", *tiposOferta.value(i));
        rs->setValue("ALBARAN2ImporteOferta",
                     RedondeaConFormato(numeroOCero(l.DiferenciaOferta), t.FormatoImporte));
        rs->setValue("ALBARAN2ImporteTPV", (parte.base + parte.cuota).Double());
        rs->setValue("ALBARAN2Almacen", l.Almacen.trimmed().left(4));
        if (const std::optional<double> tipo = numero(l.TipoIva))
            rs->setValue("ALBARAN2RegIva", *tipo);
        // The account field is a number: an empty cell leaves it unset.
        if (const std::optional<double> cuenta = numero(l.CtaVentas))
            rs->setValue("ALBARAN2cuentaventas1", *cuenta);
        rs->setValue("ALBARAN2Canal", serie);
        rs->setValue("ALBARAN2DetalleArticulo", l.Detalle.trimmed());
        if (const auto enlace = enlaces.find(qint64(i + 1)); enlace != enlaces.end())
            rs->setValue("ALBARAN2DocuVa", enlace.value());
        rs->Update();
    }
}

void escribeCabecera(const TicketPantalla &ticket, const documents::DesgloseIva &desglose, const DatosLeidos &d,
                     double n, int estado, const QString &vendedor, const QString &serie, double arqueo)
{
    const EstadoTerminal &t = terminal();
    dao::RecordsetRef &rs = data::TablaAlbaranes;
    if (cabeceraExiste(n, serie))
        rs->Edit();
    else
        rs->AddNew();
    rs->setValue("ALBARANNumero", n);
    rs->setValue("ALBARANCodigoCaja", t.CajaActiva);
    rs->setValue("ALBARANNumeroAperturaCierre", t.NumeroAperturaActiva);
    rs->setValue("ALBARANNumeroArqueo", arqueo);
    rs->setValue(data::CampoEstadoTicket, double(estado));
    rs->setValue("ALBARANFecha", fechaHoy());
    rs->setValue(data::CampoHoraTicket, Ahora().time().toString(QStringLiteral("HH:mm:ss")));
    rs->setValue("ALBARANCanal", serie);
    rs->setValue("ALBARANNumcli", d.cliente);
    rs->setValue("ALBARANTelefonocli", QString());
    rs->setValue("ALBARANNombrecli", ticket.Cliente.Nombre);
    rs->setValue("ALBARANNifCliente", ticket.Cliente.Cif);
    rs->setValue("ALBARANDomiciliocli", ticket.Cliente.Domicilio);
    rs->setValue("ALBARANCpostalcli", ticket.Cliente.CPostal);
    rs->setValue("ALBARANLoccli", ticket.Cliente.Localidad);
    rs->setValue("ALBARANNumrepre", vendedor);
    rs->setValue("ALBARANNombrerepre", d.nombreVendedor);

    // Every line counts: a class per VAT type of the lines; past the
    // header's three classes the lines still count in the totals. A class
    // keeps its type and rate whatever its sign: a return is still at its
    // rate, and its paper and its invoice say so.
    const std::vector<documents::ClaseDesglosada> &clases = desglose.clases;
    for (int k = 0; k < 3; ++k) {
        const QString i = QString::number(k + 1);
        const bool hay = size_t(k) < clases.size();
        const documents::Importe base = hay ? clases[size_t(k)].base : documents::Importe();
        const documents::Importe cuota = hay ? clases[size_t(k)].cuota : documents::Importe();
        const bool conBase = hay && !base.EsCero();
        rs->setValue(QStringLiteral("ALBARANBases") + i, base.Double());
        rs->setValue(QStringLiteral("ALBARANTIPO") + i, conBase ? clases[size_t(k)].tipo : 0.0);
        rs->setValue(QStringLiteral("ALBARANPorCuotas") + i, conBase ? clases[size_t(k)].porIva : 0.0);
        rs->setValue(QStringLiteral("ALBARANCuotas") + i, cuota.Double());
    }
    rs->setValue("ALBARANSuma", desglose.base.Double());
    rs->setValue("ALBARANIVA", desglose.cuota.Double());
    rs->setValue("ALBARANRetirpf", 0.0);
    // The ticket's total as the screen showed it and the payment asked it;
    // the classes above add up to it.
    rs->setValue("ALBARANTotal", LineasTicket::TotalTicket(ticket.Lineas));
    if (d.formaPago) {
        rs->setValue("ALBARANNumFPAGO", d.formaPago->first);
        rs->setValue("ALBARANNombrefpago", d.formaPago->second);
    }
    rs->Update();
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
        const bool existe = cabeceraExiste(n, serie, &guardado, &arqueo);
        if (existe) {
            // Invoiced meanwhile (by the closing, or another terminal's F12).
            if (const double factura = facturaDe(n, serie)) {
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
        escribeCabecera(ticket, desglose, d, n, estado, vendedor, serie, arqueo);
        escribeLineas(ticket.Lineas, desglose, d.tiposOferta, n, serie);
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
    if (r.renumerado)
        ui::dialogos().MsgBox(QStringLiteral("El número de Ticket actual ha cambiado a ") +
                                  QString::number(qint64(r.numero)) +
                                  QStringLiteral(" porque otro usuario ha utilizado previamente este número"),
                              ui::vbOKOnly, TituloPrograma);
    return r;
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
