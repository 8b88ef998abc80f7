/*
 * Keeps the warehouses file: its layout, create, open and close, and the four rows it should hold.
 * Opening fills the two globals and then puts back the rows that are missing, writing through the
 * recordset just opened.
 */
#include "data/maestros/Almacenes.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseAlmacenes;
dao::RecordsetRef RsALMACEN;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("ALMACENES.MDB")); }
} // namespace

const EsquemaFichero &EsquemaAlmacenes()
{
    static const EsquemaFichero esquema{
        {"ALMACEN",
         {Texto("ALMCODIGO", 4), Texto("ALMDESCRI", 50), Texto("ALMCALLE", 50), Texto("ALMCODPOSTAL", 5),
          Texto("ALMPOBLACION", 50), Texto("ALMTELEFONO", 14), Texto("ALMFAX", 14), Texto("ALMEMAIL", 50),
          Texto("ALMMATERVEN", 1)},
         {Primario("ALMACENINDICE", {"ALMCODIGO"})}},
    };
    return esquema;
}

void CreaBDAlmacenes()
{
    CreaFichero(ruta(), EsquemaAlmacenes());
}

void AbreBDAlmacenes()
{
    AbreFichero(ruta(), BaseAlmacenes, {{"ALMACEN", &RsALMACEN}});
    // Needs RsALMACEN, so it comes after the open. It runs at each open: a default warehouse
    // deleted by the user returns the next time.
    InsertaAlmacenesPorDefecto();
}

void CierraBDAlmacenes()
{
    CierraFichero(BaseAlmacenes, {&RsALMACEN});
}

void InsertaAlmacenesPorDefecto()
{
    // The codes are text keys, so the leading zeros count: "0001" is not "1". The names need
    // fromUtf8, since Latin-1 would split the "é" of "Almacén" into two characters.
    static const char *const filas[][2] = {
        {"0001", "Almacén principal"},
        {"0002", "Reparaciones"},
        {"0003", "Reparaciones Clientes"},
        {"0004", "Reparaciones Proveedores"},
    };
    for (const auto &f : filas) {
        const QString codigo = QString::fromUtf8(f[0]);
        AnadeSiFalta(RsALMACEN, QStringLiteral("ALMACENINDICE"), {codigo}, [&] {
            return ValoresFila{{"ALMCODIGO", codigo}, {"ALMDESCRI", QString::fromUtf8(f[1])}};
        });
    }
}

} // namespace torvex::data
