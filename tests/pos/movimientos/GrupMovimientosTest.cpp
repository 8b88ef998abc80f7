/*
 * Drives the cash movement groups window the way a user does, typing into its boxes and pressing
 * its side buttons, and checks the result both on screen and in the GRUPOS table. The fixture's
 * helpers reach the database directly, one to put in a movement and one to read a group back.
 * Messages, reports and help calls are caught by dialogos, informes and lanzador. The tests count
 * on the two groups, 0001 and 0002, that opening the database adds to an empty table.
 */
#include "pos/comun/PruebaTPV.h"

#include "data/Filas.h"
#include "data/companias/Movimientos.h"
#include "platform/report/Plantilla.h"
#include "pos/movimientos/GrupMovimientos.h"
#include "resources/Recursos.h"

#include <QRadioButton>

using namespace torvex;
using namespace torvex::pos;

namespace {

class GruposPrueba : public test::PruebaTPV
{
protected:
    // Inserts the amount as given; the sign the window shows comes from the group's type, not from
    // here. A group that isn't in GRUPOS is taken as well, which the listing test uses.
    static void movimiento(int num, const char *grupo, double importe, const QDate &dia)
    {
        data::BaseMovimientos->Execute(
            "INSERT INTO MOVIMIENTOS (NUM, CODCAJA, CONCEPTO, FORMPAGO, IMPORTE, FECHAMOVIMIENTO, CODGRUPO) "
            "VALUES (?, '0001', ?, '0001', ?, ?, ?)",
            {num, QStringLiteral("Mov %1").arg(num), importe, dia, QString::fromLatin1(grupo)});
    }
    // Values come in column order: code, description, account and type, where 0 is money in and 1
    // money out. With no such code the result is empty.
    static std::optional<QVariantList> grupo(const char *codigo)
    {
        return data::ValoresDeFila(data::RsGRUPOS, "GRUPOSINDICE", {QString::fromLatin1(codigo)});
    }
};

TEST_F(GruposPrueba, ListaLosMovimientosConSuSignoYElTotal)
{
    // Put in before the window opens, as the test never asks it to load again. The later group and
    // date go first so that the grid can't pass by keeping the order of insertion.
    movimiento(1, "0002", 30, QDate(2026, 6, 12));
    movimiento(2, "0001", 100, QDate(2026, 6, 10));
    movimiento(3, "0009", 5, QDate(2026, 6, 11)); // a group that no longer exists drops out
    auto v = abre<GrupMovimientos>();
    const ui::FlexGrid *g = v->VSMOVI;
    // Two heading rows, two movements and the total; the movement of group 0009 counts neither as
    // a row nor in the sum, 100 - 30 = 70.
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(0, 3), "Movimientos del Período");
    EXPECT_EQ(g->TextMatrix(1, 4), "Importe €");
    const QStringList filas[] = {{"2", "0001", "Mov 2", "0001", "100,00", "10/06/2026"},
                                 {"1", "0001", "Mov 1", "0001", "-30,00", "12/06/2026"},
                                 {"Resultado Total", "Resultado Total", "Resultado Total", "Resultado Total", "70,00",
                                  "70,00"}};
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(g->TextMatrix(f + 2, c), filas[f][c]) << f << "," << c;
    EXPECT_TRUE(v->grab().save(test::artifactDir() + "/GrupMovimientos.png"));
}

TEST_F(GruposPrueba, CrearCambiarYBorrarGrupos)
{
    movimiento(1, "0001", 100, QDate(2026, 6, 10));
    auto v = abre<GrupMovimientos>();
    escribe(v->Text1, "7");
    // A code is padded with zeros to four digits, the form in which it is stored.
    EXPECT_EQ(v->Text1->text(), "0007");
    escribe(v->Text2, "Cambio para la caja");
    escribe(v->Text3, "57*", Qt::Key_Return); // the account box's own Enter expands the code
    // The star is filled with zeros up to the account length: 57 and eight zeros make ten digits.
    EXPECT_EQ(v->Text3->text(), "5700000000");
    v->Option1[1]->click();
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_EQ(grupo("0007"), (QVariantList{"0007", "Cambio para la caja", "5700000000", 1}));
    EXPECT_EQ(v->Text1->text(), "");
    EXPECT_TRUE(v->Option1[0]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), v->Text1);

    // A change with terminals open waits for the guard.
    escribe(v->Text1, "7");
    EXPECT_EQ(v->Text2->text(), "Cambio para la caja");
    EXPECT_TRUE(v->Option1[1]->isChecked());
    escribe(v->Text2, "Fondo de caja");
    terminalAbierto("No Permitir");
    dialogos.Responde(ui::vbOK);
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_EQ(grupo("0007")->at(1), "Cambio para la caja");
    EXPECT_EQ(v->Text2->text(), "Fondo de caja"); // kept for when the terminals close
    terminalAbierto("Permitir");
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_EQ(grupo("0007")->at(1), "Fondo de caja");

    // A group in use stays, said at once: the terminals' question would change
    // nothing. One without movements goes, without a question.
    terminalAbierto("");
    dialogos.Limpia();
    dialogos.Responde(ui::vbOK);
    escribe(v->Text1, "1");
    lateral(v->SSListBar1(), "Borrar");
    // The movement put in at the start belongs to 0001. Comparing the whole list of messages also
    // shows that no second question was asked.
    EXPECT_EQ(dialogos.Mensajes(),
              QStringList{"El grupo 0001 tiene movimientos de caja registrados: no se puede eliminar mientras los tenga."});
    terminalAbierto("Permitir");
    EXPECT_TRUE(grupo("0001"));
    EXPECT_EQ(v->Text1->text(), "0001");
    escribe(v->Text1, "7");
    lateral(v->SSListBar1(), "Borrar");
    EXPECT_FALSE(grupo("0007"));
    EXPECT_EQ(v->Text1->text(), "");
    escribe(v->Text1, "8"); // not there: nothing
    lateral(v->SSListBar1(), "Borrar");
    EXPECT_EQ(data::RsGRUPOS->recordCount(), 2);
}

TEST_F(GruposPrueba, GrabarSinCodigoOSinDescripcionNoGrabaNada)
{
    // The description of the second case is a single blank, which counts as missing.
    const struct {
        const char *codigo, *descripcion, *mensaje;
    } casos[] = {{"", "Algo", "Deberá introducir un código válido para poder almacenar los datos"},
                 {"5", " ", "Deberá introducir una descripción válido para poder almacenar los datos"}};
    auto v = abre<GrupMovimientos>();
    for (const auto &c : casos) {
        dialogos.Limpia();
        dialogos.Responde(ui::vbOK);
        escribe(v->Text1, c.codigo);
        v->Text2->setText(c.descripcion);
        lateral(v->SSListBar1(), "Grabar");
        EXPECT_EQ(dialogos.Mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(dialogos.Ultima().titulo, "QuintavServer.- Terminal Punto de Venta");
        EXPECT_EQ(data::RsGRUPOS->recordCount(), 2);
    }
    // Another workstation's group under the same code is not overwritten.
    escribe(v->Text1, "5");
    v->Text2->setText("Mío");
    // Added after the window has read code 5 and found no group; were it there earlier, the window
    // would load it and there would be no conflict to catch.
    test::Anade(data::RsGRUPOS, {{"CODGRUP", "0005"}, {"DESCRIPCIONGRUP", "Suyo"}, {"TIPOMOVIMIENTO", 0}});
    dialogos.Limpia();
    dialogos.Responde(ui::vbOK);
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_EQ(grupo("0005")->at(1), "Suyo");
    EXPECT_EQ(dialogos.Mensajes(), QStringList{"Otro puesto ha grabado el grupo 0005 desde que se leyó en esta ventana. "
                                               "Vuelva a leer el grupo antes de grabar sus cambios."});
}

TEST_F(GruposPrueba, BusquedaListadoYAyuda)
{
    auto v = abre<GrupMovimientos>();
    // Registered first, because the Enter on an empty code opens the search and this picks 0002 in
    // it.
    enLaBusqueda([](session::LISEM &d) { eligeCodigo(d, "0002"); });
    escribe(v->Text1, "", Qt::Key_Return);
    EXPECT_EQ(v->Text1->text(), "0002");
    EXPECT_EQ(v->Text2->text(), "Salidas de Caja");
    EXPECT_EQ(v->Text3->text(), "6290000000");
    EXPECT_TRUE(v->Option1[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), v->Text2);
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");
    // Back into the code box: a new entry.
    v->Text1->setFocus();
    EXPECT_EQ(v->Text2->text(), "");

    lateral(v->SSListBar1(), "Listado");
    ASSERT_EQ(informes.size(), 1);
    EXPECT_EQ(informes[0].InformeTitulo, "Listado de Grupos de Movimientos");
    EXPECT_EQ(informes[0].InformeBases[1], sesion().CarpetaEmpresa + "Movimientos.mdb");
    EXPECT_EQ(informes[0].InformeBases[2], sesion().CarpetaEmpresa + "Movimientos.mdb");
    EXPECT_EQ(informes[0].InformeBases[3], sesion().CarpetaEmpresa + "imagenes.mdb");
    // Installed before Lee so that the report's template can be found and parsed.
    recursos::InstalaRecursos();
    QString error;
    EXPECT_TRUE(report::Plantilla::Lee(informes[0].InformePlantilla, &error)) << error.toStdString();

    lateral(v->SSListBar1(), "AYUDA");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\Movimientos.htm");
}

TEST_F(GruposPrueba, GruposPorDefectoSegunLaLongitudDeLaCuenta)
{
    // The account is 629 filled with zeros to DigitosCuenta: ten digits give 6290000000, three
    // give 629 as it is, and with two it doesn't fit and stays blank.
    const struct {
        int digitos;
        QVariant cuenta;
    } casos[] = {{10, "6290000000"}, {3, "629"}, {2, QString("")}};
    for (const auto &c : casos) {
        data::BaseMovimientos->Execute("DELETE FROM GRUPOS");
        sesion().DigitosCuenta = c.digitos;
        // The default groups are added when the database is opened with GRUPOS empty, using the
        // account length set by then, so the table is emptied and the length changed before
        // closing and opening again.
        data::CierraBDMovimientos();
        data::AbreBDMovimientos();
        ASSERT_EQ(data::RsGRUPOS->recordCount(), 2) << c.digitos;
        EXPECT_EQ(grupo("0001"), (QVariantList{"0001", "Entradas en Caja", c.cuenta, 0})) << c.digitos;
        EXPECT_EQ(grupo("0002"), (QVariantList{"0002", "Salidas de Caja", c.cuenta, 1})) << c.digitos;
    }
    // Any group at all: nothing is added.
    data::BaseMovimientos->Execute("DELETE FROM GRUPOS WHERE CODGRUP = '0001'");
    data::CierraBDMovimientos();
    data::AbreBDMovimientos();
    EXPECT_EQ(data::RsGRUPOS->recordCount(), 1);
}

} // namespace
