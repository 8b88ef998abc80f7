#include "documents/stock/Reservas.h"

#include "data/companias/ControlStock.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/stock/MovimientosStock.h"
#include "platform/core/Sesion.h"

namespace torvex::documents {

namespace {

void escribe(const MovimientoStock &m, double numero, int modo)
{
    for (const MovimientoStock::Fila &f : m.Filas())
        data::ActualizaStockPendiente(f.articulo, f.almacen, f.cantidad, numero, modo);
}

} // namespace

double NumeroPedido(const Documento &d)
{
    const double preasignado = sesion().NumeroPreasignado;
    return preasignado != 0 && d.DocumentoCargado == 0 ? preasignado : NumeroInicial(d.T(QStringLiteral("cText61")));
}

void ActualizaPendientesPedido(Documento &d, int modo)
{
    if (modo != 1 && modo != 2)
        return;
    escribe(DiferenciaLineas(d, LineasGuardadasDe(d, modo == 2 ? QStringLiteral("PEDI") : QStringLiteral("CPED")), 1, true), NumeroPedido(d), modo);
}

void LiberaPendientesPedido(Documento &d, int modo)
{
    if (modo != 1 && modo != 2)
        return;
    escribe(DiferenciaLineas(d, {}, -1, true), NumeroInicial(d.T(QStringLiteral("cText61"))), modo);
}

} // namespace torvex::documents
