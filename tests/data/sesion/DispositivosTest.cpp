// The device configuration file: made once, never reshaped afterwards, and
// given its default group at every start.
#include "data/ModuloFichero.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Error.h"
#include "platform/dao/Field.h"
#include "platform/dao/TableDef.h"

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// The same path that CreaBDDispositivos works on, so a file placed here beforehand is the one it
// meets at start.
QString rutaDispositivos() { return RutaEnPrograma(QStringLiteral("Configuracion de dispositivos.mdb")); }

// Puts a file with a slightly different layout in place first, then runs the normal start twice.
// The layout has to survive, and the default group has to be added once and then left as the user
// changed it.
TEST(Dispositivos, UnFicheroQueExisteNoSeTocaSoloVuelveElGrupoGeneral)
{
    // The terminal makes the printer port four characters wide.
    data::EsquemaFichero terminal = data::EsquemaDispositivos();
    // Changes a copy of the layout data, so the same variable serves both to make the file and to
    // compare with it later.
    for (auto &t : terminal)
        for (auto &c : t.campos)
            if (c.nombre == QLatin1String("DispImpPuerto"))
                c.tamano = 4;
    // Anything but Creado would mean that the file was not made with the narrow port, and the
    // checks below would prove nothing.
    ASSERT_EQ(data::CreaFichero(rutaDispositivos(), terminal), data::ResultadoCrea::Creado);

    data::CreaBDDispositivos();
    data::AbreBDDispositivos();
    {
        // A second, read-only view of the file that the module already has open. An empty list of
        // differences means that the port is still four wide and nothing else was reshaped. The
        // view is closed before the test goes on to write.
        dao::DatabaseRef vista = data::EspacioTrabajo().OpenDatabase(rutaDispositivos(), dao::OpenMode::ReadOnly);
        EXPECT_EQ(data::DiferenciasConEsquema(*vista, terminal), QStringList());
        vista->Close();
    }
    // Seeking with the index name in other letter cases, as the programs write it.
    for (const char *indice : {"DISPGRPINDICE", "DispgrpIndice"}) {
        // Seek works on the index chosen last, so setIndex has to come first.
        data::RsGruposTabla->setIndex(QString::fromLatin1(indice));
        data::RsGruposTabla->Seek(QStringLiteral("="), {QStringLiteral("0001")});
        ASSERT_FALSE(data::RsGruposTabla->noMatch()) << indice;
    }
    // Still on the row found by the last Seek.
    EXPECT_EQ(data::RsGruposTabla->value("DispGrpNombre").toString(), QStringLiteral("Grupo General"));
    // The default group has no devices assigned, and that is stored as null, not as an empty code.
    for (const char *campo : {"DispGrpBascula", "DispGrpCajon", "DispGrpImpresora", "DispGrpVisor", "DispGrpLector"})
        EXPECT_TRUE(data::RsGruposTabla->value(campo).isNull()) << campo;

    data::RsImpresorasTabla->AddNew();
    data::RsImpresorasTabla->setValue("DispImpCodigo", QStringLiteral("0001"));
    // "LPT10" has five characters against a size of four. The error comes from setValue itself,
    // before any Update.
    EXPECT_THROW(data::RsImpresorasTabla->setValue("DispImpPuerto", QStringLiteral("LPT10")), dao::Error);
    // Drops the row begun by AddNew, so nothing is added to the printers.
    data::RsImpresorasTabla->CancelUpdate();

    // A renamed default group keeps its name and devices at the next start.
    data::RsGruposTabla->Edit();
    // Edit took the row that the last Seek left current, group 0001.
    data::RsGruposTabla->setValue("DispGrpNombre", QStringLiteral("Mostrador"));
    data::RsGruposTabla->setValue("DispGrpImpresora", QStringLiteral("0002"));
    data::RsGruposTabla->Update();
    // Closing, creating and opening again is what a program start does.
    data::CierraBDDispositivos();
    data::CreaBDDispositivos();
    data::AbreBDDispositivos();
    // The recordset was opened anew, so its index is chosen again before the Seek.
    data::RsGruposTabla->setIndex(QStringLiteral("DispGrpIndice"));
    data::RsGruposTabla->Seek(QStringLiteral("="), {QStringLiteral("0001")});
    ASSERT_FALSE(data::RsGruposTabla->noMatch());
    EXPECT_EQ(data::RsGruposTabla->value("DispGrpNombre").toString(), QStringLiteral("Mostrador"));
    EXPECT_EQ(data::RsGruposTabla->value("DispGrpImpresora").toString(), QStringLiteral("0002"));
    // Still one row: the second start found 0001 by its code and did not add another beside the
    // renamed one.
    EXPECT_EQ(data::RsGruposTabla->recordCount(), 1);
    data::CierraBDDispositivos();
}

TEST(Dispositivos, UnaFilaNuevaTieneCeroEnLosNumerosYNuloEnLoQueNoSeEscribe)
{
    data::CreaBDDispositivos();
    data::AbreBDDispositivos();
    data::RsLectorTabla->AddNew();
    data::RsLectorTabla->setValue("DispLecCodigo", QStringLiteral("0001"));
    // An empty text that is not null. The field has to come back as this empty text, while the
    // text fields never written come back null.
    data::RsLectorTabla->setValue("DispLecNombre", QString(""));
    data::RsLectorTabla->setValue("displecTipoConexion", QStringLiteral("Teclado"));
    // The fields not set above get their values from the engine at this point, which is what the
    // loops below read back.
    data::RsLectorTabla->Update();
    data::RsLectorTabla->setIndex(QStringLiteral("DispLecIndice"));
    data::RsLectorTabla->Seek(QStringLiteral("="), {QStringLiteral("0001")});
    ASSERT_FALSE(data::RsLectorTabla->noMatch());
    // The numbers start at 0 as doubles, not as null, so code reading them gets a number even from
    // a row it never filled in.
    for (const char *numero : {"DispLecProtocolo", "DispLecVelocidad", "DispLecBitsDatos", "displectiempoparada"})
        EXPECT_EQ(data::RsLectorTabla->value(numero), QVariant(0.0)) << numero;
    for (const char *texto : {"DispLecPuerto", "DispLecBitsParada", "DispLecParidad"})
        EXPECT_TRUE(data::RsLectorTabla->value(texto).isNull()) << texto;
    EXPECT_EQ(data::RsLectorTabla->value("DispLecNombre"), QVariant(QString("")));
    data::CierraBDDispositivos();
}

TEST(Dispositivos, ElFicheroProvisionalDeNuestrasPrimerasVersionesSeRehace)
{
    using dao::FieldType;
    // One table with two fields and no index. Unlike the terminal's file in the first test, which
    // is kept as it is, this layout is recognised and replaced.
    const data::TablaEsquema provisional{
        "GruposTabla", {{"GRUCODIGO", FieldType::Text, 4}, {"GRUDESCRIPCION", FieldType::Text, 35}}, {}};
    ASSERT_EQ(data::CreaFichero(rutaDispositivos(), {provisional}), data::ResultadoCrea::Creado);
    data::CreaBDDispositivos();
    data::AbreBDDispositivos();
    {
        dao::DatabaseRef vista = data::EspacioTrabajo().OpenDatabase(rutaDispositivos(), dao::OpenMode::ReadOnly);
        // Compared with the full current layout: a rebuild that kept the old GruposTabla or left
        // out a table would be listed here.
        EXPECT_EQ(data::DiferenciasConEsquema(*vista, data::EsquemaDispositivos()), QStringList());
        vista->Close();
    }
    // The provisional file was made without rows, so the single group comes from the start itself.
    EXPECT_EQ(data::RsGruposTabla->recordCount(), 1);
    data::CierraBDDispositivos();
}

} // namespace
