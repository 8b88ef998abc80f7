#include "tools/asistentes/CambioPrecios.h"

#include "data/Filas.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "masters/articulos/PreciosArticulo.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/ValueCodec.h"
#include "session/inicio/EstadoSesion.h"

#include <cmath>
#include <functional>

namespace torvex::tools {

namespace {

const QString IndiceArticulos = QStringLiteral("ARTCODIGOINDICE");

// Every article of the list changes in one unit, or none does.
ResultadoPrecios cambia(const QStringList &codigos, const std::function<void(const QString &)> &cambiaArticulo)
{
    ResultadoPrecios r;
    try {
        dao::UnitOfWork trabajo(data::BaseArticulos);
        data::RsArticulosTabla->setIndex(IndiceArticulos);
        for (const QString &codigo : codigos) {
            if (!data::BuscaFila(data::RsArticulosTabla, IndiceArticulos, {codigo}))
                continue;
            data::GrabaFila(data::RsArticulosTabla, [&] {
                data::RsArticulosTabla->Edit();
                cambiaArticulo(codigo);
            });
            ++r.articulos;
        }
        trabajo.commit();
        r.grabado = true;
    } catch (const dao::Error &e) {
        r.articulos = 0;
        r.error = e.description();
    }
    return r;
}

// A price as the company keeps it: at its price decimals, as documents
// charge it (without a mask, as it is).
double precioDeEmpresa(double precio)
{
    const QString &mascara = session::estado().MascaraPrecios;
    return mascara.isEmpty() ? precio : documents::RedondeaMascara(precio, mascara);
}

} // namespace

double ValorDeCodigo(const QString &codigo)
{
    const double v = dao::ValueCodec::leadingNumber(codigo);
    return std::isfinite(v) ? v : 0;
}

bool ArticulosEnRango(const QString &arti1, const QString &arti2, const QString &fami1, const QString &fami2,
                      std::vector<ArticuloPrecio> &articulos)
{
    articulos.clear();
    try {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo, Descripcion, Familia, TPVPrecio FROM ArticulosTabla "
                           "WHERE VAL(ArtCodigo) >= ? AND VAL(ArtCodigo) <= ? AND VAL(IFNULL(Familia, '')) >= ? AND "
                           "VAL(IFNULL(Familia, '')) <= ?"),
            dao::RecordsetType::Snapshot,
            {ValorDeCodigo(arti1), ValorDeCodigo(arti2), ValorDeCodigo(fami1), ValorDeCodigo(fami2)});
        for (; !rs->eof(); rs->MoveNext())
            articulos.push_back(
                {rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toDouble()});
        rs->Close();
    } catch (const dao::Error &) {
        articulos.clear();
        return false;
    }
    return true;
}

const std::array<const char *, 7> &CamposPrecio()
{
    static const std::array<const char *, 7> campos = {"TarifaPrecioVenta7",  "TarifaPrecioVenta8",
                                                       "TarifaPrecioVenta9",  "TarifaPrecioVenta10",
                                                       "TarifaPrecioVenta11", "TarifaPrecioVenta12", "TPVPrecio"};
    return campos;
}

ResultadoPrecios AplicaIncremento(const QStringList &codigos, const Incremento &inc)
{
    const bool porcentaje = inc.modo == Incremento::Modo::Porcentaje;
    const double valor = inc.valor;
    const std::array<bool, 7> &campos = inc.campos;
    const double factor = 1 + valor / 100;
    // The cost the tariffs' percentages are over, as the article window
    // links them: the last purchase or the average cost, by the company's option.
    const masters::BaseTarifas base = masters::BaseDeTarifas(session::estado().ActualizaPreciosVenta);
    return cambia(codigos, [&](const QString &) {
        dao::Recordset &a = *data::RsArticulosTabla;
        // The last purchase is kept as text ("0,05"): read as every reader of
        // the card's cost reads it, not by the variant's own conversion.
        std::optional<double> coste;
        if (base == masters::BaseTarifas::UltimaCompra)
            coste = documents::CifraGuardada(a.value("UltCompra"));
        else if (base == masters::BaseTarifas::MedioCoste)
            coste = documents::NumeroDeCampo(a.value("MedioCoste"));
        for (size_t i = 0; i < CamposPrecio().size(); ++i) {
            if (!campos[i])
                continue;
            const QVariant antes = a.value(CamposPrecio()[i]);
            if (antes.isNull())
                continue;
            const double v = antes.toDouble();
            const double nuevo = precioDeEmpresa(porcentaje ? v * factor : v + valor);
            a.setValue(CamposPrecio()[i], nuevo);
            // A tariff's percentage over the cost follows its new price (the
            // point-of-sale price has none); with no cost none can be told.
            if (i < 6 && coste)
                if (const auto p = masters::PorcentajeDeTarifa(nuevo, *coste))
                    a.setValue(QStringLiteral("TarifaPrecioVenta%1").arg(i + 1), *p);
        }
    });
}

ResultadoPrecios GrabaPreciosManuales(const std::vector<std::pair<QString, std::optional<double>>> &precios)
{
    QStringList codigos;
    QHash<QString, double> nuevos;
    for (const auto &[codigo, precio] : precios) {
        if (!precio)
            continue;
        codigos << codigo;
        nuevos.insert(codigo, precioDeEmpresa(*precio));
    }
    return cambia(codigos, [&](const QString &codigo) { data::RsArticulosTabla->setValue("TPVPrecio", nuevos.value(codigo)); });
}

} // namespace torvex::tools
