// The rights tree over a main bar given as data.
#include "session/usuarios/ArbolDerechos.h"
#include "session/usuarios/TempPension.h"

#include "platform/ui/DialogosGuion.h"

#include <QHash>

#include <gtest/gtest.h>

namespace torvex::session::test {

namespace {

// MENU: a menu "&Archivo" with a sub-menu, a hidden command and a separator;
// "&Edición" repeating a key of "Archivo"; a top-level tool without a menu; a
// hidden top-level menu.
LectorBandas barraDePrueba()
{
    static const QHash<QString, QList<HerramientaMenu>> bandas{
        {"MENU",
         {{"ARCHIVO", "&Archivo", true, "BARCH"},
          {"EDICION", "&Edición", true, "BEDIC"},
          {"Tool124", "&Ventana", true, ""},
          {"OCULTO", "&Oculto", false, "BOCULTA"}}},
        {"BARCH",
         {{"M1010", "&Empresas", true, ""},
          {"SEP1", "", true, ""},
          {"M1011", "Escondido", false, ""},
          {"LISTADOS", "&Listados", false, "BLIST"},
          {"M1025", "&Salir", true, ""}}},
        {"BLIST", {{"M3001", "L&ist&a && más", true, ""}, {"M3002", "Otro", true, ""}}},
        {"BEDIC", {{"M1010", "&Empresas otra vez", true, ""}, {"M2001", "&Copiar", true, ""}}},
        {"BOCULTA", {{"M4001", "Nunca", true, ""}}},
    };
    return [](const QString &banda) { return bandas.value(banda); };
}

QStringList claves(const ArbolDerechos &a)
{
    QStringList r;
    for (const auto &n : a.Nodos())
        r << n.clave;
    return r;
}

int marca(const ArbolDerechos &a, const char *clave)
{
    const int i = a.Busca(QString::fromLatin1(clave));
    return i < 0 ? -1 : a.Nodos()[size_t(i)].marca;
}

class ArbolConBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreaBDTempPension();
        AbreBDTempPension();
    }
    void TearDown() override { CierraBDTempPension(); }
    ui::DialogosGuion dialogos_;
};

} // namespace

TEST(ArbolDerechos, SeConstruyeDeLosMenusVisiblesConLasMarcasDeUnUsuarioNuevo)
{
    ArbolDerechos a;
    a.Carga(barraDePrueba(), QString());
    // Hidden commands, separators and the hidden top-level menu are left out; a
    // key met twice stays where it was met first; a hidden sub-menu is taken.
    EXPECT_EQ(claves(a), (QStringList{"ARCHIVO", "M1010", "LISTADOS", "M3001", "M3002", "M1025", "EDICION", "M2001",
                                      "Tool124"}));
    EXPECT_EQ(a.Nodos()[size_t(a.Busca("M3001"))].texto, QStringLiteral("Lista  más"));
    EXPECT_EQ(a.Nodos()[size_t(a.Busca("M3001"))].padre, a.Busca("LISTADOS"));
    EXPECT_EQ(a.Nodos()[size_t(a.Busca("M2001"))].padre, a.Busca("EDICION"));
    EXPECT_EQ(a.Nodos()[0].texto, QStringLiteral("Archivo"));

    const std::pair<const char *, int> marcas[] = {
        {"ARCHIVO", ArbolDerechos::Grupo},    {"LISTADOS", ArbolDerechos::Grupo},
        {"M1010", ArbolDerechos::Permitido},  {"M3002", ArbolDerechos::Permitido},
        {"Tool124", ArbolDerechos::Grupo},    {"EDICION", ArbolDerechos::Grupo},
    };
    for (const auto &[clave, m] : marcas)
        EXPECT_EQ(marca(a, clave), m) << clave;
}

TEST(ArbolDerechos, UnClicCambiaSoloLasOrdenesSinHijos)
{
    ArbolDerechos a;
    a.Carga(barraDePrueba(), QString());
    EXPECT_FALSE(a.Pulsa(a.Busca("ARCHIVO")));
    EXPECT_EQ(marca(a, "ARCHIVO"), ArbolDerechos::Grupo);
    EXPECT_TRUE(a.Pulsa(a.Busca("M1010")));
    EXPECT_EQ(marca(a, "M1010"), ArbolDerechos::Denegado);
    EXPECT_TRUE(a.Pulsa(a.Busca("M1010")));
    EXPECT_EQ(marca(a, "M1010"), ArbolDerechos::Permitido);
    // A top-level tool without a menu: its first click denies it.
    EXPECT_TRUE(a.Pulsa(a.Busca("Tool124")));
    EXPECT_EQ(marca(a, "Tool124"), ArbolDerechos::Denegado);
    EXPECT_FALSE(a.Pulsa(-1));

    a.VistaAdministrador();
    ASSERT_EQ(a.Nodos().size(), 1u);
    EXPECT_EQ(a.Nodos()[0].clave, QStringLiteral("A"));
    EXPECT_EQ(a.Nodos()[0].texto, QStringLiteral("Posee control total"));
    EXPECT_FALSE(a.Pulsa(0));
    EXPECT_EQ(a.Nodos()[0].marca, ArbolDerechos::Permitido);
}

TEST_F(ArbolConBase, LasMarcasSeLeenYSeEscribenEnCODMEN)
{
    ASSERT_TRUE(EscribeDerecho("JUAN", "M2001", "1"));
    ASSERT_TRUE(EscribeDerecho("JUAN", "M1011", "1")); // hidden: not in the tree
    ASSERT_TRUE(EscribeDerecho("JUAN", "M3002", "7")); // odd value: mark as added
    ASSERT_TRUE(EscribeDerecho("OTRO", "M1010", "1"));

    ArbolDerechos a;
    a.Carga(barraDePrueba(), QStringLiteral(" juan "));
    EXPECT_EQ(marca(a, "M2001"), ArbolDerechos::Denegado);
    EXPECT_EQ(marca(a, "M1010"), ArbolDerechos::Permitido);
    EXPECT_EQ(marca(a, "M3002"), ArbolDerechos::Permitido);

    a.Pulsa(a.Busca("M2001")); // allow
    a.Pulsa(a.Busca("M1025")); // deny
    a.Escribe(QStringLiteral("juan"));

    const QHash<QString, QString> esperado{{"M1010", "2"}, {"M1011", "1"}, {"M1025", "1"}, {"M2001", "2"},
                                           {"M3001", "2"}, {"M3002", "2"}};
    const DerechosMenu d = DerechosDeUsuario(QStringLiteral("JUAN"));
    QHash<QString, QString> leido;
    for (const auto &f : d.filas)
        leido.insert(f.funcion, f.privilegio);
    // Groups (ARCHIVO, LISTADOS, EDICION, Tool124) are never written.
    EXPECT_EQ(leido, esperado);
    EXPECT_EQ(DerechoDeUsuario("OTRO", "M1010"), QStringLiteral("1"));
}

} // namespace torvex::session::test
