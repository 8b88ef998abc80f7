// The two service listings from the bar's menu, printed onto paper (PDF
// files here): the queries started in the chosen month, and the maintenance
// notes of the customers of a range of zones, a bound with a quote in it
// taken as data.
#include "KovelPrueba.h"

#include "data/companias/Zonas.h"
#include "data/servicio/ConsultasServicio.h"
#include "masters/clientes/FichaCliente.h"
#include "platform/report/Impresoras.h"
#include "reports/dialogo/LISTA.h"
#include "support/TextoPdf.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace torvex::kovel::prueba {
namespace {

class Listados : public KovelPrueba
{
protected:
    void SetUp() override
    {
        KovelPrueba::SetUp();
        impresoras_ = std::make_unique<report::ImpresorasPrueba>(QStringList{QStringLiteral("Oficina")},
                                                                 test::freshDir(QStringLiteral("impresiones")));
        // The second zone code carries a quote, so the zone listing has to build its selection
        // around a character that also delimits its text values.
        for (auto [codigo, nombre] : {std::pair{"0001", "Zona centro"}, std::pair{"Z'1", "Zona del puerto"}}) {
            data::RsZONATAB->AddNew();
            data::RsZONATAB->setValue("ZONCODIGO", QString::fromUtf8(codigo));
            data::RsZONATAB->setValue("ZONDESCRIPCION", QString::fromUtf8(nombre));
            data::RsZONATAB->Update();
        }
        cliente("0000000002", "Talleres Sur", "0001", "Mantenimiento caldera");
        cliente("0000000003", "Náutica O'Neill", "Z'1", "Revisión motor fueraborda");
        // Dates are dd/mm/yyyy text, so the month sits in characters 4 and 5. The first two rows
        // give 05 in different years and the third gives 06; choosing May must therefore keep two
        // rows and drop one.
        for (auto [tema, inicio, estado] : {std::tuple{"Caldera sin presión", "12/05/2026", "01 Abierta"},
                                            std::tuple{"Motor no arranca", "03/05/2025", "02 Cerrada"},
                                            std::tuple{"Fuga en radiador", "02/06/2026", "01 Abierta"}}) {
            data::ConsultaServicio c;
            c.cliente = "0000000002";
            c.tema = QString::fromUtf8(tema);
            c.feinicio = QString::fromUtf8(inicio);
            c.estado = QString::fromUtf8(estado);
            c.tecnico = "ANA";
            ASSERT_TRUE(data::ConsultasServicio::Graba(c, std::nullopt).orden);
        }
    }

    // A failed ASSERT in here leaves this helper, not SetUp, though the test is still marked as
    // failed. Graba answers with an empty optional when the customer was saved.
    static void cliente(const char *codigo, const char *nombre, const char *zona, const char *concepto)
    {
        masters::Cliente c;
        c.codigo = QString::fromUtf8(codigo);
        c.campos.insert("CliNombre", QString::fromUtf8(nombre));
        c.campos.insert("ZonaCodigo", QString::fromUtf8(zona));
        masters::ConceptoPeriodico p;
        p.linea = 1;
        p.articulo = "MANT";
        p.descripcion = QString::fromUtf8(concepto);
        p.unidades = 1;
        c.conceptos << p;
        ASSERT_EQ(masters::FichaCliente::Graba(c, {}, true), std::nullopt);
    }

    // Expects one print and gives back the text of its PDF, after keeping a copy under the given
    // name. With nothing printed it returns an empty string, so back() isn't called on an empty
    // list and the caller's contains checks fail normally.
    QString impreso(const char *nombre)
    {
        EXPECT_EQ(impresoras_->Impresiones().size(), 1u);
        if (impresoras_->Impresiones().empty())
            return QString();
        test::guardaArtefacto(impresoras_->Impresiones().back().fichero, QString::fromLatin1(nombre));
        return test::textoPdf(impresoras_->Impresiones().back().fichero);
    }

    std::unique_ptr<report::ImpresorasPrueba> impresoras_;
};

TEST_F(Listados, ResumenDelMesSinEsperarAlDialogo)
{
    // This order returns while the dialog is still open, so the test can look the window up
    // afterwards and drive it directly. The zone listing below blocks instead.
    principal_->Orden("resu");
    auto *lista = principal_->findChild<reports::LISTA *>();
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->Combo2()->currentText(), "06"); // the current month
    lista->Combo2()->setCurrentText("05");
    lista->Comando("DOS");
    EXPECT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
    // The formula ends in a null character that counts towards the string's length; a comparison
    // without the QChar(0) would fail. Mid takes two characters from the fourth: 12/05/2026 gives
    // 05.
    EXPECT_EQ(report::parametrosInforme().FormulaSeleccion, QStringLiteral("Mid ({CONS.FEINICIO},4,2) = \"05\"") + QChar(0));
    const QString texto = impreso("KOVEL-Resumen gestion SAT.pdf");
    EXPECT_TRUE(texto.contains("Resumen gestión del S.A.T."));
    // May of any year, and nothing of June.
    EXPECT_TRUE(texto.contains("Caldera sin presión"));
    EXPECT_TRUE(texto.contains("Motor no arranca"));
    EXPECT_FALSE(texto.contains("Fuga en radiador"));
    lista->close();
}

TEST_F(Listados, AlbaranesDeUnaZonaConComillaComoDato)
{
    QString formula;
    // Queued before the order is given, because Orden("revi") doesn't return until its modal
    // dialog closes. The timer fires inside that dialog's event loop, fills in the bounds, prints
    // and closes it.
    QTimer::singleShot(0, [&] {
        auto *lista = qobject_cast<reports::LISTA *>(QApplication::activeModalWidget());
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->Text1()->text(), "0000000001");
        EXPECT_EQ(lista->Text2()->text(), "9999999999");
        // Equal bounds make a range of a single zone. In the formula the quote is doubled, so Z'1
        // becomes 'Z''1' and stays part of the value.
        lista->Text1()->setText("Z'1");
        lista->Text2()->setText("Z'1");
        lista->Comando("DOS");
        // Copied before close(), since closing the dialog resets the shared report parameters, as
        // the last check of this test confirms.
        formula = report::parametrosInforme().FormulaSeleccion;
        lista->close();
    });
    principal_->Orden("revi");
    EXPECT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(formula, QStringLiteral("{ClientesTabla.ZonaCodigo} in 'Z''1' to 'Z''1'") + QChar(0));
    const QString texto = impreso("KOVEL-Albaranes de Mantenimiento.pdf");
    EXPECT_TRUE(texto.contains("Náutica O'Neill"));
    EXPECT_TRUE(texto.contains("Revisión motor fueraborda"));
    EXPECT_TRUE(texto.contains("Zona del puerto"));
    EXPECT_FALSE(texto.contains("Talleres Sur"));
    // The dialog gives the report's parameters back as it closes.
    EXPECT_EQ(report::parametrosInforme().InformeTipo, 0);
}

} // namespace
} // namespace torvex::kovel::prueba
