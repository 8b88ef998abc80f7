/*
 * Keeps a record of the expenses and expense types typed, works out the figures each expense must
 * give, and holds the stored invoices and journal entries to them. AnotaGastos feeds the record
 * from the readings of the steps; Debidas turns a recorded expense into amounts in cents.
 * GastosComoSeTeclearon then checks the types first, each stored invoice of series GS next, with
 * its entry, and last the recorded expenses that were not found stored. The record is one shared
 * static behind Tecleados, so readings must be noted in the order they happened and before the
 * checks run.
 */
#include "secuencia/Gastos.h"

#include "data/companias/Proveedores.h"
#include "data/companias/TiposOperaciones.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "finance/expenses/EscrituraGastos.h"
#include "platform/core/Sesion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Lectura.h"
#include "secuencia/NombresDeArticulos.h"

#include <cmath>
#include <set>

namespace torvex::secuencia {

namespace {

// Going through qint64 writes a document number without decimals or an exponent: 1234567.0 gives
// 1234567, where QString::number on the double would give 1.23457e+06.
QString numero(double n) { return QString::number(qint64(n)); }

// The codes of a range of the rates up to the first the company lacks, as
// the window's lists write them.
QStringList codigos(int desde, int hasta)
{
    // Stops at the first gap, even if later codes exist: with rates 1, 2 and 4 the range 1 to 10
    // gives 01 and 02.
    QStringList out;
    for (int c = desde; c <= hasta && Maestros::TasaDe(QString::number(c)); ++c)
        out << QString::number(c).rightJustified(2, u'0');
    return out;
}

// Base × rate, to the cent by the check's own rounding.
qint64 parte(qint64 base, double tanto) { return Centimos(double(base) * tanto / 10000.0); }

// The account a template line posts to: its own when it is a whole
// account, else the supplier's as its card has it.
QString cuentaDe(const finance::LineaPlantilla &t, const QString &proveedor, const std::map<QString, QString> &cuentas)
{
    const QString propia = t.cuenta.trimmed();
    // A code shorter than a whole account is only a prefix and is not posted to as it stands. The
    // supplier's account replaces it or, with no card for the supplier, 41 filled with zeros:
    // 41000000 where accounts have eight digits.
    if (propia.size() >= sesion().DigitosCuenta)
        return propia;
    const auto c = cuentas.find(proveedor);
    return c == cuentas.end() ? QStringLiteral("41").leftJustified(sesion().DigitosCuenta, u'0') : c->second;
}

// The template of a type as the check's record has it now; none for a code it has not.
std::optional<std::vector<finance::LineaPlantilla>> plantillaDe(const QString &tipo)
{
    // Rebuilt at each call, so the answer follows the types as typed, corrected or deleted so far.
    // No value means an unknown type, which differs from a known type with an empty template.
    const std::map<QString, finance::OperacionGasto> todas = OperacionesDeLaEmpresa();
    const auto o = todas.find(tipo.trimmed());
    if (o == todas.end())
        return std::nullopt;
    return o->second.lineas;
}

// The five fields in this order are also the form AnotaGastos splits back into a line, through
// TextosDeOperacion; a change here must be made there too.
QString textoDeLinea(const finance::LineaPlantilla &l)
{
    return QStringList{QString::number(l.linea), l.tipo, l.cuenta, l.concepto, l.debhab}.join(u'|');
}

QString textoDeOperacion(const finance::OperacionGasto &o)
{
    QStringList lineas;
    for (const finance::LineaPlantilla &l : o.lineas)
        lineas << textoDeLinea(l);
    return QStringLiteral("«%1» [%2]").arg(o.descripcion, lineas.join(QStringLiteral("; ")));
}

// Accounts whose movements cancel out are left out, so a failure's text shows just the balances
// that count; a negative one is a credit.
QString cifras(const std::map<QString, qint64> &m)
{
    QStringList out;
    for (const auto &[cuenta, importe] : m)
        if (importe != 0)
            out << QStringLiteral("%1 %2").arg(cuenta, Euros(importe));
    return out.isEmpty() ? QStringLiteral("nada") : out.join(QStringLiteral(", "));
}

} // namespace

GastosTecleados &Tecleados()
{
    static GastosTecleados g;
    return g;
}

// Starts from the types of Maestros and lays the typed ones over them by code. A recorded type
// replaces the one with its code whole, template included, and an entry without a value takes that
// code out.
std::map<QString, finance::OperacionGasto> OperacionesDeLaEmpresa()
{
    std::map<QString, finance::OperacionGasto> todas;
    for (const finance::OperacionGasto &o : Maestros::OperacionesDeGasto())
        todas[o.codigo] = o;
    for (const auto &[codigo, o] : Tecleados().operaciones) {
        if (o)
            todas[codigo] = *o;
        else
            todas.erase(codigo);
    }
    return todas;
}

// The texts of a reading from which AnotaGastos can rebuild the type: one for the description,
// then one for each template line. The code is not among them, as it travels in the reading's
// clave.
QStringList TextosDeOperacion(const finance::OperacionGasto &o)
{
    QStringList t{QStringLiteral("descripción=") + o.descripcion};
    for (const finance::LineaPlantilla &l : o.lineas)
        t << QStringLiteral("línea=") + textoDeLinea(l);
    return t;
}

// Applies the readings one after another, so a later one overrides an earlier one for the same
// type or expense. Readings of other windows are passed over.
void AnotaGastos(const std::vector<Lectura> &lecturas)
{
    for (const Lectura &l : lecturas) {
        if (l.ventana == QStringLiteral("Operación tecleada")) {
            finance::OperacionGasto o{l.clave, {}, {}};
            for (const QString &t : l.textos) {
                if (t.startsWith(QStringLiteral("descripción=")))
                    o.descripcion = t.mid(t.indexOf(u'=') + 1);
                else if (t.startsWith(QStringLiteral("línea="))) {
                    // Cuts at the first equals sign only, so one inside a concept stays in the
                    // value. A line that does not split into exactly five fields is not taken into
                    // the template.
                    const QStringList p = t.mid(t.indexOf(u'=') + 1).split(u'|');
                    if (p.size() == 5)
                        o.lineas.push_back({p[0].toInt(), p[1], p[2], p[3], p[4]});
                }
            }
            Tecleados().operaciones[l.clave] = o;
            continue;
        }
        if (l.ventana == QStringLiteral("Operación borrada")) {
            // An empty value is kept instead of erasing the entry: without it
            // OperacionesDeLaEmpresa would bring back a type of Maestros that has the same code.
            Tecleados().operaciones[l.clave] = std::nullopt;
            continue;
        }
        const bool tecleado = l.ventana == QLatin1String("Gasto tecleado");
        if (!tecleado && l.ventana != QLatin1String("Gasto borrado"))
            continue;
        std::map<QString, QString> campos;
        for (const QString &t : l.textos) {
            const qsizetype igual = t.indexOf(u'=');
            if (igual > 0)
                campos[t.left(igual)] = t.mid(igual + 1);
        }
        // Numbers start over with the year, or may, so the key is the year and the number
        // together; the same number in two years makes two expenses.
        const std::pair<QString, double> clave{campos[QStringLiteral("ejercicio")], l.clave.toDouble()};
        if (!tecleado) {
            Tecleados().erase(clave);
            continue;
        }
        // The first expense saved makes the article every expense is on.
        NombraArticulo(finance::ArticuloGastos, QStringLiteral("Gastos Varios"));
        // A new key starts a blank expense, while a known one keeps what it had. A correction
        // whose reading carries only IVA=02 therefore changes the VAT code and leaves type,
        // supplier and base as they were.
        GastoTecleado &g = Tecleados()[clave];
        for (const auto &[campo, valor] : campos) {
            if (campo == QLatin1String("tipo"))
                g.tipo = valor;
            else if (campo == QLatin1String("proveedor"))
                g.proveedor = valor;
            else if (campo == QLatin1String("base"))
                g.base = CentimosLeidos(valor);
            else if (campo == QLatin1String("IVA"))
                g.iva = valor;
            else if (campo == QStringLiteral("retención"))
                g.retencion = valor;
            else if (campo == QLatin1String("documento"))
                g.documento = valor;
        }
        // Saved now, it was posted by its type's template as it is now.
        g.plantilla = plantillaDe(g.tipo);
    }
}

QStringList CodigosDeIva() { return codigos(1, 10); }

// The empty code added at the end stands for an expense with no withholding, a choice as valid as
// any rate.
QStringList CodigosDeRetencion() { return codigos(11, 20) << QString(); }

// Works from the base and the codes alone, never from stored amounts, so that it can be compared
// with them. A code with no rate leaves its percentages as CifrasDeGasto starts them.
CifrasDeGasto Debidas(const GastoTecleado &g)
{
    CifrasDeGasto c;
    c.base = g.base;
    if (const std::optional<Maestros::Tasa> t = Maestros::TasaDe(g.iva)) {
        c.clave = t->codigo;
        c.porIva = t->tipo;
        c.porRecargo = t->recargo;
    }
    // A withholding typed where its type posts none is still the invoice's.
    if (const std::optional<Maestros::Tasa> t = Maestros::TasaDe(g.retencion))
        c.porIrpf = t->tipo;
    // Each part is rounded to the cent on its own before the total is added up. With a base of
    // 4000 cents, VAT at 21 and withholding at 15, the shares are 840 and 600 and the total is
    // 4000 + 840 - 600 = 4240.
    c.cuota = parte(c.base, c.porIva);
    c.recargo = parte(c.base, c.porRecargo);
    c.irpf = parte(c.base, c.porIrpf);
    c.total = c.base + c.cuota + c.recargo - c.irpf;
    return c;
}

// Null means that no expense was typed under that year and number, so callers must test it before
// use.
const GastoTecleado *TecleadoDe(const QString &ejercicio, double numero)
{
    const auto i = Tecleados().find({ejercicio, numero});
    return i == Tecleados().end() ? nullptr : &i->second;
}

// Compares in both directions: each type the company should have must be stored with its
// description and template, and no other may be stored. Returns without a failure when the types'
// database is not open.
void OperacionesComoSeTeclearon(std::vector<Fallo> &f)
{
    if (!Abierta(data::BaseTiposOperaciones))
        return;
    std::map<QString, finance::OperacionGasto> guardadas;
    Filas(data::BaseTiposOperaciones, QStringLiteral("SELECT TIPOSCODIGO, TIPOSDESCRI FROM TIPOSGTS"),
          [&](dao::Recordset &r) {
              const QString codigo = Texto(r.value(0)).trimmed();
              guardadas[codigo] = {codigo, Texto(r.value(1)).trimmed(), {}};
          });
    Filas(data::BaseTiposOperaciones,
          QStringLiteral("SELECT TIPOSOPCODIGO, TIPOSOPLINEA, TIPOSOPTIPO, TIPOSOPCUENTA, TIPOSOPCONCEPTO, TIPOSOPDEBHAB "
                         "FROM TIPOSGTSOP ORDER BY TIPOSOPCODIGO, TIPOSOPLINEA"),
          [&](dao::Recordset &r) {
              const QString codigo = Texto(r.value(0)).trimmed();
              // A template line whose type has no header still makes an entry, with an empty
              // description, so stray lines come out as a failure too.
              finance::OperacionGasto &o = guardadas[codigo];
              o.codigo = codigo;
              o.lineas.push_back({int(std::lround(Numero(r.value(1)))), Texto(r.value(2)).trimmed(),
                                  Texto(r.value(3)).trimmed(), Texto(r.value(4)).trimmed(), Texto(r.value(5)).trimmed()});
          });
    const std::map<QString, finance::OperacionGasto> debidas = OperacionesDeLaEmpresa();
    for (const auto &[codigo, o] : debidas) {
        const auto g = guardadas.find(codigo);
        // Templates are compared line by line in order; the stored ones come sorted by line
        // number, so the same lines in another order count as a difference.
        if (g == guardadas.end())
            f.push_back({QStringLiteral("gasto-operacion"),
                         QStringLiteral("La operación de gasto %1 %2 no está guardada").arg(codigo, textoDeOperacion(o))});
        else if (g->second.descripcion != o.descripcion || g->second.lineas != o.lineas)
            f.push_back({QStringLiteral("gasto-operacion"),
                         QStringLiteral("La operación de gasto %1 guarda %2; se tecleó %3")
                             .arg(codigo, textoDeOperacion(g->second), textoDeOperacion(o))});
    }
    for (const auto &[codigo, o] : guardadas)
        if (!debidas.count(codigo))
            f.push_back({QStringLiteral("gasto-operacion"),
                         QStringLiteral("La operación de gasto %1 %2 está guardada y no es ninguna de la empresa ni "
                                        "tecleada (o se borró)")
                             .arg(codigo, textoDeOperacion(o))});
}

// Checks the year of the given libro only. The lookups are loaded once up front, then each GS
// purchase invoice is compared with its typed expense, and the last loop looks for typed expenses
// with no invoice.
void GastosComoSeTeclearon(const Libro &libro, std::vector<Fallo> &f)
{
    OperacionesComoSeTeclearon(f);
    const QString ejercicio = libro.ejercicio;
    // The type each expense invoice was posted by, as its header keeps it.
    std::map<double, QString> tipos;
    Filas(data::BaseComprasFacturas,
          QStringLiteral("SELECT ComprasFacturaNumero, ComprasFacturaNumeroRecibo FROM ComprasFacturaTabla WHERE "
                         "UPPER(ComprasFacturaCanal) = 'GS'"),
          [&](dao::Recordset &r) { tipos[Numero(r.value(0))] = Texto(r.value(1)); });
    std::map<QString, QString> cuentas;
    Filas(data::BaseProveedores, QStringLiteral("SELECT ProvCodigo, ProvCuentaPGC FROM ProveedoresTabla"),
          [&](dao::Recordset &r) { cuentas[Texto(r.value(0))] = Cuenta(r.value(1)); });
    // Each entry of the year by account, debit less credit, in cents (the journal keeps pesetas).
    std::map<QString, std::map<QString, qint64>> asientos;
    // Debit and credit are each turned into euros and rounded to the cent before subtracting, and
    // lines on the same account add up. At 166.386 pesetas to the euro, a debit of 6655.44 becomes
    // 4000 cents.
    Filas(data::BaseApuntes, QStringLiteral("SELECT NumeroAsiento, CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte"),
          [&](dao::Recordset &r) {
              asientos[Texto(r.value(0))][Texto(r.value(1))] +=
                  Centimos(Numero(r.value(2)) / data::PesetasPorEuro) - Centimos(Numero(r.value(3)) / data::PesetasPorEuro);
          });
    std::set<double> guardados;
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("CFAC") || d.serie != QLatin1String("GS"))
            continue;
        // Noted before the expense is looked up, for the last loop needs every stored GS number,
        // whatever the comparison finds.
        guardados.insert(d.numero);
        const GastoTecleado *g = TecleadoDe(ejercicio, d.numero);
        if (!g) {
            f.push_back({QStringLiteral("gasto-factura"),
                         QStringLiteral("La factura de gasto GS/%1 de %2 no es ningún gasto tecleado")
                             .arg(numero(d.numero), ejercicio)});
            continue;
        }
        const CifrasDeGasto x = Debidas(*g);
        QStringList mal;
        // Amounts are compared as whole cents, so noise in a stored double beyond the cent is no
        // difference. Each mismatch is gathered in mal, and one failure per invoice tells them
        // all.
        const auto importe = [&](const QString &que, double guardado, qint64 debido) {
            if (Centimos(guardado) != debido)
                mal << QStringLiteral("%1 %2 (debe ser %3)").arg(que, Euros(Centimos(guardado)), Euros(debido));
        };
        // Percentages, codes and the quantity are not amounts, so they are compared rounded to two
        // decimals instead of as cents.
        const auto tanto = [&](const QString &que, double guardado, double debido) {
            if (Redondea(guardado, 2) != Redondea(debido, 2))
                mal << QStringLiteral("%1 %2 (debe ser %3)").arg(que, QString::number(guardado), QString::number(debido));
        };
        if (d.tercero != g->proveedor)
            mal << QStringLiteral("proveedor %1 (debe ser %2)").arg(d.tercero, g->proveedor);
        if (tipos[d.numero] != g->tipo)
            mal << QStringLiteral("tipo de gasto %1 (debe ser %2)").arg(tipos[d.numero], g->tipo);
        // Its VAT class, of the code typed; the other two hold nothing.
        const ClaseGuardada &k = d.clases[0];
        tanto(QStringLiteral("clase 1 de código"), k.tipo, x.clave);
        importe(QStringLiteral("clase 1 de base"), k.base, x.base);
        tanto(QStringLiteral("clase 1 al"), k.porIva, x.porIva);
        importe(QStringLiteral("clase 1 de cuota"), k.cuota, x.cuota);
        tanto(QStringLiteral("clase 1 de recargo al"), k.porRecargo, x.porRecargo);
        importe(QStringLiteral("clase 1 de recargo"), k.recargo, x.recargo);
        importe(QStringLiteral("clase 1 de retención"), k.irpf, x.irpf);
        for (size_t s = 1; s < d.clases.size(); ++s) {
            const ClaseGuardada &o = d.clases[s];
            if (Centimos(o.base) != 0 || Centimos(o.cuota) != 0 || Centimos(o.recargo) != 0 || Centimos(o.irpf) != 0)
                mal << QStringLiteral("clase %1 con base %2 y cuota %3 (debe estar vacía)")
                           .arg(QString::number(s + 1), Euros(Centimos(o.base)), Euros(Centimos(o.cuota)));
        }
        importe(QStringLiteral("suma"), d.suma, x.base);
        // The header's VAT includes the surcharge, which has no figure of its own outside the
        // classes and the line.
        importe(QStringLiteral("IVA"), d.iva, x.cuota + x.recargo);
        importe(QStringLiteral("retención"), d.irpf, x.irpf);
        importe(QStringLiteral("total"), d.total, x.total);
        // One line on the expense article, the VAT with its surcharge.
        if (d.lineas.size() != 1 || d.lineas.front().articulo != finance::ArticuloGastos) {
            mal << QStringLiteral("%1 líneas (debe ser una del artículo %2)")
                       .arg(QString::number(d.lineas.size()), finance::ArticuloGastos);
        } else {
            const LineaGuardada &l = d.lineas.front();
            tanto(QStringLiteral("línea de"), l.cantidad, 1);
            importe(QStringLiteral("línea de precio"), l.precio, x.base);
            importe(QStringLiteral("línea de importe"), l.importe, x.base);
            tanto(QStringLiteral("línea de clase"), l.regIva, x.clave);
            // The line's rate, like its quota below, is VAT and surcharge together, while the
            // surcharge is also held on its own: 21 with 5.2 must be stored as 26.2 and 5.2.
            tanto(QStringLiteral("línea al"), l.iva, x.porIva + x.porRecargo);
            tanto(QStringLiteral("línea de recargo al"), l.porRecargo, x.porRecargo);
            importe(QStringLiteral("línea de cuota"), l.cuotaIva, x.cuota + x.recargo);
            importe(QStringLiteral("línea de recargo"), l.cuotaRecargo, x.recargo);
            tanto(QStringLiteral("línea de retención al"), l.irpf, x.porIrpf);
            importe(QStringLiteral("línea de retención"), l.cuotaIrpf, x.irpf);
        }
        const QString delGasto = QStringLiteral("GS/%1 (%2 de %3, base %4, IVA %5%6)")
                                     .arg(numero(d.numero), g->tipo, g->proveedor, Euros(g->base), g->iva,
                                          g->retencion.isEmpty() ? QString()
                                                                 : QStringLiteral(", retención ") + g->retencion);
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("gasto-factura"),
                         QStringLiteral("El gasto %1 guarda %2").arg(delGasto, mal.join(QStringLiteral(", ")))});

        // Its entry: each template line's amount on its account and side.
        const std::optional<std::vector<finance::LineaPlantilla>> plantilla =
            g->plantilla ? g->plantilla : plantillaDe(g->tipo);
        // The template noted when the expense was saved goes first, since its type may have been
        // changed or deleted after that; the current one is the fallback. With neither, the entry
        // is not checked.
        if (!plantilla)
            continue;
        std::map<QString, qint64> debido;
        for (const finance::LineaPlantilla &t : *plantilla) {
            const QString clase = t.tipo.trimmed();
            // A template line of a class not listed here contributes nothing to the entry.
            const qint64 cuanto = clase == QLatin1String("Base")          ? x.base
                                  : clase == QLatin1String("Cta_IVA")     ? x.cuota
                                  : clase == QLatin1String("Cta_Recargo") ? x.recargo
                                  : clase == QLatin1String("Cta_IRPF")    ? x.irpf
                                  : clase == QLatin1String("Total")       ? x.total
                                                                          : 0;
            // Amounts are signed, debit positive and credit negative, and added up by account. For
            // a base of 4000 and VAT of 840 debited, with the total credited to the supplier, the
            // accounts hold 4000, 840 and -4840. Any side other than Debe is taken as credit.
            debido[cuentaDe(t, g->proveedor, cuentas)] += t.debhab.trimmed() == QLatin1String("Debe") ? cuanto : -cuanto;
        }
        // Zero balances are dropped here and from the stored entry below, so a template line for
        // VAT on an expense without any does not call for an account in the journal.
        std::erase_if(debido, [](const auto &e) { return e.second == 0; });
        std::map<QString, qint64> hay;
        if (const auto a = asientos.find(d.asiento.trimmed()); a != asientos.end())
            hay = a->second;
        std::erase_if(hay, [](const auto &e) { return e.second == 0; });
        // An invoice with no entry number fails even when nothing is due, a case in which both
        // maps would be empty and equal.
        if (d.asiento.trimmed().isEmpty() || hay != debido)
            f.push_back({QStringLiteral("gasto-asiento"),
                         QStringLiteral("El asiento «%1» del gasto %2 deja, deudor por cuenta, %3; su plantilla "
                                        "da %4")
                             .arg(d.asiento.trimmed(), delGasto, cifras(hay), cifras(debido))});
    }
    // The reverse check: the loop above starts from stored invoices and cannot notice a typed
    // expense that left none. Expenses of other years are skipped, as libro holds just its own.
    for (const auto &[clave, g] : Tecleados())
        if (clave.first == ejercicio && !guardados.count(clave.second))
            f.push_back({QStringLiteral("gasto-factura"),
                         QStringLiteral("El gasto GS/%1 de %2, tecleado (%3 de %4, base %5), no está guardado")
                             .arg(numero(clave.second), ejercicio, g.tipo, g.proveedor, Euros(g.base))});
}

} // namespace torvex::secuencia
