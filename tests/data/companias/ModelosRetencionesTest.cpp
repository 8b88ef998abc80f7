// The files of the withholding returns: one per fiscal year (form 180 also
// per company), created when missing, left as they are when present, and
// keyed so that a company has one return per quarter and one header a year.
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Each test starts with the 2026 files of company 00007 created and open. The recordsets the tests
// use are globals shared with the data code, so TearDown closes both files before the next test
// gets its own folder.
class ModelosRetenciones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta = test::freshDir("empresas") + QStringLiteral("/Empresa00007");
        QDir().mkpath(carpeta);
        sesion().CarpetaEmpresa = carpeta + u'/';
        sesion().EmpresaActiva = QStringLiteral("00007");
        abre(QStringLiteral("2026"));
    }
    void TearDown() override
    {
        CierraBDModelo115();
        CierraBDModelo180();
    }
    // What the opening of a company does for each of the two files.
    static void abre(const QString &ejercicio)
    {
        // The year is set before anything is created because the file names carry it. Closing
        // comes before creating since a test calls this again with another year's files still
        // open.
        sesion().EjercicioActivo = ejercicio;
        CierraBDModelo115();
        CreaBDModelo115();
        AbreBDModelo115();
        CierraBDModelo180();
        CreaBDModelo180();
        AbreBDModelo180();
    }
    // Fields not listed keep what AddNew gives them. When the key is repeated the exception leaves
    // with the row still being added, so the caller cancels it before adding another.
    static void anade(dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> campos)
    {
        rs->AddNew();
        for (const auto &[campo, valor] : campos)
            rs->setValue(QString::fromLatin1(campo), valor);
        rs->Update();
    }
    // Gives 0 when the step throws nothing, so a comparison with DuplicateKey also fails if the
    // repeated row was accepted. Exceptions of other types pass through and fail the test.
    static int error(const std::function<void()> &paso)
    {
        try {
            paso();
        } catch (const dao::Error &e) {
            return e.number();
        }
        return 0;
    }

    QString carpeta;
};

TEST_F(ModelosRetenciones, UnFicheroPorEjercicioQueSeConserva)
{
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/M1152026.MDB")));
    // The name joins 18, the year 2026 and the company 00007; the one for form 115 carries the
    // year alone.
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/18202600007.MDB")));
    anade(RsMODEL115, {{"EMPRES115", "00007"}, {"PERIO115", "1T"}, {"RET115", 12.5}});
    anade(RsM180CAB, {{"CAB180ACTIVA", "00007"}});

    abre(QStringLiteral("2027"));
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/M1152027.MDB")));
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/18202700007.MDB")));
    EXPECT_EQ(RsMODEL115->recordCount(), 0) << "years never mix";
    EXPECT_EQ(RsM180CAB->recordCount(), 0);

    // Going back runs the creation again over a file that already has rows, which is what would
    // lose them if it didn't respect a present file.
    abre(QStringLiteral("2026"));
    ASSERT_EQ(RsMODEL115->recordCount(), 1) << "an existing file keeps its returns";
    RsMODEL115->MoveFirst();
    EXPECT_EQ(RsMODEL115->value("RET115").toDouble(), 12.5);
    EXPECT_EQ(RsMODEL115->value("VRE115").toDouble(), 0.0) << "a number never set holds 0";
    EXPECT_EQ(RsM180CAB->recordCount(), 1);

    // Closing twice, or with nothing open, is harmless.
    CierraBDModelo115();
    CierraBDModelo115();
    CierraBDModelo180();
    CierraBDModelo180();
    // isSet goes first so that an empty reference is never followed; both an empty reference and a
    // closed database pass.
    EXPECT_FALSE(BaseModelo115.isSet() && BaseModelo115->isOpen());
}

TEST_F(ModelosRetenciones, LasClavesNoSeRepiten)
{
    anade(RsMODEL115, {{"EMPRES115", "00007"}, {"PERIO115", "1T"}});
    EXPECT_EQ(error([] { anade(RsMODEL115, {{"EMPRES115", "00007"}, {"PERIO115", "1T"}}); }), dao::err::DuplicateKey);
    RsMODEL115->CancelUpdate();
    // The same company with another quarter is accepted, so the period is part of the key; an
    // empty DEL115 is accepted too.
    anade(RsMODEL115, {{"EMPRES115", "00007"}, {"PERIO115", "2T"}, {"DEL115", ""}});

    anade(RsMODE180, {{"M180EMPAC", "00007"}, {"M180NIF", "12345678Z"}, {"M180CLAVE", "A"}});
    // Differs from the row before only in M180CLAVE, A against B, and must go in; the third, with
    // A again, must not.
    anade(RsMODE180, {{"M180EMPAC", "00007"}, {"M180NIF", "12345678Z"}, {"M180CLAVE", "B"}});
    EXPECT_EQ(error([] { anade(RsMODE180, {{"M180EMPAC", "00007"}, {"M180NIF", "12345678Z"}, {"M180CLAVE", "A"}}); }),
              dao::err::DuplicateKey);
    RsMODE180->CancelUpdate();
    anade(RsM180CAB, {{"CAB180ACTIVA", "00007"}});
    // The company alone is the key of the header. No CancelUpdate follows because nothing else is
    // added before TearDown closes the file.
    EXPECT_EQ(error([] { anade(RsM180CAB, {{"CAB180ACTIVA", "00007"}}); }), dao::err::DuplicateKey);
}

} // namespace
