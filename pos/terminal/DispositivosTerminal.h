#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <span>

class QSerialPort;

namespace torvex::pos {

// The till's devices as the sales screen uses them: the barcode reader and
// the customer display on serial ports, the ticket printer (and the drawer
// behind it) on a printer port or a serial one. Opened once from the till's
// device group.
class DispositivosTerminal
{
public:
    static DispositivosTerminal &actual();

    // Opens what the till's device group names, in the order reader,
    // printer, display. A device that cannot be set up is said, naming the
    // device, the setting or port at fault and where it is set, with the
    // offer to start TORVEX to set it; false when the user took it (TORVEX
    // was started, later devices were left alone and the terminal is to end).
    // Otherwise the device stays out of use for the run.
    bool Configura(const QString &caja);
    void Cierra();

    bool HayVisor() const { return visor_ != nullptr; }
    bool HayImpresora() const { return hayImpresora_; }
    QString PuertoImpresora() const { return puertoImpresora_; }
    QSerialPort *Lector() const { return lector_.get(); }
    // Why the reader or the display could not be opened; empty when they were.
    QString Problemas() const { return problemas_; }

    // The display's line width (0 when unknown).
    int CaracteresLinea() const { return caracteres_; }

    // Clears the display as its model takes it.
    void LimpiarVisor();
    // Clears, then two lines as the display's model takes them, each cut to
    // the display's width; a one-line display shows the first only.
    void MuestraEnVisor(const QString &linea1, const QString &linea2);
    // A caption over an amount; a one-line display shows the amount.
    void MuestraImporteEnVisor(const QString &rotulo, const QString &importe);

    // How a display model clears: one command, a command around the range
    // of positions to clear, or blanks written over each line.
    enum Borrado { BorradoOrden, BorradoTramo, BorradoLineas };
    // One display model: its number and name as the device window lists
    // them, and the bytes it takes.
    struct ModeloVisor {
        int codigo;
        const char *nombre;
        Borrado borrado;
        QByteArray apertura;       // before every write
        QByteArray linea1, linea2; // to the start of each line
        QByteArray finLinea;       // after each line's text
        QByteArray orden, finOrden; // the clear command (and, for a range, what closes it)
    };
    static std::span<const ModeloVisor> TablaVisores();

    // The one description of every display model's bytes: what clears a
    // display of that many lines and characters, and what places the lines
    // (already cut). Unknown models or line counts get what the model
    // sends regardless, which may be nothing.
    static QByteArray BorradoVisor(int modelo, int lineas, int caracteres);
    static QByteArray LineasVisor(int modelo, int lineas, const QByteArray &linea1, const QByteArray &linea2);

    // ESC, the printer's drawer sequence, CR LF on the printer port.
    bool AbreCajonImpresora();
    // Whole text to the ticket printer's port.
    bool EscribeImpresora(const QByteArray &bytes);
    // Characters per printed line and the paper-cut sequence of the printer.
    int ColumnasImpresora() const { return columnas_; }
    QString CortePapel() const { return corte_; }

private:
    void escribeVisor(const QByteArray &datos);

    std::unique_ptr<QSerialPort> lector_;
    std::unique_ptr<QSerialPort> visor_;
    std::unique_ptr<QSerialPort> impresoraSerie_; // a printer on a serial port
    int modelo_ = -1;
    int lineas_ = 0;
    int caracteres_ = 0;
    bool hayImpresora_ = false;
    QString puertoImpresora_;
    QString abreCajon_;
    int columnas_ = 0;
    QString corte_;
    QString problemas_;
};

// The program offered when a till or its devices need configuring.
extern const QString ProgramaServidorTerminal;

// What a serial reader sent, only its digits and unaccented letters kept.
QString LimpiaCodigoLeido(const QString &leido);
// The ten-character article code whose stored barcode text is that text
// (as the database compares text), ten zeros when none has it. A failing
// lookup throws to the caller.
QString BuscaArticuloCodigoBarras(const QString &barras);

} // namespace torvex::pos
