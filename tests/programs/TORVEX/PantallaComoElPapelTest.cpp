// The document window shows what its paper prints, on a company TORVEX made
// and holds open: a surcharge customer's invoice at 21, 10 and 4 %, with a
// general discount typed once the lines are there, shows each line's VAT
// rate apart from its surcharge, the summary and the totals at the company's
// two decimals, and a totals column whose parts add up to its total, the
// same figures its printed invoice reads; a delivery note's figures keep
// their decimals too; a new document after it shows none of its figures.
#include "documents/ContabilidadDePrueba.h"
#include "documents/VentanaDePrueba.h"

#include "data/companias/PlanContable.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/motor/EnlaceDocumento.h"
#include "masters/tablas/TIVAS.h"
#include "platform/report/Impresoras.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/ValoresMando.h"
#include "support/ConexionesDePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"
#include "PasosDeTorvex.h"

#include <QLabel>
#include <QRegularExpression>

#include <cmath>

using namespace torvex;
using namespace torvex::test;

namespace {

// A figure as the window shows it, in cents; -1 when it shows none.
long centimos(const QString &texto)
{
    const std::optional<double> v = documents::NumeroRegional(texto);
    return v ? std::lround(*v * 100) : -1;
}

// The summary line the paper prints for a class: base, VAT rate, VAT,
// surcharge rate, surcharge.
QStringList resumenImpreso(const QString &pdf, const QString &base)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\s*(%1)\\s+(\\d+)\\s+([\\d.]+,\\d\\d)\\s+([\\d,]+)\\s+([\\d.]+,\\d\\d)")
                               .arg(QRegularExpression::escape(base)),
                           QRegularExpression::MultilineOption)
            .match(pdf);
    return m.hasMatch() ? QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5)}
                        : QStringList{};
}

} // namespace

TEST(PantallaComoElPapel, LaFacturaDeRecargoConDescuentoMuestraLoQueImprime)
{
    InstalacionDePrueba instalacion;
    AbreJuntoATorvex(instalacion);
    alTerminar([mando = session::mando()] { session::mando() = mando; });
    ui::DialogosGuion guion;

    // The three rates, their surcharges in rows 4 to 6, and their accounts.
    {
        session::mando().ModoTiposImpuesto = 1;
        masters::TIVAS v;
        activa(v);
        const struct {
            const char *descripcion, *tipo, *recargo;
        } tipos[] = {{"General", "21", "5,2"},           {"Reducido", "10", "1,4"},
                     {"Superreducido", "4", "0,5"},      {"General con recargo", "21", "5,2"},
                     {"Reducido con recargo", "10", "1,4"}, {"Superreducido con recargo", "4", "0,5"}};
        for (int r = 0; r < 6; ++r) {
            escribe(v.Filas(r).descripcion, QString::fromUtf8(tipos[r].descripcion));
            escribe(v.Filas(r).tipo, QString::fromLatin1(tipos[r].tipo));
            escribe(v.Filas(r).recargo, QString::fromLatin1(tipos[r].recargo));
            escribe(v.Filas(r).clave, QString::number(r % 3 + 1)); // the summary's class
        }
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("SALIR")));
    }
    {
        session::EMPRESA e;
        abreCuentasDeImpuestos(e, instalacion.empresa);
        e.Comando("GRABAR");
        e.close();
    }
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000003"}, {"CliNombre", "Droguería Sol"}, {"CliCif", "B23456789"},
                                 {"CliPGC", 4300000003.0}, {"cliiva", 1.0}});
    const struct {
        const char *codigo, *descripcion, *tipo;
        double precio;
    } articulos[] = {{"0000000001", "Pintura", "1", 35.0}, {"0000000002", "Pan", "2", 9.0}, {"0000000003", "Leche", "3", 5.8}};
    for (const auto &a : articulos)
        fila(data::RsArticulosTabla, {{"ArtCodigo", a.codigo}, {"Descripcion", a.descripcion}, {"TipoIVA", a.tipo},
                                      {"TarifaPrecioVenta7", a.precio}, {"CuentaVentas", 7000000000.0}});
    for (const auto &[numero, titulo] :
         {std::pair{"7000000000", "Ventas de mercaderías"}, std::pair{"5700000000", "Caja"}})
        fila(data::Rscta, {{"numcuenta", numero}, {"titulodelacuenta", titulo}});

    // 10 at 35,00, 10 at 9,00 and 10 at 5,80, then 5 % off the document.
    VentanaDePrueba w("FACT");
    w.escribeCodigo("3");
    ASSERT_EQ(w.cText73->text(), "Droguería Sol");
    for (int f = 1; f <= 3; ++f) {
        escribeCelda(w, f, C::Articulo, QString::number(f));
        escribeCelda(w, f, C::Cantidad, "10");
    }
    escribe(w.Text1, "5");

    // Each line's VAT rate as the paper prints it, the surcharge apart.
    EXPECT_EQ(w.CUERPOFA->TextDisplay(1, C::Iva).toStdString(), "21,00");
    EXPECT_EQ(w.CUERPOFA->TextDisplay(2, C::Iva).toStdString(), "10,00");
    EXPECT_EQ(w.CUERPOFA->TextDisplay(3, C::Iva).toStdString(), "4,00");
    // The rate typed again as it reads keeps its surcharge.
    escribeCelda(w, 2, C::Iva, "10");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(2, C::Iva).toStdString(), "11,40");
    EXPECT_EQ(w.CUERPOFA->TextDisplay(2, C::Iva).toStdString(), "10,00");

    // The summary: every class with its figures at two decimals.
    QStringList clases[3];
    for (int k = 0; k < 3; ++k) {
        const documents::RotulosClaseIva &r = documents::RotulosClase(k);
        for (const QString &rotulo : {r.base, r.porIva, r.cuota, r.porRecargo, r.recargo})
            clases[k] << w.Texto(rotulo);
    }
    EXPECT_EQ(clases[0].join(u'|').toStdString(), "332,50|21|69,83|5,20|17,29");
    EXPECT_EQ(clases[1].join(u'|').toStdString(), "85,50|10|8,55|1,40|1,20");
    EXPECT_EQ(clases[2].join(u'|').toStdString(), "55,10|4|2,20|0,50|0,28");

    // The totals column, and how its parts make its total.
    const long suma = centimos(w.cText64->text()), descuento = centimos(w.cText65->text()),
               iva = centimos(w.cText1->text()), recargo = centimos(w.Texto(QStringLiteral("cTextRecargo"))),
               total = centimos(w.cText69->text());
    EXPECT_EQ(w.cText64->text().toStdString(), "498,00");
    EXPECT_EQ(w.cText65->text().toStdString(), "24,90");
    EXPECT_EQ(w.cText1->text().toStdString(), "80,58");
    EXPECT_EQ(w.Texto(QStringLiteral("cTextRecargo")).toStdString(), "18,77");
    EXPECT_EQ(w.cText69->text().toStdString(), "572,45");
    EXPECT_EQ(suma - descuento + iva + recargo, total) << "the column adds up";

    // Saved and printed: the paper reads the same figures.
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    const QString pdf = ImprimeDocumento(w, QStringLiteral("Factura recargo con descuento.pdf"), guion);
    ASSERT_FALSE(pdf.isEmpty());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        QStringList impreso = resumenImpreso(pdf, clases[k][0]);
        ASSERT_EQ(impreso.size(), 5) << pdf.toStdString();
        // The paper writes a surcharge rate without its trailing zero.
        EXPECT_EQ(documents::NumeroRegional(impreso[3]), documents::NumeroRegional(clases[k][3]));
        impreso[3] = clases[k][3];
        EXPECT_EQ(impreso.join(u'|').toStdString(), clases[k].join(u'|').toStdString());
    }
    EXPECT_EQ(ImporteTrasRotulo(pdf, "Suma"), suma) << pdf.toStdString();
    EXPECT_EQ(ImporteTrasRotulo(pdf, "Descuentos"), descuento);
    EXPECT_EQ(ImporteTrasRotulo(pdf, "Base imponible"), suma - descuento);
    EXPECT_EQ(ImporteTrasRotulo(pdf, "IVA"), iva);
    EXPECT_EQ(ImporteTrasRotulo(pdf, "Recargo de equivalencia"), recargo);
    EXPECT_EQ(ImporteTrasRotulo(pdf, "TOTAL"), total);

    // A new document shows no figure of the invoice before: the foot's
    // boxes and summary empty until a line is typed, in this window and in
    // another one opened now.
    const auto pieVacio = [](VentanaDePrueba &v) {
        QStringList cifras;
        for (const char *caja : {"cText64", "cText65", "cText1", "cTextRecargo", "cText66", "CText124", "cText69"})
            if (!v.Texto(QString::fromLatin1(caja)).trimmed().isEmpty())
                cifras << QStringLiteral("%1 %2").arg(QLatin1String(caja), v.Texto(QString::fromLatin1(caja)));
        for (int k = 0; k < 3; ++k) {
            const documents::RotulosClaseIva &r = documents::RotulosClase(k);
            for (const QString &rotulo : {r.base, r.porIva, r.cuota, r.porRecargo, r.recargo, r.irpf})
                if (!v.Texto(rotulo).trimmed().isEmpty())
                    cifras << rotulo + u' ' + v.Texto(rotulo);
        }
        return cifras.join(QStringLiteral(", ")).toStdString();
    };
    w.SSListBar1->ClickItem(w.SSListBar1->FindItem(QStringLiteral("NUEVO")));
    EXPECT_EQ(w.Doc().DocumentoCargado, 0);
    EXPECT_EQ(pieVacio(w), "");
    {
        VentanaDePrueba otra("FACT");
        EXPECT_EQ(pieVacio(otra), "");
    }

    // A delivery note of 50,00 at 21 % less 2 %: its figures keep their
    // decimals too, whole as they are.
    VentanaDePrueba albaran("ALBA");
    albaran.escribeCodigo("3");
    escribeCelda(albaran, 1, C::Articulo, "1");
    escribeCelda(albaran, 1, C::Cantidad, "1");
    escribeCelda(albaran, 1, C::Precio, "50");
    escribe(albaran.Text1, "2");
    EXPECT_EQ(albaran.cText64->text().toStdString(), "50,00");
    EXPECT_EQ(albaran.cText65->text().toStdString(), "1,00");
    EXPECT_EQ(albaran.Texto(documents::RotulosClase(0).base).toStdString(), "49,00");
    EXPECT_EQ(albaran.cText1->text().toStdString(), "10,29");
    EXPECT_EQ(albaran.Texto(QStringLiteral("cTextRecargo")).toStdString(), "2,55");
    EXPECT_EQ(albaran.cText69->text().toStdString(), "61,84");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
}
