// The article window driven as a user drives it.
#include "PruebaArticulos.h"

#include "data/companias/PlanContable.h"
#include "masters/marco/ImagenMaestro.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "session/inicio/EstadoSesion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class Articulos : public test::PruebaArticulos
{
};

TEST_F(Articulos, UnArticuloCreadoEnLaVentanaSeLeeIgual)
{
    auto v = abre<MANTART>();
    lateral(*v, "NUEVA");
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000001");
    EXPECT_EQ(Caja(*v, "CCUENTADEVENTAS")->text(), "7000000001");
    EXPECT_EQ(Caja(*v, "CCUENTADECOMPRAS")->text(), "6000000001");
    EXPECT_TRUE(v->SSTab1()->isEnabled());

    // What the user types, box by box, and what the box shows once read back.
    const struct {
        int pestana;
        const char *caja, *tecleado, *leido;
    } cajas[] = {
        {0, "ICDESCRIPCION", "Tornillo de acero inoxidable para madera", "Tornillo de acero inoxidable para madera"},
        {0, "Text2", "PRV-77", "PRV-77"},
        {0, "CCODFAMILIA", "1", "0001"},
        {0, "CPRECIOMEDCOSTE", "12,5", "12,5"},
        {0, "CPRECULTCOMPRA", "1234,5", "1234,5"},
        {0, "CSTOCKMINIMO", "3", "3"},
        {0, "CSTOCKMAXIMO", "100", "100"},
        {0, "CSTOCK", "10", "10"},
        {0, "CTASAPUNTVERDE", "0,05", "0,05"},
        {0, "Text6", "10,456", "10,46"},
        {0, "Text5", "Pasillo 4", "Pasillo 4"},
        {0, "CPRECIOTPV", "15", "15"},
        {0, "CDTOTPV", "5", "5"},
        {1, "CDIASCADUCIDAD", "30", "30"},
        {1, "CDIASGARANTIA", "365", "365"},
        {1, "CCODFABRICANTE", "42", "0042"},
        {1, "CPROVEEDOR", "25", "0000000025"},
        {1, "txtReferenciaArticulo", "8412345678905", "8412345678905"},
        {1, "Text3", "Caja de 100", "Caja de 100"},
        {2, "CLIBRE1", "Color", "Color"},
        {2, "CCAMPOLIBREDES1", "Gris", "Gris"},
        {2, "CAPARTIRMES", "04", "04"},
    };
    Marca(*v, "CFACTURPERIODICA")->setChecked(true); // opens the periodic billing boxes
    for (const auto &c : cajas) {
        v->SSTab1()->setCurrentIndex(c.pestana);
        escribe(Caja(*v, c.caja), QString::fromUtf8(c.tecleado));
    }
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7"); // 10 - 3
    EXPECT_EQ(Caja(*v, "CDESCRIFABRICANTE")->text(), "Acme");
    EXPECT_EQ(Caja(*v, "CPROVEEDORNOMBRE")->text(), "Suministros Norte");
    v->findChild<QPlainTextEdit *>("Text1")->setPlainText("Cabeza hexagonal\nRosca completa");
    Lista(*v, "Combo1")->setCurrentIndex(3); // rates 1, 2, 3, then 7
    EXPECT_EQ(Lista(*v, "Combo1")->currentText(), "7 - Tipo 7");
    Lista(*v, "cmbSimbologias")->setCurrentIndex(11);
    ui::FlexGrid *medidas = Rejilla(*v, "unidmedidas");
    for (const auto &[fila, texto] : {std::pair{1, "3"}, {3, "12"}, {5, "0,75"}, {6, "2,5"}})
        Teclea(medidas, fila, 1, QString::fromLatin1(texto));
    Teclea(Rejilla(*v, "vsFlexGrid3"), 1, 1, "25");
    Teclea(Rejilla(*v, "vsFlexGrid3"), 2, 2, "19,9");
    for (const char *m : {"CNUMEROSERIE", "CARTICULOOBSOLETO", "CARTICULPUBLICABLE", "Check1"})
        Marca(*v, m)->setChecked(true);
    v->findChild<QRadioButton *>("CFACPERFIJO_2")->setChecked(true);
    Lista(*v, "CFACTURARCADA")->setCurrentIndex(2);
    v->findChild<QLineEdit *>("CFECHAALTA")->setText("01/02/2026");

    lateral(*v, "GRABAR");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), ""); // stored, then cleared
    EXPECT_EQ(session::estado().ClaveBusqueda, "0000000001");

    v->SSTab1()->setCurrentIndex(0);
    LeeCodigo(*v, "1");
    for (const auto &c : cajas)
        EXPECT_EQ(Caja(*v, c.caja)->text(), QString::fromUtf8(c.leido)) << c.caja;
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7");
    EXPECT_EQ(Caja(*v, "CDESFAMILIA")->text(), Campo("0000000001", "DescripcionFamilia").toString());
    EXPECT_EQ(v->findChild<QPlainTextEdit *>("Text1")->toPlainText(), "Cabeza hexagonal\nRosca completa");
    EXPECT_EQ(Lista(*v, "Combo1")->currentText(), "7 - Tipo 7");
    EXPECT_EQ(Lista(*v, "cmbSimbologias")->currentText(), "10 - EAN 13");
    EXPECT_EQ(Lista(*v, "CFACTURARCADA")->currentText(), "3");
    EXPECT_EQ(Caja(*v, "CFECHAALTA")->text(), "01/02/2026");
    EXPECT_EQ(Caja(*v, "CFECHABAJA")->displayText(), "__/__/____");
    for (const auto &[fila, texto] : {std::pair{1, "3"}, {3, "12"}, {5, "0,75"}, {6, "2,5"}})
        EXPECT_EQ(medidas->TextMatrix(fila, 1), QString::fromLatin1(texto)) << fila;
    EXPECT_EQ(Rejilla(*v, "vsFlexGrid3")->TextMatrix(1, 1), "25");
    EXPECT_EQ(Rejilla(*v, "vsFlexGrid3")->TextMatrix(2, 2), "19,9");
    for (const char *m : {"CNUMEROSERIE", "CARTICULOOBSOLETO", "CARTICULPUBLICABLE", "CFACTURPERIODICA", "Check1"})
        EXPECT_TRUE(Marca(*v, m)->isChecked()) << m;
    for (const char *m : {"CCONTROLSTOCKNUM", "CSERVICIO", "CEXLUSIVOINTERNET"})
        EXPECT_FALSE(Marca(*v, m)->isChecked()) << m;
    EXPECT_TRUE(v->findChild<QRadioButton *>("CFACPERFIJO_2")->isChecked());
    EXPECT_TRUE(v->findChild<QRadioButton *>("CFACPERFIJO_2")->isEnabled());

    // As the record keeps it, for the other parts of the program.
    const QString c = QStringLiteral("0000000001");
    EXPECT_EQ(Campo(c, "TipoIVA").toString(), "7");
    EXPECT_EQ(Campo(c, "MedioCoste").toDouble(), 12.5);
    EXPECT_EQ(Campo(c, "UltCompra").toString(), "1234,5");
    EXPECT_EQ(Campo(c, "CampoNumeroLibre4").toDouble(), 10.46);
    EXPECT_EQ(Campo(c, "CuentaVentas").toDouble(), 7000000001.0);
    EXPECT_EQ(Campo(c, "ARTISIMBOLOGIACODIGOBARRAS").toString(), "10");
    EXPECT_EQ(Campo(c, "FacturaVariable").toString(), "1");
    EXPECT_EQ(Campo(c, "FacturaFijo").toString(), "0");
    EXPECT_EQ(Campo(c, "IniFactMesOrigen").toDouble(), 2);
    EXPECT_EQ(Campo(c, "FabricFecBaja").toString(), "__/__/____");
    EXPECT_EQ(Campo(c, "CampoTextoLibre2").toString(), "1");
    // The two ledger accounts went into the chart with their titles.
    for (const auto &[cuenta, titulo] : {std::pair{"7000000001", "Ventas Tornillo de acero inoxidable"},
                                         std::pair{"6000000001", "Compras Tornillo de acero inoxidabl"}}) {
        data::Rscta->setIndex("INDCTA");
        data::Rscta->Seek("=", {QString::fromLatin1(cuenta)});
        ASSERT_FALSE(data::Rscta->noMatch()) << cuenta;
        EXPECT_EQ(data::Rscta->value("titulodelacuenta").toString(), QString::fromUtf8(titulo));
    }
}

} // namespace
