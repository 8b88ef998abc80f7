// A customer's own trade discount against its type's: a trade discount
// other than 0 is every line's, the type's article included; with none the
// type's article takes its letter's discount, and an article of a family
// the type discounts that family's, unless the type has a row of its own.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kDia(2026, 3, 12);

Paso conComercial(const char *cliente, const char *comercial, const char *cantidad, const Elecciones &otra)
{
    Elecciones e{{"cliente", cliente}, {"artículo del tipo", "0000000002"}, {"descuento A", "10"}, {"descuento B", "12,25"}};
    if (std::string_view(comercial) == "0")
        e.push_back({"con descuento comercial", "no"});
    else
        e.insert(e.end(), {{"con descuento comercial", "sí"}, {"descuento comercial", comercial}});
    e.push_back({"cantidad", cantidad});
    e.insert(e.end(), otra.begin(), otra.end());
    return PasoFijo("factura de un cliente con descuento comercial y tipo", kDia, e);
}

} // namespace

// The books hold after each invoice and after Bazar Luna's next one, its
// card given back no type and no trade discount.
TEST(Ventana5, ElDescuentoComercialDelClientePasaPorDelanteDelDeSuTipo)
{
    using R = Resultado;
    const Elecciones manual{{"con otra línea", "sí"}, {"otro artículo", "0000000003"}, {"cantidad", "2"},
                            {"con una familia", "no"}};
    const std::vector<CasoEscrito> casos{
        {"8,5 % propio, tarifa A", {conComercial("0000000044", "8,5", "3", manual), FacturaDeDosMartillos(kDia)},
         {R::Hecho, R::Hecho}},
        {"15 % propio, tarifa B",
         {conComercial("0000000047", "15", "4", {{"con otra línea", "no"}, {"con una familia", "no"}})},
         {R::Hecho}},
        {"ninguno propio", {conComercial("0000000044", "0", "3", manual)}, {R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        // 3 × 12,40 less 8,5 % is 34,04, with 7,15 of VAT; the manual's 40,00 less 8,5 % is 36,60, with 3,66.
        // 4 × 11,50 less 15 % is 39,10, with 8,21.
        // 3 × 12,40 less 10 % is 33,48, with 7,03; the manual 40,00 and 4,00.
        const char *cifras[] = {"0000000002 a 12,4 dto. 8,5 %, 0000000003 a 20 dto. 8,5 %; total 81,45",
                                "0000000002 a 11,5 dto. 15 %; total 47,31",
                                "0000000002 a 12,4 dto. 10 %, 0000000003 a 20 dto. 0 %; total 84,51"};
        EXPECT_TRUE(relato.contains(QString::fromUtf8(cifras[i]))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QStringLiteral("tipo 0001"))) << relato.toStdString();
    });
}

// The family's discount reaches the manual put in it, but not the hammer,
// whose row in the type comes first; a trade discount of the card still
// goes over both. The articles' cards hold nothing else changed, and Bazar
// Luna's next invoice finds the manual out of the family again.
TEST(Ventana5, LaFamiliaDelArticuloLeDaElDescuentoDeSuTipo)
{
    using R = Resultado;
    const auto conFamilia = [](const char *comercial, const char *delTipo, const char *dto) {
        return conComercial("0000000044", comercial, "3",
                            {{"con otra línea", "sí"}, {"otro artículo", "0000000003"}, {"cantidad", "2"},
                             {"con una familia", "sí"}, {"descuento de la familia", dto},
                             {"la familia en el artículo del tipo", delTipo}});
    };
    const std::vector<CasoEscrito> casos{
        {"el manual en la familia", {conFamilia("0", "no", "6,5"), FacturaDeDosMartillos(kDia)}, {R::Hecho, R::Hecho}},
        {"el martillo en la familia", {conFamilia("0", "sí", "9")}, {R::Hecho}},
        {"el manual en la familia, 3 % propio", {conFamilia("3", "no", "6,5")}, {R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const QString relato = informe.relato.join(u'\n');
        // 3 × 12,40 less 10 % is 33,48, with 7,03; 2 × 20,00 less 6,5 % is 37,40, with 3,74.
        // The hammer's row at 10 %, the manual none: 33,48 and 7,03, 40,00 and 4,00.
        // 37,20 less 3 % is 36,08, with 7,58; 40,00 less 3 % is 38,80, with 3,88.
        const char *familias[] = {"la familia 0001 al 6,5 %, con 0000000003", "la familia 0001 al 9 %, con 0000000002",
                                  "la familia 0001 al 6,5 %, con 0000000003"};
        const char *cifras[] = {"0000000002 a 12,4 dto. 10 %, 0000000003 a 20 dto. 6,5 %; total 81,65",
                                "0000000002 a 12,4 dto. 10 %, 0000000003 a 20 dto. 0 %; total 84,51",
                                "0000000002 a 12,4 dto. 3 %, 0000000003 a 20 dto. 3 %; total 86,34"};
        EXPECT_TRUE(relato.contains(QString::fromUtf8(familias[i]))) << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(cifras[i]))) << relato.toStdString();
    });
}
