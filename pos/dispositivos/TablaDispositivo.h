#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::pos {

enum class TipoDispositivo { Visor, Impresora, Lector };

// How a grid cell's text and its stored field meet.
enum class FormaCampo {
    Texto,           // the characters as typed, neither trimmed nor translated
    Numero,          // a Double, shown and typed with the system's decimal separator
    PuertoSerie,     // "COM7" shown, "7" stored
    PuertoImpresora, // trimmed, and the port kind beside it
    Protocolo,       // "(Ninguno)" ... shown, 0 to 3 stored
    Paridad,         // "(Ninguno)" ... shown, "N" ... stored
    ParadaLector,    // the reader's stop bits, stored as text with a point
    SiNo,            // "Si"/"No" shown, "1"/"0" stored
    Posicion,        // the display's three positioning flags, stored together
};

struct EnlaceCelda {
    int fila;
    int columna;
    const char *campo;
    FormaCampo forma;
    const char *titulo; // the caption beside the cell
};

// One kind of device as its tab and its table hold it.
struct TablaDispositivo {
    TipoDispositivo tipo;
    const char *tabla;
    const char *indice;
    const char *campoCodigo;
    const char *campoNombre;
    int filas;
    int columnas;
    int anchoNombre; // characters of the name field
    const char *nombreTipo; // "el visor", in messages
    std::vector<EnlaceCelda> enlaces; // in the order the fields are read and stored
};

const TablaDispositivo &TablaDe(TipoDispositivo tipo);

// The lists the grid cells offer, as "|"-separated texts.
namespace listas {
extern const QStringList Protocolos;  // by stored number
extern const QStringList Paridades;   // by position of the letter in "NEOMS"
extern const QString LetrasParidad;   // "NEOMS"
extern const QStringList ModelosVisor; // by model number
QString Puertos();
QString PuertosImpresora(); // LPT1 to LPT9, then the serial ports
QString Velocidades();
QString BitsDatos();
// With the system's decimal separator in place of the point.
QString BitsParada();
QString TiemposParada();
QString LineasVisor();
QString SiNo();
} // namespace listas

// What a tab holds: the code and name boxes, the value cells, the display's
// model and the reader's connection (-1 none chosen, 0 keyboard, 1 serial).
struct PestanaDispositivo {
    PestanaDispositivo(int filas = 13, int columnas = 4);
    QString codigo;
    QString nombre;
    QList<QStringList> celdas;
    int modelo = 0;
    int conexion = -1;

    QString celda(int fila, int columna) const;
    void fijaCelda(int fila, int columna, const QString &texto);
};

} // namespace torvex::pos
