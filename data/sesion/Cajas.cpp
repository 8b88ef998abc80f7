/*
 * Keeps the till configuration file: its layout, its creation, opening and closing, the default
 * till and the reading of one till. A single list of fields feeds both the table's layout and the
 * default row, so the two cannot drift apart. Creation comes first, then opening, which fills the
 * shared recordset and adds the default till; reading a till works on that same recordset until
 * closing.
 */
#include "data/sesion/Cajas.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Error.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCajas;
dao::RecordsetRef RsCAJASTABLA;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("Configuracion de Cajas.mdb")); }
} // namespace

namespace {

struct CampoCaja {
    CampoEsquema campo;
    QVariant defecto; // the default till's value; none: saved without one
};

// The till fields in their order, each with the default till's value.
const std::vector<CampoCaja> &camposCaja()
{
    // The order here is the order of the table's columns, and a field added here reaches the
    // layout and, when it has a value, the default till as well.
    static const std::vector<CampoCaja> c{
        {Texto("CAJASCODIGO", 4), QStringLiteral("0001")},
        {Texto("CAJASDESCRIPCION", 35), QStringLiteral("Caja Principal")},
        {Texto("CAJASEMPLEADO", 4), {}},
        {Texto("CAJASALMACEN", 4), QStringLiteral("0001")},
        {Texto("CAJASFPAGO", 4), QStringLiteral("0001")},
        {Texto("CAJASGRUMOVI", 4), {}},
        {Texto("CAJASAVISASTOCK", 1), QStringLiteral("0")},
        {Texto("CAJASIMPRIMETICCOBRAR", 1), QStringLiteral("1")},
        {Importe("CAJASREMANENTE"), 0},
        {Texto("CAJASACTIVARVISOR", 1), QStringLiteral("1")},
        {Texto("CAJASACTIVARPUBLI", 1), QStringLiteral("1")},
        {Cantidad("CAJASTIEMPOPUBLI"), 10},
        {Texto("CAJASPUBLITEXTO", 50), QStringLiteral("Quintavo")},
        {Memo("CAJASPUBLITEXTOMOVIL"), QStringLiteral("KESTRELON")},
        {Texto("CAJASBIENVEUNO", 35), QStringLiteral("Gracias")},
        {Texto("CAJASBIENVEDOS", 35), QStringLiteral("Siguiente Cliente")},
        {Texto("CAJASARTIUNO", 35), QStringLiteral("Descripción")},
        {Texto("CAJASARTIDOS", 35), QStringLiteral("Precio")},
        {Texto("CAJASTOTAL", 35), QStringLiteral("Total")},
        {Texto("CAJASENTREGA", 35), QStringLiteral("Entrega")},
        {Texto("CAJASCAMBIO", 35), QStringLiteral("A devolver")},
        {Texto("CAJASCONFITICKET", 35), QStringLiteral("Ticket1.tck")},
        {Texto("CAJASCONFITICKETFRA", 35), QStringLiteral("Factura1.fct")},
        {Texto("CAJASCONFIAPARTADOS", 4), QStringLiteral("0001")},
        {Texto("CAJASCONFIVALES", 4), QStringLiteral("0001")},
        {Texto("CAJASIMPARQUEOS", 1), QStringLiteral("1")},
        {Texto("CAJASIMPCIERRES", 1), QStringLiteral("1")},
        {Texto("CAJASIMPFACTURAS", 1), {}},
        {Texto("CAJASCODIGOCLIENTE", 10), QStringLiteral("0000000001")},
        {Texto("CAJASCTACONTABLE", 15), QStringLiteral("4300000001")},
        {Texto("CAJASTIPOTERMINAL", 4), QStringLiteral("0001")},
        {Texto("CAJASNOMBRETERMINAL", 35), QStringLiteral("Grupo General")},
        {Texto("CAJASCANALFACTURACION", 35), QStringLiteral("00")},
        {Texto("CAJASLECTURAARTICULOS", 1), {}},
        {Texto("CAJASCAMBIOUSUARIO", 1), {}},
        {Recuento("CAJASNUMEROCOPIAS"), 1},
    };
    return c;
}

} // namespace

const EsquemaFichero &EsquemaCajas()
{
    static const EsquemaFichero esquema = [] {
        // The table starts with its key on CAJASCODIGO and no fields; the loop below copies them
        // from the list, leaving the default values behind.
        TablaEsquema t{"CAJASTABLA", {}, {Primario("CAJASINDICE", {"CAJASCODIGO"})}};
        for (const CampoCaja &c : camposCaja())
            t.campos.push_back(c.campo);
        return EsquemaFichero{t};
    }();
    return esquema;
}

void CreaBDCajas()
{
    // The stand-in layout of earlier builds, which held only the default till.
    static const QStringList retirados = {"CAJCODIGO", "CAJDESCRIPCION", "CAJSERIE", "CAJALMACEN", "CAJGRUPO"};
    // A file just created already has the layout, so adapting is kept for one that existed before,
    // with the retired field names passed along.
    if (const auto r = ruta())
        if (CreaFichero(*r, EsquemaCajas(), dao::LangSpanish) == ResultadoCrea::Existia)
            AdaptaFichero(*r, EsquemaCajas(), retirados);
}

void AbreBDCajas()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseCajas, {{"CAJASTABLA", &RsCAJASTABLA}});
    // Comes after the opening because the default till is looked up and added through
    // RsCAJASTABLA.
    InsertaCajaPorDefecto();
}

void CierraBDCajas()
{
    CierraFichero(BaseCajas, {&RsCAJASTABLA});
}

void InsertaCajaPorDefecto()
{
    // The code sought here must equal the default of CAJASCODIGO in the field list; if they
    // differed, the row looked for and the row added would be two different tills.
    AnadeSiFalta(RsCAJASTABLA, QStringLiteral("CAJASINDICE"), {QStringLiteral("0001")}, [] {
        ValoresFila v;
        for (const CampoCaja &c : camposCaja())
            if (c.defecto.isValid())
                v.push_back({c.campo.nombre, c.defecto});
        return v;
    });
}

std::optional<QVariantMap> LeeCaja(const QString &codigo)
{
    try {
        // The lookup leaves the shared recordset on the till's row and the loop below copies from
        // there, so nothing may move it in between.
        if (!BuscaFila(RsCAJASTABLA, QStringLiteral("CAJASINDICE"), {codigo}))
            return std::nullopt;
        QVariantMap fila;
        // The names come from the open recordset and not from the layout, which is why a column
        // absent from the file is simply absent from the map.
        for (int i = 0; i < RsCAJASTABLA->fieldCount(); ++i)
            fila.insert(RsCAJASTABLA->fieldName(i), RsCAJASTABLA->value(i));
        return fila;
    } catch (const dao::Error &) {
        // An engine error gives the caller the same answer as an unknown code.
        return std::nullopt;
    }
}

} // namespace torvex::data
