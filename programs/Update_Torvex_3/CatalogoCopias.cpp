/*
 * Describes, as three fixed lists, the database files the importer rebuilds: general ones, those
 * of a company and those of a company's fiscal year. Nothing is opened or copied while a list is
 * built: each entry holds functions that yield the layout or add default rows, and they run only
 * when the caller invokes them. The small helpers at the top shorten the entries, and the
 * importer's own layouts start from those of the data modules and adjust single fields. Nombre
 * turns an entry's file pattern into the real file name once the year and company are known.
 */
#include "programs/Update_Torvex_3/CatalogoCopias.h"

#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/Ciclos.h"
#include "data/companias/CodigosBarras.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Comunicaciones.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Imagenes.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Modelo300.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Produccion.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/companias/TiposOperaciones.h"
#include "data/companias/Zonas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/Telefonos.h"
#include "data/maestros/TiposCliente.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/IdiomaTorvex.h"
#include "data/sesion/Idiomas.h"
#include "data/sesion/Santos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/dao/DaoTypes.h"

namespace torvex::actualizacion {

using data::EsquemaFichero;

namespace {

// Wraps a layout function that returns a const reference so that it returns a value, as the
// esquema member expects. The caller gets its own copy and can change it without touching the
// layout the data module holds. The function is a template argument, so each instance is a plain
// function without captured state.
template <const EsquemaFichero &(*F)()>
EsquemaFichero copia()
{
    return F();
}

// The module's open adds its missing rows; its close lets the file go.
template <void (*Abre)(), void (*Cierra)()>
void abreYCierra()
{
    // Runs only when the entry's porDefecto is called, so the module opens whatever company folder
    // is in force at that moment, not at the time the list was built.
    Abre();
    Cierra();
}

// Keeps the names in the order written, which is the order in which the tables are copied. Latin-1
// is enough here because the table names are plain ASCII; the progress texts carry accents and are
// decoded as UTF-8 in fichero.
QStringList lista(std::initializer_list<const char *> nombres)
{
    QStringList l;
    for (const char *n : nombres)
        l << QString::fromLatin1(n);
    return l;
}

// Builds one entry from literals. Without porDefecto the member stays an empty std::function,
// which throws if called, so it has to be tested first. An entry that needs another idioma but has
// no default rows must pass {} for porDefecto, as Bloqueos and Producción do.
FicheroTraspaso fichero(const char *texto, const char *nombre, std::function<EsquemaFichero()> esquema,
                        std::initializer_list<const char *> tablas, std::function<void()> porDefecto = {},
                        const QString &idioma = dao::LangSpanish)
{
    // The values follow the member order of FicheroTraspaso, where idioma comes before porDefecto,
    // the reverse of the parameters above. apuntes is not given and keeps its default, false.
    return FicheroTraspaso{QString::fromUtf8(texto), QString::fromUtf8(nombre), std::move(esquema), lista(tablas),
                           idioma, std::move(porDefecto)};
}

// Finds a field by table and field name, ignoring case, and returns null when either is absent.
// The pointer leads into e itself, so it can be written through, but it must not be kept across an
// insertion into that table's fields, which may move them.
data::CampoEsquema *campo(EsquemaFichero &e, const char *tabla, const char *nombre)
{
    for (data::TablaEsquema &t : e)
        if (t.nombre.compare(QLatin1String(tabla), Qt::CaseInsensitive) == 0)
            for (data::CampoEsquema &c : t.campos)
                if (c.nombre.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
                    return &c;
    return nullptr;
}

// Makes the field refuse an empty text in the importer's copy of the layout. A name that is not
// found leaves the layout as it was, without any notice.
void sinVacio(EsquemaFichero &e, const char *tabla, const char *nombre)
{
    if (data::CampoEsquema *c = campo(e, tabla, nombre))
        c->permiteVacio = false;
}

} // namespace

// Replaces the markers by plain text substitution, so a pattern without them comes back unchanged
// and the general and company files can be named with no arguments. For example, "18%1%2.MDB" with
// year "2001" and company "05" gives first "182001%2.MDB" and then "18200105.MDB".
QString FicheroTraspaso::Nombre(const QString &ejercicio, const QString &empresa) const
{
    QString n = fichero;
    n.replace(QLatin1String("%1"), ejercicio);
    n.replace(QLatin1String("%2"), empresa);
    return n;
}

// Compares the text exactly, not as a number: "3.0" gives false, while "3.00" or "3.1" gives true.
bool ApuntesConMoneda(const QString &versionOrigen)
{
    return versionOrigen != QLatin1String("3.0");
}

EsquemaFichero EsquemaCodigosPostalesImportador()
{
    return data::EsquemaCodigosPostales();
}

EsquemaFichero EsquemaTiposIvaImportador()
{
    // e is a local copy, so the stricter key applies to the importer's files alone and the main
    // program's layout stays as it is.
    EsquemaFichero e = data::EsquemaTiposIva();
    sinVacio(e, "IVATAB", "CodiIVA");
    return e;
}

EsquemaFichero EsquemaDatosAuxiliaresImportador()
{
    EsquemaFichero e = data::EsquemaDatosAuxiliares();
    for (data::TablaEsquema &t : e) {
        if (t.nombre != QLatin1String("CTA"))
            continue;
        // Puts AD5 directly after AD4, so that fields AD3, AD4, X become AD3, AD4, AD5, X. The
        // search for AD5 keeps the field from being added twice if the module's layout already has
        // it. Without an AD4 nothing is inserted.
        for (auto it = t.campos.begin(); it != t.campos.end(); ++it)
            if (it->nombre == QLatin1String("AD4") && !campo(e, "CTA", "AD5")) {
                t.campos.insert(it + 1, data::CampoEsquema{QStringLiteral("AD5"), dao::FieldType::Text, 1});
                // The insertion may move the fields and leave the iterator invalid, so the loop
                // has to end here and not advance it.
                break;
            }
    }
    // Each call looks its field up again, so the insertion above cannot leave it with a stale
    // pointer.
    sinVacio(e, "CTA", "NUOP");
    sinVacio(e, "DELEG", "ZCOD");
    return e;
}

EsquemaFichero EsquemaDivisasImportador()
{
    EsquemaFichero e = data::EsquemaDivisas();
    sinVacio(e, "MONEDATAB", "MONCODIGO");
    return e;
}

const std::vector<FicheroTraspaso> &FicherosGenerales()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The texts here are complete, while those of the other two lists are only endings.
    // The first four entries use the importer's own layouts; none adds default rows.
    static const std::vector<FicheroTraspaso> f{
        fichero("Generales - Códigos Postales", "CODIGOS POSTALES.MDB", EsquemaCodigosPostalesImportador, {"POSTA"}),
        fichero("Generales - Tipos de IVA", "TIPOS DE IVA.MDB", EsquemaTiposIvaImportador, {"IVATAB"}),
        fichero("Generales - Datos Auxiliares", "DATOS AUXILIARES.MDB", EsquemaDatosAuxiliaresImportador,
                {"DELEG", "CTA"}),
        fichero("Generales - Divisas", "DIVISAS.MDB", EsquemaDivisasImportador, {"MONEDATAB"}),
        fichero("Generales - Idiomas", "IDIOMAS.MDB", copia<data::EsquemaIdiomas>, {"IDIOMASTABLA"}),
        fichero("Generales - Idiomas de Torvex", "IDIOTORVEX.MDB", copia<data::EsquemaIdiomaTorvex>, {"IDIOTORVEX"}),
        fichero("Generales - Empresas de Torvex", "EMPRESAS DE TORVEX.MDB", copia<data::EsquemaEmpresas>,
                {"EMP", "CUENTASP", "DATOSFISCALES"}),
        fichero("Generales - Santos", "SANTOS.MDB", copia<data::EsquemaSantos>, {"SANTOS"}),
        fichero("Generales - Teléfonos de Clientes", "TELEFONOS DE CLIENTES.MDB", copia<data::EsquemaTelefonos>,
                {"TELEFON"}),
    };
    return f;
}

const std::vector<FicheroTraspaso> &FicherosEmpresa()
{
    using namespace data;
    // Each text begins with " - " because it is appended to one naming the company. Only entries
    // with abreYCierra add default rows after their copy. Table names are unique just within a
    // file: CTA appears here in the chart of accounts and also in the general auxiliary data, with
    // separate layouts.
    static const std::vector<FicheroTraspaso> f{
        fichero(" - Exportación de Texto", "EXPORTTXT.MDB", copia<EsquemaExportTxt>,
                {"EXPORTXTTABLADIARIO", "EXPORTXTTABLAPLAN", "EXPORTXTTABLAIVA", "EXPORTXTTABLAREMESAS"}),
        fichero(" - Plan Contable", "PLAN CONTABLE.MDB", copia<EsquemaPlanContable>, {"CTA"}),
        fichero(" - Ciclos", "CICLOS.MDB", copia<EsquemaCiclos>, {"CICLOTAB"}, abreYCierra<AbreBDCiclos, CierraBDCiclos>),
        fichero(" - Almacenes", "ALMACENES.MDB", copia<EsquemaAlmacenes>, {"ALMACEN"},
                abreYCierra<AbreBDAlmacenes, CierraBDAlmacenes>),
        // BLOQUEOASIENTO is named by the earlier copy but no file of ours holds it.
        fichero(" - Bloqueos", "BLOQUEOS.MDB", copia<EsquemaBloqueos>, {"BLOQUEOS"}, {}, dao::LangGeneral),
        fichero(" - Tipos de Operaciones", "TIPOS DE OPERACIONES.MDB", EsquemaTiposOperaciones,
                {"TIPOSGTS", "TIPOSGTSOP"}),
        fichero(" - Producción", "PRODUCCION.MDB", copia<EsquemaProduccion>, {"OPERARIOS", "OPERCOD", "PRODUCCION"},
                {}, dao::LangGeneral),
        fichero(" - Fabricantes", "FABRICANTES.MDB", copia<EsquemaFabricantes>, {"FABRICA"}),
        fichero(" - Configurador de Documentos", "CONFIGURADORDEDOCUMENTOS.MDB", copia<EsquemaConfiguradorDocumentos>,
                {"CONFIGURADOC"}),
        fichero(" - Entidades Bancarias", "ENTIDADES BANCARIAS.MDB", copia<EsquemaEntidadesBancarias>, {"ENTIDAD"},
                abreYCierra<AbreBDEntidadesBancarias, CierraBDEntidadesBancarias>),
        fichero(" - Escandallos", "ESCANDALLOS.MDB", copia<EsquemaEscandallos>, {"ESCANTABLA", "ESCANLINEAS"}),
        fichero(" - Zonas", "ZONAS.MDB", copia<EsquemaZonas>, {"ZONATAB"}, abreYCierra<AbreBDZonas, CierraBDZonas>),
        fichero(" - Comercio Electrónico", "ECOMMERCE.MDB", copia<EsquemaEcommerce>, {"ECOMERCETABLA"}),
        fichero(" - Familias de Comercio Electrónico", "FAMILIAS ECOMMERCER.MDB", copia<EsquemaFamiliasEcommerce>,
                {"ECOMERCEFAMITABLA"}, abreYCierra<AbreBDFamiliasEcommerce, CierraBDFamiliasEcommerce>),
        fichero(" - Formas de Pago", "FORMAS DE PAGO.MDB", copia<EsquemaFormasPago>, {"FORMASPAGO"}),
        fichero(" - Familias de Artículos", "FAMILIAS DE ARTICULOS.MDB", copia<EsquemaFamilias>, {"FAMI"},
                abreYCierra<AbreBDFamilias, CierraBDFamilias>),
        fichero(" - Modelo de IVA 300", "MODELO IVA 300.MDB", copia<EsquemaModelo300>, {"IVATABLA"}),
        fichero(" - Artículos", "ARTICULOS.MDB", copia<EsquemaArticulos>, {"ARTICULOSTABLA"}),
        fichero(" - Clientes", "CLIENTES.MDB", copia<EsquemaClientes>,
                {"CLIBANCOSDISP", "CLIDIRENVIOS", "CLIENTESCYCTABLA", "CLIENTESTABLA", "CLIENTESTIENDA", "TARIFASCLIENTE"}),
        fichero(" - Proveedores", "PROVEEDORES.MDB", copia<EsquemaProveedores>,
                {"PROVARTICLI", "PROVBANCOSDISP", "PROVEEDORESTABLA", "PROVFAMICLI"}),
        fichero(" - Tipos de Clientes", "TIPOS DE CLIENTES.MDB", copia<EsquemaTiposCliente>,
                {"TIPOARTICLI", "TIPOCLI", "TIPOFAMICLI"}),
        fichero(" - Cartera Contable", "CARTERA CONTABILIDAD.MDB", copia<EsquemaCarteraContabilidad>, {"CARTERATABLA"},
                abreYCierra<AbreBDCarteraContabilidad, CierraBDCarteraContabilidad>),
        fichero(" - Representantes de Empresa", "REPRESENTANTES DE EMPRESA.MDB", copia<EsquemaRepresentantes>,
                {"OBJETIVO", "REPRENARTICLI", "REPRENFAMICLI", "REPTABLA", "TCARTICLI"}),
        fichero(" - Recibos Cartera", "RECIBOSCARTERA.MDB", copia<EsquemaRecibosCartera>, {"ACUCARTERATABLA", "REMESAS"}),
        fichero(" - Códigos de Barras", "CODIGOSDEBARRAS.MDB", copia<EsquemaCodigosBarras>, {"CODIGOBARRASTABLA"}),
        fichero(" - Comunicaciones", "COMUNICACIONES.MDB", copia<EsquemaComunicaciones>, {"COMUNICATABLA"}),
        fichero(" - Imágenes", "IMAGENES.MDB", copia<EsquemaImagenes>, {"LOGOTIPO"}),
    };
    return f;
}

const std::vector<FicheroTraspaso> &FicherosEjercicio()
{
    using namespace data;
    // The lambda fills a modifiable vector first, because the journal's mark must be set before
    // the list becomes const.
    static const std::vector<FicheroTraspaso> f = [] {
        // The texts begin with ")" to close a parenthesis opened by the text they are appended to.
        // The space in "ACUMULADOS %1.MDB" belongs to the file name: year "2001" gives "ACUMULADOS
        // 2001.MDB", but "STOCKS2001.MDB" for the stocks. Only Modelo 180 also carries the company
        // code in its name.
        std::vector<FicheroTraspaso> v{
            fichero(") - Acumulados", "ACUMULADOS %1.MDB", EsquemaAcumulados,
                    {"ACUMCTA", "ACUMDIARIO"}),
            fichero(") - Apuntes del Ejercicio", "APUNTES DEL EJERCICIO%1.MDB", copia<EsquemaApuntes>, {"LINEAAPUNTE"}),
            fichero(") - Stocks", "STOCKS%1.MDB", copia<EsquemaStocks>, {"CSTOCK"}),
            fichero(") - Contador Temporal", "CONTADORTMP%1.MDB", copia<EsquemaContadores>, {"ContadorTabla"}),
            fichero(") - Comisiones", "COMISIONES%1.MDB", copia<EsquemaComisiones>, {"COMISIONESTAB"}),
            fichero(") - Modelo 115", "M115%1.MDB", copia<EsquemaModelo115>, {"MODEL115"}),
            fichero(") - Modelo 180", "18%1%2.MDB", copia<EsquemaModelo180>, {"M180CAB", "MODE180"}),
            fichero(") - Caducidades", "CADUCIDADES%1.MDB", copia<EsquemaCaducidades>, {"extendido"}),
            fichero(") - Presupuestos", "PRESUPUESTOS%1.MDB", copia<EsquemaPresupuestos>,
                    {"PresupuestoTabla", "PresupuestoLineas"}),
            fichero(") - Pedidos", "PEDIDOS%1.MDB", copia<EsquemaPedidos>, {"PedidosTabla", "PEDIDOSLineas"}),
            fichero(") - Albaranes", "ALBARANES%1.MDB", copia<EsquemaAlbaranes>, {"AlbaranesTabla", "ALBARANESLineas"}),
            fichero(") - Facturas", "FACTURAS%1.MDB", copia<EsquemaFacturas>, {"FacturaTabla", "FACTURASLineas"}),
            fichero(") - Compras / Pedidos", "COMPRASPEDIDOS%1.MDB", copia<EsquemaComprasPedidos>,
                    {"ComprasPedidosTabla", "ComprasPedidosLineas"}),
            fichero(") - Compras / Albaranes", "COMPRASALBARANES%1.MDB", copia<EsquemaComprasAlbaranes>,
                    {"ComprasAlbaranesTabla", "COMPRASALBARANESLineas"}),
            fichero(") - Compras / Facturas", "COMPRASFACTURAS%1.MDB", copia<EsquemaComprasFacturas>,
                    {"ComprasFacturaTabla", "ComprasFacturaSLineas"}),
        };
        // Marks the journal by position: it must remain the second entry, so adding or moving a
        // file ahead of it requires changing this index, or another file would be copied as the
        // journal.
        v[1].apuntes = true;
        return v;
    }();
    return f;
}

} // namespace torvex::actualizacion
