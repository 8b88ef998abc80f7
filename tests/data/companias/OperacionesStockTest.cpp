// The stock row operations other programs share, the article's figures
// following its rows, the stock file of each year, and two programs moving
// one article at once.
#include "EmpresaConStock.h"
#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

class OperacionesStock : public test::EmpresaConStock
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EmpresaConStock::SetUp());
        CreaBDArticulos();
        AbreBDArticulos();
        ASSERT_TRUE(BaseArticulos.isSet());
    }

    static void fila(const QString &articulo, const QString &almacen, double stock, double reservado = 0,
                     double pteEntrar = 0)
    {
        CambioStock c;
        c.articulo = articulo;
        c.almacen = almacen;
        c.stock = stock;
        c.reservado = reservado;
        c.pteEntrar = pteEntrar;
        c.ultimaEntrada = QStringLiteral("01/02/2026");
        c.ultimaSalida = QStringLiteral("02/02/2026");
        AplicaCambioStock(c);
    }
    static void articulo(const char *codigo, double stockMin, const char *servicio = "0")
    {
        RsArticulosTabla->AddNew();
        RsArticulosTabla->setValue("ArtCodigo", codigo);
        RsArticulosTabla->setValue("StockMin", stockMin);
        RsArticulosTabla->setValue("Stock", 7.0);
        RsArticulosTabla->setValue("TipoEsServicio", servicio);
        RsArticulosTabla->Update();
    }
    static double deArticulo(const char *codigo, const char *campo)
    {
        RsArticulosTabla->setIndex("ArtCodigoIndice");
        RsArticulosTabla->Seek("=", {codigo});
        return RsArticulosTabla->value(campo).toDouble();
    }
    static double documentoPendiente(const char *articulo, const char *almacen)
    {
        RsCSTOCK->setIndex("CSTOCKINDICENUM");
        RsCSTOCK->Seek("=", {articulo, almacen});
        return RsCSTOCK->noMatch() ? -1 : RsCSTOCK->value("CSTOCKDOCUPTESALIDA").toDouble();
    }
};

TEST_F(OperacionesStock, ElRegistroDeStockMueveLaFilaYSeVacia)
{
    fila("A1", "0001", 10, 4, 2);
    struct Caso {
        const char *nombre;
        void (*operacion)(RegistroStock &);
        const char *articulo;
        QVariant cantidad, reservado, pteEntrar;
        double stock, reservadoFinal, pteEntrarFinal;
        const char *entrada, *salida;
    };
    const Caso casos[] = {
        // A negated quantity gives stock back; an empty or zero reservation keeps it.
        {"salida devuelve", SalidaStock, "A1", -5.0, 0.0, QVariant(), 15, 4, 2, "01/02/2026", "10/06/2026"},
        {"salida reserva", SalidaStock, "A1", 1.0, QStringLiteral("3"), QVariant(), 14, 1, 2, "01/02/2026", "10/06/2026"},
        {"salida sin fila", SalidaStock, "B2", 4.0, QVariant(), QVariant(), -4, 0, 0, "", "10/06/2026"},
        {"entrada", EntradaStock, "A1", 6.0, 9.0, QVariant(), 20, 1, 2, "10/06/2026", "10/06/2026"},
        {"entrada sin fila", EntradaStock, "C3", 6.0, QVariant(), QVariant(), 6, 0, 0, "10/06/2026", ""},
        // The article window's own figures, written over the row; a figure
        // that is no number keeps the row's.
        {"escribe", EscribeRegistroStock, "A1", QStringLiteral("8"), QStringLiteral("x"), QStringLiteral("3"), 8, 1,
         3, "10/06/2026", "10/06/2026"},
        {"escribe sin pendientes", EscribeRegistroStock, "A1", 9.0, 2.0, QVariant(), 9, 2, 3, "10/06/2026",
         "10/06/2026"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        RegistroStock r;
        r.StockArticulo = QString::fromLatin1(k.articulo);
        r.StockAlmacen = QStringLiteral("0001");
        r.StockCantidad = k.cantidad;
        r.StockReservado = k.reservado;
        r.StockPteEntrar = k.pteEntrar;
        r.StockUltimaEntrada = QStringLiteral("10/06/2026");
        r.StockUltimaSalida = QStringLiteral("10/06/2026");
        if (k.operacion == EntradaStock && QString(k.articulo) == "C3")
            r.StockUltimaSalida = QVariant();
        k.operacion(r);
        const auto f = LeeFilaStock(QString::fromLatin1(k.articulo), "0001");
        ASSERT_TRUE(f);
        EXPECT_EQ(f->stock, k.stock);
        EXPECT_EQ(f->reservado.value_or(0), k.reservadoFinal);
        EXPECT_EQ(f->pteEntrar.value_or(0), k.pteEntrarFinal);
        EXPECT_EQ(f->ultimaEntrada.value_or(""), k.entrada);
        EXPECT_EQ(f->ultimaSalida.value_or(""), k.salida);
        // Emptied, so that nothing of this call reaches the next.
        EXPECT_FALSE(r.StockArticulo.isValid());
        EXPECT_FALSE(r.StockCantidad.isValid());
        EXPECT_FALSE(r.StockUltimaSalida.isValid());
    }
}

TEST_F(OperacionesStock, DescuentosYPendientes)
{
    const QString hoy = QStringLiteral("15/06/2026");
    DescuentaStockAlmacen("A1", "0001", 3, QStringLiteral("1/2/2026"));
    EXPECT_EQ(LeeFilaStock("A1", "0001")->stock, -3); // a missing row is added
    EXPECT_EQ(LeeFilaStock("A1", "0001")->ultimaSalida, "01/02/2026");
    DescuentaStockAlmacen("a1", "0001", 2, QStringLiteral("no es fecha"));
    EXPECT_EQ(LeeFilaStock("A1", "0001")->stock, -5);
    EXPECT_EQ(LeeFilaStock("A1", "0001")->ultimaSalida, hoy);

    ActualizaStockPendiente("O'B", "0002", 4, 12, 2);
    auto f = LeeFilaStock("O'B", "0002");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->reservado, 4);
    EXPECT_EQ(f->stock, 0);
    EXPECT_EQ(documentoPendiente("O'B", "0002"), 12);
    ActualizaStockPendiente("o'b", "0002", -4, 15, 2);
    EXPECT_EQ(LeeFilaStock("O'B", "0002")->reservado, 0);
    EXPECT_EQ(documentoPendiente("O'B", "0002"), 15);

    ActualizaStockPendiente("O'B", "0002", 6, 20, 1);
    f = LeeFilaStock("O'B", "0002");
    EXPECT_EQ(f->pteEntrar, 6);
    EXPECT_EQ(f->reservado, 0);
    EXPECT_EQ(documentoPendiente("O'B", "0002"), 15); // purchases name no order there
    ActualizaStockPendiente("Z9", "0001", 6, 20, 3);
    EXPECT_FALSE(LeeFilaStock("Z9", "0001"));
}

TEST_F(OperacionesStock, ElArticuloSigueLaSumaDeSusAlmacenes)
{
    articulo("A1", 4);
    articulo("SRV", 0, "1");
    fila("A1", "0001", 10);
    fila("A1", "0002", -3);
    fila("A1", "0003", 5);
    fila("SRV", "0001", 2);
    ActualizaStockArticulo("A1 ");
    EXPECT_EQ(deArticulo("A1", "Stock"), 12);
    EXPECT_EQ(deArticulo("A1", "StockVenta"), 8);
    EXPECT_EQ(StockTotalArticulo("A1"), 12);
    // A service keeps its own figures.
    ActualizaStockArticulo("SRV");
    EXPECT_EQ(deArticulo("SRV", "Stock"), 7);
    EXPECT_TRUE(EsServicio("SRV"));
    EXPECT_FALSE(EsServicio("A1"));
    EXPECT_FALSE(EsServicio("NOEXISTE"));
    ActualizaStockArticulo("NOEXISTE");
    CierraBDStocks();
    EXPECT_FALSE(StockTotalArticulo("A1"));
    EXPECT_THROW(ActualizaStockArticulo("A1"), dao::Error);
}

TEST_F(OperacionesStock, CadaEjercicioTieneSuFicheroYCrearloOtraVezNoLoToca)
{
    fila("A1", "0001", 10, 3, 2);
    const QString ruta2026 = sesion().CarpetaEmpresa + "STOCKS2026.MDB";
    CierraBDStocks();
    QFile f(ruta2026);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    CreaBDStocks();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();
    CierraBDStocks(); // closing twice is harmless

    // A new year starts with the figures the earlier one ends with: the
    // stock on the shelf, as its opening stock too, and what its orders
    // still reserve or wait for; the dates are the earlier year's own.
    sesion().EjercicioActivo = QStringLiteral("2027");
    CreaBDStocks();
    AbreBDStocks();
    EXPECT_TRUE(QFile::exists(sesion().CarpetaEmpresa + "STOCKS2027.MDB"));
    const std::optional<FilaStock> arrastrada = LeeFilaStock("A1", "0001");
    ASSERT_TRUE(arrastrada);
    EXPECT_EQ(arrastrada->stock, 10);
    EXPECT_EQ(arrastrada->reservado, 3);
    EXPECT_EQ(arrastrada->pteEntrar, 2);
    EXPECT_EQ(arrastrada->ultimaEntrada, std::nullopt);
    ASSERT_TRUE(BuscaFila(RsCSTOCK, QStringLiteral("CSTOCKINDICENUM"), {"A1", "0001"}));
    EXPECT_EQ(RsCSTOCK->value("CSTOCKINICIAL").toDouble(), 10);
    // The year before a company's first has no earlier stock: it starts with
    // no rows, and a row added there holds no opening stock.
    CierraBDStocks();
    sesion().EjercicioActivo = QStringLiteral("2025");
    CreaBDStocks();
    AbreBDStocks();
    EXPECT_FALSE(LeeFilaStock("A1", "0001"));
    fila("A1", "0001", 4);
    ASSERT_TRUE(BuscaFila(RsCSTOCK, QStringLiteral("CSTOCKINDICENUM"), {"A1", "0001"}));
    EXPECT_TRUE(RsCSTOCK->value("CSTOCKINICIAL").isNull());
    CierraBDStocks();
    EXPECT_EQ(EjercicioAnteriorDeStocks(QStringLiteral("2027")), QStringLiteral("2026"));
    EXPECT_EQ(EjercicioAnteriorDeStocks(QStringLiteral("2026")), QStringLiteral("2025"));
    EXPECT_EQ(EjercicioAnteriorDeStocks(QStringLiteral("2025")), std::nullopt);
}

// A move of 2026 with 2027 and 2028 opened after it reaches both in its
// unit of work: what 2026 ends with is what 2027 opens with, and so on, so
// each later row moves by its figures and its opening stock by the stock;
// the dates stay the year's own, and a row missing there is added. The
// article's stock is the latest year's. A unit rolled back leaves all three.
TEST_F(OperacionesStock, UnMovimientoDeUnAnioLlegaALosSiguientesEnSuUnidad)
{
    articulo("A1", 0);
    articulo("B1", 0);
    fila("A1", "0001", 10);
    const auto abre = [](const char *anio) {
        CierraBDStocks();
        sesion().EjercicioActivo = QString::fromLatin1(anio);
        CreaBDStocks();
        AbreBDStocks();
    };
    abre("2027");
    fila("A1", "0001", -3);
    abre("2028");
    abre("2026");
    // "stock|opening|reserved|last entry" of each year's row.
    const auto filas = [](const char *articulo) {
        QStringList v;
        for (const char *anio : {"2026", "2027", "2028"}) {
            dao::DatabaseRef b = EspacioTrabajo().OpenDatabase(
                sesion().CarpetaEmpresa + QStringLiteral("STOCKS%1.MDB").arg(QLatin1String(anio)),
                dao::OpenMode::ReadOnly);
            dao::RecordsetRef rs = b->OpenRecordset(
                QStringLiteral("SELECT CSTOCKSTOCK, CSTOCKINICIAL, CSTOCKRESERVADO, CSTOCKULTIMAENTRADA FROM CSTOCK "
                               "WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = '0001'"),
                dao::RecordsetType::Snapshot, {QString::fromLatin1(articulo)});
            QStringList f;
            if (!rs->eof())
                for (int i = 0; i < 4; ++i)
                    f << (rs->value(i).isNull() ? QStringLiteral("-") : rs->value(i).toString());
            v << f.join(u'|');
            rs->Close();
            b->Close();
        }
        return v;
    };
    ASSERT_EQ(filas("A1"), (QStringList{"10|-|0|01/02/2026", "7|10|0|01/02/2026", "7|7|0|-"}));

    const auto mueve = [](const char *articulo, double stock, double reservado, bool confirma) {
        dao::UnitOfWork u({BaseStocks, BaseArticulos});
        CambioStock c;
        c.articulo = QString::fromLatin1(articulo);
        c.almacen = QStringLiteral("0001");
        c.stock = stock;
        c.reservado = reservado;
        c.ultimaEntrada = QStringLiteral("28/12/2026");
        AplicaCambioStock(c);
        ActualizaStockArticulo(c.articulo);
        if (confirma)
            u.commit();
    };
    mueve("A1", 4, 2, false);
    EXPECT_EQ(filas("A1"), (QStringList{"10|-|0|01/02/2026", "7|10|0|01/02/2026", "7|7|0|-"}));
    mueve("A1", 4, 2, true);
    EXPECT_EQ(filas("A1"), (QStringList{"14|-|2|28/12/2026", "11|14|2|01/02/2026", "11|11|2|-"}));
    EXPECT_EQ(deArticulo("A1", "Stock"), 11);
    mueve("B1", 5, 0, true);
    EXPECT_EQ(filas("B1"), (QStringList{"5|-|0|28/12/2026", "5|5|0|-", "5|5|0|-"}));
    EXPECT_EQ(deArticulo("B1", "Stock"), 5);

    // An article first stocked in 2027, then reserved in 2026 with nothing
    // on its shelf there: 2026 now ends with its row at 0, which 2027 opens
    // with; 2028 opened with 2027's 3 and keeps them.
    articulo("C1", 0);
    abre("2027");
    fila("C1", "0001", 3);
    abre("2026");
    ASSERT_EQ(filas("C1"), (QStringList{"", "3|-|0|01/02/2026", "3|3|0|-"}));
    mueve("C1", 0, 2, true);
    EXPECT_EQ(filas("C1"), (QStringList{"0|-|2|28/12/2026", "3|0|2|01/02/2026", "3|3|2|-"}));
}

TEST_F(OperacionesStock, DosProgramasQueMuevenElMismoArticuloSumanTodo)
{
    articulo("A1", 0);
    fila("A1", "0001", 0);
    CIERRABASES();
    // Both open their files first and then move together, so every move of
    // one falls among the other's: a lost update shows within a few moves.
    const auto arranca = [](QProcess &p, const char *cantidad) {
        p.start(QStringLiteral(TORVEX_MUEVE_STOCK_HELPER),
                {"00001", "2026", "A1", "0001", QString::fromLatin1(cantidad), "40"});
    };
    QProcess uno, otro;
    arranca(uno, "1");
    arranca(otro, "-3");
    for (QProcess *p : {&uno, &otro}) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
        ASSERT_EQ(p->readLine().trimmed(), "listo");
    }
    for (QProcess *p : {&uno, &otro})
        p->write("ya\n");
    for (QProcess *p : {&uno, &otro}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    AbreBDStocks();
    AbreBDArticulos();
    EXPECT_EQ(LeeFilaStock("A1", "0001")->stock, -80);
    EXPECT_EQ(deArticulo("A1", "Stock"), -80);
}

} // namespace
