#include "secuencia/Documentos.h"

#include "data/companias/Empresas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "documents/stock/TablasDocumento.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "platform/core/Sesion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/GastosDevueltos.h"
#include "secuencia/Lectura.h"
#include "secuencia/RecibosBorrados.h"
#include "secuencia/Secuencia.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <functional>
#include <numeric>
#include <cmath>
#include <set>

namespace torvex::secuencia {

namespace {

const char *const kTipos[] = {"PRES", "PEDI", "ALBA", "FACT", "CPED", "CALB", "CFAC"};

double campo(dao::Recordset &r, const QString &nombre)
{
    return r.hasField(nombre) ? Numero(r.value(nombre)) : 0.0;
}

QString textoDe(dao::Recordset &r, const QString &nombre)
{
    return r.hasField(nombre) ? Texto(r.value(nombre)) : QString();
}

// A line without a VAT key goes by its rate: lines of two rates are never
// one class unless a key says so.
QString claveDeClase(const LineaGuardada &l)
{
    const qint64 clave = std::llround(l.regIva);
    return clave != 0 ? QString::number(clave) : QStringLiteral("P%1").arg(Redondea(l.iva - l.porRecargo, 4));
}

// A total shared out over figures: each its own figure to the cent, the
// largest in size (the first of equal ones) what is left.
std::vector<qint64> reparte(qint64 total, const std::vector<double> &crudas, const std::vector<double> &tamanos)
{
    std::vector<qint64> partes(crudas.size());
    if (crudas.empty())
        return partes;
    size_t m = 0;
    for (size_t i = 1; i < tamanos.size(); ++i)
        if (std::abs(tamanos[i]) > std::abs(tamanos[m]))
            m = i;
    qint64 resto = total;
    for (size_t i = 0; i < crudas.size(); ++i)
        if (i != m) {
            partes[i] = Centimos(crudas[i]);
            resto -= partes[i];
        }
    partes[m] = resto;
    return partes;
}

// A class's base shared out over its lines' figures by the largest
// remainders: each figure cut down to the cent (as its decimals read), the
// cents still to give one each to the largest remainders, the first of
// equal ones first, those to take back off the smallest; a negative total
// shared as its opposite.
std::vector<qint64> repartePorRestos(qint64 total, const std::vector<double> &figuras)
{
    std::vector<qint64> partes(figuras.size());
    if (figuras.empty())
        return partes;
    double suma = 0;
    for (double f : figuras)
        suma += f;
    const qint64 signo = total < 0 || (total == 0 && suma < 0) ? -1 : 1;
    std::vector<qint64> restos(figuras.size());
    qint64 quedan = signo * total;
    for (size_t i = 0; i < figuras.size(); ++i) {
        // To the millionth of a euro: 1,035 is read as written.
        const qint64 m = signo * std::llround(figuras[i] * 1e6);
        qint64 c = m / 10000, r = m % 10000;
        if (r < 0) {
            --c;
            r += 10000;
        }
        partes[i] = c;
        restos[i] = r;
        quedan -= c;
    }
    std::vector<size_t> orden(figuras.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return restos[a] > restos[b]; });
    if (quedan < 0)
        std::reverse(orden.begin(), orden.end());
    for (size_t k = 0; quedan != 0; k = (k + 1) % orden.size()) {
        const qint64 paso = quedan < 0 ? -1 : 1;
        partes[orden[k]] += paso;
        quedan -= paso;
    }
    for (qint64 &p : partes)
        p *= signo;
    return partes;
}

// What a line charges by itself: units × price to the cent, less its
// discounts, plus its green-dot fee.
qint64 importeDeLinea(const LineaGuardada &l)
{
    const double bruto = double(Centimos(l.cantidad * l.precio)) / 100;
    const double tasa = l.cantidad * l.tasa;
    qint64 importe = Centimos(bruto - bruto / 100 * l.descuento + tasa);
    if (l.descuento2 != 0) {
        const double base = double(importe) / 100 - tasa;
        importe = Centimos(base - base / 100 * l.descuento2 + tasa);
    }
    return importe;
}

// What a till line collected: units × price with VAT, less its discount.
qint64 brutoDeLinea(const LineaGuardada &l)
{
    return Centimos(l.cantidad * l.precioTpv * (1 - l.descuento / 100));
}

// The till's documents carry their VAT in their amounts: every line that
// charges something holds what it collected.
bool conIvaIncluido(const DocumentoGuardado &d)
{
    if (d.lineas.empty())
        return false;
    return std::all_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) {
        return l.bruto && (Centimos(*l.bruto) != 0 || Centimos(l.importe) == 0);
    });
}

// A class split from what its lines collected: its base from their sum, each
// line its share; a line whose base is given (an invoice's line keeps its
// ticket's) keeps it, and a class of such lines is their bases.
void calculaConIvaIncluido(const DocumentoGuardado &d, Cifras &c, const Partes &dadas)
{
    std::vector<qint64> brutos(d.lineas.size());
    for (size_t i = 0; i < d.lineas.size(); ++i)
        brutos[i] = brutoDeLinea(d.lineas[i]);
    for (Cifras::Clase &k : c.clases) {
        qint64 bruto = 0;
        std::vector<double> crudas, tamanos;
        const double divisor = 1 + k.porIva / 100;
        bool todasDadas = !dadas.empty();
        for (const size_t i : k.lineas) {
            bruto += brutos[i];
            crudas.push_back(double(brutos[i]) / 100 / divisor);
            tamanos.push_back(double(brutos[i]));
            todasDadas = todasDadas && i < dadas.size() && dadas[i].has_value();
        }
        k.importe = bruto;
        std::vector<qint64> partes;
        if (todasDadas) {
            k.base = 0;
            for (const size_t i : k.lineas) {
                partes.push_back(dadas[i]->first);
                k.base += dadas[i]->first;
            }
        } else {
            k.base = Centimos(double(bruto) / 100 / divisor);
            partes = reparte(k.base, crudas, tamanos);
        }
        k.cuota = bruto - k.base;
        // A customer in the surcharge regime pays it on top, on the class's
        // base, rounded once.
        k.recargo = Centimos(double(k.base) / 100 * k.porRecargo / 100);
        for (size_t j = 0; j < k.lineas.size(); ++j) {
            Cifras::Linea &l = c.lineas[k.lineas[j]];
            l.importe = partes[j];
            l.base = crudas[j];
            l.parteBase = partes[j];
            l.parteVenta = partes[j];
            l.parteIva = todasDadas ? dadas[k.lineas[j]]->second : brutos[k.lineas[j]] - partes[j];
        }
        k.porTipo[k.porIva] = {k.base, k.cuota, k.recargo};
    }
}

void calculaSobreBases(const DocumentoGuardado &d, Cifras &c)
{
    const double dto = Centimos(d.dto) != 0 ? d.dto : 0.0;
    // The cents added as cents, the fees apart: 10 % of 3,85 is 0,385, 0,39.
    qint64 importes = 0;
    double tasas = 0;
    std::vector<qint64> importesClase(c.clases.size());
    std::vector<double> tasasClase(c.clases.size());
    for (size_t i = 0; i < d.lineas.size(); ++i) {
        const LineaGuardada &l = d.lineas[i];
        Cifras::Linea &x = c.lineas[i];
        x.importe = importeDeLinea(l);
        const double sinTasa = double(x.importe) / 100 - l.cantidad * l.tasa;
        x.base = double(x.importe) / 100 - sinTasa * dto / 100;
        importes += x.importe;
        tasas += l.cantidad * l.tasa;
        importesClase[x.clase] += x.importe;
        tasasClase[x.clase] += l.cantidad * l.tasa;
        c.clases[x.clase].importe += x.importe;
    }
    const double descontable = double(importes) / 100 - tasas;
    std::vector<double> descontableClase(c.clases.size());
    for (size_t k = 0; k < c.clases.size(); ++k)
        descontableClase[k] = double(importesClase[k]) / 100 - tasasClase[k];
    // The general discount to the cent on the whole document, each class
    // its own share but the largest, which takes what is left.
    c.descuento = Centimos(descontable * dto / 100);
    if (!c.clases.empty()) {
        size_t m = 0;
        for (size_t k = 1; k < c.clases.size(); ++k)
            if (std::abs(descontableClase[k]) > std::abs(descontableClase[m]))
                m = k;
        qint64 queda = c.descuento;
        for (size_t k = 0; k < c.clases.size(); ++k)
            if (k != m) {
                c.clases[k].descuento = Centimos(descontableClase[k] * dto / 100);
                queda -= c.clases[k].descuento;
            }
        c.clases[m].descuento = queda;
    }
    for (Cifras::Clase &k : c.clases) {
        k.base = k.importe - k.descuento;
        std::vector<double> crudas;
        for (const size_t i : k.lineas)
            crudas.push_back(c.lineas[i].base);
        const std::vector<qint64> partes = reparte(k.base, crudas, crudas);
        const std::vector<qint64> ventas = repartePorRestos(k.base, crudas);
        for (size_t j = 0; j < k.lineas.size(); ++j)
            c.lineas[k.lineas[j]].parteVenta = ventas[j];
        // Each rate on its lines' shares of the base, each sum rounded once:
        // one rate gives its base × rate.
        std::map<double, qint64> baseIva, baseRecargo;
        for (size_t j = 0; j < k.lineas.size(); ++j) {
            const LineaGuardada &l = d.lineas[k.lineas[j]];
            c.lineas[k.lineas[j]].parteBase = partes[j];
            baseIva[Redondea(l.iva - l.porRecargo, 4)] += partes[j];
            baseRecargo[Redondea(l.porRecargo, 4)] += partes[j];
        }
        const auto cuota = [](const std::map<double, qint64> &bases) {
            double s = 0;
            for (const auto &[tipo, base] : bases)
                s += double(base) / 100 * tipo / 100;
            return Centimos(s);
        };
        k.cuota = cuota(baseIva);
        k.recargo = cuota(baseRecargo);
        k.variosTipos = baseIva.size() > 1 || baseRecargo.size() > 1;
        for (const auto &[tipo, base] : baseIva)
            k.porTipo[tipo] = {base, baseIva.size() == 1 ? k.cuota : Centimos(double(base) / 100 * tipo / 100),
                               baseIva.size() == 1 ? k.recargo : 0};
    }
    // The withholding by rate, whatever the lines' VAT: the base of the lines
    // withheld at one rate, at that rate, rounded once (4,65 and 24,18 at
    // 15 % withhold 4,32, not 0,70 + 3,63), shared out among the VAT classes
    // by what each holds of it, the largest taking what is left.
    std::map<double, std::pair<qint64, std::vector<double>>> retenidas;
    for (size_t i = 0; i < d.lineas.size(); ++i) {
        const double tasa = Redondea(d.lineas[i].irpf, 4);
        if (tasa == 0)
            continue;
        auto &[base, porClase] = retenidas[tasa];
        porClase.resize(c.clases.size());
        base += c.lineas[i].parteBase;
        porClase[c.lineas[i].clase] += double(c.lineas[i].parteBase) / 100 * tasa / 100;
    }
    for (const auto &[tasa, r] : retenidas) {
        const std::vector<qint64> partes = reparte(Centimos(double(r.first) / 100 * tasa / 100), r.second, r.second);
        for (size_t k = 0; k < c.clases.size(); ++k)
            c.clases[k].irpf += partes[k];
    }
}

// The VAT and surcharge accounts of each rate, and the input VAT's, as
// the company's tax-form boxes name them for the rate table's rows.
struct CuentasIva {
    std::map<double, QString> repercutido, recargo, soportado, recargoSoportado;
};

CuentasIva cuentasIva()
{
    CuentasIva c;
    std::map<int, std::pair<double, double>> tipos; // row -> VAT rate, surcharge rate
    Filas(data::BaseTiposIva, QStringLiteral("SELECT CodiIVA, TipoIVA, RecaIVA FROM IVATAB"), [&](dao::Recordset &r) {
        const int fila = Texto(r.value(0)).toInt();
        if (fila >= 1 && fila <= 10)
            tipos[fila] = {Redondea(Numero(r.value(1)), 2), Redondea(Numero(r.value(2)), 2)};
    });
    Filas(data::BaseEmpresas, QStringLiteral("SELECT * FROM CUENTASP WHERE NUMcuentap = ?"), [&](dao::Recordset &r) {
        const auto de = [&](int fila, int tipo) {
            const QString n = QStringLiteral("CASILLAIVA%1%2").arg(fila).arg(tipo);
            return r.hasField(n) && Numero(r.value(n)) != 0 ? Cuenta(r.value(n)) : QString();
        };
        // The first row of a rate names its accounts; a surcharge is on rows 4 to 6.
        for (const auto &[fila, t] : tipos) {
            c.repercutido.try_emplace(t.first, de(fila, 1));
            c.soportado.try_emplace(t.first, de(fila, 3));
            if (fila >= 4 && fila <= 6) {
                c.recargo.try_emplace(t.second, de(fila, 2));
                c.recargoSoportado.try_emplace(t.second, de(fila, 3));
            }
        }
    }, {sesion().EmpresaActiva.trimmed()});
    return c;
}

QString de(const std::map<double, QString> &m, double tipo)
{
    const auto i = m.find(Redondea(tipo, 2));
    return i == m.end() ? QString() : i->second;
}

} // namespace

QString DocumentoGuardado::Nombre() const
{
    static const std::map<QString, QString> nombres = {
        {"PRES", "el presupuesto"}, {"PEDI", "el pedido"}, {"ALBA", "el albarán"}, {"FACT", "la factura"},
        {"CPED", "el pedido de compra"}, {"CALB", "el albarán de compra"}, {"CFAC", "la factura de compra"}};
    const QString n = Ticket() ? QStringLiteral("el ticket") : nombres.at(tipo);
    return QStringLiteral("%1 %2/%3").arg(n, serie, QString::number(qint64(numero)));
}

QString DocumentoGuardado::Del() const
{
    const QString n = Nombre();
    return n.startsWith(QLatin1String("el ")) ? QStringLiteral("del ") + n.mid(3) : QStringLiteral("de ") + n;
}

Cifras Calcula(const DocumentoGuardado &d, const Partes &dadas)
{
    Cifras c;
    c.lineas.resize(d.lineas.size());
    c.ivaIncluido = conIvaIncluido(d);
    // Classes by VAT key in the order their first lines come, then by key.
    for (size_t i = 0; i < d.lineas.size(); ++i) {
        const LineaGuardada &l = d.lineas[i];
        const QString clave = claveDeClase(l);
        auto k = std::find_if(c.clases.begin(), c.clases.end(), [&](const Cifras::Clase &x) { return x.clave == clave; });
        if (k == c.clases.end()) {
            c.clases.push_back({});
            k = c.clases.end() - 1;
            k->clave = clave;
            k->tipo = double(std::llround(l.regIva));
        }
        k->porIva = l.iva - l.porRecargo;
        k->porRecargo = l.porRecargo;
        k->lineas.push_back(i);
        c.lineas[i].clase = size_t(k - c.clases.begin());
    }
    if (c.ivaIncluido)
        calculaConIvaIncluido(d, c, dadas);
    else
        calculaSobreBases(d, c);
    for (const Cifras::Clase &k : c.clases) {
        c.suma += k.importe;
        c.iva += k.cuota + k.recargo;
        c.irpf += k.irpf;
    }
    if (c.ivaIncluido)
        c.suma = std::accumulate(c.clases.begin(), c.clases.end(), qint64(0),
                                 [](qint64 s, const Cifras::Clase &k) { return s + k.base; });
    c.gastos = Centimos(double(c.suma - c.descuento) / 100 * d.porGastos / 100);
    c.total = c.suma - c.descuento + c.iva - c.irpf + c.gastos;
    return c;
}

namespace {

QByteArray huella(const DocumentoGuardado &d, bool conOrigen)
{
    QByteArray h;
    QDataStream s(&h, QIODevice::WriteOnly);
    s << d.fechaTexto << d.tercero << d.representante << d.forma << d.caja << d.suma << d.descuentos << d.iva
      << d.irpf << d.total << d.dto << d.porGastos << d.asiento;
    for (const ClaseGuardada &k : d.clases)
        s << k.tipo << k.base << k.porIva << k.cuota << k.porRecargo << k.recargo << k.irpf;
    for (const LineaGuardada &l : d.lineas)
        // A till's price and the quotas are kept unrounded: a currency
        // converted there and back leaves them off in their last digits,
        // and writes nothing.
        s << l.linea << l.articulo << l.almacen << l.cuenta << l.cantidad << Redondea(l.precio, 6) << l.descuento
          << l.descuento2 << l.iva << l.porRecargo << l.irpf << l.importe << Redondea(l.cuotaDesc, 6)
          << Redondea(l.cuotaIva, 6) << l.regIva
          << (conOrigen ? l.docuViene : 0.0);
    return h;
}

} // namespace

qint64 RecargoDeLoCobrado(qint64 cobrado, double iva, double recargo)
{
    const qint64 base = Centimos(double(cobrado) / 100 / (1 + iva / 100));
    return Centimos(double(base) / 100 * recargo / 100);
}

bool FacturaDeCajaConRecargo(const DocumentoGuardado &d, double regimen)
{
    return regimen == 1 && d.tipo == QLatin1String("FACT") && !d.caja.isEmpty() && d.suDocumento.isEmpty();
}

QByteArray Huella(const DocumentoGuardado &d) { return huella(d, true); }

QByteArray HuellaEscrita(const DocumentoGuardado &d) { return huella(d, false); }

const DocumentoGuardado *Libro::Busca(const QString &tipo, const QString &serie, double numero) const
{
    const auto i = indice.find({tipo, serie.toUpper(), numero});
    return i == indice.end() ? nullptr : &documentos[i->second];
}

namespace {

// The documents of a kind in its file of a year.
void leeTipo(Libro &libro, const char *tipo, const documents::TablasDocumento *t, const dao::DatabaseRef &base)
{
    {
        std::map<std::pair<QString, double>, size_t> cabeceras;
        const size_t primero = libro.documentos.size();
        Filas(base, QStringLiteral("SELECT * FROM %1").arg(t->Cabecera()), [&](dao::Recordset &r) {
            DocumentoGuardado d;
            d.tipo = QString::fromLatin1(tipo);
            d.serie = Texto(r.value(t->C("Canal"))).toUpper();
            d.numero = Numero(r.value(t->C("Numero")));
            d.fechaTexto = Texto(r.value(t->C("Fecha")));
            d.fecha = Fecha(r.value(t->C("Fecha")));
            d.tercero = Texto(r.value(t->C("Numcli")));
            d.representante = textoDe(r, t->C("Numrepre"));
            d.forma = textoDe(r, t->C("NumFPAGO"));
            d.caja = textoDe(r, t->C("CodigoCaja"));
            d.suDocumento = textoDe(r, t->C("Numerosudocu"));
            d.apertura = campo(r, t->C("NumeroAperturaCierre"));
            d.arqueo = campo(r, t->C("NumeroArqueo"));
            if (d.tipo == QLatin1String("ALBA"))
                d.estadoTicket = campo(r, data::CampoEstadoTicket);
            for (int k = 0; k < 3; ++k) {
                const QString n = QString::number(k + 1);
                ClaseGuardada &x = d.clases[size_t(k)];
                x.tipo = campo(r, t->C("TIPO") + n);
                x.base = campo(r, t->C("Bases") + n);
                x.porIva = campo(r, t->C("PorCuotas") + n);
                x.cuota = campo(r, t->C("Cuotas") + n);
                x.porRecargo = campo(r, t->C("PorRequiv") + n);
                x.recargo = campo(r, t->C("Recequiv") + n);
                x.irpf = campo(r, t->C("Retirpf") + n);
            }
            d.suma = campo(r, t->C("Suma"));
            d.descuentos = campo(r, t->C("Descuentos"));
            d.iva = campo(r, t->C("IVA"));
            d.irpf = campo(r, t->C("Retirpf"));
            d.total = campo(r, t->C("Total"));
            d.dto = campo(r, t->C("Descuetocomer"));
            d.porGastos = campo(r, t->C("GastosFinancieros"));
            d.gastos = campo(r, t->C("GastosFinancierosImp"));
            d.asiento = textoDe(r, t->C("NumeroAsiento"));
            d.numeroAlbaran = textoDe(r, t->C("NumeroAlbara"));
            d.numeroFactura = textoDe(r, t->C("NumeroFactur"));
            cabeceras[{d.serie, d.numero}] = libro.documentos.size();
            libro.documentos.push_back(std::move(d));
        });
        Filas(base, QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3, %4")
                            .arg(t->Lineas(), t->L("Canal"), t->L("Numero"), t->L("Linea")),
              [&](dao::Recordset &r) {
                  const auto c = cabeceras.find({Texto(r.value(t->L("Canal"))).toUpper(), Numero(r.value(t->L("Numero")))});
                  if (c == cabeceras.end())
                      return; // a line without its header belongs to no document
                  LineaGuardada l;
                  l.linea = Numero(r.value(t->L("Linea")));
                  l.articulo = Texto(r.value(t->L("CodArticulo")));
                  l.almacen = Texto(r.value(t->L("Almacen")));
                  l.cuenta = Cuenta(r.value(t->L("cuentaventas1")));
                  l.cantidad = campo(r, t->L("Cantidad"));
                  l.precio = campo(r, t->L("Precio"));
                  l.descuento = campo(r, t->L("Descuento"));
                  if (!t->Es(documents::kCompras))
                      l.descuento2 = campo(r, t->L("LibreNumero1"));
                  l.iva = campo(r, t->L("Iva"));
                  l.porRecargo = campo(r, t->L("PorcenRecar"));
                  l.irpf = campo(r, t->L("Irpf"));
                  l.importe = campo(r, t->L("Importe"));
                  l.cuotaDesc = campo(r, t->L("CuotaDesc"));
                  l.cuotaIva = campo(r, t->L("CuotaIVA"));
                  l.cuotaIrpf = campo(r, t->L("CuotaIRPF"));
                  l.cuotaRecargo = campo(r, t->L("CuotaRecar"));
                  l.regIva = campo(r, t->L("RegIva"));
                  l.tasa = campo(r, t->L("TasaPuntoVerde"));
                  l.docuViene = campo(r, t->L("DocuViene"));
                  l.docuVa = campo(r, t->L("DocuVa"));
                  l.periodica = r.hasField(t->L("Inicio")) && !Texto(r.value(t->L("Inicio"))).isEmpty();
                  if (r.hasField(t->L("ImporteTpv")) && !r.value(t->L("ImporteTpv")).isNull())
                      l.bruto = Numero(r.value(t->L("ImporteTpv")));
                  l.precioTpv = campo(r, t->L("PrecioTpv"));
                  libro.documentos[c->second].lineas.push_back(std::move(l));
              });
        // Where the lines came from, as the engine's trace keeps it.
        if (!t->Es(documents::kPres | documents::kCPed))
            Filas(base,
                  QStringLiteral("SELECT RastroNumero, RastroCanal, RastroLineas, RastroMovido, RastroSinStock FROM "
                                 "RastroDocumento"),
                  [&](dao::Recordset &r) {
                      const auto c = cabeceras.find({Texto(r.value(1)).toUpper(), Numero(r.value(0))});
                      if (c == cabeceras.end())
                          return;
                      if (!Texto(r.value(3)).isEmpty())
                          libro.documentos[c->second].periodica = true;
                      libro.documentos[c->second].rastroMovido = !Texto(r.value(3)).isEmpty();
                      libro.documentos[c->second].rastroSinStock = Numero(r.value(4)) != 0;
                      auto &o = libro.documentos[c->second].origenes.emplace();
                      for (const QJsonValue &e : QJsonDocument::fromJson(r.value(2).toString().toUtf8()).array()) {
                          const QJsonArray a = e.toArray();
                          o[a[0].toDouble()] = {a[4].toString(), a[5].toString().toDouble(), a[6].toDouble(),
                                                a.size() > 7 && !a[7].toString().isEmpty()
                                                    ? a[7].toString().toUpper()
                                                    : libro.documentos[c->second].serie};
                      }
                  });
        for (size_t i = primero; i < libro.documentos.size(); ++i) {
            DocumentoGuardado &d = libro.documentos[i];
            d.periodica = d.periodica || std::any_of(d.lineas.begin(), d.lineas.end(),
                                                     [](const LineaGuardada &l) { return l.periodica; });
            libro.indice[{d.tipo, d.serie, d.numero}] = i;
        }
    }
}

// The year's book, each kind read from `base` of its tables.
Libro leeLibro(const QString &ejercicio,
               const std::function<void(const documents::TablasDocumento *, const std::function<void(const dao::DatabaseRef &)> &)> &base)
{
    Libro libro;
    libro.ejercicio = ejercicio;
    for (const char *tipo : kTipos) {
        const documents::TablasDocumento *t = documents::TablasDe(QString::fromLatin1(tipo));
        if (t)
            base(t, [&](const dao::DatabaseRef &b) { leeTipo(libro, tipo, t, b); });
    }
    // The sales invoices the import stored.
    DeFichero(exchange::BaseTraspasos, QStringLiteral("Traspasos.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT TRASCanal, TRASNumero FROM FacturasTraspasadas WHERE TRASEjercicio = ?"),
              [&](dao::Recordset &r) {
                  const auto i = libro.indice.find({QStringLiteral("FACT"), Texto(r.value(0)).toUpper(), Numero(r.value(1))});
                  if (i != libro.indice.end())
                      libro.documentos[i->second].importada = true;
              },
              {ejercicio});
    });
    // Where the check's own record says each line came from.
    for (DocumentoGuardado &d : libro.documentos) {
        const auto r = RegistroDeOrigenes().find({ejercicio, d.tipo, d.serie, d.numero});
        d.registrado = r != RegistroDeOrigenes().end();
        if (d.registrado)
            for (size_t i = 0; i < d.lineas.size() && i < r->second.size(); ++i)
                d.lineas[i].viene = r->second[i];
    }
    libro.cifras.reserve(libro.documentos.size());
    for (const DocumentoGuardado &d : libro.documentos) {
        libro.cifras.push_back(Calcula(d));
    }
    // A till invoice's lines are its tickets' lines as the tickets split
    // them: a class of such lines is their bases, and its VAT what they
    // collected less that.
    for (size_t n = 0; n < libro.documentos.size(); ++n) {
        const DocumentoGuardado &d = libro.documentos[n];
        if (d.tipo != QLatin1String("FACT") || d.caja.isEmpty() || !libro.cifras[n].ivaIncluido)
            continue;
        Partes partes(d.lineas.size());
        std::map<std::pair<double, double>, bool> usadas; // (ticket, line)
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            const LineaGuardada &l = d.lineas[i];
            // The row of the ticket the record says it is; a line the record
            // does not follow, its trace's ticket's line of the same article.
            const double ticket = d.registrado ? (l.viene && l.viene->tipo == QLatin1String("ALBA") ? l.viene->numero : 0)
                                               : l.docuViene;
            const DocumentoGuardado *t = libro.Busca(QStringLiteral("ALBA"), d.serie, ticket);
            if (!t || !t->Ticket())
                continue;
            if (d.registrado) {
                const size_t j = size_t(l.viene->fila) - 1;
                if (j < t->lineas.size()) {
                    const Cifras::Linea &parte = libro.CifrasDe(*t).lineas[j];
                    partes[i] = std::pair{parte.parteBase, parte.parteIva};
                }
                continue;
            }
            for (size_t j = 0; j < t->lineas.size() && !partes[i]; ++j) {
                const LineaGuardada &x = t->lineas[j];
                if (usadas[{t->numero, x.linea}] || x.articulo != l.articulo || std::abs(x.cantidad - l.cantidad) > 1e-9 ||
                    std::abs(x.precioTpv - l.precioTpv) > 1e-9)
                    continue;
                usadas[{t->numero, x.linea}] = true;
                const Cifras::Linea &parte = libro.CifrasDe(*t).lineas[j];
                partes[i] = std::pair{parte.parteBase, parte.parteIva};
            }
        }
        libro.cifras[n] = Calcula(d, partes);
    }
    return libro;
}

Libro leeLibroDe(const QString &ejercicio);

} // namespace

Libro LeeLibro()
{
    return DelMomento<Libro>(QStringLiteral("libro|") + EjercicioAbierto(), [] {
        return leeLibro(EjercicioAbierto(), [](const documents::TablasDocumento *t, const auto &lee) {
            if (Abierta(*t->base))
                lee(*t->base);
        });
    });
}

Libro LeeLibroDe(const QString &ejercicio)
{
    const QString abierto = EjercicioAbierto();
    if (ejercicio == abierto)
        return LeeLibro();
    return DelMomento<Libro>(QStringLiteral("libro|%1|%2").arg(abierto, ejercicio), [&] { return leeLibroDe(ejercicio); });
}

namespace {

Libro leeLibroDe(const QString &ejercicio)
{
    const QString abierto = EjercicioAbierto();
    // Each kind's file of that year is named as the open year's.
    return leeLibro(ejercicio, [&](const documents::TablasDocumento *t, const auto &lee) {
        if (!Abierta(*t->base))
            return;
        QString fichero = QFileInfo((*t->base)->name()).fileName();
        const qsizetype i = fichero.lastIndexOf(abierto);
        if (i < 0)
            return;
        DeFichero({}, fichero.replace(i, abierto.size(), ejercicio), lee);
    });
}

} // namespace

void DocumentosCuadran(const Libro &libro, std::vector<Fallo> &f)
{
    const auto falla = [&f](const QString &regla, const QString &texto) { f.push_back({regla, texto}); };
    for (const DocumentoGuardado &d : libro.documentos) {
        const Cifras &c = libro.CifrasDe(d);
        const QString quien = d.Nombre(), delQuien = d.Del();
        // The lines: each amount and quota is what its units, price and rates give.
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            const LineaGuardada &l = d.lineas[i];
            const Cifras::Linea &x = c.lineas[i];
            QStringList mal;
            const auto mira = [&](const char *que, double guardado, qint64 debido) {
                if (Centimos(guardado) != debido)
                    mal << QStringLiteral("%1 %2 (debe ser %3)").arg(QString::fromUtf8(que), Euros(Centimos(guardado)),
                                                                      Euros(debido));
            };
            if (c.ivaIncluido) {
                // The VAT its ticket collected, and the surcharge on its share of the base.
                const double recargo = double(x.parteBase) / 100 * l.porRecargo / 100;
                mira("cobrado", l.bruto.value_or(0), brutoDeLinea(l));
                mira("importe", l.importe, x.parteBase);
                mira("IVA", l.cuotaIva, Centimos(double(x.parteIva) / 100 + recargo));
                mira("recargo", l.cuotaRecargo, Centimos(recargo));
            } else {
                const double sinTasa = double(x.importe) / 100 - l.cantidad * l.tasa;
                const double dto = Centimos(d.dto) != 0 ? d.dto : 0.0;
                mira("importe", l.importe, x.importe);
                mira("descuento general", l.cuotaDesc, Centimos(sinTasa * dto / 100));
                mira("IVA con recargo", l.cuotaIva, Centimos(x.base * l.iva / 100));
                mira("recargo", l.cuotaRecargo, Centimos(x.base * l.porRecargo / 100));
                mira("retención", l.cuotaIrpf, Centimos(x.base * l.irpf / 100));
            }
            if (!mal.isEmpty())
                falla(QStringLiteral("documento-lineas"),
                      QStringLiteral("La línea %1 (%2 × %3, dto %4 %, IVA %5 %) %6: %7")
                          .arg(QString::number(l.linea), QString::number(l.cantidad), QString::number(l.precio),
                               QString::number(l.descuento), QString::number(l.iva), delQuien,
                               mal.join(QStringLiteral(", "))));
        }
        // The classes: each worked-out class is in the header, by its key
        // and rate; a stored class no line stands for holds nothing.
        std::vector<bool> usada(3, false);
        for (const Cifras::Clase &k : c.clases) {
            int hallada = -1;
            for (int s = 0; s < 3 && hallada < 0; ++s) {
                const ClaseGuardada &g = d.clases[size_t(s)];
                if (!usada[size_t(s)] && std::llround(g.tipo) == std::llround(k.tipo) &&
                    (k.variosTipos || Redondea(g.porIva, 2) == Redondea(k.porIva, 2)))
                    hallada = s;
            }
            const QString cual = QStringLiteral("La clase de IVA %1 (%2 %) %3")
                                     .arg(QString::number(qint64(k.tipo)), QString::number(k.porIva), delQuien);
            if (hallada < 0) {
                if (k.base != 0 || k.cuota != 0 || k.recargo != 0 || k.irpf != 0)
                    falla(QStringLiteral("documento-clases"),
                          cual + QStringLiteral(": sus líneas dan base %1, IVA %2, recargo %3, retención %4 y la "
                                                "cabecera no la tiene")
                                     .arg(Euros(k.base), Euros(k.cuota), Euros(k.recargo), Euros(k.irpf)));
                continue;
            }
            usada[size_t(hallada)] = true;
            const ClaseGuardada &g = d.clases[size_t(hallada)];
            if (Centimos(g.base) != k.base || Centimos(g.cuota) != k.cuota || Centimos(g.recargo) != k.recargo ||
                Centimos(g.irpf) != k.irpf || (!k.variosTipos && Redondea(g.porRecargo, 2) != Redondea(k.porRecargo, 2)))
                falla(QStringLiteral("documento-clases"),
                      cual + QStringLiteral(": guarda base %1, IVA %2, recargo %3 (%4 %), retención %5; sus líneas "
                                            "dan %6, %7, %8 (%9 %), %10")
                                 .arg(Euros(Centimos(g.base)), Euros(Centimos(g.cuota)), Euros(Centimos(g.recargo)),
                                      QString::number(g.porRecargo), Euros(Centimos(g.irpf)), Euros(k.base),
                                      Euros(k.cuota), Euros(k.recargo), QString::number(k.porRecargo))
                                 .arg(Euros(k.irpf)));
        }
        for (int s = 0; s < 3; ++s) {
            const ClaseGuardada &g = d.clases[size_t(s)];
            if (!usada[size_t(s)] && (Centimos(g.base) != 0 || Centimos(g.cuota) != 0 || Centimos(g.recargo) != 0 ||
                                      Centimos(g.irpf) != 0))
                falla(QStringLiteral("documento-clases"),
                      QStringLiteral("La clase %1 %2 (tipo %3, %4 %) guarda base %5 e IVA %6 y ninguna línea es de ella")
                          .arg(QString::number(s + 1), delQuien, QString::number(g.tipo), QString::number(g.porIva),
                               Euros(Centimos(g.base)), Euros(Centimos(g.cuota))));
        }
        // A return's units are typed as returned: its window refuses a negative one.
        if (d.Devolucion() && !d.Compra())
            for (const LineaGuardada &l : d.lineas)
                if (l.cantidad < 0)
                    falla(QStringLiteral("devolucion-unidades"),
                          QStringLiteral("La línea %1 (%2) %3 devuelve %4 unidades")
                              .arg(QString::number(l.linea), l.articulo, delQuien, QString::number(l.cantidad)));
        // The header's figures.
        QStringList mal;
        const auto mira = [&](const char *que, double guardado, qint64 debido) {
            if (Centimos(guardado) != debido)
                mal << QStringLiteral("%1 %2 (debe ser %3)").arg(QString::fromUtf8(que), Euros(Centimos(guardado)), Euros(debido));
        };
        mira("suma", d.suma, c.suma);
        mira("descuento", d.descuentos, c.descuento);
        mira("IVA", d.iva, c.iva);
        mira("retención", d.irpf, c.irpf);
        mira("gastos financieros", d.gastos, c.gastos);
        mira("total", d.total, c.total);
        if (!mal.isEmpty())
            falla(QStringLiteral("documento-totales"),
                  QStringLiteral("La cabecera %1: %2").arg(delQuien, mal.join(QStringLiteral(", "))));
    }
}

namespace {

// A payment method's instalments: how many, the days between them, to the
// first, and the payment days of the month.
struct Plazos {
    int numero = 0, entre = 0, primero = 0, dia1 = 0, dia2 = 0;
};

// As the check set each method up: its own ones as its table says (no
// payment days), any other as its card holds it (the creation's, and the
// giro the check typed in the method's window).
std::map<QString, Plazos> plazosDeFormas()
{
    std::map<QString, Plazos> p;
    Filas(data::BaseFormasPago,
          QStringLiteral("SELECT FORMCODIGO, FORMNUMPLAZOS, FORMDIASENTPAGOS, FORMDIASDESDEFACT, FORMDIAPRIMERPAGO, "
                         "FORMDIASEGUNDOPAGO FROM FORMASPAGO"),
          [&](dao::Recordset &r) {
              p[Texto(r.value(0))] = {int(Numero(r.value(1))), int(Numero(r.value(2))), int(Numero(r.value(3))),
                                      int(Numero(r.value(4))), int(Numero(r.value(5)))};
          });
    for (const FormaDePago &f : Maestros::FormasDePago())
        p[QString::fromLatin1(f.codigo)] = {int(f.plazos), int(f.entre), int(f.primero), 0, 0};
    return p;
}

// A day of the month, or the month's last when it is shorter.
QDate diaDelMes(const QDate &en, int dia)
{
    return QDate(en.year(), en.month(), std::min(dia, QDate(en.year(), en.month(), 1).daysInMonth()));
}

// Each receipt an invoice of that total and day leaves, in order: with no
// instalments one, due on the invoice's day; else one an instalment, the
// first the days to the first payment after the invoice (the days between
// payments when those are none), each next the days between payments
// later, moved to the payment days; each the total over the instalments to
// the cent, the last what is left.
std::vector<std::pair<QDate, qint64>> calendario(qint64 total, const QDate &fecha, const Plazos &p)
{
    if (p.numero <= 0)
        return {{fecha, total}};
    std::vector<std::pair<QDate, qint64>> v;
    const qint64 parte = Centimos(double(total) / 100 / p.numero);
    for (int i = 1; i <= p.numero; ++i) {
        QDate vence = fecha.addDays(qint64(p.primero != 0 ? p.primero : p.entre) + qint64(i - 1) * p.entre);
        if (p.dia1 != 0 && p.dia2 == 0) {
            const QDate base = vence;
            vence = diaDelMes(base, p.dia1);
            if (i == 1 && vence < fecha)
                vence = diaDelMes(QDate(vence.year(), vence.month(), 1).addMonths(1), p.dia1);
        } else if (p.dia1 != 0) {
            const QDate base = vence;
            if (p.dia1 < base.day() && base.day() <= p.dia2) {
                vence = diaDelMes(base, p.dia2);
            } else {
                vence = diaDelMes(base, p.dia1);
                if (vence < base)
                    vence = diaDelMes(vence.addDays(30), p.dia1);
            }
        }
        v.emplace_back(vence, i < p.numero ? parte : total - parte * (p.numero - 1));
    }
    return v;
}

} // namespace

namespace {

// A receipt collected (in part), remitted or returned unpaid since it was issued.
bool reciboTocado(const QVariant &pagado, const QVariant &remesas, const QVariant &impagado, const QVariant &codigo)
{
    return Centimos(Numero(pagado)) != 0 || !Texto(remesas).isEmpty() || Texto(impagado) == QLatin1String("1") ||
           Texto(codigo) == data::CarteraImpagados;
}

// Each receipt of the portfolio a step touched, of every year: the
// portfolio remits and collects another year's receipts too, and a step may
// save that year's invoice without leaving it open. Its row as year, side,
// series, invoice, paid, remittance, unpaid, portfolio, number, due, amount.
void cadaReciboTocado(const std::function<void(dao::Recordset &)> &haz)
{
    if (!Abierta(data::BaseRecibosCartera))
        return;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAEJERCICIO, ACUCARTERALADO, UPPER(ACUCARTERACANAL), ACUCARTERAFACTURA, "
                         "ACUCARTERAIMPPAGADO, ACUCARTERARNUMREMESAS, ACUCARTERARECIBOIMPAGADO, ACUCARTERACODIGO, "
                         "ACUCARTERANUMRECIBO, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA"),
          [&](dao::Recordset &r) {
              if (reciboTocado(r.value(4), r.value(5), r.value(6), r.value(7)))
                  haz(r);
          });
}

// The invoices (sales and purchase) the step says it saved, keyed as their
// receipts are: year, side, series, number.
std::vector<std::tuple<QString, QString, QString, double>> facturasGrabadasEnElPaso()
{
    std::vector<std::tuple<QString, QString, QString, double>> out;
    for (const Lectura &l : LoDelPaso().lecturas) {
        const QStringList k = l.clave.split(u'|');
        if (l.ventana != QLatin1String("Documento grabado") || k.size() != 3 || l.textos.isEmpty() ||
            (k[0] != QLatin1String("FACT") && k[0] != QLatin1String("CFAC")))
            continue;
        out.emplace_back(l.textos[0], data::LadoRecibos(k[0] == QLatin1String("CFAC")), k[1].toUpper(), k[2].toDouble());
    }
    return out;
}

} // namespace

std::map<ClaveDeReciboBorrado, ReciboBorrado> &RecibosBorrados()
{
    static std::map<ClaveDeReciboBorrado, ReciboBorrado> b;
    return b;
}

namespace {

const DocumentoGuardado *facturaDelRecibo(std::map<QString, Libro> &libros, const ClaveDeReciboBorrado &k)
{
    const auto &[ejercicio, lado, serie, factura, numero] = k;
    auto l = libros.find(ejercicio);
    if (l == libros.end())
        l = libros.emplace(ejercicio, ejercicio == EjercicioAbierto() ? LeeLibro() : LeeLibroDe(ejercicio)).first;
    return l->second.Busca(lado == QLatin1String("C") ? QStringLiteral("CFAC") : QStringLiteral("FACT"), serie, factura);
}

} // namespace

void AnotaReciboBorrado(const ClaveDeReciboBorrado &clave, ReciboBorrado recibo)
{
    std::map<QString, Libro> libros;
    if (const DocumentoGuardado *d = facturaDelRecibo(libros, clave)) {
        recibo.tercero = d->tercero;
        recibo.fechaFactura = d->fecha;
        recibo.totalFactura = libros.at(std::get<0>(clave)).CifrasDe(*d).total;
        recibo.conFactura = true;
    }
    RecibosBorrados()[clave] = recibo;
}

const std::map<ClaveDeReciboBorrado, ReciboBorrado> &RecibosBorradosQueSiguen()
{
    std::map<ClaveDeReciboBorrado, ReciboBorrado> &b = RecibosBorrados();
    if (b.empty() || !Abierta(data::BaseRecibosCartera))
        return b;
    std::set<std::tuple<QString, QString, QString, double>> grabadas;
    for (const auto &x : facturasGrabadasEnElPaso())
        grabadas.insert(x);
    std::map<QString, Libro> libros;
    for (auto i = b.begin(); i != b.end();) {
        const auto &[ejercicio, lado, serie, factura, numero] = i->first;
        const DocumentoGuardado *d = facturaDelRecibo(libros, i->first);
        if (grabadas.count({ejercicio, lado, serie, factura}))
            i->second.reemitido = true;
        const bool igual = d && d->fecha == i->second.fechaFactura &&
                           libros.at(ejercicio).CifrasDe(*d).total == i->second.totalFactura;
        bool vuelve = bool(d) != i->second.conFactura ||
                      (d && (d->tercero != i->second.tercero || (!i->second.reemitido && !igual)));
        Filas(data::BaseRecibosCartera,
              QStringLiteral("SELECT 1 FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND ACUCARTERALADO = ? AND "
                             "UPPER(ACUCARTERACANAL) = ? AND ACUCARTERAFACTURA = ? AND TRIM(ACUCARTERANUMRECIBO) = ?"),
              [&](dao::Recordset &) { vuelve = true; }, {ejercicio, lado, serie, factura, numero});
        i = vuelve ? b.erase(i) : std::next(i);
    }
    return b;
}

RecibosTocados RecibosTocadosTras(const RecibosTocados *antes)
{
    RecibosTocados t = antes ? *antes : RecibosTocados{};
    cadaReciboTocado([&](dao::Recordset &r) {
        t.insert({Texto(r.value(0)), Texto(r.value(1)), Texto(r.value(2)), Numero(r.value(3))});
    });
    return t;
}

RecibosTocados RegrabadasTras(const RecibosTocados &tocadas, const RecibosTocados *antes, const RecibosTocados *regrabadas)
{
    if (!antes || !regrabadas)
        return tocadas;
    RecibosTocados r = *regrabadas;
    for (const auto &x : facturasGrabadasEnElPaso()) {
        if (antes->count(x) || tocadas.count(x))
            r.insert(x);
    }
    return r;
}

RecibosPorNumero RecibosTocadosAhora()
{
    RecibosPorNumero t;
    cadaReciboTocado([&](dao::Recordset &r) {
        if (Texto(r.value(7)) != data::CarteraImpagados)
            t[{Texto(r.value(0)), Texto(r.value(1)), Texto(r.value(2)), Numero(r.value(3))}]
             [Texto(r.value(8)).toDouble()] = {Fecha(r.value(9)), Centimos(Numero(r.value(10)))};
    });
    return t;
}

RecibosPorNumero ConservadosTras(const RecibosTocados &regrabadas, const Estado *antes)
{
    if (!antes)
        return {};
    RecibosPorNumero r = antes->conservados;
    for (const auto &x : facturasGrabadasEnElPaso()) {
        if (!regrabadas.count(x))
            continue;
        const auto t = antes->tocadosAhora.find(x);
        r[x] = t == antes->tocadosAhora.end() ? std::map<double, std::pair<QDate, qint64>>{} : t->second;
    }
    return r;
}

void RecibosDeFacturas(const Libro &libro, const Estado &previo, std::vector<Fallo> &f)
{
    const RecibosTocados &antes = previo.recibosTocados;
    const RecibosTocados &regrabadas = previo.regrabadas;
    // The payment methods that leave receipts in the portfolio.
    std::set<QString> enCartera;
    Filas(data::BaseFormasPago, QStringLiteral("SELECT FORMCODIGO, FORMINCLREMESAS FROM FORMASPAGO"),
          [&](dao::Recordset &r) {
              if (Texto(r.value(1)) == QLatin1String("1"))
                  enCartera.insert(Texto(r.value(0)));
          });
    const std::map<QString, Plazos> formas = plazosDeFormas();
    // Each invoice's receipts (a returned one counts once, in its copy), and
    // what the portfolio recorded as collected when it removed some.
    using Clave = std::tuple<QString, QString, double>; // side, series, invoice
    std::map<Clave, std::pair<qint64, int>> emitidos;
    std::map<Clave, qint64> quitados;
    // Each invoice's receipts by number, due date and amount; whether one
    // of them was collected, remitted or returned since it was issued.
    std::map<Clave, std::map<double, std::pair<QDate, qint64>>> porNumero;
    std::set<Clave> tocadas;
    // A touched invoice's own receipts, in the order of their numbers (a
    // returned one's copy, numbered anew, is not one); and the invoices one
    // of whose receipts was returned unpaid.
    std::map<Clave, std::vector<std::pair<double, std::pair<QDate, qint64>>>> originales;
    std::set<Clave> devueltas;
    const QString ejercicio = EjercicioAbierto();
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERALADO, UPPER(ACUCARTERACANAL), ACUCARTERAFACTURA, ACUCARTERAIMPORTE, "
                         "ACUCARTERARECIBOIMPAGADO, ACUCARTERANUMRECIBO, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPPAGADO, "
                         "ACUCARTERARNUMREMESAS, ACUCARTERACODIGO FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ?"),
          [&](dao::Recordset &r) {
              const Clave k{Texto(r.value(0)), Texto(r.value(1)), Numero(r.value(2))};
              auto &e = emitidos[k];
              ++e.second;
              if (Texto(r.value(4)) != QLatin1String("1"))
                  e.first += Centimos(Numero(r.value(3)));
              porNumero[k][Texto(r.value(5)).toDouble()] = {Fecha(r.value(6)), Centimos(Numero(r.value(3)))};
              if (reciboTocado(r.value(7), r.value(8), r.value(4), r.value(9)))
                  tocadas.insert(k);
              if (Texto(r.value(9)) == data::CarteraImpagados || Texto(r.value(4)) == QLatin1String("1"))
                  devueltas.insert(k);
              if (Texto(r.value(9)) != data::CarteraImpagados)
                  originales[k].push_back({Texto(r.value(5)).toDouble(), {Fecha(r.value(6)), Centimos(Numero(r.value(3)))}});
          },
          {ejercicio});
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT LIQUILADO, UPPER(LIQUICANAL), LIQUIFACTURA, TOTAL(LIQUIIMPORTE) FROM RECIBOSLIQUIDADOS "
                         "WHERE LIQUIEJERCICIO = ? AND LIQUIQUITADO = '1' GROUP BY 1, 2, 3"),
          [&](dao::Recordset &r) {
              quitados[{Texto(r.value(0)), Texto(r.value(1)), Numero(r.value(2))}] += Centimos(Numero(r.value(3)));
          },
          {ejercicio});
    // What the receipts deleted in the portfolio owed: their invoice still
    // bills it; saved since, what was paid of them stands outside any receipt.
    std::map<Clave, qint64> borrados;
    for (const auto &[k, b] : RecibosBorradosQueSiguen())
        if (std::get<0>(k) == ejercicio)
            borrados[{std::get<1>(k), std::get<2>(k), std::get<3>(k)}] += LoQueDebia(b);
    // Those the step saved count with those saved before it, and with what
    // each save kept.
    const RecibosTocados yaRegrabadas = RegrabadasTras(RecibosTocadosTras(&antes), &antes, &regrabadas);
    const RecibosPorNumero conservados = ConservadosTras(yaRegrabadas, &previo);
    const std::map<ClaveDeCopia, qint64> &cargos = GastosQueSiguen();
    std::set<Clave> conVencimientoTecleado;
    for (const ClaveDeCopia &k : VencimientosTecleados())
        if (std::get<0>(k) == ejercicio)
            conVencimientoTecleado.insert({std::get<1>(k), std::get<2>(k), std::get<3>(k)});
    for (const DocumentoGuardado &d : libro.documentos) {
        if (!d.Factura())
            continue;
        const Clave clave{data::LadoRecibos(d.Compra()), d.serie, d.numero};
        // The method typed in its header, where the check typed one.
        const auto tecleada = FormasTecleadas().find({ejercicio, d.tipo, d.serie, d.numero});
        const QString forma = tecleada == FormasTecleadas().end() ? d.forma : tecleada->second;
        if (forma != d.forma)
            f.push_back({QStringLiteral("forma-de-pago"),
                         QStringLiteral("%1 de %2 guarda la forma de pago %3 y se le tecleó la %4")
                             .arg(Mayuscula(d.Nombre()), d.tercero, d.forma, forma)});
        const auto e = emitidos.find(clave);
        const qint64 emitido = e == emitidos.end() ? 0 : e->second.first;
        const int recibos = e == emitidos.end() ? 0 : e->second.second;
        if (!enCartera.count(forma)) {
            if (recibos > 0)
                f.push_back({QStringLiteral("factura-recibos"),
                             QStringLiteral("%1, sin cartera en su forma de pago %2, tiene %3 recibos")
                                 .arg(Mayuscula(d.Nombre()), forma, QString::number(recibos))});
            continue;
        }
        const auto q = quitados.find(clave);
        const qint64 quitado = q == quitados.end() ? 0 : q->second;
        const auto b = borrados.find(clave);
        const qint64 borrado = b == borrados.end() ? 0 : b->second;
        // A return's receivable is a credit: its receipts are negative. The
        // bank's charges typed into a returned receipt's copy are owed besides.
        const qint64 total = libro.CifrasDe(d).total;
        const qint64 gastos = GastosDeLaFactura(cargos, ejercicio, std::get<0>(clave), d.serie, d.numero);
        const qint64 debido = (d.Devolucion() ? -total : total) + gastos;
        if (emitido + quitado + borrado != debido)
            f.push_back({QStringLiteral("factura-recibos"),
                         QStringLiteral("%1 de %2: recibos %3, cobros de recibos quitados %4 y recibos eliminados %5, "
                                        "sus líneas dan %6%7")
                             .arg(Mayuscula(d.Nombre()), d.tercero, Euros(emitido), Euros(quitado), Euros(borrado),
                                  Euros(debido - gastos),
                                  gastos ? QStringLiteral(" y los gastos del banco tecleados %1").arg(Euros(gastos))
                                         : QString())});
        // As issued, not saved again since one was touched: each receipt the
        // instalment its payment method gives it, in the order of their
        // numbers. Saved again, the receipts touched then as they were, and
        // what they leave over the last instalments they leave free.
        const std::tuple<QString, QString, QString, double> suya{ejercicio, std::get<0>(clave), std::get<1>(clave),
                                                                 std::get<2>(clave)};
        const bool tocada = tocadas.count(clave) || antes.count(suya);
        const bool regrabada = tocada && yaRegrabadas.count(suya);
        const auto guardados = conservados.find(suya);
        // Saved again before the check knew its story, it is let go.
        // One deleted leaves the others as they were, short of an instalment.
        // One given a due date by hand keeps it wherever it is moved.
        if (quitado != 0 || b != borrados.end() || (tocada && devueltas.count(clave)) ||
            (regrabada && guardados == conservados.end()) || conVencimientoTecleado.count(clave))
            continue;
        const auto p = formas.find(forma);
        const Plazos plazos = p == formas.end() ? Plazos{} : p->second;
        // An invoice of nothing leaves none.
        std::vector<std::pair<QDate, qint64>> debidos =
            debido == 0 ? std::vector<std::pair<QDate, qint64>>{} : calendario(debido, d.fecha, plazos);
        std::vector<std::pair<QDate, qint64>> hay;
        std::vector<double> numeros;
        if (tocada) {
            if (auto r = originales.find(clave); r != originales.end()) {
                std::sort(r->second.begin(), r->second.end());
                for (const auto &[numero, x] : r->second) {
                    hay.push_back(x);
                    numeros.push_back(numero);
                }
            }
        } else if (const auto r = porNumero.find(clave); r != porNumero.end()) {
            for (const auto &[numero, x] : r->second)
                hay.push_back(x);
        }
        QString regrabadaCon;
        if (regrabada) {
            const std::map<double, std::pair<QDate, qint64>> &quedan = guardados->second;
            qint64 resto = debido;
            QStringList nombres;
            for (const auto &[numero, x] : quedan) {
                resto -= x.second;
                nombres << QString::number(qint64(numero));
            }
            // The instalments' days; what is left split evenly over the last
            // ones, as many as the kept receipts leave, one at least.
            const std::vector<std::pair<QDate, qint64>> dias = calendario(debido, d.fecha, plazos);
            const int enCartera = std::max(plazos.numero, 1);
            const int restantes = std::max(enCartera - int(quedan.size()), 1);
            std::vector<std::pair<QDate, qint64>> emitidos;
            if (resto != 0) {
                const std::vector<std::pair<QDate, qint64>> partes = calendario(resto, d.fecha, Plazos{restantes});
                for (int i = 0; i < restantes; ++i)
                    emitidos.push_back({dias[std::size_t(enCartera - restantes + i)].first, partes[std::size_t(i)].second});
            }
            debidos.clear();
            std::size_t siguiente = 0;
            for (double numero : numeros) {
                if (const auto q = quedan.find(numero); q != quedan.end())
                    debidos.push_back(q->second);
                else if (siguiente < emitidos.size())
                    debidos.push_back(emitidos[siguiente++]);
            }
            for (; siguiente < emitidos.size(); ++siguiente)
                debidos.push_back(emitidos[siguiente]);
            for (const auto &[numero, x] : quedan)
                if (std::find(numeros.begin(), numeros.end(), numero) == numeros.end())
                    debidos.push_back(x);
            regrabadaCon = nombres.isEmpty()
                               ? QStringLiteral(" (grabada de nuevo sin recibos tocados)")
                               : QStringLiteral(" (grabada de nuevo con los recibos %1 tocados)").arg(nombres.join(u','));
        }
        if (hay != debidos) {
            const auto texto = [](const std::vector<std::pair<QDate, qint64>> &v) {
                QStringList t;
                for (const auto &[vence, importe] : v)
                    t << QStringLiteral("%1 el %2").arg(Euros(importe), vence.toString(QStringLiteral("dd/MM/yyyy")));
                return t.isEmpty() ? QStringLiteral("ninguno") : t.join(QStringLiteral(", "));
            };
            f.push_back({QStringLiteral("recibo-vencimiento"),
                         QStringLiteral("%1 de %2 del %3, con la forma de pago %4: sus recibos son %5 y sus plazos dan %6")
                                 .arg(Mayuscula(d.Nombre()), d.tercero, d.fecha.toString(QStringLiteral("dd/MM/yyyy")), forma,
                                      texto(hay), texto(debidos)) +
                             regrabadaCon});
        }
    }
}

void AsientosDeFacturas(const Libro &libro, std::vector<Fallo> &f)
{
    if (!Abierta(data::BaseApuntes))
        return;
    // Each entry of the year by account, in cents (the journal keeps pesetas).
    std::map<QString, std::map<QString, qint64>> asientos;
    Filas(data::BaseApuntes, QStringLiteral("SELECT NumeroAsiento, CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte"),
          [&](dao::Recordset &r) {
              asientos[Texto(r.value(0))][Texto(r.value(1))] +=
                  Centimos(Numero(r.value(2)) / data::PesetasPorEuro) - Centimos(Numero(r.value(3)) / data::PesetasPorEuro);
          });
    const CuentasIva cuentas = cuentasIva();
    for (const DocumentoGuardado &d : libro.documentos) {
        // An expense posts as its type's template says, whatever its rate.
        if (!d.Factura() || (d.Compra() && d.serie == QLatin1String("GS")))
            continue;
        const Cifras &c = libro.CifrasDe(d);
        // Stored whole or not at all: an invoice that charges something is
        // never kept without its entry (one of 0 posts no line, so none).
        if (d.asiento.trimmed().isEmpty()) {
            if (c.total != 0 || c.suma != 0)
                f.push_back({QStringLiteral("factura-asiento"),
                             QStringLiteral("%1 de %2, de %3, no tiene asiento").arg(Mayuscula(d.Nombre()), d.tercero, Euros(c.total))});
            continue;
        }
        const bool compra = d.Compra();
        // Debit is +; a sale's customer is on the debit, a return's on the credit.
        const qint64 s = !compra && d.Devolucion() ? -1 : 1;
        // What the entry must post, by account or by the group it goes to.
        std::map<QString, qint64> impuestos;
        double tasas = 0;
        for (const LineaGuardada &l : d.lineas)
            tasas += l.cantidad * l.tasa;
        for (const Cifras::Clase &k : c.clases) {
            if (k.cuota != 0)
                impuestos[compra ? de(cuentas.soportado, k.porIva) : de(cuentas.repercutido, k.porIva)] +=
                    compra ? k.cuota : -s * k.cuota;
            if (k.recargo != 0)
                impuestos[compra ? de(cuentas.recargoSoportado, k.porRecargo) : de(cuentas.recargo, k.porRecargo)] +=
                    compra ? k.recargo : -s * k.recargo;
        }
        struct Grupo {
            const char *que, *prefijo;
            qint64 debido;
            qint64 hay = 0;
        };
        const qint64 sinTasas = c.suma - Centimos(tasas);
        std::vector<Grupo> grupos =
            compra ? std::vector<Grupo>{{"las compras", "6", c.suma},
                                        {"el descuento", "765", -c.descuento},
                                        {"los gastos financieros", "669", c.gastos},
                                        {"la retención", "4751", -c.irpf}}
                   : std::vector<Grupo>{{"las ventas", "7", -s * sinTasas},
                                        {"el descuento", "665", s * c.descuento},
                                        {"los gastos financieros", "664", -s * c.gastos},
                                        {"la retención", "473", s * c.irpf}};
        Grupo tercero{compra ? "el proveedor" : "el cliente", "", compra ? -c.total : s * (c.total - Centimos(tasas))};
        std::map<QString, qint64> enImpuestos;
        const auto a = asientos.find(d.asiento);
        if (a != asientos.end())
            for (const auto &[cuenta, importe] : a->second) {
                if (impuestos.count(cuenta)) {
                    enImpuestos[cuenta] += importe;
                    continue;
                }
                // The longest prefix names the group; a purchase's financial charges are no purchase.
                Grupo *g = nullptr;
                for (Grupo &x : grupos)
                    if (cuenta.startsWith(QLatin1String(x.prefijo)) && (!g || qstrlen(x.prefijo) > qstrlen(g->prefijo)))
                        g = &x;
                (g ? g->hay : tercero.hay) += importe;
            }
        QStringList mal;
        for (const auto &[cuenta, debido] : impuestos)
            if (enImpuestos[cuenta] != debido)
                mal << QStringLiteral("la cuenta de impuestos %1 %2 (debe %3)")
                           .arg(cuenta.isEmpty() ? QStringLiteral("(sin cuenta)") : cuenta, Euros(enImpuestos[cuenta]),
                                Euros(debido));
        grupos.push_back(tercero);
        for (const Grupo &g : grupos)
            if (g.hay != g.debido)
                mal << QStringLiteral("%1 %2 (debe %3)").arg(QString::fromUtf8(g.que), Euros(g.hay), Euros(g.debido));
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("factura-asiento"),
                         QStringLiteral("El asiento %1 %2 (saldo deudor por cuenta): %3")
                             .arg(d.asiento, d.Del(), mal.join(QStringLiteral(", ")))});
    }
}

} // namespace torvex::secuencia
