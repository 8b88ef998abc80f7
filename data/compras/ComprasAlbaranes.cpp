#include "data/compras/ComprasAlbaranes.h"

#include "data/ModuloFichero.h"
#include "data/compras/DocumentoCompra.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

dao::DatabaseRef BaseComprasAlbaranes;
dao::RecordsetRef RsComprasAlbaranesTabla;
dao::RecordsetRef RsCOMPRASALBARANESLineas;

namespace {
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("ComprasAlbaranes"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaComprasAlbaranes()
{
    static const EsquemaFichero e = EsquemaDocumentoCompra({
        "ComprasAlbaranes",
        "COMPRASALBARAN",
        {"COMPRASALBARANNumeroRecibo", "COMPRASALBARANNumeroPedido", "COMPRASALBARANNumeroPresup",
         "COMPRASALBARANNumeroFactur", "ComprasAlbaranNumerosudocu"},
        "COMPRASALBARANES",
        "COMPRASALBARAN2",
    });
    return e;
}

void CreaBDComprasAlbaranes()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaComprasAlbaranes());
}

void AbreBDComprasAlbaranes()
{
    const EsquemaFichero &tablas = EsquemaComprasAlbaranes();
    if (const auto r = ruta())
        AbreFichero(*r, BaseComprasAlbaranes,
                    {{tablas[0].nombre, &RsComprasAlbaranesTabla}, {tablas[1].nombre, &RsCOMPRASALBARANESLineas}});
}

void CierraBDComprasAlbaranes()
{
    CierraFichero(BaseComprasAlbaranes, {&RsComprasAlbaranesTabla, &RsCOMPRASALBARANESLineas});
}

} // namespace torvex::data
