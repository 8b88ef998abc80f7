// A sales invoice dated before the latest of its series, each answer to
// the window's question; and a search of the customer by name that ends
// with no one chosen, each way it ends, the code then typed.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

const QDate kUltima(2026, 3, 10);

Paso anterior(const char *dias, const char *respuesta)
{
    return PasoFijo("factura con fecha anterior a la última de su serie", QDate(2026, 3, 12),
                    {{"días antes", dias},
                     {"cliente", "0000000043"},
                     {"líneas", "1"},
                     {"artículo", "0000000003"},
                     {"cantidad", "2"},
                     {"respuesta", respuesta}});
}

Paso sinElegir(const Elecciones &busqueda)
{
    Elecciones e = busqueda;
    e.insert(e.end(), {{"cliente", "0000000045"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "3"},
                       {"artículo", "0000000003"}, {"cantidad", "1"}});
    return PasoFijo("búsqueda de cliente por nombre sin elegir", QDate(2026, 3, 4), e);
}

void dice(const Informe &informe, const std::vector<const char *> &frases)
{
    const QString relato = informe.relato.join(u'\n');
    for (const char *f : frases)
        EXPECT_TRUE(relato.contains(QString::fromUtf8(f))) << f << "\n" << relato.toStdString();
}

} // namespace

// Sí stores the invoice on its own day under the next number; No stores
// nothing, keeps the typing, and the day of the latest typed over it saves
// with no question. The invoice named is the highest number of the latest day.
TEST(Ventana3, LaFechaAnteriorSePreguntaNombrandoLaUltimaYSeCumpleLaRespuesta)
{
    using R = Resultado;
    const std::vector<CasoEscrito> casos{
        {"respondido Sí", {FacturaDeDosMartillos(kUltima), anterior("6", "Sí")}, {R::Hecho, R::Hecho}},
        {"dos del último día, respondido No",
         {FacturaDeDosMartillos(QDate(2026, 3, 2)), FacturaDeDosMartillos(kUltima),
          FacturaDeDosMartillos(kUltima, "0000000042"), anterior("1", "No")},
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        {"ninguna factura aún", {anterior("1", "Sí")}, {R::Nada}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        if (i == 0)
            dice(informe, {"factura de 0000000043 con fecha 04/03/2026 (la última de la serie, la 1, es del 10/03/2026): "
                           "2 × 0000000003; respuesta Sí",
                           "grabada con el nº 2"});
        if (i == 1)
            dice(informe, {"factura de 0000000043 con fecha 09/03/2026 (la última de la serie, la 3, es del 10/03/2026): "
                           "2 × 0000000003; respuesta No",
                           "la fecha corregida al 10/03/2026", "grabada con el nº 4"});
    });
}

// Given up at the name's question, given up at the second card of "P", every
// card from "Dr" on answered No, and a name after every card: the box stays
// empty each time, and the invoice then typed is that customer's.
TEST(Ventana3, LaBusquedaQueNoEligeDejaLaCajaVaciaYSeTecleaElCliente)
{
    using R = Resultado;
    const std::vector<CasoEscrito> casos{
        {"Cancelar en el nombre", {sinElegir({{"final de la búsqueda", "Cancelar en el nombre"}})}, {R::Hecho}},
        {"Cancelar en Pinturas Mar",
         {sinElegir({{"final de la búsqueda", "Cancelar en una ficha"},
                     {"nombre buscado", "Papelería Sauce"},
                     {"letras del nombre", "1"},
                     {"ficha cancelada", "Pinturas Mar"}})},
         {R::Hecho}},
        {"No a todas desde Dr",
         {sinElegir({{"final de la búsqueda", "No a todas"}, {"nombre buscado", "Droguería Río"}, {"letras del nombre", "2"}})},
         {R::Hecho}},
        {"un nombre tras todos", {sinElegir({{"final de la búsqueda", "nombre tras todas"}, {"nombre", "zz"}})}, {R::Hecho}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        const char *busqueda[] = {"búsqueda por «»: Cancelar en el nombre",
                                  "búsqueda por «P»: Cancelar en una ficha (Pinturas Mar)", "búsqueda por «Dr»: No a todas",
                                  "búsqueda por «zz»: nombre tras todas"};
        dice(informe, {busqueda[i], "luego el cliente 0000000045 tecleado: 3 × 0000000002, 1 × 0000000003",
                       "grabada con el nº 1"});
    });
}

// Two invoices: the first, not the last of its series, kept by answering
// No; the second, the last, deleted by answering Sí, its question saying
// the next invoice will be the 3; with none stored, nothing to do.
TEST(Ventana3, BorrarEnLaBarraPreguntaPorLaFacturaYCumpleLaRespuesta)
{
    using R = Resultado;
    const auto borra = [](const char *numero, const char *respuesta) {
        return PasoFijo("factura borrada con la barra lateral", QDate(2026, 3, 5), {{"número", numero}, {"respuesta", respuesta}});
    };
    const std::vector<CasoEscrito> casos{
        {"la primera, No; la última, Sí",
         {FacturaDeDosMartillos(QDate(2026, 3, 4)), FacturaDeDosMartillos(QDate(2026, 3, 4), "0000000042"), borra("1", "No"),
          borra("2", "Sí")},
         {R::Hecho, R::Hecho, R::Hecho, R::Hecho}},
        {"ninguna que borrar", {borra("1", "Sí")}, {R::Nada}},
    };
    CuadranCasos(casos, [](size_t i, const Informe &informe) {
        if (i == 0)
            dice(informe, {"la factura 00/1 (0000000044, 04/03/2026, 2 × 0000000002, total 114.35), Borrar en la barra: No; "
                           "sigue guardada",
                           "eliminar la factura 1 de la serie 00. Su número no se vuelve a dar",
                           "la factura 00/2 (0000000042, 04/03/2026, 2 × 0000000002, total 114.35), Borrar en la barra: Sí; "
                           "borrada",
                           "la próxima factura será la 3"});
    });
}
