#pragma once

#include "finance/fiscal/CuentaEntidad.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

namespace torvex::dao {
class Database;
}

namespace torvex::finance {

// What the journal of a quarter gives the withholding return on rentals:
// the balance (debit less credit, as the journal holds it) of every account
// that begins with the withholding account, and the distinct supplier and
// creditor accounts ("40", "41") of the entries that touched it.
struct SumasRetencion {
    double saldo = 0;
    int arrendadores = 0;
};
// Two queries over the open journal, the dates read from their "dd/mm/yyyy"
// text, both bounds included. Throws the engine's error.
SumasRetencion SumaRetenciones(dao::Database &apuntes, const QString &cuenta, const QDate &desde,
                               const QDate &hasta);

// The same account over a period, landlord by landlord: each supplier or
// creditor account of the entries that touched it, with the balance of the
// withholding lines of those entries. Throws the engine's error.
struct RetencionArrendador {
    QString cuenta;
    double saldo = 0;
};
std::vector<RetencionArrendador> RetencionesPorArrendador(dao::Database &apuntes, const QString &cuenta,
                                                          const QDate &desde, const QDate &hasta);

// Why a return cannot read the journal: the company names no withholding
// account for rentals. It says where the forms read it (the rate of code
// 19, row 9 of the rates window, and that row's account in the company's tax
// accounts), and names a rentals' rate typed in another row, which the
// forms do not read.
QString TextoSinCuentaRetencion();

// A figure of the return as its box holds it: the text, and the number
// read from it when it was set (a blank is 0; none when it is no number).
// A typed text stays as typed until a step writes the figure, so that a
// message can quote it; what a step writes reads back as it is shown,
// rounded to its cents.
class Cifra
{
public:
    Cifra() = default; // blank
    explicit Cifra(const QString &texto);
    // As a box read it: its text, and the figure its reader took (a blank
    // is 0; none when it holds no figure of its kind).
    Cifra(const QString &texto, std::optional<double> valor);
    // As "General Number" shows it, and in the amount format.
    static Cifra Plana(double v);
    static Cifra EnImporte(double v);

    const QString &Texto() const { return texto_; }
    const std::optional<double> &Valor() const { return valor_; }
    bool EnBlanco() const { return texto_.trimmed().isEmpty(); }
    // In the amount format when it is a number; else as it is.
    Cifra EnFormato() const;

private:
    QString texto_;
    std::optional<double> valor_ = 0.0;
};

// What one return holds, as the window shows it: the tax office and the
// declarant as texts, the figures as Cifra.
struct Registro115 {
    QString delegacion, administracion, codigoAdministracion;
    QString nif, razonSocial, nombre;
    QString tipoVia, viaPublica, numero, escalera, puerta;
    QString telefono, codigoPostal, municipio, provincia;
    // The return this one completes; written only when complementary.
    QString numeroComplementaria;

    Cifra arrendadores;   // the landlords' count
    Cifra arrendamientos; // the rent
    Cifra retenciones;
    Cifra aDeducir;       // paid by an earlier return of the quarter; not stored
    Cifra total;          // to pay
    Cifra ingreso;        // the payment at the foot: the total as last worked out
    Cifra especie;        // payments in kind: stored, never shown
};

// One quarterly return on withholdings from rentals (form 115) of the active
// company and fiscal year: its record, the quarter, the complementary flag
// and the print and payment options, with the steps that fill, total,
// store, read and print it. The window shows the record; a hidden caller
// can run the same steps.
class Declaracion115
{
public:
    static const QString Titulo;          // of the window's messages
    static const QString FicheroHacienda; // "MOD115.AEA"

    Registro115 registro;
    QString Periodo; // "1T" to "4T"
    bool Complementaria = false;
    bool Blanco = false, Adicional = false, Efectivo = true, Cuenta = false;
    QString EntidadBancaria; // code of the bank entity that direct debit uses
    CuentaBancaria banco;

    double TipoRetencion = 0;
    QString CuentaRetencion;

    // The rate of withholding code "19" (else "20") and the company's
    // withholding account.
    void LeeTipoYCuenta();
    // The declarant and the tax office from the company record.
    void LeeEmpresa();
    // The quarter's landlords, rent and withholding from the journal, then
    // the totals. False, with the reason, when the company names no
    // withholding account or the journal cannot be read: the amounts stay 0.
    bool LeerApuntes(QString *error);
    void CalculaTotales();
    // After the withholding box is left: total and payment amount.
    void TotalDesdeRetencion();

    bool Guardada() const;
    // Takes note of the quarter's stored return as it stands now (or that
    // there is none), so that a save can tell whether another workstation
    // stored or deleted it meanwhile. The window does it whenever it starts
    // on a quarter; the store, the read and the deletion do it too.
    void Observa();
    // Stores the return of the quarter; nothing is stored, and the reason
    // is given, when a text does not fit its field, another workstation
    // changed the quarter's return since it was observed, or the engine
    // refuses.
    bool Guarda115(QString *error);
    // The stored return of the quarter into the record; false when none.
    bool LeeM115();
    void LimpiaTodo();
    bool Borra115(QString *error);

    // The chosen bank entity's account; "Adeudo en Cuenta" needs it.
    void LeeBanco();
    bool TieneCuentaBancaria() const;

    // Every amount "0" when blank, then in the amount format, as the
    // export leaves them.
    void NormalizaImportes();
    // The 751-character record of the form program (without its line end);
    // nothing, naming the field, when a field cannot be formatted.
    std::optional<QString> Linea115(const QString &ejercicio, QString *error);
    // The 72 lines of the stored return of the quarter on the pre-printed
    // form, in code page 850; nothing, with the reason, when there is no
    // stored return or an amount does not fit its columns.
    std::optional<QByteArray> Hoja115(const QString &ejercicio, QString *error) const;

private:
    // The stored return of a quarter as last observed: its fields, or none.
    struct Vista {
        QString periodo;
        std::optional<QVariantList> valores;
    };
    std::optional<QVariantList> almacenada() const;

    std::optional<Vista> vista_;
};

// An amount as a whole number in the form's text: the cents dropped towards
// zero, whatever the system's separators; "" when it is zero.
QString EnteroImpreso(double v);
// Lines for a printer's port: each in code page 850, ended by CR LF.
QByteArray LineasAlPuerto(const QStringList &lineas);
// A whole number right-aligned in its width, blanks for zero; nothing when it
// does not fit.
std::optional<QString> ImporteEnColumnas(double v, int anchura);

} // namespace torvex::finance
