#include "documents/grabacion/ComisionesLinea.h"

#include "data/companias/Comisiones.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Error.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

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

} // namespace

void GuardarComisiones(Documento &d, int fila, double numero, double linea, const QString &serie, bool buscar)
{
    data::FilaComision f;
    f.porcentaje = NumeroRegional(d.L(fila, C::Comision)).value_or(0);
    if (f.porcentaje == 0)
        return;
    if (!Tabla(data::RsCOMISIONESTAB))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("COMISIONESTAB"));
    const auto texto = [&d](const char *control) { return d.T(QLatin1String(control)).trimmed(); };
    const auto celda = [&d, fila](int columna) { return NumeroRegional(d.L(fila, columna)).value_or(0); };
    f.documento = numero;
    f.serie = serie;
    f.tipoDocumento = d.TipoDocumento;
    f.articulo = d.L(fila, C::Articulo).trimmed();
    f.linea = linea;
    f.representante = texto("cText7");
    f.importeComision = celda(C::ImporteComision);
    f.fecha = texto("cMaskedEdit1");
    f.importeLinea = celda(C::Importe);
    f.precioCoste = costeArticulo(f.articulo);
    f.cantidad = celda(C::Cantidad);
    f.codigoCliente = texto("cText72");
    f.nombreCliente = texto("cText73");
    f.sinPrevia = !buscar;
    data::GuardaComision(f);
}

} // namespace torvex::documents
