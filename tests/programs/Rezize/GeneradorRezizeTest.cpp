/*
 * Tests the rules of the Rezize generator from the command line to the stored articles. The plain
 * tests need no database: a series of sizes and colours goes through Variantes and ComponeFilas
 * and comes out as rows, each with a code and the values of a base article. The GeneracionRezize
 * tests use the fixture's open databases to reserve prefixes, save rows, delete them and pick the
 * cost column. A code is five digits of prefix, three of size and two of colour, and most expected
 * values here follow from that layout.
 */
#include "EmpresaRezize.h"

#include "support/BasePrueba.h"

#include "data/maestros/Rezize.h"
#include "platform/dao/Workspace.h"
#include "programs/Rezize/GeneradorRezize.h"

#include <QFile>

using namespace torvex;
using namespace torvex::rezize;
using torvex::test::EmpresaRezize;

namespace {

// What a series box gives: its number, nothing where it holds none.
std::optional<double> cifra(const char *texto)
{
    bool ok = false;
    const double v = QString::fromLatin1(texto).toDouble(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

// Family 0001 and the description PANTALON are fixed; a test that needs others changes the
// returned value.
EntradaGeneracion incremental(const char *desde, const char *hasta, const char *paso, QStringList colores)
{
    EntradaGeneracion e;
    e.familia = "0001";
    e.descripcion = "PANTALON";
    e.metodo = MetodoTallas::Incremental;
    e.desde = cifra(desde);
    e.hasta = cifra(hasta);
    e.incremento = cifra(paso);
    e.colores = std::move(colores);
    return e;
}

// Keeps the order of the rows, since the tests check the order of generation as well as the codes.
QStringList codigos(const QList<FilaResultado> &filas)
{
    QStringList c;
    for (const FilaResultado &f : filas)
        c << f[ColCodigo];
    return c;
}

} // namespace

// Whatever follows the third colon belongs to the year, colons included: "2002:X". With fewer than
// three colons the user is still read, but the company is empty and the year is the whole line.
// Blanks are kept, as in "00001 ".
TEST(LineaComandosRezize, SeParteEnLosTresPrimerosDosPuntos)
{
    struct Caso {
        const char *linea, *usuario, *empresa, *ejercicio;
    } casos[] = {
        {"/RZ7K4Q:ADMIN:00001:2002", "ADMIN", "00001", "2002"},
        {"/RZ7K4Q:ADMIN::2002", "ADMIN", "", "2002"},
        {"/RZ7K4Q:ADMIN:00001:2002:X", "ADMIN", "00001", "2002:X"},
        {"/RZ7K4Q:ADMIN:00001 :2002", "ADMIN", "00001 ", "2002"},
        {"/RZ7K4Q:ADMIN:00001", "ADMIN", "", "/RZ7K4Q:ADMIN:00001"},
        {"/RZ7K4Q:ADMIN", "", "", "/RZ7K4Q:ADMIN"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea);
        const LineaComandos l = LeeLineaComandos(QString::fromLatin1(c.linea));
        EXPECT_EQ(l.usuario, c.usuario);
        EXPECT_EQ(l.empresa, c.empresa);
        EXPECT_EQ(l.ejercicio, c.ejercicio);
    }
}

// Padding never cuts: "1234" at width 3 stays whole. The prefix is the number at the start of the
// first five characters, so "0001203601" gives 12, "0001A" stops at the letter and gives 1, and
// "AB123" gives 0.
TEST(CodigosRezize, CerosDelanteYPrefijoNumerico)
{
    EXPECT_EQ(RellenaCeros("5", 3), "005");
    EXPECT_EQ(RellenaCeros("1234", 3), "1234");
    EXPECT_EQ(RellenaCeros("", 2), "00");
    EXPECT_EQ(RellenaCeros("7", 0), "7");
    EXPECT_EQ(PrefijoDeCodigo("0001203601"), 12);
    EXPECT_EQ(PrefijoDeCodigo("0001A"), 1);
    EXPECT_EQ(PrefijoDeCodigo("AB123"), 0);
}

// Colours run inside each size, and every row takes the next prefix: 36 with 01 and 02 gives
// 00013-036-01 and 00014-036-02, then 38 starts at 00015. Sizes above the last one are dropped,
// which is why 40 to 36 by -2 keeps only 36. A zero step, a box without a number or a list without
// colours gives no rows.
TEST(VariantesRezize, TallasYColoresEnSuOrden)
{
    struct Caso {
        EntradaGeneracion e;
        QStringList esperados; // prefix 13 onwards
    } casos[] = {
        {incremental("36", "40", "2", {"01-AZUL", "02-ROJO"}),
         {"0001303601", "0001403602", "0001503801", "0001603802", "0001704001", "0001804002"}},
        // 2.5 sizes round to 2; 3.5 round to 4, and 42 above the last gives nothing.
        {incremental("36", "39", "2", {"01-AZUL", "02-ROJO"}), {"0001303601", "0001403602", "0001503801", "0001603802"}},
        {incremental("36", "41", "2", {"01-AZUL"}), {"0001303601", "0001403801", "0001504001"}},
        {incremental("40", "36", "-2", {"01-AZUL"}), {"0001303601"}},
        {incremental("36", "40", "0", {"01-AZUL"}), {}},
        {incremental("40", "36", "2", {"01-AZUL"}), {}},
        {incremental("36", "treinta", "2", {"01-AZUL"}), {}},
        {incremental("36", "40", "2", {}), {}},
        {incremental("998", "1000", "2", {"01-AZUL"}), {"0001399801", "000141000 01"}},
    };
    // A size of 1000 takes four digits, so the code grows to eleven characters: 00014-1000-01. The
    // blank in the table is removed here by position, so a case added before the ninth one means
    // changing this index.
    casos[8].esperados[1].remove(u' ');
    EntradaGeneracion especifica;
    especifica.descripcion = "CAMISA";
    especifica.metodo = MetodoTallas::Especifica;
    // Written sizes are cut to two characters and padded to three: S becomes 00S, and both XXL and
    // XXS become 0XX. Only the prefix keeps those two codes apart.
    especifica.tallas = {"XS", "S", "XL", "XXL", "XXS"};
    especifica.colores = {"07-VERDE"};
    for (const Caso &c : casos) {
        // The cases have no name, so the trace shows their position in the table, counted from 0.
        SCOPED_TRACE(&c - casos);
        EXPECT_EQ(codigos(ComponeFilas(c.e, Variantes(c.e), 13, {})), c.esperados);
    }
    EXPECT_EQ(codigos(ComponeFilas(especifica, Variantes(especifica), 1, {})),
              QStringList({"000010XS07", "0000200S07", "000030XL07", "000040XX07", "000050XX07"}));
}

// The description is the series' own text, the size and the colour's name without its code. The
// base article's figures keep their order from column 5 on: valores[0] lands in f[5] and
// valores[6] in f[11]. An unset figure is written as "0".
TEST(VariantesRezize, CadaFilaLlevaDescripcionYValoresDelBase)
{
    EntradaGeneracion e = incremental("38", "38", "2", {"01-AZUL MARINO"});
    e.descripcion = "CAMISA POLO";
    ArticuloBase base;
    base.alternativo = "PRV-9";
    base.valores[0] = 30;
    base.valores[6] = 12.95;
    base.valores[12] = 10;
    base.valores[13] = 9.5;
    base.valores[14] = 12.1;
    base.valores[16] = 0.02;
    base.tipoIva = "2";
    // Figures are turned into text with the session's decimal sign while the rows are composed, so
    // it has to be set before ComponeFilas.
    sesion().DecimalDelSistema = ",";
    const QList<FilaResultado> filas = ComponeFilas(e, Variantes(e), 7, base);
    ASSERT_EQ(filas.size(), 1);
    const FilaResultado &f = filas[0];
    // An ASSERT, because the lines below index the row by column and would read past the end of a
    // shorter one.
    ASSERT_EQ(f.size(), ColumnasResultado);
    EXPECT_EQ(f.mid(0, 6), QStringList({"0000703801", "CAMISA POLO 38 AZUL MARINO", "38", "AZUL MARINO", "PRV-9", "30"}));
    EXPECT_EQ(f[11], "12,95");
    EXPECT_EQ(f[ColMedioCoste], "10");
    EXPECT_EQ(f[ColUltCompra], "9,5");
    EXPECT_EQ(f.mid(ColTPVPrecio), QStringList({"12,1", "0", "0,02", "2"}));
}

// Row 1 holds a margin and row 2 a price, and typing one gives the other. A margin of 30 on a cost
// of 10 gives 13; a price of 12.5 gives a margin of 25. Half margins round to the even number:
// 10.75 is 7.5 and gives 8, 11.25 is 12.5 and gives 12. Over a cost of 0 a price has no margin,
// while a margin still gives a price of 0. Without a cost there is no answer.
TEST(TarifasRezize, LaOtraMitadSigueAlCoste)
{
    struct Caso {
        int fila;
        double tecleado;
        std::optional<double> coste;
        std::optional<double> otra;
    } casos[] = {
        {1, 30, 10, 13},        {2, 12.5, 10, 25},    {2, 10.75, 10, 8},  {2, 11.25, 10, 12},
        {2, 13.5, 0, std::nullopt}, {1, 30, 0, 0},    {1, 30, std::nullopt, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.tecleado) + " fila " + std::to_string(c.fila));
        EXPECT_EQ(OtraMitadTarifa(c.fila, c.tecleado, c.coste), c.otra);
    }
}

// What the grid shows of a figure reads back as one: never an exponent,
// however large or small (a margin over a cost of cents).
TEST(TarifasRezize, UnaCifraSeEscribeEnteraConLaComaDeLaSesion)
{
    sesion().DecimalDelSistema = ",";
    const struct {
        double valor;
        const char *texto;
    } casos[] = {
        {30, "30"}, {12.95, "12,95"}, {-20, "-20"}, {0, "0"}, {1e16, "10000000000000000"},
        {-2.5e15, "-2500000000000000"}, {0.0000001, "0,0000001"}, {999999999999.99, "999999999999,99"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoNumero(c.valor), QString::fromLatin1(c.texto)) << c.texto;
}

// Adds nothing to the fixture; it gives the generator's database tests a suite name of their own.
class GeneracionRezize : public EmpresaRezize
{
};

// The call returns the first prefix of the reserved block. The highest stored prefix of family
// 0001 is 12, so six prefixes run from 13 to 18, and the next two are 19 and 20 although no
// article has used the first six. Each family counts on its own: 0002 goes on from 9999, and 0003,
// which has no articles, starts at 1.
TEST_F(GeneracionRezize, LosPrefijosSeReservanPorFamiliaSinRepetirse)
{
    Articulo("0001203601", "PANTALON 36 AZUL", "0001");
    Articulo("0999903601", "OTRA", "0002");
    EXPECT_EQ(ReservaPrefijos("0001", 6), 13);
    // Another workstation generating for the family now gets the next ones.
    EXPECT_EQ(ReservaPrefijos("0001", 2), 19);
    EXPECT_EQ(ReservaPrefijos("0002", 1), 10000);
    EXPECT_EQ(ReservaPrefijos("0003", 1), 1);
    // Seen from a second connection, as another workstation would read it.
    dao::Workspace otro(1);
    // ULTIMO holds the last prefix handed out, 20, and not the next free one. Reading it through
    // another workspace shows that the reservation has reached the file.
    dao::DatabaseRef db = otro.OpenDatabase(data::RutaRezize, dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = db->OpenRecordset("SELECT ULTIMO FROM PREFIJOS WHERE FAMILIA = '0001'",
                                             dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toDouble(), 20);
    rs->Close();
    db->Close();
}

// The cases build on each other: each finds the articles the earlier ones left, so their order
// matters. "propio", for example, updates the row that "libre" added. The set of own codes decides
// whether an existing code may be overwritten, and anadidos lists only inserted codes, so an
// update leaves it empty.
TEST_F(GeneracionRezize, GrabarAnadeLoLibreActualizaLoPropioYNoTocaLoAjeno)
{
    Articulo("0000103601", "DE OTRO", "0009", 50, 99);
    const auto fila = [](const char *codigo, const char *descripcion) {
        FilaResultado f{codigo, descripcion, "36", "AZUL", "PRV"};
        // Every figure column and the VAT type get "1", which is where the TipoIVA and
        // TarifaPrecioVenta7 checked at the end come from.
        for (int c = ColPrimeraTarifa; c < ColumnasResultado; ++c)
            f << "1";
        return f;
    };
    struct Caso {
        const char *nombre;
        // "largo" has a code of eleven characters and "descripcion" a text of 51, and both are
        // refused with nothing stored. In "ya existe", " libre cambiado" matches LIBRE CAMBIADO:
        // leading blanks and case do not make a different variant within a family.
        QList<FilaResultado> filas;
        QSet<QString> propios;
        bool grabado;
        QStringList anadidos;
        QStringList almacenados;
    } casos[] = {
        {"libre", {fila("0000203601", "LIBRE")}, {}, true, {"0000203601"},
         {"0000103601 DE OTRO", "0000203601 LIBRE"}},
        {"propio", {fila("0000203601", "LIBRE CAMBIADO")}, {"0000203601"}, true, {},
         {"0000103601 DE OTRO", "0000203601 LIBRE CAMBIADO"}},
        // A taken code stops the whole save, the free row beside it too.
        {"ajeno", {fila("0000303601", "NUEVO"), fila("0000103601", "PISA")}, {"0000203601"}, false, {},
         {"0000103601 DE OTRO", "0000203601 LIBRE CAMBIADO"}},
        {"largo", {fila("00000100036", "ONCE")}, {}, false, {}, {"0000103601 DE OTRO", "0000203601 LIBRE CAMBIADO"}},
        {"descripcion", {fila("0000403601", "123456789012345678901234567890123456789012345678901")}, {}, false, {},
         {"0000103601 DE OTRO", "0000203601 LIBRE CAMBIADO"}},
        // Another workstation stored the variant meanwhile under another code.
        {"ya existe", {fila("0000503601", "NUEVO"), fila("0000603601", " libre cambiado")}, {}, false, {},
         {"0000103601 DE OTRO", "0000203601 LIBRE CAMBIADO"}},
        // Another family's article of that description is not this family's variant.
        {"de otra familia", {fila("0000703601", "DE OTRO")}, {}, true, {"0000703601"},
         {"0000103601 DE OTRO", "0000203601 LIBRE CAMBIADO", "0000703601 DE OTRO"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoGrabacion r = GrabaFilas(c.filas, "0001", "Familia principal", c.propios);
        EXPECT_EQ(r.grabado, c.grabado) << r.motivo.toStdString();
        // The reason is filled exactly when the save is refused, so callers can show it without
        // looking for another cause.
        EXPECT_EQ(r.grabado, r.motivo.isEmpty());
        EXPECT_EQ(r.anadidos, c.anadidos);
        EXPECT_EQ(Articulos(), c.almacenados);
    }
    // The list of articles shows only code and description; family and price are read here to
    // prove that the other owner's row was left alone.
    const QVariantMap otro = Fila("0000103601");
    EXPECT_EQ(otro["Familia"].toString(), "0009");
    EXPECT_EQ(otro["TarifaPrecioVenta1"].toDouble(), 50);
    const QVariantMap nuevo = Fila("0000203601");
    EXPECT_EQ(nuevo["Familia"].toString(), "0001");
    EXPECT_EQ(nuevo["DescripcionFamilia"].toString(), "Familia principal");
    EXPECT_EQ(nuevo["TipoIVA"].toString(), "1");
    EXPECT_EQ(nuevo["TarifaPrecioVenta7"].toDouble(), 1);
    EXPECT_EQ(nuevo["StockMin"].toDouble(), 0);
}

// An article goes only if its code is in the own set, it is stored and nothing refers to it.
// 0000103601 is stored but not own, and 0000503601 is own but not stored; both come back in
// ajenos. One article in use does not stop the others from being deleted.
TEST_F(GeneracionRezize, BorrarQuitaSoloLoPropioQueNadaUsa)
{
    Articulo("0000103601", "DE OTRO", "0009");
    Articulo("0000203601", "PROPIO", "0001");
    Articulo("0000303601", "PROPIO CON STOCK", "0001");
    Articulo("0000403601", "PROPIO", "0001");
    Articulo("0000603601", "PROPIO EN OFERTA", "0001");
    Articulo("0000703601", "PROPIO FACTURADO", "0001");
    // The session's year is 2026 and this invoice file is of 2024, so documents of other years
    // must be searched too. The folder and the file name are joined without a separator, so
    // CarpetaEmpresa has to end in one.
    test::BasePrueba(sesion().CarpetaEmpresa + "Facturas2024.MDB")
        .tabla("FACTURASLineas", {{"FACTURAS2CodArticulo", dao::FieldType::Text, 10}}, {{"0000703601"}});
    // A stock row of an earlier year holds the third one.
    test::BasePrueba(sesion().CarpetaEmpresa + "STOCKS2025.MDB")
        .tabla("CSTOCK", {{"CSTOCKARTICULO", dao::FieldType::Text, 10}, {"CSTOCKALMACEN", dao::FieldType::Text, 4}},
               {{"0000303601", "0001"}});
    // The article appears only as the gift of an offer, and the table of articles per offer is
    // empty: being a gift is enough to keep it.
    test::BasePrueba(sesion().CarpetaEmpresa + "Ofertas.mdb")
        .tabla("OfertasTabla", {{"OfCodigo", dao::FieldType::Text, 4}, {"OfRegaloCodigo", dao::FieldType::Text, 10}},
               {{"0001", "0000603601"}})
        .tabla("ArticulosPorOferta",
               {{"OfCodigo", dao::FieldType::Text, 4}, {"OfCodArticulo", dao::FieldType::Text, 10}}, {});
    const QSet<QString> propios{"0000203601", "0000303601", "0000403601", "0000503601", "0000603601",
                                "0000703601"};
    const ResultadoBorrado r = BorraCodigos(
        {"0000103601", "0000203601", "0000303601", "0000403601", "0000503601", "0000603601", "0000703601"},
        propios);
    EXPECT_TRUE(r.fallo.isEmpty()) << r.fallo.toStdString();
    EXPECT_EQ(r.borrados, QStringList({"0000203601", "0000403601"}));
    EXPECT_EQ(r.ajenos, QStringList({"0000103601", "0000503601"}));
    // Each entry is the code and the reason it was kept; stock and invoices also name the file
    // where the use was found.
    EXPECT_EQ(r.enUso, QStringList({"0000303601: tiene filas de stock (STOCKS2025.MDB)",
                                    "0000603601: está en una oferta",
                                    "0000703601: Hay documentos con este artículo (Facturas2024.MDB): no se puede "
                                    "eliminar mientras los tenga."}));
    EXPECT_EQ(Articulos(), QStringList({"0000103601 DE OTRO", "0000303601 PROPIO CON STOCK",
                                        "0000603601 PROPIO EN OFERTA", "0000703601 PROPIO FACTURADO"}));
}

// The company's policy picks the grid column: "01" gives 18 and "03" gives 17. Other policies give
// -1, while a company without a row gives 0, so a caller must not take either value for a cost
// column.
TEST_F(GeneracionRezize, ElCosteQueSiguenLosPreciosEsElDeLaEmpresa)
{
    struct Caso {
        const char *politica;
        int columna;
    } casos[] = {{"01", 18}, {"03", 17}, {"02", -1}, {"04", -1}};
    for (const Caso &c : casos) {
        // Without a WHERE this changes every company, which here is the single row that the
        // fixture inserted.
        data::BaseEmpresas->Execute("UPDATE EMP SET EMPACTUALIZAPVP = ?", {c.politica});
        EXPECT_EQ(ColumnaCoste(), c.columna) << c.politica;
    }
    // Only the session changes: no row is stored for 00002, so the column is 0 and the name is
    // empty.
    sesion().EmpresaActiva = "00002";
    EXPECT_EQ(ColumnaCoste(), 0);
    EXPECT_EQ(NombreEmpresa("00001"), "Modas Ana");
    EXPECT_EQ(NombreEmpresa("00002"), "");
}

// The reason is empty for a series that can be generated. Colours are compared by code, so
// "01-AZUL" and "01-AZUL MARINO" clash, as both would end their codes in 01. Written sizes are
// compared without regard to case: "s" repeats "S".
TEST(SerieRezize, LoQueNoDaArticulosSeExplicaAntesDeGenerar)
{
    // The three number boxes are left empty on purpose: with written sizes they play no part, and
    // the reported fault is the repeated size.
    EntradaGeneracion especifica = incremental("", "", "", {"01-AZUL"});
    especifica.metodo = MetodoTallas::Especifica;
    especifica.tallas = {"S", "XL", "s"};
    // Copied after the method is set, so this series differs from the other one only in having no
    // sizes.
    EntradaGeneracion sinTallas = especifica;
    sinTallas.tallas.clear();
    const struct {
        const char *caso;
        EntradaGeneracion e;
        const char *motivo; // "" when the series gives articles
    } casos[] = {
        {"serie válida", incremental("36", "40", "2", {"01-AZUL", "02-ROJO"}), ""},
        {"hacia abajo", incremental("40", "36", "-2", {"01-AZUL"}), ""},
        {"color vacío", incremental("36", "40", "2", {""}),
         "Hay una fila de color vacía: elija un color de la lista o quite la fila."},
        {"código de una cifra", incremental("36", "40", "2", {"1-AZUL"}),
         "El color «1-AZUL» no sirve para generar artículos: su código ha de ser un número de dos cifras (de 00 a 99), "
         "porque el generador lo pone al final del código de cada artículo. Elija un color de la lista o cambie su "
         "código en la ventana de Colores."},
        {"mismo código, otra descripción", incremental("36", "40", "2", {"01-AZUL", "01-AZUL MARINO"}),
         "El color «01-AZUL MARINO» está dos veces en la serie: quite uno."},
        {"incremento cero", incremental("36", "40", "0", {"01-AZUL"}),
         "Escriba números en «Desde», «Hasta» e «Incremento» (un incremento distinto de 0)."},
        {"letras en la serie", incremental("S", "XL", "2", {"01-AZUL"}),
         "Escriba números en «Desde», «Hasta» e «Incremento» (un incremento distinto de 0)."},
        {"desde pasado hasta", incremental("40", "36", "2", {"01-AZUL"}),
         "La serie de tallas de 40 a 36 con incremento 2 no da ninguna talla."},
        {"talla repetida", especifica, "La talla «s» está dos veces en la serie: quite una."},
        {"sin tallas", sinTallas, "No ha escrito ninguna talla: escriba las tallas de la serie, una por fila."},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MotivoSerieNoValida(c.e), QString::fromUtf8(c.motivo)) << c.caso;
}
