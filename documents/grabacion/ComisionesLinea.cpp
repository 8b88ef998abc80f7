#include "documents/grabacion/ComisionesLinea.h"

#include "data/companias/Comisiones.h"
#include "data/maestros/Articulos.h"
#include "documents/grabacion/CamposGrabacion.h"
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
    dao::Recordset *art = Tabla(data::RsArticulosTabla);
    if (campo.isEmpty() || !art)
        return 0;
    art->setIndex(QStringLiteral("ArtCodigoIndice"));
    art->Seek(QStringLiteral("="), {articulo});
    return art->noMatch() ? 0 : NumeroDeCampo(art->value(campo));
}

} // namespace

void GuardarComisiones(Documento &d, int fila, double numero, double linea)
{
    const double porcentaje = NumeroRegional(d.L(fila, C::Comision)).value_or(0);
    if (porcentaje == 0)
        return;
    dao::Recordset *rs = Tabla(data::RsCOMISIONESTAB);
    if (!rs)
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("COMISIONESTAB"));
    const QString articulo = d.L(fila, C::Articulo).trimmed();
    const QString tipo = d.TipoDocumento.trimmed();
    rs->setIndex(QStringLiteral("COMIREPINDICE"));
    rs->Seek(QStringLiteral("="), {numero, articulo, linea, tipo});
    if (rs->noMatch())
        rs->AddNew();
    else
        rs->Edit();
    if (!AsignaCampo(*rs, QStringLiteral("COMIARTICULO"), articulo)) {
        rs->CancelUpdate();
        return;
    }
    const auto texto = [&d](const char *control) { return d.T(QLatin1String(control)).trimmed(); };
    const auto celda = [&d, fila](int columna) { return NumeroRegional(d.L(fila, columna)).value_or(0); };
    AsignaCampo(*rs, QStringLiteral("COMIDOCUMENTO"), numero);
    AsignaCampo(*rs, QStringLiteral("COMILINEA"), linea);
    AsignaCampo(*rs, QStringLiteral("COMICOMISION"), porcentaje);
    AsignaCampo(*rs, QStringLiteral("COMIIMPCOMISION"), celda(C::ImporteComision));
    AsignaCampo(*rs, QStringLiteral("COMIREPRESENTANTE"), texto("cText7"));
    AsignaCampo(*rs, QStringLiteral("COMILIQUIDADO"), QStringLiteral("0"));
    AsignaCampo(*rs, QStringLiteral("COMIFECHALIQUID"), texto("cMaskedEdit1"));
    AsignaCampo(*rs, QStringLiteral("COMIPRECIOVENTA"), celda(C::Importe));
    AsignaCampo(*rs, QStringLiteral("COMICODCLIENTE"), texto("cText72"));
    AsignaCampo(*rs, QStringLiteral("COMINOMCLIENTE"), texto("cText73"));
    AsignaCampo(*rs, QStringLiteral("COMIPRECIOCOSTE"), costeArticulo(articulo));
    AsignaCampo(*rs, QStringLiteral("COMIUNIDADCOSTE"), celda(C::Cantidad));
    AsignaCampo(*rs, QStringLiteral("COMISIONESDOCUMENTO"), tipo);
    rs->Update();
}

} // namespace torvex::documents
