// The one cost rule over a year's purchases, worked out by hand: the stock
// carried in, the order of a day's purchases and returns, a return of more
// than there is, zero prices, the cent, and units that are no whole numbers;
// and the cost a new year carries in, also into a year opened before.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/CostesCompras.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/companias/Stocks.h"
#include "data/empresa/TiposIva.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace torvex;
using namespace torvex::data;

namespace {

// A purchase line: its day of 2027, its kind (0 a note, 1 an invoice), its
// number, its units and its net amount.
CompraCoste compra(int dia, int mes, int clase, double numero, double unidades, double importe)
{
    CompraCoste c;
    c.fecha = QDate(2027, mes, dia);
    c.clase = clase;
    c.numero = numero;
    c.serie = QStringLiteral("00");
    c.linea = 1;
    c.unidades = unidades;
    c.importe = importe;
    return c;
}

struct Caso {
    const char *que;
    double iniciales;
    data::CosteArrastrado arrastre;
    std::vector<CompraCoste> compras;
    QDate hasta;
    // What the rule gives: units and value the average stands on, the
    // average, the last price.
    double unidades, valor;
    std::optional<double> medio, ultima;
};

TEST(CosteCompras, CadaCasoDaLoQueSaleAMano)
{
    const QDate todo;
    const Caso casos[] = {
        // 100 carried at 6,00, 20 back on the 10th, 30 at 7,00 on the 15th.
        {"el stock arrastrado es la primera compra", 100, {6.0, 6.0},
         {compra(10, 1, 0, 1, -20, -120), compra(15, 1, 0, 2, 30, 210)}, todo, 110, 690, 6.27, 7.0},
        {"entre la devolución y la compra", 100, {6.0, 6.0},
         {compra(10, 1, 0, 1, -20, -120), compra(15, 1, 0, 2, 30, 210)}, QDate(2027, 1, 12), 80, 480, 6.0, 6.0},
        // 100 at 6,00 and 150 back at 8,00: nothing left, at the 6,00 it met.
        {"una devolución de más de lo que hay", 0, {},
         {compra(2, 1, 0, 1, 100, 600), compra(3, 1, 0, 2, -150, -1200)}, todo, 0, 0, 6.0, 6.0},
        {"y la compra siguiente empieza de cero", 0, {},
         {compra(2, 1, 0, 1, 100, 600), compra(3, 1, 0, 2, -150, -1200), compra(4, 1, 0, 3, 10, 80)}, todo, 10, 80,
         8.0, 8.0},
        // A note returning 10 typed before one buying 10 the same day: the
        // purchase comes first, so the return takes it all.
        {"las compras del día antes que sus devoluciones", 0, {},
         {compra(5, 3, 0, 1, -10, -50), compra(5, 3, 0, 2, 10, 50)}, todo, 0, 0, 5.0, 5.0},
        // Of one day, an invoice after a note, then the higher number.
        {"la última del día: la factura tras el albarán", 0, {},
         {compra(6, 3, 1, 1, 2, 13), compra(6, 3, 0, 3, 1, 7)}, todo, 3, 20, 6.67, 6.5},
        {"la última del día: el número mayor", 0, {},
         {compra(6, 3, 0, 4, 1, 8), compra(6, 3, 0, 2, 1, 9)}, todo, 2, 17, 8.5, 8.0},
        // Free units lower the average but teach no price.
        {"una compra a precio cero", 0, {}, {compra(7, 3, 0, 1, 10, 60), compra(8, 3, 0, 2, 10, 0)}, todo, 20, 60, 3.0,
         6.0},
        // 3 for 10,00 cost 3,33 each; one back leaves 2 at 3,33; one more at
        // 4,00: 10,66 / 3 = 3,55.
        {"el céntimo de cada precio", 0, {},
         {compra(9, 3, 0, 1, 3, 10), compra(10, 3, 0, 2, -1, -3.33), compra(11, 3, 0, 3, 1, 4)}, todo, 3, 10.66,
         3.55, 4.0},
        // A cost carried with no units on the shelf: the cost stands until a
        // purchase, which then is the whole average.
        {"un coste arrastrado sin unidades", 0, {6.0, 6.5}, {}, todo, 0, 0, 6.0, 6.5},
        {"y su primera compra", -5, {6.0, 6.5}, {compra(12, 3, 0, 1, 10, 80)}, todo, 10, 80, 8.0, 8.0},
        // Units carried with no cost to value them at do not count.
        {"unidades arrastradas sin coste", 40, {}, {compra(12, 3, 0, 1, 10, 80)}, todo, 10, 80, 8.0, 8.0},
        // 2,5 kg for 10,00 and 1,5 kg for 7,50: 17,50 / 4 = 4,375, up to 4,38.
        {"unidades que no son enteras", 0, {}, {compra(13, 3, 0, 1, 2.5, 10), compra(14, 3, 0, 2, 1.5, 7.5)}, todo,
         4, 17.5, 4.38, 5.0},
        {"nada comprado ni arrastrado", 0, {}, {}, todo, 0, 0, std::nullopt, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const data::EstadoCoste e = data::AplicaCompras(c.iniciales, c.arrastre, c.compras, c.hasta);
        EXPECT_DOUBLE_EQ(e.unidades, c.unidades);
        EXPECT_DOUBLE_EQ(e.valor, c.valor);
        EXPECT_EQ(e.medio, c.medio);
        EXPECT_EQ(e.ultima, c.ultima);
    }
}

TEST(CosteCompras, ElPrecioNetoEsElImporteEntreLasUnidadesAlCentimo)
{
    const struct {
        double importe, unidades, precio;
    } casos[] = {{705.6, 80, 8.82}, {10, 3, 3.33}, {20, 3, 6.67}, {0.125, 1, 0.13}, {-120, -20, 6}, {50, 0, 0}};
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(data::PrecioNetoCompra(c.importe, c.unidades), c.precio) << c.importe << " / " << c.unidades;
}

// The company opened on the year, as the session opens it.
void abreEjercicio(const char *ejercicio)
{
    CIERRABASES();
    sesion().EjercicioActivo = QString::fromLatin1(ejercicio);
    CreaBDEmpresas();
    AbreBDEmpresas();
    CreaBDTiposIva();
    AbreBDTiposIva();
    AbreEmpresaActiva();
}

// The article's cost carried into the open year: average and last price.
QString arrastrado()
{
    dao::RecordsetRef rs = BaseStocks->OpenRecordset(
        QStringLiteral("SELECT IFNULL(CSTOCKCOSTEMEDIO, '-'), IFNULL(CSTOCKCOSTEULTIMA, '-') FROM CSTOCKCOSTE WHERE "
                       "CSTOCKCOSTEARTICULO = '0000000001'"),
        dao::RecordsetType::Snapshot);
    const QString t = rs->eof() ? QStringLiteral("nada") : rs->value(0).toString() + u' ' + rs->value(1).toString();
    rs->Close();
    return t;
}

// 2026 buys 100 at 6,00 and 50 at 9,00 less 10 % (405,00, 8,10 each): 2027
// opens carrying (600 + 405) / 150 = 6,70 and a last price of 8,10. A year
// whose file was made before years carried their costs gets them at its
// next opening, once.
TEST(CostesArrastrados, ElAnioNuevoLlevaElCosteDelViejoYUnoAbiertoAntesLoRecibeAlAbrirse)
{
    CIERRABASES();
    ui::DialogosGuion guion;
    sesion().EjercicioActivo = QStringLiteral("2026");
    sesion().UsuarioActivo = QStringLiteral("ADMIN");
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00062")));
    QDir(sesion().CarpetaEmpresa).removeRecursively();
    QDir().mkpath(sesion().CarpetaEmpresa);
    CreacionEmpresa::Creador();
    {
        dao::DatabaseRef notas = EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("ComprasAlbaranes2026.MDB")));
        notas->Execute(QStringLiteral("INSERT INTO ComprasAlbaranesTabla (COMPRASALBARANNumero, COMPRASALBARANCanal, "
                                      "COMPRASALBARANFecha, COMPRASALBARANNumcli) VALUES (1, '00', '10/05/2026', '7'), "
                                      "(2, '00', '20/11/2026', '7')"));
        notas->Execute(QStringLiteral("INSERT INTO COMPRASALBARANESLineas (COMPRASALBARAN2Numero, COMPRASALBARAN2Linea, "
                                      "COMPRASALBARAN2Canal, COMPRASALBARAN2CodArticulo, COMPRASALBARAN2Cantidad, "
                                      "COMPRASALBARAN2Importe) VALUES (1, 1, '00', '0000000001', 100, 600), "
                                      "(2, 1, '00', '0000000001', 50, 405)"));
        notas->Close();
    }
    abreEjercicio("2027");
    EXPECT_EQ(arrastrado(), "6.7 8.1");

    // As a year opened by an earlier build: nothing carried, its level before.
    BaseStocks->Execute(QStringLiteral("DELETE FROM CSTOCKCOSTE"));
    ActualizacionEmpresa::FijaNivelEsquema(4);
    abreEjercicio("2027");
    EXPECT_EQ(ActualizacionEmpresa::NivelEsquema(), ActualizacionEmpresa::NivelActual);
    EXPECT_EQ(arrastrado(), "6.7 8.1");
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    CIERRABASES();
}

} // namespace
