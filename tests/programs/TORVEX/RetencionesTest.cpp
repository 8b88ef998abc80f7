// Withholding on a company TORVEX made and holds open, whose VAT accounts
// are already set: the rate of 15 % typed in the rates window gets its two
// accounts proposed in the company window, then a professional customer's
// invoice posts what it withholds to the borne withholding (473), the
// company's to recover, and a supplier's invoice posts what the company
// withholds to the withheld one (4751), owed to the tax office, each line
// with its own concept.
#include "documents/ContabilidadDePrueba.h"
#include "documents/VentanaDePrueba.h"

#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "documents/compras/InstalacionCompras.h"
#include "finance/retenciones/M115.h"
#include "finance/retenciones/MOD180.h"
#include "masters/tablas/TIVAS.h"
#include "platform/core/Reloj.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/ValoresMando.h"
#include "support/ConexionesDePrueba.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "data/companias/RecibosCartera.h"
#include "reports/dialogo/LISTA.h"
#include "platform/report/Impresoras.h"
#include "support/FilasGuardadas.h"
#include "support/TextoPdf.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/Conversiones.h"
#include "PasosDeTorvex.h"

using namespace torvex;
using namespace torvex::test;

namespace {

// An entry as "account debit credit concept" lines.
QStringList lineas(const std::vector<ApunteGuardado> &asiento)
{
    QStringList l;
    for (const ApunteGuardado &a : asiento)
        l << QStringLiteral("%1 %2 %3 %4")
                 .arg(a.cuenta, QString::number(a.debe, 'f', 2), QString::number(a.haber, 'f', 2), a.concepto);
    return l;
}

// TORVEX on the company, its purchase windows at work, and the VAT of 21 %
// with its accounts set, as the first steps leave them.
void AbreParaFacturar(InstalacionDePrueba &instalacion)
{
    AbreJuntoATorvex(instalacion);
    documents::InstalaCompras();
    alTerminar([mando = session::mando()] {
        session::mando() = mando;
        documents::FijaCargaCompras(nullptr);
        documents::FijaGrabacionCompras(nullptr);
    });
    PreparaFacturacion(instalacion.empresa);
}

// A withholding rate typed in row `fila` of the rates window.
void TecleaRetencion(int fila, const char *descripcion, const char *tipo, const char *clave = nullptr)
{
    session::mando().ModoTiposImpuesto = 2;
    masters::TIVAS v;
    activa(v);
    ASSERT_EQ(v.Modo(), 2);
    const masters::TIVAS::Fila &f = v.Filas(fila);
    escribe(f.descripcion, QString::fromUtf8(descripcion));
    escribe(f.tipo, QString::fromLatin1(tipo));
    if (clave)
        escribe(f.clave, QString::fromLatin1(clave));
    v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("SALIR")));
}

// The rents' withholding of 19 % typed in row `fila` of the rates window and
// the company window's proposal for it saved: that row of its withholding
// accounts, as shown (rate, %, made, borne).
QStringList AlquilerEnLaFila(const QString &empresa, int fila)
{
    TecleaRetencion(fila, "Arrendamientos", "19");
    session::EMPRESA e;
    abreCuentasDeImpuestos(e, empresa);
    QStringList celdas;
    for (int c = 0; c < 4; ++c)
        celdas << e.FI()->TextMatrix(fila + 1, c);
    e.Comando("GRABAR");
    e.close();
    return celdas;
}

// A purchase invoice of one unit of an article at a price, typed with the
// supplier's reference.
void TecleaFacturaDeCompra(VentanaDePrueba &w, const char *proveedor, const char *suFactura, const char *articulo,
                           const char *precio)
{
    w.escribeCodigo(QString::fromLatin1(proveedor));
    w.cText75->setFocus();
    QTest::keyClicks(w.cText75, QString::fromLatin1(suFactura));
    escribeCelda(w, 1, C::Articulo, QString::fromLatin1(articulo));
    escribeCelda(w, 1, C::Cantidad, "1");
    escribeCelda(w, 1, C::Precio, QString::fromLatin1(precio));
}

} // namespace

TEST(Retenciones, LaDelClienteVaA473YLaDelProveedorA4751ConSuConcepto)
{
    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
    AbreParaFacturar(instalacion);

    // The professionals' withholding of 15 %, typed in the rates window.
    TecleaRetencion(0, "Profesionales", "15", "1");
    // Its two accounts, proposed where the window shows them, and stored.
    {
        session::EMPRESA e;
        abreCuentasDeImpuestos(e, instalacion.empresa);
        EXPECT_EQ(e.FE()->TextMatrix(1, 2), "4770000021") << "the VAT's as they were";
        ui::FlexGrid *fi = e.FI();
        EXPECT_EQ(fi->TextMatrix(0, 2), "Cantidades retenidas");
        EXPECT_EQ(fi->TextMatrix(0, 3), "Retenciones soportadas");
        EXPECT_EQ(fi->TextMatrix(1, 2), "4751000015");
        EXPECT_EQ(fi->TextMatrix(1, 3), "4730000015");
        e.Comando("GRABAR");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
        e.close();
    }
    EXPECT_TRUE(ContabilidadDePrueba::EnPlan("4751000015"));
    EXPECT_TRUE(ContabilidadDePrueba::EnPlan("4730000015"));

    fila(data::RsClientesTabla, {{"CliCodigo", "0000000043"}, {"CliNombre", "Asesoría Ruiz"}, {"CliCif", "B11223344"},
                                 {"CliPGC", 4300000043.0}, {"cliexentoIRPF", "1"}, {"CliIRPF", 0.0}});
    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000008"}, {"ProvNombre", "Gestoría Sanz"},
                                    {"ProvCif", "B55667788"}, {"ProvCuentaPGC", 4000000008.0},
                                    {"ProvSujetoIrpf", 1.0}, {"ProvPorcenirIrpf", 0.0}});
    fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000005"}, {"Descripcion", "Consulta"}, {"TipoIVA", "1"},
                                  {"TarifaPrecioVenta7", 25.0}, {"CuentaVentas", 7050000000.0},
                                  {"CuentaCompras", 6230000000.0}});
    fila(data::Rscta, {{"numcuenta", "7050000000"}, {"titulodelacuenta", "Prestaciones de servicios"}});
    fila(data::Rscta, {{"numcuenta", "6230000000"}, {"titulodelacuenta", "Servicios de profesionales"}});

    // 25,00 to the professional: 5,25 of VAT, 3,75 withheld, 26,50 to collect.
    {
        VentanaDePrueba w("FACT");
        w.escribeCodigo("43");
        escribeCelda(w, 1, C::Articulo, "5");
        escribeCelda(w, 1, C::Cantidad, "1");
        EXPECT_EQ(w.cText66->text(), "3,75");
        EXPECT_EQ(w.cText69->text(), "26,50");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        const std::vector<ApunteGuardado> a =
            ContabilidadDePrueba::Diario(ContabilidadDePrueba::AsientoDe(false, w.cText61->text().toDouble()));
        EXPECT_EQ(lineas(a), (QStringList{"4300000043 26.50 0.00 Ntra. fac. núm. 0000000001",
                                          "4730000015 3.75 0.00 Retención fra. 0000000001",
                                          "7050000000 0.00 25.00 Ntra. fac. núm. 0000000001",
                                          "4770000021 0.00 5.25 IVA Rep. fra. 0000000001"}))
            << lineas(a).join('\n').toStdString();
        EXPECT_EQ(ContabilidadDePrueba::Descuadre(a), 0);
    }

    // 100,00 from the adviser: 21,00 of VAT, 15,00 the company withholds.
    {
        VentanaDePrueba w("CFAC");
        TecleaFacturaDeCompra(w, "8", "G-12", "5", "100");
        EXPECT_EQ(w.cText69->text(), "106,00");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        const std::vector<ApunteGuardado> a =
            ContabilidadDePrueba::Diario(ContabilidadDePrueba::AsientoDe(true, w.cText61->text().toDouble()));
        EXPECT_EQ(lineas(a), (QStringList{"6230000000 100.00 0.00 Su Factura nº G-12",
                                          "4720000021 21.00 0.00 IVA 21% factura nº G-12",
                                          "4000000008 0.00 106.00 Su Factura nº G-12",
                                          "4751000015 0.00 15.00 Ret. sobre fra. nº G-12"}))
            << lineas(a).join('\n').toStdString();
        EXPECT_EQ(ContabilidadDePrueba::Descuadre(a), 0);
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
}

// A professional's invoice of two VAT classes, 4,65 at 10 % and 24,18 at
// 21 %, both withheld at 15 %: the withholding is that class's base, 28,83,
// at its rate, rounded once: 4,32, not 0,70 + 3,63. The screen, the stored
// invoice, the paper, its receipts and its entry say so alike, and the
// VAT classes' shares of it add up to it.
TEST(Retenciones, LaRetencionEsLaDeSuBaseRedondeadaUnaVez)
{
    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
    AbreParaFacturar(instalacion);
    TecleaRetencion(0, "Profesionales", "15", "1");
    {
        session::mando().ModoTiposImpuesto = 1;
        masters::TIVAS v;
        activa(v);
        escribe(v.Filas(1).descripcion, QStringLiteral("Reducido"));
        escribe(v.Filas(1).tipo, QStringLiteral("10"));
        escribe(v.Filas(1).clave, QStringLiteral("2"));
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("SALIR")));
    }
    {
        // The reduced rate's output account typed where the window asks for it.
        session::EMPRESA e;
        abreCuentasDeImpuestos(e, instalacion.empresa);
        ui::FlexGrid *fe = e.FE();
        fe->Select(2, 2);
        ASSERT_TRUE(fe->EditCell());
        fe->setEditText(QStringLiteral("4770000010"));
        ASSERT_TRUE(fe->commitEdit());
        e.Comando("GRABAR");
        e.close();
    }
    // Billed by bank draft in two instalments, each a receipt in the portfolio.
    data::EditaOAnadeFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {QStringLiteral("0002")}, [] {
        data::RsFORMASPAGO->setValue("FORMINCLREMESAS", QStringLiteral("1"));
        data::RsFORMASPAGO->setValue("FORMCARTERACONTAB", QStringLiteral("0001"));
    });
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000043"}, {"CliNombre", "Asesoría Ruiz"}, {"CliCif", "B11223344"},
                                 {"CliPGC", 4300000043.0}, {"cliexentoIRPF", "1"}, {"CliIRPF", 0.0},
                                 {"CliFormaPagoCodigo", "0002"}, {"CliNumeroPlazos", 2.0}, {"CliDiasEntrePagos", 30.0},
                                 {"CliFechaFacturaPrimerPago", 30.0}});
    for (const auto &[codigo, descripcion, tipo, precio] :
         {std::tuple{"0000000006", "Informe", "2", 4.65}, std::tuple{"0000000007", "Consulta", "1", 24.18}})
        fila(data::RsArticulosTabla, {{"ArtCodigo", codigo}, {"Descripcion", descripcion}, {"TipoIVA", tipo},
                                      {"TarifaPrecioVenta7", precio}, {"CuentaVentas", 7050000000.0}});
    fila(data::Rscta, {{"numcuenta", "7050000000"}, {"titulodelacuenta", "Prestaciones de servicios"}});

    VentanaDePrueba w("FACT");
    w.escribeCodigo("43");
    escribeCelda(w, 1, C::Articulo, "6");
    escribeCelda(w, 1, C::Cantidad, "1");
    escribeCelda(w, 2, C::Articulo, "7");
    escribeCelda(w, 2, C::Cantidad, "1");
    // 28,83 + 0,47 + 5,08 of VAT - 4,32 withheld.
    EXPECT_EQ(w.cText66->text().toStdString(), "4,32");
    EXPECT_EQ(w.cText69->text().toStdString(), "30,06");
    double partes = 0;
    for (int k = 0; k < 3; ++k)
        partes += documents::NumeroRegional(w.Texto(documents::RotulosClase(k).irpf)).value_or(0);
    EXPECT_EQ(std::lround(partes * 100), 432) << "the classes' shares of the withholding";
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    const double numero = w.cText61->text().toDouble();

    EXPECT_EQ(FilasGuardadas(data::BaseFacturas,
                             QStringLiteral("SELECT FACTURARetirpf, ROUND(FACTURARetirpf1 + FACTURARetirpf2 + "
                                            "FACTURARetirpf3, 2), FACTURATotal FROM FacturaTabla WHERE "
                                            "FACTURANumero = ?"),
                             {numero})
                  .join(u' ')
                  .toStdString(),
              "4.32|4.32|30.06");
    EXPECT_EQ(FilasGuardadas(data::BaseRecibosCartera,
                             QStringLiteral("SELECT ACUCARTERAIMPORTE FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ? "
                                            "ORDER BY ACUCARTERAVENCIMIENTO"),
                             {numero})
                  .join(u' ')
                  .toStdString(),
              "15.03 15.03");
    const std::vector<ApunteGuardado> a = ContabilidadDePrueba::Diario(ContabilidadDePrueba::AsientoDe(false, numero));
    const QStringList asiento = lineas(a);
    EXPECT_TRUE(asiento.contains("4300000043 30.06 0.00 Ntra. fac. núm. 0000000001")) << asiento.join('\n').toStdString();
    EXPECT_TRUE(asiento.contains("4730000015 4.32 0.00 Retención fra. 0000000001")) << asiento.join('\n').toStdString();
    EXPECT_EQ(ContabilidadDePrueba::Descuadre(a), 0);

    const QString pdf = ImprimeDocumento(w, QStringLiteral("Factura retención de dos clases.pdf"), guion);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(ImporteTrasRotulo(pdf, QStringLiteral("Retención IRPF")), -432) << pdf.toStdString();
    EXPECT_EQ(ImporteTrasRotulo(pdf, QStringLiteral("TOTAL")), 3006) << pdf.toStdString();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
}

// A landlord's rent on a company TORVEX made: the withholding of 19 % typed
// in the rates window (the rentals' row), its accounts proposed in the
// company window, a purchase invoice of 1.000,00 from a landlord subject to
// it (1.000,00 + 210,00 of VAT - 190,00 = 1.020,00), which posts the 190,00
// to the withheld account 4751000019. The quarter's form 115 reads that
// account: one landlord, 1.000,00 of rent, 190,00; and the year's form 180
// reads it from the journal too, naming the landlord.
TEST(Retenciones, LosModelos115Y180LeenLaCuentaALaQueVaLaRetencionDelAlquiler)
{
    FijaAhora(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    alTerminar([] { FijaAhora(QDateTime()); });
    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
    AbreParaFacturar(instalacion);
    EXPECT_EQ(AlquilerEnLaFila(instalacion.empresa, 8).mid(2), (QStringList{"4751000019", "4730000019"}));
    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000009"}, {"ProvNombre", "Inmuebles Ebro"},
                                    {"ProvCif", "B26999888"}, {"ProvCodPostal", "26002"},
                                    {"ProvLocalidad", "Logroño"}, {"ProvCuentaPGC", 4100000009.0},
                                    {"ProvSujetoIrpf", 1.0}, {"ProvPorcenirIrpf", 8.0}});
    fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000006"}, {"Descripcion", "Alquiler del local"},
                                  {"TipoIVA", "1"}, {"TipoEsServicio", "1"}, {"CuentaCompras", 6210000000.0}});
    fila(data::Rscta, {{"numcuenta", "6210000000"}, {"titulodelacuenta", "Arrendamientos y cánones"}});
    {
        VentanaDePrueba w("CFAC");
        TecleaFacturaDeCompra(w, "9", "A-5", "6", "1000");
        EXPECT_EQ(w.cText66->text(), "190,00");
        EXPECT_EQ(w.cText69->text(), "1.020,00");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        const std::vector<ApunteGuardado> a =
            ContabilidadDePrueba::Diario(ContabilidadDePrueba::AsientoDe(true, w.cText61->text().toDouble()));
        EXPECT_TRUE(lineas(a).contains("4751000019 0.00 190.00 Ret. sobre fra. nº A-5")) << lineas(a).join('\n').toStdString();
    }
    {
        finance::M115 m(nullptr, QDate(2026, 5, 20));
        activa(m);
        EXPECT_EQ(m.Periodo(), "2T");
        EXPECT_EQ(m.Caja(QStringLiteral("Text3"))->text(), "1");
        EXPECT_EQ(m.Caja(QStringLiteral("Text2"))->text(), "1000");
        EXPECT_EQ(m.Caja(QStringLiteral("Text1"))->text(), "190,00");
        m.close();
    }
    {
        finance::MOD180 m;
        activa(m);
        m.Comando(QStringLiteral("Apuntes"));
        EXPECT_EQ(m.Caja(QStringLiteral("Text3"))->text(), "1");
        EXPECT_EQ(m.Caja(QStringLiteral("Text5"))->text(), "1000");
        EXPECT_EQ(m.Caja(QStringLiteral("Text6"))->text(), "190");
        QStringList arrendador;
        for (int c = 0; c < 8; ++c)
            arrendador << m.Grid1()->TextMatrix(1, c);
        EXPECT_EQ(arrendador.join(u'|'), "Inmuebles Ebro|B26999888||1000|190|2026|26002|Logroño");
        EXPECT_TRUE(m.Grid1()->TextMatrix(2, 0).isEmpty());
        m.close();
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
}

// The rents' withholding typed in the first row of the rates window, as an
// office may: its account 4751000019 is proposed in that row of the company
// window, where forms 115 and 180 do not look. Each says which code and row
// it reads, in which windows, and where the rate was typed instead; typed in
// the row named, form 115 reads the journal without a word.
TEST(Retenciones, LosModelos115Y180DicenQueTipoYCuentaLeen)
{
    FijaAhora(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    alTerminar([] { FijaAhora(QDateTime()); });
    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
    AbreParaFacturar(instalacion);
    const QStringList primera = AlquilerEnLaFila(instalacion.empresa, 0);
    EXPECT_EQ(primera.value(0), "Arrendamientos");
    EXPECT_EQ(primera.value(2), "4751000019");
    const QString dice =
        "La empresa no tiene cuenta contable de retenciones por arrendamientos (modelo 115) en sus cuentas de "
        "impuestos. Los modelos 115 y 180 leen la retención de código 19, el tipo 9 de Archivo → Datos Tributación → "
        "Tipos IRPF, y su cuenta de «Cantidades retenidas» en la fila 9 de Archivo → Empresas → Cuentas de Impuestos. "
        "«Arrendamientos» está en el tipo 1 (código 11): póngalo en el tipo 9. No se han leído los apuntes.";
    guion.Limpia();
    guion.Responde(ui::vbOK);
    {
        finance::M115 m(nullptr, QDate(2026, 5, 20));
        activa(m);
        m.close();
    }
    EXPECT_EQ(guion.Mensajes(), QStringList{dice});
    guion.Limpia();
    guion.Responde(ui::vbOK);
    {
        finance::MOD180 m;
        activa(m);
        m.Comando(QStringLiteral("Apuntes"));
        m.close();
    }
    EXPECT_EQ(guion.Mensajes(), QStringList{dice});

    // Where the message says: the ninth row.
    TecleaRetencion(0, "", "");
    EXPECT_EQ(AlquilerEnLaFila(instalacion.empresa, 8).value(2), "4751000019");
    guion.Limpia();
    {
        finance::M115 m(nullptr, QDate(2026, 5, 20));
        activa(m);
        EXPECT_EQ(m.Caja(QStringLiteral("Text1"))->text(), "0,00");
        m.close();
    }
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
}
