// The till's closing answered No, and taken up again: the seller counts the
// drawer (now and then answering No first when asked to store the count,
// which stores nothing), stores the count, asks for the closing and, asked
// whether she really means it, says No. Nothing of the closing may be
// stored then (no invoice, no ticket marked, the session open, the stock as
// it was), and the window stays up. She then closes from the same window, or
// leaves it for a later step; the closing, when made, stores what she
// counted and invoices what the session sold, as every closing does.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/companias/Operaciones.h"
#include "data/ventas/Facturas.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "pos/terminal/EstadoTerminal.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "secuencia/Lectura.h"

#include <QPointer>
#include <QTest>

namespace torvex::secuencia {

namespace {

using namespace caja;

const QString kRegla = QStringLiteral("caja-cierre-rehusado");

// What the session's row says of its closing: nothing while it is open,
// else the balance it closed with.
std::optional<qint64> saldoDelCierre(const QString &anio, double sesion)
{
    return enElEjercicio(anio, [&] {
        std::optional<qint64> saldo;
        Filas(data::BaseOperaciones,
              QStringLiteral("SELECT CIERREFECHA, CIERRESALDO FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? AND "
                             "NUMEROAPERTURACIERRE = ?"),
              [&](dao::Recordset &x) {
                  if (!x.value(0).isNull() && !Texto(x.value(0)).trimmed().isEmpty())
                      saldo = Centimos(Numero(x.value(1)));
              },
              {kCaja, sesion});
        return saldo;
    });
}

// How many invoices the till's series holds in that year.
int facturasDeLaCaja(const QString &anio)
{
    return enElEjercicio(anio, [] {
        int n = 0;
        Filas(data::BaseFacturas, QStringLiteral("SELECT COUNT(*) FROM FacturaTabla WHERE FACTURACanal = ?"),
              [&](dao::Recordset &x) { n = int(Numero(x.value(0))); }, {serieDeLaCaja()});
        return n;
    });
}

// Alt+C on the window with the count stored, the question answered No.
// Whether it was asked; what the till keeps held to what it kept before.
bool rehusa(Contexto &c, Terminal &t, quintavo::frmArqueoyCierre *w, const QString &anio, double sesion)
{
    const QByteArray antes = libroDeLaCaja(anio, true);
    const int facturas = facturasDeLaCaja(anio);
    const qsizetype vistos = c.usuario.Vistos().size();
    c.usuario.Responde(QStringLiteral("realizar el cierre de caja"), ui::vbNo);
    QPointer<quintavo::frmArqueoyCierre> ventana(w);
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
    static_cast<void>(QTest::qWaitFor([&] { return !ventana || c.usuario.Vistos().size() > vistos; }, 2000));
    bool preguntado = false;
    for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
        preguntado = preguntado || c.usuario.Vistos()[i].contains(QStringLiteral("realizar el cierre de caja"));
    c.Cuenta(preguntado ? QStringLiteral("pide el cierre y contesta que no")
                        : QStringLiteral("pide el cierre y no se le pregunta si lo quiere"));
    QStringList mal;
    if (!ventana || !ventana->isVisible())
        mal << QStringLiteral("la ventana del arqueo se cierra");
    if (t.Terminada())
        mal << QStringLiteral("la caja se termina");
    if (const auto saldo = saldoDelCierre(anio, sesion))
        mal << QStringLiteral("la sesión %1 queda cerrada con %2").arg(qint64(sesion)).arg(comoEnLaCaja(*saldo));
    if (const int ahora = facturasDeLaCaja(anio); ahora != facturas)
        mal << QStringLiteral("la serie de la caja pasa de %1 a %2 facturas").arg(facturas).arg(ahora);
    if (mal.isEmpty() && libroDeLaCaja(anio, true) != antes)
        mal << QStringLiteral("cambian los tickets, sus líneas o las existencias");
    if (!mal.isEmpty())
        c.Falla(kRegla, QStringLiteral("El cierre de la sesión %1, contestado que no: %2")
                            .arg(qint64(sesion))
                            .arg(mal.join(QStringLiteral("; "))));
    if (ventana) {
        ventana->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(ventana, 2000));
    }
    return preguntado;
}

// Alt+G with the figures typed, the question answered No: no count is
// stored, and the closing stays out of reach.
void rehusaElArqueo(Contexto &c, quintavo::frmArqueoyCierre *w, const QString &anio)
{
    const QByteArray antes = libroDeLaCaja(anio, true);
    const qsizetype vistos = c.usuario.Vistos().size();
    c.usuario.Responde(QStringLiteral("grabar el arqueo"), ui::vbNo);
    QPointer<quintavo::frmArqueoyCierre> ventana(w);
    QTest::keyClick(w->windowHandle(), Qt::Key_G, Qt::AltModifier);
    static_cast<void>(QTest::qWaitFor([&] { return !ventana || c.usuario.Vistos().size() > vistos; }, 2000));
    c.Cuenta(QStringLiteral("pide grabar el arqueo y contesta que no"));
    QStringList mal;
    if (!ventana || !ventana->isVisible())
        mal << QStringLiteral("la ventana del arqueo se cierra");
    else if (ventana->ArqueoGrabado() != 0)
        mal << QStringLiteral("la ventana da el arqueo %1 por grabado").arg(qint64(ventana->ArqueoGrabado()));
    if (libroDeLaCaja(anio, true) != antes)
        mal << QStringLiteral("cambia lo que guarda la caja");
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("caja-arqueo-rehusado"),
                QStringLiteral("El arqueo, contestado que no se grabe: %1").arg(mal.join(QStringLiteral("; "))));
    if (ventana) {
        ventana->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(ventana, 2000));
    }
}

// F9: the drawer counted (agreeing or not), now and then its storing
// refused first, the count stored, the closing refused; then, in the same
// window, the closing made, or the window left.
Resultado cierreRehusado(Contexto &c)
{
    if (!hayCajaAbierta(c))
        return Resultado::Nada;
    ComoSeCuenta k;
    k.descuadre = c.Moneda(QStringLiteral("cuadra"), 70) ? 0 : c.Entre(QStringLiteral("descuadre en céntimos"), -300, 300);
    k.cierra = c.Moneda(QStringLiteral("lo retoma en la ventana"), 60);
    const bool sinArqueo = c.Moneda(QStringLiteral("rehúsa antes grabar el arqueo"), 40);
    const QString anio = ejercicioDeLaCaja(c);
    if (sinArqueo)
        k.tecleado = [&](Terminal &, quintavo::frmArqueoyCierre *w, const Recuento &) { rehusaElArqueo(c, w, anio); };
    double sesion = 0;
    bool preguntado = false;
    k.grabado = [&](Terminal &t, quintavo::frmArqueoyCierre *w, const Recuento &) {
        sesion = pos::terminal().NumeroAperturaActiva;
        preguntado = rehusa(c, t, w, anio, sesion);
        if (preguntado && k.cierra)
            c.Camino(QStringLiteral("cierre de caja rehusado y retomado en su ventana"));
    };
    std::optional<Recuento> contado;
    bool cerrada = false;
    k.despues = [&](Terminal &t, const Recuento &r, bool grabado) {
        if (!grabado || sesion == 0)
            return;
        contado = r;
        cerrada = t.Terminada();
        c.Cuenta(cerrada ? QStringLiteral("la caja queda cerrada") : QStringLiteral("la caja sigue abierta"));
    };
    const Resultado hecho = EnElArqueo(c, k);
    if (!contado)
        return hecho;
    // Closed, with the total counted; or open, with nothing of a closing.
    const std::optional<qint64> saldo = saldoDelCierre(anio, sesion);
    const qint64 total = contado->contado + contado->contadoOtros;
    if (cerrada && saldo != total)
        c.Falla(kRegla, QStringLiteral("La sesión %1, cerrada tras contestar que no una vez, guarda %2; contó %3")
                            .arg(qint64(sesion))
                            .arg(saldo ? comoEnLaCaja(*saldo) : QStringLiteral("que sigue abierta"), comoEnLaCaja(total)));
    if (!cerrada && saldo)
        c.Falla(kRegla, QStringLiteral("La caja sigue abierta y la sesión %1 se guarda cerrada con %2")
                            .arg(qint64(sesion))
                            .arg(comoEnLaCaja(*saldo)));
    return hecho;
}

} // namespace

void AnadeCajaCierre2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: cierre rehusado"), 1, cierreRehusado});
}

} // namespace torvex::secuencia
