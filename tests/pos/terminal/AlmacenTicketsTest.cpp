/*
 * Stores till tickets through AlmacenTickets::GuardarTicket and checks the header, lines, series
 * counter and stock they leave behind. The fixture prepares a till with its series, customer and
 * articles, and its helpers build tickets and read rows back with SQL. Other tests follow the
 * till's sessions and cash movements. For simultaneous saving, one test launches another test of
 * the document twice, as two terminals over the same data, and then checks the numbers they took.
 * Terminal settings and databases are shared state, so each set-up has to be done in order.
 */
#include "TerminalPrueba.h"

#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "platform/dao/Error.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ConsultaTickets.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/MovimientosCaja.h"
#include "pos/terminal/SesionCaja.h"
#include "support/CasosIva.h"
#include "support/PuestosALaVez.h"

#include <QSet>

#include <cmath>

using namespace torvex;
using namespace torvex::pos;

namespace {

class AlmacenTicketsPrueba : public test::TerminalPrueba
{
protected:
    void SetUp() override
    {
        TerminalPrueba::SetUp();
        // The till's row is found and edited, not added, so that till 0001 keeps a single row with
        // its customer and series.
        data::GrabaFila(data::RsCAJASTABLA, [] {
            data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
            data::RsCAJASTABLA->Edit();
            data::RsCAJASTABLA->setValue("CAJASCODIGOCLIENTE", QStringLiteral("0000000001"));
            data::RsCAJASTABLA->setValue("CAJASCANALFACTURACION", QStringLiteral("T1"));
        });
        // Read only after the row above is stored, since the series comes from it. The helpers'
        // queries are fixed to 'T1' and would find nothing under another series.
        terminal().CanalCaja = LeeCanalCaja(QStringLiteral("0001"));
        // Set directly, without a stored session row. The headers are expected to carry this 3,
        // and the test that needs the session to exist or be closed inserts the row itself.
        terminal().NumeroAperturaActiva = 3;
        // Edits the customer if it is already there and adds it if not, so the key is never
        // repeated. Its payment method is the one that pending tickets are expected to take.
        data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000001")}, [] {
            data::RsClientesTabla->setValue("CliCodigo", QStringLiteral("0000000001"));
            data::RsClientesTabla->setValue("CliNombre", QStringLiteral("Ventas de contado"));
            data::RsClientesTabla->setValue("CliFormaPagoCodigo", QStringLiteral("0001"));
            data::RsClientesTabla->setValue("CliFormaPagoDesc", QStringLiteral("Contado"));
        });
        // Starting stock: 10 of the first article in warehouse 0001, 5 of the second in 0002 only,
        // and none for the service.
        articulo("0000000001", "10", "0001", "0");
        articulo("0000000002", "5", "0002", "0");
        articulo("0000000009", "0", "", "1"); // a service
    }

    // StockMin is 2 for each article, which explains the later checks of StockVenta: a stock of 7
    // leaves 5 for sale. An empty warehouse text adds no stock row at all.
    static void articulo(const char *codigo, const char *stock, const char *almacen, const char *servicio)
    {
        data::GrabaFila(data::RsArticulosTabla, [&] {
            data::RsArticulosTabla->AddNew();
            data::RsArticulosTabla->setValue("ArtCodigo", QString::fromLatin1(codigo));
            data::RsArticulosTabla->setValue("StockMin", 2.0);
            data::RsArticulosTabla->setValue("TipoEsServicio", QString::fromLatin1(servicio));
        });
        if (*almacen)
            data::GrabaFila(data::RsCSTOCK, [&] {
                data::RsCSTOCK->AddNew();
                data::RsCSTOCK->setValue("CSTOCKARTICULO", QString::fromLatin1(codigo));
                data::RsCSTOCK->setValue("CSTOCKALMACEN", QString::fromLatin1(almacen));
                data::RsCSTOCK->setValue("CSTOCKSTOCK", QString::fromLatin1(stock).toDouble());
            });
    }

    // Quantity 2 at 11,60 with VAT, 10 % off, VAT 16: the pricing's cells.
    static LineaTicket lineaEjemplo()
    {
        LineaTicket l;
        l.Articulo = "0000000001";
        // Longer than the stored field on purpose: the row is expected to keep the first 35
        // characters, up to "galvan".
        l.Descripcion = "Tornillo de cabeza hexagonal galvanizado";
        l.Cantidad = 2;
        l.Precio = 11.60;
        l.Dto = 10;
        l.Iva = 16;
        // 2 x 11,60 is 23,20, less 10 % is 20,88. Taking out VAT at 16 % leaves a base of 18,00
        // and 2,88 of VAT, the figures the header and line are checked against.
        l.Importe = 20.88;
        // The blanks are deliberate: the stored warehouse must be "0001" without them.
        l.Almacen = " 0001 ";
        l.CuotaIva = 2.88;
        l.TipoIva = 1;
        l.CtaVentas = "7000000001";
        // The discount without VAT: two units at 10,00 net are 20,00, and the base is 18,00.
        l.DtoTotal = documents::Importe::DeCentimos(200);
        return l;
    }

    // A ticket as the sales screen holds it. The number is the one shown, which need not be the
    // one stored. The state is the screen's: "0" for a new ticket, "1" for one already paid and
    // "2" for one left pending.
    static TicketPantalla ticket(QList<LineaTicket> lineas, double numero = 1, const char *estado = "0")
    {
        TicketPantalla t;
        t.Numero = numero;
        t.Estado = QString::fromLatin1(estado);
        t.Lineas = std::move(lineas);
        t.Cliente.Nombre = "Ventas de contado";
        return t;
    }

    // Copies the first row into a map, so the recordset can be closed and two readings compared
    // whole. Keys are put in upper case because the tables spell their fields in mixed case; look
    // them up in upper case. No row gives an empty map.
    static QVariantMap fila(const QString &sql, const QVariantList &p)
    {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params(p));
        QVariantMap m;
        if (rs->hasCurrent())
            for (int i = 0; i < rs->fieldCount(); ++i)
                m.insert(rs->fieldName(i).toUpper(), rs->value(i));
        rs->Close();
        return m;
    }
    static QVariantMap cabecera(double n)
    {
        return fila("SELECT * FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = 'T1'", {n});
    }
    static QVariantMap linea(double n, double l)
    {
        return fila("SELECT * FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Linea = ? AND "
                    "ALBARAN2Canal = 'T1'",
                    {n, l});
    }
    // Returns void because the ASSERT macros used inside it need a function without a result.
    // After a failed one it leaves at once, and the remaining cases are not run.
    void GuardaCasosIva(const std::vector<test::CasoIva> &casos);

    // Counts by ticket number alone, without the series that linea() also asks for.
    static int lineas(double n)
    {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            "SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2Numero = ?", dao::RecordsetType::Snapshot, {n});
        const int c = rs->value(0).toInt();
        rs->Close();
        return c;
    }
    // Gives -1 when the series has no counter row, which tells "never created" from a counter at
    // 0.
    static double contador()
    {
        dao::RecordsetRef rs = data::BaseContadores->OpenRecordset(
            "SELECT EmpNumAlbaranVentas FROM ContadorTabla WHERE IdContador = 'T1'", dao::RecordsetType::Snapshot);
        const double c = rs->hasCurrent() ? rs->value(0).toDouble() : -1;
        rs->Close();
        return c;
    }
    // Moves the shared stock recordset to the row and reads it there, so the article and warehouse
    // named must have a row by then.
    static double stock(const char *articulo, const char *almacen)
    {
        data::BuscaFila(data::RsCSTOCK, "CSTOCKINDICENUM", {QString::fromLatin1(articulo), QString::fromLatin1(almacen)});
        return data::RsCSTOCK->value("CSTOCKSTOCK").toDouble();
    }
    static QVariant campoArticulo(const char *articulo, const char *campo)
    {
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {QString::fromLatin1(articulo)});
        return data::RsArticulosTabla->value(QLatin1String(campo));
    }
};

TEST_F(AlmacenTicketsPrueba, UnTicketPagadoSeGuardaComoAlbaranDeLaSerieDeLaCaja)
{
    EXPECT_EQ(AlmacenTickets::SigNumTic(), 1); // the series has no counter row yet
    // The 1 stores the ticket as paid; other tests pass 2 to leave it pending and 5 to invoice it.
    // The last argument is the payment method, here 0001.
    const ResultadoGuardado r = AlmacenTickets::GuardarTicket(ticket({lineaEjemplo()}), 1, "0001", "0001");
    ASSERT_TRUE(r.guardado) << r.error.toStdString();
    EXPECT_EQ(r.numero, 1);
    EXPECT_FALSE(r.renumerado);
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());

    const QVariantMap c = cabecera(1);
    ASSERT_FALSE(c.isEmpty());
    // There is one VAT rate, so only the first class is filled and the second must hold zeros. The
    // total is the base of 18,00 plus 2,88.
    const std::pair<const char *, QVariant> esperados[] = {
        {"ALBARANCODIGOCAJA", "0001"},  {"ALBARANNUMEROAPERTURACIERRE", 3.0}, {"ALBARANNUMEROARQUEO", 0.0},
        {"ALBARANCAMPOLIBREDOUBLE5", 1.0}, {"ALBARANFECHA", "15/06/2026"}, {"ALBARANCAMPOLIBRETEXTO5", "10:00:00"},
        {"ALBARANNUMCLI", "0000000001"}, {"ALBARANNOMBRECLI", "Ventas de contado"},
        {"ALBARANNUMREPRE", "0001"}, {"ALBARANNOMBREREPRE", "Administrador Terminal"},
        {"ALBARANBASES1", 18.0}, {"ALBARANTIPO1", 1.0}, {"ALBARANPORCUOTAS1", 16.0}, {"ALBARANCUOTAS1", 2.88},
        {"ALBARANBASES2", 0.0}, {"ALBARANTIPO2", 0.0}, {"ALBARANCUOTAS2", 0.0},
        {"ALBARANSUMA", 18.0},  {"ALBARANIVA", 2.88},  {"ALBARANTOTAL", 20.88}, {"ALBARANNUMFPAGO", "0001"},
    };
    // Compared as text, so that a field counts as equal whether the database gives it back as a
    // number or as a string.
    for (const auto &[campo, valor] : esperados)
        EXPECT_EQ(c.value(campo).toString(), valor.toString()) << campo;

    const QVariantMap l = linea(1, 1);
    // The row keeps the price both ways: 11,60 as the till charged it and 10,00 without VAT, each
    // with its own amount, 20,88 and 18,00.
    const std::pair<const char *, QVariant> enLinea[] = {
        {"ALBARAN2CODARTICULO", "0000000001"}, {"ALBARAN2CANTIDAD", 2.0},  {"ALBARAN2PRECIO", 10.0},
        {"ALBARAN2IMPORTE", 18.0},            {"ALBARAN2PRECIOTPV", 11.6}, {"ALBARAN2IMPORTETPV", 20.88},
        {"ALBARAN2CUOTAIVA", 2.88},           {"ALBARAN2DESCUENTO", 10.0}, {"ALBARAN2ALMACEN", "0001"},
        {"ALBARAN2DESARTICULO", "Tornillo de cabeza hexagonal galvan"}, {"ALBARAN2REGIVA", 1.0},
    };
    for (const auto &[campo, valor] : enLinea)
        EXPECT_EQ(l.value(campo).toString(), valor.toString()) << campo;
    EXPECT_EQ(contador(), 1);
    // Asking for the next number does not take it. It was 1 before saving and becomes 2 only
    // because the save moved the counter.
    EXPECT_EQ(AlmacenTickets::SigNumTic(), 2);
}

// A promotion prices a line to five decimals: the stored till price keeps
// them, so that the line's units give back what it collected when the
// ticket is read again (a return, a pending ticket paid later).
TEST_F(AlmacenTicketsPrueba, ElPrecioDeUnaOfertaSeGuardaConLosDecimalesQueCobro)
{
    const struct {
        double cantidad, precio, importe;
    } casos[] = {
        {3, 3.4425, 10.33},    // 4,05 at 15 % off: 10,3275; at 3,44 it would be 10,32
        {7, 10.71429, 75.00},  // seven at three for two of 15,00: 75,00; at 10,71, 74,97
        {2, 11.60, 23.20},     // a price of the till's own two decimals stays as it is
    };
    double numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.precio);
        LineaTicket l = lineaEjemplo();
        // The prices in the table already have the promotion in them, so the sample line's own
        // discount must go or it would be stored beside them.
        l.Dto = 0;
        l.DtoTotal = {};
        l.Cantidad = c.cantidad;
        l.Precio = c.precio;
        l.Importe = c.importe;
        // The VAT inside the amount: 23,20 less 23,20 / 1,16 leaves 3,20.
        l.CuotaIva = c.importe - c.importe / 1.16;
        const ResultadoGuardado r = AlmacenTickets::GuardarTicket(ticket({l}, ++numero), 1, "0001", "0001");
        ASSERT_TRUE(r.guardado) << r.error.toStdString();
        const QVariantMap g = linea(r.numero, 1);
        EXPECT_DOUBLE_EQ(g.value("ALBARAN2PRECIOTPV").toDouble(), c.precio);
        EXPECT_DOUBLE_EQ(g.value("ALBARAN2IMPORTETPV").toDouble(), c.importe);
        // Units by stored price, rounded to cents, must give what was collected: 3 x 3,4425 is
        // 10,3275, hence 10,33. Rounding to whole cents also keeps the comparison clear of the
        // last bits of a double.
        EXPECT_EQ(std::llround(g.value("ALBARAN2PRECIOTPV").toDouble() * c.cantidad * 100), std::llround(c.importe * 100));
        // Reads the ticket back as the screen would, to see that the five decimals survive the
        // reading as well as the writing.
        const std::optional<TicketPantalla> leido = ConsultaTickets::LeerTicket(r.numero);
        ASSERT_TRUE(leido && leido->Lineas.size() == 1);
        EXPECT_DOUBLE_EQ(leido->Lineas[0].Precio, c.precio);
    }
}

// A promotion's gift of 5 units at one from 3 is 1,6666666667 units on the
// screen: the row keeps 1,67, as the company's quantities take two decimals,
// and the stock moves by those 1,67, not by the screen's figure.
TEST_F(AlmacenTicketsPrueba, LasUnidadesDeUnRegaloMuevenElStockComoLasGuardaSuFila)
{
    data::BaseStocks->Execute("UPDATE CSTOCK SET CSTOCKSTOCK = 10 WHERE CSTOCKARTICULO = '0000000001' AND "
                              "CSTOCKALMACEN = '0001'");
    LineaTicket regalo = lineaEjemplo();
    regalo.Almacen = "0001";
    // Left unrounded, as the screen has it. The rounding to 1,67 has to happen once and serve both
    // the row and the stock: taking the raw figure would leave 6,3333 instead of 6,33.
    regalo.Cantidad = 5.0 / 3;
    regalo.Precio = 0;
    regalo.Importe = 0;
    regalo.CuotaIva = 0;
    regalo.Dto = 0;
    regalo.DtoTotal = {};
    // Both lines are of the same article and warehouse, so their 2 and 1,67 units must add up on
    // one stock row.
    const ResultadoGuardado r = AlmacenTickets::GuardarTicket(ticket({lineaEjemplo(), regalo}), 1, "0001", "0001");
    ASSERT_TRUE(r.guardado) << r.error.toStdString();
    EXPECT_EQ(linea(r.numero, 2).value("ALBARAN2CANTIDAD").toDouble(), 1.67);
    EXPECT_EQ(stock("0000000001", "0001"), 6.33) << "10 less the 2 sold and the 1,67 given";
}

TEST_F(AlmacenTicketsPrueba, CadaLineaCuentaEnElTotalSeaCualSeaSuIva)
{
    // Bases 18,00, 10,00 and 5,00 make 33,00, the VAT is 2,88 plus 1,00, or 3,88, and the total is
    // 36,88. A class left out would show in all three sums.
    LineaTicket general = lineaEjemplo(); // 18 + 2,88
    LineaTicket reducido;
    reducido.Articulo = "0000000002";
    reducido.Cantidad = 1;
    reducido.Precio = 11.00;
    reducido.Iva = 10;
    reducido.Importe = 11.00;
    reducido.CuotaIva = 1.00;
    reducido.TipoIva = 2;
    LineaTicket exento = reducido; // no VAT: it counted in no class before
    exento.Iva = 0;
    exento.CuotaIva = 0;
    exento.Importe = 5.00;
    exento.Precio = 5.00;
    exento.TipoIva = 4;
    // Stored as pending and with an empty payment method, so the "Contado" checked below has to
    // come from the customer.
    ASSERT_TRUE(AlmacenTickets::GuardarTicket(ticket({general, reducido, exento}), 2, "0001", "").guardado);
    const QVariantMap c = cabecera(1);
    EXPECT_EQ(c.value("ALBARANBASES2").toDouble(), 10);
    EXPECT_EQ(c.value("ALBARANTIPO2").toDouble(), 2);
    EXPECT_EQ(c.value("ALBARANPORCUOTAS2").toDouble(), 10);
    // Classes take the header's places in the order of their lines, not by type: type 4 is the
    // third class here because it is in the third line.
    EXPECT_EQ(c.value("ALBARANBASES3").toDouble(), 5);
    EXPECT_EQ(c.value("ALBARANTIPO3").toDouble(), 4);
    EXPECT_EQ(c.value("ALBARANSUMA").toDouble(), 33);
    EXPECT_EQ(c.value("ALBARANIVA").toDouble(), 3.88);
    EXPECT_EQ(c.value("ALBARANTOTAL").toDouble(), 36.88);
    // Pending: the default customer's payment method, whatever was passed.
    EXPECT_EQ(c.value("ALBARANNOMBREFPAGO").toString(), "Contado");
    EXPECT_EQ(lineas(1), 3);
    EXPECT_EQ(linea(1, 3).value("ALBARAN2PRECIO").toDouble(), 5); // VAT 0: the same price
}

// A returned article (units below zero) keeps its class's type and rate,
// alone or beside a sale: its base and VAT are negative, its rate is not.
TEST_F(AlmacenTicketsPrueba, UnaDevolucionGuardaElTipoYLaTasaDeSuClase)
{
    // Builds a line from text as typed, with a decimal comma, and lets the till's own pricing work
    // out amount and VAT, so the sign of the units passes through the real calculation. Inside
    // this test it hides the fixture's linea().
    const auto linea = [](const char *unidades, const char *precio, const char *iva, const char *tipo) {
        LineaTicket l;
        l.Articulo = "0000000002";
        l.Cantidad = LineasTicket::Numero(QString::fromLatin1(unidades));
        l.Precio = LineasTicket::Numero(QString::fromLatin1(precio));
        l.Iva = LineasTicket::Numero(QString::fromLatin1(iva));
        l.TipoIva = LineasTicket::Numero(QString::fromLatin1(tipo));
        LineasTicket::CalculaPrecioLinea(l, false);
        return l;
    };
    const struct {
        const char *caso;
        QList<LineaTicket> lineas;
        // "base|type|rate|VAT" of classes 1 and 2, then the total
        const char *clase1, *clase2;
        double total;
    } casos[] = {
        {"a return alone", {linea("-1", "0,35", "10", "2")}, "-0.32|2|10|-0.03", "0|0|0|0", -0.35},
        {"a sale and a return", {linea("1", "12,10", "21", "1"), linea("-2", "1,10", "10", "2")}, "10|1|21|2.1",
         "-2|2|10|-0.2", 9.9},
    };
    double numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const ResultadoGuardado r = AlmacenTickets::GuardarTicket(ticket(c.lineas, ++numero), 1, "0001", "0001");
        ASSERT_TRUE(r.guardado) << r.error.toStdString();
        const QVariantMap cab = cabecera(r.numero);
        // Joins one class's four header fields into one text, so that a failure shows the whole
        // class at once. Numbers drop their trailing zeros: 2,10 reads "2.1".
        const auto clase = [&](int k) {
            const QString i = QString::number(k);
            return QStringLiteral("%1|%2|%3|%4")
                .arg(cab.value("ALBARANBASES" + i).toDouble())
                .arg(cab.value("ALBARANTIPO" + i).toDouble())
                .arg(cab.value("ALBARANPORCUOTAS" + i).toDouble())
                .arg(cab.value("ALBARANCUOTAS" + i).toDouble())
                .toStdString();
        };
        EXPECT_EQ(clase(1), c.clase1);
        EXPECT_EQ(clase(2), c.clase2);
        EXPECT_DOUBLE_EQ(cab.value("ALBARANTOTAL").toDouble(), c.total);
    }
}

// Cases of the VAT table, each line priced as the sales screen prices it
// (its price with VAT in) and the ticket stored: the header's classes add
// up to what the lines collected, and so do the lines' stored shares.
void AlmacenTicketsPrueba::GuardaCasosIva(const std::vector<test::CasoIva> &casos)
{
    // Goes up by one for each case, so that each ticket gets a number of its own in the series
    // instead of being stored over the last.
    double numero = 0;
    for (const test::CasoIva &c : casos) {
        SCOPED_TRACE(c.nombre);
        QList<LineaTicket> lineasTicket;
        for (const test::LineaCasoIva &l : c.lineas) {
            LineaTicket t;
            // The service article, so that the cases need no stock rows and run down no stock.
            t.Articulo = "0000000009";
            t.Cantidad = LineasTicket::Numero(QString::fromUtf8(l.cantidad));
            t.Precio = LineasTicket::Numero(QString::fromUtf8(l.precio));
            t.Dto = LineasTicket::Numero(QString::fromUtf8(l.dto));
            t.Iva = test::TasaDeTipo(l.tipo);
            t.TipoIva = l.tipo;
            LineasTicket::CalculaPrecioLinea(t, false);
            // Checks the pricing before anything is stored, which tells a wrong line amount from a
            // wrong sum in the header.
            EXPECT_EQ(t.Importe, l.importe);
            lineasTicket << t;
        }
        const ResultadoGuardado r = AlmacenTickets::GuardarTicket(ticket(lineasTicket, ++numero), 1, "0001", "0001");
        ASSERT_TRUE(r.guardado) << r.error.toStdString();
        const QVariantMap cab = cabecera(r.numero);
        // The classes in the order of their first lines, as the table has them.
        std::vector<test::ClaseCasoIva> clases;
        // The header's fields are numbered from 1 and the vector from 0. Only as many classes are
        // read as the case expects; the total compared with them covers the rest of the ticket.
        for (size_t k = 0; k < c.clasesConIva.size(); ++k) {
            const QString i = QString::number(k + 1);
            clases.push_back({c.clasesConIva[k].tipo, cab.value("ALBARANBASES" + i).toDouble(),
                              cab.value("ALBARANCUOTAS" + i).toDouble()});
        }
        EXPECT_EQ(test::Figuras(clases, cab.value("ALBARANTOTAL").toDouble()),
                  test::Figuras(c.clasesConIva, c.cobrado));
        // Added up in cents: six amounts added as doubles may miss by more
        // than the last bits.
        const auto centimos = [](const QVariant &v) { return std::llround(v.toDouble() * 100); };
        long long bases = 0, cuotas = 0;
        for (size_t i = 0; i < c.lineas.size(); ++i) {
            const QVariantMap l = linea(r.numero, double(i + 1));
            // The stored shares of each line have to add up to the header exactly. Rounding each
            // line by itself can leave a cent over, and that cent must be placed in some line and
            // not lost.
            bases += centimos(l.value("ALBARAN2IMPORTE"));
            cuotas += centimos(l.value("ALBARAN2CUOTAIVA"));
        }
        EXPECT_EQ(bases, centimos(cab.value("ALBARANSUMA")));
        EXPECT_EQ(cuotas, centimos(cab.value("ALBARANIVA")));
        // Base plus VAT must be the money collected, to the cent, whatever rounding was needed to
        // split it.
        EXPECT_EQ(centimos(cab.value("ALBARANSUMA")) + centimos(cab.value("ALBARANIVA")), centimos(c.cobrado));
    }
}

TEST_F(AlmacenTicketsPrueba, CasosIvaPorElGuardadoDelTicket)
{
    GuardaCasosIva(test::CasosIva());
}

TEST_F(AlmacenTicketsPrueba, CasosIvaAlAzarPorElGuardadoDelTicket)
{
    GuardaCasosIva(test::CasosIvaAlAzar(1219, 300));
}

TEST_F(AlmacenTicketsPrueba, UnNumeroQueOtroGuardoEntretantoNoSeSobrescribe)
{
    // Takes number 1 and leaves the counter at 1, so that 2 is the next number by the counter.
    ASSERT_TRUE(AlmacenTickets::GuardarTicket(ticket({lineaEjemplo()}), 2, "0001", "").guardado);
    // Another terminal stored number 2 without the counter knowing yet (a
    // desk delivery note typed by hand), and this screen still shows 1.
    data::BaseAlbaranes->Execute("INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANNombrecli) "
                                 "VALUES (2, 'T1', 'De otro puesto')");
    // The number shown, 1, belongs to the first ticket, and 2 to the row just inserted, which the
    // counter does not know of. The new ticket has to pass over both and take 3, and the counter
    // must follow it there.
    const ResultadoGuardado r = AlmacenTickets::GuardarTicket(ticket({lineaEjemplo()}, 1), 2, "0001", "");
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.numero, 3);
    EXPECT_TRUE(r.renumerado);
    // Nobody chose the number shown: nobody is stopped for it.
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(cabecera(2).value("ALBARANNOMBRECLI").toString(), "De otro puesto");
    // The foreign header had no lines; finding any would mean that this ticket had written under
    // its number.
    EXPECT_EQ(lineas(2), 0);
    EXPECT_EQ(lineas(1), 1);
    EXPECT_EQ(lineas(3), 1);
    EXPECT_EQ(contador(), 3);

    // A pending ticket stored again keeps its number and leaves the counter.
    TicketPantalla pendiente = ticket({}, 1, "2");
    // The screen state "2" says that this ticket is stored already, so number 1 is its own and is
    // written again instead of renumbered. It now has no lines, so the old one must go and the
    // total become 0.
    ASSERT_TRUE(AlmacenTickets::GuardarTicket(pendiente, 2, "0001", "").guardado);
    EXPECT_EQ(lineas(1), 0);
    EXPECT_EQ(cabecera(1).value("ALBARANTOTAL").toDouble(), 0);
    EXPECT_EQ(contador(), 3);
}

// A ticket may be stored twice on its way from pending to paid or invoiced, and its units must
// leave the stock once. Each case gives the order of the saves and the stock expected at the end.
TEST_F(AlmacenTicketsPrueba, ElStockSaleUnaVezAlCobrarOFacturarLoPendiente)
{
    // With no warehouse in the line, the units are expected to leave 0001.
    LineaTicket sinAlmacen = lineaEjemplo();
    sinAlmacen.Almacen.clear(); // warehouse 0001
    sinAlmacen.Cantidad = 3;
    LineaTicket servicio = lineaEjemplo();
    servicio.Articulo = "0000000009";
    LineaTicket facturada = lineaEjemplo();
    facturada.Articulo = "0000000002";
    facturada.Almacen = "0002";
    // An invoice number in the line marks it as invoiced already, so its article must keep its 5
    // units through all the cases.
    facturada.FraNumero = "12";
    const QList<LineaTicket> lineasTicket{sinAlmacen, servicio, facturada};

    struct Caso {
        const char *nombre;
        std::vector<std::pair<const char *, int>> guardados; // screen state, stored state
        double stock;
    };
    // Leaving a ticket pending takes nothing; the first save as paid (1) or invoiced (5) takes the
    // 3 units, 10 down to 7. In the last case a second withdrawal would show as 4.
    const Caso casos[] = {
        {"pendiente", {{"0", 2}}, 10},
        {"pagado", {{"0", 1}}, 7},
        {"pendiente y luego pagado", {{"0", 2}, {"2", 1}}, 7},
        {"facturado desde la pantalla", {{"0", 5}}, 7},
        {"pendiente y luego facturado", {{"0", 2}, {"2", 5}}, 7},
        {"pagado y luego facturado", {{"0", 1}, {"1", 5}}, 7},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Puts the stock back to 10 and clears the date of the last issue, so that the date
        // checked below was written by this case.
        data::BaseStocks->Execute("UPDATE CSTOCK SET CSTOCKSTOCK = 10, CSTOCKULTIMASALIDA = NULL WHERE CSTOCKALMACEN = '0001'");
        double numero = AlmacenTickets::SigNumTic();
        for (const auto &[pantalla, estado] : c.guardados) {
            const ResultadoGuardado r =
                AlmacenTickets::GuardarTicket(ticket(lineasTicket, numero, pantalla), estado, "0001", "0001");
            ASSERT_TRUE(r.guardado);
            // The second save goes to the number the first one really got, as the screen would do
            // with the ticket it has read back.
            numero = r.numero;
        }
        EXPECT_EQ(stock("0000000001", "0001"), c.stock);
        EXPECT_EQ(stock("0000000002", "0002"), 5) << "a line already invoiced moves nothing";
        if (c.stock != 10) {
            // The article's own total follows its warehouses, and the stock for sale is that total
            // less the minimum of 2.
            EXPECT_EQ(campoArticulo("0000000001", "Stock").toDouble(), 7);
            EXPECT_EQ(campoArticulo("0000000001", "StockVenta").toDouble(), 5);
            data::BuscaFila(data::RsCSTOCK, "CSTOCKINDICENUM", {QStringLiteral("0000000001"), QStringLiteral("0001")});
            EXPECT_EQ(data::RsCSTOCK->value("CSTOCKULTIMASALIDA").toString(), "15/06/2026");
        }
    }
    EXPECT_TRUE(campoArticulo("0000000009", "Stock").toDouble() == 0) << "a service moves no stock";
}

TEST_F(AlmacenTicketsPrueba, UnFalloNoDejaNadaAMedias)
{
    // With this database closed the save cannot finish, although the tickets and the counter are
    // in other databases that stay open. It shows whether the save holds across all of them.
    data::BaseStocks->Close(); // the stock file cannot take part
    dialogos.Responde(ui::vbOK);
    const ResultadoGuardado r = AlmacenTickets::GuardarTicket(ticket({lineaEjemplo()}), 1, "0001", "0001");
    EXPECT_FALSE(r.guardado);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("No se ha podido grabar el ticket: "));
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbCritical);
    EXPECT_TRUE(cabecera(1).isEmpty());
    EXPECT_EQ(lineas(1), 0);
    // Not even the counter's row may remain: it did not exist before the save, hence -1 and not 0.
    EXPECT_EQ(contador(), -1);
}

// Follows one till through opening, going on, closing and opening again, and then through the
// numbering of its cash movements. Each part builds on the rows the one before has left.
TEST_F(AlmacenTicketsPrueba, LaSesionDeLaCajaSeContinuaOSeAbreUnaVez)
{
    int preguntas = 0;
    // Stands in for the window that asks for the opening balance, and counts how often it is
    // asked: once for each session opened, and not at all when one goes on.
    const auto pide = [&]() -> std::optional<double> {
        ++preguntas;
        return 150.0;
    };
    // Leaving the opening window stores nothing.
    EXPECT_EQ(SesionCaja::CompruebaAperturaCaja([] { return std::optional<double>(); }), std::nullopt);
    // The next number is still 1, so the opening given up has used none.
    EXPECT_EQ(SesionCaja::CalculaSiguienteApertura("0001"), 1);

    EXPECT_EQ(SesionCaja::CompruebaAperturaCaja(pide), 1);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(terminal().SaldoApertura, 150);
    EXPECT_EQ(SesionCaja::CompruebaAperturaCaja(pide), 1) << "an open session goes on";
    EXPECT_EQ(preguntas, 1);

    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        "SELECT * FROM APERTURACIERRECAJA WHERE CODIGOCAJA = '0001'", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs->hasCurrent());
    EXPECT_EQ(rs->value("APERTURASALDO").toDouble(), 150);
    EXPECT_EQ(rs->value("CIERREEMPRESA").toString(), "Ferretería Lozano");
    EXPECT_EQ(rs->value("APERTURAUSUARIO").toString(), "0001");
    EXPECT_EQ(rs->value("APERTURANOMBREUSUARIO").toString(), "Administrador Terminal");
    EXPECT_EQ(rs->value("APERTURAFECHA").toDate(), QDate(2026, 6, 15));
    EXPECT_TRUE(rs->value("CIERREFECHA").isNull());
    rs->Close();

    // A session is open while its CIERREFECHA is empty. Writing the date closes this one without
    // going through the closing itself.
    data::BaseOperaciones->Execute("UPDATE APERTURACIERRECAJA SET CIERREFECHA = ? WHERE CODIGOCAJA = '0001'",
                                   {QDate(2026, 6, 15)});
    EXPECT_EQ(SesionCaja::CompruebaAperturaCaja(pide), 2) << "after a closing, the next number";
    EXPECT_EQ(preguntas, 2);
    EXPECT_EQ(SesionCaja::CalculaSiguienteArqueo("0001"), 1);
    EXPECT_EQ(SesionCaja::CalculaSiguienteMovimiento(), 1);

    // Movement numbers follow the highest stored, whoever stored it.
    EXPECT_EQ(SesionCaja::GrabaMovimiento({"Cambio", "0001", "Contado", 50, "0001", 0, "Entradas en Caja", {}}), 1);
    // A movement of another till, stored past the numbers in use. The next one must be 8:
    // movements are numbered across all the tills.
    data::BaseMovimientos->Execute("INSERT INTO MOVIMIENTOS (NUM, CODCAJA) VALUES (7, '0002')");
    EXPECT_EQ(SesionCaja::GrabaMovimiento({"Pago", "0001", "Contado", 20, "0002", 1, "Salidas de Caja", {}}), 8);
    dao::RecordsetRef m = data::BaseMovimientos->OpenRecordset(
        "SELECT NUM, CODCAJA, NUMEROAPERTURACIERRE, IMPORTE FROM MOVIMIENTOS WHERE NUM = 8", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(m->hasCurrent());
    EXPECT_EQ(m->value(1).toString(), "0001");
    // The movement carries the session the till is in now, the second, which the call did not have
    // to name.
    EXPECT_EQ(m->value(2).toDouble(), 2);
    EXPECT_EQ(m->value(3).toDouble(), 20);
    m->Close();

    // One of no known group goes nowhere: the count would take it for money put in.
    QString rechazo;
    // Group "9" has no row and the call does not say whether money goes in or out (nullopt), so
    // there is no way to tell which side to count it on.
    EXPECT_FALSE(SesionCaja::GrabaMovimiento({"Pago", "0001", "Contado", 20, "9", std::nullopt, "", {}}, &rechazo));
    EXPECT_EQ(rechazo.toStdString(), "No existe el grupo de movimientos «9»: el movimiento no se ha grabado.");
    // Still 9, the number after the 8 stored above: the refused movement has used none.
    EXPECT_EQ(SesionCaja::CalculaSiguienteMovimiento(), 9);
}

// Every year numbers its sessions from 1 and keeps every year's movements
// in one file: last year's session 1, open into this year, paid 20,00 out
// and closed today; this year's session 1, opened today, lists only its own
// 50,00 put in.
TEST_F(AlmacenTicketsPrueba, UnaSesionSoloListaSusMovimientosAunqueOtroAnoTuvieraUnaDelMismoNumero)
{
    // Last year's movement, with the same till, the same session number and today's date as the
    // one stored below. A list filtered by those three alone would show both.
    data::BaseMovimientos->Execute(
        "INSERT INTO MOVIMIENTOS (NUM, CODCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, CONCEPTO, FORMPAGO, IMPORTE, "
        "FECHAMOVIMIENTO, CODGRUPO, ENTRADASALIDA) VALUES (1, '0001', 1, 1, 'Pago al fontanero', '0001', 20, ?, '0002', 1)",
        {QDate(2026, 6, 15)});
    // The number is 1 again although the movements file already has a session 1, because sessions
    // are counted in the sessions table and that is empty.
    ASSERT_EQ(SesionCaja::CompruebaAperturaCaja([] { return std::optional<double>(100); }), 1);
    // Movement numbers do go on from last year's row, so this one gets 2.
    ASSERT_EQ(SesionCaja::GrabaMovimiento({"Cambio del banco", "0001", "Contado", 50, "0001", 0, "Entradas en Caja", {}}),
              2);
    QStringList listados;
    for (const MovimientosCaja::Fila &f : MovimientosCaja::DeLaSesion())
        listados << QStringLiteral("%1|%2|%3").arg(f.numero).arg(f.concepto).arg(f.importe);
    EXPECT_EQ(listados, QStringList{"2|Cambio del banco|50"});
}

} // namespace

namespace {

// One terminal of the two below: 200 new tickets, each with one line
// carrying the terminal's name and the ticket's count in it.
TEST(TerminalQueGuardaALaVez, DoscientosTickets)
{
    // The launching test sets these variables. In an ordinary run the folder is empty and the test
    // skips itself, since alone it has no data to work on.
    const QString carpeta = qEnvironmentVariable("TORVEX_TERMINAL_DIR");
    const QString nombre = qEnvironmentVariable("TORVEX_TERMINAL_NOMBRE");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by DosTerminalesNoRepitenNiPisanNumeros as one of its terminals";
    // Must be set before the databases are opened, because it tells them which folder to use.
    qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
    ui::DialogosGuion dialogos;
    // There is no fixture here, so the test opens what a till needs by itself: companies and tills
    // first, then the active company and year, and last the till's own databases, which depend on
    // those.
    data::AbreBDEmpresas();
    data::AbreBDCajas();
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    sesion().EjercicioActivo = QStringLiteral("2026");
    data::AbreBDRepresentantes();
    terminal().CajaActiva = QStringLiteral("0001");
    AbreBasesTerminal();
    terminal().CanalCaja = QStringLiteral("T1");
    for (int i = 0; i < 200; ++i) {
        TicketPantalla t;
        // Asked for just before saving, but the other terminal may take the same number in
        // between. That is the clash wanted here, and GuardarTicket has to settle it without
        // failing.
        t.Numero = AlmacenTickets::SigNumTic();
        // The text, such as "A 17", is unique among the 400 tickets and goes into both header and
        // line, so a mixed or overwritten ticket can be recognised afterwards.
        t.Cliente.Nombre = QStringLiteral("%1 %2").arg(nombre).arg(i);
        LineaTicket l;
        l.Articulo = QStringLiteral("0000000001");
        l.Descripcion = t.Cliente.Nombre;
        l.Cantidad = 1;
        l.Precio = 1.00;
        l.Importe = 1.00;
        t.Lineas << l;
        // Stored as pending (2), with no payment method, which keeps stock movements out of the
        // contest for numbers.
        ASSERT_TRUE(AlmacenTickets::GuardarTicket(t, 2, QStringLiteral("0001"), QString()).guardado) << i;
    }
    data::CIERRABASES();
}

// The year a till starts in: today's, unless its own session of the year
// before is still open (past New Year's midnight), to be closed there.
TEST_F(AlmacenTicketsPrueba, LaCajaArrancaEnElEjercicioDeSuSesionAbierta)
{
    const struct {
        const char *caso;
        const char *caja;     // whose session 2026 holds
        bool cerrada;
        const char *ejercicio; // the till 0001 starts in on 01/01/2027
    } casos[] = {
        {"no session in 2026", nullptr, false, "2027"},
        {"its 2026 session closed", "0001", true, "2027"},
        {"its 2026 session open", "0001", false, "2026"},
        {"another till's 2026 session open", "0002", false, "2027"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Empties the sessions first, so that each case has at most the one it inserts.
        data::BaseOperaciones->Execute("DELETE FROM APERTURACIERRECAJA");
        // A null caja inserts nothing. An empty CIERREFECHA is what marks the session as open, and
        // the year before is chosen only when that session belongs to till 0001.
        if (c.caja)
            data::BaseOperaciones->Execute("INSERT INTO APERTURACIERRECAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, "
                                           "CIERREFECHA) VALUES (?, 1, ?)",
                                           {QString::fromLatin1(c.caja), c.cerrada ? QVariant(QDate(2026, 12, 31))
                                                                                    : QVariant()});
        EXPECT_EQ(SesionCaja::EjercicioDeLaCaja("0001", QDate(2027, 1, 1)), c.ejercicio);
    }
    EXPECT_EQ(SesionCaja::EjercicioDeLaCaja("0001", QDate(2026, 6, 15)), "2026") << "no 2025 file: today's year";
}

TEST_F(AlmacenTicketsPrueba, DosTerminalesNoRepitenNiPisanNumeros)
{
    // This process lets go of its databases before the two terminals work on the same files, and
    // opens afterwards only the two it reads.
    data::CIERRABASES();
    // Runs the named test once for each set of variables, both at the same time and over the same
    // data folder.
    test::PuestosALaVez("TerminalQueGuardaALaVez.DoscientosTickets", "TORVEX_TERMINAL_DIR",
                        {{{"TORVEX_TERMINAL_NOMBRE", "A"}}, {{"TORVEX_TERMINAL_NOMBRE", "B"}}});
    data::AbreBDAlbaranes();
    data::AbreBDContadores();
    // The LEFT JOIN keeps a header that has no line, which then fails the comparison of names. A
    // ticket with two lines would come out twice and break the count of numbers, and the subquery
    // gives the number of lines directly.
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT c.ALBARANNumero, c.ALBARANNombrecli, l.ALBARAN2DesArticulo, "
        "(SELECT COUNT(*) FROM ALBARANESLineas x WHERE x.ALBARAN2Numero = c.ALBARANNumero AND x.ALBARAN2Canal = 'T1') "
        "FROM AlbaranesTabla c LEFT JOIN ALBARANESLineas l ON l.ALBARAN2Numero = c.ALBARANNumero AND "
        "l.ALBARAN2Canal = c.ALBARANCanal WHERE c.ALBARANCanal = 'T1' ORDER BY c.ALBARANNumero",
        dao::RecordsetType::Snapshot);
    QSet<QString> nombres;
    int n = 0;
    for (; !rs->eof(); rs->MoveNext()) {
        ++n;
        EXPECT_EQ(rs->value(0).toDouble(), n) << "numbers 1 to 400, none twice, none skipped";
        EXPECT_EQ(rs->value(1).toString(), rs->value(2).toString()) << "a header and its line from one ticket";
        EXPECT_EQ(rs->value(3).toInt(), 1);
        nombres.insert(rs->value(1).toString());
    }
    rs->Close();
    EXPECT_EQ(n, 400);
    // If one ticket had replaced another, its name would be missing here even with the numbers
    // complete.
    EXPECT_EQ(nombres.size(), 400) << "no ticket written over another";
    EXPECT_EQ(contador(), 400);
}

} // namespace

namespace {

// Selling from a warehouse where the article has no stock row creates that row and lets it go
// below zero, so the units sold are not lost.
TEST_F(AlmacenTicketsPrueba, UnaVentaMueveElStockComoUnDocumentoDeVentaAunqueElAlmacenNoTengaFila)
{
    // Article 0000000002 has 5 in warehouse 0002 and no row in 0001.
    const struct {
        const char *caso;
        const char *almacen;
        double en0001, en0002, articulo;
    } casos[] = {
        {"the till's warehouse without a row gets one", "0001", -3, 5, 2},
        {"the warehouse with its row", "0002", -3, 2, -1},
    };
    // The cases build on each other. The first takes 3 from 0001 and leaves -3 there and 5 in
    // 0002, 2 in all; the second takes 3 from 0002, leaving 2 there and -1 in all. Changing their
    // order would change the figures.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        LineaTicket l = lineaEjemplo();
        l.Articulo = "0000000002";
        l.Almacen = QString::fromLatin1(c.almacen);
        l.Cantidad = 3;
        ASSERT_TRUE(AlmacenTickets::GuardarTicket(ticket({l}, AlmacenTickets::SigNumTic()), 1, "0001", "0001").guardado);
        EXPECT_EQ(stock("0000000002", "0001"), c.en0001);
        EXPECT_EQ(stock("0000000002", "0002"), c.en0002);
        EXPECT_EQ(campoArticulo("0000000002", "Stock").toDouble(), c.articulo) << "the sum of its warehouses";
        // Less the minimum stock of 2 that the fixture gives each article, so it may be negative
        // too.
        EXPECT_EQ(campoArticulo("0000000002", "StockVenta").toDouble(), c.articulo - 2);
    }
}

TEST_F(AlmacenTicketsPrueba, UnTicketFacturadoOUnaSesionCerradaNoSeGrabanYDicenPorQue)
{
    // Gives the till's current session, number 3, a row with no closing date. The first save needs
    // the session open, and the later cases close this same row.
    data::BaseOperaciones->Execute("INSERT INTO APERTURACIERRECAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, APERTURASALDO) "
                                   "VALUES ('0001', 3, 0)");
    const ResultadoGuardado pagado = AlmacenTickets::GuardarTicket(ticket({lineaEjemplo()}), 1, "0001", "0001");
    ASSERT_TRUE(pagado.guardado);
    // Invoiced by the closing on another terminal of the till.
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 42 WHERE ALBARAN2Numero = ?",
                                 {pagado.numero});
    // The whole header is kept, so that any change made by a refused save shows, not just one in
    // the total.
    const QVariantMap antes = cabecera(pagado.numero);

    // Each case has to be refused with its own reason. The first meets an invoiced line while the
    // session is still open; the others are new tickets in a session that has been closed, one
    // paid and one pending.
    const struct {
        const char *caso;
        bool cerrada;
        const char *estadoPantalla;
        int estado;
        const char *mensaje;
    } casos[] = {
        {"F12 on the invoiced ticket", false, "1", 5,
         "El ticket nº 1 ya está facturado en la factura nº 42 de la serie T1: no se ha vuelto a grabar."},
        {"a sale into the closed session", true, "0", 1,
         "La sesión nº 3 de la caja 0001 ya se ha cerrado (desde otro terminal) y el ticket no se ha grabado.\n"
         "Vuelva a abrir la caja para seguir vendiendo."},
        {"leaving one pending there", true, "0", 2,
         "La sesión nº 3 de la caja 0001 ya se ha cerrado (desde otro terminal) y el ticket no se ha grabado.\n"
         "Vuelva a abrir la caja para seguir vendiendo."},
    };
    // The closing stays in force from the second case on, so the case that needs the session open
    // has to be the first.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.cerrada)
            data::BaseOperaciones->Execute("UPDATE APERTURACIERRECAJA SET CIERREFECHA = ? WHERE NUMEROAPERTURACIERRE = 3",
                                           {QDate(2026, 6, 15)});
        dialogos.Limpia();
        dialogos.Responde(ui::vbOK);
        // A screen state of "1" stands for the stored ticket, under its own number. A new sale
        // uses 2, the next one free, which must still have no header afterwards.
        const ResultadoGuardado r = AlmacenTickets::GuardarTicket(
            ticket({lineaEjemplo()}, c.estadoPantalla[0] == '1' ? pagado.numero : 2, c.estadoPantalla), c.estado,
            "0001", "0001");
        EXPECT_FALSE(r.guardado);
        ASSERT_EQ(dialogos.Peticiones().size(), 1);
        EXPECT_EQ(dialogos.Ultima().texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cabecera(pagado.numero), antes);
        EXPECT_TRUE(cabecera(2).isEmpty());
        EXPECT_EQ(linea(pagado.numero, 1).value("ALBARAN2DOCUVA").toDouble(), 42);
        // 10 less the 2 units of the ticket that was stored. Neither invoicing it again nor the
        // refused sales may take any more.
        EXPECT_EQ(stock("0000000001", "0001"), 8) << "only the paid ticket took its units";
    }
}

} // namespace
