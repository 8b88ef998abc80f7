/*
 * Keeps the pending stock figures in step with orders: DiferenciaLineas compares the document's
 * rows with a set of stored lines, and each row that results goes to ActualizaStockPendiente under
 * the order's number. A save passes the lines really stored, a release passes none, and a mode
 * other than 1 or 2 does nothing.
 */
#include "documents/stock/Reservas.h"

#include "data/companias/ControlStock.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "platform/core/Sesion.h"

namespace torvex::documents {

namespace {

void escribe(const MovimientoStock &m, double numero, int modo)
{
    for (const MovimientoStock::Fila &f : m.Filas())
        data::ActualizaStockPendiente(f.articulo, f.almacen, f.cantidad, numero, modo);
}

} // namespace

double NumeroPedido(const Documento &d, const RegistroDocumento &r)
{
    // A reserved number counts while the order is not loaded: with 57 reserved and 12 shown, a new
    // order gives 57 and a loaded one 12.
    const double preasignado = sesion().NumeroPreasignado;
    return preasignado != 0 && d.DocumentoCargado == 0 ? preasignado : NumeroInicial(r.cabecera.numeroMostrado);
}

bool ReservaSusUnidades(double pedido, const QString &serie)
{
    return !LeeRastro(QStringLiteral("PEDI"), pedido, serie).sinStock;
}

void ActualizaPendientesPedido(const Documento &d, const RegistroDocumento &r, int modo)
{
    if (modo != 1 && modo != 2)
        return;
    // A new order is not asked, since its trace is not stored yet.
    if (modo == 2 && d.DocumentoCargado == 1 && !ReservaSusUnidades(NumeroPedido(d, r), SerieDocumento(r.cabecera)))
        return;
    const QString tipo = modo == 2 ? QStringLiteral("PEDI") : QStringLiteral("CPED");
    escribe(DiferenciaLineas(r, LineasGuardadasDe(d, r, tipo), 1, true), NumeroPedido(d, r), modo);
}

void LiberaPendientesPedido(const RegistroDocumento &r, int modo)
{
    if (modo != 1 && modo != 2)
        return;
    // With no stored lines and a sign of -1, the rows count whole and in reverse.
    escribe(DiferenciaLineas(r, {}, -1, true), NumeroInicial(r.cabecera.numeroMostrado), modo);
}

void LiberaPendientesPedido(const Documento &d, int modo)
{
    LiberaPendientesPedido(LeeRegistro(d), modo);
}

} // namespace torvex::documents
