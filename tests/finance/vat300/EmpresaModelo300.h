/*
 * Builds the company data that the VAT return tests read: session settings, VAT rates, company
 * details, input VAT accounts, a bank entity and the ledger accounts. SetUp must run before the
 * two helpers, because they add documents on top of that data. A sales invoice is stored as an
 * invoice row alone, while a purchase is stored and also posted as a three-line ledger entry. The
 * posted entries take their numbers from a counter in the fixture, which GoogleTest builds anew
 * for each test.
 */
#pragma once

#include "session/busqueda/EmpresaFicticia.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Modelo300.h"
#include "data/companias/PlanContable.h"
#include "data/companias/SesionEmpresa.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/ventas/Facturas.h"
#include "platform/ui/DialogosGuion.h"

#include <gtest/gtest.h>

namespace torvex::test {

// The company of the returns: fiscal year 2026, books in euros, VAT rates
// 21, 10 and 4 % with surcharges 5,2, 1,4 and 0,5 %, input VAT accounts in
// rows 1 to 3 of its VAT grid (and an intra-community one in row 8), and a
// bank entity "0001".
class EmpresaModelo300 : public ::testing::Test
{
protected:
    // One VAT class of an invoice: base, VAT rate and quota, surcharge rate and quota.
    struct Clase {
        // Rates are percentages and quotas are amounts. Nothing here derives one from the other,
        // so the caller must pass quotas that agree: {100, 10, 10, 1.4, 1.4} is base 100, 10 %
        // giving 10 and a surcharge of 1.4 % giving 1.4.
        double base = 0, iva = 0, cuota = 0, recargo = 0, cuotaRecargo = 0;
    };

    void SetUp() override
    {
        // The separators are fixed here because the tests compare formatted texts such as
        // "1.000,00". The account length of 10 matches the ten-digit accounts used below.
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        sesion().DigitosCuenta = 10;
        data::sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
        const struct {
            const char *codigo, *descripcion;
            double iva, recargo;
        } tasas[] = {{"1", "General", 21, 5.2},   {"2", "Reducido", 10, 1.4},  {"3", "Superreducido", 4, 0.5},
                     {"4", "Recargo 1", 21, 5.2}, {"5", "Recargo 2", 10, 1.4}, {"6", "Recargo 3", 4, 0.5}};
        for (const auto &t : tasas)
            Anade(data::RsIVATAB, {{"CodiIVA", t.codigo}, {"DescIVA", t.descripcion}, {"TipoIVA", t.iva},
                                   {"RecaIVA", t.recargo}});
        Anade(data::RsEMP, {{"MENUMEMPRESA", "00001"}, {"MENOMBRE", "Ferretería Peña, S.L."}, {"MECIF", "B12345678"},
                            {"MESIGLAS", "CL"}, {"MEDOMICILIO", "Mayor"}, {"MENUM", "12"}, {"MEPISO", "1"},
                            {"MEPUERTA", "B"}, {"MECP", "46001"}, {"MELOCALIDAD", "Valencia"},
                            {"METELEFONO", "961234567"}, {"MEPROVINCIA", "Valencia"}, {"MECODADM", "46600"},
                            {"MEDELEGACION", "Valencia"}, {"MEADMINISTRACION", "Centro"}});
        // The first digit after CASILLAIVA is the grid row, so row 8 is CASILLAIVA83. Ten-digit
        // account numbers fit exactly in a double. Row 4 repeats the account of row 1, so a sum
        // taken row by row would count that account's VAT twice.
        Anade(data::Rscuentasp, {{"NUMcuentap", "00001"},
                                 {"CASILLAIVA13", 4720000021.0},
                                 {"CASILLAIVA23", 4720000010.0},
                                 {"CASILLAIVA33", 4720000004.0},
                                 {"CASILLAIVA43", 4720000021.0}, // the same account in two rows
                                 {"CASILLAIVA83", 4720000099.0}});
        Anade(data::RsENTIDAD, {{"ENTCODIGO", "0001"}, {"ENTDESCRI", "Banco del Turia"}, {"ENTENTIDAD", "2100"},
                                {"ENTSUCURSAL", "0418"}, {"ENTDIGCONT", "45"}, {"ENTCUENTA", "0200051332"}});
        // The last two are the expense and supplier accounts that compra posts to. The others are
        // the input VAT accounts named in the grid above.
        for (const char *c : {"4720000021", "4720000010", "4720000004", "4720000099", "6000000000", "4000000001"})
            Anade(data::Rscta, {{"numcuenta", c}, {"titulodelacuenta", "Cuenta"}});
    }

    static void factura(double numero, const char *serie, const char *fecha, std::initializer_list<Clase> clases)
    {
        dao::Recordset &rs = *data::TablaFacturas.get();
        rs.AddNew();
        rs.setValue("FACTURANumero", numero);
        rs.setValue("FACTURACanal", QString::fromLatin1(serie));
        rs.setValue("FACTURAFecha", QString::fromLatin1(fecha));
        // As the invoice writer leaves them: a class not used holds 0.
        for (int k = 1; k <= 3; ++k) {
            // Classes beyond those given fall back to a zeroed Clase, so all three slots are
            // written. A fourth class in the list would be ignored, as the loop stops at 3.
            const Clase c = k <= int(clases.size()) ? clases.begin()[k - 1] : Clase{};
            rs.setValue(QStringLiteral("FACTURABases%1").arg(k), c.base);
            rs.setValue(QStringLiteral("FACTURAPorCuotas%1").arg(k), c.iva);
            rs.setValue(QStringLiteral("FACTURACuotas%1").arg(k), c.cuota);
            rs.setValue(QStringLiteral("FACTURAPorRequiv%1").arg(k), c.recargo);
            rs.setValue(QStringLiteral("FACTURARecequiv%1").arg(k), c.cuotaRecargo);
        }
        rs.Update();
    }

    // A purchase invoice stored and posted: the expense, the input VAT on
    // its account, the supplier. A credit note posts the other way round.
    void compra(double numero, const char *fecha, const char *cuentaIva, double base, double tasa, bool abono = false)
    {
        // With base 400 and rate 21 the quota is 84 and the invoice total 484.
        const double cuota = base * tasa / 100;
        Anade(data::RsComprasFacturaTabla,
              {{"ComprasFacturaNumero", numero}, {"ComprasFacturaCanal", "00"}, {"ComprasFacturaFecha", fecha},
               {"ComprasFacturaBases1", base}, {"ComprasFacturaPorCuotas1", tasa}, {"ComprasFacturaCuotas1", cuota},
               {"ComprasFacturaTotal", base + cuota}});
        ++asiento_;
        int linea = 0;
        // The entry balances: base and quota on one side, their sum on the other. For a credit
        // note the amounts stay positive and only the sides swap. The three tuples must deduce to
        // the same type, or the braced list would not compile.
        for (const auto &[cuenta, importe, debe] : {std::tuple{"6000000000", base, !abono},
                                                    std::tuple{cuentaIva, cuota, !abono},
                                                    std::tuple{"4000000001", base + cuota, abono}}) {
            data::ApunteEnCurso a;
            // Entry and line numbers are padded with zeros to 7 and 5 digits, so the first
            // purchase of a test starts at "0000001", line "00001".
            a.Asiento = QStringLiteral("%1").arg(asiento_, 7, 10, QLatin1Char('0'));
            a.Linea = QStringLiteral("%1").arg(++linea, 5, 10, QLatin1Char('0'));
            a.Fecha = QString::fromLatin1(fecha);
            a.Cuenta = QString::fromLatin1(cuenta);
            a.Concepto = QStringLiteral("Su factura");
            (debe ? a.Debe : a.Haber) = importe;
            a.Canal = QStringLiteral("00");
            // A failed posting leaves compra at once, with the invoice and any earlier lines
            // already stored. The calling test is marked as failed but goes on running.
            ASSERT_TRUE(data::GrabaApunte(a).grabado()) << cuenta;
        }
    }

    EmpresaFicticia empresa;
    ui::DialogosGuion guion;

private:
    int asiento_ = 0;
};

} // namespace torvex::test
