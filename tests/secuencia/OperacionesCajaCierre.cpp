// The till's count and closing, printed: the seller counts the drawer
// (the cash and the other payments, each agreeing with what the session
// took or not, either way), chooses in «Configurar Impresión» the ticket
// printer or a report, and prints the count once it is stored, or the
// closing once it is made. What the paper says (what was counted, what
// the session should hold, the difference, by cash, other payments and in
// all) is held to the check's own record of the session; so are the count
// and the closing as stored, and, for a report, the record its template
// prints from.

#include "secuencia/Operaciones.h"
#include "secuencia/OperacionesCaja.h"

#include "data/companias/Operaciones.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/Impresoras.h"
#include "pos/terminal/EstadoTerminal.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "secuencia/Lectura.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <array>

namespace torvex::secuencia {

namespace {

using namespace caja;

// The seller the company's till is entered with, as her card names her.
const QString kVendedora = QStringLiteral("Marta Ruiz");

const QString kFecha = QStringLiteral("dd/MM/yyyy");
const QString kHora = QStringLiteral("HH:mm:ss");

// The figures a count prints, as the till shows amounts: by cash, other
// payments and in all, what was counted, what the session holds and the
// difference.
using Cifras = std::array<std::array<QString, 3>, 3>;
Cifras cifrasPropias(const Recuento &r)
{
    const auto fila = [](qint64 contado, qint64 teorico) {
        return std::array<QString, 3>{comoEnLaCaja(contado), comoEnLaCaja(teorico), comoEnLaCaja(contado - teorico)};
    };
    return {fila(r.contado, r.efectivo), fila(r.contadoOtros, r.otros),
            fila(r.contado + r.contadoOtros, r.efectivo + r.otros)};
}

QString como(const Cifras &c)
{
    QStringList filas;
    for (const auto &f : c)
        filas << QStringList{f[0], f[1], f[2]}.join(u'|');
    return filas.join(QStringLiteral(" / "));
}

// One printout of the ticket printer, as its lines read: the title, the
// header's fields by name, and under each form of payment its three
// figures, each by its label.
struct Papel {
    int veces = 0; // how many printouts bear the title
    std::map<QString, QString> cabecera;
    Cifras cifras;
    QStringList rotulos; // the figures' labels, in order
};

QStringList lineasImpresas(const QByteArray &impreso)
{
    QStringList v;
    for (const QByteArray &l : impreso.split('\n'))
        v << QString::fromLatin1(l).replace(QChar(0x80), QChar(0x20AC)).remove(u'\r');
    return v;
}

Papel leePapel(const QByteArray &impreso, const QString &titulo)
{
    Papel p;
    const QStringList l = lineasImpresas(impreso);
    qsizetype desde = -1;
    for (qsizetype i = 0; i < l.size(); ++i)
        if (l[i].trimmed() == titulo) {
            ++p.veces;
            if (desde < 0)
                desde = i;
        }
    if (desde < 0)
        return p;
    // Up to the next printout.
    qsizetype hasta = desde + 1;
    while (hasta < l.size() && !l[hasta].contains(QStringLiteral(" DE CAJA")))
        ++hasta;
    const QStringList campos{QStringLiteral("Caja"), QStringLiteral("Empresa"), QStringLiteral("Vendedor"),
                             QStringLiteral("Fecha"), QStringLiteral("Hora")};
    const QStringList secciones{QStringLiteral("Forma de Pago: EFECTIVO"), QStringLiteral("Forma de Pago: OTROS"),
                                QStringLiteral("RESULTADOS")};
    for (qsizetype i = desde; i < hasta; ++i) {
        const QString linea = l[i].trimmed();
        for (const QString &campo : campos)
            if (linea.startsWith(campo + QStringLiteral(": ")) && !p.cabecera.count(campo))
                p.cabecera[campo] = linea.mid(campo.size() + 2).trimmed();
        const qsizetype s = secciones.indexOf(linea);
        if (s < 0)
            continue;
        // Past the rule under the section's name, its three figures.
        for (int k = 0; k < 3 && i + 2 + k < hasta; ++k) {
            const QString cifra = l[i + 2 + k];
            const qsizetype dos = cifra.indexOf(u':');
            p.rotulos << cifra.left(dos).trimmed();
            p.cifras[size_t(s)][size_t(k)] = dos < 0 ? QString() : cifra.mid(dos + 1).trimmed();
        }
    }
    return p;
}

// The printout of the count or the closing (`titulo`) held to the check's
// record: once on the paper, the till, the company, the seller and the
// moment in its header, and every figure the check's own.
void papelBien(Contexto &c, const QString &regla, const QByteArray &impreso, const QString &titulo, const Recuento &r)
{
    const Papel p = leePapel(impreso, titulo);
    QStringList mal;
    if (p.veces != 1) {
        mal << QStringLiteral("«%1» sale %2 veces en lo impreso (%3 bytes)").arg(titulo).arg(p.veces).arg(impreso.size());
    } else {
        const std::map<QString, QString> cabecera{
            {QStringLiteral("Caja"), kCaja},
            {QStringLiteral("Empresa"), EmpresaSecuencia::Codigo()},
            {QStringLiteral("Vendedor"), kVendedora},
            {QStringLiteral("Fecha"), Ahora().toString(kFecha)},
            {QStringLiteral("Hora"), Ahora().toString(kHora)}};
        for (const auto &[campo, valor] : cabecera) {
            const auto visto = p.cabecera.find(campo);
            if (visto == p.cabecera.end() || visto->second != valor)
                mal << QStringLiteral("«%1» dice «%2», no «%3»")
                           .arg(campo, visto == p.cabecera.end() ? QStringLiteral("(nada)") : visto->second, valor);
        }
        const Cifras propias = cifrasPropias(r);
        if (p.cifras != propias)
            mal << QStringLiteral("imprime %1 donde la comprobación tiene %2").arg(como(p.cifras), como(propias));
        const QStringList rotulos{QStringLiteral("Arqueo real"), QStringLiteral("Arqueo teórico"),
                                  QStringLiteral("Resultado")};
        if (p.rotulos != rotulos + rotulos + rotulos)
            mal << QStringLiteral("sus cifras se rotulan %1").arg(p.rotulos.join(QStringLiteral(", ")));
    }
    if (!mal.isEmpty())
        c.Falla(regla, QStringLiteral("%1 de la sesión, contados %2 en efectivo y %3 en otros: %4")
                           .arg(titulo, comoEnLaCaja(r.contado), comoEnLaCaja(r.contadoOtros),
                                mal.join(QStringLiteral("; "))));
}

// What the till's printer port got: what is written reaches it at once, but
// the far end is read a moment after.
QByteArray loImpreso(Terminal &k)
{
    QByteArray todo = k.impreso();
    for (int n = 0; n < 20 && todo.isEmpty(); ++n) {
        QTest::qWait(25);
        todo += k.impreso();
    }
    QTest::qWait(25);
    return todo + k.impreso();
}

// The count stored, as the check recorded it: what it started from, what
// the session held in all, what was counted in all and in cash.
void arqueoGrabadoBien(Contexto &c, double sesion, double numero, const Recuento &r)
{
    std::vector<qint64> visto;
    Filas(data::BaseOperaciones,
          QStringLiteral("SELECT SALDOANTERIOR, SALDOACTUALTEORICO, SALDOACTUALREAL, %1 FROM ARQUEOCAJA WHERE "
                         "CODIGOCAJA = ? AND NUMEROAPERTURACIERRE = ? AND NUMEROARQUEO = ?")
              .arg(data::CampoEfectivoArqueo),
          [&](dao::Recordset &x) {
              for (int i = 0; i < 4; ++i)
                  visto.push_back(Centimos(Numero(x.value(i))));
          },
          {kCaja, sesion, numero});
    const std::vector<qint64> propio{r.saldo, r.efectivo + r.otros, r.contado + r.contadoOtros, r.contado};
    if (visto != propio) {
        QStringList v, p;
        for (const qint64 x : visto)
            v << comoEnLaCaja(x);
        for (const qint64 x : propio)
            p << comoEnLaCaja(x);
        c.Falla(QStringLiteral("caja-arqueo-impreso"),
                QStringLiteral("El arqueo %1 de la sesión %2 se guarda con saldo anterior, teórico, real y efectivo "
                               "%3; la comprobación tiene %4")
                    .arg(qint64(numero))
                    .arg(qint64(sesion))
                    .arg(v.isEmpty() ? QStringLiteral("(ninguno)") : v.join(u'|'), p.join(u'|')));
    }
}

// The record the count's and the closing's templates print from: the
// till, the seller, the moment and every figure the check's own.
void registroDelInformeBien(Contexto &c, const QString &regla, const QString &que, const Recuento &r)
{
    QStringList visto;
    Filas(data::BaseOperaciones,
          QStringLiteral("SELECT USUARIO, FECHA, HORA, EFECTIVOARQUEOREAL, EFECTIVOARQUEOTEORICO, EFECTIVORESULTADO, "
                         "OTROSARQUEOREAL, OTROSARQUEOTEORICO, OTROSRESULTADO, TOTALARQUEOREAL, TOTALARQUEOTEORICO, "
                         "TOTALRESULTADO FROM ARQUEOIMPRESION WHERE CAJA = ?"),
          [&](dao::Recordset &x) {
              for (int i = 0; i < 12; ++i)
                  visto << Texto(x.value(i)).trimmed();
          },
          {kCaja});
    QStringList propio{kVendedora, Ahora().toString(kFecha), Ahora().toString(kHora)};
    for (const auto &f : cifrasPropias(r))
        for (const QString &cifra : f)
            propio << cifra;
    if (visto != propio)
        c.Falla(regla, QStringLiteral("%1 deja para su informe %2; la comprobación tiene %3")
                           .arg(que, visto.isEmpty() ? QStringLiteral("nada") : visto.join(u'|'), propio.join(u'|')));
}

// Once a menu over it is gone, the window has the keyboard again, as the
// desktop gives it back.
void vuelveALaVentana(quintavo::frmArqueoyCierre *w)
{
    w->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(w, 2000));
}

// The pop-up menu up over the window, once it is; none after a while.
QMenu *menuDesplegado()
{
    QMenu *m = nullptr;
    static_cast<void>(
        QTest::qWaitFor([&] { return (m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 2000));
    return m;
}

// «Configurar Impresión» (Alt+F): its menu dropped, the option of that
// caption clicked. Whether it was there to click.
bool eligeImpresion(Contexto &c, quintavo::frmArqueoyCierre *w, const QString &opcion)
{
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::AltModifier);
    QPointer<QMenu> m = menuDesplegado();
    if (!m) {
        c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("Alt+F no despliega «Configurar Impresión» en el arqueo"));
        return false;
    }
    for (QAction *a : m->actions())
        if (a->text() == opcion && a->isEnabled()) {
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
            static_cast<void>(QTest::qWaitFor([&] { return !m || !m->isVisible(); }, 2000));
            vuelveALaVentana(w);
            return true;
        }
    c.Falla(QStringLiteral("caja-teclado"),
            QStringLiteral("«Configurar Impresión» no ofrece «%1» en el arqueo").arg(opcion));
    m->close();
    vuelveALaVentana(w);
    return false;
}

// The number of copies picked in «Configurar Impresión»: the list opened
// and gone down with the arrow key, the menu closed after.
bool eligeCopias(Contexto &c, quintavo::frmArqueoyCierre *w, int copias)
{
    QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::AltModifier);
    QPointer<QMenu> m = menuDesplegado();
    QComboBox *lista = m ? m->findChild<QComboBox *>(QStringLiteral("Copias")) : nullptr;
    if (!lista || !lista->isEnabled()) {
        c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("«Configurar Impresión» no deja elegir el nº de copias"));
        if (m)
            m->close();
        vuelveALaVentana(w);
        return false;
    }
    lista->setFocus();
    for (int n = 1; n < copias; ++n)
        QTest::keyClick(lista, Qt::Key_Down);
    if (m)
        m->close();
    vuelveALaVentana(w);
    return lista->currentText() == QString::number(copias);
}

// How the seller counts, and how she prints.
struct Impresion {
    bool ticket = true;
    int copias = 1;     // a report's
    bool antes = false; // previewed (a report) or printed (a ticket) before the count is stored
};

Impresion eligeComoImprime(Contexto &c)
{
    Impresion i;
    i.ticket = c.Moneda(QStringLiteral("en la impresora de tickets"), 60);
    if (i.ticket) {
        i.antes = c.Moneda(QStringLiteral("lo imprime antes de grabarlo"), 30);
    } else {
        i.copias = c.Moneda(QStringLiteral("más de una copia"), 40) ? c.Entre(QStringLiteral("copias"), 2, 3) : 1;
        i.antes = c.Moneda(QStringLiteral("lo visualiza antes"), 50);
    }
    return i;
}

// What she counts off what the session holds, in cents: the cash and the
// other payments, each agreeing or over or short.
void descuadres(Contexto &c, ComoSeCuenta &k)
{
    k.descuadre = c.Moneda(QStringLiteral("cuadra el efectivo"), 40)
                      ? 0
                      : c.Entre(QStringLiteral("descuadre en céntimos"), -300, 300);
    k.descuadreOtros = c.Moneda(QStringLiteral("cuadran los otros"), 60)
                           ? 0
                           : c.Entre(QStringLiteral("descuadre de otros"), -300, 300);
}

// The print option chosen on the window once the figures are in. A count
// printed (Alt+I) or previewed (Alt+V) before it is stored, answered that
// it is not stored yet, shows the figures typed and stores nothing.
void configura(Contexto &c, Terminal &t, quintavo::frmArqueoyCierre *w, const Impresion &i, const Recuento &r,
               bool cierre)
{
    const QString regla = cierre ? QStringLiteral("caja-cierre-impreso") : QStringLiteral("caja-arqueo-impreso");
    c.Cuenta(i.ticket ? QStringLiteral("elige «Imprimi Ticket»%1")
                            .arg(i.antes ? QStringLiteral(" y lo imprime antes de grabarlo") : QString())
                      : QStringLiteral("elige «Imprimir Informe», %1 copias%2")
                            .arg(i.copias)
                            .arg(i.antes ? QStringLiteral(", y lo visualiza antes de grabarlo") : QString()));
    if (!eligeImpresion(c, w, i.ticket ? QStringLiteral("Imprimi Ticket") : QStringLiteral("Imprimir Informe")))
        return;
    if (!i.ticket && i.copias > 1 && !eligeCopias(c, w, i.copias))
        c.Falla(QStringLiteral("caja-teclado"), QStringLiteral("No se eligen %1 copias").arg(i.copias));
    if (!i.antes)
        return;
    c.usuario.Responde(QStringLiteral("¿Desea grabar el arqueo de caja?"), ui::vbNo);
    if (i.ticket) {
        QTest::keyClick(w->windowHandle(), Qt::Key_I, Qt::AltModifier);
        papelBien(c, regla, loImpreso(t), QStringLiteral("ARQUEO DE CAJA"), r);
        if (w->ArqueoGrabado() != 0)
            c.Falla(regla, QStringLiteral("Imprimir el arqueo contestando que no se grabe lo graba (nº %1)")
                               .arg(qint64(w->ArqueoGrabado())));
        vuelveALaVentana(w);
        return;
    }
    QTest::keyClick(w->windowHandle(), Qt::Key_V, Qt::AltModifier);
    QWidget *vista = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&] { return (vista = w->findChild<QWidget *>(QStringLiteral("VistaPreviaTerminal"))) != nullptr; }, 2000));
    if (!vista)
        c.Falla(regla, QStringLiteral("Alt+V no muestra el arqueo sin grabar"));
    else
        vista->close();
    registroDelInformeBien(c, regla, QStringLiteral("El arqueo visualizado sin grabar"), r);
    if (w->ArqueoGrabado() != 0)
        c.Falla(regla, QStringLiteral("Visualizar el arqueo contestando que no se grabe lo graba (nº %1)")
                           .arg(qint64(w->ArqueoGrabado())));
    vuelveALaVentana(w);
}

// What reports went to the printers: `cuantos` prints, each of the copies
// chosen, of a page at least.
void informeImpreso(Contexto &c, const QString &regla, const QString &que, const report::ImpresorasPrueba &p,
                    size_t cuantos, int copias)
{
    const auto &v = p.Impresiones();
    QStringList vistas;
    bool bien = v.size() == cuantos;
    for (const auto &x : v) {
        vistas << QStringLiteral("%1 copias de %2 páginas").arg(x.copias).arg(x.paginas);
        bien = bien && x.copias == copias && x.paginas >= 1;
    }
    if (!bien)
        c.Falla(regla, QStringLiteral("%1 en %2 copias manda %3 impresiones (%4)")
                           .arg(que)
                           .arg(copias)
                           .arg(v.size())
                           .arg(vistas.join(QStringLiteral(", "))));
}

// F9, the count stored and printed: on the ticket printer, its printout;
// as a report, the record it prints from and the print sent.
Resultado arqueoImpreso(Contexto &c)
{
    ComoSeCuenta k;
    descuadres(c, k);
    const Impresion i = eligeComoImprime(c);
    if (!i.ticket)
        c.Camino(QStringLiteral("arqueo de caja impreso como informe"));
    const QString carpeta = test::freshDir(QStringLiteral("arqueo-impreso"));
    std::optional<report::ImpresorasPrueba> impresoras;
    impresoras.emplace(QStringList{QStringLiteral("Mostrador")}, carpeta);
    double sesion = 0;
    k.tecleado = [&](Terminal &t, quintavo::frmArqueoyCierre *w, const Recuento &r) {
        t.impreso();
        sesion = pos::terminal().NumeroAperturaActiva;
        configura(c, t, w, i, r, false);
        c.usuario.Responde(QStringLiteral("¿Desea imprimir el arqueo de caja?"), ui::vbYes);
    };
    k.grabado = [&](Terminal &t, quintavo::frmArqueoyCierre *w, const Recuento &r) {
        c.Cuenta(QStringLiteral("lo graba y lo imprime"));
        arqueoGrabadoBien(c, sesion, w->ArqueoGrabado(), r);
        if (i.ticket) {
            papelBien(c, QStringLiteral("caja-arqueo-impreso"), loImpreso(t), QStringLiteral("ARQUEO DE CAJA"), r);
            return;
        }
        registroDelInformeBien(c, QStringLiteral("caja-arqueo-impreso"), QStringLiteral("El arqueo grabado"), r);
        informeImpreso(c, QStringLiteral("caja-arqueo-impreso"), QStringLiteral("El arqueo"), *impresoras, 1, i.copias);
    };
    const Resultado hecho = EnElArqueo(c, k);
    impresoras.reset();
    QDir(carpeta).removeRecursively();
    return hecho;
}

// F9, the count stored (printed or not), then the closing, printed: on the
// ticket printer, its printout (after the count's, when that was printed
// too); as a report, the record it prints from and the print sent. The
// closing as stored holds what was counted.
Resultado cierreImpreso(Contexto &c)
{
    ComoSeCuenta k;
    k.cierra = true;
    descuadres(c, k);
    const Impresion i = eligeComoImprime(c);
    const bool conArqueo = c.Moneda(QStringLiteral("imprime también el arqueo"), 40);
    const QString anio = ejercicioDeLaCaja(c);
    const QString carpeta = test::freshDir(QStringLiteral("cierre-impreso"));
    std::optional<report::ImpresorasPrueba> impresoras;
    impresoras.emplace(QStringList{QStringLiteral("Mostrador")}, carpeta);
    double sesion = 0;
    std::optional<Recuento> contado;
    k.tecleado = [&](Terminal &t, quintavo::frmArqueoyCierre *w, const Recuento &r) {
        t.impreso();
        sesion = pos::terminal().NumeroAperturaActiva;
        configura(c, t, w, i, r, true);
        if (conArqueo)
            c.usuario.Responde(QStringLiteral("¿Desea imprimir el arqueo de caja?"), ui::vbYes);
        c.usuario.Responde(QStringLiteral("¿Desea imprimir el Cierre de caja?"), ui::vbYes);
    };
    k.grabado = [&](Terminal &t, quintavo::frmArqueoyCierre *w, const Recuento &r) {
        contado = r;
        c.Cuenta(conArqueo ? QStringLiteral("graba el arqueo, lo imprime, cierra e imprime el cierre")
                           : QStringLiteral("graba el arqueo sin imprimirlo, cierra e imprime el cierre"));
        arqueoGrabadoBien(c, sesion, w->ArqueoGrabado(), r);
        if (!i.ticket) {
            if (conArqueo)
                registroDelInformeBien(c, QStringLiteral("caja-arqueo-impreso"), QStringLiteral("El arqueo grabado"), r);
            return;
        }
        const QByteArray impreso = conArqueo ? loImpreso(t) : t.impreso();
        if (conArqueo)
            papelBien(c, QStringLiteral("caja-arqueo-impreso"), impreso, QStringLiteral("ARQUEO DE CAJA"), r);
        else if (!impreso.isEmpty())
            c.Falla(QStringLiteral("caja-arqueo-impreso"),
                    QStringLiteral("El arqueo, contestado que no se imprima, manda %1 bytes a la impresora de tickets")
                        .arg(impreso.size()));
    };
    bool cerrada = false;
    k.despues = [&](Terminal &t, const Recuento &r, bool grabado) {
        cerrada = grabado && t.Terminada();
        c.Cuenta(cerrada ? QStringLiteral("la caja queda cerrada") : QStringLiteral("la caja sigue abierta"));
        if (!cerrada)
            return;
        if (i.ticket) {
            papelBien(c, QStringLiteral("caja-cierre-impreso"), loImpreso(t), QStringLiteral("CIERRE DE CAJA"), r);
            return;
        }
        informeImpreso(c, QStringLiteral("caja-cierre-impreso"),
                       conArqueo ? QStringLiteral("El arqueo y el cierre") : QStringLiteral("El cierre"), *impresoras,
                       conArqueo ? 2 : 1, i.copias);
    };
    const Resultado hecho = EnElArqueo(c, k);
    impresoras.reset();
    QDir(carpeta).removeRecursively();
    if (!cerrada || !contado)
        return hecho;
    // Stored closed with what was counted, on the day it closed.
    enElEjercicio(anio, [&] {
        QString visto;
        Filas(data::BaseOperaciones,
              QStringLiteral("SELECT CIERRESALDO, CIERREFECHA FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? AND "
                             "NUMEROAPERTURACIERRE = ?"),
              [&](dao::Recordset &x) {
                  visto = comoEnLaCaja(Centimos(Numero(x.value(0)))) + u' ' + Fecha(x.value(1)).toString(kFecha);
              },
              {kCaja, sesion});
        const QString propio = comoEnLaCaja(contado->contado + contado->contadoOtros) + u' ' + Ahora().toString(kFecha);
        if (visto != propio)
            c.Falla(QStringLiteral("caja-cierre-impreso"),
                    QStringLiteral("La sesión %1 se cierra con «%2»; contó %3 en efectivo y %4 en otros: «%5»")
                        .arg(qint64(sesion))
                        .arg(visto, comoEnLaCaja(contado->contado), comoEnLaCaja(contado->contadoOtros), propio));
        if (!i.ticket)
            registroDelInformeBien(c, QStringLiteral("caja-cierre-impreso"), QStringLiteral("El cierre"), *contado);
        return 0;
    });
    return hecho;
}

} // namespace

void AnadeCajaCierre(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: arqueo impreso"), 1, arqueoImpreso});
    ops.push_back({QStringLiteral("caja: cierre impreso"), 1, cierreImpreso});
}

} // namespace torvex::secuencia
