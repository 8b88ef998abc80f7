// Withholding on a company TORVEX made and holds open, whose VAT accounts
// are already set: the rate of 15 % typed in the rates window gets its two
// accounts proposed in the company window, then a professional customer's
// invoice posts what it withholds to the borne withholding (473), the
// company's to recover, and a supplier's invoice posts what the company
// withholds to the withheld one (4751), owed to the tax office, each line
// with its own concept.
#include "documents/ContabilidadDePrueba.h"
#include "documents/VentanaDePrueba.h"

#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasFacturas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "documents/compras/InstalacionCompras.h"
#include "masters/tablas/TIVAS.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/ValoresMando.h"
#include "support/ConexionesDePrueba.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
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

} // namespace

TEST(Retenciones, LaDelClienteVaA473YLaDelProveedorA4751ConSuConcepto)
{
    InstalacionDePrueba instalacion;
    AbreJuntoATorvex(instalacion);
    documents::InstalaCompras();
    alTerminar([mando = session::mando()] {
        session::mando() = mando;
        documents::FijaCargaCompras(nullptr);
        documents::FijaGrabacionCompras(nullptr);
    });
    ui::DialogosGuion guion;
    // The VAT of 21 % and its accounts set, as the first steps leave them.
    PreparaFacturacion(instalacion.empresa);

    // The professionals' withholding of 15 %, typed in the rates window.
    {
        session::mando().ModoTiposImpuesto = 2;
        masters::TIVAS v;
        activa(v);
        ASSERT_EQ(v.Modo(), 2);
        const masters::TIVAS::Fila &profesionales = v.Filas(0);
        escribe(profesionales.descripcion, "Profesionales");
        escribe(profesionales.tipo, "15");
        escribe(profesionales.clave, "1");
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("SALIR")));
    }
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
        w.escribeCodigo("8");
        w.cText75->setFocus();
        QTest::keyClicks(w.cText75, "G-12");
        escribeCelda(w, 1, C::Articulo, "5");
        escribeCelda(w, 1, C::Cantidad, "1");
        escribeCelda(w, 1, C::Precio, "100");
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
