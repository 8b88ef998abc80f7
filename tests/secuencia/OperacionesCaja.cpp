// The shop's till, its program's windows run in this process on the
// company TORVEX made: the seller logs in and the session opens with the
// cash she counts, then tickets paid in cash or by card, left pending and
// paid later, returns (typed, or of a ticket chosen in the enquiry), goods
// sold by weight, barcodes read by a scanner that types, an article typed
// again, the invoice of a ticket (F12), money put in or taken out (F4), the
// count and the closing, also one past midnight. What the screen, the
// payment window, the customer display (a pseudo-terminal) and the count's
// window show is read against the check's own prices and cash.

#include "secuencia/Operaciones.h"

#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/FMovimientos.h"
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "programs/QuintavoTerm/frmConsultaTickets.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/OperacionesCaja.h"
#include "support/Pseudoterminal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace torvex::secuencia {

using quintavo::PosAb;
using namespace caja;

namespace caja {

QString comoEnLaCaja(qint64 centimos)
{
    QString entero = QString::number(std::llabs(centimos) / 100);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, u'.');
    return QStringLiteral("%1%2,%3")
        .arg(centimos < 0 ? QStringLiteral("-") : QString(), entero)
        .arg(std::llabs(centimos) % 100, 2, 10, QLatin1Char('0'));
}

QString serieDeLaCaja()
{
    const QString c = pos::terminal().CanalCaja.trimmed().toUpper();
    return c.isEmpty() ? QStringLiteral("00") : c;
}

namespace {

QByteArray todo(bool conExistencias)
{
    QByteArray imagen;
    if (conExistencias && Abierta(data::BaseStocks))
        data::BaseStocks->AppendRows(imagen, QStringLiteral("SELECT * FROM CSTOCK ORDER BY rowid"));
    if (conExistencias && Abierta(data::BaseArticulos))
        data::BaseArticulos->AppendRows(imagen, QStringLiteral("SELECT ArtCodigo, Stock FROM ArticulosTabla ORDER BY rowid"));
    if (data::BaseAlbaranes.isSet() && data::BaseAlbaranes->isOpen()) {
        data::BaseAlbaranes->AppendRows(imagen,
                                        QStringLiteral("SELECT * FROM AlbaranesTabla WHERE TRIM(COALESCE(ALBARANCodigoCaja, "
                                                       "'')) <> '' ORDER BY rowid"));
        if (conExistencias)
            data::BaseAlbaranes->AppendRows(imagen, QStringLiteral("SELECT * FROM ALBARANESLineas ORDER BY rowid"));
    }
    if (data::BaseFacturas.isSet() && data::BaseFacturas->isOpen())
        data::BaseFacturas->AppendRows(imagen, QStringLiteral("SELECT * FROM FacturaTabla ORDER BY rowid"));
    if (data::BaseOperaciones.isSet() && data::BaseOperaciones->isOpen()) {
        data::BaseOperaciones->AppendRows(imagen, QStringLiteral("SELECT * FROM ARQUEOCAJA ORDER BY rowid"));
        data::BaseOperaciones->AppendRows(imagen, QStringLiteral("SELECT * FROM APERTURACIERRECAJA ORDER BY rowid"));
    }
    if (data::BaseMovimientos.isSet() && data::BaseMovimientos->isOpen())
        data::BaseMovimientos->AppendRows(imagen, QStringLiteral("SELECT * FROM MOVIMIENTOS ORDER BY rowid"));
    return imagen;
}

} // namespace

QByteArray libroDeLaCaja(const QString &ejercicio, bool conExistencias)
{
    return todo(conExistencias) + enElEjercicio(ejercicio, [conExistencias] { return todo(conExistencias); });
}

void teclea(PosAb *p, const QString &texto, bool intro)
{
    for (const QChar ch : texto) {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : p->POSREJA(), ch.toLatin1());
    }
    if (intro) {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : p->POSREJA(), Qt::Key_Return);
    }
}

void tecla(PosAb *p, Qt::Key k)
{
    QWidget *foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : p->POSREJA(), k);
}

int FilaDelArticulo(PosAb *p, const QString &articulo)
{
    const ui::FlexGrid *g = p->POSREJA();
    for (int f = 2; f < g->Rows(); ++f)
        if (g->TextMatrix(f, PosAb::ColArticulo).trimmed() == articulo)
            return f;
    return 0;
}

std::vector<std::pair<QString, QString>> lineasAlAzar(Contexto &c, bool devolucion, const QString &que)
{
    const auto nombre = [&](const char *base) {
        return que.isEmpty() ? QString::fromUtf8(base) : QString::fromUtf8(base) + u' ' + que;
    };
    std::vector<std::pair<QString, QString>> v;
    const int n = c.Entre(nombre("líneas"), 1, devolucion ? 1 : 3);
    QStringList quedan = Maestros::Articulos();
    for (int i = 0; i < n; ++i) {
        const QString articulo = c.Uno(nombre("artículo"), quedan);
        quedan.removeAll(articulo);
        const int cantidad = c.Entre(nombre("cantidad"), 1, 5);
        v.push_back({articulo, QString::number(devolucion ? -cantidad : cantidad)});
    }
    return v;
}

QString describe(const std::vector<std::pair<QString, QString>> &lineas)
{
    QStringList t;
    for (const auto &[articulo, cantidad] : lineas)
        t << QStringLiteral("%1 × %2").arg(cantidad, articulo);
    return t.join(QStringLiteral(", "));
}

bool hayCajaAbierta(Contexto &c)
{
    return enElEjercicioDeLaCaja(c, [] { return pos::SesionCaja::SesionAbierta(kCaja).has_value(); });
}

std::vector<double> ticketsDeLaCaja(bool pendientes)
{
    std::vector<double> v;
    const std::optional<double> sesion = pos::SesionCaja::SesionAbierta(kCaja);
    if (!sesion)
        return v;
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT ALBARANNumero FROM AlbaranesTabla WHERE ALBARANCodigoCaja = ? AND "
                       "ALBARANNumeroAperturaCierre = ? AND %1 %2 ORDER BY ALBARANNumero")
            .arg(data::CampoEstadoTicket, pendientes ? QStringLiteral("= 2") : QStringLiteral("= 1")),
        dao::RecordsetType::Snapshot, {kCaja, *sesion});
    for (; !rs->eof(); rs->MoveNext())
        v.push_back(rs->value(0).toDouble());
    rs->Close();
    return v;
}

Terminal::Terminal(Contexto &c) : c_(c)
{
    c.escritorio.Recoge();
    visor_ = std::make_unique<test::Pseudoterminal>(Maestros::PuertoVisor());
    impresora_ = std::make_unique<test::Pseudoterminal>(Maestros::PuertoImpresora());
    lector_ = std::make_unique<test::Pseudoterminal>(Maestros::PuertoLector());
    otro_ = std::make_unique<OtroPrograma>();
    pos::terminal() = pos::EstadoTerminal{};
    pos::FijaFinTerminal([this] { terminada_ = true; });
    pos::FijaAntesDeCerrar({});
    // As the terminal's start leaves the program.
    documents::InstalaContabilizacion();
    quintavo::InstalaGanchosFacturaTerminal();
    quintavo::InstalaCierreTerminal();
    inicio_ = std::make_unique<quintavo::FInicio>();
    venta_ = std::make_unique<PosAb>();
    bool dentro = false;
    QObject::connect(inicio_.get(), &quintavo::FInicio::Entrada, [&] { dentro = true; });
    if (!inicio_->Carga())
        return;
    inicio_->show();
    inicio_->ToolClick(QStringLiteral("R") + Maestros::Vendedora());
    QTest::keyClicks(inicio_->txtclave(), QString::fromLatin1(Maestros::ClaveVendedora()));
    QTest::keyClick(inicio_->txtclave(), Qt::Key_Return);
    if (!dentro)
        return;
    venta_->resize(1280, 1024);
    venta_->show();
    entrada_ = true;
}

Terminal::~Terminal()
{
    qDeleteAll(esperas_.children());
    if (venta_)
        venta_->close();
    if (inicio_)
        inicio_->close();
    venta_.reset();
    inicio_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pos::DispositivosTerminal::actual().Cierra();
    pos::terminal() = pos::EstadoTerminal{};
    pos::FijaFinTerminal({});
    quintavo::frmArqueoyCierre::FijaRealizaCierre({});
    otro_.reset();
}

void Terminal::activa()
{
    venta_->activateWindow();
    if (!QTest::qWaitForWindowActive(venta_.get(), 2000))
        c_.Falla(QStringLiteral("caja-ventana"), QStringLiteral("La pantalla de venta no vuelve a activarse"));
}

QByteArray Terminal::impreso() { return std::exchange(visto_, {}) + impresora_->Lee(1 << 20, 0); }

QByteArray Terminal::visto()
{
    visto_ += impresora_->Lee(1 << 20, 0);
    return visto_;
}

int Terminal::lineasEnPantalla() const { return venta_->POSREJA()->Rows() - 2; }

bool Terminal::cargaElTicket(double numero)
{
    bool hallado = false;
    enLaVentana<quintavo::frmConsultaTickets>(c_, &esperas_, [numero, &hallado](quintavo::frmConsultaTickets *d) {
        ui::FlexGrid *g = d->G();
        for (int f = 1; f < g->Rows(); ++f)
            if (qint64(g->TextMatrix(f, 0).toDouble()) == qint64(numero)) {
                g->Select(f, 0);
                hallado = true;
            }
        if (hallado)
            QTest::keyClick(d, Qt::Key_Return);
        else
            d->reject();
    });
    c_.usuario.Responde(QStringLiteral("pendiente de cobro"), ui::vbNo);
    tecla(venta_.get(), Qt::Key_F8);
    activa();
    return hallado && qint64(venta_->NTic()->text().toDouble()) == qint64(numero);
}

CajaAbierta::CajaAbierta(Contexto &c) : Terminal(c)
{
    if (!Entrada() || !venta_->Carga())
        return;
    activa();
    impreso();
    visor_->Lee(1 << 20, 0);
    dentro_ = true;
}

bool CajaAbierta::tecleaLineas(const std::vector<std::pair<QString, QString>> &lineas)
{
    const int antes = lineasEnPantalla();
    for (const auto &[articulo, unidades] : lineas) {
        teclea(venta_.get(), QString::number(articulo.toLongLong()));
        teclea(venta_.get(), unidades);
    }
    if (lineasEnPantalla() - antes == int(lineas.size()))
        return true;
    c_.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Se han tecleado %1 líneas y el ticket tiene %2 más")
                                                 .arg(lineas.size())
                                                 .arg(lineasEnPantalla() - antes));
    return false;
}

} // namespace caja

namespace {

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }
double cifra(const QString &texto) { return QString(texto).remove(u'.').replace(u',', u'.').remove(QChar(0x20AC)).trimmed().toDouble(); }

// What a line of so many units of an article collects at the till's price,
// to the cent, half away from zero: the units kept to the thousandth.
// A line's amount at the till: its units at the article's price, less the
// percentage typed into its discount cell, to the cent.
qint64 importeDeFila(const QString &articulo, double unidades, int descuento = 0)
{
    const __int128 bruto =
        __int128(Maestros::PrecioCaja(articulo)) * std::llround(unidades * 1000) * (100 - descuento);
    return qint64((bruto + (bruto < 0 ? -50000 : 50000)) / 100000);
}

// The office's master data the till's surcharge depends on: whether a
// customer is in the surcharge regime, an article's VAT class.
double regimenDe(const QString &cliente)
{
    double r = 0;
    Filas(data::BaseClientes, QStringLiteral("SELECT CliIVA FROM ClientesTabla WHERE CliCodigo = ?"),
          [&](dao::Recordset &x) { r = Numero(x.value(0)); }, {cliente});
    return r;
}
int claseDe(const QString &articulo)
{
    int k = 0;
    Filas(data::BaseArticulos, QStringLiteral("SELECT TipoIVA FROM ArticulosTabla WHERE ArtCodigo = ?"),
          [&](dao::Recordset &x) { k = Texto(x.value(0)).toInt(); }, {articulo});
    return k;
}

// What the check stored at the till, as it saw it go in: each ticket by
// the till's year, series and number, with the day it was paid, how, to
// whom, in which session, and the rows the screen showed. Where the till's
// invoices' lines came from is worked out from it, never from the tickets'
// stored marks.
struct TicketGuardado {
    QDate dia;
    QTime hora; // on the check's clock, when it was sold (a pending one, when it was left)
    QString forma, cliente; // cash 0001 or card 0006; the till's own customer, or the named one it was credited to
    // The customer F12's invoice was made out to: typed in the invoice's
    // window, it names the invoice, never the ticket the closing groups by.
    QString clienteFactura;
    bool aparte = false;    // credited to a named customer's invoice: an invoice of its own
    double sesion = 0;
    bool pendiente = false, facturado = false;
    bool rehusado = false; // left out by a closing for its customer's maximum: never invoiced after
    double factura = 0; // the invoice it went into, while facturado
    double devuelve = 0; // a return: the ticket it gives back (Alt+D's), 0 for any other
    std::vector<std::pair<QString, double>> filas; // article, units
    std::map<QString, int> descuentos;             // article, the percentage typed off its line
    // Article, the units and what its line collects for them, where the step
    // that sold it worked that out itself (a promotion's price, a gift's nothing).
    std::map<QString, std::pair<double, qint64>> importes;
    int descuento(const QString &articulo) const
    {
        const auto d = descuentos.find(articulo);
        return d == descuentos.end() ? 0 : d->second;
    }
    // What a row collects: a return of a line priced apart gives back its
    // share of what that line collected.
    qint64 importeDe(const QString &articulo, double unidades) const
    {
        const auto i = importes.find(articulo);
        if (i == importes.end() || i->second.first == 0)
            return importeDeFila(articulo, unidades, descuento(articulo));
        const auto [vendidas, cobrado] = i->second;
        if (unidades == vendidas)
            return cobrado;
        if (unidades == -vendidas)
            return -cobrado;
        return std::llround(double(cobrado) * unidades / vendidas);
    }
};
using ClaveDeTicket = std::tuple<QString, QString, double>;
std::map<ClaveDeTicket, TicketGuardado> &ticketsGuardados()
{
    static std::map<ClaveDeTicket, TicketGuardado> t;
    return t;
}

// What a ticket collects, by the check's own prices: its rows' amounts.
qint64 totalPropio(const TicketGuardado &t)
{
    qint64 total = 0;
    for (const auto &[articulo, unidades] : t.filas)
        total += t.importeDe(articulo, unidades);
    return total;
}

// What the check says the count of a session (by the till's year and its
// number) finds since the last one: the balance it starts from (the
// opening's, or the cash the last count counted), each ticket paid (by
// number: what it collected, and whether in cash) and each movement of F4
// (its concept, and what it put into the drawer or, below nothing, took out).
// Besides F4's, the surcharge F12 takes for an invoice to a customer in its
// regime, in the way its ticket was paid.
struct Movido {
    QString concepto;
    qint64 importe = 0;
    bool efectivo = true;
    // A surcharge stands where its ticket does, with its sign: a return's
    // among what came in, below nothing.
    bool comoSuTicket = false;
};
struct DineroDeLaSesion {
    qint64 saldo = 0;
    std::map<double, std::pair<qint64, bool>> tickets;
    std::vector<Movido> movimientos;

    qint64 Efectivo() const
    {
        qint64 e = saldo;
        for (const auto &[numero, t] : tickets)
            e += t.second ? t.first : 0;
        for (const Movido &m : movimientos)
            e += m.efectivo ? m.importe : 0;
        return e;
    }
    qint64 Otros() const
    {
        qint64 o = 0;
        for (const auto &[numero, t] : tickets)
            o += t.second ? 0 : t.first;
        for (const Movido &m : movimientos)
            o += m.efectivo ? 0 : m.importe;
        return o;
    }
};
using ClaveDeSesion = std::pair<QString, double>;
std::map<ClaveDeSesion, DineroDeLaSesion> &dineroDeLasSesiones()
{
    static std::map<ClaveDeSesion, DineroDeLaSesion> d;
    return d;
}

// What the till's last closing left in the drawer, as the check counted it:
// the year of its session and the cash of its last count, in cents.
std::optional<std::pair<QString, qint64>> &dejadoAlCerrar()
{
    static std::optional<std::pair<QString, qint64>> d;
    return d;
}

// A ticket the check stored, paid: what it collected in its session's money.
void cobradoEnSuSesion(const ClaveDeTicket &clave, const TicketGuardado &t)
{
    dineroDeLasSesiones()[{std::get<0>(clave), t.sesion}].tickets[std::get<2>(clave)] = {
        totalPropio(t), t.forma == QLatin1String("0001")};
}

// F12's invoice to a customer in the surcharge regime: the till takes its
// surcharge, class by class on what the check's own prices collected, in
// the way the ticket was paid, as money of the ticket's session. A credit
// of an invoice gives back what it gave back and no surcharge, which the
// till never took, whoever it is made out to.
qint64 recargoDeSuFactura(const TicketGuardado &t)
{
    if (t.aparte || regimenDe(t.clienteFactura) != 1)
        return 0;
    std::map<int, qint64> cobrado;
    for (const auto &[articulo, unidades] : t.filas)
        cobrado[claseDe(articulo)] += t.importeDe(articulo, unidades);
    qint64 recargo = 0;
    for (const auto &[clase, v] : cobrado) {
        const auto iva = Maestros::TasaDe(QString::number(clase));
        const auto conRecargo = clase >= 1 && clase <= 3 ? Maestros::TasaDe(QString::number(clase + 3)) : std::nullopt;
        if (iva && conRecargo)
            recargo += RecargoDeLoCobrado(v, iva->tipo, conRecargo->recargo);
    }
    return recargo;
}

void recargoTomado(const QString &ejercicio, const ClaveDeTicket &clave, const TicketGuardado &t, double factura)
{
    if (const qint64 recargo = recargoDeSuFactura(t); recargo != 0)
        dineroDeLasSesiones()[{ejercicio, t.sesion}].movimientos.push_back(
            {QStringLiteral("Recargo de equivalencia de la factura %1/%2").arg(std::get<1>(clave)).arg(qint64(factura)),
             recargo, t.forma == QLatin1String("0001"), true});
}

// What a step's till made that invoices come of: F12's ticket, the closing's session.
struct HechoEnLaCaja {
    std::optional<std::pair<ClaveDeTicket, TicketGuardado>> f12;
    std::optional<std::pair<QString, double>> cierre; // year, session
    QString formaDeLaCaja; // the till's own way, which a ticket F12 invoiced unpaid is stored as paid
};

// The invoices of the series in that year: number, date, payment method.
struct FacturaDeLaSerie {
    double numero;
    QDate fecha;
    QString forma;
};
std::vector<FacturaDeLaSerie> facturasDeLaSerie(const QString &ejercicio);

// The till as its seller starts it: her user chosen on the start window,
// her password typed, the sales screen up with the session open (a new one
// opened with the cash she counts). Everything let go when it ends; the
// closing ends the terminal itself.
class Caja : public Terminal
{
public:
    // Whether a session is open is read before the seller enters.
    explicit Caja(Contexto &c) : Caja(c, (c.escritorio.Recoge(), hayCajaAbierta(c))) {}

private:
    Caja(Contexto &c, bool abierta) : Terminal(c)
    {
        if (!Entrada())
            return;
        // Now and then the seller opens with what the till proposes: what
        // the last closing left when that is short of the remaining cash.
        const bool propuesto = !abierta && c.MonedaNueva(QStringLiteral("toma el saldo propuesto"), 35);
        const qint64 saldo = abierta      ? 0
                             : propuesto ? saldoPropio(c.dia)
                                         : qint64(c.Entre(QStringLiteral("saldo de apertura"), 0, 200)) * 100;
        if (!abierta) {
            c.Cuenta(QStringLiteral("abre la caja con %1%2")
                         .arg(comoEnLaCaja(saldo), propuesto ? QStringLiteral(", lo que propone") : QString()));
            enLaVentana<quintavo::frmApertura>(c, &esperas_, [saldo, propuesto, &c](quintavo::frmApertura *a) {
                if (propuesto) {
                    const QString visto = a->txtCantidad()->text().trimmed();
                    if (visto != comoEnLaCaja(saldo))
                        c.Falla(QStringLiteral("caja-apertura"),
                                QStringLiteral("La apertura propone «%1»; el último cierre dejó %2 y el remanente es "
                                               "%3: debe proponer %4")
                                    .arg(visto,
                                         dejadoAlCerrar() ? comoEnLaCaja(dejadoAlCerrar()->second) + QStringLiteral(" (") +
                                                                dejadoAlCerrar()->first + u')'
                                                          : QStringLiteral("nada"),
                                         comoEnLaCaja(Maestros::RemanenteCaja()), comoEnLaCaja(saldo)));
                } else {
                    QTest::keyClicks(a->txtCantidad(), importe(saldo / 100.0));
                }
                QTest::keyClick(a->txtCantidad(), Qt::Key_Return);
            });
        }
        if (!venta_->Carga())
            return;
        // The session opened with the cash counted into it.
        if (!abierta && pos::SesionCaja::SesionAbierta(kCaja))
            dineroDeLasSesiones()[sesionActiva()] = {saldo, {}, {}};
        activa();
        dentro_ = true;
    }

public:
    // What the opening proposes, by the check's own record: the remaining
    // cash, or what the till's last closing left when that is less. A
    // closing of the year before counts only for the first session of the
    // year; one of an earlier year, not at all.
    static qint64 saldoPropio(const QDate &dia)
    {
        const auto &d = dejadoAlCerrar();
        const bool cuenta =
            d && (d->first == QString::number(dia.year()) || d->first == QString::number(dia.year() - 1));
        return cuenta && d->second < Maestros::RemanenteCaja() ? std::max<qint64>(d->second, 0)
                                                               : Maestros::RemanenteCaja();
    }

    // The till's open session: its year and its number.
    static ClaveDeSesion sesionActiva()
    {
        return {sesion().EjercicioActivo.trimmed(), pos::terminal().NumeroAperturaActiva};
    }

    Caja(const Caja &) = delete;
    Caja &operator=(const Caja &) = delete;

    bool Dentro() const { return dentro_; }

    // A code through the serial reader as a reader sends one: in two
    // pieces, the second while the till still waits out the reader's pause
    // after the first, and a carriage return. Done when the ticket on screen
    // took it, or after a while.
    void leePorElPuerto(const QString &codigo)
    {
        const QByteArray bytes = codigo.toLatin1();
        const auto pantalla = [this] {
            QStringList t;
            const ui::FlexGrid *g = venta_->POSREJA();
            for (int f = 1; f < g->Rows(); ++f)
                for (const int col : {PosAb::ColArticulo, PosAb::ColCantidad})
                    t << g->TextMatrix(f, col);
            return t;
        };
        const QStringList antes = pantalla();
        lector_->Escribe(bytes.left(bytes.size() / 2));
        QTest::qWait(60);
        lector_->Escribe(bytes.mid(bytes.size() / 2) + '\r');
        // A code the till never takes shows in the ticket's lines.
        const bool tomado = QTest::qWaitFor([&] { return pantalla() != antes; }, 5000);
        Q_UNUSED(tomado);
        // The pause the second piece set going ends with nothing more to read.
        QTest::qWait(100);
    }

    // The lines typed into the ticket on screen: an article's code without
    // its zeros, Enter, its quantity, Enter. False (and said) when they did
    // not reach the ticket.
    // A ticket the till will not store (its day is not in the year the till
    // works in) may be refused as it is begun: then no line is taken.
    // A line's discount, when it has one, is typed into its cell: the line
    // clicked in the discount column, the figure, Enter, then back to the code.
    bool lineas(const std::vector<std::pair<QString, QString>> &lineas, bool puedeNegarse = false,
                const std::vector<QString> &descuentos = {})
    {
        ui::FlexGrid *g = venta_->POSREJA();
        const int antes = g->Rows();
        if (antes <= 2) {
            descuentos_.clear();
            importes_.clear();
        }
        for (size_t i = 0; i < lineas.size(); ++i) {
            teclea(venta_.get(), QString::number(lineas[i].first.toLongLong()));
            teclea(venta_.get(), lineas[i].second);
            if (i < descuentos.size() && !descuentos[i].isEmpty()) {
                descuentos_[lineas[i].first] = descuentos[i].toInt();
                g->setFocus();
                g->Select(2, PosAb::ColDto);
                teclea(venta_.get(), descuentos[i]);
                g->Select(1, PosAb::ColArticulo);
            }
        }
        if (g->Rows() - antes == int(lineas.size())) {
            // Each article's line holds what was typed, at the decimals the
            // company's quantities keep (as its cell shows them).
            QStringList mal;
            for (const auto &[articulo, cantidad] : lineas) {
                const int f = filaDe(articulo);
                const QString vista = f < 0 ? QString() : g->TextMatrix(f, PosAb::ColCantidad).trimmed();
                const qsizetype coma = vista.indexOf(u',');
                const int decimales = coma < 0 ? 0 : int(vista.size() - coma - 1);
                if (f < 0 || Redondea(cifra(cantidad), decimales) != Redondea(cifra(vista), decimales))
                    mal << QStringLiteral("%1 tecleado %2 queda %3")
                               .arg(articulo, cantidad, f < 0 ? QStringLiteral("en ninguna línea o en varias") : vista);
            }
            if (!mal.isEmpty())
                c_.Falla(QStringLiteral("caja-teclado"), QStringLiteral("En el ticket, ") + mal.join(QStringLiteral("; ")));
            return true;
        }
        if (puedeNegarse && g->Rows() == antes) {
            c_.Cuenta(QStringLiteral("la caja no empieza el ticket"));
            return false;
        }
        c_.Falla(QStringLiteral("caja-teclado"),
                 QStringLiteral("Se han tecleado %1 líneas y el ticket tiene %2 más")
                     .arg(lineas.size())
                     .arg(g->Rows() - antes));
        return false;
    }

    // What the payment window showed once the amount was in: the total it
    // asks, the amount it takes, what is still owed and the change.
    struct Cobro {
        QString total, entregado, pendiente, cambio;
    };

    // F5: the payment window, the method chosen (the till's own is cash;
    // a refund's, the sale's), what the customer hands over typed (nothing
    // for a return), F5. Whether the payment window came up; `propuesta`,
    // the method it first showed.
    // With `tabulador`, the seller goes from the amount to the method with
    // Tab and back with Shift+Tab, as she checks it, whether or not she
    // changes it.
    bool cobra(bool tarjeta, const QString &entrega, QString *propuesta = nullptr)
    {
        const EnElCobro e = esperaCobro(tarjeta, entrega);
        tecla(venta_.get(), Qt::Key_F5);
        return anotaCobro(e, propuesta);
    }

    // The payment window as the seller goes through it once a key brings it
    // up (F5, or F12 on a pending ticket): the method chosen, the amount
    // handed over typed, F5. What it showed, and the ticket on the screen
    // before the key.
    struct EnElCobro {
        std::shared_ptr<bool> vista;
        std::shared_ptr<QString> mostrada;
        std::shared_ptr<Cobro> cobro;
        std::pair<ClaveDeTicket, TicketGuardado> enPantalla;
        QString totalEnPantalla, entrega;
        bool tarjeta = false;
    };
    EnElCobro esperaCobro(bool tarjeta, const QString &entrega)
    {
        auto vista = std::make_shared<bool>(false);
        auto mostrada = std::make_shared<QString>();
        auto cobro = std::make_shared<Cobro>();
        const QString forma = tarjeta ? QStringLiteral("0006") : QStringLiteral("0001");
        const bool tabulador = c_.MonedaNueva(QStringLiteral("elige la forma con el tabulador"), 40);
        // What is handed over left with Tab, as people leave a box: the
        // change is worked out all the same.
        const bool entregaConTab = c_.MonedaAparte(QStringLiteral("deja la entrega con el tabulador"), 30);
        Contexto &c = c_;
        enLaVentana<quintavo::FCobrar>(c_, &esperas_, [forma, entrega, vista, mostrada, cobro, tabulador, entregaConTab,
                                                       &c](quintavo::FCobrar *d) {
            *vista = true;
            QComboBox *metodo = d->Combo1();
            *mostrada = metodo->currentText().left(4);
            int i = 0;
            while (i < metodo->count() && !metodo->itemText(i).startsWith(forma))
                ++i;
            const auto foco = [d] {
                const QWidget *w = d->focusWidget();
                return w ? w->objectName() : QStringLiteral("ninguno");
            };
            if (tabulador) {
                d->Text4()->setFocus();
                QTest::keyClick(d->Text4(), Qt::Key_Tab);
                if (d->focusWidget() != metodo)
                    c.Falla(QStringLiteral("caja-teclado"),
                            QStringLiteral("En el cobro, Tab desde la entrega lleva a %1, no a la forma de pago").arg(foco()));
            }
            if (i < metodo->count() && i != metodo->currentIndex()) {
                metodo->setFocus();
                const Qt::Key k = i > metodo->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
                for (int n = metodo->count(); n > 0 && metodo->currentIndex() != i; --n)
                    QTest::keyClick(metodo, k);
            }
            if (tabulador) {
                metodo->setFocus();
                QTest::keyClick(metodo, Qt::Key_Tab, Qt::ShiftModifier);
                if (d->focusWidget() != d->Text4())
                    c.Falla(QStringLiteral("caja-teclado"),
                            QStringLiteral("En el cobro, Mayús+Tab desde la forma de pago lleva a %1, no a la entrega")
                                .arg(foco()));
            }
            d->Text4()->setFocus();
            QTest::keyClicks(d->Text4(), entrega);
            QTest::keyClick(d->Text4(), entregaConTab ? Qt::Key_Tab : Qt::Key_Return);
            *cobro = {d->Label3()->text().trimmed(), d->Text4()->text().trimmed(), d->Text3()->text().trimmed(),
                      d->Label9()->text().trimmed()};
            QTest::keyClick(d, Qt::Key_F5);
        });
        EnElCobro e{vista, mostrada, cobro, ticketEnPantalla(), venta_->Totaleuro()->text().trimmed(), entrega, tarjeta};
        leeVisor();
        impresora_->Lee(1 << 20, 0);
        return e;
    }

    // Once the key's work is over: a ticket paid is recorded as the check
    // paid it, and what the screen, the window, the display, the drawer and
    // the stored ticket said of it is held to that. Whether the payment
    // window came up; `propuesta`, the method it first showed.
    bool anotaCobro(const EnElCobro &e, QString *propuesta = nullptr)
    {
        const auto &[vista, mostrada, cobro, enPantalla, totalEnPantalla, entrega, tarjeta] = e;
        const auto visto = leeVisor();
        const qsizetype pulsos = impreso().count(Maestros::AperturaCajon());
        activa();
        // Stored once the screen is cleared for the next one.
        if (*vista && venta_->POSREJA()->Rows() <= 2 && !enPantalla.second.filas.empty()) {
            TicketGuardado t = enPantalla.second;
            t.forma = tarjeta ? QStringLiteral("0006") : QStringLiteral("0001");
            // Left pending in the till's year and paid after New Year: it
            // stays on the day it was sold.
            // It keeps the time it was left at; its payment is stored apart.
            const QString anio = std::get<0>(enPantalla.first);
            std::optional<QDateTime> aparte;
            if (const auto p = ticketsGuardados().find(enPantalla.first);
                p != ticketsGuardados().end() && p->second.pendiente && QString::number(p->second.dia.year()) == anio &&
                QString::number(t.dia.year()) != anio) {
                aparte = QDateTime(t.dia, t.hora);
                t.dia = p->second.dia;
                t.hora = p->second.hora;
            }
            guardaTicket(enPantalla.first, t);
            devuelto_ = 0;
            cobradoEnSuSesion(enPantalla.first, t);
            cobroBien(enPantalla.first, t, entrega, totalEnPantalla, *cobro, visto);
            horaBien(enPantalla.first, t, aparte);
            cajonBien(enPantalla.first, t, entrega, pulsos);
        }
        if (propuesta)
            *propuesta = *mostrada;
        return *vista;
    }

    // What the customer display showed since it was last read: each pair
    // of lines it was given, the blank ones that clear it left out.
    std::vector<std::pair<QString, QString>> leeVisor()
    {
        std::vector<std::pair<QString, QString>> pares;
        QString uno;
        for (const QByteArray &trozo : visor_->Lee(1 << 20, 0).split('\r')) {
            if (trozo.size() < 3 || !trozo.startsWith("!#"))
                continue;
            // The till's code page writes the euro sign as 0x80.
            const QString texto = QString::fromLatin1(trozo.mid(3)).replace(QChar(0x80), QChar(0x20AC)).trimmed();
            if (trozo[2] == '1')
                uno = texto;
            else if (!uno.isEmpty() || !texto.isEmpty())
                pares.emplace_back(std::exchange(uno, QString()), texto);
        }
        return pares;
    }

    // A ticket paid as the check paid it: the screen, the payment window,
    // the display and the stored ticket say what its rows collect at the
    // till's prices; cash gives back what was handed over past it, a card
    // takes the total and gives nothing back.
    void cobroBien(const ClaveDeTicket &clave, const TicketGuardado &t, const QString &entrega, const QString &enPantalla,
                   const Cobro &cobro, const std::vector<std::pair<QString, QString>> &visor)
    {
        const qint64 total = totalPropio(t);
        const QString dicho = comoEnLaCaja(total);
        QStringList mal;
        if (enPantalla != dicho + QStringLiteral(" €"))
            mal << QStringLiteral("la pantalla de venta dice «%1»").arg(enPantalla);
        if (cobro.total != dicho)
            mal << QStringLiteral("el cobro pide «%1»").arg(cobro.total);
        QStringList cambioMal;
        if (total > 0 && !entrega.isEmpty()) {
            const bool efectivo = t.forma == QLatin1String("0001");
            const qint64 dado = CentimosLeidos(entrega);
            // Short of the total (the seller said Yes), what is missing shows
            // pending and nothing goes back; a card takes no more than the total.
            const qint64 cambio = efectivo ? std::max<qint64>(0, dado - total) : 0;
            const qint64 falta = std::max<qint64>(0, total - dado);
            if (cobro.entregado != comoEnLaCaja(efectivo ? dado : std::min(dado, total)) ||
                cobro.pendiente != comoEnLaCaja(falta) ||
                cobro.cambio != comoEnLaCaja(cambio))
                cambioMal << QStringLiteral("entregados %1 %2, el cobro toma «%3», deja pendiente «%4» y devuelve «%5»")
                                 .arg(entrega, efectivo ? QStringLiteral("en efectivo") : QStringLiteral("con tarjeta"),
                                      cobro.entregado, cobro.pendiente, cobro.cambio);
            const auto fila = data::LeeCaja(kCaja);
            const auto rotulo = [&](const char *campo) {
                return fila ? fila->value(QLatin1String(campo)).toString().trimmed() : QString();
            };
            const QString rotuloTotal = rotulo("CAJASTOTAL"), rotuloCambio = rotulo("CAJASCAMBIO");
            bool totalVisto = false, cambioVisto = false;
            for (const auto &[uno, dos] : visor) {
                if (uno == rotuloTotal) {
                    totalVisto = true;
                    if (dos != dicho + QStringLiteral(" €"))
                        mal << QStringLiteral("el visor muestra «%1 %2»").arg(uno, dos);
                }
                // A card gives nothing back: no change, or none shown.
                if (uno == rotuloCambio) {
                    cambioVisto = true;
                    if (dos != comoEnLaCaja(cambio) + QStringLiteral(" €"))
                        cambioMal << QStringLiteral("el visor muestra «%1 %2»").arg(uno, dos);
                }
            }
            if (!totalVisto)
                mal << QStringLiteral("el visor no muestra el total");
            if (efectivo && !cambioVisto)
                cambioMal << QStringLiteral("el visor no muestra el cambio");
        }
        // As stored: its total, and each row what it collected.
        std::multiset<std::pair<QString, qint64>> guardadas, propias;
        for (const auto &[articulo, unidades] : t.filas)
            propias.insert({articulo, t.importeDe(articulo, unidades)});
        qint64 guardado = 0;
        QString formaGuardada;
        Filas(data::BaseAlbaranes,
              QStringLiteral("SELECT ALBARANTotal, ALBARANNumFPAGO FROM AlbaranesTabla WHERE ALBARANCanal = ? AND "
                             "ALBARANNumero = ?"),
              [&](dao::Recordset &r) {
                  guardado = Centimos(Numero(r.value(0)));
                  formaGuardada = Texto(r.value(1));
              },
              {std::get<1>(clave), std::get<2>(clave)});
        Filas(data::BaseAlbaranes,
              QStringLiteral("SELECT ALBARAN2CodArticulo, ALBARAN2ImporteTPV FROM ALBARANESLineas WHERE ALBARAN2Canal = ? "
                             "AND ALBARAN2Numero = ?"),
              [&](dao::Recordset &r) { guardadas.insert({Texto(r.value(0)), Centimos(Numero(r.value(1)))}); },
              {std::get<1>(clave), std::get<2>(clave)});
        if (guardado != total || guardadas != propias) {
            QStringList filas;
            for (const auto &[articulo, cobrado] : guardadas)
                filas << QStringLiteral("%1 %2").arg(articulo, comoEnLaCaja(cobrado));
            mal << QStringLiteral("se guarda por %1 (%2)").arg(comoEnLaCaja(guardado), filas.join(QStringLiteral(", ")));
        }
        if (formaGuardada != t.forma)
            cambioMal << QStringLiteral("cobrado con %1, se guarda cobrado con «%2»").arg(t.forma, formaGuardada);
        QStringList vendidas;
        for (const auto &[articulo, unidades] : t.filas)
            vendidas << QStringLiteral("%1 × %2").arg(QString::number(unidades, 'f', 2).replace(u'.', u','), articulo);
        const QString cual = QStringLiteral("El ticket %1 (%2) cobra %3")
                                 .arg(QString::number(qint64(std::get<2>(clave))), vendidas.join(QStringLiteral(", ")), dicho);
        if (!mal.isEmpty())
            c_.Falla(QStringLiteral("caja-total"), cual + QStringLiteral(": ") + mal.join(QStringLiteral("; ")));
        if (!cambioMal.isEmpty())
            c_.Falla(QStringLiteral("caja-cambio"), cual + QStringLiteral(": ") + cambioMal.join(QStringLiteral("; ")));
    }

    // The stored ticket's day and time: the check's, when it was sold; of one
    // kept on the day it was left pending, the moment of its payment apart.
    void horaBien(const ClaveDeTicket &clave, const TicketGuardado &t, const std::optional<QDateTime> &cobro)
    {
        const QString formato = QStringLiteral("dd/MM/yyyy"), deHora = QStringLiteral("HH:mm:ss");
        QDate dia;
        QString hora, cobrado;
        Filas(data::BaseAlbaranes,
              QStringLiteral("SELECT ALBARANFecha, %1, %2 FROM AlbaranesTabla WHERE ALBARANCanal = ? AND ALBARANNumero = ?")
                  .arg(data::CampoHoraTicket, pos::CampoCobroTicket),
              [&](dao::Recordset &r) {
                  dia = Fecha(r.value(0));
                  hora = Texto(r.value(1));
                  cobrado = Texto(r.value(2));
              },
              {std::get<1>(clave), std::get<2>(clave)});
        const QString esperado = cobro ? cobro->toString(formato + u' ' + deHora) : QString();
        if (dia != t.dia || hora != t.hora.toString(deHora) || cobrado != esperado)
            c_.Falla(QStringLiteral("caja-hora"),
                     QStringLiteral("El ticket %1, vendido el %2 a las %3%4, se guarda del %5 a las %6, cobrado «%7»")
                         .arg(QString::number(qint64(std::get<2>(clave))), t.dia.toString(formato), t.hora.toString(deHora),
                              cobro ? QStringLiteral(" y cobrado el ") + esperado : QString(), dia.toString(formato), hora,
                              cobrado));
    }

    // The drawer opens, through the ticket printer, for money in cash: a sale
    // paid in cash, once its amount is in; never for a card.
    void cajonBien(const ClaveDeTicket &clave, const TicketGuardado &t, const QString &entrega, qsizetype pulsos)
    {
        const bool efectivo = t.forma == QLatin1String("0001");
        const bool debe = efectivo && !entrega.isEmpty();
        if ((debe && pulsos == 0) || (!efectivo && pulsos > 0))
            c_.Falla(QStringLiteral("caja-cajon"),
                     QStringLiteral("El ticket %1, %2%3, %4")
                         .arg(QString::number(qint64(std::get<2>(clave))),
                              efectivo ? QStringLiteral("en efectivo") : QStringLiteral("con tarjeta"),
                              entrega.isEmpty() ? QStringLiteral(", devuelto") : QStringLiteral(", entregados ") + entrega,
                              pulsos > 0 ? QStringLiteral("abre el cajón") : QStringLiteral("no abre el cajón")));
    }

    // F10: the ticket on screen left pending; kept once the screen is cleared.
    void dejaPendiente()
    {
        auto enPantalla = ticketEnPantalla();
        tecla(venta_.get(), Qt::Key_F10);
        if (venta_->POSREJA()->Rows() <= 2 && !enPantalla.second.filas.empty()) {
            enPantalla.second.pendiente = true;
            guardaTicket(enPantalla.first, enPantalla.second);
            devuelto_ = 0;
        }
    }

    // The ticket on screen kept pending by a key whose question the step
    // answered Yes (F10, the exit's).
    void anotaPendiente()
    {
        auto enPantalla = ticketEnPantalla();
        if (enPantalla.second.filas.empty())
            return;
        enPantalla.second.pendiente = true;
        guardaTicket(enPantalla.first, enPantalla.second);
        devuelto_ = 0;
    }

    // A ticket kept; its number is used in the till's year, which the office
    // may not be in (the till works in its day's year): the counter passed it
    // even if it is deleted before the office reads that year.
    static void guardaTicket(const ClaveDeTicket &k, const TicketGuardado &t)
    {
        ticketsGuardados()[k] = t;
        AnotaNumeroUsado(QStringLiteral("ALBA"), std::get<1>(k), std::get<2>(k), std::get<0>(k));
    }

    // The ticket on the screen as the seller sees it: its number, its rows,
    // whether it is credited to a named customer's invoice; paid today, in
    // the open session of the till's year.
    std::pair<ClaveDeTicket, TicketGuardado> ticketEnPantalla() const
    {
        TicketGuardado t;
        t.dia = Hoy();
        t.hora = Ahora().time();
        t.sesion = pos::terminal().NumeroAperturaActiva;
        t.aparte = venta_->FLABEL10()->text().contains(QStringLiteral(": abono a "));
        t.cliente = t.aparte ? clienteDevuelto_ : clienteDeLaCaja();
        ui::FlexGrid *g = venta_->POSREJA();
        // Each row as stored, its units to the company's two decimals of
        // quantities: the till rounds what is typed so, and the screen shows
        // a promotion's gift with all the decimals its count gives.
        for (int f = 2; f < g->Rows(); ++f)
            t.filas.emplace_back(g->TextMatrix(f, PosAb::ColArticulo).trimmed(),
                                 Redondea(cifra(g->TextMatrix(f, PosAb::ColCantidad)), 2));
        // A return's rows all give back: a ticket with a sale in it gives back no ticket.
        const bool devuelve = !t.filas.empty() && std::all_of(t.filas.begin(), t.filas.end(), [](const auto &f) {
            return f.second < 0;
        });
        t.devuelve = devuelve ? devuelto_ : 0;
        for (const auto &[articulo, unidades] : t.filas) {
            if (const auto d = descuentos_.find(articulo); d != descuentos_.end())
                t.descuentos[articulo] = d->second;
            if (const auto i = importes_.find(articulo); i != importes_.end())
                t.importes[articulo] = i->second;
        }
        return {{sesion().EjercicioActivo.trimmed(), serieDeLaCaja(), venta_->NTic()->text().toDouble()}, t};
    }

    HechoEnLaCaja Hecho() const { return hecho_; }

    // F8: a stored ticket of that number loaded on the screen.
    bool carga(double numero)
    {
        const bool cargado = cargaElTicket(numero);
        // A return credited to a named customer loads as that customer's.
        const auto t = ticketsGuardados().find({sesion().EjercicioActivo.trimmed(), serieDeLaCaja(), numero});
        clienteDevuelto_ = t != ticketsGuardados().end() && t->second.aparte ? t->second.cliente : QString();
        devuelto_ = t != ticketsGuardados().end() ? t->second.devuelve : 0;
        descuentosDe(numero);
        return cargado;
    }

    // F8: the ticket of that number chosen in the enquiry (which lists every
    // day's), Alt+D: its return on the screen. False (and said when the
    // enquiry does not list it) when nothing is given back.
    bool devuelve(double numero)
    {
        bool listado = false;
        Contexto &c = c_;
        enLaVentana<quintavo::frmConsultaTickets>(c_, &esperas_, [numero, &listado, &c](quintavo::frmConsultaTickets *d) {
            ui::FlexGrid *g = d->G();
            QStringList vistos;
            for (int f = 1; f < g->Rows(); ++f) {
                vistos << g->TextMatrix(f, 0) + u' ' + g->TextMatrix(f, 2) + u' ' + g->TextMatrix(f, 3);
                if (qint64(g->TextMatrix(f, 0).toDouble()) == qint64(numero)) {
                    g->Select(f, 0);
                    listado = true;
                }
            }
            if (!listado) {
                c.Falla(QStringLiteral("caja-consulta"),
                        QStringLiteral("F8 no lista el ticket %1, cobrado; lista %2")
                            .arg(QString::number(qint64(numero)), vistos.join(QStringLiteral(", "))));
                d->reject();
                return;
            }
            QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
            // Refused, the list stays for another to be chosen: the seller leaves it.
            if (d->isVisible())
                d->reject();
        });
        const int antes = venta_->POSREJA()->Rows();
        tecla(venta_.get(), Qt::Key_F8);
        activa();
        // Credited to whom the check invoiced it: F12's customer, or the one
        // the closing invoiced it to.
        const auto t = ticketsGuardados().find({sesion().EjercicioActivo.trimmed(), serieDeLaCaja(), numero});
        clienteDevuelto_ = t == ticketsGuardados().end() || !t->second.facturado ? QString()
                           : t->second.clienteFactura.isEmpty()              ? t->second.cliente
                                                                             : t->second.clienteFactura;
        descuentosDe(numero);
        const bool devuelto = listado && venta_->POSREJA()->Rows() > antes;
        if (devuelto)
            devuelto_ = numero;
        return devuelto;
    }

    // The return on screen, put there by a step of its own, gives back that ticket.
    void daVuelta(double numero) { devuelto_ = numero; }

    // A stored ticket loaded on the screen, or given back, keeps the
    // discounts its lines were sold at.
    void descuentosDe(double numero)
    {
        const auto t = ticketsGuardados().find({sesion().EjercicioActivo.trimmed(), serieDeLaCaja(), numero});
        descuentos_ = t == ticketsGuardados().end() ? std::map<QString, int>{} : t->second.descuentos;
        importes_ = t == ticketsGuardados().end() ? decltype(importes_){} : t->second.importes;
    }

    // What the line of an article on the screen collects for so many units,
    // as a step worked it out itself; forgotten with the ticket.
    void importeFijado(const QString &articulo, double unidades, qint64 centimos)
    {
        importes_[articulo] = {unidades, centimos};
    }

    // The line of that article on the ticket shown: its row, or -1 when
    // there is none or more than one.
    int filaDe(const QString &articulo) const
    {
        ui::FlexGrid *g = venta_->POSREJA();
        int fila = -1;
        for (int f = 2; f < g->Rows(); ++f)
            if (g->TextMatrix(f, PosAb::ColArticulo).trimmed() == articulo) {
                if (fila >= 0)
                    return -1;
                fila = f;
            }
        return fila;
    }

    // F2 until the panel says the till reads barcodes. Whether it does.
    bool modoLector()
    {
        const auto *modo = venta_->findChild<QLabel *>(QStringLiteral("Sec3Item1"));
        for (int n = 0; n < 2 && modo && modo->text() != QLatin1String("F2 Lector"); ++n)
            tecla(venta_.get(), Qt::Key_F2);
        return modo && modo->text() == QLatin1String("F2 Lector");
    }

    // The cursor taken to a cell of the lines with the arrow keys, as the
    // seller moves it. Whether it got there.
    bool vaA(int fila, int col)
    {
        ui::FlexGrid *g = venta_->POSREJA();
        for (int n = 0; n < 20 && g->Row() != fila; ++n)
            tecla(venta_.get(), g->Row() < fila ? Qt::Key_Down : Qt::Key_Up);
        for (int n = 0; n < 20 && g->Col() != col; ++n)
            tecla(venta_.get(), g->Col() < col ? Qt::Key_Right : Qt::Key_Left);
        return g->Row() == fila && g->Col() == col;
    }

    // The cash the check says the open session holds, in cents.
    static qint64 EfectivoDeLaSesion() { return dineroDeLasSesiones()[sesionActiva()].Efectivo(); }
    // The cash F4 took out of the drawer earlier in the session.
    static qint64 SacadoEnLaSesion()
    {
        qint64 sacado = 0;
        for (const Movido &m : dineroDeLasSesiones()[sesionActiva()].movimientos)
            if (m.efectivo && m.importe < 0 && !m.comoSuTicket)
                sacado -= m.importe;
        return sacado;
    }

    // F4: money put into the drawer or taken out of it, its group's code
    // typed ("1" puts in, "2" takes out), what for, how much, "Guardar";
    // the window left once its list shows it. False when it does not.
    // By card (`tarjeta`) it moves no cash; with `rehusado`, the window is
    // to say that instead of storing it. `numero`, the number it is listed at.
    bool movimiento(const QString &grupo, const QString &concepto, const QString &cantidad, bool tarjeta = false,
                    const QString &rehusado = {}, std::optional<double> *numero = nullptr)
    {
        bool listado = false;
        std::optional<double> listadoEn;
        QStringList lista;
        std::vector<std::pair<double, QString>> numeros; // each listed movement's number
        // The group's code left with Tab as often as with Enter: it is filled
        // out and looked up all the same.
        const bool grupoConTab = c_.MonedaAparte(QStringLiteral("deja el grupo con el tabulador"), 40);
        enLaVentana<quintavo::FMovimientos>(c_, &esperas_, [&, grupo, concepto, cantidad](quintavo::FMovimientos *d) {
            QApplication::processEvents();
            d->Text3()->setFocus();
            teclea(venta_.get(), grupo, !grupoConTab);
            if (grupoConTab)
                tecla(venta_.get(), Qt::Key_Tab);
            teclea(venta_.get(), concepto);
            teclea(venta_.get(), cantidad, false);
            if (tarjeta) {
                QComboBox *formas = d->FPago();
                formas->setFocus();
                for (int n = formas->count(); n > 0 && !formas->currentText().startsWith(QLatin1String("0006")); --n)
                    QTest::keyClick(formas, Qt::Key_Down);
                if (!formas->currentText().startsWith(QLatin1String("0006")))
                    c_.Falla(QStringLiteral("caja-movimientos"),
                             QStringLiteral("F4 no ofrece la tarjeta (0006) entre sus formas de pago"));
            }
            d->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            for (int f = 1; f < d->T()->Rows(); ++f) {
                lista << QStringLiteral("%1 %2 %3 %4")
                             .arg(d->T()->TextMatrix(f, 1), d->T()->TextMatrix(f, 3), d->T()->TextMatrix(f, 4),
                                  d->T()->TextMatrix(f, 5));
                numeros.emplace_back(d->T()->TextMatrix(f, 0).toDouble(), lista.last());
                if (d->T()->TextMatrix(f, 3) == concepto && cifra(d->T()->TextMatrix(f, 5)) == cifra(cantidad)) {
                    listado = true;
                    listadoEn = std::max(listadoEn.value_or(0), numeros.back().first);
                }
            }
            d->reject();
        });
        // Cash never comes out of the drawer beyond what it holds: that
        // withdrawal is refused, naming the cash the check says is there;
        // what the drawer covers goes through.
        const qint64 hay = dineroDeLasSesiones()[sesionActiva()].Efectivo();
        const qsizetype vistos = c_.usuario.Vistos().size();
        tecla(venta_.get(), Qt::Key_F4);
        activa();
        // A card's movement never touches the drawer's cash; one refused for
        // what was typed is refused before the drawer is looked at.
        const bool demasiado =
            rehusado.isEmpty() && grupo == QLatin1String("2") && !tarjeta && CentimosLeidos(cantidad) > hay;
        // Whether a message since F4 says that.
        const auto seDijo = [&](const QString &texto) {
            for (qsizetype i = vistos; i < c_.usuario.Vistos().size(); ++i)
                if (c_.usuario.Vistos()[i].contains(texto))
                    return true;
            return false;
        };
        if (!rehusado.isEmpty()) {
            if (listado)
                c_.Falla(QStringLiteral("caja-movimientos"),
                         QStringLiteral("F4 graba «%1» de %2 (grupo «%3») en vez de decir «%4»")
                             .arg(concepto, cantidad, grupo, rehusado));
            else if (!seDijo(rehusado))
                c_.Falla(QStringLiteral("caja-movimientos"),
                         QStringLiteral("F4 no graba «%1» de «%2» (grupo «%3») sin decir «%4»")
                             .arg(concepto, cantidad, grupo, rehusado));
        } else if (listado && demasiado)
            c_.Falla(QStringLiteral("caja-movimientos"),
                     QStringLiteral("F4 saca %1 de un cajón que tiene %2").arg(cantidad, comoEnLaCaja(hay)));
        if (!listado && demasiado) {
            const QString dicho = QStringLiteral("En el cajón hay %1 € en efectivo: no se pueden sacar %2 €")
                                      .arg(comoEnLaCaja(hay), comoEnLaCaja(CentimosLeidos(cantidad)));
            if (!seDijo(dicho))
                c_.Falla(QStringLiteral("caja-movimientos"),
                         QStringLiteral("F4 no saca %1 de un cajón que tiene %2 sin decir «%3»")
                             .arg(cantidad, comoEnLaCaja(hay), dicho));
        }
        // A session of last year still open posts in last year: a movement of
        // this year's day is refused, saying so, until the session is closed.
        const bool deOtroAno = sesionActiva().first != QString::number(c_.dia.year());
        if (!listado && !demasiado && deOtroAno && rehusado.isEmpty()) {
            if (!seDijo(QStringLiteral("no está en el ejercicio activo")))
                c_.Falla(QStringLiteral("caja-movimientos"),
                         QStringLiteral("F4 no graba %1 en una sesión de %2 sin decir por qué")
                             .arg(cantidad, sesionActiva().first));
        }
        if (!listado && !demasiado && !deOtroAno && rehusado.isEmpty())
            c_.Falla(QStringLiteral("caja-movimientos"),
                     QStringLiteral("F4 no graba %1 %2 con %3 en el cajón")
                         .arg(grupo == QLatin1String("2") ? QStringLiteral("la salida de") : QStringLiteral("la entrada de"),
                              cantidad, comoEnLaCaja(hay)));
        if (listado)
            dineroDeLasSesiones()[sesionActiva()].movimientos.push_back(
                {concepto, (grupo == QLatin1String("2") ? -1 : 1) * CentimosLeidos(cantidad), !tarjeta});
        if (numero)
            *numero = listado ? listadoEn : std::nullopt;
        c_.Cuenta(QStringLiteral("la sesión lista %1").arg(lista.join(QStringLiteral(", "))));
        // The session's movements are its own: none from before it opened
        // (another year's session of its number, which may have closed
        // that same day), by day and by number.
        const auto [abierta, primero] = aperturaDeLaSesion();
        MovimientosDeLaSesion(c_, abierta, primero, numeros);
        return listado;
    }

    // The day the till's open session opened and the movement number it
    // opened at, as its files say.
    static std::pair<QDate, double> aperturaDeLaSesion()
    {
        const pos::EstadoTerminal &t = pos::terminal();
        dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
            QStringLiteral("SELECT APERTURAFECHA, %1 FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? AND "
                           "NUMEROAPERTURACIERRE = ?")
                .arg(data::CampoMovimientoApertura),
            dao::RecordsetType::Snapshot, {t.CajaActiva, t.NumeroAperturaActiva});
        const std::pair<QDate, double> d =
            rs->eof() ? std::pair<QDate, double>{} : std::pair{rs->value(0).toDate(), rs->value(1).toDouble()};
        rs->Close();
        return d;
    }

    // F9: the count's window, read against what the check says the session
    // holds; the cash and the other money counted typed (`descuadre` cents
    // off the cash it holds), the count stored unprinted and the window read
    // again; then, when asked, the closing.
    // A drawer holds no less than nothing: when the session holds less (it
    // paid out more than it took), nothing is counted. What was counted off
    // what the session holds, in cents. A step of another file may count the
    // other payments off too, and work on the window (`como`).
    qint64 cuenta(int descuadre, bool cierra, const caja::ComoSeCuenta *como = nullptr)
    {
        Contexto &c = c_;
        const auto dinero = dineroDeLasSesiones().find(sesionActiva());
        if (dinero == dineroDeLasSesiones().end())
            c.Falla(QStringLiteral("caja-arqueo-leido"),
                    QStringLiteral("La sesión %1 de %2 no la abrió la comprobación")
                        .arg(QString::number(qint64(sesionActiva().second)), sesionActiva().first));
        const DineroDeLaSesion tiene = dinero == dineroDeLasSesiones().end() ? DineroDeLaSesion{} : dinero->second;
        const qint64 teorico = tiene.Efectivo(), otros = tiene.Otros();
        const qint64 efectivo = std::max<qint64>(0, teorico + descuadre);
        const qint64 contadoOtros = otros + (como ? como->descuadreOtros : 0);
        const caja::Recuento recuento{tiene.saldo, teorico, otros, efectivo, contadoOtros};
        auto grabado = std::make_shared<bool>(false);
        enLaVentana<quintavo::frmArqueoyCierre>(c_, &esperas_, [this, &c, tiene, efectivo, otros = contadoOtros, cierra,
                                                                 grabado, como, recuento](quintavo::frmArqueoyCierre *w) {
            QApplication::processEvents();
            arqueoLeido(w, tiene, 0, 0, QStringLiteral("al abrirse"));
            ui::FlexGrid *a = w->GridArqueo();
            // The last figure typed, the seller may go to Grabar without
            // Enter; the keypad's decimal key types a point.
            const bool sinIntro = c.MonedaNueva(QStringLiteral("graba sin Intro"), 40);
            const bool punto = c.MonedaNueva(QStringLiteral("con el punto del teclado numérico"), 30);
            const auto tecleado = [punto](qint64 centimos) {
                QString t = Euros(centimos);
                return punto ? t.replace(u',', u'.') : t;
            };
            const bool otrosTecleados = otros != 0 || !sinIntro;
            c.Cuenta(QStringLiteral("cuenta %1 en efectivo y %2 en otros%3")
                         .arg(tecleado(efectivo), tecleado(otros), sinIntro ? QStringLiteral(", Alt+G sin Intro") : QString()));
            if (!a->isEditing())
                a->EditCell();
            if (a->isEditing()) {
                a->setEditText(QString());
                QTest::keyClicks(a->editorWidget(), tecleado(efectivo));
                if (otrosTecleados)
                    QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            }
            if (otrosTecleados && a->EditCell()) {
                a->setEditText(QString());
                QTest::keyClicks(a->editorWidget(), tecleado(otros));
                if (!sinIntro)
                    QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            }
            if (como && como->tecleado)
                como->tecleado(*this, w, recuento);
            // The commands' access keys, as the window's buttons underline
            // them; a button pressed so clicks a moment later.
            QPointer<quintavo::frmArqueoyCierre> ventana(w);
            const auto alt = [&](Qt::Key k, const std::function<bool()> &hecho) {
                QTest::keyClick(w->windowHandle(), k, Qt::AltModifier);
                if (!QTest::qWaitFor([&] { return !ventana || hecho(); }, 2000))
                    c.Falla(QStringLiteral("caja-teclado"),
                            QStringLiteral("Alt+%1 no hace nada en el arqueo").arg(QChar(char16_t(k))));
            };
            // Each command asks first: it has run once its question is answered.
            const auto preguntado = [&c, vistos = c.usuario.Vistos().size()] { return c.usuario.Vistos().size() > vistos; };
            c.usuario.Responde(QStringLiteral("grabar el arqueo"), ui::vbYes);
            alt(Qt::Key_G, preguntado);
            *grabado = ventana && w->ArqueoGrabado() > 0;
            if (*grabado)
                arqueoLeido(w, tiene, efectivo, otros, QStringLiteral("grabado el arqueo"));
            if (*grabado && como && como->grabado)
                como->grabado(*this, w, recuento);
            if (cierra && *grabado) {
                c.usuario.Responde(QStringLiteral("realizar el cierre de caja"), ui::vbYes);
                alt(Qt::Key_C, [&c, vistos = c.usuario.Vistos().size()] { return c.usuario.Vistos().size() > vistos; });
            }
            // Escape leaves, once more where it first ends the typing of a figure.
            for (int n = 0; n < 2 && ventana && w->isVisible(); ++n)
                QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        });
        const ClaveDeSesion contada = sesionActiva();
        if (cierra)
            hecho_.cierre = contada;
        tecla(venta_.get(), Qt::Key_F9);
        // The next count starts from the cash this one counted.
        if (*grabado)
            dineroDeLasSesiones()[contada] = {efectivo, {}, {}};
        if (cierra && terminada_ && *grabado)
            dejadoAlCerrar() = {contada.first, efectivo};
        if (!terminada_)
            activa();
        if (como && como->despues)
            como->despues(*this, recuento, *grabado);
        return efectivo + contadoOtros - teorico - otros;
    }

    // The count's window as the seller reads it, every amount as the till
    // shows amounts: each line of what it counts (the starting balance,
    // each ticket, each movement) in its column, their sums, and what was
    // counted (`efectivo` and `otros`, nothing yet before it is typed)
    // beside what the session holds and the difference.
    void arqueoLeido(quintavo::frmArqueoyCierre *w, const DineroDeLaSesion &tiene, qint64 efectivo, qint64 otros,
                     const QString &cuando)
    {
        enum { EfectivoEntra = 1, EfectivoSale, OtrosEntra, OtrosSale };
        std::vector<QStringList> lineas;
        std::array<qint64, 5> sumas{};
        const auto linea = [&](const QString &concepto, int columna, qint64 importe) {
            QStringList l(5);
            l[0] = concepto;
            l[columna] = comoEnLaCaja(importe);
            lineas.push_back(l);
            sumas[size_t(columna)] += importe;
        };
        linea(QStringLiteral("Saldo Inicial"), EfectivoEntra, tiene.saldo);
        for (const auto &[numero, t] : tiene.tickets)
            linea(QStringLiteral("Ticket nº %1").arg(qint64(numero)), t.second ? EfectivoEntra : OtrosEntra, t.first);
        for (const Movido &m : tiene.movimientos) {
            const bool sale = m.importe < 0 && !m.comoSuTicket;
            linea(m.concepto, m.efectivo ? (sale ? EfectivoSale : EfectivoEntra) : (sale ? OtrosSale : OtrosEntra),
                  sale ? -m.importe : m.importe);
        }
        const qint64 teorico = tiene.Efectivo(), teoricoOtros = tiene.Otros();
        const auto fila = [](qint64 real, qint64 teorico) {
            return QStringList{comoEnLaCaja(real), comoEnLaCaja(teorico), comoEnLaCaja(real - teorico)};
        };
        const std::vector<QStringList> arqueo{fila(efectivo, teorico), fila(otros, teoricoOtros),
                                              fila(efectivo + otros, teorico + teoricoOtros)};
        QStringList totales{QStringLiteral("Totales ...")};
        for (int col = EfectivoEntra; col <= OtrosSale; ++col)
            totales << comoEnLaCaja(sumas[size_t(col)]);
        const auto textos = [](ui::FlexGrid *g, int desde, int primeraCol) {
            std::vector<QStringList> v;
            for (int f = desde; f < g->Rows(); ++f) {
                QStringList l;
                for (int col = primeraCol; col < g->Cols(); ++col)
                    l << g->TextDisplay(f, col).trimmed();
                v.push_back(l);
            }
            return v;
        };
        const auto como = [](const std::vector<QStringList> &v) {
            QStringList t;
            for (const QStringList &l : v)
                t << l.join(u'|');
            return t.join(QStringLiteral(" / "));
        };
        std::vector<QStringList> arqueoVisto = textos(w->GridArqueo(), 1, 1);
        const std::vector<QStringList> lineasVistas = textos(w->GridArqueoDetalle(), 2, 0);
        const std::vector<QStringList> totalesVistos = textos(w->GridTotales(), 0, 0);
        QStringList mal;
        if (arqueoVisto != arqueo)
            mal << QStringLiteral("el arqueo dice %1 donde la sesión tiene %2").arg(como(arqueoVisto), como(arqueo));
        if (lineasVistas != lineas)
            mal << QStringLiteral("sus líneas son %1 donde la sesión tiene %2").arg(como(lineasVistas), como(lineas));
        if (totalesVistos.size() != 1 || totalesVistos.front() != totales)
            mal << QStringLiteral("sus sumas son %1 donde la sesión tiene %2").arg(como(totalesVistos), totales.join(u'|'));
        if (!mal.isEmpty())
            c_.Falla(QStringLiteral("caja-arqueo-leido"),
                     QStringLiteral("El arqueo de la sesión %1, %2: %3")
                         .arg(QString::number(qint64(sesionActiva().second)), cuando, mal.join(QStringLiteral("; "))));
    }

    // F12: the invoice of the ticket on screen, for the customer typed (the
    // ticket's own when none is), made with "Facturar"; its window closed
    // once it shows what it stored.
    void factura(const QString &cliente)
    {
        esperaFactura(cliente);
        tecla(venta_.get(), Qt::Key_F12);
        activa();
    }

    // F12 on the ticket on screen not paid yet, new or pending: the payment
    // window first, paid as `cobra` pays, then the invoice as `factura`
    // makes it. An invoice made with no payment asked would hold money the
    // drawer never took.
    void facturaCobrando(bool tarjeta, const QString &entrega, const QString &cliente)
    {
        const EnElCobro e = esperaCobro(tarjeta, entrega);
        const bool pendiente = venta_->Estado()->text() == QLatin1String("2");
        const std::vector<FacturaDeLaSerie> antes = facturasDeLaSerie(sesion().EjercicioActivo.trimmed());
        esperaFactura(cliente);
        tecla(venta_.get(), Qt::Key_F12);
        const bool pagado = anotaCobro(e);
        const std::vector<FacturaDeLaSerie> ahora = facturasDeLaSerie(sesion().EjercicioActivo.trimmed());
        if (!pagado && ahora.size() > antes.size())
            c_.Falla(QStringLiteral("caja-factura-sin-cobro"),
                     QStringLiteral("F12 factura el ticket %1 %2 sin pedir su cobro: la factura %3 es de dinero que el "
                                    "cajón no tomó")
                         .arg(qint64(std::get<2>(e.enPantalla.first)))
                         .arg(pendiente ? QStringLiteral("pendiente") : QStringLiteral("nuevo"))
                         .arg(qint64(ahora.back().numero)));
    }

private:
    // F12's invoice window handled once it is up, for the customer typed
    // (the ticket's own when none is), made with "Facturar" and closed once
    // it shows what it stored; the ticket on screen as it goes in.
    void esperaFactura(const QString &cliente)
    {
        c_.usuario.Responde(QStringLiteral("realizar una factura del ticket"), ui::vbYes);
        enLaVentana<quintavo::IMFACTERMINAL>(c_, &esperas_, [this, cliente](quintavo::IMFACTERMINAL *f) {
            QApplication::processEvents();
            if (!cliente.isEmpty()) {
                f->cText72->setFocus();
                f->cText72->selectAll();
                QTest::keyClicks(f->cText72, cliente);
                QTest::keyClick(f->cText72, Qt::Key_Return);
            }
            if (ui::CommandBarTool *t = f->ActiveBar22->Tools(QStringLiteral("Facturar")); t && t->Enabled())
                f->ActiveBar22_ToolClick(QStringLiteral("Facturar"));
            if (enLaFactura_ && f->isVisible())
                enLaFactura_(*this, f);
            if (f->isVisible())
                if (ui::CommandBarTool *t = f->ActiveBar22->Tools(QStringLiteral("Salir")))
                    t->action()->trigger();
        });
        hecho_.f12 = ticketEnPantalla();
        if (const auto fila = data::LeeCaja(kCaja))
            hecho_.formaDeLaCaja = fila->value(QStringLiteral("CAJASFPAGO")).toString().trimmed();
        hecho_.f12->second.clienteFactura = cliente.isEmpty() ? hecho_.f12->second.cliente : cliente;
    }

public:
    // What a step does on F12's invoice window once it is made, while it is up.
    void enLaFactura(Venta::EnLaFactura f) { enLaFactura_ = std::move(f); }

private:
    bool dentro_ = false;
    Venta::EnLaFactura enLaFactura_;
    QString clienteDevuelto_; // the named customer of the ticket being given back
    double devuelto_ = 0;     // and its number, until the return is stored
    std::map<QString, int> descuentos_; // the ticket on screen: article, the percentage typed off its line
    std::map<QString, std::pair<double, qint64>> importes_; // and the lines a step priced itself
    HechoEnLaCaja hecho_;
};

// The answers the seller gives to what the till asks at every turn: nothing
// printed (the till has no printer).
void respuestasDeLaCaja(Contexto &c)
{
    c.usuario.SiempreResponde(QStringLiteral("imprimir"), ui::vbNo);
    c.usuario.SiempreResponde(QStringLiteral("Imprimir"), ui::vbNo);
    // F12's invoice to a customer in the surcharge regime: the till takes it.
    c.usuario.SiempreResponde(QStringLiteral("de recargo de equivalencia"), ui::vbOK);
}

// What the customer hands over for the total shown: the exact amount, or
// a note above it in cash.
QString entrega(Contexto &c, PosAb *p, bool tarjeta)
{
    const double total = cifra(p->Totaleuro()->text());
    if (total < 0)
        return {};
    // A card's amount typed over the total, as a slip or a figure misread.
    if (tarjeta && c.MonedaNueva(QStringLiteral("teclea de más"), 30))
        return importe(total + c.Entre(QStringLiteral("de más en céntimos"), 1, 500) / 100.0);
    if (tarjeta || c.Moneda(QStringLiteral("paga justo"), 40))
        return importe(total);
    for (double billete : {5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0})
        if (billete >= total)
            return importe(billete);
    return importe(total);
}

std::vector<FacturaDeLaSerie> facturasDeLaSerie(const QString &ejercicio)
{
    return enElEjercicio(ejercicio, [] {
        std::vector<FacturaDeLaSerie> v;
        if (!data::BaseFacturas.isSet() || !data::BaseFacturas->isOpen())
            return v;
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURANumero, FACTURAFecha, FACTURANumFPAGO FROM FacturaTabla WHERE FACTURACanal = ? "
                           "ORDER BY FACTURANumero"),
            dao::RecordsetType::Snapshot, {SerieDe(QStringLiteral("FACT"))});
        for (; !rs->eof(); rs->MoveNext())
            v.push_back({rs->value(0).toDouble(),
                         QDate::fromString(rs->value(1).toString().trimmed(), QStringLiteral("dd/MM/yyyy")),
                         rs->value(2).toString().trimmed()});
        rs->Close();
        return v;
    });
}

// The accounts of 57 an invoice's payment entry was posted to.
QStringList cuentasDelCobro(double factura)
{
    QStringList v;
    if (!data::BaseApuntes.isSet() || !data::BaseApuntes->isOpen())
        return v;
    dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
        QStringLiteral("SELECT DISTINCT CuentaAsiento FROM lineaapunte WHERE Canal = ? AND DocumentoAsiento = ? AND "
                       "ConceptoAsiento LIKE 'Pago Ntra.%' AND CuentaAsiento LIKE '57%' ORDER BY 1"),
        dao::RecordsetType::Snapshot,
        {SerieDe(QStringLiteral("FACT")), QStringLiteral("%1").arg(qint64(factura), 10, 10, QLatin1Char('0'))});
    for (; !rs->eof(); rs->MoveNext())
        v << rs->value(0).toString().trimmed();
    rs->Close();
    return v;
}

// What the till's invoices made in a step must hold, in the year the till
// worked in when it began: within the series numbers follow dates (none
// dated before the one numbered before it), but for a sale kept on its
// tickets' day because that day is in an earlier quarter than the invoice
// numbered before it, where it is declared; an invoice of tickets paid in
// cash (the till's method, 0001) is settled in the cash account, where the
// drawer took or gave the money.
void facturasDeLaCajaBien(Contexto &c, const QString &ejercicio, const std::vector<FacturaDeLaSerie> &antes)
{
    const std::vector<FacturaDeLaSerie> ahora = facturasDeLaSerie(ejercicio);
    const QString dia = QStringLiteral("dd/MM/yyyy");
    for (size_t i = 0; i < ahora.size(); ++i) {
        const FacturaDeLaSerie &f = ahora[i];
        if (std::any_of(antes.begin(), antes.end(), [&](const FacturaDeLaSerie &a) { return a.numero == f.numero; }))
            continue;
        const auto trimestre = [](const QDate &d) { return d.year() * 4 + (d.month() - 1) / 3; };
        if (i > 0 && f.fecha < ahora[i - 1].fecha && trimestre(f.fecha) == trimestre(ahora[i - 1].fecha))
            c.Falla(QStringLiteral("caja-factura-fecha"),
                    QStringLiteral("La factura %1 de la caja es del %2, anterior a la %3, del %4")
                        .arg(QString::number(qint64(f.numero)), f.fecha.toString(dia),
                             QString::number(qint64(ahora[i - 1].numero)), ahora[i - 1].fecha.toString(dia)));
        if (f.forma != QLatin1String("0001"))
            continue;
        const QStringList cuentas = enElEjercicio(ejercicio, [&] { return cuentasDelCobro(f.numero); });
        if (cuentas != QStringList{QStringLiteral("5700000000")})
            c.Falla(QStringLiteral("caja-cobro"),
                    QStringLiteral("La factura %1 de la caja, de tickets cobrados al contado, se salda en %2, no en la "
                                   "caja (5700000000)")
                        .arg(QString::number(qint64(f.numero)),
                             cuentas.isEmpty() ? QStringLiteral("ninguna cuenta") : cuentas.join(QStringLiteral(", "))));
    }
}

using Ticket = std::map<ClaveDeTicket, TicketGuardado>::value_type;
// The ticket rows the invoices the record follows hold in the year: an
// invoice deleted in the office frees its ticket's rows for the closing.
using FilasTomadas = std::set<std::tuple<QString, double, double>>;
FilasTomadas filasTomadas(const QString &ejercicio)
{
    FilasTomadas tomadas;
    for (const auto &[k, filas] : RegistroDeOrigenes())
        if (std::get<0>(k) == ejercicio && std::get<1>(k) == QLatin1String("FACT"))
            for (const std::optional<Procedencia> &p : filas)
                if (p && p->tipo == QLatin1String("ALBA"))
                    tomadas.insert({p->serie, p->numero, p->fila});
    return tomadas;
}

bool filaLibre(const FilasTomadas &tomadas, const Ticket &t, size_t j)
{
    return !tomadas.count({std::get<1>(t.first), std::get<2>(t.first), double(j + 1)});
}

// The session's paid tickets of its own year with a row no invoice holds:
// what its closing invoices.
std::vector<Ticket *> porFacturarAlCierre(const QString &anio, double sesion, const FilasTomadas &tomadas)
{
    std::vector<Ticket *> cobrados;
    for (Ticket &t : ticketsGuardados())
        if (std::get<0>(t.first) == anio && t.second.sesion == sesion && !t.second.pendiente && t.second.dia.isValid() &&
            QString::number(t.second.dia.year()) == anio)
            for (size_t j = 0; j < t.second.filas.size(); ++j)
                if (filaLibre(tomadas, t, j)) {
                    cobrados.push_back(&t);
                    break;
                }
    return cobrados;
}

// What the check saved in customers' cards, by customer.
std::map<QString, FichaDeFacturas> &fichasDeFacturas()
{
    static std::map<QString, FichaDeFacturas> f;
    return f;
}

// How a closing invoices the tickets it takes, by the check's record: by
// customer, way and number, a customer's paid one way by day; one credited
// to a named customer's invoice, or of a customer whose card does not
// group, in its own; a grouping customer's on one day in one invoice, up to
// its maximum: a sum equal to it stays in, one past it starts the next
// invoice, and a ticket over it alone is left out, ending the invoice it
// would have joined. Invoices by day.
struct PlanDelCierre {
    std::vector<std::vector<Ticket *>> facturas;
    std::vector<std::pair<Ticket *, qint64>> rehusados; // and the maximum each went over
};
PlanDelCierre planDelCierre(std::vector<Ticket *> cobrados)
{
    const auto cuyo = [](const Ticket *t) { return std::tuple(t->second.cliente, t->second.forma, std::get<2>(t->first)); };
    std::sort(cobrados.begin(), cobrados.end(), [&](const Ticket *a, const Ticket *b) { return cuyo(a) < cuyo(b); });
    for (auto desde = cobrados.begin(); desde != cobrados.end();) {
        const auto hasta = std::find_if(desde, cobrados.end(), [&](const Ticket *t) {
            return t->second.cliente != (*desde)->second.cliente || t->second.forma != (*desde)->second.forma;
        });
        std::stable_sort(desde, hasta, [](const Ticket *a, const Ticket *b) { return a->second.dia < b->second.dia; });
        desde = hasta;
    }
    PlanDelCierre plan;
    for (size_t i = 0; i < cobrados.size();) {
        const TicketGuardado &p = cobrados[i]->second;
        const FichaDeFacturas ficha = fichaDeFacturas(p.cliente);
        if (p.aparte || !ficha.agrupa) {
            plan.facturas.push_back({cobrados[i++]});
            continue;
        }
        std::vector<Ticket *> una;
        qint64 suma = 0;
        while (i < cobrados.size() && !cobrados[i]->second.aparte && cobrados[i]->second.cliente == p.cliente &&
               cobrados[i]->second.forma == p.forma && cobrados[i]->second.dia == p.dia) {
            const qint64 total = totalPropio(cobrados[i]->second);
            suma += total;
            if (ficha.maximo > 0 && total > ficha.maximo) {
                plan.rehusados.emplace_back(cobrados[i++], ficha.maximo);
                break;
            }
            if (ficha.maximo > 0 && suma > ficha.maximo)
                break;
            una.push_back(cobrados[i++]);
        }
        if (!una.empty())
            plan.facturas.push_back(std::move(una));
    }
    std::stable_sort(plan.facturas.begin(), plan.facturas.end(),
                     [](const auto &a, const auto &b) { return a.front()->second.dia < b.front()->second.dia; });
    return plan;
}

// A ticket the closing leaves out for its customer's maximum is told, each
// in its own box with its total and the maximum, and in what the closing
// says at its end; no other is.
void rehusadosBien(Contexto &c, const std::vector<std::pair<Ticket *, qint64>> &rehusados)
{
    static const QRegularExpression cuadro(QStringLiteral("Albarán número: (\\d+) Importe: (\\S+) € Máximo por factura: "
                                                        "(\\S+) € Está intentando facturar un albarán con un importe "
                                                        "superior al máximo"));
    std::map<qint64, QString> vistos, debidos;
    QString alFinal;
    for (const QString &v : c.usuario.Vistos()) {
        for (auto m = cuadro.globalMatch(v); m.hasNext();) {
            const QRegularExpressionMatch x = m.next();
            vistos[x.captured(1).toLongLong()] = x.captured(2) + u'/' + x.captured(3);
        }
        if (v.contains(QStringLiteral("por superar el máximo por factura del cliente")))
            alFinal = v;
    }
    for (const auto &[t, maximo] : rehusados)
        debidos[qint64(std::get<2>(t->first))] = comoEnLaCaja(totalPropio(t->second)) + u'/' + comoEnLaCaja(maximo);
    // Said at the end as runs of numbers: "3, 5-7".
    QStringList tramos;
    for (auto d = debidos.begin(); d != debidos.end();) {
        auto h = d;
        while (std::next(h) != debidos.end() && std::next(h)->first == h->first + 1)
            ++h;
        tramos << (h == d ? QString::number(d->first) : QStringLiteral("%1-%2").arg(d->first).arg(h->first));
        d = std::next(h);
    }
    const bool dichoAlFinal = !alFinal.isEmpty();
    const bool finalBien = debidos.empty() ? !dichoAlFinal
                                           : alFinal.contains(QStringLiteral("por superar el máximo por factura del cliente: ") +
                                                              tramos.join(QStringLiteral(", ")) + u'.');
    if (vistos == debidos && finalBien)
        return;
    const auto di = [](const std::map<qint64, QString> &m) {
        QStringList l;
        for (const auto &[n, que] : m)
            l << QStringLiteral("%1 (%2)").arg(n).arg(que);
        return l.isEmpty() ? QStringLiteral("ninguno") : l.join(QStringLiteral(", "));
    };
    c.Falla(QStringLiteral("caja-factura-maximo"),
            QStringLiteral("El cierre debe dejar sin facturar, por superar el máximo por factura (importe/máximo), %1; "
                           "rehúsa %2%3")
                .arg(di(debidos), di(vistos),
                     finalBien      ? QString()
                     : dichoAlFinal ? QStringLiteral(", y al terminar dice: ") + alFinal
                                    : QStringLiteral(", y al terminar no lo dice")));
}

// The invoices a step's till made, new in its series, made of the tickets
// the check stored: F12's, of the ticket it was given, row for row; the
// closing's, of the session's paid tickets not invoiced yet, a customer's
// paid one way on one day in one invoice (one credited to a named
// customer's invoice in its own), by day, customer, way and number.
void registraFacturas(Contexto &c, const QString &ejercicio, const HechoEnLaCaja &h, bool cerrada,
                      const std::vector<FacturaDeLaSerie> &antes)
{
    std::vector<double> nuevas;
    std::map<double, QString> formas;
    for (const FacturaDeLaSerie &f : facturasDeLaSerie(ejercicio))
        if (std::none_of(antes.begin(), antes.end(), [&](const FacturaDeLaSerie &a) { return a.numero == f.numero; })) {
            nuevas.push_back(f.numero);
            formas[f.numero] = f.forma;
        }
    std::sort(nuevas.begin(), nuevas.end());
    const FilasTomadas tomadas = filasTomadas(ejercicio);
    const auto libre = [&](const Ticket *t, size_t j) { return filaLibre(tomadas, *t, j); };
    const auto registra = [&](double factura, const std::vector<Ticket *> &tickets) {
        std::vector<std::optional<Procedencia>> filas;
        for (Ticket *t : tickets) {
            t->second.facturado = true;
            t->second.factura = factura;
            for (size_t j = 0; j < t->second.filas.size(); ++j)
                if (libre(t, j))
                    filas.push_back(Procedencia{QStringLiteral("ALBA"), std::get<1>(t->first), std::get<2>(t->first),
                                                double(j + 1), t->second.filas[j].first, t->second.filas[j].second});
        }
        RegistroDeOrigenes()[{ejercicio, QStringLiteral("FACT"), std::get<1>(tickets.front()->first), factura}] =
            std::move(filas);
    };
    if (h.f12 && !nuevas.empty()) {
        if (nuevas.size() != 1)
            c.Falla(QStringLiteral("caja-factura"),
                    QStringLiteral("F12 del ticket %1 emite %2 facturas").arg(qint64(std::get<2>(h.f12->first))).arg(nuevas.size()));
        // F12 stores the ticket again, on its own day in its own session: a
        // paid ticket keeps the way it was paid. One it invoiced with no
        // payment (new or pending, the step's own failure) the till stores
        // as paid its own way, and the count expects that money.
        const auto [t, nuevo] = ticketsGuardados().try_emplace(h.f12->first, h.f12->second);
        const bool cobrado = nuevo || t->second.pendiente;
        if (cobrado)
            t->second.forma = h.formaDeLaCaja;
        t->second.dia = h.f12->second.dia;
        t->second.sesion = h.f12->second.sesion;
        t->second.pendiente = false;
        t->second.filas = h.f12->second.filas;
        t->second.descuentos = h.f12->second.descuentos;
        t->second.importes = h.f12->second.importes;
        t->second.cliente = h.f12->second.cliente;
        t->second.clienteFactura = h.f12->second.clienteFactura;
        if (cobrado)
            cobradoEnSuSesion(t->first, t->second);
        // The invoice is paid as its ticket was: what the drawer took, or the card.
        const QString forma = formas[nuevas.front()];
        if (forma != t->second.forma)
            c.Falla(QStringLiteral("caja-factura-forma"),
                    QStringLiteral("La factura %1 de F12 del ticket %2, cobrado con %3, lleva la forma de pago %4")
                        .arg(qint64(nuevas.front()))
                        .arg(qint64(std::get<2>(t->first)))
                        .arg(t->second.forma, forma.isEmpty() ? QStringLiteral("ninguna") : forma));
        registra(nuevas.front(), {&*t});
        recargoTomado(ejercicio, t->first, t->second, nuevas.front());
    }
    if (!h.cierre || (!cerrada && nuevas.empty()))
        return;
    const auto &[anio, sesionCerrada] = *h.cierre;
    std::vector<Ticket *> cobrados = porFacturarAlCierre(anio, sesionCerrada, tomadas);
    const PlanDelCierre plan = planDelCierre(cobrados);
    const std::vector<std::vector<Ticket *>> &facturas = plan.facturas;
    rehusadosBien(c, plan.rehusados);
    if (cerrada)
        for (const auto &[t, maximo] : plan.rehusados)
            t->second.rehusado = true;
    if (facturas.size() != nuevas.size()) {
        QStringList numeros;
        for (const Ticket *t : cobrados)
            numeros << QString::number(qint64(std::get<2>(t->first)));
        c.Falla(QStringLiteral("caja-factura"),
                QStringLiteral("El cierre emite %1 facturas, y sus tickets cobrados (%2) hacen %3")
                    .arg(nuevas.size())
                    .arg(numeros.join(QStringLiteral(", ")))
                    .arg(facturas.size()));
        return;
    }
    for (size_t i = 0; i < facturas.size(); ++i)
        registra(nuevas[i], facturas[i]);
}

// The till started, the seller's work done on it, the till let go: done when
// anything the till keeps changed, in the year the till works in or in
// TORVEX's.
Resultado enLaCaja(Contexto &c, const std::function<void(Caja &)> &trabajo)
{
    const QString ejercicio = pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia);
    const auto lee = [&] { return libroDeLaCaja(ejercicio); };
    const QByteArray antes = lee();
    const std::vector<FacturaDeLaSerie> facturas = facturasDeLaSerie(ejercicio);
    HechoEnLaCaja hecho;
    bool cerrada = false;
    {
        Caja k(c);
        if (k.Dentro())
            trabajo(k);
        hecho = k.Hecho();
        cerrada = k.Terminada();
    }
    facturasDeLaCajaBien(c, ejercicio, facturas);
    registraFacturas(c, ejercicio, hecho, cerrada, facturas);
    return lee() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

// A till that works in the day's own year sells: nothing to refuse.
void debeVender(Contexto &c)
{
    if (pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia) == QString::number(c.dia.year()))
        c.DebeHacerse(QStringLiteral("una venta de la caja en el ejercicio en que trabaja"));
}

// A ticket of a day outside the year the till works in (a session of the
// year before still open) is not stored: the till refuses it before it takes
// the money, as it is begun or at the latest before the payment window.
bool fueraDelAnioDeLaCaja(const QDate &dia)
{
    return pos::SesionCaja::EjercicioDeLaCaja(kCaja, dia) != QString::number(dia.year());
}

void cobroSinVenta(Contexto &c, const QDate &dia, bool cobrado)
{
    if (cobrado)
        c.Falla(QStringLiteral("caja-cobro-sin-venta"),
                QStringLiteral("El ticket del %1 llega al cobro, y la caja trabaja en %2: no se grabará")
                    .arg(dia.toString(QStringLiteral("dd/MM/yyyy")), pos::SesionCaja::EjercicioDeLaCaja(kCaja, dia)));
}

// In reader mode (F2), the scanner reads each article's barcode as a
// keyboard would type it, at once and with Enter: one or none, then the
// article sold by weight, whose line's quantity the seller reaches with
// the arrows and types, its weight; then one or two more are read, each a
// line of one unit. Paid in cash or by card.
void leidoConElLector(Contexto &c, Caja &k)
{
    QStringList quedan = Maestros::Articulos();
    const auto uno = [&](const QString &que) {
        const QString a = c.Uno(que, quedan);
        quedan.removeAll(a);
        return a;
    };
    QStringList antes, despues;
    if (c.Moneda(QStringLiteral("uno leído antes"), 50))
        antes << uno(QStringLiteral("leído antes"));
    const QString pesado = uno(QStringLiteral("pesado"));
    // The last one, a weight no shop's scales reach but the till takes.
    const QString peso = c.Uno(QStringLiteral("peso"), {QStringLiteral("0,25"), QStringLiteral("1,5"),
                                                         QStringLiteral("0,75"), QStringLiteral("2,35"),
                                                         QStringLiteral("99999,99")});
    for (int n = c.Entre(QStringLiteral("leídos después"), 1, 2); n > 0; --n)
        despues << uno(QStringLiteral("leído después"));
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    c.Cuenta(QStringLiteral("en modo lector lee %1%2, pesa %3 kg en su cantidad y lee %4")
                 .arg(antes.isEmpty() ? QString() : antes.join(QStringLiteral(", ")) + QStringLiteral(" y "), pesado, peso,
                      despues.join(QStringLiteral(", "))));
    if (!k.modoLector()) {
        c.Falla(QStringLiteral("caja-lector"), QStringLiteral("F2 no pasa la caja a modo lector"));
        return;
    }
    ui::FlexGrid *g = k.Venta()->POSREJA();
    const bool fuera = fueraDelAnioDeLaCaja(c.dia);
    std::multiset<std::pair<QString, qint64>> esperadas; // article, hundredths of a unit
    // Now and then the reader on the serial port reads them, as it sends them.
    const bool porElPuerto = c.MonedaNueva(QStringLiteral("por el puerto serie"), 40);
    if (porElPuerto)
        c.Cuenta(QStringLiteral("el lector del puerto serie"));
    const auto lee = [&](const QString &articulo) {
        if (porElPuerto)
            k.leePorElPuerto(Maestros::CodigoDeBarras(articulo));
        else
            teclea(k.Venta(), Maestros::CodigoDeBarras(articulo));
        esperadas.insert({articulo, 100});
    };
    for (const QString &a : antes)
        lee(a);
    lee(pesado);
    if (fuera && g->Rows() <= 2) {
        c.Cuenta(QStringLiteral("la caja no empieza el ticket"));
        return;
    }
    // The newest line is the first under the entry row.
    if (!k.vaA(2, PosAb::ColCantidad))
        c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Las flechas no llevan a la cantidad de la línea de %1, "
                                                              "fila %2, columna %3")
                                                   .arg(pesado, QString::number(g->Row()), QString::number(g->Col())));
    teclea(k.Venta(), peso);
    esperadas.erase(esperadas.find({pesado, 100}));
    esperadas.insert({pesado, CentimosLeidos(peso)});
    for (const QString &a : despues)
        lee(a);
    std::multiset<std::pair<QString, qint64>> vistas;
    QStringList lineas;
    for (int f = 2; f < g->Rows(); ++f) {
        vistas.insert({g->TextMatrix(f, PosAb::ColArticulo).trimmed(),
                       std::llround(cifra(g->TextMatrix(f, PosAb::ColCantidad)) * 100)});
        lineas << QStringLiteral("%1 × %2").arg(g->TextMatrix(f, PosAb::ColCantidad), g->TextMatrix(f, PosAb::ColArticulo).trimmed());
    }
    if (vistas != esperadas)
        c.Falla(QStringLiteral("caja-lector"),
                QStringLiteral("Leídos %1, %2 pesado a %3 y leídos %4: el ticket tiene %5")
                    .arg(antes.isEmpty() ? QStringLiteral("ninguno") : antes.join(QStringLiteral(", ")), pesado, peso,
                         despues.join(QStringLiteral(", ")), lineas.join(QStringLiteral(", "))));
    const QString dado = entrega(c, k.Venta(), tarjeta);
    c.Cuenta(QStringLiteral("total %1, %2 %3")
                 .arg(k.Venta()->Totaleuro()->text(), tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo"),
                      dado));
    const bool cobrado = k.cobra(tarjeta, dado);
    if (fuera)
        cobroSinVenta(c, c.dia, cobrado);
}

// A sale paid at once, in cash or by card, or a return paid out: the
// lines typed, F5.
Resultado venta(Contexto &c, bool devolucion, bool aPeso, bool tarjeta)
{
    respuestasDeLaCaja(c);
    debeVender(c);
    const bool lector = aPeso && c.MonedaNueva(QStringLiteral("con el lector"), 50);
    return enLaCaja(c, [&](Caja &k) {
        if (lector) {
            leidoConElLector(c, k);
            return;
        }
        std::vector<std::pair<QString, QString>> lineas;
        if (aPeso)
            lineas = {{c.Uno(QStringLiteral("artículo"), Maestros::Articulos()),
                       c.Uno(QStringLiteral("peso"), {QStringLiteral("0,375"), QStringLiteral("1,25"), QStringLiteral("0,8"),
                                                       QStringLiteral("2,125")})}};
        else
            lineas = lineasAlAzar(c, devolucion);
        // Now and then a line's discount: its VAT is then worked out on what it collected.
        std::vector<QString> descuentos;
        for (size_t i = 0; i < lineas.size(); ++i)
            descuentos.push_back(c.MonedaNueva(QStringLiteral("con descuento"), 20)
                                     ? c.Uno(QStringLiteral("descuento"), {QStringLiteral("5"), QStringLiteral("10"),
                                                                          QStringLiteral("15")})
                                     : QString());
        QString dichos;
        for (size_t i = 0; i < lineas.size(); ++i)
            if (!descuentos[i].isEmpty())
                dichos += QStringLiteral(", dto. %1 % a la línea %2").arg(descuentos[i], QString::number(i + 1));
        c.Cuenta(QStringLiteral("%1 de %2%3").arg(devolucion ? QStringLiteral("devolución") : QStringLiteral("ticket"),
                                                  describe(lineas), dichos));
        const bool fuera = fueraDelAnioDeLaCaja(c.dia);
        if (!k.lineas(lineas, fuera, descuentos))
            return;
        const QString dado = entrega(c, k.Venta(), tarjeta);
        c.Cuenta(dado.isEmpty() ? QStringLiteral("total %1, se devuelve").arg(k.Venta()->Totaleuro()->text())
                                : QStringLiteral("total %1, %2 %3")
                                      .arg(k.Venta()->Totaleuro()->text(),
                                           tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo"), dado));
        const bool cobrado = k.cobra(tarjeta, dado);
        if (fuera)
            cobroSinVenta(c, c.dia, cobrado);
    });
}

// The till lent to a step of another file.
void facturaPagando(Contexto &c, Caja &k, bool tarjeta, const QString &dado, const QString &cliente);

class VentaPrestada final : public caja::Venta
{
public:
    VentaPrestada(Contexto &c, Caja &k) : c_(c), k_(k) {}
    PosAb *Pantalla() const override { return k_.Venta(); }
    int lineasEnPantalla() const override { return k_.lineasEnPantalla(); }
    bool Terminada() const override { return k_.Terminada(); }
    void activa() override { k_.activa(); }
    bool vaA(int fila, int col) override { return k_.vaA(fila, col); }
    void Importe(const QString &articulo, double unidades, qint64 centimos) override
    {
        k_.importeFijado(articulo, unidades, centimos);
    }
    bool Cobra(bool tarjeta) override { return k_.cobra(tarjeta, entrega(c_, k_.Venta(), tarjeta)); }
    bool CobraEntregando(bool tarjeta, qint64 entregado) override
    {
        return k_.cobra(tarjeta, importe(double(entregado) / 100));
    }
    void SeDejaPendiente() override { k_.anotaPendiente(); }
    bool Carga(double numero) override { return k_.carga(numero); }
    void DaVuelta(double numero) override { k_.daVuelta(numero); }
    void Factura(bool tarjeta, const QString &cliente, const EnLaFactura &enLaVentana) override
    {
        k_.enLaFactura(enLaVentana);
        facturaPagando(c_, k_, tarjeta, entrega(c_, k_.Venta(), tarjeta), cliente);
        k_.enLaFactura({});
    }

private:
    Contexto &c_;
    Caja &k_;
};

// A ticket left pending with F10.
Resultado pendiente(Contexto &c)
{
    respuestasDeLaCaja(c);
    debeVender(c);
    // Left at closing time, it keeps that time when paid on a day of its own.
    if (c.MonedaNueva(QStringLiteral("a última hora"), 50)) {
        FijaAhora(QDateTime(c.dia, QTime(20, 50)));
        c.Cuenta(QStringLiteral("a las 20:50"));
    }
    return enLaCaja(c, [&](Caja &k) {
        const auto lineas = lineasAlAzar(c, false);
        c.Cuenta(QStringLiteral("ticket de %1, pendiente de cobro").arg(describe(lineas)));
        if (!k.lineas(lineas))
            return;
        c.usuario.Responde(QStringLiteral("pendiente de cobro"), ui::vbYes);
        k.dejaPendiente();
    });
}

// The ticket loaded on the screen, paid in cash.
void cobraElCargado(Contexto &c, Caja &k)
{
    const QString dado = entrega(c, k.Venta(), false);
    c.Cuenta(QStringLiteral("lo cobra: total %1, en efectivo %2").arg(k.Venta()->Totaleuro()->text(), dado));
    k.cobra(false, dado);
}

// A pending ticket loaded with F8, then paid, or deleted with F3.
Resultado pendienteCargado(Contexto &c, bool borra)
{
    respuestasDeLaCaja(c);
    const std::vector<double> hay = enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(true); });
    if (hay.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("ticket"), hay);
    // The customer may come back later in the day than the tickets are sold.
    if (!borra && c.MonedaNueva(QStringLiteral("por la tarde"), 50)) {
        FijaAhora(QDateTime(c.dia, QTime(17, 40)));
        c.Cuenta(QStringLiteral("a las 17:40"));
    }
    return enLaCaja(c, [&](Caja &k) {
        c.Cuenta(QStringLiteral("carga el ticket pendiente %1").arg(qint64(numero)));
        if (!k.carga(numero)) {
            c.Cuenta(QStringLiteral("no se carga"));
            return;
        }
        if (borra) {
            c.Cuenta(QStringLiteral("lo elimina"));
            c.usuario.Responde(QStringLiteral("eliminar el ticket actual"), ui::vbYes);
            tecla(k.Venta(), Qt::Key_F3);
            return;
        }
        cobraElCargado(c, k);
    });
}

// F12 on the ticket on screen not paid yet: its payment asked first and made
// as at F5 (cash or card, the exact amount or a note), then the invoice, to
// the ticket's customer or the one named.
void facturaPagando(Contexto &c, Caja &k, bool tarjeta, const QString &dado, const QString &cliente)
{
    c.Cuenta(QStringLiteral("F12: factura del ticket %1%2, total %3, %4 %5")
                 .arg(k.Venta()->NTic()->text(), cliente.isEmpty() ? QString() : QStringLiteral(" a ") + cliente,
                      k.Venta()->Totaleuro()->text(), tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo"),
                      dado));
    k.facturaCobrando(tarjeta, dado, cliente);
}

// F12 on a pending ticket loaded with F8, paid first.
Resultado facturaDePendiente(Contexto &c, const std::vector<double> &pendientes)
{
    const double numero = c.Uno(QStringLiteral("ticket pendiente"), pendientes);
    return enLaCaja(c, [&](Caja &k) {
        c.Cuenta(QStringLiteral("carga el ticket pendiente %1").arg(qint64(numero)));
        if (!k.carga(numero)) {
            c.Cuenta(QStringLiteral("no se carga"));
            return;
        }
        const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
        const QString dado = entrega(c, k.Venta(), tarjeta);
        // A ticket left pending is mostly a regular's, the customer in the
        // surcharge regime among them more than the others.
        QStringList habituales = Maestros::Clientes();
        for (const QString &codigo : Maestros::Clientes())
            if (regimenDe(codigo) == 1)
                habituales << codigo;
        const QString cliente = c.Moneda(QStringLiteral("a nombre de un cliente"), 70)
                                    ? c.Uno(QStringLiteral("cliente"), habituales)
                                    : QString();
        facturaPagando(c, k, tarjeta, dado, cliente);
    });
}

// F12: the invoice of a new ticket typed, paid first, or of a paid one
// loaded with F8; now and then of a pending one.
Resultado facturaTicket(Contexto &c)
{
    respuestasDeLaCaja(c);
    // Only in the year the till works in, whose tickets it pays.
    const std::vector<double> pendientes =
        pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia) == QString::number(c.dia.year())
            ? enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(true); })
            : std::vector<double>{};
    if (c.MonedaAparte(QStringLiteral("de un ticket pendiente"), 50, !pendientes.empty()) && !pendientes.empty())
        return facturaDePendiente(c, pendientes);
    const std::vector<double> cobrados = enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(false); });
    const bool deUnCobrado = !cobrados.empty() && c.Moneda(QStringLiteral("de un ticket cobrado"));
    const double numero = deUnCobrado ? c.Uno(QStringLiteral("ticket"), cobrados) : 0;
    return enLaCaja(c, [&](Caja &k) {
        if (deUnCobrado) {
            c.Cuenta(QStringLiteral("carga el ticket cobrado %1").arg(qint64(numero)));
            if (!k.carga(numero)) {
                c.Cuenta(QStringLiteral("no se carga"));
                return;
            }
        } else {
            const auto lineas = lineasAlAzar(c, false);
            c.Cuenta(QStringLiteral("ticket de %1").arg(describe(lineas)));
            if (!k.lineas(lineas))
                return;
        }
        const QString cliente = c.Moneda(QStringLiteral("a nombre de un cliente"), 50)
                                    ? c.Uno(QStringLiteral("cliente"), Maestros::Clientes())
                                    : QString();
        if (!deUnCobrado) {
            // How the customer pays is drawn after the step's other choices,
            // which stay as they were; a written step that does not name the
            // card pays in cash.
            const bool tarjeta = c.MonedaNueva(QStringLiteral("con tarjeta"), 30);
            facturaPagando(c, k, tarjeta, entrega(c, k.Venta(), tarjeta), cliente);
            return;
        }
        c.Cuenta(QStringLiteral("F12: factura del ticket %1%2")
                     .arg(k.Venta()->NTic()->text(), cliente.isEmpty() ? QString() : QStringLiteral(" a ") + cliente));
        k.factura(cliente);
    });
}

// F12's invoice to a customer who pays the surcharge, now and then deleted
// at once at the office (drawn apart), the drawer counted first half the
// times, the session closed after: a surcharge not counted goes with its
// invoice; one counted keeps it.
void borradaEnLaOficina(Contexto &c, const std::vector<double> &antes, const std::set<QString> &asientosAntes)
{
    std::vector<double> nuevas;
    for (const double n : FacturasDeLaSesionAbierta(c))
        if (std::find(antes.begin(), antes.end(), n) == antes.end())
            nuevas.push_back(n);
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    const bool conRecargo =
        nuevas.size() == 1 && std::any_of(ticketsGuardados().begin(), ticketsGuardados().end(), [&](const auto &t) {
            return std::get<0>(t.first) == ejercicio && t.second.facturado && t.second.factura == nuevas.front() &&
                   recargoDeSuFactura(t.second) != 0;
        });
    if (!c.MonedaAparte(QStringLiteral("y la oficina la borra"), 60, conRecargo))
        return;
    // The entries F12 made may go with their invoice.
    for (const QString &a : AsientosDelDiario())
        if (!asientosAntes.count(a))
            c.asientosIdos.insert(a);
    if (c.Moneda(QStringLiteral("arqueo antes"), 50))
        Tambien(c, QStringLiteral("caja: arqueo"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}});
    Tambien(c, QStringLiteral("borra una factura de la caja"),
            {{QStringLiteral("antes del cierre"), QStringLiteral("sí")},
             {QStringLiteral("número"), QString::number(qint64(nuevas.front()))}});
}

// F9: the count, and the closing after it.
Resultado arqueo(Contexto &c, bool cierre)
{
    respuestasDeLaCaja(c);
    if (cierre && !hayCajaAbierta(c))
        return Resultado::Nada;
    const int descuadre = c.Moneda(QStringLiteral("cuadra"), 70) ? 0 : c.Entre(QStringLiteral("descuadre en céntimos"), -300, 300);
    qint64 contado = descuadre;
    const Resultado r = enLaCaja(c, [&](Caja &k) {
        c.Cuenta(cierre ? QStringLiteral("cierre de caja") : QStringLiteral("arqueo de caja"));
        contado = k.cuenta(descuadre, cierre);
        if (cierre && !k.Terminada())
            c.Cuenta(QStringLiteral("la caja sigue abierta"));
    });
    DescuadreDicho(c, contado);
    return r;
}

// A night at the till: a ticket at half past eleven, another just after
// midnight, the count and the closing at a quarter past twelve, so that the
// closing invoices tickets of two days. Not on New Year's Eve: the night
// would close the old year's session in the new one.
Resultado cierreTrasMedianoche(Contexto &c)
{
    respuestasDeLaCaja(c);
    // On New Year's Eve the ticket after midnight is the new year's, which a
    // session of the old one does not store.
    const QDate manana = c.dia.addDays(1);
    FijaAhora(QDateTime(c.dia, QTime(23, 30)));
    // The 23:30 ticket may be left pending and paid at 00:05: after New
    // Year's midnight it stays on the old year's day, paid apart.
    const bool aplazado = c.MonedaNueva(QStringLiteral("deja pendiente el de las 23:30"), 30);
    return enLaCaja(c, [&](Caja &k) {
        for (const bool primera : {true, false}) {
            if (!primera)
                FijaAhora(QDateTime(manana, QTime(0, 5)));
            if (!primera && aplazado) {
                const std::vector<double> pendientes = ticketsDeLaCaja(true);
                if (pendientes.empty())
                    return;
                c.Cuenta(QStringLiteral("a las 00:05, carga el ticket pendiente %1").arg(qint64(pendientes.back())));
                if (!k.carga(pendientes.back())) {
                    c.Cuenta(QStringLiteral("no se carga"));
                    return;
                }
                cobraElCargado(c, k);
                if (k.Venta()->POSREJA()->Rows() > 2) {
                    c.Cuenta(QStringLiteral("el ticket no se graba"));
                    return;
                }
            }
            const auto lineas = lineasAlAzar(c, false);
            const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
            c.Cuenta(QStringLiteral("a las %1, ticket de %2").arg(primera ? QStringLiteral("23:30") : QStringLiteral("00:05"),
                                                                 describe(lineas)));
            const QDate dia = primera ? c.dia : manana;
            const bool fuera = fueraDelAnioDeLaCaja(dia);
            if (!k.lineas(lineas, fuera))
                return;
            if (primera && aplazado) {
                c.Cuenta(QStringLiteral("pendiente de cobro"));
                c.usuario.Responde(QStringLiteral("pendiente de cobro"), ui::vbYes);
                k.dejaPendiente();
                if (k.Venta()->POSREJA()->Rows() > 2)
                    return;
                continue;
            }
            const QString dado = entrega(c, k.Venta(), tarjeta);
            c.Cuenta(QStringLiteral("total %1, %2 %3")
                         .arg(k.Venta()->Totaleuro()->text(),
                              tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo"), dado));
            const bool cobrado = k.cobra(tarjeta, dado);
            if (fuera)
                cobroSinVenta(c, dia, cobrado);
            // A ticket the till did not store stays on the screen: the night ends there.
            if (k.Venta()->POSREJA()->Rows() > 2) {
                c.Cuenta(QStringLiteral("el ticket no se graba"));
                return;
            }
        }
        FijaAhora(QDateTime(manana, QTime(0, 15)));
        c.Cuenta(QStringLiteral("a las 00:15 del %1, cierre de caja").arg(manana.toString(QStringLiteral("dd/MM/yyyy"))));
        DescuadreDicho(c, k.cuenta(0, true));
        if (!k.Terminada())
            c.Cuenta(QStringLiteral("la caja sigue abierta"));
    });
}

// In keyboard mode, an article already on the ticket typed again with its
// quantity (one sold by weight, with its weight): the quantity opens as for
// a new code, and what is typed is added to the article's line. Paid in cash.
Resultado tecleadoDeNuevo(Contexto &c)
{
    respuestasDeLaCaja(c);
    static const QStringList pesos{QStringLiteral("0,375"), QStringLiteral("1,25"), QStringLiteral("0,8"),
                                   QStringLiteral("0,5")};
    return enLaCaja(c, [&](Caja &k) {
        std::vector<std::pair<QString, QString>> lineas;
        QString articulo, otra;
        if (c.Moneda(QStringLiteral("a peso"), 40)) {
            articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
            lineas = {{articulo, c.Uno(QStringLiteral("peso"), pesos)}};
            otra = c.Uno(QStringLiteral("otro peso"), pesos);
        } else {
            lineas = lineasAlAzar(c, false);
            QStringList tecleados;
            for (const auto &l : lineas)
                tecleados << l.first;
            articulo = c.Uno(QStringLiteral("tecleado de nuevo"), tecleados);
            otra = QString::number(c.Entre(QStringLiteral("otra cantidad"), 1, 5));
        }
        c.Cuenta(QStringLiteral("ticket de %1, y %2 más de %3").arg(describe(lineas), otra, articulo));
        const bool fuera = fueraDelAnioDeLaCaja(c.dia);
        if (!k.lineas(lineas, fuera))
            return;
        ui::FlexGrid *g = k.Venta()->POSREJA();
        const int filas = g->Rows();
        const int fila = k.filaDe(articulo);
        const double antes = fila < 0 ? 0 : cifra(g->TextMatrix(fila, PosAb::ColCantidad));
        teclea(k.Venta(), QString::number(articulo.toLongLong()));
        teclea(k.Venta(), otra);
        const int ahora = k.filaDe(articulo);
        const double suma = ahora < 0 ? 0 : cifra(g->TextMatrix(ahora, PosAb::ColCantidad));
        // What is typed counts at the decimals the company's quantities keep,
        // as the line shows them.
        const QString mostrada = fila < 0 ? QString() : g->TextMatrix(fila, PosAb::ColCantidad);
        const qsizetype coma = mostrada.indexOf(u',');
        const double escala = std::pow(10.0, coma < 0 ? 0 : double(mostrada.size() - coma - 1));
        const double esperada = antes + std::round(cifra(otra) * escala) / escala;
        if (g->Rows() != filas || ahora < 0 || std::abs(suma - esperada) > 0.0005)
            c.Falla(QStringLiteral("caja-teclado"),
                    QStringLiteral("%1 tecleado de nuevo con %2: el ticket tiene %3 líneas (tenía %4) y la suya, %5")
                        .arg(articulo, otra, QString::number(g->Rows() - 2), QString::number(filas - 2),
                             ahora < 0 ? QStringLiteral("ninguna o varias") : g->TextMatrix(ahora, PosAb::ColCantidad)));
        const QString dado = entrega(c, k.Venta(), false);
        c.Cuenta(QStringLiteral("total %1, en efectivo %2").arg(k.Venta()->Totaleuro()->text(), dado));
        const bool cobrado = k.cobra(false, dado);
        if (fuera)
            cobroSinVenta(c, c.dia, cobrado);
    });
}

// The tickets of the till that may be given back, in the year the till works
// in: paid or invoiced, for more than nothing (a return is no sale to give back).
std::vector<double> ticketsDevolvibles()
{
    std::vector<double> v;
    if (!data::BaseAlbaranes.isSet() || !data::BaseAlbaranes->isOpen())
        return v;
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT ALBARANNumero FROM AlbaranesTabla WHERE ALBARANCodigoCaja = ? AND %1 IN (1, 5) AND "
                       "ALBARANTotal > 0 ORDER BY ALBARANNumero")
            .arg(data::CampoEstadoTicket),
        dao::RecordsetType::Snapshot, {kCaja});
    for (; !rs->eof(); rs->MoveNext())
        v.push_back(rs->value(0).toDouble());
    rs->Close();
    return v;
}

// A customer brings back what a ticket of any day sold: the ticket chosen in
// the enquiry (F8), Alt+D, the money given back (F5). A ticket invoiced to a
// named customer is given back to that customer.
Resultado devuelveUnTicket(Contexto &c)
{
    respuestasDeLaCaja(c);
    const QString anio = pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia);
    // One the check gave back whole is left out; now and then it is the
    // one chosen, to see the till refuse it.
    std::vector<double> hay, enteros;
    for (const double n : enElEjercicioDeLaCaja(c, ticketsDevolvibles))
        (ticketsGuardados().count({anio, serieDeLaCaja(), n}) && quedaPorDevolver(anio, serieDeLaCaja(), n).empty()
             ? enteros
             : hay)
            .push_back(n);
    const bool otraVez = !enteros.empty() && c.MonedaNueva(QStringLiteral("uno ya devuelto entero"), 10);
    if (otraVez)
        hay = enteros;
    if (hay.empty())
        return Resultado::Nada;
    // Card sales are fewer than cash ones: one is chosen apart as often.
    std::vector<double> conTarjeta;
    for (const double n : hay)
        if (const auto t = ticketsGuardados().find({anio, serieDeLaCaja(), n});
            t != ticketsGuardados().end() && t->second.forma == QLatin1String("0006"))
            conTarjeta.push_back(n);
    const bool deTarjeta = !conTarjeta.empty() && c.MonedaNueva(QStringLiteral("de una venta con tarjeta"), 50);
    const double numero = c.Uno(QStringLiteral("ticket"), deTarjeta ? conTarjeta : hay);
    if (std::find(conTarjeta.begin(), conTarjeta.end(), numero) != conTarjeta.end())
        c.Camino(QStringLiteral("devolución de una venta con tarjeta"));
    return enLaCaja(c, [&](Caja &k) {
        c.Cuenta(QStringLiteral("F8: el ticket %1, Alt+D").arg(qint64(numero)));
        // One whose invoice billed a surcharge on top is given back at the
        // office: the till would not give the surcharge back.
        const auto suyo = ticketsGuardados().find({anio, serieDeLaCaja(), numero});
        const bool conRecargo =
            suyo != ticketsGuardados().end() && suyo->second.facturado && recargoDeSuFactura(suyo->second) != 0;
        const qsizetype vistos = c.usuario.Vistos().size();
        if (otraVez)
            c.usuario.Responde(QStringLiteral("ya se ha devuelto entero"), ui::vbOK);
        const bool enPantalla = k.devuelve(numero);
        if (otraVez) {
            c.Camino(QStringLiteral("devolución de un ticket ya devuelto entero"));
            bool dicho = false;
            for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
                dicho |= c.usuario.Vistos()[i].contains(QStringLiteral("ya se ha devuelto entero"));
            if (enPantalla)
                c.Falla(QStringLiteral("caja-devolucion"),
                        QStringLiteral("Alt+D del ticket %1, que ya se devolvió entero, pone %2 de nuevo")
                            .arg(qint64(numero))
                            .arg(k.Venta()->Totaleuro()->text()));
            else if (!dicho)
                c.Falla(QStringLiteral("caja-devolucion"),
                        QStringLiteral("Alt+D del ticket %1, que ya se devolvió entero, no dice por qué no lo devuelve")
                            .arg(qint64(numero)));
        }
        if (!enPantalla) {
            c.Cuenta(QStringLiteral("no se devuelve"));
            return;
        }
        if (conRecargo)
            c.Falla(QStringLiteral("caja-devolucion"),
                    QStringLiteral("La caja devuelve el ticket %1, cuya factura a %2 lleva recargo de equivalencia")
                        .arg(qint64(numero))
                        .arg(suyo->second.clienteFactura));
        c.Cuenta(QStringLiteral("%1: total %2, se devuelve")
                     .arg(k.Venta()->FLABEL10()->text(), k.Venta()->Totaleuro()->text()));
        // The refund proposes the way the sale was paid; the cashier keeps
        // it or gives the money back in cash.
        const auto vendido =
            ticketsGuardados().find({sesion().EjercicioActivo.trimmed(), serieDeLaCaja(), numero});
        if (vendido == ticketsGuardados().end())
            c.Falla(QStringLiteral("caja-devolucion"),
                    QStringLiteral("El ticket %1 que se devuelve no lo cobró la comprobación").arg(qint64(numero)));
        // Every unit it sold that no earlier return gave back, at minus
        // what was sold.
        if (vendido != ticketsGuardados().end() && !otraVez) {
            std::map<QString, qint64> quedan, devueltas;
            for (const auto &[articulo, centesimas] :
                 quedaPorDevolver(sesion().EjercicioActivo.trimmed(), serieDeLaCaja(), numero))
                quedan[articulo] = -centesimas;
            for (const auto &[articulo, unidades] : k.ticketEnPantalla().second.filas)
                devueltas[articulo] += std::llround(unidades * 100);
            if (devueltas != quedan) {
                const auto como = [](const std::map<QString, qint64> &filas) {
                    QStringList t;
                    for (const auto &[articulo, centesimas] : filas)
                        t << QStringLiteral("%1 × %2").arg(comoEnLaCaja(centesimas), articulo);
                    return t.isEmpty() ? QStringLiteral("nada") : t.join(QStringLiteral(", "));
                };
                c.Falla(QStringLiteral("caja-devolucion"),
                        QStringLiteral("Alt+D del ticket %1 pone %2; quedaba por devolver %3")
                            .arg(QString::number(qint64(numero)), como(devueltas), como(quedan)));
            }
        }
        const QString forma = vendido == ticketsGuardados().end() ? QString() : vendido->second.forma;
        const bool tarjeta = forma == QLatin1String("0006") && !c.MonedaNueva(QStringLiteral("en efectivo"), 30);
        c.Cuenta(tarjeta ? QStringLiteral("a la tarjeta") : QStringLiteral("en efectivo"));
        QString propuesta;
        if (k.cobra(tarjeta, {}, &propuesta) && !forma.isEmpty() && propuesta != forma)
            c.Falla(QStringLiteral("caja-devolucion"),
                    QStringLiteral("La devolución del ticket %1, cobrado con %2, propone %3")
                        .arg(QString::number(qint64(numero)), forma, propuesta));
    });
}

// F4: money put into the drawer (change brought from the bank) or taken out
// of it (a payment to a tradesman).
Resultado movimientoDeCaja(Contexto &c)
{
    respuestasDeLaCaja(c);
    const bool sale = c.Moneda(QStringLiteral("sale de la caja"), 60);
    QString cantidad = importe(c.Entre(QStringLiteral("importe en céntimos"), 100, 5000) / 100.0);
    // Now and then more than the drawer holds, by the check's own record of
    // the session: the till refuses it.
    const std::optional<int> deMas = sale && c.MonedaNueva(QStringLiteral("más de lo que hay"), 30)
                                         ? std::optional<int>(c.Entre(QStringLiteral("de más en céntimos"), 1, 2000))
                                         : std::nullopt;
    const QString concepto = sale ? QStringLiteral("Pago al fontanero") : QStringLiteral("Cambio del banco");
    return enLaCaja(c, [&](Caja &k) {
        if (deMas) {
            // Beyond the drawer by less than what the session took out of it
            // before (a withdrawal of the amount drawn first, when none was):
            // the drawer is what is left once those are out.
            if (k.SacadoEnLaSesion() == 0) {
                const qint64 primera = std::min(CentimosLeidos(cantidad), std::max<qint64>(0, k.EfectivoDeLaSesion()));
                if (primera > 0) {
                    c.Cuenta(QStringLiteral("F4: %1, %2").arg(concepto, importe(double(primera) / 100)));
                    if (!k.movimiento(QStringLiteral("2"), concepto, importe(double(primera) / 100)))
                        c.Cuenta(QStringLiteral("no se lista"));
                }
            }
            qint64 excede = *deMas;
            if (const qint64 sacado = k.SacadoEnLaSesion(); sacado >= 2) {
                excede = 1 + (excede - 1) % (sacado - 1);
                c.Camino(QStringLiteral("saca de más tras otra saca"));
            }
            cantidad = importe(double(std::max<qint64>(0, k.EfectivoDeLaSesion()) + excede) / 100.0);
        }
        c.Cuenta(QStringLiteral("F4: %1, %2").arg(concepto, cantidad));
        if (!k.movimiento(sale ? QStringLiteral("2") : QStringLiteral("1"), concepto, cantidad))
            c.Cuenta(QStringLiteral("no se lista"));
    });
}

} // namespace

namespace caja {

std::optional<TicketAnotado> ticketAnotado(const QString &ejercicio, const QString &serie, double numero)
{
    const auto t = ticketsGuardados().find({ejercicio, serie, numero});
    if (t == ticketsGuardados().end())
        return std::nullopt;
    const TicketGuardado &g = t->second;
    TicketAnotado a{g.dia, g.sesion, g.forma, g.pendiente, g.facturado, g.rehusado, {}, totalPropio(g)};
    for (const auto &[articulo, unidades] : g.filas)
        a.filas.push_back({articulo, unidades, g.descuento(articulo), g.importeDe(articulo, unidades)});
    return a;
}

std::map<QString, qint64> quedaPorDevolver(const QString &ejercicio, const QString &serie, double numero)
{
    std::map<QString, qint64> queda;
    const auto t = ticketsGuardados().find({ejercicio, serie, numero});
    if (t == ticketsGuardados().end())
        return queda;
    for (const auto &[articulo, unidades] : t->second.filas)
        if (unidades > 0)
            queda[articulo] += std::llround(unidades * 100);
    for (const auto &[k, g] : ticketsGuardados())
        if (g.devuelve == numero && std::get<0>(k) == ejercicio && std::get<1>(k) == serie)
            for (const auto &[articulo, unidades] : g.filas)
                if (const auto q = queda.find(articulo); q != queda.end() && unidades < 0)
                    q->second += std::llround(unidades * 100);
    std::erase_if(queda, [](const auto &q) { return q.second <= 0; });
    return queda;
}

Resultado EnElArqueo(Contexto &c, const ComoSeCuenta &como)
{
    respuestasDeLaCaja(c);
    if (como.cierra && !hayCajaAbierta(c))
        return Resultado::Nada;
    qint64 contado = 0;
    const Resultado r = enLaCaja(c, [&](Caja &k) { contado = k.cuenta(como.descuadre, como.cierra, &como); });
    DescuadreDicho(c, contado);
    return r;
}

Resultado EnElMovimiento(Contexto &c, const MovimientoTecleado &m,
                         const std::function<void(std::optional<double>)> &despues)
{
    respuestasDeLaCaja(c);
    return enLaCaja(c, [&](Caja &k) {
        std::optional<double> numero;
        k.movimiento(m.grupo, m.concepto, m.cantidad, m.tarjeta, m.rehusado, &numero);
        if (despues)
            despues(numero);
    });
}

Resultado EnLaVenta(Contexto &c, const std::function<void(Venta &)> &trabajo)
{
    respuestasDeLaCaja(c);
    return enLaCaja(c, [&](Caja &k) {
        VentaPrestada v(c, k);
        trabajo(v);
    });
}

QString clienteDeLaCaja()
{
    const auto fila = data::LeeCaja(kCaja);
    return fila ? fila->value(QStringLiteral("CAJASCODIGOCLIENTE")).toString().trimmed() : QString();
}

FichaDeFacturas fichaDeFacturas(const QString &cliente)
{
    const auto f = fichasDeFacturas().find(cliente.isEmpty() ? clienteDeLaCaja() : cliente);
    return f == fichasDeFacturas().end() ? FichaDeFacturas{} : f->second;
}

void fichaGrabada(const QString &cliente, const FichaDeFacturas &f)
{
    fichasDeFacturas()[cliente.isEmpty() ? clienteDeLaCaja() : cliente] = f;
}

void fichaGrabadaSinTocar(const QString &cliente)
{
    fichasDeFacturas().try_emplace(cliente.isEmpty() ? clienteDeLaCaja() : cliente, FichaDeFacturas{false, 0});
}

std::vector<std::pair<double, qint64>> totalesPorFacturar(Contexto &c)
{
    const QString ejercicio = ejercicioDeLaCaja(c);
    const std::optional<double> abierta = enElEjercicio(ejercicio, [] { return pos::SesionCaja::SesionAbierta(kCaja); });
    std::vector<std::pair<double, qint64>> v;
    if (abierta)
        for (const Ticket *t : porFacturarAlCierre(ejercicio, *abierta, filasTomadas(ejercicio)))
            v.emplace_back(std::get<2>(t->first), totalPropio(t->second));
    return v;
}

std::vector<double> rehusadosAlCierre(const QString &ejercicio, double sesion)
{
    std::vector<double> v;
    for (const auto &[t, maximo] : planDelCierre(porFacturarAlCierre(ejercicio, sesion, filasTomadas(ejercicio))).rehusados)
        v.push_back(std::get<2>(t->first));
    return v;
}

std::optional<qint64> efectivoAnotado(const QString &ejercicio, double sesion)
{
    const auto d = dineroDeLasSesiones().find({ejercicio, sesion});
    return d == dineroDeLasSesiones().end() ? std::nullopt : std::optional<qint64>(d->second.Efectivo());
}

} // namespace caja

void OlvidaLosTicketsDeLaCaja()
{
    ticketsGuardados().clear();
    dineroDeLasSesiones().clear();
    dejadoAlCerrar().reset();
    // A fresh company's customers are as it made them.
    fichasDeFacturas().clear();
}

std::function<void()> RecuerdaLosTicketsDeLaCaja()
{
    return [tickets = ticketsGuardados(), dinero = dineroDeLasSesiones(), dejado = dejadoAlCerrar(),
            fichas = fichasDeFacturas()] {
        ticketsGuardados() = tickets;
        dineroDeLasSesiones() = dinero;
        dejadoAlCerrar() = dejado;
        fichasDeFacturas() = fichas;
    };
}

void MovimientosDeLaSesion(Contexto &c, const QDate &abierta, double primero,
                           const std::vector<std::pair<double, QString>> &listados)
{
    for (const auto &[numero, m] : listados)
        if (const QDate dia = QDate::fromString(m.section(u' ', 0, 0), QStringLiteral("dd/MM/yyyy"));
            (abierta.isValid() && dia.isValid() && dia < abierta) || numero < primero)
            c.Falla(QStringLiteral("caja-movimientos"),
                    QStringLiteral("La sesión abierta el %1 en el movimiento nº %2 lista el nº %3, «%4»")
                        .arg(abierta.toString(QStringLiteral("dd/MM/yyyy")), QString::number(qint64(primero)),
                             QString::number(qint64(numero)), m));
}

void FacturaDeLaCajaBorrada(const QString &ejercicio, const QString &serie, double numero)
{
    for (auto &[clave, t] : ticketsGuardados())
        if (t.facturado && t.factura == numero && std::get<0>(clave) == ejercicio && std::get<1>(clave) == serie) {
            t.facturado = false;
            t.factura = 0;
            t.clienteFactura.clear();
        }
    // The surcharge F12 took for it, not counted yet, goes with it.
    const QString concepto = QStringLiteral("Recargo de equivalencia de la factura %1/%2").arg(serie).arg(qint64(numero));
    for (auto &[sesion, dinero] : dineroDeLasSesiones())
        if (sesion.first == ejercicio)
            std::erase_if(dinero.movimientos, [&](const Movido &m) { return m.comoSuTicket && m.concepto == concepto; });
}

std::vector<double> FacturasDeLaSesionAbierta(Contexto &c)
{
    std::vector<double> v;
    if (pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia) != sesion().EjercicioActivo.trimmed() ||
        !data::BaseAlbaranes.isSet() || !data::BaseAlbaranes->isOpen())
        return v;
    const std::optional<double> abierta = pos::SesionCaja::SesionAbierta(kCaja);
    if (!abierta)
        return v;
    Filas(data::BaseAlbaranes,
          QStringLiteral("SELECT DISTINCT l.ALBARAN2DocuVa FROM ALBARANESLineas l JOIN AlbaranesTabla c ON "
                         "c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = l.ALBARAN2Canal WHERE "
                         "c.ALBARANCodigoCaja = ? AND c.ALBARANNumeroAperturaCierre = ? AND c.%1 = 5 AND "
                         "l.ALBARAN2DocuVa <> 0 ORDER BY 1")
              .arg(data::CampoEstadoTicket),
          [&](dao::Recordset &r) { v.push_back(Numero(r.value(0))); }, {kCaja, *abierta});
    return v;
}

std::set<QString> AsientosDelDiario()
{
    std::set<QString> out;
    if (Abierta(data::BaseApuntes))
        Filas(data::BaseApuntes, QStringLiteral("SELECT DISTINCT NumeroAsiento FROM lineaapunte"),
              [&](dao::Recordset &x) { out.insert(Texto(x.value(0))); });
    return out;
}

bool RecargoContadoDeLaFactura(const QString &ejercicio, const QString &serie, double numero)
{
    const QString concepto = QStringLiteral("Recargo de equivalencia de la factura %1/%2").arg(serie).arg(qint64(numero));
    for (const auto &[clave, t] : ticketsGuardados()) {
        if (!t.facturado || t.factura != numero || std::get<0>(clave) != ejercicio || std::get<1>(clave) != serie ||
            recargoDeSuFactura(t) == 0)
            continue;
        // What a count took is no longer among its session's movements.
        const auto dinero = dineroDeLasSesiones().find({ejercicio, t.sesion});
        return dinero == dineroDeLasSesiones().end() ||
               std::none_of(dinero->second.movimientos.begin(), dinero->second.movimientos.end(),
                            [&](const Movido &m) { return m.comoSuTicket && m.concepto == concepto; });
    }
    return false;
}

void FacturasDeLaCajaBien(Contexto &c, const QString &ejercicio, const std::vector<double> &yaEstaban)
{
    std::vector<FacturaDeLaSerie> antes;
    for (const double n : yaEstaban)
        antes.push_back({n, {}, {}});
    facturasDeLaCajaBien(c, ejercicio, antes);
}

// The count says which way it is off: "sobran" when more is counted than
// the till expects, "faltan" when less, nothing when it agrees.
void DescuadreDicho(Contexto &c, qint64 descuadre)
{
    QString dicho;
    bool preguntado = false;
    // The last count's question: a step may count more than once.
    for (const QString &m : c.usuario.Vistos()) {
        if (!m.contains(QStringLiteral("grabar el arqueo")))
            continue;
        preguntado = true;
        dicho = m.contains(QStringLiteral("Existe un descuadre")) ? m : QString();
    }
    if (!preguntado)
        return;
    const QString esperado = descuadre == 0 ? QString()
                             : QStringLiteral("Existe un descuadre: %1 %2 € en la caja.")
                                   .arg(descuadre > 0 ? QStringLiteral("sobran") : QStringLiteral("faltan"),
                                        comoEnLaCaja(std::llabs(descuadre)));
    if (esperado.isEmpty() ? !dicho.isEmpty() : !dicho.contains(esperado))
        c.Falla(QStringLiteral("caja-descuadre"),
                QStringLiteral("Contados %1 céntimos de %2, el arqueo dice %3")
                    .arg(QString::number(std::abs(descuadre)),
                         descuadre >= 0 ? QStringLiteral("más") : QStringLiteral("menos"),
                         dicho.isEmpty() ? QStringLiteral("que cuadra") : dicho));
}

// A session found open closed first, for a day of its own: what the step
// ends in when that closing ends it (refused; or done, a count stored, when
// a pending ticket keeps the session open), else nothing.
std::optional<Resultado> cierraLaAbierta(Contexto &c)
{
    if (!hayCajaAbierta(c))
        return std::nullopt;
    if (Tambien(c, QStringLiteral("caja: cierre"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}}) != Resultado::Hecho)
        return Resultado::Rechazado;
    if (hayCajaAbierta(c))
        return Resultado::Hecho;
    return std::nullopt;
}

// A quiet day at the till: two or three customers, each buying one
// article, and the session closed (the one open closed first). Each ticket
// splits its own VAT, so its line's VAT is its base at its rate rounded,
// and the ones chosen each round down by more than a third of a cent: the
// closing's invoice holds less VAT than its base at its rate would give,
// what its tickets collected.
Resultado ticketsDeUnArticulo(Contexto &c)
{
    // A count stored is something done, whatever the rest of the step meets.
    if (const std::optional<Resultado> r = cierraLaAbierta(c))
        return *r;
    bool hecho = false;
    // A hammer (12,40 and 2,60 of 15,00), four (49,59 and 10,41), a glue (3,35 and 0,70).
    static const QStringList sueltos{QStringLiteral("0000000002×1"), QStringLiteral("0000000002×4"),
                                     QStringLiteral("0000000004×1")};
    const int n = c.Entre(QStringLiteral("tickets"), 2, 3);
    const QString saldo = QString::number(c.Entre(QStringLiteral("saldo de apertura"), 0, 200));
    const bool propuesto = c.MonedaNueva(QStringLiteral("toma el saldo propuesto"), 35);
    for (int i = 0; i < n; ++i) {
        const QString t = c.Uno(QStringLiteral("ticket"), sueltos);
        Elecciones e{{QStringLiteral("líneas"), QStringLiteral("1")},
                     {QStringLiteral("artículo"), t.section(u'×', 0, 0)},
                     {QStringLiteral("cantidad"), t.section(u'×', 1)},
                     {QStringLiteral("paga justo"), QStringLiteral("sí")}};
        if (i == 0) {
            e.insert(e.begin(), {QStringLiteral("saldo de apertura"), saldo});
            e.insert(e.begin(), {QStringLiteral("toma el saldo propuesto"),
                                 propuesto ? QStringLiteral("sí") : QStringLiteral("no")});
        }
        if (Tambien(c, QStringLiteral("caja: venta"), e) != Resultado::Hecho)
            return hecho ? Resultado::Hecho : Resultado::Rechazado;
        hecho = true;
    }
    return Tambien(c, QStringLiteral("caja: cierre"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}});
}

// Each till invoice of the year, its lines' base and VAT (the surcharge
// apart) by VAT rate, line by line, in cents.
std::map<std::pair<QString, double>, std::map<double, std::vector<std::pair<qint64, qint64>>>> lineasDeLaCaja()
{
    std::map<std::pair<QString, double>, std::map<double, std::vector<std::pair<qint64, qint64>>>> out;
    if (!Abierta(data::BaseFacturas))
        return out;
    Filas(data::BaseFacturas,
          QStringLiteral("SELECT l.FACTURAS2Canal, l.FACTURAS2Numero, l.FACTURAS2Iva - IFNULL(l.FACTURAS2PorcenRecar, 0), "
                         "l.FACTURAS2Importe, l.FACTURAS2CuotaIVA - IFNULL(l.FACTURAS2CuotaRecar, 0) FROM FACTURASLineas l "
                         "JOIN FacturaTabla c ON c.FACTURANumero = l.FACTURAS2Numero AND c.FACTURACanal = l.FACTURAS2Canal "
                         "WHERE TRIM(IFNULL(c.FACTURACodigoCaja, '')) <> ''"),
          [&](dao::Recordset &r) {
              out[{Texto(r.value(0)), Numero(r.value(1))}][Numero(r.value(2))].push_back(
                  {Centimos(Numero(r.value(3))), Centimos(Numero(r.value(4)))});
          });
    return out;
}

// Hundredths of a cent to cents, halves away from zero.
qint64 aCentimos(qint64 x) { return x >= 0 ? (x + 50) / 100 : -((-x + 50) / 100); }

// A class whose lines of a VAT of their own (not their base at its rate)
// add up to what their bases at it give, rounded once, while the whole
// class's VAT is not its base at its rate: only the rule that a till's
// class charges what it collected keeps its VAT then (a return's half
// cent that rounds away from zero on the other side: 0,10 collected on a
// base of 0,50 at 21 %, which is 0,105).
bool redondeaAOtroLado(double tipo, const std::vector<std::pair<qint64, qint64>> &lineas)
{
    const qint64 porTipo = std::llround(tipo * 100); // the rate in hundredths of a percent
    qint64 propias = 0, debidas = 0, cuota = 0, todas = 0;
    bool hay = false;
    for (const auto &[base, iva] : lineas) {
        const qint64 debida = base * porTipo / 100; // in hundredths of a cent, exact
        cuota += iva;
        todas += debida;
        if (iva * 100 == debida)
            continue;
        hay = true;
        propias += iva;
        debidas += debida;
    }
    return hay && propias == aCentimos(debidas) && cuota != aCentimos(todas);
}

// A step that may make till invoices (a closing, F12), and the roads it
// takes when one of them holds a class whose lines' rounded VAT adds up to
// other than the class's base at its rate, rounded once (the invoice must
// then charge what its tickets collected, not that), and when that class's
// lines of a VAT of their own add up as their bases do.
Resultado conLasFacturasDeLaCaja(Contexto &c, const std::function<Resultado()> &paso)
{
    const QString ejercicio = pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia);
    const auto antes = enElEjercicio(ejercicio, [] { return lineasDeLaCaja(); });
    const Resultado r = paso();
    for (const auto &[factura, clases] : enElEjercicio(ejercicio, [] { return lineasDeLaCaja(); })) {
        if (antes.count(factura))
            continue;
        for (const auto &[tipo, lineas] : clases) {
            qint64 base = 0, iva = 0;
            for (const auto &[b, i] : lineas)
                base += b, iva += i;
            if (iva != std::llround(double(base) * tipo / 100))
                c.Camino(QStringLiteral("factura de la caja de cuotas que no son su base por su tipo"));
            if (redondeaAOtroLado(tipo, lineas))
                c.Camino(QStringLiteral("factura de la caja cuyas cuotas propias redondean como sus bases y la clase no"));
        }
    }
    return r;
}

// A day of weighed sales at the till, at one rate, with a return now and
// then, and the session closed (the one open closed first). Each weight
// is one whose VAT, what the ticket collected less its base, falls short
// of the base at 21 % by 0,46 of a cent or more (1,25 kg of hammers, 18,75:
// 15,50 and 3,25, where 15,50 at 21 % is 3,255): two of them put the
// closing's invoice a cent below its base at its rate, the return of a
// hammer (2,60 of 12,40, 0,4 of a cent over) or not.
Resultado pesadasDeUnTipo(Contexto &c)
{
    if (const std::optional<Resultado> r = cierraLaAbierta(c))
        return *r;
    // A hammer at 15,00 and a glue at 4,05 the kilo.
    static const std::map<QString, QStringList> pesos{
        {QStringLiteral("0000000002"), {QStringLiteral("1,15"), QStringLiteral("1,25"), QStringLiteral("1,35"),
                                       QStringLiteral("1,5")}},
        {QStringLiteral("0000000004"), {QStringLiteral("1,1")}}};
    const int n = c.Entre(QStringLiteral("pesadas"), 2, 3);
    const QString saldo = QString::number(c.Entre(QStringLiteral("saldo de apertura"), 0, 200));
    const bool propuesto = c.Moneda(QStringLiteral("toma el saldo propuesto"), 35);
    const bool devuelve = c.Moneda(QStringLiteral("con una devolución"), 60);
    bool hecho = false;
    for (int i = 0; i < n; ++i) {
        const QString articulo = c.Uno(QStringLiteral("artículo pesado"), {QStringLiteral("0000000002"), QStringLiteral("0000000004")});
        const QString peso = c.Uno(QStringLiteral("peso"), pesos.at(articulo));
        Elecciones e{{QStringLiteral("con el lector"), QStringLiteral("no")}, {QStringLiteral("artículo"), articulo},
                     {QStringLiteral("peso"), peso},
                     {QStringLiteral("con descuento"), QStringLiteral("no")},
                     {QStringLiteral("paga justo"), QStringLiteral("sí")},
                     {QStringLiteral("elige la forma con el tabulador"), QStringLiteral("no")}};
        if (i == 0) {
            e.insert(e.begin(), {QStringLiteral("saldo de apertura"), saldo});
            e.insert(e.begin(), {QStringLiteral("toma el saldo propuesto"), propuesto ? QStringLiteral("sí") : QStringLiteral("no")});
        }
        if (Tambien(c, QStringLiteral("caja: venta a peso"), e) != Resultado::Hecho)
            return hecho ? Resultado::Hecho : Resultado::Rechazado;
        hecho = true;
    }
    if (devuelve &&
        Tambien(c, QStringLiteral("caja: devolución"),
                {{QStringLiteral("líneas"), QStringLiteral("1")}, {QStringLiteral("artículo"), QStringLiteral("0000000002")},
                 {QStringLiteral("cantidad"), QStringLiteral("1")}, {QStringLiteral("con descuento"), QStringLiteral("no")},
                 {QStringLiteral("paga justo"), QStringLiteral("sí")},
                 {QStringLiteral("elige la forma con el tabulador"), QStringLiteral("no")}}) != Resultado::Hecho)
        return Resultado::Hecho;
    return Tambien(c, QStringLiteral("caja: cierre"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}});
}

// A day whose closing invoice holds, at 21 %, lines of a VAT of their own
// that round as their bases do and a class that does not, in separate
// tickets and in the order drawn: 0,83 kg of hammers (12,45: 10,29 and
// 2,16, a tenth of a cent short of 2,1609), 1,21 kg (18,15: 15,00 and 3,15,
// exact) and two hammers given back (30,00: 24,79 and 5,21, four tenths
// over 5,2059). Its lines hold 0,10 of VAT on a base of 0,50, whose 0,105
// rounds away from zero to 0,11 while its own lines' −3,05 is what their
// bases give rounded once: the invoice must charge the 0,10 collected.
Resultado pesadasDeMedioCentimo(Contexto &c)
{
    if (const std::optional<Resultado> r = cierraLaAbierta(c))
        return *r;
    const QStringList orden = c.Uno(QStringLiteral("orden"), {QStringLiteral("0,83 1,21 devolución"),
                                                              QStringLiteral("devolución 0,83 1,21"),
                                                              QStringLiteral("1,21 devolución 0,83")})
                                  .split(u' ');
    const QString saldo = QString::number(c.Entre(QStringLiteral("saldo de apertura"), 0, 200));
    const bool propuesto = c.Moneda(QStringLiteral("toma el saldo propuesto"), 35);
    bool hecho = false;
    for (const QString &que : orden) {
        Elecciones e{{QStringLiteral("con descuento"), QStringLiteral("no")},
                     {QStringLiteral("paga justo"), QStringLiteral("sí")},
                     {QStringLiteral("elige la forma con el tabulador"), QStringLiteral("no")}};
        const bool devuelve = que == QStringLiteral("devolución");
        if (devuelve) {
            e.insert(e.begin(), {{QStringLiteral("líneas"), QStringLiteral("1")},
                                 {QStringLiteral("artículo"), QStringLiteral("0000000002")},
                                 {QStringLiteral("cantidad"), QStringLiteral("2")}});
        } else {
            e.insert(e.begin(), {{QStringLiteral("con el lector"), QStringLiteral("no")},
                                 {QStringLiteral("artículo"), QStringLiteral("0000000002")},
                                 {QStringLiteral("peso"), que}});
        }
        if (!hecho) {
            e.insert(e.begin(), {QStringLiteral("saldo de apertura"), saldo});
            e.insert(e.begin(), {QStringLiteral("toma el saldo propuesto"), propuesto ? QStringLiteral("sí") : QStringLiteral("no")});
        }
        if (Tambien(c, devuelve ? QStringLiteral("caja: devolución") : QStringLiteral("caja: venta a peso"), e) !=
            Resultado::Hecho)
            return hecho ? Resultado::Hecho : Resultado::Rechazado;
        hecho = true;
    }
    return Tambien(c, QStringLiteral("caja: cierre"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}});
}

namespace {

// The accounts the closing of the till's open session needs for what it
// will invoice, by the check's own record of its tickets: the cash account
// for those paid in cash, and the output VAT account of each rate their
// rows are at. None without a session open.
QStringList cuentasDelCierre(Contexto &c)
{
    const QString ejercicio = pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia);
    const std::optional<double> abierta = enElEjercicio(ejercicio, [] { return pos::SesionCaja::SesionAbierta(kCaja); });
    QStringList out;
    if (!abierta)
        return out;
    const FilasTomadas tomadas = filasTomadas(ejercicio);
    std::vector<const Ticket *> facturados;
    for (const std::vector<Ticket *> &f : planDelCierre(porFacturarAlCierre(ejercicio, *abierta, tomadas)).facturas)
        facturados.insert(facturados.end(), f.begin(), f.end());
    for (const Ticket *t : facturados) {
        if (t->second.forma == QLatin1String("0001") && !out.contains(Maestros::CuentaDeCaja()))
            out.prepend(Maestros::CuentaDeCaja());
        for (size_t j = 0; j < t->second.filas.size(); ++j) {
            const QString iva = Maestros::CuentaDelIva(QString::number(claseDe(t->second.filas[j].first)));
            if (filaLibre(tomadas, *t, j) && !iva.isEmpty() && !out.contains(iva))
                out << iva;
        }
    }
    return out;
}

// Why the chart's window must keep an account, by the check's books: its
// journal lines in the first year that has some, or the company's own
// configuration, whose tax boxes name the output VAT accounts the office
// set up. Nothing when nothing uses it.
std::optional<QString> enUso(const QString &cuenta)
{
    const QString abierto = Abierta(data::BaseApuntes) ? QFileInfo(data::BaseApuntes->name()).fileName() : QString();
    for (const QString &ano : Ejercicios()) {
        const QString fichero = QStringLiteral("Apuntes del ejercicio%1.mdb").arg(ano);
        qint64 lineas = 0;
        DeFichero(fichero.compare(abierto, Qt::CaseInsensitive) == 0 ? data::BaseApuntes : dao::DatabaseRef{}, fichero,
                  [&](const dao::DatabaseRef &b) {
                      Filas(b, QStringLiteral("SELECT COUNT(*) FROM lineaapunte WHERE CuentaAsiento = ?"),
                            [&](dao::Recordset &r) { lineas = qint64(Numero(r.value(0))); }, {cuenta});
                  });
        if (lineas > 0)
            return QStringLiteral("tiene apuntes en el ejercicio ") + ano;
    }
    for (const Maestros::Tasa &t : Maestros::Tasas())
        if (Maestros::CuentaDelIva(QString::number(t.codigo)) == cuenta)
            return QStringLiteral("es una cuenta de la configuración de la empresa");
    return std::nullopt;
}

// An account as the office types it short: its digits before the zeros, a
// star, and those after them ("57*" for 5700000000, "477*21").
QString cuentaCorta(const QString &cuenta)
{
    static const QRegularExpression partes(QStringLiteral("^(\\d*?[1-9])(0{2,})(\\d*)$"));
    const QRegularExpressionMatch m = partes.match(cuenta);
    return m.hasMatch() ? m.captured(1) + u'*' + m.captured(3) : cuenta;
}

// The closing with an account its invoices need taken out of the chart
// first, as the office does it in the chart's window. The window keeps one
// the books use, saying why (cuenta-en-uso), and the closing goes on as
// any. One it takes out, the closing must refuse before it makes any
// invoice: none made, nothing posted, the session still open, the refusal
// naming the account and where it is given (caja-cierre-sin-cuenta). Then
// the account is given back in the same window, typed as the office types
// it with the title the window showed, and the closing runs again and
// invoices what the first one would have.
Resultado cierreSinUnaCuenta(Contexto &c, const QString &cuenta)
{
    const QString tecleada = c.MonedaAparte(QStringLiteral("la cuenta entera"), 30) ? cuenta : cuentaCorta(cuenta);
    const std::optional<QString> motivo = enUso(cuenta);
    c.Cuenta(QStringLiteral("quita del plan la cuenta %1 («%2») antes del cierre").arg(cuenta, tecleada));
    const CuentaBorrada borrada = BorraDelPlan(c, cuenta, tecleada);
    const bool sigue = EnElPlan(cuenta);
    const QString dicho = borrada.dicho.isEmpty() ? QStringLiteral("nada") : borrada.dicho.join(QStringLiteral(" / "));
    if (motivo) {
        const QString porque = QStringLiteral("La Cuenta %1 no se puede eliminar: %2.").arg(cuenta, *motivo);
        if (!sigue || !std::any_of(borrada.dicho.begin(), borrada.dicho.end(),
                                   [&](const QString &v) { return v.contains(porque); }))
            c.Falla(QStringLiteral("cuenta-en-uso"),
                    QStringLiteral("La cuenta %1, que %2, %3 del plan contable, y la ventana dice: %4")
                        .arg(cuenta, *motivo, sigue ? QStringLiteral("sigue") : QStringLiteral("se quita"), dicho));
    } else if (sigue) {
        c.Falla(QStringLiteral("cuenta-en-uso"),
                QStringLiteral("La cuenta %1, que nada usa, no se quita del plan contable, y la ventana dice: %2")
                    .arg(cuenta, dicho));
    }
    if (sigue) {
        c.Cuenta(QStringLiteral("la cuenta sigue en el plan"));
        return conLasFacturasDeLaCaja(c, [&] { return arqueo(c, true); });
    }
    c.Camino(QStringLiteral("cierre de caja sin una cuenta del plan"));
    const QString ejercicio = pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia);
    const std::vector<FacturaDeLaSerie> facturas = facturasDeLaSerie(ejercicio);
    const std::set<QString> asientos = enElEjercicio(ejercicio, [] { return AsientosDelDiario(); });
    const qsizetype vistos = c.usuario.Vistos().size();
    const Resultado primero = conLasFacturasDeLaCaja(c, [&] { return arqueo(c, true); });
    const QStringList alCerrar = c.usuario.Vistos().mid(vistos);
    QStringList mal;
    const std::vector<FacturaDeLaSerie> luego = facturasDeLaSerie(ejercicio);
    if (luego.size() != facturas.size())
        mal << QStringLiteral("hace %1 facturas").arg(qint64(luego.size() - facturas.size()));
    if (enElEjercicio(ejercicio, [] { return AsientosDelDiario(); }) != asientos)
        mal << QStringLiteral("asienta en el diario");
    const bool abierta = hayCajaAbierta(c);
    if (!abierta)
        mal << QStringLiteral("cierra la sesión");
    // Tickets of an ended year still to collect stop the closing before it
    // looks at what its invoices need: that refusal is the one owed then.
    const bool porPendientes = std::any_of(alCerrar.begin(), alCerrar.end(), [](const QString &v) {
        return v.contains(QStringLiteral("están pendientes de cobro y son del ejercicio"));
    });
    if (!porPendientes && std::none_of(alCerrar.begin(), alCerrar.end(), [&](const QString &v) {
            return v.contains(cuenta) && v.contains(QStringLiteral("Archivo → Maestro de Cuentas"));
        }))
        mal << QStringLiteral("no dice que falta la cuenta ni dónde se da de alta");
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("caja-cierre-sin-cuenta"),
                QStringLiteral("Sin la cuenta %1 en el plan contable, el cierre de caja %2 (dice: %3)")
                    .arg(cuenta, mal.join(QStringLiteral(", ")),
                         alCerrar.isEmpty() ? QStringLiteral("nada") : alCerrar.join(QStringLiteral(" / "))));
    // Given back as the office gives it, with the title the window showed.
    const QString titulo = borrada.titulo.isEmpty() ? QStringLiteral("Cuenta %1").arg(cuenta) : borrada.titulo;
    c.Cuenta(QStringLiteral("da de alta otra vez la cuenta %1 («%2»)").arg(cuenta, titulo));
    if (!DaDeAltaEnElPlan(c, cuenta, tecleada, titulo))
        c.Falla(QStringLiteral("plan-contable"),
                QStringLiteral("La cuenta %1 tecleada «%2» con el título «%3» no se da de alta en el Maestro de Cuentas")
                    .arg(cuenta, tecleada, titulo));
    if (!abierta)
        return primero;
    return Tambien(c, QStringLiteral("caja: cierre"), {{QStringLiteral("cuadra"), QStringLiteral("sí")}});
}

// F9's count and closing; now and then (drawn apart, when the session has
// something to invoice) with an account its invoices need taken out of the
// chart first: the cash account or an output VAT account, drawn. The window
// takes out only what nothing uses yet, which comes seldom: then mostly.
Resultado cierre(Contexto &c)
{
    const QStringList necesarias = hayCajaAbierta(c) ? cuentasDelCierre(c) : QStringList();
    QStringList libres;
    for (const QString &cuenta : necesarias)
        if (!enUso(cuenta))
            libres << cuenta;
    if (!c.MonedaAparte(QStringLiteral("sin una cuenta del plan"), libres.isEmpty() ? 20 : 90, !necesarias.isEmpty()))
        return conLasFacturasDeLaCaja(c, [&] { return arqueo(c, true); });
    return cierreSinUnaCuenta(c, c.UnoAparte(QStringLiteral("cuenta quitada"), libres.isEmpty() ? necesarias : libres));
}

} // namespace

void AnadeCaja(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: tickets de un artículo y cierre"), 2, ticketsDeUnArticulo});
    ops.push_back({QStringLiteral("caja: venta"), 4, [](Contexto &c) { return venta(c, false, false, false); }});
    ops.push_back({QStringLiteral("caja: venta con tarjeta"), 2, [](Contexto &c) { return venta(c, false, false, true); }});
    ops.push_back({QStringLiteral("caja: devolución"), 2, [](Contexto &c) { return venta(c, true, false, false); }});
    ops.push_back({QStringLiteral("caja: venta a peso"), 2, [](Contexto &c) { return venta(c, false, true, false); }});
    ops.push_back({QStringLiteral("caja: ticket pendiente"), 2, pendiente});
    ops.push_back({QStringLiteral("caja: cobra un pendiente"), 2, [](Contexto &c) { return pendienteCargado(c, false); }});
    ops.push_back({QStringLiteral("caja: borra un pendiente"), 2, [](Contexto &c) { return pendienteCargado(c, true); }, true});
    ops.push_back({QStringLiteral("caja: factura de un ticket"), 2, [](Contexto &c) {
                       const std::vector<double> antes = FacturasDeLaSesionAbierta(c);
                       const std::set<QString> asientos = AsientosDelDiario();
                       const Resultado r = conLasFacturasDeLaCaja(c, [&] { return facturaTicket(c); });
                       if (r == Resultado::Hecho)
                           borradaEnLaOficina(c, antes, asientos);
                       return r;
                   }});
    ops.push_back({QStringLiteral("caja: arqueo"), 2, [](Contexto &c) { return arqueo(c, false); }});
    ops.push_back({QStringLiteral("caja: cierre"), 2, cierre});
    ops.push_back({QStringLiteral("caja: artículo tecleado de nuevo"), 1, tecleadoDeNuevo});
    ops.push_back({QStringLiteral("caja: devuelve un ticket"), 1, devuelveUnTicket});
    ops.push_back({QStringLiteral("caja: movimiento de caja"), 1, movimientoDeCaja});
    // The night ends the day: the run's next step is on a later one.
    Operacion noche{QStringLiteral("caja: cierre tras medianoche"), 1, cierreTrasMedianoche};
    noche.cierraElDia = true;
    ops.push_back(noche);
    ops.push_back({QStringLiteral("caja: pesadas de un tipo y cierre"), 1, pesadasDeUnTipo});
    ops.push_back({QStringLiteral("caja: pesadas de medio céntimo y cierre"), 1, pesadasDeMedioCentimo});
}

} // namespace torvex::secuencia
