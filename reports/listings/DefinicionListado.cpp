#include "reports/listings/DefinicionListado.h"

#include "data/ventas/ListadoClientes.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"

#include <QHash>

#include <vector>

namespace torvex::reports {

namespace {

QString programa(const char *nombre)
{
    return CarpetaPrograma() + QLatin1Char('/') + QString::fromUtf8(nombre);
}

QString informe(const char *nombre)
{
    return CarpetaPrograma() + QStringLiteral("/Informes/") + QString::fromUtf8(nombre);
}

// A company file; "#" stands for the active year.
QString empresa(const char *nombre)
{
    QString n = QString::fromUtf8(nombre);
    n.replace(QLatin1Char('#'), sesion().EjercicioActivo.trimmed());
    return sesion().CarpetaEmpresa.isEmpty() ? QString() : sesion().CarpetaEmpresa + n;
}

struct Base {
    int slot;
    bool enPrograma;
    const char *fichero;
};

Base C(int slot, const char *f) { return {slot, false, f}; }
Base P(int slot, const char *f) { return {slot, true, f}; }

struct Fila {
    const char *plantilla;
    std::vector<Base> bases;
    const char *titulo = nullptr;
    double tipo = 0;
    bool dialogo = false;
    int ciclo = 0;
};

const QHash<QString, Fila> &general()
{
    static const QHash<QString, Fila> t = {
        {"C0", {"Indice de Empresas.rpt", {P(1, "Empresas de Torvex.mdb")}}},
        {"C1", {"LISTADO DE ARTICULOS.rpt", {C(1, "ARTICULOS.mdb"), C(2, "Imagenes.MDB")}}},
        {"C2", {"Listado de Clientes.rpt", {C(1, "Listado de Clientes.MDB"), C(2, "Imagenes.MDB")}}},
        {"C3", {"LISTADO DE ALMACENES.RPT", {C(1, "ALMACENES.MDB"), C(2, "Imagenes.MDB")}}},
        {"C4", {"indice de familias.rpt", {C(1, "familias de articulos.MDB"), C(2, "Imagenes.mdb")}}},
        {"C5",
         {"LISTADO DE PROVEEDORES.RPT",
          {C(1, "PROVEEDORES.MDB"), C(2, "PROVEEDORES.MDB"), C(3, "PROVEEDORES.MDB"), C(4, "Imagenes.MDB")}}},
        {"C6", {"indice de formas de pago.rpt", {C(1, "FORMAS DE PAGO.MDB"), C(2, "Imagenes.mdb")}}},
        {"C7", {"INDICE DE REPRESENTANTES.RPT", {C(1, "REPRESENTANTES DE EMPRESA.MDB"), C(2, "Imagenes.mdb")}}},
        {"C8", {"INDICE DE CODIGOS POSTALES.RPT", {P(1, "CODIGOS POSTALES.MDB")}}},
        {"C9", {"indice AEAT.rpt", {P(1, "DATOS AUXILIARES.MDB")}}},
        {"C10", {"indice de tipos de clientes.rpt", {C(1, "tipos de clientes.mdb"), C(2, "Imagenes.mdb")}}},
        {"C11", {"indice de fabricantes.rpt", {C(1, "FABRICANTES.MDB"), C(2, "Imagenes.mdb")}}},
        {"C12", {"MAESTRO DE CUENTAS.RPT", {C(1, "Imagenes.MDB"), C(2, "PLAN contable.MDB")}}},
        {"C13", {"Indice de Zonas.RPT", {C(1, "ZONAS.MDB"), C(2, "Imagenes.mdb")}}},
        {"C14", {"LISTADO DE ENTIDADESBANCARIAS.RPT", {C(1, "ENTIDADES BANCARIAS.MDB"), C(2, "Imagenes.MDB")}}},
        {"C15", {"TARIFAS DE VENTA.RPT", {C(1, "articulos.mdb"), C(2, "Imagenes.MDB")}}},
        {"C16",
         {"INVENTARIO SIMPLE.RPT",
          {C(1, "IMAGENES.MDB"), C(2, "stocks#.mdb"), C(3, "ARTICULOS.MDB"), C(4, "ALMACENES.MDB")}}},
        {"D1", {"", {}, nullptr, 4, true, 1}},
        {"D2", {"", {}, nullptr, 3, true, 2}},
        {"D3", {"", {}, nullptr, 2, true, 3}},
        {"D4", {"Etiquetas de Albaranes.RPT", {C(1, "ETIQUETAS_ENVIO.MDB")}, nullptr, 8881, true}},
        {"D5", {"", {}, nullptr, 1, true, 4}},
        {"D6", {"DIARIO DE VENTAS.rpt", {C(1, "FACTURAS#.MDB"), C(2, "IMAGENES.MDB")}}},
        {"D7", {"Libro de Ventas.RPT", {C(1, "FACTURAS#.MDB"), C(2, "IMAGENES.MDB")}}},
        {"D8",
         {"recibo.rpt",
          {C(1, "RECIBOSCARTERA.MDB"), C(2, "imagenes.MDB"), C(3, "facturas#.MDB"), C(5, "clientes.MDB")},
          nullptr, 333, true}},
        {"D9", {"estadocuentas2.rpt", {}}},
        {"D10", {"Cartas de Facturas.rpt", {C(1, "IMAGENES.MDB"), C(2, "FACTURAS#.MDB")}}},
        {"E1",
         {"Pedido Prov.RPT",
          {C(1, "IMAGENES.MDB"), C(2, "COMPRASPEDIDOS#.MDB"), C(3, "COMPRASPEDIDOS#.MDB"), C(5, "PROVEEDORES.MDB"),
           C(6, "ARTICULOS.MDB")},
          "Impresión de Pedidos", 5, true}},
        {"E2",
         {"Albaran Prov.RPT",
          {C(1, "IMAGENES.MDB"), C(2, "PROVEEDORES.MDB"), C(3, "COMPRASALBARANES#.MDB"),
           C(5, "COMPRASALBARANES#.MDB"), C(6, "ARTICULOS.MDB")},
          "Impresión de Albaranes", 7, true}},
        {"E3",
         {"Factura Prov.RPT",
          {C(1, "IMAGENES.MDB"), C(2, "PROVEEDORES.MDB"), C(3, "COMPRASFACTURAS#.MDB"), C(5, "COMPRASFACTURAS#.MDB"),
           C(6, "ARTICULOS.MDB")},
          "Impresión de Facturas", 8, true}},
        {"E4", {"Pedidos pendientes de recibir.RPT", {C(1, "COMPRASPEDIDOS#.MDB"), C(2, "IMAGENES.MDB")}}},
        {"E5",
         {"Articulos Pendientes de Entrar.RPT",
          {C(1, "COMPRASPEDIDOS#.MDB"), C(2, "IMAGENES.MDB"), C(3, "COMPRASPEDIDOS#.MDB")}}},
        {"E6", {"ETIpedido.RPT", {C(1, "COMPRASPEDIDOS#.MDB")}, "Etiquetas de Envío por Pedido", 5, true}},
        {"E7", {"Libro de Compras.RPT", {C(1, "COMPRASFACTURAS#.MDB"), C(2, "IMAGENES.MDB")}}},
        {"T1", {"Listado de Ofertas.RPT", {C(1, "Imagenes.mdb"), C(2, "Ofertas.mdb"), C(3, "Ofertas.mdb")}}},
        {"T2",
         {"Estadisticas-ventas por cajaF.rpt",
          {C(1, "IMAGENES.MDB"), C(2, "FACTURAS#.MDB"), P(3, "Configuracion de Cajas.MDB")}}},
        {"T3",
         {"Estadisticas-ventas por cajaA.rpt",
          {C(1, "IMAGENES.MDB"), C(2, "Albaranes#.MDB"), P(3, "Configuracion de Cajas.MDB")}}},
        {"T4",
         {"ArqueoDetallado.rpt", {C(1, "Albaranes#.MDB"), C(2, "Movimientos.MDB"), C(3, "Operaciones#.MDB")}}},
        {"T5",
         {"CierreDetallado.rpt",
          {C(1, "Albaranes#.MDB"), C(2, "Movimientos.MDB"), C(3, "Operaciones#.MDB"), C(4, "Operaciones#.MDB")}}},
        {"T6",
         {"Grupos de dispositivos.rpt",
          {C(1, "Imagenes.mdb"), P(2, "Configuracion de dispositivos.mdb"), P(3, "Configuracion de dispositivos.mdb"),
           P(4, "Configuracion de dispositivos.mdb"), P(5, "Configuracion de dispositivos.mdb")}}},
        {"T7",
         {"Configuracion de cajas.rpt",
          {C(1, "IMAGENES.MDB"), P(2, "Configuracion de Cajas.MDB"), C(3, "Clientes.MDB"), C(4, "Formas de pago.MDB"),
           C(5, "Almacenes.MDB")}}},
        {"T8", {"Indice de Movimientos.rpt", {C(1, "IMAGENES.MDB"), C(2, "Movimientos.MDB")}}},
        {"T9", {"Indice de ofertas.RPT", {C(1, "Imagenes.mdb"), C(2, "Ofertas.mdb")}}},
        {"T10",
         {"Importe ofertas.rpt",
          {C(1, "Imagenes.mdb"), C(2, "Ofertas.mdb"), C(3, "Albaranes#.MDB"), C(4, "Albaranes#.MDB")}}},
    };
    return t;
}

const QHash<QString, const char *> &estadisticas()
{
    static const QHash<QString, const char *> t = {
        {"F1", "Estadisticas-ventas por articuloF.rpt"},
        {"F2", "estadisticas-ventas por clienteF.rpt"},
        {"F4", "Estadisticas-ventas ComisionesF.rpt"},
        {"F33", "Estadisticas-ventas RepresentanteF.rpt"},
        {"F5", "Estadisticas-ventas tipo clienteF.rpt"},
        {"F6", "Estadisticas-ventas por familiaF.rpt"},
        {"F7", "Estadisticas-ventas por zonasF.rpt"},
        {"F8", "Estadisticas-ventas por direccionesF.rpt"},
        {"F13", "Factura listado.rpt"},
        {"F18", "Estadisticas-ventas por articuloA.rpt"},
        {"F19", "Estadisticas-ventas por clienteA.rpt"},
        {"F20", "Estadisticas-ventas ComisionesA.rpt"},
        {"F34", "Estadisticas-ventas RepresentanteA.rpt"},
        {"F21", "Estadisticas-ventas tipo clienteA.rpt"},
        {"F22", "Estadisticas-ventas por familiaA.rpt"},
        {"F23", "Estadisticas-ventas por zonasA.rpt"},
        {"F24", "Estadisticas-ventas por direccionesA.rpt"},
        {"F25", "Estadisticas-ventas Pedidos GenericosClientes.rpt"},
        {"F26", "Estadisticas-ventas Pedidos PendientesClientes.rpt"},
        {"F27", "Estadisticas-ventas Pedidos Servidos1Clientes.rpt"},
        {"F28", "Estadisticas-ventas Pedidos GenericosArticulos.rpt"},
        {"F29", "Estadisticas-ventas Pedidos PendientesArticulos.rpt"},
        {"F30", "Estadisticas-ventas Pedidos Servidos1Articulos.rpt"},
        {"G1", "COMPRAS POR ARTICULO.rpt"},
        {"G2", "COMPRAS POR PROVEEDOR.rpt"},
        {"F9", "Movimientos por articulos entradaF.rpt"},
        {"F10", "Movimientos por proveedoresF.rpt"},
        {"F11", "Movimientos por articulosF.rpt"},
        {"F12", "Movimientos por ClientesF.rpt"},
        {"F14", "Movimientos por articulos entradaA.rpt"},
        {"F15", "Movimientos por proveedoresA.rpt"},
        {"F16", "Movimientos por articulosA.rpt"},
        {"F17", "Movimientos por ClientesA.rpt"},
    };
    return t;
}

} // namespace

DefinicionListado DefineListado(const QString &clave, const QString &titulo)
{
    DefinicionListado d;
    d.titulo = titulo;
    const QChar letra = clave.isEmpty() ? QChar() : clave.front();
    if (letra == u'C' || letra == u'D' || letra == u'E' || letra == u'T') {
        if (clave == QLatin1String("C17")) {
            d.etiquetasCodigos = true;
            return d;
        }
        const auto it = general().constFind(clave);
        if (it == general().constEnd())
            return d;
        const Fila &f = *it;
        d.plantilla = *f.plantilla ? informe(f.plantilla) : QString();
        for (const Base &b : f.bases)
            d.bases[size_t(b.slot)] = b.enPrograma ? programa(b.fichero) : empresa(b.fichero);
        if (f.titulo)
            d.titulo = QString::fromUtf8(f.titulo);
        d.tipo = f.tipo;
        d.dialogo = f.dialogo;
        d.ciclo = f.ciclo;
        d.porNombre = clave == QLatin1String("D9");
        if (clave == QLatin1String("C2")) {
            // The user's own scratch file, never another workstation's.
            const auto propio = data::RutaBDListadoClientes();
            d.bases[1] = propio ? *propio : QString();
        }
    } else if (letra == u'F' || letra == u'G') {
        const auto it = estadisticas().constFind(clave);
        if (it != estadisticas().constEnd()) {
            d.plantilla = informe(*it);
            d.porNombre = true;
        }
    } else if (letra == u'H') {
        // The caption is a file name the folder listed; checked again all the same.
        const QString nombre = titulo.trimmed();
        if (EsParteDeRutaSegura(nombre))
            d.plantilla = CarpetaPrograma() + QStringLiteral("/Informes/Propios/") + nombre;
        d.porNombre = true;
    }
    return d;
}

PanelesListado PanelesDe(const QString &clave)
{
    static const QStringList orden = {"C0", "C1", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11", "C12",
                                      "C13", "D6", "E4", "T1", "T6", "T7", "T8", "T9"};
    static const QStringList ambos = {"C14", "C15", "C16"};
    const QString k = clave.trimmed();
    if (ambos.contains(k))
        return {true, true};
    return {orden.contains(k), false};
}

QString PlantillaTarifa(const QString &tarifa)
{
    const QString t = tarifa.trimmed();
    if (t.size() == 1 && t[0] >= u'A' && t[0] <= u'F')
        return informe("TARIFAS DE VENTA ") + t + QStringLiteral(".RPT");
    return informe("TARIFAS DE VENTA.RPT");
}

} // namespace torvex::reports
