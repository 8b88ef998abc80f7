/*
 * Keeps the bills of materials in two tables, headers and lines, and ties them with SQLite
 * triggers instead of checks in the callers. The schema hands each table the triggers that act on
 * it. After making a new file, creation opens it once more and has the relation checked and
 * completed. Opening and closing work on the shared handles below, while the relation functions
 * take whatever database they are given and leave those handles alone.
 */
#include "data/maestros/Escandallos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseEscandallos;
dao::RecordsetRef RsESCANTABLA;
dao::RecordsetRef RsESCANLINEAS;

namespace {

QString ruta() { return RutaEmpresa(QStringLiteral("ESCANDALLOS.MDB")); }

// Numbers nobody wrote read as empty, as the bills window expects.
CampoEsquema dobleSinDefecto(const char *nombre, ClaseCifra clase)
{
    return DeClase(CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Double, 0, QString()}, clase);
}

// Must stay the same text as the first name in kDisparadores: TieneRelacionEscandallos looks for
// this name alone, so a mismatch would make a complete relation look absent.
const QString kRelacion = QStringLiteral("Relacionescanlineas");

// One trigger per rule of the relation; the first one's name tells whether
// the file has it.
const char *const kDisparadores[][2] = {
    {"Relacionescanlineas",
     "CREATE TRIGGER \"Relacionescanlineas\" AFTER DELETE ON ESCANTABLA FOR EACH ROW BEGIN "
     "DELETE FROM ESCANLINEAS WHERE ESCANLINEACODIGO = OLD.ESCANCODIGO; END"},
    {"Relacionescanlineas_codigo",
     "CREATE TRIGGER \"Relacionescanlineas_codigo\" AFTER UPDATE OF ESCANCODIGO ON ESCANTABLA FOR EACH ROW "
     "WHEN NEW.ESCANCODIGO IS NOT OLD.ESCANCODIGO BEGIN "
     "UPDATE ESCANLINEAS SET ESCANLINEACODIGO = NEW.ESCANCODIGO WHERE ESCANLINEACODIGO = OLD.ESCANCODIGO; END"},
    {"Relacionescanlineas_alta",
     "CREATE TRIGGER \"Relacionescanlineas_alta\" BEFORE INSERT ON ESCANLINEAS FOR EACH ROW "
     "WHEN NOT EXISTS (SELECT 1 FROM ESCANTABLA WHERE ESCANCODIGO = NEW.ESCANLINEACODIGO) BEGIN "
     "SELECT RAISE(ABORT, 'Relacionescanlineas'); END"},
    {"Relacionescanlineas_cambio",
     "CREATE TRIGGER \"Relacionescanlineas_cambio\" BEFORE UPDATE OF ESCANLINEACODIGO ON ESCANLINEAS FOR EACH ROW "
     "WHEN NOT EXISTS (SELECT 1 FROM ESCANTABLA WHERE ESCANCODIGO = NEW.ESCANLINEACODIGO) BEGIN "
     "SELECT RAISE(ABORT, 'Relacionescanlineas'); END"},
};

} // namespace

const EsquemaFichero &EsquemaEscandallos()
{
    // Entries 0 and 1 of kDisparadores act on ESCANTABLA, 2 and 3 on ESCANLINEAS, so reordering
    // that array would give a table the wrong triggers. The key of the lines joins bill and
    // article, so an article can stand only once in a bill.
    static const EsquemaFichero esquema{
        {"ESCANTABLA",
         {Texto("ESCANCODIGO", 10), Texto("ESCANDESCRI", 50), Texto("ESCANCODARTI", 10), Memo("ESCANNOTAS"),
          Texto("ESCANCODALMACEN", 4), Texto("ESCANTIPOMATERIA", 1), Texto("ESCANDESALMACEN", 35),
          Texto("ESCANNOMBREALMA", 35), dobleSinDefecto("ESCANUNIDADES", ClaseCifra::Cantidad), dobleSinDefecto("ESCANCOSTUNITARIO", ClaseCifra::Precio),
          dobleSinDefecto("ESCANCOSTTOTAL", ClaseCifra::Importe)},
         {Primario("ESCANINDICENUM", {"ESCANCODIGO"}), Simple("ESCANINDICEALF", {"ESCANDESCRI"}),
          Simple("ESCANCODARTI", {"ESCANCODARTI"})},
         {QString::fromLatin1(kDisparadores[0][1]), QString::fromLatin1(kDisparadores[1][1])}},
        {"ESCANLINEAS",
         {Texto("ESCANLINEACODIGO", 10), Texto("ESCANLINEACODART", 10), Texto("ESCANLINEADESART", 50),
          dobleSinDefecto("ESCANLINEAUNIDAD", ClaseCifra::Cantidad), dobleSinDefecto("ESCANLINEAPRECIO", ClaseCifra::Precio), dobleSinDefecto("ESCANLINEASUBTOT", ClaseCifra::Importe),
          Texto("ESCANLINEATIPO", 1), Texto("ESCANLINEACODALMA", 4)},
         {Primario("ESCANLINEAINDICENUM", {"ESCANLINEACODIGO", "ESCANLINEACODART"})},
         {QString::fromLatin1(kDisparadores[2][1]), QString::fromLatin1(kDisparadores[3][1])}},
    };
    return esquema;
}

// Does not catch dao::Error itself; CreaRelacionEscandallos calls it inside its own try.
bool TieneRelacionEscandallos(dao::Database &base)
{
    auto rs = base.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                                 dao::RecordsetType::Snapshot, {kRelacion});
    const bool hay = !rs->eof();
    rs->Close();
    return hay;
}

// Can be run again after a partial attempt, as it adds just the triggers that are absent.
// Renumbering works with the guards in place because the cascade fires after the header has
// changed: when bill "A1" becomes "B2", the lines' update to "B2" already finds its header.
bool CreaRelacionEscandallos(dao::Database &base)
{
    try {
        if (TieneRelacionEscandallos(base))
            return true;
        // The triggers check later writes only, so lines already without a bill must be counted
        // first. With the header "A1" and lines for "A1" and "B7" the count is 1 and nothing is
        // added.
        auto huerfanas = base.OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM ESCANLINEAS WHERE NOT EXISTS "
                           "(SELECT 1 FROM ESCANTABLA WHERE ESCANCODIGO = ESCANLINEAS.ESCANLINEACODIGO)"),
            dao::RecordsetType::Snapshot);
        const bool hay = huerfanas->value(0).toLongLong() > 0;
        huerfanas->Close();
        if (hay)
            return false;
        // The first trigger goes last: its name is the mark of a whole relation.
        for (int i = int(std::size(kDisparadores)) - 1; i >= 0; --i) {
            // SQLite refuses to create a trigger whose name exists, so each one is looked up
            // before it is made.
            auto existe = base.OpenRecordset(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                dao::RecordsetType::Snapshot, {QString::fromLatin1(kDisparadores[i][0])});
            const bool ya = !existe->eof();
            existe->Close();
            if (!ya)
                base.Execute(QString::fromLatin1(kDisparadores[i][1]));
        }
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

void CreaBDEscandallos()
{
    // Only a file made just now goes on; an existing one is not touched here.
    if (CreaFichero(ruta(), EsquemaEscandallos()) != ResultadoCrea::Creado)
        return;
    try {
        // A connection of its own, closed again below, so BaseEscandallos keeps what it held.
        dao::DatabaseRef base = EspacioTrabajo().OpenDatabase(ruta(), dao::OpenMode::Shared);
        CreaRelacionEscandallos(*base);
        base->Close();
    } catch (const dao::Error &) {
        // the production program's opening adds it
    }
}

void AbreBDEscandallos()
{
    AbreFichero(ruta(), BaseEscandallos, {{"ESCANTABLA", &RsESCANTABLA}, {"ESCANLINEAS", &RsESCANLINEAS}});
}

void CierraBDEscandallos()
{
    CierraFichero(BaseEscandallos, {&RsESCANTABLA, &RsESCANLINEAS});
}

} // namespace torvex::data
