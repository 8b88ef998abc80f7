#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSerialPort;

namespace torvex::devices {

// The line setting of a serial device (reader, display) as the device tables
// keep it, built and read in this one place: the administration stores it and
// the terminal opens the device with it.
struct LineaSerie {
    enum class Parada { Uno, UnoYMedio, Dos };

    double velocidad = 9600; // bits per second
    QChar paridad = u'N';    // N, E, O, M or S
    int bitsDatos = 8;
    Parada parada = Parada::Uno;
    int protocolo = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 RTS/CTS with XON/XOFF

    // "9600,N,8,1.5": speed, parity letter, data bits and stop bits joined by
    // commas. One and a half is always written with a point, whatever the
    // workstation's locale, so the commas only ever separate.
    QString Texto() const;
    // Reads that form back; nothing when it is not four well-formed parts.
    static std::optional<LineaSerie> Lee(const QString &texto);

    // Stop bits as a table keeps them: the number 1, 1.5 or 2, or a text
    // written with either decimal separator ("1,5" by a workstation whose
    // separator is the comma). Nothing for any other value.
    static std::optional<Parada> ParadaGuardada(const QVariant &guardado);
    // The stored text of the stop bits: "1", "1.5" or "2".
    static QString TextoParada(Parada p);
    static double NumeroParada(Parada p);

    // Whether the letter is one of the five parities.
    static bool ParidadValida(QChar letra);
};

bool operator==(const LineaSerie &a, const LineaSerie &b);

// A serial device opened on the path that the installation gives its port
// name ("COM3": the Puertos setting that printer ports use too).
class PuertoSerie
{
public:
    // "COM" followed by the stored port number ("3" or 3.0 give "COM3").
    static QString NombrePuerto(const QVariant &numero);

    // Opens the port raw with the line setting. Nothing, with the reason in
    // words a user can act on, when the port has no path, cannot be opened or
    // refuses a part of the setting.
    static std::unique_ptr<QSerialPort> Abre(const QString &puerto, const LineaSerie &linea, QString *error);
};

} // namespace torvex::devices
