/*
 * Drives the till's device set-up end to end: cases write the till's device group and the reader,
 * printer and display rows, call Configura and then ask the shared DispositivosTerminal what it
 * ended up with. Pseudo-terminals and plain files stand behind the port names, so opening a port
 * and sending bytes are real operations. Dialog answers are queued before the call and the
 * messages shown are compared afterwards. Ports stay held from Configura until Cierra, so a case
 * has to close before the same names are opened afresh. Two further cases cover what happens to a
 * scanned code: cleaning it and finding its article.
 */
#include "TerminalPrueba.h"

#include "data/maestros/Articulos.h"
#include "platform/devices/CerrojoPuerto.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/devices/LineaSerie.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "support/Pseudoterminal.h"

#include <QCoreApplication>
#include <QFile>
#include <QSerialPort>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torvex::test {
namespace {

using pos::DispositivosTerminal;

// The till's group names reader, printer and display "0001" when asked; each
// device row as the case gives it.
class DispositivosTerminalTest : public TerminalPrueba
{
protected:
    // DispositivosTerminal::actual() is one object shared by the cases, so its closing is
    // registered here rather than left to the end of a case: a failed ASSERT returns early and
    // would otherwise leave ports open for the next case.
    void SetUp() override
    {
        TerminalPrueba::SetUp();
        alTerminar([] { DispositivosTerminal::actual().Cierra(); });
    }

    // The group is found through the till: the row of till 0001 gives its terminal type, and the
    // group row is written under that code. An empty or blank argument leaves that kind of device
    // out of the group. BuscaFila comes first because the value read next belongs to the row it
    // stops on.
    static void grupo(const char *lector, const char *impresora, const char *visor)
    {
        data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
        const QString codigo = data::RsCAJASTABLA->value("CAJASTIPOTERMINAL").toString();
        data::EditaOAnadeFila(data::RsGruposTabla, "DispGrpIndice", {codigo}, [&] {
            data::RsGruposTabla->setValue("DispGrpCodigo", codigo);
            data::RsGruposTabla->setValue("DispGrpLector", QString::fromLatin1(lector));
            data::RsGruposTabla->setValue("DispGrpImpresora", QString::fromLatin1(impresora));
            data::RsGruposTabla->setValue("DispGrpVisor", QString::fromLatin1(visor));
        });
    }
    // Fills the line settings the three device tables share, telling them apart by the prefix of
    // their field names. Stop bits are text for the reader and a number for the others, hence the
    // test on the prefix, which must be spelled exactly "DispLec". The port goes in as given, so
    // both "5" and "COM7" occur.
    static void serie(const dao::RecordsetRef &rs, const QString &raiz, const char *puerto)
    {
        rs->setValue(raiz + "Puerto", QString::fromLatin1(puerto));
        rs->setValue(raiz + "Velocidad", 9600.0);
        rs->setValue(raiz + "BitsDatos", 8.0);
        rs->setValue(raiz + "Paridad", QStringLiteral("N"));
        rs->setValue(raiz + "Protocolo", 0.0);
        rs->setValue(raiz + "BitsParada", raiz == QLatin1String("DispLec") ? QVariant(QStringLiteral("1")) : QVariant(1.0));
    }
    // The line settings are written for a keyboard reader too, so the connection type alone
    // decides whether the port matters.
    static void lector(const char *conexion, const char *puerto)
    {
        data::EditaOAnadeFila(data::RsLectorTabla, "DispLecIndice", {QStringLiteral("0001")}, [&] {
            data::RsLectorTabla->setValue("DispLecCodigo", QStringLiteral("0001"));
            data::RsLectorTabla->setValue("DispLecNombre", QStringLiteral("Lector del mostrador"));
            data::RsLectorTabla->setValue("displecTipoConexion", QString::fromLatin1(conexion));
            serie(data::RsLectorTabla, "DispLec", puerto);
        });
    }
    // The parity goes in after serie(), which has just set it to N; the other way round the
    // argument would be overwritten. An empty parity makes the row incomplete.
    static void visor(const char *puerto, const char *paridad = "N")
    {
        data::EditaOAnadeFila(data::RsVisorTabla, "DispVisIndice", {QStringLiteral("0001")}, [&] {
            data::RsVisorTabla->setValue("DispVisCodigo", QStringLiteral("0001"));
            data::RsVisorTabla->setValue("DispVisModelo", QStringLiteral("1"));
            data::RsVisorTabla->setValue("DispVisNumLineas", QStringLiteral("2"));
            data::RsVisorTabla->setValue("DispVisCaracLinea", QStringLiteral("20"));
            serie(data::RsVisorTabla, "DispVis", puerto);
            data::RsVisorTabla->setValue("DispVisParidad", QString::fromLatin1(paridad));
        });
    }
    // The serial settings are filled for a parallel printer as well. The column count is stored as
    // text and read back as the number 42 by ColumnasImpresora.
    static void impresora(const char *tipo, const char *puerto)
    {
        data::EditaOAnadeFila(data::RsImpresorasTabla, "DispImpIndice", {QStringLiteral("0001")}, [&] {
            data::RsImpresorasTabla->setValue("DispImpCodigo", QStringLiteral("0001"));
            data::RsImpresorasTabla->setValue("dispimpTipoPuerto", QString::fromLatin1(tipo));
            data::RsImpresorasTabla->setValue("DispImpPuerto", QString::fromLatin1(puerto));
            data::RsImpresorasTabla->setValue("DispImpNumeroColumnas", QStringLiteral("42"));
            serie(data::RsImpresorasTabla, "DispImp", puerto);
        });
    }
    // Assigns a port name to a path in the registry key the port code reads, so a name such as
    // LPT1 can lead to an ordinary file.
    static void mapea(const char *puerto, const QString &ruta)
    {
        RegistryKey::create(Hive::LocalMachine, devices::PuertoImpresora::ClavePuertos)
            .setValue(QString::fromLatin1(puerto), RegistryValue::fromText(ruta));
    }
};

// What the terminal says of a device it cannot use: the kind's sentence,
// which device and why, where it is set, and what Yes does.
QString pregunta(const char *frase, const char *dispositivo, const QString &motivo, const char *pestana)
{
    // The three values go through one call of arg, which replaces them in a single pass: a percent
    // sign inside the reason, which may hold a path, is not taken for another placeholder. The
    // opening sentence is joined outside the pattern for the same effect.
    return QString::fromUtf8(frase) +
           QStringLiteral(".\r\n\r\nNo se puede usar %1: %2\r\n\r\nSe configura en TORVEX, Tpv → Mantenimiento de "
                          "dispositivos, pestaña %3; cada puerto COM o LPT se asigna a un dispositivo de este equipo "
                          "con el ajuste de instalación Puertos.\r\n\r\n¿Desea ejecutar la aplicación de servidor "
                          "(TORVEX) para corregirlo? El terminal se cerrará.")
               .arg(QString::fromUtf8(dispositivo), motivo, QString::fromUtf8(pestana));
}
// The Error sentences open the question put to the user; the No ones are the second message, shown
// once the user has answered No.
const char *const ErrorLector = "Error en la configuración del lector de código de barras, revise la configuración";
const char *const NoLector = "El lector de código de barras no se podrá utilizar debido a problemas de configuración";
const char *const ErrorVisor = "Error en la configuración del Visor, revise la configuración";
const char *const NoVisor = "El Visor no se podrá utilizar debido a problemas de configuración";
const char *const ErrorImpresora = "Error en la configuración de la Impresora, revise la configuración";

// The cases run one after another on the same object and the same tables, so the order of steps in
// the loop below is what keeps them apart.
TEST_F(DispositivosTerminalTest, CadaDispositivoSeUsaSeCallaOSeAvisa)
{
    // COM6 serves the display and COM7 the serial printer, while COM5 is deliberately given no
    // device, so a serial reader on port 5 is refused. LPT1 leads to a file in a folder that
    // exists; LPT9 leads into one that does not, so opening it fails.
    Pseudoterminal com6("COM6"), com7("COM7");
    mapea("LPT1", freshDir("impresora") + QStringLiteral("/lpt1"));
    const QString perdida = freshDir("nada") + QStringLiteral("/no/existe");
    mapea("LPT9", perdida);
    // The fields up to paridadVisor are the input, respuestas are the dialog answers in the order
    // they will be asked for, and the rest is the expected outcome. A device that is unnamed, has
    // no row or has no port is passed over without a message. One that is named but unusable asks:
    // No shows a second message and carries on with the remaining devices, while Yes makes
    // Configura return false, launches TORVEX and leaves even the display on the good COM6 unused.
    const struct {
        const char *caso;
        const char *grupoLector, *grupoImpresora, *grupoVisor;
        const char *conexion, *puertoLector;
        const char *tipoImpresora, *puertoImpresora;
        const char *paridadVisor;
        std::vector<int> respuestas;
        QStringList mensajes;
        bool sigue, hayLector, hayImpresora, hayVisor, servidor;
    } casos[] = {
        {"nothing in the group", "", " ", "", "Serie", "5", "Paralelo", "LPT1", "N", {}, {}, true, false, false, false, false},
        {"codes without rows", "0009", "0009", "0009", "Serie", "5", "Paralelo", "LPT1", "N", {}, {}, true, false, false, false,
         false},
        {"keyboard reader", "0001", "", "0001", "Teclado", "5", "Paralelo", "LPT1", "N", {}, {}, true, false, false, true, false},
        {"reader refused, No", "0001", "0001", "0001", "Serie", "5", "Paralelo", "LPT1", "N", {ui::vbNo, ui::vbOK},
         {pregunta(ErrorLector, "el lector 0001 (Lector del mostrador)",
                   QStringLiteral("el puerto COM5 no está configurado en esta instalación."), "Lectores"),
          QString::fromUtf8(NoLector)},
         true, false, true, true, false},
        {"serial printer", "", "0001", "0001", "Serie", "5", "Serie", "COM7", "N", {}, {}, true, false, true, true, false},
        {"printer without a port", "", "0001", "0001", "Serie", "5", "Paralelo", " ", "N", {}, {}, true, false, false, true,
         false},
        {"display without its parity, No", "", "", "0001", "Serie", "5", "Paralelo", "LPT1", "", {ui::vbNo, ui::vbOK},
         {pregunta(ErrorVisor, "el visor 0001", QStringLiteral("le falta «Paridad» o no es válido."), "Visores"),
          QString::fromUtf8(NoVisor)},
         true, false, false, false, false},
        {"printer refused, Yes", "", "0001", "0001", "Serie", "5", "Paralelo", "LPT9", "N", {ui::vbYes},
         {pregunta(ErrorImpresora, "la impresora 0001",
                   QStringLiteral("no se puede abrir el puerto LPT9 (%1): no hay ningún dispositivo ni fichero en "
                                  "esa ruta.")
                       .arg(perdida),
                   "Impresoras")},
         false, false, false, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        grupo(c.grupoLector, c.grupoImpresora, c.grupoVisor);
        // The device rows are rewritten in full for every case, since the tables keep what the
        // previous case stored.
        lector(c.conexion, c.puertoLector);
        impresora(c.tipoImpresora, c.puertoImpresora);
        visor("6", c.paridadVisor);
        // Messages and answers left from the previous case are dropped before this one's answers
        // are queued; otherwise the comparison of messages would include them.
        dialogos.Limpia();
        for (int r : c.respuestas)
            dialogos.Responde(r);
        // A new recorder in each pass, so the count of launches starts from zero.
        devices::LanzadorGrabador lanzador;
        DispositivosTerminal &d = DispositivosTerminal::actual();
        EXPECT_EQ(d.Configura(QStringLiteral("0001")), c.sigue);
        EXPECT_EQ(dialogos.Mensajes(), c.mensajes);
        EXPECT_TRUE(dialogos.Errores().isEmpty());
        EXPECT_EQ(d.Lector() != nullptr, c.hayLector);
        EXPECT_EQ(d.HayImpresora(), c.hayImpresora);
        // The port name comes back as it was stored in the row, for example "LPT1" and not the
        // path behind it, and is empty when no printer is in use.
        EXPECT_EQ(d.PuertoImpresora(), c.hayImpresora ? QString::fromLatin1(c.puertoImpresora) : QString());
        EXPECT_EQ(d.HayVisor(), c.hayVisor);
        EXPECT_EQ(lanzador.Llamadas().size(), c.servidor ? 1 : 0);
        if (c.servidor) {
            EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "TORVEX");
        }
        // Lets go of the ports before the next pass configures the same ones.
        d.Cierra();
    }
}

// A till of this program that ended on an earlier pseudo-terminal of the
// same number left its lock (its pid is this live one's, as a reused pid
// would be): the reader and the printer open without a word. Once the till
// lets go, another process takes both ports at once.
TEST_F(DispositivosTerminalTest, LosPuertosQueOtroTerminalDejoSeUsanYSeSueltanAlCerrar)
{
    Pseudoterminal com5("COM5"), com7("COM7");
    grupo("0001", "0001", "");
    lector("Serie", "5");
    impresora("Serie", "COM7");
    // Builds the leftover lock for both ports: its content first, then its age relative to the
    // device.
    for (const char *puerto : {"COM5", "COM7"}) {
        const QString ruta = devices::PuertoImpresora::Ruta(QString::fromLatin1(puerto));
        const QString cerrojo = devices::cerrojo_puerto::Ruta(ruta);
        // The path is captured by copy because it is local to this pass, while the removal runs
        // after the loop has ended.
        alTerminar([cerrojo] { QFile::remove(cerrojo); });
        QFile f(cerrojo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The lock holds the pid on one line and the program's name on the next. Both match this
        // running process, so neither tells the lock apart from a live one; its age has to.
        f.write(QByteArray::number(qint64(getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() + "\n");
        // Closed before the times are set, because buffered bytes written out later would give the
        // file a new modification time.
        f.close();
        struct stat equipo{};
        ASSERT_EQ(stat(QFile::encodeName(ruta).constData(), &equipo), 0);
        // The lock is dated two seconds before the device's last status change: a device changed
        // at second 100 gets a lock of second 98. Access and modification times are both moved, in
        // that order, as utimensat expects.
        timespec antes[2] = {equipo.st_ctim, equipo.st_ctim};
        antes[0].tv_sec -= 2;
        antes[1].tv_sec -= 2;
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(cerrojo).constData(), antes, 0), 0);
    }
    dialogos.Limpia();
    DispositivosTerminal &d = DispositivosTerminal::actual();
    ASSERT_TRUE(d.Configura(QStringLiteral("0001")));
    EXPECT_EQ(dialogos.Mensajes(), QStringList());
    EXPECT_NE(d.Lector(), nullptr);
    EXPECT_TRUE(d.HayImpresora());
    d.Cierra();

    // A separate process is needed because the question is whether someone else can take the ports
    // now that Cierra has run. The child reports through its exit code: 0 if both ports opened, 1
    // if either was refused.
    const pid_t hijo = fork();
    if (hijo == 0) {
        QString e;
        devices::LineaSerie l;
        const bool ambos = devices::PuertoSerie::Abre(QStringLiteral("COM5"), l, &e)
                           && devices::PuertoSerie::Abre(QStringLiteral("COM7"), l, &e);
        // _exit ends the child on the spot. A plain return would carry on with the rest of the
        // tests in a second copy, and exit would run the clean-up inherited from the parent.
        _exit(ambos ? 0 : 1);
    }
    // The starting value -1 does not read as a normal exit, so a wait that fills in nothing cannot
    // pass for success. The last check wants both a normal end and code 0, so a child killed by a
    // signal fails too.
    int estado = -1;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

// A ticket printer on a serial port gets its bytes, the drawer's pulse too,
// exactly as stored.
TEST_F(DispositivosTerminalTest, UnaImpresoraEnPuertoSerieRecibeSusBytes)
{
    Pseudoterminal com7("COM7");
    grupo("", "0001", "");
    impresora("Serie", "COM7");
    // Adds the drawer sequence to the row impresora() has just written. It is stored without its
    // leading ESC; bytes 0x19 and 0xFA go in as single characters because they have no typed form.
    data::EditaOAnadeFila(data::RsImpresorasTabla, "DispImpIndice", {QStringLiteral("0001")}, [] {
        data::RsImpresorasTabla->setValue("DispImpAbreCajon", QStringLiteral("p0") + QChar(0x19) + QChar(0xFA));
    });
    DispositivosTerminal &d = DispositivosTerminal::actual();
    ASSERT_TRUE(d.Configura(QStringLiteral("0001")));
    ASSERT_TRUE(d.HayImpresora());
    EXPECT_EQ(d.ColumnasImpresora(), 42);
    ASSERT_TRUE(d.EscribeImpresora("Caf\xE9 1,00\r\n"));
    ASSERT_TRUE(d.AbreCajonImpresora());
    // Two writes in a row: the text unchanged, then the drawer sequence with ESC put before it and
    // a line end after it. The 0xE9 and 0xFA bytes would show any re-encoding on the way to the
    // port.
    const QByteArray esperado("Caf\xE9 1,00\r\n\x1bp0\x19\xFA\r\n");
    // Reads as many bytes as are expected and compares them in hex, so that a difference in a
    // control byte can be seen in the failure message.
    EXPECT_EQ(com7.Lee(int(esperado.size())).toHex(' ').toStdString(), esperado.toHex(' ').toStdString());
}

// Control characters, blanks, punctuation and accented letters are dropped; the case of the
// letters kept is not changed. So 84100ñ00éZ becomes 8410000Z, and a reading with nothing usable
// becomes empty.
TEST(LecturaCodigos, SoloDigitosYLetrasSinAcento)
{
    const struct {
        // The literals are split because a hex escape runs on over any hex digits that follow:
        // "\x0212" would be one escape instead of the byte 2 and the text 12.
        const char *leido, *limpio;
    } casos[] = {{"\x02" "12- a\r\n", "12a"}, {" .,;- ", ""}, {"84100\xc3\xb1" "00\xc3\xa9Z", "8410000Z"}};
    for (const auto &c : casos)
        EXPECT_EQ(pos::LimpiaCodigoLeido(QString::fromUtf8(c.leido)), QString::fromLatin1(c.limpio)) << c.leido;
}

// The code is returned padded with zeros to ten digits, whichever way it was stored: "123" comes
// back as 0000000123. A barcode that is not found gives ten zeros, not an empty text.
TEST_F(DispositivosTerminalTest, ArticuloPorSuCodigoDeBarras)
{
    for (const auto &[codigo, barras] : {std::pair{"123", "8410000000011"}, std::pair{"0000000456", "84'1"}})
        data::GrabaFila(data::RsArticulosTabla, [&] {
            data::RsArticulosTabla->AddNew();
            data::RsArticulosTabla->setValue("ArtCodigo", QString::fromLatin1(codigo));
            data::RsArticulosTabla->setValue("ARTIMENSAJECODIGOBARRAS", QString::fromLatin1(barras));
        });
    // A quote in a barcode is plain data: 84'1 finds its article, and the text with OR in it
    // matches none, where joining it into the query would have matched rows.
    const struct {
        const char *barras, *codigo;
    } casos[] = {{"8410000000011", "0000000123"}, {"84'1", "0000000456"}, {"84' OR '1'='1", "0000000000"}, {"999", "0000000000"}};
    for (const auto &c : casos)
        EXPECT_EQ(pos::BuscaArticuloCodigoBarras(QString::fromLatin1(c.barras)), QString::fromLatin1(c.codigo)) << c.barras;
}

} // namespace
} // namespace torvex::test
