/*
 * Fills a document line from the article with a given code and keeps the lines' warranties in step
 * with the document's date. LeerArticulos is the main path: it brings the warranties up to date,
 * searches the article, and either fills the line, offers to create the article and searches
 * again, or clears the line. Searches share the one open articles table, and Documento carries the
 * state common to the lines, such as the date warranties count from.
 */
#include "documents/motor/LecturaArticulo.h"
#include "platform/core/Paso.h"

#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/PrecioLinea.h"
#include "documents/motor/TiposImpuesto.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QDate>

#include <functional>

namespace torvex::documents {

namespace {

const QString kTitulo = QStringLiteral("TorVex.- Gestión Comercial");
const QString kDosDecimales = QStringLiteral("#0.00");

// What comes back is the shared table itself, standing on the article found. The next search moves
// it, so read what is needed before searching again and do not keep the pointer.
dao::Recordset *buscaArticulo(const QString &codigo)
{
    dao::Recordset *t = Tabla(data::RsArticulosTabla);
    if (!t)
        return nullptr;
    try {
        t->setIndex(QStringLiteral("ARTCODIGOINDICE"));
        t->Seek(QStringLiteral("="), {codigo});
        return t->noMatch() ? nullptr : t;
    } catch (const std::exception &) {
        return nullptr;
    }
}

// The article's warranty, in whole days; 0 for none.
qint64 diasDeGarantia(const dao::Recordset &a)
{
    return qint64(NumeroDeCampo(a.value(QStringLiteral("FabricDiasGarantia"))));
}

// The warranty's end as a line shows it.
QString garantia(const QDate &desde, qint64 dias)
{
    return desde.addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// The date the header shows; none while it is not a whole date.
QDate fechaDelDocumento(const Documento &d)
{
    return ui::LeeFecha(TextoDe(d, &CabeceraRegistro::fecha));
}

// Each step stands alone: one that fails leaves its cell as it was.
void llenaLinea(Documento &d, int fila, dao::Recordset &a)
{
    const auto texto = [&a](const char *campo) { return a.value(QLatin1String(campo)).toString(); };
    const QString codigo = texto("ArtCodigo");
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::articulo, codigo); });
    paso([&] { MuestraStock(d, codigo); });
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::descripcion, texto("Descripcion")); });
    paso([&] { d.FamiliaArticulo = texto("Familia").trimmed(); });
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::detalle, texto("Detalles").trimmed()); });
    paso([&] { ResuelvePrecioLinea(d, fila, a, codigo.trimmed()); });
    paso([&] { LeerTiposDeCliente(d, fila); });
    const double tipoIva = NumeroDeCampo(a.value(QStringLiteral("TipoIVA")));
    paso([&] { EligeTiposLinea(d, tipoIva); });
    MuestraTexto(d, fila, &LineaRegistro::descuento2, TextoNumero(d.DtoComercial2));
    MuestraTexto(d, fila, &LineaRegistro::almacen, QStringLiteral("0001"));
    FijaTiposEnLinea(d, fila);
    MuestraTexto(d, fila, &LineaRegistro::irpf, ConMascara(d.PorcentajeIRPF, kDosDecimales));
    // A purchase takes the article's purchases account. A sale prefers the customer's own sales
    // account and falls back on the article's when that one is blank.
    paso([&] {
        if (d.EsCompra())
            MuestraTexto(d, fila, &LineaRegistro::cuentaVentas, TextoGuardado(a.value(QStringLiteral("CuentaCompras"))));
        else if (!d.CuentaVentasCliente.trimmed().isEmpty())
            MuestraTexto(d, fila, &LineaRegistro::cuentaVentas, d.CuentaVentasCliente);
        else
            MuestraTexto(d, fila, &LineaRegistro::cuentaVentas, TextoGuardado(a.value(QStringLiteral("cuentaventas"))));
    });
    paso([&] {
        MuestraTexto(d, fila, &LineaRegistro::tasaPuntoVerde,
                     d.AplicarPuntoVerde == 1 ? TextoNumero(NumeroDeCampo(a.value(QStringLiteral("TasaPtoVerde"))))
                                              : QStringLiteral("0"));
    });
    MarcaLinea(d, fila, true);
    paso([&] { MuestraTexto(d, fila, &LineaRegistro::proveedor, texto("ProveedorCodigo")); });
    paso([&] {
        const qint64 dias = diasDeGarantia(a);
        if (dias == 0)
            return;
        // From the document's date; a document not dated yet counts from
        // today, and its warranties follow the date once it is typed.
        if (!d.GarantiasDesde.isValid()) {
            // This date is shared by the whole document and set by the first line that needs it.
            // Counting from 10/03/2024, 30 days give 09/04/2024.
            const QDate fecha = fechaDelDocumento(d);
            d.GarantiasDesde = fecha.isValid() ? fecha : torvex::Hoy();
        }
        MuestraTexto(d, fila, &LineaRegistro::garantia, garantia(d.GarantiasDesde, dias));
    });
    // Cleared first so that a failed read leaves 0 and not the value of the article read before.
    d.ArticuloPorMedidas = 0;
    paso([&] { d.ArticuloPorMedidas = NumeroDeCampo(a.value(QStringLiteral("CampoTextoLibre2"))); });
    paso([&] { LeerComisionesRep(d, fila); });
}

} // namespace

void LimpiaLinea(Documento &d, int fila)
{
    VaciaCeldasArticulo(d, fila);
    MarcaLinea(d, fila, false);
}

// This also moves the shared articles table, so a recordset obtained from an earlier search no
// longer stands on its article.
bool ExisteArticulo(const QString &codigo)
{
    return buscaArticulo(codigo.trimmed()) != nullptr;
}

std::optional<QString> AltaDeArticulo(Documento &d, const QString &codigo)
{
    // The second button, No, is the default, so pressing Enter by habit does not start a new
    // article.
    const int r = ui::dialogos().MsgBox(QStringLiteral("Este artículo no existe en la base de datos. ¿Dese crearlo ahora?"),
                                        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTitulo);
    if (r != ui::vbYes || !d.ventanas.AltaArticulo)
        return std::nullopt;
    // Only an article the window saved counts.
    const QString guardado = d.ventanas.AltaArticulo(codigo.trimmed()).trimmed();
    // The window may save the article under another code than the one typed, so the saved code is
    // looked up and handed back for the caller to use.
    if (guardado.isEmpty() || !buscaArticulo(guardado))
        return std::nullopt;
    return guardado;
}

void SigueLaFechaEnGarantias(Documento &d)
{
    const QDate fecha = fechaDelDocumento(d);
    // A date still half typed changes nothing, and the former one stays as the base to compare
    // with.
    if (!fecha.isValid() || fecha == d.GarantiasDesde)
        return;
    const QDate desde = d.GarantiasDesde;
    d.GarantiasDesde = fecha;
    // With no former date there is no warranty text to compare the lines against, so the new date
    // is only noted.
    if (!desde.isValid())
        return;
    for (int fila = 1; fila < Filas(d); ++fila) {
        const QString articulo = TextoDe(d, fila, &LineaRegistro::articulo).trimmed();
        if (articulo.isEmpty() || LineaLlevada(d, fila))
            continue;
        const dao::Recordset *a = buscaArticulo(articulo);
        const qint64 dias = a ? diasDeGarantia(*a) : 0;
        // Only a warranty that still reads as the former date plus the article's days is moved;
        // one typed by hand stays. When 10/03/2024 becomes 15/03/2024, a 30-day line showing
        // 09/04/2024 changes to 14/04/2024, while one showing 01/06/2024 is kept.
        if (dias != 0 && TextoDe(d, fila, &LineaRegistro::garantia).trimmed() == garantia(desde, dias))
            MuestraTexto(d, fila, &LineaRegistro::garantia, garantia(fecha, dias));
    }
}

void LeerArticulos(Documento &d, int fila, const QString &codigo)
{
    // The lines' warranties count from the date shown before another is proposed.
    SigueLaFechaEnGarantias(d);
    QString buscado = codigo;
    // Each turn ends by filling the line, by clearing it, or with the code of an article just
    // created, which the next turn finds and fills in like any other. An empty code leaves the
    // line untouched.
    for (;;) {
        if (buscado.isEmpty())
            return;
        if (dao::Recordset *a = buscaArticulo(buscado.trimmed())) {
            llenaLinea(d, fila, *a);
            return;
        }
        // None created clears the line.
        const std::optional<QString> guardado = AltaDeArticulo(d, buscado);
        if (!guardado) {
            LimpiaLinea(d, fila);
            return;
        }
        buscado = *guardado;
    }
}

} // namespace torvex::documents
