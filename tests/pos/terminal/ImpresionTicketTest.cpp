/*
 * Checks ticket printing from the smallest step to the bytes at the port. Values are first aligned
 * to a width, then placed in a line by column, then assembled by Copia from a layout and the
 * ticket's stored lines, and finally sent by ImprimeTicket to a printer whose port is a file.
 * Expected output is written by hand, not computed by the code under test. The cases that reach
 * the port delete its file beforehand, so its presence and content belong to the print just made.
 */
#include "TerminalPrueba.h"

#include "data/ventas/Albaranes.h"
#include "pos/terminal/ImpresionArqueo.h"
#include "pos/terminal/ImpresionTicket.h"

#include <QFile>

#include <functional>

using namespace torvex;
using namespace torvex::pos;

namespace {

// Alignment 0 is left, 1 right and 2 centred. Header and detail values have separate functions
// because numbers in the detail get a format of their own.
TEST(ImpresionTicket, AlinearYColocarValores)
{
    // Centring puts half the spare width, rounded to the even number, on both sides, so the result
    // may differ from the width asked for: ABC in 6 gives 2 + 3 + 2 = 7 characters. A
    // right-aligned text too long for its width is not cut, and an unknown alignment leaves the
    // value as it is.
    const struct {
        const char *valor;
        int ancho, alineacion;
        const char *esperado;
    } cabecera[] = {
        {"HOLA!", 8, 1, "   HOLA!"}, {"HOLA!", 8, 0, "HOLA!   "}, {"15/06/2026", 10, 2, "15/06/2026"},
        {"ABC", 6, 2, "  ABC  "},    // d = 3: 1,5 rounds to the even 2, on both sides
        {"ABC", 5, 2, " ABC "},      {"ABC", 4, 2, "ABC"}, // d = 1 gives none
        {"LARGO DE MAS", 4, 1, "LARGO DE MAS"}, {"X", 3, 7, "X"},
    };
    for (const auto &c : cabecera)
        EXPECT_EQ(ImpresionTicket::AlineaCabecera(c.valor, c.ancho, c.alineacion), QString::fromLatin1(c.esperado))
            << c.valor << " " << c.alineacion;

    // Left or right, a number gets two decimals and dots for thousands, while a text that merely
    // looks like one stays untouched. Centring takes the difference of widths without its sign:
    // ABCDEFGH in 4 differs by 4 and so gains 2 blanks on either side. An empty value still fills
    // its column with blanks.
    const struct {
        QVariant valor;
        int ancho, alineacion;
        const char *esperado;
    } detalle[] = {
        {12.5, 8, 1, "   12,50"}, {0.5, 8, 0, "0,50    "},  {-0.32, 8, 1, "   -0,32"}, {1234.5, 9, 1, " 1.234,50"},
        {QString("3,5 mm"), 8, 0, "3,5 mm  "},
        {QString("3,5 mm"), 8, 1, "  3,5 mm"}, {QString("AB"), 6, 2, "  AB  "}, {QString("ABCDEFGH"), 4, 2, "  ABCDEFGH  "},
        {QVariant(), 3, 0, "   "},
        // Centred, or of an alignment the layout does not know: the number as
        // it is, with the system's separator.
        {12.5, 9, 2, "  12,5  "}, {1234.5, 4, 2, " 1234,5 "}, {0.25, 4, 7, "0,25"},
    };
    for (const auto &c : detalle)
        EXPECT_EQ(ImpresionTicket::AlineaDetalle(c.valor, c.ancho, c.alineacion), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString();

    // Columns count from 1. The value replaces as many characters as the width says, whatever its
    // own length: ABCD in a width of 2 takes out 2 and puts in 4, so a line of 10 becomes 12. Past
    // the end of a shorter line it is simply appended, with no blanks to reach its column.
    const QString linea(10, u'.');
    EXPECT_EQ(ImpresionTicket::Coloca(linea, "AB", 3, 2), "..AB......");
    EXPECT_EQ(ImpresionTicket::Coloca(linea, "ABCD", 3, 2), "..ABCD......") << "a longer value pushes the rest";
    EXPECT_EQ(ImpresionTicket::Coloca(linea, "AB", 0, 2), linea) << "column 0 is not printed";
    EXPECT_EQ(ImpresionTicket::Coloca("..", "AB", 6, 2), "..AB");
}

// Adds nothing to the shared till set-up; it gives these cases a suite of their own, apart from
// the plain test above that needs no till.
class ImpresionPrueba : public test::TerminalPrueba
{
};

// No lines are recorded for ticket 1, so header and footer meet directly. The header ends at row 2
// and the footer starts at row 5, yet no blank lines are printed for the rows between.
TEST_F(ImpresionPrueba, CabecerasSinHuecosPieConSusLineasYCorte)
{
    FormatoTicket f;
    // Takes raw layout units instead of cells, so that positions falling between two columns or
    // rows can be tried.
    const auto objeto = [&](const char *texto, int izquierda, int arriba, int ancho, quint8 seccion) {
        ObjetoFormato o;
        o.Tipo = 0;
        o.Texto = QString::fromLatin1(texto);
        o.Campo = QStringLiteral("TEXTO");
        o.Izquierda = qint16(izquierda);
        o.Arriba = qint16(arriba);
        o.AnchoObjeto = qint16(ancho);
        o.Seccion = seccion;
        f.Objetos << o;
    };
    objeto("A", 120, 0, 120, 0);
    objeto("B", 420, 0, 120, 0);  // column 4 (3,5 rounds to the even 4)
    objeto("C", 300, 479, 120, 0); // column 2 (2,5 to 2), row 1
    objeto("Z", 60, 480, 120, 0);  // column 0: not printed
    objeto("P", 120, 1200, 120, 2);
    objeto("Q", 120, 1680, 120, 2); // two rows below: one empty line between
    f.NumObjetos = qint16(f.Objetos.size() - 1);
    f.InicioPie = 1200;
    const QByteArray copia = ImpresionTicket::Copia(1, f, 6, QStringLiteral("i"));
    // Row 2 is printed blank and padded to the width of 6, although its one object is not placed.
    // The empty line inside the footer is a bare line end without padding.
    QByteArray esperado;
    for (const char *l : {"A  B  ", " C    ", "      ", "P     ", "", "Q     "})
        esperado += QByteArray(l) + "\r\n";
    for (int i = 0; i < 10; ++i)
        esperado += "\r\n";
    esperado += "\x1bi\r\n\r\n";
    EXPECT_EQ(copia.toStdString(), esperado.toStdString());
}

} // namespace

namespace {

// Takes cells and converts them to layout units, 120 by 240. Type 0 prints the fixed text given
// here, type 2 the value of the named field; the fields of the ticket's lines come under group B.
ObjetoFormato objeto(quint8 tipo, const char *campo, const char *grupo, const char *texto, int columna, int fila,
                     int ancho, quint8 alineacion, quint8 seccion)
{
    ObjetoFormato o;
    o.Tipo = tipo;
    o.Campo = QString::fromLatin1(campo);
    o.BaseDatos = QString::fromLatin1(grupo);
    o.Texto = QString::fromUtf8(texto);
    o.Nombre = o.Campo;
    o.Izquierda = qint16(columna * 120);
    o.Arriba = qint16(fila * 240);
    o.AnchoObjeto = qint16(ancho * 120);
    o.Alineacion = alineacion;
    o.Seccion = seccion;
    return o;
}

// A file that cannot be opened gives a marker text instead of an empty result, so a port nothing
// was sent to is not mistaken for one that received no bytes.
QByteArray leeFichero(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se escribió)");
}

} // namespace

// What reaches the ticket printer's port, byte for byte, written out by hand:
// text in code page 1252, each detail text cut to its column, and the
// sequences the printer's settings store sent as stored.
TEST_F(ImpresionPrueba, LosBytesDelPuertoEscritosAMano)
{
    // Ticket and lines are stored under the till's own channel, since ImprimeTicket is given a
    // number and no channel.
    const QString canal = terminal().CanalCaja;
    data::BaseAlbaranes->Execute(
        "INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANTotal) VALUES (7, ?, 15.5)", {canal});
    const struct {
        const char *descripcion;
        double cantidad, importe;
    } lineas[] = {{"Café con leche y bollería del día", 2, 7}, {"Agua", 1, 8.5}};
    int n = 0;
    for (const auto &l : lineas)
        data::BaseAlbaranes->Execute("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Canal, ALBARAN2Linea, "
                                     "ALBARAN2DesArticulo, ALBARAN2Cantidad, ALBARAN2Importe) VALUES (7, ?, ?, ?, ?, ?)",
                                     {canal, double(++n), QString::fromUtf8(l.descripcion), l.cantidad, l.importe});
    // The columns leave one blank between fields: description 1 to 16, units 18 to 22, amount 24
    // to 31. The expected lines further down are counted from these numbers.
    FormatoTicket f;
    f.Objetos << objeto(2, "MENOMBRE", "A", "", 1, 0, 20, 0, 0) << objeto(0, "TEXTO", "C", "Ticket nº", 1, 1, 10, 0, 0)
              << objeto(2, "ALBARANNumero", "D", "", 11, 1, 6, 1, 0)
              << objeto(2, "ALBARAN2DesArticulo", "B", "", 1, 3, 16, 0, 1)
              << objeto(2, "ALBARAN2Cantidad", "B", "", 18, 3, 5, 1, 1)
              << objeto(2, "ALBARAN2Importe", "B", "", 24, 3, 8, 1, 1)
              << objeto(0, "TEXTO", "C", "TOTAL €", 1, 5, 8, 0, 2) << objeto(2, "ALBARANTotal", "D", "", 24, 5, 8, 1, 2)
              << objeto(0, "TEXTO", "C", "Gracias — vuelva pronto", 1, 6, 24, 0, 2);
    f.NumObjetos = qint16(f.Objetos.size() - 1);
    f.InicioPie = 5 * 240;
    ASSERT_TRUE(GuardaFichero(CarpetaPrograma() + "/Ticket1.tck", f));

    const QString puerto = ImpresoraEnFichero();
    // The drawer pulse ESC p 0 25 250, typed into the printer's settings.
    data::EditaOAnadeFila(data::RsImpresorasTabla, QStringLiteral("DispImpIndice"), {QStringLiteral("0001")}, [] {
        data::RsImpresorasTabla->setValue("DispImpAbreCajon", QStringLiteral("p0") + QChar(0x19) + QChar(0xFA));
    });
    DispositivosTerminal &d = DispositivosTerminal::actual();
    // Configured after the row is changed, so that the drawer sequence in use is the one just
    // stored.
    d.Configura(QStringLiteral("0001"));
    ASSERT_TRUE(d.HayImpresora());

    // Each line adds up to 42: the first detail line is 16 of description, a blank and 5 of units,
    // a blank and 8 of amount, then 11 blanks. The literal with the accented i is split because
    // the "a" after it would be read as part of the hex escape.
    QByteArray ticket;
    for (const QByteArray &l :
         {QByteArray("Ferreter\xED" "a Lozano") + QByteArray(25, ' '),
          QByteArray("Ticket n\xBA ") + "     7" + QByteArray(26, ' '),
          // The description cut at its 16 columns: the units and the amount stay in theirs.
          QByteArray("Caf\xE9 con leche y") + "  2,00" + "     7,00" + QByteArray(11, ' '),
          QByteArray("Agua") + QByteArray(12, ' ') + "  1,00" + "     8,50" + QByteArray(11, ' '),
          QByteArray("TOTAL \x80 ") + QByteArray(15, ' ') + "   15,50" + QByteArray(11, ' '),
          QByteArray("Gracias \x97 vuelva pronto") + QByteArray(19, ' ')})
        ticket += l + "\r\n";
    for (int i = 0; i < 10; ++i)
        ticket += "\r\n";
    ticket += "\x1bi\r\n\r\n";

    ImpresionArqueo::Cifras cifras{{{"1.234,50", "1.250,00", "-15,50"}, {"0,00", "0,00", "0,00"},
                                    {"1.234,50", "1.250,00", "-15,50"}}};
    // The cash count is built as bytes without touching the port, with the paper cut taken from
    // the configured printer, so its ending can be compared with the ticket's.
    const QByteArray arqueo = ImpresionArqueo::TextoTicket(
        QStringLiteral("ARQUEO DE CAJA"), {QStringLiteral("0001"), QStringLiteral("00001"), QStringLiteral("Begoña"),
                                           QDateTime(QDate(2026, 6, 15), QTime(9, 5, 7))},
        cifras, d.CortePapel());

    const struct {
        const char *que;
        std::function<bool()> imprime;
        QByteArray esperado;
    } casos[] = {
        {"ticket", [] { return ImpresionTicket::ImprimeTicket(7, QStringLiteral("Ticket1.tck"), 1); }, ticket},
        {"cajón", [&] { return d.AbreCajonImpresora(); }, QByteArray("\x1bp0\x19\xFA\r\n")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        // The port's file is removed before each print, so what is read back comes from that print
        // alone.
        QFile::remove(puerto);
        ASSERT_TRUE(c.imprime());
        EXPECT_EQ(leeFichero(puerto).toHex(' ').toStdString(), c.esperado.toHex(' ').toStdString());
    }
    // The count's own lines: its accents in 1252 too, and the paper cut as stored.
    EXPECT_TRUE(arqueo.contains("\r\nVendedor: Bego\xF1" "a\r\n"));
    EXPECT_TRUE(arqueo.contains("\r\nArqueo te\xF3rico: 1.250,00\r\n"));
    // Ended as the ticket is: fed past the cutter, then cut.
    EXPECT_TRUE(arqueo.endsWith("Resultado     :   -15,50\r\n" + ticket.right(26)));
    // Spells out the ending the count was compared with: ten line ends make 20 bytes, and ESC, the
    // cut letter and two more line ends make 6, hence 26.
    EXPECT_EQ(ticket.right(26), QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\x1bi\r\n\r\n"));
    // Neither printing nor opening the drawer may have asked the user anything.
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
}

// A figure wider than its column prints whole, on the ticket as paid and on
// its duplicate alike: cut to the column, 99.999,99 kg would read 99.999 kg.
// The columns of the till's own layout: the description from 1 (19 wide,
// cut), the middle figure from 21 (6), the amount from 31 (10).
TEST_F(ImpresionPrueba, UnaCifraMasAnchaQueSuColumnaSaleEntera)
{
    const QString canal = terminal().CanalCaja;
    // In the first row 99.999,99 has 9 characters for a column of 6 from 21. It runs on to column
    // 29 over the free blanks, and the amount still ends at column 40, as in the rows where the
    // figure fits. The description is treated the other way and cut to 19, as the last row shows.
    const struct {
        const char *campo, *descripcion;
        double cifra, importe;
        const char *linea;
    } casos[] = {
        {"ALBARAN2Cantidad", "Clavo de acero", 99999.99, 59999.99, "Clavo de acero      99.999,99  59.999,99"},
        {"ALBARAN2Cantidad", "Clavo de acero", 1000, 600, "Clavo de acero      1.000,00      600,00"},
        {"ALBARAN2Cantidad", "Clavo de acero", 999, 599.4, "Clavo de acero      999,00        599,40"},
        {"ALBARAN2Cantidad", "Clavo de acero", 1.25, 0.75, "Clavo de acero        1,25          0,75"},
        {"ALBARAN2Precio", "Taladro de columna", 1234.5, 1234.5, "Taladro de columna  1.234,50    1.234,50"},
        {"ALBARAN2Precio", "Tornillo rosca chapa 4x40", 0.05, 0.5, "Tornillo rosca chap   0,05          0,50"},
    };
    // Each case gets a ticket number of its own, because the tickets stay in the table and a
    // shared number would print the earlier lines too.
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        ++numero;
        data::BaseAlbaranes->Execute("INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal) VALUES (?, ?)",
                                     {double(numero), canal});
        // The column's name is put into the statement as text, since a name cannot be bound as a
        // parameter; the values are bound.
        data::BaseAlbaranes->Execute(QStringLiteral("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Canal, "
                                                    "ALBARAN2Linea, ALBARAN2DesArticulo, %1, ALBARAN2Importe) "
                                                    "VALUES (?, ?, 1, ?, ?, ?)")
                                         .arg(QLatin1String(c.campo)),
                                     {double(numero), canal, QString::fromUtf8(c.descripcion), c.cifra, c.importe});
        FormatoTicket f;
        f.Objetos << objeto(2, "ALBARAN2DesArticulo", "B", "", 1, 0, 19, 0, 1) << objeto(2, c.campo, "B", "", 21, 0, 6, 1, 1)
                  << objeto(2, "ALBARAN2Importe", "B", "", 31, 0, 10, 1, 1);
        f.NumObjetos = qint16(f.Objetos.size() - 1);
        f.InicioPie = 240;
        // No header nor footer objects: a blank line above the detail and one
        // below it; the duplicate with its mark on top.
        const QByteArray blanca = QByteArray(42, ' ') + "\r\n";
        QByteArray pagado = blanca + QByteArray(c.linea).leftJustified(42) + "\r\n" + blanca;
        for (int i = 0; i < 10; ++i)
            pagado += "\r\n";
        pagado += "\x1bi\r\n\r\n";
        EXPECT_EQ(ImpresionTicket::Copia(numero, f, 42, QStringLiteral("i")).toStdString(), pagado.toStdString());
        // The mark is 17 characters long, which leaves 25 of the 42: half is 12.5, rounded to the
        // even 12 blanks before it. Nothing is padded after it, and the rest equals the paid
        // ticket byte for byte.
        EXPECT_EQ(ImpresionTicket::Copia(numero, f, 42, QStringLiteral("i"), true).toStdString(),
                  (QByteArray(12, ' ') + "*** DUPLICADO ***\r\n" + pagado).toStdString());
    }
}

// A till whose layout file is not there prints nothing, and says which file
// and where layouts are chosen.
TEST_F(ImpresionPrueba, SinSuFormatoNoImprimeYLoDice)
{
    // The ticket has a line to print, so the refusals below come from the layout and not from an
    // empty ticket; the same ticket prints at the end.
    data::BaseAlbaranes->Execute("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Canal, ALBARAN2Linea, "
                                 "ALBARAN2DesArticulo) VALUES (3, ?, 1, 'Pan')",
                                 {terminal().CanalCaja});
    const QString puerto = ImpresoraEnFichero();
    QFile::remove(puerto);
    QFile roto(CarpetaPrograma() + "/Roto.tck");
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un formato");
    roto.close();
    // Four ways to lack a layout: no such file, a file that is not a layout, no name at all, and a
    // name with a path. The last two share one message because the name itself is refused.
    const struct {
        const char *formato, *dice;
    } casos[] = {
        {"Ticket1.tck", "No existe el formato de impresión \"Ticket1.tck\" en la carpeta del programa"},
        {"Roto.tck", "El formato de impresión \"Roto.tck\" no se puede leer: "},
        {"", "La caja no tiene un formato de impresión válido"},
        {"../Ticket1.tck", "La caja no tiene un formato de impresión válido"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato);
        // The answer is queued before the call, which shows its message while it runs.
        dialogos.Responde(ui::vbOK);
        EXPECT_FALSE(ImpresionTicket::ImprimeTicket(3, QString::fromUtf8(c.formato), 1));
        ASSERT_FALSE(dialogos.Peticiones().isEmpty());
        EXPECT_EQ(dialogos.Ultima().titulo, "Formato de impresión");
        EXPECT_TRUE(dialogos.Ultima().texto.startsWith(QString::fromUtf8(c.dice))) << dialogos.Ultima().texto.toStdString();
        EXPECT_TRUE(dialogos.Ultima().texto.contains("Tpv → Cajas")) << dialogos.Ultima().texto.toStdString();
        EXPECT_FALSE(QFile::exists(puerto)) << "no blank paper";
    }
    // Its name in another case is the same file.
    FormatoTicket f;
    f.Objetos << objeto(2, "ALBARAN2DesArticulo", "B", "", 1, 0, 10, 0, 1);
    f.NumObjetos = 1;
    // Saved in capitals and asked for in mixed case, so the name has to be matched without regard
    // to case even where the file system tells the two apart.
    ASSERT_TRUE(GuardaFichero(CarpetaPrograma() + "/TICKET1.TCK", f));
    EXPECT_TRUE(ImpresionTicket::ImprimeTicket(3, QStringLiteral("Ticket1.tck"), 1));
    // "Pan" and 39 blanks fill the 42 columns; the line end before it shows that the text starts
    // at column 1.
    EXPECT_TRUE(leeFichero(puerto).contains("\r\nPan" + QByteArray(39, ' ') + "\r\n"));
}
