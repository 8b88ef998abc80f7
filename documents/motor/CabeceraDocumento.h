#pragma once

#include <QString>

namespace torvex::documents {

class Documento;
struct CabeceraRegistro;

// The series the main toolbar shows (tool "CANAL"), trimmed; "00" without
// a main toolbar.
QString SerieBarra();

// While one lives, SerieBarra gives that series: a hidden road opens a
// stored document of another series than the toolbar's (a production
// order's note, in whichever series it lies now) as the window opens it
// with the toolbar on that series. Not copyable; they nest.
class SerieDeLaBarra
{
public:
    explicit SerieDeLaBarra(const QString &serie);
    ~SerieDeLaBarra();
    SerieDeLaBarra(const SerieDeLaBarra &) = delete;
    SerieDeLaBarra &operator=(const SerieDeLaBarra &) = delete;

private:
    const SerieDeLaBarra *anterior_;
    QString serie_;
    friend QString SerieBarra();
};

// The series of the document: its series box, else the toolbar's. Every
// step of a save uses this one series, so a header and its lines never end
// up apart.
QString SerieDocumento(const Documento &d);
// The same from the document's record.
QString SerieDocumento(const CabeceraRegistro &h);

// Shows the next number of the kind in the current series (cText61, ten
// digits) and the series in cText74, hidden for "00"; NumeroDocumentoNuevo
// is the counter plus 1 and widens the print range of the kind's family.
// The number is only proposed: the save draws it again. A series without a
// counter row changes nothing.
void LeerNumeracion(Documento &d);

// Widens the report dialog's number range of the kind's family with a
// number: the first number is set while it is 0, the last is never lowered.
void AmpliaRangoImpresion(const QString &tipoDocumento, double numero);

// Clears the document for a new one of the same kind and shows its number:
// header, totals, VAT summary, delivery box, banks, package count, line
// details and every cell of the lines (the grid keeps its rows); the panels
// after the party's code and the lines stay locked until a party is read or
// a stored document is loaded.
void LimpiaDocumento(Documento &d);

// Delivery-address grid: the chosen address (row 0, column 0) of the
// customer refills the row and the carrier.
void CargaDireccionEnvio(Documento &d);
// The carrier code completed with zeros to 10 characters, then read.
void CompletaTransportista(Documento &d);

// The line has been carried into another document: its link names one.
bool LineaLlevada(const Documento &d, int fila);
// The same, a row out of the grid counting as carried.
bool LineaTieneValor(const Documento &d, int fila);

// The lines that hold an article code, from row 1 to the row before the
// last (the empty entry row).
int CuentaLineas(const Documento &d);

} // namespace torvex::documents
