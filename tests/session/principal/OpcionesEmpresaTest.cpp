#include "EmpresaPrueba.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "session/inicio/EstadoSesion.h"
#include "session/principal/OpcionesEmpresa.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {

const QString kDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

class Opciones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CREACLAVES();
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        estado() = EstadoSesion{};
        test::AnadeEmpresa(QStringLiteral("00001"), QStringLiteral("Uno"),
                           {{"MENUMDIG", "1"}, {"MENUMDIG2", 2.0}, {"MENUMDIG3", 3.0}, {"MENUMDIG4", 4.0}, {"MENUMDIG5", 10.0},
                            {"empdecicanti", "3"}, {"empdeciprecio", "4"}, {"empdeciimpor", "2"}, {"EMPLOGOTI", "logo.bmp"},
                            {"emptippreciocoste", "PM"}, {"empactualizapvp", " A"}, {"empmondeda", "pts"},
                            {"emppermitmodfacven", "sí"}, {"emppermitmodfactu", "SI"}, {"empartiobsoletos", "SÍ"}});
        test::AnadeEmpresa(QStringLiteral("00002"), QStringLiteral("Dos"),
                           {{"MENUMDIG", "1"}, {"MENUMDIG2", 2.0}, {"MENUMDIG3", 3.0}, {"MENUMDIG4", 4.0}, {"MENUMDIG5", 10.0},
                            {"MENUMDIG6", 5.0}, {"MENUMDIG7", 12.0}, {"empdecicanti", "x"}, {"empmondeda", "EUR"},
                            {"emppermitmodfacven", "NO"}, {"emppermitmodfactu", ""}});
        test::AnadeEmpresa(QStringLiteral("00003"), QStringLiteral("Tres"), {{"MENUMDIG2", 2.0}, {"empmondeda", ""}});
    }
};

} // namespace

TEST_F(Opciones, leelongiLeeTodasLasOpciones)
{
    sesion().EmpresaActiva = QStringLiteral("00001");
    leelongi();
    const EstadoSesion &e = estado();
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00001"));
    EXPECT_EQ(e.DigitosNivel, (std::array<int, 8>{1, 2, 3, 4, 10, 0, 0, 0}));
    EXPECT_EQ(sesion().DigitosCuenta, 10);
    EXPECT_EQ(e.DecimalesCantidades, 3);
    EXPECT_EQ(e.DecimalesPrecios, 4);
    EXPECT_EQ(e.MascaraCantidades, QStringLiteral("#,##0.000"));
    EXPECT_EQ(e.MascaraImportes, QStringLiteral("#,##0.00"));
    EXPECT_EQ(e.LogotipoEmpresa, CarpetaPrograma() + QStringLiteral("/logo.bmp"));
    EXPECT_EQ(e.TipoPrecioCoste, QStringLiteral("PM"));
    EXPECT_EQ(e.ActualizaPreciosVenta, QStringLiteral("A"));
    EXPECT_EQ(e.MonedaBase, QStringLiteral("Pesetas"));
    EXPECT_EQ(e.BloqueoFacturasVenta, 0);  // "sí" counts
    EXPECT_EQ(e.BloqueoFacturasCompra, 1); // "SI" without the accent does not
    EXPECT_EQ(e.OcultarArticulosObsoletos, 1);

    // A company without some values keeps what the one before left.
    sesion().EmpresaActiva = QStringLiteral("00002");
    leelongi();
    EXPECT_EQ(e.DigitosNivel, (std::array<int, 8>{1, 2, 3, 4, 10, 0, 12, 0}));
    EXPECT_EQ(sesion().DigitosCuenta, 12);
    EXPECT_EQ(e.DecimalesCantidades, 3); // "x" is not a number
    EXPECT_EQ(e.ActualizaPreciosVenta, QStringLiteral("A"));
    EXPECT_EQ(e.LogotipoEmpresa, CarpetaPrograma() + QStringLiteral("/"));
    EXPECT_EQ(e.MonedaBase, QStringLiteral("EUR"));
    EXPECT_EQ(e.BloqueoFacturasVenta, 1);
    EXPECT_EQ(e.BloqueoFacturasCompra, 1); // the empty text is not "SÍ"
    EXPECT_EQ(e.OcultarArticulosObsoletos, 0);

    sesion().EmpresaActiva = QStringLiteral("00003");
    leelongi();
    EXPECT_EQ(e.DigitosNivel, (std::array<int, 8>{0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(e.MonedaBase, QString()); // the empty text stays empty
    EXPECT_EQ(e.BloqueoFacturasVenta, 0); // no value takes the passed branch

    // A company that is not there: no longer active, nothing else changes.
    sesion().EmpresaActiva = QStringLiteral("00009");
    leelongi();
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty());
    EXPECT_EQ(e.DigitosNivel, (std::array<int, 8>{0, 2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Opciones, ActivaEmpresaElegidaActivaYAnota)
{
    sesion().EmpresaActiva = QStringLiteral("00001");
    leelongi();
    ActivaEmpresaElegida(QStringLiteral("00002"));
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00002"));
    EXPECT_EQ(estado().MonedaBase, QStringLiteral("EUR"));
    EXPECT_EQ(estado().DecimalesCantidades, 3); // decimals, masks and logo are not its business
    EXPECT_EQ(estado().LogotipoEmpresa, CarpetaPrograma() + QStringLiteral("/logo.bmp"));
    RaizRegistro = 0;
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("activa")), QStringLiteral("00002"));

    // Empty: nothing found, nothing activated, nothing written.
    ActivaEmpresaElegida(QString());
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00002"));
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("activa")), QStringLiteral("00002"));

    // A code above 0 without a record is activated all the same.
    ActivaEmpresaElegida(QStringLiteral("00007"));
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00007"));
    EXPECT_EQ(estado().MonedaBase, QStringLiteral("EUR"));
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("activa")), QStringLiteral("00007"));
}

TEST(ValorNumerico, ComoLeeUnNumeroElPrograma)
{
    const std::pair<const char *, double> casos[] = {{"00001", 1}, {"1", 1}, {"  12ab", 12}, {"ab12", 0}, {"", 0},
                                                      {"00000", 0}, {"2026 ", 2026}, {"1 2", 12}};
    for (const auto &[texto, valor] : casos)
        EXPECT_EQ(ValorNumerico(QString::fromLatin1(texto)), valor) << texto;
}
