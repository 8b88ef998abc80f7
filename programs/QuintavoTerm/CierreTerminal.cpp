#include "programs/QuintavoTerm/CierreTerminal.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>

namespace torvex::quintavo {

namespace {

const QString TituloCierre = QStringLiteral("KESTRELON QUINTAVO.- Cierre de caja");

// "45-47, 50": a closing of a busy day writes hundreds of invoices.
QString rangos(const std::vector<double> &numeros)
{
    QStringList partes;
    for (size_t i = 0; i < numeros.size();) {
        size_t j = i;
        while (j + 1 < numeros.size() && numeros[j + 1] == numeros[j] + 1)
            ++j;
        const QString desde = QString::number(qint64(numeros[i]));
        partes << (j == i ? desde : desde + QLatin1Char('-') + QString::number(qint64(numeros[j])));
        i = j + 1;
    }
    return partes.join(QStringLiteral(", "));
}

struct Reloj {
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
    Reloj(const Reloj &) = delete;
    Reloj &operator=(const Reloj &) = delete;
};

} // namespace

QString TextoResultadoCierre(const pos::ResultadoCierre &r, const QString &serie)
{
    QStringList texto;
    const size_t n = r.facturas.size();
    if (n == 1)
        texto << QStringLiteral("Se ha emitido 1 factura de la serie %1: número %2.").arg(serie, rangos(r.facturas));
    else if (n > 1)
        texto << QStringLiteral("Se han emitido %1 facturas de la serie %2: números %3.")
                     .arg(n)
                     .arg(serie, rangos(r.facturas));
    else if (r.Completo())
        texto << QStringLiteral("No había tickets cobrados que facturar.");
    if (!r.rechazados.empty())
        texto << QStringLiteral("Albaranes no facturados por superar el máximo por factura del cliente: %1.")
                     .arg(rangos(r.rechazados));
    if (!r.Completo()) {
        QString fallo;
        if (r.fallidos == 1)
            fallo = QStringLiteral("No se ha podido facturar 1 ticket; no se ha guardado nada de su factura.");
        else if (r.fallidos > 1)
            fallo = QStringLiteral("No se han podido facturar %1 tickets; no se ha guardado nada de sus facturas.")
                        .arg(r.fallidos);
        else
            fallo = QStringLiteral("No se han podido leer los tickets de la caja.");
        if (!r.error.isEmpty())
            fallo += QLatin1Char('\n') + r.error;
        texto << fallo;
    }
    return texto.join(QLatin1Char('\n'));
}

bool RealizaCierre(const AccionesCierre &acciones)
{
    ui::Dialogos &dlg = ui::dialogos();
    if (dlg.MsgBox(QStringLiteral("¿Desea realmente realizar el cierre de caja?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Cierre de Caja")) != ui::vbYes)
        return false;

    const QString serie = pos::terminal().CanalCaja.trimmed();
    pos::ResultadoCierre r;
    bool cerrada = false;
    int pendientes = 0;
    {
        Reloj reloj;
        // The session is closed only when every ticket that could be
        // invoiced was: what failed is invoiced by the next closing. A
        // ticket another terminal of the till paid meanwhile is invoiced by
        // another round before the session closes.
        for (int ronda = 0; ronda < 3; ++ronda) {
            const pos::ResultadoCierre hecho = pos::CierreCaja::FacturaTicketsCierre();
            r.facturas.insert(r.facturas.end(), hecho.facturas.begin(), hecho.facturas.end());
            for (const double t : hecho.rechazados)
                if (std::find(r.rechazados.begin(), r.rechazados.end(), t) == r.rechazados.end())
                    r.rechazados.push_back(t);
            r.fallidos += hecho.fallidos;
            r.pasados += hecho.pasados;
            if (r.error.isEmpty())
                r.error = hecho.error;
            if (!r.Completo())
                break;
            cerrada = pos::CierreCaja::GrabaCierre(acciones.saldo, r.rechazados, &pendientes);
            if (cerrada || pendientes == 0)
                break;
        }
    }
    const QString resultado = TextoResultadoCierre(r, serie);
    if (!cerrada) {
        const QString motivo =
            !r.Completo()   ? QString()
            : pendientes > 0 ? QStringLiteral("Otro terminal de la caja sigue cobrando tickets (%1 sin facturar): "
                                              "no se ha grabado el cierre de la sesión de caja.")
                                   .arg(pendientes)
                             : QStringLiteral("No se ha podido grabar el cierre de la sesión de caja.");
        QStringList texto;
        for (const QString &t : {resultado, motivo})
            if (!t.isEmpty())
                texto << t;
        texto << QStringLiteral("La caja sigue abierta. Vuelva a realizar el cierre para terminarlo.");
        dlg.MsgBox(texto.join(QStringLiteral("\n\n")), ui::vbOKOnly | ui::vbCritical, TituloCierre);
        return false;
    }
    dlg.MsgBox(resultado + QStringLiteral("\n\nLa caja ha quedado cerrada."), ui::vbOKOnly | ui::vbInformation,
               TituloCierre);

    if (dlg.MsgBox(QStringLiteral("¿Desea imprimir el Cierre de caja?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Imprimir arqueo")) == ui::vbYes &&
        acciones.imprime)
        acciones.imprime();
    dlg.MsgBox(QStringLiteral("A continuación se cerrará Quintavo"), ui::vbOKOnly | ui::vbInformation,
               QStringLiteral("Quintavo"));
    if (acciones.termina)
        acciones.termina();
    return true;
}

void InstalaCierreTerminal()
{
    frmArqueoyCierre::FijaRealizaCierre([](frmArqueoyCierre &v) {
        AccionesCierre a;
        // The totals row's counted amount, as the grid shows it.
        a.saldo = ui::LeeNumero(v.Cifras()[2][0].trimmed()).value_or(0);
        a.imprime = [&v] {
            v.ImprimeArqueoCierre(QStringLiteral("ListadoCierre"), v.ConsultarTipoImpresora(),
                                  QStringLiteral("Impresora"));
        };
        a.termina = [] { pos::CierraTerminal(); };
        RealizaCierre(a);
    });
}

} // namespace torvex::quintavo
