// The tools that rewrite stored documents outside their windows, each as
// the office drives it: the receipts' credit wizard and the currency
// conversion there and back. After each, what hangs on the documents it
// touched is read back against what the check itself knew before the tool
// ran, beside the books' rules.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "exchange/contable/exportdamb.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Documentos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/OtroPuesto.h"
#include "session/empresa/Busquedas.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"
#include "session/inicio/EstadoSesion.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"
#include "tools/asistentes/ConversionMoneda.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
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
// Each ticked receipt outside a remittance is then paid whole, what it had
// pending recorded as collected, and it went with it when "delete" was
// ticked (the invoice then counts that money); one in a remittance is the
// bank's, its collection recorded nowhere else: it stays in its remittance
// with nothing pending and what was paid before, as the portfolio's "Recibo
// Abonado" leaves it (the remittance's total and risk account are the
// books' rules). Nothing else changes.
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
    bool visto = false;
    QString rechazo;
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
                rechazo = c.usuario.Vistos()[i];
        if (a->isVisible())
            a->close();
    });
    c.escritorio.Menu("M4091");
    c.escritorio.Recoge();
    session::FijaBuscador({});
    if (!visto)
        return Resultado::Nada;
    QStringList nombres;
    for (const ClaveRecibo &k : marcados)
        nombres << nombreDe(k);
    c.Cuenta(QStringLiteral("abona al banco %1 los recibos de %2%3: %4")
                 .arg(banco, cliente, borra ? QStringLiteral(", y los borra") : QString(),
                      nombres.isEmpty() ? QStringLiteral("ninguno") : nombres.join(QStringLiteral(", "))));
    // Finished with none ticked, nothing is credited nor posted.
    if (!rechazo.isEmpty())
        c.Cuenta(rechazo);
    if (marcados.empty() || !rechazo.isEmpty())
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
        else if (a != ahora.end() &&
                 (a->second.pendiente != 0 || a->second.pagado != (enRemesa ? r.pagado : r.importe) ||
                  a->second.remesa != r.remesa))
            falla(QStringLiteral("%1 de %2%3, abonado: pagado %4 y pendiente %5%6")
                      .arg(Mayuscula(nombreDe(k)), Euros(r.importe),
                           enRemesa ? QStringLiteral(" (pagado %1 antes de la remesa %2)").arg(Euros(r.pagado), r.remesa)
                                    : QString(),
                           Euros(a->second.pagado), Euros(a->second.pendiente),
                           a->second.remesa == r.remesa ? QString()
                                                        : QStringLiteral(", en la remesa «%1»").arg(a->second.remesa)));
    }
    return Resultado::Hecho;
}


// An amount of cents in whole pesetas at 166,386: to the peseta's cent,
// halves away from zero, then to the peseta, halves to even.
qint64 pesetas(qint64 centimos)
{
    const qint64 signo = centimos < 0 ? -1 : 1;
    const qint64 centesimas = (std::llabs(centimos) * 166386 + 500) / 1000;
    qint64 enteras = centesimas / 100;
    const qint64 resto = centesimas % 100;
    if (resto > 50 || (resto == 50 && enteras % 2 != 0))
        ++enteras;
    return signo * enteras;
}

// What each invoice's receipts add up to, in the company's unit (stored
// figures as they are), the collections of those taken out counted.
std::map<ClaveDocumento, double> recibosPorFactura()
{
    std::map<ClaveDocumento, double> out;
    const QString ejercicio = EjercicioAbierto();
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERALADO, UPPER(ACUCARTERACANAL), ACUCARTERAFACTURA, ACUCARTERAIMPORTE FROM "
                         "ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND (ACUCARTERARECIBOIMPAGADO IS NULL OR "
                         "ACUCARTERARECIBOIMPAGADO <> '1')"),
          [&](dao::Recordset &r) {
              out[{Texto(r.value(0)) == data::LadoRecibos(true) ? QStringLiteral("C") : QString(), Texto(r.value(1)),
                   Numero(r.value(2))}] += Numero(r.value(3));
          },
          {ejercicio});
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT LIQUILADO, UPPER(LIQUICANAL), LIQUIFACTURA, LIQUIIMPORTE FROM RECIBOSLIQUIDADOS WHERE "
                         "LIQUIEJERCICIO = ? AND LIQUIQUITADO = '1'"),
          [&](dao::Recordset &r) {
              out[{Texto(r.value(0)) == data::LadoRecibos(true) ? QStringLiteral("C") : QString(), Texto(r.value(1)),
                   Numero(r.value(2))}] += Numero(r.value(3));
          },
          {ejercicio});
    return out;
}

// A menu's conversion, its questions answered yes and no backup made; the
// converter's pause before it starts let go at once.
void convierte(Contexto &c, bool aEuros)
{
    c.usuario.Responde(QStringLiteral("TorVex realizará la conversión total de los datos"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("TorVex empezará en estos momentos la conversión"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("copia de seguridad automática"), ui::vbNo);
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&espera] {
        QWidget *v = test::VentanaVisible<QWidget>("ConversorEuros");
        auto *pausa = v ? v->findChild<QTimer *>(QStringLiteral("Timer1")) : nullptr;
        if (!pausa || !pausa->isActive())
            return;
        pausa->start(0);
        espera.stop();
    });
    espera.start();
    c.escritorio.Menu(aEuros ? "M90171" : "M90172");
    c.escritorio.Recoge();
}

// The accounting export's other tabs than the journal's sent as well, each
// with Todos and Comenzar, to a folder thrown away: the conversion waits for
// every line.
void exportaLoDemas(Contexto &c)
{
    const QString carpeta = test::freshDir(QStringLiteral("contabilidad"));
    test::CuandoAparezca<exchange::exportdamb>("exportdamb", [&](exchange::exportdamb *v) {
        auto *pestanas = v->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        for (int i = pestanas ? pestanas->count() - 1 : 0; i >= 1; --i) {
            pestanas->setCurrentIndex(i);
            if (auto *destino = v->findChild<QLineEdit *>(QStringLiteral("Text51")))
                destino->setText(carpeta);
            v->Comando(QStringLiteral("TODO"));
            v->Comando(QStringLiteral("EMPEZAR"));
        }
        v->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Menu("M90183");
    c.escritorio.Recoge();
    QDir(carpeta).removeRecursively();
}

// Utilidades → Conversión de Monedas, to pesetas and back to euros, after
// the lines waiting for the accounting export have left and with the other
// workstation closed (the run opens it again after). In pesetas every
// document's total is the check's own figure converted, and its invoice's
// receipts add up to it; back in euros every total and every receipt is
// what it was.
Resultado conviertePesetasYVuelta(Contexto &c)
{
    const QString monedaAntes = session::estado().MonedaBase;
    if (tools::LineasPorExportar().estado == tools::EstadoConversion::PorExportar) {
        if (Tambien(c, QStringLiteral("exporta la contabilidad"), {}) != Resultado::Hecho)
            return Resultado::Nada;
        exportaLoDemas(c);
    }
    const Libro antes = LeeLibro();
    std::map<ClaveDocumento, qint64> totales;
    for (const DocumentoGuardado &d : antes.documentos)
        totales[{d.tipo, d.serie, d.numero}] = antes.CifrasDe(d).total;
    const std::map<ClaveRecibo, Recibo> recibosAntes = recibosDeClientes();
    const std::optional<QString> otro = OtroPuesto::EjercicioEnMarcha();
    if (otro)
        OtroPuesto::Termina();
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("conversion-moneda"), t); };

    convierte(c, false);
    bool enPesetas = session::estado().MonedaBase == QLatin1String("Pesetas");
    c.Cuenta(QStringLiteral("convierte la empresa a pesetas%1").arg(enPesetas ? QString() : QStringLiteral(": no lo hace")));
    if (enPesetas) {
        const Libro ahora = LeeLibro();
        const std::map<ClaveDocumento, double> recibos = recibosPorFactura();
        for (const DocumentoGuardado &d : ahora.documentos) {
            const auto t = totales.find({d.tipo, d.serie, d.numero});
            if (t == totales.end())
                continue;
            const qint64 debe = pesetas(t->second);
            if (qint64(std::llround(d.total)) != debe || std::abs(d.total - double(debe)) > 0.001)
                falla(QStringLiteral("%1, de %2 €, suma %3 pesetas y debe sumar %4")
                          .arg(Mayuscula(d.Nombre()), Euros(t->second), QString::number(d.total, 'f', 2),
                               QString::number(debe)));
            if (!d.Factura())
                continue;
            const auto r = recibos.find({d.Compra() ? QStringLiteral("C") : QString(), d.serie, d.numero});
            if (r == recibos.end())
                continue;
            const qint64 suyo = d.Devolucion() ? -debe : debe;
            if (std::abs(r->second - double(suyo)) > 0.001)
                falla(QStringLiteral("Los recibos %1, de %2 pesetas, suman %3")
                          .arg(d.Del(), QString::number(suyo), QString::number(r->second, 'f', 2)));
        }
    }
    convierte(c, true);
    const bool enEuros = session::estado().MonedaBase == monedaAntes;
    c.Cuenta(QStringLiteral("y de vuelta a euros%1").arg(enEuros ? QString() : QStringLiteral(": no lo hace")));
    if (otro)
        OtroPuesto::Retoma(c.dia, *otro);
    if (!enPesetas && enEuros)
        return Resultado::Rechazado;
    if (!enPesetas || !enEuros) {
        falla(QStringLiteral("La empresa, en %1, queda en %2").arg(monedaAntes, session::estado().MonedaBase));
        return Resultado::Hecho;
    }
    const Libro despues = LeeLibro();
    for (const DocumentoGuardado &d : despues.documentos) {
        const auto t = totales.find({d.tipo, d.serie, d.numero});
        if (t != totales.end() && Centimos(d.total) != t->second)
            falla(QStringLiteral("%1 era de %2 € y vuelve a euros de %3")
                      .arg(Mayuscula(d.Nombre()), Euros(t->second), Euros(Centimos(d.total))));
    }
    const std::map<ClaveRecibo, Recibo> recibosDespues = recibosDeClientes();
    for (const auto &[k, r] : recibosAntes) {
        const auto a = recibosDespues.find(k);
        if (a != recibosDespues.end() && (a->second.importe != r.importe || a->second.pendiente != r.pendiente))
            falla(QStringLiteral("%1 era de %2 (pendiente %3) y vuelve a euros de %4 (pendiente %5)")
                      .arg(Mayuscula(nombreDe(k)), Euros(r.importe), Euros(r.pendiente), Euros(a->second.importe),
                           Euros(a->second.pendiente)));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeHerramientas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("abona recibos"), 2, abonaRecibos});
    ops.push_back({QStringLiteral("convierte a pesetas y vuelve a euros"), 1, conviertePesetasYVuelta});
}

} // namespace torvex::secuencia
