// The shop's till, its program's windows run in this process on the
// company TORVEX made: the seller logs in and the session opens with the
// cash she counts, then tickets paid in cash or by card, left pending and
// paid later, returns, goods sold by weight, the invoice of a ticket (F12),
// the count and the closing.

#include "secuencia/Operaciones.h"

#include "data/companias/Operaciones.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "programs/QuintavoTerm/frmConsultaTickets.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace torvex::secuencia {

namespace {

using quintavo::PosAb;

const QString kCaja = QStringLiteral("0001");

QString importe(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }
double cifra(const QString &texto) { return QString(texto).remove(u'.').replace(u',', u'.').remove(QChar(0x20AC)).trimmed().toDouble(); }

// The tickets of the till as stored: every row of their headers and lines.
QByteArray tickets()
{
    QByteArray imagen;
    if (!data::BaseAlbaranes.isSet() || !data::BaseAlbaranes->isOpen())
        return imagen;
    data::BaseAlbaranes->AppendRows(imagen,
                                    QStringLiteral("SELECT * FROM AlbaranesTabla WHERE TRIM(COALESCE(ALBARANCodigoCaja, "
                                                   "'')) <> '' ORDER BY rowid"));
    return imagen;
}

QByteArray todo()
{
    QByteArray imagen = tickets();
    if (data::BaseFacturas.isSet() && data::BaseFacturas->isOpen())
        data::BaseFacturas->AppendRows(imagen, QStringLiteral("SELECT * FROM FacturaTabla ORDER BY rowid"));
    if (data::BaseOperaciones.isSet() && data::BaseOperaciones->isOpen()) {
        data::BaseOperaciones->AppendRows(imagen, QStringLiteral("SELECT * FROM ARQUEOCAJA ORDER BY rowid"));
        data::BaseOperaciones->AppendRows(imagen, QStringLiteral("SELECT * FROM APERTURACIERRECAJA ORDER BY rowid"));
    }
    return imagen;
}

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
        if (!v) {
            if (++*intentos > 500)
                reloj->stop();
            return;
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

// The keys the seller types go where the screen has its focus.
void teclea(PosAb *p, const QString &texto, bool intro = true)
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

// Whether the till's session is open, in the year the till works in.
bool hayCajaAbierta(Contexto &c);

// The till as its seller starts it: her user chosen on the start window,
// her password typed, the sales screen up with the session open (a new one
// opened with the cash she counts). Everything let go when it ends; the
// closing ends the terminal itself.
class Caja
{
public:
    explicit Caja(Contexto &c) : c_(c)
    {
        c.escritorio.Recoge();
        const bool abierta = hayCajaAbierta(c);
        otro_ = std::make_unique<OtroPrograma>();
        pos::terminal() = pos::EstadoTerminal{};
        pos::FijaFinTerminal([this] { terminada_ = true; });
        pos::FijaAntesDeCerrar({});
        // As the terminal's start leaves the program.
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
        if (!abierta) {
            const double saldo = c.Entre(QStringLiteral("saldo de apertura"), 0, 200);
            c.Cuenta(QStringLiteral("abre la caja con %1").arg(importe(saldo)));
            enLaVentana<quintavo::frmApertura>(c, &esperas_, [saldo](quintavo::frmApertura *a) {
                QTest::keyClicks(a->txtCantidad(), importe(saldo));
                QTest::keyClick(a->txtCantidad(), Qt::Key_Return);
            });
        }
        if (!venta_->Carga())
            return;
        activa();
        dentro_ = true;
    }

    ~Caja()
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

    Caja(const Caja &) = delete;
    Caja &operator=(const Caja &) = delete;

    bool Dentro() const { return dentro_; }
    bool Terminada() const { return terminada_; }
    PosAb *Venta() const { return venta_.get(); }

    // As a desktop does once a window over the sales screen closes.
    void activa()
    {
        venta_->activateWindow();
        if (!QTest::qWaitForWindowActive(venta_.get(), 2000))
            c_.Falla(QStringLiteral("caja-ventana"), QStringLiteral("La pantalla de venta no vuelve a activarse"));
    }

    // The lines typed into the ticket on screen: an article's code without
    // its zeros, Enter, its quantity, Enter. False (and said) when they did
    // not reach the ticket.
    bool lineas(const std::vector<std::pair<QString, QString>> &lineas)
    {
        ui::FlexGrid *g = venta_->POSREJA();
        const int antes = g->Rows();
        for (const auto &[articulo, cantidad] : lineas) {
            teclea(venta_.get(), QString::number(articulo.toLongLong()));
            teclea(venta_.get(), cantidad);
        }
        if (g->Rows() - antes == int(lineas.size()))
            return true;
        c_.Falla(QStringLiteral("caja-teclado"),
                 QStringLiteral("Se han tecleado %1 líneas y el ticket tiene %2 más")
                     .arg(lineas.size())
                     .arg(g->Rows() - antes));
        return false;
    }

    // F5: the payment window, the method chosen (the till's own is cash),
    // what the customer hands over typed (nothing for a return), F5.
    void cobra(bool tarjeta, const QString &entrega)
    {
        enLaVentana<quintavo::FCobrar>(c_, &esperas_, [tarjeta, entrega](quintavo::FCobrar *d) {
            if (tarjeta) {
                d->Combo1()->setFocus();
                for (int i = 0; i < d->Combo1()->count() && !d->Combo1()->currentText().startsWith(QLatin1String("0006")); ++i)
                    QTest::keyClick(d->Combo1(), Qt::Key_Down);
                d->Text4()->setFocus();
            }
            QTest::keyClicks(d->Text4(), entrega);
            QTest::keyClick(d->Text4(), Qt::Key_Return);
            QTest::keyClick(d, Qt::Key_F5);
        });
        tecla(venta_.get(), Qt::Key_F5);
        activa();
    }

    // F8: a stored ticket of that number loaded on the screen.
    bool carga(double numero)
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

    // F9: the count's window; the cash and the other money counted typed
    // (`descuadre` cents off what the till says), the count stored
    // unprinted; then, when asked, the closing.
    void cuenta(int descuadre, bool cierra)
    {
        Contexto &c = c_;
        enLaVentana<quintavo::frmArqueoyCierre>(c_, &esperas_, [descuadre, cierra, &c](quintavo::frmArqueoyCierre *w) {
            QApplication::processEvents();
            ui::FlexGrid *a = w->GridArqueo();
            const double efectivo = cifra(a->TextMatrix(1, 2)) + descuadre / 100.0;
            const double otros = cifra(a->TextMatrix(2, 2));
            c.Cuenta(QStringLiteral("cuenta %1 en efectivo y %2 en otros").arg(importe(efectivo), importe(otros)));
            if (!a->isEditing())
                a->EditCell();
            if (a->isEditing()) {
                a->setEditText(QString());
                QTest::keyClicks(a->editorWidget(), importe(efectivo));
                QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            }
            if (a->EditCell()) {
                a->setEditText(QString());
                QTest::keyClicks(a->editorWidget(), importe(otros));
                QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            }
            c.usuario.Responde(QStringLiteral("grabar el arqueo"), ui::vbYes);
            w->ToolClick(QStringLiteral("Arqueo"));
            if (cierra && w->ArqueoGrabado() > 0) {
                c.usuario.Responde(QStringLiteral("realizar el cierre de caja"), ui::vbYes);
                w->ToolClick(QStringLiteral("Cierre"));
            }
            w->ToolClick(QStringLiteral("Salir"));
        });
        tecla(venta_.get(), Qt::Key_F9);
        if (!terminada_)
            activa();
    }

    // F12: the invoice of the ticket on screen, for the customer typed (the
    // ticket's own when none is), made with "Facturar"; its window closed
    // once it shows what it stored.
    void factura(const QString &cliente)
    {
        c_.usuario.Responde(QStringLiteral("realizar una factura del ticket"), ui::vbYes);
        enLaVentana<quintavo::IMFACTERMINAL>(c_, &esperas_, [cliente](quintavo::IMFACTERMINAL *f) {
            QApplication::processEvents();
            if (!cliente.isEmpty()) {
                f->cText72->setFocus();
                f->cText72->selectAll();
                QTest::keyClicks(f->cText72, cliente);
                QTest::keyClick(f->cText72, Qt::Key_Return);
            }
            if (ui::CommandBarTool *t = f->ActiveBar22->Tools(QStringLiteral("Facturar")); t && t->Enabled())
                f->ActiveBar22_ToolClick(QStringLiteral("Facturar"));
            if (f->isVisible())
                if (ui::CommandBarTool *t = f->ActiveBar22->Tools(QStringLiteral("Salir")))
                    t->action()->trigger();
        });
        tecla(venta_.get(), Qt::Key_F12);
        activa();
    }

private:
    Contexto &c_;
    QObject esperas_; // what waits for the till's windows
    std::unique_ptr<OtroPrograma> otro_;
    std::unique_ptr<quintavo::FInicio> inicio_;
    std::unique_ptr<PosAb> venta_;
    bool dentro_ = false;
    bool terminada_ = false;
};

// The answers the seller gives to what the till asks at every turn: nothing
// printed (the till has no printer).
void respuestasDeLaCaja(Contexto &c)
{
    c.usuario.SiempreResponde(QStringLiteral("imprimir"), ui::vbNo);
    c.usuario.SiempreResponde(QStringLiteral("Imprimir"), ui::vbNo);
}

std::vector<std::pair<QString, QString>> lineasAlAzar(Contexto &c, bool devolucion)
{
    std::vector<std::pair<QString, QString>> v;
    const int n = c.Entre(QStringLiteral("líneas"), 1, devolucion ? 1 : 3);
    // One line an article: a code read again adds to its line.
    QStringList quedan = Maestros::Articulos();
    for (int i = 0; i < n; ++i) {
        const QString articulo = c.Uno(QStringLiteral("artículo"), quedan);
        quedan.removeAll(articulo);
        const int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 5);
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

// What the customer hands over for the total shown: the exact amount, or
// a note above it in cash.
QString entrega(Contexto &c, PosAb *p, bool tarjeta)
{
    const double total = cifra(p->Totaleuro()->text());
    if (total < 0)
        return {};
    if (tarjeta || c.Moneda(QStringLiteral("paga justo"), 40))
        return importe(total);
    for (double billete : {5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0})
        if (billete >= total)
            return importe(billete);
    return importe(total);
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

// What the till finds when it starts on that day, in the year it works in
// (the year before, while a session of New Year's Eve is open).
template <typename F>
auto enElEjercicioDeLaCaja(Contexto &c, F &&lee)
{
    return enElEjercicio(pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia), lee);
}

bool hayCajaAbierta(Contexto &c)
{
    return enElEjercicioDeLaCaja(c, [] { return pos::SesionCaja::SesionAbierta(kCaja).has_value(); });
}

// The till started, the seller's work done on it, the till let go: done when
// anything the till keeps changed, in the year the till works in or in
// TORVEX's.
Resultado enLaCaja(Contexto &c, const std::function<void(Caja &)> &trabajo)
{
    const QString ejercicio = pos::SesionCaja::EjercicioDeLaCaja(kCaja, c.dia);
    const auto lee = [&] { return todo() + enElEjercicio(ejercicio, [] { return todo(); }); };
    const QByteArray antes = lee();
    {
        Caja k(c);
        if (k.Dentro())
            trabajo(k);
    }
    return lee() != antes ? Resultado::Hecho : Resultado::Rechazado;
}

// A sale paid at once, in cash or by card, or a return paid out: the
// lines typed, F5.
Resultado venta(Contexto &c, bool devolucion, bool aPeso, bool tarjeta)
{
    respuestasDeLaCaja(c);
    return enLaCaja(c, [&](Caja &k) {
        std::vector<std::pair<QString, QString>> lineas;
        if (aPeso)
            lineas = {{c.Uno(QStringLiteral("artículo"), Maestros::Articulos()),
                       c.Uno(QStringLiteral("peso"), {QStringLiteral("0,375"), QStringLiteral("1,25"), QStringLiteral("0,8"),
                                                       QStringLiteral("2,125")})}};
        else
            lineas = lineasAlAzar(c, devolucion);
        c.Cuenta(QStringLiteral("%1 de %2").arg(devolucion ? QStringLiteral("devolución") : QStringLiteral("ticket"),
                                                describe(lineas)));
        if (!k.lineas(lineas))
            return;
        const QString dado = entrega(c, k.Venta(), tarjeta);
        c.Cuenta(dado.isEmpty() ? QStringLiteral("total %1, se devuelve").arg(k.Venta()->Totaleuro()->text())
                                : QStringLiteral("total %1, %2 %3")
                                      .arg(k.Venta()->Totaleuro()->text(),
                                           tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo"), dado));
        k.cobra(tarjeta, dado);
    });
}

// A ticket left pending with F10.
Resultado pendiente(Contexto &c)
{
    respuestasDeLaCaja(c);
    return enLaCaja(c, [&](Caja &k) {
        const auto lineas = lineasAlAzar(c, false);
        c.Cuenta(QStringLiteral("ticket de %1, pendiente de cobro").arg(describe(lineas)));
        if (!k.lineas(lineas))
            return;
        c.usuario.Responde(QStringLiteral("pendiente de cobro"), ui::vbYes);
        tecla(k.Venta(), Qt::Key_F10);
    });
}

// The tickets of the till's open session that F8 lists, paid or pending.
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

// A pending ticket loaded with F8, then paid, or deleted with F3.
Resultado pendienteCargado(Contexto &c, bool borra)
{
    respuestasDeLaCaja(c);
    const std::vector<double> hay = enElEjercicioDeLaCaja(c, [] { return ticketsDeLaCaja(true); });
    if (hay.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("ticket"), hay);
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
        const QString dado = entrega(c, k.Venta(), false);
        c.Cuenta(QStringLiteral("lo cobra: total %1, en efectivo %2").arg(k.Venta()->Totaleuro()->text(), dado));
        k.cobra(false, dado);
    });
}

// F12: the invoice of a new ticket typed, or of a paid one loaded with F8.
Resultado facturaTicket(Contexto &c)
{
    respuestasDeLaCaja(c);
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
        c.Cuenta(QStringLiteral("F12: factura del ticket %1%2")
                     .arg(k.Venta()->NTic()->text(), cliente.isEmpty() ? QString() : QStringLiteral(" a ") + cliente));
        k.factura(cliente);
    });
}

// F9: the count, and the closing after it.
Resultado arqueo(Contexto &c, bool cierre)
{
    respuestasDeLaCaja(c);
    if (cierre && !hayCajaAbierta(c))
        return Resultado::Nada;
    const int descuadre = c.Moneda(QStringLiteral("cuadra"), 70) ? 0 : c.Entre(QStringLiteral("descuadre en céntimos"), -300, 300);
    return enLaCaja(c, [&](Caja &k) {
        c.Cuenta(cierre ? QStringLiteral("cierre de caja") : QStringLiteral("arqueo de caja"));
        k.cuenta(descuadre, cierre);
        if (cierre && !k.Terminada())
            c.Cuenta(QStringLiteral("la caja sigue abierta"));
    });
}

} // namespace

void AnadeCaja(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: venta"), 4, [](Contexto &c) { return venta(c, false, false, false); }});
    ops.push_back({QStringLiteral("caja: venta con tarjeta"), 2, [](Contexto &c) { return venta(c, false, false, true); }});
    ops.push_back({QStringLiteral("caja: devolución"), 2, [](Contexto &c) { return venta(c, true, false, false); }});
    ops.push_back({QStringLiteral("caja: venta a peso"), 2, [](Contexto &c) { return venta(c, false, true, false); }});
    ops.push_back({QStringLiteral("caja: ticket pendiente"), 2, pendiente});
    ops.push_back({QStringLiteral("caja: cobra un pendiente"), 2, [](Contexto &c) { return pendienteCargado(c, false); }});
    ops.push_back({QStringLiteral("caja: borra un pendiente"), 2, [](Contexto &c) { return pendienteCargado(c, true); }, true});
    ops.push_back({QStringLiteral("caja: factura de un ticket"), 2, facturaTicket});
    ops.push_back({QStringLiteral("caja: arqueo"), 2, [](Contexto &c) { return arqueo(c, false); }});
    ops.push_back({QStringLiteral("caja: cierre"), 2, [](Contexto &c) { return arqueo(c, true); }});
}

} // namespace torvex::secuencia
