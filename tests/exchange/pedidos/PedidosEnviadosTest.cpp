/*
 * Runs the order export and import windows from end to end over real database files in fresh
 * folders. The fixture fills a small company with orders of two series, and the tests press
 * side-bar entries by key, queue the dialog answers beforehand, then compare table rows as text.
 * Export tests check the sent file against the company's tables; the import test carries that file
 * into a second company and watches its orders and counter. The open company is shared global
 * state, so databases are closed before the company folder changes, and an answer must be queued
 * before the click that asks for it.
 */
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/ventas/Pedidos.h"
#include "exchange/pedidos/PedidosEnviados.h"
#include "exchange/pedidos/exportdocus.h"

#include <QLabel>
#include "exchange/pedidos/impdocus.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QToolButton>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::data;
using namespace torvex::exchange;

namespace {

// Adds one order to the open company. The amounts follow from the number: order 2 gets a base of
// 201.
void pedido(double n, const char *serie, const char *cliente, int lineas)
{
    BasePedidos->Execute(
        QStringLiteral("INSERT INTO PedidosTabla (PEDIDOSNumero, PEDIDOSCanal, PEDIDOSNombrecli, PEDIDOSFecha, "
                       "PEDIDOSNumcli, PEDIDOSBases1) VALUES (?, ?, ?, ?, ?, ?)"),
        {n, QString::fromLatin1(serie), QString::fromUtf8(cliente), QStringLiteral("05/03/2026"),
         QStringLiteral("0000000002"), 100.5 * n});
    for (int l = 1; l <= lineas; ++l)
        BasePedidos->Execute(
            QStringLiteral("INSERT INTO PEDIDOSLineas (PEDIDOS2Numero, PEDIDOS2Linea, PEDIDOS2Canal, PEDIDOS2CodArticulo, "
                           "PEDIDOS2DetalleArticulo, PEDIDOS2Cantidad, PEDIDOS2DocuVa, PEDIDOS2PrecioTpv) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {n, l, QString::fromLatin1(serie), QStringLiteral("ART%1").arg(l), QStringLiteral("detalle\nlargo"), 2.5 * l,
             l == 2 ? 7.0 : 0.0, 9.0});
}

// Every row of a table, each as "field=value" of its first `campos` fields.
QStringList filas(const dao::DatabaseRef &b, const char *sql, int campos)
{
    QStringList t;
    dao::RecordsetRef rs = b->OpenRecordset(QString::fromLatin1(sql), dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList f;
        // The caller's count must not exceed the fields of the query. A null reads "X=<null>" and
        // an empty text "X=", so a comparison tells the two apart.
        for (int i = 0; i < campos; ++i)
            f << rs->fieldName(i) + u'=' + rs->value(i).toString() + (rs->value(i).isNull() ? QStringLiteral("<null>") : QString());
        t << f.join(u'|');
    }
    rs->Close();
    return t;
}

class PedidosEnviadosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::FailingVfs::install();
        CIERRABASES();
        FijaBarraPrincipal(nullptr); // series "00"
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        sesion().EjercicioActivo = QStringLiteral("2026");
        // The tables must exist before the database is opened, and both steps work in the folder
        // and year set just above.
        CreaBDPedidos();
        AbreBDPedidos();
        ASSERT_TRUE(BasePedidos.isSet());
        // Order 2 goes in before order 1, so a list that shows 1 first has been sorted. Order 1 of
        // series AB shares its number with one of series 00, which shows up any selection by
        // number alone.
        pedido(2, "00", "Sin líneas", 0);
        pedido(1, "00", "Ferretería Núñez", 2);
        pedido(1, "AB", "Otra serie", 1);
    }
    void TearDown() override
    {
        // The window goes first, while the databases are still open. Clearing the write failures
        // keeps a failed test from spoiling the next one.
        ventana.reset();
        test::FailingVfs::clear();
        CIERRABASES();
    }
    // The grid belongs to the window, so reja is valid just as long as this window lives.
    void abre()
    {
        ventana = std::make_unique<exportdocus>();
        reja = ventana->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    }
    void pulsa(const char *clave)
    {
        auto *barra = ventana->findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        barra->ClickItem(barra->FindItem(QString::fromLatin1(clave)));
    }
    // Sets every order row, so ticks left by an earlier run do not count. Row 0 is the heading and
    // column 3 holds the tick; an empty list unticks all rows.
    void marcaSolo(std::initializer_list<int> filasMarcadas)
    {
        for (int r = 1; r < reja->Rows(); ++r)
            reja->setCellChecked(ui::CellRange(r, 3), std::find(filasMarcadas.begin(), filasMarcadas.end(), r)
                                                              != filasMarcadas.end()
                                                          ? ui::FlexGrid::Checked
                                                          : ui::FlexGrid::Unchecked);
    }
    // Opens the sent file afresh on each call, because an export may have replaced it. The caller
    // closes it.
    static dao::DatabaseRef abreEnvio()
    {
        return EspacioTrabajo().OpenDatabase(RutaPedidosEnviados(), dao::OpenMode::ReadOnly);
    }

    ui::DialogosGuion dialogos;
    std::unique_ptr<exportdocus> ventana;
    ui::FlexGrid *reja = nullptr;
};

TEST_F(PedidosEnviadosTest, ExportsTheTickedOrdersFieldForFieldInTheExchangeLayout)
{
    abre();
    // Checked before any export: opening the window is enough to have the folder.
    EXPECT_TRUE(QDir(CarpetaElementosEnviados()).exists());
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("lblSerie"))->text(),
              "Pedidos de la serie 00, la que muestra la barra principal.");
    // Heading plus orders 1 and 2 of series 00; the AB order is left out.
    ASSERT_EQ(reja->Rows(), 3);
    EXPECT_EQ(reja->TextMatrix(1, 2), QStringLiteral("1"));
    EXPECT_EQ(reja->TextMatrix(1, 0), QStringLiteral("Ferretería Núñez"));
    EXPECT_EQ(reja->TextMatrix(2, 2), QStringLiteral("2"));
    // No row is ticked yet, so flipping them ticks both.
    pulsa("TODO");
    pulsa("EMPEZAR");
    // There is no earlier file to replace, hence no question, and no working file may stay beside
    // the result.
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    EXPECT_EQ(QDir(CarpetaElementosEnviados()).entryList(QDir::Files), QStringList{"PedidosEnviados.mdb"});

    dao::DatabaseRef envio = abreEnvio();
    // The layout: lines first, the company tables' leading fields, their indexes.
    auto &defs = envio->TableDefs();
    // Each entry reads name:fields:indexes, in the order the file holds its tables.
    QStringList tablas;
    for (int i = 0; i < defs.count(); ++i)
        tablas << defs[i]->name() + u':' + QString::number(defs[i]->Fields().count()) + u':'
                      + QString::number(defs[i]->Indexes().count());
    EXPECT_EQ(tablas, (QStringList{"PEDIDOSLineas:41:1", "PedidosTabla:81:3"}));
    EXPECT_EQ(envio->TableDefs()[1]->Fields()[80]->name(), QStringLiteral("PEDIDOSCampoLibreMemo5"));

    // Headers and lines of series "00" only, each value as the company holds it.
    EXPECT_EQ(filas(envio, "SELECT * FROM PedidosTabla ORDER BY PEDIDOSNumero", 81).join(u'\n').toStdString(),
              filas(BasePedidos, "SELECT * FROM PedidosTabla WHERE PEDIDOSCanal = '00' ORDER BY PEDIDOSNumero", 81)
                  .join(u'\n')
                  .toStdString());
    const QStringList lineas = filas(envio, "SELECT * FROM PEDIDOSLineas ORDER BY PEDIDOS2Linea", 41);
    EXPECT_EQ(lineas.join(u'\n').toStdString(),
              filas(BasePedidos, "SELECT * FROM PEDIDOSLineas WHERE PEDIDOS2Canal = '00' ORDER BY PEDIDOS2Linea", 41)
                  .join(u'\n')
                  .toStdString());
    ASSERT_EQ(lineas.size(), 2);
    // The closing bar pins the whole value: 70 or a longer text would not match.
    EXPECT_TRUE(lineas[1].contains(QStringLiteral("PEDIDOS2DocuVa=7|")));
    EXPECT_TRUE(lineas[0].contains(QStringLiteral("PEDIDOS2DetalleArticulo=detalle\nlargo|")));
    envio->Close();
}

TEST_F(PedidosEnviadosTest, AnEarlierFileIsReplacedOnlyWhenAskedAndAFailureKeepsIt)
{
    // Sorted by number and series, since number 1 exists in both series and the order of rows must
    // be repeatable.
    const char *todo = "SELECT * FROM PedidosTabla ORDER BY PEDIDOSNumero, PEDIDOSCanal";
    const QStringList antes = filas(BasePedidos, todo, 84);
    abre();
    pulsa("TODO");
    pulsa("EMPEZAR");
    // Closes the file before returning, so the next export does not find it held open by the test.
    auto cabeceras = [] {
        dao::DatabaseRef e = abreEnvio();
        const QStringList t = filas(e, "SELECT PEDIDOSNumero FROM PedidosTabla ORDER BY PEDIDOSNumero", 1);
        e->Close();
        return t;
    };
    ASSERT_EQ(cabeceras(), (QStringList{"PEDIDOSNumero=1", "PEDIDOSNumero=2"}));

    struct Caso {
        int respuesta;
        bool falla;
        QStringList quedan;
    };
    // The cases run in sequence on the same file. It starts with orders 1 and 2 while just order 2
    // is ticked, so a file that holds 2 alone proves a replacement. The refusal and the failed
    // write must both leave 1 and 2.
    const Caso casos[] = {
        {ui::vbNo, false, {"PEDIDOSNumero=1", "PEDIDOSNumero=2"}},
        {ui::vbYes, true, {"PEDIDOSNumero=1", "PEDIDOSNumero=2"}},
        {ui::vbYes, false, {"PEDIDOSNumero=2"}},
    };
    for (const Caso &c : casos) {
        // The last digit of the trace is 1 for the failing case.
        SCOPED_TRACE(c.respuesta * 10 + c.falla);
        dialogos.Limpia();
        marcaSolo({2});
        dialogos.Responde(c.respuesta);
        if (c.falla) {
            // A second answer is needed here, for the message that reports the failure after the
            // question has been accepted.
            dialogos.Responde(ui::vbOK);
            // The failure hits the working file, not the one already in place.
            test::FailingVfs::failAlways(QStringLiteral("PedidosEnviados-nuevo.mdb"), test::FailingVfs::Op::Write);
        }
        pulsa("EMPEZAR");
        test::FailingVfs::clear();
        EXPECT_EQ(dialogos.Peticiones().first().texto,
                  QStringLiteral("El fichero %1 ya existe. ¿Desea sustituirlo?").arg(RutaPedidosEnviados()));
        EXPECT_EQ(dialogos.Peticiones().size(), c.falla ? 2 : 1);
        if (c.falla) {
            EXPECT_TRUE(dialogos.Mensajes().last().startsWith(QStringLiteral("No se ha podido escribir el fichero ")));
        }
        EXPECT_EQ(cabeceras(), c.quedan);
        // Holds after the failed write too: the working file must not be left behind.
        EXPECT_EQ(QDir(CarpetaElementosEnviados()).entryList(QDir::Files), QStringList{"PedidosEnviados.mdb"});
        EXPECT_TRUE(dialogos.Errores().isEmpty());
    }
    // Nothing ticked asks nothing and keeps the file.
    dialogos.Limpia();
    marcaSolo({});
    pulsa("EMPEZAR");
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    EXPECT_EQ(cabeceras(), QStringList{"PEDIDOSNumero=2"});
    // The company's orders are only read.
    EXPECT_EQ(filas(BasePedidos, todo, 84), antes);
}

TEST_F(PedidosEnviadosTest, TicksFlipFromTheSideBarAndTheTickHeading)
{
    abre();
    // With one row ticked beforehand, flipping differs from ticking all: row 1 goes off and row 2
    // comes on.
    reja->setCellChecked(ui::CellRange(1, 3), ui::FlexGrid::Checked);
    pulsa("TODO");
    EXPECT_EQ(reja->CellChecked(1, 3), ui::FlexGrid::Unchecked);
    EXPECT_EQ(reja->CellChecked(2, 3), ui::FlexGrid::Checked);
}

// Company A's orders go to company B field for field; B's counter follows,
// a served order of B is replaced only when the user says so, and a fault
// half-way leaves B as it was.
TEST_F(PedidosEnviadosTest, ImportsIntoAnotherCompanyInOneUnitPerOrder)
{
    const char *cabeceras = "SELECT * FROM PedidosTabla WHERE PEDIDOSCanal = '00' AND PEDIDOSNumero = %1";
    const char *lineas = "SELECT * FROM PEDIDOSLineas WHERE PEDIDOS2Canal = '00' AND PEDIDOS2Numero = %1 ORDER BY PEDIDOS2Linea";
    // Reads whichever company is open at the time of the call, so the same helper serves A first
    // and B later.
    auto de = [](const char *sql, int n, int campos) {
        return filas(BasePedidos, QString::fromLatin1(sql).arg(n).toLatin1().constData(), campos);
    };
    // No export window is opened in this test, so the folder has to be made here.
    QDir().mkpath(CarpetaElementosEnviados());
    // An empty text means the export succeeded.
    ASSERT_EQ(ExportaPedidos({1, 2}, QStringLiteral("00"), RutaPedidosEnviados()).toStdString(), "");
    // 81 is the number of header fields that travel in the file; the company's own table has more.
    const QStringList a1 = de(cabeceras, 1, 81) + de(lineas, 1, 41);
    const QStringList a2 = de(cabeceras, 2, 81);
    // The copy lies in a folder of its own, as the sent file's path is worked out from the active
    // company.
    const QString recibido = test::freshDir(QStringLiteral("recibidos")) + QStringLiteral("/PedidosEnviados.mdb");
    ASSERT_TRUE(QFile::copy(RutaPedidosEnviados(), recibido));

    // Company B: order 2 with a served line and a till code of its own.
    CIERRABASES();
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("empB")) + QStringLiteral("/");
    CreaBDPedidos();
    AbreBDPedidos();
    CreaBDContadores();
    AbreBDContadores();
    pedido(2, "00", "Local", 1);
    // The local order has a single line, which pedido leaves at 0, so this makes it served.
    BasePedidos->Execute(QStringLiteral("UPDATE PEDIDOSLineas SET PEDIDOS2DocuVa = 5"), {});
    BasePedidos->Execute(QStringLiteral("UPDATE PedidosTabla SET PEDIDOSCodigoCaja = 'C1'"), {});
    // Takes 84 header fields, so that a refusal is checked on the fields that do not travel as
    // well.
    const QStringList b2 = de(cabeceras, 2, 84) + de(lineas, 2, 41);
    auto contador = [] {
        dao::RecordsetRef rs = BaseContadores->OpenRecordset(
            QStringLiteral("SELECT EmpNumPedidoVentas FROM ContadorTabla WHERE IdContador = '00'"),
            dao::RecordsetType::Snapshot);
        const double n = rs->value(0).toDouble();
        rs->Close();
        return n;
    };

    auto ventanaB = std::make_unique<impdocus>();
    auto *rejaB = ventanaB->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    // The answer to the file dialog is the path to pick.
    dialogos.Responde(recibido);
    ventanaB->findChild<QToolButton *>(QStringLiteral("Picture1"))->click();
    EXPECT_EQ(dialogos.Ultima().titulo, QStringLiteral("Base de datos Origen"));
    // The received orders first; every database a choice away.
    EXPECT_EQ(ui::FiltroQt(dialogos.Ultima().filtro), QStringLiteral("Pedidos (pedidos*.mdb);;Bases de datos (*.mdb)"));
    ventanaB->Comando(QStringLiteral("LEE"));
    ASSERT_EQ(rejaB->Rows(), 3);
    EXPECT_EQ(rejaB->TextMatrix(1, 0), QStringLiteral("Ferretería Núñez"));
    EXPECT_EQ(rejaB->TextMatrix(2, 0), QStringLiteral("Sin líneas"));
    // Pressed once for the whole test: the ticks stay between runs, and a second press would flip
    // them off.
    ventanaB->Comando(QStringLiteral("TODO"));

    // The counters file fails: order 1 is not taken in at all.
    test::FailingVfs::failAlways(QStringLiteral("Contadortmp2026.mdb"), test::FailingVfs::Op::Write);
    // The No answers the question about order 2, which B already holds as served; the OK closes
    // the list of orders not imported.
    dialogos.Responde(ui::vbNo).Responde(ui::vbOK);
    ventanaB->Comando(QStringLiteral("EMPEZAR"));
    test::FailingVfs::clear();
    EXPECT_TRUE(de(cabeceras, 1, 81).isEmpty());
    EXPECT_TRUE(de(lineas, 1, 41).isEmpty());
    EXPECT_TRUE(dialogos.Mensajes().last().startsWith(QStringLiteral("Estos pedidos no se han importado:\nPedido 1: ")));
    EXPECT_EQ(contador(), 0);

    // Refusing to replace the served order keeps it whole.
    dialogos.Limpia();
    dialogos.Responde(ui::vbNo);
    ventanaB->Comando(QStringLiteral("EMPEZAR"));
    // One question for two orders: B has no order 1 yet, so that one comes in without asking.
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto,
              QStringLiteral("El pedido 2 de la serie 00 tiene líneas servidas. ¿Desea sustituirlo por el recibido?"));
    EXPECT_EQ(de(cabeceras, 1, 81) + de(lineas, 1, 41), a1);
    EXPECT_EQ(de(cabeceras, 2, 84) + de(lineas, 2, 41), b2);
    // Order 1 came in and order 2 was refused, so the counter stops at 1.
    EXPECT_EQ(contador(), 1);

    // Saying yes replaces it: the received fields, B's till code, no lines.
    // Order 1, served in A, now asks too and comes in the same again.
    dialogos.Limpia();
    // Two answers now: order 1 brought its line with PEDIDOS2DocuVa 7 and is a served order of B
    // too.
    dialogos.Responde(ui::vbYes).Responde(ui::vbYes);
    ventanaB->Comando(QStringLiteral("EMPEZAR"));
    EXPECT_EQ(dialogos.Peticiones().size(), 2);
    EXPECT_EQ(de(cabeceras, 2, 81), a2);
    // The till code is field 82, just past the 81 received, so replacing the order must leave it
    // alone.
    EXPECT_TRUE(de(cabeceras, 2, 82).first().endsWith(QStringLiteral("|PEDIDOSCodigoCaja=C1")));
    // The received order 2 has no lines, so B's local line must go rather than stay mixed with the
    // new header.
    EXPECT_TRUE(de(lineas, 2, 41).isEmpty());
    EXPECT_EQ(de(cabeceras, 1, 81) + de(lineas, 1, 41), a1);
    EXPECT_EQ(contador(), 2);
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

} // namespace
