// The due-items search of periodic invoicing: which items are listed, in
// which order, and what each row says; the figures under the list; the
// invalid due dates; the date arithmetic of the periods.
#include "EmpresaPeriodica.h"

#include "finance/periodica/Vencimientos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::finance;
using C = ColumnasVencimiento;

namespace {

// Each test gets its own object of this class, and with it a new company, so items inserted in one
// test are not there in the next.
class Vencimientos : public ::testing::Test
{
protected:
    test::EmpresaPeriodica empresa;

    // The search over the first quarter. It also checks the flag for bad dates: one bad date
    // empties the whole list, which would otherwise look like a search that found nothing. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::vector<FilaVencimiento> busca(bool sinImporte = false)
    {
        const BusquedaVencimientos b = BuscaVencimientos(QDate(2026, 1, 1), QDate(2026, 3, 31), sinImporte);
        EXPECT_FALSE(b.fechasInvalidas);
        return b.filas;
    }
    // Shortens a row to the customer's last digit, article and line, such as "1/MANT/10". The key
    // tells customers apart only while their last digits differ.
    static QStringList claves(const std::vector<FilaVencimiento> &filas)
    {
        QStringList r;
        for (const FilaVencimiento &f : filas)
            r << f[C::Cliente].right(1) + u'/' + f[C::Articulo] + u'/' + f[C::Linea];
        return r;
    }
};

// Pins the edges of the search: both end dates belong to the range, and within a customer the
// lines sort as numbers, so 10 comes after 2.
TEST_F(Vencimientos, ListaLoQueVenceEnElPeriodoSinBajaPorClienteYNumero)
{
    empresa.Item("0000000011", "MANT", 1, "01/01/2026", "01", 100);  // on the from-date
    empresa.Item("0000000011", "ALQ", 2, "31/03/2026", "03", 300);   // on the to-date
    empresa.Item("0000000011", "MANT", 3, "01/04/2026", "01", 100);  // a day too late
    empresa.Item("0000000011", "MANT", 10, "15/02/2026", "01", 100); // 10 after 2
    empresa.Item("0000000011", "MANT", 9, "31/12/2025", "01", 100);  // a day too early
    empresa.Item("0000000012", "MANT", 1, "15/02/2026", "01", 0);    // no amount
    // The end date, 20/12/2026, is later than the range searched and the item is still left out.
    // Having an end date is what counts, not how it compares with the due date; the blank mask in
    // the next item counts as having none.
    empresa.Item("0000000012", "ALQ", 2, "16/02/2026", "01", 20, "1", "20/12/2026"); // ended
    empresa.Item("0000000012", "MANT", 3, "17/02/2026", "01", 40, "1", "  /  /    "); // an empty date box
    empresa.Item("0000000013", "MANT", 1, "10/03/2026", "12", 80);

    EXPECT_EQ(claves(busca()), (QStringList{"1/MANT/1", "1/ALQ/2", "1/MANT/10", "2/MANT/3", "3/MANT/1"}));
    // Asking for items without amount adds just 2/MANT/1, in its place by customer and line. The
    // ended item stays out.
    EXPECT_EQ(claves(busca(true)), (QStringList{"1/MANT/1", "1/ALQ/2", "1/MANT/10", "2/MANT/1", "2/MANT/3", "3/MANT/1"}));
}

TEST_F(Vencimientos, CadaFilaLlevaClienteTelefonoCuentaImpuestosYArticulo)
{
    // One item for each customer, in customer order, so that rows 0 to 3 match the four text
    // columns of the table below.
    empresa.Item("0000000011", "ALQ", 1, "31/01/2026", "03", 300.5);
    empresa.Item("0000000012", "MANT", 1, "15/02/2026", "01", 50);
    empresa.Item("0000000013", "MANT", 1, "10/03/2026", "12", 80);
    empresa.Item("0000000019", "NADA", 1, "10/03/2026", "12", 80); // neither customer nor article

    const std::vector<FilaVencimiento> filas = busca();
    // An assertion, as the loop below indexes rows 0 to 3.
    ASSERT_EQ(filas.size(), 4u);
    // Each entry is a column of the row and its expected text for the four customers. The item
    // whose customer and article do not exist is still listed: its own data is filled in, the
    // name, VAT and sales account stay empty, and the withholding reads "0,00".
    const struct {
        int col;
        const char *alfa, *beta, *gamma, *nadie;
    } casos[] = {
        {C::Concepto, "Cuota ALQ 1", "Cuota MANT 1", "Cuota MANT 1", "Cuota NADA 1"},
        {C::Precio, "300,5", "50", "80", "80"},
        {C::Total, "300,75", "50", "80", "80"}, // what the line bills: the rental's levy of 0,25 a unit in it
        {C::Vencimiento, "31/01/2026", "15/02/2026", "10/03/2026", "10/03/2026"},
        {C::Telefono, "963000001", "", "", ""}, // only a voice number
        {C::Domiciliacion, "2100-0001-22-0123456789", "", "", ""},
        {C::Nombre, "Alfa Servicios", "Beta Talleres", "Gamma Asesores", ""},
        {C::IvaRecargo, "26,20", "21,00", "21,00", ""}, // the article's "04": VAT and surcharge
        {C::CodigoIva, "1", "1", "1", ""},
        {C::Recargo, "5,20", "0,00", "0,00", ""},
        {C::CuentaVentas, "70500001", "70500000", "70500000", ""},
        {C::PuntoVerde, "0,25", "0", "0", ""},
        {C::Irpf, "0,00", "0,00", "15,00", "0,00"}, // Gamma's first withholding rate, code 11
        {C::Unidades, "1", "1", "1", "1"},
        {C::Representante, "07", "", "", ""},
        {C::NumeroSerie, "NS-1", "NS-1", "NS-1", "NS-1"},
        {C::Linea, "1", "1", "1", "1"},
    };
    // Amounts come out in two styles. Rates have two decimals, "5,20", while prices, totals and
    // the levy drop trailing zeros, "300,5". The VAT with surcharge is 21 + 5,20 = 26,20.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(filas[0][size_t(c.col)], QString::fromUtf8(c.alfa));
        EXPECT_EQ(filas[1][size_t(c.col)], QString::fromUtf8(c.beta));
        EXPECT_EQ(filas[2][size_t(c.col)], QString::fromUtf8(c.gamma));
        EXPECT_EQ(filas[3][size_t(c.col)], QString::fromUtf8(c.nadie));
    }
}

// The account is the four bank fields joined by hyphens. Blank check digits are shown as "**", but
// a blank entity or an account that is not active leaves the whole text empty, which the totals
// then count as paid at the cash desk.
TEST_F(Vencimientos, LaDomiciliacionEsLaCuentaActivaConSusDigitos)
{
    const struct {
        const char *entidad, *sucursal, *digito, *activa;
        const char *esperada;
    } casos[] = {
        {"3058", "0700", "15", "1", "3058-0700-15-1111111111"},
        {"3058", "0700", "  ", "1", "3058-0700-**-1111111111"}, // blank check digits
        {"    ", "0700", "15", "1", ""},                        // no entity, no account
        {"3058", "0700", "15", "0", ""},                        // not the active one
    };
    empresa.Item("0000000013", "MANT", 1, "10/03/2026", "12", 80);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperada);
        // Removes the account of the case before, so that the customer has exactly one and the
        // result can come from no other row.
        data::BaseClientes->Execute(QStringLiteral("DELETE FROM CLIBANCOSDISP WHERE CLIBANCOSCODIGO = '0000000013'"));
        test::fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000013"}, {"CLIBANCOSENTIDAD", c.entidad},
                                           {"CLIBANCOSSUCURSAL", c.sucursal}, {"CLIBANCOSDIGITO", c.digito},
                                           {"CLIBANCOSCUENTA", "1111111111"}, {"CLIBANCOSACTIVA", c.activa}});
        const std::vector<FilaVencimiento> filas = busca();
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0][C::Domiciliacion], QString::fromLatin1(c.esperada));
    }
}

// One item with an unreadable date holds back the whole search, even though a valid item is there
// to be listed.
TEST_F(Vencimientos, UnaFechaQueNoEsFechaParaLaBusquedaYSeListaAparte)
{
    const struct {
        const char *caso;
        const char *vencimiento;
    } casos[] = {{"31 de febrero", "31/02/2026"}, {"vacía", ""}, {"texto", "pronto"}};
    empresa.Item("0000000011", "MANT", 1, "31/01/2026", "01", 100);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Out of the range, and still the search lists nothing.
        empresa.Item("0000000012", "MANT", 7, c.vencimiento, "01", 10);
        // Called directly, since busca() expects that there are no bad dates.
        const BusquedaVencimientos b = BuscaVencimientos(QDate(2026, 1, 1), QDate(2026, 3, 31), false);
        EXPECT_TRUE(b.fechasInvalidas);
        EXPECT_TRUE(b.filas.empty());
        // The second query names the rows to be corrected. Cells 0 to 2 are the customer, its name
        // and the article, and cell 4 is the due date exactly as it was stored.
        const auto malos = VencimientosInvalidos();
        ASSERT_EQ(malos.size(), 1u);
        EXPECT_EQ(malos[0][0], "0000000012");
        EXPECT_EQ(malos[0][1], "Beta Talleres");
        EXPECT_EQ(malos[0][2], "MANT");
        EXPECT_EQ(malos[0][4], QString::fromUtf8(c.vencimiento));
        // Takes the bad item out again, so that each case meets a single one and the search after
        // the loop can list the valid item.
        data::BaseClientes->Execute(QStringLiteral("DELETE FROM clientescyctabla WHERE clientescylineas = 7"));
    }
    EXPECT_EQ(busca().size(), 1u);
}

TEST(TotalesVencimientos, BancoYCajaSeparanLasFilasPorSuCuenta)
{
    // Fills just the two cells that the totals need: the amount, and the account that decides
    // between bank and cash.
    const auto fila = [](const char *total, const char *cuenta) {
        FilaVencimiento f;
        f[C::Total] = QString::fromLatin1(total);
        f[C::Domiciliacion] = QString::fromLatin1(cuenta);
        return f;
    };
    // No company is built in this test, so the separators are set here. The totals read amounts
    // from text, and "20,5" has to mean twenty and a half.
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    const TotalesVencimientos t = TotalizaVencimientos(
        {fila("100", "2100-0001-22-1"), fila("10", ""), fila("100", "2100-0001-22-2"), fila("20,5", ""),
         fila("100", "2100-0001-22-3")});
    // Five receipts: three with an account make 300 and two without make 10 + 20,5 = 30,5. Each
    // row is on one side or the other, so the two parts add up to the total, 330,5.
    EXPECT_EQ(t.recibos, 5);
    EXPECT_EQ(t.banco, 3);
    EXPECT_DOUBLE_EQ(t.importeBanco, 300);
    EXPECT_EQ(t.caja, 2);
    EXPECT_DOUBLE_EQ(t.importeCaja, 30.5);
    EXPECT_DOUBLE_EQ(t.total, 330.5);

    // An empty list gives zeros.
    const TotalesVencimientos vacio = TotalizaVencimientos({});
    EXPECT_EQ(vacio.recibos, 0);
    EXPECT_DOUBLE_EQ(vacio.total, 0);
}

// The day is kept when the target month has it and otherwise drops to that month's last: 31/01
// plus 1 is 28/02, and 29/02/2024 plus 12 is 28/02/2025. Periods may cross the year end, and zero
// months returns the same date.
TEST(PeriodosVencimiento, ElMesQueNoTieneElDiaTomaSuUltimo)
{
    const struct {
        const char *fecha;
        int meses;
        const char *esperada; // "" for none
    } casos[] = {
        {"31/01/2026", 1, "28/02/2026"}, {"31/01/2026", 3, "30/04/2026"}, {"15/11/2026", 3, "15/02/2027"},
        {"29/02/2024", 12, "28/02/2025"}, {"10/03/2026", 0, "10/03/2026"}, {"31/02/2026", 1, ""}, {"", 1, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fecha);
        const std::optional<QDate> d = MesesDespues(QString::fromLatin1(c.fecha), c.meses);
        // A text that is no date gives no result, which is turned into an empty string here so
        // that it compares equal to the "" of the table.
        EXPECT_EQ(d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(), QString::fromLatin1(c.esperada));
    }
}

} // namespace
