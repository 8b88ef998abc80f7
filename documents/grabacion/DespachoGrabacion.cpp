#include "documents/grabacion/DespachoGrabacion.h"

#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Empresas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Clientes.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "documents/grabacion/EntregaCartera.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/grabacion/LineasGuardadas.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/CasillasEmpresa.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/DevolucionCompra.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/LineasDocumento.h"
#include "documents/motor/PrecioLinea.h"
#include "documents/stock/HuellaDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/RastroDocumento.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/inicio/EstadoSesion.h"

#include <algorithm>

namespace torvex::documents {

namespace {

const QString kEmpresarial = QStringLiteral("TorVex.- Gestión Empresarial");

void anade(std::vector<dao::DatabaseRef> &bases, const std::vector<dao::DatabaseRef> &otras)
{
    for (const dao::DatabaseRef &b : otras)
        if (b.isSet() && std::find(bases.begin(), bases.end(), b) == bases.end())
            bases.push_back(b);
}

void noSePuedeGrabar()
{
    ui::dialogos().MsgBox(QStringLiteral("Este tipo de documento no se puede grabar."), ui::vbOKOnly | ui::vbInformation,
                          kEmpresarial);
}

void avisaNoGrabado(const QString &motivo)
{
    ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar el documento. No se ha guardado ninguno de sus datos.") +
                              (motivo.isEmpty() ? QString() : QStringLiteral("\n") + motivo),
                          ui::vbOKOnly | ui::vbCritical, kEmpresarial);
}

} // namespace

QString &OrigenEtiquetas()
{
    static QString origen;
    return origen;
}

AlbaranEtiquetas &AlbaranParaEtiquetas()
{
    static AlbaranEtiquetas albaran;
    return albaran;
}

void OfreceEtiquetasCompra(Documento &d, bool compraNueva, double numero)
{
    dao::Recordset *emp = Tabla(data::RsEMP);
    if (!emp)
        return;
    try {
        emp->setIndex(QStringLiteral("INDMENUM"));
        emp->Seek(QStringLiteral("="), {sesion().EmpresaActiva});
        if (emp->noMatch() || emp->value(QStringLiteral("EMPLANZARIMPRESIONETIQUETAS")).toString() != QStringLiteral("Sí"))
            return;
    } catch (const std::exception &) {
        return;
    }
    if (!compraNueva)
        return;
    OrigenEtiquetas() = QStringLiteral("AlbaranesCompras");
    AlbaranParaEtiquetas() = {numero, SerieDocumento(LeeCabecera(d))};
    // Over the document window's panel when that window is the one saving.
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    catalogo.MuestraModal(QStringLiteral("ConfiguradorImpresionCodigosBarras"), catalogo.Abierta(QStringLiteral("IMFAC")));
}

namespace {

// A save that moves no stock (a run whose documents' stock its road moved,
// or leaves alone): its trace still says what each line stands for.
struct SinStock : PasosStock {
    std::vector<dao::DatabaseRef> Bases(const Documento &) override { return {}; }
    void DescontarStock(const Documento &, const RegistroDocumento &, int) override {}
    void AumentaStock(const Documento &, const RegistroDocumento &) override {}
    void CalculaPendienteRecibirLineas(const Documento &, const RegistroDocumento &, int) override {}
    void DevuelveStockLinea(const Documento &, const RegistroDocumento &, double, const QString &, const QString &,
                            double) override {}
};

} // namespace

std::vector<dao::DatabaseRef> BasesGrabacion(const Documento &d, bool conStock)
{
    return BasesGrabacion(d, LeeRegistro(d), conStock);
}

std::vector<dao::DatabaseRef> BasesGrabacion(const Documento &d, const RegistroDocumento &r, bool conStock)
{
    std::vector<dao::DatabaseRef> bases;
    if (ClaseVentasDe(d.TipoDocumento))
        anade(bases, BasesVentas(d, r));
    else
        anade(bases, {data::BaseContadores, data::BaseCaducidades});
    if (conStock)
        anade(bases, pasosStock().Bases(d));
    anade(bases, pasosContables().Bases(d));
    // A stored invoice may give up its receipts in this save.
    const QString tipo = d.TipoDocumento.trimmed();
    if ((tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO") || tipo == QLatin1String("CFAC")) &&
        data::BaseRecibosCartera.isSet() && data::BaseRecibosCartera->isOpen())
        anade(bases, {data::BaseRecibosCartera});
    if (d.EsCompra())
        anade(bases, grabacionCompras().Bases(d));
    // Named last: past what one connection holds, these follow the rest.
    // Their rows are keyed on the document alone and draw no number.
    std::stable_partition(bases.begin(), bases.end(), [](const dao::DatabaseRef &b) {
        return b != data::BaseClientes && b != data::BaseComisiones;
    });
    return bases;
}

std::vector<dao::DatabaseRef> BasesLeidasAlGrabar()
{
    return {data::BaseTiposIva,  data::BaseEmpresas,         data::BaseFormasPago,
            data::BaseBloqueos, data::BaseComprasAlbaranes, data::BaseComprasFacturas};
}

bool GrabarDocumento(Documento &d)
{
    return GrabarDocumento(d, GrabacionAnadida{});
}

namespace {

// Why the document, as the record reads it, is not saved: told here, and
// false. Nothing in it asks: what is refused is said before any question.
// A till's ticket is refused with `delTicket`: the till saves its own.
bool admitida(Documento &d, const RegistroDocumento &r, bool delTicket)
{
    const QString tipo = d.TipoDocumento;
    static const QStringList ventas = {"PRES", "PEDI", "ALBA", "FACT", "DEVO"};
    static const QStringList compras = {"CPED", "CALB", "CFAC"};
    const bool esVenta = ventas.contains(tipo);
    if (tipo == QLatin1String("PROF") || tipo == QLatin1String("CDEV") ||
        (compras.contains(tipo) && !grabacionCompras().Instalada())) {
        noSePuedeGrabar();
        return false;
    }
    if (!esVenta && !compras.contains(tipo))
        return false;
    if (r.cabecera.tercero.trimmed().isEmpty())
        return false;
    // A document lives in its date's year.
    if (const std::optional<QString> rechazo = RechazoDeEjercicio(r.cabecera.fecha)) {
        ui::dialogos().MsgBox(*rechazo, ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
        return false;
    }
    // A return's units are the units given back: one stored negative by an
    // older version, or corrected to a negative since, would charge.
    for (const LineaRegistro &l : r.lineas)
        if (!l.articulo.trimmed().isEmpty() && UnidadesRechazadas(tipo, l.cantidad)) {
            ui::dialogos().MsgBox(RechazoUnidadesDevolucion(), ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
            return false;
        }
    // A till's invoice charges what its tickets collected, which no switch
    // lets the office change: what it refuses names the till, posted
    // invoices locked or not.
    if (d.DocumentoCargado == 1 && tipo == QLatin1String("FACT") && !r.cabecera.caja.trimmed().isEmpty())
        if (const QString motivo = LineasLlevadasCambiadas(d, r, NumeroInicial(r.cabecera.numeroMostrado),
                                                           SerieDocumento(r.cabecera));
            !motivo.isEmpty()) {
            avisaNoGrabado(motivo);
            return false;
        }
    if (ModificacionBloqueada(d))
        return false;
    // A till's ticket is changed at the till only.
    if (delTicket && d.DocumentoCargado == 1) {
        const QString rechazo =
            RechazoDeTicket(tipo, NumeroInicial(r.cabecera.numeroMostrado), SerieDocumento(r.cabecera));
        if (!rechazo.isEmpty()) {
            ui::dialogos().MsgBox(rechazo, ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
            return false;
        }
    }
    // The stored header holds three VAT classes; no line is left out of them.
    if (ClasesDeIva(r) > size_t(kClasesCabecera)) {
        ui::dialogos().MsgBox(MasClasesQueLaCabecera(),
                              ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
        return false;
    }
    // The returns' series would make a purchase a return to the supplier,
    // which the stock and the books read otherwise than it was saved.
    if (tipo == QLatin1String("CFAC") && SerieDocumento(r.cabecera) == QLatin1String("AB")) {
        ui::dialogos().MsgBox(QStringLiteral("Las facturas de compras no se graban en la serie AB, la de los abonos: "
                                             "elija otra serie en la barra principal."),
                              ui::vbOKOnly | ui::vbExclamation, kEmpresarial);
        return false;
    }
    return true;
}

} // namespace

bool GrabacionAdmitida(Documento &d, bool delTicket)
{
    return admitida(d, LeeRegistro(d), delTicket);
}

bool GrabarDocumento(Documento &d, const GrabacionAnadida &anadida)
{
    // Never stored from under the journal preview: the posting writes its
    // entry only with the preview closed.
    d.VistaPreviaAsiento = 0;
    d.CuentasPorDar.clear();

    const QString tipo = d.TipoDocumento;
    // The warranties the program proposed count from the date the document
    // is stored with.
    SigueLaFechaEnGarantias(d);
    // The document as the user leaves it to be saved, read once: no step of
    // the save changes what the window shows but the writer, which
    // completes this record as it completes the document.
    RegistroDocumento r = LeeRegistro(d);
    if (!admitida(d, r, true))
        return false;

    const QString serie = SerieDocumento(r.cabecera);
    // A return of more than the supplier sold is asked about first: the
    // user may have typed the sign or the units wrong.
    if (tipo == QLatin1String("CALB") || tipo == QLatin1String("CFAC")) {
        std::optional<QString> pregunta;
        try {
            pregunta = PreguntaDevolucionSinCompra(d, r);
        } catch (const dao::Error &) {
            // Unread, it is not asked; the save reads the files again.
        }
        if (pregunta && ui::dialogos().MsgBox(*pregunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                                              kEmpresarial) != ui::vbYes)
            return false;
    }
    std::vector<dao::DatabaseRef> bases = BasesGrabacion(d, r, !anadida.sinStock);
    anade(bases, anadida.bases);

    SinStock sinStock;
    PasosStock &stock = anadida.sinStock ? static_cast<PasosStock &>(sinStock) : pasosStock();
    PasosContables &contables = pasosContables();
    const ClaseVentas *clase = ClaseVentasDe(tipo);
    double numero = 0;
    bool avisoNumero = false;
    const QString mostrado = r.cabecera.numeroMostrado;
    const double cargado = NumeroInicial(mostrado);
    // A sales line taken out frees the line it came from, in its own file.
    if (d.DocumentoCargado == 1 && !d.EsCompra())
        if (const ClaseDocumento *k = clase; k && QuitaAlgunaLinea(d, r, *k, cargado, serie))
            anade(bases, BasesDeOrigenes(tipo));
    // A carried line given another number is named so where it went.
    if (d.DocumentoCargado == 1 && !d.EsCompra())
        if (const ClaseDocumento *k = clase; k && MueveAlgunaLineaLlevada(d, r, *k, cargado, serie))
            anade(bases, BasesDeDestinos(tipo));
    // The road's marks hold for this save only.
    struct Marcas {
        Documento &d;
        ~Marcas()
        {
            d.OrigenesDeFilas.clear();
            d.CaminoSinStock = false;
            d.AsientoPagoGuardado.clear();
        }
    } marcas{d};
    d.CaminoSinStock = d.CaminoSinStock || anadida.caminoSinStock;
    if (!anadida.origenes.empty())
        d.OrigenesDeFilas = anadida.origenes;
    QByteArray huella;
    const auto guardaVenta = [&] {
        const GrabacionVentas g = GuardaDocumentoVentas(d, r, serie, anadida.previos);
        numero = g.numero;
        avisoNumero = g.avisoNumero;
    };
    try {
        dao::UnitOfWork unidad(bases);
        const ServiciosLeidos servicios;
        // Held for the whole save; a run that holds them already keeps them.
        const dao::ReadTransaction consulta(BasesLeidasAlGrabar());
        const CostesDeUnaGrabacion costes;
        const CasillasDeUnaGrabacion casillas;
        // What was loaded is what is stored, or another workstation changed it since.
        if (d.DocumentoCargado == 1 && !d.HuellaCargada.isEmpty()) {
            if (HuellaGuardada(tipo, cargado, serie) != d.HuellaCargada)
                throw GrabacionRechazada(TextoDocumentoCambiado(cargado, serie));
        }
        // What was carried on, or carried from a note, stays as it was.
        if (d.DocumentoCargado == 1)
            if (const QString motivo = LineasLlevadasCambiadas(d, r, cargado, serie); !motivo.isEmpty())
                throw GrabacionRechazada(motivo);
        // Lines taken out or moved since the last save come first.
        if (d.DocumentoCargado == 1)
            if (const ClaseDocumento *k = clase ? clase : ClaseComprasDe(tipo))
                AlineaLineasGuardadas(d, r, *k, cargado, serie);
        // What the stored lines did, as the stock step finds them.
        RastroDocumento anterior;
        if (d.DocumentoCargado == 1 && ConRastro(tipo))
            anterior = RastroConocido(tipo, cargado, serie, LineasGuardadasDe(d, r, tipo));
        if (tipo == QLatin1String("PRES")) {
            guardaVenta();
        } else if (tipo == QLatin1String("PEDI")) {
            stock.CalculaPendienteRecibirLineas(d, r, 2);
            guardaVenta();
        } else if (tipo == QLatin1String("ALBA")) {
            stock.DescontarStock(d, r, 1);
            guardaVenta();
        } else if (tipo == QLatin1String("FACT")) {
            if (d.DocumentoCargado == 1)
                contables.BorraApuntes(d, r);
            if (d.LineasDesdeAlbaran != 1)
                stock.DescontarStock(d, r, 2);
            contables.contable(d, r);
            guardaVenta();
            contables.GuardaIVDambelFac(d, r);
        } else if (tipo == QLatin1String("DEVO")) {
            if (d.DocumentoCargado == 1)
                contables.BorraApuntes(d, r);
            stock.AumentaStock(d, r);
            contables.ContableAbonos(d, r);
            guardaVenta();
        } else if (tipo == QLatin1String("CPED")) {
            stock.CalculaPendienteRecibirLineas(d, r, 1);
            numero = grabacionCompras().GuardaPedidosCompras(d, r);
        } else if (tipo == QLatin1String("CALB")) {
            stock.AumentaStock(d, r);
            numero = grabacionCompras().GuardaAlbaranesCompras(d, r);
        } else if (tipo == QLatin1String("CFAC")) {
            // The invoice records the entry this save posts, or none.
            d.NumeroAsientoActual.clear();
            if (d.DocumentoCargado == 1)
                contables.BorraApuntesCompras(d, r);
            // Lines not taken from a delivery note bring their own units in.
            if (!FacturaCompraDeAlbaran(d))
                stock.AumentaStock(d, r);
            contables.ContableCompras(d, r);
            const OpcionesPago pago = OpcionesFormaPago(d, r);
            if (pago.cartera)
                contables.GuardoCartera(d, r);
            else
                QuitaRecibosSinCartera(d, r);
            numero = grabacionCompras().GuardaFacturasCompras(d, r);
            d.NumeroAsientoPago.clear();
            if (pago.prepago)
                PagaAlContado(d, r);
            // The payment's number (or none), which alone tells it from another
            // invoice's payment under the same supplier's reference.
            AnotaAsientoPago(tipo, numero, serie, d.NumeroAsientoPago);
        }
        // What each line now stands for, under the number it was stored under.
        if (ConRastro(tipo)) {
            RastroDocumento rastro = RastroDeGrabacion(d, r, anterior);
            if (!anadida.movido.isEmpty())
                rastro.movido = anadida.movido;
            GuardaRastro(tipo, numero, serie, rastro);
        }
        if (anadida.tras)
            anadida.tras(d, numero);
        // Read before the commit, in the unit that holds the file: what it
        // commits is what the window holds from now on.
        if (!anadida.sinHuella)
            huella = HuellaGuardada(tipo, numero, serie);
        unidad.commit();
    } catch (const std::exception &e) {
        QString motivo;
        if (const auto *error = dynamic_cast<const dao::Error *>(&e))
            motivo = error->description();
        else if (const auto *rechazo = dynamic_cast<const GrabacionRechazada *>(&e))
            motivo = rechazo->motivo();
        avisaNoGrabado(motivo);
        MuestraTexto(d, &CabeceraRegistro::numeroMostrado, mostrado);
        return false;
    }
    if (avisoNumero)
        AvisoNumeroTomado(tipo, numero);
    if (tipo == QLatin1String("FACT"))
        d.LineasDesdeAlbaran = 0;
    if (tipo == QLatin1String("ALBA"))
        AnotaUnidadesGrabadas(r);
    MarcaLineasGuardadas(d, r);
    // A conversion offers them once its new note has landed.
    if (tipo == QLatin1String("CALB") && d.ConversionEnCurso != 1)
        OfreceEtiquetasCompra(d, d.DocumentoCargado == 0, numero);

    // From now on the window shows the stored document.
    d.DocumentoCargado = 1;
    d.HuellaCargada = huella;
    MuestraTexto(d, &CabeceraRegistro::numeroMostrado, QString::number(qint64(numero)).rightJustified(10, u'0'));
    MuestraTexto(d, &CabeceraRegistro::serie, serie);
    d.Modificado = false;
    return true;
}

} // namespace torvex::documents
