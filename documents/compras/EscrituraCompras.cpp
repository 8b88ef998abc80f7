#include "documents/compras/EscrituraCompras.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Articulos.h"
#include "documents/compras/CamposCompra.h"
#include "documents/compras/PreciosCompra.h"
#include "documents/grabacion/TablasCompras.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"

#include <cmath>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

// A number that keeps meeting stored documents is refused rather than drawn for ever.
constexpr int kIntentosNumero = 1000;

bool existe(dao::Recordset &cab, const ClaseCompras &k, double numero, const QString &serie)
{
    cab.setIndex(k.indiceCabecera);
    cab.Seek(QStringLiteral("="), {numero, serie});
    return !cab.noMatch();
}

// The number of a new document: the one a conversion reserved, or the next
// of the kind's counter past the numbers the series holds.
double numeroNuevo(Documento &d, const ClaseCompras &k, dao::Recordset &cab, const QString &serie)
{
    if (const double reservado = sesion().NumeroPreasignado; reservado != 0) {
        if (existe(cab, k, reservado, serie))
            throw dao::Error(dao::err::DuplicateKey, k.tablaCabecera);
        return reservado;
    }
    const QString campo = data::CampoContador(k.tipo);
    double numero = 0;
    for (int intento = 0;; ++intento) {
        if (intento == kIntentosNumero)
            throw dao::Error(dao::err::DuplicateKey, k.tablaCabecera);
        try {
            numero = data::SiguienteNumeroContador(campo, serie);
        } catch (const dao::Error &e) {
            // A document is never stored under a number that was not drawn.
            if (e.number() == dao::err::NoCurrentRecord)
                throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("ContadorTabla ") + serie);
            throw;
        }
        if (!existe(cab, k, numero, serie))
            break;
    }
    if (NumeroInicial(d.T(QStringLiteral("cText61"))) != numero)
        ui::dialogos().MsgBox(QStringLiteral("Otro usuario de la red ha guardado el documento con este número. El número "
                                             "que se asignará a este presupuesto es el ") +
                                  QString::number(qint64(numero)),
                              ui::vbOKOnly | ui::vbQuestion | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Gestión de Presupuestos"));
    return numero;
}

void escribeCabecera(Documento &d, dao::Recordset &cab, const ClaseCompras &k, const QString &serie)
{
    const bool factura = k.tipo == QLatin1String("CFAC");
    const auto texto = [&d](const char *control) { return d.T(QLatin1String(control)); };
    const auto caja = [&](const char *sufijo, const char *control) { AsignaCampo(cab, k.C(sufijo), texto(control)); };

    caja("Fecha", "cMaskedEdit1");
    AsignaCampo(cab, k.C("Canal"), serie);
    const std::pair<const char *, const char *> cajas[] = {
        {"Numcli", "cText72"},     {"Telefonocli", "cText3"}, {"Nombrecli", "cText73"}, {"Domiciliocli", "cText71"},
        {"Cpostalcli", "cText2"},  {"Loccli", "cText70"},     {"Numrepre", "cText7"},   {"Nombrerepre", "cText6"},
        {"NumFPAGO", "cText8"},    {"Nombrefpago", "cText5"},
    };
    for (const auto &[sufijo, control] : cajas)
        caja(sufijo, control);
    // The memo is one of the free fields the company's upgrade adds; a file
    // not yet upgraded stores the rest of the document.
    if (cab.hasField(k.C("CampoLibreMemo1")))
        caja("CampoLibreMemo1", "Text2");
    AsignaCampo(cab, k.C("NifCliente"), texto("CText122").trimmed());
    // Without the supplier's own reference, the number shown stands for it.
    caja("Numerosudocu", texto("cText75").trimmed().isEmpty() ? "cText61" : "cText75");
    if (factura)
        AsignaCampo(cab, k.C("NumeroAsiento"), d.NumeroAsientoActual.trimmed());

    // The VAT summary; a class's rate is stored as computed, not as the
    // summary shows it rounded.
    const std::vector<ClaseIva> clases = ClasesIvaDeLineas(d);
    for (int i = 0; i < 3; ++i) {
        const RotulosClaseIva &r = RotulosClase(i);
        const QString n = QString::number(i + 1);
        AsignaImporte(cab, k.prefijo + QStringLiteral("TIPO") + n, d.T(r.tipo));
        AsignaImporte(cab, k.prefijo + QStringLiteral("Bases") + n, d.T(r.base));
        AsignaImporte(cab, k.prefijo + QStringLiteral("PorCuotas") + n, d.T(r.porIva));
        const int clave = int(std::lround(Numero(d.T(r.tipo))));
        for (const ClaseIva &c : clases)
            if (c.tipo == clave && !d.T(r.porIva).trimmed().isEmpty())
                AsignaCampo(cab, k.prefijo + QStringLiteral("PorCuotas") + n, c.porIva);
        AsignaImporte(cab, k.prefijo + QStringLiteral("Cuotas") + n, d.T(r.cuota));
        AsignaImporte(cab, k.prefijo + QStringLiteral("PorRequiv") + n, d.T(r.porRecargo));
        AsignaImporte(cab, k.prefijo + QStringLiteral("Recequiv") + n, d.T(r.recargo));
        AsignaImporte(cab, k.prefijo + QStringLiteral("Retirpf") + n, d.T(r.irpf));
    }
    const std::pair<const char *, const char *> totales[] = {
        {"Suma", "cText64"}, {"Descuentos", "cText65"}, {"GastosFinancieros", "CText123"},
        {"GastosFinancierosImp", "CText124"}, {"IVA", "cText1"}, {"Retirpf", "cText66"}, {"Total", "cText69"},
        {"Descuetocomer", "Text1"},
    };
    for (const auto &[sufijo, control] : totales)
        AsignaImporte(cab, k.C(sufijo), texto(control));

    AsignaCampo(cab, k.C("CodigoTransportista"), texto("CText126").trimmed());
    AsignaCampo(cab, k.C("DescriTransportista"), texto("CText125").trimmed());
    const char *envio[] = {"DireccionEnvio", "CodigoPosEnvio", "LocalidadEnvio", "TipPortesEnvio"};
    for (int col = 0; col < 4; ++col)
        AsignaCampo(cab, k.C(envio[col]), d.c.Envio(col).trimmed());
    AsignaCampo(cab, k.C("BANCO"), texto("Combo1").trimmed());

    // An invoice stores the terms' leading numbers; the others what the
    // boxes hold, or keep the field when a box holds no number.
    const std::pair<const char *, const char *> plazos[] = {
        {"NUMPLAZOS", "Text14"}, {"DIASENTPAGOS", "Text15"}, {"DIASDESDEFACT", "Text16"},
        {"DIAPRIMERPAGO", "Text17"}, {"DIASEGUNDOPAGO", "Text19"},
    };
    for (const auto &[sufijo, control] : plazos) {
        if (factura)
            AsignaCampo(cab, k.C(sufijo), NumeroInicial(texto(control)));
        else
            AsignaNumero(cab, k.C(sufijo), texto(control));
    }

    // The details of the supplier's account chosen: the choice lists the
    // supplier's own accounts.
    if (data::BuscaFila(data::RsPROVBANCOSDISP, QStringLiteral("PROVBANCOSINDICE"),
                        {texto("cText72").trimmed(), texto("Combo1").trimmed()})) {
        dao::Recordset &b = *data::RsPROVBANCOSDISP.get();
        const auto parte = [&b](const char *campo) { return b.value(QLatin1String(campo)).toString().trimmed(); };
        AsignaCampo(cab, k.C("ENTIDAD"), parte("PROVBANCOSENTIDAD"));
        AsignaCampo(cab, k.C("SUCURSAL"), parte("PROVBANCOSSUCURSAL"));
        AsignaCampo(cab, k.C("DIGITO"), parte("PROVBANCOSDIGITO"));
        AsignaCampo(cab, k.C("CC"), parte("PROVBANCOSCUENTA"));
    }

    // Made by a conversion: the document it came from.
    const QString origen = d.TipoOrigenConversion.trimmed();
    if (d.NumeroDocumentoOrigen > 0 && !origen.isEmpty()) {
        const QString numero = QString::number(qint64(d.NumeroDocumentoOrigen));
        if (origen == QLatin1String("CPED") && k.tipo != QLatin1String("CPED"))
            AsignaCampo(cab, k.C("NumeroPedido"), numero);
        else if (origen == QLatin1String("CALB") && factura)
            AsignaCampo(cab, k.C("NumeroAlbara"), numero);
    }
}

void escribeLineas(Documento &d, const ClaseCompras &k, double numero, const QString &serie)
{
    dao::Recordset *lin = Tabla(*k.lineas);
    if (!lin)
        throw dao::Error(dao::err::ObjectClosed, k.tablaLineas);
    const bool factura = k.tipo == QLatin1String("CFAC");
    const bool albaran = k.tipo == QLatin1String("CALB");

    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        const QString articulo = d.L(fila, C::Articulo).trimmed();
        if (articulo.isEmpty())
            continue;
        AbreLinea(*lin, k.indiceLineas, numero, fila, serie);
        CamposLinea(*lin, k.prefijoLineas, d, fila, numero, serie);
        if (factura)
            AsignaCampo(*lin, k.L("DocuVa"), d.NumeroReciboCartera);
        if ((factura || albaran) && d.NumeroDocumentoOrigen > 0)
            AsignaCampo(*lin, k.L("DocuViene"), d.NumeroDocumentoOrigen);
        lin->Update();

        // Once the line is stored, so that its own units and amount count.
        if (albaran)
            ActualizaPreciosArticulos(d, fila);
        else if (factura)
            ActualizaPrecioProveedor(d, fila);
    }
    if (factura)
        d.NumeroReciboCartera = 0;
}

double guarda(Documento &d, const QString &tipo)
{
    const ClaseCompras *k = ClaseComprasDe(tipo);
    if (!k)
        throw dao::Error(dao::err::InvalidOperation, tipo);
    dao::Recordset *cab = Tabla(*k->cabecera);
    if (!cab)
        throw dao::Error(dao::err::ObjectClosed, k->tablaCabecera);
    const QString serie = SerieDocumento(d);

    double numero = 0;
    if (d.DocumentoCargado == 0) {
        numero = numeroNuevo(d, *k, *cab, serie);
        cab->AddNew();
    } else {
        numero = NumeroInicial(d.T(QStringLiteral("cText61")));
        // A stored document that another workstation removed is stored again.
        if (existe(*cab, *k, numero, serie))
            cab->Edit();
        else
            cab->AddNew();
    }
    AsignaCampo(*cab, k->C("Numero"), numero);
    d.NumeroDocumentoNuevo = 0;
    escribeCabecera(d, *cab, *k, serie);
    cab->Update();
    escribeLineas(d, *k, numero, serie);
    return numero;
}

} // namespace

double GuardaPedidosCompras(Documento &d) { return guarda(d, QStringLiteral("CPED")); }
double GuardaAlbaranesCompras(Documento &d) { return guarda(d, QStringLiteral("CALB")); }
double GuardaFacturasCompras(Documento &d) { return guarda(d, QStringLiteral("CFAC")); }

std::vector<dao::DatabaseRef> BasesCompras(const Documento &d)
{
    std::vector<dao::DatabaseRef> bases;
    const ClaseCompras *k = ClaseComprasDe(d.TipoDocumento);
    if (!k)
        return bases;
    bases.push_back(*k->base);
    const int modo = ModoActualizacionPrecios();
    if (k->tipo == QLatin1String("CALB") && (modo == 1 || modo == 3 || modo == 4))
        bases.push_back(data::BaseArticulos);
    if (k->tipo == QLatin1String("CFAC") && ProveedorActualizaTarifas(d))
        bases.push_back(data::BaseProveedores);
    return bases;
}

} // namespace torvex::documents
