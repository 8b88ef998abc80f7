// A customers file whose catalogue of tables and fields lies about its
// table, in a company TORVEX made: opening the company says which table is
// damaged and which tool repairs it, and goes on; the maintenance window's
// run rebuilds the catalogue from what the table holds, says so and where
// the damaged copy is, and the company opens again with its customers.
#include "tools/reparacion/REPARABASE.h"

#include "data/companias/Empresas.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Clientes.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/dao/CatalogueFaults.h"
#include "platform/dao/Collation.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/FinPrograma.h"
#include "support/InstalacionDePrueba.h"
#include "MantenimientoDeEmpresa.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

using namespace torvex;

namespace {

// Another tool's edit of the file's own catalogue (its tables alone need no collation).
void editaCatalogo(const QString &ruta, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The same with the file's collations, for an index over its texts.
void editaConOrden(const QString &ruta, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    dao::Collation::registerOn(db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every trigger and index SQLite keeps in the file, by name, the keys of its
// constraints aside.
QStringList objetos(const QString &ruta, const char *tipo)
{
    QStringList l;
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = b->OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = ? AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"),
        dao::RecordsetType::Snapshot, {QString::fromLatin1(tipo)});
    for (; !rs->eof(); rs->MoveNext())
        l << rs->value(0).toString();
    rs->Close();
    b->Close();
    return l;
}

QStringList clientes(const QString &ruta)
{
    QStringList l;
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT CliCodigo, CliNombre FROM ClientesTabla ORDER BY CliCodigo"),
                                            dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        l << rs->value(0).toString() + u'|' + rs->value(1).toString();
    rs->Close();
    b->Close();
    return l;
}


} // namespace

TEST(CatalogoDanado, AbrirLaEmpresaLoDiceSinCaerseYLaReparacionLoArregla)
{
    test::InstalacionDePrueba instalacion;
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("Empresa00001/Clientes.mdb"));
    // Exactly these rows in the file, so that what the repair keeps is known.
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta);
        dao::UnitOfWork trabajo(b);
        for (const char *tabla : {"ClientesTabla", "CLIDIRENVIOS", "CLIBANCOSDISP", "clientescyctabla", "TarifasCliente"})
            b->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        b->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000001', 'Ventas de "
                                  "Contado'), ('0000000042', 'Ferretería Sol'), ('0000000043', 'Talleres Ñandú')"));
        trabajo.commit();
        b->Close();
    }
    QFile original(ruta);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    const QStringList esperados = {"0000000001|Ventas de Contado", "0000000042|Ferretería Sol",
                                   "0000000043|Talleres Ñandú"};

    int terminado = 0;
    session::FijaTerminador([&](int) { ++terminado; });
    test::alTerminar([] {
        session::FijaTerminador({});
        FijaAhora({});
    });
    const QString reparar = QStringLiteral(". Repárela con Utilidades → Mantenimiento de Bases de Datos, en TORVEX.");
    const struct {
        const char *caso;
        const char *sql;
        const char *dice;
    } casos[] = {
        {"sin las filas de sus campos", "DELETE FROM __tvx_fields WHERE tbl = 'ClientesTabla'",
         "la tabla ClientesTabla no coincide con su catálogo (la tabla tiene los campos CliCodigo, CliNombre, CliCif, "
         "CliEMail, CliPGC y 48 más, que el catálogo no describe)"},
        {"sin la fila de su tabla", "DELETE FROM __tvx_tables WHERE name = 'ClientesTabla'",
         "la tabla ClientesTabla no está en su catálogo"},
        {"un texto que dice ser un número", "UPDATE __tvx_fields SET type = 4, size = 4 WHERE name = 'CliNombre'",
         "la tabla ClientesTabla no coincide con su catálogo (el campo CliNombre guarda en la tabla valores de otra "
         "clase que la del catálogo)"},
        {"un campo que la tabla no tiene",
         "INSERT INTO __tvx_fields (tbl, pos, name, type, size, defval, azl, req) VALUES ('ClientesTabla', 53, "
         "'CliMovil', 10, 15, NULL, 1, 0)",
         "la tabla ClientesTabla no coincide con su catálogo (el catálogo describe el campo CliMovil, que la tabla no "
         "tiene)"},
    };
    int segundo = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        editaCatalogo(ruta, c.sql);
        FijaAhora(QDateTime(QDate(2026, 3, 2), QTime(10, 0, ++segundo)));

        // TORVEX's opening of the company: said once, the rest opens.
        ui::DialogosGuion guion;
        guion.Responde(ui::vbOK);
        instalacion.AbreEnEsteProceso();
        EXPECT_EQ(guion.Mensajes(),
                  QStringList{QStringLiteral("La base de datos 'Clientes.mdb' está dañada: ") + QString::fromUtf8(c.dice)
                              + reparar});
        EXPECT_TRUE(data::BaseClientes.isSet() && data::BaseClientes->isOpen());
        EXPECT_FALSE(data::RsClientesTabla.isSet() && data::RsClientesTabla->isOpen())
            << "never read through the catalogue that lies";
        data::CIERRABASES();

        // Utilidades → Mantenimiento de Bases de Datos, the company ticked.
        guion.Responde(ui::vbOK).Responde(ui::vbOK);
        test::ReparaLaEmpresa(instalacion.empresa);
        const QString copia = ruta + QStringLiteral(".danada-20260302-10000%1").arg(segundo);
        ASSERT_EQ(guion.Mensajes().size(), 3) << guion.Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(guion.Mensajes()[1], QStringLiteral("La base de datos %1 estaba dañada y se ha reconstruido con los 3 "
                                                      "registros que se han podido leer. La copia dañada se guarda en %2.")
                                           .arg(ruta, copia));
        EXPECT_TRUE(QFile::exists(copia));
        EXPECT_EQ(terminado, segundo) << "the program ends, as after every run of the window";

        // The company opens again, saying nothing, with the customers it had.
        instalacion.AbreEnEsteProceso();
        EXPECT_EQ(guion.Mensajes().size(), 3) << guion.Mensajes().join(u'\n').toStdString();
        EXPECT_TRUE(data::RsClientesTabla.isSet() && data::RsClientesTabla->isOpen());
        {
            dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
            EXPECT_EQ(dao::CatalogueFaults(*b), QStringList());
            b->Close();
        }
        data::CIERRABASES();
        EXPECT_EQ(clientes(ruta), esperados);
    }
}

// What another tool left in the customers file beside its layout (a trigger
// that deletes the other customers on every new one, an index of its own)
// goes with the maintenance window's repair, which says so; the rows stay,
// the next customer saved leaves the others where they were, and the
// relation of the bills of materials, which their file's layout names,
// stays whole.
TEST(CatalogoDanado, LaReparacionQuitaLoQueElDisenoDelFicheroNoNombra)
{
    test::InstalacionDePrueba instalacion;
    const QString carpeta = QDir(CarpetaPrograma()).filePath(QStringLiteral("Empresa00001"));
    const QString ruta = carpeta + QStringLiteral("/Clientes.mdb");
    const QString escandallos = carpeta + QStringLiteral("/ESCANDALLOS.MDB");
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta);
        dao::UnitOfWork trabajo(b);
        for (const char *tabla : {"ClientesTabla", "CLIDIRENVIOS", "CLIBANCOSDISP", "clientescyctabla", "TarifasCliente"})
            b->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        b->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000001', 'Ventas de "
                                  "Contado'), ('0000000042', 'Ferretería Sol'), ('0000000043', 'Talleres Ñandú')"));
        trabajo.commit();
        b->Close();
    }
    const QStringList relacion = objetos(escandallos, "trigger");
    ASSERT_EQ(relacion, (QStringList{"Relacionescanlineas", "Relacionescanlineas_alta", "Relacionescanlineas_cambio",
                                     "Relacionescanlineas_codigo", "__tvx_ver_ESCANLINEAS", "__tvx_ver_ESCANTABLA"}));
    editaConOrden(ruta, "CREATE TRIGGER borra AFTER INSERT ON ClientesTabla BEGIN DELETE FROM ClientesTabla WHERE "
                        "CliCodigo <> NEW.CliCodigo; END; CREATE INDEX otro ON ClientesTabla (CliNombre, CliCif)");
    int terminado = 0;
    session::FijaTerminador([&](int) { ++terminado; });
    test::alTerminar([] {
        session::FijaTerminador({});
        FijaAhora({});
    });
    FijaAhora(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 1)));

    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    test::ReparaLaEmpresa(instalacion.empresa);
    const QString copia = ruta + QStringLiteral(".danada-20260302-100001");
    ASSERT_EQ(guion.Mensajes().size(), 2) << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(guion.Mensajes()[0], QStringLiteral("La base de datos %1 estaba dañada y se ha reconstruido con los 3 "
                                                  "registros que se han podido leer. La copia dañada se guarda en %2. Se "
                                                  "ha quitado lo que su diseño no tiene: el disparador borra de la tabla "
                                                  "ClientesTabla, el índice otro de la tabla ClientesTabla.")
                                       .arg(ruta, copia));
    EXPECT_EQ(objetos(ruta, "trigger"), (QStringList{"__tvx_ver_CLIBANCOSDISP", "__tvx_ver_CLIDIRENVIOS",
                                                     "__tvx_ver_CLIENTESTIENDA", "__tvx_ver_ClientesTabla",
                                                     "__tvx_ver_TarifasCliente", "__tvx_ver_clientescyctabla"}));
    EXPECT_FALSE(objetos(ruta, "index").contains(QStringLiteral("otro")));
    EXPECT_EQ(objetos(escandallos, "trigger"), relacion);
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta);
        b->Execute(QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000044', 'Nuevo')"));
        b->Close();
    }
    EXPECT_EQ(clientes(ruta), (QStringList{"0000000001|Ventas de Contado", "0000000042|Ferretería Sol",
                                           "0000000043|Talleres Ñandú", "0000000044|Nuevo"}));
}
