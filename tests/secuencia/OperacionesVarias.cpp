// What the office does besides its documents: the sales cycle's runs, the
// bank's side of a remittance, the periodic invoicing, an expense, invoices
// imported from another program, the stock regularisation, the workshop's
// production orders, the company's cost option, and the prices a customer
// keeps of its own typed in its window.

#include "secuencia/EnLaCartera.h"
#include "secuencia/EnLosGastos.h"
#include "secuencia/Operaciones.h"

#include "data/companias/Empresas.h"
#include "data/compras/ComprasFacturas.h"
#include "data/companias/RecibosCartera.h"
#include "data/ModuloFichero.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "documents/ventana/IMFAC.h"
#include "data/ventas/Facturas.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/ciclo/ventana/PendientesCiclo.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"
#include "exchange/series/TrasladoSeries.h"
#include "exchange/traspaso/TRASPASOVQ.h"
#include "finance/cartera/cartera.h"
#include "finance/cuentas/cuentas.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/RejillaGastos.h"
#include "finance/periodica/FAUTO.h"
#include "masters/articulos/MANTART.h"
#include "masters/clientes/Clientes.h"
#include "masters/proveedores/Proveedores.h"
#include "pos/movimientos/GrupMovimientos.h"
#include "data/companias/Movimientos.h"
#include "data/companias/PlanContable.h"
#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/ProdMain.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/FichasTecleadas.h"
#include "secuencia/NombresDeArticulos.h"
#include "secuencia/OperacionesCaja.h"
#include "secuencia/Gastos.h"
#include "session/empresa/EMPRESA.h"
#include "secuencia/Escritorio.h"
#include "support/BusquedaDePrueba.h"
#include "support/MenuEmergente.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"
#include "tests/exchange/importacion/OrigenesDePrueba.h"
#include "tools/asistentes/AsistenteRegularizacionStocks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace torvex::secuencia {

namespace {

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }
QString numero(double v) { return QString::number(qint64(v)); }
// An amount as a grid shows it ("1.234,50", ",50"), in cents.
qint64 centimos(const QString &texto)
{
    return std::llround(QString(texto).trimmed().remove(u'.').replace(u',', u'.').toDouble() * 100);
}

// Every row of a query, its values joined: what a step changed.
QByteArray filasDe(const dao::DatabaseRef &base, const QString &sql)
{
    QByteArray imagen;
    if (base.isSet() && base->isOpen())
        base->AppendRows(imagen, sql);
    return imagen;
}

// ---- The sales cycle: the pending lines the window lists, some ticked --------

using Conversion = documents::ResultadoCiclo (*)(const documents::SeleccionCiclo &, const documents::AjustesCiclo &);

Resultado ciclo(Contexto &c, const QString &tipo, Conversion convierte)
{
    const std::vector<documents::DocumentoPendiente> pendientes = documents::LeePendientes(tipo, SerieDe(tipo), {});
    documents::SeleccionCiclo s;
    s.tipo = tipo;
    s.serie = SerieDe(tipo);
    QStringList dicho;
    for (const documents::DocumentoPendiente &p : pendientes) {
        if (!c.Moneda(QStringLiteral("marca el documento ") + numero(p.numero), 60))
            continue;
        documents::DocumentoMarcado m{p.numero, p.cliente, {}};
        for (const documents::LineaPendiente &l : p.lineas)
            if (p.lineas.size() == 1 ||
                c.Moneda(QStringLiteral("con su línea %1/%2").arg(numero(p.numero), QString::number(l.linea)), 75))
                m.lineas.push_back(l.linea);
        if (m.lineas.empty())
            continue;
        QStringList ls;
        for (double l : m.lineas)
            ls << QString::number(l);
        dicho << QStringLiteral("%1 (líneas %2)").arg(numero(p.numero), ls.join(u','));
        s.documentos.push_back(m);
    }
    if (s.documentos.empty())
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("marca %1").arg(dicho.join(QStringLiteral(", "))));
    // What the sales-cycle window keeps for its runs.
    documents::AjustesCiclo a;
    a.usoAlbaranes = 1;
    a.desde = QDate(c.dia.year(), 1, 1);
    a.hasta = c.dia;
    a.hoy = c.dia;
    a.agrupa = documents::LeerAgruparAlbaranes;
    const Libro previo = LeeLibro();
    const documents::ResultadoCiclo r = convierte(s, a);
    RegistraTanda(previo, s, r.tipo, r.numeros);
    // Lines made into an order or a delivery note bring their rows with them.
    if (r.tipo != QLatin1String("FACT")) {
        for (double n : r.numeros)
            FilasCopiadas().insert({EjercicioAbierto(), r.tipo, s.serie, n});
        TasasDeLasCopias(r.tipo, s.serie, r.numeros);
    }
    QStringList hechos;
    for (double n : r.numeros)
        hechos << numero(n);
    c.Cuenta(QStringLiteral("hechos %1%2").arg(hechos.join(u','),
                                               r.error.isEmpty() ? QString() : QStringLiteral(" (") + r.error + u')'));
    return r.numeros.empty() ? Resultado::Rechazado : Resultado::Hecho;
}

// ---- The bank's side of a remittance -------------------------------------------

using finance::cartera;
using Fila = cartera::Fila;

QByteArray remesas()
{
    QByteArray imagen = filasDe(data::BaseRecibosCartera, QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid"));
    imagen += filasDe(data::BaseRecibosCartera, QStringLiteral("SELECT * FROM ACUCARTERATABLA ORDER BY rowid"));
    return imagen;
}

// The remittances' group shown; the rows of remittances of that kind.
std::vector<int> filasDeRemesa(cartera *w, Fila tipo)
{
    if (!GrupoDeCartera(w, QStringLiteral("Remesas")) || !w->GrupoActual())
        return {};
    return FilasDeCartera(w, tipo);
}

int eligeRemesa(Contexto &c, cartera *w, const std::vector<int> &hay)
{
    if (hay.empty())
        return -1;
    QStringList claves;
    for (int f : hay)
        claves << w->APEGAR()->TextMatrix(f, 0).trimmed();
    const int i = int(claves.indexOf(c.Uno(QStringLiteral("remesa"), claves)));
    return i < 0 ? -1 : hay[size_t(i)];
}

// "Generar Disco": the bank's file of a remittance ticked.
Resultado ficheroDeRemesa(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const int f = eligeRemesa(c, w, filasDeRemesa(w, Fila::Remesa));
    if (f < 0) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const QString remesa = w->APEGAR()->TextMatrix(f, 0).trimmed(), banco = w->APEGAR()->TextMatrix(f, 3).trimmed();
    c.Cuenta(QStringLiteral("escribe el fichero de la remesa %1").arg(remesa));
    ui::FlexGrid &a = *w->APEGAR();
    a.Select(f, 11);
    QTest::keyClick(&a, Qt::Key_Space);
    const QByteArray antes = remesas();
    const QDir carpeta(sesion().CarpetaEmpresa);
    const QStringList habia = carpeta.entryList({QStringLiteral("R*")}, QDir::Files);
    // A receipt the file cannot hold (a debtor with no account) is named
    // first: taken out of the remittance, the file holds the rest, which the
    // books' rule reads back; kept, nothing is written.
    const bool sinEllos = c.MonedaAparte(QStringLiteral("genera el fichero sin los que no pueden ir"), 70);
    c.usuario.Responde(QStringLiteral("¿Genera el fichero sin ellos?"), sinEllos ? ui::vbYes : ui::vbNo);
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("DISCO") + w->GrupoActual()->Key().trimmed()));
    Escritorio::Cierra(w);
    if (remesas() == antes)
        return Resultado::Rechazado;
    // The file the bank gets, read back for the books' rules.
    QStringList nuevos = carpeta.entryList({QStringLiteral("R*")}, QDir::Files);
    nuevos.removeIf([&](const QString &n) { return habia.contains(n); });
    QFile fichero(carpeta.filePath(nuevos.value(0)));
    if (nuevos.size() != 1 || !fichero.open(QIODevice::ReadOnly)) {
        c.Falla(QStringLiteral("fichero-remesa"),
                QStringLiteral("Generar Disco de la remesa %1 dejó los ficheros nuevos «%2»").arg(remesa, nuevos.join(u',')));
        return Resultado::Hecho;
    }
    const QString contenido = QString::fromLatin1(fichero.readAll());
    c.Cuenta(QStringLiteral("fichero %1 de %2 registros").arg(nuevos.front()).arg(contenido.count(QStringLiteral("\r\n"))));
    c.Lee(QStringLiteral("Fichero de remesa"), remesa + u'|' + banco, {contenido});
    return Resultado::Hecho;
}

// "Remesa Abonada": the bank credits a remittance whose file it has.
Resultado remesaAbonada(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    const int f = eligeRemesa(c, w, filasDeRemesa(w, Fila::RemesaEnviada));
    if (f < 0) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    c.Cuenta(QStringLiteral("la remesa %1, abonada por el banco").arg(w->APEGAR()->TextMatrix(f, 0).trimmed()));
    const QByteArray antes = remesas();
    ui::FlexGrid &a = *w->APEGAR();
    a.Select(f, 0);
    test::RespondeMenu(QStringLiteral("Remesa Abonada"), [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    Escritorio::Cierra(w);
    return remesas() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

// ---- The periodic invoicing ------------------------------------------------------

QByteArray facturas()
{
    return filasDe(data::BaseFacturas, QStringLiteral("SELECT * FROM FacturaTabla ORDER BY rowid"));
}

// What the run made, in the record of where lines came from: each invoice
// it reports, a row for each item ticked of its customer, by article and
// units, in the list's order.
void registraCuotas(std::vector<Procedencia> cuotas, double primero, double ultimo)
{
    const QString serie = SerieDe(QStringLiteral("FACT"));
    const Libro libro = LeeLibro();
    RegistraCuotas(libro, QStringLiteral("FACT"), serie, primero, ultimo, std::move(cuotas));
}

} // namespace

finance::FAUTO *FacturacionAutomaticaHastaHoy(Contexto &c)
{
    c.escritorio.Recoge();
    c.escritorio.Menu("M4052");
    auto *w = test::VentanaVisible<finance::FAUTO>("FAUTO");
    if (!w)
        return nullptr;
    // Nothing printed: the box unticked as a person unticks it.
    if (w->Check1()->isChecked()) {
        w->Check1()->setFocus();
        QTest::keyClick(w->Check1(), Qt::Key_Space);
    }
    TecleaFecha(c, w->DTPicker2(), c.dia, QStringLiteral("el «hasta» de la facturación automática"));
    w->Picture8()->click();
    return w;
}

namespace {

Resultado periodica(Contexto &c)
{
    finance::FAUTO *w = FacturacionAutomaticaHastaHoy(c);
    if (!w)
        return Resultado::Nada;
    ui::FlexGrid *g = w->APAGAR();
    using V = finance::ColumnasVencimiento;
    QStringList marcados;
    std::vector<Procedencia> cuotas; // the items ticked, in the list's order
    qint64 listado = 0; // what the items listed bill, by the check's own items
    for (int f = 2; f < g->Rows(); ++f) {
        const QString cliente = g->TextMatrix(f, V::Cliente).trimmed();
        if (g->CellChecked(f, V::Facturar) == ui::FlexGrid::NoCheckbox || cliente.isEmpty())
            continue;
        const QString articulo = g->TextMatrix(f, V::Articulo).trimmed();
        const QString cual = QStringLiteral("%1 %2 del %3").arg(cliente, articulo, g->TextMatrix(f, V::Vencimiento).trimmed());
        // Each item's row shows what it bills: its units at its price.
        for (const Cuota &q : Maestros::Cuotas())
            if (cliente == QLatin1String(q.cliente) && articulo == QLatin1String(q.articulo)) {
                const qint64 factura = std::llround(q.unidades * q.precio * 100);
                listado += factura;
                if (centimos(g->TextMatrix(f, V::Total)) != factura)
                    c.Falla(QStringLiteral("periodica-rejilla"),
                            QStringLiteral("La cuota %1 de %2 × %3 se lista por %4, no por %5")
                                .arg(cual, QString::number(q.unidades), importe(q.precio), g->TextMatrix(f, V::Total).trimmed(),
                                     importe(factura / 100.0)));
            }
        // An item a written step does not name it leaves.
        if (!c.MonedaNueva(QStringLiteral("factura la cuota ") + cual, 80))
            continue;
        g->setFocus();
        g->Select(f, finance::ColumnasVencimiento::Facturar);
        QTest::keyClick(g, Qt::Key_Space);
        marcados << cual;
        for (const Cuota &q : Maestros::Cuotas())
            if (cliente == QLatin1String(q.cliente) && articulo == QLatin1String(q.articulo))
                cuotas.push_back({QStringLiteral("CUOTA"), cliente, q.linea, double(f - 1), articulo, q.unidades});
    }
    // The run's total row: what every item listed bills.
    for (int f = 2; f < g->Rows(); ++f)
        if (g->TextMatrix(f, V::Cliente).trimmed() == QLatin1String("Total") && centimos(g->TextMatrix(f, V::Total)) != listado)
            c.Falla(QStringLiteral("periodica-rejilla"), QStringLiteral("La facturación automática suma %1, no %2")
                                                             .arg(g->TextMatrix(f, V::Total).trimmed(), importe(listado / 100.0)));
    if (marcados.isEmpty()) {
        w->close();
        return Resultado::Nada;
    }
    c.Cuenta(QStringLiteral("facturación automática de %1").arg(marcados.join(QStringLiteral(", "))));
    if (c.dia.year() == sesion().EjercicioActivo.trimmed().toInt())
        c.DebeHacerse(QStringLiteral("las cuotas que vencen en su ejercicio"));
    const QByteArray antes = facturas();
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("FACTURA")));
    const finance::ResultadoGeneracion r = w->UltimaGeneracion();
    w->close();
    if (r.documentos > 0) {
        c.Cuenta(QStringLiteral("facturas %1 a %2").arg(numero(r.primero), numero(r.ultimo)));
        registraCuotas(cuotas, r.primero, r.ultimo);
    }
    return facturas() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

// ---- An expense, typed in its window ----------------------------------------------

using E = finance::EntradaGastos;

void escribeGasto(ui::FlexGrid *g, int col, const QString &texto) { TecleaCelda(*g, 1, col, texto); }



// The supplier typed in the entry row, short or whole: the cell then holds
// the whole code, as every code box of the suite fills one out.
void proveedorDeGasto(Contexto &c, ui::FlexGrid *g, const QString &proveedor)
{
    const bool corto = c.MonedaNueva(QStringLiteral("proveedor corto"), 30);
    const QString tecleado = corto ? Corto(proveedor) : proveedor;
    escribeGasto(g, E::ColProveedor, tecleado);
    if (corto)
        CodigoCompleto(c, QStringLiteral("proveedor del gasto"), tecleado, g->TextMatrix(1, E::ColProveedor), proveedor);
}

QString nombreRetencion(const QString &codigo)
{
    return codigo.isEmpty() ? QStringLiteral("sin retención") : QStringLiteral("retención %1").arg(codigo);
}

// What a step typed of an expense, for the record of typed expenses and the
// books' rules: its number, the year it is in, "campo=valor" of each field.
void diceTecleado(Contexto &c, const QString &numeroGasto, QStringList campos)
{
    campos << QStringLiteral("ejercicio=") + sesion().EjercicioActivo.trimmed();
    c.Lee(QStringLiteral("Gasto tecleado"), numeroGasto, campos);
}

Resultado gasto(Contexto &c)
{
    finance::GASTOS *w = VentanaDeGastos(c);
    if (!w)
        return Resultado::Nada;
    ui::FlexGrid *g = w->Grid1();
    const QString proveedor = c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores());
    const QString documento = QStringLiteral("F-%1").arg(c.Entre(QStringLiteral("su factura"), 100, 999));
    const double base = c.Entre(QStringLiteral("base en céntimos"), 1000, 40000) / 100.0;
    const QString tipo = c.UnoNuevo(QStringLiteral("tipo de gasto"), {Maestros::TipoGasto(), Maestros::TipoGastoConRetencion()});
    // Any rate the column lists, whatever the type: its template posts the
    // VAT where it says.
    const QString iva = c.UnoNuevo(QStringLiteral("IVA"), CodigosDeIva());
    // The adviser withholds 15 %; the electricity bill nothing.
    const QString irpf = tipo == Maestros::TipoGastoConRetencion() ? QStringLiteral("11") : QString();
    if (c.dia.year() == sesion().EjercicioActivo.trimmed().toInt())
        c.DebeHacerse(QStringLiteral("un gasto de su ejercicio"));
    c.Cuenta(QStringLiteral("gasto %1 de %2, su factura %3, base %4, IVA %5, %6")
                 .arg(tipo, proveedor, documento, importe(base), iva, nombreRetencion(irpf)));
    escribeGasto(g, E::ColTipo, tipo);
    escribeGasto(g, E::ColSuDoc, documento);
    proveedorDeGasto(c, g, proveedor);
    escribeGasto(g, E::ColBase, importe(base));
    escribeGasto(g, E::ColIva, iva);
    // The window keeps the last withholding code for the next expense: it is
    // typed each time, an empty one too.
    escribeGasto(g, E::ColIrpf, irpf);
    const bool hecho = GrabaGastoDeLaFila(g);
    if (hecho) {
        c.Cuenta(QStringLiteral("grabado, total %1").arg(g->TextMatrix(2, E::ColTotal)));
        diceTecleado(c, numero(g->TextMatrix(2, E::ColFactura).toDouble()),
                     {QStringLiteral("tipo=") + tipo, QStringLiteral("proveedor=") + proveedor,
                      QStringLiteral("base=") + importe(base), QStringLiteral("IVA=") + iva,
                      QStringLiteral("retención=") + irpf, QStringLiteral("documento=") + documento});
    }
    w->close();
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

// A listed expense taken back into the entry row, its base, withholding,
// supplier or VAT rate changed, saved again.
Resultado corrigeGasto(Contexto &c)
{
    QStringList listados;
    finance::GASTOS *w = VentanaConGastos(c, listados);
    if (!w)
        return Resultado::Nada;
    ui::FlexGrid *g = w->Grid1();
    const QString cual = c.Uno(QStringLiteral("gasto"), listados);
    const int fila = 2 + int(listados.indexOf(cual));
    // Only the adviser's fee has a withholding to correct: the electricity
    // bill's template posts none.
    static const QStringList campos{QStringLiteral("base"), QStringLiteral("retención"), QStringLiteral("proveedor"),
                                    QStringLiteral("IVA")};
    QStringList ofrecidos = campos;
    if (g->TextMatrix(fila, E::ColTipo).trimmed() != Maestros::TipoGastoConRetencion())
        ofrecidos.removeAll(QStringLiteral("retención"));
    // A type of the office's own whose template posts no VAT has nowhere to
    // put a rate typed in: the entry would not balance, so the save must be
    // refused, saying why, and nothing stored.
    const std::map<QString, finance::OperacionGasto> tipos = OperacionesDeLaEmpresa();
    const QString tipo = g->TextMatrix(fila, E::ColTipo).trimmed();
    const auto t = tipos.find(tipo);
    const bool sinLineaDeIva =
        t != tipos.end() && std::none_of(t->second.lineas.begin(), t->second.lineas.end(),
                                         [](const finance::LineaPlantilla &l) { return l.tipo == QStringLiteral("Cta_IVA"); });
    const QString campo = c.UnoNuevo(QStringLiteral("corrige"), ofrecidos);
    // The rate it is listed with, to be changed for another.
    const QString ivaListado = g->TextMatrix(fila, E::ColIva).trimmed();
    g->Select(fila, E::ColBase);
    emit g->DblClick();
    QString tecleado;
    switch (campos.indexOf(campo)) {
    case 0: {
        const double base = c.Entre(QStringLiteral("base en céntimos"), 1000, 40000) / 100.0;
        tecleado = QStringLiteral("base=") + importe(base);
        escribeGasto(g, E::ColBase, importe(base));
        if (ofrecidos.contains(QStringLiteral("retención")))
            c.Camino(QStringLiteral("base corregida de un gasto que retiene"));
        break;
    }
    case 1: {
        const QString irpf = c.Uno(QStringLiteral("retención"), CodigosDeRetencion());
        tecleado = QStringLiteral("retención=") + irpf;
        escribeGasto(g, E::ColIrpf, irpf);
        break;
    }
    case 2: {
        const QString proveedor = c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores());
        tecleado = QStringLiteral("proveedor=") + proveedor;
        proveedorDeGasto(c, g, proveedor);
        break;
    }
    default: {
        QStringList otros = CodigosDeIva();
        otros.removeIf([&](const QString &k) { return k.toInt() == ivaListado.toInt(); });
        const QString iva = c.Uno(QStringLiteral("IVA"), otros.isEmpty() ? CodigosDeIva() : otros);
        tecleado = QStringLiteral("IVA=") + iva;
        escribeGasto(g, E::ColIva, iva);
        break;
    }
    }
    c.Cuenta(QStringLiteral("corrige el gasto GS/%1: %2").arg(cual, tecleado));
    const bool ivaSinCuenta = sinLineaDeIva && campo == QStringLiteral("IVA");
    if (ivaSinCuenta)
        c.Cuenta(QStringLiteral("la operación %1 no lleva IVA: debe negarse").arg(tipo));
    const qsizetype vistos = c.usuario.Vistos().size();
    const bool hecho = GrabaGastoDeLaFila(g);
    const QStringList avisos = c.usuario.Vistos().mid(vistos);
    // What was typed anew; the rest is as the expense was.
    if (hecho) {
        c.Cuenta(QStringLiteral("grabado, total %1").arg(g->TextMatrix(2, E::ColTotal)));
        diceTecleado(c, cual, {tecleado});
    }
    w->close();
    if (ivaSinCuenta && hecho)
        c.Falla(QStringLiteral("gasto-descuadrado"),
                QStringLiteral("El gasto GS/%1, de la operación %2 sin línea de IVA, se ha grabado con %3: su asiento "
                               "no puede cuadrar")
                    .arg(cual, tipo, tecleado));
    else if (ivaSinCuenta && (avisos.size() != 1 || !avisos.front().contains(QStringLiteral("no cuadraría"))))
        c.Falla(QStringLiteral("gasto-descuadrado"),
                QStringLiteral("El gasto GS/%1, de la operación %2 sin línea de IVA, corregido con %3 se niega sin "
                               "decir que su asiento no cuadraría (mensajes: %4)")
                    .arg(cual, tipo, tecleado, avisos.join(QStringLiteral(" / "))));
    return hecho ? Resultado::Hecho : Resultado::Rechazado;
}

// The expenses stored in the open year, by number.
std::vector<double> numerosDeGastos()
{
    std::vector<double> out;
    if (!data::BaseComprasFacturas.isSet() || !data::BaseComprasFacturas->isOpen())
        return out;
    dao::RecordsetRef rs = data::BaseComprasFacturas->OpenRecordset(
        QStringLiteral("SELECT ComprasFacturaNumero FROM ComprasFacturaTabla WHERE ComprasFacturaCanal = 'GS' ORDER BY 1"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        out.push_back(rs->value(0).toDouble());
    rs->Close();
    return out;
}

// An expense deleted: in the expenses window, its listed row pointed at and
// Supr pressed (or "Eliminar" in the window's bar), the question answered
// yes; or as the purchase invoice of series GS it is stored as, the series
// chosen in the main bar, the invoice loaded in Compras → Facturas and
// deleted, the series put back after.
Resultado borraGasto(Contexto &c)
{
    const std::vector<double> hay = numerosDeGastos();
    if (hay.empty())
        return Resultado::Nada;
    const double cual = c.Uno(QStringLiteral("gasto"), hay);
    static const QStringList formas{QStringLiteral("Supr en la ventana de gastos"),
                                    QStringLiteral("Eliminar en la ventana de gastos"),
                                    QStringLiteral("como factura de compra de la serie GS")};
    const QString como = c.UnoNuevo(QStringLiteral("cómo"), formas);
    c.Cuenta(QStringLiteral("borra el gasto GS/%1: %2").arg(numero(cual), como));
    // An expense is paid by its own entry: nothing stands in the way of its deletion.
    c.DebeHacerse(QStringLiteral("el gasto GS/%1, que nada más toca").arg(numero(cual)));
    if (como == formas[2]) {
        const QString serie = c.escritorio.Serie();
        c.escritorio.Serie(QStringLiteral("GS"));
        documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("CFAC"));
        if (w && Escritorio::Carga(w, cual)) {
            c.usuario.Responde(QStringLiteral("¿Seguro que desea eliminarlo?"), ui::vbYes);
            w->Command3->click();
        } else {
            c.Cuenta(QStringLiteral("no se carga"));
        }
        Escritorio::Cierra(w);
        c.escritorio.Serie(serie);
    } else {
        finance::GASTOS *w = VentanaDeGastos(c);
        if (!w)
            return Resultado::Nada;
        ui::FlexGrid *g = w->Grid1();
        int fila = -1;
        for (int f = 2; f < g->Rows() && fila < 0; ++f)
            if (g->TextMatrix(f, E::ColFactura).toDouble() == cual)
                fila = f;
        if (fila < 0) {
            c.Cuenta(QStringLiteral("la ventana no lo lista"));
            w->close();
            return Resultado::Rechazado;
        }
        c.usuario.Responde(QStringLiteral("¿Seguro que desea eliminarlo?"), ui::vbYes);
        g->setFocus();
        g->Select(fila, E::ColDescripcion);
        if (como == formas[0])
            QTest::keyClick(g, Qt::Key_Delete);
        else if (ui::CommandBarTool *t = w->ActiveBar1()->Tools(QStringLiteral("BORRAR")))
            t->action()->trigger();
        w->close();
    }
    const std::vector<double> quedan = numerosDeGastos();
    const bool borrado = std::find(quedan.begin(), quedan.end(), cual) == quedan.end();
    c.Cuenta(borrado ? QStringLiteral("borrado") : QStringLiteral("sigue guardado"));
    if (borrado)
        c.Lee(QStringLiteral("Gasto borrado"), numero(cual),
              {QStringLiteral("ejercicio=") + sesion().EjercicioActivo.trimmed()});
    return borrado ? Resultado::Hecho : Resultado::Rechazado;
}

// ---- Invoices imported from another program ---------------------------------------

// The other program's invoices file, written in the test's own folder: one
// or two invoices of the customers' tax code, numbered as the other program
// numbered them, their lines on the company's articles at 21 %.
QString escribeOrigen(Contexto &c, QStringList &dicho, std::vector<std::pair<int, QString>> &escritas)
{
    const QString raiz = test::workDir() + QStringLiteral("/otro-programa");
    QDir(raiz).removeRecursively();
    const prueba::CarpetasVQ vq(raiz);
    const QString carpeta = vq.datos;
    // The other program's company, the one the import window lists.
    prueba::Escribe(carpeta + QStringLiteral("/VQ-EMPR.MDB"), prueba::EsquemaEmpresasVQ(), QStringLiteral("EMP"),
                    {{{"NUMEMP", EmpresaSecuencia::Codigo()}, {"RAZSOC", "Comercial Peña"}}});
    // Its customers and suppliers, none new to the company.
    prueba::Escribe(carpeta + QStringLiteral("/VQ-") + EmpresaSecuencia::Codigo() + QStringLiteral(".MDB"),
                    prueba::EsquemaEmpresaVQ(), QStringLiteral("CLIENTE"), {});
    const QString fichero = carpeta + QStringLiteral("/FAC-") + EmpresaSecuencia::Codigo() + QStringLiteral(".MDB");
    QList<QVariantMap> cabeceras, lineas;
    const int n = c.Entre(QStringLiteral("facturas"), 1, 2);
    for (int i = 0; i < n; ++i) {
        const int numeroFactura = c.Entre(QStringLiteral("número de la factura"), 1, 60);
        const bool banco = c.Moneda(QStringLiteral("cobrada por el banco"), 40);
        // The bank it was collected by named: its payment posts to the
        // account of collections by bank, which the chart may lack yet.
        const bool entidad = banco && c.MonedaNueva(QStringLiteral("con la entidad del banco"), 60);
        QVariantMap lineaOrigen;
        const QString articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
        escritas.emplace_back(numeroFactura, articulo);
        const int unidades = c.Entre(QStringLiteral("cantidad"), 1, 6);
        const double precio = c.Entre(QStringLiteral("precio en céntimos"), 100, 3000) / 100.0;
        const double base = std::round(unidades * precio * 100) / 100;
        const double cuota = std::round(base * 21) / 100;
        cabeceras.push_back({{"FCFAC", QString::number(numeroFactura)},
                             {"FCFEC", c.dia.toString(QStringLiteral("dd/MM/yyyy"))},
                             {"FCNIF", "B12345678"},
                             {"CAJABA", banco ? "B" : "C"},
                             {"FCENTI", entidad ? "2085" : ""},
                             {"TIPOI1", 21.0},
                             {"BASE01", base},
                             {"CUOII1", cuota},
                             {"FCTOT2", base},
                             {"FCIVA", cuota},
                             {"FCTOTAL", base + cuota}});
        lineas.push_back({{"FCFANU", QString::number(numeroFactura)},
                          {"FCNULI", 1.0},
                          {"FCCO1", articulo},
                          {"FCUNIDADES1", double(unidades)},
                          {"FCHON1", precio},
                          {"FCIM1", "1"},
                          {"FCTOTUDS1", base}});
        dicho << QStringLiteral("%1 de %2 × %3 a %4%5")
                     .arg(QString::number(numeroFactura), QString::number(unidades), articulo, importe(precio),
                          entidad ? QStringLiteral(", por el banco 2085") : banco ? QStringLiteral(", por el banco") : QString());
    }
    prueba::Escribe(fichero, prueba::EsquemaFacturasVQ(), QStringLiteral("FACTURA"), cabeceras);
    prueba::Escribe(fichero, prueba::EsquemaFacturasVQ(), QStringLiteral("FACLINE"), lineas);
    return carpeta;
}

// Whether the import's report says invoice n was left as it was: named
// among what it did not save, or warned of as not imported at all. A
// warning on one it saved (posted again, a line repeated) or on one of its
// lines says it was saved.
bool noGrabada(const QString &informe, int n)
{
    static const QRegularExpression noGrabadas(
        QStringLiteral("No se han grabado \\d+ \\(ninguno de sus datos se ha traspasado\\):(.*?)"
                       "(?: Avisos:| Nombres repetidos en los clientes de la empresa:|» [→←])"));
    const QString quien = QStringLiteral("Factura %1: ").arg(n);
    for (auto m = noGrabadas.globalMatch(informe); m.hasNext();)
        if (m.next().captured(1).contains(quien))
            return true;
    return informe.contains(
        QRegularExpression(QRegularExpression::escape(quien) + QStringLiteral("(?!la línea )[^:]*: no se ha traspasado")));
}

// Utilidades → Importación: the other program's folder chosen, its
// company ticked with the space bar, "Facturas" and "Apuntes" ticked,
// Empezar; the report it ends with told.
Resultado importa(Contexto &c)
{
    QStringList dicho;
    std::vector<std::pair<int, QString>> escritas;
    const QString carpeta = escribeOrigen(c, dicho, escritas);
    c.Cuenta(QStringLiteral("importa las facturas %1").arg(dicho.join(QStringLiteral("; "))));
    const QByteArray antes = facturas();
    exchange::TRASPASOVQ::CarpetaOrigen.clear();
    exchange::TRASPASOVQ::EmpresaOrigen.clear();
    const auto pestana = [](QTabWidget *t, int i) {
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
    };
    bool empezado = false;
    test::CuandoAparezca<exchange::TRASPASOVQ>("TRASPASOVQ", [&](exchange::TRASPASOVQ *v) {
        // The folder as its tree of folders hands it over when clicked.
        v->Dir1_Change(carpeta);
        pestana(v->SSTab1(), 2);
        ui::FlexGrid *g = v->Rejilla(1);
        if (g->Rows() < 2) {
            c.Cuenta(QStringLiteral("la ventana no lista la empresa del otro programa"));
            v->close();
            return;
        }
        g->setFocus();
        g->Select(1, 2);
        QTest::keyClick(g, Qt::Key_Space);
        pestana(v->SSTab1(), 3);
        for (const int n : {3, 4})
            if (QCheckBox *casilla = v->Check(n); casilla && !casilla->isChecked()) {
                casilla->setFocus();
                QTest::keyClick(casilla, Qt::Key_Space);
            }
        auto *lateral = v->findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        if (!lateral) {
            v->close();
            return;
        }
        empezado = true;
        lateral->ClickItem(lateral->FindItem(QStringLiteral("EMPEZAR")));
    });
    // The window makes the program's folder the working one; the run puts a
    // fresh copy of that folder in place for each company it opens.
    const QString deTrabajo = QDir::currentPath();
    c.escritorio.Recoge();
    c.escritorio.Menu("M9025");
    c.escritorio.Recoge();
    QDir::setCurrent(deTrabajo);
    exchange::CierraBDTraspasos();
    QDir(QFileInfo(carpeta).path()).removeRecursively();
    if (!empezado)
        return Resultado::Rechazado;
    // An invoice of the year open is written again whole, its commission
    // rows too, whether or not anything of it changed; its one line, of
    // VAT code 1, bears its band's 21 %, no surcharge and no withholding,
    // whatever its article. One the report says it did not save is left
    // as it was.
    const QString informe = c.usuario.Vistos().join(u'\n');
    const Libro libro = LeeLibro();
    if (c.dia.year() == EjercicioAbierto().toInt())
        for (const auto &[n, articulo] : escritas)
            if (const DocumentoGuardado *d = libro.Busca(QStringLiteral("FACT"), QStringLiteral("00"), n);
                d && d->importada && !noGrabada(informe, n)) {
                DocumentoGrabado(c, QStringLiteral("FACT"), QStringLiteral("00"), n);
                FacturasImportadas()[{EjercicioAbierto(), double(n)}] = {{1.0, {articulo, 21.0, 0, 0}}};
            }
    return facturas() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

// The account an imported invoice's collection by bank posts to.
const QString kCobrosPorBanco = QStringLiteral("5720000001");

bool enElPlan(const QString &cuenta)
{
    return data::BasePlanContable.isSet() && data::BasePlanContable->isOpen() &&
           data::BasePlanContable->Lookup(QStringLiteral("SELECT COUNT(*) FROM cta WHERE numcuenta = ?"), {cuenta}).toInt() > 0;
}

// Archivo → Maestro de Cuentas: the account of collections by bank typed
// short ("572*1"), Enter, its title, Alt+G, each level the chart lacks
// given its title as the window asks. The imports run before it met an
// account the chart lacked.
Resultado cuentaDeCobrosPorBanco(Contexto &c)
{
    if (enElPlan(kCobrosPorBanco))
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("da de alta la cuenta %1").arg(kCobrosPorBanco));
    c.DebeHacerse(QStringLiteral("una cuenta que el plan no tiene"));
    for (const char *titulo : {"Tesorería", "Bancos", "Bancos c/c", "Bancos c/c vista", "Bancos c/c vista euros"})
        c.usuario.Escribe(QString::fromUtf8(titulo));
    test::CuandoAparezca<finance::cuentas>("cuentas", [&](finance::cuentas *w) {
        QLineEdit *codigo = w->Caja(QStringLiteral("Text6"));
        codigo->setFocus();
        QTest::keyClicks(codigo, QStringLiteral("572*1"));
        QTest::keyClick(codigo, Qt::Key_Return);
        CodigoCompleto(c, QStringLiteral("cuenta del plan"), QStringLiteral("572*1"), codigo->text(), kCobrosPorBanco);
        // The window moves on to the title once the code is taken; a click
        // there where it has not yet.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QLineEdit *titulo = w->Caja(QStringLiteral("Text11"));
        if (QApplication::focusWidget() != titulo)
            QTest::mouseClick(titulo, Qt::LeftButton);
        QTest::keyClicks(titulo, QStringLiteral("Banco del Ebro, cobros"));
        QTest::keyClick(titulo, Qt::Key_Tab);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1019");
    c.escritorio.Recoge();
    if (!enElPlan(kCobrosPorBanco))
        return Resultado::Rechazado;
    CuentasTecleadas()[kCobrosPorBanco] = QStringLiteral("Banco del Ebro, cobros");
    return Resultado::Hecho;
}

// The account typed into the window's code box as the office types it
// (`tecleada`: "57*" becomes 5700000000), and Enter: the window moves on to
// the title, which reads the account and the levels above it.
void tecleaCuenta(Contexto &c, finance::cuentas *w, const QString &cuenta, const QString &tecleada)
{
    QLineEdit *codigo = w->Caja(QStringLiteral("Text6"));
    codigo->setFocus();
    QTest::keyClicks(codigo, tecleada);
    QTest::keyClick(codigo, Qt::Key_Return);
    CodigoCompleto(c, QStringLiteral("cuenta del plan"), tecleada, codigo->text(), cuenta);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QLineEdit *titulo = w->Caja(QStringLiteral("Text11"));
    if (QApplication::focusWidget() != titulo)
        QTest::mouseClick(titulo, Qt::LeftButton);
}

} // namespace

bool EnElPlan(const QString &cuenta) { return enElPlan(cuenta); }

CuentaBorrada BorraDelPlan(Contexto &c, const QString &cuenta, const QString &tecleada)
{
    CuentaBorrada b;
    const qsizetype antes = c.usuario.Vistos().size();
    c.usuario.Responde(QStringLiteral("será eliminada. ¿Está seguro?"), ui::vbYes);
    test::CuandoAparezca<finance::cuentas>("cuentas", [&](finance::cuentas *w) {
        tecleaCuenta(c, w, cuenta, tecleada);
        b.titulo = w->Caja(QStringLiteral("Text11"))->text().trimmed();
        QTest::keyClick(w, Qt::Key_B, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1019");
    c.escritorio.Recoge();
    b.dicho = c.usuario.Vistos().mid(antes);
    return b;
}

bool DaDeAltaEnElPlan(Contexto &c, const QString &cuenta, const QString &tecleada, const QString &titulo)
{
    test::CuandoAparezca<finance::cuentas>("cuentas", [&](finance::cuentas *w) {
        tecleaCuenta(c, w, cuenta, tecleada);
        // A title for each level of the chart still without one, as the
        // window asks them when the account is saved.
        const ui::FlexGrid *niveles = w->Grid3();
        for (int fila = 0; fila < niveles->Rows(); ++fila)
            if (niveles->TextMatrix(fila, 1).trimmed().toUpper() == QLatin1String("NO EXISTE"))
                c.usuario.Escribe(QStringLiteral("Grupo %1").arg(niveles->TextMatrix(fila, 0).trimmed()));
        QLineEdit *caja = w->Caja(QStringLiteral("Text11"));
        QTest::keyClicks(caja, titulo);
        QTest::keyClick(caja, Qt::Key_Tab);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1019");
    c.escritorio.Recoge();
    if (!enElPlan(cuenta))
        return false;
    CuentasTecleadas()[cuenta] = titulo;
    return true;
}

namespace {

// ---- The stock regularisation wizard -------------------------------------------------

// Now and then, before the stock is regularized over the delivery notes, the
// latest note invoiced is moved to another series and left there: its lines
// and its invoice's are still one move of the goods.
void trasladaAntesUnFacturado(Contexto &c)
{
    const QString origen = QStringLiteral("00");
    QStringList otras;
    for (const exchange::SerieContador &x : exchange::SeriesContadores())
        if (x.codigo.trimmed().toUpper() != origen)
            otras << x.codigo.trimmed().toUpper();
    otras.sort();
    std::vector<const DocumentoGuardado *> notas;
    const DocumentoGuardado *facturada = nullptr;
    const Libro libro = LeeLibro();
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("ALBA") && d.serie == origen && !d.Ticket()) {
            notas.push_back(&d);
            if (std::any_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) { return l.docuVa != 0; }) &&
                (!facturada || d.numero > facturada->numero))
                facturada = &d;
        }
    if (!facturada || otras.isEmpty() || !c.MonedaAparte(QStringLiteral("traslada antes un albarán facturado"), 50))
        return;
    Elecciones fijas{{QStringLiteral("clase"), QStringLiteral("Albaran")},
                     {QStringLiteral("a la serie"), c.UnoAparte(QStringLiteral("serie del albarán facturado"), otras)}};
    for (const DocumentoGuardado *d : notas)
        fijas.emplace_back(QStringLiteral("traslada ") + d->Nombre(), d == facturada ? QStringLiteral("sí") : QStringLiteral("no"));
    fijas.emplace_back(QStringLiteral("ofrece un ticket sin facturar"), QStringLiteral("no"));
    fijas.emplace_back(QStringLiteral("se quedan en la otra serie"), QStringLiteral("sí"));
    TambienAparte(c, QStringLiteral("cambia de serie y vuelve"), fijas);
}

Resultado regulariza(Contexto &c)
{
    const bool sobreFacturas = c.Moneda(QStringLiteral("sobre facturas"));
    if (!sobreFacturas)
        trasladaAntesUnFacturado(c);
    c.Cuenta(QStringLiteral("regulariza el stock de todos los artículos sobre %1")
                 .arg(sobreFacturas ? QStringLiteral("facturas") : QStringLiteral("albaranes")));
    bool acabado = false;
    test::CuandoAparezca<tools::AsistenteRegularizacionStocks>("AsistenteRegularizacionStocks", [&](tools::AsistenteRegularizacionStocks *w) {
        w->cmdSiguiente()->click(); // the articles: all of them
        w->cmdSiguiente()->click(); // the kind of document
        if (auto *o = w->findChild<QRadioButton *>(sobreFacturas ? "Option5" : "Option4"))
            o->click();
        w->cmdSiguiente()->click(); // the summary
        w->cmdSiguiente()->click(); // "Finalizar"
        acabado = !w->isVisible();
        if (w->isVisible())
            w->reject();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10131");
    const bool correcto =
        c.usuario.Vistos().join(u'\n').contains(QStringLiteral("El proceso de regularización se realizó correctamente"));
    return acabado && correcto ? Resultado::Hecho : Resultado::Rechazado;
}

// ---- The workshop: a production order finished, an order deleted ----------------------

QByteArray ordenes()
{
    return filasDe(data::BaseProd, QStringLiteral("SELECT * FROM PRODUCCION ORDER BY rowid"));
}

QStringList numerosDeOrden()
{
    QStringList out;
    if (!data::BaseProd.isSet() || !data::BaseProd->isOpen())
        return out;
    dao::RecordsetRef rs = data::BaseProd->OpenRecordset(QStringLiteral("SELECT NORDEN FROM PRODUCCION ORDER BY NORDEN"),
                                                         dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        out << rs->value(0).toString().trimmed();
    rs->Close();
    return out;
}


// The orders in progress, read in the workshop's file as TORVEX has it
// closed (the production program opens it).
QStringList ordenesEnCurso()
{
    QStringList out;
    const QString ruta = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    if (!QFileInfo::exists(ruta))
        return out;
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = base->OpenRecordset(
        QStringLiteral("SELECT NORDEN FROM PRODUCCION WHERE TRIM(ESTADO) = ? ORDER BY NORDEN"),
        dao::RecordsetType::Snapshot, {QString::number(data::EnCurso)});
    for (; !rs->eof(); rs->MoveNext())
        out << rs->value(0).toString().trimmed();
    rs->Close();
    base->Close();
    return out;
}

// "Procesar" on the order shown: its delivery note opened in the document
// window (the one it has, else a new one), saved as it shows it and closed.
// Whether it was saved.
bool procesa(Contexto &c, produccion::FOrdenes &w, double *numero = nullptr)
{
    w.Comando(QStringLiteral("PROCE"));
    auto *nota = test::VentanaVisible<produccion::IMFACProduccion>("IMFAC");
    if (!nota) {
        c.Cuenta(QStringLiteral("no abre el albarán"));
        return false;
    }
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    nota->Command2->click();
    const bool grabado = nota->Doc().DocumentoCargado == 1;
    c.Cuenta(grabado ? QStringLiteral("grabado su albarán %1").arg(nota->cText61->text().toLongLong())
                     : QStringLiteral("su albarán no se graba"));
    if (grabado) {
        // The note as its order made it, where the order's link says it lies.
        const QString orden = w.CodOrden()->text() + w.Orden()->text();
        DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
            Filas(b, QStringLiteral("SELECT DOCUVA, CANAL FROM PRODUCCION WHERE NORDEN = ?"),
                  [&](dao::Recordset &r) {
                      const Libro libro = LeeLibro();
                      const QString serie = Texto(r.value(1)).toUpper();
                      // The note's lines are made anew from the order: each gets the
                      // rate its customer's representative gives now, in rows written anew.
                      OlvidaTasasDelDocumento(EjercicioAbierto(), QStringLiteral("ALBA"), serie, Numero(r.value(0)));
                      DocumentoGrabado(c, QStringLiteral("ALBA"), serie, Numero(r.value(0)));
                      if (const DocumentoGuardado *d = libro.Busca(QStringLiteral("ALBA"), serie, Numero(r.value(0))))
                          NotasDeOrdenes()[orden] = *d;
                  },
                  {orden});
        });
    }
    if (grabado && numero)
        *numero = nota->cText61->text().toDouble();
    nota->Doc().Modificado = false;
    nota->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return grabado;
}

// An order loaded in the window: its number typed under the year its label
// shows, or, when the label shows another year (today's, on a January day
// for an order of the office's year before), picked in the order lookup, as
// a user reaches it.
void cargaOrden(Contexto &c, produccion::FOrdenes &w, const QString &numero)
{
    if (w.CodOrden()->text() == numero.left(2)) {
        EscribeCaja(w.Orden(), numero.mid(2));
        return;
    }
    c.Cuenta(QStringLiteral("la busca en la lista de órdenes"));
    test::enLaBusqueda([numero](session::LISEM &d) {
        session::RejaBusqueda &g = *d.busi();
        for (int f = 1; f < g.Rows(); ++f)
            for (int k = 0; k < g.Cols(); ++k)
                if (g.TextMatrix(f, k).trimmed() == numero) {
                    g.setRow(f);
                    d.SELECCIONA();
                    return;
                }
        d.close();
    });
    w.findChild<QPushButton *>(QStringLiteral("Image1"))->click();
}

void eligeEstado(produccion::FOrdenes &w, int estado)
{
    w.ESTADO()->setCurrentIndex(estado);
    emit w.ESTADO()->activated(estado);
}

// A new order of a bill (the tool box's, or the kit's, whose tool box is a
// bill of its own), for the warehouse 0001 or the second one: finished at
// once, or begun (in progress) to be finished another day.
Resultado ordenNueva(Contexto &c, const QString &escandallo, int estado)
{
    const int unidades = c.Entre(QStringLiteral("unidades"), 1, 4);
    const QString destino = c.MonedaNueva(QStringLiteral("al almacén 0002"), 30) ? Maestros::SegundoAlmacen()
                                                                                : QStringLiteral("0001");
    c.Cuenta(QStringLiteral("orden de producción de %1 de %2, %3, para el almacén %4")
                 .arg(QString::number(unidades), escandallo,
                      estado == data::Finalizado ? QStringLiteral("terminada") : QStringLiteral("en curso"), destino));
    double albaran = 0;
    const Resultado r = EnProduccion(c, [&](produccion::FOrdenes &w) {
        const QByteArray antes = ordenes();
        w.Comando(QStringLiteral("NUEVO"));
        EscribeCaja(w.CODART(), escandallo);
        EscribeCaja(w.Cantidad(), QString::number(unidades));
        EscribeCaja(w.CliCodigo(), Maestros::Clientes().front());
        w.ALMDEST()->setCurrentIndex(std::max(0, w.ALMDEST()->findText(destino, Qt::MatchStartsWith)));
        eligeEstado(w, estado);
        const QString numeroOrden = w.CodOrden()->text() + w.Orden()->text();
        w.Comando(QStringLiteral("GRABAR"));
        const bool hecho = ordenes() != antes;
        if (hecho)
            c.Cuenta(QStringLiteral("grabada la orden %1").arg(numeroOrden));
        // Finished, it may be made into its customer's delivery note.
        if (hecho && estado == data::Finalizado && c.MonedaNueva(QStringLiteral("procesa su albarán"), 50)) {
            cargaOrden(c, w, numeroOrden);
            if (!procesa(c, w, &albaran))
                return Resultado::Rechazado;
        }
        return hecho ? Resultado::Hecho : Resultado::Rechazado;
    });
    // Now and then its note goes to another series and back, the order
    // processed again while it is there (drawn apart): the round trip
    // leaves the books as they were.
    if (r == Resultado::Hecho && c.MonedaAparte(QStringLiteral("y su albarán cambia de serie"), 50, albaran > 0)) {
        const QString nota = QStringLiteral("albarán 00/%1").arg(qint64(albaran));
        Tambien(c, QStringLiteral("cambia de serie y vuelve"),
                {{QStringLiteral("clase"), QStringLiteral("Albaran")},
                 {QStringLiteral("traslada el ") + nota, QStringLiteral("sí")},
                 {QStringLiteral("procesa otra vez la orden del ") + nota, QStringLiteral("sí")},
                 {QStringLiteral("y la borra"), QStringLiteral("no")}});
    }
    return r;
}

// An order in progress loaded by its number and finished: begun in December,
// it may well be finished in January, from its own year (the year of its
// number, chosen in the main bar first; the office back in its year after).
Resultado terminaOrden(Contexto &c)
{
    const QStringList hay = ordenesEnCurso();
    if (hay.isEmpty())
        return Resultado::Nada;
    const QString orden = c.Uno(QStringLiteral("orden"), hay);
    const QString actual = sesion().EjercicioActivo.trimmed();
    const QString suyo = QStringLiteral("20") + orden.left(2);
    c.usuario.SiempreResponde(QStringLiteral("Confirma que desea cambiar de ejercicio"), ui::vbYes);
    if (suyo != actual) {
        if (!c.escritorio.Ejercicio(suyo))
            return Resultado::Nada;
        c.Cuenta(QStringLiteral("en el ejercicio %1").arg(suyo));
    }
    c.Cuenta(QStringLiteral("termina la orden de producción %1").arg(orden));
    const Resultado r = EnProduccion(c, [&](produccion::FOrdenes &w) {
        const QByteArray antes = ordenes();
        cargaOrden(c, w, orden);
        eligeEstado(w, data::Finalizado);
        w.Comando(QStringLiteral("GRABAR"));
        return ordenes() != antes ? Resultado::Hecho : Resultado::Rechazado;
    });
    if (suyo != actual)
        c.escritorio.Ejercicio(actual);
    return r;
}

Resultado borraOrden(Contexto &c)
{
    Resultado r = Resultado::Nada;
    return EnProduccion(c, [&](produccion::FOrdenes &w) {
        // The window takes the number after the year it shows; an order of
        // another year is reached from the lookup.
        const QStringList hay = numerosDeOrden();
        if (hay.isEmpty())
            return r;
        const QString orden = c.Uno(QStringLiteral("orden"), hay);
        c.Cuenta(QStringLiteral("borra la orden de producción %1").arg(orden));
        const QByteArray antes = ordenes();
        cargaOrden(c, w, orden);
        c.usuario.Responde(QStringLiteral("eliminar la orden de producción"), ui::vbYes);
        w.Comando(QStringLiteral("BORRAR"));
        return ordenes() != antes ? Resultado::Hecho : Resultado::Rechazado;
    });
}

// ---- The company's cost option, changed in the company window -------------------------------

// The company's stored cost option and price-update option ("01", "04").
std::pair<QString, QString> opcionesDeCoste()
{
    dao::RecordsetRef rs = data::BaseEmpresas->OpenRecordset(
        QStringLiteral("SELECT emptippreciocoste, empactualizapvp FROM EMP WHERE MENUMEMPRESA = ?"),
        dao::RecordsetType::Snapshot, {EmpresaSecuencia::Codigo()});
    std::pair<QString, QString> o;
    if (!rs->eof())
        o = {rs->value(0).toString().trimmed().left(2), rs->value(1).toString().trimmed().left(2)};
    rs->Close();
    return o;
}

// The value of the company window's options row with that caption typed in its cell.
bool opcion(session::EMPRESA &e, const QString &caption, const QString &valor)
{
    ui::FlexGrid &fa = *e.fa();
    for (int f = 1; f < fa.Rows(); ++f)
        if (fa.TextMatrix(f, 1).startsWith(caption)) {
            TecleaCelda(fa, f, 2, valor);
            return fa.TextMatrix(f, 2).trimmed() == valor.trimmed();
        }
    return false;
}

// Empresas, the company read by its code, its articles valued at their
// average cost (sale prices left alone), or at their last purchase price
// with no price updated, saved.
Resultado opcionDeCoste(Contexto &c)
{
    static const QStringList ajustes{QStringLiteral("precio medio"), QStringLiteral("última compra sin actualizar")};
    const bool medio = c.Uno(QStringLiteral("opción de coste"), ajustes) == ajustes[0];
    const std::pair<QString, QString> quiere = medio ? std::pair{QStringLiteral("01"), QStringLiteral("04")}
                                                     : std::pair{QStringLiteral("02"), QStringLiteral("02")};
    if (opcionesDeCoste() == quiere)
        return Resultado::Nada;
    c.Cuenta(medio ? QStringLiteral("Empresas: coste al precio medio, sin actualizar los precios de venta")
                   : QStringLiteral("Empresas: coste al de la última compra, «02 No actualizar»"));
    bool escrito = false;
    test::CuandoAparezca<session::EMPRESA>("EMPRESA", [&](session::EMPRESA *e) {
        e->Caja(QStringLiteral("Text14"))->setText(EmpresaSecuencia::Codigo());
        e->CARGAEMPRESA();
        e->SSTab1()->setCurrentIndex(1); // "Propiedades"
        escrito = opcion(*e, QStringLiteral("Tipo precio coste a aplicar"),
                         medio ? QStringLiteral("01 Precio medio de coste.") : QStringLiteral("02 Precio ultima compra.")) &&
                  opcion(*e, QStringLiteral("Actualizar precios de venta en función de"),
                         medio ? QStringLiteral("04 Act. PMC pero no PVP") : QStringLiteral("02 No actualizar"));
        e->Comando(QStringLiteral("GRABAR"));
        e->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1010");
    if (!escrito)
        c.Cuenta(QStringLiteral("la ventana no deja escribir la opción"));
    return opcionesDeCoste() == quiere ? Resultado::Hecho : Resultado::Rechazado;
}

// Clientes, the "Tarifas" tab of the customer who keeps its own prices: a
// price of one of its articles typed anew, an article added with a price,
// or one taken out with "Eliminar Linea" (stored at once); then saved with
// Alt+G. Each row the step typed or took out is handed to the books' rules
// as the grid held it.
Resultado preciosPropios(Contexto &c)
{
    const QString cliente = QStringLiteral("0000000047");
    static const QStringList acciones{QStringLiteral("cambia un precio"), QStringLiteral("añade un artículo"),
                                      QStringLiteral("quita un artículo")};
    const QString accion = c.Uno(QStringLiteral("precios propios"), acciones);
    static const QStringList importes{QStringLiteral("7,25"), QStringLiteral("12,40"), QStringLiteral("0,39"),
                                      QStringLiteral("19,95"), QStringLiteral("3,50")};
    Resultado r = Resultado::Nada;
    test::CuandoAparezca<masters::Clientes>("Clientes", [&](masters::Clientes *w) {
        EscribeCaja(*w, "Text49", cliente);
        w->SSTab1()->setCurrentIndex(6);
        ui::FlexGrid *tar = w->vsFlexGrid(6);
        std::map<QString, int> filas; // its articles' rows
        int libre = -1;
        for (int f = 1; f < tar->Rows(); ++f) {
            const QString a = tar->TextMatrix(f, 0).trimmed();
            if (!a.isEmpty())
                filas[a] = f;
            else if (libre < 0)
                libre = f;
        }
        QStringList suyos, otros;
        for (const QString &a : Maestros::Articulos())
            (filas.count(a) ? suyos : otros) << a;
        const auto tecleaPrecio = [&](int fila, const QString &articulo) {
            const int columna = c.Entre(QStringLiteral("precio"), 1, 5);
            const QString texto = c.Uno(QStringLiteral("importe"), importes);
            TecleaCelda(*tar, fila, 2 + columna, texto);
            c.Cuenta(QStringLiteral("%1: el precio %2 del artículo %3, %4").arg(accion, QString::number(columna),
                                                                                 articulo, texto));
        };
        QStringList celdas;
        QString articulo;
        bool quitado = false;
        if (accion == acciones[0] && !suyos.isEmpty()) {
            articulo = c.Uno(QStringLiteral("artículo"), suyos);
            tecleaPrecio(filas[articulo], articulo);
        } else if (accion == acciones[1] && !otros.isEmpty() && libre > 0) {
            articulo = c.Uno(QStringLiteral("artículo"), otros);
            TecleaCelda(*tar, libre, 0, articulo.right(1));
            if (tar->TextMatrix(libre, 0).trimmed() != articulo) {
                c.Cuenta(QStringLiteral("la ficha no toma el artículo %1").arg(articulo));
                r = Resultado::Rechazado;
            } else {
                filas[articulo] = libre;
                tecleaPrecio(libre, articulo);
            }
        } else if (accion == acciones[2] && !suyos.isEmpty()) {
            articulo = c.Uno(QStringLiteral("artículo"), suyos);
            tar->setRow(filas[articulo]);
            if (QAction *eliminar = w->menucli()->findChild<QAction *>(QStringLiteral("eliminar")))
                eliminar->trigger();
            quitado = tar->TextMatrix(filas[articulo], 0).trimmed().isEmpty();
            c.Cuenta(QStringLiteral("quita el artículo %1%2").arg(articulo, quitado ? QString() : QStringLiteral(": sigue")));
        }
        if (!articulo.isEmpty() && r == Resultado::Nada) {
            if (!quitado)
                for (int i = 0; i < 5; ++i)
                    celdas << tar->TextMatrix(filas[articulo], 3 + i);
            QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
            const bool grabado = w->Caja(QStringLiteral("Text49"))->text().trimmed().isEmpty();
            if (grabado)
                caja::fichaGrabadaSinTocar(cliente);
            // A row taken out is gone whether the save went through or not.
            if (grabado || quitado)
                c.Lee(QStringLiteral("Precios propios tecleados"), cliente + u'|' + articulo, celdas);
            if (!grabado)
                c.Cuenta(QStringLiteral("la ficha no se graba"));
            r = grabado || quitado ? Resultado::Hecho : Resultado::Rechazado;
        }
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10151");
    c.escritorio.Recoge();
    return r;
}

// ---- A party's payment method, typed in its card -----------------------------------------

// A payment method's instalments, days between them and days from the
// invoice to the first, as the office set it up.
std::array<double, 3> plazosDeForma(const QString &forma)
{
    for (const FormaDePago &f : Maestros::FormasDePago())
        if (forma == QLatin1String(f.codigo))
            return {f.plazos, f.entre, f.primero};
    return {};
}

// What a card holds of its payment method: its code, instalments, days
// between them and days to the first.
std::pair<QString, std::array<double, 3>> formaDeFicha(bool proveedor, const QString &codigo)
{
    const dao::DatabaseRef &base = proveedor ? data::BaseProveedores : data::BaseClientes;
    dao::RecordsetRef rs = base->OpenRecordset(
        proveedor ? QStringLiteral("SELECT ProvFormaPagoCodigo, ProvNumeroPlazos, ProvDiasEntrePagos, "
                                   "ProvFechaFacturaPrimerPago FROM ProveedoresTabla WHERE ProvCodigo = ?")
                  : QStringLiteral("SELECT CliFormaPagoCodigo, CliNumeroPlazos, CliDiasEntrePagos, "
                                   "CliFechaFacturaPrimerPago FROM ClientesTabla WHERE CliCodigo = ?"),
        dao::RecordsetType::Snapshot, {codigo});
    std::pair<QString, std::array<double, 3>> f;
    if (!rs->eof())
        f = {rs->value(0).toString().trimmed(),
             {rs->value(1).toDouble(), rs->value(2).toDouble(), rs->value(3).toDouble()}};
    rs->Close();
    return f;
}

QString textoPlazos(const std::array<double, 3> &p)
{
    return QStringLiteral("%1 plazos, %2 días entre ellos, el primero a %3 días")
        .arg(QString::number(p[0]), QString::number(p[1]), QString::number(p[2]));
}

// Archivo → Clientes (or Proveedores): the party's code typed in its card,
// short or whole, a payment method of the company typed in its box and the
// card saved with Alt+G. The card keeps the method's instalments and days,
// which its invoices' receipts fall due by.
Resultado formaDePago(Contexto &c, bool proveedor)
{
    const QString tercero =
        c.Uno(proveedor ? QStringLiteral("proveedor") : QStringLiteral("cliente"),
              proveedor ? QStringList{QStringLiteral("0000000070"), QStringLiteral("0000000073"), QStringLiteral("0000000042")}
                        : QStringList{QStringLiteral("0000000043"), QStringLiteral("0000000044"),
                                      QStringLiteral("0000000045"), QStringLiteral("0000000046")});
    const QString forma = c.Uno(QStringLiteral("forma de pago"),
                                proveedor ? QStringList{QStringLiteral("0009"), QStringLiteral("0010"), QStringLiteral("0008")}
                                          : QStringList{QStringLiteral("0008"), QStringLiteral("0009")});
    const bool corto = c.Moneda(QStringLiteral("código corto"), 40);
    const QString tecleado = corto ? Corto(tercero) : tercero;
    if (formaDeFicha(proveedor, tercero).first == forma)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("la ficha de %1 «%2», forma de pago %3").arg(tercero, tecleado, forma));
    c.DebeHacerse(QStringLiteral("una forma de pago de la empresa en la ficha de %1").arg(tercero));
    const char *cajaForma = proveedor ? "Text28" : "Text32";
    bool grabado = false;
    const auto trabajo = [&](QWidget *w) {
        EscribeCaja(*w, "Text49", tecleado);
        const QString queda = w->findChild<QLineEdit *>(QStringLiteral("Text49"))->text().trimmed();
        if (queda != tercero) {
            CodigoCompleto(c, proveedor ? QStringLiteral("proveedor de la ficha") : QStringLiteral("cliente de la ficha"),
                           tecleado, queda, tercero);
            w->close();
            return;
        }
        EscribeCaja(*w, cajaForma, forma);
        QApplication::processEvents(); // the box's leaving is handled once the focus has moved
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        grabado = formaDeFicha(proveedor, tercero).first == forma;
        w->close();
    };
    if (proveedor)
        test::CuandoAparezca<masters::Proveedores>("Proveedores", trabajo);
    else
        test::CuandoAparezca<masters::Clientes>("Clientes", trabajo);
    c.escritorio.Recoge();
    c.escritorio.Menu(proveedor ? "M1017" : "M10151");
    c.escritorio.Recoge();
    if (!grabado) {
        c.Cuenta(QStringLiteral("la ficha no se graba"));
        return Resultado::Rechazado;
    }
    if (!proveedor)
        caja::fichaGrabadaSinTocar(tercero);
    const std::array<double, 3> quiere = plazosDeForma(forma), guarda = formaDeFicha(proveedor, tercero).second;
    if (guarda != quiere)
        c.Falla(QStringLiteral("ficha-forma-de-pago"),
                QStringLiteral("La ficha de %1 con la forma de pago %2 guarda %3, no los de la forma: %4")
                    .arg(tercero, forma, textoPlazos(guarda), textoPlazos(quiere)));
    return Resultado::Hecho;
}

// ---- The till's movement groups: a group's ledger account ------------------------------

QString cuentaDeGrupo(const QString &grupo)
{
    return data::BaseMovimientos->Lookup(QStringLiteral("SELECT SUBCTA FROM GRUPOS WHERE CODGRUP = ?"), {grupo})
        .toString()
        .trimmed();
}

// Tpv → Grupos de movimientos: a group's code typed short or whole, the
// account its movements are posted to typed short ("628*") or whole, Enter,
// Alt+G. The box fills the account out to the company's width.
Resultado grupoDeMovimientos(Contexto &c)
{
    const QString grupo = c.Uno(QStringLiteral("grupo"), {QStringLiteral("0001"), QStringLiteral("0002")});
    // What goes into the drawer comes from the bank; what goes out, on supplies.
    const QStringList cuentas = grupo == QLatin1String("0001")
                                    ? QStringList{QStringLiteral("5720000002"), QStringLiteral("6290000000")}
                                    : QStringList{QStringLiteral("6280000000"), QStringLiteral("6290000000")};
    const QString cuenta = c.Uno(QStringLiteral("cuenta"), cuentas);
    if (!data::BaseMovimientos.isSet() || !data::BaseMovimientos->isOpen() || cuentaDeGrupo(grupo) == cuenta)
        return Resultado::Nada;
    const bool grupoCorto = c.Moneda(QStringLiteral("grupo corto"), 50);
    const bool cuentaCorta = c.Moneda(QStringLiteral("cuenta corta"), 60);
    const QString tecleado = grupoCorto ? Corto(grupo) : grupo;
    // "628*", "572*2": the group's three digits, the asterisk for the zeros, what follows them.
    QString resto = cuenta.mid(3);
    while (resto.startsWith(u'0'))
        resto.remove(0, 1);
    const QString cuentaTecleada = cuentaCorta ? cuenta.left(3) + u'*' + resto : cuenta;
    c.Cuenta(QStringLiteral("el grupo de movimientos «%1»: cuenta «%2»").arg(tecleado, cuentaTecleada));
    c.DebeHacerse(QStringLiteral("una cuenta del plan en el grupo %1").arg(grupo));
    test::CuandoAparezca<pos::GrupMovimientos>("GrupMovimientos", [&](pos::GrupMovimientos *w) {
        EscribeCaja(*w, "Text1", tecleado);
        CodigoCompleto(c, QStringLiteral("grupo de movimientos"), tecleado, w->Text1->text(), grupo);
        w->Text3->setFocus();
        w->Text3->selectAll();
        QTest::keyClicks(w->Text3, cuentaTecleada);
        QTest::keyClick(w->Text3, Qt::Key_Return);
        CodigoCompleto(c, QStringLiteral("cuenta del grupo"), cuentaTecleada, w->Text3->text(), cuenta);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("Movimientos");
    c.escritorio.Recoge();
    return cuentaDeGrupo(grupo) == cuenta ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void EligeEnLaBusqueda(Contexto &c, const QString &regla, const QString &codigo, const QString &que)
{
    QTimer::singleShot(0, [&c, regla, codigo, que] {
        auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
        if (!d) {
            c.Falla(regla, QStringLiteral("No se abre la búsqueda de %1").arg(que));
            return;
        }
        for (int f = 1; f < d->busi()->Rows(); ++f)
            if (d->busi()->TextMatrix(f, 0).trimmed() == codigo) {
                d->busi()->setRow(f);
                d->SELECCIONA();
                return;
            }
        c.Falla(regla, QStringLiteral("La búsqueda de %1 no tiene %2").arg(que, codigo));
        d->close();
    });
}

Resultado OrdenOtraVez(Contexto &c, const QString &orden, bool borra)
{
    return EnProduccion(c, [&](produccion::FOrdenes &w) {
        // An order of another year than the label's is reached from the lookup.
        c.Cuenta(QStringLiteral("procesa otra vez la orden de producción %1").arg(orden));
        cargaOrden(c, w, orden);
        if (!procesa(c, w))
            return Resultado::Rechazado;
        if (!borra)
            return Resultado::Hecho;
        c.Cuenta(QStringLiteral("y la borra"));
        const QByteArray antes = ordenes();
        cargaOrden(c, w, orden);
        c.usuario.Responde(QStringLiteral("eliminar la orden de producción"), ui::vbYes);
        w.Comando(QStringLiteral("BORRAR"));
        return ordenes() != antes ? Resultado::Hecho : Resultado::Rechazado;
    });
}

// ---- The article window: a new article after one with serial numbers -----------------

// Whether the articles' table has that code.
bool hayArticulo(const QString &codigo)
{
    return data::BaseArticulos.isSet() && data::BaseArticulos->isOpen() &&
           data::BaseArticulos->Lookup(QStringLiteral("SELECT COUNT(*) FROM ArticulosTabla WHERE ArtCodigo = ?"), {codigo})
                   .toInt() > 0;
}

// Archivo → Artículos: an article made with «Números de Serie» ticked on its
// tab «Características» (now and then one of its other marks too: lots,
// expiry, raw material, service), saved, now and then read again by its
// code; then Nuevo, with Alt+N (the window only clears: the next code is
// typed short) or from the side bar (it proposes the next code), and an
// article typed and saved with no mark ticked. Each is stored with the
// marks the check ticked for it (articulo-marcas). A code the side bar
// proposes is a free one (articulo-codigo-libre).
Resultado articuloTrasUnoConSerie(Contexto &c)
{
    static const std::vector<std::tuple<const char *, const char *, const char *>> otras{
        {"ninguna", nullptr, nullptr},
        {"Por Lotes", "CPORLOTES", "EsLotes"},
        {"Por Fecha de Caducidad", "CFECHACADUCIDAD", "ControlFechaCaducidad"},
        {"Materia Prima", "CMATERIAPRIMA", "TipoMateriaPrima"},
        {"Es un servicio", "CSERVICIO", "TipoEsServicio"}};
    QStringList nombres;
    for (const auto &o : otras)
        nombres << QString::fromUtf8(std::get<0>(o));
    const QString otra = c.Uno(QStringLiteral("otra marca"), nombres);
    const bool conAlt = c.Moneda(QStringLiteral("graba con Alt+G"), 50);
    const bool loLee = c.Moneda(QStringLiteral("lo lee antes de Nuevo"), 40);
    const bool nuevoConAlt = c.Uno(QStringLiteral("Nuevo con"), {QStringLiteral("Alt+N"), QStringLiteral("la barra")}) ==
                             QLatin1String("Alt+N");
    c.DebeHacerse(QStringLiteral("dos artículos nuevos en su ventana"));
    QString primero, segundo;
    std::set<QString> marcas{QStringLiteral("NumerosSerie")};
    test::CuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *w) {
        const auto lateral = [w](const char *clave) {
            w->BarraLateral()->ClickItem(w->BarraLateral()->FindItem(QString::fromLatin1(clave)));
        };
        const auto graba = [&] {
            if (conAlt)
                QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
            else
                lateral("GRABAR");
        };
        QLineEdit *codigo = w->findChild<QLineEdit *>(QStringLiteral("ICCODIGO"));
        // The side bar's Nuevo proposes the next free code: one no article has.
        const auto propuesto = [&] {
            const QString k = codigo->text().trimmed();
            if (hayArticulo(k))
                c.Falla(QStringLiteral("articulo-codigo-libre"),
                        QStringLiteral("Nuevo, desde la barra, propone el código %1, que ya es de un artículo").arg(k));
            return k;
        };
        lateral("NUEVA");
        primero = propuesto();
        EscribeCaja(*w, "ICDESCRIPCION", QStringLiteral("Taladro percutor"));
        QTabBar *pestanas = w->SSTab1()->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
        const auto marca = [w](const char *nombre) {
            auto *m = w->findChild<QCheckBox *>(QLatin1String(nombre));
            QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(4, m->height() / 2));
        };
        marca("CNUMEROSERIE");
        for (const auto &[nombre, caja, campo] : otras)
            if (caja && otra == QString::fromUtf8(nombre)) {
                marca(caja);
                marcas.insert(QString::fromLatin1(campo));
            }
        c.Cuenta(QStringLiteral("el artículo %1 con «Números de Serie»%2")
                     .arg(primero, otra == nombres.first() ? QString() : QStringLiteral(" y «%1»").arg(otra)));
        graba();
        if (!hayArticulo(primero)) {
            c.Cuenta(QStringLiteral("no se graba"));
            primero.clear();
            w->close();
            return;
        }
        ArticulosTecleados()[primero] = marcas;
        NombraArticulo(primero, QStringLiteral("Taladro percutor"));
        if (loLee) {
            c.Cuenta(QStringLiteral("lo lee de nuevo"));
            EscribeCaja(codigo, Corto(primero));
        }
        if (nuevoConAlt) {
            QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
            // Nuevo only clears: the next code typed short, as the office numbers them.
            qint64 n = primero.toLongLong() + 1;
            while (hayArticulo(QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'))))
                ++n;
            const QString siguiente = QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
            EscribeCaja(codigo, Corto(siguiente));
            CodigoCompleto(c, QStringLiteral("artículo"), Corto(siguiente), codigo->text(), siguiente);
            segundo = codigo->text().trimmed();
        } else {
            lateral("NUEVA");
            segundo = propuesto();
        }
        c.Cuenta(QStringLiteral("Nuevo con %1: el artículo %2 sin marcas")
                     .arg(nuevoConAlt ? QStringLiteral("Alt+N") : QStringLiteral("la barra"), segundo));
        EscribeCaja(*w, "ICDESCRIPCION", QStringLiteral("Broca para madera"));
        graba();
        if (!segundo.isEmpty() && hayArticulo(segundo)) {
            ArticulosTecleados()[segundo] = {};
            NombraArticulo(segundo, QStringLiteral("Broca para madera"));
        } else
            c.Cuenta(QStringLiteral("no se graba"));
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1013");
    c.escritorio.Recoge();
    if (primero.isEmpty())
        return Resultado::Rechazado;
    return ArticulosTecleados().count(segundo) ? Resultado::Hecho : Resultado::Rechazado;
}

void AnadeVarias(std::vector<Operacion> &ops)
{
    const struct {
        const char *nombre, *tipo;
        Conversion convierte;
        int peso;
    } ciclos[] = {
        {"ciclo: presupuestos a pedidos", "PRES", documents::GenerarPedidosDePresupuestos, 2},
        {"ciclo: presupuestos a albaranes", "PRES", documents::GenerarAlbaranesDePresupuestos, 2},
        {"ciclo: pedidos a albaranes", "PEDI", documents::GenerarAlbaranesDePedidos, 2},
        {"ciclo: factura presupuestos", "PRES", documents::FacturarPresupuestos, 2},
        {"ciclo: factura pedidos", "PEDI", documents::FacturarPedidos, 2},
    };
    for (const auto &k : ciclos) {
        const QString tipo = QString::fromLatin1(k.tipo);
        const Conversion convierte = k.convierte;
        ops.push_back({QString::fromUtf8(k.nombre), k.peso, [tipo, convierte](Contexto &c) { return ciclo(c, tipo, convierte); }});
    }
    ops.push_back({QStringLiteral("fichero de una remesa"), 2, ficheroDeRemesa});
    ops.push_back({QStringLiteral("remesa abonada"), 2, remesaAbonada});
    ops.push_back({QStringLiteral("facturación automática"), 2, periodica});
    ops.push_back({QStringLiteral("gasto"), 3, gasto});
    ops.push_back({QStringLiteral("corrige un gasto"), 4, corrigeGasto});
    ops.push_back({QStringLiteral("borra un gasto"), 1, borraGasto, true});
    ops.push_back({QStringLiteral("importa facturas"), 3, importa});
    ops.push_back({QStringLiteral("da de alta la cuenta de cobros por banco"), 1, cuentaDeCobrosPorBanco});
    ops.push_back({QStringLiteral("regulariza el stock"), 2, regulariza});
    ops.push_back({QStringLiteral("orden de producción terminada"), 2,
                   [](Contexto &c) { return ordenNueva(c, Maestros::Escandallo(), data::Finalizado); }});
    ops.push_back({QStringLiteral("orden de producción empezada"), 1,
                   [](Contexto &c) { return ordenNueva(c, Maestros::Escandallo(), data::EnCurso); }});
    ops.push_back({QStringLiteral("orden de producción del kit"), 1,
                   [](Contexto &c) { return ordenNueva(c, Maestros::EscandalloKit(), data::Finalizado); }});
    ops.push_back({QStringLiteral("termina una orden de producción"), 1, terminaOrden});
    ops.push_back({QStringLiteral("borra una orden de producción"), 2, borraOrden, true});
    ops.push_back({QStringLiteral("cambia la opción de coste"), 1, opcionDeCoste});
    ops.push_back({QStringLiteral("cambia los precios propios de un cliente"), 2, preciosPropios});
    ops.push_back({QStringLiteral("cuenta de un grupo de movimientos"), 1, grupoDeMovimientos});
    ops.push_back({QStringLiteral("forma de pago de un cliente"), 1, [](Contexto &c) { return formaDePago(c, false); }});
    ops.push_back({QStringLiteral("forma de pago de un proveedor"), 1, [](Contexto &c) { return formaDePago(c, true); }});
    ops.push_back({QStringLiteral("artículo nuevo tras uno con números de serie"), 1, articuloTrasUnoConSerie});
}

Resultado EnProduccion(Contexto &c, const std::function<Resultado(produccion::FOrdenes &)> &trabajo)
{
    c.escritorio.Recoge();
    OtroPrograma otro;
    auto principal = std::make_unique<produccion::ProdMain>();
    principal->Carga();
    principal->Ejecuta(QStringLiteral("m04002"));
    auto *w = principal->findChild<produccion::FOrdenes *>();
    if (!w)
        return Resultado::Nada;
    const Resultado r = trabajo(*w);
    principal->close();
    principal.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return r;
}

} // namespace torvex::secuencia
