// Written runs of a remittance's bank file with one of its receipts taken
// out first: to collect or at discount, its charge day proposed or typed.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

// One line of hammers at a typed price for a customer.
E factura(const char *cliente, const char *cantidad, const char *centimos)
{
    return {{"cliente", cliente},         {"líneas", "1"},        {"artículo", "0000000002"},
            {"cantidad", cantidad},       {"teclea el precio", "sí"}, {"precio en céntimos", centimos},
            {"con descuento", "no"},      {"con descuento general", "no"}};
}

// 43 (receipts 1 and 2 of invoice 1, 50,00 each) and 45 (receipt 3 of
// invoice 2, 50,00) gave the bank their accounts; 44 (receipt 4 of invoice
// 3, 30,00) none, so it leaves the remittance with the one taken out.
std::vector<Paso> remesaYFichero(bool alCobro, const char *sale, const char *diasHastaElCargo, bool loEnvia)
{
    const QDate d1(2026, 12, 10);
    E fichero{{"remesa", "1/0002"}, {"recibo que sale", sale}};
    if (diasHastaElCargo)
        fichero.insert(fichero.end(), {{"teclea la fecha de cargo", "sí"}, {"días hasta el cargo", diasHastaElCargo}});
    else
        fichero.push_back({"teclea la fecha de cargo", "no"});
    std::vector<Paso> pasos{PasoFijo("nueva factura", d1, factura("0000000043", "1", "10000")),
            PasoFijo("nueva factura", d1, factura("0000000045", "2", "2500")),
            PasoFijo("nueva factura", d1, factura("0000000044", "1", "3000")),
            PasoFijo("remesa", {2026, 12, 14},
                     {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "sí"},
                      {"remesa el recibo 3/2/2026", "sí"}, {"remesa el recibo 4/3/2026", "sí"},
                      {"remesa al cobro", alCobro ? "sí" : "no"}}),
            PasoFijo("fichero de una remesa sin uno de sus recibos", {2026, 12, 15}, fichero)};
    // Then sent: copied to the bank's folder, gone from the company's.
    if (loEnvia)
        pasos.push_back(PasoFijo("envía el fichero de una remesa", {2026, 12, 16}, {{"fichero", "R00010002.001"}}));
    // Credited by the bank, the remittance ticked: the export's bank line
    // and one line for each receipt that stayed.
    pasos.push_back(PasoFijo("remesa abonada con sus recibos marcados", {2026, 12, 18}, {{"remesa", "1/0002"}}));
    return pasos;
}

} // namespace

TEST(Secuencia, UnaRemesaSinUnoDeSusRecibosPideAlBancoLoQueQueda)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const struct {
        const char *nombre;
        bool alCobro;
        const char *sale, *dias;
        bool loEnvia;
    } casos[] = {
        // 45's receipt out: the file charges 43's two, due 09/01 and 08/02.
        {"al cobro, sale el de 45, cargo propuesto, y enviado", true, "3/2", nullptr, true},
        // 43's first out: 43's second and 45's, charged on the day typed.
        {"al descuento, sale el primero de 43, cargo tecleado", false, "1/1", "20", false},
        // The last due one out: the charge day comes forward to the others'.
        {"al descuento, sale el segundo de 43, cargo propuesto", false, "2/1", nullptr, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<Paso> pasos = remesaYFichero(c.alCobro, c.sale, c.dias, c.loEnvia);
        const Informe i = Ejecuta(pasos);
        // TORVEX_SECUENCIA_RELATO=1 shows what every step did.
        if (qEnvironmentVariableIntValue("TORVEX_SECUENCIA_RELATO") == 1)
            std::cout << c.nombre << '\n' << i.relato.join(u'\n').toStdString() << std::endl;
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.hechos, int(pasos.size())) << i.relato.join(u'\n').toStdString();
    }
}
