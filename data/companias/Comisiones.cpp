#include "data/companias/Comisiones.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/companias/SesionEmpresa.h"
#include "data/maestros/Campos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"

#include <cmath>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseComisiones;
dao::RecordsetRef RsCOMISIONESTAB;

namespace {
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("Comisiones"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaComisiones()
{
    static const EsquemaFichero e{
        {"COMISIONESTAB",
         {NumeroDeDocumento("COMIDOCUMENTO"), Texto("COMIARTICULO", 10), Numero("COMILINEA"), Texto("COMIREPRESENTANTE", 4), Porcentaje("COMICOMISION"), Importe("COMIIMPCOMISION"), Texto("COMILIQUIDADO", 1), Texto("COMIFECHALIQUID", 10), Importe("COMIPRECIOVENTA"), Precio("COMIPRECIOCOSTE"), Cantidad("COMIUNIDADCOSTE"), Texto("COMICODCLIENTE", 10), Texto("COMINOMCLIENTE", 35), ClaseDeDocumento("COMISIONESDOCUMENTO"),
          // Last, so that the listing's field positions stay as they were.
          // The day of the settlement that paid the row as it stands, beside
          // its mark; COMIFECHALIQUID keeps the document's date.
          SerieDeDocumento("COMICANAL"), Texto("COMIFECHAPAGO", 10)},
         {Primario("COMIREPINDICE",
                   {"COMIDOCUMENTO", "COMIARTICULO", "COMILINEA", "COMISIONESDOCUMENTO", "COMICANAL"}),
          Simple("COMIREPINDICEREPRE", {"COMIREPRESENTANTE"})}},
        // Each settlement made: a representative's, for a period.
        // A settlement pays the rows of one year's file: the year it is
        // made in, or (LIQEJERCICIO) an earlier one whose rows changed since.
        {"LIQUIDACIONES",
         {Numero("LIQNUMERO"), Texto("LIQREPRESENTANTE", 4), Texto("LIQDESDE", 10), Texto("LIQHASTA", 10),
          Texto("LIQFECHA", 10), Importe("LIQVENTAS"), Importe("LIQCOMISION"), Texto("LIQEJERCICIO", 4)},
         {Primario("LIQINDICE", {"LIQNUMERO"}), Simple("LIQREPINDICE", {"LIQREPRESENTANTE"})}},
        // What a settlement paid for each commission row: the row's sale and
        // commission as counted (a return's against), less what earlier
        // settlements paid for it; a row taken away since, what they paid,
        // back. With the settlement's own figures, for its paper.
        {"LIQUIDACIONESLINEAS",
         {Numero("LIQLNUMERO"), Texto("LIQLREPRESENTANTE", 4), Texto("LIQLDESDE", 10), Texto("LIQLHASTA", 10),
          Texto("LIQLFECHALIQ", 10), NumeroDeDocumento("LIQLDOCUMENTO"), SerieDeDocumento("LIQLCANAL"),
          ClaseDeDocumento("LIQLTIPO"),
          Numero("LIQLLINEA"), Texto("LIQLARTICULO", 10), Texto("LIQLFECHA", 10), Texto("LIQLCODCLIENTE", 10),
          Texto("LIQLNOMCLIENTE", 35), Porcentaje("LIQLPORCENTAJE"), Importe("LIQLVENTA"), Importe("LIQLCOMISION")},
         {Primario("LIQLINDICE",
                   {"LIQLNUMERO", "LIQLDOCUMENTO", "LIQLCANAL", "LIQLTIPO", "LIQLLINEA", "LIQLARTICULO"})}},
    };
    return e;
}

void CreaBDComisiones()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaComisiones());
}

void AbreBDComisiones()
{
    // The first failure ends the open; what it had not reached stays closed.
    const auto r = ruta();
    if (!r)
        return;
    try {
        BaseComisiones = EspacioTrabajo().OpenDatabase(*r);
        auto rs = BaseComisiones->OpenRecordset(QStringLiteral("COMISIONESTAB"));
        rs->setLockEdits(false);
        RsCOMISIONESTAB = rs;
    } catch (const dao::Error &) {
    }
}

void CierraBDComisiones()
{
    CierraFichero(BaseComisiones, {&RsCOMISIONESTAB});
}

bool GuardaComision(const FilaComision &f)
{
    if (f.porcentaje == 0)
        return false;
    dao::RecordsetRef &rs = RsCOMISIONESTAB;
    const QString tipo = f.tipoDocumento.trimmed();
    const QString serie = f.serie.trimmed();
    const QString articulo = f.articulo.trimmed();
    const auto rellena = [&] {
        rs->setValue(QStringLiteral("COMIDOCUMENTO"), f.documento);
        rs->setValue(QStringLiteral("COMIARTICULO"), articulo);
        rs->setValue(QStringLiteral("COMILINEA"), f.linea);
        rs->setValue(QStringLiteral("COMICOMISION"), f.porcentaje);
        rs->setValue(QStringLiteral("COMIIMPCOMISION"), RedondeaComision(f.importeComision));
        rs->setValue(QStringLiteral("COMIREPRESENTANTE"), f.representante.trimmed());
        rs->setValue(QStringLiteral("COMILIQUIDADO"), QStringLiteral("0"));
        // Written again, it is paid only once a settlement says so again.
        if (rs->hasField(QStringLiteral("COMIFECHAPAGO")))
            rs->setValue(QStringLiteral("COMIFECHAPAGO"), QVariant());
        rs->setValue(QStringLiteral("COMIFECHALIQUID"), f.fecha.trimmed());
        rs->setValue(QStringLiteral("COMIPRECIOVENTA"), f.importeLinea);
        rs->setValue(QStringLiteral("COMICODCLIENTE"), f.codigoCliente.trimmed());
        rs->setValue(QStringLiteral("COMINOMCLIENTE"), f.nombreCliente.trimmed());
        rs->setValue(QStringLiteral("COMIPRECIOCOSTE"), f.precioCoste);
        rs->setValue(QStringLiteral("COMIUNIDADCOSTE"), f.cantidad);
        rs->setValue(QStringLiteral("COMISIONESDOCUMENTO"), tipo);
        rs->setValue(QStringLiteral("COMICANAL"), serie);
    };
    if (f.sinPrevia) {
        rs->AddNew();
        GrabaFila(rs, rellena);
    } else {
        EditaOAnadeFila(rs, QStringLiteral("COMIREPINDICE"), {f.documento, articulo, f.linea, tipo, serie}, rellena);
    }
    return true;
}

double RedondeaComision(double importe, bool pesetas)
{
    return RedondeaDecimal(importe, pesetas ? 0 : 2);
}

double RedondeaComision(double importe)
{
    return RedondeaComision(importe, sesionEmpresa().MonedaEmpresa == QLatin1String("Pesetas"));
}

double CifraComision(const QString &tipoDocumento, double cifra)
{
    return tipoDocumento.trimmed() == QLatin1String("DEVO") ? -std::abs(cifra) : cifra;
}

double ComisionDeFila(const QString &tipoDocumento, double importe)
{
    return CifraComision(tipoDocumento, RedondeaComision(importe));
}

qint64 BorraComisionesDocumento(double documento, const QString &tipoDocumento, const QString &serie)
{
    return BaseComisiones->Execute(
        QStringLiteral("DELETE FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND COMISIONESDOCUMENTO = ? AND COMICANAL = ?"),
        {documento, tipoDocumento.trimmed(), serie.trimmed()});
}

} // namespace torvex::data
