/*
 * Turns database fields into values of the formula language, orders those values and gives their
 * default text. Dates and times become a count of days from one origin, so two of them compare as
 * plain doubles. The SerialDe functions and the DeSerial ones are inverses and must share that
 * origin.
 */
#include "platform/report/Valor.h"

#include "platform/dao/Collation.h"
#include "platform/ui/Formats.h"

#include <cmath>

namespace torvex::report {

namespace {
const QDate &origen()
{
    static const QDate d(1899, 12, 30);
    return d;
}
} // namespace

QString NombreTipo(TipoValor t)
{
    switch (t) {
    case TipoValor::Nulo:
        return QStringLiteral("nulo");
    case TipoValor::Numero:
        return QStringLiteral("número");
    case TipoValor::Texto:
        return QStringLiteral("texto");
    case TipoValor::Logico:
        return QStringLiteral("lógico");
    case TipoValor::Fecha:
        return QStringLiteral("fecha");
    case TipoValor::FechaHora:
        return QStringLiteral("fecha y hora");
    }
    return QString();
}

double SerialDeFecha(const QDate &d)
{
    return d.isValid() ? double(origen().daysTo(d)) : 0;
}

// An invalid input gives 0, the same serial as the origin day itself. 31/12/1899 18:00 gives 1 +
// 64800000/86400000 = 1.75.
double SerialDeFechaHora(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0;
    return SerialDeFecha(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDate FechaDeSerial(double serial)
{
    // The floor drops the time of day, so 1.75 and 1 give the same date.
    return origen().addDays(qint64(std::floor(serial)));
}

QDateTime FechaHoraDeSerial(double serial)
{
    const double dia = std::floor(serial);
    // Rounding to whole milliseconds absorbs the error of the fraction. If it rounds up to a full
    // day, addMSecs carries it into the next date, where a QTime built from it would be invalid.
    const qint64 ms = std::llround((serial - dia) * 86400000.0);
    return QDateTime(origen().addDays(qint64(dia)), QTime(0, 0)).addMSecs(ms);
}

Valor ValorDeCampo(const QVariant &v, TipoValor tipo)
{
    const bool nulo = !v.isValid() || v.isNull();
    switch (tipo) {
    case TipoValor::Texto:
        return Valor::Texto(nulo ? QString() : v.toString());
    case TipoValor::Numero:
        return Valor::Numero(nulo ? 0 : v.toDouble());
    case TipoValor::Logico:
        return Valor::Logico(nulo ? false : v.toBool());
    case TipoValor::Fecha:
    case TipoValor::FechaHora:
        if (nulo)
            return {};
        if (v.metaType().id() == QMetaType::QDate)
            return {tipo, SerialDeFecha(v.toDate()), {}};
        if (v.metaType().id() == QMetaType::QDateTime)
            return {tipo, SerialDeFechaHora(v.toDateTime()), {}};
        // Neither a QDate nor a QDateTime: the field is read as a number that is already a serial.
        return {tipo, v.toDouble(), {}};
    case TipoValor::Nulo:
        break;
    }
    return {};
}

int ComparaValores(const Valor &a, const Valor &b)
{
    if (a.nulo() || b.nulo())
        return a.nulo() == b.nulo() ? 0 : a.nulo() ? -1 : 1;
    // The type of `a` alone picks the comparison, so the caller must pass values of comparable
    // types.
    if (a.tipo == TipoValor::Texto)
        return dao::Collation::compare(dao::Collation::Kind::Spanish, a.texto, b.texto);
    return a.numero < b.numero ? -1 : a.numero > b.numero ? 1 : 0;
}

QString TextoDeValor(const Valor &v)
{
    switch (v.tipo) {
    case TipoValor::Nulo:
        return QString();
    case TipoValor::Texto:
        return v.texto;
    case TipoValor::Numero:
        // Whole numbers print without decimals or separators: 1234 gives "1234". Below 1e15 a
        // double holds whole numbers exactly and they fit in qint64.
        if (v.numero == std::floor(v.numero) && std::fabs(v.numero) < 1e15)
            return QString::number(qint64(v.numero));
        return ui::FormateaNumero(v.numero, QStringLiteral("#,##0.00"));
    case TipoValor::Logico:
        return v.numero != 0 ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case TipoValor::Fecha:
        return ui::FormateaFecha(FechaDeSerial(v.numero));
    case TipoValor::FechaHora: {
        // A stored date without a time of day prints as a date.
        const QDateTime dt = FechaHoraDeSerial(v.numero);
        if (dt.time() == QTime(0, 0))
            return ui::FormateaFecha(dt.date());
        return ui::FormateaFecha(dt.date()) + QLatin1Char(' ') + ui::FormateaHora(dt.time());
    }
    }
    return QString();
}

} // namespace torvex::report
