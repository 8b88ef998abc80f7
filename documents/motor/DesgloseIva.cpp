#include "documents/motor/DesgloseIva.h"

#include <algorithm>
#include <cmath>

namespace torvex::documents {

namespace {

// A line as the split works on it: its amount rounded, and its figures
// before rounding (VAT apart from its surcharge).
struct Linea {
    Importe importe;
    double base = 0, cuota = 0, recargo = 0, irpf = 0;
};

Importe descuentoDe(double descontable, const ReglaIva &regla)
{
    const double descuento = descontable * regla.dtoDocumento / 100;
    return regla.pesetas ? Importe::RedondeaUnidadesAlPar(descuento) : Importe::Redondea(descuento);
}

// The first of the largest in size.
template <typename Tamano>
size_t mayor(size_t n, Tamano tamano)
{
    size_t m = 0;
    for (size_t i = 1; i < n; ++i)
        if (std::abs(tamano(i)) > std::abs(tamano(m)))
            m = i;
    return m;
}

// A class's figure over its lines: each line its own figure rounded, the
// largest in size taking the rest.
template <typename Cruda, typename Tamano>
void reparte(Importe total, const std::vector<size_t> &lineas, Cruda cruda, Tamano tamano,
             Importe RepartoLinea::*campo, std::vector<RepartoLinea> &reparto)
{
    std::vector<double> crudas, tamanos;
    for (const size_t i : lineas) {
        crudas.push_back(cruda(i));
        tamanos.push_back(tamano(i));
    }
    const std::vector<Importe> partes = Reparte(total, crudas, tamanos);
    for (size_t i = 0; i < lineas.size(); ++i)
        reparto[lineas[i]].*campo = partes[i];
}

// A class's VAT and surcharge as its summary reads: its base at its
// rates, rounded once. The lines of a class are of one VAT type and so
// normally of one rate; should they not be, each rate goes on the part of
// the base its lines hold, and the sum is rounded once. A class holding a
// line of fixed quotas adds its lines' quotas up instead, then rounds,
// unless those quotas are what their bases at their rates give rounded
// once (an imported invoice's shares): a line typed beside them then joins
// that one rounding. A till's class adds its lines up whatever they give:
// its VAT is what it collected less its base, which its rate would miss by
// a cent now and then (5,65 at 10 % collected as 6,21 holds 0,56).
struct CuotasClase {
    Importe cuota, recargo, irpf;
    // Its withholding is its lines' own (a till's, or fixed quotas that are
    // no base at its rates): it keeps out of the withholding classes.
    bool irpfPropio = false;
};

CuotasClase cuotasDeClase(const ClaseDesglosada &k, const std::vector<LineaIva> &entrada,
                          const std::vector<Linea> &lineas, const std::vector<RepartoLinea> &reparto)
{
    // The VAT, surcharge and withholding of some lines, added up.
    struct Sumas {
        double iva = 0, recargo = 0, irpf = 0;
        void Anade(double i, double r, double w) { iva += i, recargo += r, irpf += w; }
        CuotasClase Redondeadas() const
        {
            return {Importe::Redondea(iva), Importe::Redondea(recargo), Importe::Redondea(irpf)};
        }
    };
    Sumas todas, fijas, debidas;
    bool hayFijas = false, deLoCobrado = false;
    for (const size_t i : k.lineas) {
        todas.Anade(lineas[i].cuota, lineas[i].recargo, lineas[i].irpf);
        deLoCobrado = deLoCobrado || entrada[i].deLoCobrado;
        if (!entrada[i].cuotasFijas)
            continue;
        hayFijas = true;
        const double base = reparto[i].base.Double();
        fijas.Anade(lineas[i].cuota, lineas[i].recargo, lineas[i].irpf);
        debidas.Anade(CuotaLinea(base, entrada[i].porIva), CuotaLinea(base, entrada[i].porRecargo),
                      CuotaLinea(base, entrada[i].porIrpf));
    }
    if (deLoCobrado) {
        CuotasClase c = todas.Redondeadas();
        c.irpfPropio = true;
        return c;
    }
    if (hayFijas) {
        const CuotasClase f = fijas.Redondeadas(), b = debidas.Redondeadas();
        if (f.cuota != b.cuota || f.recargo != b.recargo || f.irpf != b.irpf) {
            CuotasClase c = todas.Redondeadas();
            c.irpfPropio = true;
            return c;
        }
    }
    double cuota = 0, recargo = 0, irpf = 0;
    // Each rate on the class's base as rounded, rounded once: the
    // withholding as the VAT, so that the stored base times its rate is it
    // (a line that brings a withholding with no rate brings it as it is).
    struct Tipos {
        double iva, recargo, irpf;
        Importe base;
    };
    std::vector<Tipos> tipos;
    for (const size_t i : k.lineas) {
        const LineaIva &e = entrada[i];
        auto t = std::find_if(tipos.begin(), tipos.end(), [&e](const Tipos &x) {
            return x.iva == e.porIva && x.recargo == e.porRecargo && x.irpf == e.porIrpf;
        });
        if (t == tipos.end())
            t = tipos.insert(tipos.end(), Tipos{e.porIva, e.porRecargo, e.porIrpf, {}});
        t->base += reparto[i].base;
        if (e.porIrpf == 0)
            irpf += lineas[i].irpf;
    }
    for (const Tipos &t : tipos) {
        cuota += CuotaLinea(t.base.Double(), t.iva);
        recargo += CuotaLinea(t.base.Double(), t.recargo);
        irpf += CuotaLinea(t.base.Double(), t.irpf);
    }
    return {Importe::Redondea(cuota), Importe::Redondea(recargo), Importe::Redondea(irpf), hayFijas};
}

// The withholding of the classes that do not keep their own: each
// withholding class (the lines withheld at one rate, whatever their VAT) is
// its base at its rate, rounded once, and is shared out among the VAT
// classes by what each holds of it, the largest taking what rounding leaves;
// a line that brings a withholding with no rate brings it as it is, those
// lines added up and rounded once.
void retencionesPorClase(std::vector<ClaseDesglosada> &clases, const std::vector<bool> &propia,
                         const std::vector<LineaIva> &entrada, const std::vector<Linea> &lineas,
                         const std::vector<RepartoLinea> &reparto)
{
    struct ClaseRetencion {
        double tasa = 0;
        Importe base;
        double sinTasa = 0;
        std::vector<double> partes; // per VAT class, before rounding
    };
    std::vector<ClaseRetencion> retenciones;
    for (size_t c = 0; c < clases.size(); ++c) {
        if (propia[c])
            continue;
        for (const size_t i : clases[c].lineas) {
            const double tasa = entrada[i].porIrpf;
            if (tasa == 0 && lineas[i].irpf == 0)
                continue;
            auto r = std::find_if(retenciones.begin(), retenciones.end(),
                                  [tasa](const ClaseRetencion &x) { return x.tasa == tasa; });
            if (r == retenciones.end()) {
                r = retenciones.insert(retenciones.end(), ClaseRetencion{tasa, {}, 0, {}});
                r->partes.assign(clases.size(), 0);
            }
            if (tasa == 0) {
                r->sinTasa += lineas[i].irpf;
                r->partes[c] += lineas[i].irpf;
            } else {
                r->base += reparto[i].base;
                r->partes[c] += CuotaLinea(reparto[i].base.Double(), tasa);
            }
        }
    }
    for (size_t c = 0; c < clases.size(); ++c)
        if (!propia[c])
            clases[c].irpf = Importe();
    for (const ClaseRetencion &r : retenciones) {
        const Importe total = Importe::Redondea(r.tasa == 0 ? r.sinTasa : CuotaLinea(r.base.Double(), r.tasa));
        const std::vector<Importe> partes = Reparte(total, r.partes);
        for (size_t c = 0; c < clases.size(); ++c)
            clases[c].irpf += partes[c];
    }
}

} // namespace

std::vector<Importe> Reparte(Importe total, const std::vector<double> &figuras, const std::vector<double> &tamanos)
{
    std::vector<Importe> partes(figuras.size());
    if (figuras.empty())
        return partes;
    const std::vector<double> &medida = tamanos.size() == figuras.size() ? tamanos : figuras;
    const size_t m = mayor(figuras.size(), [&](size_t i) { return medida[i]; });
    Importe resto = total;
    for (size_t i = 0; i < figuras.size(); ++i) {
        if (i == m)
            continue;
        partes[i] = Importe::Redondea(figuras[i]);
        resto -= partes[i];
    }
    partes[m] = resto;
    return partes;
}

std::vector<Importe> RepartePorRestos(Importe total, const std::vector<double> &figuras)
{
    std::vector<Importe> partes(figuras.size());
    if (figuras.empty())
        return partes;
    double suma = 0;
    for (const double f : figuras)
        suma += f;
    // Worked on a positive total; each figure taken to the millionth, as
    // its decimal form reads (1,035 is 1.0349999… as a double).
    const qint64 signo = total < Importe() || (total.EsCero() && suma < 0) ? -1 : 1;
    constexpr qint64 porCentimo = 10000;
    std::vector<qint64> cortes(figuras.size()), restos(figuras.size());
    qint64 quedan = signo * total.Centimos();
    for (size_t i = 0; i < figuras.size(); ++i) {
        const qint64 millonesimas =
            signo * qint64(std::llround(Importe::Redondea(figuras[i], 6).Double() * 1e6));
        qint64 c = millonesimas / porCentimo, r = millonesimas % porCentimo;
        if (r < 0)
            --c, r += porCentimo;
        cortes[i] = c;
        restos[i] = r;
        quedan -= c;
    }
    std::vector<size_t> orden(figuras.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return restos[a] > restos[b]; });
    if (quedan < 0)
        std::reverse(orden.begin(), orden.end());
    const qint64 paso = quedan < 0 ? -1 : 1;
    for (size_t k = 0; quedan != 0; k = (k + 1) % orden.size(), quedan -= paso)
        cortes[orden[k]] += paso;
    for (size_t i = 0; i < figuras.size(); ++i)
        partes[i] = Importe::DeCentimos(signo * cortes[i]);
    return partes;
}

double CuotaLinea(double base, double porcentaje)
{
    return base * porcentaje / 100;
}

QString ClaveClaseIva(std::optional<double> tipo, double porIva)
{
    // Without a key of its own (none, or 0: a rate whose type code was left
    // blank) a line goes by its rate, so that two rates never make one class.
    if (tipo && std::lround(*tipo) != 0)
        return QString::number(std::lround(*tipo));
    return QStringLiteral("P%1").arg(porIva);
}

DesgloseIva DesglosaIva(const std::vector<LineaIva> &entrada, const ReglaIva &regla)
{
    DesgloseIva r;
    r.lineas.resize(entrada.size());
    std::vector<Linea> lineas(entrada.size());
    // What the discount is taken on, per class and the whole document's:
    // the amounts added exactly, the fees apart. Amounts added as doubles
    // lose a half cent's side (3,85 read 3,8499999…: 10 % of it 0,38).
    std::vector<Importe> importeClase;
    std::vector<double> tasaClase;
    Importe importes;
    double tasas = 0;
    const auto descontable = [&](size_t c) { return importeClase[c].Double() - tasaClase[c]; };

    for (size_t i = 0; i < entrada.size(); ++i) {
        const LineaIva &e = entrada[i];
        auto k = std::find_if(r.clases.begin(), r.clases.end(),
                              [&e](const ClaseDesglosada &c) { return c.clase == e.clase; });
        if (k == r.clases.end()) {
            ClaseDesglosada nueva;
            nueva.clase = e.clase;
            nueva.tipo = e.tipo;
            r.clases.push_back(std::move(nueva));
            importeClase.push_back(Importe());
            tasaClase.push_back(0);
            k = r.clases.end() - 1;
        }
        const size_t c = size_t(k - r.clases.begin());
        Linea &l = lineas[i];
        // The company's rounding, on the amount's double as every road has it.
        const double importe = e.importe.Double();
        l.importe = Importe::Redondea(importe);
        k->lineas.push_back(i);
        k->importe += l.importe;
        // The rates shown are those of the class's last line.
        k->porIva = e.porIva;
        k->porRecargo = e.porRecargo;
        r.importe += l.importe;
        importes += l.importe;
        tasas += e.tasa;
        importeClase[c] += l.importe;
        tasaClase[c] += e.tasa;

        l.base = importe - (importe - e.tasa) * regla.dtoDocumento / 100;
        double ivaConRecargo = 0;
        if (e.cuotas) {
            l.cuota = e.cuotas->ivaConRecargo - e.cuotas->recargo;
            l.recargo = e.cuotas->recargo;
            l.irpf = e.cuotas->irpf;
            ivaConRecargo = e.cuotas->ivaConRecargo;
        } else {
            l.cuota = CuotaLinea(l.base, e.porIva);
            l.recargo = CuotaLinea(l.base, e.porRecargo);
            l.irpf = CuotaLinea(l.base, e.porIrpf);
            ivaConRecargo = l.cuota + l.recargo;
        }
        r.ivaConRecargoLineas += ivaConRecargo;
        r.irpfLineas += l.irpf;
    }

    if (regla.ivaIncluido) {
        for (ClaseDesglosada &k : r.clases) {
            const double divisor = 1 + k.porIva / 100;
            k.base = Importe::Redondea(k.importe.Double() / divisor);
            k.cuota = k.importe - k.base;
            reparte(
                k.base, k.lineas, [&](size_t i) { return lineas[i].importe.Double() / divisor; },
                [&](size_t i) { return entrada[i].importe.Double(); }, &RepartoLinea::base, r.lineas);
            for (const size_t i : k.lineas) {
                r.lineas[i].cuota = lineas[i].importe - r.lineas[i].base;
                r.lineas[i].parte = r.lineas[i].base;
            }
        }
    } else {
        // The document discount, on the lines and spread over the classes
        // by what each lets be discounted. The two sums of fees are the same
        // lines added in another order, and are kept so: on a half cent they
        // may round apart.
        const bool conDescuento = !Importe::Redondea(regla.dtoDocumento).EsCero();
        if (conDescuento)
            r.descuento = descuentoDe(importes.Double() - tasas, regla);
        if (!r.clases.empty() && conDescuento) {
            double tasasDeLasClases = 0;
            for (const double t : tasaClase)
                tasasDeLasClases += t;
            const size_t m = mayor(importeClase.size(), descontable);
            Importe queda = descuentoDe(importes.Double() - tasasDeLasClases, regla);
            for (size_t c = 0; c < r.clases.size(); ++c) {
                if (c == m)
                    continue;
                r.clases[c].descuento = descuentoDe(descontable(c), regla);
                queda -= r.clases[c].descuento;
            }
            r.clases[m].descuento = queda;
        }
        const auto figura = [&](double Linea::*f) { return [&lineas, f](size_t i) { return lineas[i].*f; }; };
        std::vector<bool> irpfPropio(r.clases.size());
        for (size_t c = 0; c < r.clases.size(); ++c) {
            ClaseDesglosada &k = r.clases[c];
            k.base = k.importe - k.descuento;
            reparte(k.base, k.lineas, figura(&Linea::base), figura(&Linea::base), &RepartoLinea::base, r.lineas);
            const CuotasClase cuotas = cuotasDeClase(k, entrada, lineas, r.lineas);
            k.cuota = cuotas.cuota;
            k.recargo = cuotas.recargo;
            k.irpf = cuotas.irpf;
            irpfPropio[c] = cuotas.irpfPropio;
            reparte(k.cuota, k.lineas, figura(&Linea::cuota), figura(&Linea::cuota), &RepartoLinea::cuota, r.lineas);
            reparte(k.recargo, k.lineas, figura(&Linea::recargo), figura(&Linea::recargo), &RepartoLinea::recargo,
                    r.lineas);
        }
        retencionesPorClase(r.clases, irpfPropio, entrada, lineas, r.lineas);
        for (ClaseDesglosada &k : r.clases)
            reparte(k.irpf, k.lineas, figura(&Linea::irpf), figura(&Linea::irpf), &RepartoLinea::irpf, r.lineas);
        // Each line's share of its class's base, as it is reported.
        for (const ClaseDesglosada &k : r.clases) {
            std::vector<double> figuras;
            for (const size_t i : k.lineas)
                figuras.push_back(lineas[i].base);
            const std::vector<Importe> partes = RepartePorRestos(k.base, figuras);
            for (size_t j = 0; j < k.lineas.size(); ++j)
                r.lineas[k.lineas[j]].parte = partes[j];
        }
    }
    for (const ClaseDesglosada &k : r.clases) {
        r.base += k.base;
        r.cuota += k.cuota;
        r.recargo += k.recargo;
        r.irpf += k.irpf;
    }
    return r;
}

} // namespace torvex::documents
