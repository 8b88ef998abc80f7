#include "data/companias/CarteraContabilidad.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCarteraContabilidad;
dao::RecordsetRef RsCarteraTabla;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("Cartera Contabilidad.mdb")); }
} // namespace

const EsquemaFichero &EsquemaCarteraContabilidad()
{
    static const EsquemaFichero e{
        {"CarteraTabla",
         {Texto("CarCodigo", 4), Texto("CarDescripcion", 35), Memo("Notas"), Texto("CarTipo", 1)},
         {Primario("CarCodigoIndice", {"CarCodigo"}), Simple("CarDescripcionIndice", {"CarDescripcion"})}},
    };
    return e;
}

void CreaBDCarteraContabilidad()
{
    CreaFichero(ruta(), EsquemaCarteraContabilidad());
}

void AbreBDCarteraContabilidad()
{
    AbreFichero(ruta(), BaseCarteraContabilidad, {{"CarteraTabla", &RsCarteraTabla}});
    InsertaCarterasPorDefecto();
}

void CierraBDCarteraContabilidad()
{
    CierraFichero(BaseCarteraContabilidad, {&RsCarteraTabla});
}

QString CarteraDeClientes()
{
    return QStringLiteral("0001");
}

void InsertaCarterasPorDefecto()
{
    static const char *const filas[][2] = {
        {"0001", "Clientes"}, {"0002", "Proveedores"}, {"0003", "Remesas"}, {"0004", "Impagados"}, {"0005", "Caja"},
    };
    for (const auto &f : filas) {
        const QString codigo = QString::fromLatin1(f[0]);
        AnadeSiFalta(RsCarteraTabla, QStringLiteral("CarCodigoIndice"), {codigo}, [&] {
            return ValoresFila{{"CarCodigo", codigo},
                               {"CarDescripcion", QString::fromLatin1(f[1])},
                               {"CarTipo", codigo == QStringLiteral("0005") ? QStringLiteral("1") : QStringLiteral("0")}};
        });
    }
}

} // namespace torvex::data
