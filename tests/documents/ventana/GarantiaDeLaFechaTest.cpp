// A line's warranty ends the article's «Días de garantía» after the
// document's date, whatever day the program runs: typed before the lines or
// after them, left with Tab or saved from the date box with Alt+G. A
// warranty the user typed stays as typed.

#include "documents/VentanaDePrueba.h"
#include "documents/ContabilidadDePrueba.h"

#include "data/companias/Caducidades.h"
#include "platform/core/Reloj.h"

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// The extended rows stored for the kind: "line|serial number|warranty", a space between.
std::string garantiasGuardadas(const char *tipo)
{
    dao::RecordsetRef rs = data::BaseCaducidades->OpenRecordset(
        QStringLiteral("SELECT lineaex, serieex, cadudidadex FROM extendido WHERE extendocumento = ? ORDER BY lineaex"),
        dao::RecordsetType::Snapshot, {QString::fromLatin1(tipo)});
    QStringList filas;
    for (; !rs->eof(); rs->MoveNext())
        filas << QStringLiteral("%1|%2|%3").arg(rs->value(0).toInt()).arg(rs->value(1).toString(),
                                                                          rs->value(2).toString());
    rs->Close();
    return filas.join(u' ').toStdString();
}

void tecleaFecha(VentanaDePrueba &w, const char *fecha)
{
    w.cMaskedEdit1->setFocus();
    w.cMaskedEdit1->selectAll();
    teclea(QString::fromLatin1(fecha));
}

// A ladder with a year's warranty on line 1, and one whose warranty the
// user types on line 2, each with its serial number.
void lineas(VentanaDePrueba &w)
{
    for (int c : {C::NumeroSerie, C::Garantia})
        w.CUERPOFA->setColHidden(c, false);
    for (int f = 1; f <= 2; ++f) {
        escribeCelda(w, f, C::Articulo, QStringLiteral("ESCALERA"));
        escribeCelda(w, f, C::Cantidad, QStringLiteral("1"));
        escribeCelda(w, f, C::NumeroSerie, QStringLiteral("SN-%1").arg(f));
    }
    escribeCelda(w, 2, C::Garantia, QStringLiteral("31/12/2028"));
}

} // namespace

// Saved on 12/01/2026: a note dated 10/02/2026 before its lines, an invoice
// dated 20/04/2026 after them (left with Tab), an order dated 05/03/2026
// after them and saved with Alt+G from the date box.
TEST(GarantiaDeLaFecha, CuentaDesdeLaFechaDelDocumentoYNoDesdeHoy)
{
    FijaAhora(QDateTime(QDate(2026, 1, 12), QTime(10, 0)));
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    ContabilidadDePrueba libros;
    libros.Cuenta(QStringLiteral("70000009"), QStringLiteral("Ventas"));
    libros.FormaPago(QStringLiteral("0001"), true, false);
    empresa.Articulo({{"ArtCodigo", "ESCALERA"}, {"Descripcion", "Escalera de aluminio"}, {"TipoIVA", "1"},
                      {"TarifaPrecioVenta8", 80.0}, {"CuentaVentas", 70000009.0}, {"FabricDiasGarantia", 365.0}});
    enum Cuando { Antes, DespuesConTab, DespuesConAltG };
    const struct {
        const char *tipo;
        const char *fecha;
        Cuando cuando;
        const char *garantia; // line 1's, shown and stored
    } casos[] = {
        {"ALBA", "10022026", Antes, "10/02/2027"},
        {"FACT", "20042026", DespuesConTab, "20/04/2027"},
        {"PEDI", "05032026", DespuesConAltG, "05/03/2027"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipo);
        empresa.guion.Limpia();
        VentanaDePrueba w(k.tipo);
        w.escribeCodigo(QStringLiteral("42"));
        if (k.cuando == Antes) {
            tecleaFecha(w, k.fecha);
            pulsa(Qt::Key_Tab);
        }
        lineas(w);
        if (k.cuando == DespuesConTab) {
            tecleaFecha(w, k.fecha);
            pulsa(Qt::Key_Tab);
        }
        if (k.cuando != DespuesConAltG) {
            EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Garantia).toStdString(), k.garantia) << "shown as the date is left";
            w.Command2->click();
        } else {
            tecleaFecha(w, k.fecha);
            QTest::keyClick(w.cMaskedEdit1, Qt::Key_G, Qt::AltModifier);
        }
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Garantia).toStdString(), k.garantia);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(2, C::Garantia).toStdString(), "31/12/2028") << "typed, it stays";
        EXPECT_EQ(garantiasGuardadas(k.tipo), "1|SN-1|" + std::string(k.garantia) + " 2|SN-2|31/12/2028");
        EXPECT_TRUE(empresa.guion.Errores().isEmpty()) << empresa.guion.Errores().join(u'|').toStdString();
    }
}
