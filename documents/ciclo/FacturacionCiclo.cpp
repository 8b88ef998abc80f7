#include "documents/ciclo/CicloVentas.h"
#include "documents/ciclo/CopiaCiclo.h"
#include "documents/ciclo/NumeracionCiclo.h"
#include "documents/ciclo/RecorridoCiclo.h"
#include "documents/stock/Reservas.h"

#include "data/companias/Caducidades.h"
#include "data/companias/FormasPago.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/carga/CargaDocumento.h"
#include "documents/carga/CargaVentas.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/OrdenDeFechas.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/motor/BancoDeCobro.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DesgloseIva.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>

namespace torvex::documents {

namespace {

bool agrupaPorFicha(const QString &cliente)
{
    try {
        if (!data::BaseClientes.isSet())
            return false;
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT CliNombre, AgruparAlbaranes FROM ClientesTabla WHERE CliNombre = ?"),
            dao::RecordsetType::Snapshot, {cliente});
        for (; !rs->eof(); rs->MoveNext())
            if (rs->value(0).toString() == cliente)
                return rs->value(1).toString().trimmed() == QLatin1String("1");
    } catch (const std::exception &) {
    }
    return false;
}

using Grupo = std::vector<const DocumentoMarcado *>;

// The invoices of a run, in the order they are made: each ticked document
// alone, or, when its customer groups, with the ticked documents of the same
// customer name that follow it and share its header's conditions (general
// discount, financial charges, payment method and terms); the customer's
// documents with other conditions make invoices of their own, in the order
// the first of each comes.
std::vector<Grupo> facturas(const QString &origen, const QString &serie, const SeleccionCiclo &s, const AjustesCiclo &a)
{
    std::vector<Grupo> v;
    // Each customer's card read once for the run, not once per document.
    QHash<QString, bool> agrupa;
    const auto agrupaCliente = [&](const QString &cliente) {
        auto it = agrupa.constFind(cliente);
        if (it == agrupa.constEnd())
            it = agrupa.insert(cliente, a.agrupa ? a.agrupa(cliente) : agrupaPorFicha(cliente));
        return it.value();
    };
    for (size_t i = 0; i < s.documentos.size();) {
        const DocumentoMarcado &m = s.documentos[i++];
        Grupo cliente{&m};
        if (agrupaCliente(m.cliente))
            for (; i < s.documentos.size() && s.documentos[i].cliente == m.cliente; ++i)
                cliente.push_back(&s.documentos[i]);
        if (cliente.size() == 1) {
            v.push_back(std::move(cliente));
            continue;
        }
        std::vector<std::pair<std::optional<CondicionesFactura>, Grupo>> porCondiciones;
        for (const DocumentoMarcado *o : cliente) {
            // One not read now is read again, and set apart, inside the unit.
            std::optional<CondicionesFactura> p;
            try {
                p = CondicionesDe(origen, o->numero, serie);
            } catch (const std::exception &) {
            }
            auto g = std::find_if(porCondiciones.begin(), porCondiciones.end(),
                                  [&p](const auto &x) { return x.first == p; });
            if (g == porCondiciones.end())
                g = porCondiciones.insert(porCondiciones.end(), {p, {}});
            g->second.push_back(o);
        }
        for (auto &[p, grupo] : porCondiciones)
            v.push_back(std::move(grupo));
    }
    return v;
}

void anade(std::vector<dao::DatabaseRef> &bases, const std::vector<dao::DatabaseRef> &otras)
{
    for (const dao::DatabaseRef &b : otras)
        if (b.isSet() && std::find(bases.begin(), bases.end(), b) == bases.end())
            bases.push_back(b);
}

} // namespace

std::vector<dao::DatabaseRef> BasesFactura(const QString &origen, bool stock)
{
    std::vector<dao::DatabaseRef> bases;
    anade(bases, BasesCopia(origen, QStringLiteral("FACT"), stock));
    Documento sonda(2);
    sonda.TipoDocumento = QStringLiteral("FACT");
    sonda.DocumentoCargado = 1;
    anade(bases, BasesGrabacion(sonda, false));
    anade(bases, {data::BaseClientes});
    return bases;
}

std::vector<dao::DatabaseRef> LecturasFactura()
{
    // Files of the invoice's own unit among them are read through the unit.
    std::vector<dao::DatabaseRef> lecturas = BasesLeidasAlGrabar();
    lecturas.push_back(data::BaseArticulos);
    if (const TablasDocumento *t = TablasDe(QStringLiteral("FACT")))
        for (const dao::DatabaseRef &b : FicherosDeCarga(*t))
            lecturas.push_back(b);
    return lecturas;
}

bool CompletaFactura(Documento &d, const FacturaReunida &f, const QDate &hoy,
                     const std::function<void(Documento &)> &ajusta)
{
    d.TipoDocumento = QStringLiteral("FACT");
    LimpiaDocumento(d);
    MuestraTexto(d, &CabeceraRegistro::fecha, hoy.toString(QStringLiteral("dd/MM/yyyy")));
    MuestraTexto(d, &CabeceraRegistro::numeroMostrado, QString::number(qint64(f.numero)));
    // The number is the run's only while its invoice is saved, whatever happens.
    struct Preasignado {
        explicit Preasignado(double n) { sesion().NumeroPreasignado = n; }
        ~Preasignado() { sesion().NumeroPreasignado = 0; }
    } preasignado(f.numero);
    CargaFacturaNueva(d, f.cabecera, f.lineas);
    // The bank it is paid through, when its sources name none, as the window
    // chooses it when it loads: the cash entity for a payment on the spot,
    // else the bank its selector offers first.
    if (TextoDe(d, &CabeceraRegistro::bancoCobro).trimmed().isEmpty())
        PorqueBancoVoy(d);
    for (size_t i = 0; i < f.comisiones.size(); ++i)
        if (const auto &c = f.comisiones[i]) {
            MuestraTexto(d, int(i) + 1, &LineaRegistro::comision, TextoNumero(c->porcentaje));
            AsignaImporte(d, int(i) + 1, &LineaRegistro::importeComision, ImportePlano(c->importe));
        }
    CalculaComoLaVentana(d);
    if (ajusta)
        ajusta(d);
    GrabacionAnadida anadida;
    // The lines' stock moved with their sources already.
    anadida.sinStock = true;
    // The next invoice of the run replaces it in the engine.
    anadida.sinHuella = true;
    anadida.origenes = f.origenes;
    const auto pon = [](dao::Recordset &rs, const FilaLeida::Valores &v) {
        for (auto it = v.begin(); it != v.end(); ++it)
            AsignaCampo(rs, it.key(), it.value());
    };
    anadida.previos.cabecera = [&](dao::Recordset &rs) { pon(rs, f.cabecera); };
    anadida.previos.linea = [&](dao::Recordset &rs, int fila) {
        if (fila >= 1 && size_t(fila) <= f.lineas.size())
            pon(rs, f.lineas[size_t(fila) - 1]);
    };
    return GrabarDocumento(d, anadida);
}

namespace {

ResultadoCiclo factura(const QString &origen, bool saca, bool libera, const SeleccionCiclo &s, const AjustesCiclo &a)
{
    RecorridoCiclo run(QStringLiteral("FACT"), s.serie, a.alGrabar);
    if (run.FueraDelEjercicio(a.hoy, int(s.documentos.size())))
        return run.Resultado();
    const QString &serie = run.Serie();
    // Its invoices are numbered after every stored one of the series: dated
    // before one of them, the run asks what the invoice window asks, and No
    // makes none.
    if (!AceptaOrdenDeFechas(QStringLiteral("FACT"), serie, 0, a.hoy))
        return run.Resultado();
    std::optional<QString> periodo;
    if (origen == QLatin1String("ALBA") && a.desde.isValid() && a.hasta.isValid())
        periodo = a.desde.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" hasta ") +
                  a.hasta.toString(QStringLiteral("dd/MM/yyyy"));
    std::vector<Grupo> grupos = facturas(origen, serie, s, a);
    // The document engine without a window, loaded once for the run, with
    // the company's masks as the window has them.
    Documento d;
    d.mascaras = MascarasDeLaEmpresa();
    const std::vector<dao::DatabaseRef> bases = BasesFactura(origen, saca || libera);
    const std::vector<dao::DatabaseRef> lecturas = LecturasFactura();
    for (size_t g = 0; g < grupos.size(); ++g) {
        const Grupo grupo = grupos[g];
        // Documents whose conditions changed since the run planned its
        // invoices: left to an invoice of their own.
        Grupo apartados;
        const size_t hechas = run.Resultado().numeros.size();
        const bool sigue = run.Documento(bases, [&]() -> double {
            apartados.clear();
            FacturaReunida f;
            f.serie = serie;
            std::optional<CondicionesFactura> condiciones;
            for (const DocumentoMarcado *m : grupo) {
                // A till's ticket is invoiced by its till, never by a run.
                if (!RechazoDeTicket(origen, m->numero, serie).isEmpty())
                    continue;
                const std::vector<LineaOrigen> pendientes = LineasPendientes(origen, m->numero, m->lineas, serie);
                if (pendientes.empty())
                    continue;
                if (grupo.size() > 1) {
                    const std::optional<CondicionesFactura> p = CondicionesDe(origen, m->numero, serie);
                    if (!f.cabecera.isEmpty() && p != condiciones) {
                        apartados.push_back(m);
                        continue;
                    }
                    condiciones = p;
                }
                if (f.numero == 0)
                    f.numero = NumeroNuevo(3, serie);
                if (!CabeceraFactura(f, origen, m->numero, a.hoy, periodo))
                    continue;
                const bool reservo = libera && ReservaSusUnidades(m->numero, serie);
                for (const LineaOrigen &l : pendientes) {
                    if (reservo)
                        ReservaStock(l, -l.cantidad, f.numero);
                    if (saca)
                        SacaStock(l, a.hoy);
                    LineaFactura(f, origen, m->numero, l);
                }
            }
            if (f.numero == 0)
                return RecorridoCiclo::kNadaPendiente;
            // Worked out whole, as the window works out one typed with all
            // these lines: each VAT class rounded once on its own base.
            if (f.lineas.empty() || !CompletaFactura(d, f, a.hoy, {}))
                return 0;
            return f.numero;
        }, int(grupo.size()), lecturas);
        if (!apartados.empty() && run.Resultado().numeros.size() > hechas)
            grupos.insert(grupos.begin() + std::ptrdiff_t(g) + 1, apartados);
        if (!sigue) {
            size_t resto = 0;
            for (size_t h = g + 1; h < grupos.size(); ++h)
                resto += grupos[h].size();
            run.Restantes(int(resto));
            break;
        }
    }
    return run.Resultado();
}

} // namespace

ResultadoCiclo FacturarPresupuestos(const SeleccionCiclo &s, const AjustesCiclo &a)
{
    return factura(QStringLiteral("PRES"), true, false, s, a);
}

ResultadoCiclo FacturarPedidos(const SeleccionCiclo &s, const AjustesCiclo &a)
{
    return factura(QStringLiteral("PEDI"), true, true, s, a);
}

ResultadoCiclo FacturarAlbaranes(const SeleccionCiclo &s, const AjustesCiclo &a)
{
    return factura(QStringLiteral("ALBA"), false, false, s, a);
}

} // namespace torvex::documents
