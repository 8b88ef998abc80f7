// Archives crafted as anybody may craft them, restored through the restore
// window over a company TORVEX made: a journal beside each kind of database,
// an entry named like the company's folder, a database of another layout
// or of another company under a database's name, the shared layouts in a
// company's part, names that differ from a file only by blanks or letter
// case. Each is refused before anything is written, and every program of
// the suite still starts.
#include "Instalacion.h"

#include "platform/archive/Sustitucion.h"
#include "platform/dao/Presence.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/Respaldo.h"
#include "support/Ejecutable.h"
#include "support/InstalacionDePrueba.h"
#include "support/ZipAMano.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace torvex;

namespace {

// The constructor gives this name to customer 0000000042, while the others it adds are called
// "Cliente 1", "Cliente 2" and so on. One comparison with cliente42() therefore shows whether the
// company's own customers file is still in place.
const QString asCliente42 = QStringLiteral("Ferretería Sol");

QByteArray bytesDe(const QString &ruta) { return test::leeFichero(ruta); }

// A company of TORVEX with 300 customers, customer 0000000042 among them,
// and SULVANE set to restore into its program folder, replacing what is there.
struct EmpresaConClientes {
    // Members are initialised in the order they are declared, so this one has to stay above
    // instalacion: the variable must be set before the installation is made. The bool merely keeps
    // qputenv's result, which gives the call a place in that order.
    const bool xdg = qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    test::InstalacionDePrueba instalacion;
    const QString datos = test::programDir() + u'/';
    // The data folder's path as an archive spells it, without a closing slash. The tests append
    // "/Empresa00001/..." to it to build the names of their entries, and expect the same text back
    // inside the messages.
    const QString base = sulvane::NombreEnArchivo(datos);
    // Needs instalacion to be built already, so it must stay declared after it. cleanPath drops a
    // trailing slash, and every use appends a part that begins with one.
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa());

    // Leaves the company on disk and closed, then sets SULVANE's options and state. A test can
    // call restauraPorLaVentana straight after it, having only to queue answers for the dialogs.
    EmpresaConClientes()
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(empresa + QStringLiteral("/Clientes.mdb"));
        {
            // The inserts share one unit of work, committed at the end. The inner block makes the
            // unit of work go out of scope before the database it refers to is closed.
            dao::UnitOfWork trabajo(b);
            // Beside the customers a new company starts with.
            for (int i = 1; i <= 300; ++i) {
                // Customer codes are ten digits padded with zeros on the left, so 42 becomes
                // 0000000042, the code that cliente42() looks for.
                const QString codigo = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
                // The code is bound twice, first as the value to insert and last for the NOT
                // EXISTS test, so a code that the new company already has keeps its row and the
                // insert adds nothing. For i = 7 the values are 0000000007, "Cliente 7" and
                // B00000007.
                b->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre, CliCif) SELECT ?, ?, ? WHERE NOT "
                                          "EXISTS (SELECT 1 FROM ClientesTabla WHERE CliCodigo = ?)"),
                           {codigo, i == 42 ? asCliente42 : QStringLiteral("Cliente %1").arg(i),
                            QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0')), codigo});
            }
            trabajo.commit();
        }
        // The database must be closed before a test restores: a restore refuses a company that is
        // open, as the tests on open companies show. Tests also read the file's raw bytes and copy
        // it from here on.
        b->Close();
        sulvane::InicializaOpciones();
        // The folder to restore into, written under the general key. It has to be the same folder
        // that the tests compare before and after each restore.
        sulvane::GuardaValorClave(sulvane::ClaveGeneral, QStringLiteral("RutaFenlora"), datos);
        sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1"));
        // The program's state is shared by the whole process, so a fresh value keeps what an
        // earlier test left in it from reaching this one.
        sulvane::estado() = sulvane::EstadoPrograma{};
    }

    // Opens and closes the file on each call, so it reads what is on disk at that moment and
    // leaves nothing open that would stop the next restore. A file without customer 0000000042
    // gives a null string, which is how a test recognises another company's customers.
    QString cliente42() const
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(empresa + QStringLiteral("/Clientes.mdb"),
                                                                 dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT CliNombre FROM ClientesTabla WHERE CliCodigo = ?"),
                                                dao::RecordsetType::Snapshot, {QStringLiteral("0000000042")});
        // value(0) is read only when there is a row; with none the result stays null instead of
        // coming from an empty recordset.
        const QString n = rs->eof() ? QString() : rs->value(0).toString();
        rs->Close();
        b->Close();
        return n;
    }
};

// A hot journal of `base`, as a crash in the middle of a change to its
// customers' names leaves it: made on a copy, beside it.
QByteArray diarioDe(const QString &base)
{
    // The copy keeps the file name, inside a folder named like the company's. The company's real
    // file is not touched, so making the journal does not disturb the data folder that the tests
    // compare.
    const QString copia = test::freshDir(QStringLiteral("diario")) + QStringLiteral("/Empresa00001/") + QFileInfo(base).fileName();
    QDir().mkpath(QFileInfo(copia).path());
    EXPECT_TRUE(QFile::copy(base, copia));
    QProcess p;
    // A separate process makes the change, because a rollback journal is normally removed when its
    // transaction ends. The helper has to end with code 0 and still leave the -journal file beside
    // the copy, where it is read below.
    p.start(QStringLiteral(TORVEX_RESTAURA_HELPER),
            {QStringLiteral("diario"), copia, QStringLiteral("ClientesTabla"), QStringLiteral("Notas")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray diario = bytesDe(copia + QStringLiteral("-journal"));
    // SQLite ignores an empty journal, so one without bytes would prove nothing in the tests that
    // plant it beside a database.
    EXPECT_GT(diario.size(), 0);
    return diario;
}

// A sound SQLite file with a table and fields of the right names and a customer 0000000042, but
// written through sqlite3 directly, so it lacks the catalogue tables that the suite's own
// databases carry. It must be refused for that, and its customer is called "Otro" so that it could
// not pass for the company's.
QByteArray sqliteSuelto()
{
    const QString ruta = test::freshDir(QStringLiteral("suelto")) + QStringLiteral("/x.db");
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE ClientesTabla(CliCodigo TEXT, CliNombre TEXT);"
                               "INSERT INTO ClientesTabla VALUES ('0000000042', 'Otro');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before its bytes are read, so that the file is complete and no connection is left on
    // it.
    sqlite3_close(db);
    return bytesDe(ruta);
}

// A real PNG image of the given width and 20 pixels high. Where a case uses it the contents are a
// valid image, so the refusal has to come from the entry's name or from its company code.
QByteArray png(int ancho)
{
    QImage foto(ancho, 20, QImage::Format_RGB888);
    foto.fill(QColor(10, 90, 200));
    const QString ruta = test::freshDir(QStringLiteral("foto")) + QStringLiteral("/foto.png");
    EXPECT_TRUE(foto.save(ruta, "PNG"));
    return bytesDe(ruta);
}

// An entry as the tables of cases list it: the full name inside the archive, blanks and letter
// case included, and the contents. The loops turn it into the tuple that zipAMano takes.
struct Entrada {
    QString nombre;
    QByteArray bytes;
};

// Nothing of a restore is left that a start has to finish or clear.
void sinRestosDeRestauracion(const QString &datos)
{
    // The names are appended without a separator, so datos must end in a slash. They are looked
    // for before Recupera runs, since Recupera could clear them and hide that the restore had left
    // them.
    for (const char *n : {".sustitucion", ".sustitucion.lista", ".sustitucion.lista.part", ".sustitucion.antes"})
        EXPECT_FALSE(QFileInfo::exists(datos + QLatin1String(n))) << n;
    QStringList avisos;
    // With nothing pending, recovery has to succeed and give no notice. A notice here means that
    // the next start would have had something to say about the restore.
    EXPECT_TRUE(archive::Sustitucion::Recupera(datos, nullptr, &avisos));
    EXPECT_EQ(avisos, QStringList());
}

// Every program of the suite starts, none stopped by a restore, none saying
// a word of one.
void todosArrancan()
{
    // Every program is run without arguments against the data folder as the refused restores left
    // it. Each must end its run, be left with no pending wait and get far enough to show
    // something.
    for (const char *programa : {"TORVEX", "QuintavoTerm", "Produccion", "Zunt", "Rezize", "KOVEL", "Update_Torvex_3",
                                 "SULVANE", "TELDROVAN", "LOFTERIN", "DRUMMETRIX"}) {
        const test::SalidaPrograma s = test::ArrancaEjecutable(QString::fromLatin1(programa), {});
        EXPECT_TRUE(s.termino) << programa;
        EXPECT_EQ(s.esperas(), QStringList()) << programa;
        // As far as its own first window or message.
        EXPECT_FALSE(s.ventanas().isEmpty() && s.mensajes().isEmpty()) << programa << "\n" << s.errores.toStdString();
        // The stems are matched in any letter case, so "Restauración", "restaurar" and
        // "sustitución" all count. Other messages are allowed: a program may stop at a message of
        // its own for want of arguments.
        for (const QString &m : s.mensajes())
            EXPECT_FALSE(m.contains(QLatin1String("restaura"), Qt::CaseInsensitive)
                         || m.contains(QLatin1String("sustitu"), Qt::CaseInsensitive))
                << programa << ": " << m.toStdString();
    }
}

// The cases share one company, and each must leave it untouched for the next. The contents are
// recorded again before each restore, so a case that did write something fails by itself and does
// not make the later ones fail the same comparison.
TEST(CopiaAmanada, CadaArchivoAmanadoSeRechazaSinCambiarNadaYTodosLosProgramasArrancan)
{
    EmpresaConClientes e;
    const QString &b = e.base;
    const QString clientes = e.empresa + QStringLiteral("/Clientes.mdb");
    // One journal serves for the three side files, -journal, -wal and -shm. The expected messages
    // speak of the entry's name and place, not of its bytes, so it does not matter that it belongs
    // to the customers file.
    const QByteArray diario = diarioDe(clientes);
    // A folder where the next year's invoices would go.
    QDir().mkpath(e.empresa + QStringLiteral("/Facturas2027.MDB"));
    // A sound invoices database. Aimed at the folder Facturas2027.MDB, only its destination can be
    // the reason for refusing it; offered as the companies file, only its tables can be.
    const QByteArray facturas = bytesDe(e.empresa + QStringLiteral("/Facturas2026.MDB"));
    // The part of an archive that holds the files company 00001 names, such as its images. It ends
    // in a slash, so the cases append the rest of the name directly.
    const QString nombrados = sulvane::CarpetaFicherosNombrados + QStringLiteral("/00001/");
    // A refusal with a reason is message 101, a line break and the reason. Message 102 comes
    // alone, without either.
    const QString parte = sulvane::Cadena(101) + QStringLiteral("\r\n");
    const QString nada = QStringLiteral(" No se ha restaurado nada.");
    // Message 102 is expected twice: for the journal and for "ARTICULOS.MDB " with its trailing
    // blank when they lie directly in the company's folder. The same two files in the named-files
    // part do get a reason. A change in how entries are sorted into parts can therefore swap one
    // message for another without restoring anything, and the table tells both apart.
    const struct {
        const char *caso;
        QList<Entrada> entradas;
        // Kept without message 101 in front, which the loop adds. The blanks inside the names are
        // part of the expected text: "ARTICULOS.MDB  del archivo" has two, one from the entry's
        // name and one from the sentence.
        QString dice; // the message after the first line, "" when it is message 102
    } casos[] = {
        {"el diario de los clientes, en los ficheros que nombra la empresa",
         {{nombrados + QStringLiteral("Empresa00001/Clientes.mdb-journal"), diario}},
         QStringLiteral("La entrada %1Empresa00001/Clientes.mdb-journal del archivo, en la parte de la empresa 00001, no es "
                        "una imagen de la empresa: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"el diario de los artículos, en el WAL",
         {{nombrados + QStringLiteral("Empresa00001/ARTICULOS.MDB-wal"), diario}},
         QStringLiteral("La entrada %1Empresa00001/ARTICULOS.MDB-wal del archivo, en la parte de la empresa 00001, no es "
                        "una imagen de la empresa: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"la memoria compartida del fichero de empresas",
         {{nombrados + QStringLiteral("Empresas de Torvex.mdb-shm"), diario}},
         QStringLiteral("La entrada %1Empresas de Torvex.mdb-shm del archivo, en la parte de la empresa 00001, no es una "
                        "imagen de la empresa: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"el diario en la carpeta de la empresa", {{b + QStringLiteral("/Empresa00001/Clientes.mdb-journal"), diario}}, {}},
        {"una entrada con el nombre de la carpeta de la empresa", {{nombrados + QStringLiteral("Empresa00001"), "5 byt"}},
         QStringLiteral("La entrada %1Empresa00001 del archivo, en la parte de la empresa 00001, no es una imagen de la "
                        "empresa: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"una base donde hay una carpeta", {{b + QStringLiteral("/Empresa00001/Facturas2027.MDB"), facturas}},
         QStringLiteral("La entrada %1/Empresa00001/Facturas2027.MDB del archivo iría a %2/Facturas2027.MDB, donde hay una "
                        "carpeta y no un fichero: no se restaura.")
                 .arg(b, e.empresa)
             + nada},
        {"un SQLite cualquiera como clientes", {{b + QStringLiteral("/Empresa00001/Clientes.mdb"), sqliteSuelto()}},
         QStringLiteral("La entrada %1/Empresa00001/Clientes.mdb del archivo no es una base de datos de TorVex.").arg(b) + nada},
        {"los artículos como clientes",
         {{b + QStringLiteral("/Empresa00001/Clientes.mdb"), bytesDe(e.empresa + QStringLiteral("/ARTICULOS.MDB"))}},
         QStringLiteral("La entrada %1/Empresa00001/Clientes.mdb del archivo no es el fichero Clientes.mdb de una empresa: no "
                        "tiene ninguna de sus tablas (ClientesTabla); tiene la tabla ArticulosTabla, que ese fichero no "
                        "tiene.")
                 .arg(b)
             + nada},
        {"las facturas como fichero de empresas",
         {{b + QStringLiteral("/Empresas de Torvex.mdb"), facturas}},
         QStringLiteral("La entrada %1/Empresas de Torvex.mdb del archivo no es el fichero Empresas de Torvex.mdb de la "
                        "carpeta del programa: no tiene ninguna de sus tablas (EMP); tiene la tabla FacturaTabla, que ese "
                        "fichero no tiene; tiene la tabla FACTURASLineas, que ese fichero no tiene; tiene la tabla "
                        "RastroDocumento, que ese fichero no tiene.")
                 .arg(b)
             + nada},
        {"la plantilla de ticket en la parte de una empresa", {{nombrados + QStringLiteral("Ticket1.tck"), "[Cabecera]\r\n"}},
         QStringLiteral("La entrada %1Ticket1.tck del archivo, en la parte de la empresa 00001, no es una imagen de la "
                        "empresa: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"un informe en la parte de una empresa",
         {{nombrados + QStringLiteral("Informes/consultatec.rpt"), "<informe/>"}},
         QStringLiteral("La entrada %1Informes/consultatec.rpt del archivo, en la parte de la empresa 00001, no es una "
                        "imagen de la empresa: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"una imagen que no nombra la empresa", {{nombrados + QStringLiteral("Imagenes/otra.png"), png(30)}},
         QStringLiteral("La entrada %1Imagenes/otra.png del archivo no es ninguna imagen que nombren los datos de la "
                        "empresa 00001: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"un texto con nombre de imagen", {{nombrados + QStringLiteral("MEMBRETE.BMP"), "no soy una imagen"}},
         QStringLiteral("La entrada %1MEMBRETE.BMP del archivo no es una imagen.").arg(nombrados) + nada},
        {"los artículos con un blanco detrás, en los ficheros que nombra la empresa",
         {{nombrados + QStringLiteral("Empresa00001/ARTICULOS.MDB "), bytesDe(e.empresa + QStringLiteral("/ARTICULOS.MDB"))}},
         QStringLiteral("La entrada %1Empresa00001/ARTICULOS.MDB  del archivo no es ningún fichero de una empresa ni de "
                        "la carpeta del programa: no se restaura.")
                 .arg(nombrados)
             + nada},
        // Its name does not end in a database's: it is not even listed.
        {"los artículos con un blanco detrás",
         {{b + QStringLiteral("/Empresa00001/ARTICULOS.MDB "), bytesDe(e.empresa + QStringLiteral("/ARTICULOS.MDB"))}},
         {}},
        {"los artículos con un blanco delante",
         {{b + QStringLiteral("/Empresa00001/ ARTICULOS.MDB"), bytesDe(e.empresa + QStringLiteral("/ARTICULOS.MDB"))}},
         QStringLiteral("La entrada %1/Empresa00001/ ARTICULOS.MDB del archivo no se restaura: su nombre, « ARTICULOS.MDB», "
                        "difiere sólo en mayúsculas o espacios del de un fichero de la empresa («ARTICULOS.MDB»).")
                 .arg(b)
             + nada},
        {"los artículos en minúsculas",
         {{b + QStringLiteral("/Empresa00001/articulos.mdb"), bytesDe(e.empresa + QStringLiteral("/ARTICULOS.MDB"))}},
         QStringLiteral("La entrada %1/Empresa00001/articulos.mdb del archivo no se restaura: su nombre, «articulos.mdb», "
                        "difiere sólo en mayúsculas o espacios del de un fichero de la empresa («ARTICULOS.MDB»).")
                 .arg(b)
             + nada},
        {"el fichero de empresas con dos blancos",
         {{b + QStringLiteral("/Empresas de  Torvex.mdb"), bytesDe(e.datos + QStringLiteral("Empresas de Torvex.mdb"))}},
         QStringLiteral("La entrada %1/Empresas de  Torvex.mdb del archivo no se restaura: su nombre, «Empresas de  "
                        "Torvex.mdb», difiere sólo en mayúsculas o espacios del de un fichero de la carpeta del programa "
                        "(«Empresas de Torvex.mdb»).")
                 .arg(b)
             + nada},
    };
    ui::DialogosGuion guion;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString zip = test::freshDir(QStringLiteral("amanada")) + QStringLiteral("/AMANADA.QVK");
        QList<std::tuple<QString, QByteArray, bool>> entradas;
        for (const Entrada &en : c.entradas)
            entradas << std::tuple{en.nombre, en.bytes, false};
        test::zipAMano(zip, entradas);
        // Recorded once the archive is written and before the window opens, so the comparison
        // below covers the restore and nothing else.
        const auto antes = test::contenido(e.datos);
        // The answer is queued beforehand because the window shows its message while
        // restauraPorLaVentana is still running. One answer matches the single message that each
        // case expects.
        guion.Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        // An ASSERT, since the next line reads the first message and an empty list has none.
        ASSERT_EQ(mensajes.size(), 1) << mensajes.join(u'\n').toStdString();
        EXPECT_EQ(mensajes[0].toStdString(), (c.dice.isEmpty() ? sulvane::Cadena(102) : parte + c.dice).toStdString());
        // Compared before the two checks below, which run the recovery and open the customers
        // file. EXPECT_TRUE is used on the comparison so that a failure does not print the
        // contents of the whole folder.
        EXPECT_TRUE(test::contenido(e.datos) == antes) << "nothing written";
        sinRestosDeRestauracion(e.datos);
        EXPECT_EQ(e.cliente42(), asCliente42);
    }
    // Runs once, after all the cases, while the folder named Facturas2027.MDB is still in the
    // company's folder.
    todosArrancan();
}

// The customers file of the company as another tool may leave it: its
// catalogue of tables and fields edited by `sql`, the table itself as it was.
QByteArray clientesConCatalogo(const QString &clientes, const char *sql)
{
    // The edit is made on a copy and through sqlite3 itself, below the suite's data layer, which
    // would otherwise take part in keeping catalogue and table together. sqlite3_exec runs every
    // statement in the text, so a case could pass several separated by semicolons.
    const QString copia = test::freshDir(QStringLiteral("catalogo")) + QStringLiteral("/Clientes.mdb");
    EXPECT_TRUE(QFile::copy(clientes, copia));
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(copia).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before the copy is read, so that the bytes returned hold the finished edit.
    sqlite3_close(db);
    return bytesDe(copia);
}

// A customers file whose catalogue lies about its tables, in each of the
// ways a file of another tool or another layout can, is refused naming the
// lie, before anything is written; the company keeps its customers.
TEST(CopiaAmanada, UnaBaseCuyoCatalogoMienteSeRechazaDiciendoEnQue)
{
    EmpresaConClientes e;
    const QString clientes = e.empresa + QStringLiteral("/Clientes.mdb");
    const QString entrada = e.base + QStringLiteral("/Empresa00001/Clientes.mdb");
    // Starts the messages for a file that contradicts itself, its catalogue saying one thing and
    // its table another. The suite's design is not needed to see it.
    const QString sana = QStringLiteral("La entrada %1 del archivo no es una base de datos sana: la tabla ClientesTabla ")
                             .arg(entrada);
    // Starts the messages for a file that departs from the suite's design of Clientes.mdb. Here
    // the text compares "el fichero" with "el diseño", for instance 20 characters against 35 for
    // CliNombre.
    const QString ajena = QStringLiteral("La entrada %1 del archivo no es el fichero Clientes.mdb de una empresa: su campo ")
                              .arg(entrada);
    // The expected texts depend on the design of ClientesTabla. The first case names five fields
    // and counts "48 más", 53 in all, so adding a field to the table changes that number; likewise
    // 35 is the design's width for CliNombre. Turning text into a number is caught by the values
    // stored in the table, whereas a double called a date is caught only against the design.
    const struct {
        const char *caso;
        const char *sql;
        QString dice;
    } casos[] = {
        {"sin las filas de sus campos", "DELETE FROM __tvx_fields WHERE tbl = 'ClientesTabla'",
         sana + QStringLiteral("no coincide con su catálogo (la tabla tiene los campos CliCodigo, CliNombre, CliCif, "
                               "CliEMail, CliPGC y 48 más, que el catálogo no describe).")},
        {"sin la fila de su tabla", "DELETE FROM __tvx_tables WHERE name = 'ClientesTabla'",
         sana + QStringLiteral("no está en su catálogo.")},
        {"un texto que dice ser un número", "UPDATE __tvx_fields SET type = 4, size = 4 WHERE name = 'CliNombre'",
         sana + QStringLiteral("no coincide con su catálogo (el campo CliNombre guarda en la tabla valores de otra clase "
                               "que la del catálogo).")},
        {"un doble que dice ser una fecha", "UPDATE __tvx_fields SET type = 8 WHERE name = 'CliPGC'",
         ajena + QStringLiteral("CliPGC de la tabla ClientesTabla: el fichero lo guarda de tipo fecha, el diseño de tipo "
                                "doble.")},
        {"un campo que la tabla no tiene",
         "INSERT INTO __tvx_fields (tbl, pos, name, type, size, defval, azl, req) VALUES ('ClientesTabla', 53, "
         "'CliMovil', 10, 15, NULL, 1, 0)",
         sana + QStringLiteral("no coincide con su catálogo (el catálogo describe el campo CliMovil, que la tabla no "
                               "tiene).")},
        {"un campo hecho obligatorio", "UPDATE __tvx_fields SET req = 1 WHERE name = 'CliNombre'",
         ajena + QStringLiteral("CliNombre de la tabla ClientesTabla: el fichero lo hace obligatorio, el diseño no.")},
        {"un campo más corto", "UPDATE __tvx_fields SET size = 20 WHERE name = 'CliNombre'",
         ajena + QStringLiteral("CliNombre de la tabla ClientesTabla: el fichero admite 20 caracteres, el diseño 35.")},
    };
    ui::DialogosGuion guion;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString zip = test::freshDir(QStringLiteral("catalogo")) + QStringLiteral("/CATALOGO.QVK");
        // Each archive starts from the company's intact file, which the refusals before it did not
        // change, so the edits do not add up and each message answers to one lie.
        test::zipAMano(zip, {{entrada, clientesConCatalogo(clientes, c.sql), false}});
        const auto antes = test::contenido(e.datos);
        guion.Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        ASSERT_EQ(mensajes.size(), 1) << mensajes.join(u'\n').toStdString();
        // The whole text is compared, so a case also fails when the file is refused for a
        // different reason from the one its edit introduces.
        EXPECT_EQ(mensajes[0].toStdString(),
                  (sulvane::Cadena(101) + QStringLiteral("\r\n") + c.dice + QStringLiteral(" No se ha restaurado nada."))
                      .toStdString());
        EXPECT_TRUE(test::contenido(e.datos) == antes) << "nothing written";
        sinRestosDeRestauracion(e.datos);
        EXPECT_EQ(e.cliente42(), asCliente42);
    }
}

// Company codes that are no company's, and entries outside their company's
// folder as the archive names it: each refuses the restore, naming the
// entry, and no folder of a company no program knows is made.
TEST(CopiaAmanada, UnCodigoQueNoEsDeEmpresaOUnaEntradaFueraDeSuCarpetaSeRechazan)
{
    EmpresaConClientes e;
    const QString &b = e.base;
    // The company's own customers file, sound in itself. Where a case puts it under another path,
    // the path alone can be the reason for the refusal.
    const QByteArray clientes = bytesDe(e.empresa + QStringLiteral("/Clientes.mdb"));
    // Without a company code, unlike in the first test, because the cases that use it append a
    // code of their own, such as "/-0001/".
    const QString nombrados = sulvane::CarpetaFicherosNombrados;
    const QString nada = QStringLiteral(" No se ha restaurado nada.");
    // For folders that begin with "Empresa" but do not go on with five digits. Both texts go into
    // one arg call, which replaces the two markers in a single pass, so a percent sign in an
    // entry's name would not be taken for a marker.
    const auto noEsEmpresa = [&](const QString &entrada, const QString &carpeta) {
        return QStringLiteral("La entrada %1 del archivo está en la carpeta «%2», que no es la de ninguna empresa: el "
                              "código de una empresa son cinco cifras. No se restaura.")
                   .arg(entrada, carpeta)
               + nada;
    };
    // For entries whose folder is not read as a company's at all, such as " Empresa00001" with a
    // blank in front, or "Otra00001", which merely ends in a valid code.
    const auto ninguno = [&](const QString &entrada) {
        return QStringLiteral("La entrada %1 del archivo no es ningún fichero de una empresa ni de la carpeta del "
                              "programa: no se restaura.")
                   .arg(entrada)
               + nada;
    };
    // The first five codes, -0001, +0001, 0001., 1e+03 and " 0001", all have five characters and
    // can be read as numbers: -1, 1, 1, 1000 and 1. Neither the length nor a conversion to a
    // number tells them from 00001, so the rule has to be five digits. Predefined entries and
    // images reach the same rule by other paths and have their own wording.
    const struct {
        const char *caso;
        // A list, because the last case needs two entries: the same company in two folders of one
        // archive, each acceptable by itself.
        QList<Entrada> entradas;
        QString dice;
    } casos[] = {
        {"con signo menos", {{b + QStringLiteral("/Empresa-0001/Clientes.mdb"), clientes}},
         noEsEmpresa(b + QStringLiteral("/Empresa-0001/Clientes.mdb"), QStringLiteral("Empresa-0001"))},
        {"con signo más", {{b + QStringLiteral("/Empresa+0001/Clientes.mdb"), clientes}},
         noEsEmpresa(b + QStringLiteral("/Empresa+0001/Clientes.mdb"), QStringLiteral("Empresa+0001"))},
        {"con un punto", {{b + QStringLiteral("/Empresa0001./Clientes.mdb"), clientes}},
         noEsEmpresa(b + QStringLiteral("/Empresa0001./Clientes.mdb"), QStringLiteral("Empresa0001."))},
        {"con exponente", {{b + QStringLiteral("/Empresa1e+03/Clientes.mdb"), clientes}},
         noEsEmpresa(b + QStringLiteral("/Empresa1e+03/Clientes.mdb"), QStringLiteral("Empresa1e+03"))},
        {"con un blanco", {{b + QStringLiteral("/Empresa 0001/Clientes.mdb"), clientes}},
         noEsEmpresa(b + QStringLiteral("/Empresa 0001/Clientes.mdb"), QStringLiteral("Empresa 0001"))},
        {"asientos con signo", {{b + QStringLiteral("/Empresa-0001/Asientos predefinidos/Ventas/VENTA.TGV"), "asiento\n"}},
         QStringLiteral("La entrada %1/Empresa-0001/Asientos predefinidos/Ventas/VENTA.TGV del archivo es de la empresa "
                        "«-0001», y el código de una empresa son cinco cifras: no se restaura.")
                 .arg(b)
             + nada},
        {"imagen con signo", {{nombrados + QStringLiteral("/-0001/MEMBRETE.BMP"), png(30)}},
         QStringLiteral("La entrada %1/-0001/MEMBRETE.BMP del archivo es de la empresa «-0001», y el código de una "
                        "empresa son cinco cifras: no se restaura.")
                 .arg(nombrados)
             + nada},
        {"una carpeta con un blanco delante", {{QStringLiteral(" Empresa00001/Clientes.mdb"), clientes}},
         ninguno(QStringLiteral(" Empresa00001/Clientes.mdb"))},
        {"otra carpeta que acaba en el código", {{QStringLiteral("x/Otra00001/Clientes.mdb"), clientes}},
         ninguno(QStringLiteral("x/Otra00001/Clientes.mdb"))},
        {"la empresa en dos carpetas",
         {{b + QStringLiteral("/Empresa00001/ARTICULOS.MDB"), bytesDe(e.empresa + QStringLiteral("/ARTICULOS.MDB"))},
          {QStringLiteral("x/Empresa00001/Clientes.mdb"), clientes}},
         QStringLiteral("La entrada x/Empresa00001/Clientes.mdb del archivo está en la carpeta «x/Empresa00001», y la "
                        "entrada %1/Empresa00001/ARTICULOS.MDB, de la misma empresa, en la carpeta «%1/Empresa00001»: no "
                        "se restaura.")
                 .arg(b)
             + nada},
    };
    ui::DialogosGuion guion;
    const QString parte = sulvane::Cadena(101) + QStringLiteral("\r\n");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString zip = test::freshDir(QStringLiteral("codigo")) + QStringLiteral("/CODIGO.QVK");
        QList<std::tuple<QString, QByteArray, bool>> entradas;
        for (const Entrada &en : c.entradas)
            entradas << std::tuple{en.nombre, en.bytes, false};
        test::zipAMano(zip, entradas);
        const auto antes = test::contenido(e.datos);
        // The folders are listed apart, hidden ones included, so that an empty folder made for a
        // code such as -0001 shows up even if no file was written into it.
        const QStringList carpetas = QDir(e.datos).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        guion.Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        ASSERT_EQ(mensajes.size(), 1) << mensajes.join(u'\n').toStdString();
        EXPECT_EQ(mensajes[0].toStdString(), (parte + c.dice).toStdString());
        EXPECT_TRUE(test::contenido(e.datos) == antes) << "nothing written";
        EXPECT_EQ(QDir(e.datos).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), carpetas);
        sinRestosDeRestauracion(e.datos);
    }
    // A backup of another machine, its data folder "x", still comes into this company's folder.
    const QString zip = test::freshDir(QStringLiteral("otra")) + QStringLiteral("/OTRA.QVK");
    // The folder x/Empresa00001 refused above is accepted here, where no other entry places
    // company 00001 elsewhere. What comes before the company's folder need not match this
    // machine's path; it only has to be the same for all the company's entries.
    test::zipAMano(zip, {{QStringLiteral("x/Empresa00001/Clientes.mdb"), clientes, false}});
    guion.Responde(ui::vbOK);
    // Comparing with a list of one element also requires that the restore asks nothing and gives
    // no further message.
    EXPECT_EQ(test::restauraPorLaVentana(zip, guion), QStringList{sulvane::Cadena(103)});
    EXPECT_TRUE(bytesDe(e.empresa + QStringLiteral("/Clientes.mdb")) == clientes);
}

// A restored file takes the mode a new file of the data folder gets, the
// one the umask gives, whatever bits its archive says it had: other users
// of the folder go on reading and writing it, and no one else may.
TEST(CopiaAmanada, LoRestauradoTomaElModoDeLaCarpetaYNoElDelArchivo)
{
    EmpresaConClientes e;
    // The umask belongs to the whole process, so the former one is put back at the end, also when
    // an ASSERT leaves the test early. It is changed after the company is made.
    const mode_t antes = ::umask(022);
    test::alTerminar([antes] { ::umask(antes); });
    const QString clientes = e.empresa + QStringLiteral("/Clientes.mdb");
    const QByteArray bytes = bytesDe(clientes);
    ui::DialogosGuion guion;
    for (const mode_t modo : {mode_t(0777), mode_t(0600), mode_t(0)}) {
        SCOPED_TRACE(modo);
        // Set again before each restore. The expected 0644 is 0666 without the bits of 022, and it
        // differs both from this 0640 and from the modes 0777, 0600 and 0 in the archive, so it
        // cannot have been taken from either.
        ASSERT_EQ(::chmod(QFile::encodeName(clientes).constData(), 0640), 0);
        const QString zip = test::freshDir(QStringLiteral("modo")) + QStringLiteral("/MODO.QVK");
        test::zipAMano(zip, {{e.base + QStringLiteral("/Empresa00001/Clientes.mdb"), bytes, false}}, modo);
        guion.Responde(ui::vbOK);
        EXPECT_EQ(test::restauraPorLaVentana(zip, guion), QStringList{sulvane::Cadena(103)});
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(clientes).constData(), &st), 0);
        // The mask drops the file type from st_mode and keeps the permission bits together with
        // setuid, setgid and sticky, none of which may appear.
        EXPECT_EQ(st.st_mode & 07777, mode_t(0644));
        EXPECT_EQ(e.cliente42(), asCliente42);
    }
}

// Whatever the restoring user's umask, what a restore writes takes the modes
// of the data folder's own files and folders: the database it replaces, a
// predefined entry and the folders made for it, as the other users of the
// share have them, neither open to everyone nor closed to them.
TEST(CopiaAmanada, LoRestauradoTomaLosModosDeLaCarpetaDeDatosSeaCualSeaLaMascara)
{
    EmpresaConClientes e;
    const mode_t antes = ::umask(022);
    test::alTerminar([antes] { ::umask(antes); });
    const QString clientes = e.empresa + QStringLiteral("/Clientes.mdb");
    const QString asiento = e.empresa + QStringLiteral("/Asientos predefinidos/Ventas/VENTA.TGV");
    // A share whose group may write.
    ASSERT_EQ(::chmod(QFile::encodeName(e.datos + QStringLiteral("Empresas de Torvex.mdb")).constData(), 0664), 0);
    // The company's folder is the model for the folders a restore makes, as the companies file
    // changed just above is for the files. The checks below expect 0775 and 0664 from them.
    ASSERT_EQ(::chmod(QFile::encodeName(e.empresa).constData(), 0775), 0);
    const QString zip = test::freshDir(QStringLiteral("modos")) + QStringLiteral("/MODOS.QVK");
    // One entry replaces a file that exists and the other needs two new folders, Asientos
    // predefinidos and Ventas, so a single restore covers replaced files, new files and new
    // folders.
    test::zipAMano(zip, {{e.base + QStringLiteral("/Empresa00001/Clientes.mdb"), bytesDe(clientes), false},
                         {e.base + QStringLiteral("/Empresa00001/Asientos predefinidos/Ventas/VENTA.TGV"), "asiento\n",
                          false}});
    const auto modo = [](const QString &ruta) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
        return st.st_mode & 07777;
    };
    ui::DialogosGuion guion;
    // The two extremes: by umask alone, 0 would give 0666 and 0777, and 077 would give 0600 and
    // 0700. The expected 0664 and 0775 match neither, so they can only come from the data folder.
    for (const mode_t mascara : {mode_t(0), mode_t(077)}) {
        SCOPED_TRACE(mascara);
        // Removed before each round, so that the second one has to make the folders again and does
        // not find those of the first with their modes already right.
        QDir(e.empresa + QStringLiteral("/Asientos predefinidos")).removeRecursively();
        ::umask(mascara);
        guion.Responde(ui::vbOK);
        // The mask under test applies to the restore alone. It goes back to 022 on the next line,
        // before the checks open the database.
        const QStringList dijo = test::restauraPorLaVentana(zip, guion);
        ::umask(022);
        EXPECT_EQ(dijo, QStringList{sulvane::Cadena(103)});
        EXPECT_EQ(modo(clientes), mode_t(0664));
        EXPECT_EQ(modo(asiento), mode_t(0664));
        EXPECT_EQ(modo(e.empresa + QStringLiteral("/Asientos predefinidos")), mode_t(0775));
        EXPECT_EQ(modo(e.empresa + QStringLiteral("/Asientos predefinidos/Ventas")), mode_t(0775));
        EXPECT_EQ(e.cliente42(), asCliente42);
    }
}

// Another company's customers file under this company's name: the restore
// says whose it is and asks. No keeps everything as it was; yes restores
// it, from then on as this company's file.
TEST(CopiaAmanada, UnaBaseDeOtraEmpresaLoDiceYPregunta)
{
    EmpresaConClientes e;
    test::InstalacionDePrueba otra(QStringLiteral("00002"), QStringLiteral("Talleres Ñandú"));
    const QString clientesOtra = otra.CarpetaEmpresa() + QStringLiteral("/Clientes.mdb");
    // The entry is named for company 00001, while its bytes come from company 00002's folder.
    // Name, layout and contents are all sound, so what is left to notice is whose file it is.
    const QString entrada = e.base + QStringLiteral("/Empresa00001/Clientes.mdb");
    const QString zip = test::freshDir(QStringLiteral("otra")) + QStringLiteral("/OTRA.QVK");
    test::zipAMano(zip, {{entrada, bytesDe(clientesOtra), false}});
    // Shared by the question and by the refusal. The two dots at the end are intended: the
    // company's name ends in one and the sentence in the other.
    const QString dice = QStringLiteral("La entrada %1 del archivo es el fichero Clientes.mdb de la empresa 00002 Talleres "
                                        "Ñandú, no de la 00001 Comercial Peña, S.L..")
                             .arg(entrada);
    ui::DialogosGuion guion;
    // No goes first because it leaves the company intact for the second round. After yes, customer
    // 0000000042 is gone and the checks of the other branch could not hold.
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si ? "yes" : "no");
        const auto antes = test::contenido(e.datos);
        // Two answers for two messages, in the order they appear: the question first, then the
        // closing message.
        guion.Responde(si ? ui::vbYes : ui::vbNo).Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        ASSERT_EQ(mensajes.size(), 2) << mensajes.join(u'\n').toStdString();
        EXPECT_EQ(mensajes[0], dice + QStringLiteral(" ¿Desea restaurarlo de todos modos en su lugar?"));
        // The script keeps the requests of both rounds, so the question is counted from the end:
        // the last request is the closing message and the one before it the question. The three
        // low bits hold the set of buttons, apart from icon and default button.
        EXPECT_EQ(guion.Peticiones()[guion.Peticiones().size() - 2].botones & 7, ui::vbYesNo);
        if (!si) {
            EXPECT_EQ(mensajes[1], sulvane::Cadena(101) + QStringLiteral("\r\n") + dice
                                       + QStringLiteral(" No se ha restaurado nada."));
            EXPECT_TRUE(test::contenido(e.datos) == antes);
            EXPECT_EQ(e.cliente42(), asCliente42);
        } else {
            EXPECT_EQ(mensajes[1], sulvane::Cadena(103));
            // Null because company 00002 has no customer 0000000042: its file replaced the old one
            // as a whole, and the customers of the two were not merged.
            EXPECT_EQ(e.cliente42(), QString()) << "the other company's customers";
            dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(e.empresa + QStringLiteral("/Clientes.mdb"),
                                                                     dao::OpenMode::ReadOnly);
            EXPECT_EQ(data::EmpresaDeFichero(*b), QStringLiteral("00001")) << "taken for this company's";
            b->Close();
        }
        sinRestosDeRestauracion(e.datos);
    }
}

// A hot journal that a crash left beside the customers file goes with the
// old file when a true backup of it is restored: the restored file is read
// as it was backed up, whole.
TEST(CopiaAmanada, ElDiarioQueHabiaJuntoALaBaseSeVaConElla)
{
    EmpresaConClientes e;
    const QString clientes = e.empresa + QStringLiteral("/Clientes.mdb");
    const QString zip = test::freshDir(QStringLiteral("verdadera")) + QStringLiteral("/CLIENTES.QVK");
    const QByteArray copia = bytesDe(clientes);
    // The archive is written before the journal is planted, so it holds the customers file as the
    // company left it.
    ASSERT_TRUE(archive::Escribe(zip, {{e.base + QStringLiteral("/Empresa00001/Clientes.mdb"), clientes, {}}}, 6));
    // The journal comes from an interrupted change on a copy of this same file, so SQLite could
    // take it for the file's own. Left beside the restored database, it would be played back at
    // the next opening and write old pages over the restored ones.
    test::escribeFichero(clientes + QStringLiteral("-journal"), diarioDe(clientes));
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    EXPECT_EQ(test::restauraPorLaVentana(zip, guion), QStringList{sulvane::Cadena(103)});
    // This check and the comparison of bytes come before cliente42() opens the file. Opening it
    // could itself play back and delete a leftover journal, and then its absence would prove
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(clientes + QStringLiteral("-journal")));
    EXPECT_TRUE(bytesDe(clientes) == copia);
    EXPECT_EQ(e.cliente42(), asCliente42);
    sinRestosDeRestauracion(e.datos);
}

// The company open in the suite's programs of this computer: the refusal
// names each of them, not "otro puesto", and the company stays as it was.
TEST(CopiaAmanada, UnaEmpresaAbiertaEnProgramasDeEsteEquipoLosNombra)
{
    EmpresaConClientes e;
    auto &instalacion = e.instalacion;
    // TORVEX leaves the company it had open for the sales monitor, and ends.
    instalacion.AbreTorvex();
    // Launching through the session gives the arguments that TORVEX passes to each program. They
    // are kept here and used below to start the real executables.
    const auto produccion = instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });
    const auto rezize = instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRezize(); });
    // TORVEX lets go of the company before the programs start, since the refusal is expected to
    // name these three and no other.
    instalacion.CierraTorvex();
    // QProcess can be neither copied nor moved, hence the pointers. If an ASSERT leaves the test
    // early, destroying them also kills the programs already running.
    std::vector<std::unique_ptr<QProcess>> abiertos;
    for (const auto &[programa, argumentos] : {std::pair{QStringLiteral("Produccion"), produccion.argumentos},
                                               std::pair{QStringLiteral("Rezize"), rezize.argumentos},
                                               std::pair{QStringLiteral("TELDROVAN"), QStringList()}}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment en = QProcessEnvironment::systemEnvironment();
        en.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The sales monitor opens the year of its day: the test's, not the wall clock's.
        en.insert(QStringLiteral("TORVEX_AHORA"), test::ahoraDePrueba().toString(Qt::ISODate));
        p->setProcessEnvironment(en);
        p->start(test::RutaEjecutable(programa), argumentos);
        ASSERT_TRUE(p->waitForStarted(30000)) << programa.toStdString();
        abiertos.push_back(std::move(p));
    }
    QStringList tienen;
    // A started process has not necessarily opened the company yet, so the holders are asked for
    // every 50 ms, for up to a minute. The list is built anew each time, which requires the three
    // to hold the company at the same moment.
    for (QDeadlineTimer plazo(60000); tienen.size() < 3 && !plazo.hasExpired(); QThread::msleep(50)) {
        tienen.clear();
        for (const dao::Holder &h : dao::Presence::holders(e.empresa))
            if (h.thisComputer && !tienen.contains(h.program))
                tienen << h.program;
    }
    // Sorted because the programs open the company in no fixed order. The names are also taken
    // once each, however many holds a program has.
    tienen.sort();
    ASSERT_EQ(tienen, (QStringList{"Produccion", "Rezize", "TELDROVAN"}));

    std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(e.datos, false);
    // Marks the files of company 00001 and unmarks the others, from the second element on, so the
    // archive concerns just the company that is open.
    for (size_t i = 1; i < lista.size(); ++i)
        lista[i].Marca = lista[i].Codigo == QLatin1String("00001") ? 1 : 0;
    sulvane::PeticionCopia copia;
    copia.archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/EMPRESA.QVK");
    // The backup is expected to succeed with the three programs running. An open company stops the
    // restore, not the copy.
    ASSERT_EQ(sulvane::EjecutaCopia(lista, copia).desenlace, sulvane::Desenlace::Hecho);
    const auto antes = test::contenido(e.empresa);
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    const QStringList mensajes = test::restauraPorLaVentana(copia.archivo, guion);
    // The programs are ended after the restore, which has to meet them open, and before the
    // checks, so that a failed one does not leave them running.
    for (auto &p : abiertos) {
        p->kill();
        p->waitForFinished();
    }
    EXPECT_EQ(mensajes.join(u'\n').toStdString(),
              (sulvane::Cadena(101)
               + QStringLiteral("\r\nNo se puede restaurar: la empresa 00001 Comercial Peña, S.L. está abierta en "
                                "Produccion, Rezize y TELDROVAN de este equipo. Ciérrela en todos los puestos y vuelva a "
                                "intentarlo."))
                  .toStdString());
    EXPECT_TRUE(test::contenido(e.empresa) == antes);
}

// What really holds the company's files is named: a workstation that
// has only just marked its hold, whose record is not written yet, by the
// name its marker gives; a file that cannot be held for another reason
// than being open, by that reason, not by the shared files.
TEST(CopiaAmanada, LaNegativaNombraLoQueDeVerdadTieneLosFicheros)
{
    EmpresaConClientes e;
    const QString clientes = e.empresa + QStringLiteral("/Clientes.mdb");
    const QString zip = test::freshDir(QStringLiteral("copia")) + QStringLiteral("/CLIENTES.QVK");
    // Written while nobody has the company open. Both parts below use this archive, and neither
    // may get as far as restoring it.
    ASSERT_TRUE(archive::Escribe(zip, {{e.base + QStringLiteral("/Empresa00001/Clientes.mdb"), clientes, {}}}));
    const QString parte = sulvane::Cadena(101) + QStringLiteral("\r\n");
    ui::DialogosGuion guion;
    {
        SCOPED_TRACE("un puesto que aún no ha escrito quién es");
        // The file open, and the marker of the workstation that opens it
        // locked but still empty, as in the moment between the two.
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(clientes);
        // The marker's name carries the workstation, caja9, and the file stays empty. The message
        // can therefore give the workstation but not the program, and says "un programa de
        // TorVex".
        const QByteArray marca = QFile::encodeName(e.empresa + QStringLiteral("/.puesto-caja9-4242.tvxlock"));
        const int fd = ::open(marca.constData(), O_RDWR | O_CREAT, 0666);
        ASSERT_GE(fd, 0);
        // The lock is what tells a live marker from an abandoned one. It lasts as long as this
        // descriptor is open, so it must not be closed until the restore has answered.
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        const auto antes = test::contenido(e.empresa);
        guion.Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        ::close(fd);
        ::unlink(marca.constData());
        b->Close();
        EXPECT_EQ(mensajes.join(u'\n').toStdString(),
                  (parte + QStringLiteral("No se puede restaurar: la empresa 00001 Comercial Peña, S.L. está abierta en un "
                                          "programa de TorVex del puesto «caja9». Ciérrela en todos los puestos y vuelva a "
                                          "intentarlo."))
                      .toStdString());
        EXPECT_TRUE(test::contenido(e.empresa) == antes);
    }
    {
        SCOPED_TRACE("un fichero que no se puede retener");
        // A folder where the customers file's lock should be: nobody has
        // the company open, and no lock can be had on that file.
        const QString cerrojo = e.empresa + QStringLiteral("/.Clientes.mdb.tvxlock");
        // The lock file may be there from an earlier opening, and a folder cannot be made over it.
        // If it is not there, the failed removal does not matter.
        QFile::remove(cerrojo);
        ASSERT_TRUE(QDir().mkdir(cerrojo));
        guion.Responde(ui::vbOK);
        const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
        // Removed before customer 0000000042 is read, since opening the file needs its lock again.
        // rmdir takes away empty folders only, so it also shows that nothing was put inside.
        ASSERT_TRUE(QDir().rmdir(cerrojo));
        EXPECT_EQ(mensajes.join(u'\n').toStdString(),
                  (parte + QStringLiteral("No se puede restaurar: No se ha podido bloquear el archivo 'Clientes.mdb'."))
                      .toStdString());
        EXPECT_EQ(e.cliente42(), asCliente42);
    }
}

// Run by the test below as another workstation: holds the customers file
// of the folder it is given open until its input ends.
TEST(CopiaAmanadaOtroPuesto, TieneLaEmpresaAbierta)
{
    // Holds the path of the customers file itself. In an ordinary run of the tests the variable is
    // not set and this one is skipped.
    const QString base = qEnvironmentVariable("TORVEX_TIENE_ABIERTA");
    if (base.isEmpty())
        GTEST_SKIP() << "run by CopiaAmanada.UnaEmpresaAbiertaEnOtroPuestoNombraElPuesto";
    dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(base);
    // The word tells the parent test that the file is already open, so it comes after
    // OpenDatabase. The flush below is needed because output to a pipe is buffered and would
    // otherwise stay here while this process waits on its input.
    std::printf("abierta\n");
    std::fflush(stdout);
    char linea[8];
    (void)!std::fgets(linea, sizeof linea, stdin);
    // Reached once the parent closes its end of the pipe, which ends the read above.
    b->Close();
}

// The company open on another workstation, here a process that names its
// computer otherwise (a namespace of its own): the refusal names the
// workstation.
TEST(CopiaAmanada, UnaEmpresaAbiertaEnOtroPuestoNombraElPuesto)
{
    std::string porque;
    // Asked for before the company is made. Where the system does not allow a separate namespace
    // the test is skipped with the reason, as the second workstation cannot be imitated there.
    const QString unshare =
        test::Unshare(QStringLiteral("-ru"), {QStringLiteral("/bin/hostname"), QStringLiteral("caja2")}, &porque);
    if (unshare.isEmpty())
        GTEST_SKIP() << porque;
    EmpresaConClientes e;
    QProcess otro;
    QProcessEnvironment en = QProcessEnvironment::systemEnvironment();
    en.insert(QStringLiteral("TORVEX_TIENE_ABIERTA"), e.empresa + QStringLiteral("/Clientes.mdb"));
    otro.setProcessEnvironment(en);
    // The option -u gives the process its own host name and -r the rights to change it, so caja2
    // is seen inside and the real computer keeps its name. The shell receives this test executable
    // as $0, and exec puts it in the shell's place, so the pipes and the wait below reach the test
    // process directly.
    otro.start(unshare, {QStringLiteral("-ru"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                         QStringLiteral("hostname caja2 && exec \"$0\" --gtest_filter=CopiaAmanadaOtroPuesto.*"),
                         QCoreApplication::applicationFilePath()});
    QByteArray salida;
    // The output is gathered in pieces because gtest prints lines of its own first. Those include
    // the test's name, TieneLaEmpresaAbierta, but the search minds letter case, so the word in
    // small letters comes from the printf. The loop also ends when a minute passes without output
    // or the process dies, which the ASSERT then reports.
    while (!salida.contains("abierta") && otro.waitForReadyRead(60000))
        salida += otro.readAllStandardOutput();
    ASSERT_TRUE(salida.contains("abierta")) << otro.readAllStandardError().toStdString();
    const QString zip = test::freshDir(QStringLiteral("copia")) + QStringLiteral("/CLIENTES.QVK");
    ASSERT_TRUE(archive::Escribe(zip, {{e.base + QStringLiteral("/Empresa00001/Clientes.mdb"),
                                        e.empresa + QStringLiteral("/Clientes.mdb"), {}}}));
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    const QStringList mensajes = test::restauraPorLaVentana(zip, guion);
    // Closing the input is the signal for the other process to close the database and end. It
    // comes after the restore, which must find the company open.
    otro.closeWriteChannel();
    EXPECT_TRUE(otro.waitForFinished(60000));
    // The program named is this test's own executable, run a second time, so renaming the
    // executable changes the expected text.
    EXPECT_EQ(mensajes.join(u'\n').toStdString(),
              (sulvane::Cadena(101)
               + QStringLiteral("\r\nNo se puede restaurar: la empresa 00001 Comercial Peña, S.L. está abierta en "
                                "test_programa_sulvane del puesto «caja2». Ciérrela en todos los puestos y vuelva a "
                                "intentarlo."))
                  .toStdString());
}

} // namespace
