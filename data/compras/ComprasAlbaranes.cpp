/*
 * Manages the yearly file of purchase delivery notes and reads a note's lines for label printing.
 * Its schema is the shared purchase layout filled in with this kind's names, and opening binds the
 * header and lines tables to the two global recordsets. The label query goes through the same
 * global database, so it finds lines only after the open.
 */
#include "data/compras/ComprasAlbaranes.h"

#include "data/ModuloFichero.h"
#include "data/RastroDocumentos.h"
#include "data/compras/DocumentoCompra.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

dao::DatabaseRef BaseComprasAlbaranes;
dao::RecordsetRef RsComprasAlbaranesTabla;
dao::RecordsetRef RsCOMPRASALBARANESLineas;

namespace {
// The active year is read on each call, so changing it between create and open leads to another
// file. Without a path, create and open do nothing.
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("ComprasAlbaranes"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaComprasAlbaranes()
{
    // The order of the five link names matters: positions 1 to 3 are marked as numbers of other
    // documents, the first and last are not.
    static const EsquemaFichero e = ConRastro(EsquemaDocumentoCompra({
        "ComprasAlbaranes",
        "COMPRASALBARAN",
        {"COMPRASALBARANNumeroRecibo", "COMPRASALBARANNumeroPedido", "COMPRASALBARANNumeroPresup",
         "COMPRASALBARANNumeroFactur", "ComprasAlbaranNumerosudocu"},
        "COMPRASALBARANES",
        "COMPRASALBARAN2",
    }));
    return e;
}

void CreaBDComprasAlbaranes()
{
    if (const auto r = ruta()) {
        CreaFichero(*r, EsquemaComprasAlbaranes());
        // The file is created without the free fields; only the layout registered for upgrades has
        // them.
        FijaEsquemaDeActualizacion(*r, ConLibresDeCompra(EsquemaComprasAlbaranes(), QStringLiteral("ComprasAlbaran")));
    }
}

void AbreBDComprasAlbaranes()
{
    // Table 0 is the header and table 1 the lines, the order in which EsquemaDocumentoCompra
    // returns them.
    const EsquemaFichero &tablas = EsquemaComprasAlbaranes();
    if (const auto r = ruta())
        AbreFichero(*r, BaseComprasAlbaranes,
                    {{tablas[0].nombre, &RsComprasAlbaranesTabla}, {tablas[1].nombre, &RsCOMPRASALBARANESLineas}});
}

void CierraBDComprasAlbaranes()
{
    CierraFichero(BaseComprasAlbaranes, {&RsComprasAlbaranesTabla, &RsCOMPRASALBARANESLineas});
}

QList<LineaAlbaranEtiquetas> LineasAlbaranParaEtiquetas(double numero, const QString &serie)
{
    QList<LineaAlbaranEtiquetas> lineas;
    if (!BaseComprasAlbaranes)
        return lineas;
    // The column names are the line prefix COMPRASALBARAN2 plus the layout's suffixes, so changing
    // either breaks this text.
    auto rs = BaseComprasAlbaranes->OpenRecordset(
        QStringLiteral("SELECT COMPRASALBARAN2CodArticulo, COMPRASALBARAN2DesArticulo, COMPRASALBARAN2Precio, "
                       "COMPRASALBARAN2Cantidad FROM COMPRASALBARANESLineas "
                       "WHERE COMPRASALBARAN2Numero = ? AND COMPRASALBARAN2Canal = ? ORDER BY COMPRASALBARAN2Linea"),
        dao::RecordsetType::Snapshot, {numero, serie});
    // Values are read by position and must follow the SELECT order.
    for (; !rs->eof(); rs->MoveNext())
        lineas.append({rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toDouble(),
                       rs->value(3).toDouble()});
    rs->Close();
    return lineas;
}

} // namespace torvex::data
