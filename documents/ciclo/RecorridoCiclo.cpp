/*
 * Runs the documents of a conversion one by one and keeps the tally the user is told about. Each
 * document is written inside its own unit of work, and its number joins the result only after the
 * commit. A failure of one document lets the run go on, while a counter that gives no number ends
 * it, which NumeroNuevo signals with two exception types of its own.
 */
#include "documents/ciclo/RecorridoCiclo.h"

#include "documents/ciclo/NumeracionCiclo.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace torvex::documents {

RecorridoCiclo::RecorridoCiclo(const QString &tipo, const QString &serie, std::function<void(double)> alGrabar)
    : serie_(serie.trimmed()), alGrabar_(std::move(alGrabar))
{
    r_.tipo = tipo;
}

// All the sources count as failed at once, because the caller leaves before trying any of them.
bool RecorridoCiclo::FueraDelEjercicio(const QDate &dia, int fuentes)
{
    const std::optional<QString> rechazo = RechazoDeEjercicio(dia);
    if (!rechazo)
        return false;
    r_.fallidos += fuentes;
    r_.error = *rechazo;
    return true;
}

// A kind outside the table, or a run with neither numbers nor passed sources, gives an empty text,
// which the window takes as nothing to say.
QString ResumenCiclo(const ResultadoCiclo &r, const QString &serie)
{
    static const struct {
        const char *tipo, *uno, *varios;
        bool femenino;
    } nombres[] = {{"PEDI", "pedido", "pedidos", false}, {"ALBA", "albarán", "albaranes", false},
                   {"FACT", "factura", "facturas", true}};
    const auto *n = std::find_if(std::begin(nombres), std::end(nombres),
                                 [&r](const auto &x) { return r.tipo == QLatin1String(x.tipo); });
    if (n == std::end(nombres))
        return QString();
    const QString uno = QString::fromUtf8(n->uno), varios = QString::fromUtf8(n->varios);
    const QString laSerie = QStringLiteral(" de la serie ") + serie.trimmed();
    if (r.numeros.empty()) {
        if (r.pasados == 0)
            return QString();
        return QStringLiteral("No se ha generado %1 %2: los documentos marcados ya no tienen líneas pendientes.")
            .arg(n->femenino ? QStringLiteral("ninguna") : QStringLiteral("ningún"), uno);
    }
    QStringList numeros;
    for (double x : r.numeros)
        numeros << QString::number(qint64(x));
    if (numeros.size() == 1)
        return QStringLiteral("Se ha generado %1 %2 número %3%4.")
            .arg(n->femenino ? QStringLiteral("la") : QStringLiteral("el"), uno, numeros[0], laSerie);
    const QString ultimo = numeros.takeLast();
    // The count comes from r.numeros, since takeLast has already shortened the list of texts: 7, 8
    // and 9 read "3 facturas", "7, 8" and "9".
    return QStringLiteral("Se han generado %1 %2%3: números %4 y %5.")
        .arg(QString::number(r.numeros.size()), varios, laSerie, numeros.join(QStringLiteral(", ")), ultimo);
}

// Engine errors are translated here because a plain dao::Error would only fail this document, and
// Documento would go on to the next.
double NumeroNuevo(int codigo, const QString &serie)
{
    double n = 0;
    try {
        n = SiguienteNumero(codigo, serie);
    } catch (const dao::Error &e) {
        throw ContadorFallido{e.description()};
    }
    if (n == 0)
        throw SinContador{};
    return n;
}

bool RecorridoCiclo::Documento(const std::vector<dao::DatabaseRef> &bases, const std::function<double()> &escribe,
                               int fuentes, const std::vector<dao::DatabaseRef> &lecturas)
{
    // The same file can arrive under several headings; it enters the unit once, and unset
    // references are dropped.
    std::vector<dao::DatabaseRef> unicas;
    for (const dao::DatabaseRef &b : bases)
        if (b.isSet() && std::find(unicas.begin(), unicas.end(), b) == unicas.end())
            unicas.push_back(b);
    // The unit lives inside the try, so it is already closed when a handler runs and the message
    // box below does not keep its files held.
    try {
        dao::UnitOfWork unidad(unicas, lecturas);
        const double numero = escribe();
        if (numero == kNadaPendiente) {
            r_.pasados += fuentes;
            return true;
        }
        if (numero == 0) {
            r_.fallidos += fuentes;
            return true;
        }
        unidad.commit();
        r_.numeros.push_back(numero);
        if (alGrabar_)
            alGrabar_(numero);
        return true;
    } catch (const SinContador &) {
        r_.fallidos += fuentes;
        return false;
    } catch (const ContadorFallido &c) {
        r_.fallidos += fuentes;
        // Only the first failure's text is kept; later ones just raise the count.
        if (r_.error.isEmpty())
            r_.error = c.descripcion;
        ui::dialogos().MsgBox(c.descripcion, ui::vbOKOnly, QString());
        return false;
    } catch (const dao::Error &e) {
        r_.fallidos += fuentes;
        if (r_.error.isEmpty())
            r_.error = e.description();
        return true;
    } catch (const std::exception &e) {
        r_.fallidos += fuentes;
        if (r_.error.isEmpty())
            r_.error = QString::fromLocal8Bit(e.what());
        return true;
    }
}

} // namespace torvex::documents
