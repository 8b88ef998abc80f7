#pragma once

#include "finance/fiscal/CuentaEntidad.h"
#include "finance/fiscal/PeriodosFiscales.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::finance {

// The period before it in the same fiscal year: "3T" "2T", "10" "9"; ""
// for the first quarter, January and anything else.
QString PeriodoAnterior(const QString &periodo);
// The sixteen periods in the order the period list offers them.
QStringList PeriodosIva();
// The quarter of a month, as the window preselects it.
QString TrimestreDeMes(int mes);

// The taxpayer boxes as the window shows them; they come from the company
// record and are not stored with the return.
struct Contribuyente {
    QString Delegacion, Administracion, Codigo, NIF, Nombre, Siglas, Via, Numero, Escalera, Piso, Puerta,
        Telefono, CP, Municipio, Provincia;
};


// One VAT return (form 300) of the active company and fiscal year: its
// boxes ("01" to "34", "I" to pay and "D" to compensate or refund) as
// figures, its check boxes, period, taxpayer data and bank, and the steps
// that fill, total, store and read them. The window only shows it; a hidden
// caller can run the same steps.
class DeclaracionIva
{
public:
    // Every box, in the window's order: "01" to "34", then "I" and "D".
    static const QStringList &Casillas();
    // Boxes 02, 05, 08 (VAT rates) and 11, 14, 17 (surcharge rates).
    static bool EsTasa(const QString &casilla);

    // Loading state: every box empty but box 29 at 100, "Adeudo en cuenta"
    // ticked.
    DeclaracionIva();

    // A box's figure; nothing when it is empty.
    std::optional<double> Cifra(const QString &n) const { return casillas_.value(n).cifra; }
    // An empty box counts 0.
    double Valor(const QString &n) const { return Cifra(n).value_or(0); }
    // A figure the user gave the box (nothing: emptied it).
    void FijaCasilla(const QString &n, std::optional<double> cifra);
    // Whether the box holds what the user gave it, not written by a step
    // since: the window keeps the user's typing of it.
    bool Tecleada(const QString &n) const { return casillas_.value(n).forma == Forma::Tecleada; }
    // The box written as the window and the paper show it: a rate in its
    // pattern ("21,00", "0,50"), an amount computed or given in the amount
    // format ("1.700,00"), a figure read back as stored or a box filled with
    // 0 in plain digits ("1700", "0"); empty when it is.
    QString Casilla(const QString &n) const;

    QString Periodo;
    bool SinActividad = false;
    bool EnEfectivo = false;
    bool AdeudoEnCuenta = true;
    bool DevolverPorTransferencia = false;
    bool CopiaAdicional = false;
    Contribuyente contribuyente;
    QString EntidadBancaria; // code of the chosen bank entity
    CuentaBancaria banco;

    // The taxpayer boxes from the company record; an unknown company changes
    // nothing.
    void LEEREMPRESA300();
    // Boxes 02, 05, 08 from the VAT rates "1" to "3" and 11, 14, 17 from the
    // surcharge rates "4" to "6"; a missing or zero rate keeps the box.
    void LEERIVA300();
    // Empties the amounts and unticks four check boxes; rates, box 29,
    // taxpayer, bank and "Copia adicional" stay.
    void LIMPIAMOD300();
    // "0" into every empty amount box.
    void FORMATEOMODELO();

    // Whether a return of the fiscal year and period is stored.
    bool Guardada() const;
    // The whole computation of the period, in its fixed order.
    void Calcula();
    // Output VAT rows from the sales invoices of every series of the
    // period, then less the credit notes (series "AB"), whatever sign they
    // were stored with: a return declares the company's sales, not those of
    // the series the main bar shows.
    void CALCULA300();
    void CALCULAABONOS300();
    // The series of the invoices the last computation read, in order, "AB"
    // last when it read credit notes; nothing once the return is cleared or
    // read back as stored.
    std::optional<QStringList> SeriesLeidas;
    // What the window and the paper say of them ("Todas las series: facturas
    // de las series 00 y 01, menos los abonos de la serie AB."); empty when
    // nothing was computed.
    QString TextoSeries() const;
    // Box 22 from the journal lines of the company's input VAT accounts.
    void LEERGASTOS300();
    // Box 31 from the stored previous period.
    void LEERCOMPENSACIONES();
    // Totals, difference, result and its split into "I" or "D".
    void SUMAMOD300();

    // Stores the return as the row of the fiscal year and period. Nothing is
    // stored when the period is none or the engine refuses the row; the
    // reason is in `error`.
    bool GUARDAMOD300(QString *error);
    // The stored return of the period into the boxes; false, changing
    // nothing, when there is none.
    bool LEERMOD300();
    // The chosen bank entity's account; no entity, or one that is not
    // found, leaves no account at all.
    void LEERBANCO();

    // A box filled with 0 where it is empty, as the export and the print
    // leave it.
    void LlenaConCero(const QString &n);

private:
    // How a box's figure came to be, which says how it is written.
    enum class Forma { Calculada, Plana, Tecleada };
    struct Caja {
        std::optional<double> cifra;
        Forma forma = Forma::Calculada;
    };
    // An amount a step computed: kept as it is shown, to the cent.
    void fijaImporte(const QString &n, double v);
    void fijaPlana(const QString &n, double v);
    void calculaFilas(bool abonos);

    QMap<QString, Caja> casillas_;
};

} // namespace torvex::finance
