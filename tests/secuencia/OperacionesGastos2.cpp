// The office's own expense operation types, made, changed and deleted in
// their window (Operaciones in the expenses window's bar, or a new code
// typed in the grid and created on the spot), and expenses typed with them
// in the expenses grid: each type is told to the record as it was typed,
// each expense as its figures were typed, for the books' rules to hold the
// stored types, invoices and entries to.

#include "secuencia/EnLosGastos.h"
#include "secuencia/Operaciones.h"

#include "data/compras/ComprasFacturas.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/RejillaGastos.h"
#include "finance/expenses/TIPOSOPERA.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Gastos.h"
#include "secuencia/Lectura.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"
#include "support/BusquedaDePrueba.h"
#include "support/VentanasDePrueba.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <set>

namespace torvex::secuencia {

finance::GASTOS *VentanaDeGastos(Contexto &c)
{
    c.escritorio.Recoge();
    c.escritorio.Menu("M5032");
    return test::VentanaVisible<finance::GASTOS>("GASTOS");
}

QStringList GastosListados(finance::GASTOS *w)
{
    QStringList listados;
    ui::FlexGrid *g = w->Grid1();
    for (int f = 2; f < g->Rows(); ++f)
        if (!g->TextMatrix(f, finance::EntradaGastos::ColFactura).trimmed().isEmpty())
            listados << QString::number(qint64(g->TextMatrix(f, finance::EntradaGastos::ColFactura).toDouble()));
    return listados;
}

bool GrabaGastoDeLaFila(ui::FlexGrid *g)
{
    const QString numeroFactura = g->TextMatrix(1, finance::EntradaGastos::ColFactura).trimmed();
    const int filas = g->Rows();
    g->setFocus();
    g->Select(1, finance::EntradaGastos::ColGrabar);
    QTest::keyClick(g, Qt::Key_Return);
    return !numeroFactura.isEmpty() && g->Rows() > filas &&
           g->TextMatrix(2, finance::EntradaGastos::ColFactura).trimmed().toDouble() == numeroFactura.toDouble();
}

finance::GASTOS *VentanaConGastos(Contexto &c, QStringList &listados)
{
    finance::GASTOS *w = VentanaDeGastos(c);
    if (!w)
        return nullptr;
    listados = GastosListados(w);
    if (listados.isEmpty()) {
        w->close();
        return nullptr;
    }
    return w;
}

bool EnLosTiposDeGasto(Contexto &c, const std::function<void(finance::TIPOSOPERA &)> &pasos)
{
    finance::GASTOS *g = VentanaDeGastos(c);
    if (!g)
        return false;
    bool visto = false;
    test::CuandoAparezca<finance::TIPOSOPERA>("TIPOSOPERA", [&](finance::TIPOSOPERA *w) {
        pasos(*w);
        visto = true;
        w->close();
    });
    if (ui::CommandBarTool *t = g->ActiveBar1()->Tools(QStringLiteral("TIPOOPERA")))
        t->action()->trigger();
    g->close();
    c.escritorio.Recoge();
    return visto;
}

namespace {

using E = finance::EntradaGastos;
using T = finance::TIPOSOPERA;
using finance::LineaPlantilla;
using finance::OperacionGasto;

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }
QString numero(double v) { return QString::number(qint64(v)); }

// The accounts the office's types post to, as it types them short (the
// asterisk for the zeros) and whole; all in the company's chart.
struct CuentaTecleada {
    const char *corta, *entera;
};
const CuentaTecleada Suministros{"628*", "6280000000"};
const CuentaTecleada Profesionales{"623*", "6230000000"};
const CuentaTecleada IvaSoportado{"472*21", "4720000021"};
const CuentaTecleada Retenciones{"4751*15", "4751000015"};
// Paid from the bank: a total owed on the supplier's own account would be
// a debt the receipts portfolio never shows (an expense makes no receipt).
const CuentaTecleada Banco{"572*2", "5720000002"};

// The VAT code the window puts for a template whose VAT line names
// 4720000021 (the first rate posting there, 21 % without surcharge), and the
// withholding code of 4751000015 (15 %), as the company was made.
const QString IvaDeLaPlantilla = QStringLiteral("01");
const QString RetencionDeLaPlantilla = QStringLiteral("11");

// The types the check made itself: only these it changes, deletes and types
// expenses with; the company's own stay as the other steps know them.
QStringList operacionesPropias()
{
    QStringList out;
    for (const auto &[codigo, o] : Tecleados().operaciones)
        if (o)
            out << codigo;
    return out;
}

// The code "Nuevo" proposes, by the check's own count: one above the
// highest whole code of the company's types, past any taken.
QString codigoPropuesto()
{
    const std::map<QString, OperacionGasto> todas = OperacionesDeLaEmpresa();
    qint64 mayor = 0;
    for (const auto &[codigo, o] : todas)
        mayor = std::max(mayor, codigo.toLongLong());
    qint64 n = mayor + 1;
    while (todas.count(QString::number(n).rightJustified(4, u'0')))
        ++n;
    return QString::number(n).rightJustified(4, u'0');
}

// Whether expenses of the open year were saved with that type, by the
// check's record of what it typed.
bool enUso(const QString &codigo)
{
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    for (const auto &[clave, g] : Tecleados())
        if (clave.first == ejercicio && g.tipo == codigo)
            return true;
    return false;
}

bool tieneLinea(const OperacionGasto &o, const char *tipo)
{
    for (const LineaPlantilla &l : o.lineas)
        if (l.tipo == QLatin1String(tipo))
            return true;
    return false;
}


void lateral(T &w, const char *clave)
{
    w.BarraLateral()->ClickItem(w.BarraLateral()->FindItem(QString::fromLatin1(clave)));
}

// A template line typed into its row: its kind, its account short or
// whole, its concept when it has one, its side. What it is then.
LineaPlantilla tecleaLinea(Contexto &c, T &w, int fila, const char *tipo, const CuentaTecleada &cuenta,
                           const QString &concepto, const char *lado)
{
    ui::FlexGrid &g = *w.GRID();
    TecleaCelda(g, fila, T::ColTipo, QString::fromLatin1(tipo));
    const bool corta = c.Moneda(QStringLiteral("cuenta corta de %1").arg(QLatin1String(tipo)), 70);
    TecleaCelda(g, fila, T::ColCuenta, QString::fromLatin1(corta ? cuenta.corta : cuenta.entera));
    if (!concepto.isEmpty())
        TecleaCelda(g, fila, T::ColConcepto, concepto);
    TecleaCelda(g, fila, T::ColDebeHaber, QString::fromLatin1(lado));
    return {fila, QString::fromLatin1(tipo), QString::fromLatin1(cuenta.entera), concepto, QString::fromLatin1(lado)};
}

// A type's template as the office types it, each paid from the bank: an
// expense at 21 %, an adviser's fee withholding 15 %, an expense without VAT. The rows it uses are not always the first ones.
std::vector<LineaPlantilla> tecleaPlantilla(Contexto &c, T &w, const QString &clase)
{
    std::vector<LineaPlantilla> lineas;
    const int hueco = c.Moneda(QStringLiteral("deja una fila libre"), 30) ? 1 : 0;
    int fila = 1;
    const bool conConcepto = c.Moneda(QStringLiteral("concepto de la base"), 50);
    const QString concepto = conConcepto ? QStringLiteral("Gasto") : QString();
    if (clase == QStringLiteral("retención")) {
        lineas.push_back(tecleaLinea(c, w, fila++, "Base", Profesionales, concepto, "Debe"));
        lineas.push_back(tecleaLinea(c, w, fila++, "Cta_IVA", IvaSoportado, QString(), "Debe"));
        fila += hueco;
        lineas.push_back(tecleaLinea(c, w, fila++, "Cta_IRPF", Retenciones, QStringLiteral("IRPF retenido"), "Haber"));
        lineas.push_back(tecleaLinea(c, w, fila++, "Total", Banco, QString(), "Haber"));
    } else {
        lineas.push_back(tecleaLinea(c, w, fila++, "Base", Suministros, concepto, "Debe"));
        if (clase == QStringLiteral("IVA"))
            lineas.push_back(tecleaLinea(c, w, fila++, "Cta_IVA", IvaSoportado, QString(), "Debe"));
        fila += hueco;
        lineas.push_back(tecleaLinea(c, w, fila++, "Total", Banco, QString(), "Haber"));
    }
    return lineas;
}

void diceOperacion(Contexto &c, const OperacionGasto &o)
{
    c.Lee(QStringLiteral("Operación tecleada"), o.codigo, TextosDeOperacion(o));
}

const QStringList Clases{QStringLiteral("IVA"), QStringLiteral("retención"), QStringLiteral("sin IVA")};

QString descripcionDe(const QString &clase, const QString &codigo)
{
    if (clase == QStringLiteral("retención"))
        return QStringLiteral("Honorarios %1").arg(codigo);
    if (clase == QStringLiteral("sin IVA"))
        return QStringLiteral("Gasto exento %1").arg(codigo);
    return QStringLiteral("Gasto general %1").arg(codigo);
}

// A new type: "Nuevo" in the types window proposes its code (one above the
// highest), or a code the office chose is typed in the expenses grid and
// created when the window asks; its description and template typed, saved.
Resultado operacionNueva(Contexto &c)
{
    const QString clase = c.Uno(QStringLiteral("clase"), Clases);
    const bool desdeLaRejilla = c.Moneda(QStringLiteral("desde la rejilla"), 40);
    OperacionGasto o;
    bool grabada = false;
    const auto enLaVentana = [&](T &w) {
        if (!desdeLaRejilla) {
            lateral(w, "NUEVO");
            const QString debido = codigoPropuesto();
            if (w.ICARCODIGO()->text().trimmed() != debido)
                c.Falla(QStringLiteral("gasto-operacion"),
                        QStringLiteral("Nuevo propone la operación %1; la siguiente de las de la empresa es %2")
                            .arg(w.ICARCODIGO()->text(), debido));
        }
        o.codigo = w.ICARCODIGO()->text().trimmed();
        o.descripcion = descripcionDe(clase, o.codigo);
        EscribeCaja(w.CARDESCRI(), o.descripcion);
        o.lineas = tecleaPlantilla(c, w, clase);
        c.Cuenta(QStringLiteral("operación %1 «%2» (%3)").arg(o.codigo, o.descripcion, clase));
        lateral(w, "GRABAR");
        // Saved, the window clears for the next one.
        grabada = w.ICARCODIGO()->text().trimmed().isEmpty();
    };
    if (desdeLaRejilla) {
        finance::GASTOS *g = VentanaDeGastos(c);
        if (!g)
            return Resultado::Nada;
        // A code no type has, typed short.
        QString codigo;
        do
            codigo = QString::number(c.Entre(QStringLiteral("código"), 200, 999));
        while (OperacionesDeLaEmpresa().count(codigo.rightJustified(4, u'0')));
        c.Cuenta(QStringLiteral("teclea la operación %1, que no existe, en la rejilla de gastos").arg(codigo));
        bool visto = false;
        test::CuandoAparezca<T>("TIPOSOPERA", [&](T *w) {
            if (w->ICARCODIGO()->text().trimmed() != codigo.rightJustified(4, u'0'))
                c.Falla(QStringLiteral("gasto-operacion"),
                        QStringLiteral("La ventana de operaciones se abre con el código «%1» para crear la %2")
                            .arg(w->ICARCODIGO()->text(), codigo.rightJustified(4, u'0')));
            enLaVentana(*w);
            visto = true;
            w->close();
        });
        c.usuario.Responde(QStringLiteral("¿Desea crearla ahora?"), ui::vbYes);
        ui::FlexGrid *rejilla = g->Grid1();
        TecleaCelda(*rejilla, 1, E::ColTipo, codigo);
        // Back in the grid, the type just made is the row's.
        if (visto && grabada && rejilla->TextMatrix(1, E::ColDescripcion).trimmed() != o.descripcion)
            c.Falla(QStringLiteral("gasto-operacion"),
                    QStringLiteral("La rejilla de gastos, con la operación %1 recién creada, describe «%2»; es «%3»")
                        .arg(o.codigo, rejilla->TextMatrix(1, E::ColDescripcion), o.descripcion));
        g->close();
        c.escritorio.Recoge();
        if (!visto)
            return Resultado::Rechazado;
        if (grabada)
            c.Camino(QStringLiteral("operación de gasto creada desde la rejilla"));
    } else if (!EnLosTiposDeGasto(c, enLaVentana)) {
        return Resultado::Nada;
    }
    c.DebeHacerse(QStringLiteral("una operación nueva, de cuentas del plan"));
    if (!grabada)
        return Resultado::Rechazado;
    diceOperacion(c, o);
    return Resultado::Hecho;
}

// One of the check's own types read by its code (short or whole), its
// description, the account of its base changed, a VAT line added, or a
// line taken out (its account emptied: the window keeps no line without
// one), saved.
Resultado cambiaOperacion(Contexto &c)
{
    const QStringList propias = operacionesPropias();
    if (propias.isEmpty())
        return Resultado::Nada;
    const QString codigo = c.Uno(QStringLiteral("operación"), propias);
    OperacionGasto o = *Tecleados().operaciones.at(codigo);
    QStringList cambios{QStringLiteral("descripción"), QStringLiteral("cuenta de la base")};
    // A line taken out of a type that expenses use would leave them
    // unbalanced once one is saved or posted again: only an unused type loses one.
    bool usada = false;
    for (const auto &[clave, g] : Tecleados())
        usada = usada || g.tipo == codigo;
    const bool conIva = tieneLinea(o, "Cta_IVA");
    if (conIva && !usada)
        cambios << QStringLiteral("quita el IVA");
    if (tieneLinea(o, "Cta_IRPF") && !usada)
        cambios << QStringLiteral("quita la retención");
    if (!conIva)
        cambios << QStringLiteral("añade el IVA");
    const QString cambio = c.Uno(QStringLiteral("cambio"), cambios);
    c.Cuenta(QStringLiteral("cambia la operación %1: %2").arg(codigo, cambio));
    bool grabada = false;
    const bool hecho = EnLosTiposDeGasto(c, [&](T &w) {
        const bool corto = c.Moneda(QStringLiteral("código corto"), 50);
        const QString tecleado = corto ? QString::number(codigo.toInt()) : codigo;
        EscribeCaja(w.ICARCODIGO(), tecleado);
        CodigoCompleto(c, QStringLiteral("la operación de gasto"), tecleado, w.ICARCODIGO()->text(), codigo);
        // The window shows the type as it is stored.
        for (const LineaPlantilla &l : o.lineas)
            if (w.GRID()->TextMatrix(l.linea, T::ColCuenta).trimmed() != l.cuenta)
                c.Falla(QStringLiteral("gasto-operacion"),
                        QStringLiteral("La operación %1 leída muestra en su fila %2 la cuenta «%3»; es %4")
                            .arg(codigo, QString::number(l.linea), w.GRID()->TextMatrix(l.linea, T::ColCuenta),
                                 l.cuenta));
        const auto quita = [&](const char *tipo) {
            for (auto l = o.lineas.begin(); l != o.lineas.end(); ++l)
                if (l->tipo == QLatin1String(tipo)) {
                    TecleaCelda(*w.GRID(), l->linea, T::ColCuenta, QString());
                    o.lineas.erase(l);
                    return;
                }
        };
        if (cambio == QStringLiteral("descripción")) {
            o.descripcion = QStringLiteral("%1 (cambiada)").arg(o.descripcion.left(20));
            w.CARDESCRI()->selectAll();
            EscribeCaja(w.CARDESCRI(), o.descripcion);
        } else if (cambio == QStringLiteral("cuenta de la base")) {
            for (LineaPlantilla &l : o.lineas)
                if (l.tipo == QStringLiteral("Base")) {
                    const CuentaTecleada &otra = l.cuenta == QLatin1String(Suministros.entera) ? Profesionales
                                                                                                : Suministros;
                    TecleaCelda(*w.GRID(), l.linea, T::ColCuenta, QString::fromLatin1(otra.corta));
                    l.cuenta = QString::fromLatin1(otra.entera);
                }
        } else if (cambio == QStringLiteral("quita el IVA")) {
            quita("Cta_IVA");
        } else if (cambio == QStringLiteral("quita la retención")) {
            quita("Cta_IRPF");
        } else {
            // Into the first free row past the template's.
            int fila = 1;
            for (const LineaPlantilla &l : o.lineas)
                fila = std::max(fila, l.linea + 1);
            LineaPlantilla l = tecleaLinea(c, w, fila, "Cta_IVA", IvaSoportado, QString(), "Debe");
            o.lineas.push_back(l);
        }
        lateral(w, "GRABAR");
        // Saved, the window clears for the next one.
        grabada = w.ICARCODIGO()->text().trimmed().isEmpty();
    });
    if (!hecho)
        return Resultado::Nada;
    c.DebeHacerse(QStringLiteral("la operación %1, de cuentas del plan").arg(codigo));
    if (!grabada)
        return Resultado::Rechazado;
    diceOperacion(c, o);
    return Resultado::Hecho;
}

// One of the check's own types deleted ("Borrar", the question answered
// yes): one that expenses of the open year use is refused and stays.
Resultado borraOperacion(Contexto &c)
{
    // One that expenses of another year use is left alone: the window only
    // asks the open year, and a correction there would post by no template.
    QStringList propias = operacionesPropias();
    const QString abierto = sesion().EjercicioActivo.trimmed();
    for (const auto &[clave, g] : Tecleados())
        if (clave.first != abierto)
            propias.removeAll(g.tipo);
    if (propias.isEmpty())
        return Resultado::Nada;
    const QString codigo = c.Uno(QStringLiteral("operación"), propias);
    const bool usada = enUso(codigo);
    c.Cuenta(QStringLiteral("borra la operación %1%2").arg(codigo, usada ? QStringLiteral(", que usan gastos") : QString()));
    if (usada)
        c.Camino(QStringLiteral("operación de gasto en uso que no se borra"));
    else
        c.DebeHacerse(QStringLiteral("la operación %1, que ningún gasto del ejercicio usa").arg(codigo));
    bool negada = false;
    const bool hecho = EnLosTiposDeGasto(c, [&](T &w) {
        EscribeCaja(w.ICARCODIGO(), codigo);
        // Asked, the user says yes: only the window's own refusal keeps it.
        c.usuario.Responde(QStringLiteral("¿Desea continuar?"), ui::vbYes);
        const qsizetype vistos = c.usuario.Vistos().size();
        lateral(w, "BORRAR");
        for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
            negada = negada || c.usuario.Vistos()[i].contains(QStringLiteral("no se puede eliminar"));
    });
    if (!hecho)
        return Resultado::Nada;
    const bool borrada = !finance::LeeOperacion(codigo);
    c.Cuenta(borrada ? QStringLiteral("borrada") : QStringLiteral("sigue guardada"));
    if (borrada && usada) {
        // The record keeps it: the expenses that use it still name it.
        c.Falla(QStringLiteral("gasto-operacion"),
                QStringLiteral("La operación %1, que usan gastos del ejercicio, se ha borrado").arg(codigo));
        return Resultado::Hecho;
    }
    if (borrada) {
        c.Lee(QStringLiteral("Operación borrada"), codigo, {});
        return Resultado::Hecho;
    }
    if (!usada)
        return Resultado::Rechazado;
    if (!negada)
        c.Falla(QStringLiteral("gasto-operacion"),
                QStringLiteral("La operación %1, que usan gastos del ejercicio, no se borra sin decir por qué").arg(codigo));
    return Resultado::Rechazado;
}


// An amount of either sign: a credit note of the supplier is typed negative.
double unImporte(Contexto &c, const QString &que)
{
    const double v = c.Entre(que, 1000, 40000) / 100.0;
    return c.Moneda(QStringLiteral("%1 en negativo").arg(que), 25) ? -v : v;
}

// An expense typed with one of the check's own types: the type's code short
// or whole or chosen in the magnifier's lookup, the supplier short or whole, a base (of either sign) typed and
// perhaps typed again over, the VAT and withholding left as the type gives
// them or typed; saved; then perhaps taken back from the list, its base
// changed and saved again in its place.
Resultado gastoConOperacion(Contexto &c)
{
    const QStringList propias = operacionesPropias();
    if (propias.isEmpty())
        return Resultado::Nada;
    const QString tipo = c.Uno(QStringLiteral("operación"), propias);
    const OperacionGasto o = *Tecleados().operaciones.at(tipo);
    finance::GASTOS *w = VentanaDeGastos(c);
    if (!w)
        return Resultado::Nada;
    ui::FlexGrid *g = w->Grid1();
    const QString proveedor = c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores());
    const QString documento = QStringLiteral("G-%1").arg(c.Entre(QStringLiteral("su factura"), 100, 999));
    const bool conIva = tieneLinea(o, "Cta_IVA"), conRetencion = tieneLinea(o, "Cta_IRPF");
    if (c.dia.year() == sesion().EjercicioActivo.trimmed().toInt())
        c.DebeHacerse(QStringLiteral("un gasto de su ejercicio"));

    if (c.Moneda(QStringLiteral("operación por la lupa"), 25)) {
        // The magnifier beside the type: the lookup lists the types, one is chosen.
        c.Cuenta(QStringLiteral("elige la operación %1 en la lupa").arg(tipo));
        bool elegida = false;
        test::enLaBusqueda([&](session::LISEM &d) {
            session::RejaBusqueda &r = *d.busi();
            for (int f = 1; f < r.Rows() && !elegida; ++f)
                for (int k = 0; k < r.Cols() && !elegida; ++k)
                    if (r.TextMatrix(f, k).trimmed() == tipo) {
                        r.setRow(f);
                        d.SELECCIONA();
                        elegida = true;
                    }
            if (!elegida)
                d.close();
        });
        g->setFocus();
        g->Select(1, E::ColLupa);
        emit g->Click();
        if (!elegida)
            c.Falla(QStringLiteral("gasto-operacion"),
                    QStringLiteral("La lupa de la rejilla de gastos no lista la operación %1").arg(tipo));
        if (g->TextMatrix(1, E::ColTipo).trimmed() != tipo)
            c.Falla(QStringLiteral("gasto-operacion"),
                    QStringLiteral("Elegida la operación %1 en la lupa, la rejilla muestra «%2»")
                        .arg(tipo, g->TextMatrix(1, E::ColTipo)));
    } else {
        const QString tecleado = c.Moneda(QStringLiteral("operación corta"), 50) ? QString::number(tipo.toInt()) : tipo;
        TecleaCelda(*g, 1, E::ColTipo, tecleado);
        CodigoCompleto(c, QStringLiteral("la operación del gasto"), tecleado, g->TextMatrix(1, E::ColTipo), tipo);
    }
    // The row takes the codes its type's template posts at.
    const QString ivaDeOperacion = conIva ? IvaDeLaPlantilla : QString();
    const QString retencionDeOperacion = conRetencion ? RetencionDeLaPlantilla : QString();
    if (g->TextMatrix(1, E::ColIva).trimmed() != ivaDeOperacion ||
        g->TextMatrix(1, E::ColIrpf).trimmed() != retencionDeOperacion)
        c.Falla(QStringLiteral("gasto-operacion"),
                QStringLiteral("La operación %1 tecleada en la rejilla deja IVA «%2» y retención «%3»; su plantilla "
                               "lleva «%4» y «%5»")
                    .arg(tipo, g->TextMatrix(1, E::ColIva), g->TextMatrix(1, E::ColIrpf), ivaDeOperacion,
                         retencionDeOperacion));
    TecleaCelda(*g, 1, E::ColSuDoc, documento);
    const bool corto = c.Moneda(QStringLiteral("proveedor corto"), 40);
    const QString proveedorTecleado = corto ? Corto(proveedor) : proveedor;
    TecleaCelda(*g, 1, E::ColProveedor, proveedorTecleado);
    if (corto)
        CodigoCompleto(c, QStringLiteral("proveedor del gasto"), proveedorTecleado, g->TextMatrix(1, E::ColProveedor),
                       proveedor);
    double base = unImporte(c, QStringLiteral("base en céntimos"));
    TecleaCelda(*g, 1, E::ColBase, importe(base));
    if (c.Moneda(QStringLiteral("base tecleada otra vez"), 30)) {
        c.Cuenta(QStringLiteral("base %1 tecleada y corregida").arg(importe(base)));
        base = unImporte(c, QStringLiteral("base corregida en céntimos"));
        TecleaCelda(*g, 1, E::ColBase, importe(base));
    }
    // The VAT: the type's, or another rate of the list when the type posts VAT.
    QString iva = ivaDeOperacion;
    if (conIva && c.Moneda(QStringLiteral("teclea el IVA"), 50)) {
        iva = c.Uno(QStringLiteral("IVA"), CodigosDeIva());
        TecleaCelda(*g, 1, E::ColIva, iva);
    }
    QString irpf = retencionDeOperacion;
    if (conRetencion && c.Moneda(QStringLiteral("teclea la retención"), 50))
        TecleaCelda(*g, 1, E::ColIrpf, irpf);
    c.Cuenta(QStringLiteral("gasto %1 de %2, su factura %3, base %4, IVA «%5», retención «%6»")
                 .arg(tipo, proveedor, documento, importe(base), iva, irpf));
    const bool hecho = GrabaGastoDeLaFila(g);
    if (!hecho) {
        w->close();
        return Resultado::Rechazado;
    }
    if (conRetencion)
        c.Camino(QStringLiteral("gasto con retención de una operación tecleada"));
    const QString numeroGasto = numero(g->TextMatrix(2, E::ColFactura).toDouble());
    c.Cuenta(QStringLiteral("grabado GS/%1, total %2").arg(numeroGasto, g->TextMatrix(2, E::ColTotal)));
    const QString ejercicio = QStringLiteral("ejercicio=") + sesion().EjercicioActivo.trimmed();
    c.Lee(QStringLiteral("Gasto tecleado"), numeroGasto,
          {QStringLiteral("tipo=") + tipo, QStringLiteral("proveedor=") + proveedor,
           QStringLiteral("base=") + importe(base), QStringLiteral("IVA=") + iva, QStringLiteral("retención=") + irpf,
           QStringLiteral("documento=") + documento, ejercicio});
    if (c.Moneda(QStringLiteral("lo corrige"), 40)) {
        // Taken back by a double click on its row, its base typed anew, saved in its place.
        g->Select(2, E::ColBase);
        emit g->DblClick();
        const double otra = unImporte(c, QStringLiteral("base nueva en céntimos"));
        TecleaCelda(*g, 1, E::ColBase, importe(otra));
        c.Cuenta(QStringLiteral("lo corrige: base %1").arg(importe(otra)));
        if (GrabaGastoDeLaFila(g) && numero(g->TextMatrix(2, E::ColFactura).toDouble()) == numeroGasto)
            c.Lee(QStringLiteral("Gasto tecleado"), numeroGasto, {QStringLiteral("base=") + importe(otra), ejercicio});
        else
            c.Falla(QStringLiteral("gasto-factura"),
                    QStringLiteral("El gasto GS/%1 corregido no se lista grabado en su sitio").arg(numeroGasto));
    }
    w->close();
    return Resultado::Hecho;
}

// A listed expense taken back into the entry row by a double click and
// deleted from there ("Eliminar" in the window's bar, answered yes).
Resultado borraGastoTomado(Contexto &c)
{
    QStringList listados;
    finance::GASTOS *w = VentanaConGastos(c, listados);
    if (!w)
        return Resultado::Nada;
    ui::FlexGrid *g = w->Grid1();
    const QString cual = c.Uno(QStringLiteral("gasto"), listados);
    c.Cuenta(QStringLiteral("toma el gasto GS/%1 en la fila de entrada y lo borra").arg(cual));
    c.DebeHacerse(QStringLiteral("el gasto GS/%1, que nada más toca").arg(cual));
    g->Select(2 + int(listados.indexOf(cual)), E::ColBase);
    emit g->DblClick();
    c.usuario.Responde(QStringLiteral("¿Seguro que desea eliminarlo?"), ui::vbYes);
    if (ui::CommandBarTool *t = w->ActiveBar1()->Tools(QStringLiteral("BORRAR")))
        t->action()->trigger();
    w->close();
    bool sigue = false;
    Filas(data::BaseComprasFacturas,
          QStringLiteral("SELECT COUNT(*) FROM ComprasFacturaTabla WHERE ComprasFacturaCanal = 'GS' AND "
                         "ComprasFacturaNumero = ?"),
          [&](dao::Recordset &r) { sigue = Numero(r.value(0)) > 0; }, {cual.toDouble()});
    c.Cuenta(sigue ? QStringLiteral("sigue guardado") : QStringLiteral("borrado"));
    if (sigue)
        return Resultado::Rechazado;
    c.Lee(QStringLiteral("Gasto borrado"), cual, {QStringLiteral("ejercicio=") + sesion().EjercicioActivo.trimmed()});
    return Resultado::Hecho;
}

// Every listed expense posted again: the window's rows perhaps sorted first
// by one of its bar's orders, Alt+M brings the "Contabilizar" button out, and
// it is clicked. Each entry is then its type's template as it is now; one
// that template no longer balances keeps the entry it had, and the run says
// which in one message.
Resultado recontabilizaGastos(Contexto &c)
{
    QStringList listados;
    finance::GASTOS *w = VentanaConGastos(c, listados);
    if (!w)
        return Resultado::Nada;
    ui::FlexGrid *g = w->Grid1();
    // By the check's own figures and each type as it is now: an amount with
    // no line to take it (a withholding line taken out of one that withheld)
    // leaves the entry unbalanced.
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    const std::map<QString, OperacionGasto> tipos = OperacionesDeLaEmpresa();
    QStringList noCuadran;
    for (const QString &n : listados) {
        const GastoTecleado *t = TecleadoDe(ejercicio, n.toDouble());
        const auto o = t ? tipos.find(t->tipo) : tipos.end();
        if (o == tipos.end())
            continue;
        const CifrasDeGasto x = Debidas(*t);
        qint64 saldo = 0;
        for (const LineaPlantilla &l : o->second.lineas) {
            const qint64 cuanto = l.tipo == QStringLiteral("Base")          ? x.base
                                  : l.tipo == QStringLiteral("Cta_IVA")     ? x.cuota
                                  : l.tipo == QStringLiteral("Cta_Recargo") ? x.recargo
                                  : l.tipo == QStringLiteral("Cta_IRPF")    ? x.irpf
                                  : l.tipo == QStringLiteral("Total")       ? x.total
                                                                            : 0;
            saldo += l.debhab == QStringLiteral("Debe") ? cuanto : -cuanto;
        }
        if (saldo != 0) {
            c.Cuenta(QStringLiteral("el gasto GS/%1 no cuadra con su operación %2 de ahora").arg(n, t->tipo));
            noCuadran << n;
        }
    }
    static const QStringList ordenes{QString(), QStringLiteral("TIPO"), QStringLiteral("FECHA"), QStringLiteral("DOCU"),
                                     QStringLiteral("PROVEE"), QStringLiteral("DESCRI")};
    const QString orden = c.Uno(QStringLiteral("ordena antes"), ordenes);
    if (!orden.isEmpty())
        if (ui::CommandBarTool *t = w->ActiveBar1()->Tools(orden))
            t->action()->trigger();
    c.Cuenta(QStringLiteral("contabiliza de nuevo los gastos %1%2")
                 .arg(listados.join(QStringLiteral(", ")),
                      orden.isEmpty() ? QString() : QStringLiteral(", ordenados por %1").arg(orden)));
    if (noCuadran.size() < listados.size())
        c.DebeHacerse(QStringLiteral("los gastos del ejercicio que cuadran, en un periodo sin bloquear"));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_M, Qt::AltModifier);
    if (!w->Command1()->isVisible()) {
        c.Cuenta(QStringLiteral("Alt+M no muestra «Contabilizar»"));
        w->close();
        return Resultado::Rechazado;
    }
    const qsizetype vistos = c.usuario.Vistos().size();
    w->Command1()->click();
    const QStringList avisos = c.usuario.Vistos().mid(vistos);
    w->close();
    // One message for the run, naming each expense left and no other.
    const auto nombra = [&](const QString &n) {
        return !avisos.isEmpty() && avisos.front().contains(QStringLiteral("Factura nº %1:").arg(n));
    };
    if (!noCuadran.isEmpty()) {
        if (avisos.size() != 1 || !avisos.front().contains(QStringLiteral("no cuadraría")))
            c.Falla(QStringLiteral("gasto-descuadrado"),
                    QStringLiteral("Contabilizados de nuevo los gastos, los de %1, que su operación ya no cuadra, no "
                                   "se avisan en un mensaje (mensajes: %2)")
                        .arg(noCuadran.join(QStringLiteral(", ")), avisos.join(QStringLiteral(" / "))));
        for (const QString &n : listados)
            if (nombra(n) != noCuadran.contains(n))
                c.Falla(QStringLiteral("gasto-descuadrado"),
                        QStringLiteral("El aviso de los gastos que no se contabilizan de nuevo %1 el GS/%2, que %3")
                            .arg(nombra(n) ? QStringLiteral("nombra") : QStringLiteral("no nombra"), n,
                                 noCuadran.contains(n) ? QStringLiteral("no cuadra") : QStringLiteral("cuadra")));
    } else if (!avisos.isEmpty()) {
        return Resultado::Rechazado;
    }
    // Posted again now, by their types as they are now; those left keep
    // the template they were posted by.
    for (const QString &n : listados)
        if (!noCuadran.contains(n))
            c.Lee(QStringLiteral("Gasto tecleado"), n, {QStringLiteral("ejercicio=") + ejercicio});
    return noCuadran.size() < listados.size() ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void AnadeGastos2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("operación de gasto nueva"), 1, operacionNueva});
    ops.push_back({QStringLiteral("cambia una operación de gasto"), 1, cambiaOperacion});
    ops.push_back({QStringLiteral("borra una operación de gasto"), 1, borraOperacion});
    ops.push_back({QStringLiteral("gasto con una operación tecleada"), 1, gastoConOperacion});
    ops.push_back({QStringLiteral("contabiliza de nuevo los gastos"), 1, recontabilizaGastos});
    ops.push_back({QStringLiteral("borra un gasto tomado en la fila de entrada"), 1, borraGastoTomado, true});
}

} // namespace torvex::secuencia
