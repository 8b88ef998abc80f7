/*
 * Builds a company ready to sell from: constructing the struct stores the VAT types, the articles
 * and the discounts, and a case then calls ClienteMayorista with the tariff and tax settings it
 * wants to try. The discount sources do not overlap. TORNILLO has a row by article, TALADRO gets
 * one through its family MAQ, and LIBRO has neither, so a line's discount tells which source it
 * came from.
 */
#pragma once

// The sales data the end-to-end tests share: a customer of type "MAY", three
// articles with six tariffs each (VAT types 1 and 3), the customer type's
// discounts by article and by family.

#include "documents/EmpresaDocumentos.h"

namespace torvex::test {

struct VentaDePrueba : EmpresaDocumentos {
    VentaDePrueba()
    {
        TiposIvaHabituales();
        // The six tariffs all differ and neither rise nor fall steadily, so a price identifies the
        // tariff it was read from. This is the one article here with a TasaPtoVerde.
        Articulo({{"ArtCodigo", "TORNILLO"}, {"Descripcion", "Tornillo 8 mm"}, {"Familia", "FER"}, {"TipoIVA", "1"},
                  {"TarifaPrecioVenta7", 1.0}, {"TarifaPrecioVenta8", 1.2}, {"TarifaPrecioVenta9", 1.1},
                  {"TarifaPrecioVenta10", 0.9}, {"TarifaPrecioVenta11", 0.8}, {"TarifaPrecioVenta12", 0.7},
                  {"TasaPtoVerde", 0.05}, {"CuentaVentas", 70000001.0}});
        Articulo({{"ArtCodigo", "TALADRO"}, {"Descripcion", "Taladro 600 W"}, {"Familia", "MAQ"}, {"TipoIVA", "1"},
                  {"TarifaPrecioVenta7", 50.0}, {"TarifaPrecioVenta8", 48.0}, {"TarifaPrecioVenta9", 46.0},
                  {"TarifaPrecioVenta10", 44.0}, {"TarifaPrecioVenta11", 42.0}, {"TarifaPrecioVenta12", 40.0},
                  {"CuentaVentas", 70000002.0}});
        Articulo({{"ArtCodigo", "LIBRO"}, {"Descripcion", "Manual de bricolaje"}, {"Familia", "LIB"}, {"TipoIVA", "3"},
                  {"TarifaPrecioVenta7", 20.0}, {"TarifaPrecioVenta8", 19.0}, {"TarifaPrecioVenta9", 18.0},
                  {"TarifaPrecioVenta10", 17.0}, {"TarifaPrecioVenta11", 16.0}, {"TarifaPrecioVenta12", 15.0},
                  {"CuentaVentas", 70000003.0}});
        // Six different discounts, 5 to 10, so the figure found on a line tells which column was
        // read.
        fila(data::RsTIPOARTICLI, {{"TIPOARTICODIGO", "MAY"}, {"TIPOARTIARTI", "TORNILLO"}, {"TIPOARTIDESCUEN1", 5.0},
                                   {"TIPOARTIDESCUEN2", 6.0}, {"TIPOARTIDESCUEN3", 7.0}, {"TIPOARTIDESCUEN4", 8.0},
                                   {"TIPOARTIDESCUEN5", 9.0}, {"TIPOARTIDESCUEN6", 10.0}});
        fila(data::RsTIPOFAMICLI, {{"TIPOFAMICODIGO", "MAY"}, {"TIPOFAMILINEA", "MAQ"}, {"TIPOFAMIDESCUEN", 10.0}});
    }

    // The customer, with what sets it apart in a case.
    void ClienteMayorista(const QString &tarifa, double regimen = 0, double prontoPago = 0, bool retencion = false,
                          bool puntoVerde = false)
    {
        // TipoClienteCodigo has to stay "MAY": the discount rows stored by the constructor are
        // keyed by it.
        Cliente({{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"},
                 {"CliDireccion", "Mayor 1"}, {"CliCodPostal", "46001"}, {"CliCodPostalLocali", "Valencia"},
                 {"CliFormaPagoCodigo", "0001"}, {"CliFormaPagoDesc", "Contado"}, {"CLITARIFA", tarifa},
                 {"TipoClienteCodigo", "MAY"}, {"CliIVA", regimen}, {"CliDescuentoProntoPago", prontoPago},
                 {"CliExentoIRPF", retencion ? "1" : "0"}, {"CliIRPF", 0.0},
                 {"CliAplicarTasaPtoVerde", puntoVerde ? "1" : "0"}, {"CliPGC", 430000042.0}});
    }
};

} // namespace torvex::test
