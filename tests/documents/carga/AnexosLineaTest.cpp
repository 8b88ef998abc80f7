// What a stored sales document keeps beside its lines (the commission rows
// and the extended rows with the serial number) follows each line as it is
// saved again: a line keeps exactly the rows it shows, no more, and the
// representative is credited what the invoice now carries.

#include "documents/TiendaDePrueba.h"
#include "data/companias/Caducidades.h"
#include "documents/motor/LineasDocumento.h"
#include "masters/representantes/ComisionesMensuales.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;
using C = ColumnasLinea;

namespace {

// A line typed in full: article, quantity, price, commission, serial number.
void tecleaLinea(Documento &d, int f, const char *articulo, const char *cantidad, const char *precio,
                 const char *comision, const char *serie = "")
{
    FijaTextoCelda(d, f, C::Articulo, articulo);
    EntraArticulo(d, f);
    FijaTextoCelda(d, f, C::Cantidad, cantidad);
    FijaTextoCelda(d, f, C::Precio, precio);
    FijaTextoCelda(d, f, C::Descuento, "0");
    FijaTextoCelda(d, f, C::Comision, comision);
    FijaTextoCelda(d, f, C::NumeroSerie, serie);
}

// Each row a query gives as its values joined by blanks.
QStringList comoTexto(dao::DatabaseRef &base, const QString &sql, double numero)
{
    QStringList l;
    for (const QVariantList &f : filasDe(base, sql, {numero})) {
        QStringList valores;
        for (const QVariant &v : f)
            valores << v.toString();
        l << valores.join(u' ');
    }
    return l;
}

// The document's stored commission rows: "line article rate amount kind".
QStringList comisionesGuardadas(double numero)
{
    return comoTexto(data::BaseComisiones,
                     "SELECT COMILINEA, COMIARTICULO, COMICOMISION, COMIIMPCOMISION, COMISIONESDOCUMENTO FROM "
                     "COMISIONESTAB WHERE COMIDOCUMENTO = ? ORDER BY COMILINEA",
                     numero);
}

// Its stored extended rows: "line article serial kind".
QStringList extendidoGuardado(double numero)
{
    return comoTexto(data::BaseCaducidades,
                     "SELECT lineaex, articuloex, serieex, extendocumento FROM extendido WHERE docuex = ? ORDER BY lineaex",
                     numero);
}

// What the loaded document shows of each line: "article rate serial", an
// empty rate as 0.
QStringList mostradas(const Documento &d)
{
    QStringList l;
    for (int f = 1; !TextoCelda(d, f, C::Articulo).trimmed().isEmpty(); ++f)
        l << QStringLiteral("%1 %2 %3")
                 .arg(TextoCelda(d, f, C::Articulo).trimmed())
                 .arg(Numero(TextoCelda(d, f, C::Comision)))
                 .arg(TextoCelda(d, f, C::NumeroSerie).trimmed());
    return l;
}

} // namespace

TEST(AnexosLinea, CadaLineaGuardaExactamenteLasFilasQueMuestra)
{
    struct Cambio {
        const char *nombre;
        std::function<void(Documento &)> aplica;
        QStringList comisiones;   // of an invoice; other kinds store their own code
        QStringList extendido;    // of every kind but an order
        QStringList extendidoPedido;
        QStringList mostradas;
        double comisionMes;       // the representative's June, for an invoice
    };
    // Stored first: TALADRO 1 x 10 at 5 % with serial SN-A, TORNILLO 10 x 3
    // at 5 %, LIBRO 2 x 5 without commission; the customer's 2 % prompt
    // payment discount comes off before the commission (0,49 and 1,47).
    const Cambio cambios[] = {
        {"commission set to 0",
         [](Documento &d) { FijaTextoCelda(d, 1, C::Comision, "0"); },
         {"2 TORNILLO 5 1.47 FACT"},
         {"1 TALADRO SN-A FACT"},
         {"1 TALADRO SN-A PEDI", "2 TORNILLO  PEDI", "3 LIBRO  PEDI"},
         {"TALADRO 0 SN-A", "TORNILLO 5 ", "LIBRO 0 "},
         1.47},
        {"article changed",
         [](Documento &d) { tecleaLinea(d, 2, "LIBRO", "10", "3", "5"); },
         {"1 TALADRO 5 0.49 FACT", "2 LIBRO 5 1.47 FACT"},
         {"1 TALADRO SN-A FACT"},
         {"1 TALADRO SN-A PEDI", "2 LIBRO  PEDI", "3 LIBRO  PEDI"},
         {"TALADRO 5 SN-A", "LIBRO 5 ", "LIBRO 0 "},
         1.96},
        {"serial emptied",
         [](Documento &d) { FijaTextoCelda(d, 1, C::NumeroSerie, ""); },
         {"1 TALADRO 5 0.49 FACT", "2 TORNILLO 5 1.47 FACT"},
         {},
         {"1 TALADRO  PEDI", "2 TORNILLO  PEDI", "3 LIBRO  PEDI"},
         {"TALADRO 5 ", "TORNILLO 5 ", "LIBRO 0 "},
         1.96},
        {"first line taken out, the others moved up",
         [](Documento &d) { ASSERT_TRUE(BorraLinea(d, 1, 1)); },
         {"1 TORNILLO 5 1.47 FACT"},
         {},
         {"1 TORNILLO  PEDI", "2 LIBRO  PEDI"},
         {"TORNILLO 5 ", "LIBRO 0 "},
         1.47},
    };
    for (const char *tipo : {"FACT", "DEVO", "ALBA", "PEDI", "PRES"}) {
        for (const Cambio &c : cambios) {
            SCOPED_TRACE(std::string(tipo) + ", " + c.nombre);
            TiendaDePrueba tienda;
            tienda.Nuevo(tipo, {});
            FijaCaja(tienda.d, "cText7", "0101");
            tecleaLinea(tienda.d, 1, "TALADRO", "1", "10", "5", "SN-A");
            tecleaLinea(tienda.d, 2, "TORNILLO", "10", "3", "5");
            tecleaLinea(tienda.d, 3, "LIBRO", "2", "5", "0");
            CalculaTodas(tienda.d);
            const double numero = tienda.Guarda();
            ASSERT_GT(numero, 0) << tienda.guion.Mensajes().join('|').toStdString();
            tienda.Carga(tipo, numero);
            ASSERT_EQ(mostradas(tienda.d), (QStringList{"TALADRO 5 SN-A", "TORNILLO 5 ", "LIBRO 0 "}));

            c.aplica(tienda.d);
            CalculaTodas(tienda.d);
            ASSERT_EQ(tienda.Guarda(), numero) << tienda.guion.Mensajes().join('|').toStdString();

            QStringList comisiones = c.comisiones;
            comisiones.replaceInStrings(" FACT", QStringLiteral(" ") + QLatin1String(tipo));
            EXPECT_EQ(comisionesGuardadas(numero), comisiones);
            const bool pedido = QLatin1String(tipo) == QLatin1String("PEDI");
            QStringList extendido = pedido ? c.extendidoPedido : c.extendido;
            if (QLatin1String(tipo) == QLatin1String("ALBA") || QLatin1String(tipo) == QLatin1String("PRES"))
                extendido.replaceInStrings(" FACT", QStringLiteral(" ") + QLatin1String(tipo));
            EXPECT_EQ(extendidoGuardado(numero), extendido) << "a return's extended rows are kept as an invoice's";

            tienda.Carga(tipo, numero);
            EXPECT_EQ(mostradas(tienda.d), c.mostradas);
            // Saved again unchanged, nothing moves.
            ASSERT_EQ(tienda.Guarda(), numero);
            EXPECT_EQ(comisionesGuardadas(numero), comisiones);
            EXPECT_EQ(extendidoGuardado(numero), extendido);

            if (QLatin1String(tipo) == QLatin1String("FACT")) {
                masters::TablaTramos tramos;
                const masters::ListadoComisiones listado = masters::LeeComisiones("0101", tramos);
                EXPECT_DOUBLE_EQ(listado.meses[6].comisiones, c.comisionMes) << "the June of the invoice's lines";
            }
        }
    }
}
