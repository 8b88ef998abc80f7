// A line's cells typed over on the sales screen before the ticket is paid:
// its discount within the seller's limit, above it (refused, the line back
// at no discount, whatever it had before), cleared; its quantity too large
// or left empty (refused, then the one meant typed over it); and the price
// and the description she has no right to change. What the line then
// collects is the check's own figure, and the ticket is paid and recorded
// at it, so that the count, the closing and its invoice hold it.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/ventas/Albaranes.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "secuencia/Lectura.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace torvex::secuencia {

namespace {

using quintavo::PosAb;
using namespace caja;

// The seller's own limit, as the company was set up (her Permisos row); no
// article of the check's has a till discount of its own.
constexpr int kLimiteCentesimas = 1500;

// A percentage as typed ("12,5"), in hundredths of a percent.
int centesimas(const QString &texto) { return int(std::llround(QString(texto).replace(u',', u'.').toDouble() * 100)); }

double cifra(const QString &texto) { return QString(texto).remove(u'.').replace(u',', u'.').remove(QChar(0x20AC)).trimmed().toDouble(); }

// What so many units of an article (kept to the thousandth) collect at the
// till's price less that discount, to the cent, half away from zero.
qint64 importeConDescuento(const QString &articulo, double unidades, int descuento)
{
    const __int128 bruto =
        __int128(Maestros::PrecioCaja(articulo)) * std::llround(unidades * 1000) * (10000 - descuento);
    return qint64((bruto + (bruto < 0 ? -5000000 : 5000000)) / 10000000);
}

bool dichoDesde(Contexto &c, qsizetype desde, const QString &texto)
{
    for (qsizetype i = desde; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(texto))
            return true;
    return false;
}

// The stored discount of an article's line of a ticket, in hundredths.
std::optional<int> descuentoGuardado(double numero, const QString &articulo)
{
    std::optional<int> d;
    Filas(data::BaseAlbaranes,
          QStringLiteral("SELECT ALBARAN2Descuento FROM ALBARANESLineas WHERE ALBARAN2Canal = ? AND ALBARAN2Numero = ? "
                         "AND ALBARAN2CodArticulo = ?"),
          [&](dao::Recordset &r) { d = int(std::llround(Numero(r.value(0)) * 100)); },
          {serieDeLaCaja(), numero, articulo});
    return d;
}

// F5 with less handed over than the total (the question answered No) or
// nothing at all (cash or card): the payment window stays up, saying so,
// and is left with Esc. Nothing is stored, the ticket stays on the screen
// as it was; whether the window came up.
bool cobroRehusado(Contexto &c, Venta &v, const QString &intento, bool tarjeta, qint64 total, qint64 corta)
{
    PosAb *p = v.Pantalla();
    const QByteArray antes = libroDeLaCaja(ejercicioDeLaCaja(c), true);
    const QString totalAntes = p->Totaleuro()->text();
    const int lineasAntes = v.lineasEnPantalla();
    const qsizetype desde = c.usuario.Vistos().size();
    const bool esCorta = intento == QLatin1String("entrega corta");
    c.usuario.Responde(QStringLiteral("menor que el total del ticket"), ui::vbNo);
    QObject dueno;
    bool vista = false, seQueda = false;
    enLaVentana<quintavo::FCobrar>(c, &dueno, [&](quintavo::FCobrar *d) {
        vista = true;
        QComboBox *metodo = d->Combo1();
        const QString forma = tarjeta ? QStringLiteral("0006") : QStringLiteral("0001");
        metodo->setFocus();
        for (int n = metodo->count(); n > 0 && !metodo->currentText().startsWith(forma); --n)
            QTest::keyClick(metodo, Qt::Key_Down);
        d->Text4()->setFocus();
        if (esCorta)
            QTest::keyClicks(d->Text4(), comoEnLaCaja(corta));
        QTest::keyClick(d, Qt::Key_F5);
        seQueda = d->isVisible();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    tecla(p, Qt::Key_F5);
    v.activa();
    QStringList mal;
    if (!vista)
        mal << QStringLiteral("F5 no abre el cobro");
    if (vista && !seQueda)
        mal << QStringLiteral("el cobro se cierra");
    const QString debe = esCorta ? QStringLiteral("La cantidad entregada es menor que el total del ticket")
                         : tarjeta ? QStringLiteral("Un pago con «0006")
                                   : QStringLiteral("Por favor, Introduzca la cantidad entregada");
    if (vista && !dichoDesde(c, desde, debe))
        mal << QStringLiteral("no dice «%1»").arg(debe);
    if (libroDeLaCaja(ejercicioDeLaCaja(c), true) != antes)
        mal << QStringLiteral("cambia el libro de la caja");
    if (p->Totaleuro()->text() != totalAntes || v.lineasEnPantalla() != lineasAntes)
        mal << QStringLiteral("el ticket queda con %1 líneas por «%2»").arg(v.lineasEnPantalla()).arg(p->Totaleuro()->text());
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("caja-cobro-rehusado"),
                QStringLiteral("Un ticket de %1, cobrado %2 con %3: %4")
                    .arg(comoEnLaCaja(total), tarjeta ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo"),
                         esCorta ? comoEnLaCaja(corta) : QStringLiteral("nada"), mal.join(QStringLiteral("; "))));
    return vista;
}

QString porcentaje(int centesimas) { return QString::number(centesimas / 100.0).replace(u'.', u','); }

const QString kAdmitido = QStringLiteral("descuento admitido"), kDeMas = QStringLiteral("descuento de más"),
              kDeMasSobreOtro = QStringLiteral("descuento de más sobre otro"), kVaciado = QStringLiteral("descuento vaciado"),
              kPrecio = QStringLiteral("precio sin permiso"), kDescripcion = QStringLiteral("descripción sin permiso"),
              kCantidadDeMas = QStringLiteral("cantidad de más"), kCantidadVacia = QStringLiteral("cantidad vacía");

Resultado celdaDeUnaLinea(Contexto &c)
{
    if (ejercicioDeLaCaja(c) != QString::number(c.dia.year()))
        return Resultado::Nada;
    const auto lineas = lineasAlAzar(c, false, QStringLiteral("de la celda"));
    const QString que = c.Uno(QStringLiteral("en la celda"), {kAdmitido, kDeMas, kDeMasSobreOtro, kVaciado, kPrecio, kDescripcion,
                                                                 kCantidadDeMas, kCantidadVacia});
    const auto &[articulo, cantidad] = lineas[size_t(c.Entre(QStringLiteral("línea de la celda"), 0, int(lineas.size()) - 1))];
    // Equal to the limit is still within it; a hundredth over is not.
    const QString bueno = c.Uno(kAdmitido, {QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("12,5"), QStringLiteral("15")});
    const QString malo = c.Uno(kDeMas, {QStringLiteral("15,01"), QStringLiteral("16"), QStringLiteral("40"), QStringLiteral("100")});
    // A quantity refused, then the one meant typed over it.
    const QString grande = c.Uno(kCantidadDeMas, {QStringLiteral("100000"), QStringLiteral("250000"), QStringLiteral("8412345678905")});
    const QString buena = c.Uno(QStringLiteral("cantidad buena"), {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1,5")});
    const bool tarjeta = c.Moneda(QStringLiteral("con tarjeta"), 30);
    // Now and then F5 first with too little handed over, or nothing.
    const QString intento = c.Moneda(QStringLiteral("cobro rehusado antes"), 30)
                                ? c.Uno(QStringLiteral("cobro rehusado"), {QStringLiteral("entrega corta"), QStringLiteral("sin entrega")})
                                : QString();
    const bool tarjetaAntes = c.Moneda(QStringLiteral("con tarjeta el rehusado"), 50);
    const int menos = c.Entre(QStringLiteral("céntimos de menos"), 1, 500);
    const bool enCantidad = que == kCantidadDeMas || que == kCantidadVacia;
    const bool conBueno = que == kAdmitido || que == kDeMasSobreOtro || que == kVaciado;
    const bool conMalo = que == kDeMas || que == kDeMasSobreOtro;
    c.Cuenta(QStringLiteral("ticket de %1; en la línea de %2: %3%4%5")
                 .arg(describe(lineas), articulo, que, conBueno ? QStringLiteral(" (%1 %)").arg(bueno) : QString(),
                      conMalo ? QStringLiteral(" (%1 %)").arg(malo)
                      : enCantidad ? QStringLiteral(" (%1, luego %2)").arg(que == kCantidadDeMas ? grande : QStringLiteral("nada"), buena)
                                   : QString()));
    const double unidades = enCantidad ? cifra(buena) : cifra(cantidad);
    const int descuento = que == kAdmitido ? centesimas(bueno) : 0;
    return EnLaVenta(c, [&](Venta &v) {
        PosAb *p = v.Pantalla();
        for (const auto &[a, q] : lineas) {
            teclea(p, QString::number(a.toLongLong()));
            teclea(p, q);
        }
        const int fila = FilaDelArticulo(p, articulo);
        if (v.lineasEnPantalla() != int(lineas.size()) || fila == 0) {
            c.Falla(QStringLiteral("caja-teclado"),
                    QStringLiteral("Tecleadas %1 líneas, el ticket tiene %2").arg(lineas.size()).arg(v.lineasEnPantalla()));
            c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
            tecla(p, Qt::Key_F6);
            return;
        }
        ui::FlexGrid *g = p->POSREJA();
        const QString precioAntes = g->TextMatrix(fila, PosAb::ColPrecio), descripcionAntes = g->TextMatrix(fila, PosAb::ColDescripcion);
        const auto enLaCelda = [&](int col, const QString &texto, bool intro) {
            if (!v.vaA(fila, col)) {
                c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Las flechas no llevan a la celda %1 de la línea de %2")
                                                             .arg(col)
                                                             .arg(articulo));
                // The ticket left on the screen, nothing kept.
                c.usuario.Responde(QStringLiteral("pendiente de cobro el ticket actual"), ui::vbNo);
                tecla(p, Qt::Key_F6);
                return false;
            }
            teclea(p, texto, intro);
            return true;
        };
        QStringList mal;
        const qsizetype vistos = c.usuario.Vistos().size();
        if (conBueno && !enLaCelda(PosAb::ColDto, bueno, true))
            return;
        const qsizetype trasElBueno = c.usuario.Vistos().size();
        if (conMalo) {
            if (!enLaCelda(PosAb::ColDto, malo, true))
                return;
            const QString aviso = QStringLiteral("Ha sobrepasado el descuento máximo que puede realizar sobre este producto: %1%")
                                      .arg(porcentaje(kLimiteCentesimas));
            if (!dichoDesde(c, trasElBueno, aviso))
                mal << QStringLiteral("%1 % no dice «%2»").arg(malo, aviso);
            c.Camino(QStringLiteral("descuento de línea por encima del límite en la caja"));
        }
        if (que == kVaciado) {
            // The cell opened with a figure, that figure rubbed out, Enter.
            if (!enLaCelda(PosAb::ColDto, QStringLiteral("5"), false))
                return;
            tecla(p, Qt::Key_Backspace);
            tecla(p, Qt::Key_Return);
        }
        // Within the limit, nothing is said.
        if (conBueno && trasElBueno != vistos)
            mal << QStringLiteral("%1 % dentro del límite dice «%2»").arg(bueno, c.usuario.Vistos().value(vistos));
        if (que == kPrecio || que == kDescripcion) {
            const bool precio = que == kPrecio;
            if (!enLaCelda(precio ? PosAb::ColPrecio : PosAb::ColDescripcion, QStringLiteral("1"), false))
                return;
            const QString aviso = QStringLiteral("no tiene permiso para cambiar %1 de las líneas del ticket")
                                      .arg(precio ? QStringLiteral("el precio") : QStringLiteral("la descripción"));
            if (!dichoDesde(c, vistos, aviso))
                c.Falla(QStringLiteral("caja-sin-permiso"), QStringLiteral("La celda de %1 no dice «%2»").arg(que, aviso));
            if (g->TextMatrix(fila, PosAb::ColPrecio) != precioAntes ||
                g->TextMatrix(fila, PosAb::ColDescripcion) != descripcionAntes)
                c.Falla(QStringLiteral("caja-sin-permiso"),
                        QStringLiteral("Tras %1, la línea de %2 muestra «%3» a «%4» (antes «%5» a «%6»)")
                            .arg(que, articulo, g->TextMatrix(fila, PosAb::ColDescripcion), g->TextMatrix(fila, PosAb::ColPrecio),
                                 descripcionAntes, precioAntes));
            // Back to the code, as the seller does after the notice.
            v.vaA(1, PosAb::ColArticulo);
        }
        if (enCantidad) {
            if (!enLaCelda(PosAb::ColCantidad, que == kCantidadDeMas ? grande : QStringLiteral("5"), que == kCantidadDeMas))
                return;
            if (que == kCantidadVacia) {
                tecla(p, Qt::Key_Backspace);
                tecla(p, Qt::Key_Return);
            }
            const QString aviso = que == kCantidadDeMas ? QStringLiteral("«%1» no es una cantidad").arg(grande)
                                                        : QStringLiteral("Teclee la cantidad de «");
            if (!dichoDesde(c, vistos, aviso))
                c.Falla(QStringLiteral("caja-cantidad-rehusada"),
                        QStringLiteral("La cantidad %1 en la línea de %2 no dice «%3»").arg(que, articulo, aviso));
            // The refused figure stays selected in its cell: what is typed next replaces it.
            teclea(p, buena);
            if (cifra(g->TextMatrix(fila, PosAb::ColCantidad)) != unidades)
                c.Falla(QStringLiteral("caja-cantidad-rehusada"),
                        QStringLiteral("Tras %1 y %2, la línea de %3 lleva «%4»")
                            .arg(que, buena, articulo, g->TextMatrix(fila, PosAb::ColCantidad)));
            c.Camino(QStringLiteral("cantidad rehusada en una línea de la caja"));
        }
        // The line as the screen shows it, and the ticket's total, at the
        // check's own figures.
        const qint64 importe = importeConDescuento(articulo, unidades, descuento);
        qint64 total = 0;
        for (const auto &[a, q] : lineas)
            total += a == articulo ? importe : importeConDescuento(a, cifra(q), 0);
        if (std::llround(cifra(g->TextMatrix(fila, PosAb::ColDto)) * 100) != descuento)
            mal << QStringLiteral("la línea muestra un descuento de «%1»").arg(g->TextMatrix(fila, PosAb::ColDto));
        if (g->TextMatrix(fila, PosAb::ColImporte).trimmed() != comoEnLaCaja(importe))
            mal << QStringLiteral("la línea cobra «%1»").arg(g->TextMatrix(fila, PosAb::ColImporte));
        if (p->Totaleuro()->text().trimmed() != comoEnLaCaja(total) + QStringLiteral(" €"))
            mal << QStringLiteral("el ticket suma «%1»").arg(p->Totaleuro()->text());
        const QString cual = QStringLiteral("En la línea de %1 × %2, %3: debe llevar un descuento de %4 % y cobrar %5 (el ticket %6)")
                                 .arg(QString::number(unidades).replace(u'.', u','), articulo, que, porcentaje(descuento), comoEnLaCaja(importe), comoEnLaCaja(total));
        c.Cuenta(QStringLiteral("la línea cobra %1, el ticket %2").arg(comoEnLaCaja(importe), comoEnLaCaja(total)));
        if (!mal.isEmpty())
            c.Falla(QStringLiteral("caja-descuento-linea"), cual + QStringLiteral("; ") + mal.join(QStringLiteral("; ")));
        if (descuento != 0)
            v.Importe(articulo, unidades, importe);
        // Short of the total by what was drawn, never down to nothing.
        const qint64 corta = std::max<qint64>(1, total - menos);
        if (!intento.isEmpty() && (intento != QLatin1String("entrega corta") || corta < total)) {
            c.Cuenta(QStringLiteral("antes, F5 %1 %2").arg(intento, tarjetaAntes ? QStringLiteral("con tarjeta") : QStringLiteral("en efectivo")));
            if (cobroRehusado(c, v, intento, tarjetaAntes, total, corta))
                c.Camino(QStringLiteral("cobro rehusado en la caja"));
        }
        const double numero = p->NTic()->text().toDouble();
        if (!v.Cobra(tarjeta) || g->Rows() > 2)
            return;
        // Stored with the discount the line was left with.
        if (const auto guardado = descuentoGuardado(numero, articulo); guardado != descuento)
            c.Falla(QStringLiteral("caja-descuento-linea"),
                    QStringLiteral("El ticket %1 guarda la línea de %2 con un descuento de %3 %, y lleva %4 %")
                        .arg(qint64(numero))
                        .arg(articulo, guardado ? porcentaje(*guardado) : QStringLiteral("ninguno"), porcentaje(descuento)));
    });
}

} // namespace

void AnadeCajaVenta(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: celda de una línea tecleada"), 1, celdaDeUnaLinea});
}

} // namespace torvex::secuencia
