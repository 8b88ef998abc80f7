// The ticket and invoice layouts that come with the program: installed at
// start beside the program's files under the names the shipped till gives,
// and printed by that till byte for byte as written out here by hand.
#include "pos/terminal/TerminalPrueba.h"

#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "pos/formatos/CatalogoCampos.h"
#include "pos/formatos/FormatoTicket.h"
#include "pos/terminal/ImpresionFactura.h"
#include "pos/terminal/ImpresionTicket.h"
#include "resources/Recursos.h"
#include "support/TicketImpreso.h"

#include <QFile>

using namespace torvex;
using namespace torvex::pos;

namespace {

QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se escribió)");
}

QString campoCaja(const char *campo)
{
    const auto fila = data::LeeCaja(QStringLiteral("0001"));
    return fila ? fila->value(QString::fromLatin1(campo)).toString() : QString();
}

QByteArray sp(int n) { return QByteArray(n, ' '); }

const QByteArray raya = QByteArray(40, '-') + sp(2);

// The company block both layouts open with: only the name is known.
const QByteArray empresa[] = {sp(12) + "Ferreter\xED" "a Lozano" + sp(13), sp(42), sp(42),
                              "CIF:" + sp(14) + "Tel.:" + sp(19), raya};

class FormatosInstalados : public test::TerminalPrueba
{
protected:
    void SetUp() override
    {
        TerminalPrueba::SetUp();
        recursos::InstalaRecursos();
    }
};

TEST_F(FormatosInstalados, CadaUnoDeSuClaseYDentroDeCuarentaColumnas)
{
    const struct {
        const char *campoCaja;
        ClaseFormato clase;
    } formatos[] = {{"CAJASCONFITICKET", ClaseFormato::Ticket}, {"CAJASCONFITICKETFRA", ClaseFormato::Factura}};
    for (const auto &c : formatos) {
        SCOPED_TRACE(c.campoCaja);
        QString error;
        const auto f = ImpresionTicket::LeeFormato(campoCaja(c.campoCaja), &error);
        ASSERT_TRUE(f) << error.toStdString();
        ASSERT_GT(f->NumObjetos, 10);
        QList<ObjetoFormato> ordenados = f->Objetos.mid(1);
        OrdenaParaImprimir(ordenados);
        EXPECT_TRUE(ordenados == f->Objetos.mid(1)) << "in the order the editor saves";
        for (int i = 1; i <= f->NumObjetos; ++i) {
            const ObjetoFormato &o = f->Objetos[i];
            SCOPED_TRACE(o.Nombre.toStdString());
            if (o.Tipo != 0) {
                const EntradaCatalogo *e = BuscaEnCatalogo(c.clase, o.Campo);
                ASSERT_TRUE(e) << "a key of its kind's catalogue";
                EXPECT_EQ(e->grupo, o.BaseDatos);
            }
            EXPECT_GE(o.Izquierda, 120);
            EXPECT_LE(o.Izquierda + o.AnchoObjeto, 41 * 120) << "a printer of 40 columns prints it whole";
            const int seccion = o.Arriba < f->InicioDetalle ? 0 : o.Arriba < f->InicioPie ? 1 : 2;
            EXPECT_EQ(o.Seccion, seccion);
        }
    }
}

TEST_F(FormatosInstalados, LaCajaDeFabricaImprimeSuTicketYSuFactura)
{
    const QString serie = terminal().CanalCaja;
    // A ticket of two rates, as the till stores it: sold the day before at
    // 18:45:10, its lines with VAT, its header with a class per rate.
    data::BaseAlbaranes->Execute(
        "INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANFecha, ALBARANCampoLibreTexto5, "
        "ALBARANNombrerepre, ALBARANNombrefpago, ALBARANTIPO1, ALBARANBases1, ALBARANPorCuotas1, ALBARANCuotas1, "
        "ALBARANTIPO2, ALBARANBases2, ALBARANPorCuotas2, ALBARANCuotas2, ALBARANSuma, ALBARANIVA, ALBARANTotal) "
        "VALUES (1, ?, '14/06/2026', '18:45:10', 'Marta Ruiz', 'Contado', 1, 7.85, 21, 1.65, 2, 2.73, 10, 0.27, "
        "10.58, 1.92, 12.5)",
        {serie});
    data::BaseAlbaranes->Execute("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Canal, ALBARAN2Linea, "
                                 "ALBARAN2DesArticulo, ALBARAN2Cantidad, ALBARAN2Precio, ALBARAN2PrecioTPV, ALBARAN2Iva, "
                                 "ALBARAN2Importe, ALBARAN2ImporteTPV) VALUES (1, ?, 1, ?, 2, 1.36, 1.5, 10, 2.73, 3), "
                                 "(1, ?, 2, 'Pilas AA', 1, 7.85, 9.5, 21, 7.85, 9.5)",
                                 {serie, QStringLiteral("Café con leche y bollería"), serie});
    // An invoice of two rates, a class per rate.
    data::BaseFacturas->Execute(
        "INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURANombrecli, FACTURANifCliente, "
        "FACTURADomiciliocli, FACTURACpostalcli, FACTURALoccli, FACTURANombrefpago, FACTURATIPO1, FACTURABases1, "
        "FACTURAPorCuotas1, FACTURACuotas1, FACTURATIPO2, FACTURABases2, FACTURAPorCuotas2, FACTURACuotas2, "
        "FACTURASuma, FACTURAIVA, FACTURATotal) VALUES (42, ?, 'Ana Ruiz', '12345678Z', 'C/ Mayor 3', '26001', ?, "
        "'Contado', 1, 34.2, 21, 7.18, 2, 2.73, 10, 0.27, 36.93, 7.45, 44.38)",
        {serie, QStringLiteral("Logroño")});
    // Lines of tickets: their price and amount without VAT, their discount,
    // and what the ticket charged.
    data::BaseFacturas->Execute(
        "INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Canal, FACTURAS2Linea, FACTURAS2DesArticulo, "
        "FACTURAS2Cantidad, FACTURAS2Iva, FACTURAS2Descuento, FACTURAS2Precio, FACTURAS2Importe, FACTURAS2PrecioTPV, "
        "FACTURAS2ImporteTPV) VALUES (42, ?, 1, 'Tornillo hexagonal M8', 10, 21, 0, 0.826, 8.26, 1, 10), "
        "(42, ?, 2, ?, 4, 21, 15, 7.6294, 25.94, 9.23, 31.38), (42, ?, 3, ?, 2, 10, 0, 1.365, 2.73, 1.5, 3)",
        {serie, serie, QStringLiteral("Jabón de manos"), serie, QStringLiteral("Café molido")});
    const QString puerto = ImpresoraEnFichero();

    const QByteArray gracias = sp(10) + "Gracias por su visita" + sp(11);
    const QByteArray pago = "Forma de pago: Contado" + sp(20);
    // What the customer paid for each line and the VAT rate by rate; the
    // empty third rate prints nothing. The sale's date and time, not now's.
    const QByteArray ticket = test::TicketImpreso({empresa[0], empresa[1], empresa[2], empresa[3], empresa[4],
                                      "Ticket n\xBA 1        14/06/2026   18:45:10  ",
                                      "Le atendi\xF3: Marta Ruiz" + sp(20),
                                      raya,
                                      "Descripci\xF3n" + sp(8) + "   Uds.       Importe  ",
                                      raya,
                                      "Caf\xE9 con leche y bo   2,00" + sp(4) + "      3,00  ",
                                      "Pilas AA" + sp(12) + "  1,00" + sp(4) + "      9,50  ",
                                      raya,
                                      "% IVA" + sp(12) + "Base" + sp(14) + "Cuota  ",
                                      " 21,00%" + sp(4) + "      7,85" + sp(9) + "      1,65  ",
                                      " 10,00%" + sp(4) + "      2,73" + sp(9) + "      0,27  ",
                                      "TOTAL \x80" + sp(23) + "     12,50  ",
                                      pago,
                                      "",
                                      gracias});
    // A duplicate says so first, and then is the same ticket.
    const QByteArray duplicado = sp(12) + "*** DUPLICADO ***\r\n" + ticket;
    const QByteArray factura = test::TicketImpreso({
        empresa[0], empresa[1], empresa[2], empresa[3], empresa[4],
        "Factura n\xBA 42          Fecha: 15/06/2026  ",
        "Cliente: Ana Ruiz" + sp(25),
        "NIF:     12345678Z" + sp(24),
        sp(9) + "C/ Mayor 3" + sp(23),
        sp(9) + "26001 Logro\xF1o" + sp(20),
        raya,
        "Art\xED" "culo    Uds.  Precio Dto IVA Importe  ",
        raya,
        // Units × price less the discount is the amount: with VAT, as the
        // paper says; a line without a discount shows none.
        "Tornillo   10,00    1,00      21   10,00  ",
        "Jab\xF3n de    4,00    9,23  15  21   31,38  ",
        "Caf\xE9 moli   2,00    1,50      10    3,00  ",
        raya,
        // Base, rate and VAT of each class; the empty third prints nothing.
        "% IVA" + sp(12) + "Base" + sp(14) + "Cuota  ",
        " 21,00%" + sp(4) + "     34,20" + sp(9) + "      7,18  ",
        " 10,00%" + sp(4) + "      2,73" + sp(9) + "      0,27  ",
        "Suma" + sp(7) + "     36,93" + sp(9) + "      7,45  ",
        "TOTAL \x80" + sp(23) + "     44,38  ",
        pago, "Precios e importes con IVA incluido" + sp(7), gracias});

    const struct {
        const char *que;
        std::function<bool()> imprime;
        QByteArray esperado;
    } casos[] = {
        {"ticket", [] { return ImpresionTicket::ImprimeTicket(1, campoCaja("CAJASCONFITICKET"), 1); }, ticket},
        {"duplicado", [] { return ImpresionTicket::ImprimeTicket(1, campoCaja("CAJASCONFITICKET"), 1, true); },
         duplicado},
        {"factura",
         [&] { return ImpresionFactura::ImprimeFacturaTicket(42, serie, campoCaja("CAJASCONFITICKETFRA"), 1); },
         factura},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        QFile::remove(puerto);
        ASSERT_TRUE(c.imprime());
        const QByteArray impreso = lee(puerto);
        EXPECT_EQ(impreso.toStdString(), c.esperado.toStdString());
        for (const QByteArray &l : impreso.split('\n'))
            EXPECT_LE(l.size(), 43) << "each line within the printer's 42 columns";
    }
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
}

} // namespace
