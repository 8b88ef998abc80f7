// Printing from a company as its users do: an invoice, a delivery note and a
// plain listing go through the report dialog onto paper (PDF files here), and
// the pages carry the lines, the VAT summary and the totals.
#include "EmpresaInformes.h"

#include "platform/report/DocumentoInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/report/VistaPrevia.h"
#include "reports/dialogo/CopiasTemporales.h"
#include "reports/dialogo/LISTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>

namespace torvex::reports::test {
namespace {

class ImpresionDocumentos : public EmpresaInformes
{
};

TEST_F(ImpresionDocumentos, FacturaImpresaConSusLineasIvaTotalesYRecibos)
{
    factura(57, "00", "12/03/2024",
            {{"TORN-8", "Tornillo hexagonal 8 mm (caja de 100)", 3, 12.40, 21},
             {"PINT-B", "Pintura plástica blanca 15 l", 2, 48.90, 21},
             {"SEM-TOM", "Semillas de tomate", 10, 1.75, 10}},
            QStringLiteral("0000000007"), 7001);
    factura(58, "00", "13/03/2024", {{"OTRA", "Factura que no se pide", 1, 1, 21}});
    recibo("7001", 57, "00", QDate(2024, 3, 12), QDate(2024, 4, 11), 90.0, 90.0);
    recibo("7002", 57, "00", QDate(2024, 3, 12), QDate(2024, 5, 11), 89.86, 89.86);

    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Facturas;
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Factura.rpt");
    p.InformeTitulo = QStringLiteral("Impresión de Facturas");
    p.DesdeFacturas = p.HastaFacturas = 57;
    p.ImpresoraPreferida = QStringLiteral("Almacén");

    LISTA lista;
    lista.show();
    lista.Check1()->setChecked(true);
    lista.Combo1()->setEditText(QStringLiteral("2"));
    lista.Comando(QStringLiteral("DOS"));
    ASSERT_TRUE(guion_.Peticiones().isEmpty()) << guion_.Mensajes().join(u'\n').toStdString();

    // The invoice, then its receipts, both on the preferred printer.
    const auto &impresas = impresoras_->Impresiones();
    ASSERT_EQ(impresas.size(), 2u);
    EXPECT_EQ(impresas[0].impresora, QStringLiteral("Almacén"));
    EXPECT_EQ(impresas[0].copias, 2);
    EXPECT_EQ(impresas[0].titulo, QStringLiteral("Impresión de Facturas"));
    EXPECT_EQ(impresas[0].paginas, 1);
    EXPECT_EQ(impresas[1].titulo, QStringLiteral("Impresión de Recibos"));
    EXPECT_FALSE(lista.Check1()->isChecked());

    const QString texto = textoPdf(impresas[0].fichero);
    auto linea = [&](const QString &patron) {
        return QRegularExpression(patron, QRegularExpression::MultilineOption).match(texto).hasMatch();
    };
    EXPECT_TRUE(texto.contains(QStringLiteral("Ferretería Peña S.L."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FACTURA")));
    EXPECT_TRUE(linea(QStringLiteral("Número:\\s+00/57")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Construcciones Ñandú S.A.")));
    // The lines: code, description, quantity, price, VAT and amount.
    EXPECT_TRUE(linea(QStringLiteral("TORN-8\\s+Tornillo hexagonal 8 mm \\(caja de 100\\)\\s+3,00\\s+12,40\\s+21\\s+37,20")));
    EXPECT_TRUE(linea(QStringLiteral("PINT-B\\s+Pintura plástica blanca 15 l\\s+2,00\\s+48,90\\s+21\\s+97,80")));
    EXPECT_TRUE(linea(QStringLiteral("SEM-TOM\\s+Semillas de tomate\\s+10,00\\s+1,75\\s+10\\s+17,50")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Factura que no se pide")));
    // The VAT summary: one row per class with a base.
    EXPECT_TRUE(linea(QStringLiteral("^\\s*135,00\\s+21\\s+28,35")));
    EXPECT_TRUE(linea(QStringLiteral("^\\s*17,50\\s+10\\s+1,75")));
    // The totals.
    EXPECT_TRUE(linea(QStringLiteral("Suma\\s+152,50")));
    EXPECT_TRUE(linea(QStringLiteral("Base imponible\\s+152,50")));
    EXPECT_TRUE(linea(QStringLiteral("IVA\\s+30,10")));
    EXPECT_TRUE(linea(QStringLiteral("TOTAL\\s+182,60 Euros")));
    // The instalments from the portfolio, and the page count.
    EXPECT_TRUE(linea(QStringLiteral("11/04/2024\\s+90,00")));
    EXPECT_TRUE(linea(QStringLiteral("11/05/2024\\s+89,86")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));

    const QString recibos = textoPdf(impresas[1].fichero);
    EXPECT_TRUE(recibos.contains(QStringLiteral("RECIBO"))) << recibos.toStdString();
    EXPECT_TRUE(recibos.contains(QStringLiteral("Nº 7001")));
}

TEST_F(ImpresionDocumentos, PaginaDeFacturaParaMirar)
{
    factura(57, "00", "12/03/2024",
            {{"TORN-8", "Tornillo hexagonal 8 mm (caja de 100)", 3, 12.40, 21},
             {"PINT-B", "Pintura plástica blanca 15 l", 2, 48.90, 21},
             {"SEM-TOM", "Semillas de tomate", 10, 1.75, 10}});
    recibo("7001", 57, "00", QDate(2024, 3, 12), QDate(2024, 4, 11), 90.0, 90.0);
    recibo("7002", 57, "00", QDate(2024, 3, 12), QDate(2024, 5, 11), 89.86, 89.86);
    ASSERT_TRUE(CopiaFacturasTemporal(57, 57, {}, {}, QStringLiteral("00")));
    QString error;
    auto t = report::TrabajoInforme::Abre(CarpetaPrograma() + QStringLiteral("/Informes/Factura.rpt"), &error);
    ASSERT_TRUE(t) << error.toStdString();
    t->FijaUbicacionTabla(0, sesion().CarpetaEmpresa + QStringLiteral("IMAGENES.MDB"));
    t->FijaUbicacionTabla(1, RutaTemporalDeTipo(tipo::Facturas));
    t->FijaUbicacionTabla(2, RutaTemporalDeTipo(tipo::Facturas));
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QImage pagina = report::ImagenDePagina(*doc, 0, 110);
    EXPECT_TRUE(pagina.save(torvex::test::artifactDir() + QStringLiteral("/Factura.png")));
}

} // namespace
} // namespace torvex::reports::test
