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
    static const EsquemaFichero e{
        {"IVATABLA", {Texto("IVAEMPRESA", 5), Texto("IVATRIMESTRE", 2), Texto("IVAPERIODO", 4), Doble("IVAREPBASE7"), Doble("IVAREPCUOTA7"), Doble("IVAREPTOTAL"), Doble("IVASOPORCUOTA1"), Doble("IVASOPORCUOTA2"), Doble("IVASOPORCUOTA3"), Doble("IVASOPORCUOTA4"), Doble("IVASOPORCUOTA5"), Doble("IVASOPORTOTAL"), Doble("IVADIFERENCIA1"), Doble("IVADIFERENCIA2"), Doble("IVADIFERENCIA3"), Doble("IVADIFERENCIA4"), Doble("IVADIFERENCIA5"), Doble("IVADIFERENCIA6"), Doble("IVADIFERENCIA7"), Doble("IVAIMPORTEINGRESO"), Doble("IVAIMPORTECOMPENSAR"), Doble("IVAIMPORTEDEVOLUCION"), Texto("IVAEFECTIVO", 1), Texto("IVAADEUDOCTA", 1), Texto("IVASINACTIVIDAD", 1)}, {Primario("IVAINDEX", {"IVAPERIODO", "IVATRIMESTRE"})}},
    };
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
