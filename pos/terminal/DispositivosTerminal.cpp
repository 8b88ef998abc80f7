/*
 * Opens the till's barcode reader, ticket printer and customer display from the rows of its device
 * group, and builds the bytes that go to the printer and the display. Configura has to run first:
 * it fills the port pointers, hayImpresora_ and the model, width and drawer settings that the
 * writing methods read later. While a device is absent those methods send nothing or return false.
 * Display bytes come from one table of models and are built without touching a port; escribeVisor
 * then sends them. Printer output, the drawer command included, goes through EscribeImpresora,
 * which picks the held serial port or the named printer port.
 */
#include "pos/terminal/DispositivosTerminal.h"

#include "data/Filas.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/Error.h"
#include "platform/devices/LineaSerie.h"
#include "platform/devices/MotivoPuerto.h"
#include "platform/devices/PuertoImpresora.h"
#include "pos/dispositivos/AlmacenDispositivos.h"

#include "data/maestros/Articulos.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"

#include <QFile>
#include <QSerialPort>

#include <cerrno>

namespace torvex::pos {

namespace {

// A read that throws dao::Error counts as a blank field, so one unreadable setting does not stop
// the whole set-up.
QString campo(const dao::RecordsetRef &rs, const char *nombre)
{
    try {
        return rs->value(QLatin1String(nombre)).toString();
    } catch (const dao::Error &) {
        return {};
    }
}

// Parses as a double and cuts toward zero, so "20.0" gives 20. Blank or non-numeric text gives -1,
// which matches no display model; sizes that must not be negative are raised to 0 by the caller.
int entero(const QString &texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    return ok ? int(n) : -1;
}

} // namespace

DispositivosTerminal &DispositivosTerminal::actual()
{
    static DispositivosTerminal d;
    return d;
}

// Dropping the pointers closes the ports, which frees them for a new Configura. Model, widths and
// the drawer and cut sequences keep their last values; the null visor_ and the false hayImpresora_
// are what stop further writing.
void DispositivosTerminal::Cierra()
{
    lector_.reset();
    visor_.reset();
    impresoraSerie_.reset();
    hayImpresora_ = false;
    puertoImpresora_.clear();
    problemas_.clear();
}

namespace {

// What the user is told of a device that could not be set up: the kind's
// own sentence, then which device, why, and where it is set.
struct AvisoDispositivo {
    const char *error;
    const char *segundo;
    const char *nombre;      // "el visor"
    const char *campoNombre; // its name in its table
    const char *pestana;     // its tab in the device window
};
const AvisoDispositivo AvisoLector{"Error en la configuración del lector de código de barras, revise la configuración",
                                   "El lector de código de barras no se podrá utilizar debido a problemas de configuración",
                                   "el lector", "DispLecNombre", "Lectores"};
const AvisoDispositivo AvisoVisor{"Error en la configuración del Visor, revise la configuración",
                                  "El Visor no se podrá utilizar debido a problemas de configuración", "el visor",
                                  "DispVisNombre", "Visores"};
const AvisoDispositivo AvisoImpresora{"Error en la configuración de la Impresora, revise la configuración",
                                      "La Impresora no se podrá utilizar debido a problemas de configuración",
                                      "la impresora", "DispImpNombre", "Impresoras"};

// Offers TORVEX, where tills and devices are configured. True when the user
// took it: it was started and the terminal is to end.
bool avisaFallo(const AvisoDispositivo &aviso, const QString &quien, QString motivo)
{
    // The reason goes on after a colon: "el puerto COM5 no está ...".
    if (motivo.size() > 1 && motivo[0].isUpper() && motivo[1].isLower())
        motivo[0] = motivo[0].toLower();
    // The four values go in with a single arg call, which replaces all markers in one pass: a "%1"
    // inside a device name or a reason is then left as it is.
    const QString texto =
        QString::fromUtf8(aviso.error) + QStringLiteral(".\r\n\r\n") +
        QStringLiteral("No se puede usar %1 %2: %3\r\n\r\nSe configura en TORVEX, Tpv → Mantenimiento de "
                       "dispositivos, pestaña %4; cada puerto COM o LPT se asigna a un dispositivo de este equipo con el "
                       "ajuste de instalación Puertos.\r\n\r\n¿Desea ejecutar la aplicación de servidor (TORVEX) "
                       "para corregirlo? El terminal se cerrará.")
            .arg(QString::fromUtf8(aviso.nombre), quien, motivo, QString::fromUtf8(aviso.pestana));
    // Yes returns true, which Configura turns into its own false and stops at this device.
    if (ui::dialogos().MsgBox(texto, ui::vbYesNo | ui::vbCritical, QStringLiteral("Configuración de Servidor")) ==
        ui::vbYes) {
        devices::lanzador().EjecutaPrograma(ProgramaServidorTerminal);
        return true;
    }
    // Any other answer keeps the terminal running without the device: a second message says so,
    // and the false returned lets Configura go on to the next one.
    ui::dialogos().MsgBox(QString::fromUtf8(aviso.segundo), ui::vbOKOnly | ui::vbCritical, QStringLiteral("Información"));
    return false;
}

// The device as its window names it: its code and, when it has one, its name.
QString nombreDe(const AvisoDispositivo &aviso, const dao::RecordsetRef &rs, const QString &codigo)
{
    // A device with code 3 and name Caja reads "3 (Caja)"; with a blank name it reads "3".
    const QString nombre = campo(rs, aviso.campoNombre).trimmed();
    return nombre.isEmpty() ? codigo : QStringLiteral("%1 (%2)").arg(codigo, nombre);
}

// Why a serial device could not be opened: the setting it lacks, or the
// port's own reason.
QString motivoSerie(const QString &falta, const QString &error)
{
    // A missing setting wins over the port's error, since without it the port was not tried. The
    // result is not empty in any case, so a serial failure has a reason to show.
    if (!falta.isEmpty())
        return QStringLiteral("le falta «%1» o no es válido.").arg(falta);
    return error.isEmpty() ? QStringLiteral("su puerto no se ha podido abrir.") : error;
}

// The port is opened for writing and closed at once: nothing is sent.
bool puertoImpresoraAbre(const QString &puerto, QString *error)
{
    // Ruta turns the port's name into the path to open; an empty path means this installation
    // assigns none to it.
    const QString ruta = devices::PuertoImpresora::Ruta(puerto);
    if (ruta.isEmpty()) {
        *error = QStringLiteral("El puerto %1 de la impresora no está configurado en esta instalación.").arg(puerto);
        return false;
    }
    QFile f(ruta);
    // Cleared first, so that the value read after a failure comes from this open and not from an
    // earlier call.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Copied at once, because building the message makes further calls that may change errno.
        const int motivo = errno;
        *error = QStringLiteral("No se puede abrir el puerto %1 (%2): %3.").arg(puerto, ruta, devices::MotivoSistema(motivo));
        return false;
    }
    // The file closes as f goes out of scope, leaving the port free for the later writes by name.
    return true;
}

} // namespace

// A const at namespace scope is private to its source by default; the extern declaration in the
// included header is what lets other sources link to it.
const QString ProgramaServidorTerminal = QStringLiteral("TORVEX");

bool DispositivosTerminal::Configura(const QString &caja)
{
    // Ports from an earlier run of Configura are released first; opening one that is still held
    // could fail.
    Cierra();
    const auto fila = data::LeeCaja(caja);
    const QString grupo = fila ? fila->value(QStringLiteral("CAJASTIPOTERMINAL")).toString().trimmed() : QString();
    // A till whose group is not found simply has no devices, which counts as success. The search
    // also leaves the group table on the row that the reads below use.
    if (!data::BuscaFila(data::RsGruposTabla, QStringLiteral("DispGrpIndice"), {grupo}))
        return true;
    // A blank code, or one that finds no row, is no device: nothing said.
    const auto presente = [](const char *campoGrupo, const dao::RecordsetRef &rs, const char *indice) {
        // Besides answering, the search leaves the device's table on its row, and the campo calls
        // further down read from that row.
        const QString codigo = campo(data::RsGruposTabla, campoGrupo).trimmed();
        return !codigo.isEmpty() && data::BuscaFila(rs, QLatin1String(indice), {codigo});
    };
    const bool hayLector = presente("DispGrpLector", data::RsLectorTabla, "DispLecIndice");
    const bool hayImpresora = presente("DispGrpImpresora", data::RsImpresorasTabla, "DispImpIndice");
    const bool hayVisor = presente("DispGrpVisor", data::RsVisorTabla, "DispVisIndice");
    const QString lector = campo(data::RsGruposTabla, "DispGrpLector").trimmed();
    const QString visor = campo(data::RsGruposTabla, "DispGrpVisor").trimmed();

    const QString impresora = campo(data::RsGruposTabla, "DispGrpImpresora").trimmed();

    // A reader that types like a keyboard needs no port.
    if (hayLector && campo(data::RsLectorTabla, "displecTipoConexion").trimmed() == QLatin1String("Serie")) {
        QString error, falta;
        if (const auto s = AlmacenDispositivos::Serie(TipoDispositivo::Lector, lector, &falta))
            lector_ = devices::PuertoSerie::Abre(s->puerto, s->linea, &error);
        if (lector_) {
            // Both control lines are lowered once the port is open.
            lector_->setRequestToSend(false);
            lector_->setDataTerminalReady(false);
        } else {
            const QString motivo = motivoSerie(falta, error);
            problemas_ += motivo + QLatin1Char('\n');
            if (avisaFallo(AvisoLector, nombreDe(AvisoLector, data::RsLectorTabla, lector), motivo))
                return false;
        }
    }
    if (hayImpresora) {
        const QString puerto = campo(data::RsImpresorasTabla, "DispImpPuerto").trimmed();
        const QString tipo = campo(data::RsImpresorasTabla, "dispimpTipoPuerto").trimmed();
        // Taken now, while the printer table is still on this printer's row; the serial set-up
        // below moves it.
        const QString quien = nombreDe(AvisoImpresora, data::RsImpresorasTabla, impresora);
        QString error;
        bool abierta = false;
        // A parallel port is only tested here and not held, unlike a serial one. With a blank
        // port, or a type that is neither of the two, error stays empty and the printer is left
        // out without a message.
        if (tipo == QLatin1String("Paralelo") && !puerto.isEmpty()) {
            abierta = puertoImpresoraAbre(puerto, &error);
        } else if (tipo == QLatin1String("Serie")) {
            // A printer on a serial port is written with its line setting.
            QString falta;
            if (const auto s = AlmacenDispositivos::Serie(TipoDispositivo::Impresora, impresora, &falta))
                impresoraSerie_ = devices::PuertoSerie::Abre(s->puerto, s->linea, &error);
            abierta = impresoraSerie_ != nullptr;
            if (!abierta)
                error = motivoSerie(falta, error);
        }
        if (abierta) {
            // Read again: the serial set-up moved the printer's row.
            data::BuscaFila(data::RsImpresorasTabla, QStringLiteral("DispImpIndice"), {impresora});
            hayImpresora_ = true;
            puertoImpresora_ = puerto;
            abreCajon_ = campo(data::RsImpresorasTabla, "DispImpAbreCajon");
            // An unreadable column count arrives as -1 and becomes 0.
            columnas_ = std::max(0, entero(campo(data::RsImpresorasTabla, "DispImpNumeroColumnas")));
            corte_ = campo(data::RsImpresorasTabla, "DispImpCortePapel");
        } else if (!error.isEmpty()) {
            problemas_ += error + QLatin1Char('\n');
            if (avisaFallo(AvisoImpresora, quien, error))
                return false;
        }
    }
    if (hayVisor) {
        // Model, lines, width and name are read before the serial set-up, which may move the
        // table's row.
        modelo_ = entero(campo(data::RsVisorTabla, "DispVisModelo"));
        lineas_ = entero(campo(data::RsVisorTabla, "DispVisNumLineas"));
        // The floor of 0 matters when text is cut: QString::left returns the whole string for a
        // negative length, so -1 would send lines uncut.
        caracteres_ = std::max(0, entero(campo(data::RsVisorTabla, "DispVisCaracLinea")));
        const QString quien = nombreDe(AvisoVisor, data::RsVisorTabla, visor);
        QString error, falta;
        if (const auto s = AlmacenDispositivos::Serie(TipoDispositivo::Visor, visor, &falta))
            visor_ = devices::PuertoSerie::Abre(s->puerto, s->linea, &error);
        if (!visor_) {
            const QString motivo = motivoSerie(falta, error);
            problemas_ += motivo + QLatin1Char('\n');
            if (avisaFallo(AvisoVisor, quien, motivo))
                return false;
        }
    }
    return true;
}

// Drops the line end a reader adds as well as any separator: "AB-12\r\n" becomes "AB12". Case is
// kept.
QString LimpiaCodigoLeido(const QString &leido)
{
    QString limpio;
    for (const QChar c : leido)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            limpio += c;
    return limpio.trimmed();
}

QString BuscaArticuloCodigoBarras(const QString &barras)
{
    dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE ARTIMENSAJECODIGOBARRAS = ?"),
        dao::RecordsetType::Snapshot, {barras});
    // Pads on the left, so a stored 42 gives "0000000042"; a code longer than ten characters is
    // not cut. When several articles share the barcode, the first row returned decides.
    const QString codigo =
        rs->hasCurrent() ? rs->value(0).toString().rightJustified(10, u'0') : QStringLiteral("0000000000");
    rs->Close();
    return codigo;
}

namespace {

QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray r;
    for (int x : v)
        r.append(char(x));
    return r;
}

// A negative count gives an empty array.
QByteArray blancos(int n)
{
    return QByteArray(std::max(0, n), ' ');
}

} // namespace

namespace {

const DispositivosTerminal::ModeloVisor Visores[] = {
    // Models 0 and 7 clear a range of absolute positions: 1 to N for one line, 1 to 40 for two.
    {0, "VFD-450/550", DispositivosTerminal::BorradoTramo, {}, bytes({4, 1, 0x50, 0x31, 0x17}),
     bytes({4, 1, 0x50, 0x45, 0x17}), {}, bytes({4, 1, 0x43}), bytes({0x17})},
    {1, "EPSON Esc/POS", DispositivosTerminal::BorradoOrden, {}, bytes({0x1f, 0x24, 1, 1}), bytes({0x1f, 0x24, 1, 2}),
     {}, bytes({0x0c}), {}},
    // Model 2 opens every write, whatever its number of lines.
    {2, "UTC Standard", DispositivosTerminal::BorradoLineas, bytes({0x1b, 0x64}), bytes({0x1b, 0x75, 0x41}),
     bytes({0x1b, 0x75, 0x42}), bytes({0x0d}), {}, {}},
    {3, "UTC Enhanced", DispositivosTerminal::BorradoLineas, {}, bytes({0x1b, 0x75, 0x41}), bytes({0x1b, 0x75, 0x42}),
     bytes({0x0d}), {}, {}},
    {4, "AEDEX", DispositivosTerminal::BorradoLineas, {}, bytes({0x21, 0x23, 0x31}), bytes({0x21, 0x23, 0x32}),
     bytes({0x0d}), {}, {}},
    {5, "ICD 2002", DispositivosTerminal::BorradoLineas, {}, bytes({0x1b, 0x55}), bytes({0x1b, 0x44}), {}, {}, {}},
    {6, "CD 5220", DispositivosTerminal::BorradoOrden, {}, bytes({0x1b, 0x6c, 1, 1}), bytes({0x1b, 0x6c, 1, 2}), {},
     bytes({0x0c}), {}},
    {7, "DSP-800", DispositivosTerminal::BorradoTramo, {}, bytes({4, 1, 0x50, 0x31, 0x17}),
     bytes({4, 1, 0x50, 0x45, 0x17}), {}, bytes({4, 1, 0x43}), bytes({0x17})},
    {8, "ADM 787/788", DispositivosTerminal::BorradoOrden, {}, bytes({0x0e}), bytes({0x0f}), {}, bytes({0x0c}), {}},
};

// Searches by the model's number and not by position in the table. The pointer stays valid for the
// whole run; an unknown number such as -1 gives null.
const DispositivosTerminal::ModeloVisor *visor(int modelo)
{
    for (const auto &v : Visores)
        if (v.codigo == modelo)
            return &v;
    return nullptr;
}

// Each shown line, placed and ended as the model takes it; a count other
// than one or two shows none.
QByteArray lineasColocadas(const DispositivosTerminal::ModeloVisor &v, int lineas, const QByteArray &uno,
                           const QByteArray &dos)
{
    // The opening goes out even when no line follows. For model 3 with two lines the result is 1B
    // 75 41, first text, 0D, then 1B 75 42, second text, 0D.
    QByteArray r = v.apertura;
    if (lineas == 1 || lineas == 2)
        r += v.linea1 + uno + v.finLinea;
    if (lineas == 2)
        r += v.linea2 + dos + v.finLinea;
    return r;
}

} // namespace

std::span<const DispositivosTerminal::ModeloVisor> DispositivosTerminal::TablaVisores()
{
    return Visores;
}

QByteArray DispositivosTerminal::BorradoVisor(int modelo, int lineas, int caracteres)
{
    const ModeloVisor *v = visor(modelo);
    if (!v)
        return {};
    switch (v->borrado) {
    case BorradoOrden:
        return v->orden;
    case BorradoTramo: {
        // Positions count from 0x30; a count other than one or two clears from 0 to 0.
        const bool una = lineas == 1, dos = lineas == 2;
        const char desde = una || dos ? char(0x31) : char(0);
        // One line of 20 characters ends at 0x30 + 20 = 0x44, so model 0 gets 04 01 43 31 44 17.
        // Two lines end at 0x58, which is 0x30 + 40, whatever width is passed.
        const char hasta = una ? char(0x30 + caracteres) : dos ? char(0x58) : char(0);
        return v->orden + desde + hasta + v->finOrden;
    }
    case BorradoLineas:
        break;
    }
    // Models without a clear command get full-width blanks written over their lines, by the same
    // route as ordinary text.
    return lineasColocadas(*v, lineas, blancos(caracteres), blancos(caracteres));
}

QByteArray DispositivosTerminal::LineasVisor(int modelo, int lineas, const QByteArray &uno, const QByteArray &dos)
{
    const ModeloVisor *v = visor(modelo);
    return v ? lineasColocadas(*v, lineas, uno, dos) : QByteArray();
}

void DispositivosTerminal::escribeVisor(const QByteArray &datos)
{
    if (!visor_ || datos.isEmpty())
        return;
    // The write only queues the bytes; the wait pushes them out without needing the event loop,
    // and holds the till for at most a second if the display does not take them.
    visor_->write(datos);
    visor_->waitForBytesWritten(1000);
}

void DispositivosTerminal::LimpiarVisor()
{
    escribeVisor(BorradoVisor(modelo_, lineas_, caracteres_));
}

void DispositivosTerminal::MuestraEnVisor(const QString &linea1, const QString &linea2)
{
    if (!visor_)
        return;
    // Clearing first removes what a longer earlier text would leave behind, as the new lines are
    // not padded.
    LimpiarVisor();
    // The cut comes before the conversion to bytes, so the width counts characters. With a width
    // of 0 both texts are empty.
    escribeVisor(LineasVisor(modelo_, lineas_, ACp1252Impreso(linea1.left(caracteres_)),
                              ACp1252Impreso(linea2.left(caracteres_))));
}

void DispositivosTerminal::MuestraImporteEnVisor(const QString &rotulo, const QString &importe)
{
    // A one-line display has room only for the amount.
    MuestraEnVisor(lineas_ == 1 ? importe : rotulo, importe);
}

bool DispositivosTerminal::AbreCajonImpresora()
{
    if (!hayImpresora_)
        return false;
    // The stored sequence is turned into bytes at each use, between the escape and the line end.
    return EscribeImpresora(QByteArray(1, '\x1b') + BytesGuardados(abreCajon_) + QByteArray("\r\n"));
}

bool DispositivosTerminal::EscribeImpresora(const QByteArray &bytes)
{
    if (!hayImpresora_)
        return false;
    if (impresoraSerie_) {
        // Whole, or the copy is reported as not printed.
        qint64 escritos = 0;
        // The port may accept fewer bytes than offered, so the loop goes on from the count already
        // taken.
        while (escritos < bytes.size()) {
            const qint64 n = impresoraSerie_->write(bytes.constData() + escritos, bytes.size() - escritos);
            if (n < 0)
                return false;
            escritos += n;
            // A failed wait counts as an error only while bytes are pending, because the wait also
            // returns false when nothing is left to send.
            if (!impresoraSerie_->waitForBytesWritten(5000) && impresoraSerie_->bytesToWrite() > 0)
                return false;
        }
        // A wait can end after part of the data, so the buffer is drained before success is
        // reported. The five seconds apply to each wait, not to the whole text.
        while (impresoraSerie_->bytesToWrite() > 0)
            if (!impresoraSerie_->waitForBytesWritten(5000))
                return false;
        return true;
    }
    QString error;
    return devices::PuertoImpresora::Escribe(puertoImpresora_, bytes, &error);
}

} // namespace torvex::pos
