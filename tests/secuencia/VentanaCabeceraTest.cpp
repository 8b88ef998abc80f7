// A sales invoice whose header is chosen with the magnifiers, its lines
// typed cell by cell or with Enter (a VAT rate the company has not refused
// on the way), saved from the side bar, or after «Nuevo» or closing the
// window over the unsaved work, each answer.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 4);

// `intro`: the lines typed with Enter from cell to cell (the VAT the company
// has not typed first in the first line, when not empty), or not (null).
Paso conLupas(const char *cliente, const char *representante, const char *forma, const char *pregunta,
              const char *intro = nullptr)
{
    Elecciones e{{"cliente", cliente}};
    e.emplace_back("representante con la lupa", representante ? "sí" : "no");
    if (representante)
        e.emplace_back("representante", representante);
    e.emplace_back("forma de pago con la lupa", forma ? "sí" : "no");
    if (forma)
        e.emplace_back("forma de pago", forma);
    e.insert(e.end(), {{"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"artículo", "0000000003"},
                       {"cantidad", "1"}, {"líneas con Intro", intro ? "sí" : "no"}});
    if (intro)
        e.emplace_back("IVA que la empresa no tiene", *intro ? "sí" : "no");
    if (intro && *intro)
        e.emplace_back("IVA ajeno", intro);
    e.emplace_back("antes de grabar", pregunta);
    return PasoFijo("factura con la cabecera de las lupas", kDia, e);
}

} // namespace

TEST(VentanaCabecera, LoElegidoConLasLupasEsLoQueSeGuarda)
{
    using R = Resultado;
    const std::vector<CasoEscrito> casos{
        {"el cliente de un recibo, el representante del 5 % y el giro en dos plazos",
         {conLupas("0000000044", "0001", "0008", "nada", "17")},
         {R::Hecho}},
        {"el cliente del representante, pagando al contado; Nuevo y Cancelar, luego Grabar",
         {conLupas("0000000043", nullptr, "0001", "Nuevo, Cancelar", "")},
         {R::Hecho}},
        {"Nuevo respondido Grabar, y otra respondida No grabar",
         {conLupas("0000000042", "0002", "0009", "Nuevo, Grabar"), conLupas("0000000045", nullptr, nullptr, "Nuevo, No grabar")},
         {R::Hecho, R::Hecho}},
        {"la ventana cerrada sin grabar: Cancelar y luego Grabar, Grabar, No grabar",
         {conLupas("0000000046", "0002", nullptr, "Cierra, Cancelar"), conLupas("0000000047", nullptr, "0009", "Cierra, Grabar", ""),
          conLupas("0000000044", nullptr, nullptr, "Cierra, No grabar")},
         {R::Hecho, R::Hecho, R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const std::vector<const char *> dichos[] = {
            {"factura de 0000000044 con la lupa, representante 0001, F. Pago 0008 (la ficha dice 0009): 3 × 0000000002, "
             "1 × 0000000003",
             "IVA 17 tecleado en la línea 1: rechazado", "grabada con el nº 1"},
            {"«Nuevo» con la factura sin grabar: Cancelar", "grabada con el nº 1"},
            {"«Nuevo» con la factura sin grabar: Grabar", "grabada con el nº 1", "la factura tecleada se deja sin grabar"},
            {"Cerrar la ventana con la factura sin grabar: Cancelar", "grabada con el nº 1",
             "Cerrar la ventana con la factura sin grabar: Grabar", "grabada con el nº 2", "la factura tecleada se deja sin grabar"},
        };
        for (const char *d : dichos[i])
            EXPECT_TRUE(relato.contains(QString::fromUtf8(d))) << d << "\n" << relato.toStdString();
    });
}

// Two invoices stored; the second opened with the number's magnifier, a
// line's units typed anew and saved from the side bar: it is the one shown
// and stored so, its receipts where they were. None to open: nothing done.
TEST(VentanaCabecera, LaFacturaDeLaLupaEsLaElegidaYSeGuardaCambiada)
{
    using R = Resultado;
    const auto abre = [](const char *numero, const char *fila, const char *cantidad) {
        return PasoFijo("factura abierta con la lupa de su número", kDia,
                        {{"número", numero}, {"fila", fila}, {"cantidad", cantidad}});
    };
    const std::vector<CasoEscrito> casos{
        {"la segunda de dos, su segunda línea a 5 unidades",
         {conLupas("0000000044", nullptr, nullptr, "nada"), conLupas("0000000043", nullptr, "0009", "nada"), abre("2", "2", "5")},
         {R::Hecho, R::Hecho, R::Hecho}},
        {"ninguna que abrir", {abre("1", "1", "5")}, {R::Nada}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        const char *dicho[] = {"abre con la lupa la factura 00/2; línea 2: cantidad 5; Grabar en la barra", ""};
        EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[i]))) << relato.toStdString();
    });
}
