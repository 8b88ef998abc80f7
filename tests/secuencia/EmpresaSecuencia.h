#pragma once

// The company every run starts from: made once per process by TORVEX's own
// creation path, given the masters an office sets up in its first hour
// (VAT rates with their accounts, a cash account, a bank for remittances,
// payment methods in cash, in one and in two instalments, customers,
// suppliers, articles), then kept as a copy of its program folder and
// settings. Each run puts that copy in place and opens it as TORVEX does,
// so that runs are alike and cheap, and a shrunk run starts where the first
// one did.

#include "finance/expenses/OperacionesGasto.h"
#include "platform/core/Sesion.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/ValoresMando.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::secuencia {

// A box of a window typed into as the office does, and left with Tab.
void EscribeCaja(QWidget &v, const char *caja, const QString &texto);
void EscribeCaja(QLineEdit *caja, const QString &texto);
// A code as the office types it short: without its zeros in front
// ("0000000042" is "42").
QString Corto(const QString &codigo);

// A customer's periodic billing item as the office set it up.
struct Cuota {
    const char *cliente, *articulo, *vencimiento, *periodo, *tipo, *retencion;
    double precio, unidades, linea;
};

// A payment method of instalments, each receipt in the portfolio: its
// instalments, the days between them and the days from the invoice to the
// first.
struct FormaDePago {
    const char *codigo, *descripcion, *cartera;
    double plazos, entre, primero;
};

// Codes the operations draw from.
struct Maestros {
    // 42 pays in cash, 43 in two instalments by remittance (with a
    // representative), 44 in one receipt in the portfolio; 45, in one
    // receipt too, is in the surcharge regime (with the representative), 46
    // a professional whose invoices withhold 15 %; 47, paying in cash,
    // buys at tariff B and keeps prices of its own.
    static const QStringList &Clientes();
    // 70 pays in one payable in the portfolio, 71 in cash, 73 in two by a
    // giro made in the payment-method window (its sales side the customers'
    // portfolio, its purchases side the suppliers'); 42, the hardware shop
    // that sells to the company under its customer's code, in one payable.
    static const QStringList &Proveedores();
    // The landlord, paid in cash: bills the rent, on which 19 % is withheld.
    static QString Arrendador() { return QStringLiteral("0000000072"); }
    // What is bought and sold; the landlord bills the rent, a service.
    static const QStringList &Articulos();
    static QString Alquiler() { return QStringLiteral("0000000007"); }
    // The warehouse besides the first, 0001, that goods are bought into,
    // sold and given back from, and made in.
    static QString SegundoAlmacen() { return QStringLiteral("0002"); }
    // The bank the remittances go to.
    static QString Banco() { return QStringLiteral("0002"); }
    // The till's price of an article, VAT included, in cents (0 for one
    // the till does not sell), and the barcode on its label, which the
    // till's scanner reads.
    static qint64 PrecioCaja(const QString &articulo);
    // An article's description, VAT type and tariffs A and B as the office set it up.
    struct DeVenta {
        QString descripcion, tipoIva;
        double tarifaA = 0, tarifaB = 0;
        double margenA = 0, margenB = 0; // percentages over cost
    };
    static DeVenta Venta(const QString &articulo);
    static QString CodigoDeBarras(const QString &articulo);
    // The days of warranty the office gave an article in its «Días de
    // garantía» (0 for none): the hammer's three years.
    static int DiasDeGarantia(const QString &articulo);
    static QString ConGarantia() { return QStringLiteral("0000000002"); }
    // The cash account, and the output VAT account the company's tax boxes
    // name for a VAT code's rate (4770000021 for code 1, at 21 %); empty
    // for a code of no rate.
    static QString CuentaDeCaja() { return QStringLiteral("5700000000"); }
    static QString CuentaDelIva(const QString &codigoIva);
    // The port of the till's customer display.
    static QString PuertoVisor() { return QStringLiteral("COM6"); }
    // The port of the till's ticket printer, which opens its cash drawer, and
    // what it is sent for that (the escape character, the stored sequence,
    // the line's end).
    static QString PuertoImpresora() { return QStringLiteral("COM7"); }
    // The port of the till's barcode reader, which sends what it reads as
    // it reads it, in pieces.
    static QString PuertoLector() { return QStringLiteral("COM8"); }
    static QByteArray AperturaCajon() { return QByteArray("\x1bp0\x19\xfa\r\n"); }
    // The cash the till keeps for change from one session to the next, in cents.
    static qint64 RemanenteCaja() { return 10000; }
    // The till's seller and her password.
    static QString Vendedora() { return QStringLiteral("0002"); }
    static const char *ClaveVendedora() { return "MARTA1"; }
    // What the workshop makes, by its bill of materials.
    static QString Fabricado() { return QStringLiteral("0000000005"); }
    static QString Escandallo() { return QStringLiteral("E000000001"); }
    // A kit, made of the tool box (its own bill: a sub-assembly) and a manual.
    static QString Kit() { return QStringLiteral("0000000006"); }
    static QString EscandalloKit() { return QStringLiteral("E000000002"); }
    // The methods of instalments set up by rows: 0008 in two at 30 and 60
    // days, 0009 in one at 30, 0010 a promissory note at 30 days in the
    // suppliers' portfolio.
    static const std::vector<FormaDePago> &FormasDePago();
    // The customers' periodic billing items: a monthly fee of the bazaar
    // and a quarterly one of the paint shop, which also gets two hammers a
    // month from June (stock, to a customer with a representative); the adviser's
    // monthly fee, which withholds; hammers the drugstore is billed once (an
    // item that goes once invoiced).
    static const std::vector<Cuota> &Cuotas();
    // The expense type of the electricity bill.
    static QString TipoGasto() { return QStringLiteral("0007"); }
    // The adviser's fee, which withholds, paid from the bank.
    static QString TipoGastoConRetencion() { return QStringLiteral("0111"); }
    // Both expense types with their posting templates, as the office set
    // them up: the base to its expense account, the VAT to the input
    // account of 21 %, the withholding to its own, the total to the bank.
    static const std::vector<finance::OperacionGasto> &OperacionesDeGasto();

    // A row of the rates table as the office typed it: codes 1 to 10 are
    // VAT rates with their surcharge, 11 to 20 withholding rates with the
    // key the withholding returns read (none for a VAT rate).
    struct Tasa {
        int codigo;
        const char *descripcion;
        double tipo, recargo;
        const char *clave;
    };
    // 1 General 21 %, 2 Reducido 10 %, no 3, 4 and 5 the same with their
    // surcharges; 11 the professionals' 15 %, 19 the rents' 19 %.
    static const std::vector<Tasa> &Tasas();
    // The row of a code as typed ("02" is 2); nothing for a code it lacks.
    static std::optional<Tasa> TasaDe(const QString &codigo);
};

class EmpresaSecuencia
{
public:
    // The copy made when it is first asked for in the process.
    EmpresaSecuencia();
    ~EmpresaSecuencia();
    EmpresaSecuencia(const EmpresaSecuencia &) = delete;
    EmpresaSecuencia &operator=(const EmpresaSecuencia &) = delete;

    // The copy in place of the running test's company, open in this
    // process as TORVEX opens it, the clock at `dia`.
    void Abre(const QDate &dia);
    // Every file let go.
    void Cierra();
    // The program folder as the run left it, copied into `carpeta`.
    void Conserva(const QString &carpeta) const;
    // The company as it is in place (another workstation's), open in this
    // process in that year as TORVEX opens it, the clock at `dia`.
    static void AbreComoEstaba(const QDate &dia, const QString &ejercicio);
    // Every file of the company let go, the programs' steps with them.
    static void CierraFicheros();

    // The company's folders as they stand between two steps of a run (no
    // save under way), copied into `carpeta`, the company still open.
    static void Guarda(const QString &carpeta);
    // The company's folders as `carpeta` kept them put in place, and opened
    // in this process as TORVEX opens it again with that session.
    void Vuelve(const QString &carpeta, const session::EstadoSesion &estado, const Sesion &s,
                const session::ValoresMando &mando);
    // The check's own records as they are now (where lines came from, the
    // periodic invoices, the till's tickets, what was typed into expenses
    // and commissions): calling it puts them back so.
    static std::function<void()> Registros();

    static QString Codigo() { return QStringLiteral("00001"); }
    static QString Ejercicio() { return QStringLiteral("2026"); }

private:
    static void preparaCopia();
    bool abierta_ = false;
};

// Another program of the suite run in this process, as the till and the
// workshop are run: TORVEX's session is kept aside and its files closed
// while it runs, as in a process of its own; when it is over every file it
// opened is closed and the company is opened again as TORVEX opens it, with
// TORVEX's session as it was.
class OtroPrograma
{
public:
    OtroPrograma();
    ~OtroPrograma();
    OtroPrograma(const OtroPrograma &) = delete;
    OtroPrograma &operator=(const OtroPrograma &) = delete;

private:
    session::EstadoSesion estado_;
    Sesion sesion_;
    ui::CommandBar *barra_;
    QString programa_;
};

// The company's files of another year open in this process while one
// lives, as the till opens them while its session is that year's; TORVEX's
// own year open again after.
class EnOtroEjercicio
{
public:
    explicit EnOtroEjercicio(const QString &ejercicio);

private:
    OtroPrograma otro_;
};

// Every file below `origen` into `destino`, which is emptied first.
void CopiaCarpeta(const QString &origen, const QString &destino);

} // namespace torvex::secuencia
