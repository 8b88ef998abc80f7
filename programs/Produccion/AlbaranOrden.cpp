#include "programs/Produccion/AlbaranOrden.h"
#include "programs/Produccion/ClavesProduccion.h"

#include "data/produccion/EnlacesEscandallo.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/Albaranes.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/DocumentoEnMemoria.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "session/inicio/EstadoSesion.h"

#include <cmath>

namespace torvex::produccion {

namespace {

using L = documents::ColumnasLinea;

double dos(double v) { return std::round(v * 100.0) / 100.0; }

// A delivery note set up empty, with the session's masks.
void preparaAlbaran(documents::Documento &d)
{
    d.TipoDocumento = QStringLiteral("ALBA");
    const session::EstadoSesion &e = session::estado();
    if (!e.MascaraImportes.isEmpty())
        d.mascaras = {e.MascaraCantidades, e.MascaraPrecios, e.MascaraImportes};
    documents::LimpiaDocumento(d);
}

} // namespace

double AlbaranDeOrden(const data::OrdenProduccion &orden, const QString &serie, QString *aviso)
{
    if (orden.estado != data::Finalizado) {
        *aviso = TextoNoFinalizada;
        return 0;
    }
    if (orden.cliente.trimmed().isEmpty() || orden.codart.trimmed().isEmpty()) {
        *aviso = TextoFaltanDatos;
        return 0;
    }
    // A second note of one order would take its article out of stock twice:
    // an order keeps the one note made from it.
    if (const auto guardada = data::LeeOrden(orden.numero); guardada && guardada->docuva && *guardada->docuva > 0) {
        *aviso = QStringLiteral("La orden ya tiene el albarán %1 de la serie %2.")
                     .arg(qint64(*guardada->docuva))
                     .arg(guardada->canal);
        return 0;
    }

    documents::DocumentoEnMemoria memoria;
    documents::Documento d(memoria);
    preparaAlbaran(d);
    d.FijaT(QStringLiteral("cMaskedEdit1"), Hoy().toString(QStringLiteral("dd/MM/yyyy")));
    d.FijaT(QStringLiteral("cText74"), serie.trimmed());
    d.FijaT(QStringLiteral("cText72"), orden.cliente.trimmed());
    documents::LeerCliente(d);
    if (d.T(QStringLiteral("cText72")).trimmed().isEmpty()) {
        *aviso = QStringLiteral("El cliente %1 de la orden no existe.").arg(orden.cliente.trimmed());
        return 0;
    }
    // With a labour article the labour goes on a line of its own.
    const QString obra = LeeArticuloManoObra();
    const bool lineaObra = obra != QLatin1String("-1") && dos(orden.totalObra) != 0;
    // The lines and the empty row after them.
    const int filas = lineaObra ? 4 : 3;
    if (memoria.Filas() < filas)
        memoria.FijaFilas(filas);
    documents::LeerArticulos(d, 1, data::LeeArticuloEscandallo(orden.codart));
    d.FijaL(1, L::Descripcion, orden.descart);
    d.FijaL(1, L::Cantidad, documents::TextoNumero(orden.unidades));
    const double precio = obra == QLatin1String("-1") ? dos(orden.totalPrima) + dos(orden.totalObra) : dos(orden.totalPrima);
    d.FijaL(1, L::Precio, documents::TextoNumero(precio));
    d.FijaL(1, L::Almacen, orden.almacenDestino.left(4));
    if (lineaObra) {
        documents::LeerArticulos(d, 2, obra);
        d.FijaL(2, L::Cantidad, documents::TextoNumero(orden.unidades));
        d.FijaL(2, L::Precio, documents::TextoNumero(dos(orden.totalObra)));
    }
    documents::CalculaTodas(d);

    documents::GrabacionAnadida anadida;
    anadida.bases = {data::BaseProd};
    anadida.tras = [&orden, &serie](documents::Documento &, double numero) {
        data::GuardaOrden(orden);
        data::BaseProd->Execute(
            QStringLiteral("UPDATE PRODUCCION SET DOCUVATIPO = 'ALBA', CANAL = ?, DOCUVA = ? WHERE NORDEN = ?"),
            {serie.trimmed(), numero, orden.numero});
    };
    if (!documents::GrabarDocumento(d, anadida)) {
        *aviso = QStringLiteral("No se ha podido grabar el albarán de la orden.");
        return 0;
    }
    return documents::NumeroInicial(d.T(QStringLiteral("cText61")));
}

bool BorraOrdenConAlbaran(const QString &numero, QString *aviso)
{
    const auto guardada = data::LeeOrden(numero);
    // Refused before the note is touched, so its deletion asks nothing.
    if (guardada && data::OrdenEnPeriodoBloqueado(*guardada)) {
        *aviso = data::TextoPeriodoBloqueado.arg(numero, QStringLiteral("eliminar"));
        return false;
    }
    if (!guardada || !guardada->docuva || *guardada->docuva <= 0) {
        data::BorraOrden(numero);
        return true;
    }
    documents::DocumentoEnMemoria memoria;
    documents::Documento d(memoria);
    preparaAlbaran(d);
    d.FijaT(QStringLiteral("cText74"), guardada->canal);
    const auto apertura = documents::AperturaDe(QStringLiteral("ALBA"));
    if (!apertura) {
        *aviso = QStringLiteral("No se puede abrir el albarán de la orden.");
        return false;
    }
    documents::CargaDocumentoElegido(d, *apertura, QString::number(qint64(*guardada->docuva)));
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
