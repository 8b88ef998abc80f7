// What the printing of each document kind hands to the report dialog.

#include "documents/EmpresaDocumentos.h"
#include "data/companias/Ciclos.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/ImpresionDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;

namespace {

// Checks the parameters that ParametrosImpresion derives from a document's type, its party and
// number boxes, and the printer and template settings in the CICLOTAB table. The fixture creates
// and opens that table, then fills one record with four printer names and a custom invoice
// template. One test goes through the kinds that print; the other covers refusals, an unusable
// template or number, and the database files named for purchases. Both read the settings through
// the global recordset, so the fixture has to be built first.
struct Ciclos : test::EmpresaDocumentos {
    Ciclos()
    {
        data::CreaBDCiclos();
        data::AbreBDCiclos();
        data::RsCICLOTAB->setIndex("CICLOSINDICE");
        data::RsCICLOTAB->Seek("=", {"I"});
        data::RsCICLOTAB->Edit();
        for (int n = 1; n <= 4; ++n)
            data::RsCICLOTAB->setValue(QString("CICPRINTER%1").arg(n), QString("Impresora %1").arg(n));
        data::RsCICLOTAB->setValue("DOCCICDOCU4", "Factura propia.rpt");
        data::RsCICLOTAB->Update();
    }
};

} // namespace

TEST(Impresion, ParametrosPorTipoDeDocumento)
{
    struct Caso {
        const char *tipo, *titulo, *plantilla, *impresora;
        double informe;
        ImpresionDocumento::Familia familia;
    };
    // DEVO shares printer, report number and family with FACT but has its own title and template,
    // so the custom invoice template must not reach it. CFAC belongs to the invoice family yet is
    // expected on printer 3, not 4.
    const Caso casos[] = {
        {"PRES", "Impresión de Presupuestos", "Presupuesto.rpt", "Impresora 1", 4, ImpresionDocumento::Presupuestos},
        {"PEDI", "Impresión de Pedidos", "Pedido.rpt", "Impresora 2", 3, ImpresionDocumento::Pedidos},
        {"ALBA", "Impresión de Albaranes", "Albaran.rpt", "Impresora 3", 2, ImpresionDocumento::Albaranes},
        {"FACT", "Impresión de Facturas", "Factura propia.rpt", "Impresora 4", 1, ImpresionDocumento::Facturas},
        {"DEVO", "Impresión de Abonos", "Abono.rpt", "Impresora 4", 1, ImpresionDocumento::Facturas},
        {"CPED", "Impresión de Pedidos", "Pedido Prov.RPT", "Impresora 2", 5, ImpresionDocumento::Pedidos},
        {"CALB", "Impresión de Albaranes", "Albaran Prov.RPT", "Impresora 3", 7, ImpresionDocumento::Albaranes},
        {"CFAC", "Impresión de Facturas", "Factura Prov.RPT", "Impresora 3", 8, ImpresionDocumento::Facturas},
    };
    Ciclos empresa;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tipo);
        DocumentoEnMemoria m;
        Documento d(m);
        d.TipoDocumento = k.tipo;
        FijaCaja(d, "cText72", "0000000042");
        // The number differs from the party code, 57 against 42, so reading the wrong box would
        // fail the check on numero.
        FijaCaja(d, "cText61", "0000000057");
        const std::optional<ImpresionDocumento> p = ParametrosImpresion(d);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->titulo, QString::fromUtf8(k.titulo));
        EXPECT_EQ(p->plantilla, CarpetaPrograma() + "/Informes/" + k.plantilla);
        EXPECT_EQ(p->impresora, k.impresora);
        EXPECT_EQ(p->tipo, k.informe);
        EXPECT_EQ(p->familia, k.familia);
        EXPECT_EQ(p->numero, 57);
        EXPECT_EQ(p->bases[1].isEmpty(), QString(k.tipo)[0] != 'C') << "only purchases name their files";
    }
}

TEST(Impresion, LoQueNoSeImprimeYLosFicherosDeLasCompras)
{
    Ciclos empresa;
    DocumentoEnMemoria m;
    Documento d(m);
    // The party box is filled in here, so the refusal can only come from the type.
    for (const char *tipo : {"PROF", "CDEV", "XXXX"}) {
        d.TipoDocumento = tipo;
        FijaCaja(d, "cText72", "0000000042");
        EXPECT_FALSE(ParametrosImpresion(d)) << tipo;
    }
    d.TipoDocumento = "FACT";
    // A party of blanks counts as none, even for a type that prints.
    FijaCaja(d, "cText72", "   ");
    EXPECT_FALSE(ParametrosImpresion(d)) << "no party, nothing printed";

    // A template setting that leads out of the Informes folder names no file.
    data::RsCICLOTAB->Edit();
    // No Seek comes first: the edit goes to the recordset's current record, the one the fixture
    // positioned on.
    data::RsCICLOTAB->setValue("DOCCICDOCU4", "../../otro.rpt");
    data::RsCICLOTAB->Update();
    // The party has to be put back after the blank check above, or nothing would be returned to
    // inspect.
    FijaCaja(d, "cText72", "0000000042");
    FijaCaja(d, "cText61", "abc");
    ASSERT_TRUE(ParametrosImpresion(d));
    // A rejected template leaves an empty name but the parameters are still returned.
    EXPECT_EQ(ParametrosImpresion(d)->plantilla, "");
    EXPECT_EQ(ParametrosImpresion(d)->numero, 0) << "a number box that is no number prints 0 to 0";

    d.TipoDocumento = "CPED";
    const QString c = sesion().CarpetaEmpresa;
    const std::optional<ImpresionDocumento> p = ParametrosImpresion(d);
    ASSERT_TRUE(p);
    // The file names are appended directly to the folder, so CarpetaEmpresa must end in a
    // separator.
    EXPECT_EQ(p->bases[1], c + "IMAGENES.MDB");
    EXPECT_EQ(p->bases[2], c + "COMPRASPEDIDOS2026.MDB");
    EXPECT_EQ(p->bases[3], c + "COMPRASPEDIDOS2026.MDB");
    EXPECT_EQ(p->bases[4], "");
    EXPECT_EQ(p->bases[5], c + "PROVEEDORES.MDB");
    EXPECT_EQ(p->bases[6], c + "ARTICULOS.MDB");
    d.TipoDocumento = "CFAC";
    // Slots depend on the kind: PROVEEDORES.MDB is in slot 5 for an order but in slot 2 for an
    // invoice, whose own file takes slot 5.
    EXPECT_EQ(ParametrosImpresion(d)->bases[2], c + "PROVEEDORES.MDB");
    EXPECT_EQ(ParametrosImpresion(d)->bases[5], c + "COMPRASFACTURAS2026.MDB");
}
