#pragma once

#include <QFrame>

class QLineEdit;

namespace torvex::zunt {

// One layout object on the sheet: a one-line box showing its text. Its
// geometry is kept in twips, as the layout file stores it; the widget is
// placed at 15 twips to the pixel. It passes key and mouse actions on to
// the sheet as signals (coordinates in twips, relative to the object), and
// lets a free text (Tipo 0) be retyped in place after a double click.
class Eti : public QFrame
{
    Q_OBJECT
public:
    Eti(QWidget *hoja, int indice);

    int Indice() const { return indice_; }
    void setIndice(int i);

    QString BaseDatos;
    QString Nombre;
    QString Campo;
    int Tipo = 0;
    int Seccion = 0;

    int Alineacion() const { return alineacion_; }
    void setAlineacion(int a);
    bool Activado() const;
    void setActivado(bool on);
    QString Texto() const;
    void setTexto(const QString &t);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    static constexpr double Height = 260;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);

signals:
    void KeyDown(int indice, int tecla, int mayusculas);
    void MouseDown(int indice, int boton, int mayusculas, double x, double y);
    void MouseMove(int indice, int boton, int mayusculas, double x, double y);
    void MouseUp(int indice, int boton, int mayusculas, double x, double y);
    void DblClick(int indice);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void coloca();
    void raton(QMouseEvent *e, int que);
    void terminaEdicion();

    int indice_;
    int alineacion_ = 0;
    double left_ = 0, top_ = 0, width_ = 1200;
    QLineEdit *Label1;
};

// Twips and pixels at the sheet's 96 dots to the inch.
constexpr double TwipsPorPixel = 15.0;
inline int APixeles(double twips) { return int(qRound(twips / TwipsPorPixel)); }

// Rounds to the nearest whole number, an exact half to the even one.
double Cercano(double v);

} // namespace torvex::zunt
