// S.A.T. → Caducidad de garantías, as the office asks it: a serial
// number the check typed into a sale of the open year, a document kind
// chosen in its list, the answer read row by row; then a serial number the
// check never typed, which must find nothing. The window writes nothing.

#include "secuencia/Operaciones.h"

#include "data/companias/Caducidades.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Anexos.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"
#include "tools/documentos/GARANTIAS.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

// The kinds the window asks for, as its list names them.
const std::vector<std::pair<QString, QString>> &clases()
{
    static const std::vector<std::pair<QString, QString>> v{{QStringLiteral("FACT"), QStringLiteral("Factura")},
                                                             {QStringLiteral("ALBA"), QStringLiteral("Albarán")},
                                                             {QStringLiteral("PEDI"), QStringLiteral("Pedido")},
                                                             {QStringLiteral("PRES"), QStringLiteral("Presupuesto")}};
    return v;
}

// A document as the window names it, written out here: its kind, series and
// number; a return, kept with the invoices in series AB, as one.
QString nombrado(const QString &tipo, const QString &serie, double numero)
{
    const QString clase = tipo == QLatin1String("FACT") && serie == QLatin1String("AB") ? QStringLiteral("Devolución")
                          : tipo == QLatin1String("FACT")                               ? QStringLiteral("Factura")
                          : tipo == QLatin1String("ALBA")                               ? QStringLiteral("Albarán")
                          : tipo == QLatin1String("PEDI")                               ? QStringLiteral("Pedido")
                                                                                        : QStringLiteral("Presupuesto");
    return QStringLiteral("%1 %2/%3").arg(clase, serie, QString::number(qint64(numero)));
}

// What the check's record says the window answers for each serial number
// and kind: each row as "document|article|description|warranty|supplier|
// name". The hammer has no usual supplier, so a sale's line names none. A
// pair the record cannot answer alone is left out: a document of the record
// that may stand in another series (moved and left there), one none of
// whose rows of the hammer holds the serial number (typed over by a change,
// or its line gone), or an invoice whose line a warranty's note handed on
// (the record follows the serial number of none).
using Respuestas = std::map<std::pair<QString, QString>, QStringList>;

Respuestas respuestas(const Libro &libro)
{
    Respuestas r;
    std::set<std::pair<QString, QString>> dudosas;
    std::set<QString> vendidos;
    // The notes of any year that carried each serial number, for the
    // invoices made of them.
    std::map<std::pair<QString, double>, std::set<QString>> deAlbaranes;
    for (const auto &[k, g] : GarantiasTecleadas()) {
        const auto &[ano, tipo, serie, numero] = k;
        if (tipo == QLatin1String("ALBA"))
            deAlbaranes[{serie, numero}].insert(g.numeros.begin(), g.numeros.end());
        if (ano != libro.ejercicio)
            continue;
        vendidos.insert(g.numeros.begin(), g.numeros.end());
        const DocumentoGuardado *d = libro.Busca(tipo, serie, numero);
        std::multiset<QString> guardados;
        if (d && Abierta(data::BaseCaducidades))
            Filas(data::BaseCaducidades,
                  QStringLiteral("SELECT serieex FROM extendido WHERE extendocumento = ? AND canalex = ? AND docuex = ? AND "
                                 "articuloex = ?"),
                  [&](dao::Recordset &x) { guardados.insert(Texto(x.value(0)).trimmed()); }, {tipo, serie, numero, g.articulo});
        const bool enOtraSerie = !d && std::any_of(libro.documentos.begin(), libro.documentos.end(), [&](const DocumentoGuardado &o) {
            return o.tipo == tipo && o.numero == numero;
        });
        for (const QString &s : g.numeros) {
            if (enOtraSerie || (d && guardados.count(s) == 0)) {
                dudosas.insert({s, tipo});
                continue;
            }
            if (d)
                r[{s, tipo}] << QStringList{nombrado(tipo, serie, numero), g.articulo,
                                            Maestros::Venta(g.articulo).descripcion,
                                            g.fecha.addDays(g.dias).toString(QStringLiteral("dd/MM/yyyy")), QString(),
                                            QString()}
                                    .join(u'|');
        }
    }
    // A note deleted after it was invoiced leaves its serial numbers on its
    // invoice's lines, which no longer say where they came from.
    for (const auto &[k, g] : GarantiasTecleadas()) {
        const auto &[ano, tipo, serie, numero] = k;
        if (ano != libro.ejercicio || tipo != QLatin1String("ALBA") || libro.Busca(tipo, serie, numero) ||
            !Abierta(data::BaseCaducidades))
            continue;
        for (const QString &s : g.numeros)
            Filas(data::BaseCaducidades,
                  QStringLiteral("SELECT 1 FROM extendido WHERE extendocumento = 'FACT' AND TRIM(serieex) = ?"),
                  [&](dao::Recordset &) { dudosas.insert({s, QStringLiteral("FACT")}); }, {s});
    }
    for (const DocumentoGuardado &d : libro.documentos)
        for (const LineaGuardada &l : d.lineas)
            if (l.viene && l.viene->tipo == QLatin1String("ALBA"))
                if (const auto i = deAlbaranes.find({l.viene->serie, l.viene->numero}); i != deAlbaranes.end())
                    for (const QString &s : i->second)
                        dudosas.insert({s, d.tipo});
    for (const QString &s : vendidos)
        for (const auto &[tipo, nombre] : clases())
            r[{s, tipo}];
    for (const auto &k : dudosas)
        r.erase(k);
    for (auto &[k, filas] : r)
        filas.sort();
    return r;
}

// The serial number typed into the box (clicked, emptied, typed), the kind
// chosen in the list with the keys, and the search run with Enter in the box
// or the side bar's Buscar; the grid's rows as shown.
QStringList busca(Contexto &c, tools::GARANTIAS *w, const QString &numero, int clase)
{
    auto *caja = w->findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *lista = w->findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *reja = w->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    if (!caja || !lista || !reja)
        return {QStringLiteral("(la ventana no tiene su caja, su lista o su rejilla)")};
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClicks(caja, numero);
    QTest::keyClick(caja, Qt::Key_Tab);
    QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : lista;
    QTest::keyClick(foco, Qt::Key_Home);
    for (int i = 0; i < clase; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : foco, Qt::Key_Down);
    if (c.Moneda(QStringLiteral("busca con Intro"), 50)) {
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        QTest::keyClick(caja, Qt::Key_Return);
    } else {
        w->Comando(QStringLiteral("BUSCAR"));
    }
    QStringList filas;
    for (int f = 1; f < reja->Rows(); ++f) {
        QStringList celdas;
        bool algo = false;
        for (int col = 0; col < 6; ++col) {
            celdas << reja->TextMatrix(f, col).trimmed();
            algo = algo || !celdas.back().isEmpty();
        }
        if (algo)
            filas << celdas.join(u'|');
    }
    filas.sort();
    return filas;
}

QString muestra(const QStringList &filas)
{
    return filas.isEmpty() ? QStringLiteral("ninguna") : filas.join(QStringLiteral("; "));
}

Resultado consultaGarantias(Contexto &c)
{
    const Libro libro = LeeLibro();
    const Respuestas r = respuestas(libro);
    // A serial number, then most times a kind it was sold in, else any kind.
    std::map<QString, std::pair<QStringList, QStringList>> clasesDe; // with rows, and all it can be asked in
    for (const auto &[k, filas] : r) {
        auto &[conFilas, todas] = clasesDe[k.first];
        todas << k.second;
        if (!filas.isEmpty())
            conFilas << k.second;
    }
    QStringList numeros;
    for (const auto &[n, x] : clasesDe)
        numeros << n;
    if (numeros.isEmpty())
        return Resultado::Nada;
    const QString numero = c.Uno(QStringLiteral("número de serie"), numeros);
    if (!clasesDe.count(numero))
        return Resultado::Nada;
    const auto &[conFilas, todas] = clasesDe.at(numero);
    const bool suya = !conFilas.isEmpty() && c.Moneda(QStringLiteral("en una clase en que se vendió"), 70);
    const QString tipo = c.Uno(QStringLiteral("clase"), suya ? conFilas : todas);
    const auto esta = std::find_if(clases().begin(), clases().end(), [&](const auto &x) { return x.first == tipo; });
    const int clase = int(esta - clases().begin());
    // A written step may name a kind the check cannot answer for.
    if (!r.count({numero, tipo}))
        return Resultado::Nada;
    const QStringList debe = r.at({numero, tipo});
    // A serial number of the form the check gives none it typed.
    std::set<QString> tecleados;
    for (const auto &[k, g] : GarantiasTecleadas())
        tecleados.insert(g.numeros.begin(), g.numeros.end());
    int otro = c.Entre(QStringLiteral("número nunca vendido"), 1000, 9999);
    while (tecleados.count(QStringLiteral("G%1").arg(otro)))
        otro = otro == 9999 ? 1000 : otro + 1;
    const QString nunca = QStringLiteral("G%1").arg(otro);
    const int claseNunca = c.Entre(QStringLiteral("clase del nunca vendido"), 0, int(clases().size()) - 1);

    bool abierta = false;
    test::CuandoAparezca<tools::GARANTIAS>("GARANTIAS", [&](tools::GARANTIAS *w) {
        abierta = true;
        const QStringList hay = busca(c, w, numero, clase);
        c.Cuenta(QStringLiteral("el número de serie %1 en %2: %3").arg(numero, clases()[size_t(clase)].second, muestra(hay)));
        if (hay != debe)
            c.Falla(QStringLiteral("garantia-consultada"),
                    QStringLiteral("Las garantías del número de serie %1 en %2 son %3, y deben ser %4")
                        .arg(numero, clases()[size_t(clase)].second, muestra(hay), muestra(debe)));
        const QStringList ninguna = busca(c, w, nunca, claseNunca);
        c.Cuenta(QStringLiteral("el número de serie %1, nunca vendido, en %2: %3")
                     .arg(nunca, clases()[size_t(claseNunca)].second, muestra(ninguna)));
        if (!ninguna.isEmpty())
            c.Falla(QStringLiteral("garantia-consultada"),
                    QStringLiteral("El número de serie %1, que nunca se vendió, tiene en %2 las garantías %3")
                        .arg(nunca, clases()[size_t(claseNunca)].second, muestra(ninguna)));
        w->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M6020");
    c.escritorio.Recoge();
    if (!abierta) {
        c.Falla(QStringLiteral("garantia-consultada"), QStringLiteral("La ventana de caducidad de garantías no se abre"));
        return Resultado::Rechazado;
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeGarantias(std::vector<Operacion> &ops)
{
    Operacion o{QStringLiteral("consulta las garantías"), 1, consultaGarantias};
    o.lee = true;
    ops.push_back(std::move(o));
}

} // namespace torvex::secuencia
