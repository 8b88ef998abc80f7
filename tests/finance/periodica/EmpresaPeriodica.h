/*
 * Extends the company of the document tests with what periodic invoicing needs. The constructor
 * creates and opens the cycles database and then stores rates, articles, customers, a bank
 * account, telephones and a payment method. It adds no billing item: each test calls Item for
 * those it wants and Vencimiento to read back what a run did to them. The rows go through the
 * shared recordsets of the data namespace, so the window under test sees them without being handed
 * this object.
 */
#pragma once

// A company with customers, articles, rates and banks for periodic
// invoicing: the items are added case by case.

#include "documents/EmpresaDocumentos.h"

#include "data/Filas.h"

#include "data/companias/Ciclos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"

#include <QDate>

namespace torvex::test {

struct EmpresaPeriodica : EmpresaDocumentos {
    EmpresaPeriodica()
    {
        // The database has to exist before it can be opened.
        data::CreaBDCiclos();
        data::AbreBDCiclos();
        TiposIvaHabituales();
        Articulo({{"ArtCodigo", "MANT"}, {"Descripcion", "Mantenimiento"}, {"TipoIVA", "1"},
                  {"CuentaVentas", 70500000.0}, {"TasaPtoVerde", 0.0}});
        // The levy of 0.25 is added to each unit billed: a rental of 300 is listed as 300,25. The
        // maintenance article has none, so its lines show the bare price.
        Articulo({{"ArtCodigo", "ALQ"}, {"Descripcion", "Alquiler de equipo"}, {"TipoIVA", "04"},
                  {"CuentaVentas", 70500001.0}, {"TasaPtoVerde", 0.25}});
        // Alfa pays by its bank; Beta is exempt from VAT and pays in cash;
        // Gamma's invoices carry the first withholding rate.
        Cliente({{"CliCodigo", "0000000011"}, {"CliNombre", "Alfa Servicios"}, {"CliFormaPagoCodigo", "0001"},
                 {"RepresentanteCodigo", "07  "}});
        Cliente({{"CliCodigo", "0000000012"}, {"CliNombre", "Beta Talleres"}, {"CliFormaPagoCodigo", "0001"},
                 {"CliExento", "1"}});
        Cliente({{"CliCodigo", "0000000013"}, {"CliNombre", "Gamma Asesores"}, {"CliFormaPagoCodigo", "0001"},
                 {"CliExentoIRPF", "1"}, {"CliIRPF", 0.0}});
        // Only Alfa gets an account. The listing shows it as 2100-0001-22-0123456789 and leaves
        // that column empty for the other customers.
        fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000011"}, {"CLIBANCOSENTIDAD", "2100"},
                                     {"CLIBANCOSSUCURSAL", "0001"}, {"CLIBANCOSDIGITO", "22"},
                                     {"CLIBANCOSCUENTA", "0123456789"}, {"CLIBANCOSACTIVA", "1"}});
        fila(data::RsTELEFON, {{"TELECODIGOEMPRESA", "00001"}, {"TELECODIGO", "0000000011"},
                               {"TELETELEFONO", "963000001"}, {"TELEFAX", "01 Voz"}});
        // Beta has only a mobile number, and the listing leaves its telephone blank, whereas
        // Alfa's "01 Voz" number is printed.
        fila(data::RsTELEFON, {{"TELECODIGOEMPRESA", "00001"}, {"TELECODIGO", "0000000012"},
                               {"TELETELEFONO", "600000002"}, {"TELEFAX", "02 Movil"}});
        fila(data::RsENTIDAD, {{"ENTCODIGO", "0049"}, {"ENTDESCRI", "Banco del Turia"}, {"ENTENTIDAD", "0049"},
                               {"ENTSUCURSAL", "1500"}, {"ENTDIGCONT", "11"}, {"ENTCUENTA", "1234567890"}});
        fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0015"}, {"FORMDESCRI", "Transferencia"}, {"OPCIONTRANSFERENCIA", "1"}});
    }

    // One periodic billing item.
    void Item(const char *cliente, const char *articulo, double linea, const char *vencimiento, const char *periodo,
              double precio, const char *tipo = "1", const char *baja = "")
    {
        // Dates are stored as text, which lets a test plant an impossible one such as 31/02/2026.
        // The description joins article and line ("Cuota MANT 1"), and that is how the tests
        // recognise a row in the grid. Vencimiento finds an item by article, customer and line, so
        // give each item of a test its own combination.
        fila(data::RsclientescycTabla,
             {{"clientescyccliente", cliente}, {"clientescycarticulo", articulo}, {"clientescylineas", linea},
              {"clientescycdescrip", QStringLiteral("Cuota %1 %2").arg(QLatin1String(articulo)).arg(linea)},
              {"clientescycfecvcto", vencimiento}, {"clientescycPE", periodo}, {"clientescycprecio", precio},
              {"clientescycT", tipo}, {"clientescycfecbaja", baja}, {"clientescycunidades", 1.0},
              {"clientescynumserie", "NS-1"}});
    }

    // The stored due date of an item, or "borrado" when it is gone.
    static QString Vencimiento(const char *cliente, const char *articulo, double linea)
    {
        // The index takes the article first and the customer second, the reverse of the
        // parameters. The search also moves the shared recordset to the row found, and the value
        // below is read from that position.
        if (!data::BuscaFila(data::RsclientescycTabla, QStringLiteral("clientescyccodigoindice"),
                             {QString::fromLatin1(articulo), QString::fromLatin1(cliente), linea}))
            return QStringLiteral("borrado");
        return data::RsclientescycTabla->value(QStringLiteral("clientescycfecvcto")).toString();
    }
};

} // namespace torvex::test
