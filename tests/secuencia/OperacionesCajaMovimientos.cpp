// Money put into the drawer or taken out of it with F4, in cash or by card,
// with a concept or none, or refused for an amount that moves nothing; and
// a ticket paid with less handed over than its total, the till's question
// answered Yes. The journal entry of a movement in cash is the check's own:
// the group's account against the cash account, for what was typed, under
// the concept typed (or the movement's number); by card it posts nothing.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/companias/Movimientos.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "documents/contabilizacion/Asiento.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "secuencia/Lectura.h"

#include <QLabel>

namespace torvex::secuencia {

namespace {

using quintavo::PosAb;
using namespace caja;

constexpr const char *kCuentaCaja = "5700000000";
// Where the movements of a group with no account of its own are posted.
constexpr const char *kCuentaSinGrupo = "6290000000";

QString euros(qint64 centimos) { return comoEnLaCaja(centimos); }

// The account a group's movements go to, as the office set the group up.
QString cuentaDelGrupo(const QString &grupo)
{
    QString cuenta;
    if (Abierta(data::BaseMovimientos))
        Filas(data::BaseMovimientos, QStringLiteral("SELECT SUBCTA FROM GRUPOS WHERE CODGRUP = ?"),
              [&](dao::Recordset &r) { cuenta = Texto(r.value(0)); }, {grupo.rightJustified(4, u'0')});
    return cuenta.isEmpty() ? QString::fromLatin1(kCuentaSinGrupo) : cuenta;
}

struct LineaDelDiario {
    QString cuenta;
    qint64 debe = 0, haber = 0;
    QString concepto;
    bool operator==(const LineaDelDiario &) const = default;
};
QString enElDiario(const std::vector<LineaDelDiario> &v)
{
    QStringList t;
    for (const LineaDelDiario &l : v)
        t << QStringLiteral("%1 %2 %3 «%4»")
                 .arg(l.cuenta, l.debe ? QStringLiteral("debe") : QStringLiteral("haber"), euros(l.debe ? l.debe : l.haber),
                      l.concepto);
    return t.isEmpty() ? QStringLiteral("nada") : t.join(QStringLiteral(", "));
}

// The journal's new lines of that movement, by its document and the till's series.
std::vector<LineaDelDiario> lineasDelMovimiento(const std::set<QString> &antes, double numero)
{
    std::vector<LineaDelDiario> v;
    if (!Abierta(data::BaseApuntes))
        return v;
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT NumeroAsiento, CuentaAsiento, DebeAsiento, HaberAsiento, ConceptoAsiento FROM lineaapunte "
                         "WHERE TRIM(DocumentoAsiento) = ? AND UPPER(TRIM(Canal)) = ? ORDER BY NumeroAsiento, NumeroLinea"),
          [&](dao::Recordset &r) {
              if (!antes.count(Texto(r.value(0))))
                  // The journal keeps pesetas.
                  v.push_back({Texto(r.value(1)), Centimos(Numero(r.value(2)) / data::PesetasPorEuro),
                               Centimos(Numero(r.value(3)) / data::PesetasPorEuro), Texto(r.value(4))});
          },
          {documents::DocumentoAsiento(numero), serieDeLaCaja()});
    return v;
}

// F4 of group 1 (in) or 2 (out), in cash or by card, the concept typed or
// left empty; now and then an amount that moves nothing, refused.
Resultado movimientoDeUnGrupo(Contexto &c)
{
    if (ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    MovimientoTecleado m;
    const bool sale = c.Moneda(QStringLiteral("sale del cajón"), 50);
    m.grupo = sale ? QStringLiteral("2") : QStringLiteral("1");
    m.tarjeta = c.Moneda(QStringLiteral("movimiento con tarjeta"), 40);
    const bool sinConcepto = c.Moneda(QStringLiteral("sin concepto"), 40);
    m.concepto = sinConcepto ? QString() : sale ? QStringLiteral("Compra de sellos") : QStringLiteral("Fondo de la tienda");
    const qint64 centimos = c.Entre(QStringLiteral("céntimos del movimiento"), 1, 3000);
    m.cantidad = euros(centimos);
    if (c.MonedaNueva(QStringLiteral("importe que no mueve nada"), 20)) {
        m.cantidad = c.Uno(QStringLiteral("importe rehusado"), {QString(), QStringLiteral("0")});
        m.rehusado = QStringLiteral("Teclee el importe del movimiento");
    } else if (c.MonedaNueva(QStringLiteral("grupo que no existe"), 15)) {
        // The company has groups 1 and 2 only.
        m.grupo = QStringLiteral("9");
        m.rehusado = QStringLiteral("No existe el grupo de movimientos «0009»");
    }
    c.Cuenta(QStringLiteral("F4 del grupo %1%2, %3 «%4»: %5")
                 .arg(m.grupo, m.tarjeta ? QStringLiteral(" con tarjeta") : QStringLiteral(" en efectivo"),
                      sinConcepto ? QStringLiteral("sin concepto") : QStringLiteral("concepto"), m.concepto,
                      m.cantidad.isEmpty() ? QStringLiteral("sin importe") : m.cantidad));
    // The till posts into the journal of the year it works in, which need
    // not be TORVEX's: the entries already there are that journal's own.
    const std::set<QString> antes = enElEjercicioDeLaCaja(c, [] { return AsientosDelDiario(); });
    const QString cuentaGrupo = cuentaDelGrupo(m.grupo);
    bool guardado = false;
    const Resultado r = EnElMovimiento(c, m, [&](std::optional<double> numero) {
        guardado = numero.has_value();
        if (!m.rehusado.isEmpty()) {
            c.Camino(m.grupo == QLatin1String("9") ? QStringLiteral("movimiento de caja de un grupo que no existe")
                                                   : QStringLiteral("movimiento de caja sin importe"));
            return;
        }
        if (!numero)
            return;
        if (m.tarjeta)
            c.Camino(QStringLiteral("movimiento de caja con tarjeta"));
        else if (sinConcepto)
            c.Camino(QStringLiteral("movimiento de caja sin concepto"));
        if (!m.tarjeta && cuentaGrupo != QLatin1String(kCuentaSinGrupo))
            c.Camino(QStringLiteral("movimiento de caja a la cuenta de su grupo"));
        // By card the drawer's cash is not touched and nothing is posted.
        std::vector<LineaDelDiario> debe;
        if (!m.tarjeta) {
            const QString concepto =
                sinConcepto ? QStringLiteral("Movimiento de caja nº %1").arg(qint64(*numero)) : m.concepto;
            const LineaDelDiario caja{QString::fromLatin1(kCuentaCaja), sale ? 0 : centimos, sale ? centimos : 0, concepto};
            const LineaDelDiario grupo{cuentaGrupo, sale ? centimos : 0, sale ? 0 : centimos, concepto};
            debe = sale ? std::vector{grupo, caja} : std::vector{caja, grupo};
        }
        const std::vector<LineaDelDiario> hay = lineasDelMovimiento(antes, *numero);
        c.Cuenta(QStringLiteral("el movimiento nº %1 se asienta: %2").arg(qint64(*numero)).arg(enElDiario(hay)));
        if (hay != debe)
            c.Falla(QStringLiteral("caja-movimiento-asiento"),
                    QStringLiteral("El movimiento nº %1 (grupo %2, %3, %4) debe asentar %5 y asienta %6")
                        .arg(QString::number(qint64(*numero)), m.grupo,
                             m.tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo"), m.cantidad,
                             enElDiario(debe), enElDiario(hay)));
    });
    return r == Resultado::Nada && !m.rehusado.isEmpty() && !guardado ? Resultado::Rechazado : r;
}

// A ticket paid with less than its total handed over, in cash or by card:
// the till asks, the seller answers Yes, and the ticket is paid for its
// whole total, the window showing what is missing and no change.
Resultado cobroConEntregaCorta(Contexto &c)
{
    if (ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("de la entrega corta"));
    const bool tarjeta = c.Moneda(QStringLiteral("entrega corta con tarjeta"), 40);
    const int menos = c.Entre(QStringLiteral("céntimos que faltan"), 1, 2000);
    c.Cuenta(QStringLiteral("ticket de %1, %2 céntimos de menos %3")
                 .arg(describe(lineas))
                 .arg(menos)
                 .arg(tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo")));
    return EnLaVenta(c, [&](Venta &v) {
        PosAb *p = v.Pantalla();
        for (const auto &[a, q] : lineas) {
            teclea(p, QString::number(a.toLongLong()));
            teclea(p, q);
        }
        if (v.lineasEnPantalla() != int(lineas.size())) {
            c.Falla(QStringLiteral("caja-teclado"),
                    QStringLiteral("Tecleadas %1 líneas, el ticket tiene %2").arg(lineas.size()).arg(v.lineasEnPantalla()));
            c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
            tecla(p, Qt::Key_F6);
            return;
        }
        qint64 total = 0;
        for (const auto &[a, q] : lineas)
            total += Maestros::PrecioCaja(a) * q.toLongLong();
        // Never down to nothing: that is asked for again, not questioned.
        const qint64 dado = std::max<qint64>(1, total - menos);
        if (dado >= total)
            return;
        const qsizetype vistos = c.usuario.Vistos().size();
        c.usuario.Responde(QStringLiteral("menor que el total del ticket"), ui::vbYes);
        c.Cuenta(QStringLiteral("entrega %1 de %2").arg(euros(dado), euros(total)));
        if (!v.CobraEntregando(tarjeta, dado))
            return;
        bool preguntado = false;
        for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
            preguntado = preguntado || c.usuario.Vistos()[i].contains(QStringLiteral("menor que el total del ticket"));
        if (!preguntado || p->POSREJA()->Rows() > 2)
            c.Falla(QStringLiteral("caja-entrega-corta"),
                    QStringLiteral("Con %1 entregados de %2, la caja %3")
                        .arg(euros(dado), euros(total),
                             !preguntado ? QStringLiteral("no pregunta si se cobra") : QStringLiteral("no cobra el ticket")));
        c.Camino(QStringLiteral("cobro con entrega corta en la caja"));
    });
}

} // namespace

void AnadeCajaMovimientos(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: movimiento de un grupo"), 1, movimientoDeUnGrupo});
    ops.push_back({QStringLiteral("caja: cobro con entrega corta"), 1, cobroConEntregaCorta});
}

} // namespace torvex::secuencia
