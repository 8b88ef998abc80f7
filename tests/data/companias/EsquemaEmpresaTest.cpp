/*
 * Creates a company from nothing, notes the layout of its database files as lines of text, cuts
 * those files down to look like an older build's, and checks that the upgrade restores the noted
 * layout. The fixture does the creating, noting and cutting, so a test body starts with the
 * reference in `nueva` and shortened files on disk. One test upgrades through the normal opening.
 * The other feeds the upgrade a layout with one field left out, which proves that the comparison
 * can fail. The session's active company folder is the state that ties the helpers together, so it
 * must be set before they run.
 */
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/empresa/TiposIva.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

using namespace torvex;
using namespace torvex::data;

namespace {

// Every table of a file, field by field and index by index, in their order.
QStringList firma(dao::Database &db)
{
    QStringList l;
    // The lines do not carry a field's position, so order shows only as the order of the list. An
    // index's fields are joined in order, so one on A,B differs from one on B,A.
    for (const auto &t : db.TableDefs()) {
        for (const auto &f : t->Fields())
            l << QStringLiteral("%1.%2 tipo %3 tamaño %4 defecto '%5' vacío %6 requerido %7")
                     .arg(t->name(), f->name())
                     .arg(int(f->type()))
                     .arg(f->size())
                     .arg(f->defaultValue().toString())
                     .arg(f->allowZeroLength())
                     .arg(f->required());
        for (const auto &i : t->Indexes())
            l << QStringLiteral("%1 [%2: %3] primario %4 único %5")
                     .arg(t->name(), i->name(), i->fieldNames().join(','))
                     .arg(i->primary())
                     .arg(i->unique());
    }
    return l;
}

// The marker keeps the upgrade's level: it is no file of the layouts.
bool esMarcador(const QString &fichero)
{
    return fichero.compare(QStringLiteral("VERSIONESQUEMA.MDB"), Qt::CaseInsensitive) == 0;
}

// Keyed by the bare file name as the folder lists it. The tests look names up with `at`, which
// throws if a file has gone or changed its spelling.
std::map<QString, QStringList> firmasDeLaCarpeta()
{
    std::map<QString, QStringList> m;
    auto &ws = dao::DBEngine::instance().CreateWorkspace();
    for (const QString &f : QDir(sesion().CarpetaEmpresa).entryList(QDir::Files)) {
        if (esMarcador(f))
            continue;
        auto db = ws.OpenDatabase(RutaEmpresa(f), dao::OpenMode::ReadOnly);
        m[f] = firma(*db);
        db->Close();
    }
    return m;
}

// An earlier build's file: each table without its last fields (up to two,
// those no index keeps) and, when it has one besides the primary, its last
// index.
void quitaLoUltimo(const QString &ruta)
{
    auto db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta, dao::OpenMode::Exclusive);
    // The names are copied first, because the loop below alters the definitions it would otherwise
    // be walking through.
    QStringList tablas;
    for (const auto &t : db->TableDefs())
        tablas << t->name();
    for (const QString &nombre : tablas) {
        auto t = db->TableDefs()[nombre];
        // The index goes before the fields, so that a field held by that index alone can be
        // removed too. If the last index is the primary one, the table keeps all its indexes.
        const int indices = t->Indexes().count();
        if (indices > 0 && !t->Indexes()[indices - 1]->primary())
            t->Indexes().Delete(t->Indexes()[indices - 1]->name());
        // With fields A, B, C, D and an index on B, D goes and then C. With the index on C, D goes
        // and the second pass stops. The last remaining field is never removed.
        for (int n = 0; n < 2; ++n) {
            // Looked up again in each pass, so that the count and the last field are those left by
            // the deletion before.
            t = db->TableDefs()[nombre];
            const int campos = t->Fields().count();
            if (campos < 2)
                break;
            const QString ultimo = t->Fields()[campos - 1]->name();
            bool clave = false;
            for (const auto &i : t->Indexes())
                clave = clave || i->fieldNames().contains(ultimo, Qt::CaseInsensitive);
            if (clave)
                break;
            t->Fields().Delete(ultimo);
        }
    }
    db->Close();
}

// What one side has and the other lacks, each line marked with its side.
QStringList diferencias(const QStringList &nueva, const QStringList &actualizada)
{
    QStringList d;
    // A field whose type or size changed gives two lines, one "falta" and one "sobra", since its
    // whole text differs.
    for (const QString &l : nueva)
        if (!actualizada.contains(l))
            d << QStringLiteral("falta: ") + l;
    for (const QString &l : actualizada)
        if (!nueva.contains(l))
            d << QStringLiteral("sobra: ") + l;
    // Reached with the same lines on both sides: [a, b] against [b, a] gives this single line
    // instead of an empty result.
    if (d.isEmpty() && nueva != actualizada)
        d << QStringLiteral("otro orden");
    return d;
}

class EsquemaEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        // If this fails, SetUp returns here, before the next line can delete the folder the
        // session pointed to until now.
        ASSERT_TRUE(FijaEmpresaActiva("00054"));
        QDir(sesion().CarpetaEmpresa).removeRecursively();
        QDir().mkpath(sesion().CarpetaEmpresa);
        EXPECT_EQ(CreacionEmpresa::Creador(), QStringList());
        CIERRABASES();
        // Its first opening, as after every creation, completes it.
        abre();
        CIERRABASES();
        nueva = firmasDeLaCarpeta();
        // The tests loop over `nueva`, so an empty or short map would let them pass with little or
        // nothing compared.
        ASSERT_GT(nueva.size(), 40u);

        // `nueva` leaves the marker out, so VERSIONESQUEMA.MDB is not cut; its level is set
        // separately below.
        for (const auto &[fichero, firma] : nueva)
            quitaLoUltimo(RutaEmpresa(fichero));
        // An earlier build, with its data migrations still to run.
        ActualizacionEmpresa::FijaNivelEsquema(0);
        const auto vieja = firmasDeLaCarpeta();
        int quitadas = 0;
        for (const auto &[fichero, firma] : nueva)
            quitadas += int(diferencias(firma, vieja.at(fichero)).size());
        ASSERT_GT(quitadas, 150) << "the old files lack what they should";
    }
    void TearDown() override
    {
        CIERRABASES();
        QDir(sesion().CarpetaEmpresa).removeRecursively();
    }

    // The company opening of a session.
    static void abre()
    {
        CreaBDEmpresas();
        AbreBDEmpresas();
        CreaBDTiposIva();
        AbreBDTiposIva();
        AbreEmpresaActiva();
    }

    // The layout of the files after creation and first opening, taken before they are cut. It is
    // the reference for both tests.
    std::map<QString, QStringList> nueva;
    // Collects the messages shown, so a test can check that the upgrade raised none.
    ui::DialogosGuion guion;
};

TEST_F(EsquemaEmpresaTest, OpeningAnOlderCompanyMakesEveryFileEqualToAFreshOne)
{
    abre();
    EXPECT_EQ(ActualizacionEmpresa::NivelEsquema(), ActualizacionEmpresa::NivelActual);

    // What the open tables show is the new layout too, without a reopening.
    for (const dao::DatabaseRef &db : EspacioTrabajo().databases())
        for (const auto &rs : db->recordsets())
            if (rs->type() == dao::RecordsetType::Table) {
                // Compared for table recordsets alone, as other kinds may show a selection of
                // fields that matches no table.
                EXPECT_EQ(rs->fieldCount(), db->TableDefs()[rs->name()]->Fields().count())
                    << db->name().toStdString() << " " << rs->name().toStdString();
            }

    const auto actualizada = firmasDeLaCarpeta();
    ASSERT_EQ(actualizada.size(), nueva.size());
    for (const auto &[fichero, firma] : nueva)
        EXPECT_EQ(diferencias(firma, actualizada.at(fichero)), QStringList()) << fichero.toStdString();
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
}

TEST_F(EsquemaEmpresaTest, AFieldTheUpgradeLeavesOutIsCaught)
{
    // An upgrade whose layout forgot the last field of the customers' table.
    CreacionEmpresa::AbreBasesEmpresa();
    const QString clientes = RutaEmpresa("Clientes.mdb");
    auto esquema = EsquemaDeFichero(clientes);
    ASSERT_TRUE(esquema);
    ASSERT_EQ(esquema->front().nombre, "ClientesTabla");
    const QString olvidado = esquema->front().campos.back().nombre;
    esquema->front().campos.pop_back();
    // Replaces the layout the upgrade uses for this file alone; the other files must still come
    // out complete.
    FijaEsquemaDeActualizacion(clientes, *esquema);
    ActualizacionEmpresa::Actualiza();

    const auto actualizada = firmasDeLaCarpeta();
    for (const auto &[fichero, firma] : nueva) {
        const QStringList d = diferencias(firma, actualizada.at(fichero));
        if (fichero.compare("Clientes.mdb", Qt::CaseInsensitive) != 0) {
            EXPECT_EQ(d, QStringList()) << fichero.toStdString();
            continue;
        }
        ASSERT_EQ(d.size(), 1) << d.join('\n').toStdString();
        // The space after the name keeps a longer field name with the same beginning from passing
        // as this one.
        EXPECT_TRUE(d.front().startsWith("falta: ClientesTabla." + olvidado + " ")) << d.front().toStdString();
    }
}

} // namespace
