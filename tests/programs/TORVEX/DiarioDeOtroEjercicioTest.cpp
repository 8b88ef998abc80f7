// A workstation killed in the middle of late work in the old year leaves a
// hot journal beside one of that year's files. TORVEX, at work in the new
// year, opens that file only to read it (a count of another year's
// documents or entries), and a reader that may not write cannot get past
// such a journal. The first open of the file rolls it back, so the read and
// the deletions of an article, a supplier and an account, each of which
// looks for documents or entries in every year's files, go through.
#include "TorvexEnMarcha.h"

#include "data/companias/PlanContable.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "PasosDeTorvex.h"
#include "support/GrabacionMatada.h"

#include <QFileInfo>

#include <functional>

using namespace torvex;
using test::TorvexEnMarcha;

namespace {

const QString puesto = QStringLiteral("DiarioDeOtroEjercicioPuesto.*");

// Another workstation, working in 2025, is killed in the middle of a save.
void mataAMitadDeGrabar(const QString &fichero)
{
    test::MataAMitadDeGrabar(puesto, fichero);
}

QVariant campo(const dao::RecordsetRef &rs, const char *indice, const QString &clave, const char *nombre)
{
    rs->setIndex(QString::fromLatin1(indice));
    rs->Seek(QStringLiteral("="), {clave});
    return rs->noMatch() ? QVariant() : rs->value(QString::fromLatin1(nombre));
}

} // namespace

// Run by the test below as the workstation that is killed.
TEST(DiarioDeOtroEjercicioPuesto, GrabaYMuere)
{
    if (!test::GrabaYMuere())
        GTEST_SKIP() << "run by DiarioDeOtroEjercicio.LaPrimeraAperturaLoDeshaceYLeerYBorrarVuelvenAFuncionar";
}

TEST(DiarioDeOtroEjercicio, LaPrimeraAperturaLoDeshaceYLeerYBorrarVuelvenAFuncionar)
{
    TorvexEnMarcha torvex;
    // The company has the year before: TORVEX went there once, and back.
    test::CambiaDeEjercicio(torvex, 2025);
    test::CambiaDeEjercicio(torvex, 2026);
    ASSERT_EQ(sesion().EjercicioActivo, QStringLiteral("2026"));
    const QString carpeta = sesion().CarpetaEmpresa;
    const QString facturas = carpeta + QStringLiteral("Facturas2025.MDB");
    const QString compras = carpeta + QStringLiteral("ComprasFacturas2025.MDB");
    const QString apuntes = carpeta + QStringLiteral("Apuntes del ejercicio2025.mdb");
    for (const QString &f : {facturas, compras, apuntes})
        ASSERT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
    test::fila(data::Rscta, {{"numcuenta", "5720000009"}, {"titulodelacuenta", "Caja auxiliar"}});

    // The read-only read of that year's file, as every count of another year makes it.
    mataAMitadDeGrabar(facturas);
    try {
        dao::Workspace espacio(1);
        dao::DatabaseRef b = espacio.OpenDatabase(facturas, dao::OpenMode::ReadOnly);
        EXPECT_EQ(test::DiarioDejado(facturas), 0) << "rolled back by the open";
        dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM FacturaTabla"), dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs->value(0).toInt(), 0);
        rs->Close();
        b->Close();
    } catch (const dao::Error &e) {
        ADD_FAILURE() << "the read: " << e.what();
    }

    // Each record, looked for in every year's files and found in none, deleted
    // from its window of the Archivo menu with Alt+B, its question answered Yes.
    const struct {
        const char *caso, *menu, *ventana, *caja, *codigo, *pregunta;
        QString fichero;
        std::function<bool()> sigue;
    } borrados[] = {
        {"Artículos", "M1013", "MANTART", "ICCODIGO", "TORNILLO", "El Artículo seleccionado será eliminado. ¿Está seguro?",
         facturas, [] { return campo(data::RsArticulosTabla, "ARTCODIGOINDICE", QStringLiteral("TORNILLO"), "ArtCodigo").isValid(); }},
        {"Proveedores", "M1017", "Proveedores", "Text49", "70",
         "El Proveedor Tornillería Norte será eliminado. ¿Está seguro?", compras,
         [] { return campo(data::RsProveedoresTabla, "ProvCodigoIndice", QStringLiteral("0000000070"), "ProvCodigo").isValid(); }},
        {"Maestro de Cuentas", "M1019", "cuentas", "Text6", "5720000009",
         "La Cuenta Caja auxiliar será eliminada. ¿Está seguro?", apuntes,
         [] { return campo(data::Rscta, "INDCTA", QStringLiteral("5720000009"), "numcuenta").isValid(); }},
    };
    for (const auto &b : borrados) {
        SCOPED_TRACE(b.caso);
        mataAMitadDeGrabar(b.fichero);
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbYes);
        test::CuandoAparezca<QWidget>(b.ventana, [&](QWidget *v) {
            test::escribe(v->findChild<QLineEdit *>(QString::fromLatin1(b.caja)), QString::fromLatin1(b.codigo));
            QTest::keyClick(v, Qt::Key_B, Qt::AltModifier);
            v->close();
        });
        torvex.menu(b.menu);
        EXPECT_EQ(torvex.guion.Mensajes().join(u'|').toStdString(), b.pregunta);
        EXPECT_FALSE(b.sigue()) << "deleted";
        EXPECT_EQ(test::DiarioDejado(b.fichero), 0);
    }
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}
