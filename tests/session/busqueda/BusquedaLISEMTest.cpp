// The lookup dialog's search by description, typing jump, options and
// closing, on a small company.
#include "EmpresaFicticia.h"

#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/produccion/MProduccion.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ModeloBusqueda.h"
#include "session/busqueda/RejaBusqueda.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;
using namespace torvex::session;
using test::Anade;

namespace {

// Each test gets a fresh fixture with the same eleven customers and opens the dialog through abre.
// The kind of list goes in through the shared busqueda() state and what the user chose comes back
// through it, so a value left by one dialog is still there when the next one opens in the same
// test.
class BusquedaLISEM : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each name is here for one case: García and GARCIA for case and accents, Muñoz and Munoz
        // for ñ against n, and names holding %, _, ', * or ? so that a character taken as a
        // wildcard would bring extra rows. The leading space of C11 must survive both the list and
        // the search. Another customer changes the counts and rows expected below.
        const struct {
            const char *codigo, *nombre, *calle, *localidad;
        } clientes[] = {
            {"C01", "García López", "Calle Mayor 1", "Madrid"},
            {"C02", "GARCIA, S.L.", "Avenida del Puerto", "Valencia"},
            {"C03", "Muñoz Pérez", "Plaza Nueva", "Sevilla"},
            {"C04", "Munoz Hermanos", "Calle Ancha", "Cádiz"},
            {"C05", "Ñandú Distribuciones", "Ronda Sur", "Albacete"},
            {"C06", "Rebajas 50% SL", "Calle Real", "Burgos"},
            {"C07", "Tienda_Uno", "Paseo Alto", "León"},
            {"C08", "O'Brien y Cía", "Calle O'Donnell", "Madrid"},
            {"C09", "Estrella * Plus", "Camino Viejo", "Toledo"},
            {"C10", "¿Quién? SA", "Calle Baja", "Soria"},
            {"C11", " Espacio delante", "Calle Larga", "Ávila"},
        };
        for (const auto &c : clientes)
            Anade(RsClientesTabla, {{"CliCodigo", c.codigo}, {"CliNombre", QString::fromUtf8(c.nombre)},
                                    {"CliDireccion", QString::fromUtf8(c.calle)},
                                    {"CliCodPostalLocali", QString::fromUtf8(c.localidad)}});
    }

    // A dialog of the kind, shown as the caller shows it.
    std::unique_ptr<LISEM> abre(int tipo)
    {
        // The constructor takes no kind, so it has to be in the shared state before the dialog is
        // built.
        busqueda().TipoBusqueda = tipo;
        auto d = std::make_unique<LISEM>();
        d->show();
        // Runs the events that show() leaves pending, so the tests look at a dialog already laid
        // out and painted.
        QCoreApplication::processEvents();
        return d;
    }
    static QLineEdit *texto(LISEM &d) { return d.findChild<QLineEdit *>("Text1"); }
    static void escribe(LISEM &d, const QString &t)
    {
        // setText puts the whole text in at once, so typing "garcia," is one change and not seven.
        // Writing the text already in the box emits no change at all.
        texto(d)->setFocus();
        texto(d)->setText(t);
    }
    static void busca(LISEM &d, const QString &t)
    {
        // Writing alone only makes the list jump; it is Return in the box that runs the search.
        escribe(d, t);
        QTest::keyClick(texto(d), Qt::Key_Return);
    }
    // The codes the grid shows, in order.
    static QStringList codigos(LISEM &d)
    {
        QStringList c;
        // Row 0 is the heading, so an empty list has Rows() == 1 and gives no codes. Column 0 is
        // read even when its width is 0, as it is after a search.
        for (int f = 1; f < d.busi()->Rows(); ++f)
            c << d.busi()->TextMatrix(f, 0);
        return c;
    }

    // As a member it is built before SetUp adds its rows and lasts until the test body has ended.
    test::EmpresaFicticia empresa;
};

TEST_F(BusquedaLISEM, BuscaPorDescripcionSinMirarMayusculasNiAcentosYConLosComodinesComoTexto)
{
    // The text may be anywhere in the name: "s.l" finds "GARCIA, S.L." by its end, and not
    // "Rebajas 50% SL", as the dot has to be there. "%" finds C06 alone; as a wildcard it would
    // find the whole list.
    const struct {
        const char *escrito;
        QStringList codigos;
    } casos[] = {
        {"garcia", {"C01", "C02"}},
        {"GARCÍA", {"C01", "C02"}},
        {"muñ", {"C03"}},
        {"MUN", {"C04"}},  // ñ is not n
        {"ñandu", {"C05"}},
        {"50%", {"C06"}},
        {"%", {"C06"}},
        {"_", {"C07"}},
        {"o'b", {"C08"}},
        {"'", {"C08"}},
        {"*", {"C09"}},
        {"?", {"C10"}},
        {" espacio", {"C11"}},
        {"s.l", {"C02"}},
        {"zzz", {}},
    };
    auto d = abre(20);
    const QString titulo = d->findChild<QLabel *>("BAJO")->text();
    // Counted before the first search, heading included, to compare with the list that comes back
    // once the box is emptied.
    const int todas = d->busi()->Rows();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escrito);
        busca(*d, QString::fromUtf8(c.escrito));
        EXPECT_TRUE(d->BusquedaHecha());
        EXPECT_EQ(codigos(*d), c.codigos);
        EXPECT_EQ(d->busi()->ColWidth(0), 0); // the code column is hidden
        EXPECT_EQ(d->busi()->TextMatrix(0, 1), "Cliente");
        // A search with results leaves the first one selected; with none, only the heading's row 0
        // is left.
        EXPECT_EQ(d->busi()->Row(), c.codigos.isEmpty() ? 0 : 1);
        EXPECT_EQ(d->findChild<QLabel *>("BAJO")->text(), titulo);
    }
    // Emptying the box brings the whole list back.
    texto(*d)->clear();
    EXPECT_FALSE(d->BusquedaHecha());
    EXPECT_EQ(d->busi()->Rows(), todas);
    // The full list shows the code column again, which the searches had hidden.
    EXPECT_GT(d->busi()->ColWidth(0), 0);
}

TEST_F(BusquedaLISEM, LaFilaElegidaTrasBuscarDevuelveSuCodigo)
{
    auto d = abre(20);
    // Comma and space count as written: "garcia, s" fits "GARCIA, S.L." but not "García López".
    busca(*d, QStringLiteral("garcia, s"));
    ASSERT_EQ(codigos(*d), QStringList{"C02"});
    // No row is picked first: the search has already selected row 1, and Return takes its code
    // though that column is hidden.
    QTest::keyClick(d->busi(), Qt::Key_Return);
    EXPECT_EQ(busqueda().CodigoSeleccionado, "C02");
    EXPECT_FALSE(d->isVisible());
}

TEST_F(BusquedaLISEM, EnterConLaCajaEnBlancoNoCambiaNada)
{
    auto d = abre(20);
    const int filas = d->busi()->Rows();
    // Blanks alone are no search, though a blank before a word counts, as " espacio" shows above.
    busca(*d, QStringLiteral("   "));
    EXPECT_FALSE(d->BusquedaHecha());
    EXPECT_EQ(d->busi()->Rows(), filas);
}

TEST_F(BusquedaLISEM, OrdenadaPorDomicilioBuscaEnLaCalle)
{
    auto d = abre(20);
    auto *orden = d->findChild<QCheckBox *>("Check1");
    ASSERT_TRUE(orden->isVisible());
    EXPECT_EQ(d->findChild<QLabel *>("Label1")->text(), "Ordenar por domicilio");
    // The click goes to the label, not to the box, and has to tick the box all the same.
    QTest::mouseClick(d->findChild<QLabel *>("Label1"), Qt::LeftButton);
    EXPECT_TRUE(orden->isChecked());
    // By locality; accented letters rank with their base letter.
    EXPECT_EQ(d->busi()->TextMatrix(2, 2), "Albacete");
    // Ordered by character code, Ávila would come after every unaccented capital; here it follows
    // Albacete.
    EXPECT_EQ(d->busi()->TextMatrix(3, 2), "Ávila");
    // With the box ticked the search reads the street: "o'd" is in "Calle O'Donnell" and in no
    // customer's name.
    busca(*d, QStringLiteral("o'd"));
    EXPECT_EQ(codigos(*d), QStringList{"C08"});
    EXPECT_EQ(d->busi()->TextMatrix(0, 1), "Domicilio");
}

TEST_F(BusquedaLISEM, AlEscribirSaltaALaPrimeraQueEmpiezaPorLoEscrito)
{
    auto d = abre(20);
    // Both García customers begin with "gar", and the jump stops at the first in list order, C01.
    // The comma in the next text rules that one out and moves on to C02.
    escribe(*d, QStringLiteral("gar"));
    const int fila = d->busi()->Row();
    EXPECT_EQ(d->busi()->TextMatrix(fila, 0), "C01");
    escribe(*d, QStringLiteral("garcia,"));
    EXPECT_EQ(d->busi()->TextMatrix(d->busi()->Row(), 0), "C02");
    escribe(*d, QStringLiteral("garx"));
    EXPECT_EQ(d->busi()->TextMatrix(d->busi()->Row(), 0), "C02"); // nothing begins so: it stays
    texto(*d)->clear();
    EXPECT_EQ(d->busi()->Row(), 1);
    EXPECT_FALSE(d->BusquedaHecha());
    // Down takes the focus to the list, whose row stays.
    escribe(*d, QStringLiteral("Muñ"));
    // Kept before the key press, to tell that Down only moves the focus and does not also go down
    // a row.
    const int muñoz = d->busi()->Row();
    QTest::keyClick(texto(*d), Qt::Key_Down);
    EXPECT_TRUE(d->busi()->hasFocus());
    EXPECT_EQ(d->busi()->Row(), muñoz);
}

// Receipts, remittances and production orders jump on their number, the
// list's first column, whatever order the list is in; what the other
// columns begin with finds nothing.
TEST_F(BusquedaLISEM, LasListasPorNumeroSaltanSobreSuPrimeraColumna)
{
    // Added out of order on purpose. As text these numbers would sort 1, 10, 2, 21, so the rows
    // expected below also prove that the list sorts receipts by value.
    for (auto [recibo, cliente] : {std::pair{"10", "Alba"}, {"2", "Blas"}, {"1", "Ciro"}, {"21", "Dora"}})
        Anade(RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"},
                                  {"ACUCARTERANUMRECIBO", recibo}, {"ACUCARTERADESCRICLIENTE", cliente},
                                  {"ACUCARTERAFECHARECIBO", "01/02/2026"}});
    for (auto [remesa, banco] : {std::pair{"9", "0001"}, {"100", "0002"}, {"12", "0003"}})
        Anade(RsREMESAS, {{"REMESANUMERO", remesa}, {"REMESABANCO", banco}, {"REMESAFECHA", "03/04/2026"}});
    for (auto [orden, estado] : {std::pair{"2600000010", "0"}, {"2500000007", "1"}, {"2600000002", "2"},
                                 {"2600000001", "1"}})
        Anade(RsPRODUCCION, {{"NORDEN", orden}, {"ESTADO", estado}, {"DESCART", "Mesa"}});
    const struct {
        int tipo;
        const char *escrito;
        int fila;           // where the jump lands
        const char *numero; // its first column
    } casos[] = {
        // Receipts by their number's value: 1, 2, 10, 21.
        {333, "2", 2, "2"},
        {333, "21", 4, "21"},
        {333, "10", 3, "10"},
        {333, "c", 1, "1"},  // a customer's initial: it stays on the first row
        // Remittances, highest number first: 100, 12, 9.
        {444, "1", 1, "100"},
        {444, "12", 2, "12"},
        {444, "9", 3, "9"},
        {444, "0", 1, "100"}, // the date's and the bank's initial
        // Orders by number.
        {50001, "26", 2, "2600000001"},
        {50001, "2600000010", 4, "2600000010"},
        {50001, "P", 1, "2500000007"}, // "Pendiente", the state of the fourth
        {50001, "F", 1, "2500000007"}, // "Finalizada", of the third
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.escrito);
        // A new dialog for each case, so the selection starts on row 1 and a text that finds
        // nothing cannot pass on the row of the case before.
        auto d = abre(c.tipo);
        // Three remittances or four of the others, plus the heading.
        ASSERT_EQ(d->busi()->Rows(), c.tipo == 444 ? 4 : 5);
        escribe(*d, QString::fromLatin1(c.escrito));
        EXPECT_EQ(d->busi()->Row(), c.fila);
        EXPECT_EQ(d->busi()->TextMatrix(d->busi()->Row(), 0), c.numero);
    }
}

// A list whose letter column is not among its columns is shown and said,
// and typing finds nothing in it.
TEST_F(BusquedaLISEM, UnaColumnaDeLetraFueraDeLaListaSeDiceYNoSalta)
{
    TipoBusquedaPropio propio;
    propio.def.tipo = 90001;
    propio.def.titulo = QStringLiteral("  Clientes por código");
    propio.def.base = &BaseClientes;
    propio.lista = QStringLiteral("SELECT CliCodigo as Codigo, CliNombre as Cliente FROM ClientesTabla ORDER BY CliNombre");
    // Columns count from 0: Codigo is 0 and Cliente is 1, so 2 falls just past the last one.
    propio.letra = 2;
    ASSERT_TRUE(AnadeTipoBusqueda(propio));
    // Takes the added kind out when the test ends, also when an ASSERT below returns early, so
    // that it does not reach the tests that run after.
    struct Quita {
        ~Quita() { QuitaTipoBusqueda(90001); }
    } quita;
    propio.def.tipo = 20;
    EXPECT_FALSE(AnadeTipoBusqueda(propio)) << "a fixed kind stays as it is";

    ui::DialogosGuion guion;
    // The answer has to be ready before abre, because the message comes up while the list loads
    // inside it.
    guion.Responde(ui::vbOK);
    auto d = abre(90001);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, "Intentando ordenar por un campo no introducido en la consulta");
    EXPECT_EQ(guion.Ultima().flags, ui::vbOKOnly);
    EXPECT_EQ(guion.Ultima().titulo, "");
    EXPECT_TRUE(guion.Errores().isEmpty());
    // One more than the eleven customers SetUp adds; a customer added there raises this number
    // too.
    EXPECT_EQ(d->findChild<QLabel *>("BAJO")->text(), "  Clientes por código  12 Registros");
    EXPECT_EQ(d->busi()->TextMatrix(1, 1), " Espacio delante");
    // Each of these begins some name or code in the list, so a jump on either column would leave
    // row 1.
    for (const char *escrito : {"M", "Mu", "C0", "T"}) {
        escribe(*d, QString::fromLatin1(escrito));
        EXPECT_EQ(d->busi()->Row(), 1) << escrito;
    }
    EXPECT_EQ(guion.Peticiones().size(), 1) << "said once, when the list is loaded";
}

TEST_F(BusquedaLISEM, LosDocumentosSonLosDeLaSerieDeLaBarra)
{
    // The two Ana quotes differ in series, so a search by name can tell them apart only by the
    // series of the bar.
    for (auto [numero, serie, nombre] : {std::tuple{1, "00", "Ana"}, {2, "AB", "Ana"}, {3, "00", "Berta"}})
        Anade(RsPresupuestoTabla, {{"PRECOMNumero", numero}, {"PRECOMCanal", serie}, {"PRECOMNombrecli", nombre},
                                   {"PRECOMNumerosudocu", QString::number(10 * numero)}});
    auto d = abre(22);
    EXPECT_EQ(codigos(*d), (QStringList{"1", "3"}));
    d->findChild<QCheckBox *>("Check1")->setChecked(true); // by number, descending
    EXPECT_EQ(codigos(*d), (QStringList{"3", "1"}));
    busca(*d, QStringLiteral("an"));
    EXPECT_EQ(codigos(*d), QStringList{"1"});
    // The dialog stays open and the text is the same: only the series changes, and the same search
    // goes from quote 1 to quote 2.
    empresa.FijaSerie(QStringLiteral("AB")); // read at every search
    busca(*d, QStringLiteral("an"));
    EXPECT_EQ(codigos(*d), QStringList{"2"});

    // Set before the dialog opens, as the option adds a fourth column, index 3, to the full list.
    session::estado().SuDocumentoEnListas = 1;
    empresa.FijaSerie(QStringLiteral("00"));
    auto conSuDocumento = abre(22);
    EXPECT_EQ(conSuDocumento->busi()->TextMatrix(0, 3), "S-Presup");
    busca(*conSuDocumento, QStringLiteral("a"));
    EXPECT_EQ(conSuDocumento->busi()->Cols(), 3); // never in a search
}

TEST_F(BusquedaLISEM, AlbaranesDeCompraFacturadosSoloAlBuscar)
{
    Anade(RsComprasAlbaranesTabla, {{"COMPRASALBARANNumero", 1}, {"COMPRASALBARANCanal", "00"},
                                    {"COMPRASALBARANNombrecli", "Proveedor Uno"}});
    // Only this one has an invoice number, which keeps it out of the list on opening but not out
    // of a search.
    Anade(RsComprasAlbaranesTabla, {{"COMPRASALBARANNumero", 2}, {"COMPRASALBARANCanal", "00"},
                                    {"COMPRASALBARANNombrecli", "Proveedor Dos"}, {"COMPRASALBARANNumeroFactur", "7"}});
    auto d = abre(29);
    EXPECT_EQ(codigos(*d), QStringList{"1"});
    busca(*d, QStringLiteral("proveedor"));
    EXPECT_EQ(codigos(*d), (QStringList{"2", "1"}));
}

TEST_F(BusquedaLISEM, ArticulosPorFamiliaYSinObsoletos)
{
    Anade(RsFAMI, {{"FAMICODIGO", "0002"}, {"FAMIDESCRIPCION", "Bebidas"}});
    // The three marks are "0", none and "1": an article with no mark counts as current, and only
    // A3 is obsolete.
    for (auto [codigo, nombre, familia, obsoleto] :
         {std::tuple{"A1", "Agua", "0002", QVariant("0")}, {"A2", "Aceite", "0001", QVariant()},
          {"A3", "Anís", "0002", QVariant("1")}})
        Anade(RsArticulosTabla,
              {{"ArtCodigo", codigo}, {"Descripcion", QString::fromUtf8(nombre)}, {"Familia", familia},
               {"TipoArticuloObsoleto", obsoleto}});
    session::estado().OcultarArticulosObsoletos = 1;
    auto d = abre(11);
    auto *familias = d->findChild<QComboBox *>("Combo1");
    ASSERT_EQ(familias->count(), 3);
    EXPECT_EQ(familias->itemText(0), "(Incluir todas las familias)");
    EXPECT_EQ(familias->itemText(1), "0002.-Bebidas");
    EXPECT_TRUE(d->findChild<QWidget *>("famiart")->isVisible());
    EXPECT_EQ(d->findChild<QLabel *>("Label1")->text(), "No se muestran artículos obsoletos");
    EXPECT_TRUE(d->findChild<QLabel *>("Label1")->isVisible());
    EXPECT_EQ(d->findChild<QLabel *>("BAJO")->text(), "Búsqueda de Artículos  2 Registros");
    EXPECT_EQ(codigos(*d), (QStringList{"A2", "A1"}));
    familias->setCurrentIndex(1);
    EXPECT_EQ(codigos(*d), QStringList{"A1"});
    // The "a" is in all three descriptions, but the chosen family and the hiding of obsolete
    // articles still apply: A2 drops out by family and A3 by its mark.
    busca(*d, QStringLiteral("a"));
    EXPECT_EQ(codigos(*d), QStringList{"A1"});

    // The tick list shows obsolete articles too and leaves the option alone.
    auto marcas = abre(111);
    // In this kind column 0 holds no code, so codigos gives one blank per row; three of them mean
    // that A3 is in. The code is in column 1.
    EXPECT_EQ(codigos(*marcas), (QStringList{"", "", ""}));
    EXPECT_EQ(marcas->busi()->TextMatrix(1, 1), "A2");
    EXPECT_FALSE(marcas->findChild<QLabel *>("Label1")->isVisible());
    EXPECT_EQ(session::estado().OcultarArticulosObsoletos, 1);
}

TEST_F(BusquedaLISEM, LaListaConMarcasDevuelveUnaFormulaAlSalir)
{
    // The article without a code gets ticked below, to show that it adds no empty value to the
    // formula.
    for (auto [codigo, nombre] : {std::pair{"0001", "Alta"}, {"0007", "Baja"}, {"", "Sin código"}, {"0009", "Zeta"}})
        Anade(RsArticulosTabla, {{"ArtCodigo", codigo}, {"Descripcion", QString::fromUtf8(nombre)}});
    const QString cola = QStringLiteral("] and {clientescyctabla.clientescycfecbaja} in [\"\", \"  /  /\"]");
    const QString cabeza = QStringLiteral("{clientescyctabla.clientescycarticulo} in [");
    {
        auto d = abre(111);
        d->busi()->setRow(1);
        QTest::keyClick(d->busi(), Qt::Key_Return); // takes nothing
        EXPECT_TRUE(d->isVisible());
        // The grid counts its heading as row 0 and the model does not, so grid row 3 is row 2 of
        // the model. Zeta, in row 4, stays unticked.
        for (int fila : {1, 2, 3})
            d->Modelo()->Marca(fila - 1, true);
        QTest::mouseClick(d->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(busqueda().FormulaSeleccionBusqueda, cabeza + "\"0001\", \"0007\"" + cola);
    }
    {
        auto d = abre(111);
        // Relies on the formula the block before left in the shared state; these blocks must keep
        // their order.
        QTest::keyClick(d->busi(), Qt::Key_Escape); // keeps the formula of before
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(busqueda().FormulaSeleccionBusqueda, cabeza + "\"0001\", \"0007\"" + cola);
    }
    {
        auto d = abre(111);
        QTest::mouseClick(d->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        // With nothing ticked the formula is still whole, with an empty list between its brackets.
        EXPECT_EQ(busqueda().FormulaSeleccionBusqueda, cabeza + cola);
    }
    {
        auto d = abre(2); // another kind's "&Salir" empties it
        QTest::mouseClick(d->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        EXPECT_EQ(busqueda().FormulaSeleccionBusqueda, "");
    }
}

TEST_F(BusquedaLISEM, EscapeEnLaCajaVaciaElResultadoDeEmpresasAlmacenesYCodigosPostales)
{
    // Kinds 1 and 3 empty the value and leave the code, kind 2 does the reverse, and kind 20
    // touches neither.
    const struct {
        int tipo;
        const char *codigo, *valor;
    } casos[] = {{1, "previo", ""}, {2, "", "previo"}, {3, "previo", ""}, {20, "previo", "previo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Both are filled again for each case, so what one Escape emptied does not count for the
        // next.
        busqueda().CodigoSeleccionado = busqueda().ValorSeleccionado = QStringLiteral("previo");
        auto d = abre(c.tipo);
        texto(*d)->setFocus();
        QTest::keyClick(texto(*d), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(busqueda().CodigoSeleccionado, c.codigo);
        EXPECT_EQ(busqueda().ValorSeleccionado, c.valor);
    }
    // Escape in the list closes without taking the row.
    busqueda().CodigoSeleccionado = QString();
    // Kind 2 returns a code, so the empty one set above would change if Escape took the selected
    // row.
    auto d = abre(2);
    QTest::keyClick(d->busi(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(busqueda().CodigoSeleccionado, "");
}

TEST_F(BusquedaLISEM, LosTiposSinBusquedaVacianLaLista)
{
    auto d = abre(41);
    ASSERT_EQ(d->busi()->Rows(), 2);
    busca(*d, QStringLiteral("principal"));
    // The one record of this list is found by its description and keeps its code in column 0.
    EXPECT_EQ(codigos(*d), QStringList{"0001"});
    busqueda().TipoBusqueda = 444;
    auto remesas = abre(444);
    busca(*remesas, QStringLiteral("x"));
    // A search that leaves only the heading still counts as done.
    EXPECT_TRUE(remesas->BusquedaHecha());
    EXPECT_EQ(remesas->busi()->Rows(), 1);
}

TEST_F(BusquedaLISEM, ElDialogoSeColocaEnElAreaDeTrabajoYSinFondoEnSesionRemota)
{
    auto &e = session::estado();
    // The work area is in twips and has to be set before abre, since the dialog takes its place on
    // opening.
    e.EspacioTrabajoArriba = 900;
    e.EspacioTrabajoAlto = 9000;
    e.EspacioTrabajoAncho = 12000;
    e.SesionRemota = QStringLiteral("1");
    auto d = abre(20);
    // At 96 dpi: 1050 twips past the space's right edge less the dialog's 5370, and
    // centred down a 9000-twip space from 900 with its 6540: (7680, 2130) twips.
    EXPECT_EQ(d->pos(), QPoint(512, 142));
    EXPECT_TRUE(d->busi()->styleSheet().contains("white"));
    EXPECT_EQ(d->findChild<QLabel *>("imgob")->toolTip(), "TORVEX .- Ver.3.32 Build 3400");
}

TEST_F(BusquedaLISEM, CapturaDelDialogo)
{
    auto d = abre(20);
    escribe(*d, QStringLiteral("mu"));
    // The picture shows the first name beginning so in Spanish order: n before ñ.
    EXPECT_EQ(d->busi()->TextMatrix(d->busi()->Row(), 0), "C04");
    // save returns false when the picture cannot be written, so an artifact folder that is missing
    // or read-only fails the test.
    EXPECT_TRUE(d->grab().save(test::artifactDir() + QStringLiteral("/LISEM.png")));
}

} // namespace
