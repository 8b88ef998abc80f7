#include "masters/representantes/RecalculoComisiones.h"

#include "data/Filas.h"
#include "data/companias/Comisiones.h"
#include "data/companias/LiquidacionComisiones.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Facturas.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/DescuentosComisiones.h"
#include "masters/representantes/ComisionesMensuales.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <optional>
#include <set>

namespace torvex::masters {

namespace {

const QString Liquidadas =
    QStringLiteral("SELECT COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMISIONESDOCUMENTO, COMICANAL FROM COMISIONESTAB "
                   "WHERE COMIREPRESENTANTE = ? AND TRIM(COMILIQUIDADO) = '1'");

// The representative's settled rows, by their key.
std::set<QString> liquidadasDe(dao::DatabaseRef &base, const QString &representante)
{
    std::set<QString> claves;
    dao::RecordsetRef rs = base->OpenRecordset(Liquidadas, dao::RecordsetType::Snapshot, {representante});
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList k;
        for (int i = 0; i < 5; ++i)
            k << rs->value(i).toString().trimmed().toUpper();
        claves.insert(k.join(u'|'));
    }
    rs->Close();
    return claves;
}

// A line's row by its document, article, line and series.
QString claveDeLinea(const QVariant &documento, const QVariant &articulo, const QVariant &linea, const QVariant &serie)
{
    return QStringList{QString::number(NumeroDeValor(documento), 'f', 0), articulo.toString().trimmed().toUpper(),
                       QString::number(NumeroDeValor(linea), 'g', 15), serie.toString().trimmed().toUpper()}
        .join(u'|');
}

// Deletes the representative's rows of invoices and returns but those kept.
void borraFilas(const QString &representante, const std::set<QString> &conservadas)
{
    dao::RecordsetRef rs = data::BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMISIONESDOCUMENTO, COMICANAL FROM "
                       "COMISIONESTAB WHERE COMIREPRESENTANTE = ? AND (COMISIONESDOCUMENTO IN ('FACT', 'DEVO', '') OR "
                       "COMISIONESDOCUMENTO IS NULL)"),
        dao::RecordsetType::Snapshot, {representante});
    std::vector<QVariantList> van;
    for (; !rs->eof(); rs->MoveNext())
        if (!conservadas.count(claveDeLinea(rs->value(0), rs->value(1), rs->value(2), rs->value(4))))
            van.push_back({rs->value(0), rs->value(1), rs->value(2), rs->value(3), rs->value(4), representante});
    rs->Close();
    for (const QVariantList &clave : van)
        data::BaseComisiones->Execute(
            QStringLiteral("DELETE FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND COMIARTICULO IS ? AND COMILINEA = ? "
                           "AND COMISIONESDOCUMENTO IS ? AND COMICANAL IS ? AND COMIREPRESENTANTE = ?"),
            clave);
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
        // What a settlement paid stays with it: the rows are rebuilt, and
        // one that now comes to another figure takes the difference to the
        // next settlement.
        data::MarcaComisionesLiquidadas();
        const std::set<QString> liquidadas = liquidadasDe(data::BaseComisiones, codigo);
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FacturaTabla.FACTURANumrepre, FACTURASLineas.FACTURAS2CodArticulo, "
                           "FACTURASLineas.FACTURAS2Importe, FacturaTabla.FACTURANumcli, FacturaTabla.FACTURANumero, "
                           "FACTURASLineas.FACTURAS2Linea, FacturaTabla.FACTURANombrecli, FacturaTabla.FACTURAFecha, "
                           "FACTURASLineas.FACTURAS2Cantidad, FACTURASLineas.FACTURAS2Canal, FACTURASLineas.FACTURAS2TasaPuntoVerde, "
                           "FACTURASLineas.FACTURAS2CuotaDesc, FACTURASLineas.FACTURAS2Inicio, FACTURASLineas.FACTURAS2RegIva, "
                           "FACTURASLineas.FACTURAS2Iva, FACTURASLineas.FACTURAS2PorcenRecar, "
                           "FacturaTabla.FACTURADescuetocomer FROM FACTURASLineas INNER "
                           "JOIN FacturaTabla ON FACTURASLineas.FACTURAS2Canal = FacturaTabla.FACTURACanal AND "
                           "FACTURASLineas.FACTURAS2Numero = FacturaTabla.FACTURANumero WHERE "
                           "FacturaTabla.FACTURANumrepre = ? ORDER BY FACTURASLineas.FACTURAS2Canal, "
                           "FACTURASLineas.FACTURAS2Numero, FACTURASLineas.FACTURAS2Linea"),
            dao::RecordsetType::Snapshot, {codigo});
        std::vector<QVariantList> lineas;
        for (; !rs->eof(); rs->MoveNext()) {
            QVariantList l;
            for (int i = 0; i < 17; ++i)
                l << rs->value(i);
            lineas.push_back(l);
        }
        rs->Close();
        // Only the invoices' and returns' rows go: an order's or a note's row
        // is what its invoice takes its commission from when it is invoiced,
        // and a line of periodic invoicing left out of the run keeps its own.
        std::set<QString> conservadas;
        if (!conAutomaticas)
            for (const QVariantList &l : lineas)
                if (!l[12].isNull())
                    conservadas.insert(claveDeLinea(l[4], l[1], l[5], l[9]));
        borraFilas(codigo, conservadas);

        // What each line's commission is worked out on, as the invoice's save
        // works it out: its share of its VAT class's base less its levy, the
        // split the invoice's classes are made of. A credit invoice's line is
        // negative, and counts so, as it did when it was saved.
        const documents::ReglaDocumento regla{2, documents::PesetasExacto(), documents::PesetasMayusculas()};
        std::vector<double> bases(lineas.size());
        for (size_t i = 0; i < lineas.size();) {
            size_t fin = i;
            documents::RegistroDocumento documento;
            documento.totales.dtoDocumento = NumeroDeValor(lineas[i][16]);
            for (; fin < lineas.size() && lineas[fin][4] == lineas[i][4] && lineas[fin][9] == lineas[i][9]; ++fin) {
                const QVariantList &v = lineas[fin];
                documents::LineaRegistro l;
                l.conImporte = !v[2].isNull();
                l.importe = documents::Importe::DeCifra(NumeroDeValor(v[2]));
                l.cantidad = NumeroDeValor(v[8]);
                l.tasaPuntoVerde = NumeroDeValor(v[10]);
                l.cuotaDesc = documents::Importe::DeCifra(NumeroDeValor(v[11]));
                l.regIva = NumeroDeValor(v[13]);
                l.iva = NumeroDeValor(v[14]);
                l.porRecargo = NumeroDeValor(v[15]);
                documento.lineas.push_back(std::move(l));
            }
            const std::vector<double> partes = documents::VentasDeLineas(documento, regla);
            for (size_t k = 0; k < partes.size(); ++k)
                bases[i + k] = partes[k];
            i = fin;
        }
        for (size_t i = 0; i < lineas.size(); ++i) {
            const QVariantList &linea = lineas[i];
            const auto valor = [&linea](int campo) { return linea[campo]; };
            // The lines made by periodic invoicing only when asked for.
            if (!conAutomaticas && !valor(12).isNull())
                continue;
            const double cantidad = NumeroDeValor(valor(8));
            const double importe = bases[i];
            const QString articulo = valor(1).toString().trimmed();
            if (articulo.isEmpty()
                || !data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo}))
                continue;
            dao::Recordset &art = *data::RsArticulosTabla.get();
            const QString familia = art.value(QStringLiteral("Familia")).toString().trimmed();
            const QString fecha = valor(7).toString().trimmed();
            const double precioCoste = documents::CosteArticulo(articulo, ui::LeeFecha(fecha));
            const QString cliente = valor(3).toString().trimmed();
            if (!data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {cliente}))
                continue;
            const QString tipoCliente = data::RsClientesTabla->value(QStringLiteral("TipoClienteCodigo")).toString().trimmed();

            // The rate a line of the article gets when it is entered; a rate
            // of 0 is the brackets' marker for a representative on brackets,
            // else the line has no commission.
            std::optional<double> porcentaje =
                documents::TasaComisionRepresentante(codigo, familia, tipoCliente, articulo);
            if (porcentaje && *porcentaje == 0)
                porcentaje = tramos ? std::optional<double>(PorcentajeTramos) : std::nullopt;
            if (!porcentaje)
                continue;
            // The amount as the line worked it out when it was entered.
            const double comision = documents::ImporteComision(
                *porcentaje,
                documents::BaseComision(NumeroDeValor(valor(2)), cantidad, NumeroDeValor(valor(10)),
                                        NumeroDeValor(valor(11))),
                documents::PesetasExacto());

            data::FilaComision f;
            f.documento = NumeroDeValor(valor(4));
            f.serie = valor(9).toString().trimmed();
            f.tipoDocumento = f.serie == QLatin1String("AB") ? QStringLiteral("DEVO") : QStringLiteral("FACT");
            f.articulo = articulo;
            f.linea = NumeroDeValor(valor(5));
            f.representante = codigo;
            f.porcentaje = *porcentaje;
            f.importeComision = comision;
            f.fecha = fecha;
            f.importeLinea = importe;
            f.precioCoste = precioCoste;
            f.cantidad = cantidad;
            f.codigoCliente = cliente;
            f.nombreCliente = valor(6).toString().trimmed();
            if (data::GuardaComision(f))
                ++r.recalculadas;
        }
        data::MarcaComisionesLiquidadas();
        // A row settled before that is settled no more, or gone, changed; one
        // that a recalculation brings back to what was paid does not offset it.
        const std::set<QString> ahora = liquidadasDe(data::BaseComisiones, codigo);
        r.liquidadasQueCambian =
            qint64(std::count_if(liquidadas.begin(), liquidadas.end(), [&](const QString &k) { return !ahora.count(k); }));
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
