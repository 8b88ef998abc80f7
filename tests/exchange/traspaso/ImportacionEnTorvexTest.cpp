// The import window of TORVEX's menu on a company TORVEX made and holds
// open: the other program's invoices imported as a user runs the import,
// the values that cannot be stored as they are refused, each named.
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/maestros/Clientes.h"
#include "documents/VentanaDePrueba.h"
#include "exchange/series/asiscambio.h"

#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/ventas/Facturas.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/traspaso/TRASPASOVQ.h"
#include "platform/core/Sesion.h"
#include "session/inicio/EstadoSesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/TablaMando.h"
#include "support/ConexionesDePrueba.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <limits>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::exchange;

namespace {

// The other program's folders, with its company 00001.
prueba::CarpetasVQ origenConSuEmpresa()
{
    const prueba::CarpetasVQ vq(test::freshDir(QStringLiteral("origen")));
    prueba::Escribe(vq.empresa("VQ-EMPR.MDB"), prueba::EsquemaEmpresasVQ(), "EMP",
                    {{{"NUMEMP", "00001"}, {"RAZSOC", "Primera"}}});
    return vq;
}

// Invoices 45 (sound), -5, 46 (a total of 1e308) and one of twenty digits,
// each with a line of 100 at 21 %, for the company's customer B12345678.
void origen(const prueba::CarpetasVQ &vq)
{
    QList<QVariantMap> facturas, lineas;
    for (const auto &[numero, total] : {std::pair{"45", 121.0}, std::pair{"-5", 121.0}, std::pair{"46", 1e308},
                                        std::pair{"99999999999999999999", 121.0}}) {
        facturas << QVariantMap{{"FCFAC", numero}, {"FCFEC", "10/06/2026"}, {"FCNIF", "B12345678"},
                                {"TIPOI1", 21.0},  {"BASE01", 100.0},     {"CUOII1", 21.0},
                                {"FCTOT2", 100.0}, {"FCIVA", 21.0},       {"FCTOTAL", total}};
        lineas << QVariantMap{{"FCFANU", numero},      {"FCNULI", 1.0},  {"FCCO1", "TORNILLO"},
                              {"FCUNIDADES1", 100.0}, {"FCHON1", 1.0}, {"FCIM1", "1"},
                              {"FCTOTUDS1", 100.0}};
    }
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA", facturas);
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE", lineas);
}

// TORVEX's menu opens the import window: the source's folder chosen, its
// company ticked on its cell with the space bar, the boxes of what to bring
// likewise (3 "Facturas", 4 "Apuntes"), then "Empezar". The window ends
// with its report.
void importa(const prueba::CarpetasVQ &vq, std::initializer_list<int> casillas, ui::DialogosGuion &dialogos)
{
    prueba::SinOrigenElegido();
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    QStringList todas;
    for (const session::EntradaMando &e : session::TablaMando())
        todas << e.clave;
    despacho.FijaPermitidas(todas);
    QTimer::singleShot(0, [&] {
        auto *v = qobject_cast<TRASPASOVQ *>(session::CatalogoVentanas::instancia().Abierta("TRASPASOVQ"));
        ASSERT_NE(v, nullptr);
        v->Dir1_Change(vq.datos);
        v->SSTab1()->setCurrentIndex(2);
        ui::FlexGrid *g = v->Rejilla(1);
        g->setRow(1);
        g->setCol(2);
        QTest::keyClick(g, Qt::Key_Space);
        ASSERT_EQ(g->CellChecked(1, 2), ui::FlexGrid::Checked);
        v->SSTab1()->setCurrentIndex(3);
        for (const int n : casillas) {
            QCheckBox *casilla = v->Check(n);
            casilla->setFocus();
            QTest::keyClick(casilla, Qt::Key_Space);
            ASSERT_TRUE(casilla->isChecked()) << casilla->text().toStdString();
        }
        dialogos.Responde(ui::vbOK);
        auto *lateral = v->findChild<ui::SideBar *>("SSListBar1");
        lateral->ClickItem(lateral->FindItem("EMPEZAR"));
    });
    despacho.Ejecuta(QStringLiteral("M9025"));
}

// The company TORVEX made and holds open, ready to invoice (with the
// company's options read as TORVEX's main window reads them, when asked),
// and TORVEX's windows at its menu.
// The session as the test found it, for the next: the options a company
// opened with its own leave (its account digits, what may be changed) are
// that company's.
void sesionComoEstaba()
{
    test::alTerminar([antes = sesion(), estado = session::estado()] {
        sesion() = antes;
        session::estado() = estado;
    });
}

void instalacionAbierta(test::InstalacionDePrueba &instalacion, bool conOpciones = false)
{
    sesionComoEstaba();
    instalacion.AbreTorvex();
    if (conOpciones)
        instalacion.AbreConSusOpciones();
    else
        instalacion.AbreEnEsteProceso();
    test::PreparaFacturacion(instalacion.empresa);
    test::alTerminar([] { CierraBDTraspasos(); });
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
}

TEST(ImportacionEnTorvex, LasFacturasQueNoSeGuardanTalCualSeRechazanCadaUnaConSuCampo)
{
    test::InstalacionDePrueba instalacion;
    instalacionAbierta(instalacion);
    const prueba::CarpetasVQ vq = origenConSuEmpresa();
    origen(vq);
    ui::DialogosGuion dialogos;
    importa(vq, {3}, dialogos);

    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    // The refusals in the source's index order, whichever that is.
    QStringList dicho = dialogos.Ultima().texto.split(u'\n');
    ASSERT_GE(dicho.size(), 5) << dialogos.Ultima().texto.toStdString();
    EXPECT_EQ(dicho.mid(0, 2), QStringList({"Altas: 1. Actualizados por su NIF: 0.",
                                            "No se han grabado 3 (ninguno de sus datos se ha traspasado):"}));
    QStringList rechazos = dicho.mid(2, 3);
    rechazos.sort();
    EXPECT_EQ(rechazos,
              QStringList({QString::fromUtf8("Factura 46: el total (FCTOTAL) «1e+308» pasa del mayor importe que se "
                                             "guarda (1.000.000.000.000, en más o en menos)."),
                           QString::fromUtf8("Factura «-5»: el número (FCFAC) «-5» no es un número de documento (un "
                                             "entero de 1 a 999.999.999.999.999)."),
                           QString::fromUtf8("Factura «99999999999999999999»: el número (FCFAC) "
                                             "«99999999999999999999» no es un número de documento (un entero de 1 a "
                                             "999.999.999.999.999).")}))
        << dialogos.Ultima().texto.toStdString();
    EXPECT_EQ(prueba::Filas(data::BaseFacturas, "SELECT FACTURANumero, FACTURACanal, FACTURATotal FROM FacturaTabla"),
              QStringList{"45|00|121"});
    EXPECT_EQ(prueba::Filas(data::BaseFacturas, "SELECT FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Importe FROM "
                                                "FACTURASLineas"),
              QStringList{"45|1|100"});
    EXPECT_EQ(prueba::Filas(data::BaseContadores, "SELECT EmpNumFacturaVentas FROM ContadorTabla WHERE IdContador = "
                                                  "'00'"),
              QStringList{"45"});
}

// The first import run, invoices and their postings ticked, before the
// bank account 5720000001 that invoice 10 (121,00, 21,00 of VAT, paid by
// bank) posts its payment to is in the chart: the invoice is refused whole,
// the report says so and nothing of it is stored. Once the account is
// there, the next run brings it with its entry and its payment.
TEST(ImportacionEnTorvex, UnaFacturaEntraConSuAsientoONoEntra)
{
    test::InstalacionDePrueba instalacion;
    instalacionAbierta(instalacion, true);
    const prueba::CarpetasVQ vq = origenConSuEmpresa();
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA",
                    {{{"FCFAC", "10"}, {"FCFEC", "10/06/2026"}, {"FCNIF", "B12345678"}, {"CAJABA", "B"},
                      {"FCENTI", "2100"}, {"TIPOI1", 21.0}, {"BASE01", 100.0}, {"CUOII1", 21.0},
                      {"FCTOT2", 100.0}, {"FCIVA", 21.0}, {"FCTOTAL", 121.0}}});
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE",
                    {{{"FCFANU", "10"}, {"FCNULI", 1.0}, {"FCCO1", "TORNILLO"}, {"FCUNIDADES1", 100.0},
                      {"FCHON1", 1.0}, {"FCIM1", "1"}, {"FCTOTUDS1", 100.0}}});
    const auto guardado = [] {
        return QStringList{
            prueba::Filas(data::BaseFacturas, "SELECT FACTURANumero, FACTURATotal, FACTURAIVA, "
                                              "FACTURANumeroAsiento <> '', FACTURANumeroAsientoDos <> '' FROM "
                                              "FacturaTabla")
                .join(u' '),
            prueba::Filas(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas").join(u' '),
            prueba::Filas(data::BaseApuntes, "SELECT COUNT(*), TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM "
                                             "lineaapunte")
                .join(u' '),
            prueba::Filas(data::BaseContadores, "SELECT EmpNumFacturaVentas FROM ContadorTabla WHERE IdContador = "
                                                "'00'")
                .join(u' ')};
    };

    ui::DialogosGuion dialogos;
    // The posting names the account it lacks as it refuses the entry; the
    // report follows.
    dialogos.Responde(ui::vbOK);
    importa(vq, {3, 4}, dialogos);
    ASSERT_EQ(dialogos.Peticiones().size(), 2) << dialogos.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(dialogos.Peticiones()[0].texto.startsWith("La cuenta 5720000001 no existe en el plan contable"))
        << dialogos.Peticiones()[0].texto.toStdString();
    const QStringList dicho = dialogos.Ultima().texto.split(u'\n');
    ASSERT_GE(dicho.size(), 3) << dialogos.Ultima().texto.toStdString();
    EXPECT_EQ(dicho.mid(0, 2), QStringList({"Altas: 0. Actualizados por su NIF: 0.",
                                            "No se han grabado 1 (ninguno de sus datos se ha traspasado):"}))
        << dialogos.Ultima().texto.toStdString();
    EXPECT_TRUE(dicho[2].startsWith("Factura 10: ") && dicho[2].contains("5720000001")) << dicho[2].toStdString();
    EXPECT_EQ(guardado(), (QStringList{"", "0", "0|0", "0"}));

    data::CuentaEnCurso banco;
    banco.NumCuenta = QStringLiteral("5720000001");
    banco.Titulo = QStringLiteral("Banco");
    ASSERT_TRUE(data::EscribeCuentaPlan(banco));
    dialogos.Limpia();
    importa(vq, {3, 4}, dialogos);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto.split(u'\n').value(0), "Altas: 1. Actualizados por su NIF: 0.")
        << dialogos.Ultima().texto.toStdString();
    EXPECT_EQ(guardado(), (QStringList{"10|121|21|1|1", "1", "5|0", "10"}));
}

// The import's record of the invoices it brought in, read in its file:
// "year number series".
QStringList traspasadas()
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(data::RutaTraspasos(), dao::OpenMode::ReadOnly);
    const QStringList l =
        prueba::Filas(b, "SELECT TRASEjercicio, TRASNumero, TRASCanal FROM FacturasTraspasadas ORDER BY TRASCanal");
    b->Close();
    return l;
}

// The series transfer window: invoice `numero` of series `de` moved to `a`.
void trasladaFactura(double numero, const char *de, const char *a, ui::DialogosGuion &dialogos)
{
    asiscambio v;
    v.show();
    const auto lista = [&](const char *n) { return v.findChild<QComboBox *>(QString::fromLatin1(n)); };
    lista("Combo1")->setCurrentText(QStringLiteral("Factura"));
    lista("Combo2")->setCurrentIndex(lista("Combo2")->findData(QString::fromLatin1(de)));
    lista("Combo3")->setCurrentIndex(lista("Combo3")->findData(QString::fromLatin1(a)));
    v.Comando(QStringLiteral("LEE"));
    auto *reja = v.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    int marcadas = 0;
    for (int f = 1; f < reja->Rows(); ++f)
        if (reja->ValueMatrix(f, 2) == numero) {
            reja->setCellChecked(ui::CellRange(f, 3), ui::FlexGrid::Checked);
            ++marcadas;
        }
    ASSERT_EQ(marcadas, 1);
    const int antes = dialogos.Peticiones().size();
    v.Comando(QStringLiteral("EMPEZAR"));
    EXPECT_EQ(dialogos.Peticiones().size(), antes) << dialogos.Ultima().texto.toStdString();
}

// Invoice 45 of the other program imported, not posted, into 00/45: moved
// to series 01 and back, the import's record of it follows it (it stayed
// naming 00/45, so that an office invoice moved into the freed 00/45 would
// be taken for the import's and written over by its next run); deleted in
// its window, the record goes with it (it stayed, to the same end), and
// the next run brings the invoice in as new.
TEST(ImportacionEnTorvex, ElRegistroDeUnaFacturaImportadaSigueALaFactura)
{
    sesionComoEstaba();
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    instalacion.AbreEnEsteProceso();
    test::IvaGeneralConSusCuentas(instalacion.empresa);
    test::alTerminar([] { CierraBDTraspasos(); });
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    test::fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"},
                                       {"CliCif", "B12345678"}, {"CLITARIFA", "A"}});
    data::BaseContadores->Execute("INSERT INTO ContadorTabla (IdContador, Noserie) VALUES ('01', 'Tienda')");
    const prueba::CarpetasVQ vq = origenConSuEmpresa();
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA",
                    {{{"FCFAC", "45"}, {"FCFEC", "10/06/2026"}, {"FCNIF", "B12345678"}, {"TIPOI1", 21.0},
                      {"BASE01", 100.0}, {"CUOII1", 21.0}, {"FCTOT2", 100.0}, {"FCIVA", 21.0}, {"FCTOTAL", 121.0}}});
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE",
                    {{{"FCFANU", "45"}, {"FCNULI", 1.0}, {"FCCO1", "TORNILLO"}, {"FCUNIDADES1", 100.0},
                      {"FCHON1", 1.0}, {"FCIM1", "1"}, {"FCTOTUDS1", 100.0}}});
    ui::DialogosGuion dialogos;
    importa(vq, {3}, dialogos);
    const auto facturas = [] {
        return prueba::Filas(data::BaseFacturas,
                             "SELECT FACTURANumero, FACTURACanal, FACTURATotal FROM FacturaTabla ORDER BY FACTURACanal");
    };
    ASSERT_EQ(facturas(), QStringList{"45|00|121"}) << dialogos.Mensajes().join('\n').toStdString();
    EXPECT_EQ(traspasadas(), QStringList{"2026|45|00"});

    ASSERT_NO_FATAL_FAILURE(trasladaFactura(45, "00", "01", dialogos));
    EXPECT_EQ(facturas(), QStringList{"45|01|121"});
    EXPECT_EQ(traspasadas(), QStringList{"2026|45|01"});
    ASSERT_NO_FATAL_FAILURE(trasladaFactura(45, "01", "00", dialogos));
    EXPECT_EQ(traspasadas(), QStringList{"2026|45|00"});
    {
        test::VentanaDePrueba w("FACT");
        ASSERT_TRUE(w.carga(45));
        dialogos.Responde(ui::vbYes);
        w.Command3->click();
    }
    EXPECT_EQ(facturas(), QStringList());
    EXPECT_EQ(traspasadas(), QStringList());

    // Imported again, it comes in again as new.
    dialogos.Limpia();
    importa(vq, {3}, dialogos);
    EXPECT_EQ(facturas(), QStringList{"45|00|121"}) << dialogos.Mensajes().join('\n').toStdString();
    EXPECT_EQ(traspasadas(), QStringList{"2026|45|00"});
}

} // namespace

namespace {

// A figure the source keeps as a text in a number field, as another program
// may leave it: the reader gives that text.
void textoEnCampoNumerico(const QString &fichero, const char *campo, const char *linea, const char *texto)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(fichero);
    b->Execute(QStringLiteral("UPDATE IMPORTE SET %1 = ? WHERE IMLIN = ?").arg(QLatin1String(campo)),
               {QString::fromLatin1(texto), QString::fromLatin1(linea)});
    b->Close();
}

} // namespace

// The import window brings a customer of the other program with its
// contract lines into the company TORVEX made: a line holding a value the
// company cannot store as the source holds it (a figure that is no number
// or past what is stored, a month that is none, a code longer than its
// field) is refused whole, the report naming the field and what was read;
// the sound line is stored as it was given.
TEST(ImportacionEnTorvex, LasLineasDeContratoQueNoSeGuardanTalCualSeRechazanCadaUnaConSuCampo)
{
    test::InstalacionDePrueba instalacion;
    instalacionAbierta(instalacion, true);
    const prueba::CarpetasVQ vq = origenConSuEmpresa();
    prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE",
                    {{{"NIF", "A11111111"}, {"NOMB", "Talleres Ribera"}}});
    const double inf = std::numeric_limits<double>::infinity();
    QList<QVariantMap> lineas;
    const struct {
        const char *linea, *articulo, *mes, *tipo;
        double unidades, precio, iva, retencion;
    } importes[] = {
        {"0", "ART1", "11", "F", 1, 500, 1, 0},      {"1", "ART2", "11", "F", 1, 0, 1, 0},
        {"2", "ART3", "11", "F", inf, 500, 1, -inf}, {"3", "ART4", "11", "F", 1e308, 500, 1, 0},
        {"4", "ART5", "11", "F", 1, 500, 0, 0},      {"5", "ART6", "13", "F", 1, 500, 1, 0},
        {"6", "ART7", "0", "F", 1, 500, 1, 0},       {"7", "ART8", "-1", "F", 1, 500, 1, 0},
        {"8", "ARTICULO009X", "11", "F", 1, 500, 1, 0}, {"9", "ART9", "11", "FX", 1, 500, 1, 0},
    };
    for (const auto &l : importes)
        lineas << QVariantMap{{"IMNIF", "A11111111"}, {"IMLIN", l.linea},    {"IMCOD", l.articulo},
                              {"IMDES", "Cuota anual"}, {"IME", l.mes},       {"IMR", "12"},
                              {"IMT", l.tipo},         {"IMUNI", l.unidades}, {"IMUND", l.precio},
                              {"IM1", l.iva},          {"IM2", l.retencion}};
    prueba::Escribe(vq.empresa("CIC-00001.MDB"), prueba::EsquemaImportesVQ(), "IMPORTE", lineas);
    textoEnCampoNumerico(vq.empresa("CIC-00001.MDB"), "IMUND", "1", "nan");
    textoEnCampoNumerico(vq.empresa("CIC-00001.MDB"), "IM1", "4", "NaN");
    const QStringList contratosAntes =
        prueba::Filas(data::BaseClientes, "SELECT * FROM clientescyctabla ORDER BY clientescycarticulo");
    const QStringList clientesAntes = prueba::Filas(data::BaseClientes, "SELECT * FROM ClientesTabla ORDER BY CliCodigo");

    ui::DialogosGuion dialogos;
    importa(vq, {1}, dialogos);

    ASSERT_EQ(dialogos.Peticiones().size(), 1) << dialogos.Mensajes().join(u'|').toStdString();
    const QString cliente = QStringLiteral("Cliente 0000000043 Talleres Ribera: ");
    const QString linea = cliente + QStringLiteral("la línea de contrato %1 (%2) no se ha traspasado: %3");
    const QString mes = QStringLiteral("el mes (IME) «%1» no es un mes (un entero de 1 a 12)");
    EXPECT_EQ(dialogos.Ultima().texto.split(u'\n'),
              (QStringList{
                  "Altas: 1. Actualizados por su NIF: 0.", "Avisos:",
                  linea.arg(1).arg("ART2", "el precio (IMUND) «nan» no es un número"),
                  linea.arg(2).arg("ART3", "las unidades (IMUNI) «inf» no es un número; la clase de retención (IM2) "
                                           "«-inf» no es un número"),
                  linea.arg(3).arg("ART4", "las unidades (IMUNI) «1e+308» pasa de la mayor cantidad que se guarda "
                                           "(1.000.000.000.000, en más o en menos)"),
                  linea.arg(4).arg("ART5", "la clase de IVA (IM1) «NaN» no es un número"),
                  linea.arg(5).arg("ART6", mes.arg("13")), linea.arg(6).arg("ART7", mes.arg("0")),
                  linea.arg(7).arg("ART8", mes.arg("-1")),
                  linea.arg(8).arg("ARTICULO009X",
                                   "el artículo (IMCOD) «ARTICULO009X» no cabe en su campo, de 10 caracteres"),
                  linea.arg(9).arg("ART9", "el tipo de importe (IMT) «FX» no cabe en su campo, de 1 carácter"),
                  cliente + "alta con el código 0000000043 (el 0000000001 ya existía)"}))
        << dialogos.Ultima().texto.toStdString();
    EXPECT_TRUE(contratosAntes.isEmpty());
    // Today is 15/06/2026: month 11 starts last year.
    EXPECT_EQ(prueba::Filas(data::BaseClientes, "SELECT clientescycarticulo, clientescyccliente, clientescycdescrip, "
                                                "clientescycfecinic, clientescycfecvcto, clientescycT, clientescycPE, "
                                                "clientescycEM, clientescycunidades, clientescycprecio, clientescycIM, "
                                                "clientescycRE FROM clientescyctabla ORDER BY clientescycarticulo"),
              QStringList{"ART1|0000000043|Cuota anual|01/11/2025|01/11/2026|F|12|11|1|500|1|0"});
    // The company's own customers as they were; the new one with its account.
    EXPECT_EQ(prueba::Filas(data::BaseClientes, "SELECT * FROM ClientesTabla WHERE CliCodigo <> '0000000043' ORDER BY "
                                                "CliCodigo"),
              clientesAntes);
    EXPECT_EQ(prueba::Filas(data::BaseClientes, "SELECT CliNombre, CliCif, CliPGC FROM ClientesTabla WHERE CliCodigo = "
                                                "'0000000043'"),
              QStringList{"Talleres Ribera|A11111111|4300000043"});
}
