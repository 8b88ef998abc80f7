#include "data/ventas/Albaranes.h"

#include "data/ModuloFichero.h"
#include "data/RastroDocumentos.h"
#include "data/ventas/DocumentoVentas.h"
#include "data/ventas/RutasVentas.h"
#include "platform/dao/Error.h"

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

// An index of our own beside the file's layout (outside its catalogue, so
// the layout keeps exactly its own indexes): a save of an invoice asks for
// the delivery-note lines that name it in ALBARAN2DocuVa, which no index of
// the layout serves. Made on the first opening that can write the file;
// until then the question is answered without it.
QString sqlIndiceEnlaces()
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON ALBARANESLineas (ALBARAN2DocuVa, ALBARAN2Canal, "
                          "ALBARAN2CodArticulo)")
        .arg(IndiceEnlacesAlbaranes);
}

void indiceEnlaces()
{
    try {
        dao::RecordsetRef rs = BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'index' AND name = ?"),
            dao::RecordsetType::Snapshot, {IndiceEnlacesAlbaranes});
        const bool hay = rs->value(0).toLongLong() > 0;
        rs->Close();
        if (!hay)
            BaseAlbaranes->Execute(sqlIndiceEnlaces());
    } catch (const dao::Error &) {
    }
}

} // namespace

const EsquemaFichero &EsquemaAlbaranes()
{
    static const EsquemaFichero esquema = [] {
        TablaEsquema lineas = LineasVentas(DocumentoAlbaranes());
        lineas.propios << sqlIndiceEnlaces();
        return ConRastro({cabecera(), lineas});
    }();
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
    if (const auto ruta = RutaBDAlbaranes()) {
        AbreFichero(*ruta, BaseAlbaranes, {{"AlbaranesTabla", &TablaAlbaranes}, {"ALBARANESLineas", &LineasAlbaranes}});
        if (BaseAlbaranes.isSet())
            indiceEnlaces();
    }
}

void CierraBDAlbaranes()
{
    CierraFichero(BaseAlbaranes, {&TablaAlbaranes, &LineasAlbaranes});
}

} // namespace torvex::data
