#include "documents/ciclo/RecorridoCiclo.h"

#include "documents/ciclo/NumeracionCiclo.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"

#include <algorithm>

namespace torvex::documents {

RecorridoCiclo::RecorridoCiclo(const QString &tipo, const QString &serie, std::function<void(double)> alGrabar)
    : serie_(serie.trimmed()), alGrabar_(std::move(alGrabar))
{
    r_.tipo = tipo;
}

bool RecorridoCiclo::FueraDelEjercicio(const QDate &dia, int fuentes)
{
    const std::optional<QString> rechazo = RechazoDeEjercicio(dia);
    if (!rechazo)
        return false;
    r_.fallidos += fuentes;
    r_.error = *rechazo;
    return true;
}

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
    std::vector<dao::DatabaseRef> unicas;
    for (const dao::DatabaseRef &b : bases)
        if (b.isSet() && std::find(unicas.begin(), unicas.end(), b) == unicas.end())
            unicas.push_back(b);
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
