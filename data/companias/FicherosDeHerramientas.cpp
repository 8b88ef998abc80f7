#include "data/companias/FicherosDeHerramientas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/ventas/RutasVentas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"

#include <QFileInfo>

namespace torvex::data {

using namespace campos;

const EsquemaFichero &EsquemaTraspasos()
{
    static const EsquemaFichero e{
        {"FacturasTraspasadas",
         {Texto("TRASEjercicio", 4), Doble("TRASNumero"), Texto("TRASCanal", 2), Texto("TRASOrigen", 50)},
         {Primario("TRASIndice", {"TRASEjercicio", "TRASNumero", "TRASCanal"})}},
        {"GastosTraspasados",
         {Texto("GASTEjercicio", 4), Texto("GASTProveedor", 15), Texto("GASTDocumento", 10), Texto("GASTFecha", 10),
          Texto("GASTAsiento", 7)},
         {Primario("GASTIndice", {"GASTEjercicio", "GASTProveedor", "GASTDocumento", "GASTFecha"})}},
    };
    return e;
}

QString RutaTraspasos()
{
    return RutaEmpresa(QStringLiteral("Traspasos.MDB"));
}

bool CreaBDTraspasos()
{
    return CreaFichero(RutaTraspasos(), EsquemaTraspasos()) != ResultadoCrea::Fallido;
}

dao::DatabaseRef BaseTraspasos;
dao::RecordsetRef RsFacturasTraspasadas;
dao::RecordsetRef RsGastosTraspasados;

namespace {
void abreTraspasos(const QString &ruta)
{
    AbreFichero(ruta, BaseTraspasos,
                {{"FacturasTraspasadas", &RsFacturasTraspasadas}, {"GastosTraspasados", &RsGastosTraspasados}});
}
} // namespace

bool AbreBDTraspasos()
{
    const QString ruta = RutaTraspasos();
    if (!CreaBDTraspasos())
        return false;
    // Open already, and the open company's: another company's file is closed first.
    if (BaseTraspasos.isSet() && BaseTraspasos->isOpen()) {
        if (QFileInfo(BaseTraspasos->name()).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
            return true;
        CierraBDTraspasos();
    }
    abreTraspasos(ruta);
    return BaseTraspasos.isSet() && BaseTraspasos->isOpen();
}

bool AbreBDTraspasosSiHay()
{
    if (BaseTraspasos.isSet() && BaseTraspasos->isOpen())
        return false;
    const QString ruta = dao::DBEngine::resolvePath(RutaTraspasos());
    if (!QFileInfo::exists(ruta))
        return false;
    abreTraspasos(ruta);
    return BaseTraspasos.isSet() && BaseTraspasos->isOpen();
}

void CierraBDTraspasos() { CierraFichero(BaseTraspasos, {&RsFacturasTraspasadas, &RsGastosTraspasados}); }

const EsquemaFichero &EsquemaMarcasConversion()
{
    static const EsquemaFichero e = {
        {TablaMarcasConversion, {{QStringLiteral("Sentido"), dao::FieldType::Text, 1}, {QStringLiteral("Fichero"), dao::FieldType::Text, 0}}, {}}};
    return e;
}

QString RutaMarcasConversion()
{
    return RutaEmpresa(QStringLiteral("CONVERSION MONEDAS.MDB"));
}

bool CreaBDMarcasConversion()
{
    return CreaFichero(RutaMarcasConversion(), EsquemaMarcasConversion()) != ResultadoCrea::Fallido;
}

const EsquemaFichero &EsquemaTempListado()
{
    static const EsquemaFichero e{
        {"TEMPLISTTABLA",
         {Texto("TEMPLISTCONCEPTO", 50), Doble("TEMPLISTTOTAL"), Fecha("TEMPLISTVENCIMIENTO"),
          Texto("TEMPLISTTELEFONO", 15), Texto("TEMPLISTDOMICILIA", 30), Texto("TEMPLISTCLIENTE", 50)},
         {}},
    };
    return e;
}

// One scratch file per user: two workstations printing the summary at once
// never empty each other's rows.
std::optional<QString> RutaTempListado()
{
    const QString usuario = sesion().UsuarioActivo;
    if (!EsCodigoUsuarioParaFichero(usuario))
        return std::nullopt;
    return RutaEnPrograma(QStringLiteral("TEMPLISTADO ") + usuario + QStringLiteral(".MDB"));
}

void CreaBDTempListado()
{
    if (const auto r = RutaTempListado())
        CreaFichero(*r, EsquemaTempListado());
}

} // namespace torvex::data
