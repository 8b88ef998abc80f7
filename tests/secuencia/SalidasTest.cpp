// Runs written out that reach what leaves the office and what a settlement
// keeps: each must keep the books, and every output read back, right after
// every step.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

struct Caso {
    const char *nombre;
    std::vector<Paso> pasos;
};

// Each case keeps the books right, every step of it done.
void cuadran(const std::vector<Caso> &casos)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta(c.pasos);
        // TORVEX_SECUENCIA_RELATO=1 shows what every step did.
        if (qEnvironmentVariableIntValue("TORVEX_SECUENCIA_RELATO") == 1)
            std::cout << c.nombre << '\n' << i.relato.join(u'\n').toStdString() << std::endl;
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.hechos, int(c.pasos.size())) << i.relato.join(u'\n').toStdString();
    }
}

// An invoice of customer 43, whose representative earns 5 % of every line:
// one line of hammers at a typed price.
E factura(const char *cantidad, const char *centimos, const char *general = nullptr)
{
    E e{{"cliente", "0000000043"}, {"líneas", "1"},       {"artículo", "0000000002"}, {"cantidad", cantidad},
        {"teclea el precio", "sí"},  {"precio en céntimos", centimos}, {"con descuento", "no"}};
    if (general)
        e.insert(e.end(), {{"con descuento general", "sí"}, {"descuento general", general}});
    else
        e.push_back({"con descuento general", "no"});
    return e;
}

Paso ejercicio(const QDate &dia, const char *ano) { return PasoFijo("cambia de ejercicio", dia, {{"año", ano}}); }
Paso liquida(const QDate &dia, const char *mes) { return PasoFijo("liquida las comisiones", dia, {{"mes", mes}}); }

// December 2026 settled in 2026 (100,00 at 5 %: 5,00), 2027 opened and
// January invoiced (60,00: 3,00); then, back in 2026, December's invoice
// changed or deleted, and January 2027 settled: it pays January and the
// difference December's row now comes to (−2,00 at 3 %; −5,00 for the row
// gone), not January alone.
std::vector<Paso> diciembreCambiadoEnEnero(const Paso &cambio)
{
    return {PasoFijo("nueva factura", {2026, 12, 10}, factura("1", "10000")),
            liquida({2026, 12, 28}, "12"),
            ejercicio({2027, 1, 4}, "2027"),
            PasoFijo("nueva factura", {2027, 1, 5}, factura("1", "6000")),
            ejercicio({2027, 1, 8}, "2026"),
            cambio,
            ejercicio({2027, 1, 12}, "2027"),
            liquida({2027, 1, 29}, "1")};
}

// A settled month changed after the next year opened reaches the next
// settlement, in whatever year, as the difference; a recalculation that
// leaves the periodic invoicing out leaves its rows, and what was paid for
// them, as they were.
std::vector<Caso> liquidaciones()
{
    return {
        {"diciembre liquidado, su factura a otra comisión tras abrir el año siguiente",
         diciembreCambiadoEnEnero(PasoFijo("cambia factura", {2027, 1, 8},
                                           {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "3"},
                                            {"filas de más al grabar", "0"}}))},
        {"diciembre liquidado, su factura borrada tras abrir el año siguiente",
         diciembreCambiadoEnEnero(PasoFijo("borra factura", {2027, 1, 8}, {{"número", "1"}}))},
        // The paint shop's quarterly glue billed by the run
        // and a typed invoice in March, March settled; the commissions
        // recalculated without the periodic invoicing, then April settled:
        // the periodic line's row stays, and nothing is charged back.
        {"la facturación automática fuera del recálculo, y el mes siguiente liquidado",
         {PasoFijo("facturación automática", {2026, 3, 2},
                   {{"factura la cuota 0000000044 0000000003 del 31/01/2026", "no"},
                    {"factura la cuota 0000000043 0000000004 del 15/02/2026", "sí"},
                    {"factura la cuota 0000000046 0000000003 del 28/02/2026", "no"}}),
          PasoFijo("nueva factura", {2026, 3, 3}, factura("1", "500")),
          liquida({2026, 3, 30}, "3"),
          PasoFijo("recalcula las comisiones", {2026, 4, 2},
                   {{"cambia la tasa", "no"}, {"con facturación automática", "no"}}),
          liquida({2026, 4, 30}, "4")}},
    };
}

// An invoice of one line of hammers at a typed price for a customer.
E facturaDe(const char *cliente, const char *cantidad, const char *centimos)
{
    E e = factura(cantidad, centimos);
    e[0].second = QString::fromLatin1(cliente);
    return e;
}

// The adviser's fee of 200,00 at 21 %, withholding 15 %.
Paso gasto(const QDate &dia, const char *suFactura)
{
    return PasoFijo("gasto", dia,
                    {{"proveedor", "0000000071"}, {"su factura", suFactura}, {"base en céntimos", "20000"},
                     {"tipo de gasto", "0111"}, {"proveedor corto", "no"}});
}

Paso exporta(const QDate &dia, bool aCarpeta)
{
    return PasoFijo("exporta la contabilidad", dia, {{"destino, la carpeta", aCarpeta ? "sí" : "no"}});
}

// A listing over the days chosen, typed or picked.
E dias(const char *desde, const char *hasta, bool teclea)
{
    return {{"desde", desde}, {"hasta", hasta}, {"teclea las fechas", teclea ? "sí" : "no"}};
}

// What leaves the office, read back off the file or the screen, holds what
// the books hold: the bank file names the company and charges each debtor
// with an account, the outside books get every series, year and expense,
// the listings read every year and series their days span, and the monitor
// counts each document after every discount.
std::vector<Caso> salidas()
{
    const QDate d1(2026, 12, 10), d2(2026, 12, 14), enero(2027, 1, 4), d3(2027, 1, 8);
    return {
        // 43 (two receipts) and 45, "Droguería Río", give the bank their
        // accounts; 44 none: its receipt goes with the remittance and is not
        // charged. The tab "Soporte Magnético" is blank: the presenter and the
        // ordering party are the company, B46000001, its account the bank's.
        {"el fichero de una remesa de dos clientes con cuenta y uno sin ella",
         {PasoFijo("nueva factura", d1, facturaDe("0000000043", "1", "10000")),
          PasoFijo("nueva factura", d1, facturaDe("0000000045", "2", "2500")),
          PasoFijo("nueva factura", d1, facturaDe("0000000044", "1", "3000")),
          PasoFijo("remesa", d2,
                   {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "sí"},
                    {"remesa el recibo 3/2/2026", "sí"}, {"remesa el recibo 4/3/2026", "sí"}}),
          PasoFijo("fichero de una remesa", {2026, 12, 15},
                   {{"remesa", "1"}, {"genera el fichero sin los que no pueden ir", "sí"}})}},
        // December's invoice, then January's credit note of series AB and an
        // expense of series GS in 2027: one export sends all three entries.
        {"el diario exportado de dos años, un abono y un gasto",
         {PasoFijo("nueva factura", d1, facturaDe("0000000043", "1", "10000")),
          ejercicio(enero, "2027"),
          PasoFijo("nueva devolución", {2027, 1, 5}, facturaDe("0000000042", "1", "1240")),
          gasto({2027, 1, 6}, "120"),
          exporta(d3, false)}},
        // The destination typed as a folder takes the journal's own file.
        {"el diario exportado a una carpeta",
         {PasoFijo("nueva factura", d1, facturaDe("0000000043", "1", "10000")), exporta(d2, true)}},
        // December's 100,00 less 10 % in 2026; January's 50,00 less 5 % and a
        // hammer given back in 2027: every listing from December on reads
        // both years and both series, and the monitor each base after its
        // discounts.
        {"los listados de dos años y dos series y el monitor tras el descuento general",
         {PasoFijo("nueva factura", d1, factura("1", "10000", "10")),
          ejercicio(enero, "2027"),
          PasoFijo("nueva factura", {2027, 1, 5}, factura("2", "2500", "5")),
          PasoFijo("nueva devolución", {2027, 1, 6}, facturaDe("0000000042", "1", "1240")),
          PasoFijo("ventas por artículos", d3, dias("diciembre anterior", "hoy", false)),
          PasoFijo("diario de ventas", d3, dias("año anterior", "fin del año siguiente", false)),
          PasoFijo("monitor de ventas", d3, {})}},
        // Three articles of 1,15 each less 10 %: a base of 3,10 (3,45 less
        // 0,35), which Vtas. por Artículos shares among their rows to the
        // cent, 1,04, 1,03 and 1,03 (each row rounded alone, 1,03 three
        // times: 3,09).
        {"las ventas por artículos de una factura con descuento general",
         {PasoFijo("nueva factura", d1,
                   {{"cliente", "0000000043"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "1"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "115"}, {"con descuento", "no"},
                    {"artículo", "0000000002"}, {"cantidad", "1"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "115"}, {"con descuento", "no"}, {"artículo", "0000000003"},
                    {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "115"},
                    {"con descuento", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}}),
          PasoFijo("ventas por artículos", d1, dias("hoy", "hoy en el año", false))}},
        // The dates typed into the listing's boxes, as in every window:
        // today's sales alone, not December's 10th.
        {"las fechas de un listado tecleadas",
         {PasoFijo("nueva factura", d1, facturaDe("0000000043", "1", "10000")),
          PasoFijo("nueva factura", d2, facturaDe("0000000045", "2", "2500")),
          PasoFijo("ventas por artículos", d2, dias("hoy", "hoy en el año", true))}},
    };
}

// A document saved again takes its own pending lines out of the accounting
// export, and no other's: not those of the invoice of the same number in
// the year before, nor those of another purchase invoice whose entry names
// the same document (seed 70401).
std::vector<Caso> exportacionesAjenas()
{
    E nota{{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "7"},
           {"precio en céntimos", "216"}, {"con descuento", "no"}};
    E compra{{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"},
             {"precio en céntimos", "3983"}, {"con descuento", "no"}};
    return {
        {"la factura 1 de 2027 grabada de nuevo y la 1 de 2026 sin exportar",
         {PasoFijo("nueva factura", {2026, 12, 10}, factura("1", "10000")),
          ejercicio({2027, 1, 4}, "2027"),
          PasoFijo("nueva factura", {2027, 1, 5}, factura("1", "6000")),
          PasoFijo("cambia factura", {2027, 1, 6},
                   {{"número", "1"}, {"fila", "1"}, {"cambio", "texto libre"}, {"filas de más al grabar", "0"}}),
          exporta({2027, 1, 8}, false)}},
        {"una factura de compra grabada de nuevo y la del albarán 1 sin exportar",
         {PasoFijo("nuevo albarán de compra", {2027, 1, 19}, nota),
          PasoFijo("nueva factura de compra", {2027, 1, 27}, compra),
          PasoFijo("procesa albarán de compra a factura", {2027, 2, 25}, {{"número", "1"}}),
          PasoFijo("cambia factura de compra", {2027, 3, 29},
                   {{"número", "1"}, {"fila", "1"}, {"cambio", "texto libre"}, {"filas de más al grabar", "0"}}),
          exporta({2027, 4, 9}, true)}},
    };
}

} // namespace

TEST(Secuencia, LoQueSaleDeLaOficinaYLoQueSeLiquidaEsLoQueDicenLosLibros)
{
    std::vector<Caso> casos = liquidaciones();
    for (const std::vector<Caso> &mas : {salidas(), exportacionesAjenas()})
        casos.insert(casos.end(), mas.begin(), mas.end());
    cuadran(casos);
}
