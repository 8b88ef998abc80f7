// The tools that rewrite stored documents outside their windows, each as
// the office drives it: the receipts' credit wizard, the currency
// conversion (now and then cut between two files, the next opening
// finishing it) and the series transfer, each there and back. After each, what hangs on the documents it
// touched is read back against what the check itself knew before the tool
// ran, beside the books' rules.

#include "secuencia/Operaciones.h"
#include "secuencia/RecibosBorrados.h"

#include "data/ModuloFichero.h"
#include "data/companias/Caducidades.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/produccion/MProduccion.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Rezize.h"
#include "documents/stock/TablasDocumento.h"
#include "exchange/comun/VentanaIntercambio.h"
#include "exchange/pedidos/PedidosEnviados.h"
#include "exchange/pedidos/exportdocus.h"
#include "exchange/pedidos/impdocus.h"
#include "exchange/series/TrasladoSeries.h"
#include "exchange/series/asiscambio.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Rezize/FRezize.h"
#include "programs/Rezize/TecleoRezize.h"
#include "secuencia/Cartera.h"
#include "secuencia/Comisiones.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/GastosDevueltos.h"
#include "secuencia/Documentos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Libros.h"
#include "secuencia/NombresDeArticulos.h"
#include "secuencia/OtroPuesto.h"
#include "secuencia/Pesetas.h"
#include "session/empresa/Busquedas.h"
#include "support/Cortes.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"
#include "session/inicio/EstadoSesion.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <set>

namespace torvex::secuencia {

namespace {

// A customer's receipt of the open year: its invoice's series and number,
// and its own number.
using ClaveRecibo = ClaveDeRecibo;
using Recibo = ReciboDeVenta;

QString nombreDe(const ClaveRecibo &k)
{
    return QStringLiteral("el recibo %1 de la factura %2/%3")
        .arg(std::get<2>(k), std::get<0>(k), QString::number(std::get<1>(k)));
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
              auto &x = out[{Texto(r.value(0)), qint64(Numero(r.value(1))), Texto(r.value(2))}];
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
    const std::map<ClaveRecibo, Recibo> antes = RecibosDeVenta();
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
                                qint64(lista->TextMatrix(f, 0).trimmed().toDouble()), lista->TextMatrix(f, 2).trimmed()};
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
    // Receipts ticked, credited on a day of the year open, are credited:
    // into the cash entity as the company's creation left it too.
    if (!marcados.empty() && QString::number(c.dia.year()) == EjercicioAbierto())
        c.DebeHacerse(QStringLiteral("los recibos %1, al banco %2").arg(nombres.join(QStringLiteral(", ")), banco));
    // Finished with none ticked, nothing is credited nor posted.
    if (!rechazo.isEmpty())
        c.Cuenta(rechazo);
    if (marcados.empty() || !rechazo.isEmpty())
        return Resultado::Rechazado;
    if (std::any_of(marcados.begin(), marcados.end(), [&](const ClaveRecibo &k) {
            const auto a = antes.find(k);
            return a != antes.end() && !a->second.remesa.isEmpty();
        }))
        c.Camino(QStringLiteral("abono de un recibo remesado"));

    const std::map<ClaveRecibo, Recibo> ahora = RecibosDeVenta();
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


// Every figure of money of the till's book, by what it is: each movement's
// amount, each session's opening and closing balances, each count's
// balances, its difference and its cash; in the company's unit (cents in
// euros, pesetas in pesetas), nothing for a figure never written.
std::map<QString, std::optional<double>> cifrasDeLaCaja()
{
    std::map<QString, std::optional<double>> out;
    const auto toma = [&](const QString &que, const QVariant &v) {
        out[que] = v.isNull() ? std::nullopt : std::optional<double>(Numero(v));
    };
    if (Abierta(data::BaseMovimientos))
        Filas(data::BaseMovimientos, QStringLiteral("SELECT CODCAJA, NUM, IMPORTE FROM MOVIMIENTOS"),
              [&](dao::Recordset &r) {
                  toma(QStringLiteral("El movimiento %1 de la caja %2").arg(Texto(r.value(1)), Texto(r.value(0))), r.value(2));
              });
    if (!Abierta(data::BaseOperaciones))
        return out;
    Filas(data::BaseOperaciones,
          QStringLiteral("SELECT CODIGOCAJA, NUMEROAPERTURACIERRE, APERTURASALDO, CIERRESALDO FROM APERTURACIERRECAJA"),
          [&](dao::Recordset &r) {
              const QString s = QStringLiteral("La sesión %1 de la caja %2").arg(Texto(r.value(1)), Texto(r.value(0)));
              toma(s + QStringLiteral(", su saldo de apertura,"), r.value(2));
              toma(s + QStringLiteral(", su saldo de cierre,"), r.value(3));
          });
    Filas(data::BaseOperaciones,
          QStringLiteral("SELECT CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, SALDOANTERIOR, SALDOACTUALTEORICO, "
                         "SALDOACTUALREAL, DIFERENCIAARQUEO, %1 FROM ARQUEOCAJA")
              .arg(data::CampoEfectivoArqueo),
          [&](dao::Recordset &r) {
              const QString a = QStringLiteral("El arqueo %1 de la sesión %2 de la caja %3")
                                    .arg(Texto(r.value(2)), Texto(r.value(1)), Texto(r.value(0)));
              static const char *const que[] = {", su saldo anterior,", ", su saldo teórico,", ", su saldo real,",
                                                ", su diferencia,", ", su efectivo,"};
              for (int i = 0; i < 5; ++i)
                  toma(a + QString::fromUtf8(que[i]), r.value(3 + i));
          });
    return out;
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

// What the check knew before a conversion: every document's total and each
// customer's receipt, as the check itself holds them; the year the other
// workstation worked in, closed for the conversion and opened again after.
struct AntesDeConvertir {
    QString moneda;
    std::map<ClaveDocumento, qint64> totales;
    std::map<ClaveRecibo, Recibo> recibos;
    std::map<QString, std::optional<double>> caja; // the till's figures in euros, to the cent
    std::map<QString, std::vector<double>> margenes; // each article's six tariffs' margins
    std::optional<QString> otro;
    // Kept apart: in pesetas no invoice totals what a deletion noted, so the
    // record's own pruning would forget every one of them.
    std::map<ClaveDeReciboBorrado, ReciboBorrado> borrados;
};

// Each article's margins of tariffs 1 to 6, as stored: percentages, which
// no currency changes.
std::map<QString, std::vector<double>> margenesDeTarifas()
{
    std::map<QString, std::vector<double>> m;
    Filas(data::BaseArticulos,
          QStringLiteral("SELECT ArtCodigo, TarifaPrecioVenta1, TarifaPrecioVenta2, TarifaPrecioVenta3, "
                         "TarifaPrecioVenta4, TarifaPrecioVenta5, TarifaPrecioVenta6 FROM ArticulosTabla"),
          [&](dao::Recordset &r) {
              std::vector<double> v;
              for (int i = 1; i <= 6; ++i)
                  v.push_back(Numero(r.value(i)));
              m[Texto(r.value(0)).trimmed()] = v;
          });
    return m;
}

// The margins as they were before the conversion, each article's that
// changed named with what it was and is.
void margenesComoEran(const AntesDeConvertir &a, const QString &moneda, const std::function<void(const QString &)> &falla)
{
    const auto texto = [](const std::vector<double> &v) {
        QStringList t;
        for (double x : v)
            t << QString::number(x, 'f', 4);
        return t.join(QStringLiteral(" / "));
    };
    for (const auto &[articulo, ahora] : margenesDeTarifas())
        if (const auto antes = a.margenes.find(articulo); antes != a.margenes.end())
            for (size_t i = 0; i < ahora.size(); ++i)
                if (std::abs(ahora[i] - antes->second[i]) > 1e-9) {
                    falla(QStringLiteral("Los márgenes de las tarifas del artículo %1 eran %2 % y en %3 son %4 %")
                              .arg(articulo, texto(antes->second), moneda, texto(ahora)));
                    break;
                }
}

// The lines waiting for the accounting export sent first (the conversion
// waits for every one) and the other workstation closed; nothing when the
// export does not go.
std::optional<AntesDeConvertir> antesDeConvertir(Contexto &c)
{
    AntesDeConvertir a;
    a.moneda = session::estado().MonedaBase;
    if (!ExportaLoPendiente(c))
        return std::nullopt;
    const Libro antes = LeeLibro();
    for (const DocumentoGuardado &d : antes.documentos)
        a.totales[{d.tipo, d.serie, d.numero}] = antes.CifrasDe(d).total;
    a.recibos = RecibosDeVenta();
    a.caja = cifrasDeLaCaja();
    a.margenes = margenesDeTarifas();
    a.borrados = RecibosBorrados();
    if (std::any_of(a.caja.begin(), a.caja.end(),
                    [](const auto &x) { return x.first.startsWith(QLatin1String("El movimiento")); }))
        c.Camino(QStringLiteral("conversión con movimientos de caja"));
    a.otro = OtroPuesto::EjercicioEnMarcha();
    if (a.otro)
        OtroPuesto::Termina();
    return a;
}

// In pesetas every document's total is the check's own figure converted,
// and its invoice's receipts add up to it; each of the till's figures is its
// euros at 166,386.
void compruebaEnPesetas(Contexto &c, const AntesDeConvertir &a, const QString &regla)
{
    const auto falla = [&](const QString &t) { c.Falla(regla, t); };
    const std::map<QString, std::optional<double>> caja = cifrasDeLaCaja();
    for (const auto &[que, euros] : a.caja) {
        const auto p = caja.find(que);
        const std::optional<double> debe = euros ? std::optional<double>(double(Pesetas(Centimos(*euros)))) : std::nullopt;
        const std::optional<double> es = p == caja.end() ? std::nullopt : p->second;
        if (debe.has_value() != es.has_value() || (debe && std::abs(*debe - *es) > 0.001))
            falla(QStringLiteral("%1 de %2 €, es en pesetas %3 y debe ser %4")
                      .arg(que, euros ? Euros(Centimos(*euros)) : QStringLiteral("nada"),
                           es ? QString::number(*es, 'f', 2) : QStringLiteral("nada"),
                           debe ? QString::number(*debe, 'f', 0) : QStringLiteral("nada")));
    }
    margenesComoEran(a, QStringLiteral("pesetas"), falla);
    const Libro ahora = LeeLibro();
    const std::map<ClaveDocumento, double> recibos = recibosPorFactura();
    const std::map<ClaveDeCopia, qint64> &siguen = GastosQueSiguen();
    for (const DocumentoGuardado &d : ahora.documentos) {
        const auto t = a.totales.find({d.tipo, d.serie, d.numero});
        if (t == a.totales.end())
            continue;
        const qint64 debe = Pesetas(t->second);
        if (qint64(std::llround(d.total)) != debe || std::abs(d.total - double(debe)) > 0.001)
            falla(QStringLiteral("%1, de %2 €, suma %3 pesetas y debe sumar %4")
                      .arg(Mayuscula(d.Nombre()), Euros(t->second), QString::number(d.total, 'f', 2),
                           QString::number(debe)));
        if (!d.Factura())
            continue;
        const auto r = recibos.find({d.Compra() ? QStringLiteral("C") : QString(), d.serie, d.numero});
        if (r == recibos.end())
            continue;
        // A receipt the office deleted leaves the rest short of the total
        // (the record as it was before converting).
        const auto borrado = [&](const auto &e) {
            return DeLaFactura(e.first, ahora.ejercicio, data::LadoRecibos(d.Compra()), d.serie, d.numero);
        };
        if (std::any_of(a.borrados.begin(), a.borrados.end(), borrado))
            continue;
        const qint64 suyo = d.Devolucion() ? -debe : debe;
        // The bank's charges typed on a returned copy are owed besides; the
        // copy is converted whole, so they may round a peseta apart.
        const qint64 cargos =
            GastosDeLaFactura(siguen, ahora.ejercicio, data::LadoRecibos(d.Compra()), d.serie, d.numero);
        const double holgura = cargos ? 1.001 : 0.001;
        if (std::abs(r->second - double(suyo + Pesetas(cargos))) > holgura)
            falla(QStringLiteral("Los recibos %1, de %2 pesetas%3, suman %4")
                      .arg(d.Del(), QString::number(suyo),
                           cargos ? QStringLiteral(" y %1 de gastos del banco").arg(Pesetas(cargos)) : QString(),
                           QString::number(r->second, 'f', 2)));
    }
}

// Back to euros: every total and every receipt is what it was; the other
// workstation opened again.
Resultado vuelveAEuros(Contexto &c, const AntesDeConvertir &a, bool enPesetas)
{
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("conversion-moneda"), t); };
    ConvierteLaMoneda(c, true);
    const bool enEuros = session::estado().MonedaBase == a.moneda;
    c.Cuenta(QStringLiteral("y de vuelta a euros%1").arg(enEuros ? QString() : QStringLiteral(": no lo hace")));
    if (a.otro)
        OtroPuesto::Retoma(c.dia, *a.otro);
    // Back in euros the deletions stand as before; the books judge them again.
    if (enEuros)
        RecibosBorrados() = a.borrados;
    if (!enPesetas && enEuros)
        return Resultado::Rechazado;
    if (!enPesetas || !enEuros) {
        falla(QStringLiteral("La empresa, en %1, queda en %2").arg(a.moneda, session::estado().MonedaBase));
        return Resultado::Hecho;
    }
    const Libro despues = LeeLibro();
    for (const DocumentoGuardado &d : despues.documentos) {
        const auto t = a.totales.find({d.tipo, d.serie, d.numero});
        if (t != a.totales.end() && Centimos(d.total) != t->second)
            falla(QStringLiteral("%1 era de %2 € y vuelve a euros de %3")
                      .arg(Mayuscula(d.Nombre()), Euros(t->second), Euros(Centimos(d.total))));
    }
    for (const auto &[que, x] : cifrasDeLaCaja())
        if (const auto antes = a.caja.find(que);
            antes != a.caja.end() && (antes->second.has_value() != x.has_value() ||
                                      (x && Centimos(*x) != Centimos(*antes->second))))
            falla(QStringLiteral("%1 era de %2 y vuelve a euros de %3")
                      .arg(que, antes->second ? Euros(Centimos(*antes->second)) : QStringLiteral("nada"),
                           x ? Euros(Centimos(*x)) : QStringLiteral("nada")));
    margenesComoEran(a, QStringLiteral("euros otra vez"), falla);
    const std::map<ClaveRecibo, Recibo> recibosDespues = RecibosDeVenta();
    for (const auto &[k, r] : a.recibos) {
        const auto x = recibosDespues.find(k);
        if (x != recibosDespues.end() && (x->second.importe != r.importe || x->second.pendiente != r.pendiente))
            falla(QStringLiteral("%1 era de %2 (pendiente %3) y vuelve a euros de %4 (pendiente %5)")
                      .arg(Mayuscula(nombreDe(k)), Euros(r.importe), Euros(r.pendiente), Euros(x->second.importe),
                           Euros(x->second.pendiente)));
    }
    return Resultado::Hecho;
}

// While the company is kept in pesetas, now and then (drawn apart, so that
// the run draws as it did) the delivery notes still to invoice are
// invoiced by the run, every line, as an office kept in pesetas invoices
// them. Each invoice made posts its entry balanced and debits its customer
// what it totals, to the peseta (rule "pesetas-facturacion"; a run that
// makes none of them fails it too); then each is deleted in its window,
// so that the way back to euros finds the books as they were.
void facturaEnPesetas(Contexto &c)
{
    if (!c.MonedaAparte(QStringLiteral("factura albaranes en pesetas"), 50))
        return;
    Elecciones fijas;
    QStringList notas;
    Filas(data::BaseAlbaranes,
          QStringLiteral("SELECT l.ALBARAN2Numero, l.ALBARAN2Linea FROM ALBARANESLineas l JOIN AlbaranesTabla c ON "
                         "c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = l.ALBARAN2Canal WHERE l.ALBARAN2Canal "
                         "= '00' AND l.ALBARAN2DocuVa = 0 AND TRIM(COALESCE(c.ALBARANCodigoCaja, '')) = '' ORDER BY "
                         "l.ALBARAN2Numero, l.ALBARAN2Linea"),
          [&](dao::Recordset &r) {
              const QString n = QString::number(qint64(Numero(r.value(0))));
              if (!notas.contains(n)) {
                  notas << n;
                  fijas.push_back({QStringLiteral("factura el albarán ") + n, QStringLiteral("sí")});
              }
              fijas.push_back({QStringLiteral("con su línea %1/%2").arg(n, QString::number(Numero(r.value(1)))),
                               QStringLiteral("sí")});
          });
    if (notas.isEmpty()) {
        c.Cuenta(QStringLiteral("en pesetas, ningún albarán que facturar"));
        return;
    }
    const auto facturas = [] {
        std::set<double> out;
        Filas(data::BaseFacturas, QStringLiteral("SELECT FACTURANumero FROM FacturaTabla WHERE FACTURACanal = '00'"),
              [&](dao::Recordset &r) { out.insert(Numero(r.value(0))); });
        return out;
    };
    const std::set<double> antes = facturas();
    c.Cuenta(QStringLiteral("en pesetas, factura los albaranes %1").arg(notas.join(u',')));
    const std::set<QString> asientosAntes = AsientosDelDiario();
    TambienAparte(c, QStringLiteral("factura albaranes"), fijas);
    // Deleted below: the entries they made go with them (the invoice's,
    // and its collection where its method collects at once).
    for (const QString &a : AsientosDelDiario())
        if (!asientosAntes.count(a))
            c.asientosIdos.insert(a);
    std::vector<double> hechas;
    for (double n : facturas())
        if (!antes.count(n))
            hechas.push_back(n);
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("pesetas-facturacion"), t); };
    // A day out of the office's year is refused by the run as by the window,
    // saying so (the run's own rule): then it makes none.
    const bool fueraDelEjercicio = QString::number(c.dia.year()) != EjercicioAbierto();
    if (hechas.empty() && !fueraDelEjercicio)
        falla(QStringLiteral("En pesetas, la tanda de los albaranes %1 no ha hecho ninguna factura").arg(notas.join(u',')));
    if (!hechas.empty() && fueraDelEjercicio)
        falla(QStringLiteral("En pesetas, la tanda de los albaranes %1 del %2 factura fuera del ejercicio %3")
                  .arg(notas.join(u','), c.dia.toString(QStringLiteral("dd/MM/yyyy")), EjercicioAbierto()));
    const Libro hecho = LeeLibro();
    for (double n : hechas) {
        const DocumentoGuardado *d = hecho.Busca(QStringLiteral("FACT"), QStringLiteral("00"), n);
        const bool sinNada = d && SinNadaQuePostear(*d);
        QString asiento, cliente;
        double total = 0;
        Filas(data::BaseFacturas,
              QStringLiteral("SELECT FACTURANumeroAsiento, FACTURANumcli, FACTURATotal FROM FacturaTabla WHERE "
                             "FACTURANumero = ? AND FACTURACanal = '00'"),
              [&](dao::Recordset &r) {
                  asiento = Texto(r.value(0));
                  cliente = Texto(r.value(1));
                  total = Numero(r.value(2));
              },
              {n});
        QString cuenta;
        Filas(data::BaseClientes, QStringLiteral("SELECT CliPGC FROM ClientesTabla WHERE CliCodigo = ?"),
              [&](dao::Recordset &r) { cuenta = Cuenta(r.value(0)); }, {cliente});
        // The journal keeps a company's pesetas as they are.
        qint64 debe = 0, haber = 0, alCliente = 0;
        Filas(data::BaseApuntes,
              QStringLiteral("SELECT CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE NumeroAsiento = ?"),
              [&](dao::Recordset &r) {
                  debe += Centimos(Numero(r.value(1)));
                  haber += Centimos(Numero(r.value(2)));
                  if (Texto(r.value(0)) == cuenta)
                      alCliente += Centimos(Numero(r.value(1))) - Centimos(Numero(r.value(2)));
              },
              {asiento});
        const QString cual = QStringLiteral("La factura %1, hecha en pesetas,").arg(QString::number(qint64(n)));
        if ((asiento.isEmpty() && !sinNada) || debe != haber)
            falla(cual + QStringLiteral(" tiene el asiento «%1» con debe %2 y haber %3 pesetas")
                             .arg(asiento, QString::number(double(debe) / 100, 'f', 2),
                                  QString::number(double(haber) / 100, 'f', 2)));
        if (alCliente != Centimos(total) || Centimos(total) != Centimos(std::round(total)))
            falla(cual + QStringLiteral(" suma %1 pesetas y carga a su cliente %2")
                             .arg(QString::number(total, 'f', 2), QString::number(double(alCliente) / 100, 'f', 2)));
    }
    for (double n : hechas)
        TambienAparte(c, QStringLiteral("borra factura"), {{QStringLiteral("número"), QString::number(qint64(n))}});
}

// Utilidades → Conversión de Monedas, to pesetas and back to euros, after
// the lines waiting for the accounting export have left and with the other
// workstation closed (the run opens it again after). In pesetas every
// document's total is the check's own figure converted, and its invoice's
// receipts add up to it; back in euros every total and every receipt is
// what it was.
Resultado conviertePesetasYVuelta(Contexto &c)
{
    const std::optional<AntesDeConvertir> a = antesDeConvertir(c);
    if (!a)
        return Resultado::Nada;
    ConvierteLaMoneda(c, false);
    const bool enPesetas = session::estado().MonedaBase == QLatin1String("Pesetas");
    c.Cuenta(QStringLiteral("convierte la empresa a pesetas%1").arg(enPesetas ? QString() : QStringLiteral(": no lo hace")));
    if (enPesetas) {
        compruebaEnPesetas(c, *a, QStringLiteral("conversion-moneda"));
        facturaEnPesetas(c);
    }
    return vuelveAEuros(c, *a, enPesetas);
}

// Only in the other workstation of the cut conversion below: the menu's
// conversion to pesetas, its questions answered yes and no backup made.
Resultado conviertePesetas(Contexto &c)
{
    ConvierteLaMoneda(c, false);
    return session::estado().MonedaBase == QLatin1String("Pesetas") ? Resultado::Hecho : Resultado::Rechazado;
}

// The same conversion to pesetas made by TORVEX in a second process of the
// check, killed between two files: just before the commit of the file after
// the `n` it had converted (each file converts in a unit of its own with its
// mark, whose commit begins with the unit's super-journal; the run's end is
// the last unit). TORVEX here then opens the company again, as the office
// does after a power cut: the opening finishes the conversion, saying so,
// before anything is opened, and every document's total is the check's own
// converted once; then back to euros, as above. A kill that never comes
// fails the step's own rule `conversion-cortada`, and so does an opening that
// leaves the company in euros.
Resultado conversionCortada(Contexto &c)
{
    const int n = c.Entre(QStringLiteral("ficheros convertidos"), 1, 20);
    const quint64 semilla = c.azar();
    const std::optional<AntesDeConvertir> a = antesDeConvertir(c);
    if (!a)
        return Resultado::Nada;
    // The super-journal's two steps each unit takes, counted from the run's
    // first step on its marks: their making, when there were none yet, comes
    // before the first unit; else the first unit's commit is under way by then.
    const bool marcasHechas = QFileInfo::exists(sesion().CarpetaEmpresa + data::NombreMarcasConversion);
    test::Cortes cortes;
    cortes.carpeta = sesion().CarpetaEmpresa;
    cortes.sobre = QStringLiteral(".MDB-mj");
    cortes.tras = data::NombreMarcasConversion;
    cortes.muereEn = marcasHechas ? 2 * n : 2 * n + 1;
    c.Cuenta(QStringLiteral("convierte la empresa a pesetas en un TORVEX que muere tras convertir %1")
                 .arg(n == 1 ? QStringLiteral("1 fichero") : QStringLiteral("%1 ficheros").arg(n)));
    c.DebeHacerse(QStringLiteral("la apertura siguiente termina la conversión que un corte dejó a medias"));
    c.usuario.Responde(QStringLiteral("quedó sin terminar. TorVex ha terminado la conversión"), ui::vbOK);
    {
        const OtroPrograma fuera;
        OtroPuesto cortado(c.dia, sesion().EjercicioActivo.trimmed(), test::EntornoDeCortes(cortes));
        const HechoEnOtroPuesto h = cortado.Ejecuta(PasoFijo(QStringLiteral("convierte a pesetas"), c.dia, {}), semilla);
        if (!cortado.Matado())
            c.Falla(QStringLiteral("conversion-cortada"),
                    QStringLiteral("La conversión a pesetas no llega a su fichero %1: %2")
                        .arg(n + 1)
                        .arg(h.relato.join(QStringLiteral("; "))));
    }
    // TORVEX opened again (leaving the scope above), as the office does.
    c.Cuenta(QStringLiteral("abre TORVEX"));
    NadaOcultoTrasElCorte(c, QStringLiteral("conversion-cortada"),
                          QStringLiteral("una conversión a pesetas cortada tras %1")
                              .arg(n == 1 ? QStringLiteral("1 fichero") : QStringLiteral("%1 ficheros").arg(n)));
    bool enPesetas = session::estado().MonedaBase == QLatin1String("Pesetas");
    if (!enPesetas) {
        c.Falla(QStringLiteral("conversion-cortada"),
                QStringLiteral("La apertura tras una conversión a pesetas cortada tras %1 deja la empresa en %2")
                    .arg(n == 1 ? QStringLiteral("1 fichero") : QStringLiteral("%1 ficheros").arg(n),
                         session::estado().MonedaBase));
        // Finished by hand, for the run to go on.
        ConvierteLaMoneda(c, false);
        enPesetas = session::estado().MonedaBase == QLatin1String("Pesetas");
    }
    if (enPesetas)
        compruebaEnPesetas(c, *a, QStringLiteral("conversion-cortada"));
    return vuelveAEuros(c, *a, enPesetas);
}

// What the stock file holds reserved, by article and warehouse.
std::map<std::pair<QString, QString>, double> reservado()
{
    std::map<std::pair<QString, QString>, double> out;
    Filas(data::BaseStocks, QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKRESERVADO FROM CSTOCK"),
          [&](dao::Recordset &r) {
              if (const double q = Numero(r.value(2)); q != 0)
                  out[{Texto(r.value(0)), Texto(r.value(1))}] += q;
          });
    return out;
}

double contadorDePedidos(const QString &serie)
{
    double n = 0;
    Filas(data::BaseContadores, QStringLiteral("SELECT EmpNumPedidoVentas FROM ContadorTabla WHERE IdContador = ?"),
          [&](dao::Recordset &r) { n = Numero(r.value(0)); }, {serie});
    return n;
}

// A grid's data rows ticked in its tick column.
void marca(ui::FlexGrid *reja, const std::vector<int> &filas)
{
    for (int f = 1; f < reja->Rows(); ++f)
        reja->setCellChecked(ui::CellRange(f, 3), std::find(filas.begin(), filas.end(), f) != filas.end()
                                                       ? ui::FlexGrid::Checked
                                                       : ui::FlexGrid::Unchecked);
}

// Utilidades → Exportar, some of the main bar's series' orders ticked and
// sent; the other office sends them back under numbers of its own (one
// now and then under one that is no document's number), and Importar
// takes the file in as received orders; each of those then deleted. What
// came in is what was sent, line for
// line; the numbers that are no document's are refused, named, and move
// no counter; and no road of a received order changes what the stock
// holds reserved: it reserved nothing.
Resultado intercambiaPedidos(Contexto &c)
{
    const QString serie = exchange::SerieBarraPrincipal().trimmed().toUpper();
    const Libro antes = LeeLibro();
    std::vector<const DocumentoGuardado *> pedidos;
    double mayor = 0;
    for (const DocumentoGuardado &d : antes.documentos)
        if (d.tipo == QLatin1String("PEDI") && d.serie == serie) {
            pedidos.push_back(&d);
            mayor = std::max(mayor, d.numero);
        }
    if (pedidos.empty())
        return Resultado::Nada;
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("intercambio-pedidos"), t); };

    std::vector<double> enviados;
    c.usuario.Responde(QStringLiteral("ya existe. ¿Desea sustituirlo?"), ui::vbYes);
    test::CuandoAparezca<exchange::exportdocus>("exportdocus", [&](exchange::exportdocus *v) {
        auto *reja = v->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        // Those still to serve: a line served here keeps its note's number,
        // and the received order could then not be deleted.
        const auto porServir = [&](double n) {
            const DocumentoGuardado *d = antes.Busca(QStringLiteral("PEDI"), serie, n);
            return d && std::all_of(d->lineas.begin(), d->lineas.end(),
                                    [](const LineaGuardada &l) { return l.docuVa == 0; });
        };
        std::vector<int> filas;
        for (int f = 1; f < reja->Rows(); ++f) {
            const double n = reja->TextMatrix(f, 2).trimmed().toDouble();
            if (!porServir(n) || !c.Moneda(QStringLiteral("envía el pedido %1").arg(qint64(n)), 60))
                continue;
            filas.push_back(f);
            enviados.push_back(n);
        }
        // One at least: the office sends when it has something to send.
        for (int f = reja->Rows() - 1; filas.empty() && f >= 1; --f)
            if (const double n = reja->TextMatrix(f, 2).trimmed().toDouble(); porServir(n)) {
                filas.push_back(f);
                enviados.push_back(n);
            }
        marca(reja, filas);
        if (!filas.empty())
            v->Comando(QStringLiteral("EMPEZAR"));
        v->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Menu("M90182");
    c.escritorio.Recoge();
    QStringList nombres;
    for (double n : enviados)
        nombres << QString::number(qint64(n));
    c.Cuenta(QStringLiteral("exporta los pedidos %1").arg(nombres.isEmpty() ? QStringLiteral("(ninguno)")
                                                                               : nombres.join(QStringLiteral(", "))));
    if (enviados.empty())
        return Resultado::Nada;

    // The other office's numbers: past every one of the series here and
    // its counter; the last order, now and then, under one no document has.
    const double contadorAntes = contadorDePedidos(serie);
    const double primero = std::max(mayor, contadorAntes) + 1;
    std::map<double, double> recibidos; // number received -> order sent
    std::optional<double> malo;
    if (c.Moneda(QStringLiteral("con un número que no es de documento"), 40)) {
        const QString m = c.Uno(QStringLiteral("número no válido"),
                                {QStringLiteral("2.5"), QStringLiteral("-7"), QStringLiteral("0"),
                                 QStringLiteral("1e18")});
        malo = m.toDouble();
    }
    // Now and then the first comes back under its own number, over the
    // order it was (made here, of nothing before it): received, it takes
    // that order's place, which reserves no more.
    const bool sobreElSuyo = !(malo && enviados.size() == 1) &&
                             c.MonedaNueva(QStringLiteral("el primero sobre el pedido de su número"), 35);
    std::optional<double> sustituido;
    if (sobreElSuyo) {
        const DocumentoGuardado *d = antes.Busca(QStringLiteral("PEDI"), serie, enviados.front());
        const auto registro = RegistroDeOrigenes().find({EjercicioAbierto(), QStringLiteral("PEDI"), serie, enviados.front()});
        const bool deNada =
            d && std::all_of(d->lineas.begin(), d->lineas.end(), [](const LineaGuardada &l) { return l.docuViene == 0; }) &&
            (registro == RegistroDeOrigenes().end() ||
             std::none_of(registro->second.begin(), registro->second.end(), [](const auto &p) { return p.has_value(); }));
        if (deNada)
            sustituido = enviados.front();
    }
    for (size_t i = 0; i < enviados.size(); ++i)
        recibidos[malo && i + 1 == enviados.size() ? *malo
                  : i == 0 && sustituido           ? *sustituido
                                                   : primero + double(i)] = enviados[i];
    if (sustituido)
        c.Camino(QStringLiteral("pedido recibido sobre otro de su número"));
    const QString carpeta = sesion().CarpetaEmpresa + QStringLiteral("Elementos Recibidos");
    QDir().mkpath(carpeta);
    const QString fichero = carpeta + QStringLiteral("/PedidosOtraOficina.mdb");
    QFile::remove(fichero);
    if (!QFile::copy(exchange::RutaPedidosEnviados(), fichero)) {
        falla(QStringLiteral("La exportación no dejó el fichero %1").arg(exchange::RutaPedidosEnviados()));
        return Resultado::Hecho;
    }
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::Exclusive);
        for (const auto &[nuevo, suyo] : recibidos) {
            b->Execute(QStringLiteral("UPDATE PedidosTabla SET PEDIDOSNumero = ? WHERE PEDIDOSNumero = ? AND "
                                      "PEDIDOSCanal = ?"),
                       {nuevo, suyo, serie});
            b->Execute(QStringLiteral("UPDATE PEDIDOSLineas SET PEDIDOS2Numero = ? WHERE PEDIDOS2Numero = ? AND "
                                      "PEDIDOS2Canal = ?"),
                       {nuevo, suyo, serie});
        }
        b->Close();
    }
    QStringList dichos;
    for (const auto &[nuevo, suyo] : recibidos)
        dichos << QStringLiteral("%1 como %2").arg(QString::number(qint64(suyo)), QString::number(nuevo, 'g', 15));
    c.Cuenta(QStringLiteral("la otra oficina los devuelve numerados: %1").arg(dichos.join(QStringLiteral(", "))));

    const auto reservaAntes = reservado();
    c.usuario.EligeFichero(fichero);
    const int vistosAntes = int(c.usuario.Vistos().size());
    test::CuandoAparezca<exchange::impdocus>("impdocus", [&](exchange::impdocus *v) {
        v->findChild<QToolButton *>(QStringLiteral("Picture1"))->click();
        v->Comando(QStringLiteral("LEE"));
        auto *reja = v->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        std::vector<int> filas;
        for (int f = 1; f < reja->Rows(); ++f)
            filas.push_back(f);
        marca(reja, filas);
        v->Comando(QStringLiteral("EMPEZAR"));
        v->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Menu("M90181");
    c.escritorio.Recoge();
    QFile::remove(fichero);
    QString rechazo;
    for (int i = vistosAntes; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(QStringLiteral("no se han importado")))
            rechazo = c.usuario.Vistos()[i];
    c.Cuenta(QStringLiteral("los importa%1").arg(rechazo.isEmpty() ? QString() : QStringLiteral(": ") + rechazo));

    const Libro ahora = LeeLibro();
    const auto lineas = [](const DocumentoGuardado &d) {
        QStringList t;
        for (const LineaGuardada &l : d.lineas)
            t << QStringLiteral("%1 %2 × %3 (−%4 %)")
                     .arg(l.articulo, QString::number(l.cantidad), QString::number(l.precio, 'f', 4),
                          QString::number(l.descuento));
        return t.join(QStringLiteral("; "));
    };
    double contadorDebe = contadorAntes;
    std::vector<double> entraron;
    for (const auto &[nuevo, suyo] : recibidos) {
        const DocumentoGuardado *enviado = antes.Busca(QStringLiteral("PEDI"), serie, suyo);
        const DocumentoGuardado *llegado = nullptr;
        for (const DocumentoGuardado &d : ahora.documentos)
            if (d.tipo == QLatin1String("PEDI") && d.serie == serie && d.numero == nuevo)
                llegado = &d;
        if (malo && nuevo == *malo) {
            if (llegado)
                falla(QStringLiteral("El pedido %1 entró con el número %2, que no es de documento")
                          .arg(QString::number(qint64(suyo)), QString::number(nuevo, 'g', 15)));
            if (rechazo.isEmpty())
                falla(QStringLiteral("El pedido recibido con el número %1 no se rechaza con un aviso")
                          .arg(QString::number(nuevo, 'g', 15)));
            continue;
        }
        contadorDebe = std::max(contadorDebe, nuevo);
        if (!llegado) {
            falla(QStringLiteral("El pedido %1, recibido como %2, no entró")
                      .arg(QString::number(qint64(suyo)), QString::number(qint64(nuevo))));
            continue;
        }
        entraron.push_back(nuevo);
        if (llegado->tercero != enviado->tercero || lineas(*llegado) != lineas(*enviado))
            falla(QStringLiteral("El pedido %1 recibido como %2 es de %3 con %4; se envió de %5 con %6")
                      .arg(QString::number(qint64(suyo)), QString::number(qint64(nuevo)), llegado->tercero,
                           lineas(*llegado), enviado->tercero, lineas(*enviado)));
    }
    if (!malo && !rechazo.isEmpty())
        falla(QStringLiteral("La importación avisa sin nada que rechazar: %1").arg(rechazo));
    if (const double n = contadorDePedidos(serie); n != contadorDebe)
        falla(QStringLiteral("El contador de pedidos de la serie %1 era %2 y queda en %3; debe quedar en %4")
                  .arg(serie, QString::number(contadorAntes, 'g', 15), QString::number(n, 'g', 15),
                       QString::number(contadorDebe, 'g', 15)));

    // Reserved stock, the check's own count: what it was before, less what
    // the order received over its own number reserved (its lines of goods
    // not yet served, every one).
    auto reservaDebe = reservaAntes;
    if (sustituido)
        if (const DocumentoGuardado *d = antes.Busca(QStringLiteral("PEDI"), serie, *sustituido); d && !d->rastroSinStock) {
            std::set<QString> servicios;
            Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE TipoEsServicio <> 0"),
                  [&](dao::Recordset &r) { servicios.insert(Texto(r.value(0))); });
            for (const LineaGuardada &l : d->lineas)
                if (!l.articulo.isEmpty() && !servicios.count(l.articulo)) {
                    const std::pair<QString, QString> k{l.articulo, l.almacen.isEmpty() ? QStringLiteral("0001") : l.almacen};
                    if (std::abs(reservaDebe[k] -= l.cantidad) < 1e-9)
                        reservaDebe.erase(k);
                }
        }
    const auto reservaBien = [&](const QString &que) {
        const auto r = reservado();
        if (r == reservaDebe)
            return;
        QStringList t;
        std::set<std::pair<QString, QString>> claves;
        for (const auto &[k, q] : reservaDebe)
            claves.insert(k);
        for (const auto &[k, q] : r)
            claves.insert(k);
        for (const auto &k : claves) {
            const auto a = std::as_const(reservaDebe).find(k);
            const auto b = r.find(k);
            const double qa = a == reservaDebe.end() ? 0 : a->second, qb = b == r.end() ? 0 : b->second;
            if (std::abs(qa - qb) > 1e-9)
                t << QStringLiteral("%1 en %2: %3, y debe quedar en %4").arg(k.first, k.second, QString::number(qb, 'f', 2),
                                                                              QString::number(qa, 'f', 2));
        }
        falla(QStringLiteral("Tras %1, lo reservado no es lo que debe: %2").arg(que, t.join(QStringLiteral("; "))));
    };
    reservaBien(QStringLiteral("importar los pedidos"));
    // Deleted in its window: the commissions' book follows no order of the
    // other office, so none is left for later steps.
    for (double n : entraron) {
        const QString numero = QString::number(qint64(n));
        Tambien(c, QStringLiteral("borra pedido"), {{QStringLiteral("número"), numero}});
        reservaBien(QStringLiteral("borrar el pedido recibido %1").arg(numero));
    }
    return rechazo.isEmpty() || !entraron.empty() ? Resultado::Hecho : Resultado::Rechazado;
}

// Rezize's file, made the first time as the program makes it, with the
// shop's two colours.
void abreRezize()
{
    data::RutaRezize = data::RutaEmpresa(data::NombreRezize);
    if (!QFileInfo::exists(data::RutaRezize))
        data::CreaBDRezize();
    data::AbreBDRezize();
    int hay = 0;
    Filas(data::BaseRezize, QStringLiteral("SELECT COD FROM COLORES"), [&](dao::Recordset &) { ++hay; });
    if (hay == 0)
        for (const auto &[cod, desc] : {std::pair{"01", "AZUL"}, std::pair{"02", "ROJO"}})
            data::BaseRezize->Execute(QStringLiteral("INSERT INTO COLORES (COD, DESC, COLOR) VALUES (?, ?, ?)"),
                                      {QString::fromLatin1(cod), QString::fromLatin1(desc), 0});
}

bool pulsaRezize(rezize::FRezize &w, const char *herramienta)
{
    QAction *a = w.Herramienta(QString::fromLatin1(herramienta));
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    QApplication::processEvents();
    return true;
}

const char *const kPreciosDeVenta[] = {
    "TarifaPrecioVenta1",  "TarifaPrecioVenta2",  "TarifaPrecioVenta3", "TarifaPrecioVenta4", "TarifaPrecioVenta5",
    "TarifaPrecioVenta6",  "TarifaPrecioVenta7",  "TarifaPrecioVenta8", "TarifaPrecioVenta9", "TarifaPrecioVenta10",
    "TarifaPrecioVenta11", "TarifaPrecioVenta12", "TPVPrecio",          "TPVDescuento",       "TasaPtoVerde",
    "TipoIVA"};

// The prices a stored article sells at: its twelve tariffs, the till's
// price and discount, the green-dot fee and its VAT type.
QString preciosDe(const QString &codigo, QString *descripcion = nullptr)
{
    QString t;
    Filas(data::BaseArticulos,
          QStringLiteral("SELECT Descripcion, TarifaPrecioVenta1, TarifaPrecioVenta2, TarifaPrecioVenta3, "
                         "TarifaPrecioVenta4, TarifaPrecioVenta5, TarifaPrecioVenta6, TarifaPrecioVenta7, "
                         "TarifaPrecioVenta8, TarifaPrecioVenta9, TarifaPrecioVenta10, TarifaPrecioVenta11, "
                         "TarifaPrecioVenta12, TPVPrecio, TPVDescuento, TasaPtoVerde, TipoIVA FROM ArticulosTabla "
                         "WHERE ArtCodigo = ?"),
          [&](dao::Recordset &r) {
              if (descripcion)
                  *descripcion = Texto(r.value(0));
              // Twelve digits: a price stored unrounded goes to a variant
              // through a text of fifteen, which may land on the other side
              // of a half at the fourth decimal.
              QStringList p;
              for (int i = 1; i <= 15; ++i)
                  p << QString::number(Numero(r.value(i)), 'g', 12);
              p << (Texto(r.value(16)).isEmpty() ? QStringLiteral("1") : Texto(r.value(16)));
              t = p.join(u'|');
          },
          {codigo});
    return t;
}

// One run of the generator: family 0001, the base article, sizes 36 to
// `hasta` in steps of 2, the colours given; generated and saved. The codes
// and descriptions it listed.
std::vector<std::pair<QString, QString>> generaSerie(const QString &base, int hasta, const QStringList &colores)
{
    rezize::FRezize w;
    w.resize(1100, 760);
    w.show();
    QApplication::setActiveWindow(&w);
    test::teclea(&w, "Text1", QStringLiteral("1"));
    test::teclea(&w, "Text7", QString::number(base.toLongLong()));
    std::vector<std::pair<QString, QString>> out;
    if (!pulsaRezize(w, "AVANZAR"))
        return out;
    test::teclea(&w, "Text3", QStringLiteral("36"));
    test::teclea(&w, "Text4", QString::number(hasta));
    if (!pulsaRezize(w, "AVANZAR"))
        return out;
    for (int i = 0; i < colores.size(); ++i) {
        w.C()->setTextMatrix(i + 1, 0, colores[i]);
        emit w.C()->AfterEdit(i + 1, 0);
    }
    if (!pulsaRezize(w, "GENERAR"))
        return out;
    for (int f = 1; f < w.F()->Rows(); ++f)
        out.emplace_back(w.F()->TextMatrix(f, 0).trimmed(), w.F()->TextMatrix(f, 1).trimmed());
    if (!out.empty())
        pulsaRezize(w, "GRABAR");
    w.close();
    return out;
}

// The descriptions of family 0001's articles, as the generator compares them.
std::set<QString> deLaFamilia()
{
    std::set<QString> d;
    Filas(data::BaseArticulos, QStringLiteral("SELECT Descripcion FROM ArticulosTabla WHERE Familia = '0001'"),
          [&](dao::Recordset &r) { d.insert(Texto(r.value(0)).trimmed().toUpper()); });
    return d;
}

// Rezize's variants generator, a series of one base article run once and
// again from 36 to 40 in both colours: every variant stored sells at every
// price of its model as the model stood before the step (a purchase may have
// priced its tariffs anew over their margins), and each run lists only the
// variants the family lacks (as it stood before the step, then after the
// first), changing none it had.
Resultado generaVariantes(Contexto &c)
{
    const QString base = c.Uno(QStringLiteral("artículo base"), Maestros::Articulos());
    const int hasta = c.Moneda(QStringLiteral("hasta la 40 la primera vez"), 30) ? 40 : 38;
    const bool dosColores = c.Moneda(QStringLiteral("en dos colores la primera vez"), 30);
    QString nombre;
    const QString modelo = preciosDe(base, &nombre);
    const QStringList todos{QStringLiteral("01-AZUL"), QStringLiteral("02-ROJO")};
    abreRezize();
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("variantes"), t); };
    const auto esperadas = [&](int h, int colores) {
        std::set<QString> d;
        for (int talla = 36; talla <= h; talla += 2)
            for (int k = 0; k < colores; ++k)
                d.insert(QStringLiteral("%1 %2 %3").arg(nombre.trimmed(), QString::number(talla),
                                                        todos[k].mid(3)).toUpper());
        return d;
    };
    const std::set<QString> yaEstaban = deLaFamilia();
    const auto primera = generaSerie(base, hasta, dosColores ? todos : todos.mid(0, 1));
    c.Cuenta(QStringLiteral("genera las variantes de %1 de la 36 a la %2 en %3: %4 artículos")
                 .arg(base, QString::number(hasta), dosColores ? QStringLiteral("dos colores") : QStringLiteral("azul"),
                      QString::number(primera.size())));
    const auto segunda = generaSerie(base, 40, todos);
    c.Cuenta(QStringLiteral("y otra vez de la 36 a la 40 en dos colores: %1 artículos").arg(segunda.size()));
    data::CierraBDRezize();

    const auto lee = [&](const std::vector<std::pair<QString, QString>> &filas, const QString &vez,
                         std::set<QString> &vistas) {
        for (const auto &[codigo, listada] : filas) {
            QString guardada;
            const QString p = preciosDe(codigo, &guardada);
            if (p.isEmpty()) {
                falla(QStringLiteral("La variante %1 (%2) de la %3 vez no está guardada").arg(codigo, listada, vez));
                continue;
            }
            if (!vistas.insert(guardada.trimmed().toUpper()).second)
                falla(QStringLiteral("La variante %1 de la %2 vez repite «%3»").arg(codigo, vez, guardada));
            if (p != modelo) {
                const QStringList suyo = p.split(u'|'), debe = modelo.split(u'|');
                QStringList mal;
                for (int i = 0; i < debe.size() && i < suyo.size(); ++i)
                    if (suyo[i] != debe[i])
                        mal << QStringLiteral("%1 %2 y su modelo %3").arg(kPreciosDeVenta[i], suyo[i], debe[i]);
                falla(QStringLiteral("La variante %1 (%2) de la %3 vez, de %4: %5")
                          .arg(codigo, guardada, vez, base, mal.join(QStringLiteral("; "))));
            }
        }
    };
    // Each run lists what the family lacks of its series, and nothing twice.
    const auto faltan = [&](std::set<QString> serie, const std::set<QString> &hay) {
        for (const QString &d : hay)
            serie.erase(d);
        return serie;
    };
    std::set<QString> vistas;
    lee(primera, QStringLiteral("primera"), vistas);
    const std::set<QString> debePrimera = faltan(esperadas(hasta, dosColores ? 2 : 1), yaEstaban);
    if (vistas != debePrimera)
        falla(QStringLiteral("La primera vez genera %1 variantes y debe generar las %2 que faltan")
                  .arg(vistas.size()).arg(debePrimera.size()));
    std::set<QString> segundas;
    lee(segunda, QStringLiteral("segunda"), segundas);
    for (const auto *vez : {&primera, &segunda})
        NombraVariantes(NombreDeArticulo(base), 36, 40, {todos[0].mid(3), todos[1].mid(3)}, *vez);
    std::set<QString> hechas = yaEstaban;
    hechas.insert(vistas.begin(), vistas.end());
    const std::set<QString> debeSegunda = faltan(esperadas(40, 2), hechas);
    if (segundas != debeSegunda)
        falla(QStringLiteral("La segunda vez genera %1 variantes y debe generar las %2 que faltan")
                  .arg(segundas.size()).arg(debeSegunda.size()));
    return primera.empty() && segunda.empty() ? Resultado::Rechazado : Resultado::Hecho;
}

// What hangs on a sales document of a kind and number in a series, as its
// rows read, less the series they name it by: its trace's lines (each source
// in the series it lies in), the lines of later documents whose trace names
// it as their source, its commission rows and what settlements paid for
// them, and an invoice's receipts, their collections and its lines waiting
// for the accounting export. Each item's rows sorted.
using Anexos = std::map<QString, QStringList>;

QStringList filasSin(const dao::DatabaseRef &base, const QString &sql, const dao::Params &p, const QString &sinCampo)
{
    QStringList out;
    if (!Abierta(base))
        return out;
    Filas(base, sql,
          [&](dao::Recordset &r) {
              QStringList campos;
              for (int i = 0; i < r.fieldCount(); ++i)
                  if (r.fieldName(i).compare(sinCampo, Qt::CaseInsensitive) != 0)
                      campos << r.fieldName(i) + u'=' + Texto(r.value(i));
              out << campos.join(u'|');
          },
          p);
    out.sort();
    return out;
}

bool conTabla(const dao::DatabaseRef &base, const char *tabla)
{
    return Abierta(base) && base->tableMetaOrNull(QLatin1String(tabla));
}

// A trace line's source number: the window's ten digits.
double numeroDe(const QJsonValue &v)
{
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

// A trace's lines, each source named in the series it lies in (`suya`,
// the traced document's, when the line names none); a line of no source,
// in none.
std::vector<QJsonArray> lineasDeRastro(const QString &texto, const QString &suya)
{
    std::vector<QJsonArray> out;
    for (const QJsonValue &e : QJsonDocument::fromJson(texto.toUtf8()).array()) {
        QJsonArray a = e.toArray();
        if (a.size() < 7)
            continue;
        const bool origen = !a[4].toString().isEmpty() || numeroDe(a[5]) != 0;
        const QString serie = !origen ? QString() : a.size() > 7 ? a[7].toString() : suya;
        while (a.size() > 7)
            a.removeLast();
        a.append(serie.toUpper());
        out.push_back(a);
    }
    return out;
}

QString textoDe(const QJsonArray &a)
{
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// A note's production order: the workshop's file is one for every year, and
// an order of another year may name the number; its link names the note's
// year (one stored before it did, none, told by its customer).
Anexos anexosDe(const QString &tipo, const QString &serie, double numero, const QString &cliente)
{
    Anexos out;
    const QString s = serie.toUpper();
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    if (t && conTabla(*t->base, "RastroDocumento"))
        Filas(*t->base,
              QStringLiteral("SELECT RastroLineas, RastroMovido, RastroSinStock FROM RastroDocumento WHERE "
                             "RastroNumero = ? AND UPPER(RastroCanal) = ?"),
              [&](dao::Recordset &r) {
                  QStringList &l = out[QStringLiteral("su rastro")];
                  l << QStringLiteral("movido=%1 sin stock=%2").arg(Texto(r.value(1)), Texto(r.value(2)));
                  for (const QJsonArray &a : lineasDeRastro(Texto(r.value(0)), s))
                      l << textoDe(a);
              },
              {numero, s});
    static const std::map<QString, QStringList> destinos = {
        {"PRES", {"PEDI", "ALBA", "FACT"}}, {"PEDI", {"ALBA", "FACT"}}, {"ALBA", {"FACT"}}};
    const auto d = destinos.find(tipo);
    for (const QString &k : d == destinos.end() ? QStringList() : d->second) {
        const documents::TablasDocumento *o = documents::TablasDe(k);
        if (!o || !conTabla(*o->base, "RastroDocumento"))
            continue;
        Filas(*o->base, QStringLiteral("SELECT RastroNumero, UPPER(RastroCanal), RastroLineas FROM RastroDocumento"),
              [&](dao::Recordset &r) {
                  for (const QJsonArray &a : lineasDeRastro(Texto(r.value(2)), Texto(r.value(1))))
                      if (a[4].toString() == tipo && qint64(numeroDe(a[5])) == qint64(numero) &&
                          a[7].toString() == s)
                          out[QStringLiteral("los documentos hechos de sus líneas")]
                              << QStringLiteral("%1 %2/%3 línea %4")
                                     .arg(k, Texto(r.value(1)), Texto(r.value(0)), QString::number(a[0].toDouble()));
              });
    }
    out[QStringLiteral("sus comisiones")] =
        filasSin(data::BaseComisiones,
                 QStringLiteral("SELECT * FROM COMISIONESTAB WHERE COMISIONESDOCUMENTO = ? AND COMIDOCUMENTO = ? AND "
                                "UPPER(COMICANAL) = ?"),
                 {tipo, numero, s}, QStringLiteral("COMICANAL"));
    if (conTabla(data::BaseComisiones, "LIQUIDACIONESLINEAS"))
        out[QStringLiteral("lo que pagaron sus liquidaciones")] =
            filasSin(data::BaseComisiones,
                     QStringLiteral("SELECT * FROM LIQUIDACIONESLINEAS WHERE LIQLTIPO = ? AND LIQLDOCUMENTO = ? AND "
                                    "UPPER(LIQLCANAL) = ?"),
                     {tipo, numero, s}, QStringLiteral("LIQLCANAL"));
    if (tipo == QLatin1String("FACT")) {
        out[QStringLiteral("sus recibos")] =
            filasSin(data::BaseRecibosCartera,
                     QStringLiteral("SELECT * FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ? AND "
                                    "UPPER(ACUCARTERACANAL) = ? AND (ACUCARTERALADO IS NULL OR ACUCARTERALADO <> 'C')"),
                     {numero, s}, QStringLiteral("ACUCARTERACANAL"));
        out[QStringLiteral("los cobros de sus recibos")] =
            filasSin(data::BaseRecibosCartera,
                     QStringLiteral("SELECT * FROM RECIBOSLIQUIDADOS WHERE LIQUIFACTURA = ? AND UPPER(LIQUICANAL) = ? "
                                    "AND LIQUILADO = ?"),
                     {numero, s, data::LadoRecibos(false)}, QStringLiteral("LIQUICANAL"));
        out[QStringLiteral("sus líneas para la exportación contable")] =
            filasSin(data::BaseExportTxt,
                     QStringLiteral("SELECT * FROM EXPORTXTTABLAIVA WHERE EXPIVACODIGO = ? AND UPPER(EXPIVACANAL) = ?"),
                     {numero, s}, QStringLiteral("EXPIVACANAL"));
    }
    // Its lines' serial numbers, kept by the invoices' kind for every
    // document of the invoices' tables.
    out[QStringLiteral("los números de serie de sus líneas")] =
        filasSin(data::BaseCaducidades,
                 QStringLiteral("SELECT * FROM extendido WHERE docuex = ? AND UPPER(canalex) = ? AND extendocumento = ?"),
                 {numero, s, tipo}, QStringLiteral("canalex"));
    // The production orders made into a note, read as TORVEX leaves the
    // workshop's file, closed; the imports' record of an invoice.
    if (tipo == QLatin1String("ALBA"))
        DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
            out[QStringLiteral("la orden de producción de la que salió")] =
                filasSin(b,
                         QStringLiteral("SELECT NORDEN, DOCUVATIPO, DOCUVA, CANAL FROM PRODUCCION WHERE DOCUVA = ? AND "
                                        "UPPER(TRIM(COALESCE(CANAL, ''))) = ? AND TRIM(COALESCE(CODCLI, '')) = ? AND "
                                        "TRIM(COALESCE(DOCUVAEJER, '')) IN (?, '')"),
                         {numero, s, cliente.trimmed(), EjercicioAbierto()}, QStringLiteral("CANAL"));
        });
    if (tipo == QLatin1String("FACT"))
        DeFichero(data::BaseTraspasos, QStringLiteral("Traspasos.MDB"), [&](const dao::DatabaseRef &b) {
            out[QStringLiteral("el registro de su importación")] =
                filasSin(b,
                         QStringLiteral("SELECT * FROM FacturasTraspasadas WHERE TRASEjercicio = ? AND TRASNumero = ? "
                                        "AND UPPER(TRASCanal) = ?"),
                         {EjercicioAbierto(), numero, s}, QStringLiteral("TRASCanal"));
        });
    for (auto i = out.begin(); i != out.end();)
        i = i->second.isEmpty() ? out.erase(i) : std::next(i);
    return out;
}

// The production order a stored delivery note of the open year was made
// from, by the link the order keeps; empty when none names it.
QString ordenDeAlbaran(const QString &serie, double numero)
{
    QString orden;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT NORDEN FROM PRODUCCION WHERE TRIM(COALESCE(DOCUVATIPO, '')) = 'ALBA' AND DOCUVA = ? "
                             "AND UPPER(TRIM(COALESCE(CANAL, ''))) = ? AND TRIM(COALESCE(DOCUVAEJER, '')) IN (?, '')"),
              [&](dao::Recordset &r) { orden = Texto(r.value(0)); }, {numero, serie.toUpper(), EjercicioAbierto()});
    });
    return orden;
}

// What keeps an invoice in the books besides its entry, as anexosDe names it.
const char *const kEnLosLibros[] = {"sus recibos", "los cobros de sus recibos",
                                    "sus líneas para la exportación contable"};

// A document's header figures and lines, as read: what a move must keep.
QString cifrasDe(const DocumentoGuardado &d)
{
    QStringList t{d.tercero, d.fechaTexto, QString::number(d.total, 'f', 4), QString::number(d.iva, 'f', 4)};
    for (const LineaGuardada &l : d.lineas)
        t << QStringLiteral("%1 %2×%3=%4").arg(l.articulo, QString::number(l.cantidad), QString::number(l.precio),
                                             QString::number(l.importe, 'f', 4));
    return t.join(u'|');
}

// The series transfer window from the utilities menu: the kind, the
// series from and to chosen in their lists, the documents read, some
// ticked, "Empezar"; what it said it could not move, at the end.
QString trasladaEnLaVentana(Contexto &c, const QString &clase, const QString &de, const QString &a,
                                const std::function<bool(double)> &marca,
                                const std::function<std::vector<double>()> &ademas = {})
{
    QString rehusados;
    c.usuario.Responde(QStringLiteral("Estos documentos no se han trasladado"), ui::vbOK);
    test::CuandoAparezca<exchange::asiscambio>("asiscambio", [&](exchange::asiscambio *v) {
        const auto lista = [&](const char *nombre) { return v->findChild<QComboBox *>(QString::fromLatin1(nombre)); };
        lista("Combo1")->setCurrentText(clase);
        lista("Combo2")->setCurrentIndex(lista("Combo2")->findData(de));
        lista("Combo3")->setCurrentIndex(lista("Combo3")->findData(a));
        v->Comando(QStringLiteral("LEE"));
        auto *reja = v->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        // An order or a note is listed once for each document its lines went into.
        std::map<double, bool> elegidos;
        for (int f = 1; f < reja->Rows(); ++f) {
            const double n = reja->ValueMatrix(f, 2);
            const auto e = elegidos.try_emplace(n, false);
            if (e.second)
                e.first->second = marca(n);
            if (e.first->second)
                reja->setCellChecked(ui::CellRange(f, 3), ui::FlexGrid::Checked);
        }
        // Chosen once the others are.
        if (ademas)
            for (const double n : ademas())
                for (int f = 1; f < reja->Rows(); ++f)
                    if (reja->ValueMatrix(f, 2) == n)
                        reja->setCellChecked(ui::CellRange(f, 3), ui::FlexGrid::Checked);
        const int vistosAntes = int(c.usuario.Vistos().size());
        v->Comando(QStringLiteral("EMPEZAR"));
        for (int i = vistosAntes; i < c.usuario.Vistos().size(); ++i)
            if (c.usuario.Vistos()[i].contains(QStringLiteral("Estos documentos no se han trasladado")))
                rehusados = c.usuario.Vistos()[i];
        v->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Menu("M9016");
    c.escritorio.Recoge();
    return rehusados;
}

// A document of a kind moved from one series to another and left there:
// the check's own records follow it, so that what it knew of it (where
// its lines came from, the rates it gave them, the rows it worked out for
// it and that no step wrote since) it knows under its new series. The
// model the books are held to after the step is the one before it, so
// moved.
void trasladaElModelo(const QString &tipo, const QString &de, const QString &a, const std::vector<double> &numeros,
                      const Libro &movido)
{
    const QString ano = EjercicioAbierto();
    const auto suyo = [&](const QString &t, const QString &s, double n) {
        return t == tipo && s == de && std::find(numeros.begin(), numeros.end(), n) != numeros.end();
    };
    Registro &registro = RegistroDeOrigenes();
    Registro nuevo;
    for (auto &[k, filas] : registro) {
        for (std::optional<Procedencia> &p : filas)
            if (p && std::get<0>(k) == ano && suyo(p->tipo, p->serie, p->numero))
                p->serie = a;
        const auto &[anoDe, t, s, n] = k;
        nuevo[anoDe == ano && suyo(t, s, n) ? ClaveDeRegistro{anoDe, t, a, n} : k] = std::move(filas);
    }
    registro = std::move(nuevo);
    std::map<ClaveDeLinea, TasaDada> tasas;
    for (auto &[k, t] : TasasDadas()) {
        const auto &[anoDe, l] = k;
        const auto &[tipoFila, s, n, linea] = l;
        tasas[anoDe == ano && suyo(tipoFila, s, n) ? ClaveDeLinea{anoDe, {tipoFila, a, n, linea}} : k] = t;
    }
    TasasDadas() = std::move(tasas);
    std::set<ClaveDeRegistro> copiadas;
    for (const ClaveDeRegistro &k : FilasCopiadas()) {
        const auto &[anoDe, t, s, n] = k;
        copiadas.insert(anoDe == ano && suyo(t, s, n) ? ClaveDeRegistro{anoDe, t, a, n} : k);
    }
    FilasCopiadas() = std::move(copiadas);

    const Estado *antes = ModeloDeAntes();
    if (!antes)
        return;
    Estado e = *antes;
    const std::map<LineaConComision, QByteArray> ahora = LineasConComision();
    for (const double n : numeros) {
        const ClaveDocumento viejo{tipo, de, n}, aca{tipo, a, n};
        const DocumentoGuardado *d = movido.Busca(tipo, a, n);
        if (e.huellas.erase(viejo) && d)
            e.huellas[aca] = Huella(*d);
        if (const auto c = e.comisiones.find(ano); c != e.comisiones.end()) {
            if (c->second.escritos.erase(viejo) && d)
                c->second.escritos[aca] = HuellaEscrita(*d);
            std::map<LineaConComision, ComisionDebida> filas;
            for (auto &[l, x] : c->second.filas) {
                const auto &[t, s, m, linea] = l;
                filas[suyo(t, s, m) && m == n ? LineaConComision{t, a, m, linea} : l] = x;
            }
            c->second.filas = std::move(filas);
        }
        for (auto i = e.conComision.begin(); i != e.conComision.end();) {
            const auto &[t, s, m, linea] = i->first;
            if (!(suyo(t, s, m) && m == n)) {
                ++i;
                continue;
            }
            const LineaConComision alli{t, a, m, linea};
            if (const auto y = ahora.find(alli); y != ahora.end())
                e.conComision[alli] = y->second;
            i = e.conComision.erase(i);
        }
    }
    ReponeModelo(e);
}

// Utilidades → cambio de serie, there and back: some documents of a kind
// in series 00 moved to another series of the year's counters, and back.
// Moved, each is under the new series with its header and lines as they
// were and all that hangs on it, and nothing of it is left under 00; back,
// all of it is under 00 as before and nothing under the other. An invoice
// in the books (its entry, receipts, their collections or lines waiting for
// the export), or a number the other series holds, is named and keeps all it
// had; so does a till's ticket not yet invoiced, offered beside them. A
// production order's note that went may be processed again from the order
// before the way back, and the order deleted with it. The books' rules hold
// the rest after the step.
Resultado cambiaDeSerieYVuelve(Contexto &c)
{
    static const std::vector<std::pair<QString, QString>> clases = {
        {QStringLiteral("Presupuesto"), QStringLiteral("PRES")}, {QStringLiteral("Pedido"), QStringLiteral("PEDI")},
        {QStringLiteral("Albaran"), QStringLiteral("ALBA")}, {QStringLiteral("Factura"), QStringLiteral("FACT")}};
    const QString origen = QStringLiteral("00");
    QStringList otras;
    for (const exchange::SerieContador &x : exchange::SeriesContadores())
        if (x.codigo.trimmed().toUpper() != origen)
            otras << x.codigo.trimmed().toUpper();
    const Libro antes = LeeLibro();
    // A till's ticket is the till's: its closing invoices it by its number.
    const auto suyo = [&](const DocumentoGuardado &d, const QString &tipo) {
        return d.tipo == tipo && d.serie == origen && !d.Ticket();
    };
    // The kinds there are documents of to move.
    QStringList nombres;
    for (const auto &[nombre, tipo] : clases)
        if (std::any_of(antes.documentos.begin(), antes.documentos.end(),
                        [&](const DocumentoGuardado &d) { return suyo(d, tipo); }))
            nombres << nombre;
    if (nombres.isEmpty() || otras.isEmpty())
        return Resultado::Nada;
    const QString clase = c.Uno(QStringLiteral("clase"), nombres);
    const auto k = std::find_if(clases.begin(), clases.end(), [&](const auto &x) { return x.first == clase; });
    if (k == clases.end() || !nombres.contains(clase))
        return Resultado::Nada;
    const QString tipo = k->second;
    std::vector<const DocumentoGuardado *> hay;
    for (const DocumentoGuardado &d : antes.documentos)
        if (suyo(d, tipo))
            hay.push_back(&d);
    otras.sort();
    const QString destino = c.Uno(QStringLiteral("a la serie"), otras);
    struct Antes {
        const DocumentoGuardado *d = nullptr;
        Anexos aqui, alli;
        bool marcado = false;
    };
    std::map<double, Antes> suyos;
    for (const DocumentoGuardado *d : hay)
        suyos[d->numero] = {d, anexosDe(tipo, origen, d->numero, d->tercero), anexosDe(tipo, destino, d->numero, d->tercero)};
    QStringList marcados;
    // A till's ticket its session has not invoiced whole yet, offered too.
    const DocumentoGuardado *ticket = nullptr;
    const auto ofreceTicket = [&]() -> std::vector<double> {
        std::vector<double> sinFacturar;
        for (const DocumentoGuardado &d : antes.documentos)
            if (d.tipo == tipo && d.serie == origen && d.Ticket() &&
                std::any_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) { return l.docuVa == 0; }))
                sinFacturar.push_back(d.numero);
        if (sinFacturar.empty() || !c.MonedaNueva(QStringLiteral("ofrece un ticket sin facturar"), 50))
            return {};
        ticket = antes.Busca(tipo, origen, c.Uno(QStringLiteral("ticket"), sinFacturar));
        c.Cuenta(QStringLiteral("y %1, de la caja %2").arg(ticket->Nombre(), ticket->caja));
        return {ticket->numero};
    };
    const QString rehusados = trasladaEnLaVentana(
        c, clase, origen, destino,
        [&](double n) {
            const auto i = suyos.find(n);
            if (i == suyos.end() || !c.Moneda(QStringLiteral("traslada ") + i->second.d->Nombre(), 50))
                return false;
            i->second.marcado = true;
            marcados << i->second.d->Nombre();
            return true;
        },
        ofreceTicket);
    c.Cuenta(QStringLiteral("cambia a la serie %1 %2")
                 .arg(destino, marcados.isEmpty() ? QStringLiteral("nada") : marcados.join(QStringLiteral(", "))));

    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("traslado-serie"), t); };
    // The ticket stays in its till's series as it was, named with its till:
    // the till's closing invoices it there.
    if (ticket) {
        const Libro ahora = LeeLibro();
        const QString nombre = Mayuscula(ticket->Nombre());
        const DocumentoGuardado *aqui = ahora.Busca(tipo, origen, ticket->numero);
        if (!aqui || cifrasDe(*aqui) != cifrasDe(*ticket) || ahora.Busca(tipo, destino, ticket->numero))
            falla(QStringLiteral("%1, de la caja %2 y sin facturar, no debía moverse y no está como estaba en la serie %3")
                      .arg(nombre, ticket->caja, origen));
        if (!rehusados.contains(QStringLiteral("%1 %2: es un ticket de la caja %3")
                                    .arg(clase)
                                    .arg(qint64(ticket->numero))
                                    .arg(ticket->caja)))
            falla(QStringLiteral("%1, que no se ha trasladado, no se nombra al final como ticket de la caja %2")
                      .arg(nombre, ticket->caja));
    }
    if (marcados.isEmpty())
        return ticket ? Resultado::Rechazado : Resultado::Nada;

    const auto compara = [&](const QString &que, const Anexos &debe, const Anexos &esta) {
        std::set<QString> items;
        for (const auto &[k, v] : debe)
            items.insert(k);
        for (const auto &[k, v] : esta)
            items.insert(k);
        for (const QString &k : items) {
            const auto x = debe.find(k), y = esta.find(k);
            const QStringList a = x == debe.end() ? QStringList() : x->second;
            const QStringList b = y == esta.end() ? QStringList() : y->second;
            if (a != b)
                falla(QStringLiteral("%1: %2 debe ser «%3» y es «%4»")
                          .arg(que, k, a.join(QStringLiteral("; ")), b.join(QStringLiteral("; "))));
        }
    };
    const Libro movido = LeeLibro();
    std::vector<double> movidos;
    for (const auto &[n, x] : suyos) {
        const QString nombre = Mayuscula(x.d->Nombre());
        const DocumentoGuardado *alli = movido.Busca(tipo, destino, n), *aqui = movido.Busca(tipo, origen, n);
        const bool ocupado = antes.Busca(tipo, destino, n) != nullptr;
        // In the books: its entry, its receipts or their collections, or its
        // lines waiting for the export. An invoice of 0,00 posts no entry of
        // its own, yet its VAT-book line waits for the export all the same.
        const bool contabilizado =
            (!x.d->asiento.trimmed().isEmpty() && x.d->asiento.trimmed() != QLatin1String("0")) ||
            std::any_of(std::begin(kEnLosLibros), std::end(kEnLosLibros),
                        [&](const char *k) { return x.aqui.count(QString::fromUtf8(k)) > 0; });
        const bool nombrado = rehusados.contains(QStringLiteral("%1 %2:").arg(clase).arg(qint64(n)));
        if (!x.marcado || ocupado || contabilizado) {
            if (aqui == nullptr || cifrasDe(*aqui) != cifrasDe(*x.d))
                falla(QStringLiteral("%1%2 no debía moverse y no está como estaba en la serie %3")
                          .arg(nombre,
                               ocupado         ? QStringLiteral(", cuyo número tiene la serie ") + destino + u','
                               : contabilizado ? QStringLiteral(", contabilizado,")
                                               : QString(),
                               origen));
            if (x.marcado && !nombrado)
                falla(QStringLiteral("%1, que no se ha trasladado, no se nombra al final").arg(nombre));
            compara(nombre + QStringLiteral(" en la serie ") + origen, x.aqui, anexosDe(tipo, origen, n, x.d->tercero));
            compara(nombre + QStringLiteral(" en la serie ") + destino, x.alli, anexosDe(tipo, destino, n, x.d->tercero));
            continue;
        }
        if (!alli || aqui) {
            falla(QStringLiteral("%1 no se ha trasladado a la serie %2%3")
                      .arg(nombre, destino, nombrado ? QStringLiteral(" (lo dice)") : QString()));
            continue;
        }
        movidos.push_back(n);
        // Its number is used in the series it went to: that counter passed it.
        AnotaNumeroUsado(tipo, destino, n);
        if (x.aqui.count(QStringLiteral("sus comisiones")))
            c.Camino(QStringLiteral("traslado de un documento con comisiones"));
        if (x.aqui.count(QStringLiteral("los documentos hechos de sus líneas")) ||
            std::any_of(x.d->lineas.begin(), x.d->lineas.end(), [](const LineaGuardada &l) { return l.docuViene != 0; }))
            c.Camino(QStringLiteral("traslado de un documento enlazado"));
        if (cifrasDe(*alli) != cifrasDe(*x.d))
            falla(QStringLiteral("%1, en la serie %2, era «%3» y es «%4»")
                      .arg(nombre, destino, cifrasDe(*x.d), cifrasDe(*alli)));
        compara(nombre + QStringLiteral(" llevado a la serie ") + destino, x.aqui, anexosDe(tipo, destino, n, x.d->tercero));
        compara(nombre + QStringLiteral(" llevado a la serie ") + destino + QStringLiteral(", en la serie ") + origen,
                {}, anexosDe(tipo, origen, n, x.d->tercero));
    }
    if (movidos.empty())
        return Resultado::Rechazado;
    // Now and then they stay in the other series, for the steps after: a
    // quotation, an order or a delivery note (an invoice moves only out of
    // the books, which no run leaves one).
    if (tipo != QLatin1String("FACT") && c.MonedaNueva(QStringLiteral("se quedan en la otra serie"), 30)) {
        c.Cuenta(QStringLiteral("y se quedan en la serie %1").arg(destino));
        c.Camino(QStringLiteral("traslado que se queda en la otra serie"));
        trasladaElModelo(tipo, origen, destino, movidos, movido);
        return Resultado::Hecho;
    }

    // A production order's note that went: the order, processed again, finds
    // it in the series it went to and saves it again there, making none
    // other; deleted, it takes the note with it.
    std::set<double> rehechos;
    for (auto n = movidos.begin(); tipo == QLatin1String("ALBA") && n != movidos.end();) {
        const QString orden = ordenDeAlbaran(destino, *n);
        const QString nombre = Mayuscula(suyos.at(*n).d->Nombre());
        if (orden.isEmpty() ||
            !c.MonedaNueva(QStringLiteral("procesa otra vez la orden %1").arg(suyos.at(*n).d->Del()), 50)) {
            ++n;
            continue;
        }
        const bool borra = c.MonedaNueva(QStringLiteral("y la borra"), 50);
        // Made afresh from the order: as the order made it, whatever the
        // office changed in it since.
        const auto hecha = [&](const DocumentoGuardado &d) -> const DocumentoGuardado & {
            const auto k = NotasDeOrdenes().find(orden);
            return k == NotasDeOrdenes().end() ? d : k->second;
        };
        const Libro previo = LeeLibro();
        const qsizetype vistosAntes = c.usuario.Vistos().size();
        const Resultado r = OrdenOtraVez(c, orden, borra);
        const Libro luego = LeeLibro();
        const auto albaranes = [&](const Libro &l) {
            return std::count_if(l.documentos.begin(), l.documentos.end(),
                                 [&](const DocumentoGuardado &d) { return d.tipo == tipo; });
        };
        const DocumentoGuardado *alli = luego.Busca(tipo, destino, *n);
        // An invoiced note is not made again: the order is refused, naming
        // the invoice, and nothing moves.
        const bool facturado = std::any_of(suyos.at(*n).d->lineas.begin(), suyos.at(*n).d->lineas.end(),
                                           [](const LineaGuardada &l) { return l.docuVa != 0; });
        if (facturado) {
            const QStringList vistos = c.usuario.Vistos().mid(vistosAntes);
            if (r == Resultado::Hecho)
                falla(QStringLiteral("La orden %1 de %2, facturado, en la serie %3, se procesa otra vez")
                          .arg(orden, nombre, destino));
            else if (!std::any_of(vistos.begin(), vistos.end(),
                                  [](const QString &v) { return v.contains(QStringLiteral("ya ha sido procesado")); }))
                falla(QStringLiteral("La orden %1 de %2, facturado, en la serie %3, se rechaza sin decir que ya está procesado")
                          .arg(orden, nombre, destino));
            else if (!alli || cifrasDe(*alli) != cifrasDe(*previo.Busca(tipo, destino, *n)))
                falla(QStringLiteral("%1, facturado, en la serie %2, cambia al rechazarse su orden %3")
                          .arg(nombre, destino, orden));
            ++n;
            continue;
        }
        if (r != Resultado::Hecho)
            falla(QStringLiteral("La orden %1 de %2, en la serie %3, no se procesa otra vez%4")
                      .arg(orden, nombre, destino, borra ? QStringLiteral(" ni se borra") : QString()));
        else if (albaranes(luego) != albaranes(previo) - (borra ? 1 : 0))
            falla(QStringLiteral("La orden %1 de %2, en la serie %3, procesada otra vez%4 deja %5 albaranes y debe dejar %6")
                      .arg(orden, nombre, destino, borra ? QStringLiteral(" y borrada") : QString())
                      .arg(albaranes(luego))
                      .arg(albaranes(previo) - (borra ? 1 : 0)));
        else if (borra ? alli != nullptr : (!alli || cifrasDe(*alli) != cifrasDe(hecha(*previo.Busca(tipo, destino, *n)))))
            falla(QStringLiteral("%1, en la serie %2, %3").arg(nombre, destino,
                                                             borra ? QStringLiteral("sigue tras borrarse su orden %1").arg(orden)
                                                                   : QStringLiteral("no es el que era tras procesar otra vez su orden %1").arg(orden)));
        if (r == Resultado::Hecho && borra) {
            n = movidos.erase(n);
            continue;
        }
        if (r == Resultado::Hecho)
            rehechos.insert(*n);
        ++n;
    }
    if (movidos.empty())
        return Resultado::Hecho;

    // Back as each stands there now (an order processed again made its note
    // afresh, and what hangs on it, its stock's trace among it, with it).
    const Libro alla = LeeLibro();
    std::map<double, Anexos> rehechosAlla;
    for (const double n : rehechos)
        rehechosAlla[n] = anexosDe(tipo, destino, n, suyos.at(n).d->tercero);
    trasladaEnLaVentana(c, clase, destino, origen,
                        [&](double n) { return std::find(movidos.begin(), movidos.end(), n) != movidos.end(); });
    c.Cuenta(QStringLiteral("y de vuelta a la serie %1").arg(origen));
    // A note made afresh from its order: its lines read anew took none of
    // the rates the office typed into the old one (the check keeps a note's
    // rates under its own series all the way), and it wrote its commission
    // rows anew, which its figures, the same as before, cannot tell.
    for (const double n : rehechos) {
        OlvidaTasasDelDocumento(EjercicioAbierto(), tipo, origen, n);
        DocumentoGrabado(c, tipo, origen, n);
    }
    const Libro vuelto = LeeLibro();
    for (const double n : movidos) {
        const Antes &x = suyos.at(n);
        const QString nombre = Mayuscula(x.d->Nombre());
        const DocumentoGuardado *aqui = vuelto.Busca(tipo, origen, n);
        const DocumentoGuardado *estaba = alla.Busca(tipo, destino, n);
        if (!aqui || cifrasDe(*aqui) != cifrasDe(estaba ? *estaba : *x.d))
            falla(QStringLiteral("%1 no vuelve como estaba de la serie %2").arg(nombre, destino));
        const auto rehecho = rehechosAlla.find(n);
        compara(nombre + QStringLiteral(", de vuelta"), rehecho == rehechosAlla.end() ? x.aqui : rehecho->second,
                anexosDe(tipo, origen, n, x.d->tercero));
        compara(nombre + QStringLiteral(", de vuelta, en la serie ") + destino, x.alli, anexosDe(tipo, destino, n, x.d->tercero));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeHerramientas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("abona recibos"), 2, abonaRecibos});
    ops.push_back({QStringLiteral("convierte a pesetas y vuelve a euros"), 1, conviertePesetasYVuelta});
    // Drawn in the conversion's place, half of the times.
    Operacion cortada{QStringLiteral("conversión a pesetas cortada"), 1, conversionCortada};
    cortada.enLugarDe = QStringLiteral("convierte a pesetas y vuelve a euros");
    ops.push_back(cortada);
    Operacion soloPesetas{QStringLiteral("convierte a pesetas"), 0, conviertePesetas};
    soloPesetas.deOtroProceso = true;
    ops.push_back(soloPesetas);
    ops.push_back({QStringLiteral("intercambia pedidos con otra oficina"), 2, intercambiaPedidos});
    ops.push_back({QStringLiteral("genera variantes con Rezize"), 1, generaVariantes});
    ops.push_back({QStringLiteral("cambia de serie y vuelve"), 1, cambiaDeSerieYVuelve});
}

} // namespace torvex::secuencia
