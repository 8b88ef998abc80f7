// Label-sheet layouts kept in the shared layouts file: what a save stores,
// how codes are told apart, what a refused save leaves.
#include "data/Filas.h"
#include "data/sesion/Etiquetas.h"
#include "platform/dao/Error.h"

#include <gtest/gtest.h>

using namespace torvex;
using data::DisenoEtiqueta;

namespace {

// The tests read rows straight from data::RsETIQUETAS, a recordset they all share by name, so it
// has to be open before a test body runs and closed again after it.
class DisenosEtiqueta : public testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist before it can be opened. The ASSERT matters because Campo
        // dereferences RsETIQUETAS: a fatal failure in SetUp makes GoogleTest skip the test body,
        // while TearDown still runs.
        data::CreaBDEtiquetas();
        data::AbreBDEtiquetas();
        ASSERT_TRUE(data::EstaAbierto(data::RsETIQUETAS));
    }
    void TearDown() override { data::CierraBDEtiquetas(); }

    // Seeks the design by its code through ETIQUETASINDICE and leaves RsETIQUETAS standing on that
    // row, so a test may read further fields from the recordset directly. The result is the stored
    // value as text; toString gives an empty text for a null too, so an empty result alone does
    // not tell the two apart.
    static QString Campo(const QString &id, const char *campo)
    {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a QString.
        EXPECT_TRUE(data::BuscaFila(data::RsETIQUETAS, QStringLiteral("ETIQUETASINDICE"), {id}));
        return data::RsETIQUETAS->value(campo).toString();
    }
};

// A design with its own value in nearly all fields, so that two fields swapped in a save or a read
// show up. mostrarDescripcion is left as a new DisenoEtiqueta has it, which gives the first test a
// false beside two trues. The fractions 4.5, 52.5 and 2.5 are exact in binary, so the tests may
// compare them with EXPECT_EQ.
DisenoEtiqueta Hoja()
{
    DisenoEtiqueta d;
    d.id = QStringLiteral("00001");
    d.nombre = QStringLiteral("Apli 1285");
    d.papelAlto = 297;
    d.papelAncho = 210;
    d.margenVertical = 13;
    d.margenHorizontal = 4.5;
    d.alto = 35;
    d.ancho = 52.5;
    d.separacionVertical = 0;
    d.separacionHorizontal = 2.5;
    d.numeroVertical = 8;
    d.numeroHorizontal = 4;
    d.impresora = QStringLiteral("Etiquetas");
    d.colorTexto = 0x0000FF;
    d.colorFondo = 16777215;
    d.mostrarCodigo = true;
    d.mostrarPrecio = true;
    d.alineacion = QStringLiteral("Izquierda");
    d.estiloBordes = QStringLiteral("Linea Sólida Simple");
    return d;
}

TEST_F(DisenosEtiqueta, GrabaYLeeCadaCampo)
{
    data::GrabaDisenoEtiqueta(Hoja());
    const auto d = data::LeeDisenoEtiqueta(QStringLiteral("00001"));
    // The lines below dereference d, so an empty result has to end the test here.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->nombre, QStringLiteral("Apli 1285"));
    EXPECT_EQ(d->papelAlto, 297.0);
    EXPECT_EQ(d->papelAncho, 210.0);
    EXPECT_EQ(d->margenVertical, 13.0);
    EXPECT_EQ(d->margenHorizontal, 4.5);
    EXPECT_EQ(d->alto, 35.0);
    EXPECT_EQ(d->ancho, 52.5);
    EXPECT_EQ(d->separacionVertical, 0.0);
    EXPECT_EQ(d->separacionHorizontal, 2.5);
    EXPECT_EQ(d->numeroVertical, 8);
    EXPECT_EQ(d->numeroHorizontal, 4);
    EXPECT_EQ(d->impresora, QStringLiteral("Etiquetas"));
    EXPECT_EQ(d->colorTexto, 255u);
    EXPECT_EQ(d->colorFondo, 16777215u);
    EXPECT_TRUE(d->mostrarCodigo);
    EXPECT_FALSE(d->mostrarDescripcion);
    EXPECT_TRUE(d->mostrarPrecio);
    EXPECT_EQ(d->alineacion, QStringLiteral("Izquierda"));
    EXPECT_EQ(d->estiloBordes, QStringLiteral("Linea Sólida Simple"));

    // The stored texts, as other installations read them.
    EXPECT_EQ(Campo("00001", "ETIQUETACOLORTEXTO"), QStringLiteral("255"));
    // Flags are stored as the words Sí and No, accent included, not as numbers or booleans.
    EXPECT_EQ(Campo("00001", "ETIQUETAMOSTRARCODIGO"), QStringLiteral("Sí"));
    EXPECT_EQ(Campo("00001", "ETIQUETAMOSTRARDESCRIPCION"), QStringLiteral("No"));
    // The Campo call above left the recordset on row 00001. This shows that the column can be read
    // at all, which the next line alone would not, since an invalid QVariant also turns into an
    // empty text.
    EXPECT_TRUE(data::RsETIQUETAS->value("ETIQUETAORIENTACION").isValid());
    EXPECT_EQ(Campo("00001", "ETIQUETAORIENTACION"), QString());
}

TEST_F(DisenosEtiqueta, UnNuevoDisenoLlevaLosValoresPropuestos)
{
    // With just the code and the name set, the texts read below are the ones a design gets when
    // nothing else is chosen.
    DisenoEtiqueta d;
    d.id = QStringLiteral("A");
    d.nombre = QStringLiteral("Nueva");
    data::GrabaDisenoEtiqueta(d);
    // 986895 is 0x0F0F0F, that is 15 * 65536 + 15 * 256 + 15; the column holds the decimal text.
    EXPECT_EQ(Campo("A", "ETIQUETACOLORTEXTO"), QStringLiteral("986895"));
    EXPECT_EQ(Campo("A", "ETIQUETACOLORFONDO"), QStringLiteral("16777215"));
    EXPECT_EQ(Campo("A", "ETIQUETAALINEACIONTEXTO"), QStringLiteral("Centrada"));
    EXPECT_EQ(Campo("A", "ETIQUETAESTILOBORDES"), QStringLiteral("(Ninguno)"));
    EXPECT_EQ(Campo("A", "ETIQUETAMOSTRARPRECIO"), QStringLiteral("No"));
    // An unset measure is stored as zero, not as null, which Campo would return as an empty text.
    EXPECT_EQ(Campo("A", "ETIQUETAPAPELALTO"), QStringLiteral("0"));
    EXPECT_EQ(Campo("A", "ETIQUETANUMEROVERTICAL"), QStringLiteral("0"));
}

TEST_F(DisenosEtiqueta, LosCodigosSeDistinguenComoSeEscriben)
{
    // "1" and "00001" are equal as numbers but are two codes here: a lookup that converted them or
    // padded with zeros would mix up the two rows.
    DisenoEtiqueta uno = Hoja();
    uno.id = QStringLiteral("1");
    uno.nombre = QStringLiteral("Uno");
    data::GrabaDisenoEtiqueta(Hoja());
    data::GrabaDisenoEtiqueta(uno);
    EXPECT_EQ(data::LeeDisenoEtiqueta(QStringLiteral("1"))->nombre, QStringLiteral("Uno"));
    EXPECT_EQ(data::LeeDisenoEtiqueta(QStringLiteral("00001"))->nombre, QStringLiteral("Apli 1285"));
    EXPECT_FALSE(data::LeeDisenoEtiqueta(QStringLiteral("00002")));
    // A null code finds nothing and raises no error.
    EXPECT_FALSE(data::LeeDisenoEtiqueta(QString()));

    // A save under a stored code replaces it, without a second row.
    uno.nombre = QStringLiteral("Uno bis");
    data::GrabaDisenoEtiqueta(uno);
    EXPECT_EQ(data::LeeDisenoEtiqueta(QStringLiteral("1"))->nombre, QStringLiteral("Uno bis"));
    // Three saves, two rows: the last one reused row "1". The data:: prefix is needed because
    // inside a TEST_F the bare name means the fixture class.
    ASSERT_EQ(data::DisenosEtiqueta().size(), 2);

    // The return value tells whether there was a row to delete. The next lines check that deleting
    // "1" leaves "00001" in place.
    EXPECT_FALSE(data::BorraDisenoEtiqueta(QStringLiteral("00002")));
    EXPECT_TRUE(data::BorraDisenoEtiqueta(QStringLiteral("1")));
    EXPECT_FALSE(data::LeeDisenoEtiqueta(QStringLiteral("1")));
    EXPECT_TRUE(data::LeeDisenoEtiqueta(QStringLiteral("00001")));
}

TEST_F(DisenosEtiqueta, UnValorQueNoEsNumeroDejaElGuardado)
{
    data::GrabaDisenoEtiqueta(Hoja());
    DisenoEtiqueta d = Hoja();
    // Text that is no number gives an empty optional, and the save then keeps what the row holds.
    // So "cincuenta" leaves ancho at 52.5, while "40" parses and moves alto from 35 to 40 in the
    // same save.
    d.ancho = data::MedidaDeCelda(QStringLiteral("cincuenta"));
    // "4,5" would do as a measure but is no whole number, so as a count it is empty and the stored
    // 4 stays.
    d.numeroHorizontal = data::CuentaDeCelda(QStringLiteral("4,5"));
    d.alto = data::MedidaDeCelda(QStringLiteral("40"));
    data::GrabaDisenoEtiqueta(d);
    const auto leido = data::LeeDisenoEtiqueta(QStringLiteral("00001"));
    EXPECT_EQ(leido->ancho, 52.5);
    EXPECT_EQ(leido->numeroHorizontal, 4);
    EXPECT_EQ(leido->alto, 40.0);
}

TEST_F(DisenosEtiqueta, UnaGrabacionRechazadaNoTocaLaFila)
{
    data::GrabaDisenoEtiqueta(Hoja());
    DisenoEtiqueta d = Hoja();
    // A valid change next to the refused one: if the save wrote field by field without undoing,
    // alto would read 99 afterwards instead of 35.
    d.alto = 99;
    d.nombre = QString(36, QChar(u'x')); // one past the field's size
    EXPECT_THROW(data::GrabaDisenoEtiqueta(d), dao::Error);
    const auto leido = data::LeeDisenoEtiqueta(QStringLiteral("00001"));
    EXPECT_EQ(leido->nombre, QStringLiteral("Apli 1285"));
    EXPECT_EQ(leido->alto, 35.0);
    // The recordset is usable again right after.
    d.nombre = QStringLiteral("Corta");
    // Only the name differs from the refused save, so alto reaching 99 now shows that no half-done
    // edit stayed behind in the recordset.
    data::GrabaDisenoEtiqueta(d);
    EXPECT_EQ(data::LeeDisenoEtiqueta(QStringLiteral("00001"))->alto, 99.0);
}

TEST_F(DisenosEtiqueta, ListaPorNombre)
{
    // Saved out of order, with names that tell sort rules apart. Plain byte order would put "Nube"
    // before "apli", as capitals come first. Treating Ñ as N would put "Ñu" before "Nube", being
    // its prefix. The list expected is apli, Nube, Ñu.
    const char *nombres[][2] = {{"00003", "Ñu"}, {"00001", "Nube"}, {"00002", "apli"}};
    for (const auto &n : nombres) {
        DisenoEtiqueta d;
        d.id = QString::fromUtf8(n[0]);
        d.nombre = QString::fromUtf8(n[1]);
        data::GrabaDisenoEtiqueta(d);
    }
    QStringList orden;
    for (const DisenoEtiqueta &d : data::DisenosEtiqueta())
        orden << d.id;
    EXPECT_EQ(orden, (QStringList{"00002", "00001", "00003"}));
}

TEST(CeldasEtiqueta, NumerosComoSeTeclean)
{
    struct Caso {
        const char *celda;
        std::optional<double> medida;
        std::optional<int> cuenta;
    };
    // The decimal sign is a comma, and spaces around the number are ignored. An empty or blank
    // cell is a real 0, unlike "abc", which gives no value: saved, the first overwrites the field
    // and the second leaves it alone. Negative numbers are accepted by both functions.
    const Caso casos[] = {
        {"", 0.0, 0},       {"   ", 0.0, 0},         {"2,5", 2.5, std::nullopt},
        {" 12 ", 12.0, 12}, {"abc", std::nullopt, std::nullopt}, {"-3", -3.0, -3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.celda);
        EXPECT_EQ(data::MedidaDeCelda(QString::fromUtf8(c.celda)), c.medida);
        EXPECT_EQ(data::CuentaDeCelda(QString::fromUtf8(c.celda)), c.cuenta);
    }
}

TEST(CeldasEtiqueta, TextosDeAlineacionYBorde)
{
    // The numbers are the codes that the stored texts translate to. An empty alignment counts as
    // Centrada.
    const std::pair<const char *, int> alineaciones[] = {
        {"Centrada", 0}, {"Izquierda", 1}, {"Derecha", 2}, {"", 0}};
    for (const auto &[t, n] : alineaciones)
        EXPECT_EQ(data::AlineacionDeTexto(QString::fromUtf8(t)), n) << t;
    // A text outside the list, such as "otro", falls back to 0, the same as "(Ninguno)".
    const std::pair<const char *, int> bordes[] = {{"(Ninguno)", 0},           {"Linea Punteada Simple", 1},
                                                   {"Linea Punteada Doble", 2}, {"Linea Sólida Simple", 3},
                                                   {"Linea Sólida Doble", 4},   {"otro", 0}};
    for (const auto &[t, n] : bordes)
        EXPECT_EQ(data::BordeDeEstilo(QString::fromUtf8(t)), n) << t;
}

} // namespace
