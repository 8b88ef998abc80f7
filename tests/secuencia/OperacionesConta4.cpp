// Form 115 of a company whose rents' withholding account was cleared in
// its company window: the form must refuse to read the journal (an empty
// account would take every line of it) and declare nothing, and once the
// account is typed back it declares the rents the check's invoices withhold.

#include "secuencia/Impuestos.h"
#include "secuencia/Operaciones.h"
#include "secuencia/Retenciones.h"

#include "data/companias/Empresas.h"
#include "finance/retenciones/Declaracion115.h"
#include "finance/retenciones/M115.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "session/empresa/EMPRESA.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace torvex::secuencia {

namespace {

const QString SinCuenta = QStringLiteral("no tiene cuenta contable de retenciones por arrendamientos");

// The rents' row of the withholding accounts (ninth), its "Cantidades
// retenidas" column, as the company's file stores it.
QString cuentaDeAlquileres()
{
    QString cuenta;
    Filas(data::BaseEmpresas, QStringLiteral("SELECT CASILLAIRPF91 FROM CUENTASP WHERE TRIM(NUMcuentap) = ?"),
          [&](dao::Recordset &r) {
              const double v = Numero(r.value(0));
              cuenta = v == 0 ? QString() : QString::number(v, 'f', 0);
          },
          dao::Params{sesion().EmpresaActiva.trimmed()});
    return cuenta;
}

// Archivo → Empresas: the company's code typed, the tax accounts' tab, the
// rents' withheld account typed, Grabar and Salir.
bool tecleaCuentaDeAlquileres(Contexto &c, const QString &cuenta)
{
    bool grabada = false;
    test::CuandoAparezca<session::EMPRESA>("EMPRESA", [&](session::EMPRESA *e) {
        QLineEdit *codigo = e->Caja(QStringLiteral("Text14"));
        // The keys go to the window in front, as the user works in it.
        if (!e->isActiveWindow()) {
            QApplication::setActiveWindow(e);
            Q_UNUSED(QTest::qWaitForWindowActive(e));
        }
        codigo->setFocus();
        QTest::keyClicks(codigo, sesion().EmpresaActiva.trimmed());
        QTest::keyClick(codigo, Qt::Key_Tab);
        if (codigo->text().trimmed() == sesion().EmpresaActiva.trimmed() && e->SSTab1()->isEnabled()) {
            e->SSTab1()->setCurrentIndex(2);
            TecleaCelda(*e->FI(), 9, 2, cuenta);
            e->Comando(QStringLiteral("GRABAR"));
            grabada = true;
        }
        e->Comando(QStringLiteral("SALIR"));
    });
    c.escritorio.Menu("M1010");
    c.escritorio.Recoge();
    return grabada;
}

// Impuestos → Modelo 115, the quarter chosen in its list: its boxes
// (landlords, rent, withholding, to deduct, to pay) as shown, and how many
// times it said it has no account to read. Empty when it did not open.
struct Visto115 {
    QStringList cajas;
    qsizetype sinCuenta = 0;
};
std::optional<Visto115> abre115(Contexto &c, int trimestre)
{
    {
        finance::Declaracion115 d;
        d.Periodo = QStringLiteral("%1T").arg((torvex::Hoy().month() - 1) / 3 + 1);
        if (d.Guardada())
            c.usuario.Responde(QStringLiteral("previamente grabada"), ui::vbYes);
    }
    const qsizetype antes = c.usuario.Vistos().size();
    std::optional<Visto115> visto;
    test::CuandoAparezca<finance::M115>("M115", [&](finance::M115 *w) {
        ui::CommandBarTool *periodos = w->Menu()->Tools(QStringLiteral("Combo1"));
        periodos->setListIndex(trimestre - 1);
        w->EligePeriodo(periodos->Text());
        if (w->Periodo() == QStringLiteral("%1T").arg(trimestre)) {
            visto = Visto115{};
            for (const char *k : {"Text3", "Text2", "Text1", "Text12", "Text7"})
                visto->cajas << w->Caja(QString::fromLatin1(k))->text().trimmed();
        }
        w->Comando(QStringLiteral("Salir"));
    });
    c.escritorio.Menu("M8011");
    c.escritorio.Recoge();
    if (visto)
        for (qsizetype i = antes; i < c.usuario.Vistos().size(); ++i)
            visto->sinCuenta += c.usuario.Vistos().at(i).contains(SinCuenta);
    return visto;
}

// The boxes that differ from the expected cents, named.
QStringList cajasMal(const QStringList &cajas, const std::array<qint64, 5> &debe)
{
    static const char *const nombres[] = {"arrendadores", "alquileres", "retenciones", "a deducir", "a ingresar"};
    QStringList mal;
    for (int i = 0; i < 5; ++i) {
        const std::optional<qint64> v = CentimosDeCaja(cajas.value(i));
        if (!v || *v != debe[size_t(i)])
            mal << QStringLiteral("%1 «%2» (debe %3)")
                       .arg(QLatin1String(nombres[i]), cajas.value(i),
                            i == 0 ? QString::number(debe[0] / 100) : Euros(debe[size_t(i)]));
    }
    return mal;
}

Resultado modelo115SinCuenta(Contexto &c)
{
    c.escritorio.Recoge();
    const QString cuenta = cuentaDeAlquileres();
    if (cuenta.isEmpty())
        return Resultado::Nada;
    const int t = c.Entre(QStringLiteral("trimestre"), 1, (c.dia.month() - 1) / 3 + 1);
    const QString periodo = QStringLiteral("%1T").arg(t);
    const AlquileresDeclarados a = AlquileresDelTrimestre(t);
    if (a.retenido != 0)
        c.Camino(QStringLiteral("modelo 115 sin cuenta de retenciones con alquileres"));
    c.Cuenta(QStringLiteral("modelo 115 del %1 sin la cuenta %2: %3 arrendadores, retenciones %4")
                 .arg(periodo, cuenta, QString::number(a.arrendadores), Euros(a.retenido)));
    const std::optional<std::array<qint64, 4>> guardadoAntes = Guardado115(periodo);

    // An emptied cell keeps the stored account: the user types 0 over it,
    // which the company's file keeps as no account.
    if (!tecleaCuentaDeAlquileres(c, QStringLiteral("0")))
        return Resultado::Rechazado;
    QStringList mal;
    if (const QString queda = cuentaDeAlquileres(); !queda.isEmpty())
        mal << QStringLiteral("con 0 tecleado en la ficha de la empresa, la cuenta queda %1").arg(queda);
    const std::optional<Visto115> sin = abre115(c, t);
    if (!sin) {
        mal << QStringLiteral("sin cuenta, el modelo no se abre en el %1").arg(periodo);
    } else {
        if (sin->sinCuenta == 0)
            mal << QStringLiteral("sin cuenta, el modelo no dice que le falta");
        if (const QStringList m = cajasMal(sin->cajas, {0, 0, 0, 0, 0}); !m.isEmpty())
            mal << QStringLiteral("sin cuenta, el modelo muestra ") + m.join(QStringLiteral(", "));
    }
    if (Guardado115(periodo) != guardadoAntes)
        mal << QStringLiteral("sin cuenta, la declaración guardada del %1 ha cambiado").arg(periodo);

    // Put back as it was typed; the form then reads the journal again.
    if (!tecleaCuentaDeAlquileres(c, cuenta))
        mal << QStringLiteral("la ficha de la empresa no se abre para devolverle la cuenta");
    if (const QString queda = cuentaDeAlquileres(); queda != cuenta)
        mal << QStringLiteral("tecleada de nuevo la cuenta %1, queda «%2»").arg(cuenta, queda);
    const std::optional<Visto115> con = abre115(c, t);
    if (!con) {
        mal << QStringLiteral("con la cuenta, el modelo no se abre en el %1").arg(periodo);
    } else {
        if (con->sinCuenta != 0)
            mal << QStringLiteral("con la cuenta, el modelo sigue diciendo que le falta");
        if (const QStringList m = cajasMal(con->cajas, {a.arrendadores * 100, a.alquiler, a.retenido, 0, a.retenido});
            !m.isEmpty())
            mal << QStringLiteral("con la cuenta, el modelo muestra ") + m.join(QStringLiteral(", "));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("modelo-115-sin-cuenta"),
                QStringLiteral("Modelo 115 del %1: %2").arg(periodo, mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

} // namespace

void AnadeConta4(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("modelo 115 sin cuenta de retenciones"), 1, modelo115SinCuenta});
}

} // namespace torvex::secuencia
