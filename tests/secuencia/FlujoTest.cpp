// Documents whose party the office finds by name in the header's code box
// (Escape, the first letters, the walk over the cards), each saved for the
// party meant; and documents of the old year processed there after New
// Year, dated as the office answers the window. The books hold after each.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

Paso buscado(const char *tipo, const char *lado, const char *tercero, int letras, const char *articulo,
             const char *minusculas = "no", const char *antes = "no", const char *alDejarlo = "no")
{
    return PasoFijo(QStringLiteral("documento con el tercero buscado por su nombre"), QDate(2026, 3, 2),
                    {{"tipo", tipo},
                     {lado, tercero},
                     {"letras del nombre", QString::number(letras)},
                     {"en minúsculas", minusculas},
                     {"artículo que no existe primero", antes},
                     {"grabado al empezar uno nuevo", alDejarlo},
                     {"artículo", articulo},
                     {"cantidad", "3"},
                     {"precio en céntimos", "1250"}});
}

} // namespace

// "P" walks Papelería Sauce (No) to Pinturas Mar; "Bazar Luna" whole is the
// first card; "F" on the suppliers' side is Ferretería Sol at once, ahead of
// Maderas Sur; "C" is Cerrajería Alta, the first supplier of all; small
// letters find the same cards. A code no article has, typed first, is
// refused in its cell and typed over; a document left with Nuevo is saved
// by answering Grabar.
TEST(Flujo, ElTerceroBuscadoPorSuNombreEsElDelDocumentoGrabado)
{
    using R = Resultado;
    CuadranCasos(
        {
            {"factura de 43 por «P»", {buscado("FACT", "cliente", "0000000043", 1, "0000000001")}, {R::Hecho}},
            {"albarán de 44 por su nombre entero",
             {buscado("ALBA", "cliente", "0000000044", 10, "0000000003")},
             {R::Hecho}},
            {"presupuesto de 47 por «Pap»", {buscado("PRES", "cliente", "0000000047", 3, "0000000001")}, {R::Hecho}},
            {"factura de compra de 42 por «F»",
             {buscado("CFAC", "proveedor", "0000000042", 1, "0000000003")},
             {R::Hecho}},
            {"pedido de 45 por «dro», tras un artículo que no existe",
             {buscado("PEDI", "cliente", "0000000045", 3, "0000000003", "sí", "sí")},
             {R::Hecho}},
            {"factura de 46 por «A», tras un artículo que no existe",
             {buscado("FACT", "cliente", "0000000046", 1, "0000000004", "no", "sí")},
             {R::Hecho}},
            {"albarán de compra de 71 por «m»",
             {buscado("CALB", "proveedor", "0000000071", 1, "0000000001", "sí")},
             {R::Hecho}},
            {"factura de 44 por «baz», grabada al empezar otra",
             {buscado("FACT", "cliente", "0000000044", 3, "0000000002", "sí", "no", "sí")},
             {R::Hecho}},
            {"albarán de compra de 70 por «Tor», grabado al empezar otro",
             {buscado("CALB", "proveedor", "0000000070", 3, "0000000004", "no", "sí", "sí")},
             {R::Hecho}},
            {"albarán de compra de 73 por «C»",
             {buscado("CALB", "proveedor", "0000000073", 1, "0000000001")},
             {R::Hecho}},
        },
        [](size_t, const Informe &i) {
            bool grabado = false;
            for (const QString &l : i.relato)
                grabado = grabado || l.contains(QStringLiteral("grabado con el nº"));
            EXPECT_TRUE(grabado);
        });
}

namespace {

const char *const kAlbaranDeDiciembre =
    "nuevo albarán|15/12/2026|cliente=0000000044|código corto=no|líneas=1|artículo=0000000003|cantidad=4|"
    "teclea el precio=no|con descuento=no|artículo corto=no|en el almacén 0002=no|vuelve a la cabecera=no|"
    "con descuento general=no|forma de pago propia del albarán=no\n";
const char *const kAlbaranDeCompraDeDiciembre =
    "nuevo albarán de compra|15/12/2026|proveedor=0000000071|código corto=no|líneas=1|artículo=0000000001|"
    "cantidad=5|precio en céntimos=830|con descuento=no|artículo corto=no|en el almacén 0002=no|"
    "vuelve a la cabecera=no|con pronto pago=no\n";
const char *const kAnoNuevo = "cambia de ejercicio|01/01/2027|año=2027\n";

} // namespace

// In 2027, the old year chosen: processing there asks the new document's
// date, and the invoice or note made bears the day proposed (31/12) or the
// one typed; before any New Year there is no old year to go to.
TEST(Flujo, ProcesadoEnElEjercicioAnteriorLlevaLaFechaDada)
{
    using R = Resultado;
    const auto caso = [](const char *antes, const QString &paso) {
        return CasoDeTexto(QString::fromUtf8(antes) + QString::fromUtf8(kAnoNuevo) + paso);
    };
    CuadranCasos({
        {"la factura con el día propuesto",
         caso(kAlbaranDeDiciembre, QStringLiteral("procesa en el ejercicio anterior|05/01/2027|proceso=procesa "
                                                  "albarán a factura|fecha propuesta=sí|número=1")),
         {R::Hecho, R::Hecho, R::Hecho}},
        {"la factura con un día tecleado",
         caso(kAlbaranDeDiciembre, QStringLiteral("procesa en el ejercicio anterior|05/01/2027|proceso=procesa "
                                                  "albarán a factura|fecha propuesta=no|día de diciembre=28|número=1")),
         {R::Hecho, R::Hecho, R::Hecho}},
        {"la factura de compra con un día tecleado",
         caso(kAlbaranDeCompraDeDiciembre,
              QStringLiteral("procesa en el ejercicio anterior|05/01/2027|proceso=procesa albarán de compra a "
                             "factura|fecha propuesta=no|día de diciembre=22|número=1")),
         {R::Hecho, R::Hecho, R::Hecho}},
        {"sin ejercicio anterior",
         CasoDeTexto(QString::fromUtf8(kAlbaranDeDiciembre) +
                     QStringLiteral("procesa en el ejercicio anterior|20/12/2026|proceso=procesa albarán a "
                                    "factura|fecha propuesta=sí|número=1")),
         {R::Hecho, R::Nada}},
    });
}
