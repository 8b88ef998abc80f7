#include "data/empresa/BarraPrincipal.h"
#include "data/companias/Ciclos.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "session/principal/DerechosMenu.h"
#include "session/usuarios/TempPension.h"
#include "support/TestEnv.h"

#include <QMainWindow>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;
using ui::CommandBarBand;

namespace {

class Derechos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        barra = new ui::CommandBar(&ventana, QStringLiteral("barrasup"));
        CommandBarBand *menu = barra->AddBand(QStringLiteral("MENU"), CommandBarBand::Tipo::Menu);
        menu->Add(QStringLiteral("ARCHIVO"), QStringLiteral("&Archivo"))->setSubBand(QStringLiteral("MENUARCHIVO"));
        menu->Add(QStringLiteral("VENTAS"), QStringLiteral("&Ventas"))->setSubBand(QStringLiteral("MENUVENTAS"));
        CommandBarBand *archivo = barra->AddBand(QStringLiteral("MENUARCHIVO"), CommandBarBand::Tipo::Popup);
        archivo->Add(QStringLiteral("M1010"), QStringLiteral("&Empresas"));
        archivo->Add(QStringLiteral("M1025"), QStringLiteral("&Salir"));
        CommandBarBand *ventas = barra->AddBand(QStringLiteral("MENUVENTAS"), CommandBarBand::Tipo::Popup);
        for (const char *k : {"M4020", "M4030", "M4040", "M4050", "OCULTO"})
            ventas->Add(QString::fromLatin1(k), QString::fromLatin1(k));
        barra->Tools(QStringLiteral("OCULTO"))->setVisible(false);
        CommandBarBand *banda = barra->AddBand(QStringLiteral("BANDA"), CommandBarBand::Tipo::Toolbar);
        banda->Add(QStringLiteral("M1010"));
        banda->AddCombo(QStringLiteral("EMPRESA"));
        banda->AddCombo(QStringLiteral("CANAL"));
        data::FijaBarraPrincipal(barra);

        CreaBDTempPension();
        AbreBDTempPension();
        sesion().UsuarioActivo = QStringLiteral("ANA");
        ASSERT_TRUE(GuardaUsuario(QStringLiteral("ANA"), QStringLiteral("x"), QStringLiteral("Ana"), false));

        sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        data::CreaBDCiclos();
        data::AbreBDCiclos();
    }
    void TearDown() override { data::FijaBarraPrincipal(nullptr); }

    void ciclo(const char *d1, const char *d2, const char *d3)
    {
        data::RsCICLOTAB->setIndex(QStringLiteral("CICLOSINDICE"));
        data::RsCICLOTAB->Seek(QStringLiteral("="), {QStringLiteral("I")});
        data::RsCICLOTAB->Edit();
        data::RsCICLOTAB->setValue(QStringLiteral("CICDOCU1"), QString::fromLatin1(d1));
        data::RsCICLOTAB->setValue(QStringLiteral("CICDOCU2"), QString::fromLatin1(d2));
        data::RsCICLOTAB->setValue(QStringLiteral("CICDOCU3"), QString::fromLatin1(d3));
        data::RsCICLOTAB->Update();
    }
    bool activo(const char *clave) const { return barra->Tools(QString::fromLatin1(clave))->Enabled(); }

    QMainWindow ventana;
    ui::CommandBar *barra = nullptr;
};

} // namespace

TEST_F(Derechos, SinFilasTodoHabilitado)
{
    HabilitaMenuPrincipal();
    for (const char *k : {"ARCHIVO", "VENTAS", "M1010", "M1025", "M4020", "M4030", "M4040", "M4050", "EMPRESA", "CANAL"})
        EXPECT_TRUE(activo(k)) << k;
}

TEST_F(Derechos, FilasDelUsuarioYCicloDeVentas)
{
    EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("M1010"), QStringLiteral("1"));
    EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("M4050"), QStringLiteral("0"));
    EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("M4020"), QStringLiteral("1"));
    EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("M4030"), QStringLiteral("2"));
    EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("OCULTO"), QStringLiteral("1"));
    EscribeDerecho(QStringLiteral("OTRO"), QStringLiteral("M1025"), QStringLiteral("1"));
    ciclo("1", "0", "1");
    HabilitaMenuPrincipal();
    EXPECT_FALSE(activo("M1010"));  // the menu entry and the toolbar button alike
    EXPECT_TRUE(activo("M4050"));   // "0" changes nothing
    EXPECT_FALSE(activo("M4020"));  // the cycle uses quotations but the user may not
    EXPECT_FALSE(activo("M4030"));  // the user may, but the cycle has no orders
    EXPECT_TRUE(activo("M4040"));   // cycle on, no row
    barra->Tools(QStringLiteral("OCULTO"))->setVisible(true);
    EXPECT_TRUE(activo("OCULTO"));  // a hidden tool was left alone
    EXPECT_TRUE(activo("M1025"));   // another user's rows do not apply

    EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("VENTAS"), QStringLiteral("1"));
    HabilitaMenuPrincipal();
    EXPECT_FALSE(activo("VENTAS"));
}

TEST_F(Derechos, SinFilaDeCicloLosTresDocumentosApagados)
{
    data::CierraBDCiclos();
    HabilitaMenuPrincipal();
    EXPECT_FALSE(activo("M4020"));
    EXPECT_FALSE(activo("M4030"));
    EXPECT_FALSE(activo("M4040"));
    EXPECT_TRUE(activo("M4050"));
}

TEST_F(Derechos, VentanaAbiertaSoloDejaLaSerie)
{
    EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("M1010"), QStringLiteral("1"));
    HabilitaMenuPrincipal();
    DeshabilitaMenuPrincipal();
    for (const char *k : {"ARCHIVO", "VENTAS", "M1025", "M4050", "EMPRESA"})
        EXPECT_FALSE(activo(k)) << k;
    EXPECT_TRUE(activo("CANAL"));
    HabilitaMenuPrincipal();
    EXPECT_TRUE(activo("EMPRESA"));
    EXPECT_FALSE(activo("M1010"));
}

TEST_F(Derechos, SinDerechosLegiblesSoloQuedaSalir)
{
    CierraBDTempPension();
    HabilitaMenuPrincipal();
    for (const char *k : {"M1010", "VENTAS", "M4050", "EMPRESA", "CANAL"})
        EXPECT_FALSE(activo(k)) << k;
    EXPECT_TRUE(activo("M1025"));
    EXPECT_TRUE(activo("ARCHIVO"));
}

TEST_F(Derechos, LaMismaReglaQueElDespacho)
{
    // The dispatcher grants an administrator every command and never takes
    // the exit away; the main window's own step must end the same way.
    struct Caso {
        const char *usuario;
        bool administrador;
        bool m1010;
    };
    const Caso casos[] = {{"ANA", false, false}, {"JEFE", true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario);
        const QString u = QString::fromLatin1(c.usuario);
        ASSERT_TRUE(GuardaUsuario(u, QStringLiteral("x"), u, c.administrador));
        EscribeDerecho(u, QStringLiteral("M1010"), QStringLiteral("1"));
        EscribeDerecho(u, QStringLiteral("M1025"), QStringLiteral("1"));
        sesion().UsuarioActivo = u;
        HabilitaMenuPrincipal();
        EXPECT_EQ(activo("M1010"), c.m1010);
        EXPECT_EQ(FuncionesPermitidas(u, {QStringLiteral("M1010")}).contains(QStringLiteral("M1010")), c.m1010);
        EXPECT_TRUE(activo("M1025"));
    }
}
