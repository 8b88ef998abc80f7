#include "documents/motor/CabeceraDocumento.h"

#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CommandBarTool.h"

namespace torvex::documents {

namespace {
using C = ColumnasLinea;

// Every box, label and combo box a new document starts empty in.
const char *const kCajas[] = {
    "cText72", "cText73", "cText71", "cText2", "cText70", "CText122", "cText3", "cText7", "cText6", "cText8", "cText5",
    "cText75", "Text14", "Text15", "Text16", "Text17", "Text19", "Text2", "Text1", "CText123", "CText124", "cText64", "cText65",
    "cText1", "cText66", "cText69", "CText126", "CText125", "cTextCaja", "TextCierre", "TextArqueo",
    "cLabel88", "cLabel89", "cLabel90", "cLabel91", "cLabel92", "cLabel93", "cLabel94", "cLabel95", "cLabel96",
    "cLabel97", "cLabel98", "cLabel99", "cLabel100", "cLabel101", "cLabel102", "cLabel103", "cLabel104",
    "cLabel105", "cLabel106", "cLabel107", "cLabel108",
};
} // namespace

QString SerieBarra()
{
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        return canal->Text().trimmed();
    return QStringLiteral("00");
}

QString SerieDocumento(const Documento &d)
{
    CabeceraRegistro h;
    h.serie = d.T(QStringLiteral("cText74"));
    return SerieDocumento(h);
}

QString SerieDocumento(const CabeceraRegistro &h)
{
    const QString serie = h.serie.trimmed();
    return serie.isEmpty() ? SerieBarra() : serie;
}

void AmpliaRangoImpresion(const QString &tipoDocumento, double numero)
{
    report::ParametrosInforme &r = report::parametrosInforme();
    const QString tipo = tipoDocumento.trimmed();
    std::pair<double *, double *> rango{nullptr, nullptr};
    if (tipo == QLatin1String("PRES"))
        rango = {&r.DesdePresupuestos, &r.HastaPresupuestos};
    else if (tipo == QLatin1String("PEDI") || tipo == QLatin1String("CPED"))
        rango = {&r.DesdePedidos, &r.HastaPedidos};
    else if (tipo == QLatin1String("ALBA") || tipo == QLatin1String("CALB"))
        rango = {&r.DesdeAlbaranes, &r.HastaAlbaranes};
    else if (QStringList{"FACT", "PROF", "DEVO", "CFAC", "CDEV"}.contains(tipo))
        rango = {&r.DesdeFacturas, &r.HastaFacturas};
    if (!rango.first)
        return;
    // Only widened: the first number is taken once, the last never lowered.
    if (*rango.first == 0)
        *rango.first = numero;
    if (!(*rango.second > numero))
        *rango.second = numero;
}

void LeerNumeracion(Documento &d)
{
    ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL"));
    const QString textoCanal = canal ? canal->Text() : QStringLiteral("00");
    dao::Recordset *t = Tabla(data::RsContadorTabla);
    if (!t)
        return;
    try {
        t->setIndex(QStringLiteral("IdContadorIndice"));
        t->Seek(QStringLiteral("="), {textoCanal.trimmed()});
        if (t->noMatch())
            return;
        const QString campo = data::CampoContador(d.TipoDocumento);
        if (!campo.isEmpty()) {
            d.NumeroDocumentoNuevo = 0;
            const QVariant contador = t->value(campo);
            if (!contador.isNull())
                d.NumeroDocumentoNuevo = NumeroDeCampo(contador) + 1;
            AmpliaRangoImpresion(d.TipoDocumento, d.NumeroDocumentoNuevo);
        }
    } catch (const std::exception &) {
        return;
    }
    // Ten digits; a number that does not fit leaves the box empty.
    const QString numero = QString::number(d.NumeroDocumentoNuevo, 'f', 0);
    d.FijaT(QStringLiteral("cText61"), numero.size() > 10 ? QString() : numero.rightJustified(10, u'0'));
    d.FijaT(QStringLiteral("cText74"), textoCanal);
    d.c.Muestra(QStringLiteral("cText74"), textoCanal != QLatin1String("00"));
}

void LimpiaDocumento(Documento &d)
{
    LeerNumeracion(d);
    d.HuellaCargada.clear();
    d.OpcionTransferencia = 0;
    for (const char *caja : kCajas)
        d.FijaT(QLatin1String(caja), QString());
    VaciaBancosTercero(d);
    VaciaEnvio(d);
    d.c.Muestra(QStringLiteral("vsFlexGrid3"), false);
    d.VaciaDetalles();
    d.c.VaciaElementos(QStringLiteral("Combo3"));
    for (int n = 1; n <= 10; ++n)
        d.c.AnadeElemento(QStringLiteral("Combo3"), QString::number(n));
    d.c.SeleccionaElemento(QStringLiteral("Combo3"), 0);
    // Every cell of every line; the grid keeps its rows. A row no longer
    // shows a stored line, nor the red of a carried one.
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        for (int col = 0; col < C::NumeroColumnas; ++col)
            d.FijaL(fila, col, QString());
        d.c.FijaMarcada(fila, C::Marca, false);
        d.c.FijaLineaEnRojo(fila, false);
        d.c.FijaLineaGuardada(fila, 0);
    }
    d.ClasesIva.clear();
    HabilitaPanelesTercero(d, false);
    d.FijaT(QStringLiteral("cText72"), QString());
    d.DocumentoCargado = 0;
    d.LineasDesdeAlbaran = 0;
    d.Modificado = false;
}

void CargaDireccionEnvio(Documento &d)
{
    const QString direccion = d.c.Envio(0);
    try {
        if (!data::BaseClientes.isSet())
            return;
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT * FROM CLIDIRENVIOS WHERE CLIENVICODIGO = ? AND CLIENVIDIRECCION = ?"),
            dao::RecordsetType::Snapshot, {d.T(QStringLiteral("cText72")).trimmed(), direccion});
        const char *campos[] = {"CLIENVIDIRECCION", "CLIENVICPOSTAL", "CLIENVILOCALIDAD", "CLIENVIPORTES",
                                "CLIENVINOMCOMERCIAL"};
        for (; !rs->eof(); rs->MoveNext()) {
            d.FijaT(QStringLiteral("CText126"), rs->value(QStringLiteral("CLIENVITRANSPORTISTA")).toString());
            for (int col = 0; col < 5; ++col)
                d.c.FijaEnvio(col, rs->value(QLatin1String(campos[col])).toString());
        }
        rs->Close();
    } catch (const std::exception &) {
    }
    LeerTransportistas(d);
}

void CompletaTransportista(Documento &d)
{
    const QString codigo = d.T(QStringLiteral("CText126"));
    if (!codigo.trimmed().isEmpty() && codigo.size() < 10)
        d.FijaT(QStringLiteral("CText126"), codigo.rightJustified(10, u'0'));
    LeerTransportistas(d);
}

bool LineaTieneValor(const Documento &d, int fila)
{
    if (fila < 0 || fila >= d.c.Filas())
        return true;
    return NumeroInicial(d.L(fila, C::DocuVa)) > 0;
}

int CuentaLineas(const Documento &d)
{
    int lineas = 0;
    for (int fila = 1; fila <= d.c.Filas() - 2; ++fila)
        if (!d.L(fila, C::Articulo).trimmed().isEmpty())
            ++lineas;
    return lineas;
}

} // namespace torvex::documents
