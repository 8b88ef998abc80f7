#include "secuencia/Documentos.h"

#include "data/companias/Proveedores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "finance/expenses/EscrituraGastos.h"
#include "secuencia/Lectura.h"

#include <cmath>
#include <map>

namespace torvex::secuencia {

namespace {

// A row of the rates table: "1" to "10" VAT, "11" to "20" withholding.
struct FilaTipo {
    double tipo = 0, recargo = 0, clave = 0;
    bool conTipo = false;
};

double inicial(const QVariant &v) { return Texto(v).left(1).toDouble(); }

struct Tercero {
    double regimen = 0;   // 1: the surcharge regime; a supplier's row of its own from 3 on
    bool exento = false;  // no VAT at all
    bool sujeto = false;  // withholding applies
    double posicion = 0;  // the withholding's place in its list: row + 11
};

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
                  proveedores[Texto(r.value(0))] = {Numero(r.value(1)), false, Numero(r.value(2)) == 1,
                                                    Numero(r.value(3))};
              });
    }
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

Debidos debidos(const Maestros &m, const DocumentoGuardado &d, double clase)
{
    Debidos x;
    const std::map<QString, Tercero> &de = d.Compra() ? m.proveedores : m.clientes;
    const auto t = de.find(d.tercero);
    const Tercero tercero = t == de.end() ? Tercero{} : t->second;
    // The till charges the article's VAT alone, whoever its invoice is made out to.
    const bool caja = !d.caja.isEmpty();
    if (d.Compra() && tercero.regimen > 2) {
        const FilaTipo f = m.fila(tercero.regimen + 1);
        x = {f.tipo, f.recargo, 0, f.clave};
    } else if (!d.Compra() && tercero.exento && !caja) {
        x = {};
    } else {
        const FilaTipo f = m.fila(clase);
        x = {f.tipo, 0, 0, f.clave};
        const qint64 k = std::llround(clase);
        if (!caja && !d.Compra() && tercero.regimen == 1 && k >= 1 && k <= 3)
            x.recargo = m.fila(double(k + 3)).recargo;
    }
    if (tercero.sujeto && !caja) {
        const FilaTipo f = m.fila(tercero.posicion + 11);
        if (f.conTipo)
            x.irpf = f.tipo;
    }
    return x;
}

bool otro(double guardado, double debido) { return Redondea(guardado, 2) != Redondea(debido, 2); }

QString tanto(double v) { return QString::number(Redondea(v, 2)); }

} // namespace

void TiposDeLineas(const Libro &libro, std::vector<Fallo> &f)
{
    const Maestros m;
    for (const DocumentoGuardado &d : libro.documentos) {
        // An import keeps its source's rates; an expense the rates typed in its row.
        if (d.importada || (d.Compra() && d.serie == QLatin1String("GS")))
            continue;
        for (const LineaGuardada &l : d.lineas) {
            const auto a = m.claseArticulo.find(l.articulo);
            if (l.articulo.isEmpty() || a == m.claseArticulo.end() || l.articulo == finance::ArticuloGastos)
                continue;
            const Debidos x = debidos(m, d, a->second);
            QStringList mal;
            if (otro(l.iva, x.iva + x.recargo))
                mal << QStringLiteral("IVA con recargo %1 % (debe ser %2 %)").arg(tanto(l.iva), tanto(x.iva + x.recargo));
            if (otro(l.porRecargo, x.recargo))
                mal << QStringLiteral("recargo %1 % (debe ser %2 %)").arg(tanto(l.porRecargo), tanto(x.recargo));
            if (otro(l.irpf, x.irpf))
                mal << QStringLiteral("retención %1 % (debe ser %2 %)").arg(tanto(l.irpf), tanto(x.irpf));
            if (d.caja.isEmpty() && std::llround(l.regIva) != std::llround(x.clave))
                mal << QStringLiteral("clase de IVA %1 (debe ser %2)")
                           .arg(QString::number(std::llround(l.regIva)), QString::number(std::llround(x.clave)));
            if (!mal.isEmpty())
                f.push_back({QStringLiteral("linea-tipos"),
                             QStringLiteral("La línea %1 (%2, de IVA %3) %4, de %5: %6")
                                 .arg(QString::number(l.linea), l.articulo, QString::number(a->second), d.Del(),
                                      d.tercero, mal.join(QStringLiteral(", ")))});
        }
    }
}

} // namespace torvex::secuencia
