/*
 * Runs the till terminal through its real windows: a seller logs in, the till is opened, tickets
 * are typed or scanned, paid, left pending, deleted or invoiced, and the cash is counted and
 * closed. The fixture builds the databases, closes them and clears the session, so that the login
 * itself has to open and fill everything again. Modal windows are answered from zero-delay timers
 * queued just before the key that opens them, and message boxes take answers queued beforehand in
 * the script. Results are checked on screen, in the bytes the pseudo-terminals receive and in the
 * stored rows. Terminal state, session and the end-of-terminal hook are shared by the whole
 * process, so the set-up resets them and registers their clearing for later.
 */
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/FMovimientos.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "EntradaEnCaja.h"
#include "programs/QuintavoTerm/Lisem.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "programs/QuintavoTerm/frmAvisoStock.h"
#include "programs/QuintavoTerm/frmConsultaTickets.h"

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Stocks.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Reloj.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "data/ventas/Albaranes.h"
#include "platform/core/Claves.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LineaSerie.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/registry/Registro.h"
#include "platform/report/Impresoras.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/formatos/FormatoTicket.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "resources/Recursos.h"
#include "support/Ejecutable.h"
#include "support/Espera.h"
#include "support/Pseudoterminal.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::quintavo;

namespace {

// The shared databases with company 00001, its till 0001 (series T1) and a
// device group with a reader on COM5, a two-line display on COM6 and a
// ticket printer on LPT1; three articles; a seller "0002" whose password is
// stored one-way. All closed again, as a terminal finds them at its start.
class Terminal : public ::testing::Test
{
protected:
    // Fills the databases through the program's own create and open calls, company first, then
    // tills, devices and the company's tables. The order matters: the company folder has to be
    // known and made before the tables kept in it are created.
    void SetUp() override
    {
        // The terminal state is one object for the process. It is replaced here too, so that a
        // test starts from an empty state even if something ran before it without cleaning up.
        pos::terminal() = pos::EstadoTerminal{};
        // The hooks are emptied again because the end hook set just below captures this fixture.
        // Left installed, it would count into an object that has been destroyed by the time
        // another test ends a terminal.
        test::alTerminar([] {
            pos::terminal() = pos::EstadoTerminal{};
            pos::DispositivosTerminal::actual().Cierra();
            pos::FijaFinTerminal({});
            pos::FijaAntesDeCerrar({});
        });
        // The end of the terminal becomes a counter here. Tests can so ask whether an action ended
        // the terminal (1) or left it running (0) and go on checking afterwards.
        pos::FijaFinTerminal([this] { ++fines; });
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        // The callback only chooses between AddNew and Edit and sets the fields. No callback in
        // these tests calls Update, so storing the row is left to GrabaFila.
        data::GrabaFila(data::RsEMP, [] {
            data::RsEMP->AddNew();
            data::RsEMP->setValue("MENUMEMPRESA", QStringLiteral("00001"));
            data::RsEMP->setValue("MENOMBRE", QStringLiteral("Ferretería Lozano"));
        });
        data::CreaBDCajas();
        data::AbreBDCajas();
        // Till 0001 is looked up and edited, not added, so the search has to put the recordset on
        // its row before Edit is called. The row itself comes with the newly created database.
        data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
        data::GrabaFila(data::RsCAJASTABLA, [] {
            data::RsCAJASTABLA->Edit();
            // The 150 left in the drawer is what the opening window proposes as "150,00". The
            // counts and closings further down are worked out from it.
            data::RsCAJASTABLA->setValue("CAJASREMANENTE", 150.0);
            data::RsCAJASTABLA->setValue("CAJASCANALFACTURACION", QStringLiteral("T1"));
            data::RsCAJASTABLA->setValue("CAJASARTIDOS", QStringLiteral("Importe"));
            data::RsCAJASTABLA->setValue("CAJASBIENVEUNO", QStringLiteral("Bienvenido"));
            data::RsCAJASTABLA->setValue("CAJASBIENVEDOS", QStringLiteral("Ferreteria Lozano"));
            data::RsCAJASTABLA->setValue("CAJASCAMBIO", QStringLiteral("Cambio"));
            // With "1" the sales screen starts in reader mode, in which a typed code is taken as a
            // barcode. This is why teclea presses F2 before it types an article code.
            data::RsCAJASTABLA->setValue("CAJASLECTURAARTICULOS", QStringLiteral("1"));
        });
        data::CreaBDDispositivos();
        data::AbreBDDispositivos();
        // Needs the device tables open, and ties till 0001's device group to the three devices it
        // adds.
        dispositivos();
        // Every device of the group has its port; a test that reads one opens its own.
        for (const char *puerto : {"COM5", "COM6", "LPT1"})
            puertos_.push_back(std::make_unique<test::Pseudoterminal>(QString::fromLatin1(puerto)));
        // Has to come before the next line, which reads the company's folder from the session, and
        // before the sellers' table is created.
        FijaEmpresaActiva(QStringLiteral("00001"));
        QDir().mkpath(sesion().CarpetaEmpresa);
        // The year agrees with the date the tests see on tickets and counts, 15/06/2026.
        sesion().EjercicioActivo = QStringLiteral("2026");
        data::CreaBDRepresentantes();
        data::AbreBDRepresentantes();
        data::GrabaFila(data::RsREPTABLA, [] {
            data::RsREPTABLA->AddNew();
            data::RsREPTABLA->setValue("REPCODIGO", QStringLiteral("0002"));
            data::RsREPTABLA->setValue("REPDESCRI", QStringLiteral("Marta Ruiz"));
            data::RsREPTABLA->setValue("REPTIPOREPRES", QStringLiteral("2"));
            // The password goes through CifraClave before it is stored, so the plain text is not
            // in the table. Logging in with it exercises the same comparison a real seller's
            // password goes through.
            data::RsREPTABLA->setValue("REPPASSWORD", CifraClave(QStringLiteral("MARTA1")));
        });
        // Opens the tables filled next: VAT rates, articles and customers. It depends on the
        // active company and year set above.
        pos::AbreBasesTerminal();
        // Type 1 is 21 %, type 2 is 10 % and type 3 is 4 %. Articles name the type and not the
        // rate, so bread with "3" carries 4 % and batteries with "1" carry 21 %. Rows are edited
        // when they exist already, which avoids duplicates of the same type.
        for (const auto &[tipo, tasa] : {std::pair{"1", 21.0}, std::pair{"2", 10.0}, std::pair{"3", 4.0}})
            data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QString::fromLatin1(tipo)}, [&] {
                data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(tipo));
                data::RsIVATAB->setValue("TipoIVA", tasa);
            });
        // The ticket totals in the tests rest on these prices: 1,00, 1,50 and 8,00. The short
        // codes 1, 2 and 3 typed later stand for these ten-digit ones.
        articulo("0000000001", "Pan de barra", 1.00, "3", "8410000000011");
        articulo("0000000002", "Leche entera", 1.50, "2", "8410000000028");
        articulo("0000000003", "Pilas AA", 8.00, "1", "8410000000035");
        data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000001")}, [] {
            data::RsClientesTabla->setValue("CliCodigo", QStringLiteral("0000000001"));
            data::RsClientesTabla->setValue("CliNombre", QStringLiteral("Ventas de contado"));
        });
        // The tests start with closed files, as the terminal does. This also matters to the tests
        // that start the program as a separate process on the same databases.
        data::CIERRABASES();
        // An empty session makes the login prove that it sets the company and the seller. Values
        // left over from the set-up would hide a login that did not.
        sesion() = Sesion{};
    }

    void dispositivos()
    {
        // Edits group 0001 and writes the code of one reader, one display and one printer into it.
        // The rows with those codes are added below, each in its own table, and all three happen
        // to be "0001".
        data::GrabaFila(data::RsGruposTabla, [] {
            data::BuscaFila(data::RsGruposTabla, "DispGrpIndice", {QStringLiteral("0001")});
            data::RsGruposTabla->Edit();
            data::RsGruposTabla->setValue("DispGrpLector", QStringLiteral("0001"));
            data::RsGruposTabla->setValue("DispGrpVisor", QStringLiteral("0001"));
            data::RsGruposTabla->setValue("DispGrpImpresora", QStringLiteral("0001"));
        });
        // Writes the serial settings common to reader and display. The column names are the
        // table's prefix plus a fixed ending, so "DispLec" gives DispLecPuerto, DispLecVelocidad
        // and so on.
        const auto serie = [](const dao::RecordsetRef &rs, const QString &raiz, const char *puerto, bool paradaTexto) {
            // A serial port is stored by its bare number: "5" here is the port opened as COM5. The
            // printer further down stores the whole name, "LPT1".
            rs->setValue(raiz + "Puerto", QString::fromLatin1(puerto));
            rs->setValue(raiz + "Velocidad", 9600.0);
            rs->setValue(raiz + "BitsDatos", 8.0);
            rs->setValue(raiz + "Paridad", QStringLiteral("N"));
            rs->setValue(raiz + "Protocolo", 0.0);
            // The stop bits are written as text for the reader and as a number for the display,
            // which is why the caller says which of the two it wants.
            if (paradaTexto)
                rs->setValue(raiz + "BitsParada", QStringLiteral("1"));
            else
                rs->setValue(raiz + "BitsParada", 1.0);
        };
        data::GrabaFila(data::RsLectorTabla, [&] {
            data::RsLectorTabla->AddNew();
            data::RsLectorTabla->setValue("DispLecCodigo", QStringLiteral("0001"));
            data::RsLectorTabla->setValue("displecTipoConexion", QStringLiteral("Serie"));
            serie(data::RsLectorTabla, "DispLec", "5", true);
        });
        data::GrabaFila(data::RsVisorTabla, [&] {
            data::RsVisorTabla->AddNew();
            data::RsVisorTabla->setValue("DispVisCodigo", QStringLiteral("0001"));
            // Model, lines and width decide the bytes the display receives. The frames built by
            // visor() hold for this model with two lines of 20, so both have to change together.
            data::RsVisorTabla->setValue("DispVisModelo", QStringLiteral("4"));
            data::RsVisorTabla->setValue("DispVisNumLineas", QStringLiteral("2"));
            data::RsVisorTabla->setValue("DispVisCaracLinea", QStringLiteral("20"));
            serie(data::RsVisorTabla, "DispVis", "6", false);
        });
        data::GrabaFila(data::RsImpresorasTabla, [&] {
            data::RsImpresorasTabla->AddNew();
            data::RsImpresorasTabla->setValue("DispImpCodigo", QStringLiteral("0001"));
            data::RsImpresorasTabla->setValue("dispimpTipoPuerto", QStringLiteral("Paralelo"));
            data::RsImpresorasTabla->setValue("DispImpPuerto", QStringLiteral("LPT1"));
            // The width of a ticket line. The printed lines expected in the sale test add up to
            // it: the 17 characters of the company name plus 25 blanks make 42.
            data::RsImpresorasTabla->setValue("DispImpNumeroColumnas", QStringLiteral("42"));
            // The cutting and drawer commands are stored without their escape byte. They reach the
            // printer as ESC i and ESC p, each ended by a line break.
            data::RsImpresorasTabla->setValue("DispImpCortePapel", QStringLiteral("i"));
            data::RsImpresorasTabla->setValue("DispImpAbreCajon", QStringLiteral("p"));
        });
    }

    // Adds one article. The name is read as UTF-8 because it may hold accents; codes, VAT type and
    // barcode are plain digits. VAT goes in as the type's code, which has to exist in the VAT
    // table.
    static void articulo(const char *codigo, const char *nombre, double precio, const char *iva, const char *barras)
    {
        data::GrabaFila(data::RsArticulosTabla, [&] {
            data::RsArticulosTabla->AddNew();
            data::RsArticulosTabla->setValue("ArtCodigo", QString::fromLatin1(codigo));
            data::RsArticulosTabla->setValue("Descripcion", QString::fromUtf8(nombre));
            data::RsArticulosTabla->setValue("TPVPrecio", precio);
            data::RsArticulosTabla->setValue("TipoIVA", QString::fromLatin1(iva));
            data::RsArticulosTabla->setValue("ARTIMENSAJECODIGOBARRAS", QString::fromLatin1(barras));
        });
    }

    // Logs "0002" in through the start window; true when it let her in.
    bool entra(FInicio &inicio)
    {
        // The entry is learned from the window's signal, so the connection has to be made before
        // the password is typed. Without the signal the result stays false, as for a till with no
        // device group.
        bool dentro = false;
        QObject::connect(&inicio, &FInicio::Entrada, [&] { dentro = true; });
        // EXPECT and not ASSERT, since ASSERT needs a function that returns nothing. A failed load
        // is reported here and the login is tried all the same.
        EXPECT_TRUE(inicio.Carga());
        inicio.show();
        // The seller's button is named "R" plus the seller's code. It has to be chosen before the
        // password is typed, as the box is hidden until then.
        inicio.ToolClick("R0002");
        // Typed with a leading blank and in small letters, while the stored password is "MARTA1".
        // The login therefore has to even out blanks and case before it compares.
        QTest::keyClicks(inicio.txtclave(), " marta1");
        QTest::keyClick(inicio.txtclave(), Qt::Key_Return);
        return dentro;
    }

    // Answers the opening window, once shown, with Enter on what it proposes.
    void abreCajaCon(const char *esperado)
    {
        // Has to be called before the screen is loaded. The zero timer waits in the queue until
        // the opening window runs its own event loop, and then acts inside it. Queued afterwards,
        // the window would wait for an answer that cannot come.
        QTimer::singleShot(0, [esperado] {
            auto *d = qobject_cast<frmApertura *>(QApplication::activeModalWidget());
            // If another window is up, this leaves the timer's function only; the test itself goes
            // on with the failure noted.
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->txtCantidad()->text(), QString::fromLatin1(esperado));
            QTest::keyClick(d->txtCantidad(), Qt::Key_Return);
        });
    }

    // The sales screen after "0002" logged in and the till opened with what it proposes.
    PosAb *abrePantalla()
    {
        // The windows are kept in members and not in locals because the caller receives a plain
        // pointer to the sales screen, which has to stay valid until the test ends.
        inicio_ = std::make_unique<FInicio>();
        if (!entra(*inicio_))
            return nullptr;
        // Made only after the login, since the screen works with the company, till and seller the
        // login leaves in the shared state.
        pantalla_ = std::make_unique<PosAb>();
        pantalla_->show();
        abreCajaCon("150,00");
        // A null pointer stands for a login or a load that failed. Tests check it before they
        // touch the screen.
        return pantalla_->Carga() ? pantalla_.get() : nullptr;
    }

    static QByteArray visor(const char *uno, const char *dos)
    {
        // Model 4, two lines of 20: both lines blanked, then written.
        const QByteArray blancos(20, ' ');
        // The frame is compared byte for byte. Texts are sent unpadded after the blanking, so
        // "1,00" and the euro sign take five bytes and not 20. Two updates in a row make two whole
        // frames, which lets tests join them with +.
        return "!#1" + blancos + "\r!#2" + blancos + "\r!#1" + QByteArray(uno) + "\r!#2" + QByteArray(dos) + "\r";
    }

    // How many times the terminal asked to end.
    int fines = 0;
    // Kept in the order COM5, COM6, LPT1. Tests without a printer close puertos_[2], so a port
    // added before LPT1 would shift that index.
    std::vector<std::unique_ptr<test::Pseudoterminal>> puertos_;
    // Takes the answers for the message boxes in the order they will be asked and records what was
    // asked. Pendientes() at 0 at the end of a test shows that no prepared answer was left unused.
    ui::DialogosGuion dialogos;
    std::unique_ptr<FInicio> inicio_;
    // Declared last, so it is destroyed first: the sales screen goes before the start window, and
    // both go before the scripted dialogs and the ports.
    std::unique_ptr<PosAb> pantalla_;
};

// Follows one sale over every device: codes come in through the reader, prices go out to the
// display, and payment opens the drawer and prints the ticket. The same amounts are then checked
// in the stored row.
TEST_F(Terminal, UnaVentaDeInicioACobroConLosDispositivos)
{
    // Opens its own ends of the three ports, because here the test writes codes to one and reads
    // what the other two receive.
    test::Pseudoterminal lector("COM5"), pantallaCliente("COM6"), impresora("LPT1");
    ASSERT_TRUE(lector.Abierto() && pantallaCliente.Abierto() && impresora.Abierto());
    // The layout as the layout editor saves it.
    pos::FormatoTicket f;
    const auto objeto = [&](quint8 tipo, const char *base, const char *campo, const char *texto, int col, int fila,
                            int ancho, quint8 alin, quint8 seccion) {
        pos::ObjetoFormato o;
        o.Tipo = tipo;
        o.BaseDatos = QString::fromLatin1(base);
        o.Campo = QString::fromLatin1(campo);
        o.Texto = QString::fromLatin1(texto);
        // The number is the count before the object is appended, so the names run from Objeto0 and
        // stay distinct.
        o.Nombre = QStringLiteral("Objeto%1").arg(f.Objetos.size());
        o.Izquierda = qint16(col * 120);
        o.Arriba = qint16(fila * 240);
        o.AnchoObjeto = qint16(ancho * 120);
        o.Alineacion = alin;
        o.Seccion = seccion;
        f.Objetos << o;
    };
    // The first number tells a stored field (2) from an expression (1) and a fixed text (0). The
    // last one is the section: 0 for the heading, 1 for what repeats with each ticket line, 2 for
    // the foot. The one before it is 1 for numbers set to the right.
    objeto(2, "A", "MENOMBRE", "Razon social", 1, 0, 30, 0, 0);
    objeto(1, "C", "FORMAT(NOW,'DD/MM/YYYY')", "Fecha", 1, 1, 10, 0, 0);
    objeto(2, "D", "ALBARANNumero", "Nº Ticket", 20, 1, 6, 1, 0);
    objeto(2, "B", "ALBARAN2DesArticulo", "Descripción", 1, 3, 20, 0, 1);
    objeto(2, "B", "ALBARAN2Cantidad", "Unidades", 22, 3, 5, 1, 1);
    objeto(2, "B", "ALBARAN2Importe", "Importe", 30, 3, 8, 1, 1);
    objeto(0, "C", "TEXTO", "TOTAL", 1, 5, 5, 0, 2);
    objeto(2, "D", "ALBARANTotal", "Total Ticket", 30, 5, 8, 1, 2);
    // Holds the last index and not the count: eight objects give 7.
    f.NumObjetos = qint16(f.Objetos.size() - 1);
    f.AnchoPagina = 5040;
    f.InicioDetalle = 720;
    f.InicioPie = 1200;
    // Written before the payment, whose ticket is printed from this file.
    ASSERT_TRUE(pos::GuardaFichero(CarpetaPrograma() + "/Ticket1.tck", f));

    FInicio inicio;
    // One answer for one refusal. The key typed before a seller is chosen must not bring up a box,
    // or the count checked below would be 2.
    dialogos.Responde(ui::vbOK);
    QTest::keyClicks(inicio.txtclave(), "x"); // nothing chosen yet: the box is hidden
    ASSERT_TRUE(inicio.Carga());
    inicio.ToolClick("R0002");
    QTest::keyClicks(inicio.txtclave(), "nada");
    QTest::keyClick(inicio.txtclave(), Qt::Key_Return);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto, "El nombre de usuario o el password no son correctos. Es su intento 1 de 3");
    EXPECT_EQ(dialogos.Ultima().titulo, "PASSWORD INCORRECTO");
    // The box is emptied after a refusal, so the right password below starts from nothing and is
    // not added to the wrong one.
    EXPECT_TRUE(inicio.txtclave()->text().isEmpty());
    bool dentro = false;
    QObject::connect(&inicio, &FInicio::Entrada, [&] { dentro = true; });
    QTest::keyClicks(inicio.txtclave(), " marta1");
    QTest::keyClick(inicio.txtclave(), Qt::Key_Return);
    ASSERT_TRUE(dentro);
    // The session was emptied at the end of the set-up, so these values can only come from the
    // login.
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
    EXPECT_EQ(sesion().NombreUsuarioSesion, "Marta Ruiz");
    // The till chosen at the start window is remembered for the next start.
    EXPECT_EQ(pos::LeeEleccionRecordada("CajaSeleccionada"), "0001");

    inicio.grab().save(test::artifactDir() + "/QuintavoTerm-FInicio.png");
    PosAb p;
    p.show();
    // Queued before Carga, which opens the opening window and does not return until it is
    // answered.
    abreCajaCon("150,00");
    ASSERT_TRUE(p.Carga());
    // First session of a new till. Its number is stored with the ticket below and ties the sale to
    // the count of this session.
    EXPECT_EQ(pos::terminal().NumeroAperturaActiva, 1);
    EXPECT_EQ(pos::terminal().SaldoApertura, 150);
    // Reads just as many bytes as it expects. Bytes too many would stay in the port and spoil the
    // next comparison, so a chain of these calls also proves the order and that nothing came in
    // between.
    const auto recibe = [&](const QByteArray &esperado) {
        EXPECT_EQ(QString::fromLatin1(pantallaCliente.Lee(int(esperado.size()))), QString::fromLatin1(esperado));
    };
    // The till's advertising once the screen is up.
    recibe(visor("Quintavo", "KESTRELON"));
    EXPECT_EQ(p.Tit1()->text(), "Quintavo");
    EXPECT_EQ(p.NTic()->text(), "1");

    ui::FlexGrid *g = p.POSREJA();
    // The reader ends a code with carriage return and line feed. The next code waits until the
    // last one has added its row, because the bytes arrive through the event loop and not within
    // the call that writes them.
    for (const char *barras : {"8410000000011\r\n", "8410000000028\r\n", "8410000000035\r\n"}) {
        const int filas = g->Rows();
        ASSERT_TRUE(lector.Escribe(barras));
        ESPERA_IGUAL(g->Rows(), filas + 1);
    }
    // One frame per scanned article, in the order scanned. 0x80 is the euro sign in the
    // Windows-1252 character set.
    recibe(visor("Pan de barra", "1,00 \x80") + visor("Leche entera", "1,50 \x80") + visor("Pilas AA", "8,00 \x80"));
    // Three units of the bread, typed on its line (the oldest, at the bottom).
    g->Select(4, PosAb::ColCantidad);
    // The cell is opened, filled and committed directly, which runs the same checks as typing
    // without depending on the keyboard.
    ASSERT_TRUE(g->EditCell());
    g->setEditText("3");
    ASSERT_TRUE(g->commitEdit());
    // After the change the display shows the line's amount, 3 x 1,00 = 3,00, and not the price of
    // one.
    recibe(visor("Pan de barra", "3,00 \x80"));

    const char *esperado[][4] = {{"", "", "", ""},
                                 {"0000000003", "Pilas AA", "1,00", "8,00"},
                                 {"0000000002", "Leche entera", "1,00", "1,50"},
                                 {"0000000001", "Pan de barra", "3,00", "3,00"}};
    // Heading, empty entry row and three lines. New lines go in under the entry row, so the last
    // code scanned is on row 2 and the first on row 4.
    ASSERT_EQ(g->Rows(), 5);
    for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColArticulo), esperado[f - 1][0]) << f;
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColDescripcion), esperado[f - 1][1]) << f;
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColCantidad), esperado[f - 1][2]) << f;
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColImporte), esperado[f - 1][3]) << f;
    }
    // 3,00 + 1,50 + 8,00.
    EXPECT_EQ(p.Totaleuro()->text(), "12,50 €");
    p.resize(1280, 800);
    p.grab().save(test::artifactDir() + "/QuintavoTerm-PosAb.png");

    // Payment of 20 on 12,50.
    QString cambio;
    // The references it captures are safe to use because the F5 below does not return until the
    // payment window has closed.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Label3()->text(), "12,50");
        QTest::keyClicks(d->Text4(), "20");
        QTest::keyClick(d->Text4(), Qt::Key_Return);
        // Read before F5 closes the window, since the label goes with it.
        cambio = d->Label9()->text();
        EXPECT_EQ(d->Text3()->text(), "0,00");
        QTest::keyClick(d, Qt::Key_F5);
    });
    QTest::keyClick(g, Qt::Key_F5);
    // 20,00 paid less 12,50. An empty text here would mean that the payment window did not come
    // up.
    EXPECT_EQ(cambio, "7,50");
    // Payment sends three frames: the total, the change and then the greeting for the next
    // customer.
    recibe(visor("Total", "12,50 \x80") + visor("Cambio", "7,50 \x80") + visor("Bienvenido", "Ferreteria Lozano"));

    // The drawer, then the ticket, written out by hand from the layout.
    QByteArray ticket = "\x1bp\r\n";
    const auto linea = [&](const QByteArray &texto) { ticket += texto + "\r\n"; };
    // The accented i is written as its single byte, and the literal is cut after it because the
    // "a" that follows is also a hexadecimal digit and would be read as part of the escape.
    linea("Ferreter\xed" "a Lozano" + QByteArray(25, ' '));
    // The number is set to the right in its six columns, which start at column 20: ten characters
    // of date, nine blanks, then "     1".
    linea("15/06/2026" + QByteArray(9, ' ') + "     1" + QByteArray(17, ' '));
    // Each line's amount as the screen showed it, with VAT.
    linea("Pilas AA" + QByteArray(13, ' ') + " 1,00" + QByteArray(3, ' ') + "    8,00" + QByteArray(5, ' '));
    linea("Leche entera" + QByteArray(9, ' ') + " 1,00" + QByteArray(3, ' ') + "    1,50" + QByteArray(5, ' '));
    linea("Pan de barra" + QByteArray(9, ' ') + " 3,00" + QByteArray(3, ' ') + "    3,00" + QByteArray(5, ' '));
    linea("TOTAL" + QByteArray(24, ' ') + "   12,50" + QByteArray(5, ' '));
    // Ten empty lines carry the printed text past the cutter before the cut command is sent.
    for (int i = 0; i < 10; ++i)
        linea("");
    linea("\x1bi");
    linea("");
    EXPECT_EQ(impresora.Lee(int(ticket.size())).toStdString(), ticket.toStdString());

    // Stored paid, under number 1 of the till's series, with the change not stored.
    EXPECT_EQ(p.Estado()->text(), "0");
    // The number moves on once the ticket is stored, and the grid is back to its heading and the
    // entry row.
    EXPECT_EQ(p.NTic()->text(), "2");
    EXPECT_EQ(p.POSREJA()->Rows(), 2);
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT * FROM AlbaranesTabla WHERE ALBARANNumero = 1 AND ALBARANCanal = 'T1'", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs->hasCurrent());
    // The state of a ticket is kept in this field and shown by the screen as Estado: 1 is paid, 2
    // pending and 5 invoiced. A new ticket shows 0.
    EXPECT_EQ(rs->value("ALBARANCampoLibreDouble5").toDouble(), 1);
    // The total is what was sold, 12,5, and not the 20 handed over.
    EXPECT_EQ(rs->value("ALBARANTotal").toDouble(), 12.5);
    EXPECT_EQ(rs->value("ALBARANNumrepre").toString(), "0002");
    EXPECT_EQ(rs->value("ALBARANNumeroAperturaCierre").toDouble(), 1);
    rs->Close();
    EXPECT_EQ(fines, 0);
}

// The sales screen a grid belongs to.
PosAb *pantallaDe(QWidget *w)
{
    // Starts with the widget itself and climbs through its parents, so it works for the screen as
    // well as for a grid inside it. A null widget or one outside a sales screen gives null.
    for (; w; w = w->parentWidget())
        if (auto *p = qobject_cast<PosAb *>(w))
            return p;
    return nullptr;
}

// Types a code in the entry row and a quantity on it, as the keyboard does
// (F2 first when the screen reads barcodes).
void teclea(ui::FlexGrid *g, const char *codigo, const char *cantidad)
{
    // F2 changes the mode for good and not for one line, so it is pressed only while the reader
    // mode is on. Pressed again on the next call, it would switch back to reading barcodes.
    if (PosAb *p = pantallaDe(g); p && p->ModoLectura() == 1)
        QTest::keyClick(g, Qt::Key_F2);
    g->Select(1, PosAb::ColArticulo);
    ASSERT_TRUE(g->EditCell());
    g->setEditText(QString::fromLatin1(codigo));
    ASSERT_TRUE(g->commitEdit());
    // The quantity is typed on row 1 as well: in keyboard mode the line stays in the entry row
    // after its code and moves down once its quantity is in. Lines are then read from row 2 on.
    g->Select(1, PosAb::ColCantidad);
    ASSERT_TRUE(g->EditCell());
    g->setEditText(QString::fromLatin1(cantidad));
    ASSERT_TRUE(g->commitEdit());
}

// Pays the ticket on screen with the amount given.
void cobra(PosAb &p, const char *entrega)
{
    // Queued before F5, which blocks until this has paid and closed the window. The amount has to
    // cover the ticket for the payment to go through as the tests expect.
    QTimer::singleShot(0, [entrega] {
        auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->Text4(), entrega);
        QTest::keyClick(d->Text4(), Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_F5);
    });
    QTest::keyClick(p.POSREJA(), Qt::Key_F5);
}

// Loads the listed ticket of that row from the enquiry (F8).
void consulta(PosAb &p, int fila, QStringList *lista)
{
    // Row 1 is the first ticket, as row 0 is the heading. The rows are copied before one is
    // chosen, because Enter closes the window.
    QTimer::singleShot(0, [fila, lista] {
        auto *d = qobject_cast<frmConsultaTickets *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Appends number, total and state of each row to the caller's list without emptying it, so
        // a test that asks twice clears the list in between.
        for (int f = 1; f < d->G()->Rows(); ++f)
            *lista << d->G()->TextMatrix(f, 0) + " " + d->G()->TextMatrix(f, 1) + " " + d->G()->TextMatrix(f, 2);
        d->G()->Select(fila, 0);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(p.POSREJA(), Qt::Key_F8);
}

// A scanner that types like a keyboard: in reader mode the text typed into
// the code cell is a barcode, and its line is entered at once.
TEST_F(Terminal, EnModoLectorUnCodigoDeBarrasTecleadoEncuentraSuArticulo)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    ui::FlexGrid *g = abierta->POSREJA();
    // Comes from the till's setting written in the set-up. The test depends on not pressing F2.
    ASSERT_EQ(abierta->ModoLectura(), 1);
    // The cases build on one another: each starts from the lines the previous one left, so their
    // order cannot be changed without changing the expected text.
    const struct {
        const char *tecleado;
        bool mensaje;
        const char *lineas; // code, description and units of each line, top to bottom
    } casos[] = {
        {"8410000000028", false, "0000000002 Leche entera 1,00"},
        {"8410000000011", false, "0000000001 Pan de barra 1,00|0000000002 Leche entera 1,00"},
        // The same barcode again: one more unit on its line.
        {"8410000000011", false, "0000000001 Pan de barra 2,00|0000000002 Leche entera 1,00"},
        // An article code is no barcode: said, and the entry row emptied.
        {"3", true, "0000000001 Pan de barra 2,00|0000000002 Leche entera 1,00"},
        {"8419999999999", true, "0000000001 Pan de barra 2,00|0000000002 Leche entera 1,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The boxes are counted before the code is typed, so the check covers this case alone: one
        // more box for a refused code and none for a good one.
        const qsizetype antes = dialogos.Peticiones().size();
        if (c.mensaje)
            dialogos.Responde(ui::vbOK);
        g->Select(1, PosAb::ColArticulo);
        ASSERT_TRUE(g->EditCell());
        // Sent key by key to the open editor, as a scanner that acts as a keyboard does. The
        // helper that sets the text directly would skip this path.
        QTest::keyClicks(g->editorWidget(), c.tecleado);
        QTest::keyClick(g->editorWidget(), Qt::Key_Return);
        ASSERT_EQ(dialogos.Peticiones().size(), antes + (c.mensaje ? 1 : 0));
        if (c.mensaje) {
            EXPECT_EQ(dialogos.Ultima().titulo, "Referencia inválida");
            EXPECT_TRUE(dialogos.Ultima().texto.startsWith(QStringLiteral("El Artículo con referencia [") +
                                                           c.tecleado + "]"));
        }
        // Rebuilds the lines from row 2 down, leaving out the entry row, and joins them so that
        // one comparison covers codes, names, units and order.
        QStringList lineas;
        for (int f = 2; f < g->Rows(); ++f)
            lineas << g->TextMatrix(f, PosAb::ColArticulo) + " " + g->TextMatrix(f, PosAb::ColDescripcion) + " " +
                          g->TextMatrix(f, PosAb::ColCantidad);
        EXPECT_EQ(lineas.join(u'|'), c.lineas);
        EXPECT_TRUE(g->TextMatrix(1, PosAb::ColArticulo).isEmpty()) << "the entry row is free for the next one";
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), PosAb::ColArticulo);
    }
    // Two loaves at 1,00 and one milk at 1,50. The two refused codes added nothing.
    EXPECT_EQ(abierta->Totaleuro()->text(), "3,50 €");
}

TEST_F(Terminal, F4GrabaUnMovimientoYAvisaSiNoPuede)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    // The payment method is marked for the till before F4, since the window proposes it as
    // "0001-Contado" as soon as it is up.
    data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {QStringLiteral("0001")});
    data::GrabaFila(data::RsFORMASPAGO, [] {
        data::RsFORMASPAGO->Edit();
        data::RsFORMASPAGO->setValue("FORMTPV", QStringLiteral("1"));
    });
    // Reads the stored movements back as text, fields joined with bars. Column 8 is a date and
    // column 10 a flag, so both are given a fixed form; the rest are taken as stored.
    const auto movimientos = [] {
        QStringList filas;
        dao::RecordsetRef rs = data::BaseMovimientos->OpenRecordset(
            QStringLiteral("SELECT NUM, CODCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, CONCEPTO, FORMPAGO, NOMBREFORMPAGO, "
                           "IMPORTE, FECHAMOVIMIENTO, CODGRUPO, ENTRADASALIDA FROM MOVIMIENTOS ORDER BY NUM"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < 11; ++i)
                campos << (i == 8    ? rs->value(i).toDate().toString("dd/MM/yyyy")
                           : i == 10 ? QString::number(rs->value(i).toInt())
                                     : rs->value(i).toString());
            filas << campos.join('|');
        }
        rs->Close();
        return filas;
    };

    QStringList rejilla;
    // Both start at the value that would fail the test. If the window did not open and the timer's
    // checks did not run, the checks after F4 would still notice it.
    bool ceroGuarda = true, fallida = true;
    QString ceroDicho, letrasDichas, altGDicho;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FMovimientos *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->FPago()->currentText(), "0001-Contado");
        // An amount of nothing stores nothing, and says so.
        dialogos.Responde(ui::vbOK);
        // Nothing has been typed yet, so the amount is zero. Guardar answers false and leaves the
        // window open for what follows.
        ceroGuarda = d->Guardar();
        ceroDicho = dialogos.Ultima().texto;

        QTest::mouseClick(d->Text3(), Qt::LeftButton); // starts the entry over
        EXPECT_EQ(d->Text2()->text(), "");
        // A group typed as "2" is completed to "0002" on Enter, and its name is filled in. This
        // group is one of money going out, which gives the "S" in the grid and the 1 in the stored
        // row.
        QTest::keyClicks(d->Text3(), "2");
        QTest::keyClick(d->Text3(), Qt::Key_Return);
        EXPECT_EQ(d->Text3()->text(), "0002");
        EXPECT_EQ(d->Text4()->text(), "Salidas de Caja");
        d->Text1()->setText("Pago al repartidor");
        d->Text2()->setFocus();
        // What is no amount stays as typed, and is refused naming it.
        QTest::keyClicks(d->Text2(), "12x.5");
        EXPECT_EQ(d->Text2()->text(), "12x,5");
        dialogos.Responde(ui::vbOK);
        EXPECT_FALSE(d->Guardar());
        letrasDichas = dialogos.Ultima().texto;
        // What a select-all missed, the amount shown and the one typed after
        // it, saved with Alt+G: said once, as typed, and kept.
        d->Text2()->selectAll();
        // Typing over the selection replaces what was there; the End key and the second amount
        // then add to it. The box holds "20,00500,00", a text with two commas that cannot be read
        // as a number.
        QTest::keyClicks(d->Text2(), "20,00");
        QTest::keyClick(d->Text2(), Qt::Key_End);
        QTest::keyClicks(d->Text2(), "500,00");
        const qsizetype antes = dialogos.Peticiones().size();
        dialogos.Responde(ui::vbOK);
        QTest::keyClick(d->windowHandle(), Qt::Key_G, Qt::AltModifier);
        QTest::qWait(150); // the button's click would come after it shows
        // If the number of boxes is not the expected one, the texts of all of them are kept
        // instead, so that the failure shows what was really said.
        altGDicho = dialogos.Peticiones().size() == antes + 1 ? dialogos.Ultima().texto : dialogos.Mensajes().join(u'|');
        EXPECT_EQ(d->Text2()->text(), "20,00500,00");
        EXPECT_EQ(QApplication::focusWidget(), d->Text2());
        // Selecting the whole text first replaces the refused amount, so the store that follows
        // works with 12,5 alone.
        d->Text2()->selectAll();
        QTest::keyClicks(d->Text2(), "12.5");
        EXPECT_EQ(d->Text2()->text(), "12,5");
        EXPECT_TRUE(d->Guardar());
        // A stored movement empties the amount for the next one, unlike the refusals above, which
        // leave it as typed.
        EXPECT_EQ(d->Text2()->text(), "");
        for (int f = 1; f < d->T()->Rows(); ++f) {
            QStringList celdas;
            for (int c = 0; c < 6; ++c)
                celdas << d->T()->TextMatrix(f, c);
            rejilla << celdas.join('|');
        }

        // A store that fails is said, and the entry stays to be saved again
        // (the trigger in the file: the store's unit spans the journal too).
        data::BaseMovimientos->Execute(QStringLiteral(
            "CREATE TRIGGER rechaza BEFORE INSERT ON MOVIMIENTOS BEGIN SELECT RAISE(ABORT, 'no'); END"));
        // Starts a second movement, of 50 in group 1, while the trigger makes the database refuse
        // the insert. The answer queued below is for the message about it.
        QTest::mouseClick(d->Text3(), Qt::LeftButton);
        QTest::keyClicks(d->Text3(), "1");
        QTest::keyClick(d->Text3(), Qt::Key_Return);
        d->Text1()->setText("Cambio");
        d->Text2()->setText("50");
        dialogos.Responde(ui::vbOK);
        fallida = d->Guardar();
        EXPECT_EQ(d->Text1()->text(), "Cambio");
        // Removed before the window is left, so that the table takes rows again.
        data::BaseMovimientos->Execute(QStringLiteral("DROP TRIGGER rechaza"));
        // Ends the window's event loop; without it the F4 below would not return.
        d->reject();
    });
    QTest::keyClick(abierta->POSREJA(), Qt::Key_F4);

    EXPECT_FALSE(ceroGuarda);
    EXPECT_EQ(ceroDicho.toStdString(), "Teclee el importe del movimiento: «0,00» no mueve dinero de la caja.");
    EXPECT_EQ(letrasDichas.toStdString(),
              "«12x,5» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 decimales "
              "como mucho.");
    EXPECT_EQ(altGDicho.toStdString(),
              "«20,00500,00» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 "
              "decimales como mucho.");
    EXPECT_FALSE(fallida);
    EXPECT_EQ(dialogos.Ultima().texto, "No se ha podido grabar el movimiento de caja.");
    EXPECT_EQ(dialogos.Ultima().titulo, "KESTRELON QUINTAVO.- Movimientos de caja");
    // One row: the zero, the two unreadable amounts and the refused insert left nothing in the
    // grid.
    EXPECT_EQ(rejilla.join('\n').toStdString(), "1|15/06/2026|0001|Pago al repartidor|S|12,50");
    // Number 1, till 0001, session 1 and count 0, which means that it has not been counted yet.
    // The amount is stored as 12.5 and shown as 12,50.
    EXPECT_EQ(movimientos().join('\n').toStdString(),
              "1|0001|1|0|Pago al repartidor|0001|Contado|12.5|15/06/2026|0002|1");
}

TEST_F(Terminal, UnTicketPendienteSeEncuentraYSeCobraConSuNumero)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    PosAb &p = *abierta;
    ui::FlexGrid *g = p.POSREJA();

    // Two loaves, 2,00, left pending as ticket 1. The pending ticket keeps its number, so the
    // screen goes on to 2.
    teclea(g, "1", "2");
    EXPECT_EQ(p.Totaleuro()->text(), "2,00 €");
    // The answer has to be queued before F10, as the question comes up within the key press.
    dialogos.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F10);
    EXPECT_EQ(dialogos.Ultima().texto, "¿Desea dejar pendiente de cobro el ticket actual?");
    EXPECT_EQ(p.NTic()->text(), "2");
    teclea(g, "3", "1");
    // Batteries for 8,00, paid as ticket 2. There are now a paid and a pending ticket for the
    // enquiry to tell apart.
    cobra(p, "10");
    EXPECT_EQ(p.NTic()->text(), "3");

    // A paid ticket comes back as it was charged, whatever the price now.
    data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {QStringLiteral("0000000003")});
    // The price goes from 8 to 9 after the sale. A ticket that took its price from the article
    // when loaded would then show 9,00 instead of 8,00.
    data::GrabaFila(data::RsArticulosTabla, [] {
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("TPVPrecio", 9.0);
    });
    QStringList lista;
    consulta(p, 1, &lista);
    // The latest ticket is listed first, so row 1 is the paid one and row 2 the pending one.
    EXPECT_EQ(lista, (QStringList{"2 8,00 Cerrado", "1 2,00 Pendiente"}));
    EXPECT_EQ(p.Estado()->text(), "1");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColPrecio), "8,00");
    EXPECT_EQ(p.Totaleuro()->text(), "8,00 €");

    QTest::keyClick(g, Qt::Key_F6); // a paid ticket leaves without a question
    EXPECT_EQ(g->Rows(), 2);
    // The helper adds to the list, so it is emptied before the second enquiry.
    lista.clear();
    consulta(p, 2, &lista);
    EXPECT_EQ(p.Estado()->text(), "2");
    // The screen takes the ticket's own number back. Paying it under a new one would leave the
    // pending row behind as a second ticket.
    EXPECT_EQ(p.NTic()->text(), "1");
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "2,00");
    cobra(p, "5");

    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARANNumero, ALBARANCampoLibreDouble5, ALBARANTotal FROM AlbaranesTabla WHERE ALBARANCanal = 'T1' "
        "ORDER BY ALBARANNumero",
        dao::RecordsetType::Snapshot);
    // Number, state and total of each ticket. "1 1 2" is ticket 1, now paid, with its total of 2.
    QStringList guardados;
    for (; !rs->eof(); rs->MoveNext())
        guardados << QStringLiteral("%1 %2 %3").arg(rs->value(0).toInt()).arg(rs->value(1).toInt()).arg(rs->value(2).toDouble());
    rs->Close();
    EXPECT_EQ(guardados, (QStringList{"1 1 2", "2 1 8"})) << "paid under its own number";
    // Paying the old ticket used up no number: the screen returns to 3, the one it had before the
    // enquiries.
    EXPECT_EQ(p.NTic()->text(), "3");
    EXPECT_EQ(dialogos.Pendientes(), 0);
}

TEST_F(Terminal, ElRegaloDeUnaOfertaVaEnSuPropiaLinea)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    PosAb &p = *abierta;
    // A carton of milk given with every loaf.
    data::GrabaFila(data::RsOfertasTabla, [] {
        data::RsOfertasTabla->AddNew();
        data::RsOfertasTabla->setValue("OfCodigo", QStringLiteral("0001"));
        data::RsOfertasTabla->setValue("OfTipo", QStringLiteral("4"));
        data::RsOfertasTabla->setValue("OfCantidad1", 1.0);
        data::RsOfertasTabla->setValue("OfCantidad2", 0.0);
        data::RsOfertasTabla->setValue("OfRegaloCodigo", QStringLiteral("0000000002"));
    });
    // The offer reaches its articles through this second table, joined by the offer's code.
    // Without the row the bread would be sold without a gift.
    data::GrabaFila(data::RsArticulosPorOferta, [] {
        data::RsArticulosPorOferta->AddNew();
        data::RsArticulosPorOferta->setValue("OfCodigo", QStringLiteral("0001"));
        data::RsArticulosPorOferta->setValue("OfCodArticulo", QStringLiteral("0000000001"));
    });
    ui::FlexGrid *g = p.POSREJA();
    // The batteries go first on purpose. A line is then already under the entry row when the offer
    // adds its own, which would show if the gift replaced it.
    teclea(g, "3", "1");
    teclea(g, "1", "2");
    // Two loaves bring two cartons at 0,00. The gift is at the bottom, below the older line, and
    // not next to the bread that caused it.
    const char *esperado[][4] = {{"0000000001", "2,00", "1,00", "2,00"},
                                 {"0000000003", "1,00", "8,00", "8,00"},
                                 {"0000000002", "2,00", "0,00", "0,00"}};
    ASSERT_EQ(g->Rows(), 5) << "no line written over";
    for (int f = 2; f <= 4; ++f) {
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColArticulo), esperado[f - 2][0]) << f;
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColCantidad), esperado[f - 2][1]) << f;
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColPrecio), esperado[f - 2][2]) << f;
        EXPECT_EQ(g->TextMatrix(f, PosAb::ColImporte), esperado[f - 2][3]) << f;
    }
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCodigoOferta), "0001");
    // 2 x 1,00 + 8,00 + 0,00: the gift adds nothing.
    EXPECT_EQ(p.Totaleuro()->text(), "10,00 €");
}

// The reader's port held by another program when the till starts: the
// seller reads why in Spanish, naming the port and its path, as the
// port library never says it.
TEST_F(Terminal, UnPuertoQueOtroProgramaTieneSeDiceEnEspanol)
{
    // The path depends on where the test's ports are, so it is asked for and put into the expected
    // message.
    const QString ruta = devices::PuertoImpresora::Ruta(QStringLiteral("COM5"));
    QString error;
    // The port is held for as long as this object lives, which is the whole test. The terminal
    // then finds COM5 taken when it sets up its reader.
    const auto otro = devices::PuertoSerie::Abre(QStringLiteral("COM5"), *devices::LineaSerie::Lee("9600,N,8,1"), &error);
    ASSERT_TRUE(otro) << error.toStdString();
    // The first box offers to run the server program and gets No; the second says that the device
    // cannot be used. The load then carries on without the reader.
    dialogos.Responde(ui::vbNo).Responde(ui::vbOK);
    ASSERT_NE(abrePantalla(), nullptr);
    ASSERT_GE(dialogos.Mensajes().size(), 1);
    // The message has paragraphs parted by an empty line. The second one, index 1, holds the
    // reason.
    EXPECT_EQ(dialogos.Mensajes()[0].section(QStringLiteral("\r\n\r\n"), 1, 1).toStdString(),
              QStringLiteral("No se puede usar el lector 0001: no se puede abrir el puerto COM5 (%1): otro programa lo "
                             "está usando, o este usuario no tiene permiso para abrirlo.")
                  .arg(ruta)
                  .toStdString());
    // No reader is left set up, so the rest of the terminal can tell that there is none.
    EXPECT_EQ(pos::DispositivosTerminal::actual().Lector(), nullptr);
}

TEST_F(Terminal, BorrarCajonAvisoDeStockYPanel)
{
    // No printer behind LPT1 here: the screen's load says so and goes on without it.
    puertos_[2]->Cierra(QDir(test::workDir()).filePath(QStringLiteral("sin-impresora/lpt1")));
    // Two boxes come up while the screen loads: No to the server program, then OK to the notice.
    dialogos.Responde(ui::vbNo).Responde(ui::vbOK);
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    PosAb &p = *abierta;
    ui::FlexGrid *g = p.POSREJA();
    // The same path the port was closed with, built again because the message has to quote it.
    const QString sinImpresora = QDir(test::workDir()).filePath(QStringLiteral("sin-impresora/lpt1"));
    EXPECT_EQ(dialogos.Mensajes(),
              (QStringList{QStringLiteral("Error en la configuración de la Impresora, revise la configuración.\r\n\r\n"
                                          "No se puede usar la impresora 0001: no se puede abrir el puerto LPT1 (%1): "
                                          "no hay ningún dispositivo ni fichero en esa ruta.\r\n\r\n"
                                          "Se configura en TORVEX, Tpv → Mantenimiento de dispositivos, pestaña "
                                          "Impresoras; cada puerto COM o LPT se asigna a un dispositivo de este equipo "
                                          "con el ajuste de instalación Puertos.\r\n\r\n¿Desea ejecutar la "
                                          "aplicación de servidor (TORVEX) para corregirlo? El terminal se cerrará.")
                               .arg(sinImpresora),
                           "La Impresora no se podrá utilizar debido a problemas de configuración"}));
    EXPECT_EQ(dialogos.Peticiones()[0].titulo, "Configuración de Servidor");
    EXPECT_EQ(dialogos.Peticiones()[1].titulo, "Información");
    EXPECT_FALSE(pos::DispositivosTerminal::actual().HayImpresora());
    EXPECT_TRUE(pos::DispositivosTerminal::actual().HayVisor()) << "the display after it is still set up";

    dialogos.Responde(ui::vbOK);
    // Without a printer there is no way to open the drawer, so F7 ends in a notice.
    QTest::keyClick(g, Qt::Key_F7);
    EXPECT_EQ(dialogos.Ultima().texto, "No existe una impresora de tickets definida");
    EXPECT_EQ(dialogos.Ultima().titulo, "F7 - Abrir Cajón");

    // A stored pending ticket deleted with F3, its rows gone.
    teclea(g, "1", "1");
    // F10 asks whether to leave the ticket pending. It has to be stored for F3 to have rows to
    // delete.
    dialogos.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F10);
    QStringList lista;
    consulta(p, 1, &lista);
    ASSERT_EQ(p.Estado()->text(), "2");
    dialogos.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F3);
    EXPECT_EQ(dialogos.Ultima().texto, "¿Desea realmente eliminar el ticket actual?");
    // Runs a COUNT query, which gives a row even for an empty table, so the value is read without
    // checking for one.
    const auto filas = [](const char *sql) {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(QString::fromLatin1(sql), dao::RecordsetType::Snapshot);
        const int n = rs->value(0).toInt();
        rs->Close();
        return n;
    };
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AlbaranesTabla"), 0);
    // The ticket's lines are in a table of their own and have to go with the heading, or they
    // would stay without a ticket.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM ALBARANESLineas"), 0);
    EXPECT_EQ(p.Estado()->text(), "0");
    EXPECT_EQ(g->Rows(), 2);

    // A line asking for more than the stock above its minimum, on a till that warns.
    data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
    // The row was found just before; Edit works on the current one. The setting takes effect on
    // the line typed below, with no need to load the screen again.
    data::GrabaFila(data::RsCAJASTABLA, [] {
        data::RsCAJASTABLA->Edit();
        data::RsCAJASTABLA->setValue("CAJASAVISASTOCK", QStringLiteral("1"));
    });
    data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {QStringLiteral("0000000003")});
    data::GrabaFila(data::RsArticulosTabla, [] {
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("Stock", 5.0);
        data::RsArticulosTabla->setValue("StockMin", 2.0);
    });
    QStringList cifras;
    // Queued before the line is typed, because the warning opens while the quantity is being
    // committed.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmAvisoStock *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblArticulo()->text(), " Pilas AA");
        for (int f = 0; f < 5; ++f)
            cifras << d->vsFlexGrid1()->TextMatrix(f, 0) + " " + d->vsFlexGrid1()->TextMatrix(f, 1);
        d->Salir();
    });
    teclea(g, "3", "4");
    // Stock 5 less the minimum of 2 leaves 3. Asking for 4 goes 1 over. The warning informs and
    // does not cut the quantity down.
    EXPECT_EQ(cifras, (QStringList{"Stock actual 5", "Stock mínimo 2", "Stock disponible 3", "Cantidad solicitada 4",
                                   "Stock sobrepasado 1"}));
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "4,00") << "the line stays as typed";

    // One item lit at a time; a title puts them all back.
    auto *f6 = p.findChild<QLabel *>("Sec1Item1");
    auto *f3 = p.findChild<QLabel *>("Sec1Item2");
    // The hover event is sent to the labels directly, so the test does not depend on where the
    // mouse pointer is.
    QEvent entra(QEvent::HoverEnter);
    QApplication::sendEvent(f6, &entra);
    EXPECT_TRUE(f6->styleSheet().contains("rgb(255, 255, 0)"));
    QApplication::sendEvent(f3, &entra);
    EXPECT_FALSE(f6->styleSheet().contains("rgb(255, 255, 0)"));
    EXPECT_TRUE(f3->styleSheet().contains("rgb(255, 255, 0)"));
    // The title is no menu item: entering it puts out the item that was lit and lights none.
    QApplication::sendEvent(p.findChild<QLabel *>("S1"), &entra);
    EXPECT_FALSE(f3->styleSheet().contains("rgb(255, 255, 0)"));
    p.ActualizaReloj();
    // The clock stands still at ten o'clock during the tests, so the whole text can be compared.
    // Time and date are parted by 25 blanks.
    EXPECT_EQ(p.findChild<QLabel *>("lblTimeDate")->text(), "10:00:00" + QString(25, u' ') + "15/06/2026");
    EXPECT_EQ(dialogos.Pendientes(), 0);
}

TEST_F(Terminal, UnidadesLineasYDescuentoConLosDerechosDelVendedor)
{
    // "0002" may give up to 5 points of discount.
    FijaEmpresaActiva(QStringLiteral("00001"));
    // The sellers' table belongs to the company, so the company is set first and the files opened,
    // as in the set-up.
    data::AbreBDRepresentantes();
    // The row gives the right to edit the discount and its limit. It says nothing of prices, which
    // is why the price cell further down does not open.
    data::GrabaFila(data::RsPermisosRep, [] {
        data::RsPermisosRep->AddNew();
        data::RsPermisosRep->setValue("USUARIO", QStringLiteral("0002"));
        data::RsPermisosRep->setValue("EDITADESCUENTO", QStringLiteral("1"));
        data::RsPermisosRep->setValue("MAXDESCUENTO", 5.0);
    });
    // Back to closed files and an empty session, so that the login reads the seller's rights as on
    // a normal start.
    data::CIERRABASES();
    sesion() = Sesion{};
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    PosAb &p = *abierta;
    ui::FlexGrid *g = p.POSREJA();
    EXPECT_EQ(p.ModoLectura(), 1);
    // Switches to keyboard mode by hand. The calls to teclea that follow find the mode already set
    // and do not press F2.
    QTest::keyClick(g, Qt::Key_F2);
    EXPECT_EQ(p.ModoLectura(), 0);
    EXPECT_EQ(p.findChild<QLabel *>("Sec3Item1")->text(), "F2 Teclado");

    teclea(g, "3", "3");
    teclea(g, "1", "1");
    // The point types the decimal comma; a letter is kept as typed, so that
    // Enter refuses the quantity naming it, and the line stays as it was.
    g->Select(2, PosAb::ColCantidad);
    // Opened and emptied, then typed into key by key, because the point becomes a comma as it is
    // typed; setting the text at once would not show that.
    ASSERT_TRUE(g->EditCell());
    g->setEditText(QString());
    QTest::keyClicks(g->editorWidget(), "1a.5");
    EXPECT_EQ(g->EditText(), "1a,5");
    dialogos.Responde(ui::vbOK);
    QTest::keyClick(g->editorWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith(QStringLiteral("«1a,5» no es una cantidad")))
        << dialogos.Ultima().texto.toStdString();
    ASSERT_TRUE(g->isEditing()) << "the quantity is asked again";
    // Cancelling puts back the quantity from before the edit, 1,00.
    g->cancelEdit();
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "1,00");

    // The price is not the seller's to change; the discount is, up to 5.
    g->Select(3, PosAb::ColPrecio);
    // EditCell answering false is how the grid refuses a cell. The batteries are on row 3 because
    // the bread was typed after them.
    EXPECT_FALSE(g->EditCell());
    dialogos.Responde(ui::vbOK);
    g->Select(3, PosAb::ColDto);
    ASSERT_TRUE(g->EditCell());
    // 7,5 is over the limit of 5, so the cell goes back to 0 after the message. The commit itself
    // still succeeds.
    g->setEditText("7,5");
    ASSERT_TRUE(g->commitEdit());
    EXPECT_EQ(dialogos.Ultima().texto, "Ha sobrepasado el descuento máximo que puede realizar sobre este producto: 5%");
    EXPECT_EQ(dialogos.Ultima().titulo, "Descuento no válido");
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColDto), "0");
    g->Select(3, PosAb::ColDto);
    ASSERT_TRUE(g->EditCell());
    g->setEditText("5");
    ASSERT_TRUE(g->commitEdit());
    // 3 x 8,00 = 24,00, less 5 % is 22,80. The limit itself is allowed.
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColImporte), "22,80");

    // Esc takes one unit off; on a single unit, and Delete, the line goes.
    g->Select(3, PosAb::ColArticulo);
    dialogos.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(dialogos.Ultima().titulo, "Anular unidad");
    // With three units on the line, Esc takes one and keeps the line.
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColCantidad), "2,00");
    // Two batteries with 5 % off, 15,20, plus the bread at 1,00. The discount stays on the line
    // when its units change.
    EXPECT_EQ(p.Totaleuro()->text(), "16,20 €");
    g->Select(2, PosAb::ColArticulo);
    // The bread has a single unit, so the same key now asks whether to delete the line.
    dialogos.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(dialogos.Ultima().texto, "Pan de barra\n\n¿Desea realmente eliminar la linea actual?");
    ASSERT_EQ(g->Rows(), 3);
    g->Select(2, PosAb::ColArticulo);
    // Answered No, so Delete leaves the line and the total of 15,20 as they were.
    dialogos.Responde(ui::vbNo);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(p.Totaleuro()->text(), "15,20 €");

    dialogos.Responde(ui::vbOK);
    // The ticket on screen has not been paid, so F11 explains how to reach one that has.
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_EQ(dialogos.Ultima().texto, "Solo se imprimen duplicados de tickets que ya estén pagados.\n\nPara imprimir "
                                       "el de un ticket pagado, cárguelo con F8 (Consultar Tickets) y pulse F11.");
    EXPECT_EQ(dialogos.Pendientes(), 0);
}

TEST_F(Terminal, LaBusquedaDeArticulosPorFamiliaYDescripcion)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {QStringLiteral("0000000003")});
    // Gives the batteries a percent sign in their name, which is also the wildcard of a LIKE
    // search. The family is set so that the filter has an article to find.
    data::GrabaFila(data::RsArticulosTabla, [] {
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("Familia", QStringLiteral("0001"));
        data::RsArticulosTabla->setValue("Descripcion", QStringLiteral("Pilas AA 100%"));
    });
    // The number chooses what is searched: 11 lists the articles, and 60 further down the tickets.
    Lisem l(11, abierta);
    EXPECT_EQ(l.LABELBAJO()->text(), "Búsqueda de Artículos  3 Registros");
    ASSERT_GE(l.Combo1()->count(), 2);
    EXPECT_EQ(l.Combo1()->itemText(0), "(Incluir todas las familias)");
    l.Combo1()->setCurrentIndex(1); // the default family 0001
    // Loads the list again with the family chosen above. One article is left out of three, and the
    // label changes to the singular.
    l.CargarListaBusqueda();
    EXPECT_EQ(l.LABELBAJO()->text(), "Búsqueda de Artículos  1 Registro");
    l.Combo1()->setCurrentIndex(0);
    QTest::keyClicks(l.Text1(), "%");
    QTest::keyClick(l.Text1(), Qt::Key_Return);
    // Heading and one row. Taken as a wildcard, the sign would match the three articles and give
    // four rows.
    ASSERT_EQ(l.busi()->Rows(), 2) << "the typed % is a plain character";
    EXPECT_EQ(l.busi()->TextMatrix(1, 1), "Pilas AA 100%");
    l.ElegirFila();
    EXPECT_EQ(l.CodigoElegido(), "0000000003");
    EXPECT_EQ(l.DescripcionElegida(), "Pilas AA 100%");

    Lisem tickets(60, abierta);
    EXPECT_EQ(tickets.LABELBAJO()->text(), "  Búsqueda de Tickets  0 Registros");
    Lisem otra(99, abierta);
    // A number with no search behind it gives a list with just its heading.
    EXPECT_EQ(otra.busi()->Rows(), 1);
}

// A part of a name and Enter list the names that hold it; the arrows then
// go through them from the first, and Enter takes the one they stand on.
TEST_F(Terminal, LaBusquedaPorParteDelNombreSeRecorreConLasFlechas)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    // How many times to press down and up, and the article that has to be chosen in the end.
    struct Caso {
        int abajo, arriba;
        const char *codigo, *nombre;
    };
    // "e" is in Leche entera and Pan de barra, listed in that order.
    for (const Caso &c : {Caso{0, 0, "0000000002", "Leche entera"}, Caso{1, 0, "0000000001", "Pan de barra"},
                          Caso{3, 0, "0000000001", "Pan de barra"}, Caso{1, 1, "0000000002", "Leche entera"}}) {
        // Names the case in a failure as two digits: 31 would be three downs and one up.
        SCOPED_TRACE(c.abajo * 10 + c.arriba);
        Lisem l(11, abierta);
        QTest::keyClicks(l.Text1(), "e");
        QTest::keyClick(l.Text1(), Qt::Key_Return);
        // Heading and two names. "Pilas AA" has no "e" and is left out.
        ASSERT_EQ(l.busi()->Rows(), 3);
        // The first Down is pressed in the text box and goes to the list, standing on its first
        // row without passing it. That is why the case with no further presses takes Leche entera.
        QTest::keyClick(l.Text1(), Qt::Key_Down);
        // The case of three presses goes past the end of a list of two, and the last row stays
        // chosen.
        for (int n = 0; n < c.abajo; ++n)
            QTest::keyClick(l.busi(), Qt::Key_Down);
        for (int n = 0; n < c.arriba; ++n)
            QTest::keyClick(l.busi(), Qt::Key_Up);
        QTest::keyClick(l.busi(), Qt::Key_Return);
        EXPECT_EQ(l.CodigoElegido().toStdString(), c.codigo);
        EXPECT_EQ(l.DescripcionElegida().toStdString(), c.nombre);
    }
}

TEST_F(Terminal, SalirGuardaLoPendienteSiSeQuiereYTermina)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    PosAb &p = *abierta;
    teclea(p.POSREJA(), "1", "1");
    // Yes stores the ticket as pending; No then turns down leaving. The store has happened by
    // then, although the terminal stays.
    dialogos.Responde(ui::vbYes).Responde(ui::vbNo);
    QTest::keyClick(p.POSREJA(), Qt::Key_S);
    EXPECT_EQ(dialogos.Mensajes(), (QStringList{"¿Desea dejar pendiente de cobro el ticket actual?",
                                                "¿Desea realmente abandonar Quintavo?"}));
    EXPECT_EQ(fines, 0) << "No stays";
    EXPECT_EQ(p.Estado()->text(), "2") << "the screen holds the ticket now stored";
    EXPECT_EQ(p.NTic()->text(), "1");
    // Forgets the questions asked so far, so the next check sees the second attempt alone.
    dialogos.Limpia();
    dialogos.Responde(ui::vbYes).Responde(ui::vbYes);
    QTest::keyClick(p.POSREJA(), Qt::Key_S);
    // The question differs from the first time because the ticket is now a stored one being
    // changed.
    EXPECT_EQ(dialogos.Mensajes(), (QStringList{"¿Desea guardar los cambios realizados en el ticket?",
                                                "¿Desea realmente abandonar Quintavo?"}));
    EXPECT_EQ(fines, 1);
    data::AbreBDAlbaranes(); // the end closed every file
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARANNumero, ALBARANCampoLibreDouble5 FROM AlbaranesTabla", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs->hasCurrent());
    EXPECT_EQ(rs->value(0).toDouble(), 1);
    // 2 is pending. The second store wrote over the first, which the end of the recordset below
    // confirms.
    EXPECT_EQ(rs->value(1).toDouble(), 2);
    rs->MoveNext();
    EXPECT_TRUE(rs->eof()) << "one ticket, stored twice";
    rs->Close();
}

TEST_F(Terminal, TresClavesMalasTerminanYUnaCajaSinGrupoSeQuedaEnElInicio)
{
    FInicio inicio;
    ASSERT_TRUE(inicio.Carga());
    // The window proposes the one company and its till by itself, so the seller can be chosen
    // straight away.
    EXPECT_EQ(inicio.Elegido("EMPRESAS"), "00001");
    EXPECT_EQ(inicio.Elegido("CAJAS"), "0001");
    inicio.ToolClick("R0002");
    // Three answers for the three refusals; the one added below is for the notice that the tries
    // are used up.
    for (int i = 0; i < 3; ++i)
        dialogos.Responde(ui::vbOK);
    dialogos.Responde(ui::vbOK);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClicks(inicio.txtclave(), "MALA");
        QTest::keyClick(inicio.txtclave(), Qt::Key_Return);
    }
    EXPECT_EQ(dialogos.Mensajes(),
              (QStringList{"El nombre de usuario o el password no son correctos. Es su intento 1 de 3",
                           "El nombre de usuario o el password no son correctos. Es su intento 2 de 3",
                           "El nombre de usuario o el password no son correctos. Es su intento 3 de 3",
                           "Número de intentos agotados, se procede a finalizar la aplicación"}));
    // The third failure ends the terminal, once.
    EXPECT_EQ(fines, 1);

    // A till whose group is not among the device groups (the end closed every file).
    data::AbreBDCajas();
    data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
    // The till now points to device group 0009, which was not created; group 0001 is the one that
    // exists.
    data::GrabaFila(data::RsCAJASTABLA, [] {
        data::RsCAJASTABLA->Edit();
        data::RsCAJASTABLA->setValue("CAJASTIPOTERMINAL", QStringLiteral("0009"));
    });
    FInicio otra;
    dialogos.Limpia();
    dialogos.Responde(ui::vbNo);
    // The password is right this time, yet the entry signal does not come, because the missing
    // group is found first.
    EXPECT_FALSE(entra(otra));
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto, "Falta asignar el grupo de dispositivos a la caja, esta tarea se realiza desde "
                                       "el servidor\n¿Desea ejecutar la aplicación de Servidor?");
    EXPECT_EQ(dialogos.Ultima().titulo, "Configuración de Servidor");
    EXPECT_EQ(fines, 1) << "No keeps the start window";
    // The company was remembered although the login went no further.
    EXPECT_EQ(pos::LeeEleccionRecordada("EmpresaSeleccionada"), "00001");
}

TEST_F(Terminal, LaAperturaRechazaLoQueNoEsUnNumeroYSalirPregunta)
{
    // There is no login here, so the till is put into the state by hand and its table opened; the
    // window takes its proposal from that row.
    pos::terminal().CajaActiva = "0001";
    data::AbreBDCajas();
    frmApertura d;
    d.show();
    EXPECT_EQ(d.txtCantidad()->text(), "150,00");
    d.txtCantidad()->setFocus();
    d.txtCantidad()->clear();
    QTest::keyClicks(d.txtCantidad(), "12a34.5");
    EXPECT_EQ(d.txtCantidad()->text(), "12a34,5") << "kept as typed, the point the separator";
    dialogos.Responde(ui::vbOK);
    QTest::keyClick(d.txtCantidad(), Qt::Key_Return);
    EXPECT_EQ(dialogos.Ultima().texto.toStdString(),
              "«12a34,5» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 decimales "
              "como mucho.");
    EXPECT_EQ(d.txtCantidad()->text(), "12a34,5");
    // Saldo stays empty until an amount is accepted. The refused text leaves no amount that a
    // caller could take for the opening balance.
    EXPECT_FALSE(d.Saldo());
    dialogos.Limpia();
    d.txtCantidad()->selectAll();
    QTest::keyClicks(d.txtCantidad(), "1234.5");
    QTest::keyClick(d.txtCantidad(), Qt::Key_Return);
    // Accepting writes the amount out again with the thousands point and two decimals: 1234.5
    // becomes 1.234,50.
    EXPECT_EQ(d.txtCantidad()->text(), "1.234,50");
    EXPECT_EQ(d.Saldo(), 1234.5);

    frmApertura otra;
    otra.show();
    otra.txtCantidad()->setText("1,2,3");
    // Four answers in order: OK to the unreadable amount, OK to the empty one, then No and Yes to
    // the two attempts to leave below.
    dialogos.Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbYes);
    otra.Aceptar();
    otra.txtCantidad()->clear();
    otra.Aceptar();
    EXPECT_EQ(dialogos.Mensajes(),
              (QStringList{"«1,2,3» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 "
                           "decimales como mucho.",
                           "Indique la cantidad con la que desea realizar la apertura de Caja"}));
    EXPECT_FALSE(otra.Saldo());
    // Leaving the opening asks first. No keeps the terminal running; the second time, Yes ends it.
    otra.Salir();
    EXPECT_EQ(fines, 0);
    otra.Salir();
    EXPECT_EQ(fines, 1);
}

// Does not use the fixture, so there is no company or till prepared. The program is started as a
// separate process and is seen through what it reports: exit code, messages, windows and output.
TEST(EjecutableQuintavoTerm, SinEmpresaPideElServidorYTermina)
{
    const test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("QuintavoTerm"), {});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    // Ends in good order: a missing configuration is a message to the user and not a failed run.
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.mensajes(), QStringList{"Faltan datos de configuración en el servidor, hay que configurar"});
    EXPECT_TRUE(s.ventanas().isEmpty());
    EXPECT_EQ(s.salida, QString());
    // The shared databases are created on the way even though the program ends, so the server
    // finds them to be filled in.
    for (const char *f : {"Empresas de Torvex.mdb", "Configuracion de Cajas.MDB", "Configuracion de dispositivos.mdb"})
        EXPECT_TRUE(pos::ExisteFicheroEnCarpeta(CarpetaPrograma(), QString::fromLatin1(f))) << f;
}

TEST_F(Terminal, ElEjecutableAbreSuInicioYNoArrancaDosVeces)
{
    // The separate process opens the databases the set-up left closed, and gets as far as its
    // start window.
    test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("QuintavoTerm"), {});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.ventanas(), QStringList{"FInicio"});
    EXPECT_EQ(s.mensajes(), QStringList());
    EXPECT_EQ(s.salida, QStringLiteral("QuintavoTerm: ventana de inicio abierta\n"));

    // This process takes the program's single-copy lock and holds it while the program is started
    // again. The second run then shows the notice and opens no window.
    CopiaUnica otra(QStringLiteral("QuintavoTerm"));
    ASSERT_TRUE(otra.Adquiere());
    s = test::ArrancaEjecutable(QStringLiteral("QuintavoTerm"), {});
    ASSERT_TRUE(s.termino);
    EXPECT_EQ(s.mensajes(), QStringList{"Otra copia de Quintavo ya está ejecutándose en este ordenador. Pulse ACEPTAR "
                                        "y vuelva a la ventana de Quintavo, que sigue abierta."});
    EXPECT_TRUE(s.ventanas().isEmpty());
    EXPECT_EQ(s.salida, QString());
}


TEST_F(Terminal, PublicidadSegunSuInterruptorYBienvenida)
{
    // The test's own end of the display's port. It has to be open before the screen loads, or the
    // first frame would be missed.
    test::Pseudoterminal pantallaCliente("COM6");
    PosAb *p = abrePantalla();
    ASSERT_NE(p, nullptr);
    const auto recibe = [&](const QByteArray &esperado) {
        EXPECT_EQ(pantallaCliente.Lee(int(esperado.size())).toStdString(), esperado.toStdString());
    };
    // Changes one field of the till's row with SQL. A column name cannot be a bound parameter, so
    // it is put into the text, while the value is bound; an empty QVariant stores NULL.
    const auto caja = [](const char *campo, const QVariant &valor) {
        data::BaseCajas->Execute(QStringLiteral("UPDATE CAJASTABLA SET %1 = ? WHERE CAJASCODIGO = '0001'").arg(QLatin1String(campo)),
                                 {valor});
    };
    // Takes the frame of the screen's load out of the port, so that the reads below start with
    // what the test causes.
    recibe(visor("Quintavo", "KESTRELON"));
    // Switched off: the labels only; the next bytes are the welcome's.
    const QString movil = QStringLiteral("Ofertas de temporada en toda la tienda ").repeated(10);
    caja("CAJASPUBLITEXTOMOVIL", movil);
    caja("CAJASACTIVARPUBLI", QStringLiteral("0"));
    // Nothing is read from the port after this call. Bytes sent by mistake would turn up at the
    // front of the next frame and fail its comparison.
    p->MuestraPublicidadVisor();
    EXPECT_EQ(p->Tit1()->text(), "Quintavo");
    EXPECT_EQ(p->Tit2()->text(), movil.left(30));
    // On: the moving text is written once, cut to the display's width.
    caja("CAJASACTIVARPUBLI", QStringLiteral("1"));
    p->MuestraPublicidadVisor();
    // The label keeps 30 characters of the moving text and the display 20, which is just "Ofertas
    // de temporada".
    recibe(visor("Quintavo", "Ofertas de temporada"));
    // A text without any value leaves labels and display as they were.
    caja("CAJASPUBLITEXTO", QVariant());
    p->MuestraPublicidadVisor();
    EXPECT_EQ(p->Tit1()->text(), "Quintavo");
    p->MuestraBienvenidaVisor();
    // Being the very next frame, it also proves that the empty text above sent nothing to the
    // display.
    recibe(visor("Bienvenido", "Ferreteria Lozano"));
    EXPECT_EQ(p->Tit2()->text(), "Ferreteria Lozano");
}

// Session 1 opened with 150: paid tickets 101 in cash (30) and 102 by card
// (20), a pending 103 and 12,50 taken out in cash; the till prints its
// counts on the ticket printer.
class ArqueoTerminal : public Terminal
{
protected:
    // Opens the screen and then writes sales and movement straight into the tables, which is
    // quicker than selling and gives the numbers the counts expect. Null when the screen did not
    // open.
    PosAb *abreConVentas()
    {
        PosAb *p = abrePantalla();
        if (!p)
            return nullptr;
        data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMOPCPREPAGO = '0' WHERE FORMCODIGO = '0002'");
        // "0" sends the counts to the ticket printer. It is stored before the count window is
        // opened, which looks at it when it is made.
        data::BaseCajas->Execute("UPDATE CAJASTABLA SET CAJASIMPARQUEOS = '0' WHERE CAJASCODIGO = '0001'");
        // Number, payment method, total and state. The rows belong to session 1 with count 0, that
        // is, not counted yet; 103 has state 2, pending, and has to stay out of the counts.
        for (const auto &[numero, forma, total, estado] :
             {std::tuple{101, "0001", 30.0, 1}, std::tuple{102, "0002", 20.0, 1}, std::tuple{103, "0001", 9.0, 2}})
            data::BaseAlbaranes->Execute(
                "INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANNumFPAGO, ALBARANTotal, ALBARANCodigoCaja, "
                "ALBARANNumeroAperturaCierre, ALBARANNumeroArqueo, ALBARANCampoLibreDouble5) VALUES (?, 'T1', ?, ?, '0001', 1, 0, ?)",
                {numero, QString::fromLatin1(forma), total, estado});
        // The 1 at the end marks money going out, so the 12,5 lowers the cash that should be in
        // the drawer.
        data::BaseMovimientos->Execute("INSERT INTO MOVIMIENTOS (NUM, CODCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, CONCEPTO, "
                                       "FORMPAGO, IMPORTE, CODGRUPO, ENTRADASALIDA) VALUES (1, '0001', 1, 0, 'Repartidor', "
                                       "'0001', 12.5, '0002', 1)");
        return p;
    }
    // Puts into one line which count each ticket (T) and movement (M) belongs to, followed by the
    // stored counts (A). "T101:1 T103:0" says that 101 is in count 1 and 103 in none.
    static QString marcas()
    {
        QStringList r;
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            "SELECT ALBARANNumero, ALBARANNumeroArqueo FROM AlbaranesTabla ORDER BY ALBARANNumero", dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            r << QStringLiteral("T%1:%2").arg(rs->value(0).toInt()).arg(rs->value(1).toInt());
        rs = data::BaseMovimientos->OpenRecordset("SELECT NUM, NUMEROARQUEO FROM MOVIMIENTOS", dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            r << QStringLiteral("M%1:%2").arg(rs->value(0).toInt()).arg(rs->value(1).toInt());
        // A count's row gives its number, the balance before it, the expected and the counted
        // amount, their difference and the seller.
        rs = data::BaseOperaciones->OpenRecordset(
            "SELECT NUMEROARQUEO, SALDOANTERIOR, SALDOACTUALTEORICO, SALDOACTUALREAL, DIFERENCIAARQUEO, NOMBREUSUARIO "
            "FROM ARQUEOCAJA", dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList c;
            for (int i = 0; i < 6; ++i)
                c << rs->value(i).toString();
            r << QStringLiteral("A") + c.join(u'|');
        }
        return r.join(u' ');
    }
    // Types the counted cash and other payments as a seller does.
    static void cuenta(ui::FlexGrid *g, const char *efectivo, const char *otros)
    {
        // The window has to have the cash cell open already. Enter moves on to row 2, whose cell
        // is then opened here.
        ASSERT_TRUE(g->isEditing());
        QTest::keyClicks(g->editorWidget(), efectivo);
        QTest::keyClick(g->editorWidget(), Qt::Key_Return);
        ASSERT_EQ(g->Row(), 2);
        ASSERT_TRUE(g->EditCell());
        QTest::keyClicks(g->editorWidget(), otros);
        QTest::keyClick(g->editorWidget(), Qt::Key_Return);
    }
    // Copies the grid as text from the given row on. Callers pass the number of heading rows they
    // want left out: 2 for the detail, 1 for the count, 0 for the totals.
    static QStringList filas(ui::FlexGrid *g, int desde)
    {
        QStringList r;
        for (int f = desde; f < g->Rows(); ++f) {
            QStringList c;
            for (int col = 0; col < g->Cols(); ++col)
                c << g->TextMatrix(f, col);
            r << c.join(u'|');
        }
        return r;
    }
};

// Whether a widget is seen whole inside its window.
bool entero(QWidget *w)
{
    // The widget's corner is carried over to the window's coordinates before comparing. Being at
    // least as wide as its size hint matters too: a label can be inside the window and still have
    // its text cut.
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return w->isVisible() && w->window()->rect().contains(r) && w->width() >= w->sizeHint().width();
}

// The sales screen and the count window on a 1280x1024 screen: every column
// of the ticket and the whole total in sight, the count's rows above any
// scroll bar. The pictures are left for people to look at.
TEST_F(ArqueoTerminal, EnUnaPantallaDe1280x1024TodoSeVe)
{
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    // A day's worth of tickets: the count's list scrolls.
    for (int n = 104; n < 140; ++n)
        data::BaseAlbaranes->Execute(
            "INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANNumFPAGO, ALBARANTotal, ALBARANCodigoCaja, "
            "ALBARANNumeroAperturaCierre, ALBARANNumeroArqueo, ALBARANCampoLibreDouble5) VALUES (?, 'T1', '0001', 1, "
            "'0001', 1, 0, 1)",
            {n});
    p->resize(1280, 1024);
    ui::FlexGrid *g = p->POSREJA();
    // Set at the end of the timer's checks, so a count window that did not open, or a check that
    // left early, is noticed after F9.
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // Lets the window be laid out before positions and scroll bars are measured.
        QApplication::processEvents();
        ASSERT_EQ(w->GridArqueoDetalle()->TextMatrix(w->GridArqueoDetalle()->Rows() - 1, 0), "Repartidor");
        EXPECT_TRUE(w->GridArqueoDetalle()->verticalScrollBar()->isVisible());
        // Scrolled down first, so that the last row is the one that should be in sight.
        w->GridArqueoDetalle()->scrollToBottom();
        for (ui::FlexGrid *r : {w->GridArqueoDetalle(), w->GridTotales(), w->GridArqueo()}) {
            SCOPED_TRACE(r->objectName().toStdString());
            EXPECT_FALSE(r->horizontalScrollBar()->isVisible());
            // The bottom edge of the last row, and the right edge of the last column below, have
            // to lie inside the visible part of the grid.
            const int ultima = r->Rows() - 1;
            EXPECT_LE(r->rowViewportPosition(ultima) + r->rowHeight(ultima), r->viewport()->height())
                << "its last row in sight";
            const int columna = r->Cols() - 1;
            EXPECT_LE(r->columnViewportPosition(columna) + r->columnWidth(columna), r->viewport()->width())
                << "its last column in sight";
        }
        // The screen as the seller sees it: the count window over the terminal.
        QPixmap pantalla = p->grab();
        QPainter pintor(&pantalla);
        pintor.drawPixmap((pantalla.width() - w->width()) / 2, (pantalla.height() - w->height()) / 2, w->grab());
        pintor.end();
        pantalla.save(test::artifactDir() + "/QuintavoTerm-Arqueo-1280x1024.png");
        visto = true;
        w->ToolClick("Salir");
    });
    QTest::keyClick(g, Qt::Key_F9);
    EXPECT_TRUE(visto);

    // 3 x 1,00 + 1,50 + 12 x 8,00 = 100,50, a total wide enough to test the space kept for it.
    teclea(g, "1", "3");
    teclea(g, "2", "1");
    teclea(g, "3", "12");
    g->Select(2, PosAb::ColCantidad);
    // The long name is written into the grid alone; article and amount stay the same. It tries to
    // push the number columns out of sight.
    g->setTextMatrix(2, PosAb::ColDescripcion, QStringLiteral("Pilas alcalinas AA, paquete de cuatro unidades"));
    QApplication::processEvents();
    EXPECT_EQ(p->Totaleuro()->text(), "100,50 €");
    EXPECT_TRUE(entero(p->Totaleuro()));
    // The width of each of these columns is compared with the drawn width of its texts plus 6
    // pixels of margin, for the heading as well as for the lines.
    for (int c : {int(PosAb::ColArticulo), int(PosAb::ColCantidad), int(PosAb::ColPrecio), int(PosAb::ColDto),
                  int(PosAb::ColImporte)})
        for (int f = 0; f < g->Rows(); ++f)
            EXPECT_GE(g->columnWidth(c),
                      g->fontMetrics().horizontalAdvance(g->model()->index(f, c).data().toString()) + 6)
                << "row " << f << " column " << c << " shows its whole text";
    EXPECT_GE(g->columnWidth(PosAb::ColDescripcion), 400) << "the description takes the room left";
    const int derecha = g->columnViewportPosition(PosAb::ColImporte) + g->columnWidth(PosAb::ColImporte);
    EXPECT_LE(derecha, g->viewport()->width()) << "the Importe column ends inside the grid";
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    p->grab().save(test::artifactDir() + "/QuintavoTerm-PosAb-1280x1024.png");
}

TEST_F(ArqueoTerminal, F9CuentaLaCajaConDescuadreGuardaMarcaEImprime)
{
    test::Pseudoterminal impresora("LPT1");
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    int cierres = 0;
    // The closing is replaced by a counter, since this test is about the count. It shows whether
    // the window reached the closing at all.
    frmArqueoyCierre::FijaRealizaCierre([&](frmArqueoyCierre &) { ++cierres; });
    // The counter above is a local of this test, so the hook has to be taken away before another
    // test opens the window.
    test::alTerminar([] { frmArqueoyCierre::FijaRealizaCierre({}); });
    QStringList detalle, totales, teorico, real;
    // Each starts at the opposite of what is expected, so none can pass unless the window was
    // really worked with.
    bool cierreAntes = true, cierreDespues = false, arqueoDespues = true, editable = true;
    QString ocupado;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        ocupado = p->Tit1()->text();
        // Taken before an amount is typed, to compare later with the figures after the count.
        detalle = filas(w->GridArqueoDetalle(), 2);
        totales = filas(w->GridTotales(), 0);
        teorico = filas(w->GridArqueo(), 1);
        cierreAntes = w->ActiveBar22()->Tools("Cierre")->Enabled();
        // Does nothing yet. The counter ends at 1, so of the two clicks on the closing only the
        // one after the stored count went through.
        w->ToolClick("Cierre"); // no count stored yet: the closing is not reached
        EXPECT_EQ(w->txtFecha()->text(), "15/06/2026");
        EXPECT_EQ(w->txtNombreRepresentante()->text(), " Marta Ruiz");
        EXPECT_EQ(w->ConsultarTipoImpresora(), "ImpresoraTickets");
        // Letters and a minus in the cash are refused where they are typed,
        // naming them, the cell open with them; the point types the comma.
        {
            ui::FlexGrid *a = w->GridArqueo();
            dialogos.Responde(ui::vbOK);
            // Sent to the cell the window opened by itself; cuenta relies on the same. The sign
            // and the letter stay in the text so that the message can quote them.
            QTest::keyClicks(a->editorWidget(), "-1a60.5");
            QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            EXPECT_TRUE(a->isEditing() && a->Row() == 1);
            EXPECT_EQ(dialogos.Ultima().texto.toStdString(),
                      "«-1a60,5» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 "
                      "decimales como mucho.");
            a->setEditText(QString());
        }
        // The other payments take an amount either way and refuse the rest
        // alike: one that did not read would leave the total counted behind.
        {
            ui::FlexGrid *a = w->GridArqueo();
            // 160,50 is taken and Enter moves on to the other payments on row 2.
            QTest::keyClicks(a->editorWidget(), "160.5");
            QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            ASSERT_EQ(a->Row(), 2);
            ASSERT_TRUE(a->EditCell());
            dialogos.Responde(ui::vbOK);
            // The last character is the letter o and not a zero. This cell accepts a minus, so its
            // message names amounts in either direction.
            QTest::keyClicks(a->editorWidget(), "2o");
            QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            EXPECT_TRUE(a->isEditing() && a->Row() == 2);
            EXPECT_EQ(dialogos.Ultima().texto.toStdString(),
                      "«2o» no es un importe: escriba una cifra de menos de 1.000.000.000.000 en más o en menos, con 2 "
                      "decimales como mucho.");
            a->setEditText(QString());
            QTest::keyClicks(a->editorWidget(), "20");
            QTest::keyClick(a->editorWidget(), Qt::Key_Return);
        }
        real = filas(w->GridArqueo(), 1);
        w->grab().save(test::artifactDir() + "/frmArqueoyCierre.png");
        // Yes to storing a count that does not square, and Yes to printing it.
        dialogos.Responde(ui::vbYes).Responde(ui::vbYes);
        w->ToolClick("Arqueo");
        // Storing turns the window round: the closing becomes available, and counting again does
        // not.
        cierreDespues = w->ActiveBar22()->Tools("Cierre")->Enabled();
        arqueoDespues = w->ActiveBar22()->Tools("Arqueo")->Enabled();
        editable = w->GridArqueo()->isEnabled();
        w->ToolClick("Arqueo"); // off now: nothing happens
        w->ToolClick("Cierre");
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);

    EXPECT_EQ(ocupado, "TERMINAL OCUPADO");
    // Opening balance, cash in, cash out and other payments stand in their own columns. The
    // pending ticket 103 is not listed.
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|150,00|||\n"
                                                 "Ticket nº 101|30,00|||\n"
                                                 "Ticket nº 102|||20,00|\n"
                                                 "Repartidor||12,50||");
    EXPECT_EQ(totales.join(u'\n').toStdString(), "Totales ...|180,00|12,50|20,00|0,00");
    // Expected cash is 150 + 30 - 12,50 = 167,50. With nothing counted yet, the whole of it shows
    // as missing.
    EXPECT_EQ(teorico.join(u'\n').toStdString(), "Efectivo|0,00|167,50|-167,50\n"
                                                 "Otros|0,00|20,00|-20,00\n"
                                                 "Totales ...|0,00|187,50|-187,50");
    // 160,50 - 167,50 = -7,00 in cash, and the other payments square at 20,00. The totals carry
    // the same -7,00.
    EXPECT_EQ(real.join(u'\n').toStdString(), "Efectivo|160,50|167,50|-7,00\n"
                                              "Otros|20,00|20,00|0,00\n"
                                              "Totales ...|180,50|187,50|-7,00");
    EXPECT_FALSE(cierreAntes);
    EXPECT_TRUE(cierreDespues);
    EXPECT_EQ(cierres, 1);
    EXPECT_FALSE(arqueoDespues);
    EXPECT_FALSE(editable);
    // The two refusals, the question about the difference and the one about printing. The clicks
    // on tools that were off brought up no box.
    EXPECT_EQ(dialogos.Mensajes(), (QStringList{"«-1a60,5» no es un importe: escriba una cifra sin signo de menos de "
                                                "1.000.000.000.000, con 2 decimales como mucho.",
                                                "«2o» no es un importe: escriba una cifra de menos de "
                                                "1.000.000.000.000 en más o en menos, con 2 decimales como mucho.",
                                                "Existe un descuadre: faltan 7,00 € en la caja.\n\n¿Desea realmente "
                                                "grabar el arqueo de caja?",
                                                "¿Desea imprimir el arqueo de caja?"}));
    EXPECT_EQ(dialogos.Peticiones()[2].titulo, "Grabar arqueo");
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
    // What it counted is stamped, the pending ticket is not; the count's
    // number is the till's first.
    EXPECT_EQ(marcas().toStdString(), "T101:1 T102:1 T103:0 M1:1 A1|150|187.5|180.5|-7|Marta Ruiz");
    // The whole count as it goes to the printer. The amounts are the ones the grid showed, set to
    // the right, and 0xF3 is the accented o of "teórico" in the printer's single-byte text.
    const QByteArray esperado = "\r\n========================\r\nARQUEO DE CAJA\r\n========================\r\n\r\n"
                                "Caja: 0001\r\nEmpresa: 00001\r\nVendedor: Marta Ruiz\r\nFecha: 15/06/2026\r\n"
                                "Hora: 10:00:00\r\n\r\n"
                                "------------------------\r\nForma de Pago: EFECTIVO \r\n------------------------\r\n"
                                "Arqueo real   :   160,50\r\nArqueo te\xf3rico:   167,50\r\nResultado     :    -7,00\r\n\r\n"
                                "------------------------\r\nForma de Pago: OTROS    \r\n------------------------\r\n"
                                "Arqueo real   :    20,00\r\nArqueo te\xf3rico:    20,00\r\nResultado     :     0,00\r\n\r\n"
                                "------------------------\r\nRESULTADOS              \r\n------------------------\r\n"
                                "Arqueo real   :   180,50\r\nArqueo te\xf3rico:   187,50\r\nResultado     :    -7,00\r\n"
                                // Fed past the cutter, as a ticket is, then cut.
                                "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\x1bi\r\n\r\n";
    // The count was printed with the drawer left alone: the first bytes are an empty line and the
    // title, with no drawer command before them.
    EXPECT_EQ(impresora.Lee(int(esperado.size())).toStdString(), esperado.toStdString());
    // The welcome once the window is gone.
    EXPECT_EQ(p->Tit1()->text(), "Bienvenido");
}

TEST_F(ArqueoTerminal, ElCierreDeCajaCierraLaSesionConElArqueoRealImprimeYTermina)
{
    test::Pseudoterminal impresora("LPT1");
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    // Puts the real closing behind the window's tool, in place of the counter used in the test
    // above. It is taken out again at the end.
    quintavo::InstalaCierreTerminal();
    test::alTerminar([] { frmArqueoyCierre::FijaRealizaCierre({}); });
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        cuenta(w->GridArqueo(), "160.5", "20");
        // Store the count without printing it; then the closing, printed.
        dialogos.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        // Four answers: the closing itself, the notice of what was done, the printing, and the
        // notice that the terminal will end.
        dialogos.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbYes).Responde(ui::vbOK);
        w->ToolClick("Cierre");
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);

    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
    // The first two messages belong to the count and are skipped. Of the 160,50 in cash, 150,00
    // stay as the till's float and 10,50 are to be taken out.
    EXPECT_EQ(dialogos.Mensajes().mid(2).join(u'\n').toStdString(),
              QStringList({"¿Desea realmente realizar el cierre de caja?",
                                                       "No había tickets cobrados que facturar.\n\nLa caja ha quedado "
                                                       "cerrada.\n\nEn la caja hay 160,50 € en efectivo: retire 10,50 "
                                                       "€ y deje 150,00 €, el remanente de la caja, que propone la "
                                                       "apertura de la próxima sesión.",
                                                       "¿Desea imprimir el Cierre de caja?",
                                                       "A continuación se cerrará Quintavo"})
                  .join(u'\n')
                  .toStdString());
    EXPECT_EQ(fines, 1);
    // The terminal's end closed its files.
    data::AbreBDOperaciones();
    // The session's row is closed with date, seller and balance. 180,5 is the counted total, 160,5
    // in cash and 20 in other payments, and not the expected 187,5.
    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        "SELECT CIERREFECHA, CIERRESALDO, CIERRENOMBREUSUARIO FROM APERTURACIERRECAJA WHERE NUMEROAPERTURACIERRE = 1",
        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toDate(), QDate(2026, 6, 15));
    EXPECT_EQ(rs->value(1).toDouble(), 180.5);
    EXPECT_EQ(rs->value(2).toString(), "Marta Ruiz");
    rs->Close();
    // The first 60 bytes are enough to find the title of the closing. The layout itself is checked
    // with the count.
    EXPECT_TRUE(impresora.Lee(60).contains("CIERRE DE CAJA"));
}

// The till's other terminal takes 40,00 in cash after this window's count:
// the closing sends the seller back to counting, and then closes.
TEST_F(ArqueoTerminal, UnCobroEnOtroTerminalTrasElArqueoVuelveACargarLoQueFaltaPorContar)
{
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    quintavo::InstalaCierreTerminal();
    test::alTerminar([] { frmArqueoyCierre::FijaRealizaCierre({}); });
    QStringList detalle;
    QString contadas;
    bool arqueo = false, cierre = true, editable = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // 167,50 is just what is expected, so the question is the plain one about storing and not
        // the one about a difference.
        cuenta(w->GridArqueo(), "167,5", "20");
        dialogos.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        // A paid cash ticket of this session with count 0, written as another terminal would leave
        // it after the count was stored.
        data::BaseAlbaranes->Execute(
            "INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANNumFPAGO, ALBARANTotal, ALBARANCodigoCaja, "
            "ALBARANNumeroAperturaCierre, ALBARANNumeroArqueo, ALBARANCampoLibreDouble5) VALUES (104, 'T1', '0001', 40, "
            "'0001', 1, 0, 1)");
        // Said at once, with no question about a closing that would not be made.
        dialogos.Responde(ui::vbOK);
        // The closing finds the uncounted ticket and does not go through. The window loads what is
        // left to count and opens the cash cell again.
        w->ToolClick("Cierre");
        detalle = filas(w->GridArqueoDetalle(), 2);
        arqueo = w->ActiveBar22()->Tools("Arqueo")->Enabled();
        cierre = w->ActiveBar22()->Tools("Cierre")->Enabled();
        editable = w->GridArqueo()->isEnabled() && w->GridArqueo()->isEditing();
        // Counted again, from the first count's cash of 167,50: its 20 of
        // other payments were counted then and are not in the drawer.
        cuenta(w->GridArqueo(), "207,5", "0");
        dialogos.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        // Read inside the window, before the closing ends the terminal and closes its files.
        contadas = marcas();
        dialogos.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
        w->ToolClick("Cierre");
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);

    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
    ASSERT_GE(dialogos.Mensajes().size(), 3);
    // Messages 0 and 1 are the first count's questions, so index 2 is what the closing answered.
    EXPECT_TRUE(dialogos.Mensajes()[2].startsWith("Después del arqueo se han cobrado tickets"))
        << dialogos.Mensajes()[2].toStdString();
    // The new count starts from the 167,50 in cash already counted and lists ticket 104 alone,
    // which gives the 207,50 typed above.
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|167,50|||\nTicket nº 104|40,00|||");
    // The window is back to the state before a count: it can be counted, and not closed.
    EXPECT_TRUE(arqueo);
    EXPECT_FALSE(cierre);
    EXPECT_TRUE(editable);
    EXPECT_EQ(fines, 1);
    // Each paid ticket in one count: 101 and 102 in the first, 104 in the second.
    EXPECT_EQ(contadas.toStdString(), "T101:1 T102:1 T103:0 T104:2 M1:1 A1|150|187.5|187.5|0|Marta Ruiz "
                                      "A2|167.5|207.5|207.5|0|Marta Ruiz");
    data::AbreBDOperaciones();
    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        "SELECT CIERRESALDO FROM APERTURACIERRECAJA WHERE NUMEROAPERTURACIERRE = 1 AND CIERREFECHA IS NOT NULL",
        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof());
    // The session is closed with the second count's total. The 20 of other payments from the first
    // count is not in it.
    EXPECT_EQ(rs->value(0).toDouble(), 207.5);
    rs->Close();
}

TEST_F(ArqueoTerminal, UnArqueoQueNoSeGuardaNoMarcaNadaYSigueAbierto)
{
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    // The error is thrown just before the count is confirmed, when its rows have been written but
    // not yet made final. This is the point at which a half-stored count could remain.
    pos::ArqueoCaja::FijaAntesDeConfirmar([] { throw dao::Error(3050); });
    test::alTerminar([] { pos::ArqueoCaja::FijaAntesDeConfirmar({}); });
    bool arqueo = false, cierre = true;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        cuenta(w->GridArqueo(), "167,5", "20");
        // Yes to storing the count, OK to the message that it could not be done.
        dialogos.Responde(ui::vbYes).Responde(ui::vbOK);
        w->ToolClick("Arqueo");
        arqueo = w->ActiveBar22()->Tools("Arqueo")->Enabled();
        cierre = w->ActiveBar22()->Tools("Cierre")->Enabled();
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    ASSERT_EQ(dialogos.Mensajes().size(), 2);
    EXPECT_EQ(dialogos.Mensajes()[0], "¿Desea realmente grabar el arqueo de caja?");
    EXPECT_TRUE(dialogos.Mensajes()[1].startsWith("No se ha podido grabar el arqueo de caja: "));
    // The count can be tried again in the same window, and the closing stays out of reach.
    EXPECT_TRUE(arqueo);
    EXPECT_FALSE(cierre);
    // The marks are back at 0 and there is no count row, so the failed store was undone as a
    // whole.
    EXPECT_EQ(marcas().toStdString(), "T101:0 T102:0 T103:0 M1:0");
}

TEST_F(ArqueoTerminal, ComoInformeEnLaImpresoraElegida)
{
    // Stands in for the system's printers with two named ones, and writes what is printed to files
    // in its own folder.
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina"), QStringLiteral("Mostrador")}, test::freshDir("impresiones"));
    recursos::InstalaRecursos(); // the shipped count template
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    // Changes the till to report printing. It comes after the helper, which sets "0", and before
    // F9 makes the window.
    data::BaseCajas->Execute("UPDATE CAJASTABLA SET CAJASIMPARQUEOS = '1' WHERE CAJASCODIGO = '0001'");
    QStringList vista, elegidas;
    QString tipo, copiasActivas;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        tipo = w->ConsultarTipoImpresora();
        copiasActivas = w->POP()->Tools("Copias")->Enabled() ? "si" : "no";
        cuenta(w->GridArqueo(), "167,5", "20");
        // Fills the menu with the printers. They have to be listed before one of them can be
        // clicked.
        w->Impresoras();
        dialogos.Responde(ui::vbOK);
        w->PopToolClick("Mostrador");
        // Collects the printers that are ticked; the result has to be the chosen one alone.
        for (const auto &t : w->POP()->Bands("IMPRESORAS")->ToolList())
            if (t && t->Checked())
                elegidas << t->Name();
        w->POP()->Tools("Copias")->setListIndex(1);
        // Not stored: No prints what the grid shows and keeps the count to store.
        dialogos.Responde(ui::vbNo).Responde(ui::vbNo);
        // Printing and previewing each ask first whether to store the count, and both are answered
        // No.
        w->ToolClick("Imprimir");
        w->ToolClick("Visualizar");
        // The preview windows are found by their object name. The text of the first page is taken
        // here, before the count window is left.
        for (QWidget *v : w->findChildren<QWidget *>("VistaPreviaTerminal"))
            vista = static_cast<report::VistaPrevia *>(v)->Documento().Textos(0);
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    EXPECT_EQ(tipo, "ImpresoraNormal");
    EXPECT_EQ(copiasActivas, "si");
    EXPECT_EQ(elegidas, QStringList{"Mostrador"});
    EXPECT_EQ(dialogos.Mensajes().join(u"\n").toStdString(), QStringList({"Impresora predeterminada: Mostrador", "¿Desea grabar el arqueo de caja?",
                                                "¿Desea grabar el arqueo de caja?"}).join(u"\n").toStdString());
    // Request 0 is the notice about the chosen printer, so the two questions are at 1 and 2.
    EXPECT_EQ(dialogos.Peticiones()[1].titulo, "Imprimir Arqueo");
    EXPECT_EQ(dialogos.Peticiones()[2].titulo, "Visualizar Arqueo");
    // One printed job: the preview did not print. Entry 1 of the copies list, counted from 0, is
    // two copies.
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_EQ(impresoras.Impresiones()[0].impresora, "Mostrador");
    EXPECT_EQ(impresoras.Impresiones()[0].copias, 2);
    test::guardaArtefacto(impresoras.Impresiones()[0].fichero, "ArqueoCaja.pdf");
    EXPECT_TRUE(vista.contains("ARQUEO DE CAJA")) << vista.join(u'|').toStdString();
    EXPECT_TRUE(vista.contains("167,50")) << vista.join(u'|').toStdString();
    // Printed and previewed, and still nothing is marked as counted.
    EXPECT_EQ(marcas().toStdString(), "T101:0 T102:0 T103:0 M1:0");
    // The figures of the report go through this table. It was filled twice, for the print and for
    // the preview, and holds one row.
    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        "SELECT CAJA, USUARIO, EFECTIVOARQUEOREAL, TOTALRESULTADO FROM ARQUEOIMPRESION", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs->hasCurrent());
    EXPECT_EQ(QStringList({rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toString()}),
              (QStringList{"0001", "Marta Ruiz", "167,50", "0,00"}));
    rs->MoveNext();
    EXPECT_TRUE(rs->eof()) << "one row per till";
}

// A till without its ticket printer, whose counts print on it: nothing asks
// to print what cannot be printed. Imprimir says why before it offers to
// store the count, the stored count asks no print question, and the
// closing's notice says why it is not printed instead of asking.
TEST_F(ArqueoTerminal, SinImpresoraDeTicketsNadaPreguntaPorLoQueNoSePuedeImprimir)
{
    puertos_[2]->Cierra(QDir(test::workDir()).filePath(QStringLiteral("sin-impresora/lpt1")));
    // Answers for the two boxes about the printer while the screen loads, so they have to be
    // queued before the helper opens it.
    dialogos.Responde(ui::vbNo).Responde(ui::vbOK);
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(pos::DispositivosTerminal::actual().HayImpresora());
    quintavo::InstalaCierreTerminal();
    test::alTerminar([] { frmArqueoyCierre::FijaRealizaCierre({}); });
    // The messages of the load are dropped, so the list checked at the end starts with the
    // window's own.
    dialogos.Limpia();
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        cuenta(w->GridArqueo(), "167,5", "20");
        dialogos.Responde(ui::vbOK);
        QTest::keyClick(w->windowHandle(), Qt::Key_I, Qt::AltModifier);
        QTest::qWait(150); // the button's click comes after it shows
        EXPECT_EQ(w->ArqueoGrabado(), 0) << "Imprimir stored nothing";
        // A single answer: once the count is stored, no question about printing follows.
        dialogos.Responde(ui::vbYes);
        w->ToolClick("Arqueo");
        // Yes to the closing, OK to the notice that it is done, and OK to the terminal's end. No
        // answer is prepared for a print question.
        dialogos.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbOK);
        w->ToolClick("Cierre");
        // The closing may have shut the window already, so it is left only while it is still up.
        if (w->isVisible())
            w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
    const QString sinImpresion = QStringLiteral(
        "la caja no tiene impresora de tickets. Para imprimir los arqueos y los cierres en una impresora normal, elija "
        "«Imprimir Informe» en «Configurar Impresión» antes de grabarlos; la impresora de tickets se asigna al grupo de "
        "dispositivos de la caja en TORVEX, Tpv → Grupos de dispositivos.");
    // 167,50 in cash less the 150,00 that stay gives the 17,50 to take out. The reason for not
    // printing is added to the same notice.
    EXPECT_EQ(dialogos.Mensajes().join(u'\n').toStdString(),
              QStringList({"No existe una impresora de tickets definida",
                           "¿Desea realmente grabar el arqueo de caja?",
                           "¿Desea realmente realizar el cierre de caja?",
                           "No había tickets cobrados que facturar.\n\nLa caja ha quedado cerrada.\n\nEn la caja hay "
                           "167,50 € en efectivo: retire 17,50 € y deje 150,00 €, el remanente de la caja, que propone "
                           "la apertura de la próxima sesión.\n\nEl cierre no se imprime: " + sinImpresion,
                           "A continuación se cerrará Quintavo"})
                  .join(u'\n')
                  .toStdString());
    EXPECT_EQ(fines, 1);
}

TEST_F(ArqueoTerminal, LaOpcionDeLaCajaEligeDondeSeImprime)
{
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    // "1" means the normal printer. "0", no value and a text that is no number all end at the
    // ticket printer, where there is no preview.
    const struct {
        QVariant opcion;
        const char *tipo;
        bool visualizar;
    } casos[] = {{QStringLiteral("0"), "ImpresoraTickets", false},
                 {QStringLiteral("1"), "ImpresoraNormal", true},
                 {QVariant(), "ImpresoraTickets", false},
                 {QStringLiteral("x"), "ImpresoraTickets", false}};
    for (const auto &c : casos) {
        data::BaseCajas->Execute("UPDATE CAJASTABLA SET CAJASIMPARQUEOS = ? WHERE CAJASCODIGO = '0001'", {c.opcion});
        // The window is made anew for each case and not shown, because it reads the till's setting
        // when it is built.
        frmArqueoyCierre w(p);
        EXPECT_EQ(w.ConsultarTipoImpresora(), c.tipo) << c.opcion.toString().toStdString();
        EXPECT_EQ(w.ActiveBar22()->Tools("Visualizar")->Enabled(), c.visualizar) << c.opcion.toString().toStdString();
        EXPECT_EQ(w.POP()->Tools("Copias")->ListCount(), 99);
        EXPECT_EQ(w.POP()->Tools("Copias")->Text(), "1");
    }
    // Another number leaves the menu as it was before the till's option.
    data::BaseCajas->Execute("UPDATE CAJASTABLA SET CAJASIMPARQUEOS = '7' WHERE CAJASCODIGO = '0001'");
    // With a number that is neither 0 nor 1, neither of the two menu entries is ticked.
    frmArqueoyCierre w(p);
    EXPECT_FALSE(w.POP()->Tools("ImprimirTicket")->Checked());
    EXPECT_FALSE(w.POP()->Tools("ImprimirInforme")->Checked());
}

TEST_F(ArqueoTerminal, F9ConUnTicketEnCursoPreguntaAntes)
{
    PosAb *p = abreConVentas();
    ASSERT_NE(p, nullptr);
    // F9; true when the count window opened (it is left at once).
    const auto f9 = [&] {
        bool abierta = false;
        QTimer::singleShot(0, [&] {
            // When F9 opens no count window there is nothing to leave, and the flag stays false.
            if (auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget())) {
                abierta = true;
                w->ToolClick("Salir");
            }
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F9);
        // Lets the timer run if F9 did not open a window. It refers to a local of this function,
        // so it must not still be waiting when the function returns.
        QApplication::processEvents();
        return abierta;
    };
    teclea(p->POSREJA(), "1", "1");
    // Cancel: no window, the ticket stays.
    dialogos.Responde(ui::vbCancel);
    EXPECT_FALSE(f9());
    EXPECT_EQ(p->POSREJA()->Rows(), 3);
    EXPECT_EQ(dialogos.Mensajes(), QStringList{"¿Desea dejar pendiente de cobro el ticket actual?"});
    EXPECT_EQ(dialogos.Ultima().titulo, "F9 - Cierre de Caja");
    // A store that fails keeps it on screen, said, and opens no window.
    data::BaseAlbaranes->Execute(
        "CREATE TRIGGER rechaza BEFORE INSERT ON AlbaranesTabla BEGIN SELECT RAISE(ABORT, 'no'); END");
    dialogos.Limpia();
    // Yes to leaving the ticket pending, then OK to the message that it could not be stored.
    dialogos.Responde(ui::vbYes).Responde(ui::vbOK);
    EXPECT_FALSE(f9());
    EXPECT_EQ(p->POSREJA()->Rows(), 3);
    ASSERT_EQ(dialogos.Mensajes().size(), 2);
    EXPECT_TRUE(dialogos.Mensajes()[1].startsWith("No se ha podido grabar el ticket")) << dialogos.Mensajes()[1].toStdString();
    data::BaseAlbaranes->Execute("DROP TRIGGER rechaza");
    // No: the lines go, the window opens over the session's figures.
    dialogos.Limpia();
    // No drops the lines without storing them, and F9 goes on to the count.
    dialogos.Responde(ui::vbNo);
    EXPECT_TRUE(f9());
    EXPECT_EQ(p->POSREJA()->Rows(), 2);
    EXPECT_EQ(marcas().toStdString(), "T101:0 T102:0 T103:0 M1:0") << "leaving stores nothing";
}

// The accounts an invoice of the till posts to (570 for what a cash payment
// method pays at once), and its series' counters: invoices of T1 up to 41.
void contabilidadDeLaCaja(PosAb &p)
{
    // Installs the posting of documents to the accounts, which the invoices need. It is taken out
    // when the test ends, as it is shared by the process.
    documents::InstalaContabilizacion();
    test::alTerminar([] { documents::FijaPasosContables(nullptr); });
    data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
    data::GrabaFila(data::RsCAJASTABLA, [] {
        // The till's customer and payment method are the ones a ticket gets. Customer 1 receives
        // its own account just below.
        data::RsCAJASTABLA->Edit();
        data::RsCAJASTABLA->setValue("CAJASCODIGOCLIENTE", QStringLiteral("0000000001"));
        data::RsCAJASTABLA->setValue("CAJASFPAGO", QStringLiteral("0009"));
    });
    data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000001")});
    data::GrabaFila(data::RsClientesTabla, [] {
        data::RsClientesTabla->Edit();
        data::RsClientesTabla->setValue("CliPGC", 4300000001.0);
    });
    for (const char *codigo : {"0000000001", "0000000002", "0000000003"}) {
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {QString::fromLatin1(codigo)});
        data::GrabaFila(data::RsArticulosTabla, [] {
            data::RsArticulosTabla->Edit();
            data::RsArticulosTabla->setValue("CuentaVentas", 7000000000.0);
        });
    }
    // The accounts have to exist before an invoice is posted to them: customer, VAT at three
    // rates, sales and cash.
    for (const char *cuenta : {"4300000001", "4770000021", "4770000010", "4770000004", "7000000000", "570"})
        data::GrabaFila(data::Rscta, [cuenta] {
            data::Rscta->AddNew();
            data::Rscta->setValue("numcuenta", QString::fromLatin1(cuenta));
        });
    data::GrabaFila(data::Rscuentasp, [] {
        data::Rscuentasp->AddNew();
        data::Rscuentasp->setValue("NUMcuentap", QStringLiteral("00001"));
        // The three VAT accounts belong to the types 1, 2 and 3 of the set-up, and their endings
        // match the rates 21, 10 and 4.
        data::Rscuentasp->setValue("CASILLAIVA11", 4770000021.0);
        data::Rscuentasp->setValue("CASILLAIVA21", 4770000010.0);
        data::Rscuentasp->setValue("CASILLAIVA31", 4770000004.0);
    });
    for (const char *forma : {"0001", "0006", "0009"}) {
        // Deleted before it is added, so the method has the fields written here whether or not it
        // came with the database.
        data::BaseFormasPago->Execute("DELETE FROM FORMASPAGO WHERE FORMCODIGO = ?", {QString::fromLatin1(forma)});
        data::GrabaFila(data::RsFORMASPAGO, [forma] {
            data::RsFORMASPAGO->AddNew();
            data::RsFORMASPAGO->setValue("FORMCODIGO", QString::fromLatin1(forma));
            data::RsFORMASPAGO->setValue("FORMDESCRI", QStringLiteral("Forma ") + QString::fromLatin1(forma));
            data::RsFORMASPAGO->setValue("FORMINCLREMESAS", QStringLiteral("0"));
            data::RsFORMASPAGO->setValue("FORMOPCPREPAGO", QStringLiteral("0"));
        });
    }
    data::BaseContadores->Execute("DELETE FROM ContadorTabla WHERE IdContador = 'T1'");
    // The counters hold the last number used: the next invoice is 42 and the next ticket 1234.
    data::BaseContadores->Execute("INSERT INTO ContadorTabla (IdContador, EmpNumFacturaVentas, EmpNumAlbaranVentas) "
                                  "VALUES ('T1', 41, 1233)");
    // Puts a new ticket on the screen, so that its number comes from the counter just written and
    // not from the one read at the load.
    p.Defecto();
}

TEST_F(Terminal, F12FacturaUnTicketCobradoConSuVendedorYFormaDePago)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    PosAb &p = *abierta;
    ui::FlexGrid *g = p.POSREJA();
    contabilidadDeLaCaja(p);
    ASSERT_EQ(p.NTic()->text(), "1234");
    // F12 on a new ticket without lines only offers the enquiry.
    dialogos.Responde(ui::vbNo);
    // The question is answered No, so no enquiry opens and the empty ticket stays.
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(dialogos.Ultima().texto, "La factura se genera a partir de un ticket, ¿Desea consultar tickets anteriores?");
    EXPECT_EQ(dialogos.Ultima().titulo, "F12 - Factura");

    teclea(g, "1", "2");
    teclea(g, "3", "1");
    // 2 x 1,00 + 8,00 = 10,00, the total the invoice has to show.
    cobra(p, "20");
    // Charged by another seller, with another method than the till's default now.
    data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANNumrepre = '0005', ALBARANNumFPAGO = '0009' "
                                 "WHERE ALBARANNumero = 1234");
    data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
    // The till's default method goes from 0009 to 0001 after the sale. An invoice with 0009 can
    // then only have taken it from the ticket.
    data::GrabaFila(data::RsCAJASTABLA, [] {
        data::RsCAJASTABLA->Edit();
        data::RsCAJASTABLA->setValue("CAJASFPAGO", QStringLiteral("0001"));
    });
    QStringList lista;
    consulta(p, 1, &lista);
    ASSERT_EQ(p.Estado()->text(), "1");

    // Invoiced three days after the sale; the window previews twice and prints.
    FijaAhora(QDateTime(QDate(2026, 6, 18), QTime(11, 0)));
    QString numeroMostrado, fechaMostrada, clienteMostrado, totalMostrado, articuloMostrado;
    bool soloLectura = false;
    // Works in the invoice window while the F12 below waits for it, and copies the texts out
    // before the window is closed.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<IMFACTERMINAL *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        test::FacturaEnLaVentana(w);
        numeroMostrado = w->cText61->text();
        fechaMostrada = w->cMaskedEdit1->text();
        clienteMostrado = w->cText72->text().trimmed();
        totalMostrado = w->cText69->text().trimmed();
        articuloMostrado = w->CUERPOFA->TextMatrix(1, 0).trimmed();
        // The invoice is already stored, so its lines may be read but not edited.
        w->CUERPOFA->Select(1, 4);
        soloLectura = !w->CUERPOFA->EditCell() && !w->PICTURESTOCK->isVisible();
        w->resize(1280, 800);
        w->grab().save(test::artifactDir() + "/IMFACTERMINAL.png");
        // The tools are triggered through their actions, as a click does. Two previews and a print
        // of the same invoice must not post it more than once, which is checked further down.
        for (const char *h : {"Visualizar", "Visualizar", "Imprimir", "Salir"})
            w->ActiveBar22->Tools(QString::fromLatin1(h))->action()->trigger();
    });
    dialogos.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(dialogos.Ultima().texto, "¿Confirma que desea realizar una factura del ticket nº: 1.234?");
    EXPECT_EQ(dialogos.Ultima().titulo, "F12 - Factura");
    // 41 was the last invoice of the series. The number is read out of the text shown.
    EXPECT_EQ(documents::NumeroInicial(numeroMostrado), 42);
    EXPECT_EQ(fechaMostrada, "18/06/2026");
    // The invoice it stored, whole.
    EXPECT_FALSE(clienteMostrado.isEmpty());
    EXPECT_EQ(totalMostrado, "10,00");
    EXPECT_FALSE(articuloMostrado.isEmpty());
    EXPECT_TRUE(soloLectura);
    // A new ticket afterwards.
    EXPECT_EQ(p.Estado()->text(), "0");
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(p.NTic()->text(), "1235");

    dao::RecordsetRef t = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARANCampoLibreDouble5, ALBARANNumrepre, ALBARANNumFPAGO FROM AlbaranesTabla WHERE ALBARANNumero = 1234 "
        "AND ALBARANCanal = 'T1'",
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(t->hasCurrent());
    // State 5, invoiced. The ticket keeps the seller and the method it was charged with.
    EXPECT_EQ(t->value(0).toDouble(), 5);
    EXPECT_EQ(t->value(1).toString(), "0005");
    EXPECT_EQ(t->value(2).toString(), "0009");
    t->Close();
    // Besides date, total and method, the query counts the invoice's lines that point back to
    // ticket 1234: one for each of its two lines.
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURAFecha, FACTURATotal, FACTURANumFPAGO, "
        "(SELECT COUNT(*) FROM FACTURASLineas WHERE FACTURAS2Numero = 42 AND FACTURAS2Canal = 'T1' AND "
        "FACTURAS2DocuViene = 1234) FROM FacturaTabla WHERE FACTURANumero = 42 AND FACTURACanal = 'T1'",
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(f->hasCurrent());
    EXPECT_EQ(f->value(0).toString(), "18/06/2026");
    // Compared to within half a cent, since the total is worked out from prices and VAT in
    // floating point.
    EXPECT_NEAR(f->value(1).toDouble(), 10, 0.005);
    EXPECT_EQ(f->value(2).toString().trimmed(), "0009");
    EXPECT_EQ(f->value(3).toInt(), 2);
    f->Close();
    // The link in the other direction: both lines of the ticket name invoice 42.
    dao::RecordsetRef l = data::BaseAlbaranes->OpenRecordset(
        "SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2Numero = 1234 AND ALBARAN2Canal = 'T1' AND "
        "ALBARAN2DocuVa = 42",
        dao::RecordsetType::Snapshot);
    EXPECT_EQ(l->value(0).toInt(), 2);
    l->Close();
    dao::RecordsetRef a = data::BaseApuntes->OpenRecordset("SELECT COUNT(DISTINCT NumeroAsiento) FROM lineaapunte",
                                                           dao::RecordsetType::Snapshot);
    EXPECT_EQ(a->value(0).toInt(), 1) << "one entry after two previews and a print";
    a->Close();

    // A new ticket is paid first, stored under the number it draws, and
    // invoiced next.
    teclea(g, "2", "1");
    // The number of boxes so far is also the index of the next one, which is how the title of the
    // new question is found below.
    const qsizetype antes = dialogos.Peticiones().size();
    dialogos.Responde(ui::vbYes);
    // Returns the names of the windows that came up, in order. The payment comes before the
    // invoice, so the ticket is paid and numbered when it is invoiced.
    const QStringList vistas = test::F12Cobrando(&p, QStringLiteral("5"), [](IMFACTERMINAL *w) {
        test::FacturaEnLaVentana(w);
        w->close();
    });
    EXPECT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    ASSERT_GT(dialogos.Peticiones().size(), antes);
    EXPECT_EQ(dialogos.Peticiones()[antes].titulo, "KESTRELON QUINTAVO.- Facturar Ticket");
    dao::RecordsetRef n = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURAS2DocuViene FROM FACTURASLineas WHERE FACTURAS2Numero = 43 AND FACTURAS2Canal = 'T1'",
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(n->hasCurrent());
    // Invoice 43 comes from ticket 1235, the number the new ticket drew when it was paid.
    EXPECT_EQ(n->value(0).toDouble(), 1235);
    n->Close();
    EXPECT_EQ(p.NTic()->text(), "1236");

    // An invoiced ticket is not invoiced again.
    p.LeerTicket(1234);
    // The invoiced ticket is loaded by its number, and F12 on it brings up no further question.
    ASSERT_EQ(p.Estado()->text(), "5");
    const qsizetype preguntas = dialogos.Peticiones().size();
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(dialogos.Peticiones().size(), preguntas);
    EXPECT_EQ(dialogos.Pendientes(), 0);
}

// An invoice F12 cannot make (its month locked) leaves the ticket paid, as
// it was once paid: a new one is paid first and its money is in the drawer.
TEST_F(Terminal, F12SinFacturaDejaElTicketComoEstaba)
{
    PosAb *abierta = abrePantalla();
    ASSERT_NE(abierta, nullptr);
    PosAb &p = *abierta;
    ui::FlexGrid *g = p.POSREJA();
    contabilidadDeLaCaja(p);
    // June is locked: no invoice can be posted.
    data::BaseBloqueos->Execute("INSERT INTO BLOQUEOS (EJERCICIO, MES, ASIENTO) VALUES ('2026', '6', 'M202606')");
    // Ten loaves in stock, so the units taken by the two sales below can be followed: 10, 8 and 5.
    data::BaseStocks->Execute("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK) VALUES ('0000000001', "
                              "'0001', 10)");
    const auto stock = [] {
        dao::RecordsetRef rs = data::BaseStocks->OpenRecordset(
            "SELECT CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = '0000000001'", dao::RecordsetType::Snapshot);
        const double n = rs->value(0).toDouble();
        rs->Close();
        return n;
    };
    // Gives the state of a ticket, or -1 when there is no such ticket, which no stored state in
    // these tests uses.
    const auto estado = [](int numero) {
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            "SELECT ALBARANCampoLibreDouble5 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = 'T1'",
            dao::RecordsetType::Snapshot, {numero});
        const int e = rs->hasCurrent() ? rs->value(0).toInt() : -1;
        rs->Close();
        return e;
    };
    // F12 (a ticket not paid yet paid first with `entrega`), then F12 again
    // in its window: the invoice cannot be made, the window says why and
    // closes. The windows that came up.
    int ventanas = 0, abiertas = 0;
    // Queues the Yes to the question of F12, and inside the window the answers for the messages
    // about the refused invoice. The payment is made only if the ticket needs one, so the text
    // returned tells the two cases apart.
    const auto f12 = [&](const char *entrega) {
        dialogos.Responde(ui::vbYes);
        return test::F12Cobrando(&p, QString::fromLatin1(entrega), [&](IMFACTERMINAL *w) {
                   ++ventanas;
                   dialogos.Responde(ui::vbOK).Responde(ui::vbOK);
                   test::FacturaEnLaVentana(w);
                   // Adds 1 if the invoice window is still up after the attempt. The sum has to
                   // stay at 0.
                   abiertas += w->isVisible();
               })
            .join(u' ')
            .toStdString();
    };

    // A new ticket is paid first: left without its invoice it stays paid,
    // its units out of stock and its money in the drawer.
    teclea(g, "1", "2");
    // The payment comes first and stands by itself: it has been stored when the invoice is
    // refused, so ticket 1234 is paid and the two loaves are out of stock.
    EXPECT_EQ(f12("5"), "cobro factura");
    EXPECT_EQ(estado(1234), 1);
    EXPECT_EQ(stock(), 8);
    EXPECT_EQ(p.Estado()->text(), "0");

    // A paid one stays paid, its units out of stock.
    teclea(g, "1", "3");
    cobra(p, "5");
    // Three more loaves, 8 - 3 = 5, before F12 is pressed on the paid ticket.
    ASSERT_EQ(stock(), 5);
    QStringList lista;
    consulta(p, 1, &lista);
    EXPECT_EQ(lista, (QStringList{"1235 3,00 Cerrado", "1234 2,00 Cerrado"}));
    // The ticket is already paid, so no payment window comes up and the amount passed is not used.
    EXPECT_EQ(f12(""), "factura");
    EXPECT_EQ(estado(1235), 1);
    // The refused invoice neither put the units back nor took them a second time.
    EXPECT_EQ(stock(), 5);
    EXPECT_EQ(ventanas, 2);
    EXPECT_EQ(abiertas, 0) << "no invoice, no window left: the user was told why";
    // One message about the locked month for each of the two attempts.
    EXPECT_EQ(dialogos.Mensajes().filter(QStringLiteral("está bloqueado")).size(), 2)
        << dialogos.Mensajes().join(u'\n').toStdString();

    // Neither attempt left an invoice behind.
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset("SELECT COUNT(*) FROM FacturaTabla", dao::RecordsetType::Snapshot);
    EXPECT_EQ(f->value(0).toInt(), 0);
    f->Close();
}

} // namespace
