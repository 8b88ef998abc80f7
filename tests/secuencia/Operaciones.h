#pragma once

// The operations of the runs, by area; each area adds its own.

#include "secuencia/Secuencia.h"

#include <functional>
#include <optional>
#include <set>

class QDateEdit;

namespace torvex::produccion {
class FOrdenes;
}

namespace torvex::finance {
class FAUTO;
}

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::secuencia {

// The series a kind is stored in: returns in "AB", the rest in "00".
QString SerieDe(const QString &tipo);
// A document the step saved (a return under its invoice's kind): a save that
// changes nothing writes its commission rows, and a purchase's articles'
// cards, anew all the same, which the stored document cannot tell.
void DocumentoGrabado(Contexto &c, const QString &tipo, const QString &serie, double numero);

// What a step sees after it, beside the books' rules: an invoice saved
// again keeps each receipt in the portfolio it was in (receipt -> portfolio,
// before and after); the till's count says "sobran" or "faltan" what was
// counted over or short (in cents), as the messages it showed say.
void RecibosEnSuCartera(Contexto &c, const std::map<QString, QString> &antes, const std::map<QString, QString> &ahora);
void DescuadreDicho(Contexto &c, qint64 descuadre);
// A fresh company: the till has stored nothing the check knows of.
void OlvidaLosTicketsDeLaCaja();
// The tickets recorded as they are now: calling it puts them back so.
std::function<void()> RecuerdaLosTicketsDeLaCaja();
// A fresh company: no backup made; the backup kept as it is now (with the
// check's model of then): calling it puts it back so.
void OlvidaLaCopia();
std::function<void()> RecuerdaLaCopia();
// The till's invoices of the year not among those numbers (made in the
// step): dated in the order of their numbers, those of cash settled in the
// cash account. A purchase invoice's receipts wait in the suppliers'
// portfolio.
void FacturasDeLaCajaBien(Contexto &c, const QString &ejercicio, const std::vector<double> &yaEstaban);
// An invoice deleted in the office leaves its tickets plain again: a
// return gives back what they collected, to no invoice's customer; the
// surcharge F12 took for it, not counted yet, leaves its session's money.
void FacturaDeLaCajaBorrada(const QString &ejercicio, const QString &serie, double numero);
// Whether F12 took a surcharge for that invoice which a count of its session
// has taken in since: the drawer holds it, and the invoice is not deleted.
bool RecargoContadoDeLaFactura(const QString &ejercicio, const QString &serie, double numero);
// The journal's entries of the open year, by number: those a step made and
// deleted again may go (Contexto::asientosIdos).
std::set<QString> AsientosDelDiario();
// The invoices F12 made of tickets of the till's open session, in the year
// the office works in: deleted, their tickets go to the session's closing.
std::vector<double> FacturasDeLaSesionAbierta(Contexto &c);
void RecibosDeCompraEnSuCartera(Contexto &c, const QString &tipo, double numero);
// The portfolio each receipt of a stored invoice of the year worked in is
// in, by receipt number (none for other documents).
std::map<QString, QString> CarterasDeRecibos(const QString &tipo, double numero);
// What the check records of a document of the open year the office's
// window deleted (its rates, its import, its till invoice, its origins),
// and the deletion read back as the books tell it.
void AnotaDocumentoBorrado(Contexto &c, const QString &tipo, double numero);
// The movements F4 lists (number, "dd/mm/yyyy ..." as listed) are the
// session's own: none from before the day or the movement it opened at.
void MovimientosDeLaSesion(Contexto &c, const QDate &abierta, double primero,
                           const std::vector<std::pair<double, QString>> &listados);
// A code box left with what the user typed short ("42") filled out to the
// whole code, as every box of the suite does; else the step's own rule
// "codigo-corto" says what it was left with. `que` names the box.
void CodigoCompleto(Contexto &c, const QString &que, const QString &tecleado, const QString &queda,
                    const QString &entero);

// Another operation done as part of the step, its choices given: what it
// reads, tells and sees go wrong are the step's; the choices it made, in
// `hechas` when asked.
Resultado Tambien(Contexto &c, const QString &operacion, const Elecciones &fijas, Elecciones *hechas = nullptr);
// The same drawing on its own copy of the step's stream (Contexto::Aparte):
// the step's own draws stay as they were.
Resultado TambienAparte(Contexto &c, const QString &operacion, const Elecciones &fijas);
// "nueva factura" done as part of the step with the step's own choices and
// those a written step fixed besides (but the names in `aparte`): the number
// it stored in the invoices' series, none when it was not done (`r` says how)
// or stored nothing new.
std::optional<double> NuevaFacturaCon(Contexto &c, const Elecciones &propias, const QStringList &aparte,
                                      Resultado &r);

// The production program started on the company, its orders window open
// for `trabajo`; closed after. Nothing to do without the window.
Resultado EnProduccion(Contexto &c, const std::function<Resultado(produccion::FOrdenes &)> &trabajo);

// A date typed into a date box as people type one: a click on its day,
// the date, Tab; else the step's own rule "fecha-tecleada" says what the box
// was left with. `que` names the box.
void TecleaFecha(Contexto &c, QDateEdit *caja, const QDate &fecha, const QString &que);

// A cell of a grid typed as people type one: the cell chosen, the text
// typed (its first key opens the cell over what it held), Enter; an empty
// text by Supr in the open cell.
void TecleaCelda(ui::FlexGrid &g, int fila, int columna, const QString &texto);

// What a change saved to a document (its choices `hechas`: "cambio", "fila"
// and "filas de más al grabar", as the window showed them) did to its rows in the record of where lines came from; a document
// of another year than the open one (another workstation's) names its year.
void FilasCambiadas(const QString &tipo, double numero, const Elecciones &hechas, const QString &ejercicio = {});

// Archivo → Maestro de Cuentas: the account typed as the office finds it
// (`tecleada`: "57*" for 5700000000), Enter, then Borrar, answered Sí. The
// title the window showed, and what it said.
struct CuentaBorrada {
    QString titulo;
    QStringList dicho;
};
CuentaBorrada BorraDelPlan(Contexto &c, const QString &cuenta, const QString &tecleada);
// The account typed so in the same window, its title typed, Alt+G: each
// level of the chart it lacks is given a title as the window asks. Whether
// the chart has it now (then the check's record of the chart keeps it).
bool DaDeAltaEnElPlan(Contexto &c, const QString &cuenta, const QString &tecleada, const QString &titulo);
bool EnElPlan(const QString &cuenta);

// The production program on the company: order `orden` of the open year
// opened by its number and processed again (its delivery note, wherever it
// lies, saved again as the note window shows it), then deleted when asked.
Resultado OrdenOtraVez(Contexto &c, const QString &orden, bool borra);

// Periódica → Facturación automática: nothing to be printed, «hasta» the
// day, searched. Null when the window does not open.
finance::FAUTO *FacturacionAutomaticaHastaHoy(Contexto &c);

// The lookup that what follows shows, its row of that code chosen; failed
// under `regla` (and closed) when it does not open or has no such row.
void EligeEnLaBusqueda(Contexto &c, const QString &regla, const QString &codigo, const QString &que);
// After a program killed half way, the company opened again: nothing hidden
// is left in its folder but the lock files; what is, is named under `regla`.
void NadaOcultoTrasElCorte(Contexto &c, const QString &regla, const QString &corte);

void AnadeDocumentos(std::vector<Operacion> &ops);
void AnadeCartera(std::vector<Operacion> &ops);
void AnadeCartera2(std::vector<Operacion> &ops);
void AnadeCartera3(std::vector<Operacion> &ops);
void AnadeEjercicio(std::vector<Operacion> &ops);
void AnadeVarias(std::vector<Operacion> &ops);
void AnadeCaja(std::vector<Operacion> &ops);
void AnadeOtroPuesto(std::vector<Operacion> &ops);
void AnadeLecturas(std::vector<Operacion> &ops);
void AnadeComisiones(std::vector<Operacion> &ops);
void AnadeSalidas(std::vector<Operacion> &ops);
void AnadeHerramientas(std::vector<Operacion> &ops);
void AnadeCopias(std::vector<Operacion> &ops);
void AnadeMantenimiento(std::vector<Operacion> &ops);
void AnadeGarantias(std::vector<Operacion> &ops);
void AnadePrecios(std::vector<Operacion> &ops);
void AnadeCajaTeclas(std::vector<Operacion> &ops);
void AnadeRetenciones(std::vector<Operacion> &ops);
void AnadeOfertas(std::vector<Operacion> &ops);
void AnadeCajaEdicion(std::vector<Operacion> &ops);
void AnadeEscandallo(std::vector<Operacion> &ops);
void AnadeTaller(std::vector<Operacion> &ops);
void AnadeTaller2(std::vector<Operacion> &ops);
void AnadeTaller3(std::vector<Operacion> &ops);
void AnadeTaller4(std::vector<Operacion> &ops);
void AnadeRastro(std::vector<Operacion> &ops);
void AnadeGastos2(std::vector<Operacion> &ops);
void AnadeGastos3(std::vector<Operacion> &ops);
void AnadeCiclo2(std::vector<Operacion> &ops);
void AnadeCiclo3(std::vector<Operacion> &ops);
void AnadeCajaCierre(std::vector<Operacion> &ops);
void AnadeIva2(std::vector<Operacion> &ops);
void AnadeFlujo(std::vector<Operacion> &ops);
void AnadeRetenciones2(std::vector<Operacion> &ops);
void AnadeCajaFicha(std::vector<Operacion> &ops);
void AnadeVentana(std::vector<Operacion> &ops);
void AnadeConta(std::vector<Operacion> &ops);
void AnadeConta2(std::vector<Operacion> &ops);
void AnadeConta3(std::vector<Operacion> &ops);
void AnadeConta4(std::vector<Operacion> &ops);
void AnadeMotor(std::vector<Operacion> &ops);
void AnadeMotor2(std::vector<Operacion> &ops);
void AnadeCajaTurno(std::vector<Operacion> &ops);
void AnadeResto(std::vector<Operacion> &ops);
void AnadeCajaVenta(std::vector<Operacion> &ops);
void AnadeCajaVenta2(std::vector<Operacion> &ops);
void AnadeCajaMovimientos(std::vector<Operacion> &ops);
void AnadeVentana2(std::vector<Operacion> &ops);
void AnadeCartera4(std::vector<Operacion> &ops);
void AnadeVentana3(std::vector<Operacion> &ops);
void AnadeComisiones2(std::vector<Operacion> &ops);
void AnadeCartera5(std::vector<Operacion> &ops);
void AnadeCartera6(std::vector<Operacion> &ops);
void AnadeCartera7(std::vector<Operacion> &ops);
void AnadeRetenciones3(std::vector<Operacion> &ops);
void AnadeRetenciones4(std::vector<Operacion> &ops);
void AnadeVentana4(std::vector<Operacion> &ops);
void AnadeVentana5(std::vector<Operacion> &ops);
void AnadeCajaCierre2(std::vector<Operacion> &ops);
void AnadeCajaCierre3(std::vector<Operacion> &ops);
void AnadeCajaDevolucion(std::vector<Operacion> &ops);
void AnadeCajaDevolucion2(std::vector<Operacion> &ops);
void AnadeAsistentes(std::vector<Operacion> &ops);
void AnadePrecios2(std::vector<Operacion> &ops);
void AnadeCajaFicha2(std::vector<Operacion> &ops);
void AnadeCartera8(std::vector<Operacion> &ops);
// Last, never drawn: the step every run ends with (kCierreDeCompras).
void AnadeCierreDeCompras(std::vector<Operacion> &ops);
void AnadeHerramientas2(std::vector<Operacion> &ops);

} // namespace torvex::secuencia
