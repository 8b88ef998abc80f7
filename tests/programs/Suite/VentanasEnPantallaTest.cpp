// Every window of the suite, opened on a screen of the size the test runs
// with (1280×1024 and 1280×800, see CMakeLists.txt), as the programs open
// them: whole inside the screen's available area, every command in sight
// without scrolling, every column of its grids readable without scrolling.
#include "RevisionVentanas.h"
#include "RecorridoVentanas.h"

#include "support/ConexionesDePrueba.h"
#include "data/AjustesInstalacion.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/PreparaPrograma.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "data/CierraBases.h"
#include "platform/report/ParametrosInforme.h"
#include "programs/KOVEL/ArranqueKovel.h"
#include "programs/KOVEL/KovelPrueba.h"
#include "programs/KOVEL/STMAIN.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/FOpciones.h"
#include "programs/Produccion/FOperarios.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "programs/Produccion/ProdMain.h"
#include "programs/Produccion/ProgramaProduccion.h"
#include "data/companias/Empresas.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Rezize.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"
#include "platform/dao/Database.h"
#include "programs/DRUMMETRIX/MonitorLlamadas.h"
#include "programs/DRUMMETRIX/VigiaLlamadas.h"
#include "programs/LOFTERIN/LIVE1.h"
#include "programs/Rezize/ArranqueRezize.h"
#include "programs/Rezize/EmpresaRezize.h"
#include "programs/Rezize/FRezize.h"
#include "programs/Rezize/Funciones.h"
#include "programs/Rezize/RezizeMain.h"
#include "programs/SULVANE/FCopia.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FOpciones.h"
#include "programs/SULVANE/FQuestion.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/FWait.h"
#include "programs/SULVANE/Instalacion.h"
#include "programs/SULVANE/Respaldo.h"
#include "programs/TELDROVAN/TELDROVAN.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "programs/Update_Torvex_3/Update2000.h"
#include "programs/Zunt/FImp.h"
#include "reports/dialogo/LISTA.h"
#include "session/busqueda/LISEM.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/inicio/FinPrograma.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/principal/gesMain.h"
#include "masters/bancos/Bancos.h"
#include "finance/vat300/M300.h"
#include "documents/ventana/IMFAC.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/GASTOS.h"
#include "data/companias/Proveedores.h"
#include "support/TecleoEnRejilla.h"
#include "support/FacturaEnInstalacion.h"
#include "data/empresa/TiposIva.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "session/inicio/EstadoSesion.h"
#include "support/InstalacionDePrueba.h"
#include "platform/ui/VentanasEnPantalla.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"
#include "support/Espera.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

using namespace torvex;
using namespace torvex::test;

// Each walk of RecorridoVentanas.cpp, every window checked for what the screen shows.
TEST(VentanasEnPantalla, TorvexYCadaVentanaDeSuCatalogo) { RecorreTorvexYCadaVentanaDeSuCatalogo(); }
TEST(VentanasEnPantalla, ProduccionYCadaVentana) { RecorreProduccionYCadaVentana(); }
TEST(VentanasEnPantalla, KovelYSuDialogoDeInformes) { RecorreKovelYSuDialogoDeInformes(); }
TEST(VentanasEnPantalla, LasVentanasPrincipalesDeLosDemasProgramas) { RecorreLasVentanasPrincipalesDeLosDemasProgramas(); }
TEST(VentanasEnPantalla, SulvaneCopiaRestauracionYSusDialogos) { RecorreSulvaneCopiaRestauracionYSusDialogos(); }
TEST(VentanasEnPantalla, RezizeElGeneradorPasoAPasoYCadaVentana) { RecorreRezizeElGeneradorPasoAPasoYCadaVentana(); }
TEST(VentanasEnPantalla, ZuntSusDialogos) { RecorreZuntSusDialogos(); }
TEST(VentanasEnPantalla, ElImportadorPaginaAPagina) { RecorreElImportadorPaginaAPagina(); }
TEST(VentanasEnPantalla, ProduccionElAlbaranDeUnaOrden) { RecorreProduccionElAlbaranDeUnaOrden(); }
TEST(VentanasEnPantalla, DrummetrixElAvisoDeUnaLlamada) { RecorreDrummetrixElAvisoDeUnaLlamada(); }

namespace {

// The company TORVEX's creation path made, opened in this process as TORVEX's
// login and company opening open it, with three VAT rates and their
// surcharges typed in the rates window.
struct EmpresaAbierta {
    test::InstalacionDePrueba instalacion;
    EmpresaAbierta()
    {
        test::alTerminar([antes = session::estado()] { session::estado() = antes; });
        test::alTerminar([] { data::CIERRABASES(); });
        recursos::InstalaRecursos();
        sesion().UsuarioActivo = instalacion.usuario;
        sesion().EjercicioActivo = instalacion.ejercicio;
        EXPECT_TRUE(FijaEmpresaActiva(instalacion.empresa));
        session::ControlAcceso::CargaUsuarios();
        session::AbreBasesComunes();
        session::leelongi();
        session::AperturaEmpresa::DeUnaEmpresa(instalacion.empresa);
        for (const auto &[codigo, tipo, recargo] :
             {std::tuple{"1", 21.0, 5.2}, std::tuple{"2", 10.0, 1.4}, std::tuple{"3", 4.0, 0.5}})
            data::BaseTiposIva->Execute(
                QStringLiteral("INSERT INTO IVATAB (CodiIVA, DescIVA, TipoIVA, RecaIVA) VALUES (?, ?, ?, ?)"),
                {QString::fromLatin1(codigo), QStringLiteral("Tipo %1").arg(tipo), tipo, recargo});
    }
};

void muestra(QWidget &v)
{
    v.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&v));
    QTest::qWait(50);
}

} // namespace

// The bank window's "Soporte Magnético" on the window's own layout: each box
// shows the whole of what its field holds. The same boxes at the 35 pixels
// they had fail the check, each of them.
TEST(VentanasEnPantalla, LasCajasDelSoporteMagneticoDelBancoSeLeenEnteras)
{
    EmpresaAbierta empresa;
    ui::QuitaVentanasEnPantalla(); // the window as its own code lays it out
    ui::DialogosGuion guion;
    masters::Bancos v;
    muestra(v);
    QLineEdit *codigo = v.CajaCodigo();
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("0049"));
    ASSERT_TRUE(v.SSTab1()->isTabEnabled(3));
    const std::pair<const char *, const char *> soporte[] = {
        {"Text55", "B12345678"},  {"Text56", "Comercial Peña, Sociedad Limitada"},
        {"Text61", "0049"},       {"Text63", "55"},
        {"Text64", "5678"},       {"Text69", "B87654321"},
        {"Text68", "Ferretería del Turia, S.L."}, {"Text67", "2100"},
        {"Text65", "0123"},       {"Text66", "45"},
        {"Text70", "0123456789"}};
    for (const auto &[caja, texto] : soporte)
        static_cast<QLineEdit *>(v.Control(QString::fromLatin1(caja)))->setText(QString::fromUtf8(texto));
    v.SSTab1()->setCurrentIndex(3);
    QTest::qWait(50);
    EXPECT_TRUE(Problemas(&v).isEmpty()) << pantalla().toStdString() << "\n" << Problemas(&v).join(u'\n').toStdString();
    captura(&v, QStringLiteral("Bancos-SoporteMagnetico-%1.png").arg(pantalla()));

    for (const auto &[caja, texto] : soporte)
        v.Control(QString::fromLatin1(caja))->setFixedWidth(35);
    // 35 pixels hold the two digits of a D.C. and nothing longer.
    const QStringList estrechas = Problemas(&v);
    for (const auto &[caja, texto] : soporte) {
        const QString linea = QStringLiteral("caja %1 estrecha").arg(QLatin1String(caja));
        const bool dosCifras = qstrcmp(caja, "Text63") == 0 || qstrcmp(caja, "Text66") == 0;
        EXPECT_EQ(std::any_of(estrechas.begin(), estrechas.end(), [&](const QString &p) { return p.startsWith(linea); }),
                  !dosCifras)
            << caja << "\n" << estrechas.join(u'\n').toStdString();
    }
    EXPECT_EQ(estrechas.size(), 9) << estrechas.join(u'\n').toStdString();
}

// The company's tax accounts proposed from its rates, each account and each
// heading of the grid read whole; and form 300's boxes and captions.
TEST(VentanasEnPantalla, LasCuentasDeImpuestosYElModelo300SeLeenEnteros)
{
    EmpresaAbierta empresa;
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    {
        session::EMPRESA v;
        muestra(v);
        QLineEdit *codigo = v.Caja("Text14");
        codigo->setText(QStringLiteral("1"));
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(codigo, &fuera);
        v.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        QTest::qWait(50);
        ASSERT_EQ(v.FE()->TextMatrix(1, 2), "4770000021");
        EXPECT_EQ(v.FE()->TextMatrix(1, 3), "4774000021");
        EXPECT_TRUE(Problemas(&v).isEmpty()) << pantalla().toStdString() << "\n" << Problemas(&v).join(u'\n').toStdString();
        captura(&v, QStringLiteral("EMPRESA-CuentasDeImpuestos-%1.png").arg(pantalla()));
    }
    {
        finance::M300 v;
        muestra(v);
        for (int pagina = 0; pagina < v.SSTab1()->count(); ++pagina) {
            v.SSTab1()->setCurrentIndex(pagina);
            QTest::qWait(50);
            EXPECT_TRUE(Problemas(&v).isEmpty()) << pagina << " " << Problemas(&v).join(u'\n').toStdString();
        }
        captura(&v, QStringLiteral("M300-Diferencia-%1.png").arg(pantalla()));
    }
}

// The check reads what is painted: a date its calendar button cuts, a code
// under the picture laid on its box's end and a side-bar title too long for
// its bar even at the smallest letter, each named; each given its room, none.
TEST(VentanasEnPantalla, LaRevisionLeeLoQueSePinta)
{
    ui::QuitaVentanasEnPantalla(); // the controls as this test lays them out
    QWidget v;
    v.resize(420, 240);
    auto *fecha = new QDateEdit(QDate(2027, 1, 1), &v);
    fecha->setObjectName(QStringLiteral("fecha"));
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha->setCalendarPopup(true);
    fecha->setGeometry(10, 10, 70, 24);
    auto *codigo = new QLineEdit(QStringLiteral("0000000042"), &v);
    codigo->setObjectName(QStringLiteral("codigo"));
    codigo->setGeometry(10, 50, 120, 24);
    auto *lupa = new QLabel(&v);
    lupa->setObjectName(QStringLiteral("lupa"));
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::darkBlue);
    lupa->setPixmap(dibujo);
    lupa->setGeometry(60, 50, 20, 24);
    auto *barra = new ui::SideBar(&v);
    barra->setGeometry(280, 0, 130, 240);
    ui::SideBarGroup *grupo = barra->AddGroup(QStringLiteral("G"), QStringLiteral("Representantes de la empresa"));
    v.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&v));
    QTest::qWait(20);
    const QStringList problemas = Problemas(&v);
    const QStringList esperados = {
        QStringLiteral("texto \"01/01/2027\" (qt_spinbox_lineedit) cortado, le faltan "),
        QStringLiteral("texto \"0000000042\" (codigo) tapado por lupa"),
        QStringLiteral("título lateral \"Representantes de la empresa\" cortado (se lee \"Representa"),
    };
    for (const QString &e : esperados)
        EXPECT_TRUE(std::any_of(problemas.begin(), problemas.end(), [&](const QString &p) { return p.startsWith(e); }))
            << e.toStdString() << "\n" << problemas.join(u'\n').toStdString();
    EXPECT_EQ(problemas.size(), 3) << problemas.join(u'\n').toStdString();

    fecha->resize(fecha->sizeHint().width(), fecha->height());
    lupa->move(codigo->geometry().right() + 2, lupa->y());
    grupo->setCaption(QStringLiteral("Representantes"));
    barra->resize(barra->width(), barra->height() + 1); // its titles fitted again, as on any resize
    QTest::qWait(20);
    EXPECT_TRUE(Problemas(&v).isEmpty()) << Problemas(&v).join(u'\n').toStdString();
}

// The company's properties read whole: each option's value beside its caption,
// in the room the grid has, on the company TORVEX's creation path made.
TEST(VentanasEnPantalla, LasPropiedadesDeLaEmpresaSeLeenEnteras)
{
    EmpresaAbierta empresa;
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    session::EMPRESA v;
    muestra(v);
    QLineEdit *codigo = v.Caja("Text14");
    codigo->setText(QStringLiteral("1"));
    QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(codigo, &fuera);
    v.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QTest::qWait(50);
    auto *fa = v.findChild<ui::FlexGrid *>(QStringLiteral("fa"));
    ASSERT_NE(fa, nullptr);
    ASSERT_EQ(fa->TextMatrix(1, 1), "Forma de pago habitual");
    EXPECT_EQ(fa->TextMatrix(1, 2), "0001 Contado");
    EXPECT_TRUE(Problemas(&v).isEmpty()) << pantalla().toStdString() << "\n" << Problemas(&v).join(u'\n').toStdString();
    captura(&v, QStringLiteral("EMPRESA-Propiedades-%1.png").arg(pantalla()));
}

// An expense typed as the office types it, its codes short: each code the row
// shows (the supplier's ten digits, the VAT and withholding codes, the payment
// method) reads whole in its column, as typed, before anything refits the window.
TEST(VentanasEnPantalla, LosCodigosDeUnGastoSeLeenEnteros)
{
    EmpresaAbierta empresa;
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    ASSERT_NO_FATAL_FAILURE(test::IvaGeneralConSusCuentas(empresa.instalacion.empresa));
    data::BaseTiposIva->Execute(
        QStringLiteral("INSERT INTO IVATAB (CodiIVA, DescIVA, TipoIVA, AdonIVA) VALUES ('11', 'Profesionales', 15, '2')"));
    data::BaseProveedores->Execute(
        QStringLiteral("INSERT INTO ProveedoresTabla (ProvCodigo, ProvNombre, ProvCuentaPGC) VALUES (?, ?, ?)"),
        {QStringLiteral("0000000012"), QStringLiteral("Gestoría Ruiz"), 4100000012.0});
    finance::GASTOS v(nullptr, QDate(2026, 12, 19));
    muestra(v);
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(torvex::test::EsperaActiva(&v));
    ui::FlexGrid &g = *v.Grid1();
    using E = finance::EntradaGastos;
    for (const auto &[col, texto] : {std::pair{int(E::ColTipo), "111"}, std::pair{int(E::ColProveedor), "12"}, std::pair{int(E::ColBase), "100"},
                                     std::pair{int(E::ColIva), "01"}, std::pair{int(E::ColIrpf), "11"},
                                     std::pair{int(E::ColCobro), "0001"}})
        test::TecleaEnRejilla(g, 1, col, QString::fromLatin1(texto));
    ASSERT_EQ(g.TextMatrix(1, E::ColTipo), "0111");
    ASSERT_EQ(g.TextMatrix(1, E::ColProveedor), "0000000012");
    ASSERT_EQ(g.TextMatrix(1, E::ColIva), "01");
    ASSERT_EQ(g.TextMatrix(1, E::ColIrpf), "11");
    ASSERT_EQ(g.TextMatrix(1, E::ColCobro), "0001");
    EXPECT_TRUE(Problemas(&v).isEmpty()) << pantalla().toStdString() << "\n" << Problemas(&v).join(u'\n').toStdString();
    captura(&v, QStringLiteral("GASTOS-Codigos-%1.png").arg(pantalla()));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'\n').toStdString();
}

// The layout editor's file choosers, as its user gets them: the program's own
// (the desktop's would speak the machine's language), in Spanish, whole on the
// screen with every column of its list read whole.
TEST(VentanasEnPantalla, ZuntEligeSusFicherosEnCastellano)
{
    ui::PreparaPrograma();
    ui::FijaDialogos(nullptr); // the program's own prompter, Qt's dialogs
    auto editor = std::make_unique<zunt::FImp>();
    editor->showMaximized();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(editor.get()));
    QStringList problemas;
    const struct {
        const char *orden, *nombre, *titulo, *textos;
    } casos[] = {
        {"AbreTicket", "Abrir", "Abrir arhivo de Ticket", "&Abrir|Cancelar|Ver en:|&Nombre de fichero:|Ficheros de tipo:"},
        {"GUARDARCOMO", "GuardarComo", "Guardar como", "&Guardar|Cancelar|Ver en:|&Nombre de fichero:|Ficheros de tipo:"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden);
        bool visto = false;
        RevisaModal(
            QStringLiteral("Zunt-Fichero") + QLatin1String(c.nombre), problemas,
            [&] { editor->ToolClick(QString::fromLatin1(c.orden)); },
            [&](QWidget *w) {
                auto *dialogo = qobject_cast<QFileDialog *>(w);
                ASSERT_NE(dialogo, nullptr) << w->metaObject()->className();
                visto = true;
                EXPECT_TRUE(dialogo->testOption(QFileDialog::DontUseNativeDialog));
                EXPECT_EQ(dialogo->windowTitle().toStdString(), c.titulo);
                QStringList textos;
                for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                    if (b->isVisibleTo(w) && !b->text().isEmpty())
                        textos << b->text();
                for (QLabel *l : w->findChildren<QLabel *>())
                    if (l->isVisibleTo(w) && !l->text().isEmpty())
                        textos << l->text();
                EXPECT_EQ(textos.join(u'|').toStdString(), c.textos);
                dialogo->reject();
            });
        EXPECT_TRUE(visto);
    }
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
}
