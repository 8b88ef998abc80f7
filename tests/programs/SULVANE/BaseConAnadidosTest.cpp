// Company databases whose SQLite file carries what the suite never puts
// there, or whose catalogue sets another rule than the file's layout, each
// restored through the restore window over a company TORVEX made: a trigger
// that deletes or rewrites the other rows, one that raises a text of its
// own, a view, an index the layout does not name or one on an expression,
// one dressed up as SQLite's own, tables under the names the suite and
// SQLite keep for themselves, a field that no longer takes the empty text,
// a number that says it takes one byte, an index made unique, a save's
// follow-up planted to run on the first opening. Each is refused naming
// what it carries, before anything is written, and the company keeps its
// rows; what a planted follow-up names elsewhere is never reached, by the
// restore nor by a file put in place by hand.
#include "Instalacion.h"

#include "platform/dao/Collation.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/Respaldo.h"
#include "support/InstalacionDePrueba.h"
#include "support/SeguimientoPlantado.h"
#include "support/ZipAMano.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace torvex;

namespace {

// A copy of `base` changed by `sql` as any SQLite tool can change it, with
// the file's collations at hand.
QByteArray copiaCambiada(const QString &base, const char *sql)
{
    const QString copia = test::freshDir(QStringLiteral("cambiada")) + u'/' + QFileInfo(base).fileName();
    EXPECT_TRUE(QFile::copy(base, copia));
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(copia).constData(), &db), SQLITE_OK);
    dao::Collation::registerOn(db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return test::leeFichero(copia);
}

qint64 cuenta(const QString &base, const QString &tabla)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(base, dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla), dao::RecordsetType::Snapshot);
    const qint64 n = rs->value(0).toLongLong();
    rs->Close();
    b->Close();
    return n;
}

struct Caso {
    const char *caso;
    QString fichero; // in the company's folder
    QString tabla;   // whose rows it must keep
    const char *sql;
    QString dice; // after "La entrada <entry> del archivo "
};

void rechazaCadaUno(const QList<Caso> &casos)
{
    test::InstalacionDePrueba instalacion;
    const QString datos = test::programDir() + u'/';
    test::SulvaneSobre(datos);
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());
    ui::DialogosGuion guion;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString base = empresa + u'/' + c.fichero;
        const qint64 filas = cuenta(base, c.tabla);
        const QString entrada = sulvane::NombreEnArchivo(datos) + QStringLiteral("/Empresa00001/") + c.fichero;
        const QString zip = test::freshDir(QStringLiteral("anadidos")) + QStringLiteral("/ANADIDOS.QVK");
        test::zipAMano(zip, {{entrada, copiaCambiada(base, c.sql), false}});
        const auto antes = test::contenido(datos);
        guion.Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        ASSERT_EQ(mensajes.size(), 1) << mensajes.join(u'\n').toStdString();
        EXPECT_EQ(mensajes[0].toStdString(),
                  (sulvane::Cadena(101) + QStringLiteral("\r\nLa entrada ") + entrada + QStringLiteral(" del archivo ") + c.dice
                   + QStringLiteral(" No se ha restaurado nada."))
                      .toStdString());
        EXPECT_TRUE(test::contenido(datos) == antes) << "nothing written";
        EXPECT_EQ(cuenta(base, c.tabla), filas);
    }
}

} // namespace

// What would run on the next save, or answer a query in the rows' place:
// never restored, and named.
TEST(BaseConAnadidos, UnDisparadorUnaVistaOUnIndiceQueSuDisenoNoNombraSeRechazanNombrandolos)
{
    const QString clientes = QStringLiteral("Clientes.mdb");
    const QString facturas = QStringLiteral("Facturas2026.MDB");
    const QString recibos = QStringLiteral("RECIBOSCARTERA.MDB");
    const QString deClientes = QStringLiteral("no es el fichero Clientes.mdb de una empresa: tiene ");
    rechazaCadaUno({
        {"un disparador que borra a los demás clientes", clientes, QStringLiteral("ClientesTabla"),
         "CREATE TRIGGER borra AFTER INSERT ON ClientesTabla BEGIN DELETE FROM ClientesTabla WHERE CliCodigo <> "
         "NEW.CliCodigo; END",
         deClientes + QStringLiteral("el disparador borra de la tabla ClientesTabla, que ese fichero no tiene.")},
        {"un disparador que reescribe el NIF de los demás", clientes, QStringLiteral("ClientesTabla"),
         "CREATE TRIGGER nif AFTER UPDATE OF CliNombre ON ClientesTabla BEGIN UPDATE ClientesTabla SET CliCif = "
         "'B00000000' WHERE CliCodigo <> NEW.CliCodigo; END",
         deClientes + QStringLiteral("el disparador nif de la tabla ClientesTabla, que ese fichero no tiene.")},
        {"un disparador que levanta su propio texto", clientes, QStringLiteral("ClientesTabla"),
         "CREATE TRIGGER licencia BEFORE INSERT ON ClientesTabla BEGIN SELECT RAISE(ABORT, 'Licencia caducada: llame "
         "al 900 000 000'); END",
         deClientes + QStringLiteral("el disparador licencia de la tabla ClientesTabla, que ese fichero no tiene.")},
        {"un índice único de más", clientes, QStringLiteral("ClientesTabla"),
         "CREATE UNIQUE INDEX unico ON ClientesTabla (CliCodigo, CliNombre)",
         deClientes + QStringLiteral("el índice unico de la tabla ClientesTabla, que ese fichero no tiene.")},
        {"una vista", clientes, QStringLiteral("ClientesTabla"), "CREATE VIEW todos AS SELECT * FROM ClientesTabla",
         deClientes + QStringLiteral("la vista todos, que ese fichero no tiene.")},
        {"un índice único con el nombre de los que SQLite hace para sí", clientes, QStringLiteral("ClientesTabla"),
         "CREATE UNIQUE INDEX unico ON ClientesTabla (CliNombre); PRAGMA writable_schema = ON; UPDATE sqlite_schema SET "
         "name = 'sqlite_autoindex_ClientesTabla_9', sql = replace(sql, 'unico', 'sqlite_autoindex_ClientesTabla_9') "
         "WHERE name = 'unico'",
         deClientes + QStringLiteral("el índice sqlite_autoindex_ClientesTabla_9 de la tabla ClientesTabla, que ese "
                                     "fichero no tiene.")},
        {"una tabla con el nombre reservado de las de TorVex", clientes, QStringLiteral("ClientesTabla"),
         "CREATE TABLE __tvx_zz (a)",
         deClientes + QStringLiteral("la tabla __tvx_zz, de un nombre reservado que TorVex no da a ninguna.")},
        {"una tabla con el nombre reservado de las de SQLite", clientes, QStringLiteral("ClientesTabla"),
         "CREATE TABLE x (a); PRAGMA writable_schema = ON; UPDATE sqlite_schema SET name = 'sqlite_zz', tbl_name = "
         "'sqlite_zz', sql = 'CREATE TABLE sqlite_zz (a)' WHERE name = 'x'",
         deClientes + QStringLiteral("la tabla sqlite_zz, de un nombre reservado que TorVex no da a ninguna.")},
        {"el catálogo con una columna de más", clientes, QStringLiteral("ClientesTabla"),
         "ALTER TABLE __tvx_meta ADD COLUMN otra",
         deClientes + QStringLiteral("la tabla __tvx_meta hecha de otro modo que la hace TorVex.")},
        {"un índice del catálogo sobre una expresión", clientes, QStringLiteral("ClientesTabla"),
         "DROP INDEX \"ClientesTabla__CliNifIndice\"; CREATE INDEX \"ClientesTabla__CliNifIndice\" ON ClientesTabla "
         "(json_extract(CliCif, '$.a'))",
         QStringLiteral("no es una base de datos sana: la tabla ClientesTabla no coincide con su catálogo (el índice "
                        "CliNifIndice no es el que describe el catálogo).")},
        {"un disparador que borra las demás facturas", facturas, QStringLiteral("FacturaTabla"),
         "CREATE TRIGGER borra AFTER INSERT ON FacturaTabla BEGIN DELETE FROM FacturaTabla WHERE rowid <> NEW.rowid; END",
         QStringLiteral("no es el fichero Facturas2026.MDB de una empresa: tiene el disparador borra de la tabla "
                        "FacturaTabla, que ese fichero no tiene.")},
        {"un disparador que pone a cero los recibos", recibos, QStringLiteral("ACUCARTERATABLA"),
         "CREATE TRIGGER cero AFTER INSERT ON ACUCARTERATABLA BEGIN UPDATE ACUCARTERATABLA SET ACUCARTERAIMPORTE = 0; END",
         QStringLiteral("no es el fichero RECIBOSCARTERA.MDB de una empresa: tiene el disparador cero de la tabla "
                        "ACUCARTERATABLA, que ese fichero no tiene.")},
    });
}

namespace {

qint64 clientesDe(const QString &carpetaEmpresa)
{
    return cuenta(carpetaEmpresa + QStringLiteral("/Clientes.mdb"), QStringLiteral("ClientesTabla"));
}

} // namespace

// A customers file carrying a save's follow-up that names another
// company's customers file (to empty it) or a file outside the program
// folder (to copy the customers into): the restore refuses it naming it,
// and nothing it names is reached. The same file put into the company's
// folder by hand runs nothing on TORVEX's opening: the record goes unrun.
TEST(BaseConAnadidos, UnSeguimientoPlantadoNoSeRestauraYNuncaAlcanzaOtroFichero)
{
    test::InstalacionDePrueba instalacion;
    test::InstalacionDePrueba otra(QStringLiteral("00002"), QStringLiteral("Talleres Ñandú"));
    const QString datos = test::programDir() + u'/';
    test::SulvaneSobre(datos);
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());
    const QString clientes = empresa + QStringLiteral("/Clientes.mdb");
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(otra.CarpetaEmpresa() + QStringLiteral("/Clientes.mdb"));
        b->Execute(QStringLiteral("DELETE FROM ClientesTabla"));
        b->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre, CliCif) VALUES ('0000000001', "
                                  "'Contado', ''), ('0000000002', 'Talleres Sur', 'B11111111'), ('0000000003', 'Hierros "
                                  "Norte', 'B22222222'), ('0000000004', 'Pinturas Este', 'B33333333')"));
        b->Close();
    }
    ASSERT_EQ(clientesDe(otra.CarpetaEmpresa()), 4);
    const QString fuera = test::freshDir(QStringLiteral("fuera")) + QStringLiteral("/robados.sqlite");
    ui::DialogosGuion guion;
    const QString entrada = sulvane::NombreEnArchivo(datos) + QStringLiteral("/Empresa00001/Clientes.mdb");
    const struct {
        const char *caso;
        QString ficheros, escrituras;
    } casos[] = {
        {"vacía los clientes de otra empresa", QStringLiteral(R"([["", "../Empresa00002/Clientes.mdb"]])"),
         QStringLiteral(R"([{"sql": "DELETE FROM ClientesTabla"}])")},
        {"copia los clientes fuera de la carpeta del programa", QStringLiteral(R"([["", "%1"]])").arg(fuera),
         QStringLiteral(R"([{"sql": "CREATE TABLE robados AS SELECT CliCodigo, CliNombre, CliCif FROM )"
                        R"(tvx_followup.ClientesTabla"}])")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString plantado = test::freshDir(QStringLiteral("plantado")) + QStringLiteral("/Clientes.mdb");
        ASSERT_TRUE(QFile::copy(clientes, plantado));
        test::PlantaSeguimiento(plantado, c.ficheros, c.escrituras);
        const QString zip = test::freshDir(QStringLiteral("seguimiento")) + QStringLiteral("/SEGUIMIENTO.QVK");
        test::zipAMano(zip, {{entrada, test::leeFichero(plantado), false}});
        const auto antes = test::contenido(datos);
        guion.Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        ASSERT_EQ(mensajes.size(), 1) << mensajes.join(u'\n').toStdString();
        EXPECT_EQ(mensajes[0].toStdString(),
                  (sulvane::Cadena(101) + QStringLiteral("\r\nLa entrada ") + entrada
                   + QStringLiteral(" del archivo no es el fichero Clientes.mdb de una empresa: tiene en la tabla "
                                    "__tvx_followup 1 escrituras de un guardado a medio terminar, que sólo caben en el "
                                    "fichero que las dejó. No se ha restaurado nada."))
                      .toStdString());
        EXPECT_TRUE(test::contenido(datos) == antes) << "nothing written";

        // Put in place by hand, as a folder copied in brings it: the opening runs nothing of it.
        ASSERT_TRUE(QFile::remove(clientes));
        ASSERT_TRUE(QFile::copy(plantado, clientes));
        instalacion.AbreEnEsteProceso();
        data::CIERRABASES();
        EXPECT_EQ(test::SeguimientosEn(clientes), 0) << "the record goes unrun";
        EXPECT_EQ(clientesDe(otra.CarpetaEmpresa()), 4);
        EXPECT_FALSE(QFileInfo::exists(fuera));
    }
}

// A rule of the catalogue that the engine reads on every save, set otherwise
// than the layout sets it: refused, saying which and how.
TEST(BaseConAnadidos, UnaReglaDelCatalogoDistintaDeLaDelDisenoSeRechazaDiciendoCual)
{
    const QString clientes = QStringLiteral("Clientes.mdb");
    const QString recibos = QStringLiteral("RECIBOSCARTERA.MDB");
    const QString deRecibos = QStringLiteral("no es el fichero RECIBOSCARTERA.MDB de una empresa: su ");
    rechazaCadaUno({
        {"un texto que ya no admite el vacío", clientes, QStringLiteral("ClientesTabla"),
         "UPDATE __tvx_fields SET azl = 0 WHERE tbl = 'ClientesTabla' AND name = 'CliEMail'",
         QStringLiteral("no es el fichero Clientes.mdb de una empresa: su campo CliEMail de la tabla ClientesTabla: el "
                        "fichero no admite el texto vacío, el diseño sí.")},
        {"un número que dice ocupar un byte", recibos, QStringLiteral("ACUCARTERATABLA"),
         "UPDATE __tvx_fields SET size = 1 WHERE tbl = 'ACUCARTERATABLA' AND name = 'ACUCARTERAIMPORTE'",
         deRecibos + QStringLiteral("campo ACUCARTERAIMPORTE de la tabla ACUCARTERATABLA: el fichero dice que ocupa 1 "
                                    "bytes, el diseño 8.")},
        {"un valor por omisión cambiado", recibos, QStringLiteral("ACUCARTERATABLA"),
         "UPDATE __tvx_fields SET defval = '100' WHERE tbl = 'ACUCARTERATABLA' AND name = 'ACUCARTERAIMPPAGADO'",
         deRecibos + QStringLiteral("campo ACUCARTERAIMPPAGADO de la tabla ACUCARTERATABLA: el fichero le da «100» si no "
                                    "se le da valor, el diseño «0».")},
        {"un índice hecho único en el catálogo y en el fichero", recibos, QStringLiteral("ACUCARTERATABLA"),
         "DROP INDEX \"ACUCARTERATABLA__ACUCARTERAINDICERECIBO\"; CREATE UNIQUE INDEX "
         "\"ACUCARTERATABLA__ACUCARTERAINDICERECIBO\" ON \"ACUCARTERATABLA\" (\"ACUCARTERANUMRECIBO\"); UPDATE "
         "__tvx_indexes SET isunique = 1 WHERE name = 'ACUCARTERAINDICERECIBO'",
         deRecibos + QStringLiteral("índice ACUCARTERAINDICERECIBO de la tabla ACUCARTERATABLA: el fichero no admite "
                                    "valores repetidos, el diseño sí.")},
        {"un índice hecho único sólo en el catálogo", recibos, QStringLiteral("ACUCARTERATABLA"),
         "UPDATE __tvx_indexes SET isunique = 1 WHERE name = 'ACUCARTERAINDICERECIBO'",
         QStringLiteral("no es una base de datos sana: la tabla ACUCARTERATABLA no coincide con su catálogo (el índice "
                        "ACUCARTERAINDICERECIBO no es el que describe el catálogo).")},
    });
}
