#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace torvex::report {

// A barcode label: the bars of a message in one of the article symbologies
// (numbered as the article window lists them), a first text of up to two
// lines above the bars, a second text (the price line) below them, colours,
// alignment of the texts and a border. The label windows set its values and
// read back whether the message can be encoded and the label's picture.
class ControlCodigoBarras {
public:
    enum Alineacion { Centrado = 0, Izquierda = 1, Derecha = 2 };
    enum Borde { SinBorde = 0, PunteadoSimple = 1, PunteadoDoble = 2, SolidoSimple = 3, SolidoDoble = 4 };

    // The windows call it once on loading; any value puts the label back to
    // its defaults (EAN 13, no texts, black on white, centred, no border).
    void Inicia(int valor);

    void setSimbologia(int numero) { simbologia_ = numero; }
    void setMensaje(const QString &mensaje) { mensaje_ = mensaje; }
    void setTexto1(const QString &texto) { texto1_ = texto; }
    void setTexto2(const QString &texto) { texto2_ = texto; }
    // Colours as 24-bit numbers with red in the lowest byte.
    void setColorFondo(quint32 numero) { fondo_ = numero & 0xFFFFFF; }
    void setColorTexto(quint32 numero) { tinta_ = numero & 0xFFFFFF; }
    void setAlineacion(int alineacion) { alineacion_ = alineacion; }
    void setBorde(int borde) { borde_ = borde; }

    int simbologia() const { return simbologia_; }
    const QString &mensaje() const { return mensaje_; }
    const QString &texto1() const { return texto1_; }
    const QString &texto2() const { return texto2_; }
    quint32 colorFondo() const { return fondo_; }
    quint32 colorTexto() const { return tinta_; }
    int alineacion() const { return alineacion_; }
    int borde() const { return borde_; }

    // True when the message can be encoded in the symbology.
    bool valido() const;
    // The text printed under the bars (with the check digit the symbology adds).
    QString textoLegible() const;

    // The label drawn into a rectangle of any painter (screen, printer, PDF).
    void Pinta(QPainter &pintor, const QRectF &rect) const;
    // The label as a picture of the given size in pixels.
    QImage Imagen(int ancho, int alto) const;

private:
    int simbologia_ = 10;
    QString mensaje_;
    QString texto1_;
    QString texto2_;
    quint32 fondo_ = 0xFFFFFF;
    quint32 tinta_ = 0;
    int alineacion_ = Centrado;
    int borde_ = SinBorde;
};

// A 24-bit colour number with red in the lowest byte.
QColor ColorDesdeNumero(quint32 numero);

} // namespace torvex::report
