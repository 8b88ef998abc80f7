#include "documents/ciclo/CicloVentas.h"
#include "documents/ciclo/CopiaCiclo.h"
#include "documents/ciclo/RecorridoCiclo.h"
#include "documents/stock/Reservas.h"

namespace torvex::documents {

namespace {

enum class Reserva { Ninguna, Libera, Reserva };

struct Camino {
    const char *origen;
    const char *destino;
    int codigo;      // counter of the new kind
    bool saca;       // units out of stock
    Reserva reserva; // the order's reserved units
};

// Each ticked document becomes one document of the target kind, its ticked
// lines keeping their numbers; lines another workstation carried on since
// the list was filled are passed over, and a document left with none is
// not made.
ResultadoCiclo convierte(const Camino &c, const SeleccionCiclo &s, const AjustesCiclo &a)
{
    const QString origen = QLatin1String(c.origen), destino = QLatin1String(c.destino);
    RecorridoCiclo run(destino, s.serie, a.alGrabar);
    if (run.FueraDelEjercicio(a.hoy, int(s.documentos.size())))
        return run.Resultado();
    const QString &serie = run.Serie();
    const bool stock = c.saca || c.reserva != Reserva::Ninguna;
    const std::vector<dao::DatabaseRef> bases = BasesCopia(origen, destino, stock);
    for (size_t i = 0; i < s.documentos.size(); ++i) {
        const DocumentoMarcado &m = s.documentos[i];
        const bool sigue = run.Documento(bases, [&]() -> double {
            const std::vector<LineaOrigen> pendientes = LineasPendientes(origen, m.numero, m.lineas, serie);
            if (pendientes.empty())
                return RecorridoCiclo::kNadaPendiente;
            const double numero = NumeroNuevo(c.codigo, serie);
            if (!CopiaCabecera(origen, m.numero, destino, numero, serie, a.hoy))
                return 0;
            // An order received from elsewhere reserved nothing to give back.
            const bool libera = c.reserva == Reserva::Libera && ReservaSusUnidades(m.numero, serie);
            for (const LineaOrigen &l : pendientes) {
                if (c.reserva == Reserva::Reserva)
                    ReservaStock(l, l.cantidad, numero);
                else if (libera)
                    ReservaStock(l, -l.cantidad, numero);
                if (c.saca)
                    SacaStock(l, a.hoy);
                CopiaLinea(origen, m.numero, l, destino, numero, l.linea, serie);
            }
            TotalizaCopia(destino, numero, serie);
            return numero;
        });
        if (!sigue) {
            run.Restantes(int(s.documentos.size() - i - 1));
            break;
        }
    }
    return run.Resultado();
}

} // namespace

ResultadoCiclo GenerarPedidosDePresupuestos(const SeleccionCiclo &s, const AjustesCiclo &a)
{
    return convierte({"PRES", "PEDI", 1, false, Reserva::Reserva}, s, a);
}

ResultadoCiclo GenerarAlbaranesDePresupuestos(const SeleccionCiclo &s, const AjustesCiclo &a)
{
    return convierte({"PRES", "ALBA", 2, true, Reserva::Ninguna}, s, a);
}

ResultadoCiclo GenerarAlbaranesDePedidos(const SeleccionCiclo &s, const AjustesCiclo &a)
{
    return convierte({"PEDI", "ALBA", 2, true, Reserva::Libera}, s, a);
}

} // namespace torvex::documents
