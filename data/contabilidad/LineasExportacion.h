#pragma once

#include "data/contabilidad/GrabacionApuntes.h"

#include <QString>

namespace torvex::data {

struct CuentaEnCurso;

// The text lines queued for the outside accounting package: comma-separated
// fields, no quoting, so every field is cleaned of commas and line breaks;
// dates "dd/MM/yy" with "/" and amounts with a point, whatever the locale.

// A free text as a field: every comma and line break becomes `porComa`.
QString CampoExportacion(const QString &texto, const QString &porComa = QStringLiteral(" "));
// A date "dd/mm/yyyy" (or with "-" or "."; two-digit years too) as
// "dd/MM/yy"; a text that is not a date is kept, cleaned as a field.
QString FechaExportacion(const QString &fecha);
// An amount rounded to cents, no thousands separator, a point, no digit
// before it below 1: 121 "121.00", 0.5 ".50", -12.5 "-12.50".
QString ImporteExportacion(double importe);
// A number as its plain text with a point: 100 "100", 16.5 "16.5".
QString NumeroExportacion(double numero);
// A journal line's document as its export line writes it: its last six
// characters, zero-filled to six.
QString DocumentoExportacion(const QString &documento);
// The kind of a VAT class as the VAT-book line names it: 1 "ORDINA",
// 2 "REDUCI", 3 "SUPERR", anything else "ORDINA".
QString ClaseIvaExportacion(int clase);

// The series a journal line writes beside its document (field 6): the
// series of the document it names, else its entry's.
QString SerieExportacion(const ApunteEnCurso &a);

// The four line formats. A journal line's field 6 holds its series, a
// receipt's line of a remittance its invoice's series.
QString LineaDiario(const ApunteEnCurso &a);  // empty when debit and credit are 0
QString LineaRemesa(const ApunteEnCurso &a);  // empty unless one amount is above 0
QString LineaPlan(const CuentaEnCurso &c);

// What the VAT-book line of a sales invoice is made of.
struct DatosLineaIVA {
    QString CuentaCliente;
    QString Canal;
    QString NumeroFactura; // rewritten: zero-filled to six digits
    QString FechaFactura;
    QString ClaseIva[3]; // "ORDINA", "REDUCI" or "SUPERR"
    double BaseIva[3] = {0, 0, 0};
    double PorcentajeIva[3] = {0, 0, 0};
    double CuotaIva[3] = {0, 0, 0};
    double TotalFactura = 0;
    QString NombreCliente; // rewritten: without commas
    QString NifCliente;
};
// Rewrites NumeroFactura and NombreCliente as the line carries them.
QString LineaIVA(DatosLineaIVA &d);

// Writers: each queues at most one line in the company's export file and
// says whether it did. Nothing is queued for the series "99". A refused
// journal line may still be queued: the export does not look at locks.
bool ExportaApunte(const ApunteEnCurso &a);
bool ExportaApunte();
bool ExportaApunteRemesa(const ApunteEnCurso &a);
bool ExportaApunteRemesa();
bool ExportaLineaIVA(DatosLineaIVA &d);
// The account line, queued by EscribeCuentaPlan.
bool ExportaCuentaPlan(const CuentaEnCurso &c);

} // namespace torvex::data
