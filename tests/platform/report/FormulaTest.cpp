// The report formula language: values, types, Nulls and the faults it
// reports with their position.
#include "platform/report/Formula.h"

#include <QDate>

#include <gtest/gtest.h>

namespace torvex::report {
namespace {

// A null valor stands for a Null in the record, while tipo is still the declared type. A tipo of
// Nulo marks a field that formulas may not use.
struct CampoFalso {
    QString tabla;
    QString campo;
    TipoValor tipo;
    QVariant valor;
};

// One record of a table "T", as a report would give it.
class RegistroFalso : public NombresFormula, public ValoresFormula
{
public:
    // Besides ordinary values, the record holds a Null text, a Null number and a Null date,
    // because each type reads its Null in its own way.
    RegistroFalso()
    {
        campos_ = {
            {"T", "num", TipoValor::Numero, 12.5},
            {"T", "txt", TipoValor::Texto, QStringLiteral("Peña")},
            {"T", "fecha", TipoValor::FechaHora, QDateTime(QDate(2003, 3, 9), QTime(0, 0))},
            {"T", "fechatexto", TipoValor::Texto, QStringLiteral("05/01/2024")},
            {"T", "vacio", TipoValor::Texto, QVariant()},
            {"T", "cero", TipoValor::Numero, QVariant()},
            {"T", "sinfecha", TipoValor::FechaHora, QVariant()},
            {"T", "si", TipoValor::Logico, true},
            {"T", "codigo", TipoValor::Texto, QStringLiteral("0042")},
            {"T", "logo", TipoValor::Nulo, QByteArray("png")},
        };
    }

    // The reference handed out is the index in campos_, and Campo and CampoNulo use it unchecked.
    // The list must therefore keep its order between compiling and evaluating. Names match without
    // regard to case, and on failure motivo carries the reason that ends up in the compile error.
    std::optional<Referencia> BuscaCampo(const QString &tabla, const QString &campo, QString *motivo) const override
    {
        for (size_t i = 0; i < campos_.size(); ++i) {
            const CampoFalso &c = campos_[i];
            if (c.tabla.compare(tabla, Qt::CaseInsensitive) == 0 && c.campo.compare(campo, Qt::CaseInsensitive) == 0) {
                if (c.tipo == TipoValor::Nulo) {
                    *motivo = QStringLiteral("El campo guarda datos binarios.");
                    return std::nullopt;
                }
                return Referencia{int(i), c.tipo};
            }
        }
        *motivo = QStringLiteral("El campo {%1.%2} no existe.").arg(tabla, campo);
        return std::nullopt;
    }
    // The declared type goes along with the value because a null QVariant alone can't tell which
    // default to read: the tables below expect '' for a text, 0 for a number and Null for a date.
    Valor Campo(int r) const override { return ValorDeCampo(campos_[size_t(r)].valor, campos_[size_t(r)].tipo); }
    // Looks at the raw value, not at the default Campo gives, which is how IsNull can tell an
    // empty text from a Null.
    bool CampoNulo(int r) const override { return campos_[size_t(r)].valor.isNull(); }

private:
    std::vector<CampoFalso> campos_;
};

// Writes the type into the text, so a right value of the wrong type still fails: the number 5
// gives 5, the text gives '5', and a date starts with F: where a date with time starts with FH:.
QString muestra(const Valor &v)
{
    switch (v.tipo) {
    case TipoValor::Nulo:
        return QStringLiteral("null");
    case TipoValor::Numero:
        // 15 significant digits hide the binary tail of a double, so a sum or a rounding can be
        // compared with a short decimal such as 2.68.
        return QString::number(v.numero, 'g', 15);
    case TipoValor::Texto:
        return QLatin1Char('\'') + v.texto + QLatin1Char('\'');
    case TipoValor::Logico:
        return v.verdadero() ? QStringLiteral("true") : QStringLiteral("false");
    case TipoValor::Fecha:
        return QStringLiteral("F:") + FechaDeSerial(v.numero).toString(QStringLiteral("dd/MM/yyyy"));
    case TipoValor::FechaHora:
        return QStringLiteral("FH:") + FechaHoraDeSerial(v.numero).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return {};
}

// A formula that doesn't compile comes back as text starting with ERROR, so the table shows the
// reason as a plain mismatch. Faults during evaluation are thrown and not caught here.
QString calcula(const QString &texto)
{
    RegistroFalso r;
    ErrorFormula e;
    auto f = Formula::Compila(texto, r, &e);
    if (!f)
        return QStringLiteral("ERROR ") + e.Descripcion();
    // The same record gives names and values, so the references compiled into f point at the right
    // fields.
    return muestra(f->Evalua(r));
}

struct Caso {
    const char *formula;
    const char *esperado;
};

TEST(Formula, CalculaLoQueLaFormulaDice)
{
    // Some rows fix choices that are easy to break. Halves round away from zero: Round(-2.5) is
    // -3, and 2.675 gives 2.68 although its double lies slightly below. Val stops at the first
    // character it can't use, so '-3,5' is -3, while ToNumber and ToText follow Spanish
    // separators. A Null date makes a comparison Null, yet "or true" still gives true and "and
    // false" gives false. An if without else gives the default of its type, 0 for a number. Mid
    // past the end gives an empty text.
    const Caso casos[] = {
        // arithmetic and precedence
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"-{T.num} + 2.5", "-10"},
        {"10 / 4", "2.5"},
        {"1.5e2", "150"},
        // texts: + and &, comparisons without regard to case, Spanish order
        {"'a' + \"b\"", "'ab'"},
        {"'Total: ' & 12", "'Total: 12'"},
        {"'It''s'", "'It's'"},
        {"{T.txt} = 'PEÑA'", "true"},
        {"'nz' < 'ña' and 'ña' < 'o'", "true"},
        // ranges and lists
        {"{T.num} in 12 to 13", "true"},
        {"{T.num} in 13 to 20", "false"},
        {"{T.codigo} in '0001' to '0042'", "true"},
        {"{T.txt} in ['x', 'peña']", "true"},
        {"{T.txt} in []", "false"},
        {"{T.fecha} in DateTime (2003,03,09) to DateTime (2003,03,31)", "true"},
        {"{T.fecha} in DateTime(2003,03,10,00,00,00) to DateTime (2003,12,31,00,00,00)", "false"},
        {"{T.fecha} in Date(2003, 3, 1) to Date(2003, 3, 9)", "true"},
        // logic
        {"not ({T.num} > 20) AND True", "true"},
        {"false or {T.si}", "true"},
        {"if {T.num} > 10 then 'grande' else 'pequeño'", "'grande'"},
        {"if false then 5", "0"},
        // Nulls: fields read their defaults, IsNull sees through them
        {"{T.vacio} = ''", "true"},
        {"{T.cero} + 1", "1"},
        {"ISNULL({T.vacio}) = True", "true"},
        {"IsNull({T.num})", "false"},
        {"{T.sinfecha} > Date(2000,1,1)", "null"},
        {"{T.sinfecha} > Date(2000,1,1) or true", "true"},
        {"{T.sinfecha} > Date(2000,1,1) and false", "false"},
        // variables and statements: the last statement gives the value
        {"StringVar YO; YO:=\"Euros\"", "'Euros'"},
        {"NUMBERVAR ACUM; ACUM:=1234.5", "1234.5"},
        {"NumberVar x := 2; x := x * 10; x + 1", "21"},
        {"DateVar d; d := {T.fecha}; Year(d) * 100 + Month(d)", "200303"},
        {"Local StringVar s; s", "''"},
        {"1;;2;", "2"},
        {"// una nota\n3", "3"},
        // functions
        {"Val('125abc')", "125"},
        {"val('  -3,5')", "-3"},
        {"Val('abc')", "0"},
        {"Mid({T.fechatexto}, 4, 2)", "'01'"},
        {"mid('abc', 5)", "''"},
        {"Left('abcdef', 2) + Right('abcdef', 2)", "'abef'"},
        {"Len(Trim('  ab  '))", "2"},
        {"UpperCase('Peña') + LowerCase('ÁB')", "'PEÑAáb'"},
        {"Date(Val(Mid({T.fechatexto},7,4)), Val(Mid({T.fechatexto},4,2)), Val(Mid({T.fechatexto},1,2)))", "F:05/01/2024"},
        {"DateValue({T.fechatexto})", "F:05/01/2024"},
        {"DateValue('05/01/2024') - Date(2024,1,1)", "4"},
        {"Date(2024,1,31) + 1", "F:01/02/2024"},
        {"DateTime(2024,2,29,13,5,0)", "FH:29/02/2024 13:05:00"},
        {"Round(2.675, 2)", "2.68"},
        {"Round(-2.5)", "-3"},
        {"Abs(-4)", "4"},
        {"ToText(1234.5, 2)", "'1.234,50'"},
        {"ToText(7)", "'7'"},
        {"ToNumber('1.234,5')", "1234.5"},
        {"Day(Date(2003,3,9))", "9"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(calcula(QString::fromUtf8(c.formula)), QString::fromUtf8(c.esperado)) << c.formula;
}

TEST(Formula, VaciaOTerminadaEnCero)
{
    RegistroFalso r;
    // The third text is not an empty QString: it has length one and holds a zero character, which
    // must count as the end.
    for (const QString &t : {QString(), QStringLiteral("   "), QString(QChar(0)), QStringLiteral(" \n ")}) {
        ErrorFormula e;
        auto f = Formula::Compila(t, r, &e);
        ASSERT_TRUE(f) << e.Descripcion().toStdString();
        EXPECT_TRUE(f->Vacia());
    }
    // A zero ends the formula, as it ends a zero-terminated text.
    ErrorFormula e;
    // Were the text after the zero read, compiling would fail, since a second value can't follow
    // 12.5 directly.
    auto f = Formula::Compila(QStringLiteral("{T.num} = 12.5") + QChar(0) + QStringLiteral("basura"), r, &e);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Evalua(r).verdadero());
}

// Shared by the faults of compiling and of evaluating. The position counts characters from 1, and
// the message is matched by a piece so that its wording can change around it.
struct CasoError {
    const char *formula;
    int posicion;
    const char *mensaje; // a piece of the message
};

TEST(Formula, RechazaConLaPosicionDelFallo)
{
    // The position is that of the piece at fault: in the first row "{T.num} = 1 and " takes 16
    // characters, so the unknown field is at 17. Something left open is reported where it opens,
    // but a missing parenthesis or a missing end of range where it was expected, which may be one
    // past the end: "(1 + 2" has 6 characters and fails at 7. Operands that don't fit point at the
    // operator, while a bad list item points at the item, as the 2 at 18 in "{T.txt} in ['a', 2]".
    const CasoError casos[] = {
        {"{T.num} = 1 and {T.noexiste} = 2", 17, "no existe"},
        {"{X.num} = 1", 1, "no existe"},
        {"{T.logo} = 'a'", 1, "binarios"},
        {"{T.num = 1", 1, "Falta la llave"},
        {"T.num} = 1", 2, "Carácter no válido"},
        {"{Tnum} = 1", 1, "{tabla.campo}"},
        {"'abc = 1", 1, "comilla"},
        {"(1 + 2", 7, "\")\""},
        {"1 + 2)", 6, "\";\""},
        {"[1, 2]", 1, "Falta un valor"},
        {"{T.num} in 1", 13, "\"to\""},
        {"val({T.codigo}) in  to 5", 21, "Falta un valor"},
        {"{T.num} in 1 to", 16, "termina"},
        {"{T.num} = 'doce'", 9, "número con uno de tipo texto"},
        {"{T.txt} in 1 to 5", 12, "texto con uno de tipo número"},
        {"{T.txt} in ['a', 2]", 18, "texto con uno de tipo número"},
        {"{T.fecha} = '01/01/2003'", 11, "fecha y hora"},
        {"{T.num} and true", 1, "valor lógico"},
        {"'a' - 'b'", 5, "restar"},
        {"'a' * 2", 5, "multiplicar"},
        {"-'a'", 1, "signo"},
        {"1 + 1e999", 5, "fuera de rango"},
        {"1 + 100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
         5, "fuera de rango"},
        {"12abc", 1, "mal escrito"},
        {"Foo(1)", 1, "Nombre desconocido"},
        {"Mid('a')", 1, "argumentos"},
        {"Val(12)", 5, "Val"},
        {"IsNull('a')", 8, "campo"},
        {"x := 1", 1, "no está declarada"},
        {"NumberVar x; x := 'a'", 19, "variable x"},
        {"NumberVar x; StringVar X", 24, "otro tipo"},
        {"StringVar; 1", 10, "nombre de la variable"},
        {"if 1 then 2 else 3", 4, "valor lógico"},
        {"if true then 1 else 'a'", 21, "tipos distintos"},
        {"if true 1", 9, "\"then\""},
        {"1 $ 2", 3, "Carácter no válido"},
        {"1 = 1 = 1", 7, "\";\""},
        {"{@otra} = 1", 1, "{@otra}"},
        {"DateTime(2003, 1)", 1, "DateTime"},
    };
    for (const CasoError &c : casos) {
        RegistroFalso r;
        ErrorFormula e;
        const QString texto = QString::fromUtf8(c.formula);
        EXPECT_FALSE(Formula::Compila(texto, r, &e)) << c.formula;
        EXPECT_EQ(e.posicion, c.posicion) << c.formula << " -> " << e.Descripcion().toStdString();
        EXPECT_TRUE(e.mensaje.contains(QString::fromUtf8(c.mensaje))) << c.formula << " -> " << e.mensaje.toStdString();
    }
}

TEST(Formula, AnidamientoProfundoEsUnErrorNoUnFalloDelPrograma)
{
    RegistroFalso r;
    // Four ways to grow deep: open parentheses, a long chain of sums, and repeated prefix
    // operators of two kinds. The chain has no parentheses at all, yet 20000 additions must meet
    // the depth limit too. Each has to end in an ordinary error before the program runs out of
    // stack.
    for (const QString &t : {QString(5000, u'(') + QStringLiteral("1") + QString(5000, u')'),
                             QStringLiteral("1") + QStringLiteral(" + 1").repeated(20000),
                             QStringLiteral("not ").repeated(5000) + QStringLiteral("true"),
                             QStringLiteral("-").repeated(5000) + QStringLiteral("1")}) {
        ErrorFormula e;
        EXPECT_FALSE(Formula::Compila(t, r, &e));
        EXPECT_TRUE(e.mensaje.contains(QStringLiteral("profundidad"))) << e.mensaje.toStdString();
        EXPECT_GE(e.posicion, 1);
        EXPECT_LE(e.posicion, t.size() + 1);
    }
    // A long flat list is no nesting: the date lists of the dialog have 366 items.
    ErrorFormula e;
    QStringList fechas;
    // Runs from 01/01/2003 to 01/01/2004, since 2003 has 365 days. The field holds 05/01/2024, so
    // the formula compiles but gives false.
    for (int i = 0; i < 366; ++i)
        fechas << QStringLiteral("\"%1\"").arg(QDate(2003, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy")));
    auto f = Formula::Compila(QStringLiteral("{T.fechatexto} in [") + fechas.join(QStringLiteral(", ")) + QStringLiteral("]"),
                              r, &e);
    ASSERT_TRUE(f) << e.Descripcion().toStdString();
    EXPECT_FALSE(f->Evalua(r).verdadero());
}

TEST(Formula, FallosQueSoloSeVenConLosDatos)
{
    // All of these have correct types, so they compile; only the values fail. In the first row num
    // is 12.5, the divisor becomes 0, and the fault is placed at the division sign, character 13.
    // Faults of a function are placed at the start of its name.
    const CasoError casos[] = {
        {"1 + {T.num} / ({T.num} - 12.5)", 13, "División por cero"},
        {"Date(2003, 13, 40)", 1, "no existe"},
        {"Date(Val(''), Val(''), Val(''))", 1, "no existe"},
        {"DateTime(2003, 1, 1, 25, 0, 0)", 1, "hora"},
        {"DateValue({T.txt})", 1, "no es una fecha"},
        {"Mid({T.txt}, 0, 1)", 1, "posición 1"},
        {"ToNumber('doce')", 1, "no es un número"},
    };
    for (const CasoError &c : casos) {
        RegistroFalso r;
        ErrorFormula e;
        auto f = Formula::Compila(QString::fromUtf8(c.formula), r, &e);
        ASSERT_TRUE(f) << c.formula << " " << e.Descripcion().toStdString();
        try {
            // The result is of no interest: evaluation must throw, with the same error type that
            // compiling fills in.
            f->Evalua(r);
            ADD_FAILURE() << c.formula << " gave no error";
        } catch (const ErrorFormula &fallo) {
            EXPECT_EQ(fallo.posicion, c.posicion) << c.formula;
            EXPECT_TRUE(fallo.mensaje.contains(QString::fromUtf8(c.mensaje))) << fallo.mensaje.toStdString();
        }
    }
}

TEST(Formula, LiteralDeTextoNoCambiaLaFormula)
{
    RegistroFalso r;
    // Values with quotes and braces must stay plain data. Put between quotes unchanged, the second
    // would read as {T.codigo} = 'a' or 'x'='x', which is true for every record.
    for (const QString &dato : {QStringLiteral("0042"), QStringLiteral("a' or 'x'='x"), QStringLiteral("''"),
                                QStringLiteral("}{T.num}")}) {
        ErrorFormula e;
        auto f = Formula::Compila(QStringLiteral("{T.codigo} = ") + LiteralFormula(dato), r, &e);
        ASSERT_TRUE(f) << e.Descripcion().toStdString();
        // The field holds 0042, so only the first value may match; a true for another means that
        // part of it was read as formula.
        EXPECT_EQ(f->Evalua(r).verdadero(), dato == QStringLiteral("0042")) << dato.toStdString();
    }
}

} // namespace
} // namespace torvex::report
