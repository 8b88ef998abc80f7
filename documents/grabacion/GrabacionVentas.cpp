/*
 * Settles the number a sales document is stored under, then passes document and record to
 * EscribeDocumento to be written. BasesVentas names the databases such a save touches, so it is
 * asked before the unit of work in which GuardaDocumentoVentas runs. Inside it, a new document
 * takes the session's pre-assigned number or draws one through EscriboContador, and a loaded one
 * keeps the number shown. The result says whether the number moved, and AvisoNumeroTomado can tell
 * the user after the save has landed.
 */
#include "documents/grabacion/GrabacionVentas.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"

namespace torvex::documents {

namespace {

QString tituloAviso(const QString &tipo)
{
    if (tipo == QLatin1String("FACT") || tipo == QLatin1String("DEVO"))
        return QStringLiteral("TorVex.- Gestión de Facturas");
    if (tipo == QLatin1String("PRES"))
        return QStringLiteral("TorVex.- Gestión de Presupuestos");
    return QStringLiteral("TorVex.- Gestión Comercial");
}

// The document of each kind, as the warning names it.
QString esteDocumento(const QString &tipo)
{
    static const std::pair<const char *, const char *> nombres[] = {
        {"PRES", "este presupuesto"},          {"PEDI", "este pedido"},
        {"ALBA", "este albarán"},              {"FACT", "esta factura"},
        {"DEVO", "esta devolución"},           {"PROF", "esta factura proforma"},
        {"CPED", "este pedido de compras"},    {"CALB", "este albarán de compras"},
        {"CFAC", "esta factura de compras"},   {"CDEV", "esta devolución a proveedores"}};
    // Keys are plain ASCII, but the names carry accents ("albarán"), so they must be read as
    // UTF-8. A kind outside the table falls through to the neutral wording.
    for (const auto &[clave, nombre] : nombres)
        if (tipo.trimmed() == QLatin1String(clave))
            return QString::fromUtf8(nombre);
    return QStringLiteral("este documento");
}

} // namespace

std::optional<double> EscriboContador(Documento &d, const QString &serie)
{
    const QString tipo = d.TipoDocumento;
    const ClaseVentas *k = ClaseVentasDe(tipo);
    const QString campo = data::CampoContador(tipo);
    if (!k || campo.isEmpty() || d.DocumentoCargado != 0)
        return std::nullopt;
    // A quote draws from its counter even while the session holds a pre-assigned number; the other
    // kinds then leave their counter alone.
    if (tipo != QLatin1String("PRES") && sesion().NumeroPreasignado != 0)
        return std::nullopt;
    const std::optional<double> numero = NumeroLibre(Tabla(*k->cabecera), *k, campo, serie);
    // The document learns its new number only when one was drawn; otherwise NumeroDocumentoNuevo
    // keeps what it had.
    if (numero)
        d.NumeroDocumentoNuevo = *numero;
    return numero;
}

void AvisoNumeroTomado(const QString &tipoDocumento, double numero)
{
    // The number is cast to an integer because arg() would put a large double in exponent form.
    ui::dialogos().MsgBox(QStringLiteral("Otro usuario de la red ha guardado el documento con este número. El número "
                                         "que se asignará a %1 es el %2")
                              .arg(esteDocumento(tipoDocumento))
                              .arg(qint64(numero)),
                          ui::vbOKOnly | ui::vbQuestion | ui::vbDefaultButton2, tituloAviso(tipoDocumento));
}

bool NumeroMovido(double mostrado, double numero)
{
    // With 57 shown and 58 drawn the number moved; with 0 shown and 1 drawn it did not.
    return mostrado != 0 && mostrado != numero;
}

// The text is also kept as a std::string, so that the pointer what() returns stays valid as long
// as the exception does.
GrabacionRechazada::GrabacionRechazada(const QString &motivo) : motivo_(motivo), what_(motivo.toStdString()) {}

AnexosVentas AnexosGrabados(const Documento &d, const RegistroDocumento &r)
{
    // A loaded document starts with both set, and the loop can only switch them on, never off.
    AnexosVentas a{d.DocumentoCargado == 1, d.DocumentoCargado == 1};
    const bool pedido = d.TipoDocumento.trimmed() == QLatin1String("PEDI");
    for (const LineaRegistro &l : r.lineas) {
        if (l.articulo.trimmed().isEmpty())
            continue;
        // One line with an article is enough: in an order any such line, elsewhere one with a
        // serial number.
        a.extendido = a.extendido || pedido || !l.numeroSerie.trimmed().isEmpty();
        a.comisiones = a.comisiones || l.comision != 0;
    }
    return a;
}

std::vector<dao::DatabaseRef> BasesVentas(const Documento &d, const RegistroDocumento &r)
{
    std::vector<dao::DatabaseRef> bases;
    const ClaseVentas *k = ClaseVentasDe(d.TipoDocumento);
    if (!k)
        return bases;
    // This must agree with the choice of number in GuardaDocumentoVentas: if the two drift apart,
    // a save draws from a counter whose database was not named here.
    if (d.DocumentoCargado == 0 && (k->tipo == QLatin1String("PRES") || sesion().NumeroPreasignado == 0))
        bases.push_back(data::BaseContadores);
    bases.push_back(*k->base);
    const AnexosVentas anexos = AnexosGrabados(d, r);
    bool tarifas = false;
    if (k->tipo == QLatin1String("FACT") && d.TarifaPropiaCliente == 1)
        for (const LineaRegistro &l : r.lineas)
            tarifas = tarifas || !l.articulo.trimmed().isEmpty();
    if (anexos.extendido)
        bases.push_back(data::BaseCaducidades);
    if (tarifas)
        bases.push_back(data::BaseClientes);
    if (anexos.comisiones)
        bases.push_back(data::BaseComisiones);
    return bases;
}

GrabacionVentas GuardaDocumentoVentas(Documento &d, RegistroDocumento &r, const QString &serie,
                                      const CamposPrevios &previos)
{
    const ClaseVentas *k = ClaseVentasDe(d.TipoDocumento);
    if (!k)
        throw dao::Error(dao::err::InvalidOperation, d.TipoDocumento);
    dao::Recordset *cab = Tabla(*k->cabecera);
    if (!cab)
        throw dao::Error(dao::err::ObjectClosed, k->tablaCabecera);

    GrabacionVentas hecho;
    // Read before the write, which leaves the drawn number in the record; afterwards the number
    // the user saw would be lost.
    const double mostrado = NumeroInicial(r.cabecera.numeroMostrado);
    bool nuevo = true;
    if (d.DocumentoCargado == 0) {
        const bool preasignado = k->tipo != QLatin1String("PRES") && sesion().NumeroPreasignado != 0;
        if (preasignado) {
            // No warning goes with a pre-assigned number: avisoNumero stays false even if the
            // window showed another.
            hecho.numero = sesion().NumeroPreasignado;
        } else {
            const std::optional<double> n = EscriboContador(d, serie);
            // A document is never stored under a number that was not drawn.
            if (!n)
                throw GrabacionRechazada(QStringLiteral("La serie ") + serie +
                                         QStringLiteral(" no tiene contador de documentos: se da en Archivo → "
                                                        "Empresas, Control de numeración."));
            hecho.numero = *n;
            hecho.avisoNumero = NumeroMovido(mostrado, hecho.numero);
        }
        // Only a batch run's own pre-assigned document is found and rewritten.
        nuevo = !CabeceraGuardada(*cab, *k, hecho.numero, serie);
    } else {
        // A loaded document draws nothing, so its counter does not advance.
        hecho.numero = mostrado;
        // A stored document that another workstation removed is stored again.
        nuevo = !CabeceraGuardada(*cab, *k, hecho.numero, serie);
    }
    // For a window that showed 57 when 58 was drawn, the write gets numero 58 and mostrado 57, and
    // the caller gets 58 with avisoNumero true.
    Escritura e;
    e.numero = hecho.numero;
    e.serie = serie;
    e.nuevo = nuevo;
    e.mostrado = mostrado;
    e.previos = previos;
    EscribeDocumento(d, *k, *cab, e, r);
    // The moved number is only reported here, since a message box at this point would hold the
    // unit of work open until the user answered.
    return hecho;
}

} // namespace torvex::documents
