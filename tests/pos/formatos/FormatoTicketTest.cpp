/*
 * Checks the binary ticket layout both ways, from FormatoTicket to bytes and back, against bytes
 * written by hand, and then its print order and its files on disk. The damage tests start from a
 * good layout, spoil one thing and expect a refusal with a reason; unObjeto builds that layout for
 * the range checks and con overwrites a number at an offset from en. Those offsets hold only while
 * the texts are empty, since a text takes two bytes of length plus its characters. Objetos starts
 * with a record 0 that NumObjetos doesn't count, so the first real object is at index 1.
 */
#include "pos/formatos/FormatoTicket.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::pos;

namespace {

QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

// An empty record: three empty texts, the numbers, two empty reserved texts
// around the group: 21 zero bytes.
const char *const Vacio = "000000000000" "00" "0000" "0000" "00" "00" "0000" "0000" "0000" "0000";

TEST(FormatoTicket, UnaHojaSinObjetosSonSusBytesEscritosAMano)
{
    FormatoTicket f;
    f.NombreFichero = "T.tck";
    f.MargenIzq = 100;
    f.MargenDer = 200;
    f.MargenSup = 300;
    f.MargenInf = 400;
    f.AnchoPagina = 4800;
    f.AltoPagina = 7200;
    f.InicioDetalle = 1440;
    f.InicioPie = 30000;
    // Numbers go low byte first: 4800 is 0x12C0 and reads c012. After the name and 8080 come the
    // object count, the number of dimensions (1), the record count (1, for record 0 alone) and the
    // lower bound (0).
    const QByteArray esperado = hex("0500542e74636b" "8080" "0000" "0100" "01000000" "00000000") + hex(Vacio) +
                                hex("0000" "6400" "c800" "2c01" "9001" "c012" "201c" "0000" "a0050000" "30750000");
    ASSERT_EQ(hex(Vacio).size(), 21);
    EXPECT_EQ(CodificaFormato(f)->toHex(), esperado.toHex());
    const auto leido = DecodificaFormato(esperado);
    ASSERT_TRUE(leido);
    EXPECT_EQ(*leido, f);
}

TEST(FormatoTicket, UnObjetoConSuTextoEnLaPaginaDeWindows)
{
    FormatoTicket f;
    f.NumObjetos = 1;
    ObjetoFormato o;
    o.Campo = "TEXTO";
    // Four bytes in UTF-8, but three in the layout (41 f1 6f), and the length in front counts
    // those three.
    o.Texto = QString::fromUtf8("Año");
    o.Nombre = "Label41";
    o.Tipo = 0;
    o.Izquierda = 240;
    o.Arriba = 480;
    o.Alineacion = 2;
    o.Seccion = 1;
    o.AnchoObjeto = 1200;
    o.BaseDatos = "A";
    // Appended after record 0, so the expected bytes carry NumObjetos 1 but a record count of 2,
    // with the empty record first.
    f.Objetos << o;
    const QByteArray esperado = hex("0000" "8080" "0100" "0100" "02000000" "00000000") + hex(Vacio) +
                                hex("0500544558544f" "030041f16f" "07004c6162656c3431" "00" "f000" "e001" "02" "01"
                                    "b004" "0000" "010041" "0000") +
                                hex("0000" "0000" "0000" "0000" "0000" "0000" "0000" "0000" "00000000" "00000000");
    EXPECT_EQ(CodificaFormato(f)->toHex(), esperado.toHex());
    const auto leido = DecodificaFormato(esperado);
    ASSERT_TRUE(leido);
    EXPECT_EQ(*leido, f);
}

TEST(FormatoTicket, ElOrdenDeImpresionEsPorArribaYLuegoPorLaIzquierda)
{
    QList<ObjetoFormato> l(4);
    // Two objects share Arriba 240, so Izquierda decides between them (120 before 2400), while
    // "arriba" comes first despite its 3000.
    l[0].Nombre = "derecha", l[0].Arriba = 240, l[0].Izquierda = 2400;
    l[1].Nombre = "abajo", l[1].Arriba = 480, l[1].Izquierda = 0;
    l[2].Nombre = "izquierda", l[2].Arriba = 240, l[2].Izquierda = 120;
    l[3].Nombre = "arriba", l[3].Arriba = 0, l[3].Izquierda = 3000;
    OrdenaParaImprimir(l);
    QStringList nombres;
    for (const auto &o : l)
        nombres << o.Nombre;
    EXPECT_EQ(nombres, (QStringList{"arriba", "izquierda", "derecha", "abajo"}));
}

TEST(FormatoTicket, UnFicheroDanadoSeRechazaConSuMotivo)
{
    const QByteArray bueno = hex("0000" "8080" "0000" "0100" "01000000" "00000000") + hex(Vacio) + QByteArray(24, '\0');
    // Without this check the refusals below could come from the base itself and not from the
    // damage.
    ASSERT_TRUE(DecodificaFormato(bueno));
    // The base is 61 bytes: 16 of header, 21 of the empty record and 24 of tail. A text length of
    // ffff asks for 65535 bytes, an object count of ffff reads as -1, and one object needs two
    // records because record 0 isn't counted.
    struct Caso {
        const char *que;
        QByteArray bytes;
    } casos[] = {
        {"vacío", QByteArray()},
        {"cortado en la cola", bueno.chopped(1)},
        {"con algo detrás", bueno + "x"},
        {"un texto más largo que el fichero", hex("ffff") + bueno.mid(2)},
        {"dos dimensiones", hex("0000" "8080" "0000" "0200" "01000000" "00000000") + hex(Vacio) + QByteArray(24, '\0')},
        {"límite inferior 1", hex("0000" "8080" "0000" "0100" "01000000" "01000000") + hex(Vacio) + QByteArray(24, '\0')},
        {"dos mil millones de objetos",
         hex("0000" "8080" "0000" "0100" "ffffff7f" "00000000") + hex(Vacio) + QByteArray(24, '\0')},
        {"más objetos que registros", hex("0000" "8080" "0100" "0100" "01000000" "00000000") + hex(Vacio) + QByteArray(24, '\0')},
        {"objetos negativos", hex("0000" "8080" "ffff" "0100" "01000000" "00000000") + hex(Vacio) + QByteArray(24, '\0')},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        QString error;
        EXPECT_FALSE(DecodificaFormato(c.bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // More objects than the editor ever holds.
    FormatoTicket grande;
    grande.NumObjetos = MaximoObjetos + 1;
    // One object over the limit plus record 0, so that counts and records agree and the limit is
    // the only rule broken.
    grande.Objetos = QList<ObjetoFormato>(MaximoObjetos + 2);
    QString error;
    EXPECT_FALSE(DecodificaFormato(*CodificaFormato(grande), &error));
    EXPECT_EQ(error, "El formato tiene más de 200 objetos.");
}

// One object of empty texts: its numbers and the tail's at known places.
namespace en {
// The header is 16 bytes here and an empty record 21, with Tipo 6 bytes into it after three empty
// texts: 16 + 6 = 22 for record 0 and 16 + 21 + 6 = 43 for object 1. The tail starts at 16 + 42 =
// 58. A change in the order or size of the fields means working these out again.
constexpr int Tipo0 = 22, Tipo = 43, Izquierda = 44, Arriba = 46, Alineacion = 48, Seccion = 49, Ancho = 50,
              MargenIzq = 60, MargenDer = 62, MargenSup = 64, MargenInf = 66, AnchoPagina = 68, AltoPagina = 70,
              InicioDetalle = 74, InicioPie = 78;
}

QByteArray unObjeto()
{
    FormatoTicket f;
    f.NumObjetos = 1;
    ObjetoFormato o;
    o.Izquierda = 120;
    o.Arriba = 240;
    o.AnchoObjeto = 1200;
    f.Objetos << o;
    f.AnchoPagina = 5040;
    f.AltoPagina = 4800;
    f.InicioDetalle = 480;
    f.InicioPie = 720;
    return *CodificaFormato(f);
}

QByteArray con(QByteArray b, int en, qint64 valor, int bytes)
{
    // Writes the low byte first, and the conversion to unsigned gives a negative its two's
    // complement: -261 in two bytes becomes fb fe. The array is a copy, so the caller's layout
    // stays good for the next case.
    for (int i = 0; i < bytes; ++i)
        b[en + i] = char((quint64(valor) >> (8 * i)) & 0xff);
    return b;
}

// Each value out of its range is refused, naming it; the writer refuses to
// write it with the same reason, so that the editor never saves what the
// till would refuse.
TEST(FormatoTicket, CadaValorFueraDeSuRangoSeRechazaNombrandolo)
{
    const QByteArray bueno = unObjeto();
    // Catches a change of layout size before the offsets in en would hit the wrong fields.
    ASSERT_EQ(bueno.size(), 82);
    ASSERT_TRUE(DecodificaFormato(bueno));
    const struct {
        int en, bytes;
        qint64 valor;
        const char *motivo;
    } casos[] = {
        {en::Tipo0, 1, 200, "el tipo del objeto 0 (200) no está entre 0 y 2"},
        {en::Tipo, 1, 3, "el tipo del objeto 1 (3) no está entre 0 y 2"},
        {en::Alineacion, 1, 9, "la alineación del objeto 1 (9) no está entre 0 y 2"},
        {en::Seccion, 1, 3, "la sección del objeto 1 (3) no está entre 0 y 2"},
        {en::Arriba, 2, -261, "la posición de arriba del objeto 1 (-261) no está entre -260 y 32767"},
        {en::Arriba, 2, -32768, "la posición de arriba del objeto 1 (-32768) no está entre -260 y 32767"},
        {en::Ancho, 2, -1, "el ancho del objeto 1 (-1) no está entre 0 y 32767"},
        {en::MargenIzq, 2, -1, "el margen izquierdo (-1) no está entre 0 y 32767"},
        {en::MargenDer, 2, -120, "el margen derecho (-120) no está entre 0 y 32767"},
        {en::MargenSup, 2, -32768, "el margen superior (-32768) no está entre 0 y 32767"},
        {en::MargenInf, 2, -2, "el margen inferior (-2) no está entre 0 y 32767"},
        {en::AnchoPagina, 2, -5040, "el ancho de la página (-5040) no está entre 0 y 32767"},
        {en::AltoPagina, 2, -2, "el alto de la página (-2) no está entre 0 y 32767"},
        {en::InicioDetalle, 4, -1, "el comienzo del detalle (-1) no está entre 0 y 32767"},
        {en::InicioDetalle, 4, 32768, "el comienzo del detalle (32768) no está entre 0 y 32767"},
        {en::InicioPie, 4, -2147483648LL, "el comienzo del pie (-2147483648) no está entre 0 y 32767"},
        {en::InicioPie, 4, 2147483647, "el comienzo del pie (2147483647) no está entre 0 y 32767"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motivo);
        const QByteArray danado = con(bueno, c.en, c.valor, c.bytes);
        QString error;
        EXPECT_FALSE(DecodificaFormato(danado, &error));
        EXPECT_EQ(error, QStringLiteral("El formato está dañado: %1.").arg(QString::fromUtf8(c.motivo)));

        // The same layout as the editor would hand it to the writer.
        FormatoTicket f = *DecodificaFormato(bueno);
        // Only for the two-byte fields; the four-byte positions take c.valor whole, since 32768
        // would wrap here to -32768 and no longer match its message.
        const qint16 v16 = qint16(c.valor);
        // The type of record 0 is checked too, though NumObjetos doesn't count that record.
        ObjetoFormato &o = f.Objetos[c.en == en::Tipo0 ? 0 : 1];
        switch (c.en) {
        case en::Tipo0: case en::Tipo: o.Tipo = quint8(c.valor); break;
        case en::Alineacion: o.Alineacion = quint8(c.valor); break;
        case en::Seccion: o.Seccion = quint8(c.valor); break;
        case en::Arriba: o.Arriba = v16; break;
        case en::Ancho: o.AnchoObjeto = v16; break;
        case en::MargenIzq: f.MargenIzq = v16; break;
        case en::MargenDer: f.MargenDer = v16; break;
        case en::MargenSup: f.MargenSup = v16; break;
        case en::MargenInf: f.MargenInf = v16; break;
        case en::AnchoPagina: f.AnchoPagina = v16; break;
        case en::AltoPagina: f.AltoPagina = v16; break;
        case en::InicioDetalle: f.InicioDetalle = qint32(c.valor); break;
        // InicioPie lands here, so a new offset in casos needs a case of its own or its value
        // would go into the footer start.
        default: f.InicioPie = qint32(c.valor); break;
        }
        EXPECT_FALSE(CodificaFormato(f, &error));
        const QString motivo = QString::fromUtf8(c.motivo);
        // The writer gives the bare reason as a sentence, with a capital and a full stop, where
        // the reader puts it after a prefix.
        EXPECT_EQ(error, motivo.left(1).toUpper() + motivo.mid(1) + u'.');
    }

    // The ends of each range are taken, and a left edge anywhere.
    const struct {
        int en, bytes;
        qint64 valor;
    } extremos[] = {
        {en::Tipo, 1, 2},           {en::Alineacion, 1, 2},        {en::Seccion, 1, 2},
        {en::Izquierda, 2, -32768}, {en::Izquierda, 2, 32767},     {en::Arriba, 2, -260},
        {en::Arriba, 2, 32767},     {en::Ancho, 2, 0},             {en::Ancho, 2, 32767},
        {en::MargenIzq, 2, 0},      {en::MargenInf, 2, 32767},     {en::AnchoPagina, 2, 0},
        {en::AltoPagina, 2, 0},     {en::AltoPagina, 2, 32767},    {en::InicioDetalle, 4, 0},
        {en::InicioPie, 4, 32767},
    };
    for (const auto &c : extremos) {
        SCOPED_TRACE(std::to_string(c.en) + " " + std::to_string(c.valor));
        const QByteArray b = con(bueno, c.en, c.valor, c.bytes);
        const auto f = DecodificaFormato(b);
        ASSERT_TRUE(f);
        // Encoding again must give back the same bytes, so an end value that was clamped on
        // reading would show.
        EXPECT_EQ(CodificaFormato(*f), b);
    }
}

TEST(FormatoTicket, GuardarSustituyeElFicheroEnteroYUnFalloDejaElAnterior)
{
    const QString dir = test::freshDir("formatos");
    const QString ruta = dir + "/Ticket1.tck";
    FormatoTicket largo;
    largo.NumObjetos = 1;
    ObjetoFormato o;
    o.Nombre = "Label41";
    // Long enough that the next save is the shorter one, which would leave old bytes behind if the
    // file were only overwritten in place.
    o.Texto = QString(300, 'x');
    largo.Objetos << o;
    ASSERT_TRUE(GuardaFichero(ruta, largo));
    FormatoTicket corto;
    corto.NombreFichero = "Ticket1.tck";
    ASSERT_TRUE(GuardaFichero(ruta, corto));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), *CodificaFormato(corto)) << "no stale bytes of the longer file";

    QString error;
    EXPECT_FALSE(GuardaFichero(dir + "/no/existe/Ticket2.tck", corto, &error));
    EXPECT_FALSE(error.isEmpty());
    o.Texto = QString(40000, 'y');
    largo.Objetos[1] = o;
    EXPECT_FALSE(GuardaFichero(ruta, largo, &error));
    EXPECT_EQ(error, "El texto de Texto es demasiado largo.");
    // The refused save has left the earlier layout in place, still readable.
    EXPECT_EQ(LeeFichero(ruta), corto);

    EXPECT_FALSE(LeeFichero(dir + "/Falta.tck", &error));
    EXPECT_FALSE(QFileInfo::exists(dir + "/Falta.tck")) << "a missing layout is never created";
}

} // namespace
