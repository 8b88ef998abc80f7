// An expense type whose template takes the invoice through the supplier's
// own account and pays it from the bank in the same entry (its total on a
// group account, which each expense fills in with its supplier's), made in
// the types window and used at once in the expenses grid, the entry read
// back line by line against what was typed; and the stock regularisation
// run on one article or a range, over rows planted out of step.

#include "secuencia/EnLosGastos.h"
#include "secuencia/Operaciones.h"

#include "data/compras/ComprasFacturas.h"
#include "data/empresa/Apuntes.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/TIPOSOPERA.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Gastos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Regularizacion.h"
#include "data/companias/Stocks.h"

#include <QAction>
#include <QLineEdit>

#include <map>
#include <optional>
#include <ranges>

namespace torvex::secuencia {

namespace {

using E = finance::EntradaGastos;
using T = finance::TIPOSOPERA;
using finance::LineaPlantilla;
using finance::OperacionGasto;

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

// The accounts the company's suppliers were made with.
const std::map<QString, QString> &cuentasDeProveedores()
{
    static const std::map<QString, QString> c{{QStringLiteral("0000000070"), QStringLiteral("4000000070")},
                                              {QStringLiteral("0000000071"), QStringLiteral("4000000071")},
                                              {QStringLiteral("0000000073"), QStringLiteral("4000000073")},
                                              {QStringLiteral("0000000042"), QStringLiteral("4000000042")}};
    return c;
}

struct LineaDeLaPlantilla {
    const char *tipo, *corta, *entera, *lado;
};

// Each expense's entry also settles it: the supplier's account takes the
// total and gives it back, paid from the bank. The group account is left
// short for the supplier's own to take its place.
std::vector<LineaPlantilla> tecleaPlantilla(Contexto &c, T &w, const QString &grupo, bool conRecargo)
{
    const QByteArray g = grupo.toLatin1();
    std::vector<LineaDeLaPlantilla> filas{{"Base", "628*", "6280000000", "Debe"},
                                          {"Cta_IVA", "472*21", "4720000021", "Debe"}};
    // The surcharge's own input account, as the company's tax boxes have it for 5,2 %.
    if (conRecargo)
        filas.push_back({"Cta_Recargo", "472*52", "4720000052", "Debe"});
    filas.insert(filas.end(), {{"Total", g.constData(), g.constData(), "Haber"},
                               {"Total", g.constData(), g.constData(), "Debe"},
                               {"Total", "572*2", "5720000002", "Haber"}});
    std::vector<LineaPlantilla> lineas;
    int fila = 1;
    for (const LineaDeLaPlantilla &l : filas) {
        const bool corta = c.Moneda(QStringLiteral("cuenta corta en la fila %1").arg(fila), 60);
        TecleaCelda(*w.GRID(), fila, T::ColTipo, QString::fromLatin1(l.tipo));
        TecleaCelda(*w.GRID(), fila, T::ColCuenta, QString::fromLatin1(corta ? l.corta : l.entera));
        TecleaCelda(*w.GRID(), fila, T::ColDebeHaber, QString::fromLatin1(l.lado));
        lineas.push_back({fila, QString::fromLatin1(l.tipo), QString::fromLatin1(l.entera), QString(),
                          QString::fromLatin1(l.lado)});
        ++fila;
    }
    return lineas;
}

// The lines of a journal entry in their order: account, debit and credit in cents.
struct Apunte {
    QString cuenta;
    qint64 debe = 0, haber = 0;
    bool operator==(const Apunte &) const = default;
};
std::vector<Apunte> lineasDelAsiento(const QString &asiento)
{
    std::vector<Apunte> out;
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE NumeroAsiento = ? "
                         "ORDER BY NumeroLinea"),
          [&](dao::Recordset &r) {
              out.push_back({Texto(r.value(0)).trimmed(), Centimos(Numero(r.value(1)) / data::PesetasPorEuro),
                             Centimos(Numero(r.value(2)) / data::PesetasPorEuro)});
          },
          {asiento});
    return out;
}

QString textoDe(const std::vector<Apunte> &v)
{
    QStringList t;
    for (const Apunte &a : v)
        t << QStringLiteral("%1 %2/%3").arg(a.cuenta, Euros(a.debe), Euros(a.haber));
    return t.isEmpty() ? QStringLiteral("ninguna") : t.join(QStringLiteral("; "));
}

// A type made with "Nuevo" (its code the one proposed) whose template goes
// through the supplier's account, then an expense typed with it and saved;
// its entry holds, line by line, the base and VAT to their accounts, the
// total owed to and paid to that supplier's own account, and paid from the
// bank ("gasto-cuenta-proveedor").
Resultado gastoPorLaCuentaDelProveedor(Contexto &c)
{
    const QString grupo = c.Uno(QStringLiteral("grupo del proveedor"), {QStringLiteral("400"), QStringLiteral("410")});
    // With a surcharge line the row takes the rate that carries one, "04".
    // Only a written case asks for it: the draw's other expense steps type
    // every own type's VAT as "01".
    const bool conRecargo = c.Moneda(QStringLiteral("con recargo"), 0);
    const QString iva = conRecargo ? QStringLiteral("04") : QStringLiteral("01");
    OperacionGasto o;
    bool grabada = false;
    const bool hecho = EnLosTiposDeGasto(c, [&](T &w) {
        w.BarraLateral()->ClickItem(w.BarraLateral()->FindItem(QStringLiteral("NUEVO")));
        o.codigo = w.ICARCODIGO()->text().trimmed();
        o.descripcion = QStringLiteral("Pagado al proveedor %1").arg(o.codigo);
        EscribeCaja(w.CARDESCRI(), o.descripcion);
        o.lineas = tecleaPlantilla(c, w, grupo, conRecargo);
        c.Cuenta(QStringLiteral("operación %1 «%2», el total por la cuenta %3 del proveedor%4")
                     .arg(o.codigo, o.descripcion, grupo, conRecargo ? QStringLiteral(", con recargo") : QString()));
        w.BarraLateral()->ClickItem(w.BarraLateral()->FindItem(QStringLiteral("GRABAR")));
        grabada = w.ICARCODIGO()->text().trimmed().isEmpty();
    });
    if (!hecho)
        return Resultado::Nada;
    c.DebeHacerse(QStringLiteral("una operación nueva que pasa por la cuenta del proveedor"));
    if (!grabada || o.codigo.isEmpty())
        return Resultado::Rechazado;
    c.Lee(QStringLiteral("Operación tecleada"), o.codigo, TextosDeOperacion(o));

    finance::GASTOS *w = VentanaDeGastos(c);
    if (!w)
        return Resultado::Hecho;
    ui::FlexGrid *g = w->Grid1();
    const QString proveedor = c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores());
    const QString documento = QStringLiteral("P-%1").arg(c.Entre(QStringLiteral("su factura"), 100, 999));
    const double base = c.Entre(QStringLiteral("base en céntimos"), 1000, 40000) / 100.0;
    TecleaCelda(*g, 1, E::ColTipo, o.codigo);
    TecleaCelda(*g, 1, E::ColSuDoc, documento);
    TecleaCelda(*g, 1, E::ColProveedor, proveedor);
    TecleaCelda(*g, 1, E::ColBase, importe(base));
    c.Cuenta(QStringLiteral("gasto %1 de %2, su factura %3, base %4").arg(o.codigo, proveedor, documento, importe(base)));
    if (g->TextMatrix(1, E::ColIva).trimmed() != iva)
        c.Falla(QStringLiteral("gasto-cuenta-proveedor"),
                QStringLiteral("La operación %1 tecleada en la rejilla deja el IVA «%2»; su plantilla lleva «%3»")
                    .arg(o.codigo, g->TextMatrix(1, E::ColIva), iva));
    // The type is saved by now: a refusal of the expense leaves the step done, told when it is a fault.
    const bool deSuEjercicio = c.dia.year() == sesion().EjercicioActivo.trimmed().toInt();
    if (!GrabaGastoDeLaFila(g)) {
        w->close();
        if (deSuEjercicio)
            c.Falla(QStringLiteral("gasto-cuenta-proveedor"),
                    QStringLiteral("El gasto de %1 con la operación %2, que cuadra y es de su ejercicio, no se graba (%3)")
                        .arg(proveedor, o.codigo, c.usuario.Vistos().join(QStringLiteral(" / ")).right(300)));
        return Resultado::Hecho;
    }
    const QString numero = QString::number(qint64(g->TextMatrix(2, E::ColFactura).toDouble()));
    w->close();
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    c.Lee(QStringLiteral("Gasto tecleado"), numero,
          {QStringLiteral("tipo=") + o.codigo, QStringLiteral("proveedor=") + proveedor,
           QStringLiteral("base=") + importe(base), QStringLiteral("IVA=") + iva, QStringLiteral("retención="),
           QStringLiteral("documento=") + documento, QStringLiteral("ejercicio=") + ejercicio});

    // Worked out from what was typed and the check's own rates.
    GastoTecleado tecleado;
    tecleado.base = CentimosLeidos(importe(base));
    tecleado.iva = iva;
    const CifrasDeGasto x = Debidas(tecleado);
    const QString suya = cuentasDeProveedores().at(proveedor);
    std::vector<Apunte> debidos{{QStringLiteral("6280000000"), x.base, 0}, {QStringLiteral("4720000021"), x.cuota, 0}};
    if (conRecargo)
        debidos.push_back({QStringLiteral("4720000052"), x.recargo, 0});
    debidos.insert(debidos.end(), {{suya, 0, x.total}, {suya, x.total, 0}, {QStringLiteral("5720000002"), 0, x.total}});
    QString asiento;
    Filas(data::BaseComprasFacturas,
          QStringLiteral("SELECT ComprasFacturaNumeroAsiento FROM ComprasFacturaTabla WHERE ComprasFacturaCanal = 'GS' "
                         "AND ComprasFacturaNumero = ?"),
          [&](dao::Recordset &r) { asiento = Texto(r.value(0)).trimmed(); }, {numero.toDouble()});
    const std::vector<Apunte> hay = asiento.isEmpty() ? std::vector<Apunte>{} : lineasDelAsiento(asiento);
    if (hay != debidos)
        c.Falla(QStringLiteral("gasto-cuenta-proveedor"),
                QStringLiteral("El asiento «%1» del gasto GS/%2 de %3 (base %4) por la operación %5 tiene las líneas "
                               "%6; lo tecleado da %7")
                    .arg(asiento, numero, proveedor, importe(base), o.codigo, textoDe(hay), textoDe(debidos)));
    return Resultado::Hecho;
}

// ---- The stock regularisation of a selection ------------------------------------

// Every stock row of the year by article: warehouse and each field as text.
std::map<QString, QStringList> filasDeStock()
{
    std::map<QString, QStringList> out;
    Filas(data::BaseStocks, QStringLiteral("SELECT * FROM CSTOCK ORDER BY CSTOCKARTICULO, CSTOCKALMACEN"),
          [&](dao::Recordset &r) {
              QStringList campos;
              for (int i = 0; i < r.fieldCount(); ++i)
                  campos << r.value(i).toString();
              out[Texto(r.value(QStringLiteral("CSTOCKARTICULO"))).trimmed()] << campos.join(u'|');
          });
    return out;
}

// The stock of an article's first-warehouse row; nothing when it has none.
std::optional<double> stockEnLaPrimera(const QString &articulo)
{
    std::optional<double> s;
    Filas(data::BaseStocks,
          QStringLiteral("SELECT CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = '0001'"),
          [&](dao::Recordset &r) { s = Numero(r.value(0)); }, {articulo});
    return s;
}

void ponStock(const QString &articulo, double stock)
{
    data::BaseStocks->Execute(
        QStringLiteral("UPDATE CSTOCK SET CSTOCKSTOCK = ? WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = '0001'"),
        {stock, articulo});
}

// A stock row that disagrees with the documents, as a save cut short leaves
// one, for each article of a selection (one article, or a range of them) and
// for one outside it; the wizard run on the selection over delivery notes or
// invoices. Each selected row is mended to what it held before
// ("regulariza-seleccion"), every other row of the year left exactly as it
// was, the one outside still disagreeing; the summary names the selection
// and the kind chosen ("regulariza-resumen"). The row outside is then put
// back by hand, as the check planted it.
Resultado regularizaSeleccion(Contexto &c)
{
    // The mend reaches later years' files, which the planted rows never did.
    if (Ejercicios().isEmpty() || Ejercicios().last() != sesion().EjercicioActivo.trimmed())
        return Resultado::Nada;
    const QStringList articulos = Maestros::Articulos();
    const bool rango = c.Moneda(QStringLiteral("un rango"), 50);
    int desde = 0, hasta = 0;
    if (rango) {
        desde = c.Entre(QStringLiteral("desde el artículo"), 0, int(articulos.size()) - 2);
        hasta = c.Entre(QStringLiteral("hasta el artículo"), desde, std::min<int>(desde + 2, int(articulos.size()) - 1));
        if (desde == 0 && hasta == int(articulos.size()) - 1)
            --hasta;
    } else {
        desde = hasta = c.Entre(QStringLiteral("el artículo"), 0, int(articulos.size()) - 1);
    }
    // Rows exist only for what documents have moved.
    QStringList fuera;
    for (int i = 0; i < int(articulos.size()); ++i)
        if ((i < desde || i > hasta) && stockEnLaPrimera(articulos[i]))
            fuera << articulos[i];
    if (fuera.isEmpty())
        return Resultado::Nada;
    const QString otro = c.Uno(QStringLiteral("fuera de la selección"), fuera);
    const bool sobreFacturas = c.Moneda(QStringLiteral("sobre facturas"));
    const bool corto = c.Moneda(QStringLiteral("códigos cortos"), 50);

    // Planted: each row off by whole units of the check's choosing.
    std::map<QString, double> antes, plantado;
    for (int i = desde; i <= hasta; ++i)
        if (const std::optional<double> s = stockEnLaPrimera(articulos[i]))
            antes[articulos[i]] = *s;
    const std::optional<double> delOtro = stockEnLaPrimera(otro);
    if (antes.empty() || !delOtro)
        return Resultado::Nada;
    for (const auto &[a, s] : antes) {
        plantado[a] = s + c.Entre(QStringLiteral("descuadre de %1").arg(a), 1, 9);
        ponStock(a, plantado[a]);
    }
    const double otroPlantado = *delOtro + c.Entre(QStringLiteral("descuadre de %1").arg(otro), 1, 9);
    ponStock(otro, otroPlantado);
    const std::map<QString, QStringList> filasAntes = filasDeStock();

    const QString primero = articulos[desde], ultimo = articulos[hasta];
    const auto tecleado = [&](const QString &codigo) { return corto ? Corto(codigo) : codigo; };
    c.Cuenta(QStringLiteral("regulariza sobre %1 %2 (descuadrados %3 y, fuera, %4)")
                 .arg(sobreFacturas ? QStringLiteral("facturas") : QStringLiteral("albaranes"),
                      rango ? QStringLiteral("del %1 al %2").arg(tecleado(primero), tecleado(ultimo))
                            : QStringLiteral("el artículo %1").arg(tecleado(primero)),
                      QStringList(std::views::keys(antes).begin(), std::views::keys(antes).end()).join(u','), otro));
    c.DebeHacerse(QStringLiteral("la regularización de una selección"));
    const auto [acabado, correcto, resumen] =
        RegularizaEnElAsistente(c, tecleado(primero), rango ? tecleado(ultimo) : QString(), sobreFacturas);

    const QString seleccion = rango ? QStringLiteral(" - Se regularizará del artículo %1 al %2").arg(primero, ultimo)
                                    : QStringLiteral(" - Se regularizará el artículo: %1").arg(primero);
    const QString clase = sobreFacturas ? QStringLiteral(" - Se regularizará sobre Facturas")
                                        : QStringLiteral(" - Se regularizará sobre Albaranes");
    if (!resumen.contains(seleccion) || !resumen.contains(clase))
        c.Falla(QStringLiteral("regulariza-resumen"),
                QStringLiteral("El resumen del asistente dice «%1»; se eligió «%2» y «%3»")
                    .arg(resumen.simplified(), seleccion.trimmed(), clase.trimmed()));

    const std::map<QString, QStringList> filasDespues = filasDeStock();
    if (acabado && correcto) {
        for (const auto &[a, s] : antes) {
            const std::optional<double> ahora = stockEnLaPrimera(a);
            if (!ahora || Redondea(*ahora, 6) != Redondea(s, 6))
                c.Falla(QStringLiteral("regulariza-seleccion"),
                        QStringLiteral("Regularizado, el artículo %1 de la selección guarda en 0001 %2; sus "
                                       "documentos dan %3 (se le plantó %4)")
                            .arg(a, ahora ? QString::number(*ahora) : QStringLiteral("nada"), QString::number(s),
                                 QString::number(plantado[a])));
        }
        const auto elegido = [&](const QString &a) { return articulos.indexOf(a) >= desde && articulos.indexOf(a) <= hasta; };
        for (const auto &[a, filas] : filasAntes) {
            if (elegido(a))
                continue;
            const auto d = filasDespues.find(a);
            if (d == filasDespues.end() || d->second != filas)
                c.Falla(QStringLiteral("regulariza-seleccion"),
                        QStringLiteral("El artículo %1, fuera de la selección, guardaba en el stock %2 y ahora %3")
                            .arg(a, filas.join(QStringLiteral(" / ")),
                                 d == filasDespues.end() ? QStringLiteral("nada") : d->second.join(QStringLiteral(" / "))));
        }
        for (const auto &[a, filas] : filasDespues)
            if (!filasAntes.count(a) && !elegido(a))
                c.Falla(QStringLiteral("regulariza-seleccion"),
                        QStringLiteral("El artículo %1, fuera de la selección y sin stock, guarda ahora %2")
                            .arg(a, filas.join(QStringLiteral(" / "))));
    }
    // What the check planted and the tool was not asked to mend, put back.
    ponStock(otro, *delOtro);
    if (!acabado || !correcto) {
        for (const auto &[a, s] : antes)
            ponStock(a, s);
        return Resultado::Rechazado;
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeGastos3(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("gasto por la cuenta del proveedor"), 1, gastoPorLaCuentaDelProveedor});
    ops.push_back({QStringLiteral("regulariza una selección de artículos"), 1, regularizaSeleccion});
}

} // namespace torvex::secuencia
