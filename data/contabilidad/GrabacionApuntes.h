#pragma once

#include <QString>

#include <utility>

namespace torvex::data {

// The largest amount a journal line takes, either way: past it cents are
// lost in a double once turned into pesetas. What is posted from elsewhere
// (an import) is held to it before it is stored.
inline constexpr double ImporteMaximoApunte = 1e12;

// One journal line being posted: the program-wide record every posting fills
// before it calls the journal writer and the export writers.
struct ApunteEnCurso {
    QString Asiento;        // entry, 7 digits zero-filled
    QString Linea;          // line within the entry, 5 digits zero-filled
    QString Fecha;          // "dd/mm/yyyy"
    QString Cuenta;         // ledger account
    QString Documento;      // document number as the caller writes it
    QString CodigoConcepto; // usually empty
    QString Concepto;
    double Debe = 0;
    double Haber = 0;
    QString Canal;           // series of the posted document
    QString DocumentoRemesa; // second document of a remittance line
    // The series of the document the line names, where it is not the
    // entry's (a remittance's receipt, of its invoice's series): the
    // accounting export writes it beside the document. Not journalled.
    QString SerieDelDocumento;
};

ApunteEnCurso &apunteEnCurso();

// Pesetas per euro: the journal keeps both.
inline constexpr double PesetasPorEuro = 166.386;

// A stored line's debit and credit as they were posted, in the company's
// currency: the journal keeps them in pesetas whatever that is.
std::pair<double, double> ImportesPosteados(double debeGuardado, double haberGuardado);

enum class RechazoApunte {
    Ninguno,
    PeriodoBloqueado,
    FechaNoValida,
    FechaFueraDelEjercicio, // a date of another year than the journal's
    CuentaInexistente,
    ImporteNoValido,
    DiarioNoAbierto,
    ErrorBase,    // the engine refused the row (a text too long, a write conflict)
    AsientoFallido, // an earlier line of the same entry was refused
    AsientoOcupado  // a new entry under a number the journal already holds
};

struct ResultadoApunte {
    RechazoApunte motivo = RechazoApunte::Ninguno;
    QString mensaje; // what the user was told, or would have been
    bool grabado() const { return motivo == RechazoApunte::Ninguno; }
    explicit operator bool() const { return grabado(); }
};

// Writes one line into the open journal of the active company and fiscal
// year, or overwrites the line of that entry and number. Refused, with
// nothing written: a locked month or entry, a date that is not a date or
// lies outside the journal's year (the message names the year to choose), an
// account the chart does not hold, an amount that is not a finite number, no
// journal open, or a row the engine refuses. A refusal is told to the user
// once per entry, whichever of its lines it is. Debit and credit are kept in
// pesetas and the amount in euros beside them (Moneda), whatever currency
// the company keeps its books in (sesionEmpresa().MonedaEmpresa).
ResultadoApunte GrabaApunte(const ApunteEnCurso &linea);
ResultadoApunte GrabaApunte(); // the shared record

// Forgets which entry's refusal was told, so that the next refusal is told
// even when it is of the same entry (a new attempt at it).
void OlvidaAvisoApuntes();

} // namespace torvex::data
