#include "documents/contabilizacion/CarteraFactura.h"

#include "data/Filas.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/CobrosEnDiario.h"
#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "documents/contabilizacion/NumeroContable.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/RegistroDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace torvex::documents {

namespace {

// That day of the date's month, or the month's last day when it is shorter.
QDate diaDelMes(const QDate &base, int dia)
{
    return QDate(base.year(), base.month(), std::clamp(dia, 1, base.daysInMonth()));
}

// A day count of the payment terms as typed.
int entero(const QString &texto)
{
    return int(std::trunc(NumeroInicial(texto)));
}

// The kind the method names for the side; a supplier's debt is never left
// where customers' receipts are collected and remitted, nor the reverse.
QString carteraDeFormaPago(const QString &codigo, bool compra)
{
    QString c;
    if (!codigo.isEmpty() && data::BuscaFila(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), {codigo}))
        c = data::RsFORMASPAGO->value(compra ? "FORMCARTERACOMPRAS" : "FORMCARTERACONTAB").toString().trimmed();
    if (compra)
        return !c.isEmpty() && data::CarteraDePagos(c) ? c : data::CarteraDeProveedores();
    if (c.isEmpty())
        return QStringLiteral("0005"); // cash
    return data::CarteraDePagos(c) ? data::CarteraDeClientes() : c;
}

struct ReciboGuardado {
    double numero = 0;
    bool tocado = false; // collected in part or in full, in a remittance, or an unpaid one's copy
    double importe = 0;  // what it holds of the invoice (a copy: without the bank's charges)
    double pagado = 0;
    bool enRemesa = false;
    bool devuelto = false; // returned unpaid: its copy in the unpaid portfolio stands for it
    QString cartera;       // the portfolio it is in, which a reissue keeps
};

// Collections of the invoice whose receipts the portfolio no longer holds.
struct CobroSinRecibo {
    double importe = 0;
    int cobros = 0;
};

const QString kImporte = QStringLiteral("#,##0.00");

// Collecting a receipt may remove it from the portfolio: what was
// collected on receipts no longer there (a credit paid out counts negative).
CobroSinRecibo CobradoSinRecibo(const QString &ejercicio, bool compra, double factura, const QString &serie,
                                const QString &tercero)
{
    const data::CobrosEnDiario fuera = data::CobrosSinRecibo(ejercicio, compra, factura, serie, tercero);
    CobroSinRecibo c;
    c.importe = RedondeaImporte(fuera.importe);
    if (c.importe == 0)
        return {};
    c.cobros = std::max(fuera.lineas, 1);
    return c;
}

// What a save issues beside the receipts it keeps.
struct Emision {
    double importe = 0;          // the total less what the kept receipts hold
    std::vector<double> pendientes; // numbers of the pending receipts, to reuse
    std::vector<QString> carteras;  // and the portfolio each was in
    QString tocados;             // the kept receipts' numbers, for the user
};

// A receipt collected or remitted stays as it is, whole: the invoice's new
// total less those receipts is what its pending receipts are issued for. A
// total that no longer covers them is refused, naming them.
Emision EmisionPendiente(double total, const std::vector<ReciboGuardado> &guardados, const CobroSinRecibo &fuera,
                         double factura)
{
    Emision e;
    double emitido = fuera.importe;
    QStringList tocados;
    for (const ReciboGuardado &g : guardados) {
        if (g.tocado) {
            if (!g.devuelto)
                emitido += g.importe;
            tocados << QString::number(qint64(g.numero));
        } else {
            e.pendientes.push_back(g.numero);
            e.carteras.push_back(g.cartera);
        }
    }
    e.tocados = tocados.join(QStringLiteral(", "));
    e.importe = RedondeaImporte(total - emitido);
    const bool cubre = total >= 0 ? e.importe >= 0 : e.importe <= 0;
    if (cubre)
        return e;
    QStringList cobrados;
    if (!e.tocados.isEmpty())
        cobrados << QStringLiteral("los recibos ") + e.tocados + QStringLiteral(" cobrados o en una remesa");
    if (fuera.importe != 0)
        cobrados << QStringLiteral("cobros de recibos ya quitados de la cartera");
    throw GrabacionRechazada(
        QStringLiteral("La factura ") + QString::number(qint64(factura)) + QStringLiteral(" tiene ") +
        cobrados.join(QStringLiteral(" y ")) + QStringLiteral(" por ") + ui::FormateaNumero(emitido, kImporte) +
        QStringLiteral(", más que su nuevo total, ") + ui::FormateaNumero(total, kImporte) +
        QStringLiteral(": deshaga esos cobros o la remesa en la cartera o en el diario, o haga una devolución por la "
                       "diferencia."));
}

// The instalments box as a count of receipts: 0 is one receipt due on the
// invoice date; what is not a whole count from 0 to 99 is refused rather
// than stored as an invoice without receivables.
int plazosDe(const QString &texto)
{
    const double n = NumeroInicial(texto);
    if (!(n >= 0 && n <= kMaximoPlazos) || n != std::trunc(n))
        throw GrabacionRechazada(QStringLiteral("El número de plazos de la forma de pago (") + texto.trimmed() +
                                 QStringLiteral(") no es válido: escriba de 1 a 99 plazos, o 0 para un solo recibo."));
    return int(n);
}

// A receipt number that another document's receipt already holds under the
// same key (the two sides draw from counters of their own) is passed over,
// and so is one the invoice's own receipts hold in any portfolio: the copy
// of one returned unpaid took its number from the counter of the year it was
// returned in, which this year's counter may reach later.
double numeroLibre(const QString &contador, const QString &serie, const QVariantList &clave,
                   const std::set<double> &suyos)
{
    dao::Recordset &rs = *data::RsACUCARTERATABLA;
    rs.setIndex(QStringLiteral("ACUCARTERINDICE"));
    for (int intento = 0; intento < 1000; ++intento) {
        const double n = data::SiguienteNumeroContador(contador, serie);
        if (suyos.count(n))
            continue;
        QVariantList k = clave;
        k << QString::number(qint64(n));
        rs.Seek(QStringLiteral("="), k);
        if (rs.noMatch())
            return n;
    }
    throw dao::Error(dao::err::DuplicateKey, QStringLiteral("ACUCARTERATABLA"));
}

} // namespace

QDate VencimientoPlazo(const QDate &fecha, int plazo, int entrePagos, int hastaPrimero, int dia1, int dia2)
{
    // The first instalment falls its days after the invoice, each next one
    // the days between payments later. Without days to the first payment it
    // falls one interval after the invoice, as terms stored that way meant.
    const qint64 primero = hastaPrimero != 0 ? hastaPrimero : entrePagos;
    const QDate base = fecha.addDays(primero + qint64(plazo - 1) * entrePagos);
    if (dia1 == 0)
        return base;
    if (dia2 == 0) {
        QDate v = base.day() == dia1 ? base : diaDelMes(base, dia1);
        if (plazo == 1 && v < fecha)
            v = diaDelMes(QDate(v.year(), v.month(), 1).addMonths(1), dia1);
        return v;
    }
    if (dia1 < base.day() && base.day() <= dia2)
        return diaDelMes(base, dia2);
    QDate v = diaDelMes(base, dia1);
    if (v < base)
        v = diaDelMes(v.addDays(30), dia1);
    return v;
}

std::vector<Plazo> PlazosFactura(double total, const QDate &fecha, int plazos, int entrePagos, int hastaPrimero,
                                 int dia1, int dia2)
{
    if (plazos < 0)
        return {};
    if (plazos == 0)
        return {{fecha, RedondeaImporte(total)}};
    std::vector<Plazo> v;
    const double parte = RedondeaImporte(total / plazos);
    double repartido = 0;
    for (int i = 1; i <= plazos; ++i) {
        const double importe = i < plazos ? parte : RedondeaImporte(total - repartido);
        repartido += importe;
        v.push_back({VencimientoPlazo(fecha, i, entrePagos, hastaPrimero, dia1, dia2), importe});
    }
    return v;
}

void GuardoCartera(Documento &d, const RegistroDocumento &r)
{
    const CabeceraRegistro &h = r.cabecera;
    if (!data::EstaAbierto(data::RsACUCARTERATABLA))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("ACUCARTERATABLA"));
    const bool compra = d.EsCompra();
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    const QString cartera = carteraDeFormaPago(h.formaPago.trimmed(), compra);
    const double factura = d.NumeroContable != 0 ? d.NumeroContable : NumeroEnGrabacion(d, r);
    const QString serie = SerieDocumento(d);
    const QString tercero = h.tercero.trimmed();
    const QDate fecha = ui::LeeFecha(h.fecha.trimmed());
    if (!fecha.isValid())
        throw dao::Error(dao::err::ConversionError, QStringLiteral("La fecha del documento no es válida."));
    const int numeroPlazos = plazosDe(h.plazos);

    // The invoice's own receipts, whatever party they were written for.
    const data::RecibosDeDocumento suyos = data::RecibosDelDocumento(ejercicio, compra, factura, serie);
    // What was collected of each unpaid receipt's copy: its «Pagado» holds
    // that and the bank's charges typed into its «Gastos».
    std::map<double, double> cobradoDeCopia;
    for (const data::Liquidacion &l : data::LiquidacionesDelDocumento(ejercicio, compra, factura, serie))
        if (!l.quitado && l.cartera == data::CarteraImpagados)
            cobradoDeCopia[NumeroInicial(l.recibo)] += l.importe;
    std::vector<ReciboGuardado> guardados;
    suyos.Lee(*data::BaseRecibosCartera,
              QStringLiteral("ACUCARTERANUMRECIBO, ACUCARTERAIMPPAGADO, ACUCARTERARNUMREMESAS, ACUCARTERAIMPORTE, "
                             "ACUCARTERACODIGO, ACUCARTERARECIBOIMPAGADO"),
              [&guardados, &cobradoDeCopia](dao::Recordset &rs) {
                  const double numero = NumeroInicial(rs.value(0).toString());
                  const bool enRemesa = !rs.value(2).toString().trimmed().isEmpty();
                  const QString suCartera = rs.value(4).toString().trimmed();
                  const bool copia = suCartera == data::CarteraImpagados;
                  // The bank's charges on a copy are the customer's debt, not
                  // the invoice's: it stands for what came back alone.
                  double importe = rs.value(3).toDouble();
                  if (copia) {
                      const auto c = cobradoDeCopia.find(numero);
                      importe = RedondeaImporte(importe - rs.value(1).toDouble() +
                                                (c == cobradoDeCopia.end() ? 0 : c->second));
                  }
                  guardados.push_back({numero, rs.value(1).toDouble() != 0 || enRemesa || copia, importe,
                                       rs.value(1).toDouble(), enRemesa,
                                       rs.value(5).toString().trimmed() == QLatin1String("1"), suCartera});
              });
    std::sort(guardados.begin(), guardados.end(),
              [](const ReciboGuardado &a, const ReciboGuardado &b) { return a.numero < b.numero; });

    // A return's figures are stored with the sign of what it gives back: its
    // receivable is the opposite, a credit, or a charge once corrected past zero.
    const double total = r.totales.total.Double();
    const double aCobrar = d.TipoDocumento == QLatin1String("DEVO") ? -total : total;
    // An invoice never stored before has no collections yet: the journal,
    // which no index of the invoice covers, is read only for a stored one.
    const CobroSinRecibo fuera =
        d.DocumentoCargado == 1 ? CobradoSinRecibo(ejercicio, compra, factura, serie, tercero) : CobroSinRecibo{};
    const Emision emision = EmisionPendiente(aCobrar, guardados, fuera, factura);
    // Pending receipts give way, whole, to the invoice's terms as they are now
    // (read above in this same unit: none read, none to delete).
    if (!guardados.empty())
        suyos.BorraPendientes(*data::BaseRecibosCartera);

    // The receipts already collected or remitted take the first instalments;
    // what remains is spread over the rest, the last one at least.
    const int enCartera = std::max(numeroPlazos, 1);
    const int conservados = int(guardados.size() - emision.pendientes.size());
    const int restantes = std::max(enCartera - conservados - fuera.cobros, 1);
    const std::vector<Plazo> calendario = PlazosFactura(aCobrar, fecha, numeroPlazos, entero(h.diasEntrePagos),
                                                        entero(h.diasDesdeFactura), entero(h.diaPrimerPago),
                                                        entero(h.diaSegundoPago));
    std::vector<Plazo> plazos;
    if (RedondeaImporte(emision.importe) != 0) {
        const std::vector<Plazo> partes = PlazosFactura(emision.importe, fecha, restantes, 0, 0, 0, 0);
        for (int i = 0; i < restantes; ++i)
            plazos.push_back({calendario[std::size_t(enCartera - restantes + i)].vencimiento, partes[std::size_t(i)].importe});
    }
    if (conservados > 0)
        ui::dialogos().MsgBox(QStringLiteral("Los recibos ") + emision.tocados + QStringLiteral(" de la factura ") +
                                  QString::number(qint64(factura)) +
                                  QStringLiteral(" ya tienen cobros o están en una remesa: se mantienen como estaban, y "
                                                 "los pendientes se emiten por lo que queda, ") +
                                  ui::FormateaNumero(emision.importe, kImporte) + QStringLiteral("."),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Gestión Empresarial"));
    else if (fuera.importe != 0)
        ui::dialogos().MsgBox(QStringLiteral("La factura ") + QString::number(qint64(factura)) +
                                  QStringLiteral(" tiene cobros por ") + ui::FormateaNumero(fuera.importe, kImporte) +
                                  QStringLiteral(" de recibos ya quitados de la cartera: los pendientes se emiten por "
                                                 "lo que queda, ") +
                                  ui::FormateaNumero(emision.importe, kImporte) + QStringLiteral("."),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Gestión Empresarial"));
    const QString contador = compra ? QStringLiteral("EmpNumRecibosCompras") : QStringLiteral("EmpNumRecibosVentas");
    const QString bancos = compra ? QStringLiteral("PROVBANCOS") : QStringLiteral("CLIBANCOS");
    const dao::RecordsetRef &cuentas = compra ? data::RsPROVBANCOSDISP : data::RsCLIBANCOSDISP;
    const bool hayBanco = data::BuscaFila(cuentas, bancos + QStringLiteral("INDICE"),
                                          {tercero, h.bancoTercero.trimmed()});
    const auto banco = [&](const char *campo) { return cuentas->value(bancos + QLatin1String(campo)).toString(); };

    d.NumeroReciboCartera = guardados.empty() || conservados == 0 ? 0 : guardados.front().numero;
    std::set<double> tomados;
    for (const ReciboGuardado &g : guardados)
        tomados.insert(g.numero);
    dao::Recordset &rs = *data::RsACUCARTERATABLA.get();
    for (std::size_t i = 0; i < plazos.size(); ++i) {
        // A reissued receipt keeps its number and the portfolio the user left
        // it in, when that portfolio is of its side.
        const bool reusado = i < emision.pendientes.size();
        const QString suCartera = reusado && !emision.carteras[i].isEmpty() &&
                                          data::CarteraDePagos(emision.carteras[i]) == compra
                                      ? emision.carteras[i]
                                      : cartera.left(4);
        const double recibo =
            reusado ? emision.pendientes[i] : numeroLibre(contador, serie, {ejercicio, suCartera, factura}, tomados);
        tomados.insert(recibo);
        if (d.NumeroReciboCartera == 0)
            d.NumeroReciboCartera = recibo;
        rs.AddNew();
        data::GrabaFila(data::RsACUCARTERATABLA, [&] {
            rs.setValue("ACUCARTERAEJERCICIO", ejercicio);
            rs.setValue("ACUCARTERACODIGO", suCartera);
            rs.setValue("ACUCARTERANUMRECIBO", QString::number(qint64(recibo)));
            rs.setValue("ACUCARTERAFECHARECIBO", torvex::Hoy());
            rs.setValue("ACUCARTERAFACTURA", factura);
            rs.setValue("ACUCARTERAFECHAFACTURA", fecha);
            rs.setValue("ACUCARTERAVENCIMIENTO", plazos[i].vencimiento);
            rs.setValue("ACUCARTERACODIGOCLIENTE", tercero.left(10));
            rs.setValue("ACUCARTERADESCRICLIENTE", h.nombre.trimmed().left(35));
            rs.setValue("ACUCARTERAIMPORTE", plazos[i].importe);
            rs.setValue("ACUCARTERAIMPPAGADO", 0.0);
            rs.setValue("ACUCARTERAIMPPENDIENTE", plazos[i].importe);
            rs.setValue("ACUCARTERAESRECIBO", QStringLiteral("1"));
            rs.setValue("ACUCARTERABANCO", QString());
            rs.setValue("ACUCARTERANIFCLIENTE", h.nif.trimmed().left(12));
            if (hayBanco) {
                rs.setValue("ACUCARTERAENTIDAD", banco("ENTIDAD").trimmed().left(4));
                rs.setValue("ACUCARTERASUCURSAL", banco("SUCURSAL").trimmed().left(4));
                rs.setValue("ACUCARTERADIGITO", banco("DIGITO").trimmed().left(2));
                rs.setValue("ACUCARTERACUENTA", banco("CUENTA").trimmed().left(20));
                const QString nombre = banco("BANCO");
                // An older portfolio keeps 12 characters of the bank's name.
                const int largo = rs.fieldSize(rs.fieldIndex("ACUCARTERANOMBREBANCO"));
                rs.setValue("ACUCARTERANOMBREBANCO", largo > 0 ? nombre.left(largo) : nombre);
            }
            rs.setValue("ACUCARTERACANAL", serie.left(2));
            rs.setValue("ACUCARTERALADO", data::LadoRecibos(compra));
        });
    }
}

} // namespace torvex::documents
