// Thousands of malformed formulas made from the formulas the report dialog
// writes: each one is refused with a position inside the text and a message,
// and none brings the program down.
#include "platform/report/Formula.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace torvex::report {
namespace {

// Fields of one table "T" of every type the formulas use.
class Nombres : public NombresFormula, public ValoresFormula
{
public:
    // The reference is the position in the hash, steady because the table is const and built once.
    // Campo and CampoNulo ignore it, so it only has to exist.
    std::optional<Referencia> BuscaCampo(const QString &tabla, const QString &campo, QString *motivo) const override
    {
        static const QHash<QString, TipoValor> campos{
            {"num", TipoValor::Numero},      {"codigo", TipoValor::Texto},  {"txt", TipoValor::Texto},
            {"fechatexto", TipoValor::Texto}, {"fecha", TipoValor::FechaHora}, {"vacio", TipoValor::Texto},
        };
        const auto it = campos.constFind(campo.toLower());
        if (tabla.compare(QStringLiteral("T"), Qt::CaseInsensitive) != 0 || it == campos.constEnd()) {
            *motivo = QStringLiteral("No existe.");
            return std::nullopt;
        }
        return Referencia{int(std::distance(campos.constBegin(), it)), *it};
    }
    // Gives the same text for every field, whatever its declared type. Only the random test
    // evaluates formulas, and it checks how they end, not their values.
    Valor Campo(int) const override { return Valor::Texto(QStringLiteral("05/01/2024")); }
    bool CampoNulo(int) const override { return false; }
};

// Each seed must compile to a logical value. The patterns in malformadas look for fields written
// {T.name} in lower case, so a seed with other names would yield fewer variants.
const char *const kSemillas[] = {
    "{T.num} in 12 to 15 AND {T.codigo} = '00'",
    "{T.fechatexto} in [\"30/12/2003\", \"31/12/2003\", \"01/01/2004\", \"02/01/2004\"]",
    "{T.codigo} in '0001' to '0001' AND {T.fecha} in DateTime (2003,01,01) to DateTime (2003,03,31)",
    "val({T.codigo}) in 1 to 5 AND {T.txt} ='2003'",
    "{T.fecha} in DateTime(2003,01,01,00,00,00) to DateTime (2003,12,31,00,00,00) and  {T.codigo} in '0001' to "
    "'9999' AND ISNULL({T.vacio}) = True",
    "DateVar FECHA;NumberVar Dia;NumberVar Mes;NumberVar Any;Dia:= val(mid({T.fechatexto},1,2)); Mes:= "
    "val(mid({T.fechatexto},4,2));Any:= val(mid({T.fechatexto},7,4));fecha:= Date(Any,Mes ,Dia);fecha in Date(2024 "
    ", 01 , 01) to Date(2024 , 03 , 31)And {T.txt}='FACT' and val({T.codigo}) in 1 to 99",
    "{T.txt} in [\"A1\", \"B2\"] and {T.vacio} in [\"\", \"  /  /\"]",
    "if {T.num} > 0 then ({T.num} * 2 + 1) / 3 = 1 else not (Len(Trim({T.txt})) >= 2)",
};

// Where each character stands: inside a text, inside a {field}, and how many
// parentheses and brackets are open before it.
struct Estado {
    bool enTexto = false;
    bool enCampo = false;
    int parentesis = 0;
    int corchetes = 0;
};

// Entry i is the state before character i, and one more entry describes the end. For "('a')" the
// six entries are: nothing open, one parenthesis, in text, in text, one parenthesis, nothing open.
std::vector<Estado> estados(const QString &s)
{
    std::vector<Estado> out;
    Estado e;
    QChar comilla;
    for (int i = 0; i < s.size(); ++i) {
        out.push_back(e);
        const QChar c = s[i];
        // Texts and fields are tested first, so parentheses, brackets or braces inside them don't
        // change the counts.
        if (e.enTexto) {
            if (c == comilla)
                e.enTexto = false;
        } else if (e.enCampo) {
            if (c == u'}')
                e.enCampo = false;
        } else if (c == u'"' || c == u'\'') {
            e.enTexto = true;
            // Only the same kind of quote closes the text, so a ' within "..." is an ordinary
            // character.
            comilla = c;
        } else if (c == u'{') {
            e.enCampo = true;
        } else if (c == u'(') {
            ++e.parentesis;
        } else if (c == u')') {
            --e.parentesis;
        } else if (c == u'[') {
            ++e.corchetes;
        } else if (c == u']') {
            --e.corchetes;
        }
    }
    // Needed by the insertion loop in malformadas, which also reads the state at s.size().
    out.push_back(e);
    return out;
}

// Spaces at the end are dropped first, so "12 to" and "12 to " both count. A word counts only at
// the start or after a space, ) or ]: that finds the "And" stuck to a parenthesis in one seed, but
// not letters that merely end a name.
bool terminaEnOperador(const QString &prefijo)
{
    static const QRegularExpression re(
        QStringLiteral("(^|[\\s)\\]])(and|or|not|in|to|then|else|if)$|(:=|[=<>+\\-*/&,(\\[])$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(prefijo.trimmed()).hasMatch();
}

// Every variant has to be wrong for certain, because the test demands an error for each one. Cases
// that could still be valid are left out, not guessed at.
std::vector<QString> malformadas()
{
    std::vector<QString> out;
    // A 1 with 400 zeros is 10^400, far above the largest double, about 1.8e308, and written
    // without an exponent.
    const QString enorme = QStringLiteral("1") + QString(400, u'0');
    for (const char *semilla : kSemillas) {
        const QString s = QString::fromUtf8(semilla);
        const std::vector<Estado> st = estados(s);
        // Cut short inside something left open, or right after an operator.
        for (int p = 1; p < s.size(); ++p) {
            const Estado &e = st[size_t(p)];
            const QString prefijo = s.left(p);
            // Other cuts may be complete formulas: "{T.num} in 12 to 1" is valid, so it must not
            // be in the list.
            if (e.enTexto || e.enCampo || e.parentesis > 0 || e.corchetes > 0 || terminaEnOperador(prefijo))
                out.push_back(prefijo);
        }
        // A parenthesis or bracket too many, anywhere outside texts and fields.
        for (int p = 0; p <= s.size(); ++p) {
            const Estado &e = st[size_t(p)];
            if (e.enTexto || e.enCampo)
                continue;
            // One unpaired sign always leaves the counts uneven, wherever it falls, even within a
            // name or a number.
            for (QChar extra : {QChar(u'('), QChar(u')'), QChar(u'['), QChar(u']')}) {
                QString t = s;
                t.insert(p, extra);
                out.push_back(t);
            }
        }
        // Unknown tables, fields and functions.
        static const QRegularExpression campo(QStringLiteral("\\{T\\.([a-z]+)\\}"));
        for (auto it = campo.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            // From {T.num} come {T.noexiste}, {Nada.num}, {T.} and {T num}: unknown field, unknown
            // table, no field name and no dot.
            for (const QString &otro : {QStringLiteral("{T.noexiste}"), QStringLiteral("{Nada.%1}").arg(m.captured(1)),
                                        QStringLiteral("{T.}"), QStringLiteral("{T %1}").arg(m.captured(1))}) {
                QString t = s;
                out.push_back(t.replace(m.capturedStart(), m.capturedLength(), otro));
            }
        }
        // The parenthesis is part of the match, so "DateTime (" can't stop at Date. Only the name
        // is captured and replaced, and the arguments stay as they were.
        static const QRegularExpression funcion(QStringLiteral("\\b(val|mid|Date|DateTime|ISNULL|Len|Trim)\\s*\\("),
                                                QRegularExpression::CaseInsensitiveOption);
        for (auto it = funcion.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            QString t = s;
            out.push_back(t.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("Fnz")));
        }
        // Numbers beyond any range.
        static const QRegularExpression numero(QStringLiteral("(?<![\\w/])\\d+(?![\\w/])"));
        for (auto it = numero.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            // A quoted '0001' passes the pattern, but a longer number inside a text is still a
            // valid text.
            if (st[size_t(m.capturedStart())].enTexto)
                continue;
            for (const QString &grande : {enorme, QStringLiteral("9e999"), QStringLiteral("123456789e99999")}) {
                // A fresh copy each time: replace changes the text in place, and the offsets in m
                // are only right for s.
                QString t = s;
                out.push_back(t.replace(m.capturedStart(), m.capturedLength(), grande));
            }
        }
    }
    return out;
}

// The limit is size + 1 because a formula that ends too soon is reported just past its last
// character.
void compruebaError(const QString &texto, const ErrorFormula &e)
{
    EXPECT_GE(e.posicion, 1) << texto.toStdString();
    EXPECT_LE(e.posicion, texto.size() + 1) << texto.toStdString();
    EXPECT_FALSE(e.mensaje.trimmed().isEmpty()) << texto.toStdString();
}

// The other tests lean on this one: if a seed were already wrong, the errors of its variants would
// prove nothing.
TEST(FormulasGeneradas, LasSemillasSonValidas)
{
    Nombres n;
    for (const char *semilla : kSemillas) {
        ErrorFormula e;
        auto f = Formula::Compila(QString::fromUtf8(semilla), n, &e);
        ASSERT_TRUE(f) << semilla << " " << e.Descripcion().toStdString();
        EXPECT_EQ(f->Tipo(), TipoValor::Logico) << semilla;
    }
}

TEST(FormulasGeneradas, CadaMalformadaDaUnErrorClaro)
{
    Nombres n;
    const std::vector<QString> formulas = malformadas();
    // Guards against a pattern that stops matching, which would leave the loop below with little
    // to check and still pass.
    ASSERT_GT(formulas.size(), 2000u);
    for (const QString &t : formulas) {
        ErrorFormula e;
        const auto f = Formula::Compila(t, n, &e);
        EXPECT_FALSE(f) << "accepted: " << t.toStdString();
        compruebaError(t, e);
    }
}

TEST(FormulasGeneradas, RuidoAlAzarNuncaRompeNada)
{
    Nombres n;
    // A fixed seed, so a failure comes back with the same texts on the next run.
    QRandomGenerator azar(20240615);
    const QString alfabeto = QStringLiteral("{}[]()'\"., ;:=<>+-*/&@_0123456789eETtoinandorvalmidDate\n\t\\$ñá");
    int errores = 0;
    for (int i = 0; i < 3000; ++i) {
        QString t;
        // The upper bound is excluded: lengths go from 1 to 79.
        const int largo = int(azar.bounded(1, 80));
        for (int k = 0; k < largo; ++k)
            t += alfabeto[int(azar.bounded(alfabeto.size()))];
        ErrorFormula e;
        const auto f = Formula::Compila(t, n, &e);
        if (!f) {
            ++errores;
            compruebaError(t, e);
        } else {
            // A random text may happen to be valid. It is then evaluated, and the only exception
            // accepted is an ErrorFormula with a position and a message.
            try {
                f->Evalua(n);
            } catch (const ErrorFormula &fallo) {
                compruebaError(t, fallo);
            }
        }
    }
    // Fewer than 500 of the 3000 texts may compile; more would mean that the parser lets noise
    // through.
    EXPECT_GT(errores, 2500);
}

} // namespace
} // namespace torvex::report
