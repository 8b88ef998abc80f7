// Stock moves written as additions on the row as it is in the file.
#include "support/ExpectDaoError.h"
#include "EmpresaConStock.h"

#include "data/CierraBases.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Every test drives the stock module through its global recordset and its functions. Starting rows
// go in through fila and results are read back with LeeFilaStock, so a wrong figure points at
// AplicaCambioStock.
class ControlStockTest : public test::EmpresaConStock
{
protected:
    // Writes the row directly, not as a move, so the starting figures do not depend on the code
    // being checked. The entry date and the 12 in CSTOCKDOCUPTESALIDA are fixed so that a move
    // that overwrote them would show.
    static void fila(const QString &articulo, const QString &almacen, double stock, double reservado, double pteSalir)
    {
        RsCSTOCK->AddNew();
        RsCSTOCK->setValue("CSTOCKARTICULO", articulo);
        RsCSTOCK->setValue("CSTOCKALMACEN", almacen);
        RsCSTOCK->setValue("CSTOCKSTOCK", stock);
        RsCSTOCK->setValue("CSTOCKRESERVADO", reservado);
        RsCSTOCK->setValue("CSTOCKPTESALIR", pteSalir);
        RsCSTOCK->setValue("CSTOCKULTIMAENTRADA", QStringLiteral("01/02/2026"));
        RsCSTOCK->setValue("CSTOCKDOCUPTESALIDA", 12.0);
        RsCSTOCK->Update();
    }
};

TEST_F(ControlStockTest, UnMovimientoSumaALaFilaYCreaLaQueFalta)
{
    fila("A1", "0001", 10, 4, 4);
    CambioStock salida;
    salida.articulo = "a1"; // codes compare as the file compares text
    salida.almacen = "0001";
    // Quantities in a move are signed differences, not new totals: 10 - 3 leaves 7, and 4 - 1
    // leaves 3.
    salida.stock = -3;
    salida.reservado = -1;
    salida.ultimaSalida = QStringLiteral("05/03/2026");
    AplicaCambioStock(salida);
    const auto f = LeeFilaStock("A1", "0001");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->stock, 7);
    EXPECT_EQ(f->reservado, 3);
    EXPECT_EQ(f->pteSalir, 4);                  // not moved: as it was
    EXPECT_EQ(f->ultimaEntrada, "01/02/2026");  // no date given: kept
    EXPECT_EQ(f->ultimaSalida, "05/03/2026");
    // Seek works on the current index, so that is set first; the values then follow the index's
    // own order, article before warehouse.
    RsCSTOCK->setIndex("CSTOCKINDICENUM");
    RsCSTOCK->Seek("=", {"A1", "0001"});
    EXPECT_EQ(RsCSTOCK->value("CSTOCKDOCUPTESALIDA").toDouble(), 12); // a field no move names

    CambioStock entrada;
    entrada.articulo = "B2";
    entrada.almacen = "0002";
    entrada.stock = 5;
    entrada.pteEntrar = 2;
    AplicaCambioStock(entrada);
    const auto nueva = LeeFilaStock("B2", "0002");
    ASSERT_TRUE(nueva);
    EXPECT_EQ(nueva->stock, 5);
    EXPECT_EQ(nueva->pteEntrar, 2);
    EXPECT_EQ(nueva->reservado, 0);
    EXPECT_FALSE(nueva->ultimaEntrada);
    // The row is made for the one warehouse the move names, not for the article everywhere.
    EXPECT_FALSE(LeeFilaStock("B2", "0001"));

    // Nothing to move writes nothing, not even a row.
    CambioStock nada;
    nada.articulo = "C3";
    nada.almacen = "0001";
    AplicaCambioStock(nada);
    EXPECT_FALSE(LeeFilaStock("C3", "0001"));
}

// Weighed quantities moved one after another leave the row at the figure
// they add up to, not at what adding doubles leaves (0,1 ten times is 1, and
// 4,7 × 15,35 then values at 72,15, not 72,14).
TEST_F(ControlStockTest, LosMovimientosDeDecimalesDejanLaFilaEnLoQueSuman)
{
    fila("A1", "0001", 0, 0, 0);
    CambioStock paso;
    paso.articulo = "A1";
    paso.almacen = "0001";
    paso.stock = 0.1;
    paso.reservado = 0.1;
    for (int i = 0; i < 10; ++i)
        AplicaCambioStock(paso);
    CambioStock peso = paso;
    peso.stock = 1.15;
    // The copy still carries the 0.1 of paso, and two more moves of it would take the reserved
    // figure past 1.
    peso.reservado = 0;
    AplicaCambioStock(peso);
    peso.stock = 2.55;
    AplicaCambioStock(peso);
    const auto f = LeeFilaStock("A1", "0001");
    ASSERT_TRUE(f);
    // EXPECT_EQ compares doubles exactly, with no tolerance: 1 + 1.15 + 2.55 has to be read back
    // as the very double written 4.7.
    EXPECT_EQ(f->stock, 4.7);
    EXPECT_EQ(f->reservado, 1.0);
}

TEST_F(ControlStockTest, AlmacenesConExistenciasYFicheroCerrado)
{
    // Rows go in out of order and the list comes back sorted. A row of zeros is left out, while a
    // reserved 2 without stock counts, and so does a negative stock.
    fila("A1", "0002", 0, 0, 0);
    fila("A1", "0003", 0, 2, 0);
    fila("A1", "0001", -1, 0, 0);
    fila("B2", "0001", 0, 0, 0);
    EXPECT_EQ(AlmacenesConExistencias("A1"), (QStringList{"0001", "0003"}));
    EXPECT_EQ(AlmacenesConExistencias("B2"), QStringList());
    CierraBDStocks();
    // A closed file gives no value at all, unlike the empty list of B2 above, so a caller can tell
    // "none" from "not known". A move, which has no such answer to give, raises an error instead.
    EXPECT_FALSE(AlmacenesConExistencias("A1"));
    EXPECT_FALSE(LeeFilaStock("A1", "0001"));
    CambioStock c;
    c.articulo = "A1";
    c.almacen = "0001";
    c.stock = 1;
    EXPECT_DAO_ERROR(AplicaCambioStock(c), dao::err::ObjectNotSet);
}

TEST_F(ControlStockTest, DentroDeUnaUnidadQueFallaNoQuedaNada)
{
    fila("A1", "0001", 10, 0, 0);
    {
        // The inner block ends the unit before the checks read. Both moves go with it: the one
        // that took 10 to 15 and the one that made the row of 0009.
        dao::UnitOfWork u(BaseStocks);
        CambioStock c;
        c.articulo = "A1";
        c.almacen = "0001";
        c.stock = 5;
        AplicaCambioStock(c);
        c.almacen = "0009";
        AplicaCambioStock(c);
        // left without commit
    }
    EXPECT_EQ(LeeFilaStock("A1", "0001")->stock, 10);
    EXPECT_FALSE(LeeFilaStock("A1", "0009"));
}

TEST_F(ControlStockTest, LosMovimientosDeOtroProgramaSeSuman)
{
    fila("A1", "0001", 10, 0, 0);
    // Runs the move in a separate process, which opens the files by itself. A failed ASSERT here
    // leaves only the lambda: the test is marked as failed but its body goes on.
    const auto mueve = [](const char *almacen, const char *cantidad) {
        QProcess otro;
        otro.start(QStringLiteral(TORVEX_MUEVE_STOCK_HELPER),
                   {"00001", "2026", "A1", QString::fromLatin1(almacen), QString::fromLatin1(cantidad)});
        ASSERT_TRUE(otro.waitForFinished(30000));
        EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    };
    mueve("0001", "-3");
    mueve("0002", "4");
    CambioStock c;
    c.articulo = "A1";
    c.almacen = "0001";
    c.stock = 2;
    AplicaCambioStock(c);
    // 10 - 3 + 2. A move worked out from the 10 this process wrote would leave 12 and lose the
    // other program's units.
    EXPECT_EQ(LeeFilaStock("A1", "0001")->stock, 9);
    EXPECT_EQ(LeeFilaStock("A1", "0002")->stock, 4);
}

} // namespace
