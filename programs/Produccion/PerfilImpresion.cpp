/*
 * Gives a shared report dialog the production program's behaviour, as a profile of settings and
 * callbacks, and registers it along with the handler for listing requests. The date choices reach
 * the callbacks as arguments, while the files and the number range come from the shared report
 * parameters. The rows of kClases tie a kind to its range pair and formula pieces; the range,
 * selection and grouping callbacks all consult them and so agree on which kinds are document
 * kinds. The parameters have to be filled before the dialog is shown.
 */
#include "programs/Produccion/PerfilImpresion.h"

#include "data/empresa/BarraPrincipal.h"
#include "masters/marco/PeticionListado.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Formula.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/ProdMain.h"
#include "reports/dialogo/FormulasInforme.h"
#include "reports/dialogo/LISTA.h"
#include "reports/dialogo/SeleccionInforme.h"
#include "reports/dialogo/ValoresLista.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::produccion {

namespace {

// What a document kind's range needs: the pair of the report parameters it
// shows and the pieces of its selection.
struct ClaseDocumento {
    int tipo;
    int par; // 1 invoices, 2 delivery notes, 3 orders, 4 quotations
    const char *numero; // field of the number, before " in "
    const char *serie;  // the series condition, before the quoted series
    // Null only for kind 1, where seleccion takes the date apart from a text field instead of
    // calling ListaDeFechas.
    const char *fechas; // opening of the date list
};

// Rows with the same par read the same two parameters: 3 and 5 the orders, 2 and 7 the delivery
// notes, 1 and 8 the invoices. In par() a value outside 1 to 3 falls to the default, the
// quotations, so a new pair needs its own case there.
const ClaseDocumento kClases[] = {
    {1, 1, "{FacturaTabla.FACTURANumero} in ", " AND {FacturaTabla.FACTURACanal} = ", nullptr},
    {2, 2, "{AlbaranesTabla.ALBARANNumero} in ", " AND {AlbaranesTabla.ALBARANCanal} = ",
     "{ALBARANESTabla.ALBARANFecha} in ["},
    {3, 3, "{PEDIDOSTabla.PEDIDOSNumero} in ", " AND {PEDIDOSTabla.PEDIDOSCanal} = ", "{PEDIDOSTabla.PEDIDOSFecha} in ["},
    {4, 4, "{PresupuestoTabla.PRECOMNumero} in ", " AND {PresupuestoTabla.PRECOMCanal} = ",
     "{PresupuestoTabla.PRECOMFecha} in ["},
    {5, 3, "{ComprasPedidosTabla.ComprasPedidosNumero} in ", " AND {ComprasPedidosTabla.ComprasPedidosCanal} = ",
     "{COMPRASPEDIDOSTabla.COMPRASPEDIDOSFecha} in ["},
    {7, 2, "{ComprasAlbaranesTabla.COMPRASALBARANNumero} in ", " AND {ComprasAlbaranesTabla.COMPRASALBARANCanal} = ",
     "{COMPRASAlbaranesTabla.COMPRASAlbaranFecha} in ["},
    {8, 1, "{ComprasFacturaTabla.COMPRASFacturaNumero} in ", " AND {ComprasFacturaTabla.COMPRASFacturaCanal} = ",
     "{ComprasFacturaTabla.COMPRASFacturaFecha} in ["},
};

int tipoActual() { return int(report::parametrosInforme().InformeTipo); }

// Takes the kind as an argument because the conRango and agrupa callbacks are asked about a kind
// handed to them, while seleccion passes the current one.
const ClaseDocumento *clase(int tipo)
{
    for (const ClaseDocumento &c : kClases)
        if (c.tipo == tipo)
            return &c;
    return nullptr;
}

std::pair<double, double> par(const ClaseDocumento &c)
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    switch (c.par) {
    case 1:
        return {p.DesdeFacturas, p.HastaFacturas};
    case 2:
        return {p.DesdeAlbaranes, p.HastaAlbaranes};
    case 3:
        return {p.DesdePedidos, p.HastaPedidos};
    default:
        return {p.DesdePresupuestos, p.HastaPresupuestos};
    }
}

// A value between double quotes in a formula field, its quotes doubled.
QString formulaTexto(const QString &valor)
{
    QString v = valor;
    // A name such as X"Y has to arrive as X""Y, or its quote would close the literal and break the
    // formula.
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("StringVar YO; YO:=\"") + v + QLatin1Char('"');
}

// The company's name as the main bar's company box shows it after its code.
QString nombreEmpresa()
{
    ui::CommandBarTool *t = data::HerramientaBanda(QStringLiteral("EMPRIT"));
    return t ? t->Text().mid(6) : QString();
}

// Year, month and day of a picker's date with their leading zeros.
QString piezasFecha(const QDate &d)
{
    // Relies on FormateaFecha giving dd/MM/yyyy: 31/12/2023 becomes 2023 , 12 , 31.
    const QString t = ui::FormateaFecha(d);
    return t.mid(6, 4) + QStringLiteral(" , ") + t.mid(3, 2) + QStringLiteral(" , ") + t.mid(0, 2);
}

// For kinds 3001 and 3000 the open print window decides and the dialog's values are not looked at.
// If that window is not open, they find no row in kClases and the result is empty, as for other
// kinds without a row.
QString seleccion(const reports::ValoresLista &v)
{
    const int tipo = tipoActual();
    if (tipo == 3001)
        if (FIpEscan *f = FIpEscan::Abierto())
            return f->Seleccion();
    if (tipo == 3000)
        if (FIpProd *f = FIpProd::Abierto())
            return f->Seleccion();
    const ClaseDocumento *c = clase(tipo);
    if (!c)
        return {};
    if (v.PorFechas) {
        if (c->fechas)
            return reports::ListaDeFechas(QString::fromLatin1(c->fechas), v.DTPicker1, v.DTPicker2);
        // Day, month and year are read from positions 1, 4 and 7 of the date text, and the
        // resulting Date is compared with midnight of both chosen days.
        return QStringLiteral("DateVar FECHA;NumberVar Dia;NumberVar Mes;NumberVar Any;Dia:= "
                              "val(mid({FacturaTabla.FACTURAFecha},1,2)); Mes:= "
                              "val(mid({FacturaTabla.FACTURAFecha},4,2));Any:= "
                              "val(mid({FacturaTabla.FACTURAFecha},7,4));fecha:= Date (Any,Mes ,Dia);fecha in DateTime (")
               + piezasFecha(v.DTPicker1) + QStringLiteral(",00, 00, 00) to DateTime (") + piezasFecha(v.DTPicker2)
               + QStringLiteral(",00, 00, 00)");
    }
    const auto [desde, hasta] = par(*c);
    // For kind 2 with 5 and 9 in the parameters: {AlbaranesTabla.ALBARANNumero} in 5 to 9 AND
    // {AlbaranesTabla.ALBARANCanal} = and then the series literal.
    return QString::fromLatin1(c->numero) + reports::TextoDeNumero(desde) + QStringLiteral(" to ")
           + reports::TextoDeNumero(hasta) + QString::fromLatin1(c->serie)
           + report::LiteralFormula(reports::SerieActual());
}

// Files 1 to 6 as tables 0 to 5, and the formula fields the kind prints.
void ubica(report::TrabajoInforme &t)
{
    const auto &bases = report::parametrosInforme().InformeBases;
    // The first table always takes the first file; the others only a file given.
    if (t.NumeroTablas() > 0)
        t.FijaUbicacionTabla(0, bases[1]);
    // Table 1 takes bases[2], and so on up to table 5 with bases[6]; a blank file leaves that
    // table where the template has it.
    for (int n = 1; n < 6 && n < t.NumeroTablas(); ++n)
        if (!bases[size_t(n + 1)].trimmed().isEmpty())
            t.FijaUbicacionTabla(n, bases[size_t(n + 1)]);
    const int tipo = tipoActual();
    // The production orders' subreports read the production database too.
    if (tipo == 3000) {
        const auto &subinformes = t.Definicion().subinformes;
        // At most two tables of each subreport are redirected, both to file 3.
        for (int s = 0; s < int(subinformes.size()); ++s)
            for (int n = 0; n < 2 && n < int(subinformes[size_t(s)].plantilla->tablas.size()); ++n)
                t.FijaUbicacionTablaSubinforme(s, n, bases[3]);
    }
    // A template without the field prints without it.
    if (reports::LlevaMoneda(tipo))
        t.FijaFormula(QStringLiteral("FESYS"), formulaTexto(session::estado().MonedaBase));
    else if (tipo == 3001 || tipo == 3002)
        t.FijaFormula(QStringLiteral("EMPRESA"), formulaTexto(nombreEmpresa()));
}

} // namespace

reports::PerfilLista PerfilListaProduccion()
{
    reports::PerfilLista p;
    p.titulo = QStringLiteral("Produccion");
    p.marca = QStringLiteral("ORBSEL");
    p.version = QStringLiteral("Torvex.- Ver. %1.%2 Build %3");
    p.fondo = Qt::white;
    p.tamanoFijo = true;
    p.coloca = [](QWidget *dialogo) { CentraEnAreaDeTrabajo(dialogo); };
    p.plantillas = false;
    p.copiasEditables = false;
    p.enviar = true;
    p.conRango = [](int tipo) { return clase(tipo) != nullptr; };
    // The code chosen is returned to the dialog and wiped from the session, also when the lookup
    // gave nothing.
    p.busqueda = [](int tipoBusqueda, QWidget *padre) {
        const QString elegido = masters::EligeEnBusqueda(tipoBusqueda, padre);
        session::busqueda().CodigoSeleccionado.clear();
        return elegido;
    };
    p.ubica = ubica;
    p.seleccion = seleccion;
    // 3000 and 3001 are named apart because they have no row in kClases, yet their selection
    // applies to groups as well.
    p.agrupa = [](int tipo) { return tipo == 3000 || tipo == 3001 || clase(tipo); };
    p.limpiaTodasLasBases = true;
    p.alCerrar = [] { session::busqueda().CodigoSeleccionado.clear(); };
    return p;
}

void RegistraDialogoProduccion()
{
    reports::RegistraDialogoInforme(PerfilListaProduccion());
    masters::FijaImpresorListados([](const masters::PeticionListado &l, QWidget *padre) {
        report::ParametrosInforme &p = report::parametrosInforme();
        p.InformeTitulo = l.titulo;
        p.InformePlantilla = l.plantilla;
        p.InformeTipo = l.tipo;
        // The first file goes to slot 1 and a sixth to slot 6; further ones are ignored. Slots
        // beyond the files given are not written here, and ubica would use any text still in them.
        for (int i = 0; i < l.bases.size() && i < 6; ++i)
            p.InformeBases[size_t(i + 1)] = l.bases[i];
        report::MuestraDialogoInforme(padre);
    });
}

} // namespace torvex::produccion
