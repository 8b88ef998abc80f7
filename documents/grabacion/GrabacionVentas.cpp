#include "documents/grabacion/GrabacionVentas.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/grabacion/ComisionesLinea.h"
#include "documents/grabacion/EntregaCartera.h"
#include "documents/grabacion/HistoricoTarifa.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <cmath>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

// A document whose drawn number keeps meeting stored ones is refused rather
// than drawing for ever.
constexpr int kIntentosNumero = 1000;

// An empty VAT-summary caption (blank is not empty) or total box stores 0,
// and shows it from then on; a text that is not a number leaves its field.
void asignaRotulo(Documento &d, dao::Recordset &rs, const QString &campo, const QString &rotulo)
{
    if (d.T(rotulo).isEmpty())
        d.FijaT(rotulo, QStringLiteral("0"));
    AsignaNumero(rs, campo, d.T(rotulo));
}

void asignaTotal(Documento &d, dao::Recordset &rs, const QString &campo, const QString &caja)
{
    if (d.T(caja).trimmed().isEmpty())
        d.FijaT(caja, QStringLiteral("0"));
    AsignaNumero(rs, campo, d.T(caja));
}

bool existeCabecera(dao::Recordset &cab, const ClaseVentas &k, double numero, const QString &serie)
{
    cab.setIndex(k.indiceCabecera);
    cab.Seek(QStringLiteral("="), {numero, serie});
    return !cab.noMatch();
}

QString tituloAviso(const QString &tipo)
{
    return tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO")
               ? QStringLiteral("TorVex.- Gestión de Facturas")
               : QStringLiteral("TorVex.- Gestión de Presupuestos");
}

void escribeCabecera(Documento &d, dao::Recordset &cab, const ClaseVentas &k, const QString &serie)
{
    const QString &p = k.prefijo;
    const QString tipo = k.tipo;
    const bool factura = tipo == QLatin1String("FACT");
    const auto f = [&p](const char *sufijo) { return p + QLatin1String(sufijo); };
    const auto texto = [&d](const char *control) { return d.T(QLatin1String(control)); };

    AsignaCampo(cab, f("Fecha"), texto("cMaskedEdit1"));
    AsignaCampo(cab, f("Numcli"), texto("cText72"));
    AsignaCampo(cab, f("Canal"), serie);
    AsignaCampo(cab, f("Telefonocli"), texto("cText3"));
    AsignaCampo(cab, f("Nombrecli"), texto("cText73"));
    AsignaCampo(cab, f("Domiciliocli"), texto("cText71"));
    AsignaCampo(cab, f("NifCliente"), texto("CText122").trimmed());
    AsignaCampo(cab, f("Cpostalcli"), texto("cText2"));
    AsignaCampo(cab, f("Loccli"), texto("cText70"));
    AsignaCampo(cab, f("Numrepre"), texto("cText7"));
    AsignaCampo(cab, f("Nombrerepre"), texto("cText6"));
    AsignaCampo(cab, f("Numfpago"), texto("cText8"));
    AsignaCampo(cab, f("Nombrefpago"), texto("cText5"));
    AsignaCampo(cab, f("Numerosudocu"), texto("cText75"));
    if (factura)
        AsignaCampo(cab, f("NumeroAsiento"), d.NumeroAsientoActual.trimmed());
    if (factura || tipo == QLatin1String("ALBA")) {
        AsignaCampo(cab, f("CodigoCaja"), texto("cTextCaja"));
        AsignaNumero(cab, f("NumeroAperturaCierre"), texto("TextCierre"));
        AsignaNumero(cab, f("NumeroArqueo"), texto("TextArqueo"));
    }

    // The VAT summary; a class's rate is stored as computed, not as the
    // summary shows it rounded.
    const std::vector<ClaseIva> clases = ClasesIvaDeLineas(d);
    for (int i = 0; i < 3; ++i) {
        const RotulosClaseIva &r = RotulosClase(i);
        const QString n = QString::number(i + 1);
        const bool conTipo = !d.T(r.porIva).trimmed().isEmpty();
        asignaRotulo(d, cab, p + QStringLiteral("TIPO") + n, r.tipo);
        asignaRotulo(d, cab, p + QStringLiteral("Bases") + n, r.base);
        asignaRotulo(d, cab, p + QStringLiteral("PorCuotas") + n, r.porIva);
        const int clave = int(std::lround(Numero(d.T(r.tipo))));
        for (const ClaseIva &k : clases)
            if (k.tipo == clave && conTipo)
                AsignaCampo(cab, p + QStringLiteral("PorCuotas") + n, k.porIva);
        asignaRotulo(d, cab, p + QStringLiteral("Cuotas") + n, r.cuota);
        asignaRotulo(d, cab, p + QStringLiteral("PorRequiv") + n, r.porRecargo);
        asignaRotulo(d, cab, p + QStringLiteral("Recequiv") + n, r.recargo);
        asignaRotulo(d, cab, p + QStringLiteral("Retirpf") + n, r.irpf);
    }
    const std::pair<const char *, const char *> totales[] = {
        {"Suma", "cText64"}, {"Descuentos", "cText65"}, {"GastosFinancieros", "CText123"},
        {"GastosFinancierosImp", "CText124"}, {"IVA", "cText1"}, {"Retirpf", "cText66"}, {"Total", "cText69"},
        {"Descuetocomer", "Text1"},
    };
    for (const auto &[sufijo, caja] : totales)
        asignaTotal(d, cab, f(sufijo), QLatin1String(caja));

    AsignaCampo(cab, f("CodigoTransportista"), texto("CText126").trimmed());
    AsignaCampo(cab, f("DescriTransportista"), texto("CText125").trimmed());
    const char *envio[] = {"DireccionEnvio", "CodigoPosEnvio", "LocalidadEnvio", "TipPortesEnvio", "CampoLibreTexto2"};
    const bool pedido = tipo == QLatin1String("PEDI");
    for (int col = 0; col < 5; ++col)
        AsignaCampo(cab, f(envio[col]), pedido ? d.c.Envio(col) : d.c.Envio(col).trimmed());
    AsignaCampo(cab, f("BANCO"), texto("Combo1").trimmed());

    const std::pair<const char *, const char *> plazos[] = {
        {"NUMPLAZOS", "Text14"}, {"DIASENTPAGOS", "Text15"}, {"DIASDESDEFACT", "Text16"},
        {"DIAPRIMERPAGO", "Text17"}, {"DIASEGUNDOPAGO", "Text19"},
    };
    for (const auto &[sufijo, caja] : plazos) {
        if (factura)
            AsignaCampo(cab, f(sufijo), NumeroInicial(texto(caja)));
        else
            AsignaNumero(cab, f(sufijo), texto(caja));
    }
    const bool recorta = factura || pedido;
    AsignaCampo(cab, f("CampoLibreMemo1"), recorta ? texto("Text2").trimmed() : texto("Text2"));
    AsignaCampo(cab, f("CampoLibreDouble1"), NumeroInicial(texto("Combo3")));

    if (factura) {
        if (d.OpcionTransferencia == 1) {
            dao::Recordset *ent = Tabla(data::RsENTIDAD);
            if (ent) {
                ent->setIndex(QStringLiteral("ENTIDADINDICE"));
                ent->Seek(QStringLiteral("="), {texto("Combo2").trimmed().left(4)});
                if (!ent->noMatch()) {
                    const auto parte = [ent](const char *campo) { return ent->value(QLatin1String(campo)).toString(); };
                    AsignaCampo(cab, f("CampoLibreTexto1"), parte("ENTENTIDAD") + u' ' + parte("ENTSUCURSAL") + u' ' +
                                                           parte("ENTDIGCONT") + u' ' + parte("ENTCUENTA"));
                }
            }
        } else {
            AsignaCampo(cab, f("CampoLibreTexto1"), QString());
        }
    }

    if (dao::Recordset *bancos = Tabla(data::RsCLIBANCOSDISP)) {
        bancos->setIndex(QStringLiteral("CLIBANCOSINDICE"));
        bancos->Seek(QStringLiteral("="), {texto("cText72").trimmed(), texto("Combo1").trimmed()});
        if (!bancos->noMatch()) {
            const auto parte = [bancos](const char *campo) {
                return bancos->value(QLatin1String(campo)).toString().trimmed();
            };
            AsignaCampo(cab, f("ENTIDAD"), parte("CLIBANCOSENTIDAD"));
            AsignaCampo(cab, f("SUCURSAL"), parte("CLIBANCOSSUCURSAL"));
            AsignaCampo(cab, f("DIGITO"), parte("CLIBANCOSDIGITO"));
            AsignaCampo(cab, f("CC"), parte("CLIBANCOSCUENTA"));
        }
    }
}

// Whether any line of the document is stored.
bool hayLineas(const ClaseVentas &k, dao::Recordset &lin, double numero, const QString &serie)
{
    const QString &p = k.prefijoLineas;
    const dao::RecordsetRef rs = (*k.base)->OpenRecordset(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2Numero = ? AND %2Canal = ? LIMIT 1").arg(lin.name(), p),
        dao::RecordsetType::Snapshot, {numero, serie});
    return !rs->eof();
}

// `mostrado`: the number the box showed when the save began, which during a
// conversion into an invoice is the source document's. `nuevo`: its header
// was not stored.
void escribeLineas(Documento &d, const ClaseVentas &k, double numero, const QString &serie, double mostrado,
                   const CamposPrevios &previos, bool nuevo)
{
    dao::Recordset *lin = Tabla(*k.lineas);
    if (!lin)
        throw dao::Error(dao::err::ObjectClosed, k.prefijoLineas);
    const QString &p = k.prefijoLineas;
    const QString tipo = k.tipo;
    const bool factura = tipo == QLatin1String("FACT");
    const auto f = [&p](const char *sufijo) { return p + QLatin1String(sufijo); };
    // A new header's number may still name rows left by another document:
    // one look for them per table, not one per line.
    const bool lineasPrevias = !nuevo || hayLineas(k, *lin, numero, serie);
    const bool comisionesPrevias = !nuevo || data::HayComisionesDocumento(numero, d.TipoDocumento, serie);

    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        const QString articulo = d.L(fila, C::Articulo).trimmed();
        if (articulo.isEmpty())
            continue;
        const double linea = fila;
        if (factura)
            HistoricoTarifa(d, fila);
        AbreLinea(*lin, k.indiceLineas, numero, linea, serie, lineasPrevias);
        if (previos.linea)
            previos.linea(*lin, fila);
        CamposLinea(*lin, p, d, fila, numero, serie);
        const auto numeroDe = [&](const char *sufijo, int columna) { AsignaNumero(*lin, f(sufijo), d.L(fila, columna)); };
        numeroDe("LibreNumero1", C::Descuento2);
        if (factura || tipo == QLatin1String("ALBA")) {
            for (const auto &[sufijo, columna] : {std::pair{"Inicio", int(C::Inicio)}, std::pair{"Fin", int(C::Fin)}}) {
                const QDate fecha = ui::LeeFecha(d.L(fila, columna).trimmed());
                if (fecha.isValid())
                    AsignaCampo(*lin, f(sufijo), fecha);
            }
        }
        numeroDe("LibreNumero2", C::Largo);
        numeroDe("LibreNumero3", C::Ancho);
        numeroDe("LibreNumero4", C::Grueso);
        numeroDe("LibreNumero5", C::Piezas);
        if (tipo != QLatin1String("PRES") && d.NumeroDocumentoOrigen > 0)
            AsignaCampo(*lin, f("DocuViene"), d.NumeroDocumentoOrigen);
        if (factura) {
            if (d.ConversionAFactura == 1)
                AsignaCampo(*lin, f("DocuViene"), mostrado);
            AsignaCampo(*lin, f("DocuVa"), d.NumeroReciboCartera);
        }
        lin->Update();

        const bool extendido = tipo == QLatin1String("PEDI") || !d.L(fila, C::NumeroSerie).trimmed().isEmpty();
        if (extendido) {
            dao::Recordset *ext = Tabla(data::Rsextendido);
            if (!ext)
                throw dao::Error(dao::err::ObjectClosed, QStringLiteral("extendido"));
            ext->setIndex(QStringLiteral("extendidoINDICE"));
            ext->Seek(QStringLiteral("="), {numero, linea, serie, k.codigoExtendido});
            if (ext->noMatch())
                ext->AddNew();
            else
                ext->Edit();
            AsignaCampo(*ext, QStringLiteral("docuex"), numero);
            AsignaCampo(*ext, QStringLiteral("lineaex"), linea);
            AsignaCampo(*ext, QStringLiteral("canalex"), serie);
            AsignaCampo(*ext, QStringLiteral("articuloex"), articulo);
            AsignaCampo(*ext, QStringLiteral("proveedorex"), d.L(fila, C::Proveedor).trimmed());
            AsignaCampo(*ext, QStringLiteral("serieex"), d.L(fila, C::NumeroSerie).trimmed());
            AsignaCampo(*ext, QStringLiteral("cadudidadex"), d.L(fila, C::Garantia).trimmed());
            AsignaCampo(*ext, QStringLiteral("extendocumento"), k.codigoExtendido);
            ext->Update();
        }
        GuardarComisiones(d, fila, numero, linea, serie, comisionesPrevias);
    }
    if (factura) {
        d.NumeroReciboCartera = 0;
        d.ConversionAFactura = 0;
    }
}

} // namespace

const ClaseVentas *ClaseVentasDe(const QString &tipoDocumento)
{
    static const ClaseVentas clases[] = {
        {"PRES", "PresupuestoTabla", "PRECOM", "PresupuestoNumIndice", "PRECOM2", "PresupuestoLineaIndice", "PRES",
         &data::BasePresupuestos, &data::RsPresupuestoTabla, &data::RsPresupuestoLineas},
        {"PEDI", "PedidosTabla", "PEDIDOS", "PedidosNumIndice", "PEDIDOS2", "PEDIDOSLineaIndice", "PEDI",
         &data::BasePedidos, &data::TablaPedidos, &data::LineasPedidos},
        {"ALBA", "AlbaranesTabla", "ALBARAN", "AlbaranesNumIndice", "ALBARAN2", "ALBARANESLineaIndice", "ALBA",
         &data::BaseAlbaranes, &data::TablaAlbaranes, &data::LineasAlbaranes},
        {"FACT", "FacturaTabla", "FACTURA", "FacturaNumIndice", "FACTURAS2", "FACTURASLineaIndice", "FACT",
         &data::BaseFacturas, &data::TablaFacturas, &data::LineasFacturas},
    };
    // Returns are stored as invoices.
    const QString tipo = tipoDocumento == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipoDocumento;
    for (const ClaseVentas &k : clases)
        if (k.tipo == tipo)
            return &k;
    return nullptr;
}

std::optional<double> EscriboContador(Documento &d, const QString &serie)
{
    const QString tipo = d.TipoDocumento;
    const ClaseVentas *k = ClaseVentasDe(tipo);
    const QString campo = data::CampoContador(tipo);
    if (!k || campo.isEmpty() || d.DocumentoCargado != 0)
        return std::nullopt;
    if (tipo != QLatin1String("PRES") && sesion().NumeroPreasignado != 0)
        return std::nullopt;
    dao::Recordset *cab = Tabla(*k->cabecera);
    double numero = 0;
    for (int intento = 0;; ++intento) {
        if (intento == kIntentosNumero)
            throw dao::Error(dao::err::DuplicateKey, k->tablaCabecera);
        try {
            numero = data::SiguienteNumeroContador(campo, serie);
        } catch (const dao::Error &e) {
            if (e.number() == dao::err::NoCurrentRecord)
                return std::nullopt; // the series has no counter row
            throw;
        }
        if (!cab || !existeCabecera(*cab, *k, numero, serie))
            break;
    }
    d.NumeroDocumentoNuevo = numero;
    return numero;
}

void AvisoNumeroTomado(const QString &tipoDocumento, double numero)
{
    ui::dialogos().MsgBox(QStringLiteral("Otro usuario de la red ha guardado el documento con este número. El número "
                                         "que se asignará a este presupuesto es el ") +
                              QString::number(qint64(numero)),
                          ui::vbOKOnly | ui::vbQuestion | ui::vbDefaultButton2, tituloAviso(tipoDocumento));
}

GrabacionRechazada::GrabacionRechazada(const QString &motivo) : motivo_(motivo), what_(motivo.toStdString()) {}

std::vector<dao::DatabaseRef> BasesVentas(const Documento &d)
{
    std::vector<dao::DatabaseRef> bases;
    const ClaseVentas *k = ClaseVentasDe(d.TipoDocumento);
    if (!k)
        return bases;
    const bool factura = k->tipo == QLatin1String("FACT");
    if (d.DocumentoCargado == 0 && (k->tipo == QLatin1String("PRES") || sesion().NumeroPreasignado == 0))
        bases.push_back(data::BaseContadores);
    bases.push_back(*k->base);
    // A stored document's lines may move or go, their extended data and
    // commissions with them.
    bool extendido = d.DocumentoCargado == 1, tarifas = false, comisiones = d.DocumentoCargado == 1;
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        if (d.L(fila, C::Articulo).trimmed().isEmpty())
            continue;
        extendido = extendido || k->tipo == QLatin1String("PEDI") || !d.L(fila, C::NumeroSerie).trimmed().isEmpty();
        tarifas = tarifas || (factura && d.TarifaPropiaCliente == 1);
        comisiones = comisiones || NumeroRegional(d.L(fila, C::Comision)).value_or(0) != 0;
    }
    if (extendido)
        bases.push_back(data::BaseCaducidades);
    if (tarifas)
        bases.push_back(data::BaseClientes);
    if (comisiones)
        bases.push_back(data::BaseComisiones);
    return bases;
}

GrabacionVentas GuardaDocumentoVentas(Documento &d, const QString &serie, const CamposPrevios &previos)
{
    const ClaseVentas *k = ClaseVentasDe(d.TipoDocumento);
    if (!k)
        throw dao::Error(dao::err::InvalidOperation, d.TipoDocumento);
    dao::Recordset *cab = Tabla(*k->cabecera);
    if (!cab)
        throw dao::Error(dao::err::ObjectClosed, k->tablaCabecera);

    GrabacionVentas hecho;
    const double mostrado = NumeroInicial(d.T(QStringLiteral("cText61")));
    bool nuevo = true;
    if (d.DocumentoCargado == 0) {
        const bool preasignado = k->tipo != QLatin1String("PRES") && sesion().NumeroPreasignado != 0;
        if (preasignado) {
            hecho.numero = sesion().NumeroPreasignado;
        } else {
            const std::optional<double> n = EscriboContador(d, serie);
            // A document is never stored under a number that was not drawn.
            if (!n)
                throw GrabacionRechazada(QStringLiteral("La serie ") + serie +
                                         QStringLiteral(" no tiene contador de documentos: se da en Archivo → "
                                                        "Empresas, Control de numeración."));
            hecho.numero = *n;
            hecho.avisoNumero = mostrado != hecho.numero;
        }
        // Only a batch run's own pre-assigned document is found and rewritten.
        nuevo = !existeCabecera(*cab, *k, hecho.numero, serie);
    } else {
        hecho.numero = NumeroInicial(d.T(QStringLiteral("cText61")));
        // A stored document that another workstation removed is stored again.
        nuevo = !existeCabecera(*cab, *k, hecho.numero, serie);
    }
    if (nuevo)
        cab->AddNew();
    else
        cab->Edit();
    AsignaCampo(*cab, k->prefijo + QStringLiteral("Numero"), hecho.numero);
    d.NumeroDocumentoNuevo = 0;
    if (k->tipo == QLatin1String("FACT"))
        CompletaFormaPago(d);
    if (previos.cabecera)
        previos.cabecera(*cab);
    escribeCabecera(d, *cab, *k, serie);
    cab->Update();

    // The receivables read the invoice's number from the box: it shows the
    // number drawn from now on.
    d.FijaT(QStringLiteral("cText61"), QString::number(qint64(hecho.numero)).rightJustified(10, u'0'));
    if (k->tipo == QLatin1String("FACT"))
        EntregaCartera(d);
    escribeLineas(d, *k, hecho.numero, serie, mostrado, previos, nuevo);
    return hecho;
}

} // namespace torvex::documents
