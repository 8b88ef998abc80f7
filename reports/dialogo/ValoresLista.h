#pragma once

#include <QDate>
#include <QString>

class QLineEdit;

namespace torvex::reports {

// What the report dialog's controls hold while it is open; printing reads
// them (and the receipts pass clears Check1).
struct ValoresLista {
    QString Text1;            // range "from": a number or a code
    QString Text2;            // range "to"
    bool PorFechas = false;   // the date panel is shown: the range goes by dates
    QDate DTPicker1;
    QDate DTPicker2;
    QString Combo1 = QStringLiteral("1"); // copies
    bool Check1 = false;      // "Emitir Recibo"
    QString Combo2;           // "Mes", "01" to "12"
};

// Report kinds the dialog knows by number.
namespace tipo {
constexpr int Listado = 0;
constexpr int Facturas = 1;
constexpr int Albaranes = 2;
constexpr int Pedidos = 3;
constexpr int Presupuestos = 4;
constexpr int PedidosCompra = 5;
constexpr int Remesa = 6;
constexpr int AlbaranesCompra = 7;
constexpr int FacturasCompra = 8;
constexpr int Recibos = 333;
constexpr int RecibosRemesa = 444;
constexpr int Clientes = 525;
constexpr int RecibosCartera = 662;
constexpr int Mantenimiento = 725; // maintenance notes of a range of zones
constexpr int Comisiones = 726;
constexpr int EtiquetasClientes = 1099;
constexpr int ResumenSat = 888; // support queries started in one month
constexpr int EtiquetasEnvio = 8881;
} // namespace tipo

// The kinds whose templates show the company's currency: the sales
// documents, purchase orders and purchase delivery notes.
bool LlevaMoneda(int tipo);

// The series chosen in the main window's toolbar, trimmed; "00" when there
// is no main window (a program without one prints the plain series).
QString SerieActual();

// The leading number of a text, as the dialog reads its fields: "12abc" is
// 12, "abc" or "" is 0.
double NumeroDeTexto(const QString &texto);

// A number as plain digits ("125", "12.5", "-3"), the way formulas and
// fields show stored document numbers.
QString TextoDeNumero(double n);

// A range box as a report's selection takes it, read as it was declared: a
// code filled out, a number as plain digits; empty when it holds none.
QString LecturaDeRango(const QLineEdit *caja);

} // namespace torvex::reports
