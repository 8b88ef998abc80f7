// Every box and grid cell of every program's windows that takes a figure or
// a date from the keyboard, found by the walks that open them as their users
// do (RecorridoVentanas.cpp), reads it through the one reader of its kind and
// refuses each bad entry of one table typed into it, keeping the typing and
// the focus.
#include "RecorridoVentanas.h"
#include "RevisionCifras.h"

#include "documents/motor/ColumnasLinea.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::test;

namespace {

class CifrasTecleadas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RevisorDeVentanas() = RevisaCifras;
        Tecleadas().clear();
    }
    // Whether the walk typed into each of those named.
    static void Alcanza(const QStringList &nombres)
    {
        for (const QString &n : nombres)
            EXPECT_TRUE(Tecleadas().contains(n)) << n.toStdString() << " no se ha tecleado; sí:\n"
                                                 << Tecleadas().join(u'\n').toStdString();
    }
    void TearDown() override { RevisorDeVentanas() = {}; }
};

} // namespace

// TORVEX's catalogue: its boxes and cells, the document's foot, the VAT
// rates, the listings' dates and a currency's exchange value among them.
TEST_F(CifrasTecleadas, TorvexYCadaVentanaDeSuCatalogo)
{
    RecorreTorvexYCadaVentanaDeSuCatalogo();
    Alcanza({QStringLiteral("TORVEX-IMFAC: caja Text1"), QStringLiteral("TORVEX-IMFAC: caja CText123"),
             QStringLiteral("TORVEX-TIVAS: caja Text1"), QStringLiteral("TORVEX-TIVAS: caja Text12"),
             QStringLiteral("TORVEX-ListImp: caja DTPicker1"), QStringLiteral("TORVEX-Clientes: caja Text41"),
             QStringLiteral("TORVEX-Divisas: caja Text4")});
}
TEST_F(CifrasTecleadas, ProduccionYCadaVentana) { RecorreProduccionYCadaVentana(); }
TEST_F(CifrasTecleadas, KovelYSuDialogoDeInformes) { RecorreKovelYSuDialogoDeInformes(); }
TEST_F(CifrasTecleadas, LasVentanasPrincipalesDeLosDemasProgramas) { RecorreLasVentanasPrincipalesDeLosDemasProgramas(); }
TEST_F(CifrasTecleadas, SulvaneCopiaRestauracionYSusDialogos) { RecorreSulvaneCopiaRestauracionYSusDialogos(); }
TEST_F(CifrasTecleadas, RezizeElGeneradorPasoAPasoYCadaVentana) { RecorreRezizeElGeneradorPasoAPasoYCadaVentana(); }
TEST_F(CifrasTecleadas, ZuntSusDialogos) { RecorreZuntSusDialogos(); }
TEST_F(CifrasTecleadas, ElImportadorPaginaAPagina) { RecorreElImportadorPaginaAPagina(); }
TEST_F(CifrasTecleadas, ProduccionElAlbaranDeUnaOrden) { RecorreProduccionElAlbaranDeUnaOrden(); }
// The till: what the count counts, what F4 moves, what is handed over.
TEST_F(CifrasTecleadas, QuintavoTermCadaVentanaSobreLaPantallaDeVenta)
{
    RecorreQuintavoTermCadaVentanaSobreLaPantallaDeVenta();
    Alcanza({QStringLiteral("QuintavoTerm-frmArqueoyCierre: rejilla GridArqueo: columna 1 \"Arqueo Real\""),
             QStringLiteral("QuintavoTerm-FMovimientos: caja Text2"), QStringLiteral("QuintavoTerm-FCobrar: caja Text4"),
             QStringLiteral("QuintavoTerm-frmApertura: caja txtCantidad")});
}

// The census finds by their type what says nothing of what it takes: the
// customer's name, a box as any text box looks, and the quantity column of a
// document's lines, each made to forget its declaration as its window opens,
// are named, and nothing else of TORVEX's windows.
TEST(CensoDeControles, NombraLaCajaYLaColumnaQueOlvidanLoQueToman)
{
    QStringList nombrados;
    RevisorDeVentanas() = [&nombrados](QWidget *v, const QString &ventana, QStringList &) {
        if (ventana == QLatin1String("TORVEX-Clientes"))
            ui::OlvidaToma(v->findChild<QLineEdit *>(QStringLiteral("Text51")));
        if (ventana == QLatin1String("TORVEX-IMFAC"))
            if (auto *g = v->findChild<ui::FlexGrid *>(QStringLiteral("CUERPOFA")))
                g->OlvidaColToma(documents::ColumnasLinea::Cantidad);
        cifras::censa(v, ventana, nombrados);
    };
    RecorreTorvexYCadaVentanaDeSuCatalogo();
    RevisorDeVentanas() = {};
    EXPECT_EQ(nombrados.join(u'\n').toStdString(),
              "TORVEX-Clientes: caja Text51: no dice qué toma (una cifra de su clase, un código o texto libre)\n"
              "TORVEX-IMFAC: rejilla CUERPOFA: columna 4 \"Cantidad\": no dice qué toma (una cifra de su clase, un "
              "código o texto libre)");
}

// The currency window's exchange value, shown left-aligned as any text box
// and made to forget its reader as the window opens, is found by its type
// and named, and nothing else of the walk.
TEST(CensoDeControles, NombraElValorDeUnaDivisaSinSuLector)
{
    QStringList nombrados;
    bool abierta = false;
    RevisorDeVentanas() = [&](QWidget *v, const QString &ventana, QStringList &) {
        if (ventana == QLatin1String("TORVEX-Divisas")) {
            auto *valor = v->findChild<QLineEdit *>(QStringLiteral("Text4"));
            ASSERT_NE(valor, nullptr);
            abierta = true;
            ASSERT_TRUE(ui::TipoDeCaja(valor).has_value()) << "the box reads its figure as it is made";
            valor->setAlignment(Qt::AlignLeft);
            ui::OlvidaToma(valor);
        }
        cifras::censa(v, ventana, nombrados);
    };
    RecorreTorvexYCadaVentanaDeSuCatalogo();
    RevisorDeVentanas() = {};
    EXPECT_TRUE(abierta);
    EXPECT_EQ(nombrados.join(u'\n').toStdString(),
              "TORVEX-Divisas: caja Text4: no dice qué toma (una cifra de su clase, un código o texto libre)");
}
