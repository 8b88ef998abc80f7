// What the portfolio refuses of remittances. One the bank has already
// credited, wholly or in one of its receipts, or one with a receipt that came
// back unpaid, undone from the remittances' group: refused, saying why, its
// receipts, the remittance and the journal left as they were (released, those
// receipts would be owed again while the bank's credit of them stands). And a
// remittance to a bank whose card lacks the risk account of its kind: refused,
// saying so, nothing stored or posted; and the file of a remittance to a bank
// whose card lacks the account it credits: refused, saying so, no file written
// nor the remittance marked. A card changed for a step gets its own back after.

#include "secuencia/EnLaCartera.h"
#include "secuencia/Operaciones.h"

#include "secuencia/Cartera.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "finance/cartera/cartera.h"
#include "masters/bancos/Bancos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"
#include "support/VentanasDePrueba.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <map>

namespace torvex::secuencia {

namespace {

using finance::cartera;
using Fila = cartera::Fila;

// Shared by the three checks of deshaceAbonada (what is said, what is stored, what the ledger
// holds), so whichever of them fails is told under one rule.
const QString Regla = QStringLiteral("remesa-abonada-no-se-deshace");

// Cells are read trimmed throughout: numbers and bank codes are compared and made into keys, and
// padding in the grid would make equal ones differ.
QString celda(cartera *w, int f, int c) { return w->APEGAR()->TextMatrix(f, c).trimmed(); }

// A remittance's own row in any of its three states. deshaceAbonada also uses it to find where a
// remittance ends, so a state left out here would hand its receipts to the remittance above.
bool esRemesa(Fila t) { return t == Fila::Remesa || t == Fila::RemesaEnviada || t == Fila::RemesaAbonada; }

QByteArray imagen(const QString &sql)
{
    // A whole query's rows in one byte array, so that two readings compare with a single ==. The
    // queries passed in order by rowid: without a fixed order, equal tables could give different
    // images.
    QByteArray i;
    data::BaseRecibosCartera->AppendRows(i, sql);
    return i;
}

// Each account that moved between two readings of the ledger, told.
QString movidas(const std::map<QString, qint64> &antes, const std::map<QString, qint64> &ahora)
{
    // Starting from the later reading and subtracting the earlier one, an account found in only
    // one of them counts as zero in the other, since operator[] creates it at 0. With 430 at 500
    // and 572 at 100 before, and 430 at 200 and 700 at 50 after, it leaves 430 at -300, 572 at
    // -100 and 700 at 50.
    std::map<QString, qint64> d = ahora;
    for (const auto &[cuenta, s] : antes)
        d[cuenta] -= s;
    QStringList t;
    // Accounts whose difference is zero are left out of the text; the others follow the map's
    // order, by account.
    for (const auto &[cuenta, s] : d)
        if (s != 0)
            t << QStringLiteral("%1 %2").arg(cuenta, Euros(s));
    return t.join(QStringLiteral(", "));
}

// Why the check expects the undo refused, from what the list shows of the
// remittance: the words the refusal must say, and the receipts it names.
struct Motivo {
    // The first is a fragment that the program's message must contain; the second is only wording
    // for this check's own account and failures.
    QString palabra, que;
    // Every one of these must be named in the message. Empty for a remittance credited as a whole,
    // where no receipt is singled out.
    QStringList recibos;
};

struct Candidata {
    // Row in the list as it was read: good only while that window stays open and its list is not
    // filled again.
    int fila = -1;
    QString numero, banco;
    Motivo motivo;
};

// Picks a remittance that must not be undone, asks for the undo from the context menu, and then
// checks three things apart: the message, the two tables and the balances. A failure in one does
// not stop the others, so a run tells everything that went wrong.
Resultado deshaceAbonada(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    // Keyed by bank and number together, because the number alone may repeat from one bank to
    // another. The map also hands the keys to the draw sorted, whatever order the list shows.
    std::map<QString, Candidata> hay;
    if (GrupoDeCartera(w, QStringLiteral("Remesas"))) {
        ui::FlexGrid &a = *w->APEGAR();
        for (int r = 2; r < a.Rows(); ++r) {
            const Fila t = w->TipoDeFila(r);
            if (!esRemesa(t))
                continue;
            QStringList abonados, impagados;
            // The receipts of a remittance are the rows under it up to the next remittance or the
            // end of the grid. With remittances at rows 4 and 8, the one at 4 owns rows 5 to 7.
            // Rows of other kinds in between are passed over.
            for (int f = r + 1; f < a.Rows() && !esRemesa(w->TipoDeFila(f)); ++f) {
                if (w->TipoDeFila(f) == Fila::ReciboAbonado)
                    abonados << celda(w, f, 0);
                else if (w->TipoDeFila(f) == Fila::ReciboImpagado)
                    impagados << celda(w, f, 0);
            }
            Motivo m;
            // The order of the cases decides which words are demanded. Credited as a whole comes
            // first, then credited receipts, then unpaid ones: a remittance with receipt 3
            // credited and 5 unpaid must be refused for 3, and 5 need not be named. One with none
            // of the three is no candidate.
            if (t == Fila::RemesaAbonada)
                m = {QStringLiteral("ya está abonada"), QStringLiteral("abonada por el banco"), {}};
            else if (!abonados.isEmpty())
                m = {QStringLiteral("recibos abonados"),
                     QStringLiteral("con los recibos abonados %1").arg(abonados.join(u',')), abonados};
            else if (!impagados.isEmpty())
                m = {QStringLiteral("recibos impagados"),
                     QStringLiteral("con los recibos impagados %1").arg(impagados.join(u',')), impagados};
            else
                continue;
            // In a remittance's row, column 0 is its number and column 3 its bank.
            const Candidata k{r, celda(w, r, 0), celda(w, r, 3), m};
            hay[k.banco + u'/' + k.numero] = k;
        }
    }
    QStringList claves;
    for (const auto &[k, x] : hay)
        claves << k;
    if (claves.isEmpty()) {
        // The window was opened by this step, so it is closed on this early way out too.
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    // The key comes from the same map, so at() finds it; the candidate is copied, and its row
    // still holds because the list has not been touched since.
    const Candidata r = hay.at(c.Uno(QStringLiteral("remesa abonada"), claves));
    const QString quien = QStringLiteral("La remesa %1 del banco %2").arg(r.numero, r.banco);
    c.Cuenta(QStringLiteral("deshace la remesa %1 del banco %2, %3").arg(r.numero, r.banco, r.motivo.que));

    const QString todos = QStringLiteral("SELECT * FROM ACUCARTERATABLA ORDER BY rowid");
    const QString remesas = QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid");
    // Tables, balances and the count of messages are all taken before the click. Anything read
    // after it would already include the change being looked for.
    const QByteArray recibosAntes = imagen(todos), remesasAntes = imagen(remesas);
    const std::map<QString, qint64> saldosAntes = Saldos();
    const qsizetype vistos = c.usuario.Vistos().size();

    ui::FlexGrid &a = *w->APEGAR();
    // The row has to be selected first: the click below is a signal with a fixed point, 5,5, which
    // says nothing of the row, so the selection is what tells the remittance.
    a.Select(r.fila, 0);
    // The click goes in as a function so that the answer to the menu is arranged around it,
    // instead of after a popup that is already waiting.
    test::RespondeMenu(QStringLiteral("Deshacer Remesas"), [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });

    // Said why: the remittance and each receipt that holds it named.
    QStringList dichos = c.usuario.Vistos().mid(vistos);
    // One single message must hold all the parts; parts scattered over several messages do not
    // count as a reason given.
    const auto dicho = std::find_if(dichos.begin(), dichos.end(), [&](const QString &t) {
        // The space after the number is part of the match: looking for «remesa 1 » does not accept
        // a message about «remesa 12 ».
        if (!t.contains(QStringLiteral("no se puede deshacer")) || !t.contains(r.motivo.palabra) ||
            !t.contains(QStringLiteral("remesa %1 ").arg(r.numero)))
            return false;
        for (const QString &n : r.motivo.recibos)
            if (!t.contains(n))
                return false;
        return true;
    });
    if (dicho == dichos.end())
        c.Falla(Regla, quien + QStringLiteral(", %1: al deshacerla no se dice por qué no se puede; se dice %2")
                                   .arg(r.motivo.que,
                                        dichos.isEmpty() ? QStringLiteral("nada") : dichos.join(QStringLiteral("; "))));

    // Both tables are read again with the very same queries as before, whole, so a change in a
    // receipt of another remittance is caught as well.
    const bool recibosIguales = imagen(todos) == recibosAntes, remesaIgual = imagen(remesas) == remesasAntes;
    if (!recibosIguales || !remesaIgual)
        c.Falla(Regla, quien + QStringLiteral(", %1, no debe deshacerse, pero cambian %2")
                                   .arg(r.motivo.que,
                                        !recibosIguales && !remesaIgual ? QStringLiteral("sus recibos y la remesa")
                                        : !recibosIguales               ? QStringLiteral("sus recibos")
                                                                        : QStringLiteral("las remesas")));
    if (const std::map<QString, qint64> saldos = Saldos(); saldos != saldosAntes)
        c.Falla(Regla, quien + QStringLiteral(", %1, no debe deshacerse, pero se mueven las cuentas %2")
                                   .arg(r.motivo.que, movidas(saldosAntes, saldos)));
    Escritorio::Cierra(w);
    // The step set out to see the undo refused, and saw it: done.
    return Resultado::Hecho;
}

// The bank's risk account of a remittance's kind: its card's field and box.
struct CuentaDeRiesgo {
    // The column in ENTIDAD, the control's name on the card and the name used in messages. Column
    // and box must belong to each other: tecleaCuenta types into one and reads the other back.
    const char *campo, *caja, *nombre;
};
const CuentaDeRiesgo kDescuento{"ENTCTARIESGODTO", "Text15", "Riesgo Descuento"};
const CuentaDeRiesgo kCobro{"ENTCTARIESGO", "Text14", "Riesgo Cobro"};

QString campoDelBanco(const QString &banco, const char *campo)
{
    // Stays empty when the bank has no card as well as when the field is blank; the callers see no
    // difference between the two.
    QString out;
    // A column name cannot be bound as a parameter, so it is put into the text, and it must come
    // from the constants of this code. The bank's code is a value and goes bound to the «?».
    Filas(data::BaseEntidadesBancarias,
          QStringLiteral("SELECT %1 FROM ENTIDAD WHERE TRIM(ENTCODIGO) = ?").arg(QLatin1String(campo)),
          [&](dao::Recordset &r) { out = Texto(r.value(0)).trimmed(); }, {banco});
    return out;
}

QString cuentaDelBanco(const QString &banco, const CuentaDeRiesgo &k) { return campoDelBanco(banco, k.campo); }

// A box of the bank's card, on its tab, and what is typed into it.
struct Tecleo {
    // Index of the tab, counted from 0, as setCurrentIndex takes it.
    int pestana;
    const char *caja;
    // Empty means that the box is to be cleared, not left alone.
    QString texto;
};

// The boxes typed into the bank's card and saved with Alt+G.
void tecleaFicha(Contexto &c, const QString &banco, const std::vector<Tecleo> &tecleos)
{
    c.escritorio.Recoge();
    // The filling is set up before the menu opens the card further down: it runs when the window
    // appears.
    test::CuandoAparezca<masters::Bancos>("Bancos", [&](masters::Bancos *w) {
        // The bank's code goes first, so that the boxes typed after it are those of that bank's
        // card.
        EscribeCaja(*w, "Text1", banco);
        for (const Tecleo &t : tecleos) {
            // The tab must be in front before its box is used: a widget on a hidden page does not
            // take the focus, nor the keys that depend on it.
            w->SSTab1()->setCurrentIndex(t.pestana);
            auto *caja = qobject_cast<QLineEdit *>(w->Control(QString::fromLatin1(t.caja)));
            if (t.texto.isEmpty() && caja) {
                // Selected and deleted: typing nothing over it would leave it.
                caja->setFocus();
                caja->selectAll();
                QTest::keyClick(caja, Qt::Key_Delete);
                // Tab leaves the box, so whatever the card does when a box is left happens before
                // the save.
                QTest::keyClick(caja, Qt::Key_Tab);
            } else {
                EscribeCaja(caja, t.texto);
            }
        }
        // One save after all the boxes, so that several changes are stored together.
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Menu("M10224");
    c.escritorio.Recoge();
}

// The account typed into the bank's card: true when the card then holds it.
bool tecleaCuenta(Contexto &c, const QString &banco, const CuentaDeRiesgo &k, const QString &cuenta)
{
    // Both risk accounts are on tab 1. The answer is read from the table and not from the box, so
    // true means stored; with an empty account it means the column is now blank.
    tecleaFicha(c, banco, {{1, k.caja, cuenta}});
    return cuentaDelBanco(banco, k) == cuenta;
}

// A receipt row as a remittance's rules name it: number/invoice/year.
QString claveDeRemesa(cartera *w, int f)
{
    // The invoice number comes as a floating value from ValueMatrix and is cut to an integer, so
    // 125.0 gives «125» and a key reads like «1/125/2023». Keys outlive the window; row numbers do
    // not.
    return celda(w, f, 0) + u'/' + QString::number(qint64(w->APEGAR()->ValueMatrix(f, 2))) + u'/' +
           w->EjercicioDeFila(f);
}

QByteArray tablasDeCartera()
{
    // The three images end to end: a change in any of the tables changes the whole, though the
    // comparison does not tell which.
    return imagen(QStringLiteral("SELECT * FROM ACUCARTERATABLA ORDER BY rowid")) +
           imagen(QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid")) +
           imagen(QStringLiteral("SELECT * FROM RECIBOSLIQUIDADOS ORDER BY rowid"));
}

// Chooses receipts, takes the risk account off the bank's card, asks for the remittance and
// expects a refusal that stores and posts nothing. From the moment the card is typed into, every
// way out types the old account back.
Resultado remesaSinCuentaDelBanco(Contexto &c)
{
    const QString regla = QStringLiteral("remesa-sin-cuenta-del-banco");
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    // The bank's code is the first four characters of this cell. Without one no receipt is looked
    // for, and the step ends as Nada.
    const QString banco = w->opcionesrec()->TextMatrix(2, 1).trimmed().left(4);
    std::vector<int> hay;
    if (!banco.isEmpty() && GrupoDeCartera(w, QStringLiteral("Clientes")))
        hay = FilasDeCartera(w, Fila::Recibo);
    // Receipts the bank would take, as the list shows them.
    QStringList elegidos;
    std::map<QString, Libro> libros;
    for (int f : hay) {
        const QString clave = claveDeRemesa(w, f);
        // Receipts of zero or negative amount, and those of invoices FacturaSinCobro picks out,
        // are dropped before the draw, so the coin is tossed just for receipts that may go into
        // the remittance.
        if (CentimosLeidos(celda(w, f, 10)) <= 0 ||
            FacturaSinCobro(libros, w->EjercicioDeFila(f), w->SerieDeFila(f).toUpper(),
                            qint64(w->APEGAR()->ValueMatrix(f, 2))))
            continue;
        if (c.Moneda(QStringLiteral("remesa el recibo ") + clave, 60))
            elegidos << clave;
    }
    // The list is closed before the card is opened. It is opened again later, and the receipts are
    // then found by key.
    Escritorio::Cierra(w);
    if (elegidos.isEmpty())
        return Resultado::Nada;
    const bool alCobro = c.Moneda(QStringLiteral("remesa al cobro"));
    const CuentaDeRiesgo &k = alCobro ? kCobro : kDescuento;
    // Kept to be typed back at the end. It may be empty already; then both typings clear a blank
    // box.
    const QString tenia = cuentaDelBanco(banco, k);
    c.Cuenta(QStringLiteral("el banco %1 sin cuenta de «%2» (tenía %3); remesa %4 de los recibos %5")
                 .arg(banco, QString::fromUtf8(k.nombre), tenia.isEmpty() ? QStringLiteral("ninguna") : tenia,
                      alCobro ? QStringLiteral("al cobro") : QStringLiteral("al descuento"),
                      elegidos.join(QStringLiteral(", "))));
    // With the account still on the card a refusal could not be expected, so the step tells that
    // failure, restores the account and stops.
    if (!tecleaCuenta(c, banco, k, QString())) {
        c.Falla(regla, QStringLiteral("Borrada la cuenta de «%1» del banco %2, la ficha guarda %3")
                           .arg(QString::fromUtf8(k.nombre), banco, cuentaDelBanco(banco, k)));
        tecleaCuenta(c, banco, k, tenia);
        return Resultado::Hecho;
    }
    // Turned to Nada further down instead of returning there, because the account has yet to be
    // given back.
    Resultado r = Resultado::Hecho;
    w = c.escritorio.Cartera(false);
    if (w && GrupoDeCartera(w, QStringLiteral("Clientes"))) {
        ui::FlexGrid &g = *w->APEGAR();
        qsizetype marcados = 0;
        for (int f : FilasDeCartera(w, Fila::Recibo))
            if (elegidos.contains(claveDeRemesa(w, f))) {
                // Marked as at the keyboard: the cell of column 11 selected, then Space.
                g.Select(f, 11);
                QTest::keyClick(&g, Qt::Key_Space);
                ++marcados;
            }
        // Has to agree with the account removed above: kCobro for collection, kDescuento
        // otherwise. Were they to differ, the bank would still have the account the remittance
        // needs.
        if (alCobro)
            RemesaAlCobro(w);
        // Taken after the marking and right before the command, so the differences found later are
        // the command's own.
        const QByteArray previo = tablasDeCartera();
        const std::map<QString, qint64> saldos = Saldos();
        const qsizetype vistos = c.usuario.Vistos().size();
        // The item's key in the side bar is the command's word followed by the key of the group in
        // front, which is why the group must have been brought up first.
        w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("REMESA") + w->GrupoActual()->Key().trimmed()));
        Escritorio::Cierra(w);
        const QStringList dichos = c.usuario.Vistos().mid(vistos);
        const bool avisado = std::any_of(dichos.begin(), dichos.end(), [&](const QString &t) {
            return t.contains(QStringLiteral("banco «%1»").arg(banco)) && t.contains(QStringLiteral("cuenta de riesgo")) &&
                   t.contains(QStringLiteral("no se ha generado"));
        });
        // With fewer receipts marked than chosen the remittance would be another one, so it is
        // only told and nothing is judged.
        if (marcados != elegidos.size()) {
            c.Cuenta(QStringLiteral("la lista ya no muestra todos los recibos elegidos"));
        } else {
            const QString que = QStringLiteral("Remesa %1 de %2 al banco %3, sin cuenta de «%4»")
                                    .arg(alCobro ? QStringLiteral("al cobro") : QStringLiteral("al descuento"),
                                         elegidos.join(QStringLiteral(", ")), banco, QString::fromUtf8(k.nombre));
            if (!avisado)
                c.Falla(regla, que + QStringLiteral(": no se dijo que le falta; se dijo %1")
                                         .arg(dichos.isEmpty() ? QStringLiteral("nada") : dichos.join(QStringLiteral(" / "))));
            if (tablasDeCartera() != previo)
                c.Falla(regla, que + QStringLiteral(": se grabaron recibos o remesas"));
            if (const std::map<QString, qint64> ahora = Saldos(); ahora != saldos)
                c.Falla(regla, que + QStringLiteral(": se mueven las cuentas %1").arg(movidas(saldos, ahora)));
        }
    } else {
        Escritorio::Cierra(w);
        r = Resultado::Nada;
    }
    // The office gives the bank its account back.
    if (!tecleaCuenta(c, banco, k, tenia))
        c.Falla(regla, QStringLiteral("Tecleada otra vez la cuenta %1 de «%2» del banco %3, la ficha guarda %4")
                           .arg(tenia, QString::fromUtf8(k.nombre), banco, cuentaDelBanco(banco, k)));
    return r;
}

// The account the bank credits, in the card's «General» tab («Cta.:») and
// in its «Soporte Magnético» one (the ordering party's «Cta.:»).
const char *const kCuentaGeneral = "ENTCUENTA";
const char *const kCuentaOrdenante = "ENTORDENACUENTA";

// A remittance whose file is still to be written, to a bank whose card has
// lost the account it credits, both where the card holds it: its file is
// refused, saying so, and nothing is written nor marked; the card gets both
// back after.
Resultado ficheroSinCuentaDelBanco(Contexto &c)
{
    const QString regla = QStringLiteral("fichero-sin-cuenta-del-banco");
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    std::map<QString, std::pair<QString, QString>> hay; // "bank/number" -> (number, bank)
    // Only rows of kind Remesa, neither sent nor credited ones: their file is still to be written.
    if (GrupoDeCartera(w, QStringLiteral("Remesas")))
        for (int f : FilasDeCartera(w, Fila::Remesa))
            hay[celda(w, f, 3) + u'/' + celda(w, f, 0)] = {celda(w, f, 0), celda(w, f, 3)};
    Escritorio::Cierra(w);
    QStringList claves;
    for (const auto &[k, x] : hay)
        claves << k;
    if (claves.isEmpty())
        return Resultado::Nada;
    const auto [numero, banco] = hay.at(c.Uno(QStringLiteral("remesa sin fichero"), claves));
    const QString general = campoDelBanco(banco, kCuentaGeneral), ordenante = campoDelBanco(banco, kCuentaOrdenante);
    c.Cuenta(QStringLiteral("el banco %1 sin la cuenta que abona (tenía «%2» y «%3»); fichero de la remesa %4")
                 .arg(banco, general, ordenante, numero));
    tecleaFicha(c, banco, {{0, "Text60", QString()}, {3, "Text70", QString()}});
    // Must run on every way out once the card has been typed into; it is called in three places
    // below, and a new return would need it too. It reads both columns back and fails if either
    // differs from what the bank had.
    const auto devuelve = [&] {
        tecleaFicha(c, banco, {{0, "Text60", general}, {3, "Text70", ordenante}});
        if (campoDelBanco(banco, kCuentaGeneral) != general || campoDelBanco(banco, kCuentaOrdenante) != ordenante)
            c.Falla(regla, QStringLiteral("Tecleadas otra vez «%1» y «%2» en la ficha del banco %3, guarda «%4» y «%5»")
                               .arg(general, ordenante, banco, campoDelBanco(banco, kCuentaGeneral),
                                    campoDelBanco(banco, kCuentaOrdenante)));
    };
    // Both columns have to be blank for the check to mean anything: one account still there is
    // enough to stop here.
    if (!campoDelBanco(banco, kCuentaGeneral).isEmpty() || !campoDelBanco(banco, kCuentaOrdenante).isEmpty()) {
        c.Falla(regla, QStringLiteral("Borrada la cuenta que abona el banco %1, la ficha guarda «%2» y «%3»")
                           .arg(banco, campoDelBanco(banco, kCuentaGeneral), campoDelBanco(banco, kCuentaOrdenante)));
        devuelve();
        return Resultado::Hecho;
    }
    w = c.escritorio.Cartera(false);
    // The remittance is looked for again by number and bank in the reopened list; -1 stays when it
    // is no longer shown.
    int f = -1;
    if (w && GrupoDeCartera(w, QStringLiteral("Remesas")))
        for (int r : FilasDeCartera(w, Fila::Remesa))
            if (celda(w, r, 0) == numero && celda(w, r, 3) == banco)
                f = r;
    if (f < 0) {
        if (w)
            Escritorio::Cierra(w);
        devuelve();
        return Resultado::Hecho;
    }
    ui::FlexGrid &a = *w->APEGAR();
    a.Select(f, 11);
    QTest::keyClick(&a, Qt::Key_Space);
    const QByteArray previo = tablasDeCartera();
    const std::map<QString, qint64> saldos = Saldos();
    const QDir carpeta(sesion().CarpetaEmpresa);
    // The names already in the company's folder. Files are told apart by name: with R1 there
    // before and R1 and R2 after, only R2 counts as written.
    const QStringList habia = carpeta.entryList({QStringLiteral("R*")}, QDir::Files);
    const qsizetype vistos = c.usuario.Vistos().size();
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("DISCO") + w->GrupoActual()->Key().trimmed()));
    Escritorio::Cierra(w);
    const QStringList dichos = c.usuario.Vistos().mid(vistos);
    const QString que = QStringLiteral("El fichero de la remesa %1 del banco %2, sin la cuenta que abona").arg(numero, banco);
    // Remittance, bank and missing account must all come in the same message.
    const bool avisado = std::any_of(dichos.begin(), dichos.end(), [&](const QString &t) {
        return t.contains(QStringLiteral("No se ha generado el fichero de la remesa %1 del banco %2").arg(numero, banco)) &&
               t.contains(QStringLiteral("la cuenta que abona el banco"));
    });
    if (!avisado)
        c.Falla(regla, que + QStringLiteral(": no se dijo que le falta; se dijo %1")
                                 .arg(dichos.isEmpty() ? QStringLiteral("nada") : dichos.join(QStringLiteral(" / "))));
    if (tablasDeCartera() != previo)
        c.Falla(regla, que + QStringLiteral(": se grabaron recibos o remesas"));
    QStringList nuevos = carpeta.entryList({QStringLiteral("R*")}, QDir::Files);
    nuevos.removeIf([&](const QString &n) { return habia.contains(n); });
    if (!nuevos.isEmpty())
        c.Falla(regla, que + QStringLiteral(": se escribió «%1»").arg(nuevos.join(u',')));
    if (const std::map<QString, qint64> ahora = Saldos(); ahora != saldos)
        c.Falla(regla, que + QStringLiteral(": se mueven las cuentas %1").arg(movidas(saldos, ahora)));
    devuelve();
    return Resultado::Hecho;
}

} // namespace

// Appends to a list the caller owns. Each operation opens and closes its own windows, so they do
// not depend on running in this order.
void AnadeCartera7(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("deshace una remesa abonada"), 1, deshaceAbonada});
    ops.push_back({QStringLiteral("remesa a un banco sin su cuenta de riesgo"), 1, remesaSinCuentaDelBanco});
    ops.push_back({QStringLiteral("fichero de una remesa a un banco sin su cuenta"), 1, ficheroSinCuentaDelBanco});
}

} // namespace torvex::secuencia
