#include "data/CierraBases.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Comunicaciones.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/Empresas.h"
#include "data/companias/FichaEmpresa.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

class FichaEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        QFile::remove(RutaBDEmpresas());
        CreaBDEmpresas();
        AbreBDEmpresas();
        sesion().UsuarioActivo = "ADMIN";
    }
    void TearDown() override { CIERRABASES(); }

    static DatosEmpresa ejemplo(const QString &codigo)
    {
        DatosEmpresa d;
        d.cajas["Text14"] = codigo;
        d.cajas["Text2"] = "Ferretería Ñandú";
        d.cajas["Text1"] = "B12345678";
        d.fa[1] = "0001 Contado";
        d.fa[10] = "EUR Euros";
        d.fa[23] = "0002 Reparaciones";
        d.fa[29] = "02 Precio ultima compra.";
        d.fa[44] = "01";
        d.fa[45] = "02";
        d.fa[49] = "10";
        d.fa[53] = "Sí";
        d.fa[54] = "6311000000";
        d.fa[61] = "84";
        d.fa[80] = "No Permitir";
        d.fa[65] = "Com1";
        d.fa[66] = "9600";
        d.fa[72] = "tienda.example";
        d.fa[75] = "2-API 1.0";
        d.logo = "logo.png";
        return d;
    }
    ui::DialogosGuion guion;
};

TEST_F(FichaEmpresaTest, StoresAndReadsBackAsTheWindowShowsIt)
{
    FichaEmpresa::Escribe(ejemplo("00007"));
    RsEMP->setIndex("INDMENUM");
    RsEMP->Seek("=", {"00007"});
    ASSERT_FALSE(RsEMP->noMatch());
    // What the record keeps of the grid's texts.
    EXPECT_EQ(RsEMP->value("empformapago").toString(), "0001");
    EXPECT_EQ(RsEMP->value("empmondeda").toString(), "EUR");
    EXPECT_EQ(RsEMP->value("empalmacenentrada").toString(), "0002");
    EXPECT_EQ(RsEMP->value("emptippreciocoste").toString(), "02");
    EXPECT_EQ(RsEMP->value("DESCUADRE").toString(), "1");
    EXPECT_EQ(RsEMP->value("MENUMDIG").toString(), "01");
    EXPECT_EQ(RsEMP->value("MENUMDIG6").toDouble(), 10.0);
    EXPECT_EQ(RsEMP->value("CUENTEMP1").toDouble(), 6311000000.0);
    EXPECT_EQ(RsEMP->value("PermitirCambiosTerminal").toString(), "No Permitir");

    DatosEmpresa leido;
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.cajas["Text2"], "Ferretería Ñandú");
    EXPECT_EQ(leido.fa[10], "EUR");
    EXPECT_EQ(leido.fa[49], "10");
    EXPECT_EQ(leido.fa[53], "Sí");
    EXPECT_EQ(leido.fa[54], "6311000000");
    EXPECT_EQ(leido.logo, "logo.png");

    // Changing and storing again edits the same row.
    DatosEmpresa cambio = ejemplo("00007");
    cambio.cajas["Text2"] = "Otra";
    cambio.fa[53] = "No";
    FichaEmpresa::Escribe(cambio);
    EXPECT_EQ(RsEMP->recordCount(), 1);
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.cajas["Text2"], "Otra");
    EXPECT_EQ(leido.fa[53], "No");
}

TEST_F(FichaEmpresaTest, SerialAndShopRowsGoWithTheCompany)
{
    sesion().CarpetaEmpresa = QDir::tempPath() + "/"; // replaced below
    const auto carpeta = CarpetaDeEmpresa("00007");
    ASSERT_TRUE(carpeta);
    QDir().mkpath(*carpeta);
    sesion().CarpetaEmpresa = *carpeta;
    CreaBDComunicaciones();
    AbreBDComunicaciones();
    CreaBDEcommerce();
    AbreBDEcommerce();
    FichaEmpresa::Escribe(ejemplo("00007"));
    DatosEmpresa leido;
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.fa[65], "Com1");
    EXPECT_EQ(leido.fa[66], "9600");
    EXPECT_EQ(leido.fa[72], "tienda.example");
    EXPECT_EQ(leido.fa[75], "2-API 1.0");
    EXPECT_TRUE(leido.fa[77].isEmpty()); // the password is never shown
}

TEST_F(FichaEmpresaTest, OverLongTextIsRefusedAndNothingIsStored)
{
    DatosEmpresa d = ejemplo("00008");
    d.fa[62] = "1234567890"; // the EAN company code holds eight
    try {
        FichaEmpresa::Escribe(d);
        FAIL() << "stored";
    } catch (const dao::Error &e) {
        EXPECT_EQ(e.number(), dao::err::FieldTooSmall);
    }
    EXPECT_EQ(RsEMP->recordCount(), 0);
    d.fa[62] = "12345678";
    FichaEmpresa::Escribe(d);
    EXPECT_EQ(RsEMP->recordCount(), 1);
}

TEST_F(FichaEmpresaTest, CodesThatAreNotFiveDigitsReachNoPath)
{
    const QString fuera = QDir::cleanPath(CarpetaPrograma() + "/../x");
    QDir().mkpath(fuera);
    for (const char *codigo : {"..\\x", "12a45", "../..", "1234", "123456", ""}) {
        DatosEmpresa d;
        EXPECT_FALSE(FichaEmpresa::Lee(codigo, d)) << codigo;
        EXPECT_EQ(FichaEmpresa::Borra(codigo), FichaEmpresa::Borrado::CodigoNoValido) << codigo;
        EXPECT_THROW(FichaEmpresa::Escribe(ejemplo(codigo)), dao::Error) << codigo;
    }
    EXPECT_TRUE(QDir(fuera).exists());
    EXPECT_EQ(RsEMP->recordCount(), 0);
}

TEST_F(FichaEmpresaTest, DeletingTakesTheRowsAndOnlyThatFolder)
{
    for (const char *codigo : {"00007", "00008"}) {
        FichaEmpresa::Escribe(ejemplo(codigo));
        QDir().mkpath(*CarpetaDeEmpresa(codigo));
        sesion().CarpetaEmpresa = *CarpetaDeEmpresa(codigo);
        CreaBDComunicaciones();
        QFile nota(sesion().CarpetaEmpresa + "nota.txt");
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
    }
    CierraBDComunicaciones();
    Rscuentasp->AddNew();
    Rscuentasp->setValue("NUMcuentap", "00007");
    Rscuentasp->Update();

    // Another program holding one of its files stops the deletion.
    const QString fichero = *CarpetaDeEmpresa("00007") + "Comunicaciones.MDB";
    {
        auto otro = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(fichero);
        EXPECT_EQ(FichaEmpresa::Borra("00007"), FichaEmpresa::Borrado::FicherosEnUso);
        EXPECT_TRUE(QFile::exists(fichero));
        DatosEmpresa d;
        EXPECT_TRUE(FichaEmpresa::Lee("00007", d));
        otro->Close();
    }

    // This program's own handles on the folder are let go.
    sesion().CarpetaEmpresa = *CarpetaDeEmpresa("00007");
    AbreBDComunicaciones();
    EXPECT_EQ(FichaEmpresa::Borra("00007"), FichaEmpresa::Borrado::Borrada);
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00007")).exists());
    EXPECT_TRUE(QFile::exists(*CarpetaDeEmpresa("00008") + "Comunicaciones.MDB"));
    DatosEmpresa d;
    EXPECT_FALSE(FichaEmpresa::Lee("00007", d));
    EXPECT_TRUE(FichaEmpresa::Lee("00008", d));
    Rscuentasp->setIndex("CTANUMP");
    Rscuentasp->Seek("=", {"00007"});
    EXPECT_TRUE(Rscuentasp->noMatch());
    EXPECT_EQ(FichaEmpresa::PrimeraEmpresa(), "00008");
}

} // namespace

namespace {

TEST(EmpresaDelRegistro, OnlyAFiveDigitCodePasses)
{
    RaizRegistro = 0;
    CREACLAVES();
    for (const auto &[guardado, esperado] : {std::pair{"00001", "00001"}, {" 00002 ", "00002"}, {"..\\x", ""},
                                             {"12a45", ""}, {"1", ""}, {"", ""}}) {
        RaizRegistro = 0;
        ESCRIBEREGISTRO("Software\\Kestrelon\\Torvex\\Dialogo", "activa", QString::fromLatin1(guardado), 1);
        EXPECT_EQ(EmpresaActivaDelRegistro(), QString::fromLatin1(esperado)) << guardado;
    }
}

} // namespace
