/*
 * Builds the journal entries of sales, returns and purchases from a document's record and hands
 * them to GrabaAsiento. A save enters through contable, ContableAbonos or ContableCompras, which
 * fix NumeroContable, call AsientoVenta or AsientoCompra and stop before writing while
 * VistaPreviaAsiento is set; the preview picks a builder by document type. Both builders take
 * their tax lines from lineasIva. They also have effects of their own: they add accounts to the
 * chart and set fields of the document. A line left without an account stays in the entry with a
 * detail that says so.
 */
#include "documents/contabilizacion/AsientosDocumento.h"

#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "data/companias/Proveedores.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "documents/contabilizacion/NumeroContable.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"

#include <algorithm>
#include <optional>

namespace torvex::documents {

namespace {

bool enBlanco(const QString &t)
{
    return t.trimmed().isEmpty();
}

QString tipoTexto(double tipo)
{
    return TextoNumero(tipo);
}

// The concept of each line goes by its account; a line on any other
// account carries the concept of the line before it, and the first lines
// the document's own.
struct Conceptos {
    // Text put before the entry's document number, for lines on accounts starting 43, 40, 477 and
    // 475 in that order.
    QString cliente, proveedor, ivaRepercutido, ivaSoportado;

    void asigna(Asiento &a) const
    {
        // Accounts 430, 665, 700, 477, 664 in this order get the customer's text three times, then
        // the output VAT text twice: 664 has no text of its own and follows 477. Reordering the
        // lines of an entry therefore changes their concepts.
        QString anterior = cliente + a.documento;
        for (LineaAsiento &l : a.lineas) {
            // A line that says what it is keeps it, and passes nothing on.
            if (!l.concepto.isEmpty())
                continue;
            const QString c = l.cuenta.trimmed();
            if (c.startsWith(QLatin1String("43")))
                anterior = cliente + a.documento;
            else if (c.startsWith(QLatin1String("40")))
                anterior = proveedor + a.documento;
            else if (c.startsWith(QLatin1String("477")))
                anterior = ivaRepercutido + a.documento;
            else if (c.startsWith(QLatin1String("475")))
                anterior = ivaSoportado + a.documento;
            l.concepto = anterior;
        }
    }
};

// Titles as the chart has them; an account the chart lacks says so, and a
// line without any account names what it is.
void ponTitulos(Asiento &a)
{
    for (LineaAsiento &l : a.lineas) {
        if (enBlanco(l.cuenta)) {
            l.detalle = QStringLiteral("Sin cuenta: ") + l.que;
            continue;
        }
        bool existe = false;
        const QString titulo = TituloEnPlan(l.cuenta, &existe);
        l.detalle = existe ? titulo : QStringLiteral("La cuenta no existe");
    }
}

// Which side's VAT lines: on which side of the entry they go, and whether
// a class whose quota shows 0 still gets its line (a return's do).
struct LadoIva {
    bool compra;
    bool debe;
    bool conCero;
};

// One VAT or surcharge line of an entry.
struct LineaIva {
    bool debe;
    QString cuenta; // "" when the company's tax accounts have none for the rate
    Importe importe;
    QString que;
    double tipo;
    bool recargo;
    QString donde; // where the user fills a missing account
};

// The VAT lines, then the surcharge lines, of the summary's classes in
// order; a class without a quota is left out. A sale posts on the output
// accounts of the rate's row, a purchase on the input account of the row,
// its surcharge on the surcharge rate's row.
std::vector<LineaIva> lineasIva(const RegistroDocumento &r, const LadoIva &lado)
{
    const TablaIvaContable iva = LeeTablaIvaContable();
    std::vector<LineaIva> lineas;
    // Two passes over the same classes, so that the VAT lines all come before the first surcharge
    // line.
    for (bool recargo : {false, true}) {
        // The one member pointer selects both the quota to read and the blank bit to test, which
        // keeps the two in step.
        const auto figura = recargo ? &ResumenClase::recargo : &ResumenClase::cuota;
        for (const ResumenClase &k : r.resumen) {
            const double cuota = (k.*figura).value_or(0);
            // The blank bit drops the class for returns too; conCero lets through just a quota
            // that is 0 or rounds to 0.
            if ((k.enBlanco & ResumenClase::Bit(figura)) || (!lado.conCero && RedondeaImporte(cuota) == 0))
                continue;
            const double tipo = (recargo ? k.porRecargo : k.porIva).value_or(0);
            // May be null when the table has no row for the rate. The line still goes out with a
            // blank account, and DondeCuentaImpuesto is given the same null row.
            const FilaIvaContable *f = FilaDeTipo(iva, tipo, recargo);
            QString cuenta;
            if (f)
                cuenta = lado.compra ? f->soportado : recargo ? f->recargoRepercutido : f->repercutido;
            // The text carries the rate, as in "I.V.A. 21 %", because the builders use it as the
            // key under which they file `donde`.
            lineas.push_back({lado.debe, cuenta, Importe::DeCifra(cuota),
                              (recargo ? QStringLiteral("Recargo de equivalencia ") : QStringLiteral("I.V.A. ")) +
                                  tipoTexto(tipo) + QStringLiteral(" %"),
                              tipo, recargo, DondeCuentaImpuesto(f, tipo, recargo, lado.compra)});
        }
    }
    return lineas;
}

QString cuentaEmpresaPuntoVerde()
{
    // The search leaves the recordset on the company's row, which is read next. Without that row
    // the levy line gets a blank account.
    if (!data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva.trimmed()}))
        return QString();
    return TextoCuenta(data::RsEMP->value("CUENTEMP1"));
}

// The journal entry number a save of the document writes under: a stored
// document keeps its own; 0 draws the next.
double numeroQueConserva(const Documento &d)
{
    // AsientoDocumento is set by BorraApuntes or BorraApuntesCompras, so the removal has to run
    // before the posting. They leave 0 there when the old number is still in use by other lines.
    return d.DocumentoCargado != 0 ? d.AsientoDocumento : 0;
}

void contabilizaVenta(Documento &d, const RegistroDocumento &r, bool abono)
{
    // Has to come first: with DocumentoCargado at 0, numeroQueConserva gives 0 below and the entry
    // draws a new number instead of taking over a stored one.
    if (sesion().NumeroPreasignado != 0)
        d.DocumentoCargado = 0;
    d.NumeroContable = NumeroEnGrabacion(d, r);
    const Asiento a = AsientoVenta(d, r, abono);
    if (d.VistaPreviaAsiento != 0)
        return;
    d.NumeroAsientoActual = GrabaAsiento(d, a, numeroQueConserva(d));
}

} // namespace

Asiento AsientoVenta(Documento &d, const RegistroDocumento &r, bool abono)
{
    const CabeceraRegistro &h = r.cabecera;
    const TotalesRegistro &t = r.totales;
    // The callers here have already fixed the number; this serves a direct call, since the entry's
    // document text is made from it.
    if (d.NumeroContable == 0)
        d.NumeroContable = NumeroEnGrabacion(d, r);
    Asiento a;
    a.fecha = h.fecha.trimmed();
    a.documento = DocumentoAsiento(d.NumeroContable);
    a.canal = SerieDocumento(d);
    a.deQue = (abono ? QStringLiteral("la devolución ") : QStringLiteral("la factura ")) + a.documento;
    a.tercero = h.tercero.trimmed();
    // The customer's side: debit for an invoice, credit for a return.
    const bool debeCliente = !abono;
    const auto anade = [&a](bool debe, const QString &cuenta, Importe cantidad, const QString &que) {
        LineaAsiento l;
        l.linea = int(a.lineas.size()) + 1;
        l.debe = debe;
        l.cuenta = cuenta.trimmed();
        l.importe = cantidad;
        l.que = que;
        a.lineas.push_back(l);
    };

    // Stays blank when the customer isn't found; the customer's line is then still added, with the
    // detail "Sin cuenta: Cliente".
    QString cuentaCliente;
    QVariant tipoIrpf;
    if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"),
                        {h.tercero.trimmed()})) {
        cuentaCliente = TextoCuenta(data::RsClientesTabla->value("CliPGC"));
        d.CuentaCliente = TextoADoble(cuentaCliente);
        tipoIrpf = data::RsClientesTabla->value("CliIRPF");
        // An invoice also writes the customer's name, address and tax number to the chart account.
        // cuentaEnCurso is shared, so it is emptied before, to keep out another account's fields,
        // and after, to leave none behind.
        if (!abono && !cuentaCliente.isEmpty()) {
            data::CuentaEnCurso &c = data::cuentaEnCurso();
            c = data::CuentaEnCurso{};
            c.NumCuenta = cuentaCliente;
            c.Titulo = h.nombre;
            c.Domicilio = h.domicilio;
            c.CP = h.codigoPostal;
            c.Localidad = h.localidad;
            c.NIF = h.nif;
            c.Telefono = h.telefono;
            data::EscribeCuentaPlan(c);
            c = data::CuentaEnCurso{};
        }
    }
    // The account is ensured whether or not the document has a discount; the amount is tested
    // further down.
    const QString descuentos = CuentaDeGrupo(QStringLiteral("665"));
    AseguraCuenta(descuentos, abono ? QStringLiteral("Descuentos sobre factura") : QStringLiteral("Descuentos sobre fac."));

    // An amount of the panel that is 0, or blank, gives no line.
    if (!t.total.EsCero())
        anade(debeCliente, cuentaCliente, t.total, QStringLiteral("Cliente"));
    if (!t.descuento.EsCero())
        anade(debeCliente, descuentos, t.descuento, QStringLiteral("Descuento"));
    // What the customer withholds is the company's to recover: the borne
    // withholding of the customer's type (a return takes it back from the
    // same account).
    QString retencion;
    // An account is built from the column's prefix just when CuentaRetencion returns true and
    // leaves the text blank. When it returns false, the chart isn't touched and the line takes
    // whatever account is in `retencion`.
    const bool casillas = CuentaRetencion(tipoIrpf, ColumnaRetencion(false), retencion);
    if (casillas && retencion.isEmpty())
        retencion = CuentaDeGrupo(data::PrefijoCuenta(false, ColumnaRetencion(false)), QStringLiteral("15"));
    if (!t.irpf.EsCero()) {
        if (casillas)
            AseguraCuenta(retencion, data::TituloCuentaRetencion(ColumnaRetencion(false)));
        anade(debeCliente, retencion, t.irpf, QStringLiteral("Retención I.R.P.F."));
        // Set at once on the line just added, so asigna skips it and the following lines don't
        // inherit the withholding text. BorraApuntes looks for this same text.
        a.lineas.back().concepto = QString::fromUtf8(ConceptoRetencionVenta) + a.documento;
    }

    // Sales by account, in the order the accounts first come. Each line
    // posts on the account stored with it, or the one its customer or
    // article gives; its green-dot levy goes apart.
    struct Grupo {
        QString cuenta;
        Importe suma;
        // Named after the first article of the group, even when others join it later.
        QString que;
    };
    std::vector<Grupo> grupos;
    Importe tasas;
    for (const LineaRegistro &l : r.lineas) {
        const QString articulo = l.articulo.trimmed();
        if (articulo.isEmpty())
            continue;
        // Rounded line by line before adding, so a group's sum is made of the rounded amounts.
        const Importe cantidad = Importe::Redondea(l.importe.Double());
        // A zero line of an invoice is dropped together with its levy; a return keeps it, and it
        // may open a group of 0.
        if (!abono && cantidad.EsCero())
            continue;
        const Importe tasa = Importe::Redondea(l.tasaPuntoVerde * l.cantidad);
        // The article is read only when the line needs it: most lines carry their account.
        std::optional<bool> leido;
        // Looks the article up at most once per line and remembers a failed search too. It must be
        // called before RsArticulosTabla is read, as it is what puts the recordset on the right
        // row.
        const auto hayArticulo = [&] {
            if (!leido)
                leido = data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo});
            return *leido;
        };
        // The first account found wins: the line's own, the customer's, the article's, and the
        // general one of group 7 if the article doesn't exist. An article that exists with a blank
        // account leaves the line without one.
        QString cuenta = TextoCuenta(l.cuentaVentas);
        if (cuenta.isEmpty())
            cuenta = d.CuentaVentasCliente.trimmed();
        if (cuenta.isEmpty())
            cuenta = hayArticulo() ? TextoCuenta(data::RsArticulosTabla->value("CuentaVentas"))
                                   : CuentaDeGrupo(QStringLiteral("7"));
        if (abono && !cuenta.isEmpty()) {
            // Replaces the first three digits and keeps the rest: "70000012" becomes "70800012".
            // The result is then cut to the company's account length, if one is set.
            cuenta = QStringLiteral("708") + cuenta.mid(3);
            if (sesion().DigitosCuenta > 0)
                cuenta = cuenta.left(sesion().DigitosCuenta);
            // The limit of 35 includes the opening words, which leaves 25 characters of the
            // description.
            const QString titulo =
                hayArticulo() ? (QStringLiteral("Abonos de ") + data::RsArticulosTabla->value("Descripcion").toString()).left(35)
                            : QStringLiteral("Abonos de Artículos Varios");
            AseguraCuenta(cuenta, titulo);
        }
        auto g = std::find_if(grupos.begin(), grupos.end(), [&cuenta](const Grupo &x) { return x.cuenta == cuenta; });
        if (g == grupos.end()) {
            grupos.push_back({cuenta, Importe{}, (abono ? QStringLiteral("Devolución de ") : QStringLiteral("Ventas de ")) + articulo});
            // push_back may move the groups in memory, so the iterator is taken again.
            g = grupos.end() - 1;
        }
        // The levy is inside the line's amount: 100.00 with 10 units at 0.05 adds 99.50 to sales
        // and 0.50 to the levy, and the credit still totals 100.00.
        g->suma += cantidad - tasa;
        tasas += tasa;
    }
    // A group is posted even if its sum is 0, as when a line of 10 and one of -10 share an
    // account.
    for (const Grupo &g : grupos)
        anade(!debeCliente, g.cuenta, g.suma, g.que);

    for (const LineaIva &l : lineasIva(r, {.compra = false, .debe = !debeCliente, .conCero = abono})) {
        anade(l.debe, l.cuenta, l.importe, l.que);
        a.donde.insert(l.que, l.donde);
    }
    if (!tasas.EsCero())
        anade(!debeCliente, cuentaEmpresaPuntoVerde(), tasas, QStringLiteral("Punto verde"));
    const QString gastos = CuentaDeGrupo(QStringLiteral("664"));
    AseguraCuenta(gastos, abono ? QStringLiteral("Gastos Financieros en Factura") : QStringLiteral("Gastos Financieros en Fac."));
    if (!t.gastos.EsCero())
        anade(!debeCliente, gastos, t.gastos, QStringLiteral("Gastos financieros"));

    // Comes after the last AseguraCuenta, so that accounts just added to the chart are found with
    // their titles.
    ponTitulos(a);
    // BorraApuntes finds a stored document's lines by these exact texts plus the number. A prefix
    // changed here must be changed there as well, or saving again would leave the old lines in the
    // journal.
    const Conceptos conceptos = abono ? Conceptos{QStringLiteral("Ntra. factura núm. "), QStringLiteral("Su factura núm. "),
                                                   QStringLiteral("IVA Rep. fra. "), QStringLiteral("IVA Sop. su fra. ")}
                                      : Conceptos{QStringLiteral("Ntra. fac. núm. "), QStringLiteral("Su fac. núm. "),
                                                   QStringLiteral("IVA Rep. fra. "), QStringLiteral("IVA Sop. su fra. ")};
    conceptos.asigna(a);
    return a;
}

Asiento AsientoCompra(Documento &d, const RegistroDocumento &r)
{
    const TotalesRegistro &t = r.totales;
    if (d.NumeroContable == 0)
        d.NumeroContable = NumeroEnGrabacion(d, r);
    Asiento a;
    a.fecha = r.cabecera.fecha.trimmed();
    const QString suyo = r.cabecera.suDocumento.trimmed();
    // The supplier's reference identifies the entry when there is one; otherwise our own number
    // does.
    a.documento = suyo.isEmpty() ? DocumentoAsiento(d.NumeroContable) : suyo;
    a.canal = SerieDocumento(d);
    a.deQue = QStringLiteral("la factura de compra ") + a.documento;
    a.tercero = r.cabecera.tercero.trimmed();
    const QString &doc = a.documento;

    const bool hayLineas =
        std::any_of(r.lineas.begin(), r.lineas.end(), [](const LineaRegistro &l) { return !enBlanco(l.articulo); });
    // Without a line that has an article the entry keeps its heading but gets no lines at all, not
    // even VAT or the supplier's.
    if (!hayLineas)
        return a;

    int ultima = 0;
    const auto anade = [&a, &ultima](int linea, bool debe, const QString &cuenta, Importe cantidad, const QString &que,
                                     const QString &detalle, const QString &concepto) {
        LineaAsiento l;
        l.linea = linea;
        l.debe = debe;
        l.cuenta = cuenta.trimmed();
        l.importe = cantidad;
        l.que = que;
        l.detalle = detalle;
        l.concepto = concepto;
        a.lineas.push_back(l);
        ultima = linea;
    };
    // Compares as numbers when both read as such, so "0600" equals "600"; otherwise as text.
    const auto mismaCuenta = [](const QString &x, const QString &y) {
        bool okX = false, okY = false;
        const double nx = x.toDouble(&okX), ny = y.toDouble(&okY);
        return okX && okY ? nx == ny : x == y;
    };

    // Consecutive lines on one purchase account make one journal line,
    // numbered by the first of them.
    const QString suFactura = QStringLiteral("Su Factura nº ") + doc;
    // Unlike the sales groups, an account that comes back after another opens a new line: 600,
    // 601, 600 makes three. A row without an article is passed over and doesn't break a run.
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const LineaRegistro &l = r.lineas[i];
        const int fila = int(i) + 1;
        if (enBlanco(l.articulo))
            continue;
        const QString descripcion = l.descripcion.trimmed();
        // In a purchase record this field holds the purchase account. One missing from the chart
        // is added under the line's description; a blank one gives way to the general 600 account.
        QString cuenta = TextoCuenta(l.cuentaVentas);
        bool existe = false;
        TituloEnPlan(cuenta, &existe);
        if (!existe) {
            QString titulo = QStringLiteral("Compras de ") + descripcion.left(24);
            if (cuenta.isEmpty()) {
                cuenta = CuentaDeGrupo(QStringLiteral("600"));
                titulo = QStringLiteral("Compra de Mercaderías");
            }
            AseguraCuenta(cuenta, titulo);
        }
        const Importe cantidad = Importe::Redondea(l.importe.Double());
        if (!a.lineas.empty() && mismaCuenta(a.lineas.back().cuenta, cuenta)) {
            // Just the amount is added; number, detail and concept remain those of the first row.
            a.lineas.back().importe += cantidad;
            continue;
        }
        anade(fila, true, cuenta, cantidad, QStringLiteral("Compras de ") + l.articulo.trimmed(), descripcion,
              suFactura);
    }

    for (const LineaIva &l : lineasIva(r, {.compra = true, .debe = true, .conCero = false})) {
        const QString concepto = (l.recargo ? QStringLiteral("Rec. ") : QStringLiteral("IVA ")) + tipoTexto(l.tipo) +
                                 QStringLiteral("% factura nº ") + doc;
        anade(ultima + 1, l.debe, l.cuenta, l.importe, l.que, concepto, concepto);
        a.donde.insert(l.que, l.donde);
    }
    // Financial charges the supplier bills are an expense of the invoice:
    // without them its total would not balance.
    if (!t.gastos.EsCero()) {
        const QString gastos = CuentaDeGrupo(QStringLiteral("669"));
        AseguraCuenta(gastos, QStringLiteral("Otros gastos financieros"));
        anade(ultima + 1, true, gastos, t.gastos, QStringLiteral("Gastos financieros"),
              QStringLiteral("Otros gastos financieros"), QStringLiteral("Gastos financieros fra. nº ") + doc);
    }

    // Used as it stands when the supplier isn't found. A supplier that is found replaces it with
    // its own account, even a blank one, which the check below turns back into the general 400
    // account.
    QString proveedor = CuentaDeGrupo(QStringLiteral("400"));
    QString titulo = QStringLiteral("Proveedores");
    QVariant tipoIrpf;
    if (data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"), {r.cabecera.tercero.trimmed()})) {
        proveedor = TextoCuenta(data::RsProveedoresTabla->value("ProvCuentaPGC"));
        titulo = data::RsProveedoresTabla->value("ProvNombre").toString();
        tipoIrpf = data::RsProveedoresTabla->value("ProvPorcenirIrpf");
    }
    bool existe = false;
    TituloEnPlan(proveedor, &existe);
    if (!existe) {
        if (proveedor.isEmpty()) {
            proveedor = CuentaDeGrupo(QStringLiteral("400"));
            titulo = QStringLiteral("Proveedores de Mercaderías");
        }
        AseguraCuenta(proveedor, titulo);
    }
    // Posted even when the total is 0. The entry balances with a total net of discount and
    // withholding: purchases 100 and VAT 21 against discount 5, withholding 10 and supplier 106.
    anade(ultima + 1, false, proveedor, t.total, QStringLiteral("Proveedor"), titulo.trimmed(), suFactura);

    if (!t.descuento.EsCero()) {
        const QString descuentos = CuentaDeGrupo(QStringLiteral("765"));
        AseguraCuenta(descuentos, QStringLiteral("Descuentos sobre factura"));
        anade(ultima + 1, false, descuentos, t.descuento, QStringLiteral("Descuento"),
              QStringLiteral("Descuentos sobre factura"), QStringLiteral("Descuento sobre fra. nº ") + doc);
    }
    // What the company withholds from its supplier it owes the tax office.
    QString retencion;
    const bool casillas = CuentaRetencion(tipoIrpf, ColumnaRetencion(true), retencion);
    if (casillas && retencion.isEmpty())
        retencion = CuentaDeGrupo(data::PrefijoCuenta(false, ColumnaRetencion(true)), QStringLiteral("15"));
    if (!t.irpf.EsCero()) {
        const QString titulo = data::TituloCuentaRetencion(ColumnaRetencion(true));
        if (casillas)
            AseguraCuenta(retencion, titulo);
        anade(ultima + 1, false, retencion, t.irpf, QStringLiteral("Retención I.R.P.F."), titulo,
              QStringLiteral("Ret. sobre fra. nº ") + doc);
    }
    // The other lines keep the detail given when they were added; ponTitulos would overwrite it
    // with the chart's title.
    for (LineaAsiento &l : a.lineas)
        if (enBlanco(l.cuenta))
            l.detalle = QStringLiteral("Sin cuenta: ") + l.que;
    return a;
}

Asiento AsientoParaVista(Documento &d, const RegistroDocumento &r)
{
    d.NumeroContable = NumeroEnGrabacion(d, r);
    // The test is by exact capitals. A type starting with C counts as a purchase, whatever
    // follows.
    const QString tipo = d.TipoDocumento.trimmed();
    if (tipo == QLatin1String("DEVO"))
        return AsientoVenta(d, r, true);
    if (tipo.startsWith(QLatin1Char('C')))
        return AsientoCompra(d, r);
    static const QStringList comoFactura = {"PEDI", "PRES", "FACT", "ALBA"};
    if (comoFactura.contains(tipo))
        return AsientoVenta(d, r, false);
    return Asiento{};
}

void contable(Documento &d, const RegistroDocumento &r)
{
    contabilizaVenta(d, r, false);
}

void ContableAbonos(Documento &d, const RegistroDocumento &r)
{
    contabilizaVenta(d, r, true);
}

void ContableCompras(Documento &d, const RegistroDocumento &r)
{
    d.NumeroContable = NumeroEnGrabacion(d, r);
    const Asiento a = AsientoCompra(d, r);
    // In a preview NumeroAsientoActual keeps its previous value, though the builder may already
    // have added accounts to the chart.
    if (d.VistaPreviaAsiento != 0)
        return;
    d.NumeroAsientoActual = GrabaAsiento(d, a, numeroQueConserva(d));
}

} // namespace torvex::documents
