#include "data/CierraBases.h"
#include "data/Esquema.h"
#include "data/ModuloFichero.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;
using dao::FieldType;

namespace {

const EsquemaFichero &muestra()
{
    static const EsquemaFichero e = {
        {"CosaTabla",
         {{"COSCODIGO", FieldType::Text, 4},
          {"COSDESCRI", FieldType::Text, 50},
          {"COSPRECIO", FieldType::Double},
          {"COSNOTAS", FieldType::Memo},
          {"COSFLAG", FieldType::Text, 1, QString("\"0\""), false}},
         {{"COSINDICE", {"COSCODIGO"}, true, true}, {"COSDESCRIINDICE", {"COSDESCRI", "COSCODIGO"}}}},
        {"OTRA", {{"OTRNUM", FieldType::Double}, {"OTRFECHA", FieldType::Text, 10}}, {}},
    };
    return e;
}

QStringList ficheros(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray contenido(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Frame, CreatedFileMatchesItsLayoutAfterReopen)
{
    const QString dir = test::freshDir("emp");
    const QString ruta = dir + "/COSAS.MDB";
    ASSERT_EQ(CreaFichero(ruta, muestra()), ResultadoCrea::Creado);
    EXPECT_EQ(ficheros(dir).filter(".creando").size(), 0);

    dao::DatabaseRef base = EspacioTrabajo().OpenDatabase(dir + "/cosas.mdb");
    EXPECT_EQ(DiferenciasConEsquema(*base, muestra()), QStringList());

    // A new row: the Double reads its default, the overridden flag refuses empty text.
    dao::RecordsetRef rs = base->OpenRecordset("COSATABLA");
    rs->AddNew();
    rs->setValue("COSCODIGO", "0001");
    rs->setValue("COSDESCRI", "");
    EXPECT_THROW(rs->setValue("COSFLAG", ""), dao::Error);
    rs->Update();
    rs->MoveFirst();
    EXPECT_EQ(rs->value("COSPRECIO").toDouble(), 0.0);
    EXPECT_EQ(rs->value("COSFLAG").toString(), "0");
    EXPECT_TRUE(rs->value("COSNOTAS").isNull());
    base->Close();
}

TEST(Frame, ExistingFileInAnyCaseIsLeftByteForByte)
{
    const QString dir = test::freshDir("emp");
    ASSERT_EQ(CreaFichero(dir + "/COSAS.MDB", muestra()), ResultadoCrea::Creado);
    const QByteArray antes = contenido(dir + "/COSAS.MDB");
    EXPECT_EQ(CreaFichero(dir + "/Cosas.mdb", {muestra()[1]}), ResultadoCrea::Existia);
    EXPECT_EQ(contenido(dir + "/COSAS.MDB"), antes);
    EXPECT_EQ(ficheros(dir).filter("mdb", Qt::CaseInsensitive).size(), 1);
}

TEST(Frame, FailedCreateLeavesNothingBehind)
{
    const QString dir = test::freshDir("emp");
    EXPECT_EQ(CreaFichero(dir + "/no/existe/COSAS.MDB", muestra()), ResultadoCrea::Fallido);

    EsquemaFichero roto = muestra();
    roto[1].indices.push_back({"MALINDICE", {"NOHAYTAL"}, false, false});
    EXPECT_EQ(CreaFichero(dir + "/COSAS.MDB", roto), ResultadoCrea::Fallido);
    EXPECT_EQ(ficheros(dir), QStringList());
}

// A file filled as it is made appears with its rows; a fill that fails
// leaves no file, so that the next create fills it again.
TEST(Frame, AFilledFileAppearsWholeOrNotAtAll)
{
    const QString dir = test::freshDir("emp");
    const auto llena = [](int filas) {
        return [filas](const dao::DatabaseRef &base) {
            for (int i = 1; i <= filas; ++i)
                base->Execute("INSERT INTO OTRA (OTRNUM) VALUES (?)", {double(i)});
            if (filas > 2)
                throw dao::Error(dao::err::DiskIo, "OTRA");
        };
    };
    EXPECT_EQ(CreaFichero(dir + "/COSAS.MDB", muestra(), llena(3)), ResultadoCrea::Fallido);
    EXPECT_EQ(ficheros(dir), QStringList());
    ASSERT_EQ(CreaFichero(dir + "/COSAS.MDB", muestra(), llena(2)), ResultadoCrea::Creado);
    EXPECT_EQ(ficheros(dir), QStringList{"COSAS.MDB"});
    dao::DatabaseRef base = EspacioTrabajo().OpenDatabase(dir + "/COSAS.MDB");
    dao::RecordsetRef rs = base->OpenRecordset("SELECT COUNT(*) FROM OTRA", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 2);
    rs->Close();
    base->Close();
}

TEST(Frame, MissingTablesAreAddedAndRowsKept)
{
    const QString dir = test::freshDir("emp");
    ASSERT_EQ(CreaFichero(dir + "/COSAS.MDB", {muestra()[0]}), ResultadoCrea::Creado);
    dao::DatabaseRef base = EspacioTrabajo().OpenDatabase(dir + "/COSAS.MDB");
    base->Execute("INSERT INTO CosaTabla (COSCODIGO) VALUES (?)", {"0007"});
    CompletaTablas(*base, muestra());
    CompletaTablas(*base, muestra());
    EXPECT_EQ(DiferenciasConEsquema(*base, muestra()), QStringList());
    EXPECT_EQ(base->TableDefs()["cosatabla"]->recordCount(), 1);
    base->Close();
}

TEST(Frame, LayoutCheckNamesEachDifference)
{
    const QString dir = test::freshDir("emp");
    ASSERT_EQ(CreaFichero(dir + "/COSAS.MDB", muestra()), ResultadoCrea::Creado);
    dao::DatabaseRef base = EspacioTrabajo().OpenDatabase(dir + "/COSAS.MDB");

    struct Case { const char *what; std::function<void(EsquemaFichero &)> change; const char *expected; };
    const Case cases[] = {
        {"size", [](EsquemaFichero &e) { e[0].campos[1].tamano = 40; }, "tamaño 50"},
        {"order", [](EsquemaFichero &e) { std::swap(e[0].campos[0], e[0].campos[1]); }, "está COSCODIGO"},
        {"type", [](EsquemaFichero &e) { e[1].campos[0].tipo = FieldType::Long; }, "tipo 7"},
        {"empty rule", [](EsquemaFichero &e) { e[0].campos[4].permiteVacio = true; }, "AllowZeroLength 0"},
        {"default", [](EsquemaFichero &e) { e[0].campos[2].defecto = QString(); }, "DefaultValue '0'"},
        {"index keys", [](EsquemaFichero &e) { e[0].indices[1].campos = {"COSDESCRI"}; }, "claves COSDESCRI,COSCODIGO"},
        {"index flags", [](EsquemaFichero &e) { e[0].indices[1].unico = true; }, "Unique 0"},
        {"missing table", [](EsquemaFichero &e) { e.push_back({"TERCERA", {}, {}}); }, "falta la tabla TERCERA"},
        {"extra table", [](EsquemaFichero &e) { e.pop_back(); }, "tabla de más OTRA"},
    };
    for (const auto &c : cases) {
        EsquemaFichero e = muestra();
        c.change(e);
        const QStringList diffs = DiferenciasConEsquema(*base, e);
        EXPECT_TRUE(diffs.join("\n").contains(c.expected)) << c.what << ": " << diffs.join(" | ").toStdString();
    }
    base->Close();
}

TEST(Frame, OpenPassesOverAMissingTableAndCloseIsHarmlessTwice)
{
    const QString dir = test::freshDir("emp");
    ASSERT_EQ(CreaFichero(dir + "/COSAS.MDB", {muestra()[0]}), ResultadoCrea::Creado);
    dao::DatabaseRef base;
    dao::RecordsetRef rsCosa, rsOtra;

    CierraFichero(base, {&rsCosa, &rsOtra}); // before any open
    AbreFichero(dir + "/COSAS.MDB", base, {{"COSATABLA", &rsCosa}, {"OTRA", &rsOtra}});
    ASSERT_TRUE(rsCosa.isSet());
    EXPECT_FALSE(rsOtra.isSet());
    EXPECT_EQ(rsCosa->recordCount(), 0);
    CierraFichero(base, {&rsCosa, &rsOtra});
    CierraFichero(base, {&rsCosa, &rsOtra});
    try {
        rsCosa->recordCount();
        FAIL() << "a closed recordset must refuse";
    } catch (const dao::Error &e) {
        EXPECT_EQ(e.number(), 3420);
    }

    // A folder that does not exist: nothing opens, nothing escapes.
    dao::DatabaseRef otra;
    AbreFichero(dir + "/no/COSAS.MDB", otra, {{"COSATABLA", &rsOtra}});
    EXPECT_FALSE(otra.isSet());
}

TEST(Frame, PrefixChangeRenamesTableFieldsAndIndexes)
{
    const TablaEsquema t = CambiaPrefijo(muestra()[0], "cos", "ALB");
    EXPECT_EQ(t.nombre, "ALBaTabla");
    EXPECT_EQ(t.campos[0].nombre, "ALBCODIGO");
    EXPECT_EQ(t.indices[1].nombre, "ALBDESCRIINDICE");
    EXPECT_EQ(t.indices[1].campos, QStringList({"ALBDESCRI", "ALBCODIGO"}));
    EXPECT_EQ(t.campos.size(), muestra()[0].campos.size());
}
