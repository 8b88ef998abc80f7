/*
 * Supplies the customer record that the customer tests store, alter and compare. Completo builds a
 * new one on every call, so a test may change its copy freely. The lines of each sub-record are
 * written in the order they are read back, because the tests compare whole lists.
 */
#pragma once

#include "masters/marco/PruebaMaestro.h"

#include "masters/clientes/FichaCliente.h"

namespace torvex::test {

// The small company with a customer worth storing: every field kind, two
// lines of each sub-record (one periodic item far down the grid) and one
// own price.
class PruebaClientes : public PruebaMaestro
{
protected:
    static masters::Cliente Completo()
    {
        masters::Cliente c;
        c.codigo = QStringLiteral("0000000007");
        // CliPGC is a number here, while the account code is a text. One date is a mask left
        // unfilled, to be stored as typed.
        c.campos = {{"CliNombre", QStringLiteral("Ana Pérez, S.L.")},
                    {"CliCif", QStringLiteral("B12345678")},
                    {"CliPGC", 4300000007.0},
                    {"CliDireccion", QStringLiteral("Mayor 1")},
                    {"CliCodPostal", QStringLiteral("28001")},
                    {"CliCodPostalLocali", QStringLiteral("Madrid")},
                    {"CliEMail", QStringLiteral("ana@example.com")},
                    {"CLITARIFA", QStringLiteral("B")},
                    {"CliIVA", 0.0},
                    {"CliIRPF", 9.0},
                    {"DescuentoComercial1", 2.5},
                    {"CliExentoIRPF", QStringLiteral("1")},
                    {"CliFechaVacInicio", QStringLiteral("01/08/2026")},
                    {"CliFechaVacFin", QStringLiteral("__/__/____")},
                    {"Notas", QStringLiteral("Llamar antes")}};
        c.direcciones = {{"Mayor 1", "28001", "Madrid", "Debidos", "", true, "Ana"},
                         {"Sol 2", "28002", "Madrid", "Pagados", "0000000005", false, "Tienda"}};
        c.bancos = {{"Banco Dos", "2100", "0002", "34", "0987654321", 0.0, false},
                    {"Banco Uno", "0049", "0001", "12", "1234567890", 5720000001.0, true}};
        c.telefonos = {{"600000000", "", "04 Movil", "Ana"}, {"910000000", "12", "01 Voz", "Oficina"}};
        c.conceptos = {
            {1, "A1", "Mantenimiento", "01/01/2026", "01/02/2026", "", "F", "01", "01", 2.0, 30.5, 1, 11, "", "SN-1"},
            {30, "A2", "Alquiler", "01/01/2026", "", "", "R", "12", "06", 1.0, 100.0, 2, 0, "", ""}};
        c.tarifas = {{"A1", "Mantenimiento", {10, 11, 12, 13, 14}}};
        return c;
    }
};

} // namespace torvex::test
