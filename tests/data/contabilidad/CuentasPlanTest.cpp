/*
 * Checks how accounts enter and leave the chart as other records need them. The first test follows
 * EscribeCuentaPlan, which adds a missing account and queues a text line for export, and counts
 * the queue after each call. The second fills customers, suppliers, banks, company settings and an
 * older journal with account numbers, then asks CuentaEnUso for the reason an account is held and
 * BorraCuentaPlan to remove it. The counts and results build on the earlier steps of the same
 * test, so the order of the calls matters.
 */
#include "Contabilidad.h"

#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Proveedores.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/maestros/Clientes.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"

#include <QFile>

using namespace torvex;
using namespace torvex::data;

namespace {

class CuentasPlanTest : public prueba::ContabilidadTest {
protected:
    // Returns the account and title of each queued line, or an empty list when nothing is queued.
    // Cutting at the second comma works only because the writer takes commas out of the title:
    // "4300000007,GARCIA  ANA,..." gives "4300000007,GARCIA  ANA".
    static QStringList lineasPlan()
    {
        QStringList l;
        for (RsEXPORTXTTABLAPLAN->MoveFirst(); !RsEXPORTXTTABLAPLAN->eof(); RsEXPORTXTTABLAPLAN->MoveNext())
            l << RsEXPORTXTTABLAPLAN->value(0).toString().section(',', 0, 1);
        return l;
    }
    // An invalid QVariant means the account is not in the chart, which the deletion checks below
    // rely on. It moves the shared chart cursor.
    static QVariant enPlan(const QString &numero, const char *campo)
    {
        Rscta->setIndex("indcta");
        Rscta->Seek("=", {numero});
        return Rscta->noMatch() ? QVariant() : Rscta->value(campo);
    }
};

TEST_F(CuentasPlanTest, MissingAccountsAreAddedAndQueuedOnce)
{
    CuentaEnCurso &c = cuentaEnCurso();
    // The name and the address both hold a comma, the character that separates the fields of the
    // export line.
    c = {"4300000007", "GARCIA, ANA", "C/ SOL, 2", "42001", "SORIA", "12345678Z", "975000000", ""};
    EXPECT_TRUE(EscribeCuentaPlan());
    EXPECT_EQ(enPlan("4300000007", "titulodelacuenta").toString(), "GARCIA, ANA") << "the chart keeps the comma";
    EXPECT_EQ(enPlan("4300000007", "telefono").toString(), "975000000");
    // The comma is replaced by a space rather than dropped, so together with the space that
    // followed it the name now has two.
    EXPECT_EQ(c.Titulo, "GARCIA  ANA") << "the record keeps the text of the line";
    EXPECT_EQ(lineasPlan(), QStringList{"4300000007,GARCIA  ANA"});

    // A customer account again: the chart stays, the line goes again.
    c.Titulo = "GARCIA ANA MARIA";
    EXPECT_TRUE(EscribeCuentaPlan());
    EXPECT_EQ(enPlan("4300000007", "titulodelacuenta").toString(), "GARCIA, ANA");
    // The second line is queued although the chart was not touched, so the queue grows from 1 to
    // 2.
    EXPECT_EQ(lineasPlan().size(), 2);

    // Any other existing account: nothing at all.
    CuentaEnCurso proveedor{"4000000001", "PROVEEDOR", "", "", "", "", "", ""};
    // The first call adds the account and queues the third line. The second finds it there and
    // still returns true, but neither retitles it nor queues a line.
    EXPECT_TRUE(EscribeCuentaPlan(proveedor));
    proveedor.Titulo = "OTRO NOMBRE";
    EXPECT_TRUE(EscribeCuentaPlan(proveedor));
    EXPECT_EQ(enPlan("4000000001", "titulodelacuenta").toString(), "PROVEEDOR");
    EXPECT_EQ(lineasPlan().size(), 3);

    // An article's long description fits its field; a blank code does nothing.
    CuentaEnCurso articulo{"7000000001", "Ventas " + QString(40, 'x'), "", "", "", "", "", ""};
    EXPECT_TRUE(EscribeCuentaPlan(articulo));
    EXPECT_EQ(enPlan("7000000001", "titulodelacuenta").toString().size(), 35);
    // Three spaces count as no code at all: the call returns false and the queue stays at 4.
    CuentaEnCurso blanca{"   ", "X", "", "", "", "", "", ""};
    EXPECT_FALSE(EscribeCuentaPlan(blanca));
    EXPECT_EQ(lineasPlan().size(), 4);

    // Without a chart nothing is queued for an account that is not there.
    CierraBDPlanContable();
    CuentaEnCurso sinPlan{"4300000008", "X", "", "", "", "", "", ""};
    EXPECT_FALSE(EscribeCuentaPlan(sinPlan));
    EXPECT_EQ(lineasPlan().size(), 4);
}

TEST_F(CuentasPlanTest, AnAccountInUseIsNotDeleted)
{
    // Every account asked about below is in the chart, except the quoted text. Nothing else names
    // 4300000099, so it is the one that can be deleted.
    for (const char *n : {"4300000001", "4300000002", "4000000001", "4000000009", "5720000001", "5208000001",
                          "4770000021", "6311000000", "6290000000", "4300000099"})
        cuenta(QString::fromLatin1(n));
    CreaBDClientes();
    AbreBDClientes(); // its default customer carries 4300000001
    CreaBDProveedores();
    AbreBDProveedores();
    CreaBDEntidadesBancarias();
    AbreBDEntidadesBancarias();
    // The companies file is deleted before it is created again, so the row added below does not
    // join rows of an earlier run.
    QFile::remove(RutaBDEmpresas());
    CreaBDEmpresas();
    AbreBDEmpresas();

    RsProveedoresTabla->AddNew();
    RsProveedoresTabla->setValue("ProvCodigo", "P1");
    // Account numbers are stored as doubles in some tables and as text in others, such as
    // ENTCTARIESGODTO below. CuentaEnUso gets text and has to match both: "4000000001" must find
    // 4000000001.0.
    RsProveedoresTabla->setValue("ProvCuentaPGC", 4000000001.0);
    RsProveedoresTabla->Update();
    RsPROVBANCOSDISP->AddNew();
    RsPROVBANCOSDISP->setValue("PROVBANCOSCODIGO", "P1");
    RsPROVBANCOSDISP->setValue("PROVBANCOSCUENTA", "1");
    RsPROVBANCOSDISP->setValue("PROVBANCOSCONTABLE", 4000000009.0);
    RsPROVBANCOSDISP->Update();
    RsENTIDAD->AddNew();
    RsENTIDAD->setValue("ENTCODIGO", "0001");
    RsENTIDAD->setValue("ENTCTACONTABLE", 5720000001.0);
    RsENTIDAD->setValue("ENTCTARIESGODTO", "5208000001");
    RsENTIDAD->Update();
    Rscuentasp->AddNew();
    Rscuentasp->setValue("NUMcuentap", "00001");
    Rscuentasp->setValue("CASILLAIVA13", 4770000021.0);
    Rscuentasp->Update();
    RsEMP->AddNew();
    RsEMP->setValue("MENUMEMPRESA", "00001");
    RsEMP->setValue("CUENTEMP1", 6311000000.0);
    RsEMP->Update();
    // Journal lines of another fiscal year count as well.
    sesion().EjercicioActivo = "2025";
    CierraBDApuntes();
    CreaBDApuntes();
    AbreBDApuntes();
    ASSERT_TRUE(GrabaApunte([] {
        ApunteEnCurso a;
        a.Asiento = "0000002";
        a.Linea = "00001";
        a.Fecha = "10/10/2025";
        a.Cuenta = "6290000000";
        a.Debe = 1;
        return a;
    }()));
    CierraBDApuntes();
    sesion().EjercicioActivo = "2026";
    AbreBDApuntes();

    struct Caso {
        const char *cuenta, *motivo;
    };
    // An empty reason means the account is free. The last case holds a quote and SQL words: it has
    // to be searched as plain text, and as such it matches no account.
    const Caso casos[] = {
        {"4300000001", "es la cuenta de un cliente"},
        {"4000000001", "es la cuenta de un proveedor"},
        {"4000000009", "es la cuenta de un banco de un proveedor"},
        {"5720000001", "es la cuenta de un banco"},
        {"5208000001", "es una cuenta de riesgo de un banco"},
        {"4770000021", "es una cuenta de la configuración de la empresa"},
        {"6311000000", "es una cuenta de la configuración de la empresa"},
        {"6290000000", "tiene apuntes en el ejercicio 2025"},
        {"4300000099", ""},
        {"' OR 1=1 --", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CuentaEnUso(QString::fromLatin1(c.cuenta)), QString::fromUtf8(c.motivo)) << c.cuenta;

    // A master record's deletion takes its account unless lines still name it.
    CuentaEnCurso c{"6290000000", "", "", "", "", "", "", ""};
    // The only line naming this account is in the 2025 journal while 2026 is active, and that is
    // enough to keep the account in the chart.
    EXPECT_EQ(BorraCuentaPlan(c), BorradoCuenta::ConApuntes);
    EXPECT_TRUE(enPlan("6290000000", "numcuenta").isValid());
    c.NumCuenta = "4300000099";
    EXPECT_EQ(BorraCuentaPlan(c), BorradoCuenta::Borrada);
    EXPECT_FALSE(enPlan("4300000099", "numcuenta").isValid());
    // Deleting the same account a second time is reported as NoExiste, not as an error, and a
    // blank code gets the same answer.
    EXPECT_EQ(BorraCuentaPlan(c), BorradoCuenta::NoExiste);
    c.NumCuenta = " ";
    EXPECT_EQ(BorraCuentaPlan(c), BorradoCuenta::NoExiste);
    EXPECT_TRUE(lineasPlan().isEmpty()) << "a deletion queues no line";
}

} // namespace
