// Commission rows of the sales documents, one per line and series, and the
// portfolio kinds a company opens with.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/Comisiones.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/UnitOfWork.h"
#include "support/ExpectDaoError.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Starts each test with an empty folder for company 00060 and opens nothing itself. Tests call
// abre() when they are ready, since one of them must first put an older commissions file in place.
class Comisiones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Files left open by an earlier test are closed before their folder is removed.
        CIERRABASES();
        // The commissions file carries the year in its name, as Comisiones2026.MDB below shows, so
        // the year is fixed before any file is created.
        sesion().EjercicioActivo = QStringLiteral("2026");
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00060")));
        QDir(sesion().CarpetaEmpresa).removeRecursively();
        QDir().mkpath(sesion().CarpetaEmpresa);
    }
    void TearDown() override { CIERRABASES(); }

    // Creates and then opens the commissions file and the four document files. A file that already
    // exists keeps its layout, which the update test relies on. Inside the loop, abre is the
    // opening function of the pair and hides this method.
    static void abre()
    {
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {CreaBDComisiones, AbreBDComisiones},
                 {CreaBDFacturas, AbreBDFacturas},
                 {CreaBDAlbaranes, AbreBDAlbaranes},
                 {CreaBDPedidos, AbreBDPedidos},
                 {CreaBDPresupuestos, AbreBDPresupuestos}}) {
            crea();
            abre();
        }
    }

    // Builds a complete row in which the number, series, article, amount and kind vary. The line
    // is fixed at 1, so rows of one document need different articles to stay apart. The commission
    // is 5% of the amount, 5 for 100; a caller that changes porcentaje afterwards doesn't change
    // importeComision with it.
    static FilaComision linea(double numero, const char *serie, const char *articulo, double importe,
                              const char *tipo = "FACT")
    {
        FilaComision f;
        f.documento = numero;
        f.serie = QString::fromLatin1(serie);
        f.tipoDocumento = QString::fromLatin1(tipo);
        f.articulo = QString::fromLatin1(articulo);
        f.linea = 1;
        f.representante = QStringLiteral("0002");
        f.porcentaje = 5;
        f.importeComision = importe * 5 / 100;
        f.fecha = QStringLiteral("14/03/2026");
        f.importeLinea = importe;
        f.cantidad = 2;
        f.codigoCliente = QStringLiteral("0000000001");
        f.nombreCliente = QStringLiteral("Construcciones Ñandú S.A.");
        return f;
    }

    // Every row as "number/series/kind article line=amount settled".
    static QStringList filas()
    {
        QStringList l;
        // Reads through a snapshot of its own, so the position of the shared RsCOMISIONESTAB isn't
        // touched. The sort makes the list comparable: within 7/00, ALBA comes before FACT. A null
        // settled mark shows as nothing after the last blank.
        auto rs = BaseComisiones->OpenRecordset(
            QStringLiteral("SELECT * FROM COMISIONESTAB ORDER BY COMIDOCUMENTO, COMICANAL, COMISIONESDOCUMENTO"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            l << QStringLiteral("%1/%2/%3 %4 %5=%6 %7")
                     .arg(rs->value("COMIDOCUMENTO").toDouble())
                     .arg(rs->value("COMICANAL").toString(), rs->value("COMISIONESDOCUMENTO").toString(),
                          rs->value("COMIARTICULO").toString())
                     .arg(rs->value("COMILINEA").toDouble())
                     .arg(rs->value("COMIPRECIOVENTA").toDouble())
                     .arg(rs->value("COMILIQUIDADO").toString());
        return l;
    }
};

TEST_F(Comisiones, DosSeriesConElMismoNumeroGuardanCadaUnaSusFilas)
{
    abre();
    {
        // The saves are kept by commit(); leaving the block without it undoes them, as the next
        // test shows.
        dao::UnitOfWork u(BaseComisiones);
        EXPECT_TRUE(GuardaComision(linea(7, "00", "TORN-8", 100)));
        EXPECT_TRUE(GuardaComision(linea(7, "01", "TORN-8", 300)));
        EXPECT_TRUE(GuardaComision(linea(7, "00", "TORN-8", 40, "ALBA")));
        FilaComision sin = linea(8, "00", "MART", 10);
        sin.porcentaje = 0; // a line without commission has no row
        EXPECT_FALSE(GuardaComision(sin));
        u.commit();
    }
    EXPECT_EQ(filas(), (QStringList{"7/00/ALBA TORN-8 1=40 0", "7/00/FACT TORN-8 1=100 0", "7/01/FACT TORN-8 1=300 0"}));

    // Saving series 01 again rewrites its own row only, back to not settled.
    BaseComisiones->Execute(QStringLiteral("UPDATE COMISIONESTAB SET COMILIQUIDADO = '1'"));
    // The blanks around the series and the article are trimmed before the key is looked up, so
    // this hits the existing 01 row and doesn't add a fourth.
    EXPECT_TRUE(GuardaComision(linea(7, " 01 ", " TORN-8 ", 350)));
    EXPECT_EQ(filas(), (QStringList{"7/00/ALBA TORN-8 1=40 1", "7/00/FACT TORN-8 1=100 1", "7/01/FACT TORN-8 1=350 0"}));

    // Deleting invoice 00/7 leaves the other series and the delivery note.
    EXPECT_EQ(BorraComisionesDocumento(7, QStringLiteral("FACT"), QStringLiteral("00")), 1);
    EXPECT_EQ(filas(), (QStringList{"7/00/ALBA TORN-8 1=40 1", "7/01/FACT TORN-8 1=350 0"}));
}

TEST_F(Comisiones, UnValorRechazadoNoDejaLaFilaAMedias)
{
    abre();
    FilaComision larga = linea(9, "00", "TORN-8", 10);
    // A client name of 36 characters doesn't fit its column, so the save fails partway through
    // filling the row.
    larga.nombreCliente = QString(36, u'x');
    {
        dao::UnitOfWork u(BaseComisiones);
        EXPECT_TRUE(GuardaComision(linea(9, "00", "MART", 5)));
        EXPECT_DAO_ERROR(GuardaComision(larga), dao::err::FieldTooSmall);
        // The failed save has cancelled its own pending row, leaving the shared recordset ready
        // for the next one.
        EXPECT_EQ(RsCOMISIONESTAB->editMode(), dao::EditMode::None);
    } // the save's unit rolls back: neither line stays
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(Comisiones, LaActualizacionPoneLaSerieDeCadaFilaEnSuClave)
{
    // A commissions file of an earlier version: no series, and rows from
    // before the kind was kept, which the key then left out.
    EsquemaFichero viejo = EsquemaComisiones();
    // The old layout is made from the present one by taking the series out. The column must leave
    // the key as well, as an index can't name a field the table lacks.
    std::erase_if(viejo[0].campos, [](const CampoEsquema &c) { return c.nombre == QLatin1String("COMICANAL"); });
    viejo[0].indices[0].campos = QStringList{"COMIDOCUMENTO", "COMIARTICULO", "COMILINEA"};
    // Has to come before abre(), whose create step would otherwise make the file with the present
    // layout.
    ASSERT_EQ(CreaFichero(RutaEmpresa(QStringLiteral("Comisiones2026.MDB")), viejo), ResultadoCrea::Creado);
    abre();
    // Confirms that opening alone doesn't add the series; without this the update below might have
    // nothing to do.
    ASSERT_FALSE(RsCOMISIONESTAB->hasField(QStringLiteral("COMICANAL")));
    // Invoice 5 exists in series 01 only, invoice 6 in two series, and the
    // delivery note 5 nowhere.
    for (const auto &[numero, serie] : {std::pair{5, "01"}, {6, "00"}, {6, "02"}}) {
        TablaFacturas->AddNew();
        TablaFacturas->setValue("FACTURANumero", numero);
        TablaFacturas->setValue("FACTURACanal", serie);
        TablaFacturas->Update();
    }
    // The articles differ within invoice number 5 because the old key holds just document, article
    // and line: two rows with 5, A1 and 1 would clash whatever their kind.
    const struct {
        double numero;
        QVariant tipo;
        const char *articulo;
    } viejas[] = {{5, "FACT", "A1"}, {5, QVariant(), "A2"}, {6, "FACT", "A1"}, {5, "ALBA", "A3"}, {4, "DEVO", "A1"}};
    for (const auto &v : viejas) {
        RsCOMISIONESTAB->AddNew();
        RsCOMISIONESTAB->setValue("COMIDOCUMENTO", v.numero);
        RsCOMISIONESTAB->setValue("COMIARTICULO", v.articulo);
        RsCOMISIONESTAB->setValue("COMILINEA", 1);
        // Left unset, the kind stays null, as in the oldest rows.
        if (!v.tipo.isNull())
            RsCOMISIONESTAB->setValue("COMISIONESDOCUMENTO", v.tipo);
        RsCOMISIONESTAB->Update();
    }

    EXPECT_TRUE(ActualizacionEmpresa::ClaveComisionesConSerie());
    // Fetched after the update, since the key it describes is the rebuilt one.
    const auto clave = BaseComisiones->TableDefs()["COMISIONESTAB"]->Indexes()["COMIREPINDICE"];
    EXPECT_EQ(clave->fieldNames().join(u','), "COMIDOCUMENTO,COMIARTICULO,COMILINEA,COMISIONESDOCUMENTO,COMICANAL");
    EXPECT_TRUE(clave->primary());
    // FACT 5 takes 01, the one series that has invoice 5, and the row without a kind is treated as
    // an invoice and takes it too. Invoice 6, found in 00 and 02, ends in 00, and so does delivery
    // note 5, which doesn't exist. The DEVO row gets AB.
    EXPECT_EQ(filas(), (QStringList{"4/AB/DEVO A1 1=0 ", "5/00/ALBA A3 1=0 ", "5/01/ A2 1=0 ", "5/01/FACT A1 1=0 ",
                                    "6/00/FACT A1 1=0 "}));
    // The recordset is open again, and a new save of series 02 keeps its own row.
    EXPECT_TRUE(GuardaComision(linea(6, "02", "A1", 20)));
    // Five old rows plus the new one. It differs from 6/00/FACT A1 in the series alone, so the old
    // key would have taken them for the same row.
    EXPECT_EQ(filas().size(), 6);
    const QStringList antes = filas();
    // A second run succeeds and changes nothing, so the update may be repeated on a file already
    // converted.
    EXPECT_TRUE(ActualizacionEmpresa::ClaveComisionesConSerie());
    EXPECT_EQ(filas(), antes);
}

TEST_F(Comisiones, LasCarterasPorDefectoVuelvenYLasEditadasSeRespetan)
{
    const auto carteras = [] {
        QStringList l;
        auto rs = BaseCarteraContabilidad->OpenRecordset(
            QStringLiteral("SELECT CarCodigo, CarDescripcion, CarTipo FROM CarteraTabla ORDER BY CarCodigo"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            l << rs->value(0).toString() + " " + rs->value(1).toString() + " " + rs->value(2).toString();
        return l;
    };
    // The first call closes a file that isn't open yet, so closing must accept that.
    const auto apertura = [] {
        CierraBDCarteraContabilidad();
        CreaBDCarteraContabilidad();
        AbreBDCarteraContabilidad();
    };
    apertura();
    const QStringList iniciales{"0001 Clientes 0", "0002 Proveedores 0", "0003 Remesas 0", "0004 Impagados 0",
                                "0005 Caja 1"};
    EXPECT_EQ(carteras(), iniciales);

    // One default is deleted, one edited and one row added, so the next opening meets each case.
    BaseCarteraContabilidad->Execute(QStringLiteral("DELETE FROM CarteraTabla WHERE CarCodigo = '0002'"));
    BaseCarteraContabilidad->Execute(
        QStringLiteral("UPDATE CarteraTabla SET CarDescripcion = 'Caja central', CarTipo = '0' WHERE CarCodigo = '0005'"));
    RsCarteraTabla->AddNew();
    RsCarteraTabla->setValue("CarCodigo", "0009");
    RsCarteraTabla->setValue("CarDescripcion", "Clientes"); // names may repeat
    RsCarteraTabla->Update();
    // The first opening puts 0002 back; the second must find it there and add nothing.
    apertura();
    apertura();
    // 0005 keeps its edited name and type 0, though its default type is 1. 0009 ends in a blank
    // because its type was never set.
    EXPECT_EQ(carteras(), (QStringList{"0001 Clientes 0", "0002 Proveedores 0", "0003 Remesas 0", "0004 Impagados 0",
                                       "0005 Caja central 0", "0009 Clientes "}));
    CierraBDCarteraContabilidad();
    CierraBDCarteraContabilidad(); // closing twice says nothing
}

} // namespace
