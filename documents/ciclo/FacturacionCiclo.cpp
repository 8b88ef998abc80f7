#include "documents/ciclo/CicloVentas.h"
#include "documents/ciclo/CopiaCiclo.h"
#include "documents/ciclo/NumeracionCiclo.h"
#include "documents/ciclo/RecorridoCiclo.h"

#include "data/companias/Caducidades.h"
#include "data/companias/FormasPago.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/carga/CargaVentas.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/DocumentoEnMemoria.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"

#include <QHash>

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

// The invoices of a run, in the order they are made: each ticked document
// alone, or with the ticked documents of the same customer name that follow
// it when that customer groups.
std::vector<std::vector<const DocumentoMarcado *>> facturas(const SeleccionCiclo &s, const AjustesCiclo &a)
{
    std::vector<std::vector<const DocumentoMarcado *>> v;
    // Each customer's card read once for the run, not once per document.
    QHash<QString, bool> agrupa;
    const auto agrupaCliente = [&](const QString &cliente) {
        auto it = agrupa.constFind(cliente);
        if (it == agrupa.constEnd())
            it = agrupa.insert(cliente, a.agrupa ? a.agrupa(cliente) : agrupaPorFicha(cliente));
        return it.value();
    };
    for (size_t i = 0; i < s.documentos.size();) {
        const DocumentoMarcado &m = s.documentos[i];
        std::vector<const DocumentoMarcado *> grupo{&m};
        ++i;
        if (agrupaCliente(m.cliente))
            for (; i < s.documentos.size() && s.documentos[i].cliente == m.cliente; ++i)
                grupo.push_back(&s.documentos[i]);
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
    DocumentoEnMemoria m(2);
    Documento sonda(m);
    sonda.TipoDocumento = QStringLiteral("FACT");
    sonda.DocumentoCargado = 1;
    anade(bases, BasesGrabacion(sonda, false));
    anade(bases, {data::BaseClientes});
    return bases;
}

bool CompletaFactura(Documento &d, const FacturaReunida &f, const QDate &hoy,
                     const std::function<void(Documento &)> &ajusta)
{
    d.TipoDocumento = QStringLiteral("FACT");
    LimpiaDocumento(d);
    d.FijaT(QStringLiteral("cMaskedEdit1"), hoy.toString(QStringLiteral("dd/MM/yyyy")));
    d.FijaT(QStringLiteral("cText61"), QString::number(qint64(f.numero)));
    // The number is the run's only while its invoice is saved, whatever happens.
    struct Preasignado {
        explicit Preasignado(double n) { sesion().NumeroPreasignado = n; }
        ~Preasignado() { sesion().NumeroPreasignado = 0; }
    } preasignado(f.numero);
    CargaFacturaNueva(d, f.cabecera, f.lineas);
    for (size_t i = 0; i < f.comisiones.size(); ++i)
        if (const auto &c = f.comisiones[i]) {
            d.FijaL(int(i) + 1, ColumnasLinea::Comision, TextoNumero(c->porcentaje));
            d.FijaL(int(i) + 1, ColumnasLinea::ImporteComision, TextoNumero(c->importe));
        }
    CalculaTodas(d);
    if (ajusta)
        ajusta(d);
    GrabacionAnadida anadida;
    // The lines' stock moved with their sources already.
    anadida.sinStock = true;
    // The next invoice of the run replaces it in the engine.
    anadida.sinHuella = true;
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
    const QString &serie = run.Serie();
    std::optional<QString> periodo;
    if (origen == QLatin1String("ALBA") && a.desde.isValid() && a.hasta.isValid())
        periodo = a.desde.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" hasta ") +
                  a.hasta.toString(QStringLiteral("dd/MM/yyyy"));
    const auto grupos = facturas(s, a);
    // The document engine without a window, loaded once for the run.
    DocumentoEnMemoria memoria;
    Documento d(memoria);
    const std::vector<dao::DatabaseRef> bases = BasesFactura(origen, saca || libera);
    // Read several times for each invoice (the articles' cost for
    // commissions, the payment method): held for reading while its unit runs.
    const std::vector<dao::DatabaseRef> lecturas{data::BaseArticulos, data::BaseFormasPago};
    for (size_t g = 0; g < grupos.size(); ++g) {
        const auto &grupo = grupos[g];
        const bool sigue = run.Documento(bases, [&]() -> double {
            FacturaReunida f;
            f.serie = serie;
            for (const DocumentoMarcado *m : grupo) {
                const std::vector<LineaOrigen> pendientes = LineasPendientes(origen, m->numero, m->lineas, serie);
                if (pendientes.empty())
                    continue;
                if (f.numero == 0)
                    f.numero = NumeroNuevo(3, serie);
                if (!CabeceraFactura(f, origen, m->numero, a.hoy, periodo))
                    continue;
                for (const LineaOrigen &l : pendientes) {
                    if (libera)
                        ReservaStock(l, -l.cantidad, f.numero);
                    if (saca)
                        SacaStock(l, a.hoy);
                    LineaFactura(f, origen, m->numero, l);
                }
            }
            if (f.numero == 0)
                return RecorridoCiclo::kNadaPendiente;
            if (f.lineas.empty() || !CompletaFactura(d, f, a.hoy))
                return 0;
            return f.numero;
        }, int(grupo.size()), lecturas);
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
