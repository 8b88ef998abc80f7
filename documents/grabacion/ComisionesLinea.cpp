/*
 * Turns the lines of a sales document into commission rows. VentasComision works out the sale
 * amounts for the whole document in one go; GuardarComisiones then takes one row's line with its
 * amount, and GuardaComisionLinea builds the row and hands it to the data layer.
 */
#include "documents/grabacion/ComisionesLinea.h"

#include "data/companias/Comisiones.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

namespace torvex::documents {

void GuardaComisionLinea(const QString &tipoDocumento, const CabeceraRegistro &h, const LineaRegistro &l, double base,
                         double numero, double linea, const QString &serie)
{
    data::FilaComision f;
    f.porcentaje = l.comision;
    // Leaves before the table is looked for, so a line without commission is saved even when
    // COMISIONESTAB is not open.
    if (f.porcentaje == 0)
        return;
    if (!Tabla(data::RsCOMISIONESTAB))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("COMISIONESTAB"));
    f.documento = numero;
    f.serie = serie;
    f.tipoDocumento = tipoDocumento;
    f.articulo = l.articulo.trimmed();
    f.linea = linea;
    f.representante = h.representante.trimmed();
    f.importeComision = l.importeComision.Double();
    f.fecha = h.fecha.trimmed();
    // The sale the commission is worked out on, and the cost of that day.
    f.importeLinea = base;
    // Needs the article and date filled in above: the cost is looked up with their trimmed values.
    f.precioCoste = CosteArticulo(f.articulo, ui::LeeFecha(f.fecha));
    f.cantidad = l.cantidad;
    f.codigoCliente = h.tercero.trimmed();
    f.nombreCliente = h.nombre.trimmed();
    // The save took the document's rows out before its lines.
    f.sinPrevia = true;
    data::GuardaComision(f);
}

std::vector<double> VentasComision(const RegistroDocumento &r)
{
    return VentasDeLineas(r, ReglaDocumento{2, PesetasExacto(), PesetasMayusculas()});
}

void GuardarComisiones(const Documento &d, const RegistroDocumento &r, int fila, double venta, double numero,
                       double linea, const QString &serie)
{
    // Rows count from 1, so row 1 reads lineas[0]; fila must lie between 1 and the number of
    // lines.
    const LineaRegistro &l = r.lineas[size_t(fila - 1)];
    if (l.comision != 0)
        GuardaComisionLinea(d.TipoDocumento, r.cabecera, l, venta, numero, linea, serie);
}

} // namespace torvex::documents
