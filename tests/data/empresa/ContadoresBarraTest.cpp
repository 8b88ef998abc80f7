/*
 * Checks how RellenaComboCanales fills the series drop-down of the main toolbar from the counters
 * table. The fixture registers a toolbar of its own and has a helper that opens the counters file
 * of a chosen year; the tests then change the table, the year or the registered bar and compare
 * the list and the selection. The list falls back to 00 when the table has no rows or is not open.
 */
#include "Fixture.h"

#include "data/empresa/Contadores.h"
#include "data/empresa/ContadoresBarra.h"
#include "platform/ui/CommandBar.h"

#include <QMainWindow>

using namespace torvex;
using namespace torvex::data;

namespace {

// The main toolbar's band with its two drop-down tools, on a window of its own.
class SerieDeLaBarra : public fixture::EmpresaTest {
protected:
    void SetUp() override
    {
        fixture::EmpresaTest::SetUp();
        auto *banda = barra->AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar);
        ejercicio = banda->AddCombo("EJERCICIO");
        canal = banda->AddCombo("CANAL");
        FijaBarraPrincipal(barra);
    }
    void abre(const QString &anio = "2026")
    {
        sesion().EjercicioActivo = anio;
        // The counters file is named after the active year, so the old file is closed and the new
        // one created and opened after the year is set.
        CierraBDContadores();
        CreaBDContadores();
        AbreBDContadores();
    }
    void anade(const QString &serie)
    {
        RsContadorTabla->AddNew();
        RsContadorTabla->setValue("IdContador", serie);
        RsContadorTabla->Update();
    }
    QStringList lista() const
    {
        QStringList l;
        for (int i = 0; i < canal->ListCount(); ++i)
            l << canal->List(i);
        return l;
    }

    QMainWindow ventana;
    // Declared after ventana, whose address it takes; members are initialised in order of
    // declaration.
    ui::CommandBar *barra = new ui::CommandBar(&ventana, "barrasup");
    ui::CommandBarTool *ejercicio = nullptr;
    ui::CommandBarTool *canal = nullptr;
};

} // namespace

TEST_F(SerieDeLaBarra, ListaLasSeriesEnOrdenYEligeLaPrimera)
{
    struct Caso {
        const char *nombre;
        QStringList anadidas;
        bool vaciar;
        // The order ignores case and puts ñ after n as a letter of its own: nz comes before ña,
        // and both before PR.
        QStringList esperada;
    } casos[] = {
        {"por defecto", {}, false, {"00", "AB", "GS", "PR"}},
        {"serie del usuario", {"01"}, false, {"00", "01", "AB", "GS", "PR"}},
        {"código largo", {"TIEND"}, false, {"00", "AB", "GS", "PR", "TIEND"}},
        {"minúsculas y eñe", {"ña", "nz"}, false, {"00", "AB", "GS", "nz", "ña", "PR"}},
        {"tabla vacía", {}, true, {"00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new folder for each case, so that series added by an earlier case are not found again.
        sesion().CarpetaEmpresa = torvex::test::freshDir("serie") + "/";
        abre();
        if (c.vaciar) {
            for (RsContadorTabla->MoveFirst(); !RsContadorTabla->eof(); RsContadorTabla->MoveNext())
                RsContadorTabla->Delete();
        }
        for (const QString &s : c.anadidas)
            anade(s);
        // A leftover entry, to prove that filling clears the list first.
        canal->AddItem("viejo");
        RellenaComboCanales();
        EXPECT_EQ(lista(), c.esperada);
        EXPECT_EQ(canal->ListIndex(), 0);
        EXPECT_EQ(canal->Text(), c.esperada.first());
    }
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST_F(SerieDeLaBarra, DosLlamadasSeguidasNoRepitenNada)
{
    abre();
    RellenaComboCanales();
    RellenaComboCanales();
    EXPECT_EQ(lista(), QStringList({"00", "AB", "GS", "PR"}));
}

TEST_F(SerieDeLaBarra, CambiarDeEjercicioVuelveALaPrimeraSerie)
{
    abre("2026");
    anade("01");
    abre("2027");
    anade("02");
    abre("2026");
    RellenaComboCanales();
    // Index 2 of 00, 01, AB, GS, PR is AB. A selection other than the first is needed to see it
    // reset in the other year.
    canal->setListIndex(2);
    ASSERT_EQ(canal->Text(), "AB");

    abre("2027");
    RellenaComboCanales();
    EXPECT_EQ(lista(), QStringList({"00", "02", "AB", "GS", "PR"}));
    EXPECT_EQ(canal->Text(), "00");
}

TEST_F(SerieDeLaBarra, SinContadoresAbiertosSoloQuedaCeroCero)
{
    abre();
    RellenaComboCanales();
    CIERRABASES(); // the recordset handle now holds a closed object
    RellenaComboCanales();
    EXPECT_EQ(lista(), QStringList({"00"}));
    EXPECT_EQ(canal->Text(), "00");

    RsContadorTabla.reset(); // and never opened at all
    RellenaComboCanales();
    EXPECT_EQ(lista(), QStringList({"00"}));
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST_F(SerieDeLaBarra, SinBarraPrincipalNoPasaNada)
{
    abre();
    FijaBarraPrincipal(nullptr);
    EXPECT_NO_THROW(RellenaComboCanales());
    EXPECT_EQ(canal->ListCount(), 0);
}
