/*
 * Keeps the chart of accounts in step with the two accounts of an article. A caller opens a unit
 * of work over Bases and then calls Escribe or Borra inside it. Before a deletion QuitaUsadas has
 * to run first: it blanks the accounts still in use, and blank accounts are what Bases and Borra
 * pass over.
 */
#include "masters/articulos/CuentasArticulo.h"

#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/maestros/Articulos.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/dao/Error.h"

namespace torvex::masters {

namespace {

// Whether another article keeps the account as its sales or purchase account.
bool deOtroArticulo(const QString &cuenta, const QString &articulo)
{
    // The article table is searched by number, so an account that is not a number matches no
    // article and gives false.
    bool ok = false;
    const double numero = cuenta.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    try {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM ArticulosTabla WHERE TRIM(ArtCodigo) <> ? AND "
                           "(CuentaVentas = ? OR CuentaCompras = ?)"),
            dao::RecordsetType::Snapshot, dao::Params{articulo.trimmed(), numero, numero});
        const bool usada = rs->value(0).toLongLong() > 0;
        rs->Close();
        return usada;
    } catch (const dao::Error &) {
        return true; // kept when it cannot be told
    }
}

void escribe(const QString &numero, const QString &titulo)
{
    // The shared record may still hold the last customer's identity: an
    // article's account has none.
    data::CuentaEnCurso &c = data::cuentaEnCurso();
    c = data::CuentaEnCurso{};
    c.NumCuenta = numero;
    c.Titulo = titulo.left(35);
    data::EscribeCuentaPlan(c);
}

} // namespace

std::vector<dao::DatabaseRef> CuentasArticulo::Bases() const
{
    // One filled account is enough to need the files.
    if (ventas.trimmed().isEmpty() && compras.trimmed().isEmpty())
        return {};
    return BasesDelPlan();
}

std::vector<dao::DatabaseRef> CuentasArticulo::BasesDelPlan()
{
    std::vector<dao::DatabaseRef> bases;
    // Closed files are skipped, so the list may be empty.
    for (const dao::DatabaseRef &b : {data::BasePlanContable, data::BaseExportTxt}) {
        if (BaseAbierta(b))
            bases.push_back(b);
    }
    return bases;
}

void CuentasArticulo::Escribe() const
{
    escribe(ventas, QStringLiteral("Ventas ") + descripcion);
    escribe(compras, QStringLiteral("Compras ") + descripcion);
}

void CuentasArticulo::QuitaUsadas(const QString &articulo)
{
    for (QString *cuenta : {&ventas, &compras}) {
        if (cuenta->trimmed().isEmpty())
            continue;
        // The other articles are asked first, and CuentaEnUso only when none of them has the
        // account. Any text it returns counts as use.
        if (deOtroArticulo(*cuenta, articulo) || !data::CuentaEnUso(*cuenta).isEmpty())
            cuenta->clear();
    }
}

void CuentasArticulo::Borra() const
{
    for (const QString &cuenta : {ventas, compras}) {
        if (cuenta.trimmed().isEmpty())
            continue;
        // A record of its own carries just the number, so the shared one that escribe fills is not
        // touched here.
        data::CuentaEnCurso c;
        c.NumCuenta = cuenta;
        data::BorraCuentaPlan(c);
    }
}

} // namespace torvex::masters
