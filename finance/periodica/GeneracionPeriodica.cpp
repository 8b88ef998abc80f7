#include "finance/periodica/GeneracionPeriodica.h"

#include "data/Filas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/motor/BancoDeCobro.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/grabacion/OrdenDeFechas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/TiposImpuesto.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/stock/RastroDocumento.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

namespace torvex::finance {

namespace {

using C = ColumnasVencimiento;
using Cabecera = documents::CabeceraRegistro;
using Linea = documents::LineaRegistro;
using documents::MuestraTexto;

// The item's rates as a document line takes them for this customer: only a
// customer in the surcharge regime pays the surcharge. A periodic note
// carries VAT even to an exempt customer; its invoice does not. The line
// earns the representative's commission as the article typed in the
// document window would.
void tiposDeLinea(documents::Documento &d, int linea, const QString &articulo, bool factura)
{
    double tipoIva = 0;
    d.FamiliaArticulo.clear();
    try {
        if (data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo.trimmed()})) {
            tipoIva = documents::NumeroDeCampo(data::RsArticulosTabla->value(QStringLiteral("TipoIVA")));
            d.FamiliaArticulo = data::TextoDeCampo(data::RsArticulosTabla, "Familia").value_or(QString()).trimmed();
        }
    } catch (const dao::Error &) {
    }
    const double exento = d.ExentoIva;
    if (!factura)
        d.ExentoIva = 0;
    documents::EligeTiposLinea(d, tipoIva);
    d.ExentoIva = exento;
    documents::FijaTiposEnLinea(d, linea);
    documents::LeerComisionesRep(d, linea);
}
using documents::Documento;

// What putting an item into a line does to it once the document is stored.
struct Movimiento {
    enum Accion { Ninguna, Borra, Mueve };
    Accion accion = Ninguna;
    QVariantList clave;  // article, customer, item number
    QString vencimiento; // the due date the line was made from
    QString nuevo;       // the next one
    QVariantMap fila;    // the whole item, for one taken out
};

// What the document's deletion puts back: each item's due date, or the
// one-off item itself.
QString movidas(const std::vector<Movimiento> &movimientos)
{
    std::vector<documents::FilaMovida> filas;
    for (const Movimiento &m : movimientos) {
        if (m.accion == Movimiento::Ninguna)
            continue;
        documents::FilaMovida f;
        f.fichero = QStringLiteral("CLIENTES");
        f.tabla = QStringLiteral("clientescyctabla");
        f.clave = {{QStringLiteral("clientescycarticulo"), m.clave[0]},
                   {QStringLiteral("clientescyccliente"), m.clave[1]},
                   {QStringLiteral("clientescylineas"), m.clave[2]}};
        if (m.accion == Movimiento::Mueve) {
            f.antes = {{QStringLiteral("clientescycfecvcto"), m.vencimiento}};
            f.despues = {{QStringLiteral("clientescycfecvcto"), m.nuevo}};
        } else {
            f.antes = m.fila;
        }
        f.rechazo = QStringLiteral("El vencimiento de %1 del cliente %2 se ha vuelto a facturar después de este "
                                   "documento: no se puede eliminar. Elimine antes el documento de su vencimiento "
                                   "siguiente.")
                        .arg(m.clave[0].toString(), m.clave[1].toString());
        filas.push_back(f);
    }
    return documents::CodificaMovidas(filas);
}

// Reads the item of a row and plans its move; the period the line bills
// goes into `inicio` and `fin`.
Movimiento planea(const FilaVencimiento &f, QString &inicio, QString &fin)
{
    Movimiento m;
    m.clave = {f[C::Articulo].trimmed(), f[C::Cliente].trimmed(), documents::Numero(f[C::Linea])};
    // The due date the user ticked: one moved meanwhile (another run has
    // invoiced the item) undoes the document when it is saved.
    m.vencimiento = f[C::Vencimiento].trimmed();
    try {
        if (!data::BuscaFila(data::RsclientescycTabla, QStringLiteral("clientescyccodigoindice"), m.clave))
            return m; // deleted or changed elsewhere: the line is made all the same
        dao::Recordset &item = *data::RsclientescycTabla.get();
        const QString vencimiento = item.value(QStringLiteral("clientescycfecvcto")).toString().trimmed();
        if (item.value(QStringLiteral("clientescycT")).toString().trimmed() == QLatin1String("3")) {
            m.accion = Movimiento::Borra;
            for (int i = 0; i < item.fieldCount(); ++i)
                if (!item.value(i).isNull())
                    m.fila.insert(item.fieldName(i), item.value(i));
            return m;
        }
        // An empty period counts as 0: the item stays due where it was.
        const int meses = int(documents::NumeroInicial(item.value(QStringLiteral("clientescycPE")).toString()));
        const std::optional<QDate> siguiente = MesesDespues(vencimiento, meses);
        if (!siguiente)
            return m;
        inicio = vencimiento;
        fin = ui::FormateaFecha(*siguiente);
        if (meses != 0) {
            m.accion = Movimiento::Mueve;
            m.nuevo = fin;
        }
    } catch (const dao::Error &) {
    }
    return m;
}

// Inside the save's unit: the items still due as the list showed them, or
// the whole document is undone.
void mueve(const std::vector<Movimiento> &movimientos)
{
    for (const Movimiento &m : movimientos) {
        if (m.accion == Movimiento::Ninguna)
            continue;
        if (!data::BuscaFila(data::RsclientescycTabla, QStringLiteral("clientescyccodigoindice"), m.clave))
            throw dao::Error(dao::err::WriteConflict, QStringLiteral("clientescyctabla"));
        dao::Recordset &item = *data::RsclientescycTabla.get();
        if (item.value(QStringLiteral("clientescycfecvcto")).toString().trimmed() != m.vencimiento)
            throw dao::Error(dao::err::WriteConflict, QStringLiteral("clientescyctabla"));
        if (m.accion == Movimiento::Borra)
            item.Delete();
        else {
            item.Edit();
            data::GrabaFila(data::RsclientescycTabla,
                            [&] { item.setValue(QStringLiteral("clientescycfecvcto"), m.nuevo); });
        }
    }
}

// The rows from `desde` that one document takes: the ticked ones of the
// same customer, up to the first row of another.
std::vector<size_t> filasDelDocumento(const std::vector<VencimientoMarcado> &lista, size_t desde, size_t &siguiente)
{
    std::vector<size_t> filas{desde};
    const QString cliente = lista[desde].fila[C::Cliente].trimmed();
    size_t i = desde + 1;
    for (; i < lista.size() && lista[i].fila[C::Cliente].trimmed() == cliente; ++i)
        if (lista[i].marcado)
            filas.push_back(i);
    siguiente = i;
    return filas;
}

} // namespace

ResultadoGeneracion GeneraDocumentos(const std::vector<VencimientoMarcado> &lista, const OpcionesGeneracion &o)
{
    ResultadoGeneracion r;
    const bool factura = o.tipoDocumento == QLatin1String("FACT");

    // The documents the run will make, to tell how far it is.
    std::vector<std::vector<size_t>> documentos;
    for (size_t i = 0; i < lista.size();) {
        if (!lista[i].marcado) {
            ++i;
            continue;
        }
        size_t siguiente = i + 1;
        documentos.push_back(filasDelDocumento(lista, i, siguiente));
        i = siguiente;
    }

    documents::BancoPreasignado().clear();
    for (size_t n = 0; n < documentos.size(); ++n) {
        if (o.sigue && !o.sigue(int(n), int(documentos.size()))) {
            r.detenida = true;
            break;
        }
        const std::vector<size_t> &filas = documentos[n];
        Documento d;
        d.TipoDocumento = o.tipoDocumento;
        d.ventanas = o.ventanas;
        // The masks the list worked each item's amount with.
        d.mascaras = MascarasDeLaTanda();

        documents::LimpiaDocumento(d);
        // Numbered after every stored invoice of the series: dated before one
        // of them, the run asks first what the invoice window asks.
        if (n == 0 && factura && !documents::AceptaOrdenDeFechas(o.tipoDocumento, documents::SerieDocumento(d), 0, o.fecha)) {
            r.detenida = true;
            break;
        }
        documents::MuestraTexto(d, &Cabecera::fecha, o.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        const FilaVencimiento &primera = lista[filas.front()].fila;
        documents::MuestraTexto(d, &Cabecera::tercero, primera[C::Cliente].trimmed());
        documents::LeerCliente(d);
        // Read again: the lookup empties the code of a customer it did not find.
        if (documents::TextoDe(d, &Cabecera::tercero).trimmed().isEmpty()) {
            // A customer that is not there and was not created: its items stay due.
            ++r.omitidos;
            continue;
        }

        std::vector<Movimiento> movimientos;
        int linea = 0;
        for (size_t i : filas) {
            const FilaVencimiento &f = lista[i].fila;
            ++linea;
            if (linea >= documents::Filas(d) - 1)
                documents::FijaFilas(d, linea + 2);
            MuestraTexto(d, linea, &Linea::articulo, f[C::Articulo].trimmed());
            MuestraTexto(d, linea, &Linea::descripcion, f[C::Concepto].trimmed());
            MuestraTexto(d, linea, &Linea::cantidad, documents::TextoNumero(documents::Numero(f[C::Unidades])));
            MuestraTexto(d, linea, &Linea::precio, documents::TextoNumero(documents::Numero(f[C::Precio])));
            MuestraTexto(d, linea, &Linea::descuento, documents::ConMascara(0, QStringLiteral("#0.00")));
            tiposDeLinea(d, linea, f[C::Articulo], factura);
            MuestraTexto(d, linea, &Linea::irpf, f[C::Irpf]);
            MuestraTexto(d, linea, &Linea::almacen, QStringLiteral("0001"));
            documents::AsignaImporte(d, linea, &Linea::cuotaDesc, documents::Importe{});
            MuestraTexto(d, linea, &Linea::tasaPuntoVerde,
                           documents::TextoNumero(documents::Numero(f[C::PuntoVerde])));
            MuestraTexto(d, linea, &Linea::cuentaVentas, f[C::CuentaVentas].trimmed());
            MuestraTexto(d, linea, &Linea::numeroSerie, f[C::NumeroSerie].trimmed());
            const QString cuenta = f[C::Domiciliacion].trimmed();
            if (!cuenta.isEmpty())
                documents::EligeEnCabecera(d, &Cabecera::bancoTercero, cuenta.mid(13, 10));
            QString inicio, fin;
            movimientos.push_back(planea(f, inicio, fin));
            // An invoice bills a period only for an item with an amount.
            if (!inicio.isEmpty() && (!factura || ImporteDelVencimiento(f[C::Precio]).value_or(0) > 0)) {
                MuestraTexto(d, linea, &Linea::inicio, inicio);
                MuestraTexto(d, linea, &Linea::fin, fin);
            }
        }

        if (!o.formaPago.trimmed().isEmpty()) {
            documents::MuestraTexto(d, &Cabecera::formaPago, o.formaPago.trimmed());
            documents::LeerFormasDePago(d);
        }
        // A customer without an active account pays at the cash desk.
        documents::BancoPreasignado().clear();
        if (!o.banco.trimmed().isEmpty())
            documents::BancoPreasignado() =
                primera[C::Domiciliacion].trimmed().isEmpty() ? QStringLiteral("9999") : o.banco.trimmed();
        documents::PorqueBancoVoy(d);
        documents::CalculaComoLaVentana(d);

        documents::GrabacionAnadida anadida;
        anadida.bases = {data::BaseClientes};
        anadida.sinStock = true;
        // Its documents never move stock, nor does any later save of them.
        anadida.caminoSinStock = true;
        anadida.tras = [&movimientos](Documento &, double) { mueve(movimientos); };
        anadida.movido = movidas(movimientos);
        const bool grabado = documents::GrabarDocumento(d, anadida);
        documents::BancoPreasignado().clear();
        if (!grabado) {
            r.fallo = true;
            break;
        }
        const double numero = documents::NumeroMostrado(d);
        r.primero = r.documentos == 0 ? numero : std::min(r.primero, numero);
        r.ultimo = std::max(r.ultimo, numero);
        ++r.documentos;
    }
    return r;
}

} // namespace torvex::finance
