/*
 * Holds the fixed table of an entity's ledger accounts, builds account numbers as text and enters
 * accounts in the chart. Building a number writes nothing; only AseguraCuentasEntidad writes,
 * passing the entity's accounts one by one and then the number from CuentaCarteraEfectos. No
 * function keeps changing state between calls.
 */
#include "masters/bancos/CuentasEntidad.h"

#include "data/contabilidad/CuentasPlan.h"

namespace torvex::masters {

const std::array<CuentaEntidad, 6> &CuentasEntidad()
{
    static const std::array<CuentaEntidad, 6> c{{
        {"ENTCTACONTABLE", "Text12", "Contable", "572"},
        {"ENTCTAAHORRO", "Text13", "Ahorro", "574"},
        {"ENTCTARIESGO", "Text14", "Riesgo Cobro", "4312"},
        {"ENTCTARIESGODTO", "Text15", "Riesgo Descuento", "4311"},
        {"ENTCTARIESGOPAG", "Text16", "Riesgo Pagarés", "5208"},
        {"ENTCTAGTOSBANC", "Text17", "Gastos Bancarios", "626"},
    }};
    return c;
}

QString CuentaPropuesta(const QString &base, const QString &codigoEntidad, int digitos)
{
    // The code's leading digits, as text, without leading zeros.
    QString numero;
    // Reading stops at the first non-digit: "0049-1" gives "0049", then "49", while "A12" gives no
    // number.
    for (QChar c : codigoEntidad.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        numero += c;
    }
    while (numero.startsWith(u'0'))
        numero.remove(0, 1);
    if (numero.isEmpty())
        return QString();
    const qsizetype ceros = digitos - base.size() - numero.size();
    // With "626", "12" and 10 digits, 10 - 3 - 2 leaves five zeros: "6260000012".
    return base + QString(std::max<qsizetype>(ceros, 0), u'0') + numero;
}

QString CuentaCarteraEfectos(int digitos)
{
    if (digitos < 3)
        return QString();
    return QStringLiteral("431") + QString(digitos - 3, u'0');
}

std::optional<QString> AseguraCuentasEntidad(const QStringList &cuentas, const DatosEntidad &datos, int digitos)
{
    data::CuentaEnCurso c;
    c.Domicilio = datos.domicilio.trimmed();
    c.CP = datos.codigoPostal.trimmed();
    c.Localidad = datos.poblacion.trimmed();
    c.NIF = datos.nif.trimmed();
    c.Telefono = datos.telefono.trimmed();
    c.Fax = datos.fax.trimmed();
    for (const QString &cuenta : cuentas) {
        c.NumCuenta = cuenta.trimmed();
        c.Titulo = datos.nombre.trimmed();
        // Blank accounts are skipped. A failure ends the run with the earlier accounts already
        // written, so undoing them is up to the caller.
        if (!c.NumCuenta.isEmpty() && !data::EscribeCuentaPlan(c))
            return c.NumCuenta;
    }
    // The portfolio account carries the data of the entity that first needed it.
    c.NumCuenta = CuentaCarteraEfectos(digitos);
    c.Titulo = QStringLiteral("Efectos comerciales en cartera");
    c.Domicilio = datos.domicilio.trimmed();
    // Under three digits the number is empty, which counts as success.
    if (!c.NumCuenta.isEmpty() && !data::EscribeCuentaPlan(c))
        return c.NumCuenta;
    return std::nullopt;
}

} // namespace torvex::masters
