#pragma once

#include <QtGlobal>

#include <compare>

namespace torvex::documents {

// An amount of money as an exact decimal: a whole count of units of
// 10^-Decimales(). The totals are in cents; a line's amount has the
// company's amount decimals, whatever they are. A double becomes one only
// through a rounding or a reading:
// - Redondea is the company's rounding (half away from zero, judged on the
//   value's decimal form with 15 significant digits, as RedondeaDecimal has
//   it: 2.675 gives 2.68, though the double holds 2.67499...);
// - DeCifra takes a figure read from a text as the decimal that text wrote.
// From then on amounts add, subtract and compare exactly, whatever their
// decimals, and Double() hands back the very double RedondeaDecimal (or the
// reading) gave, for the fields and texts that still take one.
class Importe
{
public:
    constexpr Importe() = default;
    static constexpr Importe DeCentimos(qint64 centimos) { return Importe(centimos, 2); }
    // Anything that is not a finite number, or that passes 10^38 units, is 0.
    // Decimals from 0 to 15.
    static Importe Redondea(double valor, int decimales);
    static Importe Redondea(double valor) { return Redondea(valor, 2); }
    // Whole units, halves to the even neighbour: the rounding of the peseta
    // documents' discount.
    static Importe RedondeaUnidadesAlPar(double valor);
    // The decimal a figure read from a text stands for: the shortest one that
    // reads back as this very double ("10,555" read gives 10.555 exactly).
    // One beyond 10^36, or finer than 10^-30, is 0.
    static Importe DeCifra(double valor);
    // The value to that many significant digits (1 to 17), the nearest
    // decimal of them to the double; past 10^36 or finer than 10^-30, 0.
    static Importe RedondeaCifras(double valor, int cifras);

    constexpr int Decimales() const { return e_; }
    // In cents: exact for an amount of two decimals or fewer; one of more is
    // rounded half away from zero.
    qint64 Centimos() const;
    double Double() const;
    constexpr bool EsCero() const { return u_ == 0; }
    constexpr Importe Abs() const { return Importe(u_ < 0 ? -u_ : u_, e_); }

    constexpr Importe operator-() const { return Importe(-u_, e_); }
    constexpr Importe &operator+=(Importe o)
    {
        iguala(*this, o);
        u_ += o.u_;
        return *this;
    }
    constexpr Importe &operator-=(Importe o)
    {
        iguala(*this, o);
        u_ -= o.u_;
        return *this;
    }
    friend constexpr Importe operator+(Importe a, Importe b) { return a += b; }
    friend constexpr Importe operator-(Importe a, Importe b) { return a -= b; }
    friend constexpr std::strong_ordering operator<=>(Importe a, Importe b)
    {
        iguala(a, b);
        return a.u_ <=> b.u_;
    }
    friend constexpr bool operator==(Importe a, Importe b) { return (a <=> b) == 0; }

private:
    using Unidades = __int128;
    constexpr Importe(Unidades u, int e) : u_(u), e_(e) {}
    // The decimal a text "d.ddde+XX" of |valor| writes, with valor's sign.
    static Importe deCientifico(const char *texto, double valor);
    // Both at the finer decimals of the two.
    static constexpr void iguala(Importe &a, Importe &b)
    {
        for (; a.e_ < b.e_; ++a.e_)
            a.u_ *= 10;
        for (; b.e_ < a.e_; ++b.e_)
            b.u_ *= 10;
    }

    Unidades u_ = 0;
    int e_ = 2;
};

} // namespace torvex::documents
