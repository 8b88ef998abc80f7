#pragma once

#include "documents/motor/RegistroDocumento.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace torvex::documents {

class Documento;

// Where an open document's figures are shown: the one place that names the
// boxes, captions and grid columns the engine's figures live in, and the
// format each is shown with. Engine operations work on the record; this
// fills it from the controls and shows it back.

// How a figure is shown. Where a peseta document shows it otherwise, the
// entry says so.
enum class FormatoCifra {
    Plano,          // the plain conversion, every digit it has ("17,1")
    Importes,       // the company's amount mask
    Enteros,        // "#,##0"
    DosDecimales,   // "#,##0.00"
    Pesetas5,       // "#,##0.00000"
};

// A figure of a line and the grid column it is shown in.
struct EnlaceLinea {
    int columna;
    MiembroLinea campo;
    FormatoCifra euros;
    FormatoCifra pesetas; // when the company works in whole pesetas
};

// A figure of the totals panel and its box.
struct EnlaceTotal {
    const char *caja;
    Importe TotalesRegistro::*campo;
    FormatoCifra euros;
    FormatoCifra pesetas;
};
std::span<const EnlaceTotal> EnlacesTotales();

// The captions of the VAT summary: the class key and the seven values of
// each of its three classes, in the order of ClaseIva.
struct RotulosClaseIva {
    QString tipo, base, porIva, cuota, porRecargo, recargo, irpf;
};
const RotulosClaseIva &RotulosClase(int clase); // 0, 1, 2

// The boxes of the two percentages the totals are worked out with.
QString CajaDtoDocumento();
QString CajaGastos();
// The totals' box of the surcharge, beside the I.V.A. one.
QString CajaRecargo();

// ---- Controls into the record ---------------------------------------------

// A shown document is its record: each box's, cell's and delivery column's
// text is taken into it whenever it changes (the controls tell the
// document), and the engine reads it from there. A box by its control name;
// a range of cells of the lines grid; rows put in or taken out (the first
// and how many); a column of the delivery address; and everything, as the
// controls now hold it.
void RecogeCaja(Documento &d, const QString &control);
void RecogeCeldas(Documento &d, int fila1, int columna1, int fila2, int columna2);
void RecogeFilasPuestas(Documento &d, int fila, int cuantas);
void RecogeFilasQuitadas(Documento &d, int fila, int cuantas);
void RecogeEnvio(Documento &d, int columna);
void RecogeControles(Documento &d);

// What a line holds for working out its amount: quantity, price, discounts,
// rates, the green-dot fee.
LineaRegistro LeeEntradaLinea(const Documento &d, int fila);
// What a line holds for the totals: its amount (none when its cell is
// empty), class, rates, fee and quotas.
LineaRegistro LeeImportesLinea(const Documento &d, int fila);
// Every grid row's figures for the totals, row 1 first.
void LeeLineasParaTotales(const Documento &d, RegistroDocumento &r);
// The general discount's rate.
double LeeDtoDocumento(const Documento &d);
// The totals panel: the amounts the engine last worked out or loaded, and
// both percentages as typed, an empty box 0.
TotalesRegistro LeeTotales(const Documento &d);
// Empty boxes shown as 0 once a figure is worked out of them: the general
// discount's, and the panel's.
void DtoVacioACero(Documento &d);
void TotalesVaciosACero(Documento &d);

// The whole document as the controls hold it: header, each row's line down
// to the last row anything was typed into (all its figures as they stand,
// none worked out), the totals panel and the VAT summary shown. What the operations that follow an entry (save,
// posting, receivables, VAT book) take.
RegistroDocumento LeeRegistro(const Documento &d);
// Its header, and one row's line, as LeeRegistro reads them: for a step on
// one line that has no record at hand.
CabeceraRegistro LeeCabecera(const Documento &d);
LineaRegistro LeeLinea(const Documento &d, int fila);
// The VAT summary's three classes as shown.
std::array<ResumenClase, 3> LeeResumen(const Documento &d);
// The number shown (proposed, chosen to load, or stored), as the number its
// text begins with: 0 for none.
double NumeroMostrado(const Documento &d);
// One header text, or one line's member, as it stands.
QString TextoDe(const Documento &d, QString CabeceraRegistro::*campo);
QString TextoDe(const Documento &d, Importe TotalesRegistro::*campo);
// Whether the panel shows a figure of the totals blank.
bool EnBlanco(const Documento &d, Importe TotalesRegistro::*campo);
QString TextoDe(const Documento &d, int fila, const MiembroLinea &miembro);
// A line's figure as the record holds it: none when its cell reads no number.
std::optional<double> CifraDe(const Documento &d, int fila, double LineaRegistro::*cifra);
// Its amount, none when its cell is empty or reads no number.
std::optional<Importe> ImporteDe(const Documento &d, int fila);
// Whether the line's cell of a figure held no number when it was read.
bool SinNumero(const LineaRegistro &l, const MiembroLinea &miembro);

// Where each part of the record is shown: the box of a header text or of a
// figure of the totals, the caption of a figure of summary class i (0-2).
QString CajaDe(QString CabeceraRegistro::*campo);
QString CajaDe(Importe TotalesRegistro::*campo);
QString CajaDe(double TotalesRegistro::*campo);
QString RotuloDe(int clase, std::optional<double> ResumenClase::*figura);

// ---- The record shown ------------------------------------------------------

// A line's amount and quotas as the engine worked them out: the record
// takes them, and their cells show them with their formats.
void AsignaImportesLinea(Documento &d, int fila, const LineaRegistro &l, const ReglaDocumento &regla);
// One amount of a line worked out by another road (the till's share of what
// was collected, a run's commission): the record takes it, its cell shows
// it plainly.
void AsignaImporte(Documento &d, int fila, Importe LineaRegistro::*campo, Importe valor);
// The VAT summary's three classes and the sums of the panel the lines give.
void MuestraClasesYSumas(const TotalesRegistro &t, const ReglaDocumento &regla, Documento &d);
// The financial expenses' amount and the total.
void MuestraGastosYTotal(const TotalesRegistro &t, const ReglaDocumento &regla, Documento &d);
// The general discount's rate with two decimals.
void MuestraDtoDocumento(double dto, Documento &d);
// Every amount, rate and percentage of both panels with its mask, those
// that are 0 blank, and the surcharge of the summary's classes in its box of
// the totals (CajaRecargo).
void FormateaValores(Documento &d);
// A save stores an empty amount of the totals or of the summary as 0; the
// sales window shows that 0 from then on.
void MuestraCerosGuardados(Documento &d);
// A text into the box, caption or cell of a member, as given: what a load
// shows of the stored fields.
void MuestraTexto(Documento &d, QString CabeceraRegistro::*campo, const QString &texto);
// A figure of the totals panel: the record takes the amount, its box shows
// the text ("" for none). The panel is never read back.
void MuestraTotal(Documento &d, Importe TotalesRegistro::*campo, Importe valor, const QString &texto);
// The surcharge box beside the I.V.A. one emptied, as a new document starts
// (only FormateaValores fills it).
void VaciaRecargo(Documento &d);
void MuestraTexto(Documento &d, double TotalesRegistro::*campo, const QString &texto);
void MuestraTexto(Documento &d, int clase, std::optional<double> ResumenClase::*figura, const QString &texto);
void MuestraTexto(Documento &d, int fila, const MiembroLinea &miembro, const QString &texto);
// The delivery address's column `i` (0-4).
void MuestraEnvio(Documento &d, int i, const QString &texto);
// The party's bank account chosen: the entry of the list that holds it,
// added when the list lacks it.
void EligeBancoTercero(Documento &d, const QString &banco);
// The choice list of a header's combo box (the party's accounts, the
// company's banks, the free number's choices): its items, filled afresh
// with these in their order, one more added, the item at a position chosen
// (-1: none, its text emptied).
QStringList ElementosDe(const Documento &d, QString CabeceraRegistro::*campo);
void MuestraElementos(Documento &d, QString CabeceraRegistro::*campo, const QStringList &elementos);
void AnadeElemento(Documento &d, QString CabeceraRegistro::*campo, const QString &elemento);
void EligeElemento(Documento &d, QString CabeceraRegistro::*campo, int posicion);

// ---- What posting, receivables and payments show back ------------------
// (each below says which box it shows)

// The payment method's code and name as their boxes show them (cText8,
// cText5), and the terms it brought (Text14 to Text19), once the method's
// lookup has shown them.
void RecogeFormaPago(const Documento &d, CabeceraRegistro &c);

// ---- What the batch runs put into a document -----------------------------
// (each below says which boxes it fills)

// Chooses the item of the header's combo box (Combo1, Combo2, Combo3) that
// reads `elemento`; false, the choice left alone, when it lists none such.
bool EligeEnCabecera(Documento &d, QString CabeceraRegistro::*campo, const QString &elemento);
// Some of a document's lines as a document of their own: the general
// discount's and the expenses' percentages as typed, then the given rows of
// `de`, in that order, into rows 1.. of `a`, every column. `a` has the rows.
void CopiaParte(const Documento &de, const std::vector<int> &filas, Documento &a);

// ---- What the entry of a document shows ----------------------------------
// (shared by the party's, the header's and the lines' entry)

// The delivery address: column i's choice list ("|a|b"), and every column
// and list emptied.
void MuestraListaEnvio(Documento &d, int i, const QString &lista);
void VaciaEnvio(Documento &d);
// The panels the user works in once a party is read (the header's boxes,
// the lines grid), enabled or not.
void HabilitaPanelesTercero(Documento &d, bool si);
// The box of a header text gets the focus, in a shown window.
void PideFoco(Documento &d, QString CabeceraRegistro::*campo);

// ---- The party's entry ----------------------------------------------------


// ---- The header's entry ---------------------------------------------------

// The series box (shown only for a series other than "00") and the
// delivery-address grid, shown or hidden.
void SerieVisible(Documento &d, bool si);
void EnvioVisible(Documento &d, bool si);
// The delivery address's column i (0-4) as it stands.
QString TextoEnvio(const Documento &d, int i);
// Every cell of a grid row emptied, column 0 first.
void VaciaFila(Documento &d, int fila);

// ---- The grid's rows ------------------------------------------------------

// Rows of the lines grid, the captions' row 0 and the empty last one
// counted; rows added at the end or taken off it.
int Filas(const Documento &d);
void FijaFilas(Documento &d, int filas);
// A row taken out (those below move up) or an empty one put in (that row
// and those below move down), with all a row keeps.
void QuitaFila(Documento &d, int fila);
void InsertaFila(Documento &d, int fila);
// The stored line a row shows (0: none, never stored), which travels with
// its row; and whether the row shows a line carried into another document.
double LineaGuardada(const Documento &d, int fila);
void FijaLineaGuardada(Documento &d, int fila, double linea);
void FijaLineaEnRojo(Documento &d, int fila, bool rojo);
// The stock panel of an article just put on a line, in a shown window.
void MuestraStock(Documento &d, const QString &articulo);

// ---- A line's entry -------------------------------------------------------

// A row's cells an article fills, columns 0-21 (its buttons and a free one
// among them), emptied in column order.
void VaciaCeldasArticulo(Documento &d, int fila);
// The row's mark: whether the line goes on into the documents made from
// this one.
void MarcaLinea(Documento &d, int fila, bool si);
// The choice list ("|a|b", "" for none) of the column a line's member is
// shown in, the same for every row.
void MuestraListaColumna(Documento &d, const MiembroLinea &miembro, const QString &lista);
// The narrow button beside the cell of a line's article or description:
// the column the cursor goes to once the article is read; -1 for others.
int ColumnaBoton(const MiembroLinea &miembro);

} // namespace torvex::documents
