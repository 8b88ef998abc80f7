/*
 * Finds the price a line proposes, rounds prices and quantities to the decimals of the company's
 * masks, and works a price back from a wanted amount. ResuelvePrecioLinea goes to the supplier's
 * prices for a purchase and to the tariffs for a sale; the prices it writes or lists pass through
 * PrecioDeLinea, so the list and the cell agree. Typed figures follow the same rounding, but there
 * the user is told when the figure changed.
 */
#include "documents/motor/PrecioLinea.h"
#include "platform/ui/LecturaCifras.h"

#include "data/companias/Proveedores.h"
#include "data/maestros/Clientes.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <functional>

namespace torvex::documents {

namespace {

// The most decimals the company's price setting offers.
constexpr int kDecimalesMaximos = ui::DecimalesMaximos;

// The price as the line takes it, in the cell's plain form.
QString textoPrecio(const Documento &d, double precio)
{
    return TextoNumero(PrecioDeLinea(d, precio));
}

// Position 0-based of a tariff letter: empty and "A" the first.
int posicionLetra(const QString &letra)
{
    // "C" gives 2 and "F" gives 5; a small letter, a longer text or a letter past F gives -1, and
    // each caller decides what that means.
    if (letra.isEmpty())
        return 0;
    if (letra.size() == 1 && letra[0] >= u'A' && letra[0] <= u'F')
        return letra[0].unicode() - u'A';
    return -1;
}

// The choice list of prices; a price without value spoils the whole list.
// The list offers the prices as a line takes them.
QString listaPrecios(const Documento &d, dao::Recordset &rs, const QStringList &campos)
{
    QString lista;
    for (const QString &campo : campos) {
        const QVariant v = rs.value(campo);
        if (v.isNull())
            return QString();
        // Each price has its bar in front, so the list begins with one.
        lista += u'|' + textoPrecio(d, v.toDouble());
    }
    return lista;
}

// The customer's own tariff for the article comes first, then the article's general prices. The
// choice list belongs to the whole column, not to the row, so it is emptied before each filling
// and holds the prices of the article read last.
void precioVenta(Documento &d, int fila, dao::Recordset &articulo, const QString &codigo)
{
    const QString letra = d.TarifaCliente.trimmed();
    dao::Recordset *propias = Tabla(data::RsTarifasCliente);
    bool tiene = false;
    if (propias) {
        try {
            // The index has to be chosen before Seek, whose keys follow its order: customer, then
            // article. If either call fails, `tiene` stays false and the article's general prices
            // are used.
            propias->setIndex(QStringLiteral("TariIndice"));
            propias->Seek(QStringLiteral("="), {TextoDe(d, &CabeceraRegistro::tercero).trimmed(), codigo});
            tiene = !propias->noMatch();
        } catch (const std::exception &) {
        }
    }
    if (tiene) {
        // Own lists have five prices; any other letter takes the first.
        const QStringList campos = {"TariTar1", "TariTar2", "TariTar3", "TariTar4", "TariTar5"};
        MuestraListaColumna(d, &LineaRegistro::precio, QString());
        MuestraListaColumna(d, &LineaRegistro::precio, listaPrecios(d, *propias, campos));
        int i = posicionLetra(letra);
        // Letter F, valid for the general prices, falls outside the five of an own list and takes
        // the first here.
        if (i < 0 || i > 4)
            i = 0;
        MuestraTexto(d, fila, &LineaRegistro::precio, textoPrecio(d, propias->value(campos[i]).toDouble()));
        return;
    }
    QStringList campos;
    // Letters A to F match the fields 7 to 12 in order, so "C" takes TarifaPrecioVenta9.
    for (int n = 7; n <= 12; ++n)
        campos << QStringLiteral("TarifaPrecioVenta%1").arg(n);
    MuestraListaColumna(d, &LineaRegistro::precio, QString());
    MuestraListaColumna(d, &LineaRegistro::precio, listaPrecios(d, articulo, campos));
    const int i = posicionLetra(letra);
    // An unknown letter leaves the price cell as it was, though the list is still offered. A price
    // without value reads as 0.
    if (i >= 0)
        MuestraTexto(d, fila, &LineaRegistro::precio, textoPrecio(d, articulo.value(campos[i]).toDouble()));
}

// Purchases offer no choice list, so the one a former article left is taken away first. Without a
// supplier database the price cell is not touched.
void precioCompra(Documento &d, int fila, const QString &codigo)
{
    MuestraListaColumna(d, &LineaRegistro::precio, QString());
    dao::DatabaseRef *base = fuentesDocumento().BaseProveedores;
    if (!base || !base->isSet())
        return;
    bool filas = false;
    try {
        // Mind the parameters: provartilinea is matched with the article's code and provarticodigo
        // with the supplier's.
        dao::RecordsetRef rs = (*base)->OpenRecordset(
            QStringLiteral("SELECT provartiprecio, ProvNombre, provartifechar FROM Provarticli INNER JOIN "
                           "ProveedoresTabla ON Provarticli.provarticodigo = ProveedoresTabla.ProvCodigo "
                           "WHERE provartilinea = ? AND provarticodigo = ?"),
            dao::RecordsetType::Snapshot, {codigo, TextoDe(d, &CabeceraRegistro::tercero)});
        // The last row read gives the price.
        for (; !rs->eof(); rs->MoveNext()) {
            filas = true;
            MuestraTexto(d, fila, &LineaRegistro::precio, textoPrecio(d, rs->value(0).toDouble()));
        }
        rs->Close();
    } catch (const std::exception &) {
        return; // no price, and no cost either
    }
    if (filas)
        return;
    // No price of the supplier's: the article's cost on the document's date.
    if (!CampoCosteArticulo().isEmpty())
        MuestraTexto(d, fila, &LineaRegistro::precio,
                     textoPrecio(d, CosteArticulo(codigo, ui::LeeFecha(TextoDe(d, &CabeceraRegistro::fecha)))));
}

} // namespace

// An error on the way is swallowed so that reading the article can go on; the line keeps whatever
// price its cell held by then.
void ResuelvePrecioLinea(Documento &d, int fila, dao::Recordset &articulo, const QString &codigo)
{
    try {
        if (d.EsCompra())
            precioCompra(d, fila, codigo);
        else
            precioVenta(d, fila, articulo, codigo);
    } catch (const std::exception &) {
    }
}

// With two decimals in the mask, 1.256 becomes 1.26.
double PrecioDeLinea(const Documento &d, double precio)
{
    // Without a mask the cell shows the price as it is.
    const QString &mascara = d.mascaras.MascaraPrecios;
    return mascara.isEmpty() ? precio : RedondeaMascara(precio, mascara);
}

namespace {

// A figure with the decimals the company keeps, as the message quotes it.
QString cifraConDecimales(double valor, int decimales)
{
    // Three decimals give "#,##0.000"; with none the point is left out too, or it would trail
    // behind the figure.
    return ui::FormateaNumero(
        valor, decimales > 0 ? QStringLiteral("#,##0.") + QString(decimales, u'0') : QStringLiteral("#,##0"));
}

QString cuantosDecimales(int decimales)
{
    return decimales == 0   ? QStringLiteral("no llevan decimales")
           : decimales == 1 ? QStringLiteral("llevan 1 decimal")
                            : QStringLiteral("llevan %1 decimales").arg(decimales);
}

// The figure typed into a cell of the row, at the decimals the company keeps
// for it: when it had more the cell takes the rounded one and the user reads
// what it became. Returns whether it was rounded.
bool entraCifraTecleada(Documento &d, int fila, double LineaRegistro::*cifra, const QString &mascara,
                        const std::function<QString(int, double)> &aviso)
{
    // A cell without a number is left alone, and no message is shown.
    const std::optional<double> tecleada = CifraDe(d, fila, cifra);
    if (!tecleada)
        return false;
    // Without a mask the cell shows the figure as it is.
    const double redondeada = mascara.isEmpty() ? *tecleada : RedondeaMascara(*tecleada, mascara);
    // An exact comparison is enough: a figure that needed no rounding, or has no mask, comes back
    // unchanged and the user is not disturbed.
    if (redondeada == *tecleada)
        return false;
    MuestraTexto(d, fila, cifra, TextoNumero(redondeada));
    ui::dialogos().MsgBox(aviso(DecimalesMascara(mascara), redondeada), ui::vbOKOnly | ui::vbInformation,
                          QStringLiteral("TorVex.- Gestión Comercial"));
    return true;
}

} // namespace

bool EntraPrecioTecleado(Documento &d, int fila)
{
    return entraCifraTecleada(d, fila, &LineaRegistro::precio, d.mascaras.MascaraPrecios, [](int decimales, double precio) {
        return QStringLiteral("Los precios de la empresa %1: el precio tecleado se ha redondeado a %2.")
            .arg(cuantosDecimales(decimales), cifraConDecimales(precio, decimales));
    });
}

// Only builds the text, quoting `precio` at `decimales` decimals; showing it is left to the
// caller.
QString AvisoPrecioDeArticulo(int decimales, double precio)
{
    return QStringLiteral("Los precios de la empresa %1: los documentos cobrarán este precio a %2.\n\nPara "
                          "cobrar precios con más decimales (0,125), ponga 3 en «Decimales en Precio»: TORVEX, "
                          "Archivo → Empresas, pestaña Propiedades.")
        .arg(cuantosDecimales(decimales), cifraConDecimales(precio, decimales));
}

// EntraCantidadTecleada passes this function as its `aviso`, so its parameters must stay decimals
// first, then the rounded figure.
QString AvisoCantidadRedondeada(int decimales, double cantidad)
{
    return QStringLiteral("Las cantidades de la empresa %1: la cantidad tecleada se ha redondeado a %2.\n\nPara "
                          "vender por peso (0,375 kg), ponga 3 en «Decimales en Cantidades»: TORVEX, Archivo → "
                          "Empresas, pestaña Propiedades.")
        .arg(cuantosDecimales(decimales), cifraConDecimales(cantidad, decimales));
}

bool EntraCantidadTecleada(Documento &d, int fila)
{
    return entraCifraTecleada(d, fila, &LineaRegistro::cantidad, d.mascaras.MascaraCantidades, AvisoCantidadRedondeada);
}

// Only a DEVO document refuses negative units; 0 passes there, and other types take either sign.
bool UnidadesRechazadas(const QString &tipoDocumento, double cantidad)
{
    return tipoDocumento.trimmed() == QLatin1String("DEVO") && cantidad < 0;
}

QString RechazoUnidadesDevolucion()
{
    return QStringLiteral("En una devolución las unidades se escriben en positivo: teclee las unidades devueltas.");
}

std::optional<double> PrecioParaImporte(const LineaRegistro &linea, Importe importe, int decimalesMinimos,
                                        const ReglaDocumento &regla)
{
    const double neto = linea.cantidad * (1 - linea.descuento / 100) * (1 - linea.descuento2.value_or(0) / 100);
    // With no units or a discount of 100 % no price can change the amount.
    if (neto == 0)
        return std::nullopt;
    const double exacto = (importe.Double() - linea.cantidad * linea.tasaPuntoVerde) / neto;
    // The minimum is brought into range, so a negative one starts at 0 and one too large still
    // tries the maximum once.
    for (int decimales = std::clamp(decimalesMinimos, 0, kDecimalesMaximos); decimales <= kDecimalesMaximos;
         ++decimales) {
        // Each try works on its own copy, since ImportesLinea writes its results into the line it
        // is given.
        LineaRegistro l = linea;
        l.precio = RedondeaDecimal(exacto, decimales);
        ImportesLinea(l, 0, regla);
        if (l.importe == importe)
            return l.precio;
    }
    // Even the most decimals allowed miss the amount, so the caller gets nothing rather than a
    // near price.
    return std::nullopt;
}

ui::TipoCifra TipoPrecio()
{
    return ui::Importe(ui::DecimalesMaximos);
}

// Adds one optional digit for each decimal up to the maximum: with "##,##.00" a price of 1.5 still
// shows two decimals, while one with more shows them too. A mask without a point is left whole, as
// digits added there would count as integer places.
QString FormatoColumnaPrecio(const QString &mascaraPrecios)
{
    if (!mascaraPrecios.contains(u'.'))
        return mascaraPrecios;
    const int faltan = kDecimalesMaximos - DecimalesMascara(mascaraPrecios);
    return faltan > 0 ? mascaraPrecios + QString(faltan, u'#') : mascaraPrecios;
}

} // namespace torvex::documents
