#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QLineEdit;

namespace torvex::masters {

// A payment method with the instalment terms it proposes, as stored.
struct FormaDePago {
    QString codigo;
    QString descripcion;
    QVariant plazos;
    QVariant diasEntrePagos;
    QVariant diasDesdeFactura;
    QVariant diaPrimerPago;
    QVariant diaSegundoPago;
};

std::optional<FormaDePago> LeeFormaDePago(const QString &codigo);

// The customer's and the supplier's cards keep their own copy of the terms,
// which their documents take, in boxes of the same names: a method chosen
// there proposes its terms, each written as the card writes its numbers. A
// term the method leaves unset leaves its box as it was.
void ProponePlazos(const FormaDePago &f, const std::function<QLineEdit *(const QString &)> &caja,
                   const std::function<QString(double)> &texto);

} // namespace torvex::masters
