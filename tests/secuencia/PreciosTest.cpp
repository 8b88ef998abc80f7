// The price tools' roads written out: each case on a fresh company, the
// books and each tool's own reading holding after every step, and what it
// stored read back off the files.

#include "secuencia/CasosEscritos.h"
#include "secuencia/EmpresaSecuencia.h"

#include "data/ModuloFichero.h"
#include "platform/dao/Workspace.h"
#include "session/inicio/EstadoSesion.h"
#include "support/FilasGuardadas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

QStringList guardado(const QString &ruta, const char *sql)
{
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    const QStringList v = test::FilasGuardadas(base, QString::fromUtf8(sql));
    base->Close();
    return v;
}

QStringList deLaEmpresa(const char *fichero, const char *sql)
{
    return guardado(test::programDir() + QStringLiteral("/Empresa") + EmpresaSecuencia::Codigo() + u'/' +
                        QString::fromUtf8(fichero),
                    sql);
}

// Code, tariffs A and B, the till's price, margins A and B (to four decimals).
QStringList precios()
{
    return deLaEmpresa("Articulos.MDB",
                       "SELECT TRIM(ArtCodigo), ROUND(TarifaPrecioVenta7, 4), ROUND(TarifaPrecioVenta8, 4), "
                       "ROUND(TPVPrecio, 4), ROUND(TarifaPrecioVenta1, 4), ROUND(TarifaPrecioVenta2, 4) "
                       "FROM ArticulosTabla WHERE ArtCodigo IN ('0000000001', '0000000002', '0000000004', "
                       "'0000000006') ORDER BY 1");
}

// The wizard's choices: every tariff left alone but those named, no article
// of 1 to 7 unticked but those named.
E asistente(E fijas, const QStringList &tarifas, const QStringList &desmarcados = {})
{
    for (const char *t : {"A", "B", "C", "D", "E", "F"})
        fijas.emplace_back(QStringLiteral("cambia la tarifa %1").arg(QLatin1String(t)),
                           tarifas.contains(QLatin1String(t)) ? QStringLiteral("sí") : QStringLiteral("no"));
    fijas.emplace_back(QStringLiteral("cambia el P.V.P."), tarifas.contains(QStringLiteral("P.V.P.")) ? QStringLiteral("sí") : QStringLiteral("no"));
    for (int a = 1; a <= 7; ++a) {
        const QString codigo = QStringLiteral("000000000%1").arg(a);
        fijas.emplace_back(QStringLiteral("desmarca el artículo ") + codigo,
                           desmarcados.contains(codigo) ? QStringLiteral("sí") : QStringLiteral("no"));
    }
    return fijas;
}

Paso compraDelMartillo()
{
    return PasoFijo("nuevo albarán de compra", {2026, 3, 2},
                    {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "10"},
                     {"precio en céntimos", "700"}, {"con descuento", "no"}});
}

struct Caso {
    const char *nombre;
    std::vector<Paso> pasos;
    std::vector<Resultado> resultados;
    QStringList precios; // as precios() reads them after
};

void cuadran(const std::vector<Caso> &casos)
{
    std::vector<CasoEscrito> escritos;
    for (const Caso &c : casos)
        escritos.push_back({c.nombre, c.pasos, c.resultados});
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        if (!casos[k].precios.isEmpty()) {
            EXPECT_EQ(precios().join(u' ').toStdString(), casos[k].precios.join(u' ').toStdString())
                << i.relato.join(u'\n').toStdString();
        }
    });
}

const QStringList kComoSeCrearon{"0000000001|0.5|0.45|0.6|66.6667|50", "0000000002|12.4|11.5|15|77.1429|64.2857",
                                 "0000000004|3.35|3.1|4.05|76.3158|63.1579", "0000000006|45|0|0|0|0"};

} // namespace

// The price wizard on a range of articles typed short. The hammer bought at
// 7,00 and its tariff A raised 5 %: 12,40 is 13,02 and its margin follows
// its cost, (13,02 − 7) / 7 = 86 %; tariff B and the other articles as they
// were. Raised 0,25 € on A, B and the till's price with the nail unticked:
// the hammer 12,65 and 11,75, the glue 3,60 and 3,35, their margins kept (no
// cost to be over), and the till's prices put back through the wizard's own
// grid (15,00 and 4,05). New till prices typed for the hammer and the kit:
// the hammer's goes back to 15,00, the kit keeps its 18,90. A range of no
// article changes nothing.
TEST(Precios, ElAsistenteCambiaLoMarcadoYLosMargenesSiguenAlCoste)
{
    const QDate dia(2026, 3, 4);
    cuadran({
        {"un 5 % en la tarifa A del martillo comprado",
         {compraDelMartillo(),
          PasoFijo("asistente de precios", dia,
                   asistente({{"modo", "porcentaje"}, {"porcentaje", "5"}, {"desde el artículo", "2"},
                              {"hasta el artículo", "2"}, {"solo la familia 0001", "no"},
                              {"deja el rango con el tabulador", "sí"}},
                             {"A"}))},
         {Resultado::Hecho, Resultado::Hecho},
         {kComoSeCrearon[0], "0000000002|13.02|11.5|15|86|64.2857", kComoSeCrearon[2], kComoSeCrearon[3]}},
        {"0,25 € en A, B y el P.V.P., el clavo desmarcado",
         {PasoFijo("asistente de precios", dia,
                   asistente({{"modo", "cantidad fija"}, {"cantidad", "0,25"}, {"desde el artículo", "1"},
                              {"hasta el artículo", "4"}, {"solo la familia 0001", "no"},
                              {"deja el rango con el tabulador", "no"}},
                             {"A", "B", "P.V.P."}, {"0000000001"}))},
         {Resultado::Hecho},
         {kComoSeCrearon[0], "0000000002|12.65|11.75|15|77.1429|64.2857", "0000000004|3.6|3.35|4.05|76.3158|63.1579",
          kComoSeCrearon[3]}},
        {"P.V.P. a mano del martillo y del kit",
         {PasoFijo("asistente de precios", dia,
                   asistente({{"modo", "P.V.P. a mano"}, {"desde el artículo", "2"}, {"hasta el artículo", "6"},
                              {"solo la familia 0001", "no"}, {"deja el rango con el tabulador", "sí"},
                              {"precio nuevo de 0000000002", "sí"}, {"precio nuevo en céntimos de 0000000002", "1890"},
                              {"con la tecla del punto", "sí"}, {"precio nuevo de 0000000003", "no"},
                              {"precio nuevo de 0000000004", "no"}, {"precio nuevo de 0000000005", "no"},
                              {"precio nuevo de 0000000006", "sí"}, {"precio nuevo en céntimos de 0000000006", "1890"},
                              {"con la tecla del punto", "no"}},
                             {}))},
         {Resultado::Hecho},
         {kComoSeCrearon[0], kComoSeCrearon[1], kComoSeCrearon[2], "0000000006|45|0|18.9|0|0"}},
        {"la familia 0001 sin artículos",
         {PasoFijo("asistente de precios", dia,
                   asistente({{"modo", "porcentaje"}, {"porcentaje", "-3"}, {"desde el artículo", "1"},
                              {"hasta el artículo", "7"}, {"solo la familia 0001", "sí"},
                              {"deja el rango con el tabulador", "sí"}},
                             {"A"}))},
         {Resultado::Rechazado},
         kComoSeCrearon},
    });
}

// A purchase with a discount leaves the hammer's tariffs at its typed price
// plus their margins, unrounded: 2,59 at 64,2857 % is 4,25499963 in tariff
// B (and 4,58800111 in A), its last purchase at the net 2,20 (2,2015 to the
// cent). 0,50 more on B, C and F is 4,75499963, 4,75 at the price's
// decimals, never 4,76 as if B had been 4,255; its margin over 2,20 is
// 115,9091 %; the nail's B is 0,95, its margin kept (no cost to be over).
// C and F hold no price and stay empty.
TEST(Precios, ElAsistenteSumaSobreLaTarifaSinRedondearDeUnaCompra)
{
    cuadran({
        {"0,50 € en B, C y F tras comprar el martillo con un 15 % de descuento",
         {PasoFijo("nuevo albarán de compra", {2026, 2, 19},
                   {{"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"},
                    {"cantidad", "4"}, {"precio en céntimos", "259"}, {"con descuento", "sí"}, {"descuento", "15"},
                    {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"},
                    {"con pronto pago", "no"}}),
          PasoFijo("asistente de precios", {2026, 3, 14},
                   asistente({{"modo", "cantidad fija"}, {"cantidad", "0.50"}, {"desde el artículo", "1"},
                              {"hasta el artículo", "3"}, {"solo la familia 0001", "no"},
                              {"deja el rango con el tabulador", "sí"}},
                             {"B", "C", "F"}))},
         {Resultado::Hecho, Resultado::Hecho},
         {"0000000001|0.5|0.95|0.6|66.6667|50", "0000000002|4.588|4.75|15|77.1429|115.9091", kComoSeCrearon[2],
          kComoSeCrearon[3]}},
    });
}

// The periodic items of an article raised for a range of customers, and
// brought back item by item: the items of the manual (customers 44 and 46,
// 45,00 and 60,00) raised 2,5 % are 46,13 (46,125 half up) and 61,50, and
// back at 45,00 and 60,00; the hammer's of 43 and 45 (12,50 and 18,00) with
// 45 alone in the range lowered 0,75 € is 17,25 there and back, 43's never
// moved. The periodic run then bills them at those prices.
TEST(Precios, LasCuotasPeriodicasSubenYVuelven)
{
    const QDate dia(2026, 1, 20);
    const auto cuotas = [] {
        return deLaEmpresa("Clientes.mdb", "SELECT TRIM(clientescycarticulo), TRIM(clientescyccliente), clientescycprecio "
                                           "FROM clientescyctabla ORDER BY 1, 2");
    };
    const QStringList comoEran{"0000000002|0000000043|12.5", "0000000002|0000000045|18", "0000000003|0000000044|45",
                               "0000000003|0000000046|60", "0000000004|0000000043|30"};
    const struct {
        const char *nombre;
        E fijas;
    } casos[] = {
        {"un 2,5 % del manual a 44 y 46",
         {{"artículo", "0000000003"}, {"desde el cliente", "0000000044"}, {"hasta el cliente", "0000000046"},
          {"en porcentaje", "sí"}, {"porcentaje", "2,5"}}},
        {"0,75 € menos del martillo a 45 solo",
         {{"artículo", "0000000002"}, {"desde el cliente", "0000000045"}, {"hasta el cliente", "0000000045"},
          {"en porcentaje", "no"}, {"importe", "-0,75"}}},
    };
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<Paso> pasos{PasoFijo("actualiza las cuotas periódicas", dia, c.fijas),
                                      PasoFijo("facturación automática", {2026, 2, 1}, {})};
        const Informe i = Ejecuta(pasos);
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados.front(), Resultado::Hecho) << i.relato.join(u'\n').toStdString();
        EXPECT_EQ(cuotas().join(u' ').toStdString(), comoEran.join(u' ').toStdString());
    }
}

// A currency's exchange value typed with the comma or the point key: stored
// with every decimal typed, and read back so.
TEST(Precios, ElValorDeUnaDivisaSeGuardaComoSeTeclea)
{
    const struct {
        const char *valor, *punto, *guardado;
    } casos[] = {{"1,0856", "no", "1.0856"}, {"0,006010121", "sí", "0.006010121"}, {"166,386", "sí", "166.386"}};
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        const Informe i = Ejecuta({PasoFijo("valor de una divisa", {2026, 1, 20},
                                            {{"divisa", "0002"}, {"valor", c.valor}, {"con la tecla del punto", c.punto}})});
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.resultados, std::vector<Resultado>{Resultado::Hecho}) << i.relato.join(u'\n').toStdString();
        EXPECT_EQ(guardado(test::programDir() + QStringLiteral("/divisas.mdb"),
                           "SELECT MONCODIGO, MONVALOR FROM MONEDATAB WHERE MONCODIGO = '0002'"),
                  QStringList{QStringLiteral("0002|") + QLatin1String(c.guardado)});
    }
}
