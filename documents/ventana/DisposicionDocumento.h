#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

namespace torvex::documents {

// Where the panels of the document window go for a screen size, in twips:
// the work area follows the screen (not the window), the lines grid takes
// what the header and the totals leave, the side column stacks its bars from
// the bottom. A size that would come out negative is not applied: the control
// keeps the one it had.
class DisposicionDocumento
{
public:
    // The design places, before any step runs.
    DisposicionDocumento();

    // Runs the layout steps for a screen of that size (twips).
    void Calcula(int anchoPantalla, int altoPantalla);

    QRect Control(const QString &nombre) const { return controles_.value(nombre); }
    bool Tiene(const QString &nombre) const { return controles_.contains(nombre); }
    QStringList Nombres() const { return controles_.keys(); }

    // The hidden command buttons are placed below the screen.
    static QStringList BotonesOcultos();

private:
    void ancho(const QString &n, int v);
    void alto(const QString &n, int v);
    void izquierda(const QString &n, int v);
    void arriba(const QString &n, int v);
    int W(const QString &n) const { return controles_.value(n).width(); }
    int H(const QString &n) const { return controles_.value(n).height(); }
    int L(const QString &n) const { return controles_.value(n).left(); }
    int T(const QString &n) const { return controles_.value(n).top(); }

    QHash<QString, QRect> controles_;
};

} // namespace torvex::documents
