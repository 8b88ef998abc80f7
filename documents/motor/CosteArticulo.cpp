#include "documents/motor/CosteArticulo.h"

#include "data/Filas.h"
#include "data/RastroDocumentos.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

#include <QStringList>

#include <array>
#include <map>
#include <tuple>
#include <cmath>
#include <iterator>

namespace torvex::documents {

namespace {

int opcionCoste()
{
    return int(NumeroInicial(session::estado().TipoPrecioCoste));
}

bool abierta(const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen();
}

// A field of the article's record; nothing when it is not on file. Read
// apart from the shared recordset: its current record is a save's.
std::optional<QVariant> campoArticulo(const QString &articulo, const QString &campo)
{
    if (!abierta(data::BaseArticulos))
        return std::nullopt;
    const QVariant v = data::BaseArticulos->Lookup(
        QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(campo), {articulo});
    return v.isValid() ? std::optional<QVariant>(v) : std::nullopt;
}

// One file of purchases: its tables and prefixes, and what keeps a line of
// it out of the purchases (the condition on its line `l` and header `c`).
struct FicheroCompras {
    const dao::DatabaseRef *base;
    const char *cabecera, *c, *lineas, *l;
    bool factura;
};

const FicheroCompras kFicheros[] = {
    {&data::BaseComprasAlbaranes, "ComprasAlbaranesTabla", "COMPRASALBARAN", "COMPRASALBARANESLineas", "COMPRASALBARAN2",
     false},
    {&data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas", "ComprasFacturaS2",
     true},
};

// The lines of the article among the file's purchases up to the date (bound
// twice, null for none), with what the query selects of them.
QString textoCompras(const FicheroCompras &f, const QString &seleccion, const QString &orden)
{
    const QString c = QLatin1String(f.c), l = QLatin1String(f.l);
    QString sql = QStringLiteral("SELECT %1 FROM %2 l INNER JOIN %3 c ON l.%4Numero = c.%5Numero AND l.%4Canal = c.%5Canal ")
                      .arg(seleccion, QLatin1String(f.lineas), QLatin1String(f.cabecera), l, c);
    QString donde = QStringLiteral("WHERE l.%1CodArticulo = ? AND (? IS NULL OR DATEVALUE(c.%2Fecha) <= DATEVALUE(?))")
                        .arg(l, c);
    if (f.factura) {
        // A line carried from the delivery note its header names is that
        // note's purchase.
        donde += QStringLiteral(" AND NOT (IFNULL(l.%1DocuViene, 0) > 0 AND TRIM(IFNULL(c.%2NumeroAlbara, '')) <> '' "
                                "AND VAL(c.%2NumeroAlbara) = l.%1DocuViene)")
                     .arg(l, c);
        // A road that buys nothing into the stock says so in the trace.
        if ((*f.base)->tableMetaOrNull(QLatin1String(data::TablaRastro))) {
            sql += QStringLiteral("LEFT JOIN %1 r ON r.RastroNumero = c.%2Numero AND TRIM(r.RastroCanal) = TRIM(c.%2Canal) ")
                       .arg(QLatin1String(data::TablaRastro), c);
            donde += QStringLiteral(" AND IFNULL(r.RastroSinStock, 0) = 0");
        }
    }
    return sql + donde + orden;
}

// The two queries of each file, written once: a sale's save asks for a cost
// on every line.
enum class Consulta { Media, Ultima };
const QString &compras(const FicheroCompras &f, Consulta consulta)
{
    const QString l = QLatin1String(f.l), c = QLatin1String(f.c);
    const bool conRastro = f.factura && (*f.base)->tableMetaOrNull(QLatin1String(data::TablaRastro));
    static std::map<std::tuple<const FicheroCompras *, Consulta, bool>, QString> hechas;
    QString &sql = hechas[{&f, consulta, conRastro}];
    if (sql.isEmpty())
        sql = consulta == Consulta::Media
                  ? textoCompras(f, QStringLiteral("printf('%.17g %.17g', TOTAL(l.%1Cantidad), TOTAL(l.%1Importe))").arg(l),
                                 {})
                  : textoCompras(f,
                                 QStringLiteral("printf('%.17g %.17g %.17g %.17g', DATEVALUE(c.%1Fecha), l.%2Numero, "
                                                "l.%2Linea, l.%2Precio)")
                                     .arg(c, l),
                                 QStringLiteral(" AND IFNULL(l.%1Cantidad, 0) >= 0 AND IFNULL(l.%1Precio, 0) <> 0 AND "
                                                "DATEVALUE(c.%2Fecha) IS NOT NULL ORDER BY DATEVALUE(c.%2Fecha) DESC, "
                                                "l.%1Numero DESC, l.%1Linea DESC LIMIT 1")
                                     .arg(l, c));
    return sql;
}

// Whether the file can give no purchase to any article.
bool sinCompras(const FicheroCompras &f)
{
    return CostesDeUnaGrabacion::SinLineas(**f.base, QLatin1String(f.lineas));
}

dao::Params parametros(const QString &articulo, const QDate &fecha)
{
    const QVariant dia = fecha.isValid() ? QVariant(ui::FormateaFecha(fecha)) : QVariant();
    return {articulo, dia, dia};
}

} // namespace

bool CostesDeUnaGrabacion::SinLineas(dao::Database &base, const QString &tabla)
{
    CostesDeUnaGrabacion *const c = Actual();
    if (!c)
        return false;
    // Written in a unit of work: what was found before no longer holds.
    if (base.unitSerial() != 0) {
        c->sinLineas_.erase({&base, tabla});
        return false;
    }
    const auto [it, nuevo] = c->sinLineas_.try_emplace({&base, tabla}, false);
    if (nuevo)
        it->second = base.Lookup(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(tabla)).toInt() == 0;
    return it->second;
}

std::optional<double> CosteMedioCompras(const QString &articulo, const QDate &fecha)
{
    const QString codigo = articulo.trimmed();
    double unidades = 0, importe = 0;
    for (const FicheroCompras &f : kFicheros) {
        if (!abierta(*f.base) || sinCompras(f))
            continue;
        const QStringList sumas =
            (*f.base)->Lookup(compras(f, Consulta::Media), parametros(codigo, fecha)).toString().split(u' ');
        if (sumas.size() == 2) {
            unidades += sumas[0].toDouble();
            importe += sumas[1].toDouble();
        }
    }
    // Lines of no units, returns that cancel them, divide into nothing.
    if (std::abs(unidades) < 1e-9)
        return std::nullopt;
    // The sums as the lines' figures add up: 129,01 / 14 is 9,22.
    return RedondeaImporte(SumaExacta(importe) / SumaExacta(unidades));
}

std::optional<double> UltimaCompra(const QString &articulo, const QDate &fecha)
{
    const QString codigo = articulo.trimmed();
    // (date, number, line, the file's place): the later of the two files'.
    std::optional<std::pair<std::array<double, 4>, double>> ultima;
    for (size_t i = 0; i < std::size(kFicheros); ++i) {
        const FicheroCompras &f = kFicheros[i];
        if (!abierta(*f.base) || sinCompras(f))
            continue;
        const QStringList v =
            (*f.base)->Lookup(compras(f, Consulta::Ultima), parametros(codigo, fecha)).toString().split(u' ');
        if (v.size() != 4)
            continue;
        const std::array<double, 4> clave{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), double(i)};
        // On one day a note comes before the invoice that follows it.
        if (!ultima || std::pair(clave[0], clave[3]) > std::pair(ultima->first[0], ultima->first[3]))
            ultima = std::pair{clave, v[3].toDouble()};
    }
    if (!ultima)
        return std::nullopt;
    return ultima->second;
}

bool CosteEsPrecioMedio()
{
    return opcionCoste() == 1;
}

QString CampoCosteArticulo()
{
    switch (opcionCoste()) {
    case 1: return QStringLiteral("MedioCoste");
    case 2: return QStringLiteral("UltCompra");
    default: return QString();
    }
}

double CosteArticulo(const QString &articulo, const QDate &fecha)
{
    const QString codigo = articulo.trimmed();
    const QString campo = CampoCosteArticulo();
    if (codigo.isEmpty() || campo.isEmpty())
        return 0;
    const std::optional<double> compra =
        CosteEsPrecioMedio() ? CosteMedioCompras(codigo, fecha) : UltimaCompra(codigo, fecha);
    if (compra)
        return *compra;
    const std::optional<QVariant> ficha = campoArticulo(codigo, campo);
    return ficha ? NumeroDeCampo(*ficha) : 0;
}

void GuardaCostesArticulo(const QString &articulo)
{
    const QString codigo = articulo.trimmed();
    if (codigo.isEmpty())
        return;
    if (!data::EstaAbierto(data::RsArticulosTabla))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("ArticulosTabla"));
    const std::optional<double> medio = CosteMedioCompras(codigo);
    const std::optional<double> ultima = UltimaCompra(codigo);
    if ((!medio && !ultima) || !data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {codigo}))
        return;
    dao::Recordset &art = *data::RsArticulosTabla.get();
    const QString texto = ultima ? TextoNumero(*ultima) : QString();
    const bool cambiaMedio = medio && NumeroDeCampo(art.value(QStringLiteral("MedioCoste"))) != *medio;
    // The last price is text of ten: a longer one keeps what the field held.
    const bool cambiaUltima =
        ultima && texto.size() <= 10 && art.value(QStringLiteral("UltCompra")).toString().trimmed() != texto;
    if (!cambiaMedio && !cambiaUltima)
        return;
    art.Edit();
    if (cambiaMedio)
        art.setValue(QStringLiteral("MedioCoste"), *medio);
    if (cambiaUltima)
        art.setValue(QStringLiteral("UltCompra"), texto);
    art.Update();
}

} // namespace torvex::documents
