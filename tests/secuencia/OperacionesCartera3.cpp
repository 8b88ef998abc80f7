// A returned receipt's due date typed over in the portfolio's «Impagados»,
// as the office agrees a new day with the customer; now and then a date no
// calendar has, which the grid refuses. A receipt of the
// other portfolios falls due as its invoice's payment method says, which the
// books' rules hold, until one of its receipts comes back unpaid.
// And the customers' receipts due between two days found with the window's
// search, all of them ticked with «Selec. Todos», and now and then remitted.

#include "secuencia/EnLaCartera.h"
#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "finance/cartera/cartera.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Cartera.h"
#include "secuencia/Escritorio.h"
#include "secuencia/GastosDevueltos.h"
#include "secuencia/Lectura.h"
#include "support/TecleoEnRejilla.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <optional>

namespace torvex::secuencia {

std::set<ClaveDeCopia> &VencimientosTecleados()
{
    static std::set<ClaveDeCopia> v;
    return v;
}

namespace {

using finance::cartera;
using Fila = cartera::Fila;

QString celda(cartera *w, int f, int c) { return w->APEGAR()->TextMatrix(f, c).trimmed(); }

// Every stored field of a receipt by name, as text.
using Campos = std::map<QString, QString>;

// Every receipt and remittance as stored, by its key.
std::map<QString, Campos> guardados()
{
    std::map<QString, Campos> out;
    const auto lee = [&](const QString &sql, const QStringList &clave) {
        Filas(data::BaseRecibosCartera, sql, [&](dao::Recordset &r) {
            Campos c;
            for (int i = 0; i < r.fieldCount(); ++i)
                c[r.fieldName(i).toUpper()] = Texto(r.value(i));
            QStringList k;
            for (const QString &n : clave)
                k << c[n];
            out[k.join(u'|')] = c;
        });
    };
    lee(QStringLiteral("SELECT * FROM ACUCARTERATABLA"),
        {QStringLiteral("ACUCARTERAEJERCICIO"), QStringLiteral("ACUCARTERACODIGO"), QStringLiteral("ACUCARTERAFACTURA"),
         QStringLiteral("ACUCARTERANUMRECIBO")});
    lee(QStringLiteral("SELECT * FROM REMESAS"), {QStringLiteral("REMESABANCO"), QStringLiteral("REMESANUMERO")});
    return out;
}

// A row's receipt key as guardados() names it.
QString claveGuardada(cartera *w, int f)
{
    QString numero;
    std::optional<QString> factura;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAFACTURA FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND "
                         "ACUCARTERACODIGO = ? AND ACUCARTERAFACTURA = ? AND ACUCARTERANUMRECIBO = ?"),
          [&](dao::Recordset &r) { factura = Texto(r.value(0)); },
          {w->EjercicioDeFila(f), w->CodigoCartera(), w->APEGAR()->ValueMatrix(f, 2), celda(w, f, 0)});
    if (!factura)
        return {};
    return QStringList{w->EjercicioDeFila(f), w->CodigoCartera(), *factura, celda(w, f, 0)}.join(u'|');
}

QString fecha(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A stored date as guardados() keeps it: the portfolio stores dates as
// dates, read back as ISO text.
QDate fechaGuardada(const QString &t)
{
    const QDate d = Fecha(t);
    return d.isValid() ? d : QDate::fromString(t.left(10), Qt::ISODate);
}

// "Vencimiento" of a receipt typed over (its cell takes the digits through
// its mask). The receipt then falls due on the day typed and keeps every
// other field as it was, but the bank it was given, which every write-back
// of its row empties; a day no calendar has is refused, nothing written.
// Nothing else in the portfolio moves ("recibo-vencimiento-tecleado").
Resultado vencimientoTecleado(Contexto &c)
{
    const QString g = QStringLiteral("Impagados");
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const std::map<QString, Campos> antes = guardados();
    std::vector<int> hay;
    QStringList claves;
    if (GrupoDeCartera(w, g))
        for (int f : FilasDeCartera(w, Fila::Recibo)) {
            const QString k = claveGuardada(w, f);
            const auto r = antes.find(k);
            if (r != antes.end()) {
                hay.push_back(f);
                claves << celda(w, f, 0) + u'/' + celda(w, f, 2) + u'/' + w->EjercicioDeFila(f);
            }
        }
    if (hay.empty()) {
        c.Cuenta(QStringLiteral("%1: ningún recibo").arg(g));
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int i = int(claves.indexOf(c.Uno(QStringLiteral("recibo"), claves)));
    if (i < 0) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int f = hay[size_t(i)];
    const QString clave = claveGuardada(w, f);
    const Campos &suyo = antes.at(clave);
    const QDate vencia = fechaGuardada(suyo.at(QStringLiteral("ACUCARTERAVENCIMIENTO")));
    const bool imposible = c.Moneda(QStringLiteral("teclea un día que no existe"), 20);
    QString tecleado;
    QDate vence = vencia;
    if (imposible) {
        // The 31st of a month of 30 days, or of February.
        const QString mes = c.Uno(QStringLiteral("mes"), {QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("11")});
        tecleado = QStringLiteral("31") + mes + QString::number(vencia.year());
        c.Cuenta(QStringLiteral("%1: en «Vencimiento» del recibo %2, que vence el %3, teclea %4")
                     .arg(g, claves[i], fecha(vencia), tecleado));
    } else {
        const int dias = c.Entre(QStringLiteral("días"), 1, 120) * (c.Moneda(QStringLiteral("antes"), 30) ? -1 : 1);
        vence = vencia.addDays(dias);
        tecleado = vence.toString(QStringLiteral("ddMMyyyy"));
        c.Cuenta(QStringLiteral("%1: el recibo %2, que vence el %3, pasa a vencer el %4")
                     .arg(g, claves[i], fecha(vencia), fecha(vence)));
        c.DebeHacerse(QStringLiteral("el vencimiento tecleado de un recibo devuelto que nadie más ha tocado"));
    }
    test::TecleaEnRejilla(*w->APEGAR(), f, 4, tecleado);
    QCoreApplication::processEvents();
    Escritorio::Cierra(w);
    const std::map<QString, Campos> ahora = guardados();
    // A day no calendar has the grid's editor refuses: nothing is written.
    if (ahora == antes)
        return Resultado::Rechazado;

    const auto r = ahora.find(clave);
    if (r == ahora.end()) {
        c.Falla(QStringLiteral("recibo-vencimiento-tecleado"),
                QStringLiteral("El recibo %1 ya no está en la cartera tras teclear su vencimiento").arg(claves[i]));
        return Resultado::Hecho;
    }
    const QDate guardado = fechaGuardada(r->second.at(QStringLiteral("ACUCARTERAVENCIMIENTO")));
    VencimientosTecleados().insert({suyo.at(QStringLiteral("ACUCARTERAEJERCICIO")).trimmed(),
                                    suyo.at(QStringLiteral("ACUCARTERALADO")).trimmed(),
                                    suyo.at(QStringLiteral("ACUCARTERACANAL")).trimmed().toUpper(),
                                    suyo.at(QStringLiteral("ACUCARTERAFACTURA")).toDouble(),
                                    suyo.at(QStringLiteral("ACUCARTERANUMRECIBO")).trimmed()});
    if (guardado != vence)
        c.Falla(QStringLiteral("recibo-vencimiento-tecleado"),
                QStringLiteral("Tecleado %1 en «Vencimiento» del recibo %2, que vencía el %3: vence el %4 y debe vencer el %5")
                    .arg(tecleado, claves[i], fecha(vencia), fecha(guardado), fecha(vence)));
    QStringList cambios = CambiosDelRecibo(suyo, r->second,
                                       {QStringLiteral("ACUCARTERAVENCIMIENTO"), QStringLiteral("ACUCARTERABANCO")});
    if (!r->second.at(QStringLiteral("ACUCARTERABANCO")).trimmed().isEmpty())
        cambios << QStringLiteral("ACUCARTERABANCO sigue en «%1»").arg(r->second.at(QStringLiteral("ACUCARTERABANCO")));
    if (!cambios.isEmpty())
        c.Falla(QStringLiteral("recibo-vencimiento-tecleado"),
                QStringLiteral("Tecleado el vencimiento del recibo %1, cambian además %2")
                    .arg(claves[i], cambios.join(QStringLiteral(", "))));
    QStringList otros;
    for (const auto &[k, campos] : antes)
        if (k != clave && (!ahora.count(k) || ahora.at(k) != campos))
            otros << k;
    for (const auto &[k, campos] : ahora)
        if (!antes.count(k))
            otros << k;
    if (!otros.isEmpty())
        c.Falla(QStringLiteral("recibo-vencimiento-tecleado"),
                QStringLiteral("Tecleado el vencimiento del recibo %1, cambian también %2")
                    .arg(claves[i], otros.join(QStringLiteral(", "))));
    return Resultado::Hecho;
}


// A customers' receipt outside any remittance, as stored.
struct EnCartera {
    QString lado, serie;
    qint64 factura = 0;
    QString numero;
    QDate vence;
    qint64 pendiente = 0;
};

// "number/invoice/year", as the remittance rules name a ticked receipt.
using PorClave = std::map<QString, EnCartera>;

PorClave enCartera(const QString &codigo)
{
    PorClave out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAEJERCICIO, ACUCARTERANUMRECIBO, ACUCARTERAFACTURA, ACUCARTERAVENCIMIENTO, "
                         "ACUCARTERAIMPPENDIENTE, UPPER(ACUCARTERACANAL), ACUCARTERALADO, ACUCARTERAESRECIBO FROM "
                         "ACUCARTERATABLA WHERE ACUCARTERACODIGO = ? AND ACUCARTERARNUMREMESAS IS NULL"),
          [&](dao::Recordset &r) {
              if (Texto(r.value(7)) != QLatin1String("1"))
                  return;
              EnCartera x;
              x.numero = Texto(r.value(1));
              x.factura = qint64(Numero(r.value(2)));
              x.vence = fechaGuardada(Texto(r.value(3)));
              if (!x.vence.isValid())
                  x.vence = Fecha(r.value(3));
              x.pendiente = Centimos(Numero(r.value(4)));
              x.serie = Texto(r.value(5));
              x.lado = Texto(r.value(6));
              out[x.numero + u'/' + QString::number(x.factura) + u'/' + Texto(r.value(0))] = x;
          },
          {codigo});
    return out;
}

QString claveDeRemesa(cartera *w, int f)
{
    return celda(w, f, 0) + u'/' + QString::number(qint64(w->APEGAR()->ValueMatrix(f, 2))) + u'/' + w->EjercicioDeFila(f);
}

// «Clientes» searched for the receipts due between two days (the box
// «Vencimientos» ticked, the two dates given, «Buscar Ahora»): the list keeps
// those due on either day or between, by their stored due dates
// ("cartera-busqueda"). «Selec. Todos» ticks them all and the total shows
// what those with something to collect still owe ("cartera-total-marcado").
// Remitted then, the remittance takes each of those, but one whose invoice
// comes to nothing ("remesa-de-lo-buscado"), as the remittance's own rules hold.
Resultado remesaDeLoQueVence(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    if (!GrupoDeCartera(w, QStringLiteral("Clientes"))) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const PorClave todos = enCartera(w->CodigoCartera());
    if (todos.empty()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const QDate desde = c.dia.addDays(-c.Entre(QStringLiteral("días antes de hoy"), 0, 40));
    const QDate hasta = desde.addDays(c.Entre(QStringLiteral("días que abarca"), 0, 90));
    // What the window totals (all that owe something) and what the bank
    // takes of it: none of an invoice that comes to nothing or less.
    QStringList debidos;
    qint64 total = 0, remesable = 0;
    std::map<QString, Libro> libros;
    for (const auto &[k, x] : todos)
        if (x.vence.isValid() && x.vence >= desde && x.vence <= hasta) {
            debidos << k;
            if (x.pendiente > 0) {
                total += x.pendiente;
                if (!FacturaSinCobro(libros, k.section(u'/', 2), x.serie, x.factura))
                    remesable += x.pendiente;
            }
        }
    c.Cuenta(QStringLiteral("Clientes: busca los recibos que vencen del %1 al %2").arg(fecha(desde), fecha(hasta)));
    if (!w->Check(1)->isChecked())
        w->Check(1)->click();
    w->DTPicker(1)->setDate(desde);
    w->DTPicker(2)->setDate(hasta);
    w->Boton(QStringLiteral("Command2"))->click();
    QCoreApplication::processEvents();
    QStringList listados;
    std::map<QString, qint64> pendientes; // as the list shows them
    for (int f : FilasDeCartera(w, Fila::Recibo)) {
        listados << claveDeRemesa(w, f);
        pendientes[listados.back()] = CentimosLeidos(celda(w, f, 10));
    }
    debidos.sort();
    listados.sort();
    if (listados != debidos)
        c.Falla(QStringLiteral("cartera-busqueda"),
                QStringLiteral("Buscados los recibos que vencen del %1 al %2, la lista deja %3 y deben quedar %4")
                    .arg(fecha(desde), fecha(hasta), listados.join(QStringLiteral(", ")),
                         debidos.join(QStringLiteral(", "))));
    if (listados.isEmpty()) {
        c.Cuenta(QStringLiteral("ninguno"));
        Escritorio::Cierra(w);
        return Resultado::Hecho;
    }
    const QString grupo = w->GrupoActual()->Key().trimmed();
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("TODOS") + grupo));
    QCoreApplication::processEvents();
    const QString mostrado = w->Label10()->text().trimmed();
    const qint64 leido = mostrado.isEmpty() ? 0 : CentimosLeidos(mostrado);
    c.Cuenta(QStringLiteral("«Selec. Todos» de %1: marcados por %2").arg(listados.join(QStringLiteral(", ")), Euros(leido)));
    if (leido != total)
        c.Falla(QStringLiteral("cartera-total-marcado"),
                QStringLiteral("Marcados con «Selec. Todos» %1, el total dice «%2» y lo que deben los que tienen algo "
                               "que cobrar suma %3")
                    .arg(listados.join(QStringLiteral(", ")), mostrado, Euros(total)));
    for (int f : FilasDeCartera(w, Fila::Recibo))
        if (w->APEGAR()->CellChecked(f, 11) != ui::FlexGrid::Checked)
            c.Falla(QStringLiteral("cartera-total-marcado"),
                    QStringLiteral("«Selec. Todos» deja sin marcar el recibo %1").arg(claveDeRemesa(w, f)));
    if (total <= 0 || !c.Moneda(QStringLiteral("los remesa"), 50)) {
        Escritorio::Cierra(w);
        return Resultado::Hecho;
    }
    const QString banco = w->opcionesrec()->TextMatrix(2, 1).trimmed().left(4);
    c.usuario.SiempreResponde(QString(), ui::vbOK);
    if (remesable > 0 && QString::number(c.dia.year()) == sesion().EjercicioActivo.trimmed())
        c.DebeHacerse(QStringLiteral("la remesa de %1 que deben los recibos buscados").arg(Euros(remesable)));
    const RemesaDeRecibo enRemesa = RemesasDeLosRecibos();
    const std::map<QString, qint64> saldos = Saldos();
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("REMESA") + grupo));
    const QString numero = w->NumeroRemesaEnCurso;
    Escritorio::Cierra(w);
    const RemesaDeRecibo despues = RemesasDeLosRecibos();
    for (const Fallo &x : RemesaTomaLoSuyo(enRemesa, despues, listados))
        c.Falla(x.comprobacion, x.detalle);
    if (despues == enRemesa)
        return Resultado::Rechazado;
    c.Cuenta(QStringLiteral("remesa %1").arg(numero));
    for (const Fallo &x : RemesaDeSuForma(banco, numero, false, saldos, enRemesa, despues, pendientes))
        c.Falla(x.comprobacion, x.detalle);
    // Each one found with something to collect is in it, but a credit
    // invoice's (its document comes to nothing, which RemesaTomaLoSuyo holds).
    for (const QString &k : listados) {
        const EnCartera &x = todos.at(k);
        if (x.pendiente <= 0)
            continue;
        const QString ejercicio = k.section(u'/', 2);
        const auto d = despues.find({ejercicio, x.lado, x.serie, x.factura, x.numero});
        if ((d != despues.end() && !d->second.isEmpty()) || FacturaSinCobro(libros, ejercicio, x.serie, x.factura))
            continue;
        c.Falla(QStringLiteral("remesa-de-lo-buscado"),
                QStringLiteral("La remesa %1 de los recibos que vencen del %2 al %3 deja fuera el %4, que debe %5")
                    .arg(numero, fecha(desde), fecha(hasta), k, Euros(x.pendiente)));
    }
    return Resultado::Hecho;
}
} // namespace

void AnadeCartera3(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("teclea el vencimiento de un recibo impagado"), 1, vencimientoTecleado});
    ops.push_back({QStringLiteral("remesa de lo que vence entre dos días"), 1, remesaDeLoQueVence});
}

} // namespace torvex::secuencia
