#include "data/ventas/FacturasTemporal.h"

#include "data/ModuloFichero.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/RutasVentas.h"

#include <cassert>

namespace torvex::data {

dao::DatabaseRef BaseFacturasTemporal;
dao::RecordsetRef TablaFacturasTemporal;
dao::RecordsetRef LineasFacturasTemporal;

namespace {

// Gives a field the letter case this file has always created it with; the
// position stays, and a copy by name pairs it with the year's file anyway.
void otraCaja(TablaEsquema &t, const QString &nombre)
{
    for (auto &c : t.campos) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            c.nombre = nombre;
            return;
        }
    }
    assert(!"campo desconocido");
}

TablaEsquema cabecera()
{
    TablaEsquema t = CabeceraVentasSinCaja(DocumentoFacturas());
    for (const char *n : {"FACTURANumfpago", "FACTURATipo1", "FACTURAPorcuotas1", "FACTURATipo2",
                          "FACTURAPorcuotas2", "FACTURATipo3", "FACTURAPorcuotas3", "FACTURAIva"})
        otraCaja(t, QString::fromLatin1(n));
    // Due dates and pending amounts of the invoice's first five receipts.
    for (int i = 1; i <= 5; ++i)
        t.campos.push_back({QString("FACTURAFechaVto%1").arg(i), dao::FieldType::Date});
    for (int i = 1; i <= 5; ++i)
        t.campos.push_back(DeClase({QString("FACTURAImporteVto%1").arg(i), dao::FieldType::Double}, ClaseCifra::Importe));
    return t;
}

} // namespace

const EsquemaFichero &EsquemaFacturasTemporal()
{
    static const EsquemaFichero esquema{cabecera(), LineasVentasSinTpv(DocumentoFacturas())};
    return esquema;
}

std::optional<QString> RutaBDFacturasTemporal()
{
    return RutaFicheroUsuario("FacturasTemporal");
}

void CreaBDFacturasTemporal()
{
    if (const auto ruta = RutaBDFacturasTemporal())
        CreaFichero(*ruta, EsquemaFacturasTemporal());
}

void AbreBDFacturasTemporal()
{
    if (const auto ruta = RutaBDFacturasTemporal())
        AbreFichero(*ruta, BaseFacturasTemporal,
                    {{"FacturaTabla", &TablaFacturasTemporal}, {"FACTURASLineas", &LineasFacturasTemporal}});
}

} // namespace torvex::data
