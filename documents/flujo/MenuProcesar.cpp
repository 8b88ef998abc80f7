/*
 * Works out the three menu switches from the document's kind, its carried-on lines and the
 * sales-cycle flags, reading the document without changing it.
 */
#include "documents/flujo/MenuProcesar.h"

#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"

namespace torvex::documents {

namespace {

bool procesado(const Documento &d)
{
    // Row 0 is passed over, and a row without an article never counts, whatever LineaTieneValor
    // says of it.
    for (int fila = 1; fila < Filas(d); ++fila)
        if (!TextoDe(d, fila, &LineaRegistro::articulo).trimmed().isEmpty() && LineaTieneValor(d, fila))
            return true;
    return false;
}

} // namespace

OpcionesProcesar MuestraMenuProcesar(const Documento &d, const CicloVentas &ciclo)
{
    const QString tipo = d.TipoDocumento.trimmed();
    OpcionesProcesar o;
    if (tipo == QLatin1String("CPED")) {
        o.albaran = o.factura = true;
    } else if (tipo == QLatin1String("CALB")) {
        o.factura = true;
    } else if (tipo == QLatin1String("PRES") || tipo == QLatin1String("PEDI") || tipo == QLatin1String("ALBA")) {
        if (procesado(d))
            return o;
        const auto enCiclo = [&ciclo](int paso) { return ciclo[size_t(paso)] == 1; };
        o.pedido = tipo == QLatin1String("PRES") && enCiclo(2);
        // For a PEDI with ciclo {0, 1, 1, 0, 1}, pedido and albaran stay false and factura becomes
        // true.
        o.albaran = tipo != QLatin1String("ALBA") && enCiclo(3);
        o.factura = enCiclo(4);
    }
    return o;
}

} // namespace torvex::documents
