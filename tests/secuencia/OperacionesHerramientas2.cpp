// The office's tools seen from what they leave alone: the currency
// conversion takes the commission rows of the years not open once, as it
// takes the open year's; a purchase order deleted once its lines went on
// leaves what was made of it as it was.

#include "secuencia/Operaciones.h"
#include "secuencia/RecibosBorrados.h"

#include "data/ModuloFichero.h"
#include "data/companias/Comisiones.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Workspace.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Libros.h"
#include "secuencia/OtroPuesto.h"
#include "secuencia/Pesetas.h"
#include "session/inicio/EstadoSesion.h"

#include <QFileInfo>

#include <cmath>
#include <algorithm>
#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

const double kPesetas = 166.386;

// A row's money as stored, in the company's currency.
struct CifrasDeFila {
    double importe = 0, venta = 0, coste = 0;
};

std::map<LineaConComision, CifrasDeFila> filasDelAno(const QString &ano)
{
    std::map<LineaConComision, CifrasDeFila> out;
    const auto lee = [&](const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT COMISIONESDOCUMENTO, UPPER(COMICANAL), COMIDOCUMENTO, COMILINEA, COMIIMPCOMISION, "
                             "COMIPRECIOVENTA, COMIPRECIOCOSTE FROM COMISIONESTAB"),
              [&](dao::Recordset &r) {
                  out[{Texto(r.value(0)), Texto(r.value(1)), Numero(r.value(2)), Numero(r.value(3))}] = {
                      Numero(r.value(4)), Numero(r.value(5)), Numero(r.value(6))};
              });
    };
    // The open year's file is the one this program holds; any other is read
    // apart from disk.
    const QString nombre = QStringLiteral("Comisiones%1.MDB").arg(ano);
    if (Abierta(data::BaseComisiones) &&
        QFileInfo(data::BaseComisiones->name()).fileName().compare(nombre, Qt::CaseInsensitive) == 0) {
        lee(data::BaseComisiones);
        return out;
    }
    const QString ruta = dao::DBEngine::resolvePath(data::RutaEmpresa(nombre));
    if (!QFileInfo::exists(ruta))
        return out;
    const dao::DatabaseRef propia = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    lee(propia);
    propia->Close();
    return out;
}

QString nombreDeFila(const QString &ano, const LineaConComision &l)
{
    const auto &[tipo, serie, numero, linea] = l;
    return QStringLiteral("La fila de comisión de %1 %2/%3, línea %4, del %5")
        .arg(tipo, serie, QString::number(qint64(numero)), QString::number(qint64(linea)), ano);
}

// The rows of the years not open as the check last worked them out, by
// year; only years with rows.
std::map<QString, std::map<LineaConComision, ComisionDebida>> filasDeOtrosAnos()
{
    std::map<QString, std::map<LineaConComision, ComisionDebida>> out;
    const Estado *antes = ModeloDeAntes();
    if (!antes)
        return out;
    for (const auto &[ano, delAno] : antes->comisiones)
        if (ano != EjercicioAbierto() && !delAno.filas.empty())
            out[ano] = delAno.filas;
    return out;
}

bool porCiento100(const ComisionDebida &d) { return std::llround(d.tasa) == 100; }

// In pesetas: each row's sale and commission near its euros at 166,386 (a
// document's rows share its converted sum, the last one taking the
// difference of the others' roundings, so a row of n may be n halves of a
// peseta off its own, one at least) and the document's rows
// adding up to their sum converted, exactly; its cost within half a peseta
// of its euros converted. A row converted twice, or left in euros, is far
// off all of them.
void enPesetasUnaVez(Contexto &c, const QString &ano, const std::map<LineaConComision, ComisionDebida> &debidas)
{
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("conversion-comisiones-otro-ano"), t); };
    const std::map<LineaConComision, CifrasDeFila> hay = filasDelAno(ano);
    struct Suma {
        qint64 venta = 0, importe = 0;
        double ventaEs = 0, importeEs = 0;
        bool conImporte = true;
    };
    std::map<std::tuple<QString, QString, double>, Suma> porDocumento;
    std::map<std::tuple<QString, QString, double>, int> filas;
    for (const auto &[l, d] : debidas)
        ++filas[{std::get<0>(l), std::get<1>(l), std::get<2>(l)}];
    for (const auto &[l, d] : debidas) {
        const auto x = hay.find(l);
        if (x == hay.end()) {
            falla(nombreDeFila(ano, l) + QStringLiteral(" no está tras convertir a pesetas"));
            continue;
        }
        const auto &[tipo, serie, numero, linea] = l;
        Suma &s = porDocumento[{tipo, serie, numero}];
        s.venta += d.venta;
        s.ventaEs += x->second.venta;
        if (porCiento100(d))
            s.conImporte = false;
        s.importe += d.importe;
        s.importeEs += x->second.importe;
        const auto lejos = [](double pts, qint64 centimos, double holgura) {
            return std::abs(pts - double(centimos) * kPesetas / 100) > holgura;
        };
        const double holgura = std::max(1.0, 0.5 * filas[{tipo, serie, numero}]);
        QStringList mal;
        if (lejos(x->second.venta, d.venta, holgura))
            mal << QStringLiteral("vende %1 pesetas y debe vender unas %2 (%3 €)")
                       .arg(QString::number(x->second.venta, 'f', 2), QString::number(Pesetas(d.venta)), Euros(d.venta));
        if (!porCiento100(d) && lejos(x->second.importe, d.importe, holgura))
            mal << QStringLiteral("es de %1 pesetas y debe ser de unas %2 (%3 €)")
                       .arg(QString::number(x->second.importe, 'f', 2), QString::number(Pesetas(d.importe)),
                            Euros(d.importe));
        if (lejos(x->second.coste, d.coste, 0.5001))
            mal << QStringLiteral("cuesta %1 pesetas y debe costar %2 (%3 €)")
                       .arg(QString::number(x->second.coste, 'f', 4),
                            QString::number(double(d.coste) * kPesetas / 100, 'f', 4), Euros(d.coste));
        if (!mal.isEmpty())
            falla(nombreDeFila(ano, l) + QStringLiteral(", en pesetas, ") + mal.join(QStringLiteral("; ")));
    }
    for (const auto &[k, s] : porDocumento) {
        const auto &[tipo, serie, numero] = k;
        const QString doc = QStringLiteral("Las filas de comisión de %1 %2/%3, del %4,")
                                .arg(tipo, serie, QString::number(qint64(numero)), ano);
        if (std::abs(s.ventaEs - double(Pesetas(s.venta))) > 0.001)
            falla(doc + QStringLiteral(" venden en pesetas %1 y deben vender %2 (%3 €)")
                            .arg(QString::number(s.ventaEs, 'f', 2), QString::number(Pesetas(s.venta)), Euros(s.venta)));
        if (s.conImporte && std::abs(s.importeEs - double(Pesetas(s.importe))) > 0.001)
            falla(doc + QStringLiteral(" suman en pesetas %1 y deben sumar %2 (%3 €)")
                            .arg(QString::number(s.importeEs, 'f', 2), QString::number(Pesetas(s.importe)),
                                 Euros(s.importe)));
    }
}

// Back in euros each row is, to the cent, what the check worked out for it.
void comoEran(Contexto &c, const QString &ano, const std::map<LineaConComision, ComisionDebida> &debidas)
{
    const std::map<LineaConComision, CifrasDeFila> hay = filasDelAno(ano);
    for (const auto &[l, d] : debidas) {
        const auto x = hay.find(l);
        QStringList mal;
        if (x == hay.end())
            mal << QStringLiteral("no está");
        else {
            if (Centimos(x->second.venta) != d.venta)
                mal << QStringLiteral("vende %1 y vendía %2").arg(Euros(Centimos(x->second.venta)), Euros(d.venta));
            if (!porCiento100(d) && Centimos(x->second.importe) != d.importe)
                mal << QStringLiteral("es de %1 y era de %2").arg(Euros(Centimos(x->second.importe)), Euros(d.importe));
            if (Centimos(x->second.coste) != d.coste)
                mal << QStringLiteral("cuesta %1 y costaba %2").arg(Euros(Centimos(x->second.coste)), Euros(d.coste));
        }
        if (!mal.isEmpty())
            c.Falla(QStringLiteral("conversion-comisiones-otro-ano"),
                    nombreDeFila(ano, l) + QStringLiteral(", de vuelta en euros, ") + mal.join(QStringLiteral("; ")));
    }
}

// Utilidades → Conversión de Monedas to pesetas and back to euros while
// another year than the open one keeps commission rows: in pesetas each of
// them is converted once (its document's rows adding up to their sum
// converted), and back in euros each is the check's own figure again. The
// other workstation is closed meanwhile and opened after, as the office
// converts with nobody else in.
Resultado conviertePesetasConOtrosAnos(Contexto &c)
{
    const std::map<QString, std::map<LineaConComision, ComisionDebida>> otros = filasDeOtrosAnos();
    const QString moneda = session::estado().MonedaBase;
    if (otros.empty() || moneda == QLatin1String("Pesetas"))
        return Resultado::Nada;
    if (!ExportaLoPendiente(c))
        return Resultado::Nada;
    const std::optional<QString> otro = OtroPuesto::EjercicioEnMarcha();
    if (otro)
        OtroPuesto::Termina();
    const std::map<ClaveDeReciboBorrado, ReciboBorrado> borrados = RecibosBorrados();
    QStringList anos;
    for (const auto &[ano, filas] : otros)
        anos << ano;
    c.Camino(QStringLiteral("conversión con comisiones de otro año"));
    ConvierteLaMoneda(c, false);
    const bool aPesetas = session::estado().MonedaBase == QLatin1String("Pesetas");
    c.Cuenta(QStringLiteral("convierte a pesetas con comisiones del %1%2")
                 .arg(anos.join(QStringLiteral(", ")), aPesetas ? QString() : QStringLiteral(": no lo hace")));
    // Refused, it moved nothing: every row is as it was.
    if (!aPesetas) {
        if (otro)
            OtroPuesto::Retoma(c.dia, *otro);
        for (const auto &[ano, filas] : otros)
            comoEran(c, ano, filas);
        return Resultado::Rechazado;
    }
    for (const auto &[ano, filas] : otros)
        enPesetasUnaVez(c, ano, filas);
    ConvierteLaMoneda(c, true);
    const bool aEuros = session::estado().MonedaBase == moneda;
    c.Cuenta(QStringLiteral("y de vuelta a euros%1").arg(aEuros ? QString() : QStringLiteral(": no lo hace")));
    if (otro)
        OtroPuesto::Retoma(c.dia, *otro);
    if (!aEuros) {
        c.Falla(QStringLiteral("conversion-comisiones-otro-ano"),
                QStringLiteral("La empresa, en %1, va a pesetas y no vuelve: queda en %2")
                    .arg(moneda, session::estado().MonedaBase));
        return Resultado::Hecho;
    }
    // Back in euros the deletions stand as before; the books judge them again.
    RecibosBorrados() = borrados;
    for (const auto &[ano, filas] : otros)
        comoEran(c, ano, filas);
    return Resultado::Hecho;
}

// A document's header figures and lines, as read: what the deletion of
// another must leave as it was.
QString cifrasDe(const DocumentoGuardado &d)
{
    QStringList t{d.tercero, d.fechaTexto, QString::number(d.total, 'f', 4), QString::number(d.iva, 'f', 4),
                  d.numeroAlbaran.trimmed(), d.numeroFactura.trimmed()};
    for (const LineaGuardada &l : d.lineas)
        t << QStringLiteral("%1 %2×%3=%4 de %5").arg(l.articulo, QString::number(l.cantidad), QString::number(l.precio),
                                                   QString::number(l.importe, 'f', 4), QString::number(l.docuViene));
    return t.join(u'|');
}

// Each purchase order of the main bar's series that stands, with the
// purchase notes and invoices the check itself carried lines of it into.
std::map<double, std::vector<const DocumentoGuardado *>> pedidosLlevados(const Libro &libro)
{
    std::map<double, std::vector<const DocumentoGuardado *>> out;
    const QString serie = SerieDe(QStringLiteral("CPED"));
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("CALB") && d.tipo != QLatin1String("CFAC"))
            continue;
        std::set<double> suyos;
        for (const LineaGuardada &l : d.lineas)
            if (l.viene && l.viene->tipo == QLatin1String("CPED") && l.viene->serie == serie &&
                libro.Busca(QStringLiteral("CPED"), serie, l.viene->numero))
                suyos.insert(l.viene->numero);
        for (const double n : suyos)
            out[n].push_back(&d);
    }
    return out;
}

// A purchase order whose lines went into a purchase note or invoice,
// deleted in its window: it goes all the same, and what was made of it
// keeps every line, figure and link it had. Now and then one of those is
// deleted after it (a note invoiced is not offered: its invoice names it),
// and nothing brings the order back. What the order still announced to the
// stock the books' rules hold.
Resultado borraPedidoDeCompraLlevado(Contexto &c)
{
    const Libro antes = LeeLibro();
    const std::map<double, std::vector<const DocumentoGuardado *>> llevados = pedidosLlevados(antes);
    if (llevados.empty())
        return Resultado::Nada;
    std::vector<double> numeros;
    for (const auto &[n, hechos] : llevados)
        numeros.push_back(n);
    const double n = c.Uno(QStringLiteral("pedido de compra llevado"), numeros);
    const std::vector<const DocumentoGuardado *> &hechos = llevados.at(n);
    const QString serie = SerieDe(QStringLiteral("CPED"));
    const QString pedido = QStringLiteral("El pedido de compra %1/%2").arg(serie, QString::number(qint64(n)));
    QStringList nombres;
    for (const DocumentoGuardado *d : hechos)
        nombres << d->Nombre();
    c.Cuenta(QStringLiteral("borra el pedido de compra %1/%2, del que se hizo %3")
                 .arg(serie, QString::number(qint64(n)), nombres.join(QStringLiteral(", "))));
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("pedido-compra-borrado"), t); };
    const Resultado r =
        Tambien(c, QStringLiteral("borra pedido de compra"), {{QStringLiteral("número"), QString::number(qint64(n))}});
    const Libro despues = LeeLibro();
    if (despues.Busca(QStringLiteral("CPED"), serie, n) || r != Resultado::Hecho) {
        falla(pedido + QStringLiteral(", llevado a %1, no se borra").arg(nombres.join(QStringLiteral(", "))));
        return Resultado::Rechazado;
    }
    c.Camino(QStringLiteral("borrado de un pedido de compra llevado"));
    for (const DocumentoGuardado *d : hechos) {
        const DocumentoGuardado *ahora = despues.Busca(d->tipo, d->serie, d->numero);
        if (!ahora)
            falla(QStringLiteral("%1, hecho del pedido de compra %2/%3, se va con él")
                      .arg(Mayuscula(d->Nombre()), serie, QString::number(qint64(n))));
        else if (cifrasDe(*ahora) != cifrasDe(*d))
            falla(QStringLiteral("%1, hecho del pedido de compra %2/%3, era «%4» y tras borrarlo es «%5»")
                      .arg(Mayuscula(d->Nombre()), serie, QString::number(qint64(n)), cifrasDe(*d), cifrasDe(*ahora)));
    }
    // A note invoiced, or one whose lines went on, stays: its invoice names it.
    std::vector<const DocumentoGuardado *> borrables;
    for (const DocumentoGuardado *d : hechos)
        if (const DocumentoGuardado *ahora = despues.Busca(d->tipo, d->serie, d->numero);
            ahora && ahora->serie == SerieDe(ahora->tipo) && ahora->numeroFactura.trimmed().isEmpty() &&
            std::none_of(ahora->lineas.begin(), ahora->lineas.end(), [](const LineaGuardada &l) { return l.docuVa != 0; }))
            borrables.push_back(ahora);
    if (borrables.empty() || !c.MonedaNueva(QStringLiteral("y borra lo hecho de él"), 50))
        return Resultado::Hecho;
    const DocumentoGuardado *d = borrables[size_t(c.Entre(QStringLiteral("lo hecho"), 0, int(borrables.size()) - 1))];
    const QString tipo = d->tipo, suSerie = d->serie, nombre = Mayuscula(d->Nombre());
    const double suNumero = d->numero;
    c.Cuenta(QStringLiteral("y borra %1").arg(d->Nombre()));
    const Resultado otro = Tambien(c, QStringLiteral("borra ") + (tipo == QLatin1String("CALB") ? QStringLiteral("albarán de compra")
                                                                                              : QStringLiteral("factura de compra")),
                                   {{QStringLiteral("número"), QString::number(qint64(suNumero))},
                                    {QStringLiteral("corregido antes de borrarlo"), QStringLiteral("no")}});
    const Libro luego = LeeLibro();
    if (otro == Resultado::Hecho)
        c.Camino(QStringLiteral("borrado de lo hecho de un pedido de compra ya borrado"));
    if (otro == Resultado::Hecho && luego.Busca(tipo, suSerie, suNumero))
        falla(QStringLiteral("%1, del pedido de compra %2/%3 ya borrado, sigue tras borrarse").arg(nombre, serie, QString::number(qint64(n))));
    if (luego.Busca(QStringLiteral("CPED"), serie, n))
        falla(pedido + QStringLiteral(", borrado, vuelve al borrarse %1").arg(d->Nombre()));
    return Resultado::Hecho;
}
} // namespace

void AnadeHerramientas2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("convierte a pesetas con comisiones de otro año"), 1, conviertePesetasConOtrosAnos});
    ops.push_back({QStringLiteral("borra un pedido de compra llevado"), 1, borraPedidoDeCompraLlevado});
}

} // namespace torvex::secuencia
