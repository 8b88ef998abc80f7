/*
 * Builds the field catalogues of the ticket and invoice layouts and answers look-ups by key. The
 * first call to CatalogoCampos builds both lists, which then stay unchanged, and the two look-ups
 * search them. ClaseIvaDeCampo spells the keys of the rate fields again to recognise them, so its
 * prefixes and name parts have to change together with those in construye.
 */
#include "pos/formatos/CatalogoCampos.h"

namespace torvex::pos {

namespace {

QList<EntradaCatalogo> construye(ClaseFormato clase)
{
    const bool factura = clase == ClaseFormato::Factura;
    // Tickets are stored as delivery notes: their fields name those tables.
    const QString cab = factura ? QStringLiteral("FACTURA") : QStringLiteral("ALBARAN");
    // The 2 belongs to the prefix and is no VAT rate: the quantity of an invoice line is
    // FACTURAS2Cantidad, that of a ticket line ALBARAN2Cantidad.
    const QString lin = factura ? QStringLiteral("FACTURAS2") : QStringLiteral("ALBARAN2");
    QList<EntradaCatalogo> l = {
        {"A", "Razon social", "MENOMBRE"},   {"A", "Cp", "MECP"},
        {"A", QString::fromUtf8("Teléfono"), "METELEFONO"},
        {"A", QString::fromUtf8("Dirección"), "MEDOMICILIO"},
        {"A", "Provincia", "MEPROVINCIA"},  {"A", "Localidad", "MELOCALIDAD"},
        {"A", "Cif", "MECIF"},
    };
    // Added before the line fields so that group A stays in one run. "Localidad" now appears twice
    // in it, for company and customer; the keys tell them apart, so look-ups must go by key and
    // not by caption.
    if (factura) {
        l << EntradaCatalogo{"A", QString::fromUtf8("Núm. Cliente"), "FACTURANumcli"}
          << EntradaCatalogo{"A", QString::fromUtf8("Teléfono Cliente"), "FACTURATelefonocli"}
          << EntradaCatalogo{"A", "Nombre Cliente", "FACTURANombrecli"}
          << EntradaCatalogo{"A", "Cif Cliente", "FACTURANifCliente"}
          << EntradaCatalogo{"A", "Domicilio Cliente", "FACTURADomiciliocli"}
          << EntradaCatalogo{"A", "Codigo Postal", "FACTURACpostalcli"}
          << EntradaCatalogo{"A", "Localidad", "FACTURALoccli"};
    }
    l << EntradaCatalogo{"B", QString::fromUtf8("Descripción"), lin + "DesArticulo"}
      << EntradaCatalogo{"B", "Unidades", lin + "Cantidad"} << EntradaCatalogo{"B", "Precio", lin + "Precio"}
      << EntradaCatalogo{"B", "Importe", lin + "Importe"} << EntradaCatalogo{"B", "%Iva", lin + "Iva"}
      << EntradaCatalogo{"B", "%Dto", lin + "Descuento"}
      << EntradaCatalogo{"C", "Fecha", "FORMAT(NOW,'DD/MM/YYYY')"}
      << EntradaCatalogo{"C", "Hora", "FORMAT(NOW,'HH:MM:SS')"}
      << EntradaCatalogo{"C", QString::fromUtf8("Año"), "YEAR(NOW)"} << EntradaCatalogo{"C", "Mes", "MONTH(NOW)"}
      << EntradaCatalogo{"C", "Dia", "DAY(NOW)"} << EntradaCatalogo{"C", "Campo de Texto", "TEXTO"}
      << EntradaCatalogo{"C", "Linea en Blanco", "LINEA"}
      << EntradaCatalogo{"D", "Total Ticket", cab + "Total"} << EntradaCatalogo{"D", "Total Bases", cab + "Suma"}
      << EntradaCatalogo{"D", "Total Iva", cab + "IVA"}
      << EntradaCatalogo{"D", QString::fromUtf8("Nº Ticket"), cab + "Numero"}
      << EntradaCatalogo{"D", "Vendedor", cab + "Nombrerepre"}
      << EntradaCatalogo{"D", "Forma de Pago", cab + "Nombrefpago"};
    // The VAT rate by rate, as the header keeps up to three of them.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        l << EntradaCatalogo{"D", QStringLiteral("Base IVA ") + n, cab + "Bases" + n}
          << EntradaCatalogo{"D", QStringLiteral("% IVA ") + n, cab + "PorCuotas" + n}
          << EntradaCatalogo{"D", QStringLiteral("Cuota IVA ") + n, cab + "Cuotas" + n};
    }
    // An invoice of a customer in the surcharge regime carries its
    // surcharge rate by rate too; a ticket never does.
    if (factura)
        for (int i = 1; i <= 3; ++i) {
            const QString n = QString::number(i);
            l << EntradaCatalogo{"D", QStringLiteral("% Recargo ") + n, cab + "PorRequiv" + n}
              << EntradaCatalogo{"D", QStringLiteral("Recargo ") + n, cab + "Recequiv" + n};
        }
    return l;
}

} // namespace

QList<EntradaCatalogo> GruposCatalogo()
{
    // The letter in clave repeats the group's own. These entries are not part of CatalogoCampos,
    // so BuscaEnCatalogo does not find them.
    return {{"A", "Datos Empresa", "A"},
            {"B", QString::fromUtf8("Datos artículo"), "B"},
            {"C", "Varios", "C"},
            {"D", "Totales", "D"}};
}

const QList<EntradaCatalogo> &CatalogoCampos(ClaseFormato clase)
{
    // Function statics are built once and live until the program ends, so references and entry
    // pointers handed out stay valid.
    static const QList<EntradaCatalogo> ticket = construye(ClaseFormato::Ticket);
    static const QList<EntradaCatalogo> factura = construye(ClaseFormato::Factura);
    return clase == ClaseFormato::Factura ? factura : ticket;
}

// The key must match exactly, letter case included. The pointer leads into the static list:
// callers must not delete it.
const EntradaCatalogo *BuscaEnCatalogo(ClaseFormato clase, const QString &clave)
{
    for (const EntradaCatalogo &e : CatalogoCampos(clase))
        if (e.clave == clave)
            return &e;
    return nullptr;
}

int ClaseIvaDeCampo(ClaseFormato clase, const QString &clave)
{
    // Going through the catalogue first gives 0 for a surcharge key on a ticket, although the loop
    // below knows its name, because the ticket list lacks it.
    const EntradaCatalogo *e = BuscaEnCatalogo(clase, clave);
    if (!e || e->grupo != QLatin1String("D"))
        return 0;
    const QString cab = clase == ClaseFormato::Factura ? QStringLiteral("FACTURA") : QStringLiteral("ALBARAN");
    // Whole keys are compared, so "Cuotas" cannot be taken for the end of "PorCuotas":
    // FACTURAPorCuotas2 fails against FACTURACuotas2, matches its own spelling and returns 2.
    // Totals such as FACTURAIVA match none and give 0.
    for (const char *parte : {"Bases", "PorCuotas", "Cuotas", "PorRequiv", "Recequiv"})
        for (int i = 1; i <= 3; ++i)
            if (clave == cab + QLatin1String(parte) + QString::number(i))
                return i;
    return 0;
}

} // namespace torvex::pos
