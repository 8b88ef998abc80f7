/*
 * Checks how the terminal picks the offer in force for an article at a given moment and what that
 * offer does to a ticket line. Each test stores its offers through the fixture. The first test
 * then looks offers up by article and time, the second computes prices from an offer code,
 * quantity and price, and the last runs a whole ticket line through both steps.
 */
#include "TerminalPrueba.h"

#include "data/companias/Ofertas.h"
#include "data/maestros/Articulos.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/OfertasTerminal.h"

using namespace torvex;
using namespace torvex::pos;

namespace {

// The tests fill this by position, so the order of the fields matters and a new one belongs at the
// end. The defaults describe an active offer without date, day or hour limits, so a short entry
// such as {"0001", "0", 5, 0} is enough.
struct Oferta {
    const char *codigo;
    const char *tipo;
    // Their meaning depends on tipo, as the price test shows: a fixed price, an amount off, a
    // percentage, units taken and units paid, or the threshold and mode of a gift.
    double c1, c2;
    const char *porFechas = "0";
    QDate desde = {}, hasta = {};
    const char *porDias = "0";
    const char *dia1 = "", *dia2 = "";
    const char *porHoras = "0";
    QTime hora1 = {}, hora2 = {};
    const char *inactiva = "0";
    const char *regalo = "";
};

class OfertasPrueba : public test::TerminalPrueba
{
protected:
    // Writes two rows joined by the offer code: the offer itself and its link to one article.
    // Calls with different codes and the same article make offers that compete.
    static void oferta(const Oferta &o, const char *articulo = "0000000001")
    {
        data::GrabaFila(data::RsOfertasTabla, [&] {
            data::RsOfertasTabla->AddNew();
            data::RsOfertasTabla->setValue("OfCodigo", QString::fromLatin1(o.codigo));
            data::RsOfertasTabla->setValue("OfTipo", QString::fromLatin1(o.tipo));
            data::RsOfertasTabla->setValue("OfCantidad1", o.c1);
            data::RsOfertasTabla->setValue("OfCantidad2", o.c2);
            data::RsOfertasTabla->setValue("OfPorFechas", QString::fromLatin1(o.porFechas));
            // Only the start date is tested, so an end date given without it is not stored.
            if (o.desde.isValid()) {
                data::RsOfertasTabla->setValue("OfFecha1", o.desde);
                data::RsOfertasTabla->setValue("OfFecha2", o.hasta);
            }
            data::RsOfertasTabla->setValue("OfPorDias", QString::fromLatin1(o.porDias));
            data::RsOfertasTabla->setValue("OfDia1", QString::fromLatin1(o.dia1));
            data::RsOfertasTabla->setValue("OfDia2", QString::fromLatin1(o.dia2));
            data::RsOfertasTabla->setValue("OfPorHoras", QString::fromLatin1(o.porHoras));
            if (o.hora1.isValid()) {
                // A time of day is stored as a date and time on 30 December 1899, day zero of
                // Access dates, so that the value carries the hour alone.
                data::RsOfertasTabla->setValue("OfHora1", QDateTime(QDate(1899, 12, 30), o.hora1));
                data::RsOfertasTabla->setValue("OfHora2", QDateTime(QDate(1899, 12, 30), o.hora2));
            }
            data::RsOfertasTabla->setValue("OfInactiva", QString::fromLatin1(o.inactiva));
            data::RsOfertasTabla->setValue("OfRegaloCodigo", QString::fromLatin1(o.regalo));
        });
        data::GrabaFila(data::RsArticulosPorOferta, [&] {
            data::RsArticulosPorOferta->AddNew();
            data::RsArticulosPorOferta->setValue("OfCodigo", QString::fromLatin1(o.codigo));
            data::RsArticulosPorOferta->setValue("OfCodArticulo", QString::fromLatin1(articulo));
        });
    }
};

TEST_F(OfertasPrueba, LaOfertaEnVigorPorFechasDiasHorasYSuInterruptor)
{
    oferta({"0001", "0", 5, 0, "1", QDate(2026, 3, 1), QDate(2026, 3, 31)});
    oferta({"0002", "0", 5, 0, "0", {}, {}, "1", "1", "5"}, "0000000002");
    // Days run from Monday as 1 to Sunday as 7. A range from 6 to 1 does not wrap around the week,
    // so this offer does not apply even on a Saturday.
    oferta({"0003", "0", 5, 0, "0", {}, {}, "1", "6", "1"}, "0000000003");
    oferta({"0004", "0", 5, 0, "0", {}, {}, "0", "", "", "1", QTime(9, 0), QTime(13, 30)}, "0000000004");
    oferta({"0005", "0", 5, 0, "0", {}, {}, "0", "", "", "0", {}, {}, "1"}, "0000000005");
    oferta({"0006", "1", 1, 0}, "0000000006"); // two offers in force: the first listed wins
    oferta({"0007", "2", 50, 0}, "0000000006");
    // The limits are inclusive: the first and last dates count, and so does 13:30:00, while
    // 13:30:01 is too late. An empty expected code means no offer applies, whether it is out of
    // its range, switched off or not there for that article.
    const struct {
        const char *articulo;
        QDateTime momento;
        const char *esperada;
    } casos[] = {
        {"0000000001", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), "0001"},
        {"0000000001", QDateTime(QDate(2026, 3, 31), QTime(23, 59)), "0001"},
        {"0000000001", QDateTime(QDate(2026, 2, 28), QTime(12, 0)), ""},
        {"0000000001", QDateTime(QDate(2026, 4, 1), QTime(12, 0)), ""},
        {"0000000002", QDateTime(QDate(2026, 6, 12), QTime(12, 0)), "0002"}, // a Friday
        {"0000000002", QDateTime(QDate(2026, 6, 13), QTime(12, 0)), ""},     // a Saturday
        {"0000000003", QDateTime(QDate(2026, 6, 13), QTime(12, 0)), ""},     // Saturday to Monday never
        {"0000000004", QDateTime(QDate(2026, 6, 15), QTime(13, 30, 0)), "0004"},
        {"0000000004", QDateTime(QDate(2026, 6, 15), QTime(13, 30, 1)), ""},
        {"0000000005", QDateTime(QDate(2026, 6, 15), QTime(12, 0)), ""},
        {"0000000006", QDateTime(QDate(2026, 6, 15), QTime(12, 0)), "0006"},
        {"0000000009", QDateTime(QDate(2026, 6, 15), QTime(12, 0)), ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(OfertasTerminal::BuscaOfertaVigente(c.articulo, c.momento), QString::fromLatin1(c.esperada))
            << c.articulo << " " << c.momento.toString().toStdString();
}

TEST_F(OfertasPrueba, ElPrecioDeCadaClaseDeOferta)
{
    oferta({"0001", "0", 5, 0});
    oferta({"0002", "1", 12, 0});
    oferta({"0003", "2", 15, 0});
    // Three units for the price of two. With 7 units there are two full groups, paid as 4, plus 1
    // loose unit: 5 x 10 spread over 7 gives 50/7 each. Two units keep the full price, and zero
    // units must give 0 without dividing by the quantity.
    oferta({"0004", "3", 3, 2});
    // With c2 at 0 the gift goes by units: 5 bought over a threshold of 3 gives 5/3, and 2 is too
    // few.
    oferta({"0005", "4", 3, 0, "0", {}, {}, "0", "", "", "0", {}, {}, "0", "0000000009"});
    // With c2 at 1 the gift goes by amount: 4 x 30 is 120, and over 100 that gives 1.2, while 3 x
    // 30 falls short.
    oferta({"0006", "4", 100, 1, "0", {}, {}, "0", "", "", "0", {}, {}, "0", "0000000009"});
    oferta({"0007", "4", 100, 2, "0", {}, {}, "0", "", "", "0", {}, {}, "0", "0000000009"});
    const struct {
        const char *oferta;
        double q, p, precio;
        // No value means the result must say nothing about a gift, which differs from -1, where an
        // existing gift line has to be removed.
        std::optional<double> regalo; // -1: the gift line goes
    } casos[] = {
        {"0001", 1, 10, 5, {}},      {"0002", 1, 10, -2, {}},     {"0003", 1, 20, 17, {}},
        {"0004", 3, 10, 20.0 / 3, {}}, {"0004", 7, 10, 50.0 / 7, {}}, {"0004", 2, 10, 10, {}},
        {"0004", 0, 10, 0, {}},      {"0005", 2, 10, 10, -1},     {"0005", 3, 10, 10, 1},
        {"0005", 5, 10, 10, 5.0 / 3}, {"0006", 3, 30, 30, -1},     {"0006", 4, 30, 30, 1.2},
        {"0007", 9, 30, 30, {}},
    };
    for (const auto &c : casos) {
        const PrecioOferta r = OfertasTerminal::CalculaPrecioOferta(c.oferta, c.q, c.p);
        EXPECT_DOUBLE_EQ(r.precio, c.precio) << c.oferta << " " << c.q;
        // This must stop the test on a mismatch, since the lines below read r.regalo without
        // checking it again.
        ASSERT_EQ(r.regalo.has_value(), c.regalo.has_value()) << c.oferta << " " << c.q;
        if (!c.regalo)
            continue;
        EXPECT_EQ(r.regalo->articulo, "0000000009");
        EXPECT_EQ(r.regalo->quita, *c.regalo < 0);
        if (*c.regalo >= 0) {
            EXPECT_DOUBLE_EQ(r.regalo->cantidad, *c.regalo);
        }
    }
}

TEST_F(OfertasPrueba, UnaLineaEnOfertaTomaSuPrecioYSuDiferencia)
{
    data::GrabaFila(data::RsArticulosTabla, [] {
        data::RsArticulosTabla->AddNew();
        data::RsArticulosTabla->setValue("ArtCodigo", QStringLiteral("0000000001"));
        data::RsArticulosTabla->setValue("TPVPrecio", 10.0);
    });
    oferta({"0004", "3", 3, 2});
    LineaTicket l;
    l.Articulo = "0000000001";
    l.Cantidad = 3;
    l.Precio = 10.00;
    l.Iva = 21;
    LineasTicket::CalculaPrecioLinea(l);
    EXPECT_EQ(LineasTicket::TextoPrecio(l.Precio), "6,66667"); // rounded to five decimals before it is multiplied back
    // 3 x 6,66667 is 20,00001, which must be rounded to cents for this exact comparison to hold.
    EXPECT_EQ(l.Importe, 20.00);
    EXPECT_EQ(l.CodigoOferta, "0004");
    EXPECT_EQ(l.DiferenciaOferta, documents::Importe::DeCentimos(1000)); // 3 x (10 - 6,66667) at two decimals
    // Two units do not complete a group of three, so the full price returns and the difference
    // goes back to zero. The first call replaced l.Precio with the offer price, so 10,00 cannot
    // come from that field; the article row still holds it.
    l.Cantidad = 2;
    LineasTicket::CalculaPrecioLinea(l);
    EXPECT_EQ(LineasTicket::TextoPrecio(l.Precio), "10,00");
    EXPECT_EQ(l.DiferenciaOferta, documents::Importe());
}

} // namespace
