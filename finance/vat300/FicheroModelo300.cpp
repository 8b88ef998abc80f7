/*
 * Builds the return as one fixed-width line, appending fields strictly from left to right through
 * a RegistroFijo. Both sides of a branch take the same width, so an amount left out becomes zeros
 * and an account left out becomes blanks. The declaration is changed along the way, and those
 * changes stay even when no line is returned. Failures gather in the record and are judged once,
 * at the end.
 */
#include "finance/vat300/FicheroModelo300.h"

#include "finance/fiscal/RegistroFijo.h"
#include "finance/vat300/DeclaracionIva.h"
#include "platform/core/Redondeo.h"

namespace torvex::finance {

namespace {

// Integer digits of each numbered box's field.
int enterosDe(const QString &casilla)
{
    // Two decimals follow these digits, so the 34 boxes take 3 × 4 + 3 × 3 + 5 + 27 × 13 = 377
    // characters. Box 29 needs three digits for its 100.
    if (casilla == QLatin1String("02") || casilla == QLatin1String("05") || casilla == QLatin1String("08"))
        return 2;
    if (casilla == QLatin1String("11") || casilla == QLatin1String("14") || casilla == QLatin1String("17"))
        return 1;
    if (casilla == QLatin1String("29"))
        return 3;
    return 11;
}

} // namespace

std::optional<QString> LineaModelo300(DeclaracionIva &d, const QString &ejercicio, QString *error)
{
    RegistroFijo r(error);
    const auto llena = [&](const QString &casilla) { d.LlenaConCero(casilla); };
    const QString I = QStringLiteral("I"), D = QStringLiteral("D"), R = QStringLiteral("34");

    Contribuyente &c = d.contribuyente;
    c.Municipio = c.Municipio.toUpper();
    r.texto(QStringLiteral("30001 "));
    // Judged before the empty boxes take their "0": an empty result is zero.
    r.texto(d.SinActividad || RedondeaImporte(d.Valor(R)) == 0 ? QStringLiteral("N") : QStringLiteral(" "));
    r.entero(c.Codigo.trimmed(), 5, QStringLiteral("El código de la administración"));
    r.fijo(c.NIF, 9);
    r.blancos(4);
    // Text before the comma fills the first field and the rest the second; a name without a comma
    // goes whole into the first.
    const qsizetype coma = c.Nombre.indexOf(u',');
    r.fijo(coma < 0 ? c.Nombre : c.Nombre.left(coma), 30);
    r.fijo(coma < 0 ? QString() : c.Nombre.mid(coma + 1).trimmed(), 15);
    r.fijo(c.Siglas, 2);
    r.fijo(c.Via, 17);
    r.fijo(c.Numero, 4);
    r.fijo(c.Escalera, 2);
    r.fijo(c.Piso, 2);
    r.fijo(c.Puerta, 2);
    r.fijo(c.CP, 5);
    r.fijo(c.Municipio, 20);
    r.fijo(c.Provincia, 15);
    r.fijo(c.Telefono, 9);

    const QString anyo = ejercicio.trimmed();
    const std::optional<FechasPeriodo> fechas = FechasDePeriodo(d.Periodo, anyo);
    if (!fechas)
        r.falla(QStringLiteral("El periodo %1 del ejercicio %2 no es válido.").arg(d.Periodo.trimmed(), anyo));
    r.entero(anyo, 4, QStringLiteral("El ejercicio"));
    const QString periodo = d.Periodo.trimmed();
    const bool trimestre = periodo.endsWith(u'T');
    // A month takes both positions ("01"), so nothing after it moves.
    r.texto(trimestre ? periodo.left(2) : periodo.rightJustified(2, u'0').left(2));

    for (int i = 1; i <= 34; ++i) {
        const QString casilla = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        llena(casilla);
        r.importe(d.Valor(casilla), enterosDe(casilla), QStringLiteral("la casilla ") + casilla);
    }

    const double resultado = d.Valor(R);
    // The account is read again just before use, so it follows the chosen entity. Its 4 + 4 + 2 +
    // 10 characters equal the 20 blanks of the other branches.
    const auto cuenta = [&] {
        d.LEERBANCO();
        r.fijo(d.banco.entidad, 4);
        r.fijo(d.banco.sucursal, 4);
        r.fijo(d.banco.digitos, 2);
        r.fijo(d.banco.cuenta, 10);
    };
    if (resultado < 0 && !d.DevolverPorTransferencia)
        r.importe(resultado, 11, QStringLiteral("la casilla 34"));
    else
        r.ceros(13);
    if (resultado < 0 && d.DevolverPorTransferencia) {
        llena(D);
        r.importe(d.Valor(D), 11, QStringLiteral("la casilla D"));
        cuenta();
    } else {
        r.ceros(13);
        r.blancos(20);
    }
    if (resultado > 0)
        r.texto(d.EnEfectivo ? QStringLiteral("X ") : QStringLiteral(" X"));
    else
        r.blancos(2);
    if (resultado > 0) {
        llena(I);
        r.importe(d.Valor(I), 11, QStringLiteral("la casilla I"));
        if (d.EnEfectivo)
            r.blancos(20);
        else
            cuenta();
    } else {
        r.ceros(13);
        r.blancos(20);
    }
    r.blancos(100);
    r.ceros(9);
    r.blancos(350);
    r.texto(QStringLiteral("20"));
    static const char *const meses[] = {"ABRIL", "JULIO", "OCTUBRE", "ENERO"};
    // The month after the quarter: 3T of 2024 gives OCTUBRE 2024, 4T gives ENERO 2025. The index
    // into the names relies on FechasDePeriodo having accepted the quarter.
    if (trimestre && fechas) {
        const int t = periodo.left(1).toInt();
        r.fijo(QString::fromLatin1(meses[t - 1]), 10);
        r.fijo(QString::number(anyo.toInt() + (t == 4 ? 1 : 0)), 4);
    } else {
        r.blancos(14);
    }
    if (!r.ok())
        return std::nullopt;
    // 148 characters up to the telephone, 6 of year and period, 377 of boxes and 556 after them
    // make 1087.
    if (r.linea().size() != 1087) {
        r.falla(QStringLiteral("El registro del modelo no tiene la longitud que espera la Agencia Tributaria."));
        return std::nullopt;
    }
    return r.linea();
}

} // namespace torvex::finance
