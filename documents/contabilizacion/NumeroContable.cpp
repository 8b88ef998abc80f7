/*
 * Works out the number a document will be posted under, without storing anything. The sources are
 * tried in a fixed order: the stored document's own number, the pre-assigned one, the one shown
 * under the preview, and last the counter of the kind and series. Only the counter's number is
 * checked against the stored headers.
 */
#include "documents/contabilizacion/NumeroContable.h"

#include "data/Filas.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/Contadores.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/RegistroDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

namespace {

// Where a kind keeps its headers, to step over numbers already stored.
struct Cabeceras {
    // Points at the shared recordset reference, which it does not own; nullptr means the kind has
    // no headers to check, and the search loop is skipped.
    dao::RecordsetRef *tabla = nullptr;
    QString indice;
};

Cabeceras cabecerasDe(const QString &tipo)
{
    if (const ClaseVentas *k = ClaseVentasDe(tipo))
        return {k->cabecera, k->indiceCabecera};
    if (tipo == QLatin1String("CFAC"))
        return {&data::RsComprasFacturaTabla, QStringLiteral("ComprasFacturaNumIndice")};
    return {};
}

} // namespace

double NumeroEnGrabacion(const Documento &d, const RegistroDocumento &r)
{
    const double mostrado = NumeroInicial(r.cabecera.numeroMostrado);
    const QString tipo = d.TipoDocumento.trimmed();
    if (d.DocumentoCargado == 1)
        return mostrado;
    // Tested before the preview, so a pre-assigned number also shows there. Quotations (PRES) do
    // not take it.
    if (sesion().NumeroPreasignado != 0 && tipo != QLatin1String("PRES"))
        return sesion().NumeroPreasignado;
    if (d.VistaPreviaAsiento != 0)
        return mostrado;
    const QString campo = data::CampoContador(tipo);
    const QString serie = SerieDocumento(d);
    // Without a counter field for the kind, or a counter row for the series, the number shown is
    // the only one left to use.
    if (campo.isEmpty() || !data::BuscaFila(data::RsContadorTabla, QStringLiteral("IdContadorIndice"), {serie}))
        return mostrado;
    // The counter holds the last number used: at 41 this starts from 42, and if the series already
    // stores 42 and 43 the result is 44.
    double numero = NumeroDeCampo(data::RsContadorTabla->value(campo)) + 1;
    const Cabeceras c = cabecerasDe(tipo);
    // The writer draws again past a number a stored document has.
    for (int intento = 0; c.tabla && intento < 1000; ++intento) {
        if (!data::BuscaFila(*c.tabla, c.indice, {numero, serie}))
            break;
        ++numero;
    }
    return numero;
}

} // namespace torvex::documents
