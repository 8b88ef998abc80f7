#include "documents/grabacion/ComisionesLinea.h"

#include "data/companias/Comisiones.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Error.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

namespace {

double costeArticulo(const QString &articulo)
{
    const QString opcion = session::estado().TipoPrecioCoste.trimmed();
    const QString campo = opcion == QLatin1String("01")   ? QStringLiteral("MedioCoste")
                          : opcion == QLatin1String("02") ? QStringLiteral("UltCompra")
                                                          : QString();
    if (campo.isEmpty() || !Tabla(data::RsArticulosTabla))
        return 0;
    const QVariant coste = data::BaseArticulos->Lookup(
        QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(campo), {articulo});
    return coste.isValid() ? NumeroDeCampo(coste) : 0;
}

void guarda(const Documento &d, const CabeceraRegistro &h, const LineaRegistro &l, double numero, double linea,
            const QString &serie)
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
    f.importeLinea = l.importe.Double();
    f.precioCoste = costeArticulo(f.articulo);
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
    guarda(d, r.cabecera, r.lineas[size_t(fila - 1)], numero, linea, serie);
}

} // namespace torvex::documents
