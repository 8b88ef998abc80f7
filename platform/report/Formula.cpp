/*
 * Compiles the text of a report formula into a typed tree and evaluates that tree for one record
 * at a time. Compila has Lector cut the text into tokens and Analizador build the Nodo tree, which
 * resolves fields and formulas to slot numbers through NombresFormula and checks types on the way.
 * Evalua then walks the tree, asking ValoresFormula for the value in each slot. Errors of both
 * stages are thrown as ErrorFormula with a position in the text; Compila catches them and returns
 * null, while Evalua lets them reach its caller. Evaluation leaves the tree unchanged and keeps
 * the variables in a vector of its own.
 */
#include "platform/report/Formula.h"

#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/dao/ValueCodec.h"
#include "platform/ui/Formats.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace torvex::report {

QString ErrorFormula::Descripcion() const
{
    return QStringLiteral("Posición %1: %2").arg(posicion).arg(mensaje);
}

NombresFormula::~NombresFormula() = default;

// The default for a set of names without formula fields: each lookup fails with a reason. primario
// shows that reason as it stands, so an override should fill `motivo` when it finds nothing.
std::optional<NombresFormula::Referencia> NombresFormula::BuscaFormula(const QString &nombre, QString *motivo) const
{
    if (motivo)
        *motivo = QStringLiteral("La fórmula {@%1} no existe en el informe.").arg(nombre);
    return std::nullopt;
}

ValoresFormula::~ValoresFormula() = default;

// Null for whatever slot is asked; a source whose names resolve formulas has to override it.
Valor ValoresFormula::Formula(int) const
{
    return {};
}

// Quotes a text so that a formula reads it back unchanged: O'Neill becomes 'O''Neill', and
// Lector::cadena turns the doubled quote into one again.
QString LiteralFormula(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// ---------------------------------------------------------------- syntax tree

enum class Funcion {
    Date, DateTime, DateValue, Val, Mid, Left, Right, Len, Trim, LTrim, RTrim, Upper, Lower, IsNull, ToText,
    ToNumber, Round, Abs, Year, Month, Day, CurrentDate, CurrentDateTime,
};

// Kept as an int in Nodo::op, as Funcion is; the node's `k` tells which of the two enums it
// belongs to.
enum class Comparacion { Igual, Distinto, Menor, MenorIgual, Mayor, MayorIgual };

// One operation of the formula. The parser builds it and evaluation only reads it.
struct Nodo {
    enum class K {
        Constante, Campo, Formula, Variable, Asigna, Declara, Secuencia, Negativo, No, Y, O, Suma, Resta,
        Producto, Cociente, Concatena, Compara, EnRango, EnLista, Si, Funcion,
    };
    K k = K::Constante;
    // The type worked out while parsing. Nulo means it is not known, and the type checks let such
    // a node through in most places.
    TipoValor tipo = TipoValor::Nulo;
    int pos = 0;
    Valor constante;
    int ranura = -1; // field, formula or variable
    int op = 0;      // Comparacion or Funcion
    int alto = 1;    // levels below and including this node
    // The children, in an order evaluation relies on: condition, then, else for Si; the value,
    // then the two limits for EnRango; the value, then the elements for EnLista.
    std::vector<std::unique_ptr<Nodo>> h;
};

namespace {

using K = Nodo::K;

// Deeper nesting than this is refused rather than risking the stack: the
// parser's own (parentheses, signs, "not") and the tree's (long chains of
// operators), which the evaluation walks.
constexpr int ProfundidadMaxima = 200;
// A chain such as a + b + c grows one level per operator although the parser handles it in a loop,
// so ProfundidadMaxima does not notice it and the height needs its own limit.
constexpr int AlturaMaxima = 2000;

// Never returns. The parser relies on that: code after a call can take the failed condition as
// excluded.
[[noreturn]] void falla(int pos, const QString &mensaje)
{
    throw ErrorFormula{pos, mensaje};
}

// Adds a child and keeps the parent's height right. The child must be finished before it is hung,
// since a height that grew later would not reach the parent. A leaf has height 1 and its parent 2.
void cuelga(Nodo &padre, std::unique_ptr<Nodo> hijo)
{
    padre.alto = std::max(padre.alto, hijo->alto + 1);
    if (padre.alto > AlturaMaxima)
        falla(padre.pos, QStringLiteral("La fórmula está anidada a demasiada profundidad."));
    padre.h.push_back(std::move(hijo));
}

// ---------------------------------------------------------------- tokens

struct Token {
    enum class T { Fin, Numero, Cadena, Campo, FormulaCampo, Nombre, Simbolo };
    T t = T::Fin;
    int pos = 0; // 1 based
    QString texto; // symbol, name, string value, formula name
    QString tabla; // field reference
    double numero = 0;
};

// Splits the text into tokens in one pass. It holds a reference to the text, which has to outlive
// it.
class Lector
{
public:
    explicit Lector(const QString &texto) : s_(texto) {}

    // The list ends with one Fin token, which the parser uses as its stop mark.
    std::vector<Token> todos()
    {
        std::vector<Token> out;
        for (;;) {
            Token t = siguiente();
            out.push_back(t);
            if (t.t == Token::T::Fin)
                return out;
        }
    }

private:
    // Past the end this gives a null character, which matches no test below, so looking one or two
    // places ahead needs no length check.
    QChar c(int i) const { return i < s_.size() ? s_[i] : QChar(); }

    Token siguiente()
    {
        saltaBlancos();
        Token t;
        t.pos = i_ + 1;
        if (i_ >= s_.size())
            return t;
        const QChar ch = s_[i_];
        // A number may start with its decimal point, as in .5, but a point without a digit after
        // it is refused further down.
        if (ch.isDigit() || (ch == u'.' && c(i_ + 1).isDigit()))
            return numero(t);
        if (ch == u'"' || ch == u'\'')
            return cadena(t, ch);
        if (ch == u'{')
            return campo(t);
        if (ch.isLetter() || ch == u'_') {
            const int ini = i_;
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_'))
                ++i_;
            t.t = Token::T::Nombre;
            t.texto = s_.mid(ini, i_ - ini);
            return t;
        }
        // The double symbols are tried before the single ones; otherwise "<=" would be read as "<"
        // followed by "=".
        static const char *const dobles[] = {":=", "<>", "<=", ">="};
        for (const char *d : dobles) {
            if (ch == QLatin1Char(d[0]) && c(i_ + 1) == QLatin1Char(d[1])) {
                i_ += 2;
                t.t = Token::T::Simbolo;
                t.texto = QString::fromLatin1(d);
                return t;
            }
        }
        if (QStringView(u"=<>+-*/&()[],;").contains(ch)) {
            ++i_;
            t.t = Token::T::Simbolo;
            t.texto = ch;
            return t;
        }
        if (ch == u'}')
            falla(t.pos, QStringLiteral("Falta la llave de apertura \"{\" de este campo."));
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format)
            falla(t.pos, QStringLiteral("Carácter de control no válido (código %1).").arg(ch.unicode()));
        falla(t.pos, QStringLiteral("Carácter no válido: \"%1\".").arg(ch));
    }

    // Skips blanks and comments, which run from // to the end of the line. The loop goes round
    // again after a comment because more blanks or another comment may follow.
    void saltaBlancos()
    {
        for (;;) {
            while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t' || s_[i_] == u'\r' || s_[i_] == u'\n'))
                ++i_;
            if (c(i_) == u'/' && c(i_ + 1) == u'/') {
                while (i_ < s_.size() && s_[i_] != u'\n')
                    ++i_;
                continue;
            }
            return;
        }
    }

    // Reads digits, an optional fraction and an optional exponent. A sign in front is not part of
    // the number: unario deals with it.
    Token numero(Token t)
    {
        const int ini = i_;
        while (c(i_).isDigit())
            ++i_;
        if (c(i_) == u'.' && c(i_ + 1).isDigit()) {
            ++i_;
            while (c(i_).isDigit())
                ++i_;
        }
        // The exponent counts only with a digit after it, signed or not. In "2e" the letter is
        // left where it is and the check below refuses the number.
        if ((c(i_) == u'e' || c(i_) == u'E')
            && (c(i_ + 1).isDigit() || ((c(i_ + 1) == u'+' || c(i_ + 1) == u'-') && c(i_ + 2).isDigit()))) {
            // Steps over the "e" and the sign or first digit after it: both 1e5 and 1e+5 are read
            // whole.
            i_ += 2;
            while (c(i_).isDigit())
                ++i_;
        }
        // A letter stuck to the number is an error, so "12abc" is not taken as 12 and a name. The
        // message quotes the text up to that letter.
        if (c(i_).isLetter() || c(i_) == u'_')
            falla(t.pos, QStringLiteral("Número mal escrito: \"%1\".").arg(s_.mid(ini, i_ - ini + 1)));
        bool ok = false;
        const double n = s_.mid(ini, i_ - ini).toDouble(&ok);
        if (!ok || !std::isfinite(n) || std::fabs(n) > 1e300)
            falla(t.pos, QStringLiteral("Número fuera de rango."));
        t.t = Token::T::Numero;
        t.numero = n;
        return t;
    }

    // The text ends at the same kind of quote that opened it; the other kind is an ordinary
    // character inside. 'a''b' gives a'b, and "it's" needs no doubling.
    Token cadena(Token t, QChar comilla)
    {
        QString v;
        ++i_;
        for (;;) {
            if (i_ >= s_.size())
                falla(t.pos, QStringLiteral("Falta la comilla que cierra este texto."));
            if (s_[i_] == comilla) {
                if (c(i_ + 1) == comilla) { // a doubled quote stands for one
                    v += comilla;
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            v += s_[i_++];
        }
        t.t = Token::T::Cadena;
        t.texto = v;
        return t;
    }

    Token campo(Token t)
    {
        const int cierre = s_.indexOf(u'}', i_ + 1);
        const int otra = s_.indexOf(u'{', i_ + 1);
        // Another opening brace before the closing one means that this field was never closed.
        // Reporting it here puts the error at the field at fault instead of swallowing the next
        // one.
        if (cierre < 0 || (otra >= 0 && otra < cierre))
            falla(t.pos, QStringLiteral("Falta la llave \"}\" que cierra este campo."));
        const QString dentro = s_.mid(i_ + 1, cierre - i_ - 1).trimmed();
        i_ = cierre + 1;
        if (dentro.startsWith(u'@')) {
            t.t = Token::T::FormulaCampo;
            t.texto = dentro.mid(1).trimmed();
            if (t.texto.isEmpty())
                falla(t.pos, QStringLiteral("Falta el nombre de la fórmula tras \"{@\"."));
            return t;
        }
        // The first point separates table from field, so {a.b.c} is the field b.c of table a. Both
        // sides must have something in them.
        const int punto = dentro.indexOf(u'.');
        if (punto <= 0 || punto == dentro.size() - 1)
            falla(t.pos, QStringLiteral("Se esperaba un campo escrito {tabla.campo}."));
        t.t = Token::T::Campo;
        t.tabla = dentro.left(punto).trimmed();
        t.texto = dentro.mid(punto + 1).trimmed();
        return t;
    }

    const QString &s_;
    int i_ = 0;
};

// ---------------------------------------------------------------- functions

struct DefFuncion {
    // The number of arguments allowed, checked before the types are.
    const char *nombre;
    Funcion f;
    int minimo;
    int maximo;
};

// Several names can share one Funcion. For Date, DateTime and DateValue the range is wider than
// what is accepted; tipaLlamada refuses the counts in between.
const DefFuncion kFunciones[] = {
    {"Date", Funcion::Date, 1, 3},
    {"DateTime", Funcion::DateTime, 1, 6},
    {"DateValue", Funcion::DateValue, 1, 3},
    {"Val", Funcion::Val, 1, 1},
    {"Mid", Funcion::Mid, 2, 3},
    {"Left", Funcion::Left, 2, 2},
    {"Right", Funcion::Right, 2, 2},
    {"Len", Funcion::Len, 1, 1},
    {"Length", Funcion::Len, 1, 1},
    {"Trim", Funcion::Trim, 1, 1},
    {"LTrim", Funcion::LTrim, 1, 1},
    {"RTrim", Funcion::RTrim, 1, 1},
    {"UpperCase", Funcion::Upper, 1, 1},
    {"UCase", Funcion::Upper, 1, 1},
    {"LowerCase", Funcion::Lower, 1, 1},
    {"LCase", Funcion::Lower, 1, 1},
    {"IsNull", Funcion::IsNull, 1, 1},
    {"ToText", Funcion::ToText, 1, 2},
    {"CStr", Funcion::ToText, 1, 2},
    {"ToNumber", Funcion::ToNumber, 1, 1},
    {"CDbl", Funcion::ToNumber, 1, 1},
    {"Round", Funcion::Round, 1, 2},
    {"Abs", Funcion::Abs, 1, 1},
    {"Year", Funcion::Year, 1, 1},
    {"Month", Funcion::Month, 1, 1},
    {"Day", Funcion::Day, 1, 1},
    {"CurrentDate", Funcion::CurrentDate, 0, 0},
    {"CurrentDateTime", Funcion::CurrentDateTime, 0, 0},
};

const DefFuncion *buscaFuncion(const QString &nombre)
{
    for (const DefFuncion &d : kFunciones)
        if (nombre.compare(QLatin1String(d.nombre), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

bool esPalabra(const Token &t, const char *palabra)
{
    return t.t == Token::T::Nombre && t.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// CurrencyVar gives the same type as NumberVar, so the two can be mixed freely.
std::optional<TipoValor> tipoDeclarado(const Token &t)
{
    if (t.t != Token::T::Nombre)
        return std::nullopt;
    static const std::pair<const char *, TipoValor> tipos[] = {
        {"StringVar", TipoValor::Texto},   {"NumberVar", TipoValor::Numero},     {"CurrencyVar", TipoValor::Numero},
        {"BooleanVar", TipoValor::Logico}, {"DateVar", TipoValor::Fecha},        {"DateTimeVar", TipoValor::FechaHora},
    };
    for (const auto &[n, tipo] : tipos)
        if (t.texto.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return tipo;
    return std::nullopt;
}

// Words that cannot name a variable.
bool reservada(const QString &n)
{
    static const char *const palabras[] = {"and", "or", "not", "in", "to", "if", "then", "else", "true", "false",
                                           "local", "global", "shared"};
    for (const char *p : palabras)
        if (n.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Two types that may be compared or stand in one range or list.
bool comparables(TipoValor a, TipoValor b)
{
    // A type not known while parsing goes with any other. A date and a date with time also go
    // together.
    if (a == TipoValor::Nulo || b == TipoValor::Nulo)
        return true;
    if (EsFecha(a) && EsFecha(b))
        return true;
    return a == b;
}

// A value of type b can be stored where type a is expected.
bool asignable(TipoValor a, TipoValor b)
{
    // The two kinds of date can be stored in each other's variables; evalua converts the value
    // when it assigns.
    return comparables(a, b);
}

// ---------------------------------------------------------------- parser

class Analizador
{
public:
    // Recursive descent with one method per level of precedence, from loosest to tightest:
    // expresion, o, y, no, comparacion, suma, producto, unario, primario. `tokens` must end with
    // Fin. The types of the declared variables are added to `vars`, whose indices become the slots
    // in the tree.
    Analizador(std::vector<Token> tokens, const NombresFormula &nombres, std::vector<TipoValor> &vars)
        : t_(std::move(tokens)), nombres_(nombres), vars_(vars)
    {
    }

    // Reads sentences separated by semicolons; repeated or trailing ones are allowed. A formula
    // with no sentence gives a null tree, which is no error: it evaluates to null.
    std::unique_ptr<Nodo> formula()
    {
        auto sec = nuevo(K::Secuencia, actual().pos);
        for (;;) {
            while (simbolo(";"))
                ++i_;
            if (actual().t == Token::T::Fin)
                break;
            cuelga(*sec, sentencia());
            if (simbolo(";")) {
                ++i_;
                continue;
            }
            if (actual().t != Token::T::Fin)
                falla(actual().pos, QStringLiteral("Se esperaba \";\" o el final de la fórmula, y hay %1.")
                                        .arg(describe(actual())));
        }
        if (sec->h.empty())
            return nullptr;
        // The last sentence gives the formula its value, and so its type.
        sec->tipo = sec->h.back()->tipo;
        return sec;
    }

private:
    const Token &actual() const { return t_[size_t(i_)]; }
    // Looking ahead stops at the final Fin token. `actual` needs no such limit because i_ advances
    // only over tokens already recognised, and Fin is never one of them.
    const Token &despues(int n = 1) const { return t_[std::min(size_t(i_ + n), t_.size() - 1)]; }
    bool simbolo(const char *s) const
    {
        return actual().t == Token::T::Simbolo && actual().texto == QLatin1String(s);
    }
    static QString describe(const Token &t)
    {
        switch (t.t) {
        case Token::T::Fin:
            return QStringLiteral("el final de la fórmula");
        case Token::T::Numero:
            return QStringLiteral("un número");
        case Token::T::Cadena:
            return QStringLiteral("un texto");
        case Token::T::Campo:
        case Token::T::FormulaCampo:
            return QStringLiteral("un campo");
        case Token::T::Nombre:
        case Token::T::Simbolo:
            return QLatin1Char('"') + t.texto + QLatin1Char('"');
        }
        return QString();
    }
    void espera(const char *s)
    {
        if (!simbolo(s))
            falla(actual().pos, QStringLiteral("Se esperaba \"%1\" y hay %2.").arg(QLatin1String(s), describe(actual())));
        ++i_;
    }

    static std::unique_ptr<Nodo> nuevo(K k, int pos, TipoValor tipo = TipoValor::Nulo)
    {
        auto n = std::make_unique<Nodo>();
        n->k = k;
        n->pos = pos;
        n->tipo = tipo;
        return n;
    }

    // Counts the nesting for as long as it is in scope. One pair of parentheses goes through
    // expresion, no and unario, which count one each, so 65 nested pairs fit within the limit of
    // 200 and 66 do not.
    struct Profundidad {
        explicit Profundidad(Analizador &a) : a_(a)
        {
            if (++a_.profundidad_ > ProfundidadMaxima)
                falla(a_.actual().pos, QStringLiteral("La fórmula está anidada a demasiada profundidad."));
        }
        ~Profundidad() { --a_.profundidad_; }
        Analizador &a_;
    };

    // Names are looked up in lower case, so Total and TOTAL are one variable; -1 when it has not
    // been declared.
    int variable(const QString &nombre) const
    {
        return nombresVars_.value(nombre.toLower(), -1);
    }

    std::unique_ptr<Nodo> sentencia()
    {
        int pos = actual().pos;
        // The scope word is accepted but has no effect: whichever is written, the variable lasts
        // for one evaluation.
        if (esPalabra(actual(), "local") || esPalabra(actual(), "global") || esPalabra(actual(), "shared")) {
            ++i_;
            if (!tipoDeclarado(actual()))
                falla(actual().pos, QStringLiteral("Se esperaba el tipo de la variable (StringVar, NumberVar, ...)."));
        }
        if (const auto tipo = tipoDeclarado(actual())) {
            ++i_;
            if (actual().t != Token::T::Nombre || reservada(actual().texto) || buscaFuncion(actual().texto))
                falla(actual().pos, QStringLiteral("Se esperaba el nombre de la variable."));
            const QString nombre = actual().texto;
            const int posNombre = actual().pos;
            ++i_;
            int r = variable(nombre);
            // Declaring a variable again with the same type reuses its slot; only a different type
            // is an error.
            if (r >= 0 && vars_[size_t(r)] != *tipo)
                falla(posNombre, QStringLiteral("La variable %1 ya está declarada con otro tipo.").arg(nombre));
            if (r < 0) {
                r = int(vars_.size());
                // The variable is registered before its initial value is parsed, so that value may
                // use it: NumberVar x := x + 1 leaves 1, since a number starts at 0.
                vars_.push_back(*tipo);
                nombresVars_.insert(nombre.toLower(), r);
            }
            auto d = nuevo(K::Declara, pos, *tipo);
            d->ranura = r;
            if (simbolo(":=")) {
                ++i_;
                auto valor = expresion();
                compruebaAsignacion(*d, *valor, nombre);
                cuelga(*d, std::move(valor));
            }
            return d;
        }
        return expresion();
    }

    void compruebaAsignacion(const Nodo &var, const Nodo &valor, const QString &nombre)
    {
        if (!asignable(var.tipo, valor.tipo))
            falla(valor.pos, QStringLiteral("No se puede guardar un valor de tipo %1 en la variable %2, que es de tipo %3.")
                                 .arg(NombreTipo(valor.tipo), nombre, NombreTipo(var.tipo)));
    }

    std::unique_ptr<Nodo> expresion()
    {
        Profundidad p(*this);
        // An assignment is told from a plain variable by looking one token ahead for ":=".
        if (actual().t == Token::T::Nombre && despues().t == Token::T::Simbolo && despues().texto == QLatin1String(":=")) {
            const Token &nombre = actual();
            const int r = variable(nombre.texto);
            if (r < 0)
                falla(nombre.pos, QStringLiteral("La variable %1 no está declarada.").arg(nombre.texto));
            auto a = nuevo(K::Asigna, nombre.pos, vars_[size_t(r)]);
            a->ranura = r;
            const QString n = nombre.texto;
            i_ += 2;
            // The value is a whole expression, so a := b := 3 stores 3 in both, the right one
            // first.
            auto valor = expresion();
            compruebaAsignacion(*a, *valor, n);
            cuelga(*a, std::move(valor));
            return a;
        }
        if (esPalabra(actual(), "if")) {
            auto si = nuevo(K::Si, actual().pos);
            ++i_;
            auto cond = expresion();
            exigeLogico(*cond);
            if (!esPalabra(actual(), "then"))
                falla(actual().pos, QStringLiteral("Se esperaba \"then\" y hay %1.").arg(describe(actual())));
            ++i_;
            auto entonces = expresion();
            std::unique_ptr<Nodo> sino;
            // The innermost "if" still open takes the "else", since the "then" branch is parsed as
            // a whole expression.
            if (esPalabra(actual(), "else")) {
                ++i_;
                sino = expresion();
                if (!comparables(entonces->tipo, sino->tipo))
                    falla(sino->pos, QStringLiteral("Las dos ramas de \"if\" dan tipos distintos: %1 y %2.")
                                         .arg(NombreTipo(entonces->tipo), NombreTipo(sino->tipo)));
            }
            // The "then" branch decides the type, and the "else" branch only when the first one's
            // is not known.
            si->tipo = entonces->tipo != TipoValor::Nulo ? entonces->tipo : (sino ? sino->tipo : TipoValor::Nulo);
            cuelga(*si, std::move(cond));
            cuelga(*si, std::move(entonces));
            if (sino)
                cuelga(*si, std::move(sino));
            return si;
        }
        return o();
    }

    void exigeLogico(const Nodo &n)
    {
        if (n.tipo != TipoValor::Logico && n.tipo != TipoValor::Nulo)
            falla(n.pos, QStringLiteral("Se esperaba un valor lógico (verdadero o falso) y hay un valor de tipo %1.")
                             .arg(NombreTipo(n.tipo)));
    }

    // Shared by "and" and "or"; both sides have to be logical or of a type not known yet.
    std::unique_ptr<Nodo> binarioLogico(K k, std::unique_ptr<Nodo> a, std::unique_ptr<Nodo> b, int pos)
    {
        exigeLogico(*a);
        exigeLogico(*b);
        auto n = nuevo(k, pos, TipoValor::Logico);
        cuelga(*n, std::move(a));
        cuelga(*n, std::move(b));
        return n;
    }

    // "and" binds tighter, so a or b and c is a or (b and c). The loop makes equal operators group
    // from the left.
    std::unique_ptr<Nodo> o()
    {
        auto a = y();
        while (esPalabra(actual(), "or")) {
            const int pos = actual().pos;
            ++i_;
            a = binarioLogico(K::O, std::move(a), y(), pos);
        }
        return a;
    }

    std::unique_ptr<Nodo> y()
    {
        auto a = no();
        while (esPalabra(actual(), "and")) {
            const int pos = actual().pos;
            ++i_;
            a = binarioLogico(K::Y, std::move(a), no(), pos);
        }
        return a;
    }

    // "not" covers the whole comparison that follows: not a = b means not (a = b).
    std::unique_ptr<Nodo> no()
    {
        Profundidad p(*this);
        if (esPalabra(actual(), "not")) {
            auto n = nuevo(K::No, actual().pos, TipoValor::Logico);
            ++i_;
            auto a = no();
            exigeLogico(*a);
            cuelga(*n, std::move(a));
            return n;
        }
        return comparacion();
    }

    void exigeComparables(const Nodo &a, const Nodo &b, int pos)
    {
        if (!comparables(a.tipo, b.tipo))
            falla(pos, QStringLiteral("No se puede comparar un valor de tipo %1 con uno de tipo %2.")
                           .arg(NombreTipo(a.tipo), NombreTipo(b.tipo)));
    }

    // Takes one comparison at most. In a < b < c the second "<" is left unread and the caller
    // reports it as unexpected.
    std::unique_ptr<Nodo> comparacion()
    {
        auto a = suma();
        static const std::pair<const char *, Comparacion> ops[] = {
            {"=", Comparacion::Igual},  {"<>", Comparacion::Distinto},   {"<", Comparacion::Menor},
            {"<=", Comparacion::MenorIgual}, {">", Comparacion::Mayor}, {">=", Comparacion::MayorIgual},
        };
        for (const auto &[s, c] : ops) {
            if (simbolo(s)) {
                const int pos = actual().pos;
                ++i_;
                auto b = suma();
                exigeComparables(*a, *b, pos);
                auto n = nuevo(K::Compara, pos, TipoValor::Logico);
                n->op = int(c);
                cuelga(*n, std::move(a));
                cuelga(*n, std::move(b));
                return n;
            }
        }
        if (esPalabra(actual(), "in")) {
            const int pos = actual().pos;
            ++i_;
            if (simbolo("[")) {
                ++i_;
                auto n = nuevo(K::EnLista, pos, TipoValor::Logico);
                cuelga(*n, std::move(a));
                // An empty list is accepted; no value is found in it.
                if (!simbolo("]")) {
                    for (;;) {
                        auto e = expresion();
                        // The value has already moved into the node, so it is read from the first
                        // child.
                        exigeComparables(*n->h.front(), *e, e->pos);
                        cuelga(*n, std::move(e));
                        if (simbolo(",")) {
                            ++i_;
                            continue;
                        }
                        break;
                    }
                }
                espera("]");
                return n;
            }
            // The limits are sums, not whole expressions, so a in 1 to 5 and b keeps "and b" out
            // of the range.
            auto desde = suma();
            if (!esPalabra(actual(), "to"))
                falla(actual().pos, QStringLiteral("Se esperaba \"to\" o una lista entre corchetes tras \"in\", y hay %1.")
                                        .arg(describe(actual())));
            ++i_;
            auto hasta = suma();
            exigeComparables(*a, *desde, desde->pos);
            exigeComparables(*a, *hasta, hasta->pos);
            exigeComparables(*desde, *hasta, hasta->pos);
            auto n = nuevo(K::EnRango, pos, TipoValor::Logico);
            cuelga(*n, std::move(a));
            cuelga(*n, std::move(desde));
            cuelga(*n, std::move(hasta));
            return n;
        }
        return a;
    }

    // "&" has the same precedence as "+" and "-", from left to right. 'a' & 1 + 2 is therefore
    // ('a' & 1) + 2, a text plus a number, which aritmetica refuses.
    std::unique_ptr<Nodo> suma()
    {
        auto a = producto();
        for (;;) {
            const int pos = actual().pos;
            if (simbolo("&")) {
                ++i_;
                auto b = producto();
                auto n = nuevo(K::Concatena, pos, TipoValor::Texto);
                cuelga(*n, std::move(a));
                cuelga(*n, std::move(b));
                a = std::move(n);
            } else if (simbolo("+") || simbolo("-")) {
                const bool mas = simbolo("+");
                ++i_;
                auto b = producto();
                a = aritmetica(mas ? K::Suma : K::Resta, std::move(a), std::move(b), pos);
            } else {
                return a;
            }
        }
    }

    // Chooses the result type of a sum or difference. Numbers give a number and two texts can be
    // added; a date plus or minus a number keeps the kind of date, and a date minus a date is a
    // number of days. A value of unknown type counts as a number or, next to a text in a sum, as a
    // text, but it does not combine with a date.
    std::unique_ptr<Nodo> aritmetica(K k, std::unique_ptr<Nodo> a, std::unique_ptr<Nodo> b, int pos)
    {
        const TipoValor x = a->tipo;
        const TipoValor y = b->tipo;
        TipoValor r = TipoValor::Nulo;
        const bool num = (x == TipoValor::Numero || x == TipoValor::Nulo) && (y == TipoValor::Numero || y == TipoValor::Nulo);
        if (num)
            r = TipoValor::Numero;
        else if (k == K::Suma && x == TipoValor::Texto && (y == TipoValor::Texto || y == TipoValor::Nulo))
            r = TipoValor::Texto;
        else if (k == K::Suma && y == TipoValor::Texto && x == TipoValor::Nulo)
            r = TipoValor::Texto;
        else if ((k == K::Suma || k == K::Resta) && EsFecha(x) && y == TipoValor::Numero)
            r = x;
        else if (k == K::Suma && x == TipoValor::Numero && EsFecha(y))
            r = y;
        else if (k == K::Resta && EsFecha(x) && EsFecha(y))
            r = TipoValor::Numero;
        // Nulo here means that no rule above applied, not a null result.
        if (r == TipoValor::Nulo) {
            const char *que = k == K::Suma ? "sumar" : k == K::Resta ? "restar" : k == K::Producto ? "multiplicar" : "dividir";
            falla(pos, QStringLiteral("No se puede %1 un valor de tipo %2 y uno de tipo %3.")
                           .arg(QLatin1String(que), NombreTipo(x), NombreTipo(y)));
        }
        auto n = nuevo(k, pos, r);
        cuelga(*n, std::move(a));
        cuelga(*n, std::move(b));
        return n;
    }

    std::unique_ptr<Nodo> producto()
    {
        auto a = unario();
        while (simbolo("*") || simbolo("/")) {
            const int pos = actual().pos;
            const K k = simbolo("*") ? K::Producto : K::Cociente;
            ++i_;
            auto b = unario();
            if ((a->tipo != TipoValor::Numero && a->tipo != TipoValor::Nulo)
                || (b->tipo != TipoValor::Numero && b->tipo != TipoValor::Nulo))
                falla(pos, QStringLiteral("No se puede %1 un valor de tipo %2 y uno de tipo %3.")
                               .arg(k == K::Producto ? QStringLiteral("multiplicar") : QStringLiteral("dividir"),
                                    NombreTipo(a->tipo), NombreTipo(b->tipo)));
            auto n = nuevo(k, pos, TipoValor::Numero);
            cuelga(*n, std::move(a));
            cuelga(*n, std::move(b));
            a = std::move(n);
        }
        return a;
    }

    // The sign binds tighter than the operators between values: -2 * 3 is (-2) * 3. Signs may be
    // repeated, and a plus leaves no node in the tree.
    std::unique_ptr<Nodo> unario()
    {
        Profundidad p(*this);
        if (simbolo("-") || simbolo("+")) {
            const bool menos = simbolo("-");
            const int pos = actual().pos;
            ++i_;
            auto a = unario();
            if (a->tipo != TipoValor::Numero && a->tipo != TipoValor::Nulo)
                falla(pos, QStringLiteral("El signo sólo se aplica a números, y hay un valor de tipo %1.")
                               .arg(NombreTipo(a->tipo)));
            if (!menos)
                return a;
            auto n = nuevo(K::Negativo, pos, TipoValor::Numero);
            cuelga(*n, std::move(a));
            return n;
        }
        return primario();
    }

    std::unique_ptr<Nodo> primario()
    {
        // A copy, because i_ moves on while the token is still needed for positions and messages.
        const Token tk = actual();
        switch (tk.t) {
        case Token::T::Numero: {
            ++i_;
            auto n = nuevo(K::Constante, tk.pos, TipoValor::Numero);
            n->constante = Valor::Numero(tk.numero);
            return n;
        }
        case Token::T::Cadena: {
            ++i_;
            auto n = nuevo(K::Constante, tk.pos, TipoValor::Texto);
            n->constante = Valor::Texto(tk.texto);
            return n;
        }
        case Token::T::Campo: {
            ++i_;
            QString motivo;
            const auto ref = nombres_.BuscaCampo(tk.tabla, tk.texto, &motivo);
            if (!ref)
                falla(tk.pos, motivo.isEmpty()
                                  ? QStringLiteral("El campo {%1.%2} no existe en el informe.").arg(tk.tabla, tk.texto)
                                  : motivo);
            auto n = nuevo(K::Campo, tk.pos, ref->tipo);
            n->ranura = ref->ranura;
            return n;
        }
        case Token::T::FormulaCampo: {
            ++i_;
            QString motivo;
            const auto ref = nombres_.BuscaFormula(tk.texto, &motivo);
            if (!ref)
                falla(tk.pos, motivo);
            auto n = nuevo(K::Formula, tk.pos, ref->tipo);
            n->ranura = ref->ranura;
            return n;
        }
        case Token::T::Simbolo:
            if (tk.texto == QLatin1String("(")) {
                ++i_;
                auto e = expresion();
                espera(")");
                // Parentheses leave no node of their own, since the shape of the tree already
                // holds the grouping.
                return e;
            }
            falla(tk.pos, QStringLiteral("Falta un valor antes de %1.").arg(describe(tk)));
        case Token::T::Fin:
            falla(tk.pos, QStringLiteral("La fórmula termina donde falta un valor."));
        case Token::T::Nombre:
            break;
        }
        if (esPalabra(tk, "true") || esPalabra(tk, "false")) {
            ++i_;
            auto n = nuevo(K::Constante, tk.pos, TipoValor::Logico);
            n->constante = Valor::Logico(esPalabra(tk, "true"));
            return n;
        }
        // Functions are looked up before variables; no clash arises because sentencia refuses a
        // function's name for a variable.
        if (const DefFuncion *f = buscaFuncion(tk.texto))
            return llamada(*f, tk);
        if (reservada(tk.texto) || tipoDeclarado(tk))
            falla(tk.pos, QStringLiteral("Falta un valor antes de \"%1\".").arg(tk.texto));
        // A variable has to be declared earlier in the text than its first use.
        const int r = variable(tk.texto);
        if (r < 0)
            falla(tk.pos, QStringLiteral("Nombre desconocido: %1.").arg(tk.texto));
        ++i_;
        auto n = nuevo(K::Variable, tk.pos, vars_[size_t(r)]);
        n->ranura = r;
        return n;
    }

    // The parentheses can be left out only when the function needs no argument: CurrentDate and
    // CurrentDate() are the same.
    std::unique_ptr<Nodo> llamada(const DefFuncion &f, const Token &tk)
    {
        ++i_;
        auto n = nuevo(K::Funcion, tk.pos);
        n->op = int(f.f);
        if (simbolo("(")) {
            ++i_;
            if (!simbolo(")")) {
                for (;;) {
                    cuelga(*n, expresion());
                    if (simbolo(",")) {
                        ++i_;
                        continue;
                    }
                    break;
                }
            }
            espera(")");
        } else if (f.minimo > 0) {
            falla(actual().pos, QStringLiteral("Se esperaba \"(\" tras %1.").arg(tk.texto));
        }
        const int cuantos = int(n->h.size());
        // The count is checked before tipaLlamada, which reads the first argument without asking
        // whether there is one.
        if (cuantos < f.minimo || cuantos > f.maximo) {
            const QString esperados = f.minimo == f.maximo ? QString::number(f.minimo)
                                                           : QStringLiteral("de %1 a %2").arg(f.minimo).arg(f.maximo);
            falla(tk.pos, QStringLiteral("La función %1 lleva %2 argumentos y tiene %3.")
                              .arg(QLatin1String(f.nombre), esperados).arg(cuantos));
        }
        n->tipo = tipaLlamada(f, *n);
        return n;
    }

    void exige(const Nodo &n, std::initializer_list<TipoValor> tipos, const DefFuncion &f)
    {
        // An argument of unknown type passes here.
        if (n.tipo == TipoValor::Nulo)
            return;
        for (TipoValor t : tipos)
            if (n.tipo == t)
                return;
        QStringList nombres;
        for (TipoValor t : tipos)
            nombres << NombreTipo(t);
        falla(n.pos, QStringLiteral("La función %1 no admite aquí un valor de tipo %2 (espera %3).")
                         .arg(QLatin1String(f.nombre), NombreTipo(n.tipo), nombres.join(QStringLiteral(" o "))));
    }

    // Checks the arguments against what evalua will do with them and returns the type of the
    // result. A function added to the table needs a case here and another in evalua.
    TipoValor tipaLlamada(const DefFuncion &f, Nodo &n)
    {
        constexpr TipoValor N = TipoValor::Numero;
        constexpr TipoValor T = TipoValor::Texto;
        constexpr TipoValor F = TipoValor::Fecha;
        constexpr TipoValor FH = TipoValor::FechaHora;
        const size_t c = n.h.size();
        auto todos = [&](TipoValor t) {
            for (const auto &a : n.h)
                exige(*a, {t}, f);
        };
        switch (f.f) {
        case Funcion::Date:
        case Funcion::DateValue:
            // One argument is a text or a date to convert; three are year, month and day. Two are
            // refused here although the table allows them.
            if (c == 1)
                exige(*n.h[0], {T, F, FH}, f);
            else if (c == 3)
                todos(N);
            else
                falla(n.pos, QStringLiteral("La función %1 lleva una fecha o tres números (año, mes, día).")
                                 .arg(QLatin1String(f.nombre)));
            return F;
        case Funcion::DateTime:
            if (c == 1)
                exige(*n.h[0], {T, F, FH}, f);
            else if (c == 3 || c == 6)
                todos(N);
            else
                falla(n.pos, QStringLiteral("La función DateTime lleva tres o seis números (año, mes, día, hora, minuto, segundo)."));
            return FH;
        case Funcion::Val:
            exige(*n.h[0], {T}, f);
            return N;
        case Funcion::Mid:
        case Funcion::Left:
        case Funcion::Right:
            exige(*n.h[0], {T}, f);
            for (size_t i = 1; i < c; ++i)
                exige(*n.h[i], {N}, f);
            return T;
        case Funcion::Len:
            exige(*n.h[0], {T}, f);
            return N;
        case Funcion::Trim:
        case Funcion::LTrim:
        case Funcion::RTrim:
        case Funcion::Upper:
        case Funcion::Lower:
            exige(*n.h[0], {T}, f);
            return T;
        case Funcion::IsNull:
            // Evaluation asks about the slot of the field itself, so the argument must be a field
            // written directly, not an expression or a formula.
            if (n.h[0]->k != K::Campo)
                falla(n.h[0]->pos, QStringLiteral("IsNull se aplica a un campo de la base de datos."));
            return TipoValor::Logico;
        case Funcion::ToText:
            // The first argument can be of any type; only the number of decimals has to be a
            // number.
            if (c == 2)
                exige(*n.h[1], {N}, f);
            return T;
        case Funcion::ToNumber:
            exige(*n.h[0], {T, N, TipoValor::Logico}, f);
            return N;
        case Funcion::Round:
        case Funcion::Abs:
            todos(N);
            return N;
        case Funcion::Year:
        case Funcion::Month:
        case Funcion::Day:
            exige(*n.h[0], {F, FH}, f);
            return N;
        case Funcion::CurrentDate:
            return F;
        case Funcion::CurrentDateTime:
            return FH;
        }
        return TipoValor::Nulo;
    }

    std::vector<Token> t_;
    int i_ = 0;
    int profundidad_ = 0;
    // Both references belong to the caller of the parser and must outlive it.
    const NombresFormula &nombres_;
    std::vector<TipoValor> &vars_;
    // Variable name in lower case to its index in vars_.
    QHash<QString, int> nombresVars_;
};

// ---------------------------------------------------------------- evaluation helpers

int compara(const Valor &a, const Valor &b)
{
    return ComparaValores(a, b);
}

// Turns the sign of a three-way comparison into the answer for one operator: r = -1 satisfies "<",
// "<=" and "<>".
bool cumple(Comparacion c, int r)
{
    switch (c) {
    case Comparacion::Igual:
        return r == 0;
    case Comparacion::Distinto:
        return r != 0;
    case Comparacion::Menor:
        return r < 0;
    case Comparacion::MenorIgual:
        return r <= 0;
    case Comparacion::Mayor:
        return r > 0;
    case Comparacion::MayorIgual:
        return r >= 0;
    }
    return false;
}

// Turns a numeric argument into an int, cutting towards zero: 2.9 gives 2 and -2.9 gives -2. The
// limit of 1e9 keeps the conversion within an int, where an oversized double would be undefined
// behaviour.
int entero(const Valor &v, int pos, const char *que)
{
    if (!std::isfinite(v.numero) || std::fabs(v.numero) > 1e9)
        falla(pos, QStringLiteral("%1 fuera de rango.").arg(QLatin1String(que)));
    return int(std::trunc(v.numero));
}

// Takes year, month and day, and with `conHora` also hour, minute and second when six values come;
// with three the time is midnight.
Valor fechaDeNumeros(const std::vector<Valor> &a, int pos, bool conHora)
{
    const int anio = entero(a[0], pos, "Año");
    const int mes = entero(a[1], pos, "Mes");
    const int dia = entero(a[2], pos, "Día");
    const QDate d(anio, mes, dia);
    // Years below 100 are refused, so 24 is an error and not 2024.
    if (!d.isValid() || anio < 100)
        falla(pos, QStringLiteral("La fecha %1/%2/%3 no existe.").arg(dia).arg(mes).arg(anio));
    double serial = SerialDeFecha(d);
    if (conHora && a.size() == 6) {
        const int h = entero(a[3], pos, "Hora");
        const int mi = entero(a[4], pos, "Minuto");
        const int s = entero(a[5], pos, "Segundo");
        if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
            falla(pos, QStringLiteral("La hora %1:%2:%3 no existe.").arg(h).arg(mi).arg(s));
        // The time is the fraction of the day: 6:00:00 is 21600 / 86400 = 0.25.
        serial += (h * 3600 + mi * 60 + s) / 86400.0;
    }
    return conHora ? Valor::FechaHora(serial) : Valor::Fecha(serial);
}

Valor fechaDeTexto(const QString &texto, int pos, bool conHora)
{
    QDateTime dt;
    if (!dao::ValueCodec::parseDate(texto.trimmed(), dt))
        falla(pos, QStringLiteral("\"%1\" no es una fecha.").arg(texto));
    const double serial = SerialDeFechaHora(dt);
    // Without the time the fraction is cut off, so a text holding date and time gives just its
    // day.
    return conHora ? Valor::FechaHora(serial) : Valor::Fecha(std::floor(serial));
}

// Builds the mask for the number of decimals: 2 gives #,##0.00. Zero or a negative number leaves
// no decimal part, and more than 15 are cut to 15.
QString textoDeNumero(double n, int decimales)
{
    QString mascara = QStringLiteral("#,##0");
    if (decimales > 0)
        mascara += QLatin1Char('.') + QString(std::min(decimales, 15), QLatin1Char('0'));
    return ui::FormateaNumero(n, mascara);
}

} // namespace

// ---------------------------------------------------------------- Formula

Formula::Formula() = default;
Formula::~Formula() = default;

// The type found while parsing; Nulo for an empty formula.
TipoValor Formula::Tipo() const
{
    return raiz_ ? raiz_->tipo : TipoValor::Nulo;
}

// Returns null on a formula that does not compile, with the reason in `error` if it was given. The
// result is const and keeps the text as it was handed over, including anything after a zero.
std::shared_ptr<const Formula> Formula::Compila(const QString &texto, const NombresFormula &nombres, ErrorFormula *error)
{
    std::shared_ptr<Formula> f(new Formula);
    f->texto_ = texto;
    // A formula handed over as a zero-terminated text ends at its first zero.
    const int cero = texto.indexOf(QChar(0));
    const QString util = cero >= 0 ? texto.left(cero) : texto;
    try {
        // The lexer refers to `util`, which lives until the end of the function.
        Lector lector(util);
        Analizador a(lector.todos(), nombres, f->variables_);
        f->raiz_ = a.formula();
    } catch (const ErrorFormula &e) {
        if (error)
            *error = e;
        return nullptr;
    }
    return f;
}

// Each call starts with fresh variables, so nothing passes from one record to the next. Numbers
// start at 0, texts empty and logical values false; dates start null. An error while evaluating is
// thrown to the caller as ErrorFormula.
Valor Formula::Evalua(const ValoresFormula &valores) const
{
    if (!raiz_)
        return {};
    std::vector<Valor> vars(variables_.size());
    for (size_t i = 0; i < vars.size(); ++i) {
        switch (variables_[i]) {
        case TipoValor::Numero:
            vars[i] = Valor::Numero(0);
            break;
        case TipoValor::Texto:
            vars[i] = Valor::Texto(QString());
            break;
        case TipoValor::Logico:
            vars[i] = Valor::Logico(false);
            break;
        default:
            break;
        }
    }
    return evalua(*raiz_, valores, vars);
}

// Evaluates one node. A null operand makes most operations null; "and", "or", "&", lists and
// IsNull have rules of their own.
Valor Formula::evalua(const Nodo &n, const ValoresFormula &v, std::vector<Valor> &vars) const
{
    // Children are evaluated on request, which lets "and", "or", "if" and lists leave some of them
    // out.
    auto hijo = [&](size_t i) { return evalua(*n.h[i], v, vars); };
    switch (n.k) {
    case K::Constante:
        return n.constante;
    case K::Campo:
        return v.Campo(n.ranura);
    case K::Formula:
        return v.Formula(n.ranura);
    case K::Variable:
        return vars[size_t(n.ranura)];
    case K::Asigna:
    case K::Declara: {
        // A declaration without a value does not reset the variable: it returns what the variable
        // holds at that moment.
        if (n.h.empty())
            return vars[size_t(n.ranura)];
        Valor x = hijo(0);
        // The stored value has to match the variable's own kind of date: a date variable loses the
        // time, and a date with time takes a plain date as midnight.
        if (n.tipo == TipoValor::Fecha && x.tipo == TipoValor::FechaHora)
            x = Valor::Fecha(std::floor(x.numero));
        else if (n.tipo == TipoValor::FechaHora && x.tipo == TipoValor::Fecha)
            x.tipo = TipoValor::FechaHora;
        vars[size_t(n.ranura)] = x;
        return x;
    }
    case K::Secuencia: {
        Valor ultimo;
        // Every sentence is evaluated, because the earlier ones may assign variables that the last
        // one uses.
        for (size_t i = 0; i < n.h.size(); ++i)
            ultimo = hijo(i);
        return ultimo;
    }
    case K::Negativo: {
        const Valor a = hijo(0);
        return a.nulo() ? a : Valor::Numero(-a.numero);
    }
    case K::No: {
        const Valor a = hijo(0);
        return a.nulo() ? a : Valor::Logico(!a.verdadero());
    }
    // False wins over null: false and null is false, while true and null is null. A false left
    // side leaves the right one unevaluated, so {t.n} <> 0 and 10 / {t.n} > 1 does not divide by
    // zero.
    case K::Y: {
        const Valor a = hijo(0);
        if (!a.nulo() && !a.verdadero())
            return Valor::Logico(false);
        const Valor b = hijo(1);
        if (!b.nulo() && !b.verdadero())
            return Valor::Logico(false);
        return a.nulo() || b.nulo() ? Valor() : Valor::Logico(true);
    }
    // The mirror of "and": one true side is enough, even beside a null, and a true left side skips
    // the right one. With no true side, a null makes the result null.
    case K::O: {
        const Valor a = hijo(0);
        if (a.verdadero())
            return a;
        const Valor b = hijo(1);
        if (b.verdadero())
            return b;
        return a.nulo() || b.nulo() ? Valor() : Valor::Logico(false);
    }
    case K::Suma:
    case K::Resta: {
        const Valor a = hijo(0);
        const Valor b = hijo(1);
        if (a.nulo() || b.nulo())
            return {};
        if (n.tipo == TipoValor::Texto)
            return Valor::Texto(a.texto + b.texto);
        const double r = n.k == K::Suma ? a.numero + b.numero : a.numero - b.numero;
        // The result carries the type chosen by aritmetica, so a date plus 30 is still a date, 30
        // days later.
        return {n.tipo, r, {}};
    }
    case K::Producto: {
        const Valor a = hijo(0);
        const Valor b = hijo(1);
        if (a.nulo() || b.nulo())
            return {};
        return Valor::Numero(a.numero * b.numero);
    }
    case K::Cociente: {
        const Valor a = hijo(0);
        const Valor b = hijo(1);
        if (a.nulo() || b.nulo())
            return {};
        // Nulls are dealt with first, so null divided by zero is null and not an error.
        if (b.numero == 0)
            falla(n.pos, QStringLiteral("División por cero."));
        return Valor::Numero(a.numero / b.numero);
    }
    case K::Concatena: {
        const Valor a = hijo(0);
        const Valor b = hijo(1);
        // Unlike "+", this does not become null when one side is null: the result is a text in
        // every case.
        return Valor::Texto(TextoDeValor(a) + TextoDeValor(b));
    }
    case K::Compara: {
        const Valor a = hijo(0);
        const Valor b = hijo(1);
        if (a.nulo() || b.nulo())
            return {};
        return Valor::Logico(cumple(Comparacion(n.op), compara(a, b)));
    }
    case K::EnRango: {
        const Valor a = hijo(0);
        const Valor d = hijo(1);
        const Valor h = hijo(2);
        if (a.nulo() || d.nulo() || h.nulo())
            return {};
        // Both limits belong to the range: 1 in 1 to 5 and 5 in 1 to 5 are true.
        return Valor::Logico(compara(a, d) >= 0 && compara(a, h) <= 0);
    }
    case K::EnLista: {
        const Valor a = hijo(0);
        if (a.nulo())
            return {};
        // Null elements are passed over and the search stops at the first match, so later elements
        // are not evaluated. When nothing matches the answer is false, even if the list held a
        // null.
        for (size_t i = 1; i < n.h.size(); ++i) {
            const Valor e = hijo(i);
            if (!e.nulo() && compara(a, e) == 0)
                return Valor::Logico(true);
        }
        return Valor::Logico(false);
    }
    case K::Si: {
        const Valor c = hijo(0);
        // Just the chosen branch is evaluated: assignments and errors in the other one do not
        // happen.
        if (c.verdadero())
            return hijo(1);
        if (n.h.size() > 2)
            return hijo(2);
        // Without "else" a condition that is not met gives the empty value of the branch's type:
        // 0, an empty text or false, and null for dates.
        switch (n.tipo) {
        case TipoValor::Numero:
            return Valor::Numero(0);
        case TipoValor::Texto:
            return Valor::Texto(QString());
        case TipoValor::Logico:
            return Valor::Logico(false);
        default:
            return {};
        }
    }
    case K::Funcion:
        break;
    }

    std::vector<Valor> a;
    a.reserve(n.h.size());
    // The argument of IsNull is not evaluated; only its slot matters, and CampoNulo answers for
    // it.
    if (Funcion(n.op) != Funcion::IsNull) {
        for (size_t i = 0; i < n.h.size(); ++i)
            a.push_back(hijo(i));
    }
    auto algunNulo = [&] {
        for (const Valor &x : a)
            if (x.nulo())
                return true;
        return false;
    };
    // These are settled ahead of the null check below; IsNull in particular has left the argument
    // list empty.
    switch (Funcion(n.op)) {
    case Funcion::IsNull:
        return Valor::Logico(v.CampoNulo(n.h[0]->ranura));
    case Funcion::CurrentDate:
        return Valor::Fecha(SerialDeFecha(torvex::Hoy()));
    case Funcion::CurrentDateTime:
        return Valor::FechaHora(SerialDeFechaHora(torvex::Ahora()));
    default:
        break;
    }
    // From here on no argument is null, so the functions below can use the values directly.
    if (algunNulo())
        return {};
    switch (Funcion(n.op)) {
    case Funcion::Date:
    case Funcion::DateValue:
        if (a.size() == 3)
            return fechaDeNumeros(a, n.pos, false);
        if (a[0].tipo == TipoValor::Texto)
            return fechaDeTexto(a[0].texto, n.pos, false);
        // A date with time loses its time of day.
        return Valor::Fecha(std::floor(a[0].numero));
    case Funcion::DateTime:
        if (a.size() >= 3)
            return fechaDeNumeros(a, n.pos, true);
        if (a[0].tipo == TipoValor::Texto)
            return fechaDeTexto(a[0].texto, n.pos, true);
        return Valor::FechaHora(a[0].numero);
    case Funcion::Val:
        return Valor::Numero(dao::ValueCodec::leadingNumber(a[0].texto));
    case Funcion::Mid: {
        const int inicio = entero(a[1], n.pos, "Posición");
        if (inicio < 1)
            falla(n.pos, QStringLiteral("Mid empieza en la posición 1 o después, no en la %1.").arg(inicio));
        int largo = -1;
        if (a.size() == 3) {
            largo = entero(a[2], n.pos, "Longitud");
            if (largo < 0)
                falla(n.pos, QStringLiteral("Mid no admite una longitud negativa."));
        }
        // Formula positions count from 1 and Qt's from 0: Mid('factura', 2, 3) takes 3 characters
        // from index 1 and gives "act". A length of -1 means up to the end.
        return Valor::Texto(a[0].texto.mid(inicio - 1, largo));
    }
    case Funcion::Left:
    case Funcion::Right: {
        const int largo = entero(a[1], n.pos, "Longitud");
        if (largo < 0)
            falla(n.pos, QStringLiteral("La longitud no puede ser negativa."));
        // A length greater than the text's gives the whole text.
        return Valor::Texto(Funcion(n.op) == Funcion::Left ? a[0].texto.left(largo) : a[0].texto.right(largo));
    }
    case Funcion::Len:
        return Valor::Numero(a[0].texto.size());
    case Funcion::Trim:
        return Valor::Texto(a[0].texto.trimmed());
    case Funcion::LTrim: {
        QString t = a[0].texto;
        int i = 0;
        while (i < t.size() && t[i].isSpace())
            ++i;
        return Valor::Texto(t.mid(i));
    }
    case Funcion::RTrim: {
        QString t = a[0].texto;
        int i = t.size();
        while (i > 0 && t[i - 1].isSpace())
            --i;
        return Valor::Texto(t.left(i));
    }
    case Funcion::Upper:
        return Valor::Texto(a[0].texto.toUpper());
    case Funcion::Lower:
        return Valor::Texto(a[0].texto.toLower());
    case Funcion::ToText:
        // The number of decimals applies to numbers alone; with another type it is ignored.
        if (a[0].tipo == TipoValor::Numero && a.size() == 2)
            return Valor::Texto(textoDeNumero(a[0].numero, entero(a[1], n.pos, "Decimales")));
        return Valor::Texto(TextoDeValor(a[0]));
    case Funcion::ToNumber:
        if (a[0].tipo == TipoValor::Texto) {
            const auto x = ui::LeeNumero(a[0].texto);
            // A text that cannot be read as a number stops the evaluation with an error, not with
            // a 0 or a null.
            if (!x)
                falla(n.pos, QStringLiteral("\"%1\" no es un número.").arg(a[0].texto));
            return Valor::Numero(*x);
        }
        return Valor::Numero(a[0].numero);
    case Funcion::Round:
        // The decimals are kept between 0 and 15, so Round(x, -2) rounds to a whole number and not
        // to hundreds.
        return Valor::Numero(
            RedondeaDecimal(a[0].numero, a.size() == 2 ? std::clamp(entero(a[1], n.pos, "Decimales"), 0, 15) : 0));
    case Funcion::Abs:
        return Valor::Numero(std::fabs(a[0].numero));
    case Funcion::Year:
        return Valor::Numero(FechaDeSerial(a[0].numero).year());
    case Funcion::Month:
        return Valor::Numero(FechaDeSerial(a[0].numero).month());
    case Funcion::Day:
        return Valor::Numero(FechaDeSerial(a[0].numero).day());
    default:
        break;
    }
    return {};
}

} // namespace torvex::report
