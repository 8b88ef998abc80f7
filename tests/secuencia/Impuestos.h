#pragma once

// The tax forms, worked out by the book-keeper from the invoices it
// worked out, dated by their own dates (a till invoice's lines by their
// tickets' days), beside the forms as their windows calculate them.

#include "secuencia/Documentos.h"

#include <QStringList>

#include <map>
#include <vector>

namespace torvex::finance {
class M300;
}

namespace torvex::secuencia {

// Each quarter's VAT return: output VAT at each rate and its surcharge
// from the sales invoices (credit notes taken off), input VAT from the
// purchase invoices; every invoice dated in a quarter of the year.
void IvaDeclarado(const Libro &l, std::vector<Fallo> &f);

// A quarter's form 300 ("1T" ... "4T") as its window showed it after
// "Calcular", each box "box|text" and the series it read "series|text", and
// as its PDF printed them ("pdf:box|text", "pdf:series|text"): against the
// same figures, the totals and the result too.
// Box 31 comes from the previous quarter's return a step stored (`guardado`).
std::vector<Fallo> ComparaModelo300(const Libro &l, const QString &periodo, const QStringList &textos,
                                    const IvaGuardado &guardado);
// What form 300's window shows, as ComparaModelo300 takes it: each box
// "box|text", then "series|text".
QStringList CasillasMostradas(finance::M300 *w);

// Quarter t's result as the check works it out (below zero: to compensate),
// box 31 taken from the previous quarter's return as `guardado` stores it.
qint64 ResultadoDelTrimestre(const Libro &l, int t, const IvaGuardado &guardado);

// The returns stored so far: those before (`antes`), and the one the step
// just stored (its reading "Modelo 300 grabado"), with its result as the
// check works it out now.
IvaGuardado IvaGuardadoTras(const Libro &l, const IvaGuardado *antes);

// A quarter's return stored and handed to the tax agency's program as its
// record: "formato|Continuo", "linea|record" as the file holds it (line end
// off), and what the
// step typed into the taxpayer boxes ("codigo|", "nif|", "nombre|") and
// ticked ("efectivo|1" or "|0", "devolver|1" or "|0"), and "releida|1" when
// the stored return was read back rather than worked out again (its figures
// are then those it was stored with). Every field at its place and width: the
// taxpayer, year and period, each box against the check's figures (box 31
// from `guardado`), the result to compensate or to pay and how, the due
// month. One printed on paper ("formato|PDF") is read as the window's form,
// one only stored ("formato|Grabar") by the quarters after it.
std::vector<Fallo> ComparaFichero300(const Libro &l, const QString &periodo, const QStringList &textos,
                                     const IvaGuardado &guardado);

// The landlords: each supplier whose withholding is the rents' (rows 19 and
// 20 of the rates, as the form takes its rate), with its tax number.
std::map<QString, QString> Arrendadores();

// Each quarter's return on rent withholding (landlords, rent, withholding)
// from the landlords' purchase invoices, and the annual summary's stored
// lines from the same invoices of the year.
void RetencionesDeclaradas(const Libro &l, std::vector<Fallo> &f);

// Form 180's summary as read off its window after "Apuntes": each landlord
// "nif|rent|withholding" as its grid shows it, then "resumen|count|rent|
// withholding"; against the landlords' invoices of the year, the rent
// grossed up from the withholding as the form does.
std::vector<Fallo> ComparaResumen180(const Libro &l, const QStringList &textos);

} // namespace torvex::secuencia
