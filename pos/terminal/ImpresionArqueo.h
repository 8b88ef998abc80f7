#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>

namespace torvex::pos {

// The printed forms of a cash count and of a closing.
class ImpresionArqueo
{
public:
    // The count grid's texts as shown: rows cash, other and totals; columns
    // counted, theoretical and difference.
    using Cifras = std::array<std::array<QString, 3>, 3>;

    struct Cabecera {
        QString caja;     // the till code
        QString empresa;  // the company code as the terminal holds it
        QString vendedor; // the seller's name as the window shows it
        QDateTime momento;
    };

    // The 24-column printout for the ticket printer, titled "ARQUEO DE CAJA"
    // or "CIERRE DE CAJA", each line ended by CR LF, closed by ESC and the
    // printer's paper cut as stored. Text in code page 1252.
    static QByteArray TextoTicket(const QString &titulo, const Cabecera &c, const Cifras &cifras,
                                  const QString &cortePapel);

    // Replaces the till's print record, which the count and closing
    // templates read, in one unit of work. False, with the reason, when it
    // could not be written (then the record is as it was).
    static bool GrabaArqueoImpresion(const QString &caja, const QString &vendedor, const Cifras &cifras,
                                     const QDateTime &momento, QString *error);
};

} // namespace torvex::pos
