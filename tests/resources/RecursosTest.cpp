// The shipped files reach the program folder, and a template that a user or
// company changed survives every later start.
#include "platform/core/ProgramFolder.h"
#include "platform/report/Plantilla.h"
#include "resources/Recursos.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the global namespace
// beside QString. Moved into torvex::recursos it would no longer be found for a QString, and
// failed comparisons would lose this quoted text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace torvex::recursos {
namespace {

// A file that cannot be opened reads as empty, the same as an empty file. The checks below compare
// with non-empty text, so a missing file still fails them.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString &ruta, const QByteArray &datos)
{
    // QFile does not create folders, so the parent path is made first.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

TEST(Recursos, CadaPlantillaNombradaSeSuministraYSeLee)
{
    // The returned list holds only what this call wrote, so the check below needs a program folder
    // where these templates are not yet in place.
    const QStringList escritos = InstalaRecursos();
    const QString informes = CarpetaPrograma() + QStringLiteral("/Informes/");
    for (const char *nombre : {"Factura.rpt", "Albaran.rpt", "Pedido.rpt", "Presupuesto.rpt", "Abono.rpt",
                               "Factura Tarvel.rpt", "recibo.rpt", "Pedido Prov.RPT", "Albaran Prov.RPT",
                               "Factura Prov.RPT", "Indice de Empresas.rpt", "Etiquetas de Albaranes.RPT"}) {
        const QString n = QString::fromUtf8(nombre);
        EXPECT_TRUE(escritos.contains(QStringLiteral("Informes/") + n)) << nombre;
        QString error;
        EXPECT_TRUE(report::Plantilla::Lee(informes + n, &error)) << nombre << ": " << error.toStdString();
    }
    EXPECT_TRUE(QFileInfo(informes + QStringLiteral("Propios")).isDir());
    // A second start finds everything in place and writes nothing.
    EXPECT_TRUE(InstalaRecursos().isEmpty());
}

TEST(Recursos, UnaPlantillaCambiadaNoSePisa)
{
    const QString v1 = torvex::test::freshDir(QStringLiteral("v1"));
    const QString v2 = torvex::test::freshDir(QStringLiteral("v2"));
    const QString destino = torvex::test::freshDir(QStringLiteral("programa"));
    escribe(v1 + QStringLiteral("/Informes/Intacta.rpt"), "primera");
    escribe(v1 + QStringLiteral("/Informes/Cambiada.rpt"), "primera");
    escribe(v2 + QStringLiteral("/Informes/Intacta.rpt"), "segunda");
    escribe(v2 + QStringLiteral("/Informes/Cambiada.rpt"), "segunda");
    escribe(v2 + QStringLiteral("/Informes/Ajena.rpt"), "segunda");
    escribe(v2 + QStringLiteral("/Informes/Nueva.rpt"), "segunda");
    escribe(destino + QStringLiteral("/Informes/Ajena.rpt"), "de la empresa"); // there before any start

    // v1 ships two files, Intacta and Cambiada, and both are new to the folder.
    EXPECT_EQ(InstalaRecursos(v1, destino).size(), 2);
    escribe(destino + QStringLiteral("/Informes/Cambiada.rpt"), "cambiada por el usuario");
    const QStringList escritos = InstalaRecursos(v2, destino);
    // Of the four files in v2, Cambiada is left out because its text is no longer the installed
    // one, and Ajena because no install wrote it. QStringList equality also fixes the order.
    EXPECT_EQ(escritos, (QStringList{"Informes/Intacta.rpt", "Informes/Nueva.rpt"}));
    EXPECT_EQ(lee(destino + QStringLiteral("/Informes/Intacta.rpt")), "segunda");
    EXPECT_EQ(lee(destino + QStringLiteral("/Informes/Nueva.rpt")), "segunda");
    EXPECT_EQ(lee(destino + QStringLiteral("/Informes/Cambiada.rpt")), "cambiada por el usuario");
    EXPECT_EQ(lee(destino + QStringLiteral("/Informes/Ajena.rpt")), "de la empresa");
    // A file put back as shipped is the program's again.
    escribe(destino + QStringLiteral("/Informes/Cambiada.rpt"), "segunda");
    // Cambiada already equals v2's copy, so nothing is written, yet this run is what lets the next
    // one replace it.
    EXPECT_TRUE(InstalaRecursos(v2, destino).isEmpty());
    escribe(v1 + QStringLiteral("/Informes/Cambiada.rpt"), "tercera");
    // v1 now holds "primera" for Intacta and "tercera" for Cambiada, while the folder holds
    // "segunda" for both, so both are replaced, even by an older text.
    EXPECT_EQ(InstalaRecursos(v1, destino), (QStringList{"Informes/Cambiada.rpt", "Informes/Intacta.rpt"}));
}

} // namespace
} // namespace torvex::recursos
