// A line's VAT cell, typed as a user types it on a company TORVEX's creation
// path made: it takes one of the company's rates (or none), and refuses any
// other figure where it is typed, saying which rates there are, with the cell
// still open and the line, its VAT and the totals as they were.
#include "TorvexEnMarcha.h"

#include "data/empresa/TiposIva.h"
#include "support/TecleoEnRejilla.h"

using namespace torvex;
using test::C;
using test::TorvexEnMarcha;

namespace {

const char *const kRechazo = "El IVA de una línea es uno de los tipos de la empresa (21, 10 o 4 %) o 0 si no lleva: "
                             "%1 no lo es. Los tipos se dan en Archivo → Datos Tributación → Tipos IVA/IGIC.";

} // namespace

// 4 at 123,75 make 495,00. Typed 1000 %, the cell refuses it (no 4.950,00 of
// VAT); typed again as 10, the line takes it. A rate the company no longer
// has is refused too, and 0 (no VAT) taken. A sales invoice of a customer in
// the surcharge regime refuses its VAT and surcharge typed together, and takes
// the VAT alone, keeping the surcharge with it.
TEST(IvaDeLinea, SoloTomaUnoDeLosTiposDeLaEmpresa)
{
    TorvexEnMarcha t;
    test::fila(data::RsIVATAB, {{"CodiIVA", "2"}, {"DescIVA", "Reducido"}, {"TipoIVA", 10.0}, {"RecaIVA", 0.0},
                                {"AdonIVA", "2"}});
    test::fila(data::RsIVATAB, {{"CodiIVA", "3"}, {"DescIVA", "Superreducido"}, {"TipoIVA", 4.0}, {"RecaIVA", 0.0},
                                {"AdonIVA", "3"}});
    const struct {
        test::VentanaDeDocumento ventana;
        const char *iva, *total;       // before: 495,00 at 21 %, and its surcharge of 5,20 when it pays one
        const char *rechazado;         // typed first
        const char *tecleado;          // typed over it
        const char *muestra, *guarda;  // what the cell then shows, and keeps
        const char *ivaLuego, *totalLuego;
    } casos[] = {
        {{"M5031", "CFAC", "70"}, "103,95", "598,95", "1000", "10", "10,00", "10", "49,50", "544,50"},
        {{"M5031", "CFAC", "70"}, "103,95", "598,95", "16", "0", "0,00", "0", "", "495,00"},
        {{"M4051", "FACT", "42"}, "103,95", "624,69", "26,2", "21", "21,00", "26,20", "103,95", "624,69"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ventana.clave) + " " + c.rechazado);
        documents::IMFAC *w = t.tecleado(c.ventana);
        ASSERT_NE(w, nullptr);
        ui::FlexGrid &g = *w->CUERPOFA;
        test::TecleaEnRejilla(g, 1, C::Precio, QStringLiteral("123,75"));
        ASSERT_EQ(g.TextMatrix(1, C::Importe), "495,00");
        ASSERT_EQ(g.TextDisplay(1, C::Iva), "21,00");
        ASSERT_EQ(w->cText1->text(), c.iva);
        ASSERT_EQ(w->cText69->text(), c.total);
        const QString guardado = g.TextMatrix(1, C::Iva);

        t.guion.Limpia();
        t.guion.Responde(ui::vbOK);
        test::TecleaEnRejilla(g, 1, C::Iva, QString::fromLatin1(c.rechazado));
        ASSERT_EQ(t.guion.Peticiones().size(), 1) << "VAT " << w->cText1->text().toStdString();
        // Past 100 it is no rate at all: the percentage's own refusal.
        const QString rechazo =
            QString::fromLatin1(c.rechazado) == QLatin1String("1000")
                ? QStringLiteral("«1000» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.")
                : QString::fromUtf8(kRechazo).arg(QString::fromLatin1(c.rechazado));
        EXPECT_EQ(t.guion.Ultima().texto, rechazo);
        EXPECT_EQ(t.guion.Ultima().icono, ui::vbExclamation);
        EXPECT_TRUE(g.isEditing());
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), int(C::Iva));
        EXPECT_EQ(g.EditText(), QString::fromLatin1(c.rechazado));
        EXPECT_TRUE(g.editorWidget() && g.editorWidget()->hasFocus());
        EXPECT_EQ(g.TextMatrix(1, C::Iva), guardado) << "the line keeps its rate";
        EXPECT_EQ(w->cText1->text(), c.iva);
        EXPECT_EQ(w->cText69->text(), c.total);
        EXPECT_TRUE(w->grab().save(QStringLiteral("%1/IMFAC-%2-IvaRechazado-%3.png")
                                       .arg(test::artifactDir(), QLatin1String(c.ventana.tipo),
                                            QString::fromLatin1(c.rechazado).replace(u',', u'_'))));

        // Typed over the refused figure: a rate of the company.
        test::teclea(QString::fromLatin1(c.tecleado));
        test::pulsa(Qt::Key_Return);
        EXPECT_EQ(t.guion.Peticiones().size(), 1) << t.guion.Mensajes().join(u'\n').toStdString();
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.TextDisplay(1, C::Iva), c.muestra);
        EXPECT_EQ(g.TextMatrix(1, C::Iva), c.guarda);
        EXPECT_EQ(w->cText1->text(), c.ivaLuego);
        EXPECT_EQ(w->cText69->text(), c.totalLuego);
        w->Doc().Modificado = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(t.guion.Errores().isEmpty()) << t.guion.Errores().join(u'\n').toStdString();
}
