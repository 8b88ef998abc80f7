/*
 * Holds the table of portfolio kinds, fills in its five default rows and decides whether a kind is
 * paid or collected. Opening the file sets the shared recordset, which the default rows are then
 * written through and the later lookups read. The codes "0001" to "0005" are fixed here, and the
 * decision rests on them before it looks at any stored type.
 */
#include "data/companias/CarteraContabilidad.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"
#include "platform/dao/Error.h"
#include "platform/dao/ValueCodec.h"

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

QString CarteraDeProveedores()
{
    return QStringLiteral("0002");
}

bool CarteraDePagos(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == CarteraDeProveedores())
        return true;
    // Compared as text: "0003" stops here, "0006" goes on to its row. "0005" must stop here too,
    // as its default row carries type "1" and would otherwise count as payments.
    if (c.isEmpty() || c <= QStringLiteral("0005"))
        return false;
    try {
        // The lookup moves the shared recordset, and the type is then read from the row it stands
        // on.
        if (!BuscaFila(RsCarteraTabla, QStringLiteral("CarCodigoIndice"), {c}))
            return false;
        return dao::ValueCodec::leadingNumber(RsCarteraTabla->value("CarTipo").toString()) == 1;
    } catch (const dao::Error &) {
        return false; // an unreadable kind settles as a collection
    }
}

// Needs the table open, so it runs after AbreFichero at each opening.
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
