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
    f.AltoPagina = -2;
    f.InicioDetalle = 1440;
    f.InicioPie = 30000;
    const QByteArray esperado = hex("0500542e74636b" "8080" "0000" "0100" "01000000" "00000000") + hex(Vacio) +
                                hex("0000" "6400" "c800" "2c01" "9001" "c012" "feff" "0000" "a0050000" "30750000");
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
    o.Texto = QString::fromUtf8("Año");
    o.Nombre = "Label41";
    o.Tipo = 0;
    o.Izquierda = 240;
    o.Arriba = 480;
    o.Alineacion = 2;
    o.Seccion = 1;
    o.AnchoObjeto = 1200;
    o.BaseDatos = "A";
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
    ASSERT_TRUE(DecodificaFormato(bueno));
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
        {"el pie en -2^31", bueno.chopped(4) + hex("00000080")},
        {"el pie más abajo de lo que cabe en la hoja", bueno.chopped(4) + hex("00800000")},
        {"el detalle negativo", bueno.chopped(8) + hex("ffffffff" "00000000")},
        {"sección 3", hex("0000" "8080" "0000" "0100" "01000000" "00000000") +
                          hex("000000000000" "00" "0000" "0000" "00" "03" "0000" "0000" "0000" "0000") + QByteArray(24, '\0')},
        {"alineación 9", hex("0000" "8080" "0000" "0100" "01000000" "00000000") +
                             hex("000000000000" "00" "0000" "0000" "09" "00" "0000" "0000" "0000" "0000") + QByteArray(24, '\0')},
        {"tipo 200", hex("0000" "8080" "0000" "0100" "01000000" "00000000") +
                         hex("000000000000" "c8" "0000" "0000" "00" "00" "0000" "0000" "0000" "0000") + QByteArray(24, '\0')},
        {"ancho negativo", hex("0000" "8080" "0000" "0100" "01000000" "00000000") +
                               hex("000000000000" "00" "0000" "0000" "00" "00" "ffff" "0000" "0000" "0000") + QByteArray(24, '\0')},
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
    grande.Objetos = QList<ObjetoFormato>(MaximoObjetos + 2);
    QString error;
    EXPECT_FALSE(DecodificaFormato(*CodificaFormato(grande), &error));
    EXPECT_EQ(error, "El formato tiene más de 200 objetos.");
}

TEST(FormatoTicket, GuardarSustituyeElFicheroEnteroYUnFalloDejaElAnterior)
{
    const QString dir = test::freshDir("formatos");
    const QString ruta = dir + "/Ticket1.tck";
    FormatoTicket largo;
    largo.NumObjetos = 1;
    ObjetoFormato o;
    o.Nombre = "Label41";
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
    EXPECT_EQ(LeeFichero(ruta), corto);

    EXPECT_FALSE(LeeFichero(dir + "/Falta.tck", &error));
    EXPECT_FALSE(QFileInfo::exists(dir + "/Falta.tck")) << "a missing layout is never created";
}

} // namespace
