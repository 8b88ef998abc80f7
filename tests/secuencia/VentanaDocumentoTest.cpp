// The document window's journal preview: a sale with a general discount and
// a purchase typed at the office, each loaded again and its entry previewed
// from the side bar, read against the check's own figures of its lines;
// once after a number no document has was typed in the number box; a sale
// changed and saved from under its preview posts the entry of what it
// stores, which the books' rules hold.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 4);

Paso documento(const char *operacion, const char *tercero, const char *articulo, const char *cantidad,
               const char *descuento)
{
    Elecciones e{{"cliente", tercero}, {"proveedor", tercero}, {"líneas", "1"}, {"artículo", articulo},
                 {"cantidad", cantidad}, {"teclea el precio", "no"}, {"con descuento", "no"}};
    if (qstrcmp(descuento, "0") == 0) {
        e.emplace_back("con descuento general", "no");
    } else {
        e.emplace_back("con descuento general", "sí");
        e.emplace_back("descuento general", descuento);
    }
    return PasoFijo(operacion, kDia, e);
}

Paso vista(const char *tipo, const char *numero, bool antesOtro, const char *cantidad = nullptr)
{
    Elecciones e{{"tipo", tipo}, {"número", numero}, {"graba con la vista abierta", cantidad ? "sí" : "no"},
                 {"antes un número que no hay", antesOtro ? "sí" : "no"}, {"números de más", "3"}};
    if (cantidad)
        e.insert(e.end(), {{"fila", "1"}, {"cantidad", cantidad}});
    return PasoFijo("vista del asiento de una factura", kDia, e);
}

} // namespace

// A sale of two lines, and a delivery note of one: a line put in from the
// lines' menu above the second, and above the only one; each stored with the
// typed line in that place, the books holding.
TEST(VentanaDocumento, LaLineaAnadidaConElMenuQuedaDondeSePuso)
{
    using R = Resultado;
    const auto anade = [](const char *tipo, const char *fila, const char *articulo, const char *cantidad) {
        return PasoFijo("línea añadida con el menú de las líneas", kDia,
                        {{"tipo", tipo}, {"número", "1"}, {"fila", fila}, {"artículo", articulo}, {"cantidad", cantidad}});
    };
    Elecciones dos{{"cliente", "0000000043"}, {"líneas", "2"}};
    for (const char *a : {"0000000002", "0000000003"})
        dos.insert(dos.end(), {{"artículo", a}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}});
    dos.emplace_back("con descuento general", "no");
    const std::vector<CasoEscrito> casos{
        {"una factura de dos líneas, otra puesta encima de la segunda",
         {PasoFijo("nueva factura", kDia, dos), anade("FACT", "2", "0000000001", "4")},
         {R::Hecho, R::Hecho}},
        {"un albarán de una línea, otra puesta encima de ella",
         {documento("nuevo albarán", "0000000044", "0000000003", "1", "0"), anade("ALBA", "1", "0000000002", "7")},
         {R::Hecho, R::Hecho}},
        {"sin ningún albarán", {anade("ALBA", "1", "0000000002", "7")}, {R::Nada}},
        // The line below keeps the commission typed into it (full mix seed 94304).
        {"una línea puesta encima de otra de comisión tecleada",
         {PasoFijo("nueva factura", kDia,
                   {{"cliente", "0000000047"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "4"},
                    {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"con descuento general", "no"}}),
          PasoFijo("cambia factura", kDia,
                   {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"sin comisión", "no"}, {"comisión", "3"},
                    {"filas de más al grabar", "0"}}),
          anade("FACT", "1", "0000000002", "5")},
         {R::Hecho, R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const char *dicho[] = {"añade una línea en la fila 2: 4 × 0000000001", "añade una línea en la fila 1: 7 × 0000000002", "",
                               "añade una línea en la fila 1: 5 × 0000000002"};
        EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[i]))) << relato.toStdString();
    });
}

TEST(VentanaDocumento, LaVistaDelAsientoEsLaDeLasCifrasDeSusLineas)
{
    using R = Resultado;
    const std::vector<CasoEscrito> casos{
        {"una venta con el 5 % de descuento general",
         {documento("nueva factura", "0000000043", "0000000002", "3", "5"), vista("FACT", "1", false)},
         {R::Hecho, R::Hecho}},
        {"una compra, tras un número que no tiene documento",
         {documento("nueva factura de compra", "0000000070", "0000000001", "4", "0"), vista("CFAC", "1", true)},
         {R::Hecho, R::Hecho}},
        {"sin ninguna factura de compra que ver", {vista("CFAC", "1", false)}, {R::Nada}},
        {"una venta cambiada y grabada con la vista del asiento abierta",
         {documento("nueva factura", "0000000044", "0000000002", "2", "0"), vista("FACT", "1", false, "5"),
          vista("FACT", "1", false)},
         {R::Hecho, R::Hecho, R::Hecho}},
        // A line given back stands in its column as a negative figure: the
        // totals are the columns' sums (area run documentos 16).
        {"una venta con una línea en negativo",
         {PasoFijo("nueva factura", kDia,
                   {{"cliente", "0000000045"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "7"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "1800"}, {"con descuento", "no"},
                    {"artículo", "0000000001"}, {"en negativo", "sí"}, {"cantidad", "-12"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "482"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          vista("FACT", "1", false)},
         {R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const char *dicho[] = {"la vista del asiento muestra 4 líneas", "teclea el número 4, que no tiene ningún documento", "",
                               "con la vista abierta, línea 1: cantidad 5 (era 2); Grabar",
                               "la vista del asiento muestra 6 líneas"};
        EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[i]))) << relato.toStdString();
    });
}
