#include "secuencia/Tarifas.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "secuencia/Documentos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <cmath>
#include <set>

namespace torvex::secuencia {

namespace {

struct Cliente {
    bool propios = false; // its invoices keep its prices
    QString letra;        // as stored, blanks and all
};

// The leading number of a text, as a flag of one character is read.
int numeroInicial(const QString &texto)
{
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit())
        ++n;
    return t.left(n).toInt();
}

std::map<QString, Cliente> clientes()
{
    std::map<QString, Cliente> out;
    DeFichero(data::BaseClientes, QStringLiteral("Clientes.mdb"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT CliCodigo, CliTarifaPropia, CLITARIFA FROM ClientesTabla"), [&](dao::Recordset &r) {
            out[Texto(r.value(0))] = {numeroInicial(r.value(1).toString()) == 1, r.value(2).toString()};
        });
    });
    return out;
}

// The column an invoice writes: the letter exactly as stored, A to E; any
// other the first.
size_t columnaQueEscribe(const QString &letra)
{
    if (letra.size() == 1 && letra[0] >= u'A' && letra[0] <= u'E')
        return size_t(letra[0].unicode() - u'A');
    return 0;
}

// The column a line is offered: the letter trimmed, A to E; any other the first.
size_t columnaQueOfrece(const QString &letra) { return columnaQueEscribe(letra.trimmed()); }

QString precio(const std::optional<double> &p) { return p ? QString::number(*p, 'f', 4) : QStringLiteral("nada"); }

bool mismo(const std::optional<double> &a, const std::optional<double> &b)
{
    return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 1e-9);
}

// A price as the customer window's grid shows it ("12,4"); an empty cell
// is stored as 0.
std::optional<double> deCelda(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The rows the step typed in the customer window, as the grid held them
// when saved; a row taken out has no prices.
std::map<std::pair<QString, QString>, std::optional<PreciosPropios>> tecleadas()
{
    std::map<std::pair<QString, QString>, std::optional<PreciosPropios>> out;
    for (const Lectura &l : LoDelPaso().lecturas) {
        if (l.ventana != QLatin1String("Precios propios tecleados"))
            continue;
        std::optional<PreciosPropios> p;
        if (!l.textos.isEmpty()) {
            p.emplace();
            for (int i = 0; i < 5 && i < l.textos.size(); ++i)
                (*p)[size_t(i)] = deCelda(l.textos[i]);
        }
        out[{l.clave.section(u'|', 0, 0), l.clave.section(u'|', 1, 1)}] = p;
    }
    return out;
}

} // namespace

Propias LeePropias()
{
    Propias out;
    DeFichero(data::BaseClientes, QStringLiteral("Clientes.mdb"), [&](const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT TariCodCliente, TariCodArticul, TariTar1, TariTar2, TariTar3, TariTar4, TariTar5 "
                             "FROM TarifasCliente"),
              [&](dao::Recordset &r) {
                  PreciosPropios &p = out[{Texto(r.value(0)), Texto(r.value(1))}];
                  for (int i = 0; i < 5; ++i)
                      if (!r.value(2 + i).isNull())
                          p[size_t(i)] = Numero(r.value(2 + i));
              });
    });
    return out;
}

void TarifasPropias(const Libro &libro, const Estado &antes, std::vector<Fallo> &f)
{
    const std::map<QString, Cliente> quien = clientes();
    const Propias ahora = LeePropias();
    const auto falla = [&](const QString &detalle) { f.push_back({QStringLiteral("tarifa-propia"), detalle}); };
    const auto guarda = [&](const QString &cliente) {
        const auto c = quien.find(cliente);
        return c != quien.end() && c->second.propios;
    };

    std::set<std::pair<QString, QString>> claves;
    for (const auto &[k, p] : antes.propias)
        claves.insert(k);
    for (const auto &[k, p] : ahora)
        claves.insert(k);
    const PreciosPropios ninguno{};
    // What was typed in the customer window is what is stored.
    const auto aMano = tecleadas();
    for (const auto &[k, tecleada] : aMano) {
        const auto n = ahora.find(k);
        if (!tecleada) {
            if (n != ahora.end())
                falla(QStringLiteral("El precio propio del cliente %1 para el artículo %2 se ha quitado en su ficha y sigue")
                          .arg(k.first, k.second));
            continue;
        }
        if (n == ahora.end()) {
            falla(QStringLiteral("El precio propio del cliente %1 para el artículo %2 se ha tecleado en su ficha y no está")
                      .arg(k.first, k.second));
            continue;
        }
        for (size_t i = 0; i < 5; ++i)
            if (!mismo(n->second[i].value_or(0), (*tecleada)[i]))
                falla(QStringLiteral("El precio %1 del cliente %2 para el artículo %3 se ha tecleado %4 en su ficha y es %5")
                          .arg(QString::number(i + 1), k.first, k.second, precio((*tecleada)[i]), precio(n->second[i])));
    }
    for (const auto &k : claves) {
        if (aMano.count(k))
            continue;
        const auto a = antes.propias.find(k), n = ahora.find(k);
        const PreciosPropios &era = a == antes.propias.end() ? ninguno : a->second;
        const PreciosPropios &es = n == ahora.end() ? ninguno : n->second;
        if (a != antes.propias.end() && n == ahora.end()) {
            falla(QStringLiteral("El precio propio del cliente %1 para el artículo %2 ha desaparecido").arg(k.first, k.second));
            continue;
        }
        bool cambia = a == antes.propias.end() && n != ahora.end();
        for (size_t i = 0; i < 5; ++i)
            cambia = cambia || !mismo(era[i], es[i]);
        if (!cambia)
            continue;
        if (!guarda(k.first)) {
            falla(QStringLiteral("El cliente %1 no guarda precios propios y su precio del artículo %2 ha cambiado")
                      .arg(k.first, k.second));
            continue;
        }
        // A new row's other columns hold the table's default, 0.
        const size_t suya = columnaQueEscribe(quien.at(k.first).letra);
        const bool nueva = a == antes.propias.end();
        for (size_t i = 0; i < 5; ++i)
            if (i != suya && !mismo(era[i], es[i]) && !(nueva && es[i].value_or(0) == 0))
                falla(QStringLiteral("El precio %1 del cliente %2 para el artículo %3 era %4 y es %5: su letra escribe "
                                     "el precio %6")
                          .arg(QString::number(i + 1), k.first, k.second, precio(era[i]), precio(es[i]),
                               QString::number(suya + 1)));
    }

    // What the invoices saved in the step sold last of each article. A step
    // that opened another year saved none: its invoices are another year's.
    const bool mismoAno = antes.ejercicio == EjercicioAbierto();
    std::map<std::pair<QString, QString>, std::vector<std::pair<double, QString>>> vendidos;
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("FACT") || d.importada || !guarda(d.tercero))
            continue;
        std::map<QString, double> ultimo;
        for (const LineaGuardada &l : d.lineas) // in the order of their lines
            if (!l.articulo.isEmpty())
                ultimo[l.articulo] = l.precio;
        // Saved in the step: new, or written otherwise. An invoice saved
        // unchanged cannot be told, and may leave its prices again. A row
        // an earlier one left may since have been taken out in the
        // customer's window.
        const auto h = antes.facturas.find({d.tipo, d.serie, d.numero});
        if (!mismoAno || (h != antes.facturas.end() && h->second == HuellaEscrita(d)))
            continue;
        for (const auto &[articulo, p] : ultimo) {
            if (!ahora.count({d.tercero, articulo}))
                falla(QStringLiteral("El cliente %1 no tiene precio propio del artículo %2, que vende %3")
                          .arg(d.tercero, articulo, d.Nombre()));
            vendidos[{d.tercero, articulo}].emplace_back(p, d.Nombre());
        }
    }
    for (const auto &[k, ventas] : vendidos) {
        const auto n = ahora.find(k);
        if (n == ahora.end())
            continue; // said above
        const size_t suya = columnaQueEscribe(quien.at(k.first).letra);
        const std::optional<double> &es = n->second[suya];
        if (std::any_of(ventas.begin(), ventas.end(), [&](const auto &v) { return mismo(es, v.first); }))
            continue;
        QStringList que;
        for (const auto &[p, documento] : ventas)
            que << QStringLiteral("%1 a %2").arg(documento, precio(p));
        falla(QStringLiteral("El precio propio %1 del cliente %2 para el artículo %3 es %4; lo último que vendió: %5")
                  .arg(QString::number(suya + 1), k.first, k.second, precio(es), que.join(QStringLiteral(", "))));
    }
}

std::vector<Fallo> ComparaPrecioOfrecido(const Estado &antes, const Lectura &l)
{
    std::vector<Fallo> f;
    const QString cliente = l.clave.section(u'|', 0, 0), articulo = l.clave.section(u'|', 1, 1);
    const std::map<QString, Cliente> quien = clientes();
    const auto c = quien.find(cliente);
    const QString letra = c == quien.end() ? QString() : c->second.letra.trimmed();
    std::optional<double> esperado;
    QString de;
    if (const auto p = antes.propias.find({cliente, articulo}); p != antes.propias.end()) {
        esperado = p->second[columnaQueOfrece(letra)].value_or(0);
        de = QStringLiteral("su precio propio");
    } else {
        // The six tariffs, A to F; another letter offers nothing.
        int n = -1;
        if (letra.isEmpty())
            n = 0;
        else if (letra.size() == 1 && letra[0] >= u'A' && letra[0] <= u'F')
            n = letra[0].unicode() - u'A';
        if (n < 0)
            return f;
        DeFichero(data::BaseArticulos, QStringLiteral("Articulos.MDB"), [&](const dao::DatabaseRef &b) {
            Filas(b, QStringLiteral("SELECT TarifaPrecioVenta%1 FROM ArticulosTabla WHERE TRIM(ArtCodigo) = ?").arg(7 + n),
                  [&](dao::Recordset &r) { esperado = Numero(r.value(0)); }, {articulo});
        });
        de = QStringLiteral("la tarifa %1 del artículo").arg(QChar(u'A' + n));
    }
    if (!esperado)
        return f;
    const QString mostrado = l.textos.value(0);
    if (CentimosLeidos(mostrado) != Centimos(*esperado))
        f.push_back({QStringLiteral("precio-ofrecido"),
                     QStringLiteral("Al cliente %1 se le ofrece el artículo %2 a %3, y %4 es %5")
                         .arg(cliente, articulo, mostrado.isEmpty() ? QStringLiteral("nada") : mostrado, de,
                              precio(esperado))});
    return f;
}

} // namespace torvex::secuencia
