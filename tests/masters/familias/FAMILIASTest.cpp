/*
 * Drives the FAMILIAS window with the keys, side-bar commands and boxes a user has, then checks
 * both the screen and the tables behind it. Each test opens its own window through the fixture,
 * queues in dialogos the answers to coming messages before the action that asks, and reads stored
 * rows back through FAMILIAS::Tabla() or TablaEcommerce(). Printing is checked from the requests
 * gathered in listados, so no report is composed here.
 */
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/FamiliasEcommerce.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Familias.h"
#include "masters/familias/FAMILIAS.h"
#include "masters/marco/ImagenMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Sesion.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class Familias : public test::PruebaMaestro
{
protected:
    static QLineEdit *caja(FAMILIAS &v, const char *n) { return v.findChild<QLineEdit *>(n); }
    // Reads the stored row, not the window. The code must already be stored, because the result of
    // Lee is dereferenced at once.
    static QVariant campo(const char *codigo, const char *nombre)
    {
        return FAMILIAS::Tabla().Lee(codigo)->value(nombre);
    }
};

TEST_F(Familias, ElBotonGrabaYDejaLaFamiliaLaBarraGrabaTambienSuFamiliaWebYLimpia)
{
    auto v = abre<FAMILIAS>();
    alt(*v, Qt::Key_N);
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002"); // after the main family
    caja(*v, "Text2")->insert("Bebidas");
    v->findChild<QCheckBox *>("Check1")->setChecked(true);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002"); // stays on screen
    EXPECT_EQ(campo("0002", "FAMIECOMERCE").toString(), "0001"); // no online-shop family: the main one
    EXPECT_EQ(campo("0002", "famipublic").toString(), "1");
    EXPECT_EQ(dialogos.Peticiones().size(), 0); // a second save of the same family edits it
    caja(*v, "Text2")->setText("Bebidas frias");
    alt(*v, Qt::Key_G);
    EXPECT_EQ(campo("0002", "FAMIDESCRIPCION").toString(), "Bebidas frias");
    EXPECT_EQ(dialogos.Peticiones().size(), 0);

    // The code is filled to four digits, "7" to "0007". It is not in the online-shop table yet, so
    // the save below has to create that row as well as the link to it.
    escribe(caja(*v, "Text5"), "7"); // unknown: its description is typed
    EXPECT_EQ(caja(*v, "Text5")->text(), "0007");
    caja(*v, "Text4")->setText("Refrescos");
    v->findChild<QCheckBox *>("Check1")->setChecked(false);
    lateral(*v, "GRABAR");
    // The side-bar save empties the window, where Alt+G above left the family on screen.
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_EQ(campo("0002", "FAMIECOMERCE").toString(), "0007");
    EXPECT_EQ(campo("0002", "famipublic").toString(), "0");
    ASSERT_TRUE(FAMILIAS::TablaEcommerce().Existe("0007"));
    EXPECT_EQ(FAMILIAS::TablaEcommerce().Lee("0007")->value("ECOMERCEFAMIDESCRIPCION").toString(), "Refrescos");

    // Typing the code again loads the family. The name in Text4 comes from the other table, found
    // through the stored link "0007".
    escribe(caja(*v, "Text1"), "2");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Bebidas frias");
    EXPECT_EQ(caja(*v, "Text4")->text(), "Refrescos");
    EXPECT_FALSE(v->findChild<QCheckBox *>("Check1")->isChecked());
}

TEST_F(Familias, UnaFamiliaConArticulosNoSeBorra)
{
    Anade(data::RsFAMI, {{"FAMICODIGO", "0002"}, {"FAMIDESCRIPCION", "Libre"}});
    // One article in "0001" is enough to block that family, while "0002" has none and can go.
    Anade(data::RsArticulosTabla, {{"ArtCodigo", "A1"}, {"Descripcion", "Agua"}, {"Familia", "0001"}});
    auto v = abre<FAMILIAS>();
    // Answers are used in the order queued: OK closes the refusal for "0001", and Yes confirms the
    // deletion of "0002".
    dialogos.Responde(ui::vbOK).Responde(ui::vbYes);
    escribe(caja(*v, "Text1"), "1");
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(FAMILIAS::Tabla().Existe("0001"));
    EXPECT_EQ(dialogos.Ultima().texto, "Hay artículos de esta familia: no se puede eliminar mientras los tenga.");
    EXPECT_EQ(caja(*v, "Text1")->text(), "0001");
    escribe(caja(*v, "Text1"), "2");
    lateral(*v, "BORRAR");
    EXPECT_FALSE(FAMILIAS::Tabla().Existe("0002"));
    EXPECT_EQ(dialogos.Ultima().texto, "La Familia seleccionada será eliminada. ¿Está seguro?");
}

TEST_F(Familias, ListadoYVentasPasanSusFicheros)
{
    auto v = abre<FAMILIAS>();
    escribe(caja(*v, "Text1"), "3");
    caja(*v, "Text2")->insert("Antes del listado");
    alt(*v, Qt::Key_L);
    EXPECT_TRUE(FAMILIAS::Tabla().Existe("0003")); // stored first
    EXPECT_EQ(caja(*v, "Text1")->text(), "0003");  // and left on screen
    // An unsaved text is left on purpose: if Alt+V stored the family, the field read next would be
    // "Sin grabar".
    caja(*v, "Text2")->setText("Sin grabar");
    alt(*v, Qt::Key_V);
    EXPECT_EQ(campo("0003", "FAMIDESCRIPCION").toString(), "Antes del listado"); // the sales report stores nothing
    // Stops the test here if a request is lacking, since both entries are indexed below.
    ASSERT_EQ(listados.size(), 2);
    const QString c = sesion().CarpetaEmpresa;
    EXPECT_EQ(listados[0].titulo, "Indice de Familias");
    EXPECT_EQ(listados[0].bases, (QStringList{c + "FAMILIAS DE ARTICULOS.mdb", c + "Imagenes.mdb"}));
    EXPECT_EQ(listados[1].titulo, "Listado de Ventas por Familia");
    EXPECT_TRUE(listados[1].plantilla.endsWith("/Informes/Ventas por familias.rpt"));
    EXPECT_EQ(listados[1].bases, (QStringList{c + "FAMILIAS DE ARTICULOS.mdb", c + "ARTICULOS.mdb",
                                              c + "FACTURAS2026.mdb", c + "Imagenes.MDB"}));
    lateral(*v, "VTAS");
    EXPECT_EQ(listados.size(), 3);
    QStringList claves;
    for (const auto *item : v->BarraLateral()->Groups(1)->Items())
        claves << item->Key();
    EXPECT_EQ(claves, (QStringList{"NUEVO", "GRABAR", "BORRAR", "LISTADO", "VTAS", "AYUDA", "SALIR"}));
}

TEST_F(Familias, BusquedasDeFamiliaYDeFamiliaWeb)
{
    Anade(data::RsFAMI, {{"FAMICODIGO", "0002"}, {"FAMIDESCRIPCION", "Congelados"}, {"FAMIECOMERCE", "0001"}});
    Anade(data::RsECOMERCEFAMITABLA, {{"ECOMERCEFAMICODIGO", "0003"}, {"ECOMERCEFAMIDESCRIPCION", "Frio"}});
    auto v = abre<FAMILIAS>();
    // The handler has to be set before the click: the row is picked while the search is open, and
    // the boxes are read as soon as click returns.
    enLaBusqueda([](session::LISEM &d) { eligeFila(d, QStringLiteral("Congelados")); });
    v->findChild<QToolButton *>("Picture2")->click();
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002");
    // "Principal" is not in the row added above. It is the name of online-shop family "0001", to
    // which "0002" is linked.
    EXPECT_EQ(caja(*v, "Text4")->text(), "Principal");
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 41);
        eligeFila(d, QStringLiteral("Frio"));
    });
    v->findChild<QToolButton *>("Picture3")->click();
    EXPECT_EQ(caja(*v, "Text5")->text(), "0003");
    EXPECT_EQ(caja(*v, "Text4")->text(), "Frio");
    // The search state is shared by the session, so the code picked must not stay in it for the
    // next search to find.
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");
}

} // namespace
