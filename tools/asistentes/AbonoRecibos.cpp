#include "tools/asistentes/AbonoRecibos.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/AsientoContable.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "finance/cartera/DescuentoRecibo.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <cmath>

namespace torvex::tools {

namespace {

using finance::CuentaDeCampo;
using finance::RellenaCeros;
using finance::TextoEntero;
using finance::ValorDeTexto;

QString fecha(const QVariant &v)
{
    return v.isNull() ? QString() : ui::FormateaFecha(v.toDate());
}

// The pending amount the list showed, as it was read.
double listado(const ReciboAbono &r)
{
    return r.importe;
}

QString cuentaCliente(const QString &codigo)
{
    if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo.trimmed()}))
        return CuentaDeCampo(data::RsClientesTabla->value("CliPGC"));
    return QStringLiteral("430") + QString(std::max(0, sesion().DigitosCuenta - 3), QLatin1Char('0'));
}

// The key of a receipt as the list names it; its number as the portfolio
// stores a whole number.
QVariantList clave(const ReciboAbono &r)
{
    return {sesion().EjercicioActivo.trimmed(), r.cartera.trimmed(), ValorDeTexto(r.factura),
            TextoEntero(ValorDeTexto(r.numero))};
}

// The listed receipt, positioned on: the one of its key that is of its
// invoice's series and of a sale. Another invoice's receipt under the same
// key (the listed one deleted since, and its number drawn again in another
// series) is not it.
bool buscaRecibo(const ReciboAbono &r)
{
    if (!data::BuscaFila(data::RsACUCARTERATABLA, QStringLiteral("ACUCARTERINDICE"), clave(r)))
        return false;
    const dao::Recordset &rs = *data::RsACUCARTERATABLA;
    return rs.value("ACUCARTERACANAL").toString().trimmed().compare(r.serie.trimmed(), Qt::CaseInsensitive) == 0 &&
           rs.value("ACUCARTERALADO").toString().trimmed() != data::LadoRecibos(true);
}

QString nombre(const ReciboAbono &r)
{
    const QString serie = r.serie.trimmed();
    return QStringLiteral("recibo %1 de la factura %2").arg(r.numero.trimmed(), r.factura.trimmed()) +
           (serie.isEmpty() ? QString() : QStringLiteral(" de la serie %1").arg(serie));
}

// A listed receipt as it is stored now, read inside the run's unit: what is
// pending (to the cent, and as stored), or what changed since the listing.
struct ReciboLeido {
    double importe = 0;
    double pendiente = 0;
    QString cambio;
    QString serie; // its invoice's
    QString remesa, bancoRemesa; // the remittance that holds it, if any
};

ReciboLeido cambiado(const QString &cambio)
{
    ReciboLeido l;
    l.cambio = cambio;
    return l;
}

ReciboLeido releeRecibo(const ReciboAbono &r)
{
    if (!buscaRecibo(r))
        return cambiado(QStringLiteral("ya no existe"));
    const dao::Recordset &rs = *data::RsACUCARTERATABLA;
    if (rs.value("ACUCARTERARECIBOABONADORECIBO").toString().trimmed() == QLatin1String("1"))
        return cambiado(QStringLiteral("ya está abonado"));
    // Its copy in the unpaid portfolio is what is owed now.
    if (rs.value("ACUCARTERARECIBOIMPAGADO").toString().trimmed() == QLatin1String("1"))
        return cambiado(QStringLiteral("ha vuelto impagado"));
    const QString remesa = rs.value("ACUCARTERARNUMREMESAS").toString().trimmed();
    if (remesa != r.remesa.trimmed())
        return cambiado(remesa.isEmpty() ? QStringLiteral("ya no está en la remesa %1").arg(r.remesa.trimmed())
                                         : QStringLiteral("está ahora en la remesa %1").arg(remesa));
    const double pendiente = rs.value("ACUCARTERAIMPPENDIENTE").toDouble();
    const double importe = RedondeaImporte(pendiente);
    if (importe <= 0)
        return cambiado(QStringLiteral("ya está cobrado"));
    if (std::abs(importe - listado(r)) >= 0.005)
        return cambiado(QStringLiteral("tiene ahora %1 pendientes").arg(ui::FormateaNumero(importe, "##,##0.00")));
    return {importe, pendiente, QString(), rs.value("ACUCARTERACANAL").toString().trimmed(), remesa,
            rs.value("ACUCARTERABANCO").toString().trimmed()};
}

} // namespace

bool RecibosPendientes(const QStringList &clientes, std::vector<ReciboAbono> &recibos)
{
    recibos.clear();
    if (clientes.isEmpty())
        return true;
    QStringList marcas;
    dao::Params p;
    for (const QString &c : clientes) {
        marcas << QStringLiteral("?");
        p.positional.push_back(c.trimmed());
    }
    p.positional.push_back(sesion().EjercicioActivo);
    try {
        // Purchase payables share the portfolio and party codes overlap:
        // only the sales side is a customer's receipt.
        dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
            QStringLiteral("SELECT ACUCARTERAFACTURA, ACUCARTERAFECHAFACTURA, ACUCARTERANUMRECIBO, "
                           "ACUCARTERAVENCIMIENTO, ACUCARTERAIMPPENDIENTE, ACUCARTERARNUMREMESAS, "
                           "ACUCARTERACODIGOCLIENTE, ACUCARTERACODIGO, ACUCARTERACANAL FROM ACUCARTERATABLA "
                           "WHERE ACUCARTERACODIGOCLIENTE IN (%1) "
                           "AND (ACUCARTERARECIBOABONADORECIBO = '0' OR ACUCARTERARECIBOABONADORECIBO IS NULL) "
                           "AND COALESCE(ACUCARTERARECIBOIMPAGADO, '') <> '1' "
                           "AND ACUCARTERAEJERCICIO = ? AND ACUCARTERAIMPPENDIENTE > 0 "
                           "AND (ACUCARTERALADO IS NULL OR ACUCARTERALADO <> 'C') "
                           "ORDER BY ACUCARTERAVENCIMIENTO, ACUCARTERANUMRECIBO")
                .arg(marcas.join(QStringLiteral(", "))),
            dao::RecordsetType::Snapshot, p);
        for (; !rs->eof(); rs->MoveNext()) {
            const double pendiente = RedondeaImporte(rs->value(4).toDouble());
            recibos.push_back({TextoEntero(rs->value(0).toDouble()), fecha(rs->value(1)), rs->value(2).toString(),
                               fecha(rs->value(3)), ui::FormateaNumero(pendiente, "##,##0.00"),
                               rs->value(5).toString().trimmed(), rs->value(6).toString(), rs->value(7).toString(),
                               rs->value(8).toString().trimmed(), pendiente});
        }
        rs->Close();
    } catch (const dao::Error &) {
        recibos.clear();
        return false;
    }
    return true;
}

QString ConceptoAbono(const QStringList &facturas, int anchura)
{
    QString concepto = QStringLiteral("Abono Fras.");
    for (int i = 0; i < facturas.size(); ++i) {
        const QString siguiente = QStringLiteral(", ") + facturas[i];
        const int quedan = int(facturas.size()) - i - 1;
        // What the rest would need if this one were the last that fits.
        const QString cola = quedan > 0 ? QStringLiteral(" y %1 más").arg(quedan) : QString();
        if (concepto.size() + siguiente.size() + cola.size() > anchura) {
            const QString resto = QStringLiteral(" y %1 más").arg(facturas.size() - i);
            return (concepto + resto).left(anchura);
        }
        concepto += siguiente;
    }
    return concepto;
}

ResultadoAbono AbonaRecibos(const PeticionAbono &p)
{
    ResultadoAbono r;
    // A run of no receipts would post an entry of nothing and spend its number.
    if (p.recibos.empty()) {
        r.motivo = QStringLiteral("Marque en la lista los recibos que desea abonar.");
        return r;
    }
    const QString banco = p.banco.trimmed().left(4).trimmed();
    try {
        dao::UnitOfWork trabajo(finance::FicherosDeCartera());
        if (banco.isEmpty() || !data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco})) {
            r.motivo = QStringLiteral("El banco «%1» no existe.").arg(banco);
            return r;
        }
        const QString cuentaBanco = finance::CuentaDeEntidad(*data::RsENTIDAD);
        if (cuentaBanco.isEmpty()) {
            r.motivo = QStringLiteral("El banco %1 no tiene cuenta contable.").arg(banco);
            return r;
        }
        // What each receipt holds now, not what the list showed a while ago.
        std::vector<ReciboLeido> leidos;
        QStringList vistos;
        for (const ReciboAbono &rec : p.recibos) {
            const QString k = nombre(rec) + QLatin1Char('/') + rec.cartera.trimmed();
            ReciboLeido l = vistos.contains(k) ? cambiado(QStringLiteral("está elegido dos veces"))
                                               : releeRecibo(rec);
            vistos << k;
            if (!l.cambio.isEmpty())
                r.cambiados << nombre(rec) + QStringLiteral(" (") + l.cambio + QLatin1Char(')');
            leidos.push_back(l);
        }
        if (!r.cambiados.isEmpty()) {
            r.motivo = QStringLiteral("Otro puesto ha cambiado estos recibos desde que se listaron: %1. Vuelva a "
                                      "elegirlos en la lista.")
                           .arg(r.cambiados.join(QStringLiteral("; ")));
            return r;
        }
        QStringList series;
        // The bank's debit, one line per invoice (its number and series):
        // every line of the entry is filed under the document its receipts
        // belong to, as the remittance's lines of those receipts are.
        struct Cargo {
            double factura;
            QString texto, serie;
            double importe;
        };
        std::vector<Cargo> cargos;
        // A remitted receipt leaves what its remittance's entry put on the
        // remittance's bank's risk account, as "Recibo Abonado" takes it.
        std::vector<QString> cuentas;
        for (size_t i = 0; i < p.recibos.size(); ++i) {
            const ReciboAbono &rec = p.recibos[i];
            const ReciboLeido &l = leidos[i];
            series << l.serie;
            const double factura = ValorDeTexto(rec.factura);
            const auto suyo = std::find_if(cargos.begin(), cargos.end(), [&](const Cargo &c) {
                return c.factura == factura && c.serie.compare(l.serie, Qt::CaseInsensitive) == 0;
            });
            if (suyo == cargos.end())
                cargos.push_back({factura, rec.factura.trimmed(), l.serie, l.importe});
            else
                suyo->importe += l.importe;
            if (l.remesa.isEmpty()) {
                cuentas.push_back(cuentaCliente(rec.cliente));
                continue;
            }
            const std::optional<QString> riesgo = finance::RiesgoDeLaRemesa(l.remesa, l.bancoRemesa);
            if (!riesgo) {
                r.motivo = QStringLiteral("No existe la remesa %1 del banco %2 del %3.")
                               .arg(l.remesa, l.bancoRemesa, nombre(rec));
                return r;
            }
            if (riesgo->isEmpty()) {
                r.motivo = QStringLiteral("El banco %1 no tiene cuenta de riesgo para los recibos de su remesa %2.")
                               .arg(l.bancoRemesa, l.remesa);
                return r;
            }
            cuentas.push_back(*riesgo);
        }

        // Drawn inside the unit: no other workstation can take it meanwhile.
        r.asiento = RellenaCeros(TextoEntero(data::SiguienteAsiento()), 7);
        data::ApunteEnCurso l;
        l.Asiento = r.asiento;
        l.Fecha = p.fecha.toString(QStringLiteral("dd/MM/yyyy"));
        // Under the receipts' series when they share one; each receipt's
        // line names its own beside its document in the export.
        l.Canal = finance::SerieDeRecibos(series, p.serie);
        data::AsientoContable entrada(data::AsientoContable::Numero::Nuevo);
        int linea = 0;
        for (const Cargo &c : cargos) {
            if (entrada.Rechazado())
                break;
            l.Linea = RellenaCeros(QString::number(++linea), 5);
            l.Cuenta = cuentaBanco;
            l.Documento = data::DocumentoDeCobro(c.factura);
            l.Concepto = ConceptoAbono({c.texto});
            l.Debe = RedondeaImporte(c.importe);
            l.Haber = 0;
            l.SerieDelDocumento = c.serie;
            entrada.Graba(l);
        }
        for (size_t i = 0; i < p.recibos.size(); ++i) {
            const ReciboAbono &rec = p.recibos[i];
            if (entrada.Rechazado())
                break;
            l.Linea = RellenaCeros(QString::number(++linea), 5);
            l.Cuenta = cuentas[i];
            // Its invoice's, not the receipt's own number: receipt 4 of one
            // invoice is no document, and may be another customer's credit note.
            l.Documento = data::DocumentoDeCobro(ValorDeTexto(rec.factura));
            l.Concepto = QStringLiteral("Pago Fra Nº ") + rec.factura;
            l.Debe = 0;
            l.Haber = leidos[i].importe;
            l.SerieDelDocumento = leidos[i].serie;
            entrada.Graba(l);
        }
        if (!entrada.Confirma()) {
            r.motivo = entrada.Rechazo().mensaje;
            r.asiento.clear();
            return r;
        }

        for (size_t i = 0; i < p.recibos.size(); ++i) {
            const ReciboAbono &rec = p.recibos[i];
            // Read at the start of this unit: nobody can have deleted it since.
            if (!buscaRecibo(rec))
                throw dao::Error(dao::err::NoCurrentRecord, nombre(rec));
            const bool enRemesa = !leidos[i].remesa.isEmpty();
            data::GrabaFila(data::RsACUCARTERATABLA, [&] {
                dao::Recordset &rs = *data::RsACUCARTERATABLA;
                rs.Edit();
                rs.setValue("ACUCARTERARECIBOABONADORECIBO", QStringLiteral("1"));
                // A remitted one keeps what was paid before it went to the
                // bank: an unpaid mark gives back the rest.
                if (!enRemesa)
                    rs.setValue("ACUCARTERAIMPPAGADO",
                                rs.value("ACUCARTERAIMPPAGADO").toDouble() + leidos[i].pendiente);
                rs.setValue("ACUCARTERAIMPPENDIENTE", 0.0);
            });
            if (enRemesa) {
                // The bank's: it stays in its remittance, credited, and its
                // collection is recorded nowhere else.
                finance::SacaDeLaRemesa(leidos[i].remesa, leidos[i].bancoRemesa, leidos[i].importe);
                continue;
            }
            // Collected as "Pagado" collects: recorded beside the entry, so
            // that its invoice saved again or deleted counts the money
            // also once the receipt has left the portfolio.
            const bool quitado = p.eliminar;
            data::AnotaCobroDeRecibo(*data::RsACUCARTERATABLA, leidos[i].importe, p.fecha, r.asiento, quitado);
            if (quitado) {
                if (!buscaRecibo(rec))
                    throw dao::Error(dao::err::NoCurrentRecord, nombre(rec));
                data::RsACUCARTERATABLA->Delete();
            }
        }
        trabajo.commit();
        r.abonado = true;
    } catch (const dao::Error &e) {
        r.abonado = false;
        r.asiento.clear();
        r.motivo = e.description();
    }
    return r;
}

} // namespace torvex::tools
