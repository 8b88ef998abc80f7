#pragma once

// What the till's steps share: the seller's way into the till, the keys she
// types, what the till keeps, and the check's own record of the tickets it
// paid and of each session's cash, read-only.

#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Secuencia.h"

#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"
#include "pos/terminal/SesionCaja.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace torvex::quintavo {
class FInicio;
class PosAb;
class frmArqueoyCierre;
class IMFACTERMINAL;
} // namespace torvex::quintavo

namespace torvex::test {
class Pseudoterminal;
}

namespace torvex::secuencia::caja {

inline const QString kCaja = QStringLiteral("0001");

// An amount as the till shows it: thousands grouped by points, the cents
// after a comma ("1.234,50", "-0,60").
QString comoEnLaCaja(qint64 centimos);

// The keys the seller types go where the screen has its focus; `intro`
// ends the text with Enter.
void teclea(quintavo::PosAb *p, const QString &texto, bool intro = true);
void tecla(quintavo::PosAb *p, Qt::Key k);
// The row of an article's line on the screen; 0 when it has none.
int FilaDelArticulo(quintavo::PosAb *p, const QString &articulo);

// Lines drawn for a ticket: an article and its units as typed, one line an
// article (a code read again adds to its line); a return's one line, at
// minus. `que` names the draws apart from a sale's ("líneas del duplicado").
std::vector<std::pair<QString, QString>> lineasAlAzar(Contexto &c, bool devolucion, const QString &que = {});
QString describe(const std::vector<std::pair<QString, QString>> &lineas);

// Runs `pasos` on the modal window of that kind once it is up (a modal
// window runs its own loop); a window that stays up is closed, so that a
// step never hangs, and said. The wait ends with its owner.
template <typename T>
void enLaVentana(Contexto &c, QObject *dueno, std::function<void(T *)> pasos)
{
    auto intentos = std::make_shared<int>(0);
    auto *reloj = new QTimer(dueno);
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, intentos, pasos, &c] {
        auto *v = qobject_cast<T *>(QApplication::activeModalWidget());
        // Typed into once it has the keyboard, as the seller does: a window
        // not active yet gets no focus events, and a box left by Tab there
        // is never left.
        if (!v || !v->isActiveWindow()) {
            if (v)
                v->activateWindow();
            if (++*intentos <= 500)
                return;
            if (!v) {
                reloj->stop();
                return;
            }
        }
        reloj->stop();
        QPointer<T> ventana(v);
        pasos(v);
        if (ventana && ventana->isVisible()) {
            c.Falla(QStringLiteral("caja-ventana"),
                    QStringLiteral("La ventana %1 sigue abierta").arg(QString::fromLatin1(T::staticMetaObject.className())));
            ventana->close();
        }
    });
    reloj->start();
}

// What is read in the files of that year (TORVEX's own when they are the
// ones open); nothing from a year not opened yet.
template <typename F>
auto enElEjercicio(const QString &ejercicio, F &&lee)
{
    if (ejercicio.isEmpty() || ejercicio == sesion().EjercicioActivo.trimmed())
        return lee();
    const std::optional<QString> ruta = data::RutaAnual(QStringLiteral("OPERACIONES"), ejercicio, QStringLiteral(".MDB"));
    if (!ruta || !QFileInfo::exists(*ruta))
        return decltype(lee()){};
    EnOtroEjercicio otro(ejercicio);
    return lee();
}

// The year the till works in on the step's day (the year before, while a
// session of New Year's Eve is open), and what it finds there.
inline QString ejercicioDeLaCaja(const Contexto &c) { return pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia); }
template <typename F>
auto enElEjercicioDeLaCaja(Contexto &c, F &&lee)
{
    return enElEjercicio(ejercicioDeLaCaja(c), lee);
}

// Whether the till's session is open, in the year the till works in.
bool hayCajaAbierta(Contexto &c);

// The tickets of the till's open session that F8 lists, paid or pending.
std::vector<double> ticketsDeLaCaja(bool pendientes);

// The till's series while it runs ("00" when it names none).
QString serieDeLaCaja();

// What the till keeps, in the year it works in and in TORVEX's: its
// tickets, the invoices, the counts, the sessions, the movements; with
// `conExistencias`, besides, every ticket line and the stock a sale takes
// (a ticket stored again over itself keeps its rows, and takes its goods
// twice).
QByteArray libroDeLaCaja(const QString &ejercicio, bool conExistencias = false);

// The till as its seller enters it: her user chosen on the start window,
// her password typed, the sales screen shown (not loaded: that is where a
// session is opened). Its devices are pseudo-terminals the step reads.
// Everything let go when it ends; the closing ends the terminal itself.
class Terminal
{
public:
    explicit Terminal(Contexto &c);
    ~Terminal();
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    // Past the password, the sales screen up.
    bool Entrada() const { return entrada_; }
    bool Terminada() const { return terminada_; }
    quintavo::PosAb *Venta() const { return venta_.get(); }

    // As a desktop does once a window over the sales screen closes.
    void activa();
    // What the ticket printer got since it was last read.
    QByteArray impreso();
    // The same, left to be read again.
    QByteArray visto();
    // The ticket's lines on the screen, the entry row left out.
    int lineasEnPantalla() const;
    // F8: the stored ticket of that number chosen in the enquiry and loaded
    // (a ticket on screen is not left pending). Whether it is on the screen.
    bool cargaElTicket(double numero);

protected:
    Contexto &c_;
    QObject esperas_; // what waits for the till's windows
    std::unique_ptr<test::Pseudoterminal> visor_;     // the far end of the customer display
    std::unique_ptr<test::Pseudoterminal> impresora_; // and of the ticket printer
    QByteArray visto_;                                 // what it got, looked at and not read yet
    std::unique_ptr<test::Pseudoterminal> lector_;    // and of the barcode reader
    std::unique_ptr<OtroPrograma> otro_;
    std::unique_ptr<quintavo::FInicio> inicio_;
    std::unique_ptr<quintavo::PosAb> venta_;
    bool entrada_ = false;
    bool terminada_ = false;
};

// The till on a session already open: the seller in, the sales screen
// loaded, what the devices got on the way in read and let be.
class CajaAbierta : public Terminal
{
public:
    explicit CajaAbierta(Contexto &c);
    bool Dentro() const { return dentro_; }

    // Each line typed as the seller types it: the code without its zeros,
    // Enter, the units, Enter. Whether each reached the ticket (else said).
    bool tecleaLineas(const std::vector<std::pair<QString, QString>> &lineas);

private:
    bool dentro_ = false;
};

// A ticket as the check recorded it at the till: the day it was sold, its
// session, how it was paid (cash 0001, card 0006), and each row as the
// screen showed it, with the percentage typed off it and what it collects
// at the check's own prices; its total, their sum.
struct FilaAnotada {
    QString articulo;
    double unidades = 0;
    int descuento = 0;
    qint64 importe = 0;
};
struct TicketAnotado {
    QDate dia;
    double sesion = 0;
    QString forma;
    bool pendiente = false, facturado = false;
    bool rehusado = false; // left out by its session's closing, over its customer's maximum
    std::vector<FilaAnotada> filas;
    qint64 total = 0;
};
// By the till's year, series and number; nothing for one the check never stored.
std::optional<TicketAnotado> ticketAnotado(const QString &ejercicio, const QString &serie, double numero);
// What is left to give back of a ticket the check stored, by article in
// hundredths of a unit: what it sold less what the check's returns of it
// gave back (pending ones among them); empty once it came back whole.
std::map<QString, qint64> quedaPorDevolver(const QString &ejercicio, const QString &serie, double numero);
// The cash the check says a session (by the till's year and its number)
// holds now, in cents; nothing for one the check never opened.
std::optional<qint64> efectivoAnotado(const QString &ejercicio, double sesion);

// What the check saved in a customer's card that the closing invoices by:
// whether its tickets are grouped into one invoice (a card never saved
// through its window groups) and the most one invoice of it may total, in
// cents (0 or less: no limit). The till's customer when none is named.
struct FichaDeFacturas {
    bool agrupa = true;
    qint64 maximo = 0;
};
QString clienteDeLaCaja();
FichaDeFacturas fichaDeFacturas(const QString &cliente);
void fichaGrabada(const QString &cliente, const FichaDeFacturas &f);
// A card saved through its window with its grouping and maximum left as it
// showed them. A card never saved that way holds no grouping, which the
// window shows unticked and stores as not grouping.
void fichaGrabadaSinTocar(const QString &cliente);
// The tickets of a session (by the till's year and its number) its closing
// would leave out for going over their customer's maximum, by the check's
// record; in the order the closing meets them.
std::vector<double> rehusadosAlCierre(const QString &ejercicio, double sesion);
// The paid tickets of the till's open session its closing would take, by
// the check's record: number and total, in cents.
std::vector<std::pair<double, qint64>> totalesPorFacturar(Contexto &c);

// The till as its sales steps enter it (the session opened first when none
// is), lent to a step of another file: what it keys on the sales screen is
// its own, and the ticket on screen is paid or left pending and recorded as
// those steps record theirs, each line at the check's prices but for those
// the step priced itself.
class Venta
{
public:
    virtual ~Venta() = default;
    virtual quintavo::PosAb *Pantalla() const = 0;
    virtual int lineasEnPantalla() const = 0;
    virtual bool Terminada() const = 0;
    virtual void activa() = 0;
    // The cursor taken to a cell of the lines with the arrow keys.
    virtual bool vaA(int fila, int col) = 0;
    // What the line of an article on the screen collects for so many units,
    // as the step worked it out (a promotion's price, a gift's nothing).
    virtual void Importe(const QString &articulo, double unidades, qint64 centimos) = 0;
    // F5, in cash (what the customer hands over drawn) or by card. Whether
    // the payment window came up.
    virtual bool Cobra(bool tarjeta) = 0;
    // F5 with what the customer hands over given by the step, in cents:
    // short of the total, the till asks and the step answers its question.
    virtual bool CobraEntregando(bool tarjeta, qint64 entregado) = 0;
    // The ticket on screen recorded as stored pending: the step answered
    // Yes to the till's question of the key it presses next.
    virtual void SeDejaPendiente() = 0;
    // F8: a stored ticket loaded on the screen, keeping what its lines collected.
    virtual bool Carga(double numero) = 0;
    // The return on screen (Alt+D's) gives back that ticket: recorded so
    // when it is stored.
    virtual void DaVuelta(double numero) = 0;
    // F12 on the new ticket on screen: paid as `Cobra` pays it, its invoice
    // made with «Facturar» for the customer typed (the ticket's own when
    // none is); `enLaVentana` runs on the invoice's window before it is
    // left (what it prints is read from the till given). Recorded as every
    // F12 invoice is.
    using EnLaFactura = std::function<void(Terminal &, quintavo::IMFACTERMINAL *)>;
    virtual void Factura(bool tarjeta, const QString &cliente, const EnLaFactura &enLaVentana) = 0;
};
// Done when anything the till keeps changed; the invoices it made held to the record.
Resultado EnLaVenta(Contexto &c, const std::function<void(Venta &)> &trabajo);

// A count as the check records it, in cents: the balance it starts from
// (the opening's, or the cash the last count counted), what the session
// holds in cash and took in other ways, and what the seller counted.
struct Recuento {
    qint64 saldo = 0, efectivo = 0, otros = 0;
    qint64 contado = 0, contadoOtros = 0;
};
// F9 lent to a step of another file, gone through as `caja: arqueo` goes
// through it: the cash typed `descuadre` cents off what the session holds,
// the other payments `descuadreOtros` off theirs. `tecleado` runs on the
// window once the figures are in (the print options chosen there),
// `grabado` once the count is stored; then, with `cierra`, the closing, and
// `despues` once the window is gone. The till given is the one whose
// printer they read.
struct ComoSeCuenta {
    int descuadre = 0, descuadreOtros = 0;
    bool cierra = false;
    std::function<void(Terminal &, quintavo::frmArqueoyCierre *, const Recuento &)> tecleado, grabado;
    std::function<void(Terminal &, const Recuento &, bool grabado)> despues;
};
Resultado EnElArqueo(Contexto &c, const ComoSeCuenta &como);

// F4 lent to a step of another file: the group's code typed ("1" puts in,
// "2" takes out), the concept (maybe none), the amount, paid in cash or by
// card; what it moved taken into the session's cash or its other money.
// With `rehusado`, the message the window must give instead of storing it.
struct MovimientoTecleado {
    QString grupo, concepto, cantidad;
    bool tarjeta = false;
    QString rehusado;
};
// `despues` gets the number of the movement the window lists for it,
// nothing when it lists none.
Resultado EnElMovimiento(Contexto &c, const MovimientoTecleado &m,
                         const std::function<void(std::optional<double>)> &despues);

} // namespace torvex::secuencia::caja
