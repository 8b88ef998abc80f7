/*
 * Builds ticket lines from articles, prices them, and turns their figures into text and back.
 * LineaDeArticulo fills a line from the article, VAT and till tables and passes it to
 * CalculaPrecioLinea, which must run again whenever quantity, price, discount or rate changes.
 * Amounts are worked out as doubles and rounded to the formats in the terminal's state, while
 * totals add exact cents. The searches move the current row of shared recordsets, so callers
 * cannot count on it staying put.
 */
#include "pos/terminal/LineasTicket.h"
#include "platform/ui/LecturaCifras.h"

#include <limits>

#include "data/Filas.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/sesion/Cajas.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/PrecioLinea.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"

#include <cmath>

namespace torvex::pos {

double LineasTicket::Numero(const QString &celda)
{
    return ui::LeeNumero(celda.trimmed()).value_or(0);
}

double LineasTicket::Porcentaje(double porcentaje)
{
    return RedondeaDecimal(porcentaje, 4);
}

QString LineasTicket::TextoPorcentaje(double porcentaje)
{
    return ui::FormateaNumero(Porcentaje(porcentaje), QStringLiteral("General Number"));
}

QString LineasTicket::TextoCantidad(double cantidad)
{
    return AplicaFormato(cantidad, terminal().FormatoCantidad);
}

QString LineasTicket::TextoPrecio(double precio)
{
    const QString &formato = terminal().FormatoPrecio;
    // When rounding to the price format changes nothing, that format is enough. With a two-decimal
    // format, 1.25 takes it, while 1.23456 goes to the longer mask, which shows two to five
    // decimals.
    if (RedondeaConFormato(precio, formato) == precio)
        return AplicaFormato(precio, formato);
    return AplicaFormato(precio, QStringLiteral("##,#0.00###"));
}

double LineasTicket::BuscaTipoIva(const QString &tipo)
{
    try {
        // A type that is missing, has a null rate or cannot be read ends as 0.
        if (data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {tipo}) && !data::RsIVATAB->value("TipoIVA").isNull())
            return Porcentaje(data::RsIVATAB->value("TipoIVA").toDouble());
    } catch (const dao::Error &) {
    }
    return 0;
}

std::optional<LineaTicket> LineasTicket::LineaDeArticulo(const QString &codigo, const QString &cuentaCliente,
                                                         std::optional<RegaloOferta> *regalo)
{
    const EstadoTerminal &t = terminal();
    LineaTicket l;
    try {
        const dao::RecordsetRef &rs = data::RsArticulosTabla;
        // The search may ignore case, so the line takes the code as the table writes it and not as
        // it was typed.
        if (!data::BuscaFila(rs, QStringLiteral("ArtCodigoIndice"), {codigo}))
            return std::nullopt;
        l.Articulo = rs->value("ArtCodigo").toString();
        l.Descripcion = rs->value("Descripcion").toString();
        l.Cantidad = RedondeaConFormato(1, t.FormatoCantidad);
        l.Precio = RedondeaConFormato(rs->value("TPVPrecio").toDouble(), t.FormatoPrecio);
        const QVariant dto = rs->value("TPVDescuento");
        l.Dto = Porcentaje(dto.isNull() ? 0 : dto.toDouble());
        const QString tipo = rs->value("TipoIVA").toString();
        const QVariant cuenta = rs->value("CuentaVentas");
        l.Detalle = rs->value("Detalles").toString().trimmed();
        // With a blank type, Iva and TipoIva stay unset, and CalculaPrecioLinea counts the missing
        // rate as 0.
        if (!tipo.trimmed().isEmpty())
            l.Iva = BuscaTipoIva(tipo);
        if (!tipo.trimmed().isEmpty())
            l.TipoIva = ui::LeeNumero(tipo.trimmed());
        // The customer's account wins over the article's. The article's is a number, and passing
        // it through qint64 writes every digit: as a double, 7000001 would come out as "7e+06".
        if (!cuentaCliente.trimmed().isEmpty())
            l.CtaVentas = cuentaCliente;
        else if (!cuenta.isNull())
            l.CtaVentas = QString::number(qint64(cuenta.toDouble()));
        if (data::BuscaFila(data::RsCAJASTABLA, QStringLiteral("CAJASINDICE"), {t.CajaActiva}))
            l.Almacen = data::RsCAJASTABLA->value("CAJASALMACEN").toString();
    } catch (const dao::Error &) {
        // A data error in any of these reads gives no line at all, never a half-filled one.
        return std::nullopt;
    }
    const auto r = CalculaPrecioLinea(l);
    if (regalo)
        *regalo = r;
    return l;
}

// Example without an offer: 2 units at 12.10, discount 10, VAT 21. Gross 24.20, divided by 1.21,
// gives a base of 20; the discount is 2 and the quota 18 × 0.21 = 3.78, so the line amounts to
// 21.78, which is 24.20 less 10 %.
std::optional<RegaloOferta> LineasTicket::CalculaPrecioLinea(LineaTicket &l, bool conOfertas)
{
    std::optional<RegaloOferta> regalo;
    double diferencia = 0;
    const QString oferta =
        conOfertas ? OfertasTerminal::BuscaOfertaVigente(l.Articulo.trimmed(), Ahora()).trimmed() : QString();
    if (!oferta.isEmpty()) {
        double p = 0;
        // The starting price is read again from the article because the line may already hold an
        // offer price; using that would apply the offer twice when the line is priced again.
        if (data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {l.Articulo.trimmed()}))
            p = data::RsArticulosTabla->value("TPVPrecio").toDouble();
        const double q = l.Cantidad;
        const PrecioOferta po = OfertasTerminal::CalculaPrecioOferta(oferta, q, p);
        const double precio = RedondeaDecimal(po.precio, 5);
        l.Precio = precio;
        // What the offer saves on the whole line, in prices with VAT: 3 units lowered from 10 to 8
        // give 6. It stays 0 without an offer.
        diferencia = q * (p - precio);
        regalo = po.regalo;
    }
    const double d = l.Dto;
    const double f = 1 + l.Iva.value_or(0) / 100;
    const double bruto = l.Cantidad * l.Precio;
    const double base = bruto / f;
    const double descuento = d / 100 * base;
    // The cell shows the line's VAT unrounded; what is stored is the
    // class's split (AlmacenTickets).
    const double cuota = (base - descuento) * (f - 1);
    const double importe = base - descuento + cuota;
    const EstadoTerminal &t = terminal();
    l.Importe = RedondeaConFormato(importe, t.FormatoImporte);
    // This discount is on the base, without VAT, so it is not the gross less the line amount: in
    // the example above it is 2.00, not 2.42.
    l.DtoTotal = documents::Importe::DeCifra(RedondeaConFormato(descuento, t.FormatoImporte));
    l.CuotaIva = cuota;
    // Written even when empty, so that pricing again clears an offer that no longer applies.
    l.CodigoOferta = oferta;
    l.DiferenciaOferta = documents::Importe::DeCifra(RedondeaConFormato(diferencia, t.FormatoImporte));
    return regalo;
}

// Changes only the quantity. The amounts stay as they were until CalculaPrecioLinea runs. With
// three decimals, 0.3756 becomes 0.376 and the message is returned; 0.375 returns nothing.
std::optional<QString> LineasTicket::EntraCantidadTecleada(LineaTicket &l, double tecleada)
{
    const QString &formato = terminal().FormatoCantidad;
    const double cantidad = RedondeaConFormato(tecleada, formato);
    l.Cantidad = cantidad;
    if (cantidad == tecleada)
        return std::nullopt;
    return documents::AvisoCantidadRedondeada(documents::DecimalesMascara(formato), cantidad);
}

documents::Importe LineasTicket::ImporteCobrado(const LineaTicket &linea)
{
    return documents::Importe::Redondea(linea.Importe);
}

documents::Importe LineasTicket::TotalTicket(const QList<LineaTicket> &lineas)
{
    documents::Importe total;
    // Each line is rounded before it is added, so the total matches the sum of the amounts
    // charged. Two lines of 0.333 make 0.66, where rounding their sum would give 0.67.
    for (const LineaTicket &l : lineas)
        total += ImporteCobrado(l);
    return total;
}

QString LineasTicket::TextoImporte(const LineaTicket &linea)
{
    return AplicaFormato(linea.Importe, terminal().FormatoImporte);
}

QString LineasTicket::TextoTotal(documents::Importe total)
{
    return TextoEuros(total);
}

QString LineasTicket::TextoDinero(documents::Importe importe)
{
    const qint64 centimos = importe.Centimos();
    // Negated as unsigned, since the lowest qint64 has no positive counterpart and negating it
    // signed would overflow.
    const quint64 valor = centimos < 0 ? 0 - quint64(centimos) : quint64(centimos);
    QString entero = QString::number(valor / 100);
    // Goes from right to left, so a separator put in does not shift the positions still to come.
    // 123450 cents give "1234", then "1.234", and at the end "1.234,50".
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, sesion().MilesDelSistema);
    // The sign is added apart because the whole part may be 0: -5 cents give "-0,05".
    return (centimos < 0 ? QStringLiteral("-") : QString()) + entero + sesion().DecimalDelSistema +
           QString::number(valor % 100).rightJustified(2, u'0');
}

QString LineasTicket::TextoEuros(documents::Importe importe)
{
    return TextoDinero(importe) + QStringLiteral(" €");
}

bool LineasTicket::SeVendeAPeso(const QString &articulo)
{
    try {
        // The flag is kept as text, and only a value that reads as exactly 1 counts.
        if (data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo.trimmed()}))
            return documents::NumeroInicial(data::RsArticulosTabla->value("CampoTextoLibre2").toString()) == 1;
    } catch (const dao::Error &) {
    }
    return false;
}

std::optional<double> LineasTicket::LeeCantidad(const QString &tecleada)
{
    return ui::LeeTecleado(tecleada, TipoCantidad());
}

// LeeCantidad reads with these limits, and RechazoDeCantidad starts from them and lifts the upper
// one.
ui::TipoCifra LineasTicket::TipoCantidad()
{
    ui::TipoCifra t = ui::Cantidad(ui::DecimalesMaximos, true);
    t.hasta = CantidadMaxima;
    return t;
}

// Tells the reasons apart in order: nothing typed, no figure, a figure too large. Nothing is
// returned when the quantity is acceptable.
std::optional<LineasTicket::RechazoCantidad> LineasTicket::RechazoDeCantidad(const QString &tecleada,
                                                                            const QString &descripcion, bool aPeso)
{
    const QString t = tecleada.trimmed();
    // An example in the separator the till reads.
    const QString ejemplo = QStringLiteral("0") + sesion().DecimalDelSistema + QStringLiteral("375");
    const QString articulo = descripcion.trimmed();
    if (t.isEmpty())
        return RechazoCantidad{aPeso ? QStringLiteral("«%1» se vende a peso: teclee lo que pesa, en kilos (%2 son 375 "
                                                      "gramos), y pulse Intro.")
                                           .arg(articulo, ejemplo)
                                     : QStringLiteral("Teclee la cantidad de «%1» y pulse Intro (-1 para devolver una "
                                                      "unidad).")
                                           .arg(articulo)};
    const QString maximo = ui::FormateaNumero(CantidadMaxima, QStringLiteral("#,##0"));
    const QString comoCodigo =
        QStringLiteral("\n\nSi era un código de barras, vuelva a leerlo: el siguiente entra como artículo.");
    // What a reader reads: letters and digits, nothing else.
    const bool leible = LimpiaCodigoLeido(t) == t;
    // A figure of any size first: one past the line's largest (a barcode
    // read into it) is told apart.
    ui::TipoCifra deCualquierTamano = TipoCantidad();
    deCualquierTamano.hasta = std::numeric_limits<double>::max();
    const std::optional<double> cantidad = ui::LeeTecleado(t, deCualquierTamano);
    // The advice to read the barcode again, and the codigo flag that goes with it, are given only
    // when cleaning the text as a read code leaves it unchanged.
    if (!cantidad)
        return RechazoCantidad{QStringLiteral("«%1» no es una cantidad: una cantidad es una cifra (%2; -1 para "
                                              "devolver), de menos de %3 unidades.")
                                       .arg(t, ejemplo, maximo) +
                                   (leible ? comoCodigo : QString()),
                               leible};
    // The limit itself is refused, with either sign: 99999 passes, 100000 and -100000 do not.
    if (std::abs(*cantidad) < CantidadMaxima)
        return std::nullopt;
    // A barcode such as 12345678 is a valid figure and ends here, so codigo is set without looking
    // at leible.
    return RechazoCantidad{QStringLiteral("«%1» no es una cantidad: una línea del ticket lleva menos de %2 unidades.")
                                   .arg(t, maximo) +
                               comoCodigo,
                           true};
}

} // namespace torvex::pos
