#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace torvex::pos {

// What the movements window reads: the session's movements, the groups and
// the payment methods of the point of sale. Each read gives nothing (or an
// empty list) when its table cannot be read.
class MovimientosCaja
{
public:
    struct Fila {
        double numero = 0;
        QDate fecha;
        QString caja;
        QString concepto;
        bool salida = false;
        double importe = 0;
    };
    // The open session's movements of the active till whose group exists,
    // counted or not, in the order the table gives them: none of another
    // year's session of the same number.
    static QList<Fila> DeLaSesion();

    struct Grupo {
        QString descripcion;
        int tipo = 0; // 0 in, 1 out
        QString cuenta; // its ledger account
    };
    static std::optional<Grupo> LeeGrupo(const QString &codigo);

    // "code-description" of each payment method marked for the point of sale.
    static QStringList FormasPagoTPV();
    // The name of a payment method; empty when there is none of that code.
    static QString NombreFormaPago(const QString &codigo);
};

} // namespace torvex::pos
