/*
 * Drives the operators' window through its commands and boxes, and checks the results in its grid,
 * its boxes and the messages shown. A fixture opens the production program and a window for each
 * test, so both tests start from a fresh pair and share no operator. One test goes through
 * numbering, saving, changing, refusing, picking and deleting; the other skips the window's boxes,
 * inserts a row by SQL and reads the listing back from its PDF.
 */
#include "ProgramaProduccion.h"
#include "data/produccion/MProduccion.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/FOperarios.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "reports/dialogo/LISTA.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

class Operarios : public ::testing::Test
{
protected:
    void SetUp() override
    {
        principal = test::AbreProgramaProduccion();
        w = new produccion::FOperarios;
    }
    void TearDown() override
    {
        // The window was created without a parent, so deleting the main window would not free it.
        // The databases close last, once both windows are gone.
        delete w;
        delete principal;
        data::CIERRABASES();
    }
    // Setting text from code moves no focus, so the lost-focus handler is called by hand; it turns
    // "7" into "00007" and loads the operator if that code is stored. The other boxes are filled
    // afterwards, so the loaded values do not overwrite them.
    void graba(const char *codigo, const char *nombre, const char *apellidos, const char *precio)
    {
        w->CODIGO()->setText(QString::fromLatin1(codigo));
        w->CODIGO_LostFocus();
        w->NOMBRE()->setText(QString::fromUtf8(nombre));
        w->APELLIDOS()->setText(QString::fromUtf8(apellidos));
        w->PHORA()->setText(QString::fromLatin1(precio));
        w->Comando(QStringLiteral("GUARDAR"));
    }
    QStringList lista() const
    {
        QStringList filas;
        // Row 0 holds the headings. The price is read as displayed, "12,50", where the box shows
        // "12,5".
        for (int f = 1; f < w->Op()->Rows(); ++f)
            filas << w->Op()->TextMatrix(f, 0) + ' ' + w->Op()->TextMatrix(f, 1) + ' ' + w->Op()->TextDisplay(f, 3);
        return filas;
    }

    produccion::ProdMain *principal = nullptr;
    produccion::FOperarios *w = nullptr;
};

TEST_F(Operarios, SeMantienenDesdeLaVentana)
{
    ui::DialogosGuion guion;
    EXPECT_TRUE(lista().isEmpty());
    w->Comando(QStringLiteral("NUEVO"));
    EXPECT_EQ(w->CODIGO()->text(), "00001");

    graba("7", "Ana", "Gil Peña", "12,5");
    graba("ABCDE", "Luis", "Mora", "10");
    EXPECT_EQ(w->CODIGO()->text(), ""); // a save clears the boxes
    EXPECT_EQ(lista(), (QStringList{"00007 Ana 12,50", "ABCDE Luis 10,00"}));
    w->Comando(QStringLiteral("NUEVO"));
    // The proposal follows the highest numeric code, 00007; "ABCDE" does not count.
    EXPECT_EQ(w->CODIGO()->text(), "00008");

    // A stored code shows its operator; saving it again changes it.
    w->CODIGO()->setText("7");
    w->CODIGO_LostFocus();
    EXPECT_EQ(w->CODIGO()->text(), "00007");
    EXPECT_EQ(w->APELLIDOS()->text(), "Gil Peña");
    EXPECT_EQ(w->PHORA()->text(), "12,5");
    graba("7", "Ana", "Gil Peña", "14");
    EXPECT_EQ(lista().first(), "00007 Ana 14,00");

    // A price that is not a number is refused and nothing is stored.
    guion.Responde(ui::vbOK);
    graba("9", "Eva", "Sanz", "doce");
    EXPECT_EQ(guion.Mensajes(), QStringList{"El precio por hora debe ser un número."});
    EXPECT_EQ(lista().size(), 2);

    // Picking in the list, then deleting.
    w->Op()->setRow(2);
    w->Op_DblClick();
    EXPECT_EQ(w->NOMBRE()->text(), "Luis");
    w->Comando(QStringLiteral("BORRAR"));
    EXPECT_EQ(lista(), QStringList{"00007 Ana 14,00"});
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST_F(Operarios, ElListadoSeImprimeEnPdf)
{
    data::BaseProd->Execute(QStringLiteral("INSERT INTO OPERARIOS (CODOP, NOMOP, APEOP, PHORA) "
                                           "VALUES ('00001', 'Ana', 'Gil Peña', 12.5)"));
    // The dialog's arguments do not name the listing, so this call has to choose it before Compone
    // runs.
    produccion::FOperarios::FijaParametrosListado();
    reports::LISTA dialogo(nullptr, produccion::PerfilListaProduccion());
    QString error;
    const auto d = dialogo.Compone(&error);
    ASSERT_TRUE(d) << error.toStdString();
    const QString pdf = test::workDir() + "/Operarios.pdf";
    ASSERT_TRUE(report::GuardaPdf(*d, pdf));
    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("Listado de operarios"));
    EXPECT_TRUE(texto.contains("Gil Peña")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("12,50")) << texto.toStdString();
    test::guardaArtefacto(pdf, "Listado de operarios.pdf");
}

} // namespace
