/*
 * Empties the customer-listing table and refills it from the customers in range, in the order
 * asked for, so that the listing finds one row per customer with its phones beside it. The listing
 * and customer databases are both required, the phone one is not. A database error on a single
 * column is swallowed, while one anywhere else in the refill ends it with false.
 */
#include "reports/listings/RellenoListadoClientes.h"

#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/ventas/ListadoClientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

namespace torvex::reports {

bool RellenaListadoClientes(const QString &desde, const QString &hasta, bool alfabetico)
{
    // The file has to exist before it can be opened, so these two calls keep this order.
    data::CreaBDListadoClientes();
    data::AbreBDListadoClientes();
    if (!data::BaseListadoClientes || !data::BaseClientes)
        return false;
    dao::DatabaseRef listado = data::BaseListadoClientes;
    try {
        // The whole refill is one unit: the listing never reads half of it.
        dao::UnitOfWork unidad(listado);
        listado->Execute(QStringLiteral("DELETE FROM ListadoCliTabla"));
        // The ends are compared as text: from "1" to "2" takes in "10", and "9" lies after "10".
        // Only the sort field is joined to the statement, and it is one of two fixed names.
        auto clientes = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT CliCodigo, CliNombre, CliDireccion, CliCodPostal, CliCodPostalLocali, "
                           "CliCodPostalProvin, CliCodPostalPais, CliCif FROM ClientesTabla "
                           "WHERE CliCodigo >= ? AND CliCodigo <= ? ORDER BY ")
                + (alfabetico ? QStringLiteral("CliNombre") : QStringLiteral("CliCodigo")),
            dao::RecordsetType::Snapshot, {desde.trimmed(), hasta.trimmed()});
        auto rs = listado->OpenRecordset(QStringLiteral("ListadoCliTabla"));
        static const char *const campos[] = {"ListCliCodigo", "ListCliNombre", "ListCliDomici", "ListCliCposta",
                                             "ListCliLocali", "ListCliProvin", "ListCliPais", "ListCliCif"};
        static const char *const telefonos[] = {"ListCliTelefono", "ListCliTelefono2", "ListCliTelefono3",
                                                "ListCliTelefono4"};
        for (; !clientes->eof(); clientes->MoveNext()) {
            rs->AddNew();
            // The index serves both the query's columns and campos, so a column added or moved in
            // one must be in the other too.
            for (int i = 0; i < 8; ++i) {
                try {
                    rs->setValue(QLatin1String(campos[i]), clientes->value(i));
                } catch (const dao::Error &) {
                    // A value the column cannot take leaves it empty.
                }
            }
            if (data::BaseTelefonos) {
                // In the order the numbers were stored.
                auto tel = data::BaseTelefonos->OpenRecordset(
                    QStringLiteral("SELECT TELETELEFONO, TELEFAX FROM TELEFON WHERE TELECODIGOEMPRESA = ? AND "
                                   "TELECODIGO = ? ORDER BY rowid"),
                    dao::RecordsetType::Snapshot, {sesion().EmpresaActiva, clientes->value(0)});
                // The row's position picks the phone column, and a fax uses up a position: phone,
                // fax, phone fill ListCliTelefono, ListCliFax and ListCliTelefono3.
                for (int posicion = 0; !tel->eof() && posicion < 4; tel->MoveNext(), ++posicion) {
                    const QString numero = tel->value(0).toString().trimmed();
                    const bool fax = tel->value(1).toString() == QLatin1String("03 Fax");
                    try {
                        rs->setValue(QLatin1String(fax ? "ListCliFax" : telefonos[posicion]), numero);
                    } catch (const dao::Error &) {
                    }
                }
            }
            rs->Update();
        }
        rs->Close();
        // Reached only once the last customer is written; an error before it leaves the unit
        // uncommitted.
        unidad.commit();
    } catch (const dao::Error &) {
        return false;
    }
    return true;
}

} // namespace torvex::reports
