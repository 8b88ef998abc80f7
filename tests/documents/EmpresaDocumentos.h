#pragma once

// A company of its own for the document engine's tests: the files a document
// reads and writes, created and opened through their table modules in the
// test's folder, and short ways to put rows in them.

#include "data/CierraBases.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/Telefonos.h"
#include "data/maestros/TiposCliente.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/EstadoSesion.h"
#include "session/busqueda/ImprimeQString.h"
#include "support/TestEnv.h"

#include <QVariantMap>

namespace torvex::test {

inline void fila(dao::RecordsetRef &rs, const QVariantMap &valores)
{
    rs->AddNew();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        rs->setValue(it.key(), it.value());
    rs->Update();
}

// The session values of a company in that folder, as the documents read them.
inline void SesionDocumentos(const QString &carpetaEmpresa)
{
    Sesion &s = sesion();
    s.CarpetaEmpresa = carpetaEmpresa;
    s.EmpresaActiva = QStringLiteral("00001");
    s.EjercicioActivo = QStringLiteral("2026");
    s.DecimalDelSistema = QStringLiteral(",");
    s.MilesDelSistema = QStringLiteral(".");
    s.NumeroPreasignado = 0;
    session::EstadoSesion &e = session::estado();
    e.MonedaBase = QStringLiteral("Euros");
    e.TipoPrecioCoste = QStringLiteral("01");
    e.MascaraImportes = QStringLiteral("##,##.00");
    e.BloqueoFacturasVenta = 0;
    e.BloqueoFacturasCompra = 0;
}

struct EmpresaDocumentos {
    ui::DialogosGuion guion;

    // In a folder of the test's own, or in the one given.
    explicit EmpresaDocumentos(const QString &carpeta = {})
    {
        SesionDocumentos((carpeta.isEmpty() ? freshDir(QStringLiteral("empresa")) : carpeta) + QStringLiteral("/"));
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {data::CreaBDTiposIva, data::AbreBDTiposIva},
                 {data::CreaBDTelefonos, data::AbreBDTelefonos},
                 {data::CreaBDClientes, data::AbreBDClientes},
                 {data::CreaBDArticulos, data::AbreBDArticulos},
                 {data::CreaBDTiposCliente, data::AbreBDTiposCliente},
                 {data::CreaBDRepresentantes, data::AbreBDRepresentantes},
                 {data::CreaBDAlmacenes, data::AbreBDAlmacenes},
                 {data::CreaBDFormasPago, data::AbreBDFormasPago},
                 {data::CreaBDProveedores, data::AbreBDProveedores},
                 {data::CreaBDEntidadesBancarias, data::AbreBDEntidadesBancarias},
                 {data::CreaBDContadores, data::AbreBDContadores},
                 {data::CreaBDFacturas, data::AbreBDFacturas},
                 {data::CreaBDAlbaranes, data::AbreBDAlbaranes},
                 {data::CreaBDPedidos, data::AbreBDPedidos},
                 {data::CreaBDPresupuestos, data::AbreBDPresupuestos},
                 {data::CreaBDCaducidades, data::AbreBDCaducidades},
                 {data::CreaBDStocks, data::AbreBDStocks},
                 {data::CreaBDComprasAlbaranes, data::AbreBDComprasAlbaranes},
                 {data::CreaBDComisiones, data::AbreBDComisiones},
             }) {
            crea();
            abre();
        }
        // The rates and the phones live in the program folder, which the
        // cases of one test share.
        data::BaseTiposIva->Execute(QStringLiteral("DELETE FROM IVATAB"));
        data::BaseTelefonos->Execute(QStringLiteral("DELETE FROM TELEFON"));
    }
    ~EmpresaDocumentos() { data::CIERRABASES(); }

    // VAT 21 (type 1), 10 (type 2) and 4 (type 3) as codes 1 to 3, the
    // same rates with their surcharges 5.2, 1.4 and 0.5 as codes 4 to 6, a
    // rate of 0 of type 4 as code 7, and withholding 15 (code 11) and 7
    // (code 12).
    void TiposIvaHabituales()
    {
        const struct {
            const char *codigo;
            double tipo, recargo;
            const char *adon;
        } filas[] = {
            {"1", 21, 0, "1"}, {"2", 10, 0, "2"}, {"3", 4, 0, "3"}, {"4", 21, 5.2, "1"}, {"5", 10, 1.4, "2"},
            {"6", 4, 0.5, "3"},  {"7", 0, 0, "4"},    {"11", 15, 0, "2"}, {"12", 7, 0, "2"},
        };
        for (const auto &f : filas)
            fila(data::RsIVATAB, {{"CodiIVA", f.codigo}, {"TipoIVA", f.tipo}, {"RecaIVA", f.recargo}, {"AdonIVA", f.adon}});
    }

    void Cliente(const QVariantMap &valores) { fila(data::RsClientesTabla, valores); }
    void Articulo(const QVariantMap &valores) { fila(data::RsArticulosTabla, valores); }
};

} // namespace torvex::test
