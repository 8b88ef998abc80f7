/*
 * Runs the terminal's lookup queries and returns each result as text, with its column names. A
 * table maps every kind number to a title, a database and a query; Carga runs that query whole,
 * while BuscaDescripcion builds its own for the two kinds that can be searched by text. All
 * queries go through ejecuta, which turns a database error into a shorter or empty list instead of
 * an exception.
 */
#include "pos/terminal/BusquedaTerminal.h"

#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Albaranes.h"
#include "platform/dao/Error.h"

namespace torvex::pos {

namespace {

struct Clase {
    int tipo;
    const char *titulo;
    // Points to the shared reference and not to the database itself, so the table can be built
    // before any database is opened and each query uses the one open at that moment.
    const dao::DatabaseRef *base;
    // In the articles query "%1" marks where the family condition goes; Carga fills it.
    const char *sql;
};

const Clase clases[] = {
    {11, "  Búsqueda de Artículos", &data::BaseArticulos,
     "SELECT ArtCodigo AS Codigo, Descripcion AS Articulo FROM ArticulosTabla%1 ORDER BY Descripcion"},
    {50, "  Búsqueda de Clientes", &data::BaseClientes,
     "SELECT CliCodigo AS Codigo, CliNombre AS Cliente, CliCodPostalLocali AS Localidad FROM ClientesTabla ORDER BY "
     "CliNombre"},
    {60, "  Búsqueda de Tickets", &data::BaseAlbaranes,
     "SELECT ALBARANNumero AS Ticket, ALBARANFecha AS Fecha, ALBARANCampoLibreTexto5 AS Hora FROM AlbaranesTabla "
     "ORDER BY ALBARANNumero"},
    {31, "  Búsqueda de Movimientos", &data::BaseMovimientos,
     "SELECT CODGRUP AS Codigo, DESCRIPCIONGRUP AS Descripcion, CASE WHEN TIPOMOVIMIENTO = 0 THEN 'Entrada' ELSE "
     "'Salida' END AS Tipo FROM GRUPOS ORDER BY DESCRIPCIONGRUP"},
    {17, "  Búsqueda de Representantes", &data::BaseRepresentantes,
     "SELECT REPCODIGO AS Codigo, REPDESCRI AS Representante FROM REPTABLA ORDER BY REPDESCRI"},
    {8, "  Formas de pago", &data::BaseFormasPago,
     "SELECT FORMCODIGO AS Codigo, FORMDESCRI AS FormaPago FROM FORMASPAGO ORDER BY FORMDESCRI"},
    {23, "  Búsqueda de Transportistas", &data::BaseProveedores,
     "SELECT ProvCodigo AS Codigo, ProvNombre AS Transportista, ProvLocalidad AS Localidad FROM ProveedoresTabla "
     "WHERE ProvTransportista = '1' ORDER BY ProvNombre"},
};

const Clase *clase(int tipo)
{
    for (const Clase &c : clases)
        if (c.tipo == tipo)
            return &c;
    return nullptr;
}

BusquedaTerminal::Lista ejecuta(const dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros)
{
    BusquedaTerminal::Lista l;
    try {
        // An error here leaves the list without columns; one later, while rows are read, keeps the
        // rows already added.
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params(parametros));
        for (int i = 0; i < rs->fieldCount(); ++i)
            l.columnas << rs->fieldName(i);
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList fila;
            // Every value becomes text, and a null becomes an empty text, so each row has as many
            // cells as there are columns.
            for (int i = 0; i < rs->fieldCount(); ++i)
                fila << rs->value(i).toString();
            l.filas << fila;
        }
        rs->Close();
    } catch (const dao::Error &) {
    }
    return l;
}

// "LIKE" with the text's own wildcards taken literally.
QString comoLiteral(const QString &texto)
{
    QString t = texto;
    // The backslash goes first: done last, it would double those just put before "%" and "_". The
    // text "5%_" becomes "%5\%\_%".
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

} // namespace

QString BusquedaTerminal::Titulo(int tipo)
{
    const Clase *c = clase(tipo);
    return c ? QString::fromUtf8(c->titulo) : QString();
}

QString BusquedaTerminal::LineaTitulo(int tipo, qsizetype filas)
{
    // The articles title is spelled again here without the two leading spaces that the other kinds
    // keep from the table.
    const QString titulo = tipo == 11 ? QStringLiteral("Búsqueda de Artículos") : Titulo(tipo);
    return titulo + QStringLiteral("  ") + QString::number(filas) +
           (filas == 1 ? QStringLiteral(" Registro") : QStringLiteral(" Registros"));
}

BusquedaTerminal::Lista BusquedaTerminal::Carga(int tipo, const QString &familia)
{
    const Clase *c = clase(tipo);
    if (!c)
        return {};
    QString sql = QString::fromUtf8(c->sql);
    QVariantList parametros;
    if (tipo == 11) {
        // The mark is replaced even without a family, by nothing, as it would otherwise stay in
        // the SQL. The family itself travels as a parameter.
        sql = sql.arg(familia.isEmpty() ? QString() : QStringLiteral(" WHERE Familia = ?"));
        if (!familia.isEmpty())
            parametros << familia;
    }
    return ejecuta(*c->base, sql, parametros);
}

BusquedaTerminal::Lista BusquedaTerminal::BuscaDescripcion(int tipo, const QString &texto, const QString &familia)
{
    if (tipo == 11) {
        QString sql = QStringLiteral("SELECT ArtCodigo AS Codigo, Descripcion AS Articulo FROM ArticulosTabla WHERE "
                                     "Descripcion LIKE ? ESCAPE '\\'");
        QVariantList parametros{comoLiteral(texto)};
        if (!familia.isEmpty()) {
            sql += QStringLiteral(" AND Familia = ?");
            parametros << familia;
        }
        return ejecuta(data::BaseArticulos, sql + QStringLiteral(" ORDER BY Descripcion"), parametros);
    }
    // This search returns all the columns of the table under their own names, in no set order,
    // unlike the list Carga gives for the same kind. The family plays no part in it.
    if (tipo == 31)
        return ejecuta(data::BaseMovimientos,
                       QStringLiteral("SELECT * FROM GRUPOS WHERE DESCRIPCIONGRUP LIKE ? ESCAPE '\\'"),
                       {comoLiteral(texto)});
    return {};
}

QStringList BusquedaTerminal::Familias()
{
    QStringList f{QStringLiteral("(Incluir todas las familias)")};
    const Lista l = ejecuta(data::BaseFamilias,
                            QStringLiteral("SELECT FAMICODIGO, FAMIDESCRIPCION FROM FAMI ORDER BY FAMIDESCRIPCION"), {});
    // When the families cannot be read, the list still holds its first entry.
    for (const QStringList &fila : l.filas)
        f << fila.value(0) + QStringLiteral(".-") + fila.value(1);
    return f;
}

} // namespace torvex::pos
