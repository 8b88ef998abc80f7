// What the office reads off its windows besides its documents: a customer's
// statement, printed on screen from the listings, a representative's
// commissions by month, and an invoice printed on paper. Each reading is
// handed to the books' rules as it was shown; the step changes nothing.

#include "secuencia/Operaciones.h"

#include "documents/ventana/IMFAC.h"
#include "documents/ventana/ImpresionDePrueba.h"
#include "masters/representantes/ComiRepresent.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/listings/ListImp.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "data/ventas/Facturas.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"

#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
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

// The invoices of the year in the main series, by number.
std::vector<double> facturasDelAno()
{
    std::vector<double> v;
    if (!Abierta(data::BaseFacturas))
        return v;
    Filas(data::BaseFacturas, QStringLiteral("SELECT FACTURANumero FROM FacturaTabla WHERE FACTURACanal = '00' ORDER BY 1"),
          [&](dao::Recordset &r) { v.push_back(Numero(r.value(0))); });
    return v;
}

// What a printed invoice says under "Vencimientos": each due date and its
// amount, "dd/mm/yyyy|amount", in the order printed.
QStringList vencimientosImpresos(const QString &texto)
{
    QStringList v;
    const QStringList lineas = texto.split(u'\n');
    qsizetype desde = -1;
    for (qsizetype i = 0; i < lineas.size() && desde < 0; ++i)
        if (lineas[i].contains(QStringLiteral("Vencimientos")))
            desde = i;
    if (desde < 0)
        return v;
    static const QRegularExpression fila(QStringLiteral("^\\s*(\\d\\d/\\d\\d/\\d{4})\\s+(-?[\\d.]+,\\d\\d)"));
    for (qsizetype i = desde + 1; i < lineas.size() && i <= desde + 12; ++i)
        if (const QRegularExpressionMatch m = fila.match(lineas[i]); m.hasMatch())
            v << m.captured(1) + u'|' + m.captured(2);
    return v;
}

// Ventas → Facturas: an invoice of the year loaded, Listado and Imprimir on
// the office's printer, which writes a PDF; its due dates read back off the
// paper.
Resultado imprimeFactura(Contexto &c)
{
    const std::vector<double> hay = facturasDelAno();
    if (hay.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("número"), hay);
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("imprime la factura 00/%1").arg(qint64(numero)));
    if (!Escritorio::Carga(w, numero)) {
        c.Cuenta(QStringLiteral("no se carga"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const QString carpeta = test::freshDir(QStringLiteral("impresas"));
    QString texto;
    {
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, carpeta);
        reports::RegistraDialogoInforme();
        test::ImprimeCuandoSalgaLaLista();
        w->Command4->click();
        // As the desktop keeps it: nothing else a run does prints.
        report::FijaDialogoInforme([](QWidget *) {});
        if (!impresoras.Impresiones().empty())
            texto = test::textoPdf(impresoras.Impresiones().front().fichero);
    }
    QDir(carpeta).removeRecursively();
    Escritorio::Cierra(w);
    if (texto.isEmpty()) {
        c.Cuenta(QStringLiteral("no se imprime"));
        return Resultado::Rechazado;
    }
    const QStringList vencimientos = vencimientosImpresos(texto);
    c.Lee(QStringLiteral("Factura impresa"), QStringLiteral("FACT|00|%1").arg(qint64(numero)), vencimientos);
    c.Cuenta(vencimientos.isEmpty() ? QStringLiteral("sin vencimientos")
                                    : QStringLiteral("vencimientos %1").arg(vencimientos.join(QStringLiteral(", "))));
    return Resultado::Hecho;
}

} // namespace

void AnadeLecturas(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("estado de cuentas"), 1, estadoDeCuentas, false, true});
    ops.push_back({QStringLiteral("comisiones de un representante"), 1, comisiones, false, true});
    ops.push_back({QStringLiteral("imprime una factura"), 1, imprimeFactura, false, true});
}

} // namespace torvex::secuencia
