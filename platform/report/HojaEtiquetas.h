#pragma once

#include "platform/report/ControlCodigoBarras.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace torvex::report {

// What a label-sheet layout says of where its labels go, in millimetres.
struct MedidasHoja {
    double margenVertical = 0;   // top edge of the paper to the first row
    double margenHorizontal = 0; // left edge of the paper to the first column
    double alto = 0;
    double ancho = 0;
    double separacionVertical = 0;
    double separacionHorizontal = 0;
    int numeroVertical = 0;   // labels down one sheet
    int numeroHorizontal = 0; // labels across one sheet
};

// Why a run cannot start on this layout from this start label; nothing when it can.
std::optional<QString> RechazoHoja(const MedidasHoja &medidas, qint64 inicio);

// The places of the labels on a sheet, left to right and top to bottom,
// sheet after sheet, from a start position on the first sheet. Positions
// are in millimetres from the top left corner of the printable area, whose
// distance to the paper's corner is the printer's non-printable offset.
class HojaEtiquetas {
public:
    // `inicio` must pass RechazoHoja; one past a sheet wraps to the same sheet.
    HojaEtiquetas(const MedidasHoja &medidas, double offsetArriba, double offsetIzquierda, qint64 inicio);

    int fila() const { return fila_; }
    int columna() const { return columna_; }
    // Where the picture of the label at the current position goes: centred
    // in the part of the label that the printer can reach, with the label's
    // proportions.
    QRectF Lugar() const;
    // Moves to the next position; true when it starts a new sheet.
    bool Avanza();

private:
    MedidasHoja m_;
    double oV_, oH_;   // printer offsets
    double mV_, mH_;   // margins in use
    double cajaAlto_, cajaAncho_;
    double dibujoAlto_, dibujoAncho_;
    int fila_ = 1;
    int columna_ = 1;
};

// What one line of the label list asks its labels to show.
struct MarcasEtiqueta {
    QString codigo;
    QString descripcion;
    QString precio; // the price text of the line's source
    bool conCodigo = false;
    bool conDescripcion = false;
    bool conPrecio = false;
};
// Sets the label's two texts from the marks: code and description on two
// lines (either alone without a break), and "Precio: <price> €".
void PonTextosEtiqueta(ControlCodigoBarras &etiqueta, const MarcasEtiqueta &marcas);

// One printed line: its label and how many copies.
struct EtiquetaImpresa {
    ControlCodigoBarras etiqueta;
    qint64 copias = 0;
};

// Paints the labels on the device's pages from the start position; a run
// with no label makes no page and a sheet filled exactly is not followed by
// an empty one. Labels whose message cannot be encoded take no place.
// Returns how many labels were painted.
qint64 ImprimeEtiquetas(QPagedPaintDevice &dispositivo, const MedidasHoja &medidas, qint64 inicio,
                        const QList<EtiquetaImpresa> &etiquetas);

} // namespace torvex::report
