// An invoice on the ticket printer: the invoice of its number and series,
// through the layout reading tickets use, bytes written out by hand.

#include "TerminalPrueba.h"

#include "data/ventas/Facturas.h"
#include "pos/terminal/ImpresionFactura.h"

#include <QFile>

using namespace torvex;
using namespace torvex::pos;

namespace {

// Takes the position in character cells and turns it into layout units, 120 to a column and 240 to
// a row: column 22 is stored as 2640 and row 5 as 1200. The results must fit in 16 bits, which
// allows up to column 273 and row 136. Section 0 is the header, 1 the detail repeated for the
// invoice's lines, and 2 the footer.
ObjetoFormato campo(quint8 tipo, const char *clave, const char *grupo, int columna, int fila, int ancho,
                    quint8 alineacion, quint8 seccion)
{
    ObjetoFormato o;
    o.Tipo = tipo;
    o.Campo = QString::fromLatin1(clave);
    o.BaseDatos = QString::fromLatin1(grupo);
    o.Izquierda = qint16(columna * 120);
    o.Arriba = qint16(fila * 240);
    o.AnchoObjeto = qint16(ancho * 120);
    o.Alineacion = alineacion;
    o.Seccion = seccion;
    o.Nombre = o.Campo;
    return o;
}

// Holds two invoices that share number 42 and a layout that prints customer, lines and total, so a
// lookup that ignored the series would show the wrong customer or mix the lines.
class ImpresionFacturaPrueba : public test::TerminalPrueba
{
protected:
    void SetUp() override
    {
        TerminalPrueba::SetUp();
        // Two tills' invoice 42, each of its own customer and lines.
        factura("01", "Ana Ruiz", "12345678Z", 16.5, {{"Tornillo", 12.5}, {"Tuerca", 3}, {"Llave 12 € — acero", 1}});
        factura("02", "Bar Pepe", "B11111111", 99, {{"Cerveza", 99}});

        // Columns count from 1. The description takes columns 1 to 10 and the amount 12 to 19,
        // which leaves column 11 blank between them.
        formato.Objetos << campo(2, "MENOMBRE", "A", 1, 0, 20, 0, 0)
                        << campo(2, "FACTURANombrecli", "A", 1, 1, 20, 0, 0)
                        << campo(2, "FACTURANifCliente", "A", 22, 1, 12, 1, 0)
                        << campo(2, "FACTURANumero", "D", 1, 2, 6, 0, 0)
                        // Not a catalogue key: nothing of it reaches a query.
                        << campo(2, "MENOMBRE FROM EMP --", "D", 10, 2, 5, 0, 0)
                        << campo(2, "FACTURAS2DesArticulo", "B", 1, 3, 10, 0, 1)
                        << campo(2, "FACTURAS2Importe", "B", 12, 3, 8, 1, 1)
                        << campo(2, "FACTURATotal", "D", 1, 5, 10, 1, 2);
        // Holds the index of the last object, not how many there are: 7 for the eight objects
        // above.
        formato.NumObjetos = qint16(formato.Objetos.size() - 1);
        // The footer starts where the total stands, row 5, or 1200 units; this has to move
        // together with that object.
        formato.InicioPie = 5 * 240;
    }

    // The number is fixed at 42 for every invoice, in the header and in the lines, so the series
    // is what links a line to its invoice. Lines are numbered from 1 in the order given.
    void factura(const char *serie, const char *cliente, const char *nif, double total,
                 const QList<QPair<const char *, double>> &lineas)
    {
        data::BaseFacturas->Execute(
            "INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURANombrecli, FACTURANifCliente, FACTURATotal) "
            "VALUES (42, ?, ?, ?, ?)",
            {QString(serie), QString(cliente), QString(nif), total});
        int n = 0;
        for (const auto &l : lineas)
            data::BaseFacturas->Execute("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Canal, FACTURAS2Linea, "
                                        "FACTURAS2DesArticulo, FACTURAS2Importe) VALUES (42, ?, ?, ?, ?)",
                                        {QString(serie), double(++n), QString(l.first), l.second});
    }

    // One printed line: padded with blanks to the paper's 42 columns and ended with CR LF. A
    // longer text would not be cut here.
    static QByteArray linea(const QByteArray &texto) { return texto.leftJustified(42, ' ') + "\r\n"; }

    FormatoTicket formato;
};

} // namespace

// Compares the whole output for one series byte by byte, then checks that the same number in the
// other series brings its own customer and lines.
TEST_F(ImpresionFacturaPrueba, LaFacturaDeSuSerieConSuCliente)
{
    // The tax number shows the arithmetic: 9 characters right-aligned in the 12 from column 22
    // leave 3 blanks, so it begins after 24 characters, the 8 of "Ana Ruiz" and 16 blanks. The
    // field that is no catalogue key leaves its place on the number's line blank. Row 4 of the
    // layout holds nothing and adds no blank line.
    QByteArray esperado = linea("Ferreter\xed" "a Lozano")             // í in code page 1252
                          + linea("Ana Ruiz" + QByteArray(16, ' ') + "12345678Z") // the NIF right-aligned over 12 from column 22
                          + linea("42")                          // the number prints whole
                          + linea("Tornillo      12,50") + linea("Tuerca         3,00")
                          + linea("Llave 12 \x80     1,00") // the description cut to its 10 columns
                          + linea("     16,50");
    // Ten empty lines carry the paper past the cutter, then ESC and the cut letter passed to
    // Copia, followed by two line ends.
    for (int i = 0; i < 10; ++i)
        esperado += "\r\n";
    esperado += "\x1bi\r\n\r\n";
    EXPECT_EQ(ImpresionFactura::Copia(42, "01", formato, 42, "i").toStdString(), esperado.toStdString());

    const QByteArray otra = ImpresionFactura::Copia(42, "02", formato, 42, "i");
    EXPECT_TRUE(otra.contains("Bar Pepe"));
    EXPECT_TRUE(otra.contains("Cerveza"));
    EXPECT_FALSE(otra.contains("Tornillo")) << "the other till's lines never mix in";
    EXPECT_FALSE(otra.contains("Ana Ruiz"));
}

// Refusals are told apart by the return value and by the port file, which must not even be
// created; an accepted print must leave exactly what Copia builds.
TEST_F(ImpresionFacturaPrueba, AlPuertoEnteraOPorNada)
{
    EXPECT_FALSE(ImpresionFactura::ImprimeFacturaTicket(42, "01", "Factura1.fct", 1)) << "no ticket printer";
    const QString ruta = ImpresoraEnFichero();
    // From here on, the file existing means that a print opened the port.
    QFile::remove(ruta); // the set-up tries the port
    ASSERT_TRUE(GuardaFichero(CarpetaPrograma() + "/Factura1.fct", formato));

    // The last two rows name the layout with a path, relative and absolute; a layout is given by
    // its bare file name.
    const struct {
        double numero;
        const char *serie, *fichero;
        int copias;
    } rechazos[] = {
        {43, "01", "Factura1.fct", 1},  // no such invoice
        {42, "03", "Factura1.fct", 1},  // not in that series
        {42, "01", "Factura1.fct", 0},  // no copies
        {42, "01", "../Factura1.fct", 1},
        {42, "01", "/tmp/Factura1.fct", 1},
    };
    for (const auto &r : rechazos) {
        EXPECT_FALSE(ImpresionFactura::ImprimeFacturaTicket(r.numero, r.serie, r.fichero, r.copias))
            << r.numero << " " << r.serie << " " << r.fichero << " " << r.copias;
        EXPECT_FALSE(QFile::exists(ruta)) << "the port is not opened";
    }

    // Series 02 is printed through the port and compared with Copia at 42 columns and cut letter
    // i, so those are the settings the file printer has to carry.
    ASSERT_TRUE(ImpresionFactura::ImprimeFacturaTicket(42, "02", "Factura1.fct", 1));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ImpresionFactura::Copia(42, "02", formato, 42, "i"));
}
