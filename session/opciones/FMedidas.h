#pragma once

#include "platform/ui/LecturaCifras.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::opciones {

// The measures of the line on which the dialog opens (length, width,
// thickness, pieces): in from the line, out with what was typed.
extern std::array<double, 4> MedidasLinea;
// The quantity the dialog computed last.
extern double CantidadMedida;

// The size of one piece, in metres, square or cubic metres, from measures
// in a unit that is `factor` times smaller than the metre.
double CalculaVolumen(double largo, double ancho, double grueso, int factor);
double CalculaSuperficie(double largo, double ancho, int factor);
double CalculaLongitud(double largo, int factor);

// The measures dialog of a document line for articles sold by volume,
// surface or length: turns the measures of one piece and the number of
// pieces into the line quantity (column 4 of the lines grid).
class FMedidas : public QDialog
{
    Q_OBJECT
public:
    // Columns of the lines grid it works with.
    static constexpr int ColArticulo = 0;
    static constexpr int ColCantidad = 4;
    static constexpr int ColPrimeraMedida = 33; // 33..36: length, width, thickness, pieces

    // The unit divisor and kind of measure of the article last read (0: none,
    // and Enter then leaves the line's quantity as it is).
    static qint16 FactorUnidad;
    static quint8 TipoMedida;

    // What its boxes take, and the line's columns with them: a piece's
    // length, width and thickness, no sign; the pieces, of either sign as
    // the line's units.
    static ui::TipoCifra TomaMedida();
    static ui::TipoCifra TomaPiezas();

    explicit FMedidas(ui::FlexGrid *cuerpofa, QWidget *padre = nullptr);
    ~FMedidas() override;

    // Prepares captions and boxes for an article of the articles database.
    void LeerMedidasArticulo(const QString &codigo);

    // The whole round for the current line: its measures in, the dialog
    // shown modally, the typed measures back into columns 33 to 36.
    static void AbreParaLinea(ui::FlexGrid *cuerpofa, QWidget *padre = nullptr);

    void done(int resultado) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void calcula();
    void coloca();

    ui::FlexGrid *cuerpofa_;
    QLabel *etiquetas_[4];
    QLineEdit *cajas_[4];
};

} // namespace torvex::opciones
