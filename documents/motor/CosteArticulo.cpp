#include "documents/motor/CosteArticulo.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

namespace {

int opcionCoste()
{
    return int(NumeroInicial(session::estado().TipoPrecioCoste));
}

// A field of the article's record; nothing when it is not on file.
std::optional<QVariant> campoArticulo(const QString &articulo, const QString &campo)
{
    if (!data::BaseArticulos.isSet() || !data::BaseArticulos->isOpen())
        return std::nullopt;
    // Read apart from the shared recordset: its current record is a save's.
    dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(campo),
        dao::RecordsetType::Snapshot, {articulo});
    std::optional<QVariant> v;
    if (!rs->eof())
        v = rs->value(0);
    rs->Close();
    return v;
}

} // namespace

std::optional<double> CosteMedioCompras(const QString &articulo, const QDate &hasta)
{
    if (!data::BaseComprasAlbaranes.isSet() || !data::BaseComprasAlbaranes->isOpen())
        return std::nullopt;
    dao::RecordsetRef rs = data::BaseComprasAlbaranes->OpenRecordset(
        QStringLiteral("SELECT SUM(l.COMPRASALBARAN2Cantidad), SUM(l.COMPRASALBARAN2Importe) "
                       "FROM COMPRASALBARANESLineas l INNER JOIN ComprasAlbaranesTabla c "
                       "ON l.COMPRASALBARAN2Numero = c.COMPRASALBARANNumero "
                       "AND l.COMPRASALBARAN2Canal = c.COMPRASALBARANCanal "
                       "WHERE l.COMPRASALBARAN2CodArticulo = ? AND DATEVALUE(c.ComprasAlbaranFecha) <= DATEVALUE(?)"),
        dao::RecordsetType::Snapshot, {articulo.trimmed(), ui::FormateaFecha(hasta)});
    const double unidades = NumeroDeCampo(rs->value(0));
    const double importe = NumeroDeCampo(rs->value(1));
    rs->Close();
    if (unidades == 0)
        return std::nullopt;
    return RedondeaImporte(importe / unidades);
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
    const std::optional<QVariant> ficha = campoArticulo(codigo, campo);
    if (!ficha)
        return 0;
    if (CosteEsPrecioMedio())
        if (const std::optional<double> medio = CosteMedioCompras(codigo, fecha))
            return *medio;
    return NumeroDeCampo(*ficha);
}

} // namespace torvex::documents
