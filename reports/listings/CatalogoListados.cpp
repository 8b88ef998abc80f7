#include "reports/listings/CatalogoListados.h"

#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"

#include <QDir>

namespace torvex::reports {

const std::vector<NodoListado> &NodosFijosListados()
{
    static const std::vector<NodoListado> nodos = [] {
        struct Fila {
            const char *clave, *padre, *titulo;
        };
        static const Fila filas[] = {
            {"GENE", "", "Generales"},
            {"C0", "GENE", "Indice de Empresas"},
            {"C1", "GENE", "Artículos"},
            {"C2", "GENE", "Clientes"},
            {"C3", "GENE", "Almacenes"},
            {"C4", "GENE", "Familias"},
            {"C5", "GENE", "Proveedores"},
            {"C6", "GENE", "Formas de pago"},
            {"C7", "GENE", "Representantes"},
            {"C8", "GENE", "Códigos postales"},
            {"C9", "GENE", "Delegaciones de Hacienda"},
            {"C10", "GENE", "Tipos de Clientes"},
            {"C11", "GENE", "Fabricantes"},
            {"C12", "GENE", "Maestro de Cuentas"},
            {"C13", "GENE", "Zonas"},
            {"C14", "GENE", "Entidades Bancarias"},
            {"C15", "GENE", "Tarifas de Venta"},
            {"C16", "GENE", "Inventario Simple"},
            {"C17", "GENE", "Códigos de Barras de Artículos"},
            {"VENT", "", "Ventas"},
            {"D1", "VENT", "Presupuestos"},
            {"D2", "VENT", "Pedidos"},
            {"D3", "VENT", "Albaranes"},
            {"D4", "VENT", "Etiquetas de Envio"},
            {"D5", "VENT", "Facturas"},
            {"D6", "VENT", "Diario de Ventas"},
            {"D7", "VENT", "Libro Oficial de Ventas"},
            {"D8", "VENT", "Recibos"},
            {"D9", "VENT", "Estado de Cuentas"},
            {"D10", "VENT", "Cartas de Facturas"},
            {"COMP", "", "Compras"},
            {"E1", "COMP", "Pedidos"},
            {"E2", "COMP", "Albaranes"},
            {"E3", "COMP", "Facturas"},
            {"E4", "COMP", "Pedidos Pendientes de recibir"},
            {"E5", "COMP", "Artículos pendientes de entrar"},
            {"E6", "COMP", "Etiquetas"},
            {"E7", "COMP", "Libro Oficial de Compras"},
            {"ESTA", "", "Estadísticas"},
            {"VENTAS", "ESTA", "Ventas por Facturas"},
            {"F1", "VENTAS", "Vtas. por Artículos"},
            {"F2", "VENTAS", "Vtas. por Clientes"},
            {"F4", "VENTAS", "Comisiones por Representante"},
            {"F33", "VENTAS", "Ventas por Representante"},
            {"F5", "VENTAS", "Vtas. por Tipos de Cliente"},
            {"F6", "VENTAS", "Vtas. por Familias"},
            {"F7", "VENTAS", "Vtas. por Zonas"},
            {"F8", "VENTAS", "Vtas. por Centros"},
            {"F13", "VENTAS", "Vtas. por Series"},
            {"VENTAS1", "ESTA", "Ventas por Albaranes/Tickets"},
            {"F18", "VENTAS1", "Vtas. por Artículos"},
            {"F19", "VENTAS1", "Vtas. por Clientes"},
            {"F20", "VENTAS1", "Comisiones por Representante"},
            {"F34", "VENTAS1", "Ventas por Representante"},
            {"F21", "VENTAS1", "Vtas. por Tipos de Cliente"},
            {"F22", "VENTAS1", "Vtas. por Familias"},
            {"F23", "VENTAS1", "Vtas. por Zonas"},
            {"F24", "VENTAS1", "Vtas. por Centros"},
            {"VENTAS2", "ESTA", "Ventas por Pedidos"},
            {"F25", "VENTAS2", "General(Clientes)"},
            {"F26", "VENTAS2", "Ptes de Servir(Clientes)"},
            {"F27", "VENTAS2", "Servidos(Clientes)"},
            {"F28", "VENTAS2", "General(Articulos)"},
            {"F29", "VENTAS2", "Ptes de Servir(Articulos)"},
            {"F30", "VENTAS2", "Servidos(Articulos)"},
            {"COMPRA", "ESTA", "Compras"},
            {"G1", "COMPRA", "Compras por Artículos"},
            {"G2", "COMPRA", "Compras por Proveedores"},
            {"MOVIMTOS", "ESTA", "Movimientos por Facturas"},
            {"F9", "MOVIMTOS", "Mvtos. por Articulos Entrada"},
            {"F10", "MOVIMTOS", "Mvtos. por Proveedores"},
            {"F11", "MOVIMTOS", "Mvtos. por Articulos"},
            {"F12", "MOVIMTOS", "Mvtos. por Clientes"},
            {"MOVIMTOS1", "ESTA", "Movimientos por Albaranes/Tickets"},
            {"F14", "MOVIMTOS1", "Mvtos. por Articulos Entrada"},
            {"F15", "MOVIMTOS1", "Mvtos. por Proveedores"},
            {"F16", "MOVIMTOS1", "Mvtos. por Articulos"},
            {"F17", "MOVIMTOS1", "Mvtos. por Clientes"},
            {"TPV", "", "Terminal Punto Venta"},
            {"T1", "TPV", "Listado de Ofertas"},
            {"T2", "TPV", "Vtas. por Cajas (Facturas)"},
            {"T3", "TPV", "Vtas. por Cajas (Tickets)"},
            {"T4", "TPV", "Arqueo Detallado"},
            {"T5", "TPV", "Cierre Detallado"},
            {"T6", "TPV", "Grupos de Dispositivos"},
            {"T7", "TPV", "Configuración de Cajas"},
            {"T8", "TPV", "Índice de Movimientos"},
            {"T9", "TPV", "Índice de Ofertas"},
            {"T10", "TPV", "Importes por Oferta"},
            {"PROP", "", "Propios"},
        };
        static const QStringList grupos = {"GENE", "VENT", "COMP", "ESTA", "VENTAS", "VENTAS1", "VENTAS2",
                                           "COMPRA", "MOVIMTOS", "MOVIMTOS1", "TPV", "PROP"};
        std::vector<NodoListado> v;
        for (const Fila &f : filas) {
            const QString clave = QString::fromUtf8(f.clave);
            v.push_back({clave, QString::fromUtf8(f.padre), QString::fromUtf8(f.titulo), grupos.contains(clave) ? 1 : 2});
        }
        return v;
    }();
    return nodos;
}

std::vector<NodoListado> PlantillasPropias()
{
    std::vector<NodoListado> v;
    const QString carpeta = dao::DBEngine::resolvePath(CarpetaPrograma() + QStringLiteral("/Informes/Propios"));
    const QStringList nombres = QDir(carpeta).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &n : nombres) {
        if (!n.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive) || n.startsWith(u'.') || !EsParteDeRutaSegura(n))
            continue;
        v.push_back({QStringLiteral("H%1").arg(v.size()), QStringLiteral("PROP"), n, 2});
    }
    return v;
}

std::vector<NodoListado> CatalogoListados()
{
    std::vector<NodoListado> v = NodosFijosListados();
    for (NodoListado &n : PlantillasPropias())
        v.push_back(std::move(n));
    return v;
}

QStringList CopiasListado()
{
    QStringList l;
    for (int i = 1; i <= 99; ++i)
        l << QString::number(i);
    return l;
}

QStringList TarifasListado()
{
    return {"A", "B", "C", "D", "E", "F", "Todas"};
}

} // namespace torvex::reports
