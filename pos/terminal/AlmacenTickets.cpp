#include "pos/terminal/AlmacenTickets.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Albaranes.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/ConsultaTickets.h"
#include "pos/terminal/EstadoTerminal.h"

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

// A VAT class of the ticket: the lines of one VAT type (or, for a line
// without one, of one rate).
struct ClaseTicket {
    QString clave;
    double tipo = 0;
    double porcentaje = 0;
    double importes = 0; // VAT included
    double cuotas = 0;
};

std::vector<ClaseTicket> clasesDe(const QList<LineaTicket> &lineas)
{
    std::vector<ClaseTicket> clases;
    for (const LineaTicket &l : lineas) {
        const std::optional<double> tipo = numero(l.TipoIva);
        const double porcentaje = numeroOCero(l.Iva);
        const QString clave = tipo ? QStringLiteral("T%1").arg(*tipo) : QStringLiteral("P%1").arg(porcentaje);
        auto it = std::find_if(clases.begin(), clases.end(), [&](const ClaseTicket &k) { return k.clave == clave; });
        if (it == clases.end()) {
            clases.push_back({clave, tipo.value_or(0), porcentaje});
            it = clases.end() - 1;
        }
        it->porcentaje = porcentaje;
        it->importes += numeroOCero(l.Importe);
        it->cuotas += numeroOCero(l.CuotaIva);
    }
    return clases;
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

bool esServicio(const QString &articulo)
{
    if (!data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo}))
        return false;
    const QVariant v = data::RsArticulosTabla->value("TipoEsServicio");
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok && n != 0;
}

// Takes the lines' units out of the year's stock (or, with signo 1, puts
// them back) and leaves each article with the stock of the row it moved.
void descuentaStock(const QList<LineaTicket> &lineas, double signo = -1)
{
    for (const LineaTicket &l : lineas) {
        const QString articulo = l.Articulo.trimmed();
        if (articulo.isEmpty() || !l.FraNumero.trimmed().isEmpty())
            continue;
        if (esServicio(articulo))
            continue;
        const double cantidad = numeroOCero(l.Cantidad);
        QString almacen = l.Almacen.trimmed();
        if (almacen.isEmpty())
            almacen = QStringLiteral("0001");
        double nuevo = 0;
        dao::RecordsetRef &stock = data::RsCSTOCK;
        if (data::BuscaFila(stock, QStringLiteral("CSTOCKINDICENUM"), {articulo, almacen})) {
            nuevo = stock->value("CSTOCKSTOCK").toDouble() + signo * cantidad;
            stock->Edit();
            stock->setValue("CSTOCKSTOCK", nuevo);
            if (signo < 0)
                stock->setValue("CSTOCKULTIMASALIDA", fechaHoy());
            stock->Update();
        }
        dao::RecordsetRef &art = data::RsArticulosTabla;
        if (data::BuscaFila(art, QStringLiteral("ArtCodigoIndice"), {articulo})) {
            const double minimo = art->value("StockMin").toDouble();
            art->Edit();
            art->setValue("Stock", nuevo);
            art->setValue("StockVenta", nuevo - minimo);
            art->Update();
        }
    }
}

bool cabeceraExiste(double n, const QString &serie, double *estado = nullptr)
{
    if (!data::BuscaFila(data::TablaAlbaranes, QStringLiteral("AlbaranesNumIndice"), {n, serie}))
        return false;
    if (estado)
        *estado = data::TablaAlbaranes->value(data::CampoEstadoTicket).toDouble();
    return true;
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

void escribeLineas(const QList<LineaTicket> &lineas, const QList<std::optional<QString>> &tiposOferta, double n,
                   const QString &serie)
{
    const EstadoTerminal &t = terminal();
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
        const double bruto = precioTpv * cantidad;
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
        rs->setValue("ALBARAN2CuotaIVA", RedondeaConFormato(numeroOCero(l.CuotaIva), t.FormatoMoneda));
        rs->setValue("ALBARAN2Importe", RedondeaConFormato(precio * cantidad - cuotaDesc, t.FormatoImporte));
        rs->setValue("ALBARAN2PrecioTPV", precioTpv);
        rs->setValue("ALBARAN2CodigoOferta", l.CodigoOferta);
        if (tiposOferta.value(i))
            rs->setValue("ALBARAN2TipoOferta", *tiposOferta.value(i));
        rs->setValue("ALBARAN2ImporteOferta",
                     RedondeaConFormato(numeroOCero(l.DiferenciaOferta), t.FormatoImporte));
        rs->setValue("ALBARAN2ImporteTPV", RedondeaConFormato(bruto - bruto * dto / 100, t.FormatoImporte));
        rs->setValue("ALBARAN2Almacen", l.Almacen.trimmed().left(4));
        if (const std::optional<double> tipo = numero(l.TipoIva))
            rs->setValue("ALBARAN2RegIva", *tipo);
        // The account field is a number: an empty cell leaves it unset.
        if (const std::optional<double> cuenta = numero(l.CtaVentas))
            rs->setValue("ALBARAN2cuentaventas1", *cuenta);
        rs->setValue("ALBARAN2Canal", serie);
        rs->setValue("ALBARAN2DetalleArticulo", l.Detalle.trimmed());
        rs->Update();
    }
}

void escribeCabecera(const TicketPantalla &ticket, const DatosLeidos &d, double n, int estado,
                     const QString &vendedor, const QString &serie)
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
    rs->setValue("ALBARANNumeroArqueo", 0.0);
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
    // header's three classes the lines still count in the totals.
    const std::vector<ClaseTicket> clases = clasesDe(ticket.Lineas);
    double suma = 0;
    double iva = 0;
    for (size_t k = 0; k < clases.size(); ++k) {
        const double base = RedondeaConFormato(clases[k].importes - clases[k].cuotas, t.FormatoMoneda);
        const double cuota = RedondeaConFormato(clases[k].cuotas, t.FormatoMoneda);
        suma += base;
        iva += cuota;
    }
    for (int k = 0; k < 3; ++k) {
        const QString i = QString::number(k + 1);
        const bool hay = size_t(k) < clases.size();
        const double base =
            hay ? RedondeaConFormato(clases[size_t(k)].importes - clases[size_t(k)].cuotas, t.FormatoMoneda) : 0;
        const double cuota = hay ? RedondeaConFormato(clases[size_t(k)].cuotas, t.FormatoMoneda) : 0;
        rs->setValue(QStringLiteral("ALBARANBases") + i, base);
        rs->setValue(QStringLiteral("ALBARANTIPO") + i, hay && base > 0 ? clases[size_t(k)].tipo : 0.0);
        rs->setValue(QStringLiteral("ALBARANPorCuotas") + i, hay && base > 0 ? clases[size_t(k)].porcentaje : 0.0);
        rs->setValue(QStringLiteral("ALBARANCuotas") + i, cuota);
    }
    suma = RedondeaConFormato(suma, t.FormatoMoneda);
    iva = RedondeaConFormato(iva, t.FormatoMoneda);
    rs->setValue("ALBARANSuma", suma);
    rs->setValue("ALBARANIVA", iva);
    rs->setValue("ALBARANRetirpf", 0.0);
    rs->setValue("ALBARANTotal", RedondeaConFormato(suma + iva, t.FormatoMoneda));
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

    try {
        dao::UnitOfWork unidad({data::BaseAlbaranes, data::BaseContadores, data::BaseStocks, data::BaseArticulos});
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
        const bool existe = cabeceraExiste(n, serie, &guardado);
        const bool mueveStock = estado == 1 || (estado == 5 && (!existe || guardado == 2));
        if (mueveStock)
            descuentaStock(ticket.Lineas);
        escribeCabecera(ticket, d, n, estado, vendedor, serie);
        escribeLineas(ticket.Lineas, d.tiposOferta, n, serie);
        subeContador(n, serie);
        unidad.commit();
        r.guardado = true;
        r.numero = n;
    } catch (const dao::Error &e) {
        r.error = e.description();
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
