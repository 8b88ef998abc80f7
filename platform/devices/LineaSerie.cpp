/*
 * Turns a serial line setting into its stored text and back, and opens a port with it. Texto and
 * Lee share one four-part form, with TextoParada and ParadaGuardada taking care of the stop bits
 * on either side. The handshake is not part of that text, so Lee leaves protocolo at its default
 * of 0. Abre checks the whole setting before it touches the device, then applies it to the open
 * port and hands the port over to the caller.
 */
#include "platform/devices/LineaSerie.h"
#include "platform/devices/CerrojoPuerto.h"

#include "platform/devices/MotivoPuerto.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/ui/Formats.h"

#include <QSerialPort>
#include <QStringList>

#include <cmath>

#include <termios.h>

namespace torvex::devices {

namespace {

// Exact comparison is enough, because 1, 1.5 and 2 have exact binary forms.
std::optional<LineaSerie::Parada> paradaDeNumero(double n)
{
    if (n == 1.0)
        return LineaSerie::Parada::Uno;
    if (n == 1.5)
        return LineaSerie::Parada::UnoYMedio;
    if (n == 2.0)
        return LineaSerie::Parada::Dos;
    return std::nullopt;
}

// A whole number written in plain digits, as the line setting has its speed
// and data bits.
std::optional<double> entero(const QString &t)
{
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

QString LineaSerie::Texto() const
{
    // The speed is written in fixed notation: the default format would turn 1000000 into "1e+06",
    // which Lee refuses.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(QString::number(velocidad, 'f', 0), QString(paridad), QString::number(bitsDatos), TextoParada(parada));
}

std::optional<LineaSerie> LineaSerie::Lee(const QString &texto)
{
    const QStringList partes = texto.split(u',');
    // The count is tested first, since the indexes after it rely on it. "9600,N,8,1,5" splits into
    // five parts and is refused.
    if (partes.size() != 4 || partes[1].size() != 1 || !ParidadValida(partes[1][0]))
        return std::nullopt;
    const auto velocidad = entero(partes[0]);
    const auto datos = entero(partes[2]);
    const auto parada = ParadaGuardada(partes[3]);
    if (!velocidad || !datos || !parada || partes[3].contains(u','))
        return std::nullopt;
    // Only the form has been checked so far: "9600,N,9,1" is read with nine data bits, and it is
    // Abre that turns them down.
    LineaSerie l;
    l.velocidad = *velocidad;
    l.paridad = partes[1][0];
    l.bitsDatos = int(*datos);
    l.parada = *parada;
    return l;
}

std::optional<LineaSerie::Parada> LineaSerie::ParadaGuardada(const QVariant &guardado)
{
    if (!guardado.isValid() || guardado.isNull())
        return std::nullopt;
    if (guardado.typeId() == QMetaType::Double || guardado.typeId() == QMetaType::Int
        || guardado.typeId() == QMetaType::LongLong)
        return paradaDeNumero(guardado.toDouble());
    // Other types go by their text, which must match one of the forms exactly once trimmed: " 1,5
    // " is accepted, "2.0" is not.
    const QString t = guardado.toString().trimmed();
    static const struct {
        const char *texto;
        Parada parada;
    } formas[] = {{"1", Parada::Uno}, {"1.5", Parada::UnoYMedio}, {"1,5", Parada::UnoYMedio}, {"2", Parada::Dos}};
    for (const auto &f : formas)
        if (t == QLatin1String(f.texto))
            return f.parada;
    return std::nullopt;
}

QString LineaSerie::TextoParada(Parada p)
{
    switch (p) {
    case Parada::Uno:
        return QStringLiteral("1");
    case Parada::UnoYMedio:
        return QStringLiteral("1.5");
    // Dos leaves the switch for the last return, so that every path gives a text.
    case Parada::Dos:
        break;
    }
    return QStringLiteral("2");
}

double LineaSerie::NumeroParada(Parada p)
{
    // Gives exactly the three numbers that paradaDeNumero recognises, so stop bits stored as a
    // number can be read back.
    return p == Parada::Uno ? 1.0 : p == Parada::UnoYMedio ? 1.5 : 2.0;
}

bool LineaSerie::ParidadValida(QChar letra)
{
    // Case counts: "n" is refused.
    return QStringLiteral("NEOMS").contains(letra) && letra != QChar();
}

bool operator==(const LineaSerie &a, const LineaSerie &b)
{
    // protocolo is compared although Texto does not write it, so two settings with the same text
    // can still differ.
    return a.velocidad == b.velocidad && a.paridad == b.paridad && a.bitsDatos == b.bitsDatos
        && a.parada == b.parada && a.protocolo == b.protocolo;
}

QString PuertoSerie::NombrePuerto(const QVariant &numero)
{
    QString t = numero.toString().trimmed();
    // A port number kept as a Double is written without decimals or exponent, as the port name
    // needs.
    if (numero.typeId() == QMetaType::Double)
        t = QString::number(numero.toDouble(), 'f', 0);
    return QStringLiteral("COM") + t;
}

std::unique_ptr<QSerialPort> PuertoSerie::Abre(const QString &puerto, const LineaSerie &linea, QString *error)
{
    // The refusals below go through here: the reason is written when the caller gave a place for
    // it, and an empty pointer comes back. On success error is left untouched, so the pointer is
    // what tells the outcome.
    const auto falla = [&](const QString &motivo) {
        if (error)
            *error = motivo;
        return std::unique_ptr<QSerialPort>();
    };
    const QString ruta = PuertoImpresora::Ruta(puerto);
    if (ruta.isEmpty())
        return falla(QStringLiteral("El puerto %1 no está configurado en esta instalación.").arg(puerto));

    // Given no initial value because the default case returns: whatever gets past the switch has
    // set it.
    QSerialPort::DataBits datos;
    switch (linea.bitsDatos) {
    case 5: datos = QSerialPort::Data5; break;
    case 6: datos = QSerialPort::Data6; break;
    case 7: datos = QSerialPort::Data7; break;
    case 8: datos = QSerialPort::Data8; break;
    default:
        return falla(QStringLiteral("El puerto %1 no admite %2 bits de datos.").arg(puerto).arg(linea.bitsDatos));
    }
    QSerialPort::Parity paridad = QSerialPort::NoParity;
    switch (linea.paridad.unicode()) {
    case u'N': paridad = QSerialPort::NoParity; break;
    case u'E': paridad = QSerialPort::EvenParity; break;
    case u'O': paridad = QSerialPort::OddParity; break;
    case u'M': paridad = QSerialPort::MarkParity; break;
    case u'S': paridad = QSerialPort::SpaceParity; break;
    default:
        return falla(QStringLiteral("La paridad «%1» del puerto %2 no es válida.").arg(linea.paridad).arg(puerto));
    }
    if (linea.protocolo < 0 || linea.protocolo > 3)
        return falla(QStringLiteral("El protocolo %1 del puerto %2 no es válido.").arg(linea.protocolo).arg(puerto));
    // The speed is a double but the port takes a 32-bit integer, so this makes the cast below
    // exact: 115200 passes, while 0, 9600.5 and 5000000 are refused. NaN is refused as well, as it
    // differs even from its own floor.
    if (linea.velocidad <= 0 || linea.velocidad != std::floor(linea.velocidad) || linea.velocidad > 4000000)
        return falla(QStringLiteral("La velocidad %1 del puerto %2 no es válida.")
                         .arg(ui::FormateaNumero(linea.velocidad, QStringLiteral("General Number")), puerto));

    // The pointer owns the port from here on, so each early return below also closes it.
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(ruta);
    // A lock that a dead process, or another device of that name, left
    // would refuse the port for no one.
    cerrojo_puerto::QuitaAbandonado(ruta);
    if (!p->open(QIODevice::ReadWrite))
        return falla(QStringLiteral("No se puede abrir el puerto %1 (%2): %3.").arg(puerto, ruta, MotivoSerie(p->error())));
    // The port library knows one and a half stop bits only on Windows; here
    // the two-stop-bit flag is what gives one and a half on a five-bit word.
    const QSerialPort::StopBits parada =
        linea.parada == LineaSerie::Parada::Uno ? QSerialPort::OneStop : QSerialPort::TwoStop;
    // Protocols 2 and 3 both get the hardware handshake here; 3 receives its software half further
    // down.
    const QSerialPort::FlowControl flujo = linea.protocolo == 1 ? QSerialPort::SoftwareControl
                                           : linea.protocolo == 0 ? QSerialPort::NoFlowControl
                                                                  : QSerialPort::HardwareControl;
    // Set after opening, because on a closed port these calls only store the value and the device
    // could not refuse it yet. The chain stops at the first part refused, so p->error() tells
    // about that one.
    if (!p->setBaudRate(qint32(linea.velocidad)) || !p->setDataBits(datos) || !p->setParity(paridad)
        || !p->setStopBits(parada) || !p->setFlowControl(flujo))
        return falla(QStringLiteral("El puerto %1 (%2) no admite el ajuste %3: %4.")
                         .arg(puerto, ruta, linea.Texto(), MotivoSerie(p->error())));
    // Both handshakes at once are beyond the port library: the software one
    // is added to the line directly.
    if (linea.protocolo == 3) {
        // The current flags are read first so that what was set above is kept. This has to follow
        // setFlowControl, whose hardware setting turns the two software flags off.
        termios t{};
        if (tcgetattr(int(p->handle()), &t) != 0)
            return falla(QStringLiteral("El puerto %1 (%2) no admite el ajuste %3.").arg(puerto, ruta, linea.Texto()));
        // IXON makes output obey the other side's stop and start characters; IXOFF sends them when
        // input fills up.
        t.c_iflag |= IXON | IXOFF;
        if (tcsetattr(int(p->handle()), TCSANOW, &t) != 0)
            return falla(QStringLiteral("El puerto %1 (%2) no admite el ajuste %3.").arg(puerto, ruta, linea.Texto()));
    }
    return p;
}

} // namespace torvex::devices
