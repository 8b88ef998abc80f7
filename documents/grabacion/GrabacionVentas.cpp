#include "documents/grabacion/GrabacionVentas.h"

#include "data/companias/Caducidades.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/grabacion/PasosDocumento.h"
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

// A field that does not take the value keeps what it held; anything else is
// a failure of the save.
void asigna(dao::Recordset &rs, const QString &campo, const QVariant &valor)
{
    try {
        rs.setValue(campo, valor);
    } catch (const dao::Error &e) {
        if (e.number() != dao::err::FieldTooSmall && e.number() != dao::err::ConversionError &&
            e.number() != dao::err::ZeroLengthNotAllowed)
            throw;
    }
}

void asignaNumero(dao::Recordset &rs, const QString &campo, const QString &texto)
{
    if (const auto n = NumeroRegional(texto))
        asigna(rs, campo, *n);
}

// An empty box or label stores 0; one that is not a number leaves its field.
void asignaImporte(dao::Recordset &rs, const QString &campo, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        asigna(rs, campo, 0.0);
    else
        asignaNumero(rs, campo, texto);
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

    asigna(cab, f("Fecha"), texto("cMaskedEdit1"));
    asigna(cab, f("Numcli"), texto("cText72"));
    asigna(cab, f("Canal"), serie);
    asigna(cab, f("Telefonocli"), texto("cText3"));
    asigna(cab, f("Nombrecli"), texto("cText73"));
    asigna(cab, f("Domiciliocli"), texto("cText71"));
    asigna(cab, f("NifCliente"), texto("CText122").trimmed());
    asigna(cab, f("Cpostalcli"), texto("cText2"));
    asigna(cab, f("Loccli"), texto("cText70"));
    asigna(cab, f("Numrepre"), texto("cText7"));
    asigna(cab, f("Nombrerepre"), texto("cText6"));
    asigna(cab, f("Numfpago"), texto("cText8"));
    asigna(cab, f("Nombrefpago"), texto("cText5"));
    asigna(cab, f("Numerosudocu"), texto("cText75"));
    if (factura)
        asigna(cab, f("NumeroAsiento"), d.NumeroAsientoActual.trimmed());
    if (factura || tipo == QLatin1String("ALBA")) {
        asigna(cab, f("CodigoCaja"), texto("cTextCaja"));
        asignaNumero(cab, f("NumeroAperturaCierre"), texto("TextCierre"));
        asignaNumero(cab, f("NumeroArqueo"), texto("TextArqueo"));
    }

    // The VAT summary; a class's rate is stored as computed, not as the
    // summary shows it rounded.
    const std::vector<ClaseIva> clases = ClasesIvaDeLineas(d);
    for (int i = 0; i < 3; ++i) {
        const RotulosClaseIva &r = RotulosClase(i);
        const QString n = QString::number(i + 1);
        asignaImporte(cab, p + QStringLiteral("TIPO") + n, d.T(r.tipo));
        asignaImporte(cab, p + QStringLiteral("Bases") + n, d.T(r.base));
        asignaImporte(cab, p + QStringLiteral("PorCuotas") + n, d.T(r.porIva));
        const int clave = int(std::lround(Numero(d.T(r.tipo))));
        for (const ClaseIva &k : clases)
            if (k.tipo == clave && !d.T(r.porIva).trimmed().isEmpty())
                asigna(cab, p + QStringLiteral("PorCuotas") + n, k.porIva);
        asignaImporte(cab, p + QStringLiteral("Cuotas") + n, d.T(r.cuota));
        asignaImporte(cab, p + QStringLiteral("PorRequiv") + n, d.T(r.porRecargo));
        asignaImporte(cab, p + QStringLiteral("Recequiv") + n, d.T(r.recargo));
        asignaImporte(cab, p + QStringLiteral("Retirpf") + n, d.T(r.irpf));
    }
    const std::pair<const char *, const char *> totales[] = {
        {"Suma", "cText64"}, {"Descuentos", "cText65"}, {"GastosFinancieros", "CText123"},
        {"GastosFinancierosImp", "CText124"}, {"IVA", "cText1"}, {"Retirpf", "cText66"}, {"Total", "cText69"},
        {"Descuetocomer", "Text1"},
    };
    for (const auto &[sufijo, caja] : totales)
        asignaImporte(cab, f(sufijo), texto(caja));

    asigna(cab, f("CodigoTransportista"), texto("CText126").trimmed());
    asigna(cab, f("DescriTransportista"), texto("CText125").trimmed());
    const char *envio[] = {"DireccionEnvio", "CodigoPosEnvio", "LocalidadEnvio", "TipPortesEnvio", "CampoLibreTexto2"};
    const bool pedido = tipo == QLatin1String("PEDI");
    for (int col = 0; col < 5; ++col)
        asigna(cab, f(envio[col]), pedido ? d.c.Envio(col) : d.c.Envio(col).trimmed());
    asigna(cab, f("BANCO"), texto("Combo1").trimmed());

    const std::pair<const char *, const char *> plazos[] = {
        {"NUMPLAZOS", "Text14"}, {"DIASENTPAGOS", "Text15"}, {"DIASDESDEFACT", "Text16"},
        {"DIAPRIMERPAGO", "Text17"}, {"DIASEGUNDOPAGO", "Text19"},
    };
    for (const auto &[sufijo, caja] : plazos) {
        if (factura)
            asigna(cab, f(sufijo), NumeroInicial(texto(caja)));
        else
            asignaNumero(cab, f(sufijo), texto(caja));
    }
    const bool recorta = factura || pedido;
    asigna(cab, f("CampoLibreMemo1"), recorta ? texto("Text2").trimmed() : texto("Text2"));
    asigna(cab, f("CampoLibreDouble1"), NumeroInicial(texto("Combo3")));

    if (factura) {
        if (d.OpcionTransferencia == 1) {
            dao::Recordset *ent = Tabla(data::RsENTIDAD);
            if (ent) {
                ent->setIndex(QStringLiteral("ENTIDADINDICE"));
                ent->Seek(QStringLiteral("="), {texto("Combo2").trimmed().left(4)});
                if (!ent->noMatch()) {
                    const auto parte = [ent](const char *campo) { return ent->value(QLatin1String(campo)).toString(); };
                    asigna(cab, f("CampoLibreTexto1"), parte("ENTENTIDAD") + u' ' + parte("ENTSUCURSAL") + u' ' +
                                                           parte("ENTDIGCONT") + u' ' + parte("ENTCUENTA"));
                }
            }
        } else {
            asigna(cab, f("CampoLibreTexto1"), QString());
        }
    }

    if (dao::Recordset *bancos = Tabla(data::RsCLIBANCOSDISP)) {
        bancos->setIndex(QStringLiteral("CLIBANCOSINDICE"));
        bancos->Seek(QStringLiteral("="), {texto("cText72").trimmed(), texto("Combo1").trimmed()});
        if (!bancos->noMatch()) {
            const auto parte = [bancos](const char *campo) {
                return bancos->value(QLatin1String(campo)).toString().trimmed();
            };
            asigna(cab, f("ENTIDAD"), parte("CLIBANCOSENTIDAD"));
            asigna(cab, f("SUCURSAL"), parte("CLIBANCOSSUCURSAL"));
            asigna(cab, f("DIGITO"), parte("CLIBANCOSDIGITO"));
            asigna(cab, f("CC"), parte("CLIBANCOSCUENTA"));
        }
    }
}

void escribeLineas(Documento &d, const ClaseVentas &k, double numero, const QString &serie)
{
    dao::Recordset *lin = Tabla(*k.lineas);
    if (!lin)
        throw dao::Error(dao::err::ObjectClosed, k.prefijoLineas);
    const QString &p = k.prefijoLineas;
    const QString tipo = k.tipo;
    const bool factura = tipo == QLatin1String("FACT");
    const auto f = [&p](const char *sufijo) { return p + QLatin1String(sufijo); };

    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        const QString articulo = d.L(fila, C::Articulo).trimmed();
        if (articulo.isEmpty())
            continue;
        const double linea = fila;
        lin->setIndex(k.indiceLineas);
        lin->Seek(QStringLiteral("="), {numero, linea, serie});
        if (lin->noMatch())
            lin->AddNew();
        else
            lin->Edit();
        const auto numeroDe = [&](const char *sufijo, int columna) { asignaNumero(*lin, f(sufijo), d.L(fila, columna)); };
        asigna(*lin, f("Numero"), numero);
        asigna(*lin, f("Linea"), linea);
        asigna(*lin, f("Canal"), serie);
        asigna(*lin, f("CodArticulo"), articulo);
        asigna(*lin, f("DesArticulo"), d.L(fila, C::Descripcion).trimmed());
        if (factura && d.TarifaPropiaCliente == 1)
            pasosGrabacion().HistoricoTarifa(d, fila);
        numeroDe("Cantidad", C::Cantidad);
        numeroDe("Precio", C::Precio);
        numeroDe("Descuento", C::Descuento);
        numeroDe("Iva", C::Iva);
        numeroDe("Irpf", C::Irpf);
        numeroDe("Importe", C::Importe);
        asigna(*lin, f("Almacen"), d.L(fila, C::Almacen).trimmed().left(4));
        numeroDe("CuotaDesc", C::CuotaDesc);
        numeroDe("CuotaIVA", C::CuotaIVA);
        numeroDe("CuotaIRPF", C::CuotaIRPF);
        numeroDe("LibreNumero1", C::Descuento2);
        if (factura || tipo == QLatin1String("ALBA")) {
            for (const auto &[sufijo, columna] : {std::pair{"Inicio", int(C::Inicio)}, std::pair{"Fin", int(C::Fin)}}) {
                const QDate fecha = ui::LeeFecha(d.L(fila, columna).trimmed());
                if (fecha.isValid())
                    asigna(*lin, f(sufijo), fecha);
            }
        }
        numeroDe("CuotaRecar", C::CuotaRecar);
        numeroDe("RegIva", C::RegIva);
        numeroDe("PorcenRecar", C::PorcenRecar);
        asigna(*lin, f("DetalleArticulo"), d.DetalleLinea(fila).trimmed());
        asigna(*lin, f("cuentaventas1"), NumeroInicial(d.L(fila, C::CuentaVentas)));
        numeroDe("TasaPuntoVerde", C::TasaPuntoVerde);
        numeroDe("LibreNumero2", C::Largo);
        numeroDe("LibreNumero3", C::Ancho);
        numeroDe("LibreNumero4", C::Grueso);
        numeroDe("LibreNumero5", C::Piezas);
        if (tipo != QLatin1String("PRES") && d.NumeroDocumentoOrigen > 0)
            asigna(*lin, f("DocuViene"), d.NumeroDocumentoOrigen);
        if (factura) {
            if (d.ConversionAFactura == 1)
                asigna(*lin, f("DocuViene"), NumeroInicial(d.T(QStringLiteral("cText61"))));
            asigna(*lin, f("DocuVa"), d.NumeroReciboCartera);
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
            asigna(*ext, QStringLiteral("docuex"), numero);
            asigna(*ext, QStringLiteral("lineaex"), linea);
            asigna(*ext, QStringLiteral("canalex"), serie);
            asigna(*ext, QStringLiteral("articuloex"), articulo);
            asigna(*ext, QStringLiteral("proveedorex"), d.L(fila, C::Proveedor).trimmed());
            asigna(*ext, QStringLiteral("serieex"), d.L(fila, C::NumeroSerie).trimmed());
            asigna(*ext, QStringLiteral("cadudidadex"), d.L(fila, C::Garantia).trimmed());
            asigna(*ext, QStringLiteral("extendocumento"), k.codigoExtendido);
            ext->Update();
        }
        pasosGrabacion().GuardarComisiones(d, fila, numero, linea);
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
    if (NumeroInicial(d.T(QStringLiteral("cText61"))) != numero) {
        ui::dialogos().MsgBox(QStringLiteral("Otro usuario de la red ha guardado el documento con este número. El número "
                                             "que se asignará a este presupuesto es el ") +
                                  QString::number(qint64(numero)),
                              ui::vbOKOnly | ui::vbQuestion | ui::vbDefaultButton2, tituloAviso(tipo));
    }
    return numero;
}

double GuardaDocumentoVentas(Documento &d, const QString &serie)
{
    const ClaseVentas *k = ClaseVentasDe(d.TipoDocumento);
    if (!k)
        throw dao::Error(dao::err::InvalidOperation, d.TipoDocumento);
    dao::Recordset *cab = Tabla(*k->cabecera);
    if (!cab)
        throw dao::Error(dao::err::ObjectClosed, k->tablaCabecera);

    double numero = 0;
    if (d.DocumentoCargado == 0) {
        const bool preasignado = k->tipo != QLatin1String("PRES") && sesion().NumeroPreasignado != 0;
        if (preasignado) {
            numero = sesion().NumeroPreasignado;
        } else {
            const std::optional<double> n = EscriboContador(d, serie);
            // A document is never stored under a number that was not drawn.
            if (!n)
                throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("ContadorTabla ") + serie);
            numero = *n;
        }
        // Only a batch run's own pre-assigned document is found and rewritten.
        if (existeCabecera(*cab, *k, numero, serie))
            cab->Edit();
        else
            cab->AddNew();
    } else {
        numero = NumeroInicial(d.T(QStringLiteral("cText61")));
        // A stored document that another workstation removed is stored again.
        if (existeCabecera(*cab, *k, numero, serie))
            cab->Edit();
        else
            cab->AddNew();
    }
    asigna(*cab, k->prefijo + QStringLiteral("Numero"), numero);
    d.NumeroDocumentoNuevo = 0;
    escribeCabecera(d, *cab, *k, serie);
    cab->Update();

    if (k->tipo == QLatin1String("FACT"))
        pasosGrabacion().EntregaCartera(d, numero);
    escribeLineas(d, *k, numero, serie);
    return numero;
}

} // namespace torvex::documents
