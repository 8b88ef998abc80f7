#include "platform/registry/Registro.h"
#include "programs/Produccion/ClavesProduccion.h"
#include "programs/Produccion/FOpciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace torvex;
using produccion::FOpciones;

namespace {

QString lee(const char *nombre)
{
    RaizRegistro = 0;
    return LEEREGISTRO(FOpciones::Clave, nombre);
}

// The first start seeds the options; the window shows and stores them, and
// each box opens only the ones below it.
TEST(OpcionesProduccion, SeSiembranSeMuestranYSeGuardan)
{
    produccion::CreaClavesProduccion();
    for (auto [nombre, valor] : {std::pair{"check1", "0"}, {"check2", "0"}, {"check3", "0"},
                                 {"ElementoSeleccionadoCombo1", "0"}, {"CodigoArticulo1", ""}, {"CodigoArticulo2", ""}})
        EXPECT_EQ(lee(nombre), valor) << nombre;
    {
        FOpciones f;
        EXPECT_FALSE(f.Check1()->isChecked());
        EXPECT_FALSE(f.Check2()->isEnabled());
        EXPECT_FALSE(f.Text1()->isEnabled());
        f.Check1()->setChecked(true);
        f.Check2()->setChecked(true);
        EXPECT_TRUE(f.Text1()->isEnabled());
        EXPECT_FALSE(f.Text2()->isEnabled());
        f.Check3()->setChecked(true);
        f.Text1()->setText("0000000007");
        f.Text2()->setText("MO");
        f.Aceptar();
    }
    EXPECT_EQ(lee("check1"), "1");
    EXPECT_EQ(lee("check3"), "1");
    EXPECT_EQ(lee("CodigoArticulo1"), "0000000007");

    produccion::CreaClavesProduccion(); // a later start keeps what was set
    FOpciones f;
    EXPECT_TRUE(f.Check3()->isChecked());
    EXPECT_EQ(f.Text2()->text(), "MO");
    f.Check1()->setChecked(false);
    EXPECT_FALSE(f.Check2()->isChecked());
    EXPECT_FALSE(f.Check3()->isChecked());
    EXPECT_FALSE(f.Text2()->isEnabled());
    EXPECT_EQ(f.Text2()->text(), "MO") << "clearing a box keeps the codes";
}

} // namespace
