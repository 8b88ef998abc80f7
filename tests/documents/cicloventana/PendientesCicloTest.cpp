// The pending documents of the sales cycle: lines not yet carried on, under
// their documents, in the current series and through the window's filters;
// and whether a customer groups its delivery notes.
#include "EmpresaCiclo.h"

#include "documents/ciclo/ventana/PendientesCiclo.h"

using namespace torvex;
using namespace torvex::documents;
using test::EmpresaCiclo;

namespace {

// Calls the reading functions directly, with no window, and compares whole lists as short text.
class PendientesCiclo : public EmpresaCiclo {
protected:
    // "number: line line ...; number: ..." of a list.
    static QString resumen(const std::vector<DocumentoPendiente> &ds)
    {
        QStringList partes;
        for (const DocumentoPendiente &d : ds) {
            QStringList lineas;
            for (const LineaPendiente &l : d.lineas)
                lineas << QString::number(l.linea);
            partes << QStringLiteral("%1:%2").arg(d.numero).arg(lineas.join(' '));
        }
        return partes.join(QStringLiteral("; "));
    }
};

TEST_F(PendientesCiclo, SoloLasLineasPendientesDeLaSerieEnOrdenDeClienteYNumero)
{
    for (const char *tipo : {"PRES", "PEDI", "ALBA"}) {
        SCOPED_TRACE(tipo);
        const QString t = QString::fromLatin1(tipo);
        // Three lines, one already carried on: the amount is what is pending.
        Documento(t, 7, "00", "Zapatería Úbeda", "02/03/2026", 999, {{1, "Bota", 2, 40, 0}, {2, "Sandalia", 1, 15, 0}, {3, "Zueco", 1, 9, 31}});
        // Pending lines worth 0: the document's total stands.
        Documento(t, 3, "00", "Zapatería Úbeda", "01/03/2026", 55, {{1, "Muestra", 1, 0, 0}});
        Documento(t, 9, "00", "Almacenes Ñúñez", "05/03/2026", 10, {{2, "Cinta", 1, 10, 0}, {1, "Lazo", 1, 0, 0}});
        // Fully carried on, and the same number in another series.
        Documento(t, 4, "00", "Bazar Centro", "05/03/2026", 10, {{1, "Vela", 1, 10, 12}});
        Documento(t, 7, "01", "Otra Serie", "05/03/2026", 10, {{5, "Ajeno", 1, 10, 0}});

        const auto ds = LeePendientes(t, "00", {});
        EXPECT_EQ(resumen(ds), "9:1 2; 3:1; 7:1 2");
        ASSERT_EQ(ds.size(), 3u);
        EXPECT_EQ(ds[0].cliente, "Almacenes Ñúñez");
        // Both amounts are 55 by different routes. Document 3 has pending lines worth 0 and falls
        // back on its total of 55; document 7 adds 40 and 15 and ignores its total of 999.
        EXPECT_EQ(ds[1].importe, 55);
        EXPECT_EQ(ds[2].importe, 55) << "40 + 15 of the pending lines, not the total";
        EXPECT_EQ(ds[2].fecha, "02/03/2026");
        EXPECT_EQ(ds[2].lineas[1].articulo, "Sandalia");
        EXPECT_EQ(ds[2].lineas[0].cantidad, 2);
        EXPECT_EQ(resumen(LeePendientes(t, "01", {})), "7:5");
        EXPECT_TRUE(LeePendientes(t, "02", {}).empty());
    }
}

TEST_F(PendientesCiclo, LosFiltrosDePedidosYAlbaranes)
{
    // Dates are March's; the payment method brings the date and customer
    // ranges with it, and orders trim its code where delivery notes take it
    // as typed.
    const auto filtro = [](bool fecha, bool cliente, const char *desde, const char *hasta, const char *pago = nullptr) {
        FiltroPendientes f;
        f.porFecha = fecha;
        f.desde = QDate(2026, 3, 1);
        f.hasta = QDate(2026, 3, 31);
        f.porCliente = cliente;
        f.clienteDesde = QString::fromLatin1(desde);
        f.clienteHasta = QString::fromLatin1(hasta);
        // A null payment method means that the filter is off; in that case the code is just a null
        // string.
        f.porFormaPago = pago != nullptr;
        f.formaPago = QString::fromLatin1(pago);
        return f;
    };
    for (const char *tipo : {"PRES", "PEDI", "ALBA"}) {
        const QString t = QString::fromLatin1(tipo);
        // The dates lie on both ends of March and one day outside each, so a limit wrongly left
        // out or let in would change the result.
        Documento(t, 1, "00", "A", "28/02/2026", 1, {{1, "x", 1, 1, 0}}, "0000000001", "0001");
        Documento(t, 2, "00", "B", "01/03/2026", 1, {{1, "x", 1, 1, 0}}, "0000000005", "0002");
        // Customer codes are compared as text. A letter sorts after the digits, so this one falls
        // outside 0000000002 to 0000000009 although the range looks numeric.
        Documento(t, 3, "00", "C", "31/03/2026", 1, {{1, "x", 1, 1, 0}}, "O'Brien", "0001");
        Documento(t, 4, "00", "D", "01/04/2026", 1, {{1, "x", 1, 1, 0}}, "0000000009", "0002");
    }
    struct Caso {
        const char *nombre;
        FiltroPendientes filtro;
        const char *pedidos, *albaranes;
    };
    // In the payment cases documents 2 and 4 both carry 0002, but 4 is dated 1 April and drops out
    // even with the date box off. With blanks around the code, orders still find document 2 and
    // delivery notes find nothing.
    const Caso casos[] = {
        {"nothing ticked", filtro(false, false, "", ""), "1:1; 2:1; 3:1; 4:1", "1:1; 2:1; 3:1; 4:1"},
        {"dates, both ends in", filtro(true, false, "", ""), "2:1; 3:1", "2:1; 3:1"},
        {"customer range as text", filtro(false, true, "0000000002", "0000000009"), "2:1; 4:1", "2:1; 4:1"},
        {"an apostrophe is a letter", filtro(false, true, "O'Brien", "O'Brien"), "3:1", "3:1"},
        {"both", filtro(true, true, "0000000001", "0000000009"), "2:1", "2:1"},
        {"payment method", filtro(false, false, "0000000001", "9999999999", "0002"), "2:1", "2:1"},
        {"payment method with blanks", filtro(false, false, "0000000001", "9999999999", " 0002 "), "2:1", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(resumen(LeePendientes("PEDI", "00", c.filtro)), c.pedidos);
        EXPECT_EQ(resumen(LeePendientes("ALBA", "00", c.filtro)), c.albaranes);
        EXPECT_EQ(resumen(LeePendientes("PRES", "00", c.filtro)), "1:1; 2:1; 3:1; 4:1") << "quotations take no filter";
    }
}

TEST_F(PendientesCiclo, SinFicheroNoHayLista)
{
    Documento("ALBA", 1, "00", "A", "01/03/2026", 1, {{1, "x", 1, 1, 0}});
    // With the database closed the reader returns an empty list instead of failing, and a kind
    // without a pending list, such as invoices, does the same.
    data::CierraBDAlbaranes();
    EXPECT_TRUE(LeePendientes("ALBA", "00", {}).empty());
    EXPECT_TRUE(LeePendientes("FACT", "00", {}).empty());
}

TEST_F(PendientesCiclo, ClaveDeDocumento)
{
    EXPECT_EQ(ClaveDocumento(123), "0000000123");
    // This number does not fit in 32 bits, so the key must be formed without passing through an
    // int.
    EXPECT_EQ(ClaveDocumento(9876543210.0), "9876543210");
}

TEST_F(PendientesCiclo, ElClienteAgrupaSusAlbaranes)
{
    empresa->Cliente({{"CliCodigo", "0000000101"}, {"CliNombre", "Agrupa"}, {"AgruparAlbaranes", "1"}});
    empresa->Cliente({{"CliCodigo", "0000000102"}, {"CliNombre", "Separa"}, {"AgruparAlbaranes", "0"}});
    empresa->Cliente({{"CliCodigo", "0000000103"}, {"CliNombre", "Vacío"}, {"AgruparAlbaranes", ""}});
    // The grouping field is left unset here, which counts as grouping, while the empty text of the
    // customer before it does not. The apostrophe checks that such a name can be looked up.
    empresa->Cliente({{"CliCodigo", "0000000104"}, {"CliNombre", "D'Ors Nulo"}});
    const struct {
        const char *nombre;
        bool agrupa;
    } casos[] = {{"Agrupa", true}, {"Separa", false}, {"Vacío", false}, {"D'Ors Nulo", true}, {"Nadie", false}};
    // The last name belongs to no customer and must give false.
    for (const auto &c : casos)
        EXPECT_EQ(LeerAgruparAlbaranes(QString::fromUtf8(c.nombre)), c.agrupa) << c.nombre;
}

} // namespace
