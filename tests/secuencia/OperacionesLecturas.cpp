// What the office reads off its windows besides its documents: a customer's
// statement, printed on screen from the listings, and a representative's
// commissions by month. Each reading is handed to the books' rules as it
// was shown; the step changes nothing.

#include "secuencia/Operaciones.h"

#include "masters/representantes/ComiRepresent.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/listings/ListImp.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace torvex::secuencia {

namespace {

// Listados → Ventas → Estado de Cuentas for one customer, from New Year's
// Day to today, on screen; every page's texts read.
Resultado estadoDeCuentas(Contexto &c)
{
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    c.escritorio.Recoge();
    c.escritorio.Menu("M7010");
    auto *w = test::VentanaVisible<reports::ListImp>("ListImp");
    if (!w)
        return Resultado::Nada;
    if (!w->EligeNodo(QStringLiteral("D9"))) {
        w->Salir();
        return Resultado::Nada;
    }
    c.Cuenta(QStringLiteral("estado de cuentas de %1").arg(cliente));
    for (const char *caja : {"Text1", "Text2"})
        if (auto *t = w->findChild<QLineEdit *>(QLatin1String(caja)))
            t->setText(cliente);
    // The year TORVEX works in, which may be the one before today's, up to
    // today.
    const int anio = EjercicioAbierto().toInt();
    if (auto *d = w->findChild<QDateEdit *>(QStringLiteral("DTPicker1")))
        d->setDate(QDate(anio, 1, 1));
    if (auto *d = w->findChild<QDateEdit *>(QStringLiteral("DTPicker2")))
        d->setDate(std::min(c.dia, QDate(anio, 12, 31)));
    w->Visualiza(1);
    QStringList textos;
    for (QWidget *v : w->Vistas())
        if (auto *p = qobject_cast<report::VistaPrevia *>(v))
            for (int pagina = 0; pagina < p->Documento().NumeroPaginas(); ++pagina)
                textos += p->Documento().Textos(pagina);
    w->Salir();
    c.escritorio.Recoge();
    if (textos.isEmpty()) {
        c.Cuenta(QStringLiteral("no se muestra"));
        return Resultado::Rechazado;
    }
    c.Lee(QStringLiteral("Estado de Cuentas"), cliente, textos);
    c.Cuenta(QStringLiteral("leídos %1 textos").arg(textos.size()));
    return Resultado::Hecho;
}

// Ventas → Comisiones/Representantes for the representative: each month's
// sales, commissions, cost and margin, and the totals, as the grid shows
// them ("Marzo|123,40|6,17|70,00|53,40").
Resultado comisiones(Contexto &c)
{
    const QString representante = QStringLiteral("0001");
    c.Cuenta(QStringLiteral("comisiones del representante %1").arg(representante));
    QStringList filas;
    test::CuandoAparezca<masters::ComiRepresent>("ComiRepresent", [&](masters::ComiRepresent *w) {
        w->Text7()->setFocus();
        QTest::keyClicks(w->Text7(), representante);
        QTest::keyClick(w->Text7(), Qt::Key_Return);
        ui::FlexGrid *fa = w->fa();
        for (int f = 1; f < fa->Rows(); ++f) {
            QStringList celdas;
            for (int col = 0; col < fa->Cols(); ++col)
                celdas << fa->TextMatrix(f, col).trimmed();
            filas << celdas.join(u'|');
        }
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M4090");
    if (filas.isEmpty())
        return Resultado::Rechazado;
    c.Lee(QStringLiteral("Comisiones/Representantes"), representante, filas);
    c.Cuenta(QStringLiteral("totales %1").arg(filas.last()));
    return Resultado::Hecho;
}

} // namespace

void AnadeLecturas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("estado de cuentas"), 1, estadoDeCuentas, false, true});
    ops.push_back({QStringLiteral("comisiones de un representante"), 1, comisiones, false, true});
}

} // namespace torvex::secuencia
