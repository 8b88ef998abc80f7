#pragma once

#include <QString>

#include <variant>

namespace torvex::tools {

// The desk calculator's engine: four operations left to right, one pending
// operator at a time, no precedence. Keys go in as the window's buttons
// give them; Pantalla() is what the display shows.
class Calculadora
{
public:
    Calculadora();

    void Cifra(int d);            // 0 to 9
    void PuntoDecimal();
    void Operador(QChar c);       // '/', '+', '*', '-', '='
    void Porcentaje();
    void Borra();                 // "C"
    void BorraEntrada();          // "CE"

    QString Pantalla() const { return pantalla_; }
    // Set when the last operator tried to divide by zero (the window says
    // so); cleared by the next key.
    bool DivisionPorCero() const { return divisionPorCero_; }

private:
    using Operando = std::variant<QString, double>;
    static QString muestra(const Operando &o);
    static std::optional<double> valor(const Operando &o);
    static double valorInicial(const Operando &o);
    void carga();

    QString pantalla_;
    Operando primero_;
    Operando segundo_;
    bool decimal_ = false;
    int operandos_ = 0;
    QString ultima_;   // "NONE", "NUMS", "NEG", "OPS", "Ops", "CE"
    QString pendiente_; // " ", an operator, or "%"
    bool divisionPorCero_ = false;
};

} // namespace torvex::tools
