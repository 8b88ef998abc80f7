/*
 * Records per article how many units a document had when loaded and when saved, in a scratch file
 * of the session's user. RenuevaBDFacturaTemp starts it afresh, AnotaUnidadesCargadas writes a row
 * per article, and AnotaUnidadesGrabadas later fills in the saved units of rows already there.
 * Both writers go through anota, which does nothing while TablaVariStock is not set.
 */
#include "data/ventas/VariacionStock.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"

#include <QFile>

#include <functional>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseFacturaTemp;
dao::RecordsetRef TablaVariStock;

std::optional<QString> RutaBDFacturaTemp()
{
    const QString &usuario = sesion().UsuarioActivo;
    if (!EsParteDeRutaSegura(usuario))
        return std::nullopt;
    return RutaEmpresa("FACTURATEMP" + usuario + ".MDB");
}

const EsquemaFichero &EsquemaVariacionStock()
{
    static const EsquemaFichero e{
        {"VARISTOCK",
         {Texto("VARICODIGOARTI", 10), Cantidad("VARIUNIDADESINI"), Cantidad("VARIUNIDADESFIN")},
         {IndiceEsquema{"VARIINDICENUMERO", {"VARICODIGOARTI"}, true, true}}},
    };
    return e;
}

void CreaBDFacturaTemp()
{
    if (const auto r = RutaBDFacturaTemp())
        CreaFichero(*r, EsquemaVariacionStock());
}

void AbreBDFacturaTemp()
{
    if (const auto r = RutaBDFacturaTemp())
        AbreFichero(*r, BaseFacturaTemp, {{"VARISTOCK", &TablaVariStock}});
}

void CierraBDFacturaTemp()
{
    CierraFichero(BaseFacturaTemp, {&TablaVariStock});
}

void RenuevaBDFacturaTemp()
{
    // The handles are closed before the delete, since the engine cannot delete a database file
    // that is still open.
    CierraBDFacturaTemp();
    if (const auto r = RutaBDFacturaTemp()) {
        try {
            if (QFile::exists(*r))
                dao::DBEngine::DeleteDatabaseFile(*r);
        } catch (const dao::Error &) {
            // Held elsewhere: the create below keeps it and it is reused.
        }
    }
    CreaBDFacturaTemp();
    AbreBDFacturaTemp();
}

namespace {

// The row of the article, sought and handed over to be written; a failure
// is passed over and leaves no pending change. Nothing when the file is not
// open.
void anota(const QString &articulo, const std::function<void(dao::Recordset &, bool)> &escribe)
{
    if (!TablaVariStock.isSet())
        return;
    try {
        dao::Recordset &t = *TablaVariStock;
        // Seek works on the current index, so the index is chosen first on each call.
        t.setIndex(QStringLiteral("VARIINDICENUMERO"));
        t.Seek(QStringLiteral("="), {articulo});
        escribe(t, !t.noMatch());
    } catch (const dao::Error &) {
        // Drops a half-made Edit or AddNew so that it does not linger into the next call; the
        // inner catch covers a CancelUpdate that fails too.
        try {
            TablaVariStock->CancelUpdate();
        } catch (const dao::Error &) {
        }
    }
}

} // namespace

void AnotaUnidadesCargadas(const QString &articulo, double unidades)
{
    anota(articulo, [&](dao::Recordset &t, bool existe) {
        // Editing an existing row keeps one per article: loading 3 units and then 5 for the same
        // article leaves 5, with the saved units back at 0.
        existe ? t.Edit() : t.AddNew();
        t.setValue(QStringLiteral("VARICODIGOARTI"), articulo);
        t.setValue(QStringLiteral("VARIUNIDADESINI"), unidades);
        t.setValue(QStringLiteral("VARIUNIDADESFIN"), 0.0);
        t.Update();
    });
}

void AnotaUnidadesGrabadas(const QString &articulo, double unidades)
{
    anota(articulo, [&](dao::Recordset &t, bool existe) {
        if (!existe)
            return;
        t.Edit();
        t.setValue(QStringLiteral("VARIUNIDADESFIN"), unidades);
        t.Update();
    });
}

} // namespace torvex::data
