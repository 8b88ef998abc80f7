// A line's price on a company TORVEX made and holds open, at the company's
// two and three price decimals: taken from the article or typed into the
// invoice window, the price the cell shows is the one the line amount is
// worked out with, the one stored and the one the invoice prints.

#include "documents/VentanaDePrueba.h"
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "ImpresionDePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "support/TextoPdf.h"

#include <QRegularExpression>
#include <QToolButton>
#include <QTimer>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

struct Linea {
    const char *articulo;
    const char *tecleado; // typed into the price cell; nullptr: the article's price stays
    const char *cantidad;
    const char *mostrado; // the price cell as the grid shows it (the masks show no 0 before the point)
    const char *importe;  // the amount cell
    double precio, importeGuardado;
    const char *impreso;  // the price on the printed invoice
    const char *aviso;    // what the user is told; nullptr: nothing
};

struct Caso {
    const char *decimales; // the company's "Decimales en Precio"
    const char *mascara;   // the price mask it gives
    std::vector<Linea> lineas;
};

// Tariff A of each article; TUERCA's is typed over.
const std::pair<const char *, double> kArticulos[] = {{"CLAVO", 0.125}, {"BROCA", 2.4567}, {"TUERCA", 1.0}};

const Caso kCasos[] = {
    {"02", "#,##0.00",
     {
         {"CLAVO", nullptr, "333", "0,13", "43,29", 0.13, 43.29, "0,13", nullptr},
         {"TUERCA", "0,125", "333", "0,13", "43,29", 0.13, 43.29, "0,13",
          "Los precios de la empresa llevan 2 decimales: el precio tecleado se ha redondeado a 0,13."},
         {"BROCA", nullptr, "10", "2,46", "24,60", 2.46, 24.60, "2,46", nullptr},
         {"TUERCA", "19,99", "3", "19,99", "59,97", 19.99, 59.97, "19,99", nullptr},
     }},
    {"03", "#,##0.000",
     {
         {"CLAVO", nullptr, "333", "0,125", "41,63", 0.125, 41.63, "0,125", nullptr},
         {"TUERCA", "0,125", "333", "0,125", "41,63", 0.125, 41.63, "0,125", nullptr},
         {"BROCA", nullptr, "10", "2,457", "24,57", 2.457, 24.57, "2,457", nullptr},
         // The print keeps two decimals at least and drops the zeros past them.
         {"TUERCA", "19,99", "3", "19,990", "59,97", 19.99, 59.97, "19,99", nullptr},
         {"TUERCA", "1,23456", "7", "1,235", "8,65", 1.235, 8.65, "1,235",
          "Los precios de la empresa llevan 3 decimales: el precio tecleado se ha redondeado a 1,235."},
     }},
};

class PrecioLinea : public ::testing::TestWithParam<Caso> {};

// TORVEX's company window stores the company with its price decimals.
void GuardaDecimalesPrecio(const QString &empresa, const char *decimales)
{
    data::DatosEmpresa d;
    ASSERT_TRUE(data::FichaEmpresa::Lee(empresa, d));
    d.fa[12] = QString::fromLatin1(decimales);
    data::FichaEmpresa::Escribe(d);
}

// The invoice lines as the file keeps them, read through a connection of its own.
std::vector<std::pair<double, double>> lineasGuardadas(const QString &carpeta)
{
    std::vector<std::pair<double, double>> out;
    dao::DatabaseRef db = data::EspacioTrabajo().OpenDatabase(carpeta + QStringLiteral("/Facturas2026.MDB"));
    dao::RecordsetRef rs = db->OpenRecordset(
        QStringLiteral("SELECT FACTURAS2Precio, FACTURAS2Importe FROM FACTURASLineas ORDER BY FACTURAS2Linea"),
        dao::RecordsetType::Snapshot);
    for (; rs->hasCurrent(); rs->MoveNext())
        out.emplace_back(rs->value(0).toDouble(), rs->value(1).toDouble());
    rs->Close();
    db->Close();
    return out;
}

} // namespace

TEST_P(PrecioLinea, ElPrecioMostradoEsElCalculadoElGuardadoYElImpreso)
{
    const Caso &caso = GetParam();
    // Opening the company sets the session's options; they go with the test.
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    InstalacionDePrueba instalacion;
    recursos::InstalaRecursos();
    sesion().UsuarioActivo = instalacion.usuario;
    sesion().EjercicioActivo = instalacion.ejercicio;
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    session::ControlAcceso::CargaUsuarios();
    session::AbreBasesComunes();
    GuardaDecimalesPrecio(instalacion.empresa, caso.decimales);
    data::CIERRABASES();
    instalacion.AbreTorvex();
    // This process opens the company as TORVEX's login and company opening
    // do (its options, then its files), beside the running TORVEX that holds
    // the same files.
    session::AbreBasesComunes();
    session::leelongi();
    session::AperturaEmpresa::DeUnaEmpresa(instalacion.empresa);
    ASSERT_EQ(session::estado().MascaraPrecios, caso.mascara);
    test::alTerminar([] { data::CIERRABASES(); });

    ui::DialogosGuion guion;
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"}, {"CLITARIFA", "A"},
                                 {"CliFormaPagoCodigo", "0001"}});
    for (const auto &[codigo, tarifa] : kArticulos)
        fila(data::RsArticulosTabla, {{"ArtCodigo", codigo}, {"Descripcion", QString::fromLatin1(codigo).toLower()},
                                      {"TipoIVA", "1"}, {"TarifaPrecioVenta7", tarifa}});

    VentanaDePrueba w("FACT");
    w.escribeCodigo("42");
    ASSERT_TRUE(w.CUERPOFA->isEnabled()) << guion.Mensajes().join(u'|').toStdString();
    for (std::size_t i = 0; i < caso.lineas.size(); ++i) {
        const Linea &l = caso.lineas[i];
        const int f = int(i) + 1;
        SCOPED_TRACE(f);
        guion.Limpia();
        escribeCelda(w, f, C::Articulo, l.articulo);
        // The article's list offers its tariffs as a line takes them.
        if (!l.tecleado) {
            EXPECT_TRUE(w.CUERPOFA->ColComboList(C::Precio).startsWith(u'|' + QLatin1String(l.impreso) + u'|'))
                << w.CUERPOFA->ColComboList(C::Precio).toStdString();
        }
        escribeCelda(w, f, C::Cantidad, l.cantidad);
        if (l.tecleado) {
            if (l.aviso)
                guion.Responde(ui::vbOK);
            escribeCelda(w, f, C::Precio, l.tecleado);
        }
        EXPECT_EQ(w.CUERPOFA->TextDisplay(f, C::Precio), l.mostrado);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(f, C::Importe), l.importe);
        if (l.aviso) {
            ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8(l.aviso));
            EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión Comercial");
            EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
        }
    }

    guion.Limpia();
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join(u'|').toStdString();
    const auto guardadas = lineasGuardadas(instalacion.CarpetaEmpresa());
    ASSERT_EQ(guardadas.size(), caso.lineas.size());
    for (std::size_t i = 0; i < guardadas.size(); ++i) {
        EXPECT_DOUBLE_EQ(guardadas[i].first, caso.lineas[i].precio) << i;
        EXPECT_DOUBLE_EQ(guardadas[i].second, caso.lineas[i].importeGuardado) << i;
    }

    // Printed through the report dialog onto a printer that writes PDF files.
    report::ImpresorasPrueba impresoras({"Oficina"}, test::freshDir("impresiones"));
    reports::RegistraDialogoInforme();
    test::alTerminar([] { report::FijaDialogoInforme({}); });
    test::ImprimeCuandoSalgaLaLista();
    w.Command4->click();
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join(u'|').toStdString();
    const QString pdf = textoPdf(impresoras.Impresiones()[0].fichero);
    for (const Linea &l : caso.lineas) {
        const QString patron = QStringLiteral("%1\\s+%2\\s+%3,00\\s+%4\\s+\\d+\\s+%5")
                                   .arg(QLatin1String(l.articulo), QString::fromLatin1(l.articulo).toLower(),
                                        QLatin1String(l.cantidad), QRegularExpression::escape(QLatin1String(l.impreso)),
                                        QRegularExpression::escape(QLatin1String(l.importe)));
        EXPECT_TRUE(QRegularExpression(patron).match(pdf).hasMatch()) << patron.toStdString() << "\n" << pdf.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(DecimalesDeLaEmpresa, PrecioLinea, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string("Decimales") + i.param.decimales;
                         });

TEST(PrecioGuardado, ConMasDecimalesQueLosDeLaEmpresaSeMuestraYSeGuardaComoEs)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    session::EstadoSesion &e = session::estado();
    test::alTerminar([antes = e.MascaraPrecios] { session::estado().MascaraPrecios = antes; });
    e.MascaraPrecios = QStringLiteral("#,##0.000");
    {
        VentanaDePrueba w("FACT");
        w.escribeCodigo("42");
        escribeCelda(w, 1, C::Articulo, "LIBRO");
        escribeCelda(w, 1, C::Cantidad, "333");
        escribeCelda(w, 1, C::Precio, "0,125");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join(u'|').toStdString();
    }

    // The company goes down to two price decimals: the stored invoice keeps
    // its price, and shows the figure its lines are worked out with.
    e.MascaraPrecios = QStringLiteral("#,##0.00");
    VentanaDePrueba w("FACT");
    w.respuestas << "1";
    w.Picture8->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1);
    EXPECT_EQ(w.CUERPOFA->TextDisplay(1, C::Precio), "0,125");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Importe), "41,63");
    escribeCelda(w, 1, C::Cantidad, "100");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Importe), "12,50");
    w.Command2->click();
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join(u'|').toStdString();
    data::LineasFacturas->setIndex("FACTURASLineaIndice");
    data::LineasFacturas->Seek("=", {1.0, 1.0, "00"});
    ASSERT_FALSE(data::LineasFacturas->noMatch());
    EXPECT_DOUBLE_EQ(data::LineasFacturas->value("FACTURAS2Precio").toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(data::LineasFacturas->value("FACTURAS2Importe").toDouble(), 12.50);

    // A price typed again is the line's new price: it takes two decimals.
    empresa.guion.Responde(ui::vbOK);
    escribeCelda(w, 1, C::Precio, "0,125");
    EXPECT_EQ(w.CUERPOFA->TextDisplay(1, C::Precio), "0,13");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Importe), "13,00");
    EXPECT_EQ(empresa.guion.Mensajes().size(), 1);
}

// Goods sold by weight: a quantity typed with more decimals than the company
// keeps is charged as the cell shows it, and the user is told so once, with
// where the setting is; with three decimals 0,375 kg is charged as typed.
TEST(CantidadTecleada, ConMasDecimalesQueLosDeLaEmpresaSeRedondeaYSeDice)
{
    const struct {
        const char *mascara, *mostrada, *importe;
        double guardada;
        const char *aviso;
    } casos[] = {
        {"#,##0.00", "0,38", "7,18", 0.38,
         "Las cantidades de la empresa llevan 2 decimales: la cantidad tecleada se ha redondeado a 0,38.\n\nPara "
         "vender por peso (0,375 kg), ponga 3 en «Decimales en Cantidades»: TORVEX, Archivo → Empresas, pestaña "
         "Propiedades."},
        {"#,##0.000", "0,375", "7,09", 0.375, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mascara);
        VentaDePrueba empresa;
        empresa.ClienteMayorista("B");
        session::EstadoSesion &e = session::estado();
        test::alTerminar([antes = e.MascaraCantidades] { session::estado().MascaraCantidades = antes; });
        e.MascaraCantidades = QString::fromLatin1(c.mascara);
        VentanaDePrueba w("FACT");
        w.escribeCodigo("42");
        escribeCelda(w, 1, C::Articulo, "LIBRO");
        empresa.guion.Limpia();
        if (c.aviso)
            empresa.guion.Responde(ui::vbOK);
        escribeCelda(w, 1, C::Cantidad, "0,375");
        if (c.aviso) {
            ASSERT_EQ(empresa.guion.Peticiones().size(), 1) << empresa.guion.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(empresa.guion.Ultima().texto, QString::fromUtf8(c.aviso));
            EXPECT_EQ(empresa.guion.Ultima().icono, ui::vbInformation);
        } else {
            EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join(u'|').toStdString();
        }
        escribeCelda(w, 1, C::Precio, "18,90");
        EXPECT_EQ(w.CUERPOFA->TextDisplay(1, C::Cantidad), c.mostrada);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Importe), c.importe);
        EXPECT_EQ(empresa.guion.Peticiones().size(), c.aviso ? 1 : 0) << "told once";
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join(u'|').toStdString();
        data::LineasFacturas->setIndex("FACTURASLineaIndice");
        data::LineasFacturas->Seek("=", {1.0, 1.0, "00"});
        ASSERT_FALSE(data::LineasFacturas->noMatch());
        EXPECT_DOUBLE_EQ(data::LineasFacturas->value("FACTURAS2Cantidad").toDouble(), c.guardada);
    }
}
