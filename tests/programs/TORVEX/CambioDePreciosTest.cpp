// The price change wizard from TORVEX's menu (Tpv → Asistente para el cambio
// de precios), on a company its creation path made: a family range typed in
// its boxes lists that family's articles, going on with none of them ticked
// (or no price ticked) is refused saying what to mark, and the prices
// changed take their margins over the cost with them.
#include "TorvexEnMarcha.h"

#include "data/Filas.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Reloj.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/FilasGuardadas.h"
#include "tools/asistentes/AsisPrecios.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace torvex;
using test::pulsa;
using test::teclea;

namespace {

// A box of the wizard typed into as the user types it: its text chosen
// whole, the keys, then Enter.
void tecleaRango(tools::AsisPrecios &w, const char *caja, const char *texto)
{
    auto *c = w.findChild<QLineEdit *>(QString::fromLatin1(caja));
    c->setFocus();
    c->selectAll();
    teclea(QString::fromLatin1(texto));
    pulsa(Qt::Key_Return);
}

// The articles listed on step 2, by code: "code|family|ticked".
QStringList listados(tools::AsisPrecios &w)
{
    QStringList out;
    const ui::FlexGrid *g = w.findChild<ui::FlexGrid *>(QStringLiteral("GridArticulos"));
    for (int f = 1; f < g->Rows(); ++f)
        out << g->TextMatrix(f, 0) + u'|' + g->TextMatrix(f, 2) + u'|' +
                   (g->CellChecked(f, 3) == ui::FlexGrid::Checked ? QStringLiteral("sí") : QStringLiteral("no"));
    out.sort();
    return out;
}

} // namespace

// Family 0002 holds two articles whose last purchase cost 4,00 and tariff A
// is 10,00 (150 % over it); family 0001 one at 8,00. A fixed 0,75 added to
// tariff A of family 0002, its range typed as 2 and 2: the list holds its two
// articles, ticked; Siguiente with none ticked, and then with no price ticked, says
// what to mark and stays; both ticked, tariff A alone, Finalizar: 10,75, and
// its margin (10,75 − 4) / 4 = 168,75 %. Family 0001 and the other tariffs
// stay as they were.
// The range chooses what it lists: its articles come ticked, to untick.
TEST(CambioDePrecios, LaFamiliaEligeSusArticulosYLosMargenesSiguenALosPrecios)
{
    FijaAhora(QDateTime(QDate(2026, 6, 20), QTime(10, 0)));
    test::alTerminar([] { FijaAhora(QDateTime()); });
    test::TorvexEnMarcha torvex;
    const struct {
        const char *codigo, *familia;
        double coste, margen, tarifa;
    } articulos[] = {{"0000000001", "0001", 5, 60, 8}, {"0000000002", "0002", 4, 150, 10}, {"0000000003", "0002", 4, 150, 10}};
    for (const auto &a : articulos)
        test::fila(data::RsArticulosTabla, {{"ArtCodigo", a.codigo}, {"Descripcion", "Tornillo"}, {"TipoIVA", "1"},
                                            {"Familia", a.familia}, {"UltCompra", a.coste},
                                            {"TarifaPrecioVenta1", a.margen}, {"TarifaPrecioVenta7", a.tarifa},
                                            {"TarifaPrecioVenta2", 25.0}, {"TarifaPrecioVenta8", 5.0}});
    QStringList vistos, avisos;
    int pasoTrasNinguno = 0, pasoTrasSinTarifa = 0;
    bool cerrada = false;
    test::CuandoAparezca<tools::AsisPrecios>("AsisPrecios", [&](tools::AsisPrecios *w) {
        w->findChild<QRadioButton *>(QStringLiteral("Option1_0"))->click();
        auto *importe = w->findChild<QLineEdit *>(QStringLiteral("TextImporte"));
        importe->setFocus();
        teclea(QStringLiteral("0,75"));
        w->cmdSiguiente()->click();
        tecleaRango(*w, "Fami1", "2");
        tecleaRango(*w, "Fami2", "2");
        vistos = listados(*w);
        // Nothing ticked: told, and still on step 2.
        emit w->Menu()->ToolClick(QStringLiteral("Nada"));
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        w->cmdSiguiente()->click();
        pasoTrasNinguno = w->PasoActual();
        avisos << torvex.guion.Mensajes();
        emit w->Menu()->ToolClick(QStringLiteral("Todo"));
        w->cmdSiguiente()->click();
        // No price ticked: told, and still on step 3.
        for (int i = 1; i <= 7; ++i)
            w->findChild<QCheckBox *>(QStringLiteral("Check%1").arg(i))->setChecked(false);
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        w->cmdSiguiente()->click();
        pasoTrasSinTarifa = w->PasoActual();
        avisos << torvex.guion.Mensajes();
        w->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
        w->cmdSiguiente()->click();
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        w->cmdSiguiente()->click();
        cerrada = !w->isVisible();
    });
    torvex.menu("CambioPrecios");
    EXPECT_EQ(vistos, (QStringList{"0000000002|0002|sí", "0000000003|0002|sí"}));
    EXPECT_EQ(pasoTrasNinguno, 2);
    EXPECT_EQ(pasoTrasSinTarifa, 3);
    EXPECT_EQ(avisos.join(u'|').toStdString(), QStringList({"Marque en la lista los artículos a los que aplicará el cambio de precios.",
                                   "Marque las tarifas a las que aplicará el cambio de precios."}).join(u'|').toStdString());
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(torvex.guion.Mensajes(), QStringList{"El proceso ha finalizado con éxito"});
    EXPECT_EQ(test::FilasGuardadas(data::BaseArticulos,
                                   "SELECT ArtCodigo, TarifaPrecioVenta7, TarifaPrecioVenta1, TarifaPrecioVenta8, "
                                   "TarifaPrecioVenta2 FROM ArticulosTabla WHERE ArtCodigo <> 'TORNILLO' ORDER BY 1"),
              (QStringList{"0000000001|8|60|5|25", "0000000002|10.75|168.75|5|25", "0000000003|10.75|168.75|5|25"}))
        << test::FilasGuardadas(data::BaseArticulos, "SELECT ArtCodigo, TarifaPrecioVenta7, TarifaPrecioVenta1 FROM "
                                                     "ArticulosTabla ORDER BY 1").join(u' ').toStdString();
}
