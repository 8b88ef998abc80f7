#pragma once

#include <QtGlobal>

#include <compare>

namespace torvex::documents {

// An amount of money, in whole cents. A double becomes one only through a
// rounding: Redondea is the company's (half away from zero, judged on the
// value's decimal form with 15 significant digits, as RedondeaImporte has
// it: 2.675 gives 2.68, though the double holds 2.67499...). From then on
// amounts add and subtract exactly, and Double() hands back the very double
// RedondeaImporte gives, for the fields and texts that still take one.
// Exact below 10^13 in either sign.
class Importe
{
public:
    constexpr Importe() = default;
    static constexpr Importe DeCentimos(qint64 centimos)
    {
        Importe i;
        i.c_ = centimos;
        return i;
    }
    // Anything that is not a finite number is 0.
    static Importe Redondea(double valor);
    // Whole units, halves to the even neighbour: the rounding of the peseta
    // documents' discount.
    static Importe RedondeaUnidadesAlPar(double valor);

    constexpr qint64 Centimos() const { return c_; }
    double Double() const { return double(c_) / 100.0; }
    constexpr bool EsCero() const { return c_ == 0; }
    constexpr Importe Abs() const { return DeCentimos(c_ < 0 ? -c_ : c_); }

    constexpr Importe operator-() const { return DeCentimos(-c_); }
    constexpr Importe &operator+=(Importe o)
    {
        c_ += o.c_;
        return *this;
    }
    constexpr Importe &operator-=(Importe o)
    {
        c_ -= o.c_;
        return *this;
    }
    friend constexpr Importe operator+(Importe a, Importe b) { return a += b; }
    friend constexpr Importe operator-(Importe a, Importe b) { return a -= b; }
    friend constexpr auto operator<=>(Importe, Importe) = default;

private:
    qint64 c_ = 0;
};

} // namespace torvex::documents
