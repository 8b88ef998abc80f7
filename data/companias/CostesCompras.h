#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace torvex::data {

// One purchase line as the cost takes it: a delivery note's line, or a
// purchase invoice's line made without a note (an expense, which buys
// nothing into stock, is none). Negative units: a return to the supplier.
struct CompraCoste {
    QDate fecha;
    int clase = 0; // 0 a delivery note, 1 a purchase invoice: on one day, notes first
    double numero = 0;
    QString serie;
    double linea = 0;
    QString proveedor;
    double unidades = 0;
    // What the books take for the line: its amount less its share of the
    // general discount, to the cent; for a note's line an invoice bills,
    // what the invoice bills for it.
    double importe = 0;
};

// What the cost carried into a year is: the article's cost on 31 December
// of the year before, by each option; nothing where that year gave none.
struct CosteArrastrado {
    std::optional<double> medio;  // "01"
    std::optional<double> ultima; // "02"
    bool Vacio() const { return !medio && !ultima; }
};

// What an article's purchases of a year come to at a point of it.
struct EstadoCoste {
    double unidades = 0, valor = 0; // what the average stands on
    std::optional<double> medio;    // the average ("01")
    std::optional<double> ultima;   // the last purchase's net unit price ("02")
};

// The one cost rule: the units carried in (when above 0, and the year
// carried a cost to value them at) count as the year's first purchase at the
// average carried; then day by day up to `hasta` (no date: the whole year),
// each day's purchases before its returns, notes before invoices, then by
// number, series and line. A purchase adds its units and net amount, and its
// net unit price is the last price when it is not 0; a return takes its
// units out at the average it meets, which stays as it was, and one of as
// many units as there are or more leaves none, and no value. The average is
// the value over the units, to the cent.
EstadoCoste AplicaCompras(double unidadesIniciales, const CosteArrastrado &arrastre, std::vector<CompraCoste> compras,
                          const QDate &hasta = {});

// The net unit price of a purchase: its net amount over its units, to the cent.
double PrecioNetoCompra(double importe, double unidades);

// The files one year's cost is read from; a file left out gives nothing.
struct FicherosCoste {
    dao::Database *stocks = nullptr;
    dao::Database *albaranes = nullptr;
    dao::Database *facturas = nullptr;
};

// The open year's files, those that are open.
FicherosCoste FicherosDelEjercicio();

// Another year's purchase files, opened for reading while it lives; a year
// without them gives none.
class ComprasDeEjercicio {
public:
    explicit ComprasDeEjercicio(const QString &ejercicio);
    ~ComprasDeEjercicio();
    ComprasDeEjercicio(const ComprasDeEjercicio &) = delete;
    ComprasDeEjercicio &operator=(const ComprasDeEjercicio &) = delete;
    // With the year's stock file given, its carried costs too.
    FicherosCoste Ficheros(dao::Database *stocks = nullptr) const;

private:
    dao::DatabaseRef albaranes_, facturas_;
};

// The purchases of the article (every article, with none given) in the
// files, by article code; each invoice line carried from a delivery note
// prices that note's line instead of being one itself.
std::map<QString, std::vector<CompraCoste>> LeeComprasCoste(const FicherosCoste &f,
                                                             const std::optional<QString> &articulo);

// The cost each article carried into a year, by each cost option: what the
// year before ends with, none where it gave none. A table of the year's
// stock file made with its first row, so that a year that carried no cost
// in has none and a sale's save asks it nothing.
const TablaEsquema &EsquemaCostesArrastrados();

// What the year carried in for the article: the cost, and the units of its
// opening stock over every warehouse.
CosteArrastrado LeeCosteArrastrado(dao::Database &stocks, const QString &articulo);
double UnidadesArrastradas(dao::Database &stocks, const QString &articulo);

// The article's cost in the files up to `hasta`. Fails with the engine's error.
EstadoCoste CosteComprasArticulo(const FicherosCoste &f, const QString &articulo, const QDate &hasta = {});

// After a purchase of the open year was stored, changed or deleted, or its
// stock reached the later years: the cost each later year carries in, from
// the year before it as it now ends. What the company's latest year ends
// with (the open year's, when it is the latest). Runs inside the caller's
// unit of work over the stock file, and fails with the engine's error.
EstadoCoste ArrastraCostesArticulo(const QString &articulo);

// A year's file of stock made from the year before: the cost of every
// article that year ends with a cost, carried into `nuevo`. `viejo` is the
// stock file of that year, whose purchases lie beside it.
void ArrastraCostesDeEjercicio(const dao::DatabaseRef &nuevo, dao::Database &viejo, const QString &ejercicioViejo);

} // namespace torvex::data
