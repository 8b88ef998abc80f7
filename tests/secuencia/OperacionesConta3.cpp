// The stock regularisation of one article the year has bought, and given
// back to its supplier: its rows planted out of step, the wizard run on it
// over delivery notes or invoices, and each of its warehouses read back
// against what the check's own model of the year's documents leaves there.

#include "secuencia/Operaciones.h"

#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Existencias.h"
#include "secuencia/Lectura.h"
#include "secuencia/Regularizacion.h"


#include <cmath>
#include <map>
#include <optional>

namespace torvex::secuencia {

namespace {

bool distintas(double a, double b)
{
    return std::abs(a - b) > 1e-6;
}

// The article's stock rows of the open year, by warehouse in upper case.
std::map<QString, double> filasDe(const QString &articulo)
{
    std::map<QString, double> out;
    Filas(data::BaseStocks, QStringLiteral("SELECT CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = ?"),
          [&](dao::Recordset &r) { out[Texto(r.value(0)).trimmed().toUpper()] = Numero(r.value(1)); }, {articulo});
    return out;
}

// The article's card: its stock, and its stock less the minimum.
std::pair<double, QVariant> fichaDe(const QString &articulo, QVariant *minimo = nullptr)
{
    std::pair<double, QVariant> out{0, {}};
    Filas(data::BaseArticulos,
          QStringLiteral("SELECT Stock, StockVenta, StockMin FROM ArticulosTabla WHERE ArtCodigo = ?"),
          [&](dao::Recordset &r) {
              out = {Numero(r.value(0)), r.value(1)};
              if (minimo)
                  *minimo = r.value(2);
          },
          {articulo});
    return out;
}

// What the open year bought of each article, and what of it went back.
struct Compras {
    bool compradas = false, devueltas = false;
};

std::map<QString, Compras> comprasDelAno(const Libro &libro)
{
    std::map<QString, Compras> out;
    for (const DocumentoGuardado &d : libro.documentos) {
        if (!d.Compra() || d.tipo == QLatin1String("CPED"))
            continue;
        for (const LineaGuardada &l : d.lineas) {
            const QString a = l.articulo.trimmed();
            if (a.isEmpty() || l.cantidad == 0)
                continue;
            // The supplier's credit is a purchase invoice of negative units.
            Compras &c = out[a];
            if (d.Devolucion() || l.cantidad < 0)
                c.devueltas = true;
            else
                c.compradas = true;
        }
    }
    return out;
}

// One article the year bought, its warehouse rows and its card's stock
// planted off by whole units, as a save cut short leaves them; the wizard on
// that article alone over the kind chosen. Every warehouse must then hold
// what the documents that exist leave there as the check works them out
// ("regulariza-tras-compras"), the card their sum, and its stock for sale
// that less the minimum the card was given.
Resultado regularizaTrasCompras(Contexto &c)
{
    // The wizard writes the shelf, which is the latest year's.
    if (Ejercicios().isEmpty() || Ejercicios().last() != sesion().EjercicioActivo.trimmed())
        return Resultado::Nada;
    const bool sobreFacturas = c.Moneda(QStringLiteral("sobre facturas"));
    const Libro libro = LeeLibro();
    const std::map<QString, Compras> compras = comprasDelAno(libro);
    QStringList devueltos, comprados;
    for (const QString &a : Maestros::Articulos()) {
        const auto it = compras.find(a);
        // The rent is a service: it keeps no stock to regularise.
        if (a == Maestros::Alquiler() || it == compras.end() || !it->second.compradas || filasDe(a).empty())
            continue;
        comprados << a;
        if (it->second.devueltas)
            devueltos << a;
    }
    if (comprados.isEmpty())
        return Resultado::Nada;
    const bool devuelto = !devueltos.isEmpty() && c.Moneda(QStringLiteral("uno devuelto al proveedor"), 75);
    const QString articulo = c.Uno(QStringLiteral("artículo"), devuelto ? devueltos : comprados);
    c.Camino(devuelto ? QStringLiteral("regularización de un artículo devuelto al proveedor")
                      : QStringLiteral("regularización de un artículo comprado"));

    const std::map<QString, double> antes = filasDe(articulo);
    QVariant minimo;
    const std::pair<double, QVariant> fichaAntes = fichaDe(articulo, &minimo);
    for (const auto &[almacen, s] : antes)
        data::BaseStocks->Execute(
            QStringLiteral("UPDATE CSTOCK SET CSTOCKSTOCK = ? WHERE CSTOCKARTICULO = ? AND UPPER(TRIM(CSTOCKALMACEN)) = ?"),
            {s + c.Entre(QStringLiteral("descuadre en %1").arg(almacen), 1, 9), articulo, almacen});
    data::BaseArticulos->Execute(QStringLiteral("UPDATE ArticulosTabla SET Stock = ? WHERE ArtCodigo = ?"),
                                 {fichaAntes.first + 4, articulo});

    c.Cuenta(QStringLiteral("regulariza el artículo %1 sobre %2").arg(articulo,
             sobreFacturas ? QStringLiteral("facturas") : QStringLiteral("albaranes")));
    c.DebeHacerse(QStringLiteral("la regularización de un artículo comprado"));
    const Regularizada hecha = RegularizaEnElAsistente(c, articulo, QString(), sobreFacturas);
    if (!hecha.acabado || !hecha.correcto) {
        for (const auto &[almacen, s] : antes)
            data::BaseStocks->Execute(
                QStringLiteral("UPDATE CSTOCK SET CSTOCKSTOCK = ? WHERE CSTOCKARTICULO = ? AND UPPER(TRIM(CSTOCKALMACEN)) = ?"),
                {s, articulo, almacen});
        data::BaseArticulos->Execute(QStringLiteral("UPDATE ArticulosTabla SET Stock = ? WHERE ArtCodigo = ?"),
                                     {fichaAntes.first, articulo});
        return Resultado::Rechazado;
    }

    const Modelo modelo(libro);
    std::map<QString, double> debido;
    for (const auto &[clave, u] : modelo.Abierto().cierre)
        if (clave.first == articulo.toUpper())
            debido[clave.second] += u;
    const std::map<QString, double> ahora = filasDe(articulo);
    double suma = 0;
    for (const auto &[almacen, u] : debido)
        suma += u;
    std::map<QString, double> almacenes = debido;
    for (const auto &[almacen, u] : ahora)
        almacenes.try_emplace(almacen, 0.0);
    for (const auto &[almacen, u] : almacenes) {
        const auto f = ahora.find(almacen);
        if (f == ahora.end() || distintas(f->second, u))
            c.Falla(QStringLiteral("regulariza-tras-compras"),
                    QStringLiteral("Regularizado sobre %1, el artículo %2 guarda en %3 %4; sus documentos lo dejan en %5")
                        .arg(sobreFacturas ? QStringLiteral("facturas") : QStringLiteral("albaranes"), articulo,
                             almacen, f == ahora.end() ? QStringLiteral("nada") : Unidades(f->second), Unidades(u)));
    }
    QStringList dejados;
    for (const auto &[almacen, u] : ahora)
        dejados << QStringLiteral("%1 en %2").arg(Unidades(u), almacen);
    const std::pair<double, QVariant> ficha = fichaDe(articulo);
    c.Cuenta(QStringLiteral("deja %1; la ficha, %2").arg(dejados.join(QStringLiteral(", ")), Unidades(ficha.first)));
    if (distintas(ficha.first, suma))
        c.Falla(QStringLiteral("regulariza-tras-compras"),
                QStringLiteral("Regularizado, la ficha del artículo %1 dice %2 de stock; sus almacenes suman %3")
                    .arg(articulo, Unidades(ficha.first), Unidades(suma)));
    const QString venta = ficha.second.isNull() ? QStringLiteral("nada") : Unidades(ficha.second.toDouble());
    const QString ventaDebida = minimo.isNull() ? QStringLiteral("nada") : Unidades(suma - minimo.toDouble());
    if (venta != ventaDebida)
        c.Falla(QStringLiteral("regulariza-tras-compras"),
                QStringLiteral("Regularizado, el artículo %1 guarda %2 de stock para la venta; su stock %3 menos su "
                               "mínimo da %4")
                    .arg(articulo, venta, Unidades(suma), ventaDebida));
    return Resultado::Hecho;
}

} // namespace

void AnadeConta3(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("regulariza un artículo comprado"), 1, regularizaTrasCompras});
}

} // namespace torvex::secuencia
