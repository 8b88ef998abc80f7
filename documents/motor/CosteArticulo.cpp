#include "documents/motor/CosteArticulo.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

namespace {

int opcionCoste()
{
    return int(NumeroInicial(session::estado().TipoPrecioCoste));
}

// A field of the article's record; nothing when it is not on file. Read
// apart from the shared recordset: its current record is a save's.
std::optional<QVariant> campoArticulo(const QString &articulo, const QString &campo)
{
    if (!data::BaseArticulos.isSet() || !data::BaseArticulos->isOpen())
        return std::nullopt;
    const QVariant v = data::BaseArticulos->Lookup(
        QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(campo), {articulo});
    return v.isValid() ? std::optional<QVariant>(v) : std::nullopt;
}

} // namespace

std::optional<double> CosteMedioCompras(const QString &articulo, const QDate &hasta)
{
    if (!data::BaseComprasAlbaranes.isSet() || !data::BaseComprasAlbaranes->isOpen())
        return std::nullopt;
    // No lines, or lines of no units, divide into nothing.
    const QVariant medio = data::BaseComprasAlbaranes->Lookup(
        QStringLiteral("SELECT SUM(l.COMPRASALBARAN2Importe) / SUM(l.COMPRASALBARAN2Cantidad) "
                       "FROM COMPRASALBARANESLineas l INNER JOIN ComprasAlbaranesTabla c "
                       "ON l.COMPRASALBARAN2Numero = c.COMPRASALBARANNumero "
                       "AND l.COMPRASALBARAN2Canal = c.COMPRASALBARANCanal "
                       "WHERE l.COMPRASALBARAN2CodArticulo = ? AND DATEVALUE(c.ComprasAlbaranFecha) <= DATEVALUE(?)"),
        {articulo.trimmed(), ui::FormateaFecha(hasta)});
    if (medio.isNull() || !medio.isValid())
        return std::nullopt;
    return RedondeaImporte(NumeroDeCampo(medio));
}

bool CosteEsPrecioMedio()
{
    return opcionCoste() == 1;
}

QString CampoCosteArticulo()
{
    switch (opcionCoste()) {
    case 1: return QStringLiteral("MedioCoste");
    case 2: return QStringLiteral("UltCompra");
    default: return QString();
    }
}

double CosteArticulo(const QString &articulo, const QDate &fecha)
{
    const QString codigo = articulo.trimmed();
    const QString campo = CampoCosteArticulo();
    if (codigo.isEmpty() || campo.isEmpty())
        return 0;
    if (CosteEsPrecioMedio())
        if (const std::optional<double> medio = CosteMedioCompras(codigo, fecha))
            return *medio;
    const std::optional<QVariant> ficha = campoArticulo(codigo, campo);
    return ficha ? NumeroDeCampo(*ficha) : 0;
}

} // namespace torvex::documents
