/*
 * Turns a report request of the terminal into a preview window, a printed document or a mere
 * composition. The kind, number and series become a selection formula, which narrows the template
 * opened by the report engine before it is composed. Opening, composing and printing leave their
 * reason for failing in one shared string, which a single local function hands to the caller.
 */
#include "pos/terminal/InformesTerminal.h"

#include "platform/report/Formula.h"
#include "platform/report/Impresoras.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/report/VistaPrevia.h"

namespace torvex::pos {

QString SeleccionInformeTerminal(const QString &tipo, qint64 numero, const QString &canal)
{
    // The code is compared as text, so it is padded to four digits: 1 gives
    // {ARQUEOIMPRESION.CAJA}='0001'. A longer number is kept whole.
    if (tipo == QLatin1String("Arqueo"))
        return QStringLiteral("{ARQUEOIMPRESION.CAJA}='%1'").arg(QString::number(numero).rightJustified(4, u'0'));
    if (tipo == QLatin1String("A1")) {
        QString f = QStringLiteral("{FacturaTabla.FACTURANumero}=") + QString::number(numero);
        // Two tills' series may share a number: the series keeps them apart,
        // written in as a literal so that a quote in it is only text.
        const QString c = canal.trimmed();
        if (!c.isEmpty())
            f += QStringLiteral(" and {FacturaTabla.FACTURACanal}=") + report::LiteralFormula(c);
        return f;
    }
    return {};
}

bool ImprimeInforme(DestinoInforme destino, const QString &rutaInforme, qint64 numero, const QString &tipoInforme,
                    const QString &tituloVentana, int copias, QString *error, QWidget *padre, const QString &canal)
{
    QString motivo;
    auto trabajo = report::TrabajoInforme::Abre(rutaInforme.trimmed(), &motivo);
    // Captures motivo by reference, so it reports whatever the step that has just failed wrote
    // there.
    const auto falla = [&] {
        if (error)
            *error = motivo;
        return false;
    };
    if (!trabajo)
        return falla();
    // Every table from the company's file of its name, made the fiscal year's.
    for (int n = 0; n < trabajo->NumeroTablas(); ++n)
        trabajo->FijaUbicacionTabla(n, report::UbicacionPorNombre(trabajo->Definicion().tablas[size_t(n)]));
    trabajo->FijaPapel(QSizeF(210, 297));
    const QString formula = SeleccionInformeTerminal(tipoInforme, numero, canal);
    // A kind without a formula leaves both selections of the template untouched.
    if (!formula.isEmpty()) {
        trabajo->FijaSeleccionGrupos(formula);
        trabajo->FijaSeleccion(formula);
    }
    trabajo->FijaTitulo(tituloVentana);
    auto doc = trabajo->Compone(&motivo);
    if (!doc)
        return falla();
    switch (destino) {
    case DestinoInforme::Pantalla: {
        // The preview takes over the composed document. No pointer to the window is kept, so
        // WA_DeleteOnClose is what frees it when there is no parent.
        auto *vista = new report::VistaPrevia(std::move(*doc), padre);
        vista->setAttribute(Qt::WA_DeleteOnClose);
        vista->setObjectName(QStringLiteral("VistaPreviaTerminal"));
        vista->setWindowTitle(tituloVentana);
        vista->showMaximized();
        return true;
    }
    case DestinoInforme::Impresora:
        if (!report::impresoras().Imprime(*doc, report::ImpresoraActual(), copias > 1 ? copias : 1, &motivo))
            return falla();
        return true;
    // Reached only once the document is composed, so true here means that the template and its
    // data could be read.
    case DestinoInforme::Preparar:
        return true;
    }
    return true;
}

} // namespace torvex::pos
