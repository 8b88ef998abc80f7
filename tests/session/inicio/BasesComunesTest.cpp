/*
 * Checks what AbreBasesComunes leaves behind on a first start and on a repeated one: the files,
 * the progress widths, the default rows and the order of the operations. Both tests read the
 * results through global recordsets and the session object, so the call has to come before any of
 * them is looked at. A scripted dialog object records what would be asked, and its empty list
 * shows that the opening was silent.
 */
#include "data/companias/Empresas.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/BasesComunes.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {
const QStringList kFicheros{
    "CODIGOS POSTALES.MDB", "TIPOS DE IVA.MDB", "Datos auxiliares.MDB", "DIVISAS.MDB", "Idiomas.mdb",
    "IDIOTORVEX.MDB", "Empresas de Torvex.mdb", "SANTOS.MDB", "TELEFONOS DE CLIENTES.MDB", "ETIQUETAS.MDB",
    "Configuracion de dispositivos.mdb", "Configuracion de Cajas.mdb"};

QString descripcion(const dao::RecordsetRef &rs, const char *indice, const char *campo)
{
    // Seek searches by the current index, so the index is set first. Without a match the result is
    // an empty string, which fails the caller's comparison instead of reading a field with no row
    // behind it.
    rs->setIndex(QString::fromLatin1(indice));
    rs->Seek(QStringLiteral("="), {QStringLiteral("0001")});
    return rs->noMatch() ? QString() : rs->value(QString::fromLatin1(campo)).toString();
}
} // namespace

TEST(BasesComunes, PrimerArranqueCreaYAbreEnOrden)
{
    ui::DialogosGuion guion;
    // Cleared so that the text checked below can only come from the call; the second test shows
    // that a name already set is kept.
    sesion().NombreUsuarioSesion.clear();
    QList<int> anchos;
    AbreBasesComunes([&](int a) { anchos.append(a); });

    for (const QString &f : kFicheros)
        EXPECT_TRUE(QFileInfo::exists(RutaEnPrograma(f))) << f.toStdString();
    // 166 at the start, then 166 more after each of the first 19 operations.
    ASSERT_EQ(anchos.size(), 20);
    for (int i = 0; i < anchos.size(); ++i)
        EXPECT_EQ(anchos[i], 166 * (i + 1));
    EXPECT_EQ(anchos.last(), 3320);
    EXPECT_EQ(sesion().NombreUsuarioSesion, QStringLiteral("Control de usuarios inactivo"));

    EXPECT_EQ(descripcion(data::RsCAJASTABLA, "CAJASINDICE", "CAJASDESCRIPCION"), QStringLiteral("Caja Principal"));
    EXPECT_EQ(descripcion(data::RsGruposTabla, "DispGrpIndice", "DispGrpNombre"), QStringLiteral("Grupo General"));
    EXPECT_TRUE(data::RsEMP.isSet());
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    const auto &ops = OperacionesComunes();
    // Of the 24 operations 19 move the bar, so the last five run with it already at 3320.
    ASSERT_EQ(ops.size(), 24u);
    EXPECT_EQ(ops[9].nombre, QStringLiteral("CreaBDIdiomaTorvex"));
    EXPECT_EQ(ops[10].nombre, QStringLiteral("AbreBDIdiomas"));
    EXPECT_EQ(ops[13].nombre, QStringLiteral("AbreBDEmpresas"));
    EXPECT_EQ(ops[23].nombre, QStringLiteral("AbreBDCajas"));
}

TEST(BasesComunes, SegundoArranqueNoCreaNadaNiAvisa)
{
    AbreBasesComunes();
    QHash<QString, QDateTime> antes;
    for (const QString &f : kFicheros)
        antes.insert(f, QFileInfo(RutaEnPrograma(f)).lastModified());
    ui::DialogosGuion guion;
    sesion().NombreUsuarioSesion = QStringLiteral("Ana");
    AbreBasesComunes();
    for (const QString &f : kFicheros)
        EXPECT_EQ(QFileInfo(RutaEnPrograma(f)).lastModified(), antes.value(f)) << f.toStdString();
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_EQ(sesion().NombreUsuarioSesion, QStringLiteral("Ana"));
    // The default rows are not doubled.
    EXPECT_EQ(data::RsCAJASTABLA->recordCount(), 1);
}
