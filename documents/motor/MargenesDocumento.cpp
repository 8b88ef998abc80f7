#include "documents/motor/MargenesDocumento.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

#include <optional>

namespace torvex::documents {

namespace {

const QString kImportes = QStringLiteral("#,##0.00");

// Average cost of the year's purchases of an article up to a date; nothing
// when there are none or they sum to no units.
std::optional<double> costeMedioCompras(const QString &articulo, const QDate &hasta)
{
    if (!data::BaseComprasAlbaranes.isSet())
        return std::nullopt;
    try {
        dao::RecordsetRef rs = data::BaseComprasAlbaranes->OpenRecordset(
            QStringLiteral("SELECT SUM(l.COMPRASALBARAN2Cantidad), SUM(l.COMPRASALBARAN2Importe), COUNT(*) "
                           "FROM COMPRASALBARANESLineas l INNER JOIN ComprasAlbaranesTabla c "
                           "ON l.COMPRASALBARAN2Numero = c.COMPRASALBARANNumero "
                           "AND l.COMPRASALBARAN2Canal = c.COMPRASALBARANCanal "
                           "WHERE l.COMPRASALBARAN2CodArticulo = ? AND DATEVALUE(c.ComprasAlbaranFecha) <= DATEVALUE(?)"),
            dao::RecordsetType::Snapshot, {articulo, ui::FormateaFecha(hasta)});
        const double unidades = rs->value(0).toDouble();
        const double importe = rs->value(1).toDouble();
        const qint64 lineas = rs->value(2).toLongLong();
        rs->Close();
        if (lineas == 0 || unidades == 0)
            return std::nullopt;
        return importe / unidades;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

double costeUnitario(const QString &articulo, const QString &opcion, const QDate &fecha)
{
    dao::Recordset *a = Tabla(data::RsArticulosTabla);
    bool existe = false;
    if (a) {
        try {
            a->setIndex(QStringLiteral("ARTCODIGOINDICE"));
            a->Seek(QStringLiteral("="), {articulo});
            existe = !a->noMatch();
        } catch (const std::exception &) {
        }
    }
    if (opcion == QLatin1String("01")) {
        if (const auto medio = costeMedioCompras(articulo, fecha))
            return *medio;
        return existe ? NumeroDeCampo(a->value(QStringLiteral("MedioCoste"))) : 0;
    }
    if (opcion == QLatin1String("02"))
        return existe ? NumeroDeCampo(a->value(QStringLiteral("UltCompra"))) : 0;
    return 0;
}

} // namespace

Margenes CalculaMargenes(const Documento &d, const QDate &fechaDocumento)
{
    Margenes m;
    const QString opcion = session::estado().TipoPrecioCoste.trimmed();
    m.titulo = QStringLiteral("        Márgenes comerciales");
    if (opcion == QLatin1String("01"))
        m.titulo += QStringLiteral(" Precio medio de coste");
    else if (opcion == QLatin1String("02"))
        m.titulo += QStringLiteral(" Precio última compra");

    for (int fila = 1; fila < Filas(d); ++fila) {
        const QString articulo = TextoDe(d, fila, &LineaRegistro::articulo).trimmed();
        if (articulo.isEmpty())
            continue;
        // The figures from the record; the cells show them as the line does.
        const LineaRegistro l = LeeLinea(d, fila);
        const auto cifra = [&l](const MiembroLinea &m) {
            return SinNumero(l, m) ? 0.0 : m.importe ? (l.*m.importe).Double() : l.*m.cifra;
        };
        Margenes::Fila f;
        f.fila = fila;
        f.celdas[0] = TextoDe(d, fila, &LineaRegistro::articulo);
        f.celdas[1] = TextoDe(d, fila, &LineaRegistro::descripcion);
        f.celdas[2] = TextoDe(d, fila, &LineaRegistro::cantidad);
        // The cost as shown, two decimals, is what the totals use.
        const double coste = RedondeaImporte(costeUnitario(articulo, opcion, fechaDocumento));
        f.celdas[3] = ConMascara(coste, kImportes);
        const double costeLinea = coste * cifra(&LineaRegistro::cantidad);
        f.celdas[4] = TextoNumero(costeLinea);
        f.celdas[5] = TextoDe(d, fila, &LineaRegistro::precio);
        f.celdas[6] = TextoDe(d, fila, &LineaRegistro::descuento);
        f.celdas[7] = TextoDe(d, fila, &LineaRegistro::importe);
        f.celdas[8] = TextoDe(d, fila, &LineaRegistro::cuotaDesc);
        const double neto = (l.conImporte ? cifra(&LineaRegistro::importe) : 0.0) - cifra(&LineaRegistro::cuotaDesc);
        const double margen = neto - costeLinea;
        double porcentaje = 0;
        if (neto != 0 && !(costeLinea != 0 && margen < 0))
            porcentaje = margen * 100 / neto;
        f.celdas[9] = ConMascara(porcentaje, kImportes);
        m.costeTotal += costeLinea;
        m.beneficio += margen;
        m.filas.push_back(f);
    }
    if (m.costeTotal != 0)
        m.porcentaje = m.beneficio * 100 / m.costeTotal;
    else if (m.beneficio != 0)
        m.porcentaje = 100;
    return m;
}

} // namespace torvex::documents
