#include "programs/Produccion/AlbaranOrden.h"
#include "programs/Produccion/ClavesProduccion.h"

#include "data/produccion/EnlacesEscandallo.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/Albaranes.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/Importe.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"


namespace torvex::produccion {

namespace {

using Cabecera = documents::CabeceraRegistro;
using Linea = documents::LineaRegistro;

using documents::Importe;

// A delivery note set up empty, with the session's masks.
void preparaAlbaran(documents::Documento &d)
{
    d.TipoDocumento = QStringLiteral("ALBA");
    const session::EstadoSesion &e = session::estado();
    if (!e.MascaraImportes.isEmpty())
        d.mascaras = {e.MascaraCantidades, e.MascaraPrecios, e.MascaraImportes};
    documents::LimpiaDocumento(d);
}

// The document a line of the stored note went on into; 0 for none.
double documentoDeLineaLlevada(double numero, const QString &serie)
{
    const documents::TablasDocumento *t = documents::TablasDe(QStringLiteral("ALBA"));
    auto rs = t->Base().OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %1 <> 0")
                                          .arg(t->L("DocuVa"), t->Lineas(), t->L("Numero"), t->L("Canal")),
                                      dao::RecordsetType::Snapshot, {numero, serie});
    const double documento = rs->eof() ? 0 : documents::NumeroDeCampo(rs->value(0));
    rs->Close();
    return documento;
}

// What the order's note charges: the finished article at the order's cost
// per unit (raw material plus labour, or raw material alone when the labour
// goes on a line of the labour article).
struct PrecioOrden {
    QString articuloObra; // "-1" without a labour article
    Importe prima, manoObra;
    bool lineaObra = false;
    Importe precio;
};

PrecioOrden precioDeOrden(const data::OrdenProduccion &orden)
{
    PrecioOrden p;
    p.articuloObra = LeeArticuloManoObra();
    p.prima = Importe::Redondea(orden.totalPrima);
    p.manoObra = Importe::Redondea(orden.totalObra);
    p.lineaObra = p.articuloObra != QLatin1String("-1") && !p.manoObra.EsCero();
    p.precio = p.articuloObra == QLatin1String("-1") ? p.prima + p.manoObra : p.prima;
    return p;
}

// The fiscal year of the order's note when it is not the open one: that
// year's files hold it, and this one's a note of its number may be another.
// Empty for the open year's, and for a link the upgrade could not date,
// taken for the open year's.
QString ejercicioDeOtroAno(const QString &numeroOrden)
{
    if (!data::BaseProd.isSet() || !data::BaseProd->isOpen())
        return {};
    const QString ano = data::BaseProd
                            ->Lookup(QStringLiteral("SELECT DOCUVAEJER FROM PRODUCCION WHERE NORDEN = ? AND "
                                                    "DOCUVA IS NOT NULL AND DOCUVA > 0"),
                                     {numeroOrden})
                            .toString()
                            .trimmed();
    return ano == sesion().EjercicioActivo.trimmed() ? QString() : ano;
}

// What the order's link names, as the user is told of it.
QString albaranDelEnlace(const data::OrdenProduccion &orden)
{
    const QString serie = orden.canal.trimmed().isEmpty() ? QStringLiteral("00") : orden.canal.trimmed();
    return QStringLiteral("%1 de la serie %2")
        .arg(qint64(orden.docuva.value_or(0)), 10, 10, QLatin1Char('0'))
        .arg(serie);
}

} // namespace

QString AvisoPrecioAlbaran(const data::OrdenProduccion &orden)
{
    const PrecioOrden p = precioDeOrden(orden);
    if (p.precio.EsCero())
        return {};
    const auto importe = [](Importe i) { return ui::FormateaNumero(i.Double(), QStringLiteral("#,##0.00")); };
    return QStringLiteral("Precio de la orden %1: el artículo fabricado va a su coste por unidad (materia prima %2%3), "
                          "no a la tarifa del cliente. Para venderlo a otro precio, cámbielo en la línea antes de "
                          "grabar.")
        .arg(orden.numero.trimmed(), importe(p.prima),
             p.lineaObra ? QStringLiteral("; la mano de obra, %1, en su propia línea").arg(importe(p.manoObra))
                         : QStringLiteral(" y mano de obra %1").arg(importe(p.manoObra)));
}

std::optional<std::pair<double, QString>> AlbaranGuardadoDeOrden(const QString &numeroOrden)
{
    const auto orden = data::LeeOrden(numeroOrden);
    if (!orden || !orden->docuva || *orden->docuva <= 0 || !ejercicioDeOtroAno(numeroOrden).isEmpty())
        return std::nullopt;
    const QString serie = orden->canal.trimmed().isEmpty() ? QStringLiteral("00") : orden->canal.trimmed();
    const documents::TablasDocumento *t = documents::TablasDe(QStringLiteral("ALBA"));
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return std::nullopt;
    auto rs = t->Base().OpenRecordset(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ? AND %3 = ?").arg(t->Cabecera(), t->C("Numero"), t->C("Canal")),
        dao::RecordsetType::Snapshot, {*orden->docuva, serie});
    const bool existe = !rs->eof();
    rs->Close();
    if (!existe)
        return std::nullopt;
    return std::pair{*orden->docuva, serie};
}

QString MotivoSinAlbaran(const data::OrdenProduccion &orden)
{
    if (orden.estado != data::Finalizado)
        return TextoNoFinalizada;
    if (orden.cliente.trimmed().isEmpty() || orden.codart.trimmed().isEmpty())
        return TextoFaltanDatos;
    return {};
}

QString MotivoAlbaranDeOtroEjercicio(const QString &numeroOrden, const QString &que)
{
    const QString ano = ejercicioDeOtroAno(numeroOrden);
    const auto orden = ano.isEmpty() ? std::nullopt : data::LeeOrden(numeroOrden);
    if (!orden)
        return {};
    return QStringLiteral("El albarán %1 de la orden es del ejercicio %2: la orden no se puede %3 en este. Para "
                          "hacerlo, abra la empresa en el ejercicio %2.")
        .arg(albaranDelEnlace(*orden), ano, que);
}

bool PreparaAlbaranDeOrden(documents::Documento &d, const data::OrdenProduccion &orden, QString *aviso)
{
    *aviso = MotivoSinAlbaran(orden);
    if (aviso->isEmpty())
        *aviso = MotivoAlbaranDeOtroEjercicio(orden.numero, QStringLiteral("procesar"));
    if (!aviso->isEmpty())
        return false;
    // The order's own note is opened again, in its own series, so that the
    // save rewrites it instead of making a second one; not once a line of it
    // went on into an invoice, which would bill it again.
    if (const auto guardado = AlbaranGuardadoDeOrden(orden.numero)) {
        if (const double factura = documentoDeLineaLlevada(guardado->first, guardado->second)) {
            *aviso = QStringLiteral("El albarán %1 de la orden ya ha sido procesado en el documento número %2 y no se "
                                    "puede volver a generar. Para generarlo de nuevo, elimine antes ese documento.")
                         .arg(qint64(guardado->first))
                         .arg(qint64(factura));
            return false;
        }
        documents::MuestraTexto(d, &Cabecera::serie, guardado->second);
        // In its own series, whichever the main bar shows.
        const documents::SerieDeLaBarra suya(guardado->second);
        if (const auto apertura = documents::AperturaDe(QStringLiteral("ALBA")))
            documents::CargaDocumentoElegido(d, *apertura,
                                             QString::number(qint64(guardado->first)).rightJustified(10, u'0'));
    }
    documents::MuestraTexto(d, &Cabecera::tercero, orden.cliente.trimmed());
    documents::LeerCliente(d);
    // Read again: the lookup empties the code of a customer it did not find.
    if (documents::TextoDe(d, &Cabecera::tercero).trimmed().isEmpty()) {
        *aviso = QStringLiteral("El cliente %1 de la orden no existe.").arg(orden.cliente.trimmed());
        return false;
    }
    // With a labour article the labour goes on a line of its own.
    const PrecioOrden p = precioDeOrden(orden);
    // Only the order's lines, then the empty row: a reopened note keeps
    // none of its own.
    documents::FijaFilas(d, 1);
    documents::FijaFilas(d, p.lineaObra ? 4 : 3);
    documents::LeerArticulos(d, 1, data::LeeArticuloEscandallo(orden.codart));
    documents::MuestraTexto(d, 1, &Linea::descripcion, orden.descart);
    documents::MuestraTexto(d, 1, &Linea::cantidad, documents::TextoNumero(orden.unidades));
    // The order's cost, as the note of a production order charges it (the
    // window says so); an order that has none (the company keeps no cost of
    // its materials) is sold at the customer's price of the article.
    if (!p.precio.EsCero())
        documents::MuestraTexto(d, 1, &Linea::precio, documents::TextoNumero(p.precio.Double()));
    documents::MuestraTexto(d, 1, &Linea::almacen, orden.almacenDestino.left(4));
    if (p.lineaObra) {
        documents::LeerArticulos(d, 2, p.articuloObra);
        documents::MuestraTexto(d, 2, &Linea::cantidad, documents::TextoNumero(orden.unidades));
        documents::MuestraTexto(d, 2, &Linea::precio, documents::TextoNumero(p.manoObra.Double()));
    }
    documents::CalculaComoLaVentana(d);
    return true;
}

bool GrabaAlbaranDeOrden(documents::Documento &d, const QString &numeroOrden)
{
    if (documents::TextoDe(d, &Cabecera::tercero).trimmed().isEmpty())
        return false;
    documents::GrabacionAnadida anadida;
    anadida.bases = {data::BaseProd};
    anadida.tras = [numeroOrden](documents::Documento &doc, double numero) {
        const qint64 n = data::BaseProd->Execute(
            QStringLiteral("UPDATE PRODUCCION SET DOCUVATIPO = 'ALBA', CANAL = ?, DOCUVA = ?, DOCUVAEJER = ? WHERE "
                           "NORDEN = ?"),
            {documents::SerieDocumento(doc), numero, sesion().EjercicioActivo.trimmed(), numeroOrden});
        // The order went meanwhile: the note is not stored without it.
        if (n == 0)
            throw data::OrdenRechazada(
                QStringLiteral("La orden %1 ya no existe: el albarán no se ha grabado.").arg(numeroOrden));
    };
    return documents::GrabarDocumento(d, anadida);
}

double AlbaranDeOrden(const data::OrdenProduccion &orden, const QString &serie, QString *aviso)
{
    try {
        data::GuardaOrden(orden);
    } catch (const data::OrdenRechazada &e) {
        *aviso = e.texto();
        return 0;
    } catch (const dao::Error &e) {
        *aviso = QStringLiteral("No se ha podido grabar la orden: %1").arg(e.description());
        return 0;
    }
    documents::Documento d;
    preparaAlbaran(d);
    documents::MuestraTexto(d, &Cabecera::fecha, Hoy().toString(QStringLiteral("dd/MM/yyyy")));
    documents::MuestraTexto(d, &Cabecera::serie, serie.trimmed());
    if (!PreparaAlbaranDeOrden(d, orden, aviso))
        return 0;
    if (!GrabaAlbaranDeOrden(d, orden.numero)) {
        *aviso = QStringLiteral("No se ha podido grabar el albarán de la orden.");
        return 0;
    }
    return documents::NumeroMostrado(d);
}

QString PreguntaBorraOrden(const QString &numeroOrden)
{
    const auto albaran = AlbaranGuardadoDeOrden(numeroOrden);
    if (!albaran)
        return QStringLiteral("Esta a punto de eliminar la orden de producción. ¿Desea continuar?");
    return QStringLiteral("Esta a punto de eliminar la orden de producción y, con ella, su albarán %1 de la serie %2. "
                          "¿Desea continuar?")
        .arg(qint64(albaran->first), 10, 10, QLatin1Char('0'))
        .arg(albaran->second);
}

QString MotivoOrdenNoBorrable(const QString &numeroOrden)
{
    // Its note is another year's, where it may be invoiced: it goes there.
    if (const QString motivo = MotivoAlbaranDeOtroEjercicio(numeroOrden, QStringLiteral("eliminar"));
        !motivo.isEmpty())
        return motivo;
    const auto albaran = AlbaranGuardadoDeOrden(numeroOrden);
    if (!albaran)
        return {};
    const double factura = documentoDeLineaLlevada(albaran->first, albaran->second);
    if (factura == 0)
        return {};
    return QStringLiteral("El albarán %1 de la orden ya está facturado en la factura número %2: la orden no se puede "
                          "eliminar. Para eliminarla, elimine antes esa factura.")
        .arg(qint64(albaran->first), 10, 10, QLatin1Char('0'))
        .arg(qint64(factura));
}

bool BorraOrdenConAlbaran(const QString &numero, QString *aviso)
{
    const auto guardada = data::LeeOrden(numero);
    // Refused before the note is touched, so its deletion asks nothing.
    if (guardada && data::OrdenEnPeriodoBloqueado(*guardada)) {
        *aviso = data::TextoPeriodoBloqueado.arg(numero, QStringLiteral("eliminar"));
        return false;
    }
    // An invoiced note stays with its invoice, and so does its order.
    if (guardada) {
        *aviso = MotivoOrdenNoBorrable(numero);
        if (!aviso->isEmpty())
            return false;
    }
    // A note deleted meanwhile in the document window is not looked for.
    const auto albaran = guardada ? AlbaranGuardadoDeOrden(numero) : std::nullopt;
    if (!albaran) {
        data::BorraOrden(numero);
        return true;
    }
    documents::Documento d;
    preparaAlbaran(d);
    documents::MuestraTexto(d, &Cabecera::serie, albaran->second);
    const auto apertura = documents::AperturaDe(QStringLiteral("ALBA"));
    if (!apertura) {
        *aviso = QStringLiteral("No se puede abrir el albarán de la orden.");
        return false;
    }
    {
        const documents::SerieDeLaBarra suya(albaran->second);
        documents::CargaDocumentoElegido(d, *apertura, QString::number(qint64(albaran->first)));
    }
    std::vector<dao::DatabaseRef> bases{data::BaseProd};
    for (const dao::DatabaseRef &b : documents::BasesGrabacion(d))
        bases.push_back(b);
    dao::UnitOfWork trabajo(bases);
    const documents::Borrado b = documents::BorrarDocumento(d);
    if (b == documents::Borrado::Rechazado || b == documents::Borrado::Fallo)
        return false; // the deletion told the user why; nothing is deleted
    data::BorraOrden(numero);
    trabajo.commit();
    return true;
}

} // namespace torvex::produccion
