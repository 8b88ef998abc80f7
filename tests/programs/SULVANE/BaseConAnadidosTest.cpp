// Company databases whose SQLite file carries what the suite never puts
// there, or whose catalogue sets another rule than the file's layout, each
// restored through the restore window over a company TORVEX made: a trigger
// that deletes or rewrites the other rows, one that raises a text of its
// own, a view, an index the layout does not name or one on an expression,
// a field that no longer takes the empty text, a number that says it takes
// one byte, an index made unique. Each is refused naming what it carries,
// before anything is written, and the company keeps its rows.
#include "Instalacion.h"

#include "platform/dao/Collation.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/Respaldo.h"
#include "support/InstalacionDePrueba.h"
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
    const bool xdg = qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    ASSERT_TRUE(xdg);
    test::InstalacionDePrueba instalacion;
    const QString datos = test::programDir() + u'/';
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());
    sulvane::InicializaOpciones();
    sulvane::GuardaValorClave(sulvane::ClaveGeneral, QStringLiteral("RutaFenlora"), datos);
    sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1"));
    sulvane::estado() = sulvane::EstadoPrograma{};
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
         QStringLiteral("no es el fichero Clientes.mdb de una empresa: su campo CliEMail de la tabla ClientesTabla no "
                        "admite el texto vacío, y en ese fichero sí.")},
        {"un número que dice ocupar un byte", recibos, QStringLiteral("ACUCARTERATABLA"),
         "UPDATE __tvx_fields SET size = 1 WHERE tbl = 'ACUCARTERATABLA' AND name = 'ACUCARTERAIMPORTE'",
         deRecibos + QStringLiteral("campo ACUCARTERAIMPORTE de la tabla ACUCARTERATABLA dice ocupar 1 bytes, y en ese "
                                    "fichero 8.")},
        {"un valor por omisión cambiado", recibos, QStringLiteral("ACUCARTERATABLA"),
         "UPDATE __tvx_fields SET defval = '100' WHERE tbl = 'ACUCARTERATABLA' AND name = 'ACUCARTERAIMPPAGADO'",
         deRecibos + QStringLiteral("campo ACUCARTERAIMPPAGADO de la tabla ACUCARTERATABLA toma «100» si no se le da "
                                    "valor, y en ese fichero «0».")},
        {"un índice hecho único en el catálogo y en el fichero", recibos, QStringLiteral("ACUCARTERATABLA"),
         "DROP INDEX \"ACUCARTERATABLA__ACUCARTERAINDICERECIBO\"; CREATE UNIQUE INDEX "
         "\"ACUCARTERATABLA__ACUCARTERAINDICERECIBO\" ON \"ACUCARTERATABLA\" (\"ACUCARTERANUMRECIBO\"); UPDATE "
         "__tvx_indexes SET isunique = 1 WHERE name = 'ACUCARTERAINDICERECIBO'",
         deRecibos + QStringLiteral("índice ACUCARTERAINDICERECIBO de la tabla ACUCARTERATABLA no admite valores "
                                    "repetidos, y en ese fichero sí.")},
        {"un índice hecho único sólo en el catálogo", recibos, QStringLiteral("ACUCARTERATABLA"),
         "UPDATE __tvx_indexes SET isunique = 1 WHERE name = 'ACUCARTERAINDICERECIBO'",
         QStringLiteral("no es una base de datos sana: la tabla ACUCARTERATABLA no coincide con su catálogo (el índice "
                        "ACUCARTERAINDICERECIBO no es el que describe el catálogo).")},
    });
}
