/*
 * Translates the window's boxes into the texts a run needs: the selection formula, the years to
 * read, the sentence that tells the user about them, and the sort field. All start from the key's
 * entry in the fixed table, and a key without one gives empty results. Conditions that restrict
 * nothing are dropped, so the selection may be empty, and ComponeListado then sets none.
 */
#include "reports/listings/FormulaListado.h"

#include "reports/dialogo/ValoresLista.h"
#include "reports/listings/ListadosFijos.h"
#include "reports/listings/RangosListado.h"

#include <QStringList>

#include <algorithm>

namespace torvex::reports {

namespace {

// Quotes a text for the formula, doubling inner apostrophes so that they don't end the literal:
// O'Neil becomes 'O''Neil'.
QString cita(const QString &t)
{
    QString d = t;
    d.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + d + QLatin1Char('\'');
}

QString fecha(const QDate &f)
{
    return QStringLiteral("Date(%1, %2, %3)").arg(f.year()).arg(f.month()).arg(f.day());
}

// Whether a code range's boxes still hold the range's default ends: then
// the range takes in every row, those with the code empty or unset (an
// article without a family) among them.
bool rangoPorDefecto(const std::optional<RangoListado> &r, const QString &desde, const QString &hasta)
{
    // Only the boxes are trimmed, and a range whose upper default is empty never counts as
    // default.
    return r && !r->hasta.isEmpty() && desde.trimmed() == r->desde && hasta.trimmed() == r->hasta;
}

// One condition of the table: "f:X" date range on a text date field, "d:X"
// on a date field, "t1:X"/"t3:X" text range on the first/second boxes,
// "n3:X" number range on the second boxes; anything else a
// fixed condition. Empty when the condition selects nothing out.
QString condicion(const QString &clave, const QString &c, const EntradasFormula &e)
{
    // The colon must be the second or third character to mark a prefix: "t1:{X}" splits into "t1"
    // and "{X}". With a later colon, or none, the whole text is a fixed condition.
    const int dos = c.indexOf(u':');
    const QString tipo = dos > 0 && dos <= 2 ? c.left(dos) : QString();
    const QString campo = tipo.isEmpty() ? c : c.mid(dos + 1);
    // Must come before the ranges are written: a default range is left out altogether, since even
    // its widest form would lose rows without a code.
    if ((tipo == QLatin1String("t1") && rangoPorDefecto(PrimerRango(clave), e.texto1, e.texto2))
        || (tipo == QLatin1String("t3") && rangoPorDefecto(SegundoRango(clave), e.texto3, e.texto4))
        || (tipo == QLatin1String("n3") && e.numerosPropuestos))
        return QString();
    if (tipo == QLatin1String("f"))
        return QStringLiteral("DateValue(%1) in %2 to %3").arg(campo, fecha(e.desde), fecha(e.hasta));
    if (tipo == QLatin1String("d"))
        return QStringLiteral("%1 in %2 to %3").arg(campo, fecha(e.desde), fecha(e.hasta));
    if (tipo == QLatin1String("t1"))
        return QStringLiteral("%1 in %2 to %3").arg(campo, cita(e.texto1.trimmed()), cita(e.texto2.trimmed()));
    if (tipo == QLatin1String("t3"))
        return QStringLiteral("%1 in %2 to %3").arg(campo, cita(e.texto3.trimmed()), cita(e.texto4.trimmed()));
    // The box texts go through a number and back, and are written without quotes because the field
    // is numeric.
    if (tipo == QLatin1String("n3"))
        return QStringLiteral("%1 in %2 to %3")
            .arg(campo, TextoDeNumero(NumeroDeTexto(e.texto3.trimmed())), TextoDeNumero(NumeroDeTexto(e.texto4.trimmed())));
    // Returns the whole text, not the part after the colon, so an unrecognised short prefix stays
    // in the condition.
    return c;
}

} // namespace

QString FormulaListado(const QString &clave, const EntradasFormula &e)
{
    const ListadoFijo *l = ListadoFijoDe(clave);
    if (!l)
        return QString();
    QStringList partes;
    for (const QString &c : l->condiciones) {
        const QString parte = condicion(clave, c, e);
        if (!parte.isEmpty())
            partes << parte;
    }
    if (clave == QLatin1String("C15") || clave == QLatin1String("C16")) {
        // The parentheses are needed because the parts are joined with "and", which would
        // otherwise take only one side of the "or".
        if (e.sinObsoletos)
            partes << QStringLiteral("({ArticulosTabla.TipoArticuloObsoleto} = '0' or IsNull({ArticulosTabla.TipoArticuloObsoleto}))");
        // The stock field depends on both boxes: C16 without obsolete articles tests CSTOCK, while
        // C16 alone and C15 in either case test the article's own stock.
        if (e.soloConStock)
            partes << (clave == QLatin1String("C16") && e.sinObsoletos ? QStringLiteral("{CSTOCK.CSTOCKSTOCK} > 0")
                                                                         : QStringLiteral("{ArticulosTabla.Stock} > 0"));
    }
    return partes.join(QStringLiteral(" and "));
}

namespace {

// Accepts a null listing and answers false, so once it is true the callers can use the pointer
// without another check.
bool conFechas(const ListadoFijo *l)
{
    bool hay = false;
    for (const QString &c : l ? l->condiciones : QStringList{})
        hay = hay || c.startsWith(QLatin1String("f:")) || c.startsWith(QLatin1String("d:"));
    return hay;
}

} // namespace

QStringList EjerciciosListado(const QString &clave, const EntradasFormula &e)
{
    const ListadoFijo *l = ListadoFijoDe(clave);
    // An empty list stands for the active year alone, as when the listing has no date condition,
    // is tied to that year or has an invalid date.
    if (!conFechas(l) || l->soloEjercicioActivo || !e.desde.isValid() || !e.hasta.isValid())
        return {};
    QStringList anos;
    // Dates entered in reverse give the same years: from 2025 back to 2023 yields 2023, 2024 and
    // 2025.
    for (int a = std::min(e.desde.year(), e.hasta.year()); a <= std::max(e.desde.year(), e.hasta.year()); ++a)
        anos << QString::number(a);
    return anos;
}

QString TextoEjerciciosListado(const QString &clave, const EntradasFormula &e, const QString &activo)
{
    const ListadoFijo *l = ListadoFijoDe(clave);
    if (!conFechas(l))
        return {};
    const QStringList anos = EjerciciosListado(clave, e);
    if (anos.isEmpty())
        return QStringLiteral("Lee solo el ejercicio activo, %1").arg(activo.trimmed());
    if (anos.size() == 1)
        return QStringLiteral("Lee el ejercicio %1").arg(anos.first());
    // Two years are joined with "y" and three or more with "a", naming just the first and last.
    return QStringLiteral("Lee los ejercicios %1 %2 %3")
        .arg(anos.first(), anos.size() == 2 ? QStringLiteral("y") : QStringLiteral("a"), anos.last());
}

QString CampoOrdenListado(const QString &clave, bool alfabetico)
{
    const ListadoFijo *l = ListadoFijoDe(clave);
    // An empty field makes ComponeListado keep the template's order. The default field decides
    // this, even when the alphabetical one is asked for.
    if (!l || !l->orden)
        return QString();
    return QString::fromUtf8(alfabetico ? l->ordenAlfabetico : l->orden);
}

} // namespace torvex::reports
