#pragma once

#include "documents/motor/CuentaPorDar.h"
#include "documents/motor/Importe.h"

#include <QHash>
#include <QString>

#include <stdexcept>
#include <vector>

namespace torvex::documents {

class Documento;

// One line of a document's journal entry as it is built: the preview shows
// exactly these, and a save writes exactly these.
struct LineaAsiento {
    int linea = 0; // journal line number, and its row in the preview
    bool debe = true;
    QString cuenta; // "" when none was found
    Importe importe;
    QString que;     // what the line is, in the user's words ("I.V.A. 21 %")
    QString detalle; // shown beside the account: its title or the line's text
    QString concepto;
};

struct Asiento {
    QString fecha;     // "dd/mm/yyyy"
    QString documento; // as the journal keeps it
    QString canal;
    QString deQue; // "la factura 0000000045", for the user
    QString tercero; // the party's code, whose card gives its account
    std::vector<LineaAsiento> lineas;
    // Where the user fills the account of a line that has none, by the
    // line's `que`; a refusal says it.
    QHash<QString, QString> donde;

    Importe Debe() const;
    Importe Haber() const;
};

// A posting that cannot be written; the user has been told why. The save
// that ran it keeps nothing. Refused for lacking accounts, it says where each
// is given.
class AsientoRechazado : public std::runtime_error
{
public:
    explicit AsientoRechazado(const QString &motivo, std::vector<CuentaPorDar> porDar = {});
    const std::vector<CuentaPorDar> &PorDar() const { return porDar_; }

private:
    std::vector<CuentaPorDar> porDar_;
};

// Writes the entry into the journal as one whole, after checking it: every
// line with an amount has an account, and debit equals credit to the cent;
// otherwise the user is told what is wrong and AsientoRechazado is thrown.
// The entry takes `numero` when it is not 0, else the next number of the
// journal counter. Every line goes out for the accounting export too.
// A line the journal refuses (a locked period, an account not in the chart)
// rejects the whole entry. Returns the entry's number (7 digits), "" when
// no line had an account to write.
QString GrabaAsiento(const Asiento &a, double numero);
// The same for the document being saved: a refusal for lacking accounts
// leaves in it where each is given, for its window to offer.
QString GrabaAsiento(Documento &d, const Asiento &a, double numero);

// The entry number as the journal keeps it: 123 "0000123".
QString TextoAsiento(double numero);
// A document number as the entry lines carry it: 45 "0000000045".
QString DocumentoAsiento(double numero);

} // namespace torvex::documents
