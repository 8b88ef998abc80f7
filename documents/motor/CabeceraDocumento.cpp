/*
 * Readies the header of a new document and answers questions about its series and lines.
 * LimpiaDocumento is the main path: it shows the next number through LeerNumeracion, empties the
 * boxes, picks the bank and clears the lines and the loaded state. The series comes from the
 * document, else from a SerieDeLaBarra in force, else from the toolbar. The rest completes the
 * carrier and shipping address and tells which lines are filled or already carried to another
 * document.
 */
#include "documents/motor/CabeceraDocumento.h"

#include "documents/motor/BancoDeCobro.h"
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

using H = CabeceraRegistro;
using Totales = TotalesRegistro;

// What a new document starts empty in, in the order it always was emptied
// (emptying a box may fire its handler): the header up to the memo, both
// percentages, the panel, the carrier and the till, then the VAT summary.
constexpr QString H::*kCabeceraVacia[] = {
    &H::tercero,     &H::nombre,         &H::domicilio,           &H::codigoPostal,  &H::localidad,
    &H::nif,         &H::telefono,       &H::representante,       &H::nombreRepresentante,
    &H::formaPago,   &H::nombreFormaPago, &H::suDocumento,        &H::plazos,        &H::diasEntrePagos,
    &H::diasDesdeFactura, &H::diaPrimerPago, &H::diaSegundoPago,  &H::memo,
};
// Percentages are emptied as text, while each total takes a zero amount together with an empty
// text, so its box shows blank and not 0.
constexpr double Totales::*kPorcentajesVacios[] = {&Totales::dtoDocumento, &Totales::porGastos};
constexpr Importe Totales::*kTotalesVacios[] = {&Totales::gastos, &Totales::suma, &Totales::descuento,
                                                &Totales::iva,    &Totales::irpf, &Totales::total};
constexpr QString H::*kTransporteYCajaVacios[] = {&H::transportista, &H::nombreTransportista, &H::caja, &H::cierre,
                                                 &H::arqueo};
constexpr std::optional<double> ResumenClase::*kResumenVacio[] = {
    &ResumenClase::tipo,       &ResumenClase::base,    &ResumenClase::porIva, &ResumenClase::cuota,
    &ResumenClase::porRecargo, &ResumenClase::recargo, &ResumenClase::irpf,
};

// The sequence of calls is part of the behaviour, since a box's handler may run as it is emptied
// and see the boxes after it still full. Add a new field at the place where its handler can bear
// that.
void vaciaCajas(Documento &d)
{
    for (QString H::*campo : kCabeceraVacia)
        MuestraTexto(d, campo, QString());
    for (double Totales::*campo : kPorcentajesVacios)
        MuestraTexto(d, campo, QString());
    for (Importe Totales::*campo : kTotalesVacios)
        MuestraTotal(d, campo, Importe{}, QString());
    VaciaRecargo(d);
    for (QString H::*campo : kTransporteYCajaVacios)
        MuestraTexto(d, campo, QString());
    // Captions fire no handler: their order is free.
    for (int clase = 0; clase < 3; ++clase)
        for (std::optional<double> ResumenClase::*figura : kResumenVacio)
            MuestraTexto(d, clase, figura, QString());
}

} // namespace

namespace {
// The innermost SerieDeLaBarra alive, or nullptr. Each one remembers the one before it, which
// makes a stack out of plain local objects.
const SerieDeLaBarra *serieFijada = nullptr;
} // namespace

// Objects must end in the reverse order of their creation, as locals do. With "01" outside and
// "02" inside, SerieBarra gives "02", then "01" once the inner one ends, then the toolbar's series
// again.
SerieDeLaBarra::SerieDeLaBarra(const QString &serie) : anterior_(serieFijada), serie_(serie.trimmed())
{
    serieFijada = this;
}

SerieDeLaBarra::~SerieDeLaBarra()
{
    serieFijada = anterior_;
}

// A series held by SerieDeLaBarra wins even when it is empty; "00" is used only when there is
// neither that nor a CANAL tool.
QString SerieBarra()
{
    if (serieFijada)
        return serieFijada->serie_;
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        return canal->Text().trimmed();
    return QStringLiteral("00");
}

// Only the series is copied into the temporary record, which is all the other overload reads.
QString SerieDocumento(const Documento &d)
{
    CabeceraRegistro h;
    h.serie = TextoDe(d, &CabeceraRegistro::serie);
    return SerieDocumento(h);
}

QString SerieDocumento(const CabeceraRegistro &h)
{
    const QString serie = h.serie.trimmed();
    return serie.isEmpty() ? SerieBarra() : serie;
}

// Sales and purchase kinds share a range: PEDI and CPED both widen the orders. From 0 and 0,
// invoice 12 gives 12 to 12 and invoice 15 then gives 12 to 15; a 9 after that changes nothing, as
// the first number is already taken.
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

// Shows the number that follows the stored counter but does not advance the counter, so the number
// is not reserved. When the counter table, or the row of the series, is missing or cannot be read,
// the number and series boxes stay as they were.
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
            // Zeroed first, so a null counter leaves 0 and not the number of the document before.
            // A counter of 41 gives 42, shown as 0000000042.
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
    MuestraTexto(d, &CabeceraRegistro::numeroMostrado,
                 numero.size() > 10 ? QString() : numero.rightJustified(10, u'0'));
    MuestraTexto(d, &CabeceraRegistro::serie, textoCanal);
    // Series "00" is kept in the document but its box is hidden.
    SerieVisible(d, textoCanal != QLatin1String("00"));
}

// Several steps lean on earlier ones: the bank is chosen after the transfer option and the payment
// method are cleared, and the flags of a loaded or changed document are reset at the end.
void LimpiaDocumento(Documento &d)
{
    LeerNumeracion(d);
    d.HuellaCargada.clear();
    // PagoAlContado reads this option, so a 1 left from the document before would keep
    // EligeBancoDeCobro below from choosing the cash entity. The payment method is blank by then
    // and counts as "0001".
    d.OpcionTransferencia = 0;
    vaciaCajas(d);
    d.FormaPagoDeLosPlazos.clear();
    d.FormaPagoDelTercero.clear();
    d.PlazosDelTercero = {};
    // A new document is paid through what its own method chooses, not
    // through the bank the one before chose.
    EligeBancoDeCobro(d);
    MuestraElementos(d, &CabeceraRegistro::bancoTercero, {});
    VaciaEnvio(d);
    EnvioVisible(d, false);
    d.VaciaDetalles();
    // The free number: one to ten, the first chosen.
    QStringList libre;
    for (int n = 1; n <= 10; ++n)
        libre << QString::number(n);
    MuestraElementos(d, &CabeceraRegistro::libreDouble1, libre);
    EligeElemento(d, &CabeceraRegistro::libreDouble1, 0);
    // Every cell of every line; the grid keeps its rows. A row no longer
    // shows a stored line, nor the red of a carried one.
    for (int fila = 1; fila < Filas(d); ++fila) {
        VaciaFila(d, fila);
        MarcaLinea(d, fila, false);
        FijaLineaEnRojo(d, fila, false);
        FijaLineaGuardada(d, fila, 0);
    }
    d.ClasesIva.clear();
    HabilitaPanelesTercero(d, false);
    MuestraTexto(d, &CabeceraRegistro::tercero, QString());
    d.DocumentoCargado = 0;
    d.LineasDesdeAlbaran = 0;
    d.GarantiasDesde = QDate();
    // Last, because the boxes filled and emptied above may run handlers; a change they mark is not
    // one the user made.
    d.Modificado = false;
}

// Takes the address in the first shipping cell and the third party's code as the key, and fills
// the carrier and the five shipping cells from the stored address. With no match they keep what
// they had; with several, the last row read stays.
void CargaDireccionEnvio(Documento &d)
{
    const QString direccion = TextoEnvio(d, 0);
    try {
        if (!data::BaseClientes.isSet())
            return;
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT * FROM CLIDIRENVIOS WHERE CLIENVICODIGO = ? AND CLIENVIDIRECCION = ?"),
            dao::RecordsetType::Snapshot, {TextoDe(d, &CabeceraRegistro::tercero).trimmed(), direccion});
        // In the order of the shipping columns 0 to 4: the position in this list is the column
        // written.
        const char *campos[] = {"CLIENVIDIRECCION", "CLIENVICPOSTAL", "CLIENVILOCALIDAD", "CLIENVIPORTES",
                                "CLIENVINOMCOMERCIAL"};
        for (; !rs->eof(); rs->MoveNext()) {
            MuestraTexto(d, &CabeceraRegistro::transportista,
                         rs->value(QStringLiteral("CLIENVITRANSPORTISTA")).toString());
            for (int col = 0; col < 5; ++col)
                MuestraEnvio(d, col, rs->value(QLatin1String(campos[col])).toString());
        }
        rs->Close();
    } catch (const std::exception &) {
    }
    // Reached after a failed read too, so the carrier's data follows whatever code the box holds.
    // Only a clients database that is not set skips it.
    LeerTransportistas(d);
}

// Codes are padded with zeros to ten characters, "123" to "0000000123", before the carrier is
// read. A blank code stays blank and a longer one is left alone.
void CompletaTransportista(Documento &d)
{
    const QString codigo = TextoDe(d, &CabeceraRegistro::transportista);
    if (!codigo.trimmed().isEmpty() && codigo.size() < 10)
        MuestraTexto(d, &CabeceraRegistro::transportista, codigo.rightJustified(10, u'0'));
    LeerTransportistas(d);
}

// A line with no docuVa figure counts as not carried.
bool LineaLlevada(const Documento &d, int fila)
{
    return CifraDe(d, fila, &LineaRegistro::docuVa).value_or(0.0) > 0;
}

// A row outside the grid answers true as well, so the range is tested before any cell is read.
bool LineaTieneValor(const Documento &d, int fila)
{
    return fila < 0 || fila >= Filas(d) || LineaLlevada(d, fila);
}

// Row 0 and the last row are left out: a grid of 6 rows has rows 1 to 4 examined. A row counts
// only when it has an article, so one with nothing but other cells filled does not.
int CuentaLineas(const Documento &d)
{
    int lineas = 0;
    for (int fila = 1; fila <= Filas(d) - 2; ++fila)
        if (!TextoDe(d, fila, &LineaRegistro::articulo).trimmed().isEmpty())
            ++lineas;
    return lineas;
}

} // namespace torvex::documents
