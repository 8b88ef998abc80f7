// A receipt the bank sends back unpaid, from the remittances' group: one
// still at the bank or one it had credited, of a remittance credited or not.
// Its copy opens in «Impagados» for what came back; now and then the bank's
// charges are typed into its «Gastos» cell, and now and then it is collected
// there later, kept listed or taken out.

#include "secuencia/EnLaCartera.h"
#include "secuencia/GastosDevueltos.h"
#include "secuencia/Operaciones.h"

#include "secuencia/Cartera.h"
#include "secuencia/RecibosBorrados.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "data/maestros/Clientes.h"
#include "finance/cartera/cartera.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"
#include "support/TecleoEnRejilla.h"

#include <QCoreApplication>

#include <map>
#include <optional>
#include <set>

namespace torvex::secuencia {

// Drives the portfolio window through its popup menu and checks the tables behind it: each stage
// reads the receipts and ledger balances, acts, reads them again and compares the difference with
// amounts worked out beforehand. A single operation runs the return, the bank's charges and the
// later collection, and each stage leaves its last readings as the starting point of the next, so
// their order matters. Typed charges are kept in one static map for the whole run, which the
// functions at the top hand out, prune and add up by invoice. Mismatches are reported and the
// operation goes on, except where there is no usable receipt left to follow.
std::map<ClaveDeCopia, qint64> &CargosDelBancoTecleados()
{
    static std::map<ClaveDeCopia, qint64> g;
    return g;
}

// Not a plain read: it erases from the shared map the charges whose receipt is gone, and returns
// that same map, so a caller's reference sees later additions and prunings. With nothing noted it
// returns at once, without querying the receipts.
const std::map<ClaveDeCopia, qint64> &GastosQueSiguen()
{
    std::map<ClaveDeCopia, qint64> &g = CargosDelBancoTecleados();
    if (g.empty())
        return g;
    // These keys must be built just as the noted ones are, with the channel in upper case and the
    // invoice as a number; a key in another form would count its receipt as gone and drop its
    // charges.
    std::set<ClaveDeCopia> estan;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAEJERCICIO, ACUCARTERALADO, UPPER(ACUCARTERACANAL), ACUCARTERAFACTURA, "
                         "ACUCARTERANUMRECIBO FROM ACUCARTERATABLA"),
          [&](dao::Recordset &r) {
              estan.insert({Texto(r.value(0)), Texto(r.value(1)), Texto(r.value(2)), Numero(r.value(3)),
                            Texto(r.value(4))});
          });
    const std::map<ClaveDeReciboBorrado, ReciboBorrado> &borrados = RecibosBorradosQueSiguen();
    // A receipt taken out of the portfolio still counts while it is listed among the deleted ones,
    // so collecting the copy and removing it does not by itself lose its charges.
    std::erase_if(g, [&](const auto &x) { return !estan.count(x.first) && !borrados.count(x.first); });
    return g;
}

// Leaves the receipt number out of the match, so charges on several copies of one invoice add up:
// 350 and 1200 cents give 1550. Only the series is put in upper case here; year and side must come
// as stored. Gives 0 when nothing matches.
qint64 GastosDeLaFactura(const std::map<ClaveDeCopia, qint64> &siguen, const QString &ejercicio, const QString &lado,
                         const QString &serie, double factura)
{
    qint64 total = 0;
    for (const auto &[k, gastos] : siguen)
        if (std::get<0>(k) == ejercicio && std::get<1>(k) == lado && std::get<2>(k) == serie.toUpper() &&
            std::get<3>(k) == factura)
            total += gastos;
    return total;
}

namespace {

using finance::cartera;
using Fila = cartera::Fila;

// Every failure reported here goes under this one rule name.
const QString Regla = QStringLiteral("impagado-devuelto");

QString celda(cartera *w, int f, int c) { return w->APEGAR()->TextMatrix(f, c).trimmed(); }

using Campos = std::map<QString, QString>;

// Every receipt as stored, by year, portfolio, invoice and number.
std::map<QString, Campos> recibosGuardados()
{
    std::map<QString, Campos> out;
    // All columns are read, so that a change in any of them shows when two readings are compared.
    Filas(data::BaseRecibosCartera, QStringLiteral("SELECT * FROM ACUCARTERATABLA"), [&](dao::Recordset &r) {
        Campos c;
        // Names go in upper case because the lookups use upper case literals with at(), which
        // throws on a name it does not find.
        for (int i = 0; i < r.fieldCount(); ++i)
            c[r.fieldName(i).toUpper()] = Texto(r.value(i));
        // The portfolio code is part of the key: a receipt moved to another portfolio would show
        // as one lost and one new, not as one changed.
        out[QStringList{c[QStringLiteral("ACUCARTERAEJERCICIO")], c[QStringLiteral("ACUCARTERACODIGO")],
                        c[QStringLiteral("ACUCARTERAFACTURA")], c[QStringLiteral("ACUCARTERANUMRECIBO")]}
                .join(u'|')] = c;
    });
    return out;
}

// The remittances as one block of bytes, useful only to tell whether two readings are equal. The
// fixed row order is what makes them comparable.
QByteArray remesasGuardadas()
{
    QByteArray i;
    data::BaseRecibosCartera->AppendRows(i, QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid"));
    return i;
}

// Amounts are compared in whole cents, never as doubles. Empty text converts to 0, but a column
// that is not there makes at() throw.
qint64 importe(const Campos &c, const char *campo) { return Centimos(c.at(QString::fromLatin1(campo)).toDouble()); }

// How each account moved between two readings of the ledger, in cents; the
// accounts that did not, left out.
std::map<QString, qint64> movido(const std::map<QString, qint64> &antes, const std::map<QString, qint64> &ahora)
{
    // An account present in only one reading counts as 0 in the other. With 5000 before and 17000
    // now it gives 12000; an account that only appears now with -12000 gives -12000.
    std::map<QString, qint64> d;
    for (const auto &[cuenta, s] : ahora)
        d[cuenta] += s;
    for (const auto &[cuenta, s] : antes)
        d[cuenta] -= s;
    std::erase_if(d, [](const auto &x) { return x.second == 0; });
    return d;
}

// Words for the failure messages only; no movement at all reads «ninguna».
QString moviendo(const std::map<QString, qint64> &d)
{
    QStringList t;
    for (const auto &[cuenta, c] : d)
        t << QStringLiteral("%1 %2").arg(cuenta, Euros(c));
    return t.isEmpty() ? QStringLiteral("ninguna") : t.join(QStringLiteral(", "));
}

// Both sides of an entry of that much: the debited account up, the other down.
std::map<QString, qint64> asiento(const QString &debe, const QString &haber, qint64 cuanto)
{
    // Adding rather than assigning matters when both accounts are the same: the two sides cancel
    // and the account is erased, which is also what movido gives for it. A zero amount leaves the
    // map empty in the same way.
    std::map<QString, qint64> d;
    d[debe] += cuanto;
    d[haber] -= cuanto;
    std::erase_if(d, [](const auto &x) { return x.second == 0; });
    return d;
}

// Runs a query with one placeholder and one column. Without a row the account stays empty; with
// several, the last one read is kept.
QString unaCuenta(const dao::DatabaseRef &base, const QString &sql, const QString &clave)
{
    QString out;
    Filas(base, sql, [&](dao::Recordset &r) { out = Cuenta(r.value(0)); }, {clave});
    return out;
}

QString cuentaDeCliente(const QString &cliente)
{
    return unaCuenta(data::BaseClientes, QStringLiteral("SELECT CliPGC FROM ClientesTabla WHERE TRIM(CliCodigo) = ?"),
                     cliente);
}

// A column name cannot be bound as a parameter, so it is put into the SQL text; pass only
// literals, as the calls here do. The bank's code is bound.
QString campoDeBanco(const char *campo, const QString &banco)
{
    return unaCuenta(data::BaseEntidadesBancarias,
                     QStringLiteral("SELECT %1 FROM ENTIDAD WHERE TRIM(ENTCODIGO) = ?").arg(QLatin1String(campo)),
                     banco);
}

// A receipt of a remittance as the list shows it before it comes back.
struct Devuelto {
    // Row in the grid at the time the list was walked; it means nothing once another group is
    // shown. The amounts below are in cents.
    int fila = -1;
    QString remesa, banco, ejercicio, numero, factura, cliente;
    qint64 importe = 0, pagado = 0, pendiente = 0;
    bool reciboAbonado = false, remesaAbonada = false;
};

// Returns Nada when there is no window or no receipt to choose, Rechazado when the menu changed
// neither receipts nor remittances, and Hecho otherwise, also after a reported failure. Every way
// out once the window is open has to close it.
Resultado devueltoPorElBanco(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    // Keyed by text, so the choices are offered in an order that depends on the receipts and not
    // on where the grid lists them.
    std::map<QString, Devuelto> hay;
    if (GrupoDeCartera(w, QStringLiteral("Remesas"))) {
        // Receipts come below the row of their remittance, so the last such row seen is the owner
        // of those that follow. Until one is seen, receipts are passed over.
        int remesa = -1;
        for (int f = 2; f < w->APEGAR()->Rows(); ++f) {
            const Fila t = w->TipoDeFila(f);
            if (t == Fila::Remesa || t == Fila::RemesaEnviada || t == Fila::RemesaAbonada) {
                remesa = f;
                continue;
            }
            if (remesa < 0 || (t != Fila::ReciboRemesa && t != Fila::ReciboAbonado))
                continue;
            // Filled by position: the order must be that of the fields in Devuelto. Six texts run
            // together and then three amounts, so a swap would compile without complaint.
            Devuelto d{f,
                       celda(w, remesa, 0),
                       celda(w, remesa, 3),
                       w->EjercicioDeFila(f),
                       celda(w, f, 0),
                       celda(w, f, 3),
                       celda(w, f, 6),
                       CentimosLeidos(celda(w, f, 8)),
                       CentimosLeidos(celda(w, f, 9)),
                       CentimosLeidos(celda(w, f, 10)),
                       t == Fila::ReciboAbonado,
                       w->TipoDeFila(remesa) == Fila::RemesaAbonada};
            hay[QStringLiteral("%1/%2 %3/%4/%5").arg(d.banco, d.remesa, d.numero, d.factura, d.ejercicio)] = d;
            // Opened so that the chosen receipt is not inside a collapsed remittance when its row
            // is selected.
            w->APEGAR()->setIsCollapsed(remesa, ui::FlexGrid::OutlineExpanded);
        }
    }
    QStringList claves;
    for (const auto &[k, d] : hay)
        claves << k;
    // With no candidates no choice is asked for, and the search fails because every key built
    // above has slashes in it.
    const auto elegido = hay.find(claves.isEmpty() ? QString() : c.Uno(QStringLiteral("recibo"), claves));
    if (elegido == hay.end()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const Devuelto d = elegido->second;
    // The bank credited it: it comes back for what it had still to pay when
    // it was sent; else for what it has pending at the bank.
    const bool abonado = d.reciboAbonado || d.remesaAbonada;
    // Depends on the receipt's own mark alone: of 10000 cents with 2500 paid, a credited one comes
    // back for 7500 whatever its pending cell says. One without the mark inside a credited
    // remittance comes back for its pending amount, yet still counts as credited for the accounts
    // and for the remittance.
    const qint64 vuelve = d.reciboAbonado ? d.importe - d.pagado : d.pendiente;
    QString tipo;
    qint64 remesaPendiente = 0;
    // Has to be read before the menu is used, since the return may lower this pending amount and
    // the check further down starts from it.
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT REMESATIPOCOBRO, REMESAPENDIENTE FROM REMESAS WHERE TRIM(REMESANUMERO) = ? AND "
                         "TRIM(REMESABANCO) = ?"),
          [&](dao::Recordset &r) {
              tipo = Texto(r.value(0));
              remesaPendiente = Centimos(Numero(r.value(1)));
          },
          {d.remesa, d.banco});
    const QString cliente = cuentaDeCliente(d.cliente);
    // Credited, the bank takes it back from its account; else it leaves
    // the risk account the remittance's entry put it on.
    const QString contrapartida = abonado ? campoDeBanco("ENTCTACONTABLE", d.banco)
                                          : campoDeBanco(tipo == QLatin1String("0") ? "ENTCTARIESGODTO" : "ENTCTARIESGO",
                                                         d.banco);
    const QString quien = QStringLiteral("El recibo %1 de la factura %2 (%3) de la remesa %4 del banco %5%6")
                              .arg(d.numero, d.factura, d.cliente, d.remesa, d.banco,
                                   abonado ? QStringLiteral(", abonado,") : QString());
    c.Cuenta(QStringLiteral("remesa %1: el recibo %2 de la factura %3%4 vuelve impagado por %5")
                 .arg(d.remesa, d.numero, d.factura, abonado ? QStringLiteral(", abonado,") : QString(), Euros(vuelve)));
    // The three readings are taken right before acting, so that any difference found afterwards
    // belongs to the return.
    const std::map<QString, Campos> antes = recibosGuardados();
    const QByteArray remesasAntes = remesasGuardadas();
    const std::map<QString, qint64> saldosAntes = Saldos();
    // Set before the menu is raised, because the dialogs come up while the click is still being
    // handled.
    c.usuario.SiempreResponde(QString(), ui::vbOK);
    // The option works on the selected row, so the selection goes before the click.
    w->APEGAR()->Select(d.fila, 0);
    test::RespondeMenu(QStringLiteral("Recibo Impagado"),
                       [&] { emit w->APEGAR()->MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    std::map<QString, Campos> ahora = recibosGuardados();
    // Both readings must be equal to call it refused. If only the remittance changed, the
    // operation goes on and the checks below report it.
    if (ahora == antes && remesasGuardadas() == remesasAntes) {
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }

    // The receipt itself: marked unpaid, no longer credited, the rest as it was.
    QString suClave;
    // Searched in the earlier reading, by the remittance and bank it belonged to as well as by its
    // number. The invoice is compared as a number, since the grid and the table may write it
    // differently: "125" and "125.0" both give 12500.
    for (const auto &[k, x] : antes)
        if (x.at(QStringLiteral("ACUCARTERAEJERCICIO")) == d.ejercicio &&
            x.at(QStringLiteral("ACUCARTERANUMRECIBO")) == d.numero &&
            Centimos(x.at(QStringLiteral("ACUCARTERAFACTURA")).toDouble()) == Centimos(d.factura.toDouble()) &&
            x.at(QStringLiteral("ACUCARTERARNUMREMESAS")) == d.remesa && x.at(QStringLiteral("ACUCARTERABANCO")) == d.banco)
            suClave = k;
    const auto original = antes.find(suClave);
    // Found under its old key, so the receipt must have kept its portfolio and its number; if not,
    // it is reported as missing.
    const auto marcado = ahora.find(suClave);
    if (original == antes.end() || marcado == ahora.end()) {
        c.Falla(Regla, quien + QStringLiteral(" no está en la remesa antes o después de volver impagado"));
        Escritorio::Cierra(w);
        return Resultado::Hecho;
    }
    // The two columns named here are the ones the return may touch; the two tests below then say
    // what each must hold.
    QStringList mal = CambiosDelRecibo(original->second, marcado->second,
                              {QStringLiteral("ACUCARTERARECIBOIMPAGADO"), QStringLiteral("ACUCARTERARECIBOABONADORECIBO")});
    if (marcado->second.at(QStringLiteral("ACUCARTERARECIBOIMPAGADO")) != QLatin1String("1"))
        mal << QStringLiteral("no queda marcado impagado");
    if (!marcado->second.at(QStringLiteral("ACUCARTERARECIBOABONADORECIBO")).isEmpty())
        mal << QStringLiteral("sigue marcado abonado");
    if (!mal.isEmpty())
        c.Falla(Regla, quien + QStringLiteral(", vuelto impagado: ") + mal.join(QStringLiteral("; ")));

    // One copy, in «Impagados», under a number no receipt of its invoice had.
    const Campos &suyo = original->second;
    std::vector<QString> nuevas;
    for (const auto &[k, campos] : ahora)
        if (!antes.count(k))
            nuevas.push_back(k);
    // The receipt itself is skipped, having been checked above. This catches others changed or
    // lost; added ones are counted next.
    for (const auto &[k, campos] : antes)
        if (k != suClave && (!ahora.count(k) || ahora.at(k) != campos))
            c.Falla(Regla, quien + QStringLiteral(" vuelve impagado y cambia también el recibo %1").arg(k));
    // The count is tested first, so front() is reached only with exactly one new receipt.
    if (nuevas.size() != 1 || ahora.at(nuevas.front()).at(QStringLiteral("ACUCARTERACODIGO")) != data::CarteraImpagados) {
        c.Falla(Regla, quien + QStringLiteral(" vuelve impagado y deja %1 recibos nuevos, y debe dejar uno en la cartera %2")
                                   .arg(nuevas.size())
                                   .arg(data::CarteraImpagados));
        Escritorio::Cierra(w);
        return Resultado::Hecho;
    }
    const QString copiaClave = nuevas.front();
    Campos copia = ahora.at(copiaClave);
    const QString numeroCopia = copia.at(QStringLiteral("ACUCARTERANUMRECIBO"));
    const auto mismaFactura = [&](const Campos &x) {
        for (const char *campo : {"ACUCARTERAEJERCICIO", "ACUCARTERAFACTURA", "ACUCARTERALADO", "ACUCARTERACANAL"})
            if (x.at(QString::fromLatin1(campo)) != suyo.at(QString::fromLatin1(campo)))
                return false;
        return true;
    };
    // The reading's key includes the portfolio, so a copy in «Impagados» could repeat a number
    // used in another portfolio and still look new. That is why every earlier receipt of the
    // invoice is gone through.
    for (const auto &[k, campos] : antes)
        if (mismaFactura(campos) && campos.at(QStringLiteral("ACUCARTERANUMRECIBO")) == numeroCopia)
            c.Falla(Regla, quien + QStringLiteral(" vuelve impagado como el recibo %1, número que ya tenía %2")
                                       .arg(numeroCopia, k));
    // The number and portfolio may differ, and were checked above; the pending amount, the
    // remittance and the credited mark are checked next.
    mal = CambiosDelRecibo(suyo, copia,
                  {QStringLiteral("ACUCARTERACODIGO"), QStringLiteral("ACUCARTERANUMRECIBO"),
                   QStringLiteral("ACUCARTERAIMPPENDIENTE"), QStringLiteral("ACUCARTERARNUMREMESAS"),
                   QStringLiteral("ACUCARTERARECIBOABONADORECIBO")});
    if (importe(copia, "ACUCARTERAIMPPENDIENTE") != vuelve)
        mal << QStringLiteral("debe %1 y debe deber %2").arg(Euros(importe(copia, "ACUCARTERAIMPPENDIENTE")), Euros(vuelve));
    if (!copia.at(QStringLiteral("ACUCARTERARNUMREMESAS")).isEmpty() ||
        !copia.at(QStringLiteral("ACUCARTERARECIBOABONADORECIBO")).isEmpty())
        mal << QStringLiteral("sigue en la remesa o abonado");
    if (!mal.isEmpty())
        c.Falla(Regla, quien + QStringLiteral(" vuelve impagado como el recibo %1: ").arg(numeroCopia) +
                           mal.join(QStringLiteral("; ")));

    // The remittance has no longer at the bank what came back, unless the
    // bank had credited it.
    qint64 remesaAhora = 0;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT REMESAPENDIENTE FROM REMESAS WHERE TRIM(REMESANUMERO) = ? AND TRIM(REMESABANCO) = ?"),
          [&](dao::Recordset &r) { remesaAhora = Centimos(Numero(r.value(0))); }, {d.remesa, d.banco});
    // With 50000 cents at the bank and 12000 coming back, 38000 must remain; had the bank credited
    // it, the 50000 stay.
    const qint64 remesaDebe = abonado ? remesaPendiente : remesaPendiente - vuelve;
    if (remesaAhora != remesaDebe)
        c.Falla(Regla, quien + QStringLiteral(" vuelve impagado: la remesa tenía %1 en el banco, tiene %2 y debe tener %3")
                                   .arg(Euros(remesaPendiente), Euros(remesaAhora), Euros(remesaDebe)));

    // The customer owes it again: its account debited, the bank's credited.
    std::map<QString, qint64> saldos = Saldos();
    // Whole maps are compared, so a third account that moves fails just as a wrong amount does.
    // The balances stay in saldos as the starting point for the next stage.
    if (const auto m = movido(saldosAntes, saldos), debe = asiento(cliente, contrapartida, vuelve); m != debe)
        c.Falla(Regla, quien + QStringLiteral(" vuelve impagado por %1: mueve las cuentas %2, y debe mover %3")
                                   .arg(Euros(vuelve), moviendo(m), moviendo(debe)));

    // «Impagados» lists the copy; its row found by number, invoice and year.
    const auto filaDeLaCopia = [&]() {
        // Gives -1 when the group cannot be shown or the copy is not in it. It is called again
        // after typing, as the old row number may no longer be the copy's. The invoice is in
        // column 2 here, not in column 3 as under a remittance.
        if (!GrupoDeCartera(w, QStringLiteral("Impagados")))
            return -1;
        for (int f : FilasDeCartera(w, Fila::Recibo))
            if (celda(w, f, 0) == numeroCopia && celda(w, f, 2) == d.factura && w->EjercicioDeFila(f) == d.ejercicio)
                return f;
        return -1;
    };
    int f = filaDeLaCopia();
    if (f < 0) {
        c.Falla(Regla, quien + QStringLiteral(" vuelve impagado como el recibo %1, que «Impagados» no lista").arg(numeroCopia));
        Escritorio::Cierra(w);
        return Resultado::Hecho;
    }

    // The bank's charges: typed into «Gastos», they are what the copy has
    // paid, and its amount is them and what it owes, which stays. The
    // customer owes them besides the invoice: the check notes them, and the
    // invoice's receipts then come to its total and them. Only into a copy
    // whose «Gastos» holds nothing yet, as the window offers the bank's
    // charges: one that came back with a part collected before shows that
    // part there, and a figure typed over it takes its place.
    if (importe(copia, "ACUCARTERAIMPPAGADO") == 0 &&
        c.MonedaAparte(QStringLiteral("teclea los gastos del banco"), 30)) {
        // «Gastos» drops down the bank's own charges; another figure is typed.
        ui::FlexGrid &a = *w->APEGAR();
        // The list's entries come separated by bars; those that do not read as an amount above
        // zero are left out. If none is left, the figure is always typed.
        QStringList delBanco;
        for (const QString &x : a.ColComboList(9).split(u'|'))
            if (CentimosLeidos(x.trimmed()) > 0)
                delBanco << x.trimmed();
        const QString como = delBanco.isEmpty()
                                 ? QStringLiteral("tecleados")
                                 : c.UnoAparte(QStringLiteral("gastos"),
                                               QStringList{QStringLiteral("tecleados"), QStringLiteral("del banco")});
        QString texto;
        if (como == QLatin1String("del banco")) {
            texto = c.UnoAparte(QStringLiteral("de los del banco"), delBanco);
        } else {
            // Cents are padded to two digits: 5 gives "0,05" and 1234 gives "12,34".
            const qint64 g = c.EntreAparte(QStringLiteral("gastos en céntimos"), 1, 2500);
            texto = QStringLiteral("%1,%2").arg(g / 100).arg(g % 100, 2, 10, QLatin1Char('0'));
        }
        // Read back from the text, so that a typed figure and one of the bank's own reach the
        // checks in the same way, in cents.
        const qint64 gastos = CentimosLeidos(texto);
        c.Camino(QStringLiteral("gastos del banco en un recibo devuelto"));
        c.Cuenta(QStringLiteral("Impagados: en «Gastos» del recibo %1 pone %2 (%3)").arg(numeroCopia, texto, como));
        // Noted before typing, so the charges are on record even if a check below ends the
        // operation. The key has the same form that GastosQueSiguen builds from the table.
        CargosDelBancoTecleados()[{copia.at(QStringLiteral("ACUCARTERAEJERCICIO")), copia.at(QStringLiteral("ACUCARTERALADO")),
                           copia.at(QStringLiteral("ACUCARTERACANAL")).toUpper(),
                           copia.at(QStringLiteral("ACUCARTERAFACTURA")).toDouble(), numeroCopia}] = gastos;
        a.setFocus();
        a.Select(f, 9);
        // If the cell does not open for editing nothing is typed, and the amounts checked below
        // will not match, since the charges are at least one cent.
        if (a.EditCell()) {
            a.setEditText(texto);
            a.commitEdit();
        }
        // Lets the events queued by the edit run before the tables are read.
        QCoreApplication::processEvents();
        const std::map<QString, Campos> tras = recibosGuardados();
        const auto t = tras.find(copiaClave);
        if (t == tras.end()) {
            c.Falla(Regla, QStringLiteral("Tecleados los gastos del recibo impagado %1, ya no está").arg(numeroCopia));
            Escritorio::Cierra(w);
            return Resultado::Hecho;
        }
        // The pending amount is not among the columns allowed to change, so typing charges must
        // leave it as it was.
        mal = CambiosDelRecibo(copia, t->second,
                      {QStringLiteral("ACUCARTERAIMPORTE"), QStringLiteral("ACUCARTERAIMPPAGADO"),
                       QStringLiteral("ACUCARTERABANCO")});
        // With 12000 cents owed and 350 of charges the receipt must be of 12350, with 350 paid.
        const qint64 debeImporte = gastos + vuelve;
        if (importe(t->second, "ACUCARTERAIMPORTE") != debeImporte || importe(t->second, "ACUCARTERAIMPPAGADO") != gastos)
            mal << QStringLiteral("es de %1 con %2 pagados, y debe ser de %3 con %4")
                       .arg(Euros(importe(t->second, "ACUCARTERAIMPORTE")),
                            Euros(importe(t->second, "ACUCARTERAIMPPAGADO")), Euros(debeImporte), Euros(gastos));
        if (!mal.isEmpty())
            c.Falla(Regla, QStringLiteral("Tecleados %1 de gastos en el recibo impagado %2, que debía %3: ")
                                   .arg(texto, numeroCopia, Euros(vuelve)) +
                               mal.join(QStringLiteral("; ")));
        for (const auto &[k, campos] : ahora)
            if (k != copiaClave && (!tras.count(k) || tras.at(k) != campos))
                c.Falla(Regla, QStringLiteral("Tecleados los gastos del recibo impagado %1, cambia también %2")
                                   .arg(numeroCopia, k));
        const std::map<QString, qint64> tecleados = Saldos();
        // Typing charges makes no entry in the ledger: no account may move.
        if (const auto m = movido(saldos, tecleados); !m.empty())
            c.Falla(Regla, QStringLiteral("Tecleados los gastos del recibo impagado %1, se mueven las cuentas %2")
                               .arg(numeroCopia, moviendo(m)));
        // Balances, receipts, copy and row are all renewed here. The collection is measured
        // against them, and the paid amount it expects starts from the charges now in the copy.
        saldos = tecleados;
        ahora = tras;
        copia = t->second;
        f = filaDeLaCopia();
    }

    // Collected later from «Impagados»: what it owes goes into the bank of
    // the options and off the customer's account.
    if (f >= 0 && c.Moneda(QStringLiteral("lo cobra luego"), 50)) {
        const bool quita = c.Moneda(QStringLiteral("lo quita de la cartera"));
        // The bank's code is taken from the first four characters of the cell.
        const QString banco = w->opcionesrec()->TextMatrix(2, 1).trimmed().left(4);
        QString caja = campoDeBanco("ENTCTACONTABLE", banco);
        // A bank without an account of its own falls back on 570 filled with zeros to the
        // session's account length: with 8 digits, 57000000. The max keeps the filling from going
        // negative when the length is under three.
        if (caja.isEmpty())
            caja = QStringLiteral("570") + QString(std::max(0, sesion().DigitosCuenta - 3), QLatin1Char('0'));
        c.Cuenta(QStringLiteral("Impagados → cobrado: el recibo %1 (%2), %3 de la cartera, en el banco %4")
                     .arg(numeroCopia, Euros(vuelve), quita ? QStringLiteral("quitándolo") : QStringLiteral("dejándolo pagado"),
                          banco));
        // Asked for only when the operation's day falls in the active year.
        if (QString::number(c.dia.year()) == sesion().EjercicioActivo.trimmed())
            c.DebeHacerse(QStringLiteral("lo que debe el recibo impagado %1").arg(numeroCopia));
        // Like the earlier answer, it must be ready before the menu brings up the question.
        c.usuario.Responde(QStringLiteral("¿Lo quita de la cartera?"), quita ? ui::vbYes : ui::vbNo);
        w->APEGAR()->Select(f, 0);
        test::RespondeMenu(QStringLiteral("Pagado"), [&] { emit w->APEGAR()->MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
        const std::map<QString, Campos> cobrados = recibosGuardados();
        // If no receipt changed, nothing was collected and there are no amounts to compare.
        if (cobrados != ahora) {
            const auto t = cobrados.find(copiaClave);
            if (quita && t != cobrados.end())
                c.Falla(Regla, QStringLiteral("Cobrado y quitado el recibo impagado %1, sigue en la cartera").arg(numeroCopia));
            if (!quita) {
                // What was already paid counts too: 350 of charges and 12000 collected make 12350
                // paid, with nothing pending.
                const qint64 pagado = importe(copia, "ACUCARTERAIMPPAGADO") + vuelve;
                if (t == cobrados.end())
                    c.Falla(Regla, QStringLiteral("Cobrado el recibo impagado %1 dejándolo, ya no está").arg(numeroCopia));
                else if (importe(t->second, "ACUCARTERAIMPPAGADO") != pagado ||
                         importe(t->second, "ACUCARTERAIMPPENDIENTE") != 0)
                    c.Falla(Regla, QStringLiteral("Cobrado el recibo impagado %1 dejándolo: tiene %2 pagados y %3 "
                                                  "pendientes, y debe tener %4 y nada")
                                       .arg(numeroCopia, Euros(importe(t->second, "ACUCARTERAIMPPAGADO")),
                                            Euros(importe(t->second, "ACUCARTERAIMPPENDIENTE")), Euros(pagado)));
            }
            // The reverse of the return on the customer's side: the bank's account goes up by what
            // was owed and the customer's down. The charges take no part, so the amount is the
            // same with or without them.
            if (const auto m = movido(saldos, Saldos()), debe = asiento(caja, cliente, vuelve); m != debe)
                c.Falla(Regla, QStringLiteral("Cobrado el recibo impagado %1, que debía %2: mueve las cuentas %3, y "
                                              "debe mover %4")
                                   .arg(numeroCopia, Euros(vuelve), moviendo(m), moviendo(debe)));
        }
    }
    Escritorio::Cierra(w);
    return Resultado::Hecho;
}

} // namespace

// The operation is local to this source, so this is how it is reached from outside; it adds to the
// list and leaves what is already there.
void AnadeCartera6(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("recibo devuelto por el banco"), 1, devueltoPorElBanco});
}

} // namespace torvex::secuencia
