#include "data/ventas/Albaranes.h"

#include "data/ModuloFichero.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/RutasVentas.h"

namespace torvex::data {

dao::DatabaseRef BaseAlbaranes;
dao::RecordsetRef TablaAlbaranes;
dao::RecordsetRef LineasAlbaranes;

namespace {

TablaEsquema cabecera()
{
    TablaEsquema t = CabeceraVentas(DocumentoAlbaranes());
    t.indices.push_back({IndiceArqueosCierres,
                         {"ALBARANCodigoCaja", "ALBARANNumeroAperturaCierre", "ALBARANNumeroArqueo"},
                         false,
                         false});
    return t;
}

} // namespace

const EsquemaFichero &EsquemaAlbaranes()
{
    static const EsquemaFichero esquema{cabecera(), LineasVentas(DocumentoAlbaranes())};
    return esquema;
}

std::optional<QString> RutaBDAlbaranes()
{
    return RutaFicheroEjercicio("Albaranes");
}

void CreaBDAlbaranes()
{
    if (const auto ruta = RutaBDAlbaranes())
        CreaFichero(*ruta, EsquemaAlbaranes());
}

void AbreBDAlbaranes()
{
    if (const auto ruta = RutaBDAlbaranes())
        AbreFichero(*ruta, BaseAlbaranes, {{"AlbaranesTabla", &TablaAlbaranes}, {"ALBARANESLineas", &LineasAlbaranes}});
}

void CierraBDAlbaranes()
{
    CierraFichero(BaseAlbaranes, {&TablaAlbaranes, &LineasAlbaranes});
}

} // namespace torvex::data
