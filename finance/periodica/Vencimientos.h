#pragma once

#include "documents/motor/MascarasDocumento.h"

#include <QDate>
#include <QMetaType>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace torvex::finance {

// The due-items grid APAGAR: which value lives in which column. Rows 0 and
// 1 are its header rows; the items follow, then the total row. "Total" is
// what the item's line bills (ImporteFacturado); the price the line takes
// is kept, hidden, in "Precio".
struct ColumnasVencimiento {
    enum Columna : int {
        Cliente = 0,
        Articulo = 1,
        Concepto = 2,
        Total = 3,
        Vencimiento = 4,
        Telefono = 5,
        Domiciliacion = 6,
        Baja = 7,
        Nombre = 8,
        Facturar = 9,
        IvaRecargo = 10,
        CodigoIva = 11,
        Recargo = 12,
        CuentaVentas = 13,
        PuntoVerde = 14,
        Irpf = 15,
        Unidades = 16,
        Representante = 17,
        NumeroSerie = 18,
        Linea = 19,
        Precio = 20,
    };
    static constexpr int Numero = 21;
};

// One listed periodic billing item, every cell as the search wrote it and
// the grid shows it.
using FilaVencimiento = std::array<QString, ColumnasVencimiento::Numero>;

// The rates of a code of the tax-rate table (LeerIVAS, LeerIRPF); all 0
// when the code is not there.
struct TasasImpuesto {
    double tipo = 0;
    double recargo = 0;
    double adon = 0; // the number AdonIVA begins with: the VAT type documents store
};
TasasImpuesto LeeTasasImpuesto(double codigo);

// What a search found: the items due in the range, in customer and item
// order, or, when some item of the table has a due date that is no date,
// nothing but that warning.
struct BusquedaVencimientos {
    std::vector<FilaVencimiento> filas;
    bool fechasInvalidas = false;
};

// The customers' periodic billing items due from `desde` to `hasta`, both
// included, that have not ended; an item without an amount is left out, and
// one of amount 0 unless `sinImporte`. Each row is completed with the
// customer's name, voice phone, active account, withholding rate and
// representative and the article's rates, sales account and levy.
// `progreso` hears 0 to 100 as the rows are completed.
BusquedaVencimientos BuscaVencimientos(const QDate &desde, const QDate &hasta, bool sinImporte,
                                       const std::function<void(int)> &progreso = {});

// The items whose due date is no date (an empty one too) and whose customer
// exists: customer, name, article, concept and the due date as stored.
std::vector<std::array<QString, 5>> VencimientosInvalidos();

// The figures under the grid: the items with a bank account and those
// collected in cash, with their amounts, and the grand total.
struct TotalesVencimientos {
    int recibos = 0;
    int banco = 0;
    double importeBanco = 0;
    int caja = 0;
    double importeCaja = 0;
    double total = 0;
};
TotalesVencimientos TotalizaVencimientos(const std::vector<FilaVencimiento> &filas);

// The masks a run's documents work their figures with: the company's, as
// the session has them.
documents::MascarasDocumento MascarasDeLaTanda();

// What the line of an item bills before tax: its units at its price plus
// the green-dot fee of each unit, rounded as the document rounds the line.
double ImporteFacturado(double unidades, double precio, double tasaPuntoVerde);

// The date `meses` months after a "dd/mm/yyyy" date; a day the target
// month lacks becomes its last day. Nothing when the text is no date.
std::optional<QDate> MesesDespues(const QString &fecha, int meses);

// An amount of an item row, as the search wrote it from the stored item;
// nothing when it holds no number. The window hands the rows it was given
// back, never its grid's text.
std::optional<double> ImporteDelVencimiento(const QString &campo);

} // namespace torvex::finance

// A listed row of the due-items grid holds its item.
Q_DECLARE_METATYPE(torvex::finance::FilaVencimiento)
