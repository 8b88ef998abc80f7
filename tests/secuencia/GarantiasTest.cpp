// The warranty enquiry written out: a delivery note and an invoice sold
// with a hammer's serial number each, then the enquiry asked by serial
// number and kind as the office asks it.

#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// A sale of customer `cliente` of 2 glue bottles at 3,35, dated `dias`
// before its day, and a hammer of serial number G`numero`.
Paso conGarantia(const char *operacion, const char *cliente, const char *dias, const char *cuando, const char *numero)
{
    return PasoFijo(operacion, QDate(2026, 3, 5),
                    {{"cliente", cliente}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "2"},
                     {"teclea el precio", "sí"}, {"precio en céntimos", "335"}, {"con descuento", "no"},
                     {"con descuento general", "no"}, {"con garantía, días antes", "sí"}, {"días antes", dias},
                     {"fecha tecleada", cuando}, {"unidades con garantía", "1"},
                     {"número de serie con garantía", numero}});
}

Paso consulta(const char *numero, const char *clase, const char *intro, const char *nunca, const char *claseNunca)
{
    return PasoFijo("consulta las garantías", QDate(2026, 3, 6),
                    {{"número de serie", numero}, {"en una clase en que se vendió", "no"}, {"clase", clase},
                     {"número nunca vendido", nunca},
                     {"clase del nunca vendido", claseNunca}, {"busca con Intro", intro}, {"busca con Intro", intro}});
}

} // namespace

// Note 00/1 of customer 44 dated 20/02/2026 with G1234, invoice 00/1 of 42
// dated 27/02/2026 with G5678: the hammer's 1095 days run to 19/02/2029 and
// 26/02/2029. Each serial number is found under its own kind alone, named by
// kind, series and number; one never sold (G1000) is found under none.
TEST(Garantias, LaConsultaDaCadaDocumentoDeSuClaseConSuGarantia)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Paso> ventas{conGarantia("nuevo albarán", "0000000044", "13", "antes de las líneas", "1234"),
                                   conGarantia("nueva factura", "0000000042", "6", "tras las líneas", "5678")};
    struct Caso {
        const char *numero, *clase, *intro, *nunca, *claseNunca;
        const char *visto;       // what the step says it saw
        const char *nuncaVisto; // the serial number never sold it asked for
    };
    const std::vector<Caso> casos{
        {"G1234", "ALBA", "sí", "1000", "1",
         "el número de serie G1234 en Albarán: Albarán 00/1|0000000002|Martillo|19/02/2029||", "G1000"},
        {"G5678", "FACT", "no", "1000", "0",
         "el número de serie G5678 en Factura: Factura 00/1|0000000002|Martillo|26/02/2029||", "G1000"},
        {"G5678", "ALBA", "sí", "5678", "0", "el número de serie G5678 en Albarán: ninguna", "G5679"},
        {"G1234", "PEDI", "no", "1234", "1", "el número de serie G1234 en Pedido: ninguna", "G1235"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + ' ' + c.clase);
        std::vector<Paso> pasos = ventas;
        pasos.push_back(consulta(c.numero, c.clase, c.intro, c.nunca, c.claseNunca));
        const Informe i = Ejecuta(pasos);
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(i.bien) << relato.toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, (std::vector<Resultado>{Resultado::Hecho, Resultado::Hecho, Resultado::Hecho}))
            << relato.toStdString();
        EXPECT_TRUE(relato.contains(QString::fromUtf8(c.visto))) << relato.toStdString();
        // One the check sold is passed over for the next.
        EXPECT_TRUE(relato.contains(QStringLiteral("el número de serie %1, nunca vendido").arg(QLatin1String(c.nuncaVisto))))
            << relato.toStdString();
    }
}
