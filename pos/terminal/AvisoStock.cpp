/*
 * Decides whether a line asks for more of an article than its stock allows. Comprueba reads the
 * active till's switch first, then places the shared article recordset on the code and compares
 * quantities. An empty result means no warning, whether the till has warnings off, the article is
 * unknown or a read failed.
 */
#include "pos/terminal/AvisoStock.h"

#include "data/Filas.h"
#include "data/maestros/Articulos.h"
#include "data/sesion/Cajas.h"
#include "platform/dao/Error.h"
#include "pos/terminal/EstadoTerminal.h"

#include <cmath>

namespace torvex::pos {

std::optional<AvisoStock> AvisoStock::Comprueba(const QString &articulo, double cantidad)
{
    try {
        const auto caja = data::LeeCaja(terminal().CajaActiva);
        if (!caja || caja->value(QStringLiteral("CAJASAVISASTOCK")).toString().trimmed().toDouble() == 0)
            return std::nullopt;
        if (articulo.isEmpty() || !data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo}))
            return std::nullopt;
        AvisoStock a;
        a.descripcion = data::RsArticulosTabla->value("Descripcion").toString();
        a.stock = data::RsArticulosTabla->value("Stock").toDouble();
        a.minimo = data::RsArticulosTabla->value("StockMin").toDouble();
        // With stock 10 and minimum 4, 6 are available: asking for 6 gives no warning, asking for
        // 8 gives one exceeded by 2.
        a.disponible = std::max(0.0, a.stock - a.minimo);
        a.pedida = cantidad;
        if (cantidad <= a.disponible)
            return std::nullopt;
        a.sobrepasado = std::abs(a.disponible - cantidad);
        return a;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace torvex::pos
