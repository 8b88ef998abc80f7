// The sales cycle as the office works it in its own window (Ventas → Ciclo de
// Ventas): a step of the cycle, its pending list, filtered by date or by
// customer as the filter panel offers, documents and lines ticked by hand,
// one document or all of them from the list's menu, then the list's menu
// makes the next kind (Pedido, Albarán, Factura), printed or not, now and
// then with the template chosen for the kind made. The check works out from
// the documents as they stood what the list must show and what each made
// document must take, and the books' rules hold the new documents once its
// record of origins knows them.

#include "secuencia/Documentos.h"
#include "secuencia/Comisiones.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/EnElCiclo.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Operaciones.h"

#include "data/maestros/Clientes.h"
#include "documents/ciclo/SeleccionCiclo.h"
#include "documents/ciclo/ventana/CICLOVEN.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/grid/FlexGridDelegate.h"
#include "support/BusquedaDePrueba.h"
#include "support/VentanasDePrueba.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

using documents::CICLOVEN;

const QString kRegla = QStringLiteral("ciclo-ventana");

QString numero(double n) { return QString::number(qint64(n)); }

// A figure as the pending list writes it, with the session's decimal comma.
double cifra(const QString &texto) { return QString(texto).trimmed().replace(u',', u'.').toDouble(); }

struct Via {
    const char *nombre;
    int paso;            // the window's step whose pending list is used
    const char *origen;  // the kind that list shows
    QStringList destinos; // what its menu may make of them
};

// A pending line as the check expects the list to show it.
struct Pendiente {
    double linea = 0, cantidad = 0;
};
using Esperado = std::map<double, std::vector<Pendiente>>; // number -> its pending lines

struct Filtro {
    bool porFecha = false, porCliente = false, porForma = false;
    QDate desde, hasta;
    QString clienteDesde = QStringLiteral("0000000001"), clienteHasta = QStringLiteral("9999999999");
    QString forma;
};

// What the list must hold: the documents of the kind in the series with
// lines not carried on yet, the filter's ranges taken in (a quotation takes
// none), a till's tickets left to the till.
Esperado pendientes(const Libro &libro, const QString &tipo, const QString &serie, const Filtro &f)
{
    Esperado e;
    const bool filtra = tipo != QLatin1String("PRES");
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != tipo || d.serie != serie || d.Ticket())
            continue;
        // The payment method takes the date and customer ranges as the boxes hold them.
        if (filtra && (f.porFecha || f.porForma) && (d.fecha < f.desde || d.fecha > f.hasta))
            continue;
        if (filtra && (f.porCliente || f.porForma) &&
            (d.tercero.trimmed() < f.clienteDesde || d.tercero.trimmed() > f.clienteHasta))
            continue;
        if (filtra && f.porForma && d.forma.trimmed() != f.forma)
            continue;
        std::vector<Pendiente> ls;
        for (const LineaGuardada &l : d.lineas)
            if (l.docuVa == 0)
                ls.push_back({l.linea, l.cantidad});
        if (!ls.empty())
            e[d.numero] = std::move(ls);
    }
    return e;
}

// A code box of the filter typed short, as the office types a code, Tab.
void tecleaCodigo(Contexto &c, QLineEdit *caja, const QString &codigo, const QString &que)
{
    const QString corto = QString::number(codigo.toLongLong());
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, corto);
    QTest::keyClick(caja, Qt::Key_Tab);
    CodigoCompleto(c, que, corto, caja->text(), codigo);
}

void ponCasilla(QCheckBox *b, bool marcada)
{
    if (b->isChecked() != marcada)
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

// The rows of the list by kind, as the picture in their first column shows.
struct FilaLista {
    int fila = 0;
    double numero = 0; // the document's
    double linea = 0;  // a line's own number; 0 for the document's row
    double cantidad = 0;
    QString cliente;
};

std::vector<FilaLista> filasDeLaLista(const CICLOVEN &w)
{
    std::vector<FilaLista> v;
    const ui::FlexGrid &g = *w.SELEDOCU();
    double actual = 0;
    QString cliente;
    for (int f = 1; f < g.Rows(); ++f) {
        switch (w.TipoDeFila(f)) {
        case CICLOVEN::Fila::Documento:
            actual = g.TextMatrix(f, 0).trimmed().toDouble();
            cliente = g.TextMatrix(f, 1);
            v.push_back({f, actual, 0, 0, cliente});
            break;
        case CICLOVEN::Fila::Linea:
            v.push_back({f, actual, cifra(g.TextMatrix(f, 0)), cifra(g.TextMatrix(f, 2)), cliente});
            break;
        default:
            break;
        }
    }
    return v;
}

// The list's cell of the tick of a row, chosen, and Space.
void marca(ui::FlexGrid &g, int fila)
{
    g.setFocus();
    g.Select(fila, 4);
    QTest::keyClick(&g, Qt::Key_Space);
}

// A document's row opened by a click on its outline box, so that its lines show.
void despliega(ui::FlexGrid &g, int fila)
{
    if (g.IsCollapsed(fila) != ui::FlexGrid::OutlineCollapsed)
        return;
    const QModelIndex i = g.model()->index(fila, 0);
    g.scrollTo(i);
    const QRect caja = ui::FlexGridDelegate::outlineBoxRect(g.visualRect(i), g.RowOutlineLevel(fila));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, caja.center());
}

const char *claveDelTipo(const QString &tipo)
{
    return tipo == QLatin1String("PEDI") ? "PEDIDO" : tipo == QLatin1String("ALBA") ? "ALBARAN" : "FACTURA";
}

QString menuDe(const QString &destino)
{
    return destino == QLatin1String("PEDI")   ? QStringLiteral("Pedido")
           : destino == QLatin1String("ALBA") ? QStringLiteral("Albarán")
                                              : QStringLiteral("Factura");
}

// The window's step of a kind made (its template and printer), from 0.
int pasoDe(const QString &tipo)
{
    return tipo == QLatin1String("PEDI") ? 1 : tipo == QLatin1String("ALBA") ? 2 : 3;
}

// Consecutive numbers as ranges, as a person reading the numbers would print them.
std::vector<std::pair<double, double>> tramos(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::vector<std::pair<double, double>> t;
    for (double n : v) {
        if (!t.empty() && n == t.back().second + 1)
            t.back().second = n;
        else if (t.empty() || n != t.back().second)
            t.emplace_back(n, n);
    }
    return t;
}

// Whether the customer's card groups its documents into one invoice: its
// flag 1, or none given (the card as the creation path leaves it).
bool agrupa(const QString &cliente)
{
    bool si = false, hay = false;
    Filas(data::BaseClientes, QStringLiteral("SELECT AgruparAlbaranes FROM ClientesTabla WHERE CliCodigo = ?"),
          [&](dao::Recordset &r) {
              hay = true;
              const QVariant v = r.value(0);
              si = v.isNull() || v.toString().trimmed() == QLatin1String("1");
          },
          {cliente});
    return hay && si;
}

// The window's account of a run, as the check words it from the numbers made.
QString resumenDe(const QString &tipo, const QString &serie, const std::vector<double> &hechos)
{
    const bool factura = tipo == QLatin1String("FACT"), albaran = tipo == QLatin1String("ALBA");
    const QString laSerie = QStringLiteral(" de la serie ") + serie;
    if (hechos.size() == 1)
        return QStringLiteral("Se ha generado %1 número %2%3.")
            .arg(factura ? QStringLiteral("la factura") : albaran ? QStringLiteral("el albarán") : QStringLiteral("el pedido"),
                 numero(hechos.front()), laSerie);
    QStringList ns;
    for (size_t i = 0; i + 1 < hechos.size(); ++i)
        ns << numero(hechos[i]);
    return QStringLiteral("Se han generado %1 %2%3: números %4 y %5.")
        .arg(QString::number(hechos.size()),
             factura ? QStringLiteral("facturas") : albaran ? QStringLiteral("albaranes") : QStringLiteral("pedidos"), laSerie,
             ns.join(QStringLiteral(", ")), numero(hechos.back()));
}

struct Impreso {
    double tipo = 0, desde = 0, hasta = 0;
    QString plantilla;
};

// What the list had to show against what it shows.
void listaComoEsperada(Contexto &c, const std::vector<FilaLista> &lista, const Esperado &esperado,
                       const QString &tipo)
{
    Esperado visto;
    for (const FilaLista &f : lista)
        if (f.linea == 0)
            visto[f.numero];
        else
            visto[f.numero].push_back({f.linea, f.cantidad});
    for (const auto &[n, ls] : esperado) {
        const auto v = visto.find(n);
        if (v == visto.end()) {
            c.Falla(kRegla, QStringLiteral("La lista de pendientes (%1) no muestra el documento %2, que tiene líneas por llevar")
                                .arg(tipo, numero(n)));
            continue;
        }
        QStringList a, b;
        for (const Pendiente &p : ls)
            a << QStringLiteral("%1×%2").arg(p.linea).arg(p.cantidad);
        for (const Pendiente &p : v->second)
            b << QStringLiteral("%1×%2").arg(p.linea).arg(p.cantidad);
        if (a != b)
            c.Falla(kRegla, QStringLiteral("La lista de pendientes muestra del documento %1 las líneas %2, no %3")
                                .arg(numero(n), b.join(u','), a.join(u',')));
    }
    for (const auto &[n, ls] : visto)
        if (!esperado.count(n))
            c.Falla(kRegla, QStringLiteral("La lista de pendientes (%1) muestra el documento %2, que el filtro deja fuera o "
                                           "no tiene nada por llevar")
                                .arg(tipo, numero(n)));
}

// Each made document takes the ticked lines of its sources whole and
// nothing else; an order or a note is one source's, an invoice of one
// customer, of one source unless its card groups; the lines not ticked stay
// pending, each ticked one is marked with the document it went into.
void tandaComoMarcada(Contexto &c, const Libro &previo, const Libro &libro, const documents::SeleccionCiclo &s,
                      const QString &destino, const std::vector<double> &hechos, const std::set<std::pair<double, double>> &listadas)
{
    std::set<std::pair<double, double>> marcadas;
    for (const documents::DocumentoMarcado &m : s.documentos)
        for (double l : m.lineas)
            marcadas.insert({m.numero, l});
    const QString ejercicio = EjercicioAbierto();
    size_t llevadas = 0;
    for (double n : hechos) {
        const DocumentoGuardado *d = libro.Busca(destino, s.serie, n);
        if (!d)
            continue;
        if (d->fecha != c.dia)
            c.Falla(kRegla, QStringLiteral("%1 hecho en el ciclo lleva la fecha %2, no la del día %3")
                                .arg(Mayuscula(d->Nombre()), d->fechaTexto, c.dia.toString(QStringLiteral("dd/MM/yyyy"))));
        const auto o = RegistroDeOrigenes().find({ejercicio, destino, s.serie, n});
        std::set<double> fuentes;
        if (o != RegistroDeOrigenes().end())
            for (size_t i = 0; i < o->second.size(); ++i) {
                const std::optional<Procedencia> &p = o->second[i];
                if (!p || p->tipo != s.tipo) {
                    c.Falla(kRegla, QStringLiteral("La fila %1 %2 no es ninguna de las líneas marcadas")
                                        .arg(QString::number(i + 1), d->Del()));
                    continue;
                }
                fuentes.insert(p->numero);
            }
        llevadas += d->lineas.size();
        if (destino != QLatin1String("FACT") && fuentes.size() > 1)
            c.Falla(kRegla, QStringLiteral("%1 junta %2 documentos de origen; cada documento marcado hace el suyo")
                                .arg(Mayuscula(d->Nombre()), QString::number(fuentes.size())));
        if (destino == QLatin1String("FACT") && fuentes.size() > 1) {
            const DocumentoGuardado *primero = previo.Busca(s.tipo, s.serie, *fuentes.begin());
            for (double f : fuentes) {
                const DocumentoGuardado *o2 = previo.Busca(s.tipo, s.serie, f);
                if (!primero || !o2)
                    continue;
                if (o2->tercero != primero->tercero || !agrupa(o2->tercero))
                    c.Falla(kRegla, QStringLiteral("%1 junta el documento %2 (cliente %3) con el %4 (cliente %5), que no "
                                                   "se agrupan")
                                        .arg(Mayuscula(d->Nombre()), numero(primero->numero), primero->tercero,
                                             numero(f), o2->tercero));
                else if (Centimos(o2->dto) != Centimos(primero->dto) ||
                         Centimos(o2->porGastos) != Centimos(primero->porGastos) || o2->forma != primero->forma)
                    c.Falla(kRegla, QStringLiteral("%1 junta los documentos %2 y %3, de descuento, gastos o forma de pago "
                                                   "distintos")
                                        .arg(Mayuscula(d->Nombre()), numero(primero->numero), numero(f)));
            }
        }
    }
    if (destino != QLatin1String("FACT") && hechos.size() != s.documentos.size())
        c.Falla(kRegla, QStringLiteral("Se marcaron %1 documentos y el ciclo hizo %2")
                            .arg(QString::number(s.documentos.size()), QString::number(hechos.size())));
    if (llevadas != marcadas.size())
        c.Falla(kRegla, QStringLiteral("Se marcaron %1 líneas y los documentos hechos tienen %2")
                            .arg(QString::number(marcadas.size()), QString::number(llevadas)));
    const std::set<double> nuevos(hechos.begin(), hechos.end());
    for (const auto &[n, l] : listadas) {
        const DocumentoGuardado *d = libro.Busca(s.tipo, s.serie, n);
        const LineaGuardada *linea = nullptr;
        if (d)
            for (const LineaGuardada &x : d->lineas)
                if (x.linea == l)
                    linea = &x;
        if (!linea)
            continue;
        if (marcadas.count({n, l}) && !nuevos.count(linea->docuVa))
            c.Falla(kRegla, QStringLiteral("La línea %1 %2, marcada, no queda llevada a ninguno de los documentos hechos (%3)")
                                .arg(QString::number(l), d->Del(), numero(linea->docuVa)));
        if (!marcadas.count({n, l}) && linea->docuVa != 0)
            c.Falla(kRegla, QStringLiteral("La línea %1 %2, sin marcar, queda llevada al documento %3")
                                .arg(QString::number(l), d->Del(), numero(linea->docuVa)));
    }
}

// A way of paying typed in a note's header is the invoice's that takes it,
// for the receipts' rules (the invoicing run's own rule holds the rest).
void formasTecleadas(const Libro &previo, const std::vector<double> &hechas, const QString &serie)
{
    const QString ejercicio = EjercicioAbierto();
    for (double n : hechas) {
        const ClaveDeRegistro factura{ejercicio, QStringLiteral("FACT"), serie, n};
        const auto o = RegistroDeOrigenes().find(factura);
        if (o == RegistroDeOrigenes().end())
            continue;
        for (const std::optional<Procedencia> &p : o->second) {
            if (!p || p->tipo != QLatin1String("ALBA") || !previo.Busca(p->tipo, p->serie, p->numero))
                continue;
            const auto t = FormasTecleadas().find({ejercicio, p->tipo, p->serie, p->numero});
            if (t != FormasTecleadas().end())
                FormasTecleadas()[factura] = t->second;
        }
    }
}

Resultado enLaVentana(Contexto &c, const Via &via)
{
    const QString origen = QLatin1String(via.origen);
    const QString destino = via.destinos.size() == 1
                                ? via.destinos.front()
                                : c.Uno(QStringLiteral("hacia"), via.destinos);
    const QString serie = c.escritorio.Serie().toUpper();
    const Libro previo = LeeLibro();
    if (pendientes(previo, origen, serie, {}).empty())
        return Resultado::Nada;

    // The filter panel, as the office leaves it before asking for the list.
    // The window opens on the month so far and every customer.
    Filtro filtro;
    filtro.desde = QDate(c.dia.year(), c.dia.month(), 1);
    filtro.hasta = c.dia;
    if (origen != QLatin1String("PRES")) {
        filtro.porFecha = c.Moneda(QStringLiteral("filtra por fecha"), 35);
        if (filtro.porFecha) {
            filtro.desde = c.dia.addDays(-c.Entre(QStringLiteral("días atrás desde"), 0, 40));
            filtro.hasta = filtro.desde.addDays(c.Entre(QStringLiteral("días del filtro"), 0, 40));
        }
        filtro.porCliente = c.Moneda(QStringLiteral("filtra por cliente"), 35);
        if (filtro.porCliente) {
            QStringList clientes = Maestros::Clientes();
            filtro.clienteDesde = c.Uno(QStringLiteral("cliente desde"), clientes);
            clientes.erase(std::remove_if(clientes.begin(), clientes.end(),
                                          [&](const QString &k) { return k < filtro.clienteDesde; }),
                           clientes.end());
            filtro.clienteHasta = c.Uno(QStringLiteral("cliente hasta"), clientes);
        }
        filtro.porForma = c.Moneda(QStringLiteral("filtra por forma de pago"), 20);
        if (filtro.porForma) {
            QStringList formas{QStringLiteral("0001")};
            for (const DocumentoGuardado &d : previo.documentos)
                if (d.tipo == origen && d.serie == serie && !d.forma.trimmed().isEmpty() && !formas.contains(d.forma.trimmed()))
                    formas << d.forma.trimmed();
            filtro.forma = c.Uno(QStringLiteral("forma de pago"), formas);
        }
    }
    const Esperado esperado = pendientes(previo, origen, serie, filtro);

    c.escritorio.Recoge();
    c.escritorio.Menu("M4010");
    CICLOVEN *w = test::VentanaVisible<CICLOVEN>("CICLOVEN");
    if (!w) {
        c.Falla(kRegla, QStringLiteral("Ventas → Ciclo de Ventas no abre su ventana"));
        return Resultado::Rechazado;
    }
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        c.Cuenta(QStringLiteral("la ventana del ciclo no se activa"));
    const auto cierra = [&] { c.escritorio.Recoge(); };
    // A step of the cycle not in use offers no list and makes nothing.
    if (w->BotonPaso(via.paso)->isHidden() || w->BotonPaso(pasoDe(destino) + 1)->isHidden()) {
        c.Cuenta(QStringLiteral("el ciclo no usa %1 o %2").arg(origen, destino));
        cierra();
        return Resultado::Nada;
    }

    ponCasilla(w->Check(7), filtro.porFecha);
    ponCasilla(w->Check(8), filtro.porCliente);
    ponCasilla(w->Check(9), filtro.porForma);
    if (filtro.porFecha) {
        TecleaFecha(c, w->inicic(), filtro.desde, QStringLiteral("la fecha desde del ciclo"));
        TecleaFecha(c, w->fincic(), filtro.hasta, QStringLiteral("la fecha hasta del ciclo"));
    }
    if (filtro.porCliente) {
        tecleaCodigo(c, w->Text(1), filtro.clienteDesde, QStringLiteral("cliente desde del ciclo"));
        if (c.Moneda(QStringLiteral("cliente hasta con la lupa"), 30)) {
            // The magnifier at the box's end: the customers' lookup, the code's row picked.
            const QString hasta = filtro.clienteHasta;
            test::enLaBusqueda([hasta](session::LISEM &d) { test::eligeEnColumna(d, 0, hasta); });
            if (auto *lupa = w->SSPanel12()->findChild<QLabel *>(QStringLiteral("Image9")))
                QTest::mouseClick(lupa, Qt::LeftButton, {}, QPoint(2, 2));
            if (w->Text(2)->text().trimmed() != hasta)
                c.Falla(kRegla, QStringLiteral("Elegido con la lupa el cliente %1, la caja «hasta» queda en «%2»")
                                    .arg(hasta, w->Text(2)->text()));
        } else {
            tecleaCodigo(c, w->Text(2), filtro.clienteHasta, QStringLiteral("cliente hasta del ciclo"));
        }
    }
    if (filtro.porForma)
        tecleaCodigo(c, w->Text(3), filtro.forma, QStringLiteral("forma de pago del ciclo"));
    QStringList dicho;
    if (filtro.porFecha)
        dicho << QStringLiteral("del %1 al %2").arg(filtro.desde.toString(QStringLiteral("dd/MM/yyyy")),
                                                     filtro.hasta.toString(QStringLiteral("dd/MM/yyyy")));
    if (filtro.porCliente)
        dicho << QStringLiteral("clientes %1 a %2").arg(filtro.clienteDesde, filtro.clienteHasta);
    if (filtro.porForma)
        dicho << QStringLiteral("forma de pago %1").arg(filtro.forma);

    QTest::mouseClick(w->BotonPaso(via.paso), Qt::LeftButton);
    QTest::mouseClick(w->Label6(1), Qt::LeftButton);
    ui::FlexGrid &g = *w->SELEDOCU();
    std::vector<FilaLista> lista = filasDeLaLista(*w);
    listaComoEsperada(c, lista, esperado, origen);
    c.Cuenta(QStringLiteral("pendientes de %1%2: %3 documentos")
                 .arg(origen, dicho.isEmpty() ? QString() : QStringLiteral(" (") + dicho.join(QStringLiteral(", ")) + u')',
                      QString::number(esperado.size())));
    if (esperado.empty()) {
        cierra();
        return Resultado::Nada;
    }

    // The ticks, as the check means them: by hand, one document from the
    // menu, or all from the menu.
    documents::SeleccionCiclo s;
    s.tipo = origen;
    s.serie = serie;
    const QString como = c.Uno(QStringLiteral("marca"), {QStringLiteral("a mano"), QStringLiteral("un documento"),
                                                         QStringLiteral("todo")});
    std::vector<double> numeros;
    for (const FilaLista &f : lista)
        if (f.linea == 0)
            numeros.push_back(f.numero);
    if (numeros.empty()) {
        cierra();
        return Resultado::Nada;
    }
    const auto filaDe = [&](double n) {
        for (const FilaLista &f : lista)
            if (f.numero == n && f.linea == 0)
                return f.fila;
        return -1;
    };
    const auto todas = [&](double n) {
        documents::DocumentoMarcado m{n, {}, {}};
        for (const Pendiente &p : esperado.at(n))
            m.lineas.push_back(p.linea);
        return m;
    };
    if (como == QLatin1String("todo")) {
        if (QAction *a = DelMenuDelCiclo(*w, 1, QStringLiteral("Todo")))
            a->trigger();
        for (const auto &[n, ls] : esperado)
            s.documentos.push_back(todas(n));
    } else if (como == QLatin1String("un documento")) {
        const double n = c.Uno(QStringLiteral("documento"), numeros);
        g.setFocus();
        g.Select(filaDe(n), 0);
        if (QAction *a = DelMenuDelCiclo(*w, filaDe(n), QStringLiteral("Documento")))
            a->trigger();
        if (esperado.count(n))
            s.documentos.push_back(todas(n));
    } else {
        for (double n : numeros) {
            if (!esperado.count(n) || !c.Moneda(QStringLiteral("marca el documento ") + numero(n), 60))
                continue;
            const std::vector<Pendiente> &ls = esperado.at(n);
            documents::DocumentoMarcado m{n, {}, {}};
            for (const Pendiente &p : ls)
                if (ls.size() == 1 || c.Moneda(QStringLiteral("con su línea %1/%2").arg(numero(n), QString::number(p.linea)), 75))
                    m.lineas.push_back(p.linea);
            if (m.lineas.empty())
                continue;
            if (m.lineas.size() == ls.size()) {
                marca(g, filaDe(n));
            } else {
                despliega(g, filaDe(n));
                for (double l : m.lineas)
                    for (const FilaLista &f : filasDeLaLista(*w))
                        if (f.numero == n && f.linea == l)
                            marca(g, f.fila);
            }
            s.documentos.push_back(std::move(m));
        }
    }
    // The list is by customer name and number: what is ticked goes in that order.
    std::vector<documents::DocumentoMarcado> ordenados;
    for (double n : numeros)
        for (const documents::DocumentoMarcado &m : s.documentos)
            if (m.numero == n)
                ordenados.push_back(m);
    s.documentos = std::move(ordenados);
    if (s.documentos.empty()) {
        cierra();
        return Resultado::Nada;
    }
    QStringList marcados;
    for (const documents::DocumentoMarcado &m : s.documentos) {
        QStringList ls;
        for (double l : m.lineas)
            ls << QString::number(l);
        marcados << QStringLiteral("%1 (líneas %2)").arg(numero(m.numero), ls.join(u','));
    }
    c.Cuenta(QStringLiteral("marca %1 (%2), hacia %3").arg(marcados.join(QStringLiteral(", ")), como, destino));

    // The template of the kind made, chosen now and then: a setting the run
    // stores, so only where the run must go through.
    const bool enSuAno = sesion().EjercicioActivo.trimmed().toInt() == c.dia.year();
    std::optional<QString> plantilla;
    if (c.Moneda(QStringLiteral("elige la plantilla"), 25) && enSuAno) {
        // The dialog offers the program's templates of that kind, as the
        // window's filter names them: the user picks one that is there, a
        // document's layout (the kind's listings match the filter too, and
        // print no document).
        const QString carpeta = RutaEnPrograma(QStringLiteral("Informes"));
        const QString clave = QString::fromLatin1(claveDelTipo(destino));
        QStringList hay;
        for (const QString &f : QDir(carpeta).entryList({clave.left(3) + QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
            if (f.toUpper().startsWith(clave) && !f.contains(QLatin1String("listado"), Qt::CaseInsensitive) &&
                !f.contains(QLatin1String("pendientes"), Qt::CaseInsensitive) &&
                !f.contains(QLatin1String("Prov"), Qt::CaseInsensitive))
                hay << f;
        if (hay.isEmpty()) {
            c.Falla(kRegla, QStringLiteral("No hay plantillas de %1 en %2 que elegir").arg(clave, carpeta));
            return Resultado::Nada;
        }
        const QString nombre = c.Uno(QStringLiteral("plantilla"), hay);
        c.usuario.EligeFichero(carpeta + u'/' + nombre);
        QTest::mouseDClick(w->seleinfo(pasoDe(destino)), Qt::LeftButton);
        plantilla = nombre;
        if (w->Info(pasoDe(destino))->text().trimmed() != nombre)
            c.Falla(kRegla, QStringLiteral("Elegida la plantilla %1, la ventana muestra «%2»")
                                .arg(nombre, w->Info(pasoDe(destino))->text().trimmed()));
    }

    const bool imprime = c.Moneda(QStringLiteral("imprime lo generado"), 40);
    ponCasilla(w->Check(6), imprime);
    std::vector<Impreso> impresos;
    report::FijaDialogoInforme([&impresos, destino](QWidget *) {
        const report::ParametrosInforme &p = report::parametrosInforme();
        const bool fact = destino == QLatin1String("FACT"), alba = destino == QLatin1String("ALBA");
        impresos.push_back({p.InformeTipo, fact ? p.DesdeFacturas : alba ? p.DesdeAlbaranes : p.DesdePedidos,
                            fact ? p.HastaFacturas : alba ? p.HastaAlbaranes : p.HastaPedidos, p.InformePlantilla});
    });
    QAction *hace = DelMenuDelCiclo(*w, filaDe(s.documentos.front().numero), menuDe(destino));
    if (!hace) {
        report::FijaDialogoInforme([](QWidget *) {});
        c.Falla(kRegla, QStringLiteral("El menú de la lista no ofrece «%1»").arg(menuDe(destino)));
        cierra();
        return Resultado::Rechazado;
    }
    if (enSuAno)
        c.DebeHacerse(QStringLiteral("líneas pendientes marcadas en el ejercicio del día"));
    const qsizetype vistos = c.usuario.Vistos().size();
    hace->trigger();
    report::FijaDialogoInforme([](QWidget *) {});
    const QStringList dichos = c.usuario.Vistos().mid(vistos);
    const std::vector<FilaLista> quedan = filasDeLaLista(*w);
    // Now and then the kind made printed from its own step of the frame
    // ("Imprimir ..."): the report of that kind, with its template.
    std::optional<Impreso> delPaso;
    if (c.Moneda(QStringLiteral("imprime desde su paso"), 25)) {
        report::FijaDialogoInforme([&delPaso](QWidget *) {
            const report::ParametrosInforme &p = report::parametrosInforme();
            delPaso = Impreso{p.InformeTipo, 0, 0, p.InformePlantilla};
        });
        QTest::mouseClick(w->BotonPaso(pasoDe(destino) + 1), Qt::LeftButton);
        QTest::mouseClick(w->Label6(2), Qt::LeftButton);
        report::FijaDialogoInforme([](QWidget *) {});
        const double tipo = destino == QLatin1String("FACT") ? 1 : destino == QLatin1String("ALBA") ? 2 : 3;
        if (!delPaso)
            c.Falla(kRegla, QStringLiteral("«Imprimir» del paso de %1 no muestra el diálogo de impresión").arg(destino));
        else if (delPaso->tipo != tipo || (plantilla && !delPaso->plantilla.endsWith(QStringLiteral("/Informes/") + *plantilla)))
            c.Falla(kRegla, QStringLiteral("«Imprimir» del paso de %1 imprime el tipo %2 con «%3»; su paso pide el tipo %4%5")
                                .arg(destino, QString::number(delPaso->tipo), delPaso->plantilla, QString::number(tipo),
                                     plantilla ? QStringLiteral(" con ") + *plantilla : QString()));
    }
    cierra();

    const Libro libro = LeeLibro();
    std::vector<double> hechos;
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == destino && d.serie == serie && !previo.Busca(destino, serie, d.numero))
            hechos.push_back(d.numero);
    std::sort(hechos.begin(), hechos.end());
    RegistraTanda(previo, s, destino, hechos);
    if (destino != QLatin1String("FACT")) {
        for (double n : hechos)
            FilasCopiadas().insert({EjercicioAbierto(), destino, serie, n});
        TasasDeLasCopias(destino, serie, hechos);
    } else if (origen == QLatin1String("ALBA")) {
        formasTecleadas(previo, hechos, serie);
    }
    QStringList hechosDichos;
    for (double n : hechos)
        hechosDichos << numero(n);
    c.Cuenta(QStringLiteral("hechos %1").arg(hechosDichos.join(u',')));
    if (hechos.empty())
        return Resultado::Rechazado;
    // What the window says it made: those numbers, nothing left behind.
    const QString resumen = resumenDe(destino, serie, hechos);
    if (!std::any_of(dichos.begin(), dichos.end(), [&](const QString &m) { return m.startsWith(u'«' + resumen + u'»'); }))
        c.Falla(kRegla, QStringLiteral("Tras la tanda la ventana no dice «%1»: %2").arg(resumen, dichos.join(QStringLiteral(" | "))));
    for (const QString &m : dichos)
        if (m.contains(QStringLiteral("No se han podido procesar")))
            c.Falla(kRegla, QStringLiteral("La tanda deja documentos marcados sin procesar: %1").arg(m));

    std::set<std::pair<double, double>> listadas;
    for (const FilaLista &f : lista)
        if (f.linea != 0)
            listadas.insert({f.numero, f.linea});
    tandaComoMarcada(c, previo, libro, s, destino, hechos, listadas);
    // The list shown again holds what was left pending, nothing ticked gone on.
    for (const FilaLista &f : quedan)
        for (const documents::DocumentoMarcado &m : s.documentos)
            if (f.numero == m.numero && f.linea != 0 && std::count(m.lineas.begin(), m.lineas.end(), f.linea))
                c.Falla(kRegla, QStringLiteral("Tras la tanda la lista sigue mostrando la línea %1 del documento %2")
                                    .arg(QString::number(f.linea), numero(f.numero)));

    // Printed: once for each range of the numbers made, the kind's template.
    std::vector<Impreso> esperados;
    if (imprime)
        for (const auto &[desde, hasta] : tramos(hechos))
            esperados.push_back({destino == QLatin1String("FACT") ? 1.0 : destino == QLatin1String("ALBA") ? 2.0 : 3.0,
                                 desde, hasta, {}});
    if (impresos.size() != esperados.size())
        c.Falla(kRegla, QStringLiteral("Se imprime %1 veces lo hecho (%2), no %3")
                            .arg(QString::number(impresos.size()), hechosDichos.join(u','), QString::number(esperados.size())));
    for (size_t i = 0; i < std::min(impresos.size(), esperados.size()); ++i) {
        const Impreso &a = impresos[i], &b = esperados[i];
        if (a.tipo != b.tipo || a.desde != b.desde || a.hasta != b.hasta)
            c.Falla(kRegla, QStringLiteral("La impresión %1 es del tipo %2, números %3 a %4; lo hecho pide el tipo %5, %6 a %7")
                                .arg(QString::number(i + 1), QString::number(a.tipo), numero(a.desde), numero(a.hasta),
                                     QString::number(b.tipo), numero(b.desde), numero(b.hasta)));
        if (plantilla && !a.plantilla.endsWith(QStringLiteral("/Informes/") + *plantilla))
            c.Falla(kRegla, QStringLiteral("La impresión %1 usa la plantilla «%2», no la elegida %3")
                                .arg(QString::number(i + 1), a.plantilla, *plantilla));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeCiclo2(std::vector<Operacion> &ops)
{
    static const Via vias[] = {
        {"ciclo en la ventana: presupuestos", 1, "PRES", {"PEDI", "ALBA", "FACT"}},
        {"ciclo en la ventana: pedidos a albaranes", 2, "PEDI", {"ALBA"}},
        {"ciclo en la ventana: factura pedidos", 2, "PEDI", {"FACT"}},
        {"ciclo en la ventana: factura albaranes", 3, "ALBA", {"FACT"}},
    };
    for (const Via &v : vias)
        ops.push_back({QString::fromUtf8(v.nombre), 1, [&v](Contexto &c) { return enLaVentana(c, v); }});
}

} // namespace torvex::secuencia
