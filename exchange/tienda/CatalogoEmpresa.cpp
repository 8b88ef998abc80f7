/*
 * Reads from the company's data what the shop needs: publishable articles, families, zones,
 * manufacturers and suppliers. The article and family lists run over their own snapshots and
 * complete each row by seeking in shared recordsets that are expected to be open already. A
 * successful seek leaves the shared recordset on the row found, and its fields are read from there
 * straight away. Queries that cannot be opened give an empty list instead of an error.
 */
#include "exchange/tienda/CatalogoEmpresa.h"

#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/Proveedores.h"
#include "data/companias/Zonas.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "platform/dao/Error.h"

#include <exception>
#include <optional>

namespace torvex::exchange {

namespace {

// Reads a field of the row the recordset stands on, with null turned into an empty text.
QString texto(const dao::RecordsetRef &rs, const char *campo)
{
    const QVariant v = rs->value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString();
}

// The row of a table found by its one-field key, or nothing.
bool busca(const dao::RecordsetRef &rs, const char *indice, const QString &clave)
{
    // The index has to be chosen before Seek, which searches by the current one. A closed
    // recordset and an error both count as not found, so callers need a single check; after false
    // they must not read the row.
    try {
        if (!rs.isSet() || !rs->isOpen())
            return false;
        rs->setIndex(QString::fromLatin1(indice));
        rs->Seek(QStringLiteral("="), {clave});
        return !rs->noMatch();
    } catch (const std::exception &) {
        return false;
    }
}

// Code and description of every row of a query; a query that cannot run
// gives none.
QList<CodigoDescripcion> pares(const dao::DatabaseRef &base, const QString &sql)
{
    QList<CodigoDescripcion> lista;
    try {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot);
        // Rows are added as they are read, so an error partway leaves those already gathered in
        // the list.
        for (; !rs->eof(); rs->MoveNext())
            lista.push_back({rs->value(0).toString(), rs->value(1).toString()});
        rs->Close();
    } catch (const std::exception &) {
    }
    return lista;
}

} // namespace

// An unknown VAT type gives N, as does an AdonIVA that is empty or not a number, since toInt turns
// it into 0.
QString LetraIvaTienda(const QString &tipoIva)
{
    if (!busca(data::RsIVATAB, "INDIVA", tipoIva.trimmed()))
        return QStringLiteral("N");
    switch (texto(data::RsIVATAB, "AdonIVA").trimmed().toInt()) {
    case 2:
        return QStringLiteral("R");
    case 3:
        return QStringLiteral("S");
    case 4:
        return QStringLiteral("L");
    default:
        return QStringLiteral("N");
    }
}

QList<ArticuloWeb> ArticulosWeb()
{
    QList<ArticuloWeb> lista;
    dao::RecordsetRef rs;
    try {
        rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo, Descripcion, Detalles, Familia, TipoIVA, TipoEsServicio, FabricCodigo, "
                           "ProveedorCodigo, TarifaPrecioVenta7, TarifaPrecioVenta8, TarifaPrecioVenta9, "
                           "TarifaPrecioVenta10, TarifaPrecioVenta11, Imagen FROM ArticulosTabla "
                           "WHERE PublicableWeb = '1' ORDER BY Familia, Descripcion"),
            dao::RecordsetType::Snapshot);
    } catch (const std::exception &) {
        return lista;
    }
    for (; !rs->eof(); rs->MoveNext()) {
        ArticuloWeb a;
        // The seeks move the shared recordsets and not the article snapshot, so the loop keeps its
        // place. An article whose family is not found is still listed, with the family fields left
        // as a new ArticuloWeb has them; the same goes for the shop family inside.
        if (busca(data::RsFAMI, "FAMIINDICE", texto(rs, "Familia"))) {
            a.familia = texto(data::RsFAMI, "FAMICODIGO");
            a.descripcionFamilia = texto(data::RsFAMI, "FAMIDESCRIPCION").left(30);
            a.familiaPublicada = texto(data::RsFAMI, "famipublic") == QStringLiteral("1");
            const QString tienda = texto(data::RsFAMI, "FAMIECOMERCE").trimmed();
            if (busca(data::RsECOMERCEFAMITABLA, "ECOMERCEFAMIINDICE", tienda)) {
                a.familiaTienda = texto(data::RsECOMERCEFAMITABLA, "ECOMERCEFAMICODIGO");
                a.descripcionFamiliaTienda = texto(data::RsECOMERCEFAMITABLA, "ECOMERCEFAMIDESCRIPCION");
            }
        }
        a.codigo = texto(rs, "ArtCodigo");
        a.descripcion = texto(rs, "Descripcion");
        a.detalle = texto(rs, "Detalles");
        a.iva = LetraIvaTienda(texto(rs, "TipoIVA"));
        // The comparison is made on the number, so "1" and "1.0" both mark a service.
        a.servicio = texto(rs, "TipoEsServicio").trimmed().toDouble() == 1;
        const QString fabricante = texto(rs, "FabricCodigo");
        // An empty code does not overwrite the value a new ArticuloWeb starts with; the supplier
        // below is treated alike.
        if (!fabricante.isEmpty())
            a.fabricante = fabricante;
        const QString proveedor = texto(rs, "ProveedorCodigo");
        // The last five characters are kept: "0000123" becomes "00123", and a shorter code stays
        // whole.
        if (!proveedor.isEmpty())
            a.proveedor = proveedor.right(5);
        // The five prices come from fields 7 to 11: i = 0 reads TarifaPrecioVenta7 and i = 4 reads
        // TarifaPrecioVenta11. A null price becomes 0.
        for (int i = 0; i < 5; ++i)
            a.precios[size_t(i)] = rs->value(QStringLiteral("TarifaPrecioVenta%1").arg(7 + i)).toDouble();
        a.imagen = texto(rs, "Imagen");
        lista.push_back(a);
    }
    rs->Close();
    return lista;
}

QList<CodigoDescripcion> ZonasEmpresa()
{
    return pares(data::BaseZonas, QStringLiteral("SELECT ZONCODIGO, ZONDESCRIPCION FROM ZONATAB ORDER BY ZONDESCRIPCION"));
}

QList<CodigoDescripcion> FabricantesEmpresa()
{
    return pares(data::BaseFabricantes,
                 QStringLiteral("SELECT FABCODIGO, FABDESCRIPCION FROM FABRICA ORDER BY FABDESCRIPCION"));
}

QList<CodigoDescripcion> ProveedoresEmpresa()
{
    return pares(data::BaseProveedores,
                 QStringLiteral("SELECT ProvCodigo, ProvNombre FROM ProveedoresTabla ORDER BY ProvNombre"));
}

QList<FamiliaWeb> FamiliasWeb()
{
    QList<FamiliaWeb> lista;
    try {
        // Ordering by the shop's family keeps together the company families that share one.
        dao::RecordsetRef rs = data::BaseFamilias->OpenRecordset(
            QStringLiteral("SELECT FAMICODIGO, FAMIDESCRIPCION, FAMIECOMERCE FROM FAMI WHERE FAMIECOMERCE <> '' "
                           "AND famipublic = '1' ORDER BY FAMIECOMERCE"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const QString tienda = texto(rs, "FAMIECOMERCE");
            // A family whose shop code is not in the shop family table is left out, since its
            // description could not be given. The code is trimmed for the search but listed as
            // stored.
            if (!busca(data::RsECOMERCEFAMITABLA, "ECOMERCEFAMIINDICE", tienda.trimmed()))
                continue;
            lista.push_back({tienda, texto(data::RsECOMERCEFAMITABLA, "ECOMERCEFAMIDESCRIPCION"), texto(rs, "FAMICODIGO"),
                             texto(rs, "FAMIDESCRIPCION")});
        }
        rs->Close();
    } catch (const std::exception &) {
    }
    return lista;
}

} // namespace torvex::exchange
