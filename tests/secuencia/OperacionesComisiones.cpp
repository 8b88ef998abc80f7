// What the office does to a representative's commissions beside the sales:
// settles a month of them, and runs the recalculation, both from Ventas →
// Comisiones/Representantes as a user does. The recalculation's message is
// handed to the books' rules, which work its rows and its count out anew.

#include "secuencia/Operaciones.h"

#include "masters/representantes/ComiRepresent.h"
#include "masters/representantes/Representantes.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/SideBar.h"
#include "reports/dialogo/LISTA.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace torvex::secuencia {

namespace {

const QString Representante = QStringLiteral("0001");

// The commissions window opened from the menu, the representative typed
// (short or whole) and read, `pasos` done on it, then closed. False when
// the window did not show.
bool enLaVentana(Contexto &c, const std::function<void(masters::ComiRepresent &)> &pasos)
{
    const QString tecleado = c.MonedaNueva(QStringLiteral("código corto"), 50) ? QStringLiteral("1") : Representante;
    bool visto = false;
    test::CuandoAparezca<masters::ComiRepresent>("ComiRepresent", [&](masters::ComiRepresent *w) {
        w->Text7()->setFocus();
        QTest::keyClicks(w->Text7(), tecleado);
        QTest::keyClick(w->Text7(), Qt::Key_Return);
        CodigoCompleto(c, QStringLiteral("el representante de las comisiones"), tecleado, w->Text7()->text(),
                       Representante);
        pasos(*w);
        visto = true;
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M4090");
    c.escritorio.Recoge();
    return visto;
}

// Liquidación for one month of the open year up to today's: the dialog's
// dates typed, printed on the office's printer, and Sí to settling it.
Resultado liquida(Contexto &c)
{
    const int anio = EjercicioAbierto().toInt();
    const QDate hoy = std::min(c.dia, QDate(anio, 12, 31));
    if (hoy.year() != anio)
        return Resultado::Nada;
    // As the office settles, mostly the month just ended.
    const int pasado = hoy.month() > 1 && c.MonedaNueva(QStringLiteral("el mes pasado"), 50) ? hoy.month() - 1 : 0;
    const int mes = c.Entre(QStringLiteral("mes"), pasado ? pasado : 1, pasado ? pasado : hoy.month());
    const QDate desde(anio, mes, 1), hasta = desde.addMonths(1).addDays(-1);
    c.Cuenta(QStringLiteral("liquida las comisiones del %1 al %2")
                 .arg(desde.toString(QStringLiteral("dd/MM/yyyy")), hasta.toString(QStringLiteral("dd/MM/yyyy"))));
    const QString carpeta = test::freshDir(QStringLiteral("liquidaciones"));
    bool dialogo = false;
    QStringList representantes; // the range as the dialog proposes it
    {
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, carpeta);
        reports::RegistraDialogoInforme();
        c.usuario.Responde(QStringLiteral("¿Desea liquidarlas?"), ui::vbYes);
        enLaVentana(c, [&](masters::ComiRepresent &w) {
            test::CuandoAparezca<reports::LISTA>("LISTA", [&](reports::LISTA *l) {
                for (const char *caja : {"Text1", "Text2"})
                    if (auto *t = l->findChild<QLineEdit *>(QLatin1String(caja)))
                        representantes << t->text();
                TecleaFecha(c, l->findChild<QDateEdit *>(QStringLiteral("DTPicker1")), desde,
                            QStringLiteral("el «desde» de la liquidación"));
                TecleaFecha(c, l->findChild<QDateEdit *>(QStringLiteral("DTPicker2")), hasta,
                            QStringLiteral("el «hasta» de la liquidación"));
                l->Comando(QStringLiteral("DOS"));
                l->close();
                dialogo = true;
            });
            QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
        });
        // As the desktop keeps it: nothing else a run does prints.
        report::FijaDialogoInforme([](QWidget *) {});
    }
    QDir(carpeta).removeRecursively();
    if (!dialogo)
        return Resultado::Rechazado;
    // For the books' rules, which work out what it paid.
    const QString f = QStringLiteral("dd/MM/yyyy");
    c.Lee(QStringLiteral("Liquidación de comisiones"),
          QStringList{desde.toString(f), hasta.toString(f), c.dia.toString(f)}.join(u'|'), representantes);
    return Resultado::Hecho;
}

// Archivo → Representantes: the representative's fixed rate typed over
// and saved. What the box showed before the save, nothing when the
// window did not show.
QString tecleaTasa(Contexto &c, int tasa)
{
    QString queda;
    test::CuandoAparezca<masters::Representantes>("Representantes", [&](masters::Representantes *w) {
        const auto escribe = [](QLineEdit *caja, const QString &texto) {
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, texto);
            QTest::keyClick(caja, Qt::Key_Tab);
        };
        if (auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("Text1")))
            escribe(codigo, Representante);
        if (auto *caja = w->findChild<QLineEdit *>(QStringLiteral("Text12"))) {
            escribe(caja, QString::number(tasa));
            queda = caja->text();
            QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        }
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1016");
    c.escritorio.Recoge();
    return queda;
}

// Recalcular in the side bar, Sí to the warning, and Sí or No to taking in
// the periodic invoicing's lines; what the closing box says handed on. Now
// and then the representative's rate is changed first, so that settled
// rows come to another figure.
Resultado recalcula(Contexto &c)
{
    QString tasa;
    if (c.MonedaNueva(QStringLiteral("cambia la tasa"), 40)) {
        tasa = QString::number(c.Entre(QStringLiteral("tasa"), 3, 7));
        c.Cuenta(QStringLiteral("el representante %1 pasa al %2 %").arg(Representante, tasa));
        const QString queda = tecleaTasa(c, tasa.toInt());
        if (queda.isEmpty()) {
            c.Cuenta(QStringLiteral("no se graba"));
            return Resultado::Rechazado;
        }
    }
    const bool automaticas = c.Moneda(QStringLiteral("con facturación automática"), 50);
    c.Cuenta(QStringLiteral("recalcula las comisiones de %1 %2 la facturación automática")
                 .arg(Representante, automaticas ? QStringLiteral("con") : QStringLiteral("sin")));
    c.DebeHacerse(QStringLiteral("el representante %1 existe").arg(Representante));
    c.usuario.Responde(QStringLiteral("serán recalculadas"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("facturación automática"), automaticas ? ui::vbYes : ui::vbNo);
    const qsizetype vistos = c.usuario.Vistos().size();
    enLaVentana(c, [&](masters::ComiRepresent &w) {
        auto *barra = w.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        if (barra)
            barra->ClickItem(barra->FindItem(QStringLiteral("RECALCULAR")));
    });
    QString dicho;
    for (qsizetype i = vistos; i < c.usuario.Vistos().size(); ++i)
        if (c.usuario.Vistos()[i].contains(QStringLiteral("recalcul")))
            dicho = c.usuario.Vistos()[i];
    if (!dicho.contains(QStringLiteral("calcularon correctamente"))) {
        c.Cuenta(dicho.isEmpty() ? QStringLiteral("no dice nada") : dicho);
        return Resultado::Rechazado;
    }
    c.Cuenta(dicho);
    TasasDelRecalculo(Representante, automaticas);
    c.Lee(QStringLiteral("Recálculo de comisiones"),
          Representante + (automaticas ? QStringLiteral("|1|") : QStringLiteral("|0|")) + tasa, {dicho});
    return Resultado::Hecho;
}

} // namespace

void AnadeComisiones(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("liquida las comisiones"), 2, liquida});
    ops.push_back({QStringLiteral("recalcula las comisiones"), 2, recalcula});
}

} // namespace torvex::secuencia
