// The portfolio window as the office works it: a receipt collected or paid
// (removed from the portfolio or kept as paid), sent to another portfolio,
// remitted to the bank (also while the other workstation remits the same
// receipts), credited by the bank on its own, returned unpaid,
// and a remittance undone.

#include "secuencia/EnLaCartera.h"
#include "secuencia/Operaciones.h"

#include "secuencia/Cartera.h"
#include "secuencia/GastosDevueltos.h"

#include "data/companias/RecibosCartera.h"
#include "finance/cartera/cartera.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Escritorio.h"
#include "secuencia/OtroPuesto.h"
#include "support/MenuEmergente.h"
#include "support/TecleoEnRejilla.h"
#include "secuencia/Lectura.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QTest>

namespace torvex::secuencia {

bool GrupoDeCartera(finance::cartera *w, const QString &caption)
{
    const QList<ui::SideBarGroup *> &g = w->SSListBar1()->GroupList();
    for (int i = 0; i < g.size(); ++i)
        if (g[i]->Caption().trimmed().compare(caption, Qt::CaseInsensitive) == 0) {
            w->EligeGrupo(i + 1);
            return true;
        }
    return false;
}

std::vector<int> FilasDeCartera(finance::cartera *w, finance::cartera::Fila tipo)
{
    std::vector<int> out;
    for (int f = 2; f < w->APEGAR()->Rows(); ++f)
        if (w->TipoDeFila(f) == tipo)
            out.push_back(f);
    return out;
}

void RemesaAlCobro(finance::cartera *w)
{
    ui::FlexGrid &o = *w->opcionesrec();
    o.setFocus();
    o.Select(3, 1);
    if (o.EditCell()) {
        o.setEditText(QStringLiteral("Recibos al Cobro"));
        o.commitEdit();
    }
}

namespace {

using finance::cartera;
using Fila = cartera::Fila;


QString celda(cartera *w, int f, int c) { return w->APEGAR()->TextMatrix(f, c).trimmed(); }

// A receipt row by what names it: its number, its invoice's and its year.
QString claveDeFila(cartera *w, int f)
{
    return celda(w, f, 0) + u'/' + celda(w, f, 2) + u'/' + w->EjercicioDeFila(f);
}

// One of the rows, chosen by the receipt it shows; -1 when there is none.
int eligeFila(Contexto &c, cartera *w, const std::vector<int> &hay, const QString &que,
              QString (*clave)(cartera *, int) = claveDeFila)
{
    if (hay.empty())
        return -1;
    QStringList claves;
    for (int f : hay)
        claves << clave(w, f);
    const int i = int(claves.indexOf(c.Uno(que, claves)));
    return i < 0 ? -1 : hay[size_t(i)];
}

// The receipt of a row as the list shows it: number, invoice, customer, pending.
QString reciboDeFila(cartera *w, int f)
{
    return QStringLiteral("recibo %1 de la factura %2 (%3, %4)")
        .arg(celda(w, f, 0), celda(w, f, 2), celda(w, f, 6), celda(w, f, 10));
}

void menu(cartera *w, int fila, const QString &entrada, bool enSubmenu = false)
{
    ui::FlexGrid &a = *w->APEGAR();
    a.Select(fila, 0);
    test::RespondeMenu(entrada, [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); }, enSubmenu);
}

// Every receipt row as it is stored: what a step changed.
QByteArray recibos()
{
    QByteArray imagen;
    data::BaseRecibosCartera->AppendRows(imagen, QStringLiteral("SELECT * FROM ACUCARTERATABLA ORDER BY rowid"));
    data::BaseRecibosCartera->AppendRows(imagen, QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid"));
    return imagen;
}

// A receipt's stored paid and pending amounts, in cents; nothing when the
// row's receipt is not there.
std::optional<std::pair<qint64, qint64>> pagadoYPendiente(cartera *w, int f)
{
    std::optional<std::pair<qint64, qint64>> r;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAIMPPAGADO, ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE "
                         "ACUCARTERAEJERCICIO = ? AND ACUCARTERACODIGO = ? AND ACUCARTERAFACTURA = ? AND "
                         "ACUCARTERANUMRECIBO = ? AND UPPER(ACUCARTERACANAL) = ?"),
          [&](dao::Recordset &x) { r = std::pair{Centimos(Numero(x.value(0))), Centimos(Numero(x.value(1)))}; },
          {w->EjercicioDeFila(f), w->CodigoCartera(), w->APEGAR()->ValueMatrix(f, 2), celda(w, f, 0),
           w->SerieDeFila(f).toUpper()});
    return r;
}

// What was paid typed into the receipt's «Pagado» cell: what it had paid
// and a part of what it owes, up to all of it. The receipt then has paid
// that and owes the rest, its collection (or payment) posted as «Pagado»
// posts one, which the books' rules hold to the party's account
// ("recibo-tecleado" the receipt itself).
Resultado tecleaPagado(Contexto &c, cartera *w, int f, const QString &g)
{
    const std::optional<std::pair<qint64, qint64>> antes = pagadoYPendiente(w, f);
    if (!antes || antes->second <= 0) {
        c.Cuenta(QStringLiteral("%1: el %2 no debe nada que teclear").arg(g, reciboDeFila(w, f)));
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const qint64 parte = c.EntreAparte(QStringLiteral("pagado en céntimos"), 1, int(std::min<qint64>(antes->second, 1 << 30)));
    const qint64 tecleado = antes->first + parte;
    const QString texto = QStringLiteral("%1,%2").arg(tecleado / 100).arg(tecleado % 100, 2, 10, QLatin1Char('0'));
    c.Cuenta(QStringLiteral("%1: en «Pagado» del %2, que tenía %3 pagados, teclea %4")
                 .arg(g, reciboDeFila(w, f), Euros(antes->first), texto));
    // Collected on a day of the year open, it goes through.
    if (QString::number(c.dia.year()) == sesion().EjercicioActivo.trimmed())
        c.DebeHacerse(QStringLiteral("%1 de lo que debe el %2").arg(Euros(parte), reciboDeFila(w, f)));
    const QByteArray previo = recibos();
    test::TecleaEnRejilla(*w->APEGAR(), f, 9, texto);
    QCoreApplication::processEvents();
    const std::optional<std::pair<qint64, qint64>> ahora = pagadoYPendiente(w, f);
    Escritorio::Cierra(w);
    if (recibos() == previo)
        return Resultado::Rechazado;
    const std::pair<qint64, qint64> debe{tecleado, antes->second - parte};
    if (!ahora || *ahora != debe)
        c.Falla(QStringLiteral("recibo-tecleado"),
                QStringLiteral("Tecleado %1 en «Pagado» del recibo, que tenía %2 pagados y %3 pendientes: queda con %4 "
                               "pagados y %5 pendientes, y debe quedar con %6 y %7")
                    .arg(texto, Euros(antes->first), Euros(antes->second),
                         ahora ? Euros(ahora->first) : QStringLiteral("nada"),
                         ahora ? Euros(ahora->second) : QStringLiteral("nada"), Euros(debe.first), Euros(debe.second)));
    return Resultado::Hecho;
}

Resultado liquida(Contexto &c, bool proveedores)
{
    cartera *w = c.escritorio.Cartera(proveedores);
    if (!w)
        return Resultado::Nada;
    const QStringList grupos = proveedores ? QStringList{QStringLiteral("Proveedores")}
                                           : QStringList{QStringLiteral("Clientes"), QStringLiteral("Caja"),
                                                         QStringLiteral("Impagados")};
    const QString g = c.Uno(QStringLiteral("cartera"), grupos);
    const int f = GrupoDeCartera(w, g) ? eligeFila(c, w, FilasDeCartera(w, Fila::Recibo), QStringLiteral("recibo")) : -1;
    if (f < 0) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const bool quita = c.Moneda(QStringLiteral("lo quita de la cartera"));
    // Now and then the office types what was paid into the row's «Pagado»
    // cell instead: part of what is owed, or all of it.
    if (g != QLatin1String("Impagados") && c.MonedaAparte(QStringLiteral("teclea lo pagado"), 30))
        return tecleaPagado(c, w, f, g);
    c.Cuenta(QStringLiteral("%1 → %2: el %3, %4 de la cartera")
                 .arg(g, proveedores ? QStringLiteral("pagado") : QStringLiteral("cobrado"), reciboDeFila(w, f),
                      quita ? QStringLiteral("quitándolo") : QStringLiteral("dejándolo pagado")));
    c.usuario.Responde(QStringLiteral("¿Lo quita de la cartera?"), quita ? ui::vbYes : ui::vbNo);
    // What is owed, collected on a day of the year open, is collected: into
    // the cash entity as the company's creation left it too.
    if (g != QLatin1String("Impagados") && Centimos(ui::LeeNumero(celda(w, f, 10)).value_or(0)) != 0 &&
        QString::number(c.dia.year()) == sesion().EjercicioActivo.trimmed())
        c.DebeHacerse(QStringLiteral("lo que debe el %1, en el banco %2").arg(reciboDeFila(w, f), w->opcionesrec()->TextMatrix(2, 1).trimmed()));
    const QByteArray antes = recibos();
    menu(w, f, QStringLiteral("Pagado"));
    Escritorio::Cierra(w);
    return recibos() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

Resultado envia(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const QString g = c.Uno(QStringLiteral("cartera"),
                            QStringList{QStringLiteral("Clientes"), QStringLiteral("Caja"), QStringLiteral("Impagados")});
    const int f = GrupoDeCartera(w, g) ? eligeFila(c, w, FilasDeCartera(w, Fila::Recibo), QStringLiteral("recibo")) : -1;
    if (f < 0) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const QString destino = g == QLatin1String("Clientes") ? QStringLiteral("Caja") : QStringLiteral("Clientes");
    const QString cual = reciboDeFila(w, f);
    c.Cuenta(QStringLiteral("%1: el %2, enviado a %3").arg(g, cual, destino));
    // An unpaid copy the check typed the bank's charges into stays where
    // they are told from its invoice's own, saying so.
    qint64 gastos = 0;
    if (g == QLatin1String("Impagados")) {
        c.Camino(QStringLiteral("un impagado enviado a otra cartera"));
        const auto k = CargosDelBancoTecleados().find(
            {w->EjercicioDeFila(f), data::LadoRecibos(false), w->SerieDeFila(f).toUpper(), w->APEGAR()->ValueMatrix(f, 2),
             celda(w, f, 0)});
        if (k != CargosDelBancoTecleados().end())
            gastos = k->second;
    }
    const QByteArray antes = recibos();
    const qsizetype vistos = c.usuario.Vistos().size();
    menu(w, f, destino, true);
    Escritorio::Cierra(w);
    const bool cambio = recibos() != antes;
    if (gastos > 0) {
        const QStringList dicho = c.usuario.Vistos().mid(vistos);
        if (cambio || !dicho.join(u' ').contains(QStringLiteral("gastos del banco")))
            c.Falla(QStringLiteral("impagado-con-gastos"),
                    QStringLiteral("Enviado a %1 el %2, con %3 de gastos del banco tecleados: %4; se dijo «%5»")
                        .arg(destino, cual, Euros(gastos),
                             cambio ? QStringLiteral("se movió") : QStringLiteral("no se dijo por qué no se mueve"),
                             dicho.join(QStringLiteral("» / «"))));
        return Resultado::Rechazado;
    }
    return cambio ? Resultado::Hecho : Resultado::Rechazado;
}

Resultado remesa(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    if (!GrupoDeCartera(w, QStringLiteral("Clientes"))) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const std::vector<int> hay = FilasDeCartera(w, Fila::Recibo);
    if (hay.empty()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    QStringList marcados, claves;
    std::map<QString, qint64> listados; // what each receipt ticked owed as listed
    Elecciones suyas{{QStringLiteral("operación"), QStringLiteral("remesa")}};
    ui::FlexGrid &a = *w->APEGAR();
    for (int f : hay) {
        const QString clave = claveDeFila(w, f);
        const bool marca = hay.size() == 1 || c.Moneda(QStringLiteral("remesa el recibo ") + clave, 60);
        suyas.push_back({QStringLiteral("remesa el recibo ") + clave, marca ? QStringLiteral("sí") : QStringLiteral("no")});
        if (marca) {
            marcados << reciboDeFila(w, f);
            claves << celda(w, f, 0) + u'/' + QString::number(qint64(a.ValueMatrix(f, 2))) + u'/' + w->EjercicioDeFila(f);
            listados[claves.back()] = CentimosLeidos(celda(w, f, 10));
            a.Select(f, 11);
            QTest::keyClick(&a, Qt::Key_Space);
        }
    }
    if (marcados.isEmpty()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    c.Cuenta(QStringLiteral("remesa al banco de %1").arg(marcados.join(QStringLiteral(", "))));
    // The list stays as read while the other workstation remits the same
    // receipts: those are taken when this one asks for them. Run as the
    // other workstation, there is no third to ask.
    const bool elOtro = !OtroPuesto::EsEste() && c.MonedaNueva(QStringLiteral("el otro puesto las remesa antes"), 35) &&
                        Tambien(c, QStringLiteral("en el otro puesto"), suyas) == Resultado::Hecho;
    // Now and then to collect instead of at discount: «Forma» of the
    // options, chosen from its list.
    const bool alCobro = c.MonedaNueva(QStringLiteral("remesa al cobro"), 30);
    if (alCobro) {
        RemesaAlCobro(w);
        c.Cuenta(QStringLiteral("al cobro"));
    }
    const QString banco = w->opcionesrec()->TextMatrix(2, 1).trimmed().left(4);
    c.usuario.SiempreResponde(QString(), ui::vbOK);
    const QByteArray antes = recibos();
    const RemesaDeRecibo enRemesa = RemesasDeLosRecibos();
    const std::map<QString, qint64> saldos = Saldos();
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("REMESA") + w->GrupoActual()->Key().trimmed()));
    const QString numero = w->NumeroRemesaEnCurso;
    Escritorio::Cierra(w);
    const RemesaDeRecibo despues = RemesasDeLosRecibos();
    for (const Fallo &x : RemesaTomaLoSuyo(enRemesa, despues, claves))
        c.Falla(x.comprobacion, x.detalle);
    if (recibos() == antes)
        return elOtro ? Resultado::Hecho : Resultado::Rechazado;
    c.Cuenta(QStringLiteral("remesa %1").arg(numero));
    for (const Fallo &x : RemesaDeSuForma(banco, numero, alCobro, saldos, enRemesa, despues, listados))
        c.Falla(x.comprobacion, x.detalle);
    return Resultado::Hecho;
}

// In the remittances' group: a remittance row, and its receipts shown.
int remesaAlAzar(Contexto &c, cartera *w)
{
    if (!GrupoDeCartera(w, QStringLiteral("Remesas")))
        return -1;
    std::vector<int> hay;
    for (Fila t : {Fila::Remesa, Fila::RemesaEnviada, Fila::RemesaAbonada})
        for (int f : FilasDeCartera(w, t))
            hay.push_back(f);
    if (hay.empty())
        return -1;
    const int f = eligeFila(c, w, hay, QStringLiteral("remesa"), [](cartera *v, int r) { return celda(v, r, 0); });
    if (f >= 2)
        w->APEGAR()->setIsCollapsed(f, ui::FlexGrid::OutlineExpanded);
    return f;
}

// The rows of a remittance's receipts of those kinds, below its row `r`.
std::vector<int> recibosDeRemesa(cartera *w, int r, std::initializer_list<Fila> tipos)
{
    std::vector<int> suyos;
    for (int f = r + 1; r >= 2 && f < w->APEGAR()->Rows(); ++f) {
        const Fila t = w->TipoDeFila(f);
        if (t == Fila::Remesa || t == Fila::RemesaEnviada || t == Fila::RemesaAbonada)
            break;
        if (std::find(tipos.begin(), tipos.end(), t) != tipos.end())
            suyos.push_back(f);
    }
    return suyos;
}

// A receipt of a remittance, by its number and its invoice's.
int eligeReciboDeRemesa(Contexto &c, cartera *w, const std::vector<int> &suyos)
{
    return eligeFila(c, w, suyos, QStringLiteral("recibo"), [](cartera *v, int r) {
        return celda(v, r, 0) + u'/' + celda(v, r, 3);
    });
}

Resultado impagado(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const int r = remesaAlAzar(c, w);
    // One the bank credited on its own may come back unpaid too.
    const std::vector<int> suyos = recibosDeRemesa(w, r, {Fila::ReciboRemesa, Fila::ReciboAbonado});
    if (suyos.empty()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int f = eligeReciboDeRemesa(c, w, suyos);
    c.Cuenta(QStringLiteral("remesa %1: el recibo %2 de la factura %3, impagado")
                 .arg(celda(w, r, 0), celda(w, f, 0), celda(w, f, 3)));
    const QByteArray antes = recibos();
    menu(w, f, QStringLiteral("Recibo Impagado"));
    Escritorio::Cierra(w);
    return recibos() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

// "Recibo Abonado": the bank credits one receipt of a remittance before the
// rest; the date and the bank it is paid into given in the window's panel
// (the date as proposed, today), "Grabar".
Resultado reciboAbonado(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const int r = remesaAlAzar(c, w);
    const std::vector<int> suyos = recibosDeRemesa(w, r, {Fila::ReciboRemesa});
    if (suyos.empty()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int f = eligeReciboDeRemesa(c, w, suyos);
    const QString remesa = celda(w, r, 0), recibo = celda(w, f, 0), factura = celda(w, f, 3);
    const QByteArray antes = recibos();
    menu(w, f, QStringLiteral("Recibo Abonado"));
    QComboBox *bancos = w->Combo1();
    if (!w->SSPanel6()->isVisible() || bancos->count() == 0) {
        c.Cuenta(QStringLiteral("remesa %1: el recibo %2 de la factura %3, sin banco donde abonarlo")
                     .arg(remesa, recibo, factura));
        Escritorio::Cierra(w);
        return recibos() != antes ? Resultado::Hecho : Resultado::Rechazado;
    }
    QStringList ofrecidos;
    for (int i = 0; i < bancos->count(); ++i)
        ofrecidos << bancos->itemText(i);
    const QString banco = c.Uno(QStringLiteral("banco"), ofrecidos);
    bancos->setCurrentIndex(std::max(0, int(ofrecidos.indexOf(banco))));
    c.Cuenta(QStringLiteral("remesa %1: el recibo %2 de la factura %3, abonado por el banco en %4 el %5")
                 .arg(remesa, recibo, factura, bancos->currentText(),
                      w->dtfecha()->date().toString(QStringLiteral("dd/MM/yyyy"))));
    w->Boton(QStringLiteral("Command6"))->click();
    Escritorio::Cierra(w);
    return recibos() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

Resultado deshazRemesa(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const int r = remesaAlAzar(c, w);
    if (r < 2) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    c.Cuenta(QStringLiteral("deshace la remesa %1").arg(celda(w, r, 0)));
    const QByteArray antes = recibos();
    menu(w, r, QStringLiteral("Deshacer Remesas"));
    Escritorio::Cierra(w);
    return recibos() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void AnadeCartera(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("cobra un recibo"), 6, [](Contexto &c) { return liquida(c, false); }});
    ops.push_back({QStringLiteral("paga un recibo"), 3, [](Contexto &c) { return liquida(c, true); }});
    ops.push_back({QStringLiteral("envía un recibo a otra cartera"), 2, envia});
    ops.push_back({QStringLiteral("remesa"), 3, remesa});
    ops.push_back({QStringLiteral("recibo impagado"), 3, impagado});
    ops.push_back({QStringLiteral("recibo abonado"), 2, reciboAbonado});
    ops.push_back({QStringLiteral("deshace una remesa"), 1, deshazRemesa});
}

} // namespace torvex::secuencia
