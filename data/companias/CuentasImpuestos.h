#pragma once

#include <QString>

#include <array>
#include <optional>

namespace torvex::data {

// The company's tax-form boxes (CUENTASP): a ledger account for each kind of
// tax amount of each VAT rate (rows 1-10, five kinds) and IRPF rate (rows
// 1-10, two kinds). The company window shows them in its grids FE and FI,
// kind c in column c + 1; posting and the tax returns read the same fields.
struct CuentasImpuestos {
    static constexpr int Filas = 10;
    static constexpr int TiposIva = 5;
    static constexpr int TiposIrpf = 2;

    // Account cells as shown: the digits of the stored number, "" for none.
    std::array<std::array<QString, TiposIva>, Filas> iva;
    std::array<std::array<QString, TiposIrpf>, Filas> irpf;
    // The "%" cell of each row ("16,00"); blank when the rate is not in use.
    std::array<QString, Filas> tipoIva;
    std::array<QString, Filas> tipoIrpf;
    // The surcharge of each VAT row, from the rate table (the grid does not
    // show it); 0 for none.
    std::array<double, Filas> recargoIva{};

    // Rows 4 to 6 hold the equivalence surcharge of rates 1 to 3, and so
    // the accounts it is posted to.
    static constexpr int PrimeraFilaRecargo = 4;
    static constexpr bool FilaDeRecargo(int fila) { return fila >= PrimeraFilaRecargo && fila <= 6; }

    QString &celda(bool esIva, int fila, int tipo)
    {
        return esIva ? iva[std::size_t(fila - 1)][std::size_t(tipo - 1)] : irpf[std::size_t(fila - 1)][std::size_t(tipo - 1)];
    }
};

struct CasillaImpuesto {
    bool iva = true; // false: IRPF
    int fila = 0;    // 1 to 10
    int tipo = 0;    // 1 to 5 (IVA) or 1 to 2 (IRPF)
    bool operator==(const CasillaImpuesto &) const = default;
};

// The box a field name holds: prefix "CASILLAIVA" or "CASILLAIRPF", the row
// in one or two digits, the kind in the last one. Nothing for other names.
std::optional<CasillaImpuesto> CasillaDeCampo(const QString &nombre);

// The rate rows of the window: description and "%" text ("00.00" with the
// system's separator, blank for a rate of 0) of the rates with codes
// primerCodigo to primerCodigo + 9 of the rate table; a code that is not
// there is nothing.
struct TipoImpuesto {
    QString descripcion;
    QString porcentaje;
    double recargo = 0; // the row's surcharge, percent
};
std::array<std::optional<TipoImpuesto>, CuentasImpuestos::Filas> LeeTiposImpuesto(int primerCodigo);

// Reads the company's boxes into the account cells; false (and nothing
// changed) when it has no record or the companies file is not open.
bool LeeCasillas(const QString &empresa, CuentasImpuestos &cuentas);

// Stores the account cells in the company's record, added when missing; a
// cell that is not a number leaves its box as it was. The engine's refusal
// is thrown (the caller's unit of work keeps nothing then).
void EscribeCasillas(const QString &empresa, const CuentasImpuestos &cuentas);

// The account prefix of each kind: VAT "477", "4774", "472", "4721", "4722";
// IRPF "4751", "473".
QString PrefijoCuenta(bool esIva, int tipo);

// Which withholding kind a document posts to, and so which one the
// withholding returns read: a purchase the one the company made (1,
// "Cantidades retenidas", 4751: owed to the tax office), a sale the one its
// customer made (2, "Retenciones soportadas", 473: to be recovered).
int ColumnaRetencion(bool compra);

// The title of a withholding account of kind 1 (made) or 2 (borne) where the
// chart has no group to take it from.
QString TituloCuentaRetencion(int tipo);

// Proposes the default accounts of a company that has none (the first VAT
// row's output account blank): for every row with a rate, prefix, zeros and
// the rate's two digits, `longitud` characters in all. A surcharge row (4 to
// 6) that carries a surcharge gets its two surcharge accounts instead, named
// by the surcharge in tenths: output "4774" and input "472" (5,2 % gives
// 4774000052 and 4720000052). A withholding row with a rate and neither
// account gets both whatever the VAT rows hold (15 % gives 4751000015 and
// 4730000015). False when nothing was proposed.
bool RellenaCuentas(CuentasImpuestos &cuentas, int longitud);

// The two digits a surcharge names its accounts by: its tenths of a percent
// (5,2 "52", 1,4 "14", 0,5 "05").
QString DigitosRecargo(double recargo);

// Brings every account of the rows with a rate to the width in force
// (sesion().DigitosCuenta), keeping its prefix and its last two digits; rows
// 1-3 keep no surcharge account, rows 4-6 only it.
void AjustaCuentasImpuestos(CuentasImpuestos &cuentas);

// Makes every account of the grids and the two "punto verde" accounts exist
// in the open chart with its title: the chart's group account (four, then
// three first digits) cut to 30 characters plus ". " and the rate's digits
// and "%" when longer; the surcharge accounts "H.P.Iva Reperc. Rec.Equiv.",
// and the input account of a surcharge row "H.P.Iva Soport. Rec.Equiv.".
// An existing account gets its title again. Codes wider than the chart's
// field are passed over. The engine's refusal is thrown.
void GuardaCuentas(const CuentasImpuestos &cuentas, const QString &puntoVerdeVentas,
                   const QString &puntoVerdeCompras);

} // namespace torvex::data
