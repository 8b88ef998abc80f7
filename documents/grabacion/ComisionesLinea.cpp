#include "documents/grabacion/ComisionesLinea.h"

#include "data/companias/Comisiones.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

namespace torvex::documents {

namespace {

// The line's sale to the cent, as the document's lines share its base.
double baseDeLinea(const RegistroDocumento &r, int fila)
{
    std::vector<FiguraComision> figuras;
    size_t suya = 0;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const LineaRegistro &l = r.lineas[i];
        if (!l.conImporte)
            continue;
        if (int(i) == fila - 1)
            suya = figuras.size();
        figuras.push_back({l.importe.Double(), l.cantidad, l.tasaPuntoVerde, l.cuotaDesc.Double()});
    }
    const LineaRegistro &l = r.lineas[size_t(fila - 1)];
    if (!l.conImporte)
        return BaseComision(l.importe.Double(), l.cantidad, l.tasaPuntoVerde, l.cuotaDesc.Double());
    return BasesComision(figuras)[suya];
}

void guarda(const Documento &d, const CabeceraRegistro &h, const LineaRegistro &l, double base, double numero,
            double linea, const QString &serie)
{
    data::FilaComision f;
    f.porcentaje = l.comision;
    if (f.porcentaje == 0)
        return;
    if (!Tabla(data::RsCOMISIONESTAB))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("COMISIONESTAB"));
    f.documento = numero;
    f.serie = serie;
    f.tipoDocumento = d.TipoDocumento;
    f.articulo = l.articulo.trimmed();
    f.linea = linea;
    f.representante = h.representante.trimmed();
    f.importeComision = l.importeComision.Double();
    f.fecha = h.fecha.trimmed();
    // The sale the commission is worked out on, and the cost of that day.
    f.importeLinea = base;
    f.precioCoste = CosteArticulo(f.articulo, ui::LeeFecha(f.fecha));
    f.cantidad = l.cantidad;
    f.codigoCliente = h.tercero.trimmed();
    f.nombreCliente = h.nombre.trimmed();
    // The save took the document's rows out before its lines.
    f.sinPrevia = true;
    data::GuardaComision(f);
}

} // namespace

void GuardarComisiones(const Documento &d, const RegistroDocumento &r, int fila, double numero, double linea,
                       const QString &serie)
{
    const LineaRegistro &l = r.lineas[size_t(fila - 1)];
    if (l.comision != 0)
        guarda(d, r.cabecera, l, baseDeLinea(r, fila), numero, linea, serie);
}

} // namespace torvex::documents
