/*
 * Keeps the periodic VAT returns of a company in a single database in its folder, with all years
 * together in the table IVATABLA. The schema is put together from numbered runs of fields, and
 * creating uses it along with the error rules of this form. Opening sets the database and its one
 * recordset, and closing takes both.
 */
#include "data/companias/Modelo300.h"

#include "data/ModuloFichero.h"
#include "data/companias/ReglasModelos.h"
#include "data/empresa/PasosBase.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseModelo300;
dao::RecordsetRef RsIVATABLA;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("MODELO IVA 300.MDB")); }
} // namespace

const EsquemaFichero &EsquemaModelo300()
{
    // Built once, on the first call. The primary key is year and quarter, without the company, as
    // the file belongs to one company already.
    static const EsquemaFichero e = [] {
        TablaEsquema t{"IVATABLA", {Texto("IVAEMPRESA", 5), Texto("IVATRIMESTRE", 2), Texto("IVAPERIODO", 4)},
                       {Primario("IVAINDEX", {"IVAPERIODO", "IVATRIMESTRE"})}};
        Serie(t.campos, "IVAREPBASE", 1, 7, ClaseCifra::Importe);
        // Six percentages against seven bases and seven quotas: the seventh pair has none.
        Serie(t.campos, "IVAREPPORCEN", 1, 6, ClaseCifra::Porcentaje);
        Serie(t.campos, "IVAREPCUOTA", 1, 7, ClaseCifra::Importe);
        t.campos.push_back(Importe("IVAREPTOTAL"));
        Serie(t.campos, "IVASOPORCUOTA", 1, 5, ClaseCifra::Importe);
        t.campos.push_back(Importe("IVASOPORTOTAL"));
        // Box 29 is the share attributable to the State, a percentage.
        Serie(t.campos, "IVADIFERENCIA", 1, 7, ClaseCifra::Importe);
        // Counts back from the end, so it has to stay right after the series is added. There are
        // 37 fields here and the series takes positions 30 to 36; 37 - 6 = 31 is its second field,
        // IVADIFERENCIA2. A field appended before this line would shift the percentage to another
        // box.
        t.campos[t.campos.size() - 6].clase = ClaseCifra::Porcentaje;
        for (const char *c : {"IVAIMPORTEINGRESO", "IVAIMPORTECOMPENSAR", "IVAIMPORTEDEVOLUCION"})
            t.campos.push_back(Importe(c));
        for (const char *c : {"IVAEFECTIVO", "IVAADEUDOCTA", "IVASINACTIVIDAD"})
            t.campos.push_back(Texto(c, 1));
        return EsquemaFichero{t};
    }();
    return e;
}

void CreaBDModelo300()
{
    CreaConReglas(ruta(), EsquemaModelo300(), ReglasModelos::Crea300());
}

void AbreBDModelo300()
{
    AbreFichero(ruta(), BaseModelo300, {{"IVATABLA", &RsIVATABLA}});
}

void CierraBDModelo300()
{
    CierraFichero(BaseModelo300, {&RsIVATABLA});
}

} // namespace torvex::data
