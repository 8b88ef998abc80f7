/*
 * Finds the periodic billing items due in a date range and fills each row with what the grid and
 * the later documents need. BuscaVencimientos first looks for unusable due dates, then copies the
 * raw rows, drops those that are not due and completes the rest from the customer, phone, bank,
 * article and tax tables. The row is text throughout: numbers are written into its cells and read
 * back with ImporteDelVencimiento. The lookups move the shared recordsets of the data layer, so a
 * caller must not count on their position afterwards.
 */
#include "finance/periodica/Vencimientos.h"

#include "data/Filas.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/ValueCodec.h"
#include "platform/ui/Formats.h"

#include <cmath>

namespace torvex::finance {

namespace {

using C = ColumnasVencimiento;
using documents::ConMascara;
using documents::TextoNumero;

// Two decimals and at least one digit before them: 0.5 shows as 0 and 50 hundredths, not as a bare
// fraction.
const QString Tasa = QStringLiteral("#0.00");

// A stored value as the grid shows it: nothing for no value.
QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Null stays an empty cell instead of becoming 0, which lets BuscaVencimientos tell an item
// without a price from one priced 0.
QString numero(const QVariant &v)
{
    return v.isNull() ? QString() : TextoNumero(documents::NumeroDeCampo(v));
}

// The serial of the day without its time, to compare with DATEVALUE in the search. The floor
// matters where a day does not begin at 00:00 because the clocks change: startOfDay then returns a
// later moment, whose fraction would shut out items due on the first day.
double serial(const QDate &fecha)
{
    return std::floor(dao::ValueCodec::toSerial(fecha.startOfDay()));
}

// The first row of a query, or nothing; a query that fails gives nothing.
template <typename F>
void primeraFila(dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros, F &&usa)
{
    // With the database closed, no row or a failed query, `usa` is not called and the cells it
    // would fill keep their content.
    if (!base.isSet())
        return;
    try {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
        if (!rs->eof())
            usa(*rs);
        rs->Close();
    } catch (const dao::Error &) {
    }
}

// An ending date left blank may be stored as an empty date mask: two blanks, slash, two blanks,
// slash, four blanks. Trimmed, that is the slash, two blanks and slash compared here, and it
// counts as no date.
bool sinBaja(const QString &baja)
{
    const QString b = baja.trimmed();
    return b.isEmpty() || b == QLatin1String("/  /");
}

// Fills the customer's cells from three separate sources, so a failure in one still lets the
// others be read. The withholding cell is written even when the customer is not found, and then
// shows a rate of 0.
void completaCliente(FilaVencimiento &f)
{
    double irpf = 0;
    try {
        if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {f[C::Cliente].trimmed()})) {
            dao::Recordset &cli = *data::RsClientesTabla.get();
            f[C::Nombre] = texto(cli.value(QStringLiteral("CliNombre")));
            f[C::Representante] = texto(cli.value(QStringLiteral("RepresentanteCodigo"))).trimmed();
            // The choice is the position of a rate among the withholding codes "11" to "20".
            const QVariant sujeto = cli.value(QStringLiteral("CliExentoIRPF"));
            const QVariant posicion = cli.value(QStringLiteral("CliIRPF"));
            double ok = 0;
            // A nonzero CliExentoIRPF is what turns the withholding on here, whatever its name
            // suggests. CliIRPF counts from 0: position 8 gives code 8 + 11 = 19. The rate lookup
            // moves RsIVATAB and not the customer recordset, so `cli` stays on its row.
            if (!sujeto.isNull() && dao::ValueCodec::parseNumber(sujeto.toString(), ok) && ok != 0 && !posicion.isNull())
                irpf = LeeTasasImpuesto(documents::NumeroDeCampo(posicion) + 11).tipo;
        }
    } catch (const dao::Error &) {
    }
    f[C::Irpf] = ConMascara(irpf, Tasa);

    primeraFila(data::BaseTelefonos,
                QStringLiteral("SELECT TELETELEFONO FROM TELEFON WHERE TELECODIGO = ? AND TELECODIGOEMPRESA = ? "
                               "AND TELEFAX = '01 Voz'"),
                {f[C::Cliente], sesion().EmpresaActiva},
                [&](dao::Recordset &rs) { f[C::Telefono] = texto(rs.value(0)); });

    primeraFila(data::BaseClientes,
                QStringLiteral("SELECT CLIBANCOSENTIDAD, CLIBANCOSSUCURSAL, CLIBANCOSDIGITO, CLIBANCOSCUENTA FROM "
                               "CLIBANCOSDISP WHERE CLIBANCOSCODIGO = ? AND CLIBANCOSACTIVA = '1'"),
                {f[C::Cliente].trimmed()}, [&](dao::Recordset &rs) {
                    const QString entidad = texto(rs.value(0));
                    // A blank bank code leaves the whole cell empty, and an empty cell is what
                    // TotalizaVencimientos counts as cash.
                    if (entidad.trimmed().isEmpty())
                        return;
                    QString digito = texto(rs.value(2));
                    // Missing check digits are shown as asterisks so the account keeps its four
                    // parts, as in 1234-5678-**-0123456789.
                    if (digito.trimmed().isEmpty())
                        digito = QStringLiteral("**");
                    f[C::Domiciliacion] = entidad + u'-' + texto(rs.value(1)) + u'-' + digito + u'-' + texto(rs.value(3));
                });
}

// An article that is not found leaves its six cells empty. It must run before the row's Total is
// worked out, because that takes the levy from the PuntoVerde cell.
void completaArticulo(FilaVencimiento &f)
{
    try {
        if (!data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {f[C::Articulo].trimmed()}))
            return;
        dao::Recordset &art = *data::RsArticulosTabla.get();
        // "01" and "1" are the same VAT type.
        const TasasImpuesto t = LeeTasasImpuesto(documents::NumeroInicial(texto(art.value(QStringLiteral("TipoIVA")))));
        // The two rates go together in one cell, and the surcharge also in its own: 21 and 5.2
        // give 26.20 here and 5.20 in Recargo.
        f[C::IvaRecargo] = ConMascara(t.tipo + t.recargo, Tasa);
        f[C::CodigoIva] = TextoNumero(t.adon);
        f[C::Recargo] = ConMascara(t.recargo, Tasa);
        f[C::CuentaVentas] = numero(art.value(QStringLiteral("CuentaVentas")));
        f[C::PuntoVerde] = numero(art.value(QStringLiteral("TasaPtoVerde")));
    } catch (const dao::Error &) {
    }
}

} // namespace

// The code is cut to a whole number and searched as plain digits, so 19.0 looks for "19". It
// serves VAT and withholding codes alike, since both live in this table. A failed read gives
// whatever was filled before the failure, 0 for the rest.
TasasImpuesto LeeTasasImpuesto(double codigo)
{
    TasasImpuesto t;
    try {
        if (!data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(qint64(codigo))}))
            return t;
        dao::Recordset &iva = *data::RsIVATAB.get();
        t.tipo = documents::NumeroDeCampo(iva.value(QStringLiteral("TipoIVA")));
        t.recargo = documents::NumeroDeCampo(iva.value(QStringLiteral("RecaIVA")));
        t.adon = documents::NumeroInicial(texto(iva.value(QStringLiteral("AdonIVA"))));
    } catch (const dao::Error &) {
    }
    return t;
}

// Returns an empty result, without the warning flag, when the database is closed or the main query
// fails. A caller can't tell that from a range with nothing due.
BusquedaVencimientos BuscaVencimientos(const QDate &desde, const QDate &hasta, bool sinImporte,
                                       const std::function<void(int)> &progreso)
{
    BusquedaVencimientos r;
    if (!data::BaseClientes.isSet())
        return r;
    // One item anywhere in the table whose due date is no date stops the
    // search: the user is offered the list of them instead.
    try {
        dao::RecordsetRef malos = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM clientescyctabla WHERE clientescycfecvcto IS NOT NULL AND "
                           "DATEVALUE(clientescycfecvcto) IS NULL"),
            dao::RecordsetType::Snapshot);
        // Null due dates are not counted: they don't stop the search, they just match no range. If
        // this query fails the flag stays false and the search goes on.
        r.fechasInvalidas = !malos->eof() && malos->value(0).toLongLong() > 0;
        malos->Close();
    } catch (const dao::Error &) {
    }
    if (r.fechasInvalidas)
        return r;

    // The rows are copied and the recordset closed before any is completed, because completing a
    // row runs further queries on the same database.
    std::vector<FilaVencimiento> leidas;
    try {
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT clientescycarticulo, clientescyccliente, clientescycdescrip, clientescycfecvcto, "
                           "clientescycunidades, clientescycprecio, clientescycfecbaja, clientescynumserie, "
                           "clientescylineas FROM clientescyctabla WHERE DATEVALUE(clientescycfecvcto) >= ? AND "
                           "DATEVALUE(clientescycfecvcto) <= ? ORDER BY clientescyccliente, clientescylineas"),
            dao::RecordsetType::Snapshot, {serial(desde), serial(hasta)});
        for (; !rs->eof(); rs->MoveNext()) {
            FilaVencimiento f;
            f[C::Articulo] = texto(rs->value(0));
            f[C::Cliente] = texto(rs->value(1));
            f[C::Concepto] = texto(rs->value(2));
            f[C::Vencimiento] = texto(rs->value(3));
            f[C::Unidades] = numero(rs->value(4));
            f[C::Precio] = numero(rs->value(5));
            f[C::Baja] = texto(rs->value(6));
            f[C::NumeroSerie] = texto(rs->value(7));
            f[C::Linea] = numero(rs->value(8));
            leidas.push_back(f);
        }
        rs->Close();
    } catch (const dao::Error &) {
        return r;
    }

    const size_t n = leidas.size();
    for (size_t i = 0; i < n; ++i) {
        FilaVencimiento &f = leidas[i];
        // The percentage runs over the rows read, kept or not: three rows report 33, 67 and 100.
        if (progreso)
            progreso(int(std::lround(double(i + 1) * 100 / double(n))));
        // The item's own amount decides whether it is due, as stored.
        const std::optional<double> precio = ImporteDelVencimiento(f[C::Precio]);
        // Checked before the lookups, so rows that will be dropped cost no queries. A price of 0
        // passes only with `sinImporte`; an unreadable one does not pass at all.
        if (!precio || (!sinImporte && *precio == 0) || !sinBaja(f[C::Baja]))
            continue;
        completaCliente(f);
        completaArticulo(f);
        // Needs the levy that completaArticulo has just written. Two units at 10 with a levy of
        // 0.5 each bill 21.
        f[C::Total] = TextoNumero(ImporteFacturado(documents::Numero(f[C::Unidades]), *precio,
                                                   documents::Numero(f[C::PuntoVerde])));
        r.filas.push_back(f);
    }
    // Sent again because a search without rows never enters the loop and would leave the progress
    // short of 100.
    if (progreso)
        progreso(100);
    return r;
}

// There is no test for null here, unlike the count in BuscaVencimientos, so items with no date at
// all are listed too. An error midway returns the rows read so far.
std::vector<std::array<QString, 5>> VencimientosInvalidos()
{
    std::vector<std::array<QString, 5>> r;
    if (!data::BaseClientes.isSet())
        return r;
    try {
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT ClientesTabla.CliCodigo, ClientesTabla.CliNombre, clientescyctabla.clientescycarticulo, "
                           "clientescyctabla.clientescycdescrip, clientescyctabla.clientescycfecvcto FROM clientescyctabla "
                           "INNER JOIN ClientesTabla ON clientescyctabla.clientescyccliente = ClientesTabla.CliCodigo "
                           "WHERE DATEVALUE(clientescyctabla.clientescycfecvcto) IS NULL"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            r.push_back({texto(rs->value(0)), texto(rs->value(1)), texto(rs->value(2)), texto(rs->value(3)),
                         texto(rs->value(4))});
        rs->Close();
    } catch (const dao::Error &) {
    }
    return r;
}

// An item whose Total is unreadable adds 0 to the amounts but still counts as a receipt.
TotalesVencimientos TotalizaVencimientos(const std::vector<FilaVencimiento> &filas)
{
    TotalesVencimientos t;
    double suma = 0;
    for (const FilaVencimiento &f : filas) {
        const double importe = ImporteDelVencimiento(f[C::Total]).value_or(0);
        suma += importe;
        if (f[C::Domiciliacion].isEmpty()) {
            ++t.caja;
            t.importeCaja += importe;
        }
    }
    t.recibos = int(filas.size());
    t.banco = t.recibos - t.caja;
    // The total as its row shows it, to the cent.
    t.total = RedondeaImporte(suma);
    // The bank figures come from subtraction, so both parts add up to the total. Items of 10 and
    // 20 with an account and 5 without give 3 receipts: 2 for 30 by bank and 1 for 5 in cash.
    t.importeBanco = t.total - t.importeCaja;
    return t;
}

documents::MascarasDocumento MascarasDeLaTanda()
{
    return documents::MascarasDeLaEmpresa();
}

// The line engine of the documents does the sum, with the company's own mask and rule, so the
// amount in the grid cannot drift from the one the document will bill.
double ImporteFacturado(double unidades, double precio, double tasaPuntoVerde)
{
    documents::LineaRegistro l;
    l.cantidad = unidades;
    l.precio = precio;
    l.tasaPuntoVerde = tasaPuntoVerde;
    documents::ImportesLinea(l, 0, documents::ReglaDeLaEmpresa(MascarasDeLaTanda().MascaraImportes));
    return l.importe.Double();
}

// For example, 31/01/2024 plus one month is 29/02/2024. A negative `meses` goes back in time.
std::optional<QDate> MesesDespues(const QString &fecha, int meses)
{
    const QDate d = ui::LeeFecha(fecha.trimmed());
    if (!d.isValid())
        return std::nullopt;
    return d.addMonths(meses);
}

// Nothing and 0 are different answers: BuscaVencimientos drops an item without a number, while
// TotalizaVencimientos takes it as 0.
std::optional<double> ImporteDelVencimiento(const QString &campo)
{
    return documents::NumeroRegional(campo.trimmed());
}

} // namespace torvex::finance
