// The walks over the windows of the suite: each program started as it
// starts, each of its windows opened as its user opens it, and each checked
// as it shows (Anota, with the check the test has chosen: the screen's, or
// what its boxes take from the keyboard).
#include "RecorridoVentanas.h"
#include "RevisionVentanas.h"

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

namespace torvex::test {

// TORVEX from its login on a company it creates, then every window of its
// catalogue over the main window.
void RecorreTorvexYCadaVentanaDeSuCatalogo()
{
    ui::PreparaPrograma();
    // The terminator is replaced by one that does nothing while the walk runs, so that ending the
    // session cannot end the test's own process; it is set back to empty at the end.
    session::FijaTerminador([](int) {});
    recursos::InstalaRecursos();
    ui::DialogosGuion guion;
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();

    // Both windows are held by QPointer, which turns null by itself if the window is destroyed.
    // The main window's pointer stays null until the login is accepted, and the walk uses that as
    // its sign that the login went through.
    QPointer<session::ABRIRBAS> login = new session::ABRIRBAS;
    QPointer<session::gesMain> principal;
    QStringList problemas;
    // Connected before anything is typed, as the main window is built inside this signal. The
    // lambda writes to locals of this function by reference, so the login has to be accepted while
    // the function is still running.
    QObject::connect(login.data(), &session::ABRIRBAS::Aceptado, [&] {
        principal = new session::gesMain;
        principal->Carga();
    });
    // A failed ASSERT returns from the function at once, which is why these walks return void. It
    // is used where the steps below cannot go on without the result, and EXPECT where they can.
    ASSERT_TRUE(login->Carga());
    Anota(login, QStringLiteral("TORVEX-ABRIRBAS"), problemas);
    login->ActiveBar21()->Bands("MENUSUARIOS")->Tool("ADMINISTRADOR")->action()->trigger();
    // Arranged before the password is typed: the company window comes up while the Return key is
    // still being handled, and the checks right after that key expect the company created and the
    // main window built.
    test::CuandoAparezca<session::EMPRESA>("EMPRESA", [&](session::EMPRESA *v) {
        Anota(v, QStringLiteral("TORVEX-EMPRESA"), problemas);
        QLineEdit *codigo = v->Caja("Text14");
        codigo->setText("1");
        // The answer is queued before the box is left and the company saved, so that it is already
        // waiting when a question comes.
        guion.Responde(ui::vbOK);
        // setText moves no focus, so the leaving of the box is sent by hand. sendEvent runs the
        // handlers before it returns, so the code is dealt with before the name is filled in: the
        // "1" given here is the company the session later knows as "00001".
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(codigo, &fuera);
        v->Caja("Text2")->setText("Ferretería Ejemplo");
        v->Comando("GRABAR");
        v->Comando("SALIR");
    });
    // keyClicks adds to what the box already holds, so it is emptied first.
    login->txtclave()->clear();
    QTest::keyClicks(login->txtclave(), data::ClaveInicialAdministrador());
    QTest::keyClick(login->txtclave(), Qt::Key_Return);
    // No wait comes between the Return key and this check: the acceptance, the company's creation
    // and the main window's construction must all have happened within that key press.
    ASSERT_TRUE(principal);
    ASSERT_EQ(sesion().EmpresaActiva, "00001");
    ASSERT_TRUE(torvex::test::EsperaExpuesta(principal));
    Anota(principal, QStringLiteral("TORVEX-gesMain"), problemas);

    QStringList nombres = session::CatalogoVentanas::instancia().Nombres();
    // Sorted so that the windows are opened, and their problems listed, in the same order on each
    // run, whatever order the catalogue gives.
    nombres.sort();
    for (const QString &n : nombres) {
        SCOPED_TRACE(n.toStdString());
        QWidget *v = session::CatalogoVentanas::instancia().Carga(n, principal);
        // A window that does not open is noted and the walk goes on, so that one run tells of the
        // rest of the catalogue too.
        if (!v) {
            problemas << n + QStringLiteral(": no se abre");
            continue;
        }
        RevisaVentana(v, QStringLiteral("TORVEX-") + n, problemas);
    }
    // The invoice window from the menu, and the columns it shows chosen from
    // its side bar's "Columnas".
    principal->Tool(QStringLiteral("M4051"))->action()->trigger();
    // Null when the menu opened no such window; that is noted as a problem in the else branch and
    // does not cut the walk short, so the clean-up below is still reached.
    if (auto *factura = test::VentanaVisible<documents::IMFAC>("IMFAC")) {
        ASSERT_TRUE(torvex::test::EsperaExpuesta(factura));
        // The click is handed over as a function and not made here: a modal dialog holds its
        // opener until it closes, so the check has to be in place before the click.
        RevisaModal(QStringLiteral("TORVEX-CONFIGURADOR"), problemas, [factura] {
            factura->SSListBar1->ClickItem(factura->SSListBar1->FindItem(QStringLiteral("COLUMNA")));
        });
        factura->close();
        // Deletions put off with deleteLater wait for the event loop, which this function does not
        // return to. Sending them now, for whatever object has one pending, finishes them before
        // the main window is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        problemas << QStringLiteral("TORVEX-IMFAC: no se abre desde el menú");
    }
    // The problems of the whole walk are judged together, in one failure that lists them all.
    // EXPECT lets the lines below still run when there are some.
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    session::FijaTerminador({});
    delete principal.data();
}

// The production program on its company, then each of its windows.
void RecorreProduccionYCadaVentana()
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    std::unique_ptr<produccion::ProdMain> principal(test::AbreProgramaProduccion());
    QStringList problemas;
    principal->show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(principal.get()));
    Anota(principal.get(), QStringLiteral("Produccion-ProdMain"), problemas);
    // Each entry is a name for the reports and a function that builds the window, so a window is
    // not built until its turn in the loop, with the program and its databases already open.
    const std::pair<const char *, std::function<QWidget *()>> ventanas[] = {
        {"Escandallo", [] { return new produccion::Escandallo; }},
        {"FOperarios", [] { return new produccion::FOperarios; }},
        {"FOpciones", [] { return new produccion::FOpciones; }},
        {"FIpProd", [] { return new produccion::FIpProd; }},
        {"FIpEscan", [] { return new produccion::FIpEscan; }},
        {"LISTA", [] { return new reports::LISTA(nullptr, produccion::PerfilListaProduccion()); }},
    };
    for (const auto &[n, crea] : ventanas) {
        QWidget *v = crea();
        // The windows are built with no owner and their pointer is not kept, so it is closing them
        // that frees them.
        v->setAttribute(Qt::WA_DeleteOnClose);
        RevisaVentana(v, QStringLiteral("Produccion-") + QLatin1String(n), problemas);
    }
    // The orders take the main window's place; their lookups, of orders and
    // of raw materials, open over them.
    produccion::FOrdenes *ordenes = principal->abreOrdenes();
    // The lambdas below use this pointer to reach the lookup buttons, so the walk stops here
    // without it.
    ASSERT_NE(ordenes, nullptr);
    Anota(principal.get(), QStringLiteral("Produccion-FOrdenes"), problemas);
    for (const char *boton : {"Image1", "Image2"})
        RevisaModal(QStringLiteral("Produccion-Busqueda-") + QLatin1String(boton), problemas, [ordenes, boton] {
            // The button is found by its object name, so renaming Image1 or Image2 in the orders
            // window has to be followed here.
            ordenes->findChild<QAbstractButton *>(QLatin1String(boton))->click();
        });
    // The lookup gives a long field 1,75 times its share of the grid, as its
    // design does: the column runs past the grid's edge.
    QuitaPendientes(problemas, {QStringLiteral("Produccion-Busqueda-Image2: rejilla busi: columna 1 \"Escandallo\" cortada")});
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    // Left to the end of the scope, the main window would be destroyed after the databases were
    // closed. Resetting it here keeps them open while it and its children go.
    principal.reset();
    data::CIERRABASES();
}

// The technical-service bar across the top of the screen, its customer card
// and its report dialog.
void RecorreKovelYSuDialogoDeInformes()
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    // The report parameters are shared by the whole process: cleared here against what an earlier
    // test left, and again in the function given to alTerminar for the next one.
    report::parametrosInforme() = report::ParametrosInforme{};
    recursos::InstalaRecursos();
    // The company and the user must exist before the main window is built, as it is given the same
    // "00001" and "ANA" below.
    kovel::prueba::CreaEmpresa(QStringLiteral("00001"), QStringLiteral("Talleres Norte"));
    kovel::prueba::CreaUsuario(QStringLiteral("ANA"));
    kovel::ConectaBusquedas();
    test::alTerminar([] {
        session::LISEM::FijaSinOrden({});
        reports::LISTA::FijaBusqueda({});
        report::parametrosInforme() = report::ParametrosInforme{};
    });
    auto principal = std::make_unique<kovel::STMAIN>(QStringLiteral("00001"), QStringLiteral("ANA"));
    principal->Carga();
    principal->show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(principal.get()));
    QStringList problemas;
    Anota(principal.get(), QStringLiteral("KOVEL-STMAIN"), problemas);
    // The check of the card is inside a callback that would simply not run if the card did not
    // appear; this flag turns that into a failure.
    bool vista = false;
    test::CuandoAparezca<QDialog>("climant", [&](QDialog *v) {
        Anota(v, QStringLiteral("KOVEL-climant"), problemas);
        vista = true;
        // Closing the card here lets the order that opened it return, after which the flag is
        // read.
        v->reject();
    });
    principal->Orden(QStringLiteral("A002"));
    EXPECT_TRUE(vista);
    principal->Orden(QStringLiteral("resu"));
    // Unlike the customer card, this dialog is still open when its order returns, so it is looked
    // up among the open windows and checked from here, with no callback.
    QWidget *dialogo = abierta(QStringLiteral("LISTA"));
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(torvex::test::EsperaExpuesta(dialogo));
    Anota(dialogo, QStringLiteral("KOVEL-LISTA"), problemas);
    dialogo->close();
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    principal.reset();
    data::CIERRABASES();
}

// The main windows of the programs that start on their own or on the company
// TORVEX has open (the till's own screens are left to its tests).
void RecorreLasVentanasPrincipalesDeLosDemasProgramas()
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    // The active company is set first because the folder created next is read from the session.
    // mkpath also succeeds when the folder is already there.
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    ASSERT_TRUE(QDir().mkpath(sesion().CarpetaEmpresa));
    // No login runs in this walk, so the year and the user are put into the session by hand.
    sesion().EjercicioActivo = QStringLiteral("2026");
    sesion().UsuarioActivo = QStringLiteral("ANA");
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    data::BaseEmpresas->Execute(QStringLiteral("INSERT INTO EMP (MENUMEMPRESA, MENOMBRE, empmondeda) VALUES (?, ?, ?)"),
                                {QStringLiteral("00001"), QStringLiteral("Ferretería Ruiz"), QStringLiteral("EUR")});
    // The companies' database is opened just to add the company's row, and closed again before the
    // first of the programs is built.
    data::CierraBDEmpresas();
    QStringList problemas;
    const std::pair<const char *, std::function<QWidget *()>> ventanas[] = {
        {"SULVANE-FMain", [] { return new sulvane::FMain; }},
        {"Update_Torvex_3-Update2000", [] { return new actualizacion::Update2000; }},
        {"LOFTERIN-LIVE1",
         [] {
             return new lofterin::LIVE1(
                 lofterin::ConfiguracionActualizacion::DeLaInstalacion(QStringLiteral("TORVEX")));
         }},
        {"TELDROVAN-TELDROVAN",
         [] {
             auto *w = new teldrovan::TELDROVAN;
             w->FijaEmpresa(QStringLiteral("00001"));
             return w;
         }},
        {"Rezize-RezizeMain",
         [] {
             // The databases are opened when this entry's turn comes, before its main window is
             // built and loaded; the matching close is at the end of the walk, after the windows
             // have been gone through.
             rezize::AbreBasesDeDatos();
             auto *w = new rezize::RezizeMain;
             w->Carga();
             return w;
         }},
    };
    for (const auto &[n, crea] : ventanas) {
        SCOPED_TRACE(n);
        QWidget *v = crea();
        v->setAttribute(Qt::WA_DeleteOnClose);
        RevisaVentana(v, QString::fromLatin1(n), problemas);
    }
    // The layout editor shows maximised.
    auto *editor = new zunt::FImp;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->showMaximized();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(editor));
    Anota(editor, QStringLiteral("Zunt-FImp"), problemas);
    editor->close();
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    rezize::CierraBasesDeDatos();
    data::CIERRABASES();
}


// The backup program over a data folder of two companies: the backup with a
// company's files listed, the restore of an archive made from them, the
// settings, the overwrite question and the notice shown while files are read.
void RecorreSulvaneCopiaRestauracionYSusDialogos()
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    test::Instalacion datos;
    datos.creaTodo();
    QStringList problemas;
    {
        // The backup window lives in a block of its own, so it is destroyed before the same data
        // folder is listed and copied below.
        sulvane::FCopia copia;
        copia.show();
        ASSERT_TRUE(torvex::test::EsperaExpuesta(&copia));
        copia.PulsaNodo(copia.Nodo(QStringLiteral("M:00001")));
        Anota(&copia, QStringLiteral("SULVANE-FCopia"), problemas);
    }
    std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(datos.datos, true);
    // Marks the entries in the list itself, so it has to come before the backup, which is given
    // that list.
    test::Instalacion::marcaTodo(lista);
    sulvane::PeticionCopia peticion;
    peticion.archivo = datos.copias + QStringLiteral("/COPIA.QVK");
    // A real archive is needed from here on: without one the restore window would have nothing to
    // show, so the walk stops.
    ASSERT_EQ(sulvane::EjecutaCopia(lista, peticion).desenlace, sulvane::Desenlace::Hecho);
    // The restore window's constructor takes no arguments; the archive reaches it through this
    // shared state, set before the window is built.
    sulvane::estado().LineaComandos = peticion.archivo;
    {
        sulvane::FRes restauracion;
        restauracion.show();
        ASSERT_TRUE(torvex::test::EsperaExpuesta(&restauracion));
        restauracion.PulsaNodo(restauracion.Nodo(QStringLiteral("M:00001")));
        Anota(&restauracion, QStringLiteral("SULVANE-FRes"), problemas);
        // The window is ended with the result 0 once it has been checked; the walk itself does not
        // start a restore.
        restauracion.done(0);
    }
    const std::pair<const char *, std::function<QWidget *()>> ventanas[] = {
        {"SULVANE-FOpciones", [] { return new sulvane::FOpciones; }},
        {"SULVANE-FQuestion",
         [&datos] {
             auto *q = new sulvane::FQuestion;
             // The question gets its wording from the program's own text function, with a real
             // path, so that the label is checked with text of the length it has in use. The data
             // folder is joined with no slash, where the copies folder above takes one.
             q->Label1->setText(sulvane::TextoPregunta(datos.datos + QStringLiteral("Empresa00001/ARTICULOS.MDB")));
             return q;
         }},
        {"SULVANE-FWait", [] { return new sulvane::FWait; }},
    };
    for (const auto &[n, crea] : ventanas) {
        QWidget *v = crea();
        v->setAttribute(Qt::WA_DeleteOnClose);
        RevisaVentana(v, QString::fromLatin1(n), problemas);
    }
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
}

// The article generator at each of its steps, over a family, a base article
// and two colours, then every window its menus open: articles, warehouses,
// families, colours with their lookup, about and the hot line.
void RecorreRezizeElGeneradorPasoAPasoYCadaVentana()
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    recursos::InstalaRecursos();
    test::QuitaVentanasRezizeAlTerminar();
    // Comes before the menu orders further down, which open windows through the main window.
    rezize::ConectaVentanas();
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    ASSERT_TRUE(QDir().mkpath(sesion().CarpetaEmpresa));
    sesion().EjercicioActivo = QStringLiteral("2026");
    sesion().UsuarioActivo = QStringLiteral("ANA");
    // Opens the three databases written to next: companies, articles and the generator's own.
    rezize::AbreBasesDeDatos();
    data::BaseEmpresas->Execute(QStringLiteral("INSERT INTO EMP (MENUMEMPRESA, MENOMBRE, EMPACTUALIZAPVP) VALUES (?, ?, ?)"),
                                {QStringLiteral("00001"), QStringLiteral("Modas Ana"), QStringLiteral("03")});
    // The article is stored under its whole ten-digit code, 0000000500, and named to the generator
    // below by the short form a user types, 500.
    data::BaseArticulos->Execute(
        QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, Familia, TarifaPrecioVenta7) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("0000000500"), QStringLiteral("PANTALON VAQUERO"), QStringLiteral("0001"), 12.95});
    // The colours are numbers with red in the lowest byte, the reverse of the usual RRGGBB: blue
    // is 0xFF0000 and red is 0x0000FF.
    for (const auto &[codigo, nombre, color] : {std::tuple{"01", "AZUL", 0xFF0000}, std::tuple{"02", "ROJO", 0x0000FF}})
        data::BaseRezize->Execute(QStringLiteral("INSERT INTO COLORES (COD, DESC, COLOR) VALUES (?, ?, ?)"),
                                  {QString::fromLatin1(codigo), QString::fromLatin1(nombre), color});
    auto principal = std::make_unique<rezize::RezizeMain>();
    principal->Carga();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(principal.get()));
    QStringList problemas;
    // A reference into the main window, good until that window is reset at the end of the walk.
    rezize::FRezize &g = *principal->Generador();
    // Triggers one tool of the generator as its button would, and requires it to be enabled at
    // that step. The ASSERT inside returns from this lambda alone: the failure is recorded and the
    // tool not triggered, but the walk carries on.
    const auto herramienta = [&g](const char *n) {
        QAction *a = g.Herramienta(QString::fromLatin1(n));
        ASSERT_TRUE(a && a->isEnabled()) << n;
        a->trigger();
        // Lets the events the step has queued run, so that the window is checked as it stands
        // after the change.
        QApplication::processEvents();
    };
    teclea(g, "Text1", QStringLiteral("1"));
    teclea(g, "Text7", QStringLiteral("500"));
    Anota(principal.get(), QStringLiteral("Rezize-Generador-Articulo"), problemas);
    herramienta("AVANZAR");
    teclea(g, "Text3", QStringLiteral("36"));
    teclea(g, "Text4", QStringLiteral("40"));
    Anota(principal.get(), QStringLiteral("Rezize-Generador-Tallas"), problemas);
    herramienta("AVANZAR");
    // Row 0 is the heading, so the colours go in rows 1 and 2. Writing a cell from code is not an
    // edit by the user, so AfterEdit is emitted by hand for each row before the next is filled.
    // The text joins code and name as in "01-AZUL".
    for (int fila : {1, 2}) {
        g.C()->setTextMatrix(fila, 0, fila == 1 ? QStringLiteral("01-AZUL") : QStringLiteral("02-ROJO"));
        emit g.C()->AfterEdit(fila, 0);
    }
    Anota(principal.get(), QStringLiteral("Rezize-Generador-Colores"), problemas);
    herramienta("GENERAR");
    Anota(principal.get(), QStringLiteral("Rezize-Generador-Resultado"), problemas);

    // Each pair is the order given to the main window and the name its window is reported under,
    // which often differ: m06001 is reported as ACERCA.
    const std::pair<const char *, const char *> ordenes[] = {{"ARTICULOS", "MANTART"}, {"ALMACENES", "Almacenes"},
                                                             {"FAMILIAS", "FAMILIAS"}, {"m06001", "ACERCA"},
                                                             {"m06003", "HOTLINE"}};
    for (const auto &[orden, n] : ordenes)
        RevisaModal(QStringLiteral("Rezize-") + QLatin1String(n), problemas,
                    [&, orden = orden] { principal->Comando(QString::fromLatin1(orden)); });
    // The colours, and the lookup its magnifier opens over it.
    RevisaModal(
        QStringLiteral("Rezize-FColores"), problemas, [&] { principal->Comando(QStringLiteral("COLORES")); },
        [&](QWidget *colores) {
            // Run while the colours window is still open, since the lookup opens over it. The
            // colours are closed once this inner check has returned.
            RevisaModal(QStringLiteral("Rezize-ListaColores"), problemas,
                        [colores] { colores->findChild<QToolButton *>(QStringLiteral("BuscaColor"))->click(); });
            qobject_cast<QDialog *>(colores)->reject();
        });
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    principal.reset();
    rezize::CierraBasesDeDatos();
    data::CIERRABASES();
}

// The layout editor's page set-up and properties, opened from its bar.
void RecorreZuntSusDialogos()
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    // The editor is owned by this pointer, so it is not set to delete itself on closing as the one
    // in the walk over the main windows is; two owners would free it twice.
    auto editor = std::make_unique<zunt::FImp>();
    editor->showMaximized();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(editor.get()));
    QStringList problemas;
    // orden = orden in the lambda makes a copy of the structured binding, which C++17 does not let
    // a lambda capture directly.
    for (const auto &[orden, n] : {std::pair{"CONFIGPAGINA", "FConfigPag"}, std::pair{"PROPIEDADES", "Fprop"}})
        RevisaModal(QStringLiteral("Zunt-") + QLatin1String(n), problemas,
                    [&, orden = orden] { editor->ToolClick(QString::fromLatin1(orden)); });
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
}

namespace {

// The prompter of a test that checks a window as a message comes over it.
class GuionQueMira : public ui::DialogosGuion
{
public:
    // What to run when the next message comes; empty means nothing.
    std::function<void()> alPreguntar;
    int MsgBox(const QString &texto, int flags, const QString &titulo) override
    {
        // The function is taken out of the member before it is called, so it runs for one message,
        // and a message raised while it runs does not call it again. The message then gets its
        // scripted answer as usual.
        if (alPreguntar)
            std::exchange(alPreguntar, nullptr)();
        return DialogosGuion::MsgBox(texto, flags, titulo);
    }
};

} // namespace

// The importer's pages after the first: the new installation's file, the
// years found in the earlier one, the summary, and the transfer, seen as its
// closing message comes (the window ends with it).
void RecorreElImportadorPaginaAPagina()
{
    ui::PreparaPrograma();
    GuionQueMira guion;
    const QString antes = test::freshDir(QStringLiteral("antes")), despues = test::freshDir(QStringLiteral("despues"));
    // Makes an empty database, with the folders on its path, and closes it at once so that the
    // importer finds it free. For Empresa00001/FACTURAS2024.MDB the folder made is Empresa00001.
    const auto vacia = [](const QString &ruta) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).path()));
        dao::DBEngine::instance().workspace(0).CreateDatabase(ruta)->Close();
    };
    {
        // The block closes the file, and so writes it out, before the importer is pointed at it.
        // Two bytes are enough here, as the program is chosen and not run.
        QFile programa(antes + QStringLiteral("/Torvex.exe"));
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
        programa.write("MZ");
    }
    for (const char *anio : {"2024", "2025", "2026"})
        vacia(antes + QStringLiteral("/Empresa00001/FACTURAS%1.MDB").arg(QLatin1String(anio)));
    vacia(despues + QStringLiteral("/EMPRESAS DE TORVEX.MDB"));
    // The earlier installation is known by its companies' file.
    ASSERT_EQ(data::CreaFichero(antes + QStringLiteral("/EMPRESAS DE TORVEX.MDB"), data::EsquemaEmpresas()),
              data::ResultadoCrea::Creado);
    // The window may be gone once the transfer ends, as it deletes itself on closing; the pointer
    // then reads null, which is tested before it is used again.
    QPointer<actualizacion::Update2000> asistente = new actualizacion::Update2000;
    asistente->setAttribute(Qt::WA_DeleteOnClose);
    asistente->show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(asistente));
    // The answers are given in the order of the clicks below: the earlier installation's program
    // for Picture9, then the new one's companies' file for Picture4. Swapping the clicks means
    // swapping the answers.
    guion.Responde(antes + QStringLiteral("/Torvex.exe")).Responde(despues + QStringLiteral("/EMPRESAS DE TORVEX.MDB"));
    asistente->findChild<QToolButton *>(QStringLiteral("Picture9"))->click();
    asistente->findChild<QToolButton *>(QStringLiteral("Picture4"))->click();
    QStringList problemas;
    auto *siguiente = asistente->findChild<QPushButton *>(QStringLiteral("Command1"));
    // The wizard starts at step 0, so after the first click it must be at step 1, and so on up to
    // 3. If it stays behind, the failure shows the messages it gave.
    for (int paso = 1; paso <= 3; ++paso) {
        QTest::mouseClick(siguiente, Qt::LeftButton);
        ASSERT_EQ(asistente->PasoActual(), paso) << guion.Mensajes().join(u'\n').toStdString();
        Anota(asistente, QStringLiteral("Update_Torvex_3-Paso%1").arg(paso), problemas);
    }
    bool visto = false;
    // Set once step 3 has been checked, so that no earlier message uses it up. If the next message
    // comes while the wizard is not at step 4, nothing is checked, visto stays false and the test
    // fails with the messages shown.
    guion.alPreguntar = [&] {
        visto = asistente && asistente->PasoActual() == 4;
        if (visto)
            Anota(asistente, QStringLiteral("Update_Torvex_3-Paso4"), problemas);
    };
    guion.Responde(ui::vbOK);
    QTest::mouseClick(siguiente, Qt::LeftButton);
    EXPECT_TRUE(visto) << guion.Mensajes().join(u'\n').toStdString();
    if (asistente)
        asistente->close();
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
}

// The delivery note window the order window opens, maximised as it opens.
void RecorreProduccionElAlbaranDeUnaOrden()
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    std::unique_ptr<produccion::ProdMain> principal(test::AbreProgramaProduccion());
    QStringList problemas;
    {
        auto *nota = new produccion::IMFACProduccion(QStringLiteral("2600000001"), principal.get());
        // The note has the main window as its parent, and would be drawn inside it without this
        // flag. It is set before showing, since changing the flags of a shown widget hides it.
        nota->setWindowFlag(Qt::Window);
        nota->setAttribute(Qt::WA_DeleteOnClose);
        nota->Carga(QStringLiteral("ALBA"));
        nota->showMaximized();
        ASSERT_TRUE(torvex::test::EsperaExpuesta(nota));
        Anota(nota, QStringLiteral("Produccion-IMFACProduccion"), problemas);
        nota->close();
        // Finishes the deletion that closing the note put off, while the main window and the
        // databases are still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    principal.reset();
    data::CIERRABASES();
}

// The call monitor has no window but its tray icon and the message of each
// new call.
void RecorreDrummetrixElAvisoDeUnaLlamada()
{
    ui::PreparaPrograma();
    const QString carpeta = test::freshDir(QStringLiteral("centralita"));
    drummetrix::MonitorLlamadas monitor(carpeta);
    // A first look at the empty folder, so that the file written next is something new between one
    // look and the other.
    monitor.Mira();
    {
        // The file is closed at the end of this block, so its two lines are on disk before the
        // monitor looks again.
        QFile f(QDir(carpeta).filePath(drummetrix::VigiaLlamadas::Fichero));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GruposACD=3\nNumeroEntrante=912345678\n");
    }
    monitor.Mira();
    // The message exists once the second look has found the call; the lines below use it directly,
    // so the walk stops here if there is none.
    ASSERT_NE(monitor.Mensaje(), nullptr);
    ASSERT_TRUE(torvex::test::EsperaExpuesta(monitor.Mensaje()));
    QStringList problemas;
    Anota(monitor.Mensaje(), QStringLiteral("DRUMMETRIX-MensajeLlamada"), problemas);
    monitor.Mensaje()->close();
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
}

} // namespace torvex::test
