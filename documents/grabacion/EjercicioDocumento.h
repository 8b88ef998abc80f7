#pragma once

#include "documents/grabacion/EscrituraDocumento.h"

#include <QDate>
#include <QString>

#include <optional>

namespace torvex::documents {

// A document is stored into the files of the active fiscal year only when
// its date lies in that year: in another year's files no VAT return would
// declare it, and it would take a number of the wrong year's series. The
// refusal the user reads, naming the active year and how to switch to the
// date's; nothing for a date of the year, or for a text that is no date.
std::optional<QString> RechazoDeEjercicio(const QString &fecha);
std::optional<QString> RechazoDeEjercicio(const QDate &fecha);

// The writers' refusal of such a date, with that message: a road that
// switches year otherwise than from its main bar (the till) words its own
// from the date and the year.
class FueraDelEjercicio : public DocumentoRechazado
{
public:
    FueraDelEjercicio(const QDate &fecha, int anio);
    const QDate &Fecha() const { return fecha_; }
    int Anio() const { return anio_; }

private:
    QDate fecha_;
    int anio_;
};

// The writers' check, on every road that stores a document: throws
// FueraDelEjercicio.
void CompruebaEjercicio(const QString &fecha);
void CompruebaEjercicio(const QDate &fecha);

} // namespace torvex::documents
