#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace torvex::masters {

// One of the six ledger accounts of a bank entity: its field, the box that
// shows it, the caption and the account group a new entity's account is
// proposed in.
struct CuentaEntidad {
    const char *campo;
    const char *caja;
    const char *etiqueta;
    const char *base;
};

// In the order they are proposed and made sure of.
const std::array<CuentaEntidad, 6> &CuentasEntidad();

// The account proposed for an entity code: the base, then zeros up to the
// account width, then the code's number without leading zeros ("572",
// "0002", 10 digits: "5720000002"). The number is the code's leading
// digits; a code whose number is 0 gets no proposal (""). A base and number
// longer than the width are kept whole.
QString CuentaPropuesta(const QString &base, const QString &codigoEntidad, int digitos);

// The company's portfolio account "Efectos comerciales en cartera": "431"
// and zeros up to the width; none under three digits.
QString CuentaCarteraEfectos(int digitos);

// What the chart of accounts is given for an entity's accounts.
struct DatosEntidad {
    QString nombre, domicilio, codigoPostal, poblacion, nif, telefono, fax;
};

// Makes sure the chart of accounts holds each non-blank account of the
// entity (with its data) and the portfolio account; accounts it holds are
// left as they are. The first account that could not be added, or nothing.
std::optional<QString> AseguraCuentasEntidad(const QStringList &cuentas, const DatosEntidad &datos, int digitos);

} // namespace torvex::masters
