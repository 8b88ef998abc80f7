/*
 * Recomputes the VAT, surcharge, withholding and VAT class that stored document lines should
 * carry, and reports a "linea-tipos" failure where a line differs. TiposDeLineas reads the master
 * tables afresh into Maestros, then takes a line's due rates from one of three sources: the typed
 * expense, the imported source line, or the article's class combined with the party's regime.
 * Imported lines live in a process-wide map, which AnotaImportadas keeps in step with lines
 * retyped or removed in the window. It must therefore see those readings before the rates are
 * checked.
 */
#include "secuencia/Documentos.h"

#include "data/companias/Proveedores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "finance/expenses/EscrituraGastos.h"
#include "secuencia/Gastos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <cmath>
#include <map>

namespace torvex::secuencia {

namespace {

// A row of the rates table: "1" to "10" VAT, "11" to "20" withholding.
struct FilaTipo {
    // conTipo tells a blank rate from a stored 0, since the number alone reads 0 in both cases.
    double tipo = 0, recargo = 0, clave = 0;
    bool conTipo = false;
};

double inicial(const QVariant &v) { return Texto(v).left(1).toDouble(); }

// The defaults double as the answer for a party not found in its table: the article's own VAT, no
// surcharge, no withholding.
struct Tercero {
    double regimen = 0;   // 1: the surcharge regime; a supplier's row of its own from 3 on
    bool exento = false;  // no VAT at all
    bool sujeto = false;  // withholding applies
    double posicion = 0;  // the withholding's place in its list: row + 11
};

// A snapshot taken when constructed; later changes to the tables are not seen, so each check
// builds its own.
struct Maestros {
    std::map<int, FilaTipo> tipos;
    std::map<QString, double> claseArticulo;
    std::map<QString, Tercero> clientes, proveedores;

    Maestros()
    {
        Filas(data::BaseTiposIva, QStringLiteral("SELECT CodiIVA, TipoIVA, RecaIVA, AdonIVA FROM IVATAB"),
              [&](dao::Recordset &r) {
                  FilaTipo &t = tipos[Texto(r.value(0)).toInt()];
                  t.tipo = Numero(r.value(1));
                  t.conTipo = !r.value(1).isNull();
                  t.recargo = Numero(r.value(2));
                  t.clave = Numero(r.value(3));
              });
        Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, TipoIVA FROM ArticulosTabla"),
              [&](dao::Recordset &r) { claseArticulo[Texto(r.value(0))] = Numero(r.value(1)); });
        Filas(data::BaseClientes,
              QStringLiteral("SELECT CliCodigo, CliIVA, CliExento, CliExentoIRPF, CliIRPF FROM ClientesTabla"),
              [&](dao::Recordset &r) {
                  // Its withholding field says the customer is subject to it.
                  clientes[Texto(r.value(0))] = {Numero(r.value(1)), inicial(r.value(2)) != 0, inicial(r.value(3)) != 0,
                                                 Numero(r.value(4))};
              });
        Filas(data::BaseProveedores,
              QStringLiteral("SELECT ProvCodigo, ProvIVA, ProvSujetoIrpf, ProvPorcenirIrpf FROM ProveedoresTabla"),
              [&](dao::Recordset &r) {
                  // Suppliers have no exemption flag here, so exento stays false and only regimen
                  // can move them off the article's VAT.
                  proveedores[Texto(r.value(0))] = {Numero(r.value(1)), false, Numero(r.value(2)) == 1,
                                                    Numero(r.value(3))};
              });
    }
    // A code without a row yields zero rates with conTipo false, so callers need no check of their
    // own.
    FilaTipo fila(double codigo) const
    {
        const auto i = tipos.find(int(std::llround(codigo)));
        return i == tipos.end() ? FilaTipo{} : i->second;
    }
};

// The rates a line of an article must carry for its document's party.
struct Debidos {
    double iva = 0, recargo = 0, irpf = 0, clave = 0;
};

// The branches are exclusive for VAT, but withholding is settled apart afterwards: an exempt
// customer can still owe it.
Debidos debidos(const Maestros &m, const DocumentoGuardado &d, double clase)
{
    Debidos x;
    const std::map<QString, Tercero> &de = d.Compra() ? m.proveedores : m.clientes;
    const auto t = de.find(d.tercero);
    const Tercero tercero = t == de.end() ? Tercero{} : t->second;
    // The till charges the article's VAT alone, whoever its invoice is made
    // out to; F12's invoice bills a customer in the surcharge regime its
    // surcharge on top.
    const bool caja = !d.caja.isEmpty();
    // The supplier's own row replaces the article's class altogether: regimen 3 reads row 4,
    // whatever the article.
    if (d.Compra() && tercero.regimen > 2) {
        const FilaTipo f = m.fila(tercero.regimen + 1);
        x = {f.tipo, f.recargo, 0, f.clave};
    } else if (!d.Compra() && tercero.exento && !caja) {
        // The VAT class is expected to be 0 as well, not just the rates.
        x = {};
    } else {
        const FilaTipo f = m.fila(clase);
        x = {f.tipo, 0, 0, f.clave};
        const qint64 k = std::llround(clase);
        // The surcharge comes from the row three further on, while VAT and class stay with the
        // article's: class 2 takes its VAT from row 2 and its surcharge from row 5. Classes
        // outside 1 to 3 get none.
        if ((!caja || FacturaDeCajaConRecargo(d, tercero.regimen)) && !d.Compra() && tercero.regimen == 1 && k >= 1 &&
            k <= 3)
            x.recargo = m.fila(double(k + 3)).recargo;
    }
    // Position 0 is row 11 and position 9 is row 20. A row with a blank rate leaves the
    // withholding at 0.
    if (tercero.sujeto && !caja) {
        const FilaTipo f = m.fila(tercero.posicion + 11);
        if (f.conTipo)
            x.irpf = f.tipo;
    }
    return x;
}

// The rates a typed expense's line carries: those of its typed codes.
Debidos deGasto(const GastoTecleado &g)
{
    const CifrasDeGasto c = Debidas(g);
    return {c.porIva, c.porRecargo, c.porIrpf, c.clave};
}

// An imported line's: its source's, in the class of the company's first
// rate of that VAT (and surcharge).
Debidos deImportacion(const Maestros &m, const LineaImportada &l)
{
    Debidos x{l.iva, l.recargo, l.irpf, 0};
    // The map runs in ascending code, so the lowest matching row wins. A source line without
    // surcharge matches on VAT alone, whatever surcharge the row has; with no match the class
    // stays 0.
    for (const auto &[codigo, f] : m.tipos)
        if (codigo >= 1 && codigo <= 10 && f.conTipo && Redondea(f.tipo, 2) == Redondea(l.iva, 2) &&
            (l.recargo == 0 || Redondea(f.recargo, 2) == Redondea(l.recargo, 2))) {
            x.clave = f.clave;
            break;
        }
    return x;
}

// Both sides are rounded to two decimals, so floating-point noise is not reported as a difference.
bool otro(double guardado, double debido) { return Redondea(guardado, 2) != Redondea(debido, 2); }

QString tanto(double v) { return QString::number(Redondea(v, 2)); }

} // namespace

// Keyed by year and invoice number, then by line number. The caller gets the map itself, so
// changes last for the rest of the process.
Importadas &FacturasImportadas()
{
    static Importadas i;
    return i;
}

std::map<QString, DocumentoGuardado> &NotasDeOrdenes()
{
    static std::map<QString, DocumentoGuardado> n;
    return n;
}

// The key reads as type, series, number and line, split by bars, and the first text is the year.
// Readings must be applied in the order they happened, since a removal renumbers the lines that
// later readings refer to.
void AnotaImportadas(const std::vector<Lectura> &lecturas)
{
    for (const Lectura &l : lecturas) {
        const bool quitada = l.ventana == QStringLiteral("Línea quitada");
        if ((!quitada && l.ventana != QStringLiteral("Artículo tecleado")) || l.textos.isEmpty())
            continue;
        const QStringList c = l.clave.split(u'|');
        if (c.size() != 4 || c[0] != QLatin1String("FACT") || c[1].toUpper() != QLatin1String("00"))
            continue;
        const auto i = FacturasImportadas().find({l.textos[0], c[2].toDouble()});
        if (i == FacturasImportadas().end())
            continue;
        const double linea = c[3].toDouble();
        std::map<double, LineaImportada> quedan;
        for (const auto &[n, x] : i->second)
            if (n < linea || (!quitada && n > linea))
                quedan.emplace(n, x);
            else if (n > linea)
                quedan.emplace(n - 1, x);
        i->second = std::move(quedan);
    }
}

void TiposDeLineas(const Libro &libro, std::vector<Fallo> &f)
{
    const Maestros m;
    for (const DocumentoGuardado &d : libro.documentos) {
        const bool gasto = d.Compra() && d.serie == QLatin1String("GS");
        // An expense no step typed is the expenses' rule's to tell.
        const GastoTecleado *g = gasto ? TecleadoDe(libro.ejercicio, d.numero) : nullptr;
        if (gasto && !g)
            continue;
        // The end iterator of the same map stands for "not imported", which keeps the later
        // comparison valid.
        const auto importada = d.importada ? FacturasImportadas().find({libro.ejercicio, d.numero})
                                           : FacturasImportadas().end();
        for (const LineaGuardada &l : d.lineas) {
            const auto a = m.claseArticulo.find(l.articulo);
            if (l.articulo.isEmpty() || (!g && (a == m.claseArticulo.end() || l.articulo == finance::ArticuloGastos)))
                continue;
            const LineaImportada *fuente = nullptr;
            // The article must match too; otherwise the line is judged by the master tables.
            if (importada != FacturasImportadas().end())
                if (const auto i = importada->second.find(l.linea); i != importada->second.end() && i->second.articulo == l.articulo)
                    fuente = &i->second;
            // The order matters: an expense's article may be absent from the master table, and
            // a->second is only reached once the filter above has ruled that out.
            const Debidos x = g ? deGasto(*g) : fuente ? deImportacion(m, *fuente) : debidos(m, d, a->second);
            QStringList mal;
            // The stored VAT rate includes the surcharge: 21 with 5.2 is held as 26.2, and the
            // surcharge is checked again on its own below.
            if (otro(l.iva, x.iva + x.recargo))
                mal << QStringLiteral("IVA con recargo %1 % (debe ser %2 %)").arg(tanto(l.iva), tanto(x.iva + x.recargo));
            if (otro(l.porRecargo, x.recargo))
                mal << QStringLiteral("recargo %1 % (debe ser %2 %)").arg(tanto(l.porRecargo), tanto(x.recargo));
            if (otro(l.irpf, x.irpf))
                mal << QStringLiteral("retención %1 % (debe ser %2 %)").arg(tanto(l.irpf), tanto(x.irpf));
            // Till documents are not held to a VAT class.
            if (d.caja.isEmpty() && std::llround(l.regIva) != std::llround(x.clave))
                mal << QStringLiteral("clase de IVA %1 (debe ser %2)")
                           .arg(QString::number(std::llround(l.regIva)), QString::number(std::llround(x.clave)));
            if (!mal.isEmpty())
                f.push_back({QStringLiteral("linea-tipos"),
                             QStringLiteral("La línea %1 (%2, %3) %4, de %5: %6")
                                 .arg(QString::number(l.linea), l.articulo,
                                      g        ? QStringLiteral("del gasto tecleado al IVA %1").arg(g->iva)
                                      : fuente ? QStringLiteral("importada al %1 %").arg(tanto(fuente->iva))
                                               : QStringLiteral("de IVA %1").arg(QString::number(a->second)),
                                      d.Del(), d.tercero, mal.join(QStringLiteral(", ")))});
        }
    }
}

} // namespace torvex::secuencia
