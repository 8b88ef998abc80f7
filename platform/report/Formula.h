#pragma once

#include "platform/report/Valor.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace torvex::report {

// Why a formula was refused: the character position (1 for the first) where
// the fault was found, and what it is.
struct ErrorFormula {
    int posicion = 0;
    QString mensaje;

    // "Posición 12: ..." as the user reads it.
    QString Descripcion() const;
};

// What a formula may name while it is compiled: the fields of the report's
// tables ({tabla.campo}) and its formula fields ({@nombre}).
class NombresFormula
{
public:
    struct Referencia {
        int ranura = -1; // passed back to ValoresFormula when the formula runs
        TipoValor tipo = TipoValor::Nulo;
    };
    virtual ~NombresFormula();
    // Nothing, with the reason in motivo, when the table or the field is unknown
    // or cannot take part in a formula.
    virtual std::optional<Referencia> BuscaCampo(const QString &tabla, const QString &campo,
                                                 QString *motivo) const = 0;
    virtual std::optional<Referencia> BuscaFormula(const QString &nombre, QString *motivo) const;
};

// The values a running formula reads.
class ValoresFormula
{
public:
    virtual ~ValoresFormula();
    virtual Valor Campo(int ranura) const = 0;
    // The field is Null in the database (IsNull sees through the defaults).
    virtual bool CampoNulo(int ranura) const = 0;
    virtual Valor Formula(int ranura) const;
};

struct Nodo;

// A compiled formula of the report language: statements separated by ";",
// variable declarations (StringVar, NumberVar, DateVar, DateTimeVar,
// BooleanVar, CurrencyVar) and ":=", "if ... then ... else", and/or/not,
// comparisons, "in a to b" and "in [a, b, ...]", + - * / &, the functions
// Date, DateTime, DateValue, Val, Mid, Left, Right, Len, Trim, UpperCase,
// LowerCase, IsNull, ToText, ToNumber, Round, Abs, Year, Month, Day and
// CurrentDate. Names are read without regard to case; texts compare in the
// files' Spanish order, without regard to case. Its value is the value of
// its last statement.
class Formula
{
public:
    ~Formula();

    // Nothing, with the fault in error, when the text does not parse, names
    // something unknown or mixes types that do not go together. Blanks, or a
    // text ending in zero characters, give an empty formula.
    static std::shared_ptr<const Formula> Compila(const QString &texto, const NombresFormula &nombres,
                                                  ErrorFormula *error);

    bool Vacia() const { return !raiz_; }
    TipoValor Tipo() const;
    const QString &Texto() const { return texto_; }

    // Runs the formula. A fault that only shows with the data (a division by
    // zero, a date that does not exist) throws ErrorFormula.
    Valor Evalua(const ValoresFormula &valores) const;

private:
    Formula();
    Valor evalua(const Nodo &n, const ValoresFormula &v, std::vector<Valor> &vars) const;

    QString texto_;
    std::unique_ptr<Nodo> raiz_;
    std::vector<TipoValor> variables_;
};

// Text written into a formula as a literal between single quotes, with every
// quote inside doubled, so that data never changes the formula's structure.
QString LiteralFormula(const QString &texto);

} // namespace torvex::report
