// The tools that rewrite stored documents outside their windows, each as
// the office drives it: the receipts' credit wizard and the currency
// conversion there and back. After each, what hangs on the documents it
// touched is read back against what the check itself knew before the tool
// ran, beside the books' rules.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/OtroPuesto.h"
#include "session/empresa/Busquedas.h"
#include "support/VentanasDePrueba.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace torvex::secuencia {

namespace {

// A customer's receipt of the open year: its invoice's series and number,
// and its own number.
using ClaveRecibo = std::tuple<QString, double, QString>;

struct Recibo {
    QString cliente, remesa;
    qint64 importe = 0, pagado = 0, pendiente = 0;
    bool abonado = false;
};

QString nombreDe(const ClaveRecibo &k)
{
    return QStringLiteral("el recibo %1 de la factura %2/%3")
        .arg(std::get<2>(k), std::get<0>(k), QString::number(qint64(std::get<1>(k))));
}

std::map<ClaveRecibo, Recibo> recibosDeClientes()
{
    std::map<ClaveRecibo, Recibo> out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT UPPER(ACUCARTERACANAL), ACUCARTERAFACTURA, ACUCARTERANUMRECIBO, "
                         "ACUCARTERACODIGOCLIENTE, ACUCARTERARNUMREMESAS, ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, "
                         "ACUCARTERAIMPPENDIENTE, ACUCARTERARECIBOABONADORECIBO FROM ACUCARTERATABLA WHERE "
                         "ACUCARTERAEJERCICIO = ? AND (ACUCARTERALADO IS NULL OR ACUCARTERALADO <> 'C')"),
          [&](dao::Recordset &r) {
              Recibo &x = out[{Texto(r.value(0)), Numero(r.value(1)), Texto(r.value(2))}];
              x.cliente = Texto(r.value(3));
              x.remesa = Texto(r.value(4));
              if (x.remesa == QLatin1String("0"))
                  x.remesa.clear();
              x.importe = Centimos(Numero(r.value(5)));
              x.pagado = Centimos(Numero(r.value(6)));
              x.pendiente = Centimos(Numero(r.value(7)));
              x.abonado = Texto(r.value(8)) == QLatin1String("1");
          },
          {EjercicioAbierto()});
    return out;
}

// What the portfolio recorded as collected of each receipt, and of that
// what it took out with it.
std::map<ClaveRecibo, std::pair<qint64, qint64>> cobrosDeClientes()
{
    std::map<ClaveRecibo, std::pair<qint64, qint64>> out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT UPPER(LIQUICANAL), LIQUIFACTURA, LIQUINUMRECIBO, LIQUIIMPORTE, LIQUIQUITADO FROM "
                         "RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIO = ? AND LIQUILADO = ?"),
          [&](dao::Recordset &r) {
              auto &x = out[{Texto(r.value(0)), Numero(r.value(1)), Texto(r.value(2))}];
              const qint64 c = Centimos(Numero(r.value(3)));
              x.first += c;
              if (Texto(r.value(4)) == QLatin1String("1"))
                  x.second += c;
          },
          {EjercicioAbierto(), data::LadoRecibos(false)});
    return out;
}

// The wizard from the sales menu: a customer with receipts to credit
// chosen in its lookup, some of his receipts ticked, the bank chosen in
// its lookup, the day typed, "delete" ticked or not; no more receipts.
// Each ticked receipt is then paid whole and pending nothing; one outside a
// remittance has what it had pending recorded as collected, and went with
// it when "delete" was ticked (the invoice then counts that money); one in
// a remittance is the bank's, recorded nowhere else. Nothing else changes.
Resultado abonaRecibos(Contexto &c)
{
    const std::map<ClaveRecibo, Recibo> antes = recibosDeClientes();
    const auto cobradoAntes = cobrosDeClientes();
    QStringList clientes;
    for (const auto &[k, r] : antes)
        if (!r.abonado && r.pendiente > 0 && !clientes.contains(r.cliente))
            clientes << r.cliente;
    if (clientes.isEmpty())
        return Resultado::Nada;
    clientes.sort();
    const QString cliente = c.Uno(QStringLiteral("cliente"), clientes);
    const QString banco = c.Uno(QStringLiteral("banco"), {QStringLiteral("9999"), QStringLiteral("0002")});
    const bool borra = c.Moneda(QStringLiteral("los borra"));
    session::FijaBuscador([&](int tipo, QWidget *) {
        return tipo == 7 ? banco : tipo == 20 ? cliente : QString();
    });
    std::vector<ClaveRecibo> marcados;
    bool visto = false, rechazado = false;
    c.usuario.Responde(QStringLiteral("Desea procesar más recibos"), ui::vbNo);
    test::CuandoAparezca<tools::AsistenteAbonoRecibos>("AsistenteAbonoRecibos", [&](tools::AsistenteAbonoRecibos *a) {
        visto = true;
        a->cmdSiguiente()->click();
        a->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        a->cmdSiguiente()->click();
        auto *lista = a->findChild<ui::FlexGrid *>(QStringLiteral("vsgrid2"));
        for (int f = 1; f < lista->Rows(); ++f) {
            const ClaveRecibo k{lista->CellData(f, 0).toString().trimmed().toUpper(),
                                lista->TextMatrix(f, 0).trimmed().toDouble(), lista->TextMatrix(f, 2).trimmed()};
            if (!c.Moneda(QStringLiteral("abona %1").arg(nombreDe(k)), 60))
                continue;
            lista->Select(f, 6);
            QTest::keyClick(lista, Qt::Key_Space);
            marcados.push_back(k);
        }
        a->cmdSiguiente()->click();
        TecleaFecha(c, a->findChild<QDateEdit *>(QStringLiteral("dtfecha")), c.dia, QStringLiteral("la fecha del abono"));
        a->findChild<QToolButton *>(QStringLiteral("Picture4"))->click();
        a->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(borra);
        const int vistosAntes = int(c.usuario.Vistos().size());
        a->cmdSiguiente()->click();
        for (int i = vistosAntes; i < c.usuario.Vistos().size(); ++i)
            if (c.usuario.Vistos()[i].contains(QStringLiteral("No se ha abonado ningún recibo")))
                rechazado = true;
        if (a->isVisible())
            a->close();
    });
    c.escritorio.Menu("M4091");
    c.escritorio.Recoge();
    session::FijaBuscador({});
    c.usuario.Olvida();
    if (!visto)
        return Resultado::Nada;
    QStringList nombres;
    for (const ClaveRecibo &k : marcados)
        nombres << nombreDe(k);
    c.Cuenta(QStringLiteral("abona al banco %1 los recibos de %2%3: %4")
                 .arg(banco, cliente, borra ? QStringLiteral(", y los borra") : QString(),
                      nombres.isEmpty() ? QStringLiteral("ninguno") : nombres.join(QStringLiteral(", "))));
    // Finished with none ticked, nothing is credited nor posted.
    if (marcados.empty() || rechazado)
        return Resultado::Rechazado;

    const std::map<ClaveRecibo, Recibo> ahora = recibosDeClientes();
    const auto cobradoAhora = cobrosDeClientes();
    const auto cobros = [](const auto &m, const ClaveRecibo &k) {
        const auto i = m.find(k);
        return i == m.end() ? std::pair<qint64, qint64>{} : i->second;
    };
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("abono-recibos"), t); };
    for (const auto &[k, r] : antes) {
        const bool marcado = std::find(marcados.begin(), marcados.end(), k) != marcados.end();
        const auto a = ahora.find(k);
        const auto [cobrado, quitado] = cobros(cobradoAhora, k);
        const auto [cobradoYa, quitadoYa] = cobros(cobradoAntes, k);
        if (!marcado) {
            if (a == ahora.end() || a->second.pendiente != r.pendiente || cobrado != cobradoYa)
                falla(QStringLiteral("%1, sin marcar, cambió: pendiente %2, ahora %3; cobrado %4, ahora %5")
                          .arg(Mayuscula(nombreDe(k)), Euros(r.pendiente),
                               a == ahora.end() ? QStringLiteral("borrado") : Euros(a->second.pendiente),
                               Euros(cobradoYa), Euros(cobrado)));
            continue;
        }
        const bool enRemesa = !r.remesa.isEmpty();
        const qint64 debeCobrado = enRemesa ? cobradoYa : cobradoYa + r.pendiente;
        const qint64 debeQuitado = enRemesa || !borra ? quitadoYa : quitadoYa + debeCobrado;
        if (cobrado != debeCobrado || quitado != debeQuitado)
            falla(QStringLiteral("%1%2, abonado con %3 pendiente%4: cobrado %5 (de ello quitado %6), debe ser %7 (%8)")
                      .arg(Mayuscula(nombreDe(k)), enRemesa ? QStringLiteral(" de la remesa ") + r.remesa : QString(),
                           Euros(r.pendiente), borra ? QStringLiteral(" y borrado") : QString(), Euros(cobrado),
                           Euros(quitado), Euros(debeCobrado), Euros(debeQuitado)));
        const bool debeQuedar = enRemesa || !borra;
        if (debeQuedar != (a != ahora.end()))
            falla(QStringLiteral("%1 %2 en la cartera tras abonarlo%3")
                      .arg(Mayuscula(nombreDe(k)), debeQuedar ? QStringLiteral("no está") : QStringLiteral("sigue"),
                           borra ? QStringLiteral(" y borrarlo") : QString()));
        else if (a != ahora.end() && (a->second.pendiente != 0 || a->second.pagado != r.importe))
            falla(QStringLiteral("%1 de %2, abonado: pagado %3 y pendiente %4")
                      .arg(Mayuscula(nombreDe(k)), Euros(r.importe), Euros(a->second.pagado),
                           Euros(a->second.pendiente)));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeHerramientas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("abona recibos"), 1, abonaRecibos});
}

} // namespace torvex::secuencia
