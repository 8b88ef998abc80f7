/*
 * Cross-checks the receipts portfolio, the banks' remittances and the ledger, and returns or
 * appends a Fallo for each disagreement found; no Fallo means the figures agree. Receipts and
 * remittances are read whole from the portfolio base, the ledger is summed over the years' files,
 * and money is compared as whole cents, so equality is exact. Checks on a single remittance need
 * state from before it was made: the caller takes RemesasDeLosRecibos and Saldos first, runs the
 * step, then passes the old and new snapshots in. The statement and due-date checks instead
 * rebuild what a printout should say and compare it with the texts read from it.
 */
#include "secuencia/Cartera.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "secuencia/Lectura.h"
#include "secuencia/RecibosBorrados.h"

#include <QFileInfo>

namespace torvex::secuencia {

namespace {

// A portfolio row, sales and purchases alike: lado is "V" for a customer's receipt and "C" for a
// supplier's. An empty remesa means the receipt was not remitted, and the checks below branch on
// that first. Amounts are in cents; factura stays a double as read, and is cast to qint64 where it
// becomes part of a key.
struct Recibo {
    QString ejercicio, lado, tercero, serie, banco, remesa;
    double factura = 0;
    QString numero;
    qint64 importe = 0, pendiente = 0, pagado = 0;
    bool impagado = false, abonado = false;
};

// Reads the whole table with no filter, so rows of other years and of both sides come back too. A
// caller that wants one year or one side must filter for itself, as ExtractoDe does.
std::vector<Recibo> recibos()
{
    std::vector<Recibo> out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAEJERCICIO, ACUCARTERALADO, ACUCARTERACODIGOCLIENTE, UPPER(ACUCARTERACANAL), "
                         "ACUCARTERABANCO, ACUCARTERARNUMREMESAS, ACUCARTERAFACTURA, ACUCARTERANUMRECIBO, "
                         "ACUCARTERAIMPORTE, ACUCARTERAIMPPENDIENTE, ACUCARTERARECIBOIMPAGADO, "
                         "ACUCARTERARECIBOABONADORECIBO, ACUCARTERAIMPPAGADO FROM ACUCARTERATABLA"),
          [&](dao::Recordset &r) {
              // Values are taken by position, so the order of the columns in the SELECT and these
              // indexes must change together; ACUCARTERAIMPPAGADO comes last, at 12, away from the
              // other amounts.
              Recibo x;
              x.ejercicio = Texto(r.value(0));
              x.lado = Texto(r.value(1));
              x.tercero = Texto(r.value(2));
              x.serie = Texto(r.value(3));
              x.banco = Texto(r.value(4));
              x.remesa = Texto(r.value(5));
              x.factura = Numero(r.value(6));
              x.numero = Texto(r.value(7));
              x.importe = Centimos(Numero(r.value(8)));
              x.pendiente = Centimos(Numero(r.value(9)));
              x.impagado = Texto(r.value(10)) == QLatin1String("1");
              x.abonado = Texto(r.value(11)) == QLatin1String("1");
              x.pagado = Centimos(Numero(r.value(12)));
              out.push_back(x);
          });
    return out;
}

// importe and pendiente are the figures stored on the remittance itself, kept apart from the sums
// of its receipts so that CarteraCuadra can compare the two. abonada stands for the whole
// remittance and overrides what its receipts say one by one.
struct Remesa {
    QString cuenta; // the risk account its entries debited
    qint64 importe = 0, pendiente = 0;
    bool abonada = false;
};

// Each remittance by bank and number, with the bank's risk account of its
// kind (at discount, or to collect).
std::map<std::pair<QString, QString>, Remesa> remesas()
{
    std::map<QString, std::pair<QString, QString>> riesgos; // bank -> to collect, at discount
    Filas(data::BaseEntidadesBancarias, QStringLiteral("SELECT ENTCODIGO, ENTCTARIESGO, ENTCTARIESGODTO FROM ENTIDAD"),
          [&](dao::Recordset &r) { riesgos[Texto(r.value(0))] = {Cuenta(r.value(1)), Cuenta(r.value(2))}; });
    std::map<std::pair<QString, QString>, Remesa> out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT REMESABANCO, REMESANUMERO, REMESATIPOCOBRO, REMESAIMPORTE, REMESAPENDIENTE, "
                         "REMESAABONADA FROM REMESAS"),
          [&](dao::Recordset &r) {
              Remesa x;
              // A bank missing from the first query gets an empty pair here, so its remittance is
              // still listed, with an empty account.
              const auto &c = riesgos[Texto(r.value(0))];
              // Type "1" takes ENTCTARIESGO, the account to collect; whatever else is stored there
              // takes ENTCTARIESGODTO, the one at discount.
              x.cuenta = Texto(r.value(2)) == QLatin1String("1") ? c.first : c.second;
              x.importe = Centimos(Numero(r.value(3)));
              x.pendiente = Centimos(Numero(r.value(4)));
              x.abonada = Texto(r.value(5)) == QLatin1String("1");
              out[{Texto(r.value(0)), Texto(r.value(1))}] = x;
          });
    return out;
}

// Still at the bank: remitted, and neither credited (the receipt or its
// whole remittance) nor returned unpaid.
bool enElBanco(const Recibo &r, const std::map<std::pair<QString, QString>, Remesa> &m)
{
    if (r.remesa.isEmpty() || r.impagado || r.abonado)
        return false;
    // A receipt that names a remittance not in the map counts as not at the bank. CarteraCuadra
    // leans on this: after a true answer, m.at with the same key cannot throw.
    const auto i = m.find({r.banco, r.remesa});
    return i != m.end() && !i->second.abonada;
}

} // namespace

// Balance of each account, debit less credit, over the years Ejercicios lists: what a customer
// owes comes out positive, what is owed to a supplier negative. An account with no line in the
// ledger is absent from the map, and callers read that as zero.
std::map<QString, qint64> Saldos()
{
    std::map<QString, double> pesetas;
    const auto suma = [&](const dao::DatabaseRef &base) {
        Filas(base,
              QStringLiteral("SELECT CuentaAsiento, TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM lineaapunte GROUP "
                             "BY CuentaAsiento"),
              [&](dao::Recordset &r) { pesetas[Texto(r.value(0))] += Numero(r.value(1)); });
    };
    // File name of the ledger now open, or empty when none is, in which case no year matches it
    // below.
    const QString abierto = Abierta(data::BaseApuntes) ? QFileInfo(data::BaseApuntes->name()).fileName() : QString();
    for (const QString &ano : Ejercicios()) {
        const QString fichero = QStringLiteral("Apuntes del ejercicio%1.mdb").arg(ano);
        // The open year is read through the connection already in use; other years get an empty
        // reference and go by file name. The comparison ignores case, so the open file is
        // recognised however its name is spelled.
        DeFichero(fichero.compare(abierto, Qt::CaseInsensitive) == 0 ? data::BaseApuntes : dao::DatabaseRef{},
                  fichero, suma);
    }
    std::map<QString, qint64> s;
    // Years are added up in pesetas and converted here once per account. Converting each year
    // apart would round once per year, and the cents could drift from the true sum.
    for (const auto &[cuenta, p] : pesetas)
        s[cuenta] = Centimos(p / data::PesetasPorEuro);
    return s;
}

// Runs three comparisons: each party's open receipts against its account, each remittance against
// its receipts and risk account, and each recorded collection against its entry. saldo must come
// from Saldos with the data as it stands now, since the receipts are read afresh here. Faults are
// added to f, and what it already holds stays.
void CarteraCuadra(const std::map<QString, qint64> &saldo, std::vector<Fallo> &f)
{
    const std::vector<Recibo> todos = recibos();
    const auto m = remesas();
    const auto saldoDe = [&](const QString &cuenta) {
        const auto s = saldo.find(cuenta);
        return s == saldo.end() ? qint64(0) : s->second;
    };
    // The open receipts of each party: a remittance's entry took its
    // receipts off the party's account.
    std::map<std::pair<QString, QString>, qint64> abiertos;
    for (const Recibo &r : todos)
        if (r.remesa.isEmpty())
            abiertos[{r.lado, r.tercero}] += r.pendiente;
    // A receipt deleted in the portfolio is still owed in the ledger, until
    // its invoice's save issues it again.
    for (const auto &[k, b] : RecibosBorradosQueSiguen())
        if (!b.reemitido)
            abiertos[{std::get<1>(k), b.tercero}] += b.pendiente;
    // signo turns the ledger's debit-less-credit balance into an amount owed. A supplier owed
    // 121.00 has a balance of -12100; times -1 it gives 12100, which must equal the pending sum of
    // the supplier's open receipts.
    const auto compara = [&](const QString &lado, const QString &tercero, const QString &cuenta, int signo,
                             const char *quien) {
        const auto a = abiertos.find({lado, tercero});
        // A party with no open receipt is held to a zero balance rather than skipped, so an amount
        // left in its account shows up as a fault.
        const qint64 enCartera = a == abiertos.end() ? 0 : a->second;
        const qint64 enDiario = signo * saldoDe(cuenta);
        if (enCartera != enDiario)
            f.push_back({QStringLiteral("cartera-diario"),
                         QStringLiteral("El %1 %2: recibos pendientes %3, saldo de su cuenta %4 en el diario %5")
                             .arg(QLatin1String(quien), tercero, Euros(enCartera), cuenta, Euros(enDiario))});
    };
    Filas(data::BaseClientes, QStringLiteral("SELECT CliCodigo, CliPGC FROM ClientesTabla"), [&](dao::Recordset &r) {
        compara(QStringLiteral("V"), Texto(r.value(0)), Cuenta(r.value(1)), 1, "cliente");
    });
    Filas(data::BaseProveedores, QStringLiteral("SELECT ProvCodigo, ProvCuentaPGC FROM ProveedoresTabla"),
          [&](dao::Recordset &r) { compara(QStringLiteral("C"), Texto(r.value(0)), Cuenta(r.value(1)), -1, "proveedor"); });

    // Each remittance: its receipts, those still at the bank, its risk
    // account. A receipt goes to the bank for what it still owed: its
    // amount less what was paid of it before (typed into its «Pagado»).
    std::map<std::pair<QString, QString>, std::pair<qint64, qint64>> dentro; // all, still at the bank
    // Kept by account and not by remittance, because several remittances may share one risk
    // account and the ledger only gives the balance of the whole account.
    std::map<QString, qint64> enRiesgo;
    for (const Recibo &r : todos) {
        if (r.remesa.isEmpty())
            continue;
        auto &d = dentro[{r.banco, r.remesa}];
        // A receipt of 100.00 with 30.00 paid before adds 70.00 to the first sum whatever became
        // of it later. It adds the same 70.00 to the second sum and to the risk account only while
        // it is still at the bank.
        d.first += r.importe - r.pagado;
        if (enElBanco(r, m)) {
            d.second += r.importe - r.pagado;
            enRiesgo[m.at({r.banco, r.remesa}).cuenta] += r.importe - r.pagado;
        }
    }
    for (const auto &[clave, x] : m) {
        // A remittance with no receipts gets a pair of zeros here, so it passes only if its own
        // amount and pending figure are zero too.
        const auto d = dentro[clave];
        const QString cual = QStringLiteral("La remesa %1 del banco %2").arg(clave.second, clave.first);
        if (d.first != x.importe)
            f.push_back({QStringLiteral("remesa-recibos"),
                         cual + QStringLiteral(" es de %1 y sus recibos suman %2").arg(Euros(x.importe), Euros(d.first))});
        if (d.second != x.pendiente)
            f.push_back({QStringLiteral("remesa-recibos"),
                         cual + QStringLiteral(" tiene pendientes %1 y de sus recibos siguen en el banco %2")
                                    .arg(Euros(x.pendiente), Euros(d.second))});
        // Brings in the accounts whose remittances have nothing left at the bank, so that they are
        // checked for a zero balance below. try_emplace leaves a sum already gathered untouched; a
        // plain assignment would wipe it.
        enRiesgo.try_emplace(x.cuenta, 0);
    }
    for (const auto &[cuenta, debido] : enRiesgo)
        if (saldoDe(cuenta) != debido)
            f.push_back({QStringLiteral("remesa-riesgo"),
                         QStringLiteral("La cuenta de riesgo %1 tiene un saldo de %2 y los recibos de sus remesas que siguen en "
                                        "el banco suman %3")
                             .arg(cuenta, Euros(saldoDe(cuenta)), Euros(debido))});

    // Each collection the portfolio recorded stands in its entry, with the
    // party's line of that amount on the side of a collection.
    if (!Abierta(data::BaseApuntes))
        return;
    // Entry -> its line 1's debit, and the credits of the lines after it: a
    // run of the receipts' credit wizard collects several receipts in one
    // entry, a line each.
    std::map<QString, std::pair<qint64, std::vector<qint64>>> lineas;
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT NumeroAsiento, NumeroLinea, DebeAsiento, HaberAsiento FROM lineaapunte"),
          [&](dao::Recordset &r) {
              auto &l = lineas[Texto(r.value(0))];
              if (Texto(r.value(1)) == QLatin1String("00001"))
                  l.first += Centimos(Numero(r.value(2)) / data::PesetasPorEuro);
              else
                  l.second.push_back(Centimos(Numero(r.value(3)) / data::PesetasPorEuro));
          });
    // Limited to entries of the open year, because lineas was filled from the open ledger alone.
    // Ordering by entry and rowid makes the matching below, which uses up lines as it goes, give
    // the same result on each run.
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT LIQUIASIENTO, LIQUILADO, LIQUIIMPORTE, LIQUIFACTURA, LIQUINUMRECIBO FROM "
                         "RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIOASIENTO = ? ORDER BY LIQUIASIENTO, rowid"),
          [&](dao::Recordset &r) {
              const bool compra = Texto(r.value(1)) == QLatin1String("C");
              const auto l = lineas.find(Texto(r.value(0)));
              const qint64 cobrado = Centimos(Numero(r.value(2)));
              // Stays zero when the entry does not exist, so a collection of any other amount is
              // then reported.
              qint64 enDiario = 0;
              if (l != lineas.end() && compra)
                  enDiario = l->second.first;
              else if (l != lineas.end()) {
                  // Each collection takes a line of its own.
                  std::vector<qint64> &abonos = l->second.second;
                  const auto a = std::find(abonos.begin(), abonos.end(), cobrado);
                  // With no credit of the exact amount, the first one left is taken just to have a
                  // figure for the message; it cannot equal cobrado, since the search failed. With
                  // no credits left the figure is zero.
                  enDiario = a != abonos.end() ? cobrado : abonos.empty() ? 0 : abonos.front();
                  // Using up the line keeps two collections from leaning on the same one. If an
                  // entry has a single credit of 50.00 and two collections of 50.00 name it, the
                  // first matches and the second is reported.
                  if (a != abonos.end())
                      abonos.erase(a);
              }
              if (enDiario != cobrado)
                  f.push_back({QStringLiteral("liquidacion-diario"),
                               QStringLiteral("El cobro anotado del recibo %1 de la factura %2 (%3) no está en su "
                                              "asiento %4 del diario, que dice %5")
                                   .arg(Texto(r.value(4)), QString::number(qint64(Numero(r.value(3)))),
                                        Euros(cobrado), Texto(r.value(0)), Euros(enDiario))});
          },
          {EjercicioAbierto()});
}

// Snapshot of where each receipt stands, to be taken before and after a step. The value is
// "bank/number", or empty for a receipt outside any remittance, so an unremitted receipt is still
// in the map.
RemesaDeRecibo RemesasDeLosRecibos()
{
    RemesaDeRecibo out;
    for (const Recibo &r : recibos())
        out[{r.ejercicio, r.lado, r.serie, qint64(r.factura), r.numero.trimmed()}] =
            r.remesa.isEmpty() ? QString() : r.banco + u'/' + r.remesa;
    return out;
}

// Looks only at receipts whose remittance changed between the snapshots, and asks that each was
// marked, was in no other remittance before, and, for a sale, comes from an invoice with something
// to collect. One receipt can give several faults.
std::vector<Fallo> RemesaTomaLoSuyo(const RemesaDeRecibo &antes, const RemesaDeRecibo &despues,
                                    const QStringList &marcados)
{
    std::vector<Fallo> f;
    // Books read so far, by year, so that a remittance with many receipts of one year reads that
    // year's book once.
    std::map<QString, Libro> libros;
    for (const auto &[clave, remesa] : despues) {
        const auto a = antes.find(clave);
        const QString tenia = a == antes.end() ? QString() : a->second;
        // Receipts that left a remittance, or stayed in the same one, are not judged here.
        if (remesa.isEmpty() || remesa == tenia)
            continue;
        const auto &[ejercicio, lado, serie, factura, numero] = clave;
        const QString cual = QStringLiteral("El recibo %1 de la factura %2/%3 (%4)")
                                 .arg(numero, serie, QString::number(factura), ejercicio);
        const auto falla = [&](const QString &por) {
            f.push_back({QStringLiteral("remesa"), cual + QStringLiteral(" entró en la remesa %1 ").arg(remesa) + por});
        };
        // Marks are written "receipt/invoice/year": receipt 1 of invoice 250 of 2001 is
        // "1/250/2001". The caller must build them in this same order.
        if (!marcados.contains(numero + u'/' + QString::number(factura) + u'/' + ejercicio))
            falla(QStringLiteral("sin estar marcado"));
        if (!tenia.isEmpty())
            falla(QStringLiteral("y ya estaba en la remesa %1").arg(tenia));
        if (lado != QLatin1String("V"))
            continue;
        auto l = libros.find(ejercicio);
        if (l == libros.end())
            l = libros.emplace(ejercicio, ejercicio == EjercicioAbierto() ? LeeLibro() : LeeLibroDe(ejercicio)).first;
        // A receipt whose invoice is not in the book raises no fault here; only a document that is
        // found has its total judged.
        if (const DocumentoGuardado *d = l->second.Busca(QStringLiteral("FACT"), serie, double(factura))) {
            // A return counts against the customer, so one whose figures total 50.00 becomes
            // -50.00 and fails the test below, as does an invoice of zero.
            const qint64 total = (d->Devolucion() ? -1 : 1) * l->second.CifrasDe(*d).total;
            if (total <= 0)
                falla(QStringLiteral("y su documento, %1, suma %2: no hay nada que cobrar")
                          .arg(d->Nombre(), Euros(total)));
        }
    }
    return f;
}

// Checks that a remittance just made was stored with the kind asked for and moved the matching
// risk account, and only that one, by what its receipts owed. saldosAntes and antes must date from
// before the save. listados gives the amount owed by each receipt, under the same
// "receipt/invoice/year" keys as the marks.
std::vector<Fallo> RemesaDeSuForma(const QString &banco, const QString &numero, bool alCobro,
                                   const std::map<QString, qint64> &saldosAntes, const RemesaDeRecibo &antes,
                                   const RemesaDeRecibo &despues, const std::map<QString, qint64> &listados)
{
    std::vector<Fallo> f;
    const QString cual = QStringLiteral("La remesa %1 del banco %2, %3").arg(numero, banco,
        alCobro ? QStringLiteral("al cobro") : QStringLiteral("al descuento"));
    QString tipo;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT REMESATIPOCOBRO FROM REMESAS WHERE TRIM(REMESANUMERO) = ? AND TRIM(REMESABANCO) = ?"),
          [&](dao::Recordset &r) { tipo = Texto(r.value(0)); }, {numero.trimmed(), banco.trimmed()});
    // Stricter than remesas(): a discount remittance must hold exactly "0". If no row is found
    // tipo stays empty, and that is reported too.
    if (tipo != (alCobro ? QLatin1String("1") : QLatin1String("0")))
        f.push_back({QStringLiteral("remesa-forma"), cual + QStringLiteral(": se guardó de la forma «%1»").arg(tipo)});
    QString cobro, descuento;
    Filas(data::BaseEntidadesBancarias,
          QStringLiteral("SELECT ENTCTARIESGO, ENTCTARIESGODTO FROM ENTIDAD WHERE TRIM(ENTCODIGO) = ?"),
          [&](dao::Recordset &r) {
              cobro = Cuenta(r.value(0));
              descuento = Cuenta(r.value(1));
          },
          {banco.trimmed()});
    qint64 debido = 0;
    const QString suya = banco.trimmed() + u'/' + numero.trimmed();
    for (const auto &[clave, remesa] : despues) {
        const auto a = antes.find(clave);
        // Counts just the receipts that entered this remittance between the two snapshots; those
        // already in it moved the account earlier.
        if (remesa != suya || (a != antes.end() && a->second == remesa))
            continue;
        const auto &[ejercicio, lado, serie, factura, recibo] = clave;
        const auto l = listados.find(recibo + u'/' + QString::number(factura) + u'/' + ejercicio);
        if (l != listados.end())
            debido += l->second;
    }
    // With one account for both kinds, the test below would ask it to move by the amount owed and
    // also by nothing, so the movement cannot be judged.
    if (cobro == descuento)
        return f;
    // Read at this moment, so the call must come before any later step touches the risk accounts,
    // or that movement would be counted as the remittance's.
    const std::map<QString, qint64> ahora = Saldos();
    const auto cambio = [&](const QString &cuenta) {
        const auto a = saldosAntes.find(cuenta), d = ahora.find(cuenta);
        return (d == ahora.end() ? 0 : d->second) - (a == saldosAntes.end() ? 0 : a->second);
    };
    const QString va = alCobro ? cobro : descuento, otra = alCobro ? descuento : cobro;
    // Receipts owing 70.00 and 30.00 sent to collect must raise the collection account by 10000
    // cents and leave the discount account where it was.
    if (cambio(va) != debido || cambio(otra) != 0)
        f.push_back({QStringLiteral("remesa-forma"),
                     cual + QStringLiteral(": su cuenta de riesgo %1 se movió %2 y la otra, %3, %4; sus recibos debían %5")
                                .arg(va, Euros(cambio(va)), otra, Euros(cambio(otra)), Euros(debido))});
    return f;
}

// libro should be the open year's book, because only that year's receipts are counted. Billed
// comes from the documents, collected and pending from the receipts.
Extracto ExtractoDe(const Libro &libro, const QString &cliente)
{
    // The statement lists the portfolio: a customer with no receipt in it
    // has none, and what it says collected is what its receipts say paid
    // (an invoice settled when made, or a receipt taken out of the portfolio
    // when collected, is billed there and in no receipt).
    Extracto e;
    bool enLaCartera = false;
    const auto m = remesas();
    for (const Recibo &r : recibos()) {
        if (r.lado != QLatin1String("V") || r.tercero != cliente || r.ejercicio != EjercicioAbierto())
            continue;
        enLaCartera = true;
        // A returned receipt is owed once, by its copy.
        if (!r.impagado)
            e.cobrado += r.abonado ? r.importe : r.pagado;
        // A receipt of 100.00 with 30.00 paid before, once remitted, shows 30.00 collected and
        // 70.00 pending. When credited it shows 100.00 collected and nothing pending; if returned
        // unpaid it adds to neither.
        if (r.remesa.isEmpty())
            e.pendiente += r.pendiente;
        else if (enElBanco(r, m))
            e.pendiente += r.importe - r.pagado;
    }
    if (!enLaCartera)
        return {};
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("FACT") && d.tercero == cliente)
            e.facturado += (d.Devolucion() ? -1 : 1) * libro.CifrasDe(d).total;
    return e;
}

Extracto ExtractoLeido(const QStringList &textos)
{
    Extracto e;
    const auto tras = [&](const char *rotulo, qsizetype n) {
        // Finds the first text equal to the label and takes the one n places after it. A missing
        // label, or a list that ends too soon, reads as zero, which matches what ExtractoDe gives
        // for a customer with no receipts.
        const qsizetype i = textos.indexOf(QString::fromUtf8(rotulo));
        return i >= 0 && i + n < textos.size() ? CentimosLeidos(textos[i + n]) : qint64(0);
    };
    e.facturado = tras("Total facturado:", 1);
    // The figures follow the label in order, and the first of them is skipped: after "Total del
    // cliente:" the texts "500,00", "300,00", "200,00" give 300.00 collected and 200.00 pending.
    e.cobrado = tras("Total del cliente:", 2);
    e.pendiente = tras("Total del cliente:", 3);
    return e;
}

// Reads the open year's book afresh; a caller that already holds it can use the other overload and
// spare the reading.
std::vector<Fallo> ComparaExtracto(const QString &cliente, const Extracto &leido)
{
    return ComparaExtracto(LeeLibro(), cliente, leido);
}

std::vector<Fallo> ComparaExtracto(const Libro &libro, const QString &cliente, const Extracto &leido)
{
    const Extracto e = ExtractoDe(libro, cliente);
    if (e.facturado == leido.facturado && e.cobrado == leido.cobrado && e.pendiente == leido.pendiente)
        return {};
    return {{QStringLiteral("extracto"),
             QStringLiteral("El estado de cuentas del cliente %1 dice facturado %2, cobrado %3, pendiente %4; los "
                            "documentos y recibos dan %5, %6 y %7")
                 .arg(cliente, Euros(leido.facturado), Euros(leido.cobrado), Euros(leido.pendiente), Euros(e.facturado),
                      Euros(e.cobrado), Euros(e.pendiente))}};
}

// clave is "type|series|number", such as "FACT|A|125", and each printed due date is
// "dd/MM/yyyy|amount". A key without exactly three parts, or with no document behind it, is
// reported as a fault.
std::vector<Fallo> ComparaVencimientos(const Libro &libro, const QString &clave, const QStringList &impresos)
{
    const QStringList c = clave.split(u'|');
    const DocumentoGuardado *d = c.size() == 3 ? libro.Busca(c[0], c[1], c[2].toDouble()) : nullptr;
    if (!d)
        return {{QStringLiteral("vencimientos-impresos"), QStringLiteral("No hay documento %1").arg(clave)}};
    // Its own receipts with something pending, by due date; one returned
    // unpaid is owed once, by its copy.
    std::vector<std::tuple<QDate, QString, qint64>> suyos;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAVENCIMIENTO, ACUCARTERANUMRECIBO, ACUCARTERAIMPPENDIENTE, "
                         "ACUCARTERARECIBOIMPAGADO FROM ACUCARTERATABLA "
                         "WHERE ACUCARTERALADO = ? AND ACUCARTERACODIGOCLIENTE = ? AND UPPER(ACUCARTERACANAL) = ? AND "
                         "ACUCARTERAFACTURA = ? AND ACUCARTERAEJERCICIO = ?"),
          [&](dao::Recordset &r) {
              if (Centimos(Numero(r.value(2))) != 0 && Texto(r.value(3)) != QLatin1String("1"))
                  suyos.emplace_back(Fecha(r.value(0)), Texto(r.value(1)), Centimos(Numero(r.value(2))));
          },
          {data::LadoRecibos(d->Compra()), d->tercero, d->serie, d->numero, EjercicioAbierto()});
    std::sort(suyos.begin(), suyos.end(), [](const auto &a, const auto &b) {
        // Receipt numbers are stored as text, so they are compared as numbers: on the same date 9
        // goes before 10, which a text order would reverse.
        return std::make_tuple(std::get<0>(a), std::get<1>(a).toDouble()) <
               std::make_tuple(std::get<0>(b), std::get<1>(b).toDouble());
    });
    QStringList debidos;
    // At most the first five due dates are expected, so a printout with a sixth does not match.
    for (const auto &[vence, recibo, pendiente] : suyos)
        if (debidos.size() < 5)
            debidos << vence.toString(QStringLiteral("dd/MM/yyyy")) + u'|' + Euros(pendiente);
    QStringList leidos;
    // The printed amount is read and written again with Euros, so a difference in number format
    // alone is no fault. The date is compared as text and must already be in the expected form.
    for (const QString &v : impresos)
        leidos << v.section(u'|', 0, 0) + u'|' + Euros(CentimosLeidos(v.section(u'|', 1)));
    // Order counts as well as content. Two empty lists agree, as for an invoice with nothing
    // pending and no due date printed.
    if (leidos == debidos)
        return {};
    return {{QStringLiteral("vencimientos-impresos"),
             QStringLiteral("%1 de %2 impresa dice vencimientos %3; sus recibos pendientes son %4")
                 .arg(Mayuscula(d->Nombre()), d->tercero,
                      leidos.isEmpty() ? QStringLiteral("ninguno") : leidos.join(QStringLiteral(", ")),
                      debidos.isEmpty() ? QStringLiteral("ninguno") : debidos.join(QStringLiteral(", ")))}};
}

// The open year's receipts on the sales side, taking a row with no side as a sale. The year is not
// in the key, so the filter on it is what keeps equal invoice numbers of two years apart.
std::map<ClaveDeRecibo, ReciboDeVenta> RecibosDeVenta()
{
    std::map<ClaveDeRecibo, ReciboDeVenta> out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT UPPER(ACUCARTERACANAL), ACUCARTERAFACTURA, ACUCARTERANUMRECIBO, "
                         "ACUCARTERACODIGOCLIENTE, ACUCARTERARNUMREMESAS, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE, "
                         "ACUCARTERAIMPPAGADO, ACUCARTERAIMPPENDIENTE, ACUCARTERARECIBOABONADORECIBO, "
                         "ACUCARTERARECIBOIMPAGADO FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND "
                         "(ACUCARTERALADO IS NULL OR ACUCARTERALADO <> 'C')"),
          [&](dao::Recordset &r) {
              ReciboDeVenta &x = out[{Texto(r.value(0)), qint64(Numero(r.value(1))), Texto(r.value(2))}];
              x.cliente = Texto(r.value(3));
              x.remesa = Texto(r.value(4));
              // A remittance number of "0" means none, and is emptied so that callers need only
              // test for an empty text.
              if (x.remesa == QLatin1String("0"))
                  x.remesa.clear();
              x.vence = r.value(5).toDate();
              x.importe = Centimos(Numero(r.value(6)));
              x.pagado = Centimos(Numero(r.value(7)));
              x.pendiente = Centimos(Numero(r.value(8)));
              x.abonado = Texto(r.value(9)) == QLatin1String("1");
              x.impagado = Texto(r.value(10)) == QLatin1String("1");
          },
          {EjercicioAbierto()});
    return out;
}

// True only for an invoice that exists and totals zero or less, a return included; a missing one
// gives false. Books are read on first need and kept in the caller's map, so the map must not
// outlive a change to the documents, or the answer would come from the old book.
bool FacturaSinCobro(std::map<QString, Libro> &libros, const QString &ejercicio, const QString &serie,
                     qint64 factura)
{
    auto l = libros.find(ejercicio);
    if (l == libros.end())
        l = libros.emplace(ejercicio, ejercicio == EjercicioAbierto() ? LeeLibro() : LeeLibroDe(ejercicio)).first;
    const DocumentoGuardado *d = l->second.Busca(QStringLiteral("FACT"), serie, double(factura));
    return d && (d->Devolucion() ? -1 : 1) * l->second.CifrasDe(*d).total <= 0;
}

} // namespace torvex::secuencia
