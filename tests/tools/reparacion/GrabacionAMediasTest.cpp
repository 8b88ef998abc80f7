// Utilidades → Mantenimiento de Bases de Datos on a company TORVEX made
// while a save over more of its files than one commit takes (as an order
// converted into a posted invoice) is still half done: its saver stopped
// after the rest of the save, its accumulations and its stock, had landed
// with their own commit and before it cleared the record that says so. The
// accumulations' file carries a trigger another tool left, so the run
// rebuilds it; the save ends whole and once: the stock taken and the sales
// accumulated once, the invoice in, nothing left pending.
#include "MantenimientoDeEmpresa.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/FinPrograma.h"
#include "support/InstalacionDePrueba.h"
#include "support/SeguimientoPlantado.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

using namespace torvex;

namespace {

double valor(const QString &ruta, const QString &sql)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta);
    const double v = b->Lookup(sql).toDouble();
    b->Close();
    return v;
}

struct Parada {};

} // namespace

TEST(GrabacionAMedias, LaReparacionDejaEnteraUnaGrabacionQueQuedoAMedias)
{
    test::InstalacionDePrueba instalacion;
    session::FijaTerminador([](int) {});
    test::alTerminar([] { session::FijaTerminador({}); });
    const QString empresa = QDir::cleanPath(instalacion.CarpetaEmpresa()) + u'/';
    const QString acumulados = empresa + QStringLiteral("Acumulados 2026.MDB");
    const QString stocks = empresa + QStringLiteral("STOCKS2026.MDB");
    const QString facturas = empresa + QStringLiteral("Facturas2026.MDB");
    {
        dao::DatabaseRef s = data::EspacioTrabajo().OpenDatabase(stocks);
        s->Execute(QStringLiteral("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK) VALUES ('TORNILLO', "
                                  "'0001', 2000)"));
        s->Close();
        dao::DatabaseRef a = data::EspacioTrabajo().OpenDatabase(acumulados);
        a->Execute(QStringLiteral("INSERT INTO ACUMCTA (ACUCTANUM, ACUCTANOM, ACUCTAJUNH) VALUES ('7000000000', "
                                  "'Ventas de mercaderías', 0)"));
        a->Close();
    }

    // The invoice with the first eleven files, the accumulations and the stock after them.
    {
        std::vector<dao::DatabaseRef> bases;
        for (const char *f : {"Facturas2026.MDB", "Pedidos2026.MDB", "Clientes.mdb", "Contadortmp2026.mdb",
                              "Apuntes del ejercicio2026.mdb", "Plan Contable.MDB", "RECIBOSCARTERA.MDB",
                              "Comisiones2026.MDB", "caducidades2026.MDB", "REPRESENTANTES DE EMPRESA.MDB",
                              "Albaranes2026.MDB", "Acumulados 2026.MDB", "STOCKS2026.MDB"})
            bases.push_back(data::EspacioTrabajo().OpenDatabase(empresa + QString::fromUtf8(f)));
        dao::FollowUps::followUpCommitted = [] { throw Parada{}; };
        try {
            dao::UnitOfWork grabacion(bases);
            bases[0]->Execute(QStringLiteral("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal) VALUES (1, '00')"));
            bases[11]->Execute(QStringLiteral("UPDATE ACUMCTA SET ACUCTAJUNH = ACUCTAJUNH + 30 WHERE ACUCTANUM = "
                                              "'7000000000'"));
            bases[12]->Execute(QStringLiteral("UPDATE CSTOCK SET CSTOCKSTOCK = CSTOCKSTOCK - 3 WHERE CSTOCKARTICULO = "
                                              "'TORNILLO'"));
            grabacion.commit();
            ADD_FAILURE() << "the saver was not stopped";
        } catch (const Parada &) {
        }
        dao::FollowUps::followUpCommitted = nullptr;
        for (dao::DatabaseRef &b : bases)
            b->Close();
    }
    data::CIERRABASES();
    ASSERT_EQ(test::SeguimientosEn(facturas), 1);
    ASSERT_EQ(test::CuentaEn(acumulados, "SELECT COUNT(*) FROM __tvx_followup_landed"), 1) << "the rest landed with its mark";
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(acumulados).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TRIGGER otro AFTER INSERT ON ACUMCTA BEGIN SELECT 1; END", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    test::ReparaLaEmpresa(instalacion.empresa);
    ASSERT_EQ(guion.Mensajes().size(), 2) << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(guion.Mensajes()[0].startsWith(QStringLiteral("La base de datos %1 estaba dañada y se ha reconstruido")
                                                   .arg(QDir::toNativeSeparators(acumulados))))
        << guion.Mensajes()[0].toStdString();
    EXPECT_TRUE(guion.Mensajes()[0].endsWith(QStringLiteral("Se ha quitado lo que su diseño no tiene: el disparador otro "
                                                            "de la tabla ACUMCTA.")))
        << guion.Mensajes()[0].toStdString();

    EXPECT_EQ(test::SeguimientosEn(facturas), 0);
    EXPECT_EQ(valor(stocks, QStringLiteral("SELECT CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = 'TORNILLO'")), 1997);
    EXPECT_EQ(valor(acumulados, QStringLiteral("SELECT ACUCTAJUNH FROM ACUMCTA WHERE ACUCTANUM = '7000000000'")), 30);
    EXPECT_EQ(valor(facturas, QStringLiteral("SELECT COUNT(*) FROM FacturaTabla WHERE FACTURANumero = 1")), 1);
}
