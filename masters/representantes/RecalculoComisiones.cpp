#include "masters/representantes/RecalculoComisiones.h"

#include "data/Filas.h"
#include "data/companias/Comisiones.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Facturas.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/CosteArticulo.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

#include <optional>

namespace torvex::masters {

namespace {

// A settled row keeps its settlement: "0", nothing or blanks are not settled.
const QString Liquidada = QStringLiteral("COMILIQUIDADO IS NOT NULL AND TRIM(COMILIQUIDADO) <> '' AND "
                                         "TRIM(COMILIQUIDADO) <> '0'");

bool liquidada(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    return !v.isNull() && !t.isEmpty() && t != QLatin1String("0");
}

// The percentage of a rate table's row for (representative, code).
std::optional<double> tasa(const dao::RecordsetRef &rs, const char *indice, const QString &representante,
                           const QString &codigo, const char *campo)
{
    if (!data::BuscaFila(rs, QLatin1String(indice), {representante, codigo}))
        return std::nullopt;
    return NumeroDeValor(rs->value(QLatin1String(campo)));
}

qint64 cuenta(dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros)
{
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
    const qint64 n = rs->eof() ? 0 : rs->value(0).toLongLong();
    rs->Close();
    return n;
}

} // namespace

ResultadoRecalculo RecalcularComisiones(const QString &representante, bool conAutomaticas)
{
    ResultadoRecalculo r;
    const QString codigo = representante.trimmed();
    try {
        if (!data::BuscaFila(data::RsREPTABLA, QStringLiteral("REPINDICE"), {codigo}))
            return r;
        r.representanteExiste = true;
        const double fija = NumeroDeValor(data::RsREPTABLA->value(QStringLiteral("REPPORFIJA")));
        // The brackets are only detected here; the listing evaluates them.
        bool tramos = false;
        try {
            tramos = cuenta(data::BaseRepresentantes, QStringLiteral("SELECT COUNT(*) FROM OBJETIVO WHERE CODOBJETIVO = ?"),
                            {codigo}) > 0;
        } catch (const dao::Error &) {
        }
        if (!data::BaseComisiones.isSet() || !data::EstaAbierto(data::RsCOMISIONESTAB))
            throw dao::Error(dao::err::ObjectClosed, QStringLiteral("COMISIONESTAB"));
        if (!data::BaseFacturas.isSet())
            throw dao::Error(dao::err::ObjectClosed, QStringLiteral("FacturaTabla"));

        dao::UnitOfWork unidad(data::BaseComisiones);
        r.conservadas = cuenta(data::BaseComisiones,
                               QStringLiteral("SELECT COUNT(*) FROM COMISIONESTAB WHERE COMIREPRESENTANTE = ? AND ") + Liquidada,
                               {codigo});
        data::BaseComisiones->Execute(
            QStringLiteral("DELETE FROM COMISIONESTAB WHERE COMIREPRESENTANTE = ? AND NOT (") + Liquidada + u')', {codigo});

        dao::RecordsetRef lineas = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FacturaTabla.FACTURANumrepre, FACTURASLineas.FACTURAS2CodArticulo, "
                           "FACTURASLineas.FACTURAS2Importe, FacturaTabla.FACTURANumcli, FacturaTabla.FACTURANumero, "
                           "FACTURASLineas.FACTURAS2Linea, FacturaTabla.FACTURANombrecli, FacturaTabla.FACTURAFecha, "
                           "FACTURASLineas.FACTURAS2Cantidad, FACTURASLineas.FACTURAS2Canal, FACTURASLineas.FACTURAS2TasaPuntoVerde, "
                           "FACTURASLineas.FACTURAS2CuotaDesc FROM FACTURASLineas INNER "
                           "JOIN FacturaTabla ON FACTURASLineas.FACTURAS2Canal = FacturaTabla.FACTURACanal AND "
                           "FACTURASLineas.FACTURAS2Numero = FacturaTabla.FACTURANumero WHERE "
                           "FacturaTabla.FACTURANumrepre = ?")
                + (conAutomaticas ? QString() : QStringLiteral(" AND FACTURASLineas.FACTURAS2Inicio IS NULL")),
            dao::RecordsetType::Snapshot, {codigo});
        for (; !lineas->eof(); lineas->MoveNext()) {
            const double cantidad = NumeroDeValor(lineas->value(8));
            if (!(NumeroDeValor(lineas->value(2)) > 0 && cantidad > 0))
                continue;
            // Worked out as the invoice's save works it out: after the levy
            // and the general discount.
            const double importe = documents::BaseComision(NumeroDeValor(lineas->value(2)), cantidad,
                                                           NumeroDeValor(lineas->value(10)),
                                                           NumeroDeValor(lineas->value(11)));
            const QString articulo = lineas->value(1).toString().trimmed();
            if (articulo.isEmpty()
                || !data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo}))
                continue;
            dao::Recordset &art = *data::RsArticulosTabla.get();
            const QString familia = art.value(QStringLiteral("Familia")).toString().trimmed();
            const QString fecha = lineas->value(7).toString().trimmed();
            const double precioCoste = documents::CosteArticulo(articulo, ui::LeeFecha(fecha));
            const QString cliente = lineas->value(3).toString().trimmed();
            if (!data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {cliente}))
                continue;
            const QString tipoCliente = data::RsClientesTabla->value(QStringLiteral("TipoClienteCodigo")).toString().trimmed();

            // The first rule found gives the rate; an article's or a family's
            // rate settles the line even at 0.
            std::optional<double> porcentaje;
            bool decidida = false;
            bool tramo = false;
            for (const auto &[rs, indice, clave, campo] :
                 {std::tuple{&data::RsREPRENARTICLI, "REPRENARTIINDICE", articulo, "REPRENARTIDESCUEN"},
                  std::tuple{&data::RsREPRENFAMICLI, "REPRENFAMIINDICE", familia, "REPRENFAMIDESCUEN"}}) {
                if (const std::optional<double> t = tasa(*rs, indice, codigo, clave, campo)) {
                    porcentaje = t;
                    decidida = true;
                    break;
                }
            }
            if (!decidida) {
                const std::optional<double> t = tasa(data::RsTCARTICLI, "TCARTIINDICE", codigo, tipoCliente, "TCARTIDESCUEN");
                if (t && *t * importe / 100 != 0)
                    porcentaje = t;
                else if (fija > 0 && fija * importe / 100 != 0)
                    porcentaje = fija;
                else if (tramos) {
                    porcentaje = 100; // the marker: the target brackets decide
                    tramo = true;
                }
            }
            if (!porcentaje)
                continue;
            const double comision = tramo ? 0 : *porcentaje * importe / 100;
            if (!tramo && comision == 0)
                continue;

            data::FilaComision f;
            f.documento = NumeroDeValor(lineas->value(4));
            f.serie = lineas->value(9).toString().trimmed();
            f.tipoDocumento = f.serie == QLatin1String("AB") ? QStringLiteral("DEVO") : QStringLiteral("FACT");
            f.articulo = articulo;
            f.linea = NumeroDeValor(lineas->value(5));
            f.representante = codigo;
            f.porcentaje = *porcentaje;
            f.importeComision = comision;
            f.fecha = fecha;
            f.importeLinea = importe;
            f.precioCoste = precioCoste;
            f.cantidad = cantidad;
            f.codigoCliente = cliente;
            f.nombreCliente = lineas->value(6).toString().trimmed();
            // A settled row of the same line stays as it was settled.
            if (data::BuscaFila(data::RsCOMISIONESTAB, QStringLiteral("COMIREPINDICE"),
                                {f.documento, f.articulo, f.linea, f.tipoDocumento, f.serie})
                && liquidada(data::RsCOMISIONESTAB->value(QStringLiteral("COMILIQUIDADO"))))
                continue;
            if (data::GuardaComision(f))
                ++r.recalculadas;
        }
        lineas->Close();
        unidad.commit();
        r.hecho = true;
    } catch (const dao::Error &e) {
        r.hecho = false;
        r.recalculadas = 0;
        r.error = e.description();
    }
    return r;
}

} // namespace torvex::masters
