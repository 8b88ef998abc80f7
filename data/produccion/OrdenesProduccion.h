#pragma once

#include "platform/dao/Error.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace torvex::data {

// One material line as the order window's grid holds it.
struct LineaMaterial {
    QString articulo;
    QString escandallo; // "1" when a bill makes the article, "0" or empty otherwise
    QString descripcion;
    double cantidad = 0; // per unit to produce
    double precio = 0;
    double importe = 0;
    QString almacen;
};

// One stretch of an operator's work.
struct TiempoOperario {
    QString operario;
    double precioHora = 0;
    QDateTime horaInicio, horaFin; // times of day
    QDate diaInicio, diaFin;
    QDateTime horas; // hours worked, as a time of day
    double importe = 0;
    QString tarea;
};

enum EstadoOrden { Pendiente = 0, EnCurso = 1, Finalizado = 2 };

struct OrdenProduccion {
    QString numero; // two-digit year then eight digits
    QString codart; // the bill (or article) the order makes
    QString descart;
    double unidades = 0;
    QDate fecha;
    int estado = Pendiente;
    QString almacenDestino;
    double totalObra = 0, totalPrima = 0, total = 0;
    QString cliente, nombreCliente;
    QDate cierre;
    // The delivery note made from the order; read only, a save keeps it.
    QString docuTipo, canal;
    std::optional<double> docuva;
    std::vector<LineaMaterial> lineas;
    std::vector<TiempoOperario> tiempos;
    // Loaded from the file: a save of an order that was not loaded never
    // writes over a stored one, and a save of a loaded one goes against the
    // stored rows as they were loaded (their digest).
    bool cargada = false;
    QByteArray huella;
    // The company's quantity decimals: each stock amount is multiplied out
    // and then rounded to them.
    int decimalesCantidad = 2;
};

// A save or deletion refused with the text the user is shown.
class OrdenRechazada : public dao::Error {
public:
    explicit OrdenRechazada(const QString &texto) : dao::Error(dao::err::InvalidOperation, texto), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

std::optional<OrdenProduccion> LeeOrden(const QString &numero);

// The two digits an order's number starts with: the active year's, so that
// last year worked in after New Year names its own orders.
QString PrefijoDeOrden();

// Draws the next order number of the fiscal year's prefix under a write
// lock: two workstations never get the same one, and a number already used
// (also one typed by hand) is never handed out.
QString NuevoNumeroOrden();

// Stores the order, its lines and its operator time, and moves the stock of
// the change since the stored order, all in one unit of work. The stock
// booked by a state: "En curso" books what is pending, each line's quantity
// into production entries and the units to make into the finished
// article's production exits; "Finalizado" leaves nothing pending, takes
// the lines' quantities out of stock and puts the units made into the
// finished article's stock. A save books the new order, gives back exactly
// what the stored one booked (kept with the order), and keeps what it
// booked; an unchanged re-save moves nothing. Every article whose units in
// stock move ends with its Stock the sum of its warehouses.
// An order finished moves the stock of the year its closing date falls in,
// the active one: an order in progress over New Year is finished from the
// new year, whose rows opened with what it booked.
// Refused: a closing date outside the active year, a state going back, a
// new order under a stored number, an order changed or deleted elsewhere
// since it was loaded, a line or move without a warehouse (the destination
// too, once the order is in progress), a bill that holds itself, a bills
// file still in the older layout.
void GuardaOrden(const OrdenProduccion &orden);

// Whether the company's period lock covers the order: its order date, or
// the closing date of a finished order, in a locked month of the active
// fiscal year. Deleting or unlocking it would change stock of a closed
// period. True when the lock table cannot be read.
bool OrdenEnPeriodoBloqueado(const OrdenProduccion &orden);

// Gives back what the stored order booked and deletes it with its lines,
// operator time and bookings, in one unit of work. An order under the company's period
// lock is refused (TextoPeriodoBloqueado).
void BorraOrden(const QString &numero);

inline const QString TextoRetroceso = QStringLiteral("No es posible retroceder el estado de la orden");
inline const QString TextoCiclo =
    QStringLiteral("El escandallo del artículo %1 se contiene a sí mismo. No se puede mover su stock.");
inline const QString TextoOrdenDeOtroEjercicio =
    QStringLiteral("La orden %1 movió el stock del ejercicio %2: no se puede %3 en el ejercicio %4. Elija el "
                   "ejercicio %2 en la lista de ejercicios y vuelva a intentarlo.");
inline const QString TextoCierreFueraDelEjercicio = QStringLiteral(
    "La fecha de cierre %1 no está en el ejercicio activo, %2: la orden no se ha grabado.\nPara cerrarla con esa "
    "fecha, elija el ejercicio %3 en la lista de ejercicios.");
inline const QString TextoPeriodoBloqueado =
    QStringLiteral("La orden %1 pertenece a un periodo bloqueado de la empresa. No se puede %2.");
inline const QString TextoSinAlmacen = QStringLiteral(
    "No se puede mover el stock del artículo %1: su línea no tiene un almacén válido. Indique el almacén (en la "
    "orden o en el escandallo que lo usa) y vuelva a grabar. La orden no se ha grabado.");
inline const QString TextoLineaSinAlmacen = QStringLiteral(
    "La línea %1 de la orden (artículo %2) no tiene almacén. Indique el almacén y vuelva a grabar. La orden no se "
    "ha grabado.");
inline const QString TextoSinAlmacenDestino = QStringLiteral(
    "La orden %1 no tiene almacén de destino para lo que fabrica. Indíquelo y vuelva a grabar. La orden no se ha "
    "grabado.");
inline const QString TextoOrdenCambiada =
    QStringLiteral("Otro puesto ha modificado o eliminado la orden %1 desde que se abrió aquí. Vuelva a abrirla para "
                   "ver sus cambios antes de grabar.");
inline const QString TextoOrdenExiste =
    QStringLiteral("La orden %1 ya existe. Se ha grabado desde otro puesto; pulse Nuevo para tomar otro número.");

// Units the finished orders took out of (negative) or put into an article's
// stock (CSTOCKSTOCK) in a warehouse.
struct StockDeOrden {
    QString articulo, almacen;
    double cantidad = 0;
};

// The fiscal year whose stock the order's saves moved, as the save that
// last moved it recorded; for an order whose saves recorded none, the year
// of its closing date, or of its order date when it has none.
int EjercicioDeStockDeOrden(const OrdenProduccion &orden);

// What the finished orders moved in the stock of the year given (the year
// EjercicioDeStockDeOrden gives them), as their saves booked it: a stock
// regularisation of that year counts it, whatever their closing date.
std::vector<StockDeOrden> StockDeOrdenesFinalizadas(int ano);

} // namespace torvex::data
