// A purchase note's price and the sale tariffs, written out: each case on a
// fresh company (option "01": tariffs priced over the last purchase by their
// margins), the books holding after every step, and the tariffs read back
// off the file.

#include "secuencia/CasosEscritos.h"
#include "secuencia/EmpresaSecuencia.h"

#include "data/ModuloFichero.h"
#include "platform/dao/Workspace.h"
#include "support/FilasGuardadas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// Code and tariffs A and B of the nail, the hammer and the glue, to four decimals.
QStringList tarifas()
{
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(
        test::programDir() + QStringLiteral("/Empresa") + EmpresaSecuencia::Codigo() + QStringLiteral("/Articulos.MDB"),
        dao::OpenMode::ReadOnly);
    const QStringList v = test::FilasGuardadas(
        base, QStringLiteral("SELECT TRIM(ArtCodigo), ROUND(TarifaPrecioVenta7, 4), ROUND(TarifaPrecioVenta8, 4) "
                             "FROM ArticulosTabla WHERE ArtCodigo IN ('0000000001', '0000000002', '0000000004') "
                             "ORDER BY 1"));
    base->Close();
    return v;
}

Paso compra(const QDate &dia, const char *forma, const char *articulo, const char *cantidad, const char *centimos,
            Elecciones mas = {})
{
    Elecciones e{{"compra", forma},     {"proveedor", "0000000070"},      {"artículo", articulo},
                 {"cantidad", cantidad}, {"precio en céntimos", centimos}};
    e.insert(e.end(), mas.begin(), mas.end());
    return PasoFijo("compra que pone los precios de venta", dia, e);
}

struct Caso {
    const char *nombre;
    std::vector<Paso> pasos;
    QStringList tarifas;
};

const char *const kClavo = "0000000001|0.5|0.45";
const char *const kMartillo = "0000000002|12.4|11.5";
const char *const kCola = "0000000004|3.35|3.1";

} // namespace

// The hammer (margins 77,1429 % and 64,2857 %) bought at 8,00 is 14,1714 and
// 13,1429. The nail (66,6667 % and 50 %) bought at 0,40 is 0,6667 and 0,60,
// and bought again at 0,90 on a note six days older it stays so (never 1,50
// and 1,35). Two glue bottles given back on a note at 1,50 leave it at 3,35
// and 3,10 (never 2,6447 and 2,4474). With the option "02 No actualizar" the
// hammer bought at 8,00 keeps 12,40 and 11,50.
TEST(MotorDocumento, UnaCompraPoneLasTarifasPorSusMargenesSoloSiEsLaUltima)
{
    const QDate dia(2026, 3, 10);
    const std::vector<Caso> casos{
        {"el martillo a 8,00", {compra(dia, "del día", "0000000002", "3", "800")}, {kClavo, "0000000002|14.1714|13.1429", kCola}},
        {"el clavo a 0,40 y antes a 0,90",
         {compra(dia, "atrasada", "0000000001", "5", "40",
                 {{"días antes", "6"}, {"precio anterior en céntimos", "90"}, {"cantidad anterior", "4"}})},
         {"0000000001|0.6667|0.6", kMartillo, kCola}},
        {"dos botes de cola devueltos a 1,50",
         {compra(dia, "devuelta en el albarán", "0000000004", "2", "150")},
         {kClavo, kMartillo, kCola}},
        {"el martillo a 8,00 sin actualizar los precios",
         {PasoFijo("cambia la opción de coste", dia, {{"opción de coste", "última compra sin actualizar"}}),
          compra(dia, "del día", "0000000002", "3", "800")},
         {kClavo, kMartillo, kCola}},
    };
    std::vector<CasoEscrito> escritos;
    for (const Caso &c : casos)
        escritos.push_back({c.nombre, c.pasos, std::vector<Resultado>(c.pasos.size(), Resultado::Hecho)});
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        EXPECT_EQ(tarifas().join(u' ').toStdString(), casos[k].tarifas.join(u' ').toStdString())
            << casos[k].nombre << '\n'
            << i.relato.join(u'\n').toStdString();
    });
}

namespace {

// Supplier, article and price of each supplier's price of an article.
QStringList preciosDeProveedor()
{
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(
        test::programDir() + QStringLiteral("/Empresa") + EmpresaSecuencia::Codigo() + QStringLiteral("/Proveedores.MDB"),
        dao::OpenMode::ReadOnly);
    const QStringList v = test::FilasGuardadas(
        base, QStringLiteral("SELECT TRIM(provarticodigo), TRIM(provartilinea), ROUND(provartiprecio, 4) FROM Provarticli "
                             "ORDER BY 1, 2"));
    base->Close();
    return v;
}

Paso facturaDe(const QDate &dia, const char *proveedor, const char *articulo, const char *centimos)
{
    return PasoFijo("factura de compra que guarda el precio del proveedor", dia,
                    {{"proveedor", proveedor}, {"artículo", articulo}, {"cantidad", "2"}, {"precio en céntimos", centimos}});
}

} // namespace

// Supplier 70's card ticked to update its tariffs: its invoice of the hammer
// at 7,35 keeps 7,35 as its price, a second one at 6,90 puts 6,90 in that
// row, and one of the glue at 1,80 makes a row of its own; supplier 73's
// hammer at 9,10 is a row of 73's, 70's left as it was.
TEST(MotorDocumento, LaFacturaDeCompraGuardaElPrecioDelProveedor)
{
    const QDate dia(2026, 3, 10);
    const std::vector<std::pair<CasoEscrito, QStringList>> casos{
        {{"el martillo dos veces y la cola",
          {facturaDe(dia, "0000000070", "0000000002", "735"), facturaDe(dia, "0000000070", "0000000002", "690"),
           facturaDe(dia, "0000000070", "0000000004", "180"), facturaDe(dia, "0000000073", "0000000002", "910")},
          {Resultado::Hecho, Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}},
         {"0000000070|0000000002|6.9", "0000000070|0000000004|1.8", "0000000073|0000000002|9.1"}},
    };
    std::vector<CasoEscrito> escritos;
    for (const auto &c : casos)
        escritos.push_back(c.first);
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        EXPECT_EQ(preciosDeProveedor().join(u' ').toStdString(), casos[k].second.join(u' ').toStdString())
            << i.relato.join(u'\n').toStdString();
    });
}

// Six nails given back to supplier 42 on a note (the question of a return
// beyond what it sold answered Sí), the note processed into an invoice that
// the supplier bills at another price: the invoice opened again and saved
// asks nothing, since it bills what its note gave back. It once asked again,
// No by default, and the new price stayed unsaved.
TEST(MotorDocumento, LaFacturaDeUnAlbaranQueDevolvioSeGrabaSinPreguntar)
{
    CuadranCasos({{"el albarán de la devolución facturado a otro precio",
                   {PasoFijo("compra que pone los precios de venta", {2026, 1, 24},
                             {{"compra", "devuelta en el albarán"}, {"proveedor", "0000000042"}, {"artículo", "0000000001"},
                              {"cantidad", "6"}, {"precio en céntimos", "1712"}}),
                    PasoFijo("procesa un albarán de compra cambiado a factura", {2026, 1, 29}, {{"cambiada la factura", "sí"}})},
                   {Resultado::Hecho, Resultado::Hecho}}});
}
