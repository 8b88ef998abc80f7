// The tools that rewrite stored documents outside their windows, each as
// the office drives it: the receipts' credit wizard, the currency
// conversion and the series transfer, each there and back. After each, what hangs on the documents it
// touched is read back against what the check itself knew before the tool
// ran, beside the books' rules.

#include "secuencia/Operaciones.h"

#include "data/companias/Comisiones.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/RecibosCartera.h"
#include "documents/stock/TablasDocumento.h"
#include "exchange/contable/exportdamb.h"
#include "exchange/series/TrasladoSeries.h"
#include "exchange/series/asiscambio.h"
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
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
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

Anexos anexosDe(const QString &tipo, const QString &serie, double numero)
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
    for (auto i = out.begin(); i != out.end();)
        i = i->second.isEmpty() ? out.erase(i) : std::next(i);
    return out;
}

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
                                const std::function<bool(double)> &marca)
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

// Utilidades → cambio de serie, there and back: some documents of a kind
// in series 00 moved to another series of the year's counters, and back.
// Moved, each is under the new series with its header and lines as they
// were and all that hangs on it, and nothing of it is left under 00; back,
// all of it is under 00 as before and nothing under the other. A posted
// invoice, or a number the other series holds, is named and keeps all it
// had. The books' rules hold the rest after the step.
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
        suyos[d->numero] = {d, anexosDe(tipo, origen, d->numero), anexosDe(tipo, destino, d->numero)};
    QStringList marcados;
    const QString rehusados = trasladaEnLaVentana(c, clase, origen, destino, [&](double n) {
        const auto i = suyos.find(n);
        if (i == suyos.end() || !c.Moneda(QStringLiteral("traslada ") + i->second.d->Nombre(), 50))
            return false;
        i->second.marcado = true;
        marcados << i->second.d->Nombre();
        return true;
    });
    c.Cuenta(QStringLiteral("cambia a la serie %1 %2")
                 .arg(destino, marcados.isEmpty() ? QStringLiteral("nada") : marcados.join(QStringLiteral(", "))));
    if (marcados.isEmpty())
        return Resultado::Nada;

    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("traslado-serie"), t); };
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
        const bool contabilizado = !x.d->asiento.trimmed().isEmpty() && x.d->asiento.trimmed() != QLatin1String("0");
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
            compara(nombre + QStringLiteral(" en la serie ") + origen, x.aqui, anexosDe(tipo, origen, n));
            compara(nombre + QStringLiteral(" en la serie ") + destino, x.alli, anexosDe(tipo, destino, n));
            continue;
        }
        if (!alli || aqui) {
            falla(QStringLiteral("%1 no se ha trasladado a la serie %2%3")
                      .arg(nombre, destino, nombrado ? QStringLiteral(" (lo dice)") : QString()));
            continue;
        }
        movidos.push_back(n);
        if (cifrasDe(*alli) != cifrasDe(*x.d))
            falla(QStringLiteral("%1, en la serie %2, era «%3» y es «%4»")
                      .arg(nombre, destino, cifrasDe(*x.d), cifrasDe(*alli)));
        compara(nombre + QStringLiteral(" llevado a la serie ") + destino, x.aqui, anexosDe(tipo, destino, n));
        compara(nombre + QStringLiteral(" llevado a la serie ") + destino + QStringLiteral(", en la serie ") + origen,
                {}, anexosDe(tipo, origen, n));
    }
    if (movidos.empty())
        return Resultado::Rechazado;

    trasladaEnLaVentana(c, clase, destino, origen,
                        [&](double n) { return std::find(movidos.begin(), movidos.end(), n) != movidos.end(); });
    c.Cuenta(QStringLiteral("y de vuelta a la serie %1").arg(origen));
    const Libro vuelto = LeeLibro();
    for (const double n : movidos) {
        const Antes &x = suyos.at(n);
        const QString nombre = Mayuscula(x.d->Nombre());
        const DocumentoGuardado *aqui = vuelto.Busca(tipo, origen, n);
        if (!aqui || cifrasDe(*aqui) != cifrasDe(*x.d))
            falla(QStringLiteral("%1 no vuelve como estaba de la serie %2").arg(nombre, destino));
        compara(nombre + QStringLiteral(", de vuelta"), x.aqui, anexosDe(tipo, origen, n));
        compara(nombre + QStringLiteral(", de vuelta, en la serie ") + destino, x.alli, anexosDe(tipo, destino, n));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeHerramientas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("abona recibos"), 2, abonaRecibos});
    ops.push_back({QStringLiteral("convierte a pesetas y vuelve a euros"), 1, conviertePesetasYVuelta});
    ops.push_back({QStringLiteral("cambia de serie y vuelve"), 1, cambiaDeSerieYVuelve});
}

} // namespace torvex::secuencia
