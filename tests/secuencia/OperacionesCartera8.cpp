// The portfolio's own listing, «Listar Cartera» of its side bar: the
// receipts that fall due between two days, of a range of portfolios, in no
// remittance, of every year and series the days span; each one printed as
// stored, and the totals of each portfolio and of the whole listing worked
// out here from the receipts themselves. And «Emitir Recibo»: the receipts
// of a range of numbers of the open year, or drawn between two days.

#include "secuencia/EnLaCartera.h"
#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "finance/cartera/cartera.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "reports/dialogo/LISTA.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace torvex::secuencia {

namespace {

// A receipt as the listing prints its row.
struct Renglon {
    // Days and numbers are kept as the text printed, so that a stored receipt and a printed one
    // compare directly. In listaRemesas the invoice is the bare number, and its date and the
    // customer stay empty on both sides.
    QString numero, factura, fechaFactura, vence, cliente;
    // Whole cents, so that sums and comparisons are exact.
    qint64 importe = 0, pendiente = 0;
    QString Dicho() const
    {
        // The invoice's date is compared but not told: two receipts that differ only in it read
        // the same in a failure.
        return QStringLiteral("%1 de %2 (vence %3, %4, %5/%6)")
            .arg(numero, factura, vence, cliente, Euros(importe), Euros(pendiente));
    }
    // Covers every field. A multiset finds by order alone, so a field left out here would no
    // longer be checked. The tuple holds references, good only while the receipt lives.
    auto Clave() const { return std::tie(numero, factura, fechaFactura, vence, cliente, importe, pendiente); }
    bool operator<(const Renglon &o) const { return Clave() < o.Clave(); }
};

struct Totales {
    qint64 importe = 0, pendiente = 0;
    // Both amounts must agree; used for each portfolio's footer and for the grand total.
    bool operator==(const Totales &) const = default;
};

// What the listing must print, from the receipts stored: those due on the
// days given (both included), of the portfolio codes given, in no
// remittance; totals by portfolio code.
struct Esperado {
    // A multiset, because two receipts may be equal in all that is printed, and both must then
    // appear: a set would hide a repeated or a lost row.
    std::multiset<Renglon> renglones;
    std::map<QString, Totales> porCartera;
    Totales total;
};

// The same shape that esFecha recognises, day and month with two digits. An invalid date gives an
// empty text.
QString fecha(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Reads every receipt and applies the conditions here, without relying on the query behind the
// listing. There is none on year, series or side, so receipts of any of them count.
Esperado esperado(const QDate &desde, const QDate &hasta, const QString &de, const QString &a)
{
    Esperado e;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERACANAL, ACUCARTERAFACTURA, ACUCARTERAFECHAFACTURA, "
                         "ACUCARTERAVENCIMIENTO, ACUCARTERACODIGOCLIENTE, ACUCARTERAIMPORTE, ACUCARTERAIMPPENDIENTE, "
                         "ACUCARTERACODIGO, ACUCARTERARNUMREMESAS FROM ACUCARTERATABLA"),
          [&](dao::Recordset &x) {
              const QString codigo = Texto(x.value(8)).trimmed();
              const QDate vence = Fecha(x.value(4));
              // Out go receipts already in a remittance, those without a valid due day and those
              // outside either range; both ends of each range are inside. Codes compare as text,
              // which works for codes of the same length: «0002» lies between «0001» and «0004».
              if (!Texto(x.value(9)).trimmed().isEmpty() || !vence.isValid() || vence < desde || vence > hasta ||
                  codigo < de || codigo > a)
                  return;
              Renglon r{Texto(x.value(0)).trimmed(),
                        Texto(x.value(1)).trimmed() + u'/' + QString::number(qint64(Numero(x.value(2)))),
                        fecha(Fecha(x.value(3))),
                        fecha(vence),
                        Texto(x.value(5)).trimmed(),
                        Centimos(Numero(x.value(6))),
                        Centimos(Numero(x.value(7)))};
              // The entry is created at zero by the first receipt that counts, so a portfolio with
              // none has no entry and no footer is expected of it.
              Totales &t = e.porCartera[codigo];
              t.importe += r.importe;
              t.pendiente += r.pendiente;
              e.total.importe += r.importe;
              e.total.pendiente += r.pendiente;
              e.renglones.insert(r);
          });
    return e;
}

// What the listing printed, read off its texts in the order printed.
struct Leido {
    // Filled in any order, since it is matched as a whole; the footers below keep theirs.
    std::multiset<Renglon> renglones;
    std::vector<Totales> porCartera; // each portfolio's footer, in order
    // Without value when no grand total was printed, which is not the same as one printed as zero.
    std::optional<Totales> total;
    QString cuantos; // the count of the grand total
};

bool esFecha(const QString &t)
{
    // Only the shape is looked at: 99/99/9999 passes too. That is enough to tell a column of days
    // from other texts.
    static const QRegularExpression f(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    return f.match(t.trimmed()).hasMatch();
}

bool esImporte(const QString &t)
{
    // Needs a comma and two decimals: «1.234,50», «-3,00» and «,50» pass, «1234» and «12,5» do
    // not. That keeps counts and receipt numbers from being taken for amounts.
    static const QRegularExpression i(QStringLiteral("^-?[\\d.]*,\\d\\d$"));
    return i.match(t.trimmed()).hasMatch();
}

// The report comes as a flat run of texts, without columns or rows. Each row is recognised by the
// shapes of neighbouring texts, and whatever fits none of them, such as headings, is stepped over
// one text at a time.
Leido leeListado(const QStringList &textos)
{
    // The series may be empty but holds no space or slash, and the number may be negative:
    // «A/125», «/125» and «A/-3» all match.
    static const QRegularExpression factura(QStringLiteral("^[^/\\s]*/-?\\d+$"));
    Leido l;
    // Past the end it gives an empty text, which is neither a day nor an amount, so the looks
    // ahead need no bounds of their own.
    const auto t = [&](qsizetype i) { return i < textos.size() ? textos[i].trimmed() : QString(); };
    for (qsizetype i = 0; i < textos.size(); ++i) {
        // Must be tried before the portfolio footers, whose «Total » also begins this caption.
        // Here a count stands between caption and amounts, so these are two and three texts on.
        if (t(i) == QLatin1String("Total recibos en cartera") && esImporte(t(i + 2)) && esImporte(t(i + 3))) {
            l.cuantos = t(i + 1);
            l.total = Totales{CentimosLeidos(t(i + 2)), CentimosLeidos(t(i + 3))};
            // Left on the last text used; the loop's own step goes on to the next one.
            i += 3;
        } else if (t(i).startsWith(QLatin1String("Total ")) && esImporte(t(i + 1)) && esImporte(t(i + 2))) {
            l.porCartera.push_back({CentimosLeidos(t(i + 1)), CentimosLeidos(t(i + 2))});
            i += 2;
        } else if (factura.match(t(i + 1)).hasMatch() && esFecha(t(i + 2)) && esFecha(t(i + 3))) {
            // The customer's name may print empty: the amounts close the row.
            qsizetype j = i + 5;
            // From the text after the customer's code to the first amount: with a name printed it
            // is one further on, with none it is the first one looked at.
            while (j < textos.size() && !esImporte(t(j)))
                ++j;
            // Without a second amount right after the first this is no row. The position has not
            // moved, so the search goes on from the next text.
            if (!esImporte(t(j + 1)))
                continue;
            l.renglones.insert({t(i), t(i + 1), t(i + 2), t(i + 3), t(i + 4), CentimosLeidos(t(j)),
                                CentimosLeidos(t(j + 1))});
            i = j + 1;
        }
    }
    return l;
}

// A side bar command of the current group (its keyword) that prints
// through the report dialog: the dialog filled by `llena`, shown on screen,
// every page's texts read. Nothing when the dialog did not come up.
std::optional<QStringList> imprime(finance::cartera *w, const char *palabra,
                                   const std::function<void(reports::LISTA *)> &llena)
{
    // Filled only inside the dialog's handler. The callers take no value as the command refused,
    // while an empty list means that it printed nothing.
    std::optional<QStringList> textos;
    const QString carpeta = test::freshDir(QStringLiteral("listado-cartera"));
    {
        // The test printers live just for this block, so they are gone before their folder is
        // removed below.
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, carpeta);
        reports::RegistraDialogoInforme();
        // Set up before the click that brings the dialog, and run when it appears.
        test::CuandoAparezca<reports::LISTA>("LISTA", [&](reports::LISTA *l) {
            // Filled first, then printed: the command reads the ranges as they stand at that
            // moment.
            llena(l);
            l->Comando(QStringLiteral("UNO"));
            QStringList t;
            for (report::VistaPrevia *v : l->Vistas()) {
                // Pages are joined in order, so a listing that runs over several is read as one
                // sequence; their repeated headings fit no row.
                for (int p = 0; p < v->Documento().NumeroPaginas(); ++p)
                    t += v->Documento().Textos(p);
                v->close();
            }
            // Set once all the views have been read and closed.
            textos = t;
            l->close();
        });
        // The key is the command's word plus that of the group in front, so the same word launches
        // it from whichever group is current.
        w->SSListBar1()->ClickItem(
            w->SSListBar1()->FindItem(QString::fromLatin1(palabra) + w->GrupoActual()->Key().trimmed()));
        // As the desktop keeps it: nothing else a run does prints.
        report::FijaDialogoInforme([](QWidget *) {});
    }
    QDir(carpeta).removeRecursively();
    return textos;
}

void tecleaCaja(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    // All selected, so that typing replaces what the box proposes instead of adding to it.
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    // Leaves the box, so that whatever it does on being left is done before the next one is
    // filled.
    QTest::keyClick(caja, Qt::Key_Tab);
}

// «Listar Cartera»: the due days and the portfolio codes typed.
std::optional<QStringList> imprime(Contexto &c, finance::cartera *w, const QDate &desde, const QDate &hasta,
                                   const QString &de, const QString &a)
{
    // The two boxes take the portfolio codes and the two pickers the due days; the other reports
    // of this dialog give them other meanings.
    return imprime(w, "LISTCAR", [&](reports::LISTA *l) {
        tecleaCaja(l->Text1(), de);
        tecleaCaja(l->Text2(), a);
        TecleaFecha(c, l->DTPicker1(), desde, QStringLiteral("el primer vencimiento del listado"));
        TecleaFecha(c, l->DTPicker2(), hasta, QStringLiteral("el último vencimiento del listado"));
    });
}

QString ninguno(const QStringList &l) { return l.isEmpty() ? QStringLiteral("ninguno") : l.join(QStringLiteral("; ")); }

// A portfolio group → «Listar Cartera», over days that may span years,
// of every portfolio or of one.
Resultado listaCartera(Contexto &c)
{
    const bool proveedores = c.Moneda(QStringLiteral("desde la cartera de proveedores"), 30);
    finance::cartera *w = c.escritorio.Cartera(proveedores);
    if (!w)
        return Resultado::Nada;
    const QStringList grupos = proveedores ? QStringList{QStringLiteral("Proveedores")}
                                           : QStringList{QStringLiteral("Clientes"), QStringLiteral("Caja"),
                                                         QStringLiteral("Impagados")};
    // The group only decides where the command is launched from. It is not passed to esperado: the
    // same days and codes must give the same listing from any of them.
    const QString g = c.Uno(QStringLiteral("grupo"), grupos);
    if (!GrupoDeCartera(w, g)) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    // Counted back from the working day, as the end is counted forward from it; with both draws
    // from 0 up, the range is never reversed, and at its shortest it is that single day.
    const QDate desde = c.dia.addDays(-c.Entre(QStringLiteral("días antes"), 0, 500));
    const QDate hasta = c.dia.addDays(c.Entre(QStringLiteral("días después"), 0, 400));
    const QString una = c.Uno(QStringLiteral("cartera listada"), {QStringLiteral("todas"), QStringLiteral("0001"),
                                                                   QStringLiteral("0002"), QStringLiteral("0004"),
                                                                   QStringLiteral("0005")});
    // «todas» is typed as the range 0001 to 9999; a single portfolio has the same code at both
    // ends.
    const QString de = una == QLatin1String("todas") ? QStringLiteral("0001") : una;
    const QString a = una == QLatin1String("todas") ? QStringLiteral("9999") : una;
    c.Cuenta(QStringLiteral("%1 → Listar Cartera: vencimientos del %2 al %3, carteras %4 a %5")
                 .arg(g, fecha(desde), fecha(hasta), de, a));
    c.DebeHacerse(QStringLiteral("el listado de la cartera se muestra siempre"));
    // Worked out before printing, from the tables as the listing will find them.
    const Esperado e = esperado(desde, hasta, de, a);
    const std::optional<QStringList> textos = imprime(c, w, desde, hasta, de, a);
    Escritorio::Cierra(w);
    if (!textos)
        return Resultado::Rechazado;
    const Leido l = leeListado(*textos);
    c.Cuenta(QStringLiteral("listados %1 recibos").arg(l.renglones.size()));

    QStringList sobran, faltan;
    // A copy, from which each printed row takes away one equal receipt; the original is still
    // needed for the count. With A, A and B stored and A, B and C printed, C is one too many and
    // one A is missing.
    std::multiset<Renglon> quedan = e.renglones;
    for (const Renglon &r : l.renglones) {
        const auto k = quedan.find(r);
        if (k == quedan.end())
            sobran << r.Dicho();
        else
            quedan.erase(k);
    }
    for (const Renglon &r : quedan)
        faltan << r.Dicho();
    if (!sobran.isEmpty() || !faltan.isEmpty())
        c.Falla(QStringLiteral("cartera-listada"),
                QStringLiteral("«Listar Cartera» del %1 al %2, carteras %3 a %4: lista de más %5; y le faltan %6")
                    .arg(fecha(desde), fecha(hasta), de, a, ninguno(sobran), ninguno(faltan)));

    // The map goes by code, so this is the order the footers must be printed in: they are compared
    // by position, and right amounts in the wrong order fail as well.
    std::vector<Totales> porCartera;
    for (const auto &[codigo, t] : e.porCartera)
        porCartera.push_back(t);
    const auto dichos = [](const std::vector<Totales> &v) {
        QStringList s;
        for (const Totales &t : v)
            s << Euros(t.importe) + u'/' + Euros(t.pendiente);
        return ninguno(s);
    };
    const bool vacio = e.renglones.empty();
    // With no receipts the total may be missing or print as zero. With some it must be there,
    // agree in both amounts and carry the count, compared as plain text: 12 receipts must read
    // «12».
    const bool totalBien = vacio ? !l.total || (l.total->importe == 0 && l.total->pendiente == 0)
                                 : l.total && *l.total == e.total &&
                                       l.cuantos == QString::number(e.renglones.size());
    // The first arg fills %1 to %9 in one go, so a «%» inside a filled text is not taken for a
    // place; the stored count goes into %10 after it.
    if (l.porCartera != porCartera || !totalBien)
        c.Falla(QStringLiteral("cartera-listada-totales"),
                QStringLiteral("«Listar Cartera» del %1 al %2, carteras %3 a %4: totales por cartera %5 y en total "
                               "%6 (%7 recibos); deben ser %8 y %9 (%10 recibos)")
                    .arg(fecha(desde), fecha(hasta), de, a, dichos(l.porCartera),
                         l.total ? Euros(l.total->importe) + u'/' + Euros(l.total->pendiente) : QStringLiteral("nada"),
                         l.cuantos.isEmpty() ? QStringLiteral("?") : l.cuantos, dichos(porCartera),
                         Euros(e.total.importe) + u'/' + Euros(e.total.pendiente))
                    .arg(e.renglones.size()));
    return Resultado::Hecho;
}

// A receipt as «Emitir Recibo» prints it.
struct Emitido {
    // What both the table and the paper can give for a receipt; the customer and the invoice's
    // date take no part in this comparison.
    QString numero, factura, vence;
    qint64 importe = 0, pendiente = 0;
    QString Dicho() const
    {
        return QStringLiteral("nº %1 de %2 (vence %3, %4, %5 pendientes)")
            .arg(numero, factura, vence, Euros(importe), Euros(pendiente));
    }
    // All five fields, since the multisets of emiteRecibos match by this order alone.
    auto Clave() const { return std::tie(numero, factura, vence, importe, pendiente); }
    bool operator<(const Emitido &o) const { return Clave() < o.Clave(); }
};

// The receipts printed, in the order printed: each from its «Nº», its
// figures after their captions.
std::vector<Emitido> leeRecibos(const QStringList &textos)
{
    // Kept as a vector and not as a multiset: emiteRecibos also checks the order in which they
    // came out.
    std::vector<Emitido> out;
    const auto t = [&](qsizetype i) { return i < textos.size() ? textos[i].trimmed() : QString(); };
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (!t(i).startsWith(QStringLiteral("Nº ")) || t(i - 1) != QLatin1String("RECIBO"))
            continue;
        Emitido e;
        // Drops the three characters of «Nº ».
        e.numero = t(i).mid(3).trimmed();
        // Looks as far as the next «RECIBO», where another one begins, and never at the last text,
        // which has none after it to be its value.
        for (qsizetype j = i + 1; j + 1 < textos.size() && t(j) != QLatin1String("RECIBO"); ++j) {
            // A caption's value is the text that follows it, and the first one found is kept. The
            // invoice comes with its day after two spaces and «de», and only what goes before is
            // taken: «A/125  de 03/02/2023» gives «A/125».
            if (t(j) == QLatin1String("Vencimiento") && e.vence.isEmpty())
                e.vence = t(j + 1);
            else if (t(j) == QLatin1String("Importe") && e.importe == 0)
                e.importe = CentimosLeidos(t(j + 1));
            else if (t(j) == QLatin1String("Factura") && e.factura.isEmpty())
                e.factura = t(j + 1).section(QStringLiteral("  de "), 0, 0).trimmed();
            else if (t(j) == QLatin1String("Pendiente") && e.pendiente == 0)
                e.pendiente = CentimosLeidos(t(j + 1));
        }
        // Added even when a caption was not found; its blank figure then matches no stored
        // receipt, and it is told as one too many.
        out.push_back(e);
    }
    return out;
}

// A receipt number as the listing's range reads it: its leading number.
double valor(const QString &numero)
{
    // «7A» gives 7, « 12.5» gives 12.5, and «A7», with no number in front, gives 0.
    static const QRegularExpression n(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?"));
    const QRegularExpressionMatch m = n.match(numero);
    return m.hasMatch() ? m.captured(0).toDouble() : 0;
}

// A group (not the suppliers', which has no such item) → «Emitir Recibo»:
// the receipts of a range of numbers of the open year, of every side,
// portfolio and series, or those drawn between two days of any year; each
// printed once, as stored, by number.
Resultado emiteRecibos(Contexto &c)
{
    finance::cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const QString g = c.Uno(QStringLiteral("grupo"), {QStringLiteral("Clientes"), QStringLiteral("Caja"),
                                                      QStringLiteral("Impagados")});
    if (!GrupoDeCartera(w, g)) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    // Used just for ranges of numbers: the numbering is taken within one year, while ranges of
    // days go across years.
    const QString ano = EjercicioAbierto();
    const bool porFechas = c.Moneda(QStringLiteral("por fechas de libramiento"), 30);
    // Just one pair of limits is set, these numbers or the days below, and the rest of the step
    // chooses between them by porFechas.
    int de = 0, a = 0;
    QDate desde, hasta;
    if (porFechas) {
        desde = c.dia.addDays(-c.Entre(QStringLiteral("días antes"), 0, 400));
        hasta = desde.addDays(c.Entre(QStringLiteral("días del rango"), 0, 400));
    } else {
        // Stays at 0 when the open year has no receipts; the range then comes out as 1 to 1.
        double mayor = 0;
        Filas(data::BaseRecibosCartera,
              QStringLiteral("SELECT ACUCARTERANUMRECIBO FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ?"),
              [&](dao::Recordset &x) { mayor = std::max(mayor, valor(Texto(x.value(0)))); }, {ano});
        // May go one past the highest number, to try a range that holds nothing.
        de = c.Entre(QStringLiteral("primer recibo"), 1, int(mayor) + 1);
        // Seven numbers at most, and never below the first. With 20 as the highest, starting at 18
        // it ends between 18 and 21, the lesser of 21 and 24; starting at 21 it is 21.
        a = c.Entre(QStringLiteral("último recibo"), de, std::max(de, std::min(int(mayor) + 1, de + 6)));
    }
    const QString rango = porFechas ? QStringLiteral("librados del %1 al %2").arg(fecha(desde), fecha(hasta))
                                    : QStringLiteral("números %1 a %2 de %3").arg(de).arg(a).arg(ano);
    c.Cuenta(QStringLiteral("%1 → Emitir Recibo: %2").arg(g, rango));
    c.DebeHacerse(QStringLiteral("los recibos de la cartera se emiten siempre"));

    std::multiset<Emitido> debidos;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERACANAL, ACUCARTERAFACTURA, ACUCARTERAVENCIMIENTO, "
                         "ACUCARTERAIMPORTE, ACUCARTERAIMPPENDIENTE, ACUCARTERAEJERCICIO, ACUCARTERAFECHARECIBO "
                         "FROM ACUCARTERATABLA"),
          [&](dao::Recordset &x) {
              const double n = valor(Texto(x.value(0)));
              const QDate librado = Fecha(x.value(7));
              // By days, a receipt without a valid one is out and the year does not matter; by
              // numbers, the year must be the open one and the leading number inside the range, so
              // «7A» belongs to 5 to 9.
              if (porFechas ? !librado.isValid() || librado < desde || librado > hasta
                            : Texto(x.value(6)).trimmed() != ano || n < de || n > a)
                  return;
              debidos.insert({Texto(x.value(0)).trimmed(),
                              Texto(x.value(1)).trimmed() + u'/' + QString::number(qint64(Numero(x.value(2)))),
                              fecha(Fecha(x.value(3))), Centimos(Numero(x.value(4))), Centimos(Numero(x.value(5)))});
          });

    // The dialog is told first which kind of range is meant, with one label or the other, and only
    // then are that kind's own fields filled.
    const std::optional<QStringList> textos = imprime(w, "RECIBOS", [&](reports::LISTA *l) {
        if (porFechas) {
            l->Label5_Click();
            TecleaFecha(c, l->DTPicker1(), desde, QStringLiteral("el primer libramiento"));
            TecleaFecha(c, l->DTPicker2(), hasta, QStringLiteral("el último libramiento"));
        } else {
            l->Label7_Click();
            tecleaCaja(l->Text1(), QString::number(de));
            tecleaCaja(l->Text2(), QString::number(a));
        }
    });
    Escritorio::Cierra(w);
    if (!textos)
        return Resultado::Rechazado;
    const std::vector<Emitido> leidos = leeRecibos(*textos);
    c.Cuenta(QStringLiteral("emitidos %1 recibos").arg(leidos.size()));

    QStringList sobran, faltan;
    // Matched one against one as in listaCartera: a receipt printed twice but stored once is left
    // over as one too many.
    std::multiset<Emitido> quedan = debidos;
    for (const Emitido &e : leidos) {
        const auto k = quedan.find(e);
        if (k == quedan.end())
            sobran << e.Dicho();
        else
            quedan.erase(k);
    }
    for (const Emitido &e : quedan)
        faltan << e.Dicho();
    if (!sobran.isEmpty() || !faltan.isEmpty())
        c.Falla(QStringLiteral("recibos-emitidos"),
                QStringLiteral("«Emitir Recibo», %1: emite de más %2; y le faltan %3")
                    .arg(rango, ninguno(sobran), ninguno(faltan)));
    // Each against the one before. Equal numbers may follow each other, since different series can
    // share one; only the first break in the order is told. With none or one printed there is
    // nothing to compare.
    for (size_t i = 1; i < leidos.size(); ++i)
        if (valor(leidos[i].numero) < valor(leidos[i - 1].numero)) {
            c.Falla(QStringLiteral("recibos-emitidos"),
                    QStringLiteral("«Emitir Recibo», %1: el recibo %2 sale tras el %3, y van por número")
                        .arg(rango, leidos[i].numero, leidos[i - 1].numero));
            break;
        }
    return Resultado::Hecho;
}

// Remesas → «Listar Remesa»: the receipts of the remittances of a range of
// banks made between two days, each printed once as stored, every
// remittance's total and the listing's worked out here from them.
Resultado listaRemesas(Contexto &c)
{
    finance::cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    if (!GrupoDeCartera(w, QStringLiteral("Remesas"))) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    // The remittances, by bank and number: their day.
    std::map<std::pair<QString, QString>, QDate> remesas;
    Filas(data::BaseRecibosCartera, QStringLiteral("SELECT REMESABANCO, REMESANUMERO, REMESAFECHA FROM REMESAS"),
          [&](dao::Recordset &x) {
              // The number is reduced to its integer as text, so that «0007» and «7» are the same
              // remittance; the receipts' side does likewise, or the two would not meet. A
              // repeated key keeps the first day found.
              remesas.emplace(std::pair{Texto(x.value(0)).trimmed(), QString::number(qint64(valor(Texto(x.value(1)))))},
                              Fecha(x.value(2)));
          });
    QStringList bancos{QStringLiteral("todos")};
    for (const auto &[k, d] : remesas)
        if (!bancos.contains(k.first))
            bancos << k.first;
    const QString b = c.Uno(QStringLiteral("banco listado"), bancos);
    const QString de = b == QLatin1String("todos") ? QStringLiteral("0001") : b;
    const QString a = b == QLatin1String("todos") ? QStringLiteral("9999") : b;
    const QDate desde = c.dia.addDays(-c.Entre(QStringLiteral("días antes"), 0, 400));
    // Counted from the first day and not from the working day, so the range may end before it or
    // after it.
    const QDate hasta = desde.addDays(c.Entre(QStringLiteral("días del rango"), 0, 400));
    const QString rango = QStringLiteral("bancos %1 a %2, remesas del %3 al %4").arg(de, a, fecha(desde), fecha(hasta));
    c.Cuenta(QStringLiteral("Remesas → Listar Remesa: %1").arg(rango));
    c.DebeHacerse(QStringLiteral("el listado de las remesas se muestra siempre"));

    std::multiset<Renglon> debidos;
    Totales total;
    std::map<QString, Totales> porRemesa; // by the number printed
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERAFACTURA, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE, "
                         "ACUCARTERAIMPPENDIENTE, ACUCARTERABANCO, ACUCARTERARNUMREMESAS FROM ACUCARTERATABLA"),
          [&](dao::Recordset &x) {
              const QString banco = Texto(x.value(5)).trimmed();
              const QString remesa = Texto(x.value(6)).trimmed();
              // A receipt in no remittance has nothing to do here, and the banks are compared as
              // text, both ends included.
              if (remesa.isEmpty() || banco < de || banco > a)
                  return;
              const QString numero = QString::number(qint64(valor(remesa)));
              // The days belong to the remittance, not to the receipt. A receipt whose remittance
              // is not in REMESAS has no day to be judged by and is not expected.
              const auto r = remesas.find({banco, numero});
              if (r == remesas.end() || r->second < desde || r->second > hasta)
                  return;
              // The fields that the reading below does not take, the customer and the invoice's
              // date, are left empty here also; filled on one side only, no row would match.
              Renglon l;
              l.numero = Texto(x.value(0)).trimmed();
              l.factura = QString::number(qint64(Numero(x.value(1))));
              l.vence = fecha(Fecha(x.value(2)));
              l.importe = Centimos(Numero(x.value(3)));
              l.pendiente = Centimos(Numero(x.value(4)));
              debidos.insert(l);
              // Bank and number together, so that equal numbers of two banks are not added into
              // one total.
              Totales &t = porRemesa[banco + u'/' + numero];
              t.importe += l.importe;
              t.pendiente += l.pendiente;
              total.importe += l.importe;
              total.pendiente += l.pendiente;
          });

    // Here the boxes take the banks and the pickers the days on which the remittances were made.
    const std::optional<QStringList> textos = imprime(w, "LISTAR", [&](reports::LISTA *l) {
        tecleaCaja(l->Text1(), de);
        tecleaCaja(l->Text2(), a);
        TecleaFecha(c, l->DTPicker1(), desde, QStringLiteral("la primera remesa"));
        TecleaFecha(c, l->DTPicker2(), hasta, QStringLiteral("la última remesa"));
    });
    Escritorio::Cierra(w);
    if (!textos)
        return Resultado::Rechazado;

    // Rows: number, invoice, due day, the customer and his account, then
    // the amount and what is pending.
    static const QRegularExpression entero(QStringLiteral("^\\d+$"));
    std::multiset<Renglon> leidos;
    std::vector<Totales> remesasLeidas;
    std::optional<Totales> totalLeido;
    const auto t = [&](qsizetype i) { return i < textos->size() ? (*textos)[i].trimmed() : QString(); };
    for (qsizetype i = 0; i < textos->size(); ++i) {
        // The plural closes the whole listing. The singular below is looked for with its space,
        // «Total remesa », so neither caption is taken for the other.
        if (t(i) == QLatin1String("Total remesas") && esImporte(t(i + 1)) && esImporte(t(i + 2))) {
            totalLeido = Totales{CentimosLeidos(t(i + 1)), CentimosLeidos(t(i + 2))};
            i += 2;
        } else if (t(i).startsWith(QLatin1String("Total remesa ")) && esImporte(t(i + 1)) && esImporte(t(i + 2))) {
            remesasLeidas.push_back({CentimosLeidos(t(i + 1)), CentimosLeidos(t(i + 2))});
            i += 2;
        } else if (entero.match(t(i)).hasMatch() && entero.match(t(i + 1)).hasMatch() && esFecha(t(i + 2))) {
            // After number, invoice and due day come the customer's texts, whose count is not
            // relied on: the search runs to the first amount.
            qsizetype j = i + 3;
            while (j < textos->size() && !esImporte(t(j)))
                ++j;
            // As in leeListado, two amounts in a row close a receipt; otherwise the search goes on
            // from the next text.
            if (!esImporte(t(j + 1)))
                continue;
            Renglon l;
            l.numero = t(i);
            l.factura = t(i + 1);
            l.vence = t(i + 2);
            l.importe = CentimosLeidos(t(j));
            l.pendiente = CentimosLeidos(t(j + 1));
            leidos.insert(l);
            // Left on the second amount, so that none of this row's texts is tried as the start of
            // another.
            i = j + 1;
        }
    }
    c.Cuenta(QStringLiteral("listados %1 recibos de %2 remesas").arg(leidos.size()).arg(remesasLeidas.size()));

    QStringList sobran, faltan;
    // Each printed row takes one equal receipt away, and what remains was not printed.
    std::multiset<Renglon> quedan = debidos;
    for (const Renglon &r : leidos) {
        const auto k = quedan.find(r);
        if (k == quedan.end())
            sobran << r.Dicho();
        else
            quedan.erase(k);
    }
    for (const Renglon &r : quedan)
        faltan << r.Dicho();
    if (!sobran.isEmpty() || !faltan.isEmpty())
        c.Falla(QStringLiteral("remesas-listadas"),
                QStringLiteral("«Listar Remesa», %1: lista de más %2; y le faltan %3").arg(rango, ninguno(sobran), ninguno(faltan)));
    // Each remittance's total, whatever order they print in.
    std::multiset<std::pair<qint64, qint64>> cadaUna, cadaLeida;
    // The footers were read without their remittance's number, so the totals are compared as pairs
    // of amounts; two equal pairs have to appear twice.
    for (const auto &[k, x] : porRemesa)
        cadaUna.insert({x.importe, x.pendiente});
    for (const Totales &x : remesasLeidas)
        cadaLeida.insert({x.importe, x.pendiente});
    // As for the portfolios, a listing without receipts may omit its total or print it as zero;
    // otherwise both amounts must agree. No count is compared here.
    const bool totalBien = debidos.empty() ? !totalLeido || (totalLeido->importe == 0 && totalLeido->pendiente == 0)
                                           : totalLeido && *totalLeido == total;
    if (cadaUna != cadaLeida || !totalBien) {
        const auto dichos = [](const std::multiset<std::pair<qint64, qint64>> &v) {
            QStringList s;
            for (const auto &[i, p] : v)
                s << Euros(i) + u'/' + Euros(p);
            return ninguno(s);
        };
        c.Falla(QStringLiteral("remesas-listadas-totales"),
                QStringLiteral("«Listar Remesa», %1: totales de cada remesa %2 y en total %3; deben ser %4 y %5")
                    .arg(rango, dichos(cadaLeida),
                         totalLeido ? Euros(totalLeido->importe) + u'/' + Euros(totalLeido->pendiente)
                                    : QStringLiteral("nada"),
                         dichos(cadaUna), Euros(total.importe) + u'/' + Euros(total.pendiente)));
    }
    return Resultado::Hecho;
}

} // namespace

// Appends the three steps to a list the caller owns; none needs another to have run before it.
void AnadeCartera8(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("lista la cartera"), 1, listaCartera});
    ops.push_back({QStringLiteral("emite los recibos de la cartera"), 1, emiteRecibos});
    ops.push_back({QStringLiteral("lista las remesas"), 1, listaRemesas});
}

} // namespace torvex::secuencia
