// Form 115 with a box typed over, as an office corrects what the journal
// gives: the landlords, the rent (then "Calcular", which works the
// withholding out from it at the rents' rate) or the withholding (left with
// Tab, which takes the total from it); now and then complementary. Then
// "Grabar", or printed "en papel blanco", which stores it and writes the
// agency's record. What is stored and what the record declares are held to
// what the step typed and to the rents the check typed for the rest.
// Form 300 likewise, with a box its invoices leave empty typed over; and
// form 300 of a month, held to that month's invoices.

#include "secuencia/Operaciones.h"

#include "finance/fiscal/FormularioHacienda.h"
#include "finance/retenciones/Declaracion115.h"
#include "finance/retenciones/M115.h"
#include "finance/vat300/DeclaracionIva.h"
#include "finance/vat300/FicheroModelo300.h"
#include "finance/vat300/M300.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Impuestos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Modelo300Abierto.h"
#include "secuencia/RetencionesLeidas.h"
#include "secuencia/Retenciones.h"
#include "support/VentanasDePrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace torvex::secuencia {

namespace {

// An amount of the agency's record: hundredths in 13 places, "N" first when
// below zero.
QString enRegistro(qint64 centimos)
{
    const QString d = QString::number(std::llabs(centimos));
    return centimos < 0 ? u'N' + d.rightJustified(12, u'0') : d.rightJustified(13, u'0');
}

// "1234,56", as a user types cents.
QString tecleado(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// Over what the box shows, as a user retypes it.
void teclea(QLineEdit *caja, const QString &texto)
{
    caja->setFocus(Qt::TabFocusReason);
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClicks(caja, texto);
}

Resultado modelo115Tecleado(Contexto &c)
{
    c.escritorio.Recoge();
    const int deHoy = (torvex::Hoy().month() - 1) / 3 + 1;
    const int t = c.Entre(QStringLiteral("trimestre"), 1, (c.dia.month() - 1) / 3 + 1);
    const QString periodo = QStringLiteral("%1T").arg(t);
    const QString casilla = c.Uno(QStringLiteral("casilla"), {QStringLiteral("arrendadores"), QStringLiteral("alquileres"),
                                                             QStringLiteral("retenciones")});
    const qint64 escrito = casilla == QLatin1String("arrendadores")
                               ? c.Entre(QStringLiteral("arrendadores tecleados"), 1, 99)
                               : c.Entre(QStringLiteral("importe tecleado en céntimos"), 1, 9999999);
    const QString tecleados = casilla == QLatin1String("arrendadores") ? QStringLiteral("los arrendadores tecleados")
                              : casilla == QLatin1String("alquileres")  ? QStringLiteral("el alquiler tecleado")
                                                                        : QStringLiteral("la retención tecleada");
    const bool fichero = c.Moneda(QStringLiteral("al fichero"));
    const AlquileresDeclarados a = AlquileresDelTrimestre(t);
    const qint64 tasa = TasaDeAlquileres();
    // The figures as the check works them out from what it typed: a rent
    // typed withholds its rate of it, to the cent, halves away from zero.
    qint64 arrendadores = a.arrendadores, alquiler = a.alquiler, retenido = a.retenido;
    if (casilla == QLatin1String("arrendadores"))
        arrendadores = escrito;
    else if (casilla == QLatin1String("alquileres"))
        alquiler = escrito, retenido = (escrito * tasa + 5000) / 10000;
    else
        retenido = escrito;
    std::optional<std::pair<QString, qint64>> comp;
    if (c.MonedaNueva(QStringLiteral("complementaria"), 40))
        comp = std::pair{QStringLiteral("115%1").arg(c.Entre(QStringLiteral("número de la anterior"), 1000000, 9999999)) +
                             QStringLiteral("000"),
                         qint64(c.Entre(QStringLiteral("deducido en céntimos"), 0,
                                        int(std::min<qint64>(retenido * 2, 2000000))))};
    const qint64 deducido = comp ? comp->second : 0;
    const qint64 total = retenido - deducido;
    // The two ways the window works a typed figure on into the others.
    if (casilla == QLatin1String("alquileres"))
        c.Camino(QStringLiteral("modelo 115 con el alquiler tecleado"));
    else if (casilla == QLatin1String("retenciones"))
        c.Camino(QStringLiteral("modelo 115 con la retención tecleada"));
    c.Cuenta(QStringLiteral("modelo 115 del %1 con %2 (%3)%4%5: %6 arrendadores, alquileres %7, retenciones %8, "
                            "total %9")
                 .arg(periodo, tecleados,
                      casilla == QLatin1String("arrendadores") ? QString::number(escrito) : tecleado(escrito),
                      comp ? QStringLiteral(", complementaria de la %1 que deduce %2").arg(comp->first, Euros(deducido))
                           : QString(),
                      fichero ? QStringLiteral(", al fichero") : QStringLiteral(", grabado"), QString::number(arrendadores),
                      Euros(alquiler), Euros(retenido))
                 .arg(Euros(total)));
    std::optional<QString> ruta;
    if (fichero) {
        const std::optional<QString> nombre =
            finance::FormularioHacienda::NombrePorUsuario(finance::Declaracion115::FicheroHacienda);
        if (!nombre)
            return Resultado::Nada;
        ruta = RutaEnPrograma(*nombre);
        QFile::remove(*ruta);
    }
    devices::LanzadorGrabador lanzador;
    {
        // Opened on a quarter stored before, the window asks whether to work
        // it out again: it is.
        finance::Declaracion115 d;
        d.Periodo = QStringLiteral("%1T").arg(deHoy);
        if (d.Guardada())
            c.usuario.Responde(QStringLiteral("previamente grabada"), ui::vbYes);
    }
    bool hecho = false;
    std::optional<std::array<qint64, 4>> grabado;
    test::CuandoAparezca<finance::M115>("M115", [&](finance::M115 *w) {
        // The quarter picked in the bar's list, which reads its journal.
        QComboBox *periodos = w->Menu()->Tools(QStringLiteral("Combo1"))->combo();
        periodos->setCurrentIndex(t - 1);
        emit periodos->activated(t - 1);
        if (w->Periodo() == periodo) {
            if (comp) {
                w->Check3()->click();
                teclea(w->Caja(QStringLiteral("Text11")), comp->first);
                teclea(w->Caja(QStringLiteral("Text12")), tecleado(deducido));
                QTest::keyClick(w->Caja(QStringLiteral("Text12")), Qt::Key_Tab);
            }
            if (casilla == QLatin1String("arrendadores")) {
                teclea(w->Caja(QStringLiteral("Text3")), QString::number(escrito));
                QTest::keyClick(w->Caja(QStringLiteral("Text3")), Qt::Key_Tab);
            } else if (casilla == QLatin1String("alquileres")) {
                teclea(w->Caja(QStringLiteral("Text2")), tecleado(escrito));
                QTest::keyClick(w->Caja(QStringLiteral("Text2")), Qt::Key_Tab);
                QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
            } else {
                teclea(w->Caja(QStringLiteral("Text1")), tecleado(escrito));
                QTest::keyClick(w->Caja(QStringLiteral("Text1")), Qt::Key_Tab);
            }
            if (fichero) {
                w->ClicOpciones(QStringLiteral("Blanco"));
                QTest::keyClick(w->windowHandle(), Qt::Key_I, Qt::AltModifier);
            } else {
                QTest::keyClick(w->windowHandle(), Qt::Key_G, Qt::AltModifier);
            }
            hecho = true;
            grabado = Guardado115(periodo);
        }
        w->Comando(QStringLiteral("Salir"));
    });
    c.escritorio.Menu("M8011");
    c.escritorio.Recoge();
    if (!hecho)
        return Resultado::Rechazado;
    const std::array<qint64, 4> debe{arrendadores, alquiler, retenido, total};
    if (grabado != debe)
        c.Falla(QStringLiteral("modelo-115-tecleado"),
                grabado ? QStringLiteral("El modelo 115 del %1 con %2 guarda %3 arrendadores, alquileres %4, "
                                         "retenciones %5 y total %6; lo tecleado da %7, %8, %9 y %10")
                              .arg(periodo, tecleados, QString::number((*grabado)[0]), Euros((*grabado)[1]),
                                   Euros((*grabado)[2]), Euros((*grabado)[3]), QString::number(arrendadores),
                                   Euros(alquiler))
                              .arg(Euros(retenido), Euros(total))
                        : QStringLiteral("El modelo 115 del %1 con %2 no se ha grabado").arg(periodo, tecleados));
    if (!ruta)
        return Resultado::Hecho;
    QFile f(*ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        c.Falla(QStringLiteral("modelo-115-tecleado"),
                QStringLiteral("El modelo 115 del %1 impreso en papel blanco no ha dejado fichero en %2").arg(periodo, *ruta));
        return Resultado::Hecho;
    }
    const QString linea = QString::fromLatin1(f.readAll()).section(QStringLiteral("\r\n"), 0, 0);
    f.close();
    QFile::remove(*ruta);
    // The return's figures in the record, from position 155, the number it
    // completes at 229 and the payment at 703.
    const struct {
        int desde, ancho;
        const char *que;
        QString debe;
    } campos[] = {
        {155, 6, "los arrendadores", QString::number(arrendadores).rightJustified(6, u'0')},
        {161, 13, "los alquileres", enRegistro(alquiler)},
        {174, 13, "las retenciones", enRegistro(retenido)},
        {187, 13, "lo a deducir", enRegistro(deducido)},
        {200, 13, "el total a ingresar", enRegistro(total)},
        {229, 13, "la declaración que completa", comp ? comp->first : QString(13, u' ')},
        {703, 13, "el ingreso", enRegistro(std::llabs(total))},
    };
    QStringList mal;
    if (linea.size() != 751)
        mal << QStringLiteral("tiene %1 caracteres, no 751").arg(linea.size());
    for (const auto &x : campos)
        if (linea.mid(x.desde - 1, x.ancho) != x.debe)
            mal << QStringLiteral("%1 en la posición %2 es «%3», debía ser «%4»")
                       .arg(QString::fromUtf8(x.que))
                       .arg(x.desde)
                       .arg(linea.mid(x.desde - 1, x.ancho), x.debe);
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("modelo-115-tecleado"),
                QStringLiteral("El fichero del modelo 115 del %1 con %2: %3")
                    .arg(periodo, tecleados, mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

// The record's place of each box of form 300 (from 0), as the agency's
// layout gives them: from 154 on, an amount in 13 places, a VAT rate in 4,
// a surcharge rate in 3, the share of box 29 in 5.
int sitioDeCasilla300(int casilla)
{
    int p = 154;
    for (int i = 1; i < casilla; ++i)
        p += (i == 2 || i == 5 || i == 8) ? 4 : (i == 11 || i == 14 || i == 17) ? 3 : i == 29 ? 5 : 13;
    return p;
}

// Impuestos → Modelo 300, a quarter picked in the bar's list and worked
// out, then one box the company's invoices leave empty typed over: 20 (an
// output quota summed into 21), 26 (an input quota summed into 27) or 33
// (summed into the result); now and then «Sin actividad» ticked. Then
// "Recalcular", and "Grabar" or "Imprimir" in the continuous format, which
// files it. The result moves by what was typed, on the check's own result
// of the quarter: in the window, the stored return and the record. The
// quarter is then worked out again and stored as its invoices give it, so
// that the quarters after it compensate from what the check knows.
Resultado modelo300Tecleado(Contexto &c)
{
    c.escritorio.Recoge();
    // The returns steps stored before, as the check recorded them.
    const Estado *antes = ModeloDeAntes();
    const IvaGuardado guardadas = antes ? antes->ivaGuardado : IvaGuardado{};
    const int t = c.Entre(QStringLiteral("trimestre"), 1, (c.dia.month() - 1) / 3 + 1);
    const QString periodo = QStringLiteral("%1T").arg(t);
    const QString casilla = c.Uno(QStringLiteral("casilla"), {QStringLiteral("20"), QStringLiteral("26"), QStringLiteral("33")});
    const qint64 escrito = c.Entre(QStringLiteral("importe tecleado en céntimos"), 1, 9999999);
    const bool sinActividad = c.Moneda(QStringLiteral("sin actividad"), 30);
    const bool continuo = c.Moneda(QStringLiteral("al fichero"));
    // What the typed box moves the result by: a deductible quota lowers it.
    const qint64 signo = casilla == QLatin1String("26") ? -1 : 1;
    const qint64 deLasFacturas = ResultadoDelTrimestre(LeeLibro(), t, guardadas);
    const qint64 resultado = deLasFacturas + signo * escrito;
    c.Camino(QStringLiteral("modelo 300 con una casilla tecleada"));
    if (sinActividad)
        c.Camino(QStringLiteral("modelo 300 sin actividad"));
    c.Cuenta(QStringLiteral("modelo 300 del %1 con la casilla %2 tecleada (%3)%4, %5: resultado de las facturas %6, con "
                            "lo tecleado %7")
                 .arg(periodo, casilla, tecleado(escrito), sinActividad ? QStringLiteral(", «Sin actividad»") : QString(),
                      continuo ? QStringLiteral("al fichero") : QStringLiteral("grabado"), Euros(deLasFacturas),
                      Euros(resultado)));
    std::optional<QString> ruta;
    if (continuo) {
        const std::optional<QString> nombre = finance::FormularioHacienda::NombrePorUsuario(finance::FicheroModelo300);
        if (!nombre)
            return Resultado::Nada;
        ruta = RutaEnPrograma(*nombre);
        QFile::remove(*ruta);
    }
    devices::LanzadorGrabador lanzador;
    c.usuario.Responde(QStringLiteral("ya está calculado"), ui::vbYes);
    bool hecho = false;
    std::map<QString, QString> vistas;
    test::CuandoAparezca<finance::M300>("M300", [&](finance::M300 *w) {
        QComboBox *periodos = w->Barra()->Tools(QStringLiteral("BTRIMESTRE"))->combo();
        const int i = int(finance::PeriodosIva().indexOf(periodo));
        periodos->setCurrentIndex(i);
        emit periodos->activated(i);
        if (w->Periodo() != periodo) {
            w->Comando(QStringLiteral("BSALIR"));
            return;
        }
        w->Comando(QStringLiteral("BMODELO"));
        teclea(w->Caja(casilla), tecleado(escrito));
        QTest::keyClick(w->Caja(casilla), Qt::Key_Tab);
        if (w->chkSinActividad()->isChecked() != sinActividad)
            w->chkSinActividad()->click();
        w->Comando(QStringLiteral("BRECALCULA"));
        for (const QString &k : {casilla, QStringLiteral("34"), QStringLiteral("I"), QStringLiteral("D")})
            vistas[k] = w->Caja(k)->text().trimmed();
        if (continuo) {
            teclea(w->CajaContribuyente(QStringLiteral("Codigo")), QStringLiteral("46001"));
            teclea(w->CajaContribuyente(QStringLiteral("NIF")), QStringLiteral("B46000001"));
            teclea(w->CajaContribuyente(QStringLiteral("Nombre")), QStringLiteral("Ferreteria del Puerto SL"));
            w->Barra()->Tools(QStringLiteral("BFORMATO"))->setListIndex(1);
            w->Comando(QStringLiteral("BIMPRIMIR"));
        } else {
            w->Comando(QStringLiteral("BGRABAR"));
        }
        hecho = true;
        w->Comando(QStringLiteral("BSALIR"));
    });
    c.escritorio.Menu("M8021");
    c.escritorio.Recoge();
    if (!hecho)
        return Resultado::Rechazado;
    finance::DeclaracionIva guardada;
    guardada.Periodo = periodo;
    const bool hayGuardada = guardada.LEERMOD300();
    QString linea;
    if (ruta) {
        if (QFile f(*ruta); f.open(QIODevice::ReadOnly)) {
            linea = QString::fromLatin1(f.readAll()).section(QStringLiteral("\r\n"), 0, 0);
            f.close();
        }
        QFile::remove(*ruta);
    }
    // Stored again as its invoices give it, and told so, for the quarters
    // after it.
    if (Modelo300Calculado(c, periodo, [](finance::M300 *w) {
            if (w->chkSinActividad()->isChecked())
                w->chkSinActividad()->click();
            w->Comando(QStringLiteral("BGRABAR"));
        }))
        c.Lee(QStringLiteral("Modelo 300 grabado"), periodo, {QStringLiteral("formato|Grabar")});

    QStringList mal;
    const auto debe = [&](const QString &donde, const QString &k, std::optional<qint64> hay, qint64 quiere,
                          bool signoLibre = false) {
        if (!hay || (*hay != quiere && !(signoLibre && *hay == -quiere)))
            mal << QStringLiteral("%1 la casilla %2 %3, debía %4")
                       .arg(donde, k, hay ? Euros(*hay) : QStringLiteral("no es una cifra"), Euros(quiere));
    };
    const auto leida = [](const QString &texto) -> std::optional<qint64> {
        return texto.isEmpty() ? qint64(0) : CentimosLeidos(texto);
    };
    debe(QStringLiteral("en la ventana"), casilla, leida(vistas[casilla]), escrito);
    debe(QStringLiteral("en la ventana"), QStringLiteral("34"), leida(vistas[QStringLiteral("34")]), resultado);
    debe(QStringLiteral("en la ventana"), QStringLiteral("I"), leida(vistas[QStringLiteral("I")]),
         std::max<qint64>(resultado, 0));
    // "A compensar o a devolver" shows the amount with or without its sign.
    debe(QStringLiteral("en la ventana"), QStringLiteral("D"), leida(vistas[QStringLiteral("D")]),
         std::min<qint64>(resultado, 0), true);
    if (!hayGuardada) {
        mal << QStringLiteral("no se ha grabado");
    } else {
        const auto cifra = [&](const char *k) {
            return std::optional<qint64>(Centimos(guardada.Valor(QString::fromLatin1(k))));
        };
        debe(QStringLiteral("grabado guarda en"), casilla, cifra(casilla.toLatin1().constData()), escrito);
        debe(QStringLiteral("grabado guarda en"), QStringLiteral("34"), cifra("34"), resultado);
        if (guardada.SinActividad != sinActividad)
            mal << QStringLiteral("grabado guarda «Sin actividad» %1").arg(guardada.SinActividad ? u'1' : u'0');
    }
    if (ruta) {
        if (linea.size() != 1087) {
            mal << QStringLiteral("su fichero tiene %1 caracteres, no 1087").arg(linea.size());
        } else {
            const struct {
                int desde, ancho;
                QString que, quiere;
            } campos[] = {
                {6, 1, QStringLiteral("«sin actividad»"),
                 sinActividad || resultado == 0 ? QStringLiteral("N") : QStringLiteral(" ")},
                {sitioDeCasilla300(casilla.toInt()), 13, QStringLiteral("la casilla ") + casilla, enRegistro(escrito)},
                {sitioDeCasilla300(34), 13, QStringLiteral("la casilla 34"), enRegistro(resultado)},
                {531, 13, QStringLiteral("lo a compensar"), enRegistro(std::min<qint64>(resultado, 0))},
                {579, 13, QStringLiteral("lo a ingresar"), enRegistro(std::max<qint64>(resultado, 0))},
            };
            for (const auto &x : campos)
                if (linea.mid(x.desde, x.ancho) != x.quiere)
                    mal << QStringLiteral("su fichero pone en %1 (posición %2) «%3», debía «%4»")
                               .arg(x.que)
                               .arg(x.desde + 1)
                               .arg(linea.mid(x.desde, x.ancho), x.quiere);
        }
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("modelo-300-tecleado"),
                QStringLiteral("El modelo 300 del %1 con la casilla %2 tecleada: %3")
                    .arg(periodo, casilla, mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

// The check's book cut down to one month's invoices, for form 300 of that
// month: the quarter's figures of what is left are the month's. Nothing
// when a till invoice of the year declares a ticket sold in one month and
// is dated in another, where the cut would split what the check declares
// by the tickets' days.
std::optional<Libro> libroDelMes(const Libro &libro, int mes)
{
    std::map<std::pair<QString, double>, QDate> dias;
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.Ticket())
            dias[{d.serie, d.numero}] = d.fecha;
    Libro l;
    l.ejercicio = libro.ejercicio;
    for (size_t i = 0; i < libro.documentos.size(); ++i) {
        const DocumentoGuardado &d = libro.documentos[i];
        const bool delMes = d.fecha.isValid() && d.fecha.month() == mes;
        if (d.Factura() && !d.caja.isEmpty())
            for (const LineaGuardada &x : d.lineas) {
                const auto t = dias.find({d.serie, d.registrado ? (x.viene ? x.viene->numero : 0) : x.docuViene});
                if (t != dias.end() && t->second.isValid() && (t->second.month() == mes) != delMes)
                    return std::nullopt;
            }
        if (!d.Ticket() && !(d.Factura() && delMes))
            continue;
        l.documentos.push_back(d);
        l.cifras.push_back(libro.cifras[i]);
    }
    return l;
}

// Impuestos → Modelo 300 for a month of the year up to today's, picked in
// the bar's list, worked out with "Calcular": each box and the series it
// read, against the check's own figures of that month's invoices (nothing
// to compensate: no step stores a month).
Resultado modelo300DeUnMes(Contexto &c)
{
    c.escritorio.Recoge();
    const int mes = c.Entre(QStringLiteral("mes"), 1, c.dia.month());
    const QString periodo = QString::number(mes);
    const std::optional<Libro> libro = libroDelMes(LeeLibro(), mes);
    if (!libro)
        return Resultado::Nada;
    bool conFacturas = false;
    for (const DocumentoGuardado &d : libro->documentos)
        conFacturas = conFacturas || d.Factura();
    if (conFacturas)
        c.Camino(QStringLiteral("modelo 300 de un mes con facturas"));
    c.Cuenta(QStringLiteral("modelo 300 del mes %1").arg(periodo));
    c.usuario.Responde(QStringLiteral("ya está calculado"), ui::vbYes);
    QStringList cajas;
    test::CuandoAparezca<finance::M300>("M300", [&](finance::M300 *w) {
        QComboBox *periodos = w->Barra()->Tools(QStringLiteral("BTRIMESTRE"))->combo();
        const int i = int(finance::PeriodosIva().indexOf(periodo));
        periodos->setCurrentIndex(i);
        emit periodos->activated(i);
        if (w->Periodo() == periodo) {
            w->Comando(QStringLiteral("BMODELO"));
            cajas << CasillasMostradas(w);
        }
        w->Comando(QStringLiteral("BSALIR"));
    });
    c.escritorio.Menu("M8021");
    c.escritorio.Recoge();
    if (cajas.isEmpty())
        return Resultado::Rechazado;
    // The month held as its quarter would be, of its own invoices alone.
    const int t = (mes - 1) / 3 + 1;
    for (const Fallo &f : ComparaModelo300(*libro, QStringLiteral("%1T").arg(t), cajas, IvaGuardado{}))
        if (!f.detalle.contains(QStringLiteral("del PDF")))
            c.Falla(QStringLiteral("modelo-300-mensual"),
                    QStringLiteral("El modelo 300 del mes %1, con las facturas del mes: %2").arg(periodo, f.detalle));
    return Resultado::Hecho;
}

} // namespace

void AnadeRetenciones3(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("modelo 115 con casillas tecleadas"), 1, modelo115Tecleado});
    ops.push_back({QStringLiteral("modelo 300 con una casilla tecleada"), 1, modelo300Tecleado});
    ops.push_back({QStringLiteral("modelo 300 de un mes"), 1, modelo300DeUnMes});
}

} // namespace torvex::secuencia
