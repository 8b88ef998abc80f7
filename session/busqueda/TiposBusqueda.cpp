/*
 * Turns the number of a lookup kind into its title, its database handles and the queries that fill
 * its grid. Built-in kinds sit in a constant table; kinds added at run time sit in a map that is
 * asked first. ConsultaLista() gives the whole list, from fixed SQL or, where the options matter,
 * from a builder function. ConsultaBuscar() starts from a similar query and adds a LIKE condition
 * on the kind's search field. The options pick the order, the columns and the filters, and their
 * values are bound as parameters instead of being written into the SQL.
 */
#include "session/busqueda/TiposBusqueda.h"

#include "data/companias/CarteraContabilidad.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/TiposOperaciones.h"
#include "data/companias/Zonas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/TiposCliente.h"
#include "data/produccion/MProduccion.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Dispositivos.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Etiquetas.h"
#include "data/sesion/Idiomas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "session/busqueda/TraduccionSql.h"

#include <algorithm>
#include <map>

namespace torvex::session {

namespace {

using D = DestinoBusqueda;
using namespace torvex::data;

// One built-in kind. An entry with an empty `lista` needs a builder that ConsultaLista() reaches,
// or the kind has a definition but no list.
struct Fila {
    // Must be unique: fila() returns the first match, while the map in DefinicionBusqueda() would
    // keep the last.
    int tipo;
    // UTF-8, unlike the table and index names, which are read as Latin-1. The leading spaces are
    // part of the title and reach the caller.
    const char *titulo;
    D destino;
    // The address of the shared handle, not a copy of it, so a handle assigned after this table is
    // built is still the one seen. The same holds for `tabla`.
    dao::DatabaseRef *base;
    dao::RecordsetRef *tabla;
    const char *indice;
    // The list as the system writes it, and its letter column; empty for
    // the kinds whose list depends on options.
    const char *lista;
    // Counted from 0: 1 is the second column, usually the description, and 0 the number. It is
    // used together with the fixed text; the builder functions set their own.
    int letra;
    // The field the search looks in; nullptr for the kinds without search.
    const char *busca;
};

// clang-format off
const Fila filas[] = {
    {1, "  Búsqueda de empresa", D::ValorSeleccionado, &BaseEmpresas, &RsEMP, "",
     "SELECT MENUMEMPRESA as Num, MENOMBRE as Empresa FROM EMP ORDER BY MENOMBRE", 1, "MENOMBRE"},
    {2, "  Búsqueda de almacenes", D::CodigoSeleccionado, &BaseAlmacenes, &RsALMACEN, "",
     "SELECT ALMCODIGO as Num, ALMDESCRI as Almacen FROM ALMACEN ORDER BY ALMDESCRI", 1, "ALMDESCRI"},
    {3, "  Códigos Postales", D::ValorSeleccionado, &BaseCodigosPostales, &RsPOSTA, "CPNU",
     "SELECT CPOSTAL as Codigo, LOCALI as Localidad FROM POSTA ORDER BY LOCALI", 1, "LOCALI"},
    {4, "  Búsqueda de divisas", D::CodigoSeleccionado, &BaseDivisas, &RsMONEDATAB, "",
     "SELECT MONCODIGO AS Codigo, MONDESCRIPCION as Moneda FROM MONEDATAB ORDER BY MONDESCRIPCION", 1,
     "MONDESCRIPCION"},
    {5, "  Búsqueda de Fabricantes", D::CodigoSeleccionado, &BaseFabricantes, &RsFABRICA, "FABINDICE",
     "SELECT FABCODIGO AS Codigo, FABDESCRIPCION as Fabricantes FROM FABRICA ORDER BY FABDESCRIPCION", 1,
     "FABDESCRIPCION"},
    {6, "  Delegaciones de Hacienda", D::CodigoSeleccionado, &BaseDatosAuxiliares, &RsDELEG, "DELNUN",
     "SELECT ZCOD as Codigo, ZDEL as Administracion, ZADM as Delegacion FROM DELEG ORDER BY ZDEL", 1, "ZDEL"},
    {7, "  Entidades Bancarias", D::CodigoSeleccionado, &BaseEntidadesBancarias, &RsENTIDAD, "ENTIDADINDICE",
     "SELECT ENTCODIGO AS Codigo, ENTDESCRI as Banco, ENTCUENTA as Cuenta FROM ENTIDAD ORDER BY ENTDESCRI", 1,
     "ENTDESCRI"},
    {8, "  Formas de pago", D::CodigoSeleccionado, &BaseFormasPago, &RsFORMASPAGO, "",
     "SELECT FORMCODIGO AS Codigo, FORMDESCRI as 'Forma de pago' FROM FORMASPAGO ORDER BY FORMDESCRI", 1,
     "FORMDESCRI"},
    {9, "  Búsqueda de zonas", D::ValorSeleccionado, &BaseZonas, &RsZONATAB, "ZONASINDICE",
     "SELECT ZONCODIGO AS Codigo, ZONDESCRIPCION as Zonas FROM ZONATAB ORDER BY ZONDESCRIPCION", 1,
     "ZONDESCRIPCION"},
    {10, "  Búsqueda de Familias", D::CodigoSeleccionado, &BaseFamilias, &RsFAMI, "FAMIINDICE",
     "SELECT FAMICODIGO AS Codigo, FAMIDESCRIPCION as Familia FROM FAMI ORDER BY FAMIDESCRIPCION", 1,
     "FAMIDESCRIPCION"},
    {11, "  Búsqueda de Artículos", D::CodigoSeleccionado, &BaseArticulos, &RsArticulosTabla, "ARTCODIGOINDICE",
     "", 1, "DESCRIPCION"},
    {12, "  Búsqueda de Artículos", D::CodigoSeleccionado, &BaseArticulos, &RsArticulosTabla, "ARTCODIGOINDICE",
     "", 1, "DESCRIPCION"},
    {14, "  Tipos de Oferta", D::CodigoSeleccionado, &BaseOfertas, &RsOfertasTabla, "OfertasIndex1",
     "SELECT OfCodigo as Codigo, OfDescripcion as Oferta FROM OfertasTabla ORDER BY OfDescripcion", 1, nullptr},
    {15, "  Tipos de Cliente", D::CodigoSeleccionado, &BaseTiposCliente, &RsTIPOCLI, "TIPOINDICE",
     "SELECT TIPOCODIGO as Codigo, TIPODESCRIPCION as 'Tipo de Cliente' FROM TIPOCLI ORDER BY TIPODESCRIPCION", 1,
     "TIPODESCRIPCION"},
    {16, "  Tipos de Carteras", D::CodigoSeleccionado, &BaseCarteraContabilidad, &RsCarteraTabla, "CARCODIGOINDICE",
     "SELECT CARCODIGO AS Codigo, CARDESCRIPCION as 'Nombre de la cartera' FROM CarteraTabla ORDER BY CARDESCRIPCION",
     1, "CARDESCRIPCION"},
    {17, "  Búsqueda de Representantes", D::CodigoSeleccionado, &BaseRepresentantes, &RsREPTABLA, "REPINDICE",
     "SELECT REPCODIGO as Codigo, REPDESCRI as Representante FROM REPTABLA ORDER BY REPDESCRI", 1, "REPDESCRI"},
    {18, "  Indice de Idiomas", D::CodigoSeleccionado, &BaseIdiomas, &RsIdiomasTabla, "IDICODIGOINDICE",
     "SELECT IDICODIGO AS codigo, IDIDESCRIP as Idioma FROM IdiomasTabla ORDER BY IDIDESCRIP", 1, "IDIDESCRIP"},
    {20, "  Búsqueda de Clientes", D::CodigoSeleccionado, &BaseClientes, &RsClientesTabla, "CLICODIGOINDICE",
     "", 1, "CliNombre"},
    {21, "  Búsqueda de Proveedores", D::CodigoSeleccionado, &BaseProveedores, &RsProveedoresTabla,
     "PROVCODIGOINDICE",
     "SELECT PROVCODIGO as Codigo, PROVNOMBRE as Proveedor, PROVLOCALIDAD as Localidad FROM ProveedoresTabla "
     "ORDER BY PROVNOMBRE", 1, "PROVNOMBRE"},
    {22, "  Búsqueda de Presupuestos", D::CodigoSeleccionado, &BasePresupuestos, &RsPresupuestoTabla,
     "PresupuestoNumIndice", "", 1, "PRECOMNombrecli"},
    {23, "  Búsqueda de Transportistas", D::CodigoSeleccionado, &BaseProveedores, &RsProveedoresTabla,
     "PROVCODIGOINDICE",
     "SELECT PROVCODIGO as Codigo,PROVNOMBRE as Transportista,PROVLOCALIDAD as Localidad FROM ProveedoresTabla "
     "WHERE ProvTransportista = '1' ORDER BY PROVNOMBRE", 1, "PROVNOMBRE"},
    {24, "  Búsqueda de Escandallos", D::CodigoSeleccionado, &BaseEscandallos, &RsESCANTABLA, "ESCANINDICENUM",
     "SELECT ESCANCODIGO as Codigo, ESCANDESCRI as Escandallo FROM ESCANTABLA ORDER BY ESCANDESCRI", 1,
     "ESCANDESCRI"},
    {25, "  Búsqueda de Pedidos", D::CodigoSeleccionado, &BasePedidos, &TablaPedidos, "PedidosNumIndice", "", 1,
     "PEDIDOSNombrecli"},
    {26, "  Búsqueda de Albaranes", D::CodigoSeleccionado, &BaseAlbaranes, &TablaAlbaranes, "AlbaranesNumIndice",
     "", 1, "ALBARANNombrecli"},
    {27, "  Búsqueda de Facturas", D::CodigoSeleccionado, &BaseFacturas, &TablaFacturas, "FACTURANumIndice", "", 1,
     "FACTURANombrecli"},
    {28, "  Búsqueda de Pedidos de Compras", D::CodigoSeleccionado, &BaseComprasPedidos, &RsComprasPedidosTabla,
     "COMPRASPedidosNumIndice", "", 1, "COMPRASPEDIDOSNombrecli"},
    {29, "  Búsqueda de Albaranes de Compras", D::CodigoSeleccionado, &BaseComprasAlbaranes,
     &RsComprasAlbaranesTabla, "COMPRASALBARANESNumIndice", "", 1, "COMPRASALBARANNombrecli"},
    {30, "  Búsqueda de Facturas de Compras", D::CodigoSeleccionado, &BaseComprasFacturas, &RsComprasFacturaTabla,
     "COMPRASFACTURANumIndice", "", 1, "COMPRASFACTURANombrecli"},
    {31, "  Búsqueda de Operaciones Contables", D::CodigoSeleccionado, &BaseTiposOperaciones, &RsTIPOSGTS,
     "TIPOSGTSINDICE",
     "SELECT TIPOSCODIGO as Codigo, TIPOSDESCRI as Operacion FROM TIPOSGTS ORDER BY TIPOSDESCRI", 1, "TIPOSDESCRI"},
    {40, " Indice Alfabético P.G.C.", D::ValorSeleccionado, &BasePlanContable, &Rscta, "INDcta",
     "SELECT numcuenta as Cuenta, titulodelacuenta as Descripcion FROM cta ORDER BY TITULODELACUENTA", 1,
     "titulodelacuenta"},
    {41, " Indice Alfabético de Familias e-Commerce", D::CodigoSeleccionado, &BaseFamiliasEcommerce,
     &RsECOMERCEFAMITABLA, "ECOMERCEFAMIINDICE",
     "SELECT ECOMERCEFAMICODIGO as Codigo, ECOMERCEFAMIDESCRIPCION as Descripcion FROM ECOMERCEFAMITABLA "
     "ORDER BY ECOMERCEFAMIDESCRIPCION", 1, "ECOMERCEFAMIDESCRIPCION"},
    {42, " Indice de Grupos de Movimientos", D::CodigoSeleccionado, &BaseMovimientos, &RsGRUPOS, "GRUPOSINDICE",
     "SELECT CODGRUP as Codigo, DESCRIPCIONGRUP as Descripcion FROM GRUPOS ORDER BY DESCRIPCIONGRUP", 1, nullptr},
    {43, " Búsqueda de Cajas", D::CodigoSeleccionado, &BaseCajas, &RsCAJASTABLA, "CAJASINDICE",
     "SELECT CAJASCODIGO as Codigo, CAJASDESCRIPCION as Descripcion FROM CAJASTABLA ORDER BY CAJASDESCRIPCION", 1,
     nullptr},
    {51, " Búsqueda de Visores", D::CodigoSeleccionado, &BaseDispositivos, &RsVisorTabla, "",
     "SELECT DispVisCodigo as Codigo, DispVisNombre as Descripcion FROM visorTabla ORDER BY DispVisCodigo", 1,
     nullptr},
    {52, " Búsqueda de Impresoras", D::CodigoSeleccionado, &BaseDispositivos, &RsImpresorasTabla, "",
     "SELECT DispimpCodigo as Codigo, DispimpNombre as Descripcion FROM impresorasTabla ORDER BY DispimpCodigo", 1,
     nullptr},
    {53, " Búsqueda de Cajones", D::CodigoSeleccionado, &BaseDispositivos, &RsCajonesTabla, "",
     "SELECT DispcajCodigo as Codigo, DispcajNombre as Descripcion FROM cajonesTabla ORDER BY DispcajCodigo", 1,
     nullptr},
    {54, " Búsqueda de Lectores", D::CodigoSeleccionado, &BaseDispositivos, &RsLectorTabla, "",
     "SELECT DisplecCodigo as Codigo, DisplecNombre as Descripcion FROM lectorTabla ORDER BY DisplecCodigo", 1,
     nullptr},
    {55, " Búsqueda de Basculas", D::CodigoSeleccionado, &BaseDispositivos, &RsBasculasTabla, "",
     "SELECT DispbasCodigo as Codigo, DispbasNombre as Descripcion FROM basculasTabla ORDER BY DispbasCodigo", 1,
     nullptr},
    {56, " Búsqueda de Grupos", D::CodigoSeleccionado, &BaseDispositivos, &RsGruposTabla, "",
     "SELECT DispgrpCodigo as Codigo, DispgrpNombre as Descripcion FROM gruposTabla ORDER BY DispgrpCodigo", 1,
     nullptr},
    {88, "  Formas de pago", D::CodigoSeleccionado, &BaseFormasPago, &RsFORMASPAGO, "",
     "SELECT FORMCODIGO AS Codigo, FORMDESCRI as 'Forma de pago' FROM FORMASPAGO WHERE FORMTPV = '1' "
     "ORDER BY FORMDESCRI", 1, "FORMDESCRI"},
    {111, "  Búsqueda de Artículos", D::Ninguno, &BaseArticulos, &RsArticulosTabla, "", "", 1, "DESCRIPCION"},
    {333, " Búsqueda de Recibos", D::CodigoSeleccionado, &BaseRecibosCartera, &RsACUCARTERATABLA,
     "ACUCARTERAINDICERECIBO", "", 0, "ACUCARTERADESCRICLIENTE"},
    {444, " Búsqueda de Remesas", D::CodigoSeleccionado, &BaseRecibosCartera, &RsREMESAS, "REMESAINDICE",
     "SELECT REMESANUMERO as Numero, REMESAFECHA as Fecha, REMESABANCO AS Banco, REMESAIMPORTE as Importe "
     "FROM REMESAS ORDER BY int(REMESANUMERO)DESC", 0, nullptr},
    {555, "  Buscador de Etiquetas", D::CodigoSeleccionado, &BaseEtiquetas, &RsETIQUETAS, "",
     "SELECT ETIQUETAID AS Código, ETIQUETANOMBRE AS Nombre FROM ETIQUETAS ORDER BY ETIQUETANOMBRE", 1, nullptr},
    // The production program's own kinds.
    {50001, " Búsqueda de Ordenes de Producción", D::CodigoSeleccionado, &BaseProd, &RsPRODUCCION, "",
     "SELECT NORDEN as Orden, CASE ESTADO WHEN '0' THEN 'Pendiente' WHEN '1' THEN 'En Curso' WHEN '2' THEN "
     "'Finalizada' ELSE '' END as Situación, DESCART as Artículo FROM PRODUCCION ORDER BY NORDEN", 0, "NORDEN"},
    {50002, " Búsqueda de Operarios", D::CodigoSeleccionado, &BaseProd, &RsOPERARIOS, "",
     "SELECT CODOP as Código, NOMOP as Nombre, APEOP as Apellidos FROM OPERARIOS ORDER BY NOMOP", 1, "NOMOP"},
    {50003, " Búsqueda de materias primas", D::CodigoSeleccionado, &BaseArticulos, &RsArticulosTabla, "",
     "SELECT ARTCODIGO as Codigo, DESCRIPCION as DESCRIPCION FROM ArticulosTabla WHERE TipoMateriaPrima = '1' "
     "ORDER BY DESCRIPCION", 1, "DESCRIPCION"},
    {50004, " Búsqueda de Clientes", D::CodigoSeleccionado, &BaseProd, &RsPRODUCCION, "",
     // Each pair of code and name once: the row of its first order stands for it.
     "SELECT CODCLI as Codigo, DESCLI as Nombre FROM PRODUCCION WHERE CODCLI IS NOT NULL AND CODCLI <> '' AND "
     "NORDEN = (SELECT MIN(p.NORDEN) FROM PRODUCCION p WHERE p.CODCLI = PRODUCCION.CODCLI AND "
     "p.DESCLI IS PRODUCCION.DESCLI) ORDER BY CODCLI", 1, nullptr},
};
// clang-format on

const Fila *fila(int tipo)
{
    // nullptr means that the number is not a built-in one, which AnadeTipoBusqueda() takes as
    // leave to register it.
    for (const Fila &f : filas) {
        if (f.tipo == tipo)
            return &f;
    }
    return nullptr;
}

// `campo` goes in as it stands, so it may be an SQL expression as well as a field name; the tick
// column of the article list uses a constant.
ColumnaBusqueda col(const char *campo, const char *titulo)
{
    return {QString::fromUtf8(campo), QString::fromUtf8(titulo)};
}

// Puts together a query without conditions; callers add theirs with Donde(). `letra` is an index
// into `columnas`, counted from 0, so putting a column in front changes which one it means.
ConsultaBusqueda consulta(QList<ColumnaBusqueda> columnas, const char *tabla, const QString &orden, int letra)
{
    ConsultaBusqueda c;
    c.columnas = std::move(columnas);
    c.tabla = QString::fromLatin1(tabla);
    c.orden = orden;
    c.columnaLetra = letra;
    return c;
}

// The sales documents: what differs between quotations, orders, delivery
// notes and invoices.
struct DocumentoVenta {
    int tipo;
    // Field names are made by joining `prefijo` and a suffix: PRECOM and Numero give PRECOMNumero.
    // A new document fits here only if its table names its fields in this way. `suDocumento` is a
    // column heading, not a field.
    const char *tabla, *prefijo, *suDocumento;
};
const DocumentoVenta documentosVenta[] = {
    {22, "PresupuestoTabla", "PRECOM", "S-Presup"},
    {25, "PedidosTabla", "PEDIDOS", "S-Pedido"},
    {26, "AlbaranesTabla", "ALBARAN", "S-Albaran"},
    {27, "FacturaTabla", "FACTURA", "S-Factura"},
};

// The purchase documents. Their field names do not follow one prefix (COMPRASPEDIDOSNumero but
// ComprasPEDIDOSNumerosudocu), so each is written out in full.
struct DocumentoCompra {
    int tipo;
    const char *tabla, *numero, *nombre, *suNumero, *canal, *suDocumento;
};
// The kinds here and in `documentosVenta` are those whose `lista` is empty in the main table and
// that belong to a document; the numbers must agree in both places.
const DocumentoCompra documentosCompra[] = {
    {28, "ComprasPedidosTabla", "COMPRASPEDIDOSNumero", "COMPRASPEDIDOSNombrecli", "ComprasPEDIDOSNumerosudocu",
     "COMPRASPEDIDOSCanal", "S-Pedido"},
    {29, "ComprasAlbaranesTabla", "COMPRASALBARANNumero", "COMPRASALBARANNombrecli", "ComprasAlbaranNumerosudocu",
     "COMPRASALBARANCanal", "S-Albaran"},
    {30, "ComprasFacturaTabla", "COMPRASFACTURANumero", "COMPRASFACTURANombrecli", "ComprasFACTURANumerosudocu",
     "COMPRASFACTURACanal", "S-Factura"},
};

// Builds the full list of a sales document for one series. Kind 27 with neither `marcado` nor
// `suDocumento` shows FACTURANumero, FACTURANombrecli, FACTURAFecha and FACTURATotal, ordered by
// "FACTURANombrecli, FACTURANumero DESC", with the customer as letter column and FACTURACanal
// equal to the series.
ConsultaBusqueda listaDocumentoVenta(const DocumentoVenta &d, const OpcionesBusqueda &o)
{
    const QString p = QString::fromLatin1(d.prefijo);
    const auto c = [&p](const char *sufijo, const char *titulo) {
        return ColumnaBusqueda{p + QString::fromLatin1(sufijo), QString::fromUtf8(titulo)};
    };
    QList<ColumnaBusqueda> cols{c("Numero", "Numero"), c("Nombrecli", "Cliente"),
                                c("Fecha", d.tipo == 26 && o.marcado && !o.suDocumento ? "FEcha" : "Fecha")};
    // There is at most one fourth column: the document number asked for by `suDocumento` takes the
    // place of the invoice total.
    if (o.suDocumento)
        cols << c("Numerosudocu", d.suDocumento);
    else if (d.tipo == 27)
        cols << c("Total", "Importe");
    // Without `marcado` the order is by customer, and invoices of one customer come with the
    // highest number first. With it the order is descending, by the `Numerosudocu` field if that
    // column is shown and by the document's number otherwise.
    QString orden;
    if (!o.marcado)
        orden = p + QStringLiteral("Nombrecli") + (d.tipo == 27 && !o.suDocumento ? QStringLiteral(", FACTURANumero DESC") : QString());
    else
        orden = p + (o.suDocumento ? QStringLiteral("Numerosudocu DESC") : QStringLiteral("Numero DESC"));
    // Letter jumps look in the customer column when the list is ordered by name, and in column 0
    // when `marcado` is set.
    ConsultaBusqueda q = consulta(cols, d.tabla, orden, o.marcado ? 0 : 1);
    q.Donde(p + QStringLiteral("Canal = ?"), {o.serie});
    return q;
}

// The base query for a search in a sales document; ConsultaBuscar() adds the text condition. It
// differs from the full list in that `suDocumento` plays no part, invoices show their total in
// either order, and the letter column stays on the customer.
ConsultaBusqueda buscaDocumentoVenta(const DocumentoVenta &d, const OpcionesBusqueda &o)
{
    const QString p = QString::fromLatin1(d.prefijo);
    const auto c = [&p](const char *sufijo, const char *titulo) {
        return ColumnaBusqueda{p + QString::fromLatin1(sufijo), QString::fromUtf8(titulo)};
    };
    QList<ColumnaBusqueda> cols{c("Numero", "Numero"),
                                c("Nombrecli", d.tipo == 27 && o.marcado ? "CLiente" : "Cliente"),
                                c("Fecha", d.tipo == 26 && o.marcado ? "FEcha" : "Fecha")};
    if (d.tipo == 27)
        cols << c("Total", "Importe");
    const QString orden = p + (o.marcado ? QStringLiteral("Numero DESC") : QStringLiteral("Nombrecli"));
    ConsultaBusqueda q = consulta(cols, d.tabla, orden, 1);
    q.Donde(p + QStringLiteral("Canal = ?"), {o.serie});
    return q;
}

// Shared by the list and the search of a purchase document, so both show the same three columns in
// the same places.
QList<ColumnaBusqueda> columnasCompra(const DocumentoCompra &d)
{
    return {col(d.numero, "Numero"), col(d.nombre, "Proveedor"), col(d.suNumero, d.suDocumento)};
}

// Builds the full list of a purchase document for one series, by supplier name unless `marcado` is
// set.
ConsultaBusqueda listaDocumentoCompra(const DocumentoCompra &d, const OpcionesBusqueda &o)
{
    QString orden = QString::fromLatin1(d.nombre);
    // Kind 28 then goes by ComprasPEDIDOSNumerosudocu, ascending; kinds 29 and 30 go by their own
    // number, descending, as in "COMPRASALBARANNumero DESC".
    if (o.marcado)
        orden = d.tipo == 28 ? QString::fromLatin1(d.suNumero) : QString::fromLatin1(d.numero) + QStringLiteral(" DESC");
    ConsultaBusqueda q = consulta(columnasCompra(d), d.tabla, orden, o.marcado ? 0 : 1);
    q.Donde(QString::fromLatin1(d.canal) + QStringLiteral(" = ?"), {o.serie});
    // The list of delivery notes keeps those with no invoice number filled in;
    // buscaDocumentoCompra() sets no such condition.
    if (d.tipo == 29)
        q.Donde(QStringLiteral("COMPRASALBARANNumeroFactur IS NULL"));
    return q;
}

// The base query for a search in a purchase document. Here `marcado` orders the three kinds alike,
// by the `suNumero` field descending, and the letter column remains the supplier.
ConsultaBusqueda buscaDocumentoCompra(const DocumentoCompra &d, const OpcionesBusqueda &o)
{
    const QString orden = o.marcado ? QString::fromLatin1(d.suNumero) + QStringLiteral(" DESC") : QString::fromLatin1(d.nombre);
    ConsultaBusqueda q = consulta(columnasCompra(d), d.tabla, orden, 1);
    q.Donde(QString::fromLatin1(d.canal) + QStringLiteral(" = ?"), {o.serie});
    return q;
}

// The article lists; the tick column only in the full list of kind 111.
ConsultaBusqueda articulos(int tipo, const OpcionesBusqueda &o, bool conMarcas)
{
    QList<ColumnaBusqueda> cols;
    // A constant column that holds no data of its own. Its heading must stay exactly "S", since
    // ModeloBusqueda::Carga() finds the tick column by that title; the ticks themselves are kept
    // in the model.
    if (tipo == 111 && conMarcas)
        cols << col("''", "S");
    cols << col("ARTCODIGO", "Codigo") << col("DESCRIPCION", "Articulo");
    ConsultaBusqueda q = consulta(cols, "ARTICULOSTABLA", QStringLiteral("DESCRIPCION"), 1);
    // An article whose field was never filled in counts as current: NULL = '0' is not true in SQL,
    // so without the ISNULL part such rows would disappear. Kind 111 lists obsolete articles
    // whatever the option says.
    if ((tipo == 11 || tipo == 12) && o.ocultarObsoletos)
        q.Donde(QStringLiteral("TipoArticuloObsoleto = '0' OR ISNULL(TipoArticuloObsoleto)"));
    // The bill-of-materials components: raw materials only.
    if (tipo == 12)
        q.Donde(QStringLiteral("TipoMateriaPrima = '1'"));
    // An empty family means no filter, not articles without a family.
    if (!o.familia.isEmpty())
        q.Donde(QStringLiteral("FAMILIA = ?"), {o.familia});
    return q;
}

// The receipts, for both list and search. int() makes the order numeric, so 9 comes before 10,
// where a comparison as text would put 10 first. `marcado` only turns the order round.
ConsultaBusqueda recibos(bool marcado)
{
    return consulta({col("ACUCARTERANUMRECIBO", "Numero"), col("ACUCARTERADESCRICLIENTE", "Cliente"),
                     col("ACUCARTERAFECHARECIBO", "Fecha")},
                    "ACUCARTERATABLA",
                    marcado ? QStringLiteral("int(ACUCARTERANUMRECIBO) DESC") : QStringLiteral("int(ACUCARTERANUMRECIBO)"),
                    0);
}

// The kinds added at run time. Being a static inside a function, the map is built at its first
// use, so a kind can be registered even while other files' globals are being set up.
std::map<int, TipoBusquedaPropio> &propios()
{
    static std::map<int, TipoBusquedaPropio> m;
    return m;
}

// The pointer leads into the map itself. Adding or removing other kinds leaves it valid; removing
// this kind does not.
const TipoBusquedaPropio *propio(int tipo)
{
    const auto it = propios().find(tipo);
    return it == propios().end() ? nullptr : &it->second;
}

// The field a search looks in, or an empty string if the kind has no search. Kinds added at run
// time are not in the built-in table, so they come out empty here and ConsultaBuscar() gives
// nothing for them.
QString campoBuscado(int tipo, const OpcionesBusqueda &o)
{
    // Must agree with the customer query in ConsultaBuscar(), which shows and orders by the
    // address under the same option.
    if (tipo == 20 && o.marcado)
        return QStringLiteral("CliDireccion");
    const Fila *f = fila(tipo);
    return f && f->busca ? QString::fromLatin1(f->busca) : QString();
}

} // namespace

// Registers a kind, or replaces one registered earlier under the same number. A built-in number is
// refused with false and nothing changes, which keeps the two sets of numbers apart.
bool AnadeTipoBusqueda(const TipoBusquedaPropio &t)
{
    if (fila(t.def.tipo))
        return false;
    propios()[t.def.tipo] = t;
    return true;
}

// Does nothing for a number that was not added, built-in ones included. A pointer that
// DefinicionBusqueda() gave for the removed kind must not be used afterwards.
void QuitaTipoBusqueda(int tipo) { propios().erase(tipo); }

// The numbers of both sets in ascending order. None appears twice, because AnadeTipoBusqueda()
// turns away built-in numbers.
QList<int> TiposDeBusqueda()
{
    QList<int> t;
    for (const Fila &f : filas)
        t << f.tipo;
    for (const auto &[tipo, p] : propios())
        t << tipo;
    std::sort(t.begin(), t.end());
    return t;
}

// Gives the definition of a kind, or nullptr for an unknown number. The caller does not own it: a
// built-in definition lasts as long as the program, an added one until its kind is removed.
const TipoBusquedaDef *DefinicionBusqueda(int tipo)
{
    // Built once, at the first call, so that the strings are converted a single time and the
    // returned addresses stay the same.
    static const std::map<int, TipoBusquedaDef> defs = [] {
        std::map<int, TipoBusquedaDef> m;
        for (const Fila &f : filas)
            m[f.tipo] = {f.tipo, QString::fromUtf8(f.titulo), f.destino, f.base, f.tabla, QString::fromLatin1(f.indice)};
        return m;
    }();
    if (const TipoBusquedaPropio *p = propio(tipo))
        return &p->def;
    const auto it = defs.find(tipo);
    return it == defs.end() ? nullptr : &it->second;
}

// Gives the query for the whole list, or nullopt for an unknown kind. Added kinds come first, then
// the fixed texts, then the builders, which are the ones that look at the options.
std::optional<ConsultaBusqueda> ConsultaLista(int tipo, const OpcionesBusqueda &o)
{
    if (const TipoBusquedaPropio *p = propio(tipo))
        return ConsultaBusqueda::DesdeTexto(p->lista, p->letra);
    const Fila *f = fila(tipo);
    if (!f)
        return std::nullopt;
    // Looks at the first character: an empty text marks a kind whose query has to be built below.
    // For a kind with fixed text the options have no effect.
    if (*f->lista)
        return ConsultaBusqueda::DesdeTexto(QString::fromUtf8(f->lista), f->letra);
    if (EsTipoArticulos(tipo))
        return articulos(tipo, o, true);
    // Customers go by name, or by locality with `marcado`; the columns are the same in both cases.
    if (tipo == 20) {
        return consulta({col("CLICODIGO", "Codigo"), col("CLINOMBRE", "Cliente"), col("CliCodPostalLocali", "Localidad")},
                        "CLIENTESTABLA", o.marcado ? QStringLiteral("CliCodPostalLocali") : QStringLiteral("CLINOMBRE"), 1);
    }
    if (tipo == 333)
        return recibos(o.marcado);
    for (const DocumentoVenta &d : documentosVenta) {
        if (d.tipo == tipo)
            return listaDocumentoVenta(d, o);
    }
    for (const DocumentoCompra &d : documentosCompra) {
        if (d.tipo == tipo)
            return listaDocumentoCompra(d, o);
    }
    // Reached by a built-in kind that has neither a fixed text nor a builder above.
    return std::nullopt;
}

// Gives the query for the rows whose search field contains the text. For kind 10 and the text
// "pan" it is the family list with the added condition FAMIDESCRIPCION LIKE ?, bound to the
// pattern made from *pan*. The result is nullopt when the kind is unknown or has no search field.
std::optional<ConsultaBusqueda> ConsultaBuscar(int tipo, const OpcionesBusqueda &o, const QString &texto)
{
    const QString campo = campoBuscado(tipo, o);
    if (campo.isEmpty())
        return std::nullopt;
    std::optional<ConsultaBusqueda> q;
    if (EsTipoArticulos(tipo)) {
        // The false leaves out the tick column, so the results of a search in kind 111 cannot be
        // ticked. The family and obsolete filters still apply.
        q = articulos(tipo, o, false);
    } else if (tipo == 20) {
        // With `marcado` the address takes the place of the name as second column, search field
        // and order, so the text looked for is in view.
        q = o.marcado ? consulta({col("CliCodigo", "Codigo"), col("CliDireccion", "Domicilio"),
                                  col("CliCodPostalLocali", "Localidad")},
                                 "ClientesTabla", QStringLiteral("CliDireccion"), 1)
                      : consulta({col("CliCodigo", "Codigo"), col("CliNombre", "Cliente"),
                                  col("CliCodPostalLocali", "Localidad")},
                                 "ClientesTabla", QStringLiteral("CliNombre"), 1);
    } else if (tipo == 333) {
        q = recibos(o.marcado);
    } else {
        // Kind numbers are unique across both arrays, so at most one entry fills `q`, and none
        // does for a kind that is not a document.
        for (const DocumentoVenta &d : documentosVenta) {
            if (d.tipo == tipo)
                q = buscaDocumentoVenta(d, o);
        }
        for (const DocumentoCompra &d : documentosCompra) {
            if (d.tipo == tipo)
                q = buscaDocumentoCompra(d, o);
        }
        // The remaining kinds search within their own list, and so keep its conditions: a search
        // in kind 23 still finds only suppliers marked as carriers.
        if (!q)
            q = ConsultaLista(tipo, o);
    }
    if (!q)
        return std::nullopt;
    // Contains the text, every character of it taken as itself.
    q->Donde(campo + QStringLiteral(" LIKE ? ESCAPE '\\'"),
             {PatronLike(u'*' + LiteralPatron(texto) + u'*')});
    return q;
}

// The window title with the number of rows. Kind 10 with 25 rows gives "  Búsqueda de Familias  25
// Registros"; the two spaces before the number come from `cuenta` and from the join.
QString TituloConRegistros(int tipo, qint64 registros)
{
    // The singular is for exactly 1, so an empty list reads "0 Registros".
    const QString cuenta = u' ' + QString::number(registros) +
                           (registros == 1 ? QStringLiteral(" Registro") : QStringLiteral(" Registros"));
    // The article kinds share this fixed title, without the leading spaces that their definitions
    // carry.
    if (EsTipoArticulos(tipo))
        return QStringLiteral("Búsqueda de Artículos ") + cuenta;
    const TipoBusquedaDef *d = DefinicionBusqueda(tipo);
    // An unknown kind still gets its count, after an empty title.
    return (d ? d->titulo : QString()) + u' ' + cuenta;
}

// Tells whether `marcado` changes anything for the kind. These are the kinds whose builders read
// that option; a new builder that reads it needs its number here too.
bool MuestraOrden(int tipo)
{
    switch (tipo) {
    case 20:
    case 22:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 333:
        return true;
    default:
        return false;
    }
}

// The caption for that option. It has meaning for the kinds MuestraOrden() accepts; others get the
// second text as well.
QString TextoOrden(int tipo)
{
    return tipo == 20 ? QStringLiteral("Ordenar por domicilio") : QStringLiteral("Ordenar por número");
}

// The kinds built by articulos(). Kind 50003 lists articles too, but from a fixed text, so it does
// not belong here and takes its title from its definition.
bool EsTipoArticulos(int tipo) { return tipo == 11 || tipo == 12 || tipo == 111; }

} // namespace torvex::session
