/*
 * Pins down the field catalogue of the two layout classes: how many keys each has, in which group
 * and order, and how a key is looked up. claves narrows the catalogue to one group, and the first
 * test compares those lists whole or by slices. The second test ties the keys of the VAT breakdown
 * to their rate number.
 */
#include "pos/formatos/CatalogoCampos.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace torvex::pos;

namespace {

QStringList claves(ClaseFormato c, const char *grupo)
{
    QStringList l;
    // The catalogue's own order is kept, so the list comparisons below also fail when two keys of
    // a group swap places.
    for (const EntradaCatalogo &e : CatalogoCampos(c))
        if (e.grupo == QLatin1String(grupo))
            l << e.clave;
    return l;
}

TEST(CatalogoCampos, TicketsYFacturasSoloDifierenEnElClienteYEnSusTablas)
{
    EXPECT_EQ(CatalogoCampos(ClaseFormato::Ticket).size(), 35);
    // The 13 keys more than a ticket are the seven customer keys at the end of group A and the six
    // surcharge keys at the end of group D.
    EXPECT_EQ(CatalogoCampos(ClaseFormato::Factura).size(), 48);
    EXPECT_EQ(claves(ClaseFormato::Ticket, "A"),
              (QStringList{"MENOMBRE", "MECP", "METELEFONO", "MEDOMICILIO", "MEPROVINCIA", "MELOCALIDAD", "MECIF"}));
    EXPECT_EQ(claves(ClaseFormato::Factura, "A").mid(7),
              (QStringList{"FACTURANumcli", "FACTURATelefonocli", "FACTURANombrecli", "FACTURANifCliente",
                           "FACTURADomiciliocli", "FACTURACpostalcli", "FACTURALoccli"}));
    EXPECT_EQ(claves(ClaseFormato::Ticket, "B").first(), "ALBARAN2DesArticulo");
    EXPECT_EQ(claves(ClaseFormato::Factura, "D").mid(5, 2), (QStringList{"FACTURANombrefpago", "FACTURABases1"}));
    // An invoice's surcharge rate by rate; a ticket has none.
    EXPECT_EQ(claves(ClaseFormato::Factura, "D").mid(15),
              (QStringList{"FACTURAPorRequiv1", "FACTURARecequiv1", "FACTURAPorRequiv2", "FACTURARecequiv2",
                           "FACTURAPorRequiv3", "FACTURARecequiv3"}));
    EXPECT_EQ(claves(ClaseFormato::Ticket, "D").mid(6),
              (QStringList{"ALBARANBases1", "ALBARANPorCuotas1", "ALBARANCuotas1", "ALBARANBases2", "ALBARANPorCuotas2",
                           "ALBARANCuotas2", "ALBARANBases3", "ALBARANPorCuotas3", "ALBARANCuotas3"}));
    EXPECT_EQ(claves(ClaseFormato::Ticket, "C"), claves(ClaseFormato::Factura, "C"));
    EXPECT_EQ(claves(ClaseFormato::Ticket, "C"),
              (QStringList{"FORMAT(NOW,'DD/MM/YYYY')", "FORMAT(NOW,'HH:MM:SS')", "YEAR(NOW)", "MONTH(NOW)", "DAY(NOW)",
                           "TEXTO", "LINEA"}));
    // A key from elsewhere is not a field of the layout.
    EXPECT_EQ(BuscaEnCatalogo(ClaseFormato::Ticket, "FACTURATotal"), nullptr);
    EXPECT_EQ(BuscaEnCatalogo(ClaseFormato::Ticket, "ALBARANTotal")->caption, "Total Ticket");
    // Keys such as YEAR(NOW) look like expressions, yet only text listed in the catalogue is
    // found; other SQL gives a null pointer.
    EXPECT_EQ(BuscaEnCatalogo(ClaseFormato::Factura, "(SELECT 1)"), nullptr);
}

// The VAT rate a field of the breakdown belongs to, and no other field's.
TEST(CatalogoCampos, CadaCampoDelDesgloseDeIvaEsDeSuTipo)
{
    // A tipo of 0 means no rate: FACTURACuotas2 has one on an invoice but gives 0 on a ticket,
    // ALBARANBases4 is past the third rate, and the 2 in ALBARAN2Iva is part of the prefix, not a
    // rate.
    const struct {
        ClaseFormato clase;
        const char *clave;
        int tipo;
    } casos[] = {{ClaseFormato::Ticket, "ALBARANBases1", 1},    {ClaseFormato::Ticket, "ALBARANPorCuotas2", 2},
                 {ClaseFormato::Ticket, "ALBARANCuotas3", 3},   {ClaseFormato::Factura, "FACTURACuotas2", 2},
                 {ClaseFormato::Ticket, "FACTURACuotas2", 0},   {ClaseFormato::Ticket, "ALBARANIVA", 0},
                 {ClaseFormato::Ticket, "ALBARANBases4", 0},    {ClaseFormato::Ticket, "ALBARAN2Iva", 0},
                 {ClaseFormato::Factura, "FACTURARecequiv3", 3}, {ClaseFormato::Factura, "FACTURAPorRequiv1", 1},
                 {ClaseFormato::Ticket, "ALBARANRecequiv1", 0}};
    for (const auto &c : casos)
        EXPECT_EQ(ClaseIvaDeCampo(c.clase, QString::fromLatin1(c.clave)), c.tipo) << c.clave;
    EXPECT_EQ(BuscaEnCatalogo(ClaseFormato::Ticket, "ALBARANPorCuotas1")->caption, "% IVA 1");
}

} // namespace
