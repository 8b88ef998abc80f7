// The documents of both sides as the office makes them in their windows:
// new ones, reopened and changed, deleted, processed into the next kind,
// and the invoicing run over delivery notes.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "documents/VentanaDePrueba.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/stock/TablasDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "support/MenuEmergente.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

bool esCompra(const QString &tipo) { return tipo.startsWith(u'C'); }

struct NombreTipo {
    const char *tipo, *nombre;
    bool femenino;
};
const NombreTipo kNombres[] = {
    {"PRES", "presupuesto", false},       {"PEDI", "pedido", false},           {"ALBA", "albarán", false},
    {"FACT", "factura", true},            {"DEVO", "devolución", true},        {"CPED", "pedido de compra", false},
    {"CALB", "albarán de compra", false}, {"CFAC", "factura de compra", true},
};

QString nombreTipo(const QString &tipo)
{
    for (const NombreTipo &n : kNombres)
        if (tipo == QLatin1String(n.tipo))
            return QString::fromUtf8(n.nombre);
    return tipo;
}

// "nuevo albarán", "nueva factura".
QString nuevoTipo(const QString &tipo)
{
    for (const NombreTipo &n : kNombres)
        if (tipo == QLatin1String(n.tipo))
            return (n.femenino ? QStringLiteral("nueva ") : QStringLiteral("nuevo ")) + QString::fromUtf8(n.nombre);
    return tipo;
}

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

// A quantity, price and discount as the office types them.
struct LineaTecleada {
    QString articulo;
    int cantidad = 1;
    std::optional<double> precio;
    int descuento = 0;
};

LineaTecleada lineaAlAzar(Contexto &c, bool compra)
{
    LineaTecleada l;
    l.articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    l.cantidad = c.Entre(QStringLiteral("cantidad"), 1, 12);
    if (compra || c.Moneda(QStringLiteral("teclea el precio"), 40))
        l.precio = c.Entre(QStringLiteral("precio en céntimos"), 50, 4000) / 100.0;
    if (c.Moneda(QStringLiteral("con descuento"), 25))
        l.descuento = c.Uno(QStringLiteral("descuento"), {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")}).toInt();
    return l;
}

QString describe(const LineaTecleada &l)
{
    QString t = QStringLiteral("%1 × %2").arg(QString::number(l.cantidad), l.articulo);
    if (l.precio)
        t += QStringLiteral(" a ") + importe(*l.precio);
    if (l.descuento)
        t += QStringLiteral(" dto. %1 %").arg(l.descuento);
    return t;
}

void teclea(documents::IMFAC *w, int fila, const LineaTecleada &l)
{
    test::escribeCelda(*w, fila, C::Articulo, l.articulo);
    test::escribeCelda(*w, fila, C::Cantidad, QString::number(l.cantidad));
    if (l.precio)
        test::escribeCelda(*w, fila, C::Precio, importe(*l.precio));
    if (l.descuento)
        test::escribeCelda(*w, fila, C::Descuento, QString::number(l.descuento));
}

// The general discount typed in its box and left with Tab.
void descuentoGeneral(Contexto &c, documents::IMFAC *w)
{
    const QString dto = c.Uno(QStringLiteral("descuento general"),
                              {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10")});
    c.Cuenta(QStringLiteral("descuento general %1 %").arg(dto));
    w->Text1->setFocus();
    w->Text1->selectAll();
    QTest::keyClicks(w->Text1, dto);
    QTest::keyClick(w->Text1, Qt::Key_Tab);
}

// The line rows of the document shown (its last row is always empty).
int lineas(documents::IMFAC *w) { return documents::CuentaLineas(w->Doc()); }

QString numeroMostrado(documents::IMFAC *w) { return QString::number(qint64(w->cText61->text().toDouble())); }

// Grabar, as the user clicks it; true when the document is stored as shown.
bool graba(Contexto &c, documents::IMFAC *w)
{
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    w->Doc().Modificado = true; // what the click saves is all the window holds
    w->Command2->click();
    return w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
}

Resultado nuevo(Contexto &c, const QString &tipo)
{
    const bool compra = esCompra(tipo);
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;
    const QString tercero = compra ? c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores())
                                   : c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(tercero);
    test::pulsa(Qt::Key_Return);
    QStringList lineasTecleadas;
    const int n = c.Entre(QStringLiteral("líneas"), 1, 3);
    for (int i = 1; i <= n; ++i) {
        const LineaTecleada l = lineaAlAzar(c, compra);
        teclea(w, i, l);
        lineasTecleadas << describe(l);
    }
    c.Cuenta(QStringLiteral("%1 de %2: %3").arg(nuevoTipo(tipo), tercero, lineasTecleadas.join(", ")));
    if (!compra && tipo != QLatin1String("DEVO") && c.Moneda(QStringLiteral("con descuento general"), 20))
        descuentoGeneral(c, w);
    const bool hecho = graba(c, w);
    if (hecho)
        c.Cuenta(QStringLiteral("grabado con el nº %1, total %2").arg(numeroMostrado(w), w->cText69->text()));
    Escritorio::Cierra(w);
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

// The stored numbers of a kind in its series, in order.
std::vector<double> guardados(const QString &tipo)
{
    std::vector<double> out;
    const documents::TablasDocumento *t = documents::TablasDe(tipo);
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return out;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(t->C("Numero"), t->Cabecera(), t->C("Canal")),
        dao::RecordsetType::Snapshot, {SerieDe(tipo)});
    for (; !rs->eof(); rs->MoveNext())
        out.push_back(rs->value(0).toDouble());
    rs->Close();
    return out;
}

// The portfolio each receipt of a stored invoice is in, by receipt number.
std::map<QString, QString> carterasDeRecibos(const QString &tipo, double numero)
{
    std::map<QString, QString> out;
    if (tipo != QLatin1String("FACT") && tipo != QLatin1String("DEVO") && tipo != QLatin1String("CFAC"))
        return out;
    dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERACODIGO FROM ACUCARTERATABLA WHERE ACUCARTERALADO = ? AND "
                       "ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = ?"),
        dao::RecordsetType::Snapshot, {data::LadoRecibos(esCompra(tipo)), numero, SerieDe(tipo)});
    for (; !rs->eof(); rs->MoveNext())
        out[rs->value(0).toString().trimmed()] = rs->value(1).toString().trimmed();
    rs->Close();
    return out;
}

// A stored document of the kind, loaded in its window; nullptr when there
// is none (nothing to do) or it did not load (refused).
documents::IMFAC *abreUno(Contexto &c, const QString &tipo, Resultado &r)
{
    const std::vector<double> hay = guardados(tipo);
    if (hay.empty()) {
        r = Resultado::Nada;
        return nullptr;
    }
    const double numero = c.Uno(QStringLiteral("número"), hay);
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w) {
        r = Resultado::Nada;
        return nullptr;
    }
    c.Cuenta(QStringLiteral("abre %1 %2/%3").arg(nombreTipo(tipo), SerieDe(tipo), QString::number(qint64(numero))));
    if (!Escritorio::Carga(w, numero)) {
        c.Cuenta(QStringLiteral("no se carga"));
        Escritorio::Cierra(w);
        r = Resultado::Rechazado;
        return nullptr;
    }
    return w;
}

Resultado cambia(Contexto &c, const QString &tipo)
{
    Resultado r = Resultado::Nada;
    documents::IMFAC *w = abreUno(c, tipo, r);
    if (!w)
        return r;
    const bool compra = esCompra(tipo);
    const int n = lineas(w);
    const int fila = c.Entre(QStringLiteral("fila"), 1, std::max(n, 1));
    static const QStringList cambios{QStringLiteral("cantidad"),    QStringLiteral("precio"),
                                     QStringLiteral("descuento"),   QStringLiteral("artículo"),
                                     QStringLiteral("línea nueva"), QStringLiteral("quita la línea"),
                                     QStringLiteral("comisión"),    QStringLiteral("texto libre"),
                                     QStringLiteral("nada"),        QStringLiteral("descuento general"),
                                     QStringLiteral("número de serie")};
    switch (cambios.indexOf(c.Uno(QStringLiteral("cambio"), cambios))) {
    case 0: {
        const int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 15);
        c.Cuenta(QStringLiteral("línea %1: cantidad %2").arg(fila).arg(cantidad));
        test::escribeCelda(*w, fila, C::Cantidad, QString::number(cantidad));
        break;
    }
    case 1: {
        const double precio = c.Entre(QStringLiteral("precio en céntimos"), 50, 4000) / 100.0;
        c.Cuenta(QStringLiteral("línea %1: precio %2").arg(QString::number(fila), importe(precio)));
        test::escribeCelda(*w, fila, C::Precio, importe(precio));
        break;
    }
    case 2: {
        const int dto = c.Uno(QStringLiteral("descuento"), {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("10"),
                                                             QStringLiteral("15"), QStringLiteral("20")})
                            .toInt();
        c.Cuenta(QStringLiteral("línea %1: descuento %2 %").arg(fila).arg(dto));
        test::escribeCelda(*w, fila, C::Descuento, QString::number(dto));
        break;
    }
    case 3: {
        const QString articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
        c.Cuenta(QStringLiteral("línea %1: artículo %2").arg(QString::number(fila), articulo));
        test::escribeCelda(*w, fila, C::Articulo, articulo);
        break;
    }
    case 4: {
        const LineaTecleada l = lineaAlAzar(c, compra);
        c.Cuenta(QStringLiteral("línea nueva %1: %2").arg(QString::number(n + 1), describe(l)));
        teclea(w, n + 1, l);
        break;
    }
    case 5: {
        if (n < 2) {
            c.Cuenta(QStringLiteral("sin cambios"));
            break;
        }
        c.Cuenta(QStringLiteral("quita la línea %1").arg(fila));
        w->CUERPOFA->setFocus();
        w->CUERPOFA->Select(fila, C::Cantidad);
        test::RespondeMenu(QStringLiteral("Eliminar linea"),
                           [&] { emit w->CUERPOFA->MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
        break;
    }
    case 6: {
        const int comision = c.Entre(QStringLiteral("comisión"), 0, 10);
        c.Cuenta(QStringLiteral("línea %1: comisión %2 %").arg(fila).arg(comision));
        test::escribeCelda(*w, fila, C::Comision, QString::number(comision));
        break;
    }
    case 7: {
        c.Cuenta(QStringLiteral("cambia el texto libre"));
        w->Text2->setFocus();
        QTest::keyClicks(w->Text2, QStringLiteral(" Revisado."));
        break;
    }
    case 9:
        if (compra || tipo == QLatin1String("DEVO"))
            c.Cuenta(QStringLiteral("sin cambios"));
        else
            descuentoGeneral(c, w);
        break;
    case 10: {
        if (w->CUERPOFA->ColHidden(C::NumeroSerie)) {
            c.Cuenta(QStringLiteral("sin cambios"));
            break;
        }
        const QString serie = QStringLiteral("NS%1").arg(c.Entre(QStringLiteral("número de serie"), 100, 999));
        c.Cuenta(QStringLiteral("línea %1: número de serie %2").arg(QString::number(fila), serie));
        test::escribeCelda(*w, fila, C::NumeroSerie, serie);
        break;
    }
    default:
        c.Cuenta(QStringLiteral("sin cambios"));
        break;
    }
    const double numero = w->cText61->text().toDouble();
    const std::map<QString, QString> antes = carterasDeRecibos(tipo, numero);
    const bool hecho = graba(c, w);
    if (hecho) {
        c.Cuenta(QStringLiteral("grabado, total %1").arg(w->cText69->text()));
        // Its receipts stay in the portfolio each was in: the payment method is as it was.
        for (const auto &[recibo, cartera] : carterasDeRecibos(tipo, numero))
            if (antes.count(recibo) && antes.at(recibo) != cartera)
                c.Falla(QStringLiteral("recibo-movido"),
                        QStringLiteral("Al grabarla de nuevo, el recibo %1 ha pasado de la cartera %2 a la %3")
                            .arg(recibo, antes.at(recibo), cartera));
    }
    Escritorio::Cierra(w);
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

Resultado borra(Contexto &c, const QString &tipo)
{
    Resultado r = Resultado::Nada;
    documents::IMFAC *w = abreUno(c, tipo, r);
    if (!w)
        return r;
    const double numero = w->cText61->text().toDouble();
    c.usuario.Responde(QStringLiteral("¿Seguro que desea eliminarlo?"), ui::vbYes);
    w->Command3->click();
    const std::vector<double> quedan = guardados(tipo);
    const bool borrado = std::find(quedan.begin(), quedan.end(), numero) == quedan.end();
    c.Cuenta(borrado ? QStringLiteral("borrado") : QStringLiteral("sigue guardado"));
    Escritorio::Cierra(w);
    return borrado ? Resultado::Hecho : Resultado::Rechazado;
}

// "Procesar" into the next kind, from the window's menu.
Resultado procesa(Contexto &c, const QString &tipo, const QString &destino)
{
    Resultado r = Resultado::Nada;
    documents::IMFAC *w = abreUno(c, tipo, r);
    if (!w)
        return r;
    const char *herramienta = destino == QLatin1String("PEDI") || destino == QLatin1String("CPED") ? "Tool1"
                              : destino == QLatin1String("ALBA") || destino == QLatin1String("CALB") ? "Tool2"
                                                                                                  : "Tool3";
    const std::vector<double> antes = guardados(destino);
    w->Command10->click();
    if (QMenu *m = w->ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->menu())
        m->hide();
    ui::CommandBarTool *t = w->ActiveBar21->Tools(QString::fromLatin1(herramienta));
    if (!t || !t->Enabled()) {
        c.Cuenta(QStringLiteral("el menú no ofrece %1").arg(nombreTipo(destino)));
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    c.Cuenta(QStringLiteral("procesa a %1").arg(nombreTipo(destino)));
    t->action()->trigger();
    const std::vector<double> despues = guardados(destino);
    Escritorio::Cierra(w);
    if (despues.size() <= antes.size())
        return Resultado::Rechazado;
    c.Cuenta(QStringLiteral("hecho: %1 nº %2").arg(nombreTipo(destino), QString::number(qint64(despues.back()))));
    return Resultado::Hecho;
}

// The invoicing run over some pending delivery notes, some of their lines.
Resultado facturaAlbaranes(Contexto &c)
{
    const documents::TablasDocumento *t = documents::TablasDe(QStringLiteral("ALBA"));
    std::map<double, std::pair<QString, std::vector<double>>> pendientes;
    dao::RecordsetRef rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT l.ALBARAN2Numero, l.ALBARAN2Linea, c.ALBARANNombrecli FROM ALBARANESLineas l JOIN "
                       "AlbaranesTabla c ON c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = l.ALBARAN2Canal "
                       "WHERE l.ALBARAN2Canal = '00' AND l.ALBARAN2DocuVa = 0 ORDER BY c.ALBARANNombrecli, "
                       "l.ALBARAN2Numero, l.ALBARAN2Linea"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        auto &p = pendientes[rs->value(0).toDouble()];
        p.first = rs->value(2).toString();
        p.second.push_back(rs->value(1).toDouble());
    }
    rs->Close();
    if (pendientes.empty())
        return Resultado::Nada;
    documents::SeleccionCiclo s;
    s.tipo = QStringLiteral("ALBA");
    s.serie = QStringLiteral("00");
    QStringList dicho;
    for (const auto &[numero, p] : pendientes) {
        if (!c.Moneda(QStringLiteral("factura el albarán ") + QString::number(qint64(numero)), 60))
            continue;
        documents::DocumentoMarcado m{numero, p.first, {}};
        for (double l : p.second)
            if (p.second.size() == 1 ||
                c.Moneda(QStringLiteral("con su línea %1/%2").arg(qint64(numero)).arg(l), 75))
                m.lineas.push_back(l);
        if (m.lineas.empty())
            continue;
        QStringList ls;
        for (double l : m.lineas)
            ls << QString::number(l);
        dicho << QStringLiteral("%1 (líneas %2)").arg(QString::number(qint64(numero)), ls.join(u','));
        s.documentos.push_back(m);
    }
    if (s.documentos.empty())
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("factura los albaranes %1").arg(dicho.join(QStringLiteral(", "))));
    documents::AjustesCiclo a;
    a.usoAlbaranes = 1;
    a.desde = QDate(c.dia.year(), 1, 1);
    a.hasta = c.dia;
    a.hoy = c.dia;
    a.agrupa = [](const QString &) { return true; };
    const documents::ResultadoCiclo r = documents::FacturarAlbaranes(s, a);
    QStringList hechas;
    for (double n : r.numeros)
        hechas << QString::number(qint64(n));
    c.Cuenta(QStringLiteral("facturas %1%2").arg(hechas.join(u','),
                                                 r.error.isEmpty() ? QString() : QStringLiteral(" (") + r.error + u')'));
    return r.numeros.empty() ? Resultado::Rechazado : Resultado::Hecho;
}

} // namespace

QString SerieDe(const QString &tipo) { return tipo == QLatin1String("DEVO") ? QStringLiteral("AB") : QStringLiteral("00"); }

void AnadeDocumentos(std::vector<Operacion> &ops)
{
    const struct {
        const char *tipo;
        int nuevo, cambia, borra;
    } tipos[] = {
        {"PRES", 2, 2, 1}, {"PEDI", 3, 2, 1}, {"ALBA", 6, 4, 2}, {"FACT", 6, 5, 2},
        {"DEVO", 2, 1, 1}, {"CPED", 2, 1, 1}, {"CALB", 4, 2, 1}, {"CFAC", 4, 2, 1},
    };
    for (const auto &t : tipos) {
        const QString tipo = QString::fromLatin1(t.tipo);
        const QString nombre = nombreTipo(tipo);
        ops.push_back({nuevoTipo(tipo), t.nuevo, [tipo](Contexto &c) { return nuevo(c, tipo); }});
        ops.push_back({QStringLiteral("cambia ") + nombre, t.cambia, [tipo](Contexto &c) { return cambia(c, tipo); }});
        ops.push_back({QStringLiteral("borra ") + nombre, t.borra, [tipo](Contexto &c) { return borra(c, tipo); }, true});
    }
    const struct {
        const char *nombre, *desde, *hasta;
        int peso;
    } procesos[] = {
        {"procesa presupuesto a pedido", "PRES", "PEDI", 1},
        {"procesa presupuesto a albarán", "PRES", "ALBA", 1},
        {"procesa presupuesto a factura", "PRES", "FACT", 1},
        {"procesa pedido a albarán", "PEDI", "ALBA", 2},
        {"procesa pedido a factura", "PEDI", "FACT", 1},
        {"procesa albarán a factura", "ALBA", "FACT", 3},
        {"procesa pedido de compra a albarán", "CPED", "CALB", 1},
        {"procesa pedido de compra a factura", "CPED", "CFAC", 1},
        {"procesa albarán de compra a factura", "CALB", "CFAC", 2},
    };
    for (const auto &p : procesos) {
        const QString desde = QString::fromLatin1(p.desde), hasta = QString::fromLatin1(p.hasta);
        ops.push_back({QString::fromUtf8(p.nombre), p.peso,
                       [desde, hasta](Contexto &c) { return procesa(c, desde, hasta); }});
    }
    ops.push_back({QStringLiteral("factura albaranes"), 3, facturaAlbaranes});
}

} // namespace torvex::secuencia
