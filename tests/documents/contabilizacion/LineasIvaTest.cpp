// The VAT and surcharge lines of the journal entries of sales invoices,
// customer returns and purchase invoices: accounts, sides, amounts and
// concepts as they are posted.

#include "Contabilizacion.h"

#include "documents/contabilizacion/AsientosDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

using namespace torvex;
using namespace torvex::test;

namespace {

// An expected purchase also depends on the supplier's number, while sales and returns show the
// document's own.
struct Caso {
    const char *tipo;
    const char *tercero;
    std::vector<Esperado> iva; // the entry's lines on a VAT account, in order
};

// Lines on the VAT and surcharge accounts (477 output, 472 input).
std::vector<ApunteGuardado> deIva(const std::vector<ApunteGuardado> &diario)
{
    std::vector<ApunteGuardado> v;
    // The prefix 477 also takes in the surcharge account 4774000052, and 472 takes in 4720000052.
    // The journal's order is kept, so line numbers can be compared.
    for (const ApunteGuardado &a : diario)
        if (a.cuenta.startsWith("477") || a.cuenta.startsWith("472"))
            v.push_back(a);
    return v;
}

} // namespace

TEST(LineasIva, DosClasesYUnRecargoEnVentasDevolucionesYCompras)
{
    const Caso casos[] = {
        {"FACT", "0000000042",
         {{"00004", "4770000010", 0, 10, "IVA Rep. fra. 0000000045"},
          {"00005", "4770000021", 0, 21, "IVA Rep. fra. 0000000045"},
          {"00006", "4774000052", 0, 5.20, "IVA Rep. fra. 0000000045"}}},
        {"DEVO", "0000000042",
         {{"00004", "4770000010", 10, 0, "IVA Rep. fra. 0000000045"},
          {"00005", "4770000021", 21, 0, "IVA Rep. fra. 0000000045"},
          {"00006", "4774000052", 5.20, 0, "IVA Rep. fra. 0000000045"}}},
        {"CFAC", "0000000007",
         {{"00003", "4720000010", 10, 0, "IVA 10% factura nº F-77"},
          {"00004", "4720000021", 21, 0, "IVA 21% factura nº F-77"},
          {"00005", "4720000052", 5.20, 0, "Rec. 5,2% factura nº F-77"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // A new company for each case sets the counters back, so the invoice and the return are
        // both number 45.
        Contabilizacion t;
        ComprasDePrueba compras;
        t.Cuenta("4300000042", "Ferretería Sol");
        t.Cuenta("4720000052", "H.P. IVA soportado recargo 5,2%");
        // The input account of the surcharge's type.
        data::BuscaFila(data::Rscuentasp, "CTANUMP", {"00001"});
        data::Rscuentasp->Edit();
        data::Rscuentasp->setValue("CASILLAIVA43", 4720000052.0);
        data::Rscuentasp->Update();
        t.FijaContador("EmpNumFacturaCompras", 44);
        t.Nuevo(c.tipo, "15/06/2026", c.tercero);
        // Typed for all three kinds, though only the purchase's concepts show it.
        FijaCaja(t.d, "cText75", "F-77");
        // One class at 10 %, one at 21 % with a surcharge of 5,2 %.
        t.Linea(1, "TORNILLO", "10", "10", "10", "2", "7000000001");
        // 26,2 is 21 plus the surcharge of 5,2; the entry must split it again into 21 and 5.20 on
        // two accounts.
        t.Linea(2, "TALADRO", "1", "100", "26,2", "4", "7000000002", "0", "5,2");
        t.Calcula();
        // Two bases of 100, plus 10, 21 and 5,20.
        ASSERT_EQ(TextoCaja(t.d, "cText69"), "236,20");
        ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
        const std::vector<ApunteGuardado> diario = t.Diario();
        compara(deIva(diario), c.iva);
        // Checks the whole journal, so a wrong amount outside the VAT lines shows up too.
        EXPECT_EQ(t.Descuadre(diario), 0);
    }
}

TEST(LineasIva, UnaClaseSinCuotaSoloEntraEnLaDevolucion)
{
    // The row named in each text follows the VAT type, not the size of the rate: 21 % is type 1
    // and row 1, 10 % is type 2 and row 2.
    const char *kReperc21 = "La cuenta del I.V.A. del 21 % se anota en Archivo → Empresas → Cuentas de Impuestos, fila 1, "
                            "columna «IVA Reperc.».";
    const char *kReperc10 = "La cuenta del I.V.A. del 10 % se anota en Archivo → Empresas → Cuentas de Impuestos, fila 2, "
                            "columna «IVA Reperc.».";
    const char *kSoport21 = "La cuenta del I.V.A. del 21 % se anota en Archivo → Empresas → Cuentas de Impuestos, fila 1, "
                            "columna «IVA Sop.Op.Int.».";
    // A line as the preview gives it: one amount and a flag for its side, with the caption and the
    // text that tells where its account is set.
    struct Linea {
        int linea;
        bool debe;
        const char *cuenta;
        double importe;
        const char *que, *donde;
    };
    const struct {
        const char *tipo, *tercero;
        std::vector<Linea> iva;
    } casos[] = {
        {"FACT", "0000000042", {{3, false, "4770000021", 21, "I.V.A. 21 %", kReperc21}}},
        {"DEVO", "0000000042",
         {{3, true, "4770000021", 21, "I.V.A. 21 %", kReperc21}, {4, true, "4770000010", 0, "I.V.A. 10 %", kReperc10}}},
        {"CFAC", "0000000007", {{2, true, "4720000021", 21, "I.V.A. 21 %", kSoport21}}},
    };
    // One company serves all cases because none is saved: no counter moves and no purchase writer
    // is needed.
    Contabilizacion t;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        t.Nuevo(c.tipo, "15/06/2026", c.tercero);
        t.Linea(1, "TORNILLO", "1", "100", "21", "1", "7000000001");
        // A class whose quota rounds to nothing.
        t.Linea(2, "LIBRO", "1", "0,01", "10", "2", "7000000001");
        // 10 % of 0,01 is 0,001, or 0,00 at two decimals. The totals come first, since calculating
        // later could overwrite the caption set below.
        t.Calcula();
        // The second class's quota as a sales save leaves an empty box.
        documents::MuestraTexto(t.d, 1, &documents::ResumenClase::cuota, "0");
        // The flag is on only while the entry is built, so the next case's document is prepared
        // without it.
        t.d.VistaPreviaAsiento = 1;
        const documents::Asiento a = documents::AsientoParaVista(t.d, documents::LeeRegistro(t.d));
        t.d.VistaPreviaAsiento = 0;
        // These point into the entry's own lines, so the entry must stay alive and unchanged while
        // they are used.
        std::vector<const documents::LineaAsiento *> iva;
        for (const documents::LineaAsiento &l : a.lineas)
            if (l.que.startsWith("I.V.A.") || l.que.startsWith("Recargo"))
                iva.push_back(&l);
        ASSERT_EQ(iva.size(), c.iva.size());
        for (std::size_t i = 0; i < iva.size(); ++i) {
            SCOPED_TRACE(c.iva[i].que);
            EXPECT_EQ(iva[i]->linea, c.iva[i].linea);
            EXPECT_EQ(iva[i]->debe, c.iva[i].debe);
            EXPECT_EQ(iva[i]->cuenta, QString(c.iva[i].cuenta));
            EXPECT_DOUBLE_EQ(iva[i]->importe.Double(), c.iva[i].importe);
            EXPECT_EQ(iva[i]->que, QString(c.iva[i].que));
            // The explanation is looked up by the line's caption; a caption with no entry gives an
            // empty text and fails here.
            EXPECT_EQ(a.donde.value(iva[i]->que), QString::fromUtf8(c.iva[i].donde));
        }
    }
}

TEST(LineasIva, UnaCuotaEnBlancoNoEntraNiEnLaDevolucion)
{
    // The return's second class (10 %) as its quota's caption is left.
    const struct {
        // Only the caption's text varies between cases. A "0" still gives the return a 10 % line,
        // whereas an empty or all-blank caption gives none, so the two must not be treated as the
        // same.
        const char *caso, *cuota;
        std::vector<const char *> iva;
    } casos[] = {
        {"cero", "0", {"I.V.A. 21 %", "I.V.A. 10 %"}},
        {"vacia", "", {"I.V.A. 21 %"}},
        {"solo espacios", "   ", {"I.V.A. 21 %"}},
    };
    Contabilizacion t;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        t.Nuevo("DEVO");
        t.Linea(1, "TORNILLO", "1", "100", "21", "1", "7000000001");
        t.Linea(2, "LIBRO", "1", "0,01", "10", "2", "7000000001");
        t.Calcula();
        // Classes count from 0, unlike rows: 1 is the 10 % class. It is set after Calcula so that
        // the totals do not replace it.
        documents::MuestraTexto(t.d, 1, &documents::ResumenClase::cuota, c.cuota);
        t.d.VistaPreviaAsiento = 1;
        const documents::Asiento a = documents::AsientoParaVista(t.d, documents::LeeRegistro(t.d));
        t.d.VistaPreviaAsiento = 0;
        std::vector<QString> iva;
        for (const documents::LineaAsiento &l : a.lineas)
            if (l.que.startsWith("I.V.A."))
                iva.push_back(l.que);
        // Compares order as well as content: the 21 % class comes first.
        EXPECT_EQ(iva, std::vector<QString>(c.iva.begin(), c.iva.end()));
    }
}
