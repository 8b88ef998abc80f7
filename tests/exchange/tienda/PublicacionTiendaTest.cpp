/*
 * Sends a test company's data from the shop window to a MariaDB server started for the test,
 * receives customers and orders from it, and checks what was stored on either side. The fixture
 * TiendaReal starts the server, stores the shop settings in the company and keeps lectura_, a
 * connection apart from the one the window opens through ConexionTienda. A test fills the tables,
 * opens a page through its label, ticks rows in the grid and presses "Avanzar" (Label10). The
 * window's connection stays open between presses, so the question to connect is answered once. The
 * test on PublicacionTienda alone needs no server.
 */
#include "EmpresaTienda.h"

#include "data/sesion/ClaveTienda.h"
#include "exchange/tienda/NemuAsistente.h"
#include "exchange/tienda/PublicacionTienda.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/tienda/ConexionTienda.h"
#include "support/ServidorMariaDB.h"

#include <QApplication>
#include <QSqlRecord>
#include <QTest>
#include <QDir>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::exchange;

namespace {

// Used twice, and both uses must agree: plain when the server's user is created, and passed
// through ProtegeClaveTienda in the company's settings.
const QString claveWeb = QStringLiteral("Clave de 20 letras!");
using ui::FlexGrid;

// A company with a shop of its own, started for the test.
class TiendaReal : public ::testing::Test {
protected:
    // The server comes first because its port, stored in the settings row, is known only once it
    // runs. A skip or a failed ASSERT here leaves SetUp early; googletest then does not run the
    // test body but still calls TearDown.
    void SetUp() override
    {
        if (test::ServidorMariaDB::Binario().isEmpty())
            GTEST_SKIP() << "No MariaDB server binary (mariadbd or mysqld) on this machine: install mariadb-server.";
        QString error;
        ASSERT_TRUE(servidor_.Arranca(test::freshDir(QStringLiteral("mariadb")), &error)) << error.toStdString();
        ASSERT_TRUE(servidor_.CreaUsuario(QStringLiteral("web"), claveWeb, &error)) << error.toStdString();
        ASSERT_TRUE(servidor_.CreaTablasTienda(&error)) << error.toStdString();
        test::abreEmpresaTienda();
        test::fila(data::RsECOMERCETABLA, {{"ECOMERCEEMPRESA", "00001"},
                                           {"ECOMERCESERVDATOS", "127.0.0.1"},
                                           {"ECOMERCEPUERTO", QString::number(servidor_.Puerto())},
                                           {"ECOMERCEBASEDATOS", "tienda"},
                                           {"ECOMERCELOGIN", "web"},
                                           {"ECOMERCEPASSWORD", data::ProtegeClaveTienda(claveWeb)}});
        lectura_ = servidor_.Conexion(QStringLiteral("lectura"));
        // Registered last, once "lectura" exists. The window's connection is closed as well, since
        // ConexionTienda is shared and would carry over to the next test.
        test::alTerminar([] {
            session::ConexionTienda::instancia().Cierra();
            QSqlDatabase::removeDatabase(QStringLiteral("lectura"));
        });
    }
    // removeDatabase expects the connection to be out of use; assigning an empty QSqlDatabase lets
    // go of the fixture's copy.
    void TearDown() override { lectura_ = QSqlDatabase(); }

    // Every row of a query on the shop, its columns joined by "|".
    QStringList tienda(const QString &sql)
    {
        QStringList t;
        QSqlQuery q(lectura_);
        // EXPECT and not ASSERT, because the ASSERT macros cannot be used in a function that
        // returns a value. A query that fails is reported and gives an empty list.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList f;
            // NULL is spelled out so that it can be told from an empty text, which the joined row
            // would otherwise show the same way.
            for (int i = 0; i < q.record().count(); ++i)
                f << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            t << f.join(u'|');
        }
        return t;
    }
    void enTienda(const QString &sql)
    {
        QSqlQuery q(lectura_);
        // A failure here leaves only this helper: the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }

    // Declared before lectura_ and so destroyed after it: the connection goes before the server it
    // belongs to.
    test::ServidorMariaDB servidor_;
    QSqlDatabase lectura_;
};

void marca(FlexGrid *g, int fila, int col) { g->setCellChecked(ui::CellRange(fila, col), FlexGrid::Checked); }

} // namespace

TEST_F(TiendaReal, PublicaArticulosYLosLeeDeVuelta)
{
    test::fila(data::RsIVATAB, {{"CodiIVA", "1"}, {"AdonIVA", "1"}});
    test::fila(data::RsIVATAB, {{"CodiIVA", "2"}, {"AdonIVA", "2"}});
    // The second article has this VAT code and is expected as "N" in column 8; the first, with
    // code 2, as "R".
    test::fila(data::RsIVATAB, {{"CodiIVA", "3"}, {"AdonIVA", "7"}});
    test::fila(data::RsECOMERCEFAMITABLA, {{"ECOMERCEFAMICODIGO", "0007"}, {"ECOMERCEFAMIDESCRIPCION", "Bricolaje"}});
    test::fila(data::RsFAMI, {{"FAMICODIGO", "0002"},
                              {"FAMIDESCRIPCION", "Herramientas de mano y de jardín"},
                              {"famipublic", "1"},
                              {"FAMIECOMERCE", "0007"}});
    // 124 characters with a line break inside: the grid must show them whole, while the shop gets
    // the first 100.
    const QString detalle = QString(120, u'd') + QStringLiteral("\nfin");
    test::fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Martillo d'orejas de acero forjado, 500 g"},
                                        {"Detalles", detalle}, {"Familia", "0002"}, {"TipoIVA", "2"},
                                        {"FabricCodigo", "0003"}, {"ProveedorCodigo", "0000012345"},
                                        {"TarifaPrecioVenta7", 10.0}, {"TarifaPrecioVenta8", 11.0},
                                        {"TarifaPrecioVenta9", 12.0}, {"TarifaPrecioVenta10", 13.0},
                                        {"TarifaPrecioVenta11", 14.0}, {"PublicableWeb", "1"}, {"Imagen", "m.jpg"}});
    // Its family 0009 is not in the family table, and it has no manufacturer or supplier. The grid
    // is expected to fall back on "0001", "Familia Principal", for both family levels and on "999"
    // for the two makers.
    test::fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000002"}, {"Descripcion", "Alicates"}, {"Familia", "0009"},
                                        {"TipoIVA", "3"}, {"TipoEsServicio", "1"}, {"PublicableWeb", "1"},
                                        {"TarifaPrecioVenta7", 3.0}});
    test::fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000003"}, {"Descripcion", "Oculto"}, {"PublicableWeb", "0"}});
    // Already in the shop under other families and makers.
    enTienda(QStringLiteral("INSERT INTO ARTICULO (CODART, CODFAM, CODSUBFAM, CODFAB, CODSUBFAB, PREVENA) "
                            "VALUES ('0000000002', 'X1', 'Y1', 'F1', 'S1', 99)"));
    // Only language 1 exists for this article, with an old text, to show what sending does to an
    // article whose language rows are incomplete.
    enTienda(QStringLiteral("INSERT INTO ARTICULO_LNG (CODART, LNG_ID, DES) VALUES ('0000000002', '1', 'Viejo')"));

    NemuAsistente v;
    v.resize(1280, 800);
    v.show();
    v.Label5_Click();
    FlexGrid *g = v.Grid("vsFlexGrid4");
    // Two caption rows and two articles; the third article has PublicableWeb "0" and is not
    // listed.
    ASSERT_EQ(g->Rows(), 4);
    QStringList fila2, fila3;
    for (int c = 0; c <= 21; ++c) {
        fila2 << g->TextMatrix(2, c);
        fila3 << g->TextMatrix(3, c);
    }
    // The family's name is cut to 30 characters, ending in "jard", and the supplier's 0000012345
    // appears as 12345. The details are not cut in the grid.
    EXPECT_EQ(fila2, (QStringList{"0007", "Bricolaje", "0002", "Herramientas de mano y de jard", "-1", "0000000001",
                                  "Martillo d'orejas de acero forjado, 500 g", detalle, "R", "2026-06-15", "-1", "-1",
                                  "-1", "-1", "0", "0003", "12345", "10,00", "11,00", "12,00", "13,00", "14,00"}));
    EXPECT_EQ(fila3, (QStringList{"0001", "Familia Principal", "0001", "Familia Principal", "-1", "0000000002",
                                  "Alicates", "", "N", "2026-06-15", "-1", "-1", "-1", "-1", "-1", "999", "999", "3,00",
                                  "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(g->TextMatrix(2, 23), "m.jpg");
    EXPECT_TRUE(g->ColHidden(23));
    EXPECT_EQ(g->CellChecked(2, 25), FlexGrid::Unchecked);
    EXPECT_EQ(g->CellChecked(2, 26), FlexGrid::Unchecked);
    EXPECT_EQ(g->CellBackColor(0, 5), QColor(224, 224, 224));
    // Lets the grid be laid out before its picture is saved. The picture is for a person to look
    // at; nothing is compared with it.
    QApplication::processEvents();
    v.grab().save(test::artifactDir() + QStringLiteral("/NemuAsistente.png"));

    // Both sent, the first published, the second's price B typed with a decimal comma.
    marca(g, 2, 25);
    // Column 26 chooses what is sent and column 25 becomes PUB in the shop, so the first article
    // arrives with "Y" and the second, sent without its column 25, with "N".
    marca(g, 2, 26);
    marca(g, 3, 26);
    g->setTextMatrix(3, 18, QStringLiteral("12,5"));
    ui::DialogosGuion guion;
    guion.Responde(ui::vbYes);
    QTest::mouseClick(v.findChild<QLabel *>(QStringLiteral("Label10")), Qt::LeftButton);
    EXPECT_EQ(guion.Mensajes(), QStringList{"Usted no tiene establecida la conexión con el servidor. ¿Desea conectar ahora?"});
    // With no row refused the page closes by itself; the refusals further down leave it open.
    EXPECT_EQ(v.PaginaArticulosActiva, 0);
    EXPECT_FALSE(g->isVisible());

    // The second article was in the shop already: its price A goes from 99 to 3, but it keeps X1,
    // Y1, F1 and S1, so sending again does not move an article to another family or maker. The
    // price typed as "12,5" is stored as 12.5.
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODART, CODFAM, CODSUBFAM, CODFAB, CODSUBFAB, PUB, PUBFAM, PUBSUBFAM, PUBFAB, "
                                    "PUBSUBFAB, PREVENA, PREVENB, PREVENC, PREVEND, PREVENE, TIPIVAART, SER, ISHTML, "
                                    "FECALT, DATE_FORMAT(TS, '%d/%m/%Y %H:%i:%s') FROM ARTICULO ORDER BY CODART")),
              (QStringList{"0000000001|0007|0002|0003|12345|Y|Y|Y|Y|Y|10|11|12|13|14|R|N|N|2026-06-15|15/06/2026 10:00:00",
                           "0000000002|X1|Y1|F1|S1|N|Y|Y|Y|Y|3|12.5|0|0|0|N|Y|N|2026-06-15|15/06/2026 10:00:00"}));
    // DESADI takes 100 of the 124 characters, all from the run of "d", so the line break and "fin"
    // are not sent.
    const QString cien = QString(100, u'd');
    // A new article gets languages 1, 2 and 3. The one already there has its language 1 text
    // replaced, "Viejo" by "Alicates", and gets no rows for the other two. DES is cut to 30
    // characters, which ends the first name at "for".
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODART, LNG_ID, DES, DESADI, COMENTAR, COMENTAR2 FROM ARTICULO_LNG "
                                    "ORDER BY CODART, LNG_ID")),
              (QStringList{"0000000001|1|Martillo d'orejas de acero for|" + cien + "||",
                           "0000000001|2|Martillo d'orejas de acero for|" + cien + "||",
                           "0000000001|3|Martillo d'orejas de acero for|" + cien + "||",
                           "0000000002|1|Alicates|||"}));

    // A blank price refuses its row: the shop keeps what it had, the row stays ticked.
    v.Label5_Click();
    g->setTextMatrix(2, 19, QString());
    // Columns 17 to 21 are prices A to E, so the blank one in 19 is price C. This 20 is a valid
    // price A, typed to show that the row is refused whole: PREVENA must stay at 10.
    g->setTextMatrix(2, 17, QStringLiteral("20"));
    g->setTextMatrix(3, 17, QStringLiteral("4"));
    marca(g, 2, 26);
    marca(g, 3, 26);
    guion.Limpia();
    // One answer is enough, for the refusal: the connection made by the first press is still open,
    // so no question comes before it.
    guion.Responde(ui::vbOK);
    v.Label10_Click();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, "No se ha enviado a la tienda:\nArtículo 0000000001: el precio c está vacío o no es un número.");
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión e-Commerce");
    EXPECT_EQ(v.PaginaArticulosActiva, 1);
    EXPECT_EQ(g->CellChecked(2, 26), FlexGrid::Checked);
    // The article that was sent loses its tick although another was refused, so the next press
    // sends only what is left.
    EXPECT_EQ(g->CellChecked(3, 26), FlexGrid::Unchecked);
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODART, PREVENA, PREVENC FROM ARTICULO ORDER BY CODART")),
              (QStringList{"0000000001|10|12", "0000000002|4|0"}));

    // Two codes that end alike would be one article of the shop: both refused.
    g->setTextMatrix(2, 19, QStringLiteral("1"));
    g->setTextMatrix(2, 5, QStringLiteral("AB0000000009"));
    g->setTextMatrix(3, 5, QStringLiteral("CD0000000009"));
    // Row 2 kept its tick when it was refused; only row 3 needs a new one.
    marca(g, 3, 26);
    guion.Limpia();
    guion.Responde(ui::vbOK);
    v.Label10_Click();
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"No se ha enviado a la tienda:\n"
                          "Artículo AB0000000009: otro artículo enviado acaba en los mismos diez caracteres (0000000009).\n"
                          "Artículo CD0000000009: otro artículo enviado acaba en los mismos diez caracteres (0000000009)."});
    // Alone, a twelve-character code goes as its last ten.
    g->setCellChecked(ui::CellRange(3, 26), FlexGrid::Unchecked);
    // No answer is queued for this press, because it is expected to send without a message.
    v.Label10_Click();
    EXPECT_EQ(v.PaginaArticulosActiva, 0);
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODART, PREVENC FROM ARTICULO WHERE CODART = '0000000009'")),
              QStringList{"0000000009|1"});
}

TEST_F(TiendaReal, PublicaZonasFamiliasFabricantesYProveedores)
{
    // The apostrophes and accented letters in this test's names, such as "O'Brien" and "Núñez",
    // must come back from the shop unchanged; a text put into the SQL unescaped or in the wrong
    // character set would fail the comparisons.
    test::fila(data::RsZONATAB, {{"ZONCODIGO", "0000000007"}, {"ZONDESCRIPCION", "Norte d'Àvila"}});
    // Ends in the same five figures as the general zone, 0000000001, so both would become zone
    // 00001 of the shop.
    test::fila(data::RsZONATAB, {{"ZONCODIGO", "0000100001"}, {"ZONDESCRIPCION", "Sur"}});
    test::fila(data::RsECOMERCEFAMITABLA, {{"ECOMERCEFAMICODIGO", "0007"}, {"ECOMERCEFAMIDESCRIPCION", "Bricolaje"}});
    test::fila(data::RsFAMI, {{"FAMICODIGO", "0002"}, {"FAMIDESCRIPCION", "Jardín"}, {"famipublic", "1"}, {"FAMIECOMERCE", "0007"}});
    // Left out of the families page for its famipublic "0"; the next one because its shop family,
    // 0099, is not in the shop family table.
    test::fila(data::RsFAMI, {{"FAMICODIGO", "0003"}, {"FAMIDESCRIPCION", "Oculta"}, {"famipublic", "0"}, {"FAMIECOMERCE", "0007"}});
    test::fila(data::RsFAMI, {{"FAMICODIGO", "0004"}, {"FAMIDESCRIPCION", "Huérfana"}, {"famipublic", "1"}, {"FAMIECOMERCE", "0099"}});
    test::fila(data::RsFABRICA, {{"FABCODIGO", "0003"}, {"FABDESCRIPCION", "Herrajes Núñez"}});
    test::fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000012345"}, {"ProvNombre", "Suministros O'Brien"}});
    NemuAsistente v;
    v.show();
    ui::DialogosGuion guion;
    // "Yes" connects on the zones page and "OK" closes its refusal. The later pages use the same
    // connection and are expected to show nothing, so no more answers are queued.
    guion.Responde(ui::vbYes).Responde(ui::vbOK);

    // Zones: the colliding pair refused, the other sent with its empty amounts as 0.
    v.Label14_Click();
    FlexGrid *z = v.Grid("vsFlexGrid6");
    ASSERT_EQ(z->Rows(), 4);
    EXPECT_EQ(z->TextMatrix(1, 1) + u'|' + z->TextMatrix(2, 1) + u'|' + z->TextMatrix(3, 1), "Norte d'Àvila|Sur|ZONA GENERAL");
    for (int f = 1; f <= 3; ++f)
        marca(z, f, 6);
    marca(z, 1, 5);
    // This zone is one of the refused pair, so its 4,50 must not appear in the shop.
    z->setTextMatrix(3, 2, QStringLiteral("4,50"));
    v.Label10_Click();
    EXPECT_EQ(guion.Mensajes().last(),
              "No se ha enviado a la tienda:\nZona 0000100001: otra zona enviada acaba en las mismas cinco cifras (00001).\n"
              "Zona 0000000001: otra zona enviada acaba en las mismas cinco cifras (00001).");
    // The zone that was sent has its empty amounts turned into 0 in the grid too, not only in the
    // shop's row.
    EXPECT_EQ(z->TextMatrix(1, 2) + u'|' + z->TextMatrix(1, 3), "0|0");
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODZON, PREENV, MINIMP, FSF, PUB, TS IS NOT NULL, DES FROM ZONAS")),
              QStringList{"00007|0|0|N|Y|1|Norte d'Àvila"});
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODZON, LNG_ID, DES, TS IS NOT NULL FROM ZONAS_LNG ORDER BY LNG_ID")),
              (QStringList{"00007|1|Norte d'Àvila|1", "00007|2|Norte d'Àvila|1", "00007|3|Norte d'Àvila|1"}));
    // The refusals kept the zones page open, so it is cancelled before the next page is opened.
    v.Label11_Click();

    // Families: only the publishable family of an existing shop family is listed.
    v.Label2_Click();
    FlexGrid *f = v.Grid("vsFlexGrid1");
    ASSERT_EQ(f->Rows(), 3);
    EXPECT_EQ(QStringList({f->TextMatrix(2, 0), f->TextMatrix(2, 1), f->TextMatrix(2, 2), f->TextMatrix(2, 3)}).join(u'|'),
              "0007|Bricolaje|0002|Jardín");
    marca(f, 2, 5);
    v.Label10_Click();
    EXPECT_EQ(v.PaginaFamiliasActiva, 0);
    // One ticked row reaches four tables: the shop family 0007 goes to FAMILIA and the company's
    // own family 0002 to SUBFAM beneath it, each with its name in three languages.
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAM, PUB, DATE_FORMAT(TS, '%d/%m/%Y %H:%i:%s') FROM FAMILIA")),
              QStringList{"0007|Y|15/06/2026 10:00:00"});
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAM, LNG_ID, DES FROM FAMILIA_LNG ORDER BY LNG_ID")),
              (QStringList{"0007|1|Bricolaje", "0007|2|Bricolaje", "0007|3|Bricolaje"}));
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAM, CODSUBFAM, PUB, TS FROM SUBFAM")), QStringList{"0007|0002|Y|2026-06-15"});
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODSUBFAM, LNG_ID, DES FROM SUBFAM_LNG ORDER BY LNG_ID")),
              (QStringList{"0002|1|Jardín", "0002|2|Jardín", "0002|3|Jardín"}));

    // Manufacturers, "Pub." unticked; suppliers under a chosen manufacturer.
    v.Label3_Click();
    FlexGrid *m = v.Grid("vsFlexGrid2");
    ASSERT_EQ(m->Rows(), 2);
    marca(m, 1, 3);
    v.Label10_Click();
    v.Label4_Click();
    FlexGrid *p = v.Grid("vsFlexGrid3");
    ASSERT_EQ(p->Rows(), 2);
    EXPECT_EQ(p->TextMatrix(1, 2), "999");
    // Each entry of the list is a code, a tab and the name shown, with "|" between entries; "999"
    // is the entry for no particular manufacturer and the one a supplier starts with.
    EXPECT_EQ(p->ColComboList(2), "999\tFabricante|0003\tHerrajes Núñez");
    p->setTextMatrix(1, 2, QStringLiteral("0003"));
    marca(p, 1, 3);
    marca(p, 1, 4);
    v.Label10_Click();
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAB, PUB FROM FABRICAN")), QStringList{"0003|N"});
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAB, LNG_ID, NOMBRE FROM FABRICAN_LNG ORDER BY LNG_ID")),
              (QStringList{"0003|1|Herrajes Núñez", "0003|2|Herrajes Núñez", "0003|3|Herrajes Núñez"}));
    // The supplier is stored under the manufacturer picked in the grid, 0003 instead of 999, and
    // his code 0000012345 is cut to its last five figures.
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAB, CODSUBFAB, PUB FROM SUBFAB")), QStringList{"0003|12345|Y"});
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODSUBFAB, LNG_ID, DES FROM SUBFAB_LNG ORDER BY LNG_ID")),
              (QStringList{"12345|1|Suministros O'Brien", "12345|2|Suministros O'Brien", "12345|3|Suministros O'Brien"}));

    // Sent again: the same rows, updated, none added.
    v.Label3_Click();
    marca(m, 1, 2);
    marca(m, 1, 3);
    v.Label10_Click();
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAB, PUB FROM FABRICAN")), QStringList{"0003|Y"});
    // Three languages, as after the first sending; inserting again would have made six.
    EXPECT_EQ(tienda(QStringLiteral("SELECT COUNT(*) FROM FABRICAN_LNG")), QStringList{"3"});

    // Another company opened meanwhile: this company's shop connection is not
    // its, and this one has no settings, which is said with no question first.
    sesion().EmpresaActiva = QStringLiteral("00002");
    v.Label3_Click();
    marca(m, 1, 2);
    marca(m, 1, 3);
    guion.Limpia();
    guion.Responde(ui::vbOK);
    v.Label10_Click();
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"Imposible conectar. Deberá de configurar su servidor en las propiedades de empresa."});
    // The connection of company 00001 is closed, not merely passed over, so the ticked row of
    // company 00002 cannot reach the other company's shop; the next check confirms that the shop
    // is unchanged.
    EXPECT_FALSE(session::ConexionTienda::instancia().Abierta());
    EXPECT_EQ(tienda(QStringLiteral("SELECT CODFAB, PUB FROM FABRICAN")), QStringList{"0003|Y"});
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST_F(TiendaReal, UnFalloDeLaTiendaNoDejaMediaZonaYSeDice)
{
    test::fila(data::RsZONATAB, {{"ZONCODIGO", "0000000007"}, {"ZONDESCRIPCION", "Norte"}});
    // ZONAS itself stays, so it is the language rows that fail: the case in which half a zone
    // could be left behind.
    enTienda(QStringLiteral("DROP TABLE ZONAS_LNG"));
    NemuAsistente v;
    ui::DialogosGuion guion;
    guion.Responde(ui::vbYes).Responde(ui::vbOK);
    v.Label14_Click();
    FlexGrid *z = v.Grid("vsFlexGrid6");
    // The general zone is listed as well, so the row is identified before it is ticked and named
    // in the expected message.
    ASSERT_EQ(z->TextMatrix(1, 0), "0000000007");
    marca(z, 1, 6);
    z->setTextMatrix(1, 2, QStringLiteral("3,5"));
    v.Label10_Click();
    ASSERT_EQ(guion.Peticiones().size(), 2);
    EXPECT_EQ(guion.Ultima().titulo, "Error al transmitir");
    EXPECT_EQ(guion.Ultima().icono, ui::vbCritical);
    // Compared only up to the opening bracket, since the detail that follows it is not fixed by
    // this test.
    EXPECT_TRUE(guion.Ultima().texto.startsWith(
        "Se ha producido un error al acceder a la base de datos remota\nPor favor, revise su conexión a Internet\n\n"
        "No se ha enviado a la tienda:\nZona 0000000007 ("))
        << guion.Ultima().texto.toStdString();
    // The zone's own row went back with its language rows: nothing half written.
    EXPECT_EQ(tienda(QStringLiteral("SELECT COUNT(*) FROM ZONAS")), QStringList{"0"});
    // The page stays open with the zone still ticked, to be sent again.
    EXPECT_EQ(v.PaginaZonasActiva, 1);
    EXPECT_EQ(z->CellChecked(1, 6), FlexGrid::Checked);
}

TEST_F(TiendaReal, RecibeClientesDeLaTiendaYGuardaLosMarcados)
{
    enTienda(QStringLiteral("INSERT INTO PAISES (CODPAIS, nom) VALUES ('ES', 'ESPAÑA'), ('PT', 'PORTUGAL')"));
    // Three cases: customer 15 has every column filled, 16 has nulls from his telephone on, and 17
    // has a country, ZZ, that PAISES does not contain.
    enTienda(QStringLiteral("INSERT INTO CLIENTES (CODCLI, NOM, CAL1, POB, CODPOS, PAIS, TEL1, FAX, CIF, TIPIVACLI, TARCLI, "
                            "EMAIL, PWD, CODZON) VALUES "
                            "('15', 'Zapatería Ruiz', 'C/ Real 2', 'Segovia', '40001', 'ES', '921000001', '921000002', "
                            "'B40000001', 'M', '2', 'z@r.es', 'secreta', '1'), "
                            "('16', 'Adega Lopes', 'Rua 1', 'Braga', '4700', 'PT', NULL, NULL, NULL, NULL, NULL, NULL, "
                            "NULL, NULL), "
                            "('17', 'Sin país', 'X', 'Y', '1', 'ZZ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    NemuAsistente v;
    ui::DialogosGuion guion;
    guion.Responde(ui::vbYes);
    v.Label7_Click();
    FlexGrid *g = v.Grid("vsFlexGrid5");
    // The caption and two customers by name, 16 before 15. Customer 17 is not listed while the
    // countries table exists but lacks his country.
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(QStringList({g->TextMatrix(1, 0), g->TextMatrix(1, 1), g->TextMatrix(1, 5)}).join(u'|'), "16|Adega Lopes|PORTUGAL");
    EXPECT_EQ(QStringList({g->TextMatrix(2, 0), g->TextMatrix(2, 1), g->TextMatrix(2, 5), g->TextMatrix(2, 15)}).join(u'|'),
              "15|Zapatería Ruiz|ESPAÑA|");
    EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("Label13"))->text(), "Recepción de Clientes...");

    // Row 2 is customer 15. Customer 16 stays unticked, which is why the count of codes beginning
    // with 999 must be 1 further down.
    marca(g, 2, 26);
    v.Label10_Click();
    // Receiving leaves the page open even when nothing went wrong, unlike sending, which closes
    // it.
    EXPECT_EQ(v.PaginaClientesActiva, 1);
    data::RsClientesTabla->setIndex(QStringLiteral("CliCodigoIndice"));
    // The company's code is 999 followed by the shop's number, so 15 becomes 99915. Seek searches
    // the index chosen on the line before, so that line has to come first.
    data::RsClientesTabla->Seek(QStringLiteral("="), {QStringLiteral("99915")});
    ASSERT_FALSE(data::RsClientesTabla->noMatch());
    EXPECT_EQ(data::RsClientesTabla->value("CliNombre").toString(), "Zapatería Ruiz");
    // TARCLI "2" becomes the letter "B". In the checks below, CODZON "1" is filled with zeros to
    // ten figures and so finds the general zone's name.
    EXPECT_EQ(data::RsClientesTabla->value("CLITARIFA").toString(), "B");
    EXPECT_EQ(data::RsClientesTabla->value("CliExento").toString(), "0");
    EXPECT_EQ(data::RsClientesTabla->value("ZonaCodigo").toString(), "0000000001");
    EXPECT_EQ(data::RsClientesTabla->value("ZonaDesc").toString(), "ZONA GENERAL");
    dao::RecordsetRef n = data::BaseClientes->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ClientesTabla WHERE CliCodigo LIKE '999%'"), dao::RecordsetType::Snapshot);
    EXPECT_EQ(n->value(0).toInt(), 1);
    n->Close();
    // One row for TEL1 and one for FAX.
    EXPECT_EQ(data::RsTELEFON->recordCount(), 2);
    EXPECT_EQ(guion.Peticiones().size(), 1);

    // A shop without a countries table: every customer listed, as "ESPAÑA".
    enTienda(QStringLiteral("DROP TABLE PAISES"));
    // The list is read from the shop when the page opens, so the page is closed and opened again
    // to notice the dropped table.
    v.Label11_Click();
    v.Label7_Click();
    QStringList lista;
    for (int f = 1; f < g->Rows(); ++f)
        lista << g->TextMatrix(f, 1) + u'|' + g->TextMatrix(f, 5);
    // Customer 17, left out before, is now listed too, in his place by name.
    EXPECT_EQ(lista, (QStringList{"Adega Lopes|ESPAÑA", "Sin país|ESPAÑA", "Zapatería Ruiz|ESPAÑA"}));
    EXPECT_EQ(guion.Peticiones().size(), 1);
}

TEST(PublicacionTienda, SinConexionNoSeEnviaNadaYLosCodigosSeCortanPorLaIzquierda)
{
    // An empty QSqlDatabase is never open. The server time is then an empty text and each sending
    // call returns SinConexion, whether its data are filled in or left at their defaults.
    PublicacionTienda p{QSqlDatabase()};
    EXPECT_EQ(p.LeerHoraServidor(), "");
    ArticuloTienda a;
    a.codigo = QStringLiteral("0000000001");
    EXPECT_EQ(p.PublicaArticulo(a).estado, EnvioTienda::Estado::SinConexion);
    EXPECT_EQ(p.PublicaZona(ZonaTienda{}).estado, EnvioTienda::Estado::SinConexion);
    EXPECT_EQ(p.FABRICANTES("0003", "a", "a", "a", true).estado, EnvioTienda::Estado::SinConexion);
    // Spaces are removed before cutting, and a code shorter than the width is not filled with
    // zeros: " 0003 " at width 5 gives "0003", while "000012345" gives "12345".
    struct {
        const char *codigo;
        int ancho;
        const char *tienda;
    } casos[] = {{"0000000001", 5, "00001"}, {" 0003 ", 5, "0003"}, {"000012345", 5, "12345"},
                 {"AB0000000009", 10, "0000000009"}, {"", 5, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(CodigoTienda(QString::fromLatin1(c.codigo), c.ancho), QString::fromLatin1(c.tienda)) << c.codigo;
}

TEST_F(TiendaReal, RecibePedidosPendientesEnUnEsquemaYExtiendeLasMarcas)
{
    test::fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Martillo"}});
    enTienda(QStringLiteral("INSERT INTO CLIENTES (CODCLI, NOM, PAIS) VALUES ('15', 'Zapatería Ruiz', 'ES')"));
    // Order 101 has two lines and 103 has one; 102 has none and a customer the shop does not know.
    // Order 100 has ESTADO "1" and must not be listed.
    enTienda(QStringLiteral("INSERT INTO PEDCLICA (NUMPED, ESTADO, CODCLI, FECENT, TOTPED) VALUES "
                            "('101', '0', '15', '2026-06-14', 30.5), ('102', '0', '99', '2026-06-15', 0), "
                            "('103', '0', '15', '2026-06-15', 7), ('100', '1', '15', '2026-06-01', 9)"));
    // The spaces around the first code must not stop it from finding "Martillo"; ZZ9 is an article
    // the company does not have, and its line is listed all the same.
    enTienda(QStringLiteral("INSERT INTO PEDCLILI (NUMPED, NUMLIN, CODART, CANPED, SUBTOT) VALUES "
                            "('101', 1, ' 0000000001 ', 2, 20), ('101', 2, 'ZZ9', 1, 10.5), ('103', 1, '0000000001', 1, 7)"));
    NemuAsistente v;
    ui::DialogosGuion guion;
    guion.Responde(ui::vbYes);
    v.Label6_Click();
    FlexGrid *g = v.Grid("SELEDOCU");
    QStringList filas;
    for (int f = 0; f < g->Rows(); ++f) {
        QStringList c;
        for (int col = 0; col <= 5; ++col)
            c << g->TextMatrix(f, col);
        // Subtotal rows are the orders. The rows beneath them start hidden, so the page opens with
        // the orders alone in view.
        filas << c.join(u'|') + (g->IsSubtotal(f) ? QStringLiteral(" [pedido]") : QString())
                     + (f > 0 && g->isRowHidden(f) ? QStringLiteral(" [oculta]") : QString());
    }
    // Each order is followed by a caption row for its lines, even 102, which has none. Column 5
    // repeats the order's number on its own row and its lines but is empty on those captions. The
    // unknown customer of 102 leaves a blank.
    EXPECT_EQ(filas.join(u'\n').toStdString(), QStringList({"Documento|Cliente|Fecha|Importe|S|",
                                  "101|15 Zapatería Ruiz|2026-06-14|30,50||101 [pedido]",
                                  "Linea|Artículo|Unidades|Precio|| [oculta]",
                                  "1|0000000001 Martillo|2|20,00||101 [oculta]",
                                  "2|ZZ9 Artículo Inexistente en TorVex|1|10,50||101 [oculta]",
                                  "102||2026-06-15|0,00||102 [pedido]",
                                  "Linea|Artículo|Unidades|Precio|| [oculta]",
                                  "103|15 Zapatería Ruiz|2026-06-15|7,00||103 [pedido]",
                                  "Linea|Artículo|Unidades|Precio|| [oculta]",
                                  "1|0000000001 Martillo|1|7,00||103 [oculta]"}).join(u'\n').toStdString());
    EXPECT_EQ(g->CellBackColor(1, 3), QColor(224, 224, 224));
    EXPECT_TRUE(g->ColHidden(5));
    EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("Label13"))->text(), "Recepción de Pedidos...");
    // Nothing is done with the orders: "Avanzar" is not offered on this page.
    EXPECT_FALSE(v.findChild<QLabel *>(QStringLiteral("Label10"))->isEnabled());

    // One character for each row from 1 on: 1 is order 101, 2 its caption and 3 and 4 its lines; 5
    // is order 102 and 6 its caption; 7 is order 103, 8 its caption and 9 its line.
    const auto marcas = [&] {
        QString t;
        for (int f = 1; f < g->Rows(); ++f)
            t += g->CellChecked(f, 4) == FlexGrid::Checked ? u'x' : u'-';
        return t;
    };
    // The tick is set before the handler is called, because the handler receives only the row and
    // column and has to find the new state in the cell.
    const auto pon = [&](int fila, bool si) {
        g->setCellChecked(ui::CellRange(fila, 4), si ? FlexGrid::Checked : FlexGrid::Unchecked);
        v.SELEDOCU_AfterEdit(fila, 4);
    };
    pon(1, true); // an order: its lines, up to the next order
    EXPECT_EQ(marcas(), "x-xx-----");
    pon(1, false);
    EXPECT_EQ(marcas(), "---------");
    pon(9, true); // a line ticks its order; unticking it leaves the order ticked
    // Row 9 is the line of order 103, so row 7 is ticked with it; the orders above are not
    // touched.
    EXPECT_EQ(marcas(), "------x-x");
    pon(9, false);
    EXPECT_EQ(marcas(), "------x--");
    pon(2, true); // the caption row: nothing else
    // Row 7 is still ticked from the steps before; row 2 adds only its own tick and does not reach
    // the lines under it.
    EXPECT_EQ(marcas(), "-x----x--");

    v.Label11_Click();
    // Closing the orders page has to enable "Avanzar" again, or the pages opened afterwards could
    // not be sent with it.
    EXPECT_TRUE(v.findChild<QLabel *>(QStringLiteral("Label10"))->isEnabled());
    EXPECT_EQ(v.PaginaPedidosActiva, 0);
}
