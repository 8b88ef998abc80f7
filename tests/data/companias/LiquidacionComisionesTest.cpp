// Commission settlements that remember what they paid: a row that goes to
// another representative or away, a return, a period that overlaps one
// settled before, the representatives' range, and the rows' marks.
#include "data/CierraBases.h"
#include "data/companias/Comisiones.h"
#include "data/companias/LiquidacionComisiones.h"
#include "platform/core/Sesion.h"
#include "support/PuestosALaVez.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// The folder of the workstation that runs the other workstations' test.
constexpr const char *VariableOtroPuesto = "TORVEX_LIQUIDACION_OTRO_PUESTO";

void liquida(const char *desde, const char *hasta, const char *dia, double de = 1, double a = 9999)
{
    PeriodoLiquidacion p;
    p.representanteDesde = de;
    p.representanteHasta = a;
    p.desde = QDate::fromString(QString::fromLatin1(desde), QStringLiteral("dd/MM/yyyy"));
    p.hasta = QDate::fromString(QString::fromLatin1(hasta), QStringLiteral("dd/MM/yyyy"));
    LiquidaComisiones(p, QDate::fromString(QString::fromLatin1(dia), QStringLiteral("dd/MM/yyyy")));
}

class Liquidaciones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CIERRABASES();
        sesion().EjercicioActivo = QStringLiteral("2026");
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00061")));
        QDir(sesion().CarpetaEmpresa).removeRecursively();
        QDir().mkpath(sesion().CarpetaEmpresa);
        CreaBDComisiones();
        AbreBDComisiones();
    }
    void TearDown() override { CIERRABASES(); }

    // The row of a document's first line, as its save writes it: its sale
    // and commission as the document stores them.
    static void fila(const char *representante, double numero, const char *tipo, const char *fecha, double venta,
                     double comision)
    {
        FilaComision f;
        f.documento = numero;
        f.serie = QString::fromLatin1(QLatin1String(tipo) == QLatin1String("DEVO") ? "AB" : "00");
        f.tipoDocumento = QString::fromLatin1(tipo);
        f.articulo = QStringLiteral("A1");
        f.linea = 1;
        f.representante = QString::fromLatin1(representante);
        f.porcentaje = 5;
        f.importeComision = comision;
        f.fecha = QString::fromLatin1(fecha);
        f.importeLinea = venta;
        ASSERT_TRUE(GuardaComision(f));
    }

    // Each settlement: number, representative, period, and what each of its
    // lines paid (document/kind sale commission).
    static QStringList liquidaciones()
    {
        QStringList l;
        dao::RecordsetRef rs = BaseComisiones->OpenRecordset(
            QStringLiteral("SELECT LIQNUMERO, LIQREPRESENTANTE, LIQDESDE, LIQHASTA, LIQVENTAS, LIQCOMISION, "
                           "(SELECT GROUP_CONCAT(x, ' ') FROM (SELECT printf('%d/%s %g %g', LIQLDOCUMENTO, LIQLTIPO, "
                           "LIQLVENTA, LIQLCOMISION) AS x FROM LIQUIDACIONESLINEAS WHERE LIQLNUMERO = LIQNUMERO "
                           "ORDER BY LIQLTIPO, LIQLDOCUMENTO)) FROM LIQUIDACIONES ORDER BY LIQNUMERO"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            l << QStringLiteral("%1 %2 %3-%4 %5 %6: %7")
                     .arg(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(),
                          rs->value(3).toString(), rs->value(4).toString(), rs->value(5).toString(),
                          rs->value(6).toString());
        rs->Close();
        return l;
    }

    // Each row's document, kind, mark and day paid.
    static QStringList marcas()
    {
        QStringList l;
        dao::RecordsetRef rs = BaseComisiones->OpenRecordset(
            QStringLiteral("SELECT COMIDOCUMENTO, COMISIONESDOCUMENTO, COMILIQUIDADO, IFNULL(COMIFECHAPAGO, '-') FROM "
                           "COMISIONESTAB ORDER BY COMISIONESDOCUMENTO, COMIDOCUMENTO"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            l << QStringLiteral("%1/%2 %3 %4").arg(rs->value(0).toString(), rs->value(1).toString(),
                                                  rs->value(2).toString(), rs->value(3).toString());
        rs->Close();
        return l;
    }
};

TEST_F(Liquidaciones, UnaFilaQuePasaAOtroRepresentanteOSeVaDevuelveLoPagado)
{
    fila("0002", 1, "FACT", "10/06/2026", 100, 5);
    fila("0002", 2, "FACT", "12/06/2026", 40, 2);
    fila("0002", 1, "DEVO", "14/06/2026", 20, 1); // a return, against
    liquida("01/06/2026", "30/06/2026", "01/07/2026");
    EXPECT_EQ(marcas(), (QStringList{"1/DEVO 1 01/07/2026", "1/FACT 1 01/07/2026", "2/FACT 1 01/07/2026"}));
    // Invoice 1 saved again under 0003; invoice 2 deleted.
    fila("0003", 1, "FACT", "10/06/2026", 100, 5);
    ASSERT_EQ(BorraComisionesDocumento(2, QStringLiteral("FACT"), QStringLiteral("00")), 1);
    liquida("01/07/2026", "31/07/2026", "01/08/2026");
    EXPECT_EQ(liquidaciones(),
              (QStringList{"1 0002 01/06/2026-30/06/2026 120 6: 1/DEVO -20 -1 1/FACT 100 5 2/FACT 40 2",
                           // 0002 is owed nothing of the rows it lost; 0003 settles June when it does.
                           "2 0002 01/07/2026-31/07/2026 -140 -7: 1/FACT -100 -5 2/FACT -40 -2",
                           "3 0003 01/07/2026-31/07/2026 0 0: "}));
    EXPECT_EQ(marcas(), (QStringList{"1/DEVO 1 01/07/2026", "1/FACT 0 -"}));
    liquida("01/06/2026", "30/06/2026", "02/08/2026", 3, 3);
    EXPECT_EQ(liquidaciones().value(3), "4 0003 01/06/2026-30/06/2026 100 5: 1/FACT 100 5");
    EXPECT_EQ(marcas(), (QStringList{"1/DEVO 1 01/07/2026", "1/FACT 1 02/08/2026"}));
}

TEST_F(Liquidaciones, UnPeriodoYaLiquidadoNoSeLiquidaDosVecesYUnoQueSolapaPagaLoQueFalta)
{
    fila("0002", 1, "FACT", "10/06/2026", 100, 5);
    fila("0002", 2, "FACT", "20/06/2026", 60, 3);
    fila("0009", 3, "FACT", "20/06/2026", 80, 4);
    // Representatives 1 to 5: 0009 waits for its own.
    liquida("01/06/2026", "15/06/2026", "16/06/2026", 1, 5);
    EXPECT_EQ(RepresentantesSinLiquidar({1, 5, QDate(2026, 6, 1), QDate(2026, 6, 15)}), QStringList{});
    EXPECT_EQ(RepresentantesSinLiquidar({1, 9999, QDate(2026, 6, 1), QDate(2026, 6, 15)}), QStringList{"0009"});
    // The same period again pays nothing more; the month pays what is left.
    liquida("01/06/2026", "15/06/2026", "17/06/2026", 1, 5);
    liquida("01/06/2026", "30/06/2026", "01/07/2026", 1, 5);
    EXPECT_EQ(liquidaciones(), (QStringList{"1 0002 01/06/2026-15/06/2026 100 5: 1/FACT 100 5",
                                            "2 0002 01/06/2026-30/06/2026 60 3: 2/FACT 60 3"}));
    // A row saved again as it was is still paid once the marks are read again.
    fila("0002", 1, "FACT", "10/06/2026", 100, 5);
    EXPECT_EQ(marcas().value(0), "1/FACT 0 -");
    MarcaComisionesLiquidadas();
    EXPECT_EQ(marcas(), (QStringList{"1/FACT 1 16/06/2026", "2/FACT 1 01/07/2026", "3/FACT 0 -"}));
}

// Another workstation on the same company: run only by the tests of
// Liquidaciones, in processes of their own.
class LiquidacionEnOtroPuesto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString carpeta = qEnvironmentVariable(VariableOtroPuesto);
        if (carpeta.isEmpty())
            GTEST_SKIP() << "run by Liquidaciones' tests as their other workstations";
        qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
        sesion().EjercicioActivo = QStringLiteral("2026");
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00061")));
        AbreBDComisiones();
    }
    void TearDown() override { CIERRABASES(); }
};

TEST_F(LiquidacionEnOtroPuesto, LiquidaJunio)
{
    ASSERT_NO_THROW(liquida("01/06/2026", "30/06/2026", "01/07/2026"));
}

// Two workstations settling June at the same moment settle it once: the
// second finds it settled inside its unit of work.
TEST_F(Liquidaciones, DosPuestosQueLiquidanElMismoMesALaVezLoLiquidanUnaVez)
{
    fila("0002", 1, "FACT", "10/06/2026", 100, 5);
    fila("0003", 2, "FACT", "12/06/2026", 40, 2);
    CIERRABASES();
    test::PuestosALaVez("LiquidacionEnOtroPuesto.LiquidaJunio", QString::fromLatin1(VariableOtroPuesto), {{}, {}, {}});
    AbreBDComisiones();
    EXPECT_EQ(liquidaciones(), (QStringList{"1 0002 01/06/2026-30/06/2026 100 5: 1/FACT 100 5",
                                            "2 0003 01/06/2026-30/06/2026 40 2: 2/FACT 40 2"}));
}

} // namespace
