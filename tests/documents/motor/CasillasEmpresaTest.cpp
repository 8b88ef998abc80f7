// The company's tax boxes read once while a save lives: what it only reads
// is read once, and read again while the company file is in its unit.
#include "data/CierraBases.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "documents/motor/CasillasEmpresa.h"
#include "platform/core/Sesion.h"
#include "platform/dao/UnitOfWork.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;

namespace {

class CasillasEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data::CIERRABASES();
        antes_ = sesion().EmpresaActiva;
        sesion().CarpetaEmpresa = test::freshDir("emp") + "/";
        sesion().EmpresaActiva = QStringLiteral("00001");
        QFile::remove(data::RutaBDEmpresas());
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
    }
    void TearDown() override
    {
        data::CIERRABASES();
        sesion().EmpresaActiva = antes_;
    }
    static void guarda(const char *cuenta)
    {
        data::CuentasImpuestos c;
        c.iva[0][0] = QString::fromLatin1(cuenta);
        data::EscribeCasillas(QStringLiteral("00001"), c);
    }
    static QString leida()
    {
        data::CuentasImpuestos c;
        return documents::LeeCasillasEmpresa(c) ? c.iva[0][0] : QStringLiteral("<ninguna>");
    }
    QString antes_;
};

TEST_F(CasillasEmpresaTest, UnaGrabacionLeeUnaVezLoQueSoloLeeYDeNuevoLoQueEscribe)
{
    EXPECT_EQ(leida(), "<ninguna>");
    guarda("4770000016");
    {
        const documents::CasillasDeUnaGrabacion grabacion;
        EXPECT_EQ(leida(), "4770000016");
        guarda("4770000021"); // no save writes them: the first read stands
        EXPECT_EQ(leida(), "4770000016");
        // With the company file in the unit the save may write them.
        dao::UnitOfWork unidad(data::BaseEmpresas);
        guarda("4770000099");
        EXPECT_EQ(leida(), "4770000099");
        unidad.commit();
    }
    EXPECT_EQ(leida(), "4770000099");
    {
        const documents::CasillasDeUnaGrabacion grabacion;
        EXPECT_EQ(leida(), "4770000099");
    }
}

} // namespace
