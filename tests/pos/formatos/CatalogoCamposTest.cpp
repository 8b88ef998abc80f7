#include "pos/formatos/CatalogoCampos.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace torvex::pos;

namespace {

QStringList claves(ClaseFormato c, const char *grupo)
{
    QStringList l;
    for (const EntradaCatalogo &e : CatalogoCampos(c))
        if (e.grupo == QLatin1String(grupo))
            l << e.clave;
    return l;
}

TEST(CatalogoCampos, TicketsYFacturasSoloDifierenEnElClienteYEnSusTablas)
{
    EXPECT_EQ(CatalogoCampos(ClaseFormato::Ticket).size(), 26);
    EXPECT_EQ(CatalogoCampos(ClaseFormato::Factura).size(), 33);
    EXPECT_EQ(claves(ClaseFormato::Ticket, "A"),
              (QStringList{"MENOMBRE", "MECP", "METELEFONO", "MEDOMICILIO", "MEPROVINCIA", "MELOCALIDAD", "MECIF"}));
    EXPECT_EQ(claves(ClaseFormato::Factura, "A").mid(7),
              (QStringList{"FACTURANumcli", "FACTURATelefonocli", "FACTURANombrecli", "FACTURANifCliente",
                           "FACTURADomiciliocli", "FACTURACpostalcli", "FACTURALoccli"}));
    EXPECT_EQ(claves(ClaseFormato::Ticket, "B").first(), "ALBARAN2DesArticulo");
    EXPECT_EQ(claves(ClaseFormato::Factura, "D").last(), "FACTURANombrefpago");
    EXPECT_EQ(claves(ClaseFormato::Ticket, "C"), claves(ClaseFormato::Factura, "C"));
    EXPECT_EQ(claves(ClaseFormato::Ticket, "C"),
              (QStringList{"FORMAT(NOW,'DD/MM/YYYY')", "FORMAT(NOW,'HH:MM:SS')", "YEAR(NOW)", "MONTH(NOW)", "DAY(NOW)",
                           "TEXTO", "LINEA"}));
    // A key from elsewhere is not a field of the layout.
    EXPECT_EQ(BuscaEnCatalogo(ClaseFormato::Ticket, "FACTURATotal"), nullptr);
    EXPECT_EQ(BuscaEnCatalogo(ClaseFormato::Ticket, "ALBARANTotal")->caption, "Total Ticket");
    EXPECT_EQ(BuscaEnCatalogo(ClaseFormato::Factura, "(SELECT 1)"), nullptr);
}

} // namespace
